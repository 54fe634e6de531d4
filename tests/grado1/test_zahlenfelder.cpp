// Every number field of the sieving pages and their entry aids, typed as the laboratory types a
// decimal number: 4.9 written with '.', ',', ':' or ';'. An aid's field is left by Tab or the aid
// ended by Return with the focus still in the field; a page's field is left. Whatever the
// separator and the way out, the fields show, the record stores and the page computes the same
// as for "4.9".

#include "4SpaltenDlg.h"
#include "Eing2StufDlg.h"
#include "Eing3SiebDlg.h"
#include "PropPage1.h"
#include "PropPageNass.h"
#include "SiebFenster.h"
#include "SiebVersuch.h"
#include "Zahlen.h"
#include "Zahlenfelder.h"
#include "platform/Dialog.h"

#include <QLineEdit>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>

using namespace grado1;
using namespace zahlenfelder;

namespace {

using Trocken = Fenster<CPropPage1>;
using Nass = Fenster<CPropPageNass>;

CVersuch Versuch(bool trocken)
{
    return SiebVersuch("8;4;2", "", trocken, "[VA_ALKALI|]", '0');
}

// What a window shows and what the record holds.
template <class F> std::map<std::string, std::string> Stand(F &f)
{
    std::map<std::string, std::string> s;
    for (const int id : f.seite->controlIds())
        s["page " + std::to_string(id)] = f.seite->text(id);
    for (int i = 0; i < 33; ++i)
        s["field " + std::to_string(i)] = f.versuch.GetFeld(i);
    return s;
}

bool ZeigtVierKommaNeun(const std::string &gezeigt)
{
    return std::fabs(ParseLeadingDouble(gezeigt) - 4.9) < 1e-9;
}

// The aid the page opens, on a dry or wet page.
template <class F> struct Hilfe
{
    const char *name;
    std::function<void(F &)> oeffne;
};

template <class F> void PruefeHilfe(const Hilfe<F> &h, bool trocken)
{
    SCOPED_TRACE(std::string(h.name) + (trocken ? " dry" : " wet"));
    // The aid's fields, opened once and cancelled.
    Eingaben felder;
    {
        F f(Versuch(trocken));
        pf::ModalDriverScope treiber([&](pf::ModalDialog &d) {
            felder = Eingabefelder(d);
            d.press(pf::IdCancel);
        });
        h.oeffne(f);
    }
    EXPECT_TRUE(felder.texte.empty());
    EXPECT_FALSE(felder.zahlen.empty());
    for (const int id : felder.zahlen) {
        SCOPED_TRACE("field " + std::to_string(id));
        std::map<std::string, std::string> referenz;
        std::string gezeigtReferenz;
        for (const Weg weg : kWege)
            for (const std::string &s : kTrenner) {
                const std::string getippt = "4" + s + "9";
                SCOPED_TRACE(std::string(Name(weg)) + " " + getippt);
                F f(Versuch(trocken));
                std::string gezeigt;
                {
                    pf::ModalDriverScope treiber([&](pf::ModalDialog &d) {
                        ASSERT_TRUE(Eingabe(d, id, getippt, weg));
                        gezeigt = d.template controlAs<QLineEdit>(id)->text().toStdString();
                        Ok(d, id, weg);
                        EXPECT_TRUE(d.hasEnded());
                    });
                    h.oeffne(f);
                }
                const auto nachher = Stand(f);
                // The state text of the aid is a ';' list: a typed separator would split it.
                for (const int teil : {3, 5, 6}) {
                    if (s != ".") {
                        EXPECT_EQ(f.versuch.GetFeldTeil(27, teil).find(getippt), std::string::npos);
                    }
                }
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
}

// The page's own number fields, each left after typing.
template <class F> void PruefeSeite(bool trocken)
{
    SCOPED_TRACE(trocken ? "dry page" : "wet page");
    Eingaben felder;
    {
        F f(Versuch(trocken));
        felder = Eingabefelder(*f.seite);
    }
    EXPECT_TRUE(felder.texte.empty());
    EXPECT_FALSE(felder.zahlen.empty());
    for (const int id : felder.zahlen) {
        SCOPED_TRACE("field " + std::to_string(id));
        std::map<std::string, std::string> referenz;
        for (const std::string &s : kTrenner) {
            const std::string getippt = "4" + s + "9";
            SCOPED_TRACE(getippt);
            F f(Versuch(trocken));
            ASSERT_TRUE(Eingabe(*f.seite, id, getippt, Weg::Tab));
            const auto nachher = Stand(f);
            if (s == ".") {
                EXPECT_TRUE(ZeigtVierKommaNeun(
                    f.seite->template controlAs<QLineEdit>(id)->text().toStdString()));
                referenz = nachher;
                continue;
            }
            EXPECT_EQ(nachher, referenz);
        }
    }
}

} // namespace

TEST(Zahlenfelder, EntryAidsTakeEverySeparatorByTabAndReturn)
{
    for (const bool trocken : {true, false}) {
        if (trocken) {
            PruefeHilfe<Trocken>({"four columns", [](Trocken &f) { f.seite->OnEingabe4Spalten(); }},
                                 true);
            PruefeHilfe<Trocken>({"two stages", [](Trocken &f) { f.seite->OnEingabe2Stufen(); }},
                                 true);
            PruefeHilfe<Trocken>(
                {"three sievings", [](Trocken &f) { f.seite->OnEingabe3Siebungen(); }}, true);
        } else {
            PruefeHilfe<Nass>({"four columns", [](Nass &f) { f.seite->OnEingabe4Spalten(); }},
                              false);
            PruefeHilfe<Nass>({"two stages", [](Nass &f) { f.seite->OnEingabe2Stufen(); }}, false);
            PruefeHilfe<Nass>({"three sievings", [](Nass &f) { f.seite->OnEingabe3Siebungen(); }},
                              false);
        }
    }
}

TEST(Zahlenfelder, SievingPagesTakeEverySeparator)
{
    PruefeSeite<Trocken>(true);
    PruefeSeite<Nass>(false);
}
