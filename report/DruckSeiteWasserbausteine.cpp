/*
 * Draws the stone pages of a report from the '@'- and blank-separated fields of section 26.
 * ZeichneWasserbausteine is the entry point. When Teil(26, 0) is "1", it sends page 0 to
 * ZeichneGroessenverteilung (sieve table, passing requirements, category table, curve) and any
 * other page to ZeichneSteinform. Otherwise page 0 gets the mass requirements, the mass curve and
 * stones 1–50, and page 1 gets stones 51–220 with the column sums. The free helpers each draw one
 * table at a given origin, using the shared column edges in kSteinliste and kSteinform, and each
 * page method holds a WbsZustand for its body.
 */
#include "Dezimal.h"
#include "DruckHilfen.h"
#include "DruckSeite.h"
#include "DruckText.h"
#include "StringTool.h"
#include "Versuch.h"
#include "Zahlen.h"

#include <optional>
#include <span>

using drucken::eintrag;
using drucken::linie;
using drucken::mittig;
using drucken::text;

namespace {

// A solid black pen of width 5, set by all three page methods.
const pf::Pen kSchwarz5{pf::PenStyle::Solid, 5, pf::rgb(0, 0, 0)};

// Column edges of the stone list and the stone-shape table from a column's left edge.
constexpr int kSteinliste[] = {0, 500, 1550, 2600, 3650, 4700, 5750, 6600, 7450, 8500};
// These five columns have the same edges as the first five of kSteinliste.
constexpr int kSteinform[] = {0, 500, 1550, 2600, 3650, 4700};

// The column edges of a stone's line down to its foot and its number in the first column.
void steinZeile(pf::Dc &dc, int x, int y, std::span<const int> kanten, int nummer)
{
    // Each row draws a 280-high line at every edge and right-aligns the number 50 inside the first
    // column. kanten needs at least two entries.
    for (int kante : kanten)
        linie(dc, x + kante, y, x + kante, y - 280);
    text(dc, pf::HAlign::Right, x + kanten[1] - 50, y, std::to_string(nummer));
}

std::string hochTief(const std::string &kategorie)
{
    // Blanks in the category become "<t>" markers for DruckeHochTiefText.
    CStringTool t(kategorie);
    t.FindReplace(" ", "<t>", true);
    return t;
}

// The chart state guard with a transparent background.
class WbsZustand
{
public:
    explicit WbsZustand(pf::Dc &dc) { m_zustand.Sichern(dc, CDiaDCZustand::kTransparent); }
    ~WbsZustand() { m_zustand.Wiederherstellen(); }
    WbsZustand(const WbsZustand &) = delete;
    WbsZustand &operator=(const WbsZustand &) = delete;

private:
    CDiaDCZustand m_zustand;
};

} // namespace

std::string OhneNachkommaNullen(std::string zahl)
{
    // Only decimals are cut: a whole "300" keeps its zeros.
    if (zahl.find('.') == std::string::npos)
        return zahl;
    // "12.500" becomes "12.5" and "3.0" becomes "3".
    while (!zahl.empty() && zahl.back() == '0')
        zahl.pop_back();
    if (!zahl.empty() && zahl.back() == '.')
        zahl.pop_back();
    return zahl;
}

void ZeichneSiebdurchgangAnforderungen(pf::Dc &dc, int x, int y, std::string siebe,
                                       const std::string &ist, const std::string &soll,
                                       const std::string &erfuellt)
{
    // Trailing blanks are trimmed first so that they do not count as extra empty sieves.
    while (!siebe.empty() && siebe.back() == ' ')
        siebe.pop_back();
    // An empty list gives no data rows, only the header row and the bottom line.
    const int n = siebe.empty() ? 0 : CStringTool(siebe).GetFieldCount(' ');
    const int rechts = x + 6600;
    // Row 0 is the header, and rows 1..n hold sieve k - 1. Each row is 390 high with its own top
    // line and verticals.
    for (int k = 0; k <= n; ++k) {
        const int oben = y - 390 * k;
        linie(dc, x, oben, rechts, oben);
        for (int dx : {0, 2100, 3600, 5100, 6600})
            linie(dc, x + dx, oben, x + dx, oben - 390);
        if (k == 0) {
            text(dc, pf::HAlign::Right, x + 1950, oben, LadeText(7606, "Sieb [mm]"));
            text(dc, pf::HAlign::Right, x + 3450, oben, LadeText(6395, "Ist [%]"));
            text(dc, pf::HAlign::Right, x + 4950, oben, LadeText(6396, "Soll [%]"));
            text(dc, pf::HAlign::Right, x + 6450, oben, LadeText(6397, "erfüllt?"));
            continue;
        }
        // The decimal points stand one below the other.
        const std::string sieb = eintrag(siebe, ' ', k - 1);
        const std::size_t punkt = sieb.find('.');
        text(dc, pf::HAlign::Right, x + 1740, oben, sieb.substr(0, punkt));
        if (punkt != std::string::npos && punkt + 1 < sieb.size())
            text(dc, pf::HAlign::Right, x + 1980, oben, sieb.substr(punkt));
        text(dc, pf::HAlign::Right, x + 3450, oben, eintrag(ist, ' ', k - 1));
        text(dc, pf::HAlign::Right, x + 4950, oben, eintrag(soll, ' ', k - 1));
        text(dc, pf::HAlign::Right, x + 6450, oben, eintrag(erfuellt, ' ', k - 1));
    }
    // The closing line lies below the last row at y - 390(n + 1).
    const int unten = y - 390 * (n + 1);
    linie(dc, x, unten, rechts, unten);
}

void ZeichneKategorieTabelle(pf::Dc &dc, int x, int y, const std::string &kategorie)
{
    // The top line of row 3 is skipped, and the 3500 edge appears only from row 3 on. Rows 2 and 3
    // thus form a two-line header, with the "Schlecht geformt" heading spanning two columns.
    for (int k = 0; k < 5; ++k) {
        const int oben = y - 390 * k;
        if (k != 3)
            linie(dc, x, oben, x + 8000, oben);
        for (int dx : {0, 2000, 3500, 5000, 6500, 8000})
            if (dx != 3500 || k >= 3)
                linie(dc, x + dx, oben, x + dx, oben - 390);
    }
    // The bottom line lies at y - 1950, five rows of 390.
    linie(dc, x, y - 1950, x + 8000, y - 1950);

    const auto zeile = [&](int k, int dx, const std::string &t) {
        text(dc, pf::HAlign::Center, x + dx, y - 390 * k, t);
    };
    zeile(0, 1000, LadeText(6410, "Kategorie"));
    zeile(0, 3500, eintrag(kategorie, '@', 0));
    zeile(2, 1000, LadeText(7602, "Anz. gültige"));
    zeile(2, 3500, LadeText(6411, "Schlecht geformt"));
    zeile(2, 5750, LadeText(6412, "Sollwert"));
    zeile(2, 7250, LadeText(6413, "Anford."));
    zeile(3, 1000, LadeText(6414, "Werte"));
    zeile(3, 2750, LadeText(6415, "Anzahl"));
    zeile(3, 4250, "[%]");
    zeile(3, 5750, "[%]");
    zeile(3, 7250, LadeText(6416, "erfüllt?"));
    const int spalten[] = {1000, 2750, 4250, 5750};
    for (int i = 0; i < 4; ++i)
        zeile(4, spalten[i], eintrag(kategorie, '@', i + 1));
    // The verdict "1" gives "ja", "0" gives "nein", and any other value leaves the cell empty.
    const std::string urteil = eintrag(kategorie, '@', 5);
    if (urteil == "1")
        zeile(4, 7250, LadeText(6000, "ja"));
    else if (urteil == "0")
        zeile(4, 7250, LadeText(6001, "nein"));
}

void ZeichneMassenAnforderungen(pf::Dc &dc, int x, int y, const std::string &bereiche,
                                const std::string &ist, const std::string &anteile,
                                const std::string &soll, const std::string &erfuellt)
{
    // Seven rows of 390 (a header and six data rows) are framed, closing at y - 2730.
    for (int k = 0; k < 7; ++k) {
        const int oben = y - 390 * k;
        linie(dc, x, oben, x + 9100, oben);
        for (int dx : {0, 3100, 4600, 6100, 7600, 9100})
            linie(dc, x + dx, oben, x + dx, oben - 390);
    }
    linie(dc, x, y - 2730, x + 9100, y - 2730);

    text(dc, pf::HAlign::Right, x + 2950, y, LadeText(6390, "Bereich"));
    text(dc, pf::HAlign::Right, x + 4450, y, LadeText(7603, "Ist"));
    text(dc, pf::HAlign::Right, x + 5950, y, LadeText(7603, "Ist") + " [%]");
    text(dc, pf::HAlign::Right, x + 7450, y, LadeText(7604, "Soll") + " [%]");
    text(dc, pf::HAlign::Right, x + 8950, y, LadeText(7605, "erfüllt?"));
    for (int zeile = 1; zeile <= 6; ++zeile) {
        const int i = zeile - 1;
        const int oben = y - 390 * zeile;
        const std::string bereich = eintrag(bereiche, ' ', i);
        // Rows 1–4 are mass ranges printed as "0.0 - b kg" with the actual value in kg. Rows 5 and
        // 6 are free text whose '_' become blanks.
        if (zeile <= 4) {
            text(dc, pf::HAlign::Right, x + 2950, oben, "0.0 - " + bereich + " kg");
            text(dc, pf::HAlign::Right, x + 4450, oben, eintrag(ist, ' ', i) + " kg");
        } else {
            // In these two rows an empty or "." range leaves the whole row blank.
            if (bereich.empty() || bereich == ".")
                continue;
            CStringTool label(bereich);
            label.FindReplace("_", " ", true);
            CStringTool wert(eintrag(ist, ' ', i));
            wert.FindReplace("_", " ", true);
            text(dc, pf::HAlign::Right, x + 2950, oben, label);
            text(dc, pf::HAlign::Right, x + 4450, oben, wert);
        }
        text(dc, pf::HAlign::Right, x + 5950, oben, eintrag(anteile, ' ', i));
        const std::string s = eintrag(soll, ' ', i);
        // A "." entry means no value, and the cell stays blank.
        if (s != ".")
            text(dc, pf::HAlign::Right, x + 7450, oben, s);
        const std::string e = eintrag(erfuellt, ' ', i);
        if (e != ".")
            text(dc, pf::HAlign::Right, x + 8950, oben, e);
    }
}

void ZeichneSteinlisteKopf(pf::Dc &dc, int x, int y, const std::string &grenzen)
{
    const auto X = [x](int i) { return x + kSteinliste[i]; };
    // The header grows upward from y. Edge 7 is only 250 high, so "Steinform [cm]", centred on it,
    // spans columns 6 and 7.
    for (int i = 0; i < 10; ++i)
        linie(dc, X(i), y, X(i), y + (i == 7 ? 250 : 600));
    linie(dc, X(0), y + 600, X(9), y + 600);

    std::string L[4];
    for (int k = 0; k < 4; ++k)
        L[k] = OhneNachkommaNullen(eintrag(grenzen, ' ', k));
    // With limits "15.0 40 80 150", the five class columns read " <" over "15 kg", "15 -" over "40
    // kg", "40 -" over "80 kg", "80 -" over "150 kg", and " >" over "150 kg".
    for (int k = 0; k < 5; ++k) {
        const std::string oben = k == 0 ? " <" : k == 4 ? " >" : L[k - 1] + " -";
        text(dc, pf::HAlign::Left, X(k + 1) + 50, y + 550, oben);
        text(dc, pf::HAlign::Right, X(k + 2) - 50, y + 300, L[k < 4 ? k : 3] + " kg");
    }
    text(dc, pf::HAlign::Right, X(1) - 50, y + 550, "Nr.");
    text(dc, pf::HAlign::Center, X(7), y + 550, "Steinform [cm]");
    mittig(dc, X(6), X(7), y + 300, "Länge");
    mittig(dc, X(7), X(8), y + 300, "Dicke");
    mittig(dc, X(8), X(9), y + 550, "schlecht");
    mittig(dc, X(8), X(9), y + 300, "gef. [kg]");
}

void ZeichneSteinlisteZeile(pf::Dc &dc, int x, int y, int nummer, const std::string &stein,
                            const std::string &laenge, const std::string &dicke,
                            const std::string &schlecht)
{
    const auto X = [x](int i) { return x + kSteinliste[i]; };
    steinZeile(dc, x, y, kSteinliste, nummer);
    // The mass stands in the column of its class; an entry without a class 0 to 4 has none.
    const std::size_t strich = stein.find('_');
    // "12.5_3" puts "12.5" into class 3, whose column ends at X(5), because class d lands in
    // column X(d + 2). A missing or empty part, or a class outside 0–4, prints no mass.
    if (strich != std::string::npos && strich > 0 && strich + 1 < stein.size()) {
        const std::string klasse = stein.substr(strich + 1);
        if (klasse.size() == 1 && klasse[0] >= '0' && klasse[0] <= '4')
            text(dc, pf::HAlign::Right, X(klasse[0] - '0' + 2) - 50, y, stein.substr(0, strich));
    }
    text(dc, pf::HAlign::Right, X(7) - 50, y, laenge);
    text(dc, pf::HAlign::Right, X(8) - 50, y, dicke);
    text(dc, pf::HAlign::Right, X(9) - 50, y, schlecht);
}

void ZeichneMassenSummen(pf::Dc &dc, int x, int y, const std::string &summen,
                         const std::string &staub, const std::string &summenMitStaub,
                         const std::string &gesamt, const std::string &schlecht)
{
    const auto X = [x](int i) { return x + kSteinliste[i]; };
    // Edges 1 and 6 run 1230 deep and the others 890. The lower line spans only columns 1–6, which
    // frames the total-mass row.
    for (int i = 1; i < 10; ++i)
        linie(dc, X(i), y, X(i), y - (i == 1 || i == 6 ? 1230 : 890));
    linie(dc, X(1), y - 890, X(9), y - 890);
    linie(dc, X(1), y - 1230, X(6), y - 1230);
    text(dc, pf::HAlign::Right, X(1) - 50, y - 50, LadeText(6386, "Summe "));
    text(dc, pf::HAlign::Right, X(1) - 50, y - 330, LadeText(6387, "+ Staub "));
    text(dc, pf::HAlign::Right, X(1) - 50, y - 610, LadeText(6388, "Summe "));
    // The first and third rows hold the five class sums without and with dust. The dust value is
    // only in the first class column.
    for (int k = 0; k < 5; ++k) {
        text(dc, pf::HAlign::Right, X(k + 2) - 50, y - 50, eintrag(summen, ' ', k));
        text(dc, pf::HAlign::Right, X(k + 2) - 50, y - 610, eintrag(summenMitStaub, ' ', k));
    }
    // The badly shaped total goes into the last column of the first row.
    text(dc, pf::HAlign::Right, X(2) - 50, y - 330, staub);
    text(dc, pf::HAlign::Right, X(9) - 50, y - 50, schlecht);
    text(dc, pf::HAlign::Left, X(1) + 150, y - 930, LadeText(6389, "Masse gesamte Probe [kg]:"));
    text(dc, pf::HAlign::Left, X(1) + 3000, y - 930, OhneNachkommaNullen(gesamt));
}

void ZeichneSteinformKopf(pf::Dc &dc, int x, int y)
{
    const auto E = [x](int i) { return x + kSteinform[i]; };
    // The header grows 700 upward from y, and its top line extends 20 past the last edge.
    for (int i = 0; i < 6; ++i)
        linie(dc, E(i), y, E(i), y + 700);
    linie(dc, E(0), y + 700, E(5) + 20, y + 700);
    // The '@' fields give each column's upper and lower heading; the number column has no lower
    // one.
    const std::string oben = "Nr.@Länge@Dicke@Länge /@Schlecht";
    const std::string unten = "@[cm]@[cm]@Dicke@geformt";
    for (int j = 0; j < 5; ++j) {
        text(dc, pf::HAlign::Left, E(j) + 100, y + 650, eintrag(oben, '@', j));
        text(dc, pf::HAlign::Left, E(j) + 100, y + 350, eintrag(unten, '@', j));
    }
}

void ZeichneSteinformZeile(pf::Dc &dc, int x, int y, int nummer, const std::string &laenge,
                           const std::string &dicke, const std::string &verhaeltnis,
                           const std::string &marke)
{
    const auto E = [x](int i) { return x + kSteinform[i]; };
    steinZeile(dc, x, y, kSteinform, nummer);
    text(dc, pf::HAlign::Right, E(2) - 50, y, laenge);
    text(dc, pf::HAlign::Right, E(3) - 50, y, dicke);
    text(dc, pf::HAlign::Right, E(4) - 50, y, verhaeltnis);
    mittig(dc, E(4), E(5), y, marke);
}

void CDruckSeite::ZeichneWasserbausteine(pf::Dc &dc, int seite)
{
    WbsZustand zustand(dc);
    // A "1" here selects the size-distribution and stone-shape pages, and the rest of this method
    // is skipped.
    if (Teil(26, 0) == "1") {
        if (seite == 0)
            ZeichneGroessenverteilung(dc);
        else
            ZeichneSteinform(dc);
        return;
    }

    const int L = m_rcDruck.left;
    const int x = m_ptWasserbausteine.x;
    int y = m_ptWasserbausteine.y;
    dc.setBackground(pf::Background::Transparent);
    dc.setPen(kSchwarz5);
    dc.setFontColor(pf::rgb(0, 0, 0));

    dc.setFont(m_fontSerif31);
    text(dc, pf::HAlign::Left, x + 3000, y, LadeText(6398, "Massenverteilung gemäß  Kategorie:"));
    text(dc, pf::HAlign::Left, x + 10000, y, "Gewichtsklasse:");
    dc.setFont(m_fontSerif31Fett);
    DruckeHochTiefText(dc, x + 7500, y, hochTief(Teil(26, 2)));
    const int klasse = ParseLeadingInt(Teil(26, 3));
    text(dc, pf::HAlign::Left, x + 12000, y,
         klasse == 1   ? LadeText(7441, "Leicht")
         : klasse == 2 ? LadeText(7442, "Schwer")
                       : LadeText(7440, "keine"));

    const CStringTool steine(Teil(26, 10));
    const CStringTool laengen(Teil(26, 5)), dicken(Teil(26, 6)), schlecht(Teil(26, 7));
    // Summed exactly; a mass that is not computable (a raw-record edit) leaves the sum unknown,
    // as does a sum beyond any balance.
    std::optional<CDezimal> schlechtSumme = CDezimal(0);
    // At most 220 entries are read, and reading stops as soon as the sum is unknown. Empty masses
    // are skipped.
    for (int i = 0; i < 220 && schlechtSumme; ++i) {
        const std::string masse = schlecht.GetField('@', i);
        if (masse.empty())
            continue;
        if (const std::optional<CDezimal> m = LeseDezimalWert(masse))
            *schlechtSumme += *m;
        else
            schlechtSumme.reset();
    }

    y -= 700;
    dc.setFont(m_fontSerif25);
    // Page 1 starts at stone 51 with two columns of 90 and 80, which ends at 220. Page 0 lists 25
    // + 25 stones from 1.
    int anzahl[2] = {90, 80};
    int nummer = 51;
    if (seite == 0) {
        ZeichneMassenAnforderungen(dc, L + 1300, y, Teil(26, 14), Teil(26, 15), Teil(26, 16),
                                   Teil(26, 17), Teil(26, 18));
        m_kurven.ZeichneMassenverteilung(dc, L + 300, y - 3660, L + 17800, y - 12160,
                                         m_pVersuch->GetFeld(26));
        dc.setFont(m_fontSerif25);
        // On page 0 the stone lists start 13560 below, past the requirements table and the curve,
        // which ends at y - 12160.
        y -= 13560;
        anzahl[0] = anzahl[1] = 25;
        nummer = 1;
    } else {
        y -= 700;
    }

    const int spalten[] = {L + 300, L + 9400};
    int schluss = y;
    for (int s = 0; s < 2; ++s) {
        const int c = spalten[s];
        ZeichneSteinlisteKopf(dc, c, y, Teil(26, 14));
        linie(dc, c, y, c + 8500, y);
        int zeilen = 0;
        // Each stone row is 230 high, and the count also stops after stone 220.
        for (; zeilen < anzahl[s] && nummer <= 220; ++zeilen, ++nummer) {
            const int i = nummer - 1;
            // A stone entry is "mass_class"; the list is blank-separated.
            const std::string stein = steine.GetField(' ', i);
            ZeichneSteinlisteZeile(dc, c, y - 230 * zeilen, nummer, stein, laengen.GetField('@', i),
                                   dicken.GetField('@', i), schlecht.GetField('@', i));
        }
        // schluss keeps the end of the last (right) column, where the sums are drawn on page 1.
        schluss = y - 230 * zeilen - 50;
        linie(dc, c, schluss, c + 8500, schluss);
    }
    if (seite == 1)
        ZeichneMassenSummen(dc, L + 9400, schluss, Teil(26, 11), Teil(26, 4), Teil(26, 12),
                            Teil(26, 13),
                            schlechtSumme ? FormatiereErgebnis(*schlechtSumme, 2) : std::string());
}

void CDruckSeite::ZeichneGroessenverteilung(pf::Dc &dc)
{
    WbsZustand zustand(dc);
    dc.setBackground(pf::Background::Transparent);
    dc.setPen(kSchwarz5);
    dc.setFontColor(pf::rgb(0, 0, 0));
    const int x = m_ptWbsTabelle.x;
    const int y = m_ptWbsTabelle.y;

    dc.setFont(m_fontSerif31);
    text(dc, pf::HAlign::Left, x, y, LadeText(6405, "Kategorie:"));
    DruckeHochTiefText(dc, x + 2500, y, hochTief(Teil(26, 2)));
    text(dc, pf::HAlign::Left, x, y - 500, LadeText(6406, "Siebtabelle"));
    // The arguments are the sizes (field 10), masses (11), ri (12), passing values (13), total
    // mass (14) and requirements (9).
    ZeichneWasserbausteinSiebtabelle(dc, x, y - 1000, Teil(26, 10), Teil(26, 11), Teil(26, 12),
                                     Teil(26, 13), Teil(26, 14), Teil(26, 9));
    dc.setFont(m_fontSerif31);
    text(dc, pf::HAlign::Left, x, y - 6500, LadeText(6407, "Anforderungen an den Siebdurchgang"));
    text(dc, pf::HAlign::Left, x + 9000, y - 6500,
         LadeText(6409, "Größenverteilung für die Kategorie"));
    ZeichneSiebdurchgangAnforderungen(dc, x, y - 7000, Teil(26, 15), Teil(26, 16), Teil(26, 17),
                                      Teil(26, 18));
    ZeichneKategorieTabelle(dc, x + 9000, y - 7000, Teil(26, 7));
    m_kurven.ZeichneWasserbausteinSieblinie(dc, x, y - 11000, x + 17000, y - 20000,
                                            m_pVersuch->GetFeld(26));
}

void CDruckSeite::ZeichneSteinform(pf::Dc &dc)
{
    WbsZustand zustand(dc);
    dc.setBackground(pf::Background::Transparent);
    dc.setPen(kSchwarz5);
    dc.setFontColor(pf::rgb(0, 0, 0));
    const int L = m_rcDruck.left;
    const int x = m_ptWbsTabelle.x;
    int y = m_ptWbsTabelle.y;

    dc.setFont(m_fontSerif31);
    text(dc, pf::HAlign::Left, x, y, LadeText(7601, "Tabelle der Steinform"));
    y -= 1200;
    dc.setFont(m_fontSerif25);

    const CStringTool laengen(Teil(26, 5)), dicken(Teil(26, 6)), verhaeltnisse(Teil(26, 19)),
        marken(Teil(26, 20));
    const int spalten[] = {L + 300, L + 5800, L + 11300};
    // Three columns of 80, 80 and 70 rows show stones 1–230, each row 240 high.
    const int zeilen[] = {80, 80, 70};
    int nummer = 1;
    for (int s = 0; s < 3; ++s) {
        const int c = spalten[s];
        ZeichneSteinformKopf(dc, c, y);
        linie(dc, c, y, c + 4720, y);
        for (int k = 0; k < zeilen[s]; ++k, ++nummer) {
            const int i = nummer - 1;
            ZeichneSteinformZeile(dc, c, y - 240 * k, nummer, laengen.GetField('@', i),
                                  dicken.GetField('@', i), verhaeltnisse.GetField('@', i),
                                  marken.GetField('@', i));
        }
        // The closing line lies 50 below the last row of its column.
        linie(dc, c, y - 240 * zeilen[s] - 50, c + 4720, y - 240 * zeilen[s] - 50);
    }
}
