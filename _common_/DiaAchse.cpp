/*
 * Maps chart values to whole device units on linear, logarithmic and railway-ballast axes, reads
 * the layout lists and curve texts of the charts, and draws the parts every chart shares.
 * CDiaZeichnung holds a device context and a reference to the chart settings; its line, circle,
 * polygon and text calls turn every point through the rotation its constructor fixes. Pens and
 * brushes come from the layout entries of GetAppEinstellungen. Curve texts are parsed into points,
 * mapped through the caller's function, built into the polygon or spline curve object and drawn as
 * polylines, and unit sums are checked or clamped against kMaxEinheiten.
 */
#include "DiaAchse.h"

#include "AppEinstellungen.h"
#include "StringTool.h"
#include "Zahlen.h"
#include "kurve/PolygonMonoton.h"
#include "kurve/SplineMonoton.h"

#include <array>
#include <cmath>

namespace {

// The railway-ballast axis: eight equal intervals between these sizes (mm).
constexpr std::array<double, 9> kGleisschotterSiebe = {0.063, 0.5, 22.4, 31.5, 40, 50, 63, 80, 90};
constexpr int kGleisschotterIntervalle = 8;

} // namespace

// Stores the mapping as given, with no check of range or kind, and returns 1 in every case.
int CDiaAchse::Init(int laenge, double minimum, double maximum, int art)
{
    m_dLaenge = laenge;
    m_dMinimum = minimum;
    m_dMaximum = maximum;
    m_nArt = art;
    return 1;
}

int CDiaAchse::Skaliere(double wert) const
{
    switch (m_nArt) {
    case kLinear:
        // Example: length 1000 over 0 ... 100 puts 25 at 250.
        return TruncToInt(m_dLaenge / (m_dMaximum - m_dMinimum) * (wert - m_dMinimum));
    case kLogarithmisch:
        // Example: length 1000 over 1 ... 100 puts 10 at 500, each decade taking half the length.
        return TruncToInt((std::log10(wert) - std::log10(m_dMinimum)) * m_dLaenge /
                          (std::log10(m_dMaximum) - std::log10(m_dMinimum)));
    case kGleisschotter: {
        // One eighth of the length for each interval between neighbouring sieve sizes.
        const double intervall = m_dLaenge * 0.125;
        if (wert <= kGleisschotterSiebe.front())
            return 0;
        if (wert >= kGleisschotterSiebe.back())
            return TruncToInt(m_dLaenge);
        for (int i = 0; i < kGleisschotterIntervalle; ++i) {
            const double von = kGleisschotterSiebe[i];
            const double bis = kGleisschotterSiebe[i + 1];
            // Example: length 800, 26.95 mm lies half-way in interval 2 (22.4 ... 31.5), so 2 *
            // 100 + 0.5 * 100 = 250.
            if (von <= wert && wert <= bis) {
                // The ratio first, so that a boundary size gives exactly 1 and both
                // neighbouring intervals agree on its unit.
                return TruncToInt(i * intervall + (wert - von) / (bis - von) * intervall);
            }
        }
        return 0; // NaN
    }
    default:
        return 0;
    }
}

double CDiaAchse::Rueckskaliere(int einheiten) const
{
    switch (m_nArt) {
    case kLinear:
        // The inverse of the linear case: 250 units on length 1000 over 0 ... 100 give 25.
        return einheiten / (m_dLaenge / (m_dMaximum - m_dMinimum)) + m_dMinimum;
    case kLogarithmisch:
        return std::pow(
            10.0, std::log10(m_dMinimum) +
                      einheiten / (m_dLaenge / (std::log10(m_dMaximum) - std::log10(m_dMinimum))));
    case kGleisschotter: {
        // Outside 0 ... length there is no interval to read; the ends stand for it.
        const double intervall = m_dLaenge * 0.125;
        if (!(intervall > 0) || einheiten <= 0)
            return kGleisschotterSiebe.front();
        if (einheiten >= m_dLaenge)
            return kGleisschotterSiebe.back();
        // The interval from the units, capped at 7 so that i + 1 still names one of the nine
        // sizes; length 800 and 250 units give i = 2 and 22.4 + 50 * 9.1 / 100 = 26.95.
        int i = TruncToInt(einheiten / intervall);
        if (i >= kGleisschotterIntervalle)
            i = kGleisschotterIntervalle - 1;
        const double von = kGleisschotterSiebe[i];
        const double bis = kGleisschotterSiebe[i + 1];
        return von + (einheiten - i * intervall) * (bis - von) / intervall;
    }
    default:
        return 0;
    }
}

double RundeSkalenMaximum(double maximum)
{
    // Each step allows 0.1 above the round value: 200.05 stays on the 200 scale, 250 takes 360,
    // and anything above 800.1 takes 900.
    if (maximum > 800.1)
        return 900;
    if (maximum > 700.1)
        return 800;
    if (maximum > 600.1)
        return 700;
    if (maximum > 500.1)
        return 620;
    if (maximum > 400.1)
        return 500;
    if (maximum > 300.1)
        return 400;
    if (maximum > 200.1)
        return 360;
    if (maximum > 100.1)
        return 200;
    return 100;
}

double MaximumAusListe(const std::string &liste)
{
    const CStringTool tool(liste);
    double maximum = 0;
    // Stops at the first empty field, so "4;31.5;;90" gives 31.5; values at or below 0 leave the
    // result at 0.
    for (int i = 0;; ++i) {
        const std::string feld = tool.GetField(';', i);
        if (feld.empty())
            break;
        const double wert = ParseLeadingDouble(feld);
        if (wert > maximum)
            maximum = wert;
    }
    return maximum;
}

void PunkteAusKurventext(const std::string &text, CPunktArray &points)
{
    points.clear();
    const CStringTool tool(text);
    for (int i = 0;; ++i) {
        // Each field is trimmed; x is read up to the first blank and y after it, so "2 45@8 90"
        // gives (2, 45) and (8, 90), and a field without a blank gets y = 0.
        const std::string feld = Trim(tool.GetField('@', i));
        if (feld.empty())
            break;
        const std::size_t blank = feld.find(' ');
        const double x = ParseLeadingDouble(feld.substr(0, blank));
        const double y = blank == std::string::npos
                             ? 0.0
                             : ParseLeadingDouble(std::string_view(feld).substr(blank + 1));
        points.emplace_back(x, y);
    }
}

namespace {

// The chart's rotation turns points by whole degrees, with pi to ten decimals as the charts
// always computed it.
constexpr double kPi10 = 3.1415926535;

} // namespace

pf::Pen DiaStift(int eintrag, int basis)
{
    pf::Pen stift;
    // ErzeugeStift leaves the pen unchanged for an entry outside 0 ... 16, so such an entry gives
    // a default-constructed pen.
    GetAppEinstellungen().ErzeugeStift(stift, eintrag, basis);
    return stift;
}

pf::Brush DiaPinsel(int eintrag)
{
    const CAppEinstellungen &layout = GetAppEinstellungen();
    // An entry outside the layout table gives black.
    if (eintrag < 0 || eintrag >= CAppEinstellungen::kAnzLayout)
        return pf::Brush::solid(pf::rgb(0, 0, 0));
    return pf::Brush::solid(pf::colorFromValue(layout.m_aFarbe[std::size_t(eintrag)]));
}

pf::Font DiaFont(const std::string &face, int hoehe, int winkel)
{
    pf::Font font;
    font.face = face;
    font.height = hoehe;
    font.weight = 400;
    font.angle = winkel + 1;
    return font;
}

CDiaZeichnung::CDiaZeichnung(pf::Dc &dc, const CDiaEinstellungen &e) : m_dc(dc), m_e(e)
{
    // Tenths of a degree to whole degrees with the sign turned, truncated toward zero: 900 gives
    // -90, while 5 gives 0 and leaves the chart unturned.
    const int grad = e.m_nDrehung / -10;
    if (grad != 0) {
        const double a = grad * kPi10 / 180.0;
        m_dCos = std::cos(a);
        m_dSin = std::sin(a);
        m_bGedreht = true;
    }
}

pf::Point CDiaZeichnung::Drehe(int x, int y) const
{
    if (!m_bGedreht)
        return {x, y};
    // A rotation about the unit origin, the plot area's top-left corner, each coordinate truncated
    // toward zero.
    return {TruncToInt(x * m_dCos - y * m_dSin), TruncToInt(x * m_dSin + y * m_dCos)};
}

void CDiaZeichnung::Linie(int x1, int y1, int x2, int y2)
{
    m_dc.moveTo(Drehe(x1, y1));
    m_dc.lineTo(Drehe(x2, y2));
}

void CDiaZeichnung::Kreis(int x, int y, int radius)
{
    const pf::Point m = Drehe(x, y);
    // Only the centre is turned; with y growing upwards the top edge is y + radius.
    m_dc.ellipse({m.x - radius, m.y + radius, m.x + radius, m.y - radius});
}

void CDiaZeichnung::Polygon(std::span<const pf::Point> ecken)
{
    std::vector<pf::Point> gedreht;
    gedreht.reserve(ecken.size());
    for (const pf::Point &p : ecken)
        gedreht.push_back(Drehe(p.x, p.y));
    m_dc.polygon(gedreht);
}

void CDiaZeichnung::SetFont(const std::string &face, int hoehe, int winkel)
{
    m_dc.setFont(DiaFont(face, hoehe, m_e.m_nDrehung + winkel));
}

void CDiaZeichnung::Text(int x, int y, std::string_view text, pf::HAlign h, pf::VAlign v)
{
    // The alignment is set on every call, since the labels of a chart use different ones.
    m_dc.setAlignment({h, v, false});
    m_dc.textAt(Drehe(x, y), text);
}

void CDiaZeichnung::HorizontalesGitter()
{
    for (int k = 0; k <= 10; ++k) {
        // y runs from -height (k = 0, the bottom) to 0 (k = 10, the top); height 1000 puts k = 3
        // at -700.
        const int y = -m_e.m_nHoehe + TruncToInt(m_e.m_nHoehe * (k * 10.0) / 100.0);
        Linie(0, y, m_e.m_nBreite, y);
    }
}

void CDiaZeichnung::SenkrechteLinie(int x)
{
    Linie(x, 0, x, -m_e.m_nHoehe);
}

void CDiaZeichnung::YSkala()
{
    const int abstand = m_e.m_nYSkalaAbstand;
    // Ticks take two thirds of the label distance: distance 30 gives ticks 20 long.
    const int strich = abstand * 2 / 3;
    const bool links = m_e.m_nYSkalaSeite == 0 || m_e.m_nYSkalaSeite == 1;
    const bool rechts = m_e.m_nYSkalaSeite == 0 || m_e.m_nYSkalaSeite == 2;
    SetFont(m_e.m_strYSkalaFont, m_e.m_nYSkalaHoehe);
    // Half the height of the scale font; added to y it centres a top-aligned label on its tick.
    const int halbeHoehe = m_dc.measureText("DUMMY").cy / 2;
    for (int k = 0; k <= 10; ++k) {
        // k = 0 is the top line at 0, labelled 100, and k = 10 the bottom at -height, labelled 0;
        // the product is formed in long long.
        const int y = static_cast<int>(-static_cast<long long>(k) * m_e.m_nHoehe / 10);
        const std::string text = std::to_string(100 - 10 * k);
        if (links) {
            Linie(0, y, -strich, y);
            Text(-abstand, y + halbeHoehe, text, pf::HAlign::Right, pf::VAlign::Top);
        }
        if (rechts) {
            Linie(m_e.m_nBreite, y, m_e.m_nBreite + strich, y);
            Text(m_e.m_nBreite + abstand, y + halbeHoehe, text, pf::HAlign::Left, pf::VAlign::Top);
        }
    }
}

void CDiaZeichnung::XAchsenWerte(std::span<const CXAchsenWert> werte,
                                 const std::function<std::optional<int>(double)> &xEinheit)
{
    const int hoehe = m_e.m_nHoehe;
    for (const CXAchsenWert &w : werte) {
        const std::optional<int> x = xEinheit(w.x);
        // A label beyond the right end would stand outside the chart, under its neighbours.
        if (!x || *x < 0 || *x > m_e.m_nBreite)
            continue;
        const bool horizontal = w.m_nHorizontal != 0;
        // 2700 tenths turn an upright label by 270 degrees on top of the chart's rotation;
        // halbeHoehe is measured after the font is set, so it follows the label's own font.
        SetFont(w.m_strFont, w.m_nHoehe, horizontal ? 0 : 2700);
        const int halbeHoehe = horizontal ? 0 : m_dc.measureText("BLABLA").cy / 2;
        const int strich = w.m_nAbstand * 2 / 3;
        // Positions 0 and 2 put tick and label below the bottom edge at -height; positions 0 and 1
        // put them above the top edge at 0.
        if (w.m_nPosition == 0 || w.m_nPosition == 2) {
            Linie(*x, -hoehe, *x, -hoehe - strich);
            if (horizontal)
                Text(*x, -hoehe - w.m_nAbstand, w.m_strText, pf::HAlign::Center, pf::VAlign::Top);
            else
                Text(*x - halbeHoehe, -hoehe - w.m_nAbstand, w.m_strText, pf::HAlign::Right,
                     pf::VAlign::Top);
        }
        if (w.m_nPosition == 0 || w.m_nPosition == 1) {
            Linie(*x, 0, *x, strich);
            if (horizontal)
                Text(*x, w.m_nAbstand, w.m_strText, pf::HAlign::Center, pf::VAlign::Baseline);
            else
                Text(*x - halbeHoehe, w.m_nAbstand, w.m_strText, pf::HAlign::Left, pf::VAlign::Top);
        }
    }
}

void CDiaZeichnung::XTitel(const std::string &text)
{
    SetFont(m_e.m_strXTitelFont, m_e.m_nXTitelHoehe);
    // Centred under the plot area, its distance counted from the bottom edge.
    Text(m_e.m_nBreite / 2, -m_e.m_nHoehe - m_e.m_nXTitelAbstand, text, pf::HAlign::Center,
         pf::VAlign::Top);
}

void CDiaZeichnung::YTitel(const std::string &text)
{
    SetFont(m_e.m_strYTitelFont, m_e.m_nYTitelHoehe, 2700);
    const int seite = m_e.m_nYTitelSeite;
    const int abstand = m_e.m_nYTitelAbstand;
    // Side 2 puts the title right of the plot area, side 1 left, side 0 both, each at half height.
    if (seite == 0 || seite == 2)
        Text(m_e.m_nBreite + abstand, -m_e.m_nHoehe / 2, text, pf::HAlign::Center, pf::VAlign::Top);
    if (seite == 0 || seite == 1)
        Text(-abstand, -m_e.m_nHoehe / 2, text, pf::HAlign::Center, pf::VAlign::Bottom);
}

std::optional<int> DiaEinheit(long long wert)
{
    if (wert < -kMaxEinheiten || wert > kMaxEinheiten)
        return std::nullopt;
    return static_cast<int>(wert);
}

int DiaBegrenzt(long long wert)
{
    if (wert < -kMaxEinheiten)
        return -kMaxEinheiten;
    if (wert > kMaxEinheiten)
        return kMaxEinheiten;
    return static_cast<int>(wert);
}

std::optional<pf::Point> DiaPunktRelativ(std::optional<int> x, std::optional<int> y,
                                         pf::Point origin, int dx, int dy)
{
    if (!x || !y)
        return std::nullopt;
    // Subtracted in long long, so the int parts cannot overflow before the range check.
    const std::optional<int> ex = DiaEinheit(static_cast<long long>(*x) - origin.x - dx);
    const std::optional<int> ey = DiaEinheit(static_cast<long long>(*y) - origin.y - dy);
    if (!ex || !ey)
        return std::nullopt;
    return pf::Point{*ex, *ey};
}

std::vector<pf::Point> AnzeigepunkteInEinheiten(const CPunktArray &anzeige)
{
    std::vector<pf::Point> punkte;
    punkte.reserve(anzeige.size());
    for (const CPunkt &p : anzeige) {
        const std::optional<int> x = pf::toUnits(p.x);
        const std::optional<int> y = pf::toUnits(p.y);
        // One point without a place drops the whole curve: for an empty list the caller draws
        // nothing.
        if (!x || !y)
            return {};
        punkte.push_back({*x, *y});
    }
    return punkte;
}

int ZeichneKurventext(pf::Dc &dc, const std::string &kurven, int stiftErste,
                      CPolygonMonoton &polygon, CSplineMonoton &spline,
                      const std::function<std::optional<pf::Point>(double, double)> &punkt)
{
    const CStringTool text(kurven);
    // The caller's pen is kept and set again after the last curve.
    const pf::Pen alterStift = dc.pen();
    int anzahl = 0;
    // The text splits at '|' into triples: field k holds the point groups "{x;y}", k + 1 the
    // spline flag, and k + 2 is not read here; an empty group field ends the loop.
    for (int k = 0;; k += 3) {
        const std::string gruppen = text.GetField('|', k);
        if (gruppen.empty())
            break;
        CPunktArray punkte;
        bool gueltig = true;
        for (std::size_t pos = gruppen.find('{'); pos != std::string::npos;
             pos = gruppen.find('{', pos + 1)) {
            const std::size_t ende = gruppen.find('}', pos);
            // A group without its closing brace ends the scan of this curve, keeping the points
            // read so far.
            if (ende == std::string::npos)
                break;
            const CStringTool gruppe(gruppen.substr(pos + 1, ende - pos - 1));
            const std::optional<pf::Point> p = punkt(ParseLeadingDouble(gruppe.GetField(';', 0)),
                                                     ParseLeadingDouble(gruppe.GetField(';', 1)));
            if (!p) {
                gueltig = false;
                break;
            }
            punkte.emplace_back(p->x, p->y);
        }
        if (!gueltig || punkte.size() < 2)
            continue;
        // Only "1" chooses the spline; the same polygon and spline objects are built anew for each
        // curve.
        CKurve &kurve = text.GetField('|', k + 1) == "1" ? static_cast<CKurve &>(spline)
                                                         : static_cast<CKurve &>(polygon);
        if (!kurve.Erzeugen(20, punkte))
            continue;
        const std::vector<pf::Point> linie = AnzeigepunkteInEinheiten(kurve.GetAnzeigepunkte());
        if (linie.size() < 2)
            continue;
        // k < 6 covers the triples at 0 and 3, the first two curves; all later ones take entry 10.
        dc.setPen(DiaStift(k < 6 ? stiftErste : 10, 20));
        dc.polyline(linie);
        ++anzahl;
    }
    dc.setPen(alterStift);
    return anzahl;
}
