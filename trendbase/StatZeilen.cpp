/*
 * Turns the display lines of a statistics document into drawn table rows or into export cells,
 * using the same parsing for both. ZeichneZeile picks the kind of line by its prefix (heading,
 * INFO, horizontal rule, TEXT, STATISTIK) and treats anything else as a test record made of brace
 * groups. Setze or SetzeAlle has to run first: it copies the table layout and fixes each column's
 * left and right edge, which the drawing routines read through Links, Rechts, Sichtbar and
 * Bereich. Without a device the same routines append tab-ended cells instead; BaueExportText
 * gathers them, and SchreibeExportDatei converts them to CSV when asked and writes them in code
 * page 1252.
 */
#include "StatZeilen.h"

#include "LangFile.h"
#include "StringTool.h"
#include "TextEinpassen.h"
#include "platform/Codec.h"
#include "platform/Dc.h"
#include "platform/TextFile.h"

#include <algorithm>

namespace {

constexpr pf::Color kSchwarz = pf::rgb(0, 0, 0);

bool beginntMit(std::string_view text, std::string_view anfang)
{
    // substr clamps to the text's length, so a text shorter than anfang just compares unequal.
    return text.substr(0, anfang.size()) == anfang;
}

bool istZiffer(char c)
{
    return c >= '0' && c <= '9';
}

// Optional sign, digits, at most one point.
bool istZahl(std::string_view s, int *punkte = nullptr)
{
    // Example: "-3.5" passes with one point, and "5." passes too, while "-" and ".5" fail because
    // a digit must follow the optional sign; "1.2.3" reports two points through punkte yet returns
    // false.
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        ++i;
    if (i >= s.size() || !istZiffer(s[i]))
        return false;
    int p = 0;
    for (; i < s.size(); ++i) {
        if (s[i] == '.')
            ++p;
        else if (!istZiffer(s[i]))
            return false;
    }
    if (punkte)
        *punkte = p;
    return p <= 1;
}

// A tab, CR or LF inside a value would end its cell or row and let the rest start a new,
// unguarded cell; each becomes a blank.
std::string alsEineZelle(std::string_view s)
{
    std::string t(s);
    std::replace_if(
        t.begin(), t.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    return t;
}

void entferne(std::string &s, std::string_view teil)
{
    // The search restarts from the beginning after each erase, so pieces that only meet once an
    // inner match is gone are removed as well: "__**" loses its middle "_*" and then the "_*" left
    // behind, ending empty.
    for (std::size_t pos; (pos = s.find(teil)) != std::string::npos;)
        s.erase(pos, teil.size());
}

std::vector<std::string> felder(std::string_view text, char sep)
{
    // The field count is the number of separators plus one: an empty text gives one empty field,
    // "a;;b" gives three, and a trailing separator gives a last empty field.
    std::vector<std::string> f;
    std::size_t a = 0;
    for (;;) {
        const std::size_t e = text.find(sep, a);
        f.emplace_back(
            text.substr(a, e == std::string_view::npos ? std::string_view::npos : e - a));
        if (e == std::string_view::npos)
            break;
        a = e + 1;
    }
    return f;
}

std::string feld(const std::vector<std::string> &f, std::size_t i)
{
    // Fields past the end read as empty, so a short record leaves its remaining cells blank
    // instead of failing.
    return i < f.size() ? f[i] : std::string();
}

unsigned flagsVon(CZellformat::Ausrichtung a)
{
    return a == CZellformat::Mitte    ? pf::TextCenter
           : a == CZellformat::Rechts ? pf::TextRight
                                      : pf::TextLeft;
}

} // namespace

void SchreibeExportWert(std::string &ex, std::string_view wert)
{
    // A number with exactly one point gets a comma instead ("12.5" becomes "12,5"); whole numbers
    // stay as they are. Any other text that starts with a digit or one of ><=,.+-@ gets a leading
    // blank, so "1.2.3" is written as " 1.2.3" and "<0.1" as " <0.1".
    int punkte = 0;
    std::string w = alsEineZelle(wert);
    if (istZahl(w, &punkte)) {
        if (punkte == 1)
            std::replace(w.begin(), w.end(), '.', ',');
    } else if (!w.empty() && (istZiffer(w[0]) ||
                              std::string_view("><=,.+-@").find(w[0]) != std::string_view::npos)) {
        w.insert(w.begin(), ' ');
    }
    ex += w;
    ex += '\t';
}

void SchreibeExportText(std::string &ex, std::string_view text, int spanne)
{
    // Unlike SchreibeExportWert, a text starting with a digit is guarded even when it is a plain
    // number, so "12.5" is written as " 12.5". A leading sign or '@' is guarded only when the
    // whole is no number, so "-3" is left alone. Then come spanne tabs, at least one, so that the
    // cell after a heading spanning three columns lands in the right column.
    std::string t = alsEineZelle(text);
    if (!t.empty() &&
        (std::string_view("0123456789><=,.").find(t[0]) != std::string_view::npos ||
         (std::string_view("+-@").find(t[0]) != std::string_view::npos && !istZahl(t))))
        t.insert(t.begin(), ' ');
    ex += t;
    ex.append(std::size_t(std::max(1, spanne)), '\t');
}

std::string ExportAlsCsv(std::string_view text)
{
    std::string aus;
    aus.reserve(text.size() + text.size() / 16);
    std::size_t a = 0;
    // Each cell runs to the next tab, CR or LF; tabs become ';' and line breaks are copied. A cell
    // holding ';' or '"' is quoted with its inner quotes doubled, so a"b;c becomes "a""b;c".
    // Because the loop test is a <= size, a trailing separator still yields its final empty cell
    // before the check at the bottom ends the loop.
    while (a <= text.size()) {
        std::size_t e = text.find_first_of("\t\r\n", a);
        if (e == std::string_view::npos)
            e = text.size();
        const std::string_view zelle = text.substr(a, e - a);
        if (zelle.find_first_of(";\"") != std::string_view::npos) {
            aus += '"';
            for (char c : zelle) {
                if (c == '"')
                    aus += '"';
                aus += c;
            }
            aus += '"';
        } else {
            aus += zelle;
        }
        if (e >= text.size())
            break;
        aus += text[e] == '\t' ? ';' : text[e];
        a = e + 1;
    }
    return aus;
}

void CStatistikZeilen::SetzeAlle(const StatTabelle &tabelle, double faktor, int x0)
{
    // Shows every column in table order.
    std::vector<int> alle(std::size_t(tabelle.AnzSpalten()));
    for (std::size_t i = 0; i < alle.size(); ++i)
        alle[i] = int(i);
    Setze(tabelle, alle, faktor, x0);
}

void CStatistikZeilen::Setze(const StatTabelle &tabelle, const std::vector<int> &spalten,
                             double faktor, int x0)
{
    // Columns left out of spalten keep -1 on both edges, which is what Sichtbar tests. Indices
    // outside the table are skipped, and the order of spalten sets the order across the page.
    m_tabelle = tabelle;
    const std::size_t n = std::size_t(tabelle.AnzSpalten());
    m_links.assign(n, -1);
    m_rechts.assign(n, -1);
    // The running width is kept as a double and each edge is rounded from that sum, so rounding
    // errors do not add up and neighbouring columns share an edge: with x0 0, widths 100 and 100
    // at faktor 0.333 give edges 0, 33 and 67, not 0, 33 and 66.
    double x = 0;
    for (int s : spalten) {
        if (s < 0 || std::size_t(s) >= n)
            continue;
        m_links[std::size_t(s)] = x0 + int(x + 0.5);
        x += tabelle.aBreite[std::size_t(s)] * faktor;
        m_rechts[std::size_t(s)] = x0 + int(x + 0.5);
    }
    m_nAusdehnung = x0 + int(x + 0.5);
}

bool CStatistikZeilen::Bereich(int von, int bis, int &links, int &rechts) const
{
    // Scans the columns by index, clamped to the table, and takes the left edge of the first drawn
    // column and the right edge of the last one; hidden columns in between are passed over. Both
    // outputs stay -1 when no column in the range is drawn.
    links = rechts = -1;
    for (int c = std::max(0, von); c < bis && c < m_tabelle.AnzSpalten(); ++c)
        if (Sichtbar(c)) {
            if (links < 0)
                links = Links(c);
            rechts = Rechts(c);
        }
    return links >= 0;
}

void CStatistikZeilen::ZeichneText(pf::Dc &dc, int links, int rechts, const pf::Rect &r,
                                   const std::string &text, unsigned ausrichtung) const
{
    // An empty text draws nothing. The text is measured against the space between links and
    // rechts. On screen a text that does not fit is cut with a mark straight away; on paper the
    // face is shrunk first.
    if (text.empty())
        return;
    const int breite = rechts - links;
    const auto passt = [&](std::string_view t) { return dc.measureText(t).cx <= breite; };
    std::string gezeigt = text;
    const pf::Font schrift = dc.font();
    if (!passt(gezeigt)) {
        // On paper a text keeps its whole in a face a little smaller, down to the smallest a
        // reader takes in without effort; what still does not fit is cut and marked.
        if (m_bDruck && schrift.height > kLesbarMindesthoehe) {
            pf::Font kleiner = schrift;
            int gut = kLesbarMindesthoehe;
            int schlecht = schrift.height;
            // A binary search over the height: gut starts at kLesbarMindesthoehe, schlecht starts
            // at the current height, which is known not to fit, and each trial height replaces the
            // bound it proves. From 40 with a minimum of 24, say 32 fits, 36 does not, 34 fits and
            // 35 does not: 34 is used. gut is never tried at the minimum itself, so the cut below
            // still covers a text that is too wide even there.
            while (schlecht - gut > 1) {
                kleiner.height = (gut + schlecht) / 2;
                dc.setFont(kleiner);
                (passt(gezeigt) ? gut : schlecht) = kleiner.height;
            }
            kleiner.height = gut;
            dc.setFont(kleiner);
        }
        if (!passt(gezeigt))
            gezeigt = MitAuslassung(gezeigt, passt);
    }
    // The cell takes the row's top and bottom as given, so rows whose y runs either way are drawn
    // alike.
    pf::Rect zelle{links, r.top, rechts, r.bottom};
    dc.textInRect(gezeigt, zelle, pf::TextOneLine | pf::TextMiddle | ausrichtung);
    // Restores the caller's face after a shrink, so the next cell starts from the full size again.
    if (dc.font() != schrift)
        dc.setFont(schrift);
}

void CStatistikZeilen::ZeichneZelle(pf::Dc &dc, int links, int rechts, const pf::Rect &r,
                                    const std::string &text, unsigned ausrichtung) const
{
    // Both borders move inwards by Luecke, so the text gets the column width less twice the gap.
    ZeichneText(dc, links + Luecke(), rechts - Luecke(), r, text, ausrichtung);
}

void CStatistikZeilen::Abschluss(pf::Dc &dc, const pf::Rect &r) const
{
    // Draws the right border of the table at m_nAusdehnung over the row's height; record rows and
    // empty TEXT lines end with it.
    dc.setPen(pf::Pen{pf::PenStyle::Solid, 0, kSchwarz});
    dc.moveTo({m_nAusdehnung, r.top});
    dc.lineTo({m_nAusdehnung, r.bottom});
}

void CStatistikZeilen::ZeichneZeile(pf::Dc *dc, const pf::Rect &r, std::string_view zeile,
                                    std::string *ex) const
{
    // With neither a device nor an export string there is nothing to do. When both are given, the
    // device wins and the export string is not touched.
    if (!dc && !ex)
        return;
    if (beginntMit(zeile, "SPKO1:") || beginntMit(zeile, "SPKO2:") || beginntMit(zeile, "SPKO3:")) {
        ZeichneKopf(dc, r, zeile[4] - '1', ex);
        return;
    }
    if (beginntMit(zeile, "INFO:")) {
        const std::string_view rest = zeile.substr(5);
        // Text before the first '|' is the label and the rest is the value; without a '|' all of
        // it is the label and the value is empty. On screen the label sits between m_nInfoLabel
        // and m_nInfoWert from the row's left, and the value runs from m_nInfoWert to the right
        // edge.
        const std::size_t bar = rest.find('|');
        const std::string label(rest.substr(0, bar));
        const std::string wert(bar == std::string_view::npos ? std::string_view()
                                                             : rest.substr(bar + 1));
        if (dc) {
            ZeichneText(*dc, r.left + m_nInfoLabel, r.left + m_nInfoWert, r, label, pf::TextLeft);
            ZeichneText(*dc, r.left + m_nInfoWert, r.right, r, wert, pf::TextLeft);
        } else {
            SchreibeExportText(*ex, label);
            SchreibeExportText(*ex, wert);
        }
        return;
    }
    if (beginntMit(zeile, "HORIZ_LINIE:")) {
        if (dc) {
            // d turns the offsets towards the row's inside whichever way y runs, giving a bar 3
            // units high that starts 5 units in. The export writes no cell for the rule, but
            // BaueExportText still ends the line.
            const int d = r.top < r.bottom ? 1 : -1;
            dc->fillRect({r.left, r.top + 5 * d, r.right, r.top + 8 * d}, kSchwarz);
        }
        return;
    }
    if (beginntMit(zeile, "TEXT:")) {
        const std::string text(zeile.substr(5));
        // An empty TEXT line draws only the right border; in the export it becomes one empty cell.
        if (!dc) {
            SchreibeExportText(*ex, text);
        } else if (text.empty()) {
            Abschluss(*dc, r);
        } else {
            ZeichneText(*dc, r.left + m_nInfoWert, r.right, r, text, pf::TextLeft);
        }
        return;
    }
    if (beginntMit(zeile, "STATISTIK:")) {
        ZeichneStatistik(dc, r, zeile.substr(10), ex);
        return;
    }
    // Every line without a known prefix is a test record.
    ZeichneVersuch(dc, r, zeile, ex);
}

void CStatistikZeilen::ZeichneKopf(pf::Dc *dc, const pf::Rect &r, int zeile, std::string *ex) const
{
    // The heading line is indexed by column, so it needs an entry for every column of the table.
    // On screen the row gets a background fill up to the table's right end; on paper it is not
    // filled. Cells are framed with an empty brush so that the frame does not cover that fill.
    const auto &kopf = m_tabelle.aKopf[std::size_t(zeile)];
    const int n = m_tabelle.AnzSpalten();
    if (dc && !m_bDruck)
        dc->fillRect({r.left, r.top, m_nAusdehnung, r.bottom}, pf::rgb(255, 255, 224));
    if (dc) {
        dc->setPen(pf::Pen{pf::PenStyle::Solid, 0, kSchwarz});
        dc->setBrush(pf::Brush::null());
    }
    // A heading whose prefix spans several columns is read once, and c then jumps past the span,
    // clamped to the table end: a span of three from column 5 frames columns 5 to 7 as one cell
    // and resumes at 8. Hidden columns inside the span shrink the frame, and a span with no drawn
    // column draws nothing, yet the export still writes its text and one tab per spanned column.
    for (int c = 0; c < n;) {
        const CZellformat f = ZerlegeZellformat(kopf[std::size_t(c)]);
        const int ende = std::min(n, c + f.spanne);
        if (!dc) {
            SchreibeExportText(*ex, f.text, ende - c);
            c = ende;
            continue;
        }
        int links = -1, rechts = -1;
        if (Bereich(c, ende, links, rechts)) {
            dc->rectangle({links, r.top, rechts, r.bottom});
            ZeichneZelle(*dc, links, rechts, r, f.text, flagsVon(f.ausrichtung));
        }
        c = ende;
    }
}

void CStatistikZeilen::ZeichneWert(pf::Dc &dc, const pf::Rect &r, int spalte,
                                   std::string wert) const
{
    // wert is taken by value because the markers are stripped from it. Empty values and hidden
    // columns draw neither text nor marker.
    if (wert.empty() || !Sichtbar(spalte))
        return;
    const int links = Links(spalte);
    const int rechts = Rechts(spalte);
    const int d = r.top < r.bottom ? 1 : -1;
    // "_*" paints a red bar m_nMarkerBreite wide at the cell's left edge, and "_#" paints an
    // orange one; each marker is removed wherever it occurs. With both, the orange bar is painted
    // over the red one. The bars stay one unit inside the top and bottom.
    if (wert.find("_*") != std::string::npos) {
        dc.fillRect({links + d * 0, r.top + d, links + m_nMarkerBreite, r.bottom - d},
                    pf::rgb(255, 0, 0));
        entferne(wert, "_*");
    }
    if (wert.find("_#") != std::string::npos) {
        dc.fillRect({links, r.top + d, links + m_nMarkerBreite, r.bottom - d},
                    pf::rgb(255, 150, 0));
        entferne(wert, "_#");
    }
    ZeichneZelle(dc, links, rechts, r, wert, pf::TextCenter);
}

void CStatistikZeilen::ZeichneVersuch(pf::Dc *dc, const pf::Rect &r, std::string_view v,
                                      std::string *ex) const
{
    const StatTabelle &t = m_tabelle;
    const CStringTool versuch{std::string(v)};
    // Group 0 of the record holds the fixed columns, group 1 the sieve values, group 2 the
    // secondary tests by position, and groups 3 and 4 the petrography and recycled-composition
    // values separated by '@'.
    const std::vector<std::string> g0 = felder(versuch.GetDelimitedField("{", "}", 0), ';');
    const std::vector<std::string> g1 = felder(versuch.GetDelimitedField("{", "}", 1), ';');
    const std::vector<std::string> g2 = felder(versuch.GetDelimitedField("{", "}", 2), ';');
    const std::string petro = versuch.GetDelimitedField("{", "}", 3);
    const std::string rczus = versuch.GetDelimitedField("{", "}", 4);

    // The value shown in every column.
    std::vector<std::string> werte(std::size_t(t.AnzSpalten()));
    std::vector<bool> alsText(werte.size(), false);
    // The requirement column reads field 5 of group 0 and the alkali column reads field 6; every
    // other fixed column takes the next field in order from 0. With alkali and nFix 7, columns 0
    // to 4 read fields 0 to 4, column 5 reads field 6 and column 6 reads field 5. All fixed
    // columns except the requirement column are exported as text.
    const int anf = t.AnforderungsSpalte();
    const int alk = t.AlkaliSpalte();
    int g0i = 0;
    for (int c = 0; c < t.nFix; ++c) {
        if (c == anf)
            werte[std::size_t(c)] = feld(g0, 5);
        else if (c == alk)
            werte[std::size_t(c)] = feld(g0, 6);
        else
            werte[std::size_t(c)] = feld(g0, std::size_t(g0i++));
        alsText[std::size_t(c)] = c != anf;
    }
    for (int i = 0; i < t.nSiebe; ++i)
        werte[std::size_t(t.nFix + i)] = feld(g1, std::size_t(i));
    // aNebenPos gives the group 2 position for each secondary column, and the values are placed
    // from nSiebEnde on. Position 6 holds a code: "0" shows the translated yes, "1" shows no, and
    // anything else shows nothing; when bGleisschotter is set, the no also carries the red marker.
    for (std::size_t i = 0; i < t.aNebenPos.size(); ++i) {
        std::string w = feld(g2, std::size_t(t.aNebenPos[i]));
        if (t.aNebenPos[i] == 6) {
            if (t.bGleisschotter)
                w = w == "0"   ? Uebersetzt(6000, "ja")
                    : w == "1" ? Uebersetzt(6001, "nein") + "_*"
                               : std::string();
            else
                w = w == "0"   ? Uebersetzt(6000, "ja")
                    : w == "1" ? Uebersetzt(6001, "nein")
                               : std::string();
        }
        werte[std::size_t(t.nSiebEnde) + i] = w;
    }
    // Petrography and recycled-composition values fill their blocks in order; a block with more
    // columns than its list has values leaves the rest blank.
    const std::vector<std::string> p = felder(petro, '@');
    for (int i = 0; i < t.nPetro; ++i)
        werte[std::size_t(t.nNebenEnde + i)] = feld(p, std::size_t(i));
    const std::vector<std::string> rc = felder(rczus, '@');
    for (int i = 0; i < t.nRczus; ++i)
        werte[std::size_t(t.nPetroEnde + i)] = feld(rc, std::size_t(i));

    // The export writes every column of the table, whether drawn or not, with the raw values; the
    // translated yes or no of the requirement column exists only in the drawing below.
    if (!dc) {
        for (std::size_t c = 0; c < werte.size(); ++c) {
            if (alsText[c])
                SchreibeExportText(*ex, werte[c]);
            else
                SchreibeExportWert(*ex, werte[c]);
        }
        return;
    }

    auto block = [&](int von, int bis) {
        int links = -1, rechts = -1;
        if (Bereich(von, bis, links, rechts))
            dc->fillRect({links, r.top, rechts, r.bottom}, pf::rgb(255, 191, 191));
    };
    // A "_*" anywhere in the petrography or recycled-composition group shades the drawn extent of
    // that whole block before any text is drawn, so the values sit on top of the shading.
    if (t.nPetro > 0 && petro.find("_*") != std::string::npos)
        block(t.nNebenEnde, t.nPetroEnde);
    if (t.nRczus > 0 && rczus.find("_*") != std::string::npos)
        block(t.nPetroEnde, t.nPetroEnde + t.nRczus);

    for (int c = 0; c < t.nFix; ++c) {
        if (!Sichtbar(c))
            continue;
        // The requirement cell shows yes only when its field starts with '1'; an empty or other
        // field shows no with the red marker.
        if (c == anf) {
            const std::string &w = werte[std::size_t(c)];
            ZeichneWert(*dc, r, c,
                        !w.empty() && w[0] == '1' ? Uebersetzt(6000, "ja")
                                                  : Uebersetzt(6001, "nein") + "_*");
            continue;
        }
        // Other fixed values may carry a format prefix; a span widens the cell to the right edge
        // of the last drawn column it covers, but never past the fixed columns.
        const CZellformat f = ZerlegeZellformat(werte[std::size_t(c)]);
        int rechts = Rechts(c);
        for (int k = c + 1; k < std::min(t.nFix, c + f.spanne); ++k)
            if (Sichtbar(k))
                rechts = Rechts(k);
        ZeichneZelle(*dc, Links(c), rechts, r, f.text, flagsVon(f.ausrichtung));
    }
    // Sieve columns and all later columns go through ZeichneWert, and then the right border closes
    // the row.
    for (std::size_t c = std::size_t(t.nFix); c < werte.size(); ++c)
        ZeichneWert(*dc, r, int(c), werte[c]);
    Abschluss(*dc, r);
}

void CStatistikZeilen::ZeichneStatistik(pf::Dc *dc, const pf::Rect &r, std::string_view z,
                                        std::string *ex) const
{
    const StatTabelle &t = m_tabelle;
    // The text before '|' is the row's label. The value holds group 0 with the sieve values and
    // group 1 with the secondary tests, which are read through aNebenPos like a record's group 2.
    const std::size_t bar = z.find('|');
    const std::string label(z.substr(0, bar));
    const CStringTool wert{
        std::string(bar == std::string_view::npos ? std::string_view() : z.substr(bar + 1))};
    std::string g0 = wert.GetDelimitedField("{", "}", 0);
    const std::vector<std::string> g1 = felder(wert.GetDelimitedField("{", "}", 1), ';');

    std::vector<std::string> werte(std::size_t(t.AnzSpalten()));
    // A group 0 starting with 'X' is a list that begins one column earlier, in the last fixed
    // column, and runs on into the sieve columns up to nSiebEnde; any further items are dropped.
    // With nFix 6 its items land in columns 5, 6, 7 and so on. The c >= 0 test drops the first
    // item when there are no fixed columns.
    if (!g0.empty() && g0[0] == 'X') {
        const std::vector<std::string> x = felder(std::string_view(g0).substr(1), ';');
        int c = t.nFix - 1;
        for (std::size_t i = 0; i < x.size() && c < t.nSiebEnde; ++i, ++c)
            if (c >= 0)
                werte[std::size_t(c)] = x[i];
    } else {
        const std::vector<std::string> s = felder(g0, ';');
        for (int i = 0; i < t.nSiebe; ++i)
            werte[std::size_t(t.nFix + i)] = feld(s, std::size_t(i));
    }
    for (std::size_t i = 0; i < t.aNebenPos.size(); ++i)
        werte[std::size_t(t.nSiebEnde) + i] = feld(g1, std::size_t(t.aNebenPos[i]));

    // The label covers every fixed column except the last, and at least one column; that last
    // fixed column is left for the first 'X' item. In the export the label is followed by one tab
    // per covered column, so the values line up with the heading cells.
    const int labelSpalten = std::max(1, t.nFix - 1);
    if (!dc) {
        SchreibeExportText(*ex, label, labelSpalten);
        for (std::size_t c = std::size_t(labelSpalten); c < werte.size(); ++c)
            SchreibeExportWert(*ex, werte[c]);
        return;
    }
    int links = -1, rechts = -1;
    // On screen the label is right-aligned across the drawn part of those columns.
    if (Bereich(0, labelSpalten, links, rechts))
        ZeichneZelle(*dc, links, rechts, r, label, pf::TextRight);
    for (std::size_t c = std::size_t(labelSpalten); c < werte.size(); ++c)
        ZeichneWert(*dc, r, int(c), werte[c]);
}

std::string BaueExportText(const std::string &titel, const std::vector<std::string> &zeilen,
                           const CStatistikZeilen &renderer)
{
    // The title is flattened like any cell, so it cannot break the first line. Each display line
    // is run through ZeichneZeile without a device, so the renderer's table must be set first;
    // every row ends with its last cell's tab and then CR LF.
    std::string ex = "pramo Statistik Verwaltung - " + alsEineZelle(titel) + "\r\n";
    ex.reserve(zeilen.size() * 96);
    for (const std::string &z : zeilen) {
        renderer.ZeichneZeile(nullptr, pf::Rect{}, z, &ex);
        ex += "\r\n";
    }
    return ex;
}

bool SchreibeExportDatei(const std::string &pfad, const std::string &exportText)
{
    // The extension test is case-sensitive: ".CSV" gets the tab-separated text. The conversion to
    // code page 1252 runs after the CSV step, on the whole text.
    const bool csv = pfad.size() >= 4 && pfad.compare(pfad.size() - 4, 4, ".csv") == 0;
    return pf::SaveFile(pfad, pf::utf8ToCp1252(csv ? ExportAlsCsv(exportText) : exportText));
}
