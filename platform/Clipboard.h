#pragma once

#include <string>
#include <string_view>

namespace pf {

// Plain text on the system clipboard, UTF-8 in memory. False when there is no GUI application.
bool setClipboardText(std::string_view text);
// The clipboard's text; empty when it holds none or there is no GUI application.
std::string clipboardText();

} // namespace pf
