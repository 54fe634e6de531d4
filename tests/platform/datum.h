#pragma once

// Dates for the date-field tests: a calendar of our own to check them against, a dialog with
// one date field, and that field's calendar opened and a day chosen in it.

#include "platform/ControlsLayout.h"
#include "platform/DateField.h"
#include "platform/Dialog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QToolButton>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

#include "Tippen.h"

namespace datumtest {

inline bool schaltjahr(int j)
{
    return (j % 4 == 0 && j % 100 != 0) || j % 400 == 0;
}

inline int tageImMonat(int j, int m)
{
    static const int tage[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && schaltjahr(j) ? 29 : tage[m - 1];
}

inline std::string format(const char *muster, int a, int b, int c)
{
    char puffer[64];
    std::snprintf(puffer, sizeof puffer, muster, a, b, c);
    return puffer;
}

// A day as the field shows it.
inline std::string Zeige(QDate d)
{
    return d.toString(u"dd.MM.yyyy").toStdString();
}

// The days of a calendar, the view the keys and clicks go to.
inline QAbstractItemView *Tafel(QCalendarWidget *k)
{
    return k->findChild<QAbstractItemView *>("qt_calendar_calendarview");
}

// A dialog with one date after another field, as the programs' dialogs have it.
class DatumDlg : public pf::Dialog
{
public:
    static constexpr int IdVorher = 1012, IdDatum = 315;
    QDate m_datum{2025, 7, 3};
    bool m_ok = false; // OK took the field's date

    explicit DatumDlg(int vorlage = 524, bool leerErlaubt = false) : pf::Dialog(vorlage, "Datum")
    {
        QWidget *vorher = addEdit(IdVorher);
        auto *datum = addCustom(IdDatum, new pf::DateField);
        datum->setCalendarPopup(true);
        if (leerErlaubt)
            datum->setOptional(true);
        setLayout(pf::vbox({pf::form({{addStatic(4101, "Probe:"), vorher},
                                      {addStatic(4102, "Entnahmedatum:"), datum}}),
                            addOkCancel()}));
    }
    pf::DateField *feld() { return controlAs<pf::DateField>(IdDatum); }

protected:
    bool exchange(bool save) override
    {
        if (save) {
            m_datum = feld()->date();
            m_ok = true;
        } else {
            feld()->setDate(m_datum);
        }
        return true;
    }
};

// The dialog shown, its date field entered by Tab and the field's calendar opened by F4.
inline QCalendarWidget *ZeigeUndOeffneKalender(DatumDlg &d)
{
    pmtest::ZeigeAktiv(d);
    pmtest::GeheHinein(d.feld(), pmtest::Hinein::Tab);
    pmtest::Taste(d.feld(), Qt::Key_F4);
    return d.feld()->findChild<QCalendarWidget *>();
}

struct Wahl
{
    QDate gewaehlt;       // the day the field showed after the calendar closed
    bool beendet = false; // OK ended the dialog
};

// The dialog opened; in the field's calendar the year typed into its year box, then a click on
// a day; then a click on OK.
inline Wahl WaehleUndOk(DatumDlg &dlg, const char *jahr)
{
    Wahl wahl;
    pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
        auto &d = w.as<DatumDlg>();
        auto *kalender = ZeigeUndOeffneKalender(d);
        ASSERT_NE(kalender, nullptr);
        ASSERT_TRUE(kalender->isVisible());
        auto *jahrKnopf = kalender->findChild<QToolButton *>("qt_calendar_yearbutton");
        ASSERT_NE(jahrKnopf, nullptr);
        pmtest::Klicke(jahrKnopf);
        pmtest::Taste(QApplication::focusWidget(), Qt::Key_A, QString(QChar(1)),
                      Qt::ControlModifier);
        pmtest::Tippe(QString::fromUtf8(jahr));
        pmtest::Taste(QApplication::focusWidget(), Qt::Key_Return);
        auto *tafel = Tafel(kalender);
        ASSERT_NE(tafel, nullptr);
        pmtest::Klicke(tafel->viewport());
        wahl.gewaehlt = QDate::fromString(d.feld()->text(), u"dd.MM.yyyy");
        pmtest::Klicke(d.control(pf::IdOk));
        wahl.beendet = d.hasEnded();
        if (!wahl.beendet)
            d.press(pf::IdCancel);
    });
    dlg.doModal();
    return wahl;
}

} // namespace datumtest
