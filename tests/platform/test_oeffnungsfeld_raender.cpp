/*
 * Checks where a modal dialog puts keyboard focus when the widget before the number field looks
 * typeable but is not: an editable combo made read-only, a disabled edit or a hidden edit. WertDlg
 * builds that widget in its constructor and gives it its state in onInit. A helper from oeffnen.h
 * opens the dialog and returns its result, the focused widget and the selected text; the expected
 * m_wert of "7" shows that a key is typed into the focused field before OK. A second dialog with a
 * list first checks that the list keeps focus and takes the arrow key.
 */
#include "platform/ControlsLayout.h"
#include "platform/Dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>
#include <string>

#include "Tippen.h"
#include "oeffnen.h"

// Where a window opens when what stands first is a field the user cannot type into after all
// (an editable box shown only, a field disabled or hidden), and when a list stands first.

namespace {

enum class Davor { BoxNurLesen, FeldGesperrt, FeldVerborgen };

const char *Name(Davor d)
{
    switch (d) {
    case Davor::BoxNurLesen:
        return "Eingabebox nur zum Lesen";
    case Davor::FeldGesperrt:
        return "gesperrtes Feld";
    case Davor::FeldVerborgen:
        return "verborgenes Feld";
    }
    return "";
}

class WertDlg : public pf::Dialog
{
public:
    static constexpr int IdDavor = 1001, IdWert = 1010;

    // Only BoxNurLesen builds a combo, in drop-down style so it can take text until onInit makes
    // it read-only. The other cases build a plain edit whose state changes only in onInit.
    explicit WertDlg(Davor davor) : pf::Dialog(600, "Anforderung"), m_davor(davor)
    {
        QWidget *davorFeld =
            davor == Davor::BoxNurLesen
                ? static_cast<QWidget *>(addCombo(IdDavor, pf::ComboStyle::DropDown))
                : addEdit(IdDavor);
        setLayout(
            pf::vbox({pf::hbox({davorFeld, addEdit(IdWert, pf::EditNumber)}), addOkCancel()}));
    }
    std::string m_davorText = "16.0", m_wert = "5.0";

protected:
    // The base onInit runs first, then the items, selection and the read-only, disabled or hidden
    // state are set on the control that already exists.
    bool onInit() override
    {
        pf::Dialog::onInit();
        switch (m_davor) {
        case Davor::BoxNurLesen:
            addItem(IdDavor, "16.0");
            addItem(IdDavor, "22.4");
            setCurrentIndex(IdDavor, 0);
            setReadOnly(IdDavor, true);
            break;
        case Davor::FeldGesperrt:
            enableControl(IdDavor, false);
            break;
        case Davor::FeldVerborgen:
            showControl(IdDavor, false);
            break;
        }
        return true;
    }
    bool exchange(bool save) override
    {
        // The combo is left out of the exchange, so m_davorText keeps "16.0" by never being
        // touched. For the disabled or hidden edit, the test still expects "16.0" after OK, so
        // that field is loaded and saved back unchanged.
        if (m_davor != Davor::BoxNurLesen)
            exchangeText(save, IdDavor, m_davorText);
        exchangeText(save, IdWert, m_wert);
        return true;
    }

private:
    Davor m_davor;
};

// Every case expects the same outcome: OK, focus on the number field with "5.0" selected, the
// typed value stored, and the field before it left at "16.0".
TEST(OeffnungsFeldRaender, AFieldTheUserCannotTypeIntoIsPassedOver)
{
    for (const Davor d : {Davor::BoxNurLesen, Davor::FeldGesperrt, Davor::FeldVerborgen}) {
        SCOPED_TRACE(Name(d));
        WertDlg dlg(d);
        const oeffnentest::Geoeffnet g = oeffnentest::OeffneUndTippeSieben(dlg);
        EXPECT_EQ(g.ergebnis, pf::IdOk);
        EXPECT_EQ(g.fokus, dlg.control(WertDlg::IdWert));
        EXPECT_EQ(g.markiert, "5.0");
        EXPECT_EQ(dlg.m_wert, "7");
        EXPECT_EQ(dlg.m_davorText, "16.0");
    }
}

// A list to choose from that stands first keeps the first key: Down moves in it.
class ListeDlg : public pf::Dialog
{
public:
    ListeDlg() : pf::Dialog(601, "Auswahl")
    {
        auto *liste = addListBox(1001);
        setLayout(pf::vbox({liste, addEdit(1010), addOkCancel()}));
    }

protected:
    bool onInit() override
    {
        pf::Dialog::onInit();
        auto *liste = static_cast<QListWidget *>(control(1001));
        liste->addItems({"eins", "zwei", "drei"});
        liste->setCurrentRow(0);
        return true;
    }
};

TEST(OeffnungsFeldRaender, AListThatStandsFirstKeepsTheFirstKey)
{
    ListeDlg dlg;
    QWidget *fokus = nullptr;
    int zeile = -1;
    pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
        pmtest::ZeigeAktiv(w);
        // Focus is read before any key is sent, so it is the widget chosen on opening.
        fokus = QApplication::focusWidget();
        // Down moves the current row from 0, set in onInit, to 1, which shows that the list took
        // the key and did not pass focus on.
        pmtest::Taste(QApplication::focusWidget(), Qt::Key_Down);
        zeile = static_cast<QListWidget *>(w.control(1001))->currentRow();
        w.endDialog(pf::IdCancel);
    });
    dlg.doModal();
    EXPECT_EQ(fokus, dlg.control(1001));
    EXPECT_EQ(zeile, 1);
}

} // namespace
