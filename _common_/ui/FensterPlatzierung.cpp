#include "FensterPlatzierung.h"

#include "AppEinstellungen.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>
#include <algorithm>

namespace {

constexpr const char *kSchluessel[6] = {"flags", "showCmd", "x1", "y1", "x2", "y2"};

QMargins Rahmen(const QWidget &fenster)
{
    const QWindow *w = fenster.windowHandle();
    return w ? w->frameMargins() : QMargins();
}

const QScreen *BildschirmUnter(const QPoint &punkt)
{
    const QScreen *bildschirm = QGuiApplication::screenAt(punkt);
    return bildschirm ? bildschirm : QGuiApplication::primaryScreen();
}

QSize MindestGroesse(const QWidget &fenster)
{
    return fenster.minimumSize().expandedTo(fenster.minimumSizeHint());
}

// The window with its frame moved, and shrunk where it must, into the available area; left
// where the window system put it when it fits there already. False then.
bool PasseMitRahmenEin(QWidget &fenster)
{
    const QMargins rahmen = Rahmen(fenster);
    const QRect aussen = fenster.geometry().marginsAdded(rahmen);
    const QScreen *bildschirm = BildschirmUnter(aussen.center());
    if (!bildschirm)
        return false;
    QRect bereich = bildschirm->availableGeometry();
    if (bereich.contains(aussen))
        return false;
    bereich.setSize(bereich.size().expandedTo(MindestGroesse(fenster).grownBy(rahmen)));
    // The content's place, from the frame's: a move by the frame's corner would go by the
    // margins the widget last heard of, which lag behind the window manager's.
    fenster.setGeometry(PasseInBereich(aussen, bereich).marginsRemoved(rahmen));
    return true;
}

// Where the frame is only known once the window shows (a window manager adds it around the
// mapped window), the fit is done when it is. The window need not move or change its size for
// that: a window manager may leave it where it was and put the frame around it, title bar off
// the screen, so its showing on the screen (expose) counts as well. The same whenever the window
// comes back to its normal state from maximised or minimised: the window manager then puts back
// the normal place it kept, which may be one fitted before the frame was known. A window manager
// still placing the window may undo a fit, and the frame's margins may lag behind it (a
// maximised window's frame has no borders); a watch ends once the frame is found inside as the
// window shows, after a few fits, or a few seconds after the window came back, with a last look
// where it fitted, so that it never fights the user.
class RahmenWaechter : public QObject
{
public:
    RahmenWaechter(QWidget &fenster, bool wachen)
        : QObject(&fenster), m_fenster(fenster), m_bWacht(wachen)
    {
        fenster.installEventFilter(this);
        fenster.windowHandle()->installEventFilter(this);
        m_frist.setSingleShot(true);
        connect(&m_frist, &QTimer::timeout, this, [this] {
            m_bWacht = false;
            // A fit made with margins that lagged behind the window manager's, looked at once
            // more with its margins.
            if (m_nAnpassungen > 0 && m_fenster.isVisible() &&
                m_fenster.windowState() == Qt::WindowNoState && !Rahmen(m_fenster).isNull())
                PasseMitRahmenEin(m_fenster);
        });
    }

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        const QEvent::Type art = ereignis->type();
        const bool gezeigt = objekt == m_fenster.windowHandle();
        if (!gezeigt && art == QEvent::WindowStateChange) {
            const Qt::WindowStates vorher =
                static_cast<QWindowStateChangeEvent *>(ereignis)->oldState();
            if (vorher != Qt::WindowNoState && m_fenster.windowState() == Qt::WindowNoState) {
                Wache();
                // From minimised the window is where it was: no move or showing need follow.
                if (vorher == Qt::WindowMinimized && m_fenster.isVisible() &&
                    !Rahmen(m_fenster).isNull() && PasseMitRahmenEin(m_fenster))
                    ++m_nAnpassungen;
            }
            return false;
        }
        if (!m_bWacht)
            return false;
        // Back from maximised, the size may come before the place: the place tells.
        const bool zurueck = m_frist.isActive();
        if (gezeigt
                ? art != QEvent::Expose
                : art != QEvent::Move && (zurueck || art != QEvent::Resize) && art != QEvent::Show)
            return false;
        if (!m_fenster.isVisible() || Rahmen(m_fenster).isNull())
            return false;
        if (m_fenster.windowState() != Qt::WindowNoState) {
            m_bWacht = false;
        } else if (PasseMitRahmenEin(m_fenster)) {
            if (++m_nAnpassungen == kMaxAnpassungen)
                m_bWacht = false;
        } else if (gezeigt) {
            m_bWacht = false;
        }
        return false;
    }

private:
    static constexpr int kMaxAnpassungen = 3;
    static constexpr int kFristMs = 3000;

    // Back in its normal state: the frame is fitted once the window manager has put the window
    // back, not before, where the place is still the maximised one.
    void Wache()
    {
        m_bWacht = true;
        m_nAnpassungen = 0;
        m_frist.start(kFristMs);
    }

    QWidget &m_fenster;
    bool m_bWacht;
    int m_nAnpassungen = 0;
    QTimer m_frist;
};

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
    const QScreen *bildschirm = BildschirmUnter(platz.center());
    if (!bildschirm)
        return platz;
    // Shrunk no further than its content needs: on a smaller screen the top left shows.
    QRect bereich = bildschirm->availableGeometry();
    bereich.setSize(bereich.size().expandedTo(MindestGroesse(fenster)));
    return PasseInBereich(platz, bereich);
}

void PasseRahmenEin(QWidget &fenster)
{
    // The frame's margins, where the platform knows them before the window shows.
    fenster.winId();
    PasseMitRahmenEin(fenster);
    new RahmenWaechter(fenster, Rahmen(fenster).isNull());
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
    if (!gespeichert || werte[4] <= werte[2] || werte[5] <= werte[3]) {
        PasseRahmenEin(fenster);
        return;
    }
    const QRect platz(QPoint(werte[2], werte[3]), QPoint(werte[4] - 1, werte[5] - 1));
    fenster.setGeometry(platz);
    // A place stored on a larger screen, or one that left no room for the frame: the title bar
    // must stay on the screen, where the window can be moved by it.
    PasseRahmenEin(fenster);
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
