/*
 * Matches copied material definitions against the material list and adds new ones to the
 * definitions file. GleicheMaterialAb compares records by the "ID" value each one yields. It
 * returns, for each copy, the list record that should replace it, and also the copies to add.
 * SchreibeMaterialDefinitionen inserts the additions before the stop line and rewrites the file.
 */
#include "Materialuebernahme.h"

#include "MaterialDef.h"
#include "platform/Codec.h"
#include "platform/TextFile.h"

#include <algorithm>

std::string MaterialId(const std::string &datensatz)
{
    CMaterialDef def;
    def.SetDatensatz(datensatz);
    return def.GetWert("ID");
}

CMaterialAbgleich GleicheMaterialAb(const std::vector<std::string> &liste,
                                    const std::vector<std::string> &kopien)
{
    std::vector<std::string> ids;
    ids.reserve(liste.size());
    for (const std::string &zeile : liste)
        ids.push_back(MaterialId(zeile));

    CMaterialAbgleich ergebnis;
    std::vector<std::string> neueIds;
    for (const std::string &kopie : kopien) {
        std::string ersatz;
        const std::string id = MaterialId(kopie);
        // Headings and separators have no identifier either; they must never become a copy.
        if (id.empty()) {
            // There is one entry per copy, in copy order, so ersetzen lines up with kopien by
            // index. An empty entry means nothing to replace.
            ergebnis.ersetzen.push_back({});
            continue;
        }
        bool gefunden = false;
        for (std::size_t i = 0; i < liste.size(); ++i) {
            if (ids[i] != id)
                continue;
            gefunden = true;
            // List records identical to the copy are passed over. The first record with the same
            // identifier that differs becomes the replacement.
            if (liste[i] != kopie) {
                ersatz = liste[i];
                break;
            }
        }
        ergebnis.ersetzen.push_back(ersatz);
        // Identifiers containing "-DBDBDB-" are never added. A copy found in the list is not added
        // either, even when it needs no replacement.
        if (gefunden || id.find("-DBDBDB-") != std::string::npos)
            continue;
        // A second copy with an identifier already added is left out, so the first copy wins.
        if (std::find(neueIds.begin(), neueIds.end(), id) == neueIds.end()) {
            neueIds.push_back(id);
            ergebnis.hinzufuegen.push_back(kopie);
        }
    }
    return ergebnis;
}

bool FuegeVorDatenendeEin(std::vector<std::string> &zeilen,
                          const std::vector<std::string> &hinzufuegen)
{
    const auto ende = std::find_if(zeilen.begin(), zeilen.end(),
                                   [](const std::string &z) { return z.starts_with("DATA_STOP"); });
    if (ende == zeilen.end())
        return false;
    zeilen.insert(ende, hinzufuegen.begin(), hinzufuegen.end());
    return true;
}

std::filesystem::path MaterialDefinitionsDatei(const std::filesystem::path &datenOrdner)
{
    return datenOrdner / "lithspec" / "material_def.dat";
}

MaterialDateiErgebnis SchreibeMaterialDefinitionen(const std::filesystem::path &datenOrdner,
                                                   const std::vector<std::string> &hinzufuegen,
                                                   std::string &fehler)
{
    const std::filesystem::path pfad = MaterialDefinitionsDatei(datenOrdner);
    std::vector<std::string> zeilen;
    if (!pf::readLines(pfad, zeilen))
        return MaterialDateiErgebnis::NichtLesbar;
    std::vector<std::string> neu;
    neu.reserve(hinzufuegen.size());
    for (const std::string &d : hinzufuegen)
        neu.push_back(pf::utf8ToCp1252(d));
    if (!FuegeVorDatenendeEin(zeilen, neu))
        return MaterialDateiErgebnis::OhneDatenende;
    if (!pf::writeLines(pfad, zeilen, &fehler))
        return MaterialDateiErgebnis::Schreibfehler;
    return MaterialDateiErgebnis::Geschrieben;
}
