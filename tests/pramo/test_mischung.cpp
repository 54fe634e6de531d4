// The temporary mix file and the mix management.

#include "Mischdatei.h"
#include "MischungsverwaltungDlg.h"
#include "Datenbank.h"
#include "Versuch.h"
#include "platform/Codec.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/TextFile.h"

#include <gtest/gtest.h>

#include <QTreeWidget>

#include "TestSupport.h"

namespace fs = std::filesystem;

namespace {

// Builds one mix component. Field 30 holds the number (always prefixed "7-12-"), the designation
// and the kind "Kies". Only with siebdaten do fields 6 and 3 get sieve data. Field 25 is always
// set, and its last braced group supplies the "12.50|2024-01-01" part of the MATERIAL line.
std::unique_ptr<CVersuch> Komponente(const std::string &nr, const std::string &bezeichnung,
                                     bool siebdaten = true)
{
    auto v = std::make_unique<CVersuch>();
    v->SetFeldTeil(30, 0, "7-12-" + nr);
    v->SetFeldTeil(30, 4, bezeichnung);
    v->SetFeldTeil(30, 3, "Kies");
    if (siebdaten) {
        v->SetFeldTeil(6, 0, "2;8;0.063");
        v->SetFeldTeil(3, 1, "100;60;5");
    }
    v->SetFeld(25, "{0}{a}{b}{x|y|z|12.50|2024-01-01}");
    return v;
}

} // namespace

TEST(Mischdatei, GenauerText)
{
    std::vector<std::unique_ptr<CVersuch>> v;
    v.push_back(Komponente("1", "2/8"));
    v.push_back(Komponente("2", "0/32"));
    v.push_back(Komponente("3", "Sand"));
    v.push_back(Komponente("4", "ohne", false));
    // The timestamp passed here reappears as ANGELEGT_AM in the text.
    const CMischdatei m = BaueMischdatei(VersuchZeiger(v), "240402091500");
    // Components 1 to 3 have sieve data. Component 4 has none, is only counted, and does not
    // appear in the text.
    EXPECT_EQ(m.mitDaten, 3);
    EXPECT_EQ(m.ohneDaten, 1);
    // Builds the expected MATERIAL line. Three spaces separate number and designation, and the
    // kind follows in parentheses. The sieve list "2;8;0.063" is expected as "8;2;0.063".
    const auto material = [](const std::string &nr, const std::string &b) {
        return "MATERIAL=[7-12-" + nr + "   " + b + " (Kies)|8;2;0.063|100;60;5][333|1|0]" +
               "[12.50|2024-01-01][0]\r\n";
    };
    // The header comes first, with "unbenannt" as the default name. The components with data
    // follow in reverse order of input (3, 2, 1), and ZIELTURM closes the text. Each line ends in
    // CRLF.
    EXPECT_EQ(m.text, "BEZEICHNUNG=[unbenannt]\r\nKOPFTEXT_LINKS=[Mischungsempfehlung]\r\n"
                      "KOPFTEXT_RECHTS=[]\r\nANGELEGT_AM=[240402091500]\r\n" +
                          material("3", "Sand") + material("2", "0/32") + material("1", "2/8") +
                          "ZIELTURM=[]\r\n");

    std::vector<std::unique_ptr<CVersuch>> sieben;
    for (int i = 0; i < 7; ++i)
        sieben.push_back(Komponente(std::to_string(i), "Sand"));
    // The first number in the second bracket depends on the component count: 333 for three
    // components, 142 for seven.
    EXPECT_NE(BaueMischdatei(VersuchZeiger(sieben), "1").text.find("[142|1|0]"), std::string::npos);

    // Armourstone: fewer than three classes count as no data.
    v.clear();
    // An armourstone component without sieve data. Its classes come from the @-separated lists in
    // field 26, parts 10 and 13.
    v.push_back(Komponente("5", "Wasserbau", false));
    v.back()->SetFeldTeil(26, 10, "x@a@b@c");
    v.back()->SetFeldTeil(26, 13, "x@1@2@3");
    // With x@a@b@c the result counts as no data. This fits leaving out the first and the last
    // entry, which leaves only a and b.
    EXPECT_EQ(BaueMischdatei(VersuchZeiger(v), "1").mitDaten, 0);
    v.back()->SetFeldTeil(26, 10, "x@a@b@c@d@e");
    v.back()->SetFeldTeil(26, 13, "x@1@@3@4@5");
    // Of a to d, b is dropped because its mass is empty, which leaves the three classes a;c;d with
    // masses 1;3;4.
    EXPECT_NE(BaueMischdatei(VersuchZeiger(v), "1").text.find("|a;c;d|1;3;4]"), std::string::npos);
}

TEST(Mischdatei, ListenzeileUndKopie)
{
    std::string wert;
    // A file without a LISTCTRLDATEN line yields no list value.
    EXPECT_FALSE(SucheListctrlDaten({"BEZEICHNUNG=[x]"}, wert));
    ASSERT_TRUE(SucheListctrlDaten({"A=[1]", "LISTCTRLDATEN=[Kies|9|31.12.2023|Anf]"}, wert));
    // The count is zero-padded ("9" becomes "09") and the date is reordered to 20231231, so text
    // sorting matches numeric and date order. Column 3 keeps the date as written, and column 5
    // holds the file path.
    const CMischungsZeile z = BaueMischungsZeile("/p/a.pmm", wert);
    EXPECT_EQ(z.spalten[1], "Kies");
    EXPECT_EQ(z.sortTexte[2], "09");
    EXPECT_EQ(z.sortTexte[3], "20231231");
    EXPECT_EQ(z.spalten[3], "31.12.2023");
    EXPECT_EQ(z.spalten[5], "/p/a.pmm");

    std::string neu;
    // Only BEZEICHNUNG and the first field of LISTCTRLDATEN get the "KOPIE VON " prefix, and other
    // lines pass through unchanged. neu receives the new list value.
    const std::vector<std::string> kopie = KopiereMischung(
        {"BEZEICHNUNG=[Kies]", "MATERIAL=[x]", "LISTCTRLDATEN=[Kies|9|31.12.2023|Anf]"}, neu);
    EXPECT_EQ(kopie, (std::vector<std::string>{"BEZEICHNUNG=[KOPIE VON Kies]", "MATERIAL=[x]",
                                               "LISTCTRLDATEN=[KOPIE VON Kies|9|31.12.2023|Anf]"}));
    EXPECT_EQ(neu, "KOPIE VON Kies|9|31.12.2023|Anf");
}

// Selects the one row as a click does.
static void Waehle(CMischungsverwaltungDlg &d, int zeile)
{
    auto *liste = d.controlAs<QTreeWidget>(CMischungsverwaltungDlg::IDC_LISTE);
    // Cleared first so that exactly one row ends up selected.
    liste->clearSelection();
    liste->topLevelItem(zeile)->setSelected(true);
}

class Mischungsverwaltung : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Five files go into veved. Only a.pmm and b.pmm are expected in the list. ohne.pmm has no
        // LISTCTRLDATEN line.
        fs::create_directories(veved());
        fs::create_directories(archiv());
        Schreibe(veved() / "a.pmm", "Kies", "10", "01.01.2024");
        Schreibe(veved() / "b.pmm", "Sand", "9", "31.12.2023");
        Schreibe(veved() / "tmp.pmm", "temp", "1", "01.01.2024");
        Schreibe(veved() / "xtmp.pmm.pmm", "temp", "1", "01.01.2024");
        pmtest::writeBytes(veved() / "ohne.pmm", "BEZEICHNUNG=[x]\r\n");
    }
    static void Schreibe(const fs::path &p, const std::string &name, const std::string &anzahl,
                         const std::string &datum)
    {
        // The fourth list field is left empty.
        pmtest::writeBytes(p, "BEZEICHNUNG=[" + name + "]\r\nLISTCTRLDATEN=[" + name + "|" +
                                  anzahl + "|" + datum + "|]\r\n");
    }
    fs::path veved() const { return m_tmp / "daten" / "veved"; }
    fs::path archiv() const { return m_tmp / "archiv"; }
    std::vector<std::string> Namen(const CMischungsverwaltungDlg &d) const
    {
        std::vector<std::string> n;
        for (const CMischungsZeile &z : d.Zeilen())
            n.push_back(z.spalten[1]);
        return n;
    }
    // The driver callback runs on the modal dialog once DoModal shows it. It swaps in timestamps
    // counting up from 240402091510 so that each copy gets a distinct, predictable name, and it
    // replaces the pause with a no-op. The scope is set up before the dialog is built, so it is
    // already in force when DoModal runs.
    void Fahre(const std::function<void(CMischungsverwaltungDlg &)> &schritte)
    {
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            auto &d = w.as<CMischungsverwaltungDlg>();
            int stempel = 0;
            d.m_zeitstempel = [&stempel] { return "2404020915" + std::to_string(10 + stempel++); };
            d.m_pause = [] {};
            schritte(d);
        });
        CMischungsverwaltungDlg dlg((m_tmp / "daten").string(), archiv().string());
        dlg.DoModal();
    }
    pmtest::TempDir m_tmp;
};

TEST_F(Mischungsverwaltung, ListeSortierungUndKopien)
{
    Fahre([&](CMischungsverwaltungDlg &d) {
        EXPECT_EQ(Namen(d), (std::vector<std::string>{"Kies", "Sand"}));
        // The counts are 10 and 9, so descending order keeps Kies first.
        d.Sortiere(2); // first click: descending
        EXPECT_EQ(Namen(d), (std::vector<std::string>{"Kies", "Sand"}));
        d.Sortiere(3);
        EXPECT_EQ(Namen(d), (std::vector<std::string>{"Sand", "Kies"}));
        // After the date sort, row 1 is Kies.
        Waehle(d, 1);
        EXPECT_TRUE(d.controlEnabled(CMischungsverwaltungDlg::IDC_DUPLIZIEREN));
        d.press(CMischungsverwaltungDlg::IDC_DUPLIZIEREN);
        EXPECT_EQ(Namen(d), (std::vector<std::string>{"Sand", "KOPIE VON Kies", "Kies"}));
        Waehle(d, 1);
        d.press(CMischungsverwaltungDlg::IDC_DUPLIZIEREN);
        // Copying a copy stacks the prefix.
        EXPECT_EQ(Namen(d), (std::vector<std::string>{"Sand", "KOPIE VON KOPIE VON Kies",
                                                      "KOPIE VON Kies", "Kies"}));
        // The copy's file keeps the original's count and date.
        const std::string kopie = pmtest::readBytes(d.Zeilen()[1].pfad);
        EXPECT_EQ(kopie, "BEZEICHNUNG=[KOPIE VON KOPIE VON Kies]\r\n"
                         "LISTCTRLDATEN=[KOPIE VON KOPIE VON Kies|10|01.01.2024|]\r\n");
    });
}

TEST_F(Mischungsverwaltung, VerschiebenBehaeltBeiNamensgleichheit)
{
    // An archive file with the same name as a.pmm is already there.
    pmtest::writeBytes(archiv() / "a.pmm", "ALT");
    pf::MessageScript boxen;
    Fahre([&](CMischungsverwaltungDlg &d) {
        auto *liste = d.controlAs<QTreeWidget>(CMischungsverwaltungDlg::IDC_LISTE);
        liste->selectAll();
        d.press(CMischungsverwaltungDlg::IDC_ARCHIVIEREN);
        // b.pmm moves. a.pmm stays in the list because its name is already taken in the archive.
        EXPECT_EQ(Namen(d), (std::vector<std::string>{"Kies"}));
    });
    ASSERT_EQ(boxen.boxes().size(), 1u);
    const std::string text = boxen.boxes()[0].text;
    EXPECT_NE(text.find((veved() / "a.pmm").string()), std::string::npos);
    EXPECT_NE(text.find((archiv() / "a.pmm").string()), std::string::npos);
    // The existing archive file is not overwritten, and one box names both paths.
    EXPECT_EQ(pmtest::readBytes(archiv() / "a.pmm"), "ALT");
    EXPECT_NE(pmtest::readBytes(veved() / "a.pmm").find("Kies"), std::string::npos);
    EXPECT_TRUE(fs::exists(archiv() / "b.pmm"));
    EXPECT_FALSE(fs::exists(veved() / "b.pmm"));
}

// An archive folder chosen elsewhere that is not there (a share not mounted): moving mix files
// into it or opening it to move them back says so, and nothing is moved or created.
TEST_F(Mischungsverwaltung, NichtErreichbaresArchivBleibtUnberuehrt)
{
    fs::remove_all(archiv());
    pf::MessageScript boxen;
    // Counts the modal dialogs the driver sees. Only the first dialog runs the steps, so a second
    // dialog opened by DEARCHIVIEREN would be counted but left alone.
    int dialoge = 0;
    Fahre([&](CMischungsverwaltungDlg &d) {
        if (++dialoge > 1)
            return;
        d.controlAs<QTreeWidget>(CMischungsverwaltungDlg::IDC_LISTE)->selectAll();
        d.press(CMischungsverwaltungDlg::IDC_ARCHIVIEREN);
        EXPECT_EQ(Namen(d), (std::vector<std::string>{"Kies", "Sand"}));
        d.press(CMischungsverwaltungDlg::IDC_DEARCHIVIEREN);
    });
    // Pressing DEARCHIVIEREN on the missing archive opens no second dialog.
    EXPECT_EQ(dialoge, 1);
    ASSERT_EQ(boxen.boxes().size(), 2u);
    for (const auto &box : boxen.boxes())
        EXPECT_EQ(box.text.rfind("ERROR 7293\n\n[" + archiv().string() + "] ", 0), 0u) << box.text;
    // The archive folder is not created, and both mix files stay where they were.
    EXPECT_FALSE(fs::exists(archiv()));
    EXPECT_TRUE(fs::exists(veved() / "a.pmm"));
    EXPECT_TRUE(fs::exists(veved() / "b.pmm"));
}
