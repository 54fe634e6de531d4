/*
 * A read-only edit that keeps a requirement token as its text but paints the token's formatted
 * form in its place. The painting draws the frame and then the formatted text, centred and cut off
 * with an ellipsis when too wide.
 */
#include "SollEdit.h"

#include "Anforderung.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionFrame>

CSollEdit::CSollEdit(QWidget *parent) : QLineEdit(parent)
{
    // The desktop's GUI font, which the application font follows.
    setFont(QApplication::font());
    // Being read-only, the control changes only when the code calls setText.
    setReadOnly(true);
}

std::string CSollEdit::GetAnzeige() const
{
    return FormatAnforderung(text().toStdString(), 1);
}

void CSollEdit::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    // Only the frame is drawn, not QLineEdit's own text, so the raw token never appears; no cursor
    // or selection is painted either.
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    const QRect rechteck = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::Text));
    // The display text is shortened at the right to fit the content rectangle.
    const QString anzeige = fontMetrics().elidedText(QString::fromStdString(GetAnzeige()),
                                                     Qt::ElideRight, rechteck.width());
    painter.drawText(rechteck, Qt::AlignCenter | Qt::TextSingleLine, anzeige);
}
