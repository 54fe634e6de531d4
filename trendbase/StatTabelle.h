#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// Margins of the statistics table in 0.01 mm.
struct StatRaender
{
    int oben = 200;
    int unten = 600;
    int rechts = 800;
    int siebBreite = 1700;
};

// The columns of a statistics table: fixed columns, one per sieve, then the blocks of the
// secondary tests, petrography and recycled composition. Widths in 0.01 mm.
struct StatTabelle
{
    static constexpr int kAnzFlags = 9;

    int nArt = 0;
    int nFix = 0;   // columns before the first sieve column
    int nSiebe = 0; // R
    int nTeil1 = 0, nTeil2 = 0, nTeil3 = 0;
    int nSiebEnde = 0;
    int nNeben = 0, nNebenEnde = 0;
    int nPetro = 0, nPetroEnde = 0;
    int nRczus = 0;
    bool bPetro = false;
    bool bRczus = false;
    std::array<bool, kAnzFlags> aFlags{};
    bool bGleisschotter = false;
    bool bAlkali = false;
    bool bNebenPasst = false, bPetroPasst = false, bRczusPasst = false;
    std::vector<int> aBreite;
    int nGesamtBreite = 0;
    std::array<std::vector<std::string>, 3> aKopf; // the headings of each column, per line
    // Record group 2 position shown by each secondary column.
    std::vector<int> aNebenPos;

    void AddSpalte(int breite, std::string_view kopf1, std::string_view kopf2,
                   std::string_view kopf3);
    int AnzSpalten() const { return static_cast<int>(aBreite.size()); }
    // Heading line 1 ... 3, the column headings joined by '|'.
    std::string Kopfzeile(int zeile) const;
    // The fixed column that shows the requirement flag (the last one), and the alkali column
    // (-1 when not shown).
    int AnforderungsSpalte() const { return nFix - 1; }
    int AlkaliSpalte() const { return bAlkali ? nFix - 2 : -1; }
};

// A heading or cell text split into its format prefix: "#C" centred, "#R" right, "#L" left,
// "#NN" spanning NN columns, centred.
struct CZellformat
{
    enum Ausrichtung { Links, Mitte, Rechts };
    Ausrichtung ausrichtung = Links;
    int spanne = 1;
    std::string text;
};
CZellformat ZerlegeZellformat(std::string_view text);
