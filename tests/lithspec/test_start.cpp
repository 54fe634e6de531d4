/*
 * Tests starting the definitions program through the fixture's Starte(), which reads the
 * definitions file and fills the main window's list. Each test creates a pf::MessageScript before
 * starting, so every box shown during the start is recorded instead of shown. A failed start
 * leaves no main window and exactly one error box. While the instance lock file is held, a start
 * is refused before anything is read. Placement goes into the ini file on close and comes back on
 * the next start, so tests that set an ini file reset m_lauf and clear the ini path at their end.
 */
#include "AppEinstellungen.h"
#include "Aussehen.h"
#include "LithspecView.h"
#include "MaterialDef.h"
#include "MaterialListCtrl.h"
#include "platform/Codec.h"
#include "platform/MessageBox.h"

#include "lithspec_support.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace lithspec;

namespace {
class Start : public LithspecOrdner
{
};
using ErsterStart = Start;
} // namespace

TEST_F(Start, ListsTheRecordsInFileOrder)
{
    // The empty middle entry still becomes a row, so three entries give three rows; the second is
    // expected as a record whose fields are all empty.
    Definitionen({"{0}{SDM-240101120000123|Kies 0/16||||}{1|0.02|100.0}{||||}{}{}{}", "",
                  "{0}{SDM-240101120000124|Sand 0/2||||}{1|0.02|100.0}{||||}{}{}{}"});
    pf::MessageScript boxen;
    ASSERT_TRUE(Starte());
    EXPECT_TRUE(boxen.boxes().empty());
    CMaterialListCtrl *liste = m_lauf->Hauptfenster()->GetAnsicht()->GetListe();
    ASSERT_EQ(liste->topLevelItemCount(), 3);
    EXPECT_EQ(liste->GetMaterial(0)->GetWert("BEZEICHNUNG"), "Kies 0/16");
    EXPECT_EQ(liste->GetMaterial(1)->GetDatensatz(), "{0}{|||||}{||}{||||}{}{}{}");
    // The expected creation time matches the leading digits of the ID after "SDM-": 24 01 01 12 00
    // gives 2024-01-01 12:00.
    EXPECT_EQ(liste->GetMaterial(2)->GetWert("CTIME"), "2024-01-01 12:00");
    EXPECT_EQ(m_lauf->Hauptfenster()->windowTitle().toStdString(), "Selbstdefinierte Materialien");
}

TEST_F(Start, FailuresEndTheStartWithTheirMessage)
{
    const struct
    {
        std::string datei; // definitions file, "-" for none
        // When set, the specifications file under the test directory is removed before the start
        // as well.
        bool ohneSpez;
        // The caption is compared whole; the text only by its beginning, because it goes on with
        // details such as the file name.
        std::string caption, textAnfang;
    } faelle[] = {
        {"-", false, "Error 1687",
         "Error 1687:\nDie folgende Datei konnte nicht geöffnet werden:\n"},
        {"VERSION=001\r\n", false, "ERROR 2301", "ERROR 2301:\nStart-Markte"},
        {"DATA_START\r\n{0}\r\n", false, "ERROR 6201", "ERROR 6201:\nStopp-Markte"},
        {"DATA_START\r\nDATA_STOP\r\n", true, "ERROR 4404", "ERROR 4404:\nDie folgende Datei"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.caption);
        if (f.datei == "-")
            std::filesystem::remove(Datei());
        else
            pmtest::writeBytes(Datei(), f.datei);
        if (f.ohneSpez)
            std::filesystem::remove(m_dir.path() / "lithspec" / "spezifizierungen.dat");
        pf::MessageScript boxen;
        EXPECT_FALSE(Starte());
        EXPECT_EQ(m_lauf->Hauptfenster(), nullptr);
        ASSERT_EQ(boxen.boxes().size(), 1u);
        EXPECT_EQ(boxen.boxes()[0].caption, f.caption);
        // rfind with position 0 only finds a match at the very start, so this is a starts-with
        // check.
        EXPECT_EQ(boxen.boxes()[0].text.rfind(f.textAnfang, 0), 0u) << boxen.boxes()[0].text;
        EXPECT_EQ(boxen.boxes()[0].style, unsigned(pf::MbOk | pf::MbIconError));
        // Lets the next case start without meeting the instance lock held by this one.
        pf::releaseInstanceLocks();
    }
}

TEST_F(Start, SecondInstanceIsRefusedBeforeAnyFileIsRead)
{
    // The lock file is taken with an exclusive non-blocking flock before Starte(), as an instance
    // already running would hold it.
    pf::releaseInstanceLocks();
    std::filesystem::create_directories(
        pf::instanceLockFile(CLithspecLauf::kMutexName).parent_path());
    const int fd =
        ::open(pf::instanceLockFile(CLithspecLauf::kMutexName).c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    std::filesystem::remove(Datei()); // would give its own message if it were read
    pf::MessageScript boxen;
    EXPECT_FALSE(Starte());
    ::close(fd);
    ASSERT_EQ(boxen.boxes().size(), 1u);
    EXPECT_EQ(boxen.boxes()[0].text, "Die Materialdefinitionsverwaltung läuft bereits!");
    EXPECT_EQ(boxen.boxes()[0].caption, "Materialdefinitionsverwaltung");
    EXPECT_EQ(boxen.boxes()[0].style, unsigned(pf::MbOk | pf::MbIconWarning));
}

TEST_F(Start, PlacementIsKeptInLayoutLithspec)
{
    // Placement is written into this ini file in the test directory, so the test can read it back.
    GetProfil().SetIniDatei(m_dir.path() / "pramo.ini");
    ASSERT_TRUE(Starte());
    m_lauf->Hauptfenster()->setGeometry(40, 50, 700, 400);
    m_lauf->Hauptfenster()->close();
    const std::string ini = pmtest::readBytes(m_dir.path() / "pramo.ini");
    EXPECT_NE(ini.find("[LayoutLithspec]"), std::string::npos);
    // x2 is the right edge: x 40 plus width 700 gives 740.
    EXPECT_NE(ini.find("x2=740"), std::string::npos) << ini;
    // Closing wrote nothing into the definitions file.
    EXPECT_EQ(DateiInhalt(), "VERSION=001\r\nDATA_START\r\nDATA_STOP\r\n");

    // The first run is ended and its lock released, so the second start reads the stored placement
    // as a fresh start.
    m_lauf.reset();
    pf::releaseInstanceLocks();
    ASSERT_TRUE(Starte());
    EXPECT_EQ(m_lauf->Hauptfenster()->geometry(), QRect(40, 50, 700, 400));
    m_lauf.reset();
    GetProfil().SetIniDatei({});
}

TEST_F(ErsterStart, TheWindowOpensOnTheScreenWithEveryButton)
{
    GetProfil().SetIniDatei(m_dir.path() / "pramo.ini");
    // The file is code page 1252, as the program writes it.
    Definitionen({pf::utf8ToCp1252(
        "{0}{SDM-240101120000123|Kies 0/16 gewaschen, Lieferwerk Nord||||}{1|0.02|100.0}"
        "{Gesteinskörnung|TL Gestein-StB|Erstprüfung||}{}{}{}")});
    ASSERT_TRUE(Starte());
    CMainFrame &frame = *m_lauf->Hauptfenster();
    pmtest::ErwarteErstenPlatz(frame, "lithspec_erster_start");
    // The screen's available geometry leaves out areas the system reserves, such as task bars.
    const QRect bereich = frame.screen()->availableGeometry();
    CLithspecView &ansicht = *frame.GetAnsicht();
    for (int id :
         {CLithspecView::IDC_NEU, CLithspecView::IDC_AENDERN, CLithspecView::IDC_DUPLIZIEREN,
          CLithspecView::IDC_LOESCHEN, CLithspecView::IDC_DATENBLATT, CLithspecView::IDC_UEBERSICHT,
          CLithspecView::IDC_BEENDEN}) {
        QWidget *knopf = ansicht.control(id);
        SCOPED_TRACE(knopf->objectName().toStdString() + " " + std::to_string(id));
        EXPECT_TRUE(knopf->isVisible());
        // Each button's rectangle, mapped to global coordinates, must lie wholly inside that area.
        EXPECT_TRUE(bereich.contains(QRect(knopf->mapToGlobal(QPoint(0, 0)), knopf->size())));
    }
    m_lauf.reset();
    GetProfil().SetIniDatei({});
}
