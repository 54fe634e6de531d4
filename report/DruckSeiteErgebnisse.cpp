/*
 * Prints the result list and the result tables of a test page. Tables travel as strings of "{...}"
 * groups, one group per row. Each row has six '@'-separated fields: label, sieve, actual value,
 * target, verdict code and category. ZeichneErgebnisse gathers groups from several Teil parts and
 * draws each row with ZeichneErgebniszeile, stepping down the page. Both list functions take a y
 * that, when not 0, replaces the stored start, and both return the y below their last line.
 */
#include "DruckSeite.h"

#include "DruckText.h"
#include "StringTool.h"
#include "Versuch.h"
#include "Zahlen.h"

namespace {

std::string urteilText(const std::string &code)
{
    // Verdict codes: "2" means yes, "1" no, "1a" an emphasised no, and "0" nothing. Any other
    // text, such as the header's "erfüllt", passes through unchanged.
    if (code == "2")
        return LadeText(6000, "ja");
    if (code == "1")
        return LadeText(6001, "nein");
    if (code == "1a")
        return LadeText(6002, "nein !");
    if (code == "0")
        return {};
    return code;
}

// Every non-empty field part in braces, so that single rows join a table of brace groups.
void haengeGruppeAn(std::string &tabelle, const std::string &zeile)
{
    if (!zeile.empty())
        tabelle += "{" + zeile + "}";
}

} // namespace

int CDruckSeite::ZeichneErgebnisliste(pf::Dc &dc, int y)
{
    // A y of 0 keeps the stored start; any other y also becomes the stored start for later calls.
    if (y != 0)
        m_ptErgebnisliste.y = y;
    const int x = m_ptErgebnisliste.x;
    y = m_ptErgebnisliste.y;

    const pf::Font schriftAlt = dc.font();
    CDCZustand zustand(dc, pf::Background::Transparent);
    dc.setAlignment({pf::HAlign::Right, pf::VAlign::Top});
    dc.setFontColor(pf::rgb(0, 0, 0));
    const CStringTool liste(Teil(3, 32));
    const std::string zusatz = Teil(3, 33);
    for (int k = 0;; ++k) {
        // Fields alternate between label and value, so entry k uses fields 2k and 2k+1. The first
        // empty label ends the list.
        const std::string label = liste.GetField('@', 2 * k);
        if (label.empty())
            break;
        dc.setFont(m_fontSerif31);
        dc.textAt({x, y}, label);
        dc.setFont(m_fontMono33);
        dc.textAt({x + 2900, y}, liste.GetField('@', 2 * k + 1));
        // A "U " entry with extra text prints that text 300 below its value and takes one extra
        // step. For example, one such entry plus one plain entry move y down by 960.
        if (label.starts_with("U ") && !zusatz.empty()) {
            dc.setFont(m_fontSerif31);
            dc.textAt({x + 2900, y - 300}, zusatz);
            y -= 320;
        }
        y -= 320;
    }
    dc.setFont(schriftAlt);
    return y;
}

void CDruckSeite::ZeichneErgebniszeile(pf::Dc &dc, int x, int y, const std::string &zeile,
                                       bool kopf)
{
    const CStringTool teile(zeile);
    std::string t[6];
    for (int i = 0; i < 6; ++i)
        t[i] = teile.GetField('@', i);
    t[4] = urteilText(t[4]);

    // The background colour is saved and restored here by hand, alongside the font.
    const pf::Color bk = dc.backgroundColor();
    const pf::Font schriftAlt = dc.font();
    CDCZustand zustand(dc, pf::Background::Transparent);
    dc.setFontColor(pf::rgb(0, 0, 0));
    dc.setAlignment({pf::HAlign::Right, pf::VAlign::Top});
    dc.setFont(m_fontSerif31);
    dc.textAt({x, y}, t[0]);

    dc.setAlignment({pf::HAlign::Center, pf::VAlign::Top});
    if (!kopf)
        dc.setFont(m_fontMono33);
    dc.textAt({x + 800, y}, t[1]);

    // Flow coefficients keep their decimals as measured.
    if (t[0].find("Fließ") == std::string::npos && t[2].find('.') != std::string::npos) {
        while (!t[2].empty() && t[2].back() == '0')
            t[2].pop_back();
        while (!t[2].empty() && t[2].back() == '.')
            t[2].pop_back();
    }
    dc.textAt({x + 2200, y}, t[2]);

    // Header rows print the target as plain text; data rows go through ZeichneWertMitVergleich,
    // and their category goes through DruckeHochTiefText.
    if (kopf)
        dc.textAt({x + 3700, y}, t[3]);
    else
        ZeichneWertMitVergleich(dc, x + 3700, y, t[3]);

    dc.setFont(kopf ? m_fontSerif31 : m_fontMono33);
    dc.textAt({x + 4900, y}, t[4]);

    dc.setAlignment({pf::HAlign::Left, pf::VAlign::Top});
    if (kopf)
        dc.textAt({x + 5400, y}, t[5]);
    else
        DruckeHochTiefText(dc, x + 5400, y, t[5]);

    dc.setBackgroundColor(bk);
    dc.setFont(schriftAlt);
}

int CDruckSeite::ZeichneErgebnisse(pf::Dc &dc, int y)
{
    if (y != 0)
        m_ptErgebnisse.y = y;
    const int x = m_ptErgebnisse.x;
    y = m_ptErgebnisse.y;

    // Teil(4, 0) is taken as it stands, so it must already consist of brace groups. The later
    // parts are single rows that haengeGruppeAn wraps.
    std::string erste = Teil(4, 0);
    haengeGruppeAn(erste, Teil(4, 2));
    for (int teil = 9; teil <= 24; ++teil)
        haengeGruppeAn(erste, Teil(4, teil));
    if (!erste.empty()) {
        ZeichneErgebniszeile(
            dc, x, y, LadeText(6119, "@Siebe [mm]@Ist [%]@Soll [%]@erfüllt@Kategorie"), true);
        std::vector<std::string> zeilen;
        const CStringTool tabelle(erste);
        for (int i = 0;; ++i) {
            std::string zeile = tabelle.GetDelimitedField("{", "}", i);
            if (zeile.empty())
                break;
            zeilen.push_back(std::move(zeile));
        }
        // Tables of 18 rows or more use the tighter 310 step.
        const int abstand = zeilen.size() < 18 ? 350 : 310;
        for (const std::string &zeile : zeilen) {
            y -= abstand;
            ZeichneErgebniszeile(dc, x, y, zeile, false);
        }
    }

    std::string zweite = Teil(4, 1);
    haengeGruppeAn(zweite, Teil(17, 3));
    haengeGruppeAn(zweite, Teil(23, 10));
    const std::string rohdichte = Teil(26, 21);
    // This row is built in the row format: label, empty, value, empty, empty. The verdict field
    // stays empty, and urteilText leaves it that way.
    if (!rohdichte.empty())
        zweite.append("{")
            .append(LadeText(5012, "Rohdichte"))
            .append(" [Mg/m³]:@@")
            .append(rohdichte)
            .append("@@}");
    haengeGruppeAn(zweite, Teil(13, 8));
    haengeGruppeAn(zweite, Teil(13, 10));
    const CStringTool tabelle(zweite);
    for (int i = 0;; ++i) {
        const std::string zeile = tabelle.GetDelimitedField("{", "}", i);
        if (zeile.empty())
            break;
        y -= 350;
        ZeichneErgebniszeile(dc, x, y, zeile, false);
    }

    const std::string organisch = Teil(19, 2);
    if (!organisch.empty()) {
        y -= 450;
        ZeichneText(dc, x - 2300, y, LadeText(6120, "Stoffe organ. Urspr.:"));
        ZeichneText(dc, x + 300, y, organisch);
        const std::string zweiteZeile = Teil(19, 3);
        if (!zweiteZeile.empty()) {
            y -= 400;
            ZeichneText(dc, x + 300, y, zweiteZeile);
        }
    }

    const std::string siebverlust = Teil(7, 9);
    // The warning appears only when the part starts with a number of 1.0 or more.
    if (!siebverlust.empty() && ParseLeadingDouble(siebverlust) >= 1.0) {
        y -= 400;
        // Each setter returns the previous value, and each of these is restored after the warning.
        const pf::Color farbe = dc.setFontColor(pf::rgb(255, 0, 0));
        const pf::Font schriftAlt = dc.setFont(m_fontSerif31Fett);
        const pf::Alignment ausrichtung = dc.setAlignment({pf::HAlign::Left, pf::VAlign::Top});
        const pf::Background modus = dc.setBackground(pf::Background::Transparent);
        dc.textAt({x - 2300, y},
                  "*** " + LadeText(6121, "Der Siebverlust ist >= 1 M.-%, die Siebung muss "
                                          "wiederholt werden"));
        dc.setFontColor(farbe);
        dc.setFont(schriftAlt);
        dc.setAlignment(ausrichtung);
        dc.setBackground(modus);
    }
    return y - 450;
}
