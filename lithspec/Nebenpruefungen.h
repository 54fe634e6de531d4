#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lithspec {

// The secondary tests in the order NEBENPRUEFUNGEN holds them.
inline constexpr std::array<std::string_view, 14> kNebenCodes = {
    "VA_KORNF", "VA_ORGAN",   "VA_BRUCH",  "VA_PETRO", "VA_RCZUS", "VA_UWERT", "VA_WASSERG",
    "VA_PLATT", "VA_FLIESSK", "VA_ALKALI", "VA_WBS",   "VA_100MM", "VA_ROHDI", "VA_SANDEQ"};

// NEBENPRUEFUNGEN as a map from test code to its details text (the bracketed group without
// brackets), up to the first empty group.
std::map<std::string, std::string> ZerlegeNebenpruefungen(const std::string &text);
// The groups of the chosen codes in table order: the details, or "code|" without any.
std::string BaueNebenpruefungen(const std::vector<std::string> &gewaehlt,
                                const std::map<std::string, std::string> &details);

// A limit as a field leaving it shows and stores it: with n decimals, and empty when it holds no
// digit (a lone ".", "-" or "+" is no limit, never a 0). A text that is not computable stays.
std::string NormiereGrenze(const std::string &text, int nachkomma);
// The same without touching the decimals: only a text without a digit is emptied.
std::string OhneZifferLeer(const std::string &text);
// A computable number written as a plain decimal (sign, digits, one point or comma): a stored
// limit of that form is normalised when its field is left; any other stored text stays.
bool IstSchlichteDezimalzahl(const std::string &text);

// Value requirement "VA_PLATT|20.0_LE" of the five value dialogs.
struct WertDetails
{
    std::string wert, relation;
};
WertDetails LeseWertDetails(const std::string &details);
// Empty value or a relation without code: nothing (OK is refused).
std::optional<std::string> BaueWertDetails(std::string_view code, const std::string &wert,
                                           const std::string &relation);

// Alkali classes 0 ... 3 of the two groups; further fields are kept.
std::array<int, 2> LeseAlkaliDetails(const std::string &details);
std::string BaueAlkaliDetails(const std::string &details, std::string_view code,
                              const std::array<int, 2> &klassen);

struct SandeqDetails
{
    std::string relation, mittel, letzte;
    int tag = 0, monat = 0, jahr = 0; // jahr 0: no date stored
};
SandeqDetails LeseSandeqDetails(const std::string &details);
std::string BaueSandeqDetails(const std::string &details, std::string_view code,
                              const SandeqDetails &d);

// Crushed surfaces: five rows in the dialog's order "> 50%", ">= 90%", ">= 50% .. < 90%",
// ">= 10% .. < 50%", "< 10%", and the fraction lines.
struct BruchZeile
{
    std::string unter, wert, relation;
};
struct BruchDetails
{
    std::array<BruchZeile, 5> zeilen;
    std::vector<std::string> fraktionen;
};
BruchDetails LeseBruchDetails(const std::string &details);
std::string BaueBruchZeile(const BruchZeile &z);
std::string BaueBruchDetails(const BruchDetails &d);

// Particle shape: maximum share, mode 0 (one value) or 1 (per fraction) and the fraction rows
// shown as "4.0 - 5.0".
struct KornformDetails
{
    std::string maximum;
    int modus = 0;
    std::vector<std::string> fraktionen;
};
KornformDetails LeseKornformDetails(const std::string &details);
std::string BaueKornformDetails(const KornformDetails &d);
// Inserts "unten - oben" before the first row whose leading number is greater; the index, -1
// when a bound is empty.
int FuegeKornfraktionEin(std::vector<std::string> &fraktionen, std::string unten, std::string oben);

// Constituents: 12 names and 12 limits.
struct StoffDetails
{
    std::array<std::string, 12> namen, grenzen;
};
StoffDetails LeseStoffDetails(const std::string &details);
std::string BaueStoffDetails(const StoffDetails &d);

} // namespace lithspec
