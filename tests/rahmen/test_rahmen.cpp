// The main windows on a virtual X server under a real window manager (openbox), which puts its
// frame around a window only once the window is mapped, as desktop window managers do. Every
// frame, title bar included, must lie inside the screen, where the window can be moved by it.
// The programs run as a user starts them: pramo, lithspec and trendbase without arguments,
// grado1 and veved with the files pramo hands them, each on an empty profile. A window left
// maximised or minimised is given back its normal state as a user does it, through the window
// manager. Whatever the test starts ends with it, and its folders go with it, also where the
// test process is killed.

#include "Datenbank.h"
#include "Mischdatei.h"
#include "Siebuebergabe.h"
#include "TestSupport.h"
#include "Versuch.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <sstream>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace fs = std::filesystem;

namespace {

// A process the test starts ends with the test, also where the test process is killed (a ctest
// timeout, a sanitizer's abort, kill -9): the kernel sends it the signal then. In process group
// gruppe where that is > 0, a group of its own where it is 0, else in the test's group.
void EndetMitDemTest(QProcess &p, int signal, pid_t gruppe = -1)
{
    // The signal comes when the forking thread ends: the test forks from its main thread only.
    const pid_t test = ::getpid();
    p.setChildProcessModifier([test, signal, gruppe] {
        ::prctl(PR_SET_PDEATHSIG, signal);
        if (::getppid() != test) // the test died before the signal was asked for
            ::_exit(1);
        if (gruppe >= 0 && ::setpgid(0, gruppe) != 0)
            ::setpgid(0, 0);
    });
}

// A fresh folder below the temporary folder, removed with the object or, where the test process
// is killed, right after it. The removal cannot be the test's own, and a process the test
// started is killed with it (a ctest timeout ends the whole tree): a shell of its own, outside
// the test's tree and session, waits on a pipe whose other end only the test holds.
class CTempOrdner
{
public:
    CTempOrdner()
    {
        int rohr[2];
        if (::pipe2(rohr, O_CLOEXEC) != 0)
            return;
        // Prepared before the fork: in the child of a process with threads only calls that
        // take no locks.
        const std::string pfad = m_ordner.path().string();
        const char *argumente[] = {
            "sh",
            "-c",
            "read -r x; i=0; while [ -e \"$1\" ] && [ $i -lt 25 ]; do "
            "chmod -R u+rwX \"$1\"; rm -rf \"$1\" || sleep 0.2; i=$((i+1)); done",
            "sh",
            pfad.c_str(),
            nullptr};
        const pid_t kind = ::fork();
        if (kind == 0) {
            ::setsid();
            if (::fork() != 0)
                ::_exit(0);
            const int nichts = ::open("/dev/null", O_RDWR);
            ::dup2(rohr[0], 0);
            ::dup2(nichts, 1);
            ::dup2(nichts, 2);
            ::execv("/bin/sh", const_cast<char **>(argumente));
            ::_exit(127);
        }
        ::close(rohr[0]);
        m_rohr.fd = rohr[1];
        if (kind > 0) {
            while (::waitpid(kind, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
    }
    CTempOrdner(const CTempOrdner &) = delete;
    CTempOrdner &operator=(const CTempOrdner &) = delete;

    const fs::path &path() const { return m_ordner.path(); }
    fs::path operator/(const std::string &name) const { return m_ordner / name; }

private:
    // Closed only once the folder is gone, so that the shell has nothing left to do.
    struct CRohr
    {
        int fd = -1;
        ~CRohr()
        {
            if (fd >= 0)
                ::close(fd);
        }
    } m_rohr;
    pmtest::TempDir m_ordner;
};

// A command's standard output on the display.
QString Ausgabe(const QString &display, const QString &programm, const QStringList &argumente)
{
    QProcess p;
    EndetMitDemTest(p, SIGKILL);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    p.setProcessEnvironment(env);
    p.start(programm, argumente);
    if (!p.waitForFinished(10000))
        p.kill();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The numbers after the '=' or '#' of an xprop line.
std::vector<long long> Zahlen(const QString &zeile)
{
    std::vector<long long> zahlen;
    const qsizetype beginn = zeile.indexOf(QRegularExpression("[=#]"));
    if (beginn < 0)
        return zahlen;
    static const QRegularExpression zahl("0x[0-9a-fA-F]+|-?[0-9]+");
    for (auto it = zahl.globalMatch(zeile.mid(beginn)); it.hasNext();) {
        bool ok = false;
        const long long z = it.next().captured().toLongLong(&ok, 0);
        if (ok)
            zahlen.push_back(z);
    }
    return zahlen;
}

// A connection of the test's own to the display, for the requests that a task bar or pager
// sends the window manager about a window (EWMH), which no installed tool sends.
class CXVerbindung
{
public:
    explicit CXVerbindung(const QString &display)
        : m_c(xcb_connect(display.toLocal8Bit().constData(), &m_nummer))
    {
    }
    ~CXVerbindung() { xcb_disconnect(m_c); }
    CXVerbindung(const CXVerbindung &) = delete;
    CXVerbindung &operator=(const CXVerbindung &) = delete;

    quint32 Atom(const char *name)
    {
        xcb_intern_atom_reply_t *a =
            xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, strlen(name), name), nullptr);
        const quint32 atom = a ? a->atom : 0;
        free(a);
        return atom;
    }

    bool Bitte(quint32 fenster, const char *art, const std::array<quint32, 5> &daten)
    {
        if (xcb_connection_has_error(m_c))
            return false;
        xcb_client_message_event_t nachricht{};
        nachricht.response_type = XCB_CLIENT_MESSAGE;
        nachricht.format = 32;
        nachricht.window = fenster;
        nachricht.type = Atom(art);
        std::copy(daten.begin(), daten.end(), nachricht.data.data32);
        xcb_screen_iterator_t bildschirm = xcb_setup_roots_iterator(xcb_get_setup(m_c));
        for (int i = 0; i < m_nummer && bildschirm.rem > 1; ++i)
            xcb_screen_next(&bildschirm);
        xcb_send_event(m_c, 0, bildschirm.data->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&nachricht));
        return xcb_flush(m_c) > 0;
    }

private:
    int m_nummer = 0;
    xcb_connection_t *m_c;
};

struct CRahmen
{
    quint32 fenster;
    QString titel;
    QRect aussen; // the frame, title bar included
};

// A virtual screen of the given size with openbox on it; ended with the object.
class CBildschirm
{
public:
    CBildschirm(const CTempOrdner &ordner, QSize groesse) : m_groesse(groesse)
    {
        // A server or window manager that did not come up is the machine's hiccup, not the
        // programs' fault: a second try.
        for (int versuch = 0; versuch < 2; ++versuch) {
            m_fehler.clear();
            if (Starte(ordner / ("display" + std::to_string(versuch))))
                return;
            Beende();
        }
    }
    ~CBildschirm() { Beende(); }

    const std::string &Fehler() const { return m_fehler; }
    const QString &Display() const { return m_display; }
    // The process group of the server, the window manager and the programs on the screen.
    pid_t Gruppe() const { return pid_t(m_x.processId()); }
    qint64 ServerPid() const { return m_x.processId(); }
    qint64 FensterverwaltungPid() const { return m_wm.processId(); }

    // The area the window manager leaves to windows.
    QRect Arbeitsbereich() const
    {
        const std::vector<long long> z = Zahlen(Wurzel("_NET_WORKAREA"));
        if (z.size() < 4)
            return QRect(QPoint(0, 0), m_groesse);
        return QRect(int(z[0]), int(z[1]), int(z[2]), int(z[3]));
    }

    // The main windows (no splash screen) of a process that the window manager manages, shown
    // or not.
    std::vector<quint32> Hauptfenster(qint64 pid) const
    {
        std::vector<quint32> fenster;
        for (const long long id : Zahlen(Wurzel("_NET_CLIENT_LIST"))) {
            const QString art = Ausgabe(
                m_display, "xprop",
                {"-id", QString::number(id), "-notype", "_NET_WM_PID", "_NET_WM_WINDOW_TYPE"});
            const std::vector<long long> prozess = Zahlen(art.section('\n', 0, 0));
            // The first type is the window's own; a splash screen names "normal" after it.
            if (!prozess.empty() && prozess[0] == pid &&
                art.section('\n', 1, 1)
                    .section('=', 1)
                    .trimmed()
                    .startsWith("_NET_WM_WINDOW_TYPE_NORMAL"))
                fenster.push_back(quint32(id));
        }
        return fenster;
    }

    // A window's state as the window manager says it ("_NET_WM_STATE_MAXIMIZED_VERT", ...,
    // "Iconic").
    QString Zustand(quint32 fenster) const
    {
        return Ausgabe(m_display, "xprop",
                       {"-id", QString::number(fenster), "-notype", "_NET_WM_STATE", "WM_STATE"});
    }

    // The frames of the mapped windows of a process.
    std::vector<CRahmen> Rahmen(qint64 pid) const
    {
        std::vector<CRahmen> rahmen;
        for (const long long fenster : Zahlen(Wurzel("_NET_CLIENT_LIST"))) {
            const QString id = QString::number(fenster);
            const QStringList zeilen =
                Ausgabe(m_display, "xprop",
                        {"-id", id, "-notype", "_NET_WM_PID", "_NET_FRAME_EXTENTS", "_NET_WM_NAME"})
                    .split('\n');
            std::vector<long long> prozess, rand;
            QString titel;
            for (const QString &z : zeilen) {
                if (z.startsWith("_NET_WM_PID"))
                    prozess = Zahlen(z);
                else if (z.startsWith("_NET_FRAME_EXTENTS"))
                    rand = Zahlen(z);
                else if (z.startsWith("_NET_WM_NAME"))
                    titel = z.section('=', 1).trimmed();
            }
            if (prozess.empty() || prozess[0] != pid)
                continue;
            const QString info = Ausgabe(m_display, "xwininfo", {"-id", id});
            if (!info.contains("IsViewable"))
                continue;
            const auto wert = [&info](const char *name) {
                const QRegularExpression re(QString(name) + ":\\s*(-?[0-9]+)");
                return re.match(info).captured(1).toInt();
            };
            QRect aussen(wert("Absolute upper-left X"), wert("Absolute upper-left Y"),
                         wert("Width"), wert("Height"));
            // Left, right, top, bottom: none yet while the window manager has not framed it.
            if (rand.size() == 4)
                aussen.adjust(-int(rand[0]), -int(rand[2]), int(rand[1]), int(rand[3]));
            else
                titel += " (no frame yet)";
            rahmen.push_back({quint32(fenster), titel, aussen});
        }
        return rahmen;
    }

private:
    bool Starte(const fs::path &nummer)
    {
        const QString xvfb = QStandardPaths::findExecutable("Xvfb");
        const QString openbox = QStandardPaths::findExecutable("openbox");
        if (xvfb.isEmpty() || openbox.isEmpty()) {
            m_fehler = "Xvfb or openbox is missing (scripts/setup.sh installs them)";
            return false;
        }
        // The server takes a free display and says which once it takes connections. Asked to end
        // as the test dies, it removes its lock.
        EndetMitDemTest(m_x, SIGTERM, 0);
        m_x.start("/bin/sh", {"-c", QString("exec %1 -displayfd 3 -nolisten tcp -screen 0 %2x%3x24 "
                                            "3>'%4'")
                                        .arg(xvfb)
                                        .arg(m_groesse.width())
                                        .arg(m_groesse.height())
                                        .arg(QString::fromStdString(nummer.string()))});
        const QDeadlineTimer frist(30000);
        while (!frist.hasExpired() && pmtest::readBytes(nummer).find('\n') == std::string::npos)
            QThread::msleep(20);
        const std::string n = pmtest::readBytes(nummer);
        if (n.find('\n') == std::string::npos) {
            m_fehler = "Xvfb did not start";
            return false;
        }
        m_display = ":" + QString::fromStdString(n).trimmed();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", m_display);
        m_wm.setProcessEnvironment(env);
        m_wm.setProcessChannelMode(QProcess::MergedChannels);
        EndetMitDemTest(m_wm, SIGKILL, Gruppe());
        m_wm.start(openbox, {"--sm-disable"});
        while (!frist.hasExpired() && Zahlen(Wurzel("_NET_SUPPORTING_WM_CHECK")).empty())
            QThread::msleep(20);
        if (!Zahlen(Wurzel("_NET_SUPPORTING_WM_CHECK")).empty())
            return true;
        m_fehler = "openbox did not start on " + m_display.toStdString() + ": " +
                   QString::fromUtf8(m_wm.readAll()).toStdString();
        return false;
    }

    // Asked to end, the server removes its lock and socket, which the next one may then take.
    // The whole group is asked while the server, its leader, is not yet reaped, so that the
    // group's number is still its own: also what a program started in turn ends.
    void Beende()
    {
        if (m_x.state() != QProcess::NotRunning && Gruppe() > 0)
            ::kill(-Gruppe(), SIGTERM);
        for (QProcess *p : {&m_wm, &m_x}) {
            p->terminate();
            if (!p->waitForFinished(5000)) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
    }

    QString Wurzel(const char *eigenschaft) const
    {
        return Ausgabe(m_display, "xprop", {"-root", "-notype", eigenschaft});
    }

    QSize m_groesse;
    QProcess m_x, m_wm;
    QString m_display;
    std::string m_fehler;
};

std::string Text(const std::vector<CRahmen> &rahmen)
{
    std::ostringstream s;
    for (const CRahmen &r : rahmen)
        s << r.titel.toStdString() << " at " << r.aussen.x() << "," << r.aussen.y() << " "
          << r.aussen.width() << "x" << r.aussen.height() << "; ";
    return s.str();
}

// The frames of a running program once the window manager has put them, they lie inside the
// area, stay put and bereit holds; or as they were when the time ran out.
std::vector<CRahmen> WarteAufRahmen(
    const CBildschirm &bildschirm, const QProcess &p,
    const std::function<bool()> &bereit = [] { return true; })
{
    std::vector<CRahmen> rahmen, vorher;
    if (p.state() != QProcess::Running)
        return rahmen;
    const QRect bereich = bildschirm.Arbeitsbereich();
    const auto fertig = [&] {
        return !rahmen.empty() && std::all_of(rahmen.begin(), rahmen.end(), [&](const auto &r) {
            return !r.titel.endsWith("(no frame yet)") && bereich.contains(r.aussen);
        });
    };
    const QDeadlineTimer frist(30000);
    while (!frist.hasExpired() && p.state() == QProcess::Running) {
        vorher = rahmen;
        rahmen = bildschirm.Rahmen(p.processId());
        // Inside twice in a row: no later move takes the frame out again.
        if (fertig() && Text(rahmen) == Text(vorher) && bereit())
            break;
        QThread::msleep(300);
    }
    return rahmen;
}

// The programs with the shipped data folder, as they are installed, and an empty profile.
class CInstallation
{
public:
    CInstallation()
    {
        fs::create_directories(m_ordner / "bin");
        for (const auto &e : fs::directory_iterator(PM_PROGRAMMORDNER))
            if (e.is_regular_file())
                pmtest::linkOrCopy(e.path(), m_ordner / "bin" / e.path().filename());
        fs::copy(PM_MITGELIEFERTE_DATEN, Daten(), fs::copy_options::recursive);
        fs::create_directories(m_ordner / "rt");
        ::chmod((m_ordner / "rt").c_str(), 0700);
    }

    fs::path Daten() const { return m_ordner / "bin" / "data"; }
    const CTempOrdner &Ordner() const { return m_ordner; }

    // What pramo hands grado1 and veved: sieb.tmp of a test, the temporary mix of all tests.
    void SchreibeUebergaben() const
    {
        // A dry sieving of the shipped gravel, as the list holds it.
        CVersuch v;
        v.SetFeldTeil(0, 0, "0815-4711-261214120000");
        v.SetFeldTeil(1, 0, "0815-4711-26-001");
        v.SetFeldTeil(1, 15, "4711");
        v.SetFeldTeil(1, 16, "0815");
        v.SetFeldTeil(3, 1, "100;95;78;62;50;38;28;20;3");
        v.SetFeldTeil(6, 0, "45;31.5;16;8;4;2;1;0.5;0.063");
        v.SetFeldTeil(7, 2, "1");
        v.SetFeldTeil(29, 0, "[VA_SIEBL:8]");
        v.SetFeldTeil(30, 0, "0815-4711-26-001");
        v.SetFeldTeil(30, 3, "Kies");
        v.SetFeldTeil(30, 4, "Frostschutzkies 0/32");
        pmtest::writeBytes(Daten() / "sieb.tmp", SiebTmpDaten(v));
        const CVersuch *versuche[] = {&v};
        const CMischdatei misch = BaueMischdatei(versuche, "261214120000");
        ASSERT_GT(misch.mitDaten, 0);
        fs::create_directories(Daten() / "veved");
        pmtest::writeBytes(Daten() / "veved" / "tmp.pmm", misch.text);
    }

    // Starts a program on the display, as the user starts it.
    void Starte(QProcess &p, const CBildschirm &bildschirm, const std::string &programm,
                const QStringList &argumente) const
    {
        QProcessEnvironment env = pmtest::programEnvironment(m_ordner.path());
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("DISPLAY", bildschirm.Display());
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString((m_ordner / "rt").string()));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        EndetMitDemTest(p, SIGKILL, bildschirm.Gruppe());
        p.start(QString::fromStdString((m_ordner / "bin" / programm).string()), argumente);
        p.waitForStarted(10000);
    }

    // Starts a program on the display; its frames once the window manager has put them and
    // they stay put, or as they were when the time ran out.
    std::vector<CRahmen> Rahmen(const CBildschirm &bildschirm, const std::string &programm,
                                const QStringList &argumente) const
    {
        QProcess p;
        Starte(p, bildschirm, programm, argumente);
        const std::vector<CRahmen> rahmen = WarteAufRahmen(bildschirm, p);
        p.kill();
        p.waitForFinished(10000);
        return rahmen;
    }

private:
    CTempOrdner m_ordner;
};

void PruefeAlleRahmen(QSize groesse)
{
    const CInstallation installation;
    installation.SchreibeUebergaben();
    const CBildschirm bildschirm(installation.Ordner(), groesse);
    ASSERT_EQ(bildschirm.Fehler(), "");
    const QRect bereich = bildschirm.Arbeitsbereich();
    const QString daten = QString::fromStdString(installation.Daten().string());
    const struct
    {
        const char *name;
        std::string programm;
        QStringList argumente;
        std::string layout; // a place stored in pramo.ini beforehand
    } faelle[] = {
        {"pramo", "pramo", {}, {}},
        {"lithspec", "lithspec", {}, {}},
        {"trendbase", "trendbase", {}, {}},
        {"veved with the temporary mix", "veved", {daten + "/veved/tmp.pmm"}, {}},
        {"grado1 with sieb.tmp", "grado1", {daten + "/sieb.tmp"}, {}},
        {"pramo with a place stored on a larger screen",
         "pramo",
         {},
         "[Layout]\r\nflags=0\r\nshowCmd=1\r\nx1=300\r\ny1=180\r\nx2=1580\r\ny2=980\r\n"},
    };
    const std::string ini = pmtest::readBytes(installation.Daten() / "pramo.ini");
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        // An empty profile: nothing stored by the programs before. The lock of the pramo
        // killed before is not left to be taken over.
        pmtest::writeBytes(installation.Daten() / "pramo.ini", ini + f.layout);
        fs::remove(installation.Daten() / "lock.lck");
        fs::remove_all(installation.Ordner() / "cfg");
        const std::vector<CRahmen> rahmen =
            installation.Rahmen(bildschirm, f.programm, f.argumente);
        ASSERT_FALSE(rahmen.empty()) << "no window showed";
        for (const CRahmen &r : rahmen)
            EXPECT_TRUE(bereich.contains(r.aussen)) << Text(rahmen);
    }
}

} // namespace

TEST(Rahmen, EveryFrameLiesOnTheScreenAt1280x800)
{
    PruefeAlleRahmen({1280, 800});
}

TEST(Rahmen, EveryFrameLiesOnTheScreenAt1600x1000)
{
    PruefeAlleRahmen({1600, 1000});
}

TEST(Rahmen, AWindowLeftMaximizedOrMinimizedIsOnTheScreenOnceRestored)
{
    const CInstallation installation;
    const CBildschirm bildschirm(installation.Ordner(), {1280, 800});
    ASSERT_EQ(bildschirm.Fehler(), "");
    const QRect bereich = bildschirm.Arbeitsbereich();
    CXVerbindung x(bildschirm.Display());
    constexpr quint32 kVomNutzer = 2; // the request comes from the user (a task bar, a pager)
    // Given back its normal state as a double click on the title bar or a click on its button
    // in the task bar does it. A window manager may show a window stored minimised at once.
    const struct
    {
        const char *name;
        int zeigen;          // the show state as the program stores it
        const char *zustand; // what the window manager says while the window is left so
        bool immer;          // whether the window manager always leaves it so at the start
        const char *bitte;
        std::array<quint32, 5> daten;
    } faelle[] = {
        {"maximized",
         3,
         "_NET_WM_STATE_MAXIMIZED_VERT",
         true,
         "_NET_WM_STATE",
         {0 /* remove */, x.Atom("_NET_WM_STATE_MAXIMIZED_VERT"),
          x.Atom("_NET_WM_STATE_MAXIMIZED_HORZ"), kVomNutzer, 0}},
        {"minimized", 2, "Iconic", false, "_NET_ACTIVE_WINDOW", {kVomNutzer, 0, 0, 0, 0}},
    };
    const std::string ini = pmtest::readBytes(installation.Daten() / "pramo.ini");
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        // Left so on a 1600x1000 screen.
        pmtest::writeBytes(installation.Daten() / "pramo.ini",
                           ini + "[Layout]\r\nflags=0\r\nshowCmd=" + std::to_string(f.zeigen) +
                               "\r\nx1=300\r\ny1=180\r\nx2=1580\r\ny2=980\r\n");
        fs::remove(installation.Daten() / "lock.lck");
        fs::remove_all(installation.Ordner() / "cfg");
        QProcess p;
        installation.Starte(p, bildschirm, "pramo", {});
        quint32 fenster = 0;
        const QDeadlineTimer frist(30000);
        while (!fenster && !frist.hasExpired() && p.state() == QProcess::Running) {
            for (const quint32 id : bildschirm.Hauptfenster(p.processId()))
                if (!f.immer || bildschirm.Zustand(id).contains(f.zustand))
                    fenster = id;
            QThread::msleep(200);
        }
        ASSERT_NE(fenster, 0u) << "pramo did not open " << f.name;

        if (bildschirm.Zustand(fenster).contains(f.zustand)) {
            ASSERT_TRUE(x.Bitte(fenster, f.bitte, f.daten));
        }
        const auto zurueck = [&] { return !bildschirm.Zustand(fenster).contains(f.zustand); };
        const std::vector<CRahmen> rahmen = WarteAufRahmen(bildschirm, p, zurueck);
        EXPECT_TRUE(zurueck()) << "the window manager did not restore it";
        ASSERT_FALSE(rahmen.empty()) << "no window showed";
        for (const CRahmen &r : rahmen)
            EXPECT_TRUE(bereich.contains(r.aussen)) << Text(rahmen);

        // Moved by the user afterwards, partly off the screen, it stays where he put it: once the
        // program has done with the window manager's restore, a few seconds after it.
        QThread::msleep(4000);
        const auto seinRahmen = [&] {
            for (const CRahmen &r : bildschirm.Rahmen(p.processId()))
                if (r.fenster == fenster)
                    return r.aussen;
            return QRect();
        };
        constexpr quint32 kNordwest = 1, kXundY = 3 << 8;
        ASSERT_TRUE(x.Bitte(fenster, "_NET_MOVERESIZE_WINDOW",
                            {kNordwest | kXundY | kVomNutzer << 12, quint32(bereich.left() - 200),
                             quint32(bereich.top() + 100), 0, 0}));
        QRect verschoben;
        const QDeadlineTimer bewegt(10000);
        while (!bewegt.hasExpired() && verschoben.left() >= bereich.left())
            verschoben = seinRahmen();
        ASSERT_LT(verschoben.left(), bereich.left()) << "the window manager did not move it";
        QThread::msleep(2000);
        EXPECT_EQ(seinRahmen(), verschoben);
        p.kill();
        p.waitForFinished(10000);
    }
}

namespace {

// Whether the process runs and is the program named: a process ended but not yet reaped by its
// new parent counts as ended.
bool Laeuft(qint64 pid, const std::string &name)
{
    const std::string stat = pmtest::readBytes("/proc/" + std::to_string(pid) + "/stat");
    const size_t ende = stat.rfind(')');
    if (ende == std::string::npos || ende + 2 >= stat.size())
        return false;
    const char zustand = stat[ende + 2];
    return zustand != 'Z' && zustand != 'X' && stat.find("(" + name + ")") != std::string::npos;
}

} // namespace

// The test program run again as a child, with its screen and pramo up, and killed as a ctest
// timeout kills it: nothing it started may be left, nor its copy of the programs.
TEST(Rahmen, AKilledTestLeavesNothingRunning)
{
    if (const char *pids = std::getenv("PM_RAHMEN_PIDS")) {
        // The child: says what it started once pramo shows, then waits to be killed.
        const CInstallation installation;
        const CBildschirm bildschirm(installation.Ordner(), {800, 600});
        ASSERT_EQ(bildschirm.Fehler(), "");
        QProcess p;
        installation.Starte(p, bildschirm, "pramo", {});
        ASSERT_FALSE(WarteAufRahmen(bildschirm, p).empty());
        pmtest::writeBytes(pids, std::to_string(bildschirm.ServerPid()) + " " +
                                     std::to_string(bildschirm.FensterverwaltungPid()) + " " +
                                     std::to_string(p.processId()) + " " +
                                     installation.Ordner().path().string() + "\n");
        QThread::sleep(600);
        return;
    }
    const CTempOrdner ordner;
    const fs::path pids = ordner / "pids";
    QProcess test;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PM_RAHMEN_PIDS", QString::fromStdString(pids.string()));
    env.insert("TMPDIR", QString::fromStdString(ordner.path().string()));
    test.setProcessEnvironment(env);
    test.setStandardOutputFile(QProcess::nullDevice());
    test.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    EndetMitDemTest(test, SIGKILL);
    test.start(QString::fromStdString(fs::read_symlink("/proc/self/exe").string()),
               {"--gtest_filter=Rahmen.AKilledTestLeavesNothingRunning"});
    ASSERT_TRUE(test.waitForStarted(10000));
    const QDeadlineTimer frist(120000);
    while (!frist.hasExpired() && test.state() == QProcess::Running &&
           pmtest::readBytes(pids).find('\n') == std::string::npos)
        QThread::msleep(100);
    std::istringstream zeile(pmtest::readBytes(pids));
    std::array<qint64, 3> pid{};
    ASSERT_TRUE(zeile >> pid[0] >> pid[1] >> pid[2]) << "the child test did not start its screen";
    std::string kopie;
    zeile.ignore(1);
    std::getline(zeile, kopie);
    ASSERT_TRUE(fs::is_directory(kopie)) << kopie;
    const std::array<std::string, 3> namen = {"Xvfb", "openbox", "pramo"};
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Laeuft(pid[i], namen[i])) << namen[i];

    ::kill(pid_t(test.processId()), SIGKILL);
    test.waitForFinished(10000);
    const auto einerLaeuft = [&] {
        for (int i = 0; i < 3; ++i)
            if (Laeuft(pid[i], namen[i]))
                return true;
        return false;
    };
    const QDeadlineTimer ende(10000);
    while (!ende.hasExpired() && (einerLaeuft() || fs::exists(kopie)))
        QThread::msleep(100);
    EXPECT_FALSE(fs::exists(kopie)) << kopie << " is left behind";
    // Nothing left to the machine either way: what runs yet is asked to end, then ended.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Laeuft(pid[i], namen[i])) << namen[i] << " is left running";
        if (Laeuft(pid[i], namen[i]))
            ::kill(pid_t(pid[i]), SIGTERM);
    }
    const QDeadlineTimer aufgeraeumt(5000);
    while (!aufgeraeumt.hasExpired() && einerLaeuft())
        QThread::msleep(100);
    for (int i = 0; i < 3; ++i)
        if (Laeuft(pid[i], namen[i]))
            ::kill(pid_t(pid[i]), SIGKILL);
}
