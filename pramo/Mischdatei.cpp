/*
 * Turns selected tests into the text of a temporary mix file and handles the list line of stored
 * mix files. BaueMischdatei reads each test's sieve sizes and passing values, builds one MATERIAL
 * line per test with data through Komponente, fills in the equal share once the count is known,
 * orders the lines by the sort key of part 4 of field 30 and encodes the whole text as CP1252.
 * SucheListctrlDaten finds the LISTCTRLDATEN value that BaueMischungsZeile splits into display and
 * sort columns, and KopiereMischung renames a mix file's lines for a duplicate.
 */
#include "Mischdatei.h"

#include "Anforderung.h"
#include "StringTool.h"
#include "Versuch.h"
#include "Zahlen.h"
#include "platform/Codec.h"

#include <cctype>
#include <cstdio>

namespace {

// Bracket groups in order: parts 0, 4 and 3 of field 30, then sieves and values; the share
// placeholder with a fixed '1' and '0'; parts 3 and 4 of field 25 group 3; and '1' for a ballast
// test or when part 6 of field 7 is '1', else '0'.
std::string Komponente(const CVersuch &v, const std::string &siebe, const std::string &werte)
{
    const CStringTool preis(v.GetFeldGruppe(25, 3));
    const bool gleis = v.IsGleisschotterPruefung() || v.GetFeldTeil(7, 6) == "1";
    return "[" + v.GetFeldTeil(30, 0) + "   " + v.GetFeldTeil(30, 4) + " (" + v.GetFeldTeil(30, 3) +
           ")|" + siebe + "|" + werte + "][{{{ANTEIL}}}|1|0][" + preis.GetField('|', 3) + "|" +
           preis.GetField('|', 4) + "][" + (gleis ? "1" : "0") + "]";
}

// The sort key of a designation: "d/D" gives d * 1000 + D, anything else stays.
std::string Sortierschluessel(const std::string &bezeichnung)
{
    // Example: '2/8' gives 2 * 1000 + 8 = 2008, printed as '002008.000'; 'Sand/Kies' stays as it
    // is because neither side begins like a number.
    if (bezeichnung.find('/') == std::string::npos)
        return bezeichnung;
    double d = 0, gross = 0;
    const std::size_t strich = bezeichnung.find('/');
    const std::string links = bezeichnung.substr(0, strich);
    const std::string rechts = bezeichnung.substr(strich + 1);
    const auto istZahl = [](const std::string &s) {
        const std::string t = Trim(s);
        return !t.empty() && (std::isdigit(static_cast<unsigned char>(t[0])) || t[0] == '.' ||
                              t[0] == '-' || t[0] == '+');
    };
    if (!istZahl(links) || !istZahl(rechts))
        return bezeichnung;
    d = ParseLeadingDouble(links);
    gross = ParseLeadingDouble(rechts);
    char puffer[64];
    std::snprintf(puffer, sizeof puffer, "%010.3f", d * 1000 + gross);
    return puffer;
}

} // namespace

CMischdatei BaueMischdatei(std::span<const CVersuch *const> versuche, const std::string &stempel)
{
    CMischdatei datei;
    std::vector<std::string> komponenten, schluessel;
    for (const CVersuch *v : versuche) {
        std::string siebe, werte;
        if (!v->GetFeldTeil(3, 1).empty()) {
            siebe = SortiereAbsteigend(v->GetFeldTeil(6, 0));
            werte = v->GetFeldTeil(3, 1);
        } else {
            const CStringTool a(v->GetFeldTeil(26, 10));
            const CStringTool b(v->GetFeldTeil(26, 13));
            // Fields 1 to n - 1 of the two '@'-lists pair up as size and value, with field 0 and
            // the last field skipped; n below 4 counts the test as without data.
            const int n = a.GetFieldCount('@') - 1;
            if (n < 4) {
                ++datei.ohneDaten;
                continue;
            }
            for (int i = 1; i <= n - 1; ++i) {
                const std::string wert = b.GetField('@', i);
                // Sizes without a value are left out, so both lists stay aligned.
                if (wert.empty())
                    continue;
                siebe += (siebe.empty() ? "" : ";") + a.GetField('@', i);
                werte += (werte.empty() ? "" : ";") + wert;
            }
        }
        ++datei.mitDaten;
        komponenten.push_back(Komponente(*v, siebe, werte));
        schluessel.push_back(Sortierschluessel(v->GetFeldTeil(30, 4)));
    }
    if (komponenten.empty())
        return datei;
    // Share in thousandths by integer division: three components get 333 each.
    const std::string anteil = std::to_string(1000 / static_cast<int>(komponenten.size()));
    for (std::string &k : komponenten) {
        CStringTool t(k);
        t.FindReplace("{{{ANTEIL}}}", anteil, true);
        k = t;
    }
    // Bubble sort: equal keys keep their order.
    for (std::size_t i = 0; i + 1 < schluessel.size(); ++i)
        for (std::size_t j = 0; j + 1 < schluessel.size() - i; ++j)
            if (ParseLeadingDouble(schluessel[j]) > ParseLeadingDouble(schluessel[j + 1])) {
                // Keys and components swap together, so each key stays with its line.
                std::swap(schluessel[j], schluessel[j + 1]);
                std::swap(komponenten[j], komponenten[j + 1]);
            }
    std::string text = "BEZEICHNUNG=[unbenannt]\r\nKOPFTEXT_LINKS=[Mischungsempfehlung]\r\n"
                       "KOPFTEXT_RECHTS=[]\r\nANGELEGT_AM=[" +
                       stempel + "]\r\n";
    for (const std::string &k : komponenten)
        text += "MATERIAL=" + k + "\r\n";
    text += "ZIELTURM=[]\r\n";
    datei.text = pf::utf8ToCp1252(text);
    return datei;
}

bool SucheListctrlDaten(const std::vector<std::string> &zeilen, std::string &wert)
{
    for (const std::string &z : zeilen) {
        if (!z.starts_with("LISTCTRLDATEN="))
            continue;
        wert = CStringTool(z).GetDelimitedField("[", "]", 0);
        return true;
    }
    return false;
}

CMischungsZeile BaueMischungsZeile(const std::string &pfad, const std::string &listctrlDaten)
{
    const CStringTool d(listctrlDaten);
    CMischungsZeile z;
    z.pfad = pfad;
    z.spalten[1] = z.sortTexte[1] = d.GetField('|', 0);
    z.spalten[2] = d.GetField('|', 1);
    char puffer[32];
    // Column 2 sorts zero-padded to two digits, so '7' becomes '07' and sorts before '12'.
    std::snprintf(puffer, sizeof puffer, "%02d", ParseLeadingInt(z.spalten[2]));
    z.sortTexte[2] = puffer;
    z.spalten[3] = d.GetField('|', 2);
    const std::string &datum = z.spalten[3];
    // A date written DD.MM.YYYY sorts as YYYYMMDD; shorter texts sort as shown.
    if (datum.size() >= 10)
        z.sortTexte[3] = datum.substr(6, 4) + datum.substr(3, 2) + datum.substr(0, 2);
    else
        z.sortTexte[3] = datum;
    z.spalten[4] = z.sortTexte[4] = d.GetField('|', 3);
    z.spalten[5] = z.sortTexte[5] = pfad;
    return z;
}

// The lines arrive by value, so the caller's lines stay unchanged; neuerWert is set only when a
// LISTCTRLDATEN line exists.
std::vector<std::string> KopiereMischung(std::vector<std::string> zeilen, std::string &neuerWert)
{
    for (std::string &z : zeilen) {
        if (z.starts_with("BEZEICHNUNG=")) {
            z = "BEZEICHNUNG=[KOPIE VON " + CStringTool(z).GetDelimitedField("[", "]", 0) + "]";
        } else if (z.starts_with("LISTCTRLDATEN=")) {
            CStringTool t(z);
            t.FindReplace("LISTCTRLDATEN=[", "LISTCTRLDATEN=[KOPIE VON ", false);
            z = t;
            neuerWert = t.GetDelimitedField("[", "]", 0);
        }
    }
    return zeilen;
}
