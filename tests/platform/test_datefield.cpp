/*
 * Tests the date and time fields. The free functions readDate and readTime turn typed text into a
 * QDate or QTime, or into an invalid value when the text is no date or time; showDate and showTime
 * give the fixed form that is displayed. DatesDlg holds a required date with a calendar popup, a
 * time and an optional date. Its exchange loads these fields from its members when it opens and
 * stores them back on OK. The helpers send key events to whichever widget has the focus, and each
 * test drives a dialog inside a ModalDriverScope while doModal shows it. The tests cover when a
 * field reformats and reports a change, which texts OK refuses and where the focus goes then, the
 * calendar popup, and whether a field is wide enough for its text.
 */
#include "platform/ControlsLayout.h"
#include "platform/DateField.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QToolButton>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "Tippen.h"

// Dates and times as a lab types them: what is read, what is shown after leaving the field, and
// what OK says of a text that is no date.

namespace {

TEST(DateField, TypedDatesAreReadAsTheDateMeant)
{
    // A default QDate is null and invalid, so it marks a text that must be read as no date.
    struct Case
    {
        const char *typed;
        QDate date; // null: no date
    } cases[] = {
        {"03.07.2025", {2025, 7, 3}},
        {"3.7.2025", {2025, 7, 3}},
        {"03.07.25", {2025, 7, 3}},
        {"3.7.25", {2025, 7, 3}},
        {"03072025", {2025, 7, 3}},
        {"030725", {2025, 7, 3}},
        {" 24.08.2025 ", {2025, 8, 24}},
        {"24. 8. 2025", {2025, 8, 24}},
        {"24,8,2025", {2025, 8, 24}}, // the point of the number pad
        {"24/8/2025", {2025, 8, 24}},
        {"29.02.2024", {2024, 2, 29}},
        // The century of a two-digit year: 00-79 this one, 80-99 the one before.
        {"1.1.00", {2000, 1, 1}},
        {"31.12.79", {2079, 12, 31}},
        {"1.1.80", {1980, 1, 1}},
        {"01019999", {}},
        {"010199", {1999, 1, 1}},
        {"1.1.1900", {1900, 1, 1}},
        {"31.12.2099", {2099, 12, 31}},
        // No date: nothing is guessed.
        {"31.02.2025", {}},
        {"29.02.2025", {}},
        {"03.13.2025", {}},
        {"00.07.2025", {}},
        {"3.7.", {}},
        {"3.7", {}},
        {"3.7.2025.", {}},
        {"3..7.2025", {}},
        {".3.7.2025", {}},
        {"3.7.202", {}},
        {"3.7.20255", {}},
        {"123.7.2025", {}},
        {"3.7.1899", {}},
        {"3.7.2100", {}},
        {"2025-07-03", {}},
        {"3072025", {}},
        {"0307", {}},
        {"heute", {}},
        {"3.7.2025 x", {}},
        {"", {}},
        {"  ", {}},
    };
    // Besides the date, the validity must agree. A valid result must also survive showDate and
    // then readDate unchanged, e.g. "3.7.25" gives 2025-07-03, shown as "03.07.2025", which is
    // read back as the same date. The table accepts only years 1900 to 2099, so "01019999" is
    // refused while "010199" is read as 1999.
    for (const Case &c : cases) {
        const QDate read = pf::readDate(QString::fromUtf8(c.typed));
        EXPECT_EQ(read, c.date) << '"' << c.typed << '"';
        EXPECT_EQ(read.isValid(), c.date.isValid()) << c.typed;
        if (read.isValid()) {
            EXPECT_EQ(pf::readDate(pf::showDate(read)), read) << c.typed;
        }
    }
}

TEST(DateField, TypedTimesAreReadAsTheTimeMeant)
{
    // Hour 24, minute 60 and second 60 are refused; "830" is read as 8:30, while "08300" fits no
    // form.
    struct Case
    {
        const char *typed;
        QTime time; // null: no time
    } cases[] = {
        {"08:30", {8, 30}},
        {"08:30:00", {8, 30}},
        {"8:30", {8, 30}},
        {"0830", {8, 30}},
        {"830", {8, 30}},
        {"083015", {8, 30, 15}},
        {"8.30", {8, 30}},
        {"8,30", {8, 30}},
        {"23:59:59", {23, 59, 59}},
        {"0:00", {0, 0}},
        {" 14:05 ", {14, 5}},
        {"24:00", {}},
        {"12:60", {}},
        {"12:30:60", {}},
        {"8:5", {}},
        {"8:305", {}},
        {"08:30:", {}},
        {":30", {}},
        {"8", {}},
        {"08300", {}},
        {"8 Uhr", {}},
        {"08:30:00:00", {}},
        {"", {}},
    };
    for (const Case &c : cases) {
        const QTime read = pf::readTime(QString::fromUtf8(c.typed));
        EXPECT_EQ(read, c.time) << '"' << c.typed << '"';
        EXPECT_EQ(read.isValid(), c.time.isValid()) << c.typed;
    }
    // showTime includes the seconds, and an invalid date shows as empty text.
    EXPECT_EQ(pf::showTime(QTime(8, 30)), "08:30:00");
    EXPECT_EQ(pf::showDate(QDate(2025, 7, 3)), "03.07.2025");
    EXPECT_EQ(pf::showDate(QDate()), "");
}

// A window with a date, a time and an optional date, as a lab's dialog has them.
class DatesDlg : public pf::Dialog
{
public:
    static constexpr int IdSample = 1012, IdSampled = 315, IdTime = 313, IdLast = 1568,
                         IdRemark = 1049;
    // These values are loaded into the fields when the dialog opens; a test that finds m_sampled
    // still at 2020-01-01 knows that OK stored nothing.
    QDate m_sampled{2020, 1, 1};
    QTime m_time{7, 0};
    // A null date leaves the optional field empty at the start.
    QDate m_last;
    // Each dateChanged of the sampled field is recorded here, so a test can count when the field
    // reported a new date.
    std::vector<QDate> m_changes;

    DatesDlg() : pf::Dialog(524, "Grunddaten")
    {
        QWidget *sample = addEdit(IdSample);
        auto *sampled = addCustom(IdSampled, new pf::DateField);
        // Only the sampled field gets a calendar popup.
        sampled->setCalendarPopup(true);
        auto *time = addCustom(IdTime, new pf::TimeField);
        auto *last = addCustom(IdLast, new pf::DateField);
        // Being optional, this field may be left empty on OK.
        last->setOptional(true);
        QObject::connect(sampled, &pf::DateField::dateChanged, this,
                         [this](QDate d) { m_changes.push_back(d); });
        setLayout(pf::vbox({pf::form({{addStatic(4101, "Probe:"), sample},
                                      {addStatic(4102, "Entnahmedatum:"), sampled},
                                      {addStatic(4109, "Uhrzeit:"), time},
                                      {addStatic(4110, "Letzte Prüfung:"), last},
                                      {addStatic(4111, "Bemerkung:"), addEdit(IdRemark)}}),
                            addOkCancel()}));
    }

    pf::DateField *sampled() { return controlAs<pf::DateField>(IdSampled); }

protected:
    // This always returns true, so the refusals the tests see on OK do not come from here.
    bool exchange(bool save) override
    {
        if (save) {
            m_sampled = sampled()->date();
            m_time = controlAs<pf::TimeField>(IdTime)->time();
            m_last = controlAs<pf::DateField>(IdLast)->date();
        } else {
            sampled()->setDate(m_sampled);
            controlAs<pf::TimeField>(IdTime)->setTime(m_time);
            controlAs<pf::DateField>(IdLast)->setDate(m_last);
        }
        return true;
    }
};

// sendEvent delivers synchronously, so the press and the release have been handled when key
// returns.
void key(QWidget *to, int code, const QString &text = {}, Qt::KeyboardModifiers mods = {})
{
    QKeyEvent press(QEvent::KeyPress, code, mods, text);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, code, mods, text);
    QApplication::sendEvent(to, &release);
}

// Each character goes to whichever widget has the focus at that moment, as text with a key code,
// as a keyboard would send it.
void typeKeys(const QString &typed)
{
    for (const QChar c : typed) {
        int code = c.toUpper().unicode();
        if (c == u'.')
            code = Qt::Key_Period;
        key(QApplication::focusWidget(), code, QString(c));
    }
}

// This is the horizontal centre of the cursor in the field's own coordinates; it is used to
// measure how far the text runs.
int cursorX(const QLineEdit *f)
{
    return f->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
}

// The window must be shown and active, with its events handled, before focus and key events behave
// as they do for a user.
void show(pf::ModalDialog &d)
{
    d.show();
    QApplication::setActiveWindow(&d);
    QApplication::processEvents();
}

// Into the field with Tab from the one before it, as a user comes; Tab selects its text.
void tabInto(QWidget *field)
{
    // The walk goes back through the focus chain past widgets that take no Tab focus or are
    // disabled, such as the labels, so that the Tab below follows the dialog's own Tab order.
    QWidget *before = field->previousInFocusChain();
    while (!(before->focusPolicy() & Qt::TabFocus) || !before->isEnabled())
        before = before->previousInFocusChain();
    before->setFocus(Qt::OtherFocusReason);
    key(before, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), field);
}

TEST(DateField, TypingReplacesTheDateAndLeavingShowsItInItsForm)
{
    DatesDlg dlg;
    pf::ModalDriverScope scope([](pf::ModalDialog &w) {
        auto &d = w.as<DatesDlg>();
        show(d);
        pf::DateField *f = d.sampled();
        EXPECT_EQ(f->text(), "01.01.2020");
        EXPECT_EQ(d.text(DatesDlg::IdSampled), "01.01.2020");
        // Loading the starting date may already have reported a change, so only changes made by
        // typing are counted.
        d.m_changes.clear();
        tabInto(f);
        typeKeys("3.7.25");
        // Nothing counts while typing.
        EXPECT_EQ(f->text(), "3.7.25");
        EXPECT_TRUE(d.m_changes.empty());
        // Leaving by Tab reformats the text and reports the new date once.
        key(f, Qt::Key_Tab);
        EXPECT_EQ(f->text(), "03.07.2025");
        EXPECT_EQ(d.m_changes, std::vector<QDate>{QDate(2025, 7, 3)});
        // Leaving again without a change tells nothing.
        tabInto(f);
        key(f, Qt::Key_Tab);
        EXPECT_EQ(d.m_changes.size(), 1u);

        // A click into the field selects the date, so that typing replaces it; a second click
        // places the cursor for mending one digit.
        pmtest::Klicke(f);
        EXPECT_EQ(f->selectedText(), "03.07.2025");
        pmtest::Klicke(f);
        EXPECT_FALSE(f->hasSelectedText());
        // Home then Delete removes the leading "0"; typing "1" then turns "03.07.2025" into
        // "13.07.2025".
        key(f, Qt::Key_Home);
        key(f, Qt::Key_Delete);
        typeKeys("1");
        key(f, Qt::Key_Tab);
        EXPECT_EQ(f->text(), "13.07.2025");
        EXPECT_EQ(d.m_changes.back(), QDate(2025, 7, 13));

        // A text that is no date stays as typed.
        tabInto(f);
        typeKeys("31.02.2025");
        key(f, Qt::Key_Tab);
        // The count stays at 2, so a text that is no date reports no change; entryProblem tells
        // why it is refused.
        EXPECT_EQ(f->text(), "31.02.2025");
        EXPECT_EQ(d.m_changes.size(), 2u);
        EXPECT_EQ(f->entryProblem(), pf::CheckedEntry::Problem::NoDate);
        d.press(pf::IdCancel);
    });
    dlg.doModal();
}

TEST(DateField, OkNamesAFieldThatHoldsNoDateOrTimeAndStaysOpen)
{
    struct Case
    {
        int id;
        const char *typed;
        // An empty message marks a text that OK must take.
        const char *message; // empty: taken
    } cases[] = {
        {DatesDlg::IdSampled, "31.02.2025",
         "Das Feld „Entnahmedatum“ enthält kein gültiges Datum: „31.02.2025“."},
        {DatesDlg::IdSampled, "", "Das Feld „Entnahmedatum“ enthält kein gültiges Datum: „“."},
        {DatesDlg::IdSampled, "3.13.25",
         "Das Feld „Entnahmedatum“ enthält kein gültiges Datum: „3.13.25“."},
        {DatesDlg::IdTime, "25:00", "Das Feld „Uhrzeit“ enthält keine gültige Uhrzeit: „25:00“."},
        {DatesDlg::IdTime, "", "Das Feld „Uhrzeit“ enthält keine gültige Uhrzeit: „“."},
        {DatesDlg::IdLast, "1.1.",
         "Das Feld „Letzte Prüfung“ enthält kein gültiges Datum: „1.1.“."},
        // An optional date may stay empty.
        {DatesDlg::IdLast, "", ""},
        {DatesDlg::IdLast, "24.8.25", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.typed);
        pf::MessageScript boxes;
        DatesDlg dlg;
        pf::ModalDriverScope scope([&](pf::ModalDialog &w) {
            auto &d = w.as<DatesDlg>();
            show(d);
            auto *field = d.controlAs<QLineEdit>(c.id);
            tabInto(field);
            // For an empty case, Delete removes the text that Tab selected, leaving the field
            // empty.
            if (*c.typed)
                typeKeys(QString::fromUtf8(c.typed));
            else
                key(field, Qt::Key_Delete);
            // Return acts as OK: the cases without a message end with IdOk without any button
            // being pressed.
            key(field, Qt::Key_Return);
            if (*c.message) {
                EXPECT_FALSE(d.hasEnded());
                EXPECT_EQ(field->text().toStdString(), c.typed);
                // After the refusal, the focus is back on the refused field.
                EXPECT_EQ(d.focusedControl(), c.id);
                // A box with OK only, nothing is stored.
                d.press(pf::IdCancel);
            }
        });
        const int result = dlg.doModal();
        if (*c.message) {
            EXPECT_EQ(result, pf::IdCancel);
            ASSERT_EQ(boxes.boxes().size(), 1u);
            // Only the first line of the box's text is compared.
            EXPECT_EQ(boxes.boxes()[0].text.substr(0, boxes.boxes()[0].text.find('\n')), c.message);
            EXPECT_EQ(dlg.m_sampled, QDate(2020, 1, 1));
        } else {
            EXPECT_EQ(result, pf::IdOk);
            EXPECT_TRUE(boxes.boxes().empty());
            // For an empty text, readDate gives a null date, which must then be stored.
            EXPECT_EQ(dlg.m_last, pf::readDate(QString::fromUtf8(c.typed)));
        }
    }
}

TEST(DateField, AFieldTheUserCannotReachOrReadOnlyIsNoFault)
{
    pf::MessageScript boxes;
    DatesDlg dlg;
    pf::ModalDriverScope scope([](pf::ModalDialog &w) {
        auto &d = w.as<DatesDlg>();
        // The time field is emptied and disabled, and the date field gets a text that is no date
        // and is made read-only; OK must pass both without a box.
        d.setText(DatesDlg::IdTime, "");
        d.enableControl(DatesDlg::IdTime, false);
        d.sampled()->setText("x");
        d.sampled()->setReadOnly(true);
        d.press(pf::IdOk);
    });
    EXPECT_EQ(dlg.doModal(), pf::IdOk);
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(DateField, TheCalendarButtonSetsTheChosenDate)
{
    DatesDlg dlg;
    pf::ModalDriverScope scope([](pf::ModalDialog &w) {
        auto &d = w.as<DatesDlg>();
        show(d);
        pf::DateField *f = d.sampled();
        d.m_changes.clear();
        tabInto(f);
        // F4 opens the calendar with the field's date selected and Monday as the first day of the
        // week.
        key(f, Qt::Key_F4);
        auto *calendar = f->findChild<QCalendarWidget *>();
        ASSERT_NE(calendar, nullptr);
        EXPECT_TRUE(calendar->isVisible());
        EXPECT_EQ(calendar->selectedDate(), QDate(2020, 1, 1));
        EXPECT_EQ(calendar->firstDayOfWeek(), Qt::Monday);
        // Activating a day closes the calendar, and the field shows and reports that day once.
        calendar->setSelectedDate(QDate(2020, 1, 15));
        emit calendar->activated(QDate(2020, 1, 15));
        EXPECT_FALSE(calendar->isVisible());
        EXPECT_EQ(f->text(), "15.01.2020");
        EXPECT_EQ(d.m_changes, std::vector<QDate>{QDate(2020, 1, 15)});
        // The button in the field opens it too; the time has none.
        ASSERT_NE(f->findChild<QToolButton *>(), nullptr);
        EXPECT_EQ(d.control(DatesDlg::IdTime)->findChild<QToolButton *>(), nullptr);
        d.press(pf::IdOk);
    });
    EXPECT_EQ(dlg.doModal(), pf::IdOk);
    EXPECT_EQ(dlg.m_sampled, QDate(2020, 1, 15));
}

TEST(DateField, TheFieldIsWideEnoughForItsText)
{
    DatesDlg dlg;
    pf::ModalDriverScope scope([](pf::ModalDialog &w) {
        auto &d = w.as<DatesDlg>();
        show(d);
        for (const int id : {DatesDlg::IdSampled, DatesDlg::IdTime}) {
            auto *f = d.controlAs<QLineEdit>(id);
            // These texts have the full length of a time and of a date.
            f->setText(id == DatesDlg::IdTime ? "00:00:00" : "00.00.0000");
            const int needed = f->fontMetrics().horizontalAdvance(f->text());
            // A text wider than the room scrolls, and the cursor then moves less than the text.
            f->home(false);
            const int start = cursorX(f);
            f->end(false);
            // If the field were narrower than its text, the text would scroll and the cursor would
            // travel less than the text's width, so a distance of at least needed shows that the
            // whole text fits.
            EXPECT_GE(cursorX(f) - start, needed) << id;
        }
        d.press(pf::IdCancel);
    });
    dlg.doModal();
}

} // namespace
