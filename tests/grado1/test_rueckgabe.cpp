// What grado1 hands back and prints, run as the main program runs it: the printout shows the
// whole record as handed over, and a close hands back the results the pages show (passings,
// verdict, retained shares, loss, fines, k, values to print) when they are not those the record
// holds.

#include "Gleisschotter.h"
#include "Grado1Lauf.h"
#include "StringTool.h"
#include "Versuch.h"

#include <functional>
#include <sstream>

namespace {

// The record as the main program hands it over.
std::string Uebergabe(const CVersuch &v, const std::string &modus = "35~W")
{
    return grado1::AustauschDaten(v) + "31~" + v.GetFeld(31) + "\r\n32~" + v.GetFeld(32) + "\r\n" +
           modus + "\r\n";
}

CVersuch Zurueckgegeben(const std::string &datei)
{
    CVersuch v;
    bool nurLesen = false;
    EXPECT_EQ(grado1::LeseAustauschDaten(pmtest::readBytes(datei), v, nurLesen),
              grado1::LeseErgebnis::Ok);
    return v;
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

CVersuch NassSchotter()
{
    CVersuch v;
    v.SetFeldTeil(1, 0, "2026-0816");
    pmtest::SetzeGewaschenenGleisschotter(v);
    v.SetFeldTeil(29, 0, "[VA_GRUND:1][VA_SIEBL:0]");
    return v;
}

// The passing of the top sieve as an older computation stored it, 99.9, and the verdict it
// earned: the row of that sieve and the sieving not met.
void AeltererDurchgang(CVersuch &v, const std::string &sieb)
{
    const auto ersetze = [&](int feld, int teil, int stelle) {
        CStringTool liste(v.GetFeldTeil(feld, teil));
        const int n = liste.GetFieldCount(';');
        liste.SetField(';', stelle < 0 ? n + stelle : stelle, "99.9");
        v.SetFeldTeil(feld, teil, liste);
    };
    ersetze(3, 1, 0);
    ersetze(3, 10, 0);
    ersetze(10, 0, -1);
    std::string zeilen = v.GetFeldTeil(4, 0);
    const std::size_t p = zeilen.find("@" + sieb + "@");
    ASSERT_NE(p, std::string::npos) << zeilen;
    const std::size_t a = zeilen.rfind('{', p);
    const std::size_t e = zeilen.find('}', p);
    CStringTool gruppe(zeilen.substr(a, e - a));
    gruppe.SetField('@', 2, "99.9");
    gruppe.SetField('@', 4, "1");
    v.SetFeldTeil(4, 0, zeilen.replace(a, e - a, gruppe));
    v.SetFeldTeil(10, 1, sieb + ";");
    v.SetPruefartStatus("VA_SIEBL", "9");
}

// The same results in other spellings: one decimal less where it is a zero, separators at the
// end, no ballast note for a "0".
void AndereSchreibweise(CVersuch &v)
{
    for (const auto &[feld, teil] : {std::pair{3, 1}, std::pair{3, 10}, std::pair{10, 0}}) {
        CStringTool liste(v.GetFeldTeil(feld, teil));
        liste.FindReplace(".0;", ";", true);
        v.SetFeldTeil(feld, teil, liste + ";");
    }
    if (v.GetFeldTeil(18, 9) == "0")
        v.SetFeldTeil(18, 9, "");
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

TEST_F(Grado1Lauf, ASievingStoredWithOlderPassingsIsHandedBackAsComputed)
{
    const std::string frage = "Änderungen speichern?";
    struct Fall
    {
        const char *name;
        CVersuch versuch;
        std::string oberstesSieb;
    };
    const Fall faelle[] = {
        {"dry gravel", Trocken(), "32"},
        {"washed ballast", NassSchotter(), "80"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // What grado1 computes, saved by grado1.
        pmtest::writeBytes(SiebTmp(), Uebergabe(f.versuch));
        ASSERT_EQ(Starte({SiebTmp()}, "befehl 32773\nschliessen\n"), std::vector<std::string>{});
        const std::string berechnet = pmtest::readBytes(SiebTmp());
        const CVersuch neu = Zurueckgegeben(SiebTmp());
        ASSERT_EQ(neu.GetFeldTeil(3, 1).substr(0, 6), "100.0;");
        ASSERT_NE(neu.GetFeldTeil(29, 0).find("[VA_SIEBL:8]"), std::string::npos);

        CVersuch aelter = neu;
        AeltererDurchgang(aelter, f.oberstesSieb);
        CVersuch andersGeschrieben = neu;
        AndereSchreibweise(andersGeschrieben);
        struct Lauf
        {
            const char *name;
            const CVersuch &versuch;
            std::string modus;
            std::string skript;
            std::vector<std::string> boxen;
            bool zurueck; // else the file stays as handed over
        };
        const Lauf laeufe[] = {
            {"as saved", neu, "35~W", "tab 2\ntab 3\nschliessen\n", {}, false},
            {"spelled otherwise", andersGeschrieben, "35~W", "schliessen\n", {}, false},
            {"older, No", aelter, "35~W", "antwort Nein\nschliessen\n", {frage}, false},
            {"older, read only",
             aelter,
             "35~R",
             "antwort Ok\nschliessen\n",
             {"Änderungen werden nicht gespeichert"},
             false},
            {"older, Yes", aelter, "35~W", "antwort Ja\nschliessen\n", {frage}, true},
        };
        for (const Lauf &l : laeufe) {
            SCOPED_TRACE(l.name);
            const std::string uebergeben = Uebergabe(l.versuch, l.modus);
            pmtest::writeBytes(SiebTmp(), uebergeben);
            m_antworten.clear();
            EXPECT_EQ(Starte({SiebTmp()}, l.skript), l.boxen);
            EXPECT_EQ(m_antworten, std::vector<std::string>{l.zurueck ? "t-42:GESPEICHERT"
                                                                      : "t-42:NICHT GESPEICHERT"});
            // Handed back: exactly the record grado1 saved when it computed the sieving.
            EXPECT_EQ(pmtest::readBytes(SiebTmp()), l.zurueck ? berechnet : uebergeben);
        }
    }
}

// A washed sieving from an older computation: 112.5 g of M1 1000 g on 1 mm is 11.25 %, which an
// earlier rounding stored as 11.2 where grado1 shows 11.3. Every value it shows and hands back
// counts: stored otherwise, the close asks, and Yes hands back exactly what grado1 computed.
TEST_F(Grado1Lauf, AnOlderWashedSievingIsHandedBackWhole)
{
    CVersuch v;
    v.SetFeldTeil(1, 0, "2026-0817");
    v.SetFeld(5, ";;Kies;;;;0/32;;");
    v.SetFeld(25, "{0}{ID|Kies}{}{}{63|100_EQ|||0|1|||@16|70-80|||0|1|||}{}{}");
    v.SetFeldTeil(6, 0, "63;31.5;16;8;4;2;1;0.5;0.25");
    v.SetFeldTeil(7, 0, "0;50;200;180;120;100;112,5;100;110;8");
    v.SetFeldTeil(7, 2, "0");
    v.SetFeldTeil(7, 6, "0");
    v.SetFeldTeil(7, 7, "1000");
    v.SetFeldTeil(7, 8, "982");
    v.SetFeldTeil(7, 13, "0");
    v.SetFeldTeil(29, 0, "[VA_GRUND:1][VA_SIEBL:0]");
    pmtest::writeBytes(SiebTmp(), Uebergabe(v));
    ASSERT_EQ(Starte({SiebTmp()}, "befehl 32773\nschliessen\n"), std::vector<std::string>{});
    const std::string berechnet = pmtest::readBytes(SiebTmp());
    const CVersuch neu = Zurueckgegeben(SiebTmp());
    ASSERT_EQ(CStringTool(neu.GetFeldTeil(3, 9)).GetField(';', 6), "11.3");
    ASSERT_EQ(neu.GetFeldTeil(7, 10), "2.6");
    ASSERT_FALSE(neu.GetFeldTeil(7, 12).empty());
    ASSERT_NE(neu.GetFeldTeil(29, 0).find("[VA_SIEBL:8]"), std::string::npos);

    // The item of a list, replaced; a number among the values to print, changed.
    const auto item = [](CVersuch &w, int feld, int teil, char trenner, int i, const char *neu) {
        CStringTool t(w.GetFeldTeil(feld, teil));
        t.SetField(trenner, i, neu);
        w.SetFeldTeil(feld, teil, t);
    };
    const auto kennwert = [](CVersuch &w) {
        CStringTool t(w.GetFeldTeil(3, 32));
        for (int i = 0; i < t.GetFieldCount('@'); ++i) {
            const std::string f = t.GetField('@', i);
            if (!f.empty() && f.find_first_not_of("0123456789.") == std::string::npos) {
                t.SetField('@', i, f + "9");
                w.SetFeldTeil(3, 32, t);
                return;
            }
        }
        ADD_FAILURE() << "no number among the values to print: " << t;
    };
    const std::string frage = "Änderungen speichern?";
    struct Lauf
    {
        const char *name;
        std::function<void(CVersuch &)> aelter;
        std::string skript;
        bool fragt, zurueck;
    };
    const Lauf laeufe[] = {
        {"retained share at 1 mm, No", [&](CVersuch &w) { item(w, 3, 9, ';', 6, "11.2"); },
         "antwort Nein\nschliessen\n", true, false},
        {"retained share spelled otherwise", [&](CVersuch &w) { item(w, 3, 9, ';', 6, "11.30"); },
         "schliessen\n", false, false},
        {"retained share at 1 mm", [&](CVersuch &w) { item(w, 3, 9, ';', 6, "11.2"); },
         "antwort Ja\nschliessen\n", true, true},
        {"sum of retained shares", [](CVersuch &w) { w.SetFeldTeil(3, 12, "100.0"); },
         "antwort Ja\nschliessen\n", true, true},
        {"masses on the report", [&](CVersuch &w) { item(w, 3, 8, ';', 6, "112.4"); },
         "antwort Ja\nschliessen\n", true, true},
        {"loss in grams", [](CVersuch &w) { w.SetFeldTeil(3, 14, "1.4"); },
         "antwort Ja\nschliessen\n", true, true},
        {"loss", [](CVersuch &w) { w.SetFeldTeil(7, 9, "0.1"); }, "antwort Ja\nschliessen\n", true,
         true},
        {"fines", [](CVersuch &w) { w.SetFeldTeil(7, 10, "2.5"); }, "antwort Ja\nschliessen\n",
         true, true},
        {"k", [](CVersuch &w) { w.SetFeldTeil(7, 12, w.GetFeldTeil(7, 12) + "1"); },
         "antwort Ja\nschliessen\n", true, true},
        {"a value to print", kennwert, "antwort Ja\nschliessen\n", true, true},
        // M2, which the main program's ballast methods take as the mass after sieving.
        {"mass after sieving", [](CVersuch &w) { w.SetFeldTeil(18, 2, "1000.0"); },
         "antwort Ja\nschliessen\n", true, true},
    };
    for (const Lauf &l : laeufe) {
        SCOPED_TRACE(l.name);
        CVersuch aelter = neu;
        l.aelter(aelter);
        ASSERT_NE(grado1::AustauschDaten(aelter), grado1::AustauschDaten(neu));
        const std::string uebergeben = Uebergabe(aelter);
        pmtest::writeBytes(SiebTmp(), uebergeben);
        m_antworten.clear();
        EXPECT_EQ(Starte({SiebTmp()}, l.skript),
                  l.fragt ? std::vector<std::string>{frage} : std::vector<std::string>{});
        EXPECT_EQ(m_antworten, std::vector<std::string>{l.zurueck ? "t-42:GESPEICHERT"
                                                                  : "t-42:NICHT GESPEICHERT"});
        EXPECT_EQ(pmtest::readBytes(SiebTmp()), l.zurueck ? berechnet : uebergeben);
    }
}

// An entry aid taken over that leaves the masses as they were still changes the record: its state
// and the grading-method code the report turns into its remark. The close asks, and Yes hands them
// back.
TEST_F(Grado1Lauf, AnAidTakenOverIsHandedBackThoughTheMassesStayTheSame)
{
    pmtest::writeBytes(SiebTmp(), Uebergabe(Trocken()));
    ASSERT_EQ(Starte({SiebTmp()}, "befehl 32773\nschliessen\n"), std::vector<std::string>{});
    const std::string gespeichert = Uebergabe(Zurueckgegeben(SiebTmp()));
    // Two sievings of half the masses each, summed: 0 / 100 / 300 / 300 / 200 / 100 again.
    const std::string hilfe = "modal ok 1101=50 1102=150 1103=150 1104=100 1105=50 1121=50 "
                              "1122=150 1123=150 1124=100 1125=50\nbefehl 1307\n";
    for (const char *antwort : {"Nein", "Ja"}) {
        SCOPED_TRACE(antwort);
        pmtest::writeBytes(SiebTmp(), gespeichert);
        m_antworten.clear();
        EXPECT_EQ(Starte({SiebTmp()}, hilfe + "antwort " + antwort + "\nschliessen\n"),
                  std::vector<std::string>{"Änderungen speichern?"});
        const bool ja = std::string(antwort) == "Ja";
        EXPECT_EQ(m_antworten,
                  std::vector<std::string>{ja ? "t-42:GESPEICHERT" : "t-42:NICHT GESPEICHERT"});
        if (!ja) {
            EXPECT_EQ(pmtest::readBytes(SiebTmp()), gespeichert);
            continue;
        }
        const CVersuch zurueck = Zurueckgegeben(SiebTmp());
        EXPECT_EQ(zurueck.GetFeldTeil(27, 4), "3");
        EXPECT_EQ(CStringTool(zurueck.GetFeldTeil(27, 5)).GetField(';', 21), "50.0");
        EXPECT_EQ(zurueck.GetFeldTeil(7, 0), "0.0;100.0;300.0;300.0;200.0;100.0");
    }
}
