/*
 * Draws a grading chart with a logarithmic size axis from xMin to xMax and a linear passing axis
 * from 0 to 100 %. Create copies the settings and derives the width per decade; axis labels and
 * requirement markers are then collected by SetXAchsenWert, SetDreieck and
 * SetDreieckeAusAnforderungen, which refuse before Create and after zeichnen. zeichnen sets the
 * logical origin so that units count from the plot's top left corner, draws header, grid, scales,
 * titles, legend and markers, and clears the created flag, so each drawing needs a new Create.
 * ZeichneKurve and ZeichnePunkte come afterwards and reuse the origin the last zeichnen stored.
 */
#include "LogDia.h"

#include "LangFile.h"
#include "MaterialAnforderungen.h"
#include "StringTool.h"
#include "Zahlen.h"
#include "platform/MessageBox.h"

#include <cmath>

namespace {

// Height of a header text in a row of the given height.
int kopfSchrift(int zeile)
{
    // About three quarters of the row height, rounded down to a multiple of ten: 400 gives 300;
    // 450 gives 112, 336, 33 and so 330.
    return zeile / 4 * 3 / 10 * 10;
}

} // namespace

int CLogDia::Create(pf::Dc &, const CLogDiaEinstellungen &einstellungen)
{
    m_einstellungen = einstellungen;
    m_nAnzXAchsenWerte = 0;
    m_nAnzDreiecke = 0;
    // Units per decade: a width of 12000 from 0.01 to 100 (four decades) gives 3000.
    m_dSkala = m_einstellungen.m_nBreite /
               (std::log10(m_einstellungen.m_dXMax) - std::log10(m_einstellungen.m_dXMin));
    m_bCreated = true;
    return 1;
}

int CLogDia::CreateMitSiebachse(pf::Dc &dc, const CLogDiaEinstellungen &einstellungen)
{
    Create(dc, einstellungen);
    // The standard sieve sizes labelled on every sieve axis; 100 and 200 follow only when the axis
    // reaches them, 600 only for a maximum above 600.1.
    static const struct
    {
        double x;
        const char *text;
    } siebe[] = {{0.02, "0.02"}, {0.06, "0.06"}, {0.1, "0.1"}, {0.2, "0.2"}, {0.6, "0.6"}, {1, "1"},
                 {2, "2"},       {6, "6"},       {10, "10"},   {20, "20"},   {60, "60"}};
    for (const auto &s : siebe)
        SetXAchsenWert(s.x, s.text, "Arial", 260, 150, 2, 1);
    const double xMax = m_einstellungen.m_dXMax;
    if (xMax >= 100)
        SetXAchsenWert(100, "100", "Arial", 250, 150, 2, 1);
    if (xMax >= 200)
        SetXAchsenWert(200, "200", "Arial", 250, 150, 2, 1);
    if (xMax > 600.1)
        SetXAchsenWert(600, "600", "Arial", 250, 150, 2, 1);
    return 1;
}

// A call out of order shows a stop message naming the function and is then ignored; after zeichnen
// this holds until the next Create.
bool CLogDia::PruefeReihenfolge(const char *funktion) const
{
    if (m_bCreated)
        return true;
    std::string text = "CLogDia\n\nWARNUNG:\n";
    text += funktion;
    text += "() darf nur NACH Create() \nund VOR zeichnen() aufgerufen werden";
    pf::MessageBox(text, {}, pf::MbOk | pf::MbIconStop);
    return false;
}

void CLogDia::SetXAchsenWert(double x, const std::string &text, const std::string &font, int hoehe,
                             int abstand, int position, int horizontal, int fuenfter)
{
    // At most kMaxWerte labels are kept; further ones are dropped without notice, and the same
    // holds for markers in SetDreieck.
    if (!PruefeReihenfolge("SetXAchsenWert") || m_nAnzXAchsenWerte >= kMaxWerte)
        return;
    m_aXAchsenWerte[std::size_t(m_nAnzXAchsenWerte++)] =
        CXAchsenWert{x, text, font, hoehe, abstand, position, horizontal, fuenfter};
}

void CLogDia::SetDreieck(double x, double y, int richtung, int groesse, int reserve, int umriss,
                         int gruppe)
{
    if (!PruefeReihenfolge("SetDreieck") || m_nAnzDreiecke >= kMaxWerte)
        return;
    m_aDreiecke[std::size_t(m_nAnzDreiecke++)] = {x, y, richtung, groesse, reserve, umriss, gruppe};
}

// Must follow Create: Create copies the settings anew, which would undo the lowered height, and
// SetDreieck refuses before it. Each non-empty legend field 1 to 6 takes 50 units of plot height.
void CLogDia::SetDreieckeAusAnforderungen(CMaterialAnforderungen &anforderungen)
{
    const CStringTool siebAnforderungen(anforderungen.GetSiebAnforderungen());
    m_strLegende = anforderungen.GetAnforderungsLinien();
    const CStringTool legende(m_strLegende);
    for (int i = 1; i <= 6; ++i)
        if (!legende.GetField('|', i).empty())
            m_einstellungen.m_nHoehe -= 50; // room for the legend row

    // Entries are '@'-separated and read up to the first empty one; within an entry the '|' fields
    // give size (0), requirement (1), residue when field 4 is "1", outline when field 5 is "0" and
    // group (8, negatives become 0). Field 3 must be "1" and field 7 empty.
    for (int n = 0;; ++n) {
        const CStringTool eintrag(siebAnforderungen.GetField('@', n));
        if (eintrag.empty())
            break;
        if (eintrag.GetField('|', 3) != "1" || !eintrag.GetField('|', 7).empty())
            continue;
        const std::string anforderung = eintrag.GetField('|', 1);
        // No requirement text, no marker: a marker at 0 % would claim a limit nobody set.
        if (anforderung.empty())
            continue;
        const double x = ParseLeadingDouble(eintrag.GetField('|', 0));
        const int umriss = eintrag.GetField('|', 5) == "0" ? 1 : 0;
        int gruppe = ParseLeadingInt(eintrag.GetField('|', 8));
        if (gruppe < 0)
            gruppe = 0;
        const bool rest = eintrag.GetField('|', 4) == "1";

        // The '-' of a range is searched from index 1, so a leading minus sign stays part of the
        // number.
        const std::size_t strich = anforderung.find('-', 1);
        if (strich == std::string::npos) {
            // A single limit is the number before any '_'; "_L" gives direction 0, else 1. As
            // residue the value becomes 100 - v and the direction flips: "90_L" gives 90 with
            // direction 0, or 10 with direction 1.
            double v = LeseZahl(anforderung.substr(0, anforderung.find('_')));
            bool oben = anforderung.find("_L") == std::string::npos;
            if (rest) {
                oben = !oben;
                v = 100 - v;
            }
            SetDreieck(x, v, oben ? 1 : 0, 200, 0, umriss, gruppe);
        } else {
            // A range "a-b" gives two markers at the same size: "85-99" puts direction 1 at 85 and
            // direction 0 at 99, or as residue direction 0 at 15 and direction 1 at 1. A '-'
            // behind the '_' leaves b to be read from an empty string; the check keeps substr from
            // throwing.
            const std::string bereich = anforderung.substr(0, anforderung.find('_'));
            const double a = LeseZahl(bereich.substr(0, strich));
            const double b =
                LeseZahl(strich < bereich.size() ? bereich.substr(strich + 1) : std::string());
            if (rest) {
                SetDreieck(x, 100 - a, 0, 200, 0, umriss, gruppe);
                SetDreieck(x, 100 - b, 1, 200, 0, umriss, gruppe);
            } else {
                SetDreieck(x, a, 1, 200, 0, umriss, gruppe);
                SetDreieck(x, b, 0, 200, 0, umriss, gruppe);
            }
        }
    }
}

// Units from xMin; nullopt for a non-positive or non-finite size, scale or minimum and when
// pf::toUnits rejects the product. Scale 3000, xMin 0.01 and x 1 give (0 + 2) * 3000 = 6000.
std::optional<int> CLogDia::XEinheit(double x) const
{
    const double xMin = m_einstellungen.m_dXMin;
    if (!(std::isfinite(m_dSkala) && m_dSkala > 0 && std::isfinite(xMin) && xMin > 0 &&
          std::isfinite(x) && x > 0))
        return std::nullopt;
    const std::optional<int> u = pf::toUnits((std::log10(x) - std::log10(xMin)) * m_dSkala);
    if (!u)
        return std::nullopt;
    return DiaEinheit(*u);
}

// 100 % lies at 0 and 0 % at -height: height 8000 and 25 % give 2000 - 8000 = -6000. A height of
// zero or less, or a non-finite value, gives nullopt.
std::optional<int> CLogDia::YEinheit(double p) const
{
    const int hoehe = m_einstellungen.m_nHoehe;
    if (hoehe <= 0 || !std::isfinite(p))
        return std::nullopt;
    const std::optional<int> u = pf::toUnits(hoehe * p / 100);
    if (!u)
        return std::nullopt;
    return DiaEinheit(static_cast<long long>(*u) - hoehe);
}

// Without the checks of XEinheit; the value is truncated, and mode 1 makes it relative to the
// origin of the last zeichnen.
int CLogDia::XKoordinate(double x, int modus) const
{
    const int u = TruncToInt((std::log10(x) - std::log10(m_einstellungen.m_dXMin)) * m_dSkala);
    return modus == 1 ? u - m_nOriginX : u;
}

// As XKoordinate, with the result clamped by DiaBegrenzt.
int CLogDia::YKoordinate(double p, int modus) const
{
    const int hoehe = m_einstellungen.m_nHoehe;
    const int u = DiaBegrenzt(static_cast<long long>(TruncToInt(hoehe * p / 100)) - hoehe);
    return modus == 1 ? u - m_nOriginY : u;
}

// Inverse of XKoordinate in mode 1: adding the origin back gives units from xMin, which become a
// size as 10 to the power log10(xMin) + units / scale.
double CLogDia::XWert(int einheiten) const
{
    return std::pow(10.0, std::log10(m_einstellungen.m_dXMin) +
                              (static_cast<double>(einheiten) + m_nOriginX) / m_dSkala);
}

// Inverse of YKoordinate in mode 1: 100 + (units + origin) * 100 / height, e.g. -6000 with origin
// 0 and height 8000 gives 25.
double CLogDia::YWert(int einheiten) const
{
    return 100 - (-(static_cast<double>(einheiten) + m_nOriginY)) * 100 / m_einstellungen.m_nHoehe;
}

void CLogDia::zeichnen(pf::Dc &dc)
{
    const int zustand = dc.save();
    dc.setBackground(pf::Background::Transparent);
    const pf::Point origin = dc.logicalOrigin();
    // The origin is the caller's origin minus the plot position; the device state is restored at
    // the end, but m_nOriginX and m_nOriginY stay for the curve and point drawing that follows.
    m_nOriginX = DiaBegrenzt(static_cast<long long>(origin.x) - m_einstellungen.m_nPosX);
    m_nOriginY = DiaBegrenzt(static_cast<long long>(origin.y) - m_einstellungen.m_nPosY);
    dc.setLogicalOrigin({m_nOriginX, m_nOriginY});

    // Without a plot area there is nothing to draw on.
    if (m_einstellungen.m_nBreite > 0 && m_einstellungen.m_nHoehe > 0) {
        // Markers come last, so they lie over grid, scales and legend.
        CDiaZeichnung z(dc, m_einstellungen);
        if (m_einstellungen.m_bKopf)
            ZeichneKopf(z);
        ZeichneGitter(z);
        z.YSkala();
        z.XAchsenWerte(std::span(m_aXAchsenWerte.data(), std::size_t(m_nAnzXAchsenWerte)),
                       [this](double x) { return XEinheit(x); });
        z.XTitel(m_einstellungen.m_strXTitel);
        ZeichneLegende(z);
        z.YTitel(m_einstellungen.m_strYTitel);
        ZeichneDreiecke(z);
    }

    dc.restore(zustand);
    // From here every Set call refuses until the next Create.
    m_bCreated = false;
}

void CLogDia::ZeichneGitter(CDiaZeichnung &z)
{
    z.Dc().setPen(DiaStift(0, 20));
    z.HorizontalesGitter();
    const double xMin = m_einstellungen.m_dXMin;
    const double xMax = m_einstellungen.m_dXMax;
    if (!XEinheit(xMin) || !XEinheit(xMax))
        return;
    // Lines on 1, 2, ... 9 times each power of ten; the slack keeps the line at the maximum
    // that the sum of steps reaches only up to rounding.
    double x = xMin;
    for (int n = 0; n < 1000 && x <= xMax * (1 + 1e-9); ++n) {
        if (const std::optional<int> u = XEinheit(x))
            z.SenkrechteLinie(*u);
        // The step is the power of ten of the current decade, and the factor 1.01 lets an exact
        // power start its own decade despite rounding: 0.02 gives -1.69, trunc -1, minus 1, step
        // 0.01; 0.1 gives -0.996, trunc 0, minus 1, step 0.1; from 1 floor applies, so 1 steps by
        // 1 and 10 by 10.
        const double l = std::log10(1.01 * x);
        const double m = x < 0.999 ? std::trunc(l) - 1 : std::floor(l);
        x += std::pow(10.0, m);
    }
}

// The four header rows stack upwards from the plot top: h[3] from 0 to h4, h[2] up to h34, h[1] up
// to h234, h[0] up to the total. A minimum below 0.06 (fein) adds the fine-grain columns from
// 0.001.
void CLogDia::ZeichneKopf(CDiaZeichnung &z)
{
    const int *h = m_einstellungen.m_aKopfHoehe;
    const int h4 = h[3];
    const int h34 = h[2] + h[3];
    const int h234 = h[1] + h[2] + h[3];
    const int gesamt = h[0] + h[1] + h[2] + h[3];
    const bool fein = m_einstellungen.m_dXMin < 0.05999;
    const double xMax = m_einstellungen.m_dXMax;

    z.Dc().setPen(DiaStift(0, 20));
    const auto senkrecht = [&](double x, int von, int bis) {
        if (const std::optional<int> u = XEinheit(x))
            z.Linie(*u, von, *u, bis);
    };
    const auto waagerecht = [&](double von, double bis, int y) {
        const std::optional<int> a = XEinheit(von);
        const std::optional<int> b = XEinheit(bis);
        if (a && b)
            z.Linie(*a, y, *b, y);
    };
    senkrecht(0.06, 0, gesamt);
    senkrecht(xMax, 0, gesamt);
    for (double x : {2.0, 60.0})
        senkrecht(x, h4, h234);
    for (double x : {0.2, 0.6, 6.0, 20.0})
        senkrecht(x, h4, h34);
    for (int y : {h4, h234, gesamt})
        waagerecht(0.06, xMax, y);
    if (fein) {
        senkrecht(0.001, 0, gesamt);
        senkrecht(0.002, h4, h234);
        for (double x : {0.006, 0.02})
            senkrecht(x, h4, h34);
        for (int y : {h4, h234, gesamt})
            waagerecht(0.001, 0.06, y);
    }

    const std::string &face = m_einstellungen.m_strKopfFont;
    int schrift = 0;
    // Each label stands centred between two sizes with its bottom on the given line and is looked
    // up by id; the midpoint is summed as long long so that two large units cannot overflow.
    const auto text = [&](double von, double bis, int y, int id, const char *deutsch) {
        const std::optional<int> a = XEinheit(von);
        const std::optional<int> b = XEinheit(bis);
        if (!a || !b || schrift <= 0) // a row without height shows no text
            return;
        z.Text(static_cast<int>((static_cast<long long>(*a) + *b) / 2), y, Uebersetzt(id, deutsch),
               pf::HAlign::Center, pf::VAlign::Bottom);
    };
    // The band names use the font of row h[2]; Feinstes and Steine use it divided by 1.3, so 300
    // gives 230.
    const int zeile3 = kopfSchrift(h[2]);
    const int klein = TruncToInt(zeile3 / 1.3);

    const auto setFont = [&](int hoehe) {
        schrift = hoehe;
        z.SetFont(face, hoehe);
    };
    // Each row's font comes from its own height, and its texts stand on its lower line: h[0] for
    // the texts on h234, h[1] for those on h34.
    setFont(kopfSchrift(h[0]));
    if (fein)
        text(0.001, 0.06, h234, 6601, "Schlämmkorn");
    text(0.06, xMax, h234, 6600, "Siebkorn");

    setFont(kopfSchrift(h[1]));
    if (fein)
        text(0.002, 0.06, h34, 6604, "Schluff");
    text(0.06, 2, h34, 6602, "Sand");
    text(2, 60, h34, 6603, "Kies");
    setFont(klein);
    if (fein)
        text(0.001, 0.002, h34, 6614, "Feinstes");
    text(60, xMax, h34, 6615, "Steine");

    setFont(zeile3);
    // Fein-, Mittel- and Grob- take ids band.id, +1 and +2: 6605 to 6607 for sand, 6608 to 6610
    // for gravel, 6611 to 6613 for silt, the last only in fine charts.
    const struct
    {
        double grenzen[4];
        int id;
        bool nurFein;
    } baender[] = {{{0.002, 0.006, 0.02, 0.06}, 6611, true},
                   {{0.06, 0.2, 0.6, 2}, 6605, false},
                   {{2, 6, 20, 60}, 6608, false}};
    static const char *const namen[] = {"Fein-", "Mittel-", "Grob-"};
    for (const auto &band : baender) {
        if (band.nurFein && !fein)
            continue;
        for (int i = 0; i < 3; ++i)
            text(band.grenzen[i], band.grenzen[i + 1], h4, band.id + i, namen[i]);
    }
}

// Starting below the x title at x -500, each non-empty legend field i shows circle, 400-unit line,
// circle and name in colour i + 10, the colour ZeichneDreiecke gives group i, so entry i matches
// group i. The next entry starts 800 units past the name's width.
void CLogDia::ZeichneLegende(CDiaZeichnung &z)
{
    const CStringTool legende(m_strLegende);
    const int y = -m_einstellungen.m_nHoehe - m_einstellungen.m_nXTitelAbstand - 500;
    z.SetFont(m_einstellungen.m_strXTitelFont, m_einstellungen.m_nXTitelHoehe - 100);
    int x = -500;
    for (int i = 1; i <= 6; ++i) {
        const std::string name = legende.GetField('|', i);
        if (name.empty())
            continue;
        z.Dc().setPen(DiaStift(i + 10, 20));
        z.Dc().setBrush(DiaPinsel(i + 10));
        z.Kreis(x, y, 100);
        z.Linie(x, y, x + 400, y);
        z.Kreis(x + 400, y, 100);
        z.Text(x + 600, y - 150, name, pf::HAlign::Left, pf::VAlign::Baseline);
        x += z.Dc().measureText(name).cx + 800;
    }
}

// Group 0 draws each marker as a triangle of width and height m_nGroesse with its tip on the
// point, base below for a non-zero direction and above for 0. Groups 1 to 6 draw circles of radius
// 100 joined in stored order across skipped markers. Markers outside xMin to xMax, and groups
// above 6, are not drawn.
void CLogDia::ZeichneDreiecke(CDiaZeichnung &z)
{
    const double xMin = m_einstellungen.m_dXMin;
    const double xMax = m_einstellungen.m_dXMax;
    for (int gruppe = 0; gruppe <= 6; ++gruppe) {
        const pf::Pen stift = gruppe == 0 ? DiaStift(7, 1) : DiaStift(10 + gruppe, 20);
        const pf::Brush pinsel = DiaPinsel(gruppe == 0 ? 7 : 10 + gruppe);
        std::optional<pf::Point> vorher;
        for (int i = 0; i < m_nAnzDreiecke; ++i) {
            const CDreieck &d = m_aDreiecke[std::size_t(i)];
            if (d.m_nGruppe != gruppe || !(d.x >= xMin && d.x <= xMax))
                continue;
            const std::optional<int> x = XEinheit(d.x);
            const std::optional<int> y = YEinheit(d.y);
            if (!x || !y)
                continue;
            const bool umriss = d.m_bUmriss != 0;
            if (gruppe == 0) {
                const int s = d.m_nGroesse;
                const int richtung = d.m_nRichtung ? 1 : -1;
                const pf::Point ecken[] = {
                    {*x - s / 2, *y - s * richtung}, {*x, *y}, {*x + s / 2, *y - s * richtung}};
                z.Dc().setPen(umriss ? DiaStift(7, 20) : stift);
                z.Dc().setBrush(umriss ? pf::Brush::null() : pinsel);
                z.Polygon(ecken);
            } else {
                z.Dc().setPen(stift);
                z.Dc().setBrush(umriss ? pf::Brush::null() : pinsel);
                if (vorher)
                    z.Linie(vorher->x, vorher->y, *x, *y);
                z.Kreis(*x, *y, 100);
                vorher = pf::Point{*x, *y};
            }
        }
    }
}

// Maps each curve point through XEinheit and YEinheit, relative to the origin of the last zeichnen
// and shifted by dx and dy; the result is that of ZeichneKurventext.
int CLogDia::ZeichneKurve(pf::Dc &dc, const std::string &kurven, int dx, int dy)
{
    return ZeichneKurventext(dc, kurven, 8, m_polygon, m_spline, [&](double x, double p) {
        return DiaPunktRelativ(XEinheit(x), YEinheit(p), {m_nOriginX, m_nOriginY}, dx, dy);
    });
}

void CLogDia::ZeichnePunkte(pf::Dc &dc, const CPunktArray &punkte, int radius)
{
    // Fewer than two points draw nothing; pen and brush are put back at the end, but the origin is
    // untouched, so each point is made relative by hand.
    if (punkte.size() <= 1)
        return;
    const pf::Pen alterStift = dc.setPen(DiaStift(6, 20));
    const pf::Brush alterPinsel = dc.setBrush(pf::Brush::null());
    std::optional<pf::Point> vorher;
    for (const CPunkt &p : punkte) {
        const std::optional<int> x = XEinheit(p.x);
        const std::optional<int> y = YEinheit(p.y);
        // A point that cannot be mapped or does not lie right of the origin is left out and breaks
        // the line, so no segment bridges it.
        if (!x || !y || *x - m_nOriginX <= 0) {
            vorher.reset();
            continue;
        }
        const pf::Point m{*x - m_nOriginX, *y - m_nOriginY};
        // With y upwards the rectangle's top is m.y + radius.
        dc.ellipse({m.x - radius, m.y + radius, m.x + radius, m.y - radius});
        if (vorher) {
            dc.moveTo(*vorher);
            dc.lineTo(m);
        }
        vorher = m;
    }
    dc.setPen(alterStift);
    dc.setBrush(alterPinsel);
}
