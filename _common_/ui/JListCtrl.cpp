/*
 * Sizes the rows of a tree view used as a report list through its own delegate: every size the
 * view asks of a row passes the style's measured height through ZeilenHoehe. SetSchriftProzent
 * scales the font from the parent window's pixel size and turns the scaling on. From then on, the
 * first measured row height is kept, and each row gets that height times the row percentage.
 * SelectSchrift hands the list's current font to a platform device context, for lists that draw
 * themselves.
 */
#include "JListCtrl.h"

#include "platform/Dc.h"

#include <QEvent>
#include <QFontInfo>
#include <QHeaderView>
#include <cmath>

QSize JListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    s.setHeight(m_liste.ZeilenHoehe(s.height()));
    return s;
}

JListCtrl::JListCtrl(QWidget *parent) : QTreeView(parent)
{
    auto *delegate = new JListDelegate(*this);
    delegate->setParent(this);
    setItemDelegate(delegate);
    setRootIsDecorated(false);
    setAllColumnsShowFocus(true);
    header()->setStretchLastSection(false);
}

void JListCtrl::SetSchriftProzent(int schriftProzent, int zeilenProzent)
{
    m_nSchriftProzent = schriftProzent;
    m_nZeilenProzent = zeilenProzent;
    m_nFesteZeilenHoehe = 0;
    m_bSkaliert = true;
    const QWidget *eltern = parentWidget() ? parentWidget() : this;
    const int hoehe = QFontInfo(eltern->font()).pixelSize();
    // Example: 80 percent of a 15-pixel parent font gives lround(12.0) = 12 pixels.
    m_nSchriftHoehe = int(std::lround(double(schriftProzent) * hoehe / 100.0));
    if (!m_font && m_nSchriftHoehe > 0) {
        QFont f = font();
        f.setPixelSize(m_nSchriftHoehe);
        m_font = f;
        setFont(f);
    }
    scheduleDelayedItemsLayout();
}

pf::Font JListCtrl::SelectSchrift(pf::Dc &dc) const
{
    const QFont &f = font();
    pf::Font schrift;
    schrift.face = f.family().toStdString();
    schrift.height = -QFontInfo(f).pixelSize();
    schrift.weight = f.weight() >= QFont::Bold ? 700 : 400;
    schrift.italic = f.italic();
    schrift.underline = f.underline();
    return dc.setFont(schrift);
}

int JListCtrl::ZeilenHoehe(int gemessen) const
{
    if (!m_bSkaliert || m_nZeilenProzent == 100)
        return gemessen;
    // Example: with 120 percent and a first measured height of 20, every row becomes 120 * 20 /
    // 100 = 24, whatever later rows measure.
    if (m_nGemesseneHoehe == 0)
        m_nGemesseneHoehe = gemessen;
    return m_nZeilenProzent * m_nGemesseneHoehe / 100;
}

void JListCtrl::changeEvent(QEvent *event)
{
    QTreeView::changeEvent(event);
    // A new font is measured again.
    if (event->type() == QEvent::FontChange)
        scheduleDelayedItemsLayout();
}
