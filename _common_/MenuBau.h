#pragma once

#include "LangFile.h"

#include <utility>
#include <vector>

// Short builders for the menu tables of the programs' main windows.
inline MenuEintrag MenuBefehl(const char *text, int id)
{
    MenuEintrag e;
    e.text = text;
    e.id = id;
    return e;
}

inline MenuEintrag MenuTrenner()
{
    MenuEintrag e;
    e.separator = true;
    return e;
}

inline MenuEintrag MenuPopup(const char *text, std::vector<MenuEintrag> eintraege)
{
    MenuEintrag e;
    e.text = text;
    e.popup = true;
    e.eintraege = std::move(eintraege);
    return e;
}
