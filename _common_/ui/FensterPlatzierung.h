#pragma once

#include <string_view>

class QWidget;

// Which edges a restored placement keeps an icon's size inside the screen: the left and top
// edge (the window stays reachable), or the right and bottom edge.
enum class EPlatzierungsGrenze { LinksOben, RechtsUnten };

// The placement of a main window in a profile section: "flags", "showCmd", "x1", "y1", "x2",
// "y2" (the normal position's edges). Restored only when all six are stored, with the show
// state (maximised, minimised) as stored.
void StelleFensterPlatzierungWiederHer(QWidget &fenster, std::string_view sektion,
                                       EPlatzierungsGrenze grenze = EPlatzierungsGrenze::LinksOben);
void SpeichereFensterPlatzierung(const QWidget &fenster, std::string_view sektion);
