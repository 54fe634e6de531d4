/*
 * Drives the base data dialogs of a normal and a GS record, and the statistics dialog, by
 * simulated typing, then checks what the record or the statistics condition keeps. Felder()
 * describes each date and time field as a runner that presets values, installs the given steps as
 * the modal driver and opens the dialog, plus a function giving the stored text expected for a
 * typed date or time. The steps run inside the modal dialog, so the driver scope must exist before
 * OnGrunddaten or DoModal is called. Each test makes a MessageScript first so it can count the
 * message boxes shown during the run.
 */
#include "Datenbank.h"
#include "DialogBefehle.h"
#include "GrunddatenDlg.h"
#include "GrunddatenGSDlg.h"
#include "NeuerVersuch.h"
#include "StatistikDlg.h"
#include "StringTool.h"
#include "Versuch.h"
#include "platform/DateField.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "Aussehen.h"
#include "TestSupport.h"
#include "Tippen.h"
#include "neutest_support.h"

// Every date and time field of the main program, typed into as a lab types: each written form,
// each way into the field and out of it, against what the record or the run keeps.

using pmtest::Hinaus;
using pmtest::Hinein;

namespace {

using Schritt = std::function<void(pf::ModalDialog &)>;

// A typed text and the date it must mean; two-digit years land in 2025, so "030725" traces to 3
// July 2025.
struct Datum
{
    const char *getippt;
    QDate datum;
};
// Six spellings of 3 July 2025 plus two of 24 August 2025, the last with commas as separators.
const Datum kDaten[] = {{"03.07.2025", {2025, 7, 3}},  {"3.7.2025", {2025, 7, 3}},
                        {"03.07.25", {2025, 7, 3}},    {"3.7.25", {2025, 7, 3}},
                        {"03072025", {2025, 7, 3}},    {"030725", {2025, 7, 3}},
                        {"24.08.2025", {2025, 8, 24}}, {"24,8,25", {2025, 8, 24}}};

struct Zeit
{
    const char *getippt;
    QTime zeit;
};
// Seconds left out count as zero, so "08:30", "8:30", "0830" and "08:30:00" all mean 08:30:00.
const Zeit kZeiten[] = {{"08:30", {8, 30}},
                        {"08:30:00", {8, 30}},
                        {"8:30", {8, 30}},
                        {"0830", {8, 30}},
                        {"14:05:09", {14, 5, 9}}};

// Every field meets every form typed, combined with each of these three ways in and three ways
// out.
constexpr Hinein kHinein[] = {Hinein::Tab, Hinein::Klick, Hinein::AllesMarkiert};
constexpr Hinaus kHinaus[] = {Hinaus::Tab, Hinaus::Return, Hinaus::MausAufOk};

// The form the record and the statistics condition store, e.g. 3 July 2025 gives "20250703".
std::string Tag(QDate d)
{
    return d.toString(u"yyyyMMdd").toStdString();
}

// Appended after the preset day for time fields: 8:30 gives "083000", so the stored text is
// "20200101083000".
std::string Uhr(QTime t)
{
    return t.toString(u"HHmmss").toStdString();
}

// A field of a dialog: how to open the dialog with steps inside it, and what it keeps.
struct Feld
{
    const char *name;
    int id;
    // Chooses kZeiten or kDaten as the texts typed, and which fields
    // ATimeLeftOutIsNoFaultAndStaysOut visits.
    bool zeit;
    // Runs the dialog; what it stored of the field afterwards, empty when it was not ended
    // with OK.
    std::function<std::string(const Schritt &)> lauf;
    // What it keeps of a date or time typed into it.
    std::function<std::string(QDate, QTime)> erwartet;
};

// Holds two records built alike except for their material; the field IDs chosen for m_gs are those
// of CGrunddatenGSDlg.
class Datumsfelder : public neutest::Umgebung
{
protected:
    void SetUp() override
    {
        neutest::Umgebung::SetUp();
        CNeuerVersuchVorgaben vg;
        vg.strBetreiberNr = "7";
        vg.strWerkNr = "12";
        vg.strHeute = "20240315";
        vg.strZeitstempel = "240315093000";
        UebernehmeMaterial(m_normal, neutest::Material("SDM-1", "Splitt 2/8", "2 4 8"), true, vg,
                           "123");
        m_normal.InitPruefarten();
        UebernehmeMaterial(m_gs,
                           neutest::Material("SDM-DBDBDB-GS-0001", "Gleisschotter", "22.4 31.5"),
                           true, vg, "G1");
        m_gs.InitPruefarten();
    }

    // The base data of a record whose sampling and testing carry these texts.
    std::string Grunddaten(CVersuch &v, const std::string &entnahme, const std::string &pruefung,
                           int teil, const Schritt &schritt)
    {
        // Part 11 of field 1 holds the sampling day and part 9 the testing day; both are set
        // before each run so that a value typed into the wrong field would show.
        v.SetFeldTeil(1, 11, entnahme);
        v.SetFeldTeil(1, 9, pruefung);
        pf::ModalDriverScope treiber(schritt);
        // A refused or cancelled dialog yields an empty string, which is what the tests compare
        // against for "not stored".
        if (!OnGrunddaten(v, m_lauf, m_einst, nullptr))
            return {};
        return v.GetFeldTeil(1, teil);
    }

    // Yields ten fields: four per record (sampling and testing, each as date and as time) and the
    // first and last day of the statistics period.
    std::vector<Feld> Felder()
    {
        std::vector<Feld> f;
        const auto datum = [](QDate d, QTime) { return Tag(d); };
        // Time fields are preset with 1 January 2020 and only the time is typed, so the expected
        // text is that day followed by the typed time.
        const auto uhr = [](QDate, QTime t) { return "20200101" + Uhr(t); };
        for (CVersuch *v : {&m_normal, &m_gs}) {
            const bool gs = v == &m_gs;
            const int entnahmeDatum =
                gs ? CGrunddatenGSDlg::IDC_ENTNAHME_DATUM : CGrunddatenDlg::IDC_ENTNAHME_DATUM;
            const int entnahmeZeit =
                gs ? CGrunddatenGSDlg::IDC_ENTNAHME_ZEIT : CGrunddatenDlg::IDC_ENTNAHME_ZEIT;
            const int pruefDatum =
                gs ? CGrunddatenGSDlg::IDC_PRUEF_DATUM : CGrunddatenDlg::IDC_PRUEF_DATUM;
            const int pruefZeit =
                gs ? CGrunddatenGSDlg::IDC_PRUEF_ZEIT : CGrunddatenDlg::IDC_PRUEF_ZEIT;
            // A date without time stays without; a time keeps its date.
            f.push_back({gs ? "GS Entnahmedatum" : "Entnahmedatum", entnahmeDatum, false,
                         [this, v](const Schritt &s) {
                             // The other day differs (20200202), so a date written into the wrong
                             // part fails the comparison.
                             return Grunddaten(*v, "20200101", "20200202", 11, s);
                         },
                         datum});
            f.push_back({gs ? "GS Prüfdatum" : "Prüfdatum", pruefDatum, false,
                         [this, v](const Schritt &s) {
                             return Grunddaten(*v, "20200202", "20200101", 9, s);
                         },
                         datum});
            f.push_back({gs ? "GS Entnahmezeit" : "Entnahmezeit", entnahmeZeit, true,
                         [this, v](const Schritt &s) {
                             return Grunddaten(*v, "20200101070000", "20200202", 11, s);
                         },
                         uhr});
            f.push_back({gs ? "GS Prüfzeit" : "Prüfzeit", pruefZeit, true,
                         [this, v](const Schritt &s) {
                             return Grunddaten(*v, "20200202", "20200101070000", 9, s);
                         },
                         uhr});
        }
        // The statistics run: the first and last sampling day of its condition.
        for (const bool von : {true, false}) {
            // Condition fields 4 and 5 hold the first and last day of the period.
            f.push_back({von ? "Statistik von" : "Statistik bis",
                         von ? CStatistikDlg::IDC_VON : CStatistikDlg::IDC_BIS, false,
                         [this, von](const Schritt &s) {
                             CStatistikDlg dlg(daten().string());
                             dlg.m_heute = {2024, 6, 1};
                             // Presets chosen so any typed 2025 date keeps the order: as first day
                             // it lies before 20261231, as last day after 20190101, so the other
                             // day is never dragged along and the typed day alone is checked.
                             dlg.m_strVon = von ? "20200101" : "20190101";
                             dlg.m_strBis = von ? "20261231" : "20200101";
                             pf::ModalDriverScope treiber(s);
                             if (dlg.DoModal() != pf::IdOk)
                                 return std::string();
                             const CStringTool b(dlg.m_strBedingung);
                             return b.GetField('|', von ? 4 : 5);
                         },
                         datum});
        }
        return f;
    }

    // The widget the user types into: the time inside its pair with the check box.
    static QWidget *Eingabe(pf::ModalDialog &d, const Feld &f)
    {
        // A time sits in a pair with its check box and is typed into its line edit; any other
        // field is the control itself, since controlAs gives null when the control is of another
        // type.
        if (auto *paar = d.controlAs<CZeitEdit>(f.id))
            return paar->Zeit();
        return d.control(f.id);
    }

    CVersuch m_normal, m_gs;
};

TEST_F(Datumsfelder, EveryFormTypedEveryWayInAndOutIsStoredAsTheDateMeant)
{
    for (const Feld &f : Felder()) {
        for (const Hinein hinein : kHinein) {
            for (const Hinaus hinaus : kHinaus) {
                // Each call runs a fresh dialog; if OK did not end it, Cancel closes it so DoModal
                // returns and the failure shows through beendet.
                const auto pruefe = [&](const char *getippt, QDate d, QTime t) {
                    SCOPED_TRACE(std::string(f.name) + " " + pmtest::Name(hinein) + " " + getippt +
                                 " " + pmtest::Name(hinaus));
                    pf::MessageScript boxen;
                    bool beendet = false;
                    const std::string gespeichert = f.lauf([&](pf::ModalDialog &d) {
                        pmtest::ZeigeAktiv(d);
                        QWidget *feld = Eingabe(d, f);
                        pmtest::GeheHinein(feld, hinein);
                        pmtest::Tippe(QString::fromUtf8(getippt));
                        pmtest::GeheHinausUndOk(feld, d.control(pf::IdOk), hinaus);
                        beendet = d.hasEnded();
                        if (!beendet)
                            d.press(pf::IdCancel);
                    });
                    EXPECT_TRUE(beendet);
                    EXPECT_TRUE(boxen.boxes().empty());
                    EXPECT_EQ(gespeichert, f.erwartet(d, t));
                };
                // Time fields get an empty QDate and date fields an empty QTime; the expected
                // function reads only the part that applies.
                if (f.zeit) {
                    for (const Zeit &z : kZeiten)
                        pruefe(z.getippt, {}, z.zeit);
                } else {
                    for (const Datum &d : kDaten)
                        pruefe(d.getippt, d.datum, {});
                }
            }
        }
    }
}

TEST_F(Datumsfelder, ATextThatIsNoDateKeepsTheDialogOpenNamingTheField)
{
    // A day that does not exist, month 13, a missing year, a word and an empty field; all must be
    // refused.
    const char *keineDaten[] = {"31.02.2025", "03.13.2025", "3.7.", "heute", ""};
    // "8:5" is refused although "8:30" is taken, so a single-digit minute does not count as a
    // time.
    const char *keineZeiten[] = {"25:00", "8:5", "acht", ""};
    for (const Feld &f : Felder()) {
        const auto texte =
            f.zeit ? std::vector<const char *>(std::begin(keineZeiten), std::end(keineZeiten))
                   : std::vector<const char *>(std::begin(keineDaten), std::end(keineDaten));
        for (const char *getippt : texte) {
            SCOPED_TRACE(std::string(f.name) + " \"" + getippt + "\"");
            pf::MessageScript boxen;
            std::string gezeigt, name;
            const std::string gespeichert = f.lauf([&](pf::ModalDialog &d) {
                pmtest::ZeigeAktiv(d);
                QWidget *feld = Eingabe(d, f);
                pmtest::GeheHinein(feld, Hinein::Tab);
                // The empty case is made by pressing Delete, since there is nothing to type.
                if (*getippt)
                    pmtest::Tippe(QString::fromUtf8(getippt));
                else
                    pmtest::Taste(feld, Qt::Key_Delete);
                pmtest::GeheHinausUndOk(feld, d.control(pf::IdOk), Hinaus::Return);
                EXPECT_FALSE(d.hasEnded());
                // What was typed stays, and the focus is back in the field to mend it.
                gezeigt = static_cast<QLineEdit *>(feld)->text().toStdString();
                EXPECT_EQ(QApplication::focusWidget(), feld);
                // The label the message must quote between „ and “, along with the refused text
                // itself.
                name = d.fieldName(f.id);
                d.press(pf::IdCancel);
            });
            EXPECT_EQ(gespeichert, "");
            EXPECT_EQ(gezeigt, getippt);
            ASSERT_EQ(boxen.boxes().size(), 1u);
            const std::string &text = boxen.boxes()[0].text;
            EXPECT_FALSE(name.empty());
            EXPECT_NE(text.find("„" + name + "“"), std::string::npos) << text;
            EXPECT_NE(text.find(std::string("„") + getippt + "“"), std::string::npos) << text;
            EXPECT_NE(text.find(f.zeit ? "Uhrzeit" : "Datum"), std::string::npos) << text;
        }
    }
}

// Only the time fields run here; unticking the check box disables the time edit, and the record
// then keeps the day alone, "20200101", even though "99" stays in the edit.
TEST_F(Datumsfelder, ATimeLeftOutIsNoFaultAndStaysOut)
{
    for (const Feld &f : Felder()) {
        if (!f.zeit)
            continue;
        SCOPED_TRACE(f.name);
        pf::MessageScript boxen;
        const std::string gespeichert = f.lauf([&](pf::ModalDialog &d) {
            pmtest::ZeigeAktiv(d);
            auto *paar = d.controlAs<CZeitEdit>(f.id);
            // Typed nonsense, then the time left out: nothing to mend.
            pmtest::GeheHinein(paar->Zeit(), Hinein::Tab);
            pmtest::Tippe("99");
            pmtest::Klicke(paar->Gueltig());
            EXPECT_FALSE(paar->Zeit()->isEnabled());
            pmtest::Klicke(d.control(pf::IdOk));
        });
        EXPECT_TRUE(boxen.boxes().empty());
        EXPECT_EQ(gespeichert, "20200101");
    }
}

// The other day follows once the field is left, not while the date is half typed.
TEST_F(Datumsfelder, ATypedPeriodDragsTheOtherDayWhenTheFieldIsLeft)
{
    // Worked through: "3.7.2" half typed leaves the last day at 31.01.2024; after "4" and Tab both
    // days read 03.07.2024. The last day then gets "1.7.", which is no date, so OK is refused with
    // one box; mended to "1.7.24" it lies before 3 July, so the first day is dragged back and both
    // end as 1 July 2024.
    CStatistikDlg dlg(daten().string());
    dlg.m_heute = {2024, 6, 1};
    dlg.m_strVon = "20240101";
    dlg.m_strBis = "20240131";
    pf::MessageScript boxen;
    pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
        auto &d = w.as<CStatistikDlg>();
        pmtest::ZeigeAktiv(d);
        QWidget *von = d.control(CStatistikDlg::IDC_VON);
        pmtest::GeheHinein(von, Hinein::Tab);
        pmtest::Tippe("3.7.2");
        // The other day must not follow while the year is still being typed.
        EXPECT_EQ(d.text(CStatistikDlg::IDC_BIS), "31.01.2024");
        pmtest::Tippe("4");
        pmtest::Taste(von, Qt::Key_Tab);
        EXPECT_EQ(d.text(CStatistikDlg::IDC_VON), "03.07.2024");
        EXPECT_EQ(d.text(CStatistikDlg::IDC_BIS), "03.07.2024");
        EXPECT_EQ(d.text(CStatistikDlg::IDC_ZEITRAUM), "Der Zeitraum umfasst 1 Tag");
        // A last day that is no date leaves the first day alone; OK names it.
        QWidget *bis = d.control(CStatistikDlg::IDC_BIS);
        pmtest::GeheHinein(bis, Hinein::Klick);
        pmtest::Tippe("1.7.");
        pmtest::Klicke(von);
        EXPECT_EQ(d.text(CStatistikDlg::IDC_VON), "03.07.2024");
        EXPECT_EQ(d.text(CStatistikDlg::IDC_BIS), "1.7.");
        pmtest::Klicke(d.control(pf::IdOk));
        EXPECT_FALSE(d.hasEnded());
        pmtest::GeheHinein(bis, Hinein::AllesMarkiert);
        pmtest::Tippe("1.7.24");
        pmtest::Taste(bis, Qt::Key_Return);
        EXPECT_TRUE(d.hasEnded());
    });
    EXPECT_EQ(dlg.DoModal(), pf::IdOk);
    EXPECT_EQ(boxen.boxes().size(), 1u);
    EXPECT_EQ(dlg.m_datVon, (CDatum{2024, 7, 1}));
    EXPECT_EQ(dlg.m_datBis, (CDatum{2024, 7, 1}));
}

// Goes past the dialog to the store: saving and loading again must give back "20250703083000" and
// "20250824" exactly.
TEST_F(Datumsfelder, TheTypedDatesReachTheStore)
{
    pf::MessageScript boxen;
    pf::ModalDriverScope treiber([](pf::ModalDialog &d) {
        pmtest::ZeigeAktiv(d);
        pmtest::GeheHinein(d.control(CGrunddatenDlg::IDC_ENTNAHME_DATUM), Hinein::Klick);
        pmtest::Tippe("3.7.25");
        auto *zeit = d.controlAs<CZeitEdit>(CGrunddatenDlg::IDC_ENTNAHME_ZEIT);
        // The click ticks the box so the typed 8:30 is kept with the sampling day.
        pmtest::Klicke(zeit->Gueltig());
        pmtest::GeheHinein(zeit->Zeit(), Hinein::Tab);
        pmtest::Tippe("8:30");
        pmtest::GeheHinein(d.control(CGrunddatenDlg::IDC_PRUEF_DATUM), Hinein::Tab);
        pmtest::Tippe("24082025");
        // Return goes to whichever widget has the focus after the last typing, here the testing
        // date.
        pmtest::Taste(QApplication::focusWidget(), Qt::Key_Return);
    });
    ASSERT_TRUE(OnGrunddaten(m_normal, m_lauf, m_einst, nullptr));
    EXPECT_TRUE(boxen.boxes().empty());
    const CVersuch *alle[] = {&m_normal};
    ASSERT_TRUE(SpeichereDatenbank(alle, daten()));
    CVersuchArray geladen;
    ASSERT_TRUE(LadeDatenbank(geladen, daten()));
    ASSERT_EQ(geladen.size(), 1u);
    EXPECT_EQ(geladen[0]->GetFeldTeil(1, 11), "20250703083000");
    EXPECT_EQ(geladen[0]->GetFeldTeil(1, 9), "20250824");
}

// Takes screenshots and checks that no text is cut off; each date field must be at least as wide
// as its size hint so "01.01.2020" shows whole.
TEST_F(Datumsfelder, TheDateFieldsShowTheirDatesWhole)
{
    for (CVersuch *v : {&m_normal, &m_gs}) {
        pf::ModalDriverScope treiber([&](pf::ModalDialog &d) {
            neutest::Grabbe(d, v == &m_gs ? "datumsfelder_gs" : "datumsfelder");
            pmtest::ErwarteNichtsAbgeschnitten(d);
            // The list mixes the IDs of both base data dialogs; an ID whose control is not a
            // DateField in the open dialog gives null and is skipped.
            for (const int id :
                 {CGrunddatenDlg::IDC_ENTNAHME_DATUM, CGrunddatenDlg::IDC_PRUEF_DATUM,
                  CGrunddatenGSDlg::IDC_ENTNAHME_DATUM, CGrunddatenGSDlg::IDC_PRUEF_DATUM})
                if (auto *f = d.controlAs<pf::DateField>(id)) {
                    EXPECT_EQ(f->text(), "01.01.2020");
                    EXPECT_GE(f->width(), f->sizeHint().width());
                }
            d.press(pf::IdCancel);
        });
        // The presets are set after the driver is installed but before OnGrunddaten opens the
        // dialog; the steps cancel it, so the result is not checked.
        v->SetFeldTeil(1, 11, "20200101083000");
        v->SetFeldTeil(1, 9, "20200101");
        OnGrunddaten(*v, m_lauf, m_einst, nullptr);
    }

    // No today is set here: only the shown texts of the preset days are compared, then the dialog
    // is cancelled.
    CStatistikDlg dlg(daten().string());
    dlg.m_strVon = "20200101";
    dlg.m_strBis = "20200131";
    pf::ModalDriverScope treiber([&](pf::ModalDialog &d) {
        neutest::Grabbe(d, "datumsfelder_statistik");
        pmtest::ErwarteNichtsAbgeschnitten(d);
        EXPECT_EQ(d.text(CStatistikDlg::IDC_VON), "01.01.2020");
        EXPECT_EQ(d.text(CStatistikDlg::IDC_BIS), "31.01.2020");
        d.press(pf::IdCancel);
    });
    dlg.DoModal();
}

} // namespace
