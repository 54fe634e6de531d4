/*
 * Shared report helpers: translated label lookup, text placed between two x positions, text with
 * raised and lowered segments, small coloured status boxes, readers of single record fields with
 * fallbacks, a count of crushed-surface fractions, and greedy word wrapping. None of the functions
 * keeps state of its own; each only draws on the given device context or reads the given record.
 */
#include "DruckText.h"

#include "DruckTabelle.h"
#include "LangFile.h"
#include "StringTool.h"
#include "Versuch.h"
#include "Zahlen.h"

namespace {

void ersetzeAlle(std::string &text, std::string_view alt, std::string_view neu)
{
    CStringTool t(text);
    t.FindReplace(alt, neu, true);
    text = t;
}

} // namespace

std::string LadeText(int id, const std::string &deutsch)
{
    return Uebersetzt(id, deutsch, true);
}

// Places the text at the midpoint of x1 and x2. Whether it appears centred depends on the
// alignment currently set on dc.
void DruckTextMittig(pf::Dc &dc, int x1, int x2, int y, std::string_view text)
{
    dc.textAt({(x1 + x2) / 2, y}, text);
}

void DruckTextMittigRect(pf::Dc &dc, const pf::Rect &rect, int y, std::string_view text)
{
    DruckTextMittig(dc, rect.left, rect.right, y, text);
}

void DruckTextMittigPaar(pf::Dc &dc, std::pair<int, int> x, int y, std::string_view text)
{
    DruckTextMittig(dc, x.first, x.second, y, text);
}

// The mask is built from the text before commas are removed. The '@'-separated segments take mask
// letter i: 't' shifts y by -100 and 'h' by +100. Each segment starts where the measured width of
// the previous one ended. The top-left alignment stays set on dc after return.
void DruckeHochTiefText(pf::Dc &dc, int x, int y, const std::string &text)
{
    std::string t = text;
    const std::string maske = HochTiefMaske(t);
    std::erase(t, ',');
    dc.setAlignment({pf::HAlign::Left, pf::VAlign::Top});
    const CStringTool segmente(t);
    const int anzahl = segmente.GetFieldCount('@');
    for (int i = 0; i < anzahl; ++i) {
        const char m = HochTiefBuchstabe(maske, static_cast<std::size_t>(i));
        const int versatz = m == 't' ? -100 : m == 'h' ? 100 : 0;
        const std::string segment = segmente.GetField('@', i);
        dc.textAt({x, y + versatz}, segment);
        x += dc.measureText(segment).cx;
    }
}

// Fills rect, then draws with a solid black pen four short vertical strokes above the centre and a
// four-point polyline below it. mund selects the polyline shape: 1, 2, or any other value. The
// previous pen is restored at the end.
void ZeichnePfeilBox(pf::Dc &dc, const pf::Rect &rect, pf::Color farbe, int mund)
{
    dc.fillRect(rect, farbe);
    const pf::Pen alt = dc.setPen(pf::Pen{pf::PenStyle::Solid, 0, pf::rgb(0, 0, 0)});
    const int cx = rect.left + (rect.right - rect.left) / 2;
    const int cy = rect.top + (rect.bottom - rect.top) / 2;
    for (int x : {cx - 2, cx - 1, cx + 1, cx + 2}) {
        dc.moveTo({x, cy - 2});
        dc.lineTo({x, cy});
    }
    std::vector<pf::Point> mundLinie;
    switch (mund) {
    case 1:
        mundLinie = {{cx - 3, cy + 1}, {cx - 1, cy + 2}, {cx + 1, cy + 2}, {cx + 4, cy}};
        break;
    case 2:
        mundLinie = {{cx - 3, cy + 2}, {cx - 1, cy + 2}, {cx + 1, cy + 2}, {cx + 4, cy + 1}};
        break;
    default:
        mundLinie = {{cx - 3, cy + 2}, {cx - 1, cy + 1}, {cx + 1, cy + 1}, {cx + 4, cy + 3}};
        break;
    }
    dc.polyline(mundLinie);
    dc.setPen(alt);
}

void ZeichneErfuelltPfeil(pf::Dc &dc, const pf::Rect &rect, bool erfuellt)
{
    if (erfuellt)
        ZeichnePfeilBox(dc, rect, pf::rgb(0, 191, 0), 1);
    else
        ZeichnePfeilBox(dc, rect, pf::rgb(255, 0, 0), 0);
}

// Codes 7, 8 and 9 draw marked boxes in orange, green and red. Code 1 fills the box black, other
// codes of 2 or more fill it magenta, and 0 or negative codes fill it white.
void ZeichneStatusSymbol(pf::Dc &dc, const pf::Rect &rect, int status)
{
    switch (status) {
    case 7:
        ZeichnePfeilBox(dc, rect, pf::rgb(255, 128, 0), 2);
        return;
    case 8:
        ZeichnePfeilBox(dc, rect, pf::rgb(0, 191, 0), 1);
        return;
    case 9:
        ZeichnePfeilBox(dc, rect, pf::rgb(255, 0, 0), 0);
        return;
    case 1:
        dc.fillRect(rect, pf::rgb(0, 0, 0));
        return;
    default:
        break;
    }
    if (status >= 2)
        dc.fillRect(rect, pf::rgb(255, 0, 255));
    else
        dc.fillRect(rect, pf::rgb(255, 255, 255));
}

// Falls back to a fixed word when the part is empty.
std::string GetBaustelleBezeichnung(const CVersuch &versuch)
{
    const std::string text = versuch.GetFeldTeil(1, 23);
    return text.empty() ? "Baustelle" : text;
}

std::string GetSchichtBezeichnung(const CVersuch &versuch)
{
    const std::string text = versuch.GetFeldTeil(1, 24);
    return text.empty() ? "Schicht" : text;
}

std::string GetPruefart(const CVersuch &versuch)
{
    return versuch.GetFeldGruppenTeil(25, 3, 2);
}

std::string GetVersuchsartenListe(const CVersuch &versuch)
{
    return versuch.GetFeldTeil(29, 0);
}

std::string GetAlkaliDaten(const CVersuch &versuch)
{
    return versuch.GetFeld(24);
}

std::string GetSiebverfahren(const CVersuch &versuch)
{
    return versuch.GetFeldTeil(27, 4);
}

int GetFeldInt(const CVersuch &versuch, int n, int m)
{
    return ParseLeadingInt(versuch.GetFeldTeil(n, m));
}

// erste gets the index of the first fraction whose entry 1 is non-empty, and anzahl the count of
// such fractions. With no data both stay 0, so erste alone cannot tell fraction 0 apart from none.
void ZaehleBruchFraktionen(const CVersuch &versuch, int &erste, int &anzahl)
{
    erste = 0;
    anzahl = 0;
    for (int i = 0; i < 10; ++i) {
        if (CStringTool(versuch.GetFeldTeil(20, 20 + i)).GetField('@', 1).empty())
            continue;
        if (anzahl == 0)
            erste = i;
        ++anzahl;
    }
}

std::string JaNeinText(const std::string &code)
{
    if (code == "1")
        return LadeText(6000, "ja");
    if (code == "2")
        return LadeText(6001, "nein");
    return {};
}

// Wraps the first string of zeilen into lines shorter than n characters and replaces the whole
// vector. Every line keeps a trailing space. Example with n = 10 and "ab cde fghij": "cde" fits
// after "ab " (3 + 3 < 10), but "fghij" does not (5 + 7), giving "ab cde " and "fghij ". Empty
// input yields a single line holding one space.
void UmbrecheText(std::vector<std::string> &zeilen, int n)
{
    std::string text = zeilen.empty() ? std::string() : zeilen.front();
    zeilen.clear();
    text = Trim(text);
    // Repeats until no double space is left, so runs of any length shrink to one space.
    while (text.find("  ") != std::string::npos)
        ersetzeAlle(text, "  ", " ");
    const CStringTool woerter(text);
    std::string zeile;
    for (int i = 0;; ++i) {
        const std::string wort = woerter.GetField(' ', i);
        if (wort.empty())
            break;
        if (static_cast<int>(ZeichenAnzahl(wort) + ZeichenAnzahl(zeile)) < n) {
            zeile += wort + " ";
        } else {
            zeilen.push_back(zeile);
            zeile = wort + " ";
        }
    }
    if (!zeile.empty())
        zeilen.push_back(zeile);
    if (zeilen.empty())
        zeilen.push_back(" ");
}
