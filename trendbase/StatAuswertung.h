#pragma once

#include "StatTabelle.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CStatistik;
class CMaterialAnforderungen;
class CStatistikDruckEinstellungen;

// A stored value before its mark ("_*", "_#") when it reads wholly as a computable number (a
// decimal comma read as the point); none for "-", "--", ".", "<1" or "1e999": no value, never 0.
std::optional<double> StatWert(std::string_view wert);

// The values of one column, for its quantiles.
class StatQuantil : public std::vector<double>
{
public:
    void Sortiere();
    // The p % quantile of the sorted values: the inverse empirical distribution with averaging
    // at its steps; empty below 100 / p values. One decimal.
    std::string GetQuantil(int p) const;
};

// Counts the tests of one column and those that meet their requirements.
struct Konformitaetszaehler
{
    int m_nGruppe = 0;
    int m_nWert = 0;
    int m_nOk = 0;
    int m_nGesamt = 0;

    // Group 0 value 5, the requirement flag ('1' = met).
    void ZaehleKennzeichen(const std::string &versuch);
    // Any non-empty value of the group; met when none carries "_*" (and all are numbers).
    void ZaehleGruppe(const std::string &versuch);
    // One non-empty value; met without "_*" and "_#" (a value that is no number is not counted).
    void ZaehleWert(const std::string &versuch);

    // The same on a record already taken apart: the value, or the fields of the group.
    void ZaehleFlag(std::string_view wert);
    void ZaehleFelder(const std::vector<std::string_view> &werte);
    void ZaehleText(std::string_view wert);

    std::string GetAnzahl() const;
    std::string GetAnzahlOk() const;
    std::string GetProzentOk() const;
};

// The 13 statistics rows: label and document key.
struct StatZeilenDef
{
    int textId;
    const char *label;
    const char *key;
};
extern const std::array<StatZeilenDef, 13> g_aStatZeilen;
// The row labels in the current language.
std::vector<std::string> StatZeilentitel();

// Whether statistics row r is shown; rows 10 to 12 with "statistikdruck", the others by their
// flag. The plant-typical grading is left out of the railway-ballast layout on screen only.
bool IstStatZeileSichtbar(int r, const CStatistikDruckEinstellungen &e);

std::string BaueWtsZeile(const CStatistik &s, const CMaterialAnforderungen &a);
std::string BaueSollZeile(const CStatistik &s, CMaterialAnforderungen &a);
std::string BaueSollwerteNebenpruefungen(const CStatistik &s, const CMaterialAnforderungen &a);

// Builds the display lines of a document: header, headings every 25 tests, the tests and the
// statistics rows; the computed rows (quantiles, counts, plant-typical grading, target values)
// are stored into the document's map.
std::vector<std::string> BaueAnzeigeZeilen(CStatistik &s, const CStatistikDruckEinstellungen &e,
                                           CMaterialAnforderungen &a, const StatTabelle &t);
