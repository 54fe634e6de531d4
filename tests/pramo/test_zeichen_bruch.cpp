#include "test_liste.h"

#include "GrundBase.h"
#include "GrunddatenDlg.h"
#include "PetroTextEditDlg.h"
#include "Zeichenmeldung.h"
#include "_common_/ui/EditRecentListDlg.h"
#include "_common_/ui/RecentComboBox.h"
#include "platform/MessageBox.h"

// Ways by which a typed text reaches pramo.ini other than by the field OK checks.

using namespace listetest;

namespace {

using G = CGrunddatenDlg;

CVersuch Versuch()
{
    CVersuch v;
    v.SetFeldTeil(0, 0, "7-12-240101120000123");
    v.SetFeldTeil(1, 0, "7-12-123");
    v.SetFeldTeil(1, 6, "20240101");
    v.SetFeld(5, "SDM;;Splitt 2/8;;;;;;SDM-240101120000-7-12");
    return v;
}

class ZeichenBruch : public ListeTest
{
};

} // namespace

// Ctrl+E puts the text typed into a list of recent entries into the list editor as one of its
// entries; once another entry is chosen, no OK sees the typed one, yet it is stored with the
// list. The typed text is named before the editor opens.
TEST_F(ZeichenBruch, TheRecentListEditorGetsNoTypedTextTheProfileCannotHold)
{
    GetProfil().WriteProfileString("comboeintraege", "geprueftdurch", "Meier|Schulz");
    CVersuch v = Versuch();
    auto ansicht = AnsichtMitGewaehltem(v);
    pf::MessageScript boxen;
    int editoren = 0;
    pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
        if (w.templateId() == CEditRecentListDlg::IDD) {
            // Taken as the editor shows it.
            ++editoren;
            w.press(pf::IdOk);
            return;
        }
        if (!dynamic_cast<G *>(&w)) {
            w.press(pf::IdCancel);
            return;
        }
        auto *box = w.controlAs<CRecentComboBox>(G::IDC_GEPRUEFT_DURCH);
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(w.type(G::IDC_GEPRUEFT_DURCH, "\u03A9mega"));
        box->BearbeiteListe(); // what Ctrl+E runs
        ASSERT_EQ(boxen.boxes().size(), 1u);
        EXPECT_EQ(boxen.boxes()[0].text,
                  Zeichenmeldung(G::IDC_GEPRUEFT_DURCH, "Geprüft durch", "\u03A9"));
        EXPECT_EQ(w.focusedControl(), G::IDC_GEPRUEFT_DURCH);
        // Another entry chosen, the window is taken.
        ASSERT_TRUE(w.choose(G::IDC_GEPRUEFT_DURCH, 1));
        w.press(pf::IdOk);
        EXPECT_TRUE(w.hasEnded());
    });
    ansicht->FuehreTestmethodeAus("VA_GRUND");
    EXPECT_EQ(editoren, 0);
    const std::string ini = Ini();
    EXPECT_NE(ini.find("geprueftdurch=Schulz|Meier\r\n"), std::string::npos) << ini;
    EXPECT_EQ(ini.find('?'), std::string::npos) << ini;
}

// Without a typed text the editor opens as before, and a line typed there is checked by its OK.
TEST_F(ZeichenBruch, TheRecentListEditorChecksWhatIsTypedIntoIt)
{
    GetProfil().WriteProfileString("comboeintraege", "geprueftdurch", "Meier|Schulz");
    CVersuch v = Versuch();
    auto ansicht = AnsichtMitGewaehltem(v);
    pf::MessageScript boxen;
    pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
        if (w.templateId() == CEditRecentListDlg::IDD) {
            ASSERT_TRUE(w.type(CEditRecentListDlg::IDC_LISTE, "Meier\r\n\u0141ukasz\r\n"));
            w.press(pf::IdOk);
            EXPECT_FALSE(w.hasEnded());
            ASSERT_EQ(boxen.boxes().size(), 1u);
            EXPECT_EQ(boxen.boxes()[0].text,
                      Zeichenmeldung(CEditRecentListDlg::IDC_LISTE, "Auswahlliste", "\u0141"));
            ASSERT_TRUE(w.type(CEditRecentListDlg::IDC_LISTE, "Meier\r\nM\u00FCller\r\n"));
            w.press(pf::IdOk);
            EXPECT_TRUE(w.hasEnded());
            return;
        }
        if (!dynamic_cast<G *>(&w)) {
            w.press(pf::IdCancel);
            return;
        }
        w.controlAs<CRecentComboBox>(G::IDC_GEPRUEFT_DURCH)->BearbeiteListe();
        EXPECT_EQ(w.itemCount(G::IDC_GEPRUEFT_DURCH), 2);
        EXPECT_EQ(w.itemText(G::IDC_GEPRUEFT_DURCH, 1), "M\u00FCller");
        ASSERT_TRUE(w.choose(G::IDC_GEPRUEFT_DURCH, 1));
        w.press(pf::IdOk);
    });
    ansicht->FuehreTestmethodeAus("VA_GRUND");
    EXPECT_NE(Ini().find("geprueftdurch=M\xFCller|Meier\r\n"), std::string::npos) << Ini();
}

// The remark of a petrography row shows the row's name above it (one of five labels, the others
// hidden); a message names the field by that row.
TEST_F(ZeichenBruch, APetrographyRemarkIsNamedByTheRowShownAboveIt)
{
    const char *zeilen[] = {"A: Kreide u. kreidekrusteführende Flinte",
                            "A: poröse Kalk- und Mergelsteine",
                            "A: gering verfestigte Ton-, Schluff- u. Sandsteine u. andere "
                            "quellfähige anorganische Bestandteile",
                            "B: im alkalischen Milieu lösliche anorganische Bestandteile u. gering "
                            "verfestigte (oxydische) Eisenverbindungen",
                            "C: quellfähige, organische Bestandteile"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        pf::MessageScript boxen;
        CPetroTextEditDlg dlg;
        dlg.m_nIndex = i;
        dlg.m_strText = "fest";
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            ASSERT_TRUE(w.type(CPetroTextEditDlg::IDC_TEXT, "Kalk \u0141"));
            w.press(pf::IdOk);
            EXPECT_FALSE(w.hasEnded());
            ASSERT_EQ(boxen.boxes().size(), 1u);
            EXPECT_EQ(boxen.boxes()[0].text,
                      Zeichenmeldung(CPetroTextEditDlg::IDC_TEXT, zeilen[i], "\u0141"));
            w.press(pf::IdCancel);
        });
        EXPECT_EQ(dlg.DoModal(), pf::IdCancel);
        EXPECT_EQ(dlg.m_strText, "fest");
    }
}
