/*
 * Prints a statistics document page by page and draws its grading chart. Beginne takes the print
 * settings and the printable page in 0.01 mm, has the statistics lay out its columns into
 * m_tabelle, and then lets BerechneSeiten split the tests into groups and fill the document's page
 * list, which DruckeSeite relies on. Each group gets one page per sieve part, plus pages of their
 * own for additional, petrographic and composition columns that do not fit beside the sieves; an
 * optional chart page comes last. DruckeSeite turns one page entry into header, column headings,
 * test rows, statistics block and footer.
 */
#include "StatDruck.h"

#include "Anforderung.h"
#include "AppEinstellungen.h"
#include "KurvenDiagramm.h"
#include "LangFile.h"
#include "LogDia.h"
#include "MaterialAnforderungen.h"
#include "StatAuswertung.h"
#include "StringTool.h"
#include "TextEinpassen.h"
#include "TrendbaseDoc.h"
#include "Zahlen.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr pf::Color kSchwarz = pf::rgb(0, 0, 0);

// A normal-weight font; heights are in page units, so 300 on a page in 0.01 mm is a 3 mm cell.
pf::Font schrift(const char *face, int hoehe)
{
    pf::Font f;
    f.face = face;
    f.height = hoehe; // cell height, as the printed layout measures its rows
    f.weight = 400;
    return f;
}

// y grows upwards, so the bounding rectangle's top edge is p.y + radius.
void kreis(pf::Dc &dc, pf::Point p, int radius)
{
    dc.ellipse({p.x - radius, p.y + radius, p.x + radius, p.y - radius});
}

// One grading of a statistics row over the sieves of SIEBTURM, in the pen given.
void zeichneReihe(pf::Dc &dc, const CLogDia &dia, const CStringTool &siebe,
                  const std::string &zeile, const pf::Pen &linie, const pf::Pen &punkt, double xMin)
{
    // The values are the ';' fields of the first braced part, paired by index with the sieves of
    // SIEBTURM; the loop ends at the first empty sieve field, so surplus values are ignored.
    const CStringTool werte(CStringTool(zeile).GetDelimitedField("{", "}", 0));
    std::vector<pf::Point> punkte;
    for (int i = 0;; ++i) {
        const std::string sieb = siebe.GetField(';', i);
        if (sieb.empty())
            break;
        const std::string wert = werte.GetField(';', i);
        // Only the first 100.0 of a run becomes a point: values 97.3;100.0;100.0 give two points,
        // and the line ends where the grading first reaches 100.
        if (i > 0 && wert == "100.0" && werte.GetField(';', i - 1) == "100.0")
            continue;
        const double x = ParseLeadingDouble(sieb);
        // Sieves below the axis minimum (20 for railway ballast) are dropped rather than clamped
        // onto the axis.
        if (x < xMin)
            continue;
        // An empty value is 0; a text that does not read wholly as a number ("-", a raw edit,
        // a value beyond any balance) is no point.
        const std::optional<double> y = wert.empty() ? std::optional<double>(0.0) : StatWert(wert);
        if (!y)
            continue;
        // A value OrtRelativ cannot place yields no position and is left out of both the line and
        // the circles.
        if (const std::optional<pf::Point> p = dia.OrtRelativ(x, *y))
            punkte.push_back(*p);
    }
    dc.setPen(linie);
    // A single point gets only its circle, because a polyline needs two.
    if (punkte.size() >= 2)
        dc.polyline(punkte);
    dc.setPen(punkt);
    dc.setBrush(pf::Brush::null());
    for (const pf::Point &p : punkte)
        kreis(dc, p, 80);
}

} // namespace

void ZeichneStatistikDiagramm(pf::Dc &dc, const CStatistik &s, CMaterialAnforderungen &a, int left,
                              int top, int right, int bottom, const std::string *titel)
{
    // Paired with Wiederherstellen at the end of the function, around all the drawing below.
    CDiaDCZustand zustand;
    zustand.Sichern(dc, CDiaDCZustand::kTransparent);

    // Chart data: target curves, sieves, plant-typical points.
    const std::string sollkurven = s.Wert("SOLLKURVEN");
    // The descending copy only serves to find the axis maximum; the data rows below pair their
    // values with SIEBTURM in its stored order.
    const std::string siebeAbsteigend = SortiereAbsteigend(s.Wert("SIEBTURM"));
    CPunktArray wts;
    PunkteAusKurventext(s.m_strKurvenpunkte, wts);

    CLogDiaEinstellungen e;
    CKurvenDiagramm::StandardEinstellungen(e, left, top, right, bottom);
    // Railway ballast starts the axis at 20, other materials at 0.02. The maximum is at least
    // twice the minimum, so a ballast tower with no sieve above 20 still gets an axis up to 40.
    e.m_dXMin = s.m_bGleisschotter ? 20 : 0.02;
    e.m_dXMax = std::max(RundeSkalenMaximum(MaximumAusListe(siebeAbsteigend)), 2 * e.m_dXMin);
    e.m_strYTitel = Uebersetzt(7392, "Siebdurchgang in M.-%", true);
    e.m_strXTitel = Uebersetzt(7393, "Korndurchmesser [mm]", true);
    e.m_bKopf = 0;

    CLogDia dia;
    dia.Create(dc, e);
    static const struct
    {
        double x;
        const char *text;
        double ab;
    } werte[] = {{0.02, "0.02", 0},   {0.06, "0.06", 0},  {0.1, "0.1", 0}, {0.2, "0.2", 0},
                 {0.6, "0.6", 0},     {1, "1", 0},        {2, "2", 0},     {6, "6", 0},
                 {10, "10", 0},       {20, "20", 0},      {60, "60", 0},   {100, "100", 100.1},
                 {200, "200", 200.1}, {600, "600", 600.1}};
    // Labels below the axis minimum are skipped. 100, 200 and 600 appear only when the maximum
    // exceeds them by more than 0.1, so an axis ending at exactly 100 shows no 100 label.
    for (const auto &w : werte) {
        if (w.x < e.m_dXMin || (w.ab > 0 && e.m_dXMax <= w.ab))
            continue;
        dia.SetXAchsenWert(w.x, w.text, "Arial", 260, 150, 2, 1);
    }
    dia.SetDreieckeAusAnforderungen(a);
    // Requirement types 1 to 9 each add a triangle at their sieve when a target value exists; type
    // 5's sieve is cut at its first '-', so "2-4" is marked at 2.
    for (int art = 1; art <= 9; ++art) {
        std::string sieb, anforderung;
        if (!a.GetSollwert(art, sieb, anforderung) || sieb.empty())
            continue;
        if (art == 5)
            sieb = CStringTool(sieb).GetField('-', 0);
        SetAnforderungsDreieck(dia, LeseZahl(sieb), anforderung);
    }
    dia.zeichnen(dc);

    const pf::Color blau = pf::rgb(0, 0, 191);
    dc.setPen(pf::Pen{pf::PenStyle::Solid, 15, blau});
    dc.setBrush(pf::Brush::solid(pf::rgb(255, 255, 255)));
    // Plant-typical points left of the axis minimum are filtered out before ZeichnePunkte draws
    // them with a blue outline and white fill.
    CPunktArray wtsImBereich;
    for (const CPunkt &p : wts)
        if (p.x >= e.m_dXMin)
            wtsImBereich.push_back(p);
    dia.ZeichnePunkte(dc, wtsImBereich, 80);

    const CStringTool siebe(s.Wert("SIEBTURM"));
    const pf::Pen duenn{pf::PenStyle::Solid, 15, blau};
    // Maximum and minimum are thin blue lines. The mean is drawn after them with a wide black line
    // and thin black circles, so it lies on top.
    zeichneReihe(dc, dia, siebe, s.Wert("S_MAXIMUM"), duenn, duenn, e.m_dXMin);
    zeichneReihe(dc, dia, siebe, s.Wert("S_MINIMUM"), duenn, duenn, e.m_dXMin);
    zeichneReihe(dc, dia, siebe, s.Wert("S_MITTELWERT"), pf::Pen{pf::PenStyle::Solid, 50, kSchwarz},
                 pf::Pen{pf::PenStyle::Solid, 1, kSchwarz}, e.m_dXMin);

    // The target curves are drawn last and cover the gradings where they cross.
    dia.ZeichneKurve(dc, sollkurven, 0, 0);

    // The title sits 1000 units left of and above the chart rectangle, bottom-aligned, so it stays
    // outside the plot.
    if (titel) {
        dc.setFont(schrift("Courier New", 350));
        dc.setFontColor(kSchwarz);
        dc.setAlignment({pf::HAlign::Left, pf::VAlign::Bottom, false});
        dc.textAt({left - 1000, top + 1000}, *titel);
    }
    zustand.Wiederherstellen();
}

CStatistikDruck::CStatistikDruck(CTrendbaseDoc &doc, CMaterialAnforderungen &anforderungen)
    : m_doc(doc), m_anforderungen(anforderungen)
{
}

// Reads the stored print settings anew on each start.
void CStatistikDruck::Beginne(const pf::DeviceCaps &caps)
{
    CStatistikDruckEinstellungen e;
    e.Laden();
    Beginne(caps, e);
}

void CStatistikDruck::Beginne(const pf::DeviceCaps &caps,
                              const CStatistikDruckEinstellungen &einstellungen)
{
    // The printable area in 0.01 mm with y downwards negative: 210 × 297 mm gives right 21000 and
    // bottom −29700. The table must be laid out before BerechneSeiten, which reads m_tabelle.
    m_einstellungen = einstellungen;
    m_seite = {0, 0, caps.widthMm * 100, -caps.heightMm * 100};
    m_doc.m_Statistik.BaueTabelle(m_tabelle, m_seite.right, m_raender);
    BerechneSeiten();
}

// Applies the same visibility test as DruckeStatistikblock, so the row room reserved in
// BerechneSeiten matches the rows printed.
int CStatistikDruck::AnzBlockZeilen() const
{
    int n = 0;
    for (int r = 0; r < 13; ++r)
        if (IstStatZeileSichtbar(r, m_einstellungen))
            ++n;
    return n;
}

void CStatistikDruck::BerechneSeiten()
{
    CTrendbaseDoc &doc = m_doc;
    const bool material = !doc.m_Statistik.TypEnthaelt("T");
    // m_seite is shrunk in place by the top and bottom margins, so it has to be freshly set by
    // Beginne before each call.
    m_seite.top = -m_raender.oben;
    m_seite.bottom = m_seite.bottom + m_raender.unten;
    const int h = m_seite.top - m_seite.bottom;
    const int d = static_cast<int>(doc.m_Statistik.m_aVersuche.size());
    // Test rows per page: up to 340 mm of usable height, 38 rows, or 28 in the last group, which
    // also carries the statistics block; taller pages take 76 and 66.
    int letzte = h <= 34000 ? 28 : 66;
    const int andere = h <= 34000 ? 38 : 76;
    // A block of more than eight rows needs the room of further test rows.
    const int blockZeilen = AnzBlockZeilen();
    // Each block row beyond eight costs 300 units against 400 per test row, rounded up. With 13
    // visible rows, (5·300+399)/400 = 4, so 28 becomes 24; at least one row always stays.
    if (material && blockZeilen > 8)
        letzte = std::max(1, letzte - ((blockZeilen - 8) * 300 + 399) / 400);
    // Earlier groups take andere rows each, and the last takes the rest up to letzte; the 0.0001
    // keeps an exact fit from opening another group. With 28/38 and d = 66, 38/38 − 0.0001
    // truncates to 0, giving 2 groups; d = 100 gives 3.
    const int gruppen =
        d <= letzte ? 1 : static_cast<int>((d - letzte) / double(andere) - 0.0001) + 2;

    const StatTabelle &t = m_tabelle;
    // One byte per block (additional, petrography, composition) so each page entry carries the fit
    // flags; SeitenSpalten tests the bytes separately.
    const int passt =
        (t.bNebenPasst ? 1 : 0) | (t.bPetroPasst ? 1 << 8 : 0) | (t.bRczusPasst ? 1 << 16 : 0);
    bool nebenGesetzt = false;
    for (bool f : t.aFlags)
        nebenGesetzt = nebenGesetzt || f;

    doc.m_aSeiten.clear();
    int platziert = 0;
    for (int i = 0; i < gruppen; ++i) {
        const bool letzteGruppe = i == gruppen - 1;
        // Rows fill the groups front to back. d = 100 gives 38, 38 and 24, while d = 67 gives 38,
        // 29 and a last group with no test rows.
        const int zeilen = std::min(d - platziert, letzteGruppe ? letzte : andere);
        pageInfo basis;
        basis.gruppe =
            (i == 0 ? pageInfo::kErsteGruppe : 0) | (letzteGruppe ? pageInfo::kLetzteGruppe : 0);
        basis.ersteZeile = platziert;
        basis.anzZeilen = std::max(0, zeilen);
        basis.passt = passt;
        auto teil = [&](int nr, int erster, int anzahl) {
            pageInfo s = basis;
            s.art = pageInfo::Tabelle;
            s.teil = nr;
            s.ersterSieb = erster;
            s.anzSiebe = anzahl;
            doc.m_aSeiten.push_back(s);
        };
        // Without a split, one table page holds all sieves; otherwise each sieve part gets its own
        // page, numbered 1 to 3.
        if (t.nTeil2 == 0 && t.nTeil3 == 0) {
            teil(1, 0, t.nSiebe);
        } else {
            teil(1, 0, t.nTeil1);
            teil(2, t.nTeil1, t.nTeil2);
            if (t.nTeil3 > 0)
                teil(3, t.nTeil1 + t.nTeil2, t.nTeil3);
        }
        auto block = [&](int art, int nr) {
            pageInfo s = basis;
            s.art = art;
            s.teil = nr;
            doc.m_aSeiten.push_back(s);
        };
        // Blocks that do not fit beside the sieves get a page in every group. The additional block
        // needs one when any of its flags is set or for railway ballast; the others when the
        // statistics requires them.
        if (!t.bNebenPasst && (nebenGesetzt || t.bGleisschotter))
            block(pageInfo::Neben, 4);
        if (!t.bPetroPasst && doc.m_Statistik.IstPetroNoetig())
            block(pageInfo::Petro, 5);
        if (!t.bRczusPasst && doc.m_Statistik.IstRczusNoetig())
            block(pageInfo::Rczus, 6);
        platziert += std::max(0, zeilen);
    }
    // The chart page follows all groups and has no test rows; DruckeSeite recognizes it as the
    // last page.
    if (doc.m_bDiagrammseite) {
        pageInfo s;
        s.art = pageInfo::Diagramm;
        s.teil = 7;
        doc.m_aSeiten.push_back(s);
    }
    // The count includes a chart page chosen by the flag's value on entry. Both flags then follow
    // the material check made at the start.
    doc.m_nSeiten = static_cast<int>(doc.m_aSeiten.size());
    doc.m_bStatistikblock = material;
    doc.m_bDiagrammseite = material;
}

bool CStatistikDruck::SpaltenPassen() const
{
    // The same width BaueTabelle laid the columns out for: page width minus the right margin.
    const int breite = m_seite.right - m_seite.left - m_raender.rechts;
    for (const pageInfo &seite : m_doc.m_aSeiten) {
        if (seite.art == pageInfo::Diagramm)
            continue;
        int summe = 0;
        for (int c : SeitenSpalten(seite))
            summe += m_tabelle.aBreite[std::size_t(c)];
        if (summe > breite)
            return false;
    }
    return true;
}

std::vector<int> CStatistikDruck::SeitenSpalten(const pageInfo &seite) const
{
    const StatTabelle &t = m_tabelle;
    std::vector<int> s;
    // Fixed columns open every page. The indices then follow the layout order: sieves up to
    // nSiebEnde, additional columns up to nNebenEnde, petrography up to nPetroEnde, then nRczus
    // composition columns.
    for (int c = 0; c < t.nFix; ++c)
        s.push_back(c);
    auto bereich = [&](int von, int bis) {
        for (int c = von; c < bis; ++c)
            s.push_back(c);
    };
    switch (seite.art) {
    case pageInfo::Tabelle:
        // With nFix 5 and a part starting at sieve 8 with 7 sieves, the page shows columns 0–4 and
        // 13–19.
        bereich(t.nFix + seite.ersterSieb, t.nFix + seite.ersterSieb + seite.anzSiebe);
        // Blocks that fit are appended to every table page, whatever its sieve part.
        if (seite.passt & 0xFF)
            bereich(t.nSiebEnde, t.nNebenEnde);
        if (seite.passt & 0xFF00)
            bereich(t.nNebenEnde, t.nPetroEnde);
        if (seite.passt & 0xFF0000)
            bereich(t.nPetroEnde, t.nPetroEnde + t.nRczus);
        break;
    case pageInfo::Neben:
        bereich(t.nSiebEnde, t.nNebenEnde);
        break;
    case pageInfo::Petro:
        bereich(t.nNebenEnde, t.nPetroEnde);
        break;
    case pageInfo::Rczus:
        bereich(t.nPetroEnde, t.nPetroEnde + t.nRczus);
        break;
    default:
        break;
    }
    return s;
}

void CStatistikDruck::DruckeSeite(pf::Dc &dc, int n)
{
    // Page numbers outside 1 to m_nSeiten print nothing.
    if (n < 1 || n > m_doc.m_nSeiten)
        return;
    // The device state is saved here and restored at the end, so this page's fonts, pens and
    // alignment end with it.
    const int zustand = dc.save();
    dc.setBackground(pf::Background::Transparent);
    dc.setFontColor(kSchwarz);
    const pageInfo &seite = m_doc.m_aSeiten[std::size_t(n - 1)];
    // When a chart page exists, it is excluded from table content.
    const int letzteInhaltsseite = m_doc.m_bDiagrammseite ? m_doc.m_nSeiten - 1 : m_doc.m_nSeiten;

    bool legende = false;
    int y = m_seite.top;
    // Every page of the first group carries the document header and logo, including its part and
    // block pages.
    if (seite.gruppe & pageInfo::kErsteGruppe) {
        DruckeKopf(dc, y);
        DruckeLogo(dc, y);
        y -= m_doc.m_nKopfHoehe;
    }
    if (n <= letzteInhaltsseite && seite.art != pageInfo::Diagramm) {
        CStatistikZeilen z;
        z.Setze(m_tabelle, SeitenSpalten(seite), 1.0, m_seite.left);
        z.m_bDruck = true;
        z.m_nMarkerBreite = 52;
        z.m_strTyp = m_doc.m_Statistik.GetTyp();
        y = DruckeTabellenkopf(dc, z, y);
        y = DruckeZeilen(dc, z, seite, y);
        // The footer legend is printed when any test on this page carries the "_*" mark.
        for (int i = seite.ersteZeile; i < seite.ersteZeile + seite.anzZeilen; ++i)
            if (m_doc.m_Statistik.m_aVersuche[std::size_t(i)].find("_*") != std::string::npos)
                legende = true;
        // The statistics block ends each table or additional page of the last group; petrography
        // and composition pages get none.
        if (m_doc.m_bStatistikblock && (seite.gruppe & pageInfo::kLetzteGruppe) &&
            (seite.art == pageInfo::Tabelle || seite.art == pageInfo::Neben))
            DruckeStatistikblock(dc, z, y);
    }
    // The chart leaves margins of 22 mm left, 18.5 mm top and 20 mm right and bottom, and is
    // titled "MATERIAL (MATERIALART)".
    if (m_doc.m_bDiagrammseite && n == m_doc.m_nSeiten) {
        const std::string titel =
            m_doc.m_Statistik.Wert("MATERIAL") + " (" + m_doc.m_Statistik.Wert("MATERIALART") + ")";
        ZeichneStatistikDiagramm(dc, m_doc.m_Statistik, m_anforderungen, m_seite.left + 2200,
                                 m_seite.top - 1850, m_seite.right - 2000, m_seite.bottom + 2000,
                                 &titel);
    }
    DruckeFuss(dc, n, legende);
    dc.restore(zustand);
}

void CStatistikDruck::DruckeKopf(pf::Dc &dc, int y)
{
    std::vector<std::string> labels, werte;
    m_doc.m_Statistik.BaueKopf(labels, werte);
    const int links = m_seite.left;
    const int rechts = m_seite.right;
    // At most eight header lines. The first is a 4 mm title across the page; the others follow in
    // 4 mm steps, starting 6 mm below y.
    for (std::size_t i = 0; i < labels.size() && i < 8; ++i) {
        if (i == 0) {
            dc.setFont(schrift("Arial", 400));
            pf::Rect r{links + 100, y, rechts, y - 500};
            dc.textInRect(labels[0], r, pf::TextOneLine | pf::TextMiddle);
            continue;
        }
        dc.setFont(schrift("Arial", 300));
        const int oben = y - 600 - int(i - 1) * 400;
        // A label or value longer than its room is cut and marked, not clipped unseen.
        const auto eingepasst = [&](const std::string &text, const pf::Rect &r) {
            const auto passt = [&](std::string_view t) {
                return dc.measureText(t).cx <= r.right - r.left;
            };
            return passt(text) ? text : MitAuslassung(text, passt);
        };
        pf::Rect r1{links + 100, oben, links + 3200, oben - 400};
        dc.textInRect(eingepasst(labels[i], r1), r1, pf::TextOneLine | pf::TextMiddle);
        // The value column ends 92 mm before the right edge, clear of the 90 mm wide logo drawn
        // there.
        pf::Rect r2{links + 3200, oben, rechts - 9200, oben - 400};
        dc.textInRect(eingepasst(" " + werte[i], r2), r2, pf::TextOneLine | pf::TextMiddle);
    }
}

void CStatistikDruck::DruckeLogo(pf::Dc &dc, int y)
{
    if (!m_einstellungen.m_bFirmenlogoDrucken)
        return;
    const CDib &logo = GetAppEinstellungen().m_dibLogo;
    std::vector<std::uint8_t> rgba;
    if (logo.IsEmpty() || !logo.ToRgba(rgba))
        return;
    const int breite = 9000;
    // The logo is 90 mm wide, with its height from the image's aspect ratio: 600 × 200 pixels
    // gives 3000. A fixed ratio is used when the width is zero.
    const int hoehe =
        logo.Width() > 0 ? breite * logo.Height() / logo.Width() : breite * 310 / 1498;
    dc.drawImage({m_seite.right - breite, y, m_seite.right, y - hoehe},
                 {logo.Width(), logo.Height(), rgba.data()});
}

int CStatistikDruck::DruckeTabellenkopf(pf::Dc &dc, const CStatistikZeilen &z, int y)
{
    dc.setFont(schrift("Arial", 250));
    // The three heading rows share the stored height. The return uses the full height, so rounding
    // h (1000 → 333) causes no drift.
    const int h = m_doc.m_nTabellenkopfHoehe / 3;
    for (int i = 0; i < 3; ++i) {
        const pf::Rect r{m_seite.left, y - i * h, z.Ausdehnung(), y - (i + 1) * h};
        // The heading rows are requested from ZeichneZeile by the keys SPKO1: to SPKO3:.
        const std::string zeile = "SPKO" + std::to_string(i + 1) + ":";
        z.ZeichneZeile(&dc, r, zeile, nullptr);
    }
    return y - m_doc.m_nTabellenkopfHoehe;
}

int CStatistikDruck::DruckeZeilen(pf::Dc &dc, const CStatistikZeilen &z, const pageInfo &seite,
                                  int y)
{
    dc.setFont(schrift("Courier New", 300));
    const int h = m_doc.m_nZeilenHoehe;
    for (int i = 0; i < seite.anzZeilen; ++i) {
        const pf::Rect r{m_seite.left, y, z.Ausdehnung(), y - h};
        z.ZeichneZeile(&dc, r, m_doc.m_Statistik.m_aVersuche[std::size_t(seite.ersteZeile + i)],
                       nullptr);
        // A width-0 black pen rules a line under each test row.
        dc.setPen(pf::Pen{pf::PenStyle::Solid, 0, kSchwarz});
        dc.moveTo({m_seite.left, y - h});
        dc.lineTo({z.Ausdehnung(), y - h});
        y -= h;
    }
    return y;
}

void CStatistikDruck::DruckeStatistikblock(pf::Dc &dc, const CStatistikZeilen &z, int y)
{
    // The block height minus 100 of padding above and below is split into eight rows; further
    // visible rows extend below it, and BerechneSeiten shortens the last group for them.
    const int zeilenHoehe = std::abs(m_doc.m_nStatistikHoehe - 200) / 8;
    const std::vector<std::string> titel = StatZeilentitel();
    dc.setFont(schrift("Courier New", 230));
    const int oben = y;
    y -= 100;
    // Each visible row is sent as "STATISTIK:" + its label + '|' + the document's value under the
    // row's key.
    for (int r = 0; r < 13; ++r) {
        if (!IstStatZeileSichtbar(r, m_einstellungen))
            continue;
        const pf::Rect rect{m_seite.left, y, z.Ausdehnung(), y - zeilenHoehe};
        z.ZeichneZeile(&dc, rect,
                       "STATISTIK:" + titel[std::size_t(r)] + "|" +
                           m_doc.m_Statistik.Wert(g_aStatZeilen[std::size_t(r)].key),
                       nullptr);
        y -= zeilenHoehe;
    }
    y -= 100;
    // Frames left, bottom and right; the top edge is left to the line under the last test row.
    dc.setPen(pf::Pen{pf::PenStyle::Solid, 0, kSchwarz});
    dc.moveTo({m_seite.left, oben});
    dc.lineTo({m_seite.left, y});
    dc.lineTo({z.Ausdehnung(), y});
    dc.lineTo({z.Ausdehnung(), oben});
}

void CStatistikDruck::DruckeFuss(pf::Dc &dc, int n, bool legende)
{
    // The footer baseline lies 4 mm above the page bottom.
    const int basis = m_seite.bottom - 400;
    dc.setFont(schrift("Arial", 300));
    dc.setAlignment({pf::HAlign::Right, pf::VAlign::Baseline, false});
    dc.textAt({m_seite.right, basis}, Uebersetzt(7340, "Seite", true) + " " + std::to_string(n) +
                                          " " + Uebersetzt(7341, "von", true) + " " +
                                          std::to_string(m_doc.m_nSeiten));
    dc.setAlignment({pf::HAlign::Left, pf::VAlign::Baseline, false});
    const std::string &titel = m_doc.GetTitle();
    // The document title up to its first '.', so "Kies.tbs" prints "Kies"; a title without a dot
    // prints whole.
    dc.textAt({m_seite.left, basis}, titel.substr(0, titel.find('.')));
    if (legende) {
        // The red box is two marker widths wide (2 × 52), like the marks on flagged values, at a
        // fixed x of 120 mm.
        dc.fillRect({12000, m_seite.bottom - 100, 12000 + 52 * 2, m_seite.bottom - 400},
                    pf::rgb(255, 0, 0));
        dc.setFont(schrift("Arial", 250));
        dc.textAt({12300, basis},
                  Uebersetzt(7342, "= Wert erfüllt eine Materialanforderung nicht", true));
    }
}
