/*
 * Fills a three-column list from rows split at '|': label, value and whether the value is printed.
 * The third field "0" shows "nein"; any other third field shows "ja". Cells are drawn as their
 * stored item text.
 */
#include "KennwerteListCtrl.h"

#include "LangFile.h"
#include "StringTool.h"

namespace grado1 {

void CKennwerteListCtrl::SetKennwerte(const std::vector<std::string> &zeilen)
{
    // Old rows are removed first, so each call replaces the whole list.
    clear();
    for (const std::string &zeile : zeilen) {
        const CStringTool z(zeile);
        auto *item = new QTreeWidgetItem(this);
        item->setText(0, QString::fromStdString(z.GetField('|', 0)));
        item->setText(1, QString::fromStdString(z.GetField('|', 1)));
        item->setText(2,
                      QString::fromStdString(z.GetField('|', 2) == "0" ? Uebersetzt(6001, "nein")
                                                                       : Uebersetzt(6000, "ja")));
    }
}

void CKennwerteListCtrl::ZeichneZelle(pf::Dc &dc, const pf::Rect &rect, int zeile, int spalte)
{
    // Draws the text stored in the item, placed as ZeichneZellText places it.
    ZeichneZellText(dc, rect, Text(zeile, spalte));
}

} // namespace grado1
