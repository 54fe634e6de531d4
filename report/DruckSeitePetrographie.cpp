/*
 * Draws the petrography table of the printed page, offset from the corner stored in
 * m_ptPetrographie. It first rules the grid, then writes the fixed labels, then the values taken
 * from part 21 through Teil, then one verdict stamp per group and use, and finally the column
 * headers. The font and alignment set on the device context carry over from one block to the next,
 * so each block sets what it needs first. The original font is saved at the start and put back at
 * the end, and the whole drawing uses a CDCZustand built with a transparent background.
 */
#include "DruckHilfen.h"
#include "DruckSeite.h"
#include "DruckText.h"
#include "StringTool.h"

using drucken::linie;

namespace {

// The petrography dialog stores "1" met, "2" not met and "0" (or nothing) for no verdict; the
// stamp takes "1" for met, "2" for nothing and any other code for not met.
std::string stempelCode(const std::string &urteil)
{
    if (urteil == "1")
        return "1";
    if (urteil == "2")
        return "0";
    // The empty string, "0" and any unknown code all land here, so the stamp shows no verdict.
    return "2";
}

} // namespace

void CDruckSeite::ZeichnePetrographie(pf::Dc &dc)
{
    // Every position below is this corner plus an x offset and minus a y offset.
    const int x = m_ptPetrographie.x;
    const int y = m_ptPetrographie.y;
    const pf::Font schriftAlt = dc.font();
    CDCZustand zustand(dc, pf::Background::Transparent);

    // The table stands turned a quarter: its rows are vertical bands from left to right, its
    // columns horizontal bands from the bottom upwards.
    for (int dx : {0, 1000, 2500, 2550, 3800, 5100})
        linie(dc, x + dx, y - 5400, x + dx, y - 20900);
    // These two rules cover only the bands from 5400 to 8200 and from 15200 to 20900, which leaves
    // the band between 8200 and 15200 open for the remark lines that start at 15000.
    for (int dx : {1100, 1800}) {
        linie(dc, x + dx, y - 5400, x + dx, y - 8200);
        linie(dc, x + dx, y - 15200, x + dx, y - 20900);
    }
    for (int dx : {6400, 7700, 7750, 9000, 9050, 10300})
        linie(dc, x + dx, y, x + dx, y - 20900);
    for (int dx : {6300, 4800})
        linie(dc, x + dx, y, x + dx, y - 5400);
    // Only the sum band reaches out to 11000, which gives room for the right-aligned "Summe:"
    // label ending at 10500.
    linie(dc, x + 11000, y - 5400, x + 11000, y - 8200);
    for (int dy : {0, 1800, 3600, 5400})
        linie(dc, x + 6400, y - dy, x + 10300, y - dy);
    for (int dy : {0, 5400})
        linie(dc, x + 6300, y - dy, x + 4800, y - dy);
    for (int dy : {1800, 3600})
        linie(dc, x + 6300, y - dy, x + 5700, y - dy);
    for (int dy : {5400, 6800, 8200, 15200, 20900})
        linie(dc, x, y - dy, x + 1000, y - dy);
    for (int dy : {5400, 6800, 8200})
        linie(dc, x + 1100, y - dy, x + 11000, y - dy);
    for (int dy : {15200, 20900})
        linie(dc, x + 1100, y - dy, x + 10300, y - dy);

    dc.setFont(m_fontSerif45Senkrecht);
    dc.setAlignment({pf::HAlign::Left, pf::VAlign::Bottom});
    dc.textAt({x - 100, y - 20900}, LadeText(6158, "Petrographie"));

    dc.setFont(m_fontSerif31Senkrecht);
    dc.setAlignment({pf::HAlign::Left, pf::VAlign::Top});
    const auto zeile = [&](int dx, int dy, const std::string &t) {
        dc.textAt({x + dx, y - dy}, t);
    };
    zeile(1300, 20700, LadeText(6159, "Summe unbedenkliche Bestandteile"));
    zeile(2000, 20700, LadeText(6160, "Summe Flint (Gesamtgehalt einschließlich A1)"));
    zeile(2700, 20700, "A1:");
    zeile(2700, 20200, LadeText(6163, "Kreide u. kreidekrusteführende Flinte"));
    zeile(4000, 20700, "A2:");
    zeile(4000, 20200, LadeText(6164, "poröse Kalk- und Mergelsteine"));
    zeile(5300, 20700, "A3:");
    zeile(5300, 20200, LadeText(6165, "gering verfestigte Ton-, Schluff- u."));
    zeile(5560, 20200, LadeText(6166, "Sandsteine u. andere quellfähige "));
    zeile(5820, 20200, LadeText(6167, "anorganische Bestandteile"));
    zeile(6600, 20700, LadeText(6168, "Summe A: ungeeignete Bestandteile"));
    zeile(7900, 20700, "B:");
    zeile(7900, 20320, LadeText(6169, "im alkalischen Milieu lösliche"));
    zeile(8160, 20320, LadeText(6170, "Bestandteile u. gering verfestigte"));
    zeile(8420, 20320, LadeText(6171, "(oxydische) Eisenverbindungen"));
    zeile(9200, 20700, "C:");
    zeile(9200, 20320, LadeText(6172, "quellfähige, organische Bestandteile"));
    dc.setAlignment({pf::HAlign::Right, pf::VAlign::Top});
    zeile(10500, 8200, LadeText(6173, "Summe:  "));

    // Up to three lines of remarks per constituent.
    dc.setFont(m_fontMono33Senkrecht);
    dc.setAlignment({pf::HAlign::Left, pf::VAlign::Top});
    // One x per constituent row: A1, A2, A3, B and C. For example, i = 3 reads field 14 and writes
    // its pieces at x 7900, 8200 and 8500.
    const int eigenschaftX[] = {2700, 4000, 5300, 7900, 9200};
    for (int i = 0; i < 5; ++i) {
        const CStringTool eigenschaft(Teil(21, 11 + i));
        // GetField splits the stored text at each "#CRLF#" marker, and only its first three pieces
        // are printed.
        for (int k = 0; k < 3; ++k)
            zeile(eigenschaftX[i] + 300 * k, 15000,
                  eigenschaft.GetField(std::string_view("#CRLF#"), k));
    }

    dc.setAlignment({pf::HAlign::Right, pf::VAlign::Top});
    // For each of the nine rows, the weighed-in mass comes from fields 16 to 24 and the actual
    // percentage from fields 25 to 33. For example, i = 8 places fields 24 and 33 in the sum row
    // at 10500.
    const int spalteX[] = {1300, 2000, 2700, 4000, 5300, 6600, 7900, 9200, 10500};
    for (int i = 0; i < 9; ++i) {
        zeile(spalteX[i], 7000, Teil(21, 16 + i));
        zeile(spalteX[i], 5600, Teil(21, 25 + i));
    }

    // Requirements and verdicts of the total A, B and C in the three uses.
    const int gruppeX[] = {6600, 7900, 9200};
    const int stempelX[] = {7000, 8300, 9600};
    const int verwendungY[] = {4000, 2200, 400};
    dc.setFont(m_fontSerif31Senkrecht);
    // Requirement fields 34 to 42 run use by use, with index 34 + 3v + g. For example, Kappen (v =
    // 1) and group C (g = 2) give field 39.
    for (int v = 0; v < 3; ++v)
        for (int g = 0; g < 3; ++g)
            zeile(gruppeX[g], verwendungY[v], Teil(21, 34 + 3 * v + g));
    dc.setFont(m_fontMono33Senkrecht);
    // Verdict fields 43 to 51 run group by group instead, with index 43 + 3g + v, so the same
    // cell, Kappen and C, reads field 50.
    for (int g = 0; g < 3; ++g)
        for (int v = 0; v < 3; ++v)
            ZeichneErfuelltStempel(dc, x + stempelX[g], y - verwendungY[v],
                                   stempelCode(Teil(21, 43 + 3 * g + v)));

    dc.setFont(m_fontSerif31Senkrecht);
    dc.setAlignment({pf::HAlign::Center, pf::VAlign::Top});
    // Each header is two centred lines, at offsets 200 and 460, both at the same position along
    // the table.
    const auto kopf = [&](int dy, const std::string &a, const std::string &b) {
        zeile(200, dy, a);
        zeile(460, dy, b);
    };
    kopf(18050, LadeText(6174, "Bestandteile"), LadeText(6175, "(Zusammensetzung)"));
    kopf(11700, LadeText(6176, "Eigenschaften"), LadeText(6177, "(bes. Merkmale, Farbe u.a.)"));
    kopf(7500, LadeText(6178, "Einwaage"), "[g]");
    kopf(6100, LadeText(6179, "Ist"), "[M.-%]");
    zeile(5000, 2700, LadeText(6180, "Anforderungen an den Betonzuschlag für"));
    const std::string verwendung[] = {LadeText(6181, "Deckschichten"), LadeText(6182, "Kappen"),
                                      LadeText(6183, "Sichtflächen")};
    const int verwendungMitte[] = {4500, 2700, 900};
    for (int v = 0; v < 3; ++v) {
        zeile(5500, verwendungMitte[v], verwendung[v]);
        zeile(5800, verwendungMitte[v], "[M.-%]");
    }
    // The font saved at the start is restored here.
    dc.setFont(schriftAlt);
}
