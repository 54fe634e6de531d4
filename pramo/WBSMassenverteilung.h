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

    // Results of Berechne, exactly as the typed masses make them.
    CWBSMassenKategorie m_kategorie;
    std::string m_strSchlecht[kSteine];
    CDezimal m_masse[kSteine];
    int m_nKlasse[kSteine] = {};
    // Class masses without (B) and with the dust (A), cumulative masses (C) and shares (D).
    CDezimal m_B[5], m_A[5], m_C[5], m_D[5];
    CDezimal m_gesamt;
    CDezimal m_schlechtMasse, m_gueltigMasse;
    int m_nSchlecht = 0, m_nGueltig = 0;
    CDezimal m_anteilMasse, m_anteilAnzahl;
    bool m_bBereich[4] = {};
    bool m_bFormMasse = false, m_bFormAnzahl = false;
    // Every entry is a number a balance or rule gives; otherwise nothing is judged.
    bool m_bRechenbar = true;
    std::string m_strErgebnis;
    // Check list: range, actual, actual %, required, verdict.
    std::string m_strListe[6][5];
    std::string m_strStatus = "0";
};
