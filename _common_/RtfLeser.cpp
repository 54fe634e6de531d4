#include "RtfLeser.h"

#include "platform/Codec.h"

#include <algorithm>
#include <array>

namespace {

// Deeper groups are skipped whole: no help text needs them, and a hostile file cannot grow
// the state stack without end.
constexpr std::size_t kMaxTiefe = 200;
// A longer control word is compared by its first 32 letters only; every known word is shorter, so
// such a word matches none and is ignored.
constexpr std::size_t kMaxWortLaenge = 32;

// Destinations whose content is never shown.
constexpr std::array<std::string_view, 34> kUebersprungen = {"fonttbl",
                                                             "colortbl",
                                                             "stylesheet",
                                                             "info",
                                                             "pict",
                                                             "header",
                                                             "headerl",
                                                             "headerr",
                                                             "headerf",
                                                             "footer",
                                                             "footerl",
                                                             "footerr",
                                                             "footerf",
                                                             "footnote",
                                                             "object",
                                                             "listtable",
                                                             "listoverridetable",
                                                             "rsidtbl",
                                                             "generator",
                                                             "xmlnstbl",
                                                             "themedata",
                                                             "colorschememapping",
                                                             "latentstyles",
                                                             "datastore",
                                                             "fldinst",
                                                             "filetbl",
                                                             "revtbl",
                                                             "nonshppict",
                                                             "shpinst",
                                                             "annotation",
                                                             "atnid",
                                                             "atnauthor",
                                                             "bkmkstart",
                                                             "bkmkend"};

// The state of one open group: '{' pushes a copy of the enclosing group's state and '}' pops it,
// so formatting set inside a group ends with that group.
struct Zustand
{
    CRtfLauf format;
    // The paragraph's properties; its runs stay empty.
    CRtfAbsatz absatz;
    // Set by a listed destination or by \*, and inherited by every group opened inside.
    bool ueberspringen = false;
    int uc = 1; // characters that stand in for a \u character
};

// Encodes a code point of at most 0xFFFF as one to three UTF-8 bytes; unicode() replaces anything
// larger first. Example: 0xE9 gives C3 A9, and 0x20AC gives E2 82 AC.
void haengeUtf8An(std::string &out, unsigned long c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The value of one hex digit of a \'xx escape, or -1 so that the caller rejects the escape.
int hexWert(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Indents and spacing beyond a page's width make no sense.
int twips(long wert)
{
    // 14400 twips are ten inches.
    return static_cast<int>(std::clamp(wert, -14400L, 14400L));
}

bool buchstabe(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Reads the text behind the opening '{' once and writes paragraphs straight into the caller's
// vector.
class Leser
{
public:
    Leser(std::string_view rtf, std::vector<CRtfAbsatz> &absaetze)
        : m_rtf(rtf), m_absaetze(absaetze)
    {
    }

    void lies()
    {
        // This entry stands for the document's group, whose '{' Lese has already cut off; that
        // group's '}' empties the stack and ends reading.
        m_stapel.push_back(Zustand{});
        while (m_pos < m_rtf.size() && !m_fertig) {
            const char c = m_rtf[m_pos++];
            switch (c) {
            case '{':
                gruppeAuf();
                break;
            case '}':
                gruppeZu();
                break;
            case '\\':
                steuerung();
                break;
            case '\r':
            case '\n':
                break;
            default:
                // Plain bytes are read as code page 1252, one byte at a time.
                zeichen(pf::cp1252ToUtf8(std::string_view(&c, 1)));
            }
        }
        // Trailing text without a closing \par still forms a paragraph; an empty one at the end is
        // dropped.
        if (!m_absatz.aLaeufe.empty())
            beendeAbsatz();
    }

private:
    Zustand &z() { return m_stapel.back(); }

    void gruppeAuf()
    {
        // Beyond the limit a group is only counted; its '}' then decrements the count instead of
        // popping, so the stack and the count stay matched.
        if (m_stapel.size() >= kMaxTiefe) {
            ++m_zuTief;
            return;
        }
        m_stapel.push_back(m_stapel.back());
    }

    void gruppeZu()
    {
        if (m_zuTief > 0) {
            --m_zuTief;
            return;
        }
        m_ucRest = 0;
        m_stapel.pop_back();
        // The document's own group has closed: anything behind it is no RTF.
        if (m_stapel.empty()) {
            // A fresh state keeps the stack from being empty, which z() and zeigt() rely on.
            m_stapel.push_back(Zustand{});
            m_fertig = true;
        }
    }

    // Text shows only outside counted too-deep groups and outside skipped destinations.
    bool zeigt() const { return m_zuTief == 0 && !m_stapel.back().ueberspringen; }

    // Text of a \u character's stand-ins counts down instead of showing.
    bool ersatzZeichen()
    {
        if (m_ucRest > 0) {
            --m_ucRest;
            return true;
        }
        return false;
    }

    void zeichen(const std::string &utf8)
    {
        if (ersatzZeichen() || !zeigt())
            return;
        text(utf8);
    }

    void text(std::string_view t)
    {
        // Copied, so that the group's format stays unchanged for later text in the same group.
        CRtfLauf format = z().format;
        uebernimmAbsatzformat();
        // A run grows while the format stays the same: "\b A\b0 B" gives a bold run "A" and a
        // plain run "B".
        if (m_absatz.aLaeufe.empty() || !m_absatz.aLaeufe.back().GleichesFormat(format)) {
            format.strText.clear();
            m_absatz.aLaeufe.push_back(std::move(format));
        }
        m_absatz.aLaeufe.back().strText += t;
    }

    // A paragraph takes the properties in force at its text, or at its end when it has none.
    void uebernimmAbsatzformat()
    {
        // Called for every piece of text, so the properties at the paragraph's last text win.
        const CRtfAbsatz &a = z().absatz;
        m_absatz.eAusrichtung = a.eAusrichtung;
        m_absatz.nEinzugLinks = a.nEinzugLinks;
        m_absatz.nEinzugErste = a.nEinzugErste;
        m_absatz.nAbstandVor = a.nAbstandVor;
        m_absatz.nAbstandNach = a.nAbstandNach;
    }

    void beendeAbsatz()
    {
        // An empty paragraph, such as a blank line from two \par in a row, takes the properties in
        // force at its end and is kept.
        if (m_absatz.aLaeufe.empty())
            uebernimmAbsatzformat();
        m_absaetze.push_back(std::move(m_absatz));
        m_absatz = CRtfAbsatz{};
    }

    void steuerung()
    {
        // A backslash at the very end of the input is dropped.
        if (m_pos >= m_rtf.size())
            return;
        const char c = m_rtf[m_pos];
        if (!buchstabe(c)) {
            ++m_pos;
            symbol(c);
            return;
        }
        const std::size_t anfang = m_pos;
        while (m_pos < m_rtf.size() && buchstabe(m_rtf[m_pos]))
            ++m_pos;
        const std::string_view wort =
            m_rtf.substr(anfang, std::min(m_pos - anfang, kMaxWortLaenge));
        bool hatWert = false;
        bool negativ = false;
        long wert = 0;
        // A lone '-' without digits leaves hatWert false and the value 0.
        if (m_pos < m_rtf.size() && m_rtf[m_pos] == '-') {
            negativ = true;
            ++m_pos;
        }
        int stellen = 0;
        // Only the first nine digits count, so the value stays below 10^9 and fits a long; further
        // digits are read and dropped. Example: \fs1234567890 gives 123456789, which the \fs
        // branch then clamps to 400.
        while (m_pos < m_rtf.size() && m_rtf[m_pos] >= '0' && m_rtf[m_pos] <= '9') {
            if (stellen++ < 9)
                wert = wert * 10 + (m_rtf[m_pos] - '0');
            hatWert = true;
            ++m_pos;
        }
        if (negativ)
            wert = -wert;
        // One blank ends the control word and belongs to it, not to the text.
        if (m_pos < m_rtf.size() && m_rtf[m_pos] == ' ')
            ++m_pos;
        wortAusfuehren(wort, hatWert, wert);
    }

    void symbol(char c)
    {
        switch (c) {
        case '\'': {
            // Both characters must be hex digits; otherwise nothing is consumed and they are read
            // as ordinary text.
            const int h = m_pos < m_rtf.size() ? hexWert(m_rtf[m_pos]) : -1;
            const int l = m_pos + 1 < m_rtf.size() ? hexWert(m_rtf[m_pos + 1]) : -1;
            if (h < 0 || l < 0)
                return;
            m_pos += 2;
            const char byte = static_cast<char>(h * 16 + l);
            zeichen(pf::cp1252ToUtf8(std::string_view(&byte, 1)));
            return;
        }
        case '\\':
        case '{':
        case '}':
            zeichen(std::string(1, c));
            return;
        // \~ is a non-breaking space (U+00A0) and \_ below is a non-breaking hyphen (U+2011), both
        // written as UTF-8.
        case '~':
            zeichen("\xC2\xA0");
            return;
        case '_':
            zeichen("\xE2\x80\x91");
            return;
        case '*':
            // An optional destination: nothing of ours.
            if (m_zuTief == 0)
                z().ueberspringen = true;
            return;
        // A backslash before a line end acts as \par.
        case '\r':
        case '\n':
            absatzWort();
            return;
        default:
            return; // \- (optional hyphen), \: and others show nothing
        }
    }

    void absatzWort()
    {
        // Paragraph ends inside hidden destinations and too-deep groups are ignored.
        if (zeigt())
            beendeAbsatz();
    }

    void wortAusfuehren(std::string_view w, bool hatWert, long wert)
    {
        // Inside groups beyond the depth limit only the length of binary data still counts.
        if (m_zuTief > 0 && w != "bin")
            return;
        // Because \bin still runs inside skipped destinations and too-deep groups, their binary
        // bytes are jumped over instead of being parsed as braces or control words.
        Zustand &s = z();
        // A bare word or a nonzero parameter switches a property on: "\b" and "\b1" mean on, "\b0"
        // means off.
        const bool an = !hatWert || wert != 0;
        // Only the current group is marked; groups opened inside inherit the mark, and it ends
        // when this group closes.
        if (std::find(kUebersprungen.begin(), kUebersprungen.end(), w) != kUebersprungen.end()) {
            s.ueberspringen = true;
        } else if (w == "par") {
            absatzWort();
        } else if (w == "line") {
            zeichen("\n");
        } else if (w == "tab") {
            zeichen("\t");
        } else if (w == "b") {
            s.format.bFett = an;
        } else if (w == "i") {
            s.format.bKursiv = an;
        } else if (w == "ul") {
            s.format.bUnterstrichen = an;
        } else if (w == "ulnone") {
            s.format.bUnterstrichen = false;
        } else if (w == "fs") {
            // "\fs" without a parameter returns to the default of 24 half points; the range 2 to
            // 400 is 1 to 200 points.
            s.format.nHalbpunkte = static_cast<int>(std::clamp(hatWert ? wert : 24L, 2L, 400L));
        } else if (w == "plain") {
            // "\plain" resets the character format and "\pard" the paragraph properties, each to
            // its defaults.
            s.format = CRtfLauf{};
        } else if (w == "pard") {
            s.absatz = CRtfAbsatz{};
        } else if (w == "ql") {
            s.absatz.eAusrichtung = CRtfAbsatz::Links;
        } else if (w == "qc") {
            s.absatz.eAusrichtung = CRtfAbsatz::Zentriert;
        } else if (w == "qr") {
            s.absatz.eAusrichtung = CRtfAbsatz::Rechts;
        } else if (w == "qj") {
            s.absatz.eAusrichtung = CRtfAbsatz::Blocksatz;
        } else if (w == "li") {
            // Without a parameter the value is 0.
            s.absatz.nEinzugLinks = twips(wert);
        } else if (w == "fi") {
            s.absatz.nEinzugErste = twips(wert);
        } else if (w == "sb") {
            s.absatz.nAbstandVor = twips(wert);
        } else if (w == "sa") {
            s.absatz.nAbstandNach = twips(wert);
        } else if (w == "uc") {
            s.uc = static_cast<int>(std::clamp(wert, 0L, 10L));
        } else if (w == "u") {
            unicode(wert);
        } else if (w == "bin") {
            // Binary data of the given length: never text.
            const std::size_t n = wert > 0 ? static_cast<std::size_t>(wert) : 0;
            // The jump never goes beyond the end of the input.
            m_pos += std::min(n, m_rtf.size() - m_pos);
        } else if (w == "emdash") {
            zeichen("\xE2\x80\x94");
        } else if (w == "endash") {
            zeichen("\xE2\x80\x93");
        } else if (w == "bullet") {
            zeichen("\xE2\x80\xA2");
        } else if (w == "lquote") {
            zeichen("\xE2\x80\x98");
        } else if (w == "rquote") {
            zeichen("\xE2\x80\x99");
        } else if (w == "ldblquote") {
            zeichen("\xE2\x80\x9C");
        } else if (w == "rdblquote") {
            zeichen("\xE2\x80\x9D");
        } else if (w == "emspace" || w == "enspace" || w == "qmspace") {
            zeichen(" ");
        }
    }

    void unicode(long wert)
    {
        const int uc = z().uc;
        if (zeigt() && m_ucRest == 0) {
            unsigned long c = static_cast<unsigned long>(wert < 0 ? wert + 65536 : wert);
            // Surrogate halves and the null character are no text of their own.
            if (c == 0 || (c >= 0xD800 && c <= 0xDFFF) || c > 0xFFFF)
                c = 0xFFFD;
            std::string s;
            haengeUtf8An(s, c);
            text(s);
        }
        m_ucRest = uc;
    }

    std::string_view m_rtf;
    std::size_t m_pos = 0;
    std::vector<CRtfAbsatz> &m_absaetze;
    std::vector<Zustand> m_stapel;
    // The paragraph being built; beendeAbsatz moves it out and starts a new one.
    CRtfAbsatz m_absatz;
    // Groups opened beyond kMaxTiefe and not yet closed.
    std::size_t m_zuTief = 0;
    int m_ucRest = 0;
    bool m_fertig = false;
};

} // namespace

bool CRtfLeser::Lese(std::string_view rtf)
{
    m_aAbsaetze.clear();
    if (!rtf.starts_with("{\\rtf"))
        return false;
    // substr(1) drops the '{' whose group lies() already has on its stack; "\rtf1" is then an
    // unknown word and is ignored.
    Leser(rtf.substr(1), m_aAbsaetze).lies();
    return true;
}

std::string CRtfLeser::GetText() const
{
    std::string text;
    // Every paragraph, empty ones included, ends with '\n'; line breaks inside runs stay as they
    // are.
    for (const CRtfAbsatz &a : m_aAbsaetze) {
        for (const CRtfLauf &l : a.aLaeufe)
            text += l.strText;
        text += '\n';
    }
    return text;
}
