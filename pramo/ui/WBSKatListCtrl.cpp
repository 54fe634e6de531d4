/*
 * Shows a category check as a fixed, non-interactive table. Texts live in a QStandardItemModel
 * owned by the control; a delegate paints each cell itself, with a background chosen by the row's
 * verdict in column 4. Columns are added one at a time with a width, the row count is set
 * explicitly, and sizeHint reserves room for every visible column and row, with scroll bars always
 * off.
 */
#include "WBSKatListCtrl.h"

#include "LangFile.h"
#include "platform/Fonts.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStandardItemModel>

namespace {

// Forwards painting to the control's DrawItem, so that colouring is decided in one place.
class KatDelegate : public JListDelegate
{
public:
    explicit KatDelegate(const CWBSKatListCtrl &liste) : JListDelegate(liste), m_liste(liste) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        m_liste.DrawItem(*painter, option, index);
    }

private:
    const CWBSKatListCtrl &m_liste;
};

} // namespace

CWBSKatListCtrl::CWBSKatListCtrl(QWidget *parent)
    : JListCtrl(parent), m_modell(new QStandardItemModel(this))
{
    setModel(m_modell);
    auto *delegate = new KatDelegate(*this);
    // Parented to the control so that it lives exactly as long as the list.
    delegate->setParent(this);
    setItemDelegate(delegate);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void CWBSKatListCtrl::InsertColumn(const std::string &titel, int breite)
{
    const int spalte = m_modell->columnCount();
    m_modell->setColumnCount(spalte + 1);
    m_modell->setHeaderData(spalte, Qt::Horizontal, QString::fromStdString(titel));
    // A width of zero or less adds the column but hides it, and sizeHint then leaves it out.
    if (breite <= 0) {
        setColumnHidden(spalte, true);
        return;
    }
    // Widths were made for the original system font; a header is never cut.
    const int kopf = header()->fontMetrics().horizontalAdvance(QString::fromStdString(titel)) +
                     header()->fontMetrics().averageCharWidth() * 2;
    // Takes the larger of the width scaled to the current font and the header text plus two
    // character widths.
    setColumnWidth(spalte, std::max(pf::scaleTextPixels(breite, font()), kopf));
}

void CWBSKatListCtrl::SetZeilenAnzahl(int zeilen)
{
    // A negative count gives an empty list.
    m_modell->setRowCount(std::max(0, zeilen));
    updateGeometry();
}

int CWBSKatListCtrl::GetZeilenAnzahl() const
{
    return m_modell->rowCount();
}

void CWBSKatListCtrl::SetItemText(int zeile, int spalte, const std::string &text)
{
    // Writes outside the current rows or columns are ignored.
    if (zeile < 0 || zeile >= m_modell->rowCount() || spalte < 0 ||
        spalte >= m_modell->columnCount())
        return;
    m_modell->setData(m_modell->index(zeile, spalte), QString::fromStdString(text));
}

std::string CWBSKatListCtrl::GetItemText(int zeile, int spalte) const
{
    // An index outside the model is invalid and yields an empty string.
    return m_modell->index(zeile, spalte).data().toString().toStdString();
}

// Green for the translated "ja", red for the translated "nein", and the palette's button colour
// otherwise, including an empty cell; the verdicts written must use the same translation to match.
QColor CWBSKatListCtrl::Zeilenfarbe(const std::string &spalte4)
{
    if (spalte4 == Uebersetzt(6000, "ja"))
        return QColor(128, 255, 128);
    if (spalte4 == Uebersetzt(6001, "nein"))
        return QColor(255, 128, 128);
    return QApplication::palette().color(QPalette::Button);
}

void CWBSKatListCtrl::DrawItem(QPainter &painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    // Every cell takes its row's column-4 verdict, so the whole row shares one colour.
    const std::string urteil = GetItemText(index.row(), 4);
    painter.save();
    painter.fillRect(option.rect, Zeilenfarbe(urteil));
    QRect r = option.rect.adjusted(3, 0, 0, 0);
    painter.setFont(option.font);
    painter.setPen(option.palette.color(QPalette::Text));
    // Elided at the right to fit after the 3-pixel inset.
    const QString text = option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight,
                                                       std::max(0, r.width()));
    painter.drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter.restore();
}

QSize CWBSKatListCtrl::sizeHint() const
{
    // Room for every column and every row, so that the check never scrolls.
    int breite = 2 * frameWidth();
    for (int c = 0; c < m_modell->columnCount(); ++c)
        if (!isColumnHidden(c))
            breite += columnWidth(c);
    int hoehe = 2 * frameWidth() + header()->sizeHint().height();
    // Every row is counted at row 0's height, and at least the font height plus 4.
    const int zeile = std::max(sizeHintForRow(0), fontMetrics().height() + 4);
    hoehe += zeile * m_modell->rowCount();
    return {breite, hoehe};
}
