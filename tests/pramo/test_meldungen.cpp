/*
 * Checks that saving into a data folder that does not exist fails with exactly one message box,
 * and that the whole text of that box, including the platform's reason for the failure, is German.
 */
#include "PramoDoc.h"
#include "Versuch.h"
#include "platform/MessageBox.h"

#include <filesystem>
#include <gtest/gtest.h>

#include "TestSupport.h"

namespace fs = std::filesystem;

// The platform's reasons stand inside German messages and must be German too.
TEST(Meldungen, ASaveIntoAMissingFolderIsReportedInGermanThroughout)
{
    pmtest::TempDir dir;
    // The "daten" subfolder is never created, so the document's folder is missing when the save
    // runs.
    const fs::path fehlt = dir / "daten";
    CSchluesselMenge nummern, ids;
    CPramoDoc doc(fehlt, nummern, ids);
    CVersuch v;
    v.SetFeldTeil(0, 0, "ID-1");
    v.SetFeldTeil(1, 0, "NR-1");
    const CVersuch *versuche[] = {&v};
    // Created before the save so that the box the save raises is recorded and can be checked
    // below.
    pf::MessageScript boxen;
    EXPECT_FALSE(doc.SpeichereDaten(versuche));
    ASSERT_EQ(boxen.boxes().size(), 1u);
    // The expected text names the database file in brackets, then the folder and the reason, and
    // ends by saying that the changes are kept in the program.
    EXPECT_EQ(boxen.boxes()[0].text,
              "Die Prüfdaten konnten nicht gespeichert werden:\n\n[" +
                  (fehlt / "data.db").string() + "] Im Ordner " + fehlt.string() +
                  " lässt sich keine temporäre Datei anlegen: Datei oder Ordner nicht "
                  "vorhanden\n\nDie Änderungen bleiben im Programm erhalten. Beheben Sie bitte "
                  "die Ursache; die nächste Änderung speichert alle Prüfdaten erneut.");
}
