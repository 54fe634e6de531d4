#include "Tippen.h"
#include "name_ort_dialog.h"
#include "platform/ControlsLayout.h"
#include "platform/DateField.h"
#include "platform/Dialog.h"
#include "platform/DialogFormView.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QStackedWidget>
#include <QToolTip>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The first keys in a window that opens on stored values replace the value of the field that
// has the focus; a key that a number field refuses is noticed; a day the program put into a
// date field passes OK untouched, whatever its year.

namespace {

enum class Art { Text, Zahl, Kombi, Datum };

const char *Name(Art a)
{
    switch (a) {
    case Art::Text:
        return "Text";
    case Art::Zahl:
        return "Zahl";
    case Art::Kombi:
        return "Kombi";
    case Art::Datum:
        return "Datum";
    }
    return "";
}

// A dialog whose first field is of the given kind and holds a stored value; with setsFocus it
// gives the focus to its second field itself, as some dialogs do.
class ErsterFeldDlg : public pf::Dialog
{
public:
    ErsterFeldDlg(Art art, bool setsFocus) : pf::Dialog(600, "Test"), m_setsFocus(setsFocus)
    {
        QWidget *erstes = nullptr;
        switch (art) {
        case Art::Text:
            erstes = addEdit(1001);
            break;
        case Art::Zahl:
            erstes = addEdit(1001, pf::EditNumber);
            break;
        case Art::Kombi:
            erstes = addCombo(1001, pf::ComboStyle::DropDown);
            break;
        case Art::Datum:
            erstes = addCustom(1001, new pf::DateField);
            break;
        }
        setLayout(pf::vbox({pf::form({{addStatic(1000, "Erstes:"), erstes},
                                      {addStatic(1002, "Zweites:"), addEdit(1003)}}),
                            addOkCancel()}));
    }
    std::string m_erstes;
    std::string m_zweites = "zweiter Wert";

protected:
    bool onInit() override
    {
        pf::Dialog::onInit();
        if (auto *d = controlAs<pf::DateField>(1001))
            d->setDate(QDate(2025, 7, 2));
        if (m_setsFocus)
            focusControl(1003);
        return !m_setsFocus;
    }
    bool exchange(bool save) override
    {
        if (!controlAs<pf::DateField>(1001))
            exchangeText(save, 1001, m_erstes);
        exchangeText(save, 1003, m_zweites);
        return true;
    }

private:
    bool m_setsFocus;
};

TEST(ErsteTasten, TheFieldThatHasTheFocusAsTheDialogOpensIsReplacedByWhatIsTyped)
{
    struct Fall
    {
        Art art;
        bool setsFocus;
        const char *gespeichert;
        const char *getippt;
        const char *erwartet; // what the focused field shows after the keys
    } faelle[] = {
        {Art::Text, false, "Frostschutzkies 0/32", "Kies 0/16", "Kies 0/16"},
        {Art::Zahl, false, "1050.0", "1100", "1100"},
        {Art::Kombi, false, "unbenannt", "Mischung A", "Mischung A"},
        {Art::Datum, false, "", "1.7.25", "1.7.25"},
        // The dialog chose its own first field.
        {Art::Text, true, "Frostschutzkies 0/32", "neu", "neu"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(Name(f.art)) + (f.setsFocus ? ", eigener Fokus" : ""));
        ErsterFeldDlg dlg(f.art, f.setsFocus);
        dlg.m_erstes = f.gespeichert;
        std::string gezeigt;
        pf::ModalDriverScope treiber([&](pf::ModalDialog &fenster) {
            pmtest::ZeigeAktiv(fenster);
            QWidget *fokus = QApplication::focusWidget();
            ASSERT_NE(fokus, nullptr);
            pmtest::Tippe(QString::fromUtf8(f.getippt));
            const int id = f.setsFocus ? 1003 : 1001;
            gezeigt = fenster.text(id);
            fenster.endDialog(pf::IdCancel);
        });
        dlg.doModal();
        EXPECT_EQ(gezeigt, f.erwartet);
    }
}

TEST(ErsteTasten, AWindowReopenedSelectsAgainAndAReadOnlyFieldKeepsItsText)
{
    ErsterFeldDlg dlg(Art::Text, false);
    dlg.m_erstes = "alt";
    int lauf = 0;
    std::string gezeigt[2];
    pf::ModalDriverScope treiber([&](pf::ModalDialog &fenster) {
        pmtest::ZeigeAktiv(fenster);
        pmtest::Tippe(QStringLiteral("neu"));
        gezeigt[lauf++] = fenster.text(1001);
        fenster.endDialog(pf::IdOk);
    });
    dlg.doModal();
    dlg.doModal();
    EXPECT_EQ(gezeigt[0], "neu");
    EXPECT_EQ(gezeigt[1], "neu");

    // A field that cannot be typed into keeps its text.
    ErsterFeldDlg nurLesen(Art::Text, false);
    nurLesen.m_erstes = "fest";
    pf::ModalDriverScope treiber2([&](pf::ModalDialog &fenster) {
        fenster.setReadOnly(1001);
        fenster.focusControl(1001);
        pmtest::ZeigeAktiv(fenster);
        pmtest::Tippe(QStringLiteral("neu"));
        EXPECT_EQ(fenster.text(1001), "fest");
        fenster.endDialog(pf::IdCancel);
    });
    nurLesen.doModal();
}

// A recent-entry box that OK refuses for a character the files cannot hold.
class KombiDlg : public pf::Dialog
{
public:
    KombiDlg() : pf::Dialog(601, "Test")
    {
        setLayout(pf::vbox({pf::form({{addStatic(1000, "Name:"), addEdit(1001)},
                                      {addStatic(1002, "Geprüft durch:"),
                                       addCombo(1003, pf::ComboStyle::DropDown)}}),
                            addOkCancel()}));
    }
};

TEST(ErsteTasten, AFaultMessageGivesTheFocusBackToAComboBoxWithItsTextSelected)
{
    KombiDlg dlg;
    pf::MessageScript boxen({pf::Answer::Ok});
    std::string nachher;
    pf::ModalDriverScope treiber([&](pf::ModalDialog &fenster) {
        pmtest::ZeigeAktiv(fenster);
        auto *kombi = fenster.controlAs<QComboBox>(1003);
        kombi->setFocus(Qt::TabFocusReason);
        pmtest::TippeIn(kombi->lineEdit(), "Ωmega");
        pmtest::Klicke(fenster.control(pf::IdOk));
        ASSERT_EQ(boxen.boxes().size(), 1u);
        EXPECT_FALSE(fenster.hasEnded());
        EXPECT_EQ(QApplication::focusWidget(), kombi);
        pmtest::Tippe(QStringLiteral("Meier"));
        nachher = fenster.text(1003);
        fenster.endDialog(pf::IdCancel);
    });
    dlg.doModal();
    EXPECT_EQ(nachher, "Meier");
}

// A form view in a main window, as the sieving and mix programs have it.
class Ansicht : public pf::FormView
{
public:
    Ansicht() : pf::FormView(700)
    {
        setLayout(
            pf::vbox({pf::form({{addStatic(1000, "Probemasse [g]:"), addEdit(1001, pf::EditNumber)},
                                {addStatic(1002, "Bemerkung:"), addEdit(1003)}})}));
        initialUpdate();
        setText(1001, "2500.0");
        setText(1003, "trocken");
    }
};

TEST(ErsteTasten, AMainWindowOpensWithTheFocusedFieldSelectedButAPageShownLaterKeepsTheTyping)
{
    QMainWindow fenster;
    auto *stapel = new QStackedWidget;
    auto *ansicht = new Ansicht;
    auto *zweite = new Ansicht;
    stapel->addWidget(ansicht);
    stapel->addWidget(zweite);
    fenster.setCentralWidget(stapel);
    ansicht->focusControl(1001);
    pmtest::ZeigeAktiv(fenster);
    pmtest::Tippe(QStringLiteral("2612"));
    EXPECT_EQ(ansicht->text(1001), "2612");

    // A page shown while the window is in use selects nothing in the field being typed in.
    ansicht->control(1003)->setFocus(Qt::MouseFocusReason);
    pmtest::Taste(ansicht->control(1003), Qt::Key_End);
    pmtest::Tippe(QStringLiteral(" und"));
    zweite->show();
    stapel->setCurrentIndex(1);
    stapel->setCurrentIndex(0);
    ansicht->control(1003)->setFocus(Qt::OtherFocusReason);
    pmtest::Tippe(QStringLiteral(" nass"));
    EXPECT_EQ(ansicht->text(1003), "trocken und nass");
}

// A view that notes which fields hand their text over when they are left.
class VerlassenAnsicht : public pf::FormView
{
public:
    VerlassenAnsicht() : pf::FormView(701)
    {
        setLayout(pf::vbox(
            {pf::form({{addStatic(1000, "Preis:"), addEdit(1001, pf::EditNumber)},
                       {addStatic(1002, "Bemerkung:"), addEdit(1003, pf::EditMultiLine)}})}));
        initialUpdate();
        setText(1001, "4,9");
        setText(1003, "Zeile 1\r\nZeile 2");
    }
    std::vector<int> m_verlassen;

protected:
    void onCommand(int id, pf::Notify code) override
    {
        if (code == pf::Notify::KillFocus)
            m_verlassen.push_back(id);
    }
};

TEST(LetzteTasten, ACommandTakesTheFieldBeingTypedInButNotOneTheUserDidNotTouch)
{
    for (const int id : {1001, 1003}) {
        SCOPED_TRACE(id);
        QMainWindow fenster;
        auto *ansicht = new VerlassenAnsicht;
        fenster.setCentralWidget(ansicht);
        pmtest::ZeigeAktiv(fenster);
        ansicht->control(id)->setFocus(Qt::MouseFocusReason);
        ansicht->m_verlassen.clear(); // the field the window opened in was left for it
        // Untouched: a stored "4,9" or a remark stays as it is, nothing counts as changed.
        pf::ControlHost::leaveFocusedField(&fenster);
        EXPECT_TRUE(ansicht->m_verlassen.empty());
        EXPECT_EQ(ansicht->text(1001), "4,9");
        pmtest::Taste(ansicht->control(id), Qt::Key_End);
        pmtest::Tippe(QStringLiteral("5"));
        pf::ControlHost::leaveFocusedField(&fenster);
        EXPECT_EQ(ansicht->m_verlassen, std::vector<int>{id});
        // Text the program sets afterwards is untouched again.
        ansicht->setText(id, "1");
        ansicht->m_verlassen.clear();
        pf::ControlHost::leaveFocusedField(&fenster);
        EXPECT_TRUE(ansicht->m_verlassen.empty());
    }
}

TEST(ErsteTasten, AKeyANumberFieldRefusesIsNotedAtTheFieldWithoutAMessageBox)
{
    dialogtest::ZahlDlg dlg(602);
    pf::MessageScript boxen;
    pf::ModalDriverScope treiber([&](pf::ModalDialog &fenster) {
        pmtest::ZeigeAktiv(fenster);
        struct Fall
        {
            int id;
            const char *getippt;
            const char *gezeigt;
            const char *hinweis; // empty: no note
        } faelle[] = {
            // A number, and a text field that takes every key: nothing to note. (First: a note
            // once shown stays a while.)
            {1001, "4,9", "4,9", ""},
            {1005, "Kies a", "Kies a", ""},
            {1001, "11a0,0", "110,0", "Hier nur eine Zahl: Ziffern und ein Komma."},
            {1003, "-2x", "-2", "Hier nur eine Zahl: Ziffern, ein Komma und ein Minus davor."},
            {1001, "1o,5", "1,5", "Hier nur eine Zahl: Ziffern und ein Komma."},
        };
        for (const Fall &f : faelle) {
            SCOPED_TRACE(f.getippt);
            auto *feld = fenster.controlAs<QLineEdit>(f.id);
            feld->clear();
            feld->setFocus(Qt::TabFocusReason);
            pmtest::Tippe(QString::fromUtf8(f.getippt));
            // The field keeps what it took: the refused key is not slipped in anywhere.
            EXPECT_EQ(feld->text().toStdString(), f.gezeigt);
            EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string(),
                      f.hinweis);
        }
        EXPECT_TRUE(boxen.boxes().empty());
        fenster.endDialog(pf::IdCancel);
    });
    dlg.doModal();
}

TEST(ErsteTasten, ADayTheProgramPutIntoADateFieldIsTakenBackWhateverItsYearButTypedYearsAreChecked)
{
    struct Fall
    {
        QDate gesetzt;
        const char *gezeigt;
    } faelle[] = {{{2100, 1, 1}, "01.01.2100"},
                  {{1899, 12, 31}, "31.12.1899"},
                  {{2125, 7, 3}, "03.07.2125"},
                  {{2025, 7, 3}, "03.07.2025"}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.gezeigt);
        pf::DateField feld;
        feld.setDate(f.gesetzt);
        EXPECT_EQ(feld.text().toStdString(), f.gezeigt);
        EXPECT_EQ(feld.date(), f.gesetzt);
        EXPECT_EQ(feld.entryProblem(), pf::CheckedEntry::Problem::None);
        feld.leave();
        EXPECT_EQ(feld.text().toStdString(), f.gezeigt);
        EXPECT_EQ(feld.date(), f.gesetzt);
    }

    // What the user types is still read as typed: a year out of range is a slip of the finger,
    // in a field that held such a day before as in any other.
    pf::DateField feld;
    feld.setDate(QDate(2100, 1, 1));
    feld.setText(QStringLiteral("02.01.2100"));
    EXPECT_FALSE(feld.date().isValid());
    EXPECT_EQ(feld.entryProblem(), pf::CheckedEntry::Problem::NoDate);
    feld.setText(QStringLiteral("1.1.25"));
    feld.leave();
    EXPECT_EQ(feld.date(), QDate(2025, 1, 1));
    // An emptied field holds no day, also after a day was set.
    feld.setDate(QDate(2100, 1, 1));
    feld.setText(QString());
    EXPECT_FALSE(feld.date().isValid());
}

} // namespace
