// The sieving window as a user meets it after a command or another window took the mass being
// typed: the keys go on where they were, and what the page writes into its fields itself is no
// refused key.

#include "Grado1Lauf.h"
#include "Versuch.h"

#include <algorithm>
#include <functional>

namespace {

// A gravel test of the given sieves, dry unless the caller changes it.
std::string Datensatz(const std::string &siebe, const std::function<void(CVersuch &)> &aendere)
{
    CVersuch v;
    v.SetFeldTeil(1, 0, "2026-0816");
    v.SetFeldTeil(18, 0, "Kies 0/8");
    v.SetFeldTeil(6, 0, siebe);
    v.SetFeldTeil(7, 2, "1");
    v.SetFeldTeil(29, 0, "[VA_SIEBL:1]");
    aendere(v);
    return grado1::AustauschDaten(v) + "31~\r\n32~\r\n35~W\r\n";
}

std::vector<std::string> MitAnfang(const std::vector<std::string> &zeilen,
                                   const std::string &anfang)
{
    std::vector<std::string> treffer;
    for (const std::string &z : zeilen)
        if (z.rfind(anfang, 0) == 0)
            treffer.push_back(z);
    return treffer;
}

} // namespace

TEST_F(Grado1Lauf, WhatThePagesWriteIntoTheirNumberFieldsRingsNothing)
{
    struct Fall
    {
        const char *name;
        std::string datensatz;
        const char *schritte; // each "hinweis" writes the note then shown
        const char *verlust;  // what the loss field shows at the end
    } faelle[] = {
        {"ohne Probemenge geöffnet",
         Datensatz("8;4;2;1", [](CVersuch &v) { v.SetFeldTeil(7, 0, "300;500;100;50;10"); }),
         "aktiv\nhinweis\ntext 1025\n", "--"},
        {"erste Masse neu getippt, Verlust --",
         Datensatz("8;4;2", [](CVersuch &v) { v.SetFeldTeil(7, 1, "1000.0"); }),
         "aktiv\nhinweis\ngehe 1000\ntaste 300\ntabulator\ntaste 500\ntabulator\ntaste 100\n"
         "tabulator\nhinweis\ntext 1025\ngehe 1000\ntaste 600\ntabulator\nhinweis\ntext 1025\n",
         "--"},
        {"Nasssiebung ohne M1 und M2",
         Datensatz("8;4;2;1",
                   [](CVersuch &v) {
                       v.SetTrockensiebung(false);
                       v.SetFeldTeil(7, 0, "300;500;100;50;10");
                   }),
         "aktiv\nhinweis\ngehe 1000\ntaste 310\ntabulator\nhinweis\n", nullptr},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        pmtest::writeBytes(SiebTmp(), f.datensatz);
        Starte({SiebTmp()}, std::string(f.schritte) + "antwort Nein\nschliessen\n");
        const std::vector<std::string> zustand = Zustand();
        const std::vector<std::string> hinweise = MitAnfang(zustand, "hinweis:");
        ASSERT_FALSE(hinweise.empty());
        for (const std::string &h : hinweise)
            EXPECT_EQ(h, "hinweis:");
        if (f.verlust) {
            const std::vector<std::string> verlust = MitAnfang(zustand, "text:1025:");
            ASSERT_FALSE(verlust.empty());
            EXPECT_EQ(verlust.back().substr(0, verlust.back().rfind(':')),
                      std::string("text:1025:") + f.verlust);
        }
    }
}

TEST_F(Grado1Lauf, AfterACommandOrAnotherWindowTookTheMassTheKeysGoOnWhereTheyWere)
{
    struct Unterbrechung
    {
        const char *name;
        const char *schritte;
        bool nimmt; // puts the masses into the record
    } const unterbrechungen[] = {
        {"Strg+S", "befehl 32773\n", true},
        {"Drucken", "befehl 57607\n", true},
        {"anderes Fenster", "fremd\n", false},
    };
    struct Fall
    {
        const char *erst, *dann;
        const char *genommen;  // the mass the command put into the record
        const char *verlassen; // the field once left with Tab, and the mass saved then
    } const faelle[] = {
        {"261", "2", "261.0", "2612.0"},
        {"2612,", "5", "2612.0", "2612.5"},
        {"2612;5", "7", "2612.5", "2612.6"}, // 2612.57 with the page's one decimal
    };
    pmtest::ScopedEnv pdf("GRADO1_PDF", (m_tmp / "bericht.pdf").string());
    for (const Unterbrechung &u : unterbrechungen)
        for (const Fall &f : faelle) {
            SCOPED_TRACE(std::string(u.name) + ": " + f.erst + ", dann " + f.dann);
            pmtest::writeBytes(SiebTmp(), Datensatz("8;4;2;1;0.5;0.25", [](CVersuch &v) {
                                   v.SetFeldTeil(7, 0, "2500.0;100;300;300;200;60;40");
                               }));
            const std::string erst = f.erst, dann = f.dann;
            EXPECT_EQ(Starte({SiebTmp()}, "aktiv\ntaste " + erst + "\n" + u.schritte +
                                              "text 1000\nteil 7 0\ntaste " + dann +
                                              "\ntext 1000\ntabulator\ntext 1000\nbefehl 32773\n"
                                              "schliessen\n"),
                      std::vector<std::string>{});
            const std::vector<std::string> texte = MitAnfang(Zustand(), "text:1000:");
            ASSERT_EQ(texte.size(), 3u);
            // Where the command left it: the typed text, the cursor behind it.
            EXPECT_EQ(texte[0], "text:1000:" + erst + ":" + std::to_string(erst.size()));
            EXPECT_EQ(texte[1],
                      "text:1000:" + erst + dann + ":" + std::to_string(erst.size() + dann.size()));
            EXPECT_EQ(texte[2].substr(0, texte[2].rfind(':')),
                      std::string("text:1000:") + f.verlassen);
            const std::vector<std::string> teil = MitAnfang(Zustand(), "teil:7,0:");
            ASSERT_EQ(teil.size(), 1u);
            EXPECT_EQ(teil[0].substr(0, teil[0].find(';')),
                      std::string("teil:7,0:") + (u.nimmt ? f.genommen : "2500.0"));
            EXPECT_EQ(Probemasse(SiebTmp()), f.verlassen);
        }
}
