// The two-stage sieving worked out by hand: masses typed with each separator the laboratory uses
// give the factor and the scaled residue that the annex's rule gives, factor = (G − G1) / G2.

#include "Eing2StufDlg.h"
#include "PropPage1.h"
#include "SiebFenster.h"
#include "SiebVersuch.h"
#include "Zahlenfelder.h"
#include "platform/Dialog.h"

#include <QLineEdit>
#include <charconv>
#include <gtest/gtest.h>
#include <string>

using namespace grado1;
using namespace zahlenfelder;

namespace {

using Trocken = Fenster<CPropPage1>;

// "1234.5" written with the separator.
std::string Mit(std::string zahl, const std::string &trenner)
{
    if (const auto p = zahl.find('.'); p != std::string::npos)
        zahl.replace(p, 1, trenner);
    return zahl;
}

// Written with the point whatever the locale (the test runs in a German one).
std::string Fest(double x, int stellen)
{
    char puffer[64];
    const auto ende =
        std::to_chars(puffer, puffer + sizeof puffer, x, std::chars_format::fixed, stellen).ptr;
    return std::string(puffer, ende);
}

} // namespace

TEST(ZahlenBruch, TwoStageFactorAndScaledResidueAsWorkedOutByHand)
{
    using D = CEing2StufDlg;
    struct Fall
    {
        double g, g2, oben0, oben1, unten2;
    } faelle[] = {{1000.0, 100.5, 120.3, 80.2, 40.1},
                  {2345.6, 250.0, 612.5, 0.5, 99.9},
                  {987.5, 12.3, 0.0, 450.0, 7.7}};
    for (const Fall &f : faelle)
        for (const std::string &s : kTrenner)
            for (const Weg weg : kWege) {
                const auto text = [&](double x) { return Mit(Fest(x, 1), s); };
                SCOPED_TRACE(text(f.g) + " " + text(f.g2) + " " + Name(weg));
                // Sieves 8, 4 and 2 mm: rows 0 and 1 on the upper tower, row 2 and the pan on
                // the lower one.
                const double faktor = (f.g - (f.oben0 + f.oben1)) / f.g2;
                Trocken fenster(SiebVersuch("8;4;2", "", true, "[VA_ALKALI|]", '0'));
                std::string gezeigtFaktor, gezeigtTurm;
                {
                    pf::ModalDriverScope treiber([&](pf::ModalDialog &d) {
                        ASSERT_TRUE(Eingabe(d, D::kOben + 0, text(f.oben0), Weg::Tab));
                        ASSERT_TRUE(Eingabe(d, D::kOben + 1, text(f.oben1), Weg::Tab));
                        ASSERT_TRUE(Eingabe(d, D::kUnten + 2, text(f.unten2), Weg::Tab));
                        ASSERT_TRUE(Eingabe(d, D::kG + 2, text(f.g2), Weg::Tab));
                        // G last, by the way out under test.
                        ASSERT_TRUE(Eingabe(d, D::kG, text(f.g), weg));
                        if (weg == Weg::Tab) {
                            gezeigtFaktor = d.text(D::kG + 4);
                            gezeigtTurm = d.text(D::kTurm + 2);
                        }
                        Ok(d, D::kG, weg);
                        EXPECT_TRUE(d.hasEnded());
                    });
                    fenster.seite->OnEingabe2Stufen();
                }
                if (weg == Weg::Tab) {
                    EXPECT_EQ(gezeigtFaktor, Fest(faktor, 4));
                    EXPECT_EQ(gezeigtTurm, Fest(f.unten2 * faktor, 1));
                }
                // The state text keeps G, G1, G2, G − G1 and the factor as items 61 to 65.
                const std::string werte = fenster.versuch.GetFeldTeil(27, 6);
                std::vector<std::string> item;
                for (std::size_t a = 0, e; (e = werte.find(';', a)) != std::string::npos; a = e + 1)
                    item.push_back(werte.substr(a, e - a));
                ASSERT_GE(item.size(), 66u) << werte;
                EXPECT_EQ(item[61], Fest(f.g, 1));
                EXPECT_EQ(item[62], Fest(f.oben0 + f.oben1, 1));
                EXPECT_EQ(item[63], Fest(f.g2, 1));
                EXPECT_EQ(item[64], Fest(f.g - f.oben0 - f.oben1, 1));
                EXPECT_EQ(item[65], Fest(faktor, 4));
                EXPECT_EQ(item[42], Fest(f.unten2 * faktor, 1)); // combined residue of row 2
            }
}
