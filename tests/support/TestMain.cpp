#include <QApplication>
#include <clocale>
#include <cstdlib>
#include <gtest/gtest.h>

// The sanitizers' options travel with the test programs, so that a run through ctest and one by
// hand judge alike: a leak, an undefined behaviour and a bad string call all fail the test.
extern "C" const char *__asan_default_options()
{
    return "detect_leaks=1:abort_on_error=0:strict_string_checks=1";
}

extern "C" const char *__lsan_default_options()
{
    return "suppressions=" PM_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

extern "C" const char *__ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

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
