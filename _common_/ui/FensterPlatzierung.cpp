#include "FensterPlatzierung.h"

#include "AppEinstellungen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace {
constexpr const char *kSchluessel[6] = {"flags", "showCmd", "x1", "y1", "x2", "y2"};
}

void StelleFensterPlatzierungWiederHer(QWidget &fenster, std::string_view sektion,
                                       EPlatzierungsGrenze grenze)
{
    CProfil &profil = GetProfil();
    int werte[6];
    for (int i = 0; i < 6; ++i) {
        werte[i] = profil.GetProfileInt(sektion, kSchluessel[i], -1);
        if (werte[i] == -1)
            return;
    }
    const QScreen *bildschirm = QGuiApplication::primaryScreen();
    if (!bildschirm)
        return;
    const int symbol = fenster.style()->pixelMetric(QStyle::PM_LargeIconSize);
    const QRect ganz = bildschirm->geometry();
    int x1 = werte[2], y1 = werte[3], x2 = werte[4], y2 = werte[5];
    if (grenze == EPlatzierungsGrenze::LinksOben) {
        x1 = std::min(x1, ganz.width() - symbol);
        y1 = std::min(y1, ganz.height() - symbol);
    } else {
        x2 = std::min(x2, ganz.width() - symbol);
        y2 = std::min(y2, ganz.height() - symbol);
        if (x2 <= x1 || y2 <= y1)
            return;
    }
    fenster.setGeometry(x1, y1, x2 - x1, y2 - y1);
    const int zeigen = werte[1];
    if (zeigen == 3)
        fenster.setWindowState(Qt::WindowMaximized);
    else if (zeigen == 2 || zeigen == 6 || zeigen == 7)
        fenster.setWindowState(werte[0] & 2 ? Qt::WindowMinimized | Qt::WindowMaximized
                                            : Qt::WindowMinimized);
}

void SpeichereFensterPlatzierung(const QWidget &fenster, std::string_view sektion)
{
    QRect normal = fenster.normalGeometry();
    if (normal.isEmpty())
        normal = fenster.geometry();
    const bool minimiert = fenster.windowState().testFlag(Qt::WindowMinimized);
    const bool maximiert = fenster.windowState().testFlag(Qt::WindowMaximized);
    const int werte[6] = {minimiert && maximiert ? 2 : 0,
                          minimiert ? 2 : maximiert ? 3 : 1,
                          normal.left(),
                          normal.top(),
                          normal.left() + normal.width(),
                          normal.top() + normal.height()};
    CProfil &profil = GetProfil();
    for (int i = 0; i < 6; ++i)
        profil.WriteProfileInt(sektion, kSchluessel[i], werte[i]);
}
