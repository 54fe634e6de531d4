#include "KurvenDaten.h"

#include "LangFile.h"

#include "Dezimal.h"
#include "Zahlen.h"
#include "kurve/Kurve.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <tuple>
#include <utility>

namespace {

// Assigned as std::string rather than literals: GCC 12 warns falsely (-Wrestrict) on short
// literal assignments once they are inlined.
const std::string kFehlt = "-";
const std::string kUnbekanntText = "--";
const std::string kHazenUngueltig = "- (U >= 5)";

bool Unbekannt(double wert)
{
    return wert == KurvenDaten::kUnbekannt;
}

// Three significant decimals with an exponent of at least two digits: "3.200e-04".
std::string Wissenschaftlich(double wert)
{
    char buf[64];
    const auto [ptr, ec] =
        std::to_chars(buf, buf + sizeof buf, wert, std::chars_format::scientific, 3);
    return ec == std::errc() ? std::string(buf, ptr) : std::string();
}

// y of the curve at x. Unlike GetY the ends count: a curve whose first support point sits on
// the size has its measured passing there. Within half an axis unit is on the size, the
// resolution of every result.
bool WertAnStelle(const CKurve &kurve, double x, double &y)
{
    if (kurve.GetY(x, y))
        return true;
    const CPunktArray &p = kurve.GetAnzeigepunkte();
    if (p.empty())
        return false;
    if (std::fabs(x - p.front().x) <= 0.5) {
        y = p.front().y;
        return true;
    }
    if (std::fabs(x - p.back().x) <= 0.5) {
        y = p.back().y;
        return true;
    }
    return false;
}

} // namespace

KurvenDaten::KurvenDaten()
{
    Ruecksetzen();
}

void KurvenDaten::Ruecksetzen()
{
    for (double *wert : {&m_dD10, &m_dD15, &m_dD30, &m_dD50, &m_dD60, &m_dD85, &m_dP0002, &m_dP0063,
                         &m_dP2, &m_dP63, &m_dU, &m_dCc, &m_dK, &m_dKHazen, &m_dAnteilT,
                         &m_dAnteilU, &m_dAnteilS, &m_dAnteilG, &m_dAnteilX})
        *wert = -1;
    m_strK = kFehlt;
    m_strKHazen = kFehlt;
    m_strU = kFehlt;
    m_strCc = kFehlt;
    m_strBodengruppe = kFehlt;
    for (std::string *text :
         {&m_strAnteilT, &m_strAnteilU, &m_strAnteilS, &m_strAnteilG, &m_strAnteilX})
        *text = kFehlt;
}

void KurvenDaten::ErzeugeKennwertTabelle(std::vector<std::string> &zeilen, int nachkomma)
{
    Ruecksetzen();
    // The curve's smallest size with its passing; below it nobody may know the curve.
    const CPunktArray *const punkte = m_pKurve ? &m_pKurve->GetAnzeigepunkte() : nullptr;
    const bool alleUnbekannt = m_bUntenUnbekannt && (!punkte || punkte->empty());
    const CPunkt *const unten = m_bUntenUnbekannt && !alleUnbekannt ? &punkte->front() : nullptr;
    const struct
    {
        double prozent;
        double *d;
    } korngroessen[] = {{10, &m_dD10}, {15, &m_dD15}, {30, &m_dD30},
                        {50, &m_dD50}, {60, &m_dD60}, {85, &m_dD85}};
    for (const auto &k : korngroessen) {
        const int y = m_yAchse.Skaliere(k.prozent);
        double x = 0;
        // Down to the smallest known passing the grain size could lie anywhere below the curve.
        if (alleUnbekannt || (unten && y <= unten->y))
            *k.d = kUnbekannt;
        else if (m_pKurve && m_pKurve->GetX(y, x))
            *k.d = m_xAchse.Rueckskaliere(TruncToInt(x));
    }

    m_dP0002 = 0;
    m_dP0063 = 0;
    m_dP2 = 0;
    m_dP63 = 0;
    if (m_pKurve || alleUnbekannt) {
        const struct
        {
            double mm;
            double *p;
        } siebe[] = {{0.002, &m_dP0002}, {0.063, &m_dP0063}, {2, &m_dP2}, {63, &m_dP63}};
        bool gefunden = false;
        for (std::size_t i = 0; i < std::size(siebe); ++i) {
            const double x = m_xAchse.Skaliere(siebe[i].mm);
            double y = 0;
            if (!alleUnbekannt && WertAnStelle(*m_pKurve, x, y)) {
                *siebe[i].p = m_yAchse.Rueckskaliere(TruncToInt(y));
                if (i < 3)
                    gefunden = true;
            } else if (alleUnbekannt || (unten && x < unten->x)) {
                *siebe[i].p = kUnbekannt;
                // The curve lies above this size, so a larger one it misses lies above it.
                if (i < 3)
                    gefunden = true;
            } else if (gefunden) {
                // A smaller size lay on the curve: the curve ended below this one.
                *siebe[i].p = 100;
            }
        }
    }

    BerechneKennwerte(nachkomma);

    AddZeile(zeilen, "U [-]:|" + m_strU, "@U");
    AddZeile(zeilen, "Cc [-]:|" + m_strCc, "@C");
    AddZeile(zeilen, "T/U/S [M.-%]:|" + m_strAnteilT + "/" + m_strAnteilU + "/" + m_strAnteilS,
             "@T/U/S");
    AddZeile(zeilen, "G/X [M.-%]:|" + m_strAnteilG + "/" + m_strAnteilX, "@G/X");
    AddZeile(zeilen, "K (Korvald) [m/s]:|" + m_strK, "@K (Korvald)");
    AddZeile(zeilen, "K (Hazen) [m/s]:|" + m_strKHazen, "@K (Hazen)");
    AddZeile(zeilen, "d10 [mm]:|" + m_strD10, "@d10");
    AddZeile(zeilen, "d15 [mm]:|" + m_strD15, "@d15");
    AddZeile(zeilen, "d30 [mm]:|" + m_strD30, "@d30");
    AddZeile(zeilen, "d50 [mm]:|" + m_strD50, "@d50");
    AddZeile(zeilen, "d60 [mm]:|" + m_strD60, "@d60");
    AddZeile(zeilen, "d85 [mm]:|" + m_strD85, "@d85");
    std::string bodengruppe = "Bodengruppe";
    Z3ZLangFile::UebersetzeText(7244, bodengruppe);
    AddZeile(zeilen, bodengruppe + ":|" + m_strBodengruppe, "@Bodengruppe");
}

void KurvenDaten::BerechneKennwerte(int nachkomma)
{
    // Every derived value comes from the exact decimals shown for d and P and is rounded once
    // from its exact value: what is shown, judged and picks a factor is one value.
    const auto runde = [](double &wert, int n) {
        const CDezimal genau = LeseDezimal(FormatFixed(wert, n));
        wert = DezimalAlsZahl(genau);
        return genau;
    };
    const struct
    {
        double *d;
        std::string *text;
    } korngroessen[] = {{&m_dD10, &m_strD10}, {&m_dD15, &m_strD15}, {&m_dD30, &m_strD30},
                        {&m_dD50, &m_strD50}, {&m_dD60, &m_strD60}, {&m_dD85, &m_strD85}};
    for (const auto &k : korngroessen) {
        if (Unbekannt(*k.d)) {
            *k.text = kUnbekanntText;
            continue;
        }
        const std::string text = FormatFixed(*k.d, 3);
        *k.text = runde(*k.d, 3) <= CDezimal(1, 1000) ? kFehlt : text;
    }
    const CDezimal d10 = LeseDezimal(FormatFixed(m_dD10, 3));
    const CDezimal d30 = LeseDezimal(FormatFixed(m_dD30, 3));
    const CDezimal d60 = LeseDezimal(FormatFixed(m_dD60, 3));
    CDezimal p0002, p0063, p2, p63;
    for (const auto &[p, n, genau] :
         {std::tuple{&m_dP0002, 1, &p0002}, std::tuple{&m_dP0063, 1, &p0063},
          std::tuple{&m_dP2, nachkomma, &p2}, std::tuple{&m_dP63, nachkomma, &p63}})
        if (!Unbekannt(*p))
            *genau = runde(*p, n);

    // A value that needs an unknown one is unknown itself.
    const auto einer = [](std::initializer_list<double> werte) {
        return std::any_of(werte.begin(), werte.end(), Unbekannt);
    };
    if (einer({m_dD10, m_dD60})) {
        m_dU = kUnbekannt;
        m_dCc = kUnbekannt;
        m_strU = kUnbekanntText;
        m_strCc = kUnbekanntText;
        m_strK = kUnbekanntText;
    } else if (d10 > 0 && d60 > 0) {
        m_strU = FormatiereDezimal(d60 / d10, 1);
        m_strCc = FormatiereDezimal(d30 * d30 / (d60 * d10), 1);
        const CDezimal u = LeseDezimal(m_strU);
        m_dU = DezimalAlsZahl(u);
        m_dCc = ParseLeadingDouble(m_strCc);
        // U has one decimal: each bound lies between two values it can take.
        if (u >= 1) {
            double c = 0.011;
            if (u >= 20)
                c = 0.006;
            else if (u >= 10)
                c = 0.007;
            else if (u >= 5)
                c = 0.008;
            else if (u >= 3)
                c = 0.009;
            else if (u >= 2)
                c = 0.010;
            m_dK = c * m_dD10 * m_dD10;
            m_strK = Wissenschaftlich(m_dK);
        } else {
            m_strK = kFehlt;
        }
    }
    if (m_dD10 > 0) {
        m_dKHazen = 0.0116 * m_dD10 * m_dD10;
        m_strKHazen = Wissenschaftlich(m_dKHazen);
    }
    // Hazen's rule holds only for uniform soils.
    if (m_dU >= 5)
        m_strKHazen = kHazenUngueltig;
    if (einer({m_dD10, m_dU})) {
        m_dKHazen = kUnbekannt;
        m_strKHazen = kUnbekanntText;
    }

    m_strBodengruppe = kFehlt;
    if (einer({m_dU, m_dCc, m_dP0063, m_dP2})) {
        m_strBodengruppe = kUnbekanntText;
    } else if (m_dU > 0 && m_dCc > 0 && p0063 >= 0 && p2 >= 0) {
        if (p0063 < 5) {
            const char art = p2 > 60 ? 'S' : 'G';
            char abstufung = 'I';
            if (m_dU <= 6)
                abstufung = 'E';
            else if (m_dCc >= 1 && m_dCc <= 3)
                abstufung = 'W';
            m_strBodengruppe = {art, abstufung};
        } else if (p0063 <= 15) {
            m_strBodengruppe = p2 > 60 ? "SU, ST" : "GU, GT";
        } else if (p0063 <= 40) {
            m_strBodengruppe = p2 <= 60 ? "GU*, GT*" : "SU*, ST*";
        }
    }

    // The shares are differences of the exact passings, kept for the table's texts.
    const auto anteil = [](double &wert, std::string &text, const CDezimal &genau, int n) {
        wert = DezimalAlsZahl(genau);
        text = FormatiereDezimal(genau, n);
    };
    const auto unbekannt = [](double &wert, std::string &text) {
        wert = kUnbekannt;
        text = kUnbekanntText;
    };
    for (std::string *text :
         {&m_strAnteilT, &m_strAnteilU, &m_strAnteilS, &m_strAnteilG, &m_strAnteilX})
        *text = kFehlt;
    m_dAnteilU = -1;
    m_dAnteilS = -1;
    m_dAnteilG = -1;
    m_dAnteilX = -1;
    if (Unbekannt(m_dP0002))
        unbekannt(m_dAnteilT, m_strAnteilT);
    else if (m_dP0002 >= 0)
        anteil(m_dAnteilT, m_strAnteilT, p0002, 0);
    else
        m_dAnteilT = m_dP0002;
    if (einer({m_dP0002, m_dP0063}))
        unbekannt(m_dAnteilU, m_strAnteilU);
    else if (p0063 > 0)
        anteil(m_dAnteilU, m_strAnteilU, p0002 > 0 ? p0063 - p0002 : p0063, 1);
    if (einer({m_dP0063, m_dP2}))
        unbekannt(m_dAnteilS, m_strAnteilS);
    else if (p2 > 0)
        anteil(m_dAnteilS, m_strAnteilS, p0063 > 0 ? p2 - p0063 : p2, 1);
    if (einer({m_dP2, m_dP63}))
        unbekannt(m_dAnteilG, m_strAnteilG);
    else if (p2 > 0)
        anteil(m_dAnteilG, m_strAnteilG, (p63 > 0 ? p63 : CDezimal(100)) - p2, 0);
    if (Unbekannt(m_dP63))
        unbekannt(m_dAnteilX, m_strAnteilX);
    else if (p63 > 0)
        anteil(m_dAnteilX, m_strAnteilX, 100 - p63, 0);
}

void KurvenDaten::AddZeile(std::vector<std::string> &zeilen, std::string zeile,
                           const std::string &schluessel) const
{
    if (m_strKennwertAuswahl.find(schluessel) == std::string::npos)
        zeile += "|0";
    zeilen.push_back(std::move(zeile));
}
