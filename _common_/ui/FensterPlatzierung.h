#pragma once

#include <QRect>
#include <string_view>

class QWidget;

// A window's rectangle moved into the available area of its screen, and shrunk where it is
// larger, so that no edge (a frame's status bar, a list's last rows) lies outside.
QRect PasseInBereich(const QRect &fenster, const QRect &bereich);
// Where the window opens for the wished rectangle: fitted into the available area of the
// screen under the rectangle's centre (else the primary screen's).
QRect PlatzAufBildschirm(const QWidget &fenster, const QRect &platz);
// A main window with its frame, title bar included, inside the available area of its screen,
// shrunk where it must be, and at the area's top left where even its minimum size is larger;
// left where it is when it fits. Called before the window shows: where the window manager puts
// the frame around the window only once it shows, the fit follows then; and again whenever the
// window comes back to its normal state from maximised or minimised.
void PasseRahmenEin(QWidget &fenster);

// The placement of a main window in a profile section: "flags", "showCmd", "x1", "y1", "x2",
// "y2" (the normal position's edges). Restored only when all six are stored, with the show
// state (maximised, minimised) as stored, inside the available area of its screen as far as
// the window's minimum size lets it; without them, as on a first start. Either way the frame is
// fitted into the area (PasseRahmenEin).
void StelleFensterPlatzierungWiederHer(QWidget &fenster, std::string_view sektion);
void SpeichereFensterPlatzierung(const QWidget &fenster, std::string_view sektion);
