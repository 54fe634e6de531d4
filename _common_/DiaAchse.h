#pragma once

#include "_common_/kurve/Punkt.h"
#include "platform/Dc.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CAppEinstellungen;
class CPolygonMonoton;
class CSplineMonoton;

// One chart axis: maps values to whole chart units and back, linearly, decadic-logarithmically
// or onto the railway-ballast sieve axis, whose nine sieve sizes stand at equal distances.
class CDiaAchse
{
public:
    static constexpr int kLinear = 0;
    static constexpr int kLogarithmisch = 1;
    static constexpr int kGleisschotter = 2;

    int Init(int laenge, double minimum, double maximum, int art);
    // Units truncated toward zero; an unknown kind gives 0.
    int Skaliere(double wert) const;
    double Rueckskaliere(int einheiten) const;

    double m_dLaenge = 0;
    double m_dMinimum = 0;
    double m_dMaximum = 0;
    int m_nArt = kLinear;
};

// Scale maximum of a grading chart for its largest sieve size.
double RundeSkalenMaximum(double maximum);
// Largest number of a ';'-list up to its first empty field, at least 0.
double MaximumAusListe(const std::string &liste);
// Points of an '@'-list whose fields each hold x and y separated by a blank; loops stop at the
// first empty field, so an empty text gives an empty list.
void PunkteAusKurventext(const std::string &text, CPunktArray &points);

// Geometry, scale, titles and header of a chart, in the caller's units (y upwards).
struct CDiaEinstellungen
{
    int m_nPosX = 0; // top-left corner of the plot area
    int m_nPosY = 0;
    int m_nBreite = 0;
    int m_nHoehe = 0;
    int m_nDrehung = 0; // tenths of a degree

    std::string m_strYSkalaFont;
    int m_nYSkalaHoehe = 0;
    int m_nYSkalaSeite = 0; // 0 both, 1 left, 2 right
    int m_nYSkalaAbstand = 0;

    std::string m_strYTitelFont;
    int m_nYTitelHoehe = 0;
    int m_nYTitelSeite = 0;
    int m_nYTitelAbstand = 0;

    std::string m_strXTitelFont;
    int m_nXTitelHoehe = 0;
    int m_nXTitelAbstand = 0;

    std::string m_strKopfFont;
    int m_aKopfHoehe[4] = {0, 0, 0, 0}; // top row first
};

// One labelled position of the x axis.
struct CXAchsenWert
{
    double x = 0;
    std::string m_strText;
    std::string m_strFont;
    int m_nHoehe = 0;
    int m_nAbstand = 0;
    int m_nPosition = 0;   // 0 above and below, 1 above only, 2 below only
    int m_nHorizontal = 1; // 0: the label runs upwards
    int m_nFuenfter = 0;
};

// Pen of layout entry n with base width w; the solid brush of its colour.
pf::Pen DiaStift(int eintrag, int basis);
pf::Brush DiaPinsel(int eintrag);
// A chart font: height as a cell height, turned by winkel tenths of a degree plus one; the
// extra tenth is the charts' habit and too small to see.
pf::Font DiaFont(const std::string &face, int hoehe, int winkel);

// What zeichnen of the charts shares, on a device context whose window origin already lies at
// the top-left corner of the plot area: every point turned by the settings' rotation, and the
// grid lines, y scale, x-axis values and titles drawn from the settings.
class CDiaZeichnung
{
public:
    CDiaZeichnung(pf::Dc &dc, const CDiaEinstellungen &e);

    pf::Dc &Dc() { return m_dc; }
    const CDiaEinstellungen &Einstellungen() const { return m_e; }

    pf::Point Drehe(int x, int y) const;
    void Linie(int x1, int y1, int x2, int y2);
    void Kreis(int x, int y, int radius);
    void Polygon(std::span<const pf::Point> ecken);
    // Font turned by the chart's rotation plus winkel.
    void SetFont(const std::string &face, int hoehe, int winkel = 0);
    void Text(int x, int y, std::string_view text, pf::HAlign h, pf::VAlign v);

    // Lines across the width at 0, 10, ... 100 %; one line across the height.
    void HorizontalesGitter();
    void SenkrechteLinie(int x);
    void YSkala();
    // Entries whose unit (from xEinheit) lies outside 0 ... width are left out.
    void XAchsenWerte(std::span<const CXAchsenWert> werte,
                      const std::function<std::optional<int>(double)> &xEinheit);
    void XTitel(const std::string &text);
    void YTitel(const std::string &text);

private:
    pf::Dc &m_dc;
    const CDiaEinstellungen &m_e;
    double m_dCos = 1;
    double m_dSin = 0;
    bool m_bGedreht = false;
};

// Draws the curves of a curve text (point groups, spline flag, a third part; repeated) with the
// pen of entry stiftErste for the first two curves and entry 10 for the others; a point maps to
// the caller's units through punkt, which refuses what has no place on the chart. A curve with
// a point that has no place, or fewer than two points, is not drawn. Returns the curves drawn.
int ZeichneKurventext(pf::Dc &dc, const std::string &kurven, int stiftErste,
                      CPolygonMonoton &polygon, CSplineMonoton &spline,
                      const std::function<std::optional<pf::Point>(double, double)> &punkt);

// A sum of chart units as a unit, or nothing beyond +-kMaxEinheiten; and clamped to that range.
std::optional<int> DiaEinheit(long long wert);
int DiaBegrenzt(long long wert);
// A chart point (mode-0 units) moved into the caller's units: minus the stored origin and the
// caller's offset; nothing when a part has no place.
std::optional<pf::Point> DiaPunktRelativ(std::optional<int> x, std::optional<int> y,
                                         pf::Point origin, int dx, int dy);

// The display points of a built curve in whole units; empty when one has no place.
std::vector<pf::Point> AnzeigepunkteInEinheiten(const CPunktArray &anzeige);
