#pragma once

#include "_common_/kurve/Kurve.h"

// Straight segments between the support points; its display points are the support points.
class CPolygonMonoton : public CKurve
{
public:
    void SetDichte(int n) override;
    bool SetStuetzpunkte(const CPunktArray &aStzPkte) override;
    // GetY inside the curve; at or beyond an end the y of that end.
    double GetWert(double x) override;
};
