/*
 * Lays out the printed statistics table as columns with widths and three heading rows, in a fixed
 * order: fixed columns, sieves, additional tests, petrography and material composition.
 * BaueTabelle reads the stored tests and requirements to decide which optional columns exist,
 * records where each block ends and whether the table up to each block fits the page width, and
 * splits the sieves into up to three parts when they do not fit. Heading texts carry prefixes that
 * ZerlegeZellformat reads back: "#C", "#R", "#L" for alignment and two digits for a span over
 * following columns.
 */
#include "StatTabelle.h"

#include "LangFile.h"
#include "Statistik.h"
#include "StringTool.h"
#include "VersuchTeile.h"

#include <cstdio>

void StatTabelle::AddSpalte(int breite, std::string_view kopf1, std::string_view kopf2,
                            std::string_view kopf3)
{
    // A negative width becomes 2000. aBreite and the three heading lists always grow together, so
    // index c names the same column in each.
    if (breite < 0)
        breite = 2000;
    aBreite.push_back(breite);
    nGesamtBreite += breite;
    aKopf[0].emplace_back(kopf1);
    aKopf[1].emplace_back(kopf2);
    aKopf[2].emplace_back(kopf3);
}

// Joins one heading row (0 to 2) with '|', one field per column even when it is empty.
std::string StatTabelle::Kopfzeile(int zeile) const
{
    std::string s;
    const auto &k = aKopf[static_cast<std::size_t>(zeile)];
    for (std::size_t i = 0; i < k.size(); ++i) {
        if (i > 0)
            s += '|';
        s += k[i];
    }
    return s;
}

CZellformat ZerlegeZellformat(std::string_view text)
{
    CZellformat f;
    // "#CDatum" gives "Datum" centered and "#08Petrographie" a centered span of 8; "#00x" still
    // spans 1. Anything else, "#X" included, is plain text in the default format.
    if (text.size() >= 2 && text[0] == '#') {
        const char c = text[1];
        if (c == 'C' || c == 'R' || c == 'L') {
            f.ausrichtung = c == 'C'   ? CZellformat::Mitte
                            : c == 'R' ? CZellformat::Rechts
                                       : CZellformat::Links;
            f.text = std::string(text.substr(2));
            return f;
        }
        if (text.size() >= 3 && c >= '0' && c <= '9' && text[2] >= '0' && text[2] <= '9') {
            f.spanne = std::max(1, (c - '0') * 10 + (text[2] - '0'));
            f.ausrichtung = CZellformat::Mitte;
            f.text = std::string(text.substr(3));
            return f;
        }
    }
    f.text = std::string(text);
    return f;
}

namespace {

// An empty text stays empty without a "#C" marker, so blank heading cells stay blank.
std::string C(int id, const char *text)
{
    if (!*text)
        return {};
    return "#C" + Uebersetzt(id, text);
}

std::string spanne(int n, const std::string &text)
{
    char buf[8];
    // The span is clamped to 0–99 so it always takes two digits; buf holds "#99" plus the
    // terminator.
    std::snprintf(buf, sizeof buf, "#%02d", n < 0 ? 0 : (n > 99 ? 99 : n));
    return buf + text;
}

struct Nebenspalte
{
    const char *key;
    int pos;
    int breite;
    const char *k1;
    const char *k2;
    const char *k3;
};

// Flags 0 ... 8 of other materials: the value at position pos of record group 2.
constexpr Nebenspalte kNeben[] = {
    {"VA_KORNF", 0, 2000, "Kornform", "", "[%]"},
    {"VA_PLATT", 1, 2000, "Plattigkeits-", "kennzahl", "[%]"},
    {"VA_FLIESSK", 2, 2000, "Fließ-", "koeffizient", "[s]"},
    {"VA_BRUCH", 3, 2000, "", "> 50", "[M.-%]"},
    {"VA_BRUCH", 4, 2000, "", "< 10", "[M.-%]"},
    {"VA_WASSERG", 5, 1800, "Wasser-", "gehalt", "[%]"},
    {"VA_ORGAN", 6, 2000, "Stoffe organischen", "Ursprungs", "unbedenklich ?"},
    {"VA_ROHDI", 11, 1800, "Rohdichte", "", "[g/cm³]"},
    {"VA_100MM", 8, 2000, "Körner", "länger 100mm", "[M.-%]"},
};

// The railway-ballast counterpart of kNeben: flags 0 to 6, reading group 2 positions 0 to 6.
constexpr Nebenspalte kNebenGS[] = {
    {"VA_GS_KORNFORM", 0, 2000, "Kornform", "", "[%]"},
    {"VA_GS_PLATTIGKEIT", 1, 2000, "Plattigkeits-", "kennzahl", "[%]"},
    {"VA_GS_WASSER", 2, 2000, "Wasser-", "aufnahme", "[%]"},
    {"VA_GS_KRISTALL", 3, 2000, "Kristalli-", "sation", "[%]"},
    {"VA_GS_LAENGER100", 4, 2000, "Körner", "länger 100mm", "[%]"},
    {"VA_GS_REINHEIT", 5, 2000, "", "Reinheit", "[%]"},
    {"VA_GS_UMWELT", 6, 2000, "Umweltver-", "träglichkeit", "bedingungsgem."},
};

int textId(const char *text)
{
    // Heading fragments have no ids of their own; one fixed id per text keeps them stable.
    unsigned h = 0;
    for (const char *p = text; *p; ++p)
        h = h * 31 + static_cast<unsigned char>(*p);
    // Ids fall in 7500–7899, and two different texts can share an id.
    return 7500 + static_cast<int>(h % 400);
}

std::string T(const char *text)
{
    return C(textId(text), text);
}

} // namespace

void CStatistik::BaueTabelle(StatTabelle &t, int seitenBreite, const StatRaender &raender) const
{
    // Starts from an empty layout, so every count, flag and end index below is recomputed.
    t = StatTabelle{};
    t.nArt = m_nArt;
    t.bGleisschotter = m_bGleisschotter;
    t.bPetro = IstPetroNoetig();
    t.bRczus = IstRczusNoetig();
    const int W = seitenBreite - raender.rechts;
    const int S = raender.siebBreite;

    // Which optional columns have values.
    const int anzFlags = m_bGleisschotter ? 7 : StatTabelle::kAnzFlags;
    std::vector<std::string_view> g0, g2;
    // Scans every test. A group 0 field 6 longer than two characters marks the alkali column, and
    // a non-empty group 2 field at a column's position sets that column's flag.
    for (const std::string &v : m_aVersuche) {
        const VersuchTeile teile(v);
        ZerlegeFelder(teile.gruppe[0], ';', g0);
        if (Feld(g0, 6).size() > 2)
            t.bAlkali = true;
        ZerlegeFelder(teile.gruppe[2], ';', g2);
        for (int k = 0; k < anzFlags; ++k) {
            const int pos = m_bGleisschotter ? kNebenGS[k].pos : kNeben[k].pos;
            if (!Feld(g2, std::size_t(pos)).empty())
                t.aFlags[std::size_t(k)] = true;
        }
    }
    // A flag survives only when its requirement key is needed.
    for (int k = 0; k < anzFlags; ++k)
        if (t.aFlags[std::size_t(k)] &&
            !IstNoetig(m_bGleisschotter ? kNebenGS[k].key : kNeben[k].key))
            t.aFlags[std::size_t(k)] = false;
    t.bAlkali = !m_bGleisschotter && t.bAlkali && IstNoetig("VA_ALKALI");

    t.AddSpalte(3000, Uebersetzt(7300, "Prüf-Nr."), "", "");
    t.AddSpalte(1600, Uebersetzt(7301, "Entnahme-"), Uebersetzt(7302, "Datum"), "");
    t.AddSpalte(1100, Uebersetzt(7303, "Siebung"), "", "");
    // Types other than Material add two identifying columns, so nFix ends up as 4, 5, 6 or 7.
    if (m_nArt != Material) {
        t.AddSpalte(2500, Uebersetzt(7304, "Vorschrift"), "", "");
        t.AddSpalte(4000, Uebersetzt(7305, "Material"), "", "");
    }
    if (t.bAlkali)
        t.AddSpalte(1800, T("Alkali-"), T("empfindlichkeits-"), T("klasse"));
    t.AddSpalte(1200, T("Anforde-"), T("rungs-"), T("gerecht"));
    t.nFix = t.AnzSpalten();
    const int F = t.nGesamtBreite;

    const CStringTool siebturm(Wert("SIEBTURM"));
    const int R = siebturm.empty() ? 0 : siebturm.GetFieldCount(';');
    t.nSiebe = R;
    // All sieves go on one page when they fit beside the fixed columns; otherwise halves, larger
    // first; otherwise thirds from d = 2R/3. R = 10 gives 10, 5+5 or 4+4+2; R = 7 gives 7, 4+3 or
    // 3+3+1.
    if (R * S + F <= W) {
        t.nTeil1 = R;
    } else {
        const int h = R / 2;
        if ((R - h) * S + F <= W) {
            t.nTeil1 = R - h;
            t.nTeil2 = h;
        } else {
            const int d = 2 * R / 3;
            t.nTeil1 = t.nTeil2 = R - d;
            t.nTeil3 = d - (R - d);
        }
    }
    const std::string titel = Uebersetzt(7306, "Siebkorn Durchgang");
    const std::string einheit = "[M.-%]";
    const int teilAnfang[3] = {0, t.nTeil1, t.nTeil1 + t.nTeil2};
    const int teilGroesse[3] = {t.nTeil1, t.nTeil2, t.nTeil3};
    // Only each part's first column carries the title and unit, spanned over the part's size, so
    // every split page repeats them; the middle row shows the sieve size.
    for (int i = 0; i < R; ++i) {
        std::string k1, k3;
        for (int p = 0; p < 3; ++p)
            if (teilGroesse[p] > 0 && i == teilAnfang[p]) {
                k1 = spanne(teilGroesse[p], titel);
                k3 = spanne(teilGroesse[p], einheit);
            }
        t.AddSpalte(S, k1, "#C" + siebturm.GetField(';', i), k3);
    }
    t.nSiebEnde = t.AnzSpalten();

    if (m_bGleisschotter) {
        for (int k = 0; k < 7; ++k)
            if (t.aFlags[std::size_t(k)]) {
                const Nebenspalte &n = kNebenGS[k];
                t.AddSpalte(n.breite, T(n.k1), T(n.k2), T(n.k3));
                t.aNebenPos.push_back(n.pos);
            }
    } else {
        for (int k = 0; k < StatTabelle::kAnzFlags; ++k) {
            // Flag 4 has no entry of its own: flags 3 and 4 form the breakage pair, and both
            // columns are added when either is set.
            if (k == 4)
                continue;
            if (k == 3) {
                if (t.aFlags[3] || t.aFlags[4]) {
                    t.AddSpalte(2000, spanne(2, Uebersetzt(7307, "Bruchflächigkeit")), "#C> 50",
                                "#C[M.-%]");
                    t.AddSpalte(2000, "", "#C< 10", "#C[M.-%]");
                    t.aNebenPos.push_back(3);
                    t.aNebenPos.push_back(4);
                }
                continue;
            }
            if (!t.aFlags[std::size_t(k)])
                continue;
            const Nebenspalte &n = kNeben[k];
            t.AddSpalte(n.breite, T(n.k1), T(n.k2), T(n.k3));
            // aNebenPos lists, per added column and in order, the group 2 field that column shows.
            t.aNebenPos.push_back(n.pos);
        }
    }
    t.nNebenEnde = t.AnzSpalten();
    t.nNeben = t.nNebenEnde - t.nSiebEnde;
    // The fit flags compare the running total, which counts every sieve unsplit, so a block fits
    // only if everything before it fits too.
    if (!m_bGleisschotter)
        t.bNebenPasst = t.nGesamtBreite < W;

    if (t.bPetro && !m_bGleisschotter) {
        // Eight columns under one spanned title; the "Summe" subheading over CA spans CA, CB and
        // CC.
        t.AddSpalte(2000, spanne(8, Uebersetzt(7308, "Petrographie")), T("Summe unbedenkl."),
                    T("Bestandteile"));
        t.AddSpalte(2000, T("Summe"), T("Flint"), "");
        t.AddSpalte(2000, "", "", "#CA1");
        t.AddSpalte(2000, "", "", "#CA2");
        t.AddSpalte(2000, "", "", "#CA3");
        t.AddSpalte(2000, "", spanne(3, Uebersetzt(textId("Summe"), "Summe")), "#CA");
        t.AddSpalte(2000, "", "", "#CB");
        t.AddSpalte(2000, "", "", "#CC");
        t.nPetro = 8;
        t.bPetroPasst = t.nGesamtBreite < W;
    }
    t.nPetroEnde = t.AnzSpalten();

    if (t.bRczus && !m_bGleisschotter) {
        const CStringTool namen(Wert("VA_RCZUS_MATERIALIEN"));
        std::vector<std::string> liste;
        // Names are '@'-separated, and empty fields are skipped.
        for (int i = 0, n = namen.GetFieldCount('@'); i < n; ++i) {
            std::string name = namen.GetField('@', i);
            if (!name.empty())
                liste.push_back(std::move(name));
        }
        const int j = static_cast<int>(liste.size());
        for (int i = 0; i < j; ++i) {
            std::string z1 = liste[std::size_t(i)];
            std::string z2;
            // A name over 15 characters breaks at the first blank from index 12 on: a blank at
            // index 14 puts 14 characters above and the rest below. Without such a blank the name
            // stays on one row.
            if (z1.size() > 15) {
                const std::size_t blank = z1.find(' ', 12);
                if (blank != std::string::npos) {
                    z2 = z1.substr(blank + 1);
                    z1 = z1.substr(0, blank);
                }
            }
            t.AddSpalte(2000,
                        i == 0 ? spanne(j, Uebersetzt(7309, "Stoffliche Zusammensetzung")) : "",
                        "#C" + z1, z2.empty() ? std::string() : "#C" + z2);
        }
        t.nRczus = j;
        t.bRczusPasst = t.nGesamtBreite < W;
    }
}
