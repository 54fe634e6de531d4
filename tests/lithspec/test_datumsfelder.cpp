/*
 * Types dates into the two date fields as a user would: the base-price date of the
 * material-definition editor and the date of the last suitability test in the sand-equivalent
 * dialog. The definition stores the date as yyyy-mm-dd and the requirement as dd.mm.yyyy. Felder
 * pairs each control id with a runner and a member pointer into Datum that picks the expected
 * column. The runner opens the dialog under a ModalDriverScope and returns the stored date, or
 * empty when the dialog is not confirmed. Text that is not a date must keep the dialog open with
 * one message box naming the field. The fixture points the profile at an ini file in the test
 * directory for each test.
 */
#include "Aussehen.h"
#include "Definition.h"
#include "MaterialDef.h"
#include "MaterialDefinitionDlg.h"
#include "NebenDlgs.h"
#include "_common_/StringTool.h"
#include "platform/DateField.h"
#include "platform/MessageBox.h"

#include "Tippen.h"
#include "lithspec_support.h"

#include <QApplication>
#include <QLineEdit>
#include <functional>
#include <string>
#include <vector>

// The dates of the material-definition program, typed into as a lab types: each written form,
// each way into the field and out of it, against what the definition keeps.

using namespace lithspec;
using pmtest::Hinaus;
using pmtest::Hinein;

namespace {

using Schritt = std::function<void(pf::ModalDialog &)>;

struct Datum
{
    // Two-digit years are read as 2025, digit runs of eight or six are split into day, month and
    // year, and commas act as separators.
    const char *getippt;
    const char *grundpreis; // as the definition keeps the base-price date
    const char *eignung;    // as the sand-equivalent requirement keeps its date
};
const Datum kDaten[] = {
    {"03.07.2025", "2025-07-03", "03.07.2025"}, {"3.7.2025", "2025-07-03", "03.07.2025"},
    {"03.07.25", "2025-07-03", "03.07.2025"},   {"3.7.25", "2025-07-03", "03.07.2025"},
    {"03072025", "2025-07-03", "03.07.2025"},   {"030725", "2025-07-03", "03.07.2025"},
    {"24.08.2025", "2025-08-24", "24.08.2025"}, {"24,8,25", "2025-08-24", "24.08.2025"},
};

// Every way in is combined with every way out for each date: 3 × 3 × 8 = 72 runs per field.
constexpr Hinein kHinein[] = {Hinein::Tab, Hinein::Klick, Hinein::AllesMarkiert};
constexpr Hinaus kHinaus[] = {Hinaus::Tab, Hinaus::Return, Hinaus::MausAufOk};

class Datumsfelder : public LithspecOrdner
{
protected:
    void SetUp() override
    {
        LithspecOrdner::SetUp();
        GetProfil().SetIniDatei(m_dir.path() / "pramo.ini");
        ASSERT_TRUE(Starte());
    }
    void TearDown() override
    {
        LithspecOrdner::TearDown();
        // The ini path is reset after the base teardown so no later test uses this test's
        // directory.
        GetProfil().SetIniDatei({});
    }

    // The base-price date of a new definition after the editor; empty when not confirmed.
    std::string Grundpreisdatum(const Schritt &schritt)
    {
        CMaterialDefinitionDlg dlg(*m_lauf);
        // The creation time 2020-01-01 is what an untouched field keeps, as the first check of the
        // main test expects.
        dlg.m_werte = WerteFuerNeu({2020, 1, 1, 8, 0, 0, 0});
        dlg.m_werte.name = "Kies 0/16";
        dlg.m_werte.grundpreis = "12.50";
        pf::ModalDriverScope treiber(schritt);
        if (dlg.DoModal() != pf::IdOk)
            return {};
        CMaterialDef def;
        // The edited values are written into a fresh definition, and GRUNDPRDAT is read back in
        // its stored form.
        SchreibeNeu(def, dlg.m_werte, "250703080000000");
        return def.GetWert("GRUNDPRDAT");
    }

    // The date of the last suitability test in the sand-equivalent requirement.
    static std::string Eignungsdatum(const Schritt &schritt)
    {
        CNebenSandeq dlg("VA_SANDEQ");
        // The date is field 4 of the '|'-separated details, counted from zero, which is why
        // GetField reads index 4 below.
        dlg.m_strDetails = "VA_SANDEQ|_GE|55|60|1.1.2020";
        pf::ModalDriverScope treiber(schritt);
        if (dlg.DoModal() != pf::IdOk)
            return {};
        return CStringTool(dlg.m_strDetails).GetField('|', 4);
    }

    struct Feld
    {
        const char *name;
        int id;
        std::function<std::string(const Schritt &)> lauf;
        const char *Datum::*erwartet;
    };
    std::vector<Feld> Felder()
    {
        // The base-price runner captures this because it needs the fixture's m_lauf. The
        // sand-equivalent runner is static and needs nothing.
        return {{"Grundpreis vom", CMaterialDefinitionDlg::IDC_DATUM,
                 [this](const Schritt &s) { return Grundpreisdatum(s); }, &Datum::grundpreis},
                {"Eignungsprüfung vom", CNebenSandeq::IDC_DATUM,
                 [](const Schritt &s) { return Eignungsdatum(s); }, &Datum::eignung}};
    }
};

TEST_F(Datumsfelder, EveryFormTypedEveryWayInAndOutIsStoredAsTheDateMeant)
{
    for (const Feld &f : Felder()) {
        // Untouched, the date stays.
        EXPECT_EQ(f.lauf([](pf::ModalDialog &d) { d.press(pf::IdOk); }),
                  f.erwartet == &Datum::grundpreis ? "2020-01-01" : "01.01.2020");
        for (const Hinein hinein : kHinein)
            for (const Hinaus hinaus : kHinaus)
                for (const Datum &datum : kDaten) {
                    SCOPED_TRACE(std::string(f.name) + " " + pmtest::Name(hinein) + " " +
                                 datum.getippt + " " + pmtest::Name(hinaus));
                    // MessageScript collects every message box shown while it lives; none may
                    // appear for a valid date.
                    pf::MessageScript boxen;
                    bool beendet = false;
                    const std::string gespeichert = f.lauf([&](pf::ModalDialog &d) {
                        pmtest::ZeigeAktiv(d);
                        QWidget *feld = d.control(f.id);
                        pmtest::GeheHinein(feld, hinein);
                        pmtest::Tippe(QString::fromUtf8(datum.getippt));
                        pmtest::GeheHinausUndOk(feld, d.control(pf::IdOk), hinaus);
                        // The end state is recorded before Cancel, so a dialog that stayed open
                        // fails the check but still closes.
                        beendet = d.hasEnded();
                        if (!beendet)
                            d.press(pf::IdCancel);
                    });
                    EXPECT_TRUE(beendet);
                    EXPECT_TRUE(boxen.boxes().empty());
                    EXPECT_EQ(gespeichert, datum.*f.erwartet);
                }
    }
}

TEST_F(Datumsfelder, ATextThatIsNoDateKeepsTheEditorOpenNamingTheField)
{
    for (const Feld &f : Felder())
        for (const char *getippt : {"31.02.2025", "03.13.2025", "3.7.", "gestern", ""}) {
            SCOPED_TRACE(std::string(f.name) + " \"" + getippt + "\"");
            pf::MessageScript boxen;
            std::string gezeigt, name;
            const std::string gespeichert = f.lauf([&](pf::ModalDialog &d) {
                pmtest::ZeigeAktiv(d);
                QWidget *feld = d.control(f.id);
                pmtest::GeheHinein(feld, Hinein::Klick);
                // The empty case clears the field with Delete instead of typing.
                if (*getippt)
                    pmtest::Tippe(QString::fromUtf8(getippt));
                else
                    pmtest::Taste(feld, Qt::Key_Delete);
                pmtest::GeheHinausUndOk(feld, d.control(pf::IdOk), Hinaus::MausAufOk);
                EXPECT_FALSE(d.hasEnded());
                // The refused text stays as typed and the focus goes back into the field.
                gezeigt = static_cast<QLineEdit *>(feld)->text().toStdString();
                EXPECT_EQ(QApplication::focusWidget(), feld);
                name = d.fieldName(f.id);
                d.press(pf::IdCancel);
            });
            EXPECT_EQ(gespeichert, "");
            EXPECT_EQ(gezeigt, getippt);
            ASSERT_EQ(boxen.boxes().size(), 1u);
            const std::string &text = boxen.boxes()[0].text;
            // The message quotes the field's own name and the typed text.
            EXPECT_NE(text.find("„" + name + "“ enthält kein gültiges Datum: „" + getippt + "“"),
                      std::string::npos)
                << text;
        }
}

// Saves a picture of each dialog and checks that the field is at least as wide as its size hint
// and lies inside the dialog.
TEST_F(Datumsfelder, TheDateFieldsShowTheirDatesWhole)
{
    for (const Feld &f : Felder())
        f.lauf([&](pf::ModalDialog &d) {
            d.adjustSize();
            pmtest::ZeigeAktiv(d);
            pmtest::SpeichereBild(d, std::string("lithspec_datum_") + std::to_string(f.id));
            auto *feld = d.controlAs<pf::DateField>(f.id);
            ASSERT_NE(feld, nullptr);
            EXPECT_EQ(feld->text(), "01.01.2020");
            EXPECT_GE(feld->width(), feld->sizeHint().width());
            EXPECT_TRUE(
                d.widget()->rect().contains(feld->mapTo(d.widget(), feld->rect().bottomRight())));
            d.press(pf::IdCancel);
        });
}

} // namespace
