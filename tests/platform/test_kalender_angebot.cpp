#include "platform/ControlsLayout.h"
#include "platform/DateField.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QToolButton>
#include <gtest/gtest.h>
#include <string>

#include "Tippen.h"
#include "datum.h"

// What a date field's calendar offers when the field holds a stored day far off: the years a
// typed day may have and that day itself, nothing between; what OK takes of the stored day in
// the spellings the field reads; and a stored text that names no day.

namespace {

using datumtest::DatumDlg;
using datumtest::Tafel;
using datumtest::Zeige;

// A click of the left button at a point of the widget.
void KlickeBei(QWidget *w, QPoint bei)
{
    const QPointF p(bei);
    const QPointF global = w->mapToGlobal(p);
    QMouseEvent druck(QEvent::MouseButtonPress, p, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &druck);
    QMouseEvent los(QEvent::MouseButtonRelease, p, global, Qt::LeftButton, Qt::NoButton,
                    Qt::NoModifier);
    QApplication::sendEvent(w, &los);
}

// The cell beside the selected day: right of it, or below it at the end of a week.
void KlickeNebenAuswahl(QCalendarWidget *k)
{
    QAbstractItemView *tafel = Tafel(k);
    const QModelIndex hier = tafel->currentIndex();
    const int spalte =
        hier.column() + 1 < tafel->model()->columnCount() ? hier.column() + 1 : hier.column();
    const int zeile = spalte == hier.column() ? hier.row() + 1 : hier.row();
    const QModelIndex daneben = tafel->model()->index(zeile, spalte);
    KlickeBei(tafel->viewport(), tafel->visualRect(daneben).center());
}

struct Seite
{
    int jahr, monat;
    bool operator==(const Seite &) const = default;
};

Seite SeiteVon(QCalendarWidget *k)
{
    return {k->yearShown(), k->monthShown()};
}

std::ostream &operator<<(std::ostream &os, const Seite &s)
{
    return os << s.monat << "/" << s.jahr;
}

// Stored days before 1900 and after 2099, in the first, a middle and the last week of a month.
struct Fern
{
    QDate tag;
    QDate jenseits; // the day offered next across the days between
    const char *jahrDazwischen;
};

const Fern kFerne[] = {
    {QDate(1, 1, 1), QDate(1900, 1, 1), "1500"},
    {QDate(999, 12, 31), QDate(1900, 1, 1), "1500"},
    {QDate(1850, 3, 15), QDate(1900, 1, 1), "1870"},
    {QDate(2125, 7, 3), QDate(2099, 12, 31), "2110"},
    {QDate(9999, 12, 31), QDate(2099, 12, 31), "5000"},
};

TEST(KalenderAngebot, AClickOnADayBetweenTheStoredDayAndTheTypedYearsChoosesNothing)
{
    for (const Fern &f : kFerne) {
        SCOPED_TRACE(Zeige(f.tag));
        pf::MessageScript boxen;
        DatumDlg dlg;
        dlg.m_datum = f.tag;
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            auto &d = w.as<DatumDlg>();
            QCalendarWidget *k = datumtest::ZeigeUndOeffneKalender(d);
            ASSERT_NE(k, nullptr);
            EXPECT_EQ(k->selectedDate(), f.tag);
            EXPECT_EQ(SeiteVon(k), (Seite{f.tag.year(), f.tag.month()}));
            if (f.tag == QDate(1, 1, 1))
                k->grab().save(QDir::temp().filePath("kalender_0001.png"));
            KlickeNebenAuswahl(k);
            EXPECT_TRUE(k->isVisible());
            EXPECT_EQ(k->selectedDate(), f.tag);
            EXPECT_EQ(d.feld()->text().toStdString(), Zeige(f.tag));
            // The stored day itself is offered.
            KlickeBei(Tafel(k)->viewport(),
                      Tafel(k)->visualRect(Tafel(k)->currentIndex()).center());
            EXPECT_FALSE(k->isVisible());
            pmtest::Klicke(d.control(pf::IdOk));
            if (!d.hasEnded())
                d.press(pf::IdCancel);
        });
        EXPECT_EQ(dlg.doModal(), pf::IdOk);
        EXPECT_TRUE(boxen.boxes().empty());
        EXPECT_EQ(dlg.m_datum, f.tag);
    }
}

// By key, by the month buttons and by the year box the calendar goes on across the days
// between to the next day offered, and back.
TEST(KalenderAngebot, KeysAndPagesGoAcrossTheDaysBetween)
{
    for (const Fern &f : kFerne) {
        SCOPED_TRACE(Zeige(f.tag));
        const bool vorher = f.tag < f.jenseits; // the stored day lies before the typed years
        const Seite seiteTag{f.tag.year(), f.tag.month()};
        const Seite seiteJenseits{f.jenseits.year(), f.jenseits.month()};
        pf::MessageScript boxen;
        DatumDlg dlg;
        dlg.m_datum = f.tag;
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            auto &d = w.as<DatumDlg>();
            QCalendarWidget *k = datumtest::ZeigeUndOeffneKalender(d);
            ASSERT_NE(k, nullptr);
            QWidget *tafel = Tafel(k);
            const int hin = vorher ? Qt::Key_Right : Qt::Key_Left;
            const int zurueck = vorher ? Qt::Key_Left : Qt::Key_Right;
            pmtest::Taste(tafel, hin);
            EXPECT_EQ(k->selectedDate(), f.jenseits);
            EXPECT_EQ(SeiteVon(k), seiteJenseits);
            pmtest::Taste(tafel, zurueck);
            EXPECT_EQ(k->selectedDate(), f.tag);
            EXPECT_EQ(SeiteVon(k), seiteTag);
            // A month on, and a week: across as well.
            pmtest::Taste(tafel, vorher ? Qt::Key_PageDown : Qt::Key_PageUp);
            EXPECT_EQ(k->selectedDate(), f.jenseits);
            pmtest::Taste(tafel, vorher ? Qt::Key_Up : Qt::Key_Down);
            EXPECT_EQ(k->selectedDate(), f.tag);

            auto *weiter = k->findChild<QToolButton *>(vorher ? "qt_calendar_nextmonth"
                                                              : "qt_calendar_prevmonth");
            auto *zurueckKnopf = k->findChild<QToolButton *>(vorher ? "qt_calendar_prevmonth"
                                                                    : "qt_calendar_nextmonth");
            ASSERT_NE(weiter, nullptr);
            ASSERT_NE(zurueckKnopf, nullptr);
            pmtest::Klicke(weiter);
            EXPECT_EQ(SeiteVon(k), seiteJenseits);
            pmtest::Klicke(zurueckKnopf);
            EXPECT_EQ(SeiteVon(k), seiteTag);
            pmtest::Taste(QApplication::focusWidget(), Qt::Key_Escape);
            EXPECT_FALSE(k->isVisible());
            pmtest::Klicke(d.control(pf::IdOk));
            if (!d.hasEnded())
                d.press(pf::IdCancel);
        });
        EXPECT_EQ(dlg.doModal(), pf::IdOk);
        EXPECT_TRUE(boxen.boxes().empty());
        EXPECT_EQ(dlg.m_datum, f.tag);

        // A year between typed into the calendar's year box: the page offered in the
        // direction of the year, and the day clicked there is taken by OK without a word.
        pf::MessageScript boxen2;
        DatumDlg dlg2;
        dlg2.m_datum = f.tag;
        const auto [gewaehlt, beendet] = datumtest::WaehleUndOk(dlg2, f.jahrDazwischen);
        EXPECT_TRUE(beendet) << Zeige(gewaehlt);
        EXPECT_TRUE(boxen2.boxes().empty());
        EXPECT_TRUE(gewaehlt == f.tag || (gewaehlt.year() >= 1900 && gewaehlt.year() <= 2099))
            << Zeige(gewaehlt);
        EXPECT_EQ(dlg2.m_datum, gewaehlt);
    }
}

// The stored day retyped is that day in every spelling the field reads; another day of its
// year typed is refused in every spelling.
TEST(KalenderAngebot, TheStoredDayTypedInAnySpellingIsThatDay)
{
    struct Fall
    {
        QDate gespeichert;
        const char *getippt;
        QDate genommen; // invalid: refused
    } faelle[] = {
        {QDate(2100, 1, 1), "01.01.2100", QDate(2100, 1, 1)},
        {QDate(2100, 1, 1), "1.1.2100", QDate(2100, 1, 1)},
        {QDate(2100, 1, 1), "01012100", QDate(2100, 1, 1)},
        {QDate(2100, 1, 1), "1/1/2100", QDate(2100, 1, 1)},
        {QDate(2100, 1, 1), " 1,1,2100 ", QDate(2100, 1, 1)},
        {QDate(2100, 1, 1), "2.1.2100", QDate()},
        {QDate(2100, 1, 1), "02012100", QDate()},
        // Two digits are a year of 1980-2079, as ever.
        {QDate(2100, 1, 1), "1.1.00", QDate(2000, 1, 1)},
        {QDate(1, 1, 1), "1.1.0001", QDate(1, 1, 1)},
        {QDate(1, 1, 1), "01010001", QDate(1, 1, 1)},
        {QDate(1, 1, 1), "1.1.1", QDate()},
        {QDate(1850, 3, 15), "15.3.1850", QDate(1850, 3, 15)},
        {QDate(1850, 3, 15), "16.3.1850", QDate()},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(Zeige(f.gespeichert) + " getippt " + f.getippt);
        pf::MessageScript boxen;
        DatumDlg dlg;
        dlg.m_datum = f.gespeichert;
        std::string danach;
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            auto &d = w.as<DatumDlg>();
            pmtest::ZeigeAktiv(d);
            pmtest::GeheHinein(d.feld(), pmtest::Hinein::Tab);
            pmtest::Tippe(QString::fromUtf8(f.getippt));
            pmtest::Taste(d.feld(), Qt::Key_Tab);
            danach = d.feld()->text().toStdString();
            pmtest::Klicke(d.control(pf::IdOk));
            if (!d.hasEnded())
                d.press(pf::IdCancel);
        });
        const int ende = dlg.doModal();
        if (f.genommen.isValid()) {
            EXPECT_EQ(ende, pf::IdOk);
            EXPECT_TRUE(boxen.boxes().empty());
            EXPECT_EQ(dlg.m_datum, f.genommen);
            EXPECT_EQ(danach, Zeige(f.genommen));
        } else {
            EXPECT_EQ(ende, pf::IdCancel);
            ASSERT_EQ(boxen.boxes().size(), 1u);
            EXPECT_NE(boxen.boxes()[0].text.find("TT.MM.JJJJ"), std::string::npos)
                << boxen.boxes()[0].text;
            EXPECT_EQ(danach, f.getippt);
        }
    }
}

// A stored text that names no day stands in the field as it was; OK takes it untouched, and a
// day typed over it is a day. The calendar then offers the typed years only.
TEST(KalenderAngebot, AStoredTextThatIsNoDayPassesAnUntouchedOk)
{
    struct Fall
    {
        const char *getippt; // nothing: untouched
        bool bleibt;         // the stored text stands at OK
        QDate tag;
        bool refused = false;
    } faelle[] = {
        {"", true, QDate()},
        {"15.06.2024", false, QDate(2024, 6, 15)},
        {"0000-06-15", true, QDate()},
        {"15.06.0000", false, QDate(), true},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(*f.getippt ? f.getippt : "unberührt");
        pf::MessageScript boxen;
        pf::Dialog dlg(524, "Datum");
        QWidget *vorher = dlg.addEdit(1012);
        auto *feld = dlg.addCustom(315, new pf::DateField);
        feld->setCalendarPopup(true);
        dlg.setLayout(pf::vbox({pf::form({{dlg.addStatic(4101, "Probe:"), vorher},
                                          {dlg.addStatic(4102, "vom"), feld}}),
                                dlg.addOkCancel()}));
        feld->setStoredText("0000-06-15");
        bool bleibt = false;
        QDate tag;
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            pmtest::ZeigeAktiv(w);
            EXPECT_EQ(feld->text(), "0000-06-15");
            if (*f.getippt) {
                pmtest::GeheHinein(feld, pmtest::Hinein::Tab);
                pmtest::Tippe(QString::fromUtf8(f.getippt));
            } else {
                pmtest::GeheHinein(feld, pmtest::Hinein::Tab);
                pmtest::Taste(feld, Qt::Key_F4);
                auto *k = feld->findChild<QCalendarWidget *>();
                ASSERT_NE(k, nullptr);
                EXPECT_EQ(k->minimumDate(), QDate(1900, 1, 1));
                EXPECT_EQ(k->maximumDate(), QDate(2099, 12, 31));
                pmtest::Taste(QApplication::focusWidget(), Qt::Key_Escape);
            }
            pmtest::Klicke(w.control(pf::IdOk));
            bleibt = feld->holdsStoredText();
            tag = feld->date();
            if (!w.hasEnded())
                w.press(pf::IdCancel);
        });
        const int ende = dlg.doModal();
        EXPECT_EQ(ende, f.refused ? pf::IdCancel : pf::IdOk);
        EXPECT_EQ(boxen.boxes().size(), f.refused ? 1u : 0u);
        EXPECT_EQ(bleibt, f.bleibt);
        EXPECT_EQ(tag, f.tag);
    }
}

} // namespace
