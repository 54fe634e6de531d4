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

// siebungen: for a residue row, the weighings that were made (a cell left empty in one of them
// weighs 0 and counts); without it, the non-empty texts count.
void Summiere(const std::vector<const std::string *> &texte, std::string &summe,
              std::string *mittel, int siebungen = -1)
{
    // A weighing that cannot be computed with leaves its row so.
    if (std::any_of(texte.begin(), texte.end(),
                    [](const std::string *t) { return !IstBerechenbar(*t); })) {
        summe = kNichtBerechenbar;
        if (mittel)
            *mittel = kNichtBerechenbar;
        return;
    }
    // Exact, and rounded once: a double holds no tenth of fifteen digits.
    CDezimal s = 0;
    int n = 0;
    for (const std::string *t : texte) {
        s += LeseDezimal(*t);
        n += t->empty() ? 0 : 1;
    }
    if (siebungen >= 0)
        n = siebungen;
    if (s > CDezimal(99, 10000)) {
        summe = FormatiereDezimal(s, 1);
        if (mittel)
            *mittel = FormatiereDezimal(s / std::max(n, 1), 1);
    } else {
        summe.clear();
        if (mittel)
            mittel->clear();
    }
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
    std::array<CZeilenTexte, kSpalten> gelesen;
    for (std::size_t c = 0; c < gelesen.size(); ++c)
        gelesen[c] = Gelesen(m_astrMessung[c], 0, m_nZeilen, m_bKumulativ);
    for (int r = 0; r < kHilfeZeilen; ++r) {
        std::vector<const std::string *> texte;
        for (const auto &spalte : gelesen)
            texte.push_back(&spalte[U(r)]);
        Summiere(texte, m_astrSumme[U(r)], nullptr);
    }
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
    // A scaled residue is a mass computed from typed masses: rounded once, half up, from its
    // exact value, as by hand.
    // Entered cumulatively, a column's total is its last reading: G1 is the total on the
    // smallest upper sieve, and a lower row lands at G1 plus its scaled reading.
    const CDezimal g = LeseDezimal(m_strG);
    const CDezimal g2 = LeseDezimal(m_strG2);
    CDezimal faktor = 0;
    const CDezimal gEff = g > 0 ? g : CDezimal(1, 10000);
    for (int r = 0; r < m_nZeilen; ++r)
        (IsOben(r) ? m_astrUnten : m_astrOben)[U(r)].clear();
    const int ersteUntere = std::min(m_nGewaehlt + 1, m_nZeilen);
    const CZeilenTexte obenGelesen = Gelesen(m_astrOben, 0, ersteUntere, m_bKumulativ);
    const CZeilenTexte untenGelesen = Gelesen(m_astrUnten, ersteUntere, m_nZeilen, m_bKumulativ);
    const auto zaehle = [this](CDezimal &summe, const CDezimal &wert) {
        summe = m_bKumulativ ? wert : summe + wert;
    };
    CDezimal oben = 0, unten = 0, turm = 0;
    // G2 is typed with one decimal: a stored G2 below what that shows (0.05) scales by no
    // factor a balance gives, nor does a factor or a mass of 10^15 and more.
    const CDezimal grenze(kZahlGrenze);
    // A mass that cannot be computed with leaves so whatever is computed from it, and so does
    // a total no balance gives.
    const auto text = [&grenze](bool berechenbar, const CDezimal &wert) {
        return berechenbar && abs(wert) < grenze ? FormatiereDezimal(wert, 1)
                                                 : std::string(kNichtBerechenbar);
    };
    const bool gBerechenbar = IstBerechenbar(m_strG);
    const bool g2Berechenbar = IstBerechenbar(m_strG2) && !(g2 > 0 && g2 < CDezimal(1, 20));
    bool faktorBerechenbar = true;
    bool obenBerechenbar = true, untenBerechenbar = true, turmBerechenbar = true;
    for (int r = 0; r < m_nZeilen; ++r) {
        const auto z = U(r);
        if (IsOben(r)) {
            m_astrTurm[z] = m_astrOben[z];
            const bool berechenbar = IstBerechenbar(obenGelesen[z]);
            obenBerechenbar = obenBerechenbar && berechenbar;
            if (!IstBerechenbar(m_astrOben[z]))
                m_astrTurm[z] = kNichtBerechenbar;
            zaehle(oben, berechenbar ? LeseDezimal(obenGelesen[z]) : CDezimal(0));
            // G1 of 10^15 and more scales nothing below.
            obenBerechenbar = obenBerechenbar && abs(oben) < grenze;
        } else {
            const bool berechenbar = IstBerechenbar(untenGelesen[z]);
            untenBerechenbar = untenBerechenbar && berechenbar;
            const CDezimal gelesen = berechenbar ? LeseDezimal(untenGelesen[z]) : CDezimal(0);
            zaehle(unten, gelesen);
            if (!m_strG.empty() && !m_strG2.empty() &&
                !(gBerechenbar && g2Berechenbar && obenBerechenbar)) {
                m_astrTurm[z] = kNichtBerechenbar;
                faktorBerechenbar = faktorBerechenbar && g2Berechenbar;
            } else if (!m_strG.empty() && !m_strG2.empty() && g2 > 0) {
                faktor = (gEff - oben) / g2;
                faktorBerechenbar = faktor < grenze;
                const CDezimal masse = (m_bKumulativ ? oben : CDezimal(0)) + gelesen * faktor;
                // G below G1 is a typing error: nothing passed the upper tower to be scaled
                // up, and a negative mass on a sieve would be judged.
                m_astrTurm[z] =
                    berechenbar && faktor >= 0 && faktorBerechenbar && abs(masse) < grenze
                        ? FormatiereDezimal(masse, 1)
                        : kNichtBerechenbar;
            } else {
                m_astrTurm[z].clear();
            }
        }
        turmBerechenbar = turmBerechenbar && IstBerechenbar(m_astrTurm[z]);
        if (!m_astrTurm[z].empty() && IstBerechenbar(m_astrTurm[z]))
            zaehle(turm, LeseDezimal(m_astrTurm[z]));
    }
    m_strFaktor = !faktorBerechenbar ? kNichtBerechenbar
                  : faktor > 0       ? FormatiereDezimal(faktor, 4)
                                     : "";
    m_strG1 = text(obenBerechenbar, oben);
    m_astrSumme[0] = m_strG1;
    m_astrSumme[1] = text(untenBerechenbar, unten);
    m_astrSumme[2] = text(turmBerechenbar, turm);
    m_strRest = text(gBerechenbar && obenBerechenbar, gEff - oben);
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
    std::array<CZeilenTexte, kSiebungen> gelesen;
    // A row's mean is that of the sievings made, whether the lab typed each sieve's mass or
    // running totals: a sieving with nothing on a sieve counts there with 0.
    int siebungen = 0;
    for (std::size_t c = 0; c < gelesen.size(); ++c) {
        gelesen[c] = Gelesen(m_astrSiebung[c], 0, m_nZeilen, m_bKumulativ);
        siebungen += std::any_of(m_astrSiebung[c].begin(), m_astrSiebung[c].begin() + m_nZeilen,
                                 [](const std::string &t) { return !t.empty(); })
                         ? 1
                         : 0;
    }
    for (int r = 0; r < kHilfeZeilen; ++r)
        Summiere({&gelesen[0][U(r)], &gelesen[1][U(r)], &gelesen[2][U(r)]}, m_astrSumme[U(r)],
                 &m_astrMittel[U(r)], siebungen);
    for (std::size_t m = 0; m < 2; ++m)
        Summiere({&m_astrMasse[m][0], &m_astrMasse[m][1], &m_astrMasse[m][2]}, m_astrMasseSumme[m],
                 &m_astrMasseMittel[m]);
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
