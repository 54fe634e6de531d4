/*
 * Splits, sorts, joins and draws sieve towers, and keeps the "[size;flag]" source lists of the
 * tower editor in step with a tower. CSiebTurmTool::Zerlege stores the sizes largest first;
 * VerbindeAufsteigend and ZeichneSiebturm both walk that list backwards to get the smallest first.
 * Eintraege and BaueListe turn a source list into (size, selected) pairs and back, and
 * MarkiereTurmsiebe uses them to set flags. Drawing works in 0.01 mm units with y growing upwards,
 * each sieve a body with a rim and its size as text.
 */
#include "SiebTurmTool.h"

#include "StringTool.h"
#include "Zahlen.h"

#include <cstdio>
#include <utility>

bool CSiebTurmTool::Zerlege(std::string_view text, std::string_view trenner)
{
    m_aSiebe.clear();
    // An empty separator falls back to ';'; only the first character of a longer one is used.
    const char sep = trenner.empty() ? ';' : trenner.front();
    const CStringTool t{std::string(text)};
    for (int i = 0;; ++i) {
        std::string sieb = t.GetField(sep, i);
        if (sieb.empty())
            break;
        m_aSiebe.push_back(std::move(sieb));
    }
    // Exchange of neighbours: the larger value moves forward.
    for (std::size_t n = 0; n < m_aSiebe.size(); ++n)
        for (std::size_t i = 0; i + 1 < m_aSiebe.size(); ++i)
            if (ParseLeadingDouble(m_aSiebe[i + 1]) > ParseLeadingDouble(m_aSiebe[i]))
                std::swap(m_aSiebe[i], m_aSiebe[i + 1]);
    return !m_aSiebe.empty();
}

std::string CSiebTurmTool::VerbindeAufsteigend(std::string_view trenner) const
{
    std::string text;
    for (auto it = m_aSiebe.rbegin(); it != m_aSiebe.rend(); ++it) {
        // A separator goes before every size but the first, so "90.0;63.0;0.063" joined with " "
        // gives "0.063 63.0 90.0".
        if (!text.empty() || it != m_aSiebe.rbegin())
            text += trenner;
        text += *it;
    }
    return text;
}

std::string NormiereSiebturm(std::string_view text, std::string_view trennerEin,
                             std::string_view trennerAus)
{
    CSiebTurmTool tool;
    // The result is not checked: an empty list joins to "".
    tool.Zerlege(text, trennerEin);
    return tool.VerbindeAufsteigend(trennerAus);
}

namespace siebturm {

std::vector<std::pair<std::string, bool>> Eintraege(std::string_view liste)
{
    std::vector<std::pair<std::string, bool>> e;
    const CStringTool l{std::string(liste)};
    for (int i = 0;; ++i) {
        // Each "[...]" entry without its brackets, such as "31.5;1"; an empty one ends the list.
        const CStringTool eintrag(l.GetDelimitedField("[", "]", i));
        if (eintrag.empty())
            break;
        // Any flag other than "1" counts as not selected.
        e.emplace_back(eintrag.GetField(';', 0), eintrag.GetField(';', 1) == "1");
    }
    return e;
}

std::string BaueListe(const std::vector<std::pair<std::string, bool>> &eintraege)
{
    std::string l;
    for (const auto &[groesse, an] : eintraege)
        l += "[" + groesse + ";" + (an ? "1" : "0") + "]";
    return l;
}

bool MarkiereTurmsiebe(Listen &listen, std::string_view turm)
{
    // Framed with ';' so that sizes match whole: ";1.0;" is not found in ";11.0;".
    const std::string t = ";" + std::string(turm) + ";";
    const CStringTool siebe{std::string(turm)};
    bool neu = false;
    for (int i = 0; i < siebe.GetFieldCount(';'); ++i) {
        const std::string s = siebe.GetField(';', i);
        if (s.empty())
            continue;
        // "[size;" matches the size text exactly at the start of an entry, so "31.5" does not find
        // "[31.50;0]".
        const std::string suche = "[" + s + ";";
        bool gefunden = false;
        for (const std::string &l : listen)
            gefunden = gefunden || l.find(suche) != std::string::npos;
        if (!gefunden) {
            // Index 3 is the list of individual sieves.
            listen[3] += "[" + s + ";1]";
            neu = true;
        }
    }
    // Flags are only set here, never cleared; rebuilding writes every flag as "1" or "0".
    for (std::string &l : listen) {
        auto e = Eintraege(l);
        for (auto &[groesse, an] : e)
            if (t.find(";" + groesse + ";") != std::string::npos)
                an = true;
        l = BaueListe(e);
    }
    return neu;
}

std::string AnzeigeText(const std::string &groesse)
{
    const std::size_t p = groesse.find('.');
    if (p == std::string::npos)
        return groesse;
    // snprintf cuts a longer result to 127 characters. Example: "4.0" gives "  4.0  ", and "0.063"
    // gives "  0.063".
    char b[128];
    std::snprintf(b, sizeof b, "%3s.%-3s", groesse.substr(0, p).c_str(),
                  groesse.substr(p + 1).c_str());
    return b;
}

namespace {

// Draws one sieve: a body breite wide from x 100 and from unten up to unten + hoehe, a rim 100
// wider on each side across its top 100 units, and a line in the face colour along the bottom that
// parts it from the sieve below.
void zeichneSieb(pf::Dc &dc, int unten, int breite, int hoehe, const std::string &text,
                 const Farben &f)
{
    constexpr int links = 100;
    dc.setPen(pf::Pen{pf::PenStyle::Solid, 1, f.koerper});
    dc.setBrush(pf::Brush::solid(f.koerper));
    dc.rectangle({links, unten + hoehe, links + breite, unten});
    dc.rectangle({links - 100, unten + hoehe, links + breite + 100, unten + hoehe - 100});
    dc.setPen(pf::Pen{pf::PenStyle::Solid, 1, f.flaeche});
    dc.moveTo({links, unten});
    dc.lineTo({links + breite, unten});

    dc.setFont(pf::Font{"Arial", -(hoehe - 50), 600});
    dc.setFontColor(f.schrift);
    dc.setBackground(pf::Background::Transparent);
    // The baseline sits a third of the font height below the middle: with hoehe 500 the font is
    // 450 high and the baseline lies at unten + 100.
    const int mitte = links + breite / 2;
    const int y = unten + hoehe / 2;
    const std::size_t p = text.find('.');
    if (p == std::string::npos) {
        dc.setAlignment({pf::HAlign::Center, pf::VAlign::Baseline});
        dc.textAt({mitte, y - (hoehe - 50) / 3}, text);
        return;
    }
    // The part up to and including the point ends at the middle and the rest starts there, so the
    // points of all sieves line up on one vertical.
    dc.setAlignment({pf::HAlign::Right, pf::VAlign::Baseline});
    dc.textAt({mitte, y - (hoehe - 50) / 3}, text.substr(0, p + 1));
    dc.setAlignment({pf::HAlign::Left, pf::VAlign::Baseline});
    dc.textAt({mitte, y - (hoehe - 50) / 3}, text.substr(p + 1));
}

} // namespace

void ZeichneSiebturm(pf::Dc &dc, int breite, int hoehe, std::string_view turm,
                     const std::string &schale, const Farben &farben)
{
    // Each sieve gets a twentieth of the height: 500 of 10000.
    const int s = hoehe / 20;
    // Body and rims span b + 200, which leaves 100 to the right of the area.
    const int b = breite - 300;
    // The pan starts 100 (1 mm) above the bottom of the area.
    int unten = -hoehe + 100;
    zeichneSieb(dc, unten, b, s, schale, farben);
    CSiebTurmTool tool;
    tool.Zerlege(turm, ";");
    const auto &siebe = tool.GetSiebe();
    // Zerlege sorts largest first, so walking backwards stacks the sizes from the smallest
    // upwards.
    for (auto it = siebe.rbegin(); it != siebe.rend(); ++it) {
        unten += s;
        zeichneSieb(dc, unten, b, s, *it, farben);
    }
    // The lid: a closing frame above the top sieve.
    unten += s;
    dc.setPen(pf::Pen{pf::PenStyle::Solid, 1, farben.koerper});
    dc.setBrush(pf::Brush::solid(farben.flaeche));
    // The lid is half a sieve high, filled in the face colour and as wide as the rims.
    dc.rectangle({0, unten + s / 2, b + 200, unten});
}

} // namespace siebturm
