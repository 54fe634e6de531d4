/*
 * Tests the exchange with the main program. It covers reading the handed-over file of field lines
 * and a mode line into a record, and writing fields 0 to 30 back in code page 1252 with CRLF
 * endings. It also covers the error texts with their reasons, the flags derived from a record, the
 * close rule and the by-value comparison of sieving results. Each test builds its input with Datei
 * or a temporary directory, calls the functions of Austausch.h, and checks their results, the
 * record's fields and the written bytes.
 */
#include "Austausch.h"
#include "TestSupport.h"
#include "Versuch.h"
#include "platform/TextFile.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>

using namespace grado1;
namespace fs = std::filesystem;

namespace {

// A file as the main program writes it: 33 field lines and the mode line.
std::string Datei(const std::string &modus, int felder = 33)
{
    // Each line is a two-digit number, '~', 'f' and the index, ended by CRLF: field 4 gives
    // "04~f4\r\n". The mode line follows the last field, and an empty mode leaves it out.
    std::string s;
    for (int i = 0; i < felder; ++i)
        s += (i < 10 ? "0" : "") + std::to_string(i) + "~f" + std::to_string(i) + "\r\n";
    return modus.empty() ? s : s + modus + "\r\n";
}

} // namespace

TEST(Austausch, ReadsFields0To30AndTheModeLine)
{
    struct Fall
    {
        std::string bytes;
        LeseErgebnis ergebnis;
        bool nurLesen;
    };
    // "35~W" is writable and "35~R" is read-only. "35~R " with a trailing blank is not taken as
    // read-only. 31 field lines without a mode line are enough, while 30 are too short.
    const Fall faelle[] = {
        {Datei("35~W"), LeseErgebnis::Ok, false},     {Datei("35~R"), LeseErgebnis::Ok, true},
        {Datei("35~R "), LeseErgebnis::Ok, false},    {Datei("", 31), LeseErgebnis::Ok, false},
        {Datei("", 30), LeseErgebnis::ZuKurz, false},
    };
    for (const Fall &f : faelle) {
        CVersuch v;
        bool nurLesen = false;
        EXPECT_EQ(LeseAustauschDaten(f.bytes, v, nurLesen), f.ergebnis);
        EXPECT_EQ(nurLesen, f.nurLesen);
    }
    // The digits are ignored, a short line gives an empty field, fields 31/32 are kept for the
    // printout, code page 1252 becomes UTF-8.
    std::string bytes = Datei("35~W");
    // This line now starts with 99 yet still fills field 4, so fields are taken by line position.
    bytes.replace(bytes.find("04~f4"), 5, "99~f4");
    bytes.replace(bytes.find("05~f5"), 5, "05");
    // \xf6 is the code page 1252 byte for ö. Everything after the first '~' is kept, including a
    // further '~' and '|'.
    bytes.replace(bytes.find("06~f6"), 5, "06~K\xf6rnung~a|b");
    CVersuch v;
    bool nurLesen = true;
    ASSERT_EQ(LeseAustauschDaten(bytes, v, nurLesen), LeseErgebnis::Ok);
    EXPECT_EQ(v.GetFeld(4), "f4");
    EXPECT_EQ(v.GetFeld(5), "");
    EXPECT_EQ(v.GetFeld(6), "Körnung~a|b");
    EXPECT_EQ(v.GetFeld(30), "f30");
    EXPECT_EQ(v.GetFeld(31), "f31");
    EXPECT_EQ(v.GetFeld(32), "f32");
    // The answer still carries fields 0 to 30 only.
    const std::vector<std::string> zurueck = pf::splitLines(AustauschDaten(v));
    // There are 31 lines for fields 0 to 30, so fields 31 and 32 read above are not written back.
    ASSERT_EQ(zurueck.size(), 31u);
    EXPECT_EQ(zurueck.back(), "30~f30");
    // A file of fields 0 to 30 alone leaves 31 and 32 as they were.
    CVersuch kurz;
    // Field 31 is set before reading. A file of 31 lines has no line for it, so the read must
    // leave it alone.
    kurz.SetFeld(31, "sandeq");
    ASSERT_EQ(LeseAustauschDaten(Datei("", 31), kurz, nurLesen), LeseErgebnis::Ok);
    EXPECT_EQ(kurz.GetFeld(31), "sandeq");
}

TEST(Austausch, FileErrorsAndTheWrittenFile)
{
    pmtest::TempDir tmp;
    const std::string pfad = (tmp / "sieb.tmp").string();
    CVersuch v;
    bool nurLesen = false;
    // An empty argument gives a path that cannot be opened, and the message then shows empty
    // brackets.
    EXPECT_EQ(LeseAustauschDatei(AustauschPfad(""), v, nurLesen), LeseErgebnis::NichtGeoeffnet);
    EXPECT_EQ(LeseFehlertext(LeseErgebnis::NichtGeoeffnet, ""),
              "ERROR 7071\n\n[] konnte nicht geöffnet werden.\nSiebprogramm wird beendet.");
    pmtest::writeBytes(pfad, Datei("", 20));
    // The path is handed over in double quotes. The result is ZuKurz rather than NichtGeoeffnet,
    // which shows AustauschPfad strips the quotes and the 20-line file was opened.
    EXPECT_EQ(LeseAustauschDatei(AustauschPfad("\"" + pfad + "\""), v, nurLesen),
              LeseErgebnis::ZuKurz);
    EXPECT_EQ(LeseFehlertext(LeseErgebnis::ZuKurz, pfad),
              "ERROR 7072\n\n [" + pfad + "] Inhalt von  konnte nicht gelesen werden.");

    pmtest::writeBytes(pfad, Datei("35~W"));
    ASSERT_EQ(LeseAustauschDatei(pfad, v, nurLesen), LeseErgebnis::Ok);
    v.SetFeld(3, "Sieb ä");
    ASSERT_TRUE(SchreibeAustauschDatei(pfad, v));
    const std::string zurueck = pmtest::readBytes(pfad);
    // Only fields 0 to 30 are written, each line ending in CRLF, the last one included.
    EXPECT_EQ(pf::splitLines(zurueck).size(), 31u);
    EXPECT_EQ(zurueck.substr(0, 20), "00~f0\r\n01~f1\r\n02~f2\r");
    // ä goes back as the single code page 1252 byte \xe4.
    EXPECT_NE(zurueck.find("03~Sieb \xe4\r\n"), std::string::npos);
    EXPECT_EQ(zurueck.substr(zurueck.size() - 8), "30~f30\r\n");

    // With the write fault forced, the save fails. It is switched off again right after, and the
    // check below shows the file still holds the earlier content.
    pf::setSaveFault(pf::SaveFault::Write);
    v.SetFeld(3, "neu");
    EXPECT_FALSE(SchreibeAustauschDatei(pfad, v));
    pf::setSaveFault(pf::SaveFault::None);
    EXPECT_NE(pmtest::readBytes(pfad).find("03~Sieb \xe4\r\n"), std::string::npos);
    EXPECT_EQ(SchreibFehlertext(pfad),
              "ERROR 8118\n\n[" + pfad + "] konnte nicht zum Schreiben geöffnet werden.");
}

// The message's own text stays as it is; the reason, in German, stands after it.
TEST(Austausch, FailureMessagesGiveTheReason)
{
    pmtest::TempDir tmp;
    const std::string datei = (tmp / "datei").string();
    const std::string ordner = (tmp / "ordner").string();
    const std::string kurz = (tmp / "kurz.tmp").string();
    const std::string schreibgeschuetzt = (tmp / "fest.tmp").string();
    pmtest::writeBytes(datei, Datei("35~W"));
    fs::create_directory(ordner);
    pmtest::writeBytes(kurz, Datei("", 20));
    pmtest::writeBytes(schreibgeschuetzt, Datei("35~W"));
    // Only the owner may read this file, so opening it for writing fails.
    fs::permissions(schreibgeschuetzt, fs::perms::owner_read);

    // This is the middle shared by every read failure. The reason follows it after the blank line.
    const std::string nichtGeoeffnet =
        "] konnte nicht geöffnet werden.\nSiebprogramm wird beendet.\n\n";
    struct Lesen
    {
        std::string pfad;
        LeseErgebnis ergebnis;
        std::string text;
    };
    // The cases are: no file name; a directory; a path that runs through a regular file; and a
    // file of 20 lines where 31 are needed. The short file keeps the ZuKurz wording, with a blank
    // before the bracket.
    const Lesen lesen[] = {
        {"", LeseErgebnis::NichtGeoeffnet, "ERROR 7071\n\n[" + nichtGeoeffnet + "kein Dateiname"},
        {ordner, LeseErgebnis::NichtGeoeffnet,
         "ERROR 7071\n\n[" + ordner + nichtGeoeffnet + ordner + ": das ist ein Ordner"},
        {datei + "/sieb.tmp", LeseErgebnis::NichtGeoeffnet,
         "ERROR 7071\n\n[" + datei + "/sieb.tmp" + nichtGeoeffnet + datei +
             "/sieb.tmp: ein Teil des Pfades ist kein Ordner"},
        {kurz, LeseErgebnis::ZuKurz,
         "ERROR 7072\n\n [" + kurz + "] Inhalt von  konnte nicht gelesen werden.\n\n" + kurz +
             ": nur 20 Zeilen, gebraucht werden 31"},
    };
    for (const Lesen &l : lesen) {
        CVersuch v;
        bool nurLesen = false;
        std::string grund;
        // The reason comes back through the optional fourth argument and is appended by
        // LeseFehlertext.
        EXPECT_EQ(LeseAustauschDatei(l.pfad, v, nurLesen, &grund), l.ergebnis) << l.pfad;
        EXPECT_EQ(LeseFehlertext(l.ergebnis, l.pfad, grund), l.text);
    }

    const std::string nichtGeschrieben = "] konnte nicht zum Schreiben geöffnet werden.\n\n";
    // The write failures are: a directory, which is not a regular file; a path through a regular
    // file; and a file without write permission.
    const std::pair<std::string, std::string> schreiben[] = {
        {ordner, ordner + ": keine gewöhnliche Datei"},
        {datei + "/sieb.tmp", datei + "/sieb.tmp: ein Teil des Pfades ist kein Ordner"},
        {schreibgeschuetzt, schreibgeschuetzt + ": Die Datei ist schreibgeschützt."},
    };
    CVersuch v;
    for (const auto &[pfad, warum] : schreiben) {
        std::string grund;
        EXPECT_FALSE(SchreibeAustauschDatei(pfad, v, &grund)) << pfad;
        EXPECT_EQ(SchreibFehlertext(pfad, grund),
                  "ERROR 8118\n\n[" + pfad + nichtGeschrieben + warum);
    }
}

TEST(Austausch, FlagsFromTheRecord)
{
    CVersuch v;
    // Together these settings make the ballast, EN 13450, dry and cumulative flags true. A record
    // without them leaves ballast, dry and cumulative false.
    v.SetFeld(5, ";;;;;;;;[SDM-DBDBDB-GS-0001]");
    v.SetFeldTeil(18, 1, "DIN EN 13450 / DBS 918061");
    v.SetFeldTeil(7, 2, "1");
    v.SetFeldTeil(7, 3, "x");
    v.SetFeldTeil(7, 4, "1");
    CLaufFlags f = LeiteFlagsAb(v);
    EXPECT_TRUE(f.m_bGleisschotter && f.m_bNachEN13450 && f.m_bTrocken && f.m_bKumulativ);
    EXPECT_FALSE(f.m_bStetig); // ballast draws a polygon unless (7,3) says otherwise
    v.SetFeldTeil(7, 3, "1");
    // For ballast, only "1" in (7,3) gives a steady curve, while "x" does not.
    EXPECT_TRUE(LeiteFlagsAb(v).m_bStetig);
    CVersuch kies;
    kies.SetFeldTeil(7, 3, "x");
    f = LeiteFlagsAb(kies);
    // Without ballast, "x" in (7,3) still gives a steady curve.
    EXPECT_TRUE(f.m_bStetig);
    EXPECT_FALSE(f.m_bGleisschotter || f.m_bTrocken || f.m_bKumulativ);
}

TEST(Austausch, CloseRule)
{
    using pf::Answer;
    struct Fall
    {
        CSchliessZustand zustand;
        Answer antwort;
        bool speichernGelingt;
        Schliessen ergebnis;
        int fragen;
        int gespeichert;
    };
    // With the first state member false, no question is asked, and the second member alone decides
    // Gespeichert or NichtGespeichert. Otherwise one question is asked. Yes saves and stays open
    // if the save fails. No closes unsaved, and Cancel keeps the window. With all three members
    // true, OK closes without saving.
    const Fall faelle[] = {
        {{false, false, false}, Answer::Ok, true, Schliessen::NichtGespeichert, 0, 0},
        {{false, true, false}, Answer::Ok, true, Schliessen::Gespeichert, 0, 0},
        {{true, false, false}, Answer::Yes, true, Schliessen::Gespeichert, 1, 1},
        {{true, true, false}, Answer::Yes, false, Schliessen::Bleibt, 1, 1},
        {{true, true, false}, Answer::No, true, Schliessen::NichtGespeichert, 1, 0},
        {{true, false, false}, Answer::Cancel, true, Schliessen::Bleibt, 1, 0},
        {{true, true, true}, Answer::Ok, true, Schliessen::NichtGespeichert, 1, 0},
        {{true, true, true}, Answer::Cancel, true, Schliessen::Bleibt, 1, 0},
    };
    for (const Fall &f : faelle) {
        int fragen = 0, gespeichert = 0;
        unsigned stil = 0;
        const Schliessen s = Schliessregel(
            f.zustand,
            [&](const std::string &, const std::string &titel, unsigned st) {
                ++fragen;
                stil = st;
                EXPECT_EQ(titel, "Beenden");
                return f.antwort;
            },
            [&] {
                ++gespeichert;
                return f.speichernGelingt;
            });
        EXPECT_EQ(s, f.ergebnis);
        EXPECT_EQ(fragen, f.fragen);
        EXPECT_EQ(gespeichert, f.gespeichert);
        if (fragen) {
            // The low four bits of the style choose the buttons: OK/Cancel for a read-only record,
            // Yes/No/Cancel otherwise.
            EXPECT_EQ(stil & 0xf, f.zustand.m_bNurLesen ? pf::MbOkCancel : pf::MbYesNoCancel);
        }
    }
}

// The results a record holds compare by what they say: a close asks only when grado1 would hand
// back another value than the record holds.
TEST(Austausch, SievingResultsCompareByValue)
{
    CVersuch gespeichert;
    gespeichert.SetFeldTeil(3, 1, "100.0;98.0;68.0;33.0;9.0;1.7;0.0");
    gespeichert.SetFeldTeil(3, 10, "100.0;98.0;68.0;33.0;9.0;1.7;-");
    gespeichert.SetFeldTeil(10, 0, "1.7;9.0;33.0;68.0;98.0;100.0");
    gespeichert.SetFeldTeil(4, 0, "{3. Zwischensieb (GS): @80@100.0@= 100@2@}{@4-8@35.0@30-40@2@}");
    gespeichert.SetFeldTeil(18, 9, "0");
    gespeichert.SetFeldTeil(29, 0, "[VA_GRUND:1][VA_SIEBL:8][VA_SANDEQ:9]");
    gespeichert.SetFeldTeil(3, 9, "0.0;2.0;30.0;35.0;24.0;7.3;1.7");
    gespeichert.SetFeldTeil(3, 12, "100.0");
    gespeichert.SetFeldTeil(3, 32, "d10 [mm]:@1.2@U [-]:@4.8@Körnungsziffer [M.-%]:@4.90");
    gespeichert.SetFeldTeil(7, 9, "0.2");
    gespeichert.SetFeldTeil(7, 10, "1.7");
    gespeichert.SetFeldTeil(7, 12, "4.90");
    gespeichert.SetFeldTeil(27, 0, "20.0;30.0;40.0;0.0;0.0;0.0;0.0;");
    gespeichert.SetFeldTeil(18, 2, "1000.0");
    // Each case changes a copy of this record and compares the copy's SiebErgebnis text with this
    // one.
    const std::string ergebnis = SiebErgebnis(gespeichert);

    struct Fall
    {
        const char *name;
        std::function<void(CVersuch &)> aendere;
        bool gleich;
    };
    // Cases expected equal change only spelling, an empty note standing for 0, the masses of an
    // untouched sieving, or other test methods' status. Any changed value, verdict, missing row or
    // printed value differs, and so does a value set in a part of field 3 outside the named ones.
    const Fall faelle[] = {
        {"passings spelled otherwise",
         [](CVersuch &v) {
             // Blanks, trailing zeros, a decimal comma and a trailing ';' leave the values
             // unchanged: 100 equals 100.0, 33,0 equals 33.0.
             v.SetFeldTeil(3, 1, " 100;98.00;68;33,0;9;1.70;0 ");
             v.SetFeldTeil(10, 0, "1.7;9;33;68;98;100;");
         },
         true},
        {"requirement rows spelled otherwise",
         [](CVersuch &v) {
             // 80.0 equals 80, and the range 4.0-8 equals 4-8.
             v.SetFeldTeil(4, 0, "{3. Zwischensieb (GS): @80.0@100@= 100@2@}{@4.0-8@35@30-40@2@}");
         },
         true},
        {"ballast note empty for 0", [](CVersuch &v) { v.SetFeldTeil(18, 9, ""); }, true},
        {"other values spelled otherwise",
         [](CVersuch &v) {
             v.SetFeldTeil(3, 9, "0;2.00;30;35;24;7.30;1.7;");
             // The blank after the colon and 1.20 against 1.2 compare equal.
             v.SetFeldTeil(3, 32, "d10 [mm]: @1.20@U [-]:@4.8@Körnungsziffer [M.-%]:@4.9");
             v.SetFeldTeil(7, 12, "4.9");
             v.SetFeldTeil(18, 2, "1000");
         },
         true},
        {"the masses of an untouched sieving",
         [](CVersuch &v) {
             // Masses of 0.0 in (3,15) and (3,16) compare as if never entered.
             v.SetFeldTeil(3, 15, "0.0");
             v.SetFeldTeil(3, 16, "0.0");
         },
         true},
        {"a loss no longer computable", [](CVersuch &v) { v.SetFeldTeil(7, 9, "--"); }, false},
        {"a retained share",
         [](CVersuch &v) { v.SetFeldTeil(3, 9, "0.0;2.0;30.0;35.0;24.0;7.2;1.7"); }, false},
        {"the sum of retained shares", [](CVersuch &v) { v.SetFeldTeil(3, 12, "99.9"); }, false},
        {"a part of field 3 not named", [](CVersuch &v) { v.SetFeldTeil(3, 20, "5"); }, false},
        {"a value to print",
         [](CVersuch &v) {
             v.SetFeldTeil(3, 32, "d10 [mm]:@1.2@U [-]:@4.9@Körnungsziffer [M.-%]:@4.90");
         },
         false},
        {"a value to print less",
         [](CVersuch &v) { v.SetFeldTeil(3, 32, "d10 [mm]:@1.2@U [-]:@4.8"); }, false},
        {"the loss", [](CVersuch &v) { v.SetFeldTeil(7, 9, "0.1"); }, false},
        {"the fines", [](CVersuch &v) { v.SetFeldTeil(7, 10, "1.6"); }, false},
        {"k", [](CVersuch &v) { v.SetFeldTeil(7, 12, "4.89"); }, false},
        {"an alkali fraction",
         [](CVersuch &v) { v.SetFeldTeil(27, 0, "20.0;30.0;39.9;0.0;0.0;0.0;0.0;"); }, false},
        {"a ballast mass", [](CVersuch &v) { v.SetFeldTeil(27, 1, "350.0"); }, false},
        {"the mass after sieving", [](CVersuch &v) { v.SetFeldTeil(18, 2, "990.0"); }, false},
        {"an aid's state", [](CVersuch &v) { v.SetFeldTeil(27, 5, "50.0;"); }, false},
        {"the grading-method code", [](CVersuch &v) { v.SetFeldTeil(27, 4, "3"); }, false},
        {"other test methods' status",
         [](CVersuch &v) { v.SetFeldTeil(29, 0, "[VA_SANDEQ:8][VA_SIEBL:8]"); }, true},
        {"a passing", [](CVersuch &v) { v.SetFeldTeil(3, 1, "99.9;98.0;68.0;33.0;9.0;1.7;0.0"); },
         false},
        {"a report passing",
         [](CVersuch &v) { v.SetFeldTeil(3, 10, "99.9;98.0;68.0;33.0;9.0;1.7;-"); }, false},
        {"a full passing shown as '-'",
         [](CVersuch &v) { v.SetFeldTeil(3, 10, "-;98.0;68.0;33.0;9.0;1.7;-"); }, false},
        {"a statistics passing",
         [](CVersuch &v) { v.SetFeldTeil(10, 0, "1.7;9.0;33.0;68.0;98.0;99.9"); }, false},
        {"a sieve not met", [](CVersuch &v) { v.SetFeldTeil(10, 1, "80;"); }, false},
        {"the status", [](CVersuch &v) { v.SetPruefartStatus("VA_SIEBL", "9"); }, false},
        {"a requirement row's value",
         [](CVersuch &v) {
             // Only the row's value changes here, 100.0 to 99.9.
             v.SetFeldTeil(4, 0, "{3. Zwischensieb (GS): @80@99.9@= 100@2@}{@4-8@35.0@30-40@2@}");
         },
         false},
        {"a requirement row's verdict",
         [](CVersuch &v) {
             // Only the last item of the row changes, 2 to 1, which the case treats as the row's
             // verdict.
             v.SetFeldTeil(4, 0, "{3. Zwischensieb (GS): @80@100.0@= 100@1@}{@4-8@35.0@30-40@2@}");
         },
         false},
        {"a requirement row less",
         [](CVersuch &v) { v.SetFeldTeil(4, 0, "{3. Zwischensieb (GS): @80@100.0@= 100@2@}"); },
         false},
        {"the ballast tolerance", [](CVersuch &v) { v.SetFeldTeil(18, 9, "1"); }, false},
        {"the undersize note", [](CVersuch &v) { v.SetFeldTeil(18, 10, "1"); }, false},
        {"the U value's verdict",
         [](CVersuch &v) { v.SetFeldTeil(3, 33, "Soll <= 5 nicht erfüllt"); }, false},
    };
    for (const Fall &f : faelle) {
        CVersuch v = gespeichert;
        f.aendere(v);
        // On a mismatch, the case name and the changed record's result text are printed.
        EXPECT_EQ(SiebErgebnis(v) == ergebnis, f.gleich) << f.name << "\n" << SiebErgebnis(v);
    }

    // Without a sieving: a missing or empty status is no status.
    CVersuch leer;
    // Status 0 is the reference for a record without a sieving.
    leer.SetFeldTeil(29, 0, "[VA_GRUND:1][VA_SIEBL:0]");
    // A missing VA_SIEBL token, an empty one, and no tokens at all each compare equal to status 0.
    for (const char *tokens : {"[VA_GRUND:1]", "[VA_GRUND:1][VA_SIEBL:]", ""}) {
        CVersuch v;
        v.SetFeldTeil(29, 0, tokens);
        EXPECT_EQ(SiebErgebnis(v), SiebErgebnis(leer)) << tokens;
    }
    // Nor an empty mass after sieving, which the page shows as 0.0.
    CVersuch null = leer;
    // The page shows an empty mass after sieving as 0.0, so the two must compare equal.
    null.SetFeldTeil(18, 2, "0.0");
    EXPECT_EQ(SiebErgebnis(null), SiebErgebnis(leer));
    // Status 1 marks a sieving, so the result no longer equals that of an empty record.
    leer.SetPruefartStatus("VA_SIEBL", "1");
    EXPECT_NE(SiebErgebnis(leer), SiebErgebnis(CVersuch()));
}
