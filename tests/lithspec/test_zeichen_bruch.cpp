#include "LithspecView.h"
#include "MaterialDefinitionDlg.h"
#include "SiebanforderungDlg.h"
#include "WerteBearbeitenDlg.h"
#include "platform/Codec.h"
#include "platform/MessageBox.h"

#include "Zeichenmeldung.h"
#include "lithspec_support.h"

// Texts that a window takes before OK (when the user switches to another item) or stores on a
// button of its own reach the files of code page 1252 only when the page holds them.

using namespace lithspec;
using D = CMaterialDefinitionDlg;
using A = CSiebanforderungDlg;

namespace {

class ZeichenBruch : public MitProfil<LithspecOrdner>
{
};

} // namespace

// The name of a requirement line is taken when another line is chosen; the field then shows
// that line's name, and OK would never see the one typed.
TEST_F(ZeichenBruch, ALineNameIsCheckedWhenAnotherLineIsChosen)
{
    const std::string linien = "|Linie A|Linie B";
    pf::MessageScript boxen;
    A dlg(m_dir.path());
    dlg.m_strTurm = "1.0 16.0";
    dlg.m_strEintrag = "1.0|5_LE|Unterkorn|1|0|1|||1";
    dlg.m_strLinien = linien;
    Drehbuch d;
    d.dann(A::IDD, [&](pf::ModalDialog &w) {
        ASSERT_EQ(w.currentIndex(A::IDC_LINIE), 1);
        for (const int andere : {2, 0}) {
            SCOPED_TRACE(andere);
            boxen.clear();
            ASSERT_TRUE(w.type(A::IDC_LINIENNAME, "\u03A9-Linie"));
            EXPECT_TRUE(w.choose(A::IDC_LINIE, andere));
            ASSERT_EQ(boxen.boxes().size(), 1u);
            EXPECT_EQ(boxen.boxes()[0].text,
                      Zeichenmeldung(A::IDC_LINIENNAME, "Anforderungslinie", "\u03A9"));
            // The line stays, with the name as typed, to be written another way.
            EXPECT_EQ(w.currentIndex(A::IDC_LINIE), 1);
            EXPECT_EQ(w.text(A::IDC_LINIENNAME), "\u03A9-Linie");
            EXPECT_EQ(w.focusedControl(), A::IDC_LINIENNAME);
        }
        w.press(pf::IdCancel);
    });
    d.spiele([&] { EXPECT_EQ(dlg.DoModal(), pf::IdCancel); });
    EXPECT_EQ(dlg.m_strLinien, linien);

    // Written another way, the line can be left and the name is kept.
    boxen.clear();
    A zweiter(m_dir.path());
    zweiter.m_strTurm = "1.0 16.0";
    zweiter.m_strEintrag = "1.0|5_LE|Unterkorn|1|0|1|||1";
    zweiter.m_strLinien = linien;
    d.dann(A::IDD, [&](pf::ModalDialog &w) {
        ASSERT_TRUE(w.type(A::IDC_LINIENNAME, "Obere Linie \u00DF"));
        EXPECT_TRUE(w.choose(A::IDC_LINIE, 2));
        EXPECT_EQ(w.text(A::IDC_LINIENNAME), "Linie B");
        w.press(pf::IdOk);
    });
    d.spiele([&] { EXPECT_EQ(zweiter.DoModal(), pf::IdOk); });
    EXPECT_TRUE(boxen.boxes().empty());
    EXPECT_EQ(zweiter.m_strLinien, "|Obere Linie \u00DF|Linie B");
}

// The editor of the lists of material kinds, regulations and test kinds writes
// spezifizierungen.dat on its OK: refused, the file keeps its bytes and its time.
TEST_F(ZeichenBruch, ASpecificationListIsWrittenOnlyWithCharactersTheFileHolds)
{
    ASSERT_TRUE(Starte());
    const auto spez = m_dir.path() / "lithspec" / "spezifizierungen.dat";
    const std::string vorher = pmtest::readBytes(spez);
    const auto zeit = std::filesystem::last_write_time(spez);
    pf::MessageScript boxen;
    Drehbuch d;
    d.dann(D::IDD, [&](pf::ModalDialog &w) {
        w.press(D::IDC_SPEZ_BEARBEITEN[1]);
        w.press(pf::IdCancel);
    });
    d.dann(CWerteBearbeitenDlg::IDD, [&](pf::ModalDialog &w) {
        const std::string name = w.fieldName(CWerteBearbeitenDlg::IDC_TEXT);
        EXPECT_FALSE(name.empty());
        ASSERT_TRUE(w.type(CWerteBearbeitenDlg::IDC_TEXT,
                           w.text(CWerteBearbeitenDlg::IDC_TEXT) + "EN \u0141\r\n"));
        w.press(pf::IdOk);
        EXPECT_FALSE(w.hasEnded());
        ASSERT_EQ(boxen.boxes().size(), 1u);
        EXPECT_EQ(boxen.boxes()[0].text,
                  Zeichenmeldung(CWerteBearbeitenDlg::IDC_TEXT, name, "\u0141"));
        w.press(pf::IdCancel);
    });
    d.spiele([&] { m_lauf->Hauptfenster()->GetAnsicht()->OnNeu(); });
    EXPECT_EQ(pmtest::readBytes(spez), vorher);
    EXPECT_EQ(std::filesystem::last_write_time(spez), zeit);
}
