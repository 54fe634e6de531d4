/*
 * Keeps a process-wide table of resource strings by id and splits a loaded, translated string into
 * fields at a separator character. Lade must run before NaechstesFeld. FuelleCombo restarts from
 * the front and reads either one field per entry or, when item data is wanted, a text field
 * followed by a number field.
 */
#include "ResTokenizer.h"

#include "LangFile.h"
#include "Zahlen.h"

#include <algorithm>
#include <map>

namespace {

std::map<int, std::string> &tabelle()
{
    static std::map<int, std::string> t;
    return t;
}

} // namespace

void SetResString(int id, std::string text)
{
    tabelle()[id] = std::move(text);
}

std::string LadeResString(int id)
{
    const auto it = tabelle().find(id);
    // An unknown id yields an empty string.
    return it == tabelle().end() ? std::string() : it->second;
}

void CResTokenizer::Lade(int id, char trenner)
{
    m_strText = LadeResString(id);
    Z3ZLangFile::UebersetzeText(id, m_strText, false);
    m_cTrenner = trenner;
    m_nPos = 0;
    m_nVorherPos = 0;
}

std::string CResTokenizer::NaechstesFeld()
{
    const std::size_t laenge = m_strText.size();
    const std::size_t start = static_cast<std::size_t>(m_nPos);
    std::size_t ende = start < laenge ? m_strText.find(m_cTrenner, start) : laenge;
    if (ende == std::string::npos)
        ende = laenge;
    std::string feld = start < ende ? m_strText.substr(start, ende - start) : std::string();
    m_nVorherPos = m_nPos;
    // Worked example for "a;b" with ';': the first call returns "a" and sets m_nPos to 2. The
    // second finds no separator, returns "b" and sets m_nPos to 4. After that every call returns
    // an empty field, and m_nPos stays at length plus one.
    m_nPos = static_cast<int>(std::min(std::max(ende, start), laenge) + 1);
    return feld;
}

void CResTokenizer::FuelleCombo(
    const std::function<void(const std::string &, std::optional<int>)> &fuegeEin, bool mitItemData)
{
    m_nPos = 0;
    m_nVorherPos = 0;
    for (;;) {
        const std::string text = NaechstesFeld();
        // An empty field ends the list, so an empty text between two separators also drops every
        // entry after it.
        if (text.empty())
            break;
        std::optional<int> daten;
        if (mitItemData)
            daten = ParseLeadingInt(NaechstesFeld());
        fuegeEin(text, daten);
    }
}
