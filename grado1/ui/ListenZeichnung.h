#pragma once

#include "platform/Controls.h"

#include <QStyledItemDelegate>
#include <functional>

namespace pf {
class Dc;
struct Rect;
} // namespace pf

namespace grado1 {

// A report list that draws its own rows through pf::Dc: each cell's rectangle, with a grey
// separator line at the left of every column after the first and a grey background for the
// selected row. The derived list says how a cell's content is drawn.
class CEigeneListe : public pf::ListView
{
public:
    explicit CEigeneListe(QWidget *parent = nullptr);

    // The content of one cell, drawn on a background that is already done.
    virtual void ZeichneZelle(pf::Dc &dc, const pf::Rect &rect, int zeile, int spalte) = 0;
    std::string Text(int zeile, int spalte) const;
};

// The text of a cell as the lists draw it: 3 pixels from the left, one line, centred
// vertically, cut with an ellipsis.
void ZeichneZellText(pf::Dc &dc, const pf::Rect &rect, const std::string &text);

} // namespace grado1
