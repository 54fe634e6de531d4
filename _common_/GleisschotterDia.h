#pragma once

#include "DiaAchse.h"
#include "kurve/PolygonMonoton.h"
#include "kurve/SplineMonoton.h"

#include <array>
#include <optional>
#include <string>

struct CGleisschotterDiaEinstellungen : CDiaEinstellungen
{
    std::string m_strYTitel;
    std::string m_strXTitel;
};

// Grading chart of railway ballast: passing in % over the ballast sieve axis, on which the nine
// sieve sizes 0.063 ... 90 mm stand at equal distances, with the limit values of the ballast
// grading bands written into the chart. Used in the order construct, Create, SetXAchsenWert,
// zeichnen; curves follow zeichnen.
class CGleisschotterDia
{
public:
    static constexpr int kMaxWerte = 100;

    CGleisschotterDia() = default;
    virtual ~CGleisschotterDia() = default;

    int Create(pf::Dc &dc, const CGleisschotterDiaEinstellungen &einstellungen);
    void SetXAchsenWert(double x, const std::string &text, const std::string &font, int hoehe,
                        int abstand, int position, int horizontal, int fuenfter = 0);

    // Mode 0: chart units from the top-left corner of the plot area; mode 1: the units of the
    // device context as it was while the last zeichnen ran.
    int XKoordinate(double x, int modus) const;
    int YKoordinate(double p, int modus) const;

    void zeichnen(pf::Dc &dc);
    int ZeichneKurve(pf::Dc &dc, const std::string &kurven, int dx, int dy);

    bool IsCreated() const { return m_bCreated; }
    int GetAnzXAchsenWerte() const { return m_nAnzXAchsenWerte; }
    const CXAchsenWert &GetXAchsenWert(int i) const { return m_aXAchsenWerte.at(std::size_t(i)); }

    // Units of a size and a passing on the chart (mode 0); nothing for values that are not
    // finite or an axis without length.
    std::optional<int> XEinheit(double x) const;
    std::optional<int> YEinheit(double p) const;
    // A point in mode-1 units; nothing where it has no place.
    std::optional<pf::Point> OrtRelativ(double x, double p) const
    {
        return DiaPunktRelativ(XEinheit(x), YEinheit(p), {m_nOriginX, m_nOriginY}, 0, 0);
    }

    bool m_bNachDBS = false;
    bool m_bNachEN = false;

private:
    void ZeichneGrenzwerte(CDiaZeichnung &z);

    bool m_bCreated = false;
    int m_nOriginX = 0;
    int m_nOriginY = 0;
    CDiaAchse m_xAchse;
    CDiaAchse m_yAchse;
    CPolygonMonoton m_polygon;
    CSplineMonoton m_spline;
    CGleisschotterDiaEinstellungen m_einstellungen;
    std::array<CXAchsenWert, kMaxWerte> m_aXAchsenWerte;
    int m_nAnzXAchsenWerte = 0;
};
