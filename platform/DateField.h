#pragma once

#include "Controls.h"

#include <QDate>
#include <QLineEdit>
#include <QString>
#include <QTime>

namespace pf {

class FieldCalendar;

// A date as a German lab types it: "03.07.2025", "3.7.2025", "03.07.25", "3.7.25", "03072025",
// "030725"; ',' or '/' may stand for the point. Invalid when the text is no date.
QDate readDate(const QString &text);
// A time of day: "08:30", "8:30", "08:30:00", "0830", "083000"; '.' or ',' may stand for ':'.
QTime readTime(const QString &text);
// The forms the fields show: "03.07.2025" and "08:30:00".
QString showDate(QDate date);
QString showTime(QTime time);

// A one-line field that takes a date or time as typed, like any line edit: no section jumps,
// a selection is replaced by what is typed. Coming in by Tab or by a click selects the whole
// text, so that typing replaces the value; a second click places the cursor. Leaving it
// rewrites a readable text in the shown form; an unreadable one stays as typed, and OK names
// the field (CheckedEntry). Another window taking the keys for a while does not leave it:
// nothing is taken, and the typing goes on where it was.
class TypedField : public QLineEdit, public CheckedEntry
{
    Q_OBJECT
public:
    // An empty field is no fault when the value may be left out.
    void setOptional(bool optional) { m_optional = optional; }
    bool optional() const { return m_optional; }
    Problem entryProblem() const override;
    void leave() override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    TypedField(Problem fault, QString widest, QWidget *parent);
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // The text in the shown form; empty when it is no value.
    virtual QString shownForm(const QString &text) const = 0;
    // The field was left: the value is taken.
    virtual void taken() = 0;

private:
    Problem m_fault;
    QString m_widest;
    bool m_optional = false;
    bool m_selectOnRelease = false;
};

class DateField : public TypedField
{
    Q_OBJECT
public:
    explicit DateField(QWidget *parent = nullptr);
    QDate date() const;
    // An invalid date empties the field.
    void setDate(QDate date);
    // A stored text that names no day (written by hand or by another program) is shown as it
    // stands; while it stands OK takes it, date() is invalid and holdsStoredText() tells the
    // window to keep the text as it was.
    void setStoredText(const QString &text);
    bool holdsStoredText() const;
    Problem entryProblem() const override;
    // A small button in the field opens a month calendar.
    void setCalendarPopup(bool on);

signals:
    // Another date was set, chosen in the calendar, or typed and the field left.
    void dateChanged(QDate date);

protected:
    QString shownForm(const QString &text) const override;
    void taken() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void openCalendar();
    void take(QDate date);
    bool isSetDay(const QString &text) const;
    QDate m_date;
    // The day the program put into the field: while it stands, in any spelling the field
    // reads, the day is taken back whatever its year; the check for a mistyped year is for
    // other days the user types.
    QDate m_setDate;
    QString m_storedText;
    bool m_hasStoredText = false;
    QAction *m_calendarButton = nullptr;
    FieldCalendar *m_calendar = nullptr;
};

class TimeField : public TypedField
{
    Q_OBJECT
public:
    explicit TimeField(QWidget *parent = nullptr);
    QTime time() const { return readTime(text()); }
    // An invalid time empties the field.
    void setTime(QTime time);

signals:
    void timeChanged(QTime time);

protected:
    QString shownForm(const QString &text) const override;
    void taken() override;

private:
    QTime m_time;
};

} // namespace pf
