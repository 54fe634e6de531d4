#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// One named target tower; the sizes separated by blanks, as the file holds them.
struct CMischturm
{
    std::string strName;
    std::string strSiebe;
};

// The towers of "mischtuerme.dat": every line after the first one beginning with "DATA_START"
// up to "DATA_STOP"; the defaults when there is none.
std::vector<CMischturm> LeseMischtuermeText(std::string_view bytes);
std::vector<CMischturm> LeseMischtuerme(const std::filesystem::path &pfad);
std::vector<CMischturm> GetStandardMischtuerme();

// The file's bytes: code page 1252, CR LF; '~' and '$' in names and sizes become '#'.
std::string GetMischtuermeText(const std::vector<CMischturm> &tuerme);
// Through the safe save; false leaves any old file as it was.
bool SchreibeMischtuerme(const std::filesystem::path &pfad, const std::vector<CMischturm> &tuerme,
                         std::string *reason = nullptr);

// "ERROR 6664\n\n[path] text".
std::string GetMischtuermeSchreibfehler(const std::string &pfad);
