/*
 * Wraps a table widget as a grid with fixed header rows and columns around cells edited in place,
 * and reports the user's edits to the nearest enclosing control host. InitGitter builds every
 * cell; SetZeile and FuelleSpalten fill header rows, texts and sizes; the per-cell calls then
 * lock, read and colour cells. The counter m_nProgramm is raised around each change the code makes
 * itself, so itemChanged and currentCellChanged only record and report the user's actions. Because
 * SetZellText raises it again inside SetZeile, it is a nesting depth, not a flag.
 */
#include "PmGridCtrl.h"

#include "ResTokenizer.h"
#include "Zahlen.h"
#include "platform/Controls.h"
#include "platform/EntryValidator.h"
#include "platform/Fonts.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QStyledItemDelegate>
#include <array>
#include <memory>

namespace {

// Unpacks a 0x00BBGGRR value with red in the lowest byte: 0xBEDCDC gives red 220, green 220, blue
// 190.
QColor Farbe(std::uint32_t farbe)
{
    return QColor(int(farbe & 0xFF), int((farbe >> 8) & 0xFF), int((farbe >> 16) & 0xFF));
}

std::uint32_t Wert(const QColor &c)
{
    return std::uint32_t(c.red()) | (std::uint32_t(c.green()) << 8) |
           (std::uint32_t(c.blue()) << 16);
}

constexpr Qt::ItemFlags kEditierbar = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;

// A cell of a number column is typed into as a number field.
class ZellenEditor : public QStyledItemDelegate
{
public:
    // The set is held by reference and read at each createEditor call, so columns added later with
    // SetSpalteZahl apply from the next edit on.
    ZellenEditor(const std::set<int> &zahlSpalten, QObject *parent)
        : QStyledItemDelegate(parent), m_zahlSpalten(zahlSpalten)
    {
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        // The editor becomes a number entry only when the default editor is a line edit and its
        // column is registered; every other editor is returned unchanged.
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *zeile = qobject_cast<QLineEdit *>(editor);
            zeile && m_zahlSpalten.contains(index.column()))
            pf::makeNumberEntry(zeile);
        return editor;
    }

    // The cell's text is the program's, as a dialog's field set from the record: a stored text
    // the field would refuse can be shortened or replaced, but no key joins anything to it.
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *zeile = qobject_cast<QLineEdit *>(editor);
        const QValidator *pruefer = zeile ? zeile->validator() : nullptr;
        pf::EntryValidator::setByProgram(pruefer, true);
        QStyledItemDelegate::setEditorData(editor, index);
        // The flag is cleared right after the copy, so whatever is typed afterwards is checked as
        // the user's input.
        pf::EntryValidator::setByProgram(pruefer, false);
    }

private:
    const std::set<int> &m_zahlSpalten;
};

} // namespace

CPmGridCtrl::CPmGridCtrl(QWidget *parent) : QTableWidget(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setItemDelegate(new ZellenEditor(m_zahlSpalten, this));
    // Every item change arrives here, including flag and background changes; ZelleGeaendert drops
    // those made while m_nProgramm is above zero.
    connect(this, &QTableWidget::itemChanged, this,
            [this](QTableWidgetItem *zelle) { ZelleGeaendert(zelle); });
    // Clearing and resizing in InitGitter can move the current cell; the counter check keeps such
    // moves from being reported as SelChanged.
    connect(this, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) {
        if (m_nProgramm == 0)
            Melde(EigeneId(), pf::Notify::SelChanged);
    });
    connect(itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this] { Melde(EigeneId(), pf::Notify::KillFocus); });
}

void CPmGridCtrl::ZelleGeaendert(QTableWidgetItem *zelle)
{
    if (m_nProgramm != 0 || !zelle)
        return;
    // Only the position is kept, so a cell edited several times appears once; SetUnveraendert and
    // InitGitter empty the set.
    m_geaendert.insert({zelle->row(), zelle->column()});
    // Reported under IDC_GEAENDERT rather than the grid's own id, so the host gets the same
    // command from any grid.
    Melde(IDC_GEAENDERT, pf::Notify::Clicked);
}

// Stops at the first control host above the grid and returns the id under which it holds the grid.
// Returns 0 when that host doesn't list it or no host exists; an outer host is never asked.
int CPmGridCtrl::EigeneId() const
{
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (auto *host = dynamic_cast<pf::ControlHost *>(w)) {
            for (int id : host->controlIds())
                if (host->control(id) == this)
                    return id;
            return 0;
        }
    return 0;
}

void CPmGridCtrl::Melde(int id, pf::Notify code)
{
    // Id 0 means EigeneId found no registration, so nothing is sent.
    if (id == 0)
        return;
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (auto *host = dynamic_cast<pf::ControlHost *>(w)) {
            host->command(id, code);
            return;
        }
}

void CPmGridCtrl::InitGitter(int zeilen, int spalten, int festeSpalten)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, Farbe(kFarbeHintergrund));
    setPalette(p);

    // Raised before clear, so removing and creating items below isn't recorded as the user's
    // change.
    ++m_nProgramm;
    m_geaendert.clear();
    clear();
    setRowCount(std::max(0, zeilen));
    setColumnCount(std::max(0, spalten));
    // Fixed columns are limited to the column count: InitGitter(5, 4, 7) makes all 4 columns
    // fixed, and a negative count gives none.
    m_nFesteSpalten = std::clamp(festeSpalten, 0, columnCount());
    // One fixed row whenever a row exists; SetZeile can raise this later.
    m_nFesteZeilen = std::min(1, rowCount());
    const QColor fest = QApplication::palette().color(QPalette::Button);
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c) {
            auto *zelle = new QTableWidgetItem;
            if (IstFest(r, c)) {
                // With only ItemIsEnabled, fixed cells can be neither selected nor edited.
                zelle->setFlags(Qt::ItemIsEnabled);
                zelle->setBackground(fest);
            } else {
                zelle->setFlags(kEditierbar);
                zelle->setBackground(Farbe(kFarbeStandard));
            }
            setItem(r, c, zelle);
        }
    --m_nProgramm;
}

void CPmGridCtrl::SetZeile(std::span<const int> spaltenBreiten, std::span<const int> kopfTextIds)
{
    ++m_nProgramm;
    // Header rows are limited to the rows that exist; extra ids are ignored.
    const int kopf = std::min(int(kopfTextIds.size()), rowCount());
    const QColor fest = QApplication::palette().color(QPalette::Button);
    // Rows that become headers get the fixed look. With one fixed row and three ids, rows 1 and 2
    // turn grey and m_nFesteZeilen becomes 3. The count never shrinks.
    for (int r = m_nFesteZeilen; r < kopf; ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (QTableWidgetItem *zelle = Zelle(r, c)) {
                zelle->setFlags(Qt::ItemIsEnabled);
                zelle->setBackground(fest);
            }
    m_nFesteZeilen = std::max(m_nFesteZeilen, kopf);
    // Row 0 gets its texts from the first id too, one tab-separated field per column.
    for (int r = 0; r < kopf; ++r) {
        CResTokenizer texte(kopfTextIds[std::size_t(r)], '\t');
        for (int c = 0; c < columnCount(); ++c)
            SetZellText(r, c, texte.NaechstesFeld());
    }
    // Uses only as many widths as both the list and the columns allow, each scaled to the grid's
    // font.
    for (int c = 0; c < std::min(int(spaltenBreiten.size()), columnCount()); ++c)
        setColumnWidth(c, pf::scaleTextPixels(spaltenBreiten[std::size_t(c)], font()));
    --m_nProgramm;
}

void CPmGridCtrl::SetSpalteNurLesen(int spalte, bool nurLesen)
{
    // Header rows and fixed columns are skipped, so a fixed column is never unlocked. An
    // out-of-range column finds no cells.
    for (int r = m_nFesteZeilen; r < rowCount(); ++r)
        if (!IstFest(r, spalte))
            SetZelleGesperrt(r, spalte, nurLesen);
}

void CPmGridCtrl::SetSpalteZahl(int spalte)
{
    m_zahlSpalten.insert(spalte);
}

void CPmGridCtrl::SetSpaltenAusrichtung(int spalte, Qt::Alignment ausrichtung)
{
    ++m_nProgramm;
    // Header rows are aligned too, and vertical centring is always added.
    for (int r = 0; r < rowCount(); ++r)
        if (QTableWidgetItem *zelle = Zelle(r, spalte))
            zelle->setTextAlignment(ausrichtung | Qt::AlignVCenter);
    --m_nProgramm;
}

bool CPmGridCtrl::IstGeaendert(int zeile, int spalte) const
{
    return m_geaendert.contains({zeile, spalte});
}

void CPmGridCtrl::SetUnveraendert()
{
    m_geaendert.clear();
}

bool CPmGridCtrl::IstFest(int zeile, int spalte) const
{
    return zeile < m_nFesteZeilen || spalte < m_nFesteSpalten;
}

QTableWidgetItem *CPmGridCtrl::Zelle(int zeile, int spalte) const
{
    // Guards every cell call: an out-of-range position gives null, which callers turn into doing
    // nothing, false, empty text or colour 0.
    if (zeile < 0 || zeile >= rowCount() || spalte < 0 || spalte >= columnCount())
        return nullptr;
    return item(zeile, spalte);
}

bool CPmGridCtrl::SetZellText(int zeile, int spalte, std::string_view text)
{
    QTableWidgetItem *zelle = Zelle(zeile, spalte);
    if (!zelle)
        return false;
    const QString neu = QString::fromUtf8(text.data(), qsizetype(text.size()));
    // Equal text is left alone; changed text is set with the counter raised, so it never counts as
    // the user's.
    if (zelle->text() != neu) {
        ++m_nProgramm;
        zelle->setText(neu);
        --m_nProgramm;
    }
    return true;
}

std::string CPmGridCtrl::GetZellText(int zeile, int spalte) const
{
    const QTableWidgetItem *zelle = Zelle(zeile, spalte);
    return zelle ? zelle->text().toStdString() : std::string();
}

double CPmGridCtrl::GetZellWert(int zeile, int spalte, int nachkommastellen)
{
    const std::string vorher = GetZellText(zeile, spalte);
    std::string text = vorher;
    // NormiereZahl works on a copy. The cell is rewritten only if the copy changed, and through
    // SetZellText, so the rewrite isn't a user change.
    const double wert = NormiereZahl(text, nachkommastellen);
    if (text != vorher)
        SetZellText(zeile, spalte, text);
    return wert;
}

void CPmGridCtrl::SetZelleGesperrt(int zeile, int spalte, bool gesperrt,
                                   std::optional<std::string_view> text)
{
    QTableWidgetItem *zelle = Zelle(zeile, spalte);
    if (!zelle)
        return;
    ++m_nProgramm;
    // Only the editable flag changes, so a locked cell stays enabled and selectable.
    if (gesperrt) {
        zelle->setFlags(zelle->flags() & ~Qt::ItemIsEditable);
        zelle->setBackground(Farbe(kFarbeStandard));
    } else {
        zelle->setFlags(zelle->flags() | Qt::ItemIsEditable);
        zelle->setBackground(Farbe(kFarbeEditierbar));
    }
    --m_nProgramm;
    // The counter has already dropped here, but SetZellText raises it itself.
    if (text)
        SetZellText(zeile, spalte, *text);
}

bool CPmGridCtrl::IstZelleGesperrt(int zeile, int spalte) const
{
    const QTableWidgetItem *zelle = Zelle(zeile, spalte);
    // A missing cell counts as not locked; fixed cells lack ItemIsEditable and count as locked.
    return zelle && !(zelle->flags() & Qt::ItemIsEditable);
}

std::uint32_t CPmGridCtrl::GetZellFarbe(int zeile, int spalte) const
{
    const QTableWidgetItem *zelle = Zelle(zeile, spalte);
    return zelle ? Wert(zelle->background().color()) : 0;
}

void CPmGridCtrl::FuelleSpalten(std::span<const int> zeilenHoehen, int idSpalte0, int idSpalte1,
                                int idSpalte2)
{
    // A column whose id isn't positive gets no tokenizer, so its cells keep their text.
    std::array<std::unique_ptr<CResTokenizer>, 3> spalten;
    const int ids[] = {idSpalte0, idSpalte1, idSpalte2};
    for (std::size_t c = 0; c < spalten.size(); ++c)
        if (ids[c] > 0)
            spalten[c] = std::make_unique<CResTokenizer>(ids[c], '\t');

    std::size_t k = 0;
    bool listeZuEnde = false;
    int hoehe = 0;
    // With heights {20, 18, 0} and 5 rows: row 0 gets 20, row 1 gets 18, row 2 reads the 0 and
    // ends the list, and rows 2 to 4 keep 18. Running past the list's end ends it the same way. A
    // list starting with 0 sets no heights.
    for (int r = 0; r < rowCount(); ++r) {
        for (std::size_t c = 0; c < spalten.size(); ++c)
            if (spalten[c])
                SetZellText(r, int(c), spalten[c]->NaechstesFeld());
        if (!listeZuEnde) {
            const int h = k < zeilenHoehen.size() ? zeilenHoehen[k++] : 0;
            if (h == 0)
                listeZuEnde = true;
            else
                hoehe = h;
        }
        if (hoehe > 0)
            setRowHeight(r, pf::scaleTextPixels(hoehe, font()));
    }
}

void CPmGridCtrl::keyPressEvent(QKeyEvent *event)
{
    // The table handles the key first, Ctrl+U included; only then does the nearest host get
    // IDC_STRG_U.
    QTableWidget::keyPressEvent(event);
    if (event->key() != Qt::Key_U || !(event->modifiers() & Qt::ControlModifier))
        return;
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (auto *host = dynamic_cast<pf::ControlHost *>(w)) {
            host->command(IDC_STRG_U, pf::Notify::Clicked);
            return;
        }
}

QModelIndex CPmGridCtrl::moveCursor(CursorAction aktion, Qt::KeyboardModifiers tasten)
{
    if (aktion != MoveNext && aktion != MovePrevious)
        return QTableWidget::moveCursor(aktion, tasten);
    const int spalten = columnCount();
    const int n = rowCount() * spalten;
    const QModelIndex jetzt = currentIndex();
    if (n == 0)
        return jetzt;
    const bool vor = aktion == MoveNext;
    // Cells are numbered row by row. Without a current cell, forward starts at n-1 so cell 0 is
    // tried first, and backward starts at 0 so the last cell is tried first.
    const int ab = jetzt.isValid() ? jetzt.row() * spalten + jetzt.column() : (vor ? n - 1 : 0);
    // Round the grid once, from the end back to the start as Tab does in any table.
    for (int i = 1; i <= n; ++i) {
        // Wraps both ways: with n = 12, forward from 11 gives 0, and back from 0 gives (-1 % 12 +
        // 12) % 12 = 11.
        const int p = ((vor ? ab + i : ab - i) % n + n) % n;
        const int zeile = p / spalten, spalte = p % spalten;
        if (isRowHidden(zeile) || isColumnHidden(spalte) || IstFest(zeile, spalte))
            continue;
        const QTableWidgetItem *zelle = item(zeile, spalte);
        if (zelle && (zelle->flags() & Qt::ItemIsEditable) && (zelle->flags() & Qt::ItemIsEnabled))
            return indexFromItem(zelle);
    }
    // When no cell qualifies, the cursor stays put.
    return jetzt;
}
