/*
 * Shows material definitions in a tree widget, one top-level row per definition or heading. A
 * material row carries its definition's address as an integer in column 0's user role, and
 * GetMaterial reads it back. Rows without that data, such as headings, yield a null pointer.
 * SetzeZeile fills columns 1 to 9 from the definition's values by their column keys and stores
 * each text back into the definition; sorting compares those stored texts. Sorting takes all rows
 * out, orders them stably, puts them back and reselects the material that was selected before.
 */
#include "MaterialListCtrl.h"

#include "LangFile.h"
#include "MaterialDef.h"

#include <QHeaderView>
#include <algorithm>
#include <cctype>
#include <vector>

namespace {

// Index 0 is the status column: it has no key, so SetzeZeile never fills it and sorting on it
// keeps the order.
constexpr std::array<std::string_view, CMaterialListCtrl::kSpalten> kSchluessel = {
    "",   "BEZEICHNUNG", "SPEZ_1", "SPEZ_2",  "SPEZ_3",
    "ID", "CTIME",       "MTIME",  "GRUNDPR", "GRUNDPRDAT"};

// Compares byte by byte after tolower and returns -1, 0 or 1. When one text is a prefix of the
// other, the shorter comes first, e.g. "ab" before "Abc".
int VergleicheOhneFall(const std::string &a, const std::string &b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Packs the pointer into an integer variant so it can travel in an item's data; GetMaterial casts
// it back.
QVariant Zeiger(CMaterialDef *material)
{
    return QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(material));
}

} // namespace

// All flags start false, so the first click on a column makes its flag true and sorts descending.
std::array<bool, CMaterialListCtrl::kSpalten> CMaterialListCtrl::s_abAbsteigend{};

CMaterialListCtrl::CMaterialListCtrl(QWidget *parent) : CPersListCtrl(parent)
{
    QObject::connect(header(), &QHeaderView::sectionClicked, this,
                     [this](int spalte) { OnColumnClick(spalte); });
    header()->setSectionsClickable(true);
}

std::string_view CMaterialListCtrl::SpaltenSchluessel(int spalte)
{
    // Column 0 and any index out of range give an empty key.
    return spalte >= 1 && spalte < kSpalten ? kSchluessel[size_t(spalte)] : std::string_view();
}

void CMaterialListCtrl::InitSpalten()
{
    // A translation id of 0 keeps the title as written; the others are looked up with Uebersetzt,
    // and the written title is passed along.
    static constexpr struct
    {
        int id;
        const char *titel;
    } spalten[kSpalten] = {{6441, "Status"},         {6442, "Bezeichnung"},
                           {6443, "Materialart"},    {6444, "Vorschrift"},
                           {6445, "Prüfart"},        {0, "ID"},
                           {6446, "angelegt"},       {6447, "letzte Änderung"},
                           {7452, "Grundpreis [€]"}, {7453, "vom"}};
    QStringList titel;
    for (const auto &s : spalten)
        titel << QString::fromStdString(s.id > 0 ? Uebersetzt(s.id, s.titel) : s.titel);
    setColumnCount(kSpalten);
    setHeaderLabels(titel);
    for (int i = 0; i < kSpalten; ++i)
        headerItem()->setTextAlignment(i, Qt::AlignLeft | Qt::AlignVCenter);
    // Columns 6 to 9, the two dates, the base price and its date, start 50 pixels wide.
    for (int i = 6; i < kSpalten; ++i)
        setColumnWidth(i, 50);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
}

CMaterialDef *CMaterialListCtrl::GetMaterial(int zeile) const
{
    const QTreeWidgetItem *item = topLevelItem(zeile);
    return item ? reinterpret_cast<CMaterialDef *>(item->data(0, Qt::UserRole).value<quintptr>())
                : nullptr;
}

int CMaterialListCtrl::FindeZeile(const CMaterialDef *material) const
{
    if (!material)
        return -1;
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (GetMaterial(i) == material)
            return i;
    return -1;
}

void CMaterialListCtrl::FuegeEin(int index, CMaterialDef *material)
{
    // An index out of range, including -1, appends the row.
    if (index < 0 || index > topLevelItemCount())
        index = topLevelItemCount();
    auto *item = new QTreeWidgetItem;
    // The pointer is stored before SetzeZeile runs, because SetzeZeile finds the row by its index.
    item->setData(0, Qt::UserRole, Zeiger(material));
    insertTopLevelItem(index, item);
    SetzeZeile(index, material);
}

void CMaterialListCtrl::FuegeAn(CMaterialDef *material)
{
    const QList<QTreeWidgetItem *> auswahl = selectedItems();
    FuegeEin(auswahl.isEmpty() ? topLevelItemCount() : indexOfTopLevelItem(auswahl.front()),
             material);
}

void CMaterialListCtrl::FuegeUeberschriftEin(int index, std::string_view text)
{
    if (index < 0 || index > topLevelItemCount())
        index = topLevelItemCount();
    auto *item = new QTreeWidgetItem;
    // A heading has its text in column 1 and no pointer, so GetMaterial gives null for it.
    item->setText(1, QString::fromUtf8(text.data(), qsizetype(text.size())));
    insertTopLevelItem(index, item);
}

void CMaterialListCtrl::SetzeZeile(int zeile, CMaterialDef *material)
{
    QTreeWidgetItem *item = topLevelItem(zeile);
    // Heading rows give a null material and are left untouched.
    if (!item || !material)
        return;
    for (int spalte = 1; spalte < kSpalten; ++spalte) {
        const std::string schluessel(SpaltenSchluessel(spalte));
        const std::string text = material->GetWert(schluessel);
        item->setText(spalte, QString::fromStdString(text));
        // The text also goes back into the definition: VergleicheEintraege sorts on these stored
        // list texts, not on fresh values.
        material->SetListenText(schluessel, text);
    }
}

void CMaterialListCtrl::AktualisiereEintrag(CMaterialDef *material)
{
    const int zeile = FindeZeile(material);
    if (zeile >= 0)
        SetzeZeile(zeile, material);
}

CMaterialDef *CMaterialListCtrl::GetAuswahl() const
{
    // Returns the first selected row's material, which is null when a heading is selected.
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (topLevelItem(i)->isSelected())
            return GetMaterial(i);
    return nullptr;
}

void CMaterialListCtrl::WaehleZeile(int zeile)
{
    QTreeWidgetItem *item = topLevelItem(zeile);
    clearSelection();
    if (!item)
        return;
    setCurrentItem(item);
    item->setSelected(true);
}

void CMaterialListCtrl::FindeEintrag(CMaterialDef *material)
{
    const int zeile = FindeZeile(material);
    if (zeile < 0)
        return;
    // Example: removing row 3 of 5 leaves 4 rows and selects the new row 3. Removing row 4 of 5
    // selects row 3, the new last row.
    delete takeTopLevelItem(zeile);
    delete material;
    const int n = topLevelItemCount();
    if (n > 0)
        WaehleZeile(zeile < n ? zeile : n - 1);
}

void CMaterialListCtrl::Verschiebe(int zeile, bool hoch)
{
    const int ziel = hoch ? zeile - 1 : zeile + 1;
    // Moving row 0 up or the last row down does nothing.
    if (zeile < 0 || zeile >= topLevelItemCount() || ziel < 0 || ziel >= topLevelItemCount())
        return;
    // Heading rows move with their texts, material rows with their pointers.
    QTreeWidgetItem *item = takeTopLevelItem(zeile);
    insertTopLevelItem(ziel, item);
    // Refilling both rows brings each material's columns up to date; for a heading, SetzeZeile
    // returns at once.
    SetzeZeile(zeile, GetMaterial(zeile));
    SetzeZeile(ziel, GetMaterial(ziel));
    WaehleZeile(ziel);
}

int CMaterialListCtrl::VergleicheEintraege(const CMaterialDef *a, const CMaterialDef *b,
                                           int sortierung)
{
    // Example: 102 sorts descending by column 2's key SPEZ_2, by swapping the two operands before
    // comparing.
    const bool absteigend = sortierung >= 100;
    const std::string_view schluessel =
        SpaltenSchluessel(absteigend ? sortierung - 100 : sortierung);
    // A column without a key makes all rows equal, so the stable sort keeps their order.
    if (schluessel.empty())
        return 0;
    if (absteigend)
        std::swap(a, b);
    const std::string key(schluessel);
    // A null definition, as in a heading row, compares as an empty text. Headings therefore come
    // before every material with text when ascending, and after them when descending.
    return VergleicheOhneFall(a ? a->GetListenText(key) : std::string(),
                              b ? b->GetListenText(key) : std::string());
}

void CMaterialListCtrl::OnColumnClick(int spalte)
{
    if (spalte < 0 || spalte >= kSpalten)
        return;
    s_abAbsteigend[size_t(spalte)] = !s_abAbsteigend[size_t(spalte)];
    // The flag is shared by every list, so the direction alternates per column across all lists.
    const int sortierung = s_abAbsteigend[size_t(spalte)] ? spalte + 100 : spalte;

    CMaterialDef *auswahl = GetAuswahl();
    std::vector<QTreeWidgetItem *> zeilen;
    // The rows are detached one by one into the vector and added back in sorted order after the
    // sort.
    while (topLevelItemCount() > 0)
        zeilen.push_back(takeTopLevelItem(0));
    const auto material = [](const QTreeWidgetItem *item) {
        return reinterpret_cast<const CMaterialDef *>(
            item->data(0, Qt::UserRole).value<quintptr>());
    };
    // A stable sort keeps rows that compare equal in their earlier order.
    std::stable_sort(zeilen.begin(), zeilen.end(),
                     [&](const QTreeWidgetItem *a, const QTreeWidgetItem *b) {
                         return VergleicheEintraege(material(a), material(b), sortierung) < 0;
                     });
    for (QTreeWidgetItem *item : zeilen)
        addTopLevelItem(item);
    // The selection is found again by its pointer, because the sort has moved its row.
    if (auswahl)
        WaehleZeile(FindeZeile(auswahl));
}
