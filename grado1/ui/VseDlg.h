#pragma once

#include "LogDia.h"
#include "Sieblinie.h"
#include "pmDialog.h"

#include <string>
#include <vector>

class CMaterialAnforderungen;
class CVersuch;

namespace grado1 {

class CVseFlaeche;

// What the editor draws besides the points: the record's limit curves and requirements, and the
// run's kind of curve.
struct CVseUmfeld
{
    const CVersuch *m_pVersuch = nullptr;
    CMaterialAnforderungen *m_pAnforderungen = nullptr;
    bool m_bStetig = false;
    bool m_bGleisschotter = false;
    // The sieving has enough masses for its curve to be shown for comparison.
    bool m_bGenugWerte = false;
};

// "VSE" (554): the points of the grading curve dragged up and down. The points are kept as
// passings and drawn from them on every paint, so a repaint or a resize always shows the
// current curve.
class CVseDlg : public CpmDialog
{
public:
    static constexpr int IDD = 554;
    static constexpr int kDiagramm = 1008;

    explicit CVseDlg(const CVseUmfeld &umfeld, QWidget *parent = nullptr);
    ~CVseDlg() override;

    // Mouse on the chart, in its pixels.
    void OnMouseMove(int x, int y);
    void OnLButtonDown(int x, int y);
    void OnLButtonUp(int x, int y);
    // Where point i was drawn last, in the chart's pixels; nothing before the first paint.
    std::optional<QPoint> PunktPixel(int i) const;
    void ZeichneDiagramm(pf::Dc &dc, int w, int h);

    double m_dXMin = 0.02;
    std::string m_strPunkte;
    bool m_bGeaendert = false;
    bool m_bZiehen = false;
    int m_nStartY = 0;
    int m_nGewaehlt = -1;
    std::vector<CVsePunkt> m_aPunkte;
    std::vector<CVsePunkt> m_aStart;

protected:
    bool OnInitDialog() override;
    void onOk() override;
    // Escape does not close the editor: only "Ende ..." decides about the changes.
    void onCancel() override {}

private:
    void LiesPunkte();
    void SichereStartpositionen() { m_aStart = m_aPunkte; }
    void ZeichnePunkteUndKurve(pf::Dc &dc);
    void ZeichneLinie(pf::Dc &dc, const std::vector<CVsePunkt> &punkte);
    void SchreibePunkte();
    pf::Point Einheiten(int x, int y) const;

    CVseUmfeld m_umfeld;
    std::string m_strPunkteStart;
    CVseFlaeche *m_pFlaeche = nullptr;
    CLogDia m_dia;
    bool m_bGezeichnet = false; // the chart knows its place: the mouse can point at it
    CSplineMonoton m_spline;
    CPolygonMonoton m_polygon;
    double m_dEinheitenX = 2540.0 / 96; // 0.01 mm per pixel
    double m_dEinheitenY = 2540.0 / 96;
};

} // namespace grado1
