/*
 * Holds the petrographic analysis: remarks, masses per row, their percentages and nine limit
 * checks. Lade resets and reads parts from 11 onward of a 52-part field; Berechne derives row 5,
 * the total mass, exact shares in hundredths and the verdicts; GetDaten writes everything back in
 * the same part layout, and GetStatus condenses the verdicts. The remark helpers convert between
 * the stored '#CRLF#' marker and editable line breaks.
 */
#include "PetrographieModell.h"

#include "Anforderung.h"
#include "Dezimal.h"
#include "Pruefmethoden.h"
#include "StringTool.h"
#include "Zahlen.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char *kZeilenwechsel = "#CRLF#";

struct Grenze
{
    const char *anzeige, *token;
};
// Defaults for the nine requirements in table order: index z * 3 + s is requirement s of row 5 +
// z.
const Grenze kGrenzen[CPetrographieModell::kAnforderungen] = {
    {"< 0.50", "0.50_LT_D"},  {"< 0.50", "0.50_LT_D"},  {"< 0.50", "0.50_LT_D"},
    {"<= 0.50", "0.50_LE_D"}, {"<= 0.25", "0.25_LE_D"}, {"<= 0.25", "0.25_LE_D"},
    {"<= 0.02", "0.02_LE_D"}, {"<= 0.02", "0.02_LE_D"}, {"<= 0.01", "0.01_LE_D"},
};

// Parts 34 to 42 hold the displays column by column: the limit table's index of part 34 + i.
int TabellenIndex(int i)
{
    // Example: i = 1 gives 3 and i = 3 gives 1, so part 35 holds entry 3; the mapping is its own
    // inverse.
    return (i % 3) * 3 + i / 3;
}

std::string Ersetze(std::string text, std::string_view alt, std::string_view neu)
{
    CStringTool t(std::move(text));
    t.FindReplace(alt, neu, true);
    return t;
}

} // namespace

CPetrographieModell::CPetrographieModell()
{
    for (int i = 0; i < kAnforderungen; ++i) {
        m_strAnzeige[static_cast<std::size_t>(i)] = kGrenzen[i].anzeige;
        m_strToken[static_cast<std::size_t>(i)] = kGrenzen[i].token;
    }
}

void CPetrographieModell::Lade(const std::string &daten)
{
    *this = CPetrographieModell{};
    if (daten.empty())
        return;
    const auto teile = TeileFeld(daten, 52);
    for (int i = 0; i < kBemerkungen; ++i)
        m_strBemerkung[static_cast<std::size_t>(i)] = teile[static_cast<std::size_t>(11 + i)];
    for (int r = 0; r < kZeilen; ++r)
        m_strMasse[static_cast<std::size_t>(r)] = teile[static_cast<std::size_t>(16 + r)];
    for (int i = 0; i < kAnforderungen; ++i)
        m_strAnzeige[static_cast<std::size_t>(TabellenIndex(i))] =
            teile[static_cast<std::size_t>(34 + i)];
}

void CPetrographieModell::Berechne()
{
    m_nUrteil.fill(0);
    // Row 5 and the total are derived, so they are recomputed from scratch.
    m_strMasse[5].clear();
    m_strSummeMasse.clear();
    for (std::string &m : m_strMasse)
        NormiereZahl(m, 1);
    m_strProzent.fill({});
    const auto da = [&](int r) { return !m_strMasse[static_cast<std::size_t>(r)].empty(); };
    const auto masse = [&](int r) { return LeseDezimal(m_strMasse[static_cast<std::size_t>(r)]); };
    // A mass that is no number a balance gives leaves the sums and every share unknown.
    const bool rechenbar = std::all_of(m_strMasse.begin(), m_strMasse.end(),
                                       [](const std::string &m) { return IstRechenbar(m); });
    // From the masses as shown: each percentage in hundredths, an exact half up.
    if (rechenbar && (da(2) || da(3) || da(4)))
        m_strMasse[5] = FormatiereErgebnis(masse(2) + masse(3) + masse(4), 1);
    // The total adds rows 0, 1, 3, 4, 6 and 7, and is formed when any of rows 0, 1, 5, 6 or 7 has
    // a mass.
    if (rechenbar && (da(0) || da(1) || da(5) || da(6) || da(7)))
        m_strSummeMasse =
            FormatiereErgebnis(masse(0) + masse(1) + masse(3) + masse(4) + masse(6) + masse(7), 1);
    std::array<mpz_class, kZeilen> hundertstel{};
    std::array<bool, kZeilen> mitProzent{};
    const CDezimal summe = LeseDezimal(m_strSummeMasse);
    // Shares need a total above 0.01.
    if (!m_strSummeMasse.empty() && summe > LeseDezimal("0.01"))
        for (int r = 0; r < kZeilen; ++r)
            if (da(r)) {
                // The integer part of mass x 10000 / total + 0.5.
                const CDezimal h = masse(r) * 10000 / summe + LeseDezimal("0.5");
                // Example: mass 12.3 of total 45.6 gives 123000 / 45.6 + 0.5 = 2697.87, truncated
                // to 2697 hundredths, shown as 26.97.
                mpz_tdiv_q(hundertstel[static_cast<std::size_t>(r)].get_mpz_t(), h.get_num_mpz_t(),
                           h.get_den_mpz_t());
                mitProzent[static_cast<std::size_t>(r)] = true;
            }
    // Row 5's share is the sum of the rounded shares of rows 2 to 4, not taken from its mass, so
    // it matches what is shown; it is set only when positive.
    const mpz_class a = hundertstel[2] + hundertstel[3] + hundertstel[4];
    if (a > 0) {
        hundertstel[5] = a;
        mitProzent[5] = true;
    }
    m_strSummeProzent.clear();
    if (mitProzent[0] || mitProzent[1] || mitProzent[5] || mitProzent[6] || mitProzent[7]) {
        const mpz_class s = hundertstel[0] + hundertstel[1] + hundertstel[3] + hundertstel[4] +
                            hundertstel[6] + hundertstel[7];
        // A rounding difference goes to row 0 when it has a share: a sum of 9999 adds 1 to it.
        if (s != 10000 && mitProzent[0])
            hundertstel[0] += 10000 - s;
        m_strSummeProzent = "100.00";
    }
    for (int r = 0; r < kZeilen; ++r)
        if (mitProzent[static_cast<std::size_t>(r)])
            m_strProzent[static_cast<std::size_t>(r)] =
                FormatiereErgebnis(CDezimal(hundertstel[static_cast<std::size_t>(r)]) / 100, 2);
    for (int z = 0; z < 3; ++z) {
        const std::string &prozent = m_strProzent[static_cast<std::size_t>(5 + z)];
        if (prozent.empty())
            continue;
        for (int s = 0; s < 3; ++s) {
            const std::size_t i = static_cast<std::size_t>(z * 3 + s);
            // Each of rows 5 to 7 with a share is checked against its three requirements: 1 met, 2
            // not met; rows without a share keep 0.
            m_nUrteil[i] = IstAnforderungErfuellt(m_strToken[i], prozent) ? 1 : 2;
        }
    }
}

std::string CPetrographieModell::GetDaten() const
{
    // Eleven empty parts first, so the remarks land at part 11 where Lade reads them.
    std::string out(11, '|');
    const auto teil = [&](const std::string &s) { out += s + "|"; };
    for (const std::string &b : m_strBemerkung)
        teil(b);
    for (const std::string &m : m_strMasse)
        teil(m);
    teil(m_strSummeMasse);
    for (const std::string &p : m_strProzent)
        teil(p);
    teil(m_strSummeProzent);
    for (int i = 0; i < kAnforderungen; ++i)
        teil(m_strAnzeige[static_cast<std::size_t>(TabellenIndex(i))]);
    for (int u : m_nUrteil)
        teil(std::to_string(u));
    return out;
}

std::string CPetrographieModell::GetStatus() const
{
    // One failed requirement outweighs any met ones.
    if (std::find(m_nUrteil.begin(), m_nUrteil.end(), 2) != m_nUrteil.end())
        return "9";
    if (std::find(m_nUrteil.begin(), m_nUrteil.end(), 1) != m_nUrteil.end())
        return "8";
    return "0";
}

std::string CPetrographieModell::BemerkungZumBearbeiten(std::string text)
{
    const std::string z = kZeilenwechsel;
    // At most two trailing markers are dropped before the rest become CR LF:
    // 'a#CRLF#b#CRLF##CRLF#' gives 'a', CR LF, 'b'.
    for (int i = 0; i < 2; ++i)
        if (text.size() >= z.size() && text.compare(text.size() - z.size(), z.size(), z) == 0)
            text.erase(text.size() - z.size());
    return Ersetze(std::move(text), kZeilenwechsel, "\r\n");
}

std::string CPetrographieModell::BemerkungAusZeilen(const std::string &text)
{
    std::array<std::string, 3> zeilen;
    std::size_t start = 0;
    for (std::string &zeile : zeilen) {
        // Once the text is used up, the remaining lines stay empty; input 'a' gives 'a', '' and
        // ''.
        if (start > text.size())
            break;
        std::size_t ende = text.find('\n', start);
        if (ende == std::string::npos)
            ende = text.size();
        zeile = text.substr(start, ende - start);
        if (!zeile.empty() && zeile.back() == '\r')
            zeile.pop_back();
        // Each line is cut to 250 characters and stripped of '|', which separates the field's
        // parts.
        zeile = zeile.substr(0, 250);
        zeile.erase(std::remove(zeile.begin(), zeile.end(), '|'), zeile.end());
        zeile = BereinigeFreitext(zeile);
        start = ende + 1;
    }
    // Always two markers, so the result always has three lines; lines after the third are dropped.
    return zeilen[0] + kZeilenwechsel + zeilen[1] + kZeilenwechsel + zeilen[2];
}

std::string CPetrographieModell::BemerkungEinzeilig(const std::string &text)
{
    return Ersetze(text, kZeilenwechsel, " ");
}

std::string CPetrographieModell::BemerkungMehrzeilig(const std::string &text)
{
    return Ersetze(text, kZeilenwechsel, "\n");
}
