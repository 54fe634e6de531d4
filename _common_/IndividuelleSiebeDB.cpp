/*
 * Reads and writes the laboratory's sieve list. Lese loads a CP1252 file of at most kMaxDatei
 * bytes, takes its first line as UTF-8, cuts a "//" comment and trailing blanks, and keeps the
 * line only when IstSiebliste accepts it. Lese stores the path even when it fails, so a later
 * Schreibe writes there. Schreibe checks the list again, appends the comment and writes it in
 * CP1252.
 */
#include "IndividuelleSiebeDB.h"

#include "platform/Codec.h"
#include "platform/TextFile.h"

namespace {

constexpr std::string_view kKommentar = "\t// die individuellen Siebe";
// The list of a laboratory's own sieves is a few hundred bytes; a file far larger than this is
// not such a list, and it is not read into memory.
constexpr std::size_t kMaxDatei = 1 << 20;

bool istSteuerzeichen(char c)
{
    const auto u = static_cast<unsigned char>(c);
    // Codes 0 to 31 and DEL.
    return u < 0x20 || u == 0x7f;
}

} // namespace

bool IstSiebliste(std::string_view liste)
{
    std::size_t i = 0;
    while (i < liste.size()) {
        if (liste[i] != '[')
            return false;
        const std::size_t semikolon = liste.find(';', i + 1);
        if (semikolon == std::string_view::npos || semikolon == i + 1)
            return false;
        for (std::size_t k = i + 1; k < semikolon; ++k)
            if (liste[k] == '[' || liste[k] == ']' || istSteuerzeichen(liste[k]))
                return false;
        // For "[90.0;0]": i = 0, the ';' at 5, the flag at 6, ']' at 7, and the next entry starts
        // at 8.
        if (semikolon + 2 >= liste.size() ||
            (liste[semikolon + 1] != '0' && liste[semikolon + 1] != '1') ||
            liste[semikolon + 2] != ']')
            return false;
        i = semikolon + 3;
    }
    return true;
}

bool CIndividuelleSiebeDB::Lese(const std::filesystem::path &pfad)
{
    m_strPfad = pfad;
    m_strListe.clear();
    std::string bytes;
    if (!pf::readBytes(pfad, bytes, kMaxDatei))
        return false;
    // Only the first line counts; without a '\n', find gives npos and substr takes the whole text.
    std::string zeile = pf::cp1252ToUtf8(std::string_view(bytes).substr(0, bytes.find('\n')));
    if (const std::size_t p = zeile.find("//"); p != std::string::npos)
        zeile.erase(p);
    const std::size_t ende = zeile.find_last_not_of(" \t\r\n\v\f");
    // An all-blank line becomes empty, which IstSiebliste accepts.
    zeile.erase(ende == std::string::npos ? 0 : ende + 1);
    if (!IstSiebliste(zeile))
        return false;
    m_strListe = std::move(zeile);
    return true;
}

bool CIndividuelleSiebeDB::Schreibe()
{
    if (m_strPfad.empty() || !IstSiebliste(m_strListe))
        return false;
    const std::string inhalt = pf::utf8ToCp1252(m_strListe + std::string(kKommentar));
    return pf::SaveFile(m_strPfad, inhalt);
}
