/*
 * Builds the chart page of an armourstone sheet: a paint area that, on every repaint, fills white,
 * converts its pixel size to 0.01 mm, frames it, and has a CKurvenDiagramm draw either the mass
 * distribution or the size sieve line from the referenced working text, 10 mm in from each edge.
 */
#include "WBSSeiten.h"

#include "KurvenDiagramm.h"
#include "platform/ControlsLayout.h"
#include "platform/PainterDc.h"

#include <QPainter>

CWBSGrafikSeite::CWBSGrafikSeite(int nIDTemplate, const std::string &daten, bool masse)
    : pf::PropertyPage(nIDTemplate, "Grafik"), m_strDaten(daten), m_bMasse(masse)
{
    setTranslated(false);
    pf::PaintArea *flaeche = addPaintArea(IDC_GRAFIK, [this](QPainter &p, const QRect &r) {
        p.fillRect(r, Qt::white);
        pf::PainterDc dc(p);
        dc.setMapping(pf::Mapping::Metric);
        // 2540 hundredths of a millimetre per inch: a 400-pixel-wide area at 96 dpi gives int(400
        // * 2540 / 96) = 10583.
        const int breite = int(r.width() * 2540.0 / dc.caps().dpiX);
        const int hoehe = int(r.height() * 2540.0 / dc.caps().dpiY);
        dc.setBrush(pf::Brush::null());
        // Under the metric mapping y grows upwards, so the frame runs from the origin down to
        // -hoehe.
        dc.rectangle({0, 0, breite, -hoehe});
        CKurvenDiagramm kurven;
        // The text is read through the reference at paint time, so the chart follows whatever it
        // holds when the page is redrawn.
        if (m_bMasse)
            kurven.ZeichneMassenverteilung(dc, 1000, -1000, breite - 1000, -hoehe + 1000,
                                           m_strDaten);
        else
            kurven.ZeichneWasserbausteinSieblinie(dc, 1000, -1000, breite - 1000, -hoehe + 1000,
                                                  m_strDaten);
    });
    flaeche->setMinimumSize(fontMetrics().averageCharWidth() * 80,
                            fontMetrics().lineSpacing() * 24);
    setLayout(pf::vbox({flaeche}));
}
