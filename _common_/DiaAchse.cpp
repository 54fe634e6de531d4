#include "DiaAchse.h"

#include "StringTool.h"
#include "Zahlen.h"

#include <array>
#include <cmath>

namespace {

// The railway-ballast axis: eight equal intervals between these sizes (mm).
constexpr std::array<double, 9> kGleisschotterSiebe = {0.063, 0.5, 22.4, 31.5, 40, 50, 63, 80, 90};
constexpr int kGleisschotterIntervalle = 8;

} // namespace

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
        return TruncToInt(m_dLaenge / (m_dMaximum - m_dMinimum) * (wert - m_dMinimum));
    case kLogarithmisch:
        return TruncToInt((std::log10(wert) - std::log10(m_dMinimum)) * m_dLaenge /
                          (std::log10(m_dMaximum) - std::log10(m_dMinimum)));
    case kGleisschotter: {
        const double intervall = m_dLaenge * 0.125;
        if (wert <= kGleisschotterSiebe.front())
            return 0;
        if (wert >= kGleisschotterSiebe.back())
            return TruncToInt(m_dLaenge);
        for (int i = 0; i < kGleisschotterIntervalle; ++i) {
            const double von = kGleisschotterSiebe[i];
            const double bis = kGleisschotterSiebe[i + 1];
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
