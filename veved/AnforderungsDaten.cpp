/*
 * Reads the requirement catalogue from two scrambled files into key-value entries and requirement
 * lines, and builds a display title for a line. Laden reads the first file and then the second
 * into the same containers and records how many lines the second one added. The getters that take
 * an index all read through GetZeile, which returns an empty line for an index out of range.
 */
#include "AnforderungsDaten.h"

#include "SollkurvenDaten.h"
#include "StringTool.h"
#include "platform/System.h"

namespace {

struct Regelwerk
{
    const char *code;
    const char *name;
};

// Several codes share one name. A code not listed gives an empty name, so the title then starts
// with the spaces before field 1.
constexpr Regelwerk kRegelwerke[] = {
    {"RGMIN", "RG Min"}, {"DIN", "DIN 4226"}, {"DBBK", "DB-KG"},   {"DBRK", "DB-KG"},
    {"DBRC", "DB-KG"},   {"DBGS", "DB-GS"},   {"DBGSRC", "DB-GS"},
};

} // namespace

bool CAnforderungsDaten::Laden()
{
    return Laden(pf::programFolder(), GetSollkurvenSchluessel());
}

bool CAnforderungsDaten::Laden(const std::filesystem::path &ordner, std::string_view schluessel)
{
    LeseDatei(ordner / "anford1.dll", schluessel);
    const int anzahl1 = GetAnzahl();
    LeseDatei(ordner / "anford2.dll", schluessel);
    // Example: 40 lines after the first file and 55 after the second give m_nAnzahl2 = 15.
    m_nAnzahl2 = GetAnzahl() - anzahl1;
    return true;
}

void CAnforderungsDaten::LeseDatei(const std::filesystem::path &datei, std::string_view schluessel)
{
    std::vector<std::string> eintraege;
    // A file that cannot be read adds neither entries nor lines.
    if (!LeseKatalogdatei(datei, schluessel, eintraege))
        return;
    for (std::string &e : eintraege) {
        if (e.front() == '#') {
            const CStringTool eintrag(e);
            // A later record with the same key overwrites an earlier one, across both files too.
            m_mapEintraege[eintrag.GetField('#', 1)] = eintrag.GetField('#', 2);
        } else {
            m_aZeilen.push_back(std::move(e));
        }
    }
}

std::string CAnforderungsDaten::GetZeile(int n) const
{
    return n >= 0 && n < GetAnzahl() ? m_aZeilen[std::size_t(n)] : std::string();
}

std::string CAnforderungsDaten::GetSchluessel(int n) const
{
    return CStringTool(GetZeile(n)).GetField(';', kFeldAnforderungsschluessel);
}

std::string CAnforderungsDaten::GetTitel(int n) const
{
    return GetKatalogTitel(GetZeile(n));
}

std::string GetKatalogTitel(const std::string &zeile)
{
    const CStringTool z(zeile);
    std::string titel;
    const std::string code = z.GetField(';', kFeldRegelwerk);
    for (const Regelwerk &r : kRegelwerke)
        if (code == r.code)
            titel = r.name;
    // Fields 1, 2, 6 and 7 each follow three spaces, whether empty or not.
    for (int feld : {1, 2, 6, 7})
        titel += "   " + z.GetField(';', feld);
    return titel + "   (" + z.GetField(';', 5) + ")";
}
