/*
 * Tests the platform's message boxes: how the default button follows the style bits, how a
 * MessageScript answers and records boxes, nests and hands control back to the outer script, how a
 * presenter answers boxes no script takes, how the offscreen platform answers at once with the
 * default while logging to stderr, and which real QMessageBox showMessageBox builds. A scripted
 * box never reaches the presenter, and a box nobody answers falls back to its default button.
 */
#include "platform/MessageBox.h"
#include "platform/MessageBoxWidget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using pf::Answer;

TEST(MessageBox, DefaultButtonFollowsTheStyle)
{
    // Each style with the answer its default button gives; MbDefault2 picks the second button of
    // the set, e.g. Yes/No/Cancel gives No.
    const struct
    {
        unsigned style;
        Answer answer;
    } cases[] = {
        {pf::MbOk, Answer::Ok},
        {pf::MbOkCancel | pf::MbIconQuestion, Answer::Ok},
        {pf::MbOkCancel | pf::MbDefault2, Answer::Cancel},
        {pf::MbYesNoCancel | pf::MbDefault2, Answer::No},
        {pf::MbYesNoCancel | pf::MbDefault3 | pf::MbIconStop, Answer::Cancel},
        {pf::MbYesNo | pf::MbDefault3, Answer::Yes}, // no third button: the first
        {pf::MbAbortRetryIgnore | pf::MbDefault3, Answer::Ignore},
        {pf::MbRetryCancel | pf::MbDefault2, Answer::Cancel},
    };
    for (const auto &c : cases)
        EXPECT_EQ(pf::defaultAnswer(c.style), c.answer) << c.style;
}

TEST(MessageBox, ScriptRecordsAndAnswers)
{
    // The outer script keeps Retry for after the inner one ends; boxes shown while the inner
    // script lives go to the inner one only, as the counts 3 and 1 show.
    pf::MessageScript outer({Answer::Retry});
    {
        pf::MessageScript script({Answer::No, Answer::Cancel});
        EXPECT_EQ(pf::MessageBox("first", "Speichern", pf::MbYesNoCancel | pf::MbIconQuestion),
                  Answer::No);
        EXPECT_EQ(pf::MessageBox("second", "x", pf::MbOkCancel), Answer::Cancel);
        // Script used up: the default button answers.
        EXPECT_EQ(pf::MessageBox("third", "", pf::MbYesNo | pf::MbDefault2), Answer::No);
        // The third box, answered by default after the script ran out, is still recorded.
        ASSERT_EQ(script.boxes().size(), 3u);
        EXPECT_EQ(script.boxes()[0].text, "first");
        EXPECT_EQ(script.boxes()[0].caption, "Speichern");
        EXPECT_EQ(script.boxes()[0].style, unsigned(pf::MbYesNoCancel | pf::MbIconQuestion));
        // An empty caption is replaced by the application's display name, which must not itself be
        // empty.
        EXPECT_EQ(script.boxes()[2].caption,
                  QGuiApplication::applicationDisplayName().toStdString());
        EXPECT_FALSE(script.boxes()[2].caption.empty());
    }
    // The outer script is back in charge.
    EXPECT_EQ(pf::MessageBox("again", "c", pf::MbRetryCancel), Answer::Retry);
    EXPECT_EQ(outer.boxes().size(), 1u);
}

TEST(MessageBox, PresenterShowsWhatNoResponderAnswers)
{
    std::vector<std::string> shown;
    // setMessagePresenter returns the presenter it replaces; it is put back at the end so later
    // tests see it again.
    auto previous = pf::setMessagePresenter(
        [&](const pf::MessageRecord &box, QWidget *) -> std::optional<Answer> {
            shown.push_back(box.text);
            // Returning nullopt lets the box fall back to its default button, here No from
            // MbDefault2; stderr is captured so that fallback's output stays out of the test log.
            if (box.text == "kein Bildschirm")
                return std::nullopt;
            return Answer::Retry;
        });
    EXPECT_EQ(pf::MessageBox("zeigen", "x", pf::MbRetryCancel), Answer::Retry);
    testing::internal::CaptureStderr();
    EXPECT_EQ(pf::MessageBox("kein Bildschirm", "x", pf::MbYesNo | pf::MbDefault2), Answer::No);
    testing::internal::GetCapturedStderr();
    {
        // A scripted box never reaches the presenter, so shown ends with two texts.
        pf::MessageScript script({Answer::Cancel});
        EXPECT_EQ(pf::MessageBox("Skript", "x", pf::MbRetryCancel), Answer::Cancel);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"zeigen", "kein Bildschirm"}));
    pf::setMessagePresenter(std::move(previous));
}

TEST(MessageBox, WithoutResponderOffscreenAnswersAtOnce)
{
    // The fallback checked here is the offscreen platform's; the assert stops the test on any
    // other.
    ASSERT_EQ(QGuiApplication::platformName(), "offscreen");
    testing::internal::CaptureStderr();
    EXPECT_EQ(pf::MessageBox("Datei fehlt", "ERROR 9812", pf::MbYesNoCancel | pf::MbDefault3),
              Answer::Cancel);
    const std::string log = testing::internal::GetCapturedStderr();
    // Both the box text and the name of the chosen answer appear in the log.
    EXPECT_NE(log.find("Datei fehlt"), std::string::npos) << log;
    EXPECT_NE(log.find("Cancel"), std::string::npos) << log;
}

TEST(MessageBox, RealBoxHasTheButtonsOfTheStyle)
{
    QMessageBox *seen = nullptr;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
    // A zero-delay timer fires inside the modal box's own event loop, after showMessageBox has
    // shown it, so it can read the box and close it.
    QTimer::singleShot(0, [&] {
        seen = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!seen)
            return QCoreApplication::exit(); // ends the box's loop, the test then fails
        buttons = seen->standardButtons();
        defaultButton = seen->standardButton(seen->defaultButton());
        icon = seen->icon();
        format = seen->textFormat();
        // Closing through the escape button is how a user dismisses the box; the answer must then
        // be Cancel.
        seen->escapeButton()->click();
    });
    const Answer a = pf::showMessageBox(
        {"<b>not bold</b>", "Frage", pf::MbYesNoCancel | pf::MbIconQuestion | pf::MbDefault2});
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(defaultButton, QMessageBox::No);
    EXPECT_EQ(icon, QMessageBox::Question);
    // Plain text, so the tags in the text are shown as typed rather than as markup.
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(a, Answer::Cancel) << "closing a box with Cancel answers Cancel";

    QTimer::singleShot(0, [] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return QCoreApplication::exit();
        // Clicking the default button of Abort/Retry/Ignore with MbDefault2 must answer Retry, the
        // second button.
        box->defaultButton()->click();
    });
    EXPECT_EQ(pf::showMessageBox({"retry?", "x", pf::MbAbortRetryIgnore | pf::MbDefault2}),
              Answer::Retry);
}
