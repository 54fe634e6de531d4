#pragma once

#include "Dc.h"

class QPageLayout;

namespace pf {

// The unprintable border of a usual office laser printer, 1/6 inch, in points: printing gives it
// to a device that reports none (a PDF file, many drivers).
inline constexpr double kPrintBorderPt = 12.0;

// An A4 sheet as printing lays it out on such a device, at the given resolution.
DeviceCaps a4Printed(int dpi);
// A sheet as a paged device with this page layout reports it, at the given resolution.
DeviceCaps capsOfLayout(const QPageLayout &layout, int dpi);

} // namespace pf
