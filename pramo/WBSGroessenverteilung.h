#pragma once

#include "WBSKategorie.h"

#include <string>

// Size distribution of coarse armourstone over the field-26 text (part 0 "1"). Rows r = 0..8 are
// the sieves 360 .. 22.4 mm, 9 the undersize and 10 the oversize; shown from 10, 0, 1, .., 9.
class CWBSGroessenverteilung
{
public:
    static constexpr int kZeilen = 11;
    static const double kSieb[9];
    static const char *const kSiebText[9];

    void Lade(const std::string &daten);
    void Berechne();
    // Writes its own parts into the given text, keeps all others, and sets m_strStatus.
    void Speichere(std::string &daten);
    // Number of check rows the category has (four for "CP 90/180").
    int GetPruefZeilen() const;

    std::string m_strKategorie = "CP 45/125";
    std::string m_strMasse[kZeilen];
    // Results of Berechne.
    CWBSGrobKategorie m_kategorie;
    std::string m_strGesamt;
    std::string m_strRi[kZeilen], m_strSummeRi[kZeilen], m_strPi[kZeilen], m_strBereich[kZeilen];
    std::string m_strOben, m_strUnten; // labels of rows 10 and 9
    bool m_bAktiv[9] = {true, true, true, true, true, true, true, true, true};
    // Check list: sieve, passing, range, verdict.
    std::string m_strPruefung[5][4];
    std::string m_strStatus = "0";
};

// Stone shape count of the size-distribution sheet: length to thickness above 3 is bad.
class CWBSSteinform
{
public:
    static constexpr int kSteine = 220;
    static const char *const kLTText[3];

    void Lade(const std::string &daten);
    void Berechne();
    void Speichere(std::string &daten);

    int m_nLT = 0; // "LT A", "LT NR", "LT angegeben"
    std::string m_strAnforderung;
    std::string m_strLaenge[kSteine], m_strDicke[kSteine];
    // Results of Berechne.
    std::string m_strLD[kSteine], m_strSchlecht[kSteine];
    int m_nGueltig = 0, m_nSchlecht = 0;
    std::string m_strProzent, m_strErfuellt;
};
