#include "MischKurve.h"
#include "Mischung.h"
#include "SliderVerwaltung.h"

#include <gtest/gtest.h>

namespace {

CMaterial Komponente(const std::string &siebe, const std::string &durchgaenge)
{
    CMaterial m;
    m.LeseAusText("[1 X|" + siebe + "|" + durchgaenge + "]", "[0|1|0]", "|");
    return m;
}

} // namespace

// Worked by hand: A 60 %, B 40 %; 5.6 lies between A's 4 and 8 on the log axis at
// log2(1.4) = 0.48543, so A passes 20 + 40 * 0.48543 = 39.417 there.
TEST(MischKurve, ZweiKomponentenVonHand)
{
    std::vector<CMaterial> material = {Komponente("16;8;4;2", "100;60;20;5"),
                                       Komponente("4;2;1;0.5", "100;80;40;10")};
    const std::vector<double> turm = GetZielturmSiebe("16;8;5.6;4;1;0.25;32");
    ASSERT_EQ(turm, (std::vector<double>{32, 16, 8, 5.6, 4, 1, 0.25}));
    BerechneDurchgangZiel(material, turm);
    const std::vector<double> a = {100, 100, 60, 39.41707, 20, 0, 0};
    const std::vector<double> b = {100, 100, 100, 100, 100, 40, 0};
    for (std::size_t t = 0; t < turm.size(); ++t) {
        EXPECT_NEAR(material[0].m_aDurchgangZiel[t].value_or(-1), a[t], 1e-4) << turm[t];
        EXPECT_NEAR(material[1].m_aDurchgangZiel[t].value_or(-1), b[t], 1e-4) << turm[t];
    }

    CSliderVerwaltung v;
    v.Init(2);
    v.SetWerte(0, true, 600, false);
    v.SetWerte(1, true, 400, false);
    v.Ausgleichen();
    const CMischErgebnis e = BerechneMischung(material, v, turm);
    const std::vector<double> mix = {100, 100, 76, 63.65024, 52, 16, 0};
    ASSERT_EQ(e.liste.size(), turm.size());
    for (std::size_t t = 0; t < turm.size(); ++t)
        EXPECT_NEAR(e.liste[t].dDurchgang, mix[t], 1e-4) << turm[t];
    EXPECT_EQ(e.aDurchgangText, (std::vector<std::string>{"100.0", "100.0", "76.0", "63.7", "52.0",
                                                          "16.0", "0.0", "-"}));
    EXPECT_EQ(e.aRueckstandText, (std::vector<std::string>{"0.0", "0.0", "24.0", "12.3", "11.7",
                                                           "36.0", "16.0", "0.0"}));
    EXPECT_DOUBLE_EQ(e.liste[3].dRueckstand, 12.3);

    // Between tower sieves the mix is read on the log axis and the point is remembered.
    CSiebPktListe liste = e.liste;
    double d = 0;
    EXPECT_TRUE(liste.GetDurchgang(2, d));
    EXPECT_NEAR(d, 16 + 36 * 0.5, 1e-9);
    EXPECT_TRUE(liste.GetDurchgang(8, d));
    EXPECT_DOUBLE_EQ(d, 76);
    EXPECT_FALSE(liste.GetDurchgang(40, d));
    EXPECT_EQ(d, 0);
    ASSERT_EQ(liste.m_listeAnforderungsPunkte.size(), 1u);
    EXPECT_EQ(liste.m_listeAnforderungsPunkte[0].dSieb, 2);
}

TEST(MischKurve, Sonderfaelle)
{
    struct Fall
    {
        const char *siebe, *durchgaenge;
        double sieb, erwartet; // -1: nobody knows it
    } faelle[] = {
        {"8;4;2", "100;50;10", 8, 100},      // ends count
        {"8;4;2", "100;50;10", 2, 10},       //
        {"8;4;2", "100;50;10", 1.99, 0},     // below the smallest sieve
        {"8;4;2", "100;50;10", 8.01, 100},   // above the largest
        {"8;4;2", "100;50", 2, -1},          // a sieve without passing: unknown there,
        {"8;4;2", "100;50", 3.99, -1},       // up to the last sieve with one,
        {"8;4;2", "100;50", 1, -1},          // and below
        {"8;4;2", "100;50", 4, 50},          //
        {"8;4;2", "100;50;;0.0", 2, -1},     // the list stops at the empty item
        {"8;4;2", "100;1e999;10", 2, -1},    // a passing that is no number
        {"8;4;2", "1e999;50;10", 8.01, 100}, // above the largest sieve all passes
        {"8;4;2", "1e999;50;10", 8, -1},     //
        {"8;4;2", "100;60;70", 4, 70},       // a passing never falls with the size
        {"8;4;4;2", "100;50;60;10", 4, 60},  // a size twice
        {"4", "30", 4, 30},                  // one point
        {"", "", 4, 0},                      // none
        {"8;0;2", "100;5;10", 2, 10},        // a size of 0 has no place on the log axis
    };
    for (const Fall &f : faelle)
        EXPECT_NEAR(
            GetKomponentenDurchgang(Komponente(f.siebe, f.durchgaenge), f.sieb).value_or(-1),
            f.erwartet, 1e-9)
            << f.siebe << " / " << f.durchgaenge << " at " << f.sieb;

    // One component at the whole share: the mix is that component on the tower.
    std::vector<CMaterial> material = {Komponente("8;4;2", "100;50;10")};
    const std::vector<double> turm = GetZielturmSiebe("16;4;2.8;1");
    BerechneDurchgangZiel(material, turm);
    CSliderVerwaltung v;
    v.Init(1);
    v.SetWerte(0, true, 1000, false);
    const CMischErgebnis e = BerechneMischung(material, v, turm);
    for (std::size_t t = 0; t < turm.size(); ++t)
        EXPECT_DOUBLE_EQ(e.liste[t].dDurchgang, material[0].m_aDurchgangZiel[t].value_or(-1));

    // No components: no points, only the end marks of the texts.
    const CMischErgebnis leer = BerechneMischung({}, v, turm);
    EXPECT_TRUE(leer.liste.empty());
    EXPECT_EQ(leer.aDurchgangText, std::vector<std::string>{"-"});
    EXPECT_EQ(leer.aRueckstandText, std::vector<std::string>{"100.0"});
}

// A washed sieving saved without M2 (its smallest sieve has no passing) beside a component
// without a 0.063 mm sieve. Worked by hand: the first passes 70 / 40 / 20 at 8 / 4 / 2 mm and
// nobody knows what below 2 mm; the second 90 / 50 / 30 / 10 / 2 at 8 ... 0.25 mm and 0 below.
TEST(MischKurve, BelowAComponentsUnknownPassingTheMixHasNone)
{
    std::vector<CMaterial> material = {Komponente("8;4;2;1", "70.0;40.0;20.0;;0.0"),
                                       Komponente("8;4;2;1;0.25", "90;50;30;10;2;0.0")};
    const std::vector<double> turm = GetZielturmSiebe("16;8;4;2;1;0.25;0.063");
    BerechneDurchgangZiel(material, turm);
    CSliderVerwaltung v;
    v.Init(2);
    v.SetWerte(0, true, 500, false);
    v.SetWerte(1, true, 500, false);
    v.Ausgleichen();
    const CMischErgebnis e = BerechneMischung(material, v, turm);
    ASSERT_EQ(e.liste.size(), 4u);
    EXPECT_TRUE(e.liste.m_bUntenUnbekannt);
    EXPECT_EQ(e.liste.back().dSieb, 2);
    EXPECT_EQ(e.aDurchgangText,
              (std::vector<std::string>{"100.0", "80.0", "45.0", "25.0", "--", "--", "--", "-"}));
    EXPECT_EQ(e.aRueckstandText,
              (std::vector<std::string>{"0.0", "20.0", "35.0", "20.0", "--", "--", "--", "--"}));

    // Without a share the component is not in the mix: the other keeps the rule below its
    // smallest sieve.
    CSliderVerwaltung nurZweite;
    nurZweite.Init(2);
    nurZweite.SetWerte(0, true, 0, false);
    nurZweite.SetWerte(1, true, 1000, false);
    nurZweite.Ausgleichen();
    ASSERT_EQ(nurZweite.GetAnteil(0), 0);
    const CMischErgebnis ohne = BerechneMischung(material, nurZweite, turm);
    EXPECT_FALSE(ohne.liste.m_bUntenUnbekannt);
    EXPECT_EQ(ohne.aDurchgangText, (std::vector<std::string>{"100.0", "90.0", "50.0", "30.0",
                                                             "10.0", "2.0", "0.0", "-"}));
    EXPECT_EQ(ohne.aRueckstandText.back(), "0.0");
}
