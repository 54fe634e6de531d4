#include "test_liste.h"

#include "platform/MessageBox.h"
#include "platform/Print.h"

#include <QPrinter>
#include <QProcess>

namespace listetest {
namespace {

std::string PdfText(const fs::path &pdf)
{
    QProcess proc;
    proc.start("pdftotext", {QString::fromStdString(pdf.string()), "-"});
    proc.waitForFinished(30000);
    return proc.readAllStandardOutput().toStdString();
}

} // namespace

TEST_F(ListeTest, PrintCommandsNeedASelectionAndPrintTheSelectedRecords)
{
    LegeAn({"101", "102"});
    auto ansicht = Ansicht();
    Waehle(*ansicht, {}, -1);

    CBefehlStatus status;
    ASSERT_TRUE(ansicht->OnUpdateBefehl(57607, status));
    EXPECT_FALSE(status.bAktiv);
    {
        pf::MessageScript boxen;
        EXPECT_TRUE(ansicht->OnBefehl(57607));
        ASSERT_EQ(boxen.boxes().size(), 1u);
        EXPECT_EQ(boxen.boxes()[0].text, "Es muss mindestens ein Eintrag ausgewählt sein!");
    }

    // A record with a completed sieve analysis has page A; the preview prints it on the
    // printer the driver points at a PDF file.
    Zeile(*ansicht, 1).SetPruefartStatus("VA_SIEBL", "8");
    Waehle(*ansicht, {1}, 1);
    ASSERT_TRUE(ansicht->OnUpdateBefehl(57609, status));
    EXPECT_TRUE(status.bAktiv);
    const fs::path pdf = m_tmp / "vorschau.pdf";
    pf::PrintStep schritt = pf::PrintStep::Dialog;
    pf::setPrintDriver([&](pf::PrintStep s, QPrinter &drucker) {
        schritt = s;
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(QString::fromStdString(pdf.string()));
        return true;
    });
    EXPECT_TRUE(ansicht->OnBefehl(57609));
    pf::setPrintDriver({});
    EXPECT_EQ(schritt, pf::PrintStep::Preview);
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("7-12-102"), std::string::npos) << text;
    EXPECT_EQ(text.find("7-12-101"), std::string::npos);
}

} // namespace listetest
