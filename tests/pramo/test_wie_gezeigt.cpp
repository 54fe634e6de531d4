// Judged as shown: where a dialog or sheet shows a value rounded, its colour or verdict follows
// the shown value, and what the statistics line marks as failed is what the dialog showed as
// failed. Every value worked by hand in exact decimals.

#include "PmGridCtrl.h"
#include "Statistikdatei.h"
#include "StringTool.h"
#include "Versuch.h"
#include "WBSDlg01.h"
#include "pruefdialog_material.h"
#include "test_liste.h"
#include "wbs_versuch.h"

#include "ui/Geo_b_BruchflaechigkeitDlg.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using namespace listetest;

namespace {

using D = CGeo_b_BruchflaechigkeitDlg;

// A crushed-particle test of the mode, with the fractions "4/8" and "8/16", C > 50 at least 50
// and Mtr at most 10, of a material outside the catalogue (the general statistics list).
CVersuch Bruchversuch(const std::string &modus)
{
    std::unique_ptr<CVersuch> v = Versuch("0001", [&](CVersuch &w) {
        pruefdialogtest::SetzeMaterial(w, "GS");
        w.SetFeld(5, "SDM;;Kies 0/32;;;;;;[SDM-1]");
        w.SetFeldTeil(20, 19, modus);
    });
    return *v;
}

class WieGezeigt : public ListeTest
{
protected:
    // Runs the handler of the key for v with the user and copies the record back.
    void Oeffne(CVersuch &v, const std::string &key,
                const std::function<void(pf::ModalDialog &)> &benutzer)
    {
        auto ansicht = AnsichtMitGewaehltem(v);
        {
            pf::ModalDriverScope scope(benutzer);
            ansicht->FuehreTestmethodeAus(key);
        }
        v = Zeile(*ansicht, 0);
    }
};

} // namespace

// The loss of the class masses against M1 (one decimal) or the Einwaage (two): the cell is red
// and the warning shows where the shown deviation is above 1 %, and at any gain, even one shown
// "-0.0".
TEST_F(WieGezeigt, CrushedParticleDeviationIsJudgedAsShown)
{
    const struct
    {
        const char *modus, *basis, *tr, *abweichung;
        bool rot;
    } faelle[] = {
        // M1 1000.0 and 500.0 + 200.0 + 200.0 + Mtr.
        {"1", "1000", "89.9", "1.0", false},  // 1.01 %
        {"1", "1000", "90.5", "1.0", false},  // 0.95 %
        {"1", "1000", "89.5", "1.1", true},   // 1.05 %
        {"1", "1000", "100.1", "-0.0", true}, // a gain of 0.01 %
        {"1", "1000", "100.5", "-0.1", true}, // a gain of 0.05 %
        // Einwaage in whole grams: 10.0 g of 999 g are 1.001 %.
        {"2", "999", "89", "1.00", false},
        {"2", "1000", "89.9", "1.01", true},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(std::string("mode ") + f.modus + ", " + f.basis + ", Mtr " + f.tr);
        CVersuch v = Bruchversuch(f.modus);
        Oeffne(v, "VA_BRUCH", [&](pf::ModalDialog &w) {
            auto &d = w.as<D>();
            const int basis = std::string(f.modus) == "1" ? D::kM1[0] : D::IdEinwaage(0);
            for (const auto &[id, text] :
                 std::vector<std::pair<int, const char *>>{{basis, f.basis},
                                                           {D::kTc[0], "500"},
                                                           {D::kPc[0], "200"},
                                                           {D::kOp[0], "200"},
                                                           {D::kTr[0], f.tr}})
                EXPECT_TRUE(d.type(id, text)) << id;
            EXPECT_EQ(d.text(D::IdAbweichung(0)), f.abweichung);
            EXPECT_EQ(d.controlShown(D::IDC_UEBERSCHREITUNG), f.rot);
            d.press(pf::IdOk);
        });
        EXPECT_EQ(CStringTool(v.GetFeldTeil(20, 20)).GetField('@', 12), f.abweichung);
    }
}

// C > 50 of 60 % meets "at least 50", Mtr of 20 % fails "at most 10": the statistics line marks
// the failed share only, as the dialog showed them.
TEST_F(WieGezeigt, StatisticsLineMarksTheCrushedParticleShareThatFailed)
{
    CVersuch v = Bruchversuch("0");
    v.SetFeldTeil(29, 0, "[VA_GRUND:8][VA_BRUCH:0]");
    Oeffne(v, "VA_BRUCH", [](pf::ModalDialog &w) {
        auto &d = w.as<D>();
        for (const auto &[id, text] : std::vector<std::pair<int, const char *>>{
                 {D::kTc[0], "40"}, {D::kPc[0], "20"}, {D::kOp[0], "20"}, {D::kTr[0], "20"}})
            EXPECT_TRUE(d.type(id, text)) << id;
        EXPECT_EQ(d.text(D::IDC_C50), "60");
        EXPECT_EQ(d.text(D::IDC_TR), "20");
        d.press(pf::IdOk);
    });
    EXPECT_NE(v.GetFeld(29).find("[VA_BRUCH:9]"), std::string::npos) << v.GetFeld(29);
    EXPECT_EQ(v.GetFeldTeil(10, 13), "60@20_*@40@20@20");
    // G2 of the general list: positions 3 and 4 are C > 50 and Mtr.
    const std::string zeile = BaueVersuchZeile(v, "2");
    const std::size_t g2 = zeile.find("}{", zeile.find("}{") + 2) + 2;
    EXPECT_EQ(zeile.substr(g2, zeile.find('}', g2) - g2), ";;;60;20_*;;;;;;;;;") << zeile;
}

// The stone shape of the size distribution: length to thickness shown with one decimal, badly
// shaped when the ratio shown is above 3.
TEST_F(WieGezeigt, StoneShapeIsJudgedOnTheRatioShown)
{
    const struct
    {
        const char *laenge, *dicke, *verhaeltnis, *schlecht;
    } steine[] = {
        {"30.1", "10", "3.0", "nein"}, // 3.01
        {"30.4", "10", "3.0", "nein"}, // 3.04
        {"30.5", "10", "3.1", "ja"},   // 3.05
        {"30.6", "10", "3.1", "ja"},   // 3.06
        {"6.3", "2.1", "3.0", "nein"}, // 3 exactly
        {"9.2", "3", "3.1", "ja"},     // 3.0666..
    };
    CVersuch v = wbstest::WbsVersuch("1||CP 63/180|");
    auto ansicht = AnsichtMitGewaehltem(v);
    {
        pf::ModalDriverScope scope([&](pf::ModalDialog &w) {
            auto &s = w.as<CWBSDlg01>();
            ASSERT_TRUE(s.setActivePage(1));
            auto &st = s.m_pageSt;
            auto *gitter = st.controlAs<CPmGridCtrl>(CWBS1PropPageSt::IDC_GITTER);
            ASSERT_NE(gitter, nullptr);
            const auto tippe = [&](int stein, int spalte, const char *text) {
                gitter->item(stein + 2, spalte)->setText(text);
                st.command(CWBS1PropPageSt::IDC_GITTER, pf::Notify::KillFocus);
            };
            for (std::size_t k = 0; k < std::size(steine); ++k) {
                SCOPED_TRACE(std::string(steine[k].laenge) + " / " + steine[k].dicke);
                tippe(int(k), 1, steine[k].laenge);
                tippe(int(k), 2, steine[k].dicke);
                EXPECT_EQ(gitter->GetZellText(int(k) + 2, 3), steine[k].verhaeltnis);
                EXPECT_EQ(gitter->GetZellText(int(k) + 2, 4), steine[k].schlecht);
            }
            // 3 of 6 stones: 50.0 % against the 20 % of "LT A".
            EXPECT_EQ(st.text(CWBS1PropPageSt::IDC_SCHLECHT), "3");
            EXPECT_EQ(st.text(CWBS1PropPageSt::IDC_PROZENT), "50.0");
            s.press(pf::IdOk);
        });
        ansicht->FuehreTestmethodeAus("VA_WBS");
    }
    v = Zeile(*ansicht, 0);
    EXPECT_EQ(v.GetFeldTeil(26, 7), "LT A@6@3@50.0@20@0@");
    const CStringTool verhaeltnisse(v.GetFeldTeil(26, 19)), urteile(v.GetFeldTeil(26, 20));
    for (std::size_t k = 0; k < std::size(steine); ++k) {
        EXPECT_EQ(verhaeltnisse.GetField('@', int(k)), steine[k].verhaeltnis) << k;
        EXPECT_EQ(urteile.GetField('@', int(k)), steine[k].schlecht) << k;
    }
}
