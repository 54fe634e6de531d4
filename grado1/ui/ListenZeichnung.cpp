/*
 * Lets a tree-widget list draw its cells itself. The delegate paints each cell through a pf::Dc:
 * font from the view's option, a white or grey background, a separator at the left of columns
 * after the first, and then the derived list's ZeichneZelle for the content. Text reads a cell
 * back from the items, and ZeichneZellText gives every list the same text placement. The delegate
 * holds a reference to its list and is parented to it, so it lives exactly as long as the list.
 */
#include "ListenZeichnung.h"

#include "platform/PainterDc.h"

#include <QFontInfo>
#include <QPainter>

namespace grado1 {

namespace {

constexpr pf::Color kAuswahl{223, 223, 223};
constexpr pf::Color kTrenner{191, 191, 191};

class Delegat : public QStyledItemDelegate
{
public:
    explicit Delegat(CEigeneListe &liste) : QStyledItemDelegate(&liste), m_liste(liste) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        pf::PainterDc dc(*painter);
        pf::Font schrift;
        schrift.face = option.font.family().toStdString();
        schrift.height = -QFontInfo(option.font).pixelSize();
        dc.setFont(schrift);
        const QRect r = option.rect;
        // QRect's right() and bottom() are inclusive, so +1 gives exclusive edges: a cell at left
        // 0 and 100 pixels wide has right() 99 and becomes right 100.
        const pf::Rect rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
        const bool ausgewaehlt = option.state.testFlag(QStyle::State_Selected);
        // Selected rows are filled grey (223), all others white.
        dc.fillRect(rect, ausgewaehlt ? kAuswahl : pf::Color{255, 255, 255});
        // A transparent text background keeps the text from covering that fill.
        dc.setBackground(pf::Background::Transparent);
        dc.setFontColor({0, 0, 0});
        // The first column gets no separator line.
        if (index.column() > 0) {
            dc.setPen(pf::Pen{pf::PenStyle::Solid, 1, kTrenner});
            dc.moveTo({rect.left, rect.top});
            dc.lineTo({rect.left, rect.bottom});
        }
        m_liste.ZeichneZelle(dc, rect, index.row(), index.column());
    }

private:
    CEigeneListe &m_liste;
};

} // namespace

CEigeneListe::CEigeneListe(QWidget *parent) : pf::ListView(parent)
{
    // Columns come one by one from the window's addColumn.
    setColumnCount(0);
    // The delegate is created with the list as its Qt parent, so the list deletes it.
    setItemDelegate(new Delegat(*this));
    setRootIsDecorated(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
}

std::string CEigeneListe::Text(int zeile, int spalte) const
{
    const QTreeWidgetItem *item = topLevelItem(zeile);
    // A row with no item gives an empty string instead of failing.
    return item ? item->text(spalte).toStdString() : std::string();
}

void ZeichneZellText(pf::Dc &dc, const pf::Rect &rect, const std::string &text)
{
    // Only the left edge moves in, by 3 pixels.
    pf::Rect r{rect.left + 3, rect.top, rect.right, rect.bottom};
    dc.textInRect(text, r, pf::TextMiddle | pf::TextOneLine | pf::TextEllipsis);
}

} // namespace grado1
