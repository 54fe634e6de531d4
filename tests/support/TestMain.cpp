#include <QApplication>
#include <clocale>
#include <cstdlib>
#include <gtest/gtest.h>

// Every test program owns one application object on the offscreen platform, so that widget,
// font and printing code runs without a display.
int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
