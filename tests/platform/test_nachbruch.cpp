#include "platform/ControlsLayout.h"
#include "platform/DateField.h"
#include "platform/Dialog.h"
#include "platform/DialogSheet.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "Tippen.h"
#include "datum.h"
#include "name_ort_dialog.h"

// Windows opened the ways users open them after the first time: a sheet that starts on another
// page or whose page picks its own field, a dialog ended on its Cancel button, an OK that was
// refused, and the calendar of a field holding a day far off.

namespace {

using datumtest::DatumDlg;
using dialogtest::NameOrtDlg;

std::string Klasse(const QWidget *w)
{
    return w ? w->metaObject()->className() : "-";
}

// ---------------------------------------------------------------------------------------------
// Property sheets

// A page with three fields; what stands before them in the Tab chain, and whether the page
// chooses its own field, is set per case.
class FeldSeite : public pf::PropertyPage
{
public:
    enum class Vorn { Nichts, Gesperrt, Versteckt };
    static constexpr int IdVorn = 1000, IdEins = 1001, IdZwei = 1002, IdDrei = 1003;

    FeldSeite(const char *name, Vorn vorn, int eigenerFokus = 0)
        : pf::PropertyPage(700, name), m_eigenerFokus(eigenerFokus)
    {
        QWidget *davor = addEdit(IdVorn);
        setLayout(pf::vbox({davor, addEdit(IdEins), addEdit(IdZwei), addEdit(IdDrei)}));
        if (vorn == Vorn::Nichts || vorn == Vorn::Versteckt)
            showControl(IdVorn, false);
        if (vorn == Vorn::Gesperrt)
            enableControl(IdVorn, false);
        m_werte[0] = std::string(name) + " 1";
        m_werte[1] = std::string(name) + " 2";
        m_werte[2] = std::string(name) + " 3";
    }
    std::string m_werte[3];

protected:
    bool onInit() override
    {
        pf::PropertyPage::onInit();
        if (m_eigenerFokus)
            focusControl(m_eigenerFokus);
        return true;
    }
    bool exchange(bool save) override
    {
        exchangeText(save, IdEins, m_werte[0]);
        exchangeText(save, IdZwei, m_werte[1]);
        exchangeText(save, IdDrei, m_werte[2]);
        return true;
    }

private:
    int m_eigenerFokus;
};

TEST(NachBruch, ASheetOpensInTheFieldItsStartPageOffersWhicheverPageThatIs)
{
    // The page in front, its field to begin with, the text selected: what is typed replaces it.
    struct Fall
    {
        const char *name;
        int start;      // setActivePage before the sheet opens
        int erwartetId; // the field of that page that takes the keys
    } faelle[] = {
        {"erste Seite", 0, FeldSeite::IdEins},
        {"zweite Seite, gesperrtes Feld davor", 1, FeldSeite::IdEins},
        {"dritte Seite, eigenes Feld", 2, FeldSeite::IdZwei},
        {"vierte Seite, verstecktes Feld davor", 3, FeldSeite::IdEins},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        FeldSeite a("A", FeldSeite::Vorn::Nichts);
        FeldSeite b("B", FeldSeite::Vorn::Gesperrt);
        FeldSeite c("C", FeldSeite::Vorn::Nichts, FeldSeite::IdZwei);
        FeldSeite d("D", FeldSeite::Vorn::Versteckt);
        FeldSeite *seiten[] = {&a, &b, &c, &d};
        pf::PropertySheet blatt("Test");
        for (FeldSeite *s : seiten)
            blatt.addPage(s);
        blatt.setActivePage(f.start);
        QWidget *fokus = nullptr;
        pf::ModalDriverScope treiber([&](pf::ModalDialog &fenster) {
            pmtest::ZeigeAktiv(fenster);
            fokus = QApplication::focusWidget();
            pmtest::Tippe(QStringLiteral("neu"));
            pmtest::Taste(QApplication::focusWidget(), Qt::Key_Return);
            if (!fenster.hasEnded())
                fenster.endDialog(pf::IdCancel);
        });
        EXPECT_EQ(blatt.doModal(), pf::IdOk);
        FeldSeite &s = *seiten[f.start];
        EXPECT_EQ(fokus, s.control(f.erwartetId)) << Klasse(fokus);
        const int feld = f.erwartetId - FeldSeite::IdEins;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(s.m_werte[i], i == feld
                                        ? std::string("neu")
                                        : std::string(s.caption()) + " " + std::to_string(i + 1))
                << i;
    }
}

TEST(NachBruch, ASheetOpenedAgainStartsInItsFirstPageHoweverTheRunBeforeEnded)
{
    // The run before went to another page and ended there; the sheet starts anew.
    enum class Ende { AbbrechenGeklickt, ReturnImFeld, EscapeImFeld };
    const char *const namen[] = {"Abbrechen geklickt", "Return im Feld", "Escape im Feld"};
    for (const Ende ende : {Ende::AbbrechenGeklickt, Ende::ReturnImFeld, Ende::EscapeImFeld}) {
        SCOPED_TRACE(namen[int(ende)]);
        FeldSeite a("A", FeldSeite::Vorn::Nichts);
        FeldSeite b("B", FeldSeite::Vorn::Nichts, FeldSeite::IdDrei);
        pf::PropertySheet blatt("Test");
        blatt.addPage(&a);
        blatt.addPage(&b);
        int lauf = 0;
        QWidget *fokus = nullptr;
        std::string gezeigt;
        pf::ModalDriverScope treiber([&](pf::ModalDialog &fenster) {
            pmtest::ZeigeAktiv(fenster);
            if (lauf++ == 0) {
                // Ctrl+Tab from the field to the next page.
                pmtest::Taste(QApplication::focusWidget(), Qt::Key_Tab, {}, Qt::ControlModifier);
                ASSERT_EQ(blatt.tabs()->currentIndex(), 1);
                switch (ende) {
                case Ende::AbbrechenGeklickt:
                    pmtest::Klicke(fenster.control(pf::IdCancel));
                    break;
                case Ende::ReturnImFeld:
                    b.focusControl(FeldSeite::IdZwei);
                    pmtest::Taste(QApplication::focusWidget(), Qt::Key_Return);
                    break;
                case Ende::EscapeImFeld:
                    b.focusControl(FeldSeite::IdZwei);
                    pmtest::Taste(QApplication::focusWidget(), Qt::Key_Escape);
                    break;
                }
                EXPECT_TRUE(fenster.hasEnded());
                return;
            }
            fokus = QApplication::focusWidget();
            pmtest::Tippe(QStringLiteral("neu"));
            gezeigt = a.text(FeldSeite::IdEins);
            fenster.endDialog(pf::IdCancel);
        });
        blatt.doModal();
        blatt.doModal();
        EXPECT_EQ(blatt.tabs()->currentIndex(), 0);
        EXPECT_EQ(fokus, a.control(FeldSeite::IdEins)) << Klasse(fokus);
        EXPECT_EQ(gezeigt, "neu");
    }
}

// ---------------------------------------------------------------------------------------------
// A dialog ended on its Cancel button, opened again

TEST(NachBruch, ReturnInADialogOpenedAgainIsOkWhicheverButtonEndedTheRunBefore)
{
    // The button that had the focus when the run before ended was the one Return pressed
    // then; opened again, Return in a field is OK.
    enum class Ende { LeertasteAufAbbrechen, ReturnAufAbbrechen, LeertasteAufOk };
    const char *const namen[] = {"Leertaste auf Abbrechen", "Return auf Abbrechen",
                                 "Leertaste auf OK"};
    for (const Ende ende :
         {Ende::LeertasteAufAbbrechen, Ende::ReturnAufAbbrechen, Ende::LeertasteAufOk}) {
        SCOPED_TRACE(namen[int(ende)]);
        NameOrtDlg dlg(701);
        int lauf = 0;
        pf::ModalDriverScope treiber([&](pf::ModalDialog &fenster) {
            pmtest::ZeigeAktiv(fenster);
            if (lauf++ == 0) {
                QWidget *knopf =
                    fenster.control(ende == Ende::LeertasteAufOk ? pf::IdOk : pf::IdCancel);
                // Tab by Tab from the first field to the button.
                for (int i = 0; i < 6 && QApplication::focusWidget() != knopf; ++i)
                    pmtest::Taste(QApplication::focusWidget(), Qt::Key_Tab);
                ASSERT_EQ(QApplication::focusWidget(), knopf);
                if (ende == Ende::ReturnAufAbbrechen)
                    pmtest::Taste(knopf, Qt::Key_Return);
                else
                    pmtest::Taste(knopf, Qt::Key_Space, QStringLiteral(" "));
                EXPECT_TRUE(fenster.hasEnded());
                return;
            }
            pmtest::Tippe(QStringLiteral("neu"));
            pmtest::Taste(QApplication::focusWidget(), Qt::Key_Return);
            if (!fenster.hasEnded())
                fenster.endDialog(pf::IdCancel);
        });
        dlg.doModal();
        EXPECT_EQ(dlg.doModal(), pf::IdOk);
        EXPECT_EQ(dlg.m_name, "neu");
        EXPECT_EQ(dlg.m_ort, "Ort");
    }
}

// ---------------------------------------------------------------------------------------------
// An OK refused, then OK again

// Takes the mass when its field is left, as windows do that compute with it at once; OK
// refuses a mass over 100 and an empty name, each with a message and the field to fix.
class MasseDlg : public pf::Dialog
{
public:
    static constexpr int IdMasse = 1001, IdName = 1003, IdNotiz = 1005;
    MasseDlg() : pf::Dialog(702, "Test")
    {
        setLayout(
            pf::vbox({pf::form({{addStatic(1000, "Masse [g]:"), addEdit(IdMasse, pf::EditNumber)},
                                {addStatic(1002, "Name:"), addEdit(IdName)},
                                {addStatic(1004, "Notiz:"), addEdit(IdNotiz, pf::EditMultiLine)}}),
                      addOkCancel()}));
    }
    std::string m_masse = "10.0";
    std::string m_name;
    std::string m_notiz;
    std::string m_notizVerlassen; // the note as last handed over by leaving its field

protected:
    void onCommand(int id, pf::Notify code) override
    {
        if (code != pf::Notify::KillFocus)
            return;
        if (id == IdMasse)
            m_masse = text(IdMasse);
        if (id == IdNotiz)
            m_notizVerlassen = text(IdNotiz);
    }
    bool exchange(bool save) override
    {
        exchangeText(save, IdName, m_name);
        exchangeText(save, IdNotiz, m_notiz);
        if (!save) {
            setText(IdMasse, m_masse);
            return true;
        }
        int ganz = 0;
        for (const char c : m_masse) {
            if (c == '.')
                break;
            if (c >= '0' && c <= '9')
                ganz = ganz * 10 + (c - '0');
        }
        if (ganz > 100) {
            pf::MessageBox("Die Masse ist zu groß.");
            focusControl(IdMasse);
            return false;
        }
        if (m_name.empty()) {
            pf::MessageBox("Bitte einen Namen eingeben.");
            focusControl(IdName);
            return false;
        }
        return true;
    }
};

TEST(NachBruch, AnOkAfterARefusedOneTakesWhatWasTypedSinceAsTheFirstWouldHave)
{
    // Each case: keys into a field, Return (refused: a message), keys again, Return.
    struct Schritt
    {
        int feld;
        const char *getippt; // replaces the field's text
    };
    struct Fall
    {
        const char *name;
        Schritt vorher, nachher;
        const char *masse, *nameErwartet, *notizVerlassen;
        std::size_t meldungen;
    } faelle[] = {
        // The mass handed over by the refused OK keeps its point; the name typed after it.
        {"Masse mit Semikolon, dann Name",
         {MasseDlg::IdMasse, "1;5"},
         {MasseDlg::IdName, "Kies"},
         "1.5",
         "Kies",
         "",
         1},
        // Refused for the mass itself: the mass typed again is the one taken.
        {"Masse zu groß, dann neue Masse",
         {MasseDlg::IdMasse, "150"},
         {MasseDlg::IdMasse, "2:25"},
         "2.25",
         "",
         "",
         2},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        MasseDlg dlg;
        pf::MessageScript boxen;
        pf::ModalDriverScope treiber([&](pf::ModalDialog &fenster) {
            pmtest::ZeigeAktiv(fenster);
            for (const Schritt &s : {f.vorher, f.nachher}) {
                QWidget *feld = fenster.control(s.feld);
                if (QApplication::focusWidget() != feld)
                    pmtest::GeheHinein(feld, pmtest::Hinein::Klick);
                pmtest::Taste(feld, Qt::Key_A, QString(QChar(1)), Qt::ControlModifier);
                pmtest::Taste(feld, Qt::Key_Delete);
                pmtest::Tippe(QString::fromUtf8(s.getippt));
                pmtest::Taste(QApplication::focusWidget(), Qt::Key_Return);
                if (fenster.hasEnded())
                    return;
            }
            fenster.endDialog(pf::IdCancel);
        });
        dlg.doModal();
        EXPECT_EQ(boxen.boxes().size(), f.meldungen);
        EXPECT_EQ(dlg.m_masse, f.masse);
        EXPECT_EQ(dlg.m_name, f.nameErwartet);
        if (*f.notizVerlassen) {
            EXPECT_EQ(dlg.m_notizVerlassen, f.notizVerlassen);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The calendar of a field holding a day far off

TEST(NachBruch, TheCalendarOfAFieldHoldingADayFarOffOffersNoOtherDayATypedYearCouldNotHave)
{
    // The calendar may show the stored day itself; any other day it lets the user choose lies
    // in the years a typed day may have (1900-2099), or OK does not take it without a word.
    struct Fall
    {
        QDate gespeichert; // invalid: an empty field
        const char *jahr;  // typed into the calendar's year box
    } faelle[] = {
        {QDate(1, 1, 1), "25"},      {QDate(1, 1, 1), "1500"},
        {QDate(1899, 12, 31), "25"}, {QDate(9999, 12, 31), "3025"},
        {QDate(2125, 7, 3), "2110"}, {QDate(), "25"},
        {QDate(), "3025"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE((f.gespeichert.isValid() ? f.gespeichert.toString(u"dd.MM.yyyy").toStdString()
                                              : std::string("leer")) +
                     ", Jahr " + f.jahr);
        pf::MessageScript boxen;
        DatumDlg dlg(703, true);
        dlg.m_datum = f.gespeichert;
        const auto [gewaehlt, beendet] = datumtest::WaehleUndOk(dlg, f.jahr);
        ASSERT_TRUE(gewaehlt.isValid());
        if (gewaehlt == f.gespeichert)
            continue;
        const bool tippbar = gewaehlt.year() >= 1900 && gewaehlt.year() <= 2099;
        if (beendet) {
            EXPECT_TRUE(tippbar) << "taken without a word: "
                                 << gewaehlt.toString(u"dd.MM.yyyy").toStdString();
        } else {
            EXPECT_FALSE(boxen.boxes().empty());
        }
    }
}

} // namespace
