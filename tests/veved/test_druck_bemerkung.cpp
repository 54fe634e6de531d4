#include "MischDruck.h"
#include "PdfWoerter.h"
#include "SonstigesPPage.h"
#include "Tippen.h"
#include "VevedFixture.h"
#include "VevedView.h"
#include "platform/MessageBox.h"

#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QToolTip>
#include <cstdlib>
#include <gtest/gtest.h>

// The mix's remark in the printed footer: every line the box takes prints whole left of the
// middle, legibly; a line stored longer, from an older file, prints what fits and marks the
// cut; and the box takes no more than a line prints.

using namespace vevedtest;
using veved::CMischDruck;
using veved::CSonstigesPPage;
using veved::CVevedView;

namespace {

class DruckBemerkung : public VevedFixture
{
protected:
    std::unique_ptr<CVevedView> Oeffne(const std::string &bemerkung)
    {
        pf::MessageScript still;
        auto view = std::make_unique<CVevedView>(
            Schreibe("m" + std::to_string(++m_n) + ".pmm",
                     MischDatei("Drei", DreiKomponenten(), "BEMERKUNG=[" + bemerkung + "]\r\n"))
                .string(),
            false);
        view->initialUpdate();
        return view;
    }
    int m_n = 0;
};

std::string W(int n)
{
    return std::string(static_cast<std::size_t>(n), 'W');
}

} // namespace

// Lines of 37, 85 and 250 'W' and one as long as the box takes, printed to PDF and read back:
// each stands left of the middle line, in a face of about 6 pt or more; what the box takes is
// there whole, a longer line cut and marked.
TEST_F(DruckBemerkung, EveryLineStaysInTheLeftHalfOfTheFooter)
{
    if (!pmtest::HatPdftotext())
        GTEST_SKIP() << "pdftotext is not installed";
    const int n = CMischDruck::BemerkungZeichenProZeile();
    ASSERT_GT(n, 37);
    ASSERT_LT(n, 85);
    const std::vector<std::string> zeilen[] = {{W(37), W(85), W(250)}, {W(n), "", W(n)}};
    for (const auto &gespeichert : zeilen) {
        SCOPED_TRACE(std::to_string(gespeichert[0].size()));
        auto view =
            Oeffne(gespeichert[0] + "{{{CRLF}}}" + gespeichert[1] + "{{{CRLF}}}" + gespeichert[2]);
        const std::filesystem::path pdf = m_tmp / ("bemerkung" + std::to_string(m_n) + ".pdf");
        ASSERT_TRUE(view->DruckeNachPdf(pdf));
        pmtest::BehaltePdf(pdf);
        const std::vector<pmtest::PdfWort> woerter = pmtest::PdfWoerter(pdf);
        const auto datum = std::find_if(woerter.begin(), woerter.end(),
                                        [](const pmtest::PdfWort &w) { return w.text == "Datum"; });
        ASSERT_NE(datum, woerter.end());
        // "Datum" stands centred 12.5 mm right of the footer's middle.
        const double mitte = (datum->xMin + datum->xMax) / 2 - 1250 * pmtest::kPunktJeEinheit;
        std::vector<std::string> gedruckt;
        for (const pmtest::PdfWort &w : woerter) {
            static const QRegularExpression bemerkung(QStringLiteral("^W+…?$"));
            if (!bemerkung.match(QString::fromStdString(w.text)).hasMatch())
                continue;
            gedruckt.push_back(w.text);
            EXPECT_LT(w.xMax, mitte) << w.text;
            EXPECT_GE((w.yMax - w.yMin) / pmtest::kMonoZelleJeGroesse, 5.9) << w.text;
        }
        std::vector<std::string> erwartet;
        for (const std::string &z : gespeichert)
            if (!z.empty())
                erwartet.push_back(static_cast<int>(z.size()) <= n ? z : W(n - 1) + "…");
        EXPECT_EQ(gedruckt, erwartet);
    }
}

// The box takes a line as long as it prints and three lines: a further character, in a line or
// in a fourth line, is refused with the note. A line stored longer opens whole and takes no
// more.
TEST_F(DruckBemerkung, TheBoxTakesOnlyWhatPrints)
{
    const int n = CMischDruck::BemerkungZeichenProZeile();
    const std::string voll(static_cast<std::size_t>(n), 'a');
    const auto box = [](CVevedView &v) {
        return static_cast<QPlainTextEdit *>(
            v.GetSonstigesSeite().control(CSonstigesPPage::IDC_BEMERKUNG));
    };
    {
        auto view = Oeffne("");
        QPlainTextEdit *b = box(*view);
        pmtest::TippeIn(b, voll.c_str());
        EXPECT_FALSE(QToolTip::isVisible());
        pmtest::TippeIn(b, "b");
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text().toStdString(),
                  "Hier höchstens 3 Zeilen zu je " + std::to_string(n) +
                      " Zeichen: mehr passt nicht in den Ausdruck.");
        for (const char *zeile : {"zwei", "drei", "vier"}) {
            pmtest::Taste(b, Qt::Key_Return, QStringLiteral("\r"));
            pmtest::TippeIn(b, zeile);
        }
        EXPECT_EQ(b->toPlainText().toStdString(), voll + "\nzwei\ndrei\n");
        QToolTip::hideText();
    }
    auto view = Oeffne(W(250) + "{{{CRLF}}}{{{CRLF}}}");
    QPlainTextEdit *b = box(*view);
    const QString alt = b->toPlainText();
    EXPECT_TRUE(alt.startsWith(QString::fromStdString(W(250) + "\n"))) << alt.toStdString();
    b->moveCursor(QTextCursor::Start);
    b->moveCursor(QTextCursor::EndOfLine);
    pmtest::TippeIn(b, "x");
    EXPECT_EQ(b->toPlainText(), alt) << "the long line takes no more";
    EXPECT_TRUE(QToolTip::isVisible());
    QToolTip::hideText();
}
