#pragma once

#include "StatTabelle.h"

#include <string>
#include <string_view>
#include <vector>

namespace pf {
class Dc;
struct Rect;
} // namespace pf

// Draws the display lines of a statistics document against a table layout, on screen and on
// paper; without a device it writes the line's cells as export text instead (cells ended by
// tabs). One routine for all three, so that screen, printout and export always agree.
class CStatistikZeilen
{
public:
    // The layout and which columns are drawn, in order, with their widths scaled by faktor
    // and placed from x0 on. Export text always holds every column.
    void Setze(const StatTabelle &tabelle, const std::vector<int> &spalten, double faktor, int x0);
    void SetzeAlle(const StatTabelle &tabelle, double faktor, int x0);

    // Draws one line into the item rectangle (any y direction), or with dc null appends its
    // export text.
    void ZeichneZeile(pf::Dc *dc, const pf::Rect &r, std::string_view zeile,
                      std::string *exportText) const;

    const StatTabelle &Tabelle() const { return m_tabelle; }
    // The right edge of the last drawn column.
    int Ausdehnung() const { return m_nAusdehnung; }
    int Links(int spalte) const { return m_links[std::size_t(spalte)]; }
    int Rechts(int spalte) const { return m_rechts[std::size_t(spalte)]; }
    bool Sichtbar(int spalte) const { return m_links[std::size_t(spalte)] >= 0; }
    // The drawn extent of the columns von ... bis - 1; false when none of them is drawn.
    bool Bereich(int von, int bis, int &links, int &rechts) const;

    std::string m_strTyp;
    int m_nMarkerBreite = 2;
    bool m_bDruck = false;
    // Screen lines in pixels: where INFO values and TEXT lines begin.
    int m_nInfoLabel = 3;
    int m_nInfoWert = 150;

private:
    void ZeichneKopf(pf::Dc *dc, const pf::Rect &r, int zeile, std::string *ex) const;
    void ZeichneVersuch(pf::Dc *dc, const pf::Rect &r, std::string_view v, std::string *ex) const;
    void ZeichneStatistik(pf::Dc *dc, const pf::Rect &r, std::string_view z, std::string *ex) const;
    void ZeichneWert(pf::Dc &dc, const pf::Rect &r, int spalte, std::string wert) const;
    // The text on one line between links and rechts, cut with a mark where it does not fit.
    void ZeichneText(pf::Dc &dc, int links, int rechts, const pf::Rect &r, const std::string &text,
                     unsigned ausrichtung) const;
    // The text inside the cell's borders, leaving room to either side.
    void ZeichneZelle(pf::Dc &dc, int links, int rechts, const pf::Rect &r, const std::string &text,
                      unsigned ausrichtung) const;
    void Abschluss(pf::Dc &dc, const pf::Rect &r) const;
    // Room between a cell's text and either border, so that two cells never read as one: on
    // paper half a millimetre, on screen a few pixels.
    int Luecke() const { return m_bDruck ? 50 : 2 * m_nMarkerBreite; }

    StatTabelle m_tabelle;
    std::vector<int> m_links, m_rechts;
    int m_nAusdehnung = 0;
};

// Export cells: a plain decimal number gets a decimal comma, a text a spreadsheet might take
// for a number, a date or a formula gets a leading blank; tabs and line breaks inside a value
// become blanks; each cell ends with its tabs.
void SchreibeExportWert(std::string &ex, std::string_view wert);
void SchreibeExportText(std::string &ex, std::string_view text, int spanne = 1);
// Tab-separated export text as ';'-separated: cells holding ';' or '"' are quoted.
std::string ExportAlsCsv(std::string_view text);

// The export text of a document: the title line, then every display line's cells, CR LF.
std::string BaueExportText(const std::string &titel, const std::vector<std::string> &zeilen,
                           const CStatistikZeilen &renderer);
// Writes the export text to the path in code page 1252: ';'-separated when the path ends
// exactly in ".csv", else with tabs. False when the file cannot be written.
bool SchreibeExportDatei(const std::string &pfad, const std::string &exportText);
