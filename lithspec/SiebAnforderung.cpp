/*
 * Converts grading requirements between the '|'-separated entries of SIEBANFORDERUNGEN and
 * CSiebAnforderung, and builds the texts the requirement editor shows. ZerlegeSiebAnforderung
 * reads the nine fields, and BaueSiebAnforderung writes them back with BaueAnforderungsText
 * producing the relation codes the reader maps back to signs. Other functions read single fields
 * of a stored entry directly, normalise and check typed limits, and keep the requirement lines,
 * categories, designation history and sieve list, each as a '|'- or ','-separated text.
 */
#include "SiebAnforderung.h"

#include "Anforderung.h"
#include "Dezimal.h"
#include "Freitext.h"
#include "LangFile.h"
#include "Nebenpruefungen.h"
#include "StringTool.h"
#include "Zahlen.h"
#include "platform/Codec.h"
#include "platform/TextFile.h"

#include <algorithm>

namespace lithspec {

namespace {

// Collects fields until GetField returns an empty one; fields after an empty field are never
// reached.
std::vector<std::string> felder(const std::string &text, char sep)
{
    std::vector<std::string> f;
    const CStringTool t(text);
    for (int i = 0;; ++i) {
        std::string teil = t.GetField(sep, i);
        if (teil.empty())
            break;
        f.push_back(std::move(teil));
    }
    return f;
}

// Removes trailing characters found in zeichen, any number of them and in any order.
std::string ohneEndzeichen(std::string text, std::string_view zeichen)
{
    while (!text.empty() && zeichen.find(text.back()) != std::string_view::npos)
        text.pop_back();
    return text;
}

} // namespace

CSiebAnforderung ZerlegeSiebAnforderung(const std::string &eintrag)
{
    CSiebAnforderung a;
    if (eintrag.empty())
        return a;
    const CStringTool e(eintrag);
    a.sieb = e.GetField('|', 0);
    const CStringTool anf(e.GetField('|', 1));
    // The search for '-' starts at position 1, so a leading minus of a value is no range.
    // "12.5_LE" gives wert "12.5" and relation "<="; "0-5" gives untergrenze "0", wert "5" and
    // relation "-".
    if (anf.Find('-', 1) < 0) {
        a.wert = anf.GetField('_', 0);
        struct
        {
            std::string_view code, relation;
        } constexpr codes[] = {{"LT", "<"}, {"LE", "<="}, {"GT", ">"}, {"GE", ">="}, {"EQ", "="}};
        for (const auto &c : codes)
            if (anf.Find(c.code, 1) >= 0) {
                a.relation = std::string(c.relation);
                break;
            }
    } else {
        const int p = anf.Find('-', 1);
        a.untergrenze = anf.substr(0, std::size_t(p));
        a.wert = anf.substr(std::size_t(p) + 1);
        a.relation = "-";
    }
    a.bezeichnung = e.GetField('|', 2);
    a.zeichnen = e.GetField('|', 3) == "1";
    a.rueckstand = e.GetField('|', 4) == "1";
    const std::string auswerten = e.GetField('|', 5);
    // A missing or empty field 5 counts as evaluate; otherwise only "1" does.
    a.auswerten = auswerten == "1" || auswerten.empty();
    a.kategorien = e.GetField('|', 6);
    a.sieb2 = e.GetField('|', 7);
    a.linie = std::max(0, ParseLeadingInt(e.GetField('|', 8)));
    return a;
}

std::string BaueAnforderungsText(const CSiebAnforderung &a)
{
    const std::string relation = Trim(a.relation);
    if (relation.find('-') != std::string::npos)
        return a.untergrenze + "-" + a.wert;
    struct
    {
        std::string_view zeichen, code;
    } constexpr codes[] = {{"<=", "LE"}, {"<", "LT"}, {">=", "GE"}, {">", "GT"}, {"=", "EQ"}};
    // Two-character signs are checked before their one-character prefixes, so "<=" becomes LE; "="
    // is reached only when none of the others occurs. Example: wert "12.5" with "<=" gives
    // "12.5_LE".
    for (const auto &c : codes)
        if (relation.find(c.zeichen) != std::string::npos)
            return a.wert + "_" + std::string(c.code);
    return a.wert + "_";
}

std::string BaueSiebAnforderung(const CSiebAnforderung &a)
{
    // The line is clamped to 0 as on reading; kategorien and sieb2 are written unchanged.
    return a.sieb + "|" + BaueAnforderungsText(a) + "|" + Trim(BereinigeFreitext(a.bezeichnung)) +
           "|" + (a.zeichnen ? "1" : "0") + "|" + (a.rueckstand ? "1" : "0") + "|" +
           (a.auswerten ? "1" : "0") + "|" + a.kategorien + "|" + a.sieb2 + "|" +
           std::to_string(std::max(0, a.linie));
}

std::string NormiereGrenzwert(std::string_view text)
{
    // A typed ':' or ';' is a decimal point as much as ',' and '.'.
    std::string t(text);
    for (char &c : t)
        if (c == '.' || c == ':' || c == ';')
            c = ',';
    // Every separator became ',' above and only the first now turns into '.', so "1.2.3" goes to
    // "1,2,3", then "1.2,3", and the cut below keeps "1.2".
    if (const std::size_t p = t.find(','); p != std::string::npos)
        t[p] = '.';
    // A stored limit nobody can compute ("1e999", written elsewhere) stays as it stands: cut at
    // its 'e' it would become a limit of 1 nobody typed. OK stays disabled until one is typed.
    if (!IstRechenbar(t))
        return std::string(Trim(text));
    // The cut stops at the first character that is neither digit nor point, so a computable text
    // starting with a sign is cut to nothing.
    const std::size_t ende = t.find_first_not_of("1234567890.");
    // A lone point is no limit.
    return OhneZifferLeer(ende == std::string::npos ? t : t.substr(0, ende));
}

int PruefeGrenzen(const std::string &relation, const std::string &untergrenze,
                  const std::string &wert)
{
    if (relation.empty())
        return -1;
    // A limit that is no number ("." or "-") is refused as an empty one is.
    const auto zahl = [](const std::string &s) {
        return LeseGanzeZahl(ErsetzeDezimalTrenner(s)).value_or(-1.0);
    };
    // The comparisons yield a bool returned as 1 or 0. A range needs 0 <= lower < upper <= 100:
    // 10-50 gives 1, 50-10 or 10-10 gives 0, and a single limit of 120 gives 0.
    const double oben = zahl(wert);
    if (relation.find('-') != std::string::npos) {
        const double unten = zahl(untergrenze);
        return 0 <= unten && unten < oben && oben <= 100;
    }
    return 0 <= oben && oben <= 100;
}

std::string SiebBereichText(const std::string &eintrag)
{
    const CStringTool e(eintrag);
    // Fields 0 and 7 joined by " - "; without a second sieve the trailing " - " is stripped, so
    // sieve "8" alone gives "8".
    return ohneEndzeichen(e.GetField('|', 0) + " - " + e.GetField('|', 7), "- ");
}

std::string AnforderungsSpalte(const std::string &eintrag)
{
    const CStringTool e(eintrag);
    // A residue entry, field 4 "1", gets "  *)" after the formatted requirement.
    std::string text = FormatAnforderung(e.GetField('|', 1), 1);
    if (e.GetField('|', 4) == "1")
        text += "  *)";
    return text;
}

std::string LinienText(const std::string &eintrag, const std::string &linien)
{
    // Field 8 picks the line, whose name is field n of linien, or field 0 for n of 0 or less.
    // Example: field 8 "2" with linien "Std|A|B" gives "Linie 2 B".
    const int n = ParseLeadingInt(CStringTool(eintrag).GetField('|', 8));
    return "Linie " + std::to_string(n) + " " + CStringTool(linien).GetField('|', n > 0 ? n : 0);
}

bool HatRueckstand(const std::string &eintrag)
{
    return CStringTool(eintrag).GetField('|', 4) == "1";
}

std::string GetLinienText(int n)
{
    // Text 9020 is the standard line and 9020 + n line n, with the German text as fallback.
    if (n <= 0)
        return Uebersetzt(9020, "Standard");
    return Uebersetzt(9020 + n, "Linie " + std::to_string(n));
}

std::string GetLinienName(const std::string &linien, int n)
{
    return CStringTool(linien).GetField('|', n);
}

std::string SetzeLinienName(const std::string &linien, int n, const std::string &name)
{
    CStringTool t(linien);
    t.SetField('|', n, BereinigeFreitext(name));
    return t;
}

std::string VerbindeKategorien(const std::vector<std::string> &kategorien)
{
    std::string text;
    for (const std::string &k : kategorien)
        text += k + ", ";
    // Stripping trailing ',' and ' ' also removes any a last category ends with. Every ',' then
    // gets "<n>" before it: {"A", "B"} gives "A<n>, B".
    text = ohneEndzeichen(text, ", ");
    CStringTool t(text);
    t.FindReplace(",", "<n>,", true);
    return t;
}

std::vector<std::string> ZerlegeKategorien(const std::string &feld)
{
    std::vector<std::string> teile;
    if (feld.empty())
        return teile;
    const CStringTool t(feld);
    for (int i = 0; i < t.GetFieldCount(','); ++i) {
        // Each part is trimmed and a trailing "<n>" dropped, undoing VerbindeKategorien.
        std::string teil = Trim(t.GetField(',', i));
        if (teil.size() >= 3 && teil.compare(teil.size() - 3, 3, "<n>") == 0)
            teil.erase(teil.size() - 3);
        teile.push_back(teil);
    }
    return teile;
}

std::vector<std::string> LeseKategorienText(std::string_view bytes)
{
    std::vector<std::string> liste;
    bool drin = false;
    for (const std::string &z : pf::splitLines(bytes)) {
        const std::string zeile = pf::cp1252ToUtf8(z);
        if (!drin) {
            // rfind at position 0 tests whether the line starts with the marker; without a start
            // line nothing is read, without a stop line reading runs to the end.
            drin = zeile.rfind("KATEGORIEN START", 0) == 0;
            continue;
        }
        if (zeile.rfind("KATEGORIEN STOPP", 0) == 0)
            break;
        // Only the first bracketed text of a line is taken, with ',' turned into '.', so no
        // category holds the ',' that ZerlegeKategorien splits on.
        CStringTool k(CStringTool(zeile).GetDelimitedField("[", "]", 0));
        k.FindReplace(",", ".", true);
        if (!k.empty())
            liste.push_back(k);
    }
    return liste;
}

std::string BaueBezeichnungsHistorie(const std::string &aktuell,
                                     const std::vector<std::string> &eintraege)
{
    // An empty first field would end the list when it is read back.
    std::string text = aktuell;
    std::vector<std::string> gesehen{aktuell};
    for (const std::string &e : eintraege) {
        // The check runs before each addition, so gesehen holds at most 101 entries: the current
        // designation and 100 further ones.
        if (gesehen.size() > 100)
            break;
        // Empty entries and any already seen, the current one included, are skipped.
        if (e.empty() || std::find(gesehen.begin(), gesehen.end(), e) != gesehen.end())
            continue;
        gesehen.push_back(e);
        // No '|' goes in front while the text is still empty, which happens only for an empty
        // current designation.
        text += (text.empty() ? "" : "|") + e;
    }
    return text;
}

std::vector<std::string> ZerlegeBezeichnungsHistorie(const std::string &profilText)
{
    // An empty profile text gives the two default designations.
    return felder(profilText.empty() ? "Überkorn|Unterkorn" : profilText, '|');
}

std::vector<std::string> SiebAuswahlListe(const std::string &turm)
{
    // The list starts with an empty entry, then the tower's space-separated sizes up to the first
    // empty field, then text 7070.
    std::vector<std::string> liste{""};
    for (std::string &s : felder(turm, ' '))
        liste.push_back(std::move(s));
    liste.push_back(Uebersetzt(7070, "anderes Sieb"));
    return liste;
}

} // namespace lithspec
