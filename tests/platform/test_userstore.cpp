/*
 * Tests the per-user settings store, whose file is <root>/<first name>/<second name>.ini; the root
 * is set by setRoot or, after setRoot with an empty path, taken from XDG_CONFIG_HOME.
 */
#include "platform/UserStore.h"

#include <cstdlib>
#include <gtest/gtest.h>

#include "TestSupport.h"

namespace fs = std::filesystem;

TEST(UserStore, LivesInTheRedirectedRoot)
{
    pmtest::TempDir dir;
    // The root is set for the whole process, so the test resets it with an empty path at the end.
    pf::UserStore::setRoot(dir.path());
    pf::UserStore store("Korvald GmbH", "pramo");
    EXPECT_EQ(store.file(), dir / "Korvald GmbH" / "pramo.ini");
    EXPECT_EQ(store.getInt("Settings", "Fenster", 5), 5);
    EXPECT_FALSE(fs::exists(dir / "Korvald GmbH")) << "reading creates nothing";

    ASSERT_TRUE(store.writeString("Workspace", "Letzte Datei",
                                  "/daten/pr\xC3\xBC"
                                  "f.db"));
    ASSERT_TRUE(store.writeInt("Settings", "Fenster", 3));
    // The value's UTF-8 pair C3 BC is stored as the single byte FC, and sections follow the order
    // of their first write.
    EXPECT_EQ(pmtest::readBytes(dir / "Korvald GmbH" / "pramo.ini"),
              "[Workspace]\r\nLetzte Datei=/daten/pr\xFC"
              "f.db\r\n\r\n[Settings]\r\nFenster=3\r\n");
    // Folder names are case-sensitive, but section and key lookup is not.
    EXPECT_EQ(pf::UserStore("korvald gmbh", "pramo").getInt("Settings", "Fenster", 0), 0)
        << "folder names keep their case";
    EXPECT_EQ(pf::UserStore("Korvald GmbH", "pramo").getInt("settings", "fenster", 0), 3);
    ASSERT_TRUE(store.deleteSection("Workspace"));
    EXPECT_EQ(store.sections(), std::vector<std::string>{"Settings"});
    pf::UserStore::setRoot({});
}

TEST(UserStore, DefaultRootFollowsXdgConfigHome)
{
    pmtest::TempDir dir;
    const char *old = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
    pf::UserStore::setRoot({});
    EXPECT_EQ(pf::UserStore::root(), dir.path());
    EXPECT_EQ(pf::UserStore("Korvald GmbH", "pramo").file(), dir / "Korvald GmbH" / "pramo.ini");
    // Restores the variable as found, removing it if it was unset.
    if (old)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}
