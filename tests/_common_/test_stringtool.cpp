/*
 * Checks CStringTool's field access by a separator character or string, its delimited groups, its
 * search and edit helpers and the FeldAnsicht part view against fixed texts. Fields count from
 * zero, and an index below zero or past the last field reads as empty. A text with k separators
 * has k+1 fields, so even an empty text has one field.
 */
#include "_common_/StringTool.h"

#include <gtest/gtest.h>
#include <random>

TEST(StringTool, Fields)
{
    const CStringTool t("a;;c");
    EXPECT_EQ(t.GetField(';', 0), "a");
    EXPECT_EQ(t.GetField(';', 1), "");
    EXPECT_EQ(t.GetField(';', 2), "c");
    EXPECT_EQ(t.GetField(';', 3), "");
    EXPECT_EQ(t.GetField(';', -1), "");
    EXPECT_EQ(CStringTool("").GetField(';', 0), "");
    EXPECT_EQ(CStringTool("x#CRLF#y#CRLF#z").GetField("#CRLF#", 1), "y");
    EXPECT_EQ(CStringTool("x#CRLF#y").GetFieldCount("#CRLF#"), 2);
    EXPECT_EQ(CStringTool("").GetFieldCount('|'), 1);
    EXPECT_EQ(CStringTool("a|b|").GetFieldCount('|'), 3);

    // GetFields(sep, from, to) joins fields from..to with their separators. A start above 0 keeps
    // the separator in front of it. A negative or too large end runs to the text's end, and a
    // start at the field count (8 here) gives empty text.
    const CStringTool list("a|b|c|d|e|f|g|h");
    EXPECT_EQ(list.GetFields('|', 0, 1), "a|b");
    EXPECT_EQ(list.GetFields('|', 6, -1), "|g|h");
    EXPECT_EQ(list.GetFields('|', 2, 3), "|c|d");
    EXPECT_EQ(list.GetFields('|', 6, 20), "|g|h");
    EXPECT_EQ(list.GetFields('|', 8, -1), "");
}

// Parts are found sixteen bytes at a time: separators on both sides of every step boundary,
// runs of them, and texts that end inside a step must give the parts a plain split gives.
TEST(StringTool, PartsOfLongTextsMatchAPlainSplit)
{
    // The fixed seed makes any failing text reproducible: 400 texts of 0 to 69 characters, about
    // one character in three a separator.
    std::mt19937 rnd(7);
    for (int runde = 0; runde < 400; ++runde) {
        std::string text(std::size_t(rnd() % 70), 'x');
        for (char &c : text)
            if (rnd() % 3 == 0)
                c = '|';
        // The reference split starts with one empty part, so an empty text gives one part and each
        // separator opens the next one.
        std::vector<std::string> teile(1);
        for (char c : text) {
            if (c == '|')
                teile.emplace_back();
            else
                teile.back() += c;
        }
        // Indices run two past the last part, so reading beyond the end must give empty text
        // rather than stray bytes.
        for (int n = 0; n < int(teile.size()) + 2; ++n)
            ASSERT_EQ(FeldAnsicht(text, '|', n), n < int(teile.size()) ? teile[std::size_t(n)] : "")
                << "text \"" << text << "\", part " << n;
    }
}

TEST(StringTool, DelimitedGroups)
{
    const CStringTool t("{x}{y}{z}");
    EXPECT_EQ(t.GetDelimitedField("{", "}", 0), "x");
    EXPECT_EQ(t.GetDelimitedField("{", "}", 1), "y");
    EXPECT_EQ(t.GetDelimitedField("{", "}", 3), "");
    // Nested openers are not counted: the group ends at the first closer after its opener.
    EXPECT_EQ(CStringTool("{a{b}c}").GetDelimitedField("{", "}", 0), "a{b");
    // An opener without a closer yields no group.
    EXPECT_EQ(CStringTool("{open").GetDelimitedField("{", "}", 0), "");
    EXPECT_EQ(CStringTool("[K:1][L:2]").GetDelimitedField("[", "]", 1), "L:2");
}

TEST(StringTool, SetField)
{
    CStringTool t("a|b");
    // Writing past the last field first pads with empty fields, so "a|b" gains two separators
    // before "value".
    t.SetField('|', 3, "value");
    EXPECT_EQ(t, "a|b||value");
    t.SetField('|', 1, "B");
    EXPECT_EQ(t, "a|B||value");
    CStringTool e;
    // An empty value still creates the separators needed to reach field 2.
    e.SetField('|', 2, "");
    EXPECT_EQ(e, "||");
}

TEST(StringTool, SearchAndEdit)
{
    CStringTool t("#CRLF#");
    EXPECT_EQ(t.ReverseFind("#CRLF#"), 0);
    // The start argument limits the search backwards: the match at 4 lies beyond 3, so the one at
    // 1 is returned.
    EXPECT_EQ(CStringTool("abcabc").ReverseFind("bc", 3), 1);
    // An empty search text finds nothing.
    EXPECT_EQ(CStringTool("abc").ReverseFind(""), -1);
    EXPECT_EQ(CStringTool("abc").Find('c', 1), 2);
    EXPECT_EQ(CStringTool("abc").Find("x", 0), -1);

    CStringTool r("a  b  c");
    // FindReplace returns the number of replacements, here the two double spaces.
    EXPECT_EQ(r.FindReplace("  ", " ", true), 2);
    EXPECT_EQ(r, "a b c");
    CStringTool grow("aa");
    EXPECT_EQ(grow.FindReplace("a", "aa", true), 2); // the search goes on behind each insert
    EXPECT_EQ(grow, "aaaa");
    // An empty search text replaces nothing and counts 0.
    EXPECT_EQ(grow.FindReplace("", "x", true), 0);

    CStringTool d("abcdef");
    // A negative count deletes up to the end.
    d.Delete(4, -1);
    EXPECT_EQ(d, "abcd");
    // A start past the end leaves the text as it is.
    d.Delete(9, 1);
    EXPECT_EQ(d, "abcd");
    // Inserting past the end pads with spaces: "abcd" has length 4, so two spaces precede "x".
    d.Insert(6, "x");
    EXPECT_EQ(d, "abcd  x");
    d.Replace(0, 2, "Z");
    EXPECT_EQ(d, "Zcd  x");
}

TEST(StringTool, FieldsUntilTheFirstEmptyOne)
{
    // Reading stops at the first empty field and drops it and every field after it, so "16" is
    // lost.
    EXPECT_EQ(CStringTool("63;31.5;;16").GetFieldsUntilEmpty(';'),
              (std::vector<std::string>{"63", "31.5"}));
    EXPECT_EQ(CStringTool("8;4;").GetFieldsUntilEmpty(';'), (std::vector<std::string>{"8", "4"}));
    EXPECT_TRUE(CStringTool("").GetFieldsUntilEmpty(';').empty());
}

TEST(StringTool, AllFieldsKeepTheEmptyOnes)
{
    using V = std::vector<std::string>;
    // Unlike the reader above, empty fields stay, and an empty text gives one empty field,
    // matching GetFieldCount.
    EXPECT_EQ(CStringTool("63;31.5;;16").GetAllFields(';'), (V{"63", "31.5", "", "16"}));
    EXPECT_EQ(CStringTool("8;4;").GetAllFields(';'), (V{"8", "4", ""}));
    EXPECT_EQ(CStringTool("").GetAllFields(';'), (V{""}));
}
