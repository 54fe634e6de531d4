/*
 * Judges measured values against requirement texts and builds their display forms. LeseGrenze
 * turns a text into a Grenze, which holds a relation and one or two limits. PruefeAnforderung and
 * IstAnforderungEntscheidbar use that Grenze. FormatAnforderung and the two Vergleich lookups read
 * the same text through kRelationen. The remaining functions turn a requirement into chart
 * markers, search bracketed side-test entries, and sort ';'-separated number lists by value.
 */
#include "Anforderung.h"

#include "StringTool.h"
#include "Zahlen.h"
#include "platform/MessageBox.h"

#include <string_view>
#include <utility>

namespace {

// Pairs a relation code with its display sign, so the table can be searched in either direction.
struct Relation
{
    std::string_view code;
    std::string_view zeichen;
};

// Order matters: the first code found in a text decides.
constexpr Relation kRelationen[] = {{"_LE", "<="}, {"_LT", "<"}, {"_GE", ">="}, {"_GT", ">"}};

bool enthaelt(const std::string &text, std::string_view part)
{
    return text.find(part) != std::string::npos;
}

std::string ersetzeKomma(std::string text)
{
    for (char &c : text)
        if (c == ',')
            c = '.';
    return text;
}

// A '-' in the first place is a sign, not a range.
bool istBereich(const std::string &text)
{
    const std::size_t p = text.find('-');
    // "30-65" has its '-' at 2 and is a range; "-5_GE" has it at 0 and is not.
    return p != std::string::npos && p >= 1;
}

// The value formatted, without a final ".0".
std::string formatZahl(double wert, int nachkomma)
{
    std::string text = FormatFixed(wert, nachkomma);
    // For example "100.0" becomes "100", while "2.50" keeps all its digits.
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, ".0") == 0)
        text.erase(text.size() - 2);
    return text;
}

std::vector<std::string> elemente(const std::string &liste)
{
    const CStringTool tool(liste);
    std::vector<std::string> out;
    for (int i = 0;; ++i) {
        std::string e = tool.GetField(';', i);
        // The first empty field ends the list, so "3;;5" yields only "3".
        if (e.empty())
            break;
        out.push_back(std::move(e));
    }
    return out;
}

std::string verbinde(const std::vector<std::string> &teile)
{
    std::string out;
    for (std::size_t i = 0; i < teile.size(); ++i) {
        if (i)
            out += ';';
        out += teile[i];
    }
    return out;
}

} // namespace

namespace {

enum class Vergleich { Keine, Bereich, LE, LT, GE, GT, EQ };

struct Grenze
{
    Vergleich relation = Vergleich::Keine;
    double unten = 0; // the limit, or the lower end of a range
    double oben = 0;
};

// A limit text that holds no number at all (a relation whose value was left empty, "." or "-"
// where a raw edit left none) is no limit, not a 0.
bool ohneZahl(std::string_view text)
{
    std::size_t i = text.find_first_not_of(" \t\n\v\f\r");
    if (i == std::string_view::npos)
        return true;
    if (text[i] == '+' || text[i] == '-')
        ++i;
    if (i < text.size() && text[i] == '.')
        ++i;
    // "-.5" and "+3" count as numbers; "", ".", "-" and "abc" do not.
    return i >= text.size() || text[i] < '0' || text[i] > '9';
}

// What a requirement text compares with; Keine where it decides nothing: no relation, '#' (does
// not apply), or a limit that is no number or not computable (a raw edit of the definitions).
Grenze LeseGrenze(const std::string &anforderung)
{
    Grenze g;
    if (anforderung.empty() || enthaelt(anforderung, "#"))
        return g;
    CStringTool text(anforderung);
    text.FindReplace("_Z", "", true);
    // Decimal commas become points, so "1,5_LE" reads as 1.5.
    text = ersetzeKomma(text);
    if (istBereich(text)) {
        // Only the part before the first '_' is split at '-': "30-65_R" gives the ends "30" and
        // "65".
        const CStringTool bereich(text.GetField('_', 0));
        const std::string unten = bereich.GetField('-', 0), oben = bereich.GetField('-', 1);
        g.unten = ParseLeadingDouble(unten);
        g.oben = ParseLeadingDouble(oben);
        // If either end is no computable number, the relation stays Keine even though unten and
        // oben are set.
        if (!ohneZahl(unten) && !ohneZahl(oben) && IstRechenbar(g.unten) && IstRechenbar(g.oben))
            g.relation = Vergleich::Bereich;
        return g;
    }
    const std::string grenze = text.GetField('_', 0);
    g.unten = ParseLeadingDouble(grenze);
    if (ohneZahl(grenze) || !IstRechenbar(g.unten))
        return g;
    // The codes are tried in this order anywhere in the text. A number with no code, such as "5",
    // stays Keine.
    if (enthaelt(text, "_LE"))
        g.relation = Vergleich::LE;
    else if (enthaelt(text, "_LT"))
        g.relation = Vergleich::LT;
    else if (enthaelt(text, "_GE"))
        g.relation = Vergleich::GE;
    else if (enthaelt(text, "_GT"))
        g.relation = Vergleich::GT;
    else if (enthaelt(text, "_EQ"))
        g.relation = Vergleich::EQ;
    return g;
}

} // namespace

int PruefeAnforderung(const std::string &anforderung, const std::string &wert)
{
    // A value that is not computable (inf, nan, 1e999) is judged neither way.
    if (wert.empty() || !IstRechenbar(wert))
        return 0;
    const Grenze g = LeseGrenze(anforderung);
    const double v = ParseLeadingDouble(wert);
    // Every single-limit relation compares with unten; only Bereich also uses oben.
    const double x = g.unten;
    switch (g.relation) {
    case Vergleich::Keine:
        return 0;
    case Vergleich::Bereich:
        // An inverted range such as "65-30" shows the error and still returns 2 for every value,
        // since no v lies between.
        if (g.unten > g.oben)
            pf::MessageBox("Error 5137");
        return g.unten <= v && v <= g.oben ? 1 : 2;
    case Vergleich::LE:
        return v <= x ? 1 : 2;
    case Vergleich::LT:
        return v < x ? 1 : 2;
    case Vergleich::GE:
        return v >= x ? 1 : 2;
    case Vergleich::GT:
        return v > x ? 1 : 2;
    case Vergleich::EQ:
        return v > 99.99999 ? 1 : 2;
    }
    return 0;
}

bool IstAnforderungEntscheidbar(const std::string &anforderung)
{
    return LeseGrenze(anforderung).relation != Vergleich::Keine;
}

bool IstAnforderungErfuellt(const std::string &anforderung, const std::string &wert)
{
    return PruefeAnforderung(anforderung, wert) == 1;
}

std::string FormatAnforderung(const std::string &anforderung, int nachkomma)
{
    if (anforderung.empty())
        return {};
    const CStringTool text(ersetzeKomma(anforderung));

    std::string prefix;
    for (const Relation &r : kRelationen)
        if (enthaelt(text, r.code)) {
            prefix = std::string(r.zeichen) + " ";
            break;
        }
    // "_EQ" counts only when none of the codes in kRelationen is present.
    if (prefix.empty() && enthaelt(text, "_EQ"))
        prefix = "= ";

    // A limit that is not computable or no number (a raw edit of the definitions) shows as it
    // stands, never as "inf", hundreds of digits or a 0.
    const auto zahl = [nachkomma](const std::string &t) {
        // Only the part before '_' is shown, trimmed; for example "1.5_LE" gives "1.5".
        const std::string wert = Trim(CStringTool(t).GetField('_', 0));
        return !ohneZahl(wert) && IstRechenbar(wert)
                   ? formatZahl(ParseLeadingDouble(wert), nachkomma)
                   : wert;
    };
    // "1,5_LE" becomes "<= 1.5", with the digits taken from nachkomma.
    if (!prefix.empty())
        return prefix + zahl(text.GetField('_', 0));

    const std::string unten = text.GetField('-', 0);
    const std::string oben = text.GetField('-', 1);
    // With no relation, only a range with both ends shows; "-5" or "abc" yields an empty text.
    if (!istBereich(text) || unten.empty() || oben.empty())
        return {};
    return zahl(unten) + "-" + zahl(oben);
}

std::string GetVergleichscode(const std::string &text)
{
    // "<=" comes before "<" in the table, so "<= 5" maps to "_LE" and not to "_LT".
    for (const Relation &r : kRelationen)
        if (enthaelt(text, r.zeichen))
            return std::string(r.code);
    return {};
}

std::string GetVergleichszeichen(const std::string &text)
{
    for (const Relation &r : kRelationen)
        if (enthaelt(text, r.code))
            return std::string(r.zeichen);
    return {};
}

std::vector<CAnforderungsDreieck> GetAnforderungsDreiecke(double sieb,
                                                          const std::string &anforderung)
{
    const CStringTool text(anforderung);
    const std::string wertTeil = text.GetField('_', 0);
    const std::string relation = text.GetField('_', 1);

    if (!istBereich(wertTeil)) {
        double y = LeseZahl(wertTeil);
        bool oben = relation == "GE" || relation == "GT";
        // A third token "R" moves the marker to the residue. "10_LE_R" gives y = 90 with oben
        // flipped from false to true.
        if (text.GetField('_', 2) == "R") {
            y = 100 - y;
            oben = !oben;
        }
        return {{sieb, y, oben}};
    }
    const CStringTool bereich(wertTeil);
    const double a = LeseZahl(bereich.GetField('-', 0));
    const double b = LeseZahl(bereich.GetField('-', 1));
    // "30-65_R" gives markers at 70 (upper limit) and 35 (lower limit).
    if (relation == "R")
        return {{sieb, 100 - a, false}, {sieb, 100 - b, true}};
    // The lower end of a range is drawn as a lower-limit marker, the upper end as an upper-limit
    // one.
    return {{sieb, a, true}, {sieb, b, false}};
}

std::string SucheNebenpruefung(const std::string &eintraege, const std::string &key)
{
    const CStringTool tool(eintraege);
    for (int n = 0;; ++n) {
        std::string eintrag = tool.GetDelimitedField("[", "]", n);
        if (eintrag.empty())
            return {};
        // This is a prefix match, so key "VA" also matches "VA_KORNF|5-30". An empty key matches
        // the first entry.
        if (eintrag.compare(0, key.size(), key) == 0)
            return eintrag;
    }
}

std::string GetNebenpruefungEintrag(const std::string &datensatz, const std::string &key)
{
    // Only the brace-delimited group numbered 5 of the record is searched.
    return SucheNebenpruefung(CStringTool(datensatz).GetDelimitedField("{", "}", 5), key);
}

std::string SortiereAbsteigend(const std::string &liste)
{
    std::vector<std::string> e = elemente(liste);
    // A bubble sort that repeats passes until one swaps nothing, so "2;10;5" becomes "10;5;2".
    // Equal values keep their order.
    for (bool getauscht = true; getauscht;) {
        getauscht = false;
        for (std::size_t i = 0; i + 1 < e.size(); ++i)
            if (ParseLeadingDouble(e[i + 1]) > ParseLeadingDouble(e[i])) {
                std::swap(e[i], e[i + 1]);
                getauscht = true;
            }
    }
    return verbinde(e);
}

std::string SortiereAufsteigend(const std::string &liste)
{
    return SortiereListeAufsteigend(liste, ";");
}
