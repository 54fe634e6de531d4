#pragma once

#include <QSet>
#include <QString>
#include <QValidator>

class QLineEdit;
class QPlainTextEdit;

namespace pf {

// What the user may type into a single-line edit: at most the limit of characters and, in a
// number field (EditNumber, EditSigned), only a number as users write it. A text the program
// sets stands as it is given: a stored "-", "n.b." or "12,5 g" is no number, yet no key of the
// user was refused. Until a key leaves a number in its place such a text stays the program's:
// it can be selected and replaced, or shortened down to a number or to nothing, and undo brings
// it back; a key that would join anything to it is refused. A stored text longer than the limit
// can be shortened, but nothing the user puts in leaves the field past its limit. The same holds
// for a number of more digits than kMaxNumberDigits.
class EntryValidator : public QValidator
{
public:
    EntryValidator(int limit, unsigned style, QLineEdit *edit);
    State validate(QString &input, int &position) const override;

    // The last refusal was for the length alone, not for what was typed.
    static bool refusedForLength(const QValidator *validator);
    // The last refusal was for a number of more digits than any balance gives.
    static bool refusedForDigits(const QValidator *validator);
    // While the program sets a text, the text stays as it is given (a stored text).
    static void setByProgram(const QValidator *validator, bool on);
    // For keys typed one by one without the edit: what the field holds before the next one, and
    // how much of it is selected.
    static void setBefore(const QValidator *validator, const QString &text, int selected);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_limit;
    unsigned m_style;
    mutable bool m_program = false;
    mutable bool m_tooLong = false;
    mutable bool m_tooManyDigits = false;
    mutable QString m_before;   // the text the field holds before the change
    mutable int m_selected = 0; // how much of it is selected, what a key or a paste replaces
    // What the field held since the program last set its text: undo and redo bring it back.
    mutable QSet<QString> m_held;
    // A composition begun over a selection takes the selection out at once: the text and the
    // selection before it, given back when what is composed is refused.
    bool m_composedOverSelection = false;
    bool m_committing = false;
    QString m_beforeComposing;
    int m_composedStart = 0;
    int m_composedLength = 0;
};

// A multi-line edit with a limit, changed by the user from the text before: of what was put in,
// only what fits stays, at the cursor, and the keys go on there; the rest of the text is kept (a
// key typed into a full remark does not push its last letter out). A longer text the program
// put there can be shortened. True, with the bell, when something was cut; the cut text changes
// the edit again.
bool cutToLimit(QPlainTextEdit *edit, const QString &before, int limit);

} // namespace pf
