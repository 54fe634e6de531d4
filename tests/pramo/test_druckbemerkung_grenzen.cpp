#include "DruckSeite.h"
#include "GrundBase.h"
#include "Versuch.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QToolTip>
#include <gtest/gtest.h>
#include <string>

#include "Tippen.h"
#include "grunddaten_tasten.h"

// The printed remark of the base data at its limits, key by key: Return, Delete and Backspace
// where a line or the box is full, typing over a selection, pastes of what other programs put
// on the clipboard, and a character the files cannot hold.

using grunddatentest::kDialoge;

namespace {

class DruckBemerkungGrenzen : public grunddatentest::DruckBemerkungDialoge
{
protected:
    static void SetzeCursor(QPlainTextEdit *box, int pos, int bis = -1)
    {
        QTextCursor c = box->textCursor();
        c.setPosition(pos);
        if (bis >= 0)
            c.setPosition(bis, QTextCursor::KeepAnchor);
        box->setTextCursor(c);
        QToolTip::hideText();
    }

    static bool Hinweis() { return QToolTip::isVisible() && QToolTip::text().startsWith("Hier"); }

    static void Strg(QWidget *box, Qt::Key k, char c)
    {
        pmtest::Taste(box, k, QString(QChar(c - 'A' + 1)), Qt::ControlModifier);
    }

    static std::string Zeile(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }
};

} // namespace

// Return and Delete where the box is full: every one refused with the note, the text as it
// was and the cursor where the key was pressed.
TEST_F(DruckBemerkungGrenzen, ReturnAndDeleteWhereTheBoxIsFull)
{
    const int n = CDruckSeite::BemerkungZeichenProZeile();
    const std::string voll = Zeile('a', n);
    for (const auto &art : kDialoge) {
        // As many full lines as the box takes: six, three in the ballast dialog.
        std::string sechs;
        for (int i = 0; i < (art.gs ? 3 : 6); ++i)
            sechs += (i ? "\n" : "") + voll;
        struct Fall
        {
            const char *name;
            std::string text;
            int pos;
            Qt::Key taste;
            QString zeichen;
        };
        const std::string halb = Zeile('h', n / 2 + 2);
        const Fall faelle[] = {
            {"Return am Anfang", sechs, 0, Qt::Key_Return, "\r"},
            {"Return mitten in einer vollen Zeile", sechs, n + 1 + n / 2, Qt::Key_Return, "\r"},
            {"Return am Ende", sechs, static_cast<int>(sechs.size()), Qt::Key_Return, "\r"},
            {"Entf verbindet zwei Zeilen",
             halb + "\n" + halb,
             static_cast<int>(halb.size()),
             Qt::Key_Delete,
             {}},
            {"Rücktaste verbindet zwei Zeilen",
             halb + "\n" + halb,
             static_cast<int>(halb.size()) + 1,
             Qt::Key_Backspace,
             {}},
        };
        for (const Fall &f : faelle) {
            SCOPED_TRACE(std::string(art.name) + ", " + f.name);
            CVersuch v = Versuch(art.gs, "0001");
            Grunddaten(v, [&](CGrundBase &d) {
                QPlainTextEdit *box = GeheHinein(d);
                box->setPlainText(QString::fromStdString(f.text));
                SetzeCursor(box, f.pos);
                pmtest::Taste(box, f.taste, f.zeichen);
                EXPECT_TRUE(Hinweis());
                EXPECT_EQ(box->toPlainText().toStdString(), f.text);
                EXPECT_EQ(box->textCursor().position(), f.pos);
            });
        }
    }
}

// Five full lines: Return in the middle of one splits it; typed over a selection the box
// takes what fits.
TEST_F(DruckBemerkungGrenzen, ReturnSplitsAndTypingReplacesASelection)
{
    const int n = CDruckSeite::BemerkungZeichenProZeile();
    const std::string voll = Zeile('a', n);
    for (const auto &art : kDialoge) {
        SCOPED_TRACE(art.name);
        CVersuch v = Versuch(art.gs, "0001");
        Grunddaten(v, [&](CGrundBase &d) {
            QPlainTextEdit *box = GeheHinein(d);
            pmtest::TippeIn(box, voll.c_str());
            SetzeCursor(box, 10);
            pmtest::Taste(box, Qt::Key_Return, "\r");
            EXPECT_FALSE(Hinweis());
            EXPECT_EQ(box->toPlainText().toStdString(), Zeile('a', 10) + "\n" + Zeile('a', n - 10));
            // Over the line break: one line of n + 1 characters would result.
            SetzeCursor(box, 9, 11);
            pmtest::TippeIn(box, "xy");
            EXPECT_TRUE(Hinweis());
            EXPECT_EQ(box->toPlainText().toStdString(), Zeile('a', 9) + "x" + Zeile('a', n - 10));
            pmtest::Klicke(d.control(pf::IdOk));
        });
        EXPECT_EQ(v.GetFeldTeil(1, 14),
                  Zeile('a', 9) + "x" + Zeile('a', n - 10) + "#CRLF##CRLF##CRLF##CRLF##CRLF#");
    }
}

// Pastes from other programs: CR LF and CR alone break lines once, tabs, and a text of
// 10 000 characters of which the first line's start is taken.
TEST_F(DruckBemerkungGrenzen, PastesFromOtherPrograms)
{
    const int n = CDruckSeite::BemerkungZeichenProZeile();
    struct Fall
    {
        const char *name;
        QString einfuegen;
        std::string gespeichert;
        bool hinweis;
    };
    const Fall faelle[] = {
        {"CR LF", "eins\r\nzwei\r\ndrei", "eins#CRLF#zwei#CRLF#drei#CRLF##CRLF##CRLF#", false},
        {"CR", "eins\rzwei", "eins#CRLF#zwei#CRLF##CRLF##CRLF##CRLF#", false},
        {"10000", QString(10000, u'x'), Zeile('x', n) + "#CRLF##CRLF##CRLF##CRLF##CRLF#", true},
    };
    for (const auto &art : kDialoge)
        for (const Fall &f : faelle) {
            SCOPED_TRACE(std::string(art.name) + ", " + f.name);
            CVersuch v = Versuch(art.gs, "0001");
            Grunddaten(v, [&](CGrundBase &d) {
                QPlainTextEdit *box = GeheHinein(d);
                QApplication::clipboard()->setText(f.einfuegen);
                Strg(box, Qt::Key_V, 'V');
                EXPECT_EQ(Hinweis(), f.hinweis);
                pmtest::Klicke(d.control(pf::IdOk));
            });
            EXPECT_EQ(v.GetFeldTeil(1, 14), f.gespeichert);
        }
}

// A character the files cannot hold: OK says so and keeps the dialog open; the record keeps
// what it had.
TEST_F(DruckBemerkungGrenzen, ACharacterTheFilesCannotHoldIsNotStored)
{
    for (const auto &art : kDialoge) {
        SCOPED_TRACE(art.name);
        pf::MessageScript boxen;
        CVersuch v = Versuch(art.gs, "0001");
        v.SetFeldTeil(1, 14, "alt#CRLF##CRLF##CRLF##CRLF##CRLF#");
        Grunddaten(v, [&](CGrundBase &d) {
            QPlainTextEdit *box = GeheHinein(d);
            pmtest::TippeIn(box, " Ω");
            pmtest::Klicke(d.control(pf::IdOk));
            EXPECT_FALSE(d.hasEnded());
        });
        ASSERT_EQ(boxen.boxes().size(), 1u);
        EXPECT_NE(boxen.boxes()[0].text.find("Ω"), std::string::npos) << boxen.boxes()[0].text;
        EXPECT_EQ(v.GetFeldTeil(1, 14), "alt#CRLF##CRLF##CRLF##CRLF##CRLF#");
    }
}
