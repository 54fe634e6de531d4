/*
 * Runs the built trendbase program twice against a temporary data folder and a private runtime
 * directory. A second start on the same desktop must end with exit code 0 and no error output
 * while the first keeps running. The first instance is polled until a file whose name contains
 * kInstanzName appears in the runtime directory. Only then is the second instance started.
 */
#include "TestSupport.h"
#include "TrendbaseApp.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

// The real program twice: the first waits in its browser, the second ends at once and says
// nothing.
TEST(Start, SecondStartOnTheSameDesktopEndsSilently)
{
    pmtest::TempDir dir;
    const fs::path bin = dir / "bin";
    fs::create_directories(bin / "data" / "stat");
    pmtest::linkOrCopy(PM_TRENDBASE_EXE, bin / "trendbase");
    // An empty profile file in the data folder.
    pmtest::writeBytes(bin / "data" / "pramo.ini", "");
    fs::create_directories(dir / "rt");
    // Owner-only access, the mode expected of XDG_RUNTIME_DIR.
    fs::permissions(dir / "rt", fs::perms::owner_all);

    QProcessEnvironment env = pmtest::programEnvironment(dir.path());
    // Both instances see the same runtime directory, which is where the lock is looked for.
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString((dir / "rt").string()));
    const QString exe = QString::fromStdString((bin / "trendbase").string());

    QProcess erster;
    erster.setProcessEnvironment(env);
    erster.start(exe, {});
    ASSERT_TRUE(erster.waitForStarted(10000));
    // The first instance holds its lock once its browser is up.
    QElapsedTimer uhr;
    uhr.start();
    auto gesperrt = [&] {
        for (const auto &e : fs::directory_iterator(dir / "rt"))
            if (e.path().filename().string().find(trendbase::CFooApp::kInstanzName) !=
                std::string::npos)
                return true;
        return false;
    };
    // Polls every 20 ms for up to 30 s. On failure the first instance's error output is shown.
    while (!gesperrt() && uhr.elapsed() < 30000)
        QThread::msleep(20);
    ASSERT_TRUE(gesperrt()) << erster.readAllStandardError().toStdString();

    QProcess zweiter;
    zweiter.setProcessEnvironment(env);
    zweiter.start(exe, {});
    ASSERT_TRUE(zweiter.waitForFinished(30000));
    EXPECT_EQ(zweiter.exitCode(), 0);
    EXPECT_EQ(zweiter.readAllStandardError().toStdString(), "");
    EXPECT_EQ(erster.state(), QProcess::Running);
    // The first instance is still waiting in its browser and does not end on its own, so it is
    // killed.
    erster.kill();
    erster.waitForFinished(10000);
}
