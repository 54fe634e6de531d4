// What a sieving leaves in the record for the report: a verdict only while there is a curve to
// judge, and opening the program judges nothing that the sieving page did not.

#include "DruckSeite.h"
#include "Gleisschotter.h"
#include "Grado1Lauf.h"
#include "SiebFenster.h"
#include "SiebVersuch.h"
#include "platform/RecorderDc.h"

#include <QTemporaryDir>

using namespace grado1;

namespace {

// A gravel record whose 16 mm sieve passes 80 % against 90-100 %, with a U-value requirement.
CVersuch Kies()
{
    return SiebVersuch("31.5;16;8;4;2;1;0.5;0.25", "0;200;200;200;100;100;100;100;0", true,
                       "[VA_UWERT|3_GE]", '0');
}

// Railway ballast to DIN EN 13450 / DBS 918061 from the catalogue: 63 mm passes 99 % against
// 85-95 %, which the DBS tolerance accepts, and 0.8 % undersize at 0.5 mm.
CVersuch Schotter()
{
    CVersuch v;
    v.SetFeld(5, ";;Gleisschotter;;;;31.5/63;;[SDM-DBDBDB-GS-0001]");
    v.SetFeld(25, "{0}{ID|GS}{}{}{0.5|1.0_LE|||0|1||@50|70-99|||0|1||@63|85-95|||0|1||}{}{}");
    v.SetFeldTeil(6, 0, "80;63;50;40;31.5;22.4;0.5");
    v.SetFeldTeil(7, 0, "0;10;190;200;300;250;42;8");
    v.SetFeldTeil(7, 2, "1");
    v.SetFeldTeil(18, 1, "DIN EN 13450 / DBS 918061");
    v.SetFeldTeil(29, 0, "[VA_GRUND:1][VA_SIEBL:0]");
    return v;
}

// Every text of the page that draws the verdict: the requirement table of page A (the results
// part of the grading page), or all of page X.
std::vector<std::string> GedruckteTexte(const CVersuch &v)
{
    const pf::Rect druck{1700, -800, 20900, -29200};
    CDruckSeite seite;
    seite.Init(std::make_shared<CVersuch>(v), 1);
    seite.m_rcDruck = druck;
    seite.BerechneLayout();
    pf::RecorderDc dc(pf::DeviceCaps::a4(600));
    dc.setMapping(pf::Mapping::Metric);
    if (v.IsGleisschotter())
        seite.Zeichnen(dc, druck);
    else
        seite.ZeichneErgebnisse(dc, -15000);
    std::vector<std::string> texte;
    for (const pf::DcRecord *r : dc.texts())
        texte.push_back(r->text);
    return texte;
}

bool Enthaelt(const std::vector<std::string> &texte, const std::string &teil)
{
    return std::any_of(texte.begin(), texte.end(),
                       [&](const std::string &t) { return t.find(teil) != std::string::npos; });
}

CVersuch Gespeichert(Fenster<CPropPage1> &f)
{
    QTemporaryDir ordner;
    const std::string pfad = ordner.filePath("sieb.tmp").toStdString();
    EXPECT_TRUE(f.zustand.SchreibeAustauschDatei(pfad, f.versuch));
    CVersuch gelesen;
    bool nurLesen = false;
    EXPECT_EQ(LeseAustauschDatei(pfad, gelesen, nurLesen), LeseErgebnis::Ok);
    return gelesen;
}

} // namespace

TEST(Urteil, ClearedMassesLeaveNoVerdictInTheRecordOrOnTheReport)
{
    struct Fall
    {
        const char *name;
        CVersuch versuch;
        const char *status;
        const char *verdikt; // what the report prints while the sieving is judged
    };
    for (const Fall &fall : {Fall{"gravel", Kies(), "9", "Siebe [mm]"},
                             Fall{"ballast", Schotter(), "8", "bedingungsgemäß"}}) {
        SCOPED_TRACE(fall.name);
        Fenster<CPropPage1> f(fall.versuch);
        ASSERT_EQ(f.seite4.m_strStatus, fall.status);
        const CVersuch beurteilt = Gespeichert(f);
        ASSERT_NE(beurteilt.GetFeldTeil(4, 0), "");
        ASSERT_TRUE(Enthaelt(GedruckteTexte(beurteilt), fall.verdikt));

        // All at once, so that the verdict left behind would be the one printed above.
        for (int r = 1; r < f.seite->m_nZeilen; ++r)
            f.seite->setText(CPropPageTrNa::kEingabe + r, "");
        f.seite->type(CPropPageTrNa::kEingabe, "");
        const CVersuch leer = Gespeichert(f);
        EXPECT_EQ(leer.GetFeldTeil(29, 0), "[VA_GRUND:1][VA_SIEBL:0]");
        for (const auto &[feld, teil] :
             {std::pair{4, 0}, std::pair{18, 9}, std::pair{18, 10}, std::pair{3, 32},
              std::pair{3, 33}, std::pair{3, 1}, std::pair{7, 12}, std::pair{10, 1}})
            EXPECT_EQ(leer.GetFeldTeil(feld, teil), "") << feld << "," << teil;
        EXPECT_FALSE(Enthaelt(GedruckteTexte(leer), fall.verdikt));
        // Nor does the page show rows or notes of the verdict that went.
        EXPECT_EQ(f.seite4.rowCount(101), 0);
        EXPECT_FALSE(f.seite4.m_bDBSToleranz);
    }
}

TEST(Urteil, AWashedBallastWithASmallLossMeetsTheTopSieve)
{
    // The catalogue's new 31,5/63 ballast, washed: 30 g sieve loss of 30000 g. Nothing lies on
    // 80 mm, so all of it passes there, loss included.
    CVersuch v;
    pmtest::SetzeGewaschenenGleisschotter(v);
    v.SetFeld(25, "{0}{ID|GS}{}{}{"
                  "0.063|1.0_LE|0.063 (GS)|1||1||@22.4|0-5|Kornscheide (GS)|1||1||@"
                  "31.5|1-25|Überkorn (GS)|1||1||@40|30-65|0. Zwischensieb (GS)|1||1||@"
                  "50|65-99|1. Zwischensieb (GS)|1||1||@63|97-99|2. Zwischensieb (GS)|1||1||@"
                  "80|100_EQ|3. Zwischensieb (GS)|1||1||@31.5|50_GE|4. Zwischensieb (GS)|1|1|1||63"
                  "}{}{}");
    v.SetFeldTeil(29, 0, "[VA_GRUND:1][VA_SIEBL:0]");

    Fenster<CPropPageNass> f(v);
    EXPECT_EQ(f.Text(CPropPageNass::kDurchgang[0]), "100.0");
    EXPECT_EQ(f.seite4.m_strStatus, "8");
    EXPECT_TRUE(f.seite4.m_astrNichtErfuellt.empty());
    ASSERT_EQ(f.seite4.m_aZeilen.size(), 8u);
    for (const CAnforderungsZeile &zeile : f.seite4.m_aZeilen)
        EXPECT_EQ(zeile.m_nStatus, 2) << zeile.m_strSieb; // met
    EXPECT_EQ(f.versuch.GetFeldTeil(3, 1).substr(0, 15), "100.0;98.0;68.0");

    QTemporaryDir ordner;
    const std::string pfad = ordner.filePath("sieb.tmp").toStdString();
    ASSERT_TRUE(f.zustand.SchreibeAustauschDatei(pfad, f.versuch));
    CVersuch gelesen;
    bool nurLesen = false;
    ASSERT_EQ(LeseAustauschDatei(pfad, gelesen, nurLesen), LeseErgebnis::Ok);
    EXPECT_EQ(gelesen.GetFeldTeil(29, 0), "[VA_GRUND:1][VA_SIEBL:8]");
    const std::vector<std::string> texte = GedruckteTexte(gelesen);
    EXPECT_TRUE(Enthaelt(texte, "bedingungsgemäß"));
    // The verdict prints its "nicht" as a text of its own.
    EXPECT_FALSE(Enthaelt(texte, "nicht   ")) << "Die Körnung ist nicht bedingungsgemäß";
}

TEST(Urteil, DuplicateSizesLeaveNoVerdict)
{
    // Judged once, then a sieve given twice: no curve, so the old verdict must go.
    Fenster<CPropPage1> f(Kies());
    ASSERT_EQ(f.seite4.m_strStatus, "9");
    f.versuch.SetFeldTeil(6, 0, "31.5;16;16;4;2;1;0.5;0.25");
    Fenster<CPropPage1> doppelt(f.versuch);
    EXPECT_EQ(doppelt.seite4.m_strStatus, "0");
    for (const auto &[feld, teil] :
         {std::pair{4, 0}, std::pair{18, 9}, std::pair{3, 32}, std::pair{3, 33}})
        EXPECT_EQ(doppelt.versuch.GetFeldTeil(feld, teil), "") << feld << "," << teil;
}

TEST(Urteil, AWetSievingWithoutM1LeavesNoVerdict)
{
    // Stored with a verdict, opened without M1: no percentages, so the verdict goes.
    CVersuch v = SiebVersuch("8;4;2;1", "300;300;200;140;2", false, "", '9');
    v.SetFeldTeil(7, 8, "950");
    v.SetFeldTeil(7, 13, "0");
    v.SetFeldTeil(4, 0, "{@16@80@90-100@1@}");
    v.SetFeldTeil(18, 9, "1");
    Fenster<CPropPageNass> f(v);
    EXPECT_EQ(f.seite4.m_strStatus, "0");
    EXPECT_EQ(f.versuch.GetFeldTeil(4, 0), "");
    EXPECT_EQ(f.versuch.GetFeldTeil(18, 9), "");
}

TEST(Urteil, TheEvaluationPageJudgesNothingWhenItOpens)
{
    // A stored sieving with the placeholders of the report: the page must not read them as a
    // curve; the sieving page judges the masses after its own computation.
    CVersuch v = Kies();
    v.SetFeldTeil(3, 2, "31.5;16;8;4;2;1;0.5;0.25;< 0.25");
    v.SetFeldTeil(3, 10, "-;100;80;60;40;30;20;10;-");
    v.SetFeldTeil(7, 5, kStandardAuswahl);
    const CVersuch vorher = v;
    CMaterialAnforderungen anforderungen;
    CPropPage4 seite(v, anforderungen, LeiteFlagsAb(v));
    seite.Initialisiere();
    EXPECT_EQ(seite.m_strStatus, "0");
    EXPECT_EQ(seite.rowCount(101), 0);
    for (int feld = 0; feld < 33; ++feld)
        EXPECT_EQ(v.GetFeld(feld), vorher.GetFeld(feld)) << feld;
}

// The record as the program itself wrote it, with "-" for the full passings above the curve
// and for the pan, whose label "< 0.25" is no size: opened again and saved without a change,
// it comes back byte for byte.
TEST_F(Grado1Lauf, ARecordOpenedAndSavedUnchangedStaysByteForByte)
{
    for (const CVersuch &v : {Kies(), Schotter()}) {
        pmtest::writeBytes(SiebTmp(), AustauschDaten(v));
        EXPECT_TRUE(Starte({SiebTmp()}, "befehl 32773\nschliessen\n").empty());
        const std::string geschrieben = pmtest::readBytes(SiebTmp());
        CVersuch gelesen;
        bool nurLesen = false;
        ASSERT_EQ(LeseAustauschDaten(geschrieben, gelesen, nurLesen), LeseErgebnis::Ok);
        ASSERT_NE(gelesen.GetFeldTeil(3, 10).find('-'), std::string::npos);
        ASSERT_NE(gelesen.GetFeldTeil(4, 0), "");

        m_antworten.clear();
        EXPECT_TRUE(Starte({SiebTmp()}, "befehl 32773\nschliessen\n").empty());
        EXPECT_EQ(m_antworten, (std::vector<std::string>{"t-42:GESPEICHERT"}));
        EXPECT_EQ(pmtest::readBytes(SiebTmp()), geschrieben);
    }
}
