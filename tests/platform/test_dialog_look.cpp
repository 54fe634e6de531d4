/*
 * Builds two sample windows and checks that they are not cramped at font sizes 9 and 16. The first
 * is a dialog with group boxes, a form and OK/Cancel buttons. The second is a property sheet with
 * two pages, each holding a form, a check box and a filled list view. Each window is sized to its
 * content, shown and saved as a picture, then pmtest::ErwarteNichtsAbgeschnitten checks it. The
 * sheet can only be checked while doModal runs, so its checks sit in a ModalDriverScope callback
 * that ends the sheet with Cancel.
 */
#include "platform/ControlsLayout.h"
#include "platform/DialogSheet.h"

#include "Aussehen.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QPixmap>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

// Laid out like the settings for new tests: three choices in group boxes, a check box.
class NewTestSettingsDlg : public pf::Dialog
{
public:
    NewTestSettingsDlg() : pf::Dialog(600, "Einstellungen für neue Prüfnummern")
    {
        QGroupBox *sieving = addGroup(1100, "Siebung");
        pf::boxed(
            sieving,
            pf::vbox(
                {addRadio(1027, "Trockensiebung\nggf. mit Ausweisung eines Siebverlustes"),
                 addRadio(1026, "Nasssiebung\nmit Berechung der abschlämmbaren Bestandteile")}));
        QGroupBox *input = addGroup(1101, "Art der Auswaageneingabe");
        pf::boxed(input, pf::vbox({addCheck(1039, "erfolgt im Summenmodus")}));
        QGroupBox *curve = addGroup(1102, "Kurvenverlauf");
        pf::boxed(curve, pf::vbox({addRadio(1028, "stetig"), addRadio(1029, "als Polygonzug")}));
        QGroupBox *crushed = addGroup(1103, "Bruchflächigkeit");
        pf::boxed(crushed, pf::vbox({addRadio(1030, "mit einer Kornklasse"),
                                     addRadio(1031, "mit mehreren Kornklassen")}));
        // The grid puts sieving and curve side by side in the first row, and input and crushed in
        // the second; the form and the buttons stack below it.
        setLayout(pf::vbox({pf::grid({{sieving, curve}, {input, crushed}}),
                            pf::form({{addStatic(1104, "Entnahmestelle:"),
                                       addCombo(1008, pf::ComboStyle::DropDown)},
                                      {addStatic(1105, "Bemerkung für den Ausdruck:"),
                                       addEdit(1049, pf::EditMultiLine)}}),
                            addOkCancel()}));
        // Refers to the combo by its id, so it must come after addCombo(1008) has created that
        // control.
        setWidthChars(1008, 30);
    }
};

class RemarkPage : public pf::PropertyPage
{
public:
    explicit RemarkPage(int templateId, const char *caption) : pf::PropertyPage(templateId, caption)
    {
        setLayout(pf::vbox({pf::form({{addStatic(1000, "Geprüft durch:"), addEdit(1001)},
                                      {addStatic(1002, "Prüfdatum:"), addEdit(1003)}}),
                            addCheck(1004, "  in Statistiken berücksichtigen"), addListView(1005),
                            pf::stretch()}));
        // Three columns of 90, 120 and 120 pixels, 330 in all; at font size 16 their headers are
        // among the texts most likely to be cut off.
        addColumn(1005, "Sieb [mm]", 90);
        addColumn(1005, "Rückstand [g]", 120);
        addColumn(1005, "Durchgang [%]", 120);
        for (const char *sieve : {"0,063", "0,25", "2", "8", "16"}) {
            // With -1 each sieve is inserted at the end of the list view. The returned row index
            // addresses columns 1 and 2, and column 0 holds the sieve text.
            const int row = insertRow(1005, -1, sieve);
            setCell(1005, row, 1, "12,3");
            setCell(1005, row, 2, "45,6");
        }
    }
};

// Shows the window offscreen at its natural size and saves a picture for a look by eye.
void showAndGrab(QWidget &window, const std::string &name)
{
    // Sizing before show makes the window take the size its layout asks for, so the check sees the
    // natural size at this font rather than a default one.
    window.adjustSize();
    window.show();
    // Lets show and layout take effect before the picture is taken and the widgets are measured.
    QApplication::processEvents();
    pmtest::SpeichereBild(window, "pf_" + name);
}

// The desktop's font size is set before any window is built, as on a user's machine.
class DialogLook : public ::testing::TestWithParam<int>
{
    // As a member, the font size is applied when the fixture is constructed, which is before the
    // test body creates any window.
    pmtest::Schriftgroesse m_font{GetParam()};
};

TEST_P(DialogLook, DialogIsNotCrampedAtThisFontSize)
{
    NewTestSettingsDlg dlg;
    showAndGrab(dlg, "dialog_" + std::to_string(GetParam()));
    pmtest::ErwarteNichtsAbgeschnitten(dlg);
    dlg.hide();
}

TEST_P(DialogLook, PropertySheetIsNotCrampedAtThisFontSize)
{
    RemarkPage first(610, "Grunddaten"), second(611, "Siebung");
    pf::PropertySheet sheet("Prüfung");
    sheet.addPage(&first);
    sheet.addPage(&second);
    // The callback runs once the sheet is inside doModal. The first page is marked modified so
    // that the picture shows the sheet in its edited state.
    pf::ModalDriverScope scope([&](pf::ModalDialog &) {
        first.setModified(true);
        showAndGrab(sheet, "sheet_" + std::to_string(GetParam()));
        pmtest::ErwarteNichtsAbgeschnitten(sheet);
        pmtest::ErwarteNichtsAbgeschnitten(first);
        // Cancel ends the modal run; without it doModal would not return.
        sheet.press(pf::IdCancel);
        sheet.hide();
    });
    sheet.doModal();
}

// Each test runs once per value, so four pictures result: dialog_9, dialog_16, sheet_9 and
// sheet_16.
INSTANTIATE_TEST_SUITE_P(FontSizes, DialogLook, ::testing::Values(9, 16));

} // namespace
