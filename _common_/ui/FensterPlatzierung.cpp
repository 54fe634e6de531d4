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

void StelleFensterPlatzierungWiederHer(QWidget &fenster, std::string_view sektion)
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
    const int x1 = std::min(werte[2], ganz.width() - symbol);
    const int y1 = std::min(werte[3], ganz.height() - symbol);
    fenster.setGeometry(x1, y1, werte[4] - x1, werte[5] - y1);
    if (werte[1] == 3)
        fenster.setWindowState(Qt::WindowMaximized);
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
