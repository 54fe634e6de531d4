#include "Definition.h"
#include "MaterialDef.h"

#include <gtest/gtest.h>
#include <string>

using namespace lithspec;

// A stored base-price date of ten characters is a day only where it reads as year, month and
// day in that order; any other text of that length is kept as it stands through an unchanged
// edit, not read as a year of two digits.
TEST(GrundpreisdatumText, AStoredTextInAnotherOrderIsKeptAsItStands)
{
    const Zeitpunkt heute{2024, 5, 6, 7, 8, 9, 10};
    struct Fall
    {
        const char *gespeichert;
        const char *text; // kept as text; empty: read as a day
        int tag;          // yyyymmdd when read as a day
    } faelle[] = {
        {"2024-01-02", "", 20240102},    {"2024/01/02", "", 20240102},
        {"15.06.2024", "15.06.2024", 0}, {"01.02.0003", "01.02.0003", 0},
        {"0000-06-15", "0000-06-15", 0}, {"2024-02-30", "2024-02-30", 0},
        {" 024-01-02", " 024-01-02", 0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.gespeichert);
        CMaterialDef def;
        def.SetDatensatz("{0}{SDM-240303080509007|Kies|2.0 16.0|2.0 25.0||}{1|0.02|100.0}"
                         "{Kies|EN|WPK|12.50|2024-01-02}{2.0|5_LE||1|0|1|||0}{[VA_ROHDI|]}{}");
        def.SetWert("GRUNDPRDAT", f.gespeichert);
        const CEditorWerte w = WerteAusDefinition(def, heute);
        EXPECT_EQ(w.grundpreisDatumText, f.text);
        if (f.tag) {
            EXPECT_EQ(w.jahr * 10000 + w.monat * 100 + w.tag, f.tag);
        }
        if (*f.text) {
            EXPECT_FALSE(SchreibeAenderung(def, w, heute));
            EXPECT_EQ(def.GetWert("GRUNDPRDAT"), f.gespeichert);
        }
    }
}

// A stored base price that is not computable (a raw edit of the file) goes through an edit of
// another value as it stands, with its date; a computable one is written with two decimals.
TEST(GrundpreisdatumText, AStoredPriceNotComputableIsKeptThroughAnEdit)
{
    const Zeitpunkt heute{2024, 5, 6, 7, 8, 9, 10};
    struct Fall
    {
        const char *gespeichert;
        const char *danach;
        const char *datum;
    } faelle[] = {
        {"12.50", "12.50", "2024-01-02"}, {"12,5", "12.50", "2024-01-02"},
        {"1e20", "1e20", "2024-01-02"},   {"1e999", "1e999", "2024-01-02"},
        {"nan", "nan", "2024-01-02"},     {"-1e999", "-1e999", "2024-01-02"},
        {"1e15", "1e15", "2024-01-02"},   {"999999999999999", "999999999999999.00", "2024-01-02"},
        {"1,005", "1.01", "2024-01-02"},  {"0,004", "", ""},
        {"0", "", ""},                    {"-0", "", ""},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.gespeichert);
        CMaterialDef def;
        def.SetDatensatz("{0}{SDM-240303080509007|Kies|2.0 16.0|2.0 25.0||}{1|0.02|100.0}"
                         "{Kies|EN|WPK|12.50|2024-01-02}{2.0|5_LE||1|0|1|||0}{[VA_ROHDI|]}{}");
        def.SetWert("GRUNDPR", f.gespeichert);
        CEditorWerte w = WerteAusDefinition(def, heute);
        w.grundpreis = FormatiereGrundpreis(w.grundpreis);
        w.name = "Kies 0/16";
        EXPECT_TRUE(SchreibeAenderung(def, w, heute));
        EXPECT_EQ(def.GetWert("GRUNDPR"), f.danach);
        EXPECT_EQ(def.GetWert("GRUNDPRDAT"), f.datum);
    }
}
