/*
 * Tests the method button list and the handlers that open a method's dialog for the selected
 * record, write the result back into the record's fields and save the store file. Each handler is
 * instantiated with Standin dialog types, whose public members it fills before showing and reads
 * after OK. Fahrer installs a modal driver that runs the test's steps on each shown dialog and
 * then presses OK or Cancel. Methodenversuch builds records with a fixed material and token field,
 * and AnsichtMit builds the view over them and fires the selection timer. Checks read back record
 * fields, status tokens and the bytes of data.db; Neu removes that file and the fixture's number
 * maps between cases that share one fixture.
 */
#include "test_liste.h"

#include "Anforderung.h"
#include "GrunddatenDlg.h"
#include "Materialuebernahme.h"
#include "platform/Codec.h"
#include "platform/ControlsLayout.h"
#include "platform/MessageBox.h"
#include "platform/RecorderDc.h"
#include "platform/TextFile.h"
#include "pmDialog.h"
#include "ui/ButtonListbox.h"
#include "ui/TestmethodenHandler.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

using namespace listetest;

namespace {

using K = pf::DcRecord::Kind;

// Stand-ins for the method dialogs: the members the handlers fill and read, OK and Cancel.
class Standin : public CpmDialog
{
public:
    // The layout holds only the OK/Cancel row, so a driver can end the dialog only by pressing one
    // of those two buttons.
    explicit Standin(QWidget *parent) : CpmDialog(700, "Prüfung", parent)
    {
        setLayout(pf::vbox({addOkCancel()}));
    }
    // Filled by the handlers; for record 0001 the tests expect the composed number 7-12-0001.
    std::string m_strPruefNr;
    // Carries the method's field in both directions: the stored text before showing (a preset
    // "alt|text" arrives unchanged) and the edited text read back after OK.
    std::string m_strDaten;
    // Set by the driver steps; the handler turns it into the record's token, so "8" in the
    // flakiness dialog yields [VA_PLATT:8]. The organic matter handler stores 1 whatever is set
    // here.
    std::string m_strStatus;
    // Set by the handlers, or by the constructors of KornformStandin and VersuchStandin; tests
    // compare it with the record of the selected row.
    CVersuch *m_pVersuch = nullptr;
};

class PlattStandin : public Standin
{
public:
    using Standin::Standin;
    // The handler hands in the requirement (20_LE from the material) and the residue (250.0 from
    // part 11 of field 23), and reads m_strPlattigkeit back as the key figure.
    std::string m_strAnforderung, m_strRueckstand80, m_strDurchgang4, m_strPlattigkeit;
};

class FliessStandin : public Standin
{
public:
    using Standin::Standin;
    // The five single values are handed in from parts 0 to 4 of field 13, or left empty when that
    // field is empty.
    std::string m_strEinzelwert[5];
    std::string m_strFliesskoeffizient, m_strAnforderung, m_strRohdichte, m_strReferenzFliesszeit;
};

class KornformEinfachStandin : public Standin
{
public:
    using Standin::Standin;
    // Receives field 25 of the record unchanged; the particle shape test compares it with
    // kMaterial.
    std::string m_strMaterialDatensatz;
};

class KornformStandin : public KornformEinfachStandin
{
public:
    // The record is passed at construction, so the pointer is already set when the handler shows
    // the dialog.
    KornformStandin(CVersuch *v, QWidget *parent) : KornformEinfachStandin(parent)
    {
        m_pVersuch = v;
    }
};

// Every further input member of the dialogs at once; each handler uses its own.
class AllesStandin : public Standin
{
public:
    using Standin::Standin;
    // Each handler fills only the members it uses; the table in
    // EveryHandlerStoresItsFieldTokenAndSummary checks just the members listed for each case.
    std::string m_strMaterial, m_strGesamtmasse, m_strBestandteile, m_strSollwerte, m_strStatistik,
        m_strMassen, m_strAnforderungEintrag;
    // Stays 0 unless a handler sets it; the recycling case with a catalogue reference expects 1.
    int m_nKorngemisch = 0;
};

// A dialog constructed with the record, writing its field itself.
class VersuchStandin : public Standin
{
public:
    // The dialog changes its record directly through this pointer, so the handler needs to add
    // only the token and save.
    VersuchStandin(CVersuch *v, QWidget *parent) : Standin(parent) { m_pVersuch = v; }
};

class WahlStandin : public Standin
{
public:
    using Standin::Standin;
    // Read by the Wasserbausteine handler after the chooser closes; with 0 nothing is stored, as
    // the case "chooser cancelled" shows.
    int m_nAuswahl = 0;
};

class SheetStandin : public Standin
{
public:
    using Standin::Standin;
    // Members of the sheet's first page: data and status taken on OK, plus an applied copy with
    // its own status that counts when the sheet is cancelled after an Apply.
    struct
    {
        std::string m_strPruefNr, m_strDaten, m_strStatus;
        bool m_bUebernommen = false;
        std::string m_strDatenUebernommen, m_strStatusUebernommen;
    } m_page1;
};

// What the user does in the stand-in dialog; true presses OK, false Cancel.
template <class Dlg> using Schritte = std::function<bool(Dlg &)>;

// The scope is returned by value, so the caller's variable keeps the driver installed until it
// leaves scope. The steps get the dialog cast to Dlg, and their result picks OK or Cancel.
template <class Dlg> pf::ModalDriverScope Fahrer(Schritte<Dlg> schritte)
{
    return pf::ModalDriverScope([schritte](pf::ModalDialog &w) {
        const bool ok = schritte(w.as<Dlg>());
        w.press(ok ? pf::IdOk : pf::IdCancel);
        // A dialog that does not end on OK, as with a disabled OK in view-only mode, is closed
        // with Cancel so that the handler's modal call returns.
        if (!w.hasEnded())
            w.press(pf::IdCancel);
    });
}

// Material record used by Methodenversuch. Its bracketed entries supply requirements that the
// tests read back, such as 20_LE for VA_PLATT and 35_LE for VA_FLIESSK; the VA_KORNF entry with 0
// selects the simple particle shape dialog.
const std::string kMaterial =
    "{0}{SDM-1|Kies 0/32|0.063 2 8 16 32}{}{Kies|TL Gestein|Erstprüfung||}"
    "{}{[VA_PLATT|20_LE][VA_ORGAN|][VA_FLIESSK|35_LE][VA_KORNF|20|0]"
    "[VA_ROHDI|][VA_WBS|]}";

// Builds a record through Versuch with kMaterial in field 25 and, in part 0 of field 29, tokens
// giving VA_GRUND status 8, VA_SIEBL 0 and VA_PLATT 0. The optional callback runs last, so it can
// override any of these.
std::unique_ptr<CVersuch> Methodenversuch(const std::string &nr,
                                          const std::function<void(CVersuch &)> &mehr = {})
{
    return Versuch(nr, [&](CVersuch &v) {
        v.SetFeld(25, kMaterial);
        v.SetFeldTeil(29, 0, "[VA_GRUND:8][VA_SIEBL:0][VA_PLATT:0]");
        if (mehr)
            mehr(v);
    });
}

// An initializer list holds const elements and cannot move unique_ptr values out, so the records
// are pushed one by one with a fold expression.
template <class... T> std::vector<std::unique_ptr<CVersuch>> vectorOf(T &&...versuche)
{
    std::vector<std::unique_ptr<CVersuch>> r;
    (r.push_back(std::move(versuche)), ...);
    return r;
}

class TestmethodenTest : public ListeTest
{
protected:
    // A test that turns editing off may stop at a failed assertion before turning it back on;
    // resetting here keeps the next test editable.
    void TearDown() override
    {
        SetBearbeitenErlaubt(true);
        ListeTest::TearDown();
    }

    // A view with the records, row 0 alone selected and focused, the selection update done.
    std::unique_ptr<CForm1View> AnsichtMit(std::vector<std::unique_ptr<CVersuch>> versuche)
    {
        // The records are added to the fixture before Ansicht is called, so the view is built over
        // all of them.
        for (auto &v : versuche)
            LegeAn(std::move(v));
        auto ansicht = Ansicht();
        Waehle(*ansicht, {0}, 0);
        // The selection update runs on a timer; firing it here makes the buttons show row 0's plan
        // and status before the test acts.
        ansicht->fireTimer(CForm1View::kAuswahlTimer);
        return ansicht;
    }

    // A fresh start for the next case of a table: no store file, no listed numbers.
    void Neu()
    {
        // Without the file, each case can look for its token in data.db from scratch; clearing the
        // maps lets the same numbers be created again.
        std::filesystem::remove(daten() / "data.db");
        m_lauf->m_mapPruefnummern.clear();
        m_lauf->m_mapVersuchIds.clear();
    }

    std::string DataDb() const
    {
        // A missing file reads as an empty string, so a find on it returns npos instead of failing
        // on the read.
        return std::filesystem::exists(daten() / "data.db") ? pmtest::readBytes(daten() / "data.db")
                                                            : std::string();
    }
};

// Keeps fill records whose two corner points both lie inside r, in the order they were drawn. The
// item's background, drawn from (0,0) to (180,28), falls outside the glyph box and is therefore
// skipped. at() throws if a record has fewer than two points.
std::vector<const pf::DcRecord *> FuellungenIn(const pf::RecorderDc &dc, const pf::Rect &r)
{
    std::vector<const pf::DcRecord *> ergebnis;
    for (const pf::DcRecord &d : dc.records())
        if (d.kind == K::FillRect && d.points.at(0).x >= r.left && d.points.at(1).x <= r.right &&
            d.points.at(0).y >= r.top && d.points.at(1).y <= r.bottom)
            ergebnis.push_back(&d);
    return ergebnis;
}

} // namespace

TEST(ButtonListbox, GlyphAndColoursFollowPlanAndStatus)
{
    CButtonListbox liste;
    // Init lays out 15 items of 28 pixels each and sets the height itself, to 15 * 28 + 2 = 422,
    // whatever was resized before.
    liste.resize(180, 100);
    liste.Init();
    ASSERT_EQ(liste.GetAnzahl(), 15);
    EXPECT_EQ(liste.height(), 15 * 28 + 2);
    // VA_GRUND and VA_SIEBL are planned, but only VA_GRUND gets a status token; item 1 is
    // therefore planned without one.
    liste.SetGeplant("VA_GRUND", true);
    liste.SetGeplant("VA_SIEBL", true);
    liste.SetzeStatus("VA_GRUND:0");
    // The status "0" face fills this box black and the inset (5,4)-(15,23) white, leaving a
    // one-pixel black frame.
    const pf::Rect glyph{4, 3, 16, 24};
    const pf::Color weiss = pf::rgb(255, 255, 255);

    struct Fall
    {
        int item;
        bool alt;
        std::vector<std::pair<pf::Rect, pf::Color>> glyphFuellungen;
        pf::Color text;
    };
    const Fall faelle[] = {
        // Status "0": a white box in a black frame.
        {0, false, {{glyph, pf::rgb(0, 0, 0)}, {{5, 4, 15, 23}, weiss}}, liste.FarbeText()},
        // Planned without a token: the face of status -1.
        {1, false, {{glyph, weiss}}, liste.FarbeText()},
        // Not planned: no glyph, grey unless Alt is held.
        {2, false, {}, liste.FarbeGrauText()},
        {2, true, {}, liste.FarbeText()},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.item);
        // Each case resets the Alt state, so case 3 sees grey text and case 4 normal text for the
        // same unplanned item.
        liste.SetAlt(f.alt);
        pf::RecorderDc dc(pf::DeviceCaps{});
        liste.DrawItem(dc, f.item, {0, 0, 180, 28});
        std::vector<std::pair<pf::Rect, pf::Color>> gefunden;
        for (const pf::DcRecord *d : FuellungenIn(dc, glyph))
            gefunden.push_back(
                {{d->points[0].x, d->points[0].y, d->points[1].x, d->points[1].y}, d->fill});
        EXPECT_EQ(gefunden, f.glyphFuellungen);
        const pf::DcRecord *text = dc.findText(liste.GetName(f.item));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->fontColor, f.text);
        // For every case in the table, the first record drawn is the item's background in the area
        // colour.
        EXPECT_EQ(dc.records().front().fill, liste.FarbeFlaeche());
    }
    // The item under the mouse of a planned method: white with blue text.
    liste.SetAlt(false);
    // The hover index is set directly, without mouse events, to draw item 1 as the item under the
    // mouse.
    liste.m_nHover = 1;
    pf::RecorderDc dc(pf::DeviceCaps{});
    liste.DrawItem(dc, 1, {0, 0, 180, 28});
    EXPECT_EQ(dc.records().front().fill, weiss);
    EXPECT_EQ(dc.findText(liste.GetName(1))->fontColor, pf::rgb(0, 0, 255));
}

TEST_F(TestmethodenTest, SelectionDrivesPlanStatusAndCatalogueList)
{
    // Record 0002 names a catalogue reference in field 5; selecting it alone switches the button
    // list to the catalogue's 9 items.
    auto ansicht = AnsichtMit(vectorOf(Methodenversuch("0001"), Versuch("0002", [](CVersuch &v) {
                                           v.SetFeld(5, ";;Schotter;;;;;;[SDM-DBDBDB-GS-1]");
                                       })));
    CButtonListbox &liste = ansicht->GetSchaltflaechen();
    // The view may not show the records in creation order, so the rows of 0001 and 0002 are
    // derived from the numbers shown.
    const bool ersteOben = Nummern(*ansicht)[0] == "0001";
    Waehle(*ansicht, {ersteOben ? 1 : 0}, ersteOben ? 1 : 0);
    ansicht->fireTimer(CForm1View::kAuswahlTimer);
    EXPECT_TRUE(liste.IsKatalogModus());
    EXPECT_EQ(liste.GetAnzahl(), 9);
    EXPECT_EQ(liste.GetSchluessel(2), "VA_GS_KORNFORM");
    Waehle(*ansicht, {ersteOben ? 0 : 1}, ersteOben ? 0 : 1);
    ansicht->fireTimer(CForm1View::kAuswahlTimer);
    EXPECT_FALSE(liste.IsKatalogModus());
    EXPECT_TRUE(liste.IstGeplant(3));  // VA_PLATT
    EXPECT_FALSE(liste.IstGeplant(6)); // VA_PETRO
    EXPECT_EQ(liste.m_mapStatus.at("VA_PLATT"), "0");

    // Two tests selected: no button is active.
    Waehle(*ansicht, {0, 1}, 0);
    ansicht->fireTimer(CForm1View::kAuswahlTimer);
    for (int i = 0; i < liste.GetAnzahl(); ++i)
        EXPECT_FALSE(liste.IstGeplant(i)) << i;

    // OnUpdateBefehl returns true for command 9215, and bAktiv tracks the selection: false with
    // two rows, true with the one methods record.
    CBefehlStatus status;
    ASSERT_TRUE(ansicht->OnUpdateBefehl(9215, status));
    EXPECT_FALSE(status.bAktiv);
    // No timer is fired after this selection, yet bAktiv changes; the update reads the current
    // selection directly.
    Waehle(*ansicht, {ersteOben ? 0 : 1}, ersteOben ? 0 : 1);
    ansicht->OnUpdateBefehl(9215, status);
    EXPECT_TRUE(status.bAktiv);
    ansicht->OnUpdateBefehl(9206, status);
    EXPECT_FALSE(status.bAktiv);
}

TEST_F(TestmethodenTest, FlakinessStoresLineStatisticsAndToken)
{
    struct Fall
    {
        const char *status;
        const char *zeile;
        const char *statistik;
        const char *token;
    };
    // Each case maps the dialog's status to the summary line in part 10 of field 23, the
    // statistics value in part 11 of field 10 and the token. Status 8 ends the line with @2, 9
    // with @1 and marks the value 12.3_*, 1 with a blank, and 0 leaves the line empty but still
    // stores value and token.
    const Fall faelle[] = {
        {"8", "Plattigkeitskennzahl [%]:@@12.3@<= 20@2", "12.3", "[VA_PLATT:8]"},
        {"9", "Plattigkeitskennzahl [%]:@@12.3@<= 20@1", "12.3_*", "[VA_PLATT:9]"},
        {"1", "Plattigkeitskennzahl [%]:@@12.3@<= 20@ ", "12.3", "[VA_PLATT:1]"},
        {"0", "", "12.3", "[VA_PLATT:0]"},
    };
    auto ansicht = AnsichtMit(vectorOf(Methodenversuch(
        "0001", [](CVersuch &v) { v.SetFeld(23, "0|1|2|3|4|5|6|7|8|9|10|250.0|40.0"); })));
    CVersuch &v = Zeile(*ansicht, 0);
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.status);
        // The date is reset before each run, so the comparison with today shows that every OK
        // writes it again.
        v.SetFeldTeil(1, 6, "20000101");
        PlattStandin *gesehen = nullptr;
        std::string anforderung, rueckstand, pruefnr;
        auto fahrer = Fahrer<PlattStandin>([&](PlattStandin &d) {
            gesehen = &d;
            anforderung = d.m_strAnforderung;
            rueckstand = d.m_strRueckstand80;
            pruefnr = d.m_strPruefNr;
            EXPECT_EQ(d.m_pVersuch, &v);
            // Parts 4 to 6 of this data string (480, 59, 12.3) are not read back here; only the
            // key figure and status drive the checked parts.
            d.m_strDaten = "500|a@|b@|c@|480|59|12.3|0.1";
            d.m_strPlattigkeit = "12.3";
            d.m_strStatus = f.status;
            return true;
        });
        testmethoden::Plattigkeit<PlattStandin>(*ansicht);
        ASSERT_NE(gesehen, nullptr);
        EXPECT_EQ(anforderung, "20_LE");
        EXPECT_EQ(rueckstand, "250.0");
        EXPECT_EQ(pruefnr, "7-12-0001");
        EXPECT_EQ(v.GetFeldTeil(23, 10), f.zeile);
        EXPECT_EQ(v.GetFeldTeil(10, 11), f.statistik);
        EXPECT_EQ(v.GetFeldTeil(23, 9), "20_LE");
        EXPECT_EQ(v.GetFeldTeil(23, 6), "12.3");
        EXPECT_NE(v.GetFeldTeil(29, 0).find(f.token), std::string::npos);
        EXPECT_EQ(v.GetFeldTeil(1, 6), GetHeuteDatum());
        // The token is found in data.db, so each OK also saves the store.
        EXPECT_NE(DataDb().find(f.token), std::string::npos);
    }
    // The masses of the two sieves were handed in from the stored field and kept.
    EXPECT_EQ(v.GetFeldTeil(23, 11), "250.0");
    EXPECT_EQ(v.GetFeldTeil(23, 12), "40.0");
}

// The buttons follow a stored result at once: the row's change is an item change of the list.
TEST_F(TestmethodenTest, ButtonsShowTheNewStatusBeforeTheSelectionChanges)
{
    auto ansicht = AnsichtMit(vectorOf(Methodenversuch("0001")));
    CButtonListbox &knoepfe = ansicht->GetSchaltflaechen();
    ASSERT_EQ(knoepfe.m_mapStatus.at("VA_PLATT"), "0");
    ASSERT_EQ(knoepfe.m_mapStatus.at("VA_GRUND"), "8");
    {
        auto fahrer = Fahrer<PlattStandin>([](PlattStandin &d) {
            d.m_strPlattigkeit = "12.3";
            d.m_strStatus = "8";
            return true;
        });
        testmethoden::Plattigkeit<PlattStandin>(*ansicht);
    }
    // The timer is asserted to fire after the handler, with no change of selection; after it, the
    // status map shows the stored 8.
    ASSERT_TRUE(ansicht->fireTimer(CForm1View::kAuswahlTimer));
    EXPECT_EQ(knoepfe.m_mapStatus.at("VA_PLATT"), "8");

    // The base data opened by a double click: complete, so status "1".
    {
        // Filling these three base-data fields and pressing OK turns the VA_GRUND token from 8
        // into 1, while VA_PLATT keeps its 8.
        pf::ModalDriverScope fahrer([](pf::ModalDialog &w) {
            w.setText(CGrunddatenDlg::IDC_GEPRUEFT_DURCH, "Meier");
            w.setText(CGrunddatenDlg::IDC_ENTNAHMESTELLE, "Halde 4");
            w.setText(CGrunddatenDlg::IDC_ENTNAHME_DURCH, "Huber");
            w.press(pf::IdOk);
        });
        // The double click on row 0 opens the base-data dialog, which the driver above completes.
        emit ansicht->GetListe().doubleClicked(ansicht->GetModell().index(0, 0));
    }
    ASSERT_TRUE(ansicht->fireTimer(CForm1View::kAuswahlTimer));
    EXPECT_EQ(knoepfe.m_mapStatus.at("VA_GRUND"), "1");
    EXPECT_EQ(knoepfe.m_mapStatus.at("VA_PLATT"), "8");
}

TEST_F(TestmethodenTest, CancelLeavesRecordTokenDateAndStoreUnchanged)
{
    auto ansicht = AnsichtMit(vectorOf(Methodenversuch("0001")));
    // Saving first makes data.db exist, so comparing its bytes after Cancel shows that nothing was
    // saved.
    ansicht->SpeichereDaten();
    const std::string vorher = DataDb();
    CVersuch &v = Zeile(*ansicht, 0);
    std::vector<std::string> felder;
    for (int i = 0; i < CVersuch::kAnzFelder; ++i)
        felder.push_back(v.GetFeld(i));

    // The steps change data and status but return false, so the handler sees Cancel and must
    // discard both.
    auto fahrer = Fahrer<PlattStandin>([](PlattStandin &d) {
        d.m_strDaten = "geändert";
        d.m_strStatus = "8";
        return false;
    });
    testmethoden::Plattigkeit<PlattStandin>(*ansicht);
    for (int i = 0; i < CVersuch::kAnzFelder; ++i)
        EXPECT_EQ(v.GetFeld(i), felder[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(DataDb(), vorher);
}

TEST_F(TestmethodenTest, OrganicMatterIsAlwaysStatusOne)
{
    auto ansicht = AnsichtMit(vectorOf(Methodenversuch("0001")));
    CVersuch &v = Zeile(*ansicht, 0);
    // Status 9 and status 0 both end with token [VA_ORGAN:1] and "0" in part 15 of field 10.
    for (const char *status : {"9", "0"}) {
        auto fahrer = Fahrer<Standin>([&](Standin &d) {
            d.m_strDaten = "0|1|Farbe|Frei|1";
            d.m_strStatus = status;
            return true;
        });
        testmethoden::Organisch<Standin>(*ansicht);
        EXPECT_NE(v.GetFeldTeil(29, 0).find("[VA_ORGAN:1]"), std::string::npos) << status;
        EXPECT_EQ(v.GetFeldTeil(10, 15), "0");
    }
}

TEST_F(TestmethodenTest, FlowCoefficientGetsStoredPartsOrTheRequirement)
{
    struct Fall
    {
        const char *feld13;
        std::vector<std::string> einzelwerte;
        const char *anforderung;
        const char *referenz;
    };
    // With field 13 empty, the single values are empty and the requirement comes from the material
    // (35_LE). With a stored field, they come from parts 0 to 4 and the requirement from part 6
    // (30_LE). The reference time is 32.0 when part 11 is empty, and the stored 33 when part 11
    // holds it.
    const Fall faelle[] = {
        {"", {"", "", "", "", ""}, "35_LE", ""},
        {"30|31|32|||31|30_LE|||1.85||", {"30", "31", "32", "", ""}, "30_LE", "32.0"},
        {"30|31|32|||31|30_LE|||1.85||33", {"30", "31", "32", "", ""}, "30_LE", "33"},
    };
    auto ansicht = AnsichtMit(vectorOf(Methodenversuch("0001")));
    CVersuch &v = Zeile(*ansicht, 0);
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.feld13);
        // Field 13 is replaced before each run, so every case starts only from its own stored
        // parts.
        v.SetFeld(13, f.feld13);
        std::vector<std::string> einzelwerte;
        std::string anforderung, referenz;
        auto fahrer = Fahrer<FliessStandin>([&](FliessStandin &d) {
            einzelwerte.assign(std::begin(d.m_strEinzelwert), std::end(d.m_strEinzelwert));
            anforderung = d.m_strAnforderung;
            referenz = d.m_strReferenzFliesszeit;
            d.m_strFliesskoeffizient = "36";
            d.m_strRohdichte = "2.65";
            d.m_strStatus = "9";
            return true;
        });
        testmethoden::Fliesskoeffizient<FliessStandin>(*ansicht);
        EXPECT_EQ(einzelwerte, f.einzelwerte);
        EXPECT_EQ(anforderung, f.anforderung);
        EXPECT_EQ(referenz, f.referenz);
        EXPECT_EQ(v.GetFeldTeil(13, 5), "36");
        // Status 9 marks the statistics value with _*, and the summary line below ends with @1 for
        // the same status.
        EXPECT_EQ(v.GetFeldTeil(10, 12), "36_*");
        EXPECT_EQ(v.GetFeldTeil(13, 8), std::string("Fließkoeffizient [s]:@@36@") +
                                            FormatAnforderung(f.anforderung, 1) + "@1");
        // The density line carries the value with an empty requirement and ends in @0, whatever
        // the status.
        EXPECT_EQ(v.GetFeldTeil(13, 10), "Rohdichte Fließk. [Mg/m³]:@@2.65@@0");
    }
}

TEST_F(TestmethodenTest, ParticleShapeLinesOfBothDialogs)
{
    auto ansicht = AnsichtMit(vectorOf(Methodenversuch("0001")));
    CVersuch &v = Zeile(*ansicht, 0);
    // The material's mode "0": the simple dialog.
    {
        std::string material;
        auto fahrer = Fahrer<KornformEinfachStandin>([&](KornformEinfachStandin &d) {
            material = d.m_strMaterialDatensatz;
            d.m_strDaten = "0|x|20|||1.5|1";
            d.m_strStatus = "8";
            return true;
        });
        // The first type is the full dialog and the second the simple one; the material's VA_KORNF
        // entry decides which is shown without asking.
        testmethoden::Kornform<KornformStandin, KornformEinfachStandin>(*ansicht);
        EXPECT_EQ(material, kMaterial);
        EXPECT_EQ(v.GetFeldTeil(4, 24), "Kornform:@@1.5@<=20@2");
        EXPECT_EQ(v.GetFeldTeil(10, 10), "1.5");
        EXPECT_NE(v.GetFeldTeil(29, 0).find("[VA_KORNF:8]"), std::string::npos);
    }
    // Without an entry the user is asked; No opens the full dialog, whose fraction lines a
    // later result without verdict withdraws.
    v.SetFeld(25, "{0}{SDM-1|Kies 0/32|0.063 2 8 16 32}{}{}{}{[VA_PLATT|20_LE]}");
    // The new material has no VA_KORNF entry. Each run asks once; the answer No opens the full
    // dialog.
    for (const char *status : {"9", "1"}) {
        SCOPED_TRACE(status);
        pf::MessageScript boxen({pf::Answer::No});
        auto fahrer = Fahrer<KornformStandin>([&](KornformStandin &d) {
            EXPECT_EQ(d.m_pVersuch, &v);
            // Parts 4, 7 and 8 list fractions, values and marks joined by underscores; part 2
            // gives 25 and part 13 the key figure 14.
            d.m_strDaten = "0||25|||||||||||"; // parts 4, 7, 8, 13, 14 below
            CStringTool t(d.m_strDaten);
            t.SetField('|', 4, "4-8_8-16_16-32");
            t.SetField('|', 7, "10_30_5");
            t.SetField('|', 8, "1_0_x");
            t.SetField('|', 13, "14");
            t.SetField('|', 14, "1");
            d.m_strDaten = t;
            d.m_strStatus = status;
            return true;
        });
        testmethoden::Kornform<KornformStandin, KornformEinfachStandin>(*ansicht);
        ASSERT_EQ(boxen.boxes().size(), 1u);
        EXPECT_EQ(boxen.boxes()[0].text,
                  "Einfachen Kornform Dialog testen (sonst Standard Dialog) ?\n");
        const bool beurteilt = std::string(status) == "9";
        // Status 9 writes one line per fraction: 4-8 with value 10 and mark 1 ends @10@25@2, and
        // 8-16 with value 30 and mark 0 ends @30@25@1. The third fraction, marked x, leaves part
        // 11 empty. The following status 1 run clears the lines the status 9 run wrote.
        EXPECT_EQ(v.GetFeldTeil(4, 9), beurteilt ? "Kornform für [mm]:@4-8@10@25@2" : "");
        EXPECT_EQ(v.GetFeldTeil(4, 10), beurteilt ? "Kornform für [mm]:@8-16@30@25@1" : "");
        EXPECT_EQ(v.GetFeldTeil(4, 11), "");
        EXPECT_EQ(v.GetFeldTeil(4, 24), beurteilt ? "Kornformkennzahl:@@14@25@2" : "");
        // Part 10 of field 10 gets the key figure from part 13 in both runs, with or without a
        // verdict.
        EXPECT_EQ(v.GetFeldTeil(10, 10), "14");
    }
}

TEST_F(TestmethodenTest, AltOpensTheChosenTestViewOnlyThenEditingIsAllowedAgain)
{
    auto ansicht = AnsichtMit(
        vectorOf(Methodenversuch("0001"), Methodenversuch("0002"), Methodenversuch("0003")));
    // Rows 1 and 2 selected, the focus outside them: the first selected row is the one.
    Waehle(*ansicht, {1, 2}, 0);
    // Rows 1 and 2 are selected and the focus is on row 0; the dialog must get row 1's record.
    ansicht->fireTimer(CForm1View::kAuswahlTimer);
    CButtonListbox &liste = ansicht->GetSchaltflaechen();
    // The button index is asserted against its key, so the test stops if the list order changes.
    const int rohdichte = 12;
    ASSERT_EQ(liste.GetSchluessel(rohdichte), "VA_ROHDI");
    const auto oeffne = [&] {
        // Dispatch hands the key to the callback, which opens the self-storing dialog for the row
        // GetAuswahl reports.
        testmethoden::Dispatch(liste, rohdichte, [&](const std::string &key) {
            EXPECT_EQ(key, "VA_ROHDI");
            int zeile = -1;
            CVersuch *v = ansicht->GetAuswahl(zeile);
            testmethoden::SelbstSpeichernderDialog<Standin>(*ansicht, "VA_ROHDI", 0, v, zeile);
        });
    };

    int geoeffnet = 0;
    // Counts each dialog opened, records whether OK is enabled and which record the dialog got,
    // then sets status 1 and presses OK.
    const auto zaehle = [&](bool &okAn, CVersuch *&versuch) {
        return Fahrer<Standin>([&](Standin &d) {
            ++geoeffnet;
            okAn = d.controlEnabled(pf::IdOk);
            versuch = d.m_pVersuch;
            d.m_strStatus = "1";
            return true;
        });
    };
    bool okAn = true;
    CVersuch *versuch = nullptr;
    {
        // One driver serves both calls, so the count shows that the first call, without Alt,
        // opened nothing.
        auto fahrer = zaehle(okAn, versuch);
        oeffne(); // without Alt nothing opens
        EXPECT_EQ(geoeffnet, 0);
        liste.SetAlt(true);
        oeffne();
    }
    EXPECT_EQ(geoeffnet, 1);
    // OK is disabled in the view opened with Alt, so OK does not end the dialog, the driver
    // cancels it, and no VA_ROHDI token is written.
    EXPECT_FALSE(okAn);
    EXPECT_EQ(versuch, &Zeile(*ansicht, 1));
    // Editing is allowed again once the view-only dialog has closed.
    EXPECT_TRUE(IstBearbeitenErlaubt());
    EXPECT_EQ(Zeile(*ansicht, 1).GetFeldTeil(29, 0).find("VA_ROHDI"), std::string::npos);

    // The next dialog is editable again.
    liste.SetAlt(false);
    // The next handler without Alt shows an enabled OK, so the view-only state did not carry over.
    auto frei = Fahrer<PlattStandin>([&](PlattStandin &d) {
        okAn = d.controlEnabled(pf::IdOk);
        return false;
    });
    testmethoden::Plattigkeit<PlattStandin>(*ansicht);
    EXPECT_TRUE(okAn);
}

TEST_F(TestmethodenTest, ArmourstoneStoresOnlyWhatTheUserConfirmed)
{
    struct Fall
    {
        const char *name;
        int auswahl;        // chooser
        bool ok;            // the sheet ends with OK
        bool uebernommen;   // an Apply happened
        bool bearbeiten;    // editing allowed
        const char *feld26; // afterwards
    };
    // Case 1 stores the OK data. Case 2 stores nothing. Case 3 stores the applied copy though the
    // sheet is cancelled. Case 4 sets choice 0 and stores nothing. Case 5, with an Apply and
    // editing off, stores nothing.
    const Fall faelle[] = {
        {"ok", 1, true, false, true, "1|neu"},
        {"cancel after page switch", 2, false, false, true, ""},
        {"apply then cancel", 2, false, true, true, "2|angewandt"},
        {"chooser cancelled", 0, true, false, true, ""},
        {"view-only", 1, false, true, false, ""},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        Neu();
        auto ansicht = AnsichtMit(vectorOf(Methodenversuch("0001")));
        CVersuch &v = Zeile(*ansicht, 0);
        SetBearbeitenErlaubt(f.bearbeiten);
        // A single driver handles both dialogs: the chooser is detected by its type, and
        // everything else is treated as the sheet.
        pf::ModalDriverScope fahrer([&](pf::ModalDialog &w) {
            // The chooser always ends with Cancel after its choice is set; the handler reads
            // m_nAuswahl regardless of the button.
            if (auto *wahl = dynamic_cast<WahlStandin *>(&w)) {
                wahl->m_nAuswahl = f.auswahl;
                w.press(pf::IdCancel);
                return;
            }
            auto &sheet = w.as<SheetStandin>();
            // Each case builds a new record after Neu, so the first page always starts with empty
            // data.
            EXPECT_EQ(sheet.m_page1.m_strDaten, "");
            sheet.m_page1.m_strDaten = f.ok ? "1|neu" : "2|verworfen";
            sheet.m_page1.m_strStatus = "8";
            sheet.m_page1.m_bUebernommen = f.uebernommen;
            sheet.m_page1.m_strDatenUebernommen = "2|angewandt";
            sheet.m_page1.m_strStatusUebernommen = "9";
            w.press(f.ok ? pf::IdOk : pf::IdCancel);
            if (!w.hasEnded())
                w.press(pf::IdCancel);
        });
        // Both sheet parameters are the same Standin type, so choices 1 and 2 reach the same
        // driver code.
        testmethoden::Wasserbausteine<WahlStandin, SheetStandin, SheetStandin>(*ansicht);
        // Editing is turned back on before the checks, so a failing check does not leave later
        // cases read-only.
        SetBearbeitenErlaubt(true);
        EXPECT_EQ(v.GetFeld(26), f.feld26);
        // The token in field 29 and in data.db are present exactly when field 26 was stored.
        EXPECT_EQ(v.GetFeldTeil(29, 0).find("[VA_WBS:") != std::string::npos,
                  std::string(f.feld26) != "");
        EXPECT_EQ(DataDb().find("[VA_WBS:") != std::string::npos, std::string(f.feld26) != "");
    }
}

TEST_F(TestmethodenTest, DoubleClickOpensTheBaseDataAndSaves)
{
    auto ansicht = AnsichtMit(vectorOf(Methodenversuch("0001"), Methodenversuch("0002")));
    CExListCtrl &liste = ansicht->GetListe();
    std::string titel;
    // The driver records the caption and fills one base-data field.
    pf::ModalDriverScope fahrer([&](pf::ModalDialog &w) {
        titel = w.caption();
        w.setText(CGrunddatenDlg::IDC_ENTNAHMESTELLE, "Band 7");
        w.press(pf::IdOk);
    });
    Waehle(*ansicht, {1}, 1);
    emit liste.doubleClicked(ansicht->GetModell().index(1, 0));
    // The caption carries the composed number of the double-clicked row 1, taken from the view's
    // own order.
    EXPECT_EQ(titel, "Grunddaten    Prüf-Nr.: 7-12-" + Nummern(*ansicht)[1]);
    EXPECT_EQ(Zeile(*ansicht, 1).GetFeldTeil(1, 12), "Band 7");
    EXPECT_NE(DataDb().find("Band 7"), std::string::npos);
}

TEST_F(TestmethodenTest, EveryClickOpensArrowKeysDoNot)
{
    auto ansicht = AnsichtMit(vectorOf(Methodenversuch("0001")));
    CButtonListbox &liste = ansicht->GetSchaltflaechen();
    // At width 180, the point (50,14) falls inside item 0, whose row covers y 0 to 27.
    liste.resize(180, liste.height());
    int geoeffnet = 0;
    pf::ModalDriverScope fahrer([&](pf::ModalDialog &w) {
        ++geoeffnet;
        w.press(pf::IdCancel);
    });
    const QPoint grund(50, 14); // item 0, "VA_GRUND"
    // Two clicks in a row both open the dialog; each opens on release, not on press.
    for (int n = 1; n <= 2; ++n) {
        QMouseEvent druck(QEvent::MouseButtonPress, grund, liste.mapToGlobal(grund), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&liste, &druck);
        EXPECT_EQ(geoeffnet, n - 1); // the dialog waits for the release
        QMouseEvent los(QEvent::MouseButtonRelease, grund, liste.mapToGlobal(grund), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&liste, &los);
        EXPECT_EQ(geoeffnet, n);
    }
    // The Down key moves the current item to 1 without opening a dialog, so the count stays at 2.
    QKeyEvent runter(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&liste, &runter);
    EXPECT_EQ(liste.GetAktuell(), 1);
    EXPECT_EQ(geoeffnet, 2);

    // Alt held anywhere in the view makes every button clickable.
    QKeyEvent alt(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    // Alt pressed and released in the record list sets and clears the button list's Alt state.
    QApplication::sendEvent(&ansicht->GetListe(), &alt);
    EXPECT_TRUE(liste.IsAlt());
    QKeyEvent altLos(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QApplication::sendEvent(&ansicht->GetListe(), &altLos);
    EXPECT_FALSE(liste.IsAlt());
}

TEST_F(TestmethodenTest, DeleteAsksOnceAndFreesTheNumbers)
{
    // Each answer gets a fresh fixture with four records, of which rows 0, 1 and 3 are selected.
    for (pf::Answer antwort : {pf::Answer::No, pf::Answer::Cancel, pf::Answer::Yes}) {
        Neu();
        LegeAn({"0001", "0002", "0003", "0004"});
        auto ansicht = Ansicht();
        Waehle(*ansicht, {0, 1, 3}, 0);
        ansicht->fireTimer(CForm1View::kAuswahlTimer);
        pf::MessageScript boxen({antwort});
        // The one box asks with the count of marked records (3); No and Cancel both keep all four
        // records and write no data.db.
        ASSERT_TRUE(ansicht->press(1004));
        ASSERT_EQ(boxen.boxes().size(), 1u);
        EXPECT_EQ(boxen.boxes()[0].text, "Sie haben Datensätze markiert.\nSollen diese "
                                         "unwiderruflich gelöscht werden ?  (3)");
        // The style combines Yes/No/Cancel with the third button as default, so Enter cancels.
        EXPECT_EQ(boxen.boxes()[0].style, unsigned(pf::MbYesNoCancel | pf::MbDefault3));
        if (antwort != pf::Answer::Yes) {
            EXPECT_EQ(Nummern(*ansicht).size(), 4u);
            EXPECT_FALSE(std::filesystem::exists(daten() / "data.db"));
            continue;
        }
        // After Yes, one record remains; which one depends on the view's order, so its number is
        // read back.
        const std::vector<std::string> rest = Nummern(*ansicht);
        ASSERT_EQ(rest.size(), 1u);
        const std::string db = DataDb();
        EXPECT_NE(db.find("7-12-" + rest[0]), std::string::npos);
        // The number maps keep only the remaining record's number and id, so the deleted numbers
        // can be used again.
        EXPECT_EQ(m_lauf->m_mapPruefnummern, CSchluesselMenge({"7-12-" + rest[0]}));
        EXPECT_EQ(m_lauf->m_mapVersuchIds.size(), 1u);
        for (const char *nr : {"0001", "0002", "0003", "0004"}) {
            if (rest[0] != nr) {
                EXPECT_EQ(db.find(std::string("7-12-") + nr), std::string::npos) << nr;
            }
        }
    }
}

TEST_F(TestmethodenTest, FoldMovesTheListAndBack)
{
    auto ansicht = AnsichtMit(vectorOf(Methodenversuch("0001")));
    const auto rechts = [&](int id) {
        const QRect r = ansicht->control(id)->geometry();
        return r.x() + r.width();
    };
    const int links = ansicht->GetListe().geometry().x();
    // Unfolded, the record list starts 5 pixels right of control 1003's right edge.
    EXPECT_EQ(links, rechts(1003) + 5);

    // Folding hides the controls and changes the button text at once; the list moves only when the
    // fold timer fires.
    ansicht->press(1031);
    EXPECT_EQ(ansicht->text(1031), ">");
    for (int id : {1003, 1004, 1034, 1035, 1036, CForm1View::kSchaltflaechen})
        EXPECT_TRUE(ansicht->control(id)->isHidden()) << id;
    EXPECT_EQ(ansicht->GetListe().geometry().x(), links); // after the pause
    ASSERT_TRUE(ansicht->fireTimer(CForm1View::kEinklappTimer));
    EXPECT_EQ(ansicht->GetListe().geometry().x(), rechts(1031) + 5);

    // Unfolding moves the list back at once, and the hidden controls reappear only when the timer
    // fires: the reverse order of folding.
    ansicht->press(1031);
    EXPECT_EQ(ansicht->text(1031), "<");
    EXPECT_EQ(ansicht->GetListe().geometry().x(), links);
    EXPECT_TRUE(ansicht->control(1003)->isHidden()); // shown after the pause
    ASSERT_TRUE(ansicht->fireTimer(CForm1View::kEinklappTimer));
    for (int id : {1003, 1004, 1034, 1035, 1036, CForm1View::kSchaltflaechen})
        EXPECT_FALSE(ansicht->control(id)->isHidden()) << id;
}

TEST_F(TestmethodenTest, MaterialSearchAddsTestsOfTheSameTowerAndPlant)
{
    // Sets part 0 of field 6 and part 15 of field 1; 0001 and 0002 match in both, 0003 differs in
    // the second and 0004 in the first.
    const auto turm = [](const char *t, const char *werk) {
        return [=](CVersuch &v) {
            v.SetFeldTeil(6, 0, t);
            v.SetFeldTeil(1, 15, werk);
        };
    };
    auto ansicht = AnsichtMit(
        vectorOf(Versuch("0001", turm("2 8 16", "12")), Versuch("0002", turm("2 8 16", "12")),
                 Versuch("0003", turm("2 8 16", "13")), Versuch("0004", turm("4 8", "12"))));
    const std::vector<std::string> nummern = Nummern(*ansicht);
    const auto zeile = [&](const char *nr) {
        return static_cast<int>(std::find(nummern.begin(), nummern.end(), nr) - nummern.begin());
    };
    Waehle(*ansicht, {zeile("0001")}, zeile("0001"));
    ansicht->fireTimer(CForm1View::kAuswahlTimer);
    // Another row joins the selection without a selection update: it stays selected.
    ansicht->GetListe().selectionModel()->select(ansicht->GetModell().index(zeile("0004"), 0),
                                                 QItemSelectionModel::Select |
                                                     QItemSelectionModel::Rows);
    // The search adds 0002 for 0001 and keeps the manually selected 0004; 0003 is not added.
    ansicht->press(1039);
    std::vector<int> erwartet = {zeile("0001"), zeile("0002"), zeile("0004")};
    // GetAusgewaehlteZeilen is compared with the rows in ascending order, so the expectation is
    // sorted.
    std::sort(erwartet.begin(), erwartet.end());
    EXPECT_EQ(ansicht->GetAusgewaehlteZeilen(), erwartet);
}

TEST(Materialuebernahme, CompareCopiesWithTheDefinitionList)
{
    const std::vector<std::string> liste = {"{0}{SDM-1|Kies alt|}", "{0}{SDM-1|Kies neu|}",
                                            " Überschrift", " ", "{0}{SDM-2|Sand|}"};
    // The list's header and blank lines are mixed with definitions. The result has one replace
    // entry per copy, with "" where nothing changes.
    const CMaterialAbgleich a = GleicheMaterialAb(
        liste, {"{0}{SDM-1|Kies alt|}", "{0}{SDM-2|Sand|}", "{0}{SDM-9|Split|}",
                "{0}{SDM-9|Split anders|}", "", "{0}{X-DBDBDB-7|Katalog|}", "{0}{SDM-3|Neu|}"});
    // A later line with the same identifier and another text still replaces the copy.
    EXPECT_EQ(a.ersetzen,
              (std::vector<std::string>{"{0}{SDM-1|Kies neu|}", "", "", "", "", "", ""}));
    // Only new identifiers are added, each once: the second SDM-9 line and the catalogue line
    // X-DBDBDB-7 are not added, and the empty copy adds nothing.
    EXPECT_EQ(a.hinzufuegen, (std::vector<std::string>{"{0}{SDM-9|Split|}", "{0}{SDM-3|Neu|}"}));

    std::vector<std::string> zeilen = {"[VERSION=3001]", "DATA_START", "a", "DATA_STOP", "x"};
    // The new lines go directly before DATA_STOP; the text after it stays.
    EXPECT_TRUE(FuegeVorDatenendeEin(zeilen, {"n1", "n2"}));
    EXPECT_EQ(zeilen, (std::vector<std::string>{"[VERSION=3001]", "DATA_START", "a", "n1", "n2",
                                                "DATA_STOP", "x"}));
    std::vector<std::string> ohne = {"DATA_START", "a"};
    // Without DATA_STOP, the call returns false and leaves the lines unchanged.
    EXPECT_FALSE(FuegeVorDatenendeEin(ohne, {"n1"}));
    EXPECT_EQ(ohne.size(), 2u);
}

TEST_F(TestmethodenTest, TakingDefinitionsOfTestsIntoTheFile)
{
    // The own definition SDM-5 is not in the file, and the catalogue definition AB-DBDBDB-99 is
    // one that must not be added.
    const std::string eigen = "{0}{SDM-5|Splitt 2/8|2 8}{}{}{}{}";
    const std::string katalog = "{0}{AB-DBDBDB-99|weg|}{}{}{}{}";
    const fs::path datei = daten() / "lithspec" / "material_def.dat";
    const std::string inhalt = "[VERSION=3001]\r\nDATA_START\r\n{0}{SDM-1|Kies|}{}{}{}{}\r\n"
                               "DATA_STOP\r\n";
    fs::create_directories(datei.parent_path());
    pmtest::writeBytes(datei, inhalt);
    auto mit = [](const std::string &def) { return [def](CVersuch &v) { v.SetFeld(25, def); }; };
    // Records 0001 and 0002 share the missing definition, 0003 has the catalogue one, and 0004
    // holds SDM-1 with a text that differs from the file.
    auto ansicht = AnsichtMit(vectorOf(Versuch("0001", mit(eigen)), Versuch("0002", mit(eigen)),
                                       Versuch("0003", mit(katalog)),
                                       Versuch("0004", mit("{0}{SDM-1|alt|}"))));
    const auto alle = [&] {
        std::vector<std::string> f;
        for (int i = 0; i < 4; ++i)
            f.push_back(Zeile(*ansicht, i).GetFeld(25));
        return f;
    };

    // Two tests with the same missing definition and one with a catalogue definition.
    const std::vector<std::string> nummern = Nummern(*ansicht);
    std::vector<int> ohneAlt;
    for (int i = 0; i < 4; ++i)
        if (nummern[static_cast<std::size_t>(i)] != "0004")
            ohneAlt.push_back(i);
    // Selection is set through the selection model, so the view's own selection update does not
    // run.
    QItemSelectionModel *auswahl = ansicht->GetListe().selectionModel();
    auswahl->clearSelection();
    for (int z : ohneAlt)
        auswahl->select(ansicht->GetModell().index(z, 0),
                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const std::vector<std::string> vorher = alle();
    pf::MessageScript boxen;
    // The shared definition is added to the file once and the catalogue one not at all; the
    // records stay unchanged and nothing is saved.
    ansicht->OnBefehl(9005);
    EXPECT_EQ(pmtest::readBytes(datei), "[VERSION=3001]\r\nDATA_START\r\n{0}{SDM-1|Kies|}{}{}{}{}"
                                        "\r\n" +
                                            eigen + "\r\nDATA_STOP\r\n");
    EXPECT_EQ(alle(), vorher);
    EXPECT_FALSE(fs::exists(daten() / "data.db"));

    // An edited definition replaces the copy and saves; the file stays as it is.
    pmtest::writeBytes(datei, inhalt);
    // All four rows are selected. The first three already hold the file's definition, and 0004
    // holds the differing SDM-1 text.
    Waehle(*ansicht, {0, 1, 2, 3}, 0);
    for (int i = 0; i < 4; ++i)
        if (nummern[static_cast<std::size_t>(i)] != "0004")
            Zeile(*ansicht, i).SetFeld(25, "{0}{SDM-1|Kies|}{}{}{}{}");
    // 0004's copy is replaced by the file's line and the change is saved, while the file keeps its
    // bytes.
    ansicht->OnBefehl(9005);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Zeile(*ansicht, i).GetFeld(25), "{0}{SDM-1|Kies|}{}{}{}{}") << i;
    EXPECT_EQ(pmtest::readBytes(datei), inhalt);
    EXPECT_NE(DataDb().find("SDM-1|Kies|"), std::string::npos);

    // No file: nothing, and nothing is shown.
    fs::remove(datei);
    // With no file, the command writes nothing, creates no file and shows no box.
    Zeile(*ansicht, 0).SetFeld(25, eigen);
    ansicht->OnBefehl(9005);
    EXPECT_FALSE(fs::exists(datei));
    EXPECT_TRUE(boxen.boxes().empty());
}

TEST_F(TestmethodenTest, FailedWriteOfTheDefinitionFileIsReported)
{
    const fs::path datei = daten() / "lithspec" / "material_def.dat";
    const std::string inhalt = "DATA_START\r\nDATA_STOP\r\n";
    fs::create_directories(datei.parent_path());
    pmtest::writeBytes(datei, inhalt);
    auto ansicht = AnsichtMit(vectorOf(
        Versuch("0001", [](CVersuch &v) { v.SetFeld(25, "{0}{SDM-5|Splitt|}{}{}{}{}"); })));
    pf::MessageScript boxen;
    // The fault makes the rename step of saving this file fail.
    pf::setSaveFault(pf::SaveFault::Rename, "material_def.dat");
    ansicht->OnBefehl(9005);
    // The fault is cleared before the assertions, so an early return from ASSERT_EQ cannot leave
    // it set for later tests.
    pf::setSaveFault(pf::SaveFault::None);
    ASSERT_EQ(boxen.boxes().size(), 1u);
    // The box starts with the command number and the file's path, and the file keeps its earlier
    // bytes.
    EXPECT_TRUE(boxen.boxes()[0].text.starts_with("ERROR 9005\n\n[" + datei.string() + "] "));
    EXPECT_EQ(pmtest::readBytes(datei), inhalt);
}

TEST_F(TestmethodenTest, OtherProgramsAndTheirRefusal)
{
    auto ansicht = AnsichtMit(vectorOf(Methodenversuch("0001")));
    struct Fall
    {
        int befehl;
        bool siebprogramm;
        const char *meldung; // beginning of the one box shown, "" for none
    };
    // Without the sieve program running, 9001 reports a start failure and 9003 shows nothing. With
    // it running, 9001, 9003 and 9204 each show one box asking to end it first.
    const Fall faelle[] = {
        // Neither program lies beside the test program.
        {9001, false, "Externes Programm konnte nicht gestartet werden.\nFehler-Nummer:"},
        {9003, false, ""},
        {9001, true, "Beenden Sie bitte zuerst das Kornsummenlinienprogramm!"},
        {9003, true, "Beenden Sie bitte zuerst das Kornsummenlinienprogramm!"},
        // Crushed particles on the focused row wait for the sieve analysis as well.
        {9204, true, "Beenden Sie bitte zuerst das Kornsummenlinienprogramm!"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.befehl);
        // The flag is set on the fixture's run state for each case and reset after the loop.
        m_lauf->m_bKornsummenlinieAktiv = f.siebprogramm;
        pf::MessageScript boxen;
        EXPECT_TRUE(ansicht->OnBefehl(f.befehl));
        // An empty message means the case expects no box at all.
        if (*f.meldung == 0) {
            EXPECT_TRUE(boxen.boxes().empty());
        } else {
            ASSERT_EQ(boxen.boxes().size(), 1u);
            EXPECT_TRUE(boxen.boxes()[0].text.starts_with(f.meldung)) << boxen.boxes()[0].text;
        }
    }
    m_lauf->m_bKornsummenlinieAktiv = false;
}

TEST_F(TestmethodenTest, EveryHandlerStoresItsFieldTokenAndSummary)
{
    using Handler = std::function<void(CForm1View &)>;
    // The handler is a std::function, so both handler instantiations and lambdas with extra
    // arguments fit in one table.
    struct Fall
    {
        const char *key;
        Handler handler;
        int feld;
        std::function<void(CVersuch &)> versuch;                  // material and fields before
        std::vector<std::pair<std::string, std::string>> gegeben; // member -> value handed in
        std::vector<std::tuple<int, int, std::string>> danach;    // further parts after OK
    };
    // Sets the material reference in field 5, 2500 in part 2 of field 18, the seven masses in part
    // 0 of field 27, and the material entries for VA_RCZUS and VA_ALKALI.
    const auto material = [](const char *referenz) {
        return [=](CVersuch &v) {
            v.SetFeld(5, std::string(";;Stoff;;;;;;") + referenz);
            v.SetFeldTeil(18, 2, "2500");
            v.SetFeldTeil(27, 0, "1;2;3;4;5;6;7");
            v.SetFeld(25,
                      "{0}{SDM-1|x|}{}{}{}{[VA_RCZUS|Beton@Ziegel|90_GE@10_LE][VA_ALKALI|2|1]}");
        };
    };
    // Where a handler takes two dialog types, the reference decides which one is shown. Without a
    // catalogue reference, recycling gets its parts and targets from the material entry, and with
    // statistics 42 and status 9 writes 42_*. With the RC reference it gets mixture 1 and leaves
    // that part empty. For the GS_KORNFORM case with the BK reference, p1, p3 and status 9 give
    // Kornform:@@p1@p3@1.
    const Fall faelle[] = {
        {"VA_PETRO", &testmethoden::Petrographie<AllesStandin>, 21, material(""), {}, {}},
        {"VA_RCZUS",
         &testmethoden::Recycling<AllesStandin, KeinDialog>,
         15,
         material(""),
         {{"Bestandteile", "Beton@Ziegel"}, {"Sollwerte", "90_GE@10_LE"}},
         {{10, 25, "42_*"}}},
        {"VA_RCZUS",
         &testmethoden::Recycling<KeinDialog, AllesStandin>,
         15,
         material("[SDM-DBDBDB-RC-1]"),
         {{"Korngemisch", "1"}},
         {{10, 25, ""}}},
        {"VA_ALKALI",
         &testmethoden::Alkali<AllesStandin>,
         24,
         material(""),
         {{"Massen", "1;2;3;4;5;6;7"}, {"AnforderungEintrag", "VA_ALKALI|2|1"}},
         {}},
        {"VA_GS_KORNFORM",
         &testmethoden::KornformGleisschotter<AllesStandin, KeinDialog>,
         12,
         material("[SDM-DBDBDB-GS-1]"),
         {{"Material", ";;Stoff;;;;;;[SDM-DBDBDB-GS-1]"}},
         {}},
        {"VA_GS_KORNFORM",
         &testmethoden::KornformGleisschotter<KeinDialog, AllesStandin>,
         12,
         material("[SDM-DBDBDB-BK-1]"),
         {},
         {{4, 2, "Kornform:@@p1@p3@1"}}},
        {"VA_100MM",
         [](CForm1View &a) { testmethoden::FeldDialog<AllesStandin>(a, "VA_100MM", 16, 0); },
         16,
         material(""),
         {{"Material", ";;Stoff;;;;;;"}, {"Gesamtmasse", "2500"}},
         {}},
        {"VA_GS_UMWELT",
         [](CForm1View &a) { testmethoden::FeldDialog<AllesStandin>(a, "VA_GS_UMWELT", 22, 9209); },
         22,
         material(""),
         {},
         {}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.key);
        Neu();
        auto ansicht = AnsichtMit(vectorOf(Methodenversuch("0001", f.versuch)));
        CVersuch &v = Zeile(*ansicht, 0);
        // The preset field must reach the dialog unchanged as m_strDaten, which the driver checks.
        v.SetFeld(f.feld, "alt|text");
        std::map<std::string, std::string> gegeben;
        auto fahrer = Fahrer<AllesStandin>([&](AllesStandin &d) {
            EXPECT_EQ(d.m_strPruefNr, "7-12-0001");
            EXPECT_EQ(d.m_strDaten, "alt|text");
            gegeben = {{"Bestandteile", d.m_strBestandteile},
                       {"Sollwerte", d.m_strSollwerte},
                       {"Korngemisch", std::to_string(d.m_nKorngemisch)},
                       {"Massen", d.m_strMassen},
                       {"AnforderungEintrag", d.m_strAnforderungEintrag},
                       {"Material", d.m_strMaterial},
                       {"Gesamtmasse", d.m_strGesamtmasse}};
            d.m_strDaten = "p0|p1|p2|p3";
            d.m_strStatistik = "42";
            d.m_strStatus = "9";
            return true;
        });
        f.handler(*ansicht);
        // A non-empty map proves that AllesStandin was the dialog shown, not the other type
        // parameter.
        ASSERT_FALSE(gegeben.empty());
        for (const auto &[member, wert] : f.gegeben)
            EXPECT_EQ(gegeben[member], wert) << member;
        EXPECT_EQ(v.GetFeld(f.feld), "p0|p1|p2|p3");
        // Each case stores the dialog's data in its own field and adds a token with the key and
        // status 9.
        EXPECT_NE(v.GetFeldTeil(29, 0).find(std::string("[") + f.key + ":9]"), std::string::npos);
        for (const auto &[feld, teil, wert] : f.danach)
            EXPECT_EQ(v.GetFeldTeil(feld, teil), wert) << feld << "," << teil;
        EXPECT_NE(DataDb().find(std::string("[") + f.key + ":9]"), std::string::npos);
    }
}

TEST_F(TestmethodenTest, DialogsWritingTheirOwnFieldGetOnlyTheToken)
{
    auto ansicht = AnsichtMit(vectorOf(Methodenversuch("0001")));
    CVersuch &v = Zeile(*ansicht, 0);
    // Cancel runs first: the token is not written and nothing reaches data.db. Then OK writes
    // [VA_SANDEQ:7] and saves the dialog's own field.
    for (bool ok : {false, true}) {
        auto fahrer = Fahrer<VersuchStandin>([&](VersuchStandin &d) {
            EXPECT_EQ(d.m_pVersuch, &v);
            d.m_pVersuch->SetFeldTeil(31, 0, "selbst");
            d.m_strStatus = "7";
            return ok;
        });
        int zeile = -1;
        CVersuch *gewaehlt = ansicht->GetAuswahl(zeile);
        // The handler gets the record and row from GetAuswahl, not from its own lookup.
        testmethoden::SelbstSpeichernderDialog<VersuchStandin>(*ansicht, "VA_SANDEQ", 0, gewaehlt,
                                                               zeile);
        EXPECT_EQ(v.GetFeldTeil(29, 0).find("[VA_SANDEQ:7]") != std::string::npos, ok);
        EXPECT_EQ(DataDb().find("selbst") != std::string::npos, ok);
    }
}

TEST_F(TestmethodenTest, ShippedHandlersChangeNothingWithoutOk)
{
    auto ansicht = AnsichtMit(vectorOf(Methodenversuch("0001")));
    const CVersuch &v = Zeile(*ansicht, 0);
    std::vector<std::string> felder;
    for (int i = 0; i < CVersuch::kAnzFelder; ++i)
        felder.push_back(v.GetFeld(i));
    pf::MessageScript boxen;
    // Every dialog is cancelled, and boxes are answered by a script with no preset answers.
    pf::ModalDriverScope fahrer([](pf::ModalDialog &w) { w.press(pf::IdCancel); });
    // Each method key is run through FuehreTestmethodeAus, and all fields are compared after each
    // one.
    for (const char *key : kTestmethoden) {
        if (std::string(key) == "VA_SIEBL")
            continue;
        SCOPED_TRACE(key);
        ansicht->FuehreTestmethodeAus(key);
        for (int i = 0; i < CVersuch::kAnzFelder; ++i)
            EXPECT_EQ(v.GetFeld(i), felder[static_cast<std::size_t>(i)]) << i;
    }
    // No handler saved, so data.db is never created.
    EXPECT_FALSE(std::filesystem::exists(daten() / "data.db"));
}

TEST_F(TestmethodenTest, DefinitionsLeaveTheRecordHandedToTheSieveAnalysis)
{
    const fs::path datei = daten() / "lithspec" / "material_def.dat";
    fs::create_directories(datei.parent_path());
    pmtest::writeBytes(datei, "DATA_START\r\n{0}{SDM-1|Kies neu|}\r\nDATA_STOP\r\n");
    const auto alt = [](CVersuch &v) { v.SetFeld(25, "{0}{SDM-1|Kies alt|}"); };
    auto ansicht = AnsichtMit(vectorOf(Versuch("0001", alt), Versuch("0002", alt)));
    Waehle(*ansicht, {0, 1}, 0);
    // Row 0 is the record handed to the running sieve program.
    m_lauf->m_bKornsummenlinieAktiv = true;
    m_lauf->m_pSiebVersuch = &Zeile(*ansicht, 0);
    pf::MessageScript boxen;
    // The definitions are taken over with both rows selected; only row 1 gets the new text.
    ansicht->OnBefehl(9005);
    m_lauf->m_bKornsummenlinieAktiv = false;
    m_lauf->m_pSiebVersuch = nullptr;
    // The record held by the sieve program keeps its old definition, and no box reports the skip.
    EXPECT_EQ(Zeile(*ansicht, 0).GetFeld(25), "{0}{SDM-1|Kies alt|}");
    EXPECT_EQ(Zeile(*ansicht, 1).GetFeld(25), "{0}{SDM-1|Kies neu|}");
    EXPECT_TRUE(boxen.boxes().empty());
}
