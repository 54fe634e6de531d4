#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Taking the material definitions of tests into the definition file: the copies the tests
// carry (field 25) against the definition list.

struct CMaterialAbgleich
{
    // Per copy: the definition that replaces it, or empty when it stays.
    std::vector<std::string> ersetzen;
    // Copies of self-defined materials that the list lacks, each identifier once, in order.
    std::vector<std::string> hinzufuegen;
};

// The identifier of a definition record (part 0 of group 1); empty for headings, separators
// and empty texts.
std::string MaterialId(const std::string &datensatz);

CMaterialAbgleich GleicheMaterialAb(const std::vector<std::string> &liste,
                                    const std::vector<std::string> &kopien);

// The file's lines with the additions in front of the first line beginning "DATA_STOP"; false
// (lines unchanged) when there is none.
bool FuegeVorDatenendeEin(std::vector<std::string> &zeilen,
                          const std::vector<std::string> &hinzufuegen);

enum class MaterialDateiErgebnis { Geschrieben, NichtLesbar, OhneDatenende, Schreibfehler };

// The definition file "lithspec/material_def.dat" of the data folder.
std::filesystem::path MaterialDefinitionsDatei(const std::filesystem::path &datenOrdner);

// Writes the additions (UTF-8; the file is CP1252) into the definition file through the safe
// save, every other line as read. On any result but Geschrieben the file is unchanged;
// fehler then says why a write failed.
MaterialDateiErgebnis SchreibeMaterialDefinitionen(const std::filesystem::path &datenOrdner,
                                                   const std::vector<std::string> &hinzufuegen,
                                                   std::string &fehler);
