#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

// One listed statistics file: its path, the texts of the browser's columns 0 ... 11 and the
// texts the column sort compares.
struct BrowserEintrag
{
    static constexpr int kAnzSpalten = 12;

    std::string pfad;
    std::array<std::string, kAnzSpalten> texte;
    std::array<std::string, kAnzSpalten> sortierung;
};

// The statistics files of a folder: regular files whose name ends in ".sta" in any case,
// sorted by path. A folder that cannot be read gives none.
std::vector<std::filesystem::path> StatistikDateien(const std::filesystem::path &ordner);
// The BROWSERINFO value of a statistics file (its first such line, the key removed); false
// when the file cannot be read or has none.
bool LeseBrowserInfo(const std::filesystem::path &datei, std::string &info);
BrowserEintrag BaueBrowserEintrag(const std::string &info, const std::string &pfad);
// "20240304-20240310" -> "04.03.2024 - 10.03.2024"; other texts unchanged.
std::string FormatiereZeitraum(const std::string &text);
// Column sort: case-insensitive comparison of the entry texts of that column.
bool BrowserVergleich(const BrowserEintrag &a, const BrowserEintrag &b, int spalte,
                      bool absteigend);
