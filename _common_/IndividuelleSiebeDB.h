#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The laboratory's own sieve sizes, kept as one selectable list ("[90.0;0][63.0;1]...") in the
// file "SiebeUndTuerme.db".
class CIndividuelleSiebeDB
{
public:
    // False when the file cannot be opened or does not hold a selectable list; the list is then
    // empty.
    bool Lese(const std::filesystem::path &pfad);
    // False when the file cannot be written or the list would not read back; the file is then
    // left as it was.
    bool Schreibe();

    const std::string &GetListe() const { return m_strListe; }
    void SetListe(const std::string &liste) { m_strListe = liste; }

private:
    std::filesystem::path m_strPfad;
    std::string m_strListe;
};

// True for a run of entries '[', size, ';', "0" or "1", ']' without anything between them; the
// empty text counts. Sizes are taken as text: they must be non-empty and free of brackets, ';'
// and control characters.
bool IstSiebliste(std::string_view liste);
