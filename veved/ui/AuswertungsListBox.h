#pragma once

#include <QListWidget>

// A list box on the button-face colour whose items draw themselves.
class CGrayListBox : public QListWidget
{
public:
    explicit CGrayListBox(QWidget *parent = nullptr);
};

// Characteristic values: items "label|value", the label right-aligned ending 150 units and the
// value 50 units left of the right edge.
class CKennwerteListBox : public CGrayListBox
{
public:
    explicit CKennwerteListBox(QWidget *parent = nullptr);
    // Room for the labels left of the value column.
    QSize minimumSizeHint() const override;
};

// The requirement evaluation: items "flag:designation@sieve@actual@target@status" as
// ErzeugeAuswertungsliste gives them; a data row (flag "0") shows its status as a red sad or a
// green smiling face.
class CSmilieListBox : public CGrayListBox
{
public:
    explicit CSmilieListBox(QWidget *parent = nullptr);
    // Room for the designations left of the sieve column.
    QSize minimumSizeHint() const override;
};
