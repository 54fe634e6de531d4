#pragma once

#include "MaterialDef.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace geliefert {

// The sample material definitions of the data folder that ships with the programs, without the
// list's headings and the built-in catalogue. The test program names that folder in
// PM_MITGELIEFERTE_DATEN.
inline std::vector<std::string> Materialien()
{
    std::vector<std::string> liste, out;
    std::string fehler;
    EXPECT_TRUE(LeseMaterialDefinitionen(PM_MITGELIEFERTE_DATEN, liste, fehler, false)) << fehler;
    for (const std::string &zeile : liste)
        if (!zeile.empty() && zeile[0] != ' ' && zeile.find("-DBDBDB-") == std::string::npos)
            out.push_back(zeile);
    return out;
}

} // namespace geliefert
