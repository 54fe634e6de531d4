/*
 * Edits the points of a grading curve on a logarithmic chart by dragging marked points up and
 * down. CVseFlaeche paints through ZeichneDiagramm and forwards the mouse in pixels, and the
 * dialog converts those pixels to the chart's 0.01 mm units with the scale taken at the last
 * paint. A mouse move over a marked point selects it, a press saves the start height and a copy of
 * all points, and later moves shift the passing by the change in y value. m_strPunkte must be set
 * before OnInitDialog and is rewritten only when "Ende ..." is answered with Yes.
 */
#include "VseDlg.h"

#include "KurvenDiagramm.h"
#include "MaterialAnforderungen.h"
#include "Versuch.h"
#include "Zahlen.h"
#include "platform/ControlsLayout.h"
#include "platform/MessageBox.h"
#include "platform/PainterDc.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <cmath>
#include <limits>

namespace grado1 {

namespace {

// The test is per axis, so the catch area is a square 4 mm wide centred on the point.
constexpr int kFangRadius = 200; // 0.01 mm around a point that catches the mouse
constexpr double kGleisschotterAb = 22.3;

const pf::Color kGrau = pf::rgb(191, 191, 191);
const pf::Color kRot = pf::rgb(255, 0, 0);

void Kreis(pf::Dc &dc, pf::Point p, int r)
{
    // Top is p.y + r because under the metric mapping y grows upward.
    dc.ellipse({p.x - r, p.y + r, p.x + r, p.y - r});
}

} // namespace

// The chart area: paints through the dialog and hands it the mouse.
class CVseFlaeche : public QWidget
{
public:
    explicit CVseFlaeche(CVseDlg &dlg) : QWidget(&dlg), m_dlg(dlg)
    {
        // Move events must arrive without a button held, for hover selection and the caption
        // values.
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    // The whole area is filled white, which is what the opaque-paint attribute relies on. Pixels
    // times 2540 / dpi gives 0.01 mm, e.g. 960 px at 96 dpi is 25400.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), Qt::white);
        pf::PainterDc dc(p);
        dc.setMapping(pf::Mapping::Metric);
        m_dlg.ZeichneDiagramm(dc, int(width() * 2540.0 / dc.caps().dpiX),
                              int(height() * 2540.0 / dc.caps().dpiY));
    }
    void mouseMoveEvent(QMouseEvent *e) override
    {
        m_dlg.OnMouseMove(e->position().toPoint().x(), e->position().toPoint().y());
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        if (e->button() == Qt::LeftButton)
            m_dlg.OnLButtonDown(e->position().toPoint().x(), e->position().toPoint().y());
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        if (e->button() == Qt::LeftButton)
            m_dlg.OnLButtonUp(e->position().toPoint().x(), e->position().toPoint().y());
    }

private:
    CVseDlg &m_dlg;
};

CVseDlg::CVseDlg(const CVseUmfeld &umfeld, QWidget *parent)
    : CpmDialog(IDD, "VSE", parent), m_umfeld(umfeld)
{
    // Title bar without the close hint; together with the empty onCancel, only "Ende ..." leaves
    // the dialog.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QPushButton *ende = addButton(pf::IdOk, "Ende ...");
    m_pFlaeche = addCustom(kDiagramm, new CVseFlaeche(*this));
    m_pFlaeche->setMinimumSize(fontMetrics().averageCharWidth() * 110,
                               fontMetrics().lineSpacing() * 30);
    auto *rahmen = new QFrame(this);
    rahmen->setFrameShape(QFrame::StyledPanel);
    rahmen->setFrameShadow(QFrame::Sunken);
    rahmen->setLayout(pf::hbox({ende}));
    auto *layout = pf::vbox({pf::hbox({rahmen, pf::stretch()}), m_pFlaeche});
    // Index 1 is the chart, so it takes all extra height on resize.
    layout->setStretch(1, 1);
    setLayout(layout);
    setSizeGripEnabled(true);
}

CVseDlg::~CVseDlg() = default;

bool CVseDlg::OnInitDialog()
{
    CpmDialog::OnInitDialog();
    // The text as handed in is kept before parsing, to draw the starting curve in grey for
    // comparison.
    m_strPunkteStart = m_strPunkte;
    LiesPunkte();
    return true;
}

void CVseDlg::LiesPunkte()
{
    m_aPunkte = LiesVsePunkte(m_strPunkte);
}

void CVseDlg::ZeichneDiagramm(pf::Dc &dc, int w, int h)
{
    // Recomputed on each paint, so Einheiten and PunktPixel use the scale of the device last
    // painted.
    m_dEinheitenX = 2540.0 / dc.caps().dpiX;
    m_dEinheitenY = 2540.0 / dc.caps().dpiY;

    CLogDiaEinstellungen e;
    CKurvenDiagramm::StandardEinstellungen(e, 1300, -500, w - 500, -h + 1100);
    e.m_dXMin = m_dXMin;
    e.m_dXMax = 100;
    e.m_strYTitel = "Siebdurchgang in M.-%";
    e.m_strXTitel = "Korndurchmesser [mm]";
    m_dia.Create(dc, e);
    static const struct
    {
        const char *text;
        double x;
    } achse[] = {{"0,001", 0.001}, {"0,002", 0.002}, {"0,006", 0.006}, {"0,01", 0.01},
                 {"0,02", 0.02},   {"0,06", 0.06},   {"0,2", 0.2},     {"0,6", 0.6},
                 {"2,0", 2.0},     {"6,0", 6.0},     {"20", 20},       {"60", 60}};
    for (const auto &a : achse)
        m_dia.SetXAchsenWert(a.x, a.text, "Arial", 260, 150, 2, 1);

    if (m_umfeld.m_pAnforderungen) {
        CKurvenDiagramm::SetzeSollwertDreiecke(m_dia, *m_umfeld.m_pAnforderungen,
                                               {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 28});
        m_dia.SetDreieckeAusAnforderungen(*m_umfeld.m_pAnforderungen);
    }
    // Saved and restored around all drawing so that pens, brushes and the transparent background
    // do not leak into later painting.
    const int zustand = dc.save();
    dc.setBackground(pf::Background::Transparent);
    m_dia.zeichnen(dc);
    // Set only after the chart has placed itself; the mouse handlers and PunktPixel ignore events
    // and queries before this.
    m_bGezeichnet = true;

    if (m_umfeld.m_bGenugWerte) {
        const std::vector<CVsePunkt> vorher = LiesVsePunkte(m_strPunkteStart);
        // Starting curve: a 0.4 mm grey line, then white circles of 1 mm radius, drawn only where
        // the point maps to x > 0.
        dc.setPen(pf::Pen{pf::PenStyle::Solid, 40, kGrau});
        ZeichneLinie(dc, vorher);
        dc.setPen(pf::Pen{pf::PenStyle::Solid, 0, kGrau});
        dc.setBrush(pf::Brush::solid(pf::rgb(255, 255, 255)));
        for (const CVsePunkt &p : vorher)
            if (const auto ort = m_dia.OrtRelativ(LeseZahl(p.m_strGroesse), p.m_dDurchgang);
                ort && ort->x > 0)
                Kreis(dc, *ort, 100);
    }
    if (m_umfeld.m_pVersuch)
        m_dia.ZeichneKurve(dc, m_umfeld.m_pVersuch->GetStandardSollkurven(true), 0, 0);
    // Drawn last so that the current points and line lie over the limit curves and the grey
    // comparison.
    ZeichnePunkteUndKurve(dc);
    dc.restore(zustand);
}

void CVseDlg::ZeichneLinie(pf::Dc &dc, const std::vector<CVsePunkt> &punkte)
{
    CPunktArray stuetz;
    for (const CVsePunkt &p : punkte)
        if (const auto ort = m_dia.OrtRelativ(LeseZahl(p.m_strGroesse), p.m_dDurchgang))
            stuetz.emplace_back(ort->x, ort->y);
    // m_bStetig picks the spline, otherwise the polygon; with fewer than two mappable points, or
    // if Erzeugen fails, no line is drawn.
    CKurve &kurve =
        m_umfeld.m_bStetig ? static_cast<CKurve &>(m_spline) : static_cast<CKurve &>(m_polygon);
    if (stuetz.size() < 2 || !kurve.Erzeugen(20, stuetz))
        return;
    const std::vector<pf::Point> linie = AnzeigepunkteInEinheiten(kurve.GetAnzeigepunkte());
    // Railway ballast shows no line through its fine sieves.
    const int ab = m_umfeld.m_bGleisschotter ? m_dia.XKoordinate(kGleisschotterAb, 1)
                                             : std::numeric_limits<int>::min();
    for (std::size_t i = 1; i < linie.size(); ++i) {
        // A segment is dropped whole when its start lies left of the cut, so the line begins at
        // the first display point at or right of it.
        if (linie[i - 1].x < ab)
            continue;
        dc.moveTo(linie[i - 1]);
        dc.lineTo(linie[i]);
    }
}

void CVseDlg::ZeichnePunkteUndKurve(pf::Dc &dc)
{
    dc.setPen(pf::Pen{pf::PenStyle::Solid, 0, kRot});
    dc.setBrush(pf::Brush::solid(kRot));
    // Only marked points get red 1.5 mm dots and can be grabbed; unmarked ones only shape the
    // line.
    for (const CVsePunkt &p : m_aPunkte)
        if (p.m_bMarkiert)
            if (const auto ort = m_dia.OrtRelativ(LeseZahl(p.m_strGroesse), p.m_dDurchgang))
                Kreis(dc, *ort, 150);
    ZeichneLinie(dc, m_aPunkte);
}

pf::Point CVseDlg::Einheiten(int x, int y) const
{
    // Pixels to 0.01 mm, with y negated because pixel y grows downward; at 96 dpi, x = 96 gives
    // 2540.
    return {int(std::lround(x * m_dEinheitenX)), int(std::lround(-y * m_dEinheitenY))};
}

std::optional<QPoint> CVseDlg::PunktPixel(int i) const
{
    if (!m_bGezeichnet || i < 0 || i >= int(m_aPunkte.size()))
        return std::nullopt;
    const CVsePunkt &p = m_aPunkte[std::size_t(i)];
    const auto ort = m_dia.OrtRelativ(LeseZahl(p.m_strGroesse), p.m_dDurchgang);
    if (!ort)
        return std::nullopt;
    // Inverse of Einheiten: chart units back to pixels.
    return QPoint(int(std::lround(ort->x / m_dEinheitenX)),
                  int(std::lround(-ort->y / m_dEinheitenY)));
}

void CVseDlg::OnMouseMove(int x, int y)
{
    if (!m_bGezeichnet)
        return;
    const pf::Point m = Einheiten(x, y);
    if (m_bZiehen && m_nGewaehlt >= 0 && m_nGewaehlt < int(m_aPunkte.size())) {
        setCaption("VSE");
        const auto i = std::size_t(m_nGewaehlt);
        // Relative to the press, so the point keeps its offset from the cursor instead of jumping
        // to it; BegrenzeDurchgang then bounds the result given all points and the index.
        const double p = m_aStart[i].m_dDurchgang + (m_dia.YWert(m.y) - m_dia.YWert(m_nStartY));
        m_aPunkte[i].m_dDurchgang = BegrenzeDurchgang(m_aPunkte, i, p);
        m_pFlaeche->update();
        return;
    }
    // Hover test: the first marked point inside the catch square wins.
    m_nGewaehlt = -1;
    for (std::size_t i = 0; i < m_aPunkte.size(); ++i) {
        const CVsePunkt &p = m_aPunkte[i];
        if (!p.m_bMarkiert)
            continue;
        const auto ort = m_dia.OrtRelativ(LeseZahl(p.m_strGroesse), p.m_dDurchgang);
        if (ort && std::abs(ort->x - m.x) <= kFangRadius && std::abs(ort->y - m.y) <= kFangRadius) {
            m_nGewaehlt = int(i);
            break;
        }
    }
    if (m_nGewaehlt >= 0)
        m_pFlaeche->setCursor(Qt::SizeVerCursor);
    else
        m_pFlaeche->unsetCursor();
    // Shows the chart's x and y values under the cursor.
    setCaption(VseTitel(m_dia.XWert(m.x), m_dia.YWert(m.y)));
}

void CVseDlg::OnLButtonDown(int x, int y)
{
    // A press acts only when the last move selected a point.
    if (m_nGewaehlt < 0)
        return;
    m_nStartY = Einheiten(x, y).y;
    m_bZiehen = true;
    // m_nStartY and m_aStart are the base that OnMouseMove adds the y change to.
    SichereStartpositionen();
}

void CVseDlg::OnLButtonUp(int, int)
{
    if (!m_bZiehen)
        return;
    // Any finished drag counts as a change, even one that ends at the old value.
    m_bGeaendert = true;
    m_bZiehen = false;
}

void CVseDlg::onOk()
{
    // With no drag, the dialog closes as Cancel without asking; Yes writes and closes with OK, No
    // discards, and Cancel keeps the editor open.
    if (!m_bGeaendert) {
        endDialog(pf::IdCancel);
        return;
    }
    switch (pf::MessageBox("Sollen die Änderungen an der Sieblinie übernommen werden?", "VSE",
                           pf::MbYesNoCancel | pf::MbIconQuestion, this)) {
    case pf::Answer::Yes:
        SchreibePunkte();
        endDialog(pf::IdOk);
        break;
    case pf::Answer::No:
        endDialog(pf::IdCancel);
        break;
    default:
        break;
    }
}

void CVseDlg::SchreibePunkte()
{
    m_strPunkte = SchreibeVsePunkte(m_aPunkte);
}

} // namespace grado1
