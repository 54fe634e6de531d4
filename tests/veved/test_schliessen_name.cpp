#include "MainFrame.h"
#include "NeuesGemischDlg.h"
#include "SonstigesPPage.h"
#include "Tippen.h"
#include "VevedView.h"
#include "Zeichenmeldung.h"
#include "hauptfenster_support.h"
#include "platform/Codec.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QWindow>
#include <functional>

// A new mix is saved under the name its dialog takes, whichever way the user saves or ends the
// program: the name typed over a character the file cannot hold replaces it on the page too, so
// that the save goes ahead and the program ends; "Abbrechen" keeps the window and the mix.

using namespace vevedtest;
using veved::CMainFrame;
using veved::CNeuesGemischDlg;
using veved::CSonstigesPPage;
using veved::CVevedView;

namespace {

class SchliessenName : public HauptfensterFixture
{
protected:
    // A new mix from pramo, the name typed on "weitere Einstellungen"; the name field keeps the
    // focus.
    QWidget *NeueMischungMitName(const char *name)
    {
        Schreibe("tmp.pmm", MischDatei("unbenannt", DreiKomponenten()));
        CVevedView &view = Oeffne(daten() / "veved" / "tmp.pmm", true);
        view.ZeigeSeite(3);
        QWidget *feld = view.GetSonstigesSeite().control(CSonstigesPPage::IDC_NAME);
        TippeNeu(feld, name);
        return feld;
    }
    std::string NameAufDerSeite() const
    {
        return m_frame->GetView()->GetSonstigesSeite().text(CSonstigesPPage::IDC_NAME);
    }
    // Each mix saved so far: its name and how many components it holds.
    std::vector<std::string> Gespeichert() const
    {
        std::vector<std::string> d;
        for (const auto &p : Gespeicherte()) {
            const std::string text = pf::cp1252ToUtf8(pmtest::readBytes(p));
            const std::size_t a = text.find("BEZEICHNUNG=[");
            const std::size_t e = text.find("]\r\n", a);
            int komponenten = 0;
            for (std::size_t i = text.find("\nMATERIAL=["); i != std::string::npos;
                 i = text.find("\nMATERIAL=[", i + 1))
                ++komponenten;
            d.push_back((a == std::string::npos || e == std::string::npos
                             ? std::string("?")
                             : text.substr(a + 13, e - a - 13)) +
                        " / " + std::to_string(komponenten));
        }
        return d;
    }
};

// A way to the exit question, or to the save, from the field being typed in.
struct Weg
{
    const char *name;
    void (*befehl)(CMainFrame &, QWidget *feld);
    bool schliesst; // the program ends once the mix is saved
};

const Weg kWege[] = {
    // Both are the window system's request to close the window.
    {"Schließfeld, Alt+F4", [](CMainFrame &f, QWidget *) { f.windowHandle()->close(); }, true},
    {"Datei > Beenden",
     [](CMainFrame &, QWidget *feld) {
         pmtest::Taste(feld, Qt::Key_D, QStringLiteral("d"), Qt::AltModifier);
         pmtest::Taste(QApplication::activePopupWidget(), Qt::Key_B, QStringLiteral("b"));
     },
     true},
    {"Strg+S",
     [](CMainFrame &, QWidget *feld) {
         pmtest::Taste(feld, Qt::Key_S, QString(QChar(0x13)), Qt::ControlModifier);
     },
     false},
};

// The dialog shown and active: what it offers, and the keys typed into it. Once it has ended,
// the main window is active again with the focus where it was, as on a desktop.
std::string Antworte(pf::ModalDialog &dlg, CMainFrame &frame,
                     const std::function<void(pf::ModalDialog &)> &tasten)
{
    const std::string angeboten = dlg.text(CNeuesGemischDlg::IDC_NAME);
    pmtest::ZeigeAktiv(dlg);
    EXPECT_EQ(QApplication::focusWidget(), dlg.control(CNeuesGemischDlg::IDC_NAME));
    tasten(dlg);
    EXPECT_TRUE(dlg.hasEnded());
    QApplication::setActiveWindow(&frame);
    return angeboten;
}

void Return()
{
    pmtest::Taste(QApplication::focusWidget(), Qt::Key_Return, QStringLiteral("\r"));
}

} // namespace

TEST_F(SchliessenName, TheNameTakenByTheDialogIsSavedAndTheProgramEnds)
{
    const std::string omega = Zeichenmeldung(CNeuesGemischDlg::IDC_NAME, "Bezeichnung", "\u03A9");
    struct Fall
    {
        const char *name;
        const char *getippt; // on the page
        void (*tasten)(pf::ModalDialog &);
        const char *gespeichert;
        std::vector<std::string> meldungen;
    } faelle[] = {
        {"Ω überschrieben",
         "Mix \u03A9",
         [](pf::ModalDialog &) {
             pmtest::Tippe(QStringLiteral("Mix O"));
             Return();
         },
         "Mix O",
         {}},
        // The dialog refuses the offer first, then takes the corrected name.
        {"Ω erst angenommen",
         "Mix \u03A9",
         [](pf::ModalDialog &d) {
             Return();
             EXPECT_FALSE(d.hasEnded());
             EXPECT_EQ(QApplication::focusWidget(), d.control(CNeuesGemischDlg::IDC_NAME));
             pmtest::Taste(QApplication::focusWidget(), Qt::Key_A, QString(QChar(1)),
                           Qt::ControlModifier);
             pmtest::Tippe(QStringLiteral("Mix O"));
             Return();
         },
         "Mix O",
         {omega}},
        {"gültig", "Mix A", [](pf::ModalDialog &) { Return(); }, "Mix A", {}},
        {"gültig, im Dialog geändert",
         "Mix A",
         [](pf::ModalDialog &) {
             pmtest::Tippe(QStringLiteral("Mix B"));
             Return();
         },
         "Mix B",
         {}},
    };
    for (const Weg &w : kWege)
        for (const Fall &f : faelle) {
            SCOPED_TRACE(std::string(w.name) + ": " + f.name);
            for (const auto &p : Gespeicherte())
                std::filesystem::remove(p);
            QWidget *feld = NeueMischungMitName(f.getippt);
            std::vector<std::string> angeboten;
            pf::MessageScript boxen;
            pf::ModalDriverScope fahrer([&](pf::ModalDialog &d) {
                ASSERT_EQ(d.templateId(), CNeuesGemischDlg::IDD);
                angeboten.push_back(Antworte(d, *m_frame, f.tasten));
            });
            w.befehl(*m_frame, feld);

            EXPECT_EQ(angeboten, std::vector<std::string>{f.getippt});
            std::vector<std::string> meldungen;
            for (const pf::MessageRecord &b : boxen.boxes())
                meldungen.push_back(b.text);
            EXPECT_EQ(meldungen, f.meldungen);
            EXPECT_EQ(Gespeichert(), std::vector<std::string>{std::string(f.gespeichert) + " / 3"});
            EXPECT_EQ(m_frame->isVisible(), !w.schliesst);
            if (!w.schliesst) {
                // The page and the title show the saved name; the close then has nothing to
                // ask and nothing to write.
                EXPECT_EQ(NameAufDerSeite(), f.gespeichert);
                EXPECT_EQ(m_frame->GetView()->GetTitel(),
                          std::string("pramo Mischmodul  -  ") + f.gespeichert);
                EXPECT_EQ(QApplication::focusWidget(), feld);
                const std::vector<std::filesystem::path> datei = Gespeicherte();
                const std::string vorher = datei.empty() ? "" : pmtest::readBytes(datei[0]);
                m_frame->windowHandle()->close();
                EXPECT_FALSE(m_frame->isVisible());
                EXPECT_EQ(angeboten.size(), 1u);
                EXPECT_EQ(Gespeicherte(), datei);
                if (!datei.empty())
                    EXPECT_EQ(pmtest::readBytes(datei[0]), vorher);
            }
            m_frame.reset();
        }
}

TEST_F(SchliessenName, AbbrechenKeepsTheWindowAndTheMixNichtSpeichernEndsWithoutWriting)
{
    struct Antwort
    {
        const char *name;
        void (*tasten)(pf::ModalDialog &);
        bool verworfen; // "Nicht speichern": the program ends, the mix is not written
    } antworten[] = {
        {"Abbrechen",
         [](pf::ModalDialog &d) {
             pmtest::Tippe(QStringLiteral("Mix O"));
             pmtest::Klicke(d.control(pf::IdCancel));
         },
         false},
        {"Escape",
         [](pf::ModalDialog &) {
             pmtest::Tippe(QStringLiteral("Mix O"));
             pmtest::Taste(QApplication::focusWidget(), Qt::Key_Escape);
         },
         false},
        {"Nicht speichern",
         [](pf::ModalDialog &d) {
             pmtest::Klicke(d.control(CNeuesGemischDlg::IDC_NICHT_SPEICHERN));
         },
         true},
    };
    for (const Weg &w : kWege)
        for (const Antwort &a : antworten) {
            SCOPED_TRACE(std::string(w.name) + ": " + a.name);
            const std::string tmp = MischDatei("unbenannt", DreiKomponenten());
            QWidget *feld = NeueMischungMitName("Mix \u03A9");
            pf::MessageScript boxen;
            {
                pf::ModalDriverScope fahrer(
                    [&](pf::ModalDialog &d) { Antworte(d, *m_frame, a.tasten); });
                w.befehl(*m_frame, feld);
            }
            EXPECT_TRUE(boxen.boxes().empty());
            EXPECT_TRUE(Gespeicherte().empty());
            EXPECT_EQ(pmtest::readBytes(daten() / "veved" / "tmp.pmm"), tmp);
            EXPECT_EQ(m_frame->isVisible(), !(a.verworfen && w.schliesst));
            if (!m_frame->isVisible()) {
                m_frame.reset();
                continue;
            }
            // Nothing is lost: the name as typed, in the field that had the focus; the next
            // close asks again and saves the mix under the name then given.
            EXPECT_EQ(NameAufDerSeite(), "Mix \u03A9");
            EXPECT_EQ(QApplication::focusWidget(), feld);
            std::vector<std::string> angeboten;
            pf::ModalDriverScope fahrer([&](pf::ModalDialog &d) {
                angeboten.push_back(Antworte(d, *m_frame, [](pf::ModalDialog &) {
                    pmtest::Tippe(QStringLiteral("Mix O"));
                    Return();
                }));
            });
            m_frame->windowHandle()->close();
            EXPECT_EQ(angeboten, std::vector<std::string>{"Mix \u03A9"});
            EXPECT_FALSE(m_frame->isVisible());
            EXPECT_EQ(Gespeichert(), std::vector<std::string>{"Mix O / 3"});
            for (const auto &p : Gespeicherte())
                std::filesystem::remove(p);
            m_frame.reset();
        }
}
