/*
 * Builds a throwaway installation for dialog tests: a temporary program folder with a data folder
 * beneath it, a profile ini that names an archive folder, and a material file of three
 * definitions. Umgebung's SetUp points the global program folder and profile at this installation
 * and fills the settings and the operator and plant data of a run object. TearDown clears both
 * globals again. Lauf lets that run object exist without a main window, and Grabbe renders a
 * widget to a PNG in the system temp folder.
 */
#pragma once

// A program folder with a data folder, its profile and a small material file, and the run state
// of the main program, for the tests of the new-test, base-data and settings dialogs.

#include "AppEinstellungen.h"
#include "MaterialDef.h"
#include "PramoLauf.h"
#include "platform/Codec.h"
#include "platform/Dialog.h"
#include "platform/System.h"

#include <QApplication>
#include <QPixmap>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace neutest {

// Reports window creation as successful without building anything and shows nothing, so a run
// object can be used in a test that has no main window.
class Lauf : public CPramoLauf
{
public:
    using CPramoLauf::CPramoLauf;

protected:
    bool ErzeugeHauptfenster() override { return true; }
    void ZeigeHauptfenster() override {}
};

// Each definition carries the given id, name and sieve list, plus the same two fixed specification
// entries.
inline CMaterialDef Material(const std::string &id, const std::string &bezeichnung,
                             const std::string &turm)
{
    CMaterialDef m;
    m.SetWert("ID", id);
    m.SetWert("BEZEICHNUNG", bezeichnung);
    m.SetWert("SIEBTURM", turm);
    m.SetWert("SPEZ_1", "Gesteinskörnung");
    m.SetWert("SPEZ_2", "TL Gestein-StB");
    return m;
}

// The material file of the data folder, holding these materials.
inline void SchreibeMaterialien(const std::filesystem::path &daten,
                                const std::vector<CMaterialDef> &materialien)
{
    // The file is a version line, a start marker, one record per line converted from UTF-8 to
    // cp1252, and an end marker, all with CRLF line ends. An empty list still yields both markers.
    std::string text = "VERSION=001\r\nDATA_START\r\n";
    for (const CMaterialDef &m : materialien)
        text += pf::utf8ToCp1252(m.GetDatensatz()) + "\r\n";
    // Creating the folder here lets the function write to a data folder the fixture has not
    // prepared.
    std::filesystem::create_directories(daten / "lithspec");
    pmtest::writeBytes(daten / "lithspec" / "material_def.dat", text + "DATA_STOP\r\n");
}

class Umgebung : public ::testing::Test
{
protected:
    void SetUp() override
    {
        namespace fs = std::filesystem;
        fs::create_directories(daten() / "lithspec");
        fs::create_directories(daten() / "tmp");
        // Both globals are set before the ini and the materials are written, so anything that
        // resolves paths during the test sees this temporary folder.
        pf::setProgramFolder(programm());
        GetProfil().SetIniDatei(daten() / "pramo.ini");
        pmtest::writeBytes(daten() / "pramo.ini",
                           "[Archivierung]\r\nOrdner=" + (daten() / "archiv").string() + "\r\n");
        m_einst.m_strProgrammOrdner = programm().string();
        m_einst.m_strDatenOrdner = daten().string();
        m_lauf.m_strBetreiberNr = "7";
        m_lauf.m_strBetreiberName = "Kieswerke Nord";
        m_lauf.m_strWerkNr = "12";
        m_lauf.m_strWerkName = "Werk Süd";
        // The third definition lists its sieves from large to small, while the other two list
        // theirs from small to large.
        SchreibeMaterialien(
            {Material("SDM-240101120000-7-12", "Splitt 2/8", "0.063 2 4 8"),
             Material("SDM-240102120000-7-12", "Sand 0/2 Nasssiebung", "0.063 0.25 1 2"),
             Material("SDM-240103120000-7-12", "Kies 2/8", "8 4 2 0.063")});
    }
    void TearDown() override
    {
        // Both globals go back to empty, so no later test resolves paths into this test's folder.
        pf::setProgramFolder({});
        GetProfil().SetIniDatei({});
    }

    void SchreibeMaterialien(const std::vector<CMaterialDef> &materialien)
    {
        neutest::SchreibeMaterialien(daten(), materialien);
    }

    std::filesystem::path programm() const { return m_tmp.path() / "bin"; }
    std::filesystem::path daten() const { return programm() / "data"; }

    pmtest::TempDir m_tmp;
    CAppEinstellungen m_einst;
    // Declared after m_einst, so the settings already exist when the run object is built from
    // them.
    Lauf m_lauf{m_einst};
};

// Lays the window out at its natural size, shows it offscreen and saves a picture to look at.
inline void Grabbe(QWidget &fenster, const std::string &name)
{
    fenster.adjustSize();
    fenster.show();
    // Processing pending events lets the show and the layout take effect before the grab.
    QApplication::processEvents();
    const QPixmap bild = fenster.grab();
    EXPECT_FALSE(bild.isNull());
    bild.save(QString::fromStdString(
        (std::filesystem::temp_directory_path() / ("nt_" + name + ".png")).string()));
}

} // namespace neutest
