#include "Lock.h"

#include "StringTool.h"
#include "platform/Codec.h"
#include "platform/System.h"
#include "platform/TextFile.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <ctime>

namespace fs = std::filesystem;

namespace {

// A lock file is one short line; anything much larger is not one.
constexpr std::size_t kMaxGroesse = 64 * 1024;

enum class Anlegen { Ok, Vorhanden, Fehler };

// Creates the file only when it does not exist yet, so that of two starts at the same moment
// only one gets the lock.
Anlegen LegeExklusivAn(const fs::path &datei, const std::string &bytes, std::string &fehler)
{
    std::FILE *f = std::fopen(datei.c_str(), "wbx");
    if (!f) {
        const int e = errno;
        if (e == EEXIST)
            return Anlegen::Vorhanden;
        fehler = pf::systemErrorText(e);
        return Anlegen::Fehler;
    }
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    const bool zu = std::fclose(f) == 0;
    if (ok && zu)
        return Anlegen::Ok;
    fehler = pf::systemErrorText(errno);
    std::error_code ec;
    fs::remove(datei, ec);
    return Anlegen::Fehler;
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

    const fs::path datei = datenOrdner / "lock.lck";
    m_strDatei = datei.string();
    const std::string zeile = Zeile(ich);
    const std::string bytes = pf::utf8ToCp1252(zeile);
    // Our own values as they read back, so that a value with a ']' in it still matches itself.
    const CLockDaten eigene = LeseZeile(zeile);

    // Two rounds: the holder may delete its file between our attempt and our read.
    for (int runde = 0; runde < 2; ++runde) {
        std::string fehler;
        switch (LegeExklusivAn(datei, bytes, fehler)) {
        case Anlegen::Ok:
            m_bGeschrieben = true;
            return true;
        case Anlegen::Fehler:
            m_strFehler = fehler;
            return true;
        case Anlegen::Vorhanden:
            break;
        }

        std::string inhalt;
        if (!pf::readBytes(datei, inhalt, kMaxGroesse)) {
            std::error_code ec;
            if (fs::exists(datei, ec) || ec) {
                // There, but not readable as a lock file: somebody else's.
                m_strRechner = m_strBenutzer = m_strStartzeit = m_strProgramm = {};
                return false;
            }
            continue;
        }
        const auto ende = inhalt.find_first_of("\r\n");
        const CLockDaten halter =
            LeseZeile(pf::cp1252ToUtf8(std::string_view(inhalt).substr(0, ende)));
        m_strRechner = halter.rechner;
        m_strBenutzer = halter.benutzer;
        m_strStartzeit = halter.startzeit;
        m_strProgramm = halter.programm;
        if (halter.rechner != eigene.rechner || halter.benutzer != eigene.benutzer ||
            halter.programm != eigene.programm)
            return false;

        // Our own lock from a run that did not end normally: take it over.
        if (pf::SaveFile(datei, bytes, &fehler))
            m_bGeschrieben = true;
        else
            m_strFehler = fehler;
        return true;
    }
    m_strFehler = "the lock file keeps changing";
    return true;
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
    std::error_code ec;
    fs::remove(m_strDatei, ec);
    m_bGeschrieben = false;
}
