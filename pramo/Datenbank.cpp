#include "Datenbank.h"

#include "LangFile.h"
#include "Versuch.h"
#include "Zahlen.h"
#include "platform/Codec.h"
#include "platform/MessageBox.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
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
    bool fehler() const { return false; }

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

// Length of the run of bytes at the start of the text that go to disk as they are: ASCII other
// than CR and LF, looked at eight at a time.
std::size_t SchlichteBytes(std::string_view text)
{
    constexpr std::uint64_t eins = 0x0101010101010101ull;
    constexpr std::uint64_t hoch = 0x8080808080808080ull;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, text.data() + i, 8);
        const std::uint64_t cr = w ^ (eins * '\r');
        const std::uint64_t lf = w ^ (eins * '\n');
        if ((w | ((cr - eins) & ~cr) | ((lf - eins) & ~lf)) & hoch)
            break;
    }
    while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80 && text[i] != '\r' &&
           text[i] != '\n')
        ++i;
    return i;
}

// One field's text as it goes to disk. A line break would end the field's line and shift every
// later value of the store, so CR and LF are written as blanks whichever way they got in.
void HaengeFeldAn(std::string &ziel, std::string_view text)
{
    while (!text.empty()) {
        const std::size_t n = SchlichteBytes(text);
        ziel.append(text.data(), n);
        text.remove_prefix(n);
        if (text.empty())
            break;
        if (text.front() == '\r' || text.front() == '\n') {
            ziel += ' ';
            text.remove_prefix(1);
            continue;
        }
        // UTF-8 sequences consist of bytes above ASCII only.
        std::size_t m = 1;
        while (m < text.size() && static_cast<unsigned char>(text[m]) >= 0x80)
            ++m;
        pf::appendUtf8AsCp1252(ziel, text.substr(0, m));
        text.remove_prefix(m);
    }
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

enum class Gelesen { Ok, Ungueltig, AndereVersion, Lesefehler };

// Checks a store file and, with an array given, reads its records in the same pass; the
// records count only when the whole file passes the check.
template <class Leser> Gelesen LeseUndPruefe(Leser &leser, CVersuchArray *pVersuche)
{
    std::string_view zeile;
    bool start = false;
    bool anzGesehen = false;
    bool andereVersion = false;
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
        if (zeile.find("[VERSION=") != std::string_view::npos &&
            zeile.find("[VERSION=3001]") == std::string_view::npos)
            andereVersion = true;
    }
    if (!start)
        return Gelesen::Ungueltig;
    if (pVersuche && anzGesehen && anz > 0)
        pVersuche->reserve(std::size_t(std::min(anz, 1 << 20)));

    bool stop = false;
    int anzahl = 0;
    // Lines of the current record, its "00" line included; -1 before the first field line.
    int zeilen = -1;
    bool aktuell = false;
    CVersuchAufbau aufbau;
    auto abschliessen = [&] {
        if (aktuell) {
            auto v = std::make_unique<CVersuch>();
            aufbau.Uebergib(*v);
            v->NachLaden();
            pVersuche->push_back(std::move(v));
        }
    };
    while (leser.naechste(zeile)) {
        if (beginntMit(zeile, "DATA_STOP")) {
            stop = true;
            if (pVersuche)
                abschliessen();
            break;
        }
        if (!istFeldZeile(zeile))
            continue;
        if (beginntMit(zeile, "00")) {
            // A short record before another one: the file is not a whole store.
            if (zeilen >= 0 && zeilen < kMindestZeilen)
                return Gelesen::Ungueltig;
            ++anzahl;
            zeilen = 1;
            if (pVersuche) {
                abschliessen();
                aktuell = true;
            }
        } else {
            ++zeilen;
        }
        // zeilen - 1 values of the current record came before this one.
        if (aktuell && zeilen <= kFelder) {
            pf::appendCp1252AsUtf8(aufbau.Wert(), zeile.substr(3));
            aufbau.WertEnde();
        }
    }
    if (leser.fehler())
        return Gelesen::Lesefehler;
    if (!stop || (anzGesehen && anz != anzahl))
        return Gelesen::Ungueltig;
    return andereVersion ? Gelesen::AndereVersion : Gelesen::Ok;
}

} // namespace

bool PruefeDatenbankInhalt(std::string_view bytes)
{
    ZeilenLeser leser(bytes);
    const Gelesen g = LeseUndPruefe(leser, nullptr);
    return g == Gelesen::Ok || g == Gelesen::AndereVersion;
}

bool PruefeDatenbankDatei(const fs::path &datei)
{
    DateiZeilenLeser leser(datei);
    if (!leser.offen())
        return false;
    const Gelesen g = LeseUndPruefe(leser, nullptr);
    return g == Gelesen::Ok || g == Gelesen::AndereVersion;
}

bool LadeDatenbank(CVersuchArray &aVersuche, const fs::path &ordner)
{
    const fs::path dateien[] = {ordner / "data.db", ordner / "data_tmp.db"};
    for (const auto &datei : dateien) {
        DateiZeilenLeser leser(datei);
        if (!leser.offen())
            continue;
        CVersuchArray gelesen;
        switch (LeseUndPruefe(leser, &gelesen)) {
        case Gelesen::Ok:
            if (aVersuche.empty())
                aVersuche = std::move(gelesen);
            else
                for (auto &v : gelesen)
                    aVersuche.push_back(std::move(v));
            return true;
        case Gelesen::AndereVersion:
            MeldeNeuereVersion();
            return false;
        case Gelesen::Ungueltig:
        case Gelesen::Lesefehler:
            // Never go on with part of the records: the next save would lose the rest.
            break;
        }
    }
    MeldeUngueltigeDatenbank(dateien[0], dateien[1]);
    return false;
}

namespace {

// What the writer handed on, block by block: each block's length and a hash of its bytes. The
// written file is checked against it, which reads it once at the speed of a copy and fails on
// any byte that does not read back as written.
struct Abdruck
{
    std::vector<std::pair<std::size_t, std::uint64_t>> bloecke;
    std::uintmax_t summe = 0;
    // False when bytes went to the file outside the blocks noted here.
    bool vollstaendig = true;
};

std::uint64_t Streuwert(std::string_view bytes)
{
    constexpr std::uint64_t k1 = 0x9E3779B97F4A7C15ull;
    constexpr std::uint64_t k2 = 0xC2B2AE3D27D4EB4Full;
    std::uint64_t h = bytes.size() * k1;
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, bytes.data() + i, 8);
        h = (h ^ (w * k2));
        h = ((h << 29) | (h >> 35)) * k1;
    }
    std::uint64_t rest = 0;
    std::memcpy(&rest, bytes.data() + i, bytes.size() - i);
    h ^= rest * k2;
    h ^= h >> 32;
    return h * k1;
}

void SchreibeInhalt(std::span<const CVersuch *const> aVersuche, pf::SaveStream &aus,
                    Abdruck &abdruck)
{
    // Well below the stream's own block size, so that the stream never hands a block on by
    // itself: every byte passes the hash on its way.
    constexpr std::size_t kBlock = std::size_t(1) << 19;
    abdruck = {};
    const auto weiter = [&] {
        const std::string &block = aus.block();
        abdruck.bloecke.emplace_back(block.size(), Streuwert(block));
        abdruck.summe += block.size();
        aus.flush();
        abdruck.vollstaendig = abdruck.vollstaendig && aus.written() == abdruck.summe;
    };
    std::string kopf = "\r\n[VERSION=3001]\r\n[ANZ=";
    kopf += std::to_string(aVersuche.size());
    kopf += "]\r\nDATA_START";
    aus.block().append(kopf);
    for (const CVersuch *v : aVersuche) {
        std::string &block = aus.block();
        for (int j = 0; j < kFelder; ++j) {
            const char zeile[] = {'\r', '\n', char('0' + j / 10), char('0' + j % 10), '~'};
            block.append(zeile, sizeof zeile);
            HaengeFeldAn(block, v->FeldText(j));
        }
        if (block.size() >= kBlock)
            weiter();
    }
    aus.block().append("\r\nDATA_STOP\r\n");
    weiter();
}

// The written file is read back before it replaces the one it stands for: byte for byte against
// the hashes taken while writing, or, where those do not cover the file, line by line.
bool PruefeGeschrieben(const fs::path &datei, const Abdruck &abdruck, std::string &warum)
{
    warum = "the written file does not read back as a whole store";
    if (!abdruck.vollstaendig)
        return PruefeDatenbankDatei(datei);
    std::FILE *f = std::fopen(datei.c_str(), "rb");
    if (!f)
        return false;
    std::vector<char> puffer;
    bool gleich = true;
    for (const auto &[laenge, wert] : abdruck.bloecke) {
        puffer.resize(laenge);
        if (std::fread(puffer.data(), 1, laenge, f) != laenge ||
            Streuwert(std::string_view(puffer.data(), laenge)) != wert) {
            gleich = false;
            break;
        }
    }
    // Nothing may follow.
    gleich = gleich && std::fgetc(f) == EOF && !std::ferror(f);
    std::fclose(f);
    return gleich;
}

} // namespace

std::string DatenbankInhalt(std::span<const CVersuch *const> aVersuche)
{
    std::string text;
    pf::SaveStream aus([&](std::string_view block) {
        text.append(block);
        return true;
    });
    Abdruck abdruck;
    SchreibeInhalt(aVersuche, aus, abdruck);
    aus.flush();
    return text;
}

bool SchreibeDatenbank(std::span<const CVersuch *const> aVersuche, const fs::path &datei,
                       std::string *pGrund)
{
    Abdruck abdruck;
    return pf::SaveFile(
        datei,
        [&](pf::SaveStream &aus) {
            SchreibeInhalt(aVersuche, aus, abdruck);
            return true;
        },
        pGrund);
}

bool SpeichereDatenbank(std::span<const CVersuch *const> aVersuche, const fs::path &ordner,
                        std::string *pGrund)
{
    const fs::path tmp = ordner / "data_tmp.db";
    const fs::path db = ordner / "data.db";
    Abdruck abdruck;
    const pf::SaveWriter schreibe = [&](pf::SaveStream &aus) {
        SchreibeInhalt(aVersuche, aus, abdruck);
        return true;
    };
    const pf::SaveCheck pruefe = [&](const fs::path &datei, std::string &warum) {
        return PruefeGeschrieben(datei, abdruck, warum);
    };
    std::string grund;

    // "data_tmp.db" is replaced only by a file that passed the check, so it stays the
    // fallback of the load whatever happens here.
    bool geschrieben = false;
    for (int versuch = 0; versuch < kVersuche && !geschrieben; ++versuch) {
        if (versuch > 0)
            std::this_thread::sleep_for(kPause);
        grund.clear();
        geschrieben = pf::SaveFile(tmp, schreibe, &grund, pruefe);
    }
    if (!geschrieben) {
        if (pGrund)
            *pGrund = grund;
        return false;
    }

    // "data.db" gets the very bytes just checked, in one atomic step, without writing them a
    // second time; where links are refused, a copy checked before it replaces "data.db".
    for (int versuch = 0; versuch < kVersuche; ++versuch) {
        if (versuch > 0)
            std::this_thread::sleep_for(kPause);
        grund.clear();
        if (pf::SaveFileAsLink(db, tmp, &grund, pruefe))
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
        if (n == 1 || fs::exists(generationsName(datei, n - 1), ec))
            fs::rename(von, nach, ec);
        else
            pf::SaveFileAsLink(nach, von);
    }
    // "data.db" and its generations are only ever replaced by rename, never written in place,
    // so generation 1 can share the file of "data.db" instead of copying it.
    pf::SaveFileAsLink(erste, datei);
}

std::vector<const CVersuch *> VersuchZeiger(const CVersuchArray &aVersuche)
{
    std::vector<const CVersuch *> zeiger;
    zeiger.reserve(aVersuche.size());
    for (const auto &v : aVersuche)
        zeiger.push_back(v.get());
    return zeiger;
}
