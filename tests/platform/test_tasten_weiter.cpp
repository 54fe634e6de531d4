#include "Tippen.h"
#include "name_ort_dialog.h"
#include "platform/ControlsLayout.h"
#include "platform/Dialog.h"
#include "platform/DialogFormView.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QToolTip>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The keys go on where they were: a text the program puts into a number field is no refused
// key, a refused key never enters the field, and a command or another window that takes the
// field being typed in leaves the user's text and cursor as they were.

namespace {

using dialogtest::GespeichertDlg;
using dialogtest::ZahlDlg;

const char *const kUnsigned = "Hier nur eine Zahl: Ziffern und ein Komma.";
const char *const kSigned = "Hier nur eine Zahl: Ziffern, ein Komma und ein Minus davor.";

// Counts the refusals of the number fields of a window: each one rings and notes.
struct Abweisungen
{
    explicit Abweisungen(pf::ControlHost &w)
    {
        for (const int id : {ZahlDlg::IdMasse, ZahlDlg::IdDifferenz})
            QObject::connect(w.controlAs<QLineEdit>(id), &QLineEdit::inputRejected,
                             [this] { ++anzahl; });
    }
    int anzahl = 0;
};

// The number dialogs here take a name of four characters at most.
constexpr int kNamenLaenge = 4;

TEST(TastenWeiter, AStoredTextThatIsNoNumberOpensWithoutBellOrNote)
{
    const char *const texte[] = {"-", "--", "n.b.", "12,5 g", " 7 ", "-3,0"};
    for (const char *text : texte) {
        SCOPED_TRACE(text);
        pmtest::VersteckeHinweis();
        GespeichertDlg dlg(kNamenLaenge);
        dlg.m_masse = text;
        dlg.m_differenz = text;
        Abweisungen abgewiesen(dlg);
        pf::MessageScript boxen;
        pf::ModalDriverScope treiber([&](pf::ModalDialog &fenster) {
            pmtest::ZeigeAktiv(fenster);
            EXPECT_EQ(fenster.text(ZahlDlg::IdMasse), text);
            EXPECT_EQ(fenster.text(ZahlDlg::IdDifferenz), text);
            // The program fills the fields again while the window shows.
            fenster.setText(ZahlDlg::IdMasse, "--");
            fenster.setText(ZahlDlg::IdDifferenz, text);
            EXPECT_EQ(abgewiesen.anzahl, 0);
            EXPECT_EQ(pmtest::Hinweis(), "");
            // Untouched, OK gives the stored texts back as they were.
            pmtest::Klicke(fenster.control(pf::IdOk));
        });
        EXPECT_EQ(dlg.doModal(), pf::IdOk);
        EXPECT_EQ(dlg.m_masse, "--");
        EXPECT_EQ(dlg.m_differenz, text);
        EXPECT_TRUE(boxen.boxes().empty());
    }
}

TEST(TastenWeiter, ARefusedKeyNeverEntersAFieldThatHoldsAStoredTextAndOnlyItIsNoted)
{
    enum Weg { Tasten, Einfuegen };
    struct Fall
    {
        const char *name;
        int id;
        const char *gespeichert;
        bool ende;       // the cursor at the end; else the whole text selected, as it opens
        Weg weg;         // typed key by key, or pasted with Ctrl+V
        const char *was; // the keys or the pasted text; "\b" is Backspace
        const char *gezeigt;
        const char *hinweis; // the note; empty: none
    } faelle[] = {
        {"x über dem markierten Minus", ZahlDlg::IdMasse, "-", false, Tasten, "x", "-", kUnsigned},
        {"x hinter dem Minus", ZahlDlg::IdMasse, "-", true, Tasten, "x", "-", kUnsigned},
        {"x hinter n.b.", ZahlDlg::IdMasse, "n.b.", true, Tasten, "x", "n.b.", kUnsigned},
        {"x hinter 12,5 g", ZahlDlg::IdMasse, "12,5 g", true, Tasten, "x", "12,5 g", kUnsigned},
        {"Text eingefügt über n.b.", ZahlDlg::IdDifferenz, "n.b.", false, Einfuegen, "ca. 5",
         "n.b.", kSigned},
        {"x über dem markierten Minus, mit Vorzeichen", ZahlDlg::IdDifferenz, "-", false, Tasten,
         "x", "-", kSigned},
        // What a number holds goes in, the stored text is corrected without a word.
        {"Ziffern über dem markierten Minus", ZahlDlg::IdMasse, "-", false, Tasten, "2612", "2612",
         ""},
        {"Zahl eingefügt über n.b.", ZahlDlg::IdMasse, "n.b.", false, Einfuegen, "12,5", "12,5",
         ""},
        {"Einheit gelöscht", ZahlDlg::IdMasse, "12,5 g", true, Tasten, "\b", "12,5", ""},
        {"n.b. gelöscht und Ziffern", ZahlDlg::IdMasse, "n.b.", true, Tasten, "\b\b\b\b7", "7", ""},
        {"Minus vor der Zahl", ZahlDlg::IdDifferenz, "-", true, Tasten, "3,5", "-3,5", ""},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        pmtest::VersteckeHinweis();
        GespeichertDlg dlg(kNamenLaenge);
        (f.id == ZahlDlg::IdMasse ? dlg.m_masse : dlg.m_differenz) = f.gespeichert;
        Abweisungen abgewiesen(dlg);
        std::string gezeigt, hinweis;
        pf::ModalDriverScope treiber([&](pf::ModalDialog &fenster) {
            pmtest::ZeigeAktiv(fenster);
            auto *feld = fenster.controlAs<QLineEdit>(f.id);
            feld->setFocus(Qt::TabFocusReason);
            feld->selectAll();
            if (f.ende)
                pmtest::Taste(feld, Qt::Key_End);
            if (f.weg == Einfuegen) {
                QApplication::clipboard()->setText(QString::fromUtf8(f.was));
                pmtest::Taste(feld, Qt::Key_V, QString(QChar(22)), Qt::ControlModifier);
            } else {
                for (const char *c = f.was; *c; ++c)
                    if (*c == '\b')
                        pmtest::Taste(feld, Qt::Key_Backspace);
                    else
                        pmtest::Tippe(QString(QChar(*c)));
            }
            gezeigt = feld->text().toStdString();
            hinweis = pmtest::Hinweis();
            fenster.endDialog(pf::IdCancel);
        });
        dlg.doModal();
        EXPECT_EQ(gezeigt, f.gezeigt);
        EXPECT_EQ(hinweis, f.hinweis);
        EXPECT_EQ(abgewiesen.anzahl, *f.hinweis ? 1 : 0);
    }
}

TEST(TastenWeiter, AStoredTextLongerThanTheLimitCanBeShortenedButNotLengthened)
{
    GespeichertDlg dlg(kNamenLaenge);
    dlg.m_name = "Labor Nord";
    std::vector<std::string> gezeigt;
    pf::ModalDriverScope treiber([&](pf::ModalDialog &fenster) {
        pmtest::ZeigeAktiv(fenster);
        auto *feld = fenster.controlAs<QLineEdit>(ZahlDlg::IdName);
        feld->setFocus(Qt::TabFocusReason);
        pmtest::Taste(feld, Qt::Key_End);
        pmtest::Taste(feld, Qt::Key_Backspace);
        gezeigt.push_back(feld->text().toStdString());
        pmtest::Tippe(QStringLiteral("x"));
        gezeigt.push_back(feld->text().toStdString());
        pmtest::Taste(feld, Qt::Key_A, QString(QChar(1)), Qt::ControlModifier);
        pmtest::Tippe(QStringLiteral("Nord1"));
        gezeigt.push_back(feld->text().toStdString());
        fenster.endDialog(pf::IdCancel);
    });
    dlg.doModal();
    EXPECT_EQ(gezeigt, (std::vector<std::string>{"Labor Nor", "Labor Nor", "Nord"}));
}

// A view whose fields are rewritten when they are left, as the mix and sieving programs
// rewrite theirs: a price with two decimals, a name and a remark without trailing blanks. Its
// recomputation fills every field again from what it holds.
class Ansicht : public pf::FormView
{
public:
    static constexpr int IdPreis = 1001, IdName = 1003, IdBemerkung = 1005;
    Ansicht() : pf::FormView(720)
    {
        setLayout(pf::vbox(
            {pf::form({{addStatic(1000, "Preis:"), addEdit(IdPreis, pf::EditNumber)},
                       {addStatic(1002, "Name:"), addEdit(IdName)},
                       {addStatic(1004, "Bemerkung:"), addEdit(IdBemerkung, pf::EditMultiLine)}}),
             addEdit(1007)}));
        initialUpdate();
    }
    std::string m_preis, m_name, m_bemerkung;
    std::vector<int> m_verlassen;

    void Neuberechnen()
    {
        setText(IdPreis, m_preis);
        setText(IdName, m_name);
        setText(IdBemerkung, m_bemerkung);
    }

protected:
    void onCommand(int id, pf::Notify code) override
    {
        if (code != pf::Notify::KillFocus)
            return;
        m_verlassen.push_back(id);
        if (id == IdPreis) {
            const QString t = QString::fromStdString(text(id));
            m_preis =
                t.isEmpty() ? std::string() : QString::number(t.toDouble(), 'f', 2).toStdString();
        } else if (id == IdName || id == IdBemerkung) {
            std::string &wert = id == IdName ? m_name : m_bemerkung;
            wert = text(id);
            while (!wert.empty() &&
                   (wert.back() == ' ' || wert.back() == '\n' || wert.back() == '\r'))
                wert.pop_back();
        } else {
            return;
        }
        Neuberechnen();
    }
};

std::string Gezeigt(QWidget *feld)
{
    if (auto *zeile = qobject_cast<QLineEdit *>(feld))
        return zeile->text().toStdString();
    return static_cast<QPlainTextEdit *>(feld)->toPlainText().toStdString();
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

// What takes the field while the user stays in it.
enum class Unterbrechung { Befehl, AnderesFenster, Menueleiste };

const char *Name(Unterbrechung u)
{
    switch (u) {
    case Unterbrechung::Befehl:
        return "Befehl";
    case Unterbrechung::AnderesFenster:
        return "anderes Fenster";
    case Unterbrechung::Menueleiste:
        return "Menüleiste";
    }
    return "";
}

void Unterbreche(QMainWindow &fenster, Ansicht &ansicht, Unterbrechung u)
{
    switch (u) {
    case Unterbrechung::Befehl:
        // A save: the field is handed over, then the window works with all its fields.
        pf::ControlHost::leaveFocusedField(&fenster);
        ansicht.Neuberechnen();
        break;
    case Unterbrechung::AnderesFenster: {
        QWidget anderes;
        anderes.show();
        QApplication::setActiveWindow(&anderes);
        QApplication::processEvents();
        QApplication::setActiveWindow(&fenster);
        QApplication::processEvents();
        break;
    }
    case Unterbrechung::Menueleiste: {
        QWidget *feld = QApplication::focusWidget();
        fenster.menuBar()->setFocus(Qt::MenuBarFocusReason);
        ansicht.Neuberechnen();
        feld->setFocus(Qt::MenuBarFocusReason);
        break;
    }
    }
}

TEST(TastenWeiter, WhatTakesTheFieldBeingTypedInLeavesTheTextAndTheCursorAsTheUserLeftThem)
{
    struct Fall
    {
        const char *name;
        int id;
        const char *erst, *dann;
        const char *genommen;  // what the window took when it was interrupted
        const char *gezeigt;   // what the field shows after the keys that followed
        const char *verlassen; // what it shows once left with Tab, and what the window holds
    } faelle[] = {
        {"Bemerkung mit Zeilenumbruch", Ansicht::IdBemerkung, "Erste Zeile\n", "Zweite Zeile",
         "Erste Zeile", "Erste Zeile\nZweite Zeile", "Erste Zeile\nZweite Zeile"},
        {"Bemerkung mit Blank", Ansicht::IdBemerkung, "Lieferung ab KW ", "12", "Lieferung ab KW",
         "Lieferung ab KW 12", "Lieferung ab KW 12"},
        {"Name mit Blank", Ansicht::IdName, "abc ", "12", "abc", "abc 12", "abc 12"},
        {"Preis", Ansicht::IdPreis, "1", "2", "1.00", "12", "12.00"},
        {"Preis mit Komma", Ansicht::IdPreis, "2612,", "5", "2612.00", "2612,5", "2612.50"},
    };
    for (const Unterbrechung u :
         {Unterbrechung::Befehl, Unterbrechung::AnderesFenster, Unterbrechung::Menueleiste})
        for (const Fall &f : faelle) {
            SCOPED_TRACE(std::string(Name(u)) + ": " + f.name);
            QMainWindow fenster;
            fenster.menuBar()->addMenu(QStringLiteral("&Datei"));
            auto *ansicht = new Ansicht;
            fenster.setCentralWidget(ansicht);
            pmtest::ZeigeAktiv(fenster);
            QWidget *feld = ansicht->control(f.id);
            feld->setFocus(Qt::MouseFocusReason);
            Tasten(f.erst);
            ansicht->m_verlassen.clear();
            Unterbreche(fenster, *ansicht, u);
            EXPECT_EQ(ansicht->m_verlassen, std::vector<int>{f.id});
            // The window holds the rewritten text; the field shows what was typed.
            EXPECT_EQ(ansicht->text(f.id), f.genommen);
            EXPECT_EQ(Gezeigt(feld), QString::fromUtf8(f.erst).toStdString());
            EXPECT_EQ(QApplication::focusWidget(), feld);
            // Nothing typed since: a second interruption hands nothing over.
            Unterbreche(fenster, *ansicht, u);
            EXPECT_EQ(ansicht->m_verlassen, std::vector<int>{f.id});
            Tasten(f.dann);
            EXPECT_EQ(Gezeigt(feld), f.gezeigt);
            pmtest::Taste(feld, Qt::Key_Tab);
            EXPECT_NE(QApplication::focusWidget(), feld);
            EXPECT_EQ(Gezeigt(feld), f.verlassen);
            EXPECT_EQ(ansicht->text(f.id), QString::fromUtf8(f.verlassen)
                                               .replace(u'\n', QStringLiteral("\r\n"))
                                               .toStdString());
        }
}

TEST(TastenWeiter, AFieldHandedOverShowsItsStoredFormWhenLeftWithoutMoreKeys)
{
    for (const Unterbrechung u : {Unterbrechung::Befehl, Unterbrechung::AnderesFenster}) {
        SCOPED_TRACE(Name(u));
        QMainWindow fenster;
        auto *ansicht = new Ansicht;
        fenster.setCentralWidget(ansicht);
        pmtest::ZeigeAktiv(fenster);
        auto *feld = ansicht->controlAs<QLineEdit>(Ansicht::IdPreis);
        feld->setFocus(Qt::MouseFocusReason);
        Tasten("7,5");
        // The cursor within the text, two characters selected backwards.
        feld->setSelection(3, -2);
        Unterbreche(fenster, *ansicht, u);
        EXPECT_EQ(feld->text().toStdString(), "7,5");
        EXPECT_EQ(feld->cursorPosition(), 1);
        EXPECT_EQ(feld->selectedText().toStdString(), ",5");
        Tasten("0");
        EXPECT_EQ(feld->text().toStdString(), "70");
        // Without keys after the next interruption, a click elsewhere shows the stored form.
        Unterbreche(fenster, *ansicht, u);
        EXPECT_EQ(feld->text().toStdString(), "70");
        pmtest::Klicke(ansicht->control(1007));
        EXPECT_EQ(feld->text().toStdString(), "70.00");
        EXPECT_EQ(ansicht->m_preis, "70.00");
    }
}

TEST(TastenWeiter, AnUntouchedFieldIsNotHandedOverWhenTheWindowLosesTheActivation)
{
    QMainWindow fenster;
    auto *ansicht = new Ansicht;
    fenster.setCentralWidget(ansicht);
    ansicht->m_preis = "4,9"; // as another program wrote it
    ansicht->Neuberechnen();
    pmtest::ZeigeAktiv(fenster);
    auto *feld = ansicht->controlAs<QLineEdit>(Ansicht::IdPreis);
    feld->setFocus(Qt::MouseFocusReason);
    feld->setCursorPosition(1);
    ansicht->m_verlassen.clear();
    Unterbreche(fenster, *ansicht, Unterbrechung::AnderesFenster);
    EXPECT_TRUE(ansicht->m_verlassen.empty());
    EXPECT_EQ(feld->text().toStdString(), "4,9");
    EXPECT_EQ(feld->cursorPosition(), 1);
}

TEST(TastenWeiter, ATextTheProgramSetsAfterAHandOverReplacesWhatWasTyped)
{
    // A window that fills a field anew (an entry aid) shows its text, and the user's is gone.
    QMainWindow fenster;
    auto *ansicht = new Ansicht;
    fenster.setCentralWidget(ansicht);
    pmtest::ZeigeAktiv(fenster);
    QWidget *feld = ansicht->control(Ansicht::IdName);
    feld->setFocus(Qt::MouseFocusReason);
    Tasten("abc ");
    Unterbreche(fenster, *ansicht, Unterbrechung::Befehl);
    ansicht->setText(Ansicht::IdName, "Neu");
    EXPECT_EQ(Gezeigt(feld), "Neu");
    EXPECT_EQ(ansicht->text(Ansicht::IdName), "Neu");
    pmtest::Taste(feld, Qt::Key_Tab);
    EXPECT_EQ(Gezeigt(feld), "Neu");
}

} // namespace
