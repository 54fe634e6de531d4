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

// How a read found the file. Damaged: there but unreadable, or without its start or its stop
// line (cut off, or no customer file at all).
enum class KundenDateiZustand { Fehlt, Ganz, Beschaedigt };

// Appends the customer lines of the file in file order; a line without delimiters gives an
// empty identifier and name. Reading ends at a line that is the stop mark itself, so no name
// can end the list. False, with nothing appended, when the file cannot be read.
bool LeseKundenDatei(const std::filesystem::path &datei, std::vector<CKunde> &kunden,
                     KundenDateiZustand *pZustand = nullptr);
// Only a file read whole, or one that is not there, may be written back: a rewrite of a damaged
// file would lose every customer the read could not see.
inline bool KundenDateiSchreibbar(KundenDateiZustand zustand)
{
    return zustand != KundenDateiZustand::Beschaedigt;
}
// The file's text: version line, start mark, one line per customer, stop mark.
std::string KundenDateiInhalt(std::span<const CKunde> kunden);
// Writes the customers in the order given through the safe save; false when it cannot.
bool SchreibeKundenDatei(const std::filesystem::path &datei, std::span<const CKunde> kunden);

// A new customer's identifier: the local time "%y%m%d%H%M%S", '-', operator number, '-',
// plant number. When that identifier is taken, the next second's.
std::string NeueKundenId(std::time_t jetzt, const std::string &betreiberNr,
                         const std::string &werkNr,
                         const std::function<bool(const std::string &)> &vergeben);
