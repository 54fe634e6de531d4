/*
 * A table model over a vector of owned CVersuch records, one row per record and one column per
 * kKopf entry, with translated headers. Each structural change goes through Qt's matching
 * begin/end calls and bumps the counter m_nZeilen. That covers fill, insert, insert at the top and
 * remove. GetStand pairs this counter with the records' global stamp, and GeaendertSeit compares
 * against such a snapshot. Sortiere reorders the rows by a list of keys and moves persistent
 * indexes with them, so selection and focus stay on their records.
 */
#include "VersuchListModel.h"

#include "LangFile.h"
#include "Versuch.h"

#include <algorithm>

namespace {

struct Kopf
{
    int id;
    const char *deutsch;
};

// Each header's German text is the fallback handed to Uebersetzt together with its text id.
constexpr Kopf kKopf[kAnzSpalten] = {{5152, "Prüf-Nr."},
                                     {5153, "Status"},
                                     {5154, "Prüfart"},
                                     {5155, "Materialart"},
                                     {5156, "Material Bezeichnung"},
                                     {6444, "Vorschrift"},
                                     {5158, "Kunde"},
                                     {5159, "Info 1"},
                                     {5160, "Info 2"},
                                     {5161, "Prüfdatum"},
                                     {5162, "Entnahmedatum"},
                                     {5163, "Entnahmestelle"},
                                     {5164, "Werk"},
                                     {5165, "Betreiber"},
                                     {5166, "Angelegt am"},
                                     {5167, "letzter Zugriff"},
                                     {5168, "Siebung"}};

} // namespace

CVersuchListModel::CVersuchListModel(QObject *parent) : QAbstractTableModel(parent)
{
    // Headers are translated once, when the columns are made.
    for (int i = 0; i < kAnzSpalten; ++i)
        m_aKopf[i] = QString::fromStdString(Uebersetzt(kKopf[i].id, kKopf[i].deutsch));
}

CVersuchListModel::~CVersuchListModel() = default;

// A flat table: any valid parent, i.e. a cell, has no child rows or columns.
int CVersuchListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : GetAnz();
}

int CVersuchListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kAnzSpalten;
}

QVariant CVersuchListModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // GetVersuch returns null for a row out of range, so a stale index yields an empty QVariant
    // instead of a crash.
    const CVersuch *v = GetVersuch(index.row());
    if (!v || index.column() < 0 || index.column() >= kAnzSpalten)
        return {};
    return QString::fromStdString(ZellenText(*v, index.column()));
}

QVariant CVersuchListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= kAnzSpalten)
        return {};
    if (role == Qt::DisplayRole)
        return m_aKopf[section];
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

CVersuch *CVersuchListModel::GetVersuch(int zeile) const
{
    if (zeile < 0 || zeile >= GetAnz())
        return nullptr;
    return m_aZeilen[static_cast<std::size_t>(zeile)].get();
}

std::vector<const CVersuch *> CVersuchListModel::Zeiger() const
{
    return VersuchZeiger(m_aZeilen);
}

void CVersuchListModel::Fuelle(CVersuchArray aVersuche)
{
    beginResetModel();
    m_aZeilen = std::move(aVersuche);
    // m_nZeilen counts changes and is not a size. A reset to a list of the same length therefore
    // still differs from a GetStand taken before it.
    ++m_nZeilen;
    endResetModel();
}

void CVersuchListModel::InsertVersuch(int zeile, std::unique_ptr<CVersuch> v)
{
    // An out-of-range position is clamped, e.g. zeile 99 in a list of 5 inserts at row 5, and -3
    // inserts at row 0.
    zeile = std::clamp(zeile, 0, GetAnz());
    beginInsertRows({}, zeile, zeile);
    m_aZeilen.insert(m_aZeilen.begin() + zeile, std::move(v));
    ++m_nZeilen;
    endInsertRows();
}

void CVersuchListModel::InsertVersucheOben(CVersuchArray aVersuche)
{
    if (aVersuche.empty())
        return;
    const int n = static_cast<int>(aVersuche.size());
    beginInsertRows({}, 0, n - 1);
    // Reverse iterators put the last element of aVersuche at row 0, e.g. [A,B,C] inserted above
    // [X] gives [C,B,A,X].
    m_aZeilen.insert(m_aZeilen.begin(), std::make_move_iterator(aVersuche.rbegin()),
                     std::make_move_iterator(aVersuche.rend()));
    ++m_nZeilen;
    endInsertRows();
}

std::unique_ptr<CVersuch> CVersuchListModel::EntferneZeile(int zeile)
{
    if (zeile < 0 || zeile >= GetAnz())
        return nullptr;
    beginRemoveRows({}, zeile, zeile);
    // Ownership moves to the caller before the empty slot is erased. An invalid row returns null
    // without any model notification.
    std::unique_ptr<CVersuch> v = std::move(m_aZeilen[static_cast<std::size_t>(zeile)]);
    m_aZeilen.erase(m_aZeilen.begin() + zeile);
    ++m_nZeilen;
    endRemoveRows();
    return v;
}

void CVersuchListModel::ZeileGeaendert(int zeile)
{
    if (zeile < 0 || zeile >= GetAnz())
        return;
    // Repaints the whole row, columns 0 to kAnzSpalten-1.
    emit dataChanged(index(zeile, 0), index(zeile, kAnzSpalten - 1));
}

void CVersuchListModel::Sortiere(int art, int parameter)
{
    const CSortSchluessel s{art, parameter};
    Sortiere(std::span(&s, 1));
}

void CVersuchListModel::Sortiere(std::span<const CSortSchluessel> schluessel)
{
    // The new order is computed from plain pointers before Qt is told of the layout change.
    // folge[i] is the old row of new row i. E.g. folge {2,0,1} moves old row 2 to the top.
    // m_nZeilen is not bumped, so a sort alone does not count as a change for GeaendertSeit.
    const std::vector<const CVersuch *> alt = Zeiger();
    const std::vector<std::size_t> folge = SortierteFolge(alt, schluessel);

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    CVersuchArray neu;
    neu.reserve(m_aZeilen.size());
    std::vector<int> neuePosition(m_aZeilen.size());
    for (std::size_t i = 0; i < folge.size(); ++i) {
        neu.push_back(std::move(m_aZeilen[folge[i]]));
        neuePosition[folge[i]] = static_cast<int>(i);
    }
    m_aZeilen = std::move(neu);
    // Selection and focus are states of the rows' records, as in a list control.
    const QModelIndexList von = persistentIndexList();
    QModelIndexList nach;
    nach.reserve(von.size());
    for (const QModelIndex &i : von)
        nach.append(index(neuePosition[static_cast<std::size_t>(i.row())], i.column()));
    changePersistentIndexList(von, nach);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

CListenStand CVersuchListModel::GetStand() const
{
    return {CVersuch::AktuellerStand(), m_nZeilen};
}

bool CVersuchListModel::GeaendertSeit(const CListenStand &stand) const
{
    // A different counter means rows were filled, inserted or removed since the snapshot.
    if (m_nZeilen != stand.nZeilen)
        return true;
    // No record stamped since, listed or not: nothing to look at.
    if (CVersuch::AktuellerStand() == stand.nVersuche)
        return false;
    // Only a listed record stamped after the snapshot counts; records stamped while not in this
    // list are ignored.
    return std::any_of(m_aZeilen.begin(), m_aZeilen.end(),
                       [&](const auto &v) { return v->GetStand() > stand.nVersuche; });
}
