#include "platform/FieldLeaving.h"

#include "platform/Controls.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <optional>

namespace pf {

bool keysTakenForAWhile(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::MenuBarFocusReason;
}

bool typingGoesOn(const QWidget *field)
{
    const QWidget *focus = field->window()->focusWidget();
    return field->isVisible() && (focus == field || qobject_cast<const QMenuBar *>(focus));
}

bool keysComeBack(const QWidget *field, Qt::FocusReason reason)
{
    return keysTakenForAWhile(reason) && typingGoesOn(field);
}

namespace {

// What the user sees of a field he types in: its text, where the cursor stands and what is
// selected, and how far it is scrolled.
struct TypingView
{
    QString text;
    int cursor = 0;
    int anchor = 0;
    int horizontal = 0;
    int vertical = 0;
};

std::optional<TypingView> typingView(const QWidget *field)
{
    if (auto *line = qobject_cast<const QLineEdit *>(field)) {
        TypingView v;
        v.text = line->text();
        v.cursor = line->cursorPosition();
        v.anchor = v.cursor;
        if (line->hasSelectedText())
            v.anchor = line->selectionStart() == v.cursor
                           ? line->selectionStart() + line->selectionLength()
                           : line->selectionStart();
        return v;
    }
    if (auto *multi = qobject_cast<const QPlainTextEdit *>(field)) {
        TypingView v;
        v.text = multi->toPlainText();
        v.cursor = multi->textCursor().position();
        v.anchor = multi->textCursor().anchor();
        v.horizontal = multi->horizontalScrollBar()->value();
        v.vertical = multi->verticalScrollBar()->value();
        return v;
    }
    return std::nullopt;
}

// Puts the cursor, the selection and the scrolling back; the text is already there.
void placeCursor(QWidget *field, const TypingView &v)
{
    if (auto *line = qobject_cast<QLineEdit *>(field)) {
        if (v.anchor == v.cursor)
            line->setCursorPosition(v.cursor);
        else
            line->setSelection(v.anchor, v.cursor - v.anchor);
    } else if (auto *multi = qobject_cast<QPlainTextEdit *>(field)) {
        QTextCursor cursor(multi->document());
        cursor.setPosition(v.anchor);
        cursor.setPosition(v.cursor, QTextCursor::KeepAnchor);
        multi->setTextCursor(cursor);
        multi->horizontalScrollBar()->setValue(v.horizontal);
        multi->verticalScrollBar()->setValue(v.vertical);
    }
}

// A cell of a grid or list being typed in: its text goes into the cell and the edit ends, as a
// click elsewhere would end it, so that the window reads the cell with what was typed.
void endCellEdit(QAbstractItemView *view, QWidget *focus)
{
    QWidget *editor = focus;
    while (editor && editor->parentWidget() != view->viewport())
        editor = editor->parentWidget();
    // The view itself keeps a widget it holds in a cell for good (it takes the data, but the
    // widget stays).
    const QModelIndex cell = view->currentIndex();
    if (!editor || !cell.isValid())
        return;
    QAbstractItemDelegate *delegate = view->itemDelegateForIndex(cell);
    if (!delegate)
        delegate = view->itemDelegate();
    emit delegate->commitData(editor);
    emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

} // namespace

void ControlHost::focusLeaves(QWidget *widget, Qt::FocusReason reason)
{
    if (reason == Qt::PopupFocusReason)
        return;
    // An editable combo box gets its focus through its line edit.
    const Control *c = findWidget(widget);
    if (!c && widget)
        c = findWidget(widget->parentWidget());
    if (!c || c->id == m_handing)
        return;
    if (c->kind == ControlKind::Edit && keysTakenForAWhile(reason)) {
        // The field stays the one the window gives the keys back to, so it only hands over
        // what was typed.
        handOver(c->id);
        return;
    }
    const int id = c->id;
    showHandedOver(id);
    notify(id, Notify::KillFocus);
}

void ControlHost::handOver(int id)
{
    Control *c = find(id);
    // A field the user did not change since the window filled it has nothing to hand over: a
    // stored text stays as it was, byte for byte.
    if (!c || c->kind != ControlKind::Edit || !c->typed)
        return;
    const std::optional<TypingView> typing = typingView(c->widget);
    const int before = m_handing;
    m_handing = id;
    notify(id, Notify::KillFocus);
    m_handing = before;
    c = find(id);
    if (!c)
        return;
    // Handed over: a later command has nothing new to take from it.
    c->typed = false;
    QWidget *w = c->widget;
    // Where the user goes on typing, his text stays as he left it, cursor and all: the window
    // holds the form it rewrote the text to, and the field shows that form once it is left.
    if (!typing || !controlEnabled(id) || !controlShown(id) || readOnly(id) || !typingGoesOn(w))
        return;
    const std::optional<TypingView> rewritten = typingView(w);
    Quiet quiet(*this);
    if (rewritten->text != typing->text) {
        putText(*c, typing->text);
        c->handed = rewritten->text;
        c->kept = true;
    }
    placeCursor(w, *typing);
}

void ControlHost::showHandedOver(int id)
{
    Control *c = find(id);
    if (!c || !c->kept)
        return;
    c->kept = false;
    c->typed = false;
    Quiet quiet(*this);
    putText(*c, c->handed);
}

void ControlHost::leaveFocusedField(QWidget *window)
{
    QWidget *focus = window ? window->focusWidget() : nullptr;
    for (QWidget *w = focus; w && w != window; w = w->parentWidget())
        if (auto *entry = dynamic_cast<CheckedEntry *>(w)) {
            entry->leave();
            return;
        }
    int id = 0;
    ControlHost *host = ownerOf(focus, &id);
    const Control *c = host ? host->find(id) : nullptr;
    if (!c)
        return;
    if (c->kind == ControlKind::Edit)
        host->handOver(id);
    else if (c->kind == ControlKind::Combo)
        host->notify(c->id, Notify::KillFocus);
    else if (auto *view = qobject_cast<QAbstractItemView *>(c->widget.data()))
        endCellEdit(view, focus);
}

} // namespace pf
