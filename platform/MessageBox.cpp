/*
 * Routes every message box to one of three answerers, in order: an installed responder, then an
 * installed presenter, then the style's default button, which is also written to stderr. The
 * responder and presenter live in function-local statics that the setters swap. MessageScript
 * installs its own responder for its lifetime and puts the previous one back when it is destroyed.
 */
#include "MessageBox.h"

#include <QGuiApplication>
#include <cstdio>

namespace pf {
namespace {

MessageResponder &responder()
{
    static MessageResponder r;
    return r;
}

MessagePresenter &presenter()
{
    static MessagePresenter p;
    return p;
}

const char *answerName(Answer a)
{
    // Slot 0 is unused because Answer's values start at 1.
    static const char *const names[] = {"?",     "Ok",     "Cancel", "Abort",
                                        "Retry", "Ignore", "Yes",    "No"};
    return names[int(a)];
}

} // namespace

std::vector<Answer> messageButtons(unsigned style)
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

Answer defaultAnswer(unsigned style)
{
    const auto buttons = messageButtons(style);
    // Bits 8 to 11 choose the default button. MbYesNoCancel|MbDefault2 is 0x103, which gives index
    // 1 and so No. An index past the set, such as MbDefault3 with MbYesNo, falls back to the first
    // button.
    const std::size_t index = (style >> 8) & 0xF;
    return index < buttons.size() ? buttons[index] : buttons.front();
}

std::string withReason(std::string text, const std::string &reason)
{
    return reason.empty() ? text : text + "\n\n" + reason;
}

Answer MessageBox(const std::string &text, const std::string &caption, unsigned style,
                  QWidget *owner)
{
    MessageRecord box{text, caption, style};
    if (box.caption.empty() && QCoreApplication::instance())
        box.caption = QGuiApplication::applicationDisplayName().toStdString();
    if (responder())
        return responder()(box);
    // A presenter that returns no answer, because no box can be shown, falls through to the
    // default button below.
    if (presenter())
        if (const auto shown = presenter()(box, owner))
            return *shown;
    const Answer answer = defaultAnswer(style);
    std::fprintf(stderr, "message box without display [%s] %s -> %s\n", box.caption.c_str(),
                 box.text.c_str(), answerName(answer));
    return answer;
}

MessagePresenter setMessagePresenter(MessagePresenter p)
{
    MessagePresenter previous = std::move(presenter());
    presenter() = std::move(p);
    return previous;
}

MessageResponder setMessageResponder(MessageResponder r)
{
    MessageResponder previous = std::move(responder());
    responder() = std::move(r);
    return previous;
}

MessageScript::MessageScript(std::deque<Answer> answers) : m_answers(std::move(answers))
{
    // The lambda captures this, so scripts must be destroyed in the reverse order of their
    // creation. Otherwise a restored responder would point at a dead script.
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
