/*
 * Restricts a line edit to upper-case test-number characters by filtering key presses. Editing and
 * navigation keys pass through unchanged. A key that produces a character is upper-cased and then
 * inserted or rejected with a beep. The clipboard shortcuts and the other ways text could bypass
 * the filter are switched off.
 */
#include "RestrictEdit.h"

#include <QApplication>
#include <QKeyEvent>

CRestrictEdit::CRestrictEdit(QWidget *parent) : QLineEdit(parent)
{
    // Without a context menu and drops, no paste can get around keyPressEvent; turning off input
    // methods keeps composed text out as well.
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

bool CRestrictEdit::IstErlaubt(QChar c)
{
    // Only ASCII letters are tested, and since the check runs after upper-casing, a typed 'a'
    // passes as 'A'.
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || c == u'-' || c == u'_';
}

void CRestrictEdit::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        QLineEdit::keyPressEvent(event);
        return;
    default:
        break;
    }
    const QString text = event->text();
    // Paste, Cut, Undo and Redo are refused, because each could change the text without the
    // per-character check.
    const bool einfuegen = event->matches(QKeySequence::Paste) ||
                           event->matches(QKeySequence::Cut) ||
                           event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo);
    // Keys without a character (cursor keys, Delete, Home) move and delete as usual.
    if (text.isEmpty() && !einfuegen) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // A character whose upper case has more than one character fails the size check and is
    // refused.
    const QString gross = text.toUpper();
    if (einfuegen || gross.size() != 1 || !IstErlaubt(gross[0])) {
        QApplication::beep();
        event->accept();
        return;
    }
    // insert replaces any selection with the accepted character, just as typing would.
    insert(gross);
    event->accept();
}
