/*
 * Draws the ballast report pages. Page one holds the header block, a summary of six test methods,
 * and the statement and signature footer. Page two holds detail tables for purity, grain shape,
 * flakiness, grains over 100 mm, and either water absorption with crystallisation or environmental
 * compatibility. All values come from Teil(part, field) as strings, and verdicts are short codes
 * whose meaning changes from table to table. Positions are fixed offsets from member anchor points
 * or rectangles, with y falling down the page. Table functions hold a CDCZustand for their scope
 * and restore the font themselves.
 */
#include "DruckHilfen.h"
#include "DruckSeite.h"
#include "DruckText.h"
#include "StringTool.h"
#include "Versuch.h"

using drucken::eintrag;
using drucken::Fliesstext;
using drucken::linie;
using drucken::mittig;
using drucken::text;

namespace {

// Bold heading face of height 380, created fresh on each call.
pf::Font fett38()
{
    pf::Font f;
    f.face = "Times New Roman";
    f.height = 380;
    f.weight = 700;
    f.angle = 1;
    return f;
}

bool enthaelt(const std::string &text, const std::string &teil)
{
    return text.find(teil) != std::string::npos;
}

} // namespace

void ZeichneLinie(pf::Dc &dc, int x1, int y, int x2)
{
    linie(dc, x1, y, x2, y);
}

// Searches part 29, field 0 for "[key:status]"; for example, HatToken("VA_GS_WASSER", '8') looks
// for "[VA_GS_WASSER:8]".
bool CDruckSeite::HatToken(const std::string &schluessel, char status) const
{
    std::string token = "[";
    token += schluessel;
    token += ':';
    token += status;
    token += ']';
    return enthaelt(Teil(29, 0), token);
}

void CDruckSeite::ZeichneSeiteX(pf::Dc &dc)
{
    // The sieve tables, curve and washing are drawn only when part 3, field 1 has content.
    // SetzeKurvendaten must run before the curve is drawn, and m_pVersuch must be set.
    if (!Teil(3, 1).empty()) {
        m_kurven.SetzeKurvendaten(*m_pVersuch);
        ZeichneSiebtabellen(dc);
        m_kurven.ZeichneGleisschotterSieblinie(dc, m_rcDiagramm.left, m_rcDiagramm.top,
                                               m_rcDiagramm.right, m_rcDiagramm.bottom);
        ZeichneAuswaschen(dc, 0);
    }
    ZeichneKopfGleisschotter(dc);
    ZeichneGleisschotterBewertung(dc);
    ZeichneStellungnahme(dc);
    ZeichneFusszeileGleisschotter(dc, m_rcDruck);
    ZeichneBemerkung(dc);
    ZeichneOrtDatum(dc);
    if (Teil(18, 10) == "1")
        ZeichneUnterkornHinweis(dc);
}

void CDruckSeite::ZeichneKopfGleisschotter(pf::Dc &dc)
{
    const pf::Font schriftAlt = dc.font();
    CDCZustand zustand(dc, pf::Background::Transparent);
    dc.setFontColor(pf::rgb(0, 0, 0));

    std::string pruefart = Teil(1, 1);
    // Codes 0 to 2 become texts; any other value is printed as it stands.
    if (pruefart == "0")
        pruefart = LadeText(6257, "Eigenüberwachung");
    else if (pruefart == "1")
        pruefart = LadeText(6258, "Baustellenüberw. / Lieferzust.");
    else if (pruefart == "2")
        pruefart = LadeText(6259, "Baustellenüberw. / eingeb.Zust.");

    // Each value in its row: beside the logo box left of it, below it inside the print
    // rectangle; in a smaller face where it needs one, else cut and marked.
    const auto paar = [&](int x, int y, int wertX, const std::string &label,
                          const std::string &wert, int rechts) {
        dc.setFont(m_fontSerif31);
        text(dc, pf::HAlign::Left, x, y, label);
        // The value may use the space from wertX to the right limit minus kKopfLuecke, and only
        // the first fitted line is drawn.
        const KopfWert w = PasseKopfWertEin(dc, wert, rechts - kKopfLuecke - wertX, 1);
        pf::Font schrift = m_fontMono33;
        schrift.height = w.hoehe;
        dc.setFont(schrift);
        text(dc, pf::HAlign::Left, wertX, y, w.zeilen.at(0));
    };
    int x = m_ptKopf.x;
    int y = m_ptKopf.y;
    const std::pair<std::string, std::string> liste1[] = {
        {LadeText(6253, "Prüf.-Nr.:"), Teil(1, 0)},
        {LadeText(6254, "Betreiber:"), Teil(1, 18)},
        {LadeText(6255, "Werk:"), Teil(1, 17)},
        {LadeText(6256, "Prüfart:"), pruefart},
        {LadeText(6260, "Vorschrift:"), Teil(18, 1)},
        {LadeText(6261, "geprüft durch:"), Teil(1, 10)},
        {LadeText(6262, "geprüft am:"), FormatDatumZeit(Teil(1, 9))}};
    for (int i = 0; i < 7; ++i) {
        paar(x, y, x + kKopfWertEinzug, liste1[i].first, liste1[i].second, m_rcLogo.left);
        // Extra gaps follow the test number and the plant, so the first rows sit at y, y-700,
        // y-1050, y-1750 and y-2100.
        y -= i == 0 || i == 2 ? 700 : 350;
    }

    x = m_ptKopfGleisschotter.x;
    y = m_ptKopfGleisschotter.y;
    // The four parts are joined with ", " even when a part is empty.
    const std::string stelle =
        Teil(1, 34) + ", " + Teil(1, 36) + ", " + Teil(1, 39) + ", " + Teil(1, 42);
    // The third element is the value's indent from x, larger for the long labels.
    const std::tuple<std::string, std::string, int> liste2[] = {
        {LadeText(6263, "Entnahmestelle:"), stelle, 2000},
        {LadeText(6264, "Entnahme durch:"), Teil(1, 13), 2000},
        {LadeText(6265, "Entnahme am:"), FormatDatumZeit(Teil(1, 11)), 2000},
        {LadeText(6266, "Witterung bei Probenahme:"), Teil(1, 43), 3200},
        {LadeText(6267, "Sprenghaufwerk-Nr.:"), Teil(1, 44), 2600},
        {LadeText(6268, "Protokoll- lfd.Nr./Jahr:"), Teil(1, 30) + " / " + Teil(1, 31), 2600}};
    for (const auto &[label, wert, abstand] : liste2) {
        paar(x, y, x + abstand, label, wert, m_rcDruck.right);
        y -= 350;
    }
    dc.setFont(schriftAlt);
}

void CDruckSeite::ZeichneGleisschotterBewertung(pf::Dc &dc)
{
    const pf::Rect &r = m_rcBewertung;
    const pf::Font schriftAlt = dc.font();
    CDCZustand zustand(dc, pf::Background::Transparent);
    dc.setFontColor(pf::rgb(0, 0, 0));
    dc.setFont(fett38());
    text(dc, pf::HAlign::Left, r.left + 200, r.top, LadeText(7607, "Zusammenfassende Bewertung /"));
    text(dc, pf::HAlign::Left, r.left + 200, r.top - 400, LadeText(7608, "Ergebnisse"));

    const std::pair<std::string, const char *> methoden[] = {
        {LadeText(7609, "Körnung"), "VA_SIEBL"},
        {LadeText(7610, "Kornformkennzahl"), "VA_GS_KORNFORM"},
        {LadeText(7611, "Plattigkeitskennzahl"), "VA_GS_PLATTIGKEIT"},
        {LadeText(7612, "Reinheit/Gesteinsbeschaffenheit"), "VA_GS_REINHEIT"},
        {LadeText(5015, "Wasseraufnahme"), "VA_GS_WASSER"},
        {LadeText(7613, "Kristallisation"), "VA_GS_KRISTALL"}};
    dc.setFont(m_fontSerif31);
    for (int k = 0; k < 6; ++k) {
        // Rows are 340 apart, starting 80 below the frame's top; for example, the fourth method
        // sits at r.top-1100.
        const int y = r.top - 80 - 340 * k;
        const auto &[name, schluessel] = methoden[k];
        text(dc, pf::HAlign::Left, r.left + 6000, y,
             LadeText(7614, "Bestimmung der ") + name + ":");
        std::string urteil;
        // The first match wins. For grading, a set flag in part 18, field 9 comes first. Status 8
        // is checked before status 9, so a method holding both counts as conforming; with neither,
        // it is "nicht bearbeitet".
        if (k == 0 && Teil(18, 9) == "1")
            urteil = LadeText(6252, "bedingungsgemäß");
        else if (HatToken(schluessel, '8'))
            urteil = LadeText(7615, "bedingungsgemäß");
        else if (HatToken(schluessel, '9'))
            urteil = LadeText(6250, "nicht bedingungsgemäß");
        else
            urteil = LadeText(6251, "nicht bearbeitet");
        text(dc, pf::HAlign::Left, r.left + 12800, y, urteil);
    }
    ZeichneLinie(dc, r.left, r.top, r.right);
    dc.setFont(schriftAlt);
}

void CDruckSeite::ZeichneStellungnahme(pf::Dc &dc)
{
    const pf::Rect &r = m_rcFussleiste;
    // Both bands lie above the footer's bottom edge: the examiner's band runs from r.bottom up to
    // yS, and the acknowledgement lines sit at yD above it.
    const int yS = r.bottom + 1700;
    const int yD = r.bottom + 2100;
    const pf::Font schriftAlt = dc.font();
    CDCZustand zustand(dc, pf::Background::Transparent);
    dc.setFontColor(pf::rgb(0, 0, 0));

    dc.setFont(fett38());
    text(dc, pf::HAlign::Left, r.left + 200, r.top,
         LadeText(6239, "Kenntnis- und Stellungnahme des Betriebsleiters / QS-Verantwortlichen"));

    const std::string maengel = Teil(1, 45);
    // Defects are shown when part 1, field 45 is "1", or when it is "0" and field 29 of the test
    // contains any ":9" status. Any other value means no defects.
    const bool mitMaengeln =
        maengel == "1" || (maengel == "0" && enthaelt(m_pVersuch->GetFeld(29), ":9"));
    dc.setFont(m_fontSerif31);
    if (mitMaengeln) {
        text(dc, pf::HAlign::Left, r.left + 300, r.top - 500, LadeText(6240, "Mängel:"));
        text(dc, pf::HAlign::Left, r.left + 300, r.top - 950, LadeText(6241, "Ursachen:"));
        text(dc, pf::HAlign::Left, r.left + 300, r.top - 1400, LadeText(6242, "Abhilfe:"));
    }
    dc.setAlignment({pf::HAlign::Left, pf::VAlign::Baseline});
    dc.textAt({r.left + 200, yD}, mitMaengeln
                                      ? LadeText(6243, "Mängel wurden festgestellt/abgestellt am:")
                                      : LadeText(6244, "Mängel wurden nicht festgestellt."));

    text(dc, pf::HAlign::Center, r.left + 7500, yD, LadeText(6245, "Ort / Datum"));
    linie(dc, r.left + 6000, yD, r.left + 9000, yD);
    text(dc, pf::HAlign::Center, r.right - 3000, yD, LadeText(6246, "Name / Unterschrift"));
    linie(dc, r.right - 5900, yD, r.right - 100, yD);

    dc.setFont(fett38());
    text(dc, pf::HAlign::Left, r.left + 200, yS,
         LadeText(6247, "Vermerk des Prüfers der DB / des externen Prüfers"));
    dc.setFont(m_fontSerif31);
    linie(dc, r.left, yS, r.right, yS);
    linie(dc, r.left, r.bottom, r.right, r.bottom);
    // This vertical line marks off the examiner's signature area on the right.
    linie(dc, r.right - 8400, yS, r.right - 8400, r.bottom);
    const int yU = r.bottom + 500;
    text(dc, pf::HAlign::Center, r.right - 7200, yU, LadeText(6248, "Ort / Datum"));
    linie(dc, r.right - 8100, yU, r.right - 6300, yU);
    text(dc, pf::HAlign::Center, r.right - 3000, yU, LadeText(6249, "Name / Unterschrift"));
    linie(dc, r.right - 5900, yU, r.right - 100, yU);
    dc.setFont(schriftAlt);
}

void CDruckSeite::ZeichneFusszeileGleisschotter(pf::Dc &dc, const pf::Rect &rcDruck)
{
    // Outlines only: the frames go round what the page has drawn already.
    const auto rahmen = [&](int l, int t, int r, int b) {
        // Five points close the rectangle by returning to the first corner.
        const pf::Point ecken[] = {{l, t}, {r, t}, {r, b}, {l, b}, {l, t}};
        dc.polyline(ecken);
    };
    // The upper frame runs from the print top to the footer area's bottom; the lower frame runs
    // from the footer band's top to the print bottom.
    rahmen(rcDruck.left, rcDruck.top, rcDruck.right, m_rcFussbereich.bottom);
    rahmen(rcDruck.left, m_rcFussleiste.top, rcDruck.right, rcDruck.bottom);
    ZeichneProduktzeile(dc, rcDruck.right, m_rcDiagramm.bottom + 50, 0);
}

void CDruckSeite::ZeichneOrtDatum(pf::Dc &dc)
{
    const pf::Rect &r = m_rcFussbereich;
    const pf::Font schriftAlt = dc.font();
    CDCZustand zustand(dc, pf::Background::Transparent);
    linie(dc, r.left, r.top, r.right, r.top);
    linie(dc, r.right - kTrennerOrtDatum, r.top, r.right - kTrennerOrtDatum, r.bottom);

    std::vector<std::uint8_t> rgba;
    // A signature image that converts to RGBA replaces the place/date labels and lines, and the
    // return skips drawing them. The image box is placed from the print rectangle, not from r.
    if (m_pVersuch->m_dibUnterschrift.ToRgba(rgba)) {
        const CDib &dib = m_pVersuch->m_dibUnterschrift;
        const int L = m_rcDruck.left;
        const int R = m_rcDruck.right;
        const int B = m_rcDruck.bottom;
        dc.drawImage({L + 11200, B + 6150, R - 100, B + 4550},
                     pf::ImageView{dib.Width(), dib.Height(), rgba.data()});
        return;
    }
    const int y = r.bottom + 500;
    dc.setFont(m_fontSerif31);
    text(dc, pf::HAlign::Center, r.right - 7200, y, LadeText(6104, "Ort / Datum"));
    linie(dc, r.right - 8100, y, r.right - 6300, y);
    text(dc, pf::HAlign::Center, r.right - 3000, y, LadeText(6105, "Name / Unterschrift"));
    linie(dc, r.right - 5900, y, r.right - 100, y);
    dc.setFont(schriftAlt);
}

void CDruckSeite::ZeichneUnterkornHinweis(pf::Dc &dc)
{
    const int x = m_ptUnterkornHinweis.x;
    const int y = m_ptUnterkornHinweis.y;
    const pf::Font schriftAlt = dc.font();
    CDCZustand zustand(dc, pf::Background::Transparent);
    dc.setFont(m_fontSerif31);
    dc.setAlignment({pf::HAlign::Left, pf::VAlign::Top});
    // Wrapped inside the page frame, which is narrower than the note's 220 mm.
    pf::Rect rect{x, y, std::min(x + 22000, m_rcDruck.right - 300), y - 3000};
    // For example, with x=1000 and a print right edge of 20000, the right edge is min(23000,
    // 19700) = 19700, and the text wraps to that width within a height of 3000.
    dc.textInRect("** " + LadeText(7266, "Der Unterkorn (GS) Anteil ist >= 0,5 M.-%. Die Probe ist "
                                         "zusätzlich abzuschlämmen und nach Abschnitt 5.1.4 der "
                                         "DBS 918 061 zu bewerten."),
                  rect, pf::TextLeft | pf::TextWrap | pf::TextNoClip);
    dc.setFont(schriftAlt);
}

void CDruckSeite::ZeichneGleisschotterSeite2(pf::Dc &dc)
{
    CDCZustand zustand(dc, pf::Background::Transparent);
    const pf::Font schriftAlt = dc.font();
    dc.setFontColor(pf::rgb(0, 0, 0));
    ZeichneGsReinheit(dc);
    ZeichneGsKornformPlattigkeit(dc, 1);
    ZeichneGsKornformPlattigkeit(dc, 0);
    ZeichneGsLaenger100(dc);
    // Newer ballast tests show water absorption and crystallisation; older ones show environmental
    // compatibility instead.
    if (m_pVersuch->IsGleisschotterNeu()) {
        ZeichneGsWasseraufnahme(dc);
        ZeichneGsKristallisation(dc);
    } else {
        ZeichneGsUmwelt(dc);
    }
    dc.setFont(schriftAlt);
}

// Sets the serif font and top-left alignment that ZeichneBewertung then uses.
void CDruckSeite::ZeichneGsBewertung(pf::Dc &dc, int x, int y, const std::string &satz)
{
    dc.setFont(m_fontSerif31);
    dc.setAlignment({pf::HAlign::Left, pf::VAlign::Top});
    ZeichneBewertung(dc, x, y, satz);
}

void CDruckSeite::ZeichneGsReinheit(pf::Dc &dc)
{
    const int x0 = m_ptGsReinheit.x;
    const int y0 = m_ptGsReinheit.y;
    const int yH = y0 - 450;
    const pf::Font schriftAlt = dc.font();
    CDCZustand zustand(dc, pf::Background::Transparent);

    dc.setFont(m_fontSerif42);
    text(dc, pf::HAlign::Left, x0, y0 + 501, LadeText(6298, "Reinheit/Gesteinsbeschaffenheit"));
    const std::string urteil = Teil(14, 0);
    // Verdict "1" conforms and "0" does not; any other value prints no sentence.
    if (urteil == "1")
        ZeichneGsBewertung(dc, x0, y0 - 5370,
                           LadeText(6299, "Die Reinheit / Gesteinsbeschaffenheit der Probe ist "
                                          "bedingungsgemäß."));
    else if (urteil == "0")
        ZeichneGsBewertung(dc, x0, y0 - 5370,
                           LadeText(6310, "Die Reinheit / Gesteinsbeschaffenheit der Probe ist "
                                          "nicht bedingungsgemäß."));

    linie(dc, x0, y0, x0 + 14000, y0);
    linie(dc, x0, yH, x0 + 14000, yH);
    linie(dc, x0, y0 - 4920, x0 + 16300, y0 - 4920);
    linie(dc, x0 + 10000, y0 - 5320, x0 + 16300, y0 - 5320);
    linie(dc, x0, y0, x0, y0 - 4920);
    // Column dividers; the two rightmost run 400 further down to frame the Soll cell beside the
    // sum.
    for (int dx : {10000, 12000, 14000})
        linie(dc, x0 + dx, y0, x0 + dx, y0 - 5320);
    linie(dc, x0 + 16300, y0 - 4920, x0 + 16300, y0 - 5320);

    dc.setFont(m_fontSerif31);
    text(dc, pf::HAlign::Left, x0 + 100, y0 - 50, LadeText(6311, "Bestandteile"));
    mittig(dc, x0 + 10000, x0 + 12000, y0 - 50, LadeText(6312, "Anteil [g]"));
    mittig(dc, x0 + 12000, x0 + 14000, y0 - 50, LadeText(6313, "Anteil [M.-%]"));
    text(dc, pf::HAlign::Right, x0 + 9950, y0 - 4940, LadeText(6314, "Summe:"));
    // Symbol font code point 0xA3: less-or-equal.
    Fliesstext(dc, x0 + 14100, y0 - 4940)(m_fontSerif31, LadeText(6315, "Soll:  "))(
        m_fontSymbol33, "\xC2\xA3")(m_fontSerif31, " " + LadeText(6316, "1.0 M.-%"));

    dc.setFont(m_fontMono33);
    for (int k = 0; k < 14; ++k) {
        // Up to 14 components, each using three fields from field 10 on: name, grams and percent.
        // Row k sits at y0-500-310k whether or not earlier rows are empty; for example, k=2 reads
        // fields 16 to 18 at y0-1120.
        const std::string name = Teil(14, 10 + 3 * k);
        if (name.empty())
            continue;
        const int y = y0 - 500 - 310 * k;
        text(dc, pf::HAlign::Left, x0 + 100, y, name);
        text(dc, pf::HAlign::Right, x0 + 11500, y, Teil(14, 11 + 3 * k));
        mittig(dc, x0 + 12000, x0 + 14000, y, Teil(14, 12 + 3 * k));
    }
    mittig(dc, x0 + 10000, x0 + 12000, y0 - 4920, Teil(14, 1));
    mittig(dc, x0 + 12000, x0 + 14000, y0 - 4920, Teil(14, 2));
    dc.setFont(schriftAlt);
}

void CDruckSeite::ZeichneGsKornformPlattigkeit(pf::Dc &dc, int kornform)
{
    const bool k = kornform == 1;
    // Grain shape reads part 12 and flakiness reads part 23, using the same field numbers in both.
    const int F = k ? 12 : 23;
    const pf::Point p = k ? m_ptGsKornform : m_ptGsPlattigkeit;
    const int x0 = p.x;
    const int y0 = p.y;
    const int C0 = x0;
    const int C1 = x0 + 1800;
    // For grain shape, C1 and C2 coincide, which removes the slot-width column. The flakiness
    // header has one more line, so its body starts 280 lower.
    const int C2 = k ? x0 + 1800 : x0 + 3500;
    const int C3 = k ? x0 + 3900 : x0 + 5500;
    const int C4 = k ? x0 + 6000 : x0 + 8000;
    const int C5 = k ? x0 + 7100 : x0 + 9100;
    const int t = k ? y0 - 1000 : y0 - 1280;
    const int r2 = t - 710;
    const int yE = t - 1990;
    const pf::Font schriftAlt = dc.font();
    CDCZustand zustand(dc, pf::Background::Transparent);

    linie(dc, C0, y0, C5, y0);
    linie(dc, C0, t, C4, t);
    linie(dc, C0, r2, C4, r2);
    linie(dc, C0, r2 - 380, C5, r2 - 380);
    linie(dc, C0, yE, C5, yE);
    for (int c : {C0, C4, C5})
        linie(dc, c, y0, c, yE);
    for (int c : {C1, C2, C3})
        linie(dc, c, y0, c, r2 - 380);

    dc.setFont(m_fontSerif42);
    text(dc, pf::HAlign::Left, x0, y0 + 501,
         k ? LadeText(6363, "Bestimmung der Kornformkennzahl")
           : LadeText(6364, "Bestimmung der Plattigkeitskennzahl"));
    // Here "1" conforms and "2" does not.
    const std::string urteil = Teil(F, 4);
    if (urteil == "1")
        ZeichneGsBewertung(dc, x0, yE - 100,
                           k ? LadeText(6365, "Die Kornformkennzahl ist bedingungsgemäß.")
                             : LadeText(6366, "Die Plattigkeitskennzahl ist bedingungsgemäß."));
    else if (urteil == "2")
        ZeichneGsBewertung(
            dc, x0, yE - 100,
            k ? LadeText(6367, "Die Kornformkennzahl ist nicht bedingungsgemäß.")
              : LadeText(6368, "Die Plattigkeitskennzahl ist nicht bedingungsgemäß."));

    dc.setFont(m_fontSerif31);
    const int z[] = {y0 - 20, y0 - 300, y0 - 580, y0 - 860};
    // Selects the row for the unit line: the third header line for grain shape, the fourth for
    // flakiness.
    const int einheit = k ? 2 : 3;
    text(dc, pf::HAlign::Center, x0 + 900, z[0], LadeText(6369, "Kornklasse"));
    text(dc, pf::HAlign::Center, x0 + 900, z[1], LadeText(6370, "Quadratloch"));
    text(dc, pf::HAlign::Center, x0 + 900, z[einheit], "[mm]");
    if (!k) {
        mittig(dc, C1, C2, z[0], LadeText(6371, "Nenn-"));
        mittig(dc, C1, C2, z[1], LadeText(6372, "Schlitzweite"));
        mittig(dc, C1, C2, z[2], LadeText(6373, "des Stabsiebs"));
        mittig(dc, C1, C2, z[3], "[mm]");
    }
    mittig(dc, C2, C3, z[0], LadeText(6374, "Gesamtgewicht"));
    mittig(dc, C2, C3, z[1], LadeText(6375, "der Körner"));
    mittig(dc, C2, C3, z[einheit], "[g]");
    if (k) {
        mittig(dc, C3, C4, z[0], LadeText(6376, "Gewicht der"));
        mittig(dc, C3, C4, z[1], LadeText(6378, "Körner  > 3:1"));
        mittig(dc, C3, C4, z[2], "[g]");
    } else {
        mittig(dc, C3, C4, z[0], LadeText(6377, "Gewicht der Körner"));
        mittig(dc, C3, C4, z[1], LadeText(6379, "Siebung mit"));
        mittig(dc, C3, C4, z[2], LadeText(6380, "Stabsieben"));
        mittig(dc, C3, C4, z[3], "[g]");
    }
    mittig(dc, C4, C5, z[0], LadeText(7616, "Soll"));
    mittig(dc, C4, C5, z[1], "[M.-%]");
    mittig(dc, C4, C5, r2 - 860, Teil(F, 3));

    text(dc, pf::HAlign::Center, x0 + 900, t - 40, "40 - 50");
    text(dc, pf::HAlign::Center, x0 + 900, t - 370, "31,5 - 40");
    text(dc, pf::HAlign::Center, x0 + 900, t - 750, LadeText(6382, "Summe"));
    if (!k) {
        mittig(dc, C1, C2, t - 40, "25");
        mittig(dc, C1, C2, t - 370, "20");
    }
    text(dc, pf::HAlign::Left, C2 + 100, t - 730, k ? "A" : "C");
    text(dc, pf::HAlign::Left, C3 + 100, t - 730, k ? "B" : "D");
    text(dc, pf::HAlign::Left, x0 + 100, t - 1160,
         k ? LadeText(6383, "Anteil der Körner mit l:d > 3:1")
           : LadeText(6384, "Plattigkeitskennzahl Fl:"));

    dc.setFont(m_fontMono33);
    // Fields 11 and 13 fill the 40-50 row, fields 12 and 14 the 31,5-40 row, and fields 16 and 17
    // the sums, labelled A and B (or C and D).
    text(dc, pf::HAlign::Right, C3 - 200, t - 10, Teil(F, 11));
    text(dc, pf::HAlign::Right, C4 - 200, t - 10, Teil(F, 13));
    text(dc, pf::HAlign::Right, C3 - 200, t - 340, Teil(F, 12));
    text(dc, pf::HAlign::Right, C4 - 200, t - 340, Teil(F, 14));
    text(dc, pf::HAlign::Right, C3 - 200, t - 720, Teil(F, 16));
    text(dc, pf::HAlign::Right, C4 - 200, t - 720, Teil(F, 17));

    // Shows field 17 over field 16 and then the stored result from field 1; the result is not
    // computed here.
    Fliesstext(dc, x0 + 100, t - 1530)(m_fontSerif31, k ? "B/A*100 = " : "FL = D/C*100 = ")(
        m_fontMono33, Teil(F, 17))(m_fontSerif31, "/")(m_fontMono33, Teil(F, 16))(
        m_fontSerif31, " = ")(m_fontMono33, Teil(F, 1))(m_fontSerif31, LadeText(6385, " M.-%"));
    dc.setFont(schriftAlt);
}

void CDruckSeite::ZeichneGsLaenger100(pf::Dc &dc)
{
    const int x0 = m_ptGsLaenger100.x;
    const int y0 = m_ptGsLaenger100.y;
    const pf::Font schriftAlt = dc.font();
    CDCZustand zustand(dc, pf::Background::Transparent);
    for (int y : {y0, y0 - 1100, y0 - 1600})
        linie(dc, x0, y, x0 + 7400, y);
    for (int dx : {0, 2800, 5600, 7400})
        linie(dc, x0 + dx, y0, x0 + dx, y0 - 1600);

    dc.setFont(m_fontSerif42);
    text(dc, pf::HAlign::Left, x0, y0 + 501,
         LadeText(6347, "Bestimmung der Körner mit einer Länge > 100 mm"));
    // Verdict "1" conforms and "2" does not.
    const std::string urteil = Teil(16, 3);
    if (urteil == "1")
        ZeichneGsBewertung(
            dc, x0, y0 - 1700,
            LadeText(6348, "Der Anteil der Körner > 100 mm Länge ist bedingungsgemäß."));
    else if (urteil == "2")
        ZeichneGsBewertung(
            dc, x0, y0 - 1700,
            LadeText(6349, "Der Anteil der Körner > 100 mm Länge ist nicht bedingungsgemäß."));

    dc.setFont(m_fontSerif31);
    const int z[] = {y0 - 100, y0 - 380, y0 - 660};
    text(dc, pf::HAlign::Center, x0 + 1400, z[0], LadeText(6350, "Körner länger"));
    text(dc, pf::HAlign::Center, x0 + 1400, z[1], LadeText(6351, "als 100 mm"));
    text(dc, pf::HAlign::Center, x0 + 1400, z[2], "[g]");
    mittig(dc, x0 + 2800, x0 + 5600, z[0], LadeText(6352, "Anteil der Körner"));
    mittig(dc, x0 + 2800, x0 + 5600, z[1], LadeText(6353, "länger als 100 mm"));
    mittig(dc, x0 + 2800, x0 + 5600, z[2], "[M.-%]");
    mittig(dc, x0 + 5600, x0 + 7400, z[0], LadeText(6354, "Soll"));
    mittig(dc, x0 + 5600, x0 + 7400, z[1], "[M.-%]");

    dc.setFont(m_fontMono33);
    text(dc, pf::HAlign::Center, x0 + 1400, y0 - 1190, Teil(16, 10));
    mittig(dc, x0 + 2800, x0 + 5600, y0 - 1190, Teil(16, 0));
    mittig(dc, x0 + 5600, x0 + 7400, y0 - 1190, Teil(16, 2));
    dc.setFont(schriftAlt);
}

void CDruckSeite::ZeichneGsWasseraufnahme(pf::Dc &dc)
{
    const int x0 = m_ptGsWasseraufnahme.x;
    const int y0 = m_ptGsWasseraufnahme.y;
    const pf::Font schriftAlt = dc.font();
    CDCZustand zustand(dc, pf::Background::Transparent);

    for (int y : {y0, y0 - 1100, y0 - 6030})
        linie(dc, x0, y, x0 + 16500, y);
    linie(dc, x0 + 5900, y0 - 6430, x0 + 8500, y0 - 6430);
    for (int dx : {0, 800, 2600, 4400, 16500})
        linie(dc, x0 + dx, y0, x0 + dx, y0 - 6030);
    // This divider starts at y0-750, so the Wasseraufnahme heading spans the [g] and [%] columns.
    // It and the next two dividers reach 400 lower to frame the mean row.
    linie(dc, x0 + 5900, y0 - 750, x0 + 5900, y0 - 6430);
    for (int dx : {7100, 8500})
        linie(dc, x0 + dx, y0, x0 + dx, y0 - 6430);

    const auto jaNein = [](const std::string &code) { return JaNeinText(code); };
    dc.setFont(m_fontMono33);
    // Fifteen stones, fields 10 to 24, each with seven '@'-separated entries. Stone j sits at
    // y0-1200-320(j-10); for example, field 12 sits at y0-1840.
    for (int j = 10; j <= 24; ++j) {
        const int y = y0 - 1200 - 320 * (j - 10);
        const std::string stein = Teil(17, j);
        text(dc, pf::HAlign::Right, x0 + 700, y, eintrag(stein, '@', 0));
        text(dc, pf::HAlign::Right, x0 + 2500, y, eintrag(stein, '@', 1));
        text(dc, pf::HAlign::Right, x0 + 4300, y, eintrag(stein, '@', 2));
        text(dc, pf::HAlign::Right, x0 + 5800, y, eintrag(stein, '@', 3));
        text(dc, pf::HAlign::Right, x0 + 7000, y, eintrag(stein, '@', 4));
        mittig(dc, x0 + 7100, x0 + 8500, y, jaNein(eintrag(stein, '@', 5)));
        text(dc, pf::HAlign::Left, x0 + 8600, y, eintrag(stein, '@', 6));
    }
    dc.setFont(m_fontSerif31);
    text(dc, pf::HAlign::Right, x0 + 5850, y0 - 6030, LadeText(6294, "Mittelwert:"));
    dc.setFont(m_fontMono33);
    text(dc, pf::HAlign::Right, x0 + 7000, y0 - 6030, Teil(17, 4));
    mittig(dc, x0 + 7100, x0 + 8500, y0 - 6030, jaNein(Teil(17, 5)));

    dc.setFont(m_fontSerif31);
    text(dc, pf::HAlign::Center, x0 + 400, y0 - 400, LadeText(6287, "Stein-"));
    text(dc, pf::HAlign::Center, x0 + 400, y0 - 700, LadeText(6288, "Nr."));
    mittig(dc, x0 + 800, x0 + 2600, y0 - 400, LadeText(6289, "G-trocken"));
    mittig(dc, x0 + 800, x0 + 2600, y0 - 700, "[g]");
    mittig(dc, x0 + 2600, x0 + 4400, y0 - 400, LadeText(6290, "G-feucht"));
    mittig(dc, x0 + 2600, x0 + 4400, y0 - 700, "[g]");
    text(dc, pf::HAlign::Center, x0 + 5750, y0 - 400, LadeText(5015, "Wasseraufnahme"));
    mittig(dc, x0 + 4400, x0 + 5900, y0 - 700, "[g]");
    mittig(dc, x0 + 5900, x0 + 7100, y0 - 700, "[%]");
    mittig(dc, x0 + 7100, x0 + 8500, y0 - 100, LadeText(6291, "Soll"));
    mittig(dc, x0 + 7100, x0 + 8500, y0 - 400, Teil(17, 2) + " %");
    mittig(dc, x0 + 7100, x0 + 8500, y0 - 700, LadeText(6292, "erfüllt?"));
    mittig(dc, x0 + 8500, x0 + 16500, y0 - 400, LadeText(6293, "Bemerkungen"));

    dc.setFont(m_fontSerif42);
    // The verdict below reads "1" as not conforming, unlike the grain-shape and purity tables.
    text(dc, pf::HAlign::Left, x0, y0 + 501, LadeText(5015, "Wasseraufnahme"));
    // Conformity is stated only for a judged result, not for a test without one.
    if (Teil(17, 3) == "1")
        ZeichneGsBewertung(dc, x0, y0 - 6530,
                           LadeText(6296, "Die Wasseraufnahme ist nicht bedingungsgemäß."));
    else if (HatToken("VA_GS_WASSER", '8'))
        ZeichneGsBewertung(dc, x0, y0 - 6530,
                           LadeText(6297, "Die Wasseraufnahme ist bedingungsgemäß."));
    dc.setFont(schriftAlt);
}

void CDruckSeite::ZeichneGsKristallisation(pf::Dc &dc)
{
    // An empty verdict field leaves out the whole section.
    if (Teil(13, 17).empty())
        return;
    const int x0 = m_ptGsKristallisation.x;
    const int y0 = m_ptGsKristallisation.y;
    const pf::Font schriftAlt = dc.font();
    CDCZustand zustand(dc, pf::Background::Transparent);

    for (int y : {y0, y0 - 1100, y0 - 2160})
        linie(dc, x0, y, x0 + 11300, y);
    for (int dx : {0, 2600, 4300, 6000, 7700, 9500, 11300})
        linie(dc, x0 + dx, dx == 7700 ? y0 - 850 : y0, x0 + dx, y0 - 2160);

    dc.setAlignment({pf::HAlign::Left, pf::VAlign::Baseline});
    dc.setFont(m_fontSerif42);
    dc.textAt({x0, y0 + 100}, LadeText(6321, "Kristallisation"));
    // When field 2 is set, it is printed after "mit" beside the title.
    if (!Teil(13, 2).empty()) {
        dc.setFont(m_fontSerif31);
        dc.textAt({x0 + 2600, y0 + 100}, LadeText(6322, "mit ") + Teil(13, 2));
    }
    const std::string urteil = Teil(13, 17);
    // Verdict "1" conforms and "0" does not.
    if (urteil == "1")
        ZeichneGsBewertung(dc, x0, y0 - 2260,
                           LadeText(6323, "Der Kristallisationsversuch ist bedingungsgemäß."));
    else if (urteil == "0")
        ZeichneGsBewertung(
            dc, x0, y0 - 2260,
            LadeText(6324, "Der Kristallisationsversuch ist nicht bedingungsgemäß."));

    dc.setFont(m_fontSerif31);
    text(dc, pf::HAlign::Center, x0 + 1300, y0 - 100, LadeText(6325, "Kornklasse"));
    text(dc, pf::HAlign::Center, x0 + 1300, y0 - 380, LadeText(6326, "Quadratloch"));
    text(dc, pf::HAlign::Center, x0 + 1300, y0 - 660, "[mm]");
    mittig(dc, x0 + 2600, x0 + 4300, y0 - 100, LadeText(6196, "Einwaage"));
    mittig(dc, x0 + 2600, x0 + 4300, y0 - 660, "[g]");
    mittig(dc, x0 + 4300, x0 + 6000, y0 - 100, LadeText(6328, "Rückwaage"));
    mittig(dc, x0 + 4300, x0 + 6000, y0 - 660, "[g]");
    text(dc, pf::HAlign::Center, x0 + 7750, y0 - 100, LadeText(6329, "Anteil < 22,4 mm"));
    mittig(dc, x0 + 6000, x0 + 7700, y0 - 660, "[g]");
    mittig(dc, x0 + 7700, x0 + 9500, y0 - 660, "[M.-%]");
    mittig(dc, x0 + 9500, x0 + 11300, y0 - 100, LadeText(6284, "Soll"));
    mittig(dc, x0 + 9500, x0 + 11300, y0 - 380, "<= 3,0 %");
    mittig(dc, x0 + 9500, x0 + 11300, y0 - 660, LadeText(6331, "erfüllt?"));

    const int zeilen[] = {y0 - 1140, y0 - 1460, y0 - 1780};
    text(dc, pf::HAlign::Center, x0 + 1300, zeilen[0], "40 - 50");
    text(dc, pf::HAlign::Center, x0 + 1300, zeilen[1], "31,5 - 40");
    text(dc, pf::HAlign::Center, x0 + 1300, zeilen[2], LadeText(6332, "Gesamtergebnis"));
    dc.setFont(m_fontMono33);
    for (int z = 0; z < 3; ++z) {
        // Each row reads five fields starting at 3+5z: four numbers and a yes/no flag. For the
        // total row (z=2) these are fields 13 to 16 and flag 17, the same field that gates the
        // section.
        const int erster = 3 + 5 * z;
        const int spalten[] = {4100, 5800, 7500, 9200};
        for (int s = 0; s < 4; ++s)
            text(dc, pf::HAlign::Right, x0 + spalten[s], zeilen[z], Teil(13, erster + s));
        // Only "1" prints ja; any other value, including an empty one, prints nein.
        mittig(dc, x0 + 9500, x0 + 11300, zeilen[z],
               Teil(13, erster + 4) == "1" ? LadeText(6000, "ja") : LadeText(6001, "nein"));
    }
    dc.setFont(schriftAlt);
}

void CDruckSeite::ZeichneGsUmwelt(pf::Dc &dc)
{
    const int x0 = m_ptGsUmwelt.x;
    const int y0 = m_ptGsUmwelt.y;
    const pf::Font schriftAlt = dc.font();
    CDCZustand zustand(dc, pf::Background::Transparent);

    dc.setFont(m_fontSerif42);
    text(dc, pf::HAlign::Left, x0, y0 + 550, LadeText(6333, "Umweltverträglichkeit"));
    dc.setFont(m_fontSerif31);
    text(dc, pf::HAlign::Left, x0 + 500, y0, LadeText(6334, "Organoleptische Prüfung:"));

    // Prefixes an inserted negation with three blanks; the bold comes from the font passed along
    // with it.
    const auto fett = [&](const std::string &wort) { return "   " + wort; };
    {
        // Each sentence is its own Fliesstext, started at its own y.
        Fliesstext satz(dc, x0 + 500, y0 - 420);
        satz(m_fontSerif31, LadeText(6335, "Die Probe weist "));
        // A flag of "1" inserts the negation, turning "auffällige Farbe" into "keine auffällige
        // Farbe".
        if (Teil(22, 0) == "1")
            satz(m_fontSerif31Fett, fett(LadeText(6336, "keine   ")));
        satz(m_fontSerif31, LadeText(6337, "auffällige Farbe, "));
        if (Teil(22, 1) == "1")
            satz(m_fontSerif31Fett, fett(LadeText(6338, "keinen   ")));
        satz(m_fontSerif31, LadeText(6339, "auffälligen Geruch auf."));
    }
    {
        Fliesstext satz(dc, x0 + 500, y0 - 790);
        satz(m_fontSerif31, LadeText(6340, "Sie ist "));
        if (Teil(22, 2) == "1")
            satz(m_fontSerif31Fett, fett(LadeText(6341, "nicht   ")));
        satz(m_fontSerif31, LadeText(6342, "frei von Verkrustungen."));
    }
    dc.setFont(m_fontSerif31);
    text(dc, pf::HAlign::Left, x0 + 500, y0 - 1210, LadeText(6343, "pH-Wert:"));
    text(dc, pf::HAlign::Left, x0 + 3500, y0 - 1210,
         LadeText(6344, "elektrische Leitfähigkeit µS/cm:"));
    dc.setFont(m_fontMono33);
    text(dc, pf::HAlign::Left, x0 + 1800, y0 - 1210, Teil(22, 6));
    text(dc, pf::HAlign::Left, x0 + 7400, y0 - 1210, Teil(22, 7));

    // The codes are reversed here: "1" is not conforming and "0" is conforming.
    const std::string urteil = Teil(22, 3);
    if (urteil == "1")
        ZeichneGsBewertung(dc, x0, y0 - 1760,
                           LadeText(6345, "Die Umweltverträglichkeit ist nicht bedingungsgemäß."));
    else if (urteil == "0")
        ZeichneGsBewertung(dc, x0, y0 - 1760,
                           LadeText(6346, "Die Umweltverträglichkeit ist bedingungsgemäß."));
    dc.setFont(schriftAlt);
}
