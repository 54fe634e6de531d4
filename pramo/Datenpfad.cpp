/*
 * Checks a chosen "data.db" as the next data folder and records that folder in the program
 * folder's "datapfad.dat" as code page 1252 text.
 */
#include "Datenpfad.h"

#include "platform/Codec.h"
#include "platform/TextFile.h"

namespace fs = std::filesystem;

namespace {

fs::path ohneSchraegstrich(fs::path p)
{
    // A trailing separator survives normalising as an empty filename: "C:/Daten/" stays so and the
    // parent step gives "C:/Daten". A bare root has no relative path and stays whole.
    p = p.lexically_normal();
    if (p.has_relative_path() && !p.has_filename())
        p = p.parent_path();
    return p;
}

} // namespace

fs::path PruefeDatenordnerWahl(const fs::path &datei, const fs::path &aktuell)
{
    if (!datei.is_absolute() || datei.filename() != "data.db")
        return {};
    std::error_code ec;
    if (!fs::is_regular_file(datei, ec))
        return {};
    const fs::path ordner = ohneSchraegstrich(datei.parent_path());
    // Equivalence catches other spellings of the same folder. With the error_code it gives false,
    // not an exception, when a path is missing.
    if (ordner == ohneSchraegstrich(aktuell) || fs::equivalent(ordner, aktuell, ec))
        return {};
    return ordner;
}

bool SchreibeDatenpfad(const fs::path &programmOrdner, const fs::path &ordner, std::string *grund)
{
    const std::string name = ordner.string();
    const std::string bytes = pf::utf8ToCp1252(name);
    if (pf::cp1252ToUtf8(bytes) != name) {
        if (grund)
            *grund = "folder name outside code page 1252";
        return false;
    }
    return pf::SaveFile(programmOrdner / "datapfad.dat", bytes + "\r\n", grund);
}
