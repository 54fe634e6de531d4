/*
 * Builds, parses and draws the table that classifies aggregate by alkali sensitivity. Two text
 * layouts are built once and cached. Cells are stored as "{c r c2 r2|attributes|text}" groups and
 * grid lines as "{c1 r1 c2 r2 1}" groups, all in column and row indices of an 11-by-100 grid.
 * ZeichneAlkaliSeite parses both layouts back and maps the indices to page coordinates from fixed
 * column widths and row heights. It replaces "#key" texts with values from the test's
 * "key:value|..." data, then draws the cells, then the lines, then the closing sentences below the
 * lowest line.
 */
#include "DruckHilfen.h"
#include "DruckSeite.h"
#include "DruckText.h"
#include "StringTool.h"
#include "Versuch.h"

#include <cstdio>
#include <map>

namespace {

// These are column boundaries, not columns: ten columns need indices 0 to 10. leseIndizes rejects
// any column index of 11 or more, so every index it returns stays inside spalte[].
constexpr int kSpalten = 11;
// These are the row boundaries a layout may use. Only 0 to 29 are used, but leseIndizes accepts up
// to 99, and ZeichneAlkaliSeite computes coordinates for all of them.
constexpr int kZeilen = 100;

// Attribute words are separated by blanks. Drawing reads only a_L or a_R for alignment (anything
// else is centred) and s_3 or f_mono for the font; all other words are carried along without
// effect.
const char *const kUeberschrift = "a_L s_3 fa_B  f_serif";
const char *const kLabel = "a_L s_0  f_serif";
const char *const kEinheit = "a_C s_0  f_serif";
const char *const kWert = "a_C s_0  f_mono";

// Appends one cell that covers column c and rows r to r+hoehe. For example, c=0, r=16, hoehe=2
// gives "{0 16 1 18|...|Erweichte Körner}". The text must not contain '|' or '}', because
// LeseAlkaliZellen splits on both.
void zelle(std::string &layout, int c, int r, const char *attribute, const std::string &text,
           int hoehe = 1)
{
    // The 32 bytes hold four indices of this grid with room to spare, and snprintf truncates
    // rather than overruns.
    char zelle[32];
    std::snprintf(zelle, sizeof zelle, "%d %d %d %d", c, r, c + 1, r + hoehe);
    layout.append("{").append(zelle).append("|").append(attribute).append("|").append(text).append(
        "}");
}

// Cells c0.. of one row, one after another.
void zellen(std::string &layout, int r, int c0, const char *attribute,
            std::initializer_list<std::string> texte)
{
    int c = c0;
    for (const std::string &t : texte)
        zelle(layout, c++, r, attribute, t);
}

// The keys "#M<k><ll>" of the size classes k0..k0+n-1.
void mZellen(std::string &layout, int r, int c0, int k0, int n, const char *menge)
{
    // For example, k0=2, n=4 and menge "00" write #M200, #M300, #M400 and #M500 into columns c0 to
    // c0+3. Size class k always sits in column 4+k, so callers that start at class 2 pass c0=6.
    for (int i = 0; i < n; ++i)
        zelle(layout, c0 + i, r, kWert, "#M" + std::to_string(k0 + i) + menge);
}

std::string bauZellenlayout()
{
    std::string l;
    // Six size classes, 1/2 up to > 32. Class index k goes in column 4+k, and the M and B keys use
    // the same k.
    const std::initializer_list<std::string> klassen6 = {"1/2",  "2/4",   "4/8",
                                                         "8/16", "16/32", "> 32"};
    zelle(l, 0, 0, kUeberschrift, "Korngrößenverteilung (Abschnitte A.4.2 und A.4.3)");
    zelle(l, 0, 1, kLabel, "Prüfkornklasse");
    zellen(l, 1, 1, kEinheit, {"mm", "Summe", "< 1", "1/2", "2/4", "4/8", "8/16", "16/32", "> 32"});
    zelle(l, 0, 2, kLabel, "Masse");
    zelle(l, 1, 2, kEinheit, "g");
    zelle(l, 0, 3, kLabel, "Anteil");
    zelle(l, 1, 3, kEinheit, "M.-%");
    // Eight value columns, 2 to 9, sit under Summe, < 1 and on up to > 32. #A<i> is the mass and
    // #AP<i> the percentage of the same class.
    for (int i = 0; i < 8; ++i) {
        zelle(l, 2 + i, 2, kWert, "#A" + std::to_string(i));
        zelle(l, 2 + i, 3, kWert, "#AP" + std::to_string(i));
    }

    zelle(l, 0, 4, kUeberschrift, "Petrografische Prüfung (Abschnitt A.5.3)");
    zelle(l, 0, 5, kLabel, "Prüfkornklasse");
    zellen(l, 5, 5, kEinheit, {"mm", "4/8", "8/16", "16/32", "> 32"});
    const std::pair<const char *, const char *> petro[] = {
        {"Einwaage", "g"},
        {"Alkaliunempfindliche Bestandteile", "M.-%"},
        {"Flint", "M.-%"},
        {"Opalsandstein einschl. Kieselkreide und fragliche Bestandteile", "M.-%"}};
    // One key suffix per petrography row, so row 6+i reads M2<s> to M5<s>, which are the four
    // classes from 4/8 upward.
    const char *const petroMengen[] = {"00", "02", "04", "06"};
    for (int i = 0; i < 4; ++i) {
        zelle(l, 0, 6 + i, kLabel, petro[i].first);
        zelle(l, 5, 6 + i, kEinheit, petro[i].second);
        mZellen(l, 6 + i, 6, 2, 4, petroMengen[i]);
    }

    zelle(l, 0, 10, kUeberschrift,
          "Prüfung des Anteils an alkaliempfindlichen Bestandteilen (Abschnitte A.6.3 und A.7.3)");
    zelle(l, 0, 11, kLabel, "Prüfkornklasse");
    zelle(l, 3, 11, kEinheit, "mm");
    zellen(l, 11, 4, kEinheit, klassen6);
    zelle(l, 0, 12, kLabel, "Einwaage");
    zelle(l, 3, 12, kEinheit, "g");
    // Both weighings cover all six classes, with keys M013 to M513 and M014 to M514.
    mZellen(l, 12, 4, 0, 6, "13");
    zelle(l, 0, 13, kLabel, "Masse nach NaOH-Test (abzügl. G<t>NW<n>)");
    zelle(l, 3, 13, kEinheit, "g");
    mZellen(l, 13, 4, 0, 6, "14");
    zelle(l, 0, 14, kLabel, "Opalsandstein u. reaktionsfähiger Flint");
    zelle(l, 3, 14, kEinheit, "M.-%");
    // Suffix 16 is split over two rows. Classes 1/2 and 2/4 show it in row 14 under the combined
    // label, and classes 4/8 and up show it in row 15. The other cells of each row stay empty, so
    // the line layout can merge them.
    mZellen(l, 14, 4, 0, 2, "16");
    zellen(l, 14, 6, kWert, {"", "", "", ""});
    zelle(l, 0, 15, kLabel, "Opalsandstein");
    zelle(l, 3, 15, kEinheit, "M.-%");
    zellen(l, 15, 4, kWert, {"", ""});
    mZellen(l, 15, 6, 2, 4, "16");
    // This label spans rows 16 and 17, so it is centred across the g row and the M.-% row below
    // it.
    zelle(l, 0, 16, kLabel, "Erweichte Körner", 2);
    zelle(l, 3, 16, kEinheit, "g");
    mZellen(l, 16, 6, 2, 4, "17");
    zelle(l, 3, 17, kEinheit, "M.-%");
    mZellen(l, 17, 6, 2, 4, "18");
    const std::tuple<const char *, const char *, const char *> naoh[] = {
        {"Flintrohdichte", "kg/m³", "11"},
        {"Reaktionsfähiger Flint", "M.-%", "19"},
        {"5x Opalsandstein + reaktionsfähiger Flint", "M.-%", "20"}};
    for (int i = 0; i < 3; ++i) {
        zelle(l, 0, 18 + i, kLabel, std::get<0>(naoh[i]));
        zelle(l, 3, 18 + i, kEinheit, std::get<1>(naoh[i]));
        mZellen(l, 18 + i, 6, 2, 4, std::get<2>(naoh[i]));
    }

    zelle(l, 0, 21, kUeberschrift,
          "Einstufung in der Alkaliempfindlichkeitsklassen (Tabellen 1 und 2)");
    zelle(l, 0, 22, kLabel, "Kornklasse");
    zelle(l, 3, 22, kEinheit, "mm");
    zellen(l, 22, 4, kEinheit, klassen6);
    const char *const klassen[] = {"EI-O", "EII-O", "EIII-O", "EI-OF", "EII-OF", "EIII-OF"};
    // Class rows run from 23 to 28. Each group label sits in the middle row of its three rows (24
    // and 27). Each B key is class k followed by row a, so #B31 is 8/16 in EII-O.
    for (int a = 0; a < 6; ++a) {
        const int r = 23 + a;
        if (a == 1)
            zelle(l, 0, r, kLabel, "Opalsandstein");
        if (a == 4)
            zelle(l, 0, r, kLabel, "Opalsandstein und Flint");
        zelle(l, 2, r, kWert, "");
        zelle(l, 3, r, kEinheit, klassen[a]);
        for (int k = 0; k < 6; ++k)
            zelle(l, 4 + k, r, kWert, "#B" + std::to_string(k) + std::to_string(a));
    }
    return l;
}

// Appends one segment with two-digit zero padding and a trailing width of 1. LeseAlkaliLinien
// ignores the width, and leseIndizes reads "05" as 5.
void strecke(std::string &linien, int c1, int r1, int c2, int r2)
{
    char t[40];
    std::snprintf(t, sizeof t, "{%02d %02d %02d %02d 1}", c1, r1, c2, r2);
    linien += t;
}

// Along row r from column a to column b, one grid step each.
void waagerecht(std::string &linien, int r, int a, int b)
{
    for (int c = a; c < b; ++c)
        strecke(linien, c, r, c + 1, r);
}

// Along column c from row a to row b.
void senkrecht(std::string &linien, int c, int a, int b)
{
    for (int r = a; r < b; ++r)
        strecke(linien, c, r, c, r + 1);
}

std::string bauLinienlayout()
{
    std::string l;
    // Full-width rules. Rows 16 to 20 are left out here because their segments over columns 4 to 6
    // must stay open.
    for (int r : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 21, 22, 23, 26, 29})
        waagerecht(l, r, 0, 10);
    // The rule breaks over columns 4 and 5, so the empty area of rows 15 to 20 for classes 1/2 and
    // 2/4 becomes one box.
    for (int r : {16, 18, 19, 20}) {
        waagerecht(l, r, 0, 4);
        waagerecht(l, r, 6, 10);
    }
    // Row 17 only separates the g and M.-% cells of the soft-grain pair; columns 0 to 3 hold the
    // two-row label.
    waagerecht(l, 17, 3, 4);
    waagerecht(l, 17, 6, 10);
    // These rules start at column 3, so the group labels in columns 0 to 2 each cover three class
    // rows.
    for (int r : {24, 25, 27, 28})
        waagerecht(l, r, 3, 10);

    for (int c : {0, 10})
        senkrecht(l, c, 0, 29);
    senkrecht(l, 2, 1, 4);
    senkrecht(l, 3, 1, 4);
    senkrecht(l, 3, 23, 29);
    senkrecht(l, 4, 1, 4);
    senkrecht(l, 4, 11, 21);
    senkrecht(l, 4, 22, 29);
    senkrecht(l, 5, 1, 4);
    senkrecht(l, 5, 11, 15);
    senkrecht(l, 5, 22, 29);
    // Columns 7 to 9 stop at row 14 and restart at row 15, which merges the four empty cells of
    // row 14 into one.
    for (int c : {6, 7, 8, 9}) {
        senkrecht(l, c, 1, 4);
        senkrecht(l, c, 5, 10);
        if (c == 6) {
            senkrecht(l, c, 11, 21);
        } else {
            senkrecht(l, c, 11, 14);
            senkrecht(l, c, 15, 21);
        }
        senkrecht(l, c, 22, 29);
    }
    return l;
}

// The first four blank-separated whole numbers: column, row, column, row. False unless they
// are there and each is an index of the grid.
bool leseIndizes(std::string_view text, int (&werte)[4])
{
    std::size_t i = 0;
    for (int n = 0; n < 4; ++n) {
        while (i < text.size() && text[i] == ' ')
            ++i;
        const std::size_t anfang = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        // Parsing fails when there are no digits, more than three digits, or a number followed by
        // anything other than a blank or the end. The three-digit limit keeps stoi far from
        // overflow.
        if (i == anfang || i - anfang > 3 || (i < text.size() && text[i] != ' '))
            return false;
        werte[n] = std::stoi(std::string(text.substr(anfang, i - anfang)));
        // Even positions are columns and odd positions are rows, each with its own bound, so later
        // lookups cannot leave spalte[] or zeile[].
        if (werte[n] >= (n % 2 == 0 ? kSpalten : kZeilen))
            return false;
    }
    return true;
}

} // namespace

const std::string &AlkaliZellenlayout()
{
    // Built on the first call only, as a function-local static. The returned reference stays valid
    // for the rest of the program.
    static const std::string layout = bauZellenlayout();
    return layout;
}

const std::string &AlkaliLinienlayout()
{
    static const std::string layout = bauLinienlayout();
    return layout;
}

std::vector<AlkaliZelle> LeseAlkaliZellen(const std::string &layout)
{
    std::vector<AlkaliZelle> zellen;
    const CStringTool t(layout);
    for (int i = 0;; ++i) {
        // The loop ends at the first empty result, so an empty group also ends the list. A group
        // whose indices do not parse is skipped without stopping the loop.
        const std::string gruppe = t.GetDelimitedField("{", "}", i);
        if (gruppe.empty())
            break;
        const CStringTool g(gruppe);
        AlkaliZelle z;
        int werte[4];
        if (!leseIndizes(g.GetField('|', 0), werte))
            continue;
        z.c = werte[0];
        z.r = werte[1];
        z.c2 = werte[2];
        z.r2 = werte[3];
        z.attribute = g.GetField('|', 1);
        z.text = g.GetField('|', 2);
        zellen.push_back(std::move(z));
    }
    return zellen;
}

std::vector<AlkaliLinie> LeseAlkaliLinien(const std::string &layout)
{
    std::vector<AlkaliLinie> linien;
    const CStringTool t(layout);
    for (int i = 0;; ++i) {
        const std::string gruppe = t.GetDelimitedField("{", "}", i);
        if (gruppe.empty())
            break;
        // A fifth number, a line width, has no meaning here.
        int werte[4];
        if (!leseIndizes(gruppe, werte))
            continue;
        linien.push_back({werte[0], werte[1], werte[2], werte[3]});
    }
    return linien;
}

std::map<std::string, std::string> LeseAlkaliDaten(const std::string &daten)
{
    std::map<std::string, std::string> werte;
    const CStringTool t(daten);
    for (int i = 0;; ++i) {
        // Entries are "key:value" pairs separated by '|'. An empty entry ends reading, a repeated
        // key keeps its last value, and a ':' inside a value cuts the value off there.
        const std::string eintrag = t.GetField('|', i);
        if (eintrag.empty())
            break;
        const CStringTool e(eintrag);
        werte[e.GetField(':', 0)] = e.GetField(':', 1);
    }
    return werte;
}

void CDruckSeite::ZeichneAlkaliSeite(pf::Dc &dc)
{
    const std::map<std::string, std::string> daten =
        LeseAlkaliDaten(m_pVersuch ? GetAlkaliDaten(*m_pVersuch) : std::string());
    const auto wert = [&](const std::string &key) { return GetMapWert(daten, key); };
    const int x = m_ptAlkali.x;
    const int y = m_ptAlkali.y;

    const pf::Font schriftAlt = dc.font();
    CDCZustand zustand(dc, pf::Background::Transparent);
    dc.setPen(pf::Pen{pf::PenStyle::Solid, 10, pf::rgb(0, 0, 0)});

    dc.setFont(m_fontSerif42);
    drucken::text(
        dc, pf::HAlign::Left, x, y,
        LadeText(6184, "Einstufung von Gesteinskörnung in Alkaliempfindlichkeitsklassen"));
    drucken::text(dc, pf::HAlign::Left, x, y - 460,
                  LadeText(6185, "nach DAfStb-Richtlinie 'Vorbeugende Maßnahmen gegen schädigende "
                                 "Alkalireaktion im Beton Anhang A'"));
    dc.setFont(m_fontSerif31);
    drucken::text(dc, pf::HAlign::Left, x, y - 1260, LadeText(6186, "Korngruppe:    "));
    dc.setFont(m_fontSerif31Fett);
    drucken::text(dc, pf::HAlign::Left, x + 2000, y - 1260,
                  wert("KG1") + "/" + wert("KG2") + " mm");

    int spalte[kSpalten];
    // Ten widths give boundaries spalte[0] to spalte[10], making the table 16500 wide; for
    // example, spalte[3] = x+6000.
    const int breiten[] = {2000, 1500, 2500, 1500, 1500, 1500, 1500, 1500, 1500, 1500};
    spalte[0] = x;
    for (int c = 1; c < kSpalten; ++c)
        spalte[c] = spalte[c - 1] + breiten[c - 1];
    int zeile[kZeilen];
    // y falls down the page. Rows 0, 4, 10 and 20 are 600 high and all others 500, so zeile[1] =
    // y-2320 and zeile[2] = y-2820.
    zeile[0] = y - 1720;
    for (int r = 1; r < kZeilen; ++r)
        zeile[r] = zeile[r - 1] - (r == 1 || r == 5 || r == 11 || r == 21 ? 600 : 500);

    for (const AlkaliZelle &z : LeseAlkaliZellen(AlkaliZellenlayout())) {
        // The rectangle is inset 20 on the left and 80 on the right within the column bounds. Top
        // and bottom are row boundaries, so a two-row cell is centred over both rows.
        pf::Rect rect{spalte[z.c] + 20, zeile[z.r], spalte[z.c2] - 80, zeile[z.r2]};
        const CStringTool attribute(z.attribute);
        const auto hat = [&](const char *wort) {
            for (int i = 0; i < attribute.GetFieldCount(' '); ++i)
                if (attribute.GetField(' ', i) == wort)
                    return true;
            return false;
        };
        const unsigned ausrichtung = hat("a_L")   ? pf::TextLeft
                                     : hat("a_R") ? pf::TextRight
                                                  : pf::TextCenter;
        dc.setFont(hat("s_3")      ? m_fontSerif31Fett
                   : hat("f_mono") ? m_fontMono33Fett
                                   : m_fontSerif31);
        std::string text = z.text;
        // A leading '#' turns the rest of the text into a key; for example, "#M200" shows the
        // value stored under M200.
        if (!text.empty() && text[0] == '#')
            text = wert(text.substr(1));
        const unsigned flags = ausrichtung | pf::TextMiddle | pf::TextOneLine | pf::TextNoClip;
        // The search starts at index 1, so a '<' in the first character alone does not trigger the
        // piecewise path.
        if (text.find('<', 1) == std::string::npos) {
            dc.setAlignment({pf::HAlign::Left, pf::VAlign::Top});
            dc.textInRect(text, rect, flags);
            continue;
        }
        // Lowered and raised pieces one after another.
        dc.moveTo({rect.left, rect.top});
        dc.setAlignment({pf::HAlign::Left, pf::VAlign::Top, true});
        std::string rest = text;
        while (!rest.empty()) {
            const std::size_t tag = rest.find('<');
            std::string stueck;
            int versatz = 0;
            if (tag != std::string::npos && tag > 0) {
                stueck = rest.substr(0, tag);
                // <t> lowers the text that follows by 90, <n> raises it by 90, and any other
                // letter keeps the level; the three marker characters are dropped. For example,
                // "abzügl. G<t>NW<n>)" draws "...G", then "NW" 90 lower, then ")" back on the
                // first level. Offsets add up, so two <t> markers lower the text by 180.
                const char art = tag + 1 < rest.size() ? rest[tag + 1] : 0;
                versatz = art == 't' ? -90 : art == 'n' ? 90 : 0;
                rest = tag + 3 <= rest.size() ? rest.substr(tag + 3) : std::string();
            } else {
                stueck = rest;
                rest.clear();
            }
            dc.textInRect(stueck, rect, flags);
            rect.top += versatz;
            // The next piece starts where dc.currentPosition() reports the previous piece ended,
            // which relies on the alignment set before this loop.
            rect.left = dc.currentPosition().x;
        }
        dc.setAlignment({pf::HAlign::Left, pf::VAlign::Top});
    }

    // Every vertical line reaches row 29, so tiefste ends as zeile[29], and the closing text sits
    // 300 below the table.
    int tiefste = zeile[0];
    for (const AlkaliLinie &l : LeseAlkaliLinien(AlkaliLinienlayout())) {
        drucken::linie(dc, spalte[l.c1], zeile[l.r1], spalte[l.c2], zeile[l.r2]);
        tiefste = std::min(tiefste, zeile[l.r2]);
    }

    int yy = tiefste - 300;
    drucken::Fliesstext(dc, x, yy)(m_fontSerif31,
                                   LadeText(6187, "Die Korngruppe/Lieferkörnung        "))(
        m_fontSerif31Fett, wert("KG1") + "/" + wert("KG2") + " mm")(
        m_fontSerif31, "         " + LadeText(6188, "ist als        "))(
        m_fontSerif31Fett,
        wert("E_O") + " - " + wert("E_OF"))(m_fontSerif31, LadeText(6189, "        einzustufen."));
    yy -= 500;
    drucken::Fliesstext(dc, x, yy)(m_fontSerif31Fett, LadeText(6293, "Bemerkungen") + ":");
    drucken::Fliesstext(dc, x + 4000, yy)(
        m_fontSerif31, LadeText(7501, "Dies ist eine Einzelprüfung. Die maßgebliche Einstufung "
                                      "erfolgt durch die Zertifizierungsstelle."));
    dc.setFont(schriftAlt);
}
