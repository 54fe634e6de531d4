/*
 * Drives the date dialog's calendar, opened on stored days outside 1900–2099, through wheel,
 * click, year box, typed digits and End/Home, and checks that each day it marks selected, and the
 * day OK then stores, is either the stored day or one in 1900–2099, with no message box shown. A
 * second test types 29 February in several years into the field and expects OK to accept only leap
 * years, refusing the others with one message box. Each run builds a DatumDlg, sets m_datum, and
 * lets a ModalDriverScope lambda drive the open dialog while doModal runs, ending it with OK or,
 * when OK was refused, with Cancel.
 */
#include "platform/DateField.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QSpinBox>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <string>

#include "Tippen.h"
#include "datum.h"

// A date field's calendar on a stored day far off, driven the ways a user drives it beyond the
// day keys and month buttons: the mouse wheel on the days and on the year box, a date typed
// into the days themselves, the first and last day of a page. Whatever closes the calendar has
// chosen a day OK takes without a word.

namespace {

using datumtest::DatumDlg;
using datumtest::Tafel;
using datumtest::Zeige;

// Sends one wheel event to the middle of w; each step is 120 units of angleDelta, one standard
// wheel notch, and the sign of schritte sets the direction, so Rad(w, -1) and Rad(w, 1) turn
// opposite ways.
void Rad(QWidget *w, int schritte)
{
    const QPointF p = QRectF(w->rect()).center();
    QWheelEvent rad(p, w->mapToGlobal(p), QPoint(), QPoint(0, 120 * schritte), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers at once, so the calendar has already reacted when Rad returns and
    // selectedDate can be checked right after.
    QApplication::sendEvent(w, &rad);
}

// A day between the stored day and the typed years is never the calendar's choice.
bool Angeboten(QDate d, QDate gespeichert)
{
    // The stored day counts even far outside the range: for a stored 0001-01-01 the calendar may
    // still mark that day, but 1870-06-01 returns false.
    if (d == gespeichert)
        return true;
    return d.year() >= 1900 && d.year() <= 2099;
}

// The five ways each run drives the calendar before it is closed; Name gives their labels for the
// trace.
enum class Weg { RadAufTafel, RadNachKlickDazwischen, RadAufJahr, DatumInTafel, PosEnde };

const char *Name(Weg w)
{
    switch (w) {
    case Weg::RadAufTafel:
        return "Rad auf den Tagen";
    case Weg::RadNachKlickDazwischen:
        return "Klick auf einen Tag dazwischen, dann Rad";
    case Weg::RadAufJahr:
        return "Rad auf dem Jahresfeld";
    case Weg::DatumInTafel:
        return "Datum in die Tage getippt";
    case Weg::PosEnde:
        return "Pos1 und Ende";
    }
    // Reached only for a value outside the enum, since each of the five cases returns above.
    return "";
}

// Runs each of the six stored days with each of the five ways, 30 dialog runs, each on a fresh
// dialog and message script.
TEST(KalenderRaender, EveryWayThroughTheCalendarEndsOnADayOkTakes)
{
    const QDate ferne[] = {QDate(1, 1, 1),      QDate(999, 12, 31), QDate(1850, 3, 15),
                           QDate(1899, 12, 31), QDate(2100, 1, 1),  QDate(9999, 12, 31)};
    const Weg wege[] = {Weg::RadAufTafel, Weg::RadNachKlickDazwischen, Weg::RadAufJahr,
                        Weg::DatumInTafel, Weg::PosEnde};
    for (const QDate tag : ferne)
        for (const Weg weg : wege) {
            SCOPED_TRACE(Zeige(tag) + ", " + Name(weg));
            // Toward the typed years from the stored day.
            const int hin = tag.year() < 1900 ? -1 : 1;
            // Records each box the run shows; with no answers scripted a box takes its default
            // answer instead of waiting, and the check after doModal expects none.
            pf::MessageScript boxen;
            DatumDlg dlg;
            dlg.m_datum = tag;
            QDate gewaehlt;
            // Runs on the open dialog while doModal is in progress; gewaehlt is captured by
            // reference so the text read here can be checked after doModal returns.
            pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
                auto &d = w.as<DatumDlg>();
                QCalendarWidget *k = datumtest::ZeigeUndOeffneKalender(d);
                ASSERT_NE(k, nullptr);
                // Tafel yields the calendar's table of days; wheel and mouse events go to its
                // viewport, the widget of an item view that receives them.
                QAbstractItemView *tafel = Tafel(k);
                ASSERT_NE(tafel, nullptr);
                switch (weg) {
                case Weg::RadAufTafel:
                    // Three notches, checking the selected day after each one rather than only at
                    // the end.
                    for (int i = 0; i < 3; ++i) {
                        Rad(tafel->viewport(), hin);
                        EXPECT_TRUE(Angeboten(k->selectedDate(), tag)) << Zeige(k->selectedDate());
                    }
                    break;
                case Weg::RadNachKlickDazwischen: {
                    // The last cell of the page toward the typed years, a day between for
                    // the stored days that have one on their page.
                    const QModelIndex ecke =
                        hin < 0 ? tafel->model()->index(tafel->model()->rowCount() - 1,
                                                        tafel->model()->columnCount() - 1)
                                : tafel->model()->index(1, 0);
                    const QPoint p = tafel->visualRect(ecke).center();
                    const QPointF g = tafel->viewport()->mapToGlobal(QPointF(p));
                    // A full press and release on the cell's centre in viewport coordinates, as a
                    // click; the release carries NoButton because no button is held after it.
                    QMouseEvent druck(QEvent::MouseButtonPress, QPointF(p), g, Qt::LeftButton,
                                      Qt::LeftButton, Qt::NoModifier);
                    QApplication::sendEvent(tafel->viewport(), &druck);
                    QMouseEvent los(QEvent::MouseButtonRelease, QPointF(p), g, Qt::LeftButton,
                                    Qt::NoButton, Qt::NoModifier);
                    QApplication::sendEvent(tafel->viewport(), &los);
                    // The click may choose a day and close the calendar, in which case there is
                    // nothing left to wheel.
                    if (k->isVisible())
                        for (int i = 0; i < 3; ++i) {
                            Rad(tafel->viewport(), hin);
                            EXPECT_TRUE(Angeboten(k->selectedDate(), tag))
                                << Zeige(k->selectedDate());
                        }
                    break;
                }
                case Weg::RadAufJahr: {
                    // Found by Qt's internal object name of the calendar's year button; clicking
                    // it opens the year for editing, and the first QSpinBox child is taken as that
                    // editor.
                    auto *jahrKnopf = k->findChild<QToolButton *>("qt_calendar_yearbutton");
                    ASSERT_NE(jahrKnopf, nullptr);
                    pmtest::Klicke(jahrKnopf);
                    auto *jahr = k->findChild<QSpinBox *>();
                    ASSERT_NE(jahr, nullptr);
                    // Three notches one way, Return, then three the other way and Return again, so
                    // both directions are checked; Return goes to whatever holds focus so it
                    // reaches the year editor wherever focus went.
                    for (int i = 0; i < 3; ++i)
                        Rad(jahr, -hin);
                    pmtest::Taste(QApplication::focusWidget(), Qt::Key_Return);
                    EXPECT_TRUE(Angeboten(k->selectedDate(), tag)) << Zeige(k->selectedDate());
                    for (int i = 0; i < 3; ++i)
                        Rad(jahr, hin);
                    pmtest::Taste(QApplication::focusWidget(), Qt::Key_Return);
                    EXPECT_TRUE(Angeboten(k->selectedDate(), tag)) << Zeige(k->selectedDate());
                    break;
                }
                case Weg::DatumInTafel:
                    tafel->setFocus(Qt::OtherFocusReason);
                    // Two dates typed as eight digits each straight into the table, one with year
                    // 1870 and one with 2150, both outside the typed years.
                    for (const char *t : {"01061870", "15062150"})
                        for (const QChar c : QString::fromLatin1(t))
                            pmtest::Taste(tafel, Qt::Key_0 + c.digitValue(), QString(c));
                    EXPECT_TRUE(Angeboten(k->selectedDate(), tag)) << Zeige(k->selectedDate());
                    break;
                case Weg::PosEnde:
                    // End and then Home move within the shown page; the selected day is checked
                    // after each key on its own.
                    pmtest::Taste(tafel, Qt::Key_End);
                    EXPECT_TRUE(Angeboten(k->selectedDate(), tag)) << Zeige(k->selectedDate());
                    pmtest::Taste(tafel, Qt::Key_Home);
                    EXPECT_TRUE(Angeboten(k->selectedDate(), tag)) << Zeige(k->selectedDate());
                    break;
                }
                // Return takes the day the calendar shows chosen, if it is still open.
                if (k->isVisible())
                    pmtest::Taste(tafel, Qt::Key_Return);
                // If Return left it open, Escape closes it without taking a day.
                if (k->isVisible())
                    pmtest::Taste(QApplication::focusWidget(), Qt::Key_Escape);
                // Read before OK so the check after doModal can compare it with what OK stored in
                // m_datum.
                gewaehlt = QDate::fromString(d.feld()->text(), u"dd.MM.yyyy");
                pmtest::Klicke(d.control(pf::IdOk));
                // A refused OK leaves the dialog open; Cancel then ends it so doModal returns and
                // the IdOk check fails for this case.
                if (!d.hasEnded())
                    d.press(pf::IdCancel);
            });
            EXPECT_EQ(dlg.doModal(), pf::IdOk) << Zeige(gewaehlt);
            // Prints the first box's text when one was shown, to tell which refusal it was.
            EXPECT_TRUE(boxen.boxes().empty())
                << (boxen.boxes().empty() ? "" : boxen.boxes()[0].text);
            EXPECT_TRUE(Angeboten(gewaehlt, tag)) << Zeige(gewaehlt);
            // OK must have stored exactly the day the field showed.
            EXPECT_EQ(dlg.m_datum, gewaehlt);
        }
}

// Leap days: typed as the field reads days, 29.02. is a day only in a leap year, also for a
// year a hundred apart.
TEST(KalenderRaender, TheTwentyNinthOfFebruaryIsADayOnlyInALeapYear)
{
    // Each case is the text typed into the field and the day OK must store by the leap rule: 1900
    // and 2100 are divisible by 100 but not 400, 2000 by 400, 2024 by 4, 2025 by none; the
    // two-digit 00 is expected to read as 2000.
    struct Fall
    {
        const char *getippt;
        QDate tag; // invalid: refused
    } faelle[] = {
        {"29.02.1900", QDate()},
        {"29021900", QDate()},
        {"29.02.2000", QDate(2000, 2, 29)},
        {"29022000", QDate(2000, 2, 29)},
        {"29.2.00", QDate(2000, 2, 29)},
        {"29.02.2100", QDate()},
        {"29.02.2024", QDate(2024, 2, 29)},
        {"29.02.2025", QDate()},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.getippt);
        pf::MessageScript boxen;
        DatumDlg dlg;
        // A stored day outside 1900–2099, so an accepted day in m_datum can only have come from
        // the typed text.
        dlg.m_datum = QDate(2100, 1, 1);
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            auto &d = w.as<DatumDlg>();
            pmtest::ZeigeAktiv(d);
            pmtest::GeheHinein(d.feld(), pmtest::Hinein::Tab);
            pmtest::Tippe(QString::fromUtf8(f.getippt));
            pmtest::Klicke(d.control(pf::IdOk));
            // Refused: the one message box was answered by the script, the dialog is still open,
            // and Cancel ends it.
            if (!d.hasEnded())
                d.press(pf::IdCancel);
        });
        const int ende = dlg.doModal();
        EXPECT_EQ(ende, f.tag.isValid() ? pf::IdOk : pf::IdCancel);
        // An accepted day shows no box, a refused one exactly one.
        EXPECT_EQ(boxen.boxes().size(), f.tag.isValid() ? 0u : 1u);
        if (f.tag.isValid()) {
            EXPECT_EQ(dlg.m_datum, f.tag);
        }
    }
}

} // namespace
