#pragma once

#include <array>
#include <string>
#include <vector>

class CVersuch;

// Crushed and broken surfaces: class masses per size fraction, their shares per fraction and
// overall, and five shares judged against the material (field 20, (10,13)).
class CBruchflaechigkeitModell
{
public:
    static constexpr int kZeilen = 10;
    // Fraction lists of the material and of (20,8) are separated by this character.
    static constexpr const char *kFraktionsTrenner = "\u00BF";

    enum Urteilswert { C50, TC, PC, OP, TR, kUrteile };

    struct Zeile
    {
        // entered
        std::string m1, tc, pc, op, tr, einwaage;
        // computed
        std::string anteilTc, anteilPc, anteilOp, anteilTr, c10, c50, mxx, abweichung;
        bool abweichungRot = false;
    };

    // Field 20 as stored, the record's "VA_BRUCH" entry and the mode to take while field 20
    // is empty.
    void Lade(const std::string &feld20, const std::string &eintrag, int vorgabeModus);
    // The mode (above 2 counts as 0) with its rows; the fraction names of the used rows.
    void SetModus(int modus);
    int GetModus() const { return m_nModus; }
    int GetZeilen() const { return m_nZeilen; }
    // Mode 1 leaves only row 0's M1 and class masses: true when another entered cell holds text.
    bool HatEingabenAusserhalbModus1() const;
    void LeereEingabenAusserhalbModus1();
    void Berechne();
    // 0 no value or no requirement, 1 met, 2 not met.
    int GetUrteil(int wert) const { return m_aUrteil[static_cast<std::size_t>(wert)]; }
    // 2 any not met, 1 any met, -1 otherwise.
    int GetZustand() const;
    std::string GetStatus() const;
    // Field 20, the mode and (10,13) into the record.
    void Schreibe(CVersuch &versuch) const;
    std::string GetStatistikWert() const;

    std::array<Zeile, kZeilen> m_zeilen;
    std::vector<std::string> m_fraktionen; // of the material, at most 10
    std::array<std::string, kZeilen> m_strFraktionsname;
    std::string m_strFraktion; // mode 1: the chosen fraction
    // sums
    std::string m_strSummeM1, m_strSummeTc, m_strSummePc, m_strSummeOp, m_strSummeTr, m_strSummeMxx,
        m_strSummeEinwaage;
    // overall shares
    std::string m_strTc, m_strPc, m_strOp, m_strTr, m_strC10, m_strC50;
    // requirements: C > 50, Mtc, Mpc, Mop, Mtr
    std::array<std::string, kUrteile> m_strAnforderung;
    std::string m_strFraktionsliste; // part 4 of the entry as it stands
    bool m_bAbweichung = false;      // a deviation out of range

private:
    int m_nModus = 0;
    int m_nZeilen = 0;
    std::array<int, kUrteile> m_aUrteil{};
};
