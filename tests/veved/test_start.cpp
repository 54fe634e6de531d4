/*
 * Runs the program as a separate process in a temporary tree with an empty pramo.ini, once with a
 * file that does not exist and once with a file holding a NUL byte. Each run must end by itself
 * and write the error code and the matching message to standard error. Afterwards the broken file
 * keeps its bytes, and it is the only file in the folder.
 */
#include "TestSupport.h"
#include "VevedFixture.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

// A named file that cannot be read, or is no mix file, ends the program after its box and
// leaves every file as it was.
TEST(VevedProgramm, EndsAfterTheBoxForAFileItCannotTake)
{
    pmtest::TempDir dir;
    const fs::path bin = dir / "bin";
    fs::create_directories(bin / "data" / "veved");
    pmtest::linkOrCopy(PM_VEVED_EXE, bin / "veved");
    pmtest::writeBytes(bin / "data" / "pramo.ini", "");
    const fs::path kaputt = bin / "data" / "veved" / "tmp.pmm";
    // The explicit length of 20 keeps the embedded NUL and the bytes after it, which the plain
    // C-string constructor would cut off.
    const std::string bytes("BEZEICHNUNG=[x]\r\n\0\r\n", 20);
    pmtest::writeBytes(kaputt, bytes);

    const QProcessEnvironment env = pmtest::programEnvironment(dir.path());
    const struct
    {
        fs::path datei;
        const char *text;
    } faelle[] = {{bin / "data" / "veved" / "fehlt.pmm", "konnte nicht zum Lesen geöffnet werden."},
                  {kaputt, "ist keine gültige Mischungsdatei."}};
    for (const auto &f : faelle) {
        QProcess p;
        p.setProcessEnvironment(env);
        // The quotes are part of the argument itself.
        p.start(QString::fromStdString((bin / "veved").string()),
                {QString::fromStdString("\"" + f.datei.string() + "\"")});
        // If the process has not ended within 30 seconds, the case fails here.
        ASSERT_TRUE(p.waitForFinished(30000)) << f.datei;
        const std::string fehler = p.readAllStandardError().toStdString();
        EXPECT_NE(fehler.find("ERROR 8777"), std::string::npos) << fehler;
        EXPECT_NE(fehler.find(f.text), std::string::npos) << fehler;
    }
    EXPECT_EQ(pmtest::readBytes(kaputt), bytes);
    std::vector<fs::path> dateien;
    for (const auto &e : fs::directory_iterator(bin / "data" / "veved"))
        dateien.push_back(e.path());
    EXPECT_EQ(dateien, std::vector<fs::path>{kaputt}) << "nothing written";
}
