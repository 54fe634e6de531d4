/*
 * Writes a self-defined material with five sieve requirements into the data folder before each
 * test. Each test then opens mix files as views and chooses that material from the target list.
 * The checks cover the counts and rows of the verdicts, the evaluation page, the chart text, the
 * print, the saved file and a reopen, and dropping the choice again. Further tests change the
 * target tower and check a component without fines and a passing that lies on a half.
 */
#include "KennwertePPage.h"
#include "MaterialDef.h"
#include "SiebturmAuswahlDlg.h"
#include "SollPPage.h"
#include "SonstigesPPage.h"
#include "StringTool.h"
#include "VevedFixture.h"
#include "VevedView.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/RecorderDc.h"

using namespace vevedtest;
using veved::CKennwertePPage;
using veved::CSollPPage;
using veved::CSonstigesPPage;
using veved::CVevedView;

namespace {

// A self-defined material with five evaluated sieve requirements; the mix of DreiKomponenten
// (worked by hand: 0.9 % at 0.063, 30.1 at 2, 68.6 at 8, 82.0 at 16, 97.9 at 31.5 mm) meets
// all but the one at 16 mm.
const char *const kAnforderungen = "0.063|5_LE|Feinanteil|1|0|1||@"
                                   "2|30-50|Sand|1|0|1||@"
                                   "8|60_GE|Kies|1|0|1||@"
                                   "16|70_LE|Kies|1|0|1||@"
                                   "31.5|90_GE|Überkorn|1|0|1||";

// Each test gets the material file in CP1252, the record framed by the version and data markers,
// so the target list can offer the entry.
class Wahl : public VevedFixture
{
protected:
    void SetUp() override
    {
        VevedFixture::SetUp();
        CMaterialDef def;
        def.SetWert("ID", "SDM-20240101120000");
        def.SetWert("BEZEICHNUNG", "Frostschutz 0/32");
        def.SetWert("SPEZ_2", "TL Gestein");
        def.SetWert("SIEBANFORDERUNGEN", kAnforderungen);
        std::filesystem::create_directories(daten() / "lithspec");
        pmtest::writeBytes(daten() / "lithspec" / "material_def.dat",
                           pf::utf8ToCp1252("VERSION=3001\r\nDATA_START\r\n" + def.GetDatensatz() +
                                            "\r\nDATA_STOP\r\n"));
    }
    // Opens the mix as a view without the main window and runs initialUpdate before handing it
    // back; the caller owns it.
    std::unique_ptr<CVevedView> Oeffne(const std::filesystem::path &pfad)
    {
        auto view = std::make_unique<CVevedView>(pfad.string(), false);
        view->initialUpdate();
        return view;
    }
    // Returns the index of the target list entry whose text matches exactly, or -1 if there is
    // none.
    static int Eintrag(CVevedView &v, const std::string &text)
    {
        CSollPPage &s = v.GetSollSeite();
        for (int i = 0; i < s.itemCount(CSollPPage::IDC_LISTE); ++i)
            if (s.itemText(CSollPPage::IDC_LISTE, i) == text)
                return i;
        return -1;
    }
};

} // namespace

TEST_F(Wahl, ChosenMaterialIsJudgedShownStoredAndFoundAgain)
{
    const std::filesystem::path pfad = Schreibe(
        "wahl.pmm", MischDatei("Drei", DreiKomponenten(),
                               "ALLEKURVENDRUCKEN=[1]\r\nMFARBE1=[255,0,0,3,0,0]\r\n"
                               "MFARBE2=[0,0,255,1,1,0]\r\nBEMERKUNG=[Probe{{{CRLF}}}zweite]\r\n"));
    auto view = Oeffne(pfad);
    CSollPPage &soll = view->GetSollSeite();
    // Entry 0 is the no-choice entry, so the material's index must be above 0.
    EXPECT_EQ(soll.itemText(CSollPPage::IDC_LISTE, 0), "<keine Auswahl>");
    const int i = Eintrag(*view, "Selbstdef. Material:      Frostschutz 0/32");
    ASSERT_GT(i, 0);
    EXPECT_FALSE(view->m_bAnforderungGewaehlt);

    ASSERT_TRUE(soll.choose(CSollPPage::IDC_LISTE, i));
    EXPECT_TRUE(view->m_bAnforderungGewaehlt);
    EXPECT_TRUE(view->m_bGeaendert);
    // Of the hand-worked values only 82.0 % at 16 mm fails its "<= 70".
    EXPECT_EQ(view->m_nErfuellt, 4);
    EXPECT_EQ(view->m_nNichtErfuellt, 1);
    ASSERT_EQ(view->m_aAnforderungsZeilen.size(), 5u);
    // A row holds the name, sieve, actual value, requirement and verdict, with 2 for met and 1 for
    // unmet. Rows run from the coarsest sieve down: row 0 is 31.5 mm, row 1 is 16 mm and row 3 is
    // 2 mm. "_GE" shows as ">= " and "_LE" as "<= ".
    EXPECT_EQ(view->m_aAnforderungsZeilen[0], "{Überkorn: @31.5@97.9@>= 90@2}");
    EXPECT_EQ(view->m_aAnforderungsZeilen[1], "{Kies: @16@82.0@<= 70@1}");
    EXPECT_EQ(view->m_aAnforderungsZeilen[3], "{Sand: @2@30.1@30-50@2}");
    const std::string titel = view->GetAnforderungsTitel();
    ASSERT_FALSE(titel.empty());
    // rfind with position 0 returns 0 only when the title starts with this text.
    EXPECT_EQ(view->GetTitel().rfind("pramo Mischmodul  -  Drei  /  ", 0), 0u) << view->GetTitel();

    // The evaluation page lists header and rows; the chart counts the unmet one.
    view->ZeigeSeite(4);
    // One heading line plus the five requirement rows.
    EXPECT_EQ(view->GetKennwerteSeite().itemCount(CKennwertePPage::IDC_AUSWERTUNG), 6);
    EXPECT_EQ(view->GetKennwerteSeite().itemText(CKennwertePPage::IDC_AUSWERTUNG, 0),
              "1:@Sieb [mm]@Ist [%]@Soll [%]@erfüllt");
    pf::RecorderDc dc;
    dc.setMapping(pf::Mapping::Metric);
    // The chart is drawn into a recording DC so its texts can be searched.
    view->ZeichneDiagramm(dc, {0, 0, 30000, -15000});
    EXPECT_NE(dc.findText("Anz. nicht erfüllter Anforder.: 1"), nullptr);

    // Printed: header with material and regulation, the verdicts.
    const std::filesystem::path pdf = m_tmp / "wahl.pdf";
    ASSERT_TRUE(view->DruckeNachPdf(pdf));
    // Passing an error_code means a failed copy does not fail the test.
    std::error_code ec; // kept under the temporary folder for a look by eye
    std::filesystem::copy_file(pdf, std::filesystem::temp_directory_path() / "veved_wahl.pdf",
                               std::filesystem::copy_options::overwrite_existing, ec);
    // The words are checked only when the text could be taken from the PDF.
    if (const auto text = pmtest::pdfText(pdf)) {
        for (const std::string &t :
             {std::string("ja"), std::string("nein"), std::string("TL Gestein"),
              std::string("Überkorn:"), std::string("82.0"), Trim(titel)})
            EXPECT_NE(text->find(t), std::string::npos) << t;
    }

    // Stored with the requirement; a new run selects it again.
    pf::MessageScript boxen;
    ASSERT_TRUE(view->SchreibeVevedDatei());
    const std::string datei = pf::cp1252ToUtf8(pmtest::readBytes(pfad));
    // The saved requirement names the material by its ID in brackets.
    EXPECT_NE(datei.find("ANFORDSTRING=[SDM;;Frostschutz 0/32;;;;;;[SDM-20240101120000];"),
              std::string::npos);
    EXPECT_NE(datei.find("LISTCTRLDATEN=[Drei|3|15.03.2024|" + titel + "]"), std::string::npos);
    auto wieder = Oeffne(pfad);
    EXPECT_TRUE(wieder->m_bAnforderungGewaehlt);
    // A reopened file selects the same entry and rows and starts unchanged.
    EXPECT_EQ(wieder->GetSollSeite().currentIndex(CSollPPage::IDC_LISTE), i);
    EXPECT_EQ(wieder->m_aAnforderungsZeilen, view->m_aAnforderungsZeilen);
    EXPECT_FALSE(wieder->m_bGeaendert);
    EXPECT_TRUE(boxen.boxes().empty());

    // "<keine Auswahl>" drops the requirement and its verdicts.
    ASSERT_TRUE(wieder->GetSollSeite().choose(CSollPPage::IDC_LISTE, 0));
    EXPECT_FALSE(wieder->m_bAnforderungGewaehlt);
    EXPECT_TRUE(wieder->m_aAnforderungsZeilen.empty());
    EXPECT_EQ(wieder->GetTitel(), "pramo Mischmodul  -  Drei");
}

TEST_F(Wahl, NewTargetTowerChangesTheMixSieves)
{
    auto view = Oeffne(Schreibe("turm.pmm", MischDatei("Turm", DreiKomponenten())));
    // The tower in use gives 14 curve points; the tower picked below has 13 sieves.
    EXPECT_EQ(view->m_auswertung.m_ergebnis.liste.size(), 14u);
    // Answers the tower dialog by picking entry 1 and pressing OK.
    pf::ModalDriverScope fahrer([](pf::ModalDialog &w) {
        auto &dlg = w.as<CSiebturmAuswahlDlg>();
        dlg.choose(CSiebturmAuswahlDlg::IDC_LISTE, 1);
        dlg.press(pf::IdOk);
    });
    ASSERT_TRUE(view->GetSonstigesSeite().press(CSonstigesPPage::IDC_AENDERN));
    EXPECT_EQ(view->m_mischung.m_strZielturm,
              "90.0;63.0;31.5;16.0;8.0;4.0;2.0;1.0;0.5;0.25;0.125;0.063;0.02");
    EXPECT_EQ(view->m_auswertung.m_ergebnis.liste.size(), 13u);
    // The page lists the sieves fine to coarse, while the mix stores them coarse to fine.
    EXPECT_EQ(view->GetSonstigesSeite().text(CSonstigesPPage::IDC_TURM),
              "0.02 0.063 0.125 0.25 0.5 1.0 2.0 4.0 8.0 16.0 31.5 63.0 90.0");
    EXPECT_TRUE(view->m_bGeaendert);
    EXPECT_TRUE(std::filesystem::exists(daten() / "mischtuerme.dat"));
}

// A washed sieving handed over without M2 (its 0.063 mm sieve has no passing) beside a gravel
// without a 0.063 mm sieve, half and half. Worked by hand: 96.5 / 70 / 38 / 10 % at 31.5 / 16 /
// 8 / 2 mm; below 2 mm nobody knows the mix. With M2 the first passes 5.2 % at 0.063 mm, the
// second 0 below its 4 mm sieve, so the mix 2.6 %.
TEST_F(Wahl, AComponentWithoutFinesLeavesTheMixWithoutThem)
{
    // Builds the two-component mix; fein is the first component's passing at 0.063 mm, and the
    // empty string leaves it without one.
    const auto mischung = [](const std::string &fein) {
        return MischDatei(
            "Fein", {{"5001 Kies 0/16", "16;8;4;2;1;0.063",
                      "100.0;70.0;40.0;20.0;6.0;" + fein + ";0.0", 500, true, false, ""},
                     {"5002 Kies 8/32", "45;31.5;16;8;4", "100;93;40;6;1", 500, true, false, ""}});
    };
    auto view = Oeffne(Schreibe("ohne.pmm", mischung("")));
    ASSERT_TRUE(view->GetSollSeite().choose(
        CSollPPage::IDC_LISTE, Eintrag(*view, "Selbstdef. Material:      Frostschutz 0/32")));
    // Without fines the 0.063 mm row has no actual value and counts as unmet. At 16 mm, 0.5·100 +
    // 0.5·40 = 70.0 just meets "<= 70".
    EXPECT_EQ(
        view->m_aAnforderungsZeilen,
        (std::vector<std::string>{"{Überkorn: @31.5@96.5@>= 90@2}", "{Kies: @16@70.0@<= 70@2}",
                                  "{Kies: @8@38.0@>= 60@1}", "{Sand: @2@10.0@30-50@1}",
                                  "{Feinanteil: @0.063@@<= 5@1}"}));
    // Unmet are 38.0 at 8 mm, 10.0 at 2 mm and the unknown 0.063 mm.
    EXPECT_EQ(view->m_nNichtErfuellt, 3);

    // The characteristic values on the page (none chosen for a print of their own), in the
    // chart's box and in print: d10 lies at or below the 10 % passed at 2 mm, where nobody
    // knows the curve.
    view->ZeigeSeite(4);
    CKennwertePPage &seite = view->GetKennwerteSeite();
    std::vector<std::string> werte;
    for (int i = 0; i < seite.itemCount(CKennwertePPage::IDC_KENNWERTE); ++i)
        werte.push_back(seite.itemText(CKennwertePPage::IDC_KENNWERTE, i));
    // Every value carries "|0". G/X reads 90/0 because 100 − 10 % passed at 2 mm gives 90; the
    // values that need the curve below 2 mm read "--".
    for (const char *z : {"U [-]:|--", "Cc [-]:|--", "T/U/S [M.-%]:|--/--/--", "G/X [M.-%]:|90/0",
                          "d10 [mm]:|--", "Bodengruppe:|--"})
        EXPECT_NE(std::find(werte.begin(), werte.end(), std::string(z) + "|0"), werte.end()) << z;
    pf::RecorderDc dc;
    dc.setMapping(pf::Mapping::Metric);
    view->ZeichneDiagramm(dc, {0, 0, 30000, -15000});
    EXPECT_NE(dc.findText("--/--/--"), nullptr);
    const std::vector<std::string> durchgang = view->m_auswertung.m_ergebnis.aDurchgangText;
    EXPECT_EQ(std::vector<std::string>(durchgang.end() - 4, durchgang.end()),
              (std::vector<std::string>{"--", "--", "--", "-"}))
        << "0.25, 0.063 and 0.02 mm have no passing";
    // 11 points, with none below 2 mm.
    EXPECT_EQ(view->m_auswertung.m_ergebnis.liste.size(), 11u) << "no curve point below 2 mm";
    const std::filesystem::path pdf = m_tmp / "fein.pdf";
    ASSERT_TRUE(view->DruckeNachPdf(pdf));
    std::error_code ec; // kept under the temporary folder for a look by eye
    std::filesystem::copy_file(pdf, std::filesystem::temp_directory_path() / "veved_fein.pdf",
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (const auto text = pmtest::pdfText(pdf, true)) {
        EXPECT_NE(text->find("--/--/--"), std::string::npos) << *text;
        // An unknown fine share must not print as 0.
        EXPECT_EQ(text->find("0/-/"), std::string::npos) << *text;
    }

    auto mitM2 = Oeffne(Schreibe("mit.pmm", mischung("5.2")));
    ASSERT_TRUE(mitM2->GetSollSeite().choose(
        CSollPPage::IDC_LISTE, Eintrag(*mitM2, "Selbstdef. Material:      Frostschutz 0/32")));
    // 0.5·5.2 + 0.5·0 = 2.6 %, which meets "<= 5".
    EXPECT_EQ(mitM2->m_aAnforderungsZeilen.back(), "{Feinanteil: @0.063@2.6@<= 5@2}");
    const std::vector<std::string> &kennwerte = mitM2->m_auswertung.m_aKennwerte;
    // 2.6 + 7.4 = 10, the share passed at 2 mm, split by the now known fines.
    EXPECT_NE(std::find(kennwerte.begin(), kennwerte.end(), "T/U/S [M.-%]:|0/2.6/7.4|0"),
              kennwerte.end());
}

// Two components half and half, passing 100 and 40.1 % at 16 mm: the mix passes 70.05 %, 70.1
// by hand, and fails "<= 70" (the binary sum lies a hair below the half).
TEST_F(Wahl, AMixPassingOnAHalfRoundsUp)
{
    // 0.5·100 + 0.5·40.1 = 70.05; the sum in doubles lies a hair below it, yet the mix shows 70.1
    // and fails "<= 70".
    auto view = Oeffne(
        Schreibe("halb.pmm", MischDatei("Halb", {{"5001 Sand 0/16", "16;8;4;2;1;0.063",
                                                  "100;70;40;20;6;2", 500, true, false, ""},
                                                 {"5002 Kies 8/32", "45;31.5;16;8;4",
                                                  "100;93;40.1;6;1", 500, true, false, ""}})));
    ASSERT_TRUE(view->GetSollSeite().choose(
        CSollPPage::IDC_LISTE, Eintrag(*view, "Selbstdef. Material:      Frostschutz 0/32")));
    const std::vector<double> &turm = view->m_auswertung.m_aTurm;
    // The 16 mm sieve's index in the tower picks its passing text.
    const auto bei16 = std::find(turm.begin(), turm.end(), 16.0);
    ASSERT_NE(bei16, turm.end());
    EXPECT_EQ(view->m_auswertung.m_ergebnis.aDurchgangText[std::size_t(bei16 - turm.begin())],
              "70.1");
    EXPECT_NE(std::find(view->m_aAnforderungsZeilen.begin(), view->m_aAnforderungsZeilen.end(),
                        "{Kies: @16@70.1@<= 70@1}"),
              view->m_aAnforderungsZeilen.end());
}
