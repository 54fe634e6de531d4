/*
 * Tests how window placements are fitted into a screen area. PasseInBereich is checked on fixed
 * rectangles. The fixture then writes placements into a temporary profile file and lets
 * StelleFensterPlatzierungWiederHer, SpeichereFensterPlatzierung and JAutoResize restore them on
 * real widgets, comparing against the primary screen's available geometry. Tests that compare
 * frame and content geometry need a platform that draws window frames.
 */
#include "TestSupport.h"
#include "_common_/AppEinstellungen.h"
#include "_common_/ui/FensterPlatzierung.h"
#include "_common_/ui/JAutoResize.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <string>

TEST(FensterPlatzierung, APlacementIsMovedAndShrunkIntoTheArea)
{
    struct Fall
    {
        QRect fenster, bereich, erwartet;
    };
    const QRect bildschirm(0, 0, 1600, 1000);
    // (0, 900, 800, 700) ends at 1600, 600 past the bottom, so it moves up to y 300. A rectangle
    // larger than the area is cut to the area. On the second screen, the right edge may reach 1600
    // + 1280 = 2880, so x 3000 becomes 2080, and a bottom of 1024 moves y 500 to 324.
    const Fall faelle[] = {
        {QRect(0, 900, 800, 700), bildschirm, QRect(0, 300, 800, 700)},
        {QRect(100, 371, 900, 644), bildschirm, QRect(100, 356, 900, 644)},
        {QRect(1200, 100, 800, 600), bildschirm, QRect(800, 100, 800, 600)},
        {QRect(-300, -40, 800, 600), bildschirm, QRect(0, 0, 800, 600)},
        {QRect(-50, -20, 2000, 1200), bildschirm, QRect(0, 0, 1600, 1000)},
        {QRect(100, 100, 800, 600), bildschirm, QRect(100, 100, 800, 600)}, // inside: kept
        {QRect(0, 0, 1600, 1000), bildschirm, QRect(0, 0, 1600, 1000)},
        // A task bar at the top, a second screen to the right.
        {QRect(10, 0, 800, 1000), QRect(0, 40, 1600, 960), QRect(10, 40, 800, 960)},
        {QRect(3000, 500, 800, 700), QRect(1600, 0, 1280, 1024), QRect(2080, 324, 800, 700)},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::PrintToString(f.fenster));
        EXPECT_EQ(PasseInBereich(f.fenster, f.bereich), f.erwartet);
    }
}

namespace {

class PlatzierungTest : public ::testing::Test
{
protected:
    // Each test gets its own ini file so stored placements do not leak between tests, and it needs
    // a primary screen to take the area from.
    void SetUp() override
    {
        GetProfil().SetIniDatei(m_tmp / "pramo.ini");
        ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
        m_bereich = QGuiApplication::primaryScreen()->availableGeometry();
    }
    // Detaches the profile from the file in m_tmp, so nothing later writes there.
    void TearDown() override { GetProfil().SetIniDatei({}); }
    void Speichere(const QRect &r, int zeigen = 1)
    {
        // Stores the corners as left, top and left + width, top + height, one past QRect::right()
        // and bottom(). QRect(10, 20, 300, 200), for example, is stored as 10, 20, 310, 220.
        const int werte[6] = {
            0, zeigen, r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
        const char *schluessel[6] = {"flags", "showCmd", "x1", "y1", "x2", "y2"};
        for (int i = 0; i < 6; ++i)
            GetProfil().WriteProfileInt("LayoutTest", schluessel[i], werte[i]);
    }
    pmtest::TempDir m_tmp;
    QRect m_bereich;
};

} // namespace

TEST_F(PlatzierungTest, StoredPlacementsOpenOnTheScreen)
{
    // Stored below the screen's bottom, and larger than the screen.
    for (const QRect gespeichert :
         {QRect(m_bereich.left(), m_bereich.bottom() - 100, m_bereich.width() / 2, 400),
          QRect(m_bereich.left() - 50, m_bereich.top(), m_bereich.width() + 200,
                m_bereich.height() + 100)}) {
        SCOPED_TRACE(testing::PrintToString(gespeichert));
        Speichere(gespeichert);
        QWidget fenster;
        StelleFensterPlatzierungWiederHer(fenster, "LayoutTest");
        fenster.show();
        // The frame with its title bar, not only the window's content, lies inside.
        const QMargins rahmen = fenster.windowHandle()->frameMargins();
        ASSERT_FALSE(rahmen.isNull()) << "the platform draws a frame";
        EXPECT_EQ(fenster.frameGeometry(),
                  PasseInBereich(gespeichert.marginsAdded(rahmen), m_bereich));
    }

    // Never below what the content needs: on a smaller screen the top left shows.
    QWidget breit;
    // The minimum width exceeds the area, so the window cannot shrink to fit. It is pushed to the
    // left edge instead, keeping the stored top and size.
    breit.setMinimumSize(m_bereich.width() + 100, 100);
    Speichere(QRect(m_bereich.left() + 50, m_bereich.top() + 10, m_bereich.width() + 100, 300));
    StelleFensterPlatzierungWiederHer(breit, "LayoutTest");
    breit.show();
    EXPECT_EQ(breit.frameGeometry().left(), m_bereich.left());
    EXPECT_EQ(breit.geometry().top(), m_bereich.top() + 10);
    EXPECT_EQ(breit.size(), QSize(m_bereich.width() + 100, 300));

    // The stored round trip: an inside placement comes back as it was.
    const QRect innen(m_bereich.left() + 20, m_bereich.top() + 30, 300, 200);
    {
        QWidget fenster;
        fenster.setGeometry(innen);
        // Saved inside the inner scope while the widget still exists.
        SpeichereFensterPlatzierung(fenster, "LayoutTest");
    }
    QWidget wieder;
    StelleFensterPlatzierungWiederHer(wieder, "LayoutTest");
    EXPECT_EQ(wieder.geometry(), innen);
}

TEST_F(PlatzierungTest, WithoutAStoredPlacementTheFrameOpensInsideTheArea)
{
    // Larger than the area, with only part of a placement stored.
    GetProfil().WriteProfileInt("LayoutTest", "flags", 0);
    QWidget gross;
    gross.resize(m_bereich.width() + 300, m_bereich.height() + 100);
    StelleFensterPlatzierungWiederHer(gross, "LayoutTest");
    gross.show();
    EXPECT_TRUE(m_bereich.contains(gross.frameGeometry()));
    EXPECT_NE(gross.frameGeometry(), gross.geometry()) << "the platform draws a frame";
    // Shrunk to fit, yet still no narrower than 50 below the area width.
    EXPECT_GE(gross.width(), m_bereich.width() - 50);

    // Its content needs more than the area: the top left shows.
    QWidget breit;
    breit.setMinimumSize(m_bereich.width() + 100, 100);
    breit.resize(m_bereich.width() + 200, 300);
    breit.move(m_bereich.left() + 40, m_bereich.top() + 30);
    StelleFensterPlatzierungWiederHer(breit, "LayoutTest");
    breit.show();
    EXPECT_EQ(breit.frameGeometry().left(), m_bereich.left());
    // Shrunk to its minimum width but no further.
    EXPECT_EQ(breit.width(), m_bereich.width() + 100);
    EXPECT_GE(breit.frameGeometry().top(), m_bereich.top());

    // A window that fits stays where it is.
    QWidget klein;
    const QPoint ecke(m_bereich.left() + 50, m_bereich.top() + 40);
    // QWidget::move places a top-level widget's frame, so the frame corner is compared.
    klein.move(ecke);
    klein.resize(300, 200);
    StelleFensterPlatzierungWiederHer(klein, "LayoutTest");
    klein.show();
    EXPECT_EQ(klein.frameGeometry().topLeft(), ecke);
    EXPECT_EQ(klein.size(), QSize(300, 200));
}

TEST_F(PlatzierungTest, ADialogsStoredPlaceIsKeptOnTheScreen)
{
    const int breite = GetBildschirmBreite();
    // The stored entry contains the screen width and a value 50 above the area's bottom, so at the
    // stored place the dialog would run past the area. Init must keep the stored size 420 x 310
    // and move the dialog inside.
    GetProfil().WriteProfileString("WinPos", "Unten",
                                   std::to_string(breite) + ",10," +
                                       std::to_string(m_bereich.bottom() - 50) + ",420,310");
    QWidget dlg;
    dlg.resize(250, 220);
    JAutoResize resize;
    resize.Init(&dlg, "Unten", 0);
    EXPECT_EQ(dlg.size(), QSize(420, 310));
    EXPECT_TRUE(m_bereich.contains(QRect(dlg.pos(), dlg.size())));
}
