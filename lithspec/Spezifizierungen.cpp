/*
 * Keeps the three editable lists of the specifications file, which holds material kinds,
 * regulations and test kinds. Laden reads the file as CP1252, finds each section between its
 * DATA_START_ and DATA_STOP_ marker lines, and fills one list per section. SetzeListe replaces one
 * list and rewrites the whole file through BaueSpezDatei, so the path remembered by Laden must be
 * set first. ZerlegeWerteText turns the editor's text into list values.
 */
#include "Spezifizierungen.h"

#include "Freitext.h"
#include "LangFile.h"
#include "StringTool.h"
#include "platform/Codec.h"
#include "platform/System.h"
#include "platform/TextFile.h"

namespace lithspec {

bool CSpezifizierungen::Laden(const std::filesystem::path &pfad, std::vector<Fehler> &fehler)
{
    // The path is kept and the lists are emptied before reading, so a file that cannot be read
    // leaves three empty lists.
    m_pfad = pfad;
    for (auto &l : m_listen)
        l.clear();
    std::string bytes;
    // Reads at most 64 << 20 bytes, which is 64 MiB.
    if (!pf::readBytes(pfad, bytes, 64u << 20)) {
        fehler.push_back({"ERROR 4404:\n" +
                              Uebersetzt(7101, "Die folgende Datei konnte nicht geöffnet werden:") +
                              "\n" + pfad.string() +
                              "\n\nGetLastError(): " + (pf::fileExists(pfad) ? "5" : "2"),
                          "ERROR 4404"});
        return false;
    }
    const std::vector<std::string> zeilen = pf::splitLines(bytes);
    bool alle = true;
    // Each section is searched from the top on its own, so the order of the sections in the file
    // does not matter.
    for (std::size_t i = 0; i < kAbschnitte.size(); ++i) {
        const std::string start = "DATA_START_" + std::string(kAbschnitte[i]);
        const std::string stopp = "DATA_STOP_" + std::string(kAbschnitte[i]);
        std::size_t z = 0;
        // rfind(start, 0) == 0 is a prefix test: the marker must begin the line.
        while (z < zeilen.size() && zeilen[z].rfind(start, 0) != 0)
            ++z;
        if (z == zeilen.size()) {
            fehler.push_back(
                {"ERROR 5405:\n" +
                     Uebersetzt(7102, "Start-Markte in der folgenden Datei nicht gefunden:") +
                     "\n" + pfad.string(),
                 "ERROR 5405"});
            alle = false;
            continue;
        }
        bool ende = false;
        for (++z; z < zeilen.size(); ++z) {
            if (zeilen[z].rfind(stopp, 0) == 0) {
                ende = true;
                break;
            }
            // Blank lines inside a section are kept as empty values.
            m_listen[i].push_back(Trim(pf::cp1252ToUtf8(zeilen[z])));
        }
        // Without a stop marker, every line after the start marker has already been added to the
        // list.
        if (!ende) {
            fehler.push_back(
                {"ERROR 5400:\n" +
                     Uebersetzt(7103, "Stopp-Markte in der folgenden Datei nicht gefunden:") +
                     "\n" + pfad.string(),
                 "ERROR 5400"});
            alle = false;
        }
    }
    return alle;
}

const std::vector<std::string> &CSpezifizierungen::GetListe(int index) const
{
    // at() throws std::out_of_range for an index outside 0..2.
    return m_listen.at(std::size_t(index));
}

bool CSpezifizierungen::SetzeListe(int index, std::vector<std::string> werte, Fehler &fehler)
{
    m_listen.at(std::size_t(index)) = std::move(werte);
    std::string grund;
    // All three lists are written, not only the changed one.
    if (pf::SaveFile(m_pfad, BaueSpezDatei(m_listen), &grund))
        return true;
    fehler = {Uebersetzt(7101, "Die folgende Datei konnte nicht geöffnet werden:") + "\n" +
                  m_pfad.string() + "\n\n" + grund,
              "ERROR 4404"};
    return false;
}

std::string BaueSpezDatei(const std::array<std::vector<std::string>, 3> &listen)
{
    // For listen {{"A"},{},{}} the text becomes
    // "\r\n\r\nVERSION=001\r\n\r\nDATA_START_MATERIALART\r\nA\r\nDATA_STOP_MATERIALART…", with
    // each marker at the start of a line, as Laden requires.
    std::string text = "\r\n\r\nVERSION=001\r\n";
    for (std::size_t i = 0; i < listen.size(); ++i) {
        const std::string name(CSpezifizierungen::kAbschnitte[i]);
        text += "\r\nDATA_START_" + name;
        for (const std::string &w : listen[i])
            text += "\r\n" + pf::utf8ToCp1252(w);
        text += "\r\nDATA_STOP_" + name;
    }
    return text + "\r\n";
}

std::vector<std::string> ZerlegeWerteText(const std::string &text)
{
    std::vector<std::string> werte;
    const CStringTool t(text);
    const int n = t.GetFieldCount("\r\n");
    for (int i = 0; i < n; ++i) {
        std::string w = Trim(BereinigeFreitext(t.GetField("\r\n", i)));
        // Values that are empty after cleaning and trimming are dropped, so blank editor lines
        // never become entries.
        if (!w.empty())
            werte.push_back(std::move(w));
    }
    return werte;
}

} // namespace lithspec
