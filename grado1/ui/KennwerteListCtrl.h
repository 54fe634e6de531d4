#pragma once

#include "ListenZeichnung.h"

#include <string>
#include <vector>

namespace grado1 {

// The characteristic values: name, value and whether it is printed ("ja"/"nein").
class CKennwerteListCtrl : public CEigeneListe
{
public:
    using CEigeneListe::CEigeneListe;

    // Rows "label|value" with an optional "|0" for a value that is not printed.
    void SetKennwerte(const std::vector<std::string> &zeilen);
    void ZeichneZelle(pf::Dc &dc, const pf::Rect &rect, int zeile, int spalte) override;
};

} // namespace grado1
