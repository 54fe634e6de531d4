#pragma once

#include <string>
#include <string_view>

namespace pf {

// The stored files of the suite are code page 1252; in memory every text is UTF-8.
// The five bytes that code page 1252 leaves undefined map to U+0081, U+008D, U+008F, U+0090
// and U+009D, so that every byte survives the round trip.
std::string cp1252ToUtf8(std::string_view bytes);

// Characters that code page 1252 cannot hold become '?'; malformed UTF-8 bytes are taken as
// code page 1252 bytes, so that text never gets lost.
std::string utf8ToCp1252(std::string_view text);

// The same conversions appended to out; runs of ASCII are copied whole, so the large stored
// files, which are nearly all ASCII, convert at the speed of a copy.
void appendCp1252AsUtf8(std::string &out, std::string_view bytes);
void appendUtf8AsCp1252(std::string &out, std::string_view text);
bool isAscii(std::string_view text);

// The first character of a UTF-8 text that code page 1252 cannot hold, as UTF-8; empty when the
// page holds all of them.
std::string firstOutsideCp1252(std::string_view text);

} // namespace pf
