/*
 * Builds a statistics file that asks for every optional test column, writes it into a temporary
 * data folder, opens it in a main frame and previews it once for A4 and once for Letter, with the
 * print driver sending all output into one PDF file. Settings, profile and print driver are
 * process-wide, so the test registers them before the frame exists and clears them in reverse
 * order at the end. Each paper's PDF is copied away before the next run overwrites it, and
 * pdftotext reads the words back.
 */
#include "AppEinstellungen.h"
#include "MainFrame.h"
#include "PdfWoerter.h"
#include "PrinterSetupGuard.h"
#include "StaFixture.h"
#include "TestSupport.h"
#include "platform/Codec.h"
#include "platform/CommonDialogs.h"

#include <QPageSize>
#include <QPrinter>
#include <gtest/gtest.h>

// A table of many tests with every optional column, too wide for an upright sheet, previewed
// page by page on upright papers and read back: the full pages of the turned layout, shrunk,
// keep every word on the sheet and apart from the others.

using namespace tbtest;
namespace fs = std::filesystem;

namespace {

// Returns the file as code page 1252 bytes: header keys for type, date range, a tower of 17
// sieves, material and customer, then 18 flags set to 1, then one test record per versuche. Record
// i is numbered 7-12- followed by 1000 + i, so 45 records run from 7-12-1000 to 7-12-1044, all the
// same width, and each carries the same 17 passings, one per sieve.
std::string Viele(const std::string &typ, int versuche)
{
    std::vector<std::string> z = {"TYP=" + typ,
                                  "DATUMVON=2026-01-05",
                                  "DATUMBIS=2026-12-18",
                                  "SIEBTURM=0.063;0.125;0.25;0.5;1;2;4;5.6;8;11.2;16;22.4;31.5;"
                                  "45;56;63;90",
                                  "MATERIAL=Kies 0/32",
                                  "MATERIALART=Gesteinskörnung",
                                  "VORSCHRIFT=TL Gestein-StB 04, DIN EN 12620, DIN EN 13242",
                                  "KUNDE_BEZEICHNUNG=Stadt Bayreuth, Tiefbauamt"};
    for (const char *k : {"ALKALI", "KORNF", "PLATT", "FLIESSK", "BRUCH", "WASSERG", "ORGAN",
                          "ROHDI", "100MM", "PETRO", "RCZUS", "GS_KORNFORM", "GS_PLATTIGKEIT",
                          "GS_WASSER", "GS_KRISTALL", "GS_LAENGER100", "GS_REINHEIT", "GS_UMWELT"})
        z.push_back(std::string("IS_NOETIG_VA_") + k + "=1");
    for (int i = 0; i < versuche; ++i)
        z.push_back(
            Versuch("7-12-" + std::to_string(1000 + i) +
                        ";16.12.2026;Trocken;EN 12620;"
                        "Kies 0/32 Grube Nord;1;M. Maier",
                    "0.8;1.5;4.2;12.5;25.0;38.4;52.1;60.3;71.8;82.0;93.5;99.1;100;100;"
                    "100;100;100",
                    {"1.2", "3.4", "12", "2.65", "0.5", "17", "1", "55", "2.71", "1", "2", "0.4"}));
    return pf::utf8ToCp1252(Sta(z));
}

} // namespace

TEST(VorlageBruch, ManyRowsOfATurnedLayoutPreviewOnUprightPaper)
{
    // Without pdftotext no page can be read back, so the test is skipped instead of failed.
    if (!pmtest::HatPdftotext())
        GTEST_SKIP() << "pdftotext is not installed";
    pmtest::TempDir tmp;
    fs::create_directories(tmp / "data" / "stat");
    CAppEinstellungen einstellungen;
    einstellungen.m_strDatenOrdner = (tmp / "data").string();
    SetAppEinstellungen(&einstellungen);
    GetProfil().SetIniDatei(tmp / "data" / "pramo.ini");
    pmtest::PrinterSetupGuard einrichtung;
    const fs::path pdf = tmp / "viele.pdf";
    // Every print step goes to the same PDF path, whichever paper is set up.
    pf::setPrintDriver([&](pf::PrintStep, QPrinter &drucker) {
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(QString::fromStdString(pdf.string()));
        return true;
    });
    const fs::path sta = tmp / "data" / "stat" / "viele.sta";
    pmtest::writeBytes(sta, Viele("TsonderKD", 45));
    trendbase::CMainFrame frame;
    ASSERT_TRUE(frame.OeffneDokument(sta.string()));
    for (const QPageSize::PageSizeId papier : {QPageSize::A4, QPageSize::Letter}) {
        const std::string name = QPageSize::key(papier).toStdString();
        SCOPED_TRACE(name);
        // Only the paper name changes between the two runs; the orientation stays portrait and
        // there is no duplex.
        pf::printerSetup() =
            pf::PrinterSetup{"", name, pf::Orientation::Portrait, pf::Duplex::None};
        ASSERT_TRUE(frame.OnBefehl(57609));
        const fs::path kopie = tmp / ("viele_" + name + ".pdf");
        // The next paper's preview overwrites viele.pdf, so each result is kept under its paper
        // key, e.g. viele_A4.pdf.
        fs::copy_file(pdf, kopie, fs::copy_options::overwrite_existing);
        pmtest::BehaltePdf(kopie);
        const QSizeF blatt = QPageSize(papier).size(QPageSize::Point);
        // The first group's pages: the table's parts with their full rows.
        for (int seite = 1; seite <= 3; ++seite) {
            // Read from viele.pdf, which at this point still holds the current paper's output.
            const std::vector<pmtest::PdfWort> woerter = pmtest::PdfWoerter(pdf, seite);
            ASSERT_FALSE(woerter.empty()) << "page " << seite;
            EXPECT_EQ(
                pmtest::WoerterAusserhalbOderUebereinander(woerter, blatt.width(), blatt.height()),
                std::vector<std::string>{})
                << "page " << seite;
        }
    }
    // The frame is still alive when command 57648 is sent; the globals are cleared only
    // afterwards, in reverse order of registration.
    frame.OnBefehl(57648);
    pf::setPrintDriver({});
    GetProfil().SetIniDatei({});
    SetAppEinstellungen(nullptr);
}
