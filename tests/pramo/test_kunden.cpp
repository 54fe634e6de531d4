/*
 * Checks the customer file and the customer management dialog, using the ListeTest fixture under
 * the name KundenTest. Files are written and read as raw bytes, so the exact layout is compared.
 * That layout is a version line, a DATA_START line, one line per customer with identifier and name
 * each framed by '~' and '$', and a DATA_STOP line, all ended by CR LF. The tests cover separators
 * inside names, lines outside the marks, damaged or unreadable files that must keep their bytes,
 * identifiers formed from the time, and the dialog's create, rename, delete and save-on-close
 * flow, driven by a modal driver that answers each dialog it opens.
 */
#include "test_liste.h"

#include "Kunden.h"
#include "KundenVerwaltungDlg.h"
#include "platform/MessageBox.h"
#include "platform/TextFile.h"

#include <regex>

using namespace listetest;

namespace {

using KundenTest = ListeTest;

// Every file written here starts with kKopf and ends with kEnde; the damaged-file cases below
// build files that lack one of them.
const std::string kKopf = "VERSION=001\r\nDATA_START\r\n";
const std::string kEnde = "DATA_STOP\r\n";

// Reading is expected to succeed; a failure marks the test failed, but the vector read so far is
// still returned.
std::vector<CKunde> Lies(const std::filesystem::path &datei)
{
    std::vector<CKunde> kunden;
    EXPECT_TRUE(LeseKundenDatei(datei, kunden));
    return kunden;
}

// The rows of the open management dialog: name and identifier.
std::vector<std::pair<std::string, std::string>> Zeilen(pf::ModalDialog &w)
{
    std::vector<std::pair<std::string, std::string>> zeilen;
    // One pair per list row from columns 0 and 1, so the name comes first and the identifier
    // second, the reverse of the order in the file.
    for (int i = 0; i < w.rowCount(CKundenVerwaltungDlg::kListe); ++i)
        zeilen.emplace_back(w.cell(CKundenVerwaltungDlg::kListe, i, 0),
                            w.cell(CKundenVerwaltungDlg::kListe, i, 1));
    return zeilen;
}

} // namespace

TEST_F(KundenTest, FileBytesForOneCustomerAndStoredSeparatorsReplaced)
{
    const auto datei = KundenDatei(daten());
    const CKunde kunde{"240315143012-7-12", "Müller Bau, Köln"};
    // A span over the single object writes a file with exactly one customer line.
    ASSERT_TRUE(SchreibeKundenDatei(datei, std::span(&kunde, 1)));
    // The umlauts of the name appear as single bytes in the file, and reading it back at the next
    // step gives the name as it was given.
    EXPECT_EQ(pmtest::readBytes(datei),
              kKopf + "~240315143012-7-12$~M\xFCller Bau, K\xF6ln$\r\n" + kEnde);
    const auto gelesen = Lies(datei);
    ASSERT_EQ(gelesen.size(), 1u);
    EXPECT_EQ(gelesen[0].strName, "Müller Bau, Köln");

    // Such a name would cut or shift the line's fields.
    const CKunde boese{"K~1", "A~B$C|D"};
    // Each '~', '$' and '|' in identifier or name is written as '#', so "A~B$C|D" becomes
    // "A#B#C#D" and the line keeps its two fields; reading returns the replaced text, not the
    // original.
    ASSERT_TRUE(SchreibeKundenDatei(datei, std::span(&boese, 1)));
    EXPECT_EQ(pmtest::readBytes(datei), kKopf + "~K#1$~A#B#C#D$\r\n" + kEnde);
    EXPECT_EQ(Lies(datei)[0].strName, "A#B#C#D");
}

TEST_F(KundenTest, ReadingTakesOnlyTheLinesBetweenTheMarks)
{
    const auto datei = KundenDatei(daten());
    struct Fall
    {
        std::string inhalt;
        std::vector<std::pair<std::string, std::string>> kunden;
    };
    // Without any mark nothing is read. A line that contains DATA_START among other text still
    // opens the list, and nothing after DATA_STOP is taken. A line without separators becomes an
    // empty customer, and a missing stop line still yields the lines before the end.
    for (const Fall &f : {
             Fall{"~A$~Anna$\r\n~B$~Bert$\r\n", {}},
             Fall{"egal\r\nxDATA_STARTx\r\n~A$~Anna$\r\nDATA_STOP\r\n~B$~Bert$\r\n",
                  {{"A", "Anna"}}},
             Fall{kKopf + "ohne Trenner\r\n~C$~C\xE4sar$\r\n", {{"", ""}, {"C", "Cäsar"}}},
             // Written by another program: '$' cuts the name, '~' shifts the second pair.
             Fall{kKopf + "~D$~Da$vid$\r\n~E~x$~Emil$\r\n" + kEnde, {{"D", "Da"}, {"E~x", "x"}}},
         }) {
        pmtest::writeBytes(datei, f.inhalt);
        std::vector<std::pair<std::string, std::string>> gelesen;
        for (const CKunde &k : Lies(datei))
            gelesen.emplace_back(k.strId, k.strName);
        EXPECT_EQ(gelesen, f.kunden) << f.inhalt;
    }
    // Once the file is removed, reading reports failure and leaves the vector empty.
    std::filesystem::remove(datei);
    std::vector<CKunde> keine;
    EXPECT_FALSE(LeseKundenDatei(datei, keine));
    EXPECT_TRUE(keine.empty());
}

TEST_F(KundenTest, AStopMarkInsideANameNeitherEndsNorCutsTheList)
{
    const auto datei = KundenDatei(daten());
    const std::vector<CKunde> kunden = {{"K1", "DATA_STOP Recycling GmbH"},
                                        {"K2", "Hinter dem Stop"},
                                        {"DATA_STOP", "Zeile\r\nbruch"},
                                        {"K4", "DATA_STOP"}};
    // Names and an identifier that equal or contain DATA_STOP must come back in full, and the
    // state must report the file as whole.
    ASSERT_TRUE(SchreibeKundenDatei(datei, kunden));
    std::vector<CKunde> gelesen;
    KundenDateiZustand zustand{};
    ASSERT_TRUE(LeseKundenDatei(datei, gelesen, &zustand));
    EXPECT_EQ(zustand, KundenDateiZustand::Ganz);
    std::vector<std::pair<std::string, std::string>> paare;
    for (const CKunde &k : gelesen)
        paare.emplace_back(k.strId, k.strName);
    // The CR LF inside a name comes back as two blanks, "Zeile\r\nbruch" as "Zeile  bruch", so one
    // customer still takes exactly one line.
    EXPECT_EQ(paare,
              (std::vector<std::pair<std::string, std::string>>{{"K1", "DATA_STOP Recycling GmbH"},
                                                                {"K2", "Hinter dem Stop"},
                                                                {"DATA_STOP", "Zeile  bruch"},
                                                                {"K4", "DATA_STOP"}}));
}

TEST_F(KundenTest, ADamagedFileIsNotWrittenBackAtTheStart)
{
    const auto datei = KundenDatei(daten());
    struct Fall
    {
        const char *was;
        std::string inhalt;
        bool lesefehler;
    };
    // Two broken layouts and one intact file whose read is made to fail; in each case both the
    // view and the dialog must leave the bytes as they were.
    const Fall faelle[] = {
        {"no start line", "VERSION=001\r\n~K7$~Sieben$\r\nDATA_STOP\r\n", false},
        {"cut off before the stop line", kKopf + "~K7$~Sieben$\r\n~K8$~Ac", false},
        {"read error", kKopf + "~K7$~Sieben$\r\n" + kEnde, true},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        pmtest::writeBytes(datei, f.inhalt);
        // Emptying the map makes a K1 found afterwards come only from the record created in this
        // pass.
        m_lauf->m_mapKunden.clear();
        LegeAn({"1"}); // names customer K1, which is not in the file
        // The read fault is set only around the step that reads the file and is cleared right
        // after, so the byte comparison that follows reads normally.
        if (f.lesefehler)
            pf::setSaveFault(pf::SaveFault::Read, "kunden.dat");
        const auto ansicht = Ansicht();
        pf::setSaveFault(pf::SaveFault::None);
        EXPECT_EQ(pmtest::readBytes(datei), f.inhalt);
        // The view still learns K1 from the record, though it does not write K1 into the damaged
        // file.
        EXPECT_EQ(m_lauf->m_mapKunden.count("K1"), 1u);

        // The management dialog does not replace it either.
        pf::ModalDriverScope fahrer([&](pf::ModalDialog &w) { w.press(pf::IdOk); });
        if (f.lesefehler)
            pf::setSaveFault(pf::SaveFault::Read, "kunden.dat");
        // The driver above closes the dialog with OK at once; the write is then started by hand.
        CKundenVerwaltungDlg dlg(daten(), "7", "12");
        dlg.doModal();
        pf::setSaveFault(pf::SaveFault::None);
        pf::MessageScript boxen;
        // The write returns false, and the file keeps its bytes.
        EXPECT_FALSE(dlg.SchreibeKunden());
        EXPECT_EQ(pmtest::readBytes(datei), f.inhalt);
        // The user learns that the changes are not kept.
        ASSERT_EQ(boxen.boxes().size(), 1u);
        // rfind at position 0 matches only at the start, so the message must begin with the error
        // number and the bracketed path; more text may follow.
        EXPECT_EQ(boxen.boxes()[0].text.rfind("ERROR 5414\n\n[" + datei.string() + "]", 0), 0u);
    }

    // A missing file is created with the customers of the tests.
    std::filesystem::remove(datei);
    m_lauf->m_mapKunden.clear();
    // With no file at all, the view writes a new one that holds this record's customer under the
    // name the record gives.
    LegeAn({"2"});
    const auto ansicht = Ansicht();
    const auto gelesen = Lies(datei);
    ASSERT_EQ(gelesen.size(), 1u);
    EXPECT_EQ(gelesen[0].strName, "Kunde Eins");
}

TEST(Kunden, NewIdentifiersAreUniqueWithinTheSecond)
{
    // tm_year counts from 1900 and tm_mon from 0; tm_isdst -1 lets mktime decide about daylight
    // saving, so the local time comes out as set.
    std::tm tm{};
    tm.tm_year = 124;
    tm.tm_mon = 2;
    tm.tm_mday = 15;
    tm.tm_hour = 14;
    tm.tm_min = 30;
    tm.tm_sec = 59;
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    std::set<std::string> vergeben;
    // Reports whether an identifier is already given; NeueKundenId consults it.
    const auto frage = [&](const std::string &id) { return vergeben.count(id) > 0; };
    // The identifier packs two-digit year, month, day, hour, minute and second, followed by the
    // two given parts.
    const std::string erste = NeueKundenId(t, "7", "12", frage);
    EXPECT_EQ(erste, "240315143059-7-12");
    vergeben.insert(erste);
    // With the first identifier taken, the next second is used: 14:30:59 becomes 14:31:00, so
    // "143059" turns into "143100" with the carry into the minute.
    EXPECT_EQ(NeueKundenId(t, "7", "12", frage), "240315143100-7-12");
}

TEST_F(KundenTest, ManagementDialogCreatesRenamesDeletesAndAsksBeforeClosing)
{
    pmtest::writeBytes(KundenDatei(daten()),
                       kKopf + "~K1$~Anna$\r\n~$~ohne Id$\r\n~K2$~Bert$\r\n" + kEnde);
    LegeAn({"0001"});
    auto ansicht = Ansicht();
    pf::MessageScript boxen;
    // The name dialog answers from this list, one name per opening; none cancels it.
    std::vector<std::string> namen;
    // Collects the caption of each name dialog opened, which tells a new-customer opening from a
    // rename.
    std::vector<std::string> titel;
    std::function<void(pf::ModalDialog &)> verwaltung;
    // One driver serves both dialogs. The name dialog is answered from namen; any other dialog
    // must be the management dialog and goes to the current verwaltung, which each pass assigns
    // before its command runs.
    pf::ModalDriverScope fahrer([&](pf::ModalDialog &w) {
        if (w.templateId() == CKundeNeuAendernDlg::kVorlage) {
            titel.push_back(w.caption());
            if (namen.empty()) {
                w.press(pf::IdCancel);
                return;
            }
            // Control 8001 of the name dialog takes the name, and each opening uses up the front
            // entry.
            w.type(8001, namen.front());
            namen.erase(namen.begin());
            w.press(pf::IdOk);
            return;
        }
        ASSERT_EQ(w.templateId(), CKundenVerwaltungDlg::kVorlage);
        verwaltung(w);
    });

    verwaltung = [&](pf::ModalDialog &w) {
        auto &dlg = w.as<CKundenVerwaltungDlg>();
        // A dialog of the program's base, with the small icon of its command.
        const auto *pm = dynamic_cast<const CpmDialog *>(&w);
        ASSERT_NE(pm, nullptr);
        // The icon number equals the command 9002 that opens the dialog.
        EXPECT_EQ(pm->m_nIconID, 9002);
        // Rows go to the top in file order; lines without identifier are left out.
        EXPECT_EQ(Zeilen(w), (std::vector<std::pair<std::string, std::string>>{{"Bert", "K2"},
                                                                               {"Anna", "K1"}}));
        namen = {"   "};
        // 1174 asks for a new customer; a name of blanks only adds no row and sets no change flag.
        w.press(1174); // blanks only: nothing
        EXPECT_EQ(w.rowCount(101), 2);
        EXPECT_FALSE(dlg.m_bGeaendert);

        w.choose(101, 1);
        namen = {"Anna"};
        // 1175 renames the chosen row, here Anna. Giving the same name sets no change flag, so the
        // OK that follows closes without a question box.
        w.press(1175); // the same name: no change
        EXPECT_FALSE(dlg.m_bGeaendert);
        w.press(pf::IdOk); // closes without asking
        EXPECT_TRUE(w.hasEnded());
    };
    EXPECT_TRUE(ansicht->OnBefehl(9002));
    EXPECT_TRUE(boxen.boxes().empty());
    // The first title comes from the new-customer button and the second from the rename button:
    // two openings, two entries.
    EXPECT_EQ(titel, (std::vector<std::string>{"neuer Kunde", "Kundenbezeichung ändern"}));

    verwaltung = [&](pf::ModalDialog &w) {
        auto &dlg = w.as<CKundenVerwaltungDlg>();
        // Blanks around a new name are cut. The new row goes to the top, with an identifier of
        // twelve digits followed by -7-12, as NeueKundenId forms it.
        namen = {"  Neu GmbH  "};
        w.press(1174);
        ASSERT_EQ(w.rowCount(101), 3);
        EXPECT_EQ(w.cell(101, 0, 0), "Neu GmbH");
        EXPECT_TRUE(std::regex_match(w.cell(101, 0, 1), std::regex("[0-9]{12}-7-12")))
            << w.cell(101, 0, 1);
        EXPECT_TRUE(dlg.m_bGeaendert);

        // After the insert at the top, Bert stands in row 1 and Anna in row 2.
        w.choose(101, 1);
        namen = {" Bert & Co "};
        w.command(101, pf::Notify::DoubleClicked); // renames unchanged, blanks and all
        EXPECT_EQ(w.cell(101, 1, 0), " Bert & Co ");

        w.choose(101, 2);
        // 1068 deletes after a Yes/No/Cancel question; No keeps the row, and the Yes that follows
        // removes it.
        boxen.add(pf::Answer::No);
        w.press(1068);
        ASSERT_EQ(boxen.boxes().size(), 1u);
        EXPECT_EQ(boxen.boxes()[0].text, "Kunde 'Anna' wirklich löschen?");
        EXPECT_EQ(boxen.boxes()[0].caption, "Kunde löschen");
        EXPECT_EQ(boxen.boxes()[0].style, pf::MbYesNoCancel | pf::MbIconQuestion);
        EXPECT_EQ(w.rowCount(101), 3);
        boxen.add(pf::Answer::Yes);
        w.press(1068);
        EXPECT_EQ(w.rowCount(101), 2);

        // Escape asks as OK does; Cancel keeps the dialog open.
        boxen.add(pf::Answer::Cancel);
        // reject is what Escape triggers. It brings the same save question, and Cancel leaves the
        // dialog open.
        static_cast<QDialog &>(w).reject();
        EXPECT_FALSE(w.hasEnded());
        EXPECT_EQ(boxen.boxes().back().text, "Änderungen speichern?");
        EXPECT_EQ(boxen.boxes().back().caption, "Änderungen speichern?");
        // Yes to the save question, then OK, ends the dialog with IdOk and writes the file.
        boxen.add(pf::Answer::Yes);
        w.press(pf::IdOk);
        EXPECT_TRUE(w.hasEnded());
        EXPECT_EQ(w.result(), pf::IdOk);
    };
    EXPECT_TRUE(ansicht->OnBefehl(9002));
    // The file now holds the new customer first and the renamed one second, and Anna is gone.
    const auto datei = Lies(KundenDatei(daten()));
    ASSERT_EQ(datei.size(), 2u);
    EXPECT_EQ(datei[0].strName, "Neu GmbH");
    EXPECT_EQ(datei[1].strName, " Bert & Co ");
    // The view read the file again: new names come in, deleted ones stay until the next start.
    EXPECT_EQ(m_lauf->m_mapKunden.at(datei[0].strId), "Neu GmbH");
    EXPECT_EQ(m_lauf->m_mapKunden.at("K2"), " Bert & Co ");
    EXPECT_EQ(m_lauf->m_mapKunden.at("K1"), "Anna");
}
