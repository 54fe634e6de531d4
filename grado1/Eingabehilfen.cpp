#include "Eingabehilfen.h"

#include "Dezimal.h"
#include "Siebung.h"
#include "StringTool.h"
#include "Zahlen.h"

#include <algorithm>

namespace grado1 {

namespace {

constexpr int kMaxSiebe = 18;

std::size_t U(int i)
{
    return static_cast<std::size_t>(i);
}

std::string Feld(const std::string &liste, int i)
{
    return CStringTool(liste).GetField(';', i);
}

// Labels the sieve rows and, when asked, the pan row; the number of rows in use.
int BeschrifteZeilen(const std::vector<std::string> &siebe, bool mitSchale, CZeilenTexte &texte)
{
    for (auto &t : texte)
        t.clear();
    const int n = static_cast<int>(siebe.size());
    for (int i = 0; i < n; ++i)
        texte[U(i)] = siebe[U(i)];
    if (!mitSchale)
        return n;
    texte[U(n)] = "< " + (n ? siebe.back() : std::string());
    return n + 1;
}

// A column as read in the page's entry mode, rows von to bis - 1: entered cumulatively, an
// empty cell below a reading carries that reading, since nothing more was retained there.
CZeilenTexte Gelesen(const CZeilenTexte &spalte, int von, int bis, bool kumulativ)
{
    CZeilenTexte texte = spalte;
    if (!kumulativ)
        return texte;
    std::string letzte;
    for (int r = std::max(von, 0); r < bis && r < kHilfeZeilen; ++r) {
        if (texte[U(r)].empty())
            texte[U(r)] = letzte;
        else
            letzte = texte[U(r)];
    }
    return texte;
}

// One cell as a mass: its exact value, whether it can be computed with, whether it was typed.
struct CZelle
{
    CDezimal wert = 0;
    bool berechenbar = true;
    bool leer = true;
};

CZelle LiesZelle(const std::string &text)
{
    const bool berechenbar = IstBerechenbar(text);
    return {berechenbar ? LeseDezimal(text) : CDezimal(0), berechenbar, Trim(text).empty()};
}

// Each sieve's own mass of a column, rows von to bis - 1. Typed as running totals, a row's mass
// is its total less the one above it (the first from 0), so that sums, means and scaled masses
// are those of the same weighings typed mass by mass.
std::array<CZelle, kHilfeZeilen> Einzelmassen(const CZeilenTexte &spalte, int von, int bis,
                                              bool kumulativ)
{
    std::array<CZelle, kHilfeZeilen> massen;
    const CZeilenTexte gelesen = Gelesen(spalte, von, bis, kumulativ);
    CZelle oben;
    for (int r = 0; r < kHilfeZeilen; ++r) {
        const CZelle zelle = LiesZelle(gelesen[U(r)]);
        massen[U(r)] = zelle;
        if (!kumulativ || r < von || r >= bis)
            continue;
        massen[U(r)] = {zelle.wert - oben.wert, zelle.berechenbar && oben.berechenbar,
                        Trim(spalte[U(r)]).empty()};
        oben = zelle;
    }
    return massen;
}

// A computed mass with one decimal, or "--" when it is none a balance gives.
std::string Masse(const CDezimal &wert)
{
    const CDezimal gerundet = RundeDezimal(wert, 1);
    return IstBerechenbar(gerundet) ? FormatiereDezimal(gerundet, 1)
                                    : std::string(kNichtBerechenbar);
}

using CSpaltenWerte = std::array<std::optional<CDezimal>, kHilfeZeilen>;

// A column of each sieve's masses as the aid shows and hands it on, rows 0 to zeilen - 1 (the
// others as they are): row by row each mass rounded once; cumulative entry shows the running
// totals of those rounded masses, so that the page finds the same masses on each sieve either
// way. A cell stays empty where its sum (bezug, the running one in cumulative entry) is nothing,
// up to 0.0099, as the pages read it. nullopt is "--".
void Zeige(const CSpaltenWerte &massen, const CSpaltenWerte &bezug, int zeilen, bool kumulativ,
           CZeilenTexte &texte)
{
    const CDezimal nichts(99, 10000);
    std::optional<CDezimal> laufend = CDezimal(0), laufendBezug = CDezimal(0);
    for (int r = 0; r < kHilfeZeilen; ++r) {
        const auto &masse = massen[U(r)];
        if (!kumulativ || r >= zeilen) {
            texte[U(r)] = !masse || !bezug[U(r)]  ? std::string(kNichtBerechenbar)
                          : *bezug[U(r)] > nichts ? Masse(*masse)
                                                  : std::string();
            continue;
        }
        // A total after a mass that cannot be computed cannot be either.
        if (laufend && masse && laufendBezug && bezug[U(r)]) {
            *laufend += RundeDezimal(*masse, 1);
            *laufendBezug += RundeDezimal(*bezug[U(r)], 1);
        } else {
            laufend.reset();
        }
        texte[U(r)] = !laufend                 ? std::string(kNichtBerechenbar)
                      : *laufendBezug > nichts ? Masse(*laufend)
                                               : std::string();
        if (texte[U(r)] == kNichtBerechenbar)
            laufend.reset();
    }
}

// The column the page takes over, in its entry mode: a row with nothing on it lands as 0 in
// single entry (the page reads an empty item so) and as the total above it in cumulative entry.
std::string Spalte(const CZeilenTexte &texte, int zeilen, bool kumulativ)
{
    const CZeilenTexte gelesen = Gelesen(texte, 0, zeilen, kumulativ);
    std::string spalte;
    for (int r = 0; r < zeilen; ++r)
        spalte += gelesen[U(r)] + ";";
    return spalte + "ENDE";
}

// The sum of a row's weighings and their mean over n of them; none for a row with one that
// cannot be computed with.
struct CSumme
{
    std::optional<CDezimal> summe, mittel;
};

CSumme Summiere(const std::vector<CZelle> &zellen, int n)
{
    if (std::any_of(zellen.begin(), zellen.end(), [](const CZelle &z) { return !z.berechenbar; }))
        return {};
    // Exact, and rounded once when shown: a double holds no tenth of fifteen digits.
    CDezimal s = 0;
    for (const CZelle &z : zellen)
        s += z.wert;
    return {s, s / std::max(n, 1)};
}

// A mass row: its sum, and its mean over the non-empty cells.
void SummiereMassen(const std::array<std::string, 3> &texte, std::string &summe,
                    std::string &mittel)
{
    std::vector<CZelle> zellen;
    int n = 0;
    for (const std::string &t : texte) {
        zellen.push_back(LiesZelle(t));
        n += zellen.back().leer ? 0 : 1;
    }
    const CSumme s = Summiere(zellen, n);
    const CDezimal nichts(99, 10000);
    const auto text = [&](const std::optional<CDezimal> &wert) {
        return !wert ? std::string(kNichtBerechenbar) : *s.summe > nichts ? Masse(*wert) : "";
    };
    summe = text(s.summe);
    mittel = text(s.mittel);
}

} // namespace

std::vector<std::string> HilfeSiebe(const std::string &siebliste)
{
    std::vector<std::string> siebe = CStringTool(siebliste).GetFieldsUntilEmpty(';');
    if (siebe.size() > U(kMaxSiebe))
        siebe.resize(U(kMaxSiebe));
    return siebe;
}

std::string NormiereEingabe(const std::string &text)
{
    std::string normiert = text;
    NormiereMasse(normiert);
    return normiert;
}

// ---- four columns ----

void CVierSpalten::Lade(const std::string &werte, const std::string &siebliste, bool trocken,
                        bool kumulativ)
{
    m_bKumulativ = kumulativ;
    m_nZeilen = BeschrifteZeilen(HilfeSiebe(siebliste), trocken, m_astrSieb);
    for (int c = 0; c < kSpalten; ++c)
        for (int r = 0; r < kHilfeZeilen; ++r)
            m_astrMessung[U(c)][U(r)] = Feld(werte, c * kHilfeZeilen + r);
    BerechneSummen();
}

void CVierSpalten::BerechneSummen()
{
    std::array<std::array<CZelle, kHilfeZeilen>, kSpalten> massen;
    for (std::size_t c = 0; c < massen.size(); ++c)
        massen[c] = Einzelmassen(m_astrMessung[c], 0, m_nZeilen, m_bKumulativ);
    CSpaltenWerte summen;
    for (int r = 0; r < kHilfeZeilen; ++r) {
        std::vector<CZelle> zellen;
        for (const auto &spalte : massen)
            zellen.push_back(spalte[U(r)]);
        summen[U(r)] = Summiere(zellen, 1).summe;
    }
    Zeige(summen, summen, m_nZeilen, m_bKumulativ, m_astrSumme);
}

std::string CVierSpalten::GetWerte() const
{
    std::string werte;
    for (const auto &spalte : m_astrMessung)
        for (const std::string &t : spalte)
            werte += t + ";";
    return werte;
}

std::string CVierSpalten::GetSpalte() const
{
    return Spalte(m_astrSumme, m_nZeilen, m_bKumulativ);
}

// ---- two stages ----

void CZweiStufen::Lade(const std::string &werte, const std::string &siebliste, bool trocken,
                       bool kumulativ)
{
    m_bKumulativ = kumulativ;
    m_aSiebe = HilfeSiebe(siebliste);
    m_nGewaehlt = 1;
    std::string vorwahl = Feld(werte, 60);
    if (vorwahl.empty())
        vorwahl = Feld(siebliste, 1);
    for (int i = 0; i < std::ssize(m_aSiebe); ++i)
        if (m_aSiebe[U(i)] == vorwahl) {
            m_nGewaehlt = i;
            break;
        }
    // With fewer than two sieves the preselected row does not exist: nothing is chosen.
    if (m_nGewaehlt >= std::ssize(m_aSiebe))
        m_nGewaehlt = -1;
    m_nZeilen = BeschrifteZeilen(m_aSiebe, true, m_astrSieb);
    m_strM1 = trocken ? std::string() : Feld(werte, 69);
    for (int r = 0; r < kHilfeZeilen; ++r) {
        const bool inGebrauch = r < m_nZeilen;
        m_astrOben[U(r)] = inGebrauch ? Feld(werte, r) : "";
        m_astrUnten[U(r)] = inGebrauch ? Feld(werte, 20 + r) : "";
        m_astrTurm[U(r)].clear();
    }
    m_strG = Feld(werte, 61);
    m_strG1 = Feld(werte, 62);
    m_strG2 = Feld(werte, 63);
    BerechneStufen();
}

void CZweiStufen::WaehleZeile(int zeile)
{
    m_nGewaehlt = zeile < 0 ? 1 : zeile;
}

void CZweiStufen::BerechneStufen()
{
    // A scaled residue is a mass computed from typed masses: each lower sieve's own, rounded
    // once, half up, from its exact value, as by hand. Entered cumulatively, a column's total is
    // its last reading: G1 is the total on the smallest upper sieve, each lower reading less the
    // one above it is scaled, and a lower row lands at G1 plus the scaled masses down to it.
    const CDezimal g = LeseDezimal(m_strG);
    const CDezimal g2 = LeseDezimal(m_strG2);
    const CDezimal gEff = g > 0 ? g : CDezimal(1, 10000);
    for (int r = 0; r < m_nZeilen; ++r)
        (IsOben(r) ? m_astrUnten : m_astrOben)[U(r)].clear();
    const int ersteUntere = std::min(m_nGewaehlt + 1, m_nZeilen);
    const auto obenMassen = Einzelmassen(m_astrOben, 0, ersteUntere, m_bKumulativ);
    const auto untenMassen = Einzelmassen(m_astrUnten, ersteUntere, m_nZeilen, m_bKumulativ);
    // A mass that cannot be computed with leaves so whatever is computed from it, and so does a
    // total no balance gives.
    const auto text = [](const std::optional<CDezimal> &wert) {
        return wert ? Masse(*wert) : std::string(kNichtBerechenbar);
    };
    const auto berechenbar = [](const std::optional<CDezimal> &wert) {
        return wert && IstBerechenbar(RundeDezimal(*wert, 1));
    };
    std::optional<CDezimal> oben = CDezimal(0), unten = CDezimal(0);
    const auto zaehle = [](std::optional<CDezimal> &summe, const CZelle &masse) {
        if (summe && masse.berechenbar)
            *summe += masse.wert;
        else
            summe.reset();
    };
    for (int r = 0; r < m_nZeilen; ++r)
        zaehle(IsOben(r) ? oben : unten, (IsOben(r) ? obenMassen : untenMassen)[U(r)]);
    const bool gBerechenbar = IstBerechenbar(m_strG);
    // G2 is typed with one decimal: a stored G2 below what that shows (0.05) scales by no
    // factor a balance gives, nor does a factor or a mass of 10^15 and more.
    const bool g2Berechenbar = IstBerechenbar(m_strG2) && !(g2 > 0 && g2 < CDezimal(1, 20));
    const bool skaliert = !m_strG.empty() && !m_strG2.empty();
    std::optional<CDezimal> faktor;
    if (skaliert && gBerechenbar && g2Berechenbar && berechenbar(oben) && g2 > 0 &&
        (gEff - *oben) / g2 < CDezimal(kZahlGrenze))
        faktor = (gEff - *oben) / g2;
    // The lower rows: each sieve's scaled mass, shown as it is or, cumulatively, as the running
    // total from G1. A scaled mass or a total no balance gives is none. G below G1 is a typing
    // error: nothing passed the upper tower to be scaled up, and a negative mass on a sieve
    // would be judged. Without G, G2 or a positive G2 nothing is scaled.
    const bool allesBerechenbar = gBerechenbar && g2Berechenbar && berechenbar(oben);
    std::optional<CDezimal> laufend = m_bKumulativ ? oben : CDezimal(0);
    for (int r = 0; r < m_nZeilen; ++r) {
        const auto z = U(r);
        if (IsOben(r)) {
            m_astrTurm[z] = IstBerechenbar(m_astrOben[z]) ? m_astrOben[z] : kNichtBerechenbar;
            continue;
        }
        if (!skaliert || (allesBerechenbar && g2 <= 0)) {
            m_astrTurm[z].clear();
            continue;
        }
        std::optional<CDezimal> masse;
        if (allesBerechenbar && faktor && *faktor >= 0 && untenMassen[z].berechenbar)
            masse = RundeDezimal(untenMassen[z].wert * *faktor, 1);
        if (!m_bKumulativ)
            laufend = CDezimal(0);
        if (laufend && berechenbar(masse))
            *laufend += *masse;
        else
            laufend.reset();
        m_astrTurm[z] = text(berechenbar(laufend) ? laufend : std::nullopt);
    }
    std::optional<CDezimal> turm = CDezimal(0);
    for (int r = 0; r < m_nZeilen; ++r) {
        const std::string &t = m_astrTurm[U(r)];
        if (t.empty())
            continue;
        if (turm && IstBerechenbar(t))
            *turm = m_bKumulativ ? LeseDezimal(t) : *turm + LeseDezimal(t);
        else
            turm.reset();
    }
    const bool faktorZuGross = skaliert && allesBerechenbar && g2 > 0 && !faktor;
    m_strFaktor = skaliert && (!g2Berechenbar || faktorZuGross) ? kNichtBerechenbar
                  : skaliert && faktor && *faktor > 0           ? FormatiereDezimal(*faktor, 4)
                                                                : "";
    m_strG1 = text(berechenbar(oben) ? oben : std::nullopt);
    m_astrSumme[0] = m_strG1;
    m_astrSumme[1] = text(berechenbar(unten) ? unten : std::nullopt);
    m_astrSumme[2] = text(berechenbar(turm) ? turm : std::nullopt);
    m_strRest = text(gBerechenbar && berechenbar(oben) ? std::optional<CDezimal>(gEff - *oben)
                                                       : std::nullopt);
}

std::string CZweiStufen::GetWerte() const
{
    std::string werte;
    for (const CZeilenTexte *spalte : {&m_astrOben, &m_astrUnten, &m_astrTurm})
        for (const std::string &t : *spalte)
            werte += t + ";";
    const bool gewaehlt = m_nGewaehlt >= 0 && m_nGewaehlt < std::ssize(m_aSiebe);
    werte += (gewaehlt ? m_aSiebe[U(m_nGewaehlt)] : std::string()) + ";";
    for (const std::string *t : {&m_strG, &m_strG1, &m_strG2, &m_strRest, &m_strFaktor,
                                 &m_astrSumme[0], &m_astrSumme[1], &m_astrSumme[2], &m_strM1})
        werte += *t + ";";
    return werte;
}

std::string CZweiStufen::GetSpalte() const
{
    return Spalte(m_astrTurm, m_nZeilen, m_bKumulativ);
}

std::string CZweiStufen::GetSiebverfahren() const
{
    // Only a scaled lower-tower value makes the sieving two-stage; the upper rows' values are
    // those of an ordinary sieving.
    for (int r = 0; r < m_nZeilen; ++r)
        if (!IsOben(r) && !m_astrTurm[U(r)].empty())
            return "2";
    return "0";
}

// ---- three sievings ----

void CDreiSiebungen::Lade(const std::string &werte, const std::string &siebliste, bool trocken,
                          bool kumulativ)
{
    m_bKumulativ = kumulativ;
    m_nZeilen = BeschrifteZeilen(HilfeSiebe(siebliste), true, m_astrSieb);
    m_nUebergabe = Feld(werte, 70) == "1" ? 1 : 0;
    for (int c = 0; c < kSiebungen; ++c) {
        for (int r = 0; r < kHilfeZeilen; ++r)
            m_astrSiebung[U(c)][U(r)] = Feld(werte, c * kHilfeZeilen + r);
        m_astrMasse[0][U(c)] = Feld(werte, 60 + c);
        m_astrMasse[1][U(c)] = trocken ? std::string() : Feld(werte, 65 + c);
    }
    BerechneSummen();
}

void CDreiSiebungen::BerechneSummen()
{
    std::array<std::array<CZelle, kHilfeZeilen>, kSiebungen> massen;
    // A row's mean is that of the sievings made, whether the lab typed each sieve's mass or
    // running totals: a sieving with nothing on a sieve counts there with 0.
    int siebungen = 0;
    for (std::size_t c = 0; c < massen.size(); ++c) {
        massen[c] = Einzelmassen(m_astrSiebung[c], 0, m_nZeilen, m_bKumulativ);
        siebungen += std::any_of(m_astrSiebung[c].begin(), m_astrSiebung[c].begin() + m_nZeilen,
                                 [](const std::string &t) { return !t.empty(); })
                         ? 1
                         : 0;
    }
    CSpaltenWerte summen, mittel;
    for (int r = 0; r < kHilfeZeilen; ++r) {
        const CSumme s = Summiere({massen[0][U(r)], massen[1][U(r)], massen[2][U(r)]}, siebungen);
        summen[U(r)] = s.summe;
        mittel[U(r)] = s.mittel;
    }
    Zeige(summen, summen, m_nZeilen, m_bKumulativ, m_astrSumme);
    Zeige(mittel, summen, m_nZeilen, m_bKumulativ, m_astrMittel);
    for (std::size_t m = 0; m < 2; ++m)
        SummiereMassen(m_astrMasse[m], m_astrMasseSumme[m], m_astrMasseMittel[m]);
}

std::string CDreiSiebungen::GetWerte() const
{
    std::string werte;
    for (const auto &spalte : m_astrSiebung)
        for (const std::string &t : spalte)
            werte += t + ";";
    for (std::size_t m = 0; m < 2; ++m) {
        for (const std::string &t : m_astrMasse[m])
            werte += t + ";";
        werte += m_astrMasseSumme[m] + ";" + m_astrMasseMittel[m] + ";";
    }
    return werte + std::to_string(m_nUebergabe) + ";";
}

std::string CDreiSiebungen::GetSpalte() const
{
    return Spalte(m_nUebergabe == 1 ? m_astrMittel : m_astrSumme, m_nZeilen, m_bKumulativ);
}

std::string CDreiSiebungen::GetM1() const
{
    return m_nUebergabe == 1 ? m_astrMasseMittel[0] : m_astrMasseSumme[0];
}

std::string CDreiSiebungen::GetM2() const
{
    return m_nUebergabe == 1 ? m_astrMasseMittel[1] : m_astrMasseSumme[1];
}

std::string CDreiSiebungen::GetSiebverfahren() const
{
    int benutzt = 0;
    for (const auto &spalte : m_astrSiebung)
        benutzt += std::any_of(spalte.begin(), spalte.end(),
                               [](const std::string &t) { return !t.empty(); })
                       ? 1
                       : 0;
    return benutzt == 3 ? "4" : benutzt == 2 ? "3" : "0";
}

} // namespace grado1
