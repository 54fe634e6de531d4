/*
 * Field, search and edit operations on separated record text, with UTF-8 character counting and
 * date formatting. GetField with a char separator goes through FeldAnsicht, which finds separators
 * sixteen bytes at a time where SSE2 is available; the Find methods return -1 for npos.
 */
#include "StringTool.h"

#include "Zahlen.h"

#include <algorithm>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

int toInt(std::size_t v)
{
    return v == std::string::npos ? -1 : static_cast<int>(v);
}

// The place of the k-th (k >= 1) sep in [p, ende), or nullptr. Sixteen bytes are looked at in one
// step: the parts of a record are short and many, so a library search per separator costs more
// in calls than in bytes.
const char *NterTrenner(const char *p, const char *ende, char sep, int k)
{
#ifdef __SSE2__
    const __m128i s = _mm_set1_epi8(sep);
    while (ende - p >= 16) {
        // Bit j of maske is set where byte p[j] equals sep; the bit count below is the number of
        // separators in these sixteen bytes.
        auto maske = unsigned(_mm_movemask_epi8(
            _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p)), s)));
        // Counted by hand: the processors this runs on need not have an instruction for it.
        unsigned anzahl = maske - ((maske >> 1) & 0x5555u);
        anzahl = (anzahl & 0x3333u) + ((anzahl >> 2) & 0x3333u);
        anzahl = (anzahl + (anzahl >> 4)) & 0x0F0Fu;
        // At most sixteen bits are set, so five bits hold the total.
        anzahl = (anzahl + (anzahl >> 8)) & 0x1Fu;
        if (int(anzahl) >= k) {
            // Clears the k-1 lowest set bits, so the lowest one left is the k-th separator:
            // 0b10110 with k 2 becomes 0b10100, position 2.
            while (--k > 0)
                maske &= maske - 1;
            return p + __builtin_ctz(maske);
        }
        k -= int(anzahl);
        p += 16;
    }
#endif
    for (; p < ende; ++p)
        if (*p == sep && --k == 0)
            return p;
    return nullptr;
}

} // namespace

std::string_view FeldAnsicht(std::string_view text, char sep, int n)
{
    if (n < 0)
        return {};
    const char *anfang = text.data();
    const char *const ende = anfang + text.size();
    // Field n begins behind the n-th separator: in "a|b|c" n 1 gives "b"; n 3 finds no third
    // separator and gives empty, as an empty field would.
    if (n > 0) {
        const char *t = NterTrenner(anfang, ende, sep, n);
        if (!t)
            return {};
        anfang = t + 1;
    }
    const char *t = NterTrenner(anfang, ende, sep, 1);
    return {anfang, std::size_t((t ? t : ende) - anfang)};
}

std::string CStringTool::GetField(char sep, int n) const
{
    return std::string(FeldAnsicht(*this, sep, n));
}

std::string CStringTool::GetField(std::string_view sep, int n) const
{
    if (n < 0)
        return {};
    if (sep.empty())
        return n == 0 ? std::string(*this) : std::string();
    std::size_t begin = 0;
    for (int i = 0; i < n; ++i) {
        const std::size_t p = find(sep, begin);
        if (p == npos)
            return {};
        begin = p + sep.size();
    }
    const std::size_t end = find(sep, begin);
    return substr(begin, end == npos ? npos : end - begin);
}

int CStringTool::CountChar(char c) const
{
    return static_cast<int>(std::count(begin(), end(), c));
}

int CStringTool::GetFieldCount(char sep) const
{
    return CountChar(sep) + 1;
}

std::vector<std::string> CStringTool::GetAllFields(char sep) const
{
    std::vector<std::string> felder;
    std::size_t anfang = 0;
    for (;;) {
        const std::size_t ende = find(sep, anfang);
        // For the last field ende is npos and substr takes the rest; "a|" gives "a" and one empty
        // field.
        felder.push_back(substr(anfang, ende - anfang));
        if (ende == npos)
            return felder;
        anfang = ende + 1;
    }
}

std::vector<std::string> CStringTool::GetFieldsUntilEmpty(char sep) const
{
    std::vector<std::string> felder;
    const int anzahl = GetFieldCount(sep);
    for (int i = 0; i < anzahl; ++i) {
        std::string f = GetField(sep, i);
        // Stops at the first empty field, so an empty first field gives an empty list.
        if (f.empty())
            break;
        felder.push_back(std::move(f));
    }
    return felder;
}

int CStringTool::GetFieldCount(std::string_view sep) const
{
    // Matches are counted without overlap: "aaa" split at "aa" has two fields.
    if (sep.empty())
        return 1;
    int count = 1;
    for (std::size_t p = find(sep); p != npos; p = find(sep, p + sep.size()))
        ++count;
    return count;
}

std::string CStringTool::GetFields(char sep, int first, int last) const
{
    if (first < 0)
        first = 0;
    // Start of field `first`, and for first > 0 the separator in front of it.
    std::size_t begin = 0;
    // For first > 0, begin ends on the separator in front of field first; fewer fields than that
    // give an empty text.
    for (int i = 0; i < first; ++i) {
        const std::size_t p = find(sep, i == 0 ? 0 : begin + 1);
        if (p == npos)
            return {};
        begin = p;
    }
    if (last < 0)
        return substr(begin);
    if (last < first)
        return {};
    // Scanning starts behind that separator and end stops before the separator after field last:
    // "a|b|c|d" with 1 and 2 gives "|b|c", with 0 and 1 gives "a|b".
    std::size_t end = first == 0 ? std::size_t(0) : begin + 1;
    for (int i = first; i <= last; ++i) {
        const std::size_t p = find(sep, end);
        if (p == npos)
            return substr(begin);
        end = i == last ? p : p + 1;
    }
    return substr(begin, end - begin);
}

std::string CStringTool::GetDelimitedField(std::string_view open, std::string_view close,
                                           int n) const
{
    if (n < 0)
        return {};
    std::size_t start = 0;
    std::size_t p = npos;
    // Each round finds the next open behind the one before; "[K][curve]" with "[" and "]" gives
    // "K" for n 0 and "curve" for n 1.
    for (int i = 0; i <= n; ++i) {
        if (start > size())
            return {};
        p = find(open, start);
        if (p == npos)
            return {};
        start = p + close.size();
    }
    const std::size_t content = p + open.size();
    // Content runs to the first close after the open, so nesting is not matched: "[a[b]]" gives
    // "a[b".
    const std::size_t c = find(close, content);
    if (c == npos)
        return {};
    return substr(content, c - content);
}

void CStringTool::SetField(char sep, int n, std::string_view value)
{
    if (n < 0)
        return;
    // Works on a copy and assigns only when the text changed.
    std::string text(*this);
    // Missing fields are appended empty: "a|b" with n 3 becomes "a|b||", then "a|b||x".
    for (int count = GetFieldCount(sep); count < n + 1; ++count)
        text += sep;
    std::size_t begin = 0;
    for (int i = 0; i < n; ++i)
        begin = text.find(sep, begin) + 1;
    std::size_t end = text.find(sep, begin);
    if (end == npos)
        end = text.size();
    text.replace(begin, end - begin, value);
    if (text != *this)
        assign(text);
}

int CStringTool::Find(char c, int start) const
{
    if (start < 0 || static_cast<std::size_t>(start) >= size())
        return -1;
    return toInt(find(c, static_cast<std::size_t>(start)));
}

int CStringTool::Find(std::string_view text, int start) const
{
    // Unlike the char version, start may equal the size, where an empty text is found.
    if (start < 0 || static_cast<std::size_t>(start) > size())
        return -1;
    return toInt(find(text, static_cast<std::size_t>(start)));
}

int CStringTool::ReverseFind(std::string_view text, int start) const
{
    if (text.empty() || empty())
        return -1;
    // An out-of-range start begins at the last position; a match must fit wholly in the text.
    if (start < 0 || static_cast<std::size_t>(start) >= size())
        start = static_cast<int>(size()) - 1;
    for (int i = start; i >= 0; --i)
        if (compare(static_cast<std::size_t>(i), text.size(), text) == 0)
            return i;
    return -1;
}

int CStringTool::FindReplace(std::string_view oldText, std::string_view newText, bool all)
{
    if (oldText.empty())
        return 0;
    int count = 0;
    // Search resumes behind the inserted text, so it is not searched again: "aaaa" with "aa" to
    // "a" gives "aa" and count 2.
    for (std::size_t p = find(oldText); p != npos; p = find(oldText, p)) {
        replace(p, oldText.size(), newText);
        p += newText.size();
        ++count;
        if (!all)
            break;
    }
    return count;
}

void CStringTool::Delete(int pos, int n)
{
    if (pos < 0)
        pos = 0;
    // A position at or past the end deletes nothing; a negative n deletes to the end.
    if (static_cast<std::size_t>(pos) >= size())
        return;
    erase(static_cast<std::size_t>(pos), n < 0 ? npos : static_cast<std::size_t>(n));
}

void CStringTool::Insert(int pos, std::string_view text)
{
    if (text.empty())
        return;
    if (pos < 0)
        pos = 0;
    // A position past the end pads the text with blanks up to it.
    if (static_cast<std::size_t>(pos) > size())
        resize(static_cast<std::size_t>(pos), ' ');
    insert(static_cast<std::size_t>(pos), text);
}

void CStringTool::Replace(int pos, int n, std::string_view text)
{
    Delete(pos, n);
    Insert(pos, text);
}

std::string Trim(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const std::size_t b = text.find_first_not_of(blanks);
    if (b == std::string_view::npos)
        return {};
    const std::size_t e = text.find_last_not_of(blanks);
    return std::string(text.substr(b, e - b + 1));
}

std::string ErsetzeZeichen(std::string text, char alt, char neu)
{
    std::ranges::replace(text, alt, neu);
    return text;
}

std::string FormatDatumZeit(const std::string &stamp)
{
    if (stamp.size() <= 7)
        return stamp;
    // Appended piece by piece: GCC 12 warns wrongly (-Wrestrict) about chains of temporaries.
    std::string out;
    out.append(stamp, 6, 2).append(".").append(stamp, 4, 2).append(".").append(stamp, 0, 4);
    if (stamp.size() > 8) {
        out.append(" ").append(stamp, 8, 2).append(":");
        if (stamp.size() > 10)
            out.append(stamp, 10, 2);
        // Seconds are added only when they parse to more than zero, so a stamp ending in "00"
        // shows hours and minutes only.
        if (stamp.size() > 12 && ParseLeadingDouble(stamp.substr(12, 2)) > 0)
            out.append(":").append(stamp, 12, 2);
    }
    return out;
}

namespace {
bool IstFolgebyte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
} // namespace

std::size_t ZeichenAnzahl(std::string_view text)
{
    return std::size_t(
        std::count_if(text.begin(), text.end(), [](char c) { return !IstFolgebyte(c); }));
}

std::size_t ZeichenPosition(std::string_view text, std::size_t n)
{
    // Character 0 begins at byte 0: stray continuation bytes there belong to it.
    if (n == 0)
        return 0;
    std::size_t zeichen = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!IstFolgebyte(text[i]) && zeichen++ == n)
            return i;
    return text.size();
}

std::string ZeichenTeil(std::string_view text, std::size_t pos, std::size_t n)
{
    text.remove_prefix(ZeichenPosition(text, pos));
    // The second position is measured in the already shortened text, so n counts from pos.
    return std::string(text.substr(0, ZeichenPosition(text, n)));
}

std::string FormatDatumDeutsch(const std::string &date)
{
    if (ZeichenAnzahl(date) != 10)
        return {};
    return ZeichenTeil(date, 8, 2) + "." + ZeichenTeil(date, 5, 2) + "." + ZeichenTeil(date, 0, 4);
}

std::string GetMapWert(const std::map<std::string, std::string> &map, const std::string &key)
{
    // find, not operator[], so a missing key adds no entry and gives an empty text.
    const auto it = map.find(key);
    return it == map.end() ? std::string() : it->second;
}
