#include "Tippen.h"
#include "platform/ControlsLayout.h"
#include "platform/Dialog.h"
#include "platform/TextChange.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QToolTip>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// A text the program put into a field stays its own until a key replaces it: what a key leaves
// in a number field is a number the field takes, or the stored text (shortened, when the key
// only deleted), or the key is refused with the note; nothing the user puts in leaves a field
// past its limit.

namespace {

const char *const kUnsigned = "Hier nur eine Zahl: Ziffern und ein Komma.";
const char *const kSigned = "Hier nur eine Zahl: Ziffern, ein Komma und ein Minus davor.";
// A number of more digits than a balance gives, as a stored ten digits with seven pasted.
const char *const kZiffern = "Hier höchstens 15 Ziffern: so genau wiegt und misst kein Gerät.";

// A mass (taking six characters), a signed difference, a name of four characters and a remark
// of twelve.
class FelderDlg : public pf::Dialog
{
public:
    static constexpr int IdMasse = 1001, IdDifferenz = 1003, IdName = 1005, IdBemerkung = 1007;
    FelderDlg() : pf::Dialog(620, "Test")
    {
        setLayout(pf::vbox(
            {pf::form({{addStatic(1000, "Masse [g]:"), addEdit(IdMasse, pf::EditNumber)},
                       {addStatic(1002, "Differenz:"),
                        addEdit(IdDifferenz, pf::EditNumber | pf::EditSigned)},
                       {addStatic(1004, "Name:"), addEdit(IdName)},
                       {addStatic(1006, "Bemerkung:"), addEdit(IdBemerkung, pf::EditMultiLine)}}),
             addOkCancel()}));
        setLimit(IdMasse, 6);
        setLimit(IdName, 4);
        setLimit(IdBemerkung, 12);
    }
    std::string m_masse, m_differenz, m_name, m_bemerkung;

protected:
    bool exchange(bool save) override
    {
        exchangeText(save, IdMasse, m_masse);
        exchangeText(save, IdDifferenz, m_differenz);
        exchangeText(save, IdName, m_name);
        exchangeText(save, IdBemerkung, m_bemerkung);
        return true;
    }
};

enum class Cursor { Anfang, Mitte, Ende, Alles, Teil };
const Cursor kCursor[] = {Cursor::Anfang, Cursor::Mitte, Cursor::Ende, Cursor::Alles, Cursor::Teil};

const char *Name(Cursor c)
{
    switch (c) {
    case Cursor::Anfang:
        return "Anfang";
    case Cursor::Mitte:
        return "Mitte";
    case Cursor::Ende:
        return "Ende";
    case Cursor::Alles:
        return "alles markiert";
    case Cursor::Teil:
        return "Teil markiert";
    }
    return "";
}

void Setze(QLineEdit *feld, Cursor c)
{
    const int n = int(feld->text().size());
    switch (c) {
    case Cursor::Anfang:
        pmtest::Taste(feld, Qt::Key_Home);
        break;
    case Cursor::Mitte:
        feld->setCursorPosition(n / 2);
        break;
    case Cursor::Ende:
        pmtest::Taste(feld, Qt::Key_End);
        break;
    case Cursor::Alles:
        pmtest::Taste(feld, Qt::Key_A, QString(QChar(1)), Qt::ControlModifier);
        break;
    case Cursor::Teil:
        // The inner characters, or the one there is.
        feld->setSelection(n > 2 ? 1 : 0, n > 2 ? n - 2 : n);
        break;
    }
}

// A key or a paste; "^Z" after "7" is the undo of a number typed over the text.
struct Taste
{
    const char *name;
    const char *tippen; // typed key by key; "\b" Backspace, "\x7f" Delete
    const char *einfuegen = nullptr;
    bool rueckgaengig = false;
};
const Taste kTasten[] = {
    {"Ziffer", "7"},
    {"12,5", "12,5"},
    {"Minus", "-"},
    {"Buchstabe", "x"},
    {"Rücktaste", "\b"},
    {"Entf", "\x7f"},
    {"Zahl eingefügt", "", "12,5"},
    {"zu lange Zahl eingefügt", "", "1234567"},
    {"Text eingefügt", "", "ca. 5"},
    {"Ziffer und zurück", "7", nullptr, true},
};

void Druecke(QLineEdit *feld, const Taste &t)
{
    for (const char *c = t.tippen; *c; ++c)
        if (*c == '\b')
            pmtest::Taste(feld, Qt::Key_Backspace);
        else if (*c == '\x7f')
            pmtest::Taste(feld, Qt::Key_Delete);
        else
            pmtest::Tippe(QString(QChar(*c)));
    if (t.einfuegen) {
        QApplication::clipboard()->setText(QString::fromUtf8(t.einfuegen));
        pmtest::Taste(feld, Qt::Key_V, QString(QChar(22)), Qt::ControlModifier);
    }
    if (t.rueckgaengig)
        pmtest::Taste(feld, Qt::Key_Z, QString(QChar(26)), Qt::ControlModifier);
}

// A number as the field takes it, the separators users type for the point.
bool IstZahl(const QString &text, bool vorzeichen)
{
    static const QRegularExpression ohne(QStringLiteral("^[0-9]*([.,:;][0-9]*)?$"));
    static const QRegularExpression mit(QStringLiteral("^-?[0-9]*([.,:;][0-9]*)?$"));
    return (vorzeichen ? mit : ohne).match(text).hasMatch();
}

// The text with one run of its characters taken out.
bool IstGekuerzt(const QString &kurz, const QString &lang)
{
    if (kurz.size() >= lang.size())
        return false;
    const qsizetype weg = lang.size() - kurz.size();
    for (qsizetype i = 0; i + weg <= lang.size(); ++i)
        if (lang.left(i) + lang.mid(i + weg) == kurz)
            return true;
    return false;
}

// What one key did to a field that held a stored text.
struct Ergebnis
{
    QString nachher;
    int abgewiesen = 0;
    std::string hinweis;
};

Ergebnis Tippe(pf::ModalDialog &fenster, int id, const char *gespeichert, Cursor c, const Taste &t)
{
    auto *feld = fenster.controlAs<QLineEdit>(id);
    Ergebnis e;
    QMetaObject::Connection zaehler =
        QObject::connect(feld, &QLineEdit::inputRejected, [&] { ++e.abgewiesen; });
    pmtest::VersteckeHinweis();
    fenster.setText(id, gespeichert);
    Setze(feld, c);
    Druecke(feld, t);
    QObject::disconnect(zaehler);
    e.nachher = feld->text();
    e.hinweis = pmtest::Hinweis();
    return e;
}

TEST(GespeicherteTexte, WhatAKeyLeavesInANumberFieldIsANumberItTakesOrTheStoredTextAsItWas)
{
    struct Feld
    {
        int id;
        bool vorzeichen;
        int grenze;
        std::vector<const char *> texte;
    } const felder[] = {
        // "--" as grado1 shows a loss it cannot compute; the mass takes six characters.
        {FelderDlg::IdMasse, false, 6, {"-", "--", "n.b.", "12,5 g", "1234567890", ""}},
        {FelderDlg::IdDifferenz, true, 0, {"-", "--", "n.b.", "12,5 g", ""}},
    };
    FelderDlg dlg;
    pf::ModalDriverScope treiber([&](pf::ModalDialog &fenster) {
        pmtest::ZeigeAktiv(fenster);
        for (const Feld &f : felder) {
            fenster.control(f.id)->setFocus(Qt::MouseFocusReason);
            for (const char *gespeichert : f.texte)
                for (const Cursor c : kCursor)
                    for (const Taste &t : kTasten) {
                        SCOPED_TRACE(std::string(gespeichert) + ", " + Name(c) + ", " + t.name +
                                     (f.vorzeichen ? ", mit Vorzeichen" : ""));
                        const QString vorher = QString::fromUtf8(gespeichert);
                        const Ergebnis e = Tippe(fenster, f.id, gespeichert, c, t);
                        const bool loescht = *t.tippen == '\b' || *t.tippen == '\x7f';
                        const QString eingabe =
                            QString::fromUtf8(t.einfuegen ? t.einfuegen : t.tippen);
                        // A number it takes, the text as stored, or, from a delete key, the
                        // stored text shortened; longer than the limit only as stored.
                        EXPECT_TRUE(IstZahl(e.nachher, f.vorzeichen) || e.nachher == vorher ||
                                    (loescht && IstGekuerzt(e.nachher, vorher)))
                            << e.nachher.toStdString();
                        if (f.grenze > 0 && e.nachher.size() > f.grenze) {
                            EXPECT_TRUE(e.nachher == vorher || IstGekuerzt(e.nachher, vorher))
                                << e.nachher.toStdString();
                        }
                        // A refused key leaves the text; a key that puts in something else and
                        // leaves the text was refused; the note is the field's and comes only
                        // with a refusal.
                        if (e.abgewiesen > 0) {
                            EXPECT_EQ(e.nachher, vorher);
                        }
                        if (!loescht && !t.rueckgaengig && e.nachher == vorher &&
                            eingabe != vorher) {
                            EXPECT_GT(e.abgewiesen, 0);
                        }
                        EXPECT_TRUE(
                            e.hinweis.empty() ||
                            (e.abgewiesen > 0 && (e.hinweis == (f.vorzeichen ? kSigned : kUnsigned) ||
                                                  e.hinweis == kZiffern)))
                            << e.hinweis;
                        // Undo brings the stored text back.
                        if (t.rueckgaengig) {
                            EXPECT_EQ(e.nachher, vorher);
                        }
                    }
        }
        fenster.endDialog(pf::IdCancel);
    });
    dlg.doModal();
}

TEST(GespeicherteTexte, DigitsTypedBehindAStoredTextAreRefusedAndOkKeepsItAsStored)
{
    struct Fall
    {
        const char *name;
        int id;
        const char *gespeichert;
        const char *tasten; // clicked behind the text, typed, then Return
        const char *gezeigt;
        int abgewiesen;
        const char *hinweis;
        const char *gespeichertDanach; // what OK stores
    } const faelle[] = {
        {"Strich", FelderDlg::IdMasse, "-", "12,5", "-", 4, kUnsigned, "-"},
        {"zwei Striche", FelderDlg::IdMasse, "--", "12,5", "--", 4, kUnsigned, "--"},
        {"n.b.", FelderDlg::IdMasse, "n.b.", "12,5", "n.b.", 4, kUnsigned, "n.b."},
        {"Einheit", FelderDlg::IdMasse, "12,5 g", "12,5", "12,5 g", 4, kUnsigned, "12,5 g"},
        {"zu lang", FelderDlg::IdMasse, "1234567890", "5", "1234567890", 1, "", "1234567890"},
        {"n.b. mit Vorzeichen", FelderDlg::IdDifferenz, "n.b.", "12,5", "n.b.", 4, kSigned, "n.b."},
        // A minus the field takes joins a number: "-" is where a negative number begins.
        {"Strich mit Vorzeichen", FelderDlg::IdDifferenz, "-", "12,5", "-12,5", 0, "", "-12.5"},
        {"zwei Striche mit Vorzeichen", FelderDlg::IdDifferenz, "--", "12,5", "--", 4, kSigned,
         "--"},
        {"leer", FelderDlg::IdMasse, "", "12,5", "12,5", 0, "", "12.5"},
        // Corrected: the unit deleted, "n.b." deleted down to nothing, then the number.
        {"Einheit gelöscht", FelderDlg::IdMasse, "12,5 g", "\b3", "12,53", 0, "", "12.53"},
        {"n.b. gelöscht", FelderDlg::IdMasse, "n.b.", "\b\b\b\b12,5", "12,5", 0, "", "12.5"},
        {"Strich gelöscht", FelderDlg::IdMasse, "-", "\b12,5", "12,5", 0, "", "12.5"},
        {"zu lang gekürzt", FelderDlg::IdMasse, "1234567890", "\b\b\b\b", "123456", 0, "",
         "123456"},
        {"n.b. halb gelöscht", FelderDlg::IdMasse, "n.b.", "\b\b7", "n.", 1, kUnsigned, "n."},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        pmtest::VersteckeHinweis();
        FelderDlg dlg;
        (f.id == FelderDlg::IdMasse ? dlg.m_masse : dlg.m_differenz) = f.gespeichert;
        int abgewiesen = 0;
        std::string gezeigt, hinweis;
        pf::ModalDriverScope treiber([&](pf::ModalDialog &fenster) {
            pmtest::ZeigeAktiv(fenster);
            auto *feld = fenster.controlAs<QLineEdit>(f.id);
            QObject::connect(feld, &QLineEdit::inputRejected, [&] { ++abgewiesen; });
            // The middle of the field lies behind its short text.
            pmtest::Klicke(feld);
            ASSERT_EQ(feld->cursorPosition(), int(std::string(f.gespeichert).size()));
            for (const char *c = f.tasten; *c; ++c)
                if (*c == '\b')
                    pmtest::Taste(feld, Qt::Key_Backspace);
                else
                    pmtest::Tippe(QString(QChar(*c)));
            gezeigt = feld->text().toStdString();
            hinweis = pmtest::Hinweis();
            pmtest::Taste(feld, Qt::Key_Return);
        });
        EXPECT_EQ(dlg.doModal(), pf::IdOk);
        EXPECT_EQ(gezeigt, f.gezeigt);
        EXPECT_EQ(abgewiesen, f.abgewiesen);
        EXPECT_EQ(hinweis, f.hinweis);
        EXPECT_EQ(f.id == FelderDlg::IdMasse ? dlg.m_masse : dlg.m_differenz, f.gespeichertDanach);
    }
}

TEST(GespeicherteTexte, WhatIsComposedOverASelectionAndRefusedLeavesTheTextAsItWas)
{
    // An input method shows the word being composed in place of the selection, then commits it.
    struct Fall
    {
        const char *name;
        const char *gespeichert;
        Cursor cursor;
        const char *zusammengesetzt;
        const char *gezeigt;
        int abgewiesen;
        const char *gespeichertDanach; // what OK stores
    } const faelle[] = {
        {"Buchstabe über alles", "12", Cursor::Alles, "a", "12", 1, "12"},
        {"Minus über alles", "n.b.", Cursor::Alles, "-", "n.b.", 1, "n.b."},
        {"Ziffer in n.b.", "n.b.", Cursor::Teil, "7", "n.b.", 1, "n.b."},
        {"Buchstabe in eine Zahl", "125", Cursor::Teil, "x", "125", 1, "125"},
        {"zu lang", "123", Cursor::Teil, "123456", "123", 1, "123"},
        {"Zahl über alles", "n.b.", Cursor::Alles, "7", "7", 0, "7"},
        {"Ziffer in eine Zahl", "125", Cursor::Teil, "7", "175", 0, "175"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        pmtest::VersteckeHinweis();
        FelderDlg dlg;
        dlg.m_masse = f.gespeichert;
        int abgewiesen = 0;
        std::string gezeigt, hinweis;
        pf::ModalDriverScope treiber([&](pf::ModalDialog &fenster) {
            pmtest::ZeigeAktiv(fenster);
            auto *feld = fenster.controlAs<QLineEdit>(FelderDlg::IdMasse);
            QObject::connect(feld, &QLineEdit::inputRejected, [&] { ++abgewiesen; });
            feld->setFocus(Qt::MouseFocusReason);
            Setze(feld, f.cursor);
            const QString wort = QString::fromUtf8(f.zusammengesetzt);
            QInputMethodEvent zeigt(wort, {});
            QApplication::sendEvent(feld, &zeigt);
            QInputMethodEvent fertig;
            fertig.setCommitString(wort);
            QApplication::sendEvent(feld, &fertig);
            gezeigt = feld->text().toStdString();
            hinweis = pmtest::Hinweis();
            pmtest::Taste(feld, Qt::Key_Return);
        });
        EXPECT_EQ(dlg.doModal(), pf::IdOk);
        EXPECT_EQ(gezeigt, f.gezeigt);
        EXPECT_EQ(abgewiesen, f.abgewiesen);
        EXPECT_EQ(hinweis, f.abgewiesen > 0 && std::string(f.name) != "zu lang" ? kUnsigned : "");
        EXPECT_EQ(dlg.m_masse, f.gespeichertDanach);
    }
}

TEST(GespeicherteTexte, ACompositionCancelledOverASelectionGivesTheSelectionBack)
{
    // The input method takes the selection out as it starts; cancelled, it put nothing there.
    struct Fall
    {
        const char *name;
        const char *gespeichert;
        Cursor cursor;
        const char *danach; // composed and committed after the cancel, over what is selected
        const char *gezeigt;
        int markiert; // characters selected after the cancel
        const char *gespeichertDanach;
    } const faelle[] = {
        {"alles", "12", Cursor::Alles, "", "12", 2, "12"},
        {"Teil von n.b.", "n.b.", Cursor::Teil, "", "n.b.", 2, "n.b."},
        {"Teil, dann Ziffer", "125", Cursor::Teil, "7", "175", 1, "175"},
        {"alles, dann Buchstabe", "12", Cursor::Alles, "a", "12", 2, "12"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        pmtest::VersteckeHinweis();
        FelderDlg dlg;
        dlg.m_masse = f.gespeichert;
        std::string gezeigt;
        int markiert = -1;
        pf::ModalDriverScope treiber([&](pf::ModalDialog &fenster) {
            pmtest::ZeigeAktiv(fenster);
            auto *feld = fenster.controlAs<QLineEdit>(FelderDlg::IdMasse);
            feld->setFocus(Qt::MouseFocusReason);
            Setze(feld, f.cursor);
            QInputMethodEvent zeigt(QStringLiteral("x"), {});
            QApplication::sendEvent(feld, &zeigt);
            QInputMethodEvent abgebrochen;
            QApplication::sendEvent(feld, &abgebrochen);
            markiert = feld->selectionLength();
            if (*f.danach) {
                const QString wort = QString::fromUtf8(f.danach);
                QInputMethodEvent nochmals(wort, {});
                QApplication::sendEvent(feld, &nochmals);
                QInputMethodEvent fertig;
                fertig.setCommitString(wort);
                QApplication::sendEvent(feld, &fertig);
            }
            gezeigt = feld->text().toStdString();
            pmtest::Taste(feld, Qt::Key_Return);
        });
        EXPECT_EQ(dlg.doModal(), pf::IdOk);
        EXPECT_EQ(markiert, f.markiert);
        EXPECT_EQ(gezeigt, f.gezeigt);
        EXPECT_EQ(dlg.m_masse, f.gespeichertDanach);
    }
}

TEST(GespeicherteTexte, AStoredTextLongerThanTheLimitIsNotReplacedByAPasteStillTooLong)
{
    struct Fall
    {
        const char *name;
        int id;
        const char *gespeichert;
        int von, laenge; // the selection the paste replaces
        const char *einfuegen;
        const char *gezeigt;
    } const faelle[] = {
        {"Name, alles, zu lang", FelderDlg::IdName, "Labor Nord", 0, 10, "Labor", "Labor Nord"},
        {"Name, Teil, zu lang", FelderDlg::IdName, "Labor Nord", 6, 4, "Süd", "Labor Nord"},
        {"Name, alles, passt", FelderDlg::IdName, "Labor Nord", 0, 10, "Süd", "Süd"},
        {"Masse, alles, zu lang", FelderDlg::IdMasse, "1234567890", 0, 10, "1234567", "1234567890"},
        {"Masse, alles, passt", FelderDlg::IdMasse, "1234567890", 0, 10, "12,5", "12.5"},
        // A remark keeps of a paste what fits.
        {"Bemerkung, alles, zu lang", FelderDlg::IdBemerkung, "abcdefghijklmn", 0, 14,
         "ABCDEFGHIJKLM", "ABCDEFGHIJKL"},
        {"Bemerkung, Teil, zu lang", FelderDlg::IdBemerkung, "abcdefghijklmn", 2, 4, "XYZ",
         "abXYghijklmn"},
        {"Bemerkung, Teil, kürzer", FelderDlg::IdBemerkung, "abcdefghijklmn", 0, 4, "X",
         "Xefghijklmn"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        FelderDlg dlg;
        std::string gezeigt;
        pf::ModalDriverScope treiber([&](pf::ModalDialog &fenster) {
            pmtest::ZeigeAktiv(fenster);
            fenster.setText(f.id, f.gespeichert);
            QWidget *w = fenster.control(f.id);
            w->setFocus(Qt::MouseFocusReason);
            QApplication::clipboard()->setText(QString::fromUtf8(f.einfuegen));
            if (auto *zeile = qobject_cast<QLineEdit *>(w)) {
                zeile->setSelection(f.von, f.laenge);
            } else {
                auto *mehr = static_cast<QPlainTextEdit *>(w);
                QTextCursor c = mehr->textCursor();
                c.setPosition(f.von);
                c.setPosition(f.von + f.laenge, QTextCursor::KeepAnchor);
                mehr->setTextCursor(c);
            }
            pmtest::Taste(w, Qt::Key_V, QString(QChar(22)), Qt::ControlModifier);
            gezeigt = fenster.text(f.id);
            fenster.endDialog(pf::IdCancel);
        });
        dlg.doModal();
        EXPECT_EQ(gezeigt, f.gezeigt);
    }
}

// The program putting back the text the field holds makes it the only stored one: an older
// stored text pasted again is no number and is refused.
TEST(GespeicherteTexte, TheProgramSettingTheTextTheFieldHoldsForgetsTheTextsBefore)
{
    FelderDlg dlg;
    QString gezeigt;
    int abgewiesen = 0;
    pf::ModalDriverScope treiber([&](pf::ModalDialog &fenster) {
        pmtest::ZeigeAktiv(fenster);
        auto *feld = fenster.controlAs<QLineEdit>(FelderDlg::IdMasse);
        feld->setFocus(Qt::MouseFocusReason);
        fenster.setText(FelderDlg::IdMasse, "n.b.");
        pmtest::Taste(feld, Qt::Key_End);
        pmtest::Taste(feld, Qt::Key_Backspace);
        ASSERT_EQ(feld->text(), QStringLiteral("n.b"));
        fenster.setText(FelderDlg::IdMasse, "n.b");
        QObject::connect(feld, &QLineEdit::inputRejected, [&] { ++abgewiesen; });
        QApplication::clipboard()->setText(QStringLiteral("n.b."));
        pmtest::Taste(feld, Qt::Key_A, QString(QChar(1)), Qt::ControlModifier);
        pmtest::Taste(feld, Qt::Key_V, QString(QChar(22)), Qt::ControlModifier);
        gezeigt = feld->text();
        fenster.endDialog(pf::IdCancel);
    });
    dlg.doModal();
    EXPECT_EQ(gezeigt, QStringLiteral("n.b"));
    EXPECT_GT(abgewiesen, 0);
}

TEST(GespeicherteTexte, AnEditIsTheSpanBetweenWhatTheTextsShareAtTheirStartAndEnd)
{
    struct Fall
    {
        const char *vorher, *nachher;
        qsizetype start, weg, neu;
    } const faelle[] = {
        {"", "", 0, 0, 0},
        {"n.b.", "n.b.5", 4, 0, 1},        // typed behind
        {"12,5 g", "12,5 ", 5, 1, 0},      // deleted at the end
        {"abc", "Xabc", 0, 0, 1},          // typed in front
        {"abcdef", "abXYef", 2, 2, 2},     // a selection replaced
        {"aaa", "aaaa", 3, 0, 1},          // among equal letters: at the first place it can be
        {"abab", "ab", 2, 2, 0},           //
        {"Zeile\n", "Zeile\n\n", 6, 0, 1}, //
        {"abc", "", 0, 3, 0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.vorher) + " -> " + f.nachher);
        const pf::TextChange a =
            pf::changeBetween(QString::fromUtf8(f.vorher), QString::fromUtf8(f.nachher));
        EXPECT_EQ(a.start, f.start);
        EXPECT_EQ(a.removed, f.weg);
        EXPECT_EQ(a.inserted, f.neu);
    }
}

} // namespace
