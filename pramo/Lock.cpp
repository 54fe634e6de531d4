#include "Lock.h"

#include "StringTool.h"
#include "platform/Codec.h"
#include "platform/System.h"
#include "platform/TextFile.h"

#include <array>
#include <chrono>
#include <ctime>
#include <thread>

namespace fs = std::filesystem;

namespace {

// A lock file is one short line; anything much larger is not one.
constexpr std::size_t kMaxGroesse = 64 * 1024;

// How often a start looks again at a file that another start is just creating or deleting,
// with a short pause where it has to wait for the other: about a second in all.
constexpr int kRunden = 50;

void Warte()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

CLockDaten LeseInhalt(const std::string &inhalt)
{
    const auto ende = inhalt.find_first_of("\r\n");
    return CLock::LeseZeile(pf::cp1252ToUtf8(std::string_view(inhalt).substr(0, ende)));
}

} // namespace

std::string CLock::Zeile(const CLockDaten &d)
{
    return "[" + d.rechner + "][" + d.benutzer + "][" + d.startzeit + "][" + d.programm + "]";
}

CLockDaten CLock::LeseZeile(const std::string &zeile)
{
    const CStringTool t(zeile);
    return {t.GetDelimitedField("[", "]", 0), t.GetDelimitedField("[", "]", 1),
            t.GetDelimitedField("[", "]", 2), t.GetDelimitedField("[", "]", 3)};
}

std::string CLock::Startzeit()
{
    const std::time_t jetzt = std::time(nullptr);
    std::tm tm{};
    localtime_r(&jetzt, &tm);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%d.%m.%Y %H:%M:%S", &tm);
    return text.data();
}

bool CLock::Pruefen(const fs::path &datenOrdner, const CLockDaten &ich)
{
    m_strFehler.clear();
    if (ich.rechner.empty() || ich.benutzer.empty())
        return true;

    const fs::path pfad = datenOrdner / "lock.lck";
    m_strDatei = pfad.string();
    const std::string zeile = Zeile(ich);
    m_strEigeneZeile = pf::utf8ToCp1252(zeile);
    // Our own values as they read back, so that a value with a ']' in it still matches itself.
    const CLockDaten eigene = LeseZeile(zeile);

    // Whether the file was last found replaced while this start looked at it, rather than gone.
    bool ersetzt = false;
    for (int runde = 0; runde < kRunden; ++runde) {
        const bool letzte = runde + 1 == kRunden;
        pf::LockedFile datei;
        // Created only when there is none, so that of two starts at the same moment only one
        // gets the lock.
        switch (datei.create(pfad)) {
        case pf::LockedFile::Open::Ok:
            return Anlegen(std::move(datei));
        case pf::LockedFile::Open::Failed:
            m_strFehler = pf::systemErrorText(datei.error());
            return true;
        default:
            break;
        }

        switch (datei.open(pfad)) {
        case pf::LockedFile::Open::Missing:
            ersetzt = false;
            continue; // the holder has just deleted it
        case pf::LockedFile::Open::Failed:
            // There, but not readable as a lock file: somebody else's.
            SetzeHalter({});
            return false;
        default:
            break;
        }
        const pf::LockedFile::Lock sperre = datei.lock();
        std::string inhalt;
        if (!datei.read(inhalt, kMaxGroesse)) {
            SetzeHalter({});
            return false;
        }
        // Locked after its holder deleted it, or replaced meanwhile: look at the one there now.
        ersetzt = !datei.isAt(pfad);
        if (ersetzt)
            continue;
        // A start that has just created the file has not written its line yet.
        if (inhalt.empty() && !letzte) {
            datei.close();
            Warte();
            continue;
        }

        const CLockDaten halter = LeseInhalt(inhalt);
        SetzeHalter(halter);
        // A holder that still runs keeps the folder, even when it is our own computer, user
        // and program: another desktop's run of ours would lose its work to this one.
        if (sperre == pf::LockedFile::Lock::Busy)
            return false;
        if (halter.rechner != eigene.rechner || halter.benutzer != eigene.benutzer ||
            halter.programm != eigene.programm)
            return false;

        // Our own lock from a run that no longer runs: take it over, in this very file so that
        // the advisory lock goes with it.
        return Halte(std::move(datei), false);
    }
    // Replaced again and again: other starts are at work on the folder, and a run that went on
    // without the lock could not keep them out.
    if (ersetzt) {
        SetzeHalter({});
        return false;
    }
    // A name that leads to no file (a dangling link): a lock file that cannot be written.
    m_strFehler = "die Sperrdatei ändert sich fortwährend";
    return true;
}

bool CLock::Anlegen(pf::LockedFile datei)
{
    // Locked before it is written. A start that looks at the empty file meanwhile holds the
    // lock only for a moment.
    pf::LockedFile::Lock sperre = datei.lock();
    for (int runde = 0; sperre == pf::LockedFile::Lock::Busy && runde < kRunden; ++runde) {
        Warte();
        sperre = datei.lock();
    }
    if (sperre == pf::LockedFile::Lock::Busy) {
        // Held for longer (a stalled start or share): unlocked, this run could not show a later
        // start of ours that it still runs, and that start would take the folder over.
        std::string inhalt;
        const bool gelesen = datei.read(inhalt, kMaxGroesse);
        SetzeHalter(gelesen ? LeseInhalt(inhalt) : CLockDaten{});
        // Only the empty file this start made; a line in it is the holder's.
        std::error_code ec;
        if (gelesen && inhalt.empty() && datei.isAt(m_strDatei))
            fs::remove(m_strDatei, ec);
        return false;
    }
    return Halte(std::move(datei), true);
}

bool CLock::Halte(pf::LockedFile datei, bool angelegt)
{
    if (!datei.write(m_strEigeneZeile)) {
        m_strFehler = pf::systemErrorText(datei.error());
        // A file this start made and could not fill is nobody's.
        std::error_code ec;
        if (angelegt && datei.isAt(m_strDatei))
            fs::remove(m_strDatei, ec);
        return true;
    }
    m_datei = std::move(datei);
    m_bGeschrieben = true;
    return true;
}

void CLock::SetzeHalter(const CLockDaten &halter)
{
    m_strRechner = halter.rechner;
    m_strBenutzer = halter.benutzer;
    m_strStartzeit = halter.startzeit;
    m_strProgramm = halter.programm;
}

bool CLock::GetSperrdaten(std::string &rechner, std::string &benutzer, std::string &startzeit,
                          std::string &programm, std::string &datei) const
{
    rechner = m_strRechner;
    benutzer = m_strBenutzer;
    startzeit = m_strStartzeit;
    programm = m_strProgramm;
    datei = m_strDatei;
    return true;
}

void CLock::Freigeben()
{
    if (!m_bGeschrieben)
        return;
    m_bGeschrieben = false;
    // Read anew by its name: another computer's takeover must be seen, not a cached copy.
    std::string inhalt;
    if (m_datei.isAt(m_strDatei) && pf::readBytes(m_strDatei, inhalt, kMaxGroesse) &&
        inhalt == m_strEigeneZeile) {
        std::error_code ec;
        fs::remove(m_strDatei, ec);
    }
    // Only now: a start that meets the lock before the file is gone must not take it over.
    m_datei.close();
}
