#pragma once

#include "_common_/kurve/Kurve.h"

// A piecewise cubic through 2 to 100 support points whose slopes are cut until the curve
// never falls. Points and slopes live in fixed arrays: evaluating allocates nothing.
class CSplineMonoton : public CKurve
{
public:
    static constexpr int kMaxPunkte = 100;

    void SetDichte(int n) override;
    // More than kMaxPunkte points are refused (reported as a violated precondition); the curve
    // keeps its previous state.
    bool SetStuetzpunkte(const CPunktArray &aStzPkte) override;
    // The cubic from the first to the last support x; outside, the y of the nearer end.
    double GetWert(double x) override;

private:
    void BerechneSteigungen();
    void KorrigiereMonotonie();

    int m_nIntervall = 0;
    int m_nAnz = 0;
    double m_aX[kMaxPunkte] = {};
    double m_aY[kMaxPunkte] = {};
    double m_aSteigung[kMaxPunkte] = {};
    bool m_bStartSteigungOffen = false;
    bool m_bEndSteigungOffen = false;
};
