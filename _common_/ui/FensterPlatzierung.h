#pragma once

#include <QRect>
#include <string_view>

class QWidget;

// A window's rectangle moved into the available area of its screen, and shrunk where it is
// larger, so that no edge (a frame's status bar, a list's last rows) lies outside.
QRect PasseInBereich(const QRect &fenster, const QRect &bereich);
// The available area of the screen under the window's centre, else of the primary screen;
// empty without a screen.
QRect VerfuegbarerBereich(const QRect &fenster);

// The placement of a main window in a profile section: "flags", "showCmd", "x1", "y1", "x2",
// "y2" (the normal position's edges). Restored only when all six are stored, with the show
// state (maximised, minimised) as stored. Stored or not, the window opens inside the available
// area of its screen.
void StelleFensterPlatzierungWiederHer(QWidget &fenster, std::string_view sektion);
void SpeichereFensterPlatzierung(const QWidget &fenster, std::string_view sektion);
