#pragma once

#include "GleisschotterDia.h"
#include "LogDia.h"
#include "kurve/PolygonMonoton.h"
#include "kurve/SplineMonoton.h"

#include <initializer_list>
#include <string>

class CMaterialAnforderungen;
class CVersuch;

// The drawing state a chart or report section changes: text colour, background mode, text
// alignment, pen, brush and font. Sichern takes them and, with a mode of 0 or more, sets that
// background mode; Wiederherstellen puts all six back.
class CDiaDCZustand
{
public:
    static constexpr int kTransparent = 1;
    static constexpr int kUndurchsichtig = 2;

    void Sichern(pf::Dc &dc, int modus);
    void Wiederherstellen();

private:
    pf::Dc *m_pDc = nullptr;
    pf::Color m_textFarbe{};
    pf::Background m_hintergrund = pf::Background::Opaque;
    pf::Alignment m_ausrichtung;
    pf::Pen m_stift;
    pf::Brush m_pinsel;
    pf::Font m_font;
};

// The chart data of one test record and the four charts of its report: grading chart, railway-
// ballast grading chart, armourstone grading chart and armourstone mass distribution. Each is
// drawn into a rectangle (left, top, right, bottom) of the caller's units, y upwards.
class CKurvenDiagramm
{
public:
    void SetzeKurvendaten(const CVersuch &v);

    // extra: points (size, passing) marked with a red square, or none.
    void ZeichneSieblinie(pf::Dc &dc, int left, int top, int right, int bottom, bool spline,
                          CMaterialAnforderungen &anforderungen,
                          const CPunktArray *extra = nullptr);
    void ZeichneGleisschotterSieblinie(pf::Dc &dc, int left, int top, int right, int bottom);
    // text: the armourstone results ('|'-separated parts; field 26 of a record).
    void ZeichneWasserbausteinSieblinie(pf::Dc &dc, int left, int top, int right, int bottom,
                                        const std::string &text);
    void ZeichneMassenverteilung(pf::Dc &dc, int left, int top, int right, int bottom,
                                 const std::string &text);

    // The settings every chart of a record starts from.
    static void StandardEinstellungen(CDiaEinstellungen &e, int left, int top, int right,
                                      int bottom);
    // The markers of the requirements of the given kinds at their sieves, in that order; kind 5
    // (a size range) stands at its lower size, as a limit on the residue.
    static void SetzeSollwertDreiecke(CLogDia &dia, const CMaterialAnforderungen &anforderungen,
                                      std::initializer_list<int> arten);

    std::string m_strSiebe;      // sizes in mm, ';'-separated, largest first
    std::string m_strSollkurven; // curve text
    bool m_bNachDBS = false;
    bool m_bNachEN = false;
    std::string m_strDurchgaenge; // passing in %, ';'-separated, in the order of the sizes
    CPunktArray m_aWTSPunkte;     // plant-typical grading
    CSplineMonoton m_spline;
    CPolygonMonoton m_polygon;
    CLogDia m_logDia;
    CGleisschotterDia m_gleisDia;
    bool m_bGleisschotter = false;
};
