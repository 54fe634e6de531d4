#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace pf {

// Style of a message box: one button set, one icon and the default button, combined with '|'.
enum MessageStyle : unsigned {
    MbOk = 0x0,
    MbOkCancel = 0x1,
    MbAbortRetryIgnore = 0x2,
    MbYesNoCancel = 0x3,
    MbYesNo = 0x4,
    MbRetryCancel = 0x5,

    MbIconError = 0x10,
    MbIconStop = MbIconError,
    MbIconQuestion = 0x20,
    MbIconWarning = 0x30,
    MbIconExclamation = MbIconWarning,
    MbIconInformation = 0x40,

    // Counted in the order of the button set above (Yes/No/Cancel: the second is No).
    MbDefault1 = 0x000,
    MbDefault2 = 0x100,
    MbDefault3 = 0x200,
};

enum class Answer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct MessageRecord
{
    std::string text;
    std::string caption; // as shown: the application's name when the caller gave none
    unsigned style = 0;
};

// Shows a message box and waits for the answer. Texts are UTF-8; an empty caption shows the
// application's name. owner may be null (a box without owner window).
// With a responder installed, the responder answers instead. Otherwise the installed presenter
// shows the box; where none is installed or no box can be shown (the offscreen platform) the
// default button answers and the box is written to stderr, so that nothing waits for a click
// that cannot come.
Answer MessageBox(const std::string &text, const std::string &caption = {}, unsigned style = MbOk,
                  QWidget *owner = nullptr);
// A failure message with its reason, which a blank line sets apart from the message's own
// lines (they may be two); the message alone where there is no reason.
std::string withReason(std::string text, const std::string &reason);

// Shows a box on screen and returns the answer, or nothing where no box can be shown. The window
// layer installs the real one at start, so logic code never needs a window header for a message.
using MessagePresenter =
    std::function<std::optional<Answer>(const MessageRecord &box, QWidget *owner)>;
// Installs (or with an empty function removes) the presenter; returns the previous one.
MessagePresenter setMessagePresenter(MessagePresenter presenter);

// The buttons of a style, in the order they are counted for the default button.
std::vector<Answer> messageButtons(unsigned style);

// The answer a box gives when nobody chooses: its default button.
Answer defaultAnswer(unsigned style);

using MessageResponder = std::function<Answer(const MessageRecord &)>;
// Installs (or with an empty function removes) the responder; returns the previous one.
MessageResponder setMessageResponder(MessageResponder responder);

// For tests: records every box shown while it lives and answers from a script; when the
// script is used up, each further box gets its default button.
class MessageScript
{
public:
    explicit MessageScript(std::deque<Answer> answers = {});
    ~MessageScript();
    MessageScript(const MessageScript &) = delete;
    MessageScript &operator=(const MessageScript &) = delete;

    void add(Answer answer) { m_answers.push_back(answer); }
    const std::vector<MessageRecord> &boxes() const { return m_boxes; }
    void clear() { m_boxes.clear(); }

private:
    std::deque<Answer> m_answers;
    std::vector<MessageRecord> m_boxes;
    MessageResponder m_previous;
};

} // namespace pf
