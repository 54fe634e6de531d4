#pragma once

#include "MaterialDatei.h"
#include "Spezifizierungen.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class CAppEinstellungen;

namespace lithspec {

class CMainFrame;

// Everything lithspec holds for one run apart from the Qt application object: the start-up
// after the shared one, the definitions file, the lists of material kinds, regulations and test
// kinds, and the clock. The application object adds it to itself; tests build it alone.
class CLithspecLauf
{
public:
    explicit CLithspecLauf(CAppEinstellungen &einstellungen);
    virtual ~CLithspecLauf();
    CLithspecLauf(const CLithspecLauf &) = delete;
    CLithspecLauf &operator=(const CLithspecLauf &) = delete;

    // Single instance, definitions, kind and regulation lists, main window; false ends the program
    // (each failure has shown its message).
    bool StarteLithspec();
    // Reads the record lines into m_aZeilen; a failure shows its message.
    bool LadeMaterialdefinitionen();

    std::filesystem::path DatenOrdner() const;
    CMaterialDatei &Datei() { return *m_datei; }
    CMainFrame *Hauptfenster() const { return m_frame.get(); }

    std::vector<std::string> m_aZeilen;
    CSpezifizierungen m_spez;
    Uhr m_uhr = LokaleZeit;
    // The last ID given in this run: the next one must differ.
    std::string m_strLetzteId;

    static constexpr const char *kMutexName = "827xnd985mii7683";

protected:
    CAppEinstellungen &m_rEinstellungen;
    std::unique_ptr<CMaterialDatei> m_datei;
    std::unique_ptr<CMainFrame> m_frame;
};

} // namespace lithspec
