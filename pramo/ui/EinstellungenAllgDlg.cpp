/*
 * Edits a copy of the settings in m_einstellungen: the data folder, which changes only through the
 * file picker, the archive folder, the backup reminder and, for each diagram line, its colour,
 * width and style. Layout index 1 has no row: its ID helpers return 0 and every loop skips it.
 * Colours enter the copy when picked, while widths, styles and the archive folder enter it only
 * when exchange saves. A refused archive folder makes exchange return false. A new data folder is
 * written to datapfad.dat and ends both the dialog, with Cancel, and the program.
 */
#include "EinstellungenAllgDlg.h"

#include "Datenpfad.h"
#include "LangFile.h"
#include "StringTool.h"
#include "platform/CommonDialogs.h"
#include "platform/ControlsLayout.h"
#include "platform/MessageBox.h"
#include "platform/System.h"

#include <QGridLayout>
#include <QTimer>

namespace {

constexpr int kAnz = CAppEinstellungen::kAnzLayout;

// Indexed by layout index; entry 1 stays empty, as that index gets no row.
constexpr const char *kBeschriftung[kAnz] = {"Diagrammgitter:",
                                             "",
                                             "WBS obere Grenzwertkurve:",
                                             "WBS Untere Grenzwertkurve:",
                                             "Datenkurve:",
                                             "Sieblinie:",
                                             "Werktypische Sieblinie:",
                                             "Grenzwerte def. Mat. (Pfeile):",
                                             "Grenzwerte Korngemische:",
                                             "Grenzwerte Gleisschotter:",
                                             "Sollwerte SDV:",
                                             "Grenzw. Linie 1",
                                             "Grenzw. Linie 2",
                                             "Grenzw. Linie 3",
                                             "Grenzw. Linie 4",
                                             "Grenzw. Linie 5",
                                             "Grenzw. Linie 6"};

} // namespace

int CEinstellungenAllgDlg::AendernId(int i)
{
    // Layout index 0 gives 1066, and index 16 gives 1082.
    return i == 1 ? 0 : 1066 + i;
}

// Indexes 0 to 6 use 1021 to 1027. From 7 on, width and style IDs alternate with the width first:
// index 7 gives 1035 and index 8 gives 1037.
int CEinstellungenAllgDlg::BreiteId(int i)
{
    if (i == 1)
        return 0;
    if (i == 0)
        return 1021;
    if (i <= 6)
        return 1021 + i;
    return 1035 + 2 * (i - 7);
}

// Indexes 0 to 6 use 1028 to 1034. From 7 on, each style ID follows its width ID: index 7 gives
// 1036 and index 8 gives 1038.
int CEinstellungenAllgDlg::StilId(int i)
{
    if (i == 1)
        return 0;
    if (i <= 6)
        return 1028 + i;
    return 1036 + 2 * (i - 7);
}

CEinstellungenAllgDlg::CEinstellungenAllgDlg(QWidget *pParent)
    : CpmDialog(IDD, "Allgemeine Einstellungen", pParent)
{
    m_bImmerBearbeitbar = true;
    QLabel *datenText = addStatic(4301, "Ordner für die Datenablage:");
    QWidget *daten = addEdit(IDC_DATENORDNER);
    QPushButton *datenWahl = addButton(IDC_DATENORDNER_WAEHLEN, "...");
    QLabel *archivText = addStatic(4302, "Ordner für die Archivdateien:");
    QWidget *archiv = addEdit(IDC_ARCHIVORDNER);
    QPushButton *archivWahl = addButton(IDC_ARCHIVORDNER_WAEHLEN, "...");
    QCheckBox *hinweis = addCheck(IDC_KEIN_HINWEIS, "Erinnerung für Datensicherung verbergen:");
    QCheckBox *logo = addCheck(IDC_LOGO, "1. Seite mit Firmenlogo drucken:");
    // The text stands left of the box, as the labels above it do.
    for (QCheckBox *c : {hinweis, logo})
        c->setLayoutDirection(Qt::RightToLeft);
    // The data folder is changed only through the picker in OnDatenordner.
    setReadOnly(IDC_DATENORDNER);
    // The archive folder is judged in the form pramo.ini keeps it (relative to the data folder)
    // by its own message, not by the characters of the path shown.
    exemptFromCodePage(IDC_ARCHIVORDNER);
    const int zeichen = fontMetrics().averageCharWidth();
    for (QWidget *w : {daten, archiv})
        w->setMinimumWidth(zeichen * 50);
    for (QPushButton *b : {datenWahl, archivWahl})
        b->setMaximumWidth(zeichen * 5);

    auto *linien = new QGridLayout;
    QGroupBox *layout = addGroup(4305, "Layout der Diagramme");
    // Rows are counted apart from the index because index 1 is skipped: index 2 lands in row 1.
    int zeile = 0;
    for (int i = 0; i < kAnz; ++i) {
        if (i == 1)
            continue;
        // The label is 4310 plus the index and the colour field is IDC_FELD plus the index, so
        // each row's IDs derive from its index alone.
        linien->addWidget(addStatic(4310 + i, kBeschriftung[i]), zeile, 0);
        QLabel *feld = addStatic(IDC_FELD + i, "");
        feld->setFrameShape(QFrame::Box);
        feld->setMinimumSize(zeichen * 8, fontMetrics().height());
        linien->addWidget(feld, zeile, 1);
        linien->addWidget(addButton(AendernId(i), "ändern"), zeile, 2);
        linien->addWidget(addCombo(BreiteId(i)), zeile, 3);
        linien->addWidget(addCombo(StilId(i)), zeile, 4);
        ++zeile;
    }
    linien->setColumnStretch(0, 1);
    layout->setLayout(linien);

    setLayout(pf::vbox({pf::grid({{datenText, daten, datenWahl},
                                  {archivText, archiv, archivWahl},
                                  {pf::LayoutItem(hinweis).spanning(2), nullptr},
                                  {pf::LayoutItem(logo).spanning(2), nullptr}}),
                        layout, addOkCancel()}));
}

bool CEinstellungenAllgDlg::OnInitDialog()
{
    CpmDialog::OnInitDialog();
    // Set directly after the base initialisation, since exchange does not carry the data folder.
    setText(IDC_DATENORDNER, m_einstellungen.m_strDatenOrdner);
    // The logo box is neither shown nor carried by exchange.
    enableControl(IDC_LOGO, false);
    showControl(IDC_LOGO, false);
    for (int i = 0; i < kAnz; ++i) {
        if (i == 1)
            continue;
        const auto k = static_cast<std::size_t>(i);
        // Cleared first, so a second initialisation does not add the entries twice.
        clearItems(BreiteId(i));
        clearItems(StilId(i));
        // The width is passed one lower than stored, e.g. 0 for a width of 1.
        FuelleLinienbreitenCombo(*this, BreiteId(i), m_einstellungen.m_aBreite[k] - 1);
        FuelleLinienartCombo(*this, StilId(i), m_einstellungen.m_aStil[k]);
        SetzeStilFreigabe(i);
        SetFarbe(IDC_FELD + i, m_einstellungen.m_aFarbe[k]);
    }
    return true;
}

bool CEinstellungenAllgDlg::exchange(bool save)
{
    if (!save) {
        // The value shown on load is kept as the reference against which saving and the picker
        // tell an unchanged folder from a new choice.
        m_strArchivGezeigt = m_einstellungen.GetArchivOrdner();
        setText(IDC_ARCHIVORDNER, m_strArchivGezeigt);
    } else if (!UebernimmArchivordner()) {
        // A refused folder stops the saving before the other values are read.
        return false;
    }
    exchangeCheck(save, IDC_KEIN_HINWEIS, m_einstellungen.m_bKeinSicherungsHinweis);
    // Widths and styles are filled by OnInitDialog, so loading ends here.
    if (!save)
        return true;
    for (int i = 0; i < kAnz; ++i) {
        if (i == 1)
            continue;
        const auto k = static_cast<std::size_t>(i);
        // Without a selection (-1) the stored width stays; the same holds for the style.
        if (const int b = currentIndex(BreiteId(i)); b >= 0)
            m_einstellungen.m_aBreite[k] = static_cast<int>(itemData(BreiteId(i), b));
        if (const int s = currentIndex(StilId(i)); s >= 0)
            m_einstellungen.m_aStil[k] = static_cast<int>(itemData(StilId(i), s));
    }
    return true;
}

bool CEinstellungenAllgDlg::UebernimmArchivordner()
{
    // pramo.ini keeps no blanks around a value: the field is judged and stored as it will read.
    const std::string ordner = Trim(text(IDC_ARCHIVORDNER));
    setText(IDC_ARCHIVORDNER, ordner);
    // The folder shown is the one in force: its value stays as it was given, a relative one
    // relative, and it is not judged again.
    if (ordner == m_strArchivGezeigt)
        return true;
    // PruefeArchivWahl has already shown its message; the field returns to the folder in force.
    if (!PruefeArchivWahl(ordner)) {
        setText(IDC_ARCHIVORDNER, m_strArchivGezeigt);
        return false;
    }
    // Taken though pramo.ini cannot hold it: the folder in force in another spelling, which
    // keeps the value it was given.
    if (CAppEinstellungen::ArchivOrdnerSpeicherbar(m_einstellungen.m_strDatenOrdner, ordner))
        m_einstellungen.m_strArchivOrdner = ordner;
    return true;
}

void CEinstellungenAllgDlg::SetzeStilFreigabe(int i)
{
    // Wider lines are always drawn solid.
    enableControl(StilId(i), currentIndex(BreiteId(i)) == 0);
}

void CEinstellungenAllgDlg::onCommand(int id, pf::Notify code)
{
    for (int i = 0; i < kAnz; ++i) {
        if (i == 1)
            continue;
        // Each row's IDs are matched in turn; index 1 is skipped because its helpers give 0.
        if (id == BreiteId(i) && code == pf::Notify::SelChanged)
            SetzeStilFreigabe(i);
        else if (id == AendernId(i) && code == pf::Notify::Clicked)
            OnFarbe(i);
    }
    // The folder buttons react only to clicks.
    if (code != pf::Notify::Clicked)
        return;
    if (id == IDC_DATENORDNER_WAEHLEN)
        OnDatenordner();
    else if (id == IDC_ARCHIVORDNER_WAEHLEN)
        OnArchivordner();
}

void CEinstellungenAllgDlg::OnFarbe(int i)
{
    const auto k = static_cast<std::size_t>(i);
    // Cancel in the colour picker leaves the colour as it was. A chosen colour enters the copy at
    // once, so it is lost if the dialog ends with Cancel.
    if (const auto farbe = pf::chooseColor(m_einstellungen.m_aFarbe[k], this)) {
        m_einstellungen.m_aFarbe[k] = *farbe;
        SetFarbe(IDC_FELD + i, *farbe);
    }
}

void CEinstellungenAllgDlg::OnArchivordner()
{
    pf::FolderRequest anfrage;
    anfrage.folder = text(IDC_ARCHIVORDNER);
    // Cancel in the picker changes nothing. A new choice is only shown in the field; saving takes
    // it over through UebernimmArchivordner, which judges it again.
    const auto ordner = pf::chooseFolder(anfrage, this);
    if (!ordner)
        return;
    // The folder in force picked again, in whatever spelling the picker gives it, is no choice:
    // it keeps the value it was given, a relative one relative.
    if (CAppEinstellungen::IstArchivOrdnerInKraft(m_einstellungen.m_strDatenOrdner,
                                                  ordner->string(), m_strArchivGezeigt))
        setText(IDC_ARCHIVORDNER, m_strArchivGezeigt);
    else if (PruefeArchivWahl(ordner->string()))
        setText(IDC_ARCHIVORDNER, ordner->string());
}

bool CEinstellungenAllgDlg::PruefeArchivWahl(const std::string &ordner)
{
    std::string meldung;
    // On refusal ArchivWahlMoeglich fills meldung, which is shown as it is.
    if (CAppEinstellungen::ArchivWahlMoeglich(m_einstellungen.m_strDatenOrdner, ordner,
                                              m_strArchivGezeigt, &meldung))
        return true;
    pf::MessageBox(meldung, {}, pf::MbOk | pf::MbIconExclamation, this);
    return false;
}

void CEinstellungenAllgDlg::OnDatenordner()
{
    namespace fs = std::filesystem;
    pf::FileRequest anfrage;
    anfrage.title = Uebersetzt(5411, "Bitte den Datenordner mit der Datei data.db auswählen");
    anfrage.filter = Uebersetzt(5410, "Pramo Datenbankdatei") + " (data.db)|data.db||";
    anfrage.folder = m_einstellungen.m_strDatenOrdner;
    anfrage.name = "data.db";
    const auto dateien = pf::chooseFiles(anfrage, this);
    if (dateien.empty())
        return;
    // An empty path ends the command without change.
    const fs::path ordner =
        PruefeDatenordnerWahl(dateien.front(), m_einstellungen.m_strDatenOrdner);
    if (ordner.empty())
        return;
    if (pf::MessageBox(Uebersetzt(5412, "Neuen Datenpfad einstellen und Programm beenden ?"), {},
                       pf::MbYesNo | pf::MbIconQuestion, this) != pf::Answer::Yes)
        return;
    std::string grund;
    // Without a program folder in the settings, the platform's program folder takes its place.
    const fs::path programm = m_einstellungen.m_strProgrammOrdner.empty()
                                  ? pf::programFolder()
                                  : fs::path(m_einstellungen.m_strProgrammOrdner);
    if (!SchreibeDatenpfad(programm, ordner, &grund)) {
        // Nothing changes, and the user knows why the program goes on with the old folder.
        pf::MessageBox("ERROR 5413\n\n[" + (programm / "datapfad.dat").string() + "] " +
                           Uebersetzt(5413, "konnte nicht geschrieben werden.\nDer "
                                            "Datenordner bleibt unverändert."),
                       {}, pf::MbOk | pf::MbIconError, this);
        return;
    }
    m_bDatenordnerGewechselt = true;
    // Ending with Cancel drops every other edit of this dialog, because the caller takes the
    // settings over only on OK.
    endDialog(pf::IdCancel);
    // A callback set in m_beendeProgramm ends the program. Otherwise the main window is closed by
    // a zero-delay timer, which runs once control is back in the event loop, after this dialog has
    // ended.
    if (m_beendeProgramm) {
        m_beendeProgramm();
    } else if (QWidget *haupt = parentWidget() ? parentWidget()->window() : nullptr) {
        // Closes as every close does: the tests are saved, the next start uses the new folder.
        QTimer::singleShot(0, haupt, &QWidget::close);
    }
}
