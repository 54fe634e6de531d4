// What grado1 hands back and prints, run as the main program runs it: the printout shows the
// whole record as handed over.

#include "Grado1Lauf.h"
#include "StringTool.h"
#include "Versuch.h"

#include <sstream>

namespace {

// The record as the main program hands it over.
std::string Uebergabe(const CVersuch &v, const std::string &modus = "35~W")
{
    return grado1::AustauschDaten(v) + "31~" + v.GetFeld(31) + "\r\n32~" + v.GetFeld(32) + "\r\n" +
           modus + "\r\n";
}

// A dry gravel sieving: nothing on 32 mm, which must pass 100 %.
CVersuch Trocken()
{
    CVersuch v;
    v.SetFeldTeil(1, 0, "2026-0815");
    v.SetFeld(5, ";;Kies;;;;0/32;;");
    v.SetFeld(25, "{0}{ID|Kies}{}{}{32|100_EQ|||0|1|||@16|90-100|||0|1|||}{}{}");
    v.SetFeldTeil(6, 0, "32;16;8;4;2");
    v.SetFeldTeil(7, 0, "0;100;300;300;200;100");
    v.SetFeldTeil(7, 2, "1");
    v.SetFeldTeil(7, 6, "1");
    v.SetFeldTeil(18, 0, "Kies 0/32");
    v.SetFeldTeil(29, 0, "[VA_GRUND:1][VA_SIEBL:0]");
    return v;
}

// The text of the layout line that holds the label.
std::string Zeile(const std::string &text, const std::string &label)
{
    std::istringstream in(text);
    for (std::string z; std::getline(in, z);)
        if (z.find(label) != std::string::npos)
            return z;
    return {};
}

} // namespace

TEST_F(Grado1Lauf, ThePrintoutShowsTheStoredSandEquivalent)
{
    const fs::path pdf = m_tmp / "bericht.pdf";
    pmtest::ScopedEnv ziel("GRADO1_PDF", pdf.string());
    CVersuch v = Trocken();
    v.SetFeld(25, "{0}{ID|Kies}{}{}{32|100_EQ|||0|1|||@16|90-100|||0|1|||}{[VA_SANDEQ|35_GE]}{}");
    v.SetFeld(31, "10.0|7.5|75||10.0|7.3|73||74|>= 35||Ja");
    v.SetFeld(32, "f32");
    v.SetFeldTeil(29, 0, "[VA_GRUND:1][VA_SIEBL:0][VA_SANDEQ:8]");
    pmtest::writeBytes(SiebTmp(), Uebergabe(v));
    EXPECT_EQ(Starte({SiebTmp()}, "befehl 57607\nbefehl 32773\nschliessen\n"),
              std::vector<std::string>{});
    // The answer still carries fields 0 to 30 only.
    EXPECT_EQ(pf::splitLines(pmtest::readBytes(SiebTmp())).size(), 31u);
    ASSERT_TRUE(fs::exists(pdf));
    // Kept for a look by eye.
    fs::copy_file(pdf, fs::temp_directory_path() / "grado1_sandaequivalent.pdf",
                  fs::copy_options::overwrite_existing);
    const auto text = pmtest::pdfText(pdf, true);
    if (!text)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const std::size_t abschnitt = text->find("Sandäquivalent SE");
    ASSERT_NE(abschnitt, std::string::npos) << *text;
    const std::pair<const char *, std::vector<const char *>> zeilen[] = {
        {"Einzelwerte [%]", {"75", "73"}},
        {"Mittelwert [%]", {"74"}},
        {"Soll [%]", {">= 35"}},
        {"Anforderung erfüllt", {"Ja"}},
    };
    for (const auto &[label, werte] : zeilen) {
        const std::string z = Zeile(text->substr(abschnitt), label);
        for (const char *w : werte)
            EXPECT_NE(z.find(w, z.find(label) + std::string(label).size()), std::string::npos)
                << label << ": " << z;
    }
}
