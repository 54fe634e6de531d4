// A value no balance gives, stored in a record (a raw-record edit or a transfer file brings it):
// the method dialog opens with it, shows it as it stands and every other value as before, shows
// what depends on it as not computable and judges nothing; the record keeps it.

#include "StringTool.h"
#include "Versuch.h"
#include "pruefdialog_material.h"
#include "pruefdialog_oeffnen.h"
#include "test_liste.h"

#include "DlgSandEq.h"
#include "FliesskoefizientDlg.h"
#include "KornformGleisschotterDlg.h"
#include "KornformSDMEinfachDlg.h"
#include "KristallisationDlg.h"
#include "Laenger100Dlg.h"
#include "PlattigkeitDlg.h"
#include "PlattigkeitGleisschotterDlg.h"
#include "ReinheitGSDlg.h"
#include "WasseraufnahmeDlg.h"
#include "WassergehaltDlg.h"
#include "ZusammRecycDlg.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using pruefdialogtest::Materialtext;
using Eingaben = std::vector<std::pair<int, std::string>>;

CVersuch Fixture(const std::string &nebenpruefungen)
{
    CVersuch v;
    v.SetFeldTeil(0, 0, "7-12-240101120000123");
    v.SetFeldTeil(1, 0, "7-12-123");
    v.SetFeldTeil(1, 6, "20240101");
    v.SetFeld(5, Materialtext("GS", {}));
    v.SetFeld(25, "{0}{ID|Material||||}{||}{||||}{}{" + nebenpruefungen + "}{}");
    return v;
}

struct Methode
{
    const char *name, *key, *eintrag;
    Eingaben eingaben;             // typed: a test that is judged "met"
    std::vector<int> verdorben;    // fields each of which is given the value in turn
    std::vector<int> ergebnisse;   // results that depend on every one of them
    std::function<void(CVersuch &)> bezug = {}; // a reference mass the record brings
};

using R = CReinheitGSDlg;
using P = CPlattigkeitDlg;
using K = CKristallisationDlg;
using F = CFliesskoefizientDlg;
using S = CDlgSandEq;
using Z = CZusammRecycDlg;
using E = CKornformSDMEinfachDlg;
using W = CWassergehaltDlg;
using A = CWasseraufnahmeDlg;
const auto &GK = CKornformGleisschotterDlg::kIds;
const auto &GP = CPlattigkeitGleisschotterDlg::kIds;

const Methode kMethoden[] = {
    {"grains over 100 mm", "VA_100MM", "[VA_100MM|4.0_LE]", {{CLaenger100Dlg::IDC_MASSE, "80.8"}},
     {CLaenger100Dlg::IDC_MASSE}, {CLaenger100Dlg::IDC_ANTEIL},
     [](CVersuch &v) { v.SetFeldTeil(18, 2, "2000.0"); }},
    {"ballast grains over 100 mm", "VA_GS_LAENGER100", "[VA_GS_LAENGER100|4.0_LE]",
     {{CLaenger100Dlg::IDC_MASSE, "80.8"}}, {CLaenger100Dlg::IDC_MASSE},
     {CLaenger100Dlg::IDC_ANTEIL}, [](CVersuch &v) { v.SetFeldTeil(18, 2, "2000.0"); }},
    {"purity", "VA_GS_REINHEIT", "[VA_GS_REINHEIT|0.1_LE]",
     {{R::IdName(2), ""}, {R::IdName(3), ""}, {R::IdName(4), ""}, {R::IdName(5), ""},
      {R::IdName(6), ""}, {R::IdMasse(1), "6.5"}, {R::IdMasse(0), "6.5"}},
     {R::IdMasse(0), R::IdMasse(1)},
     {R::IDC_SUMME_MASSE, R::IDC_SUMME_ANTEIL}, [](CVersuch &v) { v.SetFeldTeil(18, 2, "10000"); }},
    {"flakiness", "VA_PLATT", "[VA_PLATT|14_LE]", {{P::IdRi(3), "100"}, {P::IdMi(3), "14.4"}},
     {P::IdRi(3), P::IdMi(3)}, {P::IdFLi(3), P::IDC_INDEX}},
    {"crystallisation", "VA_GS_KRISTALL", "",
     {{K::IDC_EINWAAGE[0], "2000"}, {K::IDC_RUECKWAAGE[0], "1939.2"},
      {K::IDC_EINWAAGE[1], "2000"}, {K::IDC_RUECKWAAGE[1], "1939.2"}},
     {K::IDC_EINWAAGE[0], K::IDC_RUECKWAAGE[1]}, {K::IDC_GESAMTANTEIL}},
    {"flow coefficient", "VA_FLIESSK", "[VA_FLIESSK|38_LE]",
     {{F::IDC_EINZELWERT[0], "26"}, {F::IDC_EINZELWERT[1], "27"}, {F::IDC_EINZELWERT[2], "28"},
      {F::IDC_REFERENZ, "32"}},
     {F::IDC_EINZELWERT[0], F::IDC_EINZELWERT[2], F::IDC_REFERENZ}, {F::IDC_FLIESSKOEFFIZIENT}},
    {"sand equivalent", "VA_SANDEQ", "[VA_SANDEQ|_GE|60|80|1.2.2024]",
     {{S::IDC_H1[0], "10"}, {S::IDC_H2[0], "7"}, {S::IDC_H1[1], "10.4"}, {S::IDC_H2[1], "7.2"}},
     {S::IDC_H1[0], S::IDC_H2[1]}, {S::IDC_MITTELWERT}},
    {"recycled composition", "VA_RCZUS", "[VA_RCZUS|Beton@Ziegel|90_GE@4_LE]",
     {{Z::IdMasse(0), "1920"}, {Z::IdMasse(1), "80"}}, {Z::IdMasse(0), Z::IdMasse(1)},
     {Z::IDC_SUMME_MASSE, Z::IDC_SUMME_ANTEIL, Z::IdAnteil(0), Z::IdAnteil(1)}},
    {"particle shape", "VA_KORNF", "[VA_KORNF|3|0]", {{E::IDC_SCHLECHT, "60.8"}, {E::IDC_GUT, "1939.2"}},
     {E::IDC_SCHLECHT, E::IDC_GUT}, {E::IDC_SI, E::IDC_ANTEIL_GUT}},
    {"ballast particle shape", "VA_GS_KORNFORM", "[VA_GS_KORNFORM|3_LE]",
     {{GK.gesamt[0], "1000"}, {GK.gesamt[1], "1000"}, {GK.teil[0], "30.4"}, {GK.teil[1], "30.4"}},
     {GK.gesamt[1], GK.teil[0]}, {GK.anteil}},
    {"ballast flakiness", "VA_GS_PLATTIGKEIT", "[VA_GS_PLATTIGKEIT|3_LE]",
     {{GP.gesamt[0], "1000"}, {GP.gesamt[1], "1000"}, {GP.teil[0], "30.4"}, {GP.teil[1], "30.4"}},
     {GP.gesamt[0], GP.teil[1]}, {GP.anteil}},
    {"water content", "VA_WASSERG", "[VA_WASSERG|2.0_LE]",
     {{W::IDC_NASS, "5050"}, {W::IDC_TROCKEN, "5000"}}, {W::IDC_NASS, W::IDC_TROCKEN},
     {W::IDC_WASSERGEHALT}},
    {"water absorption", "VA_GS_WASSER", "[VA_GS_WASSER|0.5_LE]",
     {{A::IdTrocken(0), "1000"}, {A::IdFeucht(0), "1003"}, {A::IdTrocken(1), "1000"},
      {A::IdFeucht(1), "1002"}},
     {A::IdTrocken(0), A::IdFeucht(1)}, {A::IDC_MITTELWERT}},
};

const std::vector<std::string> &Unzahlen()
{
    static const std::vector<std::string> werte = {
        "1e999", "nan", "inf", "-inf", "1e308", "1234567890123456", std::string(300, '9'),
        std::string(310, '9')};
    return werte;
}

class KeineZahl : public pruefdialogtest::OeffnenTest
{
protected:
    // Opens the record, types the entries (when asked) and, with a field above 0, gives that
    // field the value as a stored record gives it; OK. The texts shown of the fields typed and
    // of the results.
    std::string Lauf(CVersuch &v, const Methode &m, int feld, const std::string &wert,
                     std::vector<std::string> *gezeigt, std::vector<std::string> *ergebnisse,
                     bool tippen = true)
    {
        return Oeffne(v, m.key, [&](CPruefmethodeDlg &d) {
            for (const auto &[id, text] : m.eingaben)
                if (tippen) {
                    EXPECT_TRUE(d.type(id, text)) << id;
                }
            if (feld > 0) {
                d.setText(feld, wert);
                d.command(feld, pf::Notify::KillFocus);
            }
            if (gezeigt)
                for (const auto &[id, text] : m.eingaben)
                    gezeigt->push_back(d.text(id));
            if (ergebnisse)
                for (const int id : m.ergebnisse)
                    ergebnisse->push_back(d.text(id));
            d.press(pf::IdOk);
        });
    }
};

} // namespace

TEST_F(KeineZahl, AStoredValueNoBalanceGivesIsShownAsItStandsAndJudgesNothing)
{
    for (const Methode &m : kMethoden) {
        SCOPED_TRACE(m.name);
        // Typed as a lab types it, the test is judged met.
        CVersuch basis = Fixture(m.eintrag);
        if (m.bezug)
            m.bezug(basis);
        CVersuch gut = basis;
        std::vector<std::string> gezeigtGut;
        EXPECT_EQ(Lauf(gut, m, 0, {}, &gezeigtGut, nullptr), "8");
        for (const int feld : m.verdorben)
            for (const std::string &wert : Unzahlen()) {
                SCOPED_TRACE("field " + std::to_string(feld) + " " + wert.substr(0, 20));
                CVersuch v = basis;
                std::vector<std::string> gezeigt, ergebnisse;
                EXPECT_EQ(Lauf(v, m, feld, wert, &gezeigt, &ergebnisse), "0");
                for (std::size_t i = 0; i < m.eingaben.size(); ++i)
                    EXPECT_EQ(gezeigt[i], m.eingaben[i].first == feld ? wert : gezeigtGut[i]);
                for (const std::string &e : ergebnisse)
                    EXPECT_TRUE(e.empty() || e == "--") << e;
                // The record keeps it, and opened again with it the test judges nothing.
                std::vector<std::string> wieder;
                EXPECT_EQ(Lauf(v, m, 0, {}, &wieder, nullptr, false), "0");
                EXPECT_EQ(wieder, gezeigt);
            }
    }
}

// A reference mass the record brings from the sieving that no balance gives computes nothing.
TEST_F(KeineZahl, AReferenceMassNoBalanceGivesComputesNothing)
{
    for (const Methode &m : kMethoden) {
        if (!m.bezug)
            continue;
        for (const std::string &wert : Unzahlen()) {
            SCOPED_TRACE(std::string(m.name) + " " + wert.substr(0, 20));
            CVersuch v = Fixture(m.eintrag);
            v.SetFeldTeil(18, 2, wert);
            std::vector<std::string> ergebnisse;
            EXPECT_EQ(Lauf(v, m, 0, {}, nullptr, &ergebnisse), "0");
            for (const std::string &e : ergebnisse)
                EXPECT_TRUE(e.empty() || e == "--") << e;
            EXPECT_EQ(v.GetFeldTeil(18, 2), wert);
        }
    }
}
