#include "platform/OpeningField.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QVariant>
#include <QWidget>

namespace pf {

namespace {

// The line a user types into in a field: a line edit, or an editable combo box's.
QLineEdit *typingLine(QWidget *field)
{
    if (auto *combo = qobject_cast<QComboBox *>(field))
        return combo->lineEdit();
    return qobject_cast<QLineEdit *>(field);
}

bool isTabStop(const QWidget *w, const QWidget *container, const QWidget *window)
{
    return (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(window) &&
           w->window() == window && container->isAncestorOf(w);
}

// A stop of Tab whose keys enter no value: a button, a box to choose from, a field only shown.
bool takesNoTyping(const QWidget *w)
{
    if (qobject_cast<const QAbstractButton *>(w))
        return true;
    // An editable box whose line is only shown takes no typing either.
    if (const auto *combo = qobject_cast<const QComboBox *>(w))
        return !combo->lineEdit() || combo->lineEdit()->isReadOnly();
    return w->property("readOnly").toBool();
}

} // namespace

void selectForTyping(QWidget *field)
{
    if (QLineEdit *line = typingLine(field); line && !line->isReadOnly())
        line->selectAll();
}

QWidget *firstTabStop(QWidget *container)
{
    if (!container)
        return nullptr;
    const QWidget *window = container->window();
    for (QWidget *w = container->nextInFocusChain(); w && w != container; w = w->nextInFocusChain())
        if (isTabStop(w, container, window))
            return w;
    return nullptr;
}

QWidget *openingField(QWidget *container)
{
    if (!container)
        return nullptr;
    const QWidget *window = container->window();
    QWidget *first = nullptr;
    for (QWidget *w = container->nextInFocusChain(); w && w != container;
         w = w->nextInFocusChain()) {
        if (!isTabStop(w, container, window))
            continue;
        if (!takesNoTyping(w))
            return w;
        if (!first)
            first = w;
    }
    return first;
}

void selectOpeningField(QWidget *window)
{
    if (!window || window->isActiveWindow())
        return;
    QWidget *first = window->focusWidget();
    if (!first) {
        // Where a user would start typing, not the first stop of Tab where the activation
        // would put the focus, a button or a read-only field as it may be. The first stop
        // itself is given the focus here only when it is a field; the activation does the rest.
        first = openingField(window);
        if (!first || (first == firstTabStop(window) && !typingLine(first)))
            return;
        first->setFocus(Qt::TabFocusReason);
    }
    selectForTyping(first);
}

} // namespace pf
