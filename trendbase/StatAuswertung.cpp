/*
 * Builds the display lines of a statistics evaluation: header info lines, the test lines with
 * column headings every 25 tests, and the summary rows under the tests. While the tests are
 * walked, Konformitaetszaehler counts conforming tests per group and StatQuantil collects numbers
 * per column; afterwards counts, quantiles, plant-typical and target rows are written into the
 * CStatistik with SetWert. The summary rows are then read back by the keys in g_aStatZeilen, so
 * the SetWert calls must come first. Requirement texts come from CMaterialAnforderungen and are
 * lined up with the sieves listed in SIEBTURM.
 */
#include "StatAuswertung.h"

#include "Anforderung.h"
#include "Dezimal.h"
#include "LangFile.h"
#include "MaterialAnforderungen.h"
#include "Statistik.h"
#include "StatistikDruckEinstellungen.h"
#include "StringTool.h"
#include "VersuchTeile.h"
#include "Zahlen.h"

#include <algorithm>
#include <map>

// The summary rows in display order; the index r is the one IstStatZeileSichtbar tests, and key is
// the CStatistik value the row shows. A textId of 0 shows the label untranslated.
const std::array<StatZeilenDef, 13> g_aStatZeilen = {{
    {7327, "Mittelwert:", "S_MITTELWERT"},
    {7328, "Standardabweichung:", "S_STANDARDABWEICHUNG"},
    {7329, "Variationskoeffizient:", "S_VARIATIONSKOEFFIZIENT"},
    {7330, "Werktyp. Sieblinie:", "S_WTS"},
    {7331, "Sollwerte:", "S_SOLL"},
    {7332, "Minimum:", "S_MINIMUM"},
    {7333, "Maximum:", "S_MAXIMUM"},
    {7334, "Streuung:", "S_STREUUNG"},
    {0, "5% Quantil:", "S_QUANTIL05"},
    {0, "10% Quantil:", "S_QUANTIL10"},
    {7450, "Prüfungen gesamt [Anzahl]:", "S_PRUEFN"},
    {7451, "anforderungsgerechte Prüfungen [Anzahl]:", "S_PRUEFNOK"},
    {7452, "anforderungsgerechte Prüfungen [%]:", "S_PRUEFPZOK"},
}};

std::vector<std::string> StatZeilentitel()
{
    std::vector<std::string> titel;
    for (const StatZeilenDef &z : g_aStatZeilen)
        titel.push_back(z.textId ? Uebersetzt(z.textId, z.label) : std::string(z.label));
    return titel;
}

// Rows 0 to 9 follow m_aDrucken[r], so it needs an entry for each of them; the three count rows 10
// to 12 appear together with m_bStatistikDruck, and any other r never.
bool IstStatZeileSichtbar(int r, const CStatistikDruckEinstellungen &e)
{
    if (r >= 10)
        return e.m_bStatistikDruck && r < 13;
    return r >= 0 && e.m_aDrucken[std::size_t(r)];
}

std::optional<double> StatWert(std::string_view wert)
{
    // Marks such as "_*" or "_#" follow the number after a '_', so only the part before the first
    // '_' is parsed; without a '_' the whole text is.
    return LeseGanzeZahl(wert.substr(0, wert.find('_')));
}

// GetQuantil reads by position and needs this sort first.
void StatQuantil::Sortiere()
{
    std::sort(begin(), end());
}

std::string StatQuantil::GetQuantil(int p) const
{
    const long long k = static_cast<long long>(size());
    // Fewer than 100 / p values give no quantile: 5 % needs at least 20 values, 10 % at least 10.
    const long long a = p * k;
    if (a < 100)
        return {};
    const long long c = a / 100;
    if (c >= k)
        return {};
    double wert = 0;
    // a / 100 not whole: the value at index c, e.g. 25 values at 10 % give a = 250 and [2]. Whole:
    // the mean of [c-1] and [c], e.g. 20 values at 5 % average [0] and [1].
    if (a % 100 != 0)
        wert = (*this)[std::size_t(c)];
    else
        wert = ((*this)[std::size_t(c - 1)] + (*this)[std::size_t(c)]) / 2;
    return FormatiereZahl(wert, 1);
}

// These three split a whole test string themselves; BaueAnzeigeZeilen splits each test once and
// calls ZaehleFlag, ZaehleFelder and ZaehleText directly.
void Konformitaetszaehler::ZaehleKennzeichen(const std::string &versuch)
{
    std::vector<std::string_view> f;
    ZerlegeFelder(VersuchTeile(versuch).gruppe[std::size_t(m_nGruppe)], ';', f);
    ZaehleFlag(Feld(f, std::size_t(m_nWert)));
}

void Konformitaetszaehler::ZaehleGruppe(const std::string &versuch)
{
    std::vector<std::string_view> f;
    ZerlegeFelder(VersuchTeile(versuch).gruppe[std::size_t(m_nGruppe)], ';', f);
    ZaehleFelder(f);
}

void Konformitaetszaehler::ZaehleWert(const std::string &versuch)
{
    std::vector<std::string_view> f;
    ZerlegeFelder(VersuchTeile(versuch).gruppe[std::size_t(m_nGruppe)], ';', f);
    ZaehleText(Feld(f, std::size_t(m_nWert)));
}

void Konformitaetszaehler::ZaehleFlag(std::string_view wert)
{
    // Every call is counted, an empty value too; only a value starting with '1' counts as passing.
    ++m_nGesamt;
    if (!wert.empty() && wert[0] == '1')
        ++m_nOk;
}

// A test with a value that is no number is not known to conform: unless another of its values
// fails, it is counted neither way.
void Konformitaetszaehler::ZaehleFelder(const std::vector<std::string_view> &werte)
{
    bool belegt = false;
    bool ok = true;
    bool offen = false;
    // Empty values are skipped, and a test with none filled is not counted at all. {"12", "abc"}
    // is not counted, {"12_*", "abc"} counts as failing, {"12", "13"} as passing.
    for (std::string_view wert : werte) {
        if (wert.empty())
            continue;
        belegt = true;
        if (wert.find("_*") != std::string_view::npos)
            ok = false;
        else if (!StatWert(wert))
            offen = true;
    }
    if (!belegt || (ok && offen))
        return;
    ++m_nGesamt;
    if (ok)
        ++m_nOk;
}

void Konformitaetszaehler::ZaehleText(std::string_view wert)
{
    if (wert.empty())
        return;
    // "_*" and "_#" both mark a failure; an unmarked text that is no number is left out, an empty
    // one too.
    const bool ok =
        wert.find("_*") == std::string_view::npos && wert.find("_#") == std::string_view::npos;
    if (ok && !StatWert(wert))
        return;
    ++m_nGesamt;
    if (ok)
        ++m_nOk;
}

std::string Konformitaetszaehler::GetAnzahl() const
{
    // With nothing counted the cell stays blank instead of "0"; GetProzentOk also avoids dividing
    // by zero this way.
    return m_nGesamt ? std::to_string(m_nGesamt) : std::string();
}

std::string Konformitaetszaehler::GetAnzahlOk() const
{
    return m_nGesamt ? std::to_string(m_nOk) : std::string();
}

std::string Konformitaetszaehler::GetProzentOk() const
{
    // 7 passing of 9 give 77.78, shown as a whole number.
    return m_nGesamt ? FormatiereZahl(m_nOk * 100.0 / m_nGesamt, 0) : std::string();
}

std::string BaueWtsZeile(const CStatistik &s, const CMaterialAnforderungen &a)
{
    std::map<std::string, std::string> wts;
    const CStringTool liste(a.GetWTS());
    for (int i = 0, n = liste.GetFieldCount('@'); i < n; ++i) {
        const CStringTool e(liste.GetField('@', i));
        const std::string groesse = e.GetField(' ', 0);
        // The first entry for a sieve size wins; later duplicates are ignored.
        if (!groesse.empty() && !wts.count(groesse))
            wts[groesse] = e.GetField(' ', 1);
    }
    std::string zeile;
    const CStringTool siebe(s.Wert("SIEBTURM"));
    // One ';'-ended cell per sieve of SIEBTURM, empty where no value exists; the first empty sieve
    // field ends the row, even in the middle.
    for (int i = 0;; ++i) {
        const std::string sieb = siebe.GetField(';', i);
        if (sieb.empty())
            break;
        const auto it = wts.find(sieb);
        if (it != wts.end())
            zeile += it->second;
        zeile += ';';
    }
    return zeile;
}

namespace {

// The requirement on the passing that a requirement on the residue (100 minus the passing)
// means: "10_LE" -> "90_GE", "5-15" -> "85-95". A relation it cannot turn stays as it is.
std::string AlsDurchgang(const std::string &anforderung)
{
    const auto rest = [](std::string_view zahl) {
        // 100 minus the value, formatted with FormatiereDezimal and 4 as its second argument.
        return FormatiereDezimal(100 - LeseDezimal(zahl), 4);
    };
    const std::size_t unterstrich = anforderung.find('_');
    const std::string wert = anforderung.substr(0, unterstrich);
    // A limit that is not computable is no passing anybody asks for: it stays as it stands.
    const std::size_t bis = wert.find('-', 1);
    if (!IstRechenbar(wert.substr(0, bis)) ||
        (bis != std::string::npos && !IstRechenbar(wert.substr(bis + 1))))
        return anforderung;
    const std::string danach =
        unterstrich == std::string::npos ? std::string() : anforderung.substr(unterstrich);
    if (const std::size_t strich = wert.find('-', 1); strich != std::string::npos)
        return rest(wert.substr(strich + 1)) + "-" + rest(wert.substr(0, strich)) + danach;
    static const std::pair<std::string_view, std::string_view> kUmkehr[] = {
        {"_LE", "_GE"}, {"_LT", "_GT"}, {"_GE", "_LE"}, {"_GT", "_LT"}, {"_EQ", "_EQ"}};
    for (const auto &[code, umgekehrt] : kUmkehr)
        if (danach.starts_with(code))
            return rest(wert) + std::string(umgekehrt) + danach.substr(code.size());
    return anforderung;
}

} // namespace

std::string BaueSollZeile(const CStatistik &s, CMaterialAnforderungen &a)
{
    std::map<std::string, std::string> soll;
    const CStringTool liste(a.GetSiebAnforderungen());
    // An empty list gives no entries without asking GetFieldCount. Entries with field 7 filled are
    // skipped; field 0 is the sieve, field 1 the requirement, and "1" in field 4 marks a residue
    // requirement.
    for (int i = 0, n = liste.empty() ? 0 : liste.GetFieldCount('@'); i < n; ++i) {
        const CStringTool e(liste.GetField('@', i));
        if (!e.GetField('|', 7).empty())
            continue;
        // Under the passing column a residue requirement shows as the passing it asks for, as
        // the chart draws it and the marks judge it.
        const std::string anforderung = e.GetField('|', 1);
        // Unlike the plant-typical row, a later entry for the same sieve replaces an earlier one.
        soll[e.GetField('|', 0)] = FormatAnforderung(
            e.GetField('|', 4) == "1" ? AlsDurchgang(anforderung) : anforderung, 1);
    }
    std::string zeile;
    const CStringTool siebe(s.Wert("SIEBTURM"));
    for (int i = 0;; ++i) {
        const std::string sieb = siebe.GetField(';', i);
        if (sieb.empty())
            break;
        auto it = soll.find(sieb);
        // A sieve "40.0" also finds a requirement stored under "40"; the size check keeps ".0"
        // alone from shrinking to an empty key.
        if (it == soll.end() && sieb.size() > 2 && sieb.ends_with(".0"))
            it = soll.find(sieb.substr(0, sieb.size() - 2));
        if (it != soll.end())
            zeile += it->second;
        zeile += ';';
    }
    return zeile;
}

namespace {

// ".0" goes only where it ends a number: "40.0" -> "40", "40.05" stays.
std::string ohneNullNachkomma(const std::string &text)
{
    std::string s;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Skipped only between a digit and a non-digit: "<=1.0;" gives "<=1;", while "40.00" and a
        // ".0" at the start stay.
        if (text[i] == '.' && i + 1 < text.size() && text[i + 1] == '0' && i > 0 &&
            std::isdigit(static_cast<unsigned char>(text[i - 1])) &&
            (i + 2 >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i + 2])))) {
            ++i;
            continue;
        }
        s += text[i];
    }
    return s;
}

} // namespace

std::string BaueSollwerteNebenpruefungen(const CStatistik &s, const CMaterialAnforderungen &a)
{
    std::string zeile;
    auto feld = [&](const char *code, int n) {
        return CStringTool(a.GetNebenpruefung(code)).GetField('|', n);
    };
    // Each cell ends with ';' even when empty, so the columns keep their places. Track ballast has
    // seven cells; otherwise there are six, VA_BRUCH giving two (fields 1 and 2).
    if (s.m_bGleisschotter) {
        for (const char *code :
             {"VA_GS_KORNFORM", "VA_GS_PLATTIGKEIT", "VA_GS_WASSER", "VA_GS_KRISTALL",
              "VA_GS_LAENGER100", "VA_GS_REINHEIT", "VA_GS_UMWELT"})
            zeile += FormatAnforderung(feld(code, 1), 1) + ";";
    } else {
        const std::string kornform = feld("VA_KORNF", 1);
        // The grain shape limit is prefixed with "<=" as it stands, not passed through
        // FormatAnforderung.
        zeile += (kornform.empty() ? std::string() : "<=" + kornform) + ";";
        zeile += FormatAnforderung(feld("VA_PLATT", 1), 1) + ";";
        zeile += FormatAnforderung(feld("VA_FLIESSK", 1), 1) + ";";
        zeile += FormatAnforderung(feld("VA_BRUCH", 1), 1) + ";" +
                 FormatAnforderung(feld("VA_BRUCH", 2), 1) + ";";
        zeile += FormatAnforderung(feld("VA_WASSERG", 1), 1) + ";";
    }
    return ohneNullNachkomma(zeile);
}

std::vector<std::string> BaueAnzeigeZeilen(CStatistik &s, const CStatistikDruckEinstellungen &e,
                                           CMaterialAnforderungen &a, const StatTabelle &t)
{
    std::vector<std::string> zeilen;
    // One line per test, three heading lines per 25 tests and 40 for the head and summary rows.
    zeilen.reserve(s.m_aVersuche.size() + s.m_aVersuche.size() / 25 * 3 + 40);
    std::vector<std::string> labels, werte;
    s.BaueKopf(labels, werte);
    // werte is indexed in step with labels, so BaueKopf must give it at least as many entries.
    for (std::size_t i = 0; i < labels.size(); ++i)
        zeilen.push_back("INFO:" + labels[i] + "|" + werte[i]);
    zeilen.push_back("HORIZ_LINIE:");

    // k[0] counts the flag in field 5 of group 0, k[1] all values of group 1, and k[2] to k[7]
    // fields 0 to 5 of group 2.
    std::array<Konformitaetszaehler, 8> k{};
    k[0].m_nGruppe = 0;
    k[0].m_nWert = 5;
    k[1].m_nGruppe = 1;
    for (int i = 2; i < 8; ++i) {
        k[std::size_t(i)].m_nGruppe = 2;
        k[std::size_t(i)].m_nWert = i - 2;
    }
    // qa holds one sample per sieve column of group 1, at most 10; of qb only the first five are
    // filled.
    std::array<StatQuantil, 10> qa, qb;
    const int n = std::min(t.nSiebe, 10);
    const std::string kopf[3] = {"SPKO1:" + t.Kopfzeile(0), "SPKO2:" + t.Kopfzeile(1),
                                 "SPKO3:" + t.Kopfzeile(2)};
    auto sammle = [](std::string_view wert, StatQuantil &q) {
        if (const std::optional<double> x = StatWert(wert))
            q.push_back(*x);
    };
    std::vector<std::string_view> g0, g1, g2;
    for (std::size_t i = 0; i < s.m_aVersuche.size(); ++i) {
        const std::string &v = s.m_aVersuche[i];
        // The three heading lines go before tests 0, 25, 50 and so on.
        if (i % 25 == 0)
            zeilen.insert(zeilen.end(), kopf, kopf + 3);
        const VersuchTeile teile(v);
        ZerlegeFelder(teile.gruppe[0], ';', g0);
        ZerlegeFelder(teile.gruppe[1], ';', g1);
        ZerlegeFelder(teile.gruppe[2], ';', g2);
        k[0].ZaehleFlag(Feld(g0, 5));
        k[1].ZaehleFelder(g1);
        for (int j = 2; j < 8; ++j)
            k[std::size_t(j)].ZaehleText(Feld(g2, std::size_t(j - 2)));
        for (int j = 0; j < n; ++j)
            sammle(Feld(g1, std::size_t(j)), qa[std::size_t(j)]);
        for (int j = 0; j < 5; ++j)
            sammle(Feld(g2, std::size_t(j)), qb[std::size_t(j)]);
        zeilen.push_back(v);
    }
    zeilen.push_back("TEXT:");

    // The two totals of groups 0 and 1 are written from m_nGesamt, so an empty group shows "0"
    // there, while the six others use GetAnzahl and stay blank: e.g. "{X12;10}{3;;5;...}".
    std::string pruefN =
        "{X" + std::to_string(k[0].m_nGesamt) + ";" + std::to_string(k[1].m_nGesamt) + "}{";
    std::string pruefNOk = "{X" + k[0].GetAnzahlOk() + ";" + k[1].GetAnzahlOk() + "}{";
    std::string pruefPzOk = "{X" + k[0].GetProzentOk() + ";" + k[1].GetProzentOk() + "}{";
    for (int j = 2; j < 8; ++j) {
        pruefN += k[std::size_t(j)].GetAnzahl() + ";";
        pruefNOk += k[std::size_t(j)].GetAnzahlOk() + ";";
        pruefPzOk += k[std::size_t(j)].GetProzentOk() + ";";
    }
    pruefN += "}";
    pruefNOk += "}";
    pruefPzOk += "}";

    // Each ends up as "{" + one quantile per sieve column + "}{" + five quantiles of group 2 +
    // "}", every quantile followed by ';'.
    std::string q05 = "{", q10 = "{";
    for (int j = 0; j < n; ++j) {
        StatQuantil &q = qa[std::size_t(j)];
        q.Sortiere();
        q05 += q.GetQuantil(5) + ";";
        q10 += q.GetQuantil(10) + ";";
    }
    q05 += "}{";
    q10 += "}{";
    for (StatQuantil &q : qb) {
        // Stops after qb[4]: qb[5] to qb[9] hold no values.
        if (&q - qb.data() >= 5)
            break;
        q.Sortiere();
        q05 += q.GetQuantil(5) + ";";
        q10 += q.GetQuantil(10) + ";";
    }
    q05 += "}";
    q10 += "}";

    // These values must be set before the summary rows below read them back by key.
    s.SetWert("S_PRUEFN", pruefN);
    s.SetWert("S_PRUEFNOK", pruefNOk);
    s.SetWert("S_PRUEFPZOK", pruefPzOk);
    s.SetWert("S_QUANTIL05", q05);
    s.SetWert("S_QUANTIL10", q10);
    s.SetWert("S_WTS", "{" + BaueWtsZeile(s, a) + "}{}");
    s.SetWert("S_SOLL",
              "{" + BaueSollZeile(s, a) + "}{" + BaueSollwerteNebenpruefungen(s, a) + "}");

    // Only material statistics get summary rows; row 3, the plant-typical grading, is left out for
    // track ballast.
    if (s.m_nArt == CStatistik::Material) {
        const std::vector<std::string> titel = StatZeilentitel();
        for (int r = 0; r < 13; ++r) {
            if (!IstStatZeileSichtbar(r, e))
                continue;
            if (r == 3 && s.m_bGleisschotter)
                continue;
            // titel and g_aStatZeilen share the row order, so r picks both the title and the key.
            zeilen.push_back("STATISTIK:" + titel[std::size_t(r)] + "|" +
                             s.Wert(g_aStatZeilen[std::size_t(r)].key));
        }
    }
    zeilen.push_back("HORIZ_LINIE:");
    return zeilen;
}
