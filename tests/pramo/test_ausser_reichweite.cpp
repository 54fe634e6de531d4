/*
 * Checks that a value no balance could give is neither shown, stored nor judged, in three
 * settings. First, a length cell of the armourstone dialog is driven by keys through a
 * modal-dialog callback, and the cell text is compared with what the row stores afterwards.
 * Second, each entry of a table builds a fresh method model, sets one field to 15 nines, computes
 * once and reports an Ergebnis. That result must be empty, hold no run of 16 digits and carry
 * neither status "8" nor "9". Third, the alkali model and the water content dialog are checked
 * against texts that cannot be computed.
 */
#include "AlkaliModell.h"
#include "BruchflaechigkeitModell.h"
#include "FliesskoeffizientModell.h"
#include "GleisschotterAnteilModell.h"
#include "KornformGemischModell.h"
#include "KornformSDMEinfachModell.h"
#include "KornformSDMModell.h"
#include "KristallisationModell.h"
#include "Label.h"
#include "Laenger100Modell.h"
#include "PetrographieModell.h"
#include "PlattigkeitModell.h"
#include "PmGridCtrl.h"
#include "ReinheitModell.h"
#include "RohdichteModell.h"
#include "SandEqModell.h"
#include "StringTool.h"
#include "Tippen.h"
#include "Versuch.h"
#include "WBSDlg01.h"
#include "WBSGroessenverteilung.h"
#include "WBSMassenverteilung.h"
#include "WasseraufnahmeModell.h"
#include "WassergehaltDlg.h"
#include "WassergehaltModell.h"
#include "ZusammRecycModell.h"
#include "pmDialog.h"
#include "pruefdialog_oeffnen.h"
#include "test_liste.h"
#include "wbs_versuch.h"

#include <QApplication>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <regex>

using namespace listetest;

namespace {

// Fixture that opens the armourstone method for one sample and reads the stored row back, so each
// case sees what the dialog kept.
class AusserReichweite : public ListeTest
{
protected:
    // Hands the callback each modal dialog that is a CWBSDlg01 and passes over any other. The
    // first row of the view then replaces v, so the caller's checks read what was saved, not what
    // was set before.
    void OeffneGroesse(CVersuch &v, const std::function<void(CWBSDlg01 &)> &benutzer)
    {
        auto ansicht = AnsichtMitGewaehltem(v);
        {
            // The callback stays installed only while this block lives, so the method must run
            // inside it; the row is read after the block has closed.
            pf::ModalDriverScope scope([&](pf::ModalDialog &w) {
                if (auto *g = dynamic_cast<CWBSDlg01 *>(&w))
                    benutzer(*g);
            });
            ansicht->FuehreTestmethodeAus("VA_WBS");
        }
        // Overwrites the caller's sample: fields set on v before the call survive only if the
        // dialog stored them again.
        v = Zeile(*ansicht, 0);
    }
};

} // namespace

// A stored length the field would refuse stays as it stands: a key can only shorten it, as in the
// dialog's number fields, and what is left of it is then a number again.
TEST_F(AusserReichweite, StoneGridCellWithAStoredTextRefusesKeysAsANumberFieldDoes)
{
    // A stored length of 300 digits, far longer than the field would accept when typed.
    const std::string dreihundert(300, '9');
    // One stored text, the keys applied to it and the text expected in the cell and in the stored
    // row.
    struct Fall
    {
        std::string gespeichert;
        bool zuruecktaste; // one character taken away, else "abc7" typed
        std::string danach;
    };
    // Worked cases: 15 nines take no key from "abc7", because a 16th digit is refused, and come
    // back with one decimal as "999999999999999.0". Sixteen digits refuse the typing and stay as
    // they are, but one Backspace leaves 15 digits, which then read as "123456789012345.0".
    // "1e999" and the 300 nines stay untouched.
    const Fall faelle[] = {
        {"999999999999999", false, "999999999999999.0"},
        {"1234567890123456", false, "1234567890123456"},
        {"1234567890123456", true, "123456789012345.0"},
        {"1e999", false, "1e999"},
        {dreihundert, false, dreihundert},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.gespeichert.substr(0, 20));
        CVersuch g = wbstest::WbsVersuch("1||CP 63/180|");
        // Field 26, part 5 holds the lengths separated by '@'; the first entry is the cell under
        // test.
        g.SetFeldTeil(26, 5, f.gespeichert + "@");
        OeffneGroesse(g, [&](CWBSDlg01 &s) {
            pmtest::ZeigeAktiv(s);
            ASSERT_TRUE(s.setActivePage(1));
            auto *gitter = s.m_pageSt.controlAs<CPmGridCtrl>(CWBS1PropPageSt::IDC_GITTER);
            gitter->setFocus(Qt::OtherFocusReason);
            // Row 2, column 1 is the first length cell of the stone grid page.
            gitter->setCurrentCell(2, 1);
            // F2 opens the editor and End moves the cursor behind the stored text, so typed keys
            // would append to it.
            pmtest::Taste(QApplication::focusWidget(), Qt::Key_F2);
            pmtest::Taste(QApplication::focusWidget(), Qt::Key_End);
            if (f.zuruecktaste)
                pmtest::Taste(QApplication::focusWidget(), Qt::Key_Backspace);
            else
                pmtest::Tippe("abc7");
            // Tab leaves the cell, which commits the edit before the cell text is read.
            pmtest::Taste(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(gitter->GetZellText(2, 1), f.danach);
            // OK closes the dialog so that the row is written back; without it the stored text
            // would stay the one set above.
            s.press(pf::IdOk);
        });
        // The stored text must equal the cell text, so shown and stored cannot differ.
        EXPECT_EQ(CStringTool(g.GetFeldTeil(26, 5)).GetField('@', 0), f.danach);
    }
}

namespace {

// Fifteen nines: the most digits before the point that a typed value may have.
const std::string kNeunen = "999999999999999";

// What a method shows and stores after one computation, and its status.
struct Ergebnis
{
    std::string ergebnis; // the value the method is judged by
    std::string alles;    // every text it shows or stores
    // Status code of the method after computing; the test rejects "8" and "9".
    std::string status;
};

// A method under test: its name for the trace, and a lambda that builds, fills and computes a
// fresh model on each call.
struct Methode
{
    const char *name;
    std::function<Ergebnis()> rechne;
};

// Joins texts with a '|' after each, e.g. Alle("a", "b") gives "a|b|", so one search covers every
// output.
template <typename... T> std::string Alle(const T &...texte)
{
    return ((std::string(texte) + '|') + ...);
}

// Same joining for a fixed array, used where a model keeps its outputs in one.
template <std::size_t N> std::string Alle(const std::string (&texte)[N])
{
    std::string out;
    for (const std::string &t : texte)
        out += t + '|';
    return out;
}

// Each method with one field typed as 15 nines and the others small: every result is one no
// balance gives, so none is shown, stored or judged, though a requirement is there to judge it.
const Methode kMethoden[] = {
    {"Wassergehalt",
     [] {
         CWassergehaltModell m;
         m.m_strNasseProbe = kNeunen;
         m.m_strTrockeneProbe = "0.1";
         m.m_strAnforderung = "5_LE";
         m.Berechne();
         // 15 nines wet against 0.1 dry gives a water content of about 1e18 percent, far past 15
         // digits.
         return Ergebnis{m.m_strWassergehalt, Alle(m.m_strWassergehalt), m.GetStatus()};
     }},
    {"Wasseraufnahme",
     [] {
         CWasseraufnahmeModell m;
         m.Lade("", "1_LE");
         m.m_aStein[0].trocken = "0.1";
         m.m_aStein[0].feucht = kNeunen;
         m.Berechne();
         return Ergebnis{m.m_strMittelwert, m.GetDaten(), m.m_strStatus};
     }},
    {"Rohdichte Temperatur",
     [] {
         CRohdichteModell m;
         m.m_strTemperatur = kNeunen;
         m.m_strM1 = "0.3";
         m.m_strM2 = "0.2";
         m.m_strM3 = "0.1";
         m.m_strM4 = "0.1";
         m.Berechne();
         // A status "1" is mapped to "8" so that the check against "8" also rejects a status "1"
         // for this model.
         return Ergebnis{m.m_strRohdichte, Alle(m.m_strDichteWasser, m.m_strRohdichte),
                         m.m_strStatus == "1" ? "8" : m.m_strStatus};
     }},
    {"Rohdichte 30000000 Grad",
     [] {
         CRohdichteModell m;
         // No mass is large here: the water density alone, which grows with the cube of the
         // temperature, passes 15 digits at 30000000.
         m.m_strTemperatur = "30000000";
         m.m_strM1 = "0.3";
         m.m_strM2 = "0.2";
         m.m_strM3 = "0.1";
         m.m_strM4 = "0.1";
         m.Berechne();
         return Ergebnis{m.m_strRohdichte, Alle(m.m_strDichteWasser, m.m_strRohdichte),
                         m.m_strStatus == "1" ? "8" : m.m_strStatus};
     }},
    {"Rohdichte Masse",
     [] {
         CRohdichteModell m;
         m.m_strTemperatur = "20";
         m.m_strM1 = "0.2";
         m.m_strM2 = "0.1";
         m.m_strM3 = "0.0";
         // M3 is 0.0 and M4 is huge, so the raw density from them lies beyond any sample.
         m.m_strM4 = kNeunen;
         m.Berechne();
         return Ergebnis{m.m_strRohdichte, Alle(m.m_strDichteWasser, m.m_strRohdichte),
                         m.m_strStatus == "1" ? "8" : m.m_strStatus};
     }},
    {"Kristallisation",
     [] {
         CKristallisationModell m;
         for (int z = 0; z < 2; ++z) {
             m.m_strEinwaage[z] = "0.1";
             // Only the first row's back weight is huge; the second row stays small, so the
             // combined share in index 2 is the one judged.
             m.m_strRueckwaage[z] = z == 0 ? kNeunen : "0.1";
         }
         m.Berechne();
         return Ergebnis{m.m_strAnteil[2], m.GetDaten(), m.GetStatus()};
     }},
    {"Kristallisation Summe",
     [] {
         CKristallisationModell m;
         for (int z = 0; z < 2; ++z) {
             // Both initial weights are huge, so here the sum of the rows is what passes the edge.
             m.m_strEinwaage[z] = kNeunen;
             m.m_strRueckwaage[z] = "0.1";
         }
         m.Berechne();
         return Ergebnis{m.m_strAnteil[2], m.GetDaten(), m.GetStatus()};
     }},
    {"Plattigkeit",
     [] {
         CPlattigkeitModell m;
         m.m_strAnforderung = "20_LE";
         m.m_strM0 = "0.1";
         m.m_strRi[0] = "0.1";
         m.m_strMi[0] = kNeunen;
         m.Berechne();
         return Ergebnis{m.m_strIndex, m.GetDaten(), m.GetStatus()};
     }},
    {"Sandaequivalent",
     [] {
         CSandEqModell m;
         // Loads a requirement text before the heights are set.
         m.SetEintrag("|_GE|60|||");
         m.m_strH1[0] = "0.1";
         m.m_strH2[0] = kNeunen;
         m.Berechne();
         return Ergebnis{m.m_strMittelwert, Alle(m.m_strSandEq[0], m.m_strMittelwert),
                         m.m_strStatus};
     }},
    {"Fliesskoeffizient",
     [] {
         CFliesskoeffizientModell m;
         m.m_strAnforderung = "30_GE";
         m.m_strEinzelwert[0] = kNeunen;
         m.m_strReferenzFliesszeit = "1";
         m.Berechne();
         return Ergebnis{m.m_strFliesskoeffizient,
                         Alle(m.m_strMittelwert, m.m_strFliesskoeffizient), m.GetStatus()};
     }},
    {"Kornform",
     [] {
         CKornformSDMEinfachModell m;
         m.m_strGrenzwert = "20";
         m.m_strSchlecht = kNeunen;
         m.m_strGut = kNeunen;
         m.Berechne();
         return Ergebnis{m.m_strSI, Alle(m.m_strSumme, m.m_strSI, m.GetDaten()), m.GetStatus()};
     }},
    {"Kornform je Fraktion",
     [] {
         CKornformSDMModell m;
         // Loads empty data and no further source before the first row is filled.
         m.Lade("", "", nullptr);
         m.m_strGrenzwert = "20";
         m.m_zeilen[0].fraktion = "4.0-8.0";
         m.m_zeilen[0].schlecht = m.m_zeilen[0].gut = kNeunen;
         m.Berechne();
         // The share of the first fraction row is the result judged.
         return Ergebnis{m.m_zeilen[0].si, m.GetDaten(), m.GetStatus()};
     }},
    {"Kornform Gemisch",
     [] {
         CKornformGemischModell m;
         m.m_strAnforderung = "20_LE";
         m.m_strSchlecht = kNeunen;
         m.m_strGut = kNeunen;
         m.Berechne();
         return Ergebnis{m.m_strAnteilSchlecht, Alle(m.m_strSumme, m.GetDaten()), m.m_strStatus};
     }},
    {"Gleisschotter Anteil",
     [] {
         CGleisschotterAnteilModell m;
         m.m_strAnforderung = "20_LE";
         m.m_strGesamt[0] = m.m_strGesamt[1] = kNeunen;
         m.m_strTeil[0] = m.m_strTeil[1] = "0.1";
         m.Berechne();
         return Ergebnis{m.m_strAnteil, Alle(m.m_strSummeGesamt, m.GetDaten()), m.m_strStatus};
     }},
    {"Laenger 100",
     [] {
         CLaenger100Modell m;
         m.Lade("", "1_LE");
         m.m_strMasse = kNeunen;
         m.m_strGesamtmasse = "0.1";
         m.Berechne();
         return Ergebnis{m.m_strAnteil, m.GetDaten(), m.m_strStatus};
     }},
    {"Laenger 100 Rest unter der Anzeige",
     [] {
         CLaenger100Modell m;
         m.Lade("", "1_LE");
         m.m_strMasse = "0.1";
         // A total mass of 1e-320 is not zero, yet 0.1 divided by it lies far beyond 15 digits.
         m.m_strGesamtmasse = "1e-320";
         m.Berechne();
         return Ergebnis{m.m_strAnteil, m.GetDaten(), m.m_strStatus};
     }},
    {"Reinheit",
     [] {
         CReinheitModell m;
         m.Lade("", "5_LE");
         m.m_strGesamtmasse = "0.1";
         // Seven component masses, of which only the first is huge.
         for (int k = 0; k < 7; ++k)
             m.m_strMasse[k] = k == 0 ? kNeunen : "0.1";
         m.Berechne();
         return Ergebnis{m.m_strSummeAnteil, m.GetDaten(), m.GetStatus()};
     }},
    {"Zusammensetzung",
     [] {
         CZusammRecycModell m;
         m.LadeAllgemein("", "", "");
         // Every requirement of the general rows is set to "90_LE", so there is something to judge
         // against.
         for (std::string &soll : m.m_strSoll)
             soll = "90_LE";
         m.m_strMasse[0] = m.m_strMasse[1] = kNeunen;
         m.Berechne();
         return Ergebnis{m.m_strAnteil[0], m.GetDaten(), m.GetStatus()};
     }},
    {"Petrographie",
     [] {
         CPetrographieModell m;
         m.m_strMasse[0] = "0.1";
         // Masses in rows 0 and 2; the percentage in row 5 is the result judged.
         m.m_strMasse[2] = kNeunen;
         m.Berechne();
         return Ergebnis{m.m_strProzent[5], m.GetDaten(), m.GetStatus()};
     }},
    {"Bruchflaechigkeit",
     [] {
         CBruchflaechigkeitModell m;
         m.Lade("", "|50_GE|5_LE||||||", 1);
         auto &z = m.m_zeilen[0];
         z.tc = z.pc = kNeunen;
         z.op = z.tr = z.m1 = "0.1";
         m.Berechne();
         // Writes into a fresh sample so that the test sees exactly what would be stored: field 20
         // and part 13 of field 10.
         CVersuch v;
         m.Schreibe(v);
         return Ergebnis{m.m_strC50, Alle(v.GetFeld(20), v.GetFeldTeil(10, 13)), m.GetStatus()};
     }},
    {"Wasserbausteine Groesse",
     [] {
         CWBSGroessenverteilung m;
         m.m_strMasse[0] = m.m_strMasse[1] = kNeunen;
         std::string daten;
         // Speichere computes and writes in one step; there is no separate Berechne call here.
         m.Speichere(daten);
         return Ergebnis{m.m_strGesamt, daten, m.m_strStatus};
     }},
    {"Wasserbausteine Masse",
     [] {
         CWBSMassenverteilung m;
         // Loads category "LMA 15/300" before three stones of 15 nines each are set.
         m.Lade("2|||LMA 15/300|");
         m.m_strKategorie = "LMA 15/300";
         for (int k = 0; k < 3; ++k) {
             m.m_strMasse[k] = kNeunen;
             m.m_strLaenge[k] = "30";
             m.m_strDicke[k] = "10";
         }
         std::string daten;
         m.Speichere(daten);
         return Ergebnis{m.m_strListe[0][2], daten, m.m_strStatus};
     }},
};

// A number of 16 or more digits before its point anywhere in the text.
bool HatZuLangeZahl(const std::string &text)
{
    // Compiled once. A run of 16 digits after a decimal point also matches, so a long fraction is
    // caught as well.
    static const std::regex lang("[0-9]{16,}");
    return std::regex_search(text, lang);
}

} // namespace

// Each method is computed once, on its own fresh model.
TEST(AusserReichweiteMethoden, NoResultBeyondAnyBalanceIsShownStoredOrJudged)
{
    for (const Methode &m : kMethoden) {
        SCOPED_TRACE(m.name);
        const Ergebnis e = m.rechne();
        EXPECT_EQ(e.ergebnis, "");
        EXPECT_FALSE(HatZuLangeZahl(e.alles)) << e.alles;
        // Together with "9", these are the statuses the other tests in this document pair with a
        // shown, judged result.
        EXPECT_NE(e.status, "8");
        EXPECT_NE(e.status, "9");
    }
}

namespace {

// Fraction 4/8 mm with its masses and opaline sandstone 0.3 %, reactive flint 1 %.
const char *kFraktion48 = "M201:90|M203:5|M205:5|M213:100|M214:99.7|M207:5|M208:5|M209:3|";

// Appends the grain sizes 4 and 8 to the data, loads it with the sieve masses and requirement,
// computes, and returns the model by value.
CAlkaliModell Alkali(const std::string &daten, const std::string &siebe)
{
    CAlkaliModell m;
    m.Lade(daten + "KG1:4|KG2:8|", siebe, "[VA_ALKALI|3|3|]");
    m.Berechne();
    return m;
}

} // namespace

// A sieve mass that is not computable leaves the sieve shares unknown; the classes need them only
// where no fraction was counted.
TEST(AusserReichweiteAlkali, ASieveMassNotComputableWithholdsOnlyWhatNeedsIt)
{
    // The third sieve mass is 1e999 and cannot be computed; the fraction data are all counted.
    CAlkaliModell gezaehlt = Alkali(kFraktion48, "10;20;1e999;40;;;");
    EXPECT_EQ(gezaehlt.m_A[0], "");
    EXPECT_EQ(gezaehlt.m_AP[1], "");
    // The counted opaline sandstone share is still 0.3 with a sieve mass missing.
    EXPECT_EQ(gezaehlt.M(2, 16), "0.3");
    EXPECT_EQ(gezaehlt.m_strEO, "E I-O");
    EXPECT_EQ(gezaehlt.m_strEOF, "E I-OF");
    // Status "8" with both classes set, as with every sieve mass computable.
    EXPECT_EQ(gezaehlt.GetStatus(), "8");
    // The same with every sieve mass computable gives the same classes.
    EXPECT_EQ(Alkali(kFraktion48, "10;20;30;40;;;").m_strEOF, "E I-OF");

    // Nothing counted: only the share below 1 mm could classify, and it is unknown.
    for (const char *siebe : {"1e999;1;;;;;", "1234567890123456;1;;;;;"}) {
        SCOPED_TRACE(siebe);
        // No fraction data at all, so only the sieve shares could classify, and the first sieve
        // mass is unknown.
        const CAlkaliModell fein = Alkali("", siebe);
        EXPECT_EQ(fein.m_strEO, "");
        EXPECT_EQ(fein.m_strEOF, "");
        EXPECT_EQ(fein.GetStatus(), "0");
    }
    // The same sieves with a computable first mass do classify.
    EXPECT_EQ(Alkali("", "95;1;;;;;").m_strEO, "E I-O");
}

// A typed value of 15 nines beside small ones gives a share no sample has: it is not shown, and
// the classes that need it are withheld.
TEST(AusserReichweiteAlkali, AShareBeyondAnySampleIsNoneAndClassifiesNothing)
{
    // M213 is 15 nines against masses of 0.1.
    CAlkaliModell m =
        Alkali("M201:0.1|M203:0.1|M205:0.1|M213:999999999999999|M214:0.1|", "10;20;30;;;;");
    // 0.1 + 0.1 + 0.1 written with two decimals.
    EXPECT_EQ(m.M(2, 0), "0.30");
    // M213 minus M214: 999999999999999 − 0.1 = 999999999999998.9, still within 15 digits and
    // shown.
    EXPECT_EQ(m.M(2, 15), "999999999999998.9");
    // The share derived from it lies beyond any sample, so it is empty and no class follows.
    EXPECT_EQ(m.M(2, 16), "");
    EXPECT_EQ(m.m_strEO, "");
    EXPECT_EQ(m.GetStatus(), "0");
    EXPECT_FALSE(HatZuLangeZahl(m.GetDaten())) << m.GetDaten();
}

namespace {
// Fixture that opens a test method dialog for a prepared sample.
class AusserReichweiteDialog : public pruefdialogtest::OeffnenTest
{
};
} // namespace

// Through the dialog as the user types: a content beyond any balance shows as none, is judged
// neither way and leaves the statistics value and the report line empty.
TEST_F(AusserReichweiteDialog, WaterContentBeyondAnyBalanceIsNoResult)
{
    CVersuch v;
    // Sample and order identifiers the dialog needs in order to open.
    v.SetFeldTeil(0, 0, "7-12-240101120000123");
    v.SetFeldTeil(1, 0, "7-12-123");
    // Field 25 holds the method list with the requirement "5_LE" for water content.
    v.SetFeld(25, "{0}{ID|Schotter||||}{||}{||||}{}{[VA_WASSERG|5_LE]}{}");
    v.SetFeld(29, "[VA_WASSERG:0]");
    EXPECT_EQ(Oeffne(v, "VA_WASSERG",
                     [&](CPruefmethodeDlg &d) {
                         // Typed as a user does, with a comma as decimal separator for the dry
                         // mass.
                         d.type(CWassergehaltDlg::IDC_NASS, kNeunen);
                         d.type(CWassergehaltDlg::IDC_TROCKEN, "0,1");
                         EXPECT_EQ(d.text(CWassergehaltDlg::IDC_WASSERGEHALT), "");
                         // The status label 1260 shows 0: judged neither way.
                         EXPECT_EQ(d.controlAs<CLabel>(1260)->m_nStatus, 0);
                         // Saves a screenshot only when PM_BILDER names a folder.
                         if (const char *ordner = std::getenv("PM_BILDER"))
                             d.grab().save(
                                 QString("%1/wassergehalt_ausser_reichweite.png").arg(ordner));
                         d.press(pf::IdOk);
                     }),
              "0");
    EXPECT_EQ(v.GetFeldTeil(17, 0), "");
    // The typed wet mass is kept with one decimal even though no result follows from it.
    EXPECT_EQ(v.GetFeldTeil(17, 4), "999999999999999.0");
    EXPECT_EQ(v.GetFeldTeil(10, 14), "");
    EXPECT_EQ(v.GetFeldTeil(17, 3), "");
}
