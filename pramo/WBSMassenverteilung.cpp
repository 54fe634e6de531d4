/*
 * Computes the armourstone mass distribution sheet. Each stone's mass goes into one of five
 * classes by the chosen mass category's limits; the class masses plus the dust give cumulative
 * passing shares, which are judged against the category's ranges. Length to thickness counts the
 * badly shaped stones by mass and by number. Lade reads the '|'-separated parts and calls
 * Berechne, which rebuilds every result, the fixed-width report and the result grid from the
 * inputs alone. Speichere calls Berechne before writing, so stored results match the stored
 * inputs, and it keeps whatever the text carries after its own nineteen parts.
 */
#include "WBSMassenverteilung.h"

#include "LangFile.h"
#include "StringTool.h"
#include "Zahlen.h"

#include <algorithm>
#include <charconv>

namespace {

// printf's "%g", without the C locale.
std::string FormatG(double wert)
{
    // Precision 6 in general format, like "%g": 22500 gives "22500" and 1.5 gives "1.5"; a failed
    // conversion gives an empty text.
    char buf[64];
    const auto [p, ec] = std::to_chars(buf, buf + sizeof buf, wert, std::chars_format::general, 6);
    return ec == std::errc() ? std::string(buf, p) : std::string();
}

// Pads on the left to the width; a longer text is not cut, so it widens its report column.
std::string Rechts(const std::string &s, std::size_t breite)
{
    return s.size() >= breite ? s : std::string(breite - s.size(), ' ') + s;
}

std::string Links(const std::string &s, std::size_t breite)
{
    return s.size() >= breite ? s : s + std::string(breite - s.size(), ' ');
}

// Empty where the value lies beyond what any balance gives.
std::string F2(const CDezimal &wert)
{
    return FormatiereErgebnis(wert, 2);
}

std::string JaNein(bool ja)
{
    return ja ? Uebersetzt(6000, "ja") : Uebersetzt(6001, "nein");
}

const char *const kZeilenende = "\r\n";

} // namespace

void CWBSMassenverteilung::Lade(const std::string &daten)
{
    const CStringTool d(daten);
    WBSLeseListe(d.GetField('|', 1), m_strMasse, kSteine);
    WBSLeseListe(d.GetField('|', 5), m_strLaenge, kSteine);
    WBSLeseListe(d.GetField('|', 6), m_strDicke, kSteine);
    const std::string klasse = d.GetField('|', 3);
    // An empty part means kKeine; a number outside -1..kSchwer is taken as -1.
    m_nGewichtsklasse = klasse.empty() ? kKeine : ParseLeadingInt(klasse);
    if (m_nGewichtsklasse < -1 || m_nGewichtsklasse > kSchwer)
        m_nGewichtsklasse = -1;
    m_strStaub = d.GetField('|', 4);
    if (m_strStaub.empty())
        m_strStaub = "0.0";
    // Only a category of the list is taken; anything else leaves none chosen.
    m_strKategorie.clear();
    // A name is accepted by loading it into a scratch category: every table row has a fourth limit
    // above 0, so only a found name passes.
    CWBSMassenKategorie pruefung;
    pruefung.SetKategorie(d.GetField('|', 2));
    if (pruefung.GetGrenze(3) > 0)
        m_strKategorie = d.GetField('|', 2);
    m_nOffset = 0;
    Berechne();
}

void CWBSMassenverteilung::NormiereStein(int k)
{
    NormiereZahl(m_strMasse[k], 2);
    NormiereZahl(m_strLaenge[k], 1);
    NormiereZahl(m_strDicke[k], 1);
}

void CWBSMassenverteilung::NormiereStaub()
{
    NormiereZahl(m_strStaub, 2);
}

// Scrolling moves by a page of kSichtbar stones and is clamped, so Rauf stops at 0 and Runter at
// the page that ends with the last stone.
void CWBSMassenverteilung::Rauf()
{
    m_nOffset = std::max(m_nOffset - kSichtbar, 0);
}

void CWBSMassenverteilung::Runter()
{
    m_nOffset = std::min(m_nOffset + kSichtbar, kSteine - kSichtbar);
}

void CWBSMassenverteilung::Berechne()
{
    // Every result is reset first, so a sheet that cannot be computed shows zeros and empty texts
    // rather than the previous call's values.
    m_kategorie.SetKategorie(m_strKategorie);
    for (int i = 0; i < 5; ++i)
        m_B[i] = m_A[i] = m_C[i] = m_D[i] = 0;
    m_gesamt = m_schlechtMasse = m_gueltigMasse = 0;
    m_nSchlecht = m_nGueltig = 0;
    m_anteilMasse = m_anteilAnzahl = 0;
    for (bool &b : m_bBereich)
        b = false;
    m_bFormMasse = m_bFormAnzahl = false;
    m_strErgebnis.clear();
    for (auto &zeile : m_strListe)
        for (auto &spalte : zeile)
            spalte.clear();

    // 0.001 kg: a stone mass at or below it is shown as no stone, and a total must exceed it to
    // give shares.
    const CDezimal kLeer(1, 1000);
    // One entry that is not computable marks the whole sheet, though the sums below still run over
    // every stone.
    m_bRechenbar = IstRechenbar(m_strStaub);
    for (int k = 0; k < kSteine; ++k)
        m_bRechenbar = m_bRechenbar && IstRechenbar(m_strMasse[k]) &&
                       IstRechenbar(m_strLaenge[k]) && IstRechenbar(m_strDicke[k]);
    for (int k = 0; k < kSteine; ++k) {
        // Not computable: counted nowhere, and nothing below is judged.
        const CDezimal m = LeseDezimalWert(m_strMasse[k]).value_or(0);
        m_gesamt += m;
        m_masse[k] = m;
        m_nKlasse[k] = m_kategorie.GetKlasse(DezimalAlsZahl(m));
        m_B[m_nKlasse[k]] += m;
    }
    const CDezimal staub = LeseDezimalWert(m_strStaub).value_or(0);
    for (int i = 0; i < 5; ++i)
        m_A[i] = m_B[i];
    // Dust joins the lightest class and the total, but not the stones' class sums in m_B.
    m_A[0] += staub;
    m_gesamt += staub;
    // Running sum of the class masses with dust: class masses 2, 3, 10, 5, 1 give 2, 5, 15, 20,
    // 21.
    for (int i = 0; i < 5; ++i)
        m_C[i] = (i > 0 ? m_C[i - 1] : 0) + m_A[i];
    // A total or a class beyond any balance is no sample to judge.
    for (int i = 0; i < 5; ++i)
        m_bRechenbar = m_bRechenbar && !F2(m_A[i]).empty() && !F2(m_C[i]).empty();
    m_bRechenbar = m_bRechenbar && !F2(m_gesamt).empty();
    if (m_bRechenbar && m_gesamt > kLeer) {
        for (int i = 0; i < 5; ++i) {
            // Cumulative share of the total: with the sums above and a total of 21, class 3 has 20
            // * 100 / 21 = 95.238...%.
            m_D[i] = m_C[i] * 100 / m_gesamt;
            m_bRechenbar = m_bRechenbar && !FormatiereErgebnis(m_D[i], 1).empty();
        }
    }
    if (m_bRechenbar && m_gesamt > kLeer) {
        // Judged as shown, one decimal: a share on a half is rounded once, up, as by hand.
        for (int i = 0; i < 4; ++i)
            m_bBereich[i] = WBSImBereich(RundeDezimal(m_D[i], 1), m_kategorie.GetBereich(i), true);
    }

    const auto zeile = [this](const std::string &z) { m_strErgebnis += z + kZeilenende; };
    const double *g = m_kategorie.m_dGrenze;
    const auto grenze = [g](int i) { return FormatFixed(g[i], 2); };
    // Header: the upper line gives each class's lower limit and the lower line its upper limit;
    // the fifth class reads ">=" the fourth limit.
    zeile("    " + Links(FormatFixed(0, 2), 9) + '|' + Links(grenze(0), 9) + '|' +
          Links(grenze(1), 9) + '|' + Links(grenze(2), 9) + "|       >=| Schlecht|");
    zeile("    " + Rechts(grenze(0), 9) + '|' + Rechts(grenze(1), 9) + '|' + Rechts(grenze(2), 9) +
          '|' + Rechts(grenze(3), 9) + '|' + Rechts(grenze(3), 9) + "|  geformt|");
    zeile("         [kg]|     [kg]|     [kg]|     [kg]|     [kg]|     [kg]|");
    const std::string trenner = "    ---------+---------+---------+---------+---------+---------+";
    zeile(trenner);

    // One line per stone: its mass in its class column when above kLeer, and again in the last
    // column when the stone is badly shaped.
    for (int k = 0; k < kSteine; ++k) {
        std::string zellen[6];
        if (m_masse[k] > kLeer)
            zellen[m_nKlasse[k]] = F2(m_masse[k]);
        m_strSchlecht[k].clear();
        const CDezimal laenge = LeseDezimal(m_strLaenge[k]), dicke = LeseDezimal(m_strDicke[k]);
        // A stone counts for shape only when mass, length and thickness are all given, both sizes
        // are computable and the thickness is above 0.
        if (!m_strMasse[k].empty() && !m_strLaenge[k].empty() && !m_strDicke[k].empty() &&
            IstRechenbar(m_strLaenge[k]) && IstRechenbar(m_strDicke[k]) && dicke > 0) {
            ++m_nGueltig;
            m_gueltigMasse += m_masse[k];
            if (WBSSchlechtGeformt(laenge, dicke)) {
                ++m_nSchlecht;
                m_schlechtMasse += m_masse[k];
                zellen[5] = m_strSchlecht[k] = F2(m_masse[k]);
            }
        }
        std::string z = Rechts(std::to_string(k + 1), 3) + ':';
        for (const auto &c : zellen)
            z += Rechts(c, 9) + '|';
        zeile(z);
    }
    // A bad stone implies a valid one, so the divisor is never 0: 3 bad of 40 valid give 7.5.
    if (m_nSchlecht != 0)
        m_anteilAnzahl = CDezimal(m_nSchlecht) * 100 / m_nGueltig;
    // Masses typed below zero can leave the checked mass at nothing.
    if (m_schlechtMasse != 0 && m_gueltigMasse != 0)
        m_anteilMasse = m_schlechtMasse * 100 / m_gueltigMasse;
    m_bRechenbar = m_bRechenbar && !F2(m_anteilMasse).empty() && !F2(m_gueltigMasse).empty();

    m_strListe[4][0] = "Schlecht geformt in kg";
    m_strListe[4][1] = F2(m_schlechtMasse).empty() ? std::string() : F2(m_schlechtMasse) + " kg";
    m_strListe[4][2] = F2(m_anteilMasse);
    m_strListe[5][0] = "Schlecht geformt Anzahl";
    m_strListe[5][1] = std::to_string(m_nSchlecht);
    m_strListe[5][2] = F2(m_anteilAnzahl);
    // The weight class picks the verdict. None judges nothing and passes both; light judges the
    // mass share against 20 % and heavy the count share against 5 %, each rounded to two decimals
    // first, so 20.004 passes. Any other value leaves both false from the reset.
    if (!m_bRechenbar) {
        m_bFormMasse = m_bFormAnzahl = false;
    } else if (m_nGewichtsklasse == kKeine) {
        m_bFormMasse = m_bFormAnzahl = true;
    } else if (m_nGewichtsklasse == kLeicht) {
        m_bFormMasse = RundeDezimal(m_anteilMasse, 2) <= 20;
        m_strListe[4][3] = "<= 20";
        m_strListe[4][4] = JaNein(m_bFormMasse);
    } else if (m_nGewichtsklasse == kSchwer) {
        m_bFormAnzahl = RundeDezimal(m_anteilAnzahl, 2) <= 5;
        m_strListe[5][3] = "<= 5";
        m_strListe[5][4] = JaNein(m_bFormAnzahl);
    }

    // Summary: the class masses without dust, the dust, the class masses with dust, then the total
    // and both shape shares with what they divide.
    zeile(trenner);
    std::string z = "    ";
    for (int i = 0; i < 5; ++i)
        z += Rechts(F2(m_B[i]), 9) + '|';
    zeile(z + Rechts(F2(m_schlechtMasse), 9) + '|');
    zeile("Staub:" + Rechts(F2(staub), 7));
    z = "    ";
    for (int i = 0; i < 5; ++i)
        z += Rechts(F2(m_A[i]), 9) + '|';
    zeile(z + "         |");
    zeile("");
    zeile("    Masse Gesamtprobe      [kg]: " + Rechts(F2(m_gesamt), 9));
    zeile("    Schlecht geformt in kg  [%]: " + Rechts(F2(m_anteilMasse), 9) + " (" +
          F2(m_schlechtMasse) + " / " + F2(m_gueltigMasse) + " kg)");
    zeile("    Schlecht geformt Anzahl [%]: " + Rechts(F2(m_anteilAnzahl), 9) + " (" +
          std::to_string(m_nSchlecht) + " / " + std::to_string(m_nGueltig) + ")");

    // Grid rows 0..3: the class up to its limit, the cumulative mass and share, the range and its
    // verdict; the share and verdict stay blank when the sheet is not computable.
    for (int i = 0; i < 4; ++i) {
        m_strListe[i][0] = "0 - " + FormatG(g[i]);
        // A cumulative mass beyond any balance is shown as none.
        m_strListe[i][1] =
            F2(m_C[i]).empty() ? std::string() : FormatG(DezimalAlsZahl(m_C[i])) + " kg";
        m_strListe[i][2] = m_bRechenbar ? FormatiereErgebnis(m_D[i], 1) : std::string();
        m_strListe[i][3] = m_kategorie.GetBereich(i);
        m_strListe[i][4] = m_bRechenbar ? JaNein(m_bBereich[i]) : std::string();
    }
}

void CWBSMassenverteilung::Speichere(std::string &daten)
{
    Berechne();
    // Parts 0..18 in this order, each followed by '|'; parts 8 and 9 stay empty.
    std::string teile[19];
    teile[0] = "2";
    const CDezimal kLeer(1, 1000);
    for (int k = 0; k < kSteine; ++k) {
        teile[1] += m_strMasse[k] + '@';
        teile[5] += m_strLaenge[k] + '@';
        teile[6] += m_strDicke[k] + '@';
        teile[7] += m_strSchlecht[k] + '@';
        // Part 10: "mass_class " for each stone, or "_ " when the mass is at most kLeer.
        teile[10] += m_masse[k] > kLeer ? F2(m_masse[k]) + '_' + std::to_string(m_nKlasse[k]) + ' '
                                        : std::string("_ ");
    }
    teile[2] = m_strKategorie;
    teile[3] = std::to_string(m_nGewichtsklasse);
    teile[4] = m_strStaub;
    for (int i = 0; i < 5; ++i) {
        teile[11] += (i ? " " : "") + F2(m_B[i]);
        teile[12] += (i ? " " : "") + F2(m_A[i]);
    }
    teile[13] = F2(m_gesamt);
    for (int i = 0; i < 4; ++i) {
        teile[14] += FormatFixed(m_kategorie.GetGrenze(i), 2) + ' ';
        teile[15] += F2(m_C[i]) + ' ';
        teile[16] += FormatiereErgebnis(m_D[i], 1) + ' ';
        teile[17] += m_kategorie.GetBereich(i) + ' ';
        teile[18] += std::string(m_bBereich[i] ? "ja " : "nein ");
    }
    // Two more columns for the shape rows, by mass and by count. "." marks the column the weight
    // class does not judge, and a weight class outside the three adds neither column.
    teile[14] += "Schlecht_geformt_in_kg Schlecht_geformt_Anzahl ";
    teile[15] += F2(m_schlechtMasse) + "_kg " + std::to_string(m_nSchlecht) + ' ';
    teile[16] += F2(m_anteilMasse) + ' ' + F2(m_anteilAnzahl) + ' ';
    if (m_nGewichtsklasse == kKeine) {
        teile[17] += ". . ";
        teile[18] += ". . ";
    } else if (m_nGewichtsklasse == kLeicht) {
        teile[17] += "<=20 . ";
        teile[18] += std::string(m_bFormMasse ? "ja " : "nein ") + ". ";
    } else if (m_nGewichtsklasse == kSchwer) {
        teile[17] += ". <=5 ";
        teile[18] += std::string(". ") + (m_bFormAnzahl ? "ja " : "nein ");
    }

    std::string neu;
    for (const auto &t : teile)
        neu += t + '|';
    // Field 26 also holds the particle density; its parts must survive a rebuild.
    std::size_t ab = 0;
    for (int i = 0; i < 19 && ab != std::string::npos; ++i)
        ab = daten.find('|', ab == 0 && i == 0 ? 0 : ab + 1);
    if (ab != std::string::npos) {
        const std::string rest = daten.substr(ab + 1);
        // The rest is kept only when it holds more than separators: "1.2|x|" survives but "||" is
        // dropped. With fewer than nineteen separators, nothing old is kept.
        if (rest.find_first_not_of('|') != std::string::npos)
            neu += rest;
    }
    daten = neu;

    // Status judges only the four ranges: an empty or uncomputable sheet is "0", all four ranges
    // met is "8", and any range missed is "9".
    if (m_gesamt < CDezimal(1, 1000) || !m_bRechenbar)
        m_strStatus = "0";
    else if (m_bBereich[0] && m_bBereich[1] && m_bBereich[2] && m_bBereich[3])
        m_strStatus = "8";
    else
        m_strStatus = "9";
}
