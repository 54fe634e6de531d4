/*
 * Draws the charts of a test's grading results onto a device context. SetzeKurvendaten copies
 * sieves, passings, target curves and flags from a CVersuch; each Zeichne method fills chart
 * settings through StandardEinstellungen, creates and draws a log or ballast chart, then plots
 * measured points, requirement triangles, target curves and legends on it. CDiaDCZustand brackets
 * the drawing so the context's colour, background, alignment, pen, brush and font are put back
 * afterwards. Points are placed with OrtRelativ after the chart's zeichnen. The hydraulic stone
 * and mass charts read their values from '|'-separated fields of a text.
 */
#include "KurvenDiagramm.h"

#include "Anforderung.h"
#include "LangFile.h"
#include "MaterialAnforderungen.h"
#include "StringTool.h"
#include "Versuch.h"
#include "Zahlen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// The blank-separated words of a text (runs of blanks count as one).
std::vector<std::string> woerter(const std::string &text)
{
    // "  5  10 20" gives "5", "10" and "20"; an empty or all-blank text gives none.
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t anfang = text.find_first_not_of(' ', pos);
        if (anfang == std::string::npos)
            break;
        const std::size_t ende = text.find(' ', anfang);
        // With no further blank, substr with npos takes the rest of the text.
        out.push_back(text.substr(anfang, ende == std::string::npos ? ende : ende - anfang));
        pos = ende == std::string::npos ? text.size() : ende;
    }
    return out;
}

// "low-high" (a '-' in the first place is a sign).
void leseBereich(const std::string &text, double &unten, double &oben)
{
    // The search starts at 1 so a leading minus stays a sign: "-5-10" gives -5 and 10, "20" gives
    // 20 and 0.
    const std::size_t strich = text.find('-', 1);
    unten = LeseZahl(text.substr(0, strich));
    oben = strich == std::string::npos ? 0.0 : LeseZahl(text.substr(strich + 1));
}

void kreis(pf::Dc &dc, pf::Point m, int radius)
{
    dc.ellipse({m.x - radius, m.y + radius, m.x + radius, m.y - radius});
}

void strecke(pf::Dc &dc, pf::Point a, pf::Point b)
{
    dc.moveTo(a);
    dc.lineTo(b);
}

// Legend lines and texts below a chart share its x-title font, on their baseline.
void legendenText(pf::Dc &dc, pf::Point p, const std::string &text)
{
    dc.setFont(DiaFont("Arial", 350, 0));
    dc.setAlignment({pf::HAlign::Left, pf::VAlign::Baseline, false});
    dc.textAt(p, text);
}

} // namespace

void CDiaDCZustand::Sichern(pf::Dc &dc, int modus)
{
    // The pointer is kept for Wiederherstellen, so the context must outlive this object; before
    // Sichern, Wiederherstellen does nothing.
    m_pDc = &dc;
    m_textFarbe = dc.fontColor();
    m_hintergrund = dc.background();
    m_ausrichtung = dc.alignment();
    m_stift = dc.pen();
    m_pinsel = dc.brush();
    m_font = dc.font();
    // Any other mode, such as -1, leaves the background as it is.
    if (modus == kTransparent)
        dc.setBackground(pf::Background::Transparent);
    else if (modus == kUndurchsichtig)
        dc.setBackground(pf::Background::Opaque);
}

void CDiaDCZustand::Wiederherstellen()
{
    if (!m_pDc)
        return;
    m_pDc->setFontColor(m_textFarbe);
    m_pDc->setBackground(m_hintergrund);
    m_pDc->setAlignment(m_ausrichtung);
    m_pDc->setPen(m_stift);
    m_pDc->setBrush(m_pinsel);
    m_pDc->setFont(m_font);
}

void CKurvenDiagramm::SetzeKurvendaten(const CVersuch &v)
{
    // The sieve list is sorted descending; the drawing loops pair its fields with the passings by
    // position.
    m_strSiebe = SortiereAbsteigend(v.GetFeldTeil(6, 0));
    m_strSollkurven = v.GetStandardSollkurven(true);
    m_bNachEN = v.IsNachEN13450();
    m_bNachDBS = v.IsNachDBS();
    m_strDurchgaenge = v.GetFeldTeil(3, 1);
    PunkteAusKurventext(v.GetFeldGruppenTeil(25, 1, 3), m_aWTSPunkte);
    m_bGleisschotter = v.IsGleisschotter();
}

void CKurvenDiagramm::StandardEinstellungen(CDiaEinstellungen &e, int left, int top, int right,
                                            int bottom)
{
    e.m_nPosX = left;
    e.m_nPosY = top;
    // Width is right - left and height top - bottom, taken in long long and bounded by
    // DiaBegrenzt.
    e.m_nBreite = DiaBegrenzt(static_cast<long long>(right) - left);
    e.m_nHoehe = DiaBegrenzt(static_cast<long long>(top) - bottom);
    e.m_nDrehung = 0;
    e.m_strYSkalaFont = "Arial";
    e.m_nYSkalaHoehe = 260;
    e.m_nYSkalaSeite = 1;
    e.m_nYSkalaAbstand = 200;
    e.m_strYTitelFont = "Arial";
    e.m_nYTitelHoehe = 350;
    e.m_nYTitelSeite = 1;
    e.m_nYTitelAbstand = 600;
    e.m_strXTitelFont = "Arial";
    e.m_nXTitelHoehe = 350;
    e.m_nXTitelAbstand = 500;
    e.m_strKopfFont = "Arial";
    e.m_aKopfHoehe[0] = 500;
    e.m_aKopfHoehe[1] = 450;
    e.m_aKopfHoehe[2] = 400;
    e.m_aKopfHoehe[3] = 300;
}

void CKurvenDiagramm::SetzeSollwertDreiecke(CLogDia &dia,
                                            const CMaterialAnforderungen &anforderungen,
                                            std::initializer_list<int> arten)
{
    for (int art : arten) {
        std::string sieb;
        std::string anforderung;
        // Kinds without a requirement or without a sieve get no triangle.
        if (!anforderungen.GetSollwert(art, sieb, anforderung) || sieb.empty())
            continue;
        // For kind 5 the sieve text holds a '-'; its first part is the sieve, and "_D" in the
        // requirement becomes "_R".
        if (art == 5) {
            sieb = CStringTool(sieb).GetField('-', 0);
            CStringTool text(anforderung);
            text.FindReplace("_D", "_R", true);
            anforderung = text;
        }
        SetAnforderungsDreieck(dia, LeseZahl(sieb), anforderung);
    }
}

void CKurvenDiagramm::ZeichneSieblinie(pf::Dc &dc, int left, int top, int right, int bottom,
                                       bool spline, CMaterialAnforderungen &anforderungen,
                                       const CPunktArray *extra)
{
    CLogDiaEinstellungen e;
    StandardEinstellungen(e, left, top, right, bottom);
    e.m_dXMin = 0.02;
    // The x axis starts at 0.02 and ends at the largest sieve rounded up by RundeSkalenMaximum.
    e.m_dXMax = RundeSkalenMaximum(MaximumAusListe(m_strSiebe));
    e.m_strYTitel = Uebersetzt(7250, "Siebdurchgang in M.-%", true);
    e.m_strXTitel = Uebersetzt(7251, "Korndurchmesser [mm]", true);
    e.m_bKopf = 0;

    m_logDia.CreateMitSiebachse(dc, e);
    m_logDia.SetDreieckeAusAnforderungen(anforderungen);
    SetzeSollwertDreiecke(m_logDia, anforderungen, {1, 2, 3, 4, 5, 6, 7, 8, 28, 9});

    CDiaDCZustand zustand;
    // Taken after zeichnen's own settings are irrelevant here; the transparent background keeps
    // texts from clearing the grid.
    zustand.Sichern(dc, CDiaDCZustand::kTransparent);
    m_logDia.zeichnen(dc);
    m_logDia.ZeichnePunkte(dc, m_aWTSPunkte, 70);

    // The measured curve: a point without a value, or above 100 %, has no place; "100.0x" marks
    // a sieve that passed everything and is left out where the next sieve shows that too.
    const CStringTool siebe(m_strSiebe);
    const CStringTool durchgaenge(m_strDurchgaenge);
    CPunktArray punkte;
    // The loop ends at the first empty sieve field; a blank passing skips only that sieve, so the
    // pairing by index holds.
    for (int i = 0;; ++i) {
        const std::string sieb = siebe.GetField(';', i);
        if (sieb.empty())
            break;
        const std::string durchgang = durchgaenge.GetField(';', i);
        if (Trim(durchgang).empty())
            continue;
        const double p = ParseLeadingDouble(durchgang);
        // A passing above 100 has no place on the chart.
        if (p > 100)
            continue;
        // Only "100.0x" followed by a plain "100.0" is left out; a last "100.0x" stays.
        if (durchgang == "100.0x" && durchgaenge.GetField(';', i + 1) == "100.0")
            continue;
        // A point without a place on the chart is skipped rather than drawn at a guessed spot.
        if (const std::optional<pf::Point> ort = m_logDia.OrtRelativ(ParseLeadingDouble(sieb), p))
            punkte.emplace_back(ort->x, ort->y);
    }
    dc.setPen(DiaStift(5, 20));
    CKurve &kurve = spline ? static_cast<CKurve &>(m_spline) : static_cast<CKurve &>(m_polygon);
    // A line needs at least two points and a curve that could be built.
    if (punkte.size() >= 2 && kurve.Erzeugen(20, punkte)) {
        const std::vector<pf::Point> linie = AnzeigepunkteInEinheiten(kurve.GetAnzeigepunkte());
        if (linie.size() >= 2)
            dc.polyline(linie);
    }
    dc.setBrush(pf::Brush::solid(pf::rgb(191, 255, 255)));
    for (const CPunkt &p : punkte)
        if (p.x > 0)
            kreis(dc, {int(p.x), int(p.y)}, 70);

    if (extra) {
        dc.setPen(pf::Pen{pf::PenStyle::Solid, 30, pf::colorFromValue(255)});
        dc.setBrush(pf::Brush::null());
        // Each extra point becomes a square 500 units wide; a point without a place is skipped.
        for (const CPunkt &p : *extra)
            if (const std::optional<pf::Point> m = m_logDia.OrtRelativ(p.x, p.y))
                dc.rectangle({m->x - 250, m->y + 250, m->x + 250, m->y - 250});
    }

    // The legend of the two target kinds appears only when ZeichneKurve returns more than 2, drawn
    // below the chart at fixed offsets from its bottom-left corner.
    if (m_logDia.ZeichneKurve(dc, m_strSollkurven, 0, 0) > 2) {
        dc.setPen(DiaStift(8, 20));
        strecke(dc, {left, bottom - 650}, {left + 1000, bottom - 650});
        legendenText(dc, {left + 1200, bottom - 820}, "Sollwerte Allgem.");
        dc.setPen(DiaStift(10, 20));
        strecke(dc, {left, bottom - 1100}, {left + 1000, bottom - 1100});
        legendenText(dc, {left + 1200, bottom - 1220}, "Sollwerte SDV");
    }
    zustand.Wiederherstellen();
}

void CKurvenDiagramm::ZeichneGleisschotterSieblinie(pf::Dc &dc, int left, int top, int right,
                                                    int bottom)
{
    CGleisschotterDiaEinstellungen e;
    StandardEinstellungen(e, left, top, right, bottom);
    e.m_strYTitel = Uebersetzt(6227, "Siebdurchgang in M.-%", true);
    e.m_strXTitel = Uebersetzt(6228, "Korndurchmesser [mm]", true);
    // Create comes first because it resets the labels; the flags are set before zeichnen, whose
    // limit texts read them.
    m_gleisDia.Create(dc, e);
    m_gleisDia.m_bNachDBS = m_bNachDBS;
    m_gleisDia.m_bNachEN = m_bNachEN;
    static const struct
    {
        double x;
        const char *text;
    } siebe[] = {{0.063, "0.063"}, {0.5, "0.5"}, {22.4, "22,4"}, {31.5, "31,5"}, {40, "40"},
                 {50, "50"},       {63, "63"},   {80, "80"},     {90, "90"}};
    // Nine labelled sizes, one for each vertical grid line of the ballast chart.
    for (const auto &s : siebe)
        m_gleisDia.SetXAchsenWert(s.x, s.text, "Arial", 260, 150, 2, 1);

    // zeichnen saves and restores the context itself, so this state is taken only after it.
    m_gleisDia.zeichnen(dc);
    CDiaDCZustand zustand;
    zustand.Sichern(dc, CDiaDCZustand::kTransparent);

    if (!m_strDurchgaenge.empty()) {
        dc.setPen(DiaStift(4, 20));
        const CStringTool siebListe(m_strSiebe);
        const CStringTool durchgaenge(m_strDurchgaenge);
        CPunktArray punkte;
        for (int i = 0;; ++i) {
            const std::string sieb = siebListe.GetField(';', i);
            if (sieb.empty())
                break;
            const std::string durchgang = durchgaenge.GetField(';', i);
            if (Trim(durchgang).empty())
                continue;
            // Here a plain "100.0" followed by another "100.0" is left out, not "100.0x".
            if (durchgang == "100.0" && durchgaenge.GetField(';', i + 1) == "100.0")
                continue;
            const std::optional<pf::Point> ort =
                m_gleisDia.OrtRelativ(ParseLeadingDouble(sieb), ParseLeadingDouble(durchgang));
            if (!ort)
                continue;
            punkte.emplace_back(ort->x, ort->y);
            // Circles are drawn as points are placed; only points right of the origin get one.
            if (ort->x > 0)
                kreis(dc, *ort, 70);
        }
        if (punkte.size() >= 2 && m_polygon.Erzeugen(10, punkte)) {
            const std::vector<pf::Point> linie =
                AnzeigepunkteInEinheiten(m_polygon.GetAnzeigepunkte());
            for (std::size_t i = 1; i < linie.size(); ++i) {
                // Railway ballast shows no line through its fine sieves.
                if (m_bGleisschotter && linie[i - 1].x < 3000)
                    continue;
                strecke(dc, linie[i - 1], linie[i]);
            }
        }
    }
    // Target curves come last, over the measured line.
    m_gleisDia.ZeichneKurve(dc, m_strSollkurven, 0, 0);
    zustand.Wiederherstellen();
}

void CKurvenDiagramm::ZeichneWasserbausteinSieblinie(pf::Dc &dc, int left, int top, int right,
                                                     int bottom, const std::string &text)
{
    CDiaDCZustand zustand;
    zustand.Sichern(dc, -1);
    // The frame and the chart share the box shifted by 1000 at left and bottom; the caller's
    // values are not used again.
    left += 1000;
    bottom += 1000;
    dc.setBrush(pf::Brush::null());
    dc.rectangle({left, top, right, bottom});

    CLogDiaEinstellungen e;
    StandardEinstellungen(e, left, top, right, bottom);
    e.m_dXMin = 1;
    e.m_dXMax = 400;
    e.m_strYTitel = Uebersetzt(6391, "Siebdurchgang [M.-%]", true);
    e.m_strXTitel = Uebersetzt(6392, "Sieböffnungsweite [mm]", true);
    e.m_bKopf = 0;
    m_logDia.Create(dc, e);
    static const struct
    {
        double x;
        const char *text;
    } werte[] = {{1, "1"},   {10, "10"},   {22.4, "22.4"}, {31.5, "31.5"}, {45, "45"},  {63, "63"},
                 {90, "90"}, {125, "125"}, {180, "180"},   {250, "250"},   {360, "360"}};
    for (const auto &w : werte)
        m_logDia.SetXAchsenWert(w.x, w.text, "Arial", 260, 150, 2, 1);

    const CStringTool teile(text);
    const CStringTool anforderungen(teile.GetField('|', 9));
    const CStringTool anteile(teile.GetField('|', 12));
    const CStringTool durchgaenge(teile.GetField('|', 13));
    // n is the number of '@' fields in field 10; the per-sieve fields are indexed against it.
    const int n = CStringTool(teile.GetField('|', 10)).GetFieldCount('@');
    // Index 0 and index 10 hold 0 and are always skipped; indices 1 to 9 are the sieves from 22.4
    // to 360.
    static constexpr std::array<double, 11> kSiebe = {0,   22.4, 31.5, 45,  63, 90,
                                                      125, 180,  250,  360, 0};
    std::array<double, 11> siebe = kSiebe;
    int groesstes = -1;
    for (int i = 0; i <= 10; ++i) {
        if (siebe[std::size_t(i)] == 0)
            continue;
        // The fields run the other way from i: with n = 10, sieve 22.4 (i = 1) reads field 8.
        const int h = n - 1 - i;
        const std::string bereich = anforderungen.GetField('@', h);
        if (!bereich.empty()) {
            double unten = 0;
            double oben = 0;
            leseBereich(bereich, unten, oben);
            // Each bound of the range gets its triangle at the sieve, the lower and the upper one
            // apart.
            m_logDia.SetDreieck(siebe[std::size_t(i)], unten, 1, 150, 255);
            m_logDia.SetDreieck(siebe[std::size_t(i)], oben, 0, 150, 255);
        }
        // A sieve without a share is dropped from the line; groesstes ends as the coarsest sieve
        // with one.
        if (anteile.GetField('@', h).empty())
            siebe[std::size_t(i)] = 0;
        else
            groesstes = i;
    }
    // The curve runs on to 100 % at the next sieve above the coarsest one with a residue, and
    // only where nothing lies above that sieve: a sieve left empty between others, or stones
    // retained above the category's sieves, leave its passing below 100.
    double ersteFehlende = 0;
    // groesstes < 9 keeps groesstes + 1 on a real sieve. With n = 10 and groesstes = 4 (63), the
    // next sieve is 90 at field 4, and fields 0 to 3, the sieves from 125 up, must be empty.
    if (groesstes >= 0 && groesstes < 9) {
        bool darueberLeer = true;
        for (int h = 0; h < n - 1 - (groesstes + 1); ++h)
            darueberLeer = darueberLeer && anteile.GetField('@', h).empty();
        if (darueberLeer)
            ersteFehlende = kSiebe[std::size_t(groesstes + 1)];
    }

    m_logDia.zeichnen(dc);
    dc.setPen(DiaStift(4, 20));
    std::vector<pf::Point> linie;
    for (int i = 0; i <= 10; ++i) {
        if (siebe[std::size_t(i)] == 0)
            continue;
        // The passings are read at field 10 - i whatever n is.
        const double p = ParseLeadingDouble(durchgaenge.GetField('@', 10 - i));
        if (const std::optional<pf::Point> ort = m_logDia.OrtRelativ(siebe[std::size_t(i)], p))
            linie.push_back(*ort);
    }
    // The measured points are counted before the 100 % point is appended, so the last loop circles
    // only those; the 100 % point gets its circle here.
    const std::size_t punkte = linie.size();
    if (ersteFehlende != 0) {
        if (const std::optional<pf::Point> ort = m_logDia.OrtRelativ(ersteFehlende, 100)) {
            linie.push_back(*ort);
            kreis(dc, *ort, 70);
        }
    }
    if (linie.size() >= 2)
        dc.polyline(linie);
    for (std::size_t i = 0; i < punkte; ++i)
        kreis(dc, linie[i], 70);
    zustand.Wiederherstellen();
}

void CKurvenDiagramm::ZeichneMassenverteilung(pf::Dc &dc, int left, int top, int right, int bottom,
                                              const std::string &text)
{
    CDiaDCZustand zustand;
    zustand.Sichern(dc, -1);
    left += 1000;
    bottom += 1000;
    dc.setBrush(pf::Brush::null());
    dc.rectangle({left, top, right, bottom});

    const CStringTool teile(text);
    // Field 14 holds the class limit masses, field 17 the ranges of the sums; missing words leave
    // 0.
    const std::vector<std::string> grenzen = woerter(teile.GetField('|', 14));
    const std::vector<std::string> bereiche = woerter(teile.GetField('|', 17));
    std::array<double, 4> m{};
    std::array<double, 4> unten{};
    std::array<double, 4> oben{};
    for (std::size_t j = 0; j < 4; ++j) {
        m[j] = j < grenzen.size() ? ParseLeadingDouble(grenzen[j]) : 0.0;
        if (j < bereiche.size())
            leseBereich(bereiche[j], unten[j], oben[j]);
    }

    CLogDiaEinstellungen e;
    StandardEinstellungen(e, left, top, right, bottom);
    e.m_dXMin = 1.0;
    // The x axis ends at 1.4 times the fourth limit: 300 kg gives 420.
    e.m_dXMax = 1.4 * m[3];
    e.m_strYTitel = Uebersetzt(6393, "Summe [Masse-%]", true);
    e.m_strXTitel = Uebersetzt(6394, "Masse [kg]", true);
    e.m_bKopf = 0;
    m_logDia.CreateMitSiebachse(dc, e);
    m_logDia.zeichnen(dc);

    // A staircase from (1.0, first level); a level that would not run to the right is left
    // out, the steps between levels are always drawn.
    const auto treppe = [&](const std::vector<std::pair<double, double>> &schritte) {
        // The staircase starts at 1.0 kg on the first level and stops at the first point that has
        // no place on the chart.
        std::optional<pf::Point> jetzt = m_logDia.OrtRelativ(1.0, schritte.front().second);
        if (!jetzt)
            return;
        for (const auto &[x, p] : schritte) {
            const std::optional<pf::Point> ziel = m_logDia.OrtRelativ(x, p);
            if (!ziel)
                return;
            // A level change draws a vertical step at the current x first; the run to the target
            // is drawn only when it goes right, so a target left of the current x keeps x.
            if (ziel->y != jetzt->y) {
                const pf::Point stufe{jetzt->x, ziel->y};
                strecke(dc, *jetzt, stufe);
                jetzt = stufe;
            }
            if (ziel->x > jetzt->x) {
                strecke(dc, *jetzt, {ziel->x, jetzt->y});
                jetzt = pf::Point{ziel->x, jetzt->y};
            }
        }
    };
    dc.setPen(DiaStift(3, 20));
    treppe({{m[0], oben[0]}, {m[1], oben[1]}, {m[2], oben[2]}, {m[3], oben[3]}});
    dc.setPen(DiaStift(2, 20));
    // Each lower level is held out to the next limit before it steps to the next level.
    treppe({{m[0], unten[0]},
            {m[1], unten[0]},
            {m[1], unten[1]},
            {m[2], unten[1]},
            {m[2], unten[2]},
            {m[3], unten[2]},
            {m[3], unten[3]}});

    CArrayDouble massen;
    // The stone masses come from field 1 and are sorted so the running sum rises along the axis.
    massen.LeseListe(teile.GetField('|', 1), '@');
    massen.Sortiere();
    // The running sum is the one the sheet shows at its class limits: the dust and the stones
    // lighter than the axis's 1 kg lie below the first point, and the total holds them.
    const double staub = std::max(ParseLeadingDouble(teile.GetField('|', 4)), 0.0);
    double summe = staub;
    for (double masse : massen)
        summe += masse;
    // An empty or non-finite total draws no line, which also keeps the division below from running
    // on zero.
    if (std::isfinite(summe) && summe > 0) {
        dc.setPen(DiaStift(4, 20));
        std::vector<pf::Point> linie;
        // With dust 2 and masses 3 and 5 the total is 10; the running sum is 20, then 50 and 100.
        // Masses outside 1 to 1.4 times the fourth limit still add to it but get no point.
        double laufend = staub * 100 / summe;
        for (double masse : massen) {
            laufend += masse * 100 / summe;
            if (!(masse >= 1.0 && masse <= 1.4 * m[3]))
                continue;
            if (const std::optional<pf::Point> ort = m_logDia.OrtRelativ(masse, laufend))
                linie.push_back(*ort);
        }
        if (linie.size() >= 2)
            dc.polyline(linie);
    }

    // The legend shows both bound pens beside a single text.
    dc.setPen(DiaStift(2, 20));
    strecke(dc, {left, bottom - 750}, {left + 1000, bottom - 750});
    dc.setPen(DiaStift(3, 20));
    strecke(dc, {left, bottom - 650}, {left + 1000, bottom - 650});
    legendenText(dc, {left + 1200, bottom - 820}, "Sollwertgrenzen");
    zustand.Wiederherstellen();
}
