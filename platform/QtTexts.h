#pragma once

#include <string_view>

namespace pf {

// Qt's own texts (standard buttons, print, file and colour dialogs, the print preview) in the
// program's language: loads Qt's installed catalogue for the code, empty meaning German, and
// replaces the one loaded before. False when there is no catalogue for it; Qt then speaks English.
bool loadQtTranslations(std::string_view languageCode);

} // namespace pf
