#include "DruckSeite.h"
#include "GrundBase.h"
#include "Versuch.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QToolTip>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include "GedruckteBemerkung.h"
#include "Tippen.h"
#include "grunddaten_tasten.h"

// "Bemerkung für den Ausdruck:" at its limits, typed as the lab types it: the box takes the
// lines and per line the characters that the report's remark block prints, and says so at the
// box when it refuses a Return, a character or the rest of a paste.

using grunddatentest::kDialoge;

namespace {

class DruckBemerkung : public grunddatentest::DruckBemerkungDialoge
{
protected:
    static void Return(QWidget *box) { pmtest::Taste(box, Qt::Key_Return, QStringLiteral("\r")); }

    // The note at the box, empty when none shows.
    static std::string Hinweis()
    {
        return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
    }

    // Page X holds three lines below the sieving sentence, page 1 six.
    static int Zeilen(bool gs) { return gs ? 3 : 6; }

    static std::string Erwartet(bool gs)
    {
        return "Hier höchstens " + std::to_string(Zeilen(gs)) + " Zeilen zu je " +
               std::to_string(CDruckSeite::BemerkungZeichenProZeile()) +
               " Zeichen: mehr passt nicht in den Ausdruck.";
    }
};

const std::string kSechs[] = {"Zeile 1 der Bemerkung", "Zeile 2 der Bemerkung",
                              "Zeile 3 der Bemerkung", "Zeile 4 der Bemerkung",
                              "Zeile 5 der Bemerkung", "Zeile 6 der Bemerkung"};

// The first n lines as the record keeps them: six pieces, unused ones empty.
std::string Gespeichert(const std::string (&zeilen)[6], int n)
{
    std::string s;
    for (int i = 0; i < 6; ++i)
        s += (i ? "#CRLF#" : "") + (i < n ? zeilen[i] : std::string());
    return s;
}

} // namespace

// The printed line holds the characters of the report's block on an A4 sheet; the dialog
// holds the user to no other number.
TEST_F(DruckBemerkung, ALineHoldsWhatTheReportsBlockPrints)
{
    const int n = CDruckSeite::BemerkungZeichenProZeile();
    EXPECT_GE(n, 50);
    EXPECT_LE(n, 65);
}

// The lines the box takes, then Return: refused, and said so at the box, which keeps the lines
// as typed and stores them so.
TEST_F(DruckBemerkung, AReturnForASeventhLineIsNotedAtTheBox)
{
    for (const auto &art : kDialoge) {
        SCOPED_TRACE(art.name);
        pf::MessageScript boxen;
        CVersuch v = Versuch(art.gs, "0001");
        const int n = Zeilen(art.gs);
        const bool ok = Grunddaten(v, [&](CGrundBase &d) {
            QPlainTextEdit *box = GeheHinein(d);
            for (int i = 0; i < n; ++i) {
                if (i)
                    Return(box);
                pmtest::TippeIn(box, kSechs[i].c_str());
                EXPECT_EQ(Hinweis(), "") << "line " << i + 1;
            }
            Return(box);
            EXPECT_EQ(Hinweis(), Erwartet(art.gs));
            EXPECT_EQ(box->toPlainText().count(u'\n'), n - 1);
            EXPECT_EQ(QApplication::focusWidget(), box);
            // Left where it was: the keys after it go on in the last line.
            EXPECT_EQ(box->textCursor().position(), box->toPlainText().size());
            pmtest::Klicke(d.control(pf::IdOk));
        });
        EXPECT_TRUE(ok);
        EXPECT_TRUE(boxen.boxes().empty());
        EXPECT_EQ(v.GetFeldTeil(1, 14), Gespeichert(kSechs, n));
    }
}

// A line typed to the block's end: every character of it taken, the next one refused with the
// note; Return then starts the next line, which takes the same.
TEST_F(DruckBemerkung, ALineTypedPastTheBlocksEndIsNoted)
{
    const int n = CDruckSeite::BemerkungZeichenProZeile();
    const std::string voll = [&] {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += static_cast<char>('a' + i % 26);
        return s;
    }();
    for (const auto &art : kDialoge) {
        SCOPED_TRACE(art.name);
        CVersuch v = Versuch(art.gs, "0001");
        Grunddaten(v, [&](CGrundBase &d) {
            QPlainTextEdit *box = GeheHinein(d);
            pmtest::TippeIn(box, voll.c_str());
            EXPECT_EQ(Hinweis(), "");
            pmtest::TippeIn(box, "Ü");
            EXPECT_EQ(Hinweis(), Erwartet(art.gs));
            EXPECT_EQ(box->toPlainText().toStdString(), voll);
            // The full line is seen whole in the box, as it will be printed.
            EXPECT_EQ(box->horizontalScrollBar()->maximum(), 0);
            if (const char *ordner = std::getenv("PM_BILDER")) {
                d.grab().save(QString("%1/druckbemerkung_%2.png").arg(ordner).arg(art.gs));
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (w->inherits("QTipLabel") && w->isVisible())
                        w->grab().save(QString("%1/druckbemerkung_hinweis.png").arg(ordner));
            }
            // A character in the middle of a full line is refused as well, and leaves the
            // cursor where it was.
            QToolTip::hideText();
            QTextCursor c = box->textCursor();
            c.setPosition(10);
            box->setTextCursor(c);
            pmtest::TippeIn(box, "x");
            EXPECT_EQ(Hinweis(), Erwartet(art.gs));
            EXPECT_EQ(box->toPlainText().toStdString(), voll);
            EXPECT_EQ(box->textCursor().position(), 10);
            box->moveCursor(QTextCursor::End);
            Return(box);
            pmtest::TippeIn(box, "zweite Zeile");
            pmtest::Klicke(d.control(pf::IdOk));
        });
        EXPECT_EQ(v.GetFeldTeil(1, 14), voll + "#CRLF#zweite Zeile#CRLF##CRLF##CRLF##CRLF#");
    }
}

// A long text pasted: the box takes its start as far as it goes, line by line, and notes the
// rest; a paste that fits is taken whole without a note.
TEST_F(DruckBemerkung, APastedLongTextIsTakenAsFarAsItFitsAndNoted)
{
    const int n = CDruckSeite::BemerkungZeichenProZeile();
    struct Fall
    {
        const char *name;
        QString einfuegen;
        std::string gespeichert;
        bool hinweis;
        std::string gespeichertGs = {}; // where the ballast box, of three lines, keeps less
    };
    const std::string lang(static_cast<std::size_t>(n) + 25, 'x');
    const Fall faelle[] = {
        {"passt", QStringLiteral("Probe feucht\nKornform gut"),
         "Probe feucht#CRLF#Kornform gut#CRLF##CRLF##CRLF##CRLF#", false},
        {"zu lange Zeile", QString::fromStdString("ab\n" + lang + "\nnoch eine"),
         "ab#CRLF#" + std::string(static_cast<std::size_t>(n), 'x') + "#CRLF##CRLF##CRLF##CRLF#",
         true},
        {"neun Zeilen", QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9"),
         "1#CRLF#2#CRLF#3#CRLF#4#CRLF#5#CRLF#6", true, "1#CRLF#2#CRLF#3#CRLF##CRLF##CRLF#"},
    };
    for (const auto &art : kDialoge)
        for (const Fall &f : faelle) {
            SCOPED_TRACE(std::string(art.name) + ", " + f.name);
            CVersuch v = Versuch(art.gs, "0001");
            Grunddaten(v, [&](CGrundBase &d) {
                QPlainTextEdit *box = GeheHinein(d);
                QApplication::clipboard()->setText(f.einfuegen);
                pmtest::Taste(box, Qt::Key_V, QString(QChar(22)), Qt::ControlModifier);
                EXPECT_EQ(Hinweis(), f.hinweis ? Erwartet(art.gs) : "");
                EXPECT_EQ(box->textCursor().position(), box->toPlainText().size());
                pmtest::Klicke(d.control(pf::IdOk));
            });
            EXPECT_EQ(v.GetFeldTeil(1, 14),
                      art.gs && !f.gespeichertGs.empty() ? f.gespeichertGs : f.gespeichert);
        }
}

// A remark stored with a line longer than the block opens whole and is stored as it was when
// OK is pressed untouched or after a change elsewhere; the long line takes no more characters,
// but gives some up.
TEST_F(DruckBemerkung, ARemarkStoredLongerStaysAsItWas)
{
    const std::string lang = "Probe am Vormittag bei leichtem Regen aus der Halde 3 entnommen, "
                             "Kornform augenscheinlich gut";
    const std::string gespeichert = "kurz#CRLF#" + lang + "#CRLF##CRLF##CRLF##CRLF#";
    ASSERT_GT(static_cast<int>(lang.size()), CDruckSeite::BemerkungZeichenProZeile());
    for (const auto &art : kDialoge) {
        SCOPED_TRACE(art.name);
        CVersuch v = Versuch(art.gs, "0001");
        v.SetFeldTeil(1, 14, gespeichert);
        Grunddaten(v, [&](CGrundBase &d) {
            EXPECT_EQ(Box(d)->toPlainText().toStdString(), "kurz\n" + lang + "\n");
            pmtest::Klicke(d.control(pf::IdOk));
        });
        EXPECT_EQ(v.GetFeldTeil(1, 14), gespeichert);

        Grunddaten(v, [&](CGrundBase &d) {
            QPlainTextEdit *box = GeheHinein(d);
            QTextCursor c = box->textCursor();
            c.setPosition(4);
            box->setTextCursor(c);
            pmtest::TippeIn(box, " und nass");
            EXPECT_EQ(Hinweis(), "");
            box->moveCursor(QTextCursor::Down);
            box->moveCursor(QTextCursor::EndOfLine);
            pmtest::TippeIn(box, "!");
            EXPECT_EQ(Hinweis(), Erwartet(art.gs));
            pmtest::Taste(box, Qt::Key_Backspace);
            EXPECT_EQ(box->toPlainText().toStdString(),
                      "kurz und nass\n" + lang.substr(0, lang.size() - 1) + "\n");
            pmtest::Klicke(d.control(pf::IdOk));
        });
        EXPECT_EQ(v.GetFeldTeil(1, 14), "kurz und nass#CRLF#" + lang.substr(0, lang.size() - 1) +
                                            "#CRLF##CRLF##CRLF##CRLF#");
    }
}

// Typed as far as the box takes, full lines and lines with an empty one among them, then
// printed as the print command prints, page 1 of a test and page X of railway ballast, without
// and with each sieving sentence: every line is on the page, where the box had it, legible and
// inside the remark block.
TEST_F(DruckBemerkung, WhatTheBoxTookIsPrintedLineForLine)
{
    if (!pmtest::HatPdftotext())
        GTEST_SKIP() << "pdftotext is not installed";
    const int zeichen = CDruckSeite::BemerkungZeichenProZeile();
    for (const auto &art : kDialoge)
        for (const bool luecke : {false, true}) {
            SCOPED_TRACE(std::string(art.name) + (luecke ? ", Leerzeile" : ", volle Zeilen"));
            std::vector<std::string> zeilen;
            for (int i = 1; i <= Zeilen(art.gs); ++i)
                zeilen.push_back(luecke && i == 3 ? std::string()
                                                  : pmtest::VolleBemerkungszeile(i, zeichen));
            CVersuch v = Versuch(art.gs, "0001");
            const bool ok = Grunddaten(v, [&](CGrundBase &d) {
                QPlainTextEdit *box = GeheHinein(d);
                for (std::size_t i = 0; i < zeilen.size(); ++i) {
                    if (i)
                        Return(box);
                    pmtest::TippeIn(box, zeilen[i].c_str());
                }
                EXPECT_EQ(Hinweis(), "");
                // The box is full: one more line is refused.
                Return(box);
                EXPECT_EQ(Hinweis(), Erwartet(art.gs));
                pmtest::Klicke(d.control(pf::IdOk));
            });
            ASSERT_TRUE(ok);
            if (!art.gs)
                v.SetPruefartStatus("VA_SIEBL", "8");
            for (const char *sieben : {"", "2", "3", "4"}) {
                SCOPED_TRACE(std::string("Siebverfahren '") + sieben + "'");
                v.SetFeldTeil(27, 4, sieben);
                pmtest::TempDir dir;
                pf::Rect druck;
                const pmtest::GedruckteBemerkung g = pmtest::LiesBemerkung(
                    pmtest::DruckeSeiteMitBemerkung(v, dir / "seite.pdf", druck), art.gs, druck);
                ASSERT_TRUE(g.label);
                EXPECT_TRUE(g.ausserhalb.empty()) << g.ausserhalb.front();
                EXPECT_TRUE(pmtest::Zeilengetreu(g, zeilen));
                EXPECT_GE(g.kleinsteHoehe, 5.9);
            }
        }
}
