// The main view's commands for the monthly archive, transfer files, statistics runs and mix
// files.

#include "AppEinstellungen.h"
#include "Archiv.h"
#include "ArchivDlg.h"
#include "ExListCtrl.h"
#include "Form1View.h"
#include "LangFile.h"
#include "Mischdatei.h"
#include "MischungsverwaltungDlg.h"
#include "PramoDienste.h"
#include "PramoLauf.h"
#include "Pruefungsliste.h"
#include "Rohdatensatz.h"
#include "StatistikDlg.h"
#include "StatistikLauf.h"
#include "Statistikdatei.h"
#include "StringTool.h"
#include "Versuch.h"
#include "VersuchListModel.h"
#include "platform/Codec.h"
#include "platform/CommonDialogs.h"
#include "platform/MessageBox.h"
#include "platform/System.h"
#include "platform/TextFile.h"

#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Export and import share this, so both file dialogs offer the same "*.xml" choice in the
// "text|pattern||" form the chooser reads.
std::string TransferFilter()
{
    return Uebersetzt(5177, "Ex-/Importdateien") + " (*.xml)|*.xml||";
}

// The folder of the last transfer file; the default folder is created when missing.
fs::path TransferOrdner(const std::string &datenOrdner)
{
    // The trailing "/" makes this string differ from any folder that MerkeTransferOrdner stores,
    // since parent_path() has none; with datenOrdner "/d" the default is "/d/transfer/".
    const std::string vorgabe = (fs::path(datenOrdner) / "transfer").string() + "/";
    const std::string ordner = GetProfil().GetProfileString("Statistik", "Pfad", vorgabe);
    // Only the default folder is created, and a failure is ignored; a remembered folder that no
    // longer exists is passed on to the file dialog as it is.
    if (ordner == vorgabe) {
        std::error_code ec;
        fs::create_directories(ordner, ec);
    }
    return ordner;
}

void MerkeTransferOrdner(const fs::path &datei)
{
    // pramo.ini holds code page 1252: a folder it cannot name is not remembered as another one.
    const std::string ordner = datei.parent_path().string();
    // An empty result lets the folder be written; otherwise the folder stored before stays in
    // effect for the next dialog.
    if (pf::firstOutsideCp1252(ordner).empty())
        GetProfil().WriteProfileString("Statistik", "Pfad", ordner);
}

// A list that could not be read or is not of the expected kind; the file stays as it is.
void MeldeListenFehler(ListenFehler fehler, std::string_view wurzel, const fs::path &datei,
                       QWidget *owner)
{
    // Failures to open the file and files that are too large name the file and show an error icon;
    // every other kind is shown as plain text, because the problem lies in the content.
    if (fehler == ListenFehler::Oeffnen || fehler == ListenFehler::ZuGross)
        pf::MessageBox("[" + datei.string() + "] " + ListenFehlerText(fehler, wurzel), {},
                       pf::MbOk | pf::MbIconError, owner);
    else
        pf::MessageBox(ListenFehlerText(fehler, wurzel), {}, pf::MbOk, owner);
}

} // namespace

std::string CForm1View::ArchivOrdner() const
{
    return m_einstellungen.GetArchivOrdner();
}

// The archive's ids are read on the first call of the returned predicate and not before, and each
// predicate reads only once; m_archivKennungen is shared, so a new predicate reads it again. An id
// also counts as held when its trimmed form is held.
std::function<bool(const std::string &)> CForm1View::ArchivHaeltId()
{
    return [this, gelesen = false](const std::string &id) mutable {
        if (!gelesen)
            m_archivKennungen.Lies(ArchivOrdner());
        gelesen = true;
        return m_archivKennungen.Enthaelt(id) || m_archivKennungen.Enthaelt(Trim(id));
    };
}

std::function<bool(const std::string &)> CForm1View::VersuchIdBelegt()
{
    // Because || stops early, the archive is read only once an id is found neither as it is nor as
    // equal up to blanks among the listed ids.
    return [this, archiviert = ArchivHaeltId()](const std::string &id) mutable {
        return m_lauf.m_mapVersuchIds.contains(id) ||
               GleichBisAufLeerzeichen(id, m_lauf.m_mapVersuchIds) || archiviert(id);
    };
}

void CForm1View::FuegeOben(std::vector<std::unique_ptr<CVersuch>> neu)
{
    // Each test is registered while the vector still owns it; after the move into the model the
    // vector can no longer be used.
    for (const auto &v : neu)
        TrageEin(*v);
    m_pModell->InsertVersucheOben(std::move(neu));
}

void CForm1View::UebernehmeVersuchstext(const std::string &text)
{
    InsertVersuch(0, VersuchAusText(text));
}

// Like every command here except the management dialog, this does nothing while the
// Kornsummenlinie is active. It offers the months found in the list, writes each chosen month to
// its archive file, and removes the tests of that month from the list only when the write
// succeeds.
void CForm1View::OnArchivieren()
{
    if (m_lauf.IsKornsummenlinieAktiv())
        return;
    const std::string ordner = ArchivOrdner();
    const std::vector<const CVersuch *> alle = m_pModell->Zeiger();
    const std::vector<std::string> angebot = ArchivAngebot(alle);
    if (angebot.empty() ||
        !CAppEinstellungen::ArchivOrdnerBereit(m_einstellungen.m_strDatenOrdner, ordner, this))
        return;
    CArchivierenDlg dlg(angebot, ordner, this);
    dlg.m_nIconID = 9101;
    if (dlg.DoModal() != pf::IdOk)
        return;

    std::vector<std::pair<std::string, int>> ergebnisse;
    for (const std::string &monat : dlg.m_aGewaehlt) {
        std::vector<const CVersuch *> versuche;
        // The pointers are fetched again for each month, because the rows of months archived
        // before have already been removed and freed.
        for (const CVersuch *v : m_pModell->Zeiger())
            if (MonatsSchluessel(*v) == monat)
                versuche.push_back(v);
        const ArchivErgebnis e = SchreibeArchivMonat(ordner, monat, versuche, m_uhr().Stempel());
        // Every month is kept for the log, including those that failed; a failed month skips the
        // removal, so its tests stay listed.
        ergebnisse.emplace_back(monat, e);
        if (e != ArchivJa)
            continue;
        // The test numbers stay taken: an archived test may come back.
        for (int z = m_pModell->GetAnz() - 1; z >= 0; --z) {
            if (MonatsSchluessel(*m_pModell->GetVersuch(z)) != monat)
                continue;
            const std::unique_ptr<CVersuch> v = m_pModell->EntferneZeile(z);
            m_lauf.m_mapVersuchIds.erase(v->GetFeldTeil(0, 0));
        }
    }
    CArchivierungsProtokollDlg protokoll(this);
    // The log text is built from the results, and the footnote flag of the dialog is set through
    // the second argument.
    protokoll.m_strLog = ArchivProtokoll(ergebnisse, protokoll.m_bFussnote);
    protokoll.DoModal();
}

void CForm1View::OnDearchivieren()
{
    if (m_lauf.IsKornsummenlinieAktiv())
        return;
    const std::string ordner = ArchivOrdner();
    if (!CAppEinstellungen::ArchivOrdnerBereit(m_einstellungen.m_strDatenOrdner, ordner, this))
        return;
    const std::vector<std::string> monate = SucheArchivDateien(ordner);
    if (monate.empty()) {
        char text[2048];
        // snprintf cuts the text at 2047 characters, so a very long folder name is shortened and
        // never overruns the buffer.
        std::snprintf(text, sizeof text, "%s '%s' !",
                      Uebersetzt(5199, "Keine Archivdateien im Ordner gefunden:").c_str(),
                      ordner.c_str());
        pf::MessageBox(text, Uebersetzt(5200, "Archivierung"), pf::MbOk | pf::MbIconExclamation,
                       this);
        return;
    }
    CDearchivierenDlg dlg(monate, ordner, this);
    dlg.m_nIconID = 9104;
    if (dlg.DoModal() != pf::IdOk)
        return;

    std::vector<CDearchivErgebnis> ergebnisse;
    // Each file read, with the tests that must stay in it: not brought back, and not the test
    // the list holds under their id.
    struct CGelesen
    {
        fs::path datei;
        std::vector<CPruefung> bleiben;
        bool ganz = false; // every test stays: the file is left as it is
    };
    std::vector<CGelesen> gelesen;
    for (const std::string &monat : dlg.m_aGewaehlt) {
        const fs::path datei = ArchivDatei(ordner, monat);
        RaeumeArchivTemp(ordner, monat);
        std::vector<CPruefung> pruefungen;
        // The wait indicator covers only the reading of the file, and it is turned off before any
        // error message appears.
        m_lauf.ShowMomentBitte(true);
        const ListenFehler fehler = LesePruefungsliste(datei, "PRAMO_ARCHIV", pruefungen);
        m_lauf.ShowMomentBitte(false);
        if (fehler != ListenFehler::Keiner) {
            MeldeListenFehler(fehler, "PRAMO_ARCHIV", datei, this);
            // A month that fails to read is left out of the log and of gelesen, so its file is
            // neither deleted nor rewritten.
            continue;
        }
        CUebernahme u = UebernehmePruefungen(pruefungen, m_lauf.m_mapVersuchIds);
        CDearchivErgebnis e{monat, static_cast<int>(u.neu.size()), u.uebersprungen, {}};
        CGelesen g{datei, {}, false};
        // Tests stay in the file only when some of them were skipped; with none skipped bleiben
        // stays empty and the file is deleted once the store is saved.
        if (u.uebersprungen > 0) {
            // The restored tests are added here even though they are not in the model yet, so that
            // BleibendePruefungen counts them as listed.
            std::vector<const CVersuch *> gelistet = m_pModell->Zeiger();
            for (const auto &v : u.neu)
                gelistet.push_back(v.get());
            for (std::size_t i : BleibendePruefungen(pruefungen, u.uebernommen, gelistet)) {
                // The log shows each remaining test as "nr (id)", for example "12 (X)".
                e.verblieben.push_back(pruefungen[i].nr + " (" + pruefungen[i].id + ")");
                g.bleiben.push_back(std::move(pruefungen[i]));
            }
        }
        // For example, with 5 tests read: 5 remaining leave the file untouched, 0 remaining delete
        // it, and 2 remaining rewrite it with those 2.
        g.ganz = g.bleiben.size() == pruefungen.size();
        if (!g.ganz && !g.bleiben.empty()) {
            // The rest is written back once the restored tests are saved; a rest too large to
            // write would leave them listed and in the file, so the month stays archived whole.
            std::vector<const CPruefung *> bleiben;
            for (const CPruefung &p : g.bleiben)
                bleiben.push_back(&p);
            if (GroesseDesArchivRests(bleiben, m_uhr().Stempel()) > ListenGrenze()) {
                pf::MessageBox("ERROR 9104\n\n[" + datei.string() + "] " +
                                   Uebersetzt(7484,
                                              "Nicht dearchiviert: Die Archivdatei müsste mit den "
                                              "übrigen Prüfnummern neu geschrieben werden "
                                              "und wäre dann größer als") +
                                   " " + ListenGrenzeGroesse() + ".",
                               Uebersetzt(5200, "Archivierung"), pf::MbOk | pf::MbIconError, this);
                // Nothing of this month has been added to the log, the list or gelesen yet, so
                // skipping it here leaves both the list and the file unchanged.
                continue;
            }
        }
        ergebnisse.push_back(std::move(e));
        FuegeOben(std::move(u.neu));
        gelesen.push_back(std::move(g));
    }
    // An archive file goes, or keeps only what stays in it, once the tests taken from it are
    // safely in the store.
    if (!gelesen.empty()) {
        // The files change only after a successful save; if it fails, every file stays and only
        // the notice below is shown.
        if (SpeichereDaten()) {
            for (const CGelesen &g : gelesen) {
                std::error_code ec;
                if (g.bleiben.empty()) {
                    // Left behind, the file holds tests that are listed now as well.
                    if (!fs::remove(g.datei, ec) && ec)
                        pf::MessageBox("ERROR 9104\n\n[" + g.datei.string() + "] " +
                                           Uebersetzt(7485, "Die Archivdatei lässt sich nicht "
                                                            "löschen:") +
                                           " " + pf::systemErrorText(ec.value()),
                                       Uebersetzt(5200, "Archivierung"), pf::MbOk | pf::MbIconError,
                                       this);
                    continue;
                }
                // A file whose tests all stay is not touched at all.
                if (g.ganz)
                    continue;
                std::vector<const CPruefung *> bleiben;
                for (const CPruefung &p : g.bleiben)
                    bleiben.push_back(&p);
                std::string grund;
                // The rest is written with a new time stamp; on failure the callee fills in the
                // reason, and the file keeps everything it held before.
                if (!SchreibeArchivRest(g.datei, bleiben, m_uhr().Stempel(), &grund))
                    pf::MessageBox("ERROR 9104\n\n[" + g.datei.string() + "] " + grund,
                                   Uebersetzt(5200, "Archivierung"), pf::MbOk | pf::MbIconError,
                                   this);
            }
        } else {
            pf::MessageBox(Uebersetzt(5204, "Die Archivdateien bleiben erhalten, bis die "
                                            "dearchivierten Prüfnummern gespeichert sind."),
                           Uebersetzt(5200, "Archivierung"), pf::MbOk | pf::MbIconExclamation,
                           this);
        }
    }
    // The log lists only the months that were read and not refused for their size.
    CDearchivierungsProtokollDlg protokoll(this);
    protokoll.m_nIconID = 9101;
    protokoll.m_strLog = DearchivProtokoll(ergebnisse);
    protokoll.DoModal();
}

void CForm1View::OnExportieren()
{
    if (m_lauf.IsKornsummenlinieAktiv())
        return;
    // Export needs at least one selected row; the menu state checks the same condition.
    const std::vector<int> zeilen = GetAusgewaehlteZeilen();
    if (zeilen.empty()) {
        pf::MessageBox(Uebersetzt(5176, "Es muss mindestens ein Eintrag ausgewählt sein!"),
                       "Export", pf::MbOk | pf::MbIconExclamation, this);
        return;
    }
    pf::FileRequest anfrage;
    anfrage.save = true;
    anfrage.title = Uebersetzt(5178, "Bitte Dateinamen für Ex-/Importdatei angeben");
    anfrage.filter = TransferFilter();
    anfrage.folder = TransferOrdner(m_einstellungen.m_strDatenOrdner);
    anfrage.defaultExt = "xml";
    const std::vector<fs::path> wahl = pf::chooseFiles(anfrage, this);
    if (wahl.empty())
        return;
    const fs::path datei = wahl.front();
    // The folder is remembered as soon as a file is chosen, even if the export fails later.
    MerkeTransferOrdner(datei);

    std::vector<const CVersuch *> versuche;
    for (int z : zeilen)
        versuche.push_back(m_pModell->GetVersuch(z));
    const std::string pfad = datei.string();
    const std::string bytes =
        SchreibePruefungsliste("PRAMO_TRANSFER", m_uhr().Stempel(), &pfad, versuche);
    // What the import could not read is not written.
    if (bytes.size() > ListenGrenze()) {
        pf::MessageBox(Uebersetzt(7482, "Export nicht durchgeführt:") + " " + ListenGrenzeText() +
                           "\n" +
                           Uebersetzt(7483, "Bitte weniger Datensätze markieren und diese "
                                            "getrennt exportieren."),
                       "Export", pf::MbOk | pf::MbIconExclamation, this);
        return;
    }
    std::string grund;
    // A failed write leaves no success message, and the reason comes from SaveFile.
    if (!pf::SaveFile(datei, bytes, &grund)) {
        pf::MessageBox("ERROR 9103\n\n[" + pfad + "] " + grund, "Export",
                       pf::MbOk | pf::MbIconError, this);
        return;
    }
    char text[512];
    // The count in the message is the number of selected rows written to the file.
    std::snprintf(text, sizeof text, "%s %d",
                  Uebersetzt(5179, "Export wurde durchgeführt.\nAnzahl der exportierten "
                                   "Datensätze:")
                      .c_str(),
                  static_cast<int>(versuche.size()));
    pf::MessageBox(text, "Export", pf::MbOk);
}

void CForm1View::OnImportieren()
{
    if (m_lauf.IsKornsummenlinieAktiv())
        return;
    pf::FileRequest anfrage;
    anfrage.title = Uebersetzt(5190, "Bitte Ex-/Importdatei auswählen");
    anfrage.filter = TransferFilter();
    anfrage.folder = TransferOrdner(m_einstellungen.m_strDatenOrdner);
    const std::vector<fs::path> wahl = pf::chooseFiles(anfrage, this);
    if (wahl.empty())
        return;
    const fs::path datei = wahl.front();
    // The wait indicator is switched on before the read, and every way out of this method turns it
    // off again.
    m_lauf.ShowMomentBitte(true);
    MerkeTransferOrdner(datei);
    std::vector<CPruefung> pruefungen;
    const ListenFehler fehler = LesePruefungsliste(datei, "PRAMO_TRANSFER", pruefungen);
    if (fehler != ListenFehler::Keiner) {
        m_lauf.ShowMomentBitte(false);
        MeldeListenFehler(fehler, "PRAMO_TRANSFER", datei, this);
        return;
    }
    // A test an archive file holds is there as much as a listed one: imported, it would stand
    // twice once its month comes back.
    CUebernahme u = UebernehmePruefungen(pruefungen, m_lauf.m_mapVersuchIds, ArchivHaeltId());
    // The count is taken before the tests are moved into the list.
    const int neu = static_cast<int>(u.neu.size());
    FuegeOben(std::move(u.neu));
    m_lauf.ShowMomentBitte(false);
    CImportStatistikDlg dlg(this);
    dlg.m_nIconID = 9102;
    dlg.m_nImportiert = neu;
    dlg.m_nNichtImportiert = u.uebersprungen;
    // Each test refused because its id is taken elsewhere, as the comment above explains, is shown
    // in the dialog as "nr (id)".
    for (std::size_t i : u.fremdBelegt)
        dlg.m_aImArchiv.push_back(pruefungen[i].nr + " (" + pruefungen[i].id + ")");
    dlg.DoModal();
}

void CForm1View::OnMaterialstatistik()
{
    Statistiklauf(true);
}

void CForm1View::OnZeitraumstatistik()
{
    Statistiklauf(false);
}

void CForm1View::Statistiklauf(bool material)
{
    int zeile = -1;
    // The test at the focused row supplies the operator, plant and material fields of the dialog;
    // without it nothing runs.
    const CVersuch *befehl = GetAuswahl(zeile);
    if (!befehl)
        return;
    std::vector<const CVersuch *> zeilen = m_pModell->Zeiger();
    std::vector<bool> ausgewaehlt(zeilen.size(), false);
    std::vector<const CVersuch *> auswahl;
    const CVersuch *markiert = nullptr;
    // Every row gets a flag for whether it is selected; the first selected row whose
    // m_bEinzelAusgewaehlt is set becomes the marked one.
    for (int z : GetAusgewaehlteZeilen()) {
        ausgewaehlt[static_cast<std::size_t>(z)] = true;
        auswahl.push_back(zeilen[static_cast<std::size_t>(z)]);
        if (!markiert && zeilen[static_cast<std::size_t>(z)]->m_bEinzelAusgewaehlt)
            markiert = zeilen[static_cast<std::size_t>(z)];
    }

    CStatistikDlg dlg(m_einstellungen.m_strDatenOrdner, this);
    SammleStatistikAuswahl(auswahl, markiert, *befehl, dlg.m_strVon, dlg.m_strBis);
    // The four parts are joined with "|" in the order 18, 16, 17, 15.
    dlg.m_strBetreiberWerk = befehl->GetFeldTeil(1, 18) + "|" + befehl->GetFeldTeil(1, 16) + "|" +
                             befehl->GetFeldTeil(1, 17) + "|" + befehl->GetFeldTeil(1, 15);
    dlg.m_bMaterialstatistik = material;
    if (material) {
        dlg.m_strMaterialText =
            befehl->GetFeldTeil(18, 0) + "  (" + befehl->GetFeldTeil(30, 3) + ")";
        CStringTool turm(befehl->GetFeldTeil(6, 0));
        // For example "a;b" becomes "a, b".
        turm.FindReplace(";", ", ", true);
        dlg.m_strSiebturm = turm;
        // GetField counts from 0, so 8 selects the ninth ";" field of field 5.
        dlg.m_strMaterialReferenz = CStringTool(befehl->GetFeld(5)).GetField(';', 8);
    }
    // The icon ids are the ids of the two statistics buttons.
    dlg.m_nIconID = material ? 1035 : 1034;
    if (dlg.DoModal() != pf::IdOk)
        return;
    // This is checked again after the dialog closes, and again after the question below; the run
    // starts only while the Kornsummenlinie is off.
    if (m_lauf.IsKornsummenlinieAktiv())
        return;

    std::string warnung;
    const std::vector<const CVersuch *> versuche =
        WaehleStatistikVersuche(zeilen, ausgewaehlt, dlg.m_strBedingung, *befehl, warnung);
    if (!warnung.empty())
        pf::MessageBox(warnung, {}, pf::MbOk | pf::MbIconExclamation, this);
    if (versuche.empty()) {
        pf::MessageBox(Uebersetzt(5181, "Es wurden keine Versuche gefunden, die die "
                                        "Auswahlbedingungen erfüllen!"),
                       Uebersetzt(5175, "Statistik"), pf::MbOk, this);
        return;
    }
    const CZeitpunkt jetzt = m_uhr();
    // The kind of file comes from the first "|" field of the condition returned by the dialog, not
    // from the button pressed: "T" writes period statistics and any other value writes material
    // statistics.
    const bool materialLauf = CStringTool(dlg.m_strBedingung).GetField('|', 0) != "T";
    std::string grund;
    const std::string &ordner = m_einstellungen.m_strDatenOrdner;
    const std::string pfad =
        materialLauf
            ? SchreibeMaterialstatistik(ordner, versuche, dlg.m_strBedingung, *befehl, jetzt,
                                        &grund)
            : SchreibeZeitraumstatistik(ordner, versuche, dlg.m_strBedingung, jetzt, &grund);
    // An empty path means that nothing was written; the message names the stat folder below the
    // data folder together with the reason.
    if (pfad.empty()) {
        pf::MessageBox("ERROR 1035\n\n[" +
                           (fs::path(m_einstellungen.m_strDatenOrdner) / "stat").string() + "] " +
                           grund,
                       Uebersetzt(5175, "Statistik"), pf::MbOk | pf::MbIconError, this);
        return;
    }
    // Only Yes goes on to start trendbase with the new file; No and Cancel both end here.
    if (pf::MessageBox(Uebersetzt(5174, "Statistik wurde erstellt.\n\nSoll die "
                                        "Statistikverwaltung gestartet werden?"),
                       Uebersetzt(5175, "Statistik"),
                       pf::MbYesNoCancel | pf::MbIconQuestion) != pf::Answer::Yes)
        return;
    if (m_lauf.IsKornsummenlinieAktiv())
        return;
    StarteProzess("trendbase", {pfad});
}

void CForm1View::OnMischmodul()
{
    if (m_lauf.IsKornsummenlinieAktiv())
        return;
    std::vector<const CVersuch *> versuche;
    for (int z : GetAusgewaehlteZeilen())
        versuche.push_back(m_pModell->GetVersuch(z));
    // The mix file counts the selected tests with and without sieve data.
    const CMischdatei misch = BaueMischdatei(versuche, m_uhr().Stempel());
    // With no sieve data at all the module is not started; if only some tests lack data, a notice
    // is shown and the module starts without them.
    if (misch.mitDaten == 0) {
        pf::MessageBox(Uebersetzt(5191, "Die gewählten Prüfnummern enhalten keine "
                                        "Siebungsdaten!\nDas Mischmodul wird nicht gestartet."),
                       Uebersetzt(5192, "Keine Siebdaten"), pf::MbOk | pf::MbIconExclamation, this);
        return;
    }
    if (misch.ohneDaten > 0)
        pf::MessageBox(Uebersetzt(5193, "Hinweis:\nNicht alle gewählten Prüfnummern enthalten "
                                        "Siebungsdaten!\nDiese Prüfnummern werden im "
                                        "Mischmodul nicht berücksichtigt."),
                       Uebersetzt(5192, "Keine Siebdaten"), pf::MbOk | pf::MbIconInformation, this);
    const fs::path ordner = fs::path(m_einstellungen.m_strDatenOrdner) / "veved";
    const fs::path datei = ordner / "tmp.pmm";
    std::error_code ec;
    // A failure to create the folder is ignored here; it shows up in the SaveFile error that
    // follows.
    fs::create_directories(ordner, ec);
    std::string grund;
    // The reason is appended on its own line only when SaveFile gave one.
    if (!pf::SaveFile(datei, misch.text, &grund)) {
        pf::MessageBox("ERROR 2100\n\n[" + datei.string() + "] " +
                           Uebersetzt(5194, "konnte nicht zum Schreiben geöffnet werden.") +
                           (grund.empty() ? "" : "\n" + grund),
                       {}, pf::MbOk | pf::MbIconError, this);
        return;
    }
    StarteProgramm("veved", {datei.string()});
}

void CForm1View::OnMischungsverwaltung()
{
    CMischungsverwaltungDlg dlg(m_einstellungen.m_strDatenOrdner, ArchivOrdner(), this);
    dlg.m_nIconID = 9004;
    dlg.DoModal();
}

// Returns true once the command for id has run, and false for any id it does not know.
bool CForm1View::OnBefehlArchiv(int id)
{
    switch (id) {
    case 9101:
        OnArchivieren();
        return true;
    case 9104:
        OnDearchivieren();
        return true;
    case 9103:
        OnExportieren();
        return true;
    case 9102:
        OnImportieren();
        return true;
    case 9004:
        OnMischungsverwaltung();
        return true;
    default:
        return false;
    }
}

// Every archive command is enabled except export, which needs at least one selected row.
bool CForm1View::OnUpdateBefehlArchiv(int id, CBefehlStatus &status) const
{
    switch (id) {
    case 9101:
    case 9104:
    case 9102:
    case 9004:
        status.bAktiv = true;
        return true;
    case 9103:
        status.bAktiv = !GetAusgewaehlteZeilen().empty();
        return true;
    default:
        return false;
    }
}

bool CForm1View::OnSchaltflaecheArchiv(int id, pf::Notify code)
{
    // Only click notifications from the three statistics and mix buttons are handled; everything
    // else returns false.
    if (code != pf::Notify::Clicked)
        return false;
    switch (id) {
    case 1035:
        OnMaterialstatistik();
        return true;
    case 1034:
        OnZeitraumstatistik();
        return true;
    case 1036:
        OnMischmodul();
        return true;
    default:
        return false;
    }
}
