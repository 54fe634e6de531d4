#pragma once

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
