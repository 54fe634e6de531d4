/*
 * Graph page: shows the grading curve of the record and lets it be edited through a dialog. A
 * child widget paints in a metric mapping and passes the drawable size to Zeichne, which draws a
 * shadow, a white chart area and the curve, plain or for track ballast. A click with Shift plus
 * Alt or Ctrl takes the active sieving's masses, turns them into curve points, opens the editing
 * dialog, and on OK converts the points back into masses for the source. The sieves sorted in
 * OnInitDialog serve both drawing and this conversion.
 */
#include "PropPage2.h"

#include "Anforderung.h"
#include "MaterialAnforderungen.h"
#include "Sieblinie.h"
#include "Siebung.h"
#include "Versuch.h"
#include "VseDlg.h"
#include "platform/ControlsLayout.h"
#include "platform/PainterDc.h"

#include <QMouseEvent>
#include <QPainter>

namespace grado1 {

namespace {

// 100 units of 0.01 mm give a 1 mm shadow.
constexpr int kSchatten = 100; // 0.01 mm

// Static 1027: draws the page's chart and reports clicks with the keys held.
class CKurvenFlaeche : public QWidget
{
public:
    explicit CKurvenFlaeche(CPropPage2 &seite) : QWidget(&seite), m_seite(seite)
    {
        // The whole area is filled in paintEvent, so Qt need not clear it first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), palette().window());
        pf::PainterDc dc(p);
        dc.setMapping(pf::Mapping::Metric);
        // The shadow lies right of and below the chart, inside this control.
        const int w = int(width() * 2540.0 / dc.caps().dpiX) - kSchatten;
        const int h = int(height() * 2540.0 / dc.caps().dpiY) - kSchatten;
        m_seite.Zeichne(dc, w, h);
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        if (e->button() == Qt::LeftButton)
            m_seite.OnKurveGeklickt(e->modifiers());
    }

private:
    CPropPage2 &m_seite;
};

} // namespace

CPropPage2::CPropPage2(const CVersuch &versuch, CMaterialAnforderungen &anforderungen,
                       const CLaufFlags &flags, const CPunktArray *schnittpunkte,
                       CSiebungsQuelle &quelle, QWidget *parent)
    : pf::PropertyPage(IDD, "Grafik", parent), m_bStetig(flags.m_bStetig),
      m_bKumulativ(flags.m_bKumulativ), m_versuch(versuch), m_anforderungen(anforderungen),
      m_pSchnittpunkte(schnittpunkte), m_quelle(quelle), m_bGleisschotter(flags.m_bGleisschotter)
{
    // The chart is registered as control kKurve on this page.
    m_pKurve = addCustom(kKurve, new CKurvenFlaeche(*this));
    m_pKurve->setMinimumSize(200, 150);
    setLayout(pf::vbox({m_pKurve}));
}

bool CPropPage2::OnInitDialog()
{
    // The record's sieves, largest first, shared with the curve drawing.
    m_strSiebe = SortiereAbsteigend(m_versuch.GetFeldTeil(6, 0));
    m_kurven.m_strSiebe = m_strSiebe;
    m_versuch.GetSollkurvenPunkte(m_kurven.m_aWTSPunkte);
    return true;
}

void CPropPage2::Zeichne(pf::Dc &dc, int w, int h)
{
    const pf::Color schatten = pf::rgb(63, 63, 63);
    dc.setPen(pf::Pen{pf::PenStyle::Solid, 0, schatten});
    dc.setBrush(pf::Brush::solid(schatten));
    // In this mapping y runs negative downward; this strip lies right of the chart, moved down by
    // 1 mm.
    dc.rectangle({w, -kSchatten, w + kSchatten, -h - kSchatten});
    // This strip lies below the chart, moved right by 1 mm, so the two form the shadow.
    dc.rectangle({kSchatten, -h, w + kSchatten, -h - kSchatten});
    const pf::Color weiss = pf::rgb(255, 255, 255);
    dc.setPen(pf::Pen{pf::PenStyle::Solid, 0, weiss});
    dc.setBrush(pf::Brush::solid(weiss));
    dc.rectangle({0, 0, w, -h});

    // Curve data is taken from the record on every paint, so the chart follows changes without
    // further calls.
    m_kurven.SetzeKurvendaten(m_versuch);
    if (m_bGleisschotter)
        m_kurven.ZeichneGleisschotterSieblinie(dc, 1200, -1000, w - 200, 2500 - h);
    else
        m_kurven.ZeichneSieblinie(dc, 1200, -1000, w - 200, 2500 - h, m_bStetig, m_anforderungen,
                                  m_pSchnittpunkte);
}

void CPropPage2::OnKurveGeklickt(Qt::KeyboardModifiers tasten)
{
    const bool shift = tasten.testFlag(Qt::ShiftModifier);
    const bool zweite = tasten.testFlag(Qt::AltModifier) || tasten.testFlag(Qt::ControlModifier);
    // Needs Shift together with Alt or Ctrl, and never works in cumulative mode.
    if (!shift || !zweite || m_bKumulativ)
        return;
    CSiebung &siebung = m_quelle.AktiveSiebung();
    std::string massen, rueck, durch, referenz, summeRueck, gesamt, mitVerlust;
    siebung.GetSiebListen(massen, rueck, durch, referenz, summeRueck, gesamt, mitVerlust);
    const std::string punkte = VsePunkteAusMassen(massen, m_strSiebe);
    // Nothing weighed, or masses no balance gives: there is no curve to edit.
    if (punkte.empty() || !IstBerechenbar(referenz))
        return;

    CVseUmfeld umfeld;
    umfeld.m_pVersuch = &m_versuch;
    umfeld.m_pAnforderungen = &m_anforderungen;
    umfeld.m_bStetig = m_bStetig;
    umfeld.m_bGleisschotter = m_bGleisschotter;
    umfeld.m_bGenugWerte = siebung.HatGenugWerte();
    CVseDlg dlg(umfeld);
    // Track ballast takes 20.0 as the lowest x, every other material 0.02.
    dlg.m_dXMin = m_bGleisschotter ? 20.0 : 0.02;
    dlg.m_strPunkte = punkte;
    if (dlg.DoModal() != pf::IdOk)
        return;
    // An empty result leaves the masses as they were.
    const std::vector<std::string> neu = MassenAusVsePunkten(dlg.m_strPunkte, referenz);
    if (!neu.empty())
        m_quelle.UebernehmeMassen(neu);
    // The chart is repainted after every OK, whether masses changed or not.
    m_pKurve->update();
}

} // namespace grado1
