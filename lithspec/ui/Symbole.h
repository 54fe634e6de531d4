#pragma once

#include <QIcon>

namespace lithspec {

// The small pictures of the move buttons (134 up, 135 down) and the help button (196).
QIcon Symbol(int id);

} // namespace lithspec
