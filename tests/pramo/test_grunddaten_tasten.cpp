/*
 * Drives the base-data dialogs of both kinds in kDialoge with simulated keys and clicks, and
 * checks the take-over file on its own. Each dialog case builds a CVersuch and stores parts with
 * SetFeldTeil. It then runs Grunddaten with a callback that types into the live dialog and closes
 * it through Beende, and compares the stored parts and any boxes caught by pf::MessageScript. The
 * take-over cases confirm one test, read the file the dialog wrote, press the take-over button in
 * a second test and compare the parts of both. The Uebernahmedatei cases call SchreibeUebernahme,
 * LeseUebernahmeWerte and LeseUebernahmeSchluessel on a file holding a key line, a value line and,
 * only when some value holds the terminator, a line of lengths.
 */
#include "DialogBefehle.h"
#include "Grunddaten.h"
#include "GrunddatenDlg.h"
#include "GrunddatenGSDlg.h"
#include "NeuerVersuch.h"
#include "PramoDienste.h"
#include "StatistikDlg.h"
#include "StatistikLauf.h"
#include "StringTool.h"
#include "Versuch.h"
#include "platform/CommonDialogs.h"
#include "platform/DateField.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "Tippen.h"
#include "grunddaten_tasten.h"
#include "neutest_support.h"

// The base data as the lab types it: the time right after its day, days stored in other
// centuries that pass an OK nobody touched, and the take-over of the last confirmed base data
// when a value holds the take-over file's own terminator '¿'.

using pmtest::Hinein;

namespace {

// The terminator of a take-over value as the file holds it (code page 1252).
const std::string kEnde = "\xbf";

using grunddatentest::Beende;
using grunddatentest::Dialogart;
using grunddatentest::Ende;
using grunddatentest::kDialoge;
using grunddatentest::kTeil;
using grunddatentest::kZeile;
using grunddatentest::Name;

// Every ending is run for each case, so pressing Return and clicking OK must store the same result
// and show the same boxes.
constexpr Ende kEnden[] = {Ende::Return, Ende::KlickAufOk};

// Splits at CR LF only, so a lone LF stays inside its line. A trailing CR LF adds no empty last
// element, because the loop stops once anfang reaches the end: "a\r\nb\r\n" gives {"a", "b"}, and
// "" gives {}. The take-over cases use the count to tell a two-line file from a three-line one.
std::vector<std::string> Zeilen(const std::string &bytes)
{
    std::vector<std::string> z;
    std::size_t anfang = 0;
    while (anfang < bytes.size()) {
        const std::size_t ende = bytes.find("\r\n", anfang);
        if (ende == std::string::npos) {
            z.push_back(bytes.substr(anfang));
            break;
        }
        z.push_back(bytes.substr(anfang, ende - anfang));
        // Skips both bytes of the CR LF so the next line starts after them.
        anfang = ende + 2;
    }
    return z;
}

// Base fixture for the dialog cases; it adds a customer list whose names the take-over runs select
// with the arrow keys.
class GrunddatenTasten : public grunddatentest::GrunddatenDialoge
{
protected:
    void SetUp() override
    {
        GrunddatenDialoge::SetUp();
        // Two names hold '¿', at the start and in the middle. This lets the Kunde path in Gib pick
        // "¿Dónde?" in the single runs and "Stadt¿Süd" in the mixed run.
        m_lauf.m_mapKunden = {{"230101120000-7-12", "Bauhof Nord"},
                              {"230202120000-7-12", "Stadt Süd"},
                              {"230303120000-7-12", "¿Dónde?"},
                              {"230404120000-7-12", "Stadt¿Süd"}};
    }

    // The take-over file that the dialog of the given kind writes for this machine under the test
    // data directory.
    std::filesystem::path UebernahmeDatei(bool gs) const
    {
        return GetUebernahmeDatei(daten(), GetRechnername(), gs);
    }
};

// ---------------------------------------------------------------------------------------------
// The time right after its day

TEST_F(GrunddatenTasten, ATimeTypedOnTheCheckBoxAfterTheDayIsStoredWithThatDay)
{
    // An eight-digit part is a day with its time off, and fourteen digits are a day with a time. A
    // leading blank in tasten toggles the check box before any digits.
    struct Fall
    {
        const char *name;
        const char *vorher; // the part as stored before
        const char *tasten; // keys on the check box, where Tab from the day leaves the focus
        bool zeitAn;        // the time is ticked afterwards
        const char *uhr;    // what the part holds behind the day
    };
    // Typed "1015" and "10:15" both end as "101500". One blank on a ticked box clears the time,
    // and two blanks tick it again, so the stored "070000" comes back untouched.
    const Fall faelle[] = {
        {"Zeit aus, 10:15", "20200101", "10:15", true, "101500"},
        {"Zeit aus, 1015", "20200101", "1015", true, "101500"},
        {"Zeit an, 10:15", "20200101070000", "10:15", true, "101500"},
        {"Zeit an, 1015", "20200101070000", "1015", true, "101500"},
        {"Zeit aus, Leertaste schaltet an, dann 1015", "20200101", " 1015", true, "101500"},
        {"Zeit an, Leertaste schaltet aus", "20200101070000", " ", false, ""},
        {"Zeit an, Leertaste zweimal", "20200101070000", "  ", true, "070000"},
        {"Zeit aus, nichts getippt", "20200101", "", false, ""},
        {"Zeit an, nichts getippt", "20200101070000", "", true, "070000"},
    };
    // Runs each case for each dialog kind, for the sampling row (z 0) and the testing row (z 1),
    // and for both endings.
    for (const Dialogart &a : kDialoge) {
        for (const int z : {0, 1}) {
            for (const Fall &f : faelle) {
                for (const Ende ende : kEnden) {
                    SCOPED_TRACE(std::string(a.name) + ", " + kZeile[z] + ", " + f.name + ", " +
                                 Name(ende));
                    CVersuch v = Versuch(a.gs, "123");
                    v.SetFeldTeil(1, kTeil[z], f.vorher);
                    // The other row gets its own day, so the last check proves that typing into
                    // one row leaves the other one alone.
                    v.SetFeldTeil(1, kTeil[1 - z], "20200202");
                    pf::MessageScript boxen;
                    bool beendet = false;
                    const bool ok = Grunddaten(v, [&](CGrundBase &d) {
                        QWidget *datum = d.control(a.datum[z]);
                        auto *paar = d.controlAs<CZeitEdit>(a.zeit[z]);
                        pmtest::GeheHinein(datum, Hinein::Tab);
                        // "3.7.25" is stored as "20250703", as the expected part below shows: the
                        // two-digit year is read as 2025.
                        pmtest::Tippe(QStringLiteral("3.7.25"));
                        // Tab from the day must land on the check box, not on the time edit. The
                        // next check relies on that.
                        pmtest::Taste(datum, Qt::Key_Tab);
                        EXPECT_EQ(QApplication::focusWidget(), paar->Gueltig());
                        pmtest::Tippe(QString::fromUtf8(f.tasten));
                        // Only the digits after any blank go into the time edit. When there are
                        // some, typing them on the check box has moved the focus into that edit.
                        const QString ziffern = QString::fromUtf8(f.tasten).trimmed();
                        if (!ziffern.isEmpty()) {
                            EXPECT_EQ(QApplication::focusWidget(), paar->Zeit());
                            EXPECT_EQ(paar->Zeit()->text(), ziffern);
                        }
                        EXPECT_EQ(paar->IstGueltig(), f.zeitAn);
                        // The time edit is enabled exactly when the box is ticked.
                        EXPECT_EQ(paar->Zeit()->isEnabled(), f.zeitAn);
                        beendet = Beende(d, ende);
                    });
                    EXPECT_TRUE(beendet);
                    EXPECT_TRUE(ok);
                    EXPECT_TRUE(boxen.boxes().empty())
                        << (boxen.boxes().empty() ? "" : boxen.boxes()[0].text);
                    // The new day followed by the time digits, or the bare day when the time ends
                    // up off.
                    EXPECT_EQ(v.GetFeldTeil(1, kTeil[z]), std::string("20250703") + f.uhr);
                    EXPECT_EQ(v.GetFeldTeil(1, kTeil[1 - z]), "20200202");
                }
            }
        }
    }
}

// The two check boxes need distinct accessible names: each begins with its row's field name and
// mentions the time.
TEST_F(GrunddatenTasten, TheTimesCheckBoxIsNamedAfterItsRow)
{
    for (const Dialogart &a : kDialoge) {
        SCOPED_TRACE(a.name);
        CVersuch v = Versuch(a.gs, "123");
        Grunddaten(v, [&](CGrundBase &d) {
            QString namen[2];
            for (const int z : {0, 1}) {
                const QString zeile = QString::fromStdString(d.fieldName(a.datum[z]));
                namen[z] = d.controlAs<CZeitEdit>(a.zeit[z])->Gueltig()->accessibleName();
                EXPECT_TRUE(zeile.contains(z == 0 ? u"Entnahme" : u"Prüf")) << zeile.toStdString();
                EXPECT_TRUE(namen[z].startsWith(zeile)) << namen[z].toStdString();
                EXPECT_TRUE(namen[z].contains(u"Uhrzeit")) << namen[z].toStdString();
            }
            EXPECT_NE(namen[0], namen[1]);
        });
    }
}

// ---------------------------------------------------------------------------------------------
// Days stored in another century

struct GespeicherterTag
{
    const char *teil;
    const char *datum; // as the field shows it
    const char *uhr;   // as the time shows it; empty when it is left out
};
// Days in 2100, 1899 and 2125, the last with a time. None of them could be typed in (see the
// refusal case below), but they must still show and survive.
const GespeicherterTag kGespeichert[] = {{"21000101", "01.01.2100", ""},
                                         {"18991231", "31.12.1899", ""},
                                         {"21250703083000", "03.07.2125", "08:30:00"}};

// An OK with no key pressed must store each such part byte for byte, without a box, for both rows
// and both endings.
TEST_F(GrunddatenTasten, AStoredDayOfAnyYearPassesAnUntouchedOkUnchanged)
{
    for (const Dialogart &a : kDialoge) {
        for (const int z : {0, 1}) {
            for (const GespeicherterTag &t : kGespeichert) {
                for (const Ende ende : kEnden) {
                    SCOPED_TRACE(std::string(a.name) + ", " + kZeile[z] + ", " + t.teil + ", " +
                                 Name(ende));
                    CVersuch v = Versuch(a.gs, "123");
                    v.SetFeldTeil(1, kTeil[z], t.teil);
                    v.SetFeldTeil(1, kTeil[1 - z], "20240101");
                    pf::MessageScript boxen;
                    bool beendet = false;
                    const bool ok = Grunddaten(v, [&](CGrundBase &d) {
                        EXPECT_EQ(d.text(a.datum[z]), t.datum);
                        auto *paar = d.controlAs<CZeitEdit>(a.zeit[z]);
                        // The check box is ticked only when the stored part carries a time, which
                        // here means uhr is not empty.
                        EXPECT_EQ(paar->IstGueltig(), *t.uhr != 0);
                        if (*t.uhr) {
                            EXPECT_EQ(paar->Zeit()->text().toStdString(), t.uhr);
                        }
                        beendet = Beende(d, ende);
                    });
                    EXPECT_TRUE(beendet);
                    EXPECT_TRUE(ok);
                    EXPECT_TRUE(boxen.boxes().empty())
                        << (boxen.boxes().empty() ? "" : boxen.boxes()[0].text);
                    EXPECT_EQ(v.GetFeldTeil(1, kTeil[z]), t.teil);
                    EXPECT_EQ(v.GetFeldTeil(1, kTeil[1 - z]), "20240101");
                }
            }
        }
    }
}

// Tabbing through the day without a key keeps the stored day even when it is out of the typable
// range; only the time behind it changes.
TEST_F(GrunddatenTasten, AStoredDayStaysWhenOnlyItsTimeIsTyped)
{
    for (const Dialogart &a : kDialoge) {
        for (const int z : {0, 1}) {
            for (const GespeicherterTag &t : kGespeichert) {
                SCOPED_TRACE(std::string(a.name) + ", " + kZeile[z] + ", " + t.teil);
                CVersuch v = Versuch(a.gs, "123");
                v.SetFeldTeil(1, kTeil[z], t.teil);
                pf::MessageScript boxen;
                bool beendet = false;
                Grunddaten(v, [&](CGrundBase &d) {
                    // Through the day without a key, then the time on its check box.
                    QWidget *datum = d.control(a.datum[z]);
                    pmtest::GeheHinein(datum, Hinein::Tab);
                    pmtest::Taste(datum, Qt::Key_Tab);
                    pmtest::Tippe(QStringLiteral("1015"));
                    beendet = Beende(d, Ende::Return);
                });
                EXPECT_TRUE(beendet);
                EXPECT_TRUE(boxen.boxes().empty());
                // For "21250703083000" this expects "21250703101500": the first eight digits stay
                // and the old time "083000" is replaced.
                EXPECT_EQ(v.GetFeldTeil(1, kTeil[z]), std::string(t.teil).substr(0, 8) + "101500");
            }
        }
    }
}

// A typed year of 2100 or 1899 is refused. Over a stored 21000101, typing "2.1.2100" is refused
// too, because only the stored day itself is taken back.
TEST_F(GrunddatenTasten, ATypedYearOutsideTheUsualCenturiesIsStillRefused)
{
    struct Fall
    {
        const char *vorher;
        const char *getippt;
    };
    // Typed over an ordinary day, and over a day stored in another century: only the stored
    // day itself, in any spelling, is taken back.
    const Fall faelle[] = {{"20240101", "1.1.2100"},
                           {"20240101", "31.12.1899"},
                           {"21000101", "2.1.2100"},
                           {"18991231", "30.12.1899"}};
    for (const Dialogart &a : kDialoge) {
        for (const int z : {0, 1}) {
            for (const Fall &f : faelle) {
                SCOPED_TRACE(std::string(a.name) + ", " + kZeile[z] + ", " + f.vorher + ", " +
                             f.getippt);
                CVersuch v = Versuch(a.gs, "123");
                v.SetFeldTeil(1, kTeil[z], f.vorher);
                pf::MessageScript boxen;
                std::string name;
                // Starts true, so that a callback that never ran fails EXPECT_FALSE below instead
                // of passing it.
                bool beendet = true;
                const bool ok = Grunddaten(v, [&](CGrundBase &d) {
                    QWidget *datum = d.control(a.datum[z]);
                    pmtest::GeheHinein(datum, Hinein::Tab);
                    pmtest::Tippe(QString::fromUtf8(f.getippt));
                    // Beende must fail here: the refusal box keeps the dialog open.
                    beendet = Beende(d, Ende::Return);
                    // The typed text stays for the user to mend, with the focus.
                    EXPECT_EQ(d.text(a.datum[z]), f.getippt);
                    EXPECT_EQ(QApplication::focusWidget(), datum);
                    name = d.fieldName(a.datum[z]);
                });
                EXPECT_FALSE(beendet);
                EXPECT_FALSE(ok);
                // The refused text never reaches the record; the part keeps what it held before.
                EXPECT_EQ(v.GetFeldTeil(1, kTeil[z]), f.vorher);
                ASSERT_EQ(boxen.boxes().size(), 1u);
                const std::string &text = boxen.boxes()[0].text;
                EXPECT_FALSE(name.empty());
                // The box quotes both the field's name and the typed text in „…“ quotes and
                // mentions "Datum".
                EXPECT_NE(text.find("„" + name + "“"), std::string::npos) << text;
                EXPECT_NE(text.find(std::string("„") + f.getippt + "“"), std::string::npos) << text;
                EXPECT_NE(text.find("Datum"), std::string::npos) << text;
            }
        }
    }
}

// The statistics run takes its period from the sampling days of the selected tests.
TEST_F(GrunddatenTasten, AStatisticsPeriodFromStoredDaysPassesAnUntouchedOk)
{
    // entnahmen are the sampling parts of the selected tests. von and bis are the earliest and
    // latest of their days, stripped of any time.
    struct Fall
    {
        std::vector<const char *> entnahmen;
        const char *von, *bis;         // as the condition holds them
        const char *vonText, *bisText; // as the fields show them
    };
    // The last case mixes three tests and expects 18991231 to 21250703, taken from the lowest and
    // highest day whatever their order.
    const Fall faelle[] = {
        {{"21000101"}, "21000101", "21000101", "01.01.2100", "01.01.2100"},
        {{"18991231"}, "18991231", "18991231", "31.12.1899", "31.12.1899"},
        {{"21250703083000"}, "21250703", "21250703", "03.07.2125", "03.07.2125"},
        {{"20240101", "21250703083000", "18991231"},
         "18991231",
         "21250703",
         "31.12.1899",
         "03.07.2125"},
    };
    for (const Fall &f : faelle) {
        for (const Ende ende : kEnden) {
            SCOPED_TRACE(std::string(f.von) + "-" + f.bis + ", " + Name(ende));
            std::vector<CVersuch> versuche;
            for (const char *tag : f.entnahmen) {
                // Aggregate-kind tests numbered 100, 101, … so each selected test is a distinct
                // one. Part 11 of field 1 receives the sampling day.
                versuche.push_back(Versuch(false, std::to_string(100 + versuche.size())));
                versuche.back().SetFeldTeil(1, 11, tag);
            }
            // The pointers are taken only after versuche is complete, so no later push_back can
            // move the objects they point to.
            std::vector<const CVersuch *> auswahl;
            for (const CVersuch &v : versuche)
                auswahl.push_back(&v);
            CStatistikDlg dlg(daten().string());
            dlg.m_heute = {2024, 6, 1};
            // Fills the dialog's von and bis from the selection before it opens; the fields must
            // then show them in dd.mm.yyyy form.
            SammleStatistikAuswahl(auswahl, nullptr, versuche.front(), dlg.m_strVon, dlg.m_strBis);
            pf::MessageScript boxen;
            bool beendet = false;
            pf::ModalDriverScope treiber([&](pf::ModalDialog &d) {
                pmtest::ZeigeAktiv(d);
                EXPECT_EQ(d.text(CStatistikDlg::IDC_VON), f.vonText);
                EXPECT_EQ(d.text(CStatistikDlg::IDC_BIS), f.bisText);
                // If the dialog refuses to end, it is cancelled so that DoModal still returns and
                // the IdOk check fails visibly.
                beendet = Beende(d, ende);
                if (!beendet)
                    d.endDialog(pf::IdCancel);
            });
            EXPECT_EQ(dlg.DoModal(), pf::IdOk);
            EXPECT_TRUE(beendet);
            EXPECT_TRUE(boxen.boxes().empty())
                << (boxen.boxes().empty() ? "" : boxen.boxes()[0].text);
            // The condition is a '|'-separated record whose fields 4 and 5 must hold the period's
            // bounds as eight-digit days.
            const CStringTool b(dlg.m_strBedingung);
            EXPECT_EQ(b.GetField('|', 4), f.von);
            EXPECT_EQ(b.GetField('|', 5), f.bis);
        }
    }

    // Typed, the stored day is that day in any spelling; another day of its year is a slip of
    // the finger.
    for (const char *getippt : {"1.1.2100", "2.1.2100"}) {
        SCOPED_TRACE(getippt);
        // "1.1.2100" is the stored day in another spelling and is accepted. "2.1.2100" lies in the
        // same year but must bring up a box that quotes it.
        const bool gleich = std::string(getippt) == "1.1.2100";
        CStatistikDlg dlg(daten().string());
        dlg.m_strVon = dlg.m_strBis = "21000101";
        pf::MessageScript boxen;
        // Starts true so that a callback that never runs cannot pass as an accepted input.
        bool beendet = true;
        pf::ModalDriverScope treiber([&](pf::ModalDialog &d) {
            pmtest::ZeigeAktiv(d);
            QWidget *von = d.control(CStatistikDlg::IDC_VON);
            pmtest::GeheHinein(von, Hinein::Tab);
            pmtest::Tippe(QString::fromUtf8(getippt));
            beendet = Beende(d, Ende::Return);
            // On refusal the focus stays in the von field, and the dialog is then cancelled so
            // DoModal returns IdCancel.
            if (!beendet) {
                EXPECT_EQ(QApplication::focusWidget(), von);
                d.endDialog(pf::IdCancel);
            }
        });
        EXPECT_EQ(dlg.DoModal(), gleich ? pf::IdOk : pf::IdCancel);
        EXPECT_EQ(beendet, gleich);
        if (gleich) {
            EXPECT_TRUE(boxen.boxes().empty());
            EXPECT_EQ(CStringTool(dlg.m_strBedingung).GetField('|', 4), "21000101");
        } else {
            ASSERT_EQ(boxen.boxes().size(), 1u);
            EXPECT_NE(boxen.boxes()[0].text.find(std::string("„") + getippt + "“"),
                      std::string::npos)
                << boxen.boxes()[0].text;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The take-over of base data whose values hold '¿'

// A value of the take-over, entered as the user does, and the record parts that keep it.
struct Eingabe
{
    // Tippen replaces the text of an edit or an editable combo box, Kunde steps through the
    // customer list with arrow keys, and Unterschrift clicks the chooser button.
    enum class Weg { Tippen, Kunde, Unterschrift };
    const char *name;
    int id; // the field typed into; for the signature its button
    Weg weg;
    const char *ohne;     // without '¿'
    const char *gemischt; // '¿' in another place, for the run with all of them at once
    // The record parts that keep this value. The first one must contain the entered text; all of
    // them are excluded from the comparison with the run without '¿'.
    std::vector<int> teile;
    // False only for the aggregate dialog's customer. There the value written to the file is the
    // customer's identifier, so choosing "¿Dónde?" alone leaves the file with two lines.
    bool inDatei; // the text itself goes into the take-over file
};

using W = Eingabe::Weg;
using D = CGrunddatenDlg;
using G = CGrunddatenGSDlg;

// The take-over list of the aggregate dialog, in its order, but for the two days (typed the
// same in every run), the customer (taken over by identifier) and the statistics flag.
const std::vector<Eingabe> kNormal = {
    {"Info 1", D::IDC_INFO1, W::Tippen, "Baustelle Nord", "¿Baustelle Nord", {7}, true},
    {"Info 2", D::IDC_INFO2, W::Tippen, "Frühschicht", "Frühschicht¿", {8}, true},
    {"Geprüft durch", D::IDC_GEPRUEFT_DURCH, W::Tippen, "Meier", "Mei¿¿er", {10}, true},
    {"Entnahmestelle", D::IDC_ENTNAHMESTELLE, W::Tippen, "Halde 3", "Halde ¿3?", {12}, true},
    {"Entnahme durch", D::IDC_ENTNAHME_DURCH, W::Tippen, "Huber", "¿Hu¿ber¿", {13}, true},
    {"Kunde", CGrundBase::IDC_KUNDE, W::Kunde, "Stadt Süd", "Stadt¿Süd", {20, 19}, false},
    {"Bemerkung intern",
     CGrundBase::IDC_BEMERKUNG_INTERN,
     W::Tippen,
     "intern eins",
     "¿",
     {21},
     true},
    {"Bemerkung Druck",
     CGrundBase::IDC_BEMERKUNG_DRUCK,
     W::Tippen,
     "Probe feucht",
     "¿Probe feucht?",
     {14},
     true},
    {"Info 1 Name", D::IDC_INFO1_NAME, W::Tippen, "Projekt", "Projekt¿", {23}, true},
    {"Info 2 Name", D::IDC_INFO2_NAME, W::Tippen, "Kolonne", "¿¿", {24}, true},
    {"Unterschrift",
     CGrundBase::IDC_UNTERSCHRIFT_WAEHLEN,
     W::Unterschrift,
     "meier",
     "mei¿er",
     {25},
     true},
};

// The 22 values of the railway-ballast dialog but for the days, the defects print, the four
// choices and the two flags, which are entered the same in every run.
const std::vector<Eingabe> kGleisschotter = {
    {"Prüfprotokoll", G::IDC_PROTOKOLL, W::Tippen, "17/24", "¿17/24", {30}, true},
    {"Jahr", G::IDC_JAHR, W::Tippen, "2024", "2024¿", {31}, true},
    {"Geprüft durch", G::IDC_GEPRUEFT_DURCH, W::Tippen, "Meier", "Mei¿¿er", {10}, true},
    {"Entnahme durch", G::IDC_ENTNAHME_DURCH, W::Tippen, "Huber", "¿Hu¿ber¿", {13}, true},
    {"Entnahmestelle, Text",
     G::IDC_ORT_TEXT,
     W::Tippen,
     "am Bahnhof",
     "¿am Bahnhof?",
     {33, 34},
     true},
    {"Verladung, Text", G::IDC_LADER_TEXT, W::Tippen, "mit Bagger", "mit¿Bagger", {41, 39}, true},
    {"Entnahme, Text",
     G::IDC_QUELLE_TEXT,
     W::Tippen,
     "aus dem Waggon",
     "aus dem Waggon¿",
     {38, 42},
     true},
    {"Witterung", G::IDC_WITTERUNG, W::Tippen, "trocken", "¿¿trocken", {43}, true},
    {"Sprenghaufwerk", G::IDC_SPRENGHAUFWERK, W::Tippen, "S-12", "S¿12", {44}, true},
    {"Kunde", CGrundBase::IDC_KUNDE, W::Kunde, "Stadt Süd", "Stadt¿Süd", {20, 19}, true},
    {"Bemerkung intern",
     CGrundBase::IDC_BEMERKUNG_INTERN,
     W::Tippen,
     "intern eins",
     "¿",
     {21},
     true},
    {"Bemerkung Druck",
     CGrundBase::IDC_BEMERKUNG_DRUCK,
     W::Tippen,
     "Probe feucht",
     "¿Probe feucht?",
     {14},
     true},
    {"Unterschrift",
     CGrundBase::IDC_UNTERSCHRIFT_WAEHLEN,
     W::Unterschrift,
     "meier",
     "mei¿er",
     {25},
     true},
};

// The record parts that the take-over carries from one test to the next.
const std::vector<int> kTeileNormal = {4, 7, 8, 9, 10, 11, 12, 13, 14, 19, 20, 21, 23, 24, 25};
// Every part of the railway-ballast record compared between the first test and the one that took
// its data over.
const std::vector<int> kTeileGleisschotter = {1,  4,  9,  10, 11, 13, 14, 19, 20,
                                              21, 25, 30, 31, 32, 33, 34, 35, 36,
                                              37, 38, 39, 40, 41, 42, 43, 44, 45};

// Runs the full take-over for a list of values. One run uses plain values, one run each places '¿'
// in a single value, and a final run places it in every value at once.
class Uebernahme : public GrunddatenTasten
{
protected:
    std::filesystem::path Bitmap(const std::string &name) const
    {
        // The path that the signature button receives from the file driver and that the signature
        // field must then show.
        return daten() / "unterschriften" / (name + ".bmp");
    }

    // Enters the value as the user does and checks that the field shows it.
    void Gib(CGrundBase &d, const Eingabe &e, const std::string &text)
    {
        SCOPED_TRACE(e.name);
        switch (e.weg) {
        case W::Tippen: {
            QWidget *feld = d.control(e.id);
            auto *kombi = qobject_cast<QComboBox *>(feld);
            // For an editable combo box the click goes to its line edit, so the keys that follow
            // land in the text.
            pmtest::Klicke(kombi && kombi->lineEdit() ? kombi->lineEdit() : feld);
            // Ctrl+A, carrying the control character it produces, selects all, so the typed text
            // replaces whatever the field held.
            pmtest::Taste(QApplication::focusWidget(), Qt::Key_A, QString(QChar(1)),
                          Qt::ControlModifier);
            pmtest::Tippe(QString::fromStdString(text));
            EXPECT_EQ(d.text(e.id), text);
            break;
        }
        case W::Kunde: {
            pmtest::GeheHinein(d.control(e.id), Hinein::Tab);
            pmtest::Taste(QApplication::focusWidget(), Qt::Key_Home);
            // Starts at the first entry and steps down until the wanted name shows. The bound of 8
            // keeps the loop finite if the name is missing, and the check below then fails.
            for (int i = 0; i < 8 && d.text(e.id) != text; ++i)
                pmtest::Taste(QApplication::focusWidget(), Qt::Key_Down);
            EXPECT_EQ(d.text(e.id), text);
            break;
        }
        case W::Unterschrift:
            // Must be set before the click, because the file driver installed in Lauf answers with
            // m_bitmap at the moment of the click.
            m_bitmap = Bitmap(text);
            pmtest::Klicke(d.control(e.id));
            EXPECT_EQ(d.text(CGrundBase::IDC_UNTERSCHRIFT), m_bitmap.string());
            break;
        }
    }

    // The days, typed: sampling with its time through the check box, testing without.
    void GibTage(CGrundBase &d, const Dialogart &a)
    {
        // Sampling day "3.7.25", then Tab to its check box, where "1015" ticks it and fills the
        // time.
        pmtest::Klicke(d.control(a.datum[0]));
        pmtest::Tippe(QStringLiteral("3.7.25"));
        pmtest::Taste(QApplication::focusWidget(), Qt::Key_Tab);
        pmtest::Tippe(QStringLiteral("1015"));
        pmtest::Klicke(d.control(a.datum[1]));
        pmtest::Tippe(QStringLiteral("4.7.25"));
        // The testing day is typed the same way, but Tab leaves its check box untouched, so that
        // row stores the day without a time.
        pmtest::Taste(QApplication::focusWidget(), Qt::Key_Tab);
    }

    void GibFesteWerte(CGrundBase &d, const Dialogart &a)
    {
        GibTage(d, a);
        // The statistics flag is ticked in every run, so its part is the same in all results.
        pmtest::Klicke(d.control(CGrundBase::IDC_STATISTIK));
        if (!a.gs)
            return;
        // Last place, no cleaning, another loader, another source: every text counts.
        for (const int id : {1021, 1213, 1025, 1030})
            pmtest::Klicke(d.control(id));
        EXPECT_EQ(d.radioIndex(G::IDC_ORT), 3);
        EXPECT_EQ(d.radioIndex(G::IDC_REINIGUNG), 1);
        EXPECT_EQ(d.radioIndex(G::IDC_LADER), 1);
        EXPECT_EQ(d.radioIndex(G::IDC_QUELLE), 4);
        pmtest::Klicke(d.control(G::IDC_IM_GLEIS));
        pmtest::GeheHinein(d.control(G::IDC_MAENGEL), Hinein::Tab);
        // End picks the last defects entry, which the following check expects at index 2.
        pmtest::Taste(QApplication::focusWidget(), Qt::Key_End);
        EXPECT_EQ(d.currentIndex(G::IDC_MAENGEL), 2);
    }

    // The base data of one test entered with these texts and confirmed, then taken over into
    // another test and confirmed there: the parts of both, and the take-over file's lines.
    struct Ergebnis
    {
        // Maps from part number to that part's contents in the first and in the second test,
        // filled only for the parts passed to Lauf.
        std::map<int, std::string> erster, zweiter;
        std::vector<std::string> datei;
    };
    Ergebnis Lauf(const Dialogart &a, const std::vector<Eingabe> &eingaben,
                  const std::vector<std::string> &texte, const std::vector<int> &teile)
    {
        Ergebnis e;
        // Any file request during both dialogs is answered with the current m_bitmap; the previous
        // driver is restored after the second dialog.
        pf::FileDriver alt = pf::setFileDriver([this](const pf::FileRequest &) {
            return std::vector<std::filesystem::path>{m_bitmap};
        });
        CVersuch erster = Versuch(a.gs, "123");
        {
            pf::MessageScript boxen;
            bool beendet = false;
            Grunddaten(erster, [&](CGrundBase &d) {
                for (std::size_t i = 0; i < eingaben.size(); ++i)
                    Gib(d, eingaben[i], texte[i]);
                GibFesteWerte(d, a);
                beendet = Beende(d, Ende::KlickAufOk);
            });
            EXPECT_TRUE(beendet);
            EXPECT_TRUE(boxen.boxes().empty())
                << (boxen.boxes().empty() ? "" : boxen.boxes()[0].text);
        }
        // The file is read right after the first OK, so its lines belong to the first test.
        e.datei = Zeilen(pmtest::readBytes(UebernahmeDatei(a.gs)));

        CVersuch zweiter = Versuch(a.gs, "124");
        {
            // The take-over asks one question, which is answered Yes; exactly one box must appear.
            pf::MessageScript boxen({pf::Answer::Yes});
            bool beendet = false;
            Grunddaten(zweiter, [&](CGrundBase &d) {
                QWidget *knopf = d.control(CGrundBase::IDC_UEBERNAHME);
                EXPECT_TRUE(knopf->isEnabled());
                // Test number "123" shows up in the button's text as "7-12-123", which is also the
                // key the file is written with in the Uebernahmedatei cases.
                EXPECT_NE(d.text(CGrundBase::IDC_UEBERNAHME).find("7-12-123"), std::string::npos);
                pmtest::Klicke(knopf);
                beendet = Beende(d, Ende::KlickAufOk);
            });
            EXPECT_TRUE(beendet);
            EXPECT_EQ(boxen.boxes().size(), 1u);
        }
        pf::setFileDriver(alt);
        // Reads the listed parts from both tests only after both dialogs have closed.
        for (const int t : teile) {
            e.erster[t] = erster.GetFeldTeil(1, t);
            e.zweiter[t] = zweiter.GetFeldTeil(1, t);
        }
        return e;
    }

    // With n values this runs Lauf n + 2 times: 13 times for the aggregate list of 11 values and
    // 15 for the railway-ballast list of 13.
    void Pruefe(const Dialogart &a, const std::vector<Eingabe> &eingaben,
                const std::vector<int> &teile)
    {
        std::vector<std::string> ohne;
        for (const Eingabe &e : eingaben)
            ohne.push_back(e.ohne);
        // The baseline without '¿' must give a two-line file and a second test equal to the first
        // in every listed part.
        const Ergebnis grund = Lauf(a, eingaben, ohne, teile);
        EXPECT_EQ(grund.datei.size(), 2u);
        for (const int t : teile)
            EXPECT_EQ(grund.zweiter.at(t), grund.erster.at(t)) << "Teil " << t;

        // One value with '¿' at a time, then all of them with it in other places.
        for (std::size_t i = 0; i <= eingaben.size(); ++i) {
            // The run with i equal to the size of the list is the mixed one, where every value
            // holds '¿' at its own place.
            const bool alle = i == eingaben.size();
            SCOPED_TRACE(alle ? std::string("alle gemischt") : std::string(eingaben[i].name));
            std::vector<std::string> texte = ohne;
            bool inDatei = false;
            for (std::size_t k = 0; k < eingaben.size(); ++k)
                if (alle || k == i) {
                    // A single run always uses "¿Dónde?". For the customer this is the name in the
                    // fixture's list, so the Kunde path can select it.
                    texte[k] = alle ? eingaben[k].gemischt : "¿Dónde?";
                    inDatei = inDatei || eingaben[k].inDatei;
                }
            const Ergebnis r = Lauf(a, eingaben, texte, teile);
            // The lengths of the values behind the two lines only when they are needed.
            EXPECT_EQ(r.datei.size(), inDatei ? 3u : 2u);
            for (std::size_t k = 0; k < eingaben.size(); ++k) {
                if (alle || k == i) {
                    EXPECT_NE(r.erster.at(eingaben[k].teile.front()).find(texte[k]),
                              std::string::npos)
                        << eingaben[k].name << ": " << r.erster.at(eingaben[k].teile.front());
                }
            }
            // Each part must be copied exactly, and any part not fed by a changed value must equal
            // the baseline. This shows that a '¿' inside one value never shifts the values after
            // it.
            for (const int t : teile) {
                // Every part as the test it was taken from has it ...
                EXPECT_EQ(r.zweiter.at(t), r.erster.at(t)) << "Teil " << t;
                // ... and but for the value with '¿' as the run without.
                bool geaendert = false;
                for (std::size_t k = 0; k < eingaben.size(); ++k)
                    if (alle || k == i)
                        for (const int u : eingaben[k].teile)
                            geaendert = geaendert || u == t;
                if (!geaendert) {
                    EXPECT_EQ(r.zweiter.at(t), grund.zweiter.at(t)) << "Teil " << t;
                }
            }
        }
    }

    // The signature file last chosen by Gib, read by the file driver lambda in Lauf.
    std::filesystem::path m_bitmap;
};

TEST_F(Uebernahme, EveryValueHoldingTheTerminatorLandsInItsOwnPlace)
{
    // kDialoge[0] is run with the aggregate list and its parts.
    Pruefe(kDialoge[0], kNormal, kTeileNormal);
}

TEST_F(Uebernahme, EveryRailwayBallastValueHoldingTheTerminatorLandsInItsOwnPlace)
{
    // kDialoge[1] is run with the railway-ballast list and its parts.
    Pruefe(kDialoge[1], kGleisschotter, kTeileGleisschotter);
}

// ---------------------------------------------------------------------------------------------
// The take-over file itself

class Uebernahmedatei : public ::testing::Test
{
protected:
    // Creates the tmp directory under the temporary root before any case writes its file.
    void SetUp() override { std::filesystem::create_directories(m_tmp / "tmp"); }
    std::filesystem::path Datei() const
    {
        // The aggregate-kind file of a machine named "labor1" under the temporary root.
        return GetUebernahmeDatei(m_tmp.path(), "labor1", false);
    }
    std::vector<std::string> Lies()
    {
        std::vector<std::string> werte;
        // A failing read is reported here, and the values gathered so far are still returned for
        // the comparison.
        EXPECT_TRUE(LeseUebernahmeWerte(Datei(), werte));
        return werte;
    }
    pmtest::TempDir m_tmp;
};

TEST_F(Uebernahmedatei, ValuesWithoutTheTerminatorKeepTheTwoLineFileByteForByte)
{
    struct Fall
    {
        const char *name;
        std::vector<std::string> werte;
        std::string zeile2; // as the file has always held it
    };
    // With no values the second line is empty, and every value, even an empty one, is followed by
    // the terminator.
    const Fall faelle[] = {
        {"keine Werte", {}, ""},
        {"ein leerer Wert", {""}, kEnde},
        {"Umlaute und leere", {"a", "", "Süd"}, "a" + kEnde + kEnde + "S\xfc" + "d" + kEnde},
        {"Fragezeichen", {"Wo?", "?"}, "Wo?" + kEnde + "?" + kEnde},
        {"Zeilenumbruch", {"a\r\nb", "c\n"}, "ab" + kEnde + "c" + kEnde},
        // A character the file cannot hold becomes '?', never the terminator.
        {"fremdes Zeichen", {"Łódź"}, "?\xf3" + std::string("d?") + kEnde},
        {"vierzehn Werte",
         {"B", "S", "20240301", "Meier", "20240229101500", "Halde", "Huber", "230101120000-7-12",
          "1", "x#CRLF#y", "Druck#CRLF##CRLF#", "Projekt", "Kolonne", "/sig/m.bmp"},
         "B" + kEnde + "S" + kEnde + "20240301" + kEnde + "Meier" + kEnde + "20240229101500" +
             kEnde + "Halde" + kEnde + "Huber" + kEnde + "230101120000-7-12" + kEnde + "1" + kEnde +
             "x#CRLF#y" + kEnde + "Druck#CRLF##CRLF#" + kEnde + "Projekt" + kEnde + "Kolonne" +
             kEnde + "/sig/m.bmp" + kEnde},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // Each case overwrites the same file; the expected bytes are the key line and the value
        // line, each closed by CR LF, with no third line.
        ASSERT_TRUE(SchreibeUebernahme(Datei(), "7-12-123", f.werte));
        EXPECT_EQ(pmtest::readBytes(Datei()), "7-12-123\r\n" + f.zeile2 + "\r\n");
    }
}

TEST_F(Uebernahmedatei, ValuesHoldingTheTerminatorAreListedByLengthAndReadBackInPlace)
{
    // The third line lists each value's length in file bytes: "¿Dónde?" is 7 bytes in the file but
    // 9 in UTF-8 memory, so it reads 7;0;1.
    ASSERT_TRUE(SchreibeUebernahme(Datei(), "7-12-123", {"¿Dónde?", "", "b"}));
    // The lengths count the file's bytes, not the characters in memory.
    EXPECT_EQ(pmtest::readBytes(Datei()), "7-12-123\r\n" + kEnde + "D\xf3" + "nde?" + kEnde +
                                              kEnde + "b" + kEnde + "\r\n7;0;1\r\n");
    std::string schluessel;
    ASSERT_TRUE(LeseUebernahmeSchluessel(Datei(), schluessel));
    EXPECT_EQ(schluessel, "7-12-123");

    struct Fall
    {
        const char *name;
        std::vector<std::string> werte;
        std::vector<std::string> gelesen;
    };
    // Twenty-two values, with the terminator only in the last one or only in the first, so the
    // lengths must cover the whole list.
    std::vector<std::string> zweiundzwanzig(22, "w");
    zweiundzwanzig.back() = "¿Dónde?";
    std::vector<std::string> ersterVonZweiundzwanzig(22, "");
    ersterVonZweiundzwanzig.front() = "¿";
    const Fall faelle[] = {
        {"am Anfang", {"¿Dónde?", "b"}, {"¿Dónde?", "b"}},
        {"am Ende", {"Ende¿", ""}, {"Ende¿", ""}},
        {"allein", {"¿"}, {"¿"}},
        {"zwischen leeren", {"", "¿", ""}, {"", "¿", ""}},
        {"doppelt", {"a¿¿b", "¿¿"}, {"a¿¿b", "¿¿"}},
        {"im letzten von 22", zweiundzwanzig, zweiundzwanzig},
        {"im ersten von 22", ersterVonZweiundzwanzig, ersterVonZweiundzwanzig},
        {"mit Zeilenumbruch", {"a\r\n¿", "b"}, {"a¿", "b"}},
        {"mit fremdem Zeichen", {"Łukasz¿", "b"}, {"?ukasz¿", "b"}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(SchreibeUebernahme(Datei(), "7-12-123", f.werte));
        // A third line must be present in each case, because each one has a value holding '¿'.
        EXPECT_EQ(Zeilen(pmtest::readBytes(Datei())).size(), 3u);
        EXPECT_EQ(Lies(), f.gelesen);
    }
}

TEST_F(Uebernahmedatei, AFileWrittenBeforeReadsAsBefore)
{
    struct Fall
    {
        const char *name;
        std::string bytes;
        std::vector<std::string> werte;
    };
    // Older files still read: LF line ends, a missing final line end, a last value without a
    // terminator, and an empty value line that gives no values.
    const Fall faelle[] = {
        {"CR LF",
         "7-12-1\r\nBaustelle S\xfc" + std::string("d") + kEnde + kEnde + "x" + kEnde + "\r\n",
         {"Baustelle Süd", "", "x"}},
        {"LF", "7-12-1\nA" + kEnde + "B" + kEnde + "\n", {"A", "B"}},
        {"ohne Zeilenende", "7-12-1\r\nA" + kEnde + "B" + kEnde, {"A", "B"}},
        {"letzter Wert ohne Abschluss", "7-12-1\r\nA" + kEnde + "B\r\n", {"A", "B"}},
        {"leere zweite Zeile", "7-12-1\r\n\r\n", {}},
        {"leerer letzter Wert", "7-12-1\r\nA" + kEnde + kEnde + "\r\n", {"A", ""}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        pmtest::writeBytes(Datei(), f.bytes);
        std::string schluessel;
        // The key comes from the first line whatever line end the file uses.
        ASSERT_TRUE(LeseUebernahmeSchluessel(Datei(), schluessel));
        EXPECT_EQ(schluessel, "7-12-1");
        EXPECT_EQ(Lies(), f.werte);
    }
}

TEST_F(Uebernahmedatei, ALengthLineThatDoesNotFitFallsBackToTheTerminators)
{
    // "¿Dónde?" and "b": the lengths 7;1 cut it so; by its terminators it is "", "Dónde?", "b".
    const std::string zeile2 = kEnde + "D\xf3" + "nde?" + kEnde + "b" + kEnde;
    // The line "¿Dónde?¿b¿" is 10 bytes. The lengths 7;1 cut it at bytes 7 and 9, where each cut
    // meets a terminator and the sum 7 + 1 + 2 is exactly 10.
    const std::vector<std::string> getrennt = {"", "Dónde?", "b"};
    struct Fall
    {
        const char *laengen;
        std::vector<std::string> werte;
    };
    const Fall faelle[] = {
        {"7;1", {"¿Dónde?", "b"}},
        {"0;6;1", getrennt},
        {"7", getrennt},                         // too few
        {"7;1;0", getrennt},                     // too many
        {"7;2", getrennt},                       // beyond the line
        {"6;2", getrennt},                       // the sum fits, the cuts fall on no '¿'
        {"8;0", getrennt},                       // a cut on a letter
        {"0;0;6", getrennt},                     // a cut on a letter
        {"7;x", getrennt},                       // no number
        {"x;1", getrennt},                       // no number
        {"7,1", getrennt},                       // another separator
        {"7;1;", getrennt},                      // nothing after the last separator
        {" 7;1", getrennt},                      // a blank before
        {"7;1 ", getrennt},                      // a blank after
        {"+7;1", getrennt},                      // a sign
        {"-7;1", getrennt},                      // a sign
        {"99999999999999999999999;1", getrennt}, // too large for any count
        {"18446744073709551615;1", getrennt},    // the largest count there is
        {"", getrennt},                          // an empty third line
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string("\"") + f.laengen + "\"");
        // Any lengths that are not plain digits split by ';', or that do not use up the line
        // exactly with a terminator after every cut, fall back to splitting by terminators.
        pmtest::writeBytes(Datei(), "7-12-1\r\n" + zeile2 + "\r\n" + f.laengen + "\r\n");
        EXPECT_EQ(Lies(), f.werte);
    }

    // Values without a '¿' of their own and a third line that is none of ours.
    pmtest::writeBytes(Datei(), "7-12-1\r\nA" + kEnde + "B" + kEnde + "\r\nZeile drei\r\n");
    EXPECT_EQ(Lies(), (std::vector<std::string>{"A", "B"}));
}

} // namespace
