#pragma once

class QWidget;

namespace pf {

// Selects the whole text of a field typed into (a line edit, an editable combo box), so that
// what is typed next replaces it, as after Tab. Other widgets and read-only fields stay as they
// are.
void selectForTyping(QWidget *field);
// The first stop of Tab inside a window or a page; null when it has none.
QWidget *firstTabStop(QWidget *container);
// Where a window or a page opens: its first stop of Tab that takes typing, past the buttons,
// boxes to choose from and read-only fields before it; without one, the first stop of Tab.
QWidget *openingField(QWidget *container);
// For a window that opens: the field that gets the focus first (the one given it, or else its
// opening field) gets it with its text selected. Nothing once the window is active.
void selectOpeningField(QWidget *window);

} // namespace pf
