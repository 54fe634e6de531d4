/*
 * Shows requirement entries as the rows of a four-column list with no child rows. Each row keeps
 * its full entry text under a private item role, and the visible columns are derived from that
 * text by SetzeZeile. Inserting, updating, deleting and moving all go through SetzeZeile and
 * WaehleZeile, and GetEintraege reads the stored entries back in row order. Callers address rows
 * by top-level index, which shifts after every insertion, deletion or move.
 */
#include "SiebAnfordListCtrl.h"

#include "LangFile.h"
#include "SiebAnforderung.h"
#include "StringTool.h"

#include <QHeaderView>
#include <algorithm>

namespace lithspec {

namespace {
// Role one past Qt::UserRole on column 0. It holds the entry text as given, so reading an entry
// back never depends on the shown column texts.
constexpr int kEintragRolle = Qt::UserRole + 1;
}

CSiebAnfordListCtrl::CSiebAnfordListCtrl(QWidget *parent) : CPersListCtrl(parent) {}

void CSiebAnfordListCtrl::InitSpalten()
{
    setColumnCount(4);
    setHeaderLabels({QString::fromStdString(Uebersetzt(7040, "Sieb(e) [mm]")),
                     QString::fromStdString(Uebersetzt(7041, "Durchg./Rückst. [%]")),
                     QString::fromStdString(Uebersetzt(7042, "Bezeichnung")),
                     QString::fromStdString(Uebersetzt(7042, "Linie"))});
    const int breiten[4] = {60, 100, 200, 100};
    for (int i = 0; i < 4; ++i)
        setColumnWidth(i, breiten[i]);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setRootIsDecorated(false);
}

void CSiebAnfordListCtrl::SetzeZeile(QTreeWidgetItem *item, const std::string &eintrag,
                                     const std::string &linie)
{
    item->setData(0, kEintragRolle, QString::fromStdString(eintrag));
    item->setText(0, QString::fromStdString(SiebBereichText(eintrag)));
    item->setText(1, QString::fromStdString(AnforderungsSpalte(eintrag)));
    // The designation column shows field 2 of the entry split at '|'.
    item->setText(2, QString::fromStdString(CStringTool(eintrag).GetField('|', 2)));
    item->setText(3, QString::fromStdString(linie));
}

void CSiebAnfordListCtrl::FuegeEin(int index, const std::string &eintrag, const std::string &linie)
{
    // An index outside 0..count, such as -1, appends: with 3 rows, index 7 becomes 3.
    if (index < 0 || index > topLevelItemCount())
        index = topLevelItemCount();
    auto *item = new QTreeWidgetItem;
    SetzeZeile(item, eintrag, linie);
    insertTopLevelItem(index, item);
}

void CSiebAnfordListCtrl::FuegeAn(const std::string &eintrag, const std::string &linie)
{
    // Inserting at the selected index places the new row before the selected one, which moves down
    // by one.
    const int auswahl = GetAuswahl();
    FuegeEin(auswahl < 0 ? topLevelItemCount() : auswahl, eintrag, linie);
}

int CSiebAnfordListCtrl::GetAuswahl() const
{
    // Returns the first selected row, scanning from the top.
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (topLevelItem(i)->isSelected())
            return i;
    return -1;
}

std::string CSiebAnfordListCtrl::GetEintrag(int zeile) const
{
    const QTreeWidgetItem *item = topLevelItem(zeile);
    // An index outside the list gives an empty string, because topLevelItem returns null then.
    return item ? item->data(0, kEintragRolle).toString().toStdString() : std::string();
}

void CSiebAnfordListCtrl::AktualisiereZeile(int zeile, const std::string &eintrag,
                                            const std::string &linie)
{
    if (QTreeWidgetItem *item = topLevelItem(zeile))
        SetzeZeile(item, eintrag, linie);
}

void CSiebAnfordListCtrl::WaehleZeile(int zeile)
{
    clearSelection();
    if (QTreeWidgetItem *item = topLevelItem(zeile)) {
        setCurrentItem(item);
        item->setSelected(true);
    }
}

void CSiebAnfordListCtrl::Loesche(int zeile)
{
    // takeTopLevelItem hands the item out of the tree, so it is deleted here. For an index out of
    // range it returns null, and delete does nothing.
    delete takeTopLevelItem(zeile);
    const int n = topLevelItemCount();
    // With 4 rows, deleting row 3 leaves n = 3 and selects row 2, while deleting row 1 selects the
    // row that moved up into place 1. An emptied list keeps no selection.
    if (n > 0)
        WaehleZeile(zeile < n ? zeile : n - 1);
}

void CSiebAnfordListCtrl::Verschiebe(int zeile, bool hoch)
{
    const int ziel = hoch ? zeile - 1 : zeile + 1;
    // Moving the first row up or the last row down leaves the list unchanged.
    if (zeile < 0 || ziel < 0 || ziel >= topLevelItemCount() || zeile >= topLevelItemCount())
        return;
    QTreeWidgetItem *item = takeTopLevelItem(zeile);
    insertTopLevelItem(ziel, item);
    WaehleZeile(ziel);
}

void CSiebAnfordListCtrl::PasseSpaltenAn()
{
    for (int i = 0; i < columnCount(); ++i)
        setColumnWidth(
            i, std::max({columnWidth(i), header()->sectionSizeHint(i), sizeHintForColumn(i)}));
}

bool CSiebAnfordListCtrl::HatRueckstand() const
{
    // Returns true at the first entry that reports a residue, and false for an empty list.
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (lithspec::HatRueckstand(GetEintrag(i)))
            return true;
    return false;
}

std::vector<std::string> CSiebAnfordListCtrl::GetEintraege() const
{
    std::vector<std::string> e;
    for (int i = 0; i < topLevelItemCount(); ++i)
        e.push_back(GetEintrag(i));
    return e;
}

} // namespace lithspec
