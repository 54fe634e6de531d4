#pragma once

#include "DiaAchse.h"
#include "kurve/PolygonMonoton.h"
#include "kurve/SplineMonoton.h"

#include <array>
#include <optional>
#include <string>

class CMaterialAnforderungen;

struct CLogDiaEinstellungen : CDiaEinstellungen
{
    double m_dXMin = 0; // mm
    double m_dXMax = 0;
    std::string m_strYTitel;
    std::string m_strXTitel;
    int m_bKopf = 0; // nonzero: the header of soil fractions above the chart
};

// A requirement marker: a triangle whose tip lies on the value (group 0), or a point of one of
// the requirement lines 1 to 6.
struct CDreieck
{
    double x = 0;        // mm
    double y = 0;        // %
    int m_nRichtung = 0; // nonzero: the tip points up
    int m_nGroesse = 0;
    int m_nReserve = 0;
    int m_bUmriss = 0;
    int m_nGruppe = 0;
};

// Grading chart: passing in % (0 at the bottom) over the sieve size on a logarithmic axis.
// Used in the order: construct, Create, SetXAchsenWert/SetDreieck, zeichnen; curves and points
// that need the chart's coordinates are drawn after zeichnen.
class CLogDia
{
public:
    static constexpr int kMaxWerte = 100;

    int Create(pf::Dc &dc, const CLogDiaEinstellungen &einstellungen);
    // Create with the standard sieve axis 0.02 ... 60 mm (and 100, 200, 600 as the x maximum
    // reaches them).
    int CreateMitSiebachse(pf::Dc &dc, const CLogDiaEinstellungen &einstellungen);

    void SetXAchsenWert(double x, const std::string &text, const std::string &font, int hoehe,
                        int abstand, int position, int horizontal, int fuenfter = 0);
    void SetDreieck(double x, double y, int richtung, int groesse, int reserve, int umriss,
                    int gruppe);
    void SetDreieck(double x, double y, int richtung, int groesse, int reserve)
    {
        SetDreieck(x, y, richtung, groesse, reserve, 0, 0);
    }
    void SetDreieckeAusAnforderungen(CMaterialAnforderungen &anforderungen);

    // Mode 0: chart units, (0, 0) at the top-left corner of the plot area; mode 1: the units of
    // the device context as it was while the last zeichnen ran.
    int XKoordinate(double x, int modus) const;
    int YKoordinate(double p, int modus) const;
    pf::Point Punkt(double x, double p, int modus) const
    {
        return {XKoordinate(x, modus), YKoordinate(p, modus)};
    }
    pf::Point PunktRelativ(double x, double p) const { return Punkt(x, p, 1); }
    // The inverse of mode 1, for pointing at the chart on screen.
    double XWert(int einheiten) const;
    double YWert(int einheiten) const;

    void zeichnen(pf::Dc &dc);
    int ZeichneKurve(pf::Dc &dc, const std::string &kurven, int dx, int dy);
    void ZeichnePunkte(pf::Dc &dc, const CPunktArray &punkte, int radius);

    bool IsCreated() const { return m_bCreated; }
    int GetAnzXAchsenWerte() const { return m_nAnzXAchsenWerte; }
    const CXAchsenWert &GetXAchsenWert(int i) const { return m_aXAchsenWerte.at(std::size_t(i)); }
    int GetAnzDreiecke() const { return m_nAnzDreiecke; }
    const CDreieck &GetDreieck(int i) const { return m_aDreiecke.at(std::size_t(i)); }
    const CLogDiaEinstellungen &GetEinstellungen() const { return m_einstellungen; }
    const std::string &GetLegende() const { return m_strLegende; }

    // Units of a size and a passing on the chart; nothing where they have no place (a size at
    // or below 0, values that are not finite, an axis without length or range).
    std::optional<int> XEinheit(double x) const;
    std::optional<int> YEinheit(double p) const;
    // A point in mode-1 units; nothing where it has no place.
    std::optional<pf::Point> OrtRelativ(double x, double p) const
    {
        return DiaPunktRelativ(XEinheit(x), YEinheit(p), {m_nOriginX, m_nOriginY}, 0, 0);
    }

private:
    bool PruefeReihenfolge(const char *funktion) const;
    void ZeichneKopf(CDiaZeichnung &z);
    void ZeichneGitter(CDiaZeichnung &z);
    void ZeichneLegende(CDiaZeichnung &z);
    void ZeichneDreiecke(CDiaZeichnung &z);

    CPolygonMonoton m_polygon;
    CSplineMonoton m_spline;
    bool m_bCreated = false;
    int m_nOriginX = 0;
    int m_nOriginY = 0;
    CLogDiaEinstellungen m_einstellungen;
    std::array<CXAchsenWert, kMaxWerte> m_aXAchsenWerte;
    int m_nAnzXAchsenWerte = 0;
    std::array<CDreieck, kMaxWerte> m_aDreiecke;
    int m_nAnzDreiecke = 0;
    double m_dSkala = 0; // units per decade
    std::string m_strLegende;
};
