/*
 * Reads and writes the details texts of the secondary tests that NEBENPRUEFUNGEN stores as
 * bracketed groups, each a '|'-separated list headed by its test code. ZerlegeNebenpruefungen
 * splits the whole field into groups and BaueNebenpruefungen joins the chosen ones back. Each
 * Lese…Details function turns one group into a struct of dialog fields, and the matching
 * Baue…Details writes it back, mapping signs such as "<=" to stored codes such as "LE". Typed text
 * passes through BereinigeFreitext, and a separator the group uses inside a field is removed or
 * replaced before storing.
 */
#include "Nebenpruefungen.h"

#include "Anforderung.h"
#include "Dezimal.h"
#include "Freitext.h"
#include "StringTool.h"
#include "Zahlen.h"

#include <algorithm>
#include <cstdio>

namespace lithspec {

namespace {

// Relation text -> code, the first contained of "<=", "<", ">=", ">" (and "=" where offered).
std::string relationsCode(const std::string &relation, bool mitGleich)
{
    // Checked in this order so a two-character sign wins over its one-character prefix: "<="
    // yields LE, never LT. "=" stands last, so it is reached only for a text holding none of the
    // four others.
    struct
    {
        std::string_view zeichen, code;
    } constexpr codes[] = {{"<=", "LE"}, {"<", "LT"}, {">=", "GE"}, {">", "GT"}, {"=", "EQ"}};
    for (const auto &c : codes) {
        // Without mitGleich the scan ends before "=", so "=" alone gives an empty code.
        if (c.code == "EQ" && !mitGleich)
            break;
        if (relation.find(c.zeichen) != std::string::npos)
            return std::string(c.code);
    }
    return {};
}

// Returns the text with alt replaced by neu through CStringTool::FindReplace.
std::string ersetzt(std::string text, std::string_view alt, std::string_view neu)
{
    CStringTool t(std::move(text));
    t.FindReplace(alt, neu, true);
    return t;
}

// Fraction lines a crushed-surfaces requirement starts with when its details are empty.
const char *const kBruchFraktionen[] = {"4/5,6",     "5,6/8",   "8/11,2", "11,2/16,0", "16,0/22,4",
                                        "22,4/31,5", "31,5/45", "45/56",  "56/63"};
// Particle-shape fractions shown whenever the stored mode is not 1; '_' separates fractions, '-'
// the two bounds of one.
constexpr std::string_view kKornformVorgabe =
    "4.0-5.0_5.0-5.6_5.6-8.0_8.0-11.2_11.2-16.0_16.0-22.4_22.4-31.5_31.5-45.0_45.0-56.0";

} // namespace

// Each group is keyed by its text before the first '|'; a code that appears twice keeps its later
// group. Example: "[VA_PLATT|20.0_LE][VA_ORGAN|]" gives VA_PLATT -> "VA_PLATT|20.0_LE" and
// VA_ORGAN -> "VA_ORGAN|".
std::map<std::string, std::string> ZerlegeNebenpruefungen(const std::string &text)
{
    std::map<std::string, std::string> map;
    const CStringTool t(text);
    for (int i = 0;; ++i) {
        const std::string g = t.GetDelimitedField("[", "]", i);
        if (g.empty())
            break;
        map[CStringTool(g).GetField('|', 0)] = g;
    }
    return map;
}

std::string BaueNebenpruefungen(const std::vector<std::string> &gewaehlt,
                                const std::map<std::string, std::string> &details)
{
    std::string text;
    // Walking kNebenCodes rather than gewaehlt fixes the output order and drops a chosen code that
    // is not in the table; a code chosen twice still yields one group.
    for (const std::string_view code : kNebenCodes) {
        if (std::find(gewaehlt.begin(), gewaehlt.end(), code) == gewaehlt.end())
            continue;
        const auto d = details.find(std::string(code));
        // A missing or empty details text is written as the bare code plus '|', so no empty group
        // cuts off the reading of the groups after it.
        text += "[" +
                (d != details.end() && !d->second.empty() ? d->second : std::string(code) + "|") +
                "]";
    }
    return text;
}

// Field 1 holds value and code joined by '_': "VA_PLATT|20.0_LE" gives wert "20.0" and relation
// "<=". A field with no known suffix, "_EQ" included, leaves the relation empty.
WertDetails LeseWertDetails(const std::string &details)
{
    const CStringTool feld(CStringTool(details).GetField('|', 1));
    WertDetails d{feld.GetField('_', 0), {}};
    struct
    {
        std::string_view code, zeichen;
    } constexpr codes[] = {{"_LE", "<="}, {"_LT", "<"}, {"_GE", ">="}, {"_GT", ">"}};
    for (const auto &c : codes)
        if (feld.find(c.code) != std::string::npos) {
            d.relation = std::string(c.zeichen);
            break;
        }
    return d;
}

std::string OhneZifferLeer(const std::string &text)
{
    const bool ziffer =
        std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    return ziffer ? text : std::string();
}

bool IstSchlichteDezimalzahl(const std::string &text)
{
    // The text must both be read by LeseGanzeZahl and hold nothing but digits, '.', '+' and '-'
    // after ErsetzeDezimalTrenner and trimming.
    const std::string t = Trim(ErsetzeDezimalTrenner(text));
    return LeseGanzeZahl(t) && t.find_first_not_of("0123456789.+-") == std::string::npos;
}

std::string NormiereGrenze(const std::string &text, int nachkomma)
{
    const std::string t = OhneZifferLeer(Trim(text));
    return t.empty() ? t : GetNormierteZahl(t, nachkomma);
}

std::optional<std::string> BaueWertDetails(std::string_view code, const std::string &wert,
                                           const std::string &relation)
{
    // Without "=" in the scan, a relation of "=" yields no code and so nullopt. Example: code
    // VA_PLATT, wert "20.0", relation "<=" gives "VA_PLATT|20.0_LE".
    const std::string rc = relationsCode(relation, false);
    const std::string w = OhneZifferLeer(BereinigeFreitext(wert));
    if (w.empty() || rc.empty())
        return std::nullopt;
    return std::string(code) + "|" + w + "_" + rc;
}

std::array<int, 2> LeseAlkaliDetails(const std::string &details)
{
    const CStringTool d(details);
    return {ParseLeadingInt(d.GetField('|', 1)), ParseLeadingInt(d.GetField('|', 2))};
}

std::string BaueAlkaliDetails(const std::string &details, std::string_view code,
                              const std::array<int, 2> &klassen)
{
    // Starting from the old details and setting only fields 0 to 2 keeps any later fields as they
    // were.
    CStringTool d(details);
    d.SetField('|', 0, code);
    d.SetField('|', 1, std::to_string(klassen[0]));
    d.SetField('|', 2, std::to_string(klassen[1]));
    return d;
}

// Layout: code | comparison code | mean | last | date "dd.mm.yyyy". A date field that does not
// yield three numbers leaves tag, monat and jahr at 0.
SandeqDetails LeseSandeqDetails(const std::string &details)
{
    const CStringTool d(details);
    SandeqDetails s;
    s.relation = GetVergleichszeichen(d.GetField('|', 1));
    s.mittel = d.GetField('|', 2);
    s.letzte = d.GetField('|', 3);
    int t = 0, m = 0, j = 0;
    if (std::sscanf(d.GetField('|', 4).c_str(), "%d.%d.%d", &t, &m, &j) == 3) {
        s.tag = t;
        s.monat = m;
        s.jahr = j;
    }
    return s;
}

std::string BaueSandeqDetails(const std::string &details, std::string_view code,
                              const SandeqDetails &s)
{
    CStringTool d(details);
    char datum[40];
    // The date is always written, so an unset date is stored as "00.00.0000", which
    // LeseSandeqDetails reads back as zeros.
    std::snprintf(datum, sizeof datum, "%02d.%02d.%04d", s.tag, s.monat, s.jahr);
    d.SetField('|', 0, code);
    d.SetField('|', 1, GetVergleichscode(s.relation));
    d.SetField('|', 2, BereinigeFreitext(s.mittel));
    d.SetField('|', 3, BereinigeFreitext(s.letzte));
    d.SetField('|', 4, datum);
    return d;
}

BruchDetails LeseBruchDetails(const std::string &details)
{
    BruchDetails b;
    // Every row starts as relation "-"; a stored row that is not a range replaces it below.
    for (BruchZeile &z : b.zeilen)
        z.relation = "-";
    // Defaults for a new requirement: row 0 ("> 50%") value 100, row 4 ("< 10%") lower bound 0,
    // and the default fraction lines.
    if (details.empty()) {
        b.zeilen[0].wert = "100";
        b.zeilen[4].unter = "0";
        b.fraktionen.assign(std::begin(kBruchFraktionen), std::end(kBruchFraktionen));
        return b;
    }
    const CStringTool d(details);
    // Stored field of each dialog row, matching the layout BaueBruchDetails writes: row 0 in field
    // 1, row 4 in field 2, rows 1 to 3 in fields 5 to 7.
    constexpr int kFelder[] = {1, 5, 6, 7, 2};
    for (int i = 0; i < 5; ++i) {
        const CStringTool f(d.GetField('|', kFelder[i]));
        BruchZeile &z = b.zeilen[std::size_t(i)];
        // A field without '-' is "value_code", and an unknown code leaves the relation empty; a
        // field with '-' is a range "unter-wert", split at its first '-', keeping the relation
        // "-".
        if (f.Find('-') < 0) {
            z.wert = f.GetField('_', 0);
            const std::string code = f.GetField('_', 1);
            struct
            {
                std::string_view code, zeichen;
            } constexpr codes[] = {
                {"LE", "<="}, {"LT", "<"}, {"GE", ">="}, {"GT", ">"}, {"EQ", "="}};
            z.relation.clear();
            for (const auto &c : codes)
                if (code == c.code)
                    z.relation = std::string(c.zeichen);
        } else {
            const int p = f.Find('-');
            z.unter = f.substr(0, std::size_t(p));
            z.wert = f.substr(std::size_t(p) + 1);
        }
    }
    // Field 4 is the fraction list, with both "{{CRLF}}" and '¿' read as line breaks. Stored
    // details with an empty field 4 give no fraction lines, not the defaults.
    const std::string liste = ersetzt(ersetzt(d.GetField('|', 4), "{{CRLF}}", "\n"), "¿", "\n");
    if (!liste.empty()) {
        const CStringTool l(liste);
        for (int i = 0; i < l.GetFieldCount('\n'); ++i)
            b.fraktionen.push_back(l.GetField('\n', i));
    }
    return b;
}

// Three forms: "10-50" for a relation containing '-', "50_" with no relation, otherwise "50_GE"
// and so on, with "=" allowed as EQ; a relation matching no sign also gives "50_".
std::string BaueBruchZeile(const BruchZeile &z)
{
    const std::string unter = BereinigeFreitext(z.unter);
    const std::string wert = BereinigeFreitext(z.wert);
    if (z.relation.find('-') != std::string::npos)
        return unter + "-" + wert;
    if (z.relation.empty())
        return wert + "_";
    return wert + "_" + relationsCode(z.relation, true);
}

std::string BaueBruchDetails(const BruchDetails &d)
{
    std::string fraktionen;
    for (std::size_t i = 0; i < d.fraktionen.size(); ++i) {
        if (i > 0)
            fraktionen += "¿";
        // '¿' separates the stored lines, so a typed one goes.
        fraktionen += ersetzt(BereinigeFreitext(d.fraktionen[i]), "¿", "");
    }
    const auto &z = d.zeilen;
    // Field 3 is always written empty; this order must match kFelder in LeseBruchDetails.
    return "VA_BRUCH|" + BaueBruchZeile(z[0]) + "|" + BaueBruchZeile(z[4]) + "||" + fraktionen +
           "|" + BaueBruchZeile(z[1]) + "|" + BaueBruchZeile(z[2]) + "|" + BaueBruchZeile(z[3]);
}

KornformDetails LeseKornformDetails(const std::string &details)
{
    // Empty details read as an empty maximum in mode 0.
    const CStringTool d(details.empty() ? std::string("VA_KORNF||0|") : details);
    KornformDetails k;
    k.maximum = d.GetField('|', 1);
    k.modus = ParseLeadingInt(d.GetField('|', 2));
    // Only mode 1 takes the stored list; any other mode shows kKornformVorgabe. Each '_'-field up
    // to the first empty one becomes a row, "4.0-5.0" shown as "4.0 - 5.0".
    const CStringTool liste(k.modus == 1 ? d.GetField('|', 3) : std::string(kKornformVorgabe));
    for (int i = 0;; ++i) {
        const std::string f = liste.GetField('_', i);
        if (f.empty())
            break;
        k.fraktionen.push_back(ersetzt(f, "-", " - "));
    }
    return k;
}

std::string BaueKornformDetails(const KornformDetails &k)
{
    std::string fraktionen;
    // Fractions are stored only in mode 1, turned back to "4.0-5.0" and joined by '_'; any other
    // mode is written as "0" with an empty list.
    if (k.modus == 1) {
        for (const std::string &f : k.fraktionen)
            fraktionen += ersetzt(f, " - ", "-") + "_";
        if (!fraktionen.empty())
            fraktionen.pop_back();
    }
    return "VA_KORNF|" + BereinigeFreitext(k.maximum) + "|" + (k.modus == 1 ? "1" : "0") + "|" +
           fraktionen;
}

int FuegeKornfraktionEin(std::vector<std::string> &fraktionen, std::string unten, std::string oben)
{
    // '_' separates the stored fractions, so a typed one goes.
    const auto bereinigt = [](std::string s) {
        s = ersetzt(ersetzt(BereinigeFreitext(s), ",", "."), "_", "");
        return Trim(s);
    };
    unten = bereinigt(unten);
    oben = bereinigt(oben);
    if (unten.empty() || oben.empty())
        return -1;
    // The new row goes after every leading row whose number is at most its lower bound, stopping
    // at the first greater one. Example: rows "4.0 - 5.0", "8.0 - 11.2" with bounds "5,6" and "8"
    // insert "5.6 - 8" at index 1.
    const double wert = ParseLeadingDouble(unten);
    std::size_t i = 0;
    while (i < fraktionen.size() && ParseLeadingDouble(fraktionen[i]) <= wert)
        ++i;
    fraktionen.insert(fraktionen.begin() + std::ptrdiff_t(i), unten + " - " + oben);
    return int(i);
}

StoffDetails LeseStoffDetails(const std::string &details)
{
    const CStringTool d(details);
    const CStringTool namen(d.GetField('|', 1));
    const CStringTool grenzen(d.GetField('|', 2));
    StoffDetails s;
    // Always twelve slots: names from field 1 and limits from field 2, both '@'-separated; each
    // limit is cut before '_', so "5_LE" shows as "5".
    for (int i = 0; i < 12; ++i) {
        s.namen[std::size_t(i)] = namen.GetField('@', i);
        s.grenzen[std::size_t(i)] = CStringTool(grenzen.GetField('@', i)).GetField('_', 0);
    }
    return s;
}

std::string BaueStoffDetails(const StoffDetails &s)
{
    std::string namen, grenzen;
    for (std::size_t i = 0; i < 12; ++i) {
        // ';' in a name becomes ','. Every slot, empty or not, is followed by '@', so both lists
        // keep twelve positions.
        namen += ersetzt(BereinigeFreitext(s.namen[i]), ";", ",") + "@";
        std::string g = BereinigeFreitext(s.grenzen[i]);
        // Leading blanks and tabs go; an all-blank limit ends empty and gets no "_LE".
        g.erase(0, g.find_first_not_of(" \t"));
        if (!g.empty())
            g += "_LE";
        grenzen += g + "@";
    }
    return "VA_RCZUS|" + namen + "|" + grenzen;
}

} // namespace lithspec
