#include "Tippen.h"
#include "name_ort_dialog.h"
#include "platform/ControlsLayout.h"
#include "platform/Dialog.h"
#include "platform/DialogSheet.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QToolTip>
#include <gtest/gtest.h>
#include <string>

// Windows opened more than once, and number fields that refuse a key: what the first keys do
// and what the user is told.

namespace {

using dialogtest::NameOrtDlg;

TEST(TastenBruch, AWindowOpenedAgainTakesTheFirstKeysInItsFirstFieldHoweverTheRunBeforeEnded)
{
    // However the first run ended, the next opening starts in the first field, selected: a
    // button that kept the focus from the run before would take the keys (Space presses it).
    enum class Ende { KlickAufOk, TabUndReturn, KlickAufAbbrechen };
    const char *const namen[] = {"Klick auf OK", "Tab und Return", "Klick auf Abbrechen"};
    for (const Ende ende : {Ende::KlickAufOk, Ende::TabUndReturn, Ende::KlickAufAbbrechen}) {
        SCOPED_TRACE(namen[int(ende)]);
        NameOrtDlg dlg(610);
        int lauf = 0;
        std::string gezeigt;
        QWidget *fokus = nullptr;
        pf::ModalDriverScope treiber([&](pf::ModalDialog &fenster) {
            pmtest::ZeigeAktiv(fenster);
            if (lauf++ == 0) {
                switch (ende) {
                case Ende::KlickAufOk:
                    pmtest::Klicke(fenster.control(pf::IdOk));
                    break;
                case Ende::TabUndReturn:
                    pmtest::Taste(QApplication::focusWidget(), Qt::Key_Tab);
                    pmtest::Taste(QApplication::focusWidget(), Qt::Key_Return);
                    break;
                case Ende::KlickAufAbbrechen:
                    pmtest::Klicke(fenster.control(pf::IdCancel));
                    break;
                }
                EXPECT_TRUE(fenster.hasEnded());
                return;
            }
            fokus = QApplication::focusWidget();
            pmtest::Tippe(QStringLiteral("neu"));
            gezeigt = fenster.text(1001);
            fenster.endDialog(pf::IdCancel);
        });
        dlg.doModal();
        dlg.doModal();
        EXPECT_EQ(fokus, dlg.control(1001));
        EXPECT_EQ(gezeigt, "neu");
    }
}

class ZahlenDlg : public dialogtest::ZahlDlg
{
public:
    ZahlenDlg() : ZahlDlg(611)
    {
        setLimit(1001, 4);
        setLimit(1003, 4);
    }
};

const char *const kUnsigned = "Hier nur eine Zahl: Ziffern und ein Komma.";
const char *const kSigned = "Hier nur eine Zahl: Ziffern, ein Komma und ein Minus davor.";

TEST(TastenBruch, WhatANumberFieldRefusesIsNotedAtTheFieldAndTheFieldKeepsItsText)
{
    struct Fall
    {
        const char *name;
        int id;
        const char *vorher;     // what the field holds, cursor at its end
        const char *getippt;    // typed key by key
        const char *eingefuegt; // pasted with Ctrl+V (after the keys)
        const char *gezeigt;
        const char *hinweis; // the note at the field; empty: none; null: not the number note
    } faelle[] = {
        {"Buchstaben eingefügt", 1001, "12", "", "abc", "12", kUnsigned},
        {"Minus eingefügt", 1001, "12", "", "-3", "12", kUnsigned},
        {"zweites Komma eingefügt", 1001, "1,5", "", ",5", "1,5", kUnsigned},
        {"Text mit Zahl eingefügt", 1003, "", "", "ca. 5", "", kSigned},
        {"Minus hinten", 1003, "5", "-", "", "5", kSigned},
        // A digit is a number: refused for the length, the note must not claim otherwise.
        {"Ziffer über die Länge", 1001, "1234", "5", "", "1234", nullptr},
        {"Ziffer über die Länge, mit Vorzeichen", 1003, "-123", "4", "", "-123", nullptr},
        {"Zahl über die Länge eingefügt", 1001, "", "", "123456", "", nullptr},
    };
    ZahlenDlg dlg;
    pf::MessageScript boxen;
    pf::ModalDriverScope treiber([&](pf::ModalDialog &fenster) {
        pmtest::ZeigeAktiv(fenster);
        for (const Fall &f : faelle) {
            SCOPED_TRACE(f.name);
            pmtest::VersteckeHinweis();
            auto *feld = fenster.controlAs<QLineEdit>(f.id);
            feld->setFocus(Qt::TabFocusReason);
            feld->selectAll();
            pmtest::Taste(feld, Qt::Key_Delete);
            pmtest::Tippe(QString::fromUtf8(f.vorher));
            ASSERT_EQ(feld->text().toStdString(), f.vorher);
            ASSERT_FALSE(QToolTip::isVisible());
            pmtest::Tippe(QString::fromUtf8(f.getippt));
            if (*f.eingefuegt) {
                QApplication::clipboard()->setText(QString::fromUtf8(f.eingefuegt));
                pmtest::Taste(feld, Qt::Key_V, QString(QChar(22)), Qt::ControlModifier);
            }
            EXPECT_EQ(feld->text().toStdString(), f.gezeigt);
            const std::string hinweis =
                QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
            if (f.hinweis)
                EXPECT_EQ(hinweis, f.hinweis);
            else
                EXPECT_EQ(hinweis.rfind("Hier nur eine Zahl", 0), std::string::npos) << hinweis;
        }
        EXPECT_TRUE(boxen.boxes().empty());
        fenster.endDialog(pf::IdCancel);
    });
    dlg.doModal();
}

} // namespace

namespace {

class ZahlSeite : public pf::PropertyPage
{
public:
    ZahlSeite() : pf::PropertyPage(620, "Daten")
    {
        setLayout(
            pf::vbox({pf::form({{addStatic(1000, "Masse [kg]:"), addEdit(1001, pf::EditNumber)},
                                {addStatic(1002, "Kategorie:"), addEdit(1003)}})}));
    }
    std::string m_masse = "125,0";

protected:
    bool exchange(bool save) override
    {
        exchangeText(save, 1001, m_masse);
        return true;
    }
};

TEST(TastenBruch, APropertySheetOpensOnItsPageWithTheFirstFieldSelected)
{
    // Not on the row of tabs: the first keys go into the page's first field, replacing it.
    ZahlSeite seite;
    pf::PropertySheet blatt("Test");
    blatt.addPage(&seite);
    QWidget *fokus = nullptr;
    std::string gezeigt;
    pf::ModalDriverScope treiber([&](pf::ModalDialog &fenster) {
        pmtest::ZeigeAktiv(fenster);
        fokus = QApplication::focusWidget();
        pmtest::Tippe(QStringLiteral("37"));
        gezeigt = seite.text(1001);
        fenster.endDialog(pf::IdCancel);
    });
    blatt.doModal();
    EXPECT_EQ(fokus, seite.control(1001)) << (fokus ? fokus->metaObject()->className() : "-");
    EXPECT_EQ(gezeigt, "37");
}

} // namespace
