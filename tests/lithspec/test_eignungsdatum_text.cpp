#include "NebenDlgs.h"
#include "_common_/StringTool.h"
#include "platform/DateField.h"
#include "platform/MessageBox.h"

#include "Tippen.h"
#include "lithspec_ansicht.h"
#include "lithspec_support.h"

#include <QDate>
#include <string>

// The date of the last suitability test of the sand equivalent, stored as a text that names no
// day: it stands in "vom" as it was and an untouched OK keeps it; a day typed or chosen over it
// is that day. An untouched OK never writes today's date over a stored text.

using namespace lithspec;

namespace {

class EignungsdatumText : public MitProfil<LithspecAnsicht>
{
};

TEST_F(EignungsdatumText, AStoredTextThatIsNoDayPassesAnUntouchedOk)
{
    const std::string heute = QDate::currentDate().toString(u"dd.MM.yyyy").toStdString();
    struct Fall
    {
        const char *gespeichert;
        const char *getippt; // nothing: untouched
        std::string gezeigt; // "vom" as it opens
        std::string danach;  // field 4 after OK
    } faelle[] = {
        {"32.13.2025", "", "32.13.2025", "32.13.2025"},
        {"0000-06-15", "", "0000-06-15", "0000-06-15"},
        {"20251332", "", "20251332", "20251332"},
        {"29.02.1900", "", "29.02.1900", "29.02.1900"},
        {"32.13.2025", "15.6.2024", "32.13.2025", "15.06.2024"},
        // A day stands as a day; nothing stored is today, as ever.
        {"1.1.0001", "", "01.01.0001", "01.01.0001"},
        {"29.02.2000", "", "29.02.2000", "29.02.2000"},
        {"", "", heute, heute},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.gespeichert) + " / " + f.getippt);
        CNebenSandeq dlg("VA_SANDEQ");
        dlg.m_strDetails = std::string("VA_SANDEQ|_GE|55|60|") + f.gespeichert;
        pf::MessageScript boxen;
        std::string gezeigt;
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            pmtest::ZeigeAktiv(w);
            auto *feld = w.controlAs<pf::DateField>(CNebenSandeq::IDC_DATUM);
            gezeigt = feld->text().toStdString();
            if (*f.getippt) {
                pmtest::GeheHinein(feld, pmtest::Hinein::Tab);
                pmtest::Tippe(QString::fromUtf8(f.getippt));
            }
            pmtest::Klicke(w.control(pf::IdOk));
            if (!w.hasEnded())
                w.press(pf::IdCancel);
        });
        EXPECT_EQ(dlg.DoModal(), pf::IdOk);
        EXPECT_TRUE(boxen.boxes().empty()) << (boxen.boxes().empty() ? "" : boxen.boxes()[0].text);
        EXPECT_EQ(gezeigt, f.gezeigt);
        EXPECT_EQ(CStringTool(dlg.m_strDetails).GetField('|', 4), f.danach);
        EXPECT_EQ(CStringTool(dlg.m_strDetails).GetField('|', 2), "55");
    }
}

} // namespace
