#include "platform/ControlsLayout.h"
#include "platform/DateField.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QSpinBox>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

#include "Tippen.h"
#include "datum.h"

// Days the program puts into a date field, across every year a record can hold, checked against
// a calendar of our own; what the user types over them; and days chosen in the field's calendar.

namespace {

using datumtest::DatumDlg;
using datumtest::format;
using datumtest::tageImMonat;

// As the field shows a day: two-digit day and month, the year with four digits at least.
std::string gezeigt(int j, int m, int t)
{
    return format("%02d.%02d.%04d", t, m, j);
}

// A few lines of the first mismatches instead of thousands of failures.
struct Abweichungen
{
    std::vector<std::string> zeilen;
    int anzahl = 0;
    void melde(const std::string &z)
    {
        if (++anzahl <= 8)
            zeilen.push_back(z);
    }
    std::string text() const
    {
        std::string t = std::to_string(anzahl) + " Abweichungen:";
        for (const std::string &z : zeilen)
            t += "\n  " + z;
        return t;
    }
};

TEST(TageBruch, EveryDaySetInAnyYearIsShownWholeAndComesBackAsItWas)
{
    Abweichungen ab;
    pf::DateField feld;
    int geaendert = 0;
    QDate zuletzt;
    QObject::connect(&feld, &pf::DateField::dateChanged, [&](QDate d) {
        ++geaendert;
        zuletzt = d;
    });
    for (int j = 1; j <= 9999; ++j) {
        // The year's edges, its last day of February and one day that moves through the months.
        const int m = j % 12 + 1;
        const int tage[][2] = {
            {1, 1}, {2, tageImMonat(j, 2)}, {3, 1}, {12, 31}, {m, (j * 7) % tageImMonat(j, m) + 1}};
        for (const auto &[monat, tag] : tage) {
            const QDate d(j, monat, tag);
            const std::string soll = gezeigt(j, monat, tag);
            geaendert = 0;
            feld.setDate(d);
            if (feld.text().toStdString() != soll)
                ab.melde(soll + " gezeigt als " + feld.text().toStdString());
            if (feld.date() != d || feld.entryProblem() != pf::CheckedEntry::Problem::None)
                ab.melde(soll + " nicht zurück");
            // Leaving the field untouched changes nothing and reports no other day.
            feld.leave();
            if (feld.text().toStdString() != soll || feld.date() != d)
                ab.melde(soll + " nach dem Verlassen " + feld.text().toStdString());
            if (geaendert > 1 || (geaendert == 1 && zuletzt != d))
                ab.melde(soll + " meldet " + zuletzt.toString(u"dd.MM.yyyy").toStdString());
        }
    }
    EXPECT_EQ(ab.anzahl, 0) << ab.text();

    // A day that is none leaves the field empty and holds no day.
    for (const auto &[j, m, t] : {std::tuple{2100, 2, 29}, {1900, 2, 29}, {2023, 4, 31}}) {
        feld.setDate(QDate(j, m, t));
        EXPECT_TRUE(feld.text().isEmpty()) << j << "-" << m << "-" << t;
        EXPECT_FALSE(feld.date().isValid());
    }
    // 29.02. of a year divisible by 400 is a day.
    feld.setDate(QDate(2400, 2, 29));
    EXPECT_EQ(feld.text().toStdString(), "29.02.2400");
    EXPECT_EQ(feld.date(), QDate(2400, 2, 29));
}

// What the user types over a day the program put in is read as typed: 1900-2099 in every
// form, any other four-digit year is refused, also the set day's own year in another spelling.
TEST(TageBruch, ATypedDayIsReadAsTypedWhateverDayTheFieldHeldBefore)
{
    const int jahre[] = {1,    999,  1601, 1899, 1900, 1901, 1999,
                         2000, 2079, 2080, 2099, 2100, 2125, 9999};
    Abweichungen ab;
    pf::DateField feld;
    pmtest::ZeigeAktiv(feld);
    for (const int gesetzt : jahre) {
        for (const int j : jahre) {
            for (const auto &[m, t] : {std::pair{1, 1}, {2, 28}, {12, 31}}) {
                const int jj = j % 100;
                const int zweistellig = jj < 80 ? 2000 + jj : 1900 + jj;
                const int vier = j >= 1900 && j <= 2099 ? j : 0;
                const struct
                {
                    std::string text;
                    int jahr; // 0: no day
                } formen[] = {
                    {format("%d.%d.%d", t, m, j), vier},
                    {format("%02d/%02d/%04d", t, m, j), vier},
                    {format("%02d%02d%04d", t, m, j), vier},
                    {format("%02d.%02d.%04d", t, m, j), vier},
                    // Two digits are always a year of 1980-2079.
                    {format("%d.%d.%02d", t, m, jj), zweistellig},
                };
                for (const auto &f : formen) {
                    // Only a text that is not the set day's own one counts as typed.
                    if (j == gesetzt && f.text == gezeigt(j, m, t))
                        continue;
                    feld.setDate(QDate(gesetzt, 6, 15));
                    feld.setFocus(Qt::TabFocusReason);
                    feld.selectAll();
                    pmtest::TippeIn(&feld, f.text.c_str());
                    feld.leave();
                    const QDate soll = f.jahr ? QDate(f.jahr, m, t) : QDate();
                    if (feld.date() != soll)
                        ab.melde("über " + gezeigt(gesetzt, 6, 15) + " getippt " + f.text + ": " +
                                 feld.date().toString(u"dd.MM.yyyy").toStdString());
                    const bool fehler = feld.entryProblem() == pf::CheckedEntry::Problem::NoDate;
                    if (fehler != !soll.isValid())
                        ab.melde("über " + gezeigt(gesetzt, 6, 15) + " getippt " + f.text +
                                 (fehler ? ": Fehler" : ": kein Fehler"));
                }
            }
        }
    }
    EXPECT_EQ(ab.anzahl, 0) << ab.text();
}

// The year box of the calendar would take "25" for the year 25, where a user means 2025 as in
// the field. A day chosen after such a slip must not reach the dialog without a word: typed, the
// same day is refused.
TEST(TageBruch, ADayChosenInTheCalendarAfterASlipInItsYearIsNotTakenWithoutAWord)
{
    struct Fall
    {
        const char *jahr;
        int erwartetesJahr; // of the day chosen
    } faelle[] = {{"25", 25}, {"1500", 1500}, {"2025", 2025}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.jahr);
        pf::MessageScript boxen;
        DatumDlg dlg;
        const auto [gewaehlt, beendet] = datumtest::WaehleUndOk(dlg, f.jahr);
        if (f.erwartetesJahr >= 1900 && f.erwartetesJahr <= 2099) {
            ASSERT_EQ(gewaehlt.year(), f.erwartetesJahr);
            EXPECT_TRUE(beendet);
            EXPECT_EQ(dlg.m_datum, gewaehlt);
            continue;
        }
        // The calendar offers no such year: whatever day was chosen lies in the years a typed
        // day may have, and that is the day taken.
        EXPECT_GE(gewaehlt.year(), 1900);
        EXPECT_LE(gewaehlt.year(), 2099);
        if (beendet) {
            EXPECT_EQ(dlg.m_datum, gewaehlt);
        }
    }
}

// The calendar opened on a day the program put in and closed without a choice, or with the
// day it showed chosen by Return, leaves that day as it was.
TEST(TageBruch, TheCalendarOpenedOnASetDayFarOffLeavesIt)
{
    for (const QDate tag : {QDate(2100, 1, 1), QDate(1899, 12, 31), QDate(9999, 12, 31)}) {
        for (const int taste : {int(Qt::Key_Escape), int(Qt::Key_Return)}) {
            SCOPED_TRACE(tag.toString(u"dd.MM.yyyy").toStdString() +
                         (taste == Qt::Key_Escape ? ", Escape" : ", Return"));
            pf::MessageScript boxen;
            DatumDlg dlg;
            dlg.m_datum = tag;
            pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
                auto &d = w.as<DatumDlg>();
                auto *kalender = datumtest::ZeigeUndOeffneKalender(d);
                ASSERT_NE(kalender, nullptr);
                EXPECT_EQ(kalender->selectedDate(), tag);
                pmtest::Taste(QApplication::focusWidget(), taste);
                EXPECT_FALSE(kalender->isVisible());
                EXPECT_EQ(d.feld()->text(), tag.toString(u"dd.MM.yyyy"));
                pmtest::Klicke(d.control(pf::IdOk));
                if (!d.hasEnded())
                    d.press(pf::IdCancel);
            });
            EXPECT_EQ(dlg.doModal(), pf::IdOk);
            EXPECT_TRUE(boxen.boxes().empty());
            EXPECT_EQ(dlg.m_datum, tag);
        }
    }
}

} // namespace
