#include "AppEinstellungen.h"
#include "DruckAuftrag.h"
#include "ReportFixture.h"
#include "platform/PainterDc.h"
#include "platform/PrintBorder.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// A line as long as the base data let the user type it prints whole in one line, on the sheet
// as it is printed, whichever letters it holds.

using namespace reporttest;

namespace {

std::string Volle(const char *zeichen)
{
    std::string s;
    for (int i = 0; i < CDruckSeite::BemerkungZeichenProZeile(); ++i)
        s += zeichen;
    return s;
}

// The text of page 1 of the record printed to PDF, one line of text a line.
QStringList GedruckteZeilen(const CVersuch &v, const std::filesystem::path &pdf)
{
    std::vector<CVersuch> auswahl = {v};
    CAppEinstellungen einstellungen;
    CDruckAuftrag auftrag([&] { return std::vector<const CVersuch *>{&auswahl[0]}; },
                          einstellungen);
    EXPECT_TRUE(pf::printToPdf(auftrag, pf::PrintJob{"pramo"}, pdf));
    QProcess proc;
    proc.start(QStandardPaths::findExecutable("pdftotext"),
               {"-raw", "-f", "1", "-l", "1", QString::fromStdString(pdf.string()), "-"});
    EXPECT_TRUE(proc.waitForFinished(20000));
    return QString::fromUtf8(proc.readAllStandardOutput()).split(u'\n');
}

} // namespace

TEST(BemerkungVolleZeile, ALineAsLongAsTheBoxTakesPrintsWholeOnPage1AndPageX)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    for (const Fixture f : {Trocken, Gleisschotter})
        for (const char *zeichen : {"W", "i", "Ä", "_"}) {
            SCOPED_TRACE(std::to_string(f) + " " + zeichen);
            CVersuch v = FixtureVersuch(f);
            const std::string voll = Volle(zeichen);
            v.SetFeldTeil(1, 14, "Erste#CRLF#" + voll + "#CRLF##CRLF##CRLF##CRLF#");
            v.SetFeldTeil(27, 4, "3");
            pmtest::TempDir dir;
            const QStringList zeilen = GedruckteZeilen(v, dir / "seite.pdf");
            // Read back word by word: the place and date box stands on the same height.
            EXPECT_TRUE(zeilen.join(u' ').split(u' ').contains(QString::fromStdString(voll)))
                << zeilen.join(u'\n').toStdString();
        }
}

// The sheet the base data count on is the one a PDF file is printed on.
TEST(BemerkungVolleZeile, TheCountedSheetIsThePrintedOne)
{
    QBuffer puffer;
    QPdfWriter pdf(&puffer);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(
        QMarginsF(pf::kPrintBorderPt, pf::kPrintBorderPt, pf::kPrintBorderPt, pf::kPrintBorderPt),
        QPageLayout::Point);
    const pf::DeviceCaps gedruckt = pf::capsOf(pdf);
    const pf::DeviceCaps gezaehlt = pf::a4Printed(pdf.resolution());
    EXPECT_EQ(gezaehlt.widthMm, gedruckt.widthMm);
    EXPECT_EQ(gezaehlt.heightMm, gedruckt.heightMm);
    EXPECT_EQ(gezaehlt.offsetX, gedruckt.offsetX);
    EXPECT_EQ(gezaehlt.offsetY, gedruckt.offsetY);
    EXPECT_EQ(gezaehlt.paperWidth, gedruckt.paperWidth);
}
