#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The control classes come complete, so that a derived window can put the pointers it gets
// straight into layouts.
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

class QButtonGroup;
class QLineEdit;
class QPainter;

namespace pf {

class Timers;

// Ids of the standard buttons; a dialog's result uses the same numbers.
inline constexpr int IdOk = 1;
inline constexpr int IdCancel = 2;

enum class ControlKind {
    Static,
    Edit,
    Button,
    Check,
    Radio,
    Combo,
    ListBox,
    ListView,
    Group,
    Paint,
    Custom
};

// What happened to a control, as its owner's command hook sees it. Edits report every text
// change, also one made by the program; selections and check marks report only what the user
// (or a test acting as the user) does. Nothing is reported while the window initialises, so
// that loading its data never looks like a user's change.
enum class Notify { Clicked, DoubleClicked, EditChanged, SelChanged, KillFocus };

// Edit styles, combined with |. A number field (single-line) takes only digits and one decimal
// separator ('.', ',', ':' or ';'), with EditSigned also a leading '-'; any other key or pasted
// text is refused, so a typo never reads as 0. Texts set by the program are not checked.
enum EditStyle : unsigned {
    EditSingle = 0,
    EditMultiLine = 1,
    EditReadOnly = 2,
    EditNumber = 4,
    EditSigned = 8
};

enum class ComboStyle { DropList, DropDown };

// A control of its own kind (a date box) that can tell whether what was typed into it can be
// taken. The dialogs ask it before OK takes their fields.
class CheckedEntry
{
public:
    enum class Problem { None, NoDate, NoTime };
    virtual ~CheckedEntry() = default;
    virtual Problem entryProblem() const = 0;
    // What leaving the field does; OK and Return do it for the field that has the focus.
    virtual void leave() {}
};

// Why OK cannot take a window's fields yet: a field holds no date or time, or a character that
// the stored files (code page 1252) cannot hold.
struct EntryFault
{
    enum class Kind { None, NoDate, NoTime, Character };
    Kind kind = Kind::None;
    int id = 0;
    std::string field;     // the field's name as the window shows it, empty when it has none
    std::string text;      // what the field holds
    std::string character; // the character that cannot be stored
    explicit operator bool() const { return kind != Kind::None; }
};

// A control that draws itself through a callback: pictures, colour swatches, marked-up labels.
// It keeps a text like any static does.
class PaintArea : public QWidget
{
public:
    using Painter = std::function<void(QPainter &, const QRect &)>;
    explicit PaintArea(QWidget *parent = nullptr);
    void setPainter(Painter painter);
    const std::string &text() const { return m_text; }
    void setText(std::string_view text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Painter m_painter;
    std::string m_text;
};

// A report-style list whose natural width shows all of its columns.
class ListView : public QTreeWidget
{
public:
    explicit ListView(QWidget *parent = nullptr);
    QSize sizeHint() const override;
};

// The controls of one window (dialog, property page, form view), registered with their numeric
// ids in creation order. Creation order is also the tab order. Calls on an id that no control
// has do nothing and return the empty value; with duplicate ids the first control wins.
class ControlHost
{
public:
    ControlHost(QWidget *self, int templateId);
    virtual ~ControlHost();
    ControlHost(const ControlHost &) = delete;
    ControlHost &operator=(const ControlHost &) = delete;

    int templateId() const { return m_templateId; }
    QWidget *widget() const { return m_self; }
    virtual std::string caption() const;
    virtual void setCaption(std::string_view text);

    // Creating controls; each becomes a child of this window.
    QLabel *addStatic(int id, std::string_view text);
    // A QLineEdit, or a QPlainTextEdit with EditMultiLine.
    QWidget *addEdit(int id, unsigned style = EditSingle);
    QPushButton *addButton(int id, std::string_view text);
    QCheckBox *addCheck(int id, std::string_view text, bool triState = false);
    // A radio starts a new group when asked to or when the control before it is no radio.
    QRadioButton *addRadio(int id, std::string_view text, bool startsGroup = false);
    QComboBox *addCombo(int id, ComboStyle style = ComboStyle::DropList);
    QListWidget *addListBox(int id, bool multiSelect = false);
    // Report-style list with columns (addColumn) and rows.
    ListView *addListView(int id, bool multiSelect = false);
    QGroupBox *addGroup(int id, std::string_view text);
    PaintArea *addPaintArea(int id, PaintArea::Painter painter = {});
    // Registers a widget of another kind (a date picker, a grid); it becomes a child of this
    // window. Its text is its "text" property when it has one.
    template <class W> W *addCustom(int id, W *widget)
    {
        registerControl(id, ControlKind::Custom, widget);
        return widget;
    }
    // Buttons OK (1, default) and "Abbrechen" (2) in a row at the right.
    QHBoxLayout *addOkCancel();

    QWidget *control(int id) const;
    template <class T> T *controlAs(int id) const { return dynamic_cast<T *>(control(id)); }
    bool hasControl(int id) const { return control(id) != nullptr; }
    ControlKind kind(int id) const; // Custom also for a missing id
    std::vector<int> controlIds() const;

    // Text of a static, edit, button, group box or combo box. Multi-line edits use CR LF line
    // ends, as stored texts expect. On a drop-down list (and a list box), setting a text selects
    // the first item with exactly that text, or clears the selection when none has it.
    std::string text(int id) const;
    void setText(int id, std::string_view text);
    void enableControl(int id, bool enable = true);
    bool controlEnabled(int id) const;
    void showControl(int id, bool show = true);
    bool controlShown(int id) const;
    void focusControl(int id);
    // Id of the control that has (or will get, when the window shows) the focus; 0 for none.
    int focusedControl() const;
    // Edits and editable combo boxes; a read-only edit shows the window's colour.
    void setReadOnly(int id, bool readOnly = true);
    bool readOnly(int id) const;
    // Limits what the user can type; texts set by the program are not cut.
    void setLimit(int id, int characters);
    int lineCount(int id) const;
    std::string line(int id, int index) const;
    // Asks for room for about this many average characters.
    void setWidthChars(int id, int characters);

    // Check boxes and radio buttons: 0 unchecked, 1 checked, 2 indeterminate.
    int check(int id) const;
    void setCheck(int id, int state);
    // Index of the checked radio in the group of firstId (-1 when none is checked).
    int radioIndex(int firstId) const;
    void setRadioIndex(int firstId, int index);

    // Items of combo boxes and list boxes, each with a number as item data.
    int addItem(int id, std::string_view text, std::int64_t data = 0);
    int insertItem(int id, int index, std::string_view text, std::int64_t data = 0);
    void removeItem(int id, int index);
    void clearItems(int id);
    int itemCount(int id) const;
    std::string itemText(int id, int index) const;
    std::int64_t itemData(int id, int index) const;
    void setItemData(int id, int index, std::int64_t data);
    // Selection of combo boxes, list boxes and list views (the current row); -1 for none.
    int currentIndex(int id) const;
    void setCurrentIndex(int id, int index);
    // Selects the first item whose data equals the value; false, selection unchanged, if none.
    bool selectItemData(int id, std::int64_t data);
    // Selects the first item that begins with the text, ignoring case; its index or -1.
    int selectString(int id, std::string_view prefix);
    std::vector<int> selectedRows(int id) const;

    // List views. A column is at least as wide as its header text.
    void addColumn(int id, std::string_view header, int width);
    int insertRow(int id, int row, std::string_view text); // row -1 appends
    void setCell(int id, int row, int column, std::string_view text);
    std::string cell(int id, int row, int column) const;
    int rowCount(int id) const;
    void removeRow(int id, int row);
    void clearRows(int id);
    std::int64_t rowData(int id, int row) const;
    void setRowData(int id, int row, std::int64_t data);

    // What a user does, for tests that drive a window without an event loop. Each refuses
    // (false) a control that is missing, disabled or hidden, as the user could not reach it.
    bool press(int id);                       // clicks a button, check box or radio
    bool choose(int id, int index);           // picks an item or row: SelChanged
    bool type(int id, std::string_view text); // types into the field, then leaves it
    void command(int id, Notify code) { dispatch(id, code); } // any notification

    // Single-shot timers by id; onTimer runs when one is due.
    void setTimer(int id, int milliseconds);
    bool stopTimer(int id);
    bool timerPending(int id) const;
    bool fireTimer(int id);

    // Moves data between members and controls: save false fills the controls, true reads
    // them back. False from a save means the input is not acceptable.
    virtual bool exchange(bool save);

    // What OK checks of the typed fields. A field that keeps a text of another kind than the
    // stored files (a path) is exempted from the code-page check.
    void exemptFromCodePage(int id, bool exempt = true);
    // The name under which a message speaks of a field: set here, or else the label beside it.
    void setFieldName(int id, std::string_view name);
    std::string fieldName(int id) const;
    // The first field, in creation order, that OK cannot take; only fields the user can reach
    // count, and only texts that changed since the window filled its fields.
    EntryFault firstEntryFault() const;
    // What OK would find in this one field, for a window that takes a field's text before OK
    // (when the user switches to another item the field then shows).
    EntryFault entryFault(int id) const;
    // Shows the fault through the reporter and puts the focus into the field.
    void reportEntryFault(const EntryFault &fault);
    // Remembers the fields' texts as filled by the window itself.
    void rememberEntries();
    // Does for the field that has the focus in the window what leaving it does, as a click on
    // OK would; the keyboard's Return presses OK without the field losing the focus. An edit
    // hands over what was typed since it last did, and keeps showing the user's text, cursor
    // and selection while he stays in it; the window reads what it took from it. So does an
    // edit whose window loses the activation.
    static void leaveFocusedField(QWidget *window);
    // The window that registered the widget, or the control it is an inner part of, with that
    // control's id; null when no window did.
    static ControlHost *ownerOf(const QWidget *widget, int *id = nullptr);

protected:
    virtual void onCommand(int id, Notify code);
    virtual void onTimer(int id);
    // Routes a notification; windows with standard buttons catch OK and Cancel here.
    virtual void dispatch(int id, Notify code);

    // Helpers for exchange().
    void exchangeText(bool save, int id, std::string &value);
    void exchangeCheck(bool save, int id, int &value);
    void exchangeCheck(bool save, int id, bool &value);
    void exchangeIndex(bool save, int id, int &value);
    void exchangeRadio(bool save, int firstId, int &value);

    // Windows whose texts must stay as built (not from the language file) switch this off.
    void setTranslated(bool on) { m_translated = on; }
    bool translated() const { return m_translated; }
    // Runs the translation hook; the windows call it once their controls exist.
    void translate();
    // Puts the focus chain into creation order.
    void orderTabs();

    // Holds back the controls' notifications for its lifetime.
    class Quiet
    {
    public:
        explicit Quiet(ControlHost &host) : m_host(host) { ++m_host.m_held; }
        ~Quiet() { --m_host.m_held; }
        Quiet(const Quiet &) = delete;
        Quiet &operator=(const Quiet &) = delete;

    private:
        ControlHost &m_host;
    };

private:
    struct Control
    {
        int id = 0;
        ControlKind kind = ControlKind::Custom;
        QPointer<QWidget> widget;
        QButtonGroup *group = nullptr;
        int limit = 0;
        unsigned number = 0; // EditNumber, with EditSigned
        bool typed = false;  // the user changed the text since the program last set it
        // Handed over while the user stays in the field: it shows his text as he left it,
        // and holds the text its window rewrote it to (as the edit would show it).
        bool kept = false;
        QString handed;
        QString shown; // a multi-line edit: its text before the next change
        bool anyCharacters = false;
        bool remembered = false;
        std::string filled; // the text as the window filled it
        std::string name;
    };
    class Relay;

    void registerControl(int id, ControlKind kind, QWidget *widget);
    EntryFault entryFault(const Control &control) const;
    void notify(int id, Notify code);
    // The field (or the line edit of a combo box) lost the focus for the reason.
    void focusLeaves(QWidget *widget, Qt::FocusReason reason);
    void settleNumber(int id);
    // Puts a text into the edit as the program's own (no key of the user).
    void putText(Control &control, const QString &text);
    // Does what leaving the edit does with the text typed into it; the user, still in it,
    // goes on with his text where he left it.
    void handOver(int id);
    // A field handed over and really left now shows the text as its window rewrote it.
    void showHandedOver(int id);
    const Control *find(int id) const;
    Control *find(int id);
    const Control *findWidget(const QWidget *widget) const;
    void wire(Control &control);
    void applyValidator(Control &control);
    QButtonGroup *groupOf(int firstId) const;

    QWidget *m_self;
    int m_templateId;
    bool m_translated = true;
    int m_programmatic = 0; // set while the program itself changes a list box or multi-line edit
    int m_held = 0;
    int m_handing = 0; // the edit being handed over
    std::vector<Control> m_controls;
    std::unique_ptr<Relay> m_relay;
    std::unique_ptr<Timers> m_timers;
};

// The application layer plugs the language file in here. The hook sees each dialog, property
// page and form view after its controls exist and before the window's own initialisation, and
// may set the caption and texts by control id. Returns the previous hook.
using TranslateHook = std::function<void(ControlHost &window)>;
TranslateHook setTranslateHook(TranslateHook hook);

// A text by its id in the program's language; the application layer plugs its language file
// in here. Without it the German text stands. Returns the previous lookup.
using TextLookup = std::function<std::string(int id, std::string_view german)>;
TextLookup setTextLookup(TextLookup lookup);

// Shows why OK cannot take a field; the application layer plugs its language file in here.
// Without a reporter a message box with the German text shows. Returns the previous one.
using EntryReporter = std::function<void(ControlHost &window, const EntryFault &fault)>;
EntryReporter setEntryReporter(EntryReporter reporter);
// The German text of a fault's message, with %1 for the field's name, %2 for its text and %3
// for the character; and that text filled for a fault, from a translation of it where given.
std::string entryFaultTemplate(EntryFault::Kind kind);
std::string entryFaultText(const EntryFault &fault, std::string text = {},
                           std::string_view noName = "ohne Namen");

// A key or paste that a field refused: the bell, and the note under the field for a lab whose
// speakers are off, as a number field notes a refused key.
void noteRefusedEntry(QWidget *field, std::string_view note);
// Room a window keeps free under a field for that note, so that the note covers no other field;
// a note wider than the room breaks into lines, of which the room holds `lines`.
QWidget *makeNoteRoom(int lines = 1);
// The note shown over that room.
void noteRefusedEntry(QWidget *field, std::string_view note, const QWidget *room);
// A line edit outside a dialog's controls (a grid cell's editor) taking numbers as a number
// field does: only a number, no more digits than a balance gives, a refusal noted.
void makeNumberEntry(QLineEdit *line, bool sign = false);

} // namespace pf
