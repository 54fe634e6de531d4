#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

// A string with the field and search operations that take stored tuples apart and put them
// together. It adds no members, so any std::string converts to it and back without loss.
// Positions are 0-based; 'not found' is -1; fields are numbered from 0.
class CStringTool : public std::string
{
public:
    using std::string::string;
    CStringTool() = default;
    CStringTool(const std::string &s) : std::string(s) {}
    CStringTool(std::string &&s) : std::string(std::move(s)) {}

    std::string GetField(char sep, int n) const;
    std::string GetField(std::string_view sep, int n) const;
    int GetFieldCount(char sep) const;
    int GetFieldCount(std::string_view sep) const;
    // Every field, empty ones included (an empty text is one empty field).
    std::vector<std::string> GetAllFields(char sep) const;
    // The fields up to the first empty one.
    std::vector<std::string> GetFieldsUntilEmpty(char sep) const;
    int CountChar(char c) const;
    std::string GetFields(char sep, int first, int last) const;
    std::string GetDelimitedField(std::string_view open, std::string_view close, int n) const;
    void SetField(char sep, int n, std::string_view value);

    int Find(char c, int start = 0) const;
    int Find(std::string_view text, int start = 0) const;
    int ReverseFind(std::string_view text, int start = -1) const;
    int FindReplace(std::string_view oldText, std::string_view newText, bool all);
    void Delete(int pos, int n);
    void Insert(int pos, std::string_view text);
    void Replace(int pos, int n, std::string_view text);
};

// Field n of a text split at sep, looked at in place; empty when there are fewer fields.
std::string_view FeldAnsicht(std::string_view text, char sep, int n);
// Blanks, tabs and line breaks off both ends.
std::string Trim(std::string_view text);
// Every alt in text as neu.
std::string ErsetzeZeichen(std::string text, char alt, char neu);

// Texts are UTF-8 in memory: these count and cut in characters, as the code page's bytes did.
std::size_t ZeichenAnzahl(std::string_view text);
// The byte position of character n; the text's length when it has fewer.
std::size_t ZeichenPosition(std::string_view text, std::size_t n);
// At most n characters from character pos on.
std::string ZeichenTeil(std::string_view text, std::size_t pos, std::size_t n);

// "YYYYMMDD[hhmm[ss]]" -> "DD.MM.YYYY[ hh:mm[:ss]]"; 7 characters or fewer come back unchanged.
std::string FormatDatumZeit(const std::string &stamp);
// "YYYY?MM?DD" -> "DD.MM.YYYY"; any other count of characters gives an empty text.
std::string FormatDatumDeutsch(const std::string &date);
std::string GetMapWert(const std::map<std::string, std::string> &map, const std::string &key);
