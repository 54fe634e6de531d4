/*
 * Draws the sections of report page C: the crushed-surface table in a newer and an older column
 * layout, the material composition as a fixed eleven-row form or as a variable mixture list, the
 * sand equivalent grid and the grid for grains longer than 100 mm. ZeichneSeiteC chooses sections
 * from the planned test types and passes each one a vertical offset, so the sections stack
 * downward in a fixed order. Y values fall toward the bottom of the page, so rows sit at y minus
 * an offset and titles at y + 500. Each drawing method saves the font, sets a transparent
 * background through CDCZustand for its scope and restores the font before it returns.
 */
#include "Anforderung.h"
#include "DruckHilfen.h"
#include "DruckSeite.h"
#include "DruckTabelle.h"
#include "DruckText.h"
#include "StringTool.h"
#include "Versuch.h"

#include <algorithm>

using drucken::eintrag;
using drucken::kopfText;
using drucken::linie;
using drucken::mittig;
using drucken::text;

namespace {

// The older crushed-particle table separates its fraction labels by this character (0xBF).
constexpr std::string_view kBruchTrenner = "\xC2\xBF";

// Label i of the older table; records of the present dialog hold the labels '@'-separated in
// part 18 only.
std::string altesFraktionsLabel(const CVersuch &v, int i)
{
    // Part 8 takes precedence; only when it is empty does the label come from the '@'-separated
    // part 18.
    const std::string alt = v.GetFeldTeil(20, 8);
    if (!alt.empty())
        return CStringTool(alt).GetField(kBruchTrenner, i);
    return eintrag(v.GetFeldTeil(20, 18), '@', i);
}

// Fraction i (0 to 9) counts as present when entry 1 of its '@'-separated values in part 20 + i is
// non-empty. ZaehleBruchFraktionen applies the same test, so its count matches the rows that the
// drawing loops emit.
bool hatBruchDaten(const CVersuch &v, int i)
{
    return !eintrag(v.GetFeldTeil(20, 20 + i), '@', 1).empty();
}

// Takes the '|'-separated field teil of the requirement entry and formats it through
// FormatAnforderung.
std::string bruchAnforderung(const std::string &eintragText, int teil)
{
    return FormatAnforderung(CStringTool(eintragText).GetField('|', teil), 1);
}

} // namespace

// Draws the newer crushed-surface table and returns its height: 350 per fraction with data, plus
// 4500. modus 1 draws the unweighted variant; any other value adds the weighing column and the
// weighted result labels. ZeichneSeiteC calls this only with a non-zero modus.
int CDruckSeite::ZeichneBruchflaechigkeit(pf::Dc &dc, int modus)
{
    const CVersuch &v = *m_pVersuch;
    const int x = m_ptBruchflaechigkeit.x;
    const int y = m_ptBruchflaechigkeit.y;
    const bool gewichtet = modus != 1;
    int erste = 0;
    int n = 0;
    ZaehleBruchFraktionen(v, erste, n);
    // g is the top line of the totals block: 1600 for the heading rows, 350 per fraction row and
    // 100 more. With three fractions, g = y - 2750.
    const int g = y - 350 * n - 1700;

    const pf::Font schriftAlt = dc.font();
    CDCZustand zustand(dc, pf::Background::Transparent);

    // Column boundaries: two for the class and quantity columns, then six two-column groups 2450
    // wide, then the right edge at x + 17750, giving 15 values in all.
    std::vector<int> X{x - 300, x + 1300};
    for (int k = 0; k < 6; ++k) {
        X.push_back(x + 2900 + 2450 * k);
        X.push_back(x + 4200 + 2450 * k);
    }
    X.push_back(x + 17750);
    // The unweighted table drops the last boundary, so it has no column 13 to 14. Every helper
    // below checks its column index against spalten before it reads X.
    const int spalten = gewichtet ? 15 : 14;
    X.resize(static_cast<std::size_t>(spalten));
    // Five heading lines, then five lines of the totals block starting at g. The fraction rows
    // between y - 1600 and g get no horizontal lines.
    const std::vector<int> Y{y, y - 550, y - 900, y - 1250, y - 1600,
                             g, g - 390, g - 780, g - 1200, g - 1620};

    CDruckTabelle tabelle;
    tabelle.m_pDC = &dc;
    tabelle.m_nSpalten = spalten;
    tabelle.m_nZeilen = static_cast<int>(Y.size());
    tabelle.m_aX = X;
    tabelle.m_aY = Y;
    // Starting row per column for the boundary lines: boundaries 3, 5, 7 and 9 begin at row 3 and
    // boundary 11 at row 1. This leaves room for the headings that zeilePaare centres across two
    // columns in rows 0 to 2, and for the two split cells in row 1.
    for (int i = 0; i < spalten; ++i)
        tabelle.m_aErsteZeile.push_back(i == 3 || i == 5 || i == 7 || i == 9 ? 3 : i == 11 ? 1 : 0);
    tabelle.ZeichneLinien();

    dc.setFont(m_fontSerif42);
    text(dc, pf::HAlign::Left, x - 300, y + 500, LadeText(6222, "Bruchflächigkeit"));

    // Heading texts sit a little below their row line.
    const auto zelle = [&](int a, int b, int zeile, std::string_view t) {
        // Cells that reach past the last boundary are skipped, which drops the weighing heading
        // and its unit in the unweighted table.
        if (b < spalten)
            mittig(dc, X[static_cast<std::size_t>(a)], X[static_cast<std::size_t>(b)],
                   Y[static_cast<std::size_t>(zeile)] - 30, t);
    };
    // Tab-separated pieces side by side, each over two columns.
    const auto zeilePaare = [&](int a, int zeile, const std::string &t) {
        const CStringTool teile(t);
        // Pieces are read until the first empty one. Piece k spans columns a + 2k to a + 2k + 2,
        // so five pieces starting at column 2 end at column 12.
        for (int k = 0;; ++k) {
            const std::string teil = teile.GetField('\t', k);
            if (teil.empty())
                break;
            zelle(a + 2 * k, a + 2 * k + 2, zeile, teil);
        }
    };
    dc.setFont(m_fontSerif31);
    const CStringTool menge(LadeText(7510, "Menge aus\tSieblinie\tM1"));
    for (int k = 0; k < 3; ++k)
        zelle(1, 2, k, menge.GetField('\t', k));
    zeilePaare(
        2, 0,
        LadeText(7511, "vollst. gebr.\ttw. gebr.\tSonstige\tvollst. gerundet\tgebr. Oberfl."));
    zeilePaare(2, 1, LadeText(7512, "> 90 %\t50 - 90 %\t10 - 50 %\t< 10 %"));
    zelle(10, 11, 1, "10-100 %");
    zelle(11, 12, 1, "> 50 %");
    zeilePaare(2, 2, LadeText(7513, "Mtc\tMpc\tMop\tMtr"));
    // One unit per column 0 to 13; the last one is dropped when the table is unweighted.
    const char *const einheiten[] = {"mm",   "[g]", "[g]",  "[M%]", "[g]",  "[M%]", "[g]",
                                     "[M%]", "[g]", "[M%]", "[M%]", "[M%]", "[g]",  "[g]"};
    for (int i = 0; i < 14; ++i)
        zelle(i, i + 1, 3, einheiten[i]);
    zelle(12, 13, 0, LadeText(7514, "Summe"));
    zelle(12, 13, 2, "MXX");
    if (gewichtet)
        zelle(13, 14, 0, LadeText(7523, "Einwaage"));
    const auto links = [&](int spalte, int zeile, const std::string &t) {
        text(dc, pf::HAlign::Left, X[static_cast<std::size_t>(spalte)] + 100,
             Y[static_cast<std::size_t>(zeile)] - 30, t);
    };
    links(0, 0, LadeText(7515, "Kornklasse"));
    links(0, 5, LadeText(7516, "Summe:"));
    if (gewichtet) {
        links(0, 6, LadeText(7519, "Gewichtete"));
        links(1, 6, LadeText(7520, "gem. Werte:"));
    } else {
        links(0, 6, LadeText(7517, "Ergebnis"));
        links(1, 6, LadeText(7518, "ganzz. ger.:"));
    }
    links(0, 7, LadeText(7521, "Sollwert:"));
    links(0, 8, LadeText(7522, "Erfüllt:"));

    // Every fraction with data gets its own row under its own label.
    const auto rechts = [&](int spalte, int abstand, int yy, const std::string &t) {
        if (spalte < spalten)
            text(dc, pf::HAlign::Right, X[static_cast<std::size_t>(spalte)] - abstand, yy, t);
    };
    // Maps table column 2 + k to the stored value entry. Column 2 shows entry 13, column 13 shows
    // entry 0, and column 14 shows entry 11, which appears only in the weighted table.
    const int werteTeile[] = {13, 7, 8, 5, 6, 3, 4, 1, 2, 9, 10, 0, 11};
    int zeile = 0;
    // Rows are numbered by zeile, not by i, so fractions without data leave no gap.
    for (int i = 0; i < 10; ++i) {
        if (!hatBruchDaten(v, i))
            continue;
        dc.setFont(m_fontSerif31);
        // The label comes from part 18 only, unlike the older table, which prefers part 8.
        mittig(dc, X[0], X[1], y - 1640 - 350 * zeile, eintrag(v.GetFeldTeil(20, 18), '@', i));
        dc.setFont(m_fontMono28Halbfett);
        const std::string werte = v.GetFeldTeil(20, 20 + i);
        for (int k = 0; k < 13; ++k)
            rechts(2 + k, 100, y - 1680 - 350 * zeile, eintrag(werte, '@', werteTeile[k]));
        ++zeile;
    }

    dc.setFont(m_fontMono28Halbfett);
    // Column and part pairs for the Summe row; column 14 is skipped when the table is unweighted.
    const std::pair<int, int> summen[] = {{2, 42}, {3, 38},  {5, 39}, {7, 40},
                                          {9, 41}, {13, 37}, {14, 43}};
    for (const auto &[spalte, teil] : summen)
        rechts(spalte, 100, g - 40, v.GetFeldTeil(20, teil));
    // Shares go one row lower, 450 left of their column's right boundary.
    const std::pair<int, int> anteile[] = {{4, 33}, {6, 32}, {8, 35}, {10, 31}, {11, 36}, {12, 34}};
    for (const auto &[spalte, teil] : anteile)
        rechts(spalte, 450, g - 430, v.GetFeldTeil(20, teil));

    const std::string anforderung = v.GetNebenpruefungEintrag("VA_BRUCH");
    const int urteilSpalten[] = {4, 6, 8, 10, 12};
    const int urteilTeile[] = {6, 5, 4, 3, 7};
    const int anforderungTeile[] = {5, 6, 7, 2, 1};
    // Verdicts sit in the last totals row, centred 550 left of each column's right boundary.
    // urteilSpalten, urteilTeile and anforderungTeile are read at the same k, so the three arrays
    // must stay aligned.
    for (int k = 0; k < 5; ++k) {
        const int xs = X[static_cast<std::size_t>(urteilSpalten[k])] - 550;
        text(dc, pf::HAlign::Center, xs, g - 1240, JaNeinText(v.GetFeldTeil(20, urteilTeile[k])));
    }
    // Requirements go in the Sollwert row, in a smaller font and at the same x positions as the
    // verdicts.
    dc.setFont(m_fontSerif25);
    for (int k = 0; k < 5; ++k) {
        const int xs = X[static_cast<std::size_t>(urteilSpalten[k])] - 550;
        text(dc, pf::HAlign::Center, xs, g - 820,
             bruchAnforderung(anforderung, anforderungTeile[k]));
    }
    dc.setFont(schriftAlt);
    return 350 * n + 4500;
}

// Draws the older crushed-surface table, used when part 19 of field 20 yields 0. Returns its
// height: 350 per fraction plus 5000, which also covers the summary lines below the grid.
int CDruckSeite::ZeichneBruchflaechigkeitAlt(pf::Dc &dc)
{
    const CVersuch &v = *m_pVersuch;
    const int x = m_ptBruchflaechigkeit.x;
    const int y = m_ptBruchflaechigkeit.y;
    int erste = 0;
    int n = 0;
    ZaehleBruchFraktionen(v, erste, n);
    // h moves the lower block down by 350 per fraction, and unten is the bottom line. With two
    // fractions, unten = y - 4020.
    const int h = y - 350 * n;
    const int unten = h - 3320;

    const pf::Font schriftAlt = dc.font();
    CDCZustand zustand(dc, pf::Background::Transparent);
    for (int yy : {y, y - 1600, h - 1700, h - 2090, h - 2480, h - 2900, h - 3320})
        linie(dc, x, yy, x + 16900, yy);
    // The lines at the four group middles start at y - 1300, below the group headings. The line at
    // 11900 starts at y - 550, below the heading centred on it.
    for (int dx : {0, 1900, 3500, 5000, 6300, 7800, 9100, 10600, 11900, 13400, 14700, 16900}) {
        int oben = y;
        if (dx == 5000 || dx == 7800 || dx == 10600 || dx == 13400)
            oben = y - 1300;
        else if (dx == 11900)
            oben = y - 550;
        linie(dc, x + dx, oben, x + dx, unten);
    }

    dc.setFont(m_fontSerif42);
    text(dc, pf::HAlign::Left, x, y + 500, LadeText(6222, "Bruchflächigkeit"));

    dc.setFont(m_fontSerif31);
    mittig(dc, x + 3500, x + 6300, y - 60, LadeText(6204, "vollrundflächig"));
    text(dc, pf::HAlign::Center, x + 11900, y - 60, LadeText(6205, "bruchflächig"));
    mittig(dc, x + 1900, x + 3500, y - 850, LadeText(6206, "Einwaage"));
    mittig(dc, x + 1900, x + 3500, y - 1250, "[g]");
    const std::string gebrochen[] = {LadeText(6207, "gebrochene"), LadeText(6209, "gebrochene"),
                                     LadeText(6211, "gebrochene"), LadeText(6213, "gebrochene")};
    const std::string oberflaeche[] = {
        LadeText(6208, "Oberfläche  < 10%"), LadeText(6210, "Oberfläche  10% - 50%"),
        LadeText(6212, "Oberfläche  50% - 90%"), LadeText(6214, "Oberfläche  > 90%")};
    // Each of the four groups is 2800 wide, starting at x + 3500. Its middle boundary splits the
    // gram unit from the percentage unit.
    for (int k = 0; k < 4; ++k) {
        const int a = x + 3500 + 2800 * k;
        const int b = x + 6300 + 2800 * k;
        const int mitte = x + 5000 + 2800 * k;
        mittig(dc, a, b, y - 550, gebrochen[k]);
        mittig(dc, a, b, y - 850, oberflaeche[k]);
        mittig(dc, a, mitte, y - 1250, "[g]");
        mittig(dc, mitte, b, y - 1250, "[M.-%]");
    }
    text(dc, pf::HAlign::Center, x + 15800, y - 60, LadeText(6215, "gebr. Oberfläche"));
    text(dc, pf::HAlign::Center, x + 15800, y - 550, LadeText(6216, "Summe"));
    text(dc, pf::HAlign::Center, x + 15800, y - 850, "10% - 100%");
    text(dc, pf::HAlign::Center, x + 15800, y - 1250, "[M.-%]");
    text(dc, pf::HAlign::Right, x + 1800, h - 1780, LadeText(6217, "Gesamt:"));
    text(dc, pf::HAlign::Right, x + 1800, h - 2170, LadeText(7600, "Anteil:"));
    text(dc, pf::HAlign::Right, x + 1800, h - 2560, LadeText(6218, "Sollwert:"));
    text(dc, pf::HAlign::Right, x + 1800, h - 2980, LadeText(6219, "Sollw. erfüllt?"));

    // Right edges for the ten stored values of a fraction, taken in stored order.
    const int werteX[] = {3400, 4900, 6200, 7700, 9000, 10500, 11800, 13300, 14600, 16400};
    int zeile = 0;
    for (int i = 0; i < 10; ++i) {
        if (!hatBruchDaten(v, i))
            continue;
        const int yy = y - 1640 - 350 * zeile;
        dc.setFont(m_fontSerif31);
        // Labels come through altesFraktionsLabel, which prefers part 8 over part 18.
        text(dc, pf::HAlign::Center, x + 950, yy, altesFraktionsLabel(v, i));
        dc.setFont(m_fontMono33);
        const std::string werte = v.GetFeldTeil(20, 20 + i);
        for (int k = 0; k < 10; ++k)
            text(dc, pf::HAlign::Right, x + werteX[k], yy, eintrag(werte, '@', k));
        ++zeile;
    }

    dc.setFont(m_fontMono33);
    // Totals and shares under their own groups (rounded, others, partly, fully crushed), as the
    // dialog stores them: sums 37 MXX, 38 Mtc, 39 Mpc, 40 Mop, 41 Mtr; shares 31 Mtr, 32 Mpc,
    // 33 Mtc, 35 Mop, 36 10-100 %.
    const std::pair<int, int> summen[] = {
        {3400, 37}, {4900, 41}, {7700, 40}, {10500, 39}, {13300, 38}};
    for (const auto &[dx, teil] : summen)
        text(dc, pf::HAlign::Right, x + dx, h - 1740, v.GetFeldTeil(20, teil));
    const std::pair<int, int> anteile[] = {
        {5850, 31}, {8650, 35}, {11450, 32}, {14250, 33}, {16450, 36}};
    for (const auto &[dx, teil] : anteile)
        text(dc, pf::HAlign::Right, x + dx, h - 2130, v.GetFeldTeil(20, teil));
    // The verdicts of the four groups go in the last grid row; the requirement and share rows use
    // nearly the same x positions.
    const std::pair<int, int> urteile[] = {{5900, 3}, {8700, 4}, {11500, 5}, {14300, 6}};
    for (const auto &[dx, teil] : urteile)
        text(dc, pf::HAlign::Right, x + dx, h - 2940, JaNeinText(v.GetFeldTeil(20, teil)));
    const std::string anforderung = v.GetNebenpruefungEintrag("VA_BRUCH");
    dc.setFont(m_fontSerif31);
    const std::pair<int, int> sollwerte[] = {{6000, 2}, {8800, 7}, {11600, 6}, {14400, 5}};
    for (const auto &[dx, teil] : sollwerte)
        text(dc, pf::HAlign::Right, x + dx, h - 2520, bruchAnforderung(anforderung, teil));

    // Writes a label and value pair below the grid, right-aligned at fixed positions. It is used
    // for the share above 50 %, its requirement from field 1 of the requirement entry, and the
    // verdict from part 7.
    const auto zusammenfassung = [&](int yy, const std::string &label, const std::string &wert) {
        dc.setFont(m_fontSerif31);
        text(dc, pf::HAlign::Right, x + 13400, yy, label);
        dc.setFont(m_fontMono33);
        text(dc, pf::HAlign::Right, x + 14500, yy, wert);
    };
    zusammenfassung(h - 3400, LadeText(6223, "gebr. Oberfläche >50% [M.-%]:"),
                    v.GetFeldTeil(20, 34));
    zusammenfassung(h - 3750, LadeText(6224, "Soll [M.-%]:"), bruchAnforderung(anforderung, 1));
    zusammenfassung(h - 4100, LadeText(6225, "Soll erfüllt?"), JaNeinText(v.GetFeldTeil(20, 7)));
    dc.setFont(schriftAlt);
    return 350 * n + 5000;
}

// Draws the fixed-form composition table. Returns versatz unchanged when part 0 of field 15, the
// total mass, is empty. Otherwise it returns versatz plus its own height of 5920, so the result is
// an absolute offset, not a height.
int CDruckSeite::ZeichneStofflicheZusammensetzung(pf::Dc &dc, int versatz)
{
    if (Teil(15, 0).empty())
        return versatz;
    const int x = m_ptStofflich.x;
    const int y = m_ptStofflich.y - versatz;
    // m is the line just above the totals text: 580 plus twelve rows of 320, which is y - 4420.
    // The three lines below it frame row 11.
    const int m = y - 580 - 320 * 12;

    const pf::Font schriftAlt = dc.font();
    CDCZustand zustand(dc, pf::Background::Transparent);
    for (int yy : {y, y - 850, m, m - 500, m - 1000, m - 1500})
        linie(dc, x, yy, x + 13500, yy);
    for (int dx : {0, 7000, 8500, 9900, 11700, 13500})
        linie(dc, x + dx, y, x + dx, m - 1500);

    dc.setFont(m_fontSerif42);
    text(dc, pf::HAlign::Left, x, y + 500, LadeText(6152, "Stoffliche Zusammensetzung"));
    dc.setFont(m_fontSerif31);
    kopfText(dc, x, y - 50, x + 7000, y - 850, LadeText(6153, "Material"));
    kopfText(dc, x + 7000, y - 50, x + 8500, y - 850, LadeText(6154, "Masse\n[g]"));
    kopfText(dc, x + 8500, y - 50, x + 9900, y - 850, LadeText(6155, "Anteil\n[M.-%]"));
    kopfText(dc, x + 9900, y - 50, x + 11700, y - 850, LadeText(6156, "Anforderung\n[M.-%]"));
    kopfText(dc, x + 11700, y - 50, x + 13500, y - 850, LadeText(6157, "Anforderung\nerfüllt"));

    // Each part holds one '@'-separated list, and row i reads entry i of every list.
    const std::string namen = Teil(15, 2), soll = Teil(15, 3), massen = Teil(15, 4),
                      anteile = Teil(15, 5), urteile = Teil(15, 6);
    const auto zeile = [&](int i, int yy) {
        text(dc, pf::HAlign::Left, x + 100, yy, eintrag(namen, '@', i));
        text(dc, pf::HAlign::Right, x + 8300, yy, eintrag(massen, '@', i));
        text(dc, pf::HAlign::Right, x + 9700, yy, eintrag(anteile, '@', i));
        text(dc, pf::HAlign::Right, x + 11500, yy, FormatAnforderung(eintrag(soll, '@', i), 1));
        const std::string urteil = eintrag(urteile, '@', i);
        // Codes 1 and 2 map to yes and no; any other code leaves the cell blank.
        const std::string wort = urteil == "1"   ? LadeText(6000, "ja")
                                 : urteil == "2" ? LadeText(6001, "nein")
                                                 : std::string();
        text(dc, pf::HAlign::Center, x + 12600, yy, wort);
    };
    dc.setFont(m_fontMono33);
    for (int i = 0; i < 11; ++i)
        zeile(i, y - 850 - 320 * i);
    // The totals line below the eleventh row.
    const int summeY = y - 850 - 320 * 11 - 100;
    text(dc, pf::HAlign::Right, x + 8300, summeY, Teil(15, 0));
    text(dc, pf::HAlign::Right, x + 9700, summeY, Teil(15, 1));
    dc.setFont(m_fontSerif31);
    text(dc, pf::HAlign::Right, x + 7000, summeY, "Summe: ");
    // The floating particles, per volume.
    zeile(11, m - 1050);
    // Row 11 gets its own unit headings in cm³, which replace the gram and percentage units from
    // the top heading.
    kopfText(dc, x + 7000, m - 550, x + 8500, m - 1000, "[cm³]");
    kopfText(dc, x + 8500, m - 550, x + 9900, m - 1000, "[cm³/kg]");
    kopfText(dc, x + 9900, m - 550, x + 11700, m - 1000, "[cm³/kg]");
    dc.setFont(schriftAlt);
    // 2080 + 320 * 12 = 5920.
    return versatz + 2080 + 320 * 12;
}

// Draws the mixture-material composition list and returns only its own height. It returns 0 when
// the total in part 0 is empty; ZeichneSeiteC adds the result to its offset.
int CDruckSeite::ZeichneRCZusammensetzung(pf::Dc &dc, int versatz)
{
    if (Teil(15, 0).empty())
        return 0;
    const int x = m_ptStofflich.x;
    const int y = m_ptStofflich.y - versatz;

    std::vector<int> zeilen;
    // Part 15 holds up to twenty triples of name, mass and share, starting at part 2. A triple is
    // listed only when both name and mass are set, so empty slots leave no gap.
    for (int p = 2; p < 60; p += 3)
        if (!Teil(15, p).empty() && !Teil(15, p + 1).empty())
            zeilen.push_back(p);
    const int r = static_cast<int>(zeilen.size());
    // With four listed rows, unten = y - 2550.
    const int unten = y - 1270 - 320 * r;

    const pf::Font schriftAlt = dc.font();
    CDCZustand zustand(dc, pf::Background::Transparent);
    for (int yy : {y, y - 400, y - 1220, unten})
        linie(dc, x, yy, x + 6700, yy);
    linie(dc, x, y, x, unten);
    linie(dc, x + 6700, y, x + 6700, unten);
    linie(dc, x + 4000, y - 400, x + 4000, unten);
    linie(dc, x + 5500, y - 400, x + 5500, unten);

    dc.setFont(m_fontMono33);
    for (int k = 0; k < r; ++k) {
        const int p = zeilen[static_cast<std::size_t>(k)];
        const int yy = y - 1220 - 320 * k;
        text(dc, pf::HAlign::Left, x + 100, yy, Teil(15, p));
        text(dc, pf::HAlign::Right, x + 5400, yy, Teil(15, p + 1));
        text(dc, pf::HAlign::Right, x + 6600, yy, Teil(15, p + 2));
    }
    // summeY sits 100 below the last row. The height returned below is 1650 + 320 per row, which
    // is 2930 for four rows.
    const int summeY = y - 1220 - 320 * r - 100;
    text(dc, pf::HAlign::Right, x + 5400, summeY, Teil(15, 0));
    text(dc, pf::HAlign::Right, x + 6600, summeY, Teil(15, 1));
    dc.setFont(m_fontSerif31);
    text(dc, pf::HAlign::Right, x + 4000, summeY, "Summe: ");
    kopfText(dc, x, y - 40, x + 6700, y - 400, LadeText(6148, "Stoffliche Zusammensetzung"));
    kopfText(dc, x, y - 450, x + 4000, y - 1220, LadeText(6149, "Material"));
    kopfText(dc, x + 4000, y - 450, x + 5500, y - 1220, LadeText(6150, "Masse\n[g]"));
    kopfText(dc, x + 5500, y - 450, x + 6700, y - 1220, LadeText(6151, "Anteil\n[M.-%]"));
    dc.setFont(schriftAlt);
    // Down to the foot of the totals line.
    return y - summeY + 330;
}

// Draws the sand equivalent grid at the offset and returns versatz + 3000, an absolute offset like
// the one from ZeichneStofflicheZusammensetzung.
int CDruckSeite::ZeichneSandaequivalent(pf::Dc &dc, int versatz)
{
    const int x = m_ptAbschnittC.x;
    const int y = m_ptAbschnittC.y - versatz;
    const pf::Font schriftAlt = dc.font();
    CDCZustand zustand(dc, pf::Background::Transparent);

    dc.setFont(m_fontSerif42);
    dc.setAlignment({pf::HAlign::Left, pf::VAlign::Top});
    ZeichneTextHochTief(dc, x, y, 80, "Sandäquivalent SE<t>F");
    const int spalten[] = {x, x + 4000, x + 5800, x + 7600};
    const int reihen[] = {y - 500, y - 1000, y - 1500, y - 2000, y - 2500, y - 3000};
    // Three columns and five rows; the labels fill the first column.
    ZeichneGitter(dc, spalten, reihen);

    dc.setFont(m_fontMono33);
    const char *const labels[] = {"Einzelwerte [%]", "Mittelwert [%]", "Soll [%]",
                                  "Eignungsprüfung [%]", "Anforderung erfüllt"};
    for (int k = 0; k < 5; ++k)
        text(dc, pf::HAlign::Left, x + 200, y - 550 - 500 * k, labels[k]);
    // The single values take parts 2 and 6 in the first row, and parts 8 to 11 fill the last
    // column of the rows below.
    text(dc, pf::HAlign::Right, x + 5700, y - 550, Teil(31, 2));
    text(dc, pf::HAlign::Right, x + 7500, y - 550, Teil(31, 6));
    for (int k = 0; k < 4; ++k)
        text(dc, pf::HAlign::Right, x + 7500, y - 1050 - 500 * k, Teil(31, 8 + k));
    dc.setFont(schriftAlt);
    return versatz + 3000;
}

// Draws the grid for grains longer than 100 mm. It returns nothing, so it has to stay the last
// section on the page.
void CDruckSeite::ZeichneLaenger100(pf::Dc &dc, int versatz)
{
    const int x = m_ptAbschnittC.x;
    const int y = m_ptAbschnittC.y - versatz;
    const pf::Font schriftAlt = dc.font();
    CDCZustand zustand(dc, pf::Background::Transparent);

    dc.setFont(m_fontSerif42);
    text(dc, pf::HAlign::Left, x, y,
         LadeText(6355, "Bestimmung der Körner mit einer Länge > 100 mm"));
    const int spalten[] = {x, x + 3000, x + 5800, x + 7600};
    const int reihen[] = {y - 500, y - 1600, y - 2100};
    ZeichneGitter(dc, spalten, reihen);

    dc.setFont(m_fontSerif31);
    const std::string urteil = Teil(16, 3);
    // The verdict line below the grid appears only for codes 1 and 2.
    if (urteil == "1")
        text(dc, pf::HAlign::Left, x, y - 2200, LadeText(6356, "Anforderung erfüllt: Ja"));
    else if (urteil == "2")
        text(dc, pf::HAlign::Left, x, y - 2200, LadeText(6357, "Anforderung erfüllt: Nein"));
    const int zeilen[] = {y - 550, y - 880, y - 1160};
    const std::string spalte0[] = {LadeText(6358, "Körner länger"), LadeText(6359, "als 100 mm"),
                                   "[g]"};
    const std::string spalte1[] = {LadeText(6360, "Anteil der Körner"),
                                   LadeText(6361, "länger als 100 mm"), "[M.-%]"};
    for (int k = 0; k < 3; ++k) {
        mittig(dc, spalten[0], spalten[1], zeilen[k], spalte0[k]);
        mittig(dc, spalten[1], spalten[2], zeilen[k], spalte1[k]);
    }
    mittig(dc, spalten[2], spalten[3], zeilen[0], LadeText(6362, "Soll"));
    mittig(dc, spalten[2], spalten[3], zeilen[1], "[M.-%]");
    dc.setFont(m_fontMono33);
    // The value row under the headings: mass from part 10, share from part 0 and requirement from
    // part 2.
    mittig(dc, spalten[0], spalten[1], y - 1690, Teil(16, 10));
    mittig(dc, spalten[1], spalten[2], y - 1690, Teil(16, 0));
    mittig(dc, spalten[2], spalten[3], y - 1690, Teil(16, 2));
    dc.setFont(schriftAlt);
}

// Sections are drawn in a fixed order, and each later one starts at the offset the earlier ones
// leave. The crushed-surface tables and ZeichneRCZusammensetzung return heights, while the other
// two return absolute offsets. That is why the RC result is added and the others are assigned. The
// 300 added after a section keeps a gap.
void CDruckSeite::ZeichneSeiteC(pf::Dc &dc)
{
    const CVersuch &v = *m_pVersuch;
    int versatz = 0;
    if (v.IsPruefartGeplant("VA_BRUCH")) {
        // A non-zero mode from part 19 of field 20 selects the newer table and is passed on to it;
        // 0 selects the older table.
        const int modus = GetFeldInt(v, 20, 19);
        versatz =
            modus != 0 ? ZeichneBruchflaechigkeit(dc, modus) : ZeichneBruchflaechigkeitAlt(dc);
    }
    // At least 4500 is reserved for the mixture list, even when it draws nothing and returns 0.
    // With ten rows it returns 4850, so 5150 is added.
    if (v.IsPruefartGeplant("VA_RCZUS")) {
        if (v.IsKorngemischMaterial()) {
            // A long mixture list pushes the next section down by its real height.
            versatz += std::max(4500, ZeichneRCZusammensetzung(dc, versatz) + 300);
        } else {
            versatz = ZeichneStofflicheZusammensetzung(dc, versatz) + 300;
        }
    }
    if (v.IsPruefartGeplant("VA_SANDEQ"))
        versatz = ZeichneSandaequivalent(dc, versatz) + 300;
    if (v.IsPruefartGeplant("VA_100MM"))
        ZeichneLaenger100(dc, versatz);
}
