/*
 * For each of five component counts and five tower sizes, writes a mix file with equal shares and
 * opens it. It then sets the target tower on the view, recomputes the chart and prints to PDF. The
 * word check must find no word outside an A4 page or over another.
 */
#include "MischDruck.h"
#include "PdfWoerter.h"
#include "hauptfenster_support.h"

#include <gtest/gtest.h>

// Mixes of one to twenty components over towers of ten to twenty-four sieves, printed with the
// component table (with the curve styles for an even count), the file line and a remark: no word
// prints over another or leaves the paper.

using namespace vevedtest;
using veved::CVevedView;

namespace {

class VorlageBruch : public HauptfensterFixture
{
};

// Takes the last siebe entries of the 24 sizes, coarse to fine: Turm(10) starts at index 14 and
// gives "1.4;1;0.71;0.5;0.355;0.25;0.18;0.125;0.09;0.063". Only 0 to 24 sieves stay inside the
// array.
std::string Turm(int siebe)
{
    const char *const alle[] = {"125",  "90",  "63",    "56",   "45",   "31.5",  "22.4", "16",
                                "11.2", "8",   "5.6",   "4",    "2.8",  "2",     "1.4",  "1",
                                "0.71", "0.5", "0.355", "0.25", "0.18", "0.125", "0.09", "0.063"};
    std::string t;
    for (int i = 24 - siebe; i < 24; ++i)
        t += std::string(t.empty() ? "" : ";") + alle[i];
    return t;
}

} // namespace

TEST_F(VorlageBruch, EveryTowerAndComponentCountKeepsItsWordsApart)
{
    if (!pmtest::HatPdftotext())
        GTEST_SKIP() << "pdftotext is not installed";
    for (const int komponenten : {1, 10, 16, 17, 20}) {
        for (const int siebe : {10, 18, 19, 21, 24}) {
            SCOPED_TRACE(std::to_string(komponenten) + " components, " + std::to_string(siebe) +
                         " sieves");
            std::vector<Komponente> k;
            for (int i = 0; i < komponenten; ++i)
                k.push_back({"7-12-A" + std::to_string(i) + " Kies 0/32 Grube Nord", "1;0.5",
                             "100;90", 1000 / komponenten, true, false, ""});
            std::string datei = MischDatei(
                "Turm", k,
                std::string(komponenten % 2 == 0 ? "ALLEKURVENDRUCKEN=[1]\r\n" : "") +
                    "MATERIALTABELLEDRUCKEN=[1]\r\nDATEIPFADDRUCKEN=[1]\r\nBEMERKUNG=[Probe vom "
                    "Band]\r\n");
            const std::string name =
                "turm_" + std::to_string(komponenten) + "_" + std::to_string(siebe);
            if (m_frame)
                m_frame->GetView()->m_bGeaendert = false;
            CVevedView &view = Oeffne(Schreibe(name + ".pmm", datei));
            // The tower is set on the opened mix, the curves are flagged new, and the chart is
            // recomputed. The assertion confirms that the evaluation took every sieve before
            // printing.
            view.m_mischung.m_strZielturm = Turm(siebe);
            view.m_bKurvenNeu = true;
            view.AktualisiereDiagramm();
            ASSERT_EQ(view.m_auswertung.m_aTurm.size(), std::size_t(siebe));
            const std::filesystem::path pdf = m_tmp / (name + ".pdf");
            ASSERT_TRUE(view.DruckeNachPdf(pdf));
            pmtest::BehaltePdf(pdf);
            EXPECT_EQ(
                pmtest::WoerterAusserhalbOderUebereinander(pmtest::PdfWoerter(pdf), 595.3, 841.9),
                std::vector<std::string>{});
        }
    }
}
