/*
 * Tests the list of sieve towers and the dialog that chooses one. LeseMischtuermeText parses
 * "~name$~sizes$" records between the DATA_START and DATA_STOP marks into CMischturm values, and
 * falls back to GetStandardMischtuerme when it finds none. GetMischtuermeText writes such records
 * back, and SchreibeMischtuerme and LeseMischtuerme do the same through a file. The
 * CSiebturmAuswahlDlg tests give the dialog a TempDir as its folder and drive it through
 * pf::ModalDriverScope, then check m_strTurm and the mischtuerme.dat it wrote. The last suite lays
 * the dialog out at two font sizes and checks that nothing is clipped.
 */
#include "Mischtuerme.h"
#include "TestSupport.h"
#include "_common_/ui/SiebturmEditorDlg.h"
#include "ui/SiebturmAuswahlDlg.h"

#include "Aussehen.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// kStandardBytes are the exact bytes written for the two standard towers: a version line, the
// start mark, one CRLF-ended record per tower and the stop mark. Any input without records reads
// back as these towers.
const std::string kStandardBytes =
    "VERSION=001\r\nDATA_START\r\n"
    "~Brechkornturm$~90.0 63.0 56.0 45.0 31.5 22.4 16.0 11.2 8.0 5.0 2.0 0.25 0.125 0.063 "
    "0.02$\r\n"
    "~Rundkornturm$~90.0 63.0 31.5 16.0 8.0 4.0 2.0 1.0 0.5 0.25 0.125 0.063 0.02$\r\n"
    "DATA_STOP\r\n";

using D = CSiebturmAuswahlDlg;

// Only the names are compared, so each case checks which towers were read and in what order.
std::vector<std::string> Namen(const std::vector<CMischturm> &tuerme)
{
    std::vector<std::string> n;
    for (const CMischturm &t : tuerme)
        n.push_back(t.strName);
    return n;
}

} // namespace

TEST(Mischtuerme, LesenNachDenMarken)
{
    struct Fall
    {
        const char *name;
        std::string bytes;
        std::vector<std::string> namen;
    };
    // The first four cases fall back to the standard towers. LF endings, a blank line and a
    // missing stop mark still parse. A start line with more after the mark still opens the block,
    // and records after DATA_STOP are dropped.
    const Fall faelle[] = {
        {"geschrieben", kStandardBytes, {"Brechkornturm", "Rundkornturm"}},
        {"ohne Start", "~A$~1 2$\r\n", {"Brechkornturm", "Rundkornturm"}},
        {"leer", "", {"Brechkornturm", "Rundkornturm"}},
        {"nichts zwischen den Marken",
         "DATA_START\r\nDATA_STOP\r\n",
         {"Brechkornturm", "Rundkornturm"}},
        {"LF, Leerzeile, ohne Stopp",
         "VERSION=001\nDATA_START\n~A$~8 4$\n\n~B\xe4$~2$",
         {"A", "Bä"}},
        {"nach dem Stopp", "DATA_START_X\r\n~A$~8$\r\nDATA_STOP\r\n~B$~2$\r\n", {"A"}},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(Namen(LeseMischtuermeText(f.bytes)), f.namen) << f.name;
    // strSiebe keeps the sizes exactly as written, space-separated.
    const std::vector<CMischturm> t = LeseMischtuermeText("DATA_START\r\n~Mein Turm$~8.0 4.0$\r\n");
    EXPECT_EQ(t.at(0).strSiebe, "8.0 4.0");
}

TEST(Mischtuerme, SchreibenInCodepage1252MitCrLf)
{
    EXPECT_EQ(GetMischtuermeText(GetStandardMischtuerme()), kStandardBytes);
    // '~' and '$' would end a record's fields; they become '#'.
    const std::vector<CMischturm> t = {{"Kör~nung$ 1", "8.0 4.0"}, {"B", "2$~1"}};
    // The non-ASCII name character is written as a single code-page byte.
    EXPECT_EQ(
        GetMischtuermeText(t),
        "VERSION=001\r\nDATA_START\r\n~K\xf6r#nung# 1$~8.0 4.0$\r\n~B$~2##1$\r\nDATA_STOP\r\n");
    // Reading back keeps the '#' characters; the replacement is not undone.
    const std::vector<CMischturm> zurueck = LeseMischtuermeText(GetMischtuermeText(t));
    EXPECT_EQ(Namen(zurueck), (std::vector<std::string>{"Kör#nung# 1", "B"}));

    pmtest::TempDir dir;
    ASSERT_TRUE(SchreibeMischtuerme(dir / "mischtuerme.dat", t));
    EXPECT_EQ(Namen(LeseMischtuerme(dir / "mischtuerme.dat")), Namen(zurueck));
    // Writing into a missing folder fails rather than creating it. Reading a missing file gives
    // the standard towers.
    EXPECT_FALSE(SchreibeMischtuerme(dir / "fehlt" / "mischtuerme.dat", t));
    EXPECT_EQ(Namen(LeseMischtuerme(dir / "fehlt.dat")), Namen(GetStandardMischtuerme()));
}

// OK on the defaults takes the chosen tower and writes the list even though nothing changed.
TEST(SiebturmAuswahlDlg, OkNimmtTurmUndSchreibtListe)
{
    pmtest::TempDir dir;
    D dlg(dir.path());
    pf::ModalDriverScope fahrer([](pf::ModalDialog &w) {
        EXPECT_EQ(w.rowCount(D::IDC_LISTE), 2);
        EXPECT_EQ(w.cell(D::IDC_LISTE, 1, 0), "Rundkornturm");
        // Nothing chosen: OK and the row buttons wait for a row; nothing to take over yet.
        for (int id :
             {pf::IdOk, D::IDC_LOESCHEN, D::IDC_BEARBEITEN, D::IDC_DUPLIZIEREN, D::IDC_UEBERNEHMEN})
            EXPECT_FALSE(w.controlEnabled(id)) << id;
        // Choosing a row is what enables OK.
        EXPECT_TRUE(w.choose(D::IDC_LISTE, 1));
        EXPECT_TRUE(w.controlEnabled(pf::IdOk));
        EXPECT_TRUE(w.press(pf::IdOk));
    });
    ASSERT_EQ(dlg.DoModal(), pf::IdOk);
    // m_strTurm holds the tower's sizes separated by ';' instead of the spaces in the list.
    EXPECT_EQ(dlg.m_strTurm, "90.0;63.0;31.5;16.0;8.0;4.0;2.0;1.0;0.5;0.25;0.125;0.063;0.02");
    EXPECT_EQ(pmtest::readBytes(dir / "mischtuerme.dat"), kStandardBytes);
}

TEST(SiebturmAuswahlDlg, DuplizierenLoeschenUebernehmen)
{
    pmtest::TempDir dir;
    D dlg(dir.path());
    // Duplicating inserts "[Kopie] " plus the name directly below the source row, with the same
    // sizes. Übernehmen writes the list at once and then greys out until the next change.
    pf::ModalDriverScope fahrer([&](pf::ModalDialog &w) {
        w.choose(D::IDC_LISTE, 0);
        EXPECT_TRUE(w.press(D::IDC_DUPLIZIEREN));
        EXPECT_EQ(w.cell(D::IDC_LISTE, 1, 0), "[Kopie] Brechkornturm");
        EXPECT_EQ(w.cell(D::IDC_LISTE, 1, 1), w.cell(D::IDC_LISTE, 0, 1));
        EXPECT_EQ(w.cell(D::IDC_LISTE, 2, 0), "Rundkornturm");
        EXPECT_TRUE(w.press(D::IDC_UEBERNEHMEN));
        EXPECT_FALSE(w.controlEnabled(D::IDC_UEBERNEHMEN));
        EXPECT_EQ(
            Namen(LeseMischtuerme(dir / "mischtuerme.dat")),
            (std::vector<std::string>{"Brechkornturm", "[Kopie] Brechkornturm", "Rundkornturm"}));
        // Deleting down to one tower; the last one stays.
        for (int i = 0; i < 3; ++i) {
            w.choose(D::IDC_LISTE, 0);
            w.press(D::IDC_LOESCHEN);
        }
        EXPECT_EQ(w.rowCount(D::IDC_LISTE), 1);
        EXPECT_EQ(w.cell(D::IDC_LISTE, 0, 0), "Rundkornturm");
        // Deleting rows counts as a change again, so Übernehmen becomes available.
        EXPECT_TRUE(w.controlEnabled(D::IDC_UEBERNEHMEN));
        w.press(pf::IdCancel);
    });
    EXPECT_EQ(dlg.DoModal(), pf::IdCancel);
    // Cancel keeps what "Übernehmen" wrote.
    EXPECT_EQ(LeseMischtuerme(dir / "mischtuerme.dat").size(), 3u);
}

// The editor gets the row's name and sizes and gives them back; a double click takes the row.
TEST(SiebturmAuswahlDlg, BearbeitenUndDoppelklick)
{
    pmtest::TempDir dir;
    pmtest::writeBytes(dir / "mischtuerme.dat",
                       "VERSION=001\r\nDATA_START\r\n~Alt$~16.0 8.0 2.0$\r\nDATA_STOP\r\n");
    D dlg(dir.path());
    pf::ModalDriverScope fahrer([&](pf::ModalDialog &w) {
        // The same driver runs for both dialogs. The editor opened by Bearbeiten is recognised by
        // the cast; it gets the sizes ';'-separated although the list holds them with spaces.
        if (auto *editor = dynamic_cast<CSiebturmEditorDlg *>(&w)) {
            EXPECT_EQ(editor->text(CSiebturmEditorDlg::IDC_NAME), "Alt");
            EXPECT_EQ(editor->GetSiebe(), "16.0;8.0;2.0");
            // The '~' and '$' typed into the name come back as '#' in the list row.
            editor->setText(CSiebturmEditorDlg::IDC_NAME, "Neu~er $Turm");
            editor->press(pf::IdOk);
            return;
        }
        w.choose(D::IDC_LISTE, 0);
        EXPECT_TRUE(w.press(D::IDC_BEARBEITEN));
        EXPECT_EQ(w.cell(D::IDC_LISTE, 0, 0), "Neu#er #Turm");
        EXPECT_EQ(w.cell(D::IDC_LISTE, 0, 1), "16.0 8.0 2.0");
        EXPECT_TRUE(w.controlEnabled(D::IDC_UEBERNEHMEN));
        // A double click on the row ends the dialog as OK would, so DoModal returns IdOk with that
        // row's sizes.
        w.command(D::IDC_LISTE, pf::Notify::DoubleClicked);
    });
    ASSERT_EQ(dlg.DoModal(), pf::IdOk);
    EXPECT_EQ(dlg.m_strTurm, "16.0;8.0;2.0");
    EXPECT_EQ(pmtest::readBytes(dir / "mischtuerme.dat"),
              "VERSION=001\r\nDATA_START\r\n~Neu#er #Turm$~16.0 8.0 2.0$\r\nDATA_STOP\r\n");
}

// A list that cannot be written shows ERROR 6664; the tower is still taken.
TEST(SiebturmAuswahlDlg, SchreibfehlerMeldetUndNimmtTrotzdem)
{
    pmtest::TempDir dir;
    // A plain file named kein_ordner stands where the dialog's folder should be, so opening
    // mischtuerme.dat below it for writing fails.
    pmtest::writeBytes(dir / "kein_ordner", "x");
    D dlg(dir / "kein_ordner");
    pf::MessageScript boxen;
    pf::ModalDriverScope fahrer([](pf::ModalDialog &w) {
        w.choose(D::IDC_LISTE, 0);
        w.press(pf::IdOk);
    });
    ASSERT_EQ(dlg.DoModal(), pf::IdOk);
    // The first row's sizes are still taken although the list could not be written.
    EXPECT_TRUE(dlg.m_strTurm.starts_with("90.0;63.0;56.0"));
    ASSERT_EQ(boxen.boxes().size(), 1u);
    EXPECT_EQ(boxen.boxes()[0].text, "ERROR 6664\n\n[" +
                                         (dir / "kein_ordner" / "mischtuerme.dat").string() +
                                         "] konnte nicht zum Schreiben geöffnet werden.");
    // The box carries the error icon style bit.
    EXPECT_EQ(boxen.boxes()[0].style & pf::MbIconError, unsigned(pf::MbIconError));
}

// Each instance holds a pmtest::Schriftgroesse built from the parameter for the whole test.
class SiebturmAuswahlAussehen : public ::testing::TestWithParam<int>
{
    pmtest::Schriftgroesse m_font{GetParam()};
};

TEST_P(SiebturmAuswahlAussehen, NichtsAbgeschnitten)
{
    pmtest::TempDir dir;
    D dlg(dir.path());
    // adjustSize, show and processEvents finish the layout before the image is saved and the
    // clipping check runs. The dialog is then cancelled and hidden.
    pf::ModalDriverScope fahrer([&](pf::ModalDialog &w) {
        w.choose(D::IDC_LISTE, 0);
        w.adjustSize();
        w.show();
        QApplication::processEvents();
        pmtest::SpeichereBild(w, "veved_537_" + std::to_string(GetParam()));
        pmtest::ErwarteNichtsAbgeschnitten(w);
        w.press(pf::IdCancel);
        w.hide();
    });
    dlg.DoModal();
}

// The check runs at sizes 9 and 16.
INSTANTIATE_TEST_SUITE_P(Schriftgroessen, SiebturmAuswahlAussehen, ::testing::Values(9, 16));
