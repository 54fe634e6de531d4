#include "platform/EntryValidator.h"

#include "platform/Controls.h"
#include "platform/NumberEntry.h"
#include "platform/TextChange.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <algorithm>

namespace pf {

EntryValidator::EntryValidator(int limit, unsigned style, QLineEdit *edit)
    : QValidator(edit), m_limit(limit), m_style(style), m_before(edit->text()), m_held{edit->text()}
{
    // The next change is measured against what the edit holds; a refused one leaves it.
    connect(edit, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_held.insert(text);
        m_before = text;
    });
    // Reported after each change, so that the next one sees the selection it replaces.
    connect(edit, &QLineEdit::selectionChanged, this,
            [this, edit] { m_selected = edit->selectionLength(); });
    edit->installEventFilter(this);
}

bool EntryValidator::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (!edit || event->type() != QEvent::InputMethod || m_committing)
        return false;
    const auto *composed = static_cast<const QInputMethodEvent *>(event);
    if (composed->commitString().isEmpty()) {
        if (composed->preeditString().isEmpty() && m_composedOverSelection) {
            // Cancelled: nothing was put in place of the selection, so it comes back.
            m_composedOverSelection = false;
            m_committing = true;
            static_cast<QObject *>(edit)->event(event);
            m_committing = false;
            if (edit->text() != m_beforeComposing) {
                edit->undo();
                if (edit->text() == m_beforeComposing)
                    edit->setSelection(m_composedStart, m_composedLength);
            }
            return true;
        }
        if (composed->preeditString().isEmpty())
            m_composedOverSelection = false;
        else if (edit->hasSelectedText()) {
            m_composedOverSelection = true;
            m_beforeComposing = edit->text();
            m_composedStart = edit->selectionStart();
            m_composedLength = edit->selectionLength();
        }
        return false;
    }
    if (!m_composedOverSelection)
        return false;
    m_composedOverSelection = false;
    // The commit is taken here, so that a refused one can be seen and undone with the selection
    // it was to replace: a refused key leaves the text as it was, composed or not.
    const QString before = edit->text();
    m_committing = true;
    static_cast<QObject *>(edit)->event(event);
    m_committing = false;
    if (edit->text() == before && before != m_beforeComposing) {
        edit->undo();
        if (edit->text() == m_beforeComposing)
            edit->setSelection(m_composedStart, m_composedLength);
    }
    return true;
}

QValidator::State EntryValidator::validate(QString &input, int &position) const
{
    m_tooLong = false;
    m_tooManyDigits = false;
    if (m_program)
        return Acceptable;
    const bool number = m_style & EditNumber;
    const bool sign = m_style & EditSigned;
    // Ctrl+Z back to the stored "n.b." refuses nothing; called Invalid, it would leave the edit
    // taking the next refused key.
    if (m_held.contains(input))
        return number && !isNumberEntry(input, sign) ? Intermediate : Acceptable;
    if (number) {
        // A number copied from a table or a text often brings a blank or a line end with
        // it: the number is taken without them. A blank typed alone changes nothing.
        const QString trimmed = input.trimmed();
        if (trimmed.size() != input.size()) {
            qsizetype lead = 0;
            while (lead < input.size() && input[lead].isSpace())
                ++lead;
            position = int(std::clamp<qsizetype>(position - lead, 0, trimmed.size()));
            input = trimmed;
        }
    }
    // Only removed from what the field held: nothing typed or pasted, also none of its own
    // characters typed again over a selection.
    const bool onlyRemoved = changeBetween(m_before, input).inserted == 0 &&
                             input.size() <= m_before.size() - m_selected;
    State state = Acceptable;
    if (number && !isNumberEntry(input, sign)) {
        // No number is the program's text, on its way to a number or to nothing.
        if (!onlyRemoved)
            return Invalid;
        state = Intermediate;
    }
    if (number && !onlyRemoved && numberDigits(input) > kMaxNumberDigits) {
        m_tooManyDigits = true;
        return Invalid;
    }
    if (m_limit > 0 && input.size() > m_limit && !onlyRemoved) {
        m_tooLong = true;
        return Invalid;
    }
    return state;
}

bool EntryValidator::refusedForLength(const QValidator *validator)
{
    auto *own = dynamic_cast<const EntryValidator *>(validator);
    return own && own->m_tooLong;
}

bool EntryValidator::refusedForDigits(const QValidator *validator)
{
    auto *own = dynamic_cast<const EntryValidator *>(validator);
    return own && own->m_tooManyDigits;
}

void EntryValidator::setByProgram(const QValidator *validator, bool on)
{
    auto *own = dynamic_cast<const EntryValidator *>(validator);
    if (!own)
        return;
    own->m_program = on;
    // The texts held start anew from the program's, also where it set the text the field held
    // already: what the field held before is no stored text any more.
    if (auto *edit = qobject_cast<const QLineEdit *>(own->parent()); edit && !on) {
        own->m_held = {edit->text()};
        own->m_before = edit->text();
    }
}

void EntryValidator::setBefore(const QValidator *validator, const QString &text, int selected)
{
    if (auto *own = dynamic_cast<const EntryValidator *>(validator)) {
        own->m_before = text;
        own->m_selected = selected;
    }
}

bool cutToLimit(QPlainTextEdit *edit, const QString &before, int limit)
{
    const QString now = edit->toPlainText();
    if (limit <= 0 || now.size() <= limit)
        return false;
    const TextChange change = changeBetween(before, now);
    if (change.inserted == 0)
        return false;
    const qsizetype room =
        std::clamp<qsizetype>(limit - (now.size() - change.inserted), 0, change.inserted);
    QApplication::beep();
    QTextCursor cut(edit->document());
    cut.setPosition(int(change.start + room));
    cut.setPosition(int(change.start + change.inserted), QTextCursor::KeepAnchor);
    cut.removeSelectedText();
    edit->setTextCursor(cut);
    return true;
}

} // namespace pf
