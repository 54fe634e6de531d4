// The main windows on a virtual X server under a real window manager (openbox), which puts its
// frame around a window only once the window is mapped, as desktop window managers do. Every
// frame, title bar included, must lie inside the screen, where the window can be moved by it.
// The programs run as a user starts them: pramo, lithspec and trendbase without arguments,
// grado1 and veved with the files pramo hands them, each on an empty profile.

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

#include <functional>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// A command's standard output on the display.
QString Ausgabe(const QString &display, const QString &programm, const QStringList &argumente)
{
    QProcess p;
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

struct CRahmen
{
    QString titel;
    QRect aussen; // the frame, title bar included
};

// A virtual screen of the given size with openbox on it; ended with the object.
class CBildschirm
{
public:
    CBildschirm(const pmtest::TempDir &ordner, QSize groesse) : m_groesse(groesse)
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

    // The area the window manager leaves to windows.
    QRect Arbeitsbereich() const
    {
        const std::vector<long long> z = Zahlen(Wurzel("_NET_WORKAREA"));
        if (z.size() < 4)
            return QRect(QPoint(0, 0), m_groesse);
        return QRect(int(z[0]), int(z[1]), int(z[2]), int(z[3]));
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
            rahmen.push_back({titel, aussen});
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
        // The server takes a free display and says which once it takes connections.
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
    void Beende()
    {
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
    const pmtest::TempDir &Ordner() const { return m_ordner; }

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

    // Starts a program on the display; its frames once the window manager has put them and
    // they stay put, or as they were when the time ran out.
    std::vector<CRahmen> Rahmen(const CBildschirm &bildschirm, const std::string &programm,
                                const QStringList &argumente) const
    {
        QProcessEnvironment env = pmtest::programEnvironment(m_ordner.path());
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("DISPLAY", bildschirm.Display());
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString((m_ordner / "rt").string()));
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QString::fromStdString((m_ordner / "bin" / programm).string()), argumente);
        std::vector<CRahmen> rahmen, vorher;
        if (!p.waitForStarted(10000))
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
            if (fertig() && Text(rahmen) == Text(vorher))
                break;
            QThread::msleep(300);
        }
        p.kill();
        p.waitForFinished(10000);
        return rahmen;
    }

private:
    pmtest::TempDir m_ordner;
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
