/*
 * Converts a material definition between its one-line record of brace groups and a key/value map,
 * reads the record lines of the definitions file, and completes the classification of built-in
 * catalogue records. SetDatensatz splits a record by the key tables below, fills a missing CTIME
 * from the ID, then passes the name, SPEZ_1 to SPEZ_3 and CTIME through GetMaterialart.
 * GetDatensatz writes the same keys back in the same order. LeseMaterialDefinitionen appends the
 * built-in catalogue only when LeseZeilenZwischenMarken found both markers. The list texts sit in
 * a second map that no record carries.
 */
#include "MaterialDef.h"

#include "Anforderung.h"
#include "LangFile.h"
#include "StringTool.h"
#include "Zahlen.h"
#include "platform/Codec.h"
#include "platform/TextFile.h"

#include <ctime>
#include <string_view>
#include <system_error>

namespace {

// Field order of brace groups 1 to 3. SetDatensatz reads by these tables and GetDatensatz writes
// by them, so reordering a key changes the stored format in both directions.
constexpr std::string_view kGruppe1[] = {"ID", "BEZEICHNUNG", "SIEBTURM", "WTS", "CTIME", "MTIME"};
constexpr std::string_view kGruppe2[] = {"ANZ_SIEBUNGEN", "X_VON", "X_BIS"};
constexpr std::string_view kGruppe3[] = {"SPEZ_1", "SPEZ_2", "SPEZ_3", "GRUNDPR", "GRUNDPRDAT"};

// A definition file from another installation may be anything; a real one stays far below.
constexpr std::size_t kMaxDateiGroesse = 256u << 20;

// substr clamps at the text's end, so a text shorter than the prefix yields a shorter piece that
// compares unequal instead of throwing.
bool beginntMit(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// Pads one digit to two: 5 gives "05", 12 stays "12".
std::string zweiStellen(int n)
{
    std::string s = std::to_string(n);
    return s.size() < 2 ? "0" + s : s;
}

} // namespace

bool CMaterialDef::SetDatensatz(const std::string &datensatz)
{
    const CStringTool satz(datensatz);
    // Field m of the group goes to the m-th key, counting from 0. Group indices 1 to 6 match the
    // groups GetDatensatz writes after its leading "{0}".
    const auto teile = [&](int gruppe, const auto &keys) {
        const CStringTool g(satz.GetDelimitedField("{", "}", gruppe));
        int m = 0;
        for (std::string_view key : keys)
            m_mapWerte[std::string(key)] = g.GetField('|', m++);
    };
    teile(1, kGruppe1);
    teile(2, kGruppe2);
    teile(3, kGruppe3);
    m_mapWerte["SIEBANFORDERUNGEN"] = satz.GetDelimitedField("{", "}", 4);
    m_mapWerte["NEBENPRUEFUNGEN"] = satz.GetDelimitedField("{", "}", 5);
    m_mapWerte["SIEBANFLINIEN"] = satz.GetDelimitedField("{", "}", 6);

    // ctime is a reference into m_mapWerte. It stays valid while operator[] below inserts other
    // keys, because std::map never moves its elements. For catalogue IDs NormiereZeitstempel gives
    // "".
    std::string &ctime = m_mapWerte["CTIME"];
    if (ctime.empty())
        ctime = NormiereZeitstempel(m_mapWerte["ID"]);

    // GetMaterialart works on copies, and the map takes them back only when it reports a change.
    std::string bezeichnung = m_mapWerte["BEZEICHNUNG"];
    std::string spez1 = m_mapWerte["SPEZ_1"];
    std::string spez2 = m_mapWerte["SPEZ_2"];
    std::string spez3 = m_mapWerte["SPEZ_3"];
    std::string zeit = ctime;
    if (GetMaterialart(m_mapWerte["ID"], bezeichnung, spez1, spez2, spez3, zeit)) {
        m_mapWerte["BEZEICHNUNG"] = bezeichnung;
        m_mapWerte["SPEZ_1"] = spez1;
        m_mapWerte["SPEZ_2"] = spez2;
        m_mapWerte["SPEZ_3"] = spez3;
        m_mapWerte["CTIME"] = zeit;
    }
    return true;
}

std::string CMaterialDef::GetDatensatz() const
{
    const auto gruppe = [&](const auto &keys) {
        std::string g;
        bool erster = true;
        for (std::string_view key : keys) {
            if (!erster)
                g += '|';
            erster = false;
            g += GetWert(std::string(key));
        }
        return "{" + g + "}";
    };
    // Values are joined without escaping, so a '|' inside a value of groups 1 to 3 is read as a
    // field boundary by the next SetDatensatz.
    return "{0}" + gruppe(kGruppe1) + gruppe(kGruppe2) + gruppe(kGruppe3) + "{" +
           GetWert("SIEBANFORDERUNGEN") + "}{" + GetWert("NEBENPRUEFUNGEN") + "}{" +
           GetWert("SIEBANFLINIEN") + "}";
}

std::string CMaterialDef::GetWert(const std::string &key) const
{
    return GetMapWert(m_mapWerte, key);
}

void CMaterialDef::SetWert(const std::string &key, const std::string &value)
{
    m_mapWerte[key] = value;
}

bool CMaterialDef::HatBezeichnung() const
{
    return !GetWert("BEZEICHNUNG").empty();
}

std::string CMaterialDef::GetNebenpruefung(const std::string &key) const
{
    return SucheNebenpruefung(GetWert("NEBENPRUEFUNGEN"), key);
}

// List texts are kept apart from the values, so GetDatensatz never writes them.
std::string CMaterialDef::GetListenText(const std::string &key) const
{
    return GetMapWert(m_mapListenTexte, key);
}

void CMaterialDef::SetListenText(const std::string &key, const std::string &text)
{
    m_mapListenTexte[key] = text;
}

MarkenLesung LeseZeilenZwischenMarken(std::string_view bytes, std::vector<std::string> &zeilen)
{
    // The start-marker line and everything before it are skipped. A second DATA_START after the
    // first is taken as a record line.
    zeilen.clear();
    bool start = false;
    for (const std::string &zeile : pf::splitLines(bytes)) {
        if (!start) {
            start = beginntMit(zeile, "DATA_START");
            continue;
        }
        if (beginntMit(zeile, "DATA_STOP"))
            return MarkenLesung::Ok;
        // Each line is converted from Windows-1252 to UTF-8 before it is trimmed, so a line of
        // blanks becomes an empty entry.
        zeilen.push_back(Trim(pf::cp1252ToUtf8(zeile)));
    }
    // Example: the lines "x", "DATA_START", "a" give {"a"} and KeinStopp. A "DATA_STOP" after "a"
    // makes the result Ok. Without a start marker, zeilen stays empty.
    return start ? MarkenLesung::KeinStopp : MarkenLesung::KeinStart;
}

bool LeseMaterialDefinitionen(const std::filesystem::path &datenOrdner,
                              std::vector<std::string> &liste, std::string &fehler, bool mitAlten)
{
    liste.clear();
    const std::filesystem::path pfad = datenOrdner / "lithspec" / "material_def.dat";
    std::error_code ec;
    // exists with an error_code does not throw; a failed check is treated as a missing file.
    if (!std::filesystem::exists(pfad, ec)) {
        fehler = Uebersetzt(5286, "Keine Datei mit selbstdef. Materialien vorhanden!");
        return false;
    }
    std::string bytes;
    if (!pf::readBytes(pfad, bytes, kMaxDateiGroesse))
        return false;

    // On a missing marker, liste keeps the lines read so far and no catalogue is appended.
    const MarkenLesung lesung = LeseZeilenZwischenMarken(bytes, liste);
    if (lesung == MarkenLesung::KeinStart) {
        fehler = Uebersetzt(
            5287, "Datei mit selbstdef. Materialien fehlerhaft!\nStart-Markierung fehlt!");
        return false;
    }
    if (lesung == MarkenLesung::KeinStopp) {
        fehler = Uebersetzt(
            5288, "Datei mit selbstdef. Materialien fehlerhaft!\nStopp-Markierung fehlt!");
        return false;
    }
    HaengeKatalogAn(liste, mitAlten);
    return true;
}

bool GetMaterialart(const std::string &id, std::string &bezeichnung, std::string &spez1,
                    std::string &spez2, std::string &spez3, std::string &ctime)
{
    bool geaendert = false;
    // substr clamps, so an ID shorter than 14 characters is compared whole and matches none of the
    // prefixes below.
    const std::string p14 = id.substr(0, 14);

    if (spez1.empty() && bezeichnung.find("Gleisschotter") != std::string::npos) {
        spez1 = "Gleisschotter";
        geaendert = true;
    }
    // Unlike the other rules, this one overwrites a filled SPEZ_1, so each BK, RK and RC catalogue
    // ID reports a change on every call. Example: "SDM-DBDBDB-RK-0201" gives "Rundkorn".
    if (p14 == "SDM-DBDBDB-BK-" || p14 == "SDM-DBDBDB-RK-" || p14 == "SDM-DBDBDB-RC-") {
        spez1 = p14 == "SDM-DBDBDB-BK-"   ? "Brechkorn"
                : p14 == "SDM-DBDBDB-RK-" ? "Rundkorn"
                                          : "Recycling";
        geaendert = true;
    }
    // Example: "SDM-DBDBDB-GS-0005" passes "0005" to ParseLeadingInt; only the numbers 1 to 6 get
    // SPEZ_2 here.
    if (spez2.empty() && p14 == "SDM-DBDBDB-GS-") {
        const int nummer = ParseLeadingInt(std::string_view(id).substr(14));
        if (nummer >= 1 && nummer <= 6) {
            spez2 = "DIN EN 13450 / DBS 918061";
            geaendert = true;
        }
    }
    // "SDM-DBDBDB-GSR" is the 14-character prefix of the GSRC IDs.
    if (spez3.empty() &&
        (p14 == "SDM-DBDBDB-BK-" || p14 == "SDM-DBDBDB-RK-" || p14 == "SDM-DBDBDB-RC-" ||
         p14 == "SDM-DBDBDB-GSR" || p14 == "SDM-DBDBDB-GS-")) {
        spez3 = "Werkseigene Produktionskontrolle";
        geaendert = true;
    }

    // Names and regulations are rewritten for the built-in catalogue only: the name of a
    // self-defined material is the user's and stays as typed.
    if (!beginntMit(id, "SDM-DBDBDB-"))
        return geaendert;

    struct Vorschrift
    {
        std::string_view suche;
        std::string_view vorschrift;
        bool datum;
    };
    // The first match wins, so each dated form is tried before the undated text it contains.
    // Example: "...Nasssiebung*3* DIN EN 13450 / DBS 918061 August 2006" becomes "...Nasssiebung",
    // with SPEZ_2 "DIN EN 13450 / DBS 918061" and CTIME "2006-08-01", which replaces any earlier
    // time.
    constexpr Vorschrift kVorschriften[] = {
        {"*3* DIN EN 13450 / DBS 918061 August 2006", "DIN EN 13450 / DBS 918061", true},
        {"DIN EN 13450 / DBS 918061", "DIN EN 13450 / DBS 918061", false},
        {"*2* DBS 918 061 August 2006", "DBS 918 061", true},
        {"DBS 918 061", "DBS 918 061", false},
    };
    for (const Vorschrift &v : kVorschriften) {
        const std::size_t p = bezeichnung.find(v.suche);
        // A match at position 0 is skipped, so a name is never cut to nothing.
        if (p == std::string::npos || p < 1)
            continue;
        spez2 = std::string(v.vorschrift);
        // erase(p) drops everything from the match to the end. An undated match leaves its marker
        // behind: "...Nasssiebung*2* DBS 918 061" becomes "...Nasssiebung*2* ", which the step
        // below cuts.
        bezeichnung.erase(p);
        if (v.datum)
            ctime = "2006-08-01";
        geaendert = true;
        break;
    }

    // This prefix also covers the GSRC IDs. "*3*" is looked for first; "*2*" is tried only when
    // "*3*" is absent or stands at the start.
    if (beginntMit(id, "SDM-DBDBDB-GS")) {
        std::size_t p = bezeichnung.find("*3*");
        if (p == std::string::npos || p < 1)
            p = bezeichnung.find("*2*");
        if (p != std::string::npos && p >= 1) {
            bezeichnung.erase(p);
            geaendert = true;
        }
    }
    return geaendert;
}

std::string NormiereZeitstempel(const std::string &id)
{
    const std::string teil = CStringTool(id).GetField('-', 1);
    // Field index 1 is the second '-'-separated part, counting from 0 as SetDatensatz does, and it
    // must have exactly 15 characters. Catalogue IDs give "DBDBDB" here and so return "".
    if (teil.size() != 15)
        return {};
    // Only the first ten characters are used. Example: the part "240315090500000" gives
    // "2024-03-15 09:05".
    return "20" + teil.substr(0, 2) + "-" + teil.substr(2, 2) + "-" + teil.substr(4, 2) + " " +
           teil.substr(6, 2) + ":" + teil.substr(8, 2);
}

std::string GetZeitstempelJetzt()
{
    const std::time_t jetzt = std::time(nullptr);
    std::tm t{};
    // localtime_r is the POSIX form; tm_year counts from 1900 and tm_mon from 0. The zero-padded
    // layout matches NormiereZeitstempel, so such stamps sort by time when compared as plain
    // strings.
    localtime_r(&jetzt, &t);
    return std::to_string(t.tm_year + 1900) + "-" + zweiStellen(t.tm_mon + 1) + "-" +
           zweiStellen(t.tm_mday) + " " + zweiStellen(t.tm_hour) + ":" + zweiStellen(t.tm_min);
}

std::string GetPruefartName(const std::string &key)
{
    struct Name
    {
        std::string_view key;
        int id;
        const char *text;
    };
    static constexpr Name kNamen[] = {
        {"VA_KORNF", 5003, "Kornform"},
        {"VA_PLATT", 5004, "Plattigkeit"},
        {"VA_ORGAN", 5005, "Stoffe org. Urspr."},
        {"VA_BRUCH", 5006, "Bruchflächigkeit"},
        {"VA_PETRO", 5007, "Petrographie"},
        {"VA_RCZUS", 5008, "stoffl. Zusammens."},
        {"VA_WASSERG", 5009, "Wassergehalt"},
        {"VA_FLIESSK", 5010, "Fließkoeffizient"},
        {"VA_ALKALI", 5011, "Alkali"},
        {"VA_ROHDI", 5012, "Rohdichte"},
        {"VA_WBS", 5013, "Wasserbausteine"},
        {"VA_100MM", 5014, "Länge > 100 mm"},
        {"VA_UWERT", 7245, "U-Wert"},
        {"VA_SANDEQ", 7502, "Sandäquivalent"},
        {"VA_GRUND", 5001, "Grunddaten"},
        {"VA_SIEBL", 5002, "Sieblinie"},
    };
    // Linear search; Uebersetzt receives the message number together with the German text.
    for (const Name &n : kNamen)
        if (key == n.key)
            return Uebersetzt(n.id, n.text);
    return key;
}
