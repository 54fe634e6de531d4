#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

// The customers of the data folder, kept in "kunden.dat": one identifier and one name per line.
struct CKunde
{
    std::string strId;
    std::string strName;
};

std::filesystem::path KundenDatei(const std::filesystem::path &datenOrdner);

// Appends the customer lines of the file in file order; a line without delimiters gives an
// empty identifier and name. False, with nothing appended, when the file cannot be read.
bool LeseKundenDatei(const std::filesystem::path &datei, std::vector<CKunde> &kunden);
// The file's text: version line, start mark, one line per customer, stop mark.
std::string KundenDateiInhalt(std::span<const CKunde> kunden);
// Writes the customers in the order given through the safe save; false when it cannot.
bool SchreibeKundenDatei(const std::filesystem::path &datei, std::span<const CKunde> kunden);

// A new customer's identifier: the local time "%y%m%d%H%M%S", '-', operator number, '-',
// plant number. When that identifier is taken, the next second's.
std::string NeueKundenId(std::time_t jetzt, const std::string &betreiberNr,
                         const std::string &werkNr,
                         const std::function<bool(const std::string &)> &vergeben);
