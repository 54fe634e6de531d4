/*
 * Reads a statistics file into the statistics object, which splits the lines and test records. It
 * then uses the kind of statistics to decide which print blocks are shown.
 */
#include "TrendbaseDoc.h"

#include "platform/TextFile.h"

bool CTrendbaseDoc::Oeffne(const std::filesystem::path &pfad, std::string *fehler)
{
    std::string bytes;
    if (!pf::readBytes(pfad, bytes)) {
        if (fehler)
            *fehler = "Datei kann nicht gelesen werden: " + pfad.string();
        return false;
    }
    m_pfad = pfad;
    Lade(bytes, pfad.filename().string());
    return true;
}

void CTrendbaseDoc::Lade(std::string_view bytes, const std::string &titel)
{
    m_strTitel = titel;
    m_Statistik.Serialize(bytes);
    m_Statistik.ZerlegeDaten();
    NachDemLaden();
}

void CTrendbaseDoc::NachDemLaden()
{
    // When TypEnthaelt finds "T", both the statistics block and the chart page are switched off;
    // otherwise both are on.
    const bool material = !m_Statistik.TypEnthaelt("T");
    m_bStatistikblock = material;
    m_bDiagrammseite = material;
}
