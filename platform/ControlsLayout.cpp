/*
 * Builds Qt layouts from braced lists of LayoutItem values, each holding a widget, a layout, a
 * stretch or a gap. Every builder creates a new layout without a parent and adds its items in list
 * order, so the caller must install the result. Grids place items by counting spans along each
 * row.
 */
#include "platform/ControlsLayout.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QWidget>

namespace pf {

LayoutItem LayoutItem::stretch(int factor)
{
    LayoutItem item;
    // The value -1 marks "no stretch", so a negative factor is clamped to 0 to keep the item a
    // stretch.
    item.m_stretch = factor < 0 ? 0 : factor;
    return item;
}

LayoutItem LayoutItem::gap(int pixels)
{
    LayoutItem item;
    item.m_gap = pixels < 0 ? 0 : pixels;
    return item;
}

LayoutItem LayoutItem::spanning(int columns) const
{
    LayoutItem item = *this;
    // Spans below 1 become 1, so grid() always moves on by at least one column.
    item.m_span = columns < 1 ? 1 : columns;
    return item;
}

void LayoutItem::addTo(QBoxLayout *box) const
{
    // The first part that is set wins, in this order; a nullptr item adds nothing.
    if (m_widget)
        box->addWidget(m_widget);
    else if (m_layout)
        box->addLayout(m_layout);
    else if (m_stretch >= 0)
        box->addStretch(m_stretch);
    else if (m_gap >= 0)
        box->addSpacing(m_gap);
}

void LayoutItem::addTo(QGridLayout *grid, int row, int column) const
{
    if (m_widget)
        grid->addWidget(m_widget, row, column, 1, m_span);
    else if (m_layout)
        grid->addLayout(m_layout, row, column, 1, m_span);
    else if (m_stretch >= 0)
        grid->setColumnStretch(column, m_stretch);
    else if (m_gap >= 0)
        grid->setColumnMinimumWidth(column, m_gap);
}

QHBoxLayout *hbox(std::initializer_list<LayoutItem> items)
{
    auto *box = new QHBoxLayout;
    for (const LayoutItem &item : items)
        item.addTo(box);
    return box;
}

QVBoxLayout *vbox(std::initializer_list<LayoutItem> items)
{
    auto *box = new QVBoxLayout;
    for (const LayoutItem &item : items)
        item.addTo(box);
    return box;
}

QFormLayout *form(std::initializer_list<FormRow> rows)
{
    auto *layout = new QFormLayout;
    layout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    layout->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (const FormRow &row : rows) {
        // With an empty label the field spans the row; if the field is empty too, nothing is
        // added.
        if (row.label.empty()) {
            if (row.field.widget())
                layout->addRow(row.field.widget());
            else if (row.field.layout())
                layout->addRow(row.field.layout());
        } else if (QWidget *label = row.label.widget()) {
            if (row.field.widget())
                layout->addRow(label, row.field.widget());
            else if (row.field.layout())
                layout->addRow(label, row.field.layout());
            else
                layout->addRow(label);
        }
    }
    return layout;
}

QGridLayout *grid(std::initializer_list<std::initializer_list<LayoutItem>> rows)
{
    auto *layout = new QGridLayout;
    int r = 0;
    for (const auto &row : rows) {
        int column = 0;
        for (const LayoutItem &item : row) {
            item.addTo(layout, r, column);
            // For example, {a.spanning(2), b} puts a in columns 0–1 and b in column 2.
            column += item.columns();
        }
        ++r;
    }
    return layout;
}

QHBoxLayout *buttonRow(std::initializer_list<LayoutItem> buttons)
{
    auto *box = new QHBoxLayout;
    box->addStretch(1);
    for (const LayoutItem &item : buttons)
        item.addTo(box);
    return box;
}

QGroupBox *boxed(QGroupBox *group, LayoutItem content)
{
    // Without a group box the content is placed nowhere.
    if (!group)
        return nullptr;
    if (QLayout *layout = content.layout()) {
        group->setLayout(layout);
    } else if (content.widget()) {
        auto *box = new QVBoxLayout;
        box->addWidget(content.widget());
        group->setLayout(box);
    }
    return group;
}

} // namespace pf
