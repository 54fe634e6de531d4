#pragma once

#include "JListCtrl.h"

#include <QColor>
#include <string>

class QPainter;
class QStandardItemModel;
class QStyleOptionViewItem;
class QModelIndex;

// The category check of the armourstone sheets: a report list whose rows are green when their
// column 4 says "ja", red when it says "nein", and button-coloured otherwise.
class CWBSKatListCtrl : public JListCtrl
{
public:
    explicit CWBSKatListCtrl(QWidget *parent = nullptr);

    // A width of 0 hides the column.
    void InsertColumn(const std::string &titel, int breite);
    void SetZeilenAnzahl(int zeilen);
    int GetZeilenAnzahl() const;
    void SetItemText(int zeile, int spalte, const std::string &text);
    std::string GetItemText(int zeile, int spalte) const;

    // The colour of a row whose column 4 holds this text.
    static QColor Zeilenfarbe(const std::string &spalte4);
    // One cell of a row: filled with the row's colour, the text 3 pixels in, on one line,
    // cut with an ellipsis at the end.
    void DrawItem(QPainter &painter, const QStyleOptionViewItem &option,
                  const QModelIndex &index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    QStandardItemModel *m_modell;
};
