#include "NebenDlgs.h"
#include "SiebanforderungDlg.h"
#include "platform/MessageBox.h"

#include "lithspec_support.h"

using namespace lithspec;
using A = CSiebanforderungDlg;

namespace {

// Opens the dialog, lets the step act and returns the dialog's result.
int Oeffne(pf::ModalDialog &dlg, const std::function<void(pf::ModalDialog &)> &schritt)
{
    pf::ModalDriverScope scope([&](pf::ModalDialog &w) {
        schritt(w);
        if (!w.hasEnded())
            w.press(pf::IdCancel);
    });
    return dlg.doModal();
}

} // namespace

TEST(NebenDlgs, ValueDialogsNormaliseAndRefuseIncompleteInput)
{
    CNebenUWertDlg u;
    u.m_strDetails = "VA_UWERT|3,26_GE";
    EXPECT_EQ(Oeffne(u,
                     [](pf::ModalDialog &w) {
                         EXPECT_EQ(w.text(CNebenWertDlg::IDC_WERT), "3,26");
                         EXPECT_EQ(w.text(CNebenWertDlg::IDC_RELATION), ">=");
                         w.command(CNebenWertDlg::IDC_WERT, pf::Notify::KillFocus);
                         EXPECT_EQ(w.text(CNebenWertDlg::IDC_WERT), "3.3");
                         w.press(pf::IdOk);
                     }),
              pf::IdOk);
    EXPECT_EQ(u.m_strDetails, "VA_UWERT|3.3_GE");

    CNebenFliesskoefizientDlg f;
    f.m_strDetails = "";
    EXPECT_EQ(Oeffne(f,
                     [](pf::ModalDialog &w) {
                         EXPECT_EQ(w.text(CNebenWertDlg::IDC_WERT), "");
                         w.press(pf::IdOk); // neither value nor relation
                         EXPECT_FALSE(w.hasEnded());
                         w.type(CNebenWertDlg::IDC_WERT, "12,5");
                         EXPECT_EQ(w.text(CNebenWertDlg::IDC_WERT), "13");
                         w.press(pf::IdOk); // no relation yet
                         EXPECT_FALSE(w.hasEnded());
                         w.choose(CNebenWertDlg::IDC_RELATION, 0);
                         w.press(pf::IdOk);
                     }),
              pf::IdOk);
    EXPECT_EQ(f.m_strDetails, "VA_FLIESSK|13_LT");
}

TEST(NebenDlgs, ParticleShapeKeepsItsLastRowAndSortsNewOnes)
{
    CNebenKornformDlg k;
    k.m_strDetails = "VA_KORNF|20|1|8.0-11.2";
    using K = CNebenKornformDlg;
    EXPECT_EQ(Oeffne(k,
                     [](pf::ModalDialog &w) {
                         EXPECT_TRUE(w.controlShown(K::IDC_LISTE));
                         w.choose(K::IDC_LISTE, 0);
                         w.press(K::IDC_LOESCHEN);
                         EXPECT_EQ(w.itemCount(K::IDC_LISTE), 1);
                         w.type(K::IDC_UNTEN, "4,0");
                         w.type(K::IDC_OBEN, "8");
                         w.press(K::IDC_HINZU);
                         EXPECT_EQ(w.itemText(K::IDC_LISTE, 0), "4.0 - 8");
                         EXPECT_EQ(w.text(K::IDC_UNTEN), "");
                         w.type(K::IDC_MAX, " 2,5 ");
                         EXPECT_EQ(w.text(K::IDC_MAX), "2.5");
                         w.press(pf::IdOk);
                     }),
              pf::IdOk);
    EXPECT_EQ(k.m_strDetails, "VA_KORNF|2.5|1|4.0-8_8.0-11.2");

    CNebenKornformDlg leer;
    Oeffne(leer, [](pf::ModalDialog &w) {
        EXPECT_FALSE(w.controlShown(K::IDC_LISTE));
        EXPECT_FALSE(w.controlEnabled(K::IDC_HINZU));
        EXPECT_EQ(w.itemCount(K::IDC_LISTE), 9);
        w.press(pf::IdOk);
    });
    EXPECT_EQ(leer.m_strDetails, "VA_KORNF||0|");
}

TEST(NebenDlgs, ConstituentsAlkaliAndSandEquivalent)
{
    CNebenStofflZusammensetzungDlg s;
    s.m_strDetails = "VA_RCZUS|Rc@Ru@|90_GE@";
    Oeffne(s, [](pf::ModalDialog &w) {
        w.type(CNebenStofflZusammensetzungDlg::IDC_GRENZE0 + 1, "  5,25 ");
        EXPECT_EQ(w.text(CNebenStofflZusammensetzungDlg::IDC_GRENZE0 + 1), "5.3");
        w.type(CNebenStofflZusammensetzungDlg::IDC_NAME0 + 11, "Glas; Keramik");
        w.press(pf::IdOk);
    });
    EXPECT_EQ(s.m_strDetails, "VA_RCZUS|Rc@Ru@@@@@@@@@@Glas, Keramik@|90.0_LE@5.3_LE@@@@@@@@@@@");

    CNebenAlkali a("VA_ALKALI");
    a.m_strDetails = "VA_ALKALI|2";
    Oeffne(a, [](pf::ModalDialog &w) {
        EXPECT_EQ(w.radioIndex(CNebenAlkali::IDC_O), 2);
        EXPECT_EQ(w.radioIndex(CNebenAlkali::IDC_OF), 0);
        w.press(1078); // E I-OF
        w.press(pf::IdOk);
    });
    EXPECT_EQ(a.m_strDetails, "VA_ALKALI|2|3");

    CNebenSandeq q("VA_SANDEQ");
    q.m_strDetails = "VA_SANDEQ|_GE|55|60|7.3.2024";
    Oeffne(q, [](pf::ModalDialog &w) { w.press(pf::IdOk); });
    EXPECT_EQ(q.m_strDetails, "VA_SANDEQ|_GE|55|60|07.03.2024");
}

class Anforderung : public LithspecOrdner
{
};

TEST_F(Anforderung, RelationsSievesAndCategories)
{
    A dlg(m_dir.path());
    dlg.m_strTurm = "2.0 16.0";
    dlg.m_strEintrag = "16.0|90_GE||1|1|1|G<t>C<n>85/20<n>, Unbekannt||0";
    Drehbuch d;
    d.dann(A::IDD,
           [](pf::ModalDialog &w) {
               EXPECT_EQ(w.text(A::IDC_BEZEICHNUNG), " "); // none stored: a blank
               EXPECT_FALSE(w.controlEnabled(A::IDC_UNTEN));
               w.choose(A::IDC_RELATION, 5); // "="
               EXPECT_EQ(w.text(A::IDC_WERT), "100");
               EXPECT_TRUE(w.readOnly(A::IDC_WERT));
               EXPECT_EQ(w.radioIndex(A::IDC_DURCHGANG), 0);
               EXPECT_FALSE(w.controlEnabled(A::IDC_RUECKSTAND));
               w.press(A::IDC_SIEB2_WAEHLEN); // "anderes Sieb" 11,2
               EXPECT_EQ(w.text(A::IDC_SIEB2), "11.2");
               EXPECT_FALSE(w.controlEnabled(A::IDC_DURCHGANG));
               pf::MessageScript boxen;
               w.press(pf::IdOk);
               ASSERT_EQ(boxen.boxes().size(), 1u);
               EXPECT_EQ(boxen.boxes()[0].text, "Das zweite Sieb muss größer sein, als das erste!");
               EXPECT_FALSE(w.hasEnded());
               w.press(A::IDC_SIEB_WAEHLEN);
               w.press(A::IDC_KATEGORIEN_WAEHLEN);
               w.press(pf::IdOk);
           })
        .dann(CSiebDlg::IDD,
              [](pf::ModalDialog &w) {
                  EXPECT_EQ(w.currentIndex(CSiebDlg::IDC_LISTE), 0);
                  EXPECT_FALSE(w.controlEnabled(CSiebDlg::IDC_ANDERES));
                  w.choose(CSiebDlg::IDC_LISTE, 3);
                  w.type(CSiebDlg::IDC_ANDERES, "11,2");
                  w.press(pf::IdOk);
              })
        .dann(CSiebDlg::IDD,
              [](pf::ModalDialog &w) {
                  EXPECT_EQ(w.currentIndex(CSiebDlg::IDC_LISTE), 2); // 16.0 by its prefix
                  w.choose(CSiebDlg::IDC_LISTE, 1);
                  w.press(pf::IdOk);
              })
        .dann(CKategorieDlg::IDD, [](pf::ModalDialog &w) {
            auto *alle = w.controlAs<QListWidget>(CKategorieDlg::IDC_ALLE);
            // The stored known category is chosen; the unknown one is gone.
            EXPECT_EQ(w.itemCount(CKategorieDlg::IDC_GEWAEHLT), 1);
            for (int i : {6, 7, 8}) {
                alle->setCurrentRow(i, QItemSelectionModel::Select);
                w.command(CKategorieDlg::IDC_ALLE, pf::Notify::SelChanged);
            }
            EXPECT_EQ(w.itemCount(CKategorieDlg::IDC_GEWAEHLT), 3);
            EXPECT_FALSE(alle->item(8)->isSelected());
            w.press(pf::IdOk);
        });
    d.spiele([&] { EXPECT_EQ(dlg.DoModal(), pf::IdOk); });
    EXPECT_EQ(dlg.m_strEintrag,
              "2.0|100_EQ||1|0|1|G<t>C<n>85/20<n>, G<t>F<n>85<n>, G<t>F<n>80|11.2|0");
}
