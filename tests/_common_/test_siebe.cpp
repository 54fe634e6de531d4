/*
 * Checks the file store for the individual sieve list, the helpers that sort and normalise sieve
 * sizes, and CSiebeAuswahlVerwaltung, which merges several flagged lists into one tower. Lists are
 * runs of "[size;flag]" entries. CIndividuelleSiebeDB takes its path from Lese and needs one
 * before Schreibe can succeed. The manager combines SetAnzahl, SetModus and SetListe to keep the
 * lists in step with the leading one, and GetTurm gives the selected sizes, largest first, joined
 * by ';'.
 */
#include "_common_/IndividuelleSiebeDB.h"
#include "_common_/SiebeAuswahlVerwaltung.h"
#include "platform/TextFile.h"

#include "TestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// One file case: the bytes on disk, the expected result of Lese, and the list expected afterwards.
struct DateiFall
{
    std::string inhalt;
    bool ok;
    std::string liste;
};

} // namespace

// Only the first line counts, cut at the tab before the comment and with trailing blanks removed,
// so an empty first line gives an empty list even when a later line holds one.
TEST(IndividuelleSiebeDB, LeseNimmtDieErsteZeileOhneKommentar)
{
    const std::vector<DateiFall> faelle = {
        {"[90.0;0][63.0;1]\t// die individuellen Siebe", true, "[90.0;0][63.0;1]"},
        {"[8.0;1]\r\n[4.0;1]\r\n", true, "[8.0;1]"},
        {"[8.0;1]   \t", true, "[8.0;1]"},
        {"", true, ""},
        {"// nur ein Kommentar", true, ""},
        {"\n[8.0;1]", true, ""},
        // Not a selectable list: refused, the list stays empty.
        {"[8.0;1]xyz", false, ""},
        {"[8.0;2]", false, ""},
        {"[8.0;1", false, ""},
        {"[;1]", false, ""},
        {"[8.0]", false, ""},
        {"8.0 16.0", false, ""},
        {std::string("[8.0;1]\0\x01\x02", 10), false, ""},
        {"[8[0;1]", false, ""},
    };
    pmtest::TempDir dir;
    for (const DateiFall &f : faelle) {
        pmtest::writeBytes(dir / "SiebeUndTuerme.db", f.inhalt);
        CIndividuelleSiebeDB db;
        // The preset list shows that Lese replaces it both when it accepts a file and when it
        // refuses one.
        db.SetListe("[1.0;1]");
        EXPECT_EQ(db.Lese(dir / "SiebeUndTuerme.db"), f.ok) << f.inhalt;
        EXPECT_EQ(db.GetListe(), f.liste) << f.inhalt;
    }
}

TEST(IndividuelleSiebeDB, FehlendeOderUngeeigneteDatei)
{
    pmtest::TempDir dir;
    CIndividuelleSiebeDB db;
    db.SetListe("[1.0;1]");
    // A missing file and a directory are both refused, and the list is cleared.
    EXPECT_FALSE(db.Lese(dir / "SiebeUndTuerme.db"));
    EXPECT_EQ(db.GetListe(), "");
    EXPECT_FALSE(db.Lese(dir.path()));

    // Far larger than any list of sieves: not read at all.
    pmtest::writeBytes(dir / "gross.db", std::string(2u << 20, '['));
    EXPECT_FALSE(db.Lese(dir / "gross.db"));
    EXPECT_EQ(db.GetListe(), "");
}

TEST(IndividuelleSiebeDB, SchreibeUndLeseZurueck)
{
    pmtest::TempDir dir;
    const auto pfad = dir / "SiebeUndTuerme.db";
    CIndividuelleSiebeDB db;
    // A Lese, even one that fails, has to come first, since it stores the path: the failed Lese on
    // the next line is enough for Schreibe to succeed.
    EXPECT_FALSE(db.Schreibe()) << "no path remembered yet";
    EXPECT_FALSE(db.Lese(pfad));
    db.SetListe("[90.0;0][63.0;1][0.063;0]");
    ASSERT_TRUE(db.Schreibe());
    // Written as the list, a tab and a fixed comment, which is the form Lese cuts off again.
    EXPECT_EQ(pmtest::readBytes(pfad), "[90.0;0][63.0;1][0.063;0]\t// die individuellen Siebe");

    CIndividuelleSiebeDB wieder;
    ASSERT_TRUE(wieder.Lese(pfad));
    EXPECT_EQ(wieder.GetListe(), "[90.0;0][63.0;1][0.063;0]");

    // A list that would not read back, or a failed write, leaves the file as it was.
    wieder.SetListe("[8.0;1]\r\n[4.0;1]");
    // A list with a line break is refused because Lese would only read back its first line.
    EXPECT_FALSE(wieder.Schreibe());
    wieder.SetListe("[8.0;1]");
    // setSaveFault makes the next save fail at the write step; the file must keep its old content.
    pf::setSaveFault(pf::SaveFault::Write);
    EXPECT_FALSE(wieder.Schreibe());
    pf::setSaveFault(pf::SaveFault::None);
    EXPECT_EQ(pmtest::readBytes(pfad), "[90.0;0][63.0;1][0.063;0]\t// die individuellen Siebe");

    // An empty list is written and read back as empty.
    wieder.SetListe("");
    ASSERT_TRUE(wieder.Schreibe());
    ASSERT_TRUE(db.Lese(pfad));
    EXPECT_EQ(db.GetListe(), "");
}

// Each case splits the list at the input separator, sorts numerically ascending and joins with the
// output separator; spaces between blanks are skipped, other separators stop at an empty element.
TEST(Siebliste, SortiereSiebliste)
{
    struct Fall
    {
        const char *liste, *ein, *aus, *ergebnis;
    };
    const Fall faelle[] = {
        {"0.063 0.5 22.4 31.5", " ", ";", "0.063;0.5;22.4;31.5"},
        {"31.5 0.5 2", " ", ";", "0.5;2;31.5"},
        // A double blank no longer cuts the tower short.
        {"0.063  0.25 2.0", " ", ";", "0.063;0.25;2.0"},
        {"0.063  0.25 2.0 5.6 8.0 11.2 16.0 22.4 31.5 45.0 56.0 63.0 90.0", " ", ";",
         "0.063;0.25;2.0;5.6;8.0;11.2;16.0;22.4;31.5;45.0;56.0;63.0;90.0"},
        {" 2 1 ", " ", ";", "1;2"},
        // Equal values come out in the reverse of their input order.
        {"2.0 8 2", " ", ";", "2;2.0;8"},
        {"16.0", " ", ";", "16.0"},
        {"", " ", ";", ""},
        {"   ", " ", ";", ""},
        // Any other separator ends the list at the first empty element.
        {"4;;2", ";", " ", "4"},
        {"63.0;5.0;0.5", ";", "--", "0.5--5.0--63.0"},
        {";4", ";", " ", ""},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(SortiereSiebliste(f.liste, f.ein, f.aus), f.ergebnis) << f.liste;
}

// Commas become points, non-digits are dropped, only the first separator is kept, and a whole
// number gets ".0"; "1,2," gives "1.2" and ",5" keeps no leading zero.
TEST(Siebliste, NormiereSiebgroesse)
{
    const std::pair<const char *, const char *> faelle[] = {
        {"11,2", "11.2"},
        {"8", "8.0"},
        {"4 mm", "4.0"},
        {"1.2.5", "1.25"},
        {"abc", ""},
        {"", ""},
        {",5", ".5"},
        {"0,063", "0.063"},
        {"\xc3\xbc"
         "5",
         "5.0"},
        {"1,2,", "1.2"},
    };
    for (const auto &[ein, aus] : faelle)
        EXPECT_EQ(NormiereSiebgroesse(ein), aus) << ein;
}

// Mode 0 makes list 0 the leading list; its selected 31.5 switches on the 31.5 in list 1, so the
// tower joins 31.5 and list 1's 8.0.
TEST(SiebeAuswahlVerwaltung, FuehrendeListeGibtDenZustandWeiter)
{
    CSiebeAuswahlVerwaltung v;
    ASSERT_TRUE(v.SetAnzahl(2, 19));
    ASSERT_TRUE(v.SetModus(0));
    ASSERT_TRUE(v.SetListe(0, "[31.5;1][16.0;0]"));
    ASSERT_TRUE(v.SetListe(1, "[31.5;0][8.0;1]"));
    EXPECT_EQ(v.GetListe(1), "[31.5;1][8.0;1]");
    EXPECT_EQ(v.GetListe(0), "[31.5;1][16.0;0]");
    EXPECT_EQ(v.GetTurm(), "31.5;8.0");

    // Deselecting in the leading list deselects everywhere.
    v.SetListe(0, "[31.5;0][16.0;0]");
    EXPECT_EQ(v.GetTurm(), "8.0");
    EXPECT_EQ(v.GetListe(1), "[31.5;0][8.0;1]");

    // Leading list 1 now: its 8.0 reaches list 0 only where the same entry text stands.
    v.SetListe(0, "[8.0;0][8;0]");
    v.SetModus(1);
    EXPECT_EQ(v.GetListe(0), "[8.0;1][8;0]");
}

// List 0 adds 8, drops 0.0 and -1, and skips the unselected 4.0; list 1 adds 8.0, 63.0 and the
// flagless 2.0, while its 8 repeats list 0's text and appears once.
TEST(SiebeAuswahlVerwaltung, TurmAbsteigendJedeGroesseEinmal)
{
    CSiebeAuswahlVerwaltung v;
    v.SetAnzahl(3, 19);
    v.SetModus(2);
    v.SetListe(0, "[8;1][0.0;1][-1;1][4.0;0]");
    v.SetListe(1, "[8.0;1][63.0;1][8;1][2.0]");
    v.SetListe(2, "");
    // A list beyond the count takes no part.
    v.SetListe(3, "[90.0;1]");
    // Equal values of different texts both stay; sizes not above 0 go; an entry without a flag
    // counts as selected.
    EXPECT_EQ(v.GetTurm(), "63.0;8;8.0;2.0");
    EXPECT_EQ(v.GetListe(3), "[90.0;1]");

    // An empty entry ends a list.
    v.SetListe(1, "[63.0;1][][16.0;1]");
    // List 1 now stops at the empty entry, keeping only 63.0; list 0 still gives 8.
    EXPECT_EQ(v.GetTurm(), "63.0;8");
}

TEST(SiebeAuswahlVerwaltung, ZuVieleSiebeStellenDenVorigenStandHer)
{
    // Builds "[s.0;flag]" for every s from von up to bis, bis excluded.
    auto liste = [](int von, int bis, const char *flag) {
        std::string text;
        for (int s = von; s < bis; ++s)
            text.append("[").append(std::to_string(s)).append(".0;").append(flag).append("]");
        return text;
    };
    CSiebeAuswahlVerwaltung v;
    v.SetAnzahl(4, 19);
    v.SetModus(0);
    v.SetListe(0, liste(1, 6, "1"));
    v.SetListe(1, liste(6, 11, "0"));
    v.SetListe(2, liste(11, 16, "0"));
    // The leading list 0 selects 1.0, so list 3's "[1.0;0]" reads back with flag 1.
    v.SetListe(3, "[1.0;0]");
    EXPECT_EQ(v.GetTurm(), "5.0;4.0;3.0;2.0;1.0");
    EXPECT_EQ(v.GetListe(3), "[1.0;1]");
    const std::vector<std::string> vorher = {v.GetListe(0), v.GetListe(1), v.GetListe(2),
                                             v.GetListe(3)};

    // Sizes 1 to 20 are all selected, twenty in total, and with the 19 given to SetAnzahl every
    // list reverts to its state before these calls.
    v.SetListe(0, liste(1, 6, "1"));
    v.SetListe(1, liste(6, 11, "1"));
    v.SetListe(2, liste(11, 16, "1"));
    v.SetListe(3, liste(16, 21, "1"));
    EXPECT_EQ(v.GetTurm(), "5.0;4.0;3.0;2.0;1.0");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(v.GetListe(i), vorher[static_cast<std::size_t>(i)]) << i;

    // Nineteen sizes fit.
    v.SetListe(1, liste(6, 11, "1"));
    v.SetListe(2, liste(11, 16, "1"));
    v.SetListe(3, liste(16, 20, "1"));
    EXPECT_EQ(v.GetTurm(), "19.0;18.0;17.0;16.0;15.0;14.0;13.0;12.0;11.0;10.0;9.0;8.0;7.0;6.0;"
                           "5.0;4.0;3.0;2.0;1.0");
}

TEST(SiebeAuswahlVerwaltung, IndexAusserhalbAendertNichts)
{
    CSiebeAuswahlVerwaltung v;
    // Counts from 0 to 100 are accepted, so with 100 lists the indices run from 0 to 99.
    EXPECT_TRUE(v.SetAnzahl(100, 19));
    EXPECT_FALSE(v.SetAnzahl(101, 19));
    EXPECT_FALSE(v.SetAnzahl(-1, 19));
    EXPECT_FALSE(v.SetModus(100));
    EXPECT_FALSE(v.SetModus(-1));
    EXPECT_FALSE(v.SetListe(100, "[8.0;1]"));
    EXPECT_FALSE(v.SetListe(-1, "[8.0;1]"));
    EXPECT_TRUE(v.SetListe(99, "[8.0;1]"));
    // Indices out of range read as an empty list.
    EXPECT_EQ(v.GetListe(100), "");
    EXPECT_EQ(v.GetListe(-5), "");
    EXPECT_EQ(v.GetTurm(), "8.0");
}
