#pragma once

#include "Datenbank.h"
#include "Schluesselmenge.h"

#include <filesystem>
#include <functional>
#include <span>
#include <string>

// The main program's document: loads every record of the store at start-up and writes the
// list's records back. The look-up sets belong to the application object.
class CPramoDoc
{
public:
    CPramoDoc(std::filesystem::path datenOrdner, CSchluesselMenge &mapPruefnummern,
              CSchluesselMenge &mapVersuchIds);

    // False when the store cannot be loaded; the start must then end.
    bool OnNewDocument();
    bool LadeDaten();
    void OnCloseDocument();

    // The safe save of the list's records in display order. A failure is shown with the path
    // and its reason, and remembered until a save succeeds.
    bool SpeichereDaten(std::span<const CVersuch *const> aVersuche);
    // The save when the program ends, which runs also when nothing changed: where the folder
    // cannot be written (read-only, another user's), a store that "data.db" holds already has
    // lost nothing, and nothing is said.
    bool SpeichereDatenBeimBeenden(std::span<const CVersuch *const> aVersuche);
    bool IsUngesichert() const { return m_bUngesichert; }
    // True when nothing unsaved would be lost, or when the user agrees to lose it.
    bool DarfVerwerfen() const;

    const std::filesystem::path &GetDatenOrdner() const { return m_datenOrdner; }

    CVersuchArray m_aVersuche;
    // Shows or hides the please-wait window while the document closes.
    std::function<void(bool)> m_zeigeMomentBitte;

private:
    bool Speichere(std::span<const CVersuch *const> aVersuche, bool beimBeenden);

    std::filesystem::path m_datenOrdner;
    CSchluesselMenge &m_mapPruefnummern;
    CSchluesselMenge &m_mapVersuchIds;
    bool m_bUngesichert = false;
};
