#include "DruckSeite.h"
#include "GrundBase.h"
#include "Grunddaten.h"
#include "StringTool.h"
#include "Versuch.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QToolTip>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "GedruckteBemerkung.h"
#include "Tippen.h"
#include "grunddaten_tasten.h"

// The printed remark typed the unusual ways: the record's own line break typed into a line, a
// tab pasted from a spreadsheet, a take-over from the test before, and a remark stored with
// more lines than page X prints. Whatever the box takes is printed whole, line for line.

using grunddatentest::kDialoge;

namespace {

class DruckBemerkungBruch : public grunddatentest::DruckBemerkungDialoge
{
protected:
    static void Return(QWidget *box) { pmtest::Taste(box, Qt::Key_Return, QStringLiteral("\r")); }

    static bool Hinweis() { return QToolTip::isVisible() && QToolTip::text().startsWith("Hier"); }

    static void Einfuegen(QWidget *box, const QString &text)
    {
        QApplication::clipboard()->setText(text);
        pmtest::Taste(box, Qt::Key_V, QString(QChar(22)), Qt::ControlModifier);
    }

    // The lines the record holds, as a reader finds their words on paper: blanks and tabs
    // between them read as one blank, the empty lines at the end left out.
    static std::vector<std::string> Gespeichert(const CVersuch &v)
    {
        const CStringTool bemerkung(v.GetFeldTeil(1, 14));
        std::vector<std::string> zeilen;
        for (int i = 0; i < bemerkung.GetFieldCount(std::string_view("#CRLF#")); ++i) {
            std::istringstream woerter(bemerkung.GetField(std::string_view("#CRLF#"), i));
            std::string zeile;
            for (std::string w; woerter >> w;)
                zeile += (zeile.empty() ? "" : " ") + w;
            zeilen.push_back(zeile);
        }
        while (!zeilen.empty() && zeilen.back().empty())
            zeilen.pop_back();
        return zeilen;
    }

    // Printed without and with each sieving sentence: every stored line whole inside the
    // block, where its place puts it, and legible.
    static void PruefeDruck(CVersuch v, bool gs)
    {
        const std::vector<std::string> zeilen = Gespeichert(v);
        if (!gs)
            v.SetPruefartStatus("VA_SIEBL", "8");
        for (const char *sieben : {"", "2", "3", "4"}) {
            SCOPED_TRACE(std::string("Siebverfahren '") + sieben + "'");
            v.SetFeldTeil(27, 4, sieben);
            pmtest::TempDir dir;
            pf::Rect druck;
            const pmtest::GedruckteBemerkung g = pmtest::LiesBemerkung(
                pmtest::DruckeSeiteMitBemerkung(v, dir / "seite.pdf", druck), gs, druck);
            ASSERT_TRUE(g.label);
            EXPECT_TRUE(g.ausserhalb.empty()) << g.ausserhalb.front();
            EXPECT_TRUE(pmtest::Zeilengetreu(g, zeilen));
            EXPECT_GE(g.kleinsteHoehe, 5.9);
        }
    }

    static std::string Wort(int zeile, int n)
    {
        return "B" + std::to_string(zeile) + "w0" + std::to_string(n);
    }
};

} // namespace

// The record keeps its lines joined by "#CRLF#" and every '~' or '$' as '#': typed into a line,
// either makes a line break of its own in the record and on the page. The box counts it so, as
// it counts a pasted tab as the one character the page prints for it.
TEST_F(DruckBemerkungBruch, TypedLineBreaksOfTheRecordAndPastedTabsPrintWhatTheBoxTook)
{
    struct Fall
    {
        const char *name;
        std::function<std::string(int)> zeile; // the line typed as line i, from 1
        bool hinweis;                          // the box says it is full before the end
    };
    const Fall faelle[] = {
        {"#CRLF# getippt", [](int i) { return Wort(i, 1) + "#CRLF#" + Wort(i, 2); }, true},
        {"~CRLF$ getippt", [](int i) { return Wort(i, 1) + "~CRLF$" + Wort(i, 2); }, true},
        {"#CR|LF# getippt", [](int i) { return Wort(i, 1) + "#CR|LF#" + Wort(i, 2); }, true},
        {"Tabulatoren",
         [](int i) {
             std::string s = Wort(i, 1);
             for (int w = 2; w <= 8; ++w)
                 s += (w == 2 ? "\t\t\t\t\t\t\t" : "\t") + Wort(i, w);
             return s;
         },
         false},
    };
    for (const auto &art : kDialoge)
        for (const Fall &f : faelle) {
            SCOPED_TRACE(std::string(art.name) + ", " + f.name);
            const int zeilen = art.gs ? 3 : 6;
            CVersuch v = Versuch(art.gs, "0001");
            bool hinweis = false;
            const bool ok = Grunddaten(v, [&](CGrundBase &d) {
                QPlainTextEdit *box = GeheHinein(d);
                for (int i = 1; i <= zeilen; ++i) {
                    if (i > 1)
                        Return(box);
                    hinweis = hinweis || Hinweis();
                    const std::string z = f.zeile(i);
                    if (z.find('\t') != std::string::npos)
                        Einfuegen(box, QString::fromStdString(z));
                    else
                        pmtest::TippeIn(box, z.c_str());
                    hinweis = hinweis || Hinweis();
                }
                pmtest::Klicke(d.control(pf::IdOk));
            });
            ASSERT_TRUE(ok);
            EXPECT_EQ(hinweis, f.hinweis);
            EXPECT_LE(Gespeichert(v).size(), static_cast<std::size_t>(zeilen))
                << v.GetFeldTeil(1, 14);
            PruefeDruck(v, art.gs);
        }
}

// A take-over brings the remark of the test before without the empty lines the record keeps
// after it, so the box goes on taking lines; and where a remark has more lines than the box
// takes (one stored before, as page X's box took six), those lines take no more characters.
TEST_F(DruckBemerkungBruch, ATakeOverOrALongerRemarkTakesOnlyTheLinesThePagePrints)
{
    for (const auto &art : kDialoge) {
        SCOPED_TRACE(art.name);
        const int zeilen = art.gs ? 3 : 6;
        pf::MessageScript boxen({pf::Answer::Yes});
        CVersuch vorher = Versuch(art.gs, "0001");
        Grunddaten(vorher, [&](CGrundBase &d) {
            QPlainTextEdit *box = GeheHinein(d);
            pmtest::TippeIn(box, Wort(1, 1).c_str());
            Return(box);
            pmtest::TippeIn(box, Wort(2, 1).c_str());
            pmtest::Klicke(d.control(pf::IdOk));
        });
        CVersuch v = Versuch(art.gs, "0002");
        Grunddaten(v, [&](CGrundBase &d) {
            pmtest::Klicke(d.control(CGrundBase::IDC_UEBERNAHME));
            QPlainTextEdit *box = GeheHinein(d);
            EXPECT_EQ(box->toPlainText().toStdString(), Wort(1, 1) + "\n" + Wort(2, 1));
            for (int i = 3; i <= zeilen; ++i) {
                Return(box);
                pmtest::TippeIn(box, Wort(i, 1).c_str());
                EXPECT_FALSE(Hinweis()) << "line " << i;
            }
            Return(box);
            EXPECT_TRUE(Hinweis());
            pmtest::Klicke(d.control(pf::IdOk));
        });
        EXPECT_EQ(Gespeichert(v).size(), static_cast<std::size_t>(zeilen)) << v.GetFeldTeil(1, 14);
        PruefeDruck(v, art.gs);
    }

    // Six lines stored, the fifth empty, in the box of three.
    CVersuch v = Versuch(true, "0003");
    v.SetFeldTeil(1, 14,
                  Wort(1, 1) + "#CRLF#" + Wort(2, 1) + "#CRLF#" + Wort(3, 1) + "#CRLF#" +
                      Wort(4, 1) + "#CRLF##CRLF#" + Wort(6, 1));
    Grunddaten(v, [&](CGrundBase &d) {
        QPlainTextEdit *box = GeheHinein(d);
        const QString alt = box->toPlainText();
        for (QTextCursor::MoveOperation zeile :
             {QTextCursor::PreviousBlock, QTextCursor::NextBlock}) {
            box->moveCursor(QTextCursor::End);
            box->moveCursor(zeile);
            QToolTip::hideText();
            pmtest::TippeIn(box, "x");
            EXPECT_TRUE(Hinweis());
            EXPECT_EQ(box->toPlainText(), alt);
        }
        // Taken away, the line gives its characters back; the lines the page prints take them.
        box->moveCursor(QTextCursor::End);
        pmtest::Taste(box, Qt::Key_Backspace);
        box->moveCursor(QTextCursor::Start);
        box->moveCursor(QTextCursor::EndOfBlock);
        pmtest::TippeIn(box, "x");
        EXPECT_EQ(box->toPlainText().toStdString(), Wort(1, 1) + "x\n" + Wort(2, 1) + "\n" +
                                                        Wort(3, 1) + "\n" + Wort(4, 1) + "\n\n" +
                                                        Wort(6, 1).substr(0, 4));
        pmtest::Klicke(d.control(pf::IdOk));
    });
    EXPECT_EQ(v.GetFeldTeil(1, 14), Wort(1, 1) + "x#CRLF#" + Wort(2, 1) + "#CRLF#" + Wort(3, 1) +
                                        "#CRLF#" + Wort(4, 1) + "#CRLF##CRLF#" +
                                        Wort(6, 1).substr(0, 4));
}
