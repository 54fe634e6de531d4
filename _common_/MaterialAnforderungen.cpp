/*
 * Reads the requirements of one test record from two strings that SetDaten stores together: the
 * material line, whose ';'-tokens sit at fixed positions, and the copy of the definition record,
 * whose '{...}' fields hold the sieve requirement list and the names of the requirement lines.
 * Single values are looked up through the two tables below on every call. Both '{...}' fields are
 * parsed together on the first GetSiebAnforderungen and cached until the next SetDaten.
 */
#include "MaterialAnforderungen.h"

#include "Anforderung.h"
#include "StringTool.h"
#include "Zahlen.h"

namespace {

// Where a requirement kind keeps its sieve (a token, or a fixed size when the token is -1)
// and its requirement in the material line.
struct Sollwert
{
    int art;
    int siebToken;
    const char *siebFest;
    int anforderungToken;
};

// Rows are matched by art; a kind missing from this table leaves the output strings as the caller
// passed them.
constexpr Sollwert kSollwerte[] = {
    {0, -1, "0.09", 27}, {1, -1, "0.02", 31}, {2, -1, "0.063", 32}, {3, 34, "", 35},
    {4, 37, "", 38},     {5, 40, "", 41},     {6, 43, "", 44},      {7, 46, "", 47},
    {8, 49, "", 50},     {9, 59, "", 60},     {10, -1, "", 57},     {11, 66, "", 67},
    {12, 64, "", 65},    {26, 82, "", 83},    {28, 86, "", 87},     {29, 88, "", 89},
};

constexpr int kSollwertTexte[][2] = {{20, 52}, {21, 81}, {22, 80}, {23, 54},
                                     {24, 55}, {25, 84}, {27, 85}};

// A requirement counts only when it is set and holds no '#'.
bool gilt(const std::string &anforderung)
{
    return !anforderung.empty() && anforderung.find('#') == std::string::npos;
}

} // namespace

void CMaterialAnforderungen::SetDaten(const std::string &spezifikation,
                                      const std::string &datensatz)
{
    m_strSpezifikation = spezifikation;
    m_strDatensatz = datensatz;
    // Both caches go, so that a record without requirement lines never shows the line names
    // of the record before it.
    m_strSiebAnforderungen.clear();
    m_strAnforderungsLinien.clear();
}

std::string CMaterialAnforderungen::token(int n) const
{
    return CStringTool(m_strSpezifikation).GetField(';', n);
}

bool CMaterialAnforderungen::GetSollwert(int art, std::string &sieb, std::string &anforderung) const
{
    for (const Sollwert &s : kSollwerte) {
        if (s.art != art)
            continue;
        sieb = s.siebToken < 0 ? std::string(s.siebFest) : token(s.siebToken);
        anforderung = token(s.anforderungToken);
        // For kind 2 a value such as "3_LE/5_LE" yields "3_LE", or "5_LE" once SetKennung(true)
        // was called.
        if (art == 2 && anforderung.find('/') != std::string::npos)
            anforderung = CStringTool(anforderung).GetField('/', m_bKennung ? 1 : 0);
        break;
    }
    return gilt(anforderung);
}

bool CMaterialAnforderungen::GetSollwertText(int art, std::string &text) const
{
    // There is no break, so the last matching row would win; each kind appears once in the table.
    for (const auto &t : kSollwertTexte)
        if (t[0] == art)
            text = token(t[1]);
    return gilt(text);
}

std::string CMaterialAnforderungen::GetSiebAnforderungen()
{
    // Both caches are filled in one step from the same record, which is why GetAnforderungsLinien
    // is valid only after this ran; while field 4 stays empty the record is parsed again on each
    // call.
    if (m_strSiebAnforderungen.empty() && !m_strDatensatz.empty()) {
        const CStringTool datensatz(m_strDatensatz);
        m_strSiebAnforderungen = datensatz.GetDelimitedField("{", "}", 4);
        m_strAnforderungsLinien = datensatz.GetDelimitedField("{", "}", 6);
    }
    return m_strSiebAnforderungen;
}

int CMaterialAnforderungen::GetAnzSiebAnforderungen()
{
    const CStringTool liste(GetSiebAnforderungen());
    // An empty list yields 0 without asking for a field count.
    return liste.empty() ? 0 : liste.GetFieldCount('@');
}

bool CMaterialAnforderungen::GetSiebAnforderung(int n, std::string &sieb, std::string &sieb2,
                                                std::string &anforderung, std::string &bezeichnung,
                                                bool &rest, bool &bewertet, std::string &kategorien,
                                                int &linie)
{
    // An entry holds '|'-fields: 0 first sieve, 1 requirement, 2 name, 4 residue flag, 5 rated
    // flag, 6 categories, 7 second sieve, 8 line number; field 3 is not read.
    const CStringTool eintrag(CStringTool(GetSiebAnforderungen()).GetField('@', n));
    sieb = eintrag.GetField('|', 0);
    anforderung = eintrag.GetField('|', 1);
    bezeichnung = eintrag.GetField('|', 2);
    // The residue flag is set only by "1", while the rated flag holds for anything but "0", so an
    // entry without field 5 counts as rated.
    rest = eintrag.GetField('|', 4) == "1";
    bewertet = eintrag.GetField('|', 5) != "0";
    kategorien = eintrag.GetField('|', 6);
    sieb2 = eintrag.GetField('|', 7);
    linie = ParseLeadingInt(eintrag.GetField('|', 8));
    // A negative or unreadable line number falls back to 0.
    if (linie < 0)
        linie = 0;
    // Past the last entry this returns false, yet the out parameters have been overwritten anyway.
    return !eintrag.empty();
}

std::string CMaterialAnforderungen::GetNebenpruefung(const std::string &key) const
{
    return GetNebenpruefungEintrag(m_strDatensatz, key);
}

std::string CMaterialAnforderungen::GetWTS() const
{
    return CStringTool(CStringTool(m_strDatensatz).GetDelimitedField("{", "}", 1)).GetField('|', 3);
}

std::string CMaterialAnforderungen::GetBezeichnung(int art) const
{
    CStringTool titel;
    switch (art) {
    case 0:
        titel = token(1) + " " + token(5) + "       (" + token(4) + ")       " + token(6);
        break;
    case 1:
        titel = token(1) + " " + token(5) + " (" + token(4) + ") " + token(6);
        break;
    case 3:
        titel = token(2) + " " + token(6) + " " + token(7) + " (" + token(5) + ") ";
        break;
    default:
        return {};
    }
    // An empty token leaves "()" behind, which is removed here: with token 4 empty, art 1 gives "A
    // B  C" instead of "A B () C".
    titel.FindReplace("()", "", true);
    return titel;
}
