/*
 * Tests for printing the test list: printer set-up from menu and toolbar, the PDF file name the
 * print dialog offers, the message for records without a report page, and that print commands need
 * a selection and print only the selected records. A print driver hook sends each dialog or
 * preview to a PDF file instead of a printer. PdfText reads that file back with pdftotext, so the
 * tests can look for test numbers in the printed text. Drucker installs such a hook for its own
 * lifetime; tests that set the driver themselves reset it to empty right after the command.
 */
#include "test_liste.h"

#include "OfferedPdf.h"
#include "PrinterSetupGuard.h"
#include "platform/MessageBox.h"
#include "platform/Print.h"

#include <QAction>
#include <QPrinter>
#include <QProcess>
#include <QToolBar>

namespace listetest {
namespace {

// Passing "-" as the output makes pdftotext write the text to standard output. If the file or the
// tool is missing, the result is empty and the find checks in the tests fail.
std::string PdfText(const fs::path &pdf)
{
    QProcess proc;
    proc.start("pdftotext", {QString::fromStdString(pdf.string()), "-"});
    proc.waitForFinished(30000);
    return proc.readAllStandardOutput().toStdString();
}

// What a print job's printer was set up with, for each dialog or preview the job reached.
class Drucker
{
public:
    // Each step adds an entry such as "Vorschau A5 hoch": the step, the paper key and the
    // orientation. It then points the printer at the PDF file.
    explicit Drucker(const fs::path &pdf)
    {
        pf::setPrintDriver([this, pdf](pf::PrintStep s, QPrinter &drucker) {
            const QPageLayout lage = drucker.pageLayout();
            m_auftraege.push_back(
                std::string(s == pf::PrintStep::Preview ? "Vorschau " : "Druck ") +
                QPageSize::key(lage.pageSize().id()).toStdString() +
                (lage.orientation() == QPageLayout::Portrait ? " hoch" : " quer"));
            drucker.setOutputFormat(QPrinter::PdfFormat);
            drucker.setOutputFileName(QString::fromStdString(pdf.string()));
            return true;
        });
    }
    // Clears the global driver so that later print jobs no longer write into this destroyed
    // object's list.
    ~Drucker() { pf::setPrintDriver({}); }
    const std::vector<std::string> &Auftraege() const { return m_auftraege; }

private:
    std::vector<std::string> m_auftraege;
};

} // namespace

TEST_F(ListeTest, PrinterSetupFromMenuAndToolbarIsWhatTheNextPrintsUse)
{
    LegeAn(Versuch("101", [](CVersuch &v) { v.SetPruefartStatus("VA_SIEBL", "8"); }));
    CMainFrame frame(*m_lauf, m_einst);
    Waehle(*frame.GetAktiveAnsicht(), {0}, 0);

    std::vector<pf::PrinterSetup> gezeigt;
    // The lambda captures antwort by reference, so assigning it later changes what the next set-up
    // dialog returns.
    pf::PrinterSetup antwort{"", "A5", pf::Orientation::Portrait, pf::Duplex::None};
    pmtest::PrinterSetupGuard einrichtung([&](const pf::PrinterSetup &jetzt) {
        gezeigt.push_back(jetzt);
        return antwort;
    });
    // Resets the shared set-up so that the first dialog starts from its default, which the test
    // expects to show "A4".
    pf::printerSetup() = pf::PrinterSetup{};
    Drucker drucker(m_tmp / "bericht.pdf");

    QAction *aktion = frame.GetAktion(57606);
    ASSERT_TRUE(aktion);
    EXPECT_TRUE(aktion->isEnabled());
    EXPECT_TRUE(frame.findChild<QToolBar *>()->actions().contains(aktion));
    EXPECT_TRUE(frame.OnBefehl(57606));
    // Setting up the printer shows the dialog once and starts no print job.
    ASSERT_EQ(gezeigt.size(), 1u);
    EXPECT_EQ(gezeigt[0].paper, "A4");
    EXPECT_TRUE(drucker.Auftraege().empty());

    // These give the first two entries, "Vorschau A5 hoch" and "Druck A5 hoch", which shows that
    // both use the paper chosen in the set-up.
    EXPECT_TRUE(frame.OnBefehl(57609));
    EXPECT_TRUE(frame.OnBefehl(57607));

    // The toolbar button opens the same set-up; the report stays portrait whatever it says.
    antwort = pf::PrinterSetup{"", "Letter", pf::Orientation::Landscape, pf::Duplex::None};
    aktion->trigger();
    ASSERT_EQ(gezeigt.size(), 2u);
    // The second dialog starts from the answer to the first one.
    EXPECT_EQ(gezeigt[1].paper, "A5");
    EXPECT_TRUE(frame.OnBefehl(57609));
    // The Letter landscape answer yields "Vorschau Letter hoch": the paper is taken, but the
    // orientation stays portrait.
    EXPECT_EQ(drucker.Auftraege(), (std::vector<std::string>{"Vorschau A5 hoch", "Druck A5 hoch",
                                                             "Vorschau Letter hoch"}));
}

// The report's print job carries the program's name: the print dialog offers "pramo.pdf" in
// its folder, by print and by the preview's print.
TEST_F(ListeTest, PrintAndPreviewOfferThePramoFile)
{
    LegeAn(Versuch("101", [](CVersuch &v) { v.SetPruefartStatus("VA_SIEBL", "8"); }));
    auto ansicht = Ansicht();
    Waehle(*ansicht, {0}, 0);
    const fs::path ordner = m_tmp / "angeboten";
    fs::create_directories(ordner);
    for (int befehl : {57607, 57609}) {
        SCOPED_TRACE(befehl);
        fs::path angeboten;
        // The path that pmtest::offeredPdf gives for the printer becomes the output file, so the
        // check below compares what was offered with ordner / "pramo.pdf".
        pf::setPrintDriver([&](pf::PrintStep, QPrinter &drucker) {
            angeboten = pmtest::offeredPdf(ordner, drucker);
            drucker.setOutputFormat(QPrinter::PdfFormat);
            drucker.setOutputFileName(QString::fromStdString(angeboten.string()));
            return true;
        });
        EXPECT_TRUE(ansicht->OnBefehl(befehl));
        pf::setPrintDriver({});
        EXPECT_EQ(angeboten, ordner / "pramo.pdf");
        EXPECT_NE(PdfText(angeboten).find("7-12-101"), std::string::npos);
        // Removing the file makes the next command's PDF be checked on its own.
        fs::remove(angeboten);
    }
}

TEST_F(ListeTest, RecordsWithoutAReportPageSayWhyInsteadOfAnEmptyPreview)
{
    // Water content has no page of its own; the sieve analysis is planned but not done.
    LegeAn(Versuch("101", [](CVersuch &v) { v.SetPruefartStatus("VA_WASSERG", "8"); }));
    auto ansicht = Ansicht();
    Waehle(*ansicht, {0}, 0);
    Drucker drucker(m_tmp / "leer.pdf");
    for (int befehl : {57609, 57607}) {
        SCOPED_TRACE(befehl);
        // Collects the message boxes shown while it is in scope. Each command must show exactly
        // one.
        pf::MessageScript boxen;
        EXPECT_TRUE(ansicht->OnBefehl(befehl));
        ASSERT_EQ(boxen.boxes().size(), 1u);
        EXPECT_EQ(boxen.boxes()[0].text.rfind(
                      "Für die gewählten Prüfungen gibt es keine Berichtsseite: ", 0),
                  0u)
            << boxen.boxes()[0].text;
        EXPECT_EQ(boxen.boxes()[0].caption, "Druck/Seitenansicht");
    }
    // Neither command reached a dialog or a preview, so no job was logged and no file was written.
    EXPECT_TRUE(drucker.Auftraege().empty());
    EXPECT_FALSE(fs::exists(m_tmp / "leer.pdf"));
}

TEST_F(ListeTest, PrintCommandsNeedASelectionAndPrintTheSelectedRecords)
{
    LegeAn({"101", "102"});
    auto ansicht = Ansicht();
    Waehle(*ansicht, {}, -1);

    CBefehlStatus status;
    ASSERT_TRUE(ansicht->OnUpdateBefehl(57607, status));
    // The command is disabled without a selection, yet calling it directly still shows a message.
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
    // Only row 1 is selected, so the PDF must contain 102 and not 101.
    Waehle(*ansicht, {1}, 1);
    ASSERT_TRUE(ansicht->OnUpdateBefehl(57609, status));
    EXPECT_TRUE(status.bAktiv);
    const fs::path pdf = m_tmp / "vorschau.pdf";
    // Because it starts as Dialog, the check below proves that the driver's last call was the
    // preview step.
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
