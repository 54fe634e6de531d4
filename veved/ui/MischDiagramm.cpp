/*
 * Draws the grading chart and the box of characteristic values on a pf::Dc. The chart sets up a
 * CLogDia over the given rectangle, adds x ticks and requirement triangles, and draws it. It then
 * lays over it each component's curve, the mix curve with its points, the requirement points and
 * the target curves. Both drawing routines are bracketed by CDiaDCZustand::Sichern and
 * Wiederherstellen.
 */
#include "MischDiagramm.h"

#include "Anforderung.h"
#include "KurvenDiagramm.h"
#include "LangFile.h"
#include "LogDia.h"
#include "MaterialAnforderungen.h"
#include "Mischung.h"
#include "StringTool.h"
#include "Zahlen.h"

#include <algorithm>
#include <cmath>

namespace {

const pf::Color kLila = pf::rgb(127, 0, 127);

void Kreis(pf::Dc &dc, pf::Point p, int radius)
{
    // The top coordinate is larger than the bottom one because y grows upward in this mapping.
    dc.ellipse({p.x - radius, p.y + radius, p.x + radius, p.y - radius});
}

} // namespace

pf::Pen KomponentenStift(const CKurvenStil &stil)
{
    static const pf::PenStyle arten[] = {pf::PenStyle::Solid, pf::PenStyle::Dash, pf::PenStyle::Dot,
                                         pf::PenStyle::DashDot, pf::PenStyle::DashDotDot};
    const pf::Color farbe = pf::colorFromValue(stil.farbe);
    // Widths of 0 or 1 keep the style, clamped to the five entries, so stil 7 draws DashDotDot.
    // Wider curves are solid, with the width capped at 5 and multiplied by 20: breite 3 gives 60,
    // and breite 9 gives 100.
    if (stil.breite <= 1)
        return pf::Pen{arten[std::clamp(stil.stil, 0, 4)], 0, farbe};
    return pf::Pen{pf::PenStyle::Solid, std::min(stil.breite, 5) * 20, farbe};
}

void ZeichneMischDiagramm(pf::Dc &dc, const pf::Rect &r, const CMischung &mischung,
                          const CMischAuswertung &auswertung, const CMischDiagrammInhalt &inhalt)
{
    CDiaDCZustand zustand;
    zustand.Sichern(dc, CDiaDCZustand::kTransparent);

    CLogDiaEinstellungen e;
    CKurvenDiagramm::StandardEinstellungen(e, r.left, r.top, r.right, r.bottom);
    e.m_dXMin = 0.02;
    // m_bGraf360 widens the x range to 400 and also adds ticks at 180 and 360.
    e.m_dXMax = mischung.m_bGraf360 ? 400 : 100;
    e.m_strYTitel = inhalt.strYTitel;
    e.m_strXTitel = inhalt.strXTitel;
    e.m_bKopf = 0;

    CLogDia dia;
    dia.Create(dc, e);
    static const struct
    {
        double x;
        const char *text;
    } werte[] = {{0.06, "0.06"}, {0.1, "0.1"}, {0.2, "0.2"}, {0.6, "0.6"}, {1, "1"},  {2, "2"},
                 {6, "6"},       {10, "10"},   {20, "20"},   {60, "60"},   {90, "90"}};
    for (const auto &w : werte)
        dia.SetXAchsenWert(w.x, w.text, "Arial", 150, 150, 2, 1);
    if (mischung.m_bGraf360) {
        dia.SetXAchsenWert(180, "180", "Arial", 150, 150, 2, 1);
        dia.SetXAchsenWert(360, "360", "Arial", 150, 150, 2, 1);
    }
    if (inhalt.pAnforderung) {
        dia.SetDreieckeAusAnforderungen(*inhalt.pAnforderung);
        // Each target kind from 1 to 9 is queried, and one without a value or without a sieve is
        // skipped. For kind 5, only the sieve text before the first '-' is used, so "2-4" is read
        // as 2.
        for (int art = 1; art <= 9; ++art) {
            std::string sieb, anforderung;
            if (!inhalt.pAnforderung->GetSollwert(art, sieb, anforderung) || sieb.empty())
                continue;
            if (art == 5)
                sieb = CStringTool(sieb).GetField('-', 0);
            SetAnforderungsDreieck(dia, LeseZahl(sieb), anforderung);
        }
    }
    dia.zeichnen(dc);

    // Components: their own size/passing pairs.
    dc.setBrush(pf::Brush::null());
    if (inhalt.bKomponenten) {
        for (std::size_t i = 0; i < mischung.m_aMaterial.size(); ++i) {
            const CMaterial &m = mischung.m_aMaterial[i];
            std::vector<std::pair<double, double>> paare;
            // Sieves and passing values are paired only as far as both lists reach. They are then
            // sorted by sieve, so the polyline runs left to right. Points that OrtRelativ cannot
            // place are dropped.
            const std::size_t n = std::min(m.m_aSiebe.size(), m.m_aDurchgaenge.size());
            for (std::size_t k = 0; k < n; ++k)
                paare.emplace_back(LeseZahl(m.m_aSiebe[k]), LeseZahl(m.m_aDurchgaenge[k]));
            std::sort(paare.begin(), paare.end());
            std::vector<pf::Point> punkte;
            for (const auto &[sieb, durchgang] : paare)
                if (const std::optional<pf::Point> p = dia.OrtRelativ(sieb, durchgang))
                    punkte.push_back(*p);
            // Components beyond the style list are drawn in a thin black pen.
            dc.setPen(i < mischung.m_aKurvenStil.size()
                          ? KomponentenStift(mischung.m_aKurvenStil[i])
                          : pf::Pen{pf::PenStyle::Solid, 0, pf::rgb(0, 0, 0)});
            if (punkte.size() >= 2)
                dc.polyline(punkte);
        }
    }

    const std::vector<CSiebPunkt> &liste = auswertung.m_ergebnis.liste;
    if (!mischung.m_bOhneMischung && !liste.empty()) {
        std::vector<pf::Point> punkte;
        for (const CSiebPunkt &p : liste)
            if (const std::optional<pf::Point> o =
                    dia.OrtRelativ(p.dSieb, ParseLeadingDouble(MischDurchgangText(p.dDurchgang))))
                punkte.push_back(*o);
        // The mix curve is drawn as a wide purple line, with yellow circles of radius 100 on its
        // points.
        dc.setPen(pf::Pen{pf::PenStyle::Solid, 80, kLila});
        if (punkte.size() >= 2)
            dc.polyline(punkte);
        dc.setPen(pf::Pen{pf::PenStyle::Solid, 0, pf::rgb(191, 0, 191)});
        dc.setBrush(pf::Brush::solid(pf::rgb(255, 255, 0)));
        for (const pf::Point &p : punkte)
            Kreis(dc, p, 100);
    }

    dc.setPen(pf::Pen{pf::PenStyle::Solid, 0, pf::rgb(191, 0, 191)});
    dc.setBrush(pf::Brush::solid(pf::rgb(255, 255, 255)));
    // These white circles do not depend on pAnforderung, only on the point list.
    for (const CSiebPunkt &p : inhalt.aAnforderungsPunkte)
        if (const std::optional<pf::Point> o = dia.OrtRelativ(p.dSieb, p.dDurchgang))
            Kreis(dc, *o, 100);

    if (inhalt.pAnforderung && !mischung.m_strSollkurven.empty())
        dia.ZeichneKurve(dc, mischung.m_strSollkurven, 0, 0);
    zustand.Wiederherstellen();
}

void ZeichneKennwertBox(pf::Dc &dc, int left, int top, const std::vector<std::string> &zeilen,
                        int nichtErfuellt)
{
    CDiaDCZustand zustand;
    zustand.Sichern(dc, CDiaDCZustand::kTransparent);
    // The box is 380 units shorter when there is no count line.
    const int hoehe = nichtErfuellt > 0 ? 7180 : 7180 - 380;
    dc.setPen(pf::Pen{pf::PenStyle::Solid, 0, pf::rgb(0, 0, 0)});
    dc.setBrush(pf::Brush::null());
    dc.rectangle({left, top, left + 6000, top - hoehe});
    dc.setFont(pf::Font{"Times New Roman", 450, 400});
    dc.setFontColor(pf::rgb(0, 0, 0));
    dc.setAlignment({pf::HAlign::Right, pf::VAlign::Top});
    // Rows step 500 down from 100 below the top. Labels end 3000 and values 5600 from the left
    // edge, both right-aligned.
    int y = top - 100;
    for (const std::string &z : zeilen) {
        const CStringTool zeile(z);
        dc.textAt({left + 3000, y}, zeile.GetField('|', 0));
        dc.textAt({left + 5600, y}, zeile.GetField('|', 1));
        y -= 500;
    }
    if (nichtErfuellt > 0) {
        dc.setFontColor(pf::rgb(255, 0, 0));
        dc.setAlignment({pf::HAlign::Left, pf::VAlign::Top});
        dc.textAt({left + 140, y - 166}, Uebersetzt(7126, "Anz. nicht erfüllter Anforder.:") + " " +
                                             std::to_string(nichtErfuellt));
    }
    zustand.Wiederherstellen();
}
