/*
 * Tests the secondary-test detail dialogs and the grading-requirement dialog with its sieve and
 * category subdialogs, all run modally with a callback that plays the user. Each dialog reads its
 * details string when it opens and writes the normalised form back only when OK ends it. Numeric
 * fields are rounded or normalised when they lose focus or are typed into. Oeffne and
 * ModalDriverScope install the callback for the next modal loop. Drehbuch chains callbacks for
 * nested dialogs by template id. Anforderungsdialog pairs an owned dialog with a getter for its
 * result so table-driven cases treat every dialog alike.
 */
#include "NebenDlgs.h"
#include "SiebanforderungDlg.h"
#include "platform/MessageBox.h"

#include "GelieferteDaten.h"
#include "lithspec_support.h"

using namespace lithspec;
using A = CSiebanforderungDlg;

namespace {

// Opens the dialog, lets the step act and returns the dialog's result.
int Oeffne(pf::ModalDialog &dlg, const std::function<void(pf::ModalDialog &)> &schritt)
{
    // When the step leaves the dialog open, Cancel ends it so doModal returns instead of waiting
    // for input.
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
    // The stored value is shown as it stands, with a comma; _GE shows as ">=". Leaving the field
    // rounds to one decimal with a point, 3.26 to 3.3.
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
    // With empty details, OK is refused until both value and relation are set. This dialog rounds
    // to whole numbers, so 12,5 becomes 13, and relation index 0 is written as _LT.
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
    // Deleting the only stored range leaves it in the list. A new range is placed before it,
    // keeping the digits as typed with comma turned to point: 4,0 and 8 give "4.0 - 8". The field
    // is emptied after Hinzu, and " 2,5 " is trimmed to 2.5.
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
    // Without stored ranges the list is hidden and Hinzu disabled, and OK writes empty maximum and
    // range fields.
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
    // Names and limits are two groups of twelve @-terminated fields. A typed limit is trimmed and
    // rounded to one decimal (5,25 to 5.3), and a ';' in a name becomes ','.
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
    // The stored 2 selects the first radio group's index 2. The button pressed then adds a third
    // field, 3, to the written entry.
    Oeffne(a, [](pf::ModalDialog &w) {
        EXPECT_EQ(w.radioIndex(CNebenAlkali::IDC_O), 2);
        EXPECT_EQ(w.radioIndex(CNebenAlkali::IDC_OF), 0);
        w.press(1078); // E I-OF
        w.press(pf::IdOk);
    });
    EXPECT_EQ(a.m_strDetails, "VA_ALKALI|2|3");

    CNebenSandeq q("VA_SANDEQ");
    // Even an untouched date is rewritten with two-digit day and month.
    q.m_strDetails = "VA_SANDEQ|_GE|55|60|7.3.2024";
    Oeffne(q, [](pf::ModalDialog &w) { w.press(pf::IdOk); });
    EXPECT_EQ(q.m_strDetails, "VA_SANDEQ|_GE|55|60|07.03.2024");
}

// The secondary-test entries of the shipped samples are what the details dialogs write: a user
// who opens one, leaves every field and confirms gets it back unchanged.
TEST(NebenDlgs, TheShippedEntriesAreWhatTheDialogsWrite)
{
    int mitDetails = 0;
    // Splitting the secondary-test field and building it again from the same codes must give the
    // original text.
    for (const std::string &zeile : geliefert::Materialien()) {
        CMaterialDef def;
        def.SetDatensatz(zeile);
        const std::string neben = def.GetWert("NEBENPRUEFUNGEN");
        const auto details = ZerlegeNebenpruefungen(neben);
        std::vector<std::string> codes;
        for (const auto &d : details)
            codes.push_back(d.first);
        EXPECT_EQ(BaueNebenpruefungen(codes, details), neben);
        for (const auto &[code, text] : details) {
            SCOPED_TRACE(def.GetWert("BEZEICHNUNG") + " " + text);
            // An entry that is only its code and '|' has no details to open.
            if (text == code + "|")
                continue;
            const auto dlg = ErzeugeNebenDlg(code, nullptr);
            ASSERT_TRUE(dlg);
            dlg->m_strDetails = text;
            ++mitDetails;
            EXPECT_EQ(Oeffne(*dlg,
                             [](pf::ModalDialog &w) {
                                 // Sending KillFocus to every control runs each field's
                                 // normalisation as if the user had left it.
                                 for (const int id : w.controlIds())
                                     w.command(id, pf::Notify::KillFocus);
                                 w.press(pf::IdOk);
                             }),
                      pf::IdOk);
            EXPECT_EQ(dlg->m_strDetails, text);
        }
    }
    // At least one entry must have been opened, or the loop would prove nothing.
    EXPECT_GT(mitDetails, 0);
}

class Anforderung : public LithspecOrdner
{
};

TEST_F(Anforderung, RelationsSievesAndCategories)
{
    // The sieve row holds 2.0 and 16.0. The entry has 16.0 as first sieve, 90_GE, and one known
    // and one unknown category.
    A dlg(m_dir.path());
    dlg.m_strTurm = "2.0 16.0";
    dlg.m_strEintrag = "16.0|90_GE||1|1|1|G<t>C<n>85/20<n>, Unbekannt||0";
    Drehbuch d;
    // Each dann registers the step for the next dialog with that template id, in opening order.
    // spiele runs the outer DoModal with them.
    d.dann(A::IDD,
           [](pf::ModalDialog &w) {
               EXPECT_EQ(w.text(A::IDC_BEZEICHNUNG), " "); // none stored: a blank
               EXPECT_FALSE(w.controlEnabled(A::IDC_UNTEN));
               // Relation "=" fixes the value at 100, read-only, and turns off the choice between
               // passing and retained. A second sieve 11.2 below the first 16.0 gets a message box
               // and OK is refused.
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
                  // The list preselects the stored first sieve by its prefix; choosing row 1 makes
                  // the first sieve 2.0.
                  EXPECT_EQ(w.currentIndex(CSiebDlg::IDC_LISTE), 2); // 16.0 by its prefix
                  w.choose(CSiebDlg::IDC_LISTE, 1);
                  w.press(pf::IdOk);
              })
        .dann(CKategorieDlg::IDD, [](pf::ModalDialog &w) {
            auto *alle = w.controlAs<QListWidget>(CKategorieDlg::IDC_ALLE);
            // The stored known category is chosen; the unknown one is gone.
            EXPECT_EQ(w.itemCount(CKategorieDlg::IDC_GEWAEHLT), 1);
            // Row 8's selection is undone, so only two of the three rows are added and the chosen
            // list reaches three.
            for (int i : {6, 7, 8}) {
                alle->setCurrentRow(i, QItemSelectionModel::Select);
                w.command(CKategorieDlg::IDC_ALLE, pf::Notify::SelChanged);
            }
            EXPECT_EQ(w.itemCount(CKategorieDlg::IDC_GEWAEHLT), 3);
            EXPECT_FALSE(alle->item(8)->isSelected());
            w.press(pf::IdOk);
        });
    d.spiele([&] { EXPECT_EQ(dlg.DoModal(), pf::IdOk); });
    // The unknown category is dropped, the new second sieve 11.2 is written last, and "=" is
    // written as _EQ.
    EXPECT_EQ(dlg.m_strEintrag,
              "2.0|100_EQ||1|0|1|G<t>C<n>85/20<n>, G<t>F<n>85<n>, G<t>F<n>80|11.2|0");
}

namespace {

// A requirement dialog as the editor opens it, with what OK hands back to the editor.
struct Anforderungsdialog
{
    // Owns the dialog; the getter reads through a raw pointer into it, so it may be called only
    // while dlg lives.
    std::unique_ptr<CpmDialog> dlg;
    std::function<std::string()> ergebnis;
};

// The extra arguments go to the dialog's constructor; CNebenSandeq takes its code there.
template <class D, class... Args> Anforderungsdialog Neben(const char *details, Args... args)
{
    auto d = std::make_unique<D>(args...);
    d->m_strDetails = details;
    auto *roh = d.get();
    return {std::move(d), [roh] { return roh->m_strDetails; }};
}

} // namespace

// Each limit field, typed into as a user does: letters are refused, the number stays.
TEST_F(Anforderung, EveryLimitFieldTakesOnlyNumbers)
{
    using B = CNebenBruchflaechigkeit2Dlg;
    using K = CNebenKornformDlg;
    using S = CNebenStofflZusammensetzungDlg;
    using Schritt = std::function<void(pf::ModalDialog &)>;
    struct Fall
    {
        std::function<Anforderungsdialog()> oeffne;
        int id;
        const char *getippt;
        const char *gezeigt;     // after the field is left
        const char *geschrieben; // after OK; null where another row shows the dialog's result
        Schritt vorher = {}, danach = {};
    };
    // Range entry 0-5 so that both the lower and upper limit fields are filled.
    const auto anforderung = [this] {
        auto d = std::make_unique<A>(m_dir.path());
        d->m_strTurm = "1.0 16.0";
        d->m_strEintrag = "1.0|0-5||1|0|1|||0";
        auto *roh = d.get();
        return Anforderungsdialog{std::move(d), [roh] { return roh->m_strEintrag; }};
    };
    // CSiebDlg's other-sieve field is disabled until list row 3 is chosen, so that case chooses it
    // first.
    const auto sieb = [] {
        auto d = std::make_unique<CSiebDlg>();
        d->m_strTurm = "1.0 16.0";
        auto *roh = d.get();
        return Anforderungsdialog{std::move(d), [roh] { return roh->m_strSieb; }};
    };
    const auto sandeq = [] {
        return Neben<CNebenSandeq>("VA_SANDEQ|_GE|55|60|7.3.2024", "VA_SANDEQ");
    };
    const auto bruch = [] { return Neben<B>("VA_BRUCH|-100|0-||4/8|-|-|-"); };
    const auto kornform = [] { return Neben<K>("VA_KORNF|20|1|8.0-11.2"); };
    const auto stoff = [] { return Neben<S>(""); };
    const Schritt anderesSieb = [](pf::ModalDialog &w) { w.choose(CSiebDlg::IDC_LISTE, 3); };
    const Schritt obereGrenze = [](pf::ModalDialog &w) { w.type(K::IDC_OBEN, "8"); };
    const Schritt untereGrenze = [](pf::ModalDialog &w) { w.type(K::IDC_UNTEN, "4"); };
    const Schritt hinzu = [](pf::ModalDialog &w) { w.press(K::IDC_HINZU); };
    // Letters are dropped and the digits kept, so "9x,5" gives 9.5. "abc" has no digits and leaves
    // the field at its old 5. Each dialog then writes in its own format: 7 becomes 7.0 in the
    // sieve dialog, 35 stays whole in the flow coefficient.
    std::vector<Fall> faelle = {
        {anforderung, A::IDC_UNTEN, "1q", "1", "1.0|1-5||1|0|1|||0"},
        {anforderung, A::IDC_WERT, "abc", "5", "1.0|0-5||1|0|1|||0"},
        {anforderung, A::IDC_WERT, "9x,5", "9.5", "1.0|0-9.5||1|0|1|||0"},
        {sieb, CSiebDlg::IDC_ANDERES, "sieb7q", "7.0", "7.0", anderesSieb},
        {[] { return Neben<CNeben100mmDlg>("VA_100MM|5.0_LE"); }, CNebenWertDlg::IDC_WERT, "6a",
         "6.0", "VA_100MM|6.0_LE"},
        {[] { return Neben<CNebenUWertDlg>("VA_UWERT|3.0_GE"); }, CNebenWertDlg::IDC_WERT, "U4,2",
         "4.2", "VA_UWERT|4.2_GE"},
        {[] { return Neben<CNebenWassergehaltDlg>("VA_WASSERG|0.5_LE"); }, CNebenWertDlg::IDC_WERT,
         "1%", "1.0", "VA_WASSERG|1.0_LE"},
        {[] { return Neben<CNebenPlattigkeitDlg>("VA_PLATT|20.0_LE"); }, CNebenWertDlg::IDC_WERT,
         "FI15", "15.0", "VA_PLATT|15.0_LE"},
        {[] { return Neben<CNebenFliesskoefizientDlg>("VA_FLIESSK|30_GE"); },
         CNebenWertDlg::IDC_WERT, "3s5", "35", "VA_FLIESSK|35_GE"},
        {sandeq, CNebenSandeq::IDC_MITTEL, "abc60x", "60", "VA_SANDEQ|_GE|60|60|07.03.2024"},
        {sandeq, CNebenSandeq::IDC_LETZTE, "6a2,5", "62.5", "VA_SANDEQ|_GE|55|62.5|07.03.2024"},
        {kornform, K::IDC_MAX, "2b,5", "2.5", "VA_KORNF|2.5|1|8.0-11.2"},
        {kornform, K::IDC_UNTEN, "x4", "4", "VA_KORNF|20|1|4-8_8.0-11.2", obereGrenze, hinzu},
        {kornform, K::IDC_OBEN, "8y", "8", "VA_KORNF|20|1|4-8_8.0-11.2", untereGrenze, hinzu},
    };
    // Columns 0 and 2 of every row in the breakage table take "x7". Only row 1, column 2 has its
    // written result checked, as -9.
    for (const auto &zeile : B::kZeilen)
        for (const int id : {zeile[0], zeile[2]})
            faelle.push_back({bruch, id, "x7", "7", nullptr});
    faelle.push_back({bruch, B::kZeilen[1][2], "9o", "9", "VA_BRUCH|-100|0-||4/8|-9|-|-"});
    // All twelve constituent limits take "l3" as 3.0. Only the last one's written entry is
    // checked.
    for (int i = 0; i < 12; ++i)
        faelle.push_back({stoff, S::IDC_GRENZE0 + i, "l3", "3.0", nullptr});
    faelle.push_back(
        {stoff, S::IDC_GRENZE0 + 11, "3cm", "3.0", "VA_RCZUS|@@@@@@@@@@@@|@@@@@@@@@@@3.0_LE@"});

    for (const Fall &f : faelle) {
        Anforderungsdialog a = f.oeffne();
        SCOPED_TRACE(std::to_string(a.dlg->templateId()) + " " + std::to_string(f.id) + " " +
                     f.getippt);
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            if (f.vorher)
                f.vorher(w);
            // type returns true: the field takes the input, and only its digits are kept.
            EXPECT_TRUE(w.type(f.id, f.getippt));
            EXPECT_EQ(w.text(f.id), f.gezeigt);
            if (f.danach)
                f.danach(w);
            w.press(pf::IdOk);
        });
        EXPECT_EQ(a.dlg->DoModal(), pf::IdOk);
        if (f.geschrieben) {
            EXPECT_EQ(a.ergebnis(), f.geschrieben);
        }
    }
}

// A limit that is no number (a lone point, typed as the start of ".5" and left so) is refused:
// the grading requirement keeps OK disabled, the other limit dialogs keep no "0.0" for it.
TEST_F(Anforderung, ALimitThatIsNoNumberIsRefused)
{
    using B = CNebenBruchflaechigkeit2Dlg;
    using K = CNebenKornformDlg;
    using S = CNebenStofflZusammensetzungDlg;
    // Returns a factory so each case builds a fresh dialog with its own entry.
    const auto anforderung = [this](const char *eintrag) {
        return [this, eintrag] {
            auto d = std::make_unique<A>(m_dir.path());
            d->m_strTurm = "1.0 16.0";
            d->m_strEintrag = eintrag;
            auto *roh = d.get();
            return Anforderungsdialog{std::move(d), [roh] { return roh->m_strEintrag; }};
        };
    };
    struct Fall
    {
        std::function<Anforderungsdialog()> oeffne;
        int id;
        bool ok;                 // OK ends the dialog
        const char *geschrieben; // what the editor gets back, unchanged where OK is refused
    };
    // A lone "." shows as empty. The grading and value dialogs refuse OK and keep their entry. The
    // others accept and write that limit empty: the particle-shape maximum 20 and the
    // sand-equivalent mean 55 disappear.
    const Fall faelle[] = {
        {anforderung("1.0|5_LE||1|0|1|||0"), A::IDC_WERT, false, "1.0|5_LE||1|0|1|||0"},
        {anforderung("1.0|0-5||1|0|1|||0"), A::IDC_UNTEN, false, "1.0|0-5||1|0|1|||0"},
        {anforderung("1.0|0-5||1|0|1|||0"), A::IDC_WERT, false, "1.0|0-5||1|0|1|||0"},
        {[] { return Neben<CNeben100mmDlg>("VA_100MM|5.0_LE"); }, CNebenWertDlg::IDC_WERT, false,
         "VA_100MM|5.0_LE"},
        {[] { return Neben<CNebenUWertDlg>("VA_UWERT|3.0_GE"); }, CNebenWertDlg::IDC_WERT, false,
         "VA_UWERT|3.0_GE"},
        {[] { return Neben<CNebenFliesskoefizientDlg>("VA_FLIESSK|30_GE"); },
         CNebenWertDlg::IDC_WERT, false, "VA_FLIESSK|30_GE"},
        {[] { return Neben<K>("VA_KORNF|20|0|"); }, K::IDC_MAX, true, "VA_KORNF||0|"},
        {[] { return Neben<B>("VA_BRUCH|-100|0-||4/8|-|-|-"); }, B::kZeilen[1][2], true,
         "VA_BRUCH|-100|0-||4/8|-|-|-"},
        {[] { return Neben<S>(""); }, S::IDC_GRENZE0, true, "VA_RCZUS|@@@@@@@@@@@@|@@@@@@@@@@@@"},
        {[] { return Neben<CNebenSandeq>("VA_SANDEQ|_GE|55|60|7.3.2024", "VA_SANDEQ"); },
         CNebenSandeq::IDC_MITTEL, true, "VA_SANDEQ|_GE||60|07.03.2024"},
    };
    for (const Fall &f : faelle) {
        Anforderungsdialog a = f.oeffne();
        SCOPED_TRACE(std::to_string(a.dlg->templateId()) + " " + std::to_string(f.id));
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            EXPECT_TRUE(w.type(f.id, "."));
            EXPECT_EQ(w.text(f.id), "");
            w.press(pf::IdOk);
            EXPECT_EQ(w.hasEnded(), f.ok);
            if (!w.hasEnded())
                w.press(pf::IdCancel);
        });
        // A refused OK is followed by Cancel, so the result is IdCancel and the entry is
        // unchanged.
        EXPECT_EQ(a.dlg->DoModal(), f.ok ? pf::IdOk : pf::IdCancel);
        EXPECT_EQ(a.ergebnis(), f.geschrieben);
    }
}
