/*
 * Lists the .pmm mix files of one folder in a sortable multi-selection list, and opens,
 * duplicates, deletes or moves the selected files to the other folder. OnInitDialog picks the
 * shown folder and the other folder from m_bArchiv. LeseMischungen then fills the list rows and
 * m_aZeilen together, and every later step (sorting, inserting, removing) changes both in step, so
 * list row r stays entry r of m_aZeilen. Selections come back sorted ascending, and removals walk
 * them from the end. In normal mode the Dearchivieren button opens a second instance in archive
 * mode and rereads the folder when that instance closes.
 */
#include "MischungsverwaltungDlg.h"

#include "AppEinstellungen.h"
#include "LangFile.h"
#include "PersListCtrl.h"
#include "PramoDienste.h"
#include "platform/Codec.h"
#include "platform/ControlsLayout.h"
#include "platform/MessageBox.h"
#include "platform/MoveFile.h"
#include "platform/TextFile.h"

#include <QHeaderView>
#include <QThread>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// One direction for all columns and all instances, for the whole program run.
bool g_bAufsteigend = true;

// Appends a slash unless one is already there: "daten/veved" becomes "daten/veved/", and "arch/"
// stays as it is.
std::string MitTrenner(const std::string &ordner)
{
    return ordner.ends_with('/') ? ordner : ordner + "/";
}

// Lower-cases byte by byte for the case-blind sort. The cast to unsigned char keeps tolower
// defined for bytes above 127.
std::string Klein(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

} // namespace

CMischungsverwaltungDlg::CMischungsverwaltungDlg(std::string datenOrdner, std::string archivOrdner,
                                                 QWidget *pParent, bool archiv)
    : CpmDialog(IDD, "Mischungsverwaltung", pParent), m_bArchiv(archiv),
      m_strDatenOrdner(std::move(datenOrdner)), m_strArchivOrdner(std::move(archivOrdner))
{
    // The defaults are the program's time stamp and a one-second pause. Because they are members,
    // a caller can replace them, and the archive instance is given this instance's pair.
    m_zeitstempel = [] { return GetZeitstempel(); };
    m_pause = [] { QThread::sleep(1); };
    m_List = addCustom(IDC_LISTE, new CPersListCtrl);
    m_List->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The list's minimum size is 130 average characters wide and 18 lines high.
    m_List->setMinimumSize(fontMetrics().averageCharWidth() * 130, fontMetrics().height() * 18);
    QObject::connect(m_List->header(), &QHeaderView::sectionClicked, this,
                     [this](int spalte) { Sortiere(spalte); });
    QObject::connect(m_List, &QTreeWidget::itemSelectionChanged, this,
                     [this] { AktualisiereKnoepfe(); });
    QObject::connect(m_List, &QTreeWidget::itemDoubleClicked, this, [this] { OeffneMischung(); });
    QPushButton *oeffnen = addButton(IDC_OEFFNEN, "Öffnen");
    QPushButton *loeschen = addButton(IDC_LOESCHEN, "Löschen");
    QPushButton *duplizieren = addButton(IDC_DUPLIZIEREN, "Duplizieren");
    QPushButton *archivieren = addButton(IDC_ARCHIVIEREN, "&Archivieren");
    QPushButton *dearchivieren = addButton(IDC_DEARCHIVIEREN, "&Dearchivieren");
    QPushButton *schliessen = addButton(pf::IdOk, "Schließen");
    setLayout(pf::hbox(
        {m_List, pf::vbox({schliessen, pf::LayoutItem::gap(12), oeffnen, duplizieren, loeschen,
                           pf::LayoutItem::gap(12), archivieren, dearchivieren, pf::stretch()})}));
}

CMischungsverwaltungDlg::~CMischungsverwaltungDlg() = default;

bool CMischungsverwaltungDlg::OnInitDialog()
{
    CpmDialog::OnInitDialog();
    // The working folder is the subfolder "veved" of the data folder, with a trailing separator
    // like the archive path.
    const std::string veved = MitTrenner((fs::path(m_strDatenOrdner) / "veved").string());
    const std::string archiv = MitTrenner(m_strArchivOrdner);
    // In archive mode the archive is listed and "veved" is the target, so only Dearchivieren moves
    // files; Archivieren stays disabled.
    if (m_bArchiv) {
        setCaption("Mischungsverwaltung Dearchivieren");
        m_strOrdner = archiv;
        m_strAnderer = veved;
        enableControl(IDC_ARCHIVIEREN, false);
        move(pos() + QPoint(60, 60));
    } else {
        m_strOrdner = veved;
        m_strAnderer = archiv;
    }
    // These buttons need a selection; AktualisiereKnoepfe enables them as rows get selected.
    for (int id : {IDC_OEFFNEN, IDC_LOESCHEN, IDC_DUPLIZIEREN})
        enableControl(id, false);
    const std::pair<int, const char *> spalten[] = {{5270, "Status"},      {5271, "Bezeichnung"},
                                                    {5272, "Anz. Mat."},   {5273, "angelegt am"},
                                                    {5274, "Anforderung"}, {5275, "Datei"}};
    for (const auto &[id, text] : spalten)
        addColumn(IDC_LISTE, Uebersetzt(id, text), 80);
    // The stored default widths suit the small font; larger fonts widen them alike.
    std::string vorgabe;
    // Each default width is scaled by averageCharWidth/5, using at least 5, with integer division.
    // With an average width of 7, 85 becomes 119 and 304 becomes 425; with a width of 4, the
    // values stay as written. The first column stays at 0.
    for (int breite : {0, 85, 95, 70, 170, 304})
        vorgabe += std::to_string(breite * std::max(5, fontMetrics().averageCharWidth()) / 5) + ";";
    m_List->LadeSpaltenbreiten("Mischverwaltung", "spaltenbreiten", vorgabe);
    LeseMischungen();
    return true;
}

void CMischungsverwaltungDlg::LeseMischungen()
{
    clearRows(IDC_LISTE);
    m_aZeilen.clear();
    std::vector<fs::path> dateien;
    std::error_code ec;
    // The error_code form turns a missing or unreadable folder into an empty list instead of an
    // exception. Iteration stops at the first error. Any path that contains "tmp.pmm" anywhere is
    // skipped.
    for (fs::directory_iterator it(m_strOrdner, ec), ende; !ec && it != ende; it.increment(ec))
        if (it->path().extension() == ".pmm" &&
            it->path().string().find("tmp.pmm") == std::string::npos)
            dateien.push_back(it->path());
    // Directory order is unspecified, so the files are sorted by path before the rows are built.
    std::sort(dateien.begin(), dateien.end());
    for (const fs::path &d : dateien) {
        std::vector<std::string> zeilen;
        std::string wert;
        // A file that cannot be read, or that holds no list data, is left out without a message.
        if (!pf::readLines(d, zeilen) || !SucheListctrlDaten(zeilen, wert))
            continue;
        // Each row is appended at the current end; the list data is converted from cp1252 to UTF-8
        // for display.
        FuelleZeile(static_cast<int>(m_aZeilen.size()), d.string(), pf::cp1252ToUtf8(wert));
    }
}

void CMischungsverwaltungDlg::FuelleZeile(int zeile, const std::string &pfad,
                                          const std::string &listctrlDaten)
{
    // The built row carries the six display texts in spalten and the sort keys in sortTexte.
    CMischungsZeile z = BaueMischungsZeile(pfad, listctrlDaten);
    const int r = insertRow(IDC_LISTE, zeile, z.spalten[0]);
    for (int s = 1; s < 6; ++s)
        setCell(IDC_LISTE, r, s, z.spalten[s]);
    // The row goes into m_aZeilen at the index the list returned, so both stay aligned.
    m_aZeilen.insert(m_aZeilen.begin() + r, std::move(z));
}

std::vector<int> CMischungsverwaltungDlg::Ausgewaehlt() const
{
    // The rows are sorted so that callers can remove them from the highest index down.
    std::vector<int> zeilen = selectedRows(IDC_LISTE);
    std::sort(zeilen.begin(), zeilen.end());
    return zeilen;
}

void CMischungsverwaltungDlg::AktualisiereKnoepfe()
{
    // Delete accepts any number of selected rows; open and duplicate need exactly one.
    const std::size_t n = Ausgewaehlt().size();
    enableControl(IDC_LOESCHEN, n > 0);
    enableControl(IDC_OEFFNEN, n == 1);
    enableControl(IDC_DUPLIZIEREN, n == 1);
}

void CMischungsverwaltungDlg::Sortiere(int spalte)
{
    // Any other column number is ignored.
    if (spalte < 0 || spalte >= 6)
        return;
    // The direction is shared by every column and every instance and is flipped before sorting. It
    // starts as true, so the first click of a run sorts descending. Clicking column 1 and then
    // column 2 sorts column 2 the other way round from column 1.
    g_bAufsteigend = !g_bAufsteigend;
    const bool auf = g_bAufsteigend;
    std::vector<CMischungsZeile> zeilen = std::move(m_aZeilen);
    // stable_sort keeps rows with equal keys in their previous order. The keys are lower-cased
    // copies made for each comparison.
    std::stable_sort(zeilen.begin(), zeilen.end(), [&](const auto &a, const auto &b) {
        const std::string x = Klein(a.sortTexte[spalte]);
        const std::string y = Klein(b.sortTexte[spalte]);
        return auf ? x < y : y < x;
    });
    // The list and m_aZeilen are both cleared and rebuilt in the sorted order.
    clearRows(IDC_LISTE);
    m_aZeilen.clear();
    for (CMischungsZeile &z : zeilen) {
        const int r = insertRow(IDC_LISTE, -1, z.spalten[0]);
        for (int s = 1; s < 6; ++s)
            setCell(IDC_LISTE, r, s, z.spalten[s]);
        m_aZeilen.push_back(std::move(z));
    }
}

void CMischungsverwaltungDlg::OeffneMischung()
{
    const std::vector<int> zeilen = Ausgewaehlt();
    if (zeilen.size() != 1)
        return;
    // The program "veved" is started with the selected file's path, and the dialog then closes
    // with IdOk.
    StarteProgramm("veved", {m_aZeilen[static_cast<std::size_t>(zeilen.front())].pfad});
    endDialog(pf::IdOk);
}

void CMischungsverwaltungDlg::OnDuplizieren()
{
    const std::vector<int> zeilen = Ausgewaehlt();
    if (zeilen.size() != 1)
        return;
    const int zeile = zeilen.front();
    const std::string quelle = m_aZeilen[static_cast<std::size_t>(zeile)].pfad;
    fs::path ziel;
    bool kopiert = false;
    std::error_code ec;
    // Up to three names are tried. copy_options::none fails when the target exists, so a name
    // already taken within the same second is never overwritten. The pause between tries lets the
    // time stamp move on: two duplicates made in one second get the second name on the retry.
    for (int versuch = 0; versuch < 3 && !kopiert; ++versuch) {
        if (versuch > 0)
            m_pause();
        ziel = fs::path(m_strOrdner) / (m_zeitstempel() + ".pmm");
        kopiert = fs::copy_file(quelle, ziel, fs::copy_options::none, ec);
    }
    // ziel holds the last name tried, and the message shows it.
    if (!kopiert) {
        pf::MessageBox("FEHLER:\n" + Uebersetzt(7291, "Die Mischung konnte nicht kopiert werden:") +
                           "\n" + quelle + "\n" + ziel.string(),
                       {}, pf::MbOk | pf::MbIconError, this);
        return;
    }
    std::vector<std::string> text;
    std::string wert;
    std::string grund;
    // KopiereMischung rewrites the copy's text and returns the list data of the new row in wert.
    // If reading or writing fails, the copy on disk is removed again.
    if (!pf::readLines(ziel, text) ||
        !pf::writeLines(ziel, KopiereMischung(std::move(text), wert), &grund)) {
        fs::remove(ziel, ec);
        pf::MessageBox("FEHLER:\n" + Uebersetzt(7291, "Die Mischung konnte nicht kopiert werden:") +
                           "\n" + quelle + "\n" + ziel.string() + "\n" + grund,
                       {}, pf::MbOk | pf::MbIconError, this);
        return;
    }
    // The copy's row is inserted at the source's index, so it appears where the source was and the
    // source moves down one.
    FuelleZeile(zeile, ziel.string(), pf::cp1252ToUtf8(wert));
}

void CMischungsverwaltungDlg::OnLoeschen()
{
    const std::vector<int> zeilen = Ausgewaehlt();
    if (zeilen.empty())
        return;
    // The count leads the question, for example "3 gewählte Mischung(en) löschen ?".
    const std::string frage =
        std::to_string(zeilen.size()) + Uebersetzt(5276, " gewählte Mischung(en) löschen ?");
    // Only Yes deletes; No and Cancel both leave everything as it is.
    if (pf::MessageBox(frage, Uebersetzt(5277, "Mischung löschen"),
                       pf::MbYesNoCancel | pf::MbIconQuestion) != pf::Answer::Yes)
        return;
    std::string fehlgeschlagen;
    // Going from the highest index down keeps the lower indices valid while rows are erased.
    for (auto it = zeilen.rbegin(); it != zeilen.rend(); ++it) {
        const std::string pfad = m_aZeilen[static_cast<std::size_t>(*it)].pfad;
        std::error_code ec;
        // A false result (nothing removed) also counts as a failure. That row stays in the list,
        // and its path is collected for one shared message.
        if (!fs::remove(pfad, ec) || ec) {
            fehlgeschlagen += pfad + "\n";
            continue;
        }
        removeRow(IDC_LISTE, *it);
        m_aZeilen.erase(m_aZeilen.begin() + *it);
    }
    if (!fehlgeschlagen.empty())
        pf::MessageBox("FEHLER:\n" +
                           Uebersetzt(7292, "Folgende Datei konnte nicht gelöscht werden:") + "\n" +
                           fehlgeschlagen,
                       {}, pf::MbOk | pf::MbIconError, this);
}

bool CMischungsverwaltungDlg::ArchivBereit()
{
    return CAppEinstellungen::ArchivOrdnerBereit(m_strDatenOrdner, m_strArchivOrdner, this);
}

void CMischungsverwaltungDlg::VerschiebeMischungen()
{
    const std::vector<int> zeilen = Ausgewaehlt();
    if (zeilen.empty())
        return;
    // In archive mode the "veved" folder is created if missing, and errors are ignored here. In
    // normal mode the move stops unless the archive folder is ready.
    if (m_bArchiv) {
        std::error_code ec;
        fs::create_directories(m_strAnderer, ec);
    } else if (!ArchivBereit()) {
        return;
    }
    for (auto it = zeilen.rbegin(); it != zeilen.rend(); ++it) {
        const std::string quelle = m_aZeilen[static_cast<std::size_t>(*it)].pfad;
        const std::string ziel = (fs::path(m_strAnderer) / fs::path(quelle).filename()).string();
        // Only a successful move removes the row. Each failure shows its own message and keeps the
        // row.
        if (pf::moveFileNoReplace(quelle, ziel)) {
            removeRow(IDC_LISTE, *it);
            m_aZeilen.erase(m_aZeilen.begin() + *it);
            continue;
        }
        pf::MessageBox("FEHLER:\n" +
                           Uebersetzt(7290, "Folgende Datei konnte nicht verschoben werden:") +
                           "\n" + quelle + "\n" + ziel,
                       {}, pf::MbOk, this);
    }
}

void CMischungsverwaltungDlg::onCommand(int id, pf::Notify code)
{
    // Notifications other than clicks go to the base class.
    if (code != pf::Notify::Clicked)
        return CpmDialog::onCommand(id, code);
    switch (id) {
    case IDC_OEFFNEN:
        OeffneMischung();
        return;
    case IDC_DUPLIZIEREN:
        OnDuplizieren();
        return;
    case IDC_LOESCHEN:
        OnLoeschen();
        return;
    case IDC_ARCHIVIEREN:
        if (!m_bArchiv)
            VerschiebeMischungen();
        return;
    case IDC_DEARCHIVIEREN:
        // In archive mode this button moves the files back. In normal mode it opens the archive
        // view, but only after the archive folder check passes.
        if (m_bArchiv) {
            VerschiebeMischungen();
        } else if (ArchivBereit()) {
            // The modal archive instance shares the time-stamp and pause functions. Afterwards the
            // folder is reread, because files may have come back into "veved".
            CMischungsverwaltungDlg dlg(m_strDatenOrdner, m_strArchivOrdner, this, true);
            dlg.m_zeitstempel = m_zeitstempel;
            dlg.m_pause = m_pause;
            dlg.DoModal();
            LeseMischungen();
        }
        return;
    default:
        CpmDialog::onCommand(id, code);
    }
}
