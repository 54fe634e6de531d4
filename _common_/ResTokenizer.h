#pragma once

#include <functional>
#include <optional>
#include <string>

// The program's string table: texts that combo boxes and grids load by identifier.
void SetResString(int id, std::string text);
std::string LadeResString(int id);

// The fields of a translated string-table text, one after the other.
class CResTokenizer
{
public:
    CResTokenizer() = default;
    CResTokenizer(int id, char trenner) { Lade(id, trenner); }

    void Lade(int id, char trenner);
    // The text up to the next separator; empty when nothing is left.
    std::string NaechstesFeld();
    // From the first field on, hands each text to the combo until the first empty one; with
    // item data, the field behind each text is its number.
    void FuelleCombo(const std::function<void(const std::string &, std::optional<int>)> &fuegeEin,
                     bool mitItemData);

    const std::string &GetText() const { return m_strText; }

private:
    int m_nPos = 0;
    int m_nVorherPos = 0;
    std::string m_strText;
    char m_cTrenner = '\t';
};
