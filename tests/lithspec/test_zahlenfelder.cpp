// Every number field of the material-definition dialogs, typed as the laboratory types a decimal
// number: 4.9 written with '.', ',', ':' or ';', the field left by Tab or the dialog ended by
// Return with the focus still in the field. Whatever the separator and the way out, the field
// shows the same text and the definition gets the same text as for "4.9".

#include "IndiSiebEditorDlg.h"
#include "MaterialDefinitionDlg.h"
#include "NebenDlgs.h"
#include "NeuesSiebDlg.h"
#include "SiebanforderungDlg.h"
#include "WTSDlg.h"
#include "Zahlen.h"
#include "Zahlenfelder.h"

#include "lithspec_support.h"

#include <QLineEdit>
#include <cmath>
#include <set>

using namespace lithspec;
using namespace zahlenfelder;

namespace {

using Schritt = std::function<void(pf::ModalDialog &)>;

struct Fall
{
    const char *name;
    // The dialog as the editor opens it, and what OK hands back to the editor.
    std::function<std::pair<std::unique_ptr<CpmDialog>, std::function<std::string()>>()> oeffne;
    Schritt vorher = {}; // what the user sets before typing
    Schritt danach = {}; // after typing, before OK
    int ziel = 0;        // a dialog opened from the first one, where the fields are
    Schritt aussen = {}; // what the user does in the first one then
    std::function<bool(int)> textfeld = [](int) { return false; };
};

template <class D, class... Args> auto Neben(const char *details, Args... args)
{
    return [=] {
        auto d = std::make_unique<D>(args...);
        d->m_strDetails = details;
        auto *roh = d.get();
        return std::pair<std::unique_ptr<CpmDialog>, std::function<std::string()>>(
            std::move(d), [roh] { return roh->m_strDetails; });
    };
}

// 4.9 as a field with any number of decimals shows it: 4.9, 4.90, 5 (none).
bool ZeigtVierKommaNeun(const std::string &gezeigt)
{
    const double x = ParseLeadingDouble(gezeigt);
    return std::fabs(x - 4.9) < 1e-9 || std::fabs(x - 5.0) < 1e-9;
}

class Zahlenfelder : public LithspecOrdner
{
};

} // namespace

TEST_F(Zahlenfelder, EverySeparatorAndWayOutGivesTheNumberWithThePoint)
{
    using A = CSiebanforderungDlg;
    using K = CNebenKornformDlg;
    ASSERT_TRUE(Starte());
    const std::vector<Fall> faelle = {
        {"grading requirement, range",
         [this] {
             auto d = std::make_unique<A>(m_dir.path());
             d->m_strTurm = "1.0 16.0";
             d->m_strEintrag = "1.0|0-5||1|0|1|||0";
             auto *roh = d.get();
             return std::pair<std::unique_ptr<CpmDialog>, std::function<std::string()>>(
                 std::move(d), [roh] { return roh->m_strEintrag; });
         }},
        {"grading requirement, one value",
         [this] {
             auto d = std::make_unique<A>(m_dir.path());
             d->m_strTurm = "1.0 16.0";
             d->m_strEintrag = "1.0|10_LE||1|0|1|||0";
             auto *roh = d.get();
             return std::pair<std::unique_ptr<CpmDialog>, std::function<std::string()>>(
                 std::move(d), [roh] { return roh->m_strEintrag; });
         }},
        {"sieve chooser, another sieve",
         [] {
             auto d = std::make_unique<CSiebDlg>();
             d->m_strTurm = "1.0 16.0";
             auto *roh = d.get();
             return std::pair<std::unique_ptr<CpmDialog>, std::function<std::string()>>(
                 std::move(d), [roh] { return roh->m_strSieb; });
         },
         [](pf::ModalDialog &w) { w.choose(CSiebDlg::IDC_LISTE, 3); }},
        {"length > 100 mm", Neben<CNeben100mmDlg>("VA_100MM|5.0_LE")},
        {"U value", Neben<CNebenUWertDlg>("VA_UWERT|3.0_GE")},
        {"water content", Neben<CNebenWassergehaltDlg>("VA_WASSERG|0.5_LE")},
        {"flakiness", Neben<CNebenPlattigkeitDlg>("VA_PLATT|20.0_LE")},
        {"flow coefficient", Neben<CNebenFliesskoefizientDlg>("VA_FLIESSK|30_GE")},
        {"sand equivalent", Neben<CNebenSandeq>("VA_SANDEQ|_GE|55|60|7.3.2024", "VA_SANDEQ")},
        {"crushed particles", Neben<CNebenBruchflaechigkeit2Dlg>("VA_BRUCH|-100|0-||4/8|-|-|-")},
        {"particle shape, maximum", Neben<K>("VA_KORNF|20|0|")},
        {"particle shape, fractions",
         Neben<K>("VA_KORNF|20|1|8.0-11.2"),
         {},
         // The other bound of the new fraction, then "Hinzufügen".
         [](pf::ModalDialog &w) {
             for (const int id : {K::IDC_UNTEN, K::IDC_OBEN})
                 if (w.text(id).empty())
                     w.type(id, id == K::IDC_UNTEN ? "2" : "8");
             w.press(K::IDC_HINZU);
         }},
        {"constituents",
         Neben<CNebenStofflZusammensetzungDlg>(""),
         {},
         {},
         0,
         {},
         [](int id) {
             return id >= CNebenStofflZusammensetzungDlg::IDC_NAME0 &&
                    id < CNebenStofflZusammensetzungDlg::IDC_NAME0 + 12;
         }},
        {"plant-typical curve, one sieve",
         [] {
             auto d = std::make_unique<CWTSDlg>();
             d->m_strTurm = "2.0 16.0";
             d->m_strKurve = "16.0 95.0";
             auto *roh = d.get();
             return std::pair<std::unique_ptr<CpmDialog>, std::function<std::string()>>(
                 std::move(d), [roh] { return roh->m_strKurve; });
         },
         {},
         {},
         CWTSEinSiebDlg::IDD,
         [](pf::ModalDialog &w) {
             w.choose(CWTSDlg::IDC_LISTE, 0);
             w.press(CWTSDlg::IDC_BEARBEITEN);
             w.press(pf::IdOk);
         }},
        {"material definition, price",
         [this] {
             auto d = std::make_unique<CMaterialDefinitionDlg>(*m_lauf);
             auto *roh = d.get();
             return std::pair<std::unique_ptr<CpmDialog>, std::function<std::string()>>(
                 std::move(d), [roh] { return roh->m_werte.grundpreis; });
         },
         {},
         {},
         0,
         {},
         [](int id) { return id == CMaterialDefinitionDlg::IDC_NAME; }},
    };

    // Fields that keep what was typed until OK reads them: only the stored text counts there.
    const std::set<std::string> bisOk = {"sand equivalent", "particle shape, fractions",
                                         "plant-typical curve, one sieve",
                                         "material definition, price"};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // Runs the dialog; the field step acts in the dialog that holds the fields.
        const auto lauf = [&](const Schritt &schritt) {
            auto [dlg, ergebnis] = f.oeffne();
            const int ziel = f.ziel ? f.ziel : dlg->templateId();
            pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
                if (w.templateId() == ziel) {
                    if (f.vorher)
                        f.vorher(w);
                    schritt(w);
                } else if (f.aussen) {
                    f.aussen(w);
                }
            });
            const int ende = dlg->DoModal();
            return ende == pf::IdOk ? ergebnis() : std::string("(cancelled)");
        };
        Eingaben felder;
        lauf([&](pf::ModalDialog &w) {
            felder = Eingabefelder(w);
            w.press(pf::IdCancel);
        });
        for (const int id : felder.texte) {
            EXPECT_TRUE(f.textfeld(id)) << "text field " << id << " is no number field";
        }
        EXPECT_FALSE(felder.zahlen.empty());
        const std::string ohneEingabe = lauf([&](pf::ModalDialog &w) {
            if (f.danach)
                f.danach(w);
            w.press(pf::IdOk);
        });

        for (const int id : felder.zahlen) {
            SCOPED_TRACE("field " + std::to_string(id));
            std::string referenz, gezeigtReferenz;
            for (const Weg weg : kWege)
                for (const std::string &s : kTrenner) {
                    const std::string getippt = "4" + s + "9";
                    SCOPED_TRACE(std::string(Name(weg)) + " " + getippt);
                    std::string gezeigt;
                    const std::string nachher = lauf([&](pf::ModalDialog &w) {
                        ASSERT_TRUE(Eingabe(w, id, getippt, weg));
                        gezeigt = w.controlAs<QLineEdit>(id)->text().toStdString();
                        if (f.danach)
                            f.danach(w);
                        Ok(w, id, weg);
                        EXPECT_TRUE(w.hasEnded());
                    });
                    if (s != ".") {
                        EXPECT_EQ(nachher.find(getippt), std::string::npos) << nachher;
                    }
                    if (weg == Weg::Tab && s == ".") {
                        EXPECT_TRUE(ZeigtVierKommaNeun(gezeigt)) << gezeigt;
                        EXPECT_NE(nachher, ohneEingabe);
                        referenz = nachher;
                        gezeigtReferenz = gezeigt;
                        continue;
                    }
                    if (weg == Weg::Tab && !bisOk.count(f.name)) {
                        EXPECT_EQ(gezeigt, gezeigtReferenz);
                    }
                    EXPECT_EQ(nachher, referenz);
                }
        }
    }
}

// The size of a new individual sieve is a text field ("4 mm" is a size too); every separator
// a user types for the decimal point gives the size with the point, in the dialog and in the
// list the editor hands back.
TEST_F(Zahlenfelder, NewSieveTakesEverySeparator)
{
    for (const Weg weg : kWege)
        for (const std::string &s : kTrenner) {
            const std::string getippt = "4" + s + "9";
            SCOPED_TRACE(std::string(Name(weg)) + " " + getippt);
            CIndiSiebEditorDlg editor;
            editor.m_strSiebListe = "[8.0;0][2.0;0]";
            pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
                if (w.templateId() == CNeuesSiebDlg::IDD) {
                    ASSERT_TRUE(Eingabe(w, CNeuesSiebDlg::IDC_SIEB, getippt, weg));
                    Ok(w, CNeuesSiebDlg::IDC_SIEB, weg);
                    return;
                }
                w.press(CIndiSiebEditorDlg::IDC_NEU);
                EXPECT_EQ(w.itemText(CIndiSiebEditorDlg::IDC_LISTE, 1), "4.9");
                w.press(pf::IdOk);
            });
            ASSERT_EQ(editor.DoModal(), pf::IdOk);
            EXPECT_EQ(editor.m_strSiebListe, "[8.0;0][4.9;0][2.0;0]");
        }
}
