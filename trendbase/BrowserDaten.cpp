/*
 * Lists the statistics files of a folder and turns each into one row of the browser table.
 * StatistikDateien gathers the *.sta paths, LeseBrowserInfo reads the BROWSERINFO line from the
 * head of one file, BaueBrowserEintrag splits that '|'-separated value into display texts and sort
 * keys, and BrowserVergleich orders rows by one column. Texts in the file are cp1252 and are
 * converted to UTF-8 on reading.
 */
#include "BrowserDaten.h"

#include "LangFile.h"
#include "Statistik.h"
#include "StringTool.h"
#include "platform/Codec.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cctype>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::vector<std::filesystem::path> StatistikDateien(const std::filesystem::path &ordner)
{
    std::vector<std::filesystem::path> dateien;
    std::error_code ec;
    // Errors go to ec instead of throwing: a folder that cannot be opened gives no files, and an
    // error partway through ends the listing with the files found so far.
    for (std::filesystem::directory_iterator it(ordner, ec), ende; !ec && it != ende;
         it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.size() < 4)
            continue;
        // The last four characters, lowercased, so ".STA" and ".Sta" match as well.
        std::string endung = name.substr(name.size() - 4);
        std::transform(endung.begin(), endung.end(), endung.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        std::error_code ec2;
        // is_regular_file follows symbolic links; a failed check only skips that entry.
        if (endung == ".sta" && std::filesystem::is_regular_file(it->path(), ec2))
            dateien.push_back(it->path());
    }
    // Directory order is unspecified, so the paths are sorted to give a stable list.
    std::sort(dateien.begin(), dateien.end());
    return dateien;
}

bool LeseBrowserInfo(const std::filesystem::path &datei, std::string &info)
{
    // Only the head is read: the line comes before the tests, and a file of any size is
    // listed at once. A pipe or device named *.sta is refused, never waited on.
    const int fd = ::open(datei.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st
    {
    };
    // O_NONBLOCK keeps open from waiting on a FIFO; the type check after it refuses anything that
    // is not a regular file.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    std::string puffer;
    char block[16384];
    // At most 1 MiB of the head is read; a BROWSERINFO line further down is not found.
    constexpr std::size_t kKopfGrenze = 1 << 20;
    bool gefunden = false;
    std::size_t start = 0;
    while (puffer.size() < kKopfGrenze) {
        const ssize_t n = pf::readFully(fd, block, sizeof block);
        // 0 is the end of the file and a negative value a read error; both end the search with
        // what is buffered.
        if (n <= 0)
            break;
        puffer.append(block, std::size_t(n));
        // Complete lines so far.
        for (std::size_t e; (e = puffer.find('\n', start)) != std::string::npos; start = e + 1)
            if (puffer.compare(start, 12, "BROWSERINFO=") == 0) {
                puffer.resize(e);
                gefunden = true;
                break;
            }
        if (gefunden)
            break;
    }
    // A last line without '\n', at the end of the file or at the 1 MiB cap, can still be the key
    // line.
    if (!gefunden && start < puffer.size() && puffer.compare(start, 12, "BROWSERINFO=") == 0)
        gefunden = true;
    ::close(fd);
    if (!gefunden)
        return false;
    std::string zeile = puffer.substr(start);
    // Drops the '\r' of a CRLF line end.
    if (!zeile.empty() && zeile.back() == '\r')
        zeile.pop_back();
    CStringTool z(pf::cp1252ToUtf8(zeile));
    z.FindReplace("BROWSERINFO=", "", true);
    info = z;
    return true;
}

std::string FormatiereZeitraum(const std::string &text)
{
    const CStringTool t(text);
    // Only exactly two 8-character parts are formatted; "20240304" alone or "240304-240310" come
    // back unchanged.
    if (t.GetFieldCount('-') == 2) {
        const std::string a = t.GetField('-', 0);
        const std::string b = t.GetField('-', 1);
        if (a.size() == 8 && b.size() == 8)
            return FormatDatumZeit(a) + " - " + FormatDatumZeit(b);
    }
    return text;
}

BrowserEintrag BaueBrowserEintrag(const std::string &info, const std::string &pfad)
{
    const CStringTool f(info);
    // feld(n) is the n-th '|' field of the info; "T" in field 0 marks a day or period entry, which
    // shows no field 7.
    auto feld = [&](int n) { return f.GetField('|', n); };
    const bool zeitraum = feld(0) == "T";

    BrowserEintrag e;
    e.pfad = pfad;
    // Columns 0 and 11 sort by empty text. Column 6 sorts by the raw creation text, not by the
    // reformatted one shown in texte[6].
    e.sortierung = {"",      feld(0), feld(1), feld(2), feld(3), zeitraum ? "" : feld(7),
                    feld(4), feld(5), feld(6), feld(8), pfad,    ""};

    e.texte[1] = zeitraum ? Uebersetzt(7282, "Tag/Zeitraum") : Uebersetzt(7283, "Material");
    e.texte[2] = FormatDatumZeit(feld(1));
    e.texte[3] = FormatiereZeitraum(feld(2));
    const CStringTool z(feld(2));
    // The week text is added whenever field 2 has two '-' parts, even when FormatiereZeitraum left
    // them unformatted.
    if (z.GetFieldCount('-') == 2)
        e.texte[3] += KalenderwochenText(z.GetField('-', 0), z.GetField('-', 1), 7284);
    e.texte[4] = feld(3);
    e.texte[5] = zeitraum ? std::string() : feld(7);
    const std::string erstellt = feld(4);
    // Shorter texts go to FormatDatumZeit; longer ones are cut by position: "2024-03-04 10:15"
    // gives "04.03.2024" from characters 8, 5 and 0, plus the last six, " 10:15".
    if (erstellt.size() < 12)
        e.texte[6] = FormatDatumZeit(erstellt);
    else
        e.texte[6] = erstellt.substr(8, 2) + "." + erstellt.substr(5, 2) + "." +
                     erstellt.substr(0, 4) + erstellt.substr(erstellt.size() - 6);
    e.texte[7] = feld(5);
    e.texte[8] = feld(6);
    e.texte[9] = feld(8);
    e.texte[10] = pfad;
    return e;
}

bool BrowserVergleich(const BrowserEintrag &a, const BrowserEintrag &b, int spalte, bool absteigend)
{
    // Out-of-range columns are clamped: -1 sorts by column 0, which is empty in every row, so all
    // rows compare equal.
    const std::size_t k = std::size_t(std::clamp(spalte, 0, BrowserEintrag::kAnzSpalten - 1));
    // Descending swaps the operands instead of negating the result, so equal texts stay "not less"
    // both ways, as std::sort requires.
    const std::string &x = absteigend ? b.sortierung[k] : a.sortierung[k];
    const std::string &y = absteigend ? a.sortierung[k] : b.sortierung[k];
    // Byte-wise std::tolower in the current C locale; bytes of multi-byte UTF-8 characters compare
    // by value.
    return std::lexicographical_compare(
        x.begin(), x.end(), y.begin(), y.end(),
        [](unsigned char c, unsigned char d) { return std::tolower(c) < std::tolower(d); });
}
