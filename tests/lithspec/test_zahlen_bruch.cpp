// Limits of a grading requirement reaching the definition by the ways around plain typing: a
// stored limit written with a comma OK'd untouched, Return while the limits disable OK.

#include "SiebanforderungDlg.h"
#include "Zahlenfelder.h"

#include "lithspec_support.h"

#include <QDialog>

using namespace lithspec;
using namespace zahlenfelder;

namespace {

class ZahlenBruch : public SiebAnforderungOrdner
{
};

} // namespace

TEST_F(ZahlenBruch, AStoredLimitOkdUntouchedGoesBackAsItWas)
{
    using A = CSiebanforderungDlg;
    ASSERT_TRUE(Starte());
    for (const std::string eintrag :
         {"1.0|12,5_LE||1|0|1|||0", "1.0|0,5-5,5||1|0|1|||0", "1.0|7:5_GE||1|0|1|||0"}) {
        SCOPED_TRACE(eintrag);
        const std::string ohneFeld = Lauf(eintrag, [](pf::ModalDialog &w) {
            w.focusControl(pf::IdCancel);
            w.press(pf::IdOk);
        });
        EXPECT_EQ(ohneFeld, eintrag);
        for (const int feld : {A::IDC_WERT, A::IDC_UNTEN})
            for (const Weg weg : kWege) {
                SCOPED_TRACE(std::to_string(feld) + " " + Name(weg));
                const std::string nachher = Lauf(eintrag, [&](pf::ModalDialog &w) {
                    w.show();
                    w.focusControl(feld);
                    if (weg == Weg::Tab)
                        w.press(pf::IdOk);
                    else
                        static_cast<QDialog &>(w).accept();
                });
                EXPECT_EQ(nachher, eintrag);
            }
    }
}

TEST_F(ZahlenBruch, ReturnWithALimitThatDisablesOkStoresNothing)
{
    using A = CSiebanforderungDlg;
    ASSERT_TRUE(Starte());
    const std::string eintrag = "1.0|10_LE||1|0|1|||0";
    for (const char *getippt : {"150", "100;5"}) {
        SCOPED_TRACE(getippt);
        bool offen = false;
        const std::string nachher = Lauf(eintrag, [&](pf::ModalDialog &w) {
            w.show();
            Tippe(w, A::IDC_WERT, getippt);
            static_cast<QDialog &>(w).accept();
            offen = !w.hasEnded();
            w.press(pf::IdCancel);
        });
        EXPECT_TRUE(offen);
        EXPECT_EQ(nachher, "(cancelled)");
    }
    // A limit the dialog takes ends it by Return, with the point.
    const std::string nachher = Lauf(eintrag, [&](pf::ModalDialog &w) {
        w.show();
        Tippe(w, A::IDC_WERT, "4;9");
        static_cast<QDialog &>(w).accept();
    });
    EXPECT_EQ(nachher, "1.0|4.9_LE||1|0|1|||0");
}

// Limits across the range typed with each separator: the requirement holds the number as written
// with the point, by Tab and by Return.
TEST_F(ZahlenBruch, EveryLimitIsStoredWithThePoint)
{
    using A = CSiebanforderungDlg;
    ASSERT_TRUE(Starte());
    const std::string eintrag = "1.0|10_LE||1|0|1|||0";
    for (const std::string zahl : {"0", "0.5", "4.9", "12.25", "63", "99.95", "100"})
        for (const std::string &s : kTrenner)
            for (const Weg weg : kWege) {
                std::string getippt = zahl;
                if (const auto p = getippt.find('.'); p != std::string::npos)
                    getippt.replace(p, 1, s);
                SCOPED_TRACE(getippt + " " + Name(weg));
                const std::string nachher = Lauf(eintrag, [&](pf::ModalDialog &w) {
                    w.show();
                    ASSERT_TRUE(Eingabe(w, A::IDC_WERT, getippt, weg));
                    Ok(w, A::IDC_WERT, weg);
                    EXPECT_TRUE(w.hasEnded());
                });
                EXPECT_EQ(nachher, "1.0|" + zahl + "_LE||1|0|1|||0");
            }
}
