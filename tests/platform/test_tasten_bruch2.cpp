/*
 * Checks how line edits and a multi-line field react to undo and redo over a stored text, to a
 * length limit, and to keys that go on after another window or the menu bar took the focus. The
 * helper Tasten turns a short key script into simulated key events for every test here. Each test
 * builds a dialog (GespeichertDlg, TagDlg) and drives it from a ModalDriverScope callback, or
 * shows a form view (Bemerkung, TagAnsicht) in a QMainWindow and types into it directly. The tests
 * record what the fields show, where the cursor is and which values the fields' signals reported,
 * then compare those with the table rows. kTagFaelle feeds both date-and-time tests, so one row
 * checks a dialog and a main window alike.
 */
#include "Tippen.h"
#include "name_ort_dialog.h"
#include "platform/ControlsLayout.h"
#include "platform/DateField.h"
#include "platform/Dialog.h"
#include "platform/DialogFormView.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QToolTip>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Keys that bring back what a field held, and keys into a full multi-line field: a refused key
// never enters, and a key into a full field loses nothing of what it holds.

namespace {

using dialogtest::GespeichertDlg;
using dialogtest::ZahlDlg;

// Keys into the field that has the focus: "\b" Backspace, "^A" select all, "^Z" undo,
// "^Y" redo, "^V" paste, "\x1b" End; any other character is typed.
void Tasten(QWidget *feld, const std::string &tasten)
{
    // The index also moves inside the loop, because "^" and the letter after it make up one key.
    for (std::size_t i = 0; i < tasten.size(); ++i) {
        const char c = tasten[i];
        // A "^" at the very end of the script has no letter after it, so it falls through and is
        // typed as a "^".
        if (c == '^' && i + 1 < tasten.size()) {
            const char k = tasten[++i];
            // This gives the control character that Ctrl with the letter produces: 'A' gives 1,
            // 'V' gives 22, 'Z' gives 26.
            const QString text(QChar(k - 'A' + 1));
            // Redo is sent as Ctrl+Shift+Z, not Ctrl+Y. The other letters rely on Qt's letter key
            // codes being consecutive, so 'V' maps to Qt::Key_A + 21 = Qt::Key_V.
            if (k == 'Y')
                pmtest::Taste(feld, Qt::Key_Z, QString(QChar(26)),
                              Qt::ControlModifier | Qt::ShiftModifier);
            else
                pmtest::Taste(feld, Qt::Key_A + (k - 'A'), text, Qt::ControlModifier);
        } else if (c == '\b') {
            pmtest::Taste(feld, Qt::Key_Backspace);
        } else if (c == '\x1b') {
            pmtest::Taste(feld, Qt::Key_End);
        } else if (c == '\n') {
            // A "\n" becomes Return carrying "\r", which the multi-line cases use; the list of
            // keys above leaves it out.
            pmtest::Taste(feld, Qt::Key_Return, QStringLiteral("\r"));
        } else {
            // Any other byte is typed as a single character, so scripts here stay in ASCII.
            pmtest::Tippe(QString(QChar(c)));
        }
    }
}

// Trace of the first row: "7" replaces the selected "n.b.", "^Z" brings "n.b." back, End moves the
// cursor behind it, and "x" is refused once, so the field still shows "n.b.".
TEST(TastenBruch2, UndoBackToAStoredTextLeavesTheFieldRefusingWhatItRefusedBefore)
{
    struct Fall
    {
        const char *name;
        int id;
        const char *gespeichert;
        const char *tasten; // into the field as it opens, its text selected
        const char *gezeigt;
        int abgewiesen; // keys refused, each with the bell and the note
    } const faelle[] = {
        {"n.b. korrigiert, zurück, x", ZahlDlg::IdMasse, "n.b.", "7^Z\x1bx", "n.b.", 1},
        {"n.b. korrigiert, zurück, Ziffer", ZahlDlg::IdMasse, "n.b.",
         "7^Z\x1b"
         "5",
         "n.b.", 1},
        {"Minus korrigiert, zurück, x", ZahlDlg::IdDifferenz, "-", "3^Zx", "-", 1},
        {"12,5 g korrigiert, zurück, g", ZahlDlg::IdMasse, "12,5 g", "7^Z\x1bg", "12,5 g", 1},
        {"zurück und wieder vor, x", ZahlDlg::IdMasse, "n.b.", "7^Z^Yx", "7", 1},
        {"zurück, alles markiert, Zahl", ZahlDlg::IdMasse, "n.b.", "7^Z^A8x", "8", 1},
        {"Zahl, zweites Komma, zurück", ZahlDlg::IdMasse, "", "12,5,^Z7", "7", 1},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        pmtest::VersteckeHinweis();
        GespeichertDlg dlg;
        (f.id == ZahlDlg::IdMasse ? dlg.m_masse : dlg.m_differenz) = f.gespeichert;
        int abgewiesen = 0;
        std::string gezeigt;
        pf::ModalDriverScope treiber([&](pf::ModalDialog &fenster) {
            pmtest::ZeigeAktiv(fenster);
            auto *feld = fenster.controlAs<QLineEdit>(f.id);
            // Connected before any key is sent, so every rejection of this run is counted. A new
            // dialog per row means there is no connection left over from an earlier row.
            QObject::connect(feld, &QLineEdit::inputRejected, [&] { ++abgewiesen; });
            feld->setFocus(Qt::TabFocusReason);
            // Selecting everything lets the first key of the script replace the stored text, as an
            // opening window would.
            feld->selectAll();
            Tasten(feld, f.tasten);
            gezeigt = feld->text().toStdString();
            fenster.endDialog(pf::IdCancel);
        });
        dlg.doModal();
        EXPECT_EQ(gezeigt, f.gezeigt);
        EXPECT_EQ(abgewiesen, f.abgewiesen);
    }
}

// A form view with a multi-line field limited to twelve characters; geaendert counts only that
// field's EditChanged notifications.
class Bemerkung : public pf::FormView
{
public:
    static constexpr int IdBemerkung = 1001;
    Bemerkung() : pf::FormView(720)
    {
        setLayout(pf::vbox({addStatic(1000, "Bemerkung:"), addEdit(IdBemerkung, pf::EditMultiLine),
                            addEdit(1002)}));
        // The newline counts as one character, so "abcdef\nghijk" already fills the limit of 12.
        setLimit(IdBemerkung, 12);
        initialUpdate();
    }
    int geaendert = 0;

protected:
    void onCommand(int id, pf::Notify code) override
    {
        if (id == IdBemerkung && code == pf::Notify::EditChanged)
            ++geaendert;
    }
};

TEST(TastenBruch2, AKeyIntoAFullMultiLineFieldLosesNothingOfItAndTheKeysGoOnAtTheCursor)
{
    struct Fall
    {
        const char *name;
        const char *gespeichert;
        int cursor;
        const char *einfuegen; // the clipboard for "^V"
        const char *tasten;
        const char *gezeigt;
        int cursorDanach;
    } const faelle[] = {
        {"voll, Buchstabe in der Mitte", "abcdef\nghijk", 2, "", "XY", "abcdef\nghijk", 2},
        {"voll, Zeilenumbruch in der Mitte", "abcdef\nghijk", 3, "", "\n", "abcdef\nghijk", 3},
        {"fast voll, zwei Buchstaben", "abcdefghij", 2, "", "XYZ", "abXYcdefghij", 4},
        {"fast voll, Einfügen", "abcdefghij", 2, "XYZ", "^V", "abXYcdefghij", 4},
        {"voll, markiert überschrieben", "abcdefghijkl", 0, "", "^AX", "X", 1},
        // A longer text the program put there can be shortened, not lengthened.
        {"zu lang gespeichert, Buchstabe", "abcdefghijklmn", 14, "", "X", "abcdefghijklmn", 14},
        {"zu lang gespeichert, gelöscht", "abcdefghijklmn", 14, "", "\b\bX", "abcdefghijkl", 12},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        QMainWindow fenster;
        auto *ansicht = new Bemerkung;
        fenster.setCentralWidget(ansicht);
        // The text is put in by the program, so a stored text longer than the limit is kept whole,
        // as the "zu lang" rows expect.
        ansicht->setText(Bemerkung::IdBemerkung, f.gespeichert);
        pmtest::ZeigeAktiv(fenster);
        auto *feld = ansicht->controlAs<QPlainTextEdit>(Bemerkung::IdBemerkung);
        // The field needs the focus before the cursor is placed; the keys then start at that
        // position.
        feld->setFocus(Qt::MouseFocusReason);
        QTextCursor c = feld->textCursor();
        c.setPosition(f.cursor);
        feld->setTextCursor(c);
        // The clipboard is set in every row, and is empty unless the row pastes, so nothing
        // carries over from an earlier row.
        QApplication::clipboard()->setText(QString::fromUtf8(f.einfuegen));
        Tasten(feld, f.tasten);
        EXPECT_EQ(feld->toPlainText().toStdString(), f.gezeigt);
        EXPECT_EQ(feld->textCursor().position(), f.cursorDanach);
        // The view reports line breaks as "\r\n", so the expected text is converted the same way
        // before comparing.
        EXPECT_EQ(
            ansicht->text(Bemerkung::IdBemerkung),
            QString::fromUtf8(f.gezeigt).replace(u'\n', QStringLiteral("\r\n")).toStdString());
    }
}

// A day and a time typed while another window takes the keys for a while.
class TagDlg : public pf::Dialog
{
public:
    static constexpr int IdTag = 1001, IdZeit = 1003;
    TagDlg() : pf::Dialog(621, "Test")
    {
        auto *tag = addCustom(IdTag, new pf::DateField);
        tag->setOptional(true);
        QObject::connect(tag, &pf::DateField::dateChanged, this,
                         [this](QDate d) { m_genommen.push_back(d); });
        auto *zeit = addCustom(IdZeit, new pf::TimeField);
        zeit->setOptional(true);
        QObject::connect(zeit, &pf::TimeField::timeChanged, this,
                         [this](QTime t) { m_zeiten.push_back(t); });
        setLayout(pf::vbox(
            {pf::form({{addStatic(1000, "Datum:"), tag}, {addStatic(1002, "Uhrzeit:"), zeit}}),
             addOkCancel()}));
    }
    QDate m_tag;
    QTime m_zeit;
    std::vector<QDate> m_genommen;
    std::vector<QTime> m_zeiten;

protected:
    // Only saving reads the fields; loading leaves them empty.
    bool exchange(bool save) override
    {
        if (save) {
            m_tag = controlAs<pf::DateField>(IdTag)->date();
            m_zeit = controlAs<pf::TimeField>(IdZeit)->time();
        }
        return true;
    }
};

// A day and a time typed, interrupted, typed on and left with Tab.
struct TagFall
{
    const char *name;
    int id;
    const char *erst, *dann;
    const char *gezeigt;   // after the keys that followed
    const char *verlassen; // once left with Tab
};
// Row trace: "1.1.20" plus "26" shows "1.1.2026", and leaving the field writes it out in full as
// "01.01.2026".
const TagFall kTagFaelle[] = {
    {"Tag", TagDlg::IdTag, "1.1.20", "26", "1.1.2026", "01.01.2026"},
    {"Uhrzeit", TagDlg::IdZeit, "8:30", ":15", "8:30:15", "08:30:15"},
};

TEST(TastenBruch2, ADayOrTimeTypedWhileAnotherWindowTookTheKeysGoesOnWhereItWas)
{
    for (const TagFall &f : kTagFaelle) {
        SCOPED_TRACE(f.name);
        TagDlg dlg;
        std::string erst, gezeigt, verlassen;
        int cursor = -1;
        pf::ModalDriverScope treiber([&](pf::ModalDialog &fenster) {
            pmtest::ZeigeAktiv(fenster);
            auto *feld = fenster.controlAs<QLineEdit>(f.id);
            feld->setFocus(Qt::TabFocusReason);
            pmtest::Tippe(QString::fromUtf8(f.erst));
            // A second top-level widget is activated and then the dialog again, with the events
            // processed after each switch so the activation changes arrive before typing goes on.
            QWidget anderes;
            anderes.show();
            QApplication::setActiveWindow(&anderes);
            QApplication::processEvents();
            QApplication::setActiveWindow(&fenster);
            QApplication::processEvents();
            erst = feld->text().toStdString();
            cursor = feld->cursorPosition();
            pmtest::Tippe(QString::fromUtf8(f.dann));
            gezeigt = feld->text().toStdString();
            pmtest::Taste(feld, Qt::Key_Tab);
            verlassen = feld->text().toStdString();
            pmtest::Klicke(fenster.control(pf::IdOk));
        });
        EXPECT_EQ(dlg.doModal(), pf::IdOk);
        EXPECT_EQ(erst, f.erst);
        // The cursor must sit right behind the first part, so the second part continues it.
        EXPECT_EQ(cursor, int(std::string(f.erst).size()));
        EXPECT_EQ(gezeigt, f.gezeigt);
        EXPECT_EQ(verlassen, f.verlassen);
        // Only what was typed whole: the other window took nothing.
        if (f.id == TagDlg::IdTag) {
            // Exactly one date was reported, so losing activation did not hand over the half-typed
            // "1.1.20".
            EXPECT_EQ(dlg.m_tag, QDate(2026, 1, 1));
            EXPECT_EQ(dlg.m_genommen, std::vector<QDate>{QDate(2026, 1, 1)});
        } else {
            EXPECT_EQ(dlg.m_zeit, QTime(8, 30, 15));
            EXPECT_EQ(dlg.m_zeiten, std::vector<QTime>{QTime(8, 30, 15)});
        }
    }
}

// The same fields in a main window: the menu bar takes the keys for a while, as Alt does.
class TagAnsicht : public pf::FormView
{
public:
    TagAnsicht() : pf::FormView(722)
    {
        auto *tag = addCustom(TagDlg::IdTag, new pf::DateField);
        QObject::connect(tag, &pf::DateField::dateChanged, this,
                         [this](QDate d) { m_tage.push_back(d); });
        auto *zeit = addCustom(TagDlg::IdZeit, new pf::TimeField);
        QObject::connect(zeit, &pf::TimeField::timeChanged, this,
                         [this](QTime t) { m_zeiten.push_back(t); });
        setLayout(pf::vbox(
            {pf::form({{addStatic(1000, "Datum:"), tag}, {addStatic(1002, "Uhrzeit:"), zeit}}),
             addEdit(1005)}));
        initialUpdate();
    }
    std::vector<QDate> m_tage;
    std::vector<QTime> m_zeiten;
};

TEST(TastenBruch2, ADayOrTimeTypedWhileTheMenuBarTookTheKeysGoesOnWhereItWas)
{
    for (const TagFall &f : kTagFaelle) {
        SCOPED_TRACE(f.name);
        QMainWindow fenster;
        fenster.menuBar()->addMenu(QStringLiteral("&Datei"));
        auto *ansicht = new TagAnsicht;
        fenster.setCentralWidget(ansicht);
        pmtest::ZeigeAktiv(fenster);
        auto *feld = ansicht->controlAs<QLineEdit>(f.id);
        feld->setFocus(Qt::MouseFocusReason);
        pmtest::Tippe(QString::fromUtf8(f.erst));
        // The focus moves to the menu bar and back, both times with MenuBarFocusReason, as
        // pressing Alt would do.
        fenster.menuBar()->setFocus(Qt::MenuBarFocusReason);
        feld->setFocus(Qt::MenuBarFocusReason);
        // Taken as it stood, and shown as typed, the cursor behind it.
        EXPECT_EQ(feld->text().toStdString(), f.erst);
        EXPECT_EQ(feld->cursorPosition(), int(std::string(f.erst).size()));
        if (f.id == TagDlg::IdTag) {
            // Unlike the dialog case, here the half-typed text is taken at once: "1.1.20" is read
            // with the year 2020 and "8:30" as 8:30.
            EXPECT_EQ(ansicht->m_tage, std::vector<QDate>{QDate(2020, 1, 1)});
        } else {
            EXPECT_EQ(ansicht->m_zeiten, std::vector<QTime>{QTime(8, 30)});
        }
        pmtest::Tippe(QString::fromUtf8(f.dann));
        EXPECT_EQ(feld->text().toStdString(), f.gezeigt);
        pmtest::Taste(feld, Qt::Key_Tab);
        EXPECT_EQ(feld->text().toStdString(), f.verlassen);
        if (f.id == TagDlg::IdTag) {
            // Leaving with Tab adds the completed value behind the one taken at the interruption.
            EXPECT_EQ(ansicht->m_tage, (std::vector<QDate>{QDate(2020, 1, 1), QDate(2026, 1, 1)}));
        } else {
            EXPECT_EQ(ansicht->m_zeiten, (std::vector<QTime>{QTime(8, 30), QTime(8, 30, 15)}));
        }
    }
}

} // namespace
