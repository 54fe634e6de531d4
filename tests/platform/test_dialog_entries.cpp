/*
 * Tests what becomes of typed fields when a dialog is confirmed. A number field reads several
 * separators as a decimal point; the focused field gets its KillFocus before exchange stores the
 * values; and a user-typed text holding a character that firstOutsideCp1252 reports keeps the
 * window open with one message box naming the field's label and the character. EntryDlg gives
 * three fields, logs leaving and storing, and rewrites the mass when it is left. Further tests
 * cover custom line edits, composed accents, how a field's name is found, property sheets, and the
 * codec helper.
 */
#include "Tippen.h"
#include "platform/Codec.h"
#include "platform/ControlsLayout.h"
#include "platform/Dialog.h"
#include "platform/DialogSheet.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// What OK and Return take from the typed fields: the focused field is left first, a number comes
// with the point, and a character the stored files cannot hold keeps the window open.

namespace {

class EntryDlg : public pf::Dialog
{
public:
    // The default site holds only characters the code page can take.
    std::string m_site = "Werk Süd";
    std::string m_mass;
    std::string m_path;
    std::vector<std::string> m_log;

    EntryDlg() : pf::Dialog(524, "Grunddaten")
    {
        setLayout(
            pf::vbox({pf::form({{addStatic(1000, "&Baustelle:"), addEdit(1001)},
                                {addStatic(1002, "Masse M1 [g]:"), addEdit(1003, pf::EditNumber)},
                                {addStatic(1004, "Ordner:"), addEdit(1005)}}),
                      addOkCancel()}));
        // Field 1005 is left out of the code page check, so a typed path holding Ω is stored
        // without a message.
        exemptFromCodePage(1005);
    }

    // Return reaches the default button of a window on screen.
    void pressReturnIn(int id)
    {
        // Shown and focused so that Return, sent to the field itself, passes through its key
        // handling to the default button.
        show();
        focusControl(id);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(control(id), &enter);
    }

protected:
    bool exchange(bool save) override
    {
        exchangeText(save, 1001, m_site);
        exchangeText(save, 1003, m_mass);
        exchangeText(save, 1005, m_path);
        // Logged only on save, so the tests can see that leaving the field comes first.
        if (save)
            m_log.push_back("stored");
        return true;
    }

    void onCommand(int id, pf::Notify code) override
    {
        if (code != pf::Notify::KillFocus)
            return;
        m_log.push_back("left " + std::to_string(id));
        // What a dialog does when a mass is left: rewrite it with its decimals.
        if (id == 1003 && !text(1003).empty())
            setText(1003, text(1003) + "0");
    }
};

TEST(TypedEntries, ANumberFieldGivesItsNumberWithThePointWhicheverSeparatorWasTyped)
{
    EntryDlg dlg;
    pf::ModalDriverScope scope([](pf::ModalDialog &window) {
        auto &d = window.as<EntryDlg>();
        struct Case
        {
            const char *typed, *read;
        } cases[] = {{"4,9", "4.9"}, {"4.9", "4.9"}, {"4:9", "4.9"}, {"4;9", "4.9"},
                     {"49", "49"},   {",5", ".5"},   {"4;", "4."},   {"", ""}};
        auto *field = d.controlAs<QLineEdit>(1003);
        for (const Case &c : cases) {
            field->clear();
            // A comma, colon or semicolon typed into the number field reads back as a point; "4;"
            // gives "4." and an empty field stays empty.
            pmtest::TippeIn(field, c.typed);
            EXPECT_EQ(d.text(1003), c.read) << c.typed;
            // The field itself shows what was typed until the dialog rewrites it.
            EXPECT_EQ(field->text().toStdString(), c.typed);
        }
        // What the program put there, a stored text, is read as before.
        for (const char *stored : {"4;9", "4,9", "a;b"}) {
            // Text set by the program is read back unchanged, even with separators or letters.
            d.setText(1003, stored);
            EXPECT_EQ(d.text(1003), stored);
        }
        // A text field keeps its separators.
        d.type(1001, "4;9");
        EXPECT_EQ(d.text(1001), "4;9");
        d.press(pf::IdCancel);
    });
    dlg.doModal();
}

TEST(TypedEntries, OkAndReturnLeaveTheFocusedFieldBeforeTheFieldsAreTaken)
{
    for (const bool byReturn : {false, true}) {
        EntryDlg dlg;
        pf::ModalDriverScope scope([&](pf::ModalDialog &window) {
            auto &d = window.as<EntryDlg>();
            // "4;9" is read as 4.9, and leaving the field makes it 4.90.
            pmtest::TippeIn(d.control(1003), "4;9");
            d.m_log.clear();
            if (byReturn) {
                d.pressReturnIn(1003);
            } else {
                // Here the field keeps the focus when OK is pressed, so the press itself has to
                // leave it first.
                d.focusControl(1003); // a click on OK without the field losing the focus
                d.press(pf::IdOk);
            }
            EXPECT_TRUE(d.hasEnded());
        });
        EXPECT_EQ(dlg.doModal(), pf::IdOk);
        EXPECT_EQ(dlg.m_log, (std::vector<std::string>{"left 1003", "stored"})) << byReturn;
        EXPECT_EQ(dlg.m_mass, "4.90") << byReturn;
    }

    // Focus on a button: no field is left.
    EntryDlg dlg;
    pf::ModalDriverScope scope([](pf::ModalDialog &window) {
        auto &d = window.as<EntryDlg>();
        d.m_log.clear();
        // With the focus on a button no field is left, so only the store is logged.
        d.focusControl(pf::IdCancel);
        d.press(pf::IdOk);
    });
    EXPECT_EQ(dlg.doModal(), pf::IdOk);
    EXPECT_EQ(dlg.m_log, std::vector<std::string>{"stored"});
}

TEST(TypedEntries, ACharacterTheStoredFilesCannotHoldKeepsTheDialogOpenNamingFieldAndCharacter)
{
    struct Case
    {
        const char *typed;
        const char *character; // empty: taken
    } cases[] = {{"Ω-Straße", "Ω"},     {"Łukasz Nowak", "Ł"},  {"Brücke č", "č"},     {"Győ", "ő"},
                 {"Kies 🪨", "🪨"}, {"Straße 5 € äöü", ""}, {"Kies 'ÄÖÜ' – …", ""}};
    for (const Case &c : cases) {
        for (const bool byReturn : {false, true}) {
            pf::MessageScript boxes;
            EntryDlg dlg;
            pf::ModalDriverScope scope([&](pf::ModalDialog &window) {
                auto &d = window.as<EntryDlg>();
                EXPECT_TRUE(d.type(1001, c.typed));
                if (byReturn)
                    d.pressReturnIn(1001);
                else
                    d.press(pf::IdOk);
                // A refused text keeps the window open, puts the focus back on the field, and
                // raises one message naming the label without its "&" and colon, and the
                // character, both in „“ quotes.
                if (*c.character) {
                    EXPECT_FALSE(d.hasEnded()) << c.typed;
                    EXPECT_EQ(d.focusedControl(), 1001);
                    d.press(pf::IdCancel);
                }
            });
            const int result = dlg.doModal();
            if (*c.character) {
                EXPECT_EQ(result, pf::IdCancel);
                // The member keeps its value because Cancel ends the dialog after the refusal.
                EXPECT_EQ(dlg.m_site, "Werk Süd");
                ASSERT_EQ(boxes.boxes().size(), 1u) << c.typed;
                const std::string &message = boxes.boxes()[0].text;
                EXPECT_NE(message.find("„Baustelle“"), std::string::npos) << message;
                EXPECT_NE(message.find(std::string("„") + c.character + "“"), std::string::npos)
                    << message;
            } else {
                EXPECT_EQ(result, pf::IdOk) << c.typed;
                EXPECT_EQ(dlg.m_site, c.typed);
                EXPECT_TRUE(boxes.boxes().empty());
            }
        }
    }
}

TEST(TypedEntries, OnlyTextsTheUserChangedInFieldsThatAreStoredAreChecked)
{
    pf::MessageScript boxes;
    EntryDlg dlg;
    // Set by the program and only loaded into the field, so it is not checked on OK.
    dlg.m_site = "Ω-Halle"; // as the window filled it: not the user's typing
    pf::ModalDriverScope scope([](pf::ModalDialog &window) {
        auto &d = window.as<EntryDlg>();
        // The exempt path field takes Ω.
        EXPECT_TRUE(d.type(1005, "/home/labor/Daten Ω"));
        d.press(pf::IdOk);
    });
    EXPECT_EQ(dlg.doModal(), pf::IdOk);
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(dlg.m_path, "/home/labor/Daten Ω");

    // A field the user cannot reach is not his to mend.
    EntryDlg hidden;
    pf::ModalDriverScope hiding([](pf::ModalDialog &window) {
        auto &d = window.as<EntryDlg>();
        // A disabled field is not checked even though its text holds Ω.
        d.setText(1001, "Ω");
        d.enableControl(1001, false);
        d.press(pf::IdOk);
    });
    EXPECT_EQ(hidden.doModal(), pf::IdOk);
    EXPECT_TRUE(boxes.boxes().empty());
}

// A line edit of a class of its own (a key filter) is checked as any field: a mouse paste can
// pass by its keys.
TEST(TypedEntries, ALineEditOfItsOwnClassIsCheckedToo)
{
    class OwnEditDlg : public pf::Dialog
    {
    public:
        OwnEditDlg() : pf::Dialog(1)
        {
            setLayout(
                pf::vbox({pf::form({{addStatic(10, "Prüfnummer:"), addCustom(11, new QLineEdit)}}),
                          addOkCancel()}));
        }
    };
    pf::MessageScript boxes;
    OwnEditDlg dlg;
    pf::ModalDriverScope scope([](pf::ModalDialog &window) {
        auto *edit = window.controlAs<QLineEdit>(11);
        // insert() puts text in without key events, like a paste; the first OK is refused and the
        // second, after the text is corrected, succeeds.
        edit->insert(QString::fromUtf8("A-Ω"));
        window.press(pf::IdOk);
        EXPECT_FALSE(window.hasEnded());
        edit->setText("A-1");
        window.press(pf::IdOk);
    });
    EXPECT_EQ(dlg.doModal(), pf::IdOk);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    // Exactly one message was raised, naming the label beside the custom field.
    EXPECT_NE(boxes.boxes()[0].text.find("„Prüfnummer“"), std::string::npos);
}

TEST(TypedEntries, ALetterTypedWithItsAccentApartIsTakenComposed)
{
    EntryDlg dlg;
    pf::ModalDriverScope scope([](pf::ModalDialog &window) {
        auto &d = window.as<EntryDlg>();
        // Base letters followed by combining accents are stored as the single composed letters,
        // which the code page can then hold.
        d.type(1001, "Cafe\u0301 Ma\u0308rz");
        d.press(pf::IdOk);
    });
    EXPECT_EQ(dlg.doModal(), pf::IdOk);
    EXPECT_EQ(dlg.m_site, "Café März");
    EXPECT_EQ(pf::utf8ToCp1252(dlg.m_site), "Caf\xE9 M\xE4rz");
}

TEST(TypedEntries, AFieldIsNamedByTheLabelAUserReadsBesideIt)
{
    class Names : public pf::Dialog
    {
    public:
        Names() : pf::Dialog(1)
        {
            // A field inside a group box without a label of its own is named by the group's title.
            QGroupBox *group = addGroup(50, "Bemerkung");
            pf::boxed(group, pf::vbox({addEdit(51)}));
            setLayout(
                pf::vbox({pf::form({{addStatic(10, "Ent&nahme durch:"), addEdit(11)}}),
                          pf::grid({{nullptr, addStatic(20, "M1 [g]"), addStatic(21, "Mtc [g]")},
                                    {addStatic(22, "Klasse 1"), addEdit(23), addEdit(24)},
                                    {nullptr, addEdit(25), nullptr}}),
                          pf::hbox({addStatic(30, "Probe:"), addEdit(31)}), group, addEdit(60),
                          addOkCancel()}));
            setFieldName(60, "Sieb");
        }
    } d;
    // A form label names its field with "&" and the trailing colon removed.
    EXPECT_EQ(d.fieldName(11), "Entnahme durch");
    // In a grid a label to the left in the same row names the field; field 25 has none there and
    // takes its column's header.
    EXPECT_EQ(d.fieldName(23), "Klasse 1");
    EXPECT_EQ(d.fieldName(25), "M1 [g]");
    // In a row box the label before the field names it, without the colon.
    EXPECT_EQ(d.fieldName(31), "Probe");
    EXPECT_EQ(d.fieldName(51), "Bemerkung");
    // setFieldName overrides the lookup for a field with no label.
    EXPECT_EQ(d.fieldName(60), "Sieb");
}

class TextPage : public pf::PropertyPage
{
public:
    std::string m_value;
    explicit TextPage(int id, const char *caption) : pf::PropertyPage(id, caption)
    {
        setLayout(pf::form({{addStatic(10, "Bezeichnung:"), addEdit(11)}}));
    }
    // Stores the page's one edit; it never refuses.
    bool exchange(bool save) override
    {
        exchangeText(save, 11, m_value);
        return true;
    }
};

TEST(TypedEntries, AFaultOnAPageInTheBackBringsThatPageToTheFront)
{
    for (const int button : {pf::IdOk, pf::IdApply}) {
        pf::MessageScript boxes;
        TextPage first(1, "Erste"), second(2, "Zweite");
        pf::PropertySheet sheet("Blatt");
        sheet.addPage(&first);
        sheet.addPage(&second);
        pf::ModalDriverScope scope([&](pf::ModalDialog &) {
            // The driver switches pages itself; the fault is typed into page 0 while page 1 is in
            // front.
            sheet.setActivePage(1);
            second.type(11, "Ohm");
            sheet.setActivePage(0);
            // Typed last on the first page, then the second page holds no fault any more.
            first.type(11, "Ω");
            first.setModified(); // Apply is there only for a changed page
            sheet.setActivePage(1);
            // Both OK and Apply find the fault on page 0, bring that page to the front and put the
            // focus on its field.
            sheet.press(button);
            EXPECT_FALSE(sheet.hasEnded());
            EXPECT_EQ(sheet.activeIndex(), 0);
            // The sheet itself reports no focused control, since the focus lies in the page.
            EXPECT_EQ(sheet.focusedControl(), 0); // the page's field, not the sheet's
            EXPECT_EQ(first.focusedControl(), 11);
            first.type(11, "Ohm");
            sheet.press(pf::IdOk);
        });
        // After the correction OK stores both pages and one message box was shown in all.
        EXPECT_EQ(sheet.doModal(), pf::IdOk);
        EXPECT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(first.m_value, "Ohm");
        EXPECT_EQ(second.m_value, "Ohm");
    }
}

TEST(Codec, TheFirstCharacterOutsideTheCodePageIsNamedWhole)
{
    // Characters the code page holds, such as the euro sign and typographic quotes, give an empty
    // result.
    EXPECT_EQ(pf::firstOutsideCp1252("Straße € „x“ – Œ"), "");
    // The literal is split so that "b" is not read as a further hex digit of the escape.
    EXPECT_EQ(pf::firstOutsideCp1252("a\x81"
                                     "b"),
              ""); // a byte taken as the page's own
    // Only the first character outside the page is returned; Ł after Ω is not.
    EXPECT_EQ(pf::firstOutsideCp1252("Kies Ω Ł"), "Ω");
    // A character of four UTF-8 bytes is returned as the whole sequence, not as one byte of it.
    EXPECT_EQ(pf::firstOutsideCp1252("🪨"), "🪨");
}

} // namespace
