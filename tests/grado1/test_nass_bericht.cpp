// A washed sieving typed into the real program, saved and printed: the report shows the
// passings the page computed and the verdict they earn.

#include "Grado1Lauf.h"
#include "Versuch.h"

#include <functional>
#include <sstream>

namespace {

// The record as the main program hands it over, with the masses still to be typed.
std::string Uebergabe(const std::function<void(CVersuch &)> &aendere)
{
    CVersuch v;
    v.SetFeldTeil(1, 0, "2026-0815");
    v.SetFeldTeil(7, 2, "0");
    v.SetFeldTeil(7, 13, "0");
    v.SetFeldTeil(29, 0, "[VA_GRUND:1][VA_SIEBL:0]");
    // The case's changes run after the base fields are set, so they can overwrite any of them. For
    // example, the M2 cases below put a value into (7,8), which the typed script then clears.
    aendere(v);
    // The saved exchange text gets the lines "31~", "32~" and "35~W" appended after the record's
    // own data. The re-open case below appends the same three lines again.
    return grado1::AustauschDaten(v) + "31~\r\n32~\r\n35~W\r\n";
}

CVersuch Gespeichert(const std::string &datei)
{
    CVersuch v;
    bool nurLesen = false;
    // Reading back appends only "31~" and "32~" before parsing. A result other than Ok fails the
    // test through EXPECT, not ASSERT, so the record parsed so far is still returned and checked.
    EXPECT_EQ(grado1::LeseAustauschDaten(pmtest::readBytes(datei) + "31~\r\n32~\r\n", v, nurLesen),
              grado1::LeseErgebnis::Ok);
    return v;
}

std::string Eingaben(const std::string &m1, const std::string &m2,
                     const std::vector<std::string> &massen)
{
    // M1 goes to id 1098, M2 to 1099, and the masses go to ids 1000, 1001, … in row order. An
    // empty m2 still sends "eingabe 1099 " with nothing after it, which the M2 test uses to clear
    // the field.
    std::string s = "eingabe 1098 " + m1 + "\neingabe 1099 " + m2 + "\n";
    for (std::size_t i = 0; i < massen.size(); ++i)
        s += "eingabe " + std::to_string(1000 + i) + " " + massen[i] + "\n";
    return s;
}

} // namespace

TEST_F(Grado1Lauf, AWashedBallastPrintsItsPassingsAndConforms)
{
    const fs::path pdf = m_tmp / "bericht.pdf";
    // The program writes its report to the path that GRADO1_PDF holds while ziel is alive.
    pmtest::ScopedEnv ziel("GRADO1_PDF", pdf.string());
    pmtest::writeBytes(
        SiebTmp(), Uebergabe([](CVersuch &v) {
            v.SetFeld(5, ";;Gleisschotter;;;;31.5/63;;[SDM-DBDBDB-GS-0001]");
            v.SetFeld(25,
                      "{0}{ID|GS}{}{}{"
                      "0.063|1.0_LE|0.063 (GS)|1||1||@22.4|0-5|Kornscheide (GS)|1||1||@"
                      "31.5|1-25|Überkorn (GS)|1||1||@40|30-65|0. Zwischensieb (GS)|1||1||@"
                      "50|65-99|1. Zwischensieb (GS)|1||1||@63|97-99|2. Zwischensieb (GS)|1||1||@"
                      "80|100_EQ|3. Zwischensieb (GS)|1||1||}{}{}");
            // There are eight sieves, so the script types nine masses: one per sieve and a final
            // row.
            v.SetFeldTeil(6, 0, "80;63;50;40;31.5;22.4;0.5;0.063");
            v.SetFeldTeil(18, 0, "Gleisschotter 31,5/63 neu");
            v.SetFeldTeil(18, 1, "DIN EN 13450 / DBS 918061");
        }));
    // Worked example with M1 30000: the 63 mm sieve retains 600, so it passes 29400 / 30000 = 98.0
    // %. After 0.5 mm, 29800 is retained, so 0.5 mm passes 200 / 30000 = 0.67 → 0.7. The smallest
    // sieve passes the fines (30000 - 29900 + 10) / 30000 = 0.37 → 0.4. Command 32773 is the one
    // the Ctrl+S case below sends.
    Starte({SiebTmp()}, Eingaben("30000", "29900",
                                 {"0", "600", "9000", "10500", "7200", "2200", "300", "60", "10"}) +
                            "befehl 32773\nbefehl 57607\nschliessen\n");
    const CVersuch v = Gespeichert(SiebTmp());
    EXPECT_EQ(v.GetFeldTeil(3, 1), "100.0;98.0;68.0;33.0;9.0;1.7;0.7;0.4;0.0");
    // VA_SIEBL changes from 0 to 8 here, together with the conforming verdict checked on the PDF.
    // The cases whose requirement fails store 9.
    EXPECT_EQ(v.GetFeldTeil(29, 0), "[VA_GRUND:1][VA_SIEBL:8]");
    ASSERT_TRUE(fs::exists(pdf));
    fs::copy_file(pdf, fs::temp_directory_path() / "grado1_nass_schotter.pdf",
                  fs::copy_options::overwrite_existing);
    // An empty result means pdftotext is missing. The skip then comes after the record checks
    // above have already counted.
    const auto text = pmtest::pdfText(pdf, true);
    if (!text)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // Each passing is searched as a substring anywhere in the page text, not within a particular
    // cell.
    for (const char *durchgang : {"100.0", "98.0", "68.0", "33.0", "9.0", "1.7", "0.7", "0.4"})
        EXPECT_NE(text->find(durchgang), std::string::npos) << durchgang << "\n" << *text;
    // Both checks are needed, because the negative phrase also ends in "bedingungsgemäß".
    EXPECT_NE(text->find("Die Körnung ist bedingungsgemäß"), std::string::npos) << *text;
    EXPECT_EQ(text->find("nicht bedingungsgemäß"), std::string::npos) << *text;
}

TEST_F(Grado1Lauf, AWashedGravelPrintsItsPassingsOnPageA)
{
    const fs::path pdf = m_tmp / "bericht.pdf";
    pmtest::ScopedEnv ziel("GRADO1_PDF", pdf.string());
    pmtest::writeBytes(SiebTmp(), Uebergabe([](CVersuch &v) {
                           v.SetFeld(5, ";;Kies;;;;0/8;;");
                           v.SetFeld(25, "{0}{ID|Kies}{}{}{8|90-100|||0|1|||}{}{}");
                           v.SetFeldTeil(6, 0, "8;4;2;1");
                           // (7,6) = 1 shows the passings with one decimal, so each .x5 value
                           // rounds up. For example, 101.5 g retained on 8 mm of 1000 g leaves
                           // 89.85 → 89.9.
                           v.SetFeldTeil(7, 6, "1");
                           v.SetFeldTeil(18, 0, "Kies 0/8");
                       }));
    // 100 - 20.15 = 79.85 rounds up.
    Starte({SiebTmp()}, Eingaben("1000", "940", {"101.5", "100", "500", "230", "2"}) +
                            "befehl 32773\nbefehl 57607\nschliessen\n");
    const CVersuch v = Gespeichert(SiebTmp());
    // The smallest sieve, 1 mm, passes the fines (1000 - 940 + 2) / 1000 = 6.2 %. The final row of
    // (3,10) is stored as '-'.
    EXPECT_EQ(v.GetFeldTeil(3, 10), "89.9;79.9;29.9;6.2;-");
    // The 8 mm passing of 89.9 lies below the requirement range 90-100, so VA_SIEBL becomes 9.
    EXPECT_EQ(v.GetFeldTeil(29, 0), "[VA_GRUND:1][VA_SIEBL:9]");
    ASSERT_TRUE(fs::exists(pdf));
    fs::copy_file(pdf, fs::temp_directory_path() / "grado1_nass_kies.pdf",
                  fs::copy_options::overwrite_existing);
    const auto text = pmtest::pdfText(pdf, true);
    if (!text)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    for (const char *durchgang : {"89.9", "79.9", "29.9", "6.2"})
        EXPECT_NE(text->find(durchgang), std::string::npos) << durchgang << "\n" << *text;
}

// The entry aids give the page M1 and M2 with the masses: the passings are those of the same
// sieving typed row by row.
TEST_F(Grado1Lauf, WashedSievingsOfTheEntryAidsPassWhatNoCoarserSieveRetained)
{
    struct Fall
    {
        const char *name, *skript, *m1, *m2, *durchgang;
    };
    // Each script fills a modal dialog, accepts it, and then sends a page command. The expected
    // values show that the aid hands M1, M2 and the masses to the page.
    const Fall faelle[] = {
        // Two sievings of the page's example, summed.
        {"three sievings",
         "modal ok 1100=300 1101=300 1102=200 1103=140 1104=2 1120=300 1121=300 1122=200 "
         "1123=140 1124=2 1200=1000 1201=1000 1205=950 1206=950\nbefehl 1307\n",
         "2000.0", "1900.0", "70.0;40.0;20.0;5.2;-"},
        // 8 and 4 mm on the upper tower; a tenth of the 350 g that passed them on the lower one.
        {"two stages",
         "modal ok 1100=300 1101=300 1122=20 1123=14 1124=0.2 1200=950 1202=35 1208=1000\n"
         "befehl 1308\n",
         "1000.0", "950.0", "70.0;40.0;20.0;5.2;-"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // Both cases start from the same gravel record with one decimal, so only the aid and its
        // script differ.
        pmtest::writeBytes(SiebTmp(), Uebergabe([](CVersuch &v) {
                               v.SetFeld(5, ";;Kies;;;;0/8;;");
                               v.SetFeld(25, "{0}{ID|Kies}{}{}{8|90-100|||0|1|||}{}{}");
                               v.SetFeldTeil(6, 0, "8;4;2;1");
                               v.SetFeldTeil(7, 6, "1");
                           }));
        Starte({SiebTmp()}, std::string(f.skript) + "befehl 32773\nschliessen\n");
        const CVersuch v = Gespeichert(SiebTmp());
        EXPECT_EQ(v.GetFeldTeil(7, 7), f.m1);
        EXPECT_EQ(v.GetFeldTeil(7, 8), f.m2);
        // The loss is the same for both aids. For three sievings, the masses sum to 600 + 600 +
        // 400 + 280 + 4 = 1884 g, which is 16 g under M2 = 1900, or 0.84 % → 0.8. For two stages,
        // the upper rows are 300 and 300, and the lower rows are scaled by (950 - 600) / 35 = 10
        // to 200, 140 and 2.
        EXPECT_EQ(v.GetFeldTeil(7, 9), "0.8");
        EXPECT_EQ(v.GetFeldTeil(7, 10), "5.2");
        EXPECT_EQ(v.GetFeldTeil(3, 10), f.durchgang);
    }
}

// Typed in other spellings and with more decimals than shown, saved with Ctrl+S or at the close
// with "Ja": the record holds what the page showed, and opened again it closes without a
// question and without a write.
TEST_F(Grado1Lauf, AWashedSievingSavedOpensAgainUnchanged)
{
    struct Fall
    {
        const char *name, *skript;
        std::vector<std::string> boxen;
    };
    // boxen lists the message boxes that Starte must report. Ctrl+S saves without asking, while
    // closing unsaved asks the question that "antwort Ja" answers.
    const Fall faelle[] = {
        {"Ctrl+S", "befehl 32773\nschliessen\n", {}},
        {"Ja", "antwort Ja\nschliessen\n", {"Änderungen speichern?"}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        pmtest::writeBytes(SiebTmp(), Uebergabe([](CVersuch &v) {
                               v.SetFeld(5, ";;Kies;;;;0/8;;");
                               v.SetFeld(25, "{0}{ID|Kies}{}{}{8|90-100|||0|1|||}{}{}");
                               v.SetFeldTeil(6, 0, "8;4;2;1");
                               v.SetFeldTeil(7, 6, "1");
                           }));
        // Clearing m_antworten here means the later check sees only this run's answer.
        m_antworten.clear();
        EXPECT_EQ(Starte({SiebTmp()}, Eingaben("1000,0", "950:04",
                                               {"300,04", "299.96", "200;0", "140.05", "1.95"}) +
                                          f.skript),
                  f.boxen);
        EXPECT_EQ(m_antworten, (std::vector<std::string>{"t-42:GESPEICHERT"}));
        const CVersuch v = Gespeichert(SiebTmp());
        // Typed entries round half up to a tenth: "140.05" gives 140.1, "299.96" gives 300.0, and
        // "1,95" style spellings are read with the comma as a decimal point.
        EXPECT_EQ(v.GetFeldTeil(7, 0), "300.0;300.0;200.0;140.1;2.0");
        EXPECT_EQ(v.GetFeldTeil(7, 7), "1000.0");
        EXPECT_EQ(v.GetFeldTeil(7, 8), "950.0");
        // 950.0 - 942.1 = 7.9 g lost, 0.83 %; fines (1000 - 950 + 2) / 1000.
        EXPECT_EQ(v.GetFeldTeil(7, 9), "0.8");
        EXPECT_EQ(v.GetFeldTeil(7, 10), "5.2");
        EXPECT_EQ(v.GetFeldTeil(3, 10), "70.0;40.0;20.0;5.2;-");

        const std::string gespeichert = pmtest::readBytes(SiebTmp());
        // The reopened file gets the same trailing lines that Uebergabe appends. The byte
        // comparison at the end shows that closing without input wrote nothing.
        pmtest::writeBytes(SiebTmp(), gespeichert + "31~\r\n32~\r\n35~W\r\n");
        m_antworten.clear();
        EXPECT_TRUE(Starte({SiebTmp()}, "schliessen\n").empty());
        EXPECT_EQ(m_antworten, (std::vector<std::string>{"t-42:NICHT GESPEICHERT"}));
        EXPECT_EQ(pmtest::readBytes(SiebTmp()), gespeichert + "31~\r\n32~\r\n35~W\r\n");
    }
}

// M2 deleted before saving: no fines, so nobody knows what passed the smallest sieve. The record
// stores no passing for it, and the report judges its requirement as not met.
TEST_F(Grado1Lauf, WithoutM2TheSmallestSieveIsReportedWithoutPassing)
{
    struct Fall
    {
        const char *name;
        std::function<void(CVersuch &)> datensatz;
        const char *m1;
        std::vector<std::string> massen;
        const char *feld31, *urteil;
    };
    // Each case presets M2 in the record, and the script then types an empty M2. urteil is nullptr
    // where no verdict phrase is searched in the PDF.
    const Fall faelle[] = {
        {"ballast, page X",
         [](CVersuch &v) {
             v.SetFeld(5, ";;Gleisschotter;;;;31.5/63;;[SDM-DBDBDB-GS-0001]");
             v.SetFeld(25, "{0}{ID|GS}{}{}{"
                           "0.063|1.0_LE|0.063 (GS)|1||1||@22.4|0-5|Kornscheide (GS)|1||1||@"
                           "31.5|1-25|Überkorn (GS)|1||1||@40|30-65|0. Zwischensieb (GS)|1||1||@"
                           "50|65-99|1. Zwischensieb (GS)|1||1||@"
                           "63|97-99|2. Zwischensieb (GS)|1||1||@"
                           "80|100_EQ|3. Zwischensieb (GS)|1||1||}{}{}");
             v.SetFeldTeil(6, 0, "80;63;50;40;31.5;22.4;0.5;0.063");
             // The ballast case has nine masses for eight sieves. Its expected (3,1) leaves only
             // the 0.063 entry empty, while the final row stays 0.0.
             v.SetFeldTeil(7, 8, "29500");
             v.SetFeldTeil(18, 0, "Gleisschotter 31,5/63 neu");
             v.SetFeldTeil(18, 1, "DIN EN 13450 / DBS 918061");
         },
         "30000",
         {"0", "600", "9000", "10500", "7200", "2205", "300", "45", "10"},
         "100.0;98.0;68.0;33.0;9.0;1.7;0.7;;0.0",
         "nicht bedingungsgemäß"},
        {"gravel, page A",
         [](CVersuch &v) {
             v.SetFeld(5, ";;Kies;;;;0/16;;");
             v.SetFeld(25, "{0}{ID|Kies}{}{}{16|100_EQ|||0|1|||@0.063|3_LE|||0|1|||}{}{}");
             v.SetFeldTeil(6, 0, "16;8;4;2;1;0.063");
             v.SetFeldTeil(7, 8, "944");
             v.SetFeldTeil(18, 0, "Kies 0/16");
         },
         "1000",
         {"0", "300", "300", "200", "140", "0", "2"},
         "100.0;70.0;40.0;20.0;6.0;;0.0",
         nullptr},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        const fs::path pdf = m_tmp / "bericht.pdf";
        // The old PDF is removed, so the existence check proves that this case wrote the report.
        fs::remove(pdf);
        pmtest::ScopedEnv ziel("GRADO1_PDF", pdf.string());
        pmtest::writeBytes(SiebTmp(), Uebergabe(f.datensatz));
        // M2 of the record is deleted, as a user clears the field.
        Starte({SiebTmp()},
               Eingaben(f.m1, "", f.massen) + "befehl 32773\nbefehl 57607\nschliessen\n");
        const CVersuch v = Gespeichert(SiebTmp());
        // With M2 cleared, (7,8) is stored empty and the fines field (7,10) is stored as "--".
        EXPECT_EQ(v.GetFeldTeil(7, 8), "");
        EXPECT_EQ(v.GetFeldTeil(7, 10), "--");
        EXPECT_EQ(v.GetFeldTeil(3, 1), f.feld31);
        EXPECT_EQ(v.GetFeldTeil(29, 0), "[VA_GRUND:1][VA_SIEBL:9]");
        // (10,0) must begin with ';'. Its first entry, for the smallest sieve, is therefore empty.
        EXPECT_EQ(v.GetFeldTeil(10, 0).rfind(";", 0), 0u) << v.GetFeldTeil(10, 0);
        ASSERT_TRUE(fs::exists(pdf));
        const auto text = pmtest::pdfText(pdf, true);
        if (!text)
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
        if (f.urteil) {
            EXPECT_NE(text->find(f.urteil), std::string::npos) << *text;
        }
        // The 0.063 mm requirement's line: no value, not met.
        std::istringstream zeilen(*text);
        std::string zeile, gefunden;
        // The last line that holds both "0.063" and "≤" is kept. If no line matches, gefunden
        // stays empty and the "nein" check fails.
        while (std::getline(zeilen, zeile))
            if (zeile.find("0.063") != std::string::npos && zeile.find("≤") != std::string::npos)
                gefunden = zeile;
        EXPECT_NE(gefunden.find("nein"), std::string::npos) << *text;
        EXPECT_EQ(gefunden.find(" ja"), std::string::npos) << gefunden;
    }
}

// Typed with and without M2, saved and printed: page A's characteristic values are what the
// page computed, and without M2 nothing that needs the fines is printed as a number.
TEST_F(Grado1Lauf, PageAPrintsNoValueThatNeedsFinesNobodyKnows)
{
    struct Fall
    {
        const char *m2, *tus, *gruppe;
    };
    // With M2 = 950, the fines are (1000 - 950 + 2) / 1000 = 5.2. Without M2, every value that
    // depends on the fines must print as "--".
    for (const Fall &f : {Fall{"950", "0/5.2/14.8", "GU, GT"}, Fall{"", "--/--/--", "--"}}) {
        SCOPED_TRACE(f.m2);
        const fs::path pdf = m_tmp / "bericht.pdf";
        fs::remove(pdf);
        pmtest::ScopedEnv ziel("GRADO1_PDF", pdf.string());
        pmtest::writeBytes(SiebTmp(), Uebergabe([](CVersuch &v) {
                               v.SetFeld(5, ";;Kies;;;;0/8;;");
                               v.SetFeld(25, "{0}{ID|Kies}{}{}{8|90-100|||0|1|||}{}{}");
                               // There are five sieves down to 0.063 mm, so six masses are typed.
                               // The final mass of 2 g is the P in the fines.
                               v.SetFeldTeil(6, 0, "8;4;2;1;0.063");
                               v.SetFeldTeil(18, 0, "Kies 0/8");
                           }));
        Starte({SiebTmp()}, Eingaben("1000", f.m2, {"300", "300", "200", "140", "0", "2"}) +
                                "befehl 32773\nbefehl 57607\nschliessen\n");
        const CVersuch v = Gespeichert(SiebTmp());
        const std::string werte = v.GetFeldTeil(3, 32);
        // (3,32) holds label and value pairs separated by '@'. The value is matched together with
        // both of its delimiters, so a longer value does not pass.
        EXPECT_NE(werte.find("T/U/S [M.-%]:@" + std::string(f.tus) + "@"), std::string::npos)
            << werte;
        EXPECT_NE(werte.find("Bodengruppe:@" + std::string(f.gruppe) + "@"), std::string::npos)
            << werte;
        ASSERT_TRUE(fs::exists(pdf));
        if (*f.m2 == '\0') // kept under the temporary folder for a look by eye
            fs::copy_file(pdf, fs::temp_directory_path() / "grado1_ohne_m2.pdf",
                          fs::copy_options::overwrite_existing);
        const auto text = pmtest::pdfText(pdf, true);
        if (!text)
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
        std::istringstream zeilen(*text);
        std::string zeile, tus, gruppe;
        while (std::getline(zeilen, zeile)) {
            if (zeile.find("T/U/S") != std::string::npos)
                tus = zeile;
            if (zeile.find("Bodengruppe") != std::string::npos)
                gruppe = zeile;
        }
        EXPECT_NE(tus.find(f.tus), std::string::npos) << *text;
        EXPECT_NE(gruppe.find(f.gruppe), std::string::npos) << *text;
        // This excludes a mixed T/U/S line in which the first part prints as 0 while the rest are
        // dashes.
        EXPECT_EQ(tus.find(" 0/-"), std::string::npos) << tus;
    }
}
