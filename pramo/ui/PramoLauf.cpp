/*
 * Runs the main program's start and end. The start checks the data folder, offers a larger
 * category database and refuses a second instance. It then takes the data-folder lock, makes sure
 * the plant and operator numbers exist, and creates the splash, the document and the main window
 * before backing up the database. The end closes the document, releases the lock, records the last
 * call and drops the helper windows. The subclass supplies the creation and showing of the main
 * window.
 */
#include "PramoLauf.h"

#include "AppEinstellungen.h"
#include "EinstellungenSpeichern.h"
#include "LangFile.h"
#include "LockHinweisDlg.h"
#include "MomentBitteDlg.h"
#include "Splash.h"
#include "Versuch.h"
#include "WerkDlg.h"
#include "platform/MessageBox.h"
#include "platform/SingleInstance.h"
#include "platform/System.h"
#include "platform/TextFile.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr const char *kTitel = "pramo";

// Clears the read-only flag on regular files directly in this folder, without recursing. A
// directory iteration error ends the loop without any message.
void ErlaubeSchreiben(const fs::path &ordner)
{
    std::error_code ec;
    for (fs::directory_iterator it(ordner, ec), ende; !ec && it != ende; it.increment(ec)) {
        std::error_code st;
        // The files themselves; a link may lead out of the data folder. Read-only means readable
        // and not writable: a file that nobody may read was shut on purpose and stays shut.
        const fs::file_status status = it->symlink_status(st);
        // Readable means readable by owner, group or others; symlink_status keeps links from being
        // followed or changed.
        const bool lesbar = (status.permissions() & (fs::perms::owner_read | fs::perms::group_read |
                                                     fs::perms::others_read)) != fs::perms::none;
        if (status.type() == fs::file_type::regular && lesbar && pf::isReadOnly(it->path()))
            pf::setReadOnly(it->path(), false);
    }
}

} // namespace

CPramoLauf::CPramoLauf(CAppEinstellungen &einstellungen) : m_rEinstellungen(einstellungen)
{
    m_strProgrammDatei = (pf::programFolder() / "pramo").string();
}

CPramoLauf::~CPramoLauf() = default;

bool CPramoLauf::StarteHauptprogramm(const std::vector<std::string> &argumente)
{
    // The data folder is read from the settings once, for the whole start.
    const fs::path datenOrdner = m_rEinstellungen.m_strDatenOrdner;

    // Runs before the folder check; BieteKategorienAn returns quietly if either file's size cannot
    // be read.
    BieteKategorienAn();
    if (!PruefeDatenordner())
        return false;

    // Before the lock: a refused second start must not touch the first one's lock file.
    if (ProgrammLaeuftBereits(kMutexName, 2)) {
        pf::MessageBox(Uebersetzt(5130, "Das pramo Hauptprogramm läuft bereits!"), kTitel,
                       pf::MbOk | pf::MbIconExclamation);
        return false;
    }

    // This run's identity as stored in the lock: computer, user, start time and program file.
    const CLockDaten ich{pf::computerName(), pf::userName(), CLock::Startzeit(),
                         m_strProgrammDatei};
    // A failed check means another run holds the folder, and the dialog shows the holder's
    // details. A passed check with an error text means the lock could not be written: the run
    // continues after a warning.
    if (!m_lock.Pruefen(datenOrdner, ich)) {
        CLockHinweisDlg dlg;
        m_lock.GetSperrdaten(dlg.m_strRechner, dlg.m_strBenutzer, dlg.m_strStartzeit,
                             dlg.m_strProgramm, dlg.m_strDatei);
        dlg.doModal();
        return false;
    }
    if (!m_lock.GetFehler().empty())
        pf::MessageBox("Die Sperrdatei\n\n[" + (datenOrdner / "lock.lck").string() +
                           "]\n\nkann nicht geschrieben werden (" + m_lock.GetFehler() +
                           ").\nAndere Rechner und Anwender werden nicht von diesem Daten-Ordner "
                           "ferngehalten: arbeiten Sie bitte nicht gleichzeitig mit anderen "
                           "darin.",
                       kTitel, pf::MbOk | pf::MbIconWarning);

    if (!LeseWerkUndBetreiber())
        return false;

    m_splash = std::make_unique<CSplash>();
    m_splash->Erzeuge();

    // Only the start without arguments is supported: a start with a file name must not open
    // an empty document that the next save would write over the store.
    if (!argumente.empty()) {
        // The arguments joined with single spaces, for the message.
        std::string a;
        for (const auto &arg : argumente)
            a += (a.empty() ? "" : " ") + arg;
        pf::MessageBox("\na= " + a + "\nb= \nc= \nd= ", kTitel, pf::MbOk);
        return false;
    }
    // The document shares the test-number and test-id key sets held here.
    m_pDoc = std::make_unique<CPramoDoc>(datenOrdner, m_mapPruefnummern, m_mapVersuchIds);
    // ShowMomentBitte does nothing until ErzeugeMomentBitte has created the window.
    m_pDoc->m_zeigeMomentBitte = [this](bool zeigen) { ShowMomentBitte(zeigen); };
    if (!m_pDoc->OnNewDocument())
        return false;
    if (!ErzeugeHauptfenster())
        return false;

    // The backup is made after the main window exists and before it is shown.
    SichereDatenbank((datenOrdner / "data.db").string());
    ZeigeHauptfenster();
    if (m_bieteSiebungAn)
        m_bieteSiebungAn();
    return true;
}

// Also safe after a failed start: a missing document is skipped. The document is closed before the
// lock is released, so its last writes happen while the folder is still held.
void CPramoLauf::BeendeHauptprogramm()
{
    if (m_pDoc) {
        m_pDoc->OnCloseDocument();
        m_pDoc.reset();
    }
    m_lock.Freigeben();
    GetProfil().WriteProfileString("Allgemeines", "letzterAufruf", "heute");
    m_dlgMomentBitte.reset();
    m_splash.reset();
}

bool CPramoLauf::IsKornsummenlinieAktiv() const
{
    if (!m_bKornsummenlinieAktiv)
        return false;
    pf::MessageBox(Uebersetzt(5145, "Beenden Sie bitte zuerst das Kornsummenlinienprogramm!"), {},
                   pf::MbOk | pf::MbIconExclamation);
    return true;
}

bool CPramoLauf::PruefeDatenordner()
{
    const fs::path ordner = m_rEinstellungen.m_strDatenOrdner;
    std::error_code ec;
    // An empty setting or an existence check that fails ends the start; fs::exists with an error
    // code yields false instead of throwing.
    if (ordner.empty() || !fs::exists(ordner, ec)) {
        pf::MessageBox(Uebersetzt(5247, "Der Zugriff auf den Daten-Ordner \nist nicht möglich! "
                                        "Das Programm wird beendet.\n  ") +
                           ordner.string(),
                       Uebersetzt(5146, "Kein Zugriff auf Daten-Ordner"),
                       pf::MbOk | pf::MbIconError);
        return false;
    }
    const fs::path db = ordner / "data.db";
    if (!fs::exists(db, ec)) {
        pf::MessageBox(Uebersetzt(5248, "Der Zugriff auf die Datei:") + " '" + db.string() + "' " +
                           Uebersetzt(5147, "ist nicht möglich! Das Programm wird beendet.\n"),
                       Uebersetzt(5148, "Kein Zugriff auf Daten-Datei"),
                       pf::MbOk | pf::MbIconError);
        return false;
    }
    // Existing subfolders and creation errors are passed over through ec.
    for (const char *unter : {"stat", "veved", "archiv", "tmp", "ausgabe"})
        fs::create_directory(ordner / unter, ec);
    // Read-only flags are cleared in the data folder and three of its subfolders only; tmp and
    // ausgabe are left as they are.
    ErlaubeSchreiben(ordner);
    for (const char *unter : {"stat", "veved", "archiv"})
        ErlaubeSchreiben(ordner / unter);
    return true;
}

void CPramoLauf::BieteKategorienAn()
{
    const fs::path quelle =
        fs::path(m_rEinstellungen.m_strProgrammOrdner) / "data" / "Kategorien.db";
    const fs::path ziel = fs::path(m_rEinstellungen.m_strDatenOrdner) / "Kategorien.db";
    // Program and data folder share the file, so there is nothing to offer.
    if (quelle.string() == ziel.string())
        return;
    std::error_code ec;
    const std::uintmax_t groesse = fs::file_size(quelle, ec);
    if (ec)
        return;
    const std::uintmax_t vorhanden = fs::file_size(ziel, ec);
    // A missing target leaves ec set and leads to the offer. Otherwise only a larger source is
    // offered: a 40960-byte source is offered over a 32768-byte copy, but not over a 40960-byte
    // one.
    if (!ec && groesse <= vorhanden)
        return;
    // No and Cancel both keep the current file.
    if (pf::MessageBox("Neue Kategorie Datenbank übernehmen ?", kTitel,
                       pf::MbYesNoCancel | pf::MbIconStop) != pf::Answer::Yes)
        return;
    std::string bytes;
    // If the source cannot be read, nothing is written.
    if (pf::readBytes(quelle, bytes))
        pf::SaveFile(ziel, bytes);
}

bool CPramoLauf::LeseWerkUndBetreiber()
{
    CProfil &profil = GetProfil();
    m_strBetreiberNr = profil.GetProfileString("Werk", "BetreiberNr");
    m_strBetreiberName = profil.GetProfileString("Werk", "BetreiberName");
    m_strWerkNr = profil.GetProfileString("Werk", "WerkNr");
    m_strWerkName = profil.GetProfileString("Werk", "WerkName");
    // Both numbers present means no dialog, even if the names are empty.
    if (!m_strBetreiberNr.empty() && !m_strWerkNr.empty())
        return true;

    CWerkDlg dlg;
    dlg.m_strBetreiberNr = m_strBetreiberNr;
    dlg.m_strBetreiberName = m_strBetreiberName;
    dlg.m_strWerkNr = m_strWerkNr;
    dlg.m_strWerkName = m_strWerkName;
    // Cancel ends the start.
    if (dlg.doModal() != pf::IdOk)
        return false;
    m_strBetreiberNr = dlg.m_strBetreiberNr;
    m_strBetreiberName = dlg.m_strBetreiberName;
    m_strWerkNr = dlg.m_strWerkNr;
    m_strWerkName = dlg.m_strWerkName;
    SpeichereEinstellungen(
        [&] {
            profil.WriteProfileString("Werk", "BetreiberNr", m_strBetreiberNr);
            profil.WriteProfileString("Werk", "BetreiberName", m_strBetreiberName);
            profil.WriteProfileString("Werk", "WerkNr", m_strWerkNr);
            profil.WriteProfileString("Werk", "WerkName", m_strWerkName);
        },
        true);
    return true;
}

// The global scope operator calls the free function, not this member.
void CPramoLauf::SichereDatenbank(const std::string &datei)
{
    ::SichereDatenbank(datei);
}

void CPramoLauf::ErzeugeMomentBitte(QWidget *parent)
{
    m_dlgMomentBitte = std::make_unique<CMomentBitteDlg>(parent);
    m_dlgMomentBitte->Erzeuge();
}

void CPramoLauf::ShowMomentBitte(bool zeigen)
{
    if (!m_dlgMomentBitte)
        return;
    if (zeigen) {
        m_dlgMomentBitte->show();
        m_dlgMomentBitte->repaint();
    } else {
        m_dlgMomentBitte->hide();
    }
}

// The flags argument is not used; the name is the base name.
std::string MutexNameBilden(const std::string &basisName, int)
{
    // The lock lives in the user's runtime folder, which is per user and computer already;
    // desktop, logon session and domain add nothing there.
    return basisName;
}

bool ProgrammLaeuftBereits(const std::string &basisName, int flags)
{
    return pf::alreadyRunning(MutexNameBilden(basisName, flags));
}
