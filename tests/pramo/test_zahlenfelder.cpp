// Every number field of the test-method dialogs, typed as the laboratory types a decimal number:
// 4.9 written with '.', ',', ':' or ';', the field left by Tab or the dialog ended by Return with
// the focus still in the field. Whatever the separator and the way out, the field shows the same
// number and the record holds the same texts as for "4.9".

#include "Aussehen.h"
#include "PmGridCtrl.h"
#include "StringTool.h"
#include "Versuch.h"
#include "WBSDlg01.h"
#include "WBSDlg02.h"
#include "WBSVerzweigungDlg.h"
#include "Zahlen.h"
#include "Zahlenfelder.h"
#include "platform/Clipboard.h"
#include "pmDialog.h"
#include "pmPropertySheet.h"
#include "pruefdialog_material.h"
#include "test_liste.h"
#include "wbs_versuch.h"

#include "ui/AlkaliDlg.h"
#include "ui/Geo_b_BruchflaechigkeitDlg.h"
#include "ui/PruefmethodeDlg.h"
#include "ui/ReinheitGSDlg.h"
#include "ui/UmweltvertraeglichkeitDlg.h"
#include "ui/WasseraufnahmeDlg.h"
#include "ui/ZusammRecycDBKGDlg.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <charconv>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace listetest;
using namespace zahlenfelder;

namespace {

struct Fall
{
    const char *key;
    const char *art;
    // Requirement entries that take the place of the default ones (a later entry wins).
    std::string neben = {};
    std::function<void(CVersuch &)> record = {};
    // The text fields the dialog has besides its number fields.
    std::function<bool(int)> textfeld = [](int) { return false; };
};

CVersuch Basis(const Fall &f)
{
    std::unique_ptr<CVersuch> v = Versuch("0001", [&](CVersuch &w) {
        pruefdialogtest::SetzeMaterial(w, f.art, f.neben);
        if (f.record)
            f.record(w);
    });
    return *v;
}

bool Unter(int id, std::function<int(int)> ids, int n)
{
    for (int i = 0; i < n; ++i)
        if (ids(i) == id)
            return true;
    return false;
}

const Fall kFaelle[] = {
    {"VA_KORNF", "GS"},
    {"VA_KORNF", "GS", "[VA_KORNF|20|0|]"},
    {"VA_PLATT", "GS"},
    {"VA_ORGAN", "GS"},
    {"VA_BRUCH", "GS", {}, [](CVersuch &v) { v.SetFeldTeil(20, 19, "0"); }},
    {"VA_BRUCH", "GS", {}, [](CVersuch &v) { v.SetFeldTeil(20, 19, "1"); }},
    {"VA_BRUCH", "GS", {}, [](CVersuch &v) { v.SetFeldTeil(20, 19, "2"); }},
    {"VA_PETRO", "GS"},
    {"VA_RCZUS", "GS"},
    {"VA_RCZUS", "BK", {}, {}, [](int id) { return Unter(id, &CZusammRecycDBKGDlg::IdName, 20); }},
    {"VA_WASSERG", "GS"},
    {"VA_SANDEQ", "GS"},
    {"VA_FLIESSK", "GS"},
    {"VA_ALKALI", "GS"},
    {"VA_ROHDI", "GS"},
    {"VA_100MM", "GS"},
    {"VA_GS_KORNFORM", "GS"},
    {"VA_GS_KORNFORM", "BK"},
    // pH and conductivity are stored as typed.
    {"VA_GS_UMWELT",
     "GS",
     {},
     {},
     [](int id) {
         return id == CUmweltvertraeglichkeitDlg::IDC_PH ||
                id == CUmweltvertraeglichkeitDlg::IDC_LEITFAEHIGKEIT;
     }},
    {"VA_GS_WASSER",
     "GS",
     {},
     {},
     [](int id) {
         return Unter(id, &CWasseraufnahmeDlg::IdNummer, 20) ||
                Unter(id, &CWasseraufnahmeDlg::IdBemerkung, 20);
     }},
    {"VA_GS_KRISTALL", "GS"},
    {"VA_GS_PLATTIGKEIT", "GS"},
    {"VA_GS_LAENGER100", "GS"},
    {"VA_GS_REINHEIT", "GS", {}, {}, [](int id) { return Unter(id, &CReinheitGSDlg::IdName, 20); }},
};

std::string Trenner(const std::string &s)
{
    return "4" + s + "9";
}

// "4.9" as a field with any number of decimals shows it: 4.9, 4.90, 5 (none).
bool ZeigtVierKommaNeun(const std::string &gezeigt)
{
    const double x = ParseLeadingDouble(gezeigt);
    return std::fabs(x - 4.9) < 1e-9 || std::fabs(x - 5.0) < 1e-9;
}

class Zahlenfelder : public ListeTest
{
protected:
    // Runs the method's handler for the first row with the user; the record afterwards.
    std::array<std::string, 33> Lauf(CForm1View &ansicht, const CVersuch &basis,
                                     const std::string &key,
                                     const std::function<void(CPruefmethodeDlg &)> &benutzer)
    {
        Zeile(ansicht, 0) = basis;
        {
            pf::ModalDriverScope scope(
                [&](pf::ModalDialog &w) { benutzer(w.as<CPruefmethodeDlg>()); });
            ansicht.FuehreTestmethodeAus(key);
        }
        return Felder(Zeile(ansicht, 0));
    }
};

} // namespace

// One test per dialog, so that they can run side by side.
class Pruefdialog : public Zahlenfelder, public ::testing::WithParamInterface<std::size_t>
{
};

TEST_P(Pruefdialog, EverySeparatorAndWayOutGivesTheNumberWithThePoint)
{
    const Fall &f = kFaelle[GetParam()];
    const CVersuch basis = Basis(f);
    SCOPED_TRACE(std::string(f.key) + " " + f.art + " " + f.neben + " " +
                 basis.GetFeldTeil(20, 19));
    auto ansicht = AnsichtMitGewaehltem(basis);
    Eingaben felder;
    Lauf(*ansicht, basis, f.key, [&](CPruefmethodeDlg &d) {
        felder = Eingabefelder(d);
        d.press(pf::IdCancel);
    });
    // Every field the user types into is a number field, or one of the dialog's texts.
    for (const int id : felder.texte) {
        EXPECT_TRUE(f.textfeld(id)) << "text field " << id << " is no number field";
    }
    // The organic-matter and environmental dialogs take no number.
    if (std::string(f.key) != "VA_ORGAN" && std::string(f.key) != "VA_GS_UMWELT") {
        EXPECT_FALSE(felder.zahlen.empty());
    }
    const auto ohneEingabe =
        Lauf(*ansicht, basis, f.key, [](CPruefmethodeDlg &d) { d.press(pf::IdOk); });

    for (const int id : felder.zahlen) {
        SCOPED_TRACE("field " + std::to_string(id));
        std::array<std::string, 33> referenz;
        std::string gezeigtReferenz;
        for (const Weg weg : kWege)
            for (const std::string &s : kTrenner) {
                SCOPED_TRACE(std::string(Name(weg)) + " " + Trenner(s));
                std::string gezeigt;
                const auto nachher = Lauf(*ansicht, basis, f.key, [&](CPruefmethodeDlg &d) {
                    ASSERT_TRUE(Eingabe(d, id, Trenner(s), weg));
                    gezeigt = d.controlAs<QLineEdit>(id)->text().toStdString();
                    Ok(d, id, weg);
                    EXPECT_TRUE(d.hasEnded());
                });
                if (weg == Weg::Tab && s == ".") {
                    EXPECT_TRUE(ZeigtVierKommaNeun(gezeigt)) << gezeigt;
                    EXPECT_NE(nachher, ohneEingabe);
                    referenz = nachher;
                    gezeigtReferenz = gezeigt;
                    continue;
                }
                if (weg == Weg::Tab) {
                    EXPECT_EQ(gezeigt, gezeigtReferenz);
                }
                EXPECT_EQ(nachher, referenz);
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Alle, Pruefdialog, ::testing::Range<std::size_t>(0, std::size(kFaelle)),
                         [](const ::testing::TestParamInfo<std::size_t> &i) {
                             return std::string(kFaelle[i.param].key) + "_" +
                                    std::to_string(i.param);
                         });

namespace {

// The armourstone sheets: the kind in field 26 chooses the sheet, the page and its set-up what
// the user does before typing.
struct WBSFall
{
    const char *name;
    const char *art; // part 0 of field 26: "1" size distribution, "2" mass distribution
    int seite;
    std::function<void(pf::ControlHost &)> vorher = {};
};

// The page of the sheet that the driver got.
pf::ControlHost &Seite(pf::ModalDialog &w, int seite)
{
    auto &sheet = dynamic_cast<CpmPropertySheet &>(w);
    EXPECT_TRUE(sheet.setActivePage(seite));
    return dynamic_cast<pf::ControlHost &>(*sheet.activePage());
}

} // namespace

TEST_F(Zahlenfelder, ArmourstoneSheetsTakeEverySeparator)
{
    const WBSFall faelle[] = {
        {"size distribution, masses", "1", 0},
        {"size distribution, particle shape", "1", 1,
         // Only a requirement of one's own is typed.
         [](pf::ControlHost &s) { s.choose(CWBS1PropPageSt::IDC_KATEGORIE, 2); }},
        {"size distribution, page 3", "1", 2},
        {"mass distribution", "2", 0},
        {"mass distribution, page 2", "2", 1},
    };
    for (const WBSFall &f : faelle) {
        SCOPED_TRACE(f.name);
        const CVersuch basis = wbstest::WbsVersuch(std::string(f.art) + "|");
        auto ansicht = AnsichtMitGewaehltem(basis);
        const auto lauf = [&](const std::function<void(pf::ModalDialog &, pf::ControlHost &)> &b) {
            Zeile(*ansicht, 0) = basis;
            {
                pf::ModalDriverScope scope([&](pf::ModalDialog &w) {
                    pf::ControlHost &s = Seite(w, f.seite);
                    if (f.vorher)
                        f.vorher(s);
                    b(w, s);
                });
                ansicht->FuehreTestmethodeAus("VA_WBS");
            }
            return Felder(Zeile(*ansicht, 0));
        };
        Eingaben felder;
        lauf([&](pf::ModalDialog &w, pf::ControlHost &s) {
            felder = Eingabefelder(s);
            w.press(pf::IdCancel);
        });
        EXPECT_TRUE(felder.texte.empty());
        for (const int id : felder.zahlen) {
            SCOPED_TRACE("field " + std::to_string(id));
            std::array<std::string, 33> referenz;
            std::string gezeigtReferenz;
            for (const Weg weg : kWege)
                for (const std::string &s : kTrenner) {
                    SCOPED_TRACE(std::string(Name(weg)) + " " + Trenner(s));
                    std::string gezeigt;
                    const auto nachher = lauf([&](pf::ModalDialog &w, pf::ControlHost &seite) {
                        ASSERT_TRUE(Eingabe(seite, id, Trenner(s), weg));
                        gezeigt = seite.controlAs<QLineEdit>(id)->text().toStdString();
                        Ok(w, id, weg);
                        EXPECT_TRUE(w.hasEnded());
                    });
                    if (weg == Weg::Tab && s == ".") {
                        EXPECT_TRUE(ZeigtVierKommaNeun(gezeigt)) << gezeigt;
                        referenz = nachher;
                        gezeigtReferenz = gezeigt;
                        continue;
                    }
                    if (weg == Weg::Tab) {
                        EXPECT_EQ(gezeigt, gezeigtReferenz);
                    }
                    EXPECT_EQ(nachher, referenz);
                }
        }
        // The stone grid of the particle-shape page: a cell typed and its edit ended.
        if (std::string(f.art) != "1" || f.seite != 1)
            continue;
        std::array<std::string, 33> referenz;
        for (const std::string &s : kTrenner) {
            SCOPED_TRACE("grid " + Trenner(s));
            const auto nachher = lauf([&](pf::ModalDialog &w, pf::ControlHost &seite) {
                auto *gitter = seite.controlAs<CPmGridCtrl>(CWBS1PropPageSt::IDC_GITTER);
                ASSERT_NE(gitter, nullptr);
                gitter->item(2, 1)->setText(QString::fromStdString(Trenner(s)));
                gitter->item(2, 2)->setText("1");
                seite.command(CWBS1PropPageSt::IDC_GITTER, pf::Notify::KillFocus);
                EXPECT_EQ(gitter->GetZellText(2, 1), "4.9");
                w.press(pf::IdOk);
            });
            if (s == ".")
                referenz = nachher;
            else
                EXPECT_EQ(nachher, referenz);
        }
    }
}

// The focus in a number field the user did not change: OK and Return store what OK stores with
// the focus on a button, so that stored texts (with the point or with a comma) stay as they were.
TEST_P(Pruefdialog, OkWithTheFocusInAnUntouchedFieldStoresWhatOkStores)
{
    const Fall &f = kFaelle[GetParam()];
    const CVersuch basis = Basis(f);
    SCOPED_TRACE(std::string(f.key) + " " + f.art);
    auto ansicht = AnsichtMitGewaehltem(basis);
    Eingaben felder;
    Lauf(*ansicht, basis, f.key, [&](CPruefmethodeDlg &d) {
        felder = Eingabefelder(d);
        d.press(pf::IdCancel);
    });
    const auto ohneFeld = Lauf(*ansicht, basis, f.key, [](CPruefmethodeDlg &d) {
        d.focusControl(pf::IdCancel);
        d.press(pf::IdOk);
    });
    for (const int id : felder.zahlen)
        for (const Weg weg : kWege) {
            SCOPED_TRACE("field " + std::to_string(id) + " " + Name(weg));
            const auto nachher = Lauf(*ansicht, basis, f.key, [&](CPruefmethodeDlg &d) {
                d.show();
                d.focusControl(id);
                if (weg == Weg::Tab)
                    d.press(pf::IdOk);
                else
                    static_cast<QDialog &>(d).accept();
                EXPECT_TRUE(d.hasEnded());
            });
            EXPECT_EQ(nachher, ohneFeld);
        }
}

// A stone's length typed into its grid cell and the sheet ended at once, by Return or a click on
// OK, with the cell still being edited: the record holds what the cell edit ended by Tab gives.
TEST_F(Zahlenfelder, ArmourstoneGridCellStillBeingTypedIsTakenByOk)
{
    const WBSFall f{"size distribution, particle shape", "1", 1};
    const CVersuch basis = wbstest::WbsVersuch(std::string(f.art) + "|");
    auto ansicht = AnsichtMitGewaehltem(basis);
    const auto lauf =
        [&](const std::function<void(pf::ModalDialog &, pf::ControlHost &, CPmGridCtrl &)> &b) {
            Zeile(*ansicht, 0) = basis;
            {
                pf::ModalDriverScope scope([&](pf::ModalDialog &w) {
                    pf::ControlHost &s = Seite(w, f.seite);
                    auto *gitter = s.controlAs<CPmGridCtrl>(CWBS1PropPageSt::IDC_GITTER);
                    ASSERT_NE(gitter, nullptr);
                    b(w, s, *gitter);
                });
                ansicht->FuehreTestmethodeAus("VA_WBS");
            }
            return Felder(Zeile(*ansicht, 0));
        };
    const auto tippe = [](pf::ModalDialog &w, CPmGridCtrl &gitter, const std::string &text) {
        w.show();
        gitter.setCurrentCell(2, 1);
        gitter.editItem(gitter.item(2, 1));
        auto *editor = gitter.viewport()->findChild<QLineEdit *>();
        ASSERT_NE(editor, nullptr);
        editor->setFocus();
        editor->selectAll();
        for (const QChar c : QString::fromStdString(text)) {
            QKeyEvent druck(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(editor, &druck);
        }
    };
    const auto referenz = lauf([](pf::ModalDialog &w, pf::ControlHost &seite, CPmGridCtrl &gitter) {
        gitter.item(2, 1)->setText("4.9");
        seite.command(CWBS1PropPageSt::IDC_GITTER, pf::Notify::KillFocus);
        w.press(pf::IdOk);
    });
    for (const std::string &s : kTrenner)
        for (const bool perReturn : {false, true}) {
            SCOPED_TRACE(Trenner(s) + (perReturn ? " Return" : " OK"));
            const auto nachher =
                lauf([&](pf::ModalDialog &w, pf::ControlHost &, CPmGridCtrl &gitter) {
                    tippe(w, gitter, Trenner(s));
                    if (perReturn)
                        static_cast<QDialog &>(w).accept();
                    else
                        w.press(pf::IdOk);
                    EXPECT_TRUE(w.hasEnded());
                });
            EXPECT_EQ(nachher, referenz);
        }
}

// The crushed-particle shares worked out by hand for one fraction: the four class masses typed
// with each separator give share = class mass × 100 / sum of the four (one decimal) and the
// overall shares, each from its own mass, in whole percent.
TEST_F(Zahlenfelder, CrushedParticleSharesAsWorkedOutByHand)
{
    using D = CGeo_b_BruchflaechigkeitDlg;
    const Fall f{"VA_BRUCH", "GS", {}, [](CVersuch &v) { v.SetFeldTeil(20, 19, "0"); }};
    const CVersuch basis = Basis(f);
    auto ansicht = AnsichtMitGewaehltem(basis);
    // Written with the point whatever the locale (the test runs in a German one).
    const auto fest = [](double x, int stellen) {
        char puffer[64];
        const auto ende =
            std::to_chars(puffer, puffer + sizeof puffer, x, std::chars_format::fixed, stellen).ptr;
        return std::string(puffer, ende);
    };
    struct Massen
    {
        double tc, pc, op, tr;
    } faelle[] = {{123.4, 56.7, 8.9, 1.2}, {10.0, 20.0, 30.0, 40.0}, {999.9, 0.1, 0.0, 0.0}};
    for (const Massen &m : faelle)
        for (const std::string &s : kTrenner)
            for (const Weg weg : kWege) {
                const auto getippt = [&](double x) {
                    std::string t = fest(x, 1);
                    t.replace(t.find('.'), 1, s);
                    return t;
                };
                SCOPED_TRACE(getippt(m.tc) + " " + getippt(m.pc) + " " + getippt(m.op) + " " +
                             getippt(m.tr) + " " + Name(weg));
                const double summe = m.tc + m.pc + m.op + m.tr;
                std::map<int, std::string> gezeigt;
                Lauf(*ansicht, basis, f.key, [&](CPruefmethodeDlg &d) {
                    ASSERT_TRUE(Eingabe(d, D::kTc[0], getippt(m.tc), Weg::Tab));
                    ASSERT_TRUE(Eingabe(d, D::kPc[0], getippt(m.pc), Weg::Tab));
                    ASSERT_TRUE(Eingabe(d, D::kOp[0], getippt(m.op), Weg::Tab));
                    ASSERT_TRUE(Eingabe(d, D::kTr[0], getippt(m.tr), weg));
                    if (weg == Weg::Return) {
                        // Return leaves the field first: the window computes as for Tab.
                        static_cast<QDialog &>(d).accept();
                        return;
                    }
                    for (const int id :
                         {D::IdAnteilTc(0), D::IdAnteilPc(0), D::IdAnteilOp(0), D::IdAnteilTr(0),
                          D::IDC_TC, D::IDC_PC, D::IDC_OP, D::IDC_TR, D::IDC_C50})
                        gezeigt[id] = d.text(id);
                    d.press(pf::IdOk);
                });
                if (weg == Weg::Tab) {
                    EXPECT_EQ(gezeigt[D::IdAnteilTc(0)], fest(m.tc * 100 / summe, 1));
                    EXPECT_EQ(gezeigt[D::IdAnteilPc(0)], fest(m.pc * 100 / summe, 1));
                    EXPECT_EQ(gezeigt[D::IdAnteilOp(0)], fest(m.op * 100 / summe, 1));
                    EXPECT_EQ(gezeigt[D::IdAnteilTr(0)], fest(m.tr * 100 / summe, 1));
                }
                // What the record keeps: the overall shares in whole percent, (20,31) to (20,34).
                const auto ganz = [&](double masse) { return int(masse * 100 / summe + 0.5); };
                const CVersuch &v = Zeile(*ansicht, 0);
                EXPECT_EQ(v.GetFeldTeil(20, 31), std::to_string(ganz(m.tr)));
                EXPECT_EQ(v.GetFeldTeil(20, 32), std::to_string(ganz(m.pc)));
                EXPECT_EQ(v.GetFeldTeil(20, 33), std::to_string(ganz(m.tc)));
                EXPECT_EQ(v.GetFeldTeil(20, 34), std::to_string(ganz(m.tc + m.pc)));
                EXPECT_EQ(v.GetFeldTeil(20, 35), std::to_string(ganz(m.op)));
                if (weg == Weg::Tab) {
                    EXPECT_EQ(gezeigt[D::IDC_TC], std::to_string(ganz(m.tc)));
                    EXPECT_EQ(gezeigt[D::IDC_C50], std::to_string(ganz(m.tc + m.pc)));
                }
            }
}
