/*
 * Sweeps every method's typed fields with extreme texts (15 nines, 16 and 300 digits, exponents,
 * "nan", "inf", lone signs, tiny and negative numbers) and scans all that it shows or stores with
 * Unzulaessig. Each Methode::mit builds a fresh model, binds a Lauf to its fields, and hands the
 * Lauf to a callback, which fills the fields, computes and reads the output. Further tests pin
 * single edges: the armourstone check list, particle shape shares from opposite masses, result
 * rounding against exact GMP rationals, raw density and water content against hand formulas, key
 * handling in the stone grid, withheld alkali classes and the flow coefficient. In every case
 * fields are set before the computation and outputs are read only after it.
 */
#include "AlkaliDlg.h"
#include "AlkaliModell.h"
#include "BruchflaechigkeitModell.h"
#include "Dezimal.h"
#include "FliesskoeffizientModell.h"
#include "GleisschotterAnteilModell.h"
#include "KornformGemischModell.h"
#include "KornformSDMEinfachModell.h"
#include "KornformSDMModell.h"
#include "KristallisationModell.h"
#include "Laenger100Modell.h"
#include "PetrographieModell.h"
#include "PlattigkeitModell.h"
#include "PmGridCtrl.h"
#include "ReinheitModell.h"
#include "RohdichteModell.h"
#include "SandEqModell.h"
#include "StringTool.h"
#include "Tippen.h"
#include "Versuch.h"
#include "WBSDlg01.h"
#include "WBSGroessenverteilung.h"
#include "WBSMassenverteilung.h"
#include "WasseraufnahmeModell.h"
#include "WassergehaltModell.h"
#include "ZusammRecycModell.h"
#include "pmDialog.h"
#include "pruefdialog_oeffnen.h"
#include "test_liste.h"
#include "wbs_versuch.h"

#include <QApplication>
#include <QClipboard>

#include <cctype>
#include <cstdlib>
#include <functional>
#include <gmpxx.h>
#include <gtest/gtest.h>
#include <set>
#include <tuple>

namespace {

// One method as a sweep sees it: the fields a user types, one computation, and what it then
// shows and stores with the status it hands on.
struct Lauf
{
    // Pointers into the model that lives in mit's lambda; they are valid only inside the callback.
    std::vector<std::string *> felder;
    // The computation; for some models it is a store call that also writes the data text.
    std::function<void()> rechne;
    // All text the sweep checks, joined with '|'.
    std::function<std::string()> ausgabe;
    std::function<std::string()> status;
};

// A method by name; mit builds a new model on each call, so no run sees another run's values.
struct Methode
{
    const char *name;
    std::function<void(const std::function<void(Lauf &)> &)> mit;
};

const std::string kNeunen = "999999999999999";

// Every number in a text that lies beyond any balance or is none: 16 or more digits before its
// point, an exponent, "inf" or "nan". The typed texts themselves may stand as typed.
std::string Unzulaessig(const std::string &text, const std::set<std::string> &getippt)
{
    // A number token takes letters, digits, '.', '+' and '-', so "1e+15" and "-1e999" are scanned
    // as one token each.
    const auto teil = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '+' || c == '-';
    };
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (!teil(text[i])) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < text.size() && teil(text[j]))
            ++j;
        const std::string z = text.substr(i, j - i);
        i = j;
        // One leading sign is skipped, so "-999999999999999" is measured by its digits.
        std::size_t p = z[0] == '-' || z[0] == '+' ? 1 : 0;
        const std::string ohne = z.substr(p);
        // A typed text passes as it stands, with or without its sign.
        if (getippt.count(z) || getippt.count(ohne))
            continue;
        std::string klein;
        for (char c : ohne)
            klein += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (klein == "inf" || klein == "nan" || klein == "infinity") {
            out += z + ' ';
            continue;
        }
        // Tokens that do not begin with a digit or a point after the sign, such as "kg" or a lone
        // "-", are not numbers.
        if (p >= z.size() || !(std::isdigit(static_cast<unsigned char>(z[p])) || z[p] == '.'))
            continue;
        // Counts the digits before the point.
        std::size_t ganz = 0;
        while (p < z.size() && std::isdigit(static_cast<unsigned char>(z[p])))
            ++p, ++ganz;
        if (p < z.size() && z[p] == '.')
            while (++p < z.size() && std::isdigit(static_cast<unsigned char>(z[p])))
                ;
        // "999999999999999.0" has 15 and passes; "1234567890123456.0" has 16 and "1e+15" has an
        // exponent, so both are reported.
        if (ganz > 15 || (p < z.size() && (z[p] == 'e' || z[p] == 'E')))
            out += z + ' ';
    }
    return out;
}

// Adds a pointer to every element of a fixed array of fields.
template <std::size_t N> void Dazu(std::vector<std::string *> &f, std::string (&a)[N])
{
    for (std::string &s : a)
        f.push_back(&s);
}

const Methode kMethoden[] = {
    {"Wassergehalt",
     [](auto fn) {
         CWassergehaltModell m;
         m.m_strAnforderung = "5_LE";
         Lauf l{{&m.m_strNasseProbe, &m.m_strTrockeneProbe},
                [&] { m.Berechne(); },
                [&] { return m.m_strWassergehalt; },
                [&] { return m.GetStatus(); }};
         fn(l);
     }},
    {"Wasseraufnahme",
     [](auto fn) {
         CWasseraufnahmeModell m;
         m.Lade("", "1_LE");
         // Its fields are added below: dry and wet mass of both stones.
         Lauf l{{},
                [&] { m.Berechne(); },
                [&] { return m.GetDaten() + '|' + m.m_strMittelwert; },
                [&] { return m.m_strStatus; }};
         for (int i = 0; i < 2; ++i) {
             l.felder.push_back(&m.m_aStein[i].trocken);
             l.felder.push_back(&m.m_aStein[i].feucht);
         }
         fn(l);
     }},
    {"Rohdichte",
     [](auto fn) {
         CRohdichteModell m;
         Lauf l{{&m.m_strTemperatur, &m.m_strM1, &m.m_strM2, &m.m_strM3, &m.m_strM4},
                [&] { m.Berechne(); },
                [&] { return m.m_strDichteWasser + '|' + m.m_strRohdichte; },
                [&] { return m.m_strStatus; }};
         fn(l);
     }},
    {"Kristallisation",
     [](auto fn) {
         CKristallisationModell m;
         Lauf l{{&m.m_strEinwaage[0], &m.m_strEinwaage[1], &m.m_strRueckwaage[0],
                 &m.m_strRueckwaage[1]},
                [&] { m.Berechne(); },
                [&] { return m.GetDaten(); },
                [&] { return m.GetStatus(); }};
         fn(l);
     }},
    {"Plattigkeit",
     [](auto fn) {
         CPlattigkeitModell m;
         m.m_strAnforderung = "20_LE";
         Lauf l{{&m.m_strM0, &m.m_strRi[0], &m.m_strMi[0], &m.m_strRi[1], &m.m_strMi[1],
                 &m.m_strRueckstand80, &m.m_strDurchgang4},
                [&] { m.Berechne(); },
                [&] { return m.GetDaten(); },
                [&] { return m.GetStatus(); }};
         fn(l);
     }},
    {"Sandaequivalent",
     [](auto fn) {
         CSandEqModell m;
         m.SetEintrag("|_GE|60|||");
         Lauf l{{&m.m_strH1[0], &m.m_strH2[0], &m.m_strH1[1], &m.m_strH2[1]},
                [&] { m.Berechne(); },
                [&] { return m.GetDaten("") + '|' + m.m_strMittelwert; },
                [&] { return m.m_strStatus; }};
         fn(l);
     }},
    {"Fliesskoeffizient",
     [](auto fn) {
         CFliesskoeffizientModell m;
         m.m_strAnforderung = "30_GE";
         Lauf l{{},
                [&] { m.Berechne(); },
                [&] { return m.m_strMittelwert + '|' + m.m_strFliesskoeffizient; },
                [&] { return m.GetStatus(); }};
         // Every single value as a field, then the reference time.
         Dazu(l.felder, m.m_strEinzelwert);
         l.felder.push_back(&m.m_strReferenzFliesszeit);
         fn(l);
     }},
    {"Kornform",
     [](auto fn) {
         CKornformSDMEinfachModell m;
         m.m_strGrenzwert = "20";
         Lauf l{{&m.m_strSchlecht, &m.m_strGut},
                [&] { m.Berechne(); },
                [&] { return m.GetDaten() + '|' + m.m_strSumme; },
                [&] { return m.GetStatus(); }};
         fn(l);
     }},
    {"Kornform je Fraktion",
     [](auto fn) {
         CKornformSDMModell m;
         m.Lade("", "", nullptr);
         m.m_strGrenzwert = "20";
         m.m_zeilen[0].fraktion = "4.0-8.0";
         m.m_zeilen[1].fraktion = "8.0-16.0";
         Lauf l{{&m.m_zeilen[0].schlecht, &m.m_zeilen[0].gut, &m.m_zeilen[1].schlecht,
                 &m.m_zeilen[1].gut},
                [&] { m.Berechne(); },
                [&] { return m.GetDaten(); },
                [&] { return m.GetStatus(); }};
         fn(l);
     }},
    {"Kornform Gemisch",
     [](auto fn) {
         CKornformGemischModell m;
         m.m_strAnforderung = "20_LE";
         Lauf l{{&m.m_strSchlecht, &m.m_strGut},
                [&] { m.Berechne(); },
                [&] { return m.GetDaten() + '|' + m.m_strSumme; },
                [&] { return m.m_strStatus; }};
         fn(l);
     }},
    {"Gleisschotter Anteil",
     [](auto fn) {
         CGleisschotterAnteilModell m;
         m.m_strAnforderung = "20_LE";
         Lauf l{{&m.m_strGesamt[0], &m.m_strGesamt[1], &m.m_strTeil[0], &m.m_strTeil[1]},
                [&] { m.Berechne(); },
                [&] { return m.GetDaten() + '|' + m.m_strSummeGesamt + '|' + m.m_strSummeTeil; },
                [&] { return m.m_strStatus; }};
         fn(l);
     }},
    {"Laenger 100",
     [](auto fn) {
         CLaenger100Modell m;
         m.Lade("", "1_LE");
         Lauf l{{&m.m_strMasse, &m.m_strGesamtmasse},
                [&] { m.Berechne(); },
                [&] { return m.GetDaten(); },
                [&] { return m.m_strStatus; }};
         fn(l);
     }},
    {"Reinheit",
     [](auto fn) {
         CReinheitModell m;
         m.Lade("", "5_LE");
         Lauf l{{&m.m_strGesamtmasse, &m.m_strMasse[0], &m.m_strMasse[1], &m.m_strMasse[2]},
                [&] { m.Berechne(); },
                [&] { return m.GetDaten(); },
                [&] { return m.GetStatus(); }};
         fn(l);
     }},
    {"Zusammensetzung",
     [](auto fn) {
         CZusammRecycModell m;
         m.LadeAllgemein("", "", "");
         for (std::string &soll : m.m_strSoll)
             soll = "90_LE";
         // The last general row is included as well as the first three.
         Lauf l{{&m.m_strMasse[0], &m.m_strMasse[1], &m.m_strMasse[2],
                 &m.m_strMasse[CZusammRecycModell::kZeilenAllgemein - 1]},
                [&] { m.Berechne(); },
                [&] { return m.GetDaten() + '|' + m.GetStatistik(); },
                [&] { return m.GetStatus(); }};
         fn(l);
     }},
    {"Zusammensetzung Korngemisch",
     [](auto fn) {
         CZusammRecycModell m;
         m.LadeKorngemisch("");
         Lauf l{{&m.m_strMasse[0], &m.m_strMasse[1], &m.m_strMasse[2]},
                [&] { m.Berechne(); },
                [&] { return m.GetDaten() + '|' + m.GetStatistik(); },
                [&] { return m.GetStatus(); }};
         fn(l);
     }},
    {"Petrographie",
     [](auto fn) {
         CPetrographieModell m;
         Lauf l{{},
                [&] { m.Berechne(); },
                [&] { return m.GetDaten(); },
                [&] { return m.GetStatus(); }};
         // Every mass row except row 5.
         for (int r : {0, 1, 2, 3, 4, 6, 7})
             l.felder.push_back(&m.m_strMasse[static_cast<std::size_t>(r)]);
         fn(l);
     }},
    {"Bruchflaechigkeit",
     [](auto fn) {
         CBruchflaechigkeitModell m;
         m.Lade("", "|50_GE|5_LE||||||", 1);
         auto &z = m.m_zeilen[0];
         Lauf l{{&z.tc, &z.pc, &z.op, &z.tr, &z.m1},
                [&] { m.Berechne(); },
                [&] {
                    // Writes to a fresh sample on each read, so nothing from an earlier run is
                    // seen.
                    CVersuch v;
                    m.Schreibe(v);
                    return v.GetFeld(20) + '|' + v.GetFeld(10) + '|' + m.GetStatistikWert();
                },
                [&] { return m.GetStatus(); }};
         fn(l);
     }},
    {"Wasserbausteine Groesse",
     [](auto fn) {
         CWBSGroessenverteilung m;
         std::string daten;
         Lauf l{
             {}, [&] { m.Speichere(daten); }, [&] { return daten; }, [&] { return m.m_strStatus; }};
         for (int r = 0; r < 4; ++r)
             l.felder.push_back(&m.m_strMasse[r]);
         fn(l);
     }},
    {"Wasserbausteine Masse",
     [](auto fn) {
         CWBSMassenverteilung m;
         m.Lade("2|||LMA 15/300|");
         m.m_strKategorie = "LMA 15/300";
         std::string daten;
         Lauf l{{&m.m_strStaub},
                [&] { m.Speichere(daten); },
                [&] {
                    // Rows 0 to 3 skip column 1; rows 4 and 5 are taken whole.
                    std::string aus = daten + '|' + m.m_strErgebnis;
                    // The cumulative masses are shown in "%g" form; a test of their own.
                    for (int z = 0; z < 6; ++z)
                        for (int s = 0; s < 5; ++s)
                            if (z >= 4 || s != 1)
                                aus += '|' + m.m_strListe[z][s];
                    return aus;
                },
                [&] { return m.m_strStatus; }};
         for (int k = 0; k < 2; ++k) {
             l.felder.push_back(&m.m_strMasse[k]);
             l.felder.push_back(&m.m_strLaenge[k]);
             l.felder.push_back(&m.m_strDicke[k]);
         }
         fn(l);
     }},
    {"Alkali",
     [](auto fn) {
         CAlkaliModell m;
         // The sieve masses are typed here and copied into m_A[1] to m_A[7] just before computing;
         // m_A[0] is not set.
         std::string siebe[7];
         Lauf l{{},
                [&] {
                    for (int i = 0; i < 7; ++i)
                        m.m_A[static_cast<std::size_t>(i + 1)] = siebe[i];
                    m.Berechne();
                },
                [&] { return m.GetDaten(); },
                [&] { return m.GetStatus(); }};
         Dazu(l.felder, siebe);
         // M returns a reference, so these are the model's own cells.
         for (int ll : {1, 3, 4, 5, 7, 8, 9, 13, 14, 17})
             l.felder.push_back(&m.M(2, ll));
         for (int ll : {0, 8, 9, 13, 14})
             l.felder.push_back(&m.M(0, ll));
         fn(l);
     }},
};

// A text of 300 nines.
const std::string kDreihundert(300, '9');

// Every field in turn with one text, the others with a small mass; then every field at once.
void Durchlaufe(const std::string &wert, const std::string &klein, const std::string &zweiter)
{
    // The typed texts are excused, also written with one or two decimals, so "1234567890123456.0"
    // is not reported when "1234567890123456" was typed.
    const std::set<std::string> getippt{wert, klein, zweiter, wert + ".0", wert + ".00"};
    for (const Methode &m : kMethoden) {
        SCOPED_TRACE(m.name);
        std::size_t n = 0;
        // A throwaway run only counts the fields, because every run builds its own model.
        m.mit([&](Lauf &l) { n = l.felder.size(); });
        for (std::size_t i = 0; i <= n; ++i) {
            m.mit([&](Lauf &l) {
                for (std::size_t j = 0; j < n; ++j)
                    *l.felder[j] = (i == n || i == j) ? wert : klein;
                l.rechne();
                const std::string aus = l.ausgabe();
                EXPECT_EQ(Unzulaessig(aus, getippt), "")
                    << "field " << i << " = " << wert.substr(0, 20) << ", others " << klein << ": "
                    << aus;
            });
        }
        // With 4 fields this makes 12 further runs.
        for (std::size_t i = 0; i < n && !zweiter.empty(); ++i)
            for (std::size_t j = 0; j < n; ++j) {
                if (i == j)
                    continue;
                m.mit([&](Lauf &l) {
                    for (std::size_t k = 0; k < n; ++k)
                        *l.felder[k] = k == i ? wert : k == j ? zweiter : klein;
                    l.rechne();
                    const std::string aus = l.ausgabe();
                    EXPECT_EQ(Unzulaessig(aus, getippt), "")
                        << "field " << i << " = " << wert.substr(0, 20) << ", field " << j << " = "
                        << zweiter << ", others " << klein << ": " << aus;
                });
            }
    }
}

} // namespace

// Each value meets both small masses, one normal and one subnormal.
TEST(BruchGrenzen, NoMethodShowsOrStoresAValueBeyondAnyBalance)
{
    for (const std::string &wert : std::vector<std::string>{kNeunen,
                                                            "-" + kNeunen,
                                                            "99999999999999.9",
                                                            "999999999999999.9",
                                                            "1234567890123456",
                                                            kDreihundert,
                                                            "1e999",
                                                            "-1e999",
                                                            "nan",
                                                            "inf",
                                                            "-",
                                                            ".",
                                                            "--",
                                                            "+",
                                                            "1e-320",
                                                            "0.00001",
                                                            "0.01",
                                                            "0.1",
                                                            "30000000",
                                                            "-30000000",
                                                            "-999999999999999.1"})
        for (const std::string &klein : std::vector<std::string>{"0.1", "1e-320"}) {
            SCOPED_TRACE(wert.substr(0, 20) + " / " + klein);
            // A negative mass beside one a little larger leaves a small sum to divide by.
            const bool paar = klein == "0.1" && (wert == kNeunen || wert == "-" + kNeunen);
            Durchlaufe(wert, klein,
                       !paar            ? ""
                       : wert[0] == '-' ? "999999999999999.1"
                                        : "-999999999999998.9");
        }
}

// The check list's cumulative masses: none where the classes together weigh more than any balance
// gives, and neither share nor verdict then; the same list of stones on the edge shows them.
TEST(BruchGrenzen, ArmourstoneCheckListShowsNoMassBeyondAnyBalance)
{
    // Stone mass, dust, length, and the expected cumulative mass, share and badly shaped mass of
    // the check list.
    struct Fall
    {
        std::string masse, staub, laenge, summe, anteil, schlecht;
    };
    const Fall faelle[] = {
        // Two stones of 1 kg and the dust: the first class holds all, on the edge and beyond it.
        {"1.00", "999999999999990", "30", "1e+15 kg", "100.0", "0.00 kg"},
        {"1.00", kNeunen, "30", "", "", "0.00 kg"},
        // Two badly shaped stones beyond the first classes: their mass together is none.
        {kNeunen, "0.0", "40", "0 kg", "", ""},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.masse + " / " + f.staub);
        CWBSMassenverteilung m;
        m.Lade("2|||LMA 15/300|");
        m.m_strKategorie = "LMA 15/300";
        m.m_strStaub = f.staub;
        for (int k = 0; k < 2; ++k) {
            m.m_strMasse[k] = f.masse;
            m.m_strLaenge[k] = f.laenge;
            m.m_strDicke[k] = "10";
        }
        std::string daten;
        m.Speichere(daten);
        EXPECT_EQ(m.m_strListe[0][1], f.summe);
        EXPECT_EQ(m.m_strListe[0][2], f.anteil);
        // Column 4 of row 0 is present exactly when the share is.
        EXPECT_EQ(m.m_strListe[0][4].empty(), f.anteil.empty());
        EXPECT_EQ(m.m_strListe[4][1], f.schlecht);
        // A judged status "8" or "9" goes with a shown share and with nothing else.
        EXPECT_EQ(m.m_strStatus == "8" || m.m_strStatus == "9", !f.anteil.empty()) << m.m_strStatus;
    }
}

// A negative mass against a slightly larger one leaves a sum of 0.1 g: the share it would give
// lies beyond any sample, so neither particle-shape model shows, stores or judges one.
TEST(BruchGrenzen, ParticleShapeShareFromANegativeMassIsNone)
{
    // 999999999999999.1 − 999999999999999 = 0.1 and 9999999999999.1 − 9999999999999 = 0.1: each
    // pair sums to 0.1.
    for (const auto &[schlecht, gut, si] :
         std::vector<std::tuple<std::string, std::string, std::string>>{
             {"999999999999999.1", "-" + kNeunen, ""},
             {"-" + kNeunen, "999999999999999.1", ""},
             {"9999999999999.1", "-9999999999999", "9999999999999100.0"},
             {"999999999999.1", "-999999999999", "999999999999100.0"},
             {"30", "70", "30.0"}}) {
        SCOPED_TRACE(schlecht + " / " + gut);
        // Shares longer than 17 characters are expected empty: 9999999999999.1 / 0.1 × 100 =
        // "9999999999999100.0" has 18 and is none, "999999999999100.0" has 17 and is shown.
        const std::string ergebnis = si.size() > 17 ? "" : si;
        CKornformSDMEinfachModell e;
        e.m_strGrenzwert = "20";
        e.m_strSchlecht = schlecht;
        e.m_strGut = gut;
        e.Berechne();
        EXPECT_EQ(e.m_strSI, ergebnis);
        // "0" where no share is shown; "9" for each share these cases show.
        EXPECT_EQ(e.GetStatus(), ergebnis.empty() ? "0" : "9");

        CKornformGemischModell g;
        g.m_strAnforderung = "20_LE";
        g.m_strSchlecht = schlecht;
        g.m_strGut = gut;
        g.Berechne();
        EXPECT_EQ(g.m_strAnteilSchlecht, ergebnis);
        EXPECT_EQ(g.m_strStatus, ergebnis.empty() ? "0" : "9");
        // The good share is withheld together with the bad one.
        EXPECT_EQ(g.m_strAnteilGut.empty(), ergebnis.empty());
    }
}

namespace {

// By hand: a decimal text read exactly.
mpq_class Exakt(const std::string &text)
{
    // "12.34" gives digits "1234" and 2 decimals, so 1234/100. A sign stays in the digits; an
    // exponent is not read.
    const std::size_t punkt = text.find('.');
    std::string ziffern = text;
    int nachkomma = 0;
    if (punkt != std::string::npos) {
        ziffern.erase(punkt, 1);
        nachkomma = static_cast<int>(text.size() - punkt - 1);
    }
    mpz_class nenner = 1;
    for (int i = 0; i < nachkomma; ++i)
        nenner *= 10;
    mpq_class q(mpz_class(ziffern, 10), nenner);
    // GMP needs a rational built from numerator and denominator reduced before use.
    q.canonicalize();
    return q;
}

// By hand: n decimals, an exact half away from zero; empty from 16 digits before the point on.
std::string VonHand(const mpq_class &q, int n)
{
    mpz_class faktor = 1;
    for (int i = 0; i < n; ++i)
        faktor *= 10;
    // Half away from zero: 0.05 with 1 decimal gives 0.5 + 0.5 = 1, i.e. "0.1", and the sign is
    // put back at the end.
    const mpq_class betrag = abs(q) * faktor + mpq_class(1, 2);
    const mpz_class gerundet = betrag.get_num() / betrag.get_den();
    std::string ziffern = gerundet.get_str();
    // Pads so that at least one digit stands before the point: "1" becomes "01".
    if (ziffern.size() <= static_cast<std::size_t>(n))
        ziffern.insert(0, static_cast<std::size_t>(n) + 1 - ziffern.size(), '0');
    const std::size_t ganz = ziffern.size() - static_cast<std::size_t>(n);
    // 999999999999999.95 with 1 decimal rounds to 10000000000000000, 16 digits before the point,
    // so it is none.
    if (ganz > 15)
        return {};
    std::string text = ziffern.substr(0, ganz);
    if (n > 0)
        text += '.' + ziffern.substr(ganz);
    return (q < 0 ? "-" : "") + text;
}

} // namespace

// A result is written with its decimals up to 15 digits before the point and is none from 16 on,
// rounded first, either sign.
TEST(BruchGrenzen, AResultIsWrittenUpTo15DigitsAndIsNoneBeyond)
{
    for (const auto &[wert, n] :
         std::vector<std::pair<std::string, int>>{{"999999999999999.94", 1},
                                                  {"999999999999999.95", 1},
                                                  {"-999999999999999.94", 1},
                                                  {"-999999999999999.95", 1},
                                                  {"999999999999999.4", 0},
                                                  {"999999999999999.5", 0},
                                                  {"999999999999999.994", 2},
                                                  {"999999999999999.995", 2},
                                                  {"1000000000000000", 3},
                                                  {"0.05", 1},
                                                  {"-0.05", 1},
                                                  {"0.00000000000000001", 2}}) {
        SCOPED_TRACE(wert);
        // The program's reading and formatting must match the exact hand result in each case.
        EXPECT_EQ(FormatiereErgebnis(LeseDezimal(wert), n), VonHand(Exakt(wert), n));
    }
    // The rounding carries 999999999999999.95 up to 16 digits and so to none.
    EXPECT_EQ(FormatiereErgebnis(LeseDezimal("999999999999999.95"), 1), "");
    EXPECT_EQ(FormatiereErgebnis(LeseDezimal("-999999999999999.94"), 1), "-999999999999999.9");
}

// Raw density and water content on both sides of the edge against a calculation by hand: the
// water density is a cubic in the temperature, so a temperature of a few tens of millions
// already gives 16 digits.
TEST(BruchGrenzen, RawDensityAndWaterContentOnTheEdgeAgreeWithTheHand)
{
    // Coefficients of the water density cubic, read exactly.
    const mpq_class a = Exakt("0.00000004894"), b = Exakt("0.000008211847"),
                    c = Exakt("0.00006253924"), d0 = Exakt("0.999847509725");
    // Counts of rows with and without a density; both must exceed 1.
    int gezeigt = 0, keine = 0;
    for (const auto &[t, m4] :
         std::vector<std::pair<std::string, std::string>>{{"20.0", "100.0"},
                                                          {"27000000.0", "0.1"},
                                                          {"27000000.0", "1.0"},
                                                          {"27300000.0", "0.1"},
                                                          {"27400000.0", "0.1"},
                                                          {"30000000.0", "0.1"},
                                                          {"99999999999999.9", "0.1"}}) {
        SCOPED_TRACE(t + " / " + m4);
        CRohdichteModell m;
        m.m_strTemperatur = t;
        m.m_strM1 = "0.3";
        m.m_strM2 = "0.2";
        m.m_strM3 = "0.0";
        m.m_strM4 = m4;
        m.Berechne();
        const mpq_class tq = Exakt(t);
        // Water density by hand with 3 decimals; empty from 16 digits on.
        const std::string wasser = VonHand(a * tq * tq * tq - b * tq * tq + c * tq + d0, 3);
        EXPECT_EQ(m.m_strDichteWasser, wasser);
        // For M1 0.3, M2 0.2 and M3 0.0 the hand formula divides by 0.1, and it needs a water
        // density to start from.
        const std::string roh =
            wasser.empty() ? "" : VonHand(Exakt(wasser) * Exakt(m4) / Exakt("0.1"), 3);
        EXPECT_EQ(m.m_strRohdichte, roh);
        // Status "1" with a density, "0" without.
        EXPECT_EQ(m.m_strStatus, roh.empty() ? "0" : "1");
        ++(roh.empty() ? keine : gezeigt);
    }
    EXPECT_GT(gezeigt, 1);
    EXPECT_GT(keine, 1);

    for (const auto &[nass, trocken] :
         std::vector<std::pair<std::string, std::string>>{{"99999999999999.9", "10.0"},
                                                          {kNeunen + ".0", "10.0"},
                                                          {"10000000000000.0", "1.0"},
                                                          {"10000000000001.0", "1.0"},
                                                          {kNeunen + ".0", "0.1"},
                                                          {"110.0", "100.0"}}) {
        SCOPED_TRACE(nass + " / " + trocken);
        CWassergehaltModell m;
        m.m_strAnforderung = "5_LE";
        m.m_strNasseProbe = nass;
        m.m_strTrockeneProbe = trocken;
        m.Berechne();
        // (10000000000000 − 1) / 1 × 100 = 999999999999900.0 is shown; (10000000000001 − 1) × 100
        // = 1000000000000000 has 16 digits and is none.
        const std::string w = VonHand((Exakt(nass) - Exakt(trocken)) / Exakt(trocken) * 100, 1);
        EXPECT_EQ(m.m_strWassergehalt, w);
        // "9" for each content these cases show, "0" where there is none.
        EXPECT_EQ(m.GetStatus(), w.empty() ? "0" : "9");
    }
}

namespace {

// Fixture that drives one cell of the stone grid and returns the stored length text.
class BruchGrenzenGitter : public listetest::ListeTest
{
protected:
    // The stone shape page of the armourstone sheet with the given keys in the first length cell.
    std::string Laenge(const std::string &gespeichert, int spalte,
                       const std::function<void(QWidget *)> &tasten)
    {
        CVersuch v = wbstest::WbsVersuch("1||CP 63/180|");
        v.SetFeldTeil(26, 5, gespeichert + "@");
        auto ansicht = AnsichtMitGewaehltem(v);
        std::string gezeigt;
        {
            pf::ModalDriverScope scope([&](pf::ModalDialog &w) {
                auto *s = dynamic_cast<CWBSDlg01 *>(&w);
                if (!s)
                    return;
                pmtest::ZeigeAktiv(*s);
                ASSERT_TRUE(s->setActivePage(1));
                auto *gitter = s->m_pageSt.controlAs<CPmGridCtrl>(CWBS1PropPageSt::IDC_GITTER);
                gitter->setFocus(Qt::OtherFocusReason);
                // The keys start in the given column, while the text read later is always the
                // length cell in column 1.
                gitter->setCurrentCell(2, spalte);
                tasten(QApplication::focusWidget());
                pmtest::Taste(QApplication::focusWidget(), Qt::Key_Tab);
                // Read after Tab has committed the edit, before OK stores it.
                gezeigt = gitter->GetZellText(2, 1);
                s->press(pf::IdOk);
            });
            ansicht->FuehreTestmethodeAus("VA_WBS");
        }
        v = Zeile(*ansicht, 0);
        const std::string gespeichertDanach = CStringTool(v.GetFeldTeil(26, 5)).GetField('@', 0);
        // What the cell shows must be what is stored.
        EXPECT_EQ(gezeigt, gespeichertDanach);
        return gespeichertDanach;
    }
};

// F2 opens the editor; End then goes to the editor that now has focus.
void F2Ende(QWidget *w)
{
    pmtest::Taste(w, Qt::Key_F2);
    pmtest::Taste(QApplication::focusWidget(), Qt::Key_End);
}

void F2Anfang(QWidget *w)
{
    pmtest::Taste(w, Qt::Key_F2);
    pmtest::Taste(QApplication::focusWidget(), Qt::Key_Home);
}

// Pastes through the clipboard with Ctrl+V, as a user would.
void Einfuegen(const char *text)
{
    QApplication::clipboard()->setText(text);
    pmtest::Taste(QApplication::focusWidget(), Qt::Key_V, {}, Qt::ControlModifier);
}

} // namespace

// Every way into a length cell holding a stored text the field would refuse: typing over it
// replaces it, keys and pastes that would join anything to it are refused, keys that take from
// it are taken; a fresh cell refuses a 16th digit; the ratio beside it takes no key at all.
TEST_F(BruchGrenzenGitter, StoneGridCellTakesKeysAsTheDialogsFieldsDo)
{
    const std::string sechzehn = "1234567890123456";
    struct Fall
    {
        const char *name;
        std::string gespeichert;
        int spalte;
        std::function<void(QWidget *)> tasten;
        std::string danach;
    };
    const Fall faelle[] = {
        {"typed over", "1e999", 1, [](QWidget *) { pmtest::Tippe("7"); }, "7.0"},
        {"typed over 16 digits", sechzehn, 1, [](QWidget *) { pmtest::Tippe("42"); }, "42.0"},
        {"F2 Home digit", "1e999", 1,
         [](QWidget *w) {
             F2Anfang(w);
             pmtest::Tippe("5");
         },
         "1e999"},
        {"F2 End point", sechzehn, 1,
         [](QWidget *w) {
             F2Ende(w);
             pmtest::Tippe(".5");
         },
         sechzehn},
        {"F2 End paste", "1e999", 1,
         [](QWidget *w) {
             F2Ende(w);
             Einfuegen("12");
         },
         "1e999"},
        {"F2 select all paste", "1e999", 1,
         [](QWidget *w) {
             F2Ende(w);
             pmtest::Taste(QApplication::focusWidget(), Qt::Key_A, {}, Qt::ControlModifier);
             Einfuegen("12");
         },
         "12.0"},
        {"F2 Home Delete", sechzehn, 1,
         [](QWidget *w) {
             // Delete at the start removes the "1", leaving 15 digits: "234567890123456.0".
             F2Anfang(w);
             pmtest::Taste(QApplication::focusWidget(), Qt::Key_Delete);
         },
         "234567890123456.0"},
        {"F2 End Backspace", "1e999", 1,
         [](QWidget *w) {
             F2Ende(w);
             // Five Backspaces empty "1e999", and the cell is stored empty.
             for (int i = 0; i < 5; ++i)
                 pmtest::Taste(QApplication::focusWidget(), Qt::Key_Backspace);
         },
         ""},
        {"fresh cell, 16 digits", "", 1,
         [&](QWidget *) { pmtest::Tippe(QString::fromStdString(sechzehn)); }, "123456789012345.0"},
        {"ratio cell", "1e999", 3, [](QWidget *) { pmtest::Tippe("7"); }, "1e999"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(Laenge(f.gespeichert, f.spalte, f.tasten), f.danach);
    }
}

namespace {

// Fraction 4/8 mm: opaline sandstone 0.3 %, reactive flint 1 % (class E I-O and E I-OF).
const std::string kAlkali48 = "M201:90|M203:5|M205:5|M213:100|M214:99.7|M207:5|M208:5|M209:3|";

// The extra text comes after the fraction data and before the grain sizes 4 and 8.
CAlkaliModell AlkaliMit(const std::string &dazu)
{
    CAlkaliModell m;
    m.Lade(kAlkali48 + dazu + "KG1:4|KG2:8|", "10;20;30;40;;;", "[VA_ALKALI|3|3|]");
    m.Berechne();
    return m;
}

class BruchGrenzenAlkali : public pruefdialogtest::OeffnenTest
{
};

} // namespace

// A stored value of a fraction that is not computable withholds only the classes that need it:
// a value that counts in no class none, one of the reactive flint only the second class.
TEST(BruchGrenzen, AlkaliValueNotComputableWithholdsOnlyTheClassesThatNeedIt)
{
    struct Fall
    {
        std::string dazu, eo, eof, status;
    };
    const Fall faelle[] = {
        {"", "E I-O", "E I-OF", "8"},
        {"M217:1e999|", "E I-O", "E I-OF", "8"},
        {"M217:1234567890123456|", "E I-O", "E I-OF", "8"},
        {"M217:999999999999999.0|", "E I-O", "E I-OF", "8"},
        {"M207:1e999|", "E I-O", "", "0"},
        {"M208:nan|", "E I-O", "", "0"},
        {"M209:1234567890123456|", "E I-O", "", "0"},
        {"M213:1e999|", "", "", "0"},
        {"M201:1e999|", "", "", "0"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.dazu);
        CAlkaliModell m = AlkaliMit(f.dazu);
        EXPECT_EQ(m.m_strEO, f.eo);
        EXPECT_EQ(m.m_strEOF, f.eof);
        EXPECT_EQ(m.GetStatus(), f.status);
        const std::string daten = m.GetDaten();
        // The stored text stays as it stands; nothing computed from it is kept.
        EXPECT_NE(daten.find(f.dazu), std::string::npos) << daten;
        // The given texts are excused; anything else beyond the edge is reported.
        EXPECT_EQ(Unzulaessig(daten, {"1e999", "nan", "1234567890123456"}), "") << daten;
        // With the second class withheld, cells 3 to 5 of row 2 in m_B are empty.
        if (f.eof.empty())
            for (int a = 3; a < 6; ++a)
                EXPECT_EQ(m.m_B[2][static_cast<std::size_t>(a)], "");
    }
}

// On screen: withheld classes show neither the green nor the red patch.
TEST_F(BruchGrenzenAlkali, WithheldClassesAreJudgedNeitherWayOnScreen)
{
    using A = CAlkaliDlg;
    CVersuch v;
    v.SetFeldTeil(0, 0, "7-12-240101120000123");
    v.SetFeldTeil(1, 0, "7-12-123");
    v.SetFeld(25, "{0}{ID|Schotter||||}{||}{||||}{}{[VA_ALKALI|3|3|]}{}");
    v.SetFeld(29, "[VA_ALKALI:0]");
    // Field 24 holds the fraction data with a flint value of 1e999.
    v.SetFeld(24, kAlkali48 + "M207:1e999|KG1:4|KG2:8|");
    EXPECT_EQ(Oeffne(v, "VA_ALKALI",
                     [&](CPruefmethodeDlg &d) {
                         EXPECT_EQ(d.text(A::IDC_EO), "E I-O");
                         EXPECT_EQ(d.text(A::IDC_EOF), "");
                         // Neither patch is shown, because the second class is withheld.
                         EXPECT_FALSE(d.controlShown(A::IDC_GRUEN));
                         EXPECT_FALSE(d.controlShown(A::IDC_ROT));
                         if (const char *ordner = std::getenv("PM_BILDER"))
                             d.grab().save(QString("%1/alkali_flint_offen.png").arg(ordner));
                         d.press(pf::IdOk);
                     }),
              "0");
    // Confirming the dialog keeps the stored text as it was.
    EXPECT_NE(v.GetFeld(24).find("M207:1e999|"), std::string::npos) << v.GetFeld(24);
}

// A stored flow time just below the edge rounds to a mean of 16 digits: no mean, and so no
// coefficient from it either, though the reference time would bring it back to two digits.
TEST(BruchGrenzen, FlowCoefficientFromAMeanBeyondAnyInstrumentIsNone)
{
    // 999999999999999.5 rounds to 1000000000000000, which has 16 digits, so there is no mean; .4
    // rounds down to 15 digits and the coefficient is 32.
    for (const auto &[wert, mittel, koeffizient] :
         std::vector<std::tuple<std::string, std::string, std::string>>{
             {"999999999999999.5", "", ""},
             {"999999999999999.4", "999999999999999", "32"},
             {"999999999999999", "999999999999999", "32"}}) {
        SCOPED_TRACE(wert);
        CFliesskoeffizientModell m;
        m.m_strAnforderung = "30_GE";
        m.m_strEinzelwert[0] = wert;
        m.m_strReferenzFliesszeit = kNeunen;
        m.Berechne();
        EXPECT_EQ(m.m_strMittelwert, mittel);
        EXPECT_EQ(m.m_strFliesskoeffizient, koeffizient);
        // "8" with a coefficient, "0" without.
        EXPECT_EQ(m.GetStatus(), koeffizient.empty() ? "0" : "8");
    }
}
