#pragma once

#include "WBSKategorie.h"

#include <string>

// Mass distribution of armourstone over the field-26 text (part 0 "2"): single stones sorted
// into the five classes of a mass category, plus the badly shaped stones by mass and by count.
class CWBSMassenverteilung
{
public:
    static constexpr int kSteine = 220;
    static constexpr int kSichtbar = 20;
    // -1 none chosen, else "keine", "Leicht", "Schwer".
    enum { kKeine = 0, kLeicht = 1, kSchwer = 2 };

    void Lade(const std::string &daten);
    // Normalises what was typed for stone k (mass two decimals, length and thickness one).
    void NormiereStein(int k);
    void NormiereStaub();
    void Rauf();
    void Runter();
    void Berechne();
    // Builds parts 0-18 anew; the particle density's parts from 19 on are kept. Sets m_strStatus.
    void Speichere(std::string &daten);

    std::string m_strKategorie;
    int m_nGewichtsklasse = kKeine;
    std::string m_strStaub = "0.0";
    std::string m_strMasse[kSteine], m_strLaenge[kSteine], m_strDicke[kSteine];
    int m_nOffset = 0;

    // Results of Berechne.
    CWBSMassenKategorie m_kategorie;
    std::string m_strSchlecht[kSteine];
    double m_dMasse[kSteine] = {};
    int m_nKlasse[kSteine] = {};
    double m_dB[5] = {}, m_dA[5] = {}, m_dC[5] = {}, m_dD[5] = {};
    double m_dGesamt = 0;
    double m_dSchlechtMasse = 0, m_dGueltigMasse = 0;
    int m_nSchlecht = 0, m_nGueltig = 0;
    double m_dAnteilMasse = 0, m_dAnteilAnzahl = 0;
    bool m_bBereich[4] = {};
    bool m_bFormMasse = false, m_bFormAnzahl = false;
    std::string m_strErgebnis;
    // Check list: range, actual, actual %, required, verdict.
    std::string m_strListe[6][5];
    std::string m_strStatus = "0";
};
