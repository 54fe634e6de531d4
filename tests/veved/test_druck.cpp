/*
 * Tests printing the mix. The fixture writes a mix file, opens a view on it and renders page 1
 * through CMischDruck into a recording device context. Tests then look up the drawn texts, their
 * positions and fonts, and the mix curve. Where pdftotext exists, tests print to PDF and read the
 * words back. They also cover the file name offered for titles with path characters, how far
 * values and table move down for long sieve towers or many components, requirement rows with
 * operator symbols, chart options, and fitting every offered paper size in both orientations.
 */
#include "MainFrame.h"
#include "MischDruck.h"
#include "OfferedPdf.h"
#include "PdfWoerter.h"
#include "PrinterSetupGuard.h"
#include "VevedFixture.h"
#include "VevedView.h"
#include "platform/MessageBox.h"
#include "platform/Print.h"
#include "platform/RecorderDc.h"

#include <QPageSize>
#include <QPrinter>
#include <algorithm>

using namespace vevedtest;
using veved::CMischDruck;
using veved::CVevedView;

namespace {

// Fixture that opens views on freshly written mix files and records printed pages.
class Druck : public VevedFixture
{
protected:
    // Each call writes a new file (m1.pmm, m2.pmm, ...) through the counter m_n, so views opened
    // in one test never share a file; extra is passed on to MischDatei as additional file lines.
    std::unique_ptr<CVevedView> Oeffne(const std::vector<Komponente> &k,
                                       const std::string &extra = {})
    {
        pf::MessageScript still;
        auto view = std::make_unique<CVevedView>(
            Schreibe("m" + std::to_string(++m_n) + ".pmm", MischDatei("Drei", k, extra)).string(),
            false);
        view->initialUpdate();
        return view;
    }
    // beginPrinting runs first and the metric mapping is set after it, so page 1 is drawn and
    // recorded in metric coordinates.
    static std::unique_ptr<pf::RecorderDc> Seite(CVevedView &view)
    {
        auto dc = std::make_unique<pf::RecorderDc>();
        CMischDruck druck(view);
        druck.beginPrinting(*dc);
        dc->setMapping(pf::Mapping::Metric);
        druck.drawPage(*dc, 1);
        return dc;
    }
    // Gives the y of the text's first point; a missing text fails the expectation and yields 0, so
    // the test continues.
    static int Y(const pf::RecorderDc &dc, const std::string &text)
    {
        const pf::DcRecord *r = dc.findText(text);
        EXPECT_NE(r, nullptr) << text;
        return r ? r->at(0).y : 0;
    }
    int m_n = 0;
};

// All recorded texts in recording order, for comparing whole pages or searching them.
std::vector<std::string> Texte(const pf::RecorderDc &dc)
{
    std::vector<std::string> t;
    for (const pf::DcRecord *r : dc.texts())
        t.push_back(r->text);
    return t;
}

// The mix curve is recognised as a polyline drawn with pen width 80 in colour (127, 0, 127).
bool HatMischkurve(const pf::RecorderDc &dc)
{
    return std::any_of(dc.records().begin(), dc.records().end(), [](const pf::DcRecord &r) {
        return r.kind == pf::DcRecord::Kind::Polyline && r.pen.width == 80 &&
               r.pen.color == pf::rgb(127, 0, 127);
    });
}

} // namespace

TEST_F(Druck, PdfCarriesHeaderSievesValuesAndVersion)
{
    auto view = Oeffne(DreiKomponenten());
    const std::filesystem::path pdf = m_tmp / "mischung.pdf";
    ASSERT_TRUE(view->DruckeNachPdf(pdf));
    // Kept under the temporary folder for a look by eye.
    std::error_code ec;
    // The error code swallows copy failures, so a failed copy never fails the test.
    std::filesystem::copy_file(pdf, std::filesystem::temp_directory_path() / "veved_druck.pdf",
                               std::filesystem::copy_options::overwrite_existing, ec);
    const auto text = pmtest::pdfText(pdf, true);
    if (!text)
        GTEST_SKIP() << "pdftotext is not installed";
    const CMischErgebnis &e = view->m_auswertung.m_ergebnis;
    // The three-component mix yields 15 sieve rows; rows 9 and 10 are checked in the text below.
    ASSERT_EQ(e.aDurchgangText.size(), 15u);
    for (const std::string &t :
         {std::string("Bezeichnung:"), std::string("Drei"),         std::string("Angelegt am:"),
          std::string("15.03.2024"),   std::string("Material:"),    std::string("Vorschrift:"),
          std::string("Werk Nord"),    std::string("Labor"),        std::string("Siebgröße"),
          std::string("Rückstand"),    std::string("Durchgang"),    std::string("< 0.02"),
          std::string("31.5"),         std::string("0.063"),        std::string("3.6.66"),
          std::string("Prüfnummer"),   std::string("4712"),         std::string("Kies 8/32"),
          std::string("Datum"),        std::string("Unterschrift"), std::string("Bemerkung:"),
          std::string("Datei:"),       e.aDurchgangText[9],         e.aRueckstandText[10]})
        EXPECT_NE(text->find(t), std::string::npos) << t;
    // A sieve row reads size, retained and passing.
    EXPECT_NE(text->find("8 "), std::string::npos);
}

// Almost every grading name holds a '/': the window's title names the print job, and the print
// dialog offers it as the file to print into. Printing and the preview's print offer a file of
// the offered folder and print the mix into it.
TEST_F(Druck, AMixNamedLikeAGradingPrintsIntoTheOfferedFile)
{
    struct Fall
    {
        const char *name;
        const char *datei;
    };
    // Each of '/', '\\', ':', '*', '?' and '"' in the title becomes '_' in the offered name, which
    // is prefixed with the program title and ends in .pdf.
    const Fall faelle[] = {
        {"FSS 0/32 Mischung 30/70", "pramo Mischmodul  -  FSS 0_32 Mischung 30_70.pdf"},
        {"Sand \\ Kies: 1*2? \"a\"", "pramo Mischmodul  -  Sand _ Kies_ 1_2_ _a_.pdf"},
    };
    const std::filesystem::path ordner = m_tmp / "angeboten";
    std::filesystem::create_directories(ordner);
    for (const Fall &f : faelle) {
        // The two command ids are printing and printing from the preview, as the trace names them.
        for (const int befehl : {57607, 57609}) {
            SCOPED_TRACE(std::string(f.name) + (befehl == 57607 ? " printed" : " previewed"));
            pf::MessageScript still;
            // Created with new because the frame is built around this view.
            auto *view = new CVevedView(Schreibe("m" + std::to_string(++m_n) + ".pmm",
                                                 MischDatei(f.name, DreiKomponenten()))
                                            .string(),
                                        false);
            veved::CMainFrame frame(view);
            view->initialUpdate();
            std::filesystem::path angeboten;
            // Stands in for the print dialog: records the file the dialog offers in the folder and
            // sends the PDF output there.
            pf::setPrintDriver([&](pf::PrintStep, QPrinter &drucker) {
                angeboten = pmtest::offeredPdf(ordner, drucker);
                drucker.setOutputFormat(QPrinter::PdfFormat);
                drucker.setOutputFileName(QString::fromStdString(angeboten.string()));
                return true;
            });
            EXPECT_TRUE(frame.OnBefehl(befehl));
            // Resets the driver so later prints are not redirected.
            pf::setPrintDriver({});
            view->m_bGeaendert = false;
            EXPECT_EQ(angeboten.filename().string(), f.datei);
            pmtest::expectValidFileIn(ordner, angeboten);
            const auto text = pmtest::pdfText(angeboten);
            ASSERT_TRUE(std::filesystem::exists(angeboten));
            // The title is only looked for in the text when pdftotext is available.
            if (text) {
                EXPECT_NE(text->find(f.name), std::string::npos) << *text;
            }
            std::filesystem::remove(angeboten);
        }
    }
}

// Draws the diagram at two widths and expects the same texts and values; the printed page must
// then hold every passing and retained text of the evaluation taken before drawing.
TEST_F(Druck, SieveTableHoldsTheMixTextsOnEveryWindowSize)
{
    auto view = Oeffne(DreiKomponenten());
    const CMischErgebnis vorher = view->m_auswertung.m_ergebnis;
    const std::vector<std::string> kennwerte = view->m_auswertung.m_aKennwerte;
    std::vector<std::vector<std::string>> boxen;
    for (int breite : {20000, 41000}) {
        pf::RecorderDc dc;
        dc.setMapping(pf::Mapping::Metric);
        // The rectangle extends downward to a negative bottom, half the width below the top.
        view->ZeichneDiagramm(dc, {0, 0, breite, -breite / 2});
        boxen.push_back(Texte(dc));
    }
    EXPECT_EQ(boxen[0], boxen[1]) << "labels and values do not depend on the window";
    EXPECT_EQ(view->m_auswertung.m_aKennwerte, kennwerte);
    auto seite = Seite(*view);
    for (std::size_t i = 0; i < vorher.aDurchgangText.size(); ++i) {
        const auto t = Texte(*seite);
        EXPECT_NE(std::find(t.begin(), t.end(), vorher.aDurchgangText[i]), t.end()) << i;
        EXPECT_NE(std::find(t.begin(), t.end(), vorher.aRueckstandText[i]), t.end()) << i;
    }
    EXPECT_NE(seite->findText("< 0.02"), nullptr);
    EXPECT_EQ(view->m_auswertung.m_ergebnis.liste.size(), vorher.liste.size());
    EXPECT_TRUE(HatMischkurve(*seite));
}

// Baseline positions come from the plain three-component mix; a 20-sieve tower moves them 640
// down, and twelve components move them 760 down.
TEST_F(Druck, LongTowersAndManyComponentsMoveValuesAndTableDown)
{
    auto basis = Oeffne(DreiKomponenten());
    auto basisSeite = Seite(*basis);
    const int kennwert = Y(*basisSeite, "U [-]:");
    const int tabelle = Y(*basisSeite, "Prüfnummer");

    auto turm = Oeffne(DreiKomponenten());
    turm->m_mischung.m_strZielturm =
        "90;63;56;45;31.5;22.4;16;11.2;8;5.6;4;2.8;2;1;0.5;0.25;0.125;0.09;0.063;0.02";
    // The curves are marked as new before AktualisiereDiagramm, so the changed target tower is
    // drawn.
    turm->m_bKurvenNeu = true;
    turm->AktualisiereDiagramm();
    auto turmSeite = Seite(*turm);
    EXPECT_EQ(Y(*turmSeite, "U [-]:"), kennwert - 640);
    EXPECT_EQ(Y(*turmSeite, "Prüfnummer"), tabelle - 640);

    std::vector<Komponente> zwoelf;
    for (int i = 0; i < 12; ++i)
        zwoelf.push_back({"70" + std::to_string(10 + i) + " Kies", "16;8;4", "100;50;0",
                          i < 4 ? 84 : 83, true, false, ""});
    auto viele = Oeffne(zwoelf);
    auto vieleSeite = Seite(*viele);
    EXPECT_EQ(Y(*vieleSeite, "U [-]:"), kennwert - 760);
    EXPECT_EQ(Y(*vieleSeite, "Prüfnummer"), tabelle - 760);

    // 18 sieves with 10 components move nothing, 19 sieves move 320 and 20 move 640; 20 sieves
    // with 12 components move 760, not 640 plus 760.
    const struct
    {
        int siebe, komponenten, verschiebung;
    } faelle[] = {{18, 10, 0},   {19, 10, 320},  {20, 3, 640}, {14, 12, 760},
                  {20, 12, 760}, {22, 11, 1280}, {14, 11, 380}};
    for (const auto &f : faelle)
        EXPECT_EQ(CMischDruck::Verschiebung(f.siebe, f.komponenten), f.verschiebung)
            << f.siebe << "/" << f.komponenten;
}

TEST_F(Druck, RequirementRowsWithVerdictsAndOperatorSymbols)
{
    auto view = Oeffne(DreiKomponenten());
    {
        auto ohne = Seite(*view);
        // With no requirement rows the page prints no requirement table.
        EXPECT_EQ(ohne->findText("Ist [%]"), nullptr) << "no requirement, no table";
    }
    // Each row holds the designation, sieve, actual value, limit and verdict code; the third row
    // has no designation, and the first two share "Kies: ".
    view->m_aAnforderungsZeilen = {"{Kies: @31.5@93.0@>= 90@2}", "{Kies: @16@40.0@<= 30@1}",
                                   "{@4@12.0@< 20@2}", "{Sand: @0.063@3.0@0-5@1a}"};
    auto seite = Seite(*view);
    for (const char *t :
         {"Ist [%]", "Soll [%]", "erfüllt", "ja", "nein", "nein !", "0-5", "90", "30", "<"})
        EXPECT_NE(seite->findText(t), nullptr) << t;
    std::vector<const pf::DcRecord *> kies;
    for (const pf::DcRecord *r : seite->texts())
        if (r->text == "Kies: ")
            kies.push_back(r);
    EXPECT_EQ(kies.size(), 1u) << "a repeated designation is printed once";
    // The operator glyph must be drawn in the Symbol face.
    const pf::DcRecord *ge = seite->findText("\xC2\xB3");
    ASSERT_NE(ge, nullptr);
    EXPECT_EQ(ge->font.face, "Symbol");
    ASSERT_NE(seite->findText("\xC2\xA3"), nullptr);
    // The last "90" in Courier New is the limit number; its operator must stand 100 units to its
    // left on the same baseline.
    const pf::DcRecord *zahl = nullptr;
    for (const pf::DcRecord *r : seite->texts())
        if (r->text == "90" && r->font.face == "Courier New")
            zahl = r;
    ASSERT_NE(zahl, nullptr);
    EXPECT_EQ(zahl->at(0).x - 100, ge->at(0).x) << "operator 100 left of the number";
    EXPECT_EQ(zahl->at(0).y, ge->at(0).y);
}

// The GRAF360 and OHNEMI file options give a chart without the mix curve, with axis labels 360 and
// 180; clearing m_bOhneMischung brings the curve back while the values stay the same.
TEST_F(Druck, ChartOptionsOnlyChangeWhatIsDrawn)
{
    auto view = Oeffne(DreiKomponenten(), "GRAF360=[1]\r\nOHNEMI=[1]\r\n");
    pf::RecorderDc dc;
    dc.setMapping(pf::Mapping::Metric);
    view->ZeichneDiagramm(dc, {0, 0, 30000, -15000});
    EXPECT_FALSE(HatMischkurve(dc));
    EXPECT_NE(dc.findText("360"), nullptr);
    EXPECT_NE(dc.findText("180"), nullptr);
    const std::vector<std::string> ohne = view->m_auswertung.m_aKennwerte;

    view->m_mischung.m_bOhneMischung = false;
    view->AktualisiereDiagramm();
    pf::RecorderDc mit;
    mit.setMapping(pf::Mapping::Metric);
    view->ZeichneDiagramm(mit, {0, 0, 30000, -15000});
    EXPECT_TRUE(HatMischkurve(mit));
    EXPECT_EQ(view->m_auswertung.m_aKennwerte, ohne) << "values never change with the view";
}

// The page is laid out for A4: on a smaller paper or a turned one it prints whole and shrunk.
TEST_F(Druck, TheMixPageFitsEveryPaperTheSetupOffers)
{
    if (!pmtest::HatPdftotext())
        GTEST_SKIP() << "pdftotext is not installed";
    auto view = Oeffne(DreiKomponenten());
    pmtest::PrinterSetupGuard guard;
    const std::filesystem::path pdf = m_tmp / "papier.pdf";
    // Every print of the loop goes to the same PDF, which each round overwrites before it is read.
    pf::setPrintDriver([&](pf::PrintStep, QPrinter &drucker) {
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(QString::fromStdString(pdf.string()));
        return true;
    });
    for (const QPageSize::PageSizeId papier :
         {QPageSize::A4, QPageSize::A5, QPageSize::Letter, QPageSize::B5}) {
        for (const pf::Orientation lage : {pf::Orientation::Portrait, pf::Orientation::Landscape}) {
            SCOPED_TRACE(QPageSize::key(papier).toStdString() +
                         (lage == pf::Orientation::Landscape ? " quer" : " hoch"));
            // Each round sets a new printer setup with the paper key and orientation and no
            // duplex, before a fresh CMischDruck prints through the dialog path.
            pf::printerSetup() =
                pf::PrinterSetup{"", QPageSize::key(papier).toStdString(), lage, pf::Duplex::None};
            CMischDruck druck(*view);
            ASSERT_TRUE(pf::printWithDialog(druck, "veved", nullptr));
            // The sheet size in points, swapped for landscape, is the frame the printed words must
            // fit into.
            QSizeF blatt = QPageSize(papier).size(QPageSize::Point);
            if (lage == pf::Orientation::Landscape)
                blatt.transpose();
            const std::vector<pmtest::PdfWort> woerter = pmtest::PdfWoerter(pdf);
            EXPECT_NE(std::find_if(woerter.begin(), woerter.end(),
                                   [](const pmtest::PdfWort &w) { return w.text == "Datei:"; }),
                      woerter.end());
            // The helper must find no word outside the sheet and none lying over another.
            EXPECT_EQ(
                pmtest::WoerterAusserhalbOderUebereinander(woerter, blatt.width(), blatt.height()),
                std::vector<std::string>{});
        }
    }
    // Resets the driver so later tests print without redirection.
    pf::setPrintDriver({});
}
