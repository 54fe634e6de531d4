/*
 * Each test opens a mix file made with Schreibe and MischDatei through the fixture's Oeffne, types
 * into or enters a field with the pmtest helpers, and then runs a view or frame command. While the
 * command runs, pf::MessageScript records every message box and answers it from its list, and
 * pf::ModalDriverScope drives any modal dialog from a lambda. Results are read back from the saved
 * file's bytes or from the text of a written PDF. The table-driven tests loop over cases and call
 * m_frame.reset() at the end of each case, so the next case opens a fresh window on a freshly
 * written file.
 */
#include "MainFrame.h"
#include "NeuesGemischDlg.h"
#include "SchieberPPage.h"
#include "SonstigesPPage.h"
#include "Tippen.h"
#include "VevedFixture.h"
#include "VevedView.h"
#include "hauptfenster_support.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/Print.h"

#include <QApplication>
#include <QLineEdit>
#include <QPrinter>
#include <functional>

// The last keys before a command of the mix program: a price or the name still being typed
// when the user saves, closes, prints or previews is taken, as leaving the field would take it;
// a field only clicked into changes nothing.

using namespace vevedtest;
using veved::CMainFrame;
using veved::CNeuesGemischDlg;
using veved::CSchieberPPage;
using veved::CSonstigesPPage;
using veved::CVevedView;

namespace {

// Makes daten and Gespeicherte from VevedFixture public, so the lambdas in the case tables, which
// get the fixture by reference, can call them.
class LetzteTasten : public HauptfensterFixture
{
public:
    using VevedFixture::daten;
    using VevedFixture::Gespeicherte;
};

} // namespace

// The mix is opened with Oeffne's second argument true, so saving brings up CNeuesGemischDlg
// offering the stored name "unbenannt". The driver types a new name and confirms with OK.
TEST_F(LetzteTasten, ANameTypedOverTheOfferOfANewMixReplacesIt)
{
    const std::filesystem::path tmp =
        Schreibe("tmp.pmm", MischDatei("unbenannt", DreiKomponenten()));
    CVevedView &view = Oeffne(tmp, true);
    std::string angeboten, gezeigt;
    pf::MessageScript boxen;
    // The driver lambda runs while the dialog is modal. It captures angeboten and gezeigt by
    // reference so the checks after OnDateiSpeichern can see what the dialog held.
    pf::ModalDriverScope fahrer([&](pf::ModalDialog &w) {
        angeboten = w.text(CNeuesGemischDlg::IDC_NAME);
        pmtest::ZeigeAktiv(w);
        // The name field must already have focus, or Tippe would send the keys to another widget.
        EXPECT_EQ(QApplication::focusWidget(), w.control(CNeuesGemischDlg::IDC_NAME));
        pmtest::Tippe(QStringLiteral("Mischung A"));
        // Reading the text back shows the typed name replaced the offer rather than being added to
        // it.
        gezeigt = w.text(CNeuesGemischDlg::IDC_NAME);
        pmtest::Klicke(w.control(pf::IdOk));
        // hasEnded shows that the OK click closed the dialog before the driver returned.
        EXPECT_TRUE(w.hasEnded());
    });
    view.OnDateiSpeichern();
    EXPECT_EQ(angeboten, "unbenannt");
    EXPECT_EQ(gezeigt, "Mischung A");
    EXPECT_TRUE(boxen.boxes().empty());
    // Exactly one file is saved. Its BEZEICHNUNG line carries the typed name, ended by CRLF.
    ASSERT_EQ(Gespeicherte().size(), 1u);
    EXPECT_NE(pmtest::readBytes(Gespeicherte().front()).find("BEZEICHNUNG=[Mischung A]\r\n"),
              std::string::npos);
}

TEST_F(LetzteTasten, APriceStillBeingTypedIsSavedBySaveCloseBoxAndExit)
{
    struct Fall
    {
        const char *name;
        std::function<void(CMainFrame &)> befehl;
        bool frage; // the exit question is asked (and answered Yes)
        bool zu;    // the window has closed
    } faelle[] = {
        {"Strg+S", [](CMainFrame &f) { f.OnBefehl(57603); }, false, false},
        {"Schließfeld", [](CMainFrame &f) { f.close(); }, true, true},
        {"Datei > Beenden", [](CMainFrame &f) { f.OnBefehl(57665); }, true, true},
    };
    // Each case writes gespeichert.pmm afresh, so a price saved by an earlier case cannot satisfy
    // a later one.
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        const std::filesystem::path pfad =
            Schreibe("gespeichert.pmm", MischDatei("Gespeichert", DreiKomponenten()));
        CVevedView &view = Oeffne(pfad);
        // The second component has no price yet.
        TippeNeu(view.GetSchieberSeite(0).control(CSchieberPPage::IDC_PREIS + 1), "7;5");
        // The script answers Yes to the first box. Strg+S must ask nothing, while the close box
        // and Beenden each ask exactly the one save question.
        pf::MessageScript boxen({pf::Answer::Yes});
        f.befehl(*m_frame);
        // An ASSERT failure here returns from the whole test, so the cases after a failing one are
        // not run.
        ASSERT_EQ(boxen.boxes().size(), f.frage ? 1u : 0u);
        if (f.frage) {
            EXPECT_EQ(boxen.boxes()[0].text, "Änderungen speichern?");
        }
        EXPECT_EQ(m_frame->isVisible(), !f.zu);
        const std::string datei = pmtest::readBytes(pfad);
        // The typed "7;5" must be written as the price "7.50", with an empty date part after the
        // '|'.
        EXPECT_NE(datei.find("MATERIAL=[4712 Kies 2/8 (Brechkorn)|11.2;8;4;2;1|100;92;30;4;1]"
                             "[400|1|0][7.50|]\r\n"),
                  std::string::npos)
            << datei;
        // Destroying the frame before the next case lets that case open the same path in a new
        // window.
        m_frame.reset();
    }
}

TEST_F(LetzteTasten, ANameStillBeingTypedGoesIntoTheSaveOfferPreviewAndPdf)
{
    struct Fall
    {
        const char *name;
        // Runs the command; the text of what it printed (nothing without pdftotext), or of the
        // file it saved.
        std::function<std::optional<std::string>(LetzteTasten &, CMainFrame &)> befehl;
    } faelle[] = {
        {"Strg+S",
         [](LetzteTasten &t, CMainFrame &f) -> std::optional<std::string> {
             // The save dialog must already offer the name typed on the Sonstiges page, not the
             // file's "Vorschlag". The driver records the offer and presses OK.
             std::string angeboten;
             pf::ModalDriverScope fahrer([&](pf::ModalDialog &w) {
                 angeboten = w.text(CNeuesGemischDlg::IDC_NAME);
                 w.press(pf::IdOk);
             });
             f.OnBefehl(57603);
             EXPECT_EQ(angeboten, "Mischung B");
             EXPECT_EQ(t.Gespeicherte().size(), 1u);
             // Guards front() when nothing was saved; the count check above reports that failure.
             return t.Gespeicherte().empty() ? std::string()
                                             : pmtest::readBytes(t.Gespeicherte().front());
         }},
        {"Seitenansicht",
         [](LetzteTasten &t, CMainFrame &f) {
             const std::filesystem::path pdf = t.daten() / "vorschau.pdf";
             Seitenansicht(f, pdf);
             return pmtest::pdfText(pdf);
         }},
        {"PDF",
         [](LetzteTasten &t, CMainFrame &f) {
             const std::filesystem::path pdf = t.daten() / "druck.pdf";
             // DruckeNachPdf reports success as a bool; the PDF's text is then checked like the
             // preview's.
             EXPECT_TRUE(f.GetView()->DruckeNachPdf(pdf));
             return pmtest::pdfText(pdf);
         }},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // Removing files saved by earlier cases keeps Gespeicherte() at exactly one entry after
        // this case's save.
        for (const auto &p : Gespeicherte())
            std::filesystem::remove(p);
        const std::filesystem::path tmp =
            Schreibe("tmp.pmm", MischDatei("Vorschlag", DreiKomponenten()));
        CVevedView &view = Oeffne(tmp, true);
        // Page 3 is shown before typing into the Sonstiges page's name field.
        view.ZeigeSeite(3);
        TippeNeu(view.GetSonstigesSeite().control(CSonstigesPPage::IDC_NAME), "Mischung B");
        pf::MessageScript boxen;
        const std::optional<std::string> text = f.befehl(*this, *m_frame);
        EXPECT_TRUE(boxen.boxes().empty());
        // GTEST_SKIP returns from the test body, so the frame is released before it.
        if (!text) {
            m_frame.reset();
            GTEST_SKIP() << "pdftotext is not installed";
        }
        EXPECT_NE(text->find("Mischung B"), std::string::npos) << *text;
        // The old name must be gone entirely, not only joined by the new one.
        EXPECT_EQ(text->find("Vorschlag"), std::string::npos) << *text;
        m_frame.reset();
    }
}

// (Entering a text field of "weitere Einstellungen" counts as a change of its own: only the
// prices can show this.)
TEST_F(LetzteTasten, APriceFieldOnlyEnteredChangesNothingAndTheCloseAsksNothing)
{
    // The field is entered once by a mouse click and once by Tab, with no keys typed in either
    // case.
    for (const pmtest::Hinein hinein : {pmtest::Hinein::Klick, pmtest::Hinein::Tab}) {
        SCOPED_TRACE(pmtest::Name(hinein));
        // A price as another program wrote it: taken over, it would read "10.00".
        std::vector<Komponente> k = DreiKomponenten();
        k[0].preis = "10,0";
        const std::string bytes = MischDatei("Gespeichert", k);
        const std::filesystem::path pfad = Schreibe("gespeichert.pmm", bytes);
        CVevedView &view = Oeffne(pfad);
        // GeheHinein only moves focus into the first component's price field.
        pmtest::GeheHinein(view.GetSchieberSeite(0).control(CSchieberPPage::IDC_PREIS), hinein);
        pf::MessageScript boxen({pf::Answer::Yes});
        // close succeeds without a question, because entering the field changed nothing. The
        // unchanged bytes show "10,0" was not rewritten.
        EXPECT_TRUE(m_frame->close());
        EXPECT_TRUE(boxen.boxes().empty());
        EXPECT_EQ(pmtest::readBytes(pfad), bytes);
        m_frame.reset();
    }
}
