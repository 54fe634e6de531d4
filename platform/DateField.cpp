#include "DateField.h"

#include "platform/FieldLeaving.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStringList>
#include <algorithm>
#include <utility>

namespace pf {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The runs of digits of a text. Between two runs stands one separator mark, spaces beside it
// or spaces alone; two marks in a row, a mark at either end or any other character make the
// text no value.
bool digitGroups(const QString &text, QStringView marks, QStringList &groups)
{
    groups.clear();
    const QString t = text.trimmed();
    const qsizetype n = t.size();
    qsizetype i = 0;
    while (i < n) {
        if (!isDigit(t[i]))
            return false;
        const qsizetype start = i;
        while (i < n && isDigit(t[i]))
            ++i;
        groups << t.mid(start, i - start);
        if (i == n)
            break;
        int seen = 0;
        for (; i < n && !isDigit(t[i]); ++i) {
            if (marks.contains(t[i]))
                ++seen;
            else if (!t[i].isSpace())
                return false;
        }
        if (seen > 1 || i == n)
            return false;
    }
    return !groups.isEmpty();
}

QIcon calendarIcon(const QColor &ink)
{
    QPixmap bild(16, 16);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setPen(ink);
    p.drawRect(1, 2, 13, 12);
    p.fillRect(1, 2, 14, 3, ink);
    for (int zeile = 0; zeile < 3; ++zeile)
        for (int spalte = 0; spalte < 4; ++spalte)
            p.fillRect(3 + spalte * 3, 7 + zeile * 2 + zeile / 2, 2, 1, ink);
    return QIcon(bild);
}

// The years a typed day may have.
const QDate kFirstTyped(1900, 1, 1);
const QDate kLastTyped(2099, 12, 31);

int pageOf(QDate d)
{
    return d.year() * 12 + d.month() - 1;
}

} // namespace

// The calendar of a date field offers the days a typed day may have and the day the program
// put in, wherever that lies. The days between are drawn as unavailable: a click on one
// chooses nothing, and a move by key or by page that would land there goes on across them to
// the next day or page offered in its direction.
class FieldCalendar : public QCalendarWidget
{
public:
    explicit FieldCalendar(QWidget *parent) : QCalendarWidget(parent)
    {
        setWindowFlags(Qt::Popup);
        setFirstDayOfWeek(Qt::Monday);
        if (QWidget *tafel = findChild<QWidget *>(QStringLiteral("qt_calendar_calendarview"))) {
            tafel->installEventFilter(this);
            if (auto *sicht = qobject_cast<QAbstractScrollArea *>(tafel))
                sicht->viewport()->installEventFilter(this);
        }
        connect(this, &QCalendarWidget::currentPageChanged, this,
                [this](int jahr, int monat) { pageShown(jahr, monat); });
        connect(this, &QCalendarWidget::selectionChanged, this, [this] { selectionMoved(); });
    }

    // Opens on the day given (or today), the set day offered besides the typed years.
    void start(QDate setDay, QDate shown)
    {
        const QScopedValueRollback still(m_adjusting, true);
        m_gapBefore = m_gapAfter = QDate();
        if (setDay.isValid() && setDay < kFirstTyped) {
            m_gapBefore = setDay;
            m_gapAfter = kFirstTyped;
        } else if (setDay.isValid() && setDay > kLastTyped) {
            m_gapBefore = kLastTyped;
            m_gapAfter = setDay;
        }
        setDateRange(m_gapBefore.isValid() ? std::min(kFirstTyped, m_gapBefore) : kFirstTyped,
                     m_gapAfter.isValid() ? std::max(kLastTyped, m_gapAfter) : kLastTyped);
        setSelectedDate(offers(shown) ? shown : QDate::currentDate());
        m_chosen = selectedDate();
        setCurrentPage(m_chosen.year(), m_chosen.month());
        m_page = pageOf(m_chosen);
    }

    bool offers(QDate d) const
    {
        return d.isValid() && d >= minimumDate() && d <= maximumDate() && !inGap(d);
    }

protected:
    void paintCell(QPainter *painter, const QRect &rect, QDate date) const override
    {
        if (!inGap(date)) {
            QCalendarWidget::paintCell(painter, rect, date);
            return;
        }
        // As the calendar draws a day outside its range.
        painter->save();
        painter->fillRect(rect, palette().brush(QPalette::Disabled, QPalette::Base));
        painter->setPen(palette().color(QPalette::Disabled, QPalette::Text));
        painter->drawText(rect, Qt::AlignCenter, QString::number(date.day()));
        painter->restore();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            m_byMouse = true;
            break;
        case QEvent::KeyPress:
            m_byMouse = false;
            break;
        default:
            break;
        }
        return QCalendarWidget::eventFilter(watched, event);
    }

private:
    bool inGap(QDate d) const { return m_gapBefore.isValid() && d > m_gapBefore && d < m_gapAfter; }

    void pageShown(int jahr, int monat)
    {
        const int seite = jahr * 12 + monat - 1;
        const int vorher = std::exchange(m_page, seite);
        if (m_adjusting || !m_gapBefore.isValid() || seite <= pageOf(m_gapBefore) ||
            seite >= pageOf(m_gapAfter))
            return;
        // The page offered next in the direction of the move, with its day next to the days
        // between chosen, so that the page and the choice agree; a click on a day not offered
        // leaves the choice where it was.
        const QDate ziel = m_byMouse && inGap(selectedDate()) ? m_chosen
                           : seite > vorher                   ? m_gapAfter
                                                              : m_gapBefore;
        const QScopedValueRollback still(m_adjusting, true);
        setSelectedDate(ziel);
        m_chosen = ziel;
        m_page = pageOf(ziel);
    }

    void selectionMoved()
    {
        const QDate d = selectedDate();
        if (m_adjusting)
            return;
        if (!inGap(d)) {
            m_chosen = d;
            return;
        }
        // A click on a day not offered leaves the choice as it was.
        const QDate ziel = m_byMouse ? m_chosen : d > m_chosen ? m_gapAfter : m_gapBefore;
        const QScopedValueRollback still(m_adjusting, true);
        setSelectedDate(ziel);
        m_chosen = ziel;
        m_page = pageOf(ziel);
    }

    // The days not offered lie strictly between these two.
    QDate m_gapBefore, m_gapAfter;
    QDate m_chosen;
    int m_page = 0;
    bool m_byMouse = false;
    bool m_adjusting = false;
};

namespace {

// A day as readDate takes it; with anyYear a four-digit year outside 1900-2099 is read too.
QDate readDay(const QString &text, bool anyYear)
{
    QStringList g;
    if (!digitGroups(text, u".,/", g))
        return {};
    QString tag, monat, jahr;
    if (g.size() == 1 && (g[0].size() == 8 || g[0].size() == 6)) {
        tag = g[0].left(2);
        monat = g[0].mid(2, 2);
        jahr = g[0].mid(4);
    } else if (g.size() == 3 && g[0].size() <= 2 && g[1].size() <= 2 &&
               (g[2].size() == 2 || g[2].size() == 4)) {
        tag = g[0];
        monat = g[1];
        jahr = g[2];
    } else {
        return {};
    }
    int j = jahr.toInt();
    // Two-digit years: 00-79 are 2000-2079, 80-99 are 1980-1999. A typed four-digit year
    // outside 1900-2099 is taken for a slip of the finger.
    if (jahr.size() == 2)
        j += j < 80 ? 2000 : 1900;
    else if (!anyYear && (j < 1900 || j > 2099))
        return {};
    // Invalid for 31.02. or a month 13.
    return QDate(j, monat.toInt(), tag.toInt());
}

} // namespace

QDate readDate(const QString &text)
{
    return readDay(text, false);
}

QTime readTime(const QString &text)
{
    QStringList g;
    if (!digitGroups(text, u":.,", g))
        return {};
    QString h, m, s = QStringLiteral("00");
    if (g.size() == 1) {
        const QString &z = g[0];
        if (z.size() == 3 || z.size() == 4) {
            h = z.left(z.size() - 2);
            m = z.right(2);
        } else if (z.size() == 6) {
            h = z.left(2);
            m = z.mid(2, 2);
            s = z.mid(4);
        } else {
            return {};
        }
    } else if ((g.size() == 2 || g.size() == 3) && g[0].size() <= 2 && g[1].size() == 2 &&
               (g.size() == 2 || g[2].size() == 2)) {
        // Minutes and seconds with two digits: "8:5" could mean 8:05 or 8:50.
        h = g[0];
        m = g[1];
        if (g.size() == 3)
            s = g[2];
    } else {
        return {};
    }
    return QTime(h.toInt(), m.toInt(), s.toInt());
}

QString showDate(QDate date)
{
    return date.isValid() ? date.toString(u"dd.MM.yyyy") : QString();
}

QString showTime(QTime time)
{
    return time.isValid() ? time.toString(u"HH:mm:ss") : QString();
}

TypedField::TypedField(Problem fault, QString widest, QWidget *parent)
    : QLineEdit(parent), m_fault(fault), m_widest(std::move(widest))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Return takes the value before the dialog sees the key. (Not on editingFinished: that
    // comes also when another window takes the keys for a while, and the text must stay.)
    connect(this, &QLineEdit::returnPressed, this, &TypedField::leave);
}

CheckedEntry::Problem TypedField::entryProblem() const
{
    if (isReadOnly())
        return Problem::None;
    if (text().trimmed().isEmpty())
        return m_optional ? Problem::None : m_fault;
    return shownForm(text()).isEmpty() ? m_fault : Problem::None;
}

QSize TypedField::sizeHint() const
{
    // The line edit's own hint, with its room for 17 characters swapped for the widest text
    // and a digit to spare on either side; frame, margins and buttons stay as it counts them.
    QSize s = QLineEdit::sizeHint();
    const QFontMetrics fm = fontMetrics();
    s.setWidth(s.width() - fm.horizontalAdvance(u'x') * 17 + fm.horizontalAdvance(m_widest) +
               fm.horizontalAdvance(u'0') * 2);
    return s;
}

QSize TypedField::minimumSizeHint() const
{
    return sizeHint();
}

void TypedField::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // The click that brings the focus would place the cursor in the middle of the value.
    m_selectOnRelease = event->reason() == Qt::MouseFocusReason;
}

void TypedField::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    // A selection dragged with that click stays.
    if (std::exchange(m_selectOnRelease, false) && !hasSelectedText())
        selectAll();
}

void TypedField::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // A popup (the calendar, a context menu) takes the focus only for a moment.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::PopupFocusReason)
        return;
    // The keys come back here and go on with the text as typed; it shows its form once left.
    // Another window takes nothing from it: a day typed half ("15.10.20" on the way to 2026)
    // would be taken as another day and move the days that follow it. The menu bar's commands
    // read the value as it stands.
    if (keysComeBack(this, reason)) {
        if (reason == Qt::MenuBarFocusReason && !isReadOnly())
            taken();
        return;
    }
    leave();
}

void TypedField::leave()
{
    if (isReadOnly())
        return;
    const QString shown = shownForm(text());
    if (!shown.isEmpty() && shown != text())
        setText(shown);
    taken();
}

DateField::DateField(QWidget *parent)
    : TypedField(Problem::NoDate, QStringLiteral("00.00.0000"), parent)
{
}

QDate DateField::date() const
{
    if (isSetDay(text()))
        return m_setDate;
    return readDate(text());
}

void DateField::setDate(QDate date)
{
    m_setDate = date.isValid() ? date : QDate();
    m_hasStoredText = false;
    m_storedText.clear();
    setText(showDate(date));
    take(date.isValid() ? date : QDate());
}

void DateField::setStoredText(const QString &text)
{
    m_setDate = QDate();
    m_storedText = text;
    m_hasStoredText = true;
    setText(text);
    take(QDate());
}

bool DateField::isSetDay(const QString &text) const
{
    // The set day in any spelling the field reads is that day, whatever its year.
    return m_setDate.isValid() &&
           (text.trimmed() == showDate(m_setDate) || readDay(text, true) == m_setDate);
}

bool DateField::holdsStoredText() const
{
    return m_hasStoredText && text().trimmed() == m_storedText.trimmed();
}

CheckedEntry::Problem DateField::entryProblem() const
{
    if (!isReadOnly() && holdsStoredText())
        return Problem::None;
    return TypedField::entryProblem();
}

void DateField::take(QDate date)
{
    if (date == m_date)
        return;
    m_date = date;
    emit dateChanged(date);
}

QString DateField::shownForm(const QString &text) const
{
    if (m_hasStoredText && text.trimmed() == m_storedText.trimmed())
        return m_storedText;
    if (isSetDay(text))
        return showDate(m_setDate);
    return showDate(readDate(text));
}

void DateField::taken()
{
    // A text that is no date holds no date: the date it held before, typed again, is a change.
    if (const QDate d = date(); d.isValid())
        take(d);
    else
        m_date = QDate();
}

void DateField::setCalendarPopup(bool on)
{
    if (on == (m_calendarButton != nullptr))
        return;
    if (!on) {
        removeAction(m_calendarButton);
        delete m_calendarButton;
        m_calendarButton = nullptr;
        return;
    }
    m_calendarButton =
        addAction(calendarIcon(palette().color(QPalette::Text)), QLineEdit::TrailingPosition);
    m_calendarButton->setToolTip(QStringLiteral("Kalender"));
    connect(m_calendarButton, &QAction::triggered, this, &DateField::openCalendar);
    updateGeometry();
}

void DateField::keyPressEvent(QKeyEvent *event)
{
    // The keys of a date picker's calendar.
    if (m_calendarButton &&
        (event->key() == Qt::Key_F4 ||
         (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier)))) {
        openCalendar();
        return;
    }
    TypedField::keyPressEvent(event);
}

void DateField::openCalendar()
{
    if (isReadOnly() || !isEnabled())
        return;
    if (!m_calendar) {
        m_calendar = new FieldCalendar(this);
        const auto choose = [this](QDate d) {
            // A day the calendar draws as unavailable is no choice.
            if (!m_calendar->offers(d))
                return;
            m_calendar->hide();
            // Chosen counts as typed: a far-off year is checked as a typed one is, and the day
            // the program put in stays the one that passes untouched.
            setText(showDate(d));
            taken();
            setFocus(Qt::OtherFocusReason);
            // Back in the field as after Tab: a date typed now replaces the chosen one.
            selectAll();
        };
        connect(m_calendar, &QCalendarWidget::clicked, this, choose);
        connect(m_calendar, &QCalendarWidget::activated, this, choose);
    }
    m_calendar->start(m_setDate, date());
    m_calendar->adjustSize();
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen *s = screen()) {
        const QRect room = s->availableGeometry();
        if (at.y() + m_calendar->height() > room.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - m_calendar->height());
        at.setX(std::clamp(at.x(), room.left(),
                           std::max(room.left(), room.right() - m_calendar->width())));
    }
    m_calendar->move(at);
    m_calendar->show();
    m_calendar->setFocus(Qt::PopupFocusReason);
}

TimeField::TimeField(QWidget *parent)
    : TypedField(Problem::NoTime, QStringLiteral("00:00:00"), parent)
{
}

void TimeField::setTime(QTime time)
{
    setText(showTime(time));
    const QTime t = time.isValid() ? time : QTime();
    if (t != m_time) {
        m_time = t;
        emit timeChanged(t);
    }
}

QString TimeField::shownForm(const QString &text) const
{
    return showTime(readTime(text));
}

void TimeField::taken()
{
    // As with a date: a text that is no time holds none.
    const QTime t = time();
    if (!t.isValid())
        m_time = QTime();
    else if (t != m_time) {
        m_time = t;
        emit timeChanged(t);
    }
}

} // namespace pf
