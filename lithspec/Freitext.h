#pragma once

#include <string>
#include <string_view>

namespace lithspec {

// A free text as a definition may store it: the separators of the record ('{', '[' become '(',
// '}', ']' become ')', '|' and '@' go), line breaks and control characters go, and characters
// that code page 1252 cannot hold become '?', as the file would store them. So no typed text
// can ever split a record.
std::string BereinigeFreitext(std::string_view text);

// The first n characters (not bytes) of a UTF-8 text.
std::string ErsteZeichen(std::string_view text, std::size_t n);

// A material's name: a free text with ';' turned into ',' (the name also stands in ';'-lists),
// at most 30 characters.
std::string BereinigeName(std::string_view text);
inline constexpr std::size_t kMaxNamensLaenge = 30;

} // namespace lithspec
