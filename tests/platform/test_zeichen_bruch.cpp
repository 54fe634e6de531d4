/*
 * Checks that text pasted into a dialog's single-line edit, editable combo box and multi-line edit
 * is checked on OK just like typed text. A paste by Ctrl+V or Shift+Insert that brings a character
 * the files cannot hold, including a lone half of a surrogate pair, keeps the dialog open. It
 * shows one message naming the field and the character in „“ quotes, and leaves all three stored
 * values as they were. Pasted text the files can hold is stored. The last test checks that a field
 * is named after whichever label is currently shown.
 */
#include "platform/ControlsLayout.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>
#include <string>

// Text that arrives by the clipboard rather than by keys is checked like typed text: also half
// of a character pair, which UTF-8 cannot hold and which would otherwise be stored as '?'.

namespace {

class PasteDlg : public pf::Dialog
{
public:
    // exchange loads these into the fields when the dialog opens, so after a refused OK and Cancel
    // they must still read the same.
    std::string m_name = "Werk", m_kind = "Sand", m_remark = "trocken";

    PasteDlg() : pf::Dialog(524, "Probe")
    {
        setLayout(pf::vbox(
            {pf::form({{addStatic(1000, "Bezeichnung:"), addEdit(1001)},
                       {addStatic(1002, "Sorte:"), addCombo(1003, pf::ComboStyle::DropDown)},
                       {addStatic(1004, "Bemerkung:"), addEdit(1005, pf::EditMultiLine)}}),
             addOkCancel()}));
    }

    // For the editable combo, keys must reach its line edit rather than the combo itself; the
    // other fields take them directly.
    QWidget *typingWidget(int id) const
    {
        if (auto *combo = controlAs<QComboBox>(id))
            return combo->lineEdit();
        return control(id);
    }

protected:
    bool exchange(bool save) override
    {
        exchangeText(save, 1001, m_name);
        exchangeText(save, 1003, m_kind);
        exchangeText(save, 1005, m_remark);
        return true;
    }
};

// Pastes through the shortcut a user presses rather than by calling paste(), so the text goes the
// same way as a user's paste; sendEvent delivers the press before it returns.
void paste(QWidget *field, int key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(field, &press);
}

struct Field
{
    int id;
    const char *name;
};

TEST(PastedEntries, APastedCharacterTheFilesCannotHoldIsNamedAndNothingTaken)
{
    // A high surrogate followed by a space, so the pair is broken.
    const QString halfPair = QStringLiteral("Kies ") + QChar(0xD83D) + QStringLiteral(" 2/8");
    // A low surrogate with no high half before it.
    const QString lowHalf = QChar(0xDE00) + QStringLiteral("Kies");
    struct Clip
    {
        QString text;
        const char *character;
    } clips[] = {
        {QStringLiteral("\u03A9-Splitt"), "\u03A9"}, {halfPair, "\uFFFD"}, {lowHalf, "\uFFFD"}};
    const Field fields[] = {{1001, "Bezeichnung"}, {1003, "Sorte"}, {1005, "Bemerkung"}};
    const std::pair<int, Qt::KeyboardModifiers> ways[] = {{Qt::Key_V, Qt::ControlModifier},
                                                          {Qt::Key_Insert, Qt::ShiftModifier}};
    for (const Clip &clip : clips)
        for (const Field &field : fields)
            for (const auto &[key, modifiers] : ways) {
                SCOPED_TRACE(std::string(field.name) + " " + clip.text.toStdString() + " " +
                             std::to_string(key));
                QApplication::clipboard()->setText(clip.text);
                // Records each message box shown while it lives, so the test can count them and
                // read their text.
                pf::MessageScript boxes;
                PasteDlg dlg;
                pf::ModalDriverScope scope([&](pf::ModalDialog &window) {
                    auto &d = window.as<PasteDlg>();
                    paste(d.typingWidget(field.id), key, modifiers);
                    // The check must refuse OK and keep the dialog open; Cancel then ends it with
                    // nothing stored.
                    d.press(pf::IdOk);
                    EXPECT_FALSE(d.hasEnded());
                    d.press(pf::IdCancel);
                });
                EXPECT_EQ(dlg.doModal(), pf::IdCancel);
                // Exactly one message for each refused OK, whichever field and shortcut was used.
                ASSERT_EQ(boxes.boxes().size(), 1u);
                const std::string &message = boxes.boxes()[0].text;
                EXPECT_NE(message.find(std::string("„") + field.name + "“"), std::string::npos)
                    << message;
                EXPECT_NE(message.find(std::string("„") + clip.character + "“"), std::string::npos)
                    << message;
                EXPECT_EQ(dlg.m_name, "Werk");
                EXPECT_EQ(dlg.m_kind, "Sand");
                EXPECT_EQ(dlg.m_remark, "trocken");
            }
    // Empties the clipboard so that no later test pastes this text.
    QApplication::clipboard()->clear();
}

TEST(PastedEntries, WhatTheFilesHoldIsTakenAsPasted)
{
    // ü and € are characters the files can hold, so no message is expected.
    QApplication::clipboard()->setText(QStringLiteral("M\u00FChle \u20AC"));
    PasteDlg dlg;
    pf::MessageScript boxes;
    pf::ModalDriverScope scope([&](pf::ModalDialog &window) {
        auto &d = window.as<PasteDlg>();
        paste(d.typingWidget(1001), Qt::Key_V, Qt::ControlModifier);
        d.press(pf::IdOk);
    });
    EXPECT_EQ(dlg.doModal(), pf::IdOk);
    EXPECT_TRUE(boxes.boxes().empty());
    // The pasted text comes after the "Werk" that was loaded into the field.
    EXPECT_EQ(dlg.m_name, "WerkM\u00FChle \u20AC");
    QApplication::clipboard()->clear();
}

// A window that shows one of several labels above a field, in turn, is named by the one shown.
TEST(PastedEntries, AFieldIsNamedByTheLabelShownNotByOneTheWindowHides)
{
    class Turns : public pf::Dialog
    {
    public:
        Turns() : pf::Dialog(591)
        {
            setLayout(pf::vbox({addStatic(10, "Eigenschaften zu:"), addStatic(11, "A: Flinte"),
                                addStatic(12, "B: Mergel"), addStatic(13, "C: Tone"),
                                addEdit(20, pf::EditMultiLine), addOkCancel()}));
        }
    } d;
    // Each label is shown in turn, with the other two hidden; with 12 shown, the name is "B:
    // Mergel".
    for (const int shown : {11, 12, 13}) {
        for (const int label : {11, 12, 13})
            d.showControl(label, label == shown);
        EXPECT_EQ(d.fieldName(20), d.text(shown));
    }
    for (const int label : {11, 12, 13})
        d.showControl(label, false);
    // With all three hidden, the name falls back to label 10 without its trailing colon.
    EXPECT_EQ(d.fieldName(20), "Eigenschaften zu");
}

} // namespace
