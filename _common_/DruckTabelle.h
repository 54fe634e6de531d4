#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pf {
class Dc;
}

// A printed table: lines at fixed x and y positions and texts placed by column and row. A
// report page fills the record; the device context is prepared by the page, whose text
// alignment decides how a text sits at its point. Columns and rows that do not exist are
// ignored.
class CDruckTabelle
{
public:
    // A horizontal line at every row y across all columns; vertical line i from the row
    // m_aErsteZeile[i] down to the last row.
    void ZeichneLinien();
    // The text at the middle of columns a and b on the row's y.
    void SetZellText(int a, int b, int zeile, std::string_view text);
    // Tab-separated parts go to the rows below each other, up to the first empty part.
    void SetTextSpalte(int a, int b, int zeile, std::string_view text);
    // Tab-separated parts go to the columns side by side, up to the first empty part.
    void SetTextZeile(int a, int b, int zeile, std::string_view text);
    // The text at the column's x plus m_nTextVersatz.
    void SetTextLinks(int spalte, int zeile, std::string_view text);

    pf::Dc *m_pDC = nullptr;
    int m_nSpalten = 0;
    int m_nZeilen = 0;
    std::vector<int> m_aX;
    std::vector<int> m_aY;
    std::vector<int> m_aErsteZeile;
    int m_nTextVersatz = 0;

private:
    bool HatSpalte(int i) const;
    bool HatZeile(int i) const;
};

// Horizontal lines at every y across the x range, then vertical lines at every x across the y
// range.
void ZeichneGitter(pf::Dc &dc, std::span<const int> x, std::span<const int> y);

// Draws a text with the markup "<t>" (lowered by the step), "<h>" (raised by the step) and
// "<n>" (back to the base line); y grows upwards as on report pages.
void ZeichneTextHochTief(pf::Dc &dc, int x, int y, int schritt, std::string_view text);

// The marked-up text of a category control, starting 10 units right of x: lowered segments
// 5 units down the screen, raised ones 5 units up.
void ZeichneHochTiefFormat(pf::Dc &dc, const std::string &text, int x, int y);

// Turns the markup into plain segments separated by '@' ("<k>" becomes ',') and returns one
// mask letter per segment: 'n' base line, 't' lowered, 'h' raised. "SE<t>F" becomes "SE@F"
// with the mask "nt".
std::string HochTiefMaske(std::string &text);

// The mask letter of segment i; 'n' for segments that a text's own '@' added beyond the mask.
char HochTiefBuchstabe(std::string_view maske, std::size_t i);
