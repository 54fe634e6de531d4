#pragma once

#include <QtCore/qnamespace.h>

class QWidget;

namespace pf {

// When a field is left. Tab, a click elsewhere or its window closing leave it: its value is
// taken and it shows the value's form. Another window or the menu bar only borrow the keys for a
// while and give them back to the field: its value is taken too (a date or time field's by the
// menu bar only: a day typed half is another day), but the user's text, cursor and selection
// stay as they were, and the keys go on with them; the form shows once the field is left.
// Return and a command take the field as its window says (ControlHost::leaveFocusedField).

// The focus went away for a reason that gives the keys back to the field that had them.
bool keysTakenForAWhile(Qt::FocusReason reason);
// The keys of the window go on into the field: it shows and has the window's focus (also while
// another window is active), or the menu bar has taken it for a moment and gives it back.
bool typingGoesOn(const QWidget *field);
// The field lost the focus only for a while, and the keys come back to it.
bool keysComeBack(const QWidget *field, Qt::FocusReason reason);

} // namespace pf
