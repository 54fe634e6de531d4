/*
 * Holds the four list choices and two free texts of field 22. It reads them with Lade and writes
 * them back as eight '|' parts with GetDaten, and its status comes from the last list.
 */
#include "UmweltModell.h"

#include "Pruefmethoden.h"
#include "Zahlen.h"

void CUmweltModell::Lade(const std::string &daten)
{
    const std::vector<std::string> t = TeileFeld(daten, 8);
    for (int i = 0; i < kListen; ++i)
        m_nAuswahl[i] = daten.empty() ? 0 : ParseLeadingInt(t[static_cast<std::size_t>(i)]);
    m_strPH = t[6];
    m_strLeitfaehigkeit = t[7];
}

std::string CUmweltModell::GetDaten() const
{
    std::vector<std::string> t;
    for (int n : m_nAuswahl)
        t.push_back(n != 0 ? "1" : "0");
    t.insert(t.end(), {"", "", BereinigeFreitext(m_strPH), BereinigeFreitext(m_strLeitfaehigkeit)});
    return VerbindeTeile(t);
}

std::string CUmweltModell::GetStatus() const
{
    return m_nAuswahl[kListen - 1] != 0 ? "9" : "8";
}
