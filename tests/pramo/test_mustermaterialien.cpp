#include "GelieferteDaten.h"

#include "AlkaliModell.h"
#include "BruchflaechigkeitModell.h"
#include "FliesskoeffizientModell.h"
#include "KornformSDMEinfachModell.h"
#include "Laenger100Modell.h"
#include "MaterialDef.h"
#include "OrganModell.h"
#include "PetrographieModell.h"
#include "PlattigkeitModell.h"
#include "RohdichteModell.h"
#include "SandEqModell.h"
#include "StringTool.h"
#include "Testmethoden.h"
#include "Versuch.h"
#include "WBSGroessenverteilung.h"
#include "WassergehaltModell.h"
#include "Zahlen.h"
#include "ZusammRecycModell.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

// A newcomer's first tests of the sample materials: for every method a sample plans, a lab's
// sound results are done and met, and poor ones not met. Each method gets its requirement as
// the main view hands it to the dialog, and its status as the dialog hands it back.

namespace {

// A lab's results of one method for the material of v, sound or poor; the status digit.
using Ergebnis = std::string (*)(const CVersuch &v, bool gut);

std::string Teil1(const CVersuch &v, const char *code)
{
    return GetMaterialEintragTeil(v, code, 1);
}

std::string Kornform(const CVersuch &v, bool gut)
{
    // The entry's mode "0" opens the simple dialog, as the main view decides.
    if (GetMaterialEintragTeil(v, "VA_KORNF", 2) != "0")
        return "per-fraction dialog not covered";
    CKornformSDMEinfachModell m;
    m.Lade("", v.GetFeld(25));
    m.m_strSchlecht = gut ? "240" : "900";
    m.m_strGut = gut ? "1760" : "1100";
    m.Berechne();
    return m.GetStatus();
}

std::string Plattigkeit(const CVersuch &v, bool gut)
{
    CPlattigkeitModell m;
    m.m_strAnforderung = Teil1(v, "VA_PLATT");
    // Every fraction the material's sieve tower reaches.
    CMaterialDef d;
    d.SetDatensatz(v.GetFeld(25));
    const CStringTool turm(d.GetWert("SIEBTURM"));
    const double groesstes = LeseZahl(turm.GetField(' ', turm.GetFieldCount(' ') - 1));
    for (int i = 0; i < CPlattigkeitModell::kZeilen; ++i) {
        const CStringTool fraktion(ErsetzeDezimalTrenner(CPlattigkeitModell::kFraktion[i]));
        if (LeseZahl(fraktion.GetField('/', 1)) > groesstes)
            continue;
        m.m_strRi[static_cast<std::size_t>(i)] = "400";
        m.m_strMi[static_cast<std::size_t>(i)] = gut ? "44" : "180";
    }
    m.Berechne();
    return m.GetStatus();
}

std::string Bruch(const CVersuch &v, bool gut)
{
    // A new test starts in the mode with several size classes; each gets the sample's make-up.
    CBruchflaechigkeitModell m;
    m.Lade("", v.GetNebenpruefungEintrag("VA_BRUCH"), 2);
    for (int r = 0; r < m.GetZeilen(); ++r) {
        auto &z = m.m_zeilen[static_cast<std::size_t>(r)];
        z.m1 = "1000";
        z.tc = gut ? "720" : "310";
        z.pc = gut ? "190" : "220";
        z.op = gut ? "65" : "290";
        z.tr = gut ? "25" : "180";
        z.einwaage = "1000";
    }
    m.Berechne();
    return m.GetStatus();
}

std::string Petrographie(const CVersuch &, bool gut)
{
    CPetrographieModell m;
    const char *massen[] = {"2000", "20", "1", gut ? "2" : "18", "1", "", "3", "0"};
    for (int r = 0; r < CPetrographieModell::kZeilen; ++r)
        m.m_strMasse[static_cast<std::size_t>(r)] = massen[r];
    m.Berechne();
    return m.GetStatus();
}

std::string Recycling(const CVersuch &v, bool gut)
{
    CZusammRecycModell m;
    const CStringTool eintrag(v.GetNebenpruefungEintrag("VA_RCZUS"));
    m.LadeAllgemein("", eintrag.GetField('|', 1), eintrag.GetField('|', 2));
    // Rc, Ru, Rb, Ra, Rg, X; row 11 the floating particles' volume.
    const char *massen[] = {"1300", "600", gut ? "180" : "900", "120", "5", "3"};
    for (int r = 0; r < 6; ++r)
        m.m_strMasse[static_cast<std::size_t>(r)] = massen[r];
    m.m_strMasse[11] = "4";
    m.Berechne();
    return m.GetStatus();
}

std::string Wassergehalt(const CVersuch &v, bool gut)
{
    CWassergehaltModell m;
    m.m_strAnforderung = Teil1(v, "VA_WASSERG");
    m.m_strNasseProbe = gut ? "5250" : "5600";
    m.m_strTrockeneProbe = "5000";
    m.Berechne();
    return m.GetStatus();
}

std::string Fliesskoeffizient(const CVersuch &v, bool gut)
{
    CFliesskoeffizientModell m;
    m.m_strAnforderung = Teil1(v, "VA_FLIESSK");
    const char *zeiten[] = {"26", "27", "28"};
    for (int i = 0; i < 3; ++i)
        m.m_strEinzelwert[i] = gut ? zeiten[i] : FormatFixed(7 + LeseZahl(zeiten[i]), 0);
    m.m_strReferenzFliesszeit = "32";
    m.Berechne();
    return m.GetStatus();
}

std::string Alkali(const CVersuch &v, bool gut)
{
    CAlkaliModell m;
    m.Lade("KG1:0|KG2:32|", "", v.GetNebenpruefungEintrag("VA_ALKALI"));
    // 4/8 and 8/16 mm: insensitive, flint, opaline sandstone; flint density; NaOH test.
    for (int k : {2, 3}) {
        m.M(k, 1) = "480";
        m.M(k, 3) = "15";
        m.M(k, 5) = "5";
        m.M(k, 8) = "15.3";
        m.M(k, 9) = "9.3";
        m.M(k, 14) = gut ? "4.8" : "0.5";
    }
    m.Berechne();
    return m.GetStatus();
}

std::string Rohdichte(const CVersuch &, bool)
{
    CVersuch v;
    v.SetFeldTeil(26, 23, "20");
    v.SetFeldTeil(26, 24, "1000");
    v.SetFeldTeil(26, 25, "1600");
    v.SetFeldTeil(26, 26, "1000");
    v.SetFeldTeil(26, 27, "990");
    CRohdichteModell m;
    m.Lade(v);
    m.Berechne();
    return m.m_strStatus;
}

std::string Sandaequivalent(const CVersuch &v, bool gut)
{
    CSandEqModell m;
    m.SetEintrag(v.GetNebenpruefungEintrag("VA_SANDEQ"));
    m.Lade(gut ? "10|6.0|||10.4|6.4" : "10|1.5|||10.4|1.9");
    m.Berechne();
    return m.m_strStatus;
}

std::string Organisch(const CVersuch &, bool gut)
{
    COrganModell m;
    m.m_strFarbe = gut ? "farblos bis gelb" : "rötlich bis schwarz";
    m.m_nVergleich = gut ? 0 : 1;
    CVersuch v;
    SpeichereOrganisch(v, m.GetDaten());
    const std::string liste = v.GetFeldTeil(29, 0);
    const std::size_t p = liste.find("[VA_ORGAN:");
    return p == std::string::npos ? std::string() : liste.substr(p + 10, 1);
}

std::string Laenger100(const CVersuch &v, bool gut)
{
    CLaenger100Modell m;
    m.Lade("", Teil1(v, "VA_100MM"));
    m.m_strGesamtmasse = "40000";
    m.m_strMasse = gut ? "400" : "2400";
    m.Berechne();
    return m.m_strStatus;
}

std::string Wasserbausteine(const CVersuch &v, bool gut)
{
    // The user chooses the size distribution and the category the material is named after.
    CMaterialDef d;
    d.SetDatensatz(v.GetFeld(25));
    const std::string name = d.GetWert("BEZEICHNUNG");
    const std::size_t p = name.find("CP ");
    if (p == std::string::npos)
        return "no category in the name";
    CWBSGroessenverteilung g;
    std::string daten;
    g.Lade(daten);
    g.m_strKategorie = name.substr(p);
    // Retained on 360, 250, 180, 125, 90, 63, 45 and 31.5 mm [kg].
    const char *massen[] = {"10", "40", "300", "300", gut ? "250" : "100", gut ? "70" : "220",
                            "20", "10"};
    for (int r = 0; r < 8; ++r)
        g.m_strMasse[r] = massen[r];
    g.Speichere(daten);
    return g.m_strStatus;
}

struct Methode
{
    Ergebnis ergebnis;
    const char *gut, *schlecht; // statuses; no poor case where the method judges nothing
};

// The organic-matter colour test and the particle density record results and judge nothing:
// both are done with "1".
const std::map<std::string, Methode> kMethoden = {
    {"VA_KORNF", {&Kornform, "8", "9"}},
    {"VA_PLATT", {&Plattigkeit, "8", "9"}},
    {"VA_BRUCH", {&Bruch, "8", "9"}},
    {"VA_PETRO", {&Petrographie, "8", "9"}},
    {"VA_RCZUS", {&Recycling, "8", "9"}},
    {"VA_100MM", {&Laenger100, "8", "9"}},
    {"VA_WBS", {&Wasserbausteine, "8", "9"}},
    {"VA_ORGAN", {&Organisch, "1", nullptr}},
    {"VA_WASSERG", {&Wassergehalt, "8", "9"}},
    {"VA_FLIESSK", {&Fliesskoeffizient, "8", "9"}},
    {"VA_ALKALI", {&Alkali, "8", "9"}},
    {"VA_ROHDI", {&Rohdichte, "1", nullptr}},
    {"VA_SANDEQ", {&Sandaequivalent, "8", "9"}},
};

} // namespace

TEST(Mustermaterialien, EveryPlannedMethodIsDoneAndJudgedAsALabWould)
{
    const std::vector<std::string> materialien = geliefert::Materialien();
    ASSERT_EQ(materialien.size(), 6u);
    std::set<std::string> geprueft;
    for (const std::string &zeile : materialien) {
        CVersuch v;
        v.SetMaterialDatensatz(zeile);
        const CStringTool neben(v.GetNebenpruefungen());
        for (int i = 0;; ++i) {
            const std::string code =
                CStringTool(neben.GetDelimitedField("[", "]", i)).GetField('|', 0);
            if (code.empty())
                break;
            SCOPED_TRACE(zeile.substr(0, 60) + " " + code);
            const auto m = kMethoden.find(code);
            if (m == kMethoden.end()) {
                ADD_FAILURE() << "no lab results for " << code;
                continue;
            }
            geprueft.insert(code);
            EXPECT_EQ(m->second.ergebnis(v, true), m->second.gut);
            if (m->second.schlecht) {
                EXPECT_EQ(m->second.ergebnis(v, false), m->second.schlecht);
            }
        }
    }
    // Every method of the table is planned by some sample.
    EXPECT_EQ(geprueft.size(), kMethoden.size());
}
