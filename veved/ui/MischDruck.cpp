/*
 * Lays out the printed sheet of a mix in metric units, with y growing upward from the area's
 * bottom. The sheet holds a header with texts, logo and placeholder rows, the grading chart, the
 * sieve and requirement tables, the characteristic values, an optional components table and a
 * footer. drawPage drives it all, filling m_mapPlatzhalter through beginPrinting when the map is
 * still empty. It then computes a downward shift from the sieve and component counts, which moves
 * the values box and the components table. BemerkungZeichenProZeile measures the remark column on
 * a recorded A4 sheet, giving the character count a remark line prints.
 */
#include "MischDruck.h"

#include "Anforderungsauswahl.h"
#include "AppEinstellungen.h"
#include "LangFile.h"
#include "MischDiagramm.h"
#include "StringTool.h"
#include "TextEinpassen.h"
#include "Version.h"
#include "VevedView.h"
#include "Zahlen.h"
#include "platform/PrintBorder.h"
#include "platform/RecorderDc.h"

#include <algorithm>

namespace veved {

namespace {

const pf::Font kSerif{"Times New Roman", 310, 400};
const pf::Font kMono{"Courier New", 330, 600};
// How far above the area's bottom the footer starts: the top of its file line.
constexpr int kFussOben = 2300;
const pf::Font kSymbol{"Symbol", 330, 600};
// The remark in a fixed-pitch face, so that the box can count what a line prints.
const pf::Font kBemerkung{"Courier New", 330, 400};
const pf::Pen kLinie{pf::PenStyle::Solid, 0, pf::rgb(0, 0, 0)};

void Text(pf::Dc &dc, int x, int y, const std::string &text, pf::HAlign h = pf::HAlign::Left)
{
    dc.setAlignment({h, pf::VAlign::Top});
    dc.textAt({x, y}, text);
}

// The text as far as it fits into `breite` in the selected font; one longer is cut and marked.
std::string Eingepasst(pf::Dc &dc, const std::string &text, int breite)
{
    const auto passt = [&](std::string_view t) { return dc.measureText(t).cx <= breite; };
    // The whole text is tried first, so one that fits comes back unchanged. Otherwise
    // MitAuslassung receives the width test and searches for a shorter form.
    return passt(text) ? text : MitAuslassung(text, passt);
}

void Linie(pf::Dc &dc, int x1, int y1, int x2, int y2)
{
    dc.moveTo({x1, y1});
    dc.lineTo({x2, y2});
}

// A sieve size as short as it reads: 0.063, 2, 31.5.
std::string SiebText(double mm)
{
    // The value is formatted with three decimals, then trailing zeros and a dangling point are
    // stripped while a point remains: 2.000 becomes 2 and 31.500 becomes 31.5. With 10.000, the
    // zero of 10 is kept because the point is already gone when it is reached.
    std::string t = FormatFixed(mm, 3);
    while (t.find('.') != std::string::npos && (t.back() == '0' || t.back() == '.'))
        t.pop_back();
    return t;
}

std::string Datum(const std::string &stempel)
{
    // The first six characters are read as YYMMDD and turned into DD.MM.20YY. A stamp shorter than
    // six characters gives an empty string.
    if (stempel.size() < 6)
        return {};
    return stempel.substr(4, 2) + "." + stempel.substr(2, 2) + ".20" + stempel.substr(0, 2);
}

} // namespace

CMischDruck::CMischDruck(CVevedView &view) : m_view(view) {}

int CMischDruck::Verschiebung(int siebe, int komponenten)
{
    // Up to 18 sieves and 10 components need no shift. Otherwise the larger overflow decides. With
    // 22 sieves and 12 components, 2 is compared with 4, giving 320*4 = 1280. With 12 components
    // and 15 sieves, the result is 380*2 = 760.
    if (siebe < 19 && komponenten <= 10)
        return 0;
    return komponenten - 10 < siebe - 18 ? 320 * (siebe - 18) : 380 * (komponenten - 10);
}

int CMischDruck::Verschiebung(int siebe, int komponenten, int bereichHoehe)
{
    // Moved down for many components alone, a table of 16 or more would run over the footer.
    const int frei = bereichHoehe - kFussOben - 100 - 17500 - KomponentenHoehe(komponenten);
    const int turm = siebe < 19 ? 0 : 320 * (siebe - 18);
    return std::min(Verschiebung(siebe, komponenten), std::max(turm, frei));
}

int CMischDruck::KomponentenHoehe(int komponenten)
{
    // The table has a 500 header, rows of 380 (350 from 16 rows on) and 100 below: 12 rows give
    // 5160, and 16 rows give 6200.
    return 500 + komponenten * (komponenten >= 16 ? 350 : 380) + 100;
}

pf::Rect CMischDruck::Druckbereich(pf::Dc &dc)
{
    pf::Rect r;
    CAppEinstellungen einstellungen = GetAppEinstellungen();
    einstellungen.GetDruckRect(dc, r);
    // Whatever the settings give, the area is capped at 18300 wide and 27500 tall from its
    // top-left corner.
    r.right = std::min(r.right, r.left + 18300);
    r.bottom = std::max(r.bottom, r.top - 27500);
    return r;
}

int CMischDruck::BemerkungRechts(const pf::Rect &r)
{
    return (r.left + r.right) / 2 - kBemerkungLuecke;
}

int CMischDruck::BemerkungZeichenProZeile()
{
    // The sheet as it is printed: its border narrows the print area.
    pf::RecorderDc dc(pf::a4Printed(600));
    dc.setMapping(pf::Mapping::Metric);
    const pf::Rect r = Druckbereich(dc);
    dc.setFont(kBemerkung);
    // The width used here, from the remark's left inset to BemerkungRechts, is the same one Fuss
    // passes to Eingepasst. Here it is turned into a count of kBemerkung characters.
    return ZeichenInBreite(dc, BemerkungRechts(r) - (r.left + kBemerkungLinks));
}

void CMischDruck::beginPrinting(pf::Dc &)
{
    const CMischung &m = m_view.m_mischung;
    // The map is rebuilt on each call. VORSCHRIFT stays empty when no requirement is chosen.
    m_mapPlatzhalter = {{"MISCHUNGSBEZEICHUNG", m.m_strBezeichnung},
                        {"ANGELEGT_AM", Datum(m.m_strAngelegtAm)},
                        {"DATEIPFAD", m.m_strDateipfad},
                        {"KOPFTEXT_LINKS", m.m_strKopftextLinks},
                        {"KOPFTEXT_RECHTS", m.m_strKopftextRechts},
                        {"MATERIAL", m_view.GetAnforderungsTitel()},
                        {"VORSCHRIFT", m_view.m_bAnforderungGewaehlt
                                           ? GetVorschrift(m.m_strAnfordString, m.m_strSDM)
                                           : std::string()}};
}

void CMischDruck::drawPage(pf::Dc &dc, int)
{
    // This covers a drawPage without a preceding beginPrinting. Once filled, the map is reused
    // until beginPrinting runs again.
    if (m_mapPlatzhalter.empty())
        beginPrinting(dc);
    const pf::Rect r = Druckbereich(dc);
    const int L = r.left, T = r.top;
    const int siebe = static_cast<int>(m_view.m_auswertung.m_aTurm.size());
    const int komponenten = static_cast<int>(m_view.m_mischung.m_aMaterial.size());
    // The height-bounded shift applies only when the components table is printed; otherwise the
    // values box moves by the plain shift.
    const int verschiebung = m_view.m_mischung.m_strMaterialtabelleDrucken == "1"
                                 ? Verschiebung(siebe, komponenten, T - r.bottom)
                                 : Verschiebung(siebe, komponenten);
    dc.setBackground(pf::Background::Transparent);
    dc.setPen(kLinie);
    dc.setBrush(pf::Brush::null());

    Siebtabelle(dc, L + 300, T - 10300);
    Anforderungstabelle(dc, L + 12000, T - 10300);
    // The sieve and requirement tables stay at 10300 below the top, and only the values box moves
    // with the shift.
    Kennwerte(dc, L + 9400, T - 14600 - verschiebung);
    Kopf(dc, r);

    CMischDiagrammInhalt inhalt;
    inhalt.strYTitel = Uebersetzt(7142, "Siebdurchgang in M.-%", true);
    inhalt.strXTitel = Uebersetzt(7143, "Korndurchmesser [mm]", true);
    inhalt.bKomponenten = m_view.m_mischung.m_strAlleKurvenDrucken == "1";
    inhalt.pAnforderung = m_view.m_bAnforderungGewaehlt ? &m_view.m_anforderung : nullptr;
    inhalt.aAnforderungsPunkte = m_view.m_auswertung.m_ergebnis.liste.m_listeAnforderungsPunkte;
    const int breite = (r.right - r.left) - 1400;
    // The plot runs from 1100 inside the left edge to 300 short of the right edge, and from 2800
    // to 9100 below the top. The axis titles and labels fall outside it.
    ZeichneMischDiagramm(dc, {L + 1100, T - 2800, L + 1100 + breite, T - 2800 - 6300},
                         m_view.m_mischung, m_view.m_auswertung, inhalt);
    dc.setPen(kLinie);
    dc.setBrush(pf::Brush::null());
    Fuss(dc, r);

    const pf::Font version{"Courier New", 200, 400, false, false, 2701};
    dc.setFont(version);
    dc.setFontColor(pf::rgb(0, 0, 0));
    // The version is placed just right of the area, 3000 above its bottom.
    Text(dc, r.right + 50, r.bottom + 3000, GetSuiteVersion());

    if (m_view.m_mischung.m_strMaterialtabelleDrucken == "1")
        Komponenten(dc, L + 800, T - 17500 - verschiebung, r.right - 300,
                    T - 17500 - verschiebung - (r.bottom + kFussOben + 100));
    dc.setPen(kLinie);
    dc.setBrush(pf::Brush::null());
    // The frame is drawn last, over everything else.
    dc.rectangle(r);
}

void CMischDruck::Kopf(pf::Dc &dc, const pf::Rect &r)
{
    const int L = r.left, T = r.top;
    dc.setFont({"Times New Roman", 420, 400});
    dc.setFontColor(pf::rgb(0, 0, 0));
    Linie(dc, L, T - 650, r.right, T - 650);
    Linie(dc, L, T - 2200, r.right, T - 2200);
    const CAppEinstellungen &e = GetAppEinstellungen();
    const bool logo = m_view.m_mischung.m_strLogoDrucken == "1" && !e.m_dibLogo.IsEmpty();
    const int logoBreite = 9000;
    // The logo is 9000 wide, and its height keeps the image's proportions: a 600x200 image gets
    // 3000. Without an image width, a fixed ratio is used.
    const int logoHoehe = e.m_dibLogo.Width() > 0
                              ? logoBreite * e.m_dibLogo.Height() / e.m_dibLogo.Width()
                              : 310 * logoBreite / 1498;
    const int logoLinks = r.right - 50 - logoBreite;
    const int logoUnten = T - 50 - logoHoehe;
    // Every text ends inside the area and left of the logo: a longer one is cut and marked.
    // The two header texts share their line, a short one leaving the other what it needs.
    const int links = L + 200;
    const int rechts = logo ? logoLinks - kKopfLuecke : r.right - 200;
    std::string textLinks = m_mapPlatzhalter["KOPFTEXT_LINKS"];
    // With a logo, the right header text is dropped and the logo takes that side.
    std::string textRechts = logo ? std::string() : m_mapPlatzhalter["KOPFTEXT_RECHTS"];
    // When the two texts overflow, a right text within half of frei keeps its width and the left
    // one gets the rest. Otherwise a left text within half keeps its width. Failing both, each
    // gets half. With frei 10000, left 8000 and right 3000, the left text gets 7000.
    const int frei = rechts - links - (textRechts.empty() ? 0 : kKopfLuecke);
    const int breiteLinks = dc.measureText(textLinks).cx;
    const int breiteRechts = dc.measureText(textRechts).cx;
    if (breiteLinks + breiteRechts > frei) {
        const int haelfte = frei / 2;
        const int raumLinks = breiteRechts <= haelfte  ? frei - breiteRechts
                              : breiteLinks <= haelfte ? breiteLinks
                                                       : haelfte;
        textLinks = Eingepasst(dc, textLinks, raumLinks);
        textRechts = Eingepasst(dc, textRechts, frei - raumLinks);
    }
    Text(dc, links, T - 80, textLinks);
    if (logo) {
        std::vector<std::uint8_t> rgba;
        // The logo is drawn only if ToRgba succeeds; otherwise the corner stays empty.
        if (e.m_dibLogo.ToRgba(rgba))
            dc.drawImage({logoLinks, T - 50, r.right - 50, logoUnten},
                         {e.m_dibLogo.Width(), e.m_dibLogo.Height(), rgba.data()});
    } else {
        Text(dc, r.right - 200, T - 80, textRechts, pf::HAlign::Right);
    }
    static const struct
    {
        int id;
        const char *text;
        const char *schluessel;
    } zeilen[] = {{7132, "Bezeichnung:", "MISCHUNGSBEZEICHUNG"},
                  {7133, "Angelegt am:", "ANGELEGT_AM"},
                  {7134, "Material:", "MATERIAL"},
                  {7135, "Vorschrift:", "VORSCHRIFT"}};
    // The rows in the labels' font: the header's size would run the labels into the values.
    dc.setFont(kSerif);
    int y = T - 700;
    for (const auto &z : zeilen) {
        Text(dc, L + 200, y, Uebersetzt(z.id, z.text, true));
        // Rows step 350 down from 700 below the top. Only a row whose y still lies above the
        // logo's bottom stops short of the logo.
        const int ende = logo && y > logoUnten ? logoLinks - kKopfLuecke : r.right - 200;
        Text(dc, L + 2200, y, Eingepasst(dc, m_mapPlatzhalter[z.schluessel], ende - (L + 2200)));
        y -= 350;
    }
}

void CMischDruck::Siebtabelle(pf::Dc &dc, int left, int top)
{
    const CMischErgebnis &e = m_view.m_auswertung.m_ergebnis;
    const std::vector<double> &turm = m_view.m_auswertung.m_aTurm;
    // There is one row more than there are sieves; the last row is labelled "< " plus the last
    // entry of m_aTurm. Each row is 320 high, plus 1170: 18 sieves give 19 rows and 7250.
    const int n = static_cast<int>(turm.size()) + 1;
    const int hoehe = n * 320 + 1170;
    dc.rectangle({left, top, left + 5200, top - hoehe});
    Linie(dc, left, top - 800, left + 5200, top - 800);
    for (int x : {1600, 3400})
        Linie(dc, left + x, top, left + x, top - hoehe);
    dc.setFont(kSerif);
    Text(dc, left + 800, top - 100, Uebersetzt(7148, "Siebgröße", true), pf::HAlign::Center);
    Text(dc, left + 800, top - 420, "[mm]", pf::HAlign::Center);
    Text(dc, left + 2500, top - 100, Uebersetzt(7149, "Rückstand", true), pf::HAlign::Center);
    Text(dc, left + 2500, top - 420, "[%]", pf::HAlign::Center);
    Text(dc, left + 4300, top - 100, Uebersetzt(7150, "Durchgang", true), pf::HAlign::Center);
    Text(dc, left + 4300, top - 420, "[%]", pf::HAlign::Center);
    int y = top - 800 - 150;
    for (int i = 0; i < n; ++i) {
        std::string sieb;
        if (i + 1 < n)
            sieb = SiebText(turm[std::size_t(i)]);
        else if (!turm.empty())
            sieb = "< " + SiebText(turm.back());
        // A row beyond the residue or passing texts leaves that cell empty.
        const std::string rueck =
            std::size_t(i) < e.aRueckstandText.size() ? e.aRueckstandText[std::size_t(i)] : "";
        const std::string durch =
            std::size_t(i) < e.aDurchgangText.size() ? e.aDurchgangText[std::size_t(i)] : "";
        dc.setFont(kSerif);
        Text(dc, left + 1400, y, sieb, pf::HAlign::Right);
        dc.setFont(kMono);
        Text(dc, left + 3100, y, rueck, pf::HAlign::Right);
        Text(dc, left + 4900, y, durch, pf::HAlign::Right);
        y -= 320;
    }
}

void CMischDruck::Anforderungstabelle(pf::Dc &dc, int x, int top)
{
    const std::vector<std::string> &zeilen = m_view.m_aAnforderungsZeilen;
    if (zeilen.empty())
        return;
    const CStringTool kopf(
        m_view.m_mischung.m_strSDM.empty()
            ? Uebersetzt(7136, "@@Ist [%]@Soll [%]@erfüllt", true)
            : Uebersetzt(7137, "@Siebgröße [mm]@Ist [%]@Soll [%]@erfüllt", true));
    const int spalten[] = {0, 1500, 3100, 4400, 5600};
    dc.setFont(kSerif);
    // The header fields are split at '@'. Field 0 is right-aligned at x and the rest are centred
    // on their columns. Without SDM, the sieve column's heading is empty.
    Text(dc, x + spalten[0], top, kopf.GetField('@', 0), pf::HAlign::Right);
    for (int s = 1; s < 5; ++s)
        Text(dc, x + spalten[s], top, kopf.GetField('@', s), pf::HAlign::Center);
    int y = top - 500;
    std::string vorher;
    bool erste = true;
    for (const std::string &z : zeilen) {
        // Fields come from a row's first {...} section. A designation equal to the previous row's
        // is blanked, so a group prints its name once. The comparison uses the unblanked text.
        const CStringTool innen(CStringTool(z).GetDelimitedField("{", "}", 0));
        std::string bezeichnung = innen.GetField('@', 0);
        const std::string gesehen = bezeichnung;
        if (!erste && bezeichnung == vorher)
            bezeichnung.clear();
        vorher = gesehen;
        erste = false;
        dc.setFont(kSerif);
        Text(dc, x, y, bezeichnung, pf::HAlign::Right);
        Text(dc, x + 1500, y, innen.GetField('@', 1), pf::HAlign::Center);
        dc.setFont(kMono);
        Text(dc, x + 3100, y, innen.GetField('@', 2), pf::HAlign::Center);
        std::string soll = innen.GetField('@', 3);
        std::string op;
        // ">=" is tested before ">", so ">= 90" is not read as ">" followed by "= 90". The number
        // is left-aligned 300 before the column centre, with the operator right-aligned 100 before
        // it. The two operators with equals are drawn in kSymbol.
        for (const char *o : {">=", ">", "<=", "<"})
            if (soll.rfind(o, 0) == 0) {
                op = o;
                break;
            }
        if (op.empty()) {
            Text(dc, x + 4400, y, soll, pf::HAlign::Center);
        } else {
            const std::string zahl = Trim(soll.substr(op.size()));
            const int zx = x + 4400 - 300;
            Text(dc, zx, y, zahl);
            if (op == ">=" || op == "<=") {
                dc.setFont(kSymbol);
                Text(dc, zx - 100, y, op == ">=" ? "\xC2\xB3" : "\xC2\xA3", pf::HAlign::Right);
                dc.setFont(kMono);
            } else {
                Text(dc, zx - 100, y, op, pf::HAlign::Right);
            }
        }
        const std::string status = innen.GetField('@', 4);
        std::string statusText;
        // Status "2" prints yes, "1" prints no, and "1a" prints "nein !"; any other value prints
        // nothing.
        if (status == "2")
            statusText = Uebersetzt(6000, "ja", true);
        else if (status == "1")
            statusText = Uebersetzt(6001, "nein", true);
        else if (status == "1a")
            statusText = "nein !";
        dc.setFont(kSerif);
        Text(dc, x + 5600, y, statusText, pf::HAlign::Center);
        y -= 380;
    }
}

void CMischDruck::Kennwerte(pf::Dc &dc, int left, int top)
{
    const std::vector<std::string> &zeilen = m_view.m_auswertung.m_aKennwerte;
    const int n = static_cast<int>(zeilen.size());
    // The first n/2 values go in the left half and the rest in the right. With 7 values, that is 3
    // left and 4 right. The box is sized for (n+1)/2 = 4 rows: 4*350+160 = 1560.
    const int links = n / 2;
    dc.rectangle({left, top, left + 8600, top - ((n + 1) / 2) * 350 - 160});
    for (int i = 0; i < n; ++i) {
        const CStringTool z(zeilen[std::size_t(i)]);
        const bool linkeHaelfte = i < links;
        const int y = top - 100 - 350 * (linkeHaelfte ? i : i - links);
        dc.setFont(kSerif);
        Text(dc, left + (linkeHaelfte ? 2200 : 6700), y, z.GetField('|', 0), pf::HAlign::Right);
        dc.setFont(kMono);
        Text(dc, left + (linkeHaelfte ? 4400 : 8300), y, z.GetField('|', 1), pf::HAlign::Right);
    }
}

void CMischDruck::Komponenten(pf::Dc &dc, int left, int top, int right, int raum)
{
    const CMischung &m = m_view.m_mischung;
    const int n = static_cast<int>(m.m_aMaterial.size());
    // Below a long tower, many rows at their usual height would reach the footer: the table
    // then shrinks evenly, rows and faces alike, into the room left above it.
    const double mass =
        raum > 0 && KomponentenHoehe(n) > raum ? double(raum) / KomponentenHoehe(n) : 1.0;
    const auto skaliert = [mass](int wert) { return int(wert * mass); };
    const auto schrift = [&](pf::Font f) {
        f.height = skaliert(f.height);
        return f;
    };
    const int abstand = skaliert(n >= 16 ? 350 : 380);
    const int hoehe = mass < 1 ? raum : KomponentenHoehe(n);
    const bool stil = m.m_strAlleKurvenDrucken == "1";
    dc.setPen(kLinie);
    dc.setBrush(pf::Brush::null());
    dc.rectangle({left, top, right, top - hoehe});
    Linie(dc, left, top - skaliert(500), right, top - skaliert(500));
    const int spalteName = left + 4000;
    const int spalteAnteil = right - 1700;
    Linie(dc, spalteName, top, spalteName, top - hoehe);
    Linie(dc, spalteAnteil, top, spalteAnteil, top - hoehe);
    // Each text starts a little right of its column's line and ends as far left of the next
    // one; a longer one is cut and marked.
    const auto zelle = [&](int x, int y, const std::string &text, int ende) {
        Text(dc, x, y, Eingepasst(dc, text, ende - kZellRand - x));
    };
    dc.setFont(schrift(kSerif));
    zelle(left + kZellRand, top - skaliert(100), Uebersetzt(7139, "Prüfnummer", true), spalteName);
    zelle(spalteName + kZellRand, top - skaliert(100),
          Uebersetzt(7140, "Materialbezeichnung", true), spalteAnteil);
    zelle(spalteAnteil + kZellRand, top - skaliert(100), Uebersetzt(7141, "Anteil [%]", true),
          right);
    int y = top - skaliert(550);
    for (int k = 0; k < n; ++k) {
        const CMaterial &c = m.m_aMaterial[std::size_t(k)];
        int x = left + kZellRand;
        if (stil) {
            // The swatch uses the component's curve pen. From kMaxKomponenten on, it uses the
            // plain line pen.
            dc.setPen(k < kMaxKomponenten ? KomponentenStift(m.m_aKurvenStil[std::size_t(k)])
                                          : kLinie);
            dc.rectangle({x, y - skaliert(60), x + 500, y - skaliert(240)});
            x += 600;
        }
        dc.setFont(schrift(kSerif));
        zelle(x, y, c.GetPruefnummer(), spalteName);
        zelle(spalteName + kZellRand, y, c.GetMaterialname(), spalteAnteil);
        dc.setFont(schrift(kMono));
        // The share is divided by ten and printed with one decimal, so 455 prints 45.5.
        zelle(spalteAnteil + kZellRand, y, FormatFixed(m_view.m_verwaltung.GetAnteil(k) / 10.0, 1),
              right);
        y -= abstand;
    }
    dc.setPen(kLinie);
}

void CMischDruck::Fuss(pf::Dc &dc, const pf::Rect &r)
{
    const int L = r.left, B = r.bottom;
    const int mitte = (r.left + r.right) / 2;
    // The footer line is 1800 above the bottom and is split at the middle. The file line sits
    // higher, at kFussOben.
    Linie(dc, L, B + 1800, r.right, B + 1800);
    Linie(dc, mitte, B + 1800, mitte, B);
    dc.setFont(kSerif);
    dc.setFontColor(pf::rgb(0, 0, 0));
    if (m_view.m_mischung.m_strDateipfadDrucken == "1") {
        const std::string datei = Uebersetzt(7144, "Datei:", true);
        Text(dc, L + 50, B + kFussOben,
             Eingepasst(dc, datei + " " + m_mapPlatzhalter["DATEIPFAD"], r.right - 200 - (L + 50)));
    }
    Text(dc, L + 50, B + 1700, Uebersetzt(7145, "Bemerkung:", true));
    // Every line the box takes prints whole left of the middle; one stored longer is cut there.
    const CStringTool bemerkung(m_view.m_mischung.m_strBemerkung);
    dc.setFont(kBemerkung);
    const int breite = BemerkungRechts(r) - (L + kBemerkungLinks);
    // Stored lines are split at "{{{CRLF}}}". Only the first kBemerkungZeilen lines are printed,
    // at these heights above the bottom.
    const int ys[kBemerkungZeilen] = {1200, 850, 500};
    for (int i = 0; i < kBemerkungZeilen; ++i)
        Text(dc, L + kBemerkungLinks, B + ys[i],
             Eingepasst(dc, bemerkung.GetField("{{{CRLF}}}", i), breite));
    dc.setFont(kSerif);
    Linie(dc, mitte + 200, B + 500, mitte + 2300, B + 500);
    Linie(dc, mitte + 2700, B + 500, r.right - 50, B + 500);
    Text(dc, (mitte + 200 + mitte + 2300) / 2, B + 450, Uebersetzt(7146, "Datum", true),
         pf::HAlign::Center);
    Text(dc, (mitte + 2700 + r.right - 50) / 2, B + 450, Uebersetzt(7147, "Unterschrift", true),
         pf::HAlign::Center);
}

} // namespace veved
