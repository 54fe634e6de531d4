#pragma once

#include <QFont>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <optional>

namespace pf {
class Dc;
struct Font;
} // namespace pf

// A report list whose font and row height are a percentage of its window's font and of the
// measured row height. Its own delegate asks ZeilenHoehe for every row; a list that draws with
// a delegate of its own asks it too.
class JListCtrl : public QTreeView
{
public:
    explicit JListCtrl(QWidget *parent = nullptr);

    // Both percentages; the scaled font is made once, from the parent window's font.
    void SetSchriftProzent(int schriftProzent, int zeilenProzent);
    // Selects the list's font into the device context; returns the font selected before.
    pf::Font SelectSchrift(pf::Dc &dc) const;
    // The height of a row that measures this much: the first measured height scaled by the
    // row percentage, once SetSchriftProzent ran.
    int ZeilenHoehe(int gemessen) const;

    int GetSchriftHoehe() const { return m_nSchriftHoehe; }

protected:
    void changeEvent(QEvent *event) override;

private:
    int m_nZeilenProzent = 100;
    int m_nSchriftProzent = 100;
    int m_nSchriftHoehe = 0;
    int m_nFesteZeilenHoehe = 0;
    mutable int m_nGemesseneHoehe = 0;
    bool m_bSkaliert = false;
    std::optional<QFont> m_font;
};

// The rows of a JListCtrl as high as its ZeilenHoehe says; a list that draws its items itself
// derives its delegate from this one.
class JListDelegate : public QStyledItemDelegate
{
public:
    explicit JListDelegate(const JListCtrl &liste) : QStyledItemDelegate(nullptr), m_liste(liste) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    const JListCtrl &m_liste;
};
