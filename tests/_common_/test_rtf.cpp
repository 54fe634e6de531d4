#include "RtfLeser.h"

#include <gtest/gtest.h>

namespace {

std::string text(std::string_view rtf)
{
    CRtfLeser leser;
    EXPECT_TRUE(leser.Lese(rtf));
    return leser.GetText();
}

} // namespace

TEST(RtfLeser, ParagraphsAndFormatting)
{
    CRtfLeser leser;
    ASSERT_TRUE(leser.Lese("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
                           "{\\colortbl;\\red255\\green0\\blue0;}"
                           "\\pard\\qc\\fs32\\b Titel\\b0\\par"
                           "\\pard\\fs20 normal {\\i kursiv} \\ul unter\\ulnone  ende\\par"
                           "}"));
    const auto &a = leser.GetAbsaetze();
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].eAusrichtung, CRtfAbsatz::Zentriert);
    ASSERT_EQ(a[0].aLaeufe.size(), 1u);
    EXPECT_EQ(a[0].aLaeufe[0].strText, "Titel");
    EXPECT_TRUE(a[0].aLaeufe[0].bFett);
    EXPECT_EQ(a[0].aLaeufe[0].nHalbpunkte, 32);

    EXPECT_EQ(a[1].eAusrichtung, CRtfAbsatz::Links);
    ASSERT_EQ(a[1].aLaeufe.size(), 5u);
    EXPECT_EQ(a[1].aLaeufe[0].strText, "normal ");
    EXPECT_FALSE(a[1].aLaeufe[0].bFett);
    EXPECT_EQ(a[1].aLaeufe[0].nHalbpunkte, 20);
    EXPECT_EQ(a[1].aLaeufe[1].strText, "kursiv");
    EXPECT_TRUE(a[1].aLaeufe[1].bKursiv);
    // The group's italic ends with the group.
    EXPECT_EQ(a[1].aLaeufe[2].strText, " ");
    EXPECT_FALSE(a[1].aLaeufe[2].bKursiv);
    EXPECT_EQ(a[1].aLaeufe[3].strText, "unter");
    EXPECT_TRUE(a[1].aLaeufe[3].bUnterstrichen);
    EXPECT_EQ(a[1].aLaeufe[4].strText, " ende");
    EXPECT_EQ(leser.GetText(), "Titel\nnormal kursiv unter ende\n");

    // Indents and spacing belong to the paragraph; \pard resets them.
    ASSERT_TRUE(leser.Lese("{\\rtf1\\li360\\fi-240\\sb120\\sa60 a\\par b\\par\\pard c\\par}"));
    ASSERT_EQ(leser.GetAbsaetze().size(), 3u);
    EXPECT_EQ(leser.GetAbsaetze()[1].nEinzugLinks, 360);
    EXPECT_EQ(leser.GetAbsaetze()[1].nEinzugErste, -240);
    EXPECT_EQ(leser.GetAbsaetze()[1].nAbstandVor, 120);
    EXPECT_EQ(leser.GetAbsaetze()[1].nAbstandNach, 60);
    EXPECT_EQ(leser.GetAbsaetze()[2].nEinzugLinks, 0);
}

TEST(RtfLeser, SpecialCharacters)
{
    struct Fall
    {
        const char *rtf;
        const char *text;
    };
    const Fall faelle[] = {
        {"{\\rtf1 Gr\\'fc\\'dfe \\'e4\\'f6\\'c4}", "Grüße äöÄ\n"},
        {"{\\rtf1 Preis 5 \\'80, Zeichen \\'bf}", "Preis 5 €, Zeichen ¿\n"},
        {"{\\rtf1 \\{a\\} b\\\\c}", "{a} b\\c\n"},
        {"{\\rtf1 a\\tab b\\line c}", "a\tb\nc\n"},
        {"{\\rtf1 x\\~y\\-z}", "x\xC2\xA0yz\n"},
        {"{\\rtf1 \\ldblquote Zitat\\rdblquote  \\endash  \\emdash  \\bullet}", "“Zitat” – — •\n"},
        // \u with its stand-in character, and \uc0 without one; negative values wrap.
        {"{\\rtf1 \\u8364?\\uc0\\u8364 !}", "€€!\n"},
        {"{\\rtf1 \\uc2\\u-4064\\'3f\\'3fx}", "\xEF\x80\xA0x\n"},
        // Raw code-page bytes in the body.
        {"{\\rtf1 \xe4}", "ä\n"},
        // Line breaks of the file itself are no text; a backslash before one is a paragraph.
        {"{\\rtf1 a\r\nb\\\nc}", "ab\nc\n"},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(text(f.rtf), f.text) << f.rtf;
}

TEST(RtfLeser, SkipsWhatItDoesNotShow)
{
    const char *rtf = "{\\rtf1{\\*\\generator Writer;}{\\info{\\title geheim}}"
                      "{\\stylesheet{\\s1 Heading;}}"
                      "{\\*\\unbekannt {verschachtelt} text}"
                      "{\\pict\\wmetafile8 0102abcdef}"
                      "{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt Verweis}} "
                      "\\unbekanntesWort123 sichtbar\\bin4 {}{}weiter}";
    EXPECT_EQ(text(rtf), "Verweis sichtbarweiter\n");
}

TEST(RtfLeser, HostileInput)
{
    CRtfLeser leser;
    EXPECT_FALSE(leser.Lese("kein rtf"));
    EXPECT_FALSE(leser.Lese(""));
    EXPECT_TRUE(leser.GetAbsaetze().empty());

    // Unclosed groups, a trailing backslash, a broken escape, a huge number and size.
    EXPECT_EQ(text("{\\rtf1 a{\\b b"), "ab\n");
    EXPECT_EQ(text("{\\rtf1 a\\"), "a\n");
    EXPECT_EQ(text("{\\rtf1 a\\'4"), "a4\n");
    EXPECT_EQ(text("{\\rtf1 a\\'zz b}"), "azz b\n");
    EXPECT_EQ(text("{\\rtf1 \\bin99999999999 x}"), "");
    ASSERT_TRUE(leser.Lese("{\\rtf1\\fs99999999999 gross\\fs-5 klein}"));
    ASSERT_EQ(leser.GetAbsaetze().size(), 1u);
    EXPECT_EQ(leser.GetAbsaetze()[0].aLaeufe[0].nHalbpunkte, 400);
    EXPECT_EQ(leser.GetAbsaetze()[0].aLaeufe[1].nHalbpunkte, 2);

    // Text behind the document's closing brace does not count; extra braces do no harm.
    EXPECT_EQ(text("{\\rtf1 a}}}} b"), "a\n");

    // Very deep nesting is bounded: formatting inside too deep groups does not leak out.
    std::string tief = "{\\rtf1 ";
    for (int i = 0; i < 100000; ++i)
        tief += "{\\b ";
    tief += "innen";
    for (int i = 0; i < 100000; ++i)
        tief += "}";
    tief += " aussen}";
    ASSERT_TRUE(leser.Lese(tief));
    ASSERT_EQ(leser.GetAbsaetze().size(), 1u);
    const auto &laeufe = leser.GetAbsaetze()[0].aLaeufe;
    ASSERT_FALSE(laeufe.empty());
    EXPECT_EQ(laeufe.back().strText, " aussen");
    EXPECT_FALSE(laeufe.back().bFett);
}
