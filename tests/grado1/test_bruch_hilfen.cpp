// The entry aids as a lab uses them on the sieving pages, in both entry modes: one set of
// weighings typed mass by mass or as running totals gives the page the same masses on each sieve,
// worked by hand here in whole tenths; a sum, mean or total no balance gives is "--" in the aid
// and on the page; railway ballast hands the masses on 31.5 and 40 mm to the methods that weigh
// them, and none from a sieving that gives no result.

#include "4SpaltenDlg.h"
#include "Eing2StufDlg.h"
#include "Eing3SiebDlg.h"
#include "Eingabehilfen.h"
#include "GleisschotterAnteilModell.h"
#include "SiebFenster.h"
#include "StringTool.h"
#include "platform/Dialog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

using namespace grado1;

namespace {

using Zahl = std::int64_t;

// Whole tenths as a field shows them.
std::string Zehntel(Zahl z)
{
    const Zahl b = z < 0 ? -z : z;
    return (z < 0 ? "-" : "") + std::to_string(b / 10) + "." + std::to_string(b % 10);
}

// a x b / c in tenths, rounded once, half away from zero (all positive).
Zahl Skaliert(Zahl a, Zahl b, Zahl c)
{
    return (2 * a * b + c) / (2 * c);
}

CVersuch Schotter(const std::string &siebe, bool trocken, bool kumulativ)
{
    CVersuch v;
    v.SetFeld(5, ";;Gleisschotter;;;;31.5/63;;[SDM-DBDBDB-GS-0001]");
    v.SetFeld(25, "{0}{ID|Kies}{}{}{40|0-60|||0|1|||}{[VA_ALKALI|]}{}");
    v.SetFeldTeil(6, 0, siebe);
    v.SetFeldTeil(7, 2, trocken ? "1" : "0");
    v.SetFeldTeil(7, 4, kumulativ ? "1" : "0");
    v.SetFeldTeil(7, 6, "1");
    v.SetFeldTeil(7, 13, "0");
    v.SetFeldTeil(29, 0, "[VA_GRUND:1][VA_SIEBL:0]");
    return v;
}

// Every part of fields 0 to 30 but the typed lists, the entry flag and the aids' own states.
void PruefeGleich(const CVersuch &a, const CVersuch &b)
{
    for (int feld = 0; feld <= 30; ++feld) {
        const auto ta = CStringTool(a.GetFeld(feld)).GetAllFields('|');
        const auto tb = CStringTool(b.GetFeld(feld)).GetAllFields('|');
        for (std::size_t t = 0; t < std::max(ta.size(), tb.size()); ++t) {
            if ((feld == 7 && (t == 0 || t == 4)) || (feld == 27 && t >= 3 && t <= 6))
                continue;
            EXPECT_EQ(t < ta.size() ? ta[t] : "", t < tb.size() ? tb[t] : "")
                << "(" << feld << "," << t << ")";
        }
    }
}

enum class Hilfe { VierSpalten, DreiSumme, DreiMittel, ZweiStufen };

// One set of weighings for an aid, in tenths: per column, each sieve row's own mass (or the
// reduced part's on a lower sieve), and whether the cell is left empty (only where nothing lay).
struct Wiegung
{
    std::vector<std::vector<Zahl>> masse;
    std::vector<std::vector<bool>> leer;
    Zahl m1 = 0, g2 = 0;
};

// The column as the lab types it: each mass, or the running total (the lower tower's from 0).
std::vector<std::string> Getippt(const Wiegung &w, std::size_t c, bool kumulativ, int ersteUntere)
{
    std::vector<std::string> texte;
    Zahl laufend = 0;
    for (std::size_t r = 0; r < w.masse[c].size(); ++r) {
        if (int(r) == ersteUntere)
            laufend = 0;
        laufend = kumulativ ? laufend + w.masse[c][r] : w.masse[c][r];
        texte.push_back(w.leer[c][r] ? "" : Zehntel(laufend));
    }
    return texte;
}

// The masses on each sieve the page must end up with, worked by hand.
std::vector<Zahl> VonHand(Hilfe h, const Wiegung &w, Zahl g)
{
    const std::size_t zeilen = w.masse[0].size();
    std::vector<Zahl> soll(zeilen, 0);
    if (h == Hilfe::ZweiStufen) {
        const Zahl g1 = w.masse[0][0] + w.masse[0][1];
        for (std::size_t r = 0; r < zeilen; ++r)
            soll[r] = r < 2 ? w.masse[0][r] : Skaliert(w.masse[1][r], g - g1, w.g2);
        return soll;
    }
    for (std::size_t r = 0; r < zeilen; ++r) {
        for (const auto &spalte : w.masse)
            soll[r] += spalte[r];
        // Three sievings all made: the mean over three.
        if (h == Hilfe::DreiMittel)
            soll[r] = (2 * soll[r] + 3) / 6;
    }
    return soll;
}

// The aid opened from the page, the weighings typed, taken over.
template <class Seite>
void Tippe(Fenster<Seite> &f, Hilfe h, const Wiegung &w, bool kumulativ, Zahl g, bool trocken)
{
    pf::ModalDriverScope treiber([&](pf::ModalDialog &d) {
        const int spalten = int(w.masse.size());
        for (int c = 0; c < spalten; ++c) {
            const auto texte =
                Getippt(w, std::size_t(c), kumulativ, h == Hilfe::ZweiStufen ? 2 : 99);
            for (int r = 0; r < int(texte.size()); ++r) {
                int id = 1100 + 20 * c + r; // every aid's first columns
                if (h == Hilfe::ZweiStufen && ((c == 0) != (r < 2)))
                    continue;
                EXPECT_TRUE(d.type(id, texte[std::size_t(r)])) << c << " " << r;
            }
        }
        if (h == Hilfe::ZweiStufen) {
            EXPECT_TRUE(d.type(CEing2StufDlg::kG, Zehntel(g)));
            EXPECT_TRUE(d.type(CEing2StufDlg::kG + 2, Zehntel(w.g2)));
            if (!trocken)
                EXPECT_TRUE(d.type(CEing2StufDlg::kG + 8, Zehntel(w.m1)));
        }
        if (h == Hilfe::DreiSumme || h == Hilfe::DreiMittel) {
            // Three sample masses (dry) or M1 and M2 (washed), summed or averaged as the rows.
            for (int c = 0; c < 3; ++c) {
                EXPECT_TRUE(d.type(CEing3SiebDlg::kMasse + c, Zehntel(w.m1)));
                if (!trocken)
                    EXPECT_TRUE(d.type(CEing3SiebDlg::kMasse + 5 + c, Zehntel(g)));
            }
            if (h == Hilfe::DreiMittel)
                EXPECT_TRUE(d.press(CEing3SiebDlg::kUebergabeMittel));
        }
        EXPECT_TRUE(d.press(pf::IdOk));
    });
    if (h == Hilfe::VierSpalten)
        f.seite->OnEingabe4Spalten();
    else if (h == Hilfe::ZweiStufen)
        f.seite->OnEingabe2Stufen();
    else
        f.seite->OnEingabe3Siebungen();
}

} // namespace

// Random weighings at a fixed seed through every aid, on dry and washed ballast pages whose
// towers write their sizes in several ways, typed mass by mass and as running totals: the same
// record either way, the masses on each sieve as worked by hand, (27,1) and (27,2) the masses on
// 31.5 and 40 mm, which the ballast particle shape then takes as its totals.
TEST(BruchHilfen, AidsHandOnOneSievingEitherWay)
{
    std::mt19937_64 zufall(8226);
    const auto zwischen = [&](Zahl von, Zahl bis) {
        return std::uniform_int_distribution<Zahl>(von, bis)(zufall);
    };
    const char *tuerme[] = {"63;50;40;31.5;22.4", "63;50;40.0;31,5;22.4", "63;50;40.00;31.5;22.4"};
    constexpr int kZeilen = 6; // five sieves and the pan
    for (int lauf = 0; lauf < 36; ++lauf) {
        const Hilfe h = Hilfe(lauf % 4);
        // Dry, washed, and washed in the old method (its fines row is M1 less the sieves).
        const int art = lauf / 4 % 3;
        const bool trocken = art == 0, alt = art == 2;
        const std::string turm = tuerme[lauf / 12 % 3];
        // Washed, the four columns have no pan row: the fines are typed on the page.
        const int zeilen = h == Hilfe::VierSpalten && !trocken ? kZeilen - 1 : kZeilen;
        Wiegung w;
        const int spalten = h == Hilfe::VierSpalten ? 4 : h == Hilfe::ZweiStufen ? 2 : 3;
        w.masse.assign(std::size_t(spalten), std::vector<Zahl>(std::size_t(zeilen), 0));
        w.leer.assign(std::size_t(spalten), std::vector<bool>(std::size_t(zeilen), false));
        for (int c = 0; c < spalten; ++c)
            for (int r = 0; r < zeilen; ++r) {
                const bool nichts = zwischen(0, 4) == 0;
                w.masse[std::size_t(c)][std::size_t(r)] = nichts ? 0 : zwischen(1, 40000);
                w.leer[std::size_t(c)][std::size_t(r)] = nichts && zwischen(0, 1) == 0;
            }
        // Every sieving made: its first cell typed.
        for (int c = 0; c < spalten; ++c)
            w.leer[std::size_t(c)][0] = false;
        // The reduced part weighs at least what its sieves hold.
        w.g2 = zwischen(500, 3000);
        if (h == Hilfe::ZweiStufen)
            for (int r = 2; r < zeilen; ++r)
                w.g2 += w.masse[1][std::size_t(r)];
        Zahl summe = 0;
        for (int c = 0; c < spalten; ++c)
            for (int r = 0; r < zeilen; ++r)
                summe += w.masse[std::size_t(c)][std::size_t(r)];
        const Zahl g = h == Hilfe::ZweiStufen
                           ? w.masse[0][0] + w.masse[0][1] + zwischen(w.g2, 200000)
                           : summe + zwischen(0, 500);
        w.m1 = g + zwischen(0, 3000);
        const std::vector<Zahl> soll = VonHand(h, w, g);
        SCOPED_TRACE("run " + std::to_string(lauf) + ", " + turm +
                     (trocken ? ", dry"
                      : alt   ? ", washed, old method"
                              : ", washed"));

        std::vector<CVersuch> satz;
        for (const bool kumulativ : {false, true}) {
            SCOPED_TRACE(kumulativ ? "cumulative" : "mass by mass");
            const auto lauf1 = [&](auto &f) {
                Tippe(f, h, w, kumulativ, g, trocken);
                if (h == Hilfe::VierSpalten) {
                    if (trocken) {
                        EXPECT_TRUE(f.seite->type(CPropPage1::kProbemenge, Zehntel(w.m1)));
                    } else {
                        EXPECT_TRUE(f.seite->type(CPropPageNass::kM1, Zehntel(w.m1)));
                        if (!alt)
                            EXPECT_TRUE(f.seite->type(CPropPageNass::kM2, Zehntel(summe + 10)));
                    }
                }
                f.seite->UebertrageInVersuch();
                satz.push_back(f.versuch);
            };
            if (trocken) {
                Fenster<CPropPage1> f(Schotter(turm, true, kumulativ), kumulativ);
                lauf1(f);
            } else {
                CVersuch v = Schotter(turm, false, kumulativ);
                v.SetFeldTeil(7, 13, alt ? "1" : "0");
                Fenster<CPropPageNass> f(v, kumulativ);
                lauf1(f);
            }
        }
        PruefeGleich(satz[0], satz[1]);
        const CVersuch &v = satz[1];
        // (3,8): the masses on each sieve (dry, the pan row carries the loss too).
        const auto aufSieben = CStringTool(v.GetFeldTeil(3, 8)).GetAllFields(';');
        ASSERT_EQ(aufSieben.size(), std::size_t(kZeilen));
        for (int r = 0; r < 5; ++r)
            EXPECT_EQ(aufSieben[std::size_t(r)], Zehntel(soll[std::size_t(r)])) << r;
        // Alkali: 16/32 mm the mass on 22.4, > 32 mm those on 63 to 31.5 (the 32 mm class).
        const CStringTool alkali(v.GetFeldTeil(27, 0));
        EXPECT_EQ(alkali.GetField(';', 5), Zehntel(soll[4]));
        EXPECT_EQ(alkali.GetField(';', 6), Zehntel(soll[0] + soll[1] + soll[2] + soll[3]));
        EXPECT_EQ(v.GetFeldTeil(27, 2), Zehntel(soll[2]));
        EXPECT_EQ(v.GetFeldTeil(27, 1), Zehntel(soll[3]));
        CGleisschotterAnteilModell anteil;
        ASSERT_TRUE(anteil.UebernehmeSiebung(v));
        anteil.Berechne();
        EXPECT_EQ(anteil.m_strSummeGesamt, Zehntel(soll[2] + soll[3]));
        if (HasFailure())
            break;
    }
}

// A sum, a mean or a total of 10^15 g and more is none a balance gives: the aid shows "--" there
// and hands "--" on, in both entry modes; what stays below keeps its value. A stored cell the
// aid cannot compute with ("1e999", 16 or 300 digits, "--") leaves its row so; one that reads as
// nothing ("-", "1e-320") counts 0.
TEST(BruchHilfen, SumsBeyondAnyBalance)
{
    const std::string neun(15, '9');
    const std::string drei = std::string(300, '9');
    const auto zustand = [](int n, const std::vector<std::pair<int, std::string>> &gesetzt) {
        std::vector<std::string> items(std::size_t(n), "");
        for (const auto &[i, t] : gesetzt)
            items[std::size_t(i)] = t;
        std::string s;
        for (const auto &t : items)
            s += t + ";";
        return s;
    };
    // Row 0 two 15-digit masses, row 1 one, row 2 the stored texts, row 3 small.
    for (const bool kumulativ : {false, true}) {
        SCOPED_TRACE(kumulativ ? "cumulative" : "mass by mass");
        CVierSpalten v;
        v.Lade(zustand(80, {{0, neun}, {20, neun}, {1, kumulativ ? neun : "0.5"}, {2, "0.1"}}),
               "8;4;2", true, kumulativ);
        EXPECT_EQ(v.m_astrSumme[0], "--");
        // Cumulative, a running total after one that is none is none either.
        EXPECT_EQ(v.m_astrSumme[1], kumulativ ? "--" : "0.5");
        EXPECT_EQ(v.GetSpalte().substr(0, 6), kumulativ ? "--;--;" : "--;0.5");

        CDreiSiebungen d;
        d.Lade(zustand(71, {{0, neun}, {20, neun}, {40, neun}, {60, neun}, {61, neun}, {62, "3"}}),
               "8;4;2", true, kumulativ);
        EXPECT_EQ(d.m_astrSumme[0], "--");
        EXPECT_EQ(d.m_astrMittel[0], neun + ".0");
        EXPECT_EQ(d.m_astrMasseSumme[0], "--");
        EXPECT_EQ(d.m_astrMasseMittel[0], "666666666666667.0");
        EXPECT_EQ(d.GetSpalte(), kumulativ ? "--;--;--;--;ENDE" : "--;;;;ENDE");
        d.m_nUebergabe = 1;
        EXPECT_EQ(d.GetSpalte(), kumulativ
                                     ? neun + ".0;" + neun + ".0;" + neun + ".0;" + neun + ".0;ENDE"
                                     : neun + ".0;;;;ENDE");
        EXPECT_EQ(d.GetM1(), "666666666666667.0");
    }
    for (const std::string &t : {std::string("1e999"), std::string("1234567890123456"), drei,
                                 std::string("--"), std::string("-"), std::string("1e-320")}) {
        SCOPED_TRACE(t.substr(0, 20));
        const bool nichts = t == "-" || t == "1e-320";
        CVierSpalten v;
        v.Lade(zustand(80, {{0, t}, {20, "2"}}), "8;4;2", true);
        EXPECT_EQ(v.m_astrSumme[0], nichts ? "2.0" : "--");
        CDreiSiebungen d;
        d.Lade(zustand(71, {{0, t}, {20, "2"}, {61, t}, {62, "2"}}), "8;4;2", true);
        EXPECT_EQ(d.m_astrMittel[0], nichts ? "1.0" : "--");
        EXPECT_EQ(d.m_astrMasseSumme[0], nichts ? "2.0" : "--");
    }

    // Two stages: an upper tower of two 15-digit masses has no G1 a balance gives; nothing is
    // scaled from it. A lower tower whose scaled masses add up beyond it has no total.
    CZweiStufen z;
    z.Lade(zustand(70, {{0, neun}, {1, neun}, {22, "1"}, {61, neun}, {63, "1"}}), "8;4;2;1", true);
    EXPECT_EQ(z.m_strG1, "--");
    EXPECT_EQ(z.m_strRest, "--");
    EXPECT_EQ(z.m_astrSumme[2], "--");
    EXPECT_EQ(z.GetSpalte(), neun + ";" + neun + ";--;--;--;ENDE");
    z.Lade(zustand(70, {{0, "1"}, {22, neun}, {23, neun}, {61, "1000"}, {63, "999"}}), "8;4;2;1",
           true);
    EXPECT_EQ(z.m_strFaktor, "1.0000");
    EXPECT_EQ(z.m_astrTurm[2], neun + ".0");
    EXPECT_EQ(z.m_astrTurm[3], neun + ".0");
    EXPECT_EQ(z.m_astrSumme[1], "--");
    EXPECT_EQ(z.m_astrSumme[2], "--");
    // Cumulative, the lower tower's running total lands beyond any balance on its second row.
    z.Lade(zustand(70, {{0, "1"},
                        {22, "999999999999997"},
                        {23, "999999999999998"},
                        {24, neun},
                        {61, "1000"},
                        {63, "999"}}),
           "8;4;2;1", true, true);
    EXPECT_EQ(z.m_astrTurm[2], "999999999999998.0");
    EXPECT_EQ(z.m_astrTurm[3], neun + ".0");
    EXPECT_EQ(z.m_astrTurm[4], "--");
    EXPECT_EQ(z.m_astrSumme[1], neun + ".0");
    EXPECT_EQ(z.m_astrSumme[2], "--");
}

// A "--" handed on is no mass: the page computes, stores and hands on nothing from it.
TEST(BruchHilfen, ANonComputableSumStopsThePage)
{
    const std::string neun(15, '9');
    Fenster<CPropPage1> f(Schotter("63;50;40;31.5;22.4", true, false));
    pf::ModalDriverScope treiber([&](pf::ModalDialog &d) {
        for (int r = 0; r < 6; ++r)
            EXPECT_TRUE(d.type(C4SpaltenDlg::kMessung + r, "1000"));
        EXPECT_TRUE(d.type(C4SpaltenDlg::kMessung + 20 + 2, neun));
        EXPECT_TRUE(d.type(C4SpaltenDlg::kMessung + 40 + 2, neun));
        EXPECT_EQ(d.text(C4SpaltenDlg::kSumme + 2), "--");
        EXPECT_TRUE(d.press(pf::IdOk));
    });
    f.seite->OnEingabe4Spalten();
    EXPECT_EQ(f.Text(CPropPageTrNa::kEingabe + 2), "--");
    f.seite->UebertrageInVersuch();
    for (int teil : {1, 8, 9})
        EXPECT_EQ(f.versuch.GetFeldTeil(3, teil), "") << teil;
    EXPECT_EQ(f.versuch.GetFeldTeil(27, 1), "");
    EXPECT_EQ(f.versuch.GetFeldTeil(27, 2), "");
}

// Railway ballast: a sieving that gives no result (a running total typed below the one above
// it, a mass cleared) hands no masses on 31.5 and 40 mm on, so that neither the crystallisation
// nor the ballast particle shape weighs those of the sieving before it.
TEST(BruchHilfen, BallastHandsOnOnlyAResult)
{
    for (const bool trocken : {true, false})
        for (const bool kumulativ : {false, true}) {
            SCOPED_TRACE(std::string(trocken ? "dry" : "washed") +
                         (kumulativ ? ", cumulative" : ", mass by mass"));
            const std::vector<std::string> einzeln = {"0", "500", "3000", "4000", "2000", "500"};
            const std::vector<std::string> laufend = {"0", "500", "3500", "7500", "9500", "10000"};
            const auto pruefe = [&](auto &f, int masse1, int masse2) {
                for (int r = 0; r < 6; ++r)
                    EXPECT_TRUE(f.seite->type(CPropPageTrNa::kEingabe + r,
                                              (kumulativ ? laufend : einzeln)[std::size_t(r)]));
                EXPECT_TRUE(f.seite->type(masse1, "10000"));
                if (masse2)
                    EXPECT_TRUE(f.seite->type(masse2, "10000"));
                f.seite->UebertrageInVersuch();
                EXPECT_EQ(f.versuch.GetFeldTeil(27, 1), "4000.0");
                EXPECT_EQ(f.versuch.GetFeldTeil(27, 2), "3000.0");
                // A slip; or the masses and the sample (M1) cleared.
                if (kumulativ) {
                    EXPECT_TRUE(f.seite->type(CPropPageTrNa::kEingabe + 3, "400"));
                } else {
                    for (int r = 0; r < 6; ++r)
                        EXPECT_TRUE(f.seite->type(CPropPageTrNa::kEingabe + r, ""));
                    EXPECT_TRUE(f.seite->type(masse1, ""));
                }
                f.seite->UebertrageInVersuch();
                EXPECT_EQ(f.versuch.GetFeldTeil(3, 1), "");
                EXPECT_EQ(f.versuch.GetFeldTeil(27, 1), "");
                EXPECT_EQ(f.versuch.GetFeldTeil(27, 2), "");
                CGleisschotterAnteilModell anteil;
                EXPECT_FALSE(anteil.UebernehmeSiebung(f.versuch));
            };
            if (trocken) {
                Fenster<CPropPage1> f(Schotter("63;50;40;31.5;22.4", true, kumulativ), kumulativ);
                pruefe(f, CPropPage1::kProbemenge, 0);
            } else {
                Fenster<CPropPageNass> f(Schotter("63;50;40;31.5;22.4", false, kumulativ),
                                         kumulativ);
                pruefe(f, CPropPageNass::kM1, CPropPageNass::kM2);
            }
        }
}

// The alkali fractions are the masses on each sieve, however typed; a sample weighed lighter
// than the sieves leaves no mass below 1 mm to hand on, and only that is withheld.
TEST(BruchHilfen, AlkaliFractionsFromEachSievesMass)
{
    const struct
    {
        const char *probe, *fraktionen;
    } faelle[] = {
        {"1000", "100.0;100.0;200.0;300.0;200.0;100.0;0.0;"},
        {"900", "0.0;100.0;200.0;300.0;200.0;100.0;0.0;"},
        {"800", "--;100.0;200.0;300.0;200.0;100.0;0.0;"},
    };
    for (const auto &fall : faelle)
        for (const bool trocken : {true, false})
            for (const bool kumulativ : {false, true}) {
                SCOPED_TRACE(std::string(fall.probe) + (trocken ? " dry" : " washed") +
                             (kumulativ ? ", cumulative" : ""));
                CVersuch v = Schotter("32;16;8;4;2;1;0.5", trocken, kumulativ);
                v.SetFeld(5, ";;Kies;;;;0/32;;");
                v.SetFeldTeil(7, 0,
                              kumulativ ? "0;100;300;600;800;900;950;1000"
                                        : "0;100;200;300;200;100;50;50");
                v.SetFeldTeil(7, 1, fall.probe);
                v.SetFeldTeil(7, 7, "1100");
                v.SetFeldTeil(7, 8, fall.probe);
                const auto pruefe = [&](auto &f) {
                    f.seite->Berechne();
                    f.seite->UebertrageInVersuch();
                    EXPECT_NE(f.versuch.GetFeldTeil(3, 1), "");
                    EXPECT_EQ(f.versuch.GetFeldTeil(27, 0), fall.fraktionen);
                };
                if (trocken) {
                    Fenster<CPropPage1> f(v, kumulativ);
                    pruefe(f);
                } else {
                    Fenster<CPropPageNass> f(v, kumulativ);
                    pruefe(f);
                }
            }
}

// An aid left with Cancel changes nothing: neither the page nor the record.
TEST(BruchHilfen, CancelLeavesPageAndRecord)
{
    for (const bool kumulativ : {false, true}) {
        Fenster<CPropPage1> f(Schotter("63;50;40;31.5;22.4", true, kumulativ), kumulativ);
        for (int r = 0; r < 6; ++r)
            EXPECT_TRUE(f.seite->type(CPropPageTrNa::kEingabe + r, std::to_string(100 * (r + 1))));
        f.seite->UebertrageInVersuch();
        const CVersuch vorher = f.versuch;
        for (int hilfe = 0; hilfe < 3; ++hilfe) {
            pf::ModalDriverScope treiber([&](pf::ModalDialog &d) {
                // The second column's lower rows: a lower tower's in two stages.
                for (int r = 2; r < 6; ++r)
                    EXPECT_TRUE(d.type(1100 + 20 + r, "7"));
                EXPECT_TRUE(d.press(pf::IdCancel));
            });
            if (hilfe == 0)
                f.seite->OnEingabe4Spalten();
            else if (hilfe == 1)
                f.seite->OnEingabe2Stufen();
            else
                f.seite->OnEingabe3Siebungen();
        }
        for (int r = 0; r < 6; ++r)
            EXPECT_EQ(f.Text(CPropPageTrNa::kEingabe + r), std::to_string(100 * (r + 1)) + ".0");
        f.seite->UebertrageInVersuch();
        for (int feld = 0; feld <= 30; ++feld)
            EXPECT_EQ(f.versuch.GetFeld(feld), vorher.GetFeld(feld)) << feld;
    }
}

// A stored state the aid's fields would not take (from a raw-record edit) is opened and taken
// over without a key: what cannot be computed with reaches the page as "--", and the page
// computes nothing from it; what reads as nothing counts 0.
TEST(BruchHilfen, StoredStatesTakenOverWithoutAKey)
{
    const std::string dreihundert(300, '9');
    const auto zustand = [](int n, const std::vector<std::pair<int, std::string>> &gesetzt) {
        std::vector<std::string> items(std::size_t(n), "");
        for (const auto &[i, t] : gesetzt)
            items[std::size_t(i)] = t;
        std::string s;
        for (const auto &t : items)
            s += t + ";";
        return s;
    };
    const struct
    {
        int teil;
        std::string g2, zelle;
        bool berechenbar;
    } faelle[] = {
        {6, "1e-320", "10", false},
        {6, "0.00000000000001", "10", false},
        {6, "0." + std::string(298, '0') + "1", "10", false},
        {6, "85", "1e999", false},
        {6, "85", dreihundert, false},
        {6, "85", "-", true},
        {5, "", "1234567890123456", false},
        {5, "", "--", false},
        {5, "", "1e-320", true},
        {3, "", dreihundert, false},
        {3, "", "-", true},
    };
    for (const bool kumulativ : {false, true})
        for (const auto &fall : faelle) {
            SCOPED_TRACE(std::to_string(fall.teil) + " " + fall.g2.substr(0, 20) + " " +
                         fall.zelle.substr(0, 20) + (kumulativ ? ", cumulative" : ""));
            CVersuch v = Schotter("63;50;40;31.5;22.4", true, kumulativ);
            // Upper / first weighings 1000 and 2000 (running 3000), then row 2 the stored text.
            if (fall.teil == 6)
                v.SetFeldTeil(27, 6,
                              zustand(70, {{0, "1000"},
                                           {1, kumulativ ? "3000" : "2000"},
                                           {22, fall.zelle},
                                           {23, "5"},
                                           {61, "9000"},
                                           {63, fall.g2}}));
            else
                v.SetFeldTeil(
                    27, fall.teil,
                    zustand(fall.teil == 5 ? 71 : 80, {{0, "1000"},
                                                       {1, kumulativ ? "3000" : "2000"},
                                                       {2, fall.zelle},
                                                       {3, kumulativ ? "3500" : "500"},
                                                       {fall.teil == 5 ? 60 : 79, "4000"}}));
            Fenster<CPropPage1> f(v, kumulativ);
            pf::ModalDriverScope treiber(
                [&](pf::ModalDialog &d) { EXPECT_TRUE(d.press(pf::IdOk)); });
            if (fall.teil == 3)
                f.seite->OnEingabe4Spalten();
            else if (fall.teil == 5)
                f.seite->OnEingabe3Siebungen();
            else
                f.seite->OnEingabe2Stufen();
            if (fall.berechenbar) {
                EXPECT_NE(f.Text(CPropPageTrNa::kEingabe + 2), "--");
                continue;
            }
            EXPECT_EQ(f.Text(CPropPageTrNa::kEingabe + 2), "--");
            f.seite->UebertrageInVersuch();
            EXPECT_EQ(f.versuch.GetFeldTeil(3, 1), "");
            EXPECT_EQ(f.versuch.GetFeldTeil(27, 1), "");
            EXPECT_EQ(f.versuch.GetFeldTeil(10, 0), "");
        }
}
