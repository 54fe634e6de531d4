#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CVersuch;

// The rules of the test list that need no window: cell texts, the orderings, the stored column
// layout and the texts the list shows about its records.

inline constexpr int kAnzSpalten = 17;
inline constexpr int kSpaltePruefnummer = 0;
inline constexpr int kSpalteStatus = 1;
inline constexpr int kSpalteMaterial = 4;
inline constexpr int kSpalteSiebung = 16;

// A sort key is (kind, parameter): kind 2 sorts by a status criterion 0..3, any other kind by
// the column of the parameter, plus 100 for descending order.
inline constexpr int kSortStatus = 2;
inline constexpr int kSortSpalte = 1;
inline constexpr int kAbsteigend = 100;

// What the rows were at one moment (the last save), to tell later whether they changed since.
struct CListenStand
{
    std::uint64_t nVersuche = 0; // CVersuch::AktuellerStand() then
    std::uint64_t nZeilen = 0;   // the rows that came and went until then
};

inline constexpr std::string_view kStandardSpaltenbreiten =
    "83;147;67;76;200;96;77;77;74;66;69;81;68;75;75;75;75";
// What a column typically shows: its default width shows this and its heading whole. The test
// numbers' column shows its number after the plant's key prefix.
inline constexpr std::array<std::string_view, kAnzSpalten> kTypischeZellen = {
    "2026-0001",
    "",
    "Werkseigene Produktionskontrolle",
    "Schottertragschicht",
    "Recycling-Baustoffgemisch 0/32",
    "TL SoB-StB 20",
    "Bauhof Nord",
    "Ortsumgehung B 27",
    "Frühschicht",
    "2026-12-31",
    "2026-12-31",
    "Förderband 3",
    "Kieswerk Nord",
    "Kieswerke Muster",
    "2026-12-31",
    "2026-12-31",
    "Trocken"};
inline constexpr std::string_view kStandardSpaltenfolge =
    "0;1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16";
inline constexpr std::string_view kStandardSortOrder = "0;0;0;0";

// Texts as the stored code page orders them, letters compared without regard to case.
int VergleicheText(std::string_view a, std::string_view b);
// Negative, zero or positive as record a sorts before, with or after record b.
int VergleicheSpalte(const CVersuch &a, const CVersuch &b, int parameter);
int VergleicheStatus(const CVersuch &a, const CVersuch &b, int modus);

// The rows sorted once by (kind, parameter), keeping the order of rows that compare equal:
// for each new position the old one.
std::vector<std::size_t> SortierteFolge(std::span<const CVersuch *const> zeilen, int art,
                                        int parameter);
// The rows sorted by the first key, rows equal in it by the next, and so on: the order that
// sorting by the last key first and by the first key last gives.
struct CSortSchluessel
{
    int art;
    int parameter;
};
std::vector<std::size_t> SortierteFolge(std::span<const CVersuch *const> zeilen,
                                        std::span<const CSortSchluessel> schluessel);

// The text of a cell: columns 0..15 from the record's display cache, 16 the kind of sieving.
std::string ZellenText(const CVersuch &v, int spalte);
std::string SiebungText(int siebart);

// Column widths by column index (a missing width leaves the column as it is) and, when the
// stored order is usable, the column index at each position.
struct CSpaltenLayout
{
    std::vector<int> breiten;
    std::optional<std::array<int, kAnzSpalten>> folge;
    bool standardBreiten = false; // the defaults, not widths the user set
};
CSpaltenLayout LeseSpaltenLayout(std::string breiten, std::string folge, bool zuruecksetzen);
// "83;147;...;75;": every width followed by ';'.
std::string SpaltenbreitenText(std::span<const int> breiten);
// "0;1;...;16".
std::string SpaltenfolgeText(std::span<const int> folge);

// Kind, parameter, previous kind, previous parameter, read as "%d;%d;%d;%d" reads them: the
// values after the first one that is not there stay 0.
std::array<int, 4> LeseSortOrder(std::string_view text);
std::string SortOrderText(const std::array<int, 4> &werte);

// Plant-and-operator key of a record: operator number followed by plant number.
std::string AnlagenSchluessel(const CVersuch &v);
// The status bar's text of the only selected record.
std::string AuswahlText(const CVersuch &v);

// Status of a test method in a token list: -1 when the list lacks the code; else the first of
// 0, 1, 7, 8, 9 that it carries; else the status of the code before.
int MethodenStatus(const std::string &tokens, std::string_view code, int vorher);
// Test-method codes of the status column, for catalogue materials and for all others.
std::span<const std::string_view> StatusCodes(bool katalog);

// The remark as the popup shows it, and the popup's title.
std::string BemerkungText(const CVersuch &v);
std::string BemerkungTitel(const CVersuch &v);
