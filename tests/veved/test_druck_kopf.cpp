#include "PdfWoerter.h"
#include "VevedFixture.h"
#include "VevedView.h"
#include "platform/MessageBox.h"

#include <cstdlib>
#include <gtest/gtest.h>

// The mix report's texts of any length, printed to PDF and read back: the header texts, the
// rows below them and the file path stay inside the print area and left of the logo; what does
// not fit is cut and marked.

using namespace vevedtest;
using veved::CVevedView;

class DruckKopf : public VevedFixture
{
};

TEST_F(DruckKopf, LongTextsStayInsideTheAreaAndLeftOfTheLogo)
{
    if (!pmtest::HatPdftotext())
        GTEST_SKIP() << "pdftotext is not installed";
    m_einstellungen.m_dibLogo.Read((pmtest::dataDir() / "report" / "unterschrift.bmp").string());
    ASSERT_FALSE(m_einstellungen.m_dibLogo.IsEmpty());
    const std::string w(250, 'W');
    std::string woerter;
    while (woerter.size() < 250)
        woerter += "Äß& Wüi ";
    struct Fall
    {
        const char *name;
        std::string links, rechts, bezeichnung;
        bool logo;
        int markiert; // texts cut
    } faelle[] = {
        {"lang, ohne Logo", w, w, woerter, false, 4},
        {"links kurz, ohne Logo", "Werk Nord", woerter, w, false, 3},
        {"rechts kurz, ohne Logo", woerter, "Labor", w, false, 3},
        {"lang, mit Logo", woerter, w, w, true, 3},
    };
    int n = 0;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        pf::MessageScript still;
        std::string datei =
            "BEZEICHNUNG=[" + f.bezeichnung +
            "]\r\nZIELTURM=[]\r\nANGELEGT_AM=[240315101530]\r\nKOPFTEXT_LINKS=[" + f.links +
            "]\r\nKOPFTEXT_RECHTS=[" + f.rechts + "]\r\nDATEIPFADDRUCKEN=[1]\r\nLOGODRUCKEN=[" +
            (f.logo ? "1" : "0") + "]\r\n";
        for (const Komponente &k : DreiKomponenten())
            datei += "MATERIAL=[" + k.name + "|" + k.siebe + "|" + k.durchgaenge + "][" +
                     std::to_string(k.anteil) + "|1|0][" + k.preis + "|]\r\n";
        // A deep folder, so that the printed path is longer than the line.
        const std::string ordner = std::string(120, 'o') + "/" + std::string(120, 'p');
        std::filesystem::create_directories(daten() / "veved" / ordner);
        auto view = std::make_unique<CVevedView>(
            Schreibe(ordner + "/m" + std::to_string(++n) + ".pmm", pf::utf8ToCp1252(datei))
                .string(),
            false);
        view->initialUpdate();
        const std::filesystem::path pdf = m_tmp / ("kopf" + std::to_string(n) + ".pdf");
        ASSERT_TRUE(view->DruckeNachPdf(pdf));
        pmtest::BehaltePdf(pdf);
        const std::vector<pmtest::PdfWort> wo = pmtest::PdfWoerter(pdf);
        const auto finde = [&](const char *text) {
            return std::find_if(wo.begin(), wo.end(),
                                [&](const pmtest::PdfWort &x) { return x.text == text; });
        };
        const auto label = finde("Bezeichnung:");
        const auto datum = finde("Datum");
        ASSERT_NE(label, wo.end());
        ASSERT_NE(datum, wo.end());
        constexpr double k = pmtest::kPunktJeEinheit;
        const double links = label->xMin - 200 * k;
        // "Datum" stands centred 12.5 mm right of the area's middle.
        const double rechts = 2 * ((datum->xMin + datum->xMax) / 2 - 1250 * k) - links;
        const double logoLinks = rechts - 9050 * k;
        const int logoHoehe =
            9000 * m_einstellungen.m_dibLogo.Height() / m_einstellungen.m_dibLogo.Width();
        const double logoUnten = label->yMin - (700 - 50) * k + logoHoehe * k;
        int markiert = 0;
        for (const pmtest::PdfWort &x : wo) {
            // The version text stands upright at the edge.
            if (x.yMax - x.yMin > x.xMax - x.xMin)
                continue;
            EXPECT_LE(x.xMax, rechts) << x.text;
            if (f.logo && x.yMin < logoUnten) {
                EXPECT_LE(x.xMax, logoLinks) << x.text;
            }
            if (x.text.ends_with("…"))
                ++markiert;
        }
        EXPECT_EQ(markiert, f.markiert);
    }
}
