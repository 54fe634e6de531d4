/*
 * Tests the dry and the washed sieving pages, each opened in a Fenster that also holds the record,
 * the requirements page and the change state. Masses are typed into the entry controls from 1000
 * onward. The tests then read the computed residues, passings, loss, fines, marks and values list,
 * and check what goes back into the record and the exchange file. The four-column, two-stage and
 * three-sieving entry aids are driven through modal drivers and compared with masses typed by
 * hand. A test run with font sizes 9 and 16 saves pictures and checks that no control is clipped.
 */
#include "4SpaltenDlg.h"
#include "Aussehen.h"
#include "Austausch.h"
#include "Eing2StufDlg.h"
#include "Eing3SiebDlg.h"
#include "MaterialAnforderungen.h"
#include "PropPage1.h"
#include "PropPage4.h"
#include "PropPageNass.h"
#include "SiebFenster.h"
#include "SiebVersuch.h"
#include "platform/Dialog.h"
#include "platform/TextFile.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace grado1;

namespace {

// Every record here also carries the empty requirement group "[VA_ALKALI|]".
CVersuch Versuch(const std::string &siebe, const std::string &massen, bool trocken)
{
    return SiebVersuch(siebe, massen, trocken, "[VA_ALKALI|]", '0');
}

using Trocken = Fenster<CPropPage1>;
using Nass = Fenster<CPropPageNass>;

// Eight sieves make nine page rows: row 8 is the pan, shown as "< 0.25", and 1009 is the sum row
// below them.
const char *kSiebe = "31.5;16;8;4;2;1;0.5;0.25";

} // namespace

TEST(SiebFenster, DryPageComputesWhenAnEntryIsLeft)
{
    Trocken f(Versuch(kSiebe, "", true));
    auto &s = *f.seite;
    EXPECT_EQ(f.Text(CPropPageTrNa::kSiebText[0]), "31.5");
    EXPECT_EQ(f.Text(CPropPageTrNa::kSiebText[8]), "< 0.25");
    EXPECT_EQ(f.Text(CPropPageTrNa::kSiebText[9]), "Summe M2:");
    // The sum row is computed, never typed.
    EXPECT_TRUE(s.readOnly(1009));
    EXPECT_EQ(s.focusedControl(), 1000);

    // Worked through: 0+100+200+200+100+100+100+100+100 = 1000 g. So 16 mm keeps 10.0 % and passes
    // 90, and with a sample mass of 1000 the loss is 0.0.
    const char *massen[] = {"", "100", "200", "200", "100", "100", "100,0", "100", "100"};
    for (int r = 0; r < 9; ++r)
        ASSERT_TRUE(s.type(1000 + r, massen[r])) << r;
    ASSERT_TRUE(s.type(CPropPage1::kProbemenge, "1000"));
    // In place: the empty entry and the comma.
    EXPECT_EQ(f.Text(1000), "0.0");
    EXPECT_EQ(f.Text(1006), "100.0");
    EXPECT_EQ(f.Text(1009), "1000.0");
    EXPECT_EQ(f.Text(CPropPageTrNa::kRueckstand[1]), "10.0");
    EXPECT_EQ(f.Text(CPropPageTrNa::kSpalte3[1]), "90");
    // The pan row has no passing, so it shows "--".
    EXPECT_EQ(f.Text(CPropPageTrNa::kSpalte3[8]), "--");
    EXPECT_EQ(f.Text(CPropPage1::kNachSiebung), "1000.0");
    EXPECT_EQ(f.Text(CPropPage1::kSiebverlust), "0.0");
    EXPECT_EQ(f.Text(CPropPage1::kVerlustZusatz), "+  0.0");
    EXPECT_EQ(f.Text(CPropPageTrNa::kKziffer), "3.90");
    EXPECT_TRUE(s.controlShown(CPropPageTrNa::kFehlendeSiebe));
    EXPECT_FALSE(s.controlShown(CPropPageTrNa::kKNichtBerechnet));
    for (int r = 0; r < 8; ++r)
        EXPECT_EQ(f.Text(CPropPageTrNa::kKzi + r), "*") << r;
    // The requirement at 16 mm is met; nothing unmet, no red mark.
    EXPECT_EQ(f.Text(CPropPageTrNa::kErfuellt), "1");
    EXPECT_FALSE(s.controlShown(CPropPageTrNa::kMarkeNichtErfuellt));
    // A met requirement leaves page 4 at status "8", and the record's VA_SIEBL takes that value.
    EXPECT_EQ(f.seite4.m_strStatus, "8");
    // 4/8 mm holds 20 %: the alkali note shows.
    EXPECT_TRUE(s.controlShown(CPropPageTrNa::kAlkali));

    // The page writes its masses and status into the record only here, so the record checks come
    // after this call.
    s.UebertrageInVersuch();
    EXPECT_EQ(f.versuch.GetFeldTeil(7, 0), "0.0;100.0;200.0;200.0;100.0;100.0;100.0;100.0;100.0");
    EXPECT_EQ(f.versuch.GetFeldTeil(29, 0), "[VA_GRUND:1][VA_SIEBL:8]");
}

TEST(SiebFenster, DryPageCumulativeEntries)
{
    // The second argument opens the page with cumulative entry, so each typed value is a running
    // total.
    Trocken f(Versuch("8;4;2;1", "", true), true);
    auto &s = *f.seite;
    EXPECT_TRUE(s.controlShown(CPropPageTrNa::kKumulativBild));
    for (auto [r, t] : {std::pair{0, "100"}, {1, "250"}, {2, "400"}, {3, "400"}, {4, "400"}})
        s.type(1000 + r, t);
    // The running totals stay as typed. 16 mm keeps (250 - 100) / 400 = 37.5 %, and field 3 part 8
    // stores the single masses 100, 150, 150, 0, 0.
    EXPECT_EQ(f.Text(1001), "250.0");
    EXPECT_EQ(f.Text(1002), "400.0");
    EXPECT_EQ(f.Text(CPropPageTrNa::kRueckstand[1]), "37.5");
    EXPECT_EQ(f.versuch.GetFeldTeil(3, 8), "100.0;150.0;150.0;0.0;0.0");
}

TEST(SiebFenster, EntriesFollowTheGradingMethodCode)
{
    // Code "0" leaves the entries open and code "4" locks them. type returns false when it could
    // not enter the value.
    for (auto [code, offen] : {std::pair{"0", true}, {"4", false}}) {
        CVersuch v = Versuch(kSiebe, "", true);
        v.SetFeldTeil(27, 4, code);
        Trocken f(v);
        SCOPED_TRACE(code);
        EXPECT_EQ(!f.seite->readOnly(1000), offen);
        EXPECT_EQ(!f.seite->readOnly(CPropPage1::kProbemenge), offen);
        EXPECT_EQ(f.seite->type(1003, "5"), offen);
    }
    // The inactive page edits nothing.
    Trocken nass(Versuch(kSiebe, "", false));
    EXPECT_TRUE(nass.seite->readOnly(1000));
}

TEST(SiebFenster, WetPageLossAndFines)
{
    struct Fall
    {
        const char *m2;
        const char *verlust;
        bool warnung;
        const char *fein;
    };
    // Masses sum to 942 g with M1 1000 g. The loss is (M2 - 942) / M2: 8 / 950 = 0.8 % and 10.3 /
    // 952.3 = 1.1 %. The warning shows at 1.1 % but not at 0.8 %. Fines are (1000 - M2 + 2) /
    // 1000: 5.2, 5.0 and 10.2 %.
    for (const Fall &f : {Fall{"950", "0.8", false, "5.2"}, Fall{"952,3", "1.1", true, "5.0"},
                          // 942 g on 900 g: 4.7 % more than M2 asks for a repeat too.
                          Fall{"900", "--", true, "10.2"}}) {
        SCOPED_TRACE(f.m2);
        CVersuch v = Versuch("8;4;2;1", "", false);
        v.SetFeldTeil(7, 13, "0");
        Nass n(v);
        auto &s = *n.seite;
        for (auto [r, t] : {std::pair{0, "300"}, {1, "300"}, {2, "200"}, {3, "140"}, {4, "2"}})
            ASSERT_TRUE(s.type(1000 + r, t));
        ASSERT_TRUE(s.type(CPropPageNass::kM1, "1000"));
        ASSERT_TRUE(s.type(CPropPageNass::kM2, f.m2));
        EXPECT_EQ(n.Text(CPropPageNass::kVerlust), f.verlust);
        EXPECT_EQ(s.controlShown(CPropPageNass::kWarnung), f.warnung);
        EXPECT_EQ(n.Text(CPropPageNass::kFeinanteil), f.fein);
        EXPECT_EQ(n.Text(CPropPageTrNa::kSiebText[5]), "Summe:");
        // With four sieves the sum row is 1005: 300+300+200+140+2 = 942.
        EXPECT_EQ(n.Text(1005), "942.0");
        // Row 4 is the pan, so it has no passing.
        EXPECT_EQ(n.Text(CPropPageNass::kDurchgang[4]), "--");
        EXPECT_FALSE(s.controlEnabled(CPropPageNass::kAlteMethode));
    }
}

// Without M2 nobody knows the fines: the values list shows "--" for what needs the passing
// below 1 mm. Worked by hand with M2 950: fines (1000 - 950 + 2) / 1000 = 5.2 % at 0.063 mm,
// 20 % at 2 mm, so T/U/S 0/5.2/14.8 and, with 5.2 % of fines below 60 % of sand, "GU, GT".
// A 0.045 mm sieve below keeps the 5.0 % passing 0.063 mm known, and with it the sand and the
// group; a tower ending at 0.25 mm with its fines known keeps the rule: nothing passes below.
TEST(SiebFenster, WetPageValuesWithoutM2NeedNoFines)
{
    struct Fall
    {
        const char *siebe, *m2, *tus, *gruppe;
        std::vector<const char *> massen;
    };
    // Six rows for five sieves and a pan. The cases with six sieves bring their own seven masses.
    const std::vector<const char *> massen = {"300", "300", "200", "140", "0", "2"};
    for (const Fall &f : {Fall{"8;4;2;1;0.063", "950", "0/5.2/14.8", "GU, GT", massen},
                          Fall{"8;4;2;1;0.063", "", "--/--/--", "--", massen},
                          Fall{"8;4;2;1;0.063;0.045",
                               "",
                               "--/--/15.0",
                               "GU, GT",
                               {"300", "300", "200", "140", "10", "2", "2"}},
                          Fall{"8;4;2;1;0.25", "950", "0/-/20.0", "GE", massen}}) {
        // In the 0.045 mm case the sand is 20 % passing 2 mm (1000 - 800 of M1) minus the 5.0 %
        // passing 0.063 mm, which gives 15.0.
        SCOPED_TRACE(std::string(f.siebe) + " M2 " + f.m2);
        CVersuch v = Versuch(f.siebe, "", false);
        v.SetFeldTeil(7, 13, "0");
        Nass n(v);
        auto &s = *n.seite;
        for (std::size_t r = 0; r < f.massen.size(); ++r)
            ASSERT_TRUE(s.type(1000 + int(r), f.massen[r]));
        ASSERT_TRUE(s.type(CPropPageNass::kM1, "1000"));
        ASSERT_TRUE(s.type(CPropPageNass::kM2, f.m2));
        ASSERT_EQ(n.seite4.rowCount(1587), 14);
        // Column 1 of the values list holds the value; rows 2, 3 and 12 are those compared with
        // the worked cases.
        const auto wert = [&](int zeile) { return n.seite4.cell(1587, zeile, 1); };
        EXPECT_EQ(wert(2), f.tus);
        EXPECT_EQ(wert(3), "80/0");
        EXPECT_EQ(wert(12), f.gruppe);
        // Above 1 mm the curve is known either way: d10 lies between 1 and 2 mm.
        EXPECT_NE(wert(0).find_first_of("123456789"), std::string::npos) << wert(0);
        EXPECT_NE(wert(6).find_first_of("123456789"), std::string::npos) << wert(6);
        // The values to print in field 3 part 32 take the same T/U/S text as the list, after its
        // "label:@" prefix.
        EXPECT_NE(n.versuch.GetFeldTeil(3, 32).find("T/U/S [M.-%]:@" + std::string(f.tus)),
                  std::string::npos)
            << n.versuch.GetFeldTeil(3, 32);
    }
}

TEST(SiebFenster, WetPageOldMethodLocksFinesAndM2)
{
    // M1 1000 and a stored 950 in field 3 part 15 open the page in the old method. The pan row
    // then shows 1000 - 950 = 50.0 instead of the stored 0.
    CVersuch v = Versuch("8;4;2;1", "300;300;200;150;0", false);
    v.SetFeldTeil(18, 2, "1000");
    v.SetFeldTeil(3, 15, "950");
    Nass n(v);
    EXPECT_EQ(n.seite->check(CPropPageNass::kAlteMethode), 1);
    EXPECT_EQ(n.Text(1004), "50.0");
    // In the old method the pan mass and M2 are locked, while the other masses and M1 stay
    // editable.
    EXPECT_TRUE(n.seite->readOnly(1004));
    EXPECT_TRUE(n.seite->readOnly(CPropPageNass::kM2));
    EXPECT_FALSE(n.seite->readOnly(1003));
    EXPECT_FALSE(n.seite->readOnly(CPropPageNass::kM1));
}

TEST(SiebFenster, FourColumnAidFillsTheRows)
{
    Trocken f(Versuch("8;4;2", "", true));
    bool gesehen = false;
    {
        pf::ModalDriverScope treiber([&](pf::ModalDialog &d) {
            gesehen = true;
            // Three sieves give a pan row "< 2"; there is no row after it.
            EXPECT_EQ(d.text(C4SpaltenDlg::kSieb + 3), "< 2");
            EXPECT_TRUE(d.controlEnabled(C4SpaltenDlg::kMessung + 3));
            EXPECT_FALSE(d.controlEnabled(C4SpaltenDlg::kMessung + 4));
            EXPECT_EQ(d.text(pf::IdOk), "Übernehmen");
            // Column 2 of a row is 20 ids further on. 10.04 in both columns shows 10.0 each and
            // 20.0 as the row sum.
            d.type(C4SpaltenDlg::kMessung, "10,04");
            d.type(C4SpaltenDlg::kMessung + 20, "10,04");
            EXPECT_EQ(d.text(C4SpaltenDlg::kMessung), "10.0");
            EXPECT_EQ(d.text(C4SpaltenDlg::kSumme), "20.0");
            d.type(C4SpaltenDlg::kMessung + 1, "300");
            d.type(C4SpaltenDlg::kMessung + 2, "300");
            // Offset 63 is column 4, row 3. The page sum becomes 20 + 300 + 300 + 380 = 1000.
            d.type(C4SpaltenDlg::kMessung + 63, "380");
            d.press(pf::IdOk);
        });
        f.seite->OnEingabe4Spalten();
    }
    ASSERT_TRUE(gesehen);
    EXPECT_EQ(f.Text(1000), "20.0");
    EXPECT_EQ(f.Text(1003), "380.0");
    EXPECT_EQ(f.Text(1004), "1000.0");
    // Field 27 part 3 keeps the aid's entries, so a second opening can show them again. Part 4,
    // the code, stays empty for this aid.
    EXPECT_EQ(f.versuch.GetFeldTeil(27, 3).substr(0, 17), "10.0;300.0;300.0;");
    EXPECT_EQ(f.versuch.GetFeldTeil(27, 4), "");

    // Cancel changes nothing; the dialog shows the stored entries again.
    {
        pf::ModalDriverScope treiber([&](pf::ModalDialog &d) {
            // The dialog reopens with the stored sums, and Cancel throws away the 999 typed after
            // that.
            EXPECT_EQ(d.text(C4SpaltenDlg::kSumme + 3), "380.0");
            d.type(C4SpaltenDlg::kMessung, "999");
            d.press(pf::IdCancel);
        });
        f.seite->OnEingabe4Spalten();
    }
    EXPECT_EQ(f.Text(1000), "20.0");
}

TEST(SiebFenster, TwoStageAidSetsMassesInitialMassAndCode)
{
    Trocken f(Versuch("8;4;2;1", "", true));
    {
        pf::ModalDriverScope treiber([&](pf::ModalDialog &d) {
            // Dry: the mass row is the sample mass, no M1.
            EXPECT_EQ(d.text(1641), "Probemenge");
            EXPECT_FALSE(d.controlShown(1208));
            EXPECT_EQ(d.currentIndex(CEing2StufDlg::kKleinstesSieb), 1);
            EXPECT_EQ(d.text(1291), "4");
            EXPECT_TRUE(d.controlEnabled(CEing2StufDlg::kOben + 1));
            EXPECT_FALSE(d.controlEnabled(CEing2StufDlg::kOben + 2));
            d.type(CEing2StufDlg::kOben, "100");
            d.type(CEing2StufDlg::kOben + 1, "50");
            d.type(CEing2StufDlg::kG, "1000");
            d.type(1202, "85");
            d.type(CEing2StufDlg::kUnten + 2, "17");
            d.type(CEing2StufDlg::kUnten + 4, "68");
            // Factor = (1000 - 150) / 85 = 10, so the lower 17 g becomes 170 g and 68 g becomes
            // 680 g.
            EXPECT_EQ(d.text(1204), "10.0000");
            EXPECT_EQ(d.text(CEing2StufDlg::kTurm + 2), "170.0");
            EXPECT_EQ(d.text(1201), "150.0");
            EXPECT_EQ(d.text(1203), "850.0");
            d.press(pf::IdOk);
        });
        f.seite->OnEingabe2Stufen();
    }
    // The aid sets code "2", which keeps the page entries read-only afterwards.
    EXPECT_EQ(f.versuch.GetFeldTeil(27, 4), "2");
    EXPECT_EQ(f.Text(1000), "100.0");
    EXPECT_EQ(f.Text(1002), "170.0");
    EXPECT_EQ(f.Text(1004), "680.0");
    EXPECT_EQ(f.Text(CPropPage1::kProbemenge), "1000.0");
    // A two-stage sieving is edited through its aid only.
    EXPECT_TRUE(f.seite->readOnly(1000));
}

// Upper tower 100 g on 16 mm and 50 g on 8 mm of G = 1000 g; of the 850 g that passed, G2 = 85 g
// sieved on the lower tower: 17, 20, 23 g on 4, 2, 1 mm and 22 g in the pan, 3 g lost. By hand
// the factor is 10: 170, 200, 230, 220 g, 30 g lost, passing 90 / 85 / 68 / 48 / 25 (dry). The
// aid is typed as the page takes its masses, and the page shows what the same masses typed on
// it show.
TEST(SiebFenster, TwoStageAidGivesWhatTheHandGivesInEitherEntryMode)
{
    struct Fall
    {
        bool trocken, kumulativ;
        std::vector<const char *> oben, unten, vonHand;
    };
    // Single masses by hand: the upper 100 and 50, then 17, 20, 23 and 22 times the factor 10.
    const std::vector<const char *> einzeln = {"100.0", "50.0", "170.0", "200.0", "230.0", "220.0"};
    // The same masses as running totals: 100, 150, 320, 520, 750, 970.
    const std::vector<const char *> laufend = {"100.0", "150.0", "320.0",
                                               "520.0", "750.0", "970.0"};
    std::vector<Fall> faelle;
    for (const bool trocken : {true, false}) {
        faelle.push_back({trocken, false, {"100", "50"}, {"17", "20", "23", "22"}, einzeln});
        // In cumulative mode both towers are typed as running totals too: 17, 37, 60, 82.
        faelle.push_back({trocken, true, {"100", "150"}, {"17", "37", "60", "82"}, laufend});
    }
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.trocken ? "dry" : "washed") +
                     (f.kumulativ ? ", cumulative" : ", single"));
        CVersuch v = Versuch("16;8;4;2;1", "", f.trocken);
        v.SetFeldTeil(7, 13, "0");
        v.SetFeldTeil(7, 4, f.kumulativ ? "1" : "0");
        // The mass compared with the aid is the sample mass on the dry page and M1 on the washed
        // page.
        const int kM1 = f.trocken ? CPropPage1::kProbemenge : CPropPageNass::kM1;
        const std::array<int, kSeitenZeilen> &durchgang =
            f.trocken ? CPropPageTrNa::kSpalte3 : CPropPageNass::kDurchgang;
        // Joins every row's entry, residue and passing with the loss, or with M1, M2, loss and
        // fines, so two windows compare as one string.
        const auto gezeigt = [&](const auto &fenster) {
            std::string s;
            for (int r = 0; r < 7; ++r)
                s += fenster.Text(CPropPageTrNa::kEingabe + r) + " " +
                     fenster.Text(CPropPageTrNa::kRueckstand[std::size_t(r)]) + " " +
                     fenster.Text(durchgang[std::size_t(r)]) + "\n";
            if (f.trocken)
                return s + fenster.Text(CPropPage1::kSiebverlust);
            return s + fenster.Text(kM1) + " " + fenster.Text(CPropPageNass::kM2) + " " +
                   fenster.Text(CPropPageNass::kVerlust) + " " +
                   fenster.Text(CPropPageNass::kFeinanteil);
        };
        // Drives the aid in one window, then types the aid's results by hand into a second fresh
        // window, and expects the same display and field 3 part 1.
        const auto pruefe = [&](auto &hilfe, auto &vonHand) {
            bool gesehen = false;
            {
                pf::ModalDriverScope treiber([&](pf::ModalDialog &d) {
                    gesehen = true;
                    EXPECT_EQ(d.controlShown(CSiebHilfeDlg::kKumulativBild), f.kumulativ);
                    for (std::size_t r = 0; r < f.oben.size(); ++r)
                        d.type(CEing2StufDlg::kOben + int(r), f.oben[r]);
                    for (std::size_t r = 0; r < f.unten.size(); ++r)
                        d.type(CEing2StufDlg::kUnten + 2 + int(r), f.unten[r]);
                    d.type(CEing2StufDlg::kG, "1000");
                    d.type(CEing2StufDlg::kG + 2, "85");
                    // On a washed record the aid takes M1 as 1010. By hand that matches M1 1010
                    // with M2 1000, where 1000 is the G of the aid.
                    if (!f.trocken)
                        d.type(CEing2StufDlg::kG + 8, "1010");
                    EXPECT_EQ(d.text(CEing2StufDlg::kG + 1), "150.0");
                    EXPECT_EQ(d.text(CEing2StufDlg::kG + 3), "850.0");
                    EXPECT_EQ(d.text(CEing2StufDlg::kG + 4), "10.0000");
                    // The sums are the totals of the columns in either mode.
                    EXPECT_EQ(d.text(1205), "150.0");
                    // 17 + 20 + 23 + 22 = 82 on the lower tower. 150 + 820 scaled gives 970,
                    // leaving 30 g of the 1000 g lost.
                    EXPECT_EQ(d.text(1206), "82.0");
                    EXPECT_EQ(d.text(1207), "970.0");
                    for (std::size_t r = 0; r < f.vonHand.size(); ++r)
                        EXPECT_EQ(d.text(CEing2StufDlg::kTurm + int(r)), f.vonHand[r]) << r;
                    d.press(pf::IdOk);
                });
                hilfe.seite->OnEingabe2Stufen();
            }
            ASSERT_TRUE(gesehen);
            for (std::size_t r = 0; r < f.vonHand.size(); ++r)
                EXPECT_TRUE(vonHand.seite->type(CPropPageTrNa::kEingabe + int(r), f.vonHand[r]));
            EXPECT_TRUE(vonHand.seite->type(kM1, f.trocken ? "1000" : "1010"));
            if (!f.trocken) {
                EXPECT_TRUE(vonHand.seite->type(CPropPageNass::kM2, "1000"));
            }
            EXPECT_EQ(gezeigt(hilfe), gezeigt(vonHand));
            EXPECT_EQ(hilfe.versuch.GetFeldTeil(3, 1), vonHand.versuch.GetFeldTeil(3, 1));
        };
        if (f.trocken) {
            Trocken hilfe(v, f.kumulativ), vonHand(v, f.kumulativ);
            pruefe(hilfe, vonHand);
            for (std::size_t r = 0; r < f.vonHand.size(); ++r)
                EXPECT_EQ(hilfe.Text(CPropPageTrNa::kEingabe + int(r)), f.vonHand[r]) << r;
            std::string durchgaenge;
            for (std::size_t r = 0; r < 5; ++r)
                durchgaenge += hilfe.Text(CPropPageTrNa::kSpalte3[r]) + " ";
            // Passings from 1000 g: 900, 850, 680, 480 and 250 g left give 90, 85, 68, 48 and 25
            // %.
            EXPECT_EQ(durchgaenge, "90 85 68 48 25 ");
            EXPECT_EQ(hilfe.Text(CPropPage1::kSiebverlust), "30.0");
            // The stored pan mass of 250.0 is the 220 g pan plus the 30 g lost.
            EXPECT_EQ(hilfe.versuch.GetFeldTeil(3, 8), "100.0;50.0;170.0;200.0;230.0;250.0");
        } else {
            Nass hilfe(v, f.kumulativ), vonHand(v, f.kumulativ);
            pruefe(hilfe, vonHand);
            // 30 g of M2 lost: 3.0 %.
            EXPECT_EQ(hilfe.Text(CPropPageNass::kVerlust), "3.0");
        }
    }
}

TEST(SiebFenster, ThreeSievingsAidOnTheWetPage)
{
    CVersuch v = Versuch("8;4;2", "", false);
    v.SetFeldTeil(7, 13, "0");
    Nass n(v);
    {
        pf::ModalDriverScope treiber([&](pf::ModalDialog &d) {
            EXPECT_TRUE(d.controlEnabled(1205));
            // Offset 20 is the second sieving of a row. 100 and 102 sum to 202 and average to 101.
            d.type(CEing3SiebDlg::kSiebung, "100.0");
            d.type(CEing3SiebDlg::kSiebung + 20, "102.0");
            for (int r = 1; r < 4; ++r) {
                d.type(CEing3SiebDlg::kSiebung + r, "200");
                d.type(CEing3SiebDlg::kSiebung + 20 + r, "200");
            }
            d.type(CEing3SiebDlg::kMasse, "1000");
            d.type(CEing3SiebDlg::kMasse + 1, "1000");
            d.type(CEing3SiebDlg::kMasse + 5, "950");
            // The M2 values 950 and 960 average to 955, which the mean button hands over with M1
            // 1000.
            d.type(CEing3SiebDlg::kMasse + 6, "960");
            EXPECT_EQ(d.text(CEing3SiebDlg::kSumme), "202.0");
            EXPECT_EQ(d.text(CEing3SiebDlg::kMittel), "101.0");
            d.press(CEing3SiebDlg::kUebergabeMittel);
            d.press(pf::IdOk);
        });
        n.seite->OnEingabe3Siebungen();
    }
    // The three-sieving aid sets code "3".
    EXPECT_EQ(n.versuch.GetFeldTeil(27, 4), "3");
    EXPECT_EQ(n.Text(1000), "101.0");
    EXPECT_EQ(n.Text(CPropPageNass::kM1), "1000.0");
    EXPECT_EQ(n.Text(CPropPageNass::kM2), "955.0");
}

TEST(SiebFenster, CurveEditorTakeOver)
{
    Trocken f(Versuch("16;8;4", "", true));
    // Three sieves and a pan take four masses. The fifth value, "7", is beyond the rows and is
    // ignored, so the sum stays 0 + 100 + 300 + 600 = 1000.
    f.seite->SetzeZeilenmassen({"0.0", "100.0", "300.0", "600.0", "7"});
    EXPECT_EQ(f.Text(1001), "100.0");
    EXPECT_EQ(f.Text(1003), "600.0");
    // The pan keeps 600 of 1000 g, which is 60.0 %.
    EXPECT_EQ(f.Text(CPropPageTrNa::kRueckstand[3]), "60.0");
    // Beyond the rows: the sum row keeps the total.
    EXPECT_EQ(f.Text(1004), "1000.0");
}

TEST(SiebFenster, SaveAndCloseSeeThePage)
{
    QTemporaryDir ordner;
    const std::string pfad = ordner.filePath("sieb.tmp").toStdString();
    CVersuch v = Versuch(kSiebe, "0;200;200;200;100;100;100;100;0", true);
    // Field 10 part 1 starts with 16 mm listed as unmet, so the save must clear it.
    v.SetFeldTeil(10, 1, "16;");
    Trocken f(v);
    EXPECT_EQ(f.zustand.m_pInhalt, static_cast<CSeitenInhalt *>(f.seite.get()));
    EXPECT_FALSE(f.zustand.IsGeaendert(f.versuch));

    // Every mass cleared, and saved: no result, nothing unmet.
    for (int r = 0; r < 9; ++r)
        f.seite->type(1000 + r, "");
    EXPECT_TRUE(f.zustand.IsGeaendert(f.versuch));
    // Writing the exchange file resets the change flag, so a close right after it would not ask.
    ASSERT_TRUE(f.zustand.SchreibeAustauschDatei(pfad, f.versuch));
    EXPECT_FALSE(f.zustand.IsGeaendert(f.versuch));
    CVersuch gelesen;
    bool nurLesen = false;
    ASSERT_EQ(LeseAustauschDatei(pfad, gelesen, nurLesen), LeseErgebnis::Ok);
    EXPECT_EQ(gelesen.GetFeldTeil(29, 0), "[VA_GRUND:1][VA_SIEBL:0]");
    EXPECT_EQ(gelesen.GetFeldTeil(10, 1), "");
    // Cleared masses are stored as 0.0, and with no result VA_SIEBL goes back to 0.
    EXPECT_EQ(gelesen.GetFeldTeil(7, 0), "0.0;0.0;0.0;0.0;0.0;0.0;0.0;0.0;0.0");

    f.seite.reset();
    EXPECT_EQ(f.zustand.m_pInhalt, nullptr);
}

// The counts and their marks belong to an evaluation: a sheet not evaluated shows none, and
// cleared masses leave the sum of what is left.
TEST(SiebFenster, MarksOnlyAfterAnEvaluationAndTheSumFollowsClearedMasses)
{
    struct Fall
    {
        const char *name;
        const char *massen;
        const char *erfuellt, *nichtErfuellt;
    };
    // In "not met", 16 mm keeps 200 of 1000 g. It passes 80 against 90-100, so the record is
    // marked "0" met and "1" unmet.
    const Fall faelle[] = {
        {"not weighed", "", "", ""},
        {"met", "0;100;200;200;100;100;100;100;100", "1", ""},
        {"not met", "0;200;200;200;100;100;100;100;0", "0", "1"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        Trocken t(Versuch(kSiebe, f.massen, true));
        auto &s = *t.seite;
        // A case counts as evaluated when its met count is not empty.
        const bool bewertet = *f.erfuellt != 0;
        EXPECT_EQ(t.Text(CPropPageTrNa::kErfuellt), f.erfuellt);
        EXPECT_EQ(s.controlShown(CPropPageTrNa::kMarkeErfuellt), bewertet);
        EXPECT_EQ(s.controlShown(CPropPageTrNa::kMarkeNichtErfuellt), *f.nichtErfuellt != 0);
        EXPECT_EQ(s.controlShown(CPropPageTrNa::kNichtErfuellt), *f.nichtErfuellt != 0);
        if (*f.nichtErfuellt) {
            EXPECT_EQ(t.Text(CPropPageTrNa::kNichtErfuellt), f.nichtErfuellt);
        }
        if (!bewertet)
            continue;
        EXPECT_EQ(t.Text(CPropPage1::kNachSiebung), "1000.0");
        s.adjustSize();
        pmtest::SpeichereBild(s, std::string("grado1_trocken_bewertet_") + f.erfuellt);

        // Clearing every mass drops the sum to 0.0 and hides all counts and marks, whatever the
        // verdict was.
        for (int r = 0; r < 9; ++r)
            ASSERT_TRUE(s.type(1000 + r, "")) << r;
        EXPECT_EQ(t.Text(CPropPage1::kNachSiebung), "0.0");
        EXPECT_EQ(t.Text(CPropPageTrNa::kErfuellt), "");
        for (int id : {CPropPageTrNa::kMarkeErfuellt, CPropPageTrNa::kMarkeNichtErfuellt,
                       CPropPageTrNa::kNichtErfuellt})
            EXPECT_FALSE(s.controlShown(id)) << id;
        pmtest::SpeichereBild(s, std::string("grado1_trocken_geleert_") + f.erfuellt);
    }
}

// Pages and dialogs at the desktop font sizes 9 and 16: nothing clipped, a picture to look at.
class SiebFensterAussehen : public ::testing::TestWithParam<int>
{
    // The font size from the test parameter is held in m_font for the whole test.
    pmtest::Schriftgroesse m_font{GetParam()};
};

TEST_P(SiebFensterAussehen, NothingIsClipped)
{
    const std::string pt = std::to_string(GetParam());
    {
        CVersuch v = Versuch(kSiebe, "0;100;300;500;600;700;800;900;1000", true);
        v.SetFeldTeil(7, 1, "1004");
        Trocken f(v, true);
        f.seite->adjustSize();
        f.seite->show();
        QApplication::processEvents();
        pmtest::SpeichereBild(*f.seite, "grado1_siebseite_trocken_" + pt);
        pmtest::ErwarteNichtsAbgeschnitten(*f.seite);
    }
    {
        // The pan of 5 g with M1 1000 and M2 950 gives the washed page a normal loss to show.
        CVersuch v = Versuch(kSiebe, "0;100;200;200;100;100;100;90;5", false);
        v.SetFeldTeil(7, 7, "1000");
        v.SetFeldTeil(7, 8, "950");
        v.SetFeldTeil(7, 13, "0");
        Nass f(v);
        f.seite->adjustSize();
        f.seite->show();
        QApplication::processEvents();
        pmtest::SpeichereBild(*f.seite, "grado1_siebseite_nass_" + pt);
        pmtest::ErwarteNichtsAbgeschnitten(*f.seite);
    }
    {
        // Masses 3 % heavier than M2: the warning in its words for a gain.
        CVersuch v = Versuch(kSiebe, "0;100;200;200;100;100;100;100;30", false);
        v.SetFeldTeil(7, 7, "1000");
        v.SetFeldTeil(7, 8, "900");
        v.SetFeldTeil(7, 13, "0");
        Nass f(v);
        f.seite->adjustSize();
        f.seite->show();
        QApplication::processEvents();
        // Masses of 930 g against M2 900 are heavier than M2, so the warning shows with its
        // wording for a gain.
        EXPECT_TRUE(f.seite->controlShown(CPropPageNass::kWarnung));
        EXPECT_EQ(f.Text(CPropPageNass::kWarnung).rfind("Die Summe der Siebrückstände", 0), 0u);
        pmtest::SpeichereBild(*f.seite, "grado1_siebseite_nass_schwerer_" + pt);
        pmtest::ErwarteNichtsAbgeschnitten(*f.seite);
    }
    // Sizes, shows, saves and checks each aid, then presses Cancel so DoModal returns without
    // changing anything.
    const auto zeige = [&](pf::ModalDialog &d, const std::string &name) {
        d.adjustSize();
        d.show();
        QApplication::processEvents();
        pmtest::SpeichereBild(d, name + "_" + pt);
        pmtest::ErwarteNichtsAbgeschnitten(d);
        d.press(pf::IdCancel);
    };
    {
        C4SpaltenDlg dlg;
        dlg.m_strSiebliste = kSiebe;
        pf::ModalDriverScope treiber(
            [&](pf::ModalDialog &d) { zeige(d, "grado1_hilfe_4spalten"); });
        dlg.DoModal();
    }
    {
        CEing2StufDlg dlg;
        dlg.m_strSiebliste = kSiebe;
        dlg.m_bTrocken = false;
        // With the picture of cumulative entry beside the buttons.
        dlg.m_bKumulativ = true;
        pf::ModalDriverScope treiber([&](pf::ModalDialog &d) { zeige(d, "grado1_hilfe_2stufen"); });
        dlg.DoModal();
    }
    {
        CEing3SiebDlg dlg;
        dlg.m_strSiebliste = kSiebe;
        dlg.m_bTrocken = false;
        pf::ModalDriverScope treiber(
            [&](pf::ModalDialog &d) { zeige(d, "grado1_hilfe_3siebungen"); });
        dlg.DoModal();
    }
}

INSTANTIATE_TEST_SUITE_P(Schriftgroessen, SiebFensterAussehen, ::testing::Values(9, 16));

TEST(SiebFenster, LettersInAMassAreRefusedAndLeaveLossAndVerdict)
{
    Trocken f(Versuch(kSiebe, "", true));
    auto &s = *f.seite;
    // These masses sum to 1100 g, equal to the sample mass, so the loss is 0.0 before the letters
    // are tried.
    const char *massen[] = {"147.5", "100", "200", "200", "100", "100", "100", "100", "52.5"};
    for (int r = 0; r < 9; ++r)
        ASSERT_TRUE(s.type(1000 + r, massen[r])) << r;
    ASSERT_TRUE(s.type(CPropPage1::kProbemenge, "1100"));
    const std::string verlust = f.Text(CPropPage1::kSiebverlust);
    const std::string status = f.seite4.m_strStatus;
    ASSERT_EQ(verlust, "0.0");

    // type reports the keystrokes as entered, but the field keeps 147.5, so the letters were
    // refused.
    EXPECT_TRUE(s.type(1000, "abc"));
    EXPECT_EQ(f.Text(1000), "147.5");
    auto *feld = s.controlAs<QLineEdit>(1000);
    ASSERT_NE(feld, nullptr);
    // A paste over the selected text is checked separately from typing. The focus-loss
    // notification afterwards is where the page would take a new value.
    feld->selectAll();
    QApplication::clipboard()->setText("12a");
    feld->paste();
    s.command(1000, pf::Notify::KillFocus);
    EXPECT_EQ(f.Text(1000), "147.5");
    EXPECT_EQ(f.Text(CPropPage1::kSiebverlust), verlust);
    // The refused paste changes neither the loss nor the page-4 status.
    EXPECT_EQ(f.seite4.m_strStatus, status);
}
