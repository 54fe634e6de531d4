#include "Tippen.h"
#include "name_ort_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QToolTip>
#include <gtest/gtest.h>
#include <string>

// No balance gives a number of more than 15 digits: a number field takes no more, typed or
// pasted, and says so at the field.

namespace {

const char *const kZiffern = "Hier höchstens 15 Ziffern: so genau wiegt und misst kein Gerät.";
const char *const kUnsigned = "Hier nur eine Zahl: Ziffern und ein Komma.";

std::string Hinweis()
{
    return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
}

} // namespace

TEST(ZahlZiffern, ANumberOfMoreDigitsThanABalanceGivesIsRefusedAtTheKey)
{
    using D = dialogtest::GespeichertDlg;
    const std::string neun15(15, '9'), neun16(16, '9'), neun300(300, '9'), neun310(310, '9');
    const struct
    {
        int id;
        std::string getippt;
        std::string gezeigt;
        const char *hinweis; // empty: no note
    } faelle[] = {
        // First those without a note: a note once shown stays a while.
        {D::IdMasse, neun15, neun15, ""},
        {D::IdMasse, "12345678901234,5", "12345678901234,5", ""},
        {D::IdMasse, "0,00000000000001", "0,00000000000001", ""},
        {D::IdDifferenz, "-0", "-0", ""},
        {D::IdMasse, "-0", "0", kUnsigned},
        {D::IdMasse, neun16, neun15, kZiffern},
        {D::IdMasse, neun300, neun15, kZiffern},
        {D::IdMasse, neun310, neun15, kZiffern},
        {D::IdDifferenz, "-" + neun310, "-" + neun15, kZiffern},
        {D::IdMasse, "12345678901234,56", "12345678901234,5", kZiffern},
        {D::IdMasse, "1e999", "1999", kUnsigned},
        {D::IdMasse, "nan", "", kUnsigned},
        {D::IdMasse, "inf", "", kUnsigned},
    };
    D dlg;
    pf::ModalDriverScope treiber([&](pf::ModalDialog &fenster) {
        pmtest::ZeigeAktiv(fenster);
        for (const auto &f : faelle) {
            SCOPED_TRACE(f.getippt.substr(0, 20) + " (" + std::to_string(f.getippt.size()) + ")");
            auto *feld = fenster.controlAs<QLineEdit>(f.id);
            feld->clear();
            feld->setFocus(Qt::TabFocusReason);
            pmtest::Tippe(QString::fromStdString(f.getippt));
            EXPECT_EQ(feld->text().toStdString(), f.gezeigt);
            EXPECT_EQ(Hinweis(), f.hinweis);
        }
        // Pasted whole or not at all; the blanks a copied number brings do not count.
        auto *masse = fenster.controlAs<QLineEdit>(D::IdMasse);
        masse->clear();
        QApplication::clipboard()->setText(QString::fromStdString(neun16));
        masse->paste();
        EXPECT_EQ(masse->text().toStdString(), "");
        QApplication::clipboard()->setText(QString::fromStdString(" " + neun15 + "\n"));
        masse->paste();
        EXPECT_EQ(masse->text().toStdString(), neun15);
        // Nor through a scripted entry.
        EXPECT_TRUE(fenster.type(D::IdMasse, neun310));
        EXPECT_EQ(fenster.text(D::IdMasse), neun15);
        fenster.endDialog(pf::IdCancel);
    });
    dlg.doModal();
}

// A stored number of more digits is shown as it is: it can be shortened, not lengthened.
TEST(ZahlZiffern, AStoredLongerNumberStaysItsOwnUntilShortened)
{
    using D = dialogtest::GespeichertDlg;
    const std::string neun20(20, '9');
    D dlg;
    dlg.m_masse = neun20;
    pf::ModalDriverScope treiber([&](pf::ModalDialog &fenster) {
        pmtest::ZeigeAktiv(fenster);
        auto *feld = fenster.controlAs<QLineEdit>(D::IdMasse);
        EXPECT_EQ(feld->text().toStdString(), neun20);
        feld->setFocus(Qt::TabFocusReason);
        feld->end(false);
        pmtest::Tippe(QStringLiteral("9"));
        EXPECT_EQ(feld->text().toStdString(), neun20);
        EXPECT_EQ(Hinweis(), kZiffern);
        pmtest::Taste(feld, Qt::Key_Backspace);
        EXPECT_EQ(feld->text().toStdString(), std::string(19, '9'));
        pmtest::Taste(feld, Qt::Key_Z, {}, Qt::ControlModifier);
        EXPECT_EQ(feld->text().toStdString(), neun20);
        fenster.press(pf::IdOk);
    });
    EXPECT_EQ(dlg.doModal(), pf::IdOk);
    EXPECT_EQ(dlg.m_masse, neun20);
}
