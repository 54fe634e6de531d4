#pragma once

// Printed texts fitted into the room a page leaves them: cut where the room ends and marked
// with "…", wrapped into lines, or set in a face as much smaller as they need, never below
// the smallest face a reader takes in without effort.

#include "platform/Dc.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kAuslassung = "…";
// Cell height of the smallest printed face, in 0.01 mm: about 6 pt.
inline constexpr int kLesbarMindesthoehe = 236;

using PasstPruefung = std::function<bool(std::string_view)>;

// The longest start of the text, in whole characters, that fits; at least one character when
// mindestensEins is set.
std::string PassenderAnfang(std::string_view text, bool mindestensEins, const PasstPruefung &passt);

// The text cut where it and the mark of the cut still fit, ending in the mark.
std::string MitAuslassung(std::string_view text, const PasstPruefung &passt);

// The text wrapped into at most `zeilen` lines that fit, each broken after its last blank that
// fits where it has one. Empty when the text does not go into that many lines.
std::vector<std::string> UmbrichInZeilen(std::string_view text, int zeilen,
                                         const PasstPruefung &passt);

// How many characters of the widest one the files can hold fit into `breite` in the font
// selected in the device context.
int ZeichenInBreite(pf::Dc &dc, int breite);
