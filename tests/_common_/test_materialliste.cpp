/*
 * Checks CMaterialListCtrl, a Qt tree list that shows CMaterialDef pointers in ten columns between
 * heading rows. The tests cover inserting at a row or before the selection, refreshing a row,
 * removing a row together with its material, moving rows and sorting on header clicks. The fixture
 * owns the materials in m_materialien. When the list deletes one, the test erases it there at once
 * so TearDown does not delete it a second time.
 */
#include "_common_/MaterialDef.h"
#include "_common_/ui/MaterialListCtrl.h"

#include <QHeaderView>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Creates a material on the heap with a fixed SPEZ_1 and CTIME; the caller owns it.
CMaterialDef *Material(const std::string &id, const std::string &name, const std::string &preis)
{
    auto *m = new CMaterialDef;
    m->SetWert("ID", id);
    m->SetWert("BEZEICHNUNG", name);
    m->SetWert("SPEZ_1", "Gesteinskörnung");
    m->SetWert("CTIME", "2024-03-15 09:05");
    m->SetWert("GRUNDPR", preis);
    return m;
}

// The list does not own its materials; the fixture does, as the list's owner would.
class MaterialListeTest : public ::testing::Test
{
protected:
    void SetUp() override { m_liste.InitSpalten(); }
    void TearDown() override
    {
        // Those the list deleted were taken out by the test.
        for (CMaterialDef *m : m_materialien)
            delete m;
    }
    // Keeps ownership of each material it creates. An omitted price leaves column 8 empty.
    CMaterialDef *Neu(const std::string &id, const std::string &name, const std::string &preis = "")
    {
        m_materialien.push_back(Material(id, name, preis));
        return m_materialien.back();
    }
    // Collects the text of one column for all top-level rows in their shown order.
    std::vector<std::string> Spalte(int spalte) const
    {
        std::vector<std::string> texte;
        for (int i = 0; i < m_liste.topLevelItemCount(); ++i)
            texte.push_back(m_liste.topLevelItem(i)->text(spalte).toStdString());
        return texte;
    }

    CMaterialListCtrl m_liste;
    std::vector<CMaterialDef *> m_materialien;
};

} // namespace

TEST_F(MaterialListeTest, ColumnsRowsAndHeadings)
{
    ASSERT_EQ(m_liste.columnCount(), 10);
    EXPECT_EQ(m_liste.headerItem()->text(1).toStdString(), "Bezeichnung");
    EXPECT_EQ(m_liste.headerItem()->text(5).toStdString(), "ID");
    EXPECT_EQ(m_liste.headerItem()->text(8).toStdString(), "Grundpreis [€]");
    EXPECT_EQ(m_liste.columnWidth(6), 50);
    EXPECT_EQ(m_liste.columnWidth(9), 50);

    CMaterialDef *kies = Neu("K1", "Kies 2/8", "12.00");
    CMaterialDef *sand = Neu("S1", "Sand 0/2");
    // A heading row fills only the name column and holds no material, so GetMaterial for its row
    // gives nullptr.
    m_liste.FuegeUeberschriftEin(0, " Eigene Materialien");
    m_liste.FuegeEin(1, kies);
    m_liste.FuegeAn(sand); // no selection: at the end
    EXPECT_EQ(Spalte(1), (std::vector<std::string>{" Eigene Materialien", "Kies 2/8", "Sand 0/2"}));
    EXPECT_EQ(Spalte(2), (std::vector<std::string>{"", "Gesteinskörnung", "Gesteinskörnung"}));
    EXPECT_EQ(Spalte(5), (std::vector<std::string>{"", "K1", "S1"}));
    EXPECT_EQ(Spalte(8), (std::vector<std::string>{"", "12.00", ""}));
    // Inserting also stores the shown texts in the material's list texts.
    EXPECT_EQ(kies->GetListenText("GRUNDPR"), "12.00");
    EXPECT_EQ(m_liste.GetMaterial(0), nullptr);
    EXPECT_EQ(m_liste.GetAuswahl(), nullptr);

    // With a selection the new row goes before it.
    m_liste.topLevelItem(2)->setSelected(true);
    EXPECT_EQ(m_liste.GetAuswahl(), sand);
    CMaterialDef *splitt = Neu("P1", "Splitt 8/11");
    // Sand is selected at row 2, so Splitt goes to row 2 and Sand moves to row 3.
    m_liste.FuegeAn(splitt);
    EXPECT_EQ(m_liste.FindeZeile(splitt), 2);

    sand->SetWert("BEZEICHNUNG", "Sand 0/4");
    // AktualisiereEintrag rewrites the row from the material's current values; for a material not
    // in the list it does nothing.
    m_liste.AktualisiereEintrag(sand);
    EXPECT_EQ(Spalte(1)[3], "Sand 0/4");
    EXPECT_EQ(sand->GetListenText("BEZEICHNUNG"), "Sand 0/4");
    CMaterialDef fremd;
    m_liste.AktualisiereEintrag(&fremd);
}

TEST_F(MaterialListeTest, RemovingDeletesTheMaterialAndSelectsTheNextRow)
{
    CMaterialDef *a = Neu("A", "A");
    CMaterialDef *b = Neu("B", "B");
    CMaterialDef *c = Neu("C", "C");
    // An index of -1 appends the row.
    for (CMaterialDef *m : {a, b, c})
        m_liste.FuegeEin(-1, m);

    m_liste.FindeEintrag(b); // the list deletes b
    std::erase(m_materialien, b);
    // Removing a middle row selects the row that took its place.
    EXPECT_EQ(Spalte(1), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(m_liste.GetAuswahl(), c);

    m_liste.FindeEintrag(c);
    std::erase(m_materialien, c);
    // Removing the last row selects the row before it.
    EXPECT_EQ(m_liste.GetAuswahl(), a);

    CMaterialDef *fremd = Neu("X", "X");
    m_liste.FindeEintrag(fremd); // not listed: nothing happens, nothing is deleted
    EXPECT_EQ(fremd->GetWert("ID"), "X");
    EXPECT_EQ(m_liste.topLevelItemCount(), 1);
}

TEST_F(MaterialListeTest, MovingRowsStopsAtBothEnds)
{
    CMaterialDef *a = Neu("A", "A");
    CMaterialDef *b = Neu("B", "B");
    m_liste.FuegeUeberschriftEin(0, " Gruppe");
    m_liste.FuegeEin(-1, a);
    m_liste.FuegeEin(-1, b);

    // The second argument moves the row up when true. The top row cannot go up, the bottom row
    // cannot go down, and a row past the end is ignored, so the order stays.
    m_liste.Verschiebe(0, true);
    m_liste.Verschiebe(2, false);
    m_liste.Verschiebe(7, true);
    EXPECT_EQ(Spalte(1), (std::vector<std::string>{" Gruppe", "A", "B"}));

    // The moved row becomes the only selected row.
    m_liste.Verschiebe(2, true);
    EXPECT_EQ(Spalte(1), (std::vector<std::string>{" Gruppe", "B", "A"}));
    EXPECT_EQ(m_liste.GetMaterial(1), b);
    EXPECT_EQ(m_liste.GetAuswahl(), b);
    EXPECT_EQ(m_liste.selectedItems().size(), 1);

    // A heading moves with its text.
    m_liste.Verschiebe(0, false);
    EXPECT_EQ(Spalte(1), (std::vector<std::string>{"B", " Gruppe", "A"}));
    EXPECT_EQ(m_liste.GetMaterial(1), nullptr);
}

TEST_F(MaterialListeTest, HeaderClicksSortTextsDescendingThenAscending)
{
    m_liste.FuegeEin(-1, Neu("1", "beton", "10.00"));
    m_liste.FuegeEin(-1, Neu("2", "Asphalt", "9.50"));
    m_liste.FuegeEin(-1, Neu("3", "Kies", "100.00"));
    m_liste.topLevelItem(1)->setSelected(true);

    // Prices sort as texts: "9.50" after "10.00" and "100.00".
    emit m_liste.header()->sectionClicked(8);
    // The first click on a column sorts descending, so as texts "9.50" > "100.00" > "10.00". The
    // selection follows Asphalt to its new row.
    EXPECT_EQ(Spalte(8), (std::vector<std::string>{"9.50", "100.00", "10.00"}));
    EXPECT_EQ(m_liste.GetAuswahl()->GetWert("BEZEICHNUNG"), "Asphalt");
    // Calling OnColumnClick directly acts like the emitted header signal. A second click on the
    // same column turns the order ascending.
    m_liste.OnColumnClick(8);
    EXPECT_EQ(Spalte(8), (std::vector<std::string>{"10.00", "100.00", "9.50"}));

    // Names without regard to case.
    m_liste.OnColumnClick(1);
    // A click on another column again starts descending.
    EXPECT_EQ(Spalte(1), (std::vector<std::string>{"Kies", "beton", "Asphalt"}));
    m_liste.OnColumnClick(1);
    EXPECT_EQ(Spalte(1), (std::vector<std::string>{"Asphalt", "beton", "Kies"}));

    // The status column compares nothing: the order stays.
    m_liste.OnColumnClick(0);
    EXPECT_EQ(Spalte(1), (std::vector<std::string>{"Asphalt", "beton", "Kies"}));
}

// With code 3, VergleicheEintraege compares the SPEZ_2 list texts without regard to case, putting
// "TL Gestein" before the longer text. Adding 100 reverses the order, and codes 0 and 42 compare
// nothing. A material compares greater than nullptr.
TEST(MaterialListCtrl, CompareCodes)
{
    CMaterialDef a, b;
    a.SetListenText("SPEZ_2", "TL Gestein");
    b.SetListenText("SPEZ_2", "tl gestein-StB");
    EXPECT_LT(CMaterialListCtrl::VergleicheEintraege(&a, &b, 3), 0);
    EXPECT_GT(CMaterialListCtrl::VergleicheEintraege(&a, &b, 103), 0);
    b.SetListenText("SPEZ_2", "TL GESTEIN");
    EXPECT_EQ(CMaterialListCtrl::VergleicheEintraege(&a, &b, 3), 0);
    EXPECT_EQ(CMaterialListCtrl::VergleicheEintraege(&a, &b, 0), 0);
    EXPECT_EQ(CMaterialListCtrl::VergleicheEintraege(&a, &b, 42), 0);
    EXPECT_GT(CMaterialListCtrl::VergleicheEintraege(&a, nullptr, 3), 0);
}
