#pragma once

#include <array>
#include <string_view>

// Names shared by the writer of the statistics files (main program) and their reader
// (statistics program).
namespace StatSchluessel {
inline constexpr std::string_view FormatVersion = "FORMATVERSION";
inline constexpr std::string_view BrowserInfo = "BROWSERINFO";
inline constexpr std::string_view Typ = "TYP";
inline constexpr std::string_view Betreiber = "BETREIBER";
inline constexpr std::string_view BetreiberNr = "BETREIBER_NR";
inline constexpr std::string_view Werk = "WERK";
inline constexpr std::string_view WerkNr = "WERK_NR";
inline constexpr std::string_view Material = "MATERIAL";
inline constexpr std::string_view MaterialArt = "MATERIALART";
inline constexpr std::string_view Vorschrift = "VORSCHRIFT";
inline constexpr std::string_view Pruefart = "PRUEFART";
inline constexpr std::string_view AnforderungsString = "ANFORDERUNGS_STRING";
inline constexpr std::string_view LithspecString = "LITHSPEC_STRING";
inline constexpr std::string_view Sollkurven = "SOLLKURVEN";
inline constexpr std::string_view KundeId = "KUNDE_ID";
inline constexpr std::string_view KundeBezeichnung = "KUNDE_BEZEICHNUNG";
inline constexpr std::string_view Datum = "DATUM";
inline constexpr std::string_view DatumVon = "DATUMVON";
inline constexpr std::string_view DatumBis = "DATUMBIS";
inline constexpr std::string_view ErstelltAm = "ERSTELLT_AM";
inline constexpr std::string_view DebugFilter = "DEBUG_FILTER";
inline constexpr std::string_view Siebturm = "SIEBTURM";
inline constexpr std::string_view IstNoetig = "IS_NOETIG_"; // followed by a test-method code
inline constexpr std::string_view RczusMaterialien = "VA_RCZUS_MATERIALIEN";
inline constexpr std::string_view Versuch = "VERSUCH";
inline constexpr std::string_view Mittelwert = "S_MITTELWERT";
inline constexpr std::string_view Standardabweichung = "S_STANDARDABWEICHUNG";
inline constexpr std::string_view Variationskoeffizient = "S_VARIATIONSKOEFFIZIENT";
inline constexpr std::string_view Minimum = "S_MINIMUM";
inline constexpr std::string_view Maximum = "S_MAXIMUM";
inline constexpr std::string_view Streuung = "S_STREUUNG";
// Rows the statistics program computes itself.
inline constexpr std::string_view Wts = "S_WTS";
inline constexpr std::string_view Soll = "S_SOLL";
inline constexpr std::string_view Quantil05 = "S_QUANTIL05";
inline constexpr std::string_view Quantil10 = "S_QUANTIL10";
inline constexpr std::string_view PruefN = "S_PRUEFN";
inline constexpr std::string_view PruefNOk = "S_PRUEFNOK";
inline constexpr std::string_view PruefPzOk = "S_PRUEFPZOK";
inline constexpr std::string_view DatenStart = "DATA_START";
inline constexpr std::string_view DatenStop = "DATA_STOP";
} // namespace StatSchluessel

// The 22 test-method codes of the IS_NOETIG_ lines, in file order.
inline constexpr std::array<std::string_view, 22> g_aStatistikPruefarten = {
    "VA_GRUND",         "VA_SIEBL",      "VA_KORNF",     "VA_PLATT",       "VA_ORGAN",
    "VA_BRUCH",         "VA_PETRO",      "VA_RCZUS",     "VA_WASSERG",     "VA_SANDEQ",
    "VA_FLIESSK",       "VA_ALKALI",     "VA_ROHDI",     "VA_WBS",         "VA_100MM",
    "VA_GS_KORNFORM",   "VA_GS_UMWELT",  "VA_GS_WASSER", "VA_GS_KRISTALL", "VA_GS_PLATTIGKEIT",
    "VA_GS_LAENGER100", "VA_GS_REINHEIT"};

struct CKalenderwoche
{
    int woche = 0;
    int jahr = 0;
};

// The ISO 8601 week of a date: weeks begin on Monday, week 1 holds the year's first Thursday,
// so the last days of December may belong to week 1 of the next year.
CKalenderwoche BerechneKalenderwoche(int jahr, int monat, int tag);

// Days since 1 January 1970 of a calendar date (proleptic Gregorian), and its weekday
// (Monday 1 ... Sunday 7).
long long TagesNummer(int jahr, int monat, int tag);
int Wochentag(int jahr, int monat, int tag);
// Whether the numbers name a real calendar date.
bool IstGueltigesDatum(int jahr, int monat, int tag);
