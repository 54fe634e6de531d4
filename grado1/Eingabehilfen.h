#pragma once

#include <array>
#include <string>
#include <vector>

namespace grado1 {

// The three entry aids for sieving masses without their windows. Each holds the texts of its
// edits, rebuilds them from its state text (all entries, each followed by ';') and gives back a
// column of row masses (one item per row in use, each followed by ';', then "ENDE").
//
// Rows: at most 18 sizes of the sieve list, as on the sieving pages, then the pan row where
// the aid has one.
//
// Cumulative entry: the residue columns are typed as on the page, each row the total retained
// down to its sieve, and the column given back is cumulative too. An empty cell below a reading
// means nothing more was retained on that sieve; the lower tower of two stages counts from 0.
// Sums, means and scaled masses are each sieve's own, rounded once, and the running totals shown
// and given back add those up: the page finds the masses the same weighings typed mass by mass
// give it.
//
// A sum, mean, total or scaled mass of 10^15 g and more is none a balance gives: "--".

inline constexpr int kHilfeZeilen = 20;
using CZeilenTexte = std::array<std::string, kHilfeZeilen>;

// Sieve rows of a ';'-list up to the first empty item, at most 18.
std::vector<std::string> HilfeSiebe(const std::string &siebliste);
// "10,04" -> "10.0"; an empty text stays empty.
std::string NormiereEingabe(const std::string &text);

// Up to four partial weighings per sieve, summed.
class CVierSpalten
{
public:
    static constexpr int kSpalten = 4;

    // The pan row only for a dry sieving.
    void Lade(const std::string &werte, const std::string &siebliste, bool trocken,
              bool kumulativ = false);
    void BerechneSummen();
    std::string GetWerte() const;
    std::string GetSpalte() const;

    bool m_bKumulativ = false;
    int m_nZeilen = 0;
    CZeilenTexte m_astrSieb;
    std::array<CZeilenTexte, kSpalten> m_astrMessung;
    CZeilenTexte m_astrSumme;
};

// Two-stage sieving: the whole sample G on the upper tower, a reduced part G2 of what passed
// it on the lower tower, scaled up by (G - G1) / G2.
class CZweiStufen
{
public:
    void Lade(const std::string &werte, const std::string &siebliste, bool trocken,
              bool kumulativ = false);
    // Choice of the smallest sieve of the upper tower; a negative index becomes 1.
    void WaehleZeile(int zeile);
    void BerechneStufen();
    bool IsOben(int zeile) const { return zeile <= m_nGewaehlt; }
    std::string GetWerte() const;
    std::string GetSpalte() const;
    // (27,4): "2" when a lower-tower value was scaled, else "0".
    std::string GetSiebverfahren() const;

    bool m_bKumulativ = false;
    int m_nZeilen = 0;
    std::vector<std::string> m_aSiebe;
    CZeilenTexte m_astrSieb;
    // Row of the smallest upper sieve; -1 when the list offers none.
    int m_nGewaehlt = 1;
    CZeilenTexte m_astrOben;
    CZeilenTexte m_astrUnten;
    CZeilenTexte m_astrTurm;
    std::string m_strG;
    std::string m_strG1;
    std::string m_strG2;
    std::string m_strRest;
    std::string m_strFaktor;
    std::array<std::string, 3> m_astrSumme;
    std::string m_strM1;
};

// Up to three sievings of the same material, summed and averaged.
class CDreiSiebungen
{
public:
    static constexpr int kSiebungen = 3;

    void Lade(const std::string &werte, const std::string &siebliste, bool trocken,
              bool kumulativ = false);
    void BerechneSummen();
    std::string GetWerte() const;
    std::string GetSpalte() const;
    // The first and the second mass row as handed over (sum or mean).
    std::string GetM1() const;
    std::string GetM2() const;
    // Columns with at least one entry: "4" for three, "3" for two, "0" for fewer.
    std::string GetSiebverfahren() const;

    bool m_bKumulativ = false;
    int m_nZeilen = 0;
    CZeilenTexte m_astrSieb;
    std::array<CZeilenTexte, kSiebungen> m_astrSiebung;
    CZeilenTexte m_astrSumme;
    CZeilenTexte m_astrMittel;
    // Mass rows: [0] M1 (dry: the sample mass), [1] M2.
    std::array<std::array<std::string, kSiebungen>, 2> m_astrMasse;
    std::array<std::string, 2> m_astrMasseSumme;
    std::array<std::string, 2> m_astrMasseMittel;
    // 0 hands the sums over, 1 the means.
    int m_nUebergabe = 0;
};

} // namespace grado1
