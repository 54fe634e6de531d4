#pragma once

#include "Platzvorrat.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

// Keys of all listed tests, so that a new number or identifier is refused when it is taken.
// Hashed and looked up by view, so that filling it from 50 000 records makes no text twice; its
// entries come from large pages.
struct CSchluesselHash
{
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept
    {
        return std::hash<std::string_view>{}(s);
    }
};
using CSchluesselMenge = std::unordered_set<std::string, CSchluesselHash, std::equal_to<>,
                                            CVorratAllokator<std::string>>;

// Adds the key unless it is there; a text is made only for a new key.
inline void TrageSchluesselEin(CSchluesselMenge &menge, std::string_view schluessel)
{
    if (!menge.contains(schluessel))
        menge.emplace(schluessel);
}
