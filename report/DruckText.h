#pragma once

#include "platform/Dc.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CVersuch;

// Small drawing and formatting routines of the report pages. Report coordinates are 0.01 mm
// with y upwards; the status faces also serve list controls, in pixels with y downwards.

// A printed text by its id, looked up so that reports can stay German.
std::string LadeText(int id, const std::string &deutsch);

// The text at the middle of two x values. The caller sets centred alignment.
void DruckTextMittig(pf::Dc &dc, int x1, int x2, int y, std::string_view text);
void DruckTextMittigRect(pf::Dc &dc, const pf::Rect &rect, int y, std::string_view text);
void DruckTextMittigPaar(pf::Dc &dc, std::pair<int, int> x, int y, std::string_view text);

// A marked-up text segment after segment from x to the right, lowered or raised by 100.
void DruckeHochTiefText(pf::Dc &dc, int x, int y, const std::string &text);

// Status faces of list controls (pixels). Mouth kind 0 sad, 1 happy, 2 straight.
void ZeichnePfeilBox(pf::Dc &dc, const pf::Rect &rect, pf::Color farbe, int mund);
void ZeichneErfuelltPfeil(pf::Dc &dc, const pf::Rect &rect, bool erfuellt);
// By the status digit of a test-method token.
void ZeichneStatusSymbol(pf::Dc &dc, const pf::Rect &rect, int status);

// Record values that only the report reads.
std::string GetBaustelleBezeichnung(const CVersuch &versuch);
std::string GetSchichtBezeichnung(const CVersuch &versuch);
std::string GetPruefart(const CVersuch &versuch);
std::string GetVersuchsartenListe(const CVersuch &versuch);
std::string GetAlkaliDaten(const CVersuch &versuch);
std::string GetSiebverfahren(const CVersuch &versuch);
int GetFeldInt(const CVersuch &versuch, int n, int m);
// The crushed-particle fractions with a result: the index of the first (0 when none) and their
// number.
void ZaehleBruchFraktionen(const CVersuch &versuch, int &erste, int &anzahl);

// "1" -> "ja", "2" -> "nein", anything else empty.
std::string JaNeinText(const std::string &code);
// Wraps the first text of the array into lines shorter than n characters, each with a trailing
// blank; the array then holds the lines (at least one).
void UmbrecheText(std::vector<std::string> &zeilen, int n);
