/*
 * Swallows printable keystrokes once the text already holds m_nMaxChars characters. Keys without
 * text and Ctrl or Meta combinations pass to the line edit.
 */
#include "MaxCharsEdit.h"

#include <QKeyEvent>

CMaxCharsEdit::CMaxCharsEdit(QWidget *parent) : QLineEdit(parent) {}

void CMaxCharsEdit::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    const bool zeichen = !text.isEmpty() && text[0].isPrint() &&
                         !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (zeichen && this->text().size() > m_nMaxChars - 1) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
