#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The rules of a test's base data that the two base-data dialogs share, without windows.

// A date with an optional time of day, as the base-data pickers show it.
struct CDatumZeit
{
    int nJahr = 0;
    int nMonat = 0;
    int nTag = 0;
    bool bZeitGueltig = false;
    int nStunde = 0;
    int nMinute = 0;
    int nSekunde = 0;
};

// "%Y%m%d" with "%H%M%S" behind when there is a time. Shorter than 8 characters, or no real
// date, gives today (heute, "%Y%m%d") without a time; exactly 8 give the date without a time.
CDatumZeit LeseDatumZeit(const std::string &text, const std::string &heute);
std::string FormatiereDatumZeit(const CDatumZeit &datumZeit);

// The record keeps six lines of the printed remark of at most 250 characters each, so that a
// remark stored longer than the report prints stays whole; what the user types is held to the
// line the report prints (the report's remark block says how long it is).
inline constexpr int kDruckBemerkungZeilen = 6;
inline constexpr int kDruckBemerkungZeichen = 250;

// Stored remark -> lines for the edit (CR LF between them): up to three trailing "#CRLF#" go.
std::string DruckBemerkungAnzeigen(const std::string &gespeichert);
// Edit text (CR LF lines) -> stored form: six lines joined by "#CRLF#", every '|' removed.
std::string DruckBemerkungSpeichern(const std::string &text);
// The lines an edit text comes to in the record and on the page, however many: its lines as
// stored, taken apart again at every "#CRLF#". A "#CRLF#" typed into a line (or made of typed
// '~', '$' and '|', which the record stores as '#' or leaves out) breaks the line there.
std::vector<std::string> DruckBemerkungGedruckteZeilen(const std::string &text);
// The internal remark: trimmed, line breaks as "#CRLF#".
std::string InternBemerkungAnzeigen(const std::string &gespeichert);
std::string InternBemerkungSpeichern(const std::string &text);
// A remark of a take-over file: line breaks back, trailing blanks and empty lines removed.
std::string UebernahmeBemerkung(const std::string &gespeichert);

// The first n characters (not bytes) of a UTF-8 text.
std::string KuerzeText(const std::string &text, std::size_t zeichen);

// Completeness of the base data: "1", or "0" when a needed entry is missing. art is part 1 of
// field 1 (the kind of check; "1" also needs both Info values).
std::string GrunddatenStatus(const std::string &art, const std::string &info1,
                             const std::string &info2, const std::string &geprueftDurch,
                             const std::string &entnahmestelle, const std::string &entnahmeDurch);
// Railway ballast: tested-by, sampled-by and a choice in each of the four groups.
std::string GrunddatenGSStatus(const std::string &geprueftDurch, const std::string &entnahmeDurch,
                               const int auswahl[4]);

// The take-over file of this computer: data folder, "tmp", computer name and the ending of the
// dialog ("_lgd.tmp" for aggregates, "_GGs.tmp" for railway ballast).
std::filesystem::path GetUebernahmeDatei(const std::filesystem::path &datenOrdner,
                                         const std::string &rechner, bool gleisschotter);
// Line 1, the key of the test last confirmed; false when the file cannot be read.
bool LeseUebernahmeSchluessel(const std::filesystem::path &datei, std::string &schluessel);
// Line 2 split at its '¿' terminators; false when the file cannot be read. A value that holds
// a '¿' of its own is told apart by a third line with the length of every value.
bool LeseUebernahmeWerte(const std::filesystem::path &datei, std::vector<std::string> &werte);
// Writes both lines, and the lengths when a value holds a '¿'; false, silently for the user,
// when it cannot.
bool SchreibeUebernahme(const std::filesystem::path &datei, const std::string &schluessel,
                        const std::vector<std::string> &werte);
