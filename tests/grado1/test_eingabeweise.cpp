// One sieving is one sieving however the lab typed it: the masses on each sieve or running totals
// (cumulative entry), in any order of the fields. Every record field but the typed list and the
// entry flag, and every value the page shows, come out the same. The old wet method weighs no M2:
// its M2 is the sieves' sum and its fines row M1 less it, from what is typed now.

#include "Eing3SiebDlg.h"
#include "PropPage1.h"
#include "PropPageNass.h"
#include "SiebFenster.h"
#include "StringTool.h"
#include "VonHand.h"
#include "platform/Dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

using namespace grado1;

namespace {

using Nass = Fenster<CPropPageNass>;
using Trocken = Fenster<CPropPage1>;
using Zahl = std::int64_t;

struct Art
{
    const char *name;
    bool trocken, alt, gleisschotter;
};

const Art kArten[] = {{"dry", true, false, false},
                      {"washed", false, false, false},
                      {"washed, old method", false, true, false},
                      {"ballast, dry", true, false, true},
                      {"ballast, washed", false, false, true}};

CVersuch Satz(const std::string &siebe, const Art &art, bool kumulativ,
              const std::string &nachkomma = "1")
{
    CVersuch v;
    v.SetFeld(5, art.gleisschotter ? ";;Gleisschotter;;;;31.5/63;;[SDM-DBDBDB-GS-0001]"
                                   : ";;Kies;;;;0/32;;");
    v.SetFeld(25, "{0}{ID|Kies}{}{}{4|0-60|||0|1|||@16|90-100|||0|1|||}{[VA_ALKALI|]}{}");
    v.SetFeldTeil(6, 0, siebe);
    v.SetFeldTeil(7, 2, art.trocken ? "1" : "0");
    v.SetFeldTeil(7, 4, kumulativ ? "1" : "0");
    v.SetFeldTeil(7, 6, nachkomma);
    v.SetFeldTeil(7, 13, art.alt ? "1" : "0");
    v.SetFeldTeil(29, 0, "[VA_GRUND:1][VA_SIEBL:0]");
    return v;
}

// A step a user takes: a row's mass (row >= 0) or another field (its id).
struct Schritt
{
    int zeile, id;
    std::string text;
};

template <class Seite> void Gib(Fenster<Seite> &f, const std::vector<Schritt> &schritte)
{
    for (const Schritt &s : schritte)
        EXPECT_TRUE(f.seite->type(s.zeile >= 0 ? CPropPageTrNa::kEingabe + s.zeile : s.id, s.text))
            << s.zeile << " " << s.id;
}

// The rows (the old method's fines row is not typed), then M1 and M2 or the sample mass.
std::vector<Schritt> Schritte(const Art &art, const std::vector<std::string> &zeilen,
                              const std::string &m1, const std::string &m2)
{
    std::vector<Schritt> s;
    for (std::size_t r = 0; r < zeilen.size(); ++r)
        if (!(art.alt && r + 1 == zeilen.size()))
            s.push_back({int(r), 0, zeilen[r]});
    if (art.trocken) {
        s.push_back({-1, CPropPage1::kProbemenge, m1});
        return s;
    }
    s.push_back({-1, CPropPageNass::kM1, m1});
    if (!art.alt)
        s.push_back({-1, CPropPageNass::kM2, m2});
    return s;
}

// What the page shows of the sieving, every computed value.
template <class Seite> std::vector<std::string> Gezeigt(const Fenster<Seite> &f, int zeilen)
{
    std::vector<std::string> t;
    for (int r = 0; r <= zeilen; ++r) {
        t.push_back(f.Text(CPropPageTrNa::kRueckstand[std::size_t(r)]));
        t.push_back(f.Text(CPropPageTrNa::kSpalte3[std::size_t(r)]));
        t.push_back(f.Text(CPropPageTrNa::kKzi + r));
    }
    t.push_back(f.Text(CPropPageTrNa::kEingabe + zeilen)); // the sum row
    t.push_back(f.Text(CPropPageTrNa::kKziffer));
    t.push_back(f.seite4.m_strStatus);
    t.push_back(f.seite->controlShown(CPropPageTrNa::kAlkali) ? "alkali" : "");
    if constexpr (std::is_same_v<Seite, CPropPageNass>) {
        for (int r = 0; r <= zeilen; ++r)
            t.push_back(f.Text(CPropPageNass::kDurchgang[std::size_t(r)]));
        for (int id : {CPropPageNass::kM1, CPropPageNass::kM2, CPropPageNass::kVerlust,
                       CPropPageNass::kFeinanteil, CPropPageNass::kWarnung})
            t.push_back(f.Text(id));
        t.push_back(f.seite->controlShown(CPropPageNass::kWarnung) ? "warning" : "");
    } else {
        for (int id : {CPropPage1::kProbemenge, CPropPage1::kSiebverlust, CPropPage1::kNachSiebung,
                       CPropPage1::kVerlustZusatz})
            t.push_back(f.Text(id));
    }
    return t;
}

// Every part of fields 0 to 30 but the typed lists and the entry flag.
void PruefeGleich(const CVersuch &a, const CVersuch &b,
                  const std::vector<std::pair<int, int>> &ausser = {})
{
    for (int feld = 0; feld <= 30; ++feld) {
        const std::vector<std::string> ta = CStringTool(a.GetFeld(feld)).GetAllFields('|');
        const std::vector<std::string> tb = CStringTool(b.GetFeld(feld)).GetAllFields('|');
        for (std::size_t t = 0; t < std::max(ta.size(), tb.size()); ++t) {
            const std::pair<int, int> teil{feld, int(t)};
            if (teil == std::pair{7, 0} || teil == std::pair{7, 4} ||
                std::find(ausser.begin(), ausser.end(), teil) != ausser.end())
                continue;
            EXPECT_EQ(t < ta.size() ? ta[t] : "", t < tb.size() ? tb[t] : "")
                << "(" << feld << "," << t << ")";
        }
    }
}

// The page with the steps taken, its entries put into the record; what it showed.
template <class Seite>
std::vector<std::string> Lauf(CVersuch &v, bool kumulativ, const std::vector<Schritt> &schritte,
                              int zeilen)
{
    Fenster<Seite> f(v, kumulativ);
    Gib(f, schritte);
    f.seite->Berechne();
    std::vector<std::string> gezeigt = Gezeigt(f, zeilen);
    f.seite->UebertrageInVersuch();
    v = f.versuch;
    return gezeigt;
}

struct Paar
{
    const char *name, *siebe;
    std::vector<std::string> einzeln, laufend; // typed: each sieve's mass, running totals
    std::string m1, m2;
};

// The sievings and a few more, in each mode.
const Paar kPaare[] = {
    // Washed 63 ... 16: 7500 g lie on 31.5 to 63 mm, 4000 on 31.5 and 3000 on the 40 mm sieve
    // of a tower that writes it "40".
    {"63 to 16",
     "63;50;40;31.5;22.4;16",
     {"0", "500", "3000", "4000", "2000", "400", "50"},
     {"0", "500", "3500", "7500", "9500", "9900", "9950"},
     "10000",
     "9960"},
    // Nothing on 11.2 mm: left empty it carries the total above it.
    {"a row left empty",
     "16;11.2;8;4;2;1;0.5",
     {"52.3", "", "350.1", "149.9", "247.7", "100.0", "50.0", "50.0"},
     {"52.3", "", "402.4", "552.3", "800.0", "900.0", "950.0", "1000.0"},
     "1000.6",
     "995.0"},
    {"the old method's sieving",
     "16;8;4;2",
     {"300", "300", "200", "100", "100"},
     {"300", "600", "800", "900", "1000"},
     "1000",
     "990"},
};

} // namespace

TEST(Eingabeweise, OneSievingTypedBothWaysGivesOneRecord)
{
    for (const Paar &p : kPaare)
        for (const Art &art : kArten)
            for (const char *nachkomma : {"0", "1"}) {
                SCOPED_TRACE(std::string(p.name) + ", " + art.name + ", decimals " + nachkomma);
                const int zeilen = int(p.einzeln.size());
                CVersuch einzeln = Satz(p.siebe, art, false, nachkomma);
                CVersuch laufend = Satz(p.siebe, art, true, nachkomma);
                const auto e = Schritte(art, p.einzeln, p.m1, p.m2);
                const auto l = Schritte(art, p.laufend, p.m1, p.m2);
                std::vector<std::string> ge, gl;
                if (art.trocken) {
                    ge = Lauf<CPropPage1>(einzeln, false, e, zeilen);
                    gl = Lauf<CPropPage1>(laufend, true, l, zeilen);
                } else {
                    ge = Lauf<CPropPageNass>(einzeln, false, e, zeilen);
                    gl = Lauf<CPropPageNass>(laufend, true, l, zeilen);
                }
                EXPECT_EQ(ge, gl);
                PruefeGleich(einzeln, laufend);
                // Judged and kept: the record holds a result, and the masses on each sieve.
                EXPECT_NE(laufend.GetFeldTeil(3, 1), "");
                if (std::string(p.name) == "63 to 16" && art.gleisschotter) {
                    EXPECT_EQ(laufend.GetFeldTeil(27, 1), "4000.0");
                    EXPECT_EQ(laufend.GetFeldTeil(27, 2), "3000.0");
                    // Dry, the pan row carries the loss of 50 g too.
                    EXPECT_EQ(laufend.GetFeldTeil(3, 8),
                              art.trocken ? "0.0;500.0;3000.0;4000.0;2000.0;400.0;100.0"
                                          : "0.0;500.0;3000.0;4000.0;2000.0;400.0;50.0");
                }
                if (std::string(p.name) == "a row left empty" && art.trocken) {
                    EXPECT_EQ(CStringTool(laufend.GetFeldTeil(3, 9)).GetField(';', 1), "0.0");
                    // Kept as typed: empty, to carry whatever total is typed above it.
                    EXPECT_EQ(CStringTool(laufend.GetFeldTeil(7, 0)).GetField(';', 1), "");
                }
            }
}

// A washed sieving at no passing decimals hands on the passings the dry page would: as
// computed, with one decimal, not as shown.
TEST(Eingabeweise, PassingDecimalsOnlyShow)
{
    const Art nass = kArten[1];
    const Paar &p = kPaare[1];
    CVersuch ohne = Satz(p.siebe, nass, false, "0");
    CVersuch mit = Satz(p.siebe, nass, false, "1");
    const int zeilen = int(p.einzeln.size());
    Lauf<CPropPageNass>(ohne, false, Schritte(nass, p.einzeln, p.m1, p.m2), zeilen);
    Lauf<CPropPageNass>(mit, false, Schritte(nass, p.einzeln, p.m1, p.m2), zeilen);
    EXPECT_EQ(ohne.GetFeldTeil(3, 1), mit.GetFeldTeil(3, 1));
    EXPECT_EQ(ohne.GetFeldTeil(3, 1), "94.8;94.8;59.8;44.8;20.0;10.1;5.6;0.0");
}

// The old method, sieves 16 / 8 / 4 / 2, M1 1000, 300 / 300 / 200 / 100 on the sieves: M2 is their
// sum and the fines row M1 less it, whatever order the fields are typed in and however often the
// page computes; nothing was weighed as M2, so no loss is judged and no repeat asked for. The new
// method with that M2 and an empty pan passes the same.
TEST(Eingabeweise, OldMethodAsWeighed)
{
    const Art alt = kArten[2];
    const std::vector<std::string> einzeln = {"300", "300", "200", "100"};
    const std::vector<std::string> laufend = {"300", "600", "800", "900"};
    std::vector<std::string> gesehen;
    CVersuch erster;
    for (const bool kumulativ : {false, true}) {
        const std::vector<std::string> &zeilen = kumulativ ? laufend : einzeln;
        // M1 first, last, between the rows, typed twice; the rows bottom up.
        std::vector<std::vector<Schritt>> folgen;
        std::vector<Schritt> reihen;
        for (int r = 0; r < 4; ++r)
            reihen.push_back({r, 0, zeilen[std::size_t(r)]});
        const Schritt m1{-1, CPropPageNass::kM1, "1000"};
        for (std::size_t wo = 0; wo <= reihen.size(); ++wo) {
            std::vector<Schritt> f = reihen;
            f.insert(f.begin() + std::ptrdiff_t(wo), m1);
            folgen.push_back(f);
        }
        std::vector<Schritt> rueckwaerts(reihen.rbegin(), reihen.rend());
        rueckwaerts.push_back(m1);
        folgen.push_back(rueckwaerts);
        std::vector<Schritt> zweimal = reihen;
        zweimal.insert(zweimal.begin(), {-1, CPropPageNass::kM1, "900"});
        zweimal.push_back(m1);
        folgen.push_back(zweimal);

        for (std::size_t i = 0; i < folgen.size(); ++i) {
            SCOPED_TRACE(std::string(kumulativ ? "cumulative" : "row by row") + ", order " +
                         std::to_string(i));
            CVersuch v = Satz("16;8;4;2", alt, kumulativ, "0");
            Nass f(v, kumulativ);
            Gib(f, folgen[i]);
            for (int mal = 0; mal < 2; ++mal) {
                EXPECT_EQ(f.Text(CPropPageTrNa::kEingabe + 4), kumulativ ? "1000.0" : "100.0");
                EXPECT_EQ(f.Text(CPropPageNass::kM2), "900.0");
                EXPECT_EQ(f.Text(CPropPageNass::kVerlust), "--");
                EXPECT_EQ(f.Text(CPropPageNass::kFeinanteil), "10.0");
                EXPECT_FALSE(f.seite->controlShown(CPropPageNass::kWarnung));
                std::string durch;
                for (int r = 0; r < 5; ++r)
                    durch += f.Text(CPropPageNass::kDurchgang[std::size_t(r)]) + ";";
                EXPECT_EQ(durch, "70;40;20;10;--;");
                f.seite->Berechne();
            }
            f.seite->UebertrageInVersuch();
            EXPECT_EQ(f.versuch.GetFeldTeil(7, 8), "900.0");
            EXPECT_EQ(f.versuch.GetFeldTeil(7, 9), "--");
            EXPECT_EQ(f.versuch.GetFeldTeil(7, 10), "10.0");
            EXPECT_EQ(f.versuch.GetFeldTeil(7, 13), "1");
            EXPECT_EQ(f.versuch.GetFeldTeil(3, 8), "300.0;300.0;200.0;100.0;100.0");
            EXPECT_EQ(f.versuch.GetFeldTeil(3, 14), "");
            EXPECT_EQ(f.versuch.GetFeldTeil(3, 1), "70.0;40.0;20.0;10.0;0.0");
            EXPECT_EQ(f.versuch.GetFeldTeil(18, 2), "900.0");
            if (gesehen.empty()) {
                gesehen = Gezeigt(f, 5);
                erster = f.versuch;
            } else {
                EXPECT_EQ(Gezeigt(f, 5), gesehen);
                PruefeGleich(erster, f.versuch);
            }
        }
    }

    // The new method on the same masses, M2 their sum and nothing in the pan.
    CVersuch neu = Satz("16;8;4;2", kArten[1], false, "0");
    Lauf<CPropPageNass>(neu, false,
                        Schritte(kArten[1], {"300", "300", "200", "100", "0"}, "1000", "900"), 5);
    for (const auto &[feld, teil] : {std::pair{3, 1}, {3, 10}, {7, 10}, {7, 12}})
        EXPECT_EQ(neu.GetFeldTeil(feld, teil), erster.GetFeldTeil(feld, teil));
}

// A test kept in the old method stays so when the dry page saves it, and opens in it again.
TEST(Eingabeweise, DrySaveKeepsTheOldMethod)
{
    CVersuch v = Satz("16;8;4;2", kArten[2], false);
    v.SetFeldTeil(7, 0, "300;300;200;100;100");
    v.SetFeldTeil(7, 7, "1000");
    v.SetFeldTeil(7, 2, "1");
    Trocken t(v);
    t.seite->UebertrageInVersuch();
    EXPECT_EQ(t.versuch.GetFeldTeil(7, 13), "1");
    CVersuch zurueck = t.versuch;
    zurueck.SetFeldTeil(7, 2, "0");
    Nass n(zurueck);
    EXPECT_EQ(n.seite->m_bAlteMethode, 1);
    EXPECT_EQ(n.Text(CPropPageNass::kM2), "900.0");

    CVersuch neu = Satz("16;8;4;2", kArten[0], false);
    Trocken d(neu);
    d.seite->UebertrageInVersuch();
    EXPECT_EQ(d.versuch.GetFeldTeil(7, 13), "0");
}

// A running total typed below the one above it is a slip: the page shows the entries as typed
// and judges, computes and stores nothing from the negative mass it would make.
TEST(Eingabeweise, ARunningTotalBelowTheOneAboveIsNoMass)
{
    for (const Art &art : {kArten[0], kArten[1], kArten[2]}) {
        SCOPED_TRACE(art.name);
        CVersuch v = Satz("16;8;4;2;1", art, true);
        const std::vector<std::string> zeilen = {"100", "400", "389.6", "700", "900", "1000"};
        const auto pruefe = [&](auto &f) {
            Gib(f, Schritte(art, zeilen, "1000", "990"));
            EXPECT_EQ(f.Text(CPropPageTrNa::kEingabe + 2), "389.6");
            for (int r = 0; r < 6; ++r)
                EXPECT_EQ(f.Text(CPropPageTrNa::kRueckstand[std::size_t(r)]), "--") << r;
            EXPECT_EQ(f.Text(CPropPageTrNa::kKziffer), "");
            f.seite->UebertrageInVersuch();
            for (int teil : {1, 8, 9, 10, 11, 17})
                EXPECT_EQ(f.versuch.GetFeldTeil(3, teil), "") << teil;
            EXPECT_EQ(f.versuch.GetFeldTeil(10, 0), "");
            EXPECT_EQ(f.versuch.GetFeldTeil(27, 0), "");
            EXPECT_EQ(f.versuch.GetFeldTeil(29, 0), "[VA_GRUND:1][VA_SIEBL:0]");
        };
        if (art.trocken) {
            Trocken f(v, true);
            pruefe(f);
        } else {
            Nass f(v, true);
            pruefe(f);
            EXPECT_EQ(f.Text(CPropPageNass::kFeinanteil), art.alt ? "" : "--");
            EXPECT_EQ(f.Text(CPropPageNass::kVerlust), "--");
            EXPECT_FALSE(f.seite->controlShown(CPropPageNass::kWarnung));
            EXPECT_EQ(f.versuch.GetFeldTeil(7, 10), art.alt ? "" : "--");
        }
    }
}

// The three-sievings aid hands over the mean of the sievings made: a sieve one of them left
// empty held nothing there, and its 0 counts, typed mass by mass or as running totals.
TEST(Eingabeweise, ThreeSievingsMeanCountsEverySievingMade)
{
    const std::vector<std::vector<std::string>> einzeln = {
        {"400", "", "300", "300"}, {"400", "150", "240", "210"}, {"400", "150", "240", "210"}};
    const std::vector<std::vector<std::string>> laufend = {
        {"400", "", "700", "1000"}, {"400", "550", "790", "1000"}, {"400", "550", "790", "1000"}};
    std::vector<CVersuch> satz;
    for (const bool kumulativ : {false, true}) {
        const auto &siebungen = kumulativ ? laufend : einzeln;
        Trocken f(Satz("8;4;2", kArten[0], kumulativ), kumulativ);
        pf::ModalDriverScope treiber([&](pf::ModalDialog &d) {
            for (int c = 0; c < 3; ++c) {
                for (int r = 0; r < 4; ++r)
                    d.type(CEing3SiebDlg::kSiebung + 20 * c + r,
                           siebungen[std::size_t(c)][std::size_t(r)]);
                d.type(CEing3SiebDlg::kMasse + c, "1000");
            }
            d.press(CEing3SiebDlg::kUebergabeMittel);
            d.press(pf::IdOk);
        });
        f.seite->OnEingabe3Siebungen();
        EXPECT_EQ(f.Text(CPropPageTrNa::kEingabe + 1), kumulativ ? "500.0" : "100.0");
        EXPECT_EQ(f.Text(CPropPage1::kNachSiebung), "1000.0");
        EXPECT_EQ(f.Text(CPropPage1::kSiebverlust), "0.0");
        f.seite->UebertrageInVersuch();
        EXPECT_EQ(f.versuch.GetFeldTeil(3, 8), "400.0;100.0;260.0;240.0");
        satz.push_back(f.versuch);
    }
    PruefeGleich(satz[0], satz[1], {{27, 5}});
}

// The loss is rounded once from its exact value, half up: 0.9499 % is 0.9 and asks for nothing,
// 0.95 % is 1.0 and asks for a repeat; the same for sieves and fines weighed heavier than M2.
TEST(Eingabeweise, LossOnAHalfAndJustBelow)
{
    const struct
    {
        const char *pan, *m2, *verlust;
        bool warnung;
    } faelle[] = {
        {"10", "1000.1", "0.9", false}, // 9.5 g lost of 1000.1 g: 0.94990 %
        {"9.9", "1000.0", "1.0", true}, // 9.5 g of 1000.0 g: 0.95 %
        {"10", "1000.0", "0.9", false}, // 0.94 %
        {"9.8", "1000.0", "1.0", true}, // 0.96 %
        {"29", "1000.1", "--", false},  // 9.5 g heavier than 1000.1 g
        {"28.9", "1000.0", "--", true}, // 9.5 g heavier than 1000.0 g
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(std::string(fall.pan) + ", " + fall.m2);
        Nass f(Satz("16;8;4;2;1;0.5;0.25;0.063", kArten[1], false));
        Gib(f,
            Schritte(kArten[1], {"0", "100", "200", "250", "100", "100", "100", "130.6", fall.pan},
                     "1100", fall.m2));
        EXPECT_EQ(f.Text(CPropPageNass::kVerlust), fall.verlust);
        EXPECT_EQ(f.seite->controlShown(CPropPageNass::kWarnung), fall.warnung);
        f.seite->UebertrageInVersuch();
        EXPECT_EQ(f.versuch.GetFeldTeil(7, 9), fall.verlust);
    }
}

// Totals of masses each from a balance may reach 10^15 g, which none gives: not computable,
// shown "--", judged nowhere and handed on so, also as the mass after sieving.
TEST(Eingabeweise, ATotalNoBalanceGives)
{
    const std::string gross = "600000000000000";
    for (const Art &art : {kArten[0], kArten[1], kArten[2]}) {
        SCOPED_TRACE(art.name);
        CVersuch v = Satz("16;8;4;2", art, false);
        const auto pruefe = [&](auto &f) {
            Gib(f,
                Schritte(art, {gross, gross, "1", "1", "1"}, "999999999999999", "999999999999999"));
            for (int r = 0; r < 5; ++r)
                EXPECT_EQ(f.Text(CPropPageTrNa::kRueckstand[std::size_t(r)]), "--") << r;
            f.seite->UebertrageInVersuch();
            EXPECT_EQ(f.versuch.GetFeldTeil(3, 1), "");
            EXPECT_EQ(f.versuch.GetFeldTeil(3, 17), "");
            EXPECT_EQ(f.versuch.GetFeldTeil(29, 0), "[VA_GRUND:1][VA_SIEBL:0]");
        };
        if (art.trocken) {
            Trocken f(v);
            pruefe(f);
            EXPECT_EQ(f.Text(CPropPage1::kNachSiebung), "--");
            EXPECT_EQ(f.versuch.GetFeldTeil(18, 2), "--");
        } else {
            Nass f(v);
            pruefe(f);
            EXPECT_EQ(f.Text(CPropPageNass::kVerlust), "--");
            EXPECT_FALSE(f.seite->controlShown(CPropPageNass::kWarnung));
            if (art.alt) {
                EXPECT_EQ(f.Text(CPropPageNass::kM2), "--");
                EXPECT_EQ(f.versuch.GetFeldTeil(18, 2), "--");
            }
        }
    }
}

namespace {

using vonhand::Runde;
using vonhand::Text;
using vonhand::Verbunden;

struct Sieb
{
    const char *text;
    double mm;
};

const Sieb kSiebe[] = {{"63", 63},     {"45", 45},       {"40", 40},       {"31.5", 31.5},
                       {"22.4", 22.4}, {"16", 16},       {"11.2", 11.2},   {"8", 8},
                       {"4", 4},       {"2", 2},         {"1", 1},         {"0.5", 0.5},
                       {"0.25", 0.25}, {"0.125", 0.125}, {"0.063", 0.063}, {"0.045", 0.045}};

// The old method worked by hand in tenths of a gram: the sieves' masses m, M1; what the page
// shows and the record keeps.
struct AlteMethode
{
    std::string m2, fein, feinanteil, feld31;
    std::vector<std::string> durchgang, rueckstand;
    bool genug = false;
};

AlteMethode RechneAlt(const std::vector<Sieb> &siebe, const std::vector<Zahl> &m, Zahl m1,
                      int nachkomma)
{
    AlteMethode a;
    Zahl sigma = 0;
    for (Zahl x : m)
        sigma += x;
    const Zahl f = m1 - sigma;
    a.m2 = Text(sigma, 1);
    a.fein = f > 0 ? Text(f, 1) : "--";
    a.genug = f > 0 && m1 >= 10;
    if (!a.genug)
        return a;
    a.feinanteil = Text(Runde(f * 1000, m1), 1);
    std::vector<std::string> feld31;
    Zahl zurueck = 0;
    for (std::size_t j = 0; j < siebe.size(); ++j) {
        zurueck += m[j];
        const int n = siebe[j].mm < 0.09 ? 1 : nachkomma;
        a.durchgang.push_back(Text(Runde((m1 - zurueck) * (n ? 1000 : 100), m1), n));
        a.rueckstand.push_back(Text(Runde(m[j] * 1000, m1), 1));
        feld31.push_back(Text(Runde((m1 - zurueck) * 1000, m1), 1));
    }
    a.durchgang.push_back("--");
    a.rueckstand.push_back(a.feinanteil);
    feld31.push_back("0.0");
    a.feld31 = Verbunden(feld31);
    return a;
}

} // namespace

// Random sievings in every mode, typed mass by mass and as running totals in a random order of
// the fields, rows with nothing on them typed as 0 or left empty: both give one record and one
// page. The old method's values against the hand's in tenths of a gram.
TEST(Eingabeweise, RandomSievingsBothWays)
{
    std::mt19937 gen(8213);
    const auto zwischen = [&](Zahl von, Zahl bis) {
        return std::uniform_int_distribution<Zahl>(von, bis)(gen);
    };
    for (int lauf = 0; lauf < 60 && !HasFailure(); ++lauf) {
        const Art &art = kArten[std::size_t(lauf % 5 == 4 ? 2 : zwischen(0, 4))];
        std::vector<Sieb> siebe(std::begin(kSiebe), std::end(kSiebe));
        std::shuffle(siebe.begin(), siebe.end(), gen);
        siebe.resize(std::size_t(zwischen(3, 10)));
        std::sort(siebe.begin(), siebe.end(),
                  [](const Sieb &a, const Sieb &b) { return a.mm > b.mm; });
        std::vector<Zahl> m;
        Zahl sigma = 0;
        for (std::size_t j = 0; j < siebe.size(); ++j)
            sigma += m.emplace_back(zwischen(0, 3) == 0 ? 0 : zwischen(1, 40000));
        const Zahl pan = zwischen(0, 3) == 0 ? 0 : zwischen(1, 5000);
        // Old method: M1 a little above the sieves' sum, now and then not.
        const Zahl m1 = sigma + pan + (art.alt ? zwischen(-20, 3000) : zwischen(0, 300));
        const Zahl m2 = sigma + pan + zwischen(-200, 200);
        const int nachkomma = int(zwischen(0, 1));
        const bool leerLassen = zwischen(0, 1) == 1;

        std::vector<std::string> einzeln, laufend;
        Zahl summe = 0;
        for (std::size_t j = 0; j <= siebe.size(); ++j) {
            const Zahl x = j < siebe.size() ? m[j] : pan;
            summe += x;
            einzeln.push_back(x == 0 && leerLassen ? "" : Text(x, 1));
            laufend.push_back(x == 0 && leerLassen && j > 0 ? "" : Text(summe, 1));
        }
        std::string liste;
        for (const Sieb &s : siebe)
            liste += (liste.empty() ? "" : ";") + std::string(s.text);
        std::string beschreibung = std::string(art.name) + ", sieves " + liste + ", typed " +
                                   Verbunden(einzeln) + " / " + Verbunden(laufend) + ", M1 " +
                                   Text(m1, 1) + ", M2 " + Text(m2, 1) + ", decimals " +
                                   std::to_string(nachkomma);
        SCOPED_TRACE(beschreibung);
        auto e = Schritte(art, einzeln, Text(m1, 1), Text(m2, 1));
        auto l = Schritte(art, laufend, Text(m1, 1), Text(m2, 1));
        std::shuffle(e.begin(), e.end(), gen);
        std::shuffle(l.begin(), l.end(), gen);
        const int zeilen = int(einzeln.size());
        CVersuch ve = Satz(liste, art, false, std::to_string(nachkomma));
        CVersuch vl = Satz(liste, art, true, std::to_string(nachkomma));
        if (art.trocken) {
            EXPECT_EQ(Lauf<CPropPage1>(ve, false, e, zeilen),
                      Lauf<CPropPage1>(vl, true, l, zeilen));
        } else {
            EXPECT_EQ(Lauf<CPropPageNass>(ve, false, e, zeilen),
                      Lauf<CPropPageNass>(vl, true, l, zeilen));
        }
        PruefeGleich(ve, vl);
        if (!art.alt)
            continue;
        const AlteMethode a = RechneAlt(siebe, m, m1, art.gleisschotter ? 1 : nachkomma);
        const CStringTool getippt(vl.GetFeldTeil(7, 0));
        EXPECT_EQ(getippt.GetField(';', zeilen - 1), a.genug ? Text(m1, 1) : a.fein);
        EXPECT_EQ(CStringTool(ve.GetFeldTeil(7, 0)).GetField(';', zeilen - 1), a.fein);
        EXPECT_EQ(ve.GetFeldTeil(7, 8), a.m2);
        EXPECT_EQ(ve.GetFeldTeil(18, 2), a.m2);
        EXPECT_EQ(ve.GetFeldTeil(7, 9), "--");
        EXPECT_EQ(ve.GetFeldTeil(3, 14), "");
        EXPECT_EQ(ve.GetFeldTeil(7, 10), a.genug ? a.feinanteil : "");
        EXPECT_EQ(ve.GetFeldTeil(3, 1), a.genug ? a.feld31 : "");
        EXPECT_EQ(ve.GetFeldTeil(3, 9), a.genug ? Verbunden(a.rueckstand) : "");
        if (a.genug) {
            Nass wieder(ve);
            std::vector<std::string> durch;
            for (int r = 0; r < zeilen; ++r)
                durch.push_back(wieder.Text(CPropPageNass::kDurchgang[std::size_t(r)]));
            EXPECT_EQ(Verbunden(durch), Verbunden(a.durchgang));
            EXPECT_FALSE(wieder.seite->controlShown(CPropPageNass::kWarnung));
        }
    }
}
