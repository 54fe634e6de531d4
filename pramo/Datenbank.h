#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CVersuch;

// The records read from a store, owned by the array until the test list takes them over.
using CVersuchArray = std::vector<std::unique_ptr<CVersuch>>;

// The store "data.db": every test record of the data folder in one text file, written as a
// whole. Texts are code page 1252 on disk and UTF-8 in the records.

bool PruefeDatenbankDatei(const std::filesystem::path &datei);
// The same check on the bytes of a store file.
bool PruefeDatenbankInhalt(std::string_view bytes);

// Appends the records of "data.db" in the folder, or of "data_tmp.db" when "data.db" fails the
// check. False when neither can be used; the reasons are shown to the user.
bool LadeDatenbank(CVersuchArray &aVersuche, const std::filesystem::path &ordner);

// The store text of the records, as it goes to disk.
std::string DatenbankInhalt(std::span<const CVersuch *const> aVersuche);

// True when the file holds exactly the bytes a save of the records would write.
bool HaeltDatenbank(const std::filesystem::path &datei, std::span<const CVersuch *const> aVersuche);

bool SchreibeDatenbank(std::span<const CVersuch *const> aVersuche,
                       const std::filesystem::path &datei, std::string *pGrund = nullptr);

// The safe save: "data_tmp.db" is written, synced and checked before it replaces the old one,
// then takes the place of "data.db" in one atomic step as a second name of the same file (a
// checked copy where the file system has no hard links). Field texts are written on one line
// each: CR and LF become blanks. On false "data.db" is a whole store with its previous records
// and pGrund says why.
bool SpeichereDatenbank(std::span<const CVersuch *const> aVersuche,
                        const std::filesystem::path &ordner, std::string *pGrund = nullptr);

// The daily backup beside "data.db" in ten generations "data.db.01" (newest) .. "data.db.10";
// generation 1 is a second name of "data.db", which is only ever replaced, never rewritten.
void SichereDatenbank(const std::filesystem::path &datei);

// Non-owning view of an owned array, for the writers.
std::vector<const CVersuch *> VersuchZeiger(const CVersuchArray &aVersuche);
