#include "MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>

namespace pf {
namespace {

MessageResponder &responder()
{
    static MessageResponder r;
    return r;
}

std::vector<Answer> buttonsOf(unsigned style)
{
    switch (style & 0xF) {
    case MbOkCancel:
        return {Answer::Ok, Answer::Cancel};
    case MbAbortRetryIgnore:
        return {Answer::Abort, Answer::Retry, Answer::Ignore};
    case MbYesNoCancel:
        return {Answer::Yes, Answer::No, Answer::Cancel};
    case MbYesNo:
        return {Answer::Yes, Answer::No};
    case MbRetryCancel:
        return {Answer::Retry, Answer::Cancel};
    default:
        return {Answer::Ok};
    }
}

QMessageBox::StandardButton standardButton(Answer a)
{
    switch (a) {
    case Answer::Ok:
        return QMessageBox::Ok;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    case Answer::Abort:
        return QMessageBox::Abort;
    case Answer::Retry:
        return QMessageBox::Retry;
    case Answer::Ignore:
        return QMessageBox::Ignore;
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon iconOf(unsigned style)
{
    switch (style & 0xF0) {
    case MbIconError:
        return QMessageBox::Critical;
    case MbIconQuestion:
        return QMessageBox::Question;
    case MbIconWarning:
        return QMessageBox::Warning;
    case MbIconInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

const char *answerName(Answer a)
{
    static const char *const names[] = {"?",     "Ok",     "Cancel", "Abort",
                                        "Retry", "Ignore", "Yes",    "No"};
    return names[int(a)];
}

// A box needs a widget application on a platform that has a screen somebody looks at.
bool canShow()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

} // namespace

Answer showMessageBox(const MessageRecord &box, QWidget *owner)
{
    QMessageBox dialog(iconOf(box.style), QString::fromStdString(box.caption),
                       QString::fromStdString(box.text), QMessageBox::NoButton, owner);
    // Texts are plain: a '<' in a path or in a marked-up label must not turn into rich text.
    dialog.setTextFormat(Qt::PlainText);
    const auto buttons = buttonsOf(box.style);
    for (Answer a : buttons)
        dialog.addButton(standardButton(a));
    dialog.setDefaultButton(standardButton(defaultAnswer(box.style)));
    // Closing the box counts as Cancel where there is one, as OK for a lone OK button.
    for (Answer a : buttons)
        if (a == Answer::Cancel || buttons.size() == 1)
            dialog.setEscapeButton(standardButton(a));
    dialog.exec();
    const auto clicked = dialog.standardButton(dialog.clickedButton());
    for (Answer a : buttons)
        if (standardButton(a) == clicked)
            return a;
    return defaultAnswer(box.style);
}

Answer defaultAnswer(unsigned style)
{
    const auto buttons = buttonsOf(style);
    const std::size_t index = (style >> 8) & 0xF;
    return index < buttons.size() ? buttons[index] : buttons.front();
}

Answer MessageBox(const std::string &text, const std::string &caption, unsigned style,
                  QWidget *owner)
{
    MessageRecord box{text, caption, style};
    if (box.caption.empty() && QCoreApplication::instance())
        box.caption = QGuiApplication::applicationDisplayName().toStdString();
    if (responder())
        return responder()(box);
    if (canShow())
        return showMessageBox(box, owner);
    const Answer answer = defaultAnswer(style);
    std::fprintf(stderr, "message box without display [%s] %s -> %s\n", box.caption.c_str(),
                 box.text.c_str(), answerName(answer));
    return answer;
}

MessageResponder setMessageResponder(MessageResponder r)
{
    MessageResponder previous = std::move(responder());
    responder() = std::move(r);
    return previous;
}

MessageScript::MessageScript(std::deque<Answer> answers) : m_answers(std::move(answers))
{
    m_previous = setMessageResponder([this](const MessageRecord &box) {
        m_boxes.push_back(box);
        if (m_answers.empty())
            return defaultAnswer(box.style);
        const Answer a = m_answers.front();
        m_answers.pop_front();
        return a;
    });
}

MessageScript::~MessageScript()
{
    setMessageResponder(std::move(m_previous));
}

} // namespace pf
