#pragma once

#include <string>
#include <vector>

// Material composition of recycled aggregate: masses, shares in mass-% that add up to 100 and,
// in the general variant, floating particles per kg and a verdict per row (field 15).
class CZusammRecycModell
{
public:
    static constexpr int kZeilenAllgemein = 12; // row 11: floating particles
    static constexpr int kZeilenKorngemisch = 10;

    explicit CZusammRecycModell(bool korngemisch = false);

    // General variant: names and limit tokens ('@'-lists of the material), masses from part 4.
    void LadeAllgemein(const std::string &daten, const std::string &namen,
                       const std::string &sollwerte);
    // Aggregate mixture: names, masses and shares from the field; defaults for a new one.
    void LadeKorngemisch(const std::string &daten);
    // Field 15 as the mixture variant writes it: name, mass and share of ten rows, where the
    // general variant writes seven parts.
    static bool IstKorngemischDaten(const std::string &daten);
    void Berechne();
    std::string GetDaten() const;
    std::string GetStatus() const;
    // "name¿share@" per named row.
    std::string GetStatistik() const;

    int Zeilen() const { return static_cast<int>(m_strName.size()); }

    std::vector<std::string> m_strName, m_strSoll, m_strMasse, m_strAnteil;
    std::vector<int> m_nUrteil;
    std::string m_strSummeMasse, m_strSummeAnteil;

private:
    bool m_bKorngemisch;
    // Rows with a mass share (the volume row has none).
    int AnteilZeilen() const { return m_bKorngemisch ? kZeilenKorngemisch : kZeilenAllgemein - 1; }
};
