#pragma once

#include <cmath>
#include <vector>

// One support or display point of a curve: x (sieve size or axis position), then y (passing).
struct CPunkt
{
    double x = 0;
    double y = 0;

    CPunkt() = default;
    CPunkt(double px, double py) : x(px), y(py) {}
    bool operator==(const CPunkt &) const = default;
};

using CPunktArray = std::vector<CPunkt>;

// Largest magnitude a chart or curve unit may take; half the int range, so that adding an
// origin or a second such unit can never overflow.
constexpr int kMaxEinheiten = 1'000'000'000;

// A double truncated toward zero to a whole unit, as a cast would, but defined for every
// input: NaN gives 0, values beyond +-kMaxEinheiten (infinities included) are clamped.
inline int TruncToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= kMaxEinheiten)
        return kMaxEinheiten;
    if (value <= -kMaxEinheiten)
        return -kMaxEinheiten;
    return static_cast<int>(value);
}
