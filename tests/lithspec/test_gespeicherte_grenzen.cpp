// A stored limit nobody edited stays as it stands when its field is left: one that is no number
// keeps OK disabled and Cancel keeps the entry; a computable one is not cut.

#include "NebenDlgs.h"
#include "SiebanforderungDlg.h"

#include "lithspec_support.h"

#include <functional>
#include <memory>

using namespace lithspec;

namespace {

// Pairs a side dialog, owned through its CNebenDlg base, with the id of the field that shows the
// limit under test.
struct Dialog
{
    std::unique_ptr<CNebenDlg> dlg;
    int feld;
};

// Builds a D from args, which for CNebenSandeq is its tag. It sets the details before DoModal so
// that the dialog opens on them, and returns the dialog together with its field id.
template <class D, class... Args> Dialog Neben(const std::string &details, int feld, Args... args)
{
    auto d = std::make_unique<D>(args...);
    d->m_strDetails = details;
    return {std::move(d), feld};
}

} // namespace

TEST(GespeicherteGrenzen, ALimitThatIsNoNumberStaysAndOkStaysDisabled)
{
    using W = CNebenWertDlg;
    using K = CNebenKornformDlg;
    using S = CNebenStofflZusammensetzungDlg;
    // Texts stored where a limit belongs. The loop below expects each of them to be shown
    // unchanged and to keep OK disabled.
    for (const std::string grenze : {"nan", "n.b.", "1e999", "1234567890123456"}) {
        const std::function<Dialog()> dialoge[] = {
            [&] { return Neben<CNeben100mmDlg>("VA_100MM|" + grenze + "_LE", W::IDC_WERT); },
            [&] { return Neben<CNebenUWertDlg>("VA_UWERT|" + grenze + "_GE", W::IDC_WERT); },
            [&] {
                return Neben<CNebenWassergehaltDlg>("VA_WASSERG|" + grenze + "_LE", W::IDC_WERT);
            },
            [&] { return Neben<CNebenPlattigkeitDlg>("VA_PLATT|" + grenze + "_LE", W::IDC_WERT); },
            [&] {
                return Neben<CNebenFliesskoefizientDlg>("VA_FLIESSK|" + grenze + "_GE",
                                                        W::IDC_WERT);
            },
            [&] { return Neben<K>("VA_KORNF|" + grenze + "|0|", K::IDC_MAX); },
            [&] {
                return Neben<CNebenSandeq>("VA_SANDEQ|_GE|" + grenze + "|60|07.03.2024",
                                           CNebenSandeq::IDC_MITTEL, "VA_SANDEQ");
            },
            [&] { return Neben<S>("VA_RCZUS|Rc@|" + grenze + "_GE@", S::IDC_GRENZE0); },
            [&] {
                // kZeilen[1][2] gives the control for the limit that these details hold right
                // after the fraction field "4/8".
                return Neben<CNebenBruchflaechigkeit2Dlg>(
                    "VA_BRUCH|-100|0-||4/8|" + grenze + "_GE|-|-",
                    CNebenBruchflaechigkeit2Dlg::kZeilen[1][2]);
            },
        };
        for (const auto &oeffne : dialoge) {
            Dialog d = oeffne();
            const std::string vorher = d.dlg->m_strDetails;
            SCOPED_TRACE(vorher);
            std::string gezeigt;
            // The text must be shown as stored. KillFocus without any key press must leave it
            // unchanged. OK stays disabled, and pressing it does not end the dialog. Cancel then
            // returns IdCancel, and m_strDetails is still the text it had before.
            pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
                gezeigt = w.text(d.feld);
                EXPECT_FALSE(gezeigt.empty());
                w.command(d.feld, pf::Notify::KillFocus);
                EXPECT_EQ(w.text(d.feld), gezeigt) << "left without a key";
                EXPECT_FALSE(w.controlEnabled(pf::IdOk));
                // Pressing the disabled OK is expected to leave the dialog open.
                w.press(pf::IdOk);
                EXPECT_FALSE(w.hasEnded());
                w.press(pf::IdCancel);
            });
            EXPECT_EQ(d.dlg->DoModal(), pf::IdCancel);
            EXPECT_EQ(d.dlg->m_strDetails, vorher);
        }
    }
}

// A number typed over the stored text is taken as ever.
TEST(GespeicherteGrenzen, ANumberTypedOverItIsTaken)
{
    CNebenPlattigkeitDlg d;
    d.m_strDetails = "VA_PLATT|n.b._LE";
    // "n.b." opens with OK disabled. Typing "15" shows "15.0", enables OK, and writes
    // "VA_PLATT|15.0_LE".
    pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
        EXPECT_FALSE(w.controlEnabled(pf::IdOk));
        EXPECT_TRUE(w.type(CNebenWertDlg::IDC_WERT, "15"));
        EXPECT_EQ(w.text(CNebenWertDlg::IDC_WERT), "15.0");
        EXPECT_TRUE(w.controlEnabled(pf::IdOk));
        w.press(pf::IdOk);
    });
    EXPECT_EQ(d.DoModal(), pf::IdOk);
    EXPECT_EQ(d.m_strDetails, "VA_PLATT|15.0_LE");
}

class GespeicherteSiebgrenzen : public LithspecOrdner
{
};

// A stored computable limit written elsewhere ("1e3") is not cut to the 1 before its exponent
// when the fields are left; a limit typed is normalised as ever.
TEST_F(GespeicherteSiebgrenzen, AStoredComputableLimitIsNotCut)
{
    using A = CSiebanforderungDlg;
    ASSERT_TRUE(Starte());
    struct Fall
    {
        const char *eintrag, *unten, *wert;
    };
    // eintrag is the stored entry, unten the lower field and wert the value field after both
    // fields lose focus. "5-1E2" splits at the dash into "5" and "1E2", and a plain "1e3_LE"
    // leaves the lower field empty.
    for (const Fall &f :
         {Fall{"1.0|1e3_LE||1|0|1|||0", "", "1e3"}, Fall{"1.0|5-1E2||1|0|1|||0", "5", "1E2"},
          Fall{"1.0|1e1-50||1|0|1|||0", "1e1", "50"}}) {
        SCOPED_TRACE(f.eintrag);
        A d(m_dir.path());
        d.m_strTurm = "1.0 16.0";
        d.m_strEintrag = f.eintrag;
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            w.command(A::IDC_WERT, pf::Notify::KillFocus);
            w.command(A::IDC_UNTEN, pf::Notify::KillFocus);
            // "1e3" must stay whole and not be cut to "1".
            EXPECT_EQ(w.text(A::IDC_WERT), f.wert);
            EXPECT_EQ(w.text(A::IDC_UNTEN), f.unten);
            w.press(pf::IdCancel);
        });
        EXPECT_EQ(d.DoModal(), pf::IdCancel);
        EXPECT_EQ(d.m_strEintrag, f.eintrag);
    }
    A d(m_dir.path());
    d.m_strTurm = "1.0 16.0";
    d.m_strEintrag = "1.0|1e3_LE||1|0|1|||0";
    pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
        // "7,5" typed over "1e3" becomes "7.5". The first twelve characters of the written entry
        // show the value with its "_LE" relation.
        EXPECT_TRUE(w.type(A::IDC_WERT, "7,5"));
        EXPECT_EQ(w.text(A::IDC_WERT), "7.5");
        w.press(pf::IdOk);
    });
    EXPECT_EQ(d.DoModal(), pf::IdOk);
    EXPECT_EQ(d.m_strEintrag.substr(0, 12), "1.0|7.5_LE||");
}
