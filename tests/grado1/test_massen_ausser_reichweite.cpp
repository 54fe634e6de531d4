// Masses no balance gives (no finite number, or 16 digits and more before the point), typed into
// the sieving pages and their entry aids or brought in a record: nothing crashes, nothing is
// computed or judged from them, they never count as 0, and every other value is kept. Beside
// them, the values computed from typed masses are rounded once, half up, from their exact value.

#include "4SpaltenDlg.h"
#include "Auswertung.h"
#include "Eing2StufDlg.h"
#include "Eing3SiebDlg.h"
#include "Grado1Lauf.h"
#include "MaterialAnforderungen.h"
#include "PropPage1.h"
#include "PropPageNass.h"
#include "SiebFenster.h"
#include "SiebVersuch.h"
#include "Sieblinie.h"
#include "StringTool.h"
#include "platform/Dialog.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace grado1;

namespace {

using Trocken = Fenster<CPropPage1>;
using Nass = Fenster<CPropPageNass>;

// Eight sieves and the pan: nine rows.
const std::string kSiebe = "31.5;16;8;4;2;1;0.5;0.25";
constexpr int kZeilen = 9;
const std::string kUebrige = "115;62;112;35;319;62;33;24";

// The texts of the edge: 15 digits still come from no balance but are held exactly.
const std::string k15(15, '9'), k16(16, '9'), k300(300, '9'), k310(310, '9');

// Written by hand, independent of the program: a number with at most 15 digits before the point.
bool VonEinerWaage(const std::string &t)
{
    std::size_t i = t.starts_with('-') ? 1 : 0;
    std::size_t vorKomma = 0;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i)
        ++vorKomma;
    if (i < t.size() && t[i] == '.')
        for (++i; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
        }
    return i == t.size() && vorKomma > 0 && vorKomma <= 15;
}

// Every computed value of the page shows "--" or nothing, and the record holds no result: no
// percentages, no k, no verdict, no statistics value.
template <class F>
void PruefeNichtsBerechnet(F &f, const std::array<int, kSeitenZeilen> &durchgang,
                           int zeilen = kZeilen)
{
    for (int r = 0; r < zeilen; ++r) {
        EXPECT_EQ(f.Text(CPropPageTrNa::kRueckstand[r]), "--") << r;
        EXPECT_EQ(f.Text(durchgang[r]), "--") << r;
    }
    EXPECT_EQ(f.Text(CPropPageTrNa::kKziffer), "");
    EXPECT_EQ(f.Text(CPropPageTrNa::kErfuellt), "");
    f.seite->UebertrageInVersuch();
    for (const auto &[feld, teil] : {std::pair{3, 1}, std::pair{3, 9}, std::pair{3, 12},
                                     std::pair{4, 0}, std::pair{7, 12}, std::pair{10, 0}})
        EXPECT_EQ(f.versuch.GetFeldTeil(feld, teil), "") << feld << "," << teil;
    EXPECT_EQ(f.versuch.GetFeldTeil(29, 0), "[VA_GRUND:1][VA_SIEBL:0]");
}

} // namespace

TEST(MassenAusserReichweite, DryPageTypedFirstMass)
{
    // Typed as the laboratory types: the field keeps what the keys leave in it.
    for (const std::string &getippt : {k15, k16, k300, k310, std::string("1e999"),
                                       std::string("nan"), std::string("inf"), std::string("-0")}) {
        SCOPED_TRACE(getippt.substr(0, 20) + " (" + std::to_string(getippt.size()) + ")");
        CVersuch v = SiebVersuch(kSiebe, "238;" + kUebrige, true, "", '8');
        v.SetFeldTeil(7, 1, "1000");
        Trocken f(v);
        ASSERT_TRUE(f.seite->type(CPropPageTrNa::kEingabe, getippt));
        const std::string feld = f.Text(CPropPageTrNa::kEingabe);
        // The other masses stay as they were typed.
        EXPECT_EQ(f.Text(CPropPageTrNa::kEingabe + 1), "115.0");
        EXPECT_EQ(f.Text(CPropPageTrNa::kEingabe + 8), "24.0");
        // 15 nines and the other masses make a total of 10^15 g and more: no balance gives it.
        if (VonEinerWaage(feld) && feld.size() < 15) {
            EXPECT_NE(f.Text(CPropPageTrNa::kRueckstand[0]), "--");
            EXPECT_NE(f.Text(CPropPage1::kNachSiebung), "--");
            continue;
        }
        // What does not read as such a number is not one: it stays, and nothing is computed.
        EXPECT_EQ(feld.find("inf"), std::string::npos);
        EXPECT_EQ(f.Text(CPropPage1::kNachSiebung), "--");
        EXPECT_EQ(f.Text(CPropPage1::kSiebverlust), "--");
        PruefeNichtsBerechnet(f, CPropPageTrNa::kSpalte3);
        EXPECT_EQ(CStringTool(f.versuch.GetFeldTeil(7, 0)).GetField(';', 0), feld);
    }
}

TEST(MassenAusserReichweite, DryRecordWithAMassNoBalanceGives)
{
    struct Fall
    {
        std::string erste;
        bool berechenbar;
        std::string gezeigt; // what the first field shows
        std::string summe;   // 1020
    } faelle[] = {
        {"1e999", false, "1e999", "--"},
        {"nan", false, "nan", "--"},
        {"inf", false, "inf", "--"},
        {"-inf", false, "-inf", "--"},
        {k310, false, k310, "--"},
        {k300, false, k300, "--"},
        {k16, false, k16, "--"},
        {"--", false, "--", "--"},
        // Each mass from a balance, but not their total.
        {k15 + ".9", false, k15 + ".9", "--"},
        {"999999999999.9", true, "999999999999.9", "1000000000761.9"},
        {"-0", true, "0.0", "762.0"},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.erste.substr(0, 20));
        CVersuch v = SiebVersuch(kSiebe, fall.erste + ";" + kUebrige, true, "", '8');
        v.SetFeldTeil(7, 1, "2000");
        Trocken f(v);
        EXPECT_EQ(f.Text(CPropPageTrNa::kEingabe), fall.gezeigt);
        EXPECT_EQ(f.Text(CPropPage1::kNachSiebung), fall.summe);
        EXPECT_EQ(f.Text(CPropPage1::kProbemenge), "2000.0");
        if (fall.berechenbar) {
            EXPECT_NE(f.Text(CPropPageTrNa::kRueckstand[0]), "--");
            continue;
        }
        PruefeNichtsBerechnet(f, CPropPageTrNa::kSpalte3);
        // Handed back: the mass as it stood and every other one.
        EXPECT_EQ(f.versuch.GetFeldTeil(7, 0),
                  fall.gezeigt + ";115.0;62.0;112.0;35.0;319.0;62.0;33.0;24.0");
        EXPECT_EQ(f.versuch.GetFeldTeil(7, 1), "2000.0");
    }

    // Entered cumulatively: neither the mass nor the differences to it are read as anything.
    {
        CVersuch v = SiebVersuch(kSiebe, "238;1e999;415;527;562;881;943;976;1000", true, "", '8');
        v.SetFeldTeil(7, 4, "1");
        Trocken f(v, true);
        EXPECT_EQ(f.Text(CPropPageTrNa::kEingabe + 1), "1e999");
        EXPECT_EQ(f.Text(CPropPageTrNa::kEingabe + 2), "415.0");
        PruefeNichtsBerechnet(f, CPropPageTrNa::kSpalte3);
        EXPECT_EQ(f.versuch.GetFeldTeil(7, 0),
                  "238.0;1e999;415.0;527.0;562.0;881.0;943.0;976.0;1000.0");
    }

    // A sample mass no balance gives: the loss and the shares of the total it makes are unknown.
    CVersuch v = SiebVersuch(kSiebe, "238;" + kUebrige, true, "", '8');
    v.SetFeldTeil(7, 1, "1e999");
    Trocken f(v);
    EXPECT_EQ(f.Text(CPropPage1::kProbemenge), "1e999");
    EXPECT_EQ(f.Text(CPropPage1::kSiebverlust), "--");
    PruefeNichtsBerechnet(f, CPropPageTrNa::kSpalte3);
    EXPECT_EQ(f.versuch.GetFeldTeil(7, 1), "1e999");
}

TEST(MassenAusserReichweite, WetPageTypedAndInARecord)
{
    struct Fall
    {
        const char *name;
        std::function<void(CVersuch &)> setze; // the record
        std::function<void(Nass &)> tippe;     // then typed
        int feld;                              // the field that keeps the text
        std::string text;
    };
    const std::string massen = "0;50;200;180;120;100;112.5;100;8";
    const auto satz = [](CVersuch &) {};
    const auto nichts = [](Nass &) {};
    const Fall faelle[] = {
        {"M1 in the record", [](CVersuch &v) { v.SetFeldTeil(7, 7, "1e999"); }, nichts,
         CPropPageNass::kM1, "1e999"},
        {"M2 in the record", [](CVersuch &v) { v.SetFeldTeil(7, 8, "nan"); }, nichts,
         CPropPageNass::kM2, "nan"},
        {"a mass in the record",
         [](CVersuch &v) { v.SetFeldTeil(7, 0, "inf;50;200;180;120;100;112.5;100;8"); }, nichts,
         CPropPageTrNa::kEingabe, "inf"},
        {"M1 typed", satz, [](Nass &f) { f.seite->type(CPropPageNass::kM1, k310); },
         CPropPageNass::kM1, ""},
        {"M2 typed", satz, [](Nass &f) { f.seite->type(CPropPageNass::kM2, k16); },
         CPropPageNass::kM2, ""},
        {"a mass typed", satz, [](Nass &f) { f.seite->type(CPropPageTrNa::kEingabe + 3, k300); },
         CPropPageTrNa::kEingabe + 3, ""},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        CVersuch v = SiebVersuch(kSiebe, massen, false, "", '8');
        v.SetFeldTeil(7, 7, "1000");
        v.SetFeldTeil(7, 8, "982");
        v.SetFeldTeil(7, 13, "0");
        fall.setze(v);
        Nass f(v);
        fall.tippe(f);
        const std::string feld = f.Text(fall.feld);
        if (!fall.text.empty()) {
            EXPECT_EQ(feld, fall.text);
        }
        // 15 digits on a sieve and the other masses make a total no balance gives.
        const bool summeJenseits = fall.feld == CPropPageTrNa::kEingabe + 3 && feld.size() >= 15;
        if (VonEinerWaage(feld) && !summeJenseits) {
            // The key took what a balance gives; an M2 above M1 then has no fines by their rule.
            EXPECT_LE(feld.find('.'), 15u);
            EXPECT_EQ(f.Text(CPropPageNass::kFeinanteil).find("inf"), std::string::npos);
            // Computed with: a field keeps 15 digits, and the shares of M1 follow (fines of an
            // M2 that large lie outside 0 to 100 % and show none).
            EXPECT_NE(f.Text(CPropPageTrNa::kRueckstand[1]), "--");
            continue;
        }
        EXPECT_EQ(feld.find("inf") == std::string::npos, fall.text != "inf");
        EXPECT_EQ(f.Text(CPropPageNass::kVerlust), "--");
        EXPECT_EQ(f.Text(CPropPageNass::kFeinanteil), "--");
        EXPECT_FALSE(f.seite->controlShown(CPropPageNass::kWarnung));
        PruefeNichtsBerechnet(f, CPropPageNass::kDurchgang);
        // Every other value is handed back as it stood.
        EXPECT_EQ(f.versuch.GetFeldTeil(7, 7), fall.feld == CPropPageNass::kM1 ? feld : "1000.0");
        EXPECT_EQ(f.versuch.GetFeldTeil(7, 8), fall.feld == CPropPageNass::kM2 ? feld : "982.0");
        EXPECT_EQ(CStringTool(f.versuch.GetFeldTeil(7, 0)).GetField(';', 1),
                  fall.feld == CPropPageTrNa::kEingabe + 1 ? feld : "50.0");
    }
}

TEST(MassenAusserReichweite, EntryAidsShowAndHandOnNothingComputedFromSuchAMass)
{
    // A state text of n items with the given items set.
    const auto werte = [](int n, std::vector<std::pair<int, std::string>> gesetzt) {
        std::vector<std::string> items(static_cast<std::size_t>(n));
        for (const auto &[i, wert] : gesetzt)
            items[static_cast<std::size_t>(i)] = wert;
        std::string text;
        for (const std::string &item : items)
            text += item + ";";
        return text;
    };
    enum class Hilfe { Vier, Drei, Zwei };
    struct Fall
    {
        const char *name;
        bool trocken;
        Hilfe hilfe;
        std::string werte;      // its state text
        int nichtBerechnet;     // a field of the aid that shows "--"
        int seitenFeld;         // the page's field that takes the value over
        std::string seitenText; // and shows
    };
    const Fall faelle[] = {
        {"four columns, a weighing", true, Hilfe::Vier,
         werte(80, {{0, "1e999"}, {1, "300"}, {2, "200"}, {3, "100"}, {20, "5"}}),
         C4SpaltenDlg::kSumme, CPropPageTrNa::kEingabe, "--"},
        {"three sievings, the sample mass", true, Hilfe::Drei,
         werte(71, {{0, "300"}, {1, "200"}, {2, "100"}, {3, "50"}, {60, "nan"}}),
         CEing3SiebDlg::kMasse + 3, CPropPage1::kProbemenge, "--"},
        {"two stages, G of a washed sieving", false, Hilfe::Zwei,
         werte(
             70,
             {{0, "300"}, {1, "200"}, {22, "10"}, {23, "5"}, {61, k310}, {63, "50"}, {69, "1000"}}),
         CEing2StufDlg::kTurm + 2, CPropPageNass::kM2, k310},
        {"two stages, G2 of a dry sieving", true, Hilfe::Zwei,
         werte(70, {{0, "300"}, {1, "200"}, {22, "10"}, {23, "5"}, {61, "1000"}, {63, "inf"}}),
         CEing2StufDlg::kTurm + 2, CPropPageTrNa::kEingabe + 2, "--"},
        // A stored G2 below the 0.05 its field shows as 0.1: no factor a balance gives.
        {"two stages, G2 below what its field shows, dry", true, Hilfe::Zwei,
         werte(70, {{0, "300"}, {1, "200"}, {22, "10"}, {61, "1000"}, {63, "0.00000000000001"}}),
         CEing2StufDlg::kTurm + 2, CPropPageTrNa::kEingabe + 2, "--"},
        {"two stages, G2 1e-320, washed", false, Hilfe::Zwei,
         werte(70,
               {{0, "300"}, {1, "200"}, {22, "10"}, {61, "1000"}, {63, "1e-320"}, {69, "1000"}}),
         CEing2StufDlg::kG + 4, CPropPageTrNa::kEingabe + 2, "--"},
        // G less than the 500 g the upper tower kept: no mass passed it to be scaled up.
        {"two stages, G below G1, dry", true, Hilfe::Zwei,
         werte(70, {{0, "300"}, {1, "200"}, {22, "10"}, {61, "450"}, {63, "50"}}),
         CEing2StufDlg::kTurm + 2, CPropPageTrNa::kEingabe + 2, "--"},
        {"two stages, G below G1, washed", false, Hilfe::Zwei,
         werte(70, {{0, "300"}, {1, "200"}, {22, "10"}, {61, "450"}, {63, "50"}, {69, "1000"}}),
         CEing2StufDlg::kTurm + 2, CPropPageTrNa::kEingabe + 2, "--"},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        CVersuch v = SiebVersuch("8;4;2", "", fall.trocken, "", '8');
        v.SetFeldTeil(27,
                      fall.hilfe == Hilfe::Vier   ? 3
                      : fall.hilfe == Hilfe::Drei ? 5
                                                  : 6,
                      fall.werte);
        std::string gezeigt;
        pf::ModalDriverScope treiber([&](pf::ModalDialog &d) {
            gezeigt = d.text(fall.nichtBerechnet);
            d.press(pf::IdOk);
        });
        const auto oeffne = [&](auto &seite) {
            if (fall.hilfe == Hilfe::Vier)
                seite.OnEingabe4Spalten();
            else if (fall.hilfe == Hilfe::Drei)
                seite.OnEingabe3Siebungen();
            else
                seite.OnEingabe2Stufen();
        };
        if (fall.trocken) {
            Trocken f(v);
            oeffne(*f.seite);
            EXPECT_EQ(f.Text(fall.seitenFeld), fall.seitenText);
            PruefeNichtsBerechnet(f, CPropPageTrNa::kSpalte3, 4);
        } else {
            Nass f(v);
            oeffne(*f.seite);
            EXPECT_EQ(f.Text(fall.seitenFeld), fall.seitenText);
            PruefeNichtsBerechnet(f, CPropPageNass::kDurchgang, 4);
        }
        EXPECT_EQ(gezeigt, "--");
    }
}

TEST(MassenAusserReichweite, FinenessNumberIsRoundedOnceFromItsExactValue)
{
    // Shares of 1000 g, retained down to each of the eight standard sieves added by hand.
    const struct
    {
        const char *massen;
        const char *k;
    } faelle[] = {
        {"238;115;62;112;35;319;62;33;24", "4.90"}, // 489.5 / 100
        {"238;115;62;112;35;319;57;33;29", "4.89"}, // 488.5 / 100
        {"238;115;62;112;35;319;62;32;25", "4.89"}, // 489.4 / 100
        {"238;115;62;112;35;319;62;34;23", "4.90"}, // 489.6 / 100
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.massen);
        Trocken f(SiebVersuch(kSiebe, "", true, "", '0'));
        const std::vector<std::string> massen = CStringTool(fall.massen).GetAllFields(';');
        for (int r = 0; r < kZeilen; ++r)
            ASSERT_TRUE(
                f.seite->type(CPropPageTrNa::kEingabe + r, massen[static_cast<std::size_t>(r)]));
        EXPECT_EQ(f.Text(CPropPageTrNa::kKziffer), fall.k);
        f.seite->UebertrageInVersuch();
        EXPECT_EQ(f.versuch.GetFeldTeil(7, 12), fall.k);
    }
}

TEST(MassenAusserReichweite, TwoSieveValueIsRoundedFromTheShownPassings)
{
    // Passings 0.6 at 4 mm and 4.1 at 8 mm: 3.5 by hand, 4 with no decimals; the binary
    // difference lies below the half.
    CVersuch v = SiebVersuch("31.5;16;8;4;2", "", true, "", '0');
    v.SetFeld(25, "{0}{ID|Kies}{}{}{4|0-3|||0|1||8@8|96_LE|||1|1||}{}{}");
    CMaterialAnforderungen anforderungen;
    CAuswertung a(v, anforderungen);
    a.LadeAnforderungen(kStandardAuswahl);
    const CPunktArray siebe{{2, 0.2}, {4, 0.6}, {8, 4.1}, {16, 60}, {31.5, 100}};
    ASSERT_TRUE(a.SetKurve(siebe, true));
    // The sieves' passings as the sieving page hands them over.
    a.m_aSiebpunkte = siebe;
    a.m_strStatus = "1";
    a.Auswerten();
    ASSERT_EQ(a.m_aZeilen.size(), 2u);
    EXPECT_EQ(a.m_aZeilen[0].m_strWert, "4");
    EXPECT_EQ(a.m_aZeilen[0].m_nStatus, 1);
    // A residue: 100 - 4.1 = 95.9, 96 with no decimals.
    EXPECT_EQ(a.m_aZeilen[1].m_strWert, "96");
}

TEST(MassenAusserReichweite, CurveEditorKeepsEveryMassExactOrGivesNone)
{
    // Dry: 100, 300, 600 g give the finest point 60 % and the next 90 %; unchanged they come
    // back on a reference mass of 15 digits, to the tenth.
    const std::string punkte = VsePunkteAusMassen("100.0;300.0;600.0", "8;4");
    EXPECT_EQ(punkte, "[4;60.00000;1][8;90.00000;1]");
    const std::string bezug = k15 + ".9";
    const std::vector<std::string> massen = MassenAusVsePunkten(punkte, bezug);
    // 600 per mille of 9999999999999999 tenths, truncated; the largest size takes the rest.
    EXPECT_EQ(massen, (std::vector<std::string>{"100000000000000.1", "299999999999999.9",
                                                "599999999999999.9"}));

    // A reference or a mass no balance gives: no curve to edit and no masses from one.
    for (const std::string &text : {k16, std::string(17, '9'), k310, std::string("1e999"),
                                    std::string("nan"), std::string("--")}) {
        SCOPED_TRACE(text.substr(0, 20));
        EXPECT_TRUE(MassenAusVsePunkten(punkte, text).empty());
        EXPECT_EQ(VsePunkteAusMassen("100.0;" + text + ";600.0", "8;4"), "");
    }
}

TEST_F(Grado1Lauf, ARecordWithAMassNoBalanceGivesOpensAndKeepsEveryValue)
{
    for (const std::string &erste : {std::string("1e999"), std::string("nan")}) {
        SCOPED_TRACE(erste);
        CVersuch v = SiebVersuch(kSiebe, erste + ";" + kUebrige, true, "", '8');
        v.SetFeldTeil(1, 0, "2026-0815");
        v.SetFeldTeil(7, 1, "1000.0");
        pmtest::writeBytes(SiebTmp(), grado1::AustauschDaten(v) + "31~\r\n32~\r\n35~W\r\n");
        m_antworten.clear();
        EXPECT_EQ(Starte({SiebTmp()}, "aktiv\nzustand\nbefehl 32773\nschliessen\n"),
                  std::vector<std::string>{});
        EXPECT_EQ(m_antworten, (std::vector<std::string>{"t-42:GESPEICHERT"}));
        CVersuch zurueck;
        bool nurLesen = false;
        ASSERT_EQ(grado1::LeseAustauschDaten(WiederUebergeben(SiebTmp()), zurueck, nurLesen),
                  grado1::LeseErgebnis::Ok);
        EXPECT_EQ(zurueck.GetFeldTeil(7, 0), erste + ";115.0;62.0;112.0;35.0;319.0;62.0;33.0;24.0");
        EXPECT_EQ(zurueck.GetFeldTeil(7, 1), "1000.0");
        EXPECT_EQ(zurueck.GetFeldTeil(7, 12), "");
        EXPECT_EQ(zurueck.GetFeldTeil(3, 1), "");
        EXPECT_EQ(zurueck.GetFeldTeil(29, 0), "[VA_GRUND:1][VA_SIEBL:0]");
    }
}
