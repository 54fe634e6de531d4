#pragma once

#include <string_view>

class QWidget;

// The placement of a main window in a profile section: "flags", "showCmd", "x1", "y1", "x2",
// "y2" (the normal position's edges). Restored only when all six are stored; at least an
// icon's width of the window stays on the screen.
void StelleFensterPlatzierungWiederHer(QWidget &fenster, std::string_view sektion);
void SpeichereFensterPlatzierung(const QWidget &fenster, std::string_view sektion);
