// The entry aids of the dry page opened on the weighings of an earlier sitting: the first keys
// replace the value of the field that has the focus, so that a new weighing is not appended to
// the old one.

#include "4SpaltenDlg.h"
#include "Eing2StufDlg.h"
#include "Eing3SiebDlg.h"
#include "PropPage1.h"
#include "SiebFenster.h"
#include "SiebVersuch.h"
#include "StringTool.h"
#include "Tippen.h"
#include "Zahlen.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <functional>
#include <gtest/gtest.h>
#include <string>

using namespace grado1;

namespace {

using Trocken = Fenster<CPropPage1>;

// A state text of n items with item i set to the value.
std::string Werte(int n, int i, const char *wert)
{
    std::string werte;
    for (int k = 0; k < n; ++k)
        werte += (k == i ? std::string(wert) : std::string()) + ";";
    return werte;
}

} // namespace

TEST(ErsteTasten, AnEntryAidOpenedOnStoredWeighingsTakesTheFirstKeysInPlaceOfTheOldValue)
{
    struct Fall
    {
        const char *name;
        int teil;         // the aid's part of the state field 27
        int anzahl, item; // items of its state text, and the one of the field typed in
        int fokus;        // what has the focus as the aid opens
        int feld;         // the first field typed in: there, or one Tab on
        std::function<void(Trocken &)> oeffne;
    } faelle[] = {
        {"four columns", 3, 80, 0, C4SpaltenDlg::kMessung, C4SpaltenDlg::kMessung,
         [](Trocken &f) { f.seite->OnEingabe4Spalten(); }},
        {"three sievings", 5, 71, 60, CEing3SiebDlg::kMasse, CEing3SiebDlg::kMasse,
         [](Trocken &f) { f.seite->OnEingabe3Siebungen(); }},
        // The box of the smallest sieve of the upper tower takes no typed value: the aid opens
        // in the first mass.
        {"two stages", 6, 70, 61, CEing2StufDlg::kG, CEing2StufDlg::kG,
         [](Trocken &f) { f.seite->OnEingabe2Stufen(); }},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        CVersuch v = SiebVersuch("8;4;2", "", true, "[VA_ALKALI|]", '0');
        v.SetFeldTeil(27, f.teil, Werte(f.anzahl, f.item, "125.0"));
        Trocken fenster(v);
        pf::MessageScript boxen;
        std::string gezeigt;
        int fokus = 0;
        pf::ModalDriverScope treiber([&](pf::ModalDialog &d) {
            pmtest::ZeigeAktiv(d);
            fokus = d.focusedControl();
            EXPECT_EQ(d.text(f.feld), "125.0");
            if (f.fokus != f.feld) {
                pmtest::Taste(QApplication::focusWidget(), Qt::Key_Tab);
                EXPECT_EQ(d.focusedControl(), f.feld);
            }
            pmtest::Tippe(QStringLiteral("37.5"));
            gezeigt = d.text(f.feld);
            pmtest::Taste(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_TRUE(d.hasEnded());
            if (!d.hasEnded())
                d.press(pf::IdCancel);
        });
        f.oeffne(fenster);
        EXPECT_EQ(fokus, f.fokus);
        EXPECT_EQ(gezeigt, "37.5");
        EXPECT_TRUE(boxen.boxes().empty());
        const std::string nachher =
            CStringTool(fenster.versuch.GetFeldTeil(27, f.teil)).GetField(';', f.item);
        EXPECT_DOUBLE_EQ(ParseLeadingDouble(nachher), 37.5) << nachher;
    }
}
