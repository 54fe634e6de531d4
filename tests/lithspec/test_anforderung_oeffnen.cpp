/*
 * Drives the requirement dialogs and the material-definition dialog through the modal driver, as a
 * user would with keys and mouse, and checks what they show, hand back and write to the
 * definitions file. SiebenUndReturn is the shared step: it checks where the focus sits and what is
 * selected there, types 7 and presses Return. Drehbuch answers the windows in the order they open,
 * so a window opened from inside another window's step is answered by the next step. Tests that
 * need the running program write their definitions first and then start it, so the view reads
 * exactly those records.
 */
#include "MaterialDef.h"
#include "MaterialDefinitionDlg.h"
#include "NebenDlgs.h"
#include "SiebAnfordListCtrl.h"
#include "SiebanforderungDlg.h"
#include "_common_/StringTool.h"
#include "platform/DateField.h"
#include "platform/MessageBox.h"

#include "Tippen.h"
#include "lithspec_ansicht.h"
#include "lithspec_support.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <functional>
#include <memory>
#include <string>

// The requirement dialogs of a material definition open in the field where their value is
// typed, with it selected; the base-price date stored as no day goes through OK and the save
// as it was; the calendars of the definition's date fields offer no day OK would refuse.

using namespace lithspec;
using D = CMaterialDefinitionDlg;
using S = CSiebanforderungDlg;

namespace {

// Each test gets its own temporary data folder with the profile file redirected into it. SetUp
// only writes an empty definitions file; tests that need the view start the program themselves.
class AnforderungOeffnen : public MitProfil<LithspecAnsicht>
{
};

// Names the widget's Qt class for the failure message, or "keins" when no widget has the focus.
std::string Klasse(const QWidget *w)
{
    return w ? w->metaObject()->className() : "keins";
}

// Opens the dialog, checks where the focus is and what is selected there, types 7 and Return.
// Returns what the focused field showed after the key.
std::string SiebenUndReturn(pf::ModalDialog &w, int feld, const char *markiert,
                            const char *bild = nullptr)
{
    pmtest::ZeigeAktiv(w);
    // The screenshot is taken for only one case per test, into the temporary folder.
    if (bild)
        w.widget()->grab().save(QDir::temp().filePath(bild));
    QWidget *fokus = QApplication::focusWidget();
    QWidget *soll = w.control(feld);
    // The focus may sit on a child of the control, such as the line edit inside an editable combo
    // box, so being inside the control counts too.
    EXPECT_TRUE(fokus == soll || (soll && soll->isAncestorOf(fokus)))
        << "Fokus auf " << Klasse(fokus);
    auto *kombi = qobject_cast<QComboBox *>(fokus);
    // An editable combo box is read through its line edit; any other focus must itself be a line
    // edit, or the check fails and the selection is not looked at.
    QLineEdit *zeile = kombi ? kombi->lineEdit() : qobject_cast<QLineEdit *>(fokus);
    EXPECT_NE(zeile, nullptr);
    // A null markiert skips the selection check; an empty one expects nothing selected, as in a
    // new dialog.
    if (zeile && markiert) {
        EXPECT_EQ(zeile->selectedText().toStdString(), markiert);
    }
    // Typing replaces the selection, so the "7" the callers expect only appears if the whole
    // stored value, e.g. "90.0", was selected.
    pmtest::Tippe(QStringLiteral("7"));
    // Read before Return, because Return may end the dialog.
    const std::string gezeigt = w.text(feld);
    // Return goes to the widget holding the typed 7, so the dialog's default action sees the
    // edited value.
    pmtest::Taste(QApplication::focusWidget(), Qt::Key_Return);
    // When OK refuses the input the dialog stays open; cancelling it lets DoModal return IdCancel
    // to the caller.
    if (!w.hasEnded())
        w.press(pf::IdCancel);
    return gezeigt;
}

TEST_F(AnforderungOeffnen, EverySecondaryTestRequirementOpensInItsValue)
{
    struct Fall
    {
        const char *name;
        // A factory, so each case runs on a fresh dialog.
        std::function<std::unique_ptr<CNebenDlg>()> dialog;
        const char *gespeichert;
        int feld;
        const char *markiert;
        // Null selects the Bruchflächigkeit check below; empty means OK must be refused; otherwise
        // the exact details expected after OK.
        const char *danach;
    } faelle[] = {
        {"Länge > 100mm", [] { return std::make_unique<CNeben100mmDlg>(); }, "VA_100MM|5.0_LE",
         CNebenWertDlg::IDC_WERT, "5.0", "VA_100MM|7.0_LE"},
        {"U-Wert", [] { return std::make_unique<CNebenUWertDlg>(); }, "VA_UWERT|3.0_GE",
         CNebenWertDlg::IDC_WERT, "3.0", "VA_UWERT|7.0_GE"},
        {"Wassergehalt", [] { return std::make_unique<CNebenWassergehaltDlg>(); },
         "VA_WASSERG|5.0_LE", CNebenWertDlg::IDC_WERT, "5.0", "VA_WASSERG|7.0_LE"},
        {"Wassergehalt neu", [] { return std::make_unique<CNebenWassergehaltDlg>(); }, "",
         CNebenWertDlg::IDC_WERT, "", ""},
        {"Plattigkeit", [] { return std::make_unique<CNebenPlattigkeitDlg>(); }, "VA_PLATT|20.0_LE",
         CNebenWertDlg::IDC_WERT, "20.0", "VA_PLATT|7.0_LE"},
        {"Fließkoeffizient", [] { return std::make_unique<CNebenFliesskoefizientDlg>(); },
         "VA_FLIESSK|30_LE", CNebenWertDlg::IDC_WERT, "30", "VA_FLIESSK|7_LE"},
        {"Sandäquivalent", [] { return std::make_unique<CNebenSandeq>("VA_SANDEQ"); },
         "VA_SANDEQ|_GE|55|60|01.02.2024", CNebenSandeq::IDC_MITTEL, "55",
         "VA_SANDEQ|_GE|7|60|01.02.2024"},
        {"Kornform", [] { return std::make_unique<CNebenKornformDlg>(); }, "VA_KORNF|20|0|",
         CNebenKornformDlg::IDC_MAX, "20", "VA_KORNF|7|0|"},
        // Every row starts on "-": the first row's lower limit takes typing.
        {"Bruchflächigkeit", [] { return std::make_unique<CNebenBruchflaechigkeit2Dlg>(); }, "",
         1087, "", nullptr},
        // The first constituent's name is the first field.
        {"Stoffliche Zusammensetzung",
         [] { return std::make_unique<CNebenStofflZusammensetzungDlg>(); },
         "VA_RCZUS|Beton@@@@@@@@@@@@|10.0_LE@@@@@@@@@@@@",
         CNebenStofflZusammensetzungDlg::IDC_NAME0, "Beton",
         "VA_RCZUS|7@@@@@@@@@@@@|10.0_LE@@@@@@@@@@@@"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        std::unique_ptr<CNebenDlg> dlg = f.dialog();
        dlg->m_strDetails = f.gespeichert;
        std::string gezeigt;
        // Collects any message box. Every case expects none, so a refused OK must not show one
        // either.
        pf::MessageScript boxen;
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            gezeigt = SiebenUndReturn(
                w, f.feld, f.markiert,
                std::string(f.name) == "Wassergehalt" ? "wassergehalt_oeffnen.png" : nullptr);
        });
        const int ende = dlg->DoModal();
        EXPECT_EQ(gezeigt, "7");
        EXPECT_TRUE(boxen.boxes().empty());
        if (!f.danach) {
            // The row "> 50%" from 7 to its stored 100.
            EXPECT_EQ(ende, pf::IdOk);
            // The second '|' field holds the first row as lower-upper: the typed 7 and the stored
            // upper limit 100.
            EXPECT_EQ(CStringTool(dlg->m_strDetails).GetField('|', 1), "7-100");
        } else if (*f.danach) {
            EXPECT_EQ(ende, pf::IdOk);
            EXPECT_EQ(dlg->m_strDetails, f.danach);
        } else {
            // No relation chosen yet: OK waits for it.
            EXPECT_EQ(ende, pf::IdCancel);
        }
    }
}

TEST_F(AnforderungOeffnen, TheGradingRequirementOpensInTheFirstLimitThatTakesTyping)
{
    struct Fall
    {
        const char *name;
        const char *gespeichert;
        int feld;
        const char *markiert;
        const char *anforderung; // field 1 afterwards; empty when OK is refused, null: either
        const char *bezeichnung; // field 2 afterwards
    } faelle[] = {
        {"Grenzwert", "16.0|90.0_GE|Grobkorn|1|0|1||22.4|0", S::IDC_WERT, "90.0", "7_GE",
         "Grobkorn"},
        {"Bereich", "16.0|0-5|Feinanteil|1|0|1|||0", S::IDC_UNTEN, "0", "", ""},
        // "=" keeps its value of 100: the designation is the first field typed into.
        {"gleich", "16.0|100_EQ|Durchgang|1|0|1|||0", S::IDC_BEZEICHNUNG, "Durchgang", "100_EQ",
         "7"},
        {"neu", "", S::IDC_WERT, "", nullptr, ""},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        S dlg(m_dir.path());
        dlg.m_strEintrag = f.gespeichert;
        // The tower must contain the sieves the stored entries name, 16.0 and 22.4.
        dlg.m_strTurm = "2.0 16.0 22.4";
        std::string gezeigt;
        pf::MessageScript boxen;
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            gezeigt = SiebenUndReturn(
                w, f.feld, f.markiert,
                std::string(f.name) == "Grenzwert" ? "siebanforderung_oeffnen.png" : nullptr);
        });
        const int ende = dlg.DoModal();
        EXPECT_EQ(gezeigt, "7");
        EXPECT_TRUE(boxen.boxes().empty());
        // For a new entry only the focus and the typed key are checked; either outcome of OK is
        // accepted.
        if (!f.anforderung)
            continue;
        if (*f.anforderung) {
            EXPECT_EQ(ende, pf::IdOk);
            EXPECT_EQ(CStringTool(dlg.m_strEintrag).GetField('|', 1), f.anforderung);
            EXPECT_EQ(CStringTool(dlg.m_strEintrag).GetField('|', 2), f.bezeichnung);
            // The sieve itself, field 0, is untouched by typing into the limit or the designation.
            EXPECT_EQ(CStringTool(dlg.m_strEintrag).GetField('|', 0), "16.0");
        } else {
            EXPECT_EQ(ende, pf::IdCancel);
        }
    }
}

// As the user gets there: a double click on the sieve row, the "..." of the water content.
TEST_F(AnforderungOeffnen, TheKeysTypedInTheEditorsRequirementDialogsReachTheFile)
{
    // One record with a grading requirement on 16.0 mm and a water-content limit of 5.0. The
    // program is started only after the file is written.
    Definitionen({"{0}{SDM-240101120000001|Kies 0/16|2.0 16.0 22.4|||}{1|0.02|100.0}"
                  "{|||12.50|2024-05-06}{16.0|90.0_GE|Grobkorn|1|0|1||22.4|0}"
                  "{[VA_WASSERG|5.0_LE]}{}"});
    m_lauf.reset();
    pf::releaseInstanceLocks();
    ASSERT_TRUE(Starte());
    pf::MessageScript boxen;
    std::string sieb, wasser;
    // Three windows in this order: the definition dialog, the grading-requirement dialog opened by
    // the double click, and window 603 opened by control 1017. The later two open inside the first
    // step.
    Drehbuch d;
    d.dann(D::IDD,
           [&](pf::ModalDialog &w) {
               pmtest::ZeigeAktiv(w);
               auto *liste = w.controlAs<CSiebAnfordListCtrl>(D::IDC_LISTE);
               ASSERT_NE(liste, nullptr);
               ASSERT_EQ(liste->topLevelItemCount(), 1);
               QWidget *flaeche = liste->viewport();
               const QPointF bei = QRectF(liste->visualItemRect(liste->topLevelItem(0))).center();
               const QPointF global = flaeche->mapToGlobal(bei);
               // The same event sequence a real double click produces (press, release, double
               // click, release), so the list reacts as it does to the mouse.
               for (const QEvent::Type art :
                    {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                     QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
                   // The buttons held are LeftButton on press and double click, none on release.
                   QMouseEvent e(art, bei, global, Qt::LeftButton,
                                 art == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                                 Qt::NoModifier);
                   QApplication::sendEvent(flaeche, &e);
               }
               pmtest::Klicke(w.control(1017));
               // OK on the definition dialog takes both edited requirements into the definition
               // and the file.
               pmtest::Klicke(w.control(pf::IdOk));
               EXPECT_TRUE(w.hasEnded());
               if (!w.hasEnded())
                   w.press(pf::IdCancel);
           })
        .dann(S::IDD, [&](pf::ModalDialog &w) { sieb = SiebenUndReturn(w, S::IDC_WERT, "90.0"); })
        .dann(603, [&](pf::ModalDialog &w) {
            wasser = SiebenUndReturn(w, CNebenWertDlg::IDC_WERT, "5.0");
        });
    // The first row must be selected for OnAendern to edit that record.
    Waehle(0);
    d.spiele([&] { View().OnAendern(); });
    EXPECT_EQ(sieb, "7");
    EXPECT_EQ(wasser, "7");
    EXPECT_TRUE(boxen.boxes().empty());
    const CMaterialDef &def = *View().GetDefinitionen().at(0);
    EXPECT_EQ(def.GetWert("SIEBANFORDERUNGEN"), "16.0|7_GE|Grobkorn|1|0|1||22.4|0");
    EXPECT_EQ(def.GetWert("NEBENPRUEFUNGEN"), "[VA_WASSERG|7.0_LE]");
    // The file holds the edited sieve entry directly followed by the edited secondary tests.
    EXPECT_NE(DateiInhalt().find("{16.0|7_GE|Grobkorn|1|0|1||22.4|0}{[VA_WASSERG|7.0_LE]}"),
              std::string::npos)
        << DateiInhalt();
}

// A base-price date stored as no day stands in "vom" as it was; an untouched OK keeps it, a
// change elsewhere is saved with it, and a day typed over it is that day.
TEST_F(AnforderungOeffnen, ABasePriceDateThatIsNoDayGoesThroughOkAndTheSaveAsItWas)
{
    struct Fall
    {
        const char *name;
        const char *neuerName; // typed over the name, or nothing
        const char *tag;       // typed into "vom", or nothing
        const char *danach;    // GRUNDPRDAT afterwards
        bool dateiGleich;
    } faelle[] = {
        {"unberührt", "", "", "0000-06-15", true},
        {"Name geändert", "Kies 0/32", "", "0000-06-15", false},
        {"Tag getippt", "", "15.6.2024", "2024-06-15", false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        std::string datei;
        // Each case restarts the program on a fresh file and keeps its bytes to compare after the
        // save.
        ASSERT_TRUE(StarteMitGrundpreis("0000-06-15", datei));
        pf::MessageScript boxen;
        std::string gezeigt;
        Drehbuch d;
        d.dann(D::IDD, [&](pf::ModalDialog &w) {
            pmtest::ZeigeAktiv(w);
            auto *vom = w.controlAs<pf::DateField>(D::IDC_DATUM);
            gezeigt = vom->text().toStdString();
            if (!*f.neuerName && !*f.tag)
                w.widget()->grab().save(QDir::temp().filePath("grundpreis_kein_tag.png"));
            // Typed without moving the focus. The BEZEICHNUNG check below therefore needs the name
            // field focused with its text selected when the dialog opens.
            if (*f.neuerName)
                pmtest::Tippe(QString::fromUtf8(f.neuerName));
            if (*f.tag) {
                // Tab into "vom" first, then type the day over its content.
                pmtest::GeheHinein(vom, pmtest::Hinein::Tab);
                pmtest::Tippe(QString::fromUtf8(f.tag));
            }
            pmtest::Klicke(w.control(pf::IdOk));
            EXPECT_TRUE(w.hasEnded());
            if (!w.hasEnded())
                w.press(pf::IdCancel);
        });
        Waehle(0);
        d.spiele([&] { View().OnAendern(); });
        // "vom" shows the stored text verbatim, not a reformatted date.
        EXPECT_EQ(gezeigt, "0000-06-15");
        EXPECT_TRUE(boxen.boxes().empty());
        const CMaterialDef &def = *View().GetDefinitionen().at(0);
        EXPECT_EQ(def.GetWert("GRUNDPRDAT"), f.danach);
        // Only the untouched OK leaves the file byte for byte as it was.
        EXPECT_EQ(DateiInhalt() == datei, f.dateiGleich);
        // In every case the price 12.50 is followed by the expected date.
        EXPECT_NE(DateiInhalt().find(std::string("|12.50|") + f.danach + "}"), std::string::npos)
            << DateiInhalt();
        if (*f.neuerName) {
            EXPECT_EQ(def.GetWert("BEZEICHNUNG"), f.neuerName);
        }
    }
}

// The calendar of "vom" and of the last suitability test on a day stored far off: a click on a
// day between chooses nothing; Right goes on to 01.01.1900, which OK takes.
TEST_F(AnforderungOeffnen, TheCalendarsOfTheDefinitionOfferNoDayOkWouldRefuse)
{
    // F4 opens the calendar popup, which must start on the stored day.
    const auto kalender = [](pf::DateField *feld, QDate gespeichert) {
        pmtest::GeheHinein(feld, pmtest::Hinein::Tab);
        pmtest::Taste(feld, Qt::Key_F4);
        auto *k = feld->findChild<QCalendarWidget *>();
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->selectedDate(), gespeichert);
        auto *tafel = k->findChild<QAbstractItemView *>("qt_calendar_calendarview");
        ASSERT_NE(tafel, nullptr);
        const QModelIndex hier = tafel->currentIndex();
        // The cell one row below the current one in the calendar grid, a day other than the stored
        // one.
        const QModelIndex daneben = tafel->model()->index(hier.row() + 1, hier.column());
        const QPointF bei = QRectF(tafel->visualRect(daneben)).center();
        for (const QEvent::Type art : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(art, bei, tafel->viewport()->mapToGlobal(bei), Qt::LeftButton,
                          art == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
            QApplication::sendEvent(tafel->viewport(), &e);
        }
        // The click chose nothing: the popup stays open and the selection is still the stored day.
        EXPECT_TRUE(k->isVisible());
        EXPECT_EQ(k->selectedDate(), gespeichert);
        // Right from the stored day lands on 01.01.1900, and Return takes it and closes the popup.
        pmtest::Taste(tafel, Qt::Key_Right);
        EXPECT_EQ(k->selectedDate(), QDate(1900, 1, 1));
        pmtest::Taste(tafel, Qt::Key_Return);
        EXPECT_FALSE(k->isVisible());
        EXPECT_EQ(feld->text(), "01.01.1900");
    };

    std::string datei;
    // Year 1, far before 1900, as the stored base-price day.
    ASSERT_TRUE(StarteMitGrundpreis("0001-01-01", datei));
    {
        pf::MessageScript boxen;
        Drehbuch d;
        d.dann(D::IDD, [&](pf::ModalDialog &w) {
            pmtest::ZeigeAktiv(w);
            kalender(w.controlAs<pf::DateField>(D::IDC_DATUM), QDate(1, 1, 1));
            pmtest::Klicke(w.control(pf::IdOk));
            EXPECT_TRUE(w.hasEnded());
            if (!w.hasEnded())
                w.press(pf::IdCancel);
        });
        Waehle(0);
        d.spiele([&] { View().OnAendern(); });
        EXPECT_TRUE(boxen.boxes().empty());
        // The day taken from the calendar is saved in the file's year-month-day form.
        EXPECT_EQ(View().GetDefinitionen().at(0)->GetWert("GRUNDPRDAT"), "1900-01-01");
    }

    CNebenSandeq dlg("VA_SANDEQ");
    // The sand-equivalent date is stored day first, here in 1850.
    dlg.m_strDetails = "VA_SANDEQ|_GE|55|60|15.3.1850";
    pf::MessageScript boxen;
    pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
        pmtest::ZeigeAktiv(w);
        kalender(w.controlAs<pf::DateField>(CNebenSandeq::IDC_DATUM), QDate(1850, 3, 15));
        pmtest::Klicke(w.control(pf::IdOk));
        if (!w.hasEnded())
            w.press(pf::IdCancel);
    });
    EXPECT_EQ(dlg.DoModal(), pf::IdOk);
    EXPECT_TRUE(boxen.boxes().empty());
    // Only the date part changes, written with two-digit day and month.
    EXPECT_EQ(dlg.m_strDetails, "VA_SANDEQ|_GE|55|60|01.01.1900");
}

} // namespace
