// A requirement whose limit no one can compute (a definitions file written elsewhere holds
// "1e999" or sixteen digits): every method that judges computes its result as before and judges
// it neither way, on screen, in the record, in the report lines and in the statistics line. The
// same test with a computable limit is judged met.

#include "StringTool.h"
#include "Versuch.h"
#include "pruefdialog_material.h"
#include "pruefdialog_oeffnen.h"
#include "test_liste.h"

#include "DlgSandEq.h"
#include "FliesskoefizientDlg.h"
#include "KornformDlg.h"
#include "KornformGleisschotterDlg.h"
#include "KornformSDMDlg.h"
#include "KornformSDMEinfachDlg.h"
#include "Laenger100Dlg.h"
#include "PlattigkeitDlg.h"
#include "PlattigkeitGleisschotterDlg.h"
#include "ReinheitGSDlg.h"
#include "Statistikdatei.h"
#include "WasseraufnahmeDlg.h"
#include "WassergehaltDlg.h"
#include "ZusammRecycDlg.h"
#include "_common_/ui/Label.h"

#include <QLabel>
#include <QString>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using pruefdialogtest::Materialtext;
using Eingaben = std::vector<std::pair<int, std::string>>;
using Gezeigt = std::function<int(CPruefmethodeDlg &)>; // 0 not judged, 1 met, 2 not met

// A part of the record that holds the verdict: as stored when met, and when judged neither way.
struct Urteilsteil
{
    // The part (feld, teil) of the record that is compared after saving.
    int feld, teil;
    // The text expected there when the limit is computable and met (erfuellt), and when the limit
    // cannot be computed (offen).
    const char *erfuellt, *offen;
};

struct Methode
{
    // name labels the trace, key selects the dialog that Oeffne opens, and art is the material
    // kind passed to Materialtext.
    const char *name, *key, *art;
    // Empty only for the mixture, whose limit goes into the material line instead; Fixture tests
    // this to choose where the limit is written.
    std::function<std::string(const std::string &)> eintrag; // the entries for a limit
    const char *grenze;                                      // a computable limit met
    // Control id and text pairs, typed in this order before the verdict is read.
    Eingaben eingaben;
    // Reads the verdict shown by the open dialog as 0, 1 or 2, the same codes the test expects.
    Gezeigt gezeigt;
    // Every record part whose stored verdict is checked for this method.
    std::vector<Urteilsteil> teile;
    // Only purity leaves this null, so EveryLimitNoOneCanComputeJudgesNothing runs only the
    // uncomputable limits for it.
    const char *knapp = nullptr; // a computable limit just not met
};

// Returns 1 when the control with id gruen is shown, otherwise 2 when the control with id rot is
// shown, otherwise 0. Green is checked first, so if both are shown the result is 1.
int Marken(CPruefmethodeDlg &d, int gruen = 1360, int rot = 1359)
{
    return d.controlShown(gruen) ? 1 : d.controlShown(rot) ? 2 : 0;
}

Gezeigt Feld(int id)
{
    // Light and dark green are met, red not met; the colour of a button judges nothing.
    return [id](CPruefmethodeDlg &d) {
        // The status is read from the label itself rather than from its text. Any status other
        // than 1, 7 or 2 counts as not judged.
        const int s = d.controlAs<CLabel>(id)->m_nStatus;
        return s == 1 || s == 7 ? 1 : s == 2 ? 2 : 0;
    };
}

// The colour of a mark bitmap: green met, red not met, grey not judged.
Gezeigt Bild(int id)
{
    return [id](CPruefmethodeDlg &d) {
        // The pixel at (7, 7) is masked to its low 24 bits, which drops the alpha byte, so only
        // the colour is compared. The mark bitmap therefore has to be at least 8 by 8 pixels.
        const QRgb c = d.controlAs<QLabel>(id)->pixmap().toImage().pixel(7, 7) & 0xFFFFFF;
        return c == 0x00FF00 ? 1 : c == 0xFF0000 ? 2 : 0;
    };
}

// Builds a material entry pattern in which '%' is the place for the limit. For example,
// Eintrag("VA_100MM", "", "_LE") gives "[VA_100MM|%_LE]".
std::string Eintrag(const std::string &key, const std::string &vorher, const std::string &nachher)
{
    return "[" + key + "|" + vorher + "%" + nachher + "]";
}

// Replaces every '%' in the pattern with the limit, so a pattern with two of them gets the limit
// twice. For example, "[VA_RCZUS|Beton@Ziegel|%_LE@%_LE]" with "96" becomes
// "[VA_RCZUS|Beton@Ziegel|96_LE@96_LE]".
std::function<std::string(const std::string &)> Mit(const std::string &muster)
{
    return [muster](const std::string &grenze) {
        std::string out;
        for (const char c : muster)
            out += c == '%' ? grenze : std::string(1, c);
        return out;
    };
}

using D = CKornformSDMDlg;
using A = CWasseraufnahmeDlg;
using Z = CZusammRecycDlg;
using R = CReinheitGSDlg;
using P = CPlattigkeitDlg;
using F = CFliesskoefizientDlg;
using S = CDlgSandEq;
const auto &GK = CKornformGleisschotterDlg::kIds;
const auto &GP = CPlattigkeitGleisschotterDlg::kIds;

const std::vector<Methode> &Methoden()
{
    // Built once, on the first call, and then shared by both tests and by every limit they try.
    static const std::vector<Methode> m = {
        {"grains over 100 mm",
         "VA_100MM",
         "GS",
         Mit(Eintrag("VA_100MM", "", "_LE")),
         "4.0",
         {{CLaenger100Dlg::IDC_MASSE, "80.8"}},
         [](auto &d) { return Marken(d); },
         {{16, 3, "1", "0"}},
         "3.9"},
        {"ballast grains over 100 mm",
         "VA_GS_LAENGER100",
         "GS",
         Mit(Eintrag("VA_GS_LAENGER100", "", "_LE")),
         "4.0",
         {{CLaenger100Dlg::IDC_MASSE, "80.8"}},
         [](auto &d) { return Marken(d); },
         {{16, 3, "1", "0"}},
         "3.9"},
        {"water content",
         "VA_WASSERG",
         "GS",
         Mit(Eintrag("VA_WASSERG", "", "_LE")),
         "2.0",
         {{CWassergehaltDlg::IDC_NASS, "5050"}, {CWassergehaltDlg::IDC_TROCKEN, "5000"}},
         Feld(CWassergehaltDlg::IDC_FARBE),
         {{10, 14, "1.0", "1.0"}},
         "0.9"},
        {"flow coefficient",
         "VA_FLIESSK",
         "GS",
         Mit(Eintrag("VA_FLIESSK", "", "_LE")),
         "38",
         {{F::IDC_EINZELWERT[0], "26"},
          {F::IDC_EINZELWERT[1], "27"},
          {F::IDC_EINZELWERT[2], "28"},
          {F::IDC_REFERENZ, "32"}},
         Feld(F::IDC_FARBE),
         {{10, 12, "27", "27"}},
         "26"},
        {"flakiness",
         "VA_PLATT",
         "GS",
         Mit(Eintrag("VA_PLATT", "", "_LE")),
         "14",
         {{P::IdRi(3), "100"}, {P::IdMi(3), "14.4"}},
         Feld(P::IDC_STATUS),
         {{10, 11, "14", "14"}},
         "13"},
        {"ballast flakiness",
         "VA_GS_PLATTIGKEIT",
         "GS",
         Mit(Eintrag("VA_GS_PLATTIGKEIT", "", "_LE")),
         "3",
         {{GP.gesamt[0], "1000"},
          {GP.gesamt[1], "1000"},
          {GP.teil[0], "30.4"},
          {GP.teil[1], "30.4"}},
         [](auto &d) { return Marken(d); },
         {{23, 4, "1", "0"}},
         "2.9"},
        {"ballast particle shape",
         "VA_GS_KORNFORM",
         "GS",
         Mit(Eintrag("VA_GS_KORNFORM", "", "_LE")),
         "3",
         {{GK.gesamt[0], "1000"},
          {GK.gesamt[1], "1000"},
          {GK.teil[0], "30.4"},
          {GK.teil[1], "30.4"}},
         [](auto &d) { return Marken(d); },
         {{12, 4, "1", "0"}},
         "2.9"},
        {"mixture particle shape",
         "VA_GS_KORNFORM",
         "BK",
         {},
         "3",
         {{CKornformDlg::IDC_SCHLECHT, "60.8"}, {CKornformDlg::IDC_GUT, "1939.2"}},
         [](auto &d) { return Marken(d); },
         {{4, 2, "Kornform:@@3.0@<= 3@2", ""}},
         "2.9"},
        {"particle shape, simple",
         "VA_KORNF",
         "GS",
         Mit("[VA_KORNF|%|0]"),
         "3",
         {{CKornformSDMEinfachDlg::IDC_SCHLECHT, "60.8"},
          {CKornformSDMEinfachDlg::IDC_GUT, "1939.2"}},
         [](auto &d) { return Marken(d); },
         {{12, 6, "1", "-1"}, {10, 10, "3.0", "3.0"}},
         "2.9"},
        {"particle shape per fraction",
         "VA_KORNF",
         "GS",
         Mit("[VA_KORNF|%|1|4.0-8.0_8.0-16.0]"),
         "17",
         {{D::kSchlecht[0], "10"}, {D::kGut[0], "90"}, {D::kSchlecht[1], "20"}, {D::kGut[1], "80"}},
         [](auto &d) { return Marken(d, D::IDC_SI_GRUEN, D::IDC_SI_ROT); },
         {{12, 8, "1_0", "-1_-1"},
          {12, 14, "1", "-1"},
          {4, 9, "Kornform für [mm]:@4.0-8.0@10.0@17@2", ""},
          {4, 24, "Kornformkennzahl:@@17.0@17@2", ""}},
         "16.9"},
        {"water absorption",
         "VA_GS_WASSER",
         "GS",
         Mit(Eintrag("VA_GS_WASSER", "", "_LE")),
         "0.5",
         {{A::IdTrocken(0), "1000"}, {A::IdFeucht(0), "1003"}},
         [](auto &d) { return std::max(Bild(A::IdMarke(0))(d), Bild(A::IDC_MITTEL_MARKE)(d)); },
         {{17, 5, "1", "0"}},
         "0.29"},
        {"recycled composition",
         "VA_RCZUS",
         "GS",
         Mit("[VA_RCZUS|Beton@Ziegel|%_LE@%_LE]"),
         "96",
         {{Z::IdMasse(0), "1920"}, {Z::IdMasse(1), "80"}},
         [](auto &d) { return std::max(Feld(Z::IdStatus(0))(d), Feld(Z::IdStatus(1))(d)); },
         {{15, 6, "1@1@0@0@0@0@0@0@0@0@0@0@", "0@0@0@0@0@0@0@0@0@0@0@0@"}},
         "95.9"},
        {"sand equivalent",
         "VA_SANDEQ",
         "GS",
         Mit("[VA_SANDEQ|_GE|%|80|1.2.2024]"),
         "60",
         {{S::IDC_H1[0], "10"}, {S::IDC_H2[0], "7"}},
         Feld(S::IDC_FARBE),
         {{31, 11, "Ja", ""}},
         "71"},
        {"purity",
         "VA_GS_REINHEIT",
         "GS",
         Mit(Eintrag("VA_GS_REINHEIT", "", "_LE")),
         "1",
         {{R::IdName(2), ""},
          {R::IdName(3), ""},
          {R::IdName(4), ""},
          {R::IdName(5), ""},
          {R::IdName(6), ""},
          {R::IdMasse(1), "6.5"},
          {R::IdMasse(0), "6.5"}},
         [](auto &d) { return Marken(d); },
         {{14, 0, "1", ""}}},
    };
    return m;
}

// Builds a fresh record for one method and one limit, so no loop pass sees another pass's saved
// values.
CVersuch Fixture(const Methode &m, const std::string &grenze)
{
    CVersuch v;
    // Sets record parts 0,0 and 1,0 and the date in 1,6; the dialogs open against these values.
    v.SetFeldTeil(0, 0, "7-12-240101120000123");
    v.SetFeldTeil(1, 0, "7-12-123");
    v.SetFeldTeil(1, 6, "20240101");
    // The mixture takes its limit from the material line (kind 20), the others from the entry.
    v.SetFeld(5, Materialtext(m.art, m.eintrag ? std::string() : grenze + "_LE"));
    // The limit goes into the method's entry in field 25, unless the method has no entry pattern,
    // in which case that entry is empty.
    v.SetFeld(25,
              "{0}{ID|Material||||}{||}{||||}{}{" + (m.eintrag ? m.eintrag(grenze) : "") + "}{}");
    // Field 18 and the two field 3 parts are set the same for every method, whatever the method
    // reads from them.
    v.SetFeldTeil(18, 2, "2000.0");
    v.SetFeldTeil(3, 2, "16;8;4;2");
    v.SetFeldTeil(3, 8, "0;1390;610;0");
    return v;
}

using UrteilOffen = pruefdialogtest::OeffnenTest;

} // namespace

TEST_F(UrteilOffen, ALimitNoOneCanComputeJudgesNothing)
{
    // Sixteen digits, and more than any double holds.
    const std::vector<std::string> unberechenbar = {"1e999", "1234567890123456", "-1e999"};
    for (const Methode &m : Methoden()) {
        // The computable limit comes first in the list, followed by the three uncomputable ones,
        // so each method is checked both ways within one pass.
        for (const std::string &grenze : [&] {
                 std::vector<std::string> g = {m.grenze};
                 g.insert(g.end(), unberechenbar.begin(), unberechenbar.end());
                 return g;
             }()) {
            // Compares the string values, so the computable case is recognised by its text alone.
            const bool berechenbar = grenze == m.grenze;
            SCOPED_TRACE(std::string(m.name) + " limit " + grenze);
            CVersuch v = Fixture(m, grenze);
            int gezeigt = -1;
            std::string ergebnis;
            // Oeffne returns the status that the save wrote; the lambda runs while the dialog is
            // open.
            const std::string status = Oeffne(v, m.key, [&](CPruefmethodeDlg &d) {
                for (const auto &[id, text] : m.eingaben)
                    EXPECT_TRUE(d.type(id, text)) << id;
                // The verdict is read after every entry has been typed and before OK is pressed.
                gezeigt = m.gezeigt(d);
                d.press(pf::IdOk);
            });
            // Status "8" goes with a verdict that is shown as met, and "1" with no verdict at all.
            EXPECT_EQ(status, berechenbar ? "8" : "1");
            EXPECT_EQ(gezeigt, berechenbar ? 1 : 0);
            for (const Urteilsteil &t : m.teile)
                EXPECT_EQ(v.GetFeldTeil(t.feld, t.teil), berechenbar ? t.erfuellt : t.offen)
                    << t.feld << "," << t.teil;
            // Field 29 must hold the key followed by ':' and the same status that Oeffne returned.
            EXPECT_NE(v.GetFeld(29).find(std::string(m.key) + ":" + status), std::string::npos);
            // Nothing marked failed in the statistics line; the test counts as conforming.
            const std::string zeile = BaueVersuchZeile(v, "");
            // "_*" and "_#" are searched for anywhere in the statistics line.
            EXPECT_EQ(zeile.find("_*"), std::string::npos) << zeile;
            EXPECT_EQ(zeile.find("_#"), std::string::npos) << zeile;
            // Takes the text up to the first '}', then the sixth ';'-separated field of that text
            // (index 5).
            EXPECT_EQ(CStringTool(CStringTool(zeile).GetField('}', 0)).GetField(';', 5), "1")
                << zeile;
            // Nor a report line with a verdict: a flag "1" or "2" ends only a judged line.
            for (const int feld : {4, 13, 17, 23})
                for (int teil = 0; teil < 40; ++teil) {
                    // Checks parts 0 to 39 of fields 4, 13, 17 and 23, and counts only texts
                    // containing '@' as report lines.
                    const std::string z = v.GetFeldTeil(feld, teil);
                    // Skipped for the computable limit, whose judged lines do end in a flag, as
                    // "Kornform:@@3.0@<= 3@2" does.
                    if (!berechenbar && z.find('@') != std::string::npos)
                        EXPECT_TRUE(z.back() != '1' && z.back() != '2')
                            << feld << "," << teil << " " << z;
                }
        }
    }
}

// Every other form a raw edit leaves where a limit belongs, and a relation whose value was left
// empty, decides nothing either; a computable limit just below the result is not met.
TEST_F(UrteilOffen, EveryLimitNoOneCanComputeJudgesNothing)
{
    // Each of these limits is expected to give status "1" and show no verdict.
    const std::vector<std::string> unberechenbar = {
        "nan", "inf", std::string(300, '9'), "1e15", "0-1e999", "1e999-5", ".", "-", ""};
    for (const Methode &m : Methoden()) {
        std::vector<std::string> grenzen = unberechenbar;
        // The just-missed limit is added last, after all the uncomputable ones.
        if (m.knapp)
            grenzen.push_back(m.knapp);
        for (const std::string &grenze : grenzen) {
            // Checking m.knapp first keeps a null pointer out of the string comparison.
            const bool knapp = m.knapp && grenze == m.knapp;
            SCOPED_TRACE(std::string(m.name) + " limit " + grenze);
            CVersuch v = Fixture(m, grenze);
            int gezeigt = -1;
            const std::string status = Oeffne(v, m.key, [&](CPruefmethodeDlg &d) {
                for (const auto &[id, text] : m.eingaben)
                    EXPECT_TRUE(d.type(id, text)) << id;
                gezeigt = m.gezeigt(d);
                // Only when PM_BILDER names a folder, and only for the limit ".", the open dialog
                // is saved as a PNG named by the method's key and material kind.
                if (const char *ordner = std::getenv("PM_BILDER"); ordner && grenze == ".")
                    d.grab().save(QString("%1/urteil_%2_%3.png").arg(ordner, m.key, m.art));
                d.press(pf::IdOk);
            });
            // Status "9" goes with a verdict shown as not met (2). Every other limit in this loop
            // expects "1" and no verdict shown.
            EXPECT_EQ(status, knapp ? "9" : "1");
            EXPECT_EQ(gezeigt, knapp ? 2 : 0);
            EXPECT_NE(v.GetFeld(29).find(std::string(m.key) + ":" + status), std::string::npos);
            // For the not-met case only the status, the shown verdict and field 29 are checked;
            // the unjudged parts of the record are checked only for the uncomputable limits.
            if (knapp)
                continue;
            for (const Urteilsteil &t : m.teile)
                EXPECT_EQ(v.GetFeldTeil(t.feld, t.teil), t.offen) << t.feld << "," << t.teil;
            const std::string zeile = BaueVersuchZeile(v, "");
            EXPECT_EQ(zeile.find("_*"), std::string::npos) << zeile;
            EXPECT_EQ(zeile.find("_#"), std::string::npos) << zeile;
            EXPECT_EQ(CStringTool(CStringTool(zeile).GetField('}', 0)).GetField(';', 5), "1")
                << zeile;
            for (const int feld : {4, 13, 17, 23})
                for (int teil = 0; teil < 40; ++teil) {
                    const std::string z = v.GetFeldTeil(feld, teil);
                    // No case check is needed here, because the not-met case has already left the
                    // loop.
                    if (z.find('@') != std::string::npos)
                        EXPECT_TRUE(z.back() != '1' && z.back() != '2')
                            << feld << "," << teil << " " << z;
                }
        }
    }
}
