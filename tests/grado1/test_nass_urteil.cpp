// Washed sievings typed into the wet page and judged from what was weighed: no fines without
// M2, no passing of the smallest sieve without fines, a gain warns as a loss does, the smallest
// sieve is rounded once from the fines, and the results come from the entries as stored.

#include "Eing3SiebDlg.h"
#include "PropPageNass.h"
#include "SiebFenster.h"
#include "StringTool.h"
#include "platform/Dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace grado1;

namespace {

using Nass = Fenster<CPropPageNass>;

const char *kVerlustWorte = "Der Siebverlust ist >= 1 M.-%, die Siebung muss wiederholt werden";
const char *kSchwererWorte = "Die Summe der Siebrückstände ist >= 1 M.-% größer als M2, die "
                             "Siebung muss wiederholt werden";

// A grading requirement of the material definition; a second size makes it one on a fraction.
std::string Anforderung(const std::string &sieb, const std::string &anforderung,
                        const std::string &sieb2 = "")
{
    return sieb + "|" + anforderung + "|||0|1||" + sieb2 + "|";
}

// A washed gravel test of the sieves, with its grading requirements and passing decimals.
CVersuch Kies(const std::string &siebe, const std::vector<std::string> &anforderungen,
              const char *nachkomma)
{
    std::string liste;
    for (const std::string &a : anforderungen)
        liste += (liste.empty() ? "" : "@") + a;
    CVersuch v;
    v.SetFeld(5, ";;Kies;;;;0/32;;");
    v.SetFeld(25, "{0}{ID|Kies}{}{}{" + liste + "}{}{}");
    v.SetFeldTeil(6, 0, siebe);
    v.SetFeldTeil(7, 2, "0");
    v.SetFeldTeil(7, 6, nachkomma);
    v.SetFeldTeil(7, 13, "0");
    v.SetFeldTeil(29, 0, "[VA_GRUND:1][VA_SIEBL:0]");
    return v;
}

// The catalogue's railway ballast 31.5/63 of the report tests, washed.
CVersuch Gleisschotter()
{
    CVersuch v;
    v.SetFeld(5, ";;Gleisschotter;;;;31.5/63;;[SDM-DBDBDB-GS-0001]");
    v.SetFeld(25, "{0}{ID|GS}{}{}{"
                  "0.063|1.0_LE|0.063 (GS)|1||1||@22.4|0-5|Kornscheide (GS)|1||1||@"
                  "31.5|1-25|Überkorn (GS)|1||1||@40|30-65|0. Zwischensieb (GS)|1||1||@"
                  "50|65-99|1. Zwischensieb (GS)|1||1||@63|97-99|2. Zwischensieb (GS)|1||1||@"
                  "80|100_EQ|3. Zwischensieb (GS)|1||1||}{}{}");
    v.SetFeldTeil(6, 0, "80;63;50;40;31.5;22.4;0.5;0.063");
    v.SetFeldTeil(7, 2, "0");
    v.SetFeldTeil(7, 13, "0");
    v.SetFeldTeil(18, 1, "DIN EN 13450 / DBS 918061");
    v.SetFeldTeil(29, 0, "[VA_GRUND:1][VA_SIEBL:0]");
    return v;
}

// Types M1, the masses row by row and M2, each field left as a user leaves it.
void Tippe(Nass &n, const std::string &m1, const std::vector<std::string> &massen,
           const std::string &m2)
{
    auto &s = *n.seite;
    ASSERT_TRUE(s.type(CPropPageNass::kM1, m1));
    for (std::size_t r = 0; r < massen.size(); ++r)
        ASSERT_TRUE(s.type(CPropPageTrNa::kEingabe + static_cast<int>(r), massen[r])) << r;
    ASSERT_TRUE(s.type(CPropPageNass::kM2, m2));
}

std::string Durchgaenge(const Nass &n, int zeilen)
{
    std::string s;
    for (int r = 0; r < zeilen; ++r)
        s += (r ? ";" : "") + n.Text(CPropPageNass::kDurchgang[static_cast<std::size_t>(r)]);
    return s;
}

// The (4,0) group of the requirement at the size: value and status.
std::string Gruppe(const CVersuch &v, const std::string &sieb)
{
    const std::string alle = v.GetFeldTeil(4, 0);
    const std::size_t p = alle.find("@" + sieb + "@");
    if (p == std::string::npos)
        return {};
    const std::size_t ende = alle.find('}', p);
    const std::string g = alle.substr(p + sieb.size() + 2, ende - p - sieb.size() - 2);
    // value@requirement@status@category: value and status.
    const std::size_t a = g.find('@');
    const std::size_t b = g.find('@', a + 1);
    return g.substr(0, a) + "@" + g.substr(b + 1, 1);
}

} // namespace

// Without M2 (or with fines outside 0 to 100 %) nobody knows what passes the smallest sieve: it
// shows "--", its requirement is one without a value, and no 0 reaches the record.
TEST(NassUrteil, NoFinesNoPassingOfTheSmallestSieve)
{
    struct Fall
    {
        const char *name;
        bool gleisschotter;
        const char *m1, *m2;
        std::vector<std::string> massen;
        const char *verlust, *fein;
        bool warnung;
        const char *durchgang; // as shown
        const char *feld31, *feld10, *statistik;
        const char *erfuellt, *nichtErfuellt, *status;
        const char *gruppe0063; // value@status of the 0.063 mm requirement
    };
    const std::vector<std::string> schotter = {"0",    "600", "9000", "10500", "7200",
                                               "2205", "300", "45",   "10"};
    const std::vector<std::string> kies = {"0", "300", "300", "200", "140", "0", "2"};
    const Fall faelle[] = {
        // 22.4 mm: 100 - 98.35 = 1.65, on a half: up. The sieves and fines weigh 360 g
        // (1.2 %) more than M2.
        {"ballast with M2", true, "30000", "29500", schotter, "--", "1.7", true,
         "100.0;98.0;68.0;33.0;9.0;1.7;0.7;1.7;--", "100.0;98.0;68.0;33.0;9.0;1.7;0.7;1.7;0.0",
         "100.0;98.0;68.0;33.0;9.0;1.7;0.7;1.7;-", "1.7;0.7;1.7;9.0;33.0;68.0;98.0;100.0", "6", "1",
         "9", "1.7@1"},
        {"ballast, M2 deleted", true, "30000", "", schotter, "--", "--", false,
         "100.0;98.0;68.0;33.0;9.0;1.7;0.7;--;--", "100.0;98.0;68.0;33.0;9.0;1.7;0.7;;0.0",
         "100.0;98.0;68.0;33.0;9.0;1.7;0.7;;-", ";0.7;1.7;9.0;33.0;68.0;98.0;100.0", "6", "1", "9",
         "@1"},
        {"ballast, M2 0", true, "30000", "0", schotter, "--", "--", false,
         "100.0;98.0;68.0;33.0;9.0;1.7;0.7;--;--", "100.0;98.0;68.0;33.0;9.0;1.7;0.7;;0.0",
         "100.0;98.0;68.0;33.0;9.0;1.7;0.7;;-", ";0.7;1.7;9.0;33.0;68.0;98.0;100.0", "6", "1", "9",
         "@1"},
        // M2 above M1: a loss of 158 g (14.4 % of M2), and fines below 0.
        {"gravel, M2 above M1", false, "1000", "1100", kies, "14.4", "--", true,
         "100;70;40;20;6;--;--", "100.0;70.0;40.0;20.0;6.0;;0.0", "100;70;40;20;6;;-",
         ";6;20;40;70;100", "1", "1", "9", "@1"},
        // The same with an M2 that fits: the smallest sieve passes the fines, 5.8 %.
        {"gravel, M2 below M1", false, "1000", "944", kies, "0.2", "5.8", false,
         "100;70;40;20;6;5.8;--", "100.0;70.0;40.0;20.0;6.0;5.8;0.0", "100;70;40;20;6;5.8;-",
         "5.8;6;20;40;70;100", "1", "1", "9", "5.8@1"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        CVersuch v = f.gleisschotter
                         ? Gleisschotter()
                         : Kies("16;8;4;2;1;0.063",
                                {Anforderung("16", "100_EQ"), Anforderung("0.063", "3_LE")}, "0");
        Nass n(v);
        Tippe(n, f.m1, f.massen, f.m2);
        const int zeilen = static_cast<int>(f.massen.size());
        EXPECT_EQ(n.Text(CPropPageNass::kVerlust), f.verlust);
        EXPECT_EQ(n.Text(CPropPageNass::kFeinanteil), f.fein);
        EXPECT_EQ(n.seite->controlShown(CPropPageNass::kWarnung), f.warnung);
        EXPECT_EQ(Durchgaenge(n, zeilen), f.durchgang);
        EXPECT_EQ(n.Text(CPropPageTrNa::kErfuellt), f.erfuellt);
        EXPECT_EQ(n.Text(CPropPageTrNa::kNichtErfuellt), f.nichtErfuellt);

        n.seite->UebertrageInVersuch();
        EXPECT_EQ(n.versuch.GetFeldTeil(3, 1), f.feld31);
        EXPECT_EQ(n.versuch.GetFeldTeil(3, 10), f.feld10);
        EXPECT_EQ(n.versuch.GetFeldTeil(10, 0), f.statistik);
        EXPECT_NE(n.versuch.GetFeldTeil(10, 1).find("0.063;"), std::string::npos);
        EXPECT_EQ(n.versuch.GetFeldTeil(29, 0),
                  std::string("[VA_GRUND:1][VA_SIEBL:") + f.status + "]");
        EXPECT_EQ(Gruppe(n.versuch, "0.063"), f.gruppe0063);
        // The coarser sieves keep their verdicts: nothing else is unmet.
        EXPECT_EQ(n.versuch.GetFeldTeil(10, 1), "0.063;");
    }
}

// A requirement on the fraction down to a smallest sieve without passing has no value either.
TEST(NassUrteil, AFractionDownToTheSmallestSieveWithoutPassingIsNotMet)
{
    struct Fall
    {
        const char *m2, *gruppe, *status;
    };
    // 2 mm passes 20, 0.063 mm the fines 5.8: the fraction holds 14.
    for (const Fall &f : {Fall{"944", "14@2", "8"}, Fall{"", "@1", "9"}}) {
        SCOPED_TRACE(f.m2);
        Nass n(Kies("16;8;4;2;1;0.063", {Anforderung("0.063", "0-20", "2")}, "0"));
        Tippe(n, "1000", {"0", "300", "300", "200", "140", "0", "2"}, f.m2);
        EXPECT_EQ(n.seite4.m_strStatus, f.status);
        n.seite->UebertrageInVersuch();
        EXPECT_EQ(Gruppe(n.versuch, "0.063-2"), f.gruppe);
    }
}

// A requirement at a sieve of the sieving is judged on that sieve's passing as the page shows
// it. Masses a little heavier than M2 let the fines pass more than a coarser sieve; no curve
// can follow that, and the curve's value there is not what was weighed.
TEST(NassUrteil, ARequirementIsJudgedOnThePassingShown)
{
    struct Fall
    {
        const char *name;
        bool gleisschotter;
        const char *siebe, *nachkomma, *sieb, *anforderung, *m1, *m2;
        std::vector<std::string> massen;
        const char *durchgang; // the passing shown at the sieve
        const char *gruppe;    // value@status of its requirement
    };
    const Fall faelle[] = {
        // 5 g (0.5 %) heavier than M2: 1 mm passes 6.0, the fines 6.5.
        {"gain, gravel",
         false,
         "16;8;4;2;1;0.063",
         "1",
         "1",
         "6_LE",
         "1000",
         "950",
         {"0", "300", "300", "200", "140", "0", "15"},
         "6.0",
         "6.0@2"},
        // 225 g (0.95 %) heavier than M2: 4 mm passes 20.0, the fines 20.6.
        {"gain, ballast",
         true,
         "40;31.5;22.4;8;4;0.063",
         "1",
         "4",
         "20.1_LE",
         "29469.2",
         "23671.5",
         {"4806.2", "0", "5527", "8105.8", "5123", "51.5", "282.8"},
         "20.0",
         "20.0@2"},
        // A sieve below 0.09 mm shows one decimal, and is judged so: 2.46 % is not 3.
        {"0.08 mm, fines 2.46 %",
         false,
         "4;2;1;0.08",
         "0",
         "0.08",
         "0-2",
         "1000",
         "975.4",
         {"0", "500", "300", "175.4", "0"},
         "2.5",
         "2.5@1"},
        {"0.08 mm, fines 2.4 %",
         false,
         "4;2;1;0.08",
         "0",
         "0.08",
         "0-2",
         "1000",
         "976",
         {"0", "500", "300", "176", "0"},
         "2.4",
         "2.4@1"},
        {"0.08 mm, fines 1.96 %",
         false,
         "4;2;1;0.08",
         "0",
         "0.08",
         "0-2",
         "1000",
         "980.4",
         {"0", "500", "300", "180.4", "0"},
         "2.0",
         "2.0@2"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        CVersuch v = f.gleisschotter
                         ? Gleisschotter()
                         : Kies(f.siebe, {Anforderung(f.sieb, f.anforderung)}, f.nachkomma);
        if (f.gleisschotter) {
            v.SetFeld(25, "{0}{ID|GS}{}{}{" + Anforderung(f.sieb, f.anforderung) + "}{}{}");
            v.SetFeldTeil(6, 0, f.siebe);
        }
        Nass n(v);
        Tippe(n, f.m1, f.massen, f.m2);
        const CStringTool siebe(f.siebe);
        int zeile = 0;
        while (siebe.GetField(';', zeile) != f.sieb)
            ++zeile;
        EXPECT_EQ(n.Text(CPropPageNass::kDurchgang[std::size_t(zeile)]), f.durchgang);
        n.seite->UebertrageInVersuch();
        EXPECT_EQ(Gruppe(n.versuch, f.sieb), f.gruppe);
    }
}

// A sum of sieves and fines heavier than M2 is no loss ("--"), but 1 % of M2 or more asks for a
// repeat as a loss of 1 % does, in words of its own.
TEST(NassUrteil, AGainWarnsAsALossDoes)
{
    struct Fall
    {
        const char *name, *m2;
        std::vector<std::string> massen; // 16 to 0.063 mm, then the fines row
        const char *verlust;
        bool warnung;
        const char *worte;
        const char *durchgang1mm, *durchgang0063;
    };
    const Fall faelle[] = {
        // 942 g on the sieves: 92 g (10.8 %) more than M2.
        {"gain 10.8 %",
         "850",
         {"0", "300", "300", "200", "140", "2.0", ""},
         "--",
         true,
         kSchwererWorte,
         "6.0",
         "15.0"},
        {"gain 0.9 %",
         "1000",
         {"0", "300", "300", "200", "140", "69", "0"},
         "--",
         false,
         nullptr,
         "6.0",
         "0.0"},
        {"gain 0.95 %",
         "1000",
         {"0", "300", "300", "200", "140", "69.5", "0"},
         "--",
         true,
         kSchwererWorte,
         "6.0",
         "0.0"},
        {"gain 1.0 %",
         "1000",
         {"0", "300", "300", "200", "140", "70", "0"},
         "--",
         true,
         kSchwererWorte,
         "6.0",
         "0.0"},
        {"loss 0.9 %",
         "1000",
         {"0", "300", "300", "200", "140", "51", "0"},
         "0.9",
         false,
         nullptr,
         "6.0",
         "0.0"},
        {"loss 0.95 %",
         "1000",
         {"0", "300", "300", "200", "140", "50.5", "0"},
         "1.0",
         true,
         kVerlustWorte,
         "6.0",
         "0.0"},
        {"loss 1.0 %",
         "1000",
         {"0", "300", "300", "200", "140", "50", "0"},
         "1.0",
         true,
         kVerlustWorte,
         "6.0",
         "0.0"},
        {"no loss",
         "1000",
         {"0", "300", "300", "200", "140", "60", "0"},
         "0.0",
         false,
         nullptr,
         "6.0",
         "0.0"},
    };
    // One page for all: the words follow the latest masses.
    Nass n(Kies("16;8;4;2;1;0.063", {Anforderung("16", "100_EQ")}, "1"));
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        Tippe(n, "1000", f.massen, f.m2);
        EXPECT_EQ(n.Text(CPropPageNass::kVerlust), f.verlust);
        EXPECT_EQ(n.seite->controlShown(CPropPageNass::kWarnung), f.warnung);
        if (f.worte) {
            EXPECT_EQ(n.Text(CPropPageNass::kWarnung), f.worte);
        }
        EXPECT_EQ(n.Text(CPropPageNass::kDurchgang[4]), f.durchgang1mm);
        EXPECT_EQ(n.Text(CPropPageNass::kDurchgang[5]), f.durchgang0063);
    }
}

// The smallest sieve passes the fines content rounded once, half up, to the passing decimals:
// 2.45 % is 2 at no decimals, not 2.5 and then 3. It is judged on the passing handed on, with
// one decimal, whatever decimals show it: 2.4 is not within 0-2.
TEST(NassUrteil, TheSmallestSieveIsRoundedOnce)
{
    struct Fall
    {
        const char *name, *fines, *nachkomma;
        bool dreiSiebungen;
        const char *fein, *durchgang, *status;
    };
    const Fall faelle[] = {
        {"2.44 %", "23.4", "0", false, "2.4", "2", "9"},
        {"2.45 %", "23.5", "0", false, "2.5", "2", "9"},
        {"2.46 %", "23.6", "0", false, "2.5", "2", "9"},
        {"2.46 %, three sievings", "23.6", "0", true, "2.5", "2", "9"},
        {"1.96 %", "18.6", "0", false, "2.0", "2", "8"},
        {"2.5 %", "24", "0", false, "2.5", "3", "9"},
        {"2.44 %, one decimal", "23.4", "1", false, "2.4", "2.4", "9"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        Nass n(Kies("63;45;31.5;22.4", {Anforderung("22.4", "0-2")}, f.nachkomma));
        const std::vector<std::string> massen = {"0", "500.0", "300.0", "175.4", f.fines};
        if (f.dreiSiebungen) {
            // Two equal sievings, their means taken over.
            pf::ModalDriverScope treiber([&](pf::ModalDialog &d) {
                for (int r = 0; r < 5; ++r) {
                    d.type(CEing3SiebDlg::kSiebung + r, massen[static_cast<std::size_t>(r)]);
                    d.type(CEing3SiebDlg::kSiebung + 20 + r, massen[static_cast<std::size_t>(r)]);
                }
                for (int k : {0, 1})
                    d.type(CEing3SiebDlg::kMasse + k, "1000.0");
                for (int k : {5, 6})
                    d.type(CEing3SiebDlg::kMasse + k, "999.0");
                d.press(CEing3SiebDlg::kUebergabeMittel);
                d.press(pf::IdOk);
            });
            n.seite->OnEingabe3Siebungen();
        } else {
            Tippe(n, "1000.0", massen, "999.0");
        }
        EXPECT_EQ(n.Text(CPropPageNass::kFeinanteil), f.fein);
        EXPECT_EQ(n.Text(CPropPageNass::kDurchgang[3]), f.durchgang);
        EXPECT_EQ(n.seite4.m_strStatus, f.status);
    }
}

// Entries typed with a decimal more than the fields show are computed as shown and stored, so
// that the stored sieving opened again shows and judges the same.
TEST(NassUrteil, ResultsComeFromTheEntriesAsStored)
{
    struct Fall
    {
        const char *name, *m1, *m2, *fines;
        const char *m1Gezeigt, *m2Gezeigt, *finesGezeigt;
        const char *verlust, *fein;
        bool warnung;
    };
    const Fall faelle[] = {
        // 9.5 g of 1000.0 g lost: 0.95 % shows 1.0 and warns (999.96 would give 0.9).
        {"M2", "1000", "999.96", "15.1", "1000.0", "1000.0", "15.1", "1.0", "1.5", true},
        // (1000.0 - 999.0 + 23.5) / 1000.0 = 2.45 % (999.96 would give 2.446).
        {"M1", "999.96", "999", "23.5", "1000.0", "999.0", "23.5", "0.0", "2.5", false},
        {"fines row", "1000", "999", "23.46", "1000.0", "999.0", "23.5", "0.0", "2.5", false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        Nass n(Kies("63;45;31.5;22.4", {Anforderung("22.4", "0-2")}, "0"));
        Tippe(n, f.m1, {"0", "500.0", "300.0", "175.4", f.fines}, f.m2);
        EXPECT_EQ(n.Text(CPropPageNass::kM1), f.m1Gezeigt);
        EXPECT_EQ(n.Text(CPropPageNass::kM2), f.m2Gezeigt);
        EXPECT_EQ(n.Text(CPropPageTrNa::kEingabe + 4), f.finesGezeigt);
        EXPECT_EQ(n.Text(CPropPageNass::kVerlust), f.verlust);
        EXPECT_EQ(n.Text(CPropPageNass::kFeinanteil), f.fein);
        EXPECT_EQ(n.seite->controlShown(CPropPageNass::kWarnung), f.warnung);
        const std::string durchgang = Durchgaenge(n, 5);
        const std::string status = n.seite4.m_strStatus;

        // Stored and opened again, without a key.
        n.seite->UebertrageInVersuch();
        Nass wieder(n.versuch);
        EXPECT_EQ(wieder.Text(CPropPageNass::kVerlust), f.verlust);
        EXPECT_EQ(wieder.Text(CPropPageNass::kFeinanteil), f.fein);
        EXPECT_EQ(wieder.seite->controlShown(CPropPageNass::kWarnung), f.warnung);
        EXPECT_EQ(Durchgaenge(wieder, 5), durchgang);
        EXPECT_EQ(wieder.seite4.m_strStatus, status);
        EXPECT_FALSE(wieder.zustand.IsGeaendert(wieder.versuch));
    }
}
