/*
 * Translates between a material definition's keyed record and the editor's values for New, Edit
 * and Duplicate. It also handles the plant-typical curve text ("size passing" entries joined by
 * '@'), which is split into rows, rebuilt and shown. Other functions clean typed prices and
 * passings, fill the HTML overview from a row template and name its file. Edit reports whether the
 * record really changed, so the modification time moves only then.
 */
#include "Definition.h"

#include "Dezimal.h"
#include "Freitext.h"
#include "MaterialDatenblatt.h"
#include "MaterialDef.h"
#include "SiebTurmTool.h"
#include "StringTool.h"
#include "Zahlen.h"

#include <algorithm>
#include <cstdio>

namespace lithspec {

namespace {

// Indexed in step with CEditorWerte::spez.
constexpr const char *kSpezSchluessel[3] = {"SPEZ_1", "SPEZ_2", "SPEZ_3"};

// The base-price date as stored.
std::string grundpreisDatum(const CEditorWerte &w)
{
    // A kept stored text wins over the date fields until the editor empties it.
    if (!w.grundpreisDatumText.empty())
        return w.grundpreisDatumText;
    Zeitpunkt z;
    z.jahr = w.jahr;
    z.monat = w.monat;
    z.tag = w.tag;
    return FormatiereDatum(z);
}

bool istTag(int jahr, int monat, int tag)
{
    static const int tage[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (jahr < 1 || jahr > 9999 || monat < 1 || monat > 12 || tag < 1)
        return false;
    // Gregorian leap rule: 1900 is no leap year, 2000 is, so 29 February is refused only in the
    // former.
    const bool schalt = (jahr % 4 == 0 && jahr % 100 != 0) || jahr % 400 == 0;
    return tag <= tage[monat - 1] + (monat == 2 && schalt ? 1 : 0);
}

// The keys New and Edit write alike.
void schreibeGemeinsam(CMaterialDef &def, const CEditorWerte &w)
{
    // Name and spec texts are cleaned first, the name also cut to 30 characters; the other values
    // are written as they stand, and the last three keys get fixed values.
    def.SetWert("BEZEICHNUNG", BereinigeName(w.name));
    def.SetWert("SIEBTURM", w.turm);
    def.SetWert("SIEBANFORDERUNGEN", w.anforderungen);
    def.SetWert("SIEBANFLINIEN", w.linien);
    def.SetWert("WTS", w.wts);
    for (int i = 0; i < 3; ++i)
        def.SetWert(kSpezSchluessel[i], BereinigeFreitext(w.spez[i]));
    def.SetWert("NEBENPRUEFUNGEN", w.nebenpruefungen);
    def.SetWert("ANZ_SIEBUNGEN", "1");
    def.SetWert("X_VON", "0.02");
    def.SetWert("X_BIS", "100.0");
}

} // namespace

CEditorWerte WerteFuerNeu(const Zeitpunkt &heute)
{
    CEditorWerte w;
    w.name = "unbenannt";
    w.jahr = heute.jahr;
    w.monat = heute.monat;
    w.tag = heute.tag;
    return w;
}

CEditorWerte WerteAusDefinition(const CMaterialDef &def, const Zeitpunkt &heute)
{
    // Starting from the New values means a missing or unusable date gives today.
    CEditorWerte w = WerteFuerNeu(heute);
    w.name = def.GetWert("BEZEICHNUNG");
    w.turm = NormiereSiebturm(def.GetWert("SIEBTURM"), " ", " ");
    w.anforderungen = def.GetWert("SIEBANFORDERUNGEN");
    w.linien = def.GetWert("SIEBANFLINIEN");
    w.wts = def.GetWert("WTS");
    for (int i = 0; i < 3; ++i)
        w.spez[i] = def.GetWert(kSpezSchluessel[i]);
    w.grundpreis = def.GetWert("GRUNDPR");
    w.nebenpruefungen = def.GetWert("NEBENPRUEFUNGEN");
    // Built from the stored name, not the cleaned one.
    w.vorschauText = BaueSdmMaterialString(def.GetWert("BEZEICHNUNG"), def.GetWert("ID"));
    const std::string datum = def.GetWert("GRUNDPRDAT");
    // Any other length leaves today's date and no kept text.
    if (datum.size() == 10) {
        const int jahr = ParseLeadingInt(datum.substr(0, 4));
        const int monat = ParseLeadingInt(datum.substr(5, 2));
        const int tag = ParseLeadingInt(datum.substr(8, 2));
        // Only digits where the year, month and day stand: "15.06.2024" is no year 15.
        const bool ziffern = std::all_of(datum.begin(), datum.end(), [&datum](const char &c) {
            // The index comes from the character's address, which works because all_of walks the
            // string by reference; positions 4 and 7 accept any separator. "0000-06-15" has digits
            // in place but no year 0, so it is kept as text.
            const auto i = &c - datum.data();
            return i == 4 || i == 7 || (c >= '0' && c <= '9');
        });
        if (ziffern && istTag(jahr, monat, tag)) {
            w.jahr = jahr;
            w.monat = monat;
            w.tag = tag;
        } else {
            w.grundpreisDatumText = datum;
        }
    }
    return w;
}

void SchreibeNeu(CMaterialDef &def, const CEditorWerte &w, const std::string &id)
{
    def.SetWert("ID", "SDM-" + id);
    schreibeGemeinsam(def, w);
    // New writes the formatted price and date unconditionally, without Edit's test below.
    def.SetWert("GRUNDPR", FormatiereGrundpreis(w.grundpreis));
    def.SetWert("GRUNDPRDAT", grundpreisDatum(w));
}

bool SchreibeAenderung(CMaterialDef &def, const CEditorWerte &w, const Zeitpunkt &jetzt)
{
    // The whole record is compared before and after, so unchanged values leave MTIME alone.
    const std::string vorher = def.GetDatensatz();
    schreibeGemeinsam(def, w);
    const std::string preis = FormatiereGrundpreis(w.grundpreis);
    // A price text that is not computable is kept; a computable one of 0 or less empties both
    // price and date, e.g. "0" gives "0.00", which is not > 0.
    const bool mitPreis = !IstRechenbar(preis) || LeseZahl(preis) > 0;
    def.SetWert("GRUNDPR", mitPreis ? preis : std::string());
    def.SetWert("GRUNDPRDAT", mitPreis ? grundpreisDatum(w) : std::string());
    if (def.GetDatensatz() == vorher)
        return false;
    def.SetWert("MTIME", FormatiereZeitstempel(jetzt));
    return true;
}

void Dupliziere(CMaterialDef &kopie, const CMaterialDef &original, const std::string &id)
{
    // Every key is copied, then name, ID and CTIME are overwritten; "(dub) " takes 6 of the 30
    // characters, leaving 24 for the name.
    kopie.SetDatensatz(original.GetDatensatz());
    kopie.SetWert("BEZEICHNUNG", ErsteZeichen("(dub) " + original.GetWert("BEZEICHNUNG"), 30));
    kopie.SetWert("ID", "SDM-" + id);
    kopie.SetWert("CTIME", NormiereZeitstempel("SDM-" + id));
}

std::string BaueSdmMaterialString(const std::string &name, const std::string &id)
{
    // Name and id sit at fixed positions in a fixed field layout.
    return "SDM;;" + name + ";;;;;;[" + id +
           "];;;;;;;;;;;;;;;;;;;#;;#;#;#;#;;#;#;;#;#;;#;#;;#;#;;#;#;;#;#;;#;;#;#;;#;;#;#"
           ";;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#";
}

std::vector<std::pair<std::string, std::string>> WtsZeilen(const std::string &turm,
                                                           const std::string &wts)
{
    std::vector<std::pair<std::string, std::string>> zeilen;
    const CStringTool t(turm);
    const CStringTool kurve(wts);
    for (int i = 0;; ++i) {
        const std::string sieb = t.GetField(' ', i);
        if (sieb.empty())
            break;
        std::string durchgang;
        for (int k = 0;; ++k) {
            const CStringTool e(kurve.GetField('@', k));
            if (e.empty())
                break;
            if (e.GetField(' ', 0) == sieb)
                durchgang = e.GetField(' ', 1);
        }
        zeilen.emplace_back(sieb, durchgang);
    }
    return zeilen;
}

std::string BaueWts(const std::vector<std::pair<std::string, std::string>> &zeilen)
{
    std::string text;
    for (const auto &[sieb, durchgang] : zeilen) {
        std::string d = durchgang;
        while (!d.empty() && (d.back() == ' ' || d.back() == '\t'))
            d.pop_back();
        // Rows whose passing is empty or only blanks and tabs are left out.
        if (!d.empty())
            text += sieb + " " + durchgang + "@";
    }
    while (!text.empty() && text.back() == '@')
        text.pop_back();
    return text;
}

std::string ZeigeWts(const std::string &wts)
{
    std::string text;
    const CStringTool kurve(wts);
    for (int k = 0;; ++k) {
        CStringTool e(kurve.GetField('@', k));
        if (e.empty())
            break;
        e.FindReplace(" ", "/", true);
        text += e + " ";
    }
    return text;
}

std::string NormiereDurchgang(const std::string &text)
{
    // Cleaned as a free text before trimming, then ',' becomes '.', so "45,5" is stored as "45.5".
    CStringTool t(Trim(BereinigeFreitext(text)));
    t.FindReplace(",", ".", true);
    return t;
}

std::string FormatiereGrundpreis(const std::string &text)
{
    // A stored price that is not computable stays as it stands, as the mix program keeps it.
    if (!IstRechenbar(text))
        return Trim(text);
    // Rounded from the digits as typed: "1,005" is 1.01.
    return FormatiereDezimal(LeseDezimal(text), 2);
}

std::optional<std::string> BaueUebersicht(const std::string &vorlage,
                                          const std::vector<const CMaterialDef *> &defs)
{
    constexpr std::string_view kAnfang = "<!--{TEMPLATE}";
    constexpr std::string_view kEnde = "{/TEMPLATE}-->";
    const std::size_t a = vorlage.find(kAnfang);
    const std::size_t e = vorlage.find(kEnde);
    // Uses the first of each marker, and the end marker must not overlap the start one.
    if (a == std::string::npos || e == std::string::npos || e < a + kAnfang.size())
        return std::nullopt;
    const std::string zeile = vorlage.substr(a + kAnfang.size(), e - a - kAnfang.size());
    std::string zeilen;
    for (const CMaterialDef *d : defs) {
        // The values' own "{{BR}}" are replaced inside GetHtml; this takes the template's.
        CStringTool z(GetHtml(*d, zeile));
        z.FindReplace("{{BR}}", "<br />", true);
        zeilen += z;
    }
    CStringTool text(vorlage);
    // The template block itself stays in the output as an HTML comment; only the target marker is
    // replaced.
    text.FindReplace("<!--{TEMPLATE-TARGET}-->", zeilen, true);
    return std::string(text);
}

std::string UebersichtDateiname(const Zeitpunkt &z)
{
    char b[64];
    // Each field is padded with zeros, e.g. minute 5 becomes "05".
    std::snprintf(b, sizeof b, "lithspec_uebersicht_%04d%02d%02d_%02d%02d", z.jahr, z.monat, z.tag,
                  z.stunde, z.minute);
    return b;
}

} // namespace lithspec
