#pragma once

#include <array>
#include <string_view>
#include <vector>

// A test record taken apart once: its brace groups, each the text between the n-th '{' and the
// next '}' (as CStringTool::GetDelimitedField finds them), without copying.
struct VersuchTeile
{
    static constexpr int kAnzGruppen = 6;
    std::array<std::string_view, kAnzGruppen> gruppe{};

    explicit VersuchTeile(std::string_view versuch)
    {
        std::size_t pos = 0;
        for (int n = 0; n < kAnzGruppen; ++n) {
            const std::size_t auf = versuch.find('{', pos);
            if (auf == std::string_view::npos)
                break;
            const std::size_t zu = versuch.find('}', auf + 1);
            if (zu == std::string_view::npos)
                break;
            gruppe[std::size_t(n)] = versuch.substr(auf + 1, zu - auf - 1);
            pos = auf + 1;
        }
    }
};

// The fields of a group at a separator, as CStringTool::GetField numbers them.
inline void ZerlegeFelder(std::string_view text, char sep, std::vector<std::string_view> &felder)
{
    felder.clear();
    std::size_t a = 0;
    for (;;) {
        const std::size_t e = text.find(sep, a);
        if (e == std::string_view::npos) {
            felder.push_back(text.substr(a));
            return;
        }
        felder.push_back(text.substr(a, e - a));
        a = e + 1;
    }
}

inline std::string_view Feld(const std::vector<std::string_view> &felder, std::size_t i)
{
    return i < felder.size() ? felder[i] : std::string_view();
}
