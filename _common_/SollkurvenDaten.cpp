#include "SollkurvenDaten.h"

#include "AppEinstellungen.h"
#include "StringTool.h"
#include "platform/Codec.h"
#include "platform/System.h"
#include "platform/TextFile.h"

namespace {

// The catalogue holds some hundred curves; a file far above this size is not one.
constexpr std::size_t kMaxDatei = 16u << 20;

// Text after unscrambling holds no control characters but line ends and tabs; anything else
// means garbage or a file scrambled with another key.
bool istText(std::string_view text)
{
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && c != '\t' && c != '\r' && c != '\n') || u == 0x7f)
            return false;
    }
    return true;
}

// The entries between "{{{" and "}}}" up to the first empty one, comments included; false for an
// entry without its end. The next entry is searched behind the end of the one before: searching on
// inside an entry would take every "{{{" of a hostile file as the start of one more entry, each
// holding the rest of the file.
bool zerlegeEintraege(std::string_view text, std::vector<std::string> &eintraege)
{
    constexpr std::string_view auf = "{{{";
    constexpr std::string_view zu = "}}}";
    for (std::size_t start = 0;;) {
        const std::size_t p = text.find(auf, start);
        if (p == std::string_view::npos)
            return true;
        const std::size_t inhalt = p + auf.size();
        const std::size_t ende = text.find(zu, inhalt);
        if (ende == std::string_view::npos)
            return false;
        if (ende == inhalt)
            return true;
        eintraege.emplace_back(text.substr(inhalt, ende - inhalt));
        start = ende + zu.size();
    }
}

} // namespace

std::string GetSollkurvenSchluessel()
{
    const std::string schluessel = GetProfil().GetProfileString("Sollkurven", "Schluessel");
    return schluessel.empty() ? std::string(kSollkurvenSchluessel) : schluessel;
}

void EntschluesseleDaten(std::string &daten, std::string_view schluessel)
{
    if (schluessel.empty())
        return;
    for (std::size_t i = 255; i < daten.size(); ++i)
        daten[i] = static_cast<char>(daten[i] ^ schluessel[i % schluessel.size()]);
}

bool CSollkurvenDaten::Lese()
{
    return Lese(pf::programFolder() / "sollkurven.dll", GetSollkurvenSchluessel());
}

bool LeseKatalogdatei(const std::filesystem::path &datei, std::string_view schluessel,
                      std::vector<std::string> &eintraege)
{
    std::string bytes;
    if (!pf::readBytes(datei, bytes, kMaxDatei))
        return false;
    EntschluesseleDaten(bytes, schluessel);
    const std::string text = pf::cp1252ToUtf8(bytes);
    std::vector<std::string> gelesen;
    if (!istText(text) || !zerlegeEintraege(text, gelesen))
        return false;
    eintraege.insert(eintraege.end(), gelesen.begin(), gelesen.end());
    return true;
}

bool CSollkurvenDaten::Lese(const std::filesystem::path &datei, std::string_view schluessel)
{
    std::vector<std::string> eintraege;
    if (!LeseKatalogdatei(datei, schluessel, eintraege))
        return false;
    for (std::string &e : eintraege)
        if (e.front() != '#')
            m_aEintraege.push_back(std::move(e));
    return true;
}

bool CSollkurvenDaten::Suche(const std::string &schluessel, std::string &kurve) const
{
    kurve.clear();
    for (const std::string &e : m_aEintraege) {
        const CStringTool eintrag(e);
        if (eintrag.GetDelimitedField("[", "]", 0) == schluessel) {
            kurve = eintrag.GetDelimitedField("[", "]", 1);
            break;
        }
    }
    return !kurve.empty();
}
