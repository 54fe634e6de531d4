/*
 * Builds the railway ballast grading chart. Create stores the settings, sets up both axes and
 * resets the labelled sizes; SetXAchsenWert then collects up to kMaxWerte of them; zeichnen moves
 * the device origin to the plot's position, draws grid, scales, labels, titles and the limit
 * texts, and clears the created flag. The origin that zeichnen stores is what mode 1 of
 * XKoordinate and YKoordinate, OrtRelativ and ZeichneKurve build on, so those give chart-relative
 * places only after a zeichnen.
 */
#include "GleisschotterDia.h"

#include "platform/MessageBox.h"

#include <cmath>

namespace {

// One limit text of a grading band, with the sieve size and passing at which it is written.
struct Grenzwert
{
    const char *text;
    double x; // mm
    double p; // %
};

} // namespace

int CGleisschotterDia::Create(pf::Dc &, const CGleisschotterDiaEinstellungen &einstellungen)
{
    m_einstellungen = einstellungen;
    m_nAnzXAchsenWerte = 0;
    m_bCreated = true;
    // x runs from 0.063 to 100 on the ballast sieve scale over the width, y from 0 to 100 linearly
    // over the height.
    m_xAchse.Init(m_einstellungen.m_nBreite, 0.063, 100, CDiaAchse::kGleisschotter);
    m_yAchse.Init(m_einstellungen.m_nHoehe, 0, 100, CDiaAchse::kLinear);
    return 1;
}

void CGleisschotterDia::SetXAchsenWert(double x, const std::string &text, const std::string &font,
                                       int hoehe, int abstand, int position, int horizontal,
                                       int fuenfter)
{
    // Once zeichnen has cleared m_bCreated, values are refused with a message until the next
    // Create.
    if (!m_bCreated) {
        pf::MessageBox("CGleisschotterDia\n\nWARNUNG:\nSetXAchsenWert() darf nur NACH Create() "
                       "\nund VOR zeichnen() aufgerufen werden",
                       {}, pf::MbOk | pf::MbIconStop);
        return;
    }
    // Values beyond kMaxWerte are dropped without a message.
    if (m_nAnzXAchsenWerte >= kMaxWerte)
        return;
    m_aXAchsenWerte[std::size_t(m_nAnzXAchsenWerte++)] =
        CXAchsenWert{x, text, font, hoehe, abstand, position, horizontal, fuenfter};
}

std::optional<int> CGleisschotterDia::XEinheit(double x) const
{
    // Returning nothing lets callers skip the point instead of placing it on an axis of no length
    // or at a non-finite value.
    if (m_einstellungen.m_nBreite <= 0 || !std::isfinite(x))
        return std::nullopt;
    return m_xAchse.Skaliere(x);
}

std::optional<int> CGleisschotterDia::YEinheit(double p) const
{
    if (m_einstellungen.m_nHoehe <= 0 || !std::isfinite(p))
        return std::nullopt;
    // The scaled passing is counted from the bottom; subtracting the height counts it from the
    // top-left corner, the mode-0 origin. The difference is taken in long long so it cannot
    // overflow int.
    return DiaEinheit(static_cast<long long>(m_yAchse.Skaliere(p)) - m_einstellungen.m_nHoehe);
}

int CGleisschotterDia::XKoordinate(double x, int modus) const
{
    const int u = m_xAchse.Skaliere(x);
    // Mode 1 subtracts the origin stored by the last zeichnen; any other mode returns the mode-0
    // units.
    return modus == 1 ? DiaBegrenzt(static_cast<long long>(u) - m_nOriginX) : u;
}

int CGleisschotterDia::YKoordinate(double p, int modus) const
{
    const int u =
        DiaBegrenzt(static_cast<long long>(m_yAchse.Skaliere(p)) - m_einstellungen.m_nHoehe);
    return modus == 1 ? DiaBegrenzt(static_cast<long long>(u) - m_nOriginY) : u;
}

void CGleisschotterDia::zeichnen(pf::Dc &dc)
{
    // The saved state is restored at the end, so the origin and background set here do not leak to
    // the caller.
    const int zustand = dc.save();
    dc.setBackground(pf::Background::Transparent);
    const pf::Point origin = dc.logicalOrigin();
    // The plot's position is folded into the logical origin so the drawing helpers can work in
    // mode-0 units; the origin is kept for mode 1 and for curves.
    m_nOriginX = DiaBegrenzt(static_cast<long long>(origin.x) - m_einstellungen.m_nPosX);
    m_nOriginY = DiaBegrenzt(static_cast<long long>(origin.y) - m_einstellungen.m_nPosY);
    dc.setLogicalOrigin({m_nOriginX, m_nOriginY});

    const int breite = m_einstellungen.m_nBreite;
    if (breite > 0 && m_einstellungen.m_nHoehe > 0) {
        CDiaZeichnung z(dc, m_einstellungen);
        dc.setPen(DiaStift(0, 20));
        z.HorizontalesGitter();
        // Nine lines at j * breite / 8, one for each sieve size at equal distances; a width of
        // 8000 puts them 1000 units apart.
        for (int j = 0; j <= 8; ++j)
            z.SenkrechteLinie(static_cast<int>(static_cast<long long>(j) * breite / 8));
        z.YSkala();
        z.XAchsenWerte(std::span(m_aXAchsenWerte.data(), std::size_t(m_nAnzXAchsenWerte)),
                       [this](double x) { return XEinheit(x); });
        z.XTitel(m_einstellungen.m_strXTitel);
        z.YTitel(m_einstellungen.m_strYTitel);
        ZeichneGrenzwerte(z);
    }

    dc.restore(zustand);
    // The collected size labels stay until the next Create resets their count.
    m_bCreated = false;
}

void CGleisschotterDia::ZeichneGrenzwerte(CDiaZeichnung &z)
{
    // The first set that applies comes from m_bNachDBS, then m_bNachEN, else the third set; the
    // last set is written in every case.
    static const Grenzwert dbs[] = {{"100", 50, 105}, {"97", 65, 97}, {"100", 81.5, 99.5}};
    static const Grenzwert en[] = {
        {"99", 47.5, 99.5}, {"99", 62, 105}, {"97", 65, 97}, {"100", 81.5, 99.5}};
    static const Grenzwert sonst[] = {{"100", 47.5, 99.5}, {"97", 65, 97}, {"99", 81.5, 99.5}};
    static const Grenzwert immer[] = {{"65", 39, 68},     {"65", 52, 68}, {"30", 42, 35},
                                      {"25", 30.5, 29.5}, {"3", 21.5, 7}, {"1", 33, 5}};

    z.SetFont("Arial", m_einstellungen.m_nYSkalaHoehe);
    const auto schreibe = [&](std::span<const Grenzwert> werte) {
        for (const Grenzwert &w : werte) {
            const std::optional<int> x = XEinheit(w.x);
            const std::optional<int> y = YEinheit(w.p);
            if (x && y)
                z.Text(*x, *y, w.text, pf::HAlign::Center, pf::VAlign::Top);
        }
    };
    // DBS wins when both flags are set.
    if (m_bNachDBS)
        schreibe(dbs);
    else if (m_bNachEN)
        schreibe(en);
    else
        schreibe(sonst);
    schreibe(immer);
}

int CGleisschotterDia::ZeichneKurve(pf::Dc &dc, const std::string &kurven, int dx, int dy)
{
    // Each point of the curve text goes through XEinheit and YEinheit, then relative to the stored
    // origin and shifted by dx and dy.
    return ZeichneKurventext(dc, kurven, 9, m_polygon, m_spline, [&](double x, double p) {
        return DiaPunktRelativ(XEinheit(x), YEinheit(p), {m_nOriginX, m_nOriginY}, dx, dy);
    });
}
