#include "Datenbank.h"

#include "LangFile.h"
#include "Versuch.h"
#include "Zahlen.h"
#include "platform/Codec.h"
#include "platform/MessageBox.h"
#include "platform/TextFile.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr int kFelder = 33;
// A record of the older layouts has 31 or 32 lines; fewer make the file invalid.
constexpr int kMindestZeilen = 31;
constexpr int kVersuche = 3;
constexpr auto kPause = std::chrono::milliseconds(100);
constexpr int kGenerationen = 10;

// Lines as text mode reads them: LF ends a line, a CR in front of it goes with it.
class ZeilenLeser
{
public:
    explicit ZeilenLeser(std::string_view bytes) : m_rest(bytes) {}

    bool naechste(std::string_view &zeile)
    {
        if (m_ende)
            return false;
        const auto lf = m_rest.find('\n');
        if (lf == std::string_view::npos) {
            m_ende = true;
            zeile = m_rest;
            // A file that ends with its line break has no further line.
            return !zeile.empty();
        }
        zeile = m_rest.substr(0, lf);
        if (!zeile.empty() && zeile.back() == '\r')
            zeile.remove_suffix(1);
        m_rest.remove_prefix(lf + 1);
        return true;
    }

private:
    std::string_view m_rest;
    bool m_ende = false;
};

// The same lines straight from a file, read piece by piece: a store of 100 MB never has to
// stand in memory as a whole beside its records.
class DateiZeilenLeser
{
public:
    explicit DateiZeilenLeser(const fs::path &datei)
    {
        std::error_code ec;
        // Only a regular file: a pipe or device in its place must not block the start.
        if (fs::is_regular_file(datei, ec))
            m_datei = std::fopen(datei.c_str(), "rb");
        m_puffer.resize(kStueck);
    }
    ~DateiZeilenLeser()
    {
        if (m_datei)
            std::fclose(m_datei);
    }
    DateiZeilenLeser(const DateiZeilenLeser &) = delete;
    DateiZeilenLeser &operator=(const DateiZeilenLeser &) = delete;

    bool offen() const { return m_datei != nullptr; }
    bool fehler() const { return m_fehler; }

    bool naechste(std::string_view &zeile)
    {
        for (;;) {
            const std::string_view rest(m_puffer.data() + m_anfang, m_ende - m_anfang);
            const auto lf = rest.find('\n');
            if (lf != std::string_view::npos) {
                zeile = rest.substr(0, lf);
                if (!zeile.empty() && zeile.back() == '\r')
                    zeile.remove_suffix(1);
                m_anfang += lf + 1;
                return true;
            }
            if (!fuelle()) {
                if (rest.empty())
                    return false;
                zeile = rest;
                m_anfang = m_ende;
                return true;
            }
        }
    }

private:
    static constexpr std::size_t kStueck = 1 << 20;

    // Moves the unread rest to the front and reads more behind it; false at the end.
    bool fuelle()
    {
        if (!m_datei || m_eof)
            return false;
        const std::size_t rest = m_ende - m_anfang;
        std::memmove(m_puffer.data(), m_puffer.data() + m_anfang, rest);
        m_anfang = 0;
        m_ende = rest;
        if (m_puffer.size() - m_ende < kStueck)
            m_puffer.resize(m_ende + kStueck);
        const std::size_t n = std::fread(m_puffer.data() + m_ende, 1, kStueck, m_datei);
        m_ende += n;
        if (n < kStueck) {
            m_eof = true;
            m_fehler = std::ferror(m_datei) != 0;
        }
        return n > 0;
    }

    std::FILE *m_datei = nullptr;
    std::vector<char> m_puffer;
    std::size_t m_anfang = 0;
    std::size_t m_ende = 0;
    bool m_eof = false;
    bool m_fehler = false;
};

bool beginntMit(std::string_view zeile, std::string_view kopf)
{
    return zeile.substr(0, kopf.size()) == kopf;
}

// Field lines are the lines whose first '~' stands at index 2.
bool istFeldZeile(std::string_view zeile)
{
    return zeile.size() >= 3 && zeile[2] == '~' && zeile[0] != '~' && zeile[1] != '~';
}

bool istAscii(std::string_view text)
{
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Into a buffer that is reused for every value, so that a value costs no allocation of its own.
void alsUtf8(std::string_view bytes, std::string &text)
{
    if (istAscii(bytes))
        text.assign(bytes);
    else
        text = pf::cp1252ToUtf8(bytes);
}

void haengeCp1252An(std::string &ziel, const std::string &text)
{
    if (istAscii(text))
        ziel += text;
    else
        ziel += pf::utf8ToCp1252(text);
}

std::string generationsName(const fs::path &datei, int n)
{
    std::array<char, 8> endung{};
    std::snprintf(endung.data(), endung.size(), ".%02d", n);
    return datei.string() + endung.data();
}

// Local calendar date of a point in time as "%Y%m%d".
std::string lokalesDatum(std::chrono::system_clock::time_point t)
{
    const std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    std::array<char, 16> text{};
    std::strftime(text.data(), text.size(), "%Y%m%d", &tm);
    return text.data();
}

void MeldeNeuereVersion()
{
    pf::MessageBox(Uebersetzt(5060,
                              "Die Datenbank wurde mit einer neueren Programmversion erstellt und "
                              "kann nicht eingelesen werden!"),
                   {}, pf::MbOk | pf::MbIconError);
}

void MeldeUngueltigeDatenbank(const fs::path &db, const fs::path &tmp)
{
    pf::MessageBox("Die Prüfdaten können nicht geladen werden. Keine der beiden Dateien "
                   "ist eine vollständige Datenbank:\n\n[" +
                       db.string() + "]\n[" + tmp.string() + "]\n\nDas Programm wird beendet.",
                   {}, pf::MbOk | pf::MbIconError);
}

template <class Leser> bool Pruefe(Leser &leser)
{
    std::string_view zeile;
    bool start = false;
    bool anzGesehen = false;
    int anz = 0;
    while (leser.naechste(zeile)) {
        if (beginntMit(zeile, "DATA_START")) {
            start = true;
            break;
        }
        if (beginntMit(zeile, "[ANZ=")) {
            anzGesehen = true;
            anz = ParseLeadingInt(zeile.substr(5));
        }
    }

    bool stop = false;
    bool kurz = false;
    int anzahl = 0;
    // Lines of the current record, its "00" line included; -1 before the first field line.
    int zeilen = -1;
    while (leser.naechste(zeile)) {
        if (beginntMit(zeile, "DATA_STOP")) {
            stop = true;
            break;
        }
        if (!istFeldZeile(zeile))
            continue;
        if (beginntMit(zeile, "00")) {
            if (zeilen >= 0 && zeilen < kMindestZeilen)
                kurz = true;
            ++anzahl;
            zeilen = 1;
        } else {
            ++zeilen;
        }
    }
    return start && stop && !kurz && (!anzGesehen || anz == anzahl);
}

enum class Gelesen { Ok, AndereVersion, Lesefehler };

// The records of a store file whose check passed.
Gelesen LeseVersuche(const fs::path &datei, CVersuchArray &aVersuche)
{
    DateiZeilenLeser leser(datei);
    if (!leser.offen())
        return Gelesen::Lesefehler;
    std::string_view zeile;
    bool start = false;
    while (leser.naechste(zeile)) {
        if (beginntMit(zeile, "DATA_START")) {
            start = true;
            break;
        }
        if (zeile.find("[VERSION=") != std::string_view::npos &&
            zeile.find("[VERSION=3001]") == std::string_view::npos)
            return Gelesen::AndereVersion;
    }

    std::unique_ptr<CVersuch> aktuell;
    int i = 0;
    std::string wert;
    while (start && leser.naechste(zeile)) {
        if (beginntMit(zeile, "DATA_STOP")) {
            if (aktuell) {
                aktuell->NachLaden();
                aVersuche.push_back(std::move(aktuell));
            }
            break;
        }
        if (!istFeldZeile(zeile))
            continue;
        if (beginntMit(zeile, "00")) {
            if (aktuell && i >= kMindestZeilen) {
                aktuell->NachLaden();
                aVersuche.push_back(std::move(aktuell));
            }
            aktuell = std::make_unique<CVersuch>();
            i = 0;
        }
        if (!aktuell)
            continue;
        if (i < kFelder) {
            alsUtf8(zeile.substr(3), wert);
            aktuell->SetFeldBeimLaden(i, wert);
        }
        ++i;
    }
    // A file that ends without "DATA_STOP" drops its open record.
    return leser.fehler() ? Gelesen::Lesefehler : Gelesen::Ok;
}

} // namespace

bool PruefeDatenbankInhalt(std::string_view bytes)
{
    ZeilenLeser leser(bytes);
    return Pruefe(leser);
}

bool PruefeDatenbankDatei(const fs::path &datei)
{
    DateiZeilenLeser leser(datei);
    return leser.offen() && Pruefe(leser) && !leser.fehler();
}

bool LadeDatenbank(CVersuchArray &aVersuche, const fs::path &ordner)
{
    const fs::path dateien[] = {ordner / "data.db", ordner / "data_tmp.db"};
    for (const auto &datei : dateien) {
        if (!PruefeDatenbankDatei(datei))
            continue;
        CVersuchArray gelesen;
        switch (LeseVersuche(datei, gelesen)) {
        case Gelesen::Ok:
            for (auto &v : gelesen)
                aVersuche.push_back(std::move(v));
            return true;
        case Gelesen::AndereVersion:
            MeldeNeuereVersion();
            return false;
        case Gelesen::Lesefehler:
            // Never go on with part of the records: the next save would lose the rest.
            break;
        }
    }
    MeldeUngueltigeDatenbank(dateien[0], dateien[1]);
    return false;
}

std::string DatenbankInhalt(std::span<const CVersuch *const> aVersuche)
{
    // Reserved once: the UTF-8 length of a text is at least its length on disk.
    std::size_t groesse = 64;
    for (const CVersuch *v : aVersuche)
        for (int j = 0; j < kFelder; ++j)
            groesse += 5 + v->GetFeld(j).size();
    std::string text;
    text.reserve(groesse);
    text += "\r\n[VERSION=3001]\r\n[ANZ=";
    text += std::to_string(aVersuche.size());
    text += "]\r\nDATA_START";
    for (const CVersuch *v : aVersuche) {
        for (int j = 0; j < kFelder; ++j) {
            const char kopf[] = {'\r', '\n', char('0' + j / 10), char('0' + j % 10), '~'};
            text.append(kopf, sizeof kopf);
            haengeCp1252An(text, v->GetFeld(j));
        }
    }
    text += "\r\nDATA_STOP\r\n";
    return text;
}

bool SchreibeDatenbank(std::span<const CVersuch *const> aVersuche, const fs::path &datei,
                       std::string *pGrund)
{
    return pf::SaveFile(datei, DatenbankInhalt(aVersuche), pGrund);
}

bool SpeichereDatenbank(std::span<const CVersuch *const> aVersuche, const fs::path &ordner,
                        std::string *pGrund)
{
    const fs::path tmp = ordner / "data_tmp.db";
    const fs::path db = ordner / "data.db";
    const std::string inhalt = DatenbankInhalt(aVersuche);
    std::string grund;

    bool geschrieben = false;
    for (int versuch = 0; versuch < kVersuche && !geschrieben; ++versuch) {
        if (versuch > 0)
            std::this_thread::sleep_for(kPause);
        grund.clear();
        if (!pf::SaveFile(tmp, inhalt, &grund))
            continue;
        if (PruefeDatenbankDatei(tmp))
            geschrieben = true;
        else
            grund = "the written file does not read back as a whole store";
    }
    if (!geschrieben) {
        if (pGrund)
            *pGrund = grund;
        return false;
    }

    // The copy over "data.db" is checked before it replaces the file, so that "data.db" is the
    // old or the new store at any moment.
    const pf::SaveCheck pruefe = [](const fs::path &neu, std::string &warum) {
        if (PruefeDatenbankDatei(neu))
            return true;
        warum = "the copy does not read back as a whole store";
        return false;
    };
    // "data_tmp.db" holds exactly these bytes and passed the check.
    for (int versuch = 0; versuch < kVersuche; ++versuch) {
        if (versuch > 0)
            std::this_thread::sleep_for(kPause);
        grund.clear();
        if (pf::SaveFile(db, inhalt, &grund, pruefe))
            return true;
    }
    if (pGrund)
        *pGrund = grund;
    return false;
}

void SichereDatenbank(const fs::path &datei)
{
    std::error_code ec;
    const fs::path erste = generationsName(datei, 1);
    if (fs::exists(erste, ec)) {
        const auto geaendert = fs::last_write_time(datei, ec);
        if (!ec && lokalesDatum(std::chrono::file_clock::to_sys(geaendert)) ==
                       lokalesDatum(std::chrono::system_clock::now()))
            return;
    }

    // Each generation moves one place up. A rename does what a copy would, without copying
    // the store ten times; where the generation below is missing, a copy keeps this one in
    // place as the copy would have.
    for (int n = kGenerationen - 1; n >= 1; --n) {
        const fs::path von = generationsName(datei, n);
        const fs::path nach = generationsName(datei, n + 1);
        if (!fs::exists(von, ec))
            continue;
        if (n == 1 || fs::exists(generationsName(datei, n - 1), ec)) {
            fs::rename(von, nach, ec);
        } else {
            std::string bytes;
            if (pf::readBytes(von, bytes))
                pf::SaveFile(nach, bytes);
        }
    }
    std::string bytes;
    if (pf::readBytes(datei, bytes))
        pf::SaveFile(erste, bytes);
}

std::vector<const CVersuch *> VersuchZeiger(const CVersuchArray &aVersuche)
{
    std::vector<const CVersuch *> zeiger;
    zeiger.reserve(aVersuche.size());
    for (const auto &v : aVersuche)
        zeiger.push_back(v.get());
    return zeiger;
}
