/*
 * Exercises the pf dialog layer through small dialogs built from numbered controls. Most tests
 * build a dialog and install a ModalDriverScope whose callback plays the user from inside doModal,
 * then check what the data exchange wrote back to the members. SamplingDlg follows the full path:
 * the constructor lays out the controls, onInit fills the combo before the base exchange copies
 * members into controls, and exchange(true) on OK either commits every value or refuses and keeps
 * the window open. Further tests cover nested dialogs sharing one driver, the global translation
 * hook, a FormView with a list, and a bare Panel host for single control rules, timers and
 * painting.
 */
#include "platform/ControlsLayout.h"
#include "platform/Dialog.h"
#include "platform/DialogFormView.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A base-data style dialog: texts, a check box, a combo with item data, a radio group and a
// button of its own; a sampler's name is required.
class SamplingDlg : public pf::Dialog
{
public:
    // Default name loaded into edit 1001 on open; the tests read it back before typing over it and
    // expect it unchanged whenever the dialog is cancelled or refused.
    std::string m_name = "Meier";
    // Uses CR LF breaks: the tests expect the multi-line edit to count two lines, and a typed "\n"
    // to come back as "\r\n".
    std::string m_remark = "erste Zeile\r\nzweite Zeile";
    int m_statistics = 1;
    // An index into combo 1006, not item data: 1 selects the second item added in onInit, whose
    // data is 10.
    int m_sieving = 1;
    // Index within the radio group headed by 1008; -1 means no radio is checked.
    int m_place = -1;
    // Collects init steps, refusals and every command notification so that tests can check their
    // order.
    std::vector<std::string> m_log;

    // 524 is the template id that the nested-dialog and translation tests compare against.
    explicit SamplingDlg(int templateId = 524) : pf::Dialog(templateId, "Grunddaten")
    {
        // The group and its radios are created before the form's controls, which is why controlIds
        // lists 1007 to 1010 first.
        QGroupBox *place = addGroup(1007, "Entnahmeort");
        pf::boxed(place,
                  pf::vbox({addRadio(1008, "im Werk"), addRadio(1009, "an der Bahnverladung"),
                            addRadio(1010, "an der Lkw-Verladung")}));
        setLayout(
            pf::vbox({pf::form({{addStatic(1000, "Entnahme durch:"), addEdit(1001)},
                                {addStatic(1002, "Bemerkung:"), addEdit(1003, pf::EditMultiLine)},
                                {addStatic(1005, "Siebung:"), addCombo(1006)}}),
                      addCheck(1004, "in Statistiken berücksichtigen"), place,
                      pf::buttonRow({addButton(1011, "Übernehmen ...")}), addOkCancel()}));
        // Caps the name at 80 characters; the limits test shows such a limit stops typing only,
        // not setText.
        setLimit(1001, 80);
    }

protected:
    bool onInit() override
    {
        // Filled before the base's data exchange, which selects an index among them.
        addItem(1006, "Trockensiebung", 20);
        addItem(1006, "Nasssiebung", 10);
        // Read before the base onInit, so the log shows whether the translation hook has already
        // rewritten the label.
        m_log.push_back("init sees '" + text(1000) + "'");
        // The base onInit runs the exchange with save false, copying the members into the
        // controls; afterwards edit 1001 holds m_name.
        pf::Dialog::onInit();
        m_log.push_back("after exchange '" + text(1001) + "'");
        return true;
    }

    bool exchange(bool save) override
    {
        // The exchange works on local copies so that a refused save leaves every member as it was;
        // only a pass that gets past the check below commits them.
        std::string name = m_name, remark = m_remark;
        int statistics = m_statistics, sieving = m_sieving, place = m_place;
        // With save true each exchange call reads the control into the variable, otherwise it
        // writes the variable into the control.
        exchangeText(save, 1001, name);
        exchangeText(save, 1003, remark);
        exchangeCheck(save, 1004, statistics);
        exchangeIndex(save, 1006, sieving);
        // The radio group is addressed by its first id, and the index counts from that radio: 1009
        // gives 1.
        exchangeRadio(save, 1008, place);
        // The check runs after all values are read: an empty name on save puts the focus on the
        // name edit and returns false, which keeps the window open.
        if (save && name.empty()) {
            focusControl(1001);
            m_log.push_back("refused");
            return false;
        }
        m_name = name;
        m_remark = remark;
        m_statistics = statistics;
        m_sieving = sieving;
        m_place = place;
        return true;
    }

    void onCommand(int id, pf::Notify code) override
    {
        // Indexed by int(code), so this order has to match the enumerators of pf::Notify for the
        // logged names to be right.
        const char *names[] = {"Clicked", "DoubleClicked", "EditChanged", "SelChanged",
                               "KillFocus"};
        m_log.push_back(std::to_string(id) + " " + names[int(code)]);
    }
};

TEST(Dialog, FilledByIdAndConfirmedStoresTheValues)
{
    SamplingDlg dlg;
    bool driven = false;
    pf::ModalDriverScope scope([&](pf::ModalDialog &window) {
        driven = true;
        // as<SamplingDlg> gives the driver the derived dialog so it can read the log and members
        // directly.
        auto &d = window.as<SamplingDlg>();
        // Loading the data reported no change of the user's.
        EXPECT_EQ(d.m_log, (std::vector<std::string>{"init sees 'Entnahme durch:'",
                                                     "after exchange 'Meier'"}));
        // The data exchange has filled the controls from the members.
        EXPECT_EQ(d.text(1001), "Meier");
        EXPECT_EQ(d.text(1003), "erste Zeile\r\nzweite Zeile");
        // The CR LF in the remark splits it into two lines; line index 1 is the second.
        EXPECT_EQ(d.lineCount(1003), 2);
        EXPECT_EQ(d.line(1003, 1), "zweite Zeile");
        EXPECT_EQ(d.check(1004), 1);
        EXPECT_EQ(d.text(1006), "Nasssiebung");
        // Index 1 carries data 10, which shows the exchange chose by index, not by data.
        EXPECT_EQ(d.itemData(1006, d.currentIndex(1006)), 10);
        EXPECT_EQ(d.radioIndex(1008), -1);

        EXPECT_TRUE(d.type(1001, "Huber"));
        EXPECT_TRUE(d.type(1003, "eine\nZeile"));
        // m_statistics loaded a tick, so a press toggles it to 0.
        EXPECT_TRUE(d.press(1004)); // unticks
        // Data 20 belongs to the item at index 0, which becomes m_sieving.
        EXPECT_TRUE(d.selectItemData(1006, 20));
        // 1009 is the second radio of the group, so m_place becomes 1.
        EXPECT_TRUE(d.press(1009));
        EXPECT_TRUE(d.press(pf::IdOk));
        EXPECT_TRUE(d.hasEnded());
    });
    // doModal returns the id of the button that ended the dialog.
    EXPECT_EQ(dlg.doModal(), pf::IdOk);
    EXPECT_TRUE(driven);
    EXPECT_EQ(dlg.m_name, "Huber");
    EXPECT_EQ(dlg.m_remark, "eine\r\nZeile");
    EXPECT_EQ(dlg.m_statistics, 0);
    EXPECT_EQ(dlg.m_sieving, 0);
    EXPECT_EQ(dlg.m_place, 1);
}

TEST(Dialog, FailedValidationKeepsItOpenAndCancelKeepsTheMembers)
{
    SamplingDlg dlg;
    pf::ModalDriverScope scope([](pf::ModalDialog &window) {
        auto &d = window.as<SamplingDlg>();
        d.type(1001, "");
        d.press(1009);
        // OK runs exchange(true), which refuses the empty name, so the window stays open with the
        // focus on it.
        d.press(pf::IdOk);
        EXPECT_FALSE(d.hasEnded());
        EXPECT_EQ(d.focusedControl(), 1001);
        d.press(pf::IdCancel);
        EXPECT_TRUE(d.hasEnded());
    });
    EXPECT_EQ(dlg.doModal(), pf::IdCancel);
    EXPECT_EQ(dlg.m_name, "Meier");
    // The refused save read place 1 only into a local copy, and Cancel does not store, so the
    // member keeps -1.
    EXPECT_EQ(dlg.m_place, -1);
    EXPECT_NE(std::find(dlg.m_log.begin(), dlg.m_log.end(), "refused"), dlg.m_log.end());
}

TEST(Dialog, OpenedTwiceStartsFromTheMembersAgain)
{
    SamplingDlg dlg;
    std::vector<std::string> seen;
    pf::ModalDriverScope scope([&](pf::ModalDialog &window) {
        auto &d = window.as<SamplingDlg>();
        seen.push_back(d.text(1001));
        d.type(1001, "Schulz");
        // The driver runs once per doModal; the count of names seen picks OK on the first open and
        // Cancel on the second.
        d.press(seen.size() == 1 ? pf::IdOk : pf::IdCancel);
    });
    EXPECT_EQ(dlg.doModal(), pf::IdOk);
    // Each open runs onInit, which appends the two sieving items again; emptying the combo first
    // keeps it at those two.
    dlg.clearItems(1006); // as if the window had been rebuilt
    EXPECT_EQ(dlg.doModal(), pf::IdCancel);
    // The second open starts from the name the first one committed, not from the default.
    EXPECT_EQ(seen, (std::vector<std::string>{"Meier", "Schulz"}));
    EXPECT_EQ(dlg.m_name, "Schulz");
}

TEST(Dialog, DriverThatLeavesItOpenCancelsAndNoDriverNeverBlocksHeadless)
{
    SamplingDlg dlg;
    {
        // A driver that returns without ending the dialog makes doModal return Cancel.
        pf::ModalDriverScope scope([](pf::ModalDialog &) {});
        EXPECT_EQ(dlg.doModal(), pf::IdCancel);
    }
    // Once the scope is gone no driver is installed, and on the offscreen platform doModal returns
    // Cancel at once instead of waiting.
    EXPECT_EQ(dlg.doModal(), pf::IdCancel); // offscreen, no driver
    EXPECT_EQ(dlg.m_name, "Meier");
}

TEST(Dialog, DisabledOrHiddenControlsRefuseTheUser)
{
    SamplingDlg dlg;
    pf::ModalDriverScope scope([](pf::ModalDialog &window) {
        auto &d = window.as<SamplingDlg>();
        d.enableControl(pf::IdOk, false);
        EXPECT_FALSE(d.controlEnabled(pf::IdOk));
        EXPECT_FALSE(d.press(pf::IdOk));
        EXPECT_FALSE(d.hasEnded());

        // Disabling the group box also disables the radios inside it, so pressing one fails.
        d.enableControl(1007, false); // the group disables its radios
        EXPECT_FALSE(d.press(1008));
        d.showControl(1011, false);
        EXPECT_FALSE(d.controlShown(1011));
        EXPECT_FALSE(d.press(1011));
        // A read-only edit refuses typing and keeps its text.
        d.setReadOnly(1001);
        EXPECT_FALSE(d.type(1001, "x"));
        EXPECT_EQ(d.text(1001), "Meier");
        EXPECT_FALSE(d.press(4711)); // no such control
        EXPECT_TRUE(d.press(pf::IdCancel));
    });
    EXPECT_EQ(dlg.doModal(), pf::IdCancel);
}

TEST(Dialog, CommandsReachTheDialogLikeUserActions)
{
    SamplingDlg dlg;
    pf::ModalDriverScope scope([](pf::ModalDialog &window) {
        auto &d = window.as<SamplingDlg>();
        d.m_log.clear();
        // Changes the program makes to a selection or check state raise no notification; setText
        // on an edit does, as the expected log's first entry shows.
        d.setCurrentIndex(1006, 0); // the program's own selection stays silent
        d.setCheck(1004, 0);
        d.setText(1001, "Lang"); // an edit reports every change
        d.choose(1006, 1);
        d.type(1001, "Kurz");
        // Pressing the button takes the focus from edit 1001, so its KillFocus is logged before
        // the click.
        d.press(1011);
        d.press(1004);
        d.type(1006, "x"); // a drop-down list takes no typing
        d.press(pf::IdCancel);
    });
    dlg.doModal();
    // Neither setCurrentIndex, setCheck, the refused typing into the drop-down list nor Cancel
    // appears in the log.
    EXPECT_EQ(dlg.m_log,
              (std::vector<std::string>{"1001 EditChanged", "1006 SelChanged", "1001 EditChanged",
                                        "1001 KillFocus", "1011 Clicked", "1004 Clicked"}));
}

// A dialog that ends itself while it initialises never reaches the driver.
class ClosingDlg : public pf::Dialog
{
public:
    ClosingDlg() : pf::Dialog(594) { setLayout(pf::vbox({addOkCancel()})); }

protected:
    bool onInit() override
    {
        // Ending from onInit makes doModal return this code (7) without ever calling the driver.
        endDialog(7);
        return true;
    }
};

TEST(Dialog, EndedInInitReturnsItsResultWithoutTheDriver)
{
    ClosingDlg dlg;
    bool driven = false;
    pf::ModalDriverScope scope([&](pf::ModalDialog &) { driven = true; });
    EXPECT_EQ(dlg.doModal(), 7);
    EXPECT_FALSE(driven);
}

// A button that opens a second dialog: the driver gets both, the inner one first to end.
class OuterDlg : public pf::Dialog
{
public:
    // Result of the inner dialog opened by button 1183.
    int m_inner = 0;
    OuterDlg() : pf::Dialog(515) { setLayout(pf::vbox({addButton(1183, "..."), addOkCancel()})); }

protected:
    void onCommand(int id, pf::Notify code) override
    {
        if (id == 1183 && code == pf::Notify::Clicked) {
            // The inner dialog runs its own modal loop from within the outer driver's press,
            // served by the same driver scope.
            SamplingDlg inner(524);
            m_inner = inner.doModal();
        }
    }
};

TEST(Dialog, NestedDialogsGoThroughTheSameDriver)
{
    OuterDlg dlg;
    std::vector<int> order;
    pf::ModalDriverScope scope([&](pf::ModalDialog &d) {
        // The driver tells the two dialogs apart by templateId: 515 is the outer, 524 the inner.
        order.push_back(d.templateId());
        if (d.templateId() == 515) {
            // This press returns only after the inner dialog has ended, so OK below closes the
            // outer one.
            d.press(1183);
            d.press(pf::IdOk);
        } else {
            d.press(pf::IdCancel);
        }
    });
    EXPECT_EQ(dlg.doModal(), pf::IdOk);
    EXPECT_EQ(dlg.m_inner, pf::IdCancel);
    // The outer dialog reaches the driver first, and the inner one is driven inside that call.
    EXPECT_EQ(order, (std::vector<int>{515, 524}));
}

TEST(Dialog, TranslationHookSeesTheControlsBeforeTheDialogInitialises)
{
    std::vector<int> ids;
    int seenTemplate = 0;
    // setTranslateHook returns the hook it replaces; it is put back after the dialog so that later
    // tests are not translated.
    pf::TranslateHook previous = pf::setTranslateHook([&](pf::ControlHost &w) {
        seenTemplate = w.templateId();
        ids = w.controlIds();
        w.setCaption("Basic data");
        // Rewrites the label only when it has text, and reports the control ids in creation order.
        if (w.text(1000).size() >= 3)
            w.setText(1000, "Sampled by:");
        w.setText(pf::IdCancel, "Cancel");
    });
    SamplingDlg dlg;
    pf::ModalDriverScope scope([](pf::ModalDialog &d) {
        EXPECT_EQ(d.caption(), "Basic data");
        d.press(pf::IdCancel);
    });
    dlg.doModal();
    pf::setTranslateHook(std::move(previous));

    EXPECT_EQ(seenTemplate, 524);
    // Creation order: the group box and its radios were made first.
    EXPECT_EQ(ids, (std::vector<int>{1007, 1008, 1009, 1010, 1000, 1001, 1002, 1003, 1005, 1006,
                                     1004, 1011, 1, 2}));
    ASSERT_FALSE(dlg.m_log.empty());
    // onInit already saw the translated label, so the hook ran before onInit.
    EXPECT_EQ(dlg.m_log.front(), "init sees 'Sampled by:'");
    EXPECT_EQ(dlg.text(pf::IdCancel), "Cancel");
}

class NotTranslatedDlg : public pf::Dialog
{
public:
    NotTranslatedDlg() : pf::Dialog(5001, "Auswahlliste bearbeiten")
    {
        // Opting out means the translation hook is not called for this dialog, as the test below
        // counts.
        setTranslated(false);
        setLayout(pf::vbox({addEdit(8001, pf::EditMultiLine), addOkCancel()}));
    }
};

TEST(Dialog, WindowsThatOptOutAreNotTranslated)
{
    int calls = 0;
    pf::TranslateHook previous = pf::setTranslateHook([&](pf::ControlHost &) { ++calls; });
    NotTranslatedDlg dlg;
    pf::ModalDriverScope scope([](pf::ModalDialog &d) { d.press(pf::IdOk); });
    EXPECT_EQ(dlg.doModal(), pf::IdOk);
    pf::setTranslateHook(std::move(previous));
    EXPECT_EQ(calls, 0);
}

class ListView : public pf::FormView
{
public:
    std::vector<std::string> m_log;
    std::string m_filter = "Kies";
    ListView() : pf::FormView(523)
    {
        setLayout(pf::vbox(
            {pf::hbox({addStatic(1000, "Filter:"), addEdit(1001)}), addListView(101, true)}));
        addColumn(101, "Prüf-Nr.", 83);
        addColumn(101, "Material", 200);
    }

protected:
    // Logs the label before the base runs; the base then exchanges the members and calls onUpdate,
    // which is the order the test expects.
    void onInitialUpdate() override
    {
        m_log.push_back("initial update sees '" + text(1000) + "'");
        pf::FormView::onInitialUpdate();
    }
    void onUpdate() override { m_log.push_back("update '" + text(1001) + "'"); }
    bool exchange(bool save) override
    {
        exchangeText(save, 1001, m_filter);
        return true;
    }
    void onCommand(int id, pf::Notify code) override
    {
        // Only double clicks are logged, with the row that is current at that moment.
        if (code == pf::Notify::DoubleClicked)
            m_log.push_back("double click " + std::to_string(id) + " row " +
                            std::to_string(currentIndex(id)));
    }
};

TEST(FormView, InitialUpdateTranslatesThenFillsAndRowsWork)
{
    pf::TranslateHook previous = pf::setTranslateHook([](pf::ControlHost &w) {
        if (w.templateId() == 523)
            w.setText(1000, "Search:");
    });
    ListView view;
    // initialUpdate lets the hook translate first, then onInitialUpdate and the fill follow.
    view.initialUpdate();
    pf::setTranslateHook(std::move(previous));
    EXPECT_EQ(view.m_log,
              (std::vector<std::string>{"initial update sees 'Search:'", "update 'Kies'"}));

    // Row -1 appends; in an empty list the new row gets index 0.
    EXPECT_EQ(view.insertRow(101, -1, "B-2"), 0);
    // Inserting at 0 puts this row first and moves the other to row 1.
    EXPECT_EQ(view.insertRow(101, 0, "A-1"), 0);
    view.setCell(101, 0, 1, "Sand 0/2");
    // A column beyond the two defined is ignored, and reading a row that does not exist gives an
    // empty text.
    view.setCell(101, 0, 5, "no such column");
    view.setRowData(101, 1, 77);
    EXPECT_EQ(view.rowCount(101), 2);
    EXPECT_EQ(view.cell(101, 0, 1), "Sand 0/2");
    EXPECT_EQ(view.cell(101, 1, 0), "B-2");
    EXPECT_EQ(view.rowData(101, 1), 77);
    EXPECT_EQ(view.cell(101, 9, 0), "");

    view.m_log.clear();
    EXPECT_TRUE(view.choose(101, 1));
    // command delivers the notification as if it came from the user; onCommand then reads current
    // index 1.
    view.command(101, pf::Notify::DoubleClicked);
    EXPECT_EQ(view.selectedRows(101), std::vector<int>{1});
    EXPECT_EQ(view.m_log, std::vector<std::string>{"double click 101 row 1"});
    // Removing row 0 moves the remaining row up to index 0.
    view.removeRow(101, 0);
    EXPECT_EQ(view.cell(101, 0, 0), "B-2");
}

// A bare host to check the control semantics one by one.
class Panel : public QWidget, public pf::ControlHost
{
public:
    Panel() : pf::ControlHost(this, 0) {}
    using pf::ControlHost::exchangeRadio;
};

TEST(Controls, RadioGroupsFollowCreationAndCanBeCleared)
{
    Panel p;
    p.addRadio(1208, "im Werk");
    p.addRadio(1209, "an der Bahnverladung");
    // The true flag starts a new group even directly after another radio, which gives the groups
    // {1208, 1209}, {1212, 1213} and {1214}.
    p.addRadio(1212, "mit Nachreinigung", true); // new group right after another
    p.addRadio(1213, "ohne Nachreinigung");
    p.addEdit(1215);
    // A radio that follows a non-radio control starts a new group on its own.
    p.addRadio(1214, "mit Radlader"); // after another control: new group

    p.setCheck(1209, 1);
    p.setCheck(1212, 1);
    p.setCheck(1214, 1);
    // radioIndex takes the group's first id: 1209 is the second radio, so 1.
    EXPECT_EQ(p.radioIndex(1208), 1);
    EXPECT_EQ(p.radioIndex(1212), 0);
    EXPECT_EQ(p.radioIndex(1214), 0);
    // Checking 1208 unchecks 1209 but leaves the other groups alone.
    p.setCheck(1208, 1); // exclusive within its group only
    EXPECT_EQ(p.check(1209), 0);
    EXPECT_EQ(p.check(1212), 1);
    p.setCheck(1208, 0); // a checked radio can be cleared by the program
    EXPECT_EQ(p.radioIndex(1208), -1);
    int choice = 1;
    // Writing index 1 from the group's first id checks 1213.
    p.exchangeRadio(false, 1212, choice);
    EXPECT_EQ(p.check(1213), 1);
    choice = -1;
    // Writing -1 clears the group, and reading it back yields -1 again.
    p.exchangeRadio(false, 1212, choice);
    p.exchangeRadio(true, 1212, choice);
    EXPECT_EQ(choice, -1);
    EXPECT_TRUE(p.press(1213));
    EXPECT_EQ(p.radioIndex(1212), 1);
}

TEST(Controls, LimitsStopTheUserButNotTheProgram)
{
    Panel p;
    p.addEdit(1012);
    p.addEdit(1049, pf::EditMultiLine);
    p.addCombo(1010, pf::ComboStyle::DropDown);
    // The limit of 5 cuts only typing: "typed longer" is stored as its first five characters,
    // "typed".
    for (int id : {1012, 1049, 1010})
        p.setLimit(id, 5);
    for (int id : {1012, 1049, 1010}) {
        SCOPED_TRACE(id);
        p.setText(id, "stored longer");
        EXPECT_EQ(p.text(id), "stored longer"); // nothing lost of a stored text
        EXPECT_TRUE(p.type(id, "typed longer"));
        EXPECT_EQ(p.text(id), "typed");
    }
}

TEST(Controls, ComboAndListBoxItems)
{
    Panel p;
    p.addCombo(1178);
    p.addListBox(1001);
    // Selecting by data in an empty combo fails and leaves no current index.
    EXPECT_FALSE(p.selectItemData(1178, 1)); // empty combo
    EXPECT_EQ(p.currentIndex(1178), -1);
    for (int id : {1178, 1001}) {
        SCOPED_TRACE(id);
        p.addItem(id, "Huber Bau", 11);
        p.addItem(id, "Meier", 12);
        // Inserting at 0 shifts the earlier items down by one, so the item with data 12 moves to
        // index 2.
        p.insertItem(id, 0, "Abbruch Süd", 13);
        EXPECT_EQ(p.itemCount(id), 3);
        EXPECT_EQ(p.itemText(id, 0), "Abbruch Süd");
        // Matches regardless of case; a failed search returns -1 and keeps the selection at 1.
        EXPECT_EQ(p.selectString(id, "hUB"), 1);
        EXPECT_EQ(p.text(id), "Huber Bau");
        EXPECT_EQ(p.selectString(id, "Zz"), -1);
        EXPECT_EQ(p.currentIndex(id), 1);
        EXPECT_TRUE(p.selectItemData(id, 12));
        EXPECT_EQ(p.currentIndex(id), 2);
        EXPECT_FALSE(p.selectItemData(id, 99));
        EXPECT_EQ(p.currentIndex(id), 2);
        p.setItemData(id, 2, -5);
        EXPECT_EQ(p.itemData(id, 2), -5);
        // An item index beyond the end yields data 0.
        EXPECT_EQ(p.itemData(id, 7), 0);
        // setText on a list control selects the item with that text.
        p.setText(id, "Abbruch Süd");
        EXPECT_EQ(p.currentIndex(id), 0);
        p.removeItem(id, 0);
        EXPECT_EQ(p.itemText(id, 0), "Huber Bau");
        p.clearItems(id);
        EXPECT_EQ(p.itemCount(id), 0);
    }
}

TEST(Controls, MissingIdsAreIgnored)
{
    Panel p;
    p.addEdit(1001);
    // Each call with an unknown id is ignored, and reads give neutral values: empty text,
    // disabled, 0, -1.
    p.setText(999, "x");
    p.enableControl(999, false);
    p.setCheck(999, 1);
    p.setCurrentIndex(999, 0);
    p.setLimit(999, 3);
    EXPECT_EQ(p.text(999), "");
    EXPECT_FALSE(p.controlEnabled(999));
    EXPECT_EQ(p.check(999), 0);
    EXPECT_EQ(p.radioIndex(999), -1);
    EXPECT_EQ(p.currentIndex(999), -1);
    // Adding an item to an edit fails with -1.
    EXPECT_EQ(p.addItem(1001, "not a list"), -1);
    EXPECT_EQ(p.insertRow(999, 0, "x"), -1);
    EXPECT_EQ(p.controlIds(), std::vector<int>{1001});
}

TEST(Controls, CheckBoxStatesAndStaticMarkupStayPlain)
{
    Panel p;
    p.addCheck(1039, "Statistik");
    p.addCheck(1040, "drei Zustände", true);
    QLabel *label = p.addStatic(1041, "Masse (m<t>i<n>)");
    // A two-state box holds 2 as 1; a three-state box keeps 2.
    p.setCheck(1039, 2); // a two-state box has no third state
    p.setCheck(1040, 2);
    EXPECT_EQ(p.check(1039), 1);
    EXPECT_EQ(p.check(1040), 2);
    // The label shows plain text, so angle brackets appear as typed instead of being read as
    // markup.
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(p.text(1041), "Masse (m<t>i<n>)");
}

TEST(Controls, TimersByIdRunOnceAndCanBeFiredOrStopped)
{
    struct Timed : Panel
    {
        std::vector<int> fired;
        void onTimer(int id) override { fired.push_back(id); }
    } p;
    // setTimer takes an id and a delay in ms; stopTimer returns true only while that timer is
    // still pending.
    p.setTimer(3, 1);
    p.setTimer(77, 1);
    EXPECT_TRUE(p.stopTimer(77));
    EXPECT_FALSE(p.stopTimer(77));
    QElapsedTimer clock;
    clock.start();
    // Polls events for up to five seconds until the 1 ms timer has fired.
    while (p.fired.empty() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(p.fired, std::vector<int>{3});
    EXPECT_FALSE(p.timerPending(3)); // single shot

    p.setTimer(69, 60000);
    EXPECT_TRUE(p.timerPending(69));
    // fireTimer runs a pending timer at once; a second call finds none pending and returns false.
    EXPECT_TRUE(p.fireTimer(69));
    EXPECT_FALSE(p.fireTimer(69));
    EXPECT_EQ(p.fired, (std::vector<int>{3, 69}));
}

} // namespace

namespace {

TEST(Dialog, EscapeAndTheCloseBoxCancel)
{
    SamplingDlg dlg;
    pf::ModalDriverScope scope([](pf::ModalDialog &d) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Escape sent to the dialog ends it with Cancel.
        QApplication::sendEvent(&d, &escape);
        EXPECT_TRUE(d.hasEnded());
    });
    EXPECT_EQ(dlg.doModal(), pf::IdCancel);

    SamplingDlg shown;
    pf::ModalDriverScope closing([](pf::ModalDialog &d) {
        // Closing a shown window through the close box also ends it with Cancel.
        d.show();
        d.close();
        EXPECT_TRUE(d.hasEnded());
    });
    EXPECT_EQ(shown.doModal(), pf::IdCancel);
}

TEST(Dialog, LeavingAFieldReportsKillFocus)
{
    SamplingDlg dlg;
    pf::ModalDriverScope scope([](pf::ModalDialog &window) {
        auto &d = window.as<SamplingDlg>();
        // Focus moves only in a shown, active window; processEvents lets the focus events arrive
        // before the log is checked.
        d.show();
        d.activateWindow();
        QApplication::setActiveWindow(&d);
        d.focusControl(1001);
        QApplication::processEvents();
        d.m_log.clear();
        d.focusControl(1003);
        QApplication::processEvents();
        EXPECT_EQ(d.m_log, std::vector<std::string>{"1001 KillFocus"});
        EXPECT_EQ(d.focusedControl(), 1003);
        d.press(pf::IdCancel);
    });
    dlg.doModal();
}

TEST(Controls, PaintAreaDrawsThroughItsCallback)
{
    Panel p;
    QRect seen;
    // The callback receives the widget's full rectangle; grab renders the widget so the test can
    // check a pixel in the middle.
    pf::PaintArea *swatch = p.addPaintArea(1537, [&](QPainter &painter, const QRect &r) {
        seen = r;
        painter.fillRect(r, QColor(255, 0, 0));
    });
    swatch->resize(30, 12);
    // A paint area still keeps a text, which reads back unchanged.
    p.setText(1537, "Sieblinie");
    EXPECT_EQ(p.text(1537), "Sieblinie");
    const QImage image = swatch->grab().toImage();
    EXPECT_EQ(seen, QRect(0, 0, 30, 12));
    EXPECT_EQ(image.pixelColor(15, 6), QColor(255, 0, 0));
}

} // namespace
