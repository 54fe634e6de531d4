// Sievings entered as a user enters them, drawn at random: typed row by row in every spelling a
// number field takes (',' ':' ';', more decimals than shown, leading zeros, blanks, rows left
// empty), cumulatively, or through the three-sievings, the two-stage and the four-column aid, in
// single or cumulative entry; then stored and opened again. What the page shows and the record
// keeps is checked against the method worked here by hand in whole tenths of a gram: a typed entry
// counts as its digits rounded half up to a tenth, and a share is exact until it is rounded once,
// half up, to the decimals shown.
//
// Washed: a sieve passes what neither it nor a coarser sieve retained of M1, the smallest sieve
// passes the fines f = (M1 - M2 + P) / M1; without M2, or with f outside 0 to 100 %, it has no
// passing. Dry: the shares of sum plus loss, the rounding remainder to the largest row, the
// passings from the retained shares as shown. Both: the fineness number k, the retained shares
// as shown added down to each standard sieve, divided by 100 and rounded once, half up.

#include "4SpaltenDlg.h"
#include "Eing2StufDlg.h"
#include "Eing3SiebDlg.h"
#include "PropPage1.h"
#include "PropPageNass.h"
#include "SiebFenster.h"
#include "VonHand.h"
#include "platform/Dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace grado1;

namespace {

using Nass = Fenster<CPropPageNass>;
using Trocken = Fenster<CPropPage1>;
using Zahl = std::int64_t;

// ---- by hand ----

// A typed text as the lab reads it, in tenths: blanks do not count, ',' ':' ';' are a decimal
// point, the digits beyond the first decimal round it half up. Empty: nothing typed.
std::optional<Zahl> Zehntel(const std::string &getippt)
{
    std::string t;
    for (char c : getippt)
        if (c != ' ')
            t += c == ',' || c == ':' || c == ';' ? '.' : c;
    if (t.empty())
        return std::nullopt;
    Zahl ganz = 0;
    std::size_t i = 0;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i)
        ganz = ganz * 10 + (t[i] - '0');
    int erste = 0, zweite = 0;
    if (i < t.size() && t[i] == '.') {
        if (i + 1 < t.size())
            erste = t[i + 1] - '0';
        if (i + 2 < t.size())
            zweite = t[i + 2] - '0';
    }
    return ganz * 10 + erste + (zweite >= 5 ? 1 : 0);
}

using vonhand::Runde;
using vonhand::Text;
using vonhand::Verbunden;

struct Sieb
{
    const char *text;
    double mm;
    bool fein() const { return mm < 0.09; } // its passing has one decimal always
};

const Sieb kSiebe[] = {{"125", 125},   {"100", 100},     {"80", 80},       {"63", 63},
                       {"56", 56},     {"45", 45},       {"40", 40},       {"31.5", 31.5},
                       {"22.4", 22.4}, {"16", 16},       {"11.2", 11.2},   {"8", 8},
                       {"5.6", 5.6},   {"4", 4},         {"2", 2},         {"1", 1},
                       {"0.5", 0.5},   {"0.25", 0.25},   {"0.125", 0.125}, {"0.09", 0.09},
                       {"0.08", 0.08}, {"0.071", 0.071}, {"0.063", 0.063}, {"0.045", 0.045}};

enum class Weg { Zeilen, Kumulativ, DreiSiebungen, ZweiStufen, VierSpalten };

// What the user enters.
struct Fall
{
    std::vector<Sieb> siebe;         // descending
    std::vector<std::string> zeilen; // typed per row, sieves then the fines row or pan
    std::string m1, m2;              // washed; dry: m1 is the initial mass
    int nachkomma = 0;
    bool gleisschotter = false;
    Weg weg = Weg::Zeilen;
    // Three sievings and four columns: per row the texts of each weighing; the mass rows.
    std::vector<std::array<std::string, 4>> teile;
    std::array<std::string, 4> m1Teile, m2Teile;
    bool mittel = false;
    // Two stages: the row of the smallest upper sieve, G and G2.
    int kleinstesOben = 1;
    std::string g, g2;
    // A requirement "<= grenze" at the sieve of row anforderungZeile.
    int anforderungZeile = 0;
    std::string grenze = "0";
    // An aid on a page that takes its masses cumulatively: its residue columns are running
    // totals too (the lower tower's from 0), an empty cell below a reading carries it.
    bool kumulativ = false;
};

struct Erwartung
{
    bool genug = false; // percentages are computed
    std::vector<std::string> eingaben, rueckstand, rueckstand2, durchgang;
    std::string m1, m2, verlust, fein, summe, summeRueckstand;
    bool warnung = false, schwerer = false;
    std::string feld31, feld10, statistik, status;
    std::string k; // empty: a standard sieve below a present one is missing
};

// (3,10): the passings as shown, every full passing of a run but its last as '-' (ballast keeps
// each), the last row '-'.
std::string Bericht(std::vector<std::string> durchgang, bool gleisschotter)
{
    const auto voll = [](const std::string &t) { return t == "100" || t == "100.0"; };
    if (!gleisschotter)
        for (std::size_t j = 0; j + 1 < durchgang.size(); ++j)
            if (voll(durchgang[j]) && voll(durchgang[j + 1]))
                durchgang[j] = "-";
    durchgang.back() = "-";
    return Verbunden(durchgang);
}

// The requirement of the case, judged on the passing of its sieve as handed on in (3,1), with
// one decimal whatever decimals show it (nothing shown: nothing to judge).
std::string Status(const Fall &f, const std::vector<std::string> &durchgang,
                   const std::vector<std::string> &feld31)
{
    const std::size_t z = std::size_t(f.anforderungZeile);
    if (durchgang[z] == "--")
        return "9";
    const Zahl wert = feld31[z].empty() ? 0 : *Zehntel(feld31[z]);
    return wert <= *Zehntel(f.grenze) ? "8" : "9";
}

// A column of running totals as the lab reads it: an empty cell below a reading has nothing
// more on its sieve; above the first reading nothing is weighed.
std::vector<std::optional<Zahl>> Getragen(const std::vector<std::string> &texte)
{
    std::vector<std::optional<Zahl>> gelesen;
    std::optional<Zahl> letzte;
    for (const std::string &t : texte) {
        if (const auto z = Zehntel(t))
            letzte = z;
        gelesen.push_back(letzte);
    }
    return gelesen;
}

// The sievings of the three-sievings aid that were made: those with any residue typed.
int Gemacht(const Fall &f)
{
    int gemacht = 0;
    for (std::size_t c = 0; c < 3; ++c)
        gemacht += std::any_of(f.teile.begin(), f.teile.end(),
                               [&](const auto &zeile) { return !zeile[c].empty(); });
    return gemacht;
}

// An aid in cumulative entry: the running total the page takes per row, in tenths. A row the aid
// leaves empty has nothing on its sieve: it lands as the total above it, and above the first
// total it lands empty (none: the page keeps it so and reads 0).
std::vector<std::optional<Zahl>> KumulativGelandet(const Fall &f)
{
    const std::size_t zeilen = f.zeilen.size();
    std::vector<std::optional<Zahl>> wert(zeilen);
    if (f.weg == Weg::ZweiStufen) {
        const std::size_t oben = std::size_t(f.kleinstesOben) + 1;
        const std::vector<std::string> texte(f.zeilen.begin(), f.zeilen.end());
        const auto obere = Getragen({texte.begin(), texte.begin() + std::ptrdiff_t(oben)});
        const auto untere = Getragen({texte.begin() + std::ptrdiff_t(oben), texte.end()});
        // G1 is the total on the smallest upper sieve; a lower row lands at G1 plus the masses
        // on each lower sieve down to it, each its reading less the one above it scaled by
        // (G - G1) / G2 and rounded once, as typed mass by mass.
        const Zahl g1 = obere.back().value_or(0);
        const auto g2 = Zehntel(f.g2);
        const Zahl g = Zehntel(f.g).value_or(0);
        Zahl unten = g1, vorher = 0;
        for (std::size_t i = 0; i < zeilen; ++i) {
            if (i < oben) {
                wert[i] = Zehntel(f.zeilen[i]);
            } else if (g2 && *g2 > 0 && !f.g.empty()) {
                const Zahl gelesen = untere[i - oben].value_or(0);
                unten += Runde((gelesen - vorher) * (g - g1), *g2);
                vorher = gelesen;
                wert[i] = unten;
            }
        }
    } else {
        // Three sievings or four columns: the readings of each weighing, summed or averaged
        // over the weighings that have one.
        const int spalten = f.weg == Weg::VierSpalten ? 4 : 3;
        const std::size_t aidZeilen = f.weg == Weg::VierSpalten ? zeilen - 1 : zeilen;
        std::vector<std::vector<std::optional<Zahl>>> spalte;
        for (int c = 0; c < spalten; ++c) {
            std::vector<std::string> texte;
            for (std::size_t i = 0; i < aidZeilen; ++i)
                texte.push_back(f.teile[i][std::size_t(c)]);
            spalte.push_back(Getragen(texte));
        }
        // A mean is each sieve's own, rounded once, and run up as typed mass by mass.
        Zahl vorher = 0, mittel = 0;
        for (std::size_t i = 0; i < aidZeilen; ++i) {
            Zahl summe = 0;
            for (const auto &s : spalte)
                summe += s[i].value_or(0);
            mittel += Runde(summe - vorher, std::max(Gemacht(f), 1));
            vorher = summe;
            if (summe > 0)
                wert[i] = f.mittel ? mittel : summe;
        }
        // The washed aid has no fines row: its running total is typed on the page.
        if (f.weg == Weg::VierSpalten)
            wert[zeilen - 1] = Zehntel(f.zeilen.back()).value_or(0);
    }
    std::vector<std::optional<Zahl>> gelandet;
    std::optional<Zahl> oben;
    for (const auto &w : wert)
        gelandet.push_back(oben = w ? w : oben);
    return gelandet;
}

// k from the sieves' retained shares as shown, in tenths of a per cent: the residue down to each
// standard sieve added, /100, half up to two decimals. Standard sieves may be missing only above
// the first one present.
std::string Koernungsziffer(const Fall &f, const std::vector<std::string> &rueckstand)
{
    const double standard[] = {63, 31.5, 16, 8, 4, 2, 1, 0.5, 0.25};
    Zahl rest = 0, summe = 0;
    std::vector<bool> da(std::size(standard));
    for (std::size_t j = 0; j < f.siebe.size(); ++j) {
        rest += *Zehntel(rueckstand[j]);
        for (std::size_t s = 0; s < std::size(standard); ++s)
            if (f.siebe[j].mm == standard[s]) {
                da[s] = true;
                summe += rest;
            }
    }
    const auto erstes = std::find(da.begin(), da.end(), true);
    if (std::find(erstes, da.end(), false) != da.end())
        return "";
    return Text(Runde(summe, 10), 2);
}

// The masses of the rows in tenths as the aid or the page gives them, with the entries shown.
std::vector<Zahl> Massen(const Fall &f, Erwartung &e, std::optional<Zahl> &m1,
                         std::optional<Zahl> &m2)
{
    const std::size_t zeilen = f.zeilen.size();
    std::vector<Zahl> masse(zeilen);
    // Sum of the weighings typed, or their mean; nothing above 0: an empty row. A sieve's mean
    // is over the sievings made (an empty cell weighs 0), a sample mass's over those typed.
    const int gemacht = Gemacht(f);
    const auto summiere = [&](const std::array<std::string, 4> &texte,
                              bool probe = false) -> std::optional<Zahl> {
        Zahl summe = 0;
        int anzahl = 0;
        for (const std::string &t : texte)
            if (const auto z = Zehntel(t)) {
                summe += *z;
                ++anzahl;
            }
        if (summe <= 0)
            return std::nullopt;
        return f.mittel ? Runde(summe, probe ? anzahl : std::max(gemacht, 1)) : summe;
    };
    Zahl vorher = 0, g = 0, oben = 0;
    for (int i = 0; i <= f.kleinstesOben; ++i)
        oben += Zehntel(f.zeilen[std::size_t(i)]).value_or(0);
    g = Zehntel(f.g).value_or(0);
    const std::vector<std::optional<Zahl>> gelandet =
        f.kumulativ ? KumulativGelandet(f) : std::vector<std::optional<Zahl>>{};
    for (std::size_t i = 0; i < zeilen; ++i) {
        if (f.kumulativ) {
            // The page shows the running totals and takes their differences.
            masse[i] = gelandet[i].value_or(0) - vorher;
            vorher = gelandet[i].value_or(0);
            e.eingaben.push_back(gelandet[i] ? Text(*gelandet[i], 1) : "");
            continue;
        }
        Zahl z = 0;
        switch (f.weg) {
        case Weg::Zeilen:
        case Weg::Kumulativ:
            z = Zehntel(f.zeilen[i]).value_or(0);
            masse[i] = f.weg == Weg::Kumulativ ? z - vorher : z;
            vorher = z;
            break;
        case Weg::DreiSiebungen:
            masse[i] = z = summiere(f.teile[i]).value_or(0);
            break;
        case Weg::VierSpalten:
            // The washed aid has no fines row: that one is typed on the page.
            z = i + 1 < zeilen ? summiere(f.teile[i]).value_or(0)
                               : Zehntel(f.zeilen[i]).value_or(0);
            masse[i] = z;
            break;
        case Weg::ZweiStufen: {
            // Upper rows as weighed; a lower row scaled by (G - upper) / G2.
            const auto g2 = Zehntel(f.g2);
            if (int(i) <= f.kleinstesOben)
                z = Zehntel(f.zeilen[i]).value_or(0);
            else if (g2 && *g2 > 0 && !f.g.empty())
                z = Runde(Zehntel(f.zeilen[i]).value_or(0) * (g - oben), *g2);
            masse[i] = z;
            break;
        }
        }
        e.eingaben.push_back(Text(z, 1));
    }
    m1 = Zehntel(f.m1);
    m2 = Zehntel(f.m2);
    if (f.weg == Weg::DreiSiebungen) {
        m1 = summiere(f.m1Teile, true);
        m2 = summiere(f.m2Teile, true);
    } else if (f.weg == Weg::ZweiStufen) {
        m2 = Zehntel(f.g);
    }
    return masse;
}

Erwartung RechneNass(const Fall &f)
{
    Erwartung e;
    std::optional<Zahl> m1, m2;
    const std::vector<Zahl> masse = Massen(f, e, m1, m2);
    const std::size_t n = f.siebe.size();
    e.m1 = m1 ? Text(*m1, 1) : "";
    e.m2 = m2 ? Text(*m2, 1) : "";
    const Zahl M1 = m1.value_or(0), M2 = m2.value_or(0);

    Zahl alle = 0;
    for (Zahl m : masse)
        alle += m;
    const Zahl p = masse[n];
    // Loss or gain in tenths of a per cent of M2, rounded once, half up.
    const auto zehntelProzent = [&](Zahl masse) { return Runde(masse * 1000, M2); };
    e.verlust = "--";
    if (M2 > 0 && alle > M2) {
        e.schwerer = e.warnung = zehntelProzent(alle - M2) >= 10;
    } else if (M2 > 0) {
        e.verlust = Text(zehntelProzent(M2 - alle), 1);
        e.warnung = zehntelProzent(M2 - alle) >= 10;
    }
    const Zahl feinMasse = M1 - M2 + p;
    const bool feinBekannt = M2 > 0 && M1 > 0 && feinMasse >= 0 && feinMasse <= M1;
    e.fein = feinBekannt ? Text(Runde(feinMasse * 1000, M1), 1) : "--";

    // Percentages need M1 of 1 g and four rows.
    e.genug = M1 >= 10 && n >= 3;
    if (!e.genug)
        return e;
    const int nachkomma = f.gleisschotter ? 1 : f.nachkomma;
    Zahl zurueck = 0, summe2 = 0; // summe2 in hundredths
    std::vector<std::string> feld31, statistik;
    for (std::size_t j = 0; j < n; ++j) {
        zurueck += masse[j];
        e.rueckstand.push_back(Text(Runde(masse[j] * 1000, M1), 1));
        e.rueckstand2.push_back(Text(Runde(masse[j] * 10000, M1), 2));
        summe2 += Runde(masse[j] * 10000, M1);
        const int stellen = f.siebe[j].fein() ? 1 : nachkomma;
        const Zahl skala = stellen == 1 ? 10 : 1;
        if (j + 1 == n && !feinBekannt) {
            e.durchgang.push_back("--");
            feld31.push_back("");
            continue;
        }
        const Zahl wert = j + 1 == n ? Runde(feinMasse * 100 * skala, M1)
                                     : Runde((M1 - zurueck) * 100 * skala, M1);
        // Sieves holding more than M1 leave nothing to show, and the record 0.
        const bool zeigbar = wert <= 100 * skala && (j + 1 == n || M1 >= zurueck);
        e.durchgang.push_back(zeigbar ? Text(wert, stellen) : "");
        // (3,1): the computed passing with one decimal, whatever decimals show it.
        const Zahl zehntel =
            j + 1 == n ? Runde(feinMasse * 1000, M1) : Runde((M1 - zurueck) * 1000, M1);
        feld31.push_back(Text(zeigbar ? zehntel : 0, 1));
    }
    e.rueckstand.push_back(e.fein);
    e.rueckstand2.push_back(e.fein);
    summe2 += feinBekannt ? Runde(feinMasse * 1000, M1) * 10 : 0;
    e.durchgang.push_back("--");
    feld31.push_back("0.0");
    e.k = Koernungsziffer(f, e.rueckstand);
    e.summe = Text(alle, 1);
    e.summeRueckstand = Text(Runde(summe2, 10), 1);
    e.feld31 = Verbunden(feld31);

    std::vector<std::string> bericht(e.durchgang.begin(), e.durchgang.end());
    if (!feinBekannt)
        bericht[n - 1].clear();
    e.feld10 = Bericht(bericht, f.gleisschotter);
    // From the smallest sieve up; without any passing no list at all.
    bool gefuellt = false;
    for (std::size_t j = n; j-- > 0;) {
        statistik.push_back(bericht[j]);
        gefuellt = gefuellt || !bericht[j].empty();
    }
    e.statistik = gefuellt ? Verbunden(statistik) : "";
    e.status = Status(f, e.durchgang, feld31);
    return e;
}

Erwartung RechneTrocken(const Fall &f)
{
    Erwartung e;
    std::optional<Zahl> m1, m2;
    const std::vector<Zahl> masse = Massen(f, e, m1, m2);
    if (f.weg == Weg::ZweiStufen)
        m1 = m2;
    const std::size_t n = f.siebe.size();
    Zahl summe = 0;
    for (Zahl m : masse)
        summe += m;
    const Zahl anfang = m1.value_or(0);
    const bool mitVerlust = m1 && anfang >= summe;
    const Zahl verlust = mitVerlust ? anfang - summe : 0;
    e.verlust = mitVerlust ? Text(verlust, 1) : "--";
    e.summe = Text(summe, 1);
    e.genug = summe >= 10 && n >= 3;
    if (!e.genug)
        return e;
    // Shares of sum plus loss (the loss on the pan); the remainder to the largest row.
    const Zahl gesamt = summe + verlust;
    std::vector<Zahl> r;
    Zahl rSumme = 0;
    std::size_t groesste = 0;
    for (std::size_t i = 0; i <= n; ++i) {
        r.push_back(Runde((masse[i] + (i == n ? verlust : 0)) * 1000, gesamt));
        rSumme += r.back();
        if (r.back() > r[groesste])
            groesste = i;
    }
    r[groesste] += 1000 - rSumme;
    const int nachkomma = f.gleisschotter ? 1 : f.nachkomma;
    Zahl laufend = 1000;
    std::vector<std::string> feld31;
    for (std::size_t i = 0; i <= n; ++i) {
        e.rueckstand.push_back(Text(r[i], 1));
        laufend -= r[i];
        const Zahl betrag = laufend < 0 ? -laufend : laufend;
        const bool eineStelle = i == n || f.siebe[i].fein() || nachkomma == 1;
        e.durchgang.push_back(eineStelle ? Text(betrag, 1) : Text(Runde(betrag, 10), 0));
        feld31.push_back(Text(betrag, 1));
    }
    e.durchgang.back() = "--";
    e.feld31 = Verbunden(feld31);
    e.k = Koernungsziffer(f, e.rueckstand);
    std::vector<std::string> bericht(e.durchgang.begin(), e.durchgang.end());
    e.feld10 = Bericht(bericht, f.gleisschotter);
    e.status = Status(f, e.durchgang, feld31);
    return e;
}

// ---- drawn at random ----

class Zufall
{
public:
    explicit Zufall(unsigned saat) : m_gen(saat) {}
    Zahl Zwischen(Zahl von, Zahl bis)
    {
        return std::uniform_int_distribution<Zahl>(von, bis)(m_gen);
    }
    bool Ja(int vonHundert) { return Zwischen(0, 99) < vonHundert; }
    template <class T> void Mische(std::vector<T> &v) { std::shuffle(v.begin(), v.end(), m_gen); }

    // A spelling of t tenths that a number field takes.
    std::string Schreibweise(Zahl t)
    {
        const std::string ganz = std::to_string(t / 10);
        const std::string zehntel(1, char('0' + t % 10));
        switch (Zwischen(0, 9)) {
        case 0:
            return ganz + "," + zehntel;
        case 1:
            return ganz + ":" + zehntel;
        case 2:
            return ganz + ";" + zehntel;
        case 3: // hundredths that round to t, a half among them
            return Text(std::max<Zahl>(0, t * 10 + Zwischen(-5, 4)), 2);
        case 4:
            return Text(std::max<Zahl>(0, t * 100 + Zwischen(-50, 49)), 3);
        case 5:
            return t % 10 == 0 ? ganz : " " + ganz + "." + zehntel + " ";
        case 6:
            return "0" + ganz + "." + zehntel;
        default:
            return ganz + "." + zehntel;
        }
    }

private:
    std::mt19937 m_gen;
};

// Sieves, the way of entry and masses about M2 with a loss or gain around 1 % (washed), about
// the initial mass (dry), and now and then M2 missing or above M1.
// With standardSiebe the standard sieves of k from one of them down to 0.25 mm or, now and then,
// to 0.5 mm, with a few others between.
Fall Ziehe(Zufall &z, bool trocken, bool standardSiebe = false)
{
    Fall f;
    int n = int(z.Zwischen(3, 12));
    std::vector<Sieb> alle(std::begin(kSiebe), std::end(kSiebe));
    z.Mische(alle);
    if (standardSiebe) {
        const double standard[] = {63, 31.5, 16, 8, 4, 2, 1, 0.5, 0.25};
        const double oben = standard[z.Zwischen(0, 6)];
        const double unten = z.Ja(85) ? 0.25 : 0.5;
        std::erase_if(alle, [&](const Sieb &s) {
            const bool istStandard =
                std::find(std::begin(standard), std::end(standard), s.mm) != std::end(standard);
            return istStandard ? s.mm > oben || s.mm < unten : !z.Ja(15);
        });
        n = int(alle.size());
    }
    alle.resize(std::size_t(n));
    std::sort(alle.begin(), alle.end(), [](const Sieb &a, const Sieb &b) { return a.mm > b.mm; });
    f.siebe = alle;
    f.nachkomma = int(z.Zwischen(0, 1));
    f.gleisschotter = !trocken && z.Ja(15);
    const Weg wege[] = {Weg::Zeilen, Weg::Zeilen, Weg::Kumulativ, Weg::DreiSiebungen,
                        Weg::ZweiStufen};
    f.weg = f.gleisschotter && z.Ja(50) ? Weg::VierSpalten : wege[z.Zwischen(0, 4)];

    // Round sample masses too: 400.0 g makes shares on a half.
    const Zahl m1 = z.Ja(20)   ? z.Zwischen(1, 8) * 1000
                    : z.Ja(20) ? z.Zwischen(10, 2000)
                               : z.Zwischen(2000, 400000);
    Zahl m2 = m1 - z.Zwischen(0, m1 / 4);
    if (z.Ja(8))
        m2 = m1 + z.Zwischen(1, m1 / 10 + 1);
    Zahl soll = trocken ? m1 : m2;
    switch (z.Zwischen(0, 3)) {
    case 0: // about 1 % lost or gained
        soll -= soll * z.Zwischen(-11, 11) / 1000;
        break;
    case 1: // 0.95 % lost or gained, give or take a tenth of a gram
        soll -= (soll * 95 + z.Zwischen(-2, 2) * 10) / 10000 * (z.Ja(50) ? 1 : -1);
        break;
    case 2:
        soll -= z.Zwischen(0, soll / 200);
        break;
    default:
        break;
    }
    soll = std::max<Zahl>(soll, 0);
    std::vector<Zahl> gewicht(std::size_t(n) + 1);
    Zahl summe = 0;
    for (Zahl &g : gewicht)
        summe += g = z.Ja(20) ? 0 : z.Zwischen(1, 1000);
    if (summe == 0)
        gewicht[0] = summe = 1;
    std::vector<Zahl> masse(gewicht.size());
    Zahl rest = soll;
    for (std::size_t i = 0; i + 1 < masse.size(); ++i)
        rest -= masse[i] = soll * gewicht[i] / summe;
    masse.back() = rest;
    // A washed sample's fines row holds little.
    if (!trocken && z.Ja(70)) {
        const Zahl p = z.Zwischen(0, std::min<Zahl>(masse.back(), m1 / 50 + 1));
        masse[0] += masse.back() - p;
        masse.back() = p;
    }
    const bool m2Fehlt = z.Ja(8);
    f.m1 = trocken && z.Ja(10) ? "" : z.Schreibweise(m1);
    f.m2 = trocken ? "" : m2Fehlt ? (z.Ja(50) ? "" : "0") : z.Schreibweise(m2);

    // Weighings of about the mass each, some left empty.
    const auto teile = [&](Zahl t, int anzahl) {
        std::array<std::string, 4> texte;
        for (int c = 0; c < anzahl; ++c) {
            const Zahl w = std::max<Zahl>(0, (anzahl == 4 ? t / 4 : t) + z.Zwischen(-3, 3));
            texte[std::size_t(c)] = w == 0 && z.Ja(50) ? "" : z.Schreibweise(w);
        }
        return texte;
    };
    switch (f.weg) {
    case Weg::Zeilen:
        for (Zahl m : masse)
            f.zeilen.push_back(m == 0 && z.Ja(50) ? "" : z.Schreibweise(m));
        break;
    case Weg::Kumulativ: {
        Zahl laufend = 0;
        for (Zahl m : masse)
            f.zeilen.push_back(z.Schreibweise(laufend += m));
        break;
    }
    case Weg::DreiSiebungen: {
        const int siebungen = int(z.Zwischen(2, 3));
        f.mittel = z.Ja(50);
        for (Zahl m : masse)
            f.teile.push_back(teile(m, siebungen));
        f.m1Teile = teile(m1, siebungen);
        f.m2Teile = trocken || m2Fehlt ? std::array<std::string, 4>{} : teile(m2, siebungen);
        f.zeilen.assign(masse.size(), "");
        break;
    }
    case Weg::VierSpalten:
        for (Zahl m : masse)
            f.teile.push_back(teile(m, 4));
        f.zeilen.assign(masse.size(), "");
        f.zeilen.back() = z.Schreibweise(masse.back());
        break;
    case Weg::ZweiStufen: {
        // The whole sample on the upper sieves, a tenth to a half of what passed them on the
        // lower ones.
        f.kleinstesOben = int(z.Zwischen(0, n - 1));
        Zahl oben = 0;
        for (int i = 0; i <= f.kleinstesOben; ++i)
            oben += masse[std::size_t(i)];
        const Zahl g = soll + z.Zwischen(0, soll / 50);
        const Zahl teil = std::max<Zahl>(1, (g - oben) * z.Zwischen(10, 50) / 100);
        for (std::size_t i = 0; i < masse.size(); ++i)
            f.zeilen.push_back(z.Schreibweise(
                int(i) <= f.kleinstesOben ? masse[i]
                                          : (g - oben > 0 ? masse[i] * teil / (g - oben) : 0)));
        f.g = !trocken && m2Fehlt ? "" : z.Schreibweise(g);
        f.g2 = z.Schreibweise(teil);
        break;
    }
    }
    // A limit at, just below or just above the passing of a sieve, the smallest more often; not
    // at 63 mm of ballast, which the catalogue's own rules judge.
    f.anforderungZeile = z.Ja(40) ? n - 1 : int(z.Zwischen(0, n - 1));
    if (f.gleisschotter && f.siebe[std::size_t(f.anforderungZeile)].mm == 63)
        f.anforderungZeile = n - 1;
    const Erwartung ohne = trocken ? RechneTrocken(f) : RechneNass(f);
    if (ohne.genug) {
        const std::string &d = ohne.durchgang[std::size_t(f.anforderungZeile)];
        const Zahl wert = d.empty() || d == "--" ? 0 : *Zehntel(d);
        const bool zehntel =
            f.siebe[std::size_t(f.anforderungZeile)].fein() || f.gleisschotter || f.nachkomma == 1;
        f.grenze = Text(std::max<Zahl>(0, wert + (zehntel ? 1 : 10) * z.Zwischen(-1, 1)), 1);
    }
    return f;
}

// The same sieving entered through its aid in cumulative entry: every residue column as running
// totals (the lower tower's from 0), a cell left empty staying empty; the washed four-column
// sieving's fines row typed on the page as the total of all.
void Kumuliere(Zufall &z, Fall &f)
{
    f.kumulativ = true;
    const auto laufend = [&](std::vector<std::string *> zellen) {
        Zahl summe = 0;
        for (std::string *t : zellen) {
            const auto wert = Zehntel(*t);
            summe += wert.value_or(0);
            if (wert)
                *t = z.Schreibweise(summe);
        }
        return summe;
    };
    if (f.weg == Weg::ZweiStufen) {
        std::vector<std::string *> oben, unten;
        for (std::size_t i = 0; i < f.zeilen.size(); ++i)
            (int(i) <= f.kleinstesOben ? oben : unten).push_back(&f.zeilen[i]);
        laufend(oben);
        laufend(unten);
        return;
    }
    const bool vier = f.weg == Weg::VierSpalten;
    const std::size_t zeilen = vier ? f.zeilen.size() - 1 : f.zeilen.size();
    Zahl alle = 0;
    for (int c = 0; c < (vier ? 4 : 3); ++c) {
        std::vector<std::string *> spalte;
        for (std::size_t i = 0; i < zeilen; ++i)
            spalte.push_back(&f.teile[i][std::size_t(c)]);
        alle += laufend(spalte);
    }
    if (vier)
        f.zeilen.back() = z.Schreibweise(alle + Zehntel(f.zeilen.back()).value_or(0));
}

std::string Beschreibe(const Fall &f)
{
    const char *wege[] = {"row by row", "cumulative", "three sievings", "two stages",
                          "four columns"};
    std::string s = std::string(wege[int(f.weg)]) + ", sieves";
    for (const Sieb &sieb : f.siebe)
        s += std::string(" ") + sieb.text;
    s += ", rows";
    for (std::size_t i = 0; i < f.zeilen.size(); ++i) {
        s += " '" + f.zeilen[i] + "'";
        if (i < f.teile.size())
            s += "[" + f.teile[i][0] + "|" + f.teile[i][1] + "|" + f.teile[i][2] + "|" +
                 f.teile[i][3] + "]";
    }
    if (f.weg == Weg::DreiSiebungen)
        s += std::string(f.mittel ? ", means" : ", sums") + ", M1 [" + f.m1Teile[0] + "|" +
             f.m1Teile[1] + "|" + f.m1Teile[2] + "], M2 [" + f.m2Teile[0] + "|" + f.m2Teile[1] +
             "|" + f.m2Teile[2] + "]";
    if (f.weg == Weg::ZweiStufen)
        s += ", smallest upper row " + std::to_string(f.kleinstesOben) + ", G '" + f.g + "', G2 '" +
             f.g2 + "'";
    return s + (f.kumulativ ? ", cumulative entry" : "") + ", M1 '" + f.m1 + "', M2 '" + f.m2 +
           "', decimals " + std::to_string(f.nachkomma) + (f.gleisschotter ? ", ballast" : "") +
           ", <= " + f.grenze + " at row " + std::to_string(f.anforderungZeile);
}

CVersuch Datensatz(const Fall &f, bool trocken)
{
    std::string siebe;
    for (std::size_t i = 0; i < f.siebe.size(); ++i)
        siebe += (i ? ";" : "") + std::string(f.siebe[i].text);
    CVersuch v;
    v.SetFeld(5, f.gleisschotter ? ";;Gleisschotter;;;;31.5/63;;[SDM-DBDBDB-GS-0001]"
                                 : ";;Kies;;;;0/32;;");
    v.SetFeld(25, std::string("{0}{ID|Kies}{}{}{") + f.siebe[std::size_t(f.anforderungZeile)].text +
                      "|" + f.grenze + "_LE|||0|1|||}{}{}");
    v.SetFeldTeil(6, 0, siebe);
    v.SetFeldTeil(7, 2, trocken ? "1" : "0");
    v.SetFeldTeil(7, 6, std::to_string(f.nachkomma));
    v.SetFeldTeil(7, 13, "0");
    v.SetFeldTeil(29, 0, "[VA_GRUND:1][VA_SIEBL:0]");
    return v;
}

// Types the case into the page as a user does: the masses, then M1 and M2 or the initial mass;
// or fills the entry aid and takes it over.
template <class Seite> void Gib(Fenster<Seite> &fenster, const Fall &f, int kM1, int kM2)
{
    auto &s = *fenster.seite;
    const int zeilen = int(f.zeilen.size());
    const auto tippe = [&](pf::ModalDialog &d, int id, const std::string &text) {
        EXPECT_TRUE(d.type(id, text)) << id;
    };
    switch (f.weg) {
    case Weg::Zeilen:
    case Weg::Kumulativ:
        for (int r = 0; r < zeilen; ++r)
            EXPECT_TRUE(s.type(CPropPageTrNa::kEingabe + r, f.zeilen[std::size_t(r)])) << r;
        break;
    case Weg::DreiSiebungen: {
        pf::ModalDriverScope treiber([&](pf::ModalDialog &d) {
            for (int r = 0; r < zeilen; ++r)
                for (int c = 0; c < 3; ++c)
                    tippe(d, CEing3SiebDlg::kSiebung + 20 * c + r,
                          f.teile[std::size_t(r)][std::size_t(c)]);
            for (int c = 0; c < 3; ++c) {
                tippe(d, CEing3SiebDlg::kMasse + c, f.m1Teile[std::size_t(c)]);
                if (kM2)
                    tippe(d, CEing3SiebDlg::kMasse + 5 + c, f.m2Teile[std::size_t(c)]);
            }
            if (f.mittel)
                d.press(CEing3SiebDlg::kUebergabeMittel);
            d.press(pf::IdOk);
        });
        s.OnEingabe3Siebungen();
        return;
    }
    case Weg::ZweiStufen: {
        pf::ModalDriverScope treiber([&](pf::ModalDialog &d) {
            d.choose(CEing2StufDlg::kKleinstesSieb, f.kleinstesOben);
            for (int r = 0; r < zeilen; ++r)
                tippe(d, (r <= f.kleinstesOben ? CEing2StufDlg::kOben : CEing2StufDlg::kUnten) + r,
                      f.zeilen[std::size_t(r)]);
            tippe(d, CEing2StufDlg::kG, f.g);
            tippe(d, CEing2StufDlg::kG + 2, f.g2);
            if (kM2)
                tippe(d, CEing2StufDlg::kG + 8, f.m1);
            d.press(pf::IdOk);
        });
        // Washed: M1 and M2 (its G) from the aid; dry: the initial mass is its G.
        s.OnEingabe2Stufen();
        return;
    }
    case Weg::VierSpalten: {
        pf::ModalDriverScope treiber([&](pf::ModalDialog &d) {
            for (int r = 0; r + 1 < zeilen; ++r)
                for (int c = 0; c < 4; ++c)
                    tippe(d, C4SpaltenDlg::kMessung + 20 * c + r,
                          f.teile[std::size_t(r)][std::size_t(c)]);
            d.press(pf::IdOk);
        });
        s.OnEingabe4Spalten();
        EXPECT_TRUE(s.type(CPropPageTrNa::kEingabe + zeilen - 1, f.zeilen.back()));
        break;
    }
    }
    EXPECT_TRUE(s.type(kM1, f.m1));
    if (kM2) {
        EXPECT_TRUE(s.type(kM2, f.m2));
    }
}

// The page's rows: entries, retained (washed also with two decimals) and the passing column.
template <class Seite>
Erwartung Gezeigt(const Fenster<Seite> &fenster, std::size_t zeilen,
                  const std::array<int, kSeitenZeilen> &durchgang, bool nass)
{
    Erwartung g;
    for (std::size_t r = 0; r < zeilen; ++r) {
        g.eingaben.push_back(fenster.Text(CPropPageTrNa::kEingabe + int(r)));
        g.rueckstand.push_back(fenster.Text(CPropPageTrNa::kRueckstand[r]));
        if (nass)
            g.rueckstand2.push_back(fenster.Text(CPropPageTrNa::kSpalte3[r]));
        g.durchgang.push_back(fenster.Text(durchgang[r]));
    }
    return g;
}

// Every value against the hand; false at any difference (the expectations say which).
bool Gleich(const std::string &ist, const std::string &soll, const char *was)
{
    EXPECT_EQ(ist, soll) << was;
    return ist == soll;
}

const char *kSchwererWorte = "Die Summe der Siebrückstände ist >= 1 M.-% größer als M2, die "
                             "Siebung muss wiederholt werden";

bool PruefeNass(const Nass &nass, const Erwartung &e, std::size_t zeilen)
{
    const Erwartung g = Gezeigt(nass, zeilen, CPropPageNass::kDurchgang, true);
    const bool warnung = nass.seite->controlShown(CPropPageNass::kWarnung);
    const bool schwerer = nass.Text(CPropPageNass::kWarnung) == kSchwererWorte;
    bool gleich = Gleich(Verbunden(g.eingaben), Verbunden(e.eingaben), "entries") &
                  Gleich(nass.Text(CPropPageNass::kM1), e.m1, "M1") &
                  Gleich(nass.Text(CPropPageNass::kM2), e.m2, "M2") &
                  Gleich(nass.Text(CPropPageNass::kVerlust), e.verlust, "loss") &
                  Gleich(nass.Text(CPropPageNass::kFeinanteil), e.fein, "fines") &
                  Gleich(warnung ? (schwerer ? "gain" : "loss") : "none",
                         e.warnung ? (e.schwerer ? "gain" : "loss") : "none", "warning");
    if (!e.genug)
        return gleich;
    return gleich & Gleich(Verbunden(g.rueckstand), Verbunden(e.rueckstand), "retained") &
           Gleich(Verbunden(g.rueckstand2), Verbunden(e.rueckstand2), "retained, 2 decimals") &
           Gleich(Verbunden(g.durchgang), Verbunden(e.durchgang), "passings") &
           Gleich(nass.Text(CPropPageTrNa::kEingabe + int(zeilen)), e.summe, "sum") &
           Gleich(nass.Text(CPropPageTrNa::kSpalte3[zeilen]), e.summeRueckstand, "sum, retained") &
           Gleich(nass.seite4.m_strStatus, e.status, "status") &
           Gleich(nass.Text(CPropPageTrNa::kKziffer), e.k, "k");
}

bool PruefeTrocken(const Trocken &trocken, const Erwartung &e, std::size_t zeilen)
{
    const Erwartung g = Gezeigt(trocken, zeilen, CPropPageTrNa::kSpalte3, false);
    bool gleich = Gleich(Verbunden(g.eingaben), Verbunden(e.eingaben), "entries") &
                  Gleich(trocken.Text(CPropPage1::kNachSiebung), e.summe, "sum");
    if (!e.genug)
        return gleich;
    return gleich & Gleich(trocken.Text(CPropPage1::kSiebverlust), e.verlust, "loss") &
           Gleich(Verbunden(g.rueckstand), Verbunden(e.rueckstand), "retained") &
           Gleich(Verbunden(g.durchgang), Verbunden(e.durchgang), "passings") &
           Gleich(trocken.seite4.m_strStatus, e.status, "status") &
           Gleich(trocken.Text(CPropPageTrNa::kKziffer), e.k, "k");
}

// What the record keeps of the sieving, then the same record opened again.
bool PruefeDatensatz(const CVersuch &v, const Erwartung &e)
{
    if (!e.genug)
        return true;
    return Gleich(v.GetFeldTeil(3, 1), e.feld31, "(3,1)") &
           Gleich(v.GetFeldTeil(3, 10), e.feld10, "(3,10)") &
           Gleich(v.GetFeldTeil(29, 0), "[VA_GRUND:1][VA_SIEBL:" + e.status + "]", "(29,0)") &
           Gleich(v.GetFeldTeil(7, 12), e.k, "(7,12)");
}

} // namespace

TEST(Gegenprobe, WashedSievingsAsTypedStoredAndOpenedAgain)
{
    Zufall z(20261216);
    int fehler = 0;
    for (int lauf = 0; lauf < 200 && fehler < 5; ++lauf) {
        const Fall f = Ziehe(z, false);
        SCOPED_TRACE(Beschreibe(f));
        const Erwartung e = RechneNass(f);
        const std::size_t zeilen = f.siebe.size() + 1;
        Nass nass(Datensatz(f, false), f.weg == Weg::Kumulativ);
        Gib(nass, f, CPropPageNass::kM1, CPropPageNass::kM2);
        bool gleich = PruefeNass(nass, e, zeilen);

        nass.seite->UebertrageInVersuch();
        const CVersuch &v = nass.versuch;
        gleich = gleich & Gleich(v.GetFeldTeil(7, 7), e.m1, "(7,7)") &
                 Gleich(v.GetFeldTeil(7, 8), e.m2, "(7,8)") &
                 Gleich(v.GetFeldTeil(7, 9), e.verlust, "(7,9)") &
                 Gleich(v.GetFeldTeil(7, 10), e.fein, "(7,10)") & PruefeDatensatz(v, e);
        if (e.genug)
            gleich = gleich & Gleich(v.GetFeldTeil(10, 0), e.statistik, "(10,0)");

        SCOPED_TRACE("opened again");
        Nass wieder(v, f.weg == Weg::Kumulativ);
        gleich = gleich & PruefeNass(wieder, e, zeilen);
        EXPECT_FALSE(wieder.zustand.IsGeaendert(wieder.versuch));
        fehler += gleich ? 0 : 1;
    }
}

TEST(Gegenprobe, FinenessNumberOnTheStandardSieves)
{
    Zufall z(48950);
    int fehler = 0;
    for (int lauf = 0; lauf < 120 && fehler < 5; ++lauf) {
        const bool trocken = lauf % 2 == 0;
        const Fall f = Ziehe(z, trocken, true);
        SCOPED_TRACE(Beschreibe(f));
        const Erwartung e = trocken ? RechneTrocken(f) : RechneNass(f);
        const std::size_t zeilen = f.siebe.size() + 1;
        bool gleich = true;
        if (trocken) {
            Trocken t(Datensatz(f, true), f.weg == Weg::Kumulativ);
            Gib(t, f, CPropPage1::kProbemenge, 0);
            t.seite->UebertrageInVersuch();
            gleich = PruefeTrocken(t, e, zeilen) & PruefeDatensatz(t.versuch, e);
        } else {
            Nass n(Datensatz(f, false), f.weg == Weg::Kumulativ);
            Gib(n, f, CPropPageNass::kM1, CPropPageNass::kM2);
            n.seite->UebertrageInVersuch();
            gleich = PruefeNass(n, e, zeilen) & PruefeDatensatz(n.versuch, e);
        }
        fehler += gleich ? 0 : 1;
    }
}

TEST(Gegenprobe, DrySievingsAsTypedStoredAndOpenedAgain)
{
    Zufall z(4711);
    int fehler = 0;
    for (int lauf = 0; lauf < 120 && fehler < 5; ++lauf) {
        const Fall f = Ziehe(z, true);
        SCOPED_TRACE(Beschreibe(f));
        const Erwartung e = RechneTrocken(f);
        const std::size_t zeilen = f.siebe.size() + 1;
        Trocken trocken(Datensatz(f, true), f.weg == Weg::Kumulativ);
        Gib(trocken, f, CPropPage1::kProbemenge, 0);
        bool gleich = PruefeTrocken(trocken, e, zeilen);

        trocken.seite->UebertrageInVersuch();
        const CVersuch &v = trocken.versuch;
        gleich = gleich & PruefeDatensatz(v, e);

        SCOPED_TRACE("opened again");
        Trocken wieder(v, f.weg == Weg::Kumulativ);
        gleich = gleich & PruefeTrocken(wieder, e, zeilen);
        EXPECT_FALSE(wieder.zustand.IsGeaendert(wieder.versuch));
        fehler += gleich ? 0 : 1;
    }
}

// Each aid on a page in cumulative entry, dry and washed, drawn as above and typed as running
// totals.
TEST(Gegenprobe, AidsInCumulativeEntry)
{
    for (const bool trocken : {false, true}) {
        SCOPED_TRACE(trocken ? "dry" : "washed");
        Zufall z(trocken ? 1208 : 1308);
        int fehler = 0;
        for (int lauf = 0; lauf < 120 && fehler < 5;) {
            Fall f = Ziehe(z, trocken);
            if (f.weg == Weg::Zeilen || f.weg == Weg::Kumulativ)
                continue;
            ++lauf;
            Kumuliere(z, f);
            SCOPED_TRACE(Beschreibe(f));
            const Erwartung e = trocken ? RechneTrocken(f) : RechneNass(f);
            const std::size_t zeilen = f.siebe.size() + 1;
            bool gleich = true;
            CVersuch v;
            if (trocken) {
                Trocken seite(Datensatz(f, true), true);
                Gib(seite, f, CPropPage1::kProbemenge, 0);
                gleich = PruefeTrocken(seite, e, zeilen);
                seite.seite->UebertrageInVersuch();
                v = seite.versuch;
            } else {
                Nass seite(Datensatz(f, false), true);
                Gib(seite, f, CPropPageNass::kM1, CPropPageNass::kM2);
                gleich = PruefeNass(seite, e, zeilen);
                seite.seite->UebertrageInVersuch();
                v = seite.versuch;
            }
            gleich = gleich & PruefeDatensatz(v, e);
            fehler += gleich ? 0 : 1;
        }
    }
}
