#pragma once

// A user at the keyboard and mouse of a shown window: keys and clicks go as events to the
// widget that has the focus, through the application, so that focus changes, Tab, Return and
// the default button work as on a desktop. Header only: the support library itself does not
// link the window layer.

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>

namespace pmtest {

inline void Taste(QWidget *an, int code, const QString &text = {},
                  Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    ASSERT_NE(an, nullptr);
    QKeyEvent druck(QEvent::KeyPress, code, mods, text);
    QApplication::sendEvent(an, &druck);
    QKeyEvent los(QEvent::KeyRelease, code, mods, text);
    QApplication::sendEvent(an, &los);
}

// Types the text key by key into the field, which keeps the focus.
inline void TippeIn(QWidget *feld, const char *text)
{
    for (const QChar c : QString::fromUtf8(text))
        Taste(feld, 0, QString(c));
}

// Types the text key by key into whatever has the focus.
inline void Tippe(const QString &text)
{
    for (const QChar c : text) {
        int code = c.toUpper().unicode();
        if (c == u'.')
            code = Qt::Key_Period;
        else if (c == u',')
            code = Qt::Key_Comma;
        else if (c == u':')
            code = Qt::Key_Colon;
        Taste(QApplication::focusWidget(), code, QString(c));
    }
}

// A click with the left button in the middle of the widget. The focus goes first where the
// application sends it for a click from the mouse itself (which these sent events are not): to
// the widget, or the nearest parent, that takes the focus by click.
inline void Klicke(QWidget *w)
{
    ASSERT_NE(w, nullptr);
    for (QWidget *f = w; f; f = f->parentWidget()) {
        if (f->isEnabled() && (f->focusPolicy() & Qt::ClickFocus)) {
            f->setFocus(Qt::MouseFocusReason);
            break;
        }
        if (f->isWindow())
            break;
    }
    const QPointF mitte = QRectF(w->rect()).center();
    const QPointF global = w->mapToGlobal(mitte);
    QMouseEvent druck(QEvent::MouseButtonPress, mitte, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &druck);
    QMouseEvent los(QEvent::MouseButtonRelease, mitte, global, Qt::LeftButton, Qt::NoButton,
                    Qt::NoModifier);
    QApplication::sendEvent(w, &los);
}

// Shows the window as the active one, so that the focus moves as on a desktop.
inline void ZeigeAktiv(QWidget &fenster)
{
    fenster.show();
    QApplication::setActiveWindow(&fenster);
    QApplication::processEvents();
}

// The note a field shows at a refused key; empty when none shows.
inline std::string Hinweis()
{
    return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
}

// The note a field shows, where one shows.
inline QWidget *SichtbarerHinweis()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible())
            return w;
    return nullptr;
}

// Where a widget lies on the screen.
inline QRect Global(const QWidget *w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// A note shown stays a while; the next case starts without it.
inline void VersteckeHinweis()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel"))
            w->hide();
}

// How the user comes into a field, and how he leaves it.
enum class Hinein { Tab, Klick, AllesMarkiert };
enum class Hinaus { Tab, Return, MausAufOk };

inline const char *Name(Hinein h)
{
    return h == Hinein::Tab ? "Tab hinein" : h == Hinein::Klick ? "Klick hinein" : "Strg+A";
}
inline const char *Name(Hinaus h)
{
    return h == Hinaus::Tab ? "Tab hinaus" : h == Hinaus::Return ? "Return" : "Maus auf OK";
}

// Into the field: with Tab from the field before it, with a click from elsewhere, or with Tab,
// End and Ctrl+A (everything selected by hand).
inline void GeheHinein(QWidget *feld, Hinein wie)
{
    QWidget *vorher = feld->previousInFocusChain();
    while (vorher != feld && (!(vorher->focusPolicy() & Qt::TabFocus) || !vorher->isEnabled() ||
                              !vorher->isVisible()))
        vorher = vorher->previousInFocusChain();
    ASSERT_NE(vorher, feld);
    vorher->setFocus(Qt::OtherFocusReason);
    if (wie == Hinein::Klick) {
        Klicke(feld);
    } else {
        Taste(vorher, Qt::Key_Tab);
        if (wie == Hinein::AllesMarkiert) {
            Taste(feld, Qt::Key_End);
            Taste(feld, Qt::Key_A, QString(QChar(1)), Qt::ControlModifier);
        }
    }
    ASSERT_EQ(QApplication::focusWidget(), feld);
}

// Out of the field and OK: Tab and then OK, Return in the field, or a click on OK.
inline void GeheHinausUndOk(QWidget *feld, QWidget *ok, Hinaus wie)
{
    switch (wie) {
    case Hinaus::Tab:
        Taste(feld, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), feld);
        Klicke(ok);
        break;
    case Hinaus::Return:
        Taste(feld, Qt::Key_Return);
        break;
    case Hinaus::MausAufOk:
        Klicke(ok);
        break;
    }
}

} // namespace pmtest
