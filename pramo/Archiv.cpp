/*
 * Writes, sizes and logs the monthly archive files arch_JJJJMM.xml. A month goes first to a .tmp
 * sibling through pf::SaveFile, whose check builds the same bytes again and compares them block by
 * block with the file; the file then moves to its final name without replacing anything there.
 * SchreibeArchivRest rewrites an existing month file through the same kind of check.
 * CArchivKennungen keeps the ids of each archive file by file name and rereads a file only when
 * its size or write time changes. g_fehler, set by setArchivFehler, makes every later write fail
 * at the chosen step until it is set back to Keine.
 */
#include "Archiv.h"

#include "LangFile.h"
#include "StringTool.h"
#include "Versuch.h"
#include "platform/Codec.h"
#include "platform/MoveFile.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>

namespace fs = std::filesystem;

namespace {

ArchivFehlerStelle g_fehler = ArchivFehlerStelle::Keine;

// Only four ASCII digits from 1998 to 2065 pass. The digit loop runs before stoi, so stoi never
// sees a sign or a letter: "2024" passes, while "20a4" and "1997" fail.
bool IstJahr(const std::string &jahr)
{
    if (jahr.size() != 4)
        return false;
    for (char c : jahr)
        if (c < '0' || c > '9')
            return false;
    const int j = std::stoi(jahr);
    return j >= 1998 && j <= 2065;
}

// The file holds exactly the bytes that erzeuge produces; both sides go in blocks, so that a
// large month never stands in memory.
bool GleicherInhalt(const fs::path &datei, const std::function<bool(pf::SaveStream &)> &erzeuge)
{
    std::ifstream ein(datei, std::ios::binary);
    if (!ein)
        return false;
    std::string gelesen;
    // Each block the generator emits is matched against the next bytes of the file; a short read
    // or a differing byte makes this sink return false.
    pf::SaveStream vergleich([&](std::string_view block) {
        gelesen.resize(block.size());
        ein.read(gelesen.data(), std::streamsize(block.size()));
        return ein.gcount() == std::streamsize(block.size()) &&
               std::memcmp(gelesen.data(), block.data(), block.size()) == 0;
    });
    // The generator's own return value is ignored here; whether every block matched shows in the
    // flush result.
    erzeuge(vergleich);
    // The peek at end of file rejects a file that is longer than what was generated but has a
    // matching prefix.
    return vergleich.flush() && ein.peek() == std::ifstream::traits_type::eof();
}

// Whether the ID attribute reads back as the record's id: the reader turns tabs and line breaks
// in an attribute into blanks, refuses a zero byte, and a character outside the file's code page
// was written as '?'.
bool IdUebersteht(std::string_view id)
{
    // The explicit length 4 keeps the zero byte in the search set; a plain literal would end at
    // it.
    if (id.find_first_of(std::string_view("\t\n\r\0", 4)) != std::string_view::npos)
        return false;
    // A non-ASCII id must survive the round trip through code page 1252; a character with no
    // cp1252 form comes back changed, and the id fails.
    return pf::isAscii(id) || pf::cp1252ToUtf8(pf::utf8ToCp1252(id)) == id;
}

} // namespace

void setArchivFehler(ArchivFehlerStelle stelle)
{
    g_fehler = stelle;
}

std::string MonatsSchluessel(const CVersuch &v)
{
    // A date shorter than six characters gives a shorter key, which ArchivAngebot then skips.
    return v.GetEntnahmedatum().substr(0, 6);
}

std::vector<std::string> ArchivAngebot(std::span<const CVersuch *const> versuche)
{
    std::map<std::string, int> monate, jahre;
    for (const CVersuch *v : versuche) {
        const std::string monat = MonatsSchluessel(*v);
        if (monat.size() < 6 || !IstJahr(monat.substr(0, 4)))
            continue;
        // m is computed before the digit check on the next line, but that check rejects the entry
        // first, so a value built from non-digits is never used.
        const int m = (monat[4] - '0') * 10 + (monat[5] - '0');
        if (monat[4] < '0' || monat[4] > '9' || monat[5] < '0' || monat[5] > '9' || m < 1 || m > 12)
            continue;
        // Both maps sort their keys, so years come out ascending and months ascend within each
        // year.
        ++monate[monat];
        ++jahre[monat.substr(0, 4)];
    }
    std::vector<std::string> angebot;
    for (const auto &[jahr, anzahl] : jahre) {
        angebot.push_back(jahr + "|" + std::to_string(anzahl));
        // lower_bound(jahr) lands on that year's first month, because "2024" sorts before
        // "202401". Example: 202401 with 3 tests and 202403 with 1 give "2024|4", "202401|3",
        // "202403|1".
        for (auto it = monate.lower_bound(jahr); it != monate.end() && it->first.starts_with(jahr);
             ++it)
            angebot.push_back(it->first + "|" + std::to_string(it->second));
    }
    return angebot;
}

fs::path ArchivDatei(const fs::path &ordner, const std::string &monat)
{
    return ordner / ("arch_" + monat + ".xml");
}

namespace {

fs::path ArchivTemp(const fs::path &ordner, const std::string &monat)
{
    return ordner / ("arch_" + monat + ".xml.tmp");
}

} // namespace

void RaeumeArchivTemp(const fs::path &ordner, const std::string &monat)
{
    std::error_code ec;
    const fs::path temp = ArchivTemp(ordner, monat);
    // A link there goes as a link: written through, the archive would replace what it names.
    const fs::file_type art = fs::symlink_status(temp, ec).type();
    // Directories and other entry types are left alone, and removal errors are ignored.
    if (art == fs::file_type::regular || art == fs::file_type::symlink)
        fs::remove(temp, ec);
}

ArchivErgebnis SchreibeArchivMonat(const fs::path &ordner, const std::string &monat,
                                   std::span<const CVersuch *const> versuche,
                                   const std::string &zeitpunkt, std::string *grund)
{
    const fs::path ziel = ArchivDatei(ordner, monat);
    std::error_code ec;
    // A leftover temporary file is cleared first, so the save starts from nothing.
    RaeumeArchivTemp(ordner, monat);
    // Any entry under the target name, even a dangling link, counts as present; nothing is written
    // then.
    if (fs::symlink_status(ziel, ec).type() != fs::file_type::not_found)
        return ArchivVorhanden;
    // What a restore could not read is not written: the tests stay listed.
    std::uintmax_t groesse = 0;
    // When the size cannot be determined (the call returns false), the limit is not applied here.
    if (GroesseDerPruefungsliste("PRAMO_ARCHIV", zeitpunkt, nullptr, versuche, groesse) &&
        groesse > ListenGrenze()) {
        if (grund)
            *grund = ListenGrenzeText();
        return ArchivZuGross;
    }
    // The month goes out a test at a time and is checked the same way: a month of many tests
    // never stands in memory whole. A text with a zero byte cannot be read back.
    bool lesbar = true;
    // schreibe records in lesbar whether the text can be read back, but always returns true.
    // pruefe then turns a false lesbar into a read-back failure; each GleicherInhalt run calls
    // schreibe again and sets lesbar anew.
    const auto schreibe = [&](pf::SaveStream &stream) {
        lesbar = SchreibePruefungsliste("PRAMO_ARCHIV", zeitpunkt, nullptr, versuche, stream);
        return true;
    };
    // What a restore must give back: the bytes as built, and each test under its own id. Those
    // bytes always read back to the same field texts, so the file is compared, not parsed.
    const auto pruefe = [&](const fs::path &datei, std::string &warum) {
        if (!lesbar || g_fehler == ArchivFehlerStelle::Zuruecklesen ||
            !GleicherInhalt(datei, schreibe)) {
            warum = "Die geschriebene Archivdatei lässt sich nicht zurücklesen.";
            return false;
        }
        for (const CVersuch *v : versuche) {
            // The id is the part of field 0 before the first '|', or the whole field when there is
            // none.
            if (!IdUebersteht(v->FeldText(0).substr(0, v->FeldText(0).find('|')))) {
                warum = "Die geschriebene Archivdatei weicht von den Prüfdaten ab.";
                return false;
            }
        }
        return true;
    };
    const fs::path temp = ArchivTemp(ordner, monat);
    std::string warum;
    const bool gespeichert = pf::SaveFile(temp, schreibe, &warum, pruefe);
    // On failure the temporary file is removed, so neither name remains.
    if (!gespeichert) {
        fs::remove(temp, ec);
        if (grund)
            *grund = warum;
        return ArchivFehler;
    }
    // The test hook skips the move, so the failure path below runs as it would after a refused
    // rename.
    if (g_fehler == ArchivFehlerStelle::Umbenennen) {
        warum = "Umbenennen verweigert";
    } else if (pf::moveFileNoReplace(temp, ziel, &warum)) {
        return ArchivJa;
    }
    fs::remove(temp, ec);
    if (grund)
        *grund = warum;
    return ArchivFehler;
}

std::uintmax_t GroesseDesArchivRests(std::span<const CPruefung *const> bleiben,
                                     const std::string &zeitpunkt)
{
    // This sink accepts every block and keeps nothing; written() after flush is the byte count
    // alone.
    pf::SaveStream zaehler([](std::string_view) { return true; });
    SchreibePruefungsliste("PRAMO_ARCHIV", zeitpunkt, bleiben, zaehler);
    zaehler.flush();
    return zaehler.written();
}

bool SchreibeArchivRest(const fs::path &datei, std::span<const CPruefung *const> bleiben,
                        const std::string &zeitpunkt, std::string *grund)
{
    bool lesbar = true;
    const auto schreibe = [&](pf::SaveStream &stream) {
        lesbar = SchreibePruefungsliste("PRAMO_ARCHIV", zeitpunkt, bleiben, stream);
        return true;
    };
    // The size is checked before any write, so a rest over the limit leaves the file untouched.
    if (GroesseDesArchivRests(bleiben, zeitpunkt) > ListenGrenze()) {
        if (grund)
            *grund = ListenGrenzeText();
        return false;
    }
    const auto pruefe = [&](const fs::path &temp, std::string &warum) {
        if (lesbar && g_fehler != ArchivFehlerStelle::Zuruecklesen &&
            GleicherInhalt(temp, schreibe))
            return true;
        warum = "Die geschriebene Archivdatei lässt sich nicht zurücklesen.";
        return false;
    };
    // grund is passed straight through, so SaveFile's own failure texts reach the caller.
    return pf::SaveFile(datei, schreibe, grund, pruefe);
}

void CArchivKennungen::Lies(const fs::path &ordner)
{
    // A new folder drops the whole cache; the same folder keeps it for comparison.
    if (ordner != m_ordner) {
        m_dateien.clear();
        m_ordner = ordner;
    }
    // Building a fresh map drops files that have disappeared since the last Lies.
    std::map<std::string, CDatei> neu;
    std::error_code ec;
    for (const std::string &monat : SucheArchivDateien(ordner)) {
        const fs::path datei = ArchivDatei(ordner, monat);
        const std::string name = datei.filename().string();
        const std::uintmax_t groesse = fs::file_size(datei, ec);
        // A file whose size or time cannot be read is skipped and so forgotten until a later Lies
        // reads it.
        if (ec)
            continue;
        const fs::file_time_type zeit = fs::last_write_time(datei, ec);
        if (ec)
            continue;
        if (const auto it = m_dateien.find(name);
            it != m_dateien.end() && it->second.groesse == groesse && it->second.zeit == zeit) {
            // An unchanged file hands its id set over without being reread.
            neu.emplace(name, std::move(it->second));
            continue;
        }
        CDatei d{groesse, zeit, {}};
        std::vector<std::string> ids;
        LiesPruefungsIds(datei, ids);
        for (const std::string &id : ids) {
            // Both the raw and the trimmed form are stored, so Enthaelt matches either.
            TrageSchluesselEin(d.ids, id);
            TrageSchluesselEin(d.ids, Trim(id));
        }
        neu.emplace(name, std::move(d));
    }
    m_dateien = std::move(neu);
}

bool CArchivKennungen::Enthaelt(const std::string &id) const
{
    for (const auto &[name, datei] : m_dateien)
        if (datei.ids.contains(id))
            return true;
    return false;
}

std::vector<std::string> SucheArchivDateien(const fs::path &ordner)
{
    std::vector<std::string> monate;
    std::error_code ec;
    for (fs::directory_iterator it(ordner, ec), ende; !ec && it != ende; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // 15 is "arch_" (5) plus six characters plus ".xml" (4), so "arch_202401.xml" gives
        // "202401" and the 19-character .tmp names never match. The six characters are not checked
        // to be digits.
        if (name.size() == 15 && name.starts_with("arch_") && name.ends_with(".xml"))
            monate.push_back(name.substr(5, 6));
    }
    std::sort(monate.begin(), monate.end());
    return monate;
}

std::string ArchivProtokoll(const std::vector<std::pair<std::string, int>> &ergebnisse,
                            bool &fussnote)
{
    // fussnote becomes true only when some month was already archived, so the caller shows note 1.
    fussnote = false;
    std::string log = Uebersetzt(5195, " Monat/Jahr | archiviert?") +
                      "\r\n------------+-----------------------------------\r\n";
    for (const auto &[monat, status] : ergebnisse) {
        std::string text;
        if (status == ArchivJa) {
            text = Uebersetzt(6000, "ja");
        } else if (status == ArchivVorhanden) {
            text = Uebersetzt(5197, "NEIN, siehe 1) unten");
            fussnote = true;
        } else if (status == ArchivZuGross) {
            text = Uebersetzt(7480, "NEIN, größer als") + " " + ListenGrenzeGroesse();
        } else {
            text = Uebersetzt(5198, "NEIN, I/O-Fehler");
        }
        // Shown as MM/YYYY: "202403" becomes "03/2024".
        log += " " + monat.substr(4, 2) + "/" + monat.substr(0, 4) + "    | " + text + "\r\n";
    }
    return log;
}

std::string DearchivProtokoll(const std::vector<CDearchivErgebnis> &ergebnisse)
{
    std::string log = Uebersetzt(5201, "            | Anzahl der      | Anzahl der nicht") +
                      "\r\n" + Uebersetzt(5202, " Monat/Jahr | dearchivierten  | dearchivierten") +
                      "\r\n" + Uebersetzt(5203, "            | Prüfnummern     | Prüfnummern") +
                      "\r\n" + "------------+-----------------+-----------------\r\n";
    for (const CDearchivErgebnis &e : ergebnisse) {
        char zeile[128];
        // %-5s pads the count to five columns; snprintf cuts a line at 127 characters.
        std::snprintf(zeile, sizeof zeile, " %s/%s    | %-5s           | %s\r\n",
                      e.monat.substr(4, 2).c_str(), e.monat.substr(0, 4).c_str(),
                      std::to_string(e.neu).c_str(), std::to_string(e.uebersprungen).c_str());
        log += zeile;
    }
    // The heading for tests left in their files is written once, before the first such test of any
    // month.
    bool kopf = false;
    for (const CDearchivErgebnis &e : ergebnisse) {
        for (const std::string &v : e.verblieben) {
            if (!kopf)
                log += "\r\n" +
                       Uebersetzt(7469, "Nicht dearchiviert und in der Archivdatei geblieben:") +
                       "\r\n";
            kopf = true;
            log += " " + e.monat.substr(4, 2) + "/" + e.monat.substr(0, 4) + "    | " + v + "\r\n";
        }
    }
    return log;
}
