#include "Pruefungsliste.h"

#include "StringTool.h"
#include "Versuch.h"
#include "Zahlen.h"
#include "platform/Codec.h"
#include "platform/TextFile.h"

#include <pugixml.hpp>

namespace {

void Escape(std::string &aus, std::string_view text, bool attribut)
{
    for (char c : text) {
        switch (c) {
        case '<':
            aus += "&lt;";
            break;
        case '&':
            aus += "&amp;";
            break;
        case '>':
            aus += "&gt;";
            break;
        case '\'':
            aus += attribut ? "&apos;" : "'";
            break;
        case '"':
            aus += attribut ? "&quot;" : "\"";
            break;
        default:
            aus += c;
        }
    }
}

void Element(std::string &aus, std::string_view name, std::string_view text)
{
    aus.append("<").append(name).append(">");
    Escape(aus, text, false);
    aus.append("</").append(name).append(">\r\n");
}

} // namespace

std::string SchreibePruefungsliste(std::string_view wurzel, const std::string &zeitpunkt,
                                   const std::string *originalDatei,
                                   std::span<const CVersuch *const> versuche)
{
    std::string aus;
    aus.reserve(versuche.size() * 2048 + 256);
    aus += "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n\r\n";
    aus.append("<").append(wurzel).append(" version=\"0.0.1\">\r\n");
    Element(aus, "ERSTELLUNGSZEITPUNKT", zeitpunkt);
    if (originalDatei)
        Element(aus, "ORIGINAL_DATEI", *originalDatei);
    if (versuche.empty()) {
        aus += "<PRUEFUNGSLISTE/>\r\n";
    } else {
        aus += "<PRUEFUNGSLISTE>\r\n";
        char nummer[8];
        for (const CVersuch *v : versuche) {
            aus += "<PRUEFUNG ID=\"";
            Escape(aus, v->GetFeldTeil(0, 0), true);
            aus += "\" NR=\"";
            Escape(aus, v->GetFeldTeil(1, 0), true);
            aus += "\">\r\n";
            for (int i = 0; i < CVersuch::kAnzFelder; ++i) {
                nummer[0] = static_cast<char>('0' + i / 10);
                nummer[1] = static_cast<char>('0' + i % 10);
                nummer[2] = '~';
                aus.append(nummer, 3);
                Escape(aus, v->GetFeld(i), false);
                aus += "\r\n";
            }
            aus += "</PRUEFUNG>\r\n";
        }
        aus += "</PRUEFUNGSLISTE>\r\n";
    }
    aus.append("</").append(wurzel).append(">\r\n");
    return pf::utf8ToCp1252(aus);
}

ListenFehler ParsePruefungsliste(std::string_view bytes, std::string_view wurzel,
                                 std::vector<CPruefung> &pruefungen)
{
    pruefungen.clear();
    // The bytes are code page 1252 whatever the declaration says; decoded by our codec, the
    // parser sees UTF-8 only. No DTD is read, no entity beyond the predefined ones expanded.
    std::string text = pf::cp1252ToUtf8(bytes);
    pugi::xml_document doc;
    constexpr unsigned int kOptionen = pugi::parse_default & ~pugi::parse_doctype;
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
    for (pugi::xml_node p = liste.child("PRUEFUNG"); p; p = p.next_sibling("PRUEFUNG")) {
        CPruefung e;
        e.id = p.attribute("ID").value();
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
    if (!ec && groesse > kMaxListe)
        return ListenFehler::ZuGross;
    std::string bytes;
    if (!pf::readBytes(datei, bytes, kMaxListe))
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
        return "Die Datei ist größer als 256 MiB.";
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
    for (int zeilen = 0; zeilen < 100 && anfang <= text.size(); ++zeilen) {
        std::size_t ende = text.find('\n', anfang);
        if (ende == std::string_view::npos)
            ende = text.size();
        std::string zeile = Trim(text.substr(anfang, ende - anfang));
        anfang = ende + 1;
        if (zeile.size() < 3 || zeile[2] != '~')
            continue;
        // A CR left inside a line would split the field's line in the store.
        for (char &c : zeile)
            if (c == '\r')
                c = ' ';
        const int nummer =
            ParseLeadingInt(zeile[0] == '0' ? zeile.substr(1, 1) : zeile.substr(0, 2));
        if (nummer < 0 || nummer >= CVersuch::kAnzFelder)
            continue;
        felder[static_cast<std::size_t>(nummer)] = zeile.substr(3);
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
                                 const std::set<std::string> &ids)
{
    CUebernahme u;
    std::set<std::string> neueIds;
    for (const CPruefung &p : pruefungen) {
        if (p.id.empty() || ids.contains(p.id) || neueIds.contains(p.id)) {
            ++u.uebersprungen;
            continue;
        }
        std::unique_ptr<CVersuch> v = VersuchAusText(p.text);
        // Ids stay unique: the attribute must name the record it carries.
        if (v->GetFeldTeil(0, 0) != p.id) {
            ++u.uebersprungen;
            continue;
        }
        neueIds.insert(p.id);
        u.neu.push_back(std::move(v));
    }
    return u;
}
