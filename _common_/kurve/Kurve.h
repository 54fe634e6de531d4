#pragma once

#include "_common_/kurve/Punkt.h"

// A non-decreasing curve through support points (x sorted ascending, y lifted to a running
// maximum), drawn and searched through its display points: the support points with evenly
// spaced points of the curve inserted between them. Everything that draws, inverts or
// intersects works on the display points.
//
// Order of use: SetDichte (or Erzeugen), then SetStuetzpunkte; every read needs a build.
class CKurve
{
public:
    // SetDichte with the density, then SetStuetzpunkte; gives the latter's result.
    virtual bool Erzeugen(int dichte, const CPunktArray &aStzPkte);
    virtual void SetDichte(int n) = 0;
    // True when the curve was built. With fewer than 2 points, or two x closer than 1e-5, the
    // curve keeps its previous display points and range, but counts as set.
    virtual bool SetStuetzpunkte(const CPunktArray &aStzPkte) = 0;
    virtual double GetWert(double x) = 0;

    const CPunktArray &GetAnzeigepunkte() const;
    // Linear in the display points, strictly between the first and the last support x.
    bool GetY(double x, double &y) const;
    // The inverse, for y from the lowest to the highest display y; on a plateau the smallest x.
    bool GetX(double y, double &x) const;
    // The first display point with the largest y.
    CPunkt GetMaximum() const;
    CPunkt GetHoechsterPunkt() const { return GetMaximum(); }
    // Crossings of this curve with pKurve; false when the x ranges do not overlap.
    bool GetSchnittpunkte(const CKurve *pKurve, CPunktArray &aPunkte);

protected:
    CKurve() = default;
    CKurve(const CKurve &) = default;
    CKurve &operator=(const CKurve &) = default;
    // Curves live as members and are never deleted through this base.
    ~CKurve() = default;

    // The support points sorted by x (stable) with y made non-decreasing; false when there are
    // fewer than 2, two neighbours lie closer than 1e-5 in x, or a coordinate is not finite.
    static bool BereiteStuetzpunkteVor(const CPunktArray &aStzPkte, CPunktArray &sortiert);
    void ErzeugeAnzeigepunkte();
    void SetBereich();

    int m_nDichte = 0;
    CPunktArray m_aStzPkte;
    CPunktArray m_aAnzeigePkte;
    CPunkt m_ptErster;
    CPunkt m_ptLetzter;
    CPunkt m_ptMinimum;
    CPunkt m_ptMaximum;
    bool m_bBeruehrung = false;
    bool m_bCreated = false;
    bool m_bSet = false;

private:
    bool SegmentKreuzt(double dVorher, double dNachher);
};
