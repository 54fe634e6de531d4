/*
 * Keeps, for one window (m_self), a list of Control records: the id, kind and widget of each
 * control added, plus what its edit state needs. The add methods create a Qt widget and pass it to
 * registerControl, which stores the record and has wire connect the widget's signals, through the
 * Relay object, to notify, which forwards to dispatch and onCommand unless m_held is nonzero. The
 * getters and setters look a control up by id and switch on its kind. m_programmatic is raised
 * around changes the program makes, so that handlers can tell them from the user's. Before a
 * window keeps its entries, entryFault checks date and time fields and text that cp1252 cannot
 * hold, names the field from the label laid out beside it, and reportEntryFault shows the fault
 * through a replaceable hook or a message box.
 */
#include "platform/Controls.h"

#include "platform/Codec.h"
#include "platform/EntryValidator.h"
#include "platform/FieldLeaving.h"
#include "platform/Fonts.h"
#include "platform/MessageBox.h"
#include "platform/NumberEntry.h"
#include "platform/OpeningField.h"
#include "platform/Timer.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolTip>
#include <QTreeWidget>
#include <QValidator>
#include <QVariant>
#include <algorithm>
#include <utility>

namespace pf {

namespace {

// Replaced through setTranslateHook; translate calls a copy of it.
TranslateHook g_translateHook;
// Empty by default, in which case reportEntryFault shows a message box instead.
EntryReporter g_entryReporter;
// Consulted by lookedUp; while empty, each note keeps the German text it was given.
TextLookup g_textLookup;

// The hook receives both the id and the German text, so it can fall back on the text when it knows
// no other for the id.
std::string lookedUp(int id, std::string_view german)
{
    return g_textLookup ? g_textLookup(id, german) : std::string(german);
}

// Copies exactly text.size() bytes, so a view that does not end in a null character converts
// correctly.
QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Gives the text as UTF-8, the form qs reads back.
std::string fromQ(const QString &text)
{
    return text.toStdString();
}

// Multi-line edits hold LF; the rest of the system expects CR LF.
QString toEditLines(std::string_view text)
{
    // CR LF is replaced before a lone CR, so "a\r\nb" becomes "a\nb" and not "a\n\nb".
    QString s = qs(text);
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // A lone CR left by other sources also becomes a line break: "a\rb" becomes "a\nb".
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

// Every LF becomes CR LF: the edit's "a\nb" is handed out as "a\r\nb".
std::string fromEditLines(QString text)
{
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return fromQ(text);
}

// Trims only the end; setText uses it to compare a remark while ignoring empty lines at its end,
// since isSpace also matches line breaks.
QString withoutTrailingSpace(QString text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

// Typed or pasted text may hold a letter and its accent as two characters; the stored files
// know only the composed letter.
QString composed(const QString &text)
{
    // Text whose every code unit lies below U+0300, where the combining marks begin, holds no mark
    // to combine and is returned unchanged without normalising; surrogates lie above, so they also
    // take the slow path.
    for (const QChar c : text)
        if (c.unicode() >= 0x300) {
            // Form C joins a letter with its accent, so "e" followed by U+0301 becomes the single
            // "é".
            QString result = text.normalized(QString::NormalizationForm_C);
            // Half of a pair (from a clipboard or an input method) would silently become '?' in
            // UTF-8; as the replacement character it is named like any other that cannot be
            // stored.
            for (qsizetype i = 0; i < result.size(); ++i) {
                // A complete high and low pair is skipped as a whole; any surrogate found alone is
                // replaced by U+FFFD.
                if (result[i].isHighSurrogate() && i + 1 < result.size() &&
                    result[i + 1].isLowSurrogate())
                    ++i;
                else if (result[i].isSurrogate())
                    result[i] = QChar::ReplacementCharacter;
            }
            // The first code unit that qualifies decides; the whole string is handled at once.
            return result;
        }
    return text;
}

// A field that cannot be typed into shows the window's colour, not the paper white of entries.
void showReadOnly(QWidget *edit, bool on)
{
    // The property marks a field whose look this function changed, so turning the look off touches
    // only such fields.
    constexpr const char *kShown = "pfReadOnlyLook";
    if (!on && !edit->property(kShown).toBool())
        return; // never changed: the edit keeps its own palette
    // Both brushes come from the parent's palette, so the field matches the surface around it;
    // without a parent a default palette is used.
    QPalette p = edit->palette();
    const QPalette basis = edit->parentWidget() ? edit->parentWidget()->palette() : QPalette();
    // On: the entry's base takes the window colour; off: it takes the parent's entry colour back.
    p.setBrush(QPalette::Base, on ? basis.brush(QPalette::Window) : basis.brush(QPalette::Base));
    edit->setPalette(p);
    edit->setProperty(kShown, on);
}

// A control the user could not reach: press, choose and type refuse it, and entryFault does not
// check it.
bool reachable(const QWidget *w, const QWidget *window)
{
    return w && w->isEnabled() && w->isVisibleTo(window);
}

} // namespace

// Returns the previous hook so a caller can put it back when done.
TranslateHook setTranslateHook(TranslateHook hook)
{
    TranslateHook previous = std::move(g_translateHook);
    g_translateHook = std::move(hook);
    return previous;
}

PaintArea::PaintArea(QWidget *parent) : QWidget(parent) {}

// Schedules a repaint so the new painter draws at once.
void PaintArea::setPainter(Painter painter)
{
    m_painter = std::move(painter);
    update();
}

// Stores the text that text() returns for a paint area; the repaint lets a painter that shows it
// draw it anew.
void PaintArea::setText(std::string_view text)
{
    m_text = std::string(text);
    update();
}

// Without a painter nothing is drawn.
void PaintArea::paintEvent(QPaintEvent *)
{
    if (!m_painter)
        return;
    QPainter painter(this);
    m_painter(painter, rect());
}

// Receives the controls' signals and focus events; it dies first with the host, which cuts
// every connection before the widgets go.
class ControlHost::Relay : public QObject
{
public:
    // Holds only a reference; the host owns the relay.
    explicit Relay(ControlHost &host) : m_host(host) {}

    // Hands each focus loss, with its reason, to the host; false lets the widget still handle the
    // event itself.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut)
            m_host.focusLeaves(qobject_cast<QWidget *>(watched),
                               static_cast<QFocusEvent *>(event)->reason());
        return false;
    }

private:
    ControlHost &m_host;
};

// The timers report each firing by id to onTimer, which a derived window overrides.
ControlHost::ControlHost(QWidget *self, int templateId)
    : m_self(self), m_templateId(templateId), m_relay(std::make_unique<Relay>(*this)),
      m_timers(std::make_unique<Timers>([this](int id) { onTimer(id); }))
{
}

// Defined in this file, after Relay, because unique_ptr's deleter needs Relay's complete type.
ControlHost::~ControlHost() = default;

std::string ControlHost::caption() const
{
    return fromQ(m_self->windowTitle());
}

void ControlHost::setCaption(std::string_view text)
{
    m_self->setWindowTitle(qs(text));
}

// Widgets created elsewhere without a parent are adopted by the window; one already parented keeps
// its parent.
void ControlHost::registerControl(int id, ControlKind kind, QWidget *widget)
{
    if (!widget->parentWidget())
        widget->setParent(m_self);
    // An editable combo box of its own class (a list of recent entries) is typed into like any
    // other: its text is composed, and OK checks it.
    if (auto *combo = qobject_cast<QComboBox *>(widget);
        kind == ControlKind::Custom && combo && combo->isEditable())
        kind = ControlKind::Combo;
    // The record is appended, and callers such as addEdit and addRadio complete it afterwards
    // through m_controls.back().
    Control control;
    control.id = id;
    control.kind = kind;
    control.widget = widget;
    m_controls.push_back(std::move(control));
    // The handlers wire connects capture only the id and look the record up again with find each
    // time, so no handler keeps a reference into m_controls as it grows.
    wire(m_controls.back());
}

// Connects each kind's signals with the relay as context object, so every connection ends when the
// relay is destroyed. Static, group, paint and custom controls get no signals.
void ControlHost::wire(Control &control)
{
    const int id = control.id;
    Relay *relay = m_relay.get();
    QWidget *w = control.widget;
    switch (control.kind) {
    case ControlKind::Button:
    case ControlKind::Check:
    case ControlKind::Radio:
        // Buttons, check boxes and radio buttons all report a click as Clicked.
        QObject::connect(static_cast<QAbstractButton *>(w), &QAbstractButton::clicked, relay,
                         [this, id] { notify(id, Notify::Clicked); });
        break;
    case ControlKind::Edit:
        // The filter feeds focus loss to focusLeaves.
        w->installEventFilter(relay);
        if (auto *line = qobject_cast<QLineEdit *>(w)) {
            // textChanged fires for the program's changes as well as the user's, so the window
            // hears of both.
            QObject::connect(line, &QLineEdit::textChanged, relay,
                             [this, id] { notify(id, Notify::EditChanged); });
            // textEdited fires only for the user's typing: the field now holds his own text, and
            // the text it handed over is no longer kept.
            QObject::connect(line, &QLineEdit::textEdited, relay, [this, id] {
                if (Control *c = find(id)) {
                    c->typed = true;
                    c->kept = false;
                }
            });
        } else if (auto *multi = qobject_cast<QPlainTextEdit *>(w)) {
            // A plain text edit has no signal for typing alone, so m_programmatic, raised by
            // putText, tells the program's changes from the user's.
            QObject::connect(multi, &QPlainTextEdit::textChanged, relay, [this, id, multi] {
                Control *c = find(id);
                if (c) {
                    const QString now = multi->toPlainText();
                    // The cut text notifies again.
                    if (m_programmatic == 0 && cutToLimit(multi, c->shown, c->limit))
                        return;
                    c->shown = now;
                }
                // Text the program sets does not count as typed.
                if (c && m_programmatic == 0) {
                    c->typed = true;
                    c->kept = false;
                }
                // Unlike the list box, this notifies for the program's changes too.
                notify(id, Notify::EditChanged);
            });
        }
        break;
    case ControlKind::Combo: {
        // activated fires only for the user's choice, so setCurrentIndex notifies nothing; choose
        // dispatches SelChanged itself.
        auto *combo = static_cast<QComboBox *>(w);
        w->installEventFilter(relay);
        QObject::connect(combo, &QComboBox::activated, relay,
                         [this, id] { notify(id, Notify::SelChanged); });
        // The focus of an editable combo box sits in its inner line edit, so that edit gets the
        // focus filter and its own typing signal.
        if (QLineEdit *edit = combo->lineEdit()) {
            edit->installEventFilter(relay);
            QObject::connect(edit, &QLineEdit::textEdited, relay,
                             [this, id] { notify(id, Notify::EditChanged); });
        }
        break;
    }
    case ControlKind::ListBox: {
        // Changes made while m_programmatic is raised (setText, insertItem, setCurrentIndex and
        // others) are not reported.
        auto *list = static_cast<QListWidget *>(w);
        QObject::connect(list, &QListWidget::itemSelectionChanged, relay, [this, id] {
            if (m_programmatic == 0)
                notify(id, Notify::SelChanged);
        });
        QObject::connect(list, &QListWidget::itemDoubleClicked, relay,
                         [this, id] { notify(id, Notify::DoubleClicked); });
        break;
    }
    case ControlKind::ListView: {
        // Here no counter guards the signal, so the program's selection changes are reported too;
        // choose relies on that.
        auto *tree = static_cast<QTreeWidget *>(w);
        QObject::connect(tree, &QTreeWidget::itemSelectionChanged, relay,
                         [this, id] { notify(id, Notify::SelChanged); });
        QObject::connect(tree, &QTreeWidget::itemDoubleClicked, relay,
                         [this, id] { notify(id, Notify::DoubleClicked); });
        break;
    }
    default:
        break;
    }
}

// Entries whose widget pointer reads null are skipped, so the id of a destroyed widget finds
// nothing; with duplicate ids the first entry found wins.
const ControlHost::Control *ControlHost::find(int id) const
{
    for (const Control &c : m_controls)
        if (c.id == id && c.widget)
            return &c;
    return nullptr;
}

// One lookup for both: the const version does the work.
ControlHost::Control *ControlHost::find(int id)
{
    return const_cast<Control *>(std::as_const(*this).find(id));
}

// Matches the widget itself only, not its inner parts; ownerOf walks up to the registered widget.
const ControlHost::Control *ControlHost::findWidget(const QWidget *widget) const
{
    if (!widget)
        return nullptr;
    for (const Control &c : m_controls)
        if (c.widget == widget)
            return &c;
    return nullptr;
}

// Registered like any control, so text() and setText() reach the label by id.
QLabel *ControlHost::addStatic(int id, std::string_view text)
{
    auto *label = new QLabel(qs(text), m_self);
    // Markup such as "<t>" is ours, not HTML.
    label->setTextFormat(Qt::PlainText);
    registerControl(id, ControlKind::Static, label);
    return label;
}

namespace {

// Decides, per refused key, between the bell alone, the note on too many digits and the note on
// what a number may hold; the last depends on whether a minus sign is allowed.
void noteRefusedNumbers(QLineEdit *line, bool sign, QObject *context)
{
    // A refused key would vanish without a trace and the digits close up around it: the
    // bell, and a note at the field for a lab whose speakers are off.
    QObject::connect(line, &QLineEdit::inputRejected, context, [line, sign] {
        // A field that is full says so by the bell alone: the key was a good one.
        if (EntryValidator::refusedForLength(line->validator())) {
            QApplication::beep();
            return;
        }
        if (EntryValidator::refusedForDigits(line->validator())) {
            noteRefusedEntry(line, lookedUp(7468, "Hier höchstens 15 Ziffern: so genau "
                                                  "wiegt und misst kein Gerät."));
            return;
        }
        noteRefusedEntry(
            line,
            sign ? lookedUp(7465, "Hier nur eine Zahl: Ziffern, ein Komma und ein Minus davor.")
                 : lookedUp(7464, "Hier nur eine Zahl: Ziffern und ein Komma."));
    });
}

} // namespace

// A multi-line edit ignores EditNumber; only a single-line field becomes a number field.
QWidget *ControlHost::addEdit(int id, unsigned style)
{
    QWidget *w;
    if (style & EditMultiLine) {
        auto *edit = new QPlainTextEdit(m_self);
        // Tab moves to the next control instead of inserting a tab character.
        edit->setTabChangesFocus(true);
        w = edit;
    } else {
        w = new QLineEdit(m_self);
    }
    registerControl(id, ControlKind::Edit, w);
    if (!(style & EditMultiLine) && (style & EditNumber)) {
        // number is set after registerControl because applyValidator reads it from the record just
        // appended.
        m_controls.back().number = style & (EditNumber | EditSigned);
        applyValidator(m_controls.back());
        // The relay is the connection's context, so the note stops with the host.
        noteRefusedNumbers(static_cast<QLineEdit *>(w), style & EditSigned, m_relay.get());
    }
    if (style & EditReadOnly)
        setReadOnly(id, true);
    return w;
}

// For line edits outside a ControlHost: the validator gets no length limit (0), replaces any
// validator already set, and the line itself is the context of the refusal note.
void makeNumberEntry(QLineEdit *line, bool sign)
{
    delete line->validator();
    line->setValidator(new EntryValidator(0, sign ? EditNumber | EditSigned : EditNumber, line));
    noteRefusedNumbers(line, sign, line);
}

QPushButton *ControlHost::addButton(int id, std::string_view text)
{
    auto *button = new QPushButton(qs(text), m_self);
    // The default button is the one Enter presses.
    if (id == IdOk)
        button->setDefault(true);
    registerControl(id, ControlKind::Button, button);
    return button;
}

QCheckBox *ControlHost::addCheck(int id, std::string_view text, bool triState)
{
    auto *box = new QCheckBox(qs(text), m_self);
    box->setTristate(triState);
    registerControl(id, ControlKind::Check, box);
    return box;
}

// Radio buttons added one after another share a group unless startsGroup is set; anything else in
// between ends it. Added as A (starting), B, a check box, then C: A and B share a group, C gets a
// new one.
QRadioButton *ControlHost::addRadio(int id, std::string_view text, bool startsGroup)
{
    auto *radio = new QRadioButton(qs(text), m_self);
    // Exclusivity is left to the QButtonGroup, which setCheck and setRadioIndex switch off and on.
    radio->setAutoExclusive(false);
    QButtonGroup *group = nullptr;
    if (!startsGroup && !m_controls.empty() && m_controls.back().kind == ControlKind::Radio)
        group = m_controls.back().group;
    if (!group)
        group = new QButtonGroup(m_self);
    group->addButton(radio);
    registerControl(id, ControlKind::Radio, radio);
    // Stored after registerControl because the record exists only from then on.
    m_controls.back().group = group;
    return radio;
}

QComboBox *ControlHost::addCombo(int id, ComboStyle style)
{
    auto *combo = new QComboBox(m_self);
    // Only DropDown can be typed into; the other style offers the items alone.
    if (style == ComboStyle::DropDown) {
        combo->setEditable(true);
        // Typing never adds items of its own.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setCompleter(nullptr);
    }
    registerControl(id, ControlKind::Combo, combo);
    return combo;
}

QListWidget *ControlHost::addListBox(int id, bool multiSelect)
{
    auto *list = new QListWidget(m_self);
    list->setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection
                                       : QAbstractItemView::SingleSelection);
    registerControl(id, ControlKind::ListBox, list);
    return list;
}

ListView::ListView(QWidget *parent) : QTreeWidget(parent) {}

// Wide enough for every column's header section, both frame edges and a vertical scroll bar, if
// Qt's own hint is narrower.
QSize ListView::sizeHint() const
{
    QSize hint = QTreeWidget::sizeHint();
    const int columns = header()->length() + 2 * frameWidth() +
                        style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    hint.setWidth(std::max(hint.width(), columns));
    return hint;
}

ListView *ControlHost::addListView(int id, bool multiSelect)
{
    auto *tree = new ListView(m_self);
    tree->setRootIsDecorated(false);
    tree->setUniformRowHeights(true);
    tree->setAllColumnsShowFocus(true);
    // The list view starts without columns; addColumn adds them one by one.
    tree->setColumnCount(0);
    tree->setHeaderLabels({});
    // Stored column widths must come back as they were, so no column stretches.
    tree->header()->setStretchLastSection(false);
    // Extended selection allows several rows with Shift and Ctrl.
    tree->setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection
                                       : QAbstractItemView::SingleSelection);
    registerControl(id, ControlKind::ListView, tree);
    return tree;
}

QGroupBox *ControlHost::addGroup(int id, std::string_view text)
{
    auto *group = new QGroupBox(qs(text), m_self);
    registerControl(id, ControlKind::Group, group);
    return group;
}

PaintArea *ControlHost::addPaintArea(int id, PaintArea::Painter painter)
{
    auto *area = new PaintArea(m_self);
    area->setPainter(std::move(painter));
    registerControl(id, ControlKind::Paint, area);
    return area;
}

// The row is returned, not placed: the caller puts it into its layout. Both buttons are registered
// under IdOk and IdCancel.
QHBoxLayout *ControlHost::addOkCancel()
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(addButton(IdOk, "OK"));
    row->addWidget(addButton(IdCancel, "Abbrechen"));
    return row;
}

// Null for an unknown id or a destroyed widget.
QWidget *ControlHost::control(int id) const
{
    const Control *c = find(id);
    return c ? c->widget.data() : nullptr;
}

ControlKind ControlHost::kind(int id) const
{
    const Control *c = find(id);
    // An unknown id answers Custom, the same as a registered custom control.
    return c ? c->kind : ControlKind::Custom;
}

std::vector<int> ControlHost::controlIds() const
{
    std::vector<int> ids;
    // Ids whose widget is gone are left out.
    for (const Control &c : m_controls)
        if (c.widget)
            ids.push_back(c.id);
    return ids;
}

// Reads by kind; edits and combo boxes give composed text, and a list view has no single text and
// gives an empty string.
std::string ControlHost::text(int id) const
{
    const Control *c = find(id);
    if (!c)
        return {};
    QWidget *w = c->widget;
    switch (c->kind) {
    case ControlKind::Static:
        return fromQ(static_cast<QLabel *>(w)->text());
    case ControlKind::Edit:
        // A field that handed its text over and still shows it as typed gives what it handed.
        if (auto *line = qobject_cast<QLineEdit *>(w))
            return fromQ(c->kept                 ? composed(c->handed)
                         : c->number && c->typed ? numberWithPoint(line->text())
                                                 : composed(line->text()));
        // A multi-line field's LF breaks become CR LF.
        return fromEditLines(
            composed(c->kept ? c->handed : static_cast<QPlainTextEdit *>(w)->toPlainText()));
    case ControlKind::Button:
    case ControlKind::Check:
    case ControlKind::Radio:
        return fromQ(static_cast<QAbstractButton *>(w)->text());
    case ControlKind::Combo:
        return fromQ(composed(static_cast<QComboBox *>(w)->currentText()));
    case ControlKind::ListBox: {
        // The current item counts even when it is not selected.
        QListWidgetItem *item = static_cast<QListWidget *>(w)->currentItem();
        return item ? fromQ(item->text()) : std::string();
    }
    case ControlKind::Group:
        return fromQ(static_cast<QGroupBox *>(w)->title());
    case ControlKind::Paint:
        return static_cast<PaintArea *>(w)->text();
    case ControlKind::Custom: {
        // A custom widget without a "text" property gives an empty string.
        QVariant v = w->property("text");
        return v.isValid() ? fromQ(v.toString()) : std::string();
    }
    case ControlKind::ListView:
        break;
    }
    return {};
}

// Writes by kind; for an edit the user's own typing may take precedence over the text set.
void ControlHost::setText(int id, std::string_view text)
{
    Control *c = find(id);
    if (!c)
        return;
    QWidget *w = c->widget;
    switch (c->kind) {
    case ControlKind::Static:
        static_cast<QLabel *>(w)->setText(qs(text));
        break;
    case ControlKind::Edit: {
        auto *line = qobject_cast<QLineEdit *>(w);
        // A line edit takes the text as given; a multi-line edit gets its CR LF converted to LF.
        const QString shown = line ? qs(text) : toEditLines(text);
        // What the field handed over, set again while the user is still in it (a window that
        // fills all its fields anew): he goes on with his own text where he left it. A remark
        // may come back with the empty lines it holds at its end.
        if (c->kept && typingGoesOn(w) &&
            (line ? shown == c->handed
                  : withoutTrailingSpace(shown) == withoutTrailingSpace(c->handed))) {
            // The widget is left alone, only the handed text is updated, so a remark given back
            // with different trailing empty lines replaces the copy kept.
            c->handed = shown;
            break;
        }
        // Any other text ends the user's claim on the field: it is no longer typed or kept.
        c->typed = false;
        c->kept = false;
        putText(*c, shown);
        break;
    }
    case ControlKind::Button:
    case ControlKind::Check:
    case ControlKind::Radio:
        static_cast<QAbstractButton *>(w)->setText(qs(text));
        break;
    case ControlKind::Combo: {
        auto *combo = static_cast<QComboBox *>(w);
        // An editable combo box shows any text; a fixed one selects the item with exactly that
        // text, or none (-1) when no item has it.
        if (combo->isEditable())
            combo->setEditText(qs(text));
        else
            combo->setCurrentIndex(combo->findText(qs(text), Qt::MatchExactly));
        break;
    }
    case ControlKind::ListBox: {
        auto *list = static_cast<QListWidget *>(w);
        const auto found = list->findItems(qs(text), Qt::MatchExactly);
        // The counter keeps this change from being reported as SelChanged; text no item has leaves
        // no current row.
        ++m_programmatic;
        list->setCurrentRow(found.isEmpty() ? -1 : list->row(found.front()));
        --m_programmatic;
        break;
    }
    case ControlKind::Group:
        static_cast<QGroupBox *>(w)->setTitle(qs(text));
        break;
    case ControlKind::Paint:
        static_cast<PaintArea *>(w)->setText(text);
        break;
    case ControlKind::Custom:
        // Only a widget that already has a "text" property is set, so none is added to the others.
        if (w->property("text").isValid())
            w->setProperty("text", qs(text));
        break;
    case ControlKind::ListView:
        break;
    }
}

void ControlHost::enableControl(int id, bool enable)
{
    if (QWidget *w = control(id))
        w->setEnabled(enable);
}

bool ControlHost::controlEnabled(int id) const
{
    QWidget *w = control(id);
    return w && w->isEnabled();
}

void ControlHost::showControl(int id, bool show)
{
    if (QWidget *w = control(id))
        w->setVisible(show);
}

bool ControlHost::controlShown(int id) const
{
    QWidget *w = control(id);
    // Visibility within the window, so the answer holds even while the window itself is hidden.
    return w && w->isVisibleTo(m_self);
}

void ControlHost::focusControl(int id)
{
    // The program sends the user there to type a value: what he types replaces the old one.
    if (QWidget *w = control(id)) {
        w->setFocus(Qt::OtherFocusReason);
        // The field's content is selected, so the first key typed replaces it.
        selectForTyping(w);
    }
}

int ControlHost::focusedControl() const
{
    // A hidden window still remembers which child gets the focus once it shows.
    for (QWidget *w = m_self->window()->focusWidget(); w && w != m_self; w = w->parentWidget())
        if (const Control *c = findWidget(w))
            return c->id;
    return 0;
}

// An editable combo box becomes read-only through its line edit, without the window colour; a
// fixed combo box is unaffected.
void ControlHost::setReadOnly(int id, bool on)
{
    QWidget *w = control(id);
    if (auto *line = qobject_cast<QLineEdit *>(w)) {
        line->setReadOnly(on);
        showReadOnly(line, on);
    } else if (auto *multi = qobject_cast<QPlainTextEdit *>(w)) {
        multi->setReadOnly(on);
        showReadOnly(multi, on);
    } else if (auto *combo = qobject_cast<QComboBox *>(w); combo && combo->lineEdit())
        combo->lineEdit()->setReadOnly(on);
}

bool ControlHost::readOnly(int id) const
{
    QWidget *w = control(id);
    if (auto *line = qobject_cast<QLineEdit *>(w))
        return line->isReadOnly();
    if (auto *multi = qobject_cast<QPlainTextEdit *>(w))
        return multi->isReadOnly();
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return !combo->lineEdit() || combo->lineEdit()->isReadOnly();
    return false;
}

void ControlHost::setLimit(int id, int characters)
{
    Control *c = find(id);
    if (!c)
        return;
    // Zero or a negative count means no limit.
    c->limit = characters > 0 ? characters : 0;
    applyValidator(*c);
}

// The validator goes on the line edit, or on an editable combo box's inner line edit; a multi-line
// edit has none and is cut by cutToLimit instead.
void ControlHost::applyValidator(Control &c)
{
    QLineEdit *line = qobject_cast<QLineEdit *>(c.widget.data());
    if (auto *combo = qobject_cast<QComboBox *>(c.widget.data()))
        line = combo->lineEdit();
    if (!line)
        return;
    // The old validator is deleted before the new one is set, and none is set when there is
    // neither a limit nor a number.
    delete line->validator();
    line->setValidator(c.limit > 0 || c.number ? new EntryValidator(c.limit, c.number, line)
                                               : nullptr);
}

int ControlHost::lineCount(int id) const
{
    const Control *c = find(id);
    if (!c || c->kind != ControlKind::Edit)
        return 0;
    // Kept text is counted from what was handed over: "a\nb" gives 2.
    if (c->kept)
        return int(c->handed.count(u'\n')) + 1;
    if (auto *multi = qobject_cast<QPlainTextEdit *>(c->widget.data()))
        return multi->document()->blockCount();
    // A line edit has one line, empty or not.
    return 1;
}

std::string ControlHost::line(int id, int index) const
{
    const Control *c = find(id);
    if (!c || c->kind != ControlKind::Edit || index < 0)
        return {};
    if (auto *multi = qobject_cast<QPlainTextEdit *>(c->widget.data())) {
        if (c->kept) {
            // Kept text is split at LF, so an index past its lines gives an empty string.
            const QStringList lines = c->handed.split(u'\n');
            return index < lines.size() ? fromQ(lines[index]) : std::string();
        }
        QTextBlock block = multi->document()->findBlockByNumber(index);
        return block.isValid() ? fromQ(block.text()) : std::string();
    }
    return index == 0 ? text(id) : std::string();
}

void ControlHost::setWidthChars(int id, int characters)
{
    // With an average character of 7 pixels, 10 characters and a minimum hint of 40 pixels, the
    // minimum width is 70 + 20 = 90.
    if (QWidget *w = control(id))
        w->setMinimumWidth(w->fontMetrics().averageCharWidth() * characters +
                           w->minimumSizeHint().width() / 2);
}

int ControlHost::check(int id) const
{
    const Control *c = find(id);
    if (!c)
        return 0;
    if (auto *box = qobject_cast<QCheckBox *>(c->widget.data()))
        return box->checkState() == Qt::Checked ? 1 : box->checkState() == Qt::Unchecked ? 0 : 2;
    if (auto *radio = qobject_cast<QRadioButton *>(c->widget.data()))
        return radio->isChecked() ? 1 : 0;
    return 0;
}

void ControlHost::setCheck(int id, int state)
{
    Control *c = find(id);
    if (!c)
        return;
    if (auto *box = qobject_cast<QCheckBox *>(c->widget.data())) {
        // State 2 on a box without a third state checks it; any other state except 0 also checks.
        box->setCheckState(state == 0   ? Qt::Unchecked
                           : state == 2 ? (box->isTristate() ? Qt::PartiallyChecked : Qt::Checked)
                                        : Qt::Checked);
    } else if (auto *radio = qobject_cast<QRadioButton *>(c->widget.data())) {
        // An exclusive group refuses to uncheck its checked button.
        const bool exclusive = c->group && c->group->exclusive();
        // Exclusivity is off while unchecking and on while checking, so checking one button
        // unchecks the others of its group; the group's setting is restored afterwards.
        if (c->group)
            c->group->setExclusive(state != 0);
        radio->setChecked(state != 0);
        if (c->group)
            c->group->setExclusive(exclusive);
    }
}

// Any radio button of a group finds that group; other kinds find none.
QButtonGroup *ControlHost::groupOf(int firstId) const
{
    const Control *c = find(firstId);
    return c && c->kind == ControlKind::Radio ? c->group : nullptr;
}

// The position of the checked button in the group's button list; -1 when none is checked or the id
// is no radio button.
int ControlHost::radioIndex(int firstId) const
{
    QButtonGroup *group = groupOf(firstId);
    if (!group)
        return -1;
    const auto buttons = group->buttons();
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked())
            return i;
    return -1;
}

void ControlHost::setRadioIndex(int firstId, int index)
{
    QButtonGroup *group = groupOf(firstId);
    if (!group)
        return;
    const auto buttons = group->buttons();
    // With exclusivity off every button can be unchecked, so an index out of range leaves none
    // checked; the group is made exclusive again afterwards, whatever it was before.
    group->setExclusive(false);
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setChecked(i == index);
    group->setExclusive(true);
}

int ControlHost::addItem(int id, std::string_view text, std::int64_t data)
{
    return insertItem(id, -1, text, data);
}

// An index below 0 or past the end appends; the position used is returned, or -1 for a control
// that holds no items. The data rides on the item as a qlonglong.
int ControlHost::insertItem(int id, int index, std::string_view text, std::int64_t data)
{
    QWidget *w = control(id);
    const QVariant v = QVariant::fromValue<qlonglong>(data);
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
        if (index < 0 || index > combo->count())
            index = combo->count();
        combo->insertItem(index, qs(text), v);
        return index;
    }
    if (auto *list = qobject_cast<QListWidget *>(w)) {
        if (index < 0 || index > list->count())
            index = list->count();
        auto *item = new QListWidgetItem(qs(text));
        item->setData(Qt::UserRole, v);
        // The counter keeps an insertion that moves the selection from being reported.
        ++m_programmatic;
        list->insertItem(index, item);
        --m_programmatic;
        return index;
    }
    return -1;
}

void ControlHost::removeItem(int id, int index)
{
    QWidget *w = control(id);
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
        if (index >= 0 && index < combo->count())
            combo->removeItem(index);
    } else if (auto *list = qobject_cast<QListWidget *>(w)) {
        ++m_programmatic;
        // takeItem gives null for an index out of range, and deleting null does nothing.
        delete list->takeItem(index);
        --m_programmatic;
    }
}

void ControlHost::clearItems(int id)
{
    QWidget *w = control(id);
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
        combo->clear();
    } else if (auto *list = qobject_cast<QListWidget *>(w)) {
        // Clearing is not reported as a selection change.
        ++m_programmatic;
        list->clear();
        --m_programmatic;
    }
}

int ControlHost::itemCount(int id) const
{
    QWidget *w = control(id);
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->count();
    if (auto *list = qobject_cast<QListWidget *>(w))
        return list->count();
    return 0;
}

std::string ControlHost::itemText(int id, int index) const
{
    QWidget *w = control(id);
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return index >= 0 && index < combo->count() ? fromQ(combo->itemText(index)) : std::string();
    if (auto *list = qobject_cast<QListWidget *>(w)) {
        QListWidgetItem *item = list->item(index);
        return item ? fromQ(item->text()) : std::string();
    }
    return {};
}

std::int64_t ControlHost::itemData(int id, int index) const
{
    QWidget *w = control(id);
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return index >= 0 && index < combo->count() ? combo->itemData(index).toLongLong() : 0;
    if (auto *list = qobject_cast<QListWidget *>(w)) {
        QListWidgetItem *item = list->item(index);
        return item ? item->data(Qt::UserRole).toLongLong() : 0;
    }
    return 0;
}

void ControlHost::setItemData(int id, int index, std::int64_t data)
{
    QWidget *w = control(id);
    const QVariant v = QVariant::fromValue<qlonglong>(data);
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
        if (index >= 0 && index < combo->count())
            combo->setItemData(index, v);
    } else if (auto *list = qobject_cast<QListWidget *>(w)) {
        if (QListWidgetItem *item = list->item(index))
            item->setData(Qt::UserRole, v);
    }
}

// Combo box and list box answer by position; a list view by its top-level row.
int ControlHost::currentIndex(int id) const
{
    QWidget *w = control(id);
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->currentIndex();
    if (auto *list = qobject_cast<QListWidget *>(w)) {
        QListWidgetItem *item = list->currentItem();
        // A current item that is not selected does not count, so after setCurrentIndex(-1) the
        // answer is -1.
        return item && item->isSelected() ? list->row(item) : -1;
    }
    if (auto *tree = qobject_cast<QTreeWidget *>(w)) {
        QTreeWidgetItem *item = tree->currentItem();
        return item ? tree->indexOfTopLevelItem(item) : -1;
    }
    return -1;
}

void ControlHost::setCurrentIndex(int id, int index)
{
    QWidget *w = control(id);
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
        // An index out of range leaves no item current.
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
    } else if (auto *list = qobject_cast<QListWidget *>(w)) {
        ++m_programmatic;
        // Clearing first leaves a multi-select list with one selected row at most.
        list->clearSelection();
        list->setCurrentRow(index >= 0 && index < list->count() ? index : -1);
        --m_programmatic;
    } else if (auto *tree = qobject_cast<QTreeWidget *>(w)) {
        // topLevelItem gives null for an index out of range, which leaves no row current or
        // selected.
        QTreeWidgetItem *item = tree->topLevelItem(index);
        tree->clearSelection();
        tree->setCurrentItem(item);
        if (item)
            item->setSelected(true);
    }
}

// Selects the first item whose data matches; false when none does.
bool ControlHost::selectItemData(int id, std::int64_t data)
{
    const int n = itemCount(id);
    for (int i = 0; i < n; ++i)
        if (itemData(id, i) == data) {
            setCurrentIndex(id, i);
            return true;
        }
    return false;
}

// Case-insensitive prefix match on the first item that fits; an empty prefix selects item 0 when
// the list has items.
int ControlHost::selectString(int id, std::string_view prefix)
{
    const QString p = qs(prefix);
    const int n = itemCount(id);
    for (int i = 0; i < n; ++i)
        if (qs(itemText(id, i)).startsWith(p, Qt::CaseInsensitive)) {
            setCurrentIndex(id, i);
            return i;
        }
    return -1;
}

// Rows of a list box or list view that are selected, in ascending order.
std::vector<int> ControlHost::selectedRows(int id) const
{
    std::vector<int> rows;
    QWidget *w = control(id);
    if (auto *list = qobject_cast<QListWidget *>(w)) {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->isSelected())
                rows.push_back(i);
    } else if (auto *tree = qobject_cast<QTreeWidget *>(w)) {
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            if (tree->topLevelItem(i)->isSelected())
                rows.push_back(i);
    }
    return rows;
}

void ControlHost::addColumn(int id, std::string_view header, int width)
{
    auto *tree = controlAs<QTreeWidget>(id);
    if (!tree)
        return;
    const int column = tree->columnCount();
    tree->setColumnCount(column + 1);
    tree->headerItem()->setText(column, qs(header));
    // A default width never hides the header's own text, whatever the font size.
    if (width >= 0)
        tree->setColumnWidth(column, std::max(scaleTextPixels(width, tree->font()),
                                              tree->header()->sectionSizeHint(column)));
    tree->updateGeometry();
}

// The text goes into column 0; setCell fills the others. Rows out of range append.
int ControlHost::insertRow(int id, int row, std::string_view text)
{
    auto *tree = controlAs<QTreeWidget>(id);
    if (!tree)
        return -1;
    if (row < 0 || row > tree->topLevelItemCount())
        row = tree->topLevelItemCount();
    auto *item = new QTreeWidgetItem;
    item->setText(0, qs(text));
    tree->insertTopLevelItem(row, item);
    return row;
}

void ControlHost::setCell(int id, int row, int column, std::string_view text)
{
    auto *tree = controlAs<QTreeWidget>(id);
    // Only existing columns are written; a row out of range is ignored.
    if (!tree || column < 0 || column >= tree->columnCount())
        return;
    if (QTreeWidgetItem *item = tree->topLevelItem(row))
        item->setText(column, qs(text));
}

std::string ControlHost::cell(int id, int row, int column) const
{
    auto *tree = controlAs<QTreeWidget>(id);
    if (!tree || column < 0 || column >= tree->columnCount())
        return {};
    QTreeWidgetItem *item = tree->topLevelItem(row);
    return item ? fromQ(item->text(column)) : std::string();
}

int ControlHost::rowCount(int id) const
{
    auto *tree = controlAs<QTreeWidget>(id);
    return tree ? tree->topLevelItemCount() : 0;
}

void ControlHost::removeRow(int id, int row)
{
    if (auto *tree = controlAs<QTreeWidget>(id))
        delete tree->takeTopLevelItem(row);
}

void ControlHost::clearRows(int id)
{
    if (auto *tree = controlAs<QTreeWidget>(id))
        tree->clear();
}

// The row's data rides in column 0 under UserRole.
std::int64_t ControlHost::rowData(int id, int row) const
{
    auto *tree = controlAs<QTreeWidget>(id);
    QTreeWidgetItem *item = tree ? tree->topLevelItem(row) : nullptr;
    return item ? item->data(0, Qt::UserRole).toLongLong() : 0;
}

void ControlHost::setRowData(int id, int row, std::int64_t data)
{
    auto *tree = controlAs<QTreeWidget>(id);
    if (QTreeWidgetItem *item = tree ? tree->topLevelItem(row) : nullptr)
        item->setData(0, Qt::UserRole, QVariant::fromValue<qlonglong>(data));
}

// click() emits clicked, so the window hears Clicked as from a mouse; a disabled or hidden button
// is not pressed.
bool ControlHost::press(int id)
{
    const Control *c = find(id);
    if (!c || !reachable(c->widget, m_self))
        return false;
    auto *button = qobject_cast<QAbstractButton *>(c->widget.data());
    if (!button)
        return false;
    button->click();
    return true;
}

// Selects as the user would and reports it; false for an unreachable control, an index out of
// range or a kind without items.
bool ControlHost::choose(int id, int index)
{
    const Control *c = find(id);
    if (!c || !reachable(c->widget, m_self))
        return false;
    switch (c->kind) {
    case ControlKind::Combo:
    case ControlKind::ListBox:
        if (index < 0 || index >= itemCount(id))
            return false;
        // For combo and list box the program's change reports nothing, so SelChanged is dispatched
        // here, directly to onCommand.
        setCurrentIndex(id, index);
        dispatch(id, Notify::SelChanged);
        return true;
    case ControlKind::ListView:
        if (index < 0 || index >= rowCount(id))
            return false;
        setCurrentIndex(id, index); // the list view reports the change itself
        return true;
    default:
        return false;
    }
}

// Fills a field as the user would and then acts as if he left it. False when the field is
// unreachable, read-only or of a kind that takes no text.
bool ControlHost::type(int id, std::string_view text)
{
    const Control *c = find(id);
    if (!c || !reachable(c->widget, m_self) || readOnly(id))
        return false;
    if (c->kind != ControlKind::Edit && c->kind != ControlKind::Combo)
        return false;
    QString typed = qs(text);
    if (auto *line = qobject_cast<QLineEdit *>(c->widget.data()); line && line->validator()) {
        // Key by key into the selected field, as the edit takes them: a refused key changes
        // nothing, so letters in a number field leave its text as it was. Nothing typed
        // clears the field.
        QString entered = typed.isEmpty() ? QString() : line->text();
        bool selected = true;
        for (const QChar ch : typed) {
            QString next = (selected ? QString() : entered) + ch;
            int position = int(next.size());
            // Tells the validator the text before the key and how much of it is selected: all of
            // it before the first key, none after.
            EntryValidator::setBefore(line->validator(), entered,
                                      selected ? int(entered.size()) : 0);
            if (line->validator()->validate(next, position) == QValidator::Invalid)
                continue;
            entered = next;
            selected = false;
        }
        // Restores the validator's picture of what the field actually holds and selects.
        EntryValidator::setBefore(line->validator(), line->text(), line->selectionLength());
        typed = entered;
    } else if (c->limit > 0 && typed.size() > c->limit) {
        typed.truncate(c->limit);
    }
    if (c->kind == ControlKind::Combo) {
        // setEditText does not fire textEdited, so EditChanged is dispatched here.
        static_cast<QComboBox *>(c->widget.data())->setEditText(typed);
        dispatch(id, Notify::EditChanged);
    } else {
        // setText clears typed, so it is set again afterwards; that lets text() and settleNumber
        // read the field as typed.
        setText(id, fromQ(typed));
        if (Control *edited = find(id))
            edited->typed = true;
        settleNumber(id);
    }
    // Sent through dispatch, not notify, so it reaches onCommand even while m_held is raised.
    dispatch(id, Notify::KillFocus);
    return true;
}

void ControlHost::setTimer(int id, int milliseconds)
{
    m_timers->start(id, milliseconds);
}

bool ControlHost::stopTimer(int id)
{
    return m_timers->stop(id);
}

bool ControlHost::timerPending(int id) const
{
    return m_timers->pending(id);
}

bool ControlHost::fireTimer(int id)
{
    return m_timers->fire(id);
}

// A derived window that moves data overrides this; here nothing fails.
bool ControlHost::exchange(bool)
{
    return true;
}

void ControlHost::onCommand(int, Notify) {}

void ControlHost::onTimer(int) {}

// The one way to onCommand; unlike notify it ignores m_held.
void ControlHost::dispatch(int id, Notify code)
{
    onCommand(id, code);
}

// Signals from the widgets come through here; while m_held is raised they are dropped.
void ControlHost::notify(int id, Notify code)
{
    if (m_held != 0)
        return;
    // The number is rewritten before the handler runs, so it reads the final text.
    if (code == Notify::KillFocus)
        settleNumber(id);
    dispatch(id, code);
}

// Only a number line edit the user typed into is rewritten, and only when the rewritten text
// differs.
void ControlHost::settleNumber(int id)
{
    // A number field left shows the number as it is read, with the point, also where its
    // window rewrites nothing more.
    Control *c = find(id);
    auto *line = c && c->number && c->typed ? qobject_cast<QLineEdit *>(c->widget.data()) : nullptr;
    if (!line)
        return;
    const QString read = numberWithPoint(line->text());
    if (read != line->text()) {
        // The validator is told the program is writing, so it lets the rewritten text through.
        EntryValidator::setByProgram(line->validator(), true);
        line->setText(read);
        EntryValidator::setByProgram(line->validator(), false);
    }
}

void ControlHost::putText(Control &c, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(c.widget.data())) {
        // Same for any limit or number validator, which would otherwise judge the program's text
        // as typing.
        EntryValidator::setByProgram(line->validator(), true);
        line->setText(text);
        EntryValidator::setByProgram(line->validator(), false);
    } else if (auto *multi = qobject_cast<QPlainTextEdit *>(c.widget.data())) {
        // Keeps the textChanged handler from cutting the text or counting it as typed.
        ++m_programmatic;
        multi->setPlainText(text);
        --m_programmatic;
    }
}

// save true reads the control into value; false writes value into the control. The other exchange
// helpers follow the same rule.
void ControlHost::exchangeText(bool save, int id, std::string &value)
{
    if (save)
        value = text(id);
    else
        setText(id, value);
}

void ControlHost::exchangeCheck(bool save, int id, int &value)
{
    if (save)
        value = check(id);
    else
        setCheck(id, value);
}

void ControlHost::exchangeCheck(bool save, int id, bool &value)
{
    // Any state other than unchecked, the third included, reads as true.
    if (save)
        value = check(id) != 0;
    else
        setCheck(id, value ? 1 : 0);
}

void ControlHost::exchangeIndex(bool save, int id, int &value)
{
    if (save)
        value = currentIndex(id);
    else
        setCurrentIndex(id, value);
}

void ControlHost::exchangeRadio(bool save, int firstId, int &value)
{
    if (save)
        value = radioIndex(firstId);
    else
        setRadioIndex(firstId, value);
}

void ControlHost::translate()
{
    // Nothing is translated until m_translated is set.
    if (!m_translated)
        return;
    // A copy, so that a hook may replace itself while it runs.
    if (TranslateHook hook = g_translateHook)
        hook(*this);
}

// Tab order follows the order of registration; controls without tab focus and destroyed ones are
// skipped.
void ControlHost::orderTabs()
{
    QWidget *previous = nullptr;
    for (const Control &c : m_controls) {
        QWidget *w = c.widget;
        if (!w || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

namespace {

// The layouts from the top one down to the one that holds the widget, each with the index of
// its item that holds the widget or the next layout.
bool pathTo(QLayout *layout, const QWidget *w, std::vector<std::pair<QLayout *, int>> &path)
{
    // Depth first: each step is pushed before searching and popped on a miss. A widget at item 1
    // of a row that is item 2 of the top layout gives the path (top, 2), (row, 1).
    if (!layout)
        return false;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        path.emplace_back(layout, i);
        if (item->widget() == w || pathTo(item->layout(), w, path))
            return true;
        path.pop_back();
    }
    return false;
}

// Only a visible label with more than blanks in it counts.
QString labelText(const QLayoutItem *item)
{
    auto *label = item ? qobject_cast<QLabel *>(item->widget()) : nullptr;
    // A label the window hides (one of several that take turns) is none the user reads.
    if (!label || label->isHidden() || label->text().trimmed().isEmpty())
        return {};
    return label->text();
}

// A form row's label; an editable combo box there is a caption the user gives the field.
QString formLabel(QFormLayout *form, int index)
{
    int row = 0;
    QFormLayout::ItemRole role = QFormLayout::LabelRole;
    form->getItemPosition(index, &row, &role);
    if (role != QFormLayout::FieldRole)
        return {};
    QLayoutItem *item = form->itemAt(row, QFormLayout::LabelRole);
    if (auto *combo = item ? qobject_cast<QComboBox *>(item->widget()) : nullptr)
        return combo->isEditable() ? combo->currentText() : QString();
    return labelText(item);
}

// The label left of the item in its grid row, else above it in its column.
QString gridLabel(QGridLayout *grid, int index)
{
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(index, &row, &column, &rows, &columns);
    for (int c = column - 1; c >= 0; --c)
        if (QString t = labelText(grid->itemAtPosition(row, c)); !t.isEmpty())
            return t;
    for (int r = row - 1; r >= 0; --r)
        if (QString t = labelText(grid->itemAtPosition(r, column)); !t.isEmpty())
            return t;
    return {};
}

// The label a user reads beside a field: its buddy, its form label, the label left of it in
// its row or above it in its column, the label before it in a row of widgets. A field laid out
// in a row of its own (with a hint after it) takes the label of that row.
QString labelOf(const QWidget *w)
{
    const QWidget *window = w->window();
    for (const QLabel *l : window->findChildren<QLabel *>())
        if (l->buddy() == w && !l->text().trimmed().isEmpty())
            return l->text();
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        std::vector<std::pair<QLayout *, int>> path;
        if (!pathTo(p->layout(), w, path))
            continue;
        for (auto step = path.rbegin(); step != path.rend(); ++step) {
            auto [layout, index] = *step;
            QString t;
            if (auto *form = qobject_cast<QFormLayout *>(layout))
                t = formLabel(form, index);
            else if (auto *grid = qobject_cast<QGridLayout *>(layout))
                t = gridLabel(grid, index);
            else if (step == path.rbegin() && qobject_cast<QBoxLayout *>(layout))
                // Only in the field's own row: a label further out in a column of rows
                // belongs to other fields.
                for (int i = index - 1; i >= 0 && t.isEmpty(); --i)
                    t = labelText(layout->itemAt(i));
            if (!t.trimmed().isEmpty())
                return t;
        }
        // Layouts of parents further out are not searched.
        break;
    }
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (auto *group = qobject_cast<const QGroupBox *>(p); group && !group->title().isEmpty())
            return group->title();
    return {};
}

// A label's text as a name: no mnemonic marks, no closing colon.
std::string asName(QString text)
{
    // A doubled ampersand is parked on the private-use character U+E000 while mnemonic marks are
    // removed: "Save && &Close:" becomes "Save & Close".
    text.replace(QLatin1String("&&"), QChar(0xE000));
    text.remove(u'&');
    text.replace(QChar(0xE000), u'&');
    // A word hyphenated across the label's lines is one word again.
    text.replace(QLatin1String("-\n"), QLatin1String("-"));
    text = text.simplified();
    // Removes every closing colon and space, so "Name :" becomes "Name".
    while (text.endsWith(u':') || text.endsWith(u' '))
        text.chop(1);
    return fromQ(text);
}

} // namespace

// Returns the previous reporter so a caller can put it back.
EntryReporter setEntryReporter(EntryReporter reporter)
{
    EntryReporter previous = std::move(g_entryReporter);
    g_entryReporter = std::move(reporter);
    return previous;
}

// %1 stands for the field's name, %2 for its text, %3 for the character that cannot be stored;
// None has no template and gives an empty string.
std::string entryFaultTemplate(EntryFault::Kind kind)
{
    switch (kind) {
    case EntryFault::Kind::NoDate:
        return "Das Feld \u201E%1\u201C enth\u00E4lt kein g\u00FCltiges Datum: \u201E%2\u201C.\n"
               "Bitte als TT.MM.JJJJ eingeben.";
    case EntryFault::Kind::NoTime:
        return "Das Feld \u201E%1\u201C enth\u00E4lt keine g\u00FCltige Uhrzeit: \u201E%2\u201C.\n"
               "Bitte als HH:MM oder HH:MM:SS eingeben.";
    case EntryFault::Kind::Character:
        return "Das Feld \u201E%1\u201C enth\u00E4lt das Zeichen \u201E%3\u201C, das nicht "
               "gespeichert werden kann.\nBitte anders schreiben.";
    case EntryFault::Kind::None:
        break;
    }
    return {};
}

// An empty text takes the template for the fault's kind, and a fault without a field name takes
// noName. Only the first occurrence of each mark is replaced, in the order %1, %2, %3.
std::string entryFaultText(const EntryFault &fault, std::string text, std::string_view noName)
{
    if (text.empty())
        text = entryFaultTemplate(fault.kind);
    const std::string field = fault.field.empty() ? std::string(noName) : fault.field;
    for (const auto &[mark, value] : {std::pair<std::string_view, const std::string &>{"%1", field},
                                      {"%2", fault.text},
                                      {"%3", fault.character}})
        if (const auto at = text.find(mark); at != std::string::npos)
            text.replace(at, mark.size(), value);
    return text;
}

// An exempt field is left out of the cp1252 check.
void ControlHost::exemptFromCodePage(int id, bool exempt)
{
    if (Control *c = find(id))
        c->anyCharacters = exempt;
}

void ControlHost::setFieldName(int id, std::string_view name)
{
    if (Control *c = find(id))
        c->name = std::string(name);
}

// A name set with setFieldName wins; otherwise it comes from the label the user reads beside the
// field.
std::string ControlHost::fieldName(int id) const
{
    const Control *c = find(id);
    if (!c)
        return {};
    if (!c->name.empty())
        return c->name;
    return asName(labelOf(c->widget));
}

// Fields a user types text into: edits, combo boxes and line edits of a class of their own.
static bool takesText(ControlKind kind, const QWidget *widget)
{
    return kind == ControlKind::Edit || kind == ControlKind::Combo ||
           (kind == ControlKind::Custom && qobject_cast<const QLineEdit *>(widget));
}

// Records each text field's current text; entryFault does not complain about text still as
// recorded, so stored values holding such characters are reported only once the user changes them.
void ControlHost::rememberEntries()
{
    for (Control &c : m_controls)
        if (c.widget && takesText(c.kind, c.widget)) {
            c.filled = text(c.id);
            c.remembered = true;
        }
}

// The first fault in registration order, or none.
EntryFault ControlHost::firstEntryFault() const
{
    for (const Control &c : m_controls)
        if (EntryFault fault = entryFault(c))
            return fault;
    return {};
}

EntryFault ControlHost::entryFault(int id) const
{
    const Control *c = find(id);
    return c ? entryFault(*c) : EntryFault{};
}

// Fields the user cannot reach are not checked. Date and time fields judge themselves; other
// writable text fields are checked for a character outside cp1252 unless exempt or unchanged since
// rememberEntries.
EntryFault ControlHost::entryFault(const Control &c) const
{
    if (!reachable(c.widget, m_self))
        return {};
    EntryFault fault;
    if (auto *checked = dynamic_cast<const CheckedEntry *>(c.widget.data())) {
        switch (checked->entryProblem()) {
        case CheckedEntry::Problem::NoDate:
            fault.kind = EntryFault::Kind::NoDate;
            break;
        case CheckedEntry::Problem::NoTime:
            fault.kind = EntryFault::Kind::NoTime;
            break;
        case CheckedEntry::Problem::None:
            break;
        }
    } else if (takesText(c.kind, c.widget) && !c.anyCharacters && !readOnly(c.id)) {
        const std::string shown = text(c.id);
        if (!(c.remembered && shown == c.filled)) {
            fault.character = firstOutsideCp1252(shown);
            if (!fault.character.empty())
                fault.kind = EntryFault::Kind::Character;
        }
    }
    if (!fault)
        return {};
    fault.id = c.id;
    fault.field = fieldName(c.id);
    // The text shown in the message comes from the widget's "text" property when it has one, else
    // from text().
    QVariant shown = c.widget->property("text");
    fault.text = shown.isValid() ? fromQ(shown.toString()) : text(c.id);
    return fault;
}

void ControlHost::reportEntryFault(const EntryFault &fault)
{
    if (!fault)
        return;
    // The reporter, when set, takes the place of the message box; either way the field gets the
    // focus with its text selected.
    if (g_entryReporter)
        g_entryReporter(*this, fault);
    else
        MessageBox(entryFaultText(fault), {}, MbOk | MbIconExclamation, m_self->window());
    focusControl(fault.id);
}

// Returns the previous lookup so a caller can put it back.
TextLookup setTextLookup(TextLookup lookup)
{
    TextLookup previous = std::move(g_textLookup);
    g_textLookup = std::move(lookup);
    return previous;
}

// Takes the nearest ancestor that is a ControlHost and looks for the registered control among the
// widget and its parents below that host. When that host holds none, the answer is null and no
// host further up is tried; a host widget passed itself also gives null.
ControlHost *ControlHost::ownerOf(const QWidget *widget, int *id)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        auto *host = dynamic_cast<ControlHost *>(const_cast<QWidget *>(w));
        if (!host)
            continue;
        // The control itself, or the control whose inner part the widget is.
        for (const QWidget *inner = widget; inner && inner != w; inner = inner->parentWidget())
            if (const Control *c = host->findWidget(inner)) {
                if (id)
                    *id = c->id;
                return host;
            }
        return nullptr;
    }
    return nullptr;
}

// The bell sounds even without a field; the tip appears just below the field's bottom-left corner.
void noteRefusedEntry(QWidget *field, std::string_view note)
{
    QApplication::beep();
    if (field)
        QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), qs(note), field);
}

// With 2 lines, a line spacing of 16 and a frame width of 1, rand is 2 and the height 2 * 16 + 4 +
// 2 = 38; fewer than 1 line counts as 1.
QWidget *makeNoteRoom(int lines)
{
    auto *room = new QWidget;
    // As high as a note of that many lines of the tip's face, with its margins.
    const int rand = 1 + room->style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth);
    room->setFixedHeight(std::max(1, lines) * QFontMetrics(QToolTip::font()).lineSpacing() +
                         2 * rand + 2);
    room->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return room;
}

// Moves the visible tip into the room under the field, one pixel below its top edge; without a
// room or a visible tip only the first call's placement holds.
void noteRefusedEntry(QWidget *field, std::string_view note, const QWidget *room)
{
    noteRefusedEntry(field, note);
    if (!room || !QToolTip::isVisible())
        return;
    // The tip lands where the pointer's size puts it, over whatever lies below the field.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible()) {
            // A note wider than its room breaks into the room's lines instead of running over
            // the fields beside it, where the room holds them. One that the tip broke itself,
            // being wider than the screen, is narrower than the room and would stand taller
            // than it, over the field below.
            auto *label = qobject_cast<QLabel *>(w);
            // Wrapping is tried on a note wider than the room or one already wrapped; when the
            // room cannot hold the wrapped height, the label's former wrapping comes back.
            if (label && (w->width() > room->width() || label->wordWrap())) {
                const bool gebrochen = label->wordWrap();
                label->setWordWrap(true);
                const int needed = label->heightForWidth(room->width());
                if (needed > 0 && needed <= room->height())
                    w->resize(room->width(), needed);
                else
                    label->setWordWrap(gebrochen);
            }
            // The tip is moved into the room even when its size stays as it was.
            w->move(room->mapToGlobal(QPoint(0, 1)));
        }
}

} // namespace pf
