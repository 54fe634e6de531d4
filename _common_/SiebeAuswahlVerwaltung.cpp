/*
 * Merges the sieve lists of CSiebeAuswahlVerwaltung into one tower, and normalizes typed sieve
 * lists and sizes. The setters store values and set m_bGeaendert; GetListe and GetTurm run
 * Verschmelze first when that flag is set. Verschmelze spreads the leading list's flags, gathers
 * the selected sizes and sorts them by value, then either stores the tower or, past the maximum,
 * restores the lists saved by SetListe. SortiereSiebliste and NormiereSiebgroesse share no state
 * with the class.
 */
#include "SiebeAuswahlVerwaltung.h"

#include "StringTool.h"
#include "Zahlen.h"

#include <set>
#include <utility>
#include <vector>

namespace {

bool imBereich(int i, int anzahl)
{
    return i >= 0 && i < anzahl;
}

// The n-th "[...]" entry without brackets, such as "31.5;1", or empty past the last one.
std::string eintrag(const std::string &liste, int n)
{
    return CStringTool(liste).GetDelimitedField("[", "]", n);
}

} // namespace

bool CSiebeAuswahlVerwaltung::SetAnzahl(int anzahl, int maximum)
{
    if (anzahl < 0 || anzahl > kMaxListen)
        return false;
    m_nAnzahl = anzahl;
    // The maximum is not checked; a negative one counts as 0 when merging, so any non-empty tower
    // is then refused.
    m_nMaximum = maximum;
    m_bGeaendert = true;
    return true;
}

bool CSiebeAuswahlVerwaltung::SetModus(int fuehrend)
{
    // A leading list at or beyond the count is accepted; the merge then copies no flags.
    if (!imBereich(fuehrend, kMaxListen))
        return false;
    m_nModus = fuehrend;
    m_bGeaendert = true;
    return true;
}

bool CSiebeAuswahlVerwaltung::SetListe(int i, const std::string &liste)
{
    if (!imBereich(i, kMaxListen))
        return false;
    const auto k = static_cast<std::size_t>(i);
    // Keeps the list's text from before this call, which the merge restores when the tower grows
    // past the maximum.
    m_aListenVorher[k] = m_aListen[k];
    m_aListen[k] = liste;
    m_bGeaendert = true;
    return true;
}

std::string CSiebeAuswahlVerwaltung::GetListe(int i)
{
    if (m_bGeaendert)
        Verschmelze();
    return imBereich(i, kMaxListen) ? m_aListen[static_cast<std::size_t>(i)] : std::string();
}

std::string CSiebeAuswahlVerwaltung::GetTurm()
{
    if (m_bGeaendert)
        Verschmelze();
    return m_strTurm;
}

void CSiebeAuswahlVerwaltung::Verschmelze()
{
    const auto anzahl = static_cast<std::size_t>(m_nAnzahl);
    const auto modus = static_cast<std::size_t>(m_nModus);

    // The leading list's state of each size wins in every list that holds the same entry text.
    if (modus < anzahl) {
        const std::string &fuehrend = m_aListen[modus];
        for (int n = 0;; ++n) {
            const std::string e = eintrag(fuehrend, n);
            if (e.empty())
                break;
            // Example: the leading entry "31.5;1" gives soll "[31.5;1]" and gegenteil "[31.5;0]",
            // so "[31.5;0][16.0;1]" in another list becomes "[31.5;1][16.0;1]".
            const std::string soll = "[" + e + "]";
            CStringTool gegenteil(soll);
            if (soll.find(";0]") != std::string::npos)
                gegenteil.FindReplace(";0]", ";1]", true);
            else
                gegenteil.FindReplace(";1]", ";0]", true);
            for (std::size_t i = 0; i < anzahl; ++i) {
                if (i == modus)
                    continue;
                CStringTool liste(m_aListen[i]);
                liste.FindReplace(gegenteil, soll, true);
                m_aListen[i] = std::move(liste);
            }
        }
    }

    // The set drops sizes held by several lists and yields them in text order; the value order is
    // built below.
    std::set<std::string> gewaehlt;
    for (std::size_t i = 0; i < anzahl; ++i) {
        for (int n = 0;; ++n) {
            const CStringTool e(eintrag(m_aListen[i], n));
            if (e.empty())
                break;
            // An entry counts as selected when its text holds no ";0".
            if (e.find(";0") == std::string::npos)
                gewaehlt.insert(e.GetField(';', 0));
        }
    }

    // Descending by value behind a sentinel of 0, so that sizes not above 0 find no place;
    // texts of equal value both stay.
    std::vector<std::pair<double, std::string>> turm{{0.0, "0.0"}};
    for (const std::string &groesse : gewaehlt) {
        const double wert = ParseLeadingDouble(groesse);
        for (std::size_t k = 0; k < turm.size(); ++k) {
            // A new size goes in front of the first entry of smaller value; the sentinel of value
            // 0 stays last, so a positive size always finds a place. Example: "16.0", "31.5", "4"
            // end as 31.5, 16.0, 4 before the sentinel.
            if (turm[k].first < wert) {
                turm.insert(turm.begin() + static_cast<std::ptrdiff_t>(k), {wert, groesse});
                break;
            }
        }
    }
    // The sentinel never leaves the end, so this removes exactly it.
    turm.pop_back();

    // With too many sizes, every list goes back to its text before its last SetListe and the tower
    // keeps its previous value.
    if (turm.size() > static_cast<std::size_t>(m_nMaximum < 0 ? 0 : m_nMaximum)) {
        for (std::size_t i = 0; i < anzahl; ++i)
            m_aListen[i] = m_aListenVorher[i];
    } else {
        std::string text;
        for (const auto &[wert, groesse] : turm) {
            if (!text.empty())
                text += ';';
            text += groesse;
        }
        m_strTurm = std::move(text);
    }
    // Cleared in both cases, so the next read does not merge again.
    m_bGeaendert = false;
}

std::string SortiereSiebliste(std::string_view liste, std::string_view trennerEin,
                              std::string_view trennerAus)
{
    // A blank input separator skips empty elements; any other separator ends the list at the first
    // empty one.
    const bool leerUeberspringen = trennerEin == " ";
    std::vector<std::string> elemente;
    // An empty input separator takes the whole list as one element.
    if (trennerEin.empty()) {
        if (!liste.empty())
            elemente.emplace_back(liste);
    } else {
        std::size_t anfang = 0;
        // "<=" also visits the element after a trailing separator, which is empty and so ends the
        // list or is skipped.
        while (anfang <= liste.size()) {
            std::size_t ende = liste.find(trennerEin, anfang);
            if (ende == std::string_view::npos)
                ende = liste.size();
            const std::string_view element = liste.substr(anfang, ende - anfang);
            if (!element.empty())
                elemente.emplace_back(element);
            else if (!leerUeberspringen)
                break;
            anfang = ende + trennerEin.size();
        }
    }

    std::vector<double> werte;
    werte.reserve(elemente.size());
    for (const std::string &e : elemente)
        werte.push_back(ParseLeadingDouble(e));
    const std::size_t n = elemente.size();
    // Neighbours swap only when the right value is strictly greater, so after n passes the values
    // fall and equal ones keep their order. Example: "63.0;0.063;90.0" sorts to 90.0, 63.0, 0.063.
    for (std::size_t pass = 0; pass < n; ++pass) {
        for (std::size_t i = 0; i + 1 < n; ++i) {
            if (werte[i + 1] > werte[i]) {
                std::swap(werte[i], werte[i + 1]);
                std::swap(elemente[i], elemente[i + 1]);
            }
        }
    }

    std::string text;
    // Written backwards to get ascending order: with " " out, the example gives "0.063 63.0 90.0".
    for (std::size_t i = n; i-- > 0;) {
        text += elemente[i];
        if (i > 0)
            text += trennerAus;
    }
    return text;
}

std::string NormiereSiebgroesse(std::string_view eingabe)
{
    std::string text;
    bool punkt = false;
    for (const char c : eingabe) {
        if (c >= '0' && c <= '9') {
            text += c;
        } else if ((c == ',' || c == '.' || c == ':' || c == ';') && !punkt) {
            // Users type the decimal point as any of these four.
            text += '.';
            // Later separators are dropped but the digits behind them stay: "1.2.3" gives "1.23".
            punkt = true;
        }
    }
    // "4 mm" gives "4.0"; input with no digit and no separator gives "".
    if (!text.empty() && !punkt)
        text += ".0";
    return text;
}
