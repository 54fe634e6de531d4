#pragma once

#include <string>
#include <string_view>
#include <vector>

// A piece of text with one formatting. Text is UTF-8; '\n' inside a run is a line break within
// its paragraph, '\t' a tab.
struct CRtfLauf
{
    std::string strText;
    bool bFett = false;
    bool bKursiv = false;
    bool bUnterstrichen = false;
    int nHalbpunkte = 24; // font size in half points, as RTF counts it

    bool GleichesFormat(const CRtfLauf &b) const
    {
        return bFett == b.bFett && bKursiv == b.bKursiv && bUnterstrichen == b.bUnterstrichen &&
               nHalbpunkte == b.nHalbpunkte;
    }
};

struct CRtfAbsatz
{
    enum Ausrichtung { Links, Zentriert, Rechts, Blocksatz };
    std::vector<CRtfLauf> aLaeufe;
    Ausrichtung eAusrichtung = Links;
    // Indents and spacing in twips (1/1440 inch); the first line's indent is relative to the
    // left one and may be negative (a hanging indent for bullets).
    int nEinzugLinks = 0;
    int nEinzugErste = 0;
    int nAbstandVor = 0;
    int nAbstandNach = 0;
};

// Reads the common part of RTF that help texts use: paragraphs, bold, italic, underline, font
// size, alignment, indents and spacing, special characters, \'xx escapes (code page 1252) and \u
// characters. Destinations it does not show (font and colour tables, pictures, {\* ...} groups and
// the like) are skipped whole; unknown control words are ignored. Files come from outside: nesting,
// sizes and counts are bounded, and a broken file never reads past its end.
class CRtfLeser
{
public:
    // False, with nothing read, when the text does not begin with "{\rtf".
    bool Lese(std::string_view rtf);

    const std::vector<CRtfAbsatz> &GetAbsaetze() const { return m_aAbsaetze; }
    // The text alone, paragraphs ended by '\n'.
    std::string GetText() const;

private:
    std::vector<CRtfAbsatz> m_aAbsaetze;
};
