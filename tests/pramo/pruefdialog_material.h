#pragma once

// A record whose material and requirements open every test-method dialog with all its rows.

#include "Versuch.h"

#include <cstddef>
#include <string>
#include <vector>

namespace pruefdialogtest {

// Field 5 with the catalogue reference of the material kind (token 8) and the kind-20
// requirement (token 52).
inline std::string Materialtext(const std::string &art, const std::string &kornform = {})
{
    std::vector<std::string> t(53);
    t[0] = "SDM";
    t[2] = "Material";
    t[8] = "[SDM-DBDBDB-" + art + "-0101]";
    t[52] = kornform;
    std::string out;
    for (std::size_t i = 0; i < t.size(); ++i)
        out += (i ? ";" : "") + t[i];
    return out;
}

// A requirement for every method, so that every dialog shows its rows and judges.
const std::string kNeben =
    "[VA_KORNF|20|1|4.0-8.0_8.0-16.0][VA_GS_KORNFORM|10_LE][VA_GS_PLATTIGKEIT|20_LE]"
    "[VA_BRUCH|50_GE|10_LE||4/8\u00BF8/16|||][VA_ALKALI|3|3][VA_PLATT|20_LE]"
    "[VA_RCZUS|Beton@Ziegel|80_GE@20_LE][VA_100MM|1_LE][VA_GS_LAENGER100|1_LE][VA_WASSERG|5_LE]"
    "[VA_FLIESSK|35_LE][VA_SANDEQ|_GE|60|80|1.2.2024][VA_GS_WASSER|0.5_LE]"
    "[VA_GS_REINHEIT|0.1_LE]";

// The material of the kind into the record, with every requirement and the entries in neben
// after them (a later entry wins).
inline void SetzeMaterial(CVersuch &w, const std::string &art, const std::string &neben = {})
{
    w.SetFeld(5, Materialtext(art));
    w.SetFeld(25, "{0}{SDM-1|Kies 0/32|0.063 2 8 16 32}{}{Kies|TL Gestein|Erstprüfung||}{}{" +
                      kNeben + neben + "}{}");
    w.SetFeldTeil(18, 2, "2500");
}

} // namespace pruefdialogtest
