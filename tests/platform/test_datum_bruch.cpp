/*
 * Checks pf::readDate and pf::readTime against an expected result worked out on their own from the
 * tageImMonat and schaltjahr helpers in datum.h. It then drives a modal date dialog through cursor
 * edits, clipboard pastes, a calendar pick, the number pad's Enter and Escape. The parsing tests
 * loop over years, months, days and times, write each value in several forms, and compare the
 * parser's validity and fields with that expectation. The dialog tests install a ModalDriverScope
 * callback that runs while doModal is open, and a MessageScript that collects any message box.
 * Each callback presses Cancel if the dialog is still open, so that doModal returns.
 */
#include "platform/ControlsLayout.h"
#include "platform/DateField.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QLineEdit>
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "Tippen.h"
#include "datum.h"

// Dates and times checked against a calendar of their own, not the field's reading, and the
// edits a user makes in a date field besides typing it whole.

namespace {

using datumtest::DatumDlg;
using datumtest::format;
using datumtest::schaltjahr;
using datumtest::tageImMonat;

// Every day 0 to 32 of some months, around the leap days of 1900, 2000 and 2100, in every
// written form: a date exactly when the calendar has that day, for a year the field takes.
TEST(DatumBruch, EveryDayOfTheMonthsAroundLeapYearsInEveryForm)
{
    // 1899 and 2100 lie outside the 1900 to 2099 that four-digit forms accept; 1900, 2000 and 2100
    // are century years; 2079 and 2080 sit on either side of the two-digit split, since 79 reads
    // as 2079 and 80 as 1980.
    const int jahre[] = {1899, 1900, 1999, 2000, 2023, 2024, 2025, 2079, 2080, 2099, 2100};
    // Months 0 and 13 can never be a date; February carries the leap-day cases.
    const int monate[] = {0, 1, 2, 3, 4, 6, 9, 11, 12, 13};
    // The expected answer comes from the test's own calendar, so day 0, day 32 and months 0 or 13
    // are rejected here without asking the parser.
    const auto gibtEs = [](int j, int m, int t) {
        return m >= 1 && m <= 12 && t >= 1 && t <= tageImMonat(j, m);
    };
    for (const int jahr : jahre)
        for (const int m : monate)
            for (int t = 0; t <= 32; ++t) {
                // Two digits stand for 2000-2079 and 1980-1999.
                const int jj = jahr % 100;
                // Worked cases: 2080 gives jj 80 and so 1980; 1899 gives 1999; 2100 gives 0 and so
                // 2000, which means a two-digit day checks against 2000's February rather than
                // 2100's.
                const int zweistellig = jj < 80 ? 2000 + jj : 1900 + jj;
                // The text to parse, the year it must read as, and whether that form can hold a
                // date at all; four-digit forms only can for 1900 to 2099, two-digit forms always
                // can.
                const struct
                {
                    std::string text;
                    int jahr;
                    bool datum;
                } formen[] = {
                    {format("%02d.%02d.%04d", t, m, jahr), jahr, jahr >= 1900 && jahr <= 2099},
                    {format("%d.%d.%d", t, m, jahr), jahr, jahr >= 1900 && jahr <= 2099},
                    {format("%02d%02d%04d", t, m, jahr), jahr, jahr >= 1900 && jahr <= 2099},
                    {format(" %d,%d,%d ", t, m, jahr), jahr, jahr >= 1900 && jahr <= 2099},
                    {format("%d/%d/%d", t, m, jahr), jahr, jahr >= 1900 && jahr <= 2099},
                    {format("%02d.%02d.%02d", t, m, jj), zweistellig, true},
                    {format("%d.%d.%02d", t, m, jj), zweistellig, true},
                    {format("%02d%02d%02d", t, m, jj), zweistellig, true},
                };
                for (const auto &f : formen) {
                    // A form is expected to read only when its year is accepted and the reference
                    // calendar has that day in that year's month.
                    const bool datum = f.datum && gibtEs(f.jahr, m, t);
                    const QDate d = pf::readDate(QString::fromStdString(f.text));
                    SCOPED_TRACE('"' + f.text + '"');
                    // ASSERT rather than EXPECT ends the whole test at the first wrong verdict, so
                    // a broken rule does not flood the output with thousands of failures.
                    ASSERT_EQ(d.isValid(), datum);
                    if (datum) {
                        EXPECT_EQ(d.year(), f.jahr);
                        EXPECT_EQ(d.month(), m);
                        EXPECT_EQ(d.day(), t);
                        // Whatever form was read, showDate must give the day back as dd.mm.yyyy
                        // with the full year.
                        EXPECT_EQ(pf::showDate(d).toStdString(),
                                  format("%02d.%02d.%04d", t, m, f.jahr));
                    }
                }
            }
}

// The 29 February of every two-digit year, with the century each stands for.
TEST(DatumBruch, TheLeapDayOfEveryTwoDigitYear)
{
    for (int jj = 0; jj <= 99; ++jj) {
        // Same split as above: jj 0 to 79 stands for 2000 to 2079, and 80 to 99 for 1980 to 1999.
        const int j = jj < 80 ? 2000 + jj : 1900 + jj;
        for (const char *muster : {"29.02.%02d", "2902%02d", "29.2.%02d"}) {
            // Each pattern holds a single conversion, so the two trailing zeros passed to format
            // are not used.
            const std::string text = format(muster, jj, 0, 0);
            const QDate d = pf::readDate(QString::fromStdString(text));
            // A 29 February must read only in a leap year of the century the digits stand for; for
            // example "290200" maps to 2000.
            EXPECT_EQ(d.isValid(), schaltjahr(j)) << text;
            if (d.isValid()) {
                EXPECT_EQ(d.year(), j) << text;
            }
        }
    }
}

TEST(DatumBruch, OtherSpellingsAreNoDate)
{
    // Wrong or mixed separators, doubled, leading or trailing separators, a missing year, digit
    // counts of four, five, seven or nine, an appended time, letters in place of digits, signs,
    // and a non-ASCII character must each be refused.
    for (const char *text : {"1.1.0",          "32.1.",
                             "31.04.",         "00.01.",
                             "3-7-2025",       "3.7-2025",
                             "3..7.25",        "3.7..25",
                             "3.7.25.",        ".3.7.25",
                             "3.7.",           "037.2025",
                             "3.072.025",      "3 . . 7 . 25",
                             "3,7,,25",        "0307202",
                             "030720255",      "0307",
                             "03072",          "3 7",
                             "3.7.2025 08:30", "o3.07.2025",
                             "3.7.2O25",       "+3.7.2025",
                             "3.7.-25",        "\xef\xbc\x93.7.2025"})
        EXPECT_FALSE(pf::readDate(QString::fromUtf8(text)).isValid()) << text;
}

// Every hour 0 to 24 with minutes and seconds on either side of their limit.
TEST(DatumBruch, EveryHourWithMinutesAndSecondsAtTheirLimits)
{
    // The hour runs to 25, so 24 and 25 test the upper limit; minutes 60 and 99 and second 60 are
    // likewise out of range.
    for (int h = 0; h <= 25; ++h)
        for (const int m : {0, 5, 30, 59, 60, 99})
            for (const int s : {0, 1, 59, 60}) {
                // A full time is valid only with each part below its limit.
                const bool uhrzeit = h < 24 && m < 60 && s < 60;
                // Each entry pairs a written form with whether it carries seconds.
                const struct
                {
                    std::string text;
                    bool mitSekunden;
                } formen[] = {
                    {format("%02d:%02d:%02d", h, m, s), true},
                    {format("%d:%02d:%02d", h, m, s), true},
                    {format("%02d%02d%02d", h, m, s), true},
                    {format("%02d:%02d", h, m, 0), false},
                    {format("%d:%02d", h, m, 0), false},
                    {format("%d.%02d", h, m, 0), false},
                    {format("%02d%02d", h, m, 0), false},
                    {format("%d%02d", h, m, 0), false},
                };
                for (const auto &f : formen) {
                    // Forms without seconds must read with second 0.
                    const int sekunden = f.mitSekunden ? s : 0;
                    // Without seconds the second value is not in the text, so for example "08:30"
                    // stays valid even in the s = 60 round.
                    const bool gilt = f.mitSekunden ? uhrzeit : h < 24 && m < 60;
                    const QTime t = pf::readTime(QString::fromStdString(f.text));
                    SCOPED_TRACE('"' + f.text + '"');
                    ASSERT_EQ(t.isValid(), gilt);
                    if (gilt) {
                        EXPECT_EQ(t.hour(), h);
                        EXPECT_EQ(t.minute(), m);
                        EXPECT_EQ(t.second(), sekunden);
                    }
                }
            }
    // Single-digit minutes or seconds, "0:0", digit runs of one, five or seven, a doubled colon, a
    // sign, and a letter or word as suffix or separator must each be refused.
    for (const char *text : {"8:5", "8:5:00", "08:30:5", "0:0", "1", "12345", "1234567", "08::30",
                             "08:30-", "-8:30", "8h30", "8:30 Uhr", "08-30"})
        EXPECT_FALSE(pf::readTime(QString::fromUtf8(text)).isValid()) << text;
}

// Sends the same key mal times to w with no text and the given modifiers.
void Tasten(QWidget *w, int code, int mal, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    for (int i = 0; i < mal; ++i)
        pmtest::Taste(w, code, {}, mods);
}

// Edits of the shown "03.07.2025" that are not a whole date typed over it; Tab out and OK.
TEST(DatumBruch, EditsOfTheShownDateStoreTheDateTheyShow)
{
    // One edit of the shown date, given by name, the key sequence applied to the field, and the
    // date that must end up stored.
    struct Fall
    {
        const char *name;
        std::function<void(pf::DateField *)> edit;
        QDate erwartet; // null: OK names the field, nothing stored
    } faelle[] = {
        {"Monat mit Rücktaste",
         [](pf::DateField *f) {
             // Home then five Right moves go after "03.07"; two Backspaces leave "03..2025", and
             // typing "11" makes "03.11.2025".
             pmtest::Klicke(f); // second click: the cursor, no selection
             pmtest::Taste(f, Qt::Key_Home);
             Tasten(f, Qt::Key_Right, 5);
             Tasten(f, Qt::Key_Backspace, 2);
             pmtest::Tippe("11");
         },
         {2025, 11, 3}},
        {"Monat mit Entf",
         [](pf::DateField *f) {
             pmtest::Klicke(f);
             pmtest::Taste(f, Qt::Key_Home);
             // Three Right moves go after "03."; two Deletes remove "07", and "2" makes
             // "03.2.2025", a one-digit month.
             Tasten(f, Qt::Key_Right, 3);
             Tasten(f, Qt::Key_Delete, 2);
             pmtest::Tippe("2");
         },
         {2025, 2, 3}},
        {"Jahr nach Ende",
         [](pf::DateField *f) {
             pmtest::Taste(f, Qt::Key_End);
             // From the end, two Backspaces leave "03.07.20", and "24" makes the year 2024.
             Tasten(f, Qt::Key_Backspace, 2);
             pmtest::Tippe("24");
         },
         {2024, 7, 3}},
        {"Tag nach Pos1 markiert",
         [](pf::DateField *f) {
             pmtest::Taste(f, Qt::Key_Home);
             // Shift plus Right twice selects "03", which the typed "31" replaces.
             Tasten(f, Qt::Key_Right, 2, Qt::ShiftModifier);
             pmtest::Tippe("31");
         },
         {2025, 7, 31}},
        {"Tag über das Monatsende",
         [](pf::DateField *f) {
             pmtest::Taste(f, Qt::Key_Home);
             // Five characters select "03.07", so the text becomes "31.06.2025", a day June lacks;
             // OK must then refuse with a message.
             Tasten(f, Qt::Key_Right, 5, Qt::ShiftModifier);
             pmtest::Tippe("31.06");
         },
         {}},
        {"Jahr zweistellig gekürzt",
         [](pf::DateField *f) {
             pmtest::Taste(f, Qt::Key_End);
             // Selecting the four year digits and typing "25" leaves "03.07.25", which the
             // two-digit rule reads as 2025.
             Tasten(f, Qt::Key_Left, 4, Qt::ShiftModifier);
             pmtest::Tippe("25");
         },
         {2025, 7, 3}},
        {"Punkte gelöscht",
         [](pf::DateField *f) {
             pmtest::Taste(f, Qt::Key_Home);
             // Deleting the point after "03", moving past "07" and deleting the next point leaves
             // "03072025", the eight-digit form.
             Tasten(f, Qt::Key_Right, 2);
             pmtest::Taste(f, Qt::Key_Delete);
             Tasten(f, Qt::Key_Right, 2);
             pmtest::Taste(f, Qt::Key_Delete);
         },
         {2025, 7, 3}},
        {"ein Punkt gelöscht",
         [](pf::DateField *f) {
             pmtest::Taste(f, Qt::Key_Home);
             Tasten(f, Qt::Key_Right, 2);
             // With only one point removed, "0307.2025" is no accepted form.
             pmtest::Taste(f, Qt::Key_Delete);
         },
         {}},
        {"alles gelöscht", [](pf::DateField *f) { pmtest::Taste(f, Qt::Key_Backspace); }, {}},
        {"eingefügt über die Auswahl",
         [](pf::DateField *f) {
             // The paste replaces the whole selection that entering by click leaves, and the
             // surrounding spaces must not stop the date from reading.
             QApplication::clipboard()->setText(" 29.2.24 ");
             pmtest::Taste(f, Qt::Key_V, {}, Qt::ControlModifier);
         },
         {2024, 2, 29}},
        {"eingefügt mit Zeilenende",
         [](pf::DateField *f) {
             // A trailing carriage return and line feed from the clipboard must not stop the date
             // from reading.
             QApplication::clipboard()->setText("24.08.2025\r\n");
             pmtest::Taste(f, Qt::Key_V, {}, Qt::ControlModifier);
         },
         {2025, 8, 24}},
        {"eingefügt in den Monat",
         [](pf::DateField *f) {
             pmtest::Taste(f, Qt::Key_Home);
             Tasten(f, Qt::Key_Right, 3);
             // The selection covers "07" after "03.", so pasting "09" makes "03.09.2025".
             Tasten(f, Qt::Key_Right, 2, Qt::ShiftModifier);
             QApplication::clipboard()->setText("09");
             pmtest::Taste(f, Qt::Key_V, {}, Qt::ControlModifier);
         },
         {2025, 9, 3}},
        {"eingefügt: kein Datum",
         [](pf::DateField *f) {
             // 2025 is no leap year, so the pasted day must be refused.
             QApplication::clipboard()->setText("29.02.2025");
             pmtest::Taste(f, Qt::Key_V, {}, Qt::ControlModifier);
         },
         {}},
        {"Rückgängig nach dem Tippen",
         [](pf::DateField *f) {
             pmtest::Tippe("1.1.24");
             // Undo after typing must bring back "03.07.2025", and that date is what gets stored.
             pmtest::Taste(f, Qt::Key_Z, {}, Qt::ControlModifier);
         },
         {2025, 7, 3}},
    };
    // Each case gets a fresh message collector, dialog and driver, so no box or stored date
    // carries over from the case before.
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        pf::MessageScript boxen;
        DatumDlg dlg;
        QString gezeigt;
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            auto &d = w.as<DatumDlg>();
            pmtest::ZeigeAktiv(d);
            pmtest::GeheHinein(d.feld(), pmtest::Hinein::Klick);
            // The cases that replace or paste over the whole text rely on a click into the field
            // selecting all of it.
            ASSERT_EQ(d.feld()->selectedText(), "03.07.2025");
            fall.edit(d.feld());
            pmtest::GeheHinausUndOk(d.feld(), d.control(pf::IdOk), pmtest::Hinaus::Tab);
            // The text is read before Cancel may close the dialog, so that it shows what OK left
            // in the field.
            gezeigt = d.feld()->text();
            // When OK is refused with a message the dialog stays open; Cancel then ends it, which
            // is why the refused cases expect IdCancel.
            if (!d.hasEnded())
                d.press(pf::IdCancel);
        });
        const int ergebnis = dlg.doModal();
        if (fall.erwartet.isValid()) {
            EXPECT_EQ(ergebnis, pf::IdOk);
            EXPECT_TRUE(boxen.boxes().empty());
            EXPECT_EQ(dlg.m_datum, fall.erwartet);
            EXPECT_EQ(gezeigt, pf::showDate(fall.erwartet));
        } else {
            EXPECT_EQ(ergebnis, pf::IdCancel);
            EXPECT_EQ(boxen.boxes().size(), 1u);
            EXPECT_FALSE(dlg.m_ok);
            // A refused edit must leave the date the dialog started with.
            EXPECT_EQ(dlg.m_datum, QDate(2025, 7, 3));
        }
    }
}

// A day chosen in the calendar, then a date typed: the typed one counts, as after coming in by
// Tab or a click.
TEST(DatumBruch, TypingAfterTheCalendarReplacesTheChosenDay)
{
    for (const auto hinaus :
         {pmtest::Hinaus::Tab, pmtest::Hinaus::Return, pmtest::Hinaus::MausAufOk}) {
        SCOPED_TRACE(pmtest::Name(hinaus));
        pf::MessageScript boxen;
        DatumDlg dlg;
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            auto &d = w.as<DatumDlg>();
            // Shows the dialog and opens its calendar; null means no calendar could be found,
            // which ends this round.
            auto *kalender = datumtest::ZeigeUndOeffneKalender(d);
            ASSERT_NE(kalender, nullptr);
            // Acts as though the user picked 15 July in the calendar; focus must come back to the
            // field, and the field must show that date.
            emit kalender->activated(QDate(2025, 7, 15));
            EXPECT_EQ(QApplication::focusWidget(), d.feld());
            EXPECT_EQ(d.feld()->text(), "15.07.2025");
            // Only if the typed text replaces "15.07.2025", rather than being added to it, can the
            // stored date be 1 August 2025.
            pmtest::Tippe("1.8.25");
            pmtest::GeheHinausUndOk(d.feld(), d.control(pf::IdOk), hinaus);
            if (!d.hasEnded())
                d.press(pf::IdCancel);
        });
        EXPECT_EQ(dlg.doModal(), pf::IdOk);
        EXPECT_TRUE(boxen.boxes().empty());
        EXPECT_EQ(dlg.m_datum, QDate(2025, 8, 1));
    }
}

// The Enter key of the number pad, with the pad's ',' for the point, is Return.
TEST(DatumBruch, TheNumberPadsEnterTakesTheDateLikeReturn)
{
    pf::MessageScript boxen;
    DatumDlg dlg;
    pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
        auto &d = w.as<DatumDlg>();
        pmtest::ZeigeAktiv(d);
        pmtest::GeheHinein(d.feld(), pmtest::Hinein::Tab);
        // Commas from the number pad must count as separators, as the " %d,%d,%d " form above
        // accepts them.
        pmtest::Tippe("29,2,24");
        // Enter is sent with the keypad modifier and a carriage return as its text.
        pmtest::Taste(d.feld(), Qt::Key_Enter, "\r", Qt::KeypadModifier);
        if (!d.hasEnded())
            d.press(pf::IdCancel);
    });
    EXPECT_EQ(dlg.doModal(), pf::IdOk);
    EXPECT_TRUE(boxen.boxes().empty());
    EXPECT_EQ(dlg.m_datum, QDate(2024, 2, 29));
}

// Escape after typing: the window closes, nothing is taken.
TEST(DatumBruch, EscapeAfterTypingStoresNothing)
{
    // Escape takes nothing, whether the typed text is a date or, as with 31 February, is not.
    for (const char *getippt : {"1.8.25", "31.02.2025"}) {
        SCOPED_TRACE(getippt);
        pf::MessageScript boxen;
        DatumDlg dlg;
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            auto &d = w.as<DatumDlg>();
            pmtest::ZeigeAktiv(d);
            pmtest::GeheHinein(d.feld(), pmtest::Hinein::Tab);
            pmtest::Tippe(getippt);
            pmtest::Taste(d.feld(), Qt::Key_Escape);
            if (!d.hasEnded())
                d.press(pf::IdCancel);
        });
        EXPECT_EQ(dlg.doModal(), pf::IdCancel);
        // An invalid text left by Escape must not bring up a message box either.
        EXPECT_TRUE(boxen.boxes().empty());
        EXPECT_FALSE(dlg.m_ok);
    }
}

} // namespace
