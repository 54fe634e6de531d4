/*
 * Draws the sieve tables of a report page: a plain sieve analysis, a ballast variant with fraction
 * ranges, requirements and verdicts, and a '@'-list stone table, plus the washing block and the
 * page title. Their data arrive as strings from Teil(section, field), split into ';' or '@'
 * fields. For the ballast table, BildeSiebfraktionen first turns the sieve list into fraction
 * labels and openings, and BildeSiebAnforderungen then maps those openings onto the requirement
 * groups, so the two must run in that order. Each drawing method holds a Zustand for its whole
 * body, and rows are laid out downward from a top edge in 320-unit steps.
 */
#include "DruckHilfen.h"
#include "DruckSeite.h"

#include "Dezimal.h"
#include "DruckText.h"
#include "StringTool.h"
#include "Versuch.h"
#include "Zahlen.h"

#include <cctype>
#include <map>
#include <optional>

namespace {

// Both replace "<=" and ">=" in mitSymbolVergleich, and the result is printed with m_fontSymbol33.
const char *const kKleinerGleich = "\xC2\xA3";  // Symbol font code point 0xA3
const char *const kGroesserGleich = "\xC2\xB3"; // Symbol font code point 0xB3

// The chart state guard with a transparent background, and the background colour besides.
class Zustand
{
public:
    // The background colour is read before the state is saved with a transparent background, and
    // the destructor restores the saved state first and writes the colour back after it.
    explicit Zustand(pf::Dc &dc) : m_dc(dc), m_hintergrund(dc.backgroundColor())
    {
        m_zustand.Sichern(dc, CDiaDCZustand::kTransparent);
    }
    ~Zustand()
    {
        m_zustand.Wiederherstellen();
        m_dc.setBackgroundColor(m_hintergrund);
    }
    // Copying is deleted so that each saved state is restored by exactly one destructor.
    Zustand(const Zustand &) = delete;
    Zustand &operator=(const Zustand &) = delete;

private:
    pf::Dc &m_dc;
    CDiaDCZustand m_zustand;
    pf::Color m_hintergrund;
};

using drucken::kopfText;
using drucken::linie;
using drucken::text;

// The number of ';'-separated entries, which sets the row count of the tables below.
int eintraege(const std::string &liste)
{
    return CStringTool(liste).GetFieldCount(';');
}

// Entry i of a ';' list, indexed like the rows counted by eintraege.
std::string eintrag(const std::string &liste, int i)
{
    return CStringTool(liste).GetField(';', i);
}

// Drops the ".0" of whole sizes ("63.0" -> "63", "31.5 - 40.0" -> "31.5 - 40"), never inside
// a number ("63.05"); a text with the 0.063 mm sieve stays as it is.
std::string ohneNullDezimale(const std::string &s)
{
    // The sieve check comes first because the loop alone would turn "0.063" into "063".
    if (s.find("0.063") != std::string::npos)
        return s;
    std::string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A '.' followed by '0' and then the end or a non-digit is dropped together with that '0'
        // (the extra ++i skips it). In "40.0 mm" both characters go, giving "40 mm", while "63.05"
        // keeps its digits because a '5' follows.
        if (s[i] == '.' && i + 1 < s.size() && s[i + 1] == '0' &&
            (i + 2 == s.size() || !std::isdigit(static_cast<unsigned char>(s[i + 2])))) {
            ++i;
            continue;
        }
        r += s[i];
    }
    return r;
}

// Returns the replaced text through CStringTool's conversion to std::string.
std::string mitSymbolVergleich(std::string s)
{
    CStringTool t(s);
    t.FindReplace("<=", kKleinerGleich, true);
    t.FindReplace(">=", kGroesserGleich, true);
    return t;
}

// A label of a size range "a - b" has its '-' after the first character (a leading '-' is a
// sign); -1 when it has none.
int bereichsStrich(const std::string &label)
{
    // The search starts at index 1, so "-5" gives -1, while "31.5 - 40" gives 5.
    const std::size_t p = label.find('-', 1);
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

// Fraction labels with the dashes of all ranges in one column.
void fraktionsLabel(pf::Dc &dc, int x0, int y, const std::string &label)
{
    // Ranges are split after their dash: "31.5 - 40" prints "31.5 -" right-aligned and " 40"
    // left-aligned at x0 + 1250, so every dash stands at the same x. Labels without a range, such
    // as "> 63", are centred at x0 + 1200.
    const int p = bereichsStrich(label);
    if (p < 0) {
        text(dc, pf::HAlign::Center, x0 + 1200, y, label);
        return;
    }
    text(dc, pf::HAlign::Right, x0 + 1250, y, label.substr(0, static_cast<std::size_t>(p) + 1));
    text(dc, pf::HAlign::Left, x0 + 1250, y, label.substr(static_cast<std::size_t>(p) + 1));
}

} // namespace

// Reading stops at the first empty field. With siebe "63.0;50.0;31.5" the results are fraktionen
// "> 63;50 - 63;31.5" and oeffnungen "63;50;". The last, finest sieve has no opening of its own
// but still gets a separator, so both lists keep the same count.
void BildeSiebfraktionen(const std::string &siebe, std::string &fraktionen, std::string &oeffnungen)
{
    fraktionen.clear();
    oeffnungen.clear();
    std::vector<std::string> s;
    const CStringTool liste(siebe);
    for (int i = 0;; ++i) {
        std::string e = liste.GetField(';', i);
        if (e.empty())
            break;
        s.push_back(std::move(e));
    }
    const std::size_t m = s.size();
    for (std::size_t i = 0; i < m; ++i) {
        std::string label;
        // The first fraction is everything above the coarsest sieve, a middle one spans from its
        // sieve to the previous (coarser) one, and the last is labelled with its sieve alone.
        if (i == 0)
            label = "> " + s[0];
        else if (i + 1 < m)
            label = s[i] + " - " + s[i - 1];
        else
            label = s[i];
        // Only the last entry has an empty opening.
        const std::string oeffnung = i + 1 < m ? s[i] : std::string();
        if (i > 0) {
            fraktionen += ';';
            oeffnungen += ';';
        }
        fraktionen += ohneNullDezimale(label);
        oeffnungen += ohneNullDezimale(oeffnung);
    }
}

void BildeSiebAnforderungen(const std::string &oeffnungen, const std::string &gruppen,
                            std::string &anforderungen, std::string &bewertungen)
{
    anforderungen.clear();
    bewertungen.clear();
    // Keys are compared as text, so an opening matches only in the form that ohneNullDezimale
    // leaves, e.g. "63" or "0.063".
    static const char *const kSchluessel[] = {"90",   "80",   "63",  "50",   "40",
                                              "31.5", "22.4", "0.5", "0.063"};
    std::map<std::string, std::string> nachSchluessel;
    const CStringTool alle(gruppen);
    for (int i = 0;; ++i) {
        const std::string gruppe = alle.GetDelimitedField("{", "}", i);
        if (gruppe.empty())
            break;
        // Each group is a "{...}" field whose '@' field 1 is its key, field 3 its requirement and
        // field 4 its verdict code. A later group with the same key replaces an earlier one in the
        // map.
        const std::string schluessel = CStringTool(gruppe).GetField('@', 1);
        for (const char *k : kSchluessel)
            if (schluessel == k)
                nachSchluessel[schluessel] = gruppe;
    }
    const CStringTool liste(oeffnungen);
    for (int i = 0;; ++i) {
        const std::string oeffnung = liste.GetField(';', i);
        if (oeffnung.empty())
            break;
        std::string anforderung;
        std::string bewertung;
        // An opening without a group keeps empty entries, and the separators below are still
        // written, so index i matches entry i of oeffnungen.
        const auto it = nachSchluessel.find(oeffnung);
        if (it != nachSchluessel.end()) {
            const CStringTool gruppe(it->second);
            anforderung = mitSymbolVergleich(gruppe.GetField('@', 3));
            // Verdict code "2" gives the yes text, "0" gives an empty cell, and any other value
            // gives "nein".
            bewertung = gruppe.GetField('@', 4) == "2"   ? LadeText(6004, " Ja ")
                        : gruppe.GetField('@', 4) == "0" ? std::string() // undecided: no verdict
                                                         : LadeText(6001, "nein");
        }
        if (i > 0) {
            anforderungen += ';';
            bewertungen += ';';
        }
        anforderungen += anforderung;
        bewertungen += bewertung;
    }
}

void CDruckSeite::ZeichneSiebtabellen(pf::Dc &dc)
{
    // A null m_pVersuch falls back to the plain table.
    if (m_pVersuch && m_pVersuch->IsGleisschotterPruefung())
        ZeichneSiebtabelleGleisschotter(dc);
    else
        ZeichneSiebtabelle(dc);
}

void CDruckSeite::ZeichneSiebtabelle(pf::Dc &dc)
{
    const int x0 = m_rcSiebtabelle.left;
    const int y0 = m_rcSiebtabelle.top;
    const std::string siebe = Teil(3, 2);
    const std::string massen = Teil(3, 8);
    const std::string prozente = Teil(3, 9);
    const std::string durchgaenge = Teil(3, 10);
    const int n = eintraege(massen);
    // The header is 800 high, each row is 320, and 50 more is added below: n = 5 gives yB = y0 -
    // 2450. The sum row at ySumme lies 50 below yB, outside the frame.
    const int yB = y0 - 850 - 320 * n;

    Zustand zustand(dc);
    dc.setFontColor(pf::rgb(0, 0, 0));
    // The three horizontal lines mark the top, the bottom of the header and the bottom of the
    // table. The verticals use the same column edges as spalten below.
    for (int y : {y0, y0 - 800, yB})
        linie(dc, x0, y, x0 + 6600, y);
    for (int dx : {0, 1400, 2800, 4200, 5400, 6600})
        linie(dc, x0 + dx, y0, x0 + dx, yB);

    CPunktArray werktypisch;
    if (m_pVersuch)
        m_pVersuch->GetSollkurvenPunkte(werktypisch);
    dc.setFont(m_fontMono33);
    for (int i = 0; i < n; ++i) {
        const int y = y0 - 800 - 320 * i;
        const double sieb = ParseLeadingDouble(eintrag(siebe, i));
        // The work-typical value is printed only when a curve point's x equals the parsed sieve
        // size exactly. Without a match the cell stays blank.
        for (const CPunkt &p : werktypisch) {
            if (p.x == sieb) {
                text(dc, pf::HAlign::Right, x0 + 6466, y, FormatFixed(p.y, 1));
                break;
            }
        }
        text(dc, pf::HAlign::Right, x0 + 2700, y, eintrag(massen, i));
        text(dc, pf::HAlign::Right, x0 + 3966, y, eintrag(prozente, i));
        text(dc, pf::HAlign::Right, x0 + 5266, y, eintrag(durchgaenge, i));
    }
    const int ySumme = y0 - 800 - 320 * n - 100;
    // Field 17 is used as the total when it is not empty, and field 11 otherwise.
    const std::string summe = Teil(3, 17).empty() ? Teil(3, 11) : Teil(3, 17);
    text(dc, pf::HAlign::Right, x0 + 2700, ySumme, summe);

    dc.setFont(m_fontSerif31);
    for (int i = 0; i < n; ++i)
        text(dc, pf::HAlign::Center, x0 + 700, y0 - 800 - 320 * i, eintrag(siebe, i));
    text(dc, pf::HAlign::Center, x0 + 700, ySumme, "Summe:");

    const int spalten[] = {0, 1400, 2800, 4200, 5400, 6600};
    const std::string koepfe[] = {LadeText(6137, "Siebgröße"), LadeText(6138, "Rückstand"),
                                  LadeText(6139, "Rückstand"), LadeText(6140, "Durchg."),
                                  LadeText(6141, "Werktyp.")};
    const char *const einheiten[] = {"[mm]", "[g]", "[M.-%]", "[M.-%]", "[M.-%]"};
    // Each column's title starts at y0 - 50 and its unit at y0 - 400, both in the same box down to
    // y0 - 800.
    for (int k = 0; k < 5; ++k) {
        kopfText(dc, x0 + spalten[k], y0 - 50, x0 + spalten[k + 1], y0 - 800, koepfe[k]);
        kopfText(dc, x0 + spalten[k], y0 - 400, x0 + spalten[k + 1], y0 - 800, einheiten[k]);
    }
}

void CDruckSeite::ZeichneSiebtabelleGleisschotter(pf::Dc &dc)
{
    const int x0 = m_rcSiebtabelle.left;
    const int y0 = m_rcSiebtabelle.top;
    const std::string massen = Teil(3, 8);
    const std::string prozente = Teil(3, 9);
    const std::string durchgaenge = Teil(3, 10);
    const std::string gruppen = Teil(4, 0);
    const int n = eintraege(massen);
    // The ballast header is 1200 high, so the bottom is yB = y0 - 1250 - 320n.
    const int yB = y0 - 1250 - 320 * n;

    std::string fraktionen, oeffnungen, anforderungen, bewertungen;
    BildeSiebfraktionen(Teil(3, 2), fraktionen, oeffnungen);
    // Both lists come out with one entry per sieve, so eintrag(..., i) addresses the same row in
    // all of them.
    BildeSiebAnforderungen(oeffnungen, gruppen, anforderungen, bewertungen);

    // The first group of a size range gets a row of its own below the table.
    std::string zusatz;
    {
        const CStringTool alle(gruppen);
        for (int i = 0;; ++i) {
            const std::string g = alle.GetDelimitedField("{", "}", i);
            if (g.empty())
                break;
            // bereichsStrich gives -1 or at least 1, so this picks the first group whose key is a
            // range such as "31.5 - 63". Only that group is shown, in the extra row.
            if (bereichsStrich(CStringTool(g).GetField('@', 1)) > 0) {
                zusatz = g;
                break;
            }
        }
    }

    Zustand zustand(dc);
    dc.setFontColor(pf::rgb(0, 0, 0));
    for (int y : {y0, y0 - 1200, yB})
        linie(dc, x0, y, x0 + 11150, y);
    // The extra row is 350 high, between yB - 370 and yB - 720.
    if (!zusatz.empty()) {
        linie(dc, x0, yB - 370, x0 + 11150, yB - 370);
        linie(dc, x0, yB - 720, x0 + 11150, yB - 720);
    }
    for (int dx : {0, 2400, 5400, 11150})
        linie(dc, x0 + dx, y0, x0 + dx, yB);
    // The inner column lines start at y0 - 950, under the spanning "Rückstand" (2400–5400) and
    // "Durchgang" (5400–11150) headings.
    for (int dx : {4000, 6950, 8350, 9750})
        linie(dc, x0 + dx, y0 - 950, x0 + dx, yB);
    if (!zusatz.empty()) {
        for (int dx : {0, 11150})
            linie(dc, x0 + dx, yB, x0 + dx, yB - 720);
        for (int dx : {2400, 4000, 5400, 6950, 8350, 9750})
            linie(dc, x0 + dx, yB - 370, x0 + dx, yB - 720);
    }

    // Teil(18, 9) switches the "*" marks and the tolerance footnote, and Teil(18, 10) switches the
    // "**" mark at the 0.5 opening.
    const bool toleranz = Teil(18, 9) == "1";
    const bool unterkorn = Teil(18, 10) == "1";
    for (int i = 0; i < n; ++i) {
        const int y = y0 - 1200 - 320 * i;
        const std::string oeffnung = eintrag(oeffnungen, i);
        const std::string durchgang = eintrag(durchgaenge, i);
        dc.setFont(m_fontSerif31);
        text(dc, pf::HAlign::Right, x0 + 6641, y, oeffnung);
        dc.setFont(m_fontMono33);
        text(dc, pf::HAlign::Right, x0 + 3900, y, eintrag(massen, i));
        text(dc, pf::HAlign::Right, x0 + 5166, y, eintrag(prozente, i));
        // A passing value containing '-' is left blank.
        if (durchgang.find('-') == std::string::npos)
            text(dc, pf::HAlign::Right, x0 + 8116, y, durchgang);
        text(dc, pf::HAlign::Right, x0 + 10916, y, eintrag(bewertungen, i));
        dc.setFont(m_fontSymbol33);
        text(dc, pf::HAlign::Center, x0 + 9050, y, eintrag(anforderungen, i));
        dc.setFont(m_fontSerif31);
        const double weite = ParseLeadingDouble(oeffnung);
        // Only at openings 50 and 63 with a passing value above 99 does the row get a "*" pointing
        // to the footnote drawn at 341.
        if (toleranz && (weite == 50 || weite == 63) && ParseLeadingDouble(durchgang) > 99.0)
            text(dc, pf::HAlign::Center, x0 + 9850, y, "*");
        if (unterkorn && oeffnung == "0.5")
            text(dc, pf::HAlign::Center, x0 + 9870, y, "**");
    }

    dc.setFont(m_fontMono33);
    // This is the same total choice as in ZeichneSiebtabelle; field 12 beside it fills the
    // percentage column.
    const std::string summe = Teil(3, 17).empty() ? Teil(3, 11) : Teil(3, 17);
    text(dc, pf::HAlign::Right, x0 + 3900, yB, summe);
    text(dc, pf::HAlign::Right, x0 + 5166, yB, Teil(3, 12));

    dc.setFont(m_fontSerif31);
    for (int i = 0; i < n; ++i)
        fraktionsLabel(dc, x0, y0 - 1200 - 320 * i, eintrag(fraktionen, i));
    text(dc, pf::HAlign::Center, x0 + 1200, yB, LadeText(6271, "Summe:"));

    if (!zusatz.empty()) {
        const CStringTool g(zusatz);
        const int y = yB - 370;
        dc.setFont(m_fontSerif31);
        fraktionsLabel(dc, x0, y, g.GetField('@', 1));
        dc.setFont(m_fontMono33);
        text(dc, pf::HAlign::Right, x0 + 8116, y, g.GetField('@', 2));
        text(dc, pf::HAlign::Right, x0 + 10916, y,
             g.GetField('@', 4) == "2"   ? std::string(" Ja ")
             : g.GetField('@', 4) == "0" ? std::string()
                                         : LadeText(6001, "nein"));
        dc.setFont(m_fontSymbol33);
        text(dc, pf::HAlign::Center, x0 + 9050, y, mitSymbolVergleich(g.GetField('@', 3)));
    }

    // xR is the right edge of the table and yR the bottom of its last row; the footnote lines run
    // downward in 350 steps from yR + 1550.
    const int xR = x0 + 11150;
    const int yR = y0 - 1200 - 320 * n;
    dc.setFont(m_fontSerif31);
    if (toleranz) {
        text(dc, pf::HAlign::Left, xR + 400, yR + 1550,
             "* " + LadeText(6272, "Die Körnung erfüllt die Anforderungen"));
        text(dc, pf::HAlign::Left, xR + 1000, yR + 1200,
             LadeText(6273, "der DBS 918061, die bei den "));
        text(dc, pf::HAlign::Left, xR + 1000, yR + 850,
             LadeText(6274, "Sieböffnungen 50 und 63 mm"));
        text(dc, pf::HAlign::Left, xR + 1000, yR + 500,
             LadeText(6275, "- abweichend von der Kategorie D gemäß"));
        text(dc, pf::HAlign::Left, xR + 1000, yR + 150,
             LadeText(6276, "DIN EN 13450 - einen Siebdurchgang"));
        text(dc, pf::HAlign::Left, xR + 1000, yR - 200, LadeText(6277, "bis 100 M.-% toleriert."));
    } else {
        // Token 8 wins over token 9. With neither, satz stays empty and ZeichneBewertung draws
        // nothing.
        const std::string tokens = Teil(29, 0);
        std::string satz;
        if (tokens.find("[VA_SIEBL:8]") != std::string::npos)
            satz = LadeText(6278, "Die Körnung ist bedingungsgemäß.");
        else if (tokens.find("[VA_SIEBL:9]") != std::string::npos)
            satz = LadeText(6279, "Die Körnung ist nicht bedingungsgemäß.");
        // ZeichneBewertung copies this alignment when it splits the sentence, so it must be set
        // before the call.
        dc.setAlignment({pf::HAlign::Left, pf::VAlign::Top});
        ZeichneBewertung(dc, xR + 600, yR + 500, satz);
    }

    // The header texts are drawn last, after all cell contents.
    dc.setFont(m_fontSerif31);
    kopfText(dc, x0, y0 - 50, x0 + 2400, y0 - 1200, LadeText(6280, "Siebfraktion"));
    kopfText(dc, x0, y0 - 800, x0 + 2400, y0 - 1200, "[mm]");
    kopfText(dc, x0 + 2400, y0 - 50, x0 + 5400, y0 - 1200, LadeText(6281, "Rückstand"));
    kopfText(dc, x0 + 2400, y0 - 800, x0 + 4000, y0 - 1200, "[g]");
    kopfText(dc, x0 + 4000, y0 - 800, x0 + 5400, y0 - 1200, "[M.-%]");
    kopfText(dc, x0 + 5400, y0 - 50, x0 + 11150, y0 - 1200, LadeText(6282, "Durchgang"));
    kopfText(dc, x0 + 5400, y0 - 450, x0 + 6950, y0 - 1200, LadeText(6283, "Sieböffnung"));
    kopfText(dc, x0 + 5400, y0 - 800, x0 + 6950, y0 - 1200, "[mm]");
    kopfText(dc, x0 + 6950, y0 - 800, x0 + 8350, y0 - 1200, "[M.-%]");
    kopfText(dc, x0 + 8350, y0 - 450, x0 + 9750, y0 - 1200, LadeText(6284, "Soll"));
    kopfText(dc, x0 + 8350, y0 - 800, x0 + 9750, y0 - 1200, "[M.-%]");
    kopfText(dc, x0 + 9750, y0 - 800, x0 + 11150, y0 - 1200, LadeText(6286, "erfüllt?"));
}

// Draws a filled black marker triangle, then the sentence beside it at (x + 400, y + 50). In both
// paths the font is reset to the one active on entry.
void CDruckSeite::ZeichneBewertung(pf::Dc &dc, int x, int y, const std::string &satz)
{
    if (satz.empty())
        return;
    const pf::Font schriftAlt = dc.font();
    CDCZustand zustand(dc, pf::Background::Transparent);
    dc.setPen(pf::Pen{pf::PenStyle::Solid, 0, pf::rgb(0, 0, 0)});
    dc.setBrush(pf::Brush::solid(pf::rgb(0, 0, 0)));
    // The triangle is 240 high with its point at mid-height, 240 to the right.
    const pf::Point dreieck[] = {{x, y}, {x, y - 240}, {x + 240, y - 120}};
    dc.polygon(dreieck);

    const std::string nicht = LadeText(6317, " nicht ");
    // An empty localized word would match at every position, so it counts as not found. The search
    // starts at index 1, so only a word inside the sentence is split out.
    const std::size_t p = nicht.empty() ? std::string::npos : satz.find(nicht, 1);
    if (p == std::string::npos) {
        dc.textAt({x + 400, y + 50}, satz);
        dc.setFont(schriftAlt);
        return;
    }
    // With followPosition set and textAt given an empty point, each part continues where the last
    // ended. "Die Körnung ist nicht bedingungsgemäß." prints "Die Körnung ist", then the bold
    // word, then "bedingungsgemäß.".
    pf::Alignment ausrichtung = dc.alignment();
    ausrichtung.followPosition = true;
    dc.setAlignment(ausrichtung);
    dc.moveTo({x + 400, y + 50});
    dc.setFont(m_fontSerif31);
    dc.textAt({}, satz.substr(0, p));
    dc.setFont(m_fontSerif31Fett);
    dc.textAt({}, "   " + LadeText(6341, "nicht   "));
    dc.setFont(m_fontSerif31);
    dc.textAt({}, satz.substr(p + nicht.size()));
    dc.setFont(schriftAlt);
}

void CDruckSeite::ZeichneWasserbausteinSiebtabelle(
    pf::Dc &dc, int x, int y, const std::string &siebe, const std::string &massen,
    const std::string &rueckstaende, const std::string &durchgaenge, const std::string &gesamtmasse,
    const std::string &anforderungen)
{
    const auto X = [x](int k) { return x + 1700 * k; };
    const CStringTool sieb(siebe), masse(massen), rueck(rueckstaende), durch(durchgaenge),
        anf(anforderungen);
    // The '@' list of masses sets the number of candidate rows; any list may be shorter and then
    // yields empty cells.
    const int n = masse.GetFieldCount('@');

    Zustand zustand(dc);
    dc.setFontColor(pf::rgb(0, 0, 0));
    linie(dc, X(0), y, X(6), y);
    linie(dc, X(0), y - 800, X(6), y - 800);

    int gezeichnet = 0;
    // Ri from the masses, rounded once, as the sheet shows it; summing the balanced ri would
    // round twice and print 33.4 where the sheet showed 33.3. Without a total, from the ri.
    // A value that is not computable (a raw-record edit) leaves this and every later sum
    // unknown, as does a sum beyond any sample. The total as the sheet shows it: a remnant
    // below its decimal divides by nothing.
    const std::optional<CDezimal> gesamt = LeseDezimalWert(GetNormierteZahl(gesamtmasse, 1));
    // When the total is unreadable, mitGesamt stays true but the check at 450 then drops every
    // sum. When the total is zero or negative, the cumulative column adds up ri instead.
    const bool mitGesamt = !gesamt || *gesamt > 0;
    std::optional<CDezimal> summe = CDezimal(0);
    for (int m = 0; m < n; ++m) {
        const std::string ri = rueck.GetField('@', m);
        if (ri.empty())
            continue;
        // gezeichnet counts only drawn rows, so skipped entries leave no gaps.
        const int yz = y - 800 - 320 * gezeichnet;
        const std::string groesse = sieb.GetField('@', m);
        // The whole part is right-aligned at x + 1050 and the rest from the '.' at x + 1290, so
        // decimal points line up. In "45." the trailing point alone is not printed.
        const std::size_t punkt = groesse.find('.');
        dc.setFont(m_fontSerif31);
        text(dc, pf::HAlign::Right, x + 1050, yz, groesse.substr(0, punkt));
        if (punkt != std::string::npos && punkt + 1 < groesse.size())
            text(dc, pf::HAlign::Right, x + 1290, yz, groesse.substr(punkt));
        dc.setFont(m_fontMono33);
        text(dc, pf::HAlign::Right, x + 3116, yz, masse.GetField('@', m));
        text(dc, pf::HAlign::Right, x + 4816, yz, ri);
        const std::optional<CDezimal> teil =
            mitGesamt ? LeseDezimalWert(masse.GetField('@', m)) : LeseDezimalWert(ri);
        // With masses 10 and 20 and a total of 60, the sums are 10·100/60 and then 30·100/60. Each
        // is formatted once from the unrounded sum, giving 16.7 and 50.0.
        if (summe && teil && gesamt)
            *summe += mitGesamt ? *teil * 100 / *gesamt : *teil;
        else
            summe.reset();
        const std::string summeText = summe ? FormatiereErgebnis(*summe, 1) : std::string();
        // An empty formatted sum drops the running sum, so this row and all later rows stay blank
        // in that column.
        if (summeText.empty())
            summe.reset();
        else
            text(dc, pf::HAlign::Right, x + 6516, yz, summeText);
        // Sizes containing '<' get no passing value.
        if (groesse.find('<') == std::string::npos)
            text(dc, pf::HAlign::Right, x + 8216, yz, durch.GetField('@', m));
        text(dc, pf::HAlign::Right, x + 9916, yz, anf.GetField('@', m));
        ++gezeichnet;
    }
    // The sum row sits 50 below the table's bottom line (yEnde, 481), outside the frame.
    const int ySumme = y - 800 - 320 * gezeichnet - 100;
    dc.setFont(m_fontMono33);
    text(dc, pf::HAlign::Right, x + 3116, ySumme, gesamtmasse);
    // The ri column's total is always printed as "100.0", whatever the rows add up to.
    text(dc, pf::HAlign::Right, x + 4816, ySumme, "100.0");
    dc.setFont(m_fontSerif31);
    text(dc, pf::HAlign::Right, x + 1700, ySumme, "Summe:");

    const std::string koepfe[] = {LadeText(6142, "Siebgröße"), LadeText(6143, "Rückstand"),
                                  LadeText(6144, "Rückstand"), LadeText(6145, "Summe"),
                                  LadeText(6146, "Durchgang"), LadeText(6147, "Anforderung")};
    const char *const einheiten[] = {"[mm]",      "M [kg]",    "ri [M.-%]",
                                     "Ri [M.-%]", "Pi [M.-%]", "[M.-%]"};
    for (int k = 0; k < 6; ++k) {
        kopfText(dc, X(k), y - 50, X(k + 1), y - 800, koepfe[k]);
        kopfText(dc, X(k), y - 400, X(k + 1), y - 800, einheiten[k]);
    }

    const int yEnde = y - 850 - 320 * gezeichnet;
    linie(dc, X(0), yEnde, X(6), yEnde);
    for (int k = 0; k <= 6; ++k)
        linie(dc, X(k), y, X(k), yEnde);
}

// A non-zero y moves the stored block position for this and later calls. The returned value is the
// y that the caller goes on with, which depends on which of the three layouts was drawn.
int CDruckSeite::ZeichneAuswaschen(pf::Dc &dc, int y)
{
    if (y != 0)
        m_ptAuswaschen.y = y;
    int xL = m_ptAuswaschen.x;
    const int yT = m_ptAuswaschen.y;
    int d = 1500;
    const bool gleis = m_pVersuch && m_pVersuch->IsGleisschotterPruefung();
    const std::string art = Teil(3, 0);
    // The sample counts as washed when section 3's field 0 is "0" and Teil(7, 2) is "0", or when
    // it is "1" and Teil(8, 2) is "0".
    const bool gewaschen = (art == "0" && Teil(7, 2) == "0") || (art == "1" && Teil(8, 2) == "0");

    Zustand zustand(dc);
    dc.setFontColor(pf::rgb(0, 0, 0));
    int zeile = 0;
    // Each call moves down one 320 row, with the label right-aligned at xL and the value
    // right-aligned at xL + d.
    const auto ausgabe = [&](const std::string &label, const std::string &wert) {
        const int yz = yT - 320 * zeile++;
        dc.setFont(m_fontSerif31);
        text(dc, pf::HAlign::Right, xL, yz, label);
        dc.setFont(m_fontMono33);
        text(dc, pf::HAlign::Right, xL + d, yz, wert);
    };

    // This branch also moves m_ptErgebnisliste and m_ptErgebnisse, so it must run before those
    // blocks are drawn.
    if (gewaschen) {
        m_ptAuswaschen.x = m_ptErgebnisliste.x;
        m_ptErgebnisliste.y = yT - 1440;
        m_ptErgebnisse.y = yT - 4640;
        xL = m_ptAuswaschen.x;
        d = 2900;
        if (gleis) {
            xL += 1000;
            d = 1300;
        }
        ausgabe(LadeText(6122, "getr. Probe M1 vor dem Auswaschen [g]:"), Teil(7, 7));
        ausgabe(LadeText(6123, "getr. Probe M2 nach dem Auswaschen [g]:"), Teil(7, 8));
        ausgabe(LadeText(6124, "Siebverlust [M.-%]:"), Teil(7, 9));
        ausgabe(LadeText(6125, "Feinanteil f [M.-%]:"), Teil(7, 10));
        return yT - 1040;
    }

    // Ballast masses of whole grams lose their ".0" and keep their right edge with two blanks.
    const auto masse = [gleis](std::string wert) {
        // "1234.0" becomes "1234  ", keeping its right edge. A bare ".0" is left alone because of
        // the size check.
        if (gleis && wert.size() > 2 && wert.ends_with(".0"))
            wert.replace(wert.size() - 2, 2, "  ");
        return wert;
    };
    // With a mass before sieving (field 13), three rows are printed; otherwise only the sample
    // mass from field 11 is.
    if (!Teil(3, 13).empty()) {
        ausgabe(LadeText(6131, "Probe vor Siebung [g]:"), masse(Teil(3, 13)));
        ausgabe(LadeText(6132, "Siebverlust [g]:"), masse(Teil(3, 14)));
        ausgabe(LadeText(6133, "Probe nach Siebung [g]:"), masse(Teil(3, 11)));
        return yT - 320;
    }
    ausgabe(LadeText(6130, "Probemenge [g]:"), masse(Teil(3, 11)));
    return yT + 320;
}

void CDruckSeite::ZeichneTitel(pf::Dc &dc, const std::string &titel)
{
    const pf::Rect &r = m_rcTitel;
    // Every line is centred on xM with top alignment.
    const int xM = (r.left + r.right) / 2;
    const std::string bezeichnung = Teil(18, 0);
    const bool gleis = m_pVersuch && m_pVersuch->IsGleisschotter();

    Zustand zustand(dc);
    dc.setFontColor(pf::rgb(0, 0, 0));
    dc.setAlignment({pf::HAlign::Center, pf::VAlign::Top});
    dc.setFont(m_fontSans35);
    dc.textAt({xM, r.top - 30}, titel);

    // The designation stays inside the title box: in a smaller face where it needs one, down
    // to the smallest legible one, and cut and marked beyond that.
    const int breite = r.right - r.left - 2 * kTitelRand;
    const auto zeile = [&](int y, const std::string &text, const pf::Font &grund) {
        // The text is fitted to one line of width breite; only the height of the result replaces
        // the base font's height, and only its first line is drawn.
        const KopfWert w = PasseKopfWertEin(dc, text, breite, 1, &grund);
        pf::Font f = grund;
        f.height = w.hoehe;
        dc.setFont(f);
        dc.textAt({xM, y}, w.zeilen.at(0));
    };
    int g = r.bottom;
    if (!gleis) {
        zeile(r.bottom + 500, " " + bezeichnung, m_fontMono45);
    } else if (const std::size_t p = bezeichnung.find("*1*"); p != std::string::npos) {
        zeile(r.bottom + 500, bezeichnung.substr(0, p), m_fontMono33);
        zeile(r.bottom + 220, bezeichnung.substr(p + 3), m_fontMono33);
        g = r.bottom - 200;
    } else {
        // Everything from a "*2*" or "*3*" marker onward is cut off for this line.
        std::string text = bezeichnung;
        if (const std::size_t q = text.find("*2*"); q != std::string::npos)
            text.erase(q);
        if (const std::size_t q = text.find("*3*"); q != std::string::npos)
            text.erase(q);
        // The font is chosen by the character count of the full designation, not of the cut text:
        // under 51 characters gives m_fontMono33.
        zeile(r.bottom + 500, text,
              ZeichenAnzahl(bezeichnung) < 51 ? m_fontMono33 : m_fontMono28Halbfett);
    }
    // The bottom edge runs from right to left at g, and lineTo continues from there up to the
    // top-left corner.
    linie(dc, r.right, g, r.left, g);
    dc.lineTo({r.left, r.top});
}
