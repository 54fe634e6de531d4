// Washed sievings drawn at random, through the wet page's logic, against a calculation of the
// washing-and-sieving method done here in whole tenths of a gram: a sieve passes what neither
// it nor a coarser sieve retained of M1, the smallest sieve passes the fines
// f = (M1 - M2 + P) / M1 written with one decimal, and every value is rounded half away from
// zero to the decimals shown.

#include "Auswertung.h"
#include "MaterialAnforderungen.h"
#include "SiebLogik.h"
#include "Versuch.h"
#include "Zahlen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

using namespace grado1;

namespace {

using Zehntel = std::int64_t; // tenths of a gram

// One sieving page's logic on a record, opened and computed once, as the program does.
struct NassSeite
{
    NassSeite(CVersuch v, bool kumulativ, bool gleisschotter)
        : versuch(std::move(v)), auswertung(versuch, anforderungen), logik(versuch, zustand)
    {
        auswertung.LadeAnforderungen(kStandardAuswahl);
        zustand.m_bAktiv = true;
        logik.m_bTrocken = false;
        logik.m_bKumulativ = kumulativ;
        logik.m_bGleisschotter = gleisschotter;
        // The program gives both pages the flag of the record.
        auswertung.m_bGleisschotter = gleisschotter;
        logik.SetAuswertung(&auswertung);
        logik.Oeffne();
        logik.Berechne();
    }
    CVersuch versuch;
    CMaterialAnforderungen anforderungen;
    CAuswertung auswertung;
    CSiebSeite zustand;
    CNassLogik logik;
};

std::string Zehntelgramm(Zehntel z)
{
    return std::to_string(z / 10) + "." + std::to_string(z % 10);
}

// a / b rounded half away from zero to an integer, b > 0.
std::int64_t Gerundet(std::int64_t a, std::int64_t b)
{
    return a >= 0 ? (2 * a + b) / (2 * b) : -((-2 * a + b) / (2 * b));
}

// An integer count of 10^-n written with n decimals.
std::string MitStellen(std::int64_t wert, int n)
{
    std::string s = std::to_string(wert < 0 ? -wert : wert);
    if (n > 0) {
        if (s.size() <= static_cast<std::size_t>(n))
            s.insert(0, static_cast<std::size_t>(n) + 1 - s.size(), '0');
        s.insert(s.size() - static_cast<std::size_t>(n), ".");
    }
    return (wert < 0 ? "-" : "") + s;
}

struct Sieb
{
    const char *text;
    double mm;
};

// Sizes of the usual towers, with the fines sieves below 0.09 mm.
const Sieb kSiebe[] = {{"125", 125},     {"100", 100},     {"80", 80},       {"63", 63},
                       {"50", 50},       {"45", 45},       {"40", 40},       {"31.5", 31.5},
                       {"22.4", 22.4},   {"16", 16},       {"11.2", 11.2},   {"8", 8},
                       {"5.6", 5.6},     {"4", 4},         {"2", 2},         {"1", 1},
                       {"0.5", 0.5},     {"0.25", 0.25},   {"0.125", 0.125}, {"0.09", 0.09},
                       {"0.063", 0.063}, {"0.045", 0.045}, {"0.02", 0.02}};

struct Fall
{
    std::vector<Sieb> siebe;     // descending
    std::vector<Zehntel> massen; // sieves, then the fines row P
    std::vector<bool> leer;      // rows typed empty (they count 0)
    Zehntel m1 = 0, m2 = 0;
    int nachkomma = 1;
    bool kumulativ = false;
    bool gleisschotter = false;
};

Fall Ziehe(std::mt19937 &zufall)
{
    const auto zahl = [&](std::int64_t von, std::int64_t bis) {
        return std::uniform_int_distribution<std::int64_t>(von, bis)(zufall);
    };
    Fall f;
    // Fewer than four rows give no percentages at all.
    const int n = static_cast<int>(zahl(3, 18));
    std::vector<Sieb> alle(std::begin(kSiebe), std::end(kSiebe));
    std::shuffle(alle.begin(), alle.end(), zufall);
    f.siebe.assign(alle.begin(), alle.begin() + n);
    std::sort(f.siebe.begin(), f.siebe.end(),
              [](const Sieb &a, const Sieb &b) { return a.mm > b.mm; });

    // Small samples too, down to a few grams; masses in tenths of a gram.
    switch (zahl(0, 3)) {
    case 0:
        f.m1 = zahl(10, 999);
        break;
    case 1:
        f.m1 = zahl(1000, 20000);
        break;
    default:
        f.m1 = zahl(20000, 500000);
        break;
    }
    f.m2 = f.m1 - zahl(0, f.m1 * 3 / 10);
    // A loss of 0 to 1 % of M2.
    const Zehntel verlust = zahl(0, 3) == 0 ? 0 : zahl(0, f.m2 / 100);
    Zehntel rest = f.m2 - verlust;
    std::vector<std::int64_t> gewichte(static_cast<std::size_t>(n) + 1);
    for (auto &g : gewichte)
        g = zahl(0, 4) == 0 ? 0 : zahl(1, 1000);
    if (zahl(0, 9) == 0) // all on one row
        for (std::size_t i = 0; i < gewichte.size(); ++i)
            gewichte[i] = i == static_cast<std::size_t>(zahl(0, n)) ? 1 : 0;
    std::int64_t summe = 0;
    for (auto g : gewichte)
        summe += g;
    if (summe == 0) {
        gewichte[0] = 1;
        summe = 1;
    }
    f.massen.resize(gewichte.size());
    for (std::size_t i = 0; i < gewichte.size(); ++i) {
        f.massen[i] = i + 1 == gewichte.size() ? rest : rest * gewichte[i] / summe;
        rest -= i + 1 == gewichte.size() ? 0 : f.massen[i];
    }
    f.nachkomma = static_cast<int>(zahl(0, 1));
    f.kumulativ = zahl(0, 3) == 0;
    // An empty row reads as 0, which entered cumulatively is no empty sieve.
    f.leer.resize(f.massen.size());
    for (std::size_t i = 0; i < f.massen.size(); ++i)
        f.leer[i] = !f.kumulativ && f.massen[i] == 0 && zahl(0, 1) == 0;
    f.gleisschotter = zahl(0, 5) == 0;
    return f;
}

std::string Beschreibe(const Fall &f)
{
    std::string s = "sieves";
    for (const Sieb &sieb : f.siebe)
        s += std::string(" ") + sieb.text;
    s += ", masses";
    for (Zehntel m : f.massen)
        s += " " + Zehntelgramm(m);
    s += ", M1 " + Zehntelgramm(f.m1) + ", M2 " + Zehntelgramm(f.m2) + ", decimals " +
         std::to_string(f.nachkomma) + (f.kumulativ ? ", cumulative" : "") +
         (f.gleisschotter ? ", ballast" : "");
    return s;
}

// The record: the sieves, the masses as typed and a requirement of 100 % at the top sieve.
CVersuch Datensatz(const Fall &f)
{
    std::string siebe, massen;
    Zehntel laufend = 0;
    for (std::size_t i = 0; i < f.massen.size(); ++i) {
        if (i < f.siebe.size())
            siebe += (i ? ";" : "") + std::string(f.siebe[i].text);
        laufend += f.massen[i];
        const Zehntel eingabe = f.kumulativ ? laufend : f.massen[i];
        massen += (i ? ";" : "") + (f.leer[i] ? std::string() : Zehntelgramm(eingabe));
    }
    CVersuch v;
    v.SetFeld(5, ";;Kies;;;;0/32;;");
    v.SetFeld(25, std::string("{0}{ID|Kies}{}{}{") + f.siebe[0].text + "|100_EQ|||0|1|||}{}{}");
    v.SetFeldTeil(6, 0, siebe);
    v.SetFeldTeil(7, 0, massen);
    v.SetFeldTeil(7, 2, "0");
    v.SetFeldTeil(7, 6, std::to_string(f.nachkomma));
    v.SetFeldTeil(7, 7, Zehntelgramm(f.m1));
    v.SetFeldTeil(7, 8, Zehntelgramm(f.m2));
    v.SetFeldTeil(7, 13, "0");
    v.SetFeldTeil(29, 0, "[VA_GRUND:1][VA_SIEBL:0]");
    return v;
}

struct Erwartung
{
    std::vector<std::string> durchgang; // as shown, "--" on the fines row
    std::vector<std::string> feld31;    // (3,1)
    std::string verlust, fein;
    std::string status; // the verdict of the top sieve's requirement
};

Erwartung Rechne(const Fall &f, const std::string &feinGezeigt)
{
    Erwartung e;
    const Zehntel m1 = f.m1, m2 = f.m2;
    const Zehntel p = f.massen.back();
    Zehntel alle = 0;
    for (Zehntel m : f.massen)
        alle += m;
    // Loss in % of M2 written with one decimal after adding 0.0001 %.
    const Zehntel verlust = m2 - alle;
    if (verlust < 0) {
        e.verlust = "--";
    } else {
        const std::int64_t zehntelProzent = (verlust * 1000000 + 501 * m2) / (1000 * m2);
        e.verlust = zehntelProzent > 1000 ? "--" : MitStellen(zehntelProzent, 1);
    }
    std::int64_t fein = Gerundet((m1 - m2 + p) * 1000, m1); // tenths of a percent
    // On an exact half the fines keep the rounding of their floating-point formula, which
    // falls either way; the smallest sieve passes them as shown.
    if ((m1 - m2 + p) * 2000 % m1 == 0 && (m1 - m2 + p) * 2000 / m1 % 2 != 0 &&
        feinGezeigt == MitStellen(fein - 1, 1))
        --fein;
    e.fein = fein >= 0 && fein <= 1000 ? MitStellen(fein, 1) : "--";
    const std::int64_t feinZehntel = e.fein == "--" ? 0 : fein;

    const int nachkomma = f.gleisschotter ? 1 : f.nachkomma;
    Zehntel zurueck = 0;
    const std::size_t siebe = f.siebe.size();
    for (std::size_t j = 0; j <= siebe; ++j) {
        zurueck += f.massen[j];
        if (j == siebe) {
            e.durchgang.push_back("--");
            e.feld31.push_back("0.0");
            break;
        }
        const int n = f.siebe[j].mm < 0.09 ? 1 : nachkomma;
        std::int64_t skala = 1;
        for (int k = 0; k < n; ++k)
            skala *= 10;
        std::string text;
        std::int64_t wert = 0; // in 10^-n percent
        if (j + 1 == siebe) {
            wert = n == 1 ? feinZehntel : Gerundet(feinZehntel, 10);
            text = MitStellen(wert, n);
        } else if (m1 - zurueck >= 0) {
            wert = Gerundet((m1 - zurueck) * 100 * skala, m1);
            text = MitStellen(wert, n);
        }
        e.durchgang.push_back(text);
        // (3,1) keeps the shown value with one decimal.
        e.feld31.push_back(text.empty() ? "0.0" : MitStellen(n == 1 ? wert : wert * 10, 1));
    }
    const std::string oben = e.durchgang[0];
    e.status = oben == "100.0" || oben == "100" ? "8" : "9";
    return e;
}

std::string Verbunden(const std::vector<std::string> &texte)
{
    std::string s;
    for (std::size_t i = 0; i < texte.size(); ++i)
        s += (i ? ";" : "") + texte[i];
    return s;
}

} // namespace

TEST(NassZufall, PassingsLossFinesAndVerdictFollowTheMethod)
{
    std::mt19937 zufall(69);
    int fehler = 0;
    for (int lauf = 0; lauf < 2000 && fehler < 10; ++lauf) {
        const Fall f = Ziehe(zufall);
        SCOPED_TRACE(Beschreibe(f));
        NassSeite s(Datensatz(f), f.kumulativ, f.gleisschotter);
        const Erwartung e = Rechne(f, s.logik.m_strFeinanteilProzent);
        std::vector<std::string> gezeigt;
        for (std::size_t i = 0; i < e.durchgang.size(); ++i)
            gezeigt.push_back(s.logik.m_astrDurchgangAnzeige[i]);
        const bool gleich = Verbunden(gezeigt) == Verbunden(e.durchgang) &&
                            s.versuch.GetFeldTeil(3, 1) == Verbunden(e.feld31) &&
                            s.logik.m_strSiebverlustProzent == e.verlust &&
                            s.logik.m_strFeinanteilProzent == e.fein &&
                            s.auswertung.m_strStatus == e.status;
        EXPECT_EQ(Verbunden(gezeigt), Verbunden(e.durchgang));
        EXPECT_EQ(s.versuch.GetFeldTeil(3, 1), Verbunden(e.feld31));
        EXPECT_EQ(s.logik.m_strSiebverlustProzent, e.verlust);
        EXPECT_EQ(s.logik.m_strFeinanteilProzent, e.fein);
        EXPECT_EQ(s.auswertung.m_strStatus, e.status);
        for (const std::string &t : gezeigt)
            EXPECT_EQ(t.find('-') == std::string::npos || t == "--", true) << t;
        fehler += gleich ? 0 : 1;
    }
}

// The old method knows no loss: the fines row holds M1 less the sieves, and a passing is what
// the finer rows hold, summed as the program always summed it, so a record of that method
// shows what it showed before.
TEST(NassZufall, TheOldMethodKeepsItsPassings)
{
    std::mt19937 zufall(1969);
    for (int lauf = 0; lauf < 300; ++lauf) {
        Fall f = Ziehe(zufall);
        f.kumulativ = false;
        f.leer.assign(f.massen.size(), false);
        Zehntel siebe = 0;
        for (std::size_t i = 0; i + 1 < f.massen.size(); ++i)
            siebe += f.massen[i];
        f.massen.back() = f.m1 - siebe;
        if (f.massen.back() <= 0)
            continue;
        SCOPED_TRACE(Beschreibe(f));
        CVersuch v = Datensatz(f);
        v.SetFeldTeil(7, 8, "");
        v.SetFeldTeil(7, 13, "1");
        NassSeite s(v, false, f.gleisschotter);

        const int nachkomma = f.gleisschotter ? 1 : f.nachkomma;
        const double m1 = LeseZahl(Zehntelgramm(f.m1));
        std::vector<std::string> alt(f.massen.size());
        double laufend = 0;
        for (std::size_t j = f.massen.size(); j-- > 0;) {
            const bool fein = j < f.siebe.size() && f.siebe[j].mm < 0.09;
            alt[j] = FormatFixed(std::fabs(laufend), fein || j == f.siebe.size() ? 1 : nachkomma);
            laufend = std::min(100.0, laufend + LeseZahl(Zehntelgramm(f.massen[j])) * (100 / m1));
        }
        alt.back() = "--";
        std::vector<std::string> gezeigt;
        for (std::size_t i = 0; i < alt.size(); ++i)
            gezeigt.push_back(s.logik.m_astrDurchgangAnzeige[i]);
        EXPECT_EQ(Verbunden(gezeigt), Verbunden(alt));
        EXPECT_EQ(s.logik.m_strFeinanteilProzent,
                  FormatFixed(LeseZahl(Zehntelgramm(f.massen.back())) * (100 / m1), 1));
    }
}
