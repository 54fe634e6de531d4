#pragma once

#include <string>

// Typed access to the requirements of one test record: fixed ';'-token positions of its
// material line (field 5) and its copy of the material-definition record (field 25).
class CMaterialAnforderungen
{
public:
    CMaterialAnforderungen() = default;

    void SetDaten(const std::string &spezifikation, const std::string &datensatz);
    // Chooses the second alternative of a two-valued requirement ("3_LE/5_LE").
    void SetKennung(bool kennung) { m_bKennung = kennung; }

    // True when the requirement output is set and applies (holds no '#').
    bool GetSollwert(int art, std::string &sieb, std::string &anforderung) const;
    bool GetSollwertText(int art, std::string &text) const;

    std::string GetSiebAnforderungen();
    // Names of the requirement lines, '|'-separated; valid after GetSiebAnforderungen.
    const std::string &GetAnforderungsLinien() const { return m_strAnforderungsLinien; }
    int GetAnzSiebAnforderungen();
    bool GetSiebAnforderung(int n, std::string &sieb, std::string &sieb2, std::string &anforderung,
                            std::string &bezeichnung, bool &rest, bool &bewertet,
                            std::string &kategorien, int &linie);

    std::string GetNebenpruefung(const std::string &key) const;
    std::string GetWTS() const;
    std::string GetBezeichnung(int art) const;

private:
    std::string token(int n) const;

    std::string m_strSiebAnforderungen;
    std::string m_strAnforderungsLinien;
    bool m_bKennung = false;
    std::string m_strSpezifikation;
    std::string m_strDatensatz;
};
