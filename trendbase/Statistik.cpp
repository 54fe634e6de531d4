/*
 * Reads a statistics document and answers questions about its contents. Lese loads the file's
 * bytes; Serialize decodes them from code page 1252 and keeps the lines up to and including the
 * stop line; ZerlegeDaten splits those lines into a key/value map and an ordered list of test
 * records. ZerlegeDaten then derives the date range, the kind of statistics, the "D" type flag and
 * the curve points, and strips operator and plant numbers from the records. SetWert later changes
 * the map but not the fields already derived. The free functions at the end reorder ISO dates and
 * detect a full calendar week.
 */
#include "Statistik.h"

#include "LangFile.h"
#include "StatistikSchluessel.h"
#include "StringTool.h"
#include "Zahlen.h"
#include "platform/Codec.h"
#include "platform/TextFile.h"

namespace {

// Wert returns a reference, so a missing key needs an empty string that outlives the call.
const std::string kLeer;

bool beginntMit(std::string_view text, std::string_view anfang)
{
    return text.substr(0, anfang.size()) == anfang;
}

std::string ohneRaender(std::string_view text)
{
    // Only blanks are trimmed; tabs and other white space stay.
    std::size_t a = 0;
    std::size_t e = text.size();
    while (a < e && text[a] == ' ')
        ++a;
    while (e > a && text[e - 1] == ' ')
        --e;
    return std::string(text.substr(a, e - a));
}

bool leseDatum(const std::string &text, bool iso, int &j, int &m, int &t)
{
    // In ISO form the year is read from positions 0 to 3, the month from 5 and 6 and the day from
    // the last two characters; otherwise eight leading digits in the order YYYYMMDD are read and
    // any rest is ignored. A non-digit, a text that is too short or a date that IstGueltigesDatum
    // rejects makes it fail.
    auto zahl = [&](std::size_t pos, std::size_t n, int &wert) {
        if (pos + n > text.size())
            return false;
        wert = 0;
        for (std::size_t i = pos; i < pos + n; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return false;
            wert = wert * 10 + (text[i] - '0');
        }
        return true;
    };
    if (iso)
        return zahl(0, 4, j) && zahl(5, 2, m) && zahl(text.size() - 2, 2, t) &&
               IstGueltigesDatum(j, m, t);
    return text.size() >= 8 && zahl(0, 4, j) && zahl(4, 2, m) && zahl(6, 2, t) &&
           IstGueltigesDatum(j, m, t);
}

} // namespace

void CStatistik::Serialize(std::string_view bytes)
{
    // All lines are replaced. The stop line itself is kept, and everything after it is ignored.
    m_aZeilen.clear();
    const std::string text = pf::cp1252ToUtf8(bytes);
    for (std::string &zeile : pf::splitLines(text)) {
        const bool stop = beginntMit(zeile, StatSchluessel::DatenStop);
        m_aZeilen.push_back(std::move(zeile));
        if (stop)
            break;
    }
}

bool CStatistik::Lese(const std::filesystem::path &pfad, std::string *grund)
{
    std::string bytes;
    // A failed read puts the path into grund when grund is given and leaves the earlier lines and
    // values as they were. ZerlegeDaten returns true in every case, so the result reports only
    // whether the read succeeded.
    if (!pf::readBytes(pfad, bytes)) {
        if (grund)
            *grund = pfad.string();
        return false;
    }
    Serialize(bytes);
    return ZerlegeDaten();
}

bool CStatistik::ZerlegeDaten()
{
    m_Werte.clear();
    // The recycled-materials key is created empty, so it exists even when the file lacks it.
    m_Werte[std::string(StatSchluessel::RczusMaterialien)].clear();
    m_aVersuche.clear();
    for (const std::string &zeile : m_aZeilen) {
        // Only lines that start with an uppercase A to Z and contain '=' count. The key is
        // everything before the first '=', untrimmed, and the value is trimmed of blanks. Record
        // lines keep their file order; for other keys a later line overwrites an earlier one.
        if (zeile.empty() || zeile[0] < 'A' || zeile[0] > 'Z')
            continue;
        const std::size_t gleich = zeile.find('=');
        if (gleich == std::string::npos)
            continue;
        std::string key = zeile.substr(0, gleich);
        std::string wert = ohneRaender(std::string_view(zeile).substr(gleich + 1));
        if (beginntMit(key, StatSchluessel::Versuch))
            m_aVersuche.push_back(std::move(wert));
        else
            m_Werte[std::move(key)] = std::move(wert);
    }
    // A single DATUM gives a one-day range; otherwise the DATUMVON and DATUMBIS pair is used.
    m_strVon = m_strBis = Wert("DATUM");
    if (m_strVon.empty()) {
        m_strVon = Wert("DATUMVON");
        m_strBis = Wert("DATUMBIS");
    }
    // A type containing "T" is a period statistic only when the start is set and differs from the
    // end; an empty start counts as a single day. Any other type is a material statistic.
    if (TypEnthaelt("T"))
        m_nArt = !m_strVon.empty() && m_strVon != m_strBis ? Zeitraum : Tag;
    else
        m_nArt = Material;
    m_bGleisschotter = TypEnthaelt("D");

    m_strKurvenpunkte.clear();
    // Strips the operator and plant numbers from each record: with BETREIBER_NR 12 and WERK_NR 3,
    // "{12-3-A;..." becomes "{A;...". Only the first occurrence in each record is replaced.
    const std::string prefix = "{" + Wert("BETREIBER_NR") + "-" + Wert("WERK_NR") + "-";
    for (std::string &v : m_aVersuche) {
        const std::size_t pos = v.find(prefix);
        if (pos != std::string::npos)
            v.replace(pos, prefix.size(), "{");
    }
    // Curve points come only from group 5 of the first record, and only for material statistics;
    // otherwise they stay empty.
    if (m_nArt == Material && !m_aVersuche.empty())
        m_strKurvenpunkte = CStringTool(m_aVersuche.front()).GetDelimitedField("{", "}", 5);
    return true;
}

const std::string &CStatistik::Wert(std::string_view key) const
{
    const auto it = m_Werte.find(std::string(key));
    return it == m_Werte.end() ? kLeer : it->second;
}

void CStatistik::SetWert(std::string_view key, std::string wert)
{
    m_Werte[std::string(key)] = std::move(wert);
}

bool CStatistik::TypEnthaelt(std::string_view text) const
{
    return GetTyp().find(text) != std::string::npos;
}

bool CStatistik::IstNoetig(std::string_view code) const
{
    // A missing key counts as needed, and only the exact value "0" turns it off. The petrography
    // and recycled-composition checks below need an exact "1" instead, so for them a missing key
    // means not needed.
    const auto it = m_Werte.find(std::string(StatSchluessel::IstNoetig) + std::string(code));
    return it == m_Werte.end() || it->second != "0";
}

bool CStatistik::IstPetroNoetig() const
{
    return Wert("IS_NOETIG_VA_PETRO") == "1";
}

bool CStatistik::IstRczusNoetig() const
{
    return Wert("IS_NOETIG_VA_RCZUS") == "1";
}

std::string CStatistik::GetArtText() const
{
    if (m_nArt == Zeitraum)
        return Uebersetzt(7376, "Zeitraumstatistik");
    if (m_nArt == Tag)
        return Uebersetzt(7377, "Tagesstatistik");
    return Uebersetzt(7378, "Materialstatistik");
}

std::string CStatistik::GetBetreiberWerkText() const
{
    // The label names the customer exactly when GetBetreiberWerk appends one.
    if (Wert("KUNDE_BEZEICHNUNG").empty())
        return Uebersetzt(7379, "Betreiber/Werk:");
    return Uebersetzt(7380, "Betreiber/Werk/Kunde:");
}

std::string CStatistik::GetBetreiberWerk() const
{
    std::string s = Wert("BETREIBER") + " (" + Wert("BETREIBER_NR") + ") / " + Wert("WERK") + " (" +
                    Wert("WERK_NR") + ")";
    if (!Wert("KUNDE_BEZEICHNUNG").empty())
        s += " / " + Wert("KUNDE_BEZEICHNUNG");
    return s;
}

void CStatistik::BaueKopf(std::vector<std::string> &labels, std::vector<std::string> &werte) const
{
    // Appends to both lists without clearing them, one label and one value per row; the first row
    // carries the kind of statistics with an empty value. Material statistics get their own rows;
    // for the other kinds the calendar week is added to the range when the range is one.
    auto zeile = [&](std::string label, std::string wert) {
        labels.push_back(std::move(label));
        werte.push_back(std::move(wert));
    };
    zeile(GetArtText(), {});
    zeile(GetBetreiberWerkText(), GetBetreiberWerk());
    const std::string zeitraum =
        DatumIsoNachDeutsch(m_strVon) + " - " + DatumIsoNachDeutsch(m_strBis);
    if (m_nArt == Material) {
        zeile(Uebersetzt(7385, "Material:"), Wert("MATERIAL") + " (" + Wert("MATERIALART") + ")");
        zeile(Uebersetzt(7386, "Vorschrift:"), Wert("VORSCHRIFT"));
        zeile(Uebersetzt(6110, "Prüfart:"), Wert("PRUEFART"));
        zeile(Uebersetzt(7387, "Entnahmezeitraum:"), zeitraum);
        zeile(Uebersetzt(7388, "Statistik erstellt am:"), DatumIsoNachDeutsch(Wert("ERSTELLT_AM")));
    } else {
        zeile(m_nArt == Zeitraum ? Uebersetzt(7381, "Entnahmezeitraum:")
                                 : Uebersetzt(7382, "Entnahmedatum:"),
              zeitraum + KalenderwochenText(m_strVon, m_strBis, 7389));
        zeile(Uebersetzt(6110, "Prüfart:"), Wert("PRUEFART"));
        zeile(Uebersetzt(7384, "Statistik erstellt am:"), DatumIsoNachDeutsch(Wert("ERSTELLT_AM")));
    }
}

std::string DatumIsoNachDeutsch(const std::string &datum)
{
    // Any 10-character string is rearranged by position, so "YYYY-MM-DD" becomes "DD.MM.YYYY";
    // other lengths, such as the 8-digit form, come back unchanged.
    if (datum.size() != 10)
        return datum;
    return datum.substr(8, 2) + "." + datum.substr(5, 2) + "." + datum.substr(0, 4);
}

bool IstKalenderwoche(const std::string &von, const std::string &bis, int *woche)
{
    // Both dates are read in the format chosen by the start's length. The range is a calendar week
    // only when the start has weekday number 1 and the end is exactly six days later; the week
    // number is then the start's.
    const bool iso = von.size() == 10;
    int j1 = 0, m1 = 0, t1 = 0, j2 = 0, m2 = 0, t2 = 0;
    if (!leseDatum(von, iso, j1, m1, t1) || !leseDatum(bis, iso, j2, m2, t2))
        return false;
    if (Wochentag(j1, m1, t1) != 1 || TagesNummer(j2, m2, t2) != TagesNummer(j1, m1, t1) + 6)
        return false;
    if (woche)
        *woche = BerechneKalenderwoche(j1, m1, t1).woche;
    return true;
}

std::string KalenderwochenText(const std::string &von, const std::string &bis, int textId)
{
    int woche = 0;
    // Empty unless the range is a calendar week; otherwise " (", the week number, ". ", the
    // translated text textId and ")".
    if (!IstKalenderwoche(von, bis, &woche))
        return {};
    return " (" + std::to_string(woche) + ". " + Uebersetzt(textId, "KW") + ")";
}
