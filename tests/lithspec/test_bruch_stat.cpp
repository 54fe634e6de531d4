// A grading requirement's stored limit that nobody can compute, opened in the dialog.

#include "SiebAnforderung.h"
#include "SiebanforderungDlg.h"

#include "lithspec_support.h"

#include <QDialog>

using namespace lithspec;

namespace {

class BruchGrenzen : public SiebAnforderungOrdner
{
};

} // namespace

// Leaving either limit field rewrites both; a stored limit nobody can compute stays as it
// stands (never cut to the 1 before its exponent), OK stays disabled and Cancel keeps the entry.
TEST_F(BruchGrenzen, AStoredLimitNobodyCanComputeIsNeverCutToANumber)
{
    using A = CSiebanforderungDlg;
    ASSERT_TRUE(Starte());
    for (const auto &[eintrag, unten, wert] :
         {std::tuple{"1.0|1e999_LE||1|0|1|||0", "", "1e999"},
          std::tuple{"1.0|5-1e999||1|0|1|||0", "5", "1e999"},
          std::tuple{"1.0|1e999-50||1|0|1|||0", "1e999", "50"}}) {
        SCOPED_TRACE(eintrag);
        bool offen = false;
        const std::string nachher = Lauf(eintrag, [&](pf::ModalDialog &w) {
            w.show();
            w.focusControl(A::IDC_WERT);
            w.focusControl(A::IDC_UNTEN);
            w.focusControl(pf::IdCancel);
            EXPECT_EQ(w.text(A::IDC_WERT), wert);
            EXPECT_EQ(w.text(A::IDC_UNTEN), unten);
            static_cast<QDialog &>(w).accept();
            offen = !w.hasEnded();
            w.press(pf::IdCancel);
        });
        EXPECT_TRUE(offen);
        EXPECT_EQ(nachher, "(cancelled)");
    }
    EXPECT_EQ(NormiereGrenzwert("1e999"), "1e999");
    EXPECT_EQ(NormiereGrenzwert("12,5"), "12.5");
}
