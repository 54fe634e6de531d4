#pragma once

#include "MessageBox.h"

namespace pf {

// The box itself, always shown and waited for: no responder, no display check.
Answer showMessageBox(const MessageRecord &box, QWidget *owner = nullptr);

// Makes pf::MessageBox show real boxes where a screen is there to show them.
void installMessageBoxWidget();

} // namespace pf
