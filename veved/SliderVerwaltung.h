#pragma once

#include <array>

// Keeps the shares of up to 20 components at 100 %: a moved share is taken as set and the
// difference is spread over the other active, unfixed components one millionth at a time in turn.
// Shares are handed out in tenths of a per cent.
class CSliderVerwaltung
{
public:
    static constexpr int kMaxAnz = 20;
    static constexpr int kGanz = 1'000'000;

    bool Init(int anz);
    int GetAnz() const { return m_nAnz; }
    int GetAnteil(int index) const { return m_aEintrag[index].nAnteil; }
    int GetFein(int index) const { return m_aEintrag[index].nFein; }
    bool IsAktiv(int index) const { return m_aEintrag[index].bAktiv; }
    bool IsFix(int index) const { return m_aEintrag[index].bFix; }
    void SetWerte(int index, bool aktiv, int anteil, bool fix);
    void SetFix(int index, bool fix);
    void SetAnteil(int index, int wert);
    bool IsFreierSliderVorhanden() const;
    void Ausgleichen();

private:
    struct Eintrag
    {
        bool bAktiv = false;
        bool bFix = false;
        int nFein = -1;
        int nAnteil = 0;
    };
    bool IsFrei(int i) const;
    void Verteilen(long long differenz);
    void RundeAnzeige();

    bool m_bNeu = true;
    int m_nBewegt = -1;
    int m_nAnz = 0;
    std::array<Eintrag, kMaxAnz> m_aEintrag{};
};
