/*
 * Drives the material-definition editor and side dialogs the way a user would, through the view
 * that LithspecAnsicht provides. Each case stores definitions or details first. It then opens the
 * dialog through a view command or DoModal, checks which field has the focus, types with
 * pmtest::Tippe and confirms with a click on OK or with Return. Afterwards it checks four things:
 * the field showed exactly what was typed, no message box appeared, and the view's list and the
 * file or details string hold the new value. The date test compares the shown day with the stored
 * text and the file before and after an OK that changed nothing.
 */
#include "LithspecView.h"
#include "MainFrame.h"
#include "MaterialDef.h"
#include "MaterialDefinitionDlg.h"
#include "MaterialListCtrl.h"
#include "NebenDlgs.h"
#include "_common_/StringTool.h"
#include "platform/DateField.h"
#include "platform/MessageBox.h"

#include "Tippen.h"
#include "lithspec_ansicht.h"
#include "lithspec_support.h"

#include <QApplication>
#include <functional>
#include <string>

// The material-definition editor opened on stored values: the first keys replace the value of
// the field that has the focus, and a stored day far off passes an untouched OK as it was.

using namespace lithspec;
using D = CMaterialDefinitionDlg;
using K = CNebenKornformDlg;

namespace {

// Returns the designations of the view's definitions, in the order GetDefinitionen yields them.
class ErsteTasten : public LithspecAnsicht
{
public:
    std::vector<std::string> Namen()
    {
        std::vector<std::string> n;
        for (const CMaterialDef *d : View().GetDefinitionen())
            n.push_back(d->GetWert("BEZEICHNUNG"));
        return n;
    }
};

// A single stored record in the brace-group layout. Its second group holds the id, the designation
// "Frostschutzkies 0/32" and the tower. Its fourth group holds the base price 12.50 and its date
// 2024-05-06.
const std::string kGespeichert =
    "{0}{SDM-240101120000001|Frostschutzkies 0/32|2.0 16.0|||}{1|0.02|100.0}{|||12.50|2024-05-06}"
    "{}{}{}";

} // namespace

TEST_F(ErsteTasten, TheNameTypedOverAStoredOrNewDefinitionReplacesIt)
{
    struct Fall
    {
        const char *name;
        // Opens the editor through the view. The "Ändern" case first selects row 0 so that
        // OnAendern edits the stored record.
        std::function<void(ErsteTasten &)> befehl;
        const char *vorher; // what the name field shows as the editor opens
        const char *getippt;
        std::vector<std::string> namen; // the list afterwards
    } faelle[] = {
        {"Ändern",
         [](ErsteTasten &t) {
             t.Waehle(0);
             t.View().OnAendern();
         },
         "Frostschutzkies 0/32",
         "Kies 0/16",
         {"Kies 0/16"}},
        {"Neu",
         [](ErsteTasten &t) { t.View().OnNeu(); },
         "unbenannt",
         "Sand 0/2",
         {"Frostschutzkies 0/32", "Sand 0/2"}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // Each case stores kGespeichert again and restarts the run, so every case begins with that
        // one definition. That is why "Neu" ends with two names, not three.
        Definitionen({kGespeichert});
        m_lauf.reset();
        pf::releaseInstanceLocks();
        ASSERT_TRUE(Starte());
        pf::MessageScript boxen;
        std::string gezeigt;
        Drehbuch d;
        d.dann(D::IDD, [&](pf::ModalDialog &w) {
            EXPECT_EQ(w.text(D::IDC_NAME), f.vorher);
            pmtest::ZeigeAktiv(w);
            // The name field has the focus as the editor opens. Typing without a click must
            // therefore replace "Frostschutzkies 0/32" or "unbenannt" as a whole, and gezeigt
            // matching getippt proves that no old character survived.
            EXPECT_EQ(QApplication::focusWidget(), w.control(D::IDC_NAME));
            pmtest::Tippe(QString::fromUtf8(f.getippt));
            gezeigt = w.text(D::IDC_NAME);
            pmtest::Klicke(w.control(pf::IdOk));
            EXPECT_TRUE(w.hasEnded());
        });
        d.spiele([&] { f.befehl(*this); });
        EXPECT_EQ(gezeigt, f.getippt);
        EXPECT_TRUE(boxen.boxes().empty());
        // "Ändern" renames the only definition. "Neu" appends the new one after the stored one.
        EXPECT_EQ(Namen(), f.namen);
        EXPECT_NE(DateiInhalt().find(std::string("|") + f.getippt + "|"), std::string::npos)
            << DateiInhalt();
    }
}

TEST_F(ErsteTasten, TheMaximumTypedOverAStoredParticleShapeReplacesIt)
{
    struct Fall
    {
        const char *gespeichert;
        const char *getippt;
        const char *danach;
    } faelle[] = {
        {"VA_KORNF|20|0|", "35", "VA_KORNF|35|0|"},
        {"VA_KORNF|20.5|1|8.0-11.2", "15", "VA_KORNF|15|1|8.0-11.2"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.gespeichert);
        K dlg;
        dlg.m_strDetails = f.gespeichert;
        std::string gezeigt;
        pf::MessageScript boxen;
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            pmtest::ZeigeAktiv(w);
            // The maximum field has the first focus. So "35" replaces "20", and "15" replaces
            // "20.5" while mode 1 and the fraction "8.0-11.2" stay as they were.
            EXPECT_EQ(QApplication::focusWidget(), w.control(K::IDC_MAX));
            pmtest::Tippe(QString::fromUtf8(f.getippt));
            gezeigt = w.text(K::IDC_MAX);
            pmtest::Taste(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_TRUE(w.hasEnded());
        });
        EXPECT_EQ(dlg.DoModal(), pf::IdOk);
        EXPECT_EQ(gezeigt, f.getippt);
        EXPECT_EQ(dlg.m_strDetails, f.danach);
        EXPECT_TRUE(boxen.boxes().empty());
    }
}

// Days stored by another installation or by hand, beyond the years a user may type.
TEST_F(ErsteTasten, AStoredDayFarOffPassesAnUntouchedOkAsItWas)
{
    struct Fall
    {
        const char *grundpreis;  // as the definition keeps the base-price date
        const char *eignung;     // as the sand-equivalent requirement keeps its date
        const char *gezeigt;     // both fields
        const char *eignungNach; // the requirement as OK writes it
    } faelle[] = {
        {"2100-01-01", "1.1.2100", "01.01.2100", "01.01.2100"},
        {"1899-12-31", "31.12.1899", "31.12.1899", "31.12.1899"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.gezeigt);
        // The base price's day, through "Ändern": nothing changed, nothing written.
        std::string datei;
        // datei receives the file's content at start. After the untouched OK, the content must
        // still equal it byte for byte.
        ASSERT_TRUE(StarteMitGrundpreis(f.grundpreis, datei));
        {
            pf::MessageScript boxen;
            std::string gezeigt;
            Drehbuch d;
            d.dann(D::IDD, [&](pf::ModalDialog &w) {
                pmtest::ZeigeAktiv(w);
                gezeigt = w.controlAs<pf::DateField>(D::IDC_DATUM)->text().toStdString();
                pmtest::Klicke(w.control(pf::IdOk));
                EXPECT_TRUE(w.hasEnded());
                // If the click failed to end the dialog, Cancel closes it so that DoModal returns
                // and the loop goes on. The EXPECT above has already reported the failure.
                if (!w.hasEnded())
                    w.press(pf::IdCancel);
            });
            Waehle(0);
            d.spiele([&] { View().OnAendern(); });
            EXPECT_EQ(gezeigt, f.gezeigt);
            EXPECT_TRUE(boxen.boxes().empty());
            EXPECT_EQ(View().GetDefinitionen().at(0)->GetWert("GRUNDPRDAT"), f.grundpreis);
            EXPECT_EQ(DateiInhalt(), datei);
        }

        // The day of the last suitability test.
        CNebenSandeq dlg("VA_SANDEQ");
        // The stored "1.1.2100" has no leading zeros. Unlike the definition's date, this field is
        // rewritten padded, as "01.01.2100", even when the dialog is left untouched.
        dlg.m_strDetails = std::string("VA_SANDEQ|_GE|55|60|") + f.eignung;
        pf::MessageScript boxen;
        std::string gezeigt;
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            pmtest::ZeigeAktiv(w);
            gezeigt = w.controlAs<pf::DateField>(CNebenSandeq::IDC_DATUM)->text().toStdString();
            pmtest::Klicke(w.control(pf::IdOk));
            EXPECT_TRUE(w.hasEnded());
            if (!w.hasEnded())
                w.press(pf::IdCancel);
        });
        EXPECT_EQ(dlg.DoModal(), pf::IdOk);
        EXPECT_EQ(gezeigt, f.gezeigt);
        EXPECT_TRUE(boxen.boxes().empty());
        EXPECT_EQ(CStringTool(dlg.m_strDetails).GetField('|', 4), f.eignungNach);
        EXPECT_EQ(dlg.m_strDetails.substr(0, 19), "VA_SANDEQ|_GE|55|60");
    }
}
