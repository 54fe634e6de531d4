/*
 * Builds the plain-text data sheet and the HTML view of a material definition, and compares two
 * definitions for the list sort. Both outputs follow the same path: the values are read from
 * CMaterialDef into a name-to-text map, special fields (sieve requirements, secondary tests, works
 * grading) are formatted first, and the map is then substituted into a template in a single pass.
 * The HTML path escapes each value before it turns its own break and colour markers into tags, so
 * those tags survive while the text they wrap stays inert.
 */
#include "MaterialDatenblatt.h"

#include "Anforderung.h"
#include "AppEinstellungen.h"
#include "LangFile.h"
#include "MaterialDef.h"
#include "StringTool.h"

#include <algorithm>
#include <map>
#include <string_view>

namespace {

// These lines are joined with CRLF, and each "%NAME%" in them is filled by GetDatenblatt.
const char *const kDatenblatt[] = {
    "",
    "=== DATENBLATT ===========================================",
    " ",
    "Bezeichnung:          %BEZEICHNUNG% ",
    " ",
    "ID:                   %ID% ",
    "Angelegt:             %CTIME% ",
    "zuletzt geändert:     %MTIME% ",
    " ",
    "Siebturm:             %SIEBTURM% ",
    "Werkstyp. Sieblinie:  %WTS% ",
    " ",
    "Materialart:          %SPEZ_1% ",
    "Vorschrift:           %SPEZ_2% ",
    "Prüfart:              %SPEZ_3% ",
    " ",
    "--- Siebanforderungen ------------------------------------",
    " ",
    "1. Sieb   2. Sieb   Anforderung   Bezeichnung ",
    "%SIEBANFORDERUNGEN% ",
    " ",
    "--- Nebenprüfungen ---------------------------------------",
    "%NEBENPRUEFUNGEN% ",
    "  (Anm: Eine detailierte Darstellung der Nebenprüfungen",
    "  erfolgt in einer späteren Version) ",
    " ",
    "==========================================================",
    "Datenblatt generiert: %DATUM% ",
    "pramo, Version 3.6.66, www.korvald.example",
};

// Keys in the order the row placeholders are filled; WTS and SIEBANFORDERUNGEN are prepared.
const char *const kHtmlSchluessel[] = {
    "ID",     "BEZEICHNUNG", "SIEBTURM",          "CTIME",   "MTIME",     "SPEZ_1", "SPEZ_2",
    "SPEZ_3", "WTS",         "SIEBANFORDERUNGEN", "GRUNDPR", "GRUNDPRDAT"};

// Maps a list column (1 to 9) to its definition key; index 0 is never returned.
const char *const kSpalten[] = {"",   "BEZEICHNUNG", "SPEZ_1", "SPEZ_2",  "SPEZ_3",
                                "ID", "CTIME",       "MTIME",  "GRUNDPR", "GRUNDPRDAT"};

constexpr std::string_view kZeilenwechsel = "\xc2\xbf"; // '¿', the stored line-break mark
// Opens the blue span that alternate sieve rows and the {BLUEFONT_ON} marker turn into.
constexpr std::string_view kBlauAn = "<span class=\"bluefont\">";

std::string ersetzt(std::string text, std::string_view alt, std::string_view neu)
{
    CStringTool t(std::move(text));
    t.FindReplace(alt, neu, true);
    return t;
}

// Since everything goes through one pass, an '&' produced for an entity is never escaped a second
// time.
std::string html(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Fills every placeholder (open, name, close) of the template whose name the map knows, in one
// pass, so that a value that happens to look like a placeholder is shown as it is.
std::string fuelleVorlage(std::string_view vorlage, char auf, char zu,
                          const std::map<std::string, std::string, std::less<>> &werte)
{
    std::string out;
    out.reserve(vorlage.size());
    std::size_t i = 0;
    while (i < vorlage.size()) {
        // An opener with no closer, or with a name the map lacks, is copied as one character and
        // scanning resumes right after it, so its closer may open the next placeholder: with '%',
        // "%%ID%" first tries the empty name at positions 0 to 1, copies the '%', then fills
        // "%ID%".
        if (vorlage[i] == auf) {
            const std::size_t ende = vorlage.find(zu, i + 1);
            if (ende != std::string_view::npos) {
                const auto it = werte.find(vorlage.substr(i + 1, ende - i - 1));
                if (it != werte.end()) {
                    out += it->second;
                    i = ende + 1;
                    continue;
                }
            }
        }
        out += vorlage[i++];
    }
    return out;
}

// Width in characters, not bytes, so that umlauts pad as on the original code page.
std::string links(const std::string &text, std::size_t breite)
{
    const std::size_t zeichen = ZeichenAnzahl(text);
    // Longer text is returned whole, not cut, so an overlong column pushes the ones after it to
    // the right.
    return zeichen >= breite ? text : text + std::string(breite - zeichen, ' ');
}

std::string teil(const std::string &text, int n)
{
    return CStringTool(text).GetField('|', n);
}

std::string siebanforderungenText(const std::string &wert)
{
    std::string out;
    const CStringTool liste(wert);
    // The list ends at the first empty '@'-entry, so an empty entry in the middle hides every
    // entry after it.
    for (int i = 0;; ++i) {
        const std::string e = liste.GetField('@', i);
        if (e.empty())
            break;
        // Each row starts with CRLF; the widths 9, 9 and 13 line up under the column header of the
        // sheet.
        out += "\r\n" + links(teil(e, 0), 9) + " " + links(teil(e, 7), 9) + " " +
               links(FormatAnforderung(teil(e, 1), 1), 13) + " " + teil(e, 2);
    }
    return out;
}

std::string nebenpruefungenText(const std::string &wert)
{
    std::string out;
    const CStringTool liste(wert);
    for (int i = 0;; ++i) {
        const std::string e = liste.GetDelimitedField("[", "]", i);
        if (e.empty())
            break;
        // Each '[...]' entry is listed by the test name of its first '|'-field.
        out += "\r\n" + GetPruefartName(teil(e, 0));
    }
    return out;
}

std::string wtsText(const std::string &wts)
{
    // Order matters: blanks become '/' before '@' become blanks, so "a b@c" gives "a/b c"; the
    // other order would turn every separator into '/'.
    return ersetzt(ersetzt(wts, " ", "/"), "@", " ");
}

// Category markup as HTML: "<t>" lowers until "<n>", "<k>" is a comma. A raised part has no
// counterpart in the overview; its mark is dropped so that it does not show as text.
std::string kategorienHtml(std::string_view kat)
{
    std::string out;
    int tief = 0, normal = 0;
    std::size_t i = 0;
    while (i < kat.size()) {
        const std::string_view rest = kat.substr(i);
        // Each tag is three characters long, so the shared step below skips it.
        if (rest.starts_with("<k>")) {
            out += ',';
        } else if (rest.starts_with("<t>")) {
            out += "<sub>";
            ++tief;
        } else if (rest.starts_with("<n>")) {
            out += "</sub>";
            ++normal;
        } else if (rest.starts_with("<h>")) {
        } else {
            out += html(kat.substr(i, 1));
            ++i;
            continue;
        }
        i += 3;
    }
    // Only one opened and never closed lowering is closed here: "A<t>1" gives "A<sub>1</sub>".
    if (tief == 1 && normal == 0)
        out += "</sub>";
    return out;
}

std::string siebanforderungenHtml(const std::string &wert)
{
    std::string out;
    const CStringTool liste(wert);
    for (int i = 0;; ++i) {
        const std::string e = liste.GetField('@', i);
        if (e.empty())
            break;
        std::string zeile;
        if (const std::string bez = teil(e, 2); !bez.empty())
            zeile += html(bez) + "{{BR}}";
        zeile += html(teil(e, 0));
        if (const std::string sieb2 = teil(e, 7); !sieb2.empty()) {
            zeile += '-';
            zeile += html(sieb2);
        }
        zeile += "mm / ";
        zeile += html(FormatAnforderung(teil(e, 1), 1));
        zeile += '%';
        if (const std::string kat = teil(e, 6); !kat.empty()) {
            zeile += " / ";
            zeile += kategorienHtml(kat);
        }
        // Every second row (indices 1, 3, ...) is shown in blue, so that adjacent rows stand
        // apart.
        if (i % 2 == 1)
            zeile = std::string(kBlauAn) + zeile + "</span>";
        out += zeile + "\n";
    }
    // Trailing whitespace is trimmed so that the last row gets no break; an all-blank result
    // becomes empty, since ende is npos.
    const std::size_t ende = out.find_last_not_of(" \t\r\n\v\f");
    out.erase(ende == std::string::npos ? 0 : ende + 1);
    // The row breaks become {{BR}} here, and GetHtml turns them into <br /> after the escaping.
    return ersetzt(out, "\n", "{{BR}}");
}

std::string ja()
{
    return Uebersetzt(6000, "ja");
}

std::string blau(const std::string &x)
{
    return "{BLUEFONT_ON}" + x + "{BLUEFONT_OFF}";
}

std::string f1(const std::string &anforderung)
{
    return FormatAnforderung(anforderung, 1);
}

// A fraction list longer than 30 characters breaks once, at the first blank from a little
// before its middle.
std::string brichFraktionen(std::string liste)
{
    // A length above 30 keeps size/2 - 10 at 5 or more; for 40 characters the search starts at
    // index 10, and the blank found becomes the stored break mark.
    if (liste.size() > 30) {
        const std::size_t p = liste.find(' ', liste.size() / 2 - 10);
        if (p != std::string::npos && p > 0)
            liste.replace(p, 1, kZeilenwechsel);
    }
    return liste;
}

void entferneZeilenwechselAmEnde(std::string &text)
{
    // Removes every trailing break mark, not just the last one.
    while (text.ends_with(kZeilenwechsel))
        text.erase(text.size() - kZeilenwechsel.size());
}

} // namespace

std::string GetDatenblatt(const CMaterialDef &def)
{
    std::map<std::string, std::string, std::less<>> werte;
    // Raw values are stored first; the formatted fields and the current timestamp in DATUM follow.
    for (const char *key : {"ID", "BEZEICHNUNG", "SIEBTURM", "CTIME", "MTIME", "SPEZ_1", "SPEZ_2",
                            "SPEZ_3", "GRUNDPR", "GRUNDPRDAT"})
        werte[key] = def.GetWert(key);
    werte["WTS"] = wtsText(def.GetWert("WTS"));
    werte["SIEBANFORDERUNGEN"] = siebanforderungenText(def.GetWert("SIEBANFORDERUNGEN"));
    werte["NEBENPRUEFUNGEN"] = nebenpruefungenText(def.GetWert("NEBENPRUEFUNGEN"));
    werte["DATUM"] = GetZeitstempelJetzt();

    std::string vorlage;
    for (const char *zeile : kDatenblatt) {
        vorlage += zeile;
        vorlage += "\r\n";
    }
    // Since the fill is a single pass, a value that contains '%' cannot trigger a further
    // substitution.
    return fuelleVorlage(vorlage, '%', '%', werte);
}

std::string GetHtml(const CMaterialDef &def, const std::string &vorlage)
{
    std::map<std::string, std::string, std::less<>> werte;
    // The sieve rows and WTS get their own HTML; each other value is only escaped. {{BR}} becomes
    // <br /> after the escaping so that the tag itself stays unescaped.
    for (const char *key : kHtmlSchluessel) {
        const std::string wert = def.GetWert(key);
        std::string text;
        if (std::string_view(key) == "SIEBANFORDERUNGEN")
            text = siebanforderungenHtml(wert);
        else if (std::string_view(key) == "WTS")
            text = html(wtsText(wert));
        else
            text = html(wert);
        werte[key] = ersetzt(text, "{{BR}}", "<br />");
    }
    const CStringTool neben(def.GetWert("NEBENPRUEFUNGEN"));
    for (int i = 0;; ++i) {
        const std::string e = neben.GetDelimitedField("[", "]", i);
        if (e.empty())
            break;
        // emplace does not overwrite, so if two entries share a test key the first one is kept,
        // and a test key that matches a field key keeps the field value.
        werte.emplace(teil(e, 0), GetNebenpruefungenHtml(e));
    }
    // Every known test key that has no entry is filled with empty text, so its placeholder
    // disappears instead of showing its name; the key table ends at its first empty key.
    for (const std::string_view key : g_aPruefartSchluessel) {
        if (key.empty())
            break;
        werte.emplace(key, std::string());
    }
    return fuelleVorlage(vorlage, '{', '}', werte);
}

std::string GetNebenpruefungenHtml(const std::string &eintrag)
{
    const std::string key = teil(eintrag, 0);
    // By default a secondary test shows only the translated "yes".
    std::string text = ja();
    if (key == "VA_KORNF") {
        text.clear();
        if (const std::string grenze = teil(eintrag, 1); !grenze.empty())
            text += "<= " + grenze + std::string(kZeilenwechsel);
        if (teil(eintrag, 2) == "1")
            text += Uebersetzt(5020, "Fraktionen: ") +
                    brichFraktionen(ersetzt(ersetzt(teil(eintrag, 3), "-", "/"), "_", " "));
        // Trailing break marks are removed, and if neither a limit nor fractions were given the
        // entry falls back to "yes".
        entferneZeilenwechselAmEnde(text);
        if (text.empty())
            text = ja();
    } else if (key == "VA_BRUCH") {
        // Stored break marks in the fraction list turn into blanks first, so that brichFraktionen
        // sets the only break.
        text = ">50%: " + blau(f1(teil(eintrag, 1)) + "%") + "; " +
               "<10%: " + blau(f1(teil(eintrag, 2)) + "%") + "{BR}" +
               "Fraktionen: " + brichFraktionen(ersetzt(teil(eintrag, 4), kZeilenwechsel, " "));
    } else if (key == "VA_RCZUS") {
        text.clear();
        const CStringTool namen(teil(eintrag, 1));
        const CStringTool werte(teil(eintrag, 2));
        // Up to 10 names are read; the values are paired with them by index, and a slot whose name
        // is empty is skipped.
        for (int i = 0; i < 10; ++i) {
            const std::string name = namen.GetField('@', i);
            if (!name.empty())
                text += name + " " + blau(f1(werte.GetField('@', i)) + "%") +
                        std::string(kZeilenwechsel);
        }
        entferneZeilenwechselAmEnde(text);
    } else if (key == "VA_UWERT" || key == "VA_WASSERG" || key == "VA_PLATT" || key == "VA_100MM" ||
               key == "VA_FLIESSK") {
        // These tests show their formatted limit where one is set, and "yes" otherwise.
        if (const std::string grenze = teil(eintrag, 1); !grenze.empty())
            text = f1(grenze);
    }
    // The break marks become {BR} before the escaping, because html() leaves braces alone; only
    // after it are {BR} and the colour markers turned into tags, so those tags stay unescaped
    // while text such as "<= " becomes "&lt;= ".
    text = html(ersetzt(text, kZeilenwechsel, "{BR}"));
    text = ersetzt(text, "{BR}", "<br />");
    text = ersetzt(text, "{BLUEFONT_ON}", kBlauAn);
    return ersetzt(text, "{BLUEFONT_OFF}", "</span>");
}

std::string GetMaterialSpaltenSchluessel(int spalte)
{
    return spalte >= 1 && spalte <= 9 ? kSpalten[spalte] : "";
}

int VergleicheEintraege(const CMaterialDef &a, const CMaterialDef &b, int sortierCode)
{
    // Codes above 100 sort descending: 102 picks column 2 (SPEZ_1) and swaps the two sides.
    const bool absteigend = sortierCode > 100;
    const std::string key =
        GetMaterialSpaltenSchluessel(absteigend ? sortierCode - 100 : sortierCode);
    // An unknown column reports every pair as equal.
    if (key.empty())
        return 0;
    const CMaterialDef &links = absteigend ? b : a;
    const CMaterialDef &rechts = absteigend ? a : b;
    const std::string x = links.GetListenText(key);
    const std::string y = rechts.GetListenText(key);
    const std::size_t n = std::min(x.size(), y.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Only ASCII letters are folded to lower case, and the bytes are compared unsigned, so
        // UTF-8 umlauts sort after every ASCII character.
        auto klein = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a')
                                        : static_cast<unsigned char>(c);
        };
        const int d = klein(x[i]) - klein(y[i]);
        if (d != 0)
            return d < 0 ? -1 : 1;
    }
    // When one text is a prefix of the other, the shorter one sorts first; the result is always
    // -1, 0 or 1.
    return x.size() == y.size() ? 0 : (x.size() < y.size() ? -1 : 1);
}
