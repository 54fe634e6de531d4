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
#include <string>

// Stored days at the edges of what the definitions file holds, through an untouched OK of the
// definition editor and of the sand-equivalent requirement.

using namespace lithspec;
using D = CMaterialDefinitionDlg;

namespace {

class TageBruch : public LithspecAnsicht
{
};

// The base price's day through "Ändern" and OK without a key: the definitions file stays as it
// was, byte for byte, whatever year the day has, and the editor shows the day again next time.
TEST_F(TageBruch, AStoredBasePriceDayOfAnyYearPassesAnUntouchedOkWithoutAChange)
{
    struct Fall
    {
        const char *grundpreis; // as the definition keeps the base-price date
        const char *gezeigt;
    } faelle[] = {
        {"1900-01-01", "01.01.1900"}, {"2099-12-31", "31.12.2099"}, {"9999-12-31", "31.12.9999"},
        {"1601-01-01", "01.01.1601"}, {"2400-02-29", "29.02.2400"}, {"1000-01-01", "01.01.1000"},
        {"0999-12-31", "31.12.0999"}, {"0001-01-01", "01.01.0001"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.grundpreis);
        std::string datei;
        ASSERT_TRUE(StarteMitGrundpreis(f.grundpreis, datei));
        pf::MessageScript boxen;
        std::string gezeigt;
        bool beendet = false;
        Drehbuch d;
        d.dann(D::IDD, [&](pf::ModalDialog &w) {
            pmtest::ZeigeAktiv(w);
            gezeigt = w.controlAs<pf::DateField>(D::IDC_DATUM)->text().toStdString();
            pmtest::Klicke(w.control(pf::IdOk));
            beendet = w.hasEnded();
            if (!w.hasEnded())
                w.press(pf::IdCancel);
        });
        Waehle(0);
        d.spiele([&] { View().OnAendern(); });
        EXPECT_EQ(gezeigt, f.gezeigt);
        EXPECT_TRUE(beendet);
        EXPECT_TRUE(boxen.boxes().empty()) << (boxen.boxes().empty() ? "" : boxen.boxes()[0].text);
        EXPECT_EQ(View().GetDefinitionen().at(0)->GetWert("GRUNDPRDAT"), f.grundpreis);
        EXPECT_EQ(DateiInhalt(), datei);

        // Opened again, the editor shows the same day.
        Drehbuch wieder;
        wieder.dann(D::IDD, [&](pf::ModalDialog &w) {
            pmtest::ZeigeAktiv(w);
            gezeigt = w.controlAs<pf::DateField>(D::IDC_DATUM)->text().toStdString();
            w.press(pf::IdCancel);
        });
        Waehle(0);
        wieder.spiele([&] { View().OnAendern(); });
        EXPECT_EQ(gezeigt, f.gezeigt) << "beim zweiten Öffnen";
    }
}

// The requirement's day of the last suitability test, stored with a four-digit year: an
// untouched OK writes the same day again.
TEST_F(TageBruch, AStoredSuitabilityDayOfAnyYearComesBackFromAnUntouchedOk)
{
    for (const char *tag : {"01.01.1900", "31.12.2099", "31.12.9999", "01.01.1601", "29.02.2400",
                            "01.01.1000", "31.12.0999", "01.01.0001"}) {
        SCOPED_TRACE(tag);
        CNebenSandeq dlg("VA_SANDEQ");
        dlg.m_strDetails = std::string("VA_SANDEQ|_GE|55|60|") + tag;
        pf::MessageScript boxen;
        std::string gezeigt;
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            pmtest::ZeigeAktiv(w);
            gezeigt = w.controlAs<pf::DateField>(CNebenSandeq::IDC_DATUM)->text().toStdString();
            pmtest::Taste(QApplication::focusWidget(), Qt::Key_Return);
            if (!w.hasEnded())
                w.press(pf::IdCancel);
        });
        EXPECT_EQ(dlg.DoModal(), pf::IdOk);
        EXPECT_EQ(gezeigt, tag);
        EXPECT_TRUE(boxen.boxes().empty());
        EXPECT_EQ(dlg.m_strDetails, std::string("VA_SANDEQ|_GE|55|60|") + tag);
    }
}

} // namespace
