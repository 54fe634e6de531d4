/*
 * Shows a frameless splash window while data loads. It centres itself on the primary screen and
 * checks every two seconds whether m_bDarfSchliessen has been set, hiding once it has. A left or
 * right click hides it at once, whatever the flag says.
 */
#include "Splash.h"

#include "Version.h"
#include "platform/ControlsLayout.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

CSplash::CSplash(QWidget *parent) : pf::Dialog(595, {}, parent)
{
    // The splash-screen flag without a frame gives a bare window with no title bar.
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    QLabel *bild = addStatic(2063, "pramo");
    QLabel *text = addStatic(1172, "Daten werden geladen ...");
    // Both labels paint yellow text on black; autofill is what makes the label's own background
    // colour appear.
    for (QLabel *l : {bild, text}) {
        l->setAlignment(Qt::AlignCenter);
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, Qt::black);
        p.setColor(QPalette::WindowText, QColor(255, 255, 0));
        l->setPalette(p);
    }
    QFont gross = bild->font();
    // The title uses three times the base point size, in bold.
    gross.setPointSize(gross.pointSize() * 3);
    gross.setBold(true);
    bild->setFont(gross);
    bild->setMinimumSize(420, 200);
    QFont fett = text->font();
    fett.setBold(true);
    text->setFont(fett);
    auto *box = pf::vbox({bild, text});
    // Without margins or spacing the two black labels join into one black area.
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    setLayout(box);
}

void CSplash::Erzeuge()
{
    prepare();
    show();
}

bool CSplash::onInit()
{
    pf::Dialog::onInit();
    // The size is fixed first, because the centring below uses rect().
    adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    // The timer fires every 2000 ms and is armed again each time until closing is allowed.
    setTimer(kTimer, 2000);
    return true;
}

void CSplash::onTimer(int id)
{
    if (id != kTimer)
        return;
    // Hiding therefore comes up to two seconds after the flag is set.
    if (m_bDarfSchliessen)
        hide();
    else
        setTimer(kTimer, 2000);
}

void CSplash::mousePressEvent(QMouseEvent *event)
{
    // Other buttons, such as the middle one, are ignored.
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        hide();
}
