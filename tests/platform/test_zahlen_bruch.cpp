#include "Tippen.h"
#include "platform/ControlsLayout.h"
#include "platform/Dialog.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Numbers reaching a window by the ways around the plain typing of a number field: a stored
// number OK'd untouched, a pasted number, a grid cell still being typed in when Return ends the
// window, Return while OK is disabled, Escape.

namespace {

class MassDlg : public pf::Dialog
{
public:
    std::string m_mass;
    std::string m_cell;
    std::vector<std::string> m_log;
    QTableWidget *m_grid = nullptr;

    MassDlg() : pf::Dialog(524, "Masse")
    {
        m_grid = addCustom(2000, new QTableWidget(2, 2));
        setLayout(pf::vbox(
            {pf::form(
                 {{addStatic(1002, "Masse M1 [g]:"), addEdit(1003, pf::EditNumber)},
                  {addStatic(1004, "Wert [%]:"), addEdit(1005, pf::EditNumber | pf::EditSigned)}}),
             m_grid, addOkCancel()}));
        m_grid->setItem(0, 0, new QTableWidgetItem("1.0"));
        // As the program's grid tells its window: a cell's edit has ended.
        QObject::connect(m_grid->itemDelegate(), &QAbstractItemDelegate::closeEditor, m_grid,
                         [this] { command(2000, pf::Notify::KillFocus); });
    }

    void returnKey() { static_cast<QDialog *>(this)->accept(); }

protected:
    bool exchange(bool save) override
    {
        exchangeText(save, 1003, m_mass);
        if (save) {
            m_cell = m_grid->item(0, 0)->text().toStdString();
            m_log.push_back("stored");
        }
        return true;
    }

    void onCommand(int id, pf::Notify code) override
    {
        if (code != pf::Notify::KillFocus)
            return;
        m_log.push_back("left " + std::to_string(id));
        // A window that rewrites a mass with its decimals when it is left, and refuses OK for a
        // mass above 1000 g.
        if (id == 1003 && !text(1003).empty())
            setText(1003, text(1003) + "0");
        if (id == 1003)
            enableControl(pf::IdOk, QString::fromStdString(text(1003)).toDouble() <= 1000);
    }
};

} // namespace

TEST(ZahlenBruch, AStoredNumberOkdUntouchedGoesBackByteForByte)
{
    for (const char *stored : {"4,9", "4;9", "4:9", " 4,9", "12", ""})
        for (const bool byReturn : {false, true}) {
            MassDlg dlg;
            dlg.m_mass = stored;
            pf::ModalDriverScope scope([&](pf::ModalDialog &window) {
                auto &d = window.as<MassDlg>();
                d.show();
                d.focusControl(1003); // the first field has the focus when the window opens
                d.m_log.clear();
                if (byReturn)
                    d.returnKey();
                else
                    d.press(pf::IdOk);
            });
            EXPECT_EQ(dlg.doModal(), pf::IdOk);
            EXPECT_EQ(dlg.m_mass, stored) << byReturn;
            EXPECT_EQ(dlg.m_log, std::vector<std::string>{"stored"}) << stored << byReturn;
        }
}

TEST(ZahlenBruch, APastedNumberIsTakenWithoutTheBlanksAroundIt)
{
    struct Case
    {
        const char *pasted;
        const char *mass;    // what the unsigned field then reads as; "x": refused, old text
        const char *signed_; // the same for the signed field
    } cases[] = {{" 4:9", "4.9", "4.9"},      {"4,9 ", "4.9", "4.9"}, {"4;9\n", "4.9", "4.9"},
                 {"\t4,9\r\n", "4.9", "4.9"}, {"-4;9", "x", "-4.9"},  {"4;9;1", "x", "x"},
                 {"4.9.1", "x", "x"},         {"4 9", "x", "x"},      {",5", ".5", ".5"},
                 {"5,", "5.", "5."},          {"4,9 g", "x", "x"},    {"- 4,9", "x", "x"}};
    MassDlg dlg;
    pf::ModalDriverScope scope([&](pf::ModalDialog &window) {
        auto &d = window.as<MassDlg>();
        for (const Case &c : cases)
            for (const int id : {1003, 1005}) {
                auto *field = d.controlAs<QLineEdit>(id);
                d.setText(id, "7");
                field->selectAll();
                QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
                field->paste();
                const std::string expected = id == 1003 ? c.mass : c.signed_;
                EXPECT_EQ(d.text(id), expected == "x" ? "7" : expected)
                    << '"' << c.pasted << "\" into " << id;
            }
        // Into a selection: "12" with the "2" selected, ";5" pasted over it.
        auto *field = d.controlAs<QLineEdit>(1003);
        d.setText(1003, "12");
        field->setSelection(1, 1);
        QGuiApplication::clipboard()->setText(";5");
        field->paste();
        EXPECT_EQ(d.text(1003), "1.5");
        d.press(pf::IdCancel);
    });
    dlg.doModal();
}

TEST(ZahlenBruch, AGridCellBeingTypedInIsTakenBeforeOkReadsTheGrid)
{
    for (const bool byReturn : {false, true}) {
        MassDlg dlg;
        pf::ModalDriverScope scope([&](pf::ModalDialog &window) {
            auto &d = window.as<MassDlg>();
            d.show();
            d.m_grid->setCurrentCell(0, 0);
            d.m_grid->editItem(d.m_grid->item(0, 0));
            auto *editor = d.m_grid->viewport()->findChild<QLineEdit *>();
            ASSERT_NE(editor, nullptr);
            editor->setFocus();
            editor->selectAll();
            pmtest::TippeIn(editor, "4;9");
            d.m_log.clear();
            if (byReturn)
                d.returnKey();
            else
                d.press(pf::IdOk); // a click on OK: Qt moves no focus out of the grid for it
        });
        EXPECT_EQ(dlg.doModal(), pf::IdOk);
        EXPECT_EQ(dlg.m_cell, "4;9") << byReturn; // the window reads the cell as it wants
        EXPECT_EQ(dlg.m_log, (std::vector<std::string>{"left 2000", "stored"})) << byReturn;
    }
}

TEST(ZahlenBruch, ReturnWhileOkIsDisabledTakesNothingAndEscapeNeither)
{
    // OK disabled before: a window opened for viewing.
    {
        MassDlg dlg;
        dlg.m_mass = "4,9";
        pf::ModalDriverScope scope([](pf::ModalDialog &window) {
            auto &d = window.as<MassDlg>();
            d.enableControl(pf::IdOk, false);
            d.show();
            pmtest::TippeIn(d.control(1003), "5");
            d.focusControl(1003);
            d.returnKey();
            EXPECT_FALSE(d.hasEnded());
            d.press(pf::IdCancel);
        });
        EXPECT_EQ(dlg.doModal(), pf::IdCancel);
        EXPECT_EQ(dlg.m_mass, "4,9");
        EXPECT_TRUE(std::find(dlg.m_log.begin(), dlg.m_log.end(), "stored") == dlg.m_log.end());
    }
    // OK disabled by leaving the field: a mass the window refuses is not stored by Return.
    for (const bool byReturn : {false, true}) {
        MassDlg dlg;
        pf::ModalDriverScope scope([&](pf::ModalDialog &window) {
            auto &d = window.as<MassDlg>();
            d.show();
            d.focusControl(1003);
            pmtest::TippeIn(d.control(1003), "1500;5");
            if (byReturn)
                d.returnKey();
            else
                d.press(pf::IdOk);
            EXPECT_FALSE(d.hasEnded());
            EXPECT_EQ(d.text(1003), "1500.50");
            // Escape ends it with nothing stored.
            static_cast<QDialog &>(d).reject();
        });
        EXPECT_EQ(dlg.doModal(), pf::IdCancel);
        EXPECT_EQ(dlg.m_mass, "");
        EXPECT_TRUE(std::find(dlg.m_log.begin(), dlg.m_log.end(), "stored") == dlg.m_log.end());
    }
}
