#pragma once

#include "ListenZeichnung.h"

namespace grado1 {

// The evaluated requirements: a row not met in dark red, the status column as the fulfilment
// indicator, the category with its comparison signs and lowered and raised parts.
class CSmileyListCtrl : public CEigeneListe
{
public:
    static constexpr int kStatusSpalte = 5;
    static constexpr int kKategorieSpalte = 6;

    using CEigeneListe::CEigeneListe;
    void ZeichneZelle(pf::Dc &dc, const pf::Rect &rect, int zeile, int spalte) override;
};

} // namespace grado1
