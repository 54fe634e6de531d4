/*
 * Lays out and draws one printed page of a test record. ErzeugeDruckSeiten shares one copy of the
 * record, signature loaded, among one CDruckSeite per page, and GetSeitenFolge turns the record's
 * page keys into a string whose nth letter names page n. Zeichnen derives every rectangle and
 * anchor from the print rectangle in BerechneLayout, draws version, logo, title, frame, signature
 * and remark on page 1 of non-ballast records, then the page's contents by letter, and last the
 * outline and product line. Header-topped pages rehearse on a recorder, narrowing the header's
 * line spacing until the contents clear the foot.
 */
#include "DruckSeite.h"

#include "AppEinstellungen.h"
#include "Dib.h"
#include "DruckText.h"
#include "StringTool.h"
#include "TextEinpassen.h"
#include "Version.h"
#include "Versuch.h"
#include "platform/Codec.h"
#include "platform/PrintBorder.h"
#include "platform/RecorderDc.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <string_view>
#include <utility>

namespace {

// The key order is the page order; GetSeitenFolge keeps each key's last letter, so a record with
// SEITE_A and SEITE_E gives "AE".
constexpr std::string_view kSeitenSchluessel[] = {"SEITE_A", "SEITE_B", "SEITE_C", "SEITE_D",
                                                  "SEITE_E", "SEITE_F", "SEITE_X", "SEITE_Y"};

// Written as both label and value of a pair, it stands for a 120-unit gap in the header.
constexpr const char *kLuecke = "SPACE";

// Solid black pen 10 units wide, 0.1 mm under the metric mapping.
const pf::Pen kSchwarz10{pf::PenStyle::Solid, 10, pf::rgb(0, 0, 0)};

// Page X's foot area and its remark's reference point, above the print rectangle's bottom.
constexpr int kGsFussOben = 6200;
constexpr int kGsFussUnten = 4500;
constexpr int kGsBemerkung = 3910;
// Above the remark's reference point: the bottom of its label and of its first line.
constexpr int kBemerkungLabel = 1890;
constexpr int kBemerkungErste = 1510;

// Height is in 0.01 mm and escapement goes unchanged into angle; the level faces here use 1, which
// UntersterPunkt counts as level like 0.
pf::Font schrift(const char *face, int hoehe, int gewicht, int escapement)
{
    pf::Font f;
    f.face = face;
    f.height = hoehe;
    f.weight = gewicht;
    f.angle = escapement;
    return f;
}

pf::Font mono33()
{
    // Also the remark's font, so BemerkungSchrift and the default height in SetzeBemerkungszeilen
    // match the page's mono face.
    return schrift("Courier New", 330, 400, 1);
}

// Remark lines a block prints legibly below its label and the sieving sentence, and no more
// than the record keeps.
int bemerkungsPlatz(int hoehe, int satzZeilen)
{
    // Example: with a minimum height of 300, a height of 1890 and a two-line sentence give 1890 /
    // 300 - 2 = 4 lines, then capped at kBemerkungZeilen and floored at 0.
    return std::max(0, std::min(CDruckSeite::kBemerkungZeilen,
                                hoehe / CDruckSeite::kBemerkungMindesthoehe - satzZeilen));
}

pf::Point punkt(int x, int y)
{
    return pf::Point{x, y};
}

// Top comes before bottom and lies above it, so t > b for the rectangles built here.
pf::Rect rechteck(int l, int t, int r, int b)
{
    return pf::Rect{l, t, r, b};
}

} // namespace

// Captures font colour, alignment, background mode, pen and brush, then switches the mode; the
// font is not captured, so callers that change it restore it themselves.
CDCZustand::CDCZustand(pf::Dc &dc, pf::Background modus)
    : m_textFarbe(dc.fontColor()), m_ausrichtung(dc.alignment()),
      m_hintergrundModus(dc.background()), m_stift(dc.pen()), m_pinsel(dc.brush()), m_dc(dc)
{
    dc.setBackground(modus);
}

CDCZustand::~CDCZustand()
{
    // Restores on scope exit, so an early return in a drawing step still leaves these settings as
    // found.
    Wiederherstellen();
}

void CDCZustand::Wiederherstellen()
{
    m_dc.setFontColor(m_textFarbe);
    m_dc.setBackground(m_hintergrundModus);
    m_dc.setAlignment(m_ausrichtung);
    m_dc.setPen(m_stift);
    m_dc.setBrush(m_pinsel);
}

CDruckSeite::CDruckSeite()
{
    ErzeugeSchriften();
}

CDruckSeite::~CDruckSeite() = default;

bool CDruckSeite::Init(std::shared_ptr<const CVersuch> versuch, int seite)
{
    // Pages are numbered from 1; with no record the curves and requirements stay unset and
    // GetBuchstabe returns 0, so Zeichnen draws nothing.
    m_pVersuch = std::move(versuch);
    m_nSeite = seite;
    if (!m_pVersuch)
        return true;
    m_kurven.SetzeKurvendaten(*m_pVersuch);
    m_anforderungen.SetDaten(m_pVersuch->GetFeld(5), m_pVersuch->GetFeld(25));
    m_anforderungen.SetKennung(m_pVersuch->GetFeldTeil(1, 1) == "2");
    return true;
}

std::string CDruckSeite::Teil(int feld, int teil) const
{
    // Empty without a record, so layout code can read parts unconditionally.
    return m_pVersuch ? m_pVersuch->GetFeldTeil(feld, teil) : std::string();
}

std::string GetSeitenFolge(const CVersuch &versuch)
{
    std::string folge;
    for (std::string_view schluessel : kSeitenSchluessel)
        if (versuch.HatSeite(std::string(schluessel)))
            folge += schluessel.back();
    return folge;
}

void ErzeugeDruckSeiten(const CVersuch &versuch, CDruckSeitenArray &seiten)
{
    // One copy serves all pages: its signature is loaded once and the pages share it through a
    // pointer to const.
    auto kopie = std::make_shared<CVersuch>(versuch);
    const int n = kopie->GetSeitenAnzahl();
    kopie->LadeUnterschrift();
    std::shared_ptr<const CVersuch> geteilt = std::move(kopie);
    // Pages are numbered 1 to n and appended after whatever seiten already holds.
    for (int i = 1; i <= n; ++i) {
        auto seite = std::make_unique<CDruckSeite>();
        seite->Init(geteilt, i);
        seiten.push_back(std::move(seite));
    }
}

char CDruckSeite::GetBuchstabe() const
{
    // 0 marks a page with no letter: no record, a number below 1, or one past the record's keys,
    // e.g. folge "AX" and page 3.
    if (!m_pVersuch || m_nSeite < 1)
        return 0;
    const std::string folge = GetSeitenFolge(*m_pVersuch);
    if (m_nSeite > static_cast<int>(folge.size()))
        return 0;
    return folge[static_cast<std::size_t>(m_nSeite - 1)];
}

bool CDruckSeite::IsSieblinieStetig() const
{
    // Only "0" in field 7, part 3 marks the sieve line as not continuous.
    return Teil(7, 3) != "0";
}

void CDruckSeite::ErzeugeSchriften()
{
    // Heights are in 0.01 mm, so this face is 3.3 mm tall; weights 400, 600 and 700 are normal,
    // semibold and bold.
    m_fontMono33 = mono33();
    m_fontMono33Fett = schrift("Courier New", 330, 700, 1);
    m_fontMono28Halbfett = schrift("Courier New", 280, 600, 1);
    m_fontMono33Senkrecht = schrift("Courier New", 330, 600, 2701);
    m_fontSerif25 = schrift("Times New Roman", 250, 400, 1);
    m_fontSerif31 = schrift("Times New Roman", 310, 400, 1);
    m_fontSerif31Fett = schrift("Times New Roman", 310, 700, 1);
    m_fontSerif31Senkrecht = schrift("Times New Roman", 310, 400, 2701);
    m_fontSerif42 = schrift("Times New Roman", 420, 400, 1);
    m_fontSerif45Senkrecht = schrift("Times New Roman", 450, 400, 2701);
    m_fontSymbol33 = schrift("Symbol", 330, 600, 1);
    m_fontSans35 = schrift("Arial", 350, 400, 1);
    m_fontMono45 = schrift("Courier New", 450, 400, 1);
}

int CDruckSeite::BerechneSiebtabellenhoehe() const
{
    // 320 per entry of field 3, part 2 plus 1520: an entry count of 3 gives 320 * 3 + 1520 = 2480.
    return 320 * CStringTool(Teil(3, 2)).GetFieldCount(';') + 1520;
}

void CDruckSeite::BerechneLayout()
{
    const int L = m_rcDruck.left;
    const int T = m_rcDruck.top;
    const int R = m_rcDruck.right;
    const int B = m_rcDruck.bottom;
    const bool gleis = m_pVersuch && m_pVersuch->IsGleisschotterPruefung();

    // Logo box height for a 9000-wide box at a default aspect of 310 by 1498: 9000 * 310 / 1498 =
    // 1862.
    int K = 9000 * 310 / 1498;
    const CAppEinstellungen &einstellungen = GetAppEinstellungen();
    const CDib &logo = einstellungen.m_dibLogo;
    if (einstellungen.m_bLogoDrucken && !logo.IsEmpty() && logo.Width() > 0)
        K = static_cast<int>(9000LL * logo.Height() / logo.Width());
    const int H = BerechneSiebtabellenhoehe();
    // With V the wash-out and results blocks move below the sieve table, whose height H shifts
    // them down.
    const bool V = Teil(3, 0) == "1";

    // On ballast records the foot area sits higher, kGsFussUnten to kGsFussOben above the bottom,
    // and the rating strip above it moves up to match.
    if (!gleis) {
        m_rcFussbereich = rechteck(L, B + 2300, R, B);
        m_rcFussleiste = rechteck(L, B - 80, R, B);
        m_rcBewertung = rechteck(L, B + 4550, R, B + 2300);
    } else {
        m_rcFussbereich = rechteck(L, B + kGsFussOben, R, B + kGsFussUnten);
        m_rcFussleiste = rechteck(L, B + 4420, R, B);
        m_rcBewertung = rechteck(L, B + 8450, R, B + kGsFussOben);
    }
    // The logo takes the right 9000 of the top edge, K tall, and the title the 900 below it.
    m_rcLogo = rechteck(R - 9000, T, R, T - K);
    m_rcTitel = rechteck(R - 9000, T - K, R, T - K - 900);
    m_rcDiagramm = gleis ? rechteck(L + 2200, T - 6200, R - 1400, T - 12700)
                         : rechteck(L + 2100, T - 6200, R - 1300, T - 13000);
    m_rcSiebtabelle = rechteck(L + 300, gleis ? T - 13700 : T - 14500, R, B);
    m_ptKopf = punkt(L + 300, T - 100);
    m_ptKopfGleisschotter = punkt(L + 300, T - 3600);
    m_ptUnterkornHinweis = punkt(L + 300, gleis ? B + 8950 : B + 5050);
    m_ptUnterschrift = punkt(R - 100, B + 300);
    m_ptBruchflaechigkeit = punkt(L + 500, T - 5500);
    m_ptStofflich = punkt(L + 300, T - 5500);
    m_ptAbschnittC = punkt(L + 300, T - 5500);
    if (!gleis)
        m_ptAuswaschen = V ? punkt(L + 4100, T - H - 15000) : punkt(R - 7500, T - 14500);
    else
        m_ptAuswaschen = V ? punkt(L + 4200, T - H - 14200) : punkt(L + 15000, T - 13700);
    m_ptErgebnisliste = punkt(R - 3200, gleis ? T - 13700 : T - 14500);
    m_ptPetrographie = punkt(L + 2500, T - 4000);
    m_ptAlkali = punkt(L + 500, T - 5500);
    m_ptWasserbausteine = punkt(L + 500, T - 4500);
    m_ptWbsTabelle = punkt(L + 500, T - 4500);
    if (!gleis)
        m_ptErgebnisse = V ? punkt(R - 6500, T - H - 15000) : punkt(R - 8000, T - 18400);
    else
        m_ptErgebnisse = V ? punkt(R - 6500, T - H - 14200) : punkt(R - 8800, T - 15000);
    m_ptGsKornform = punkt(L + 500, T - 2400);
    m_ptGsPlattigkeit = punkt(L + 8200, T - 2400);
    // On ballast records the remark's reference point lies kGsBemerkung above the print bottom,
    // otherwise on it.
    m_ptBemerkung = punkt(L + kBemerkungEinzug, gleis ? B + kGsBemerkung : B);
    m_ptGsLaenger100 = punkt(L + 500, T - 6700);
    m_ptGsUmwelt = punkt(L + 500, T - 16500);
    m_ptGsReinheit = punkt(L + 500, T - 9400);
    m_ptSeitenzahl = punkt(R - 50, B + 50);
    m_ptGsWasseraufnahme = punkt(L + 500, T - 16500);
    m_ptGsKristallisation = punkt(L + 500, T - 24500);
}

void CDruckSeite::Zeichnen(pf::Dc &dc, pf::Rect rcDruck)
{
    // Layout and fonts are rebuilt on every call, since they depend on the rectangle passed in.
    m_rcDruck = rcDruck;
    BerechneLayout();
    ErzeugeSchriften();
    const pf::Font alteSchrift = dc.font();

    // A page without a letter draws nothing at all, not even its outline.
    const char buchstabe = GetBuchstabe();
    if (buchstabe == 0)
        return;

    ZeichneVersion(dc);
    // The pen returned here is put back at the end together with the font.
    const pf::Pen alterStift = dc.setPen(kSchwarz10);

    // Logo and title only on page 1; frame, signature and remark only when the record is not
    // ballast.
    if (m_nSeite == 1) {
        ZeichneLogo(dc);
        // WASSERBAUSTEINE when page 1 is the armourstone page E, otherwise KORNSUMMENLINIE.
        ZeichneTitel(dc, buchstabe == 'E' ? "WASSERBAUSTEINE" : "KORNSUMMENLINIE");
        if (!m_pVersuch->IsGleisschotter()) {
            ZeichneRahmen(dc);
            ZeichneUnterschrift(dc);
            ZeichneBemerkung(dc);
        }
    }
    // After the signature, whose image would cover the page number's lower right corner.
    ZeichneSeitenzahl(dc);

    switch (buchstabe) {
    case 'A': {
        // Page A stacks its blocks from the header down: the diagram keeps its height but starts
        // 800 below the header, the sieve table 1200 below the diagram, and each later block 400
        // below the lowest y the one before returns.
        int y = ZeichneKopf(dc) - 800;
        const int hoehe = m_rcDiagramm.top - m_rcDiagramm.bottom;
        m_rcDiagramm.top = y;
        m_rcDiagramm.bottom = y - hoehe;
        ZeichneSieblinie(dc);
        m_rcSiebtabelle.top = m_rcDiagramm.bottom - 1200;
        ZeichneSiebtabellen(dc);
        y = ZeichneAuswaschen(dc, m_rcSiebtabelle.top) - 400;
        y = ZeichneErgebnisliste(dc, y) - 400;
        ZeichneErgebnisse(dc, y);
        break;
    }
    case 'B':
        // Pages B to F fit header and contents together through ZeichneKopfUeber.
        ZeichneKopfUeber(dc, [&](pf::Dc &d) { ZeichnePetrographie(d); });
        break;
    case 'C':
        ZeichneKopfUeber(dc, [&](pf::Dc &d) { ZeichneSeiteC(d); });
        break;
    case 'D':
        ZeichneKopfUeber(dc, [&](pf::Dc &d) { ZeichneAlkaliSeite(d); });
        break;
    case 'E':
    case 'F':
        // E and F share the armourstone drawing, with 0 for E and 1 for F.
        ZeichneKopfUeber(dc,
                         [&](pf::Dc &d) { ZeichneWasserbausteine(d, buchstabe == 'E' ? 0 : 1); });
        break;
    case 'X':
        ZeichneSeiteX(dc);
        break;
    case 'Y':
        ZeichneGleisschotterSeite2(dc);
        break;
    default:
        break;
    }

    // Page X goes without the outline and product line; every other page gets them last, round
    // what it has drawn.
    if (buchstabe != 'X')
        ZeichneFusszeile(dc, m_rcDruck);

    dc.setFont(alteSchrift);
    dc.setPen(alterStift);
}

void CDruckSeite::ZeichneSieblinie(pf::Dc &dc)
{
    m_kurven.ZeichneSieblinie(dc, m_rcDiagramm.left, m_rcDiagramm.top, m_rcDiagramm.right,
                              m_rcDiagramm.bottom, IsSieblinieStetig(), m_anforderungen);
}

int CDruckSeite::ErzeugeKopfDaten(std::vector<std::string> &paare,
                                  std::vector<std::string> &vorschrift) const
{
    // Both outputs start empty; paare holds label, value, label, value and so on in print order.
    paare.clear();
    vorschrift.clear();
    const auto zeile = [&](const std::string &label, const std::string &wert) {
        paare.push_back(label);
        paare.push_back(wert);
    };
    const auto luecke = [&] { zeile(kLuecke, kLuecke); };
    // Without a record a default CVersuch supplies the parts, so every label still comes out with
    // empty values.
    const CVersuch leer;
    const CVersuch &v = m_pVersuch ? *m_pVersuch : leer;

    zeile(LadeText(6106, "Prüf.-Nr.:"), v.GetFeldTeil(1, 0));
    zeile(LadeText(6107, "Betreiber:"), v.GetFeldTeil(1, 18));
    zeile(LadeText(6108, "Werk:"), v.GetFeldTeil(1, 17));
    // Customer, site, layer and sampling point appear only when their parts are non-empty, which
    // changes the header's height.
    if (!v.GetFeldTeil(1, 20).empty())
        zeile(LadeText(6109, "Kunde:"), v.GetFeldTeil(1, 20));
    luecke();
    zeile(LadeText(6110, "Prüfart:"), GetPruefart(v));
    zeile(LadeText(6111, "Vorschrift:"), v.GetFeldTeil(30, 5));
    zeile(LadeText(6112, "geprüft durch:"), v.GetFeldTeil(1, 10));
    zeile(LadeText(6113, "geprüft am:"), FormatDatumZeit(v.GetFeldTeil(1, 9)));
    luecke();
    if (!v.GetFeldTeil(1, 7).empty())
        zeile(GetBaustelleBezeichnung(v) + ":", v.GetFeldTeil(1, 7));
    if (!v.GetFeldTeil(1, 8).empty())
        zeile(GetSchichtBezeichnung(v) + ":", v.GetFeldTeil(1, 8));
    if (!v.GetFeldTeil(1, 12).empty())
        zeile(LadeText(6116, "Entnahmestelle:"), v.GetFeldTeil(1, 12));
    zeile(LadeText(6117, "Entnahme durch:"), v.GetFeldTeil(1, 13));
    zeile(LadeText(6118, "Entnahme am:"), FormatDatumZeit(v.GetFeldTeil(1, 11)));

    // Wrap width for the regulation: the room left of the logo less 2300, at 6 characters per
    // 1000, so a room of 12300 gives 60.
    const double breite = (m_rcLogo.left - m_ptKopf.x - 2300) / 1000.0 * 6;
    vorschrift.push_back(v.GetFeldTeil(30, 5));
    UmbrecheText(vorschrift, static_cast<int>(breite));

    const std::string vorschriftLabel = LadeText(6111, "Vorschrift:");
    int hoehe = 0;
    // 120 per gap, 330 per regulation line and 330 per other row, returned negative as y falls; 12
    // rows with the regulation on 2 lines and 2 gaps give 11 * 330 + 660 + 240 = 4530.
    for (std::size_t i = 0; i + 1 < paare.size(); i += 2) {
        if (paare[i] == kLuecke && paare[i + 1] == kLuecke)
            hoehe += 120;
        else if (paare[i] == vorschriftLabel)
            hoehe += 330 * static_cast<int>(vorschrift.size());
        else
            hoehe += 330;
    }
    return -hoehe;
}

CDruckSeite::KopfWert CDruckSeite::PasseKopfWertEin(pf::Dc &dc, const std::string &wert, int breite,
                                                    int hoechstens, const pf::Font *grund) const
{
    // Without a given face the page's mono face is the base.
    const pf::Font &basis = grund ? *grund : m_fontMono33;
    const int normal = basis.height;
    const auto inHoehe = [&](int hoehe) {
        pf::Font f = basis;
        f.height = hoehe;
        return f;
    };
    // The smallest face tried: the legible minimum, or the base itself if that is smaller.
    const int kleinste = std::min(normal, kLesbarMindesthoehe);
    const auto zeilenBei = [&](int hoehe, int zeilen) {
        dc.setFont(inHoehe(hoehe));
        // An empty result is taken as the text not fitting in that many lines at that face.
        return UmbrichInZeilen(wert, zeilen,
                               [&](std::string_view t) { return dc.measureText(t).cx <= breite; });
    };
    const auto passtNormal = [&](std::string_view t) {
        dc.setFont(basis);
        return dc.measureText(t).cx <= breite;
    };
    // A blank value, or one that fits on one line at the base face, keeps both.
    if (Trim(wert).empty() || passtNormal(wert))
        return {{wert}, normal};
    // Fewer lines win over a larger face: for each count from 1 the base face is tried, then a
    // binary search between kleinste and normal.
    for (int zeilen = 1; zeilen <= hoechstens; ++zeilen) {
        if (std::vector<std::string> z = zeilenBei(normal, zeilen); !z.empty())
            return {z, normal};
        if (zeilenBei(kleinste, zeilen).empty())
            continue;
        // The largest face that holds it.
        int gut = kleinste;
        int schlecht = normal;
        // gut always fits and schlecht never does, so the loop ends on the largest height that
        // fits; e.g. 250 and 330 test 290, then 270 or 310, and so on.
        while (schlecht - gut > 1) {
            const int mitte = (gut + schlecht) / 2;
            (zeilenBei(mitte, zeilen).empty() ? schlecht : gut) = mitte;
        }
        return {zeilenBei(gut, zeilen), gut};
    }
    // Even the smallest face does not hold it: the lines that fit, the last one cut and marked.
    dc.setFont(inHoehe(kleinste));
    const auto passt = [&](std::string_view t) { return dc.measureText(t).cx <= breite; };
    const std::vector<std::string> alle =
        UmbrichInZeilen(wert, std::numeric_limits<int>::max(), passt);
    std::vector<std::string> z(alle.begin(), alle.begin() + (hoechstens - 1));
    std::string rest;
    for (std::size_t i = static_cast<std::size_t>(hoechstens - 1); i < alle.size(); ++i)
        rest += (rest.empty() ? "" : " ") + alle[i];
    z.push_back(MitAuslassung(rest, passt));
    return {z, kleinste};
}

int CDruckSeite::ZeichneKopf(pf::Dc &dc)
{
    std::vector<std::string> paare;
    std::vector<std::string> vorschrift;
    ErzeugeKopfDaten(paare, vorschrift);
    const int x = m_ptKopf.x;
    int y = m_ptKopf.y;
    const std::string vorschriftLabel = LadeText(6111, "Vorschrift:");
    const bool seiteA = GetBuchstabe() == 'A';

    // Every value left of the logo box, so a long one may take a second line: the rows are
    // laid out before anything is drawn, and a header left blank keeps the same room. Page A
    // lets a value take a second line; the other pages keep one line a row and bound the
    // regulation's lines, so that their contents need to move down only a little.
    struct Zeile
    {
        int x;
        int y;
        std::string text;
        pf::Font schrift;
    };
    std::vector<Zeile> zeilen;
    // The values' right edge lies kKopfLuecke left of the logo box.
    const int rechts = m_rcLogo.left - kKopfLuecke;
    const int hoechstens = seiteA ? kKopfWertZeilen : 1;
    // A label takes at most half the row less its gap; a longer one is cut with an ellipsis.
    const int labelHoechstens = (rechts - x) / 2 - kKopfLabelLuecke;
    const pf::Font schriftAlt = dc.font();
    const int abstand = m_kopfZeilenabstand;
    const auto wertSchrift = [&](int hoehe) {
        pf::Font f = m_fontMono33;
        f.height = hoehe;
        return f;
    };
    // The value face is never taller than the spacing; the label face loses what the spacing lost
    // below kKopfZeile, but not below the legible minimum unless it starts there.
    const pf::Font wertGrund = wertSchrift(std::min(m_fontMono33.height, abstand));
    pf::Font labelSchrift = m_fontSerif31;
    labelSchrift.height = std::max(std::min(kLesbarMindesthoehe, labelSchrift.height),
                                   labelSchrift.height - (kKopfZeile - abstand));
    if (!seiteA && static_cast<int>(vorschrift.size()) > kKopfVorschriftZeilen) {
        std::string rest;
        for (auto i = static_cast<std::size_t>(kKopfVorschriftZeilen - 1); i < vorschrift.size();
             ++i)
            rest += vorschrift[i];
        vorschrift.resize(static_cast<std::size_t>(kKopfVorschriftZeilen - 1));
        vorschrift.push_back(Trim(rest));
    }
    for (std::size_t i = 0; i + 1 < paare.size(); i += 2) {
        if (paare[i] == kLuecke && paare[i + 1] == kLuecke) {
            y -= 120;
            continue;
        }
        // A lab's own label for a row takes the room it needs.
        dc.setFont(labelSchrift);
        const auto labelPasst = [&](std::string_view t) {
            return dc.measureText(t).cx <= labelHoechstens;
        };
        const std::string label =
            labelPasst(paare[i]) ? paare[i] : MitAuslassung(paare[i], labelPasst);
        // Values start at kKopfWertEinzug or, after a longer label, kKopfLabelLuecke past it.
        const int wertX =
            x + std::max(kKopfWertEinzug, dc.measureText(label).cx + kKopfLabelLuecke);
        zeilen.push_back({x, y, label, labelSchrift});
        std::vector<KopfWert> werte;
        if (paare[i] == vorschriftLabel)
            for (const std::string &z : vorschrift)
                werte.push_back(PasseKopfWertEin(dc, z, rechts - wertX, hoechstens, &wertGrund));
        else
            werte.push_back(
                PasseKopfWertEin(dc, paare[i + 1], rechts - wertX, hoechstens, &wertGrund));
        for (const KopfWert &w : werte) {
            for (const std::string &z : w.zeilen) {
                zeilen.push_back({wertX, y, z, wertSchrift(w.hoehe)});
                // Each value line moves y down by the current spacing, so a value on two lines
                // takes two.
                y -= abstand;
            }
        }
    }
    dc.setFont(schriftAlt);
    // Field 18, part 8 set to "1" suppresses the drawing; the bottom returned is the same.
    if (Teil(18, 8) == "1")
        return y;

    // The background colour is kept apart because CDCZustand does not save it.
    const pf::Color bk = dc.backgroundColor();
    CDCZustand zustand(dc, pf::Background::Transparent);
    dc.setAlignment({pf::HAlign::Left, pf::VAlign::Top});
    dc.setFontColor(pf::rgb(0, 0, 0));
    for (const Zeile &z : zeilen) {
        dc.setFont(z.schrift);
        dc.textAt({z.x, z.y}, z.text);
    }
    dc.setBackgroundColor(bk);
    return y;
}

namespace {

// The lowest point a drawing reached: its lines and shapes, and its level texts by their face's
// height. Turned texts stand inside the lines of their tables.
int UntersterPunkt(const std::vector<pf::DcRecord> &records)
{
    // Starts at the largest int, so a drawing with nothing recorded counts as above any floor.
    int unten = std::numeric_limits<int>::max();
    for (const pf::DcRecord &r : records) {
        if (r.points.empty())
            continue;
        if (r.kind != pf::DcRecord::Kind::Text) {
            for (std::size_t i = 0; i < r.points.size(); ++i)
                unten = std::min(unten, r.at(i).y);
            continue;
        }
        // Only angles 0 and 1 count as level; turned texts are skipped.
        if (r.font.angle != 0 && r.font.angle != 1)
            continue;
        const int y = r.at(0).y;
        switch (r.alignment.v) {
        case pf::VAlign::Top:
            // A top-aligned text reaches one face height below its y, a baseline-aligned one a
            // quarter height, a bottom-aligned one just its y.
            unten = std::min(unten, y - r.font.height);
            break;
        case pf::VAlign::Baseline:
            unten = std::min(unten, y - r.font.height / 4);
            break;
        case pf::VAlign::Bottom:
            unten = std::min(unten, y);
            break;
        }
    }
    return unten;
}

} // namespace

void CDruckSeite::ZeichneKopfUeber(pf::Dc &dc, const std::function<void(pf::Dc &)> &inhalt)
{
    // The anchors are saved so every trial starts from the positions BerechneLayout set.
    std::vector<pf::Point *> punkte = InhaltsPunkte();
    std::vector<pf::Point> vorher;
    for (const pf::Point *p : punkte)
        vorher.push_back(*p);
    const auto zuruecksetzen = [&] {
        for (std::size_t i = 0; i < punkte.size(); ++i)
            *punkte[i] = vorher[i];
    };
    const bool fuss = m_nSeite == 1 && !m_pVersuch->IsGleisschotter();
    // The floor is the foot area's top where page 1 has a foot, else the print bottom, raised by
    // kKopfAbsatz.
    const int boden = (fuss ? m_rcFussbereich.top : m_rcDruck.bottom) + kKopfAbsatz;
    // Tried on a recorder: the header as tall as the contents leave room for.
    for (m_kopfZeilenabstand = kKopfZeile; m_kopfZeilenabstand > kLesbarMindesthoehe;
         m_kopfZeilenabstand = std::max(kLesbarMindesthoehe, m_kopfZeilenabstand - 10)) {
        // Each trial narrows the spacing by 10 down to the legible minimum and stops at the first
        // whose contents end at or above the floor; if none does, the loop ends at the minimum,
        // which the real pass then uses.
        pf::RecorderDc probe(dc.caps());
        probe.setMapping(pf::Mapping::Metric);
        const bool gerueckt = RueckeUnterKopf(ZeichneKopf(probe));
        // Only the contents' records are measured; the header's are dropped.
        probe.clearRecords();
        inhalt(probe);
        // Undoes the shift the trial made, before the next trial or the real pass.
        zuruecksetzen();
        // Contents that stand where they stand without a header gain nothing from a smaller one.
        if (!gerueckt || UntersterPunkt(probe.records()) >= boden)
            break;
    }
    // The real pass at the spacing the trials reached; the spacing is then reset for the next
    // page.
    RueckeUnterKopf(ZeichneKopf(dc));
    inhalt(dc);
    m_kopfZeilenabstand = kKopfZeile;
}

std::vector<pf::Point *> CDruckSeite::InhaltsPunkte()
{
    // Anchors that move under the header, by letter; pages A, X and Y have none, so
    // RueckeUnterKopf leaves them.
    switch (GetBuchstabe()) {
    case 'B':
        return {&m_ptPetrographie};
    case 'C':
        return {&m_ptBruchflaechigkeit, &m_ptStofflich, &m_ptAbschnittC};
    case 'D':
        return {&m_ptAlkali};
    case 'E':
    case 'F':
        return {&m_ptWasserbausteine, &m_ptWbsTabelle};
    default:
        return {};
    }
}

bool CDruckSeite::RueckeUnterKopf(int kopfUnten)
{
    const std::vector<pf::Point *> punkte = InhaltsPunkte();
    if (punkte.empty())
        return false;
    int oben = std::numeric_limits<int>::min();
    for (const pf::Point *p : punkte)
        oben = std::max(oben, p->y);
    // Contents already at or below the header's bottom stay put, and the caller learns that
    // nothing moved.
    if (oben <= kopfUnten)
        return false;
    // Set off from the header as its groups are from each other.
    const int versatz = oben - kopfUnten + kKopfAbsatz;
    for (pf::Point *p : punkte)
        p->y -= versatz;
    return true;
}

void CDruckSeite::ZeichneVersion(pf::Dc &dc)
{
    // The save and restore keep the turned version text's settings from reaching the page.
    const int gespeichert = dc.save();
    dc.setFont(schrift("Courier New", 200, 400, 2701));
    dc.setAlignment({pf::HAlign::Left, pf::VAlign::Bottom});
    dc.setBackground(pf::Background::Transparent);
    dc.textAt({m_rcDruck.left, m_rcDruck.bottom}, GetSuiteVersion());
    dc.restore(gespeichert);
}

void CDruckSeite::ZeichneSeitenzahl(pf::Dc &dc)
{
    if (!m_pVersuch)
        return;
    const int anzahl = m_pVersuch->GetSeitenAnzahl();
    // Records of a single page print no page number.
    if (anzahl <= 1)
        return;
    const std::string text = LadeText(6134, "Seite") + " " + std::to_string(m_nSeite) + " " +
                             LadeText(6135, "von") + " " + std::to_string(anzahl);
    // Passing the dc's own mode saves its state without changing the background mode.
    CDCZustand zustand(dc, dc.background());
    dc.setAlignment({pf::HAlign::Right, pf::VAlign::Baseline});
    dc.setFontColor(pf::rgb(0, 0, 0));
    dc.setFont(m_fontSerif31);
    dc.textAt(m_ptSeitenzahl, text);
}

void CDruckSeite::ZeichneLogo(pf::Dc &dc)
{
    GetAppEinstellungen().ZeichneLogoFeld(dc, m_rcLogo, true);
}

void CDruckSeite::ZeichneRahmen(pf::Dc &dc)
{
    const pf::Rect &r = m_rcFussbereich;
    dc.moveTo({r.left, r.top});
    dc.lineTo({r.right, r.top});
    // The divider separates remark from signature; the remark block ends kBemerkungLuecke left of
    // it.
    dc.moveTo({r.left + kTrennerUnterschrift, r.top});
    dc.lineTo({r.left + kTrennerUnterschrift, r.bottom});
}

void CDruckSeite::ZeichneUnterschrift(pf::Dc &dc)
{
    const int L = m_rcDruck.left;
    const int R = m_rcDruck.right;
    const int B = m_rcDruck.bottom;
    CDCZustand zustand(dc, pf::Background::Transparent);
    const pf::Font schriftAlt = dc.font();
    std::vector<std::uint8_t> rgba;
    // A signature image that converts to RGBA fills the box from L + 11200 to R - 100 and B + 50
    // to B + 2250 instead of the label and line.
    if (m_pVersuch && m_pVersuch->m_dibUnterschrift.ToRgba(rgba)) {
        const CDib &dib = m_pVersuch->m_dibUnterschrift;
        dc.drawImage({L + 11200, B + 2250, R - 100, B + 50},
                     pf::ImageView{dib.Width(), dib.Height(), rgba.data()});
        return;
    }
    dc.setFont(m_fontSerif31);
    dc.setAlignment({pf::HAlign::Center, pf::VAlign::Bottom});
    dc.textAt({(L + 11200 + R - 100) / 2, B + 300}, LadeText(6136, "Datum / Unterschrift"));
    dc.moveTo({L + 11200, B + 600});
    dc.lineTo({R - 100, B + 600});
    dc.setFont(schriftAlt);
}

void CDruckSeite::ZeichneBemerkung(pf::Dc &dc)
{
    const int x = m_ptBemerkung.x;
    const int y = m_ptBemerkung.y;
    CDCZustand zustand(dc, pf::Background::Transparent);
    const pf::Font schriftAlt = dc.font();
    dc.setAlignment({pf::HAlign::Left, pf::VAlign::Bottom});
    dc.setFont(m_fontSerif31);
    dc.textAt({x, y + kBemerkungLabel}, LadeText(6100, "Bemerkung:"));

    std::vector<std::string> satz;
    const CVersuch leer;
    // Field 27, part 4 picks a two-line sieving sentence printed before the remark; other values
    // print none.
    switch (GetFeldInt(m_pVersuch ? *m_pVersuch : leer, 27, 4)) {
    case 2:
        satz = {"Die Korngrößenverteilung wurde gemäß DIN EN 933-1,", "Anhang A, ermittelt"};
        break;
    case 3:
        satz = {"Die Korngrößenverteilung wurde auf der Grundlage von", "zwei Siebungen ermittelt"};
        break;
    case 4:
        satz = {"Die Korngrößenverteilung wurde auf der Grundlage von", "drei Siebungen ermittelt"};
        break;
    default:
        break;
    }

    const CStringTool bemerkung(Teil(1, 14));
    std::vector<std::string> stuecke;
    // The remark is split at the literal separator #CRLF#.
    for (int i = 0; i < bemerkung.GetFieldCount(std::string_view("#CRLF#")); ++i) {
        // A tab, pasted from another program, counts as one character where it was typed.
        std::string stueck = bemerkung.GetField(std::string_view("#CRLF#"), i);
        std::replace(stueck.begin(), stueck.end(), '\t', ' ');
        stuecke.push_back(std::move(stueck));
    }
    // Trailing empty pieces do not count towards the lines asked for.
    std::size_t belegt = stuecke.size();
    while (belegt > 0 && stuecke[belegt - 1].empty())
        --belegt;

    // Every line inside the block: closer and smaller where the block is short for them.
    const pf::Rect block = GetBemerkungsBlock();
    // Room from the label's bottom to the block's bottom, less the sentence's lines.
    const int platz =
        bemerkungsPlatz(y + kBemerkungLabel - block.bottom, static_cast<int>(satz.size()));
    // Lines to set: the sentence plus those remark lines that are used and have room.
    const int zeilen = static_cast<int>(satz.size()) + std::min(platz, static_cast<int>(belegt));
    const BemerkungsSatz lage = SetzeBemerkungszeilen(y, block.bottom, zeilen);
    // The page's mono face when the line height is its own, otherwise a Courier face of the
    // narrowed height.
    dc.setFont(lage.hoehe == m_fontMono33.height ? m_fontMono33
                                                 : schrift("Courier New", lage.hoehe, 400, 1));
    const int breite = block.right - x;
    const auto passt = [&](std::string_view t) { return dc.measureText(t).cx <= breite; };
    std::vector<std::string> gedruckt = satz;
    for (std::string &z : BemerkungImBlock(stuecke, platz, passt))
        gedruckt.push_back(std::move(z));
    for (std::size_t i = 0; i < gedruckt.size(); ++i)
        if (!gedruckt[i].empty())
            dc.textAt({x, lage.erste - lage.abstand * static_cast<int>(i)}, gedruckt[i]);
    dc.setFont(schriftAlt);
}

pf::Font CDruckSeite::BemerkungSchrift()
{
    return mono33();
}

int CDruckSeite::BemerkungRechts(bool gleisschotter, const pf::Rect &druck)
{
    // Ballast pages end the remark kTrennerOrtDatum left of the right edge, others at the
    // signature divider, both less kBemerkungLuecke.
    return (gleisschotter ? druck.right - kTrennerOrtDatum : druck.left + kTrennerUnterschrift) -
           kBemerkungLuecke;
}

pf::Rect CDruckSeite::GetBemerkungsBlock() const
{
    const bool gleis = m_pVersuch && m_pVersuch->IsGleisschotterPruefung();
    return {m_ptBemerkung.x, m_rcFussbereich.top, BemerkungRechts(gleis, m_rcDruck),
            m_rcFussbereich.bottom};
}

int CDruckSeite::BemerkungZeichenProZeile()
{
    // A copy: laying out the print rectangle keeps its size in the settings. The sheet as it is
    // printed: its border narrows the print rectangle and with it the block of page X.
    CAppEinstellungen einstellungen = GetAppEinstellungen();
    const pf::DeviceCaps a4 = pf::a4Printed(600);
    pf::Rect druck;
    einstellungen.GetDruckRect(a4, druck);
    // The narrower of the two block widths, so one character count suits both kinds of page.
    const int breite = std::min(BemerkungRechts(false, druck), BemerkungRechts(true, druck)) -
                       (druck.left + kBemerkungEinzug);
    pf::RecorderDc dc(a4);
    dc.setMapping(pf::Mapping::Metric);
    dc.setFont(BemerkungSchrift());
    return ZeichenInBreite(dc, breite);
}

int CDruckSeite::BemerkungZeilenAufSeite(bool gleisschotter)
{
    // Height from the label's bottom to the block's bottom: on ballast pages 3910 + 1890 - 4500 =
    // 1300, otherwise kBemerkungLabel as the block ends at the print bottom; two lines stay kept
    // for a sieving sentence.
    const int hoehe =
        gleisschotter ? kGsBemerkung + kBemerkungLabel - kGsFussUnten : kBemerkungLabel;
    return bemerkungsPlatz(hoehe, 2);
}

std::vector<std::string> BemerkungImBlock(const std::vector<std::string> &stuecke, int zeilen,
                                          const std::function<bool(std::string_view)> &passt)
{
    std::vector<std::string> s = stuecke;
    while (!s.empty() && s.back().empty())
        s.pop_back();
    // A negative count takes no lines; when lines are dropped, the last kept one is cut with an
    // ellipsis to show it.
    const std::size_t n = std::min(s.size(), static_cast<std::size_t>(std::max(zeilen, 0)));
    const bool weggelassen = s.size() > n;
    s.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        if (!passt(s[i]) || (weggelassen && i + 1 == n))
            s[i] = MitAuslassung(s[i], passt);
    return s;
}

BemerkungsSatz SetzeBemerkungszeilen(int y, int unten, int zeilen)
{
    constexpr int abstand = CDruckSeite::kBemerkungZeilenabstand;
    // Normal spacing when the last line still stands at or above unten, counting from
    // kBemerkungErste above y.
    if (zeilen <= 0 || y + kBemerkungErste - abstand * (zeilen - 1) >= unten)
        return {y + kBemerkungErste, abstand, mono33().height};
    const int eng = (y + kBemerkungLabel - unten) / zeilen;
    return {y + kBemerkungLabel - eng, eng, eng};
}

void CDruckSeite::ZeichneFusszeile(pf::Dc &dc, const pf::Rect &rcDruck)
{
    const pf::Pen alt = dc.setPen(kSchwarz10);
    // Outline only: the frame goes round what the page has drawn already.
    const pf::Point ecken[] = {{rcDruck.left, rcDruck.top},
                               {rcDruck.right, rcDruck.top},
                               {rcDruck.right, rcDruck.bottom},
                               {rcDruck.left, rcDruck.bottom},
                               {rcDruck.left, rcDruck.top}};
    dc.polyline(ecken);
    // The turned product line, 2850 above the print bottom at the right edge.
    ZeichneProduktzeile(dc, rcDruck.right, rcDruck.bottom + 2850, 0);
    dc.setPen(alt);
}

void CDruckSeite::ZeichneProduktzeile(pf::Dc &dc, int x, int y, int ausrichtung)
{
    const int gespeichert = dc.save();
    dc.setFont(schrift("Courier New", 200, 400, 2700));
    dc.setFontColor(pf::rgb(0, 0, 0));
    dc.setBackgroundColor(pf::rgb(255, 255, 255));
    dc.setBackground(pf::Background::Transparent);
    // 0 left, 1 centre, 2 right; any other value falls to left.
    const pf::HAlign h = ausrichtung == 1   ? pf::HAlign::Center
                         : ausrichtung == 2 ? pf::HAlign::Right
                                            : pf::HAlign::Left;
    dc.setAlignment({h, pf::VAlign::Baseline});
    // Set 60 in from the given x.
    dc.textAt({x - 60, y}, "pramo - Prüfdatenverwaltung für Gesteinskörnungen");
    dc.restore(gespeichert);
}

void CDruckSeite::ZeichneText(pf::Dc &dc, int x, int y, const std::string &text)
{
    const pf::Color bk = dc.backgroundColor();
    CDCZustand zustand(dc, pf::Background::Transparent);
    dc.setAlignment({pf::HAlign::Left, pf::VAlign::Top});
    dc.setFont(m_fontSerif31);
    dc.textAt({x, y}, text);
    dc.setBackgroundColor(bk);
}

void CDruckSeite::ZeichneWertMitVergleich(pf::Dc &dc, int x, int y, const std::string &anforderung)
{
    std::string text = anforderung;
    // A trailing ".0" goes first, so ">= 2.0" prints its number as 2.
    if (text.size() >= 2 && text.ends_with(".0"))
        text.erase(text.size() - 2);
    int zeichen = 0;
    // >= and <= are tested before > and <, which they contain.
    if (text.find(">=") != std::string::npos)
        zeichen = 1;
    else if (text.find('>') != std::string::npos)
        zeichen = 2;
    else if (text.find("<=") != std::string::npos)
        zeichen = 3;
    else if (text.find('<') != std::string::npos)
        zeichen = 4;
    std::erase_if(text, [](char c) { return c == '>' || c == '<' || c == '='; });
    const std::string zahl = Trim(text);

    const pf::Color bk = dc.backgroundColor();
    const pf::Font schriftAlt = dc.font();
    CDCZustand zustand(dc, pf::Background::Transparent);
    dc.setFontColor(pf::rgb(0, 0, 0));
    dc.setFont(m_fontMono33);
    // Without a comparison the requirement prints centred as it came; otherwise the number starts
    // at x and the sign, in the Symbol face, ends 100 left of it.
    if (zeichen == 0) {
        dc.setAlignment({pf::HAlign::Center, pf::VAlign::Top});
        dc.textAt({x, y}, anforderung);
    } else {
        dc.setAlignment({pf::HAlign::Left, pf::VAlign::Top});
        dc.textAt({x, y}, zahl);
        dc.setAlignment({pf::HAlign::Right, pf::VAlign::Top});
        dc.setFont(m_fontSymbol33);
        // Code points of the Symbol font: 0xB3 greater-or-equal, 0xA3 less-or-equal.
        static const char *const kZeichen[] = {"", "\xC2\xB3", ">", "\xC2\xA3", "<"};
        dc.textAt({x - 100, y}, kZeichen[zeichen]);
    }
    dc.setBackgroundColor(bk);
    dc.setFont(schriftAlt);
}

void CDruckSeite::ZeichneErfuelltStempel(pf::Dc &dc, int x, int y, const std::string &code)
{
    // "1" prints erfüllt, "2" nothing, and any other code NICHT with ERFÜLLT 250 to its right.
    if (code == "1") {
        dc.textAt({x, y}, LadeText(6190, "erfüllt"));
    } else if (code != "2") {
        dc.textAt({x, y}, LadeText(6191, "NICHT"));
        dc.textAt({x + 250, y}, LadeText(6192, "ERFÜLLT"));
    }
}
