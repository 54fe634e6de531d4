/*
 * Loads and saves the material definitions file, whose records sit in code page 1252 between a
 * start and a stop marker. A snapshot of the bytes last loaded or saved lets Speichere refuse to
 * write when another program changed the file in between, so Lade must succeed before a save. It
 * also supplies the local time, a time-based material id, date and timestamp texts, and the
 * translated messages for load, write and foreign-change failures.
 */
#include "MaterialDatei.h"

#include "LangFile.h"
#include "MaterialDef.h"
#include "platform/Codec.h"
#include "platform/System.h"
#include "platform/TextFile.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace lithspec {

namespace {

// A definitions file far beyond any real one is refused rather than read.
constexpr std::size_t kMaxGroesse = 256u << 20;

std::string zwei(int n)
{
    char b[16];
    std::snprintf(b, sizeof b, "%02d", n);
    return b;
}

} // namespace

Zeitpunkt LokaleZeit()
{
    const auto jetzt = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(jetzt);
    std::tm tm{};
    // The POSIX reentrant form fills the local tm.
    localtime_r(&t, &tm);
    // Only the sub-second remainder, 0–999.
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(jetzt.time_since_epoch()) % 1000;
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,     tm.tm_hour,
            tm.tm_min,         tm.tm_sec,     int(ms.count())};
}

std::string ErzeugeMaterialId(const Zeitpunkt &z)
{
    char b[64];
    std::snprintf(b, sizeof b, "%d%02d%02d%02d%02d%02d%03d", z.jahr, z.monat, z.tag, z.stunde,
                  z.minute, z.sekunde, z.ms);
    // Year, month, day, hour, minute, second and milliseconds give 17 digits for a four-digit
    // year; dropping the first two year digits leaves 15.
    return std::string(b).substr(2);
}

std::string FormatiereZeitstempel(const Zeitpunkt &z)
{
    return FormatiereDatum(z) + " " + zwei(z.stunde) + ":" + zwei(z.minute);
}

std::string FormatiereDatum(const Zeitpunkt &z)
{
    // Four digits always: the reader takes a day only from the whole "YYYY-MM-DD".
    std::string jahr = std::to_string(z.jahr);
    // Year 7 gives "0007"; negative years are not padded.
    if (z.jahr >= 0 && jahr.size() < 4)
        jahr.insert(0, 4 - jahr.size(), '0');
    return jahr + "-" + zwei(z.monat) + "-" + zwei(z.tag);
}

std::filesystem::path CMaterialDatei::PfadIn(const std::filesystem::path &datenOrdner)
{
    return datenOrdner / "lithspec" / "material_def.dat";
}

CMaterialDatei::Ergebnis CMaterialDatei::Lade(std::vector<std::string> &zeilen)
{
    zeilen.clear();
    std::string bytes;
    if (!pf::readBytes(m_pfad, bytes, kMaxGroesse))
        return Ergebnis::NichtGeoeffnet;
    switch (LeseZeilenZwischenMarken(bytes, zeilen)) {
    case MarkenLesung::KeinStart:
        return Ergebnis::KeinStart;
    case MarkenLesung::KeinStopp:
        // Lines read before the missing stop marker are thrown away; without a start marker the
        // function returns at once.
        zeilen.clear();
        return Ergebnis::KeinStopp;
    case MarkenLesung::Ok:
        break;
    }
    // The snapshot is taken only after a complete read, as the base for Speichere's check.
    m_stand.remember(std::move(bytes));
    return Ergebnis::Ok;
}

CMaterialDatei::Ergebnis CMaterialDatei::Speichere(const std::vector<std::string> &datensaetze,
                                                   std::string &grund)
{
    // Any state other than Unchanged, including an unreadable file, refuses the save.
    if (m_stand.check(m_pfad, kMaxGroesse) != pf::FileSnapshot::State::Unchanged)
        return Ergebnis::FremdGeaendert;
    const std::string bytes = BaueMaterialDatei(datensaetze);
    if (!pf::SaveFile(m_pfad, bytes, &grund))
        return Ergebnis::NichtGeschrieben;
    // The written bytes become the new base, so the next save does not take its own write for a
    // foreign change.
    m_stand.remember(bytes);
    return Ergebnis::Ok;
}

int CMaterialDatei::FehlerCode() const
{
    // 5 when the file exists, else 2; the load message shows it after "GetLastError()".
    return pf::fileExists(m_pfad) ? 5 : 2;
}

std::string BaueMaterialDatei(const std::vector<std::string> &datensaetze)
{
    std::vector<std::string> zeilen{"VERSION=001", "DATA_START"};
    for (const std::string &d : datensaetze)
        zeilen.push_back(pf::utf8ToCp1252(d));
    zeilen.emplace_back("DATA_STOP");
    return pf::joinLines(zeilen);
}

Meldung LadeMeldung(CMaterialDatei::Ergebnis e, const CMaterialDatei &datei)
{
    const std::string pfad = datei.Pfad().string();
    switch (e) {
    case CMaterialDatei::Ergebnis::NichtGeoeffnet:
        return {Uebersetzt(7011, "Error 1687:\nDie folgende Datei konnte nicht geöffnet werden:") +
                    "\n" + pfad + "\n\nGetLastError(): " + std::to_string(datei.FehlerCode()),
                "Error 1687"};
    case CMaterialDatei::Ergebnis::KeinStart:
        return {
            Uebersetzt(7012, "ERROR 2301:\nStart-Markte in der folgenden Datei nicht gefunden:") +
                "\n" + pfad,
            "ERROR 2301"};
    case CMaterialDatei::Ergebnis::KeinStopp:
        return {
            Uebersetzt(7013, "ERROR 6201:\nStopp-Markte in der folgenden Datei nicht gefunden:") +
                "\n" + pfad,
            "ERROR 6201"};
    // Ok and the save results give an empty message.
    default:
        return {};
    }
}

Meldung SchreibMeldung(const CMaterialDatei &datei, const std::string &grund)
{
    return {Uebersetzt(7024, "ERROR 7123:\nDie folgende Datei konnte nicht geöffnet werden:") +
                "\n" + datei.Pfad().string() + "\n\n" + grund,
            "ERROR 7123"};
}

Meldung FremdMeldung()
{
    return {Uebersetzt(7026, "Die Materialdefinitionen wurden inzwischen von einem anderen "
                             "Programm geändert.\nDie Liste wird neu geladen; bitte wiederholen "
                             "Sie Ihre Änderung."),
            Uebersetzt(7027, "Materialdefinitionen")};
}

} // namespace lithspec
