#include "Datenbank.h"

#include "LangFile.h"
#include "Nebeneinander.h"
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
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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
    std::size_t groesse() const { return m_groesse; }

private:
    std::string_view m_rest;
    std::size_t m_groesse = m_rest.size();
    bool m_ende = false;
};

// An open file, read only: a pipe or device in place of a store must not block the start.
class OffeneDatei
{
public:
    explicit OffeneDatei(const fs::path &datei)
    {
        std::error_code ec;
        if (fs::is_regular_file(datei, ec))
            m_fd = ::open(datei.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        struct stat st
        {
        };
        if (m_fd >= 0 && ::fstat(m_fd, &st) == 0)
            m_groesse = std::uint64_t(st.st_size);
    }
    ~OffeneDatei()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    OffeneDatei(const OffeneDatei &) = delete;
    OffeneDatei &operator=(const OffeneDatei &) = delete;
    int fd() const { return m_fd; }
    std::uint64_t groesse() const { return m_groesse; }

private:
    int m_fd = -1;
    std::uint64_t m_groesse = 0;
};

// The lines of the bytes [von, bis) of a file, read piece by piece: a store of 100 MB never has
// to stand in memory as a whole beside its records. Several readers may share one file.
class DateiZeilenLeser
{
public:
    static constexpr std::uint64_t kBisEnde = ~std::uint64_t(0);

    DateiZeilenLeser(const OffeneDatei &datei, std::uint64_t von, std::uint64_t bis)
        : m_fd(datei.fd()), m_pos(von), m_bis(bis),
          m_groesse(std::min(bis, datei.groesse()) - std::min(von, datei.groesse()))
    {
        m_puffer.resize(kStueck);
    }

    bool fehler() const { return m_fehler; }
    // The number of bytes to read, as far as the file's size when it was opened tells.
    std::size_t groesse() const { return std::size_t(m_groesse); }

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
                // The buffer may have moved: the rest is taken from it anew.
                if (m_ende == m_anfang)
                    return false;
                zeile = std::string_view(m_puffer.data() + m_anfang, m_ende - m_anfang);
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
        if (m_fd < 0 || m_eof)
            return false;
        const std::size_t rest = m_ende - m_anfang;
        std::memmove(m_puffer.data(), m_puffer.data() + m_anfang, rest);
        m_anfang = 0;
        m_ende = rest;
        if (m_puffer.size() - m_ende < kStueck)
            m_puffer.resize(m_ende + kStueck);
        const std::size_t wunsch = std::size_t(std::min<std::uint64_t>(kStueck, m_bis - m_pos));
        const ssize_t n = pf::readFullyAt(m_fd, m_puffer.data() + m_ende, wunsch, m_pos);
        if (n < 0) {
            m_eof = true;
            m_fehler = true;
            return false;
        }
        m_ende += std::size_t(n);
        m_pos += std::uint64_t(n);
        m_eof = m_pos >= m_bis || std::size_t(n) < wunsch;
        // A stretch that the file ends before its boundary would hand on a cut record as whole.
        if (std::size_t(n) < wunsch && m_bis != kBisEnde)
            m_fehler = true;
        return n > 0;
    }

    int m_fd;
    std::uint64_t m_pos;
    std::uint64_t m_bis;
    std::uint64_t m_groesse;
    std::vector<char> m_puffer;
    std::size_t m_anfang = 0;
    std::size_t m_ende = 0;
    bool m_eof = false;
    bool m_fehler = false;
};

bool beginntMit(std::string_view zeile, std::string_view kopf)
{
    // Most lines differ in their first byte already: no library call for them.
    return !zeile.empty() && zeile.front() == kopf.front() && zeile.starts_with(kopf);
}

// Field lines are the lines whose first '~' stands at index 2.
bool istFeldZeile(std::string_view zeile)
{
    return zeile.size() >= 3 && zeile[2] == '~' && zeile[0] != '~' && zeile[1] != '~';
}

// Length of the run of bytes at the start of the text that go to disk as they are: ASCII other
// than CR and LF, looked at sixteen at a time.
std::size_t SchlichteBytes(std::string_view text)
{
    std::size_t i = 0;
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; i + 16 <= text.size(); i += 16) {
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text.data() + i));
        const __m128i halt =
            _mm_or_si128(w, _mm_or_si128(_mm_cmpeq_epi8(w, cr), _mm_cmpeq_epi8(w, lf)));
        if (const int maske = _mm_movemask_epi8(halt))
            return i + std::size_t(__builtin_ctz(unsigned(maske)));
    }
#endif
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

// What one stretch of a store file holds: the head (in the first stretch), records, and what the
// check needs to judge the whole file.
struct Abschnitt
{
    CVersuchArray versuche;
    bool start = false; // "DATA_START" ends the head
    bool anzGesehen = false;
    bool andereVersion = false;
    int anz = 0;
    int anzahl = 0;    // records begun
    int zeilen = -1;   // lines of the last record, its "00" line included; -1 before any
    bool kurz = false; // a record of too few lines before another one
    bool stop = false; // "DATA_STOP"
    bool fehler = false;
};

// Reads one stretch: with kopf from the head of the file, else from the "00" line of a record
// of the data part. With mitVersuchen the records are built in the same pass.
template <class Leser> void LeseAbschnitt(Leser &leser, bool kopf, bool mitVersuchen, Abschnitt &a)
{
    std::string_view zeile;
    if (kopf) {
        while (leser.naechste(zeile)) {
            if (beginntMit(zeile, "DATA_START")) {
                a.start = true;
                break;
            }
            if (beginntMit(zeile, "[ANZ=")) {
                a.anzGesehen = true;
                a.anz = ParseLeadingInt(zeile.substr(5));
            }
            if (zeile.find("[VERSION=") != std::string_view::npos &&
                zeile.find("[VERSION=3001]") == std::string_view::npos)
                a.andereVersion = true;
        }
        if (!a.start)
            return;
    }

    bool aktuell = false;
    CVersuchAufbau aufbau;
    // The line heads ("\r\n07~") take about a sixteenth of a store file, the texts the rest.
    aufbau.Erwarte(mitVersuchen ? leser.groesse() / 16 * 15 : 0);
    auto abschliessen = [&] {
        if (aktuell) {
            auto v = std::make_unique<CVersuch>();
            aufbau.Uebergib(*v);
            v->NachLaden();
            a.versuche.push_back(std::move(v));
        }
        aktuell = false;
    };
    while (leser.naechste(zeile)) {
        if (beginntMit(zeile, "DATA_STOP")) {
            a.stop = true;
            break;
        }
        if (!istFeldZeile(zeile))
            continue;
        if (beginntMit(zeile, "00")) {
            // A short record before another one: the file is not a whole store.
            if (a.zeilen >= 0 && a.zeilen < kMindestZeilen) {
                a.kurz = true;
                return;
            }
            ++a.anzahl;
            a.zeilen = 1;
            if (mitVersuchen) {
                abschliessen();
                aktuell = true;
            }
        } else {
            ++a.zeilen;
        }
        // zeilen - 1 values of the current record came before this one.
        if (aktuell && a.zeilen <= kFelder) {
            pf::appendCp1252AsUtf8(aufbau.Wert(), zeile.substr(3));
            aufbau.WertEnde();
        }
    }
    // Whether the stretch ends at "DATA_STOP" or where the next one begins, its last record is
    // whole; whether the file is, the judgement of all stretches tells.
    abschliessen();
    a.fehler = leser.fehler();
}

// Judges the file from its stretches in order, as one pass over it would; with an array given,
// the records of a whole store are appended to it.
Gelesen Beurteile(std::vector<Abschnitt> &teile, CVersuchArray *pVersuche)
{
    const Abschnitt &kopf = teile.front();
    if (!kopf.start)
        return Gelesen::Ungueltig;
    int anzahl = 0;
    std::size_t genutzt = teile.size();
    bool stop = false;
    for (std::size_t i = 0; i < teile.size(); ++i) {
        const Abschnitt &t = teile[i];
        if (i > 0 && teile[i - 1].zeilen >= 0 && teile[i - 1].zeilen < kMindestZeilen)
            return Gelesen::Ungueltig;
        if (t.kurz)
            return Gelesen::Ungueltig;
        anzahl += t.anzahl;
        if (t.stop) {
            stop = true;
            genutzt = i + 1;
            break;
        }
        if (t.fehler)
            return Gelesen::Lesefehler;
    }
    if (!stop || (kopf.anzGesehen && kopf.anz != anzahl))
        return Gelesen::Ungueltig;
    if (pVersuche) {
        std::size_t n = 0;
        for (std::size_t i = 0; i < genutzt; ++i)
            n += teile[i].versuche.size();
        pVersuche->reserve(pVersuche->size() + n);
        for (std::size_t i = 0; i < genutzt; ++i)
            for (auto &v : teile[i].versuche)
                pVersuche->push_back(std::move(v));
    }
    return kopf.andereVersion ? Gelesen::AndereVersion : Gelesen::Ok;
}

// Checks a store file and, with an array given, reads its records in the same pass; the
// records count only when the whole file passes the check.
template <class Leser> Gelesen LeseUndPruefe(Leser &leser, CVersuchArray *pVersuche)
{
    std::vector<Abschnitt> teile(1);
    LeseAbschnitt(leser, true, pVersuche != nullptr, teile.front());
    return Beurteile(teile, pVersuche);
}

// Where the stretches of a large store begin, each at the "00" line of a record: the records of
// a large store are built by several processors side by side. Empty when the file is too small
// for that or the places are not found.
std::vector<std::uint64_t> Abschnittsgrenzen(const OffeneDatei &datei)
{
    constexpr std::uint64_t kMindestens = std::uint64_t(16) << 20;
    const std::uint64_t groesse = datei.groesse();
    const std::size_t anzahl = std::min<std::size_t>(std::thread::hardware_concurrency(), 4);
    if (groesse < kMindestens || anzahl < 2)
        return {};
    std::vector<std::uint64_t> grenzen{0};
    std::string fenster(std::size_t(1) << 16, '\0');
    for (std::size_t i = 1; i < anzahl; ++i) {
        const std::uint64_t ab = groesse * i / anzahl;
        const ssize_t n = pf::readFullyAt(datei.fd(), fenster.data(), fenster.size(), ab);
        const std::size_t p = n > 0 ? std::string_view(fenster.data(), std::size_t(n)).find("\n00~")
                                    : std::string_view::npos;
        if (p == std::string_view::npos || ab + p + 1 <= grenzen.back())
            return {};
        grenzen.push_back(ab + p + 1);
    }
    return grenzen;
}

// The whole file in stretches read side by side; false when the head does not end in the first
// stretch, so that a pass from the start must judge the file.
bool LeseVerteilt(const OffeneDatei &datei, const std::vector<std::uint64_t> &grenzen,
                  std::vector<Abschnitt> &teile)
{
    teile.clear();
    teile.resize(grenzen.size());
    const auto lies = [&](std::size_t i) {
        const std::uint64_t bis =
            i + 1 < grenzen.size() ? grenzen[i + 1] : DateiZeilenLeser::kBisEnde;
        DateiZeilenLeser leser(datei, grenzen[i], bis);
        LeseAbschnitt(leser, i == 0, true, teile[i]);
    };
    Nebeneinander(grenzen.size(), lies);
    return teile.front().start;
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
    const OffeneDatei offen(datei);
    if (offen.fd() < 0)
        return false;
    DateiZeilenLeser leser(offen, 0, DateiZeilenLeser::kBisEnde);
    const Gelesen g = LeseUndPruefe(leser, nullptr);
    return g == Gelesen::Ok || g == Gelesen::AndereVersion;
}

bool LadeDatenbank(CVersuchArray &aVersuche, const fs::path &ordner)
{
    const fs::path dateien[] = {ordner / "data.db", ordner / "data_tmp.db"};
    for (const auto &datei : dateien) {
        const OffeneDatei offen(datei);
        if (offen.fd() < 0)
            continue;
        CVersuchArray gelesen;
        Gelesen g;
        std::vector<Abschnitt> teile;
        const std::vector<std::uint64_t> grenzen = Abschnittsgrenzen(offen);
        if (!grenzen.empty() && LeseVerteilt(offen, grenzen, teile)) {
            g = Beurteile(teile, &gelesen);
        } else {
            DateiZeilenLeser leser(offen, 0, DateiZeilenLeser::kBisEnde);
            g = LeseUndPruefe(leser, &gelesen);
        }
        teile.clear();
        switch (g) {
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

// Four independent lanes, so that the multiplications of neighbouring words overlap and the hash
// keeps up with the copy of the bytes it covers.
std::uint64_t Streuwert(std::string_view bytes)
{
    constexpr std::uint64_t k1 = 0x9E3779B97F4A7C15ull;
    constexpr std::uint64_t k2 = 0xC2B2AE3D27D4EB4Full;
    const auto mische = [](std::uint64_t h, std::uint64_t w) {
        h ^= w * k2;
        return ((h << 29) | (h >> 35)) * k1;
    };
    std::uint64_t h[4] = {bytes.size() * k1, bytes.size() * k2, ~bytes.size() * k1, k1 ^ k2};
    std::size_t i = 0;
    for (; i + 32 <= bytes.size(); i += 32)
        for (int b = 0; b < 4; ++b) {
            std::uint64_t w;
            std::memcpy(&w, bytes.data() + i + 8 * std::size_t(b), 8);
            h[b] = mische(h[b], w);
        }
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, bytes.data() + i, 8);
        h[0] = mische(h[0], w);
    }
    std::uint64_t rest = 0;
    std::memcpy(&rest, bytes.data() + i, bytes.size() - i);
    std::uint64_t e = mische(h[0], rest);
    for (int b = 1; b < 4; ++b)
        e = mische(e, h[b]);
    e ^= e >> 32;
    return e * k1;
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

bool HaeltDatenbank(const fs::path &datei, std::span<const CVersuch *const> aVersuche)
{
    // Non-blocking, so that a pipe in the store's place cannot hold the program.
    const int fd = ::open(datei.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat st
    {
    };
    bool gleich = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    std::vector<char> puffer;
    pf::SaveStream aus([&](std::string_view block) {
        puffer.resize(block.size());
        gleich = gleich &&
                 pf::readFully(fd, puffer.data(), block.size()) == ssize_t(block.size()) &&
                 std::memcmp(puffer.data(), block.data(), block.size()) == 0;
        return gleich;
    });
    Abdruck abdruck;
    SchreibeInhalt(aVersuche, aus, abdruck);
    aus.flush();
    char rest = 0;
    gleich = gleich && pf::readFully(fd, &rest, 1) == 0;
    ::close(fd);
    return gleich;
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
