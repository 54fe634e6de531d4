/*
 * Sorts and shows the list of tests (CVersuch records). Rows are compared by a column text from
 * field 30, by sieving kind, or by one of four status criteria, with texts folded to lower case in
 * code page 1252. SortierteFolge builds one CSortStufe per distinct criterion, each forming its
 * key once per row, and stable-sorts row indices through them in order. The rest reads and writes
 * the settings texts for column widths, column order and sort order, and builds the display texts
 * of cells, selections and remarks.
 */
#include "VersuchListe.h"

#include "ResTokenizer.h"
#include "StringTool.h"
#include "Versuch.h"
#include "Zahlen.h"
#include "platform/Codec.h"

#include <algorithm>
#include <numeric>

namespace {

// Lower case of every code page 1252 byte, as the platform's case-insensitive comparison of
// multibyte texts folds them.
constexpr std::array<unsigned char, 256> kKlein = [] {
    // Every byte maps to itself unless changed below, so digits, punctuation and lower-case bytes
    // stay as they are. The table is built at compile time.
    std::array<unsigned char, 256> t{};
    for (int b = 0; b < 256; ++b)
        t[b] = static_cast<unsigned char>(b);
    for (int b = 'A'; b <= 'Z'; ++b)
        t[b] = static_cast<unsigned char>(b + 32);
    for (int b = 0xC0; b <= 0xDE; ++b)
        if (b != 0xD7)
            t[b] = static_cast<unsigned char>(b + 32);
    t[0x8A] = 0x9A;
    t[0x8C] = 0x9C;
    t[0x8E] = 0x9E;
    t[0x9F] = 0xFF;
    return t;
}();

// The comparable form of a text, appended: its code page bytes folded to lower case.
void HaengeSortTextAn(std::string &aus, std::string_view utf8)
{
    // Only the bytes just appended are folded, so building all rows' keys into one text stays
    // linear.
    const std::size_t anfang = aus.size();
    pf::appendUtf8AsCp1252(aus, utf8);
    for (std::size_t i = anfang; i < aus.size(); ++i)
        aus[i] = static_cast<char>(kKlein[static_cast<unsigned char>(aus[i])]);
}

std::string SortText(std::string_view utf8)
{
    std::string s;
    HaengeSortTextAn(s, utf8);
    return s;
}

int Vorzeichen(int v)
{
    return (v > 0) - (v < 0);
}

// A parameter at or above kAbsteigend names the same column, descending; kAbsteigend + 3, for
// example, gives column 3.
int SpalteVon(int parameter)
{
    return parameter >= kAbsteigend ? parameter - kAbsteigend : parameter;
}

std::string_view StatusSchluessel(const CVersuch &v, int modus)
{
    switch (modus) {
    case 0:
        return v.FeldText(29);
    case 1:
        return v.FeldTeilText(1, 4);
    case 2:
        return v.FeldTeilText(18, 7);
    case 3:
        // With the descending direction of mode 3, "z" sorts before "a", so tests carrying a
        // remark in part 21 of field 1 come first. An unknown mode gives an empty key, which makes
        // all rows equal.
        return v.FeldTeilText(1, 21).empty() ? "a" : "z";
    default:
        return {};
    }
}

// Status criterion 1 puts the tests left out of statistics first: ascending. The others put
// the flagged tests first: descending.
bool StatusAbsteigend(int modus)
{
    return modus != 1;
}

constexpr std::string_view kCodesNormal[] = {"VA_GRUND",   "VA_SIEBL",  "VA_KORNF",   "VA_PLATT",
                                             "VA_ORGAN",   "VA_BRUCH",  "VA_PETRO",   "VA_RCZUS",
                                             "VA_WASSERG", "VA_SANDEQ", "VA_FLIESSK", "VA_ALKALI",
                                             "VA_ROHDI",   "VA_WBS",    "VA_100MM"};
constexpr std::string_view kCodesKatalog[] = {
    "VA_GRUND",       "VA_SIEBL",         "VA_GS_KORNFORM", "VA_GS_PLATTIGKEIT", "VA_GS_WASSER",
    "VA_GS_KRISTALL", "VA_GS_LAENGER100", "VA_GS_REINHEIT", "VA_GS_UMWELT"};

// One key of a sort, formed once per row so that comparing is plain byte work: the texts of
// all rows stand in one text, so that forming them allocates next to nothing.
class CSortStufe
{
public:
    // The sieving column is kept as numbers from GetSiebart. Every other key appends its folded
    // text to m_text and records where it ends. A status key's direction comes from its mode, not
    // from the kAbsteigend offset.
    CSortStufe(std::span<const CVersuch *const> zeilen, CSortSchluessel s)
    {
        const bool status = s.art == kSortStatus;
        const int c = SpalteVon(s.parameter);
        m_bAbsteigend = status ? StatusAbsteigend(s.parameter) : s.parameter >= kAbsteigend;
        m_bZahl = !status && c == kSpalteSiebung;
        if (m_bZahl) {
            m_zahlen.reserve(zeilen.size());
            for (const CVersuch *v : zeilen)
                m_zahlen.push_back(v->GetSiebart());
            return;
        }
        m_ende.reserve(zeilen.size());
        for (const CVersuch *v : zeilen) {
            HaengeSortTextAn(m_text,
                             status ? StatusSchluessel(*v, s.parameter) : v->FeldTeilText(30, c));
            m_ende.push_back(m_text.size());
        }
    }

    // Negative when row a goes before row b, zero when this key leaves them equal.
    int Vergleiche(std::size_t a, std::size_t b) const
    {
        int r;
        if (m_bZahl)
            r = (m_zahlen[a] > m_zahlen[b]) - (m_zahlen[a] < m_zahlen[b]);
        else
            r = Text(a).compare(Text(b));
        return m_bAbsteigend ? -r : r;
    }

private:
    std::string_view Text(std::size_t i) const
    {
        // Row i spans from the previous row's end to its own. With ends {3, 3, 8}, row 1 is empty
        // and row 2 is bytes 3 to 8.
        const std::size_t anfang = i == 0 ? 0 : m_ende[i - 1];
        return std::string_view(m_text).substr(anfang, m_ende[i] - anfang);
    }

    bool m_bAbsteigend = false;
    bool m_bZahl = false;
    std::vector<int> m_zahlen;
    std::string m_text;
    std::vector<std::size_t> m_ende;
};

// What a key compares, apart from its direction: kinds other than status sort by a column.
std::pair<bool, int> Kriterium(CSortSchluessel s)
{
    const bool status = s.art == kSortStatus;
    // The column is taken without its direction, so ascending and descending on one column count
    // as the same criterion.
    return {status, status ? s.parameter : SpalteVon(s.parameter)};
}

// Leading integer with optional blanks and sign, as "%d" reads it; the position moves past it.
std::optional<int> LeseZahl(std::string_view text, std::size_t &pos)
{
    // For example, " -12;5" from position 0 gives -12 and leaves the position at 4, on the ';'. A
    // sign without digits gives nothing and leaves the position as it was.
    std::size_t p = pos;
    while (p < text.size() && (text[p] == ' ' || text[p] == '\t'))
        ++p;
    const std::size_t start = p;
    if (p < text.size() && (text[p] == '-' || text[p] == '+'))
        ++p;
    const std::size_t ziffern = p;
    while (p < text.size() && text[p] >= '0' && text[p] <= '9')
        ++p;
    if (p == ziffern)
        return std::nullopt;
    pos = p;
    return ParseLeadingInt(text.substr(start, p - start));
}

} // namespace

int VergleicheText(std::string_view a, std::string_view b)
{
    // Each call folds both texts afresh into new strings, so this suits single comparisons, while
    // CSortStufe serves whole sorts.
    return Vorzeichen(SortText(a).compare(SortText(b)));
}

int VergleicheSpalte(const CVersuch &a, const CVersuch &b, int parameter)
{
    const int c = SpalteVon(parameter);
    const bool aufsteigend = parameter < kAbsteigend;
    int r;
    if (c == kSpalteSiebung)
        r = Vorzeichen(a.GetSiebart() - b.GetSiebart());
    else
        r = VergleicheText(a.GetFeldTeil(30, c), b.GetFeldTeil(30, c));
    return aufsteigend ? r : -r;
}

// The status key is compared as text, and the mode alone chooses the direction.
int VergleicheStatus(const CVersuch &a, const CVersuch &b, int modus)
{
    const int r = VergleicheText(StatusSchluessel(a, modus), StatusSchluessel(b, modus));
    return StatusAbsteigend(modus) ? -r : r;
}

std::vector<std::size_t> SortierteFolge(std::span<const CVersuch *const> zeilen, int art,
                                        int parameter)
{
    const CSortSchluessel s{art, parameter};
    return SortierteFolge(zeilen, std::span(&s, 1));
}

std::vector<std::size_t> SortierteFolge(std::span<const CVersuch *const> zeilen,
                                        std::span<const CSortSchluessel> schluessel)
{
    std::vector<CSortStufe> stufen;
    std::vector<std::pair<bool, int>> gesehen;
    for (const CSortSchluessel &s : schluessel) {
        // Rows equal in a criterion are equal in it again, in either direction.
        const auto k = Kriterium(s);
        // When a criterion repeats, its first key and that key's direction win.
        if (std::find(gesehen.begin(), gesehen.end(), k) != gesehen.end())
            continue;
        gesehen.push_back(k);
        stufen.emplace_back(zeilen, s);
    }
    std::vector<std::size_t> folge(zeilen.size());
    std::iota(folge.begin(), folge.end(), std::size_t{0});
    // stable_sort keeps rows that tie on every key in their list order. The result maps each shown
    // position to the row's index in zeilen.
    std::stable_sort(folge.begin(), folge.end(), [&](std::size_t a, std::size_t b) {
        for (const CSortStufe &stufe : stufen)
            if (const int r = stufe.Vergleiche(a, b); r != 0)
                return r < 0;
        return false;
    });
    return folge;
}

std::string ZellenText(const CVersuch &v, int spalte)
{
    // The sieving column is checked before the range test, so it is answered even when it lies
    // outside 0 to kAnzSpalten.
    if (spalte == kSpalteSiebung)
        return SiebungText(v.GetSiebart());
    if (spalte < 0 || spalte >= kAnzSpalten)
        return {};
    return v.GetFeldTeil(30, spalte);
}

std::string SiebungText(int siebart)
{
    // From the program's string table, not translated.
    const auto text = [](int id, const char *deutsch) {
        std::string t = LadeResString(id);
        return t.empty() ? std::string(deutsch) : t;
    };
    // Kind 2 is dry and 1 is wet. Any other kind, including 0, shows nothing.
    if (siebart == 2)
        return text(2000, "Trocken");
    if (siebart == 1)
        return text(2001, "Nass");
    return {};
}

CSpaltenLayout LeseSpaltenLayout(std::string breiten, std::string folge, bool zuruecksetzen)
{
    // A reset clears the widths, so the length test below then replaces them with the defaults.
    if (zuruecksetzen) {
        folge = kStandardSpaltenfolge;
        breiten.clear();
    }
    CSpaltenLayout layout;
    // Widths text shorter than 34 characters is not used, and standardBreiten tells the caller
    // that the defaults were taken.
    if (breiten.size() < 34) {
        breiten = kStandardSpaltenbreiten;
        layout.standardBreiten = true;
    }

    const CStringTool w(breiten);
    // Widths are read up to the first empty part, so the list can hold fewer than kAnzSpalten
    // entries.
    for (int i = 0; i < kAnzSpalten; ++i) {
        const std::string teil = w.GetField(';', i);
        if (teil.empty())
            break;
        layout.breiten.push_back(ParseLeadingInt(teil));
    }

    const CStringTool o(folge);
    // The order is taken only when it has exactly kAnzSpalten parts. Otherwise layout.folge keeps
    // its initial value.
    if (o.GetFieldCount(';') == kAnzSpalten) {
        std::array<int, kAnzSpalten> werte{};
        std::array<bool, kAnzSpalten> gesehen{};
        bool gueltig = true;
        for (int i = 0; i < kAnzSpalten && gueltig; ++i) {
            werte[i] = ParseLeadingInt(o.GetField(';', i));
            // Only a permutation of the columns can be shown; anything else would lose columns.
            gueltig = werte[i] >= 0 && werte[i] < kAnzSpalten && !gesehen[werte[i]];
            if (gueltig)
                gesehen[werte[i]] = true;
        }
        if (gueltig)
            layout.folge = werte;
    }
    return layout;
}

std::string SpaltenbreitenText(std::span<const int> breiten)
{
    std::string text;
    // Each width is followed by ';', including the last: {40, 60} gives "40;60;".
    for (int b : breiten)
        text.append(std::to_string(b)).append(";");
    return text;
}

std::string SpaltenfolgeText(std::span<const int> folge)
{
    std::string text;
    // Unlike the widths, ';' stands only between entries: {2, 0, 1} gives "2;0;1".
    for (int s : folge) {
        if (!text.empty())
            text += ';';
        text += std::to_string(s);
    }
    return text;
}

std::array<int, 4> LeseSortOrder(std::string_view text)
{
    std::array<int, 4> werte{};
    std::size_t pos = 0;
    // Reading stops at the first missing ';' or number, and the remaining slots stay 0. For
    // example, "3;-1;x" gives {3, -1, 0, 0}.
    for (std::size_t i = 0; i < werte.size(); ++i) {
        if (i > 0) {
            if (pos >= text.size() || text[pos] != ';')
                break;
            ++pos;
        }
        const std::optional<int> zahl = LeseZahl(text, pos);
        if (!zahl)
            break;
        werte[i] = *zahl;
    }
    return werte;
}

std::string SortOrderText(const std::array<int, 4> &werte)
{
    std::string text;
    for (std::size_t i = 0; i < werte.size(); ++i) {
        if (i > 0)
            text += ';';
        text += std::to_string(werte[i]);
    }
    return text;
}

std::string AnlagenSchluessel(const CVersuch &v)
{
    // Part 16 and part 15 of field 1 are joined without a separator.
    return v.GetFeldTeil(1, 16) + v.GetFeldTeil(1, 15);
}

std::string AuswahlText(const CVersuch &v)
{
    // For example, "A1", "X" and "Y" give "A1        X (Y)", with eight blanks.
    std::string text = v.GetFeldTeil(1, 0);
    text.append("        ").append(v.GetFeldTeil(18, 0));
    text.append(" (").append(v.GetFeldTeil(18, 1)).append(")");
    return text;
}

int MethodenStatus(const std::string &tokens, std::string_view code, int vorher)
{
    // A code absent from the tokens gives -1. Otherwise the first of the suffixes ":0", ":1",
    // ":7", ":8" and ":9" found after the code wins, and a code without any of them keeps vorher.
    // "VA_SIEBL:8;" gives 8.
    if (tokens.find(code) == std::string::npos)
        return -1;
    for (const char *status : {":0", ":1", ":7", ":8", ":9"}) {
        std::string gesucht(code);
        gesucht += status;
        if (tokens.find(gesucht) != std::string::npos)
            return status[1] - '0';
    }
    return vorher;
}

std::span<const std::string_view> StatusCodes(bool katalog)
{
    if (katalog)
        return kCodesKatalog;
    return kCodesNormal;
}

std::string BemerkungText(const CVersuch &v)
{
    CStringTool text(v.GetFeldTeil(1, 21));
    // Stored remarks mark line breaks as "#CRLF#". These become CR LF before the text is trimmed.
    text.FindReplace("#CRLF#", "\r\n", true);
    return Trim(text);
}

std::string BemerkungTitel(const CVersuch &v)
{
    return v.GetFeldTeil(1, 0) + "  " + v.GetFeldTeil(18, 0);
}
