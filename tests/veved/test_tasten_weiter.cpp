#include "MainFrame.h"
#include "SchieberPPage.h"
#include "SonstigesPPage.h"
#include "Tippen.h"
#include "VevedFixture.h"
#include "VevedView.h"
#include "hauptfenster_support.h"
#include "platform/Codec.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/Print.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <deque>
#include <functional>

// The keys go on where they were: after a save, a preview, a close answered "Abbrechen" or
// another window took the field being typed in, the next keys continue the user's text, and the
// field shows its stored form once he leaves it.

using namespace vevedtest;
using veved::CMainFrame;
using veved::CSchieberPPage;
using veved::CSonstigesPPage;
using veved::CVevedView;

namespace {

class TastenWeiter : public HauptfensterFixture
{
public:
    using VevedFixture::daten;
};

std::string Gezeigt(QWidget *feld)
{
    if (auto *zeile = qobject_cast<QLineEdit *>(feld))
        return zeile->text().toStdString();
    return static_cast<QPlainTextEdit *>(feld)->toPlainText().toStdString();
}

int Cursor(QWidget *feld)
{
    if (auto *zeile = qobject_cast<QLineEdit *>(feld))
        return zeile->cursorPosition();
    return static_cast<QPlainTextEdit *>(feld)->textCursor().position();
}

// Keys into the field that has the focus; "\n" is Return.
void Tasten(const char *text)
{
    for (const QChar c : QString::fromUtf8(text))
        if (c == u'\n')
            pmtest::Taste(QApplication::focusWidget(), Qt::Key_Return, QStringLiteral("\r"));
        else
            pmtest::Tippe(QString(c));
}

// What takes the field; temporary: the mix comes from the main program, unsaved.
struct Unterbrechung
{
    const char *name;
    bool temporaer;
    std::function<void(TastenWeiter &, CMainFrame &)> tue;
    bool speichert; // writes the mix file
};

const Unterbrechung kUnterbrechungen[] = {
    {"Strg+S", false, [](TastenWeiter &, CMainFrame &f) { f.OnBefehl(57603); }, true},
    {"Strg+S, neue Mischung", true, [](TastenWeiter &, CMainFrame &f) { f.OnBefehl(57603); }, true},
    {"Seitenansicht", false,
     [](TastenWeiter &t, CMainFrame &f) { Seitenansicht(f, t.daten() / "vorschau.pdf"); }, false},
    {"Schließen, Abbrechen", true, [](TastenWeiter &, CMainFrame &f) { EXPECT_FALSE(f.close()); },
     false},
    {"anderes Fenster", false,
     [](TastenWeiter &, CMainFrame &f) {
         QWidget anderes;
         anderes.show();
         QApplication::setActiveWindow(&anderes);
         QApplication::processEvents();
         QApplication::setActiveWindow(&f);
         QApplication::processEvents();
     },
     false},
};

} // namespace

TEST_F(TastenWeiter, AfterACommandOrAnotherWindowTookTheFieldTheKeysContinueTheUsersText)
{
    struct Fall
    {
        Feld feld;
        const char *erst, *dann;
        const char *genommen;    // in the file the command saved
        const char *gezeigt;     // the field after the keys that followed
        const char *verlassen;   // the field once left with Tab
        const char *gespeichert; // in the file saved after that
    } const faelle[] = {
        {kBemerkung, "Erste Zeile\n", "Zweite Zeile", "BEMERKUNG=[Erste Zeile{{{CRLF}}}{{{CRLF}}}]",
         "Erste Zeile\nZweite Zeile", "Erste Zeile\nZweite Zeile",
         "BEMERKUNG=[Erste Zeile{{{CRLF}}}Zweite Zeile{{{CRLF}}}]"},
        {kBemerkung, "Lieferung ab KW ", "12", "BEMERKUNG=[Lieferung ab KW{{{CRLF}}}{{{CRLF}}}]",
         "Lieferung ab KW 12", "Lieferung ab KW 12",
         "BEMERKUNG=[Lieferung ab KW 12{{{CRLF}}}{{{CRLF}}}]"},
        {kBezeichnung, "abc ", "12", "BEZEICHNUNG=[abc ]", "abc 12", "abc 12",
         "BEZEICHNUNG=[abc 12]"},
        {kPreis, "1", "2", "[400|1|0][1.00|]", "12", "12.00", "[400|1|0][12.00|]"},
    };
    for (const Unterbrechung &u : kUnterbrechungen)
        for (const Fall &f : faelle) {
            SCOPED_TRACE(std::string(u.name) + ": " + f.feld.name + " " + f.erst);
            for (const auto &p : Gespeicherte())
                std::filesystem::remove(p);
            const std::filesystem::path pfad =
                Schreibe(u.temporaer ? "tmp.pmm" : "gespeichert.pmm",
                         MischDatei("Gespeichert", DreiKomponenten()));
            CVevedView &view = Oeffne(pfad, u.temporaer);
            // The name dialog of a new mix: the close's is cancelled, every other confirmed.
            const bool abbrechen = std::string(u.name).find("Abbrechen") != std::string::npos;
            int dialoge = 0;
            pf::ModalDriverScope fahrer([&](pf::ModalDialog &w) {
                w.press(abbrechen && dialoge++ == 0 ? pf::IdCancel : pf::IdOk);
            });
            view.ZeigeSeite(f.feld.seite);
            QWidget *feld = f.feld.finde(view);
            TippeNeu(feld, "");
            Tasten(f.erst);
            pf::MessageScript boxen;
            u.tue(*this, *m_frame);
            EXPECT_TRUE(boxen.boxes().empty());
            ASSERT_EQ(QApplication::focusWidget(), feld);
            // Where the user left it: his text, the cursor behind it.
            EXPECT_EQ(Gezeigt(feld), f.erst);
            EXPECT_EQ(Cursor(feld), QString::fromUtf8(f.erst).size());
            const auto datei = [&] {
                const std::vector<std::filesystem::path> neu = Gespeicherte();
                const std::filesystem::path p = u.temporaer && !neu.empty() ? neu.front() : pfad;
                return pf::cp1252ToUtf8(pmtest::readBytes(p));
            };
            if (u.speichert) {
                EXPECT_NE(datei().find(f.genommen), std::string::npos) << datei();
            }
            Tasten(f.dann);
            EXPECT_EQ(Gezeigt(feld), f.gezeigt);
            pmtest::Taste(feld, Qt::Key_Tab);
            EXPECT_NE(QApplication::focusWidget(), feld);
            EXPECT_EQ(Gezeigt(feld), f.verlassen);
            m_frame->OnBefehl(57603);
            EXPECT_NE(datei().find(f.gespeichert), std::string::npos) << datei();
            EXPECT_TRUE(boxen.boxes().empty());
            m_frame.reset();
        }
}

TEST_F(TastenWeiter, ANameOrHeaderLeftShowsWhatTheMixStores)
{
    // The files hold no '|' and give brackets as parentheses: the field left says so.
    const std::filesystem::path pfad =
        Schreibe("gespeichert.pmm", MischDatei("Gespeichert", DreiKomponenten()));
    CVevedView &view = Oeffne(pfad, false);
    view.ZeigeSeite(3);
    for (const int id : {CSonstigesPPage::IDC_NAME, CSonstigesPPage::IDC_KOPF_LINKS,
                         CSonstigesPPage::IDC_KOPF_RECHTS}) {
        SCOPED_TRACE(id);
        QWidget *feld = view.GetSonstigesSeite().control(id);
        TippeNeu(feld, "");
        Tasten("Werk [Süd]|X");
        pmtest::Taste(feld, Qt::Key_Tab);
        EXPECT_EQ(Gezeigt(feld), "Werk (Süd)X");
    }
    pf::MessageScript boxen;
    m_frame->OnBefehl(57603);
    const std::string datei = pf::cp1252ToUtf8(pmtest::readBytes(pfad));
    EXPECT_NE(datei.find("BEZEICHNUNG=[Werk (Süd)X]"), std::string::npos) << datei;
    EXPECT_TRUE(boxen.boxes().empty());
}
