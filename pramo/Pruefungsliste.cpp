/*
 * Writes and reads the XML test list used to exchange records. CListenText emits the header, one
 * PRUEFUNG element per record with each field as an "nn~text" line, and the closing tags, escaping
 * and converting to code page 1252 as it goes. The writers either build one string, count bytes
 * through a stream that discards them, or stream into a save stream. Reading checks the size
 * limit, decodes 1252 and parses with pugixml into CPruefung entries. UebernehmePruefungen and
 * BleibendePruefungen then decide which entries become records and which stay. LiesPruefungsIds
 * scans a file block by block for the IDs alone.
 */
#include "Pruefungsliste.h"

#include "StringTool.h"
#include "Versuch.h"
#include "Zahlen.h"
#include "platform/Codec.h"
#include "platform/TextFile.h"

#include <pugixml.hpp>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <unordered_map>

namespace {

// DOCTYPE declarations are not parsed; everything else uses pugixml's default options.
constexpr unsigned int kOptionen = pugi::parse_default & ~pugi::parse_doctype;

// An atomic lets the limit be set and read from different threads; it starts at kMaxListe.
std::atomic<std::size_t> g_grenze{kMaxListe};

constexpr std::uint64_t kEins = 0x0101010101010101ull;
constexpr std::uint64_t kHoch = 0x8080808080808080ull;

// Some byte of w is zero (may also report a byte above 0x80, which only costs a closer look).
constexpr std::uint64_t NullByte(std::uint64_t w)
{
    return (w - kEins) & ~w & kHoch;
}

// Eight bytes that go out as they are: ASCII without '<', '&', '>' and zero bytes.
bool Schlicht(std::uint64_t w)
{
    // XOR with a character repeated in all eight bytes turns each byte equal to it into zero, so
    // NullByte finds '<', '&' and '>' as it finds a zero byte. Any set high bit means a byte that
    // is not ASCII.
    return ((w & kHoch) | NullByte(w) | NullByte(w ^ (kEins * '<')) | NullByte(w ^ (kEins * '&')) |
            NullByte(w ^ (kEins * '>'))) == 0;
}

const char *Entitaet(char c, bool attribut)
{
    switch (c) {
    case '<':
        return "&lt;";
    case '&':
        return "&amp;";
    case '>':
        return "&gt;";
    case '\'':
        // Quotes matter only inside attribute values; in element text they go out raw.
        return attribut ? "&apos;" : nullptr;
    case '"':
        return attribut ? "&quot;" : nullptr;
    default:
        return nullptr;
    }
}

const char *Zeichenverweis(char c, bool attribut)
{
    switch (c) {
    case '\r':
        // A raw CR would be turned into a line end by any XML reader, so a CR that was read as a
        // reference always goes out as one. A raw tab or LF in an attribute would become a blank.
        return "&#13;";
    case '\t':
        return attribut ? "&#9;" : nullptr;
    case '\n':
        return attribut ? "&#10;" : nullptr;
    default:
        return Entitaet(c, attribut);
    }
}

// The document, piece by piece, in the file's code page. Field texts are nearly all plain ASCII,
// so runs without anything to change are copied whole; a run that holds other characters is
// converted, which gives the same bytes as converting the whole document at once because every
// run ends at an ASCII character.
class CListenText
{
public:
    CListenText(std::string_view wurzel, const std::string &zeitpunkt,
                const std::string *originalDatei)
        : m_wurzel(wurzel), m_zeitpunkt(zeitpunkt), m_originalDatei(originalDatei)
    {
    }

    void Kopf(std::string &aus, bool leer)
    {
        aus += "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n\r\n";
        aus.append("<").append(m_wurzel).append(" version=\"0.0.1\">\r\n");
        Element(aus, "ERSTELLUNGSZEITPUNKT", m_zeitpunkt);
        if (m_originalDatei)
            Element(aus, "ORIGINAL_DATEI", *m_originalDatei);
        // With no records the list element closes itself, so Ende must get the same leer.
        aus += leer ? "<PRUEFUNGSLISTE/>\r\n" : "<PRUEFUNGSLISTE>\r\n";
    }

    void Pruefung(std::string &aus, const CVersuch &v)
    {
        aus += "<PRUEFUNG ID=\"";
        // The attributes are part 0 of field 0 and part 0 of field 1.
        Escape(aus, Teil0(v.FeldText(0)), true);
        aus += "\" NR=\"";
        Escape(aus, Teil0(v.FeldText(1)), true);
        aus += "\">\r\n";
        // The buffer holds the two digits and '~', for example "07~" for field 7.
        char nummer[3] = {0, 0, '~'};
        for (int i = 0; i < CVersuch::kAnzFelder; ++i) {
            nummer[0] = static_cast<char>('0' + i / 10);
            nummer[1] = static_cast<char>('0' + i % 10);
            aus.append(nummer, 3);
            // Field texts go out as element text, so only '<', '&' and '>' are replaced.
            Escape(aus, v.FeldText(i), false);
            aus += "\r\n";
        }
        aus += "</PRUEFUNG>\r\n";
    }

    void Pruefung(std::string &aus, const CPruefung &p)
    {
        // A file written elsewhere may give white space as character references; written raw,
        // a reader would turn it into a blank or a line end.
        aus += "<PRUEFUNG ID=\"";
        // A text from the reader may hold a CR, tab or LF that stood as a reference, and it goes
        // back out the same way.
        Escape(aus, p.id, true, true);
        aus += "\" NR=\"";
        Escape(aus, p.nr, true, true);
        aus += "\">";
        // The reader gave every line end as LF.
        std::size_t anfang = 0;
        for (std::size_t lf; (lf = p.text.find('\n', anfang)) != std::string::npos;
             anfang = lf + 1) {
            // Each line end comes back as CRLF, like the line ends of the other writer.
            Escape(aus, std::string_view(p.text).substr(anfang, lf - anfang), false, true);
            aus += "\r\n";
        }
        Escape(aus, std::string_view(p.text).substr(anfang), false, true);
        aus += "</PRUEFUNG>\r\n";
    }

    void Ende(std::string &aus, bool leer)
    {
        if (!leer)
            aus += "</PRUEFUNGSLISTE>\r\n";
        aus.append("</").append(m_wurzel).append(">\r\n");
    }

    // A zero byte went out: no reader takes such a document.
    bool m_bNull = false;

private:
    // The ID or number is the text up to the first '|', or the whole field when there is none.
    static std::string_view Teil0(std::string_view feld) { return feld.substr(0, feld.find('|')); }

    void Element(std::string &aus, std::string_view name, std::string_view text)
    {
        aus.append("<").append(name).append(">");
        Escape(aus, text, false);
        aus.append("</").append(name).append(">\r\n");
    }

    // wieGelesen: the text came from a reader, so a CR in it (and a tab or LF in an attribute)
    // stood as a character reference and goes out as one again.
    void Escape(std::string &aus, std::string_view text, bool attribut, bool wieGelesen = false)
    {
        const char *p = text.data();
        const std::size_t n = text.size();
        std::size_t lauf = 0;
        bool hoch = false;
        // This writes the pending run from lauf to ende: it is converted when it held a high byte,
        // and copied unchanged otherwise.
        const auto bisHier = [&](std::size_t ende) {
            if (hoch)
                pf::appendUtf8AsCp1252(aus, text.substr(lauf, ende - lauf));
            else
                aus.append(p + lauf, ende - lauf);
        };
        for (std::size_t i = 0; i < n;) {
            // The word-wise skip applies only to plain element text. In attributes the quotes, and
            // in read text the CR, need a per-byte look that Schlicht does not give.
            if (!attribut && !wieGelesen) {
                std::uint64_t w;
                // Skipped words stay in the current run, which bisHier copies later.
                while (i + 8 <= n && (std::memcpy(&w, p + i, 8), Schlicht(w)))
                    i += 8;
                if (i == n)
                    break;
            }
            const char c = p[i];
            // A high byte only marks the run for conversion; the scan goes on without cutting the
            // run.
            if (static_cast<unsigned char>(c) >= 0x80) {
                hoch = true;
            } else if (const char *ersatz =
                           wieGelesen ? Zeichenverweis(c, attribut) : Entitaet(c, attribut)) {
                // The run before the replaced character is flushed first; a fresh plain run then
                // starts after it.
                bisHier(i);
                aus.append(ersatz);
                lauf = i + 1;
                hoch = false;
            } else if (c == '\0') {
                // The zero byte stays in the run and is written out; the flag makes SchreibeListe
                // report failure.
                m_bNull = true;
            }
            ++i;
        }
        // This flushes the last run, or the whole text when nothing needed replacing.
        bisHier(n);
    }

    std::string_view m_wurzel;
    const std::string &m_zeitpunkt;
    const std::string *m_originalDatei;
};

} // namespace

std::size_t ListenGrenze()
{
    return g_grenze;
}

void setListenGrenze(std::size_t bytes)
{
    // Passing 0 restores the default limit.
    g_grenze = bytes ? bytes : kMaxListe;
}

std::string ListenGrenzeGroesse()
{
    const std::size_t n = ListenGrenze();
    // Examples: 8388608 gives "8 MiB", 2048 gives "2 KiB", and 1536 gives "1536 Bytes".
    if (n % (std::size_t(1) << 20) == 0)
        return std::to_string(n >> 20) + " MiB";
    if (n % 1024 == 0)
        return std::to_string(n >> 10) + " KiB";
    return std::to_string(n) + " Bytes";
}

std::string ListenGrenzeText()
{
    return "Die Datei ist größer als " + ListenGrenzeGroesse() + ".";
}

bool GroesseDerPruefungsliste(std::string_view wurzel, const std::string &zeitpunkt,
                              const std::string *originalDatei,
                              std::span<const CVersuch *const> versuche, std::uintmax_t &groesse)
{
    // The stream's sink accepts and drops every block, so only the byte count remains. That count
    // is the size a real save of the same records would write.
    pf::SaveStream zaehler([](std::string_view) { return true; });
    const bool lesbar = SchreibePruefungsliste(wurzel, zeitpunkt, originalDatei, versuche, zaehler);
    zaehler.flush();
    groesse = zaehler.written();
    // lesbar is false when a zero byte was written or the stream failed.
    return lesbar;
}

std::string SchreibePruefungsliste(std::string_view wurzel, const std::string &zeitpunkt,
                                   const std::string *originalDatei,
                                   std::span<const CVersuch *const> versuche)
{
    // Built once into one buffer of its final size.
    constexpr std::size_t kJePruefung = 64 + CVersuch::kAnzFelder * 8;
    std::size_t groesse = 512 + zeitpunkt.size() + (originalDatei ? originalDatei->size() : 0);
    for (const CVersuch *v : versuche) {
        groesse += kJePruefung;
        for (int i = 0; i < CVersuch::kAnzFelder; ++i)
            groesse += v->FeldText(i).size();
    }
    std::string aus;
    // One sixty-fourth is added as slack for entities, so the string rarely grows again.
    aus.reserve(groesse + groesse / 64);
    CListenText liste(wurzel, zeitpunkt, originalDatei);
    liste.Kopf(aus, versuche.empty());
    for (const CVersuch *v : versuche)
        liste.Pruefung(aus, *v);
    liste.Ende(aus, versuche.empty());
    // This overload does not check m_bNull; the caller gets the text even if it holds a zero byte.
    return aus;
}

namespace {

// Streams the document a test at a time into the safe save's block.
template <class Eintrag>
bool SchreibeListe(CListenText &liste, std::span<const Eintrag *const> eintraege,
                   pf::SaveStream &stream)
{
    liste.Kopf(stream.block(), eintraege.empty());
    for (const Eintrag *e : eintraege) {
        // The check runs before each record, so a failed write stops without building the rest.
        if (stream.failed())
            return false;
        liste.Pruefung(stream.block(), *e);
        stream.flushIfFull();
    }
    liste.Ende(stream.block(), eintraege.empty());
    // The last block is left for the caller to flush, as GroesseDerPruefungsliste does.
    return !liste.m_bNull && !stream.failed();
}

} // namespace

bool SchreibePruefungsliste(std::string_view wurzel, const std::string &zeitpunkt,
                            const std::string *originalDatei,
                            std::span<const CVersuch *const> versuche, pf::SaveStream &stream)
{
    CListenText liste(wurzel, zeitpunkt, originalDatei);
    return SchreibeListe(liste, versuche, stream);
}

bool SchreibePruefungsliste(std::string_view wurzel, const std::string &zeitpunkt,
                            std::span<const CPruefung *const> pruefungen, pf::SaveStream &stream)
{
    CListenText liste(wurzel, zeitpunkt, nullptr);
    return SchreibeListe(liste, pruefungen, stream);
}

ListenFehler ParsePruefungsliste(std::string_view bytes, std::string_view wurzel,
                                 std::vector<CPruefung> &pruefungen)
{
    // The list is cleared first, so every error returns an empty list.
    pruefungen.clear();
    // The bytes are code page 1252 whatever the declaration says; decoded by our codec, the
    // parser sees UTF-8 only. No DTD is read, no entity beyond the predefined ones expanded.
    std::string text = pf::cp1252ToUtf8(bytes);
    pugi::xml_document doc;
    // Parsed in place: the text lives as long as the document.
    const pugi::xml_parse_result r =
        doc.load_buffer_inplace(text.data(), text.size(), kOptionen, pugi::encoding_utf8);
    if (!r)
        return ListenFehler::SetDoc;
    const pugi::xml_node wurzelKnoten = doc.document_element();
    if (std::string_view(wurzelKnoten.name()) != wurzel)
        return ListenFehler::Wurzel;
    const pugi::xml_node liste = wurzelKnoten.child("PRUEFUNGSLISTE");
    if (!liste)
        return ListenFehler::Liste;
    // Only PRUEFUNG children are taken. A missing ID or NR reads as an empty string in pugixml.
    for (pugi::xml_node p = liste.child("PRUEFUNG"); p; p = p.next_sibling("PRUEFUNG")) {
        CPruefung e;
        e.id = p.attribute("ID").value();
        e.nr = p.attribute("NR").value();
        // The text joins the direct character-data children only; any nested element is ignored.
        for (pugi::xml_node t = p.first_child(); t; t = t.next_sibling())
            if (t.type() == pugi::node_pcdata || t.type() == pugi::node_cdata)
                e.text += t.value();
        pruefungen.push_back(std::move(e));
    }
    return ListenFehler::Keiner;
}

ListenFehler LesePruefungsliste(const std::filesystem::path &datei, std::string_view wurzel,
                                std::vector<CPruefung> &pruefungen)
{
    pruefungen.clear();
    std::error_code ec;
    const auto groesse = std::filesystem::file_size(datei, ec);
    // If the size cannot be read, this check is skipped and only the limit passed to readBytes
    // applies.
    if (!ec && groesse > ListenGrenze())
        return ListenFehler::ZuGross;
    std::string bytes;
    if (!pf::readBytes(datei, bytes, ListenGrenze()))
        return ListenFehler::Oeffnen;
    return ParsePruefungsliste(bytes, wurzel, pruefungen);
}

std::string ListenFehlerText(ListenFehler fehler, std::string_view wurzel)
{
    switch (fehler) {
    case ListenFehler::SetDoc:
        return "xml.SetDoc() Error";
    case ListenFehler::Wurzel:
        return "xml.FindElem(''" + std::string(wurzel) + "'') Error";
    case ListenFehler::Liste:
        return "xml.FindChildElem(''PRUEFUNGSLISTE'') Error";
    case ListenFehler::ZuGross:
        return ListenGrenzeText();
    case ListenFehler::Oeffnen:
        return "Die Datei kann nicht gelesen werden.";
    case ListenFehler::Keiner:
        break;
    }
    return {};
}

std::vector<std::string> FelderAusVersuchstext(std::string_view text)
{
    std::vector<std::string> felder(CVersuch::kAnzFelder);
    std::size_t anfang = 0;
    // At most 100 lines are looked at. Allowing anfang equal to the size also takes an empty last
    // line after a final LF.
    for (int zeilen = 0; zeilen < 100 && anfang <= text.size(); ++zeilen) {
        std::size_t ende = text.find('\n', anfang);
        if (ende == std::string_view::npos)
            ende = text.size();
        std::string zeile = Trim(text.substr(anfang, ende - anfang));
        anfang = ende + 1;
        // A line counts only when, after trimming, '~' stands at index 2.
        if (zeile.size() < 3 || zeile[2] != '~')
            continue;
        // A CR left inside a line would split the field's line in the store.
        for (char &c : zeile)
            if (c == '\r')
                c = ' ';
        // A leading '0' means only the second digit is parsed: "07~x" gives 7, and "12~x" gives
        // 12.
        const int nummer =
            ParseLeadingInt(zeile[0] == '0' ? zeile.substr(1, 1) : zeile.substr(0, 2));
        if (nummer < 0 || nummer >= CVersuch::kAnzFelder)
            continue;
        // When a number repeats, the later line overwrites the earlier one.
        felder[static_cast<std::size_t>(nummer)] = zeile.substr(3);
        // Reading stops at the last field, so any trailing lines are ignored.
        if (nummer == CVersuch::kAnzFelder - 1)
            break;
    }
    return felder;
}

std::unique_ptr<CVersuch> VersuchAusText(std::string_view text)
{
    const std::vector<std::string> felder = FelderAusVersuchstext(text);
    auto v = std::make_unique<CVersuch>();
    for (int i = 0; i < CVersuch::kAnzFelder; ++i)
        v->SetFeldBeimLaden(i, felder[static_cast<std::size_t>(i)]);
    return v;
}

CUebernahme UebernehmePruefungen(const std::vector<CPruefung> &pruefungen,
                                 const CSchluesselMenge &ids,
                                 const std::function<bool(const std::string &)> &auchBelegt)
{
    CUebernahme u;
    u.uebernommen.assign(pruefungen.size(), false);
    CSchluesselMenge neueIds;
    // An empty id counts as known, so nameless entries are skipped. neueIds catches an id that
    // repeats within the same list.
    const auto bekannt = [&](const std::string &id) {
        return id.empty() || ids.contains(id) || neueIds.contains(id);
    };
    for (std::size_t i = 0; i < pruefungen.size(); ++i) {
        const CPruefung &p = pruefungen[i];
        if (bekannt(p.id)) {
            ++u.uebersprungen;
            continue;
        }
        std::unique_ptr<CVersuch> v = VersuchAusText(p.text);
        // Ids stay unique: the attribute must name the record it carries.
        const std::string id = v->GetFeldTeil(0, 0);
        // A record is taken when the attribute equals its id. It is also taken when the attribute
        // differs only by surrounding blanks and the id is still unknown: attribute " A1 " with
        // record id "A1" passes if "A1" is new.
        if (id != p.id && (Trim(p.id) != id || bekannt(id))) {
            ++u.uebersprungen;
            continue;
        }
        // When the callback is given, both the attribute and the record's own id are checked; a
        // hit is listed by index in fremdBelegt.
        if (auchBelegt && (auchBelegt(p.id) || (id != p.id && auchBelegt(id)))) {
            ++u.uebersprungen;
            u.fremdBelegt.push_back(i);
            continue;
        }
        // The record's id, not the attribute, is remembered for later entries.
        neueIds.insert(id);
        u.neu.push_back(std::move(v));
        u.uebernommen[i] = true;
    }
    return u;
}

namespace {

// The record as an archive file gives it back: each field on a line "nn~text" read again.
std::unique_ptr<CVersuch> WieArchiviert(const CVersuch &v)
{
    std::string text;
    for (int i = 0; i < CVersuch::kAnzFelder; ++i) {
        text += char('0' + i / 10);
        text += char('0' + i % 10);
        text += '~';
        text += v.FeldText(i);
        text += '\n';
    }
    // Read back through VersuchAusText, the copy is trimmed and cleaned the way an imported record
    // is.
    return VersuchAusText(text);
}

bool GleicheFelder(const CVersuch &a, const CVersuch &b)
{
    for (int i = 0; i < CVersuch::kAnzFelder; ++i)
        if (a.FeldText(i) != b.FeldText(i))
            return false;
    return true;
}

} // namespace

std::vector<std::size_t> BleibendePruefungen(const std::vector<CPruefung> &pruefungen,
                                             const std::vector<bool> &uebernommen,
                                             std::span<const CVersuch *const> gelistet)
{
    // Only the records under a skipped id are looked at, found in one pass over the list.
    std::unordered_multimap<std::string_view, const CVersuch *> unterId;
    for (std::size_t i = 0; i < pruefungen.size(); ++i)
        if (!uebernommen[i] && !pruefungen[i].id.empty())
            unterId.emplace(pruefungen[i].id, nullptr);
    if (!unterId.empty())
        for (const CVersuch *v : gelistet)
            if (unterId.contains(v->FeldTeilText(0, 0)))
                unterId.emplace(v->FeldTeilText(0, 0), v);
    std::vector<std::size_t> bleiben;
    for (std::size_t i = 0; i < pruefungen.size(); ++i) {
        if (uebernommen[i])
            continue;
        const std::unique_ptr<CVersuch> archiviert = VersuchAusText(pruefungen[i].text);
        bool gleich = false;
        const auto [anfang, ende] = unterId.equal_range(pruefungen[i].id);
        for (auto it = anfang; it != ende && !gleich; ++it)
            gleich = it->second && (GleicheFelder(*archiviert, *it->second) ||
                                    GleicheFelder(*archiviert, *WieArchiviert(*it->second)));
        // An entry stays when no listed record under its id holds the same fields.
        if (!gleich)
            bleiben.push_back(i);
    }
    return bleiben;
}

bool LiesPruefungsIds(const std::filesystem::path &datei, std::vector<std::string> &ids)
{
    std::ifstream ein(datei, std::ios::binary);
    if (!ein)
        return false;
    // The check of the next character keeps "<PRUEFUNGSLISTE" from matching this tag.
    constexpr std::string_view kTag = "<PRUEFUNG";
    constexpr std::size_t kBlock = std::size_t(1) << 20;
    std::string puffer;
    std::size_t pos = 0;
    bool ende = false;
    while (true) {
        const std::size_t tag = puffer.find(kTag, pos);
        std::size_t schluss = std::string::npos;
        // The tag is examined only when at least one character follows it in the buffer; otherwise
        // more is read first.
        if (tag != std::string::npos && tag + kTag.size() < puffer.size()) {
            const char c = puffer[tag + kTag.size()];
            if (c != '>' && c != '/' && c != ' ' && c != '\t' && c != '\r' && c != '\n') {
                pos = tag + 1;
                continue;
            }
            // The start tag ends at the first '>' outside quotes.
            char quote = 0;
            // A '>' inside a quoted attribute value does not end the tag. If no end is found,
            // schluss stays npos and more is read.
            for (std::size_t i = tag + kTag.size(); i < puffer.size(); ++i) {
                const char z = puffer[i];
                if (quote) {
                    if (z == quote)
                        quote = 0;
                } else if (z == '"' || z == '\'') {
                    quote = z;
                } else if (z == '>') {
                    schluss = i;
                    break;
                }
            }
        }
        if (schluss != std::string::npos) {
            // The tag alone, closed, goes through the same parser the restore uses.
            std::string stueck = puffer.substr(tag, schluss - tag);
            // A self-closed tag loses its '/' so that the appended "/>" closes it exactly once.
            if (stueck.ends_with('/'))
                stueck.pop_back();
            // The same decoding and options as ParsePruefungsliste are used, so an ID reads as the
            // restore would read it. A tag without an ID adds an empty string, and one that fails
            // to parse adds nothing.
            stueck = pf::cp1252ToUtf8(stueck + "/>");
            pugi::xml_document doc;
            if (doc.load_buffer(stueck.data(), stueck.size(), kOptionen, pugi::encoding_utf8))
                ids.emplace_back(doc.document_element().attribute("ID").value());
            pos = schluss + 1;
            continue;
        }
        // ende is set only after a read reached the end, so this returns once the last block has
        // been searched.
        if (ende)
            return true;
        // Keep what may be the start of a tag, then read on.
        const std::size_t behalte =
            tag != std::string::npos
                ? tag
                : (puffer.size() > kTag.size() ? puffer.size() - kTag.size() : 0);
        // This drops what was already scanned, up to pos capped at the buffer size, while never
        // cutting into the kept part.
        puffer.erase(0, std::max(behalte, std::min(pos, puffer.size())));
        // An open tag over 64 blocks long ends the scan with false.
        if (tag != std::string::npos && puffer.size() > 64 * kBlock)
            return false;
        pos = 0;
        const std::size_t alt = puffer.size();
        puffer.resize(alt + kBlock);
        ein.read(puffer.data() + alt, std::streamsize(kBlock));
        // The buffer is shrunk to the bytes actually read.
        puffer.resize(alt + std::size_t(ein.gcount()));
        if (ein.bad())
            return false;
        // End of file or an empty read still lets the loop search what is buffered before
        // returning.
        ende = ein.eof() || ein.gcount() == 0;
    }
}
