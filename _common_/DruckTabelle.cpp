/*
 * Draws a CDruckTabelle's lines and texts on m_pDC at the positions in m_aX and m_aY, and provides
 * free functions for grids and for texts with raised and lowered parts. Table methods check the
 * device pointer and each index against both the count fields and the vector sizes, so the smaller
 * of the two limits wins. Raised and lowered text takes two routes: ZeichneTextHochTief parses the
 * tags while it draws, while ZeichneHochTiefFormat first lets HochTiefMaske turn the tags into
 * '@'-separated segments and a mask, then draws segment by segment with HochTiefBuchstabe.
 */
#include "DruckTabelle.h"

#include "StringTool.h"
#include "platform/Dc.h"

#include <algorithm>

namespace {

// The tab-separated parts of a text up to the first empty one.
std::vector<std::string_view> Teile(std::string_view text)
{
    // "a\tb\t\tc" gives "a" and "b": the empty part between the two tabs ends the list, and so
    // does a trailing tab.
    std::vector<std::string_view> teile;
    for (;;) {
        const auto tab = text.find('\t');
        const std::string_view teil = text.substr(0, tab);
        if (teil.empty())
            break;
        teile.push_back(teil);
        if (tab == std::string_view::npos)
            break;
        text.remove_prefix(tab + 1);
    }
    return teile;
}

void Linie(pf::Dc &dc, int x1, int y1, int x2, int y2)
{
    dc.moveTo({x1, y1});
    dc.lineTo({x2, y2});
}

} // namespace

bool CDruckTabelle::HatSpalte(int i) const
{
    return i >= 0 && i < m_nSpalten && i < int(m_aX.size());
}

bool CDruckTabelle::HatZeile(int i) const
{
    return i >= 0 && i < m_nZeilen && i < int(m_aY.size());
}

void CDruckTabelle::ZeichneLinien()
{
    // Only columns and rows that both a count and a position vector cover are drawn.
    const int spalten = std::min(m_nSpalten, int(m_aX.size()));
    const int zeilen = std::min(m_nZeilen, int(m_aY.size()));
    if (!m_pDC || spalten <= 0 || zeilen <= 0)
        return;
    for (int r = 0; r < zeilen; ++r)
        Linie(*m_pDC, m_aX[0], m_aY[size_t(r)], m_aX[size_t(spalten - 1)], m_aY[size_t(r)]);
    // A column without an entry in m_aErsteZeile, or with an entry outside the rows, gets no
    // vertical line.
    for (int i = 0; i < spalten && i < int(m_aErsteZeile.size()); ++i) {
        const int r = m_aErsteZeile[size_t(i)];
        if (r >= 0 && r < zeilen)
            Linie(*m_pDC, m_aX[size_t(i)], m_aY[size_t(r)], m_aX[size_t(i)],
                  m_aY[size_t(zeilen - 1)]);
    }
}

void CDruckTabelle::SetZellText(int a, int b, int zeile, std::string_view text)
{
    if (!m_pDC || !HatSpalte(a) || !HatSpalte(b) || !HatZeile(zeile))
        return;
    // The sum is taken in long long so large positions do not overflow: 100 and 300 give 200.
    const int x = int((static_cast<long long>(m_aX[size_t(a)]) + m_aX[size_t(b)]) / 2);
    m_pDC->textAt({x, m_aY[size_t(zeile)]}, text);
}

void CDruckTabelle::SetTextSpalte(int a, int b, int zeile, std::string_view text)
{
    int k = 0;
    for (std::string_view teil : Teile(text))
        SetZellText(a, b, zeile + k++, teil);
}

void CDruckTabelle::SetTextZeile(int a, int b, int zeile, std::string_view text)
{
    int k = 0;
    for (std::string_view teil : Teile(text)) {
        // Both column bounds shift by k, so each part spans as many columns as the first.
        SetZellText(a + k, b + k, zeile, teil);
        ++k;
    }
}

void CDruckTabelle::SetTextLinks(int spalte, int zeile, std::string_view text)
{
    if (!m_pDC || !HatSpalte(spalte) || !HatZeile(zeile))
        return;
    m_pDC->textAt({m_aX[size_t(spalte)] + m_nTextVersatz, m_aY[size_t(zeile)]}, text);
}

void ZeichneGitter(pf::Dc &dc, std::span<const int> x, std::span<const int> y)
{
    if (x.empty() || y.empty())
        return;
    // Lines run from the first to the last entry, so the spans should be ordered for the grid to
    // close.
    for (int yi : y)
        Linie(dc, x.front(), yi, x.back(), yi);
    for (int xi : x)
        Linie(dc, xi, y.front(), xi, y.back());
}

void ZeichneTextHochTief(pf::Dc &dc, int x, int y, int schritt, std::string_view text)
{
    int grundlinie = y;
    for (;;) {
        // "SO<t>4" draws "SO" at y, moves x by its width, lowers the base line for "4" and drops
        // the three characters "<t>". The third character is never checked, and an unknown letter
        // keeps the current base line.
        const auto tag = text.find('<');
        const std::string_view teil = text.substr(0, tag);
        if (!teil.empty())
            dc.textAt({x, grundlinie}, teil);
        if (tag == std::string_view::npos)
            return;
        x += dc.measureText(teil).cx;
        // A tag needs three characters; a shorter tail ends the text.
        if (text.size() - tag < 3)
            return;
        switch (text[tag + 1]) {
        case 'h':
            grundlinie = y + schritt;
            break;
        case 't':
            grundlinie = y - schritt;
            break;
        case 'n':
            grundlinie = y;
            break;
        default:
            break;
        }
        text.remove_prefix(tag + 3);
    }
}

void ZeichneHochTiefFormat(pf::Dc &dc, const std::string &text, int x, int y)
{
    // A copy, because HochTiefMaske rewrites its argument.
    std::string segmente = text;
    const std::string maske = HochTiefMaske(segmente);
    pf::Alignment folgen = dc.alignment();
    // With followPosition set, each segment's x is taken from dc.currentPosition() after the
    // previous text; the old alignment is restored at the end.
    folgen.followPosition = true;
    const pf::Alignment vorher = dc.setAlignment(folgen);
    dc.moveTo({x + 10, y});
    const CStringTool liste(segmente);
    const int anzahl = liste.GetFieldCount('@');
    for (int i = 0; i < anzahl; ++i) {
        const char m = HochTiefBuchstabe(maske, static_cast<std::size_t>(i));
        // Here y grows down the screen: 't' moves 5 down and 'h' 5 up.
        dc.moveTo({dc.currentPosition().x, y + (m == 't' ? 5 : m == 'h' ? -5 : 0)});
        dc.textAt(dc.currentPosition(), liste.GetField('@', i));
    }
    dc.setAlignment(vorher);
}

std::string HochTiefMaske(std::string &text)
{
    std::string maske = "n";
    // The first mask letter, 'n', belongs to the segment before the first tag; "SE<t>F<n>x" gives
    // "ntn". "<k>" adds no letter because it becomes ',' and no segment break.
    for (std::size_t p = 0; p + 2 < text.size(); ++p) {
        const char c = text[p + 1];
        if (text[p] == '<' && (c == 'n' || c == 't' || c == 'h') && text[p + 2] == '>')
            maske += c;
    }
    CStringTool t(std::move(text));
    t.FindReplace("<t>", "@", true);
    t.FindReplace("<n>", "@", true);
    t.FindReplace("<h>", "@", true);
    t.FindReplace("<k>", ",", true);
    text = std::move(t);
    return maske;
}

char HochTiefBuchstabe(std::string_view maske, std::size_t i)
{
    return i < maske.size() ? maske[i] : 'n';
}
