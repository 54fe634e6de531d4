// The number fields of the mix program, typed as the laboratory types a decimal number: 4.9
// written with '.', ',', ':' or ';' and the field left. Whatever the separator, the field shows,
// the mix keeps and the costs are computed as for "4.9".

#include "SchieberPPage.h"
#include "VevedFixture.h"
#include "VevedView.h"
#include "Zahlenfelder.h"

#include <QLineEdit>
#include <map>

using namespace vevedtest;
using namespace zahlenfelder;
using veved::CSchieberPPage;
using veved::CVevedView;

namespace {

class Zahlenfelder : public VevedFixture
{
};

} // namespace

TEST_F(Zahlenfelder, BasePriceTakesEverySeparator)
{
    const std::vector<Komponente> k = {
        {"4711 Sand 0/2", "16;8;4;2;1", "100;100;100;100;60", 300, true, false, "10.00"},
        {"4712 Kies 2/8", "16;8;4;2;1", "100;100;40;5;0", 400, true, false, ""},
        {"4713 Kies 8/16", "16;8;4;2;1", "100;10;0;0;0", 300, true, false, "8.50"}};
    const std::filesystem::path pfad = Schreibe("preise.pmm", MischDatei("Preise", k));
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE("page " + std::to_string(p));
        Eingaben felder;
        {
            CVevedView view(pfad.string(), false);
            view.initialUpdate();
            felder = Eingabefelder(view.GetSchieberSeite(p));
        }
        EXPECT_TRUE(felder.texte.empty());
        if (p == 1) {
            EXPECT_TRUE(felder.zahlen.empty()) << "three components fill no second page";
            continue;
        }
        EXPECT_EQ(felder.zahlen.size(), k.size());
        for (const int id : felder.zahlen) {
            SCOPED_TRACE("field " + std::to_string(id));
            std::map<std::string, std::string> referenz;
            for (const std::string &s : kTrenner) {
                const std::string getippt = "4" + s + "9";
                SCOPED_TRACE(getippt);
                CVevedView view(pfad.string(), false);
                view.initialUpdate();
                CSchieberPPage &seite = view.GetSchieberSeite(p);
                ASSERT_TRUE(Eingabe(seite, id, getippt, Weg::Tab));
                std::map<std::string, std::string> nachher;
                for (const int c : seite.controlIds())
                    nachher["page " + std::to_string(c)] = seite.text(c);
                for (std::size_t i = 0; i < k.size(); ++i)
                    nachher["price " + std::to_string(i)] = view.m_aZeile[i].strGrundpreis;
                EXPECT_EQ(seite.controlAs<QLineEdit>(id)->text().toStdString(), "4.90");
                if (s == ".") {
                    referenz = nachher;
                    continue;
                }
                EXPECT_EQ(nachher, referenz);
            }
        }
    }
}

// A price stored with a comma, the focus in its field, the mix saved untouched: the price stays
// as stored and the mix counts as unchanged.
TEST_F(Zahlenfelder, AStoredPriceSavedUntouchedStaysAsItWas)
{
    const std::vector<Komponente> k = {
        {"4711 Sand 0/2", "16;8;4;2;1", "100;100;100;100;60", 500, true, false, "10,5"},
        {"4712 Kies 2/8", "16;8;4;2;1", "100;100;40;5;0", 500, true, false, "8:25"}};
    const std::filesystem::path pfad = Schreibe("gespeichert.pmm", MischDatei("Preise", k));
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE("row " + std::to_string(r));
        CVevedView view(pfad.string(), false);
        view.initialUpdate();
        CSchieberPPage &seite = view.GetSchieberSeite(0);
        seite.window()->show();
        seite.focusControl(CSchieberPPage::IDC_PREIS + r);
        ASSERT_EQ(seite.window()->focusWidget(), seite.control(CSchieberPPage::IDC_PREIS + r));
        EXPECT_TRUE(view.PruefeEingaben());
        EXPECT_EQ(view.m_aZeile[0].strGrundpreis, "10,5");
        EXPECT_EQ(view.m_aZeile[1].strGrundpreis, "8:25");
        EXPECT_FALSE(view.m_bGeaendert);
    }
}
