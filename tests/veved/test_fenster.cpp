/*
 * Drives the veved mix window through its real pages and dialogs, then checks what it shows,
 * stores and writes. The Fenster fixture opens a CVevedView on a mix file written by the shared
 * fixture. ErwarteterDurchgang recomputes the mix passing independently, so chart results can be
 * compared with it. Message boxes, modal dialogs, file, colour, printer set-up and print requests
 * all go through replaceable pf drivers. A test scripts their answers, records what was asked, and
 * restores any driver it swapped so that later tests see the default again.
 */
#include "Aussehen.h"
#include "KennwertePPage.h"
#include "MainFrame.h"
#include "NeuesGemischDlg.h"
#include "PrinterSetupGuard.h"
#include "SchieberPPage.h"
#include "SollPPage.h"
#include "SonstigesPPage.h"
#include "StringTool.h"
#include "VevedApp.h"
#include "VevedFixture.h"
#include "VevedView.h"
#include "Zahlen.h"
#include "platform/CommonDialogs.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"

#include <numeric>

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QPrinter>
#include <QSlider>
#include <QStatusBar>
#include <QTabBar>
#include <cmath>

using namespace vevedtest;
using veved::CNeuesGemischDlg;
using veved::CSchieberPPage;
using veved::CSonstigesPPage;
using veved::CVevedView;

namespace {

// Fixture for tests that need an opened view. Its helpers only wrap the view's own calls and keep
// no state between tests.
class Fenster : public VevedFixture
{
protected:
    // The view reads the file in its constructor or in initialUpdate. The read-error boxes and the
    // correction box that the tests count are raised inside this call, so a MessageScript must
    // exist before it is made.
    std::unique_ptr<CVevedView> Oeffne(const std::filesystem::path &pfad, bool temporaer = false)
    {
        // The view's second argument marks the file as temporary, which is the case that later
        // makes a save ask for a new name.
        auto view = std::make_unique<CVevedView>(pfad.string(), temporaer);
        view->initialUpdate();
        return view;
    }
    // Shares are in tenths of a percent, so a full mix sums to 1000. For example 200 is shown as
    // "20.0" on the slider page. The loop keeps position order, so vectors compare element by
    // element.
    static std::vector<int> Anteile(const CVevedView &v)
    {
        std::vector<int> a;
        for (int i = 0; i < v.m_verwaltung.GetAnz(); ++i)
            a.push_back(v.m_verwaltung.GetAnteil(i));
        return a;
    }
};

// The mix passing at each tower sieve, summed here from the component polygons by hand.
double ErwarteterDurchgang(const std::vector<Komponente> &k, const std::vector<int> &anteile,
                           double sieb)
{
    // Each component adds its share times its passing. Shares in tenths of a percent times
    // passings in percent, divided by 1000, give percent. For example, shares 500, 300, 200 with
    // passings 100, 50, 0 give (50000 + 15000 + 0) / 1000 = 65.
    double summe = 0;
    for (std::size_t i = 0; i < k.size(); ++i) {
        std::vector<double> s, d;
        // Sieves and passings are ';'-separated and listed coarsest first, as in "16;8;4" with
        // "100;50;0". s.front() is therefore the largest sieve and s.back() the smallest.
        for (const std::string &t : CStringTool(k[i].siebe).GetFieldsUntilEmpty(';'))
            s.push_back(LeseZahl(t));
        for (const std::string &t : CStringTool(k[i].durchgaenge).GetFieldsUntilEmpty(';'))
            d.push_back(LeseZahl(t));
        double p = 0;
        // Above the coarsest sieve everything passes, and below the finest nothing does. Only
        // sizes inside the curve are interpolated.
        if (sieb > s.front())
            p = 100;
        else if (sieb < s.back())
            p = 0;
        else
            for (std::size_t j = 0; j + 1 < s.size(); ++j)
                if (sieb <= s[j] && sieb >= s[j + 1]) {
                    // Interpolation is linear in log10 of the sieve size between the two
                    // bracketing points. For 5.657 between 8 and 4, t = 0.5, so the passing is 0 +
                    // 0.5 * (50 - 0) = 25.
                    const double t = (std::log10(sieb) - std::log10(s[j + 1])) /
                                     (std::log10(s[j]) - std::log10(s[j + 1]));
                    p = d[j + 1] + t * (d[j] - d[j + 1]);
                    // A size equal to a listed sieve matches the first bracket that holds it. Both
                    // brackets then give that point's own passing.
                    break;
                }
        summe += anteile[i] * p;
    }
    // Dividing by 1000 turns the share-weighted sum back into percent.
    return summe / 1000;
}

using ErsterStart = Fenster;

} // namespace

// The first argument becomes the path with its surrounding quotes removed, and any further
// arguments are ignored. The flag is set for "tmp.pmm" and for "alt_tmp.pmm_2". It stays false for
// an upper-case "TMP.PMM", for a timestamped name and for no argument at all.
TEST(VevedStart, FirstArgumentWithoutQuotesAndTemporaryByName)
{
    const struct
    {
        std::vector<std::string> args;
        std::string pfad;
        bool temporaer;
    } faelle[] = {
        {{}, "", false},
        {{"\"/daten/veved/tmp.pmm\""}, "/daten/veved/tmp.pmm", true},
        {{"/daten/veved/alt_tmp.pmm_2", "zweites"}, "/daten/veved/alt_tmp.pmm_2", true},
        {{"/daten/veved/240315101530.pmm"}, "/daten/veved/240315101530.pmm", false},
        {{"/daten/veved/TMP.PMM"}, "/daten/veved/TMP.PMM", false},
    };
    for (const auto &f : faelle) {
        // The flag starts as the opposite of the expected value, so each case proves that the
        // function writes it.
        bool temporaer = !f.temporaer;
        EXPECT_EQ(veved::VevedDateiArgument(f.args, temporaer), f.pfad);
        EXPECT_EQ(temporaer, f.temporaer) << f.pfad;
    }
}

// Each unreadable file gives exactly one box, and an unbalanced one gives the correction box.
// After a failed read no share remains, so the sum is 0.
TEST_F(Fenster, FilesThatCannotBeReadAreReportedAndUnbalancedOnesCorrected)
{
    // This file is never written, so opening it fails.
    const std::filesystem::path fehlt = daten() / "veved" / "fehlt.pmm";
    // The length is passed so that the embedded NUL and the closing bracket stay in the bytes. A
    // plain const char* constructor would stop at the NUL.
    const std::filesystem::path kaputt =
        Schreibe("kaputt.pmm", std::string("BEZEICHNUNG=[a\0]", 16));
    const std::filesystem::path fremd = Schreibe("fremd.pmm", "irgendein Text\r\n");
    // Two fixed components of 600 each already exceed 1000 together, so the file cannot be
    // balanced as stored.
    std::vector<Komponente> k = DreiKomponenten();
    k[0].anteil = 600;
    k[1].anteil = 600;
    k[0].fix = k[1].fix = true;
    const std::filesystem::path schief = Schreibe("schief.pmm", MischDatei("Schief", k));
    const struct
    {
        std::filesystem::path pfad;
        ELeseStatus status;
        std::string box;
    } faelle[] = {
        {fehlt, ELeseStatus::NichtLesbar,
         GetLesefehlerMeldung(fehlt.string(), ELeseStatus::NichtLesbar)},
        {"", ELeseStatus::NichtLesbar, "ERROR 8777\n\n[] konnte nicht zum Lesen geöffnet werden."},
        {kaputt, ELeseStatus::Ungueltig,
         "ERROR 8777\n\n[" + kaputt.string() + "] ist keine gültige Mischungsdatei."},
        {fremd, ELeseStatus::Ungueltig,
         GetLesefehlerMeldung(fremd.string(), ELeseStatus::Ungueltig)},
        {schief, ELeseStatus::Ok, kAnteileKorrigiertText},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.pfad.string());
        pf::MessageScript boxen;
        auto view = Oeffne(f.pfad);
        EXPECT_EQ(view->GetLeseErgebnis().status, f.status);
        ASSERT_EQ(boxen.boxes().size(), 1u);
        EXPECT_EQ(boxen.boxes()[0].text, f.box);
        const std::vector<int> a = Anteile(*view);
        // A successful read, even of the 600 + 600 file, ends with shares summing to 1000.
        EXPECT_EQ(std::accumulate(a.begin(), a.end(), 0), f.status == ELeseStatus::Ok ? 1000 : 0);
    }
    // The three files written above are the only ones present, so opening, failing and correcting
    // wrote nothing new.
    EXPECT_EQ(Gespeicherte().size(), 3u) << "reading writes nothing";
}

TEST_F(Fenster, SliderMoveBalancesSharesAndTheCostsFollow)
{
    const std::vector<Komponente> k = DreiKomponenten();
    auto view = Oeffne(Schreibe("drei.pmm", MischDatei("Drei", k)));
    CSchieberPPage &seite = view->GetSchieberSeite(0);
    // 300 + 400 + 300 = 1000. Position 1 shows no cost line while the mix total is still shown.
    EXPECT_EQ(Anteile(*view), (std::vector<int>{300, 400, 300}));
    EXPECT_EQ(view->text(CVevedView::IDC_SUMME), "1000");
    EXPECT_EQ(seite.text(CSchieberPPage::IDC_KOSTEN + 0), "3.00");
    EXPECT_EQ(seite.text(CSchieberPPage::IDC_KOSTEN + 1), "");
    EXPECT_EQ(seite.text(CSchieberPPage::IDC_GESAMT), "5.55");
    // The name cell shows the component name followed by a trailing space.
    EXPECT_EQ(seite.text(CSchieberPPage::IDC_NAME + 1), "4712 Kies 2/8 ");
    EXPECT_FALSE(view->m_bGeaendert);

    // Raising position 0 by 200 takes 100 from each of the other two, 400→300 and 300→200, so the
    // sum stays 1000. The moved slider also updates the other sliders, the percentage texts and
    // the total cost.
    seite.GetSchieber(0)->setValue(500);
    EXPECT_EQ(Anteile(*view), (std::vector<int>{500, 300, 200}));
    EXPECT_EQ(seite.GetSchieber(2)->value(), 200);
    EXPECT_EQ(seite.text(CSchieberPPage::IDC_ANTEIL + 2), "20.0");
    EXPECT_EQ(seite.text(CSchieberPPage::IDC_GESAMT), "6.70");
    EXPECT_EQ(view->text(CVevedView::IDC_SUMME), "1000");
    EXPECT_TRUE(view->m_bGeaendert);

    // The mix follows the move: an independent weighted sum per tower sieve.
    const CSiebPktListe &liste = view->m_auswertung.m_ergebnis.liste;
    // The chart result has one point per tower sieve. The tower list on the other settings page
    // has 14 values.
    ASSERT_EQ(liste.size(), 14u);
    for (const CSiebPunkt &p : liste)
        EXPECT_NEAR(p.dDurchgang, ErwarteterDurchgang(k, {500, 300, 200}, p.dSieb), 0.01)
            << p.dSieb;

    // Fixed: the others balance around it, and a fixed flag counts as a change of the mix.
    view->m_bGeaendert = false;
    // Pressing the fix box alone sets the changed flag, before any slider moves.
    ASSERT_TRUE(seite.press(CSchieberPPage::IDC_FIX + 1));
    EXPECT_TRUE(view->m_bGeaendert);
    // With position 1 fixed at 300, position 0 can reach only 1000 - 300 = 700, which leaves
    // position 2 at 0. The slider is set back to the share it actually got.
    seite.GetSchieber(0)->setValue(800);
    EXPECT_EQ(Anteile(*view), (std::vector<int>{700, 300, 0}));
    EXPECT_EQ(seite.GetSchieber(0)->value(), 700) << "the slider shows the share it got";
}

// Twelve components: positions 0 and 1 have share 0 and ten have 100, so the mix sums to 1000.
TEST_F(Fenster, SecondPageBelongsToPositionsTenAndUp)
{
    std::vector<Komponente> k;
    for (int i = 0; i < 12; ++i)
        k.push_back({"50" + std::to_string(i) + " Kies", "16;8;4", "100;50;0", i < 2 ? 0 : 100,
                     true, false, ""});
    auto view = Oeffne(Schreibe("zwoelf.pmm", MischDatei("Zwoelf", k)));
    CSchieberPPage &zwei = view->GetSchieberSeite(1);
    // Row 1 of the second page is position 11, so the page starts at position 10. Row 2 has no
    // component and stays hidden, with its price field disabled.
    EXPECT_TRUE(zwei.controlShown(CSchieberPPage::IDC_SCHIEBER + 1));
    EXPECT_FALSE(zwei.controlShown(CSchieberPPage::IDC_SCHIEBER + 2));
    EXPECT_FALSE(zwei.controlEnabled(CSchieberPPage::IDC_PREIS + 2));
    zwei.GetSchieber(1)->setValue(300);
    EXPECT_EQ(view->m_verwaltung.GetAnteil(11), 300);
    // The typed price is stored with two decimals. Cost is price times share / 1000: 20 * 300 /
    // 1000 = 6.00. Only position 11 has a price, so the mix total on the first page equals this
    // cost.
    ASSERT_TRUE(zwei.type(CSchieberPPage::IDC_PREIS + 1, "20"));
    EXPECT_EQ(view->m_aZeile[11].strGrundpreis, "20.00");
    EXPECT_EQ(zwei.text(CSchieberPPage::IDC_KOSTEN + 1), "6.00");
    EXPECT_EQ(view->GetSchieberSeite(0).text(CSchieberPPage::IDC_GESAMT), "6.00");
}

TEST_F(Fenster, BasePricesAreReadAsNumbersAndShownWithTwoDecimals)
{
    std::vector<Komponente> k = DreiKomponenten();
    // Without any price, no total is shown.
    for (Komponente &c : k)
        c.preis.clear();
    auto view = Oeffne(Schreibe("preise.pmm", MischDatei("Preise", k)));
    CSchieberPPage &seite = view->GetSchieberSeite(0);
    EXPECT_EQ(seite.text(CSchieberPPage::IDC_GESAMT), "") << "no price, no total";
    const struct
    {
        const char *eingabe;
        const char *gezeigt;
        const char *gesamt;
    } faelle[] = {{"12,5", "12.50", "3.75"},
                  {" 7.125 ", "7.13", "2.14"},
                  // 0.105 by hand, though its binary product lies below the half
                  {"0,35", "0.35", "0.11"},
                  {"0", "", ""},
                  {"abc", "", ""},
                  {"0.001", "", ""}};
    // A comma is read as a decimal point, and spaces are trimmed. The total is price times 300 /
    // 1000. For example, 12.5 → 3.75, and 0.35 → 0.105, which is shown as 0.11. Zero, text and
    // 0.001 leave both the price and the total empty.
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.eingabe);
        view->m_bGeaendert = false;
        ASSERT_TRUE(seite.type(CSchieberPPage::IDC_PREIS + 0, f.eingabe));
        EXPECT_EQ(seite.text(CSchieberPPage::IDC_PREIS + 0), f.gezeigt);
        EXPECT_EQ(seite.text(CSchieberPPage::IDC_GESAMT), f.gesamt);
    }
    // Any typed price sets the changed flag, because the price is saved in the mix file.
    ASSERT_TRUE(seite.type(CSchieberPPage::IDC_PREIS + 0, "9"));
    EXPECT_TRUE(view->m_bGeaendert) << "a base price is part of the mix file";
}

// A price no one asks: typed, the field takes no more than 15 digits; stored in a mix file, it
// stays as it stands, and neither its cost nor the mix's is computed.
TEST_F(Fenster, APriceThatIsNotComputableHasNoCost)
{
    // Values too large, infinite, not a number, or of 310 digits are kept in the field as read
    // from the file. That row gets no cost, and the total is hidden as well. The row priced at 20
    // still shows its own cost.
    for (const std::string &preis : {std::string("1e308"), std::string("inf"), std::string("nan"),
                                     std::string(310, '9')}) {
        SCOPED_TRACE(preis.substr(0, 20));
        std::vector<Komponente> k = DreiKomponenten();
        k[0].preis = preis;
        k[1].preis = "20";
        auto view = Oeffne(Schreibe("preis.pmm", MischDatei("Preis", k)));
        CSchieberPPage &seite = view->GetSchieberSeite(0);
        EXPECT_EQ(seite.text(CSchieberPPage::IDC_PREIS + 0), preis);
        EXPECT_EQ(seite.text(CSchieberPPage::IDC_KOSTEN + 0), "");
        EXPECT_NE(seite.text(CSchieberPPage::IDC_KOSTEN + 1), "");
        EXPECT_EQ(seite.text(CSchieberPPage::IDC_GESAMT), "");
        // Left untouched, the field keeps it.
        seite.command(CSchieberPPage::IDC_PREIS + 0, pf::Notify::KillFocus);
        EXPECT_EQ(view->m_aZeile[0].strGrundpreis, preis);
    }
    auto view = Oeffne(Schreibe("preis.pmm", MischDatei("Preis", DreiKomponenten())));
    CSchieberPPage &seite = view->GetSchieberSeite(0);
    // Typing keeps only the first 15 digits, so the value stays finite: the total contains a
    // decimal point and no "inf".
    ASSERT_TRUE(seite.type(CSchieberPPage::IDC_PREIS + 0, std::string(310, '9')));
    EXPECT_EQ(seite.text(CSchieberPPage::IDC_PREIS + 0), std::string(15, '9') + ".00");
    EXPECT_NE(seite.text(CSchieberPPage::IDC_GESAMT).find('.'), std::string::npos);
    EXPECT_EQ(seite.text(CSchieberPPage::IDC_GESAMT).find("inf"), std::string::npos);
}

TEST_F(Fenster, TemporaryMixIsStoredUnderANewNameThenAlwaysThere)
{
    const std::string tmpBytes = MischDatei("Vorschlag", DreiKomponenten());
    const std::filesystem::path tmp = Schreibe("tmp.pmm", tmpBytes);
    auto view = Oeffne(tmp, true);
    std::string vorgabe;
    // The driver answers the name dialog. It records the default name, enters one containing
    // brackets and a pipe, and confirms.
    pf::ModalDriverScope fahrer([&](pf::ModalDialog &w) {
        auto &dlg = w.as<CNeuesGemischDlg>();
        vorgabe = dlg.text(CNeuesGemischDlg::IDC_NAME);
        dlg.setText(CNeuesGemischDlg::IDC_NAME, "Mix [A|B]");
        dlg.press(pf::IdOk);
    });
    view->OnDateiSpeichern();
    EXPECT_EQ(vorgabe, "Vorschlag");
    // The temporary file itself stays untouched, and the mix goes to one new file.
    EXPECT_EQ(pmtest::readBytes(tmp), tmpBytes);
    ASSERT_EQ(Gespeicherte().size(), 1u);
    const std::filesystem::path neu = Gespeicherte().front();
    EXPECT_EQ(neu.extension(), ".pmm");
    // The new file gets a 12-character stem with the .pmm extension.
    EXPECT_EQ(neu.stem().string().size(), 12u);
    // Brackets are turned into parentheses and the pipe is dropped: "Mix [A|B]" becomes "Mix
    // (AB)". The window title carries the cleaned name.
    EXPECT_NE(pmtest::readBytes(neu).find("BEZEICHNUNG=[Mix (AB)]\r\n"), std::string::npos);
    EXPECT_FALSE(view->m_bTemporaer);
    EXPECT_EQ(view->GetTitel(), "pramo Mischmodul  -  Mix (AB)");

    // The second save asks nothing and writes the same file.
    view->GetSchieberSeite(0).GetSchieber(0)->setValue(100);
    // From now on, any dialog fails the test. The view is no longer temporary, so a save must go
    // straight to the stored file.
    pf::ModalDriverScope keinDialog([](pf::ModalDialog &) { ADD_FAILURE() << "no dialog"; });
    view->OnDateiSpeichern();
    EXPECT_EQ(Gespeicherte(), std::vector<std::filesystem::path>{neu});
    // The new share of 100 for position 0 is written into that same file.
    EXPECT_NE(pmtest::readBytes(neu).find("][100|1|0]"), std::string::npos);
    // The profile's target-tower entry still holds the standard value after both saves.
    EXPECT_EQ(GetProfil().GetProfileString("Zielturm", "default"), kStandardZielturm);
}

TEST_F(Fenster, ExitQuestionAsksSavesOrKeepsTheProgramOpen)
{
    const std::string bytes = MischDatei("Gespeichert", DreiKomponenten());
    const struct
    {
        bool temporaer;
        bool geaendert;
        pf::Answer antwort; // message box
        int dialog;         // name dialog: button pressed
        bool ende;
        bool geschrieben;
        int boxen;
    } faelle[] = {
        {false, false, pf::Answer::Cancel, 0, true, false, 0},
        {false, true, pf::Answer::Yes, 0, true, true, 1},
        {false, true, pf::Answer::No, 0, true, false, 1},
        {false, true, pf::Answer::Cancel, 0, false, false, 1},
        {true, false, pf::Answer::Ok, CNeuesGemischDlg::IDC_NICHT_SPEICHERN, true, false, 0},
        {true, true, pf::Answer::Ok, pf::IdCancel, false, false, 0},
        {true, false, pf::Answer::Ok, pf::IdOk, true, true, 0},
    };
    // n advances only for non-temporary cases, because the increment sits in the false branch of
    // the ternary. Each of those cases gets its own file, while temporary cases reuse tmp.pmm.
    int n = 0;
    for (const auto &f : faelle) {
        SCOPED_TRACE(n);
        // Files stored by an earlier case are removed, so the count of newly stored files starts
        // at zero.
        for (const auto &p : Gespeicherte())
            std::filesystem::remove(p);
        const std::filesystem::path pfad =
            Schreibe(f.temporaer ? "tmp.pmm" : "fall" + std::to_string(n++) + ".pmm", bytes);
        auto view = Oeffne(pfad, f.temporaer);
        view->m_bGeaendert = f.geaendert;
        pf::MessageScript boxen({f.antwort});
        pf::ModalDriverScope fahrer(
            [&](pf::ModalDialog &w) { w.as<CNeuesGemischDlg>().press(f.dialog); });
        // The return value tells whether the program may end. An unchanged normal file ends
        // without asking. A changed one asks: Yes writes, No ends unwritten, and Cancel stays
        // open. A temporary mix always opens the name dialog instead, even when unchanged, and
        // only confirming it writes.
        EXPECT_EQ(view->FrageSpeichern(), f.ende);
        ASSERT_EQ(static_cast<int>(boxen.boxes().size()), f.boxen);
        if (f.boxen) {
            EXPECT_EQ(boxen.boxes()[0].text, "Änderungen speichern?");
            EXPECT_EQ(boxen.boxes()[0].caption, "Speichern");
        }
        // A temporary mix is saved to a new file, so the stored files are counted. A normal file
        // is checked by comparing its bytes.
        if (f.temporaer)
            EXPECT_EQ(Gespeicherte().size(), f.geschrieben ? 1u : 0u);
        else
            EXPECT_EQ(pmtest::readBytes(pfad) != bytes, f.geschrieben);
    }
}

TEST_F(Fenster, FailedWriteIsReportedAndKeepsTheProgramOpen)
{
    auto view = Oeffne(Schreibe("a.pmm", MischDatei("A", DreiKomponenten())));
    // The target folder does not exist, so the answer Yes leads to a failed write.
    const std::string ziel = (daten() / "fehlt" / "a.pmm").string();
    view->m_strVevedDatei = ziel;
    view->m_bGeaendert = true;
    pf::MessageScript boxen({pf::Answer::Yes});
    EXPECT_FALSE(view->FrageSpeichern());
    // The question comes first, then the write error. The program stays open and the mix stays
    // marked as changed.
    ASSERT_EQ(boxen.boxes().size(), 2u);
    EXPECT_EQ(boxen.boxes()[1].text,
              "ERROR 1212\n\n[" + ziel + "] konnte nicht zum Schreiben geöffnet werden.");
    EXPECT_TRUE(view->m_bGeaendert);
}

// Two runs of veved on one mix, as "Öffnen" twice in the mix management gives: the first saves
// a price of 11, the second one of 22.
TEST_F(Fenster, ASaveOverAMixSavedMeanwhileByAnotherRunAsksFirst)
{
    const struct
    {
        const char *fall;
        bool beenden;        // the second saves through the exit question
        pf::Answer antwort;  // to the question about the change made meanwhile
        bool neuerName;      // the file dialog gives a name, else it is cancelled
        const char *inDatei; // the price in the shared file afterwards
        bool gespeichert;    // the second's mix is on disk
    } faelle[] = {
        {"overwrite", false, pf::Answer::Yes, false, "22.00", true},
        {"another name", false, pf::Answer::No, true, "11.00", true},
        {"another name, dialog cancelled", false, pf::Answer::No, false, "11.00", false},
        {"cancel", false, pf::Answer::Cancel, false, "11.00", false},
        {"cancel at exit", true, pf::Answer::Cancel, false, "11.00", false},
        {"another name at exit", true, pf::Answer::No, true, "11.00", true},
    };
    const std::filesystem::path neu = daten() / "veved" / "anders.pmm";
    std::vector<pf::FileRequest> anfragen;
    bool neuerName = false;
    // The replacement file driver records each request and answers with the new name, or with
    // nothing as a cancelled dialog. The old driver is restored after the loop.
    const pf::FileDriver alterTreiber = pf::setFileDriver([&](const pf::FileRequest &r) {
        anfragen.push_back(r);
        return neuerName ? std::vector<std::filesystem::path>{neu}
                         : std::vector<std::filesystem::path>{};
    });
    // A price is found by its stored field, written with two decimals and an empty second part,
    // for example "][11.00|]".
    const auto preis = [](const std::filesystem::path &p, const std::string &wert) {
        return pmtest::readBytes(p).find("][" + wert + "|]\r\n") != std::string::npos;
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.fall);
        std::filesystem::remove(neu);
        anfragen.clear();
        neuerName = f.neuerName;
        const std::filesystem::path pfad =
            Schreibe("gemeinsam.pmm", MischDatei("Gemeinsam", DreiKomponenten()));
        // Both views read the same file before either one saves.
        auto erster = Oeffne(pfad);
        auto zweiter = Oeffne(pfad);
        {
            // Its own saves, twice in a row, are no change made by another.
            pf::MessageScript keineFrage;
            // The first view saves twice in a row. Only changes written by another view, not its
            // own earlier save, may raise the question.
            ASSERT_TRUE(erster->GetSchieberSeite(0).type(CSchieberPPage::IDC_PREIS + 0, "12"));
            erster->OnDateiSpeichern();
            ASSERT_TRUE(erster->GetSchieberSeite(0).type(CSchieberPPage::IDC_PREIS + 0, "11"));
            erster->OnDateiSpeichern();
            EXPECT_TRUE(keineFrage.boxes().empty());
            ASSERT_TRUE(preis(pfad, "11.00"));
        }

        // The second view now saves over a file that changed after it was read.
        ASSERT_TRUE(zweiter->GetSchieberSeite(0).type(CSchieberPPage::IDC_PREIS + 0, "22"));
        pf::MessageScript boxen;
        // On exit, the first box is the usual save question, answered Yes. The conflict question
        // follows it.
        if (f.beenden) {
            boxen.add(pf::Answer::Yes);
            boxen.add(f.antwort);
            EXPECT_EQ(zweiter->FrageSpeichern(), f.gespeichert);
        } else {
            boxen.add(f.antwort);
            zweiter->OnDateiSpeichern();
        }
        ASSERT_EQ(boxen.boxes().size(), f.beenden ? 2u : 1u);
        const pf::MessageRecord &frage = boxen.boxes().back();
        EXPECT_EQ(frage.text,
                  "Die Mischungsdatei wurde inzwischen von einem anderen Programm geändert:\n[" +
                      pfad.string() +
                      "]\n\nJa: die Datei mit Ihren Änderungen überschreiben; die andere "
                      "Änderung geht verloren.\nNein: Ihre Mischung unter einem anderen Namen "
                      "speichern.\nAbbrechen: nicht speichern.");
        EXPECT_EQ(frage.caption, "Speichern");
        EXPECT_TRUE(preis(pfad, f.inDatei));
        EXPECT_EQ(zweiter->m_bGeaendert, !f.gespeichert);
        // Only the answer No asks for a file name. The request is a save dialog in the mix's
        // folder with pmm as its default extension.
        EXPECT_EQ(anfragen.size(), f.antwort == pf::Answer::No ? 1u : 0u);
        if (!anfragen.empty()) {
            EXPECT_TRUE(anfragen[0].save);
            EXPECT_EQ(anfragen[0].folder, pfad.parent_path());
            EXPECT_EQ(anfragen[0].defaultExt, "pmm");
        }
        EXPECT_EQ(std::filesystem::exists(neu), f.neuerName);
        if (f.neuerName) {
            EXPECT_TRUE(preis(neu, "22.00"));
            // After saving under another name, the view continues with that file.
            EXPECT_EQ(zweiter->m_strVevedDatei, neu.string());
        }
        boxen.clear();
        // Once saved, a new price goes to the file just written with no question. When a new name
        // was taken, the shared file keeps the other run's 11.00.
        if (f.gespeichert) {
            // Saved, it goes on from the file it wrote without asking again.
            ASSERT_TRUE(zweiter->GetSchieberSeite(0).type(CSchieberPPage::IDC_PREIS + 0, "33"));
            zweiter->OnDateiSpeichern();
            EXPECT_TRUE(boxen.boxes().empty());
            EXPECT_TRUE(preis(f.neuerName ? neu : pfad, "33.00"));
            EXPECT_EQ(preis(pfad, "11.00"), f.neuerName);
        } else {
            // Still unsaved, so closing still asks.
            boxen.add(pf::Answer::Cancel);
            EXPECT_FALSE(zweiter->FrageSpeichern());
            ASSERT_EQ(boxen.boxes().size(), 1u);
            EXPECT_EQ(boxen.boxes()[0].text, "Änderungen speichern?");
        }
    }
    pf::setFileDriver(alterTreiber);

    // A file deleted meanwhile is written again without a question: nobody's work is lost.
    const std::filesystem::path weg = Schreibe("weg.pmm", MischDatei("Weg", DreiKomponenten()));
    auto view = Oeffne(weg);
    // The file is deleted after being read. Saving then recreates it without a conflict question
    // and clears the changed flag.
    std::filesystem::remove(weg);
    ASSERT_TRUE(view->GetSchieberSeite(0).type(CSchieberPPage::IDC_PREIS + 0, "11"));
    pf::MessageScript boxen;
    view->OnDateiSpeichern();
    EXPECT_TRUE(boxen.boxes().empty());
    EXPECT_TRUE(preis(weg, "11.00"));
    EXPECT_FALSE(view->m_bGeaendert);
}

TEST_F(Fenster, FrameAsksOnCloseBoxAndKeepsItsPlacement)
{
    // The view is made with new and handed to the frame. The test never deletes it.
    auto *view =
        new CVevedView(Schreibe("b.pmm", MischDatei("B", DreiKomponenten())).string(), false);
    veved::CMainFrame frame(view);
    view->initialUpdate();
    frame.show();
    EXPECT_EQ(frame.windowTitle().toStdString(), "pramo Mischmodul  -  B");
    // These command ids must each have an action in the frame.
    for (int id : {57603, 57607, 57609, 57606, 57665})
        EXPECT_NE(frame.GetAktion(id), nullptr) << id;
    view->m_bGeaendert = true;
    {
        // With changes pending, Cancel answers the save question and the close is refused.
        pf::MessageScript boxen({pf::Answer::Cancel});
        EXPECT_FALSE(frame.close());
        EXPECT_EQ(boxen.boxes().size(), 1u);
    }
    frame.setGeometry(120, 90, 1000, 800);
    // No ends the program unsaved. The close stores the frame's normal x position in the layout
    // profile.
    pf::MessageScript boxen({pf::Answer::No});
    EXPECT_TRUE(frame.close());
    EXPECT_EQ(GetProfil().GetProfileInt("LayoutVeved", "x1", -1), frame.normalGeometry().x());
}

TEST_F(ErsterStart, TheMainWindowOpensOnTheScreenWithItsChartAndStatusBar)
{
    auto *view =
        new CVevedView(Schreibe("b.pmm", MischDatei("B", DreiKomponenten())).string(), false);
    veved::CMainFrame frame(view);
    view->initialUpdate();
    pmtest::ErwarteErstenPlatz(frame, "veved_erster_start");
    // The chart and the status bar show down to their bottom edge.
    const QRect bereich = frame.screen()->availableGeometry();
    // The last pixel row of the chart and of the status bar must lie inside the screen's available
    // area.
    for (QWidget *unten :
         {view->control(CVevedView::IDC_DIAGRAMM), static_cast<QWidget *>(frame.statusBar())}) {
        EXPECT_TRUE(unten->isVisible());
        EXPECT_LE(unten->mapToGlobal(QPoint(0, unten->height() - 1)).y(), bereich.bottom());
    }
    view->m_bGeaendert = false;
}

TEST_F(Fenster, PrinterSetupPrintsNothingAndTheNextPrintsUseIt)
{
    auto *view =
        new CVevedView(Schreibe("e.pmm", MischDatei("E", DreiKomponenten())).string(), false);
    veved::CMainFrame frame(view);
    view->initialUpdate();
    int gezeigt = 0;
    // The set-up guard counts how often the set-up is shown and always returns Letter, landscape,
    // without duplex.
    pmtest::PrinterSetupGuard einrichtung([&](const pf::PrinterSetup &) {
        ++gezeigt;
        return pf::PrinterSetup{"", "Letter", pf::Orientation::Landscape, pf::Duplex::None};
    });
    std::vector<pf::PrinterSetup> auftraege;
    // Each print job records the printer set-up it was given and is redirected to a PDF in the
    // temporary folder.
    pf::setPrintDriver([&](pf::PrintStep, QPrinter &drucker) {
        auftraege.push_back(pf::printerSetupOf(drucker));
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(QString::fromStdString((m_tmp / "misch.pdf").string()));
        return true;
    });
    // Triggering action 57606 shows the set-up once and starts no print job.
    frame.GetAktion(57606)->trigger();
    EXPECT_EQ(gezeigt, 1);
    EXPECT_TRUE(auftraege.empty()) << "the set-up prints nothing";
    // Each of the two commands prints one job, both with the set-up chosen above.
    EXPECT_TRUE(frame.OnBefehl(57607));
    EXPECT_TRUE(frame.OnBefehl(57609));
    // The default print driver is restored before the recorded jobs are compared.
    pf::setPrintDriver({});
    const pf::PrinterSetup letter{"", "Letter", pf::Orientation::Landscape, pf::Duplex::None};
    EXPECT_EQ(auftraege, (std::vector<pf::PrinterSetup>{letter, letter}));
}

TEST_F(Fenster, OtherSettingsPageEditsTheMix)
{
    auto view = Oeffne(Schreibe("c.pmm", MischDatei("C", DreiKomponenten())));
    CSonstigesPPage &s = view->GetSonstigesSeite();
    // The tower field lists all 14 tower sieves.
    EXPECT_EQ(s.text(CSonstigesPPage::IDC_TURM),
              "0.02 0.063 0.25 2.0 5.0 8.0 11.2 16.0 22.4 31.5 45.0 56.0 63.0 90.0");
    EXPECT_EQ(s.check(CSonstigesPPage::IDC_TABELLE), 1);
    EXPECT_EQ(s.check(CSonstigesPPage::IDC_ALLEKURVEN), 0);
    // The name is cleaned as when saving: the pipe is dropped and the brackets become parentheses.
    // The window title follows.
    ASSERT_TRUE(s.type(CSonstigesPPage::IDC_NAME, "Neu|er [Name]"));
    EXPECT_EQ(view->m_mischung.m_strBezeichnung, "Neuer (Name)");
    EXPECT_EQ(view->GetTitel(), "pramo Mischmodul  -  Neuer (Name)");
    // Each line is trimmed, and lines are joined with a {{{CRLF}}} marker. Only three lines are
    // kept, so "vier" is lost.
    ASSERT_TRUE(s.type(CSonstigesPPage::IDC_BEMERKUNG, "  eins \r\nzwei\r\ndrei\r\nvier"));
    EXPECT_EQ(view->m_mischung.m_strBemerkung, "eins{{{CRLF}}}zwei{{{CRLF}}}drei");
    // A single line is padded to three with empty lines, while the field shows only the text.
    ASSERT_TRUE(s.type(CSonstigesPPage::IDC_BEMERKUNG, "nur eine"));
    EXPECT_EQ(view->m_mischung.m_strBemerkung, "nur eine{{{CRLF}}}{{{CRLF}}}");
    EXPECT_EQ(s.text(CSonstigesPPage::IDC_BEMERKUNG), "nur eine");
    ASSERT_TRUE(s.press(CSonstigesPPage::IDC_ALLEKURVEN));
    EXPECT_EQ(view->m_mischung.m_strAlleKurvenDrucken, "1");
}

// Twenty components of 50 each sum to 1000 and fill both slider pages.
TEST_F(Fenster, TwentySliderRowsAndEveryPageShowWholeAtBothFontSizes)
{
    std::vector<Komponente> k;
    for (int i = 0; i < 20; ++i)
        k.push_back({"60" + std::to_string(10 + i) + " Edelsplitt gebrochen 2/8", "11.2;8;4;2",
                     "100;" + std::to_string(60 + i) + ";20;2", 50, true, false, "12.00"});
    const std::filesystem::path pfad = Schreibe("zwanzig.pmm", MischDatei("Zwanzig", k));
    // Each font size gets its own window size, and all five pages must show uncut at both sizes.
    for (int punkte : {9, 16}) {
        pmtest::Schriftgroesse schrift(punkte);
        auto *view = new CVevedView(pfad.string(), false);
        veved::CMainFrame frame(view);
        view->initialUpdate();
        frame.show();
        frame.resize(punkte == 9 ? 1200 : 1800, punkte == 9 ? 900 : 1300);
        for (int seite = 0; seite < 5; ++seite) {
            view->ZeigeSeite(seite);
            QApplication::processEvents();
            SCOPED_TRACE(seite);
            pmtest::SpeichereBild(frame, "veved_" + std::to_string(punkte) + "pt_seite" +
                                             std::to_string(seite));
            pmtest::ErwarteNichtsAbgeschnitten(*view);
        }
        for (int p = 0; p < 2; ++p)
            pmtest::ErwarteNichtsAbgeschnitten(view->GetSchieberSeite(p));
        pmtest::ErwarteNichtsAbgeschnitten(view->GetSonstigesSeite());
        // Rows of the slider page keep at least a text line each.
        QSlider *a = view->GetSchieberSeite(1).GetSchieber(0);
        QSlider *b = view->GetSchieberSeite(1).GetSchieber(1);
        EXPECT_GE(b->geometry().top() - a->geometry().top(), a->fontMetrics().height());

        // The name dialog is checked at the same font size while it is modal.
        pf::ModalDriverScope fahrer([&](pf::ModalDialog &w) {
            pmtest::SpeichereBild(w, "veved_578_" + std::to_string(punkte) + "pt");
            pmtest::ErwarteNichtsAbgeschnitten(w);
        });
        CNeuesGemischDlg dlg("Zwanzig");
        dlg.DoModal();
        // Any remaining save question is answered No, and the changed flag is cleared before
        // closing.
        pf::MessageScript boxen({pf::Answer::No});
        view->m_bGeaendert = false;
        frame.close();
    }
}

TEST_F(Fenster, CurveStylesAndChartOptionsComeFromTheSliderPages)
{
    auto view = Oeffne(Schreibe("stil.pmm", MischDatei("Stil", DreiKomponenten())));
    CSchieberPPage &seite = view->GetSchieberSeite(0);
    EXPECT_EQ(seite.currentIndex(CSchieberPPage::BreitenCombo(1)), 0);
    // The replacement colour driver always returns 0x0000FF. The old driver is restored right
    // after the press.
    const pf::ColorDriver alt = pf::setColorDriver([](std::uint32_t) { return 0x0000FFu; });
    ASSERT_TRUE(seite.press(CSchieberPPage::IDC_FARBKNOPF + 1));
    pf::setColorDriver(alt);
    // Width index 2 is stored as width 3, while style index 3 is stored as style 3.
    ASSERT_TRUE(seite.choose(CSchieberPPage::BreitenCombo(1), 2));
    ASSERT_TRUE(seite.choose(CSchieberPPage::StilCombo(1), 3));
    const CKurvenStil &stil = view->m_mischung.m_aKurvenStil[1];
    EXPECT_EQ(stil.farbe, 0x0000FFu);
    EXPECT_EQ(stil.breite, 3);
    EXPECT_EQ(stil.stil, 3);
    EXPECT_TRUE(view->m_bGeaendert);

    // These chart options live in the mix, not in the page, so the other page reads them when it
    // is shown.
    ASSERT_TRUE(seite.press(CSchieberPPage::IDC_GRAF360));
    ASSERT_TRUE(seite.choose(CSchieberPPage::IDC_NACHKOMMA, 1));
    EXPECT_TRUE(view->m_mischung.m_bGraf360);
    EXPECT_EQ(view->m_mischung.m_nNkDurchgang, 1);
    // The other page shows the same options once it is shown.
    view->ZeigeSeite(1);
    EXPECT_EQ(view->GetSchieberSeite(1).check(CSchieberPPage::IDC_GRAF360), 1);
    EXPECT_EQ(view->GetSchieberSeite(1).currentIndex(CSchieberPPage::IDC_NACHKOMMA), 1);
    EXPECT_EQ(view->GetTab()->currentIndex(), 1);

    // Merely entering a text field of the other settings marks the mix as changed.
    view->m_bGeaendert = false;
    // A focus-in event alone, with nothing typed, sets the changed flag.
    QFocusEvent fokus(QEvent::FocusIn);
    QApplication::sendEvent(view->GetSonstigesSeite().control(CSonstigesPPage::IDC_NAME), &fokus);
    EXPECT_TRUE(view->m_bGeaendert);
}
