#pragma once

#include <cstddef>
#include <initializer_list>

#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>

// Short builders for dialog layouts, so that a dialog reads as rows and columns of its controls
// and stays readable at any font size:
//
//   setLayout(pf::vbox({
//       pf::form({{addStatic(1000, "Name:"), addEdit(1001)},
//                 {addStatic(1002, "Ort:"), addEdit(1003)}}),
//       pf::boxed(addGroup(1004, "Siebung"), pf::vbox({addRadio(1005, "trocken"),
//                                                      addRadio(1006, "nass")})),
//       addOkCancel()}));
//
// The items of a braced list are evaluated in order, so controls created inside one are
// registered (and tabbed) in reading order. The two arguments of boxed() are not: create a
// group box in a statement of its own when its place among the ids matters.
namespace pf {

class LayoutItem
{
public:
    LayoutItem(QWidget *widget) : m_widget(widget) {}
    LayoutItem(QLayout *layout) : m_layout(layout) {}
    // An empty cell of a grid or form.
    LayoutItem(std::nullptr_t) {}

    static LayoutItem stretch(int factor = 1);
    static LayoutItem gap(int pixels);
    // The item spans this many grid columns.
    LayoutItem spanning(int columns) const;

    void addTo(QBoxLayout *box) const;
    void addTo(QGridLayout *grid, int row, int column) const;
    int columns() const { return m_span; }
    bool empty() const { return !m_widget && !m_layout && m_stretch < 0 && m_gap < 0; }
    QWidget *widget() const { return m_widget; }
    QLayout *layout() const { return m_layout; }

private:
    LayoutItem() = default;
    QWidget *m_widget = nullptr;
    QLayout *m_layout = nullptr;
    int m_stretch = -1;
    int m_gap = -1;
    int m_span = 1;
};

struct FormRow
{
    LayoutItem label;
    LayoutItem field; // with an empty label the field takes the whole row
};

QHBoxLayout *hbox(std::initializer_list<LayoutItem> items);
QVBoxLayout *vbox(std::initializer_list<LayoutItem> items);
QFormLayout *form(std::initializer_list<FormRow> rows);
// Rows of cells; nullptr leaves a cell empty.
QGridLayout *grid(std::initializer_list<std::initializer_list<LayoutItem>> rows);
// Buttons in a row at the right.
QHBoxLayout *buttonRow(std::initializer_list<LayoutItem> buttons);
// Puts the content into the group box and returns the box.
QGroupBox *boxed(QGroupBox *group, LayoutItem content);

inline LayoutItem stretch(int factor = 1)
{
    return LayoutItem::stretch(factor);
}

} // namespace pf
