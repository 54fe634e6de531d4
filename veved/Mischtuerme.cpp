#include "Mischtuerme.h"

#include "LangFile.h"
#include "MaterialDef.h"
#include "StringTool.h"
#include "platform/Codec.h"
#include "platform/TextFile.h"

namespace {

// A tower list of a few dozen lines; anything far larger is not one.
constexpr std::size_t kMaxDatei = 1u << 20;

// '~' and '$' end the fields of a record.
std::string OhneTrenner(std::string text)
{
    for (char &c : text)
        if (c == '~' || c == '$')
            c = '#';
    return text;
}

} // namespace

std::vector<CMischturm> GetStandardMischtuerme()
{
    return {{"Brechkornturm",
             "90.0 63.0 56.0 45.0 31.5 22.4 16.0 11.2 8.0 5.0 2.0 0.25 0.125 0.063 0.02"},
            {"Rundkornturm", "90.0 63.0 31.5 16.0 8.0 4.0 2.0 1.0 0.5 0.25 0.125 0.063 0.02"}};
}

std::vector<CMischturm> LeseMischtuermeText(std::string_view bytes)
{
    std::vector<CMischturm> tuerme;
    // A file without "DATA_STOP" gives its lines up to the end.
    std::vector<std::string> zeilen;
    LeseZeilenZwischenMarken(bytes, zeilen);
    for (const std::string &zeile : zeilen) {
        // A blank line of a hand-edited file is no tower.
        if (zeile.empty())
            continue;
        const CStringTool z(zeile);
        tuerme.push_back({z.GetDelimitedField("~", "$", 0), z.GetDelimitedField("~", "$", 1)});
    }
    return tuerme.empty() ? GetStandardMischtuerme() : tuerme;
}

std::vector<CMischturm> LeseMischtuerme(const std::filesystem::path &pfad)
{
    std::string bytes;
    if (!pf::readBytes(pfad, bytes, kMaxDatei))
        return GetStandardMischtuerme();
    return LeseMischtuermeText(bytes);
}

std::string GetMischtuermeText(const std::vector<CMischturm> &tuerme)
{
    std::vector<std::string> zeilen = {"VERSION=001", "DATA_START"};
    for (const CMischturm &t : tuerme)
        zeilen.push_back("~" + OhneTrenner(t.strName) + "$~" + OhneTrenner(t.strSiebe) + "$");
    zeilen.push_back("DATA_STOP");
    return pf::utf8ToCp1252(pf::joinLines(zeilen));
}

bool SchreibeMischtuerme(const std::filesystem::path &pfad, const std::vector<CMischturm> &tuerme,
                         std::string *reason)
{
    return pf::SaveFile(pfad, GetMischtuermeText(tuerme), reason);
}

std::string GetMischtuermeSchreibfehler(const std::string &pfad)
{
    return "ERROR 6664\n\n[" + pfad + "] " +
           Uebersetzt(7183, "konnte nicht zum Schreiben geöffnet werden.");
}
