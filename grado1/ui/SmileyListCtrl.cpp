/*
 * Paints one cell of the requirement list, where the row's status text sets the font colour for
 * the whole row.
 */
#include "SmileyListCtrl.h"

#include "Auswertung.h"
#include "DruckText.h"

namespace grado1 {

void CSmileyListCtrl::ZeichneZelle(pf::Dc &dc, const pf::Rect &rect, int zeile, int spalte)
{
    const std::string status = Text(zeile, kStatusSpalte);
    dc.setFontColor(status == "1" ? pf::Color{191, 0, 0} : pf::Color{0, 0, 0});
    if (spalte == kStatusSpalte) {
        // Status "1" and "2" get the arrow, and only "2" passes true; any other status leaves the
        // cell empty.
        if (status == "2" || status == "1")
            ZeichneErfuelltPfeil(dc, {rect.left + 3, rect.top + 2, rect.right - 2, rect.bottom - 2},
                                 status == "2");
    } else if (spalte == kKategorieSpalte) {
        ZeichneKategorie(dc, Text(zeile, spalte), rect.left + 3, rect.top, rect.right, rect.bottom);
    } else {
        ZeichneZellText(dc, rect, Text(zeile, spalte));
    }
}

} // namespace grado1
