#pragma once

#include <array>
#include <string>
#include <string_view>

// Combines several selectable sieve lists ("[31.5;1][16.0;0]...") into one tower: a size
// selected or deselected in the leading list takes that state in every list, and the sizes
// selected anywhere form the tower, largest first. The setters only mark the lists changed; the
// next read merges.
class CSiebeAuswahlVerwaltung
{
public:
    static constexpr int kMaxListen = 100;

    // Each setter returns false and changes nothing for a count or index outside 0 ... 99
    // (the count may be 100).
    bool SetAnzahl(int anzahl, int maximum);
    bool SetModus(int fuehrend);
    bool SetListe(int i, const std::string &liste);

    std::string GetListe(int i);
    std::string GetTurm();

private:
    void Verschmelze();

    int m_nAnzahl = 0;
    int m_nModus = 0;
    std::array<std::string, kMaxListen> m_aListen;
    std::array<std::string, kMaxListen> m_aListenVorher;
    std::string m_strTurm;
    int m_nMaximum = 0;
    bool m_bGeaendert = false;
};

// The numbers of a list in ascending order, joined with the output separator; numbers of equal
// value come out in the reverse of their input order. The list ends at the first empty element,
// except with a blank separator, where empty elements are skipped: towers are typed by hand and
// a double blank must not cut them short.
std::string SortiereSiebliste(std::string_view liste, std::string_view trennerEin,
                              std::string_view trennerAus);

// A typed sieve size as stored: ',', '.', ':' or ';' is the decimal point, every other
// character that is not a digit goes, only the first point stays, and a whole number gets ".0"
// ("4 mm" -> "4.0").
std::string NormiereSiebgroesse(std::string_view eingabe);
