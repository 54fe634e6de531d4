/*
 * Lists statistics files in a sortable table, from which the user opens, deletes, archives or
 * dearchives them. OnInitDialog picks the source and target folders by mode, restores column
 * widths and position from the profile, and fills m_zeilen from the files. ZeigeZeilen mirrors
 * m_zeilen into the list, so a list row index is also an index into m_zeilen, and each removal
 * goes through Entferne to keep both in step. A normal browser stores its layout on close. A
 * dearchive browser is opened modally from it and shares the static sort direction.
 */
#include "BrowserDlg.h"

#include "AppEinstellungen.h"
#include "LangFile.h"
#include "StringTool.h"
#include "Zahlen.h"
#include "platform/MessageBox.h"
#include "platform/MoveFile.h"

#include <QHeaderView>
#include <QPainter>
#include <QResizeEvent>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

// Sort direction shared by every browser of the program run. Each header click flips it, so it
// carries over from one dialog to the next.
bool CBrowserDlg::s_bAbsteigend = false;

namespace {

// Profile section holding the column widths and the dialog rectangle of the browser.
constexpr const char *kLayout = "LayoutStatistikBrowser";

// One list column: a text id for translation (0 keeps the title as written), the default title,
// and a default width in pixels before font scaling.
struct Spalte
{
    int id;
    const char *titel;
    int breite;
};
// Twelve columns. The first and last have no title and zero width, and Datei also starts at width
// zero. ZeigeZeilen leaves column 0 of every row empty.
constexpr Spalte kSpalten[CBrowserDlg::kAnzSpalten] = {
    {0, "", 0},
    {7270, "Art", 50},
    {7271, "Tag", 70},
    {7272, "von - bis", 120},
    {7273, "Material", 150},
    {7274, "Materialart", 100},
    {7275, "erstellt am", 90},
    {7276, "Betreiber/Werk", 100},
    {7277, "Kunde", 80},
    {7278, "Prüfart", 50},
    {7279, "Datei", 0},
    {0, "", 0},
};

// Rows as the statistics browser paints them: pale yellow when selected, empty cells shaded.
class CZeilenMaler : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The whole cell is filled before any text, so only these colours mark a selected row.
    void paint(QPainter *p, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const bool gewaehlt = option.state & QStyle::State_Selected;
        const QRect r = option.rect;
        p->save();
        p->fillRect(r, gewaehlt ? QColor(255, 255, 127) : Qt::white);
        const QString text = index.data().toString();
        // A cell narrower than 4 pixels takes the text branch even when empty, so the shaded
        // inset, which is 2 pixels smaller each way, is drawn only in wider cells.
        if (!text.isEmpty() || r.width() < 4) {
            p->setPen(Qt::black);
            // The text starts 3 pixels in from the left and is cut with an ellipsis to fit the
            // remaining width.
            const QRect t = r.adjusted(3, 0, 0, 0);
            p->drawText(t, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                        option.fontMetrics.elidedText(text, Qt::ElideRight, t.width()));
        } else {
            p->fillRect(r.adjusted(1, 1, -1, -1),
                        gewaehlt ? QColor(243, 243, 180) : QColor(243, 243, 243));
        }
        p->restore();
    }
};

} // namespace

// Creates only the controls. Folders, columns and rows are set up in OnInitDialog.
CBrowserDlg::CBrowserDlg(QWidget *pParent, bool dearchivieren)
    : CpmDialog(IDD, "Statistik Auswahl", pParent), m_bDearchivieren(dearchivieren)
{
    pf::ListView *liste = addListView(IDC_LISTE, true);
    liste->setItemDelegate(new CZeilenMaler(liste));
    liste->setAllColumnsShowFocus(true);
    liste->setRootIsDecorated(false);
    liste->setUniformRowHeights(true);
    liste->header()->setSectionsClickable(true);
    liste->header()->setStretchLastSection(false);
    liste->header()->setMinimumSectionSize(0);
    // A header click sorts by that column, and a double-click on a row acts like the open button.
    QObject::connect(liste->header(), &QHeaderView::sectionClicked, liste,
                     [this](int spalte) { OnSpaltenklick(spalte); });
    QObject::connect(liste, &QTreeWidget::itemDoubleClicked, liste,
                     [this](QTreeWidgetItem *, int) { onOk(); });
    addButton(IDC_LOESCHEN, "Löschen");
    addButton(IDC_ARCHIVIEREN, "&Archivieren");
    addButton(IDC_DEARCHIVIEREN, "&Dearchivieren");
    addButton(pf::IdOk, "Statistik ö&ffnen")->setDefault(true);
    addButton(pf::IdCancel, "Be&enden");
    // Each button keeps at least its natural width, so translated captions are not cut.
    for (int id : {IDC_LOESCHEN, IDC_ARCHIVIEREN, IDC_DEARCHIVIEREN, pf::IdOk, pf::IdCancel})
        control(id)->setMinimumWidth(control(id)->sizeHint().width());
    // The dialog size scales with the font height against a 16-pixel font. A 24-pixel font gives
    // 1.5, so the dialog starts at 1440 by 720. Smaller fonts keep 960 by 480.
    const double groesse = std::max(1.0, fontMetrics().height() / 16.0);
    resize(int(960 * groesse), int(480 * groesse));
}

CBrowserDlg::~CBrowserDlg() = default;

int CBrowserDlg::DoModal()
{
    // Only a normal browser stores its layout, so a dearchive browser, placed 60 pixels off, never
    // overwrites the saved position. The rows are dropped after closing, while m_aDateien keeps
    // the chosen paths for the caller.
    const int ergebnis = CpmDialog::DoModal();
    if (!m_bDearchivieren)
        SpeichereLayout();
    m_zeilen.clear();
    return ergebnis;
}

bool CBrowserDlg::OnInitDialog()
{
    CpmDialog::OnInitDialog();
    const CAppEinstellungen &e = GetAppEinstellungen();
    // Both folders end in a slash. Normal mode lists stat and moves into the archive; dearchive
    // mode does the reverse.
    const std::string stat = (fs::path(e.m_strDatenOrdner) / "stat").string() + "/";
    std::string archiv = e.GetArchivOrdner();
    if (archiv.back() != '/')
        archiv += '/';
    m_strOrdner = m_bDearchivieren ? archiv : stat;
    m_strZielordner = m_bDearchivieren ? stat : archiv;
    // In dearchive mode only deleting and moving back stay available. Opening and archiving are
    // switched off.
    if (m_bDearchivieren) {
        setCaption(Uebersetzt(7291, "Statistiken Dearchivieren"));
        enableControl(IDC_ARCHIVIEREN, false);
        enableControl(pf::IdOk, false);
    }

    auto *liste = controlAs<pf::ListView>(IDC_LISTE);
    for (const Spalte &s : kSpalten)
        addColumn(IDC_LISTE, s.id ? Uebersetzt(s.id, s.titel) : std::string(s.titel), 0);
    // The default widths are pixels of a small dialog font; larger fonts widen them.
    const double schrift = std::max(1.0, liste->fontMetrics().averageCharWidth() / 6.0);
    // Example: an average character width of 9 pixels gives a factor of 1.5, so the 150-pixel
    // Material column starts at 225.
    auto vorgabe = [&](int i) { return int(kSpalten[i].breite * schrift + 0.5); };
    CProfil &profil = GetProfil();
    const std::string breiten = profil.GetProfileString(kLayout, "Spaltenbreiten", "");
    profil.WriteProfileString(kLayout, "Spaltenbreiten", breiten);
    const CStringTool felder(breiten);
    // Saved widths are separated by semicolons. At the first missing or empty field, that column
    // and all after it get the default width. Any saved width below 3 becomes 4. Example:
    // "10;50;;" gives 10 and 50, then defaults from column 2 onward.
    for (int i = 0; i < kAnzSpalten; ++i) {
        const std::string f = felder.GetField(';', i);
        if (breiten.empty() || f.empty()) {
            for (int k = i; k < kAnzSpalten; ++k)
                liste->header()->resizeSection(k, vorgabe(k));
            break;
        }
        const int breite = ParseLeadingInt(f);
        liste->header()->resizeSection(i, breite < 3 ? 4 : breite);
    }

    // -999 marks a missing entry. The rectangle is used only when left is not negative and both
    // width and height are positive. A dearchive browser is shifted 60 pixels right and down from
    // the stored place.
    const int l = profil.GetProfileInt(kLayout, "rect_left", -999);
    const int t = profil.GetProfileInt(kLayout, "rect_top", -999);
    const int r = profil.GetProfileInt(kLayout, "rect_right", -999);
    const int b = profil.GetProfileInt(kLayout, "rect_bottom", -999);
    if (l >= 0 && r > l && b > t) {
        const int d = m_bDearchivieren ? 60 : 0;
        setGeometry(l + d, t + d, r - l, b - t);
    }
    FuelleListe();
    Anordnen();
    return true;
}

// Rebuilds m_zeilen from each file in the source folder that LeseBrowserInfo can read; unreadable
// files are skipped silently. A fresh list is sorted by column 6, creation date, descending.
void CBrowserDlg::FuelleListe()
{
    m_zeilen.clear();
    for (const fs::path &datei : StatistikDateien(m_strOrdner)) {
        std::string info;
        if (LeseBrowserInfo(datei, info))
            m_zeilen.push_back(BaueBrowserEintrag(info, datei.string()));
    }
    Sortiere(6, true);
}

const BrowserEintrag &CBrowserDlg::Eintrag(int zeile) const
{
    // at throws on a row outside m_zeilen instead of reading past it.
    return m_zeilen.at(std::size_t(zeile));
}

void CBrowserDlg::Sortiere(int spalte, bool absteigend)
{
    // A stable sort keeps the previous order among equal keys, so sorting by one column after
    // another keeps the earlier order inside ties.
    std::stable_sort(m_zeilen.begin(), m_zeilen.end(),
                     [&](const BrowserEintrag &a, const BrowserEintrag &b) {
                         return BrowserVergleich(a, b, spalte, absteigend);
                     });
    ZeigeZeilen();
}

void CBrowserDlg::OnSpaltenklick(int spalte)
{
    // Clicks on column 11 are ignored. The direction flips on every click, whatever the column, so
    // a newly clicked column may sort either way.
    if (spalte < 0 || spalte > 10)
        return;
    s_bAbsteigend = !s_bAbsteigend;
    Sortiere(spalte, s_bAbsteigend);
}

void CBrowserDlg::ZeigeZeilen()
{
    // The list is cleared and refilled from m_zeilen after every sort, which keeps row and vector
    // indices equal.
    clearRows(IDC_LISTE);
    for (std::size_t i = 0; i < m_zeilen.size(); ++i) {
        const int zeile = insertRow(IDC_LISTE, -1, "");
        for (int c = 1; c < kAnzSpalten; ++c)
            setCell(IDC_LISTE, zeile, c, m_zeilen[i].texte[std::size_t(c)]);
    }
}

void CBrowserDlg::Entferne(int zeile)
{
    // Removes the entry and its list row together, so later rows shift the same way in both.
    m_zeilen.erase(m_zeilen.begin() + zeile);
    removeRow(IDC_LISTE, zeile);
}

void CBrowserDlg::onOk()
{
    // The paths are collected before endDialog, because DoModal clears the rows once the dialog is
    // over.
    const std::vector<int> gewaehlt = selectedRows(IDC_LISTE);
    if (gewaehlt.empty()) {
        pf::MessageBox(Uebersetzt(7280, "Es muss mindestens eine Statistik ausgewählt sein!"),
                       Uebersetzt(7281, "Statistik"), pf::MbOk | pf::MbIconWarning, this);
        return;
    }
    m_aDateien.clear();
    for (int z : gewaehlt)
        m_aDateien.push_back(Eintrag(z).pfad);
    endDialog(pf::IdOk);
}

void CBrowserDlg::onCommand(int id, pf::Notify code)
{
    // Only button clicks are dispatched here; other notifications go to the base dialog.
    if (code != pf::Notify::Clicked) {
        CpmDialog::onCommand(id, code);
        return;
    }
    switch (id) {
    case IDC_LOESCHEN:
        OnLoeschen();
        break;
    case IDC_ARCHIVIEREN:
        VerschiebeDateien();
        break;
    case IDC_DEARCHIVIEREN:
        // The same button moves files back while in dearchive mode, and otherwise opens a
        // dearchive browser.
        if (m_bDearchivieren)
            VerschiebeDateien();
        else
            OnDearchivieren();
        break;
    default:
        CpmDialog::onCommand(id, code);
    }
}

void CBrowserDlg::OnLoeschen()
{
    const std::vector<int> gewaehlt = selectedRows(IDC_LISTE);
    if (gewaehlt.empty()) {
        pf::MessageBox(Uebersetzt(7280, "Es muss mindestens eine Statistik ausgewählt sein!"),
                       Uebersetzt(7286, "Statistik"), pf::MbOk | pf::MbIconWarning, this);
        return;
    }
    // Only Yes deletes. No and Cancel both leave the files untouched.
    if (pf::MessageBox(
            Uebersetzt(7287, "Sollen die markierten Statistiken wirklich gelöscht werden?"),
            Uebersetzt(7288, "Statistiken löschen"), pf::MbYesNoCancel | pf::MbIconQuestion,
            this) != pf::Answer::Yes)
        return;
    // Works through the selection from its end, so with rows in ascending order each removal
    // leaves the rows still to visit in place.
    for (auto it = gewaehlt.rbegin(); it != gewaehlt.rend(); ++it) {
        const std::string pfad = Eintrag(*it).pfad;
        std::error_code ec;
        // A row is removed only when deleting succeeded. A failure, including a file already gone,
        // shows the path, and the loop goes on with the rest.
        if (fs::remove(pfad, ec) && !ec)
            Entferne(*it);
        else
            pf::MessageBox("FEHLER:\n" +
                               Uebersetzt(7289, "Folgende Datei konnte nicht gelöscht werden:") +
                               "\n" + pfad,
                           {}, pf::MbOk | pf::MbIconError, this);
    }
}

// Moves the selected files into the target folder under their own file names. The same path serves
// archiving and dearchiving.
void CBrowserDlg::VerschiebeDateien()
{
    const std::vector<int> gewaehlt = selectedRows(IDC_LISTE);
    if (gewaehlt.empty())
        return;
    // When dearchiving, the stat folder is created if it is missing, and errors are ignored. When
    // archiving, nothing moves unless the archive folder is ready.
    if (m_bDearchivieren) {
        std::error_code ec;
        fs::create_directories(m_strZielordner, ec);
    } else if (!ArchivBereit()) {
        return;
    }
    for (auto it = gewaehlt.rbegin(); it != gewaehlt.rend(); ++it) {
        const std::string quelle = Eintrag(*it).pfad;
        const std::string ziel = (fs::path(m_strZielordner) / fs::path(quelle).filename()).string();
        // A row goes only after its file moved. Otherwise both source and target are shown, and
        // the remaining selection is still tried.
        if (pf::moveFileNoReplace(quelle, ziel))
            Entferne(*it);
        else
            pf::MessageBox("FEHLER:\n" +
                               Uebersetzt(7290, "Folgende Datei konnte nicht verschoben werden:") +
                               "\n" + quelle + "\n" + ziel,
                           {}, pf::MbOk | pf::MbIconError, this);
    }
}

bool CBrowserDlg::ArchivBereit()
{
    const CAppEinstellungen &e = GetAppEinstellungen();
    return CAppEinstellungen::ArchivOrdnerBereit(e.m_strDatenOrdner, e.GetArchivOrdner(), this);
}

// Opens a second browser over the archive on top of this one. Afterwards this list is read again,
// because files may have come back into stat.
void CBrowserDlg::OnDearchivieren()
{
    if (!ArchivBereit())
        return;
    CBrowserDlg zweiter(this, true);
    zweiter.DoModal();
    FuelleListe();
}

// Stores columns 0 to 10, each width followed by a semicolon, e.g. "0;50;70;...;". OnInitDialog
// reads this back, and the unsaved column 11 gets its default there.
void CBrowserDlg::SpeichereLayout()
{
    const auto *liste = controlAs<pf::ListView>(IDC_LISTE);
    if (!liste)
        return;
    std::string breiten;
    for (int i = 0; i <= 10; ++i)
        breiten += std::to_string(liste->header()->sectionSize(i)) + ";";
    CProfil &profil = GetProfil();
    profil.WriteProfileString(kLayout, "Spaltenbreiten", breiten);
    const QRect r = geometry();
    profil.WriteProfileInt(kLayout, "rect_left", r.left());
    profil.WriteProfileInt(kLayout, "rect_top", r.top());
    // Right and bottom are stored as left plus width and top plus height; OnInitDialog subtracts
    // them again.
    profil.WriteProfileInt(kLayout, "rect_right", r.left() + r.width());
    profil.WriteProfileInt(kLayout, "rect_bottom", r.top() + r.height());
}

void CBrowserDlg::resizeEvent(QResizeEvent *event)
{
    CpmDialog::resizeEvent(event);
    Anordnen();
}

// Places the controls by hand and does nothing until the delete button exists. The list fills all
// but two button rows. Delete sits above Archive and Dearchive on the left, and Open above Quit on
// the right; every button takes the widest natural width. Example: 960 by 480 with 24-pixel
// buttons gives a 952 by 416 list, with button rows at y 424 and 452.
void CBrowserDlg::Anordnen()
{
    QWidget *loeschen = control(IDC_LOESCHEN);
    if (!loeschen)
        return;
    const int W = width();
    const int H = height();
    int w = 0;
    for (int id : {IDC_LOESCHEN, IDC_ARCHIVIEREN, IDC_DEARCHIVIEREN, pf::IdOk, pf::IdCancel})
        w = std::max(w, control(id)->sizeHint().width());
    const int h = loeschen->sizeHint().height();
    control(IDC_LISTE)->setGeometry(4, 4, W - 8, H - 2 * h - 16);
    loeschen->setGeometry(4, H - 2 * h - 8, w, h);
    control(IDC_ARCHIVIEREN)->setGeometry(4, H - h - 4, w, h);
    control(IDC_DEARCHIVIEREN)->setGeometry(w + 8, H - h - 4, w, h);
    control(pf::IdOk)->setGeometry(W - w - 4, H - 2 * h - 8, w, h);
    control(pf::IdCancel)->setGeometry(W - w - 4, H - h - 4, w, h);
}
