// Washed sievings drawn at random, through the wet page's logic, against a calculation of the
// washing-and-sieving method done here in whole tenths of a gram: a sieve passes what neither
// it nor a coarser sieve retained of M1, the smallest sieve passes the fines
// f = (M1 - M2 + P) / M1, and every value is rounded half away from zero, once, from its exact
// value to the decimals shown. Without M2, or with fines outside 0 to 100 %, the smallest sieve
// has no passing; masses 1 % lighter or heavier than M2 ask for a repeat.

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

// How M2 relates to the masses and to M1.
enum class M2Art {
    Verlust,      // a loss of 0 to 1 % of M2
    UmEinProzent, // masses up to 1.2 % lighter or heavier than M2
    Fehlt,        // M2 left empty or typed 0
    UeberM1,      // M2 above M1
};

struct Fall
{
    std::vector<Sieb> siebe;     // descending
    std::vector<Zehntel> massen; // sieves, then the fines row P
    std::vector<bool> leer;      // rows typed empty (they count 0)
    Zehntel m1 = 0, m2 = 0;
    M2Art art = M2Art::Verlust;
    bool m2Leer = false;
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
    const std::int64_t wahl = zahl(0, 9);
    f.art = wahl < 5   ? M2Art::Verlust
            : wahl < 8 ? M2Art::UmEinProzent
            : wahl < 9 ? M2Art::Fehlt
                       : M2Art::UeberM1;
    // The masses: what M2 holds less a loss, or more by a gain; never more than M1, so that
    // every sieve passes something.
    Zehntel rest = 0;
    switch (f.art) {
    case M2Art::Verlust:
        f.m2 = f.m1 - zahl(0, f.m1 * 3 / 10);
        rest = f.m2 - (zahl(0, 3) == 0 ? 0 : zahl(0, f.m2 / 100));
        break;
    case M2Art::UmEinProzent:
        f.m2 = f.m1 - zahl(f.m1 * 2 / 100, f.m1 * 3 / 10);
        rest = f.m2 + f.m2 * zahl(-120, 120) / 10000;
        break;
    case M2Art::Fehlt:
        f.m2Leer = zahl(0, 1) == 0;
        rest = f.m1 - zahl(0, f.m1 * 3 / 10);
        break;
    case M2Art::UeberM1:
        f.m2 = f.m1 + zahl(1, f.m1 / 5 + 1);
        rest = f.m1 - zahl(0, f.m1 * 3 / 10);
        break;
    }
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
    s += ", M1 " + Zehntelgramm(f.m1) + ", M2 " + (f.m2Leer ? "empty" : Zehntelgramm(f.m2)) +
         ", decimals " + std::to_string(f.nachkomma) + (f.kumulativ ? ", cumulative" : "") +
         (f.gleisschotter ? ", ballast" : "");
    return s;
}

// The record: the sieves, the masses as typed, a requirement of 100 % at the top sieve and one
// at the smallest sieve that any passing meets.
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
    v.SetFeld(25, std::string("{0}{ID|Kies}{}{}{") + f.siebe[0].text + "|100_EQ|||0|1|||@" +
                      f.siebe.back().text + "|0-100|||0|1|||}{}{}");
    v.SetFeldTeil(6, 0, siebe);
    v.SetFeldTeil(7, 0, massen);
    v.SetFeldTeil(7, 2, "0");
    v.SetFeldTeil(7, 6, std::to_string(f.nachkomma));
    v.SetFeldTeil(7, 7, Zehntelgramm(f.m1));
    v.SetFeldTeil(7, 8, f.m2Leer ? std::string() : Zehntelgramm(f.m2));
    v.SetFeldTeil(7, 13, "0");
    v.SetFeldTeil(29, 0, "[VA_GRUND:1][VA_SIEBL:0]");
    return v;
}

struct Erwartung
{
    std::vector<std::string> durchgang; // as shown, "--" on the fines row
    std::vector<std::string> feld31;    // (3,1)
    std::string verlust, fein;
    bool warnung = false, schwerer = false;
    std::string status; // the verdict of the two requirements
};

// Tenths of a percent of a mass in M2, as the loss is shown: rounded once, half up.
std::int64_t ZehntelProzent(Zehntel masse, Zehntel m2)
{
    return (masse * 2000 + m2) / (2 * m2);
}

Erwartung Rechne(const Fall &f)
{
    Erwartung e;
    const Zehntel m1 = f.m1, m2 = f.m2Leer ? 0 : f.m2;
    const Zehntel p = f.massen.back();
    Zehntel alle = 0;
    for (Zehntel m : f.massen)
        alle += m;
    e.verlust = "--";
    if (m2 > 0 && alle <= m2) {
        const std::int64_t zehntel = ZehntelProzent(m2 - alle, m2);
        if (zehntel <= 1000) {
            e.verlust = MitStellen(zehntel, 1);
            e.warnung = zehntel >= 10;
        }
    } else if (m2 > 0) {
        e.schwerer = e.warnung = ZehntelProzent(alle - m2, m2) >= 10;
    }
    // The fines and the smallest sieve's passing, both from (M1 - M2 + P) / M1.
    const Zehntel feinMasse = m1 - m2 + p;
    const bool feinBekannt = m2 > 0 && feinMasse >= 0 && feinMasse <= m1;
    e.fein = feinBekannt ? MitStellen(Gerundet(feinMasse * 1000, m1), 1) : "--";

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
        if (j + 1 == siebe && !feinBekannt) {
            e.durchgang.push_back("--");
            e.feld31.push_back("");
            continue;
        }
        std::string text;
        const Zehntel durch = j + 1 == siebe ? feinMasse : m1 - zurueck;
        if (j + 1 == siebe || m1 - zurueck >= 0)
            text = MitStellen(Gerundet(durch * 100 * skala, m1), n);
        e.durchgang.push_back(text);
        // (3,1) keeps the computed passing with one decimal, whatever decimals show it.
        e.feld31.push_back(text.empty() ? "0.0" : MitStellen(Gerundet(durch * 1000, m1), 1));
    }
    // Judged on the passing handed on, with one decimal whatever decimals show it.
    e.status = e.feld31[0] == "100.0" && feinBekannt ? "8" : "9";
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
        const Erwartung e = Rechne(f);
        std::vector<std::string> gezeigt;
        for (std::size_t i = 0; i < e.durchgang.size(); ++i)
            gezeigt.push_back(s.logik.m_astrDurchgangAnzeige[i]);
        const bool gleich =
            Verbunden(gezeigt) == Verbunden(e.durchgang) &&
            s.versuch.GetFeldTeil(3, 1) == Verbunden(e.feld31) &&
            s.logik.m_strSiebverlustProzent == e.verlust &&
            s.logik.m_strFeinanteilProzent == e.fein && s.logik.m_bVerlustWarnung == e.warnung &&
            s.logik.m_bSchwererAlsM2 == e.schwerer && s.auswertung.m_strStatus == e.status;
        EXPECT_EQ(Verbunden(gezeigt), Verbunden(e.durchgang));
        EXPECT_EQ(s.versuch.GetFeldTeil(3, 1), Verbunden(e.feld31));
        EXPECT_EQ(s.logik.m_strSiebverlustProzent, e.verlust);
        EXPECT_EQ(s.logik.m_strFeinanteilProzent, e.fein);
        EXPECT_EQ(s.logik.m_bVerlustWarnung, e.warnung);
        EXPECT_EQ(s.logik.m_bSchwererAlsM2, e.schwerer);
        EXPECT_EQ(s.auswertung.m_strStatus, e.status);
        for (const std::string &t : gezeigt)
            EXPECT_EQ(t.find('-') == std::string::npos || t == "--", true) << t;
        fehler += gleich ? 0 : 1;
    }
}

// The old method knows no loss: the fines row holds M1 less the sieves, and a passing is what
// the finer rows hold, summed exactly and rounded once, half up (fines 25.2 g and 5.3 g above
// them of 1000 g pass 3.05 %, 3.1 with one decimal).
TEST(NassZufall, TheOldMethodKeepsItsPassings)
{
    std::mt19937 zufall(1969);
    for (int lauf = 0; lauf < 300; ++lauf) {
        Fall f = Ziehe(zufall);
        f.kumulativ = false;
        if (lauf == 0) {
            f.siebe = {{"8", 8}, {"4", 4}, {"2", 2}, {"1", 1}, {"0.063", 0.063}};
            f.massen = {3000, 3000, 2000, 1695, 53, 0};
            f.m1 = 10000;
            f.nachkomma = 1;
            f.gleisschotter = false;
        }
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
        std::vector<std::string> alt(f.massen.size());
        Zehntel feiner = 0;
        for (std::size_t j = f.massen.size(); j-- > 0;) {
            const bool fein = j < f.siebe.size() && f.siebe[j].mm < 0.09;
            const int stellen = fein || j == f.siebe.size() ? 1 : nachkomma;
            const std::int64_t skala = stellen == 1 ? 10 : 1;
            alt[j] =
                MitStellen(std::min(100 * skala, Gerundet(feiner * 100 * skala, f.m1)), stellen);
            feiner += f.massen[j];
        }
        alt.back() = "--";
        if (lauf == 0)
            EXPECT_EQ(alt[3], "3.1");
        std::vector<std::string> gezeigt;
        for (std::size_t i = 0; i < alt.size(); ++i)
            gezeigt.push_back(s.logik.m_astrDurchgangAnzeige[i]);
        EXPECT_EQ(Verbunden(gezeigt), Verbunden(alt));
        EXPECT_EQ(s.logik.m_strFeinanteilProzent,
                  MitStellen(Gerundet(f.massen.back() * 1000, f.m1), 1));
    }
}
