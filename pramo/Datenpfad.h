#pragma once

#include <filesystem>
#include <string>

// The switch of the data folder: the user picks the "data.db" of another data folder, the
// program folder's "datapfad.dat" names that folder from the next start on.

// The folder of the chosen file when it can become the data folder: an absolute path to an
// existing "data.db" in a folder other than the current one. Empty otherwise.
std::filesystem::path PruefeDatenordnerWahl(const std::filesystem::path &datei,
                                            const std::filesystem::path &aktuell);

// Writes the folder and a line break into "datapfad.dat" of the program folder. False, with
// the file unchanged, when it cannot be written or the name has characters that the file's
// code page cannot hold (it would name another folder).
bool SchreibeDatenpfad(const std::filesystem::path &programmOrdner,
                       const std::filesystem::path &ordner, std::string *grund = nullptr);
