#include "MainFrame.h"
#include "NeuesGemischDlg.h"
#include "SchieberPPage.h"
#include "SonstigesPPage.h"
#include "Tippen.h"
#include "VevedView.h"
#include "Zeichenmeldung.h"
#include "hauptfenster_support.h"
#include "platform/Codec.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/TextFile.h"

#include <QApplication>
#include <QWindow>
#include <ctime>
#include <functional>
#include <map>

// The ends of saving a mix on its way out: a text elsewhere on the page that the file cannot
// hold, a write that fails, the name dialog left without its buttons or by Tab, and stored files
// that already carry the name or the time stamp. None of them loses the mix or ends the program
// as if it were saved.

using namespace vevedtest;
using veved::CMainFrame;
using veved::CNeuesGemischDlg;
using veved::CSchieberPPage;
using veved::CSonstigesPPage;
using veved::CVevedView;

namespace {

class SchliessenGrenzen : public HauptfensterFixture
{
protected:
    std::filesystem::path Tmp() const { return daten() / "veved" / "tmp.pmm"; }
    CSonstigesPPage &Seite() const { return m_frame->GetView()->GetSonstigesSeite(); }
    QWidget *Feld(int id) const { return Seite().control(id); }
    // A new mix from pramo on "weitere Einstellungen", its name typed there.
    CVevedView &NeueMischung(const std::filesystem::path &tmp, const char *name)
    {
        pmtest::writeBytes(tmp, MischDatei("unbenannt", DreiKomponenten()));
        CVevedView &view = Oeffne(tmp, true);
        view.ZeigeSeite(3);
        TippeNeu(Feld(CSonstigesPPage::IDC_NAME), name);
        return view;
    }
    void LoescheGespeicherte() const
    {
        for (const auto &p : Gespeicherte())
            std::filesystem::remove(p);
    }
};

void Return()
{
    pmtest::Taste(QApplication::focusWidget(), Qt::Key_Return, QStringLiteral("\r"));
}

void AllesMarkiert()
{
    pmtest::Taste(QApplication::focusWidget(), Qt::Key_A, QString(QChar(1)), Qt::ControlModifier);
}

// The name dialog shown and active, the keys typed into it, then the main window active again:
// what the dialog offered.
pf::ModalDriver Namensdialog(std::vector<std::string> &angeboten, CMainFrame &frame,
                             std::function<void(pf::ModalDialog &)> tasten)
{
    return [&angeboten, &frame, tasten](pf::ModalDialog &d) {
        ASSERT_EQ(d.templateId(), CNeuesGemischDlg::IDD);
        angeboten.push_back(d.text(CNeuesGemischDlg::IDC_NAME));
        pmtest::ZeigeAktiv(d);
        tasten(d);
        EXPECT_TRUE(d.hasEnded());
        QApplication::setActiveWindow(&frame);
    };
}

struct Weg
{
    const char *name;
    void (*befehl)(CMainFrame &);
};

const Weg kWege[] = {
    {"Schließfeld", [](CMainFrame &f) { f.windowHandle()->close(); }},
    {"Datei > Beenden",
     [](CMainFrame &) {
         pmtest::Taste(QApplication::focusWidget(), Qt::Key_D, QStringLiteral("d"),
                       Qt::AltModifier);
         pmtest::Taste(QApplication::activePopupWidget(), Qt::Key_B, QStringLiteral("b"));
     }},
    {"Strg+S",
     [](CMainFrame &) {
         pmtest::Taste(QApplication::focusWidget(), Qt::Key_S, QString(QChar(0x13)),
                       Qt::ControlModifier);
     }},
};

// The line of the key, without its line end; empty when there is none.
std::string Zeile(const std::string &datei, const std::string &schluessel)
{
    const std::string text = "\n" + datei;
    const std::size_t a = text.find("\n" + schluessel + "=[");
    const std::size_t b = text.find("\r\n", a + 1);
    return a == std::string::npos ? std::string() : text.substr(a + 1, b - a - 1);
}

} // namespace

// The name is given, but the remark or a header text holds a character the file cannot hold:
// the save stops at that field with the text as typed, and the next close offers the name just
// given and saves both.
TEST_F(SchliessenGrenzen, AFieldTheFileCannotHoldStopsTheSaveAndTheNextCloseSavesItAll)
{
    const struct
    {
        int id;
        const char *schluessel;
        const char *gespeichert;
    } felder[] = {
        {CSonstigesPPage::IDC_BEMERKUNG, "BEMERKUNG", "BEMERKUNG=[Text O{{{CRLF}}}{{{CRLF}}}]"},
        {CSonstigesPPage::IDC_KOPF_LINKS, "KOPFTEXT_LINKS", "KOPFTEXT_LINKS=[Text O]"},
        {CSonstigesPPage::IDC_KOPF_RECHTS, "KOPFTEXT_RECHTS", "KOPFTEXT_RECHTS=[Text O]"},
    };
    for (const Weg &w : kWege)
        for (const auto &f : felder) {
            SCOPED_TRACE(std::string(w.name) + " " + f.schluessel);
            LoescheGespeicherte();
            CVevedView &view = NeueMischung(Tmp(), "Mix A");
            const std::string tmp = pmtest::readBytes(Tmp());
            TippeNeu(Feld(f.id), "Text \u03A9");
            std::vector<std::string> angeboten;
            pf::MessageScript boxen;
            {
                pf::ModalDriverScope fahrer(Namensdialog(angeboten, *m_frame, [](auto &) {
                    AllesMarkiert();
                    pmtest::Tippe(QStringLiteral("Mix B"));
                    Return();
                }));
                w.befehl(*m_frame);
            }
            ASSERT_EQ(boxen.boxes().size(), 1u);
            EXPECT_EQ(boxen.boxes()[0].text,
                      Zeichenmeldung(f.id, Seite().fieldName(f.id), "\u03A9"));
            EXPECT_TRUE(m_frame->isVisible());
            EXPECT_TRUE(Gespeicherte().empty());
            EXPECT_EQ(pmtest::readBytes(Tmp()), tmp);
            EXPECT_EQ(Seite().text(f.id), "Text \u03A9");
            EXPECT_EQ(QApplication::focusWidget(), Feld(f.id));
            EXPECT_EQ(Seite().text(CSonstigesPPage::IDC_NAME), "Mix B");
            EXPECT_EQ(view.GetTitel(), "pramo Mischmodul  -  Mix B");

            AllesMarkiert();
            pmtest::Tippe(QStringLiteral("Text O"));
            boxen.clear();
            {
                pf::ModalDriverScope fahrer(
                    Namensdialog(angeboten, *m_frame, [](auto &) { Return(); }));
                m_frame->windowHandle()->close();
            }
            EXPECT_TRUE(boxen.boxes().empty());
            EXPECT_EQ(angeboten, (std::vector<std::string>{"Mix A", "Mix B"}));
            EXPECT_FALSE(m_frame->isVisible());
            ASSERT_EQ(Gespeicherte().size(), 1u);
            const std::string datei = pmtest::readBytes(Gespeicherte()[0]);
            EXPECT_EQ(Zeile(datei, "BEZEICHNUNG"), "BEZEICHNUNG=[Mix B]");
            EXPECT_EQ(Zeile(datei, f.schluessel), f.gespeichert);
            EXPECT_EQ(pmtest::readBytes(Tmp()), tmp);
            m_frame.reset();
        }
}

// A full disk, or a mix folder that cannot be looked into: the error is shown, the window stays
// with the mix as it was, no file is changed; once the cause is gone the next close saves.
TEST_F(SchliessenGrenzen, AWriteThatFailsKeepsTheWindowTheMixAndEveryFile)
{
    const std::filesystem::path anderswo = m_tmp.path() / "anderswo";
    std::filesystem::create_directories(anderswo);
    const std::filesystem::path ordner = daten() / "veved";
    const struct
    {
        const char *name;
        bool neu;
        std::function<void()> stoere, behebe;
    } faelle[] = {
        {"neue Mischung, Platte voll", true, [] { pf::setSaveFault(pf::SaveFault::Write); },
         [] { pf::setSaveFault(pf::SaveFault::None); }},
        // The folder a link onto itself: every name in it gives the same error.
        {"neue Mischung, Ordner nicht lesbar", true,
         [&] {
             std::filesystem::remove_all(ordner);
             std::filesystem::create_directory_symlink(ordner, ordner);
         },
         [&] {
             std::filesystem::remove(ordner);
             std::filesystem::create_directories(ordner);
         }},
        {"gespeicherte Mischung, Platte voll", false,
         [] { pf::setSaveFault(pf::SaveFault::Write); },
         [] { pf::setSaveFault(pf::SaveFault::None); }},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        LoescheGespeicherte();
        const std::filesystem::path pfad =
            f.neu ? anderswo / "tmp.pmm"
                  : Schreibe("gespeichert.pmm", MischDatei("Gespeichert", DreiKomponenten()));
        if (f.neu)
            NeueMischung(pfad, "Mix \u03A9");
        else {
            Oeffne(pfad).ZeigeSeite(3);
            TippeNeu(Feld(CSonstigesPPage::IDC_NAME), "Mix O");
        }
        const std::string vorher = pmtest::readBytes(pfad);
        std::vector<std::string> angeboten;
        const auto dialog = Namensdialog(angeboten, *m_frame, [](auto &) {
            AllesMarkiert();
            pmtest::Tippe(QStringLiteral("Mix O"));
            Return();
        });
        pf::MessageScript boxen({pf::Answer::Yes});
        f.stoere();
        {
            pf::ModalDriverScope fahrer(dialog);
            m_frame->windowHandle()->close();
        }
        f.behebe();
        ASSERT_FALSE(boxen.boxes().empty());
        EXPECT_EQ(boxen.boxes().back().text.rfind("ERROR 1212\n\n[", 0), 0u)
            << boxen.boxes().back().text;
        EXPECT_TRUE(m_frame->isVisible());
        EXPECT_EQ(pmtest::readBytes(pfad), vorher);
        EXPECT_EQ(Gespeicherte().size(), f.neu ? 0u : 1u);
        EXPECT_EQ(Seite().text(CSonstigesPPage::IDC_NAME), "Mix O");
        EXPECT_TRUE(m_frame->GetView()->m_bGeaendert);
        EXPECT_EQ(m_frame->GetView()->m_bTemporaer, f.neu);

        boxen.clear();
        boxen.add(pf::Answer::Yes);
        {
            pf::ModalDriverScope fahrer(
                Namensdialog(angeboten, *m_frame, [](auto &) { Return(); }));
            m_frame->windowHandle()->close();
        }
        EXPECT_FALSE(m_frame->isVisible());
        const std::vector<std::string> erwartet =
            f.neu ? std::vector<std::string>{"Mix \u03A9", "Mix O"} : std::vector<std::string>{};
        EXPECT_EQ(angeboten, erwartet);
        ASSERT_EQ(Gespeicherte().size(), 1u);
        EXPECT_EQ(Zeile(pmtest::readBytes(Gespeicherte()[0]), "BEZEICHNUNG"),
                  "BEZEICHNUNG=[Mix O]");
        if (f.neu) {
            EXPECT_EQ(pmtest::readBytes(pfad), vorher);
        }
        m_frame.reset();
    }
}

// The name dialog's close box cancels; Tab walks its buttons in the order they stand, so the
// second Tab from the name reaches "Nicht speichern" and the third "Abbrechen".
TEST_F(SchliessenGrenzen, TheNameDialogLeftByItsCloseBoxOrByTabAnswersAsItShows)
{
    const struct
    {
        const char *name;
        void (*tasten)(pf::ModalDialog &);
        bool zu; // "Nicht speichern": the program ends, nothing is written
    } antworten[] = {
        {"Schließfeld des Dialogs",
         [](pf::ModalDialog &d) {
             pmtest::Tippe(QStringLiteral("Mix O"));
             d.windowHandle()->close();
         },
         false},
        {"Tab, Tab, Leertaste",
         [](pf::ModalDialog &d) {
             pmtest::Taste(QApplication::focusWidget(), Qt::Key_Tab);
             pmtest::Taste(QApplication::focusWidget(), Qt::Key_Tab);
             EXPECT_EQ(QApplication::focusWidget(),
                       d.control(CNeuesGemischDlg::IDC_NICHT_SPEICHERN));
             pmtest::Taste(QApplication::focusWidget(), Qt::Key_Space, QStringLiteral(" "));
         },
         true},
        {"Tab, Tab, Tab, Leertaste",
         [](pf::ModalDialog &d) {
             for (int i = 0; i < 3; ++i)
                 pmtest::Taste(QApplication::focusWidget(), Qt::Key_Tab);
             EXPECT_EQ(QApplication::focusWidget(), d.control(pf::IdCancel));
             pmtest::Taste(QApplication::focusWidget(), Qt::Key_Space, QStringLiteral(" "));
         },
         false},
    };
    for (const auto &a : antworten) {
        SCOPED_TRACE(a.name);
        NeueMischung(Tmp(), "Mix A");
        const std::string tmp = pmtest::readBytes(Tmp());
        std::vector<std::string> angeboten;
        pf::MessageScript boxen;
        {
            pf::ModalDriverScope fahrer(Namensdialog(angeboten, *m_frame, a.tasten));
            m_frame->windowHandle()->close();
        }
        EXPECT_TRUE(boxen.boxes().empty());
        EXPECT_EQ(angeboten, std::vector<std::string>{"Mix A"});
        EXPECT_EQ(m_frame->isVisible(), !a.zu);
        EXPECT_TRUE(Gespeicherte().empty());
        EXPECT_EQ(pmtest::readBytes(Tmp()), tmp);
        if (!a.zu) {
            EXPECT_EQ(Seite().text(CSonstigesPPage::IDC_NAME), "Mix A");
            EXPECT_EQ(QApplication::focusWidget(), Feld(CSonstigesPPage::IDC_NAME));
        }
        m_frame.reset();
    }
}

// Saved by Ctrl+S from a price being typed, under the name of a stored mix while files of the
// coming seconds exist: a file of its own, the others untouched; the page shows what the mix
// holds; changed and closed, the same file is written again.
TEST_F(SchliessenGrenzen, ANewMixGetsAFileOfItsOwnAndKeepsItAndThePageShowsWhatItHolds)
{
    std::map<std::filesystem::path, std::string> fremd;
    fremd[Schreibe("alt.pmm", MischDatei("Mix A", DreiKomponenten()))] =
        MischDatei("Mix A", DreiKomponenten());
    const std::time_t jetzt = std::time(nullptr);
    for (int s = 0; s < 3; ++s) {
        const std::string name = ErzeugeZeitstempelName(jetzt + s) + ".pmm";
        fremd[Schreibe(name, "fremd " + name)] = "fremd " + name;
    }
    std::vector<Komponente> k = DreiKomponenten();
    k[0].preis = "10,0"; // as another program wrote it
    Schreibe("tmp.pmm",
             MischDatei("unbenannt", k, "BEMERKUNG=[Erste{{{CRLF}}}Zweite{{{CRLF}}}]\r\n"));
    const std::string tmp = pmtest::readBytes(Tmp());
    CVevedView &view = Oeffne(Tmp(), true);
    CSchieberPPage &schieber = view.GetSchieberSeite(0);
    QWidget *preis = schieber.control(CSchieberPPage::IDC_PREIS + 1);
    TippeNeu(preis, "7,5");
    std::vector<std::string> angeboten;
    pf::MessageScript boxen;
    {
        pf::ModalDriverScope fahrer(Namensdialog(angeboten, *m_frame, [](auto &) {
            AllesMarkiert();
            pmtest::Tippe(QStringLiteral("Mix A"));
            Return();
        }));
        pmtest::Taste(preis, Qt::Key_S, QString(QChar(0x13)), Qt::ControlModifier);
    }
    EXPECT_TRUE(boxen.boxes().empty());
    EXPECT_EQ(pmtest::readBytes(Tmp()), tmp);
    std::vector<std::filesystem::path> neu;
    for (const auto &p : Gespeicherte())
        if (!fremd.count(p))
            neu.push_back(p);
    ASSERT_EQ(neu.size(), 1u);
    for (const auto &[p, bytes] : fremd)
        EXPECT_EQ(pmtest::readBytes(p), bytes) << p;
    const std::string datei = pmtest::readBytes(neu[0]);
    EXPECT_EQ(Zeile(datei, "BEZEICHNUNG"), "BEZEICHNUNG=[Mix A]");

    // Every field shows what the mix now holds.
    EXPECT_EQ(schieber.text(CSchieberPPage::IDC_PREIS), "10,0");
    EXPECT_EQ(schieber.text(CSchieberPPage::IDC_PREIS + 1), "7.50");
    EXPECT_EQ(schieber.text(CSchieberPPage::IDC_PREIS + 2), "8.50");
    EXPECT_EQ(schieber.text(CSchieberPPage::IDC_KOSTEN + 1), "3.00");
    EXPECT_EQ(schieber.text(CSchieberPPage::IDC_GESAMT), "8.55");
    EXPECT_NE(datei.find("[400|1|0][7.50|]\r\n"), std::string::npos) << datei;
    EXPECT_EQ(Seite().text(CSonstigesPPage::IDC_NAME), "Mix A");
    EXPECT_EQ(Seite().text(CSonstigesPPage::IDC_BEMERKUNG), "Erste\r\nZweite\r\n");
    EXPECT_EQ(Seite().text(CSonstigesPPage::IDC_KOPF_LINKS), "Werk Nord");
    EXPECT_EQ(Seite().text(CSonstigesPPage::IDC_KOPF_RECHTS), "Labor");
    EXPECT_EQ(QApplication::focusWidget(), preis);

    // Changed and closed: asked as a stored mix, written to its own file again.
    view.ZeigeSeite(3);
    TippeNeu(Feld(CSonstigesPPage::IDC_NAME), "Mix C");
    boxen.add(pf::Answer::Yes);
    {
        pf::ModalDriverScope keinDialog([](pf::ModalDialog &) { ADD_FAILURE() << "no dialog"; });
        m_frame->windowHandle()->close();
    }
    ASSERT_EQ(boxen.boxes().size(), 1u);
    EXPECT_EQ(boxen.boxes()[0].text, "Änderungen speichern?");
    EXPECT_FALSE(m_frame->isVisible());
    EXPECT_EQ(Gespeicherte().size(), fremd.size() + 1);
    EXPECT_EQ(Zeile(pmtest::readBytes(neu[0]), "BEZEICHNUNG"), "BEZEICHNUNG=[Mix C]");
    for (const auto &[p, bytes] : fremd)
        EXPECT_EQ(pmtest::readBytes(p), bytes) << p;
    EXPECT_EQ(pmtest::readBytes(Tmp()), tmp);
}

// Ctrl+S on a new mix while its name is being typed: a name the dialog keeps leaves the field
// and its cursor as they were, so the next keys go on where they stood; a new name replaces it.
TEST_F(SchliessenGrenzen, CtrlSInTheNameFieldKeepsItsCursorWhileTheNameStays)
{
    const struct
    {
        const char *name;
        void (*tasten)(pf::ModalDialog &);
        const char *danach; // the field after "X" is typed
        const char *gespeichert;
    } faelle[] = {
        {"Name behalten", [](pf::ModalDialog &) { Return(); }, "XMix A", "Mix A"},
        {"Name geändert",
         [](pf::ModalDialog &) {
             pmtest::Tippe(QStringLiteral("Mix B"));
             Return();
         },
         "Mix BX", "Mix B"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        LoescheGespeicherte();
        NeueMischung(Tmp(), "Mix A");
        QWidget *feld = Feld(CSonstigesPPage::IDC_NAME);
        pmtest::Taste(feld, Qt::Key_Home);
        std::vector<std::string> angeboten;
        pf::MessageScript boxen;
        {
            pf::ModalDriverScope fahrer(Namensdialog(angeboten, *m_frame, f.tasten));
            pmtest::Taste(feld, Qt::Key_S, QString(QChar(0x13)), Qt::ControlModifier);
        }
        EXPECT_TRUE(boxen.boxes().empty());
        ASSERT_EQ(Gespeicherte().size(), 1u);
        EXPECT_EQ(Zeile(pmtest::readBytes(Gespeicherte()[0]), "BEZEICHNUNG"),
                  std::string("BEZEICHNUNG=[") + f.gespeichert + "]");
        EXPECT_EQ(m_frame->GetView()->GetTitel(),
                  std::string("pramo Mischmodul  -  ") + f.gespeichert);
        ASSERT_EQ(QApplication::focusWidget(), feld);
        pmtest::Tippe(QStringLiteral("X"));
        EXPECT_EQ(Seite().text(CSonstigesPPage::IDC_NAME), f.danach);
        m_frame.reset();
    }
}
