#include "FensterPlatzierung.h"

#include "AppEinstellungen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {
constexpr const char *kSchluessel[6] = {"flags", "showCmd", "x1", "y1", "x2", "y2"};
} // namespace

QRect PasseInBereich(const QRect &fenster, const QRect &bereich)
{
    const int breite = std::min(fenster.width(), bereich.width());
    const int hoehe = std::min(fenster.height(), bereich.height());
    const int x = std::clamp(fenster.x(), bereich.x(), bereich.x() + bereich.width() - breite);
    const int y = std::clamp(fenster.y(), bereich.y(), bereich.y() + bereich.height() - hoehe);
    return QRect(x, y, breite, hoehe);
}

QRect PlatzAufBildschirm(const QWidget &fenster, const QRect &platz)
{
    const QScreen *bildschirm = QGuiApplication::screenAt(platz.center());
    if (!bildschirm)
        bildschirm = QGuiApplication::primaryScreen();
    if (!bildschirm)
        return platz;
    // Shrunk no further than its content needs: on a smaller screen the top left shows.
    QRect bereich = bildschirm->availableGeometry();
    bereich.setSize(
        bereich.size().expandedTo(fenster.minimumSize()).expandedTo(fenster.minimumSizeHint()));
    return PasseInBereich(platz, bereich);
}

void StelleFensterPlatzierungWiederHer(QWidget &fenster, std::string_view sektion)
{
    CProfil &profil = GetProfil();
    int werte[6];
    bool gespeichert = true;
    for (int i = 0; i < 6 && gespeichert; ++i) {
        werte[i] = profil.GetProfileInt(sektion, kSchluessel[i], -1);
        gespeichert = werte[i] != -1;
    }
    if (gespeichert && werte[4] > werte[2] && werte[5] > werte[3]) {
        const QRect platz(QPoint(werte[2], werte[3]), QPoint(werte[4] - 1, werte[5] - 1));
        fenster.setGeometry(PlatzAufBildschirm(fenster, platz));
        const int zeigen = werte[1];
        if (zeigen == 3)
            fenster.setWindowState(Qt::WindowMaximized);
        else if (zeigen == 2 || zeigen == 6 || zeigen == 7)
            fenster.setWindowState(werte[0] & 2 ? Qt::WindowMinimized | Qt::WindowMaximized
                                                : Qt::WindowMinimized);
    }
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
