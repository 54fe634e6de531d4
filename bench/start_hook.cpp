// Preloaded into an unchanged pramo by bench_start: notes the moment the first main window is
// shown, prints it on standard output and ends the process at once. Lives in bench/ only, so
// that the program itself carries no hook.
#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QObject>

#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

class ErstesFenster : public QObject
{
public:
    bool eventFilter(QObject *obj, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QMainWindow *>(obj) &&
            static_cast<QWidget *>(obj)->isWindow()) {
            timespec t{};
            ::clock_gettime(CLOCK_MONOTONIC, &t);
            std::printf("PM_SHOWN %lld\n", static_cast<long long>(t.tv_sec) * 1000000000LL +
                                               static_cast<long long>(t.tv_nsec));
            std::fflush(stdout);
            // Nothing after the first show is measured; the caller removes the lock file.
            ::_exit(0);
        }
        return false;
    }
};

void Installiere()
{
    QCoreApplication::instance()->installEventFilter(new ErstesFenster);
}

struct Vormerken
{
    Vormerken() { qAddPreRoutine(Installiere); }
} g_vormerken;

} // namespace
