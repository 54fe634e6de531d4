#pragma once

#include "StringTool.h"
#include "platform/Dc.h"

#include <string>
#include <string_view>

// Drawing steps that the report renderers share. Lengths are 0.01 mm, y upwards; a text's y is
// the top of its line.
namespace drucken {

inline void linie(pf::Dc &dc, int x1, int y1, int x2, int y2)
{
    dc.moveTo({x1, y1});
    dc.lineTo({x2, y2});
}

inline void text(pf::Dc &dc, pf::HAlign h, int x, int y, std::string_view t)
{
    dc.setAlignment({h, pf::VAlign::Top});
    dc.textAt({x, y}, t);
}

// Centred between two x positions.
inline void mittig(pf::Dc &dc, int x1, int x2, int y, std::string_view t)
{
    text(dc, pf::HAlign::Center, (x1 + x2) / 2, y, t);
}

// A header text centred and word-wrapped in its cell.
inline void kopfText(pf::Dc &dc, int l, int t, int r, int b, std::string_view s)
{
    pf::Rect rect{l, t, r, b};
    dc.textInRect(s, rect, pf::TextCenter | pf::TextWrap | pf::TextNoClip);
}

// Entry i of a list with the separator; empty past its end.
inline std::string eintrag(const std::string &liste, char trenner, int i)
{
    return CStringTool(liste).GetField(trenner, i);
}

// Draws one piece after another from the current position on, each in its font.
class Fliesstext
{
public:
    Fliesstext(pf::Dc &dc, int x, int y, pf::VAlign v = pf::VAlign::Top) : m_dc(dc)
    {
        m_dc.setAlignment({pf::HAlign::Left, v, true});
        m_dc.moveTo({x, y});
    }
    Fliesstext &operator()(const pf::Font &font, std::string_view t)
    {
        m_dc.setFont(font);
        m_dc.textAt({}, t);
        return *this;
    }

private:
    pf::Dc &m_dc;
};

} // namespace drucken
