/*
 * Draws the items of two evaluation lists on a background in the button colour. Each list installs
 * a Delegat with its own drawing function. CKennwerteListBox splits an item at '|' into two
 * right-aligned values. CSmilieListBox splits the part after ':' at '@' into columns and a status,
 * shown either as text or as a coloured face. Columns sit at distances from the right edge that
 * Massstab stretches for larger fonts, and minimumSizeHint adds those distances to the widest
 * left-hand text.
 */
#include "AuswertungsListBox.h"

#include "StringTool.h"
#include "platform/PainterDc.h"

#include <QFontInfo>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>
#include <functional>

namespace {

// Offsets are given for a 9-point font; larger fonts move the columns apart in proportion.
double Massstab(const QFont &font)
{
    // A 12-pixel font gives 1.0 and a 16-pixel font about 1.33, so a distance of 150 becomes 199;
    // smaller fonts never shrink the distances.
    return std::max(1.0, QFontInfo(font).pixelSize() / 12.0);
}

// Draws one item: its rectangle, the scale of the offsets, the button-face colour, its text.
using Zeichner = std::function<void(pf::Dc &dc, const pf::Rect &r, double s, pf::Color flaeche,
                                    const std::string &text)>;

// Draws each item transparently through Zeichner; the selection only shows as a frame, so the
// colours of the faces keep their meaning.
class Delegat : public QStyledItemDelegate
{
public:
    Delegat(QListWidget &liste, Zeichner zeichner)
        : QStyledItemDelegate(&liste), m_zeichner(std::move(zeichner))
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        pf::PainterDc dc(*painter);
        pf::Font schrift;
        schrift.face = option.font.family().toStdString();
        schrift.height = -QFontInfo(option.font).pixelSize();
        dc.setFont(schrift);
        dc.setBackground(pf::Background::Transparent);
        dc.setFontColor({0, 0, 0});
        const QRect q = option.rect;
        // QRect's right() and bottom() are inclusive, so one is added to take them one past the
        // last pixel.
        const pf::Rect r{q.left(), q.top(), q.right() + 1, q.bottom() + 1};
        // The button colour goes to the drawer so that a box without a status blends into the
        // item's face.
        const QColor f = option.palette.color(QPalette::Button);
        m_zeichner(
            dc, r, Massstab(option.font),
            pf::Color{std::uint8_t(f.red()), std::uint8_t(f.green()), std::uint8_t(f.blue())},
            index.data().toString().toStdString());
        // The dotted frame is drawn after the item so that it lies on top of the text.
        if (option.state.testFlag(QStyle::State_Selected)) {
            dc.setPen(pf::Pen{pf::PenStyle::Dot, 1, {0, 0, 0}});
            dc.setBrush(pf::Brush::null());
            dc.rectangle(r);
        }
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        // At least 18 pixels at scale 1.0, growing with the font, so that the 14-pixel face fits.
        s.setHeight(std::max(s.height(), int(18 * Massstab(option.font))));
        return s;
    }

private:
    Zeichner m_zeichner;
};

// One line of text, right-aligned ending at x or centred on x.
void TextRechts(pf::Dc &dc, const pf::Rect &r, int x, const std::string &text)
{
    // The text ends at x and may start as far left as the item's own edge.
    pf::Rect t{r.left, r.top, x, r.bottom};
    dc.textInRect(text, t, pf::TextRight | pf::TextMiddle | pf::TextOneLine | pf::TextNoClip);
}

void TextMitte(pf::Dc &dc, const pf::Rect &r, int x, const std::string &text)
{
    // A 400-pixel box around x; TextNoClip lets longer text run past it.
    pf::Rect t{x - 200, r.top, x + 200, r.bottom};
    dc.textInRect(text, t, pf::TextCenter | pf::TextMiddle | pf::TextOneLine | pf::TextNoClip);
}

int Links(const pf::Rect &r, double s, int abstand)
{
    // Example: right edge 500, distance 150 and scale 1.0 give x = 350.
    return r.right - int(abstand * s);
}

void ZeichneKennwert(pf::Dc &dc, const pf::Rect &r, double s, pf::Color, const std::string &text)
{
    const CStringTool t(text);
    // Field 0 ends 150 scaled units from the right edge and field 1 ends 50 units from it.
    TextRechts(dc, r, Links(r, s, 150), t.GetField('|', 0));
    TextRechts(dc, r, Links(r, s, 50), t.GetField('|', 1));
}

// The status box: red with a sad face, green with a smiling one, else plain.
void ZeichneGesicht(pf::Dc &dc, int mitte, int oben, double s, pf::Color flaeche, int status)
{
    // At scale 1.0 the box is 14 pixels square, centred on mitte, with its top at oben.
    const int halb = int(7 * s);
    const pf::Rect box{mitte - halb, oben, mitte + halb, oben + 2 * halb};
    const pf::Color farbe = status == 1   ? pf::Color{255, 0, 0}
                            : status == 2 ? pf::Color{0, 255, 0}
                                          : flaeche;
    dc.fillRect(box, farbe);
    if (status != 1 && status != 2)
        return;
    dc.setPen(pf::Pen{pf::PenStyle::Solid, 1, {0, 0, 0}});
    dc.setBrush(pf::Brush::solid({0, 0, 0}));
    // Eyes are at least one pixel wide and sit 3 scaled units either side of the centre, 4 units
    // below the top.
    const int auge = std::max(1, int(s));
    const int y = oben + int(4 * s);
    for (int x : {mitte - int(3 * s), mitte + int(3 * s)})
        dc.rectangle({x - auge, y, x + auge, y + auge});
    // Mouth: corners up for a smile, down for a sad face.
    const int mundY = oben + int(10 * s);
    // Because y grows downward, a negative offset lifts the outer ends of the mouth above its
    // middle segment.
    const int ecke = status == 2 ? -int(2 * s) : int(2 * s);
    const int w = int(4 * s);
    dc.moveTo({mitte - w, mundY + ecke});
    dc.lineTo({mitte - w / 2, mundY});
    dc.lineTo({mitte + w / 2, mundY});
    dc.lineTo({mitte + w, mundY + ecke});
}

void ZeichneBewertung(pf::Dc &dc, const pf::Rect &r, double s, pf::Color flaeche,
                      const std::string &text)
{
    // Item text is "flag:f0@f1@f2@f3@status"; without a ':' the flag is empty and the whole text
    // is the field list.
    const std::size_t p = text.find(':');
    const std::string flag = text.substr(0, p == std::string::npos ? 0 : p);
    const CStringTool rest(p == std::string::npos ? text : text.substr(p + 1));
    TextRechts(dc, r, Links(r, s, 240), rest.GetField('@', 0));
    TextMitte(dc, r, Links(r, s, 200), rest.GetField('@', 1));
    TextMitte(dc, r, Links(r, s, 130), rest.GetField('@', 2));
    TextMitte(dc, r, Links(r, s, 80), rest.GetField('@', 3));
    const std::string status = rest.GetField('@', 4);
    // Any flag other than "0", an empty one included, shows the status as text; with "0", status
    // "1" and "2" become faces and anything else a plain box.
    if (flag != "0") {
        TextMitte(dc, r, Links(r, s, 30), status);
        return;
    }
    const int hoehe = int(14 * s);
    // Centres the 14-unit face vertically within the item.
    ZeichneGesicht(dc, Links(r, s, 30), r.top + (r.bottom - r.top - hoehe) / 2, s, flaeche,
                   status == "1"   ? 1
                   : status == "2" ? 2
                                   : 0);
}

} // namespace

CGrayListBox::CGrayListBox(QWidget *parent) : QListWidget(parent)
{
    QPalette p = palette();
    // Base fills the item area, so the list shows the same button colour the delegates are given.
    p.setColor(QPalette::Base, p.color(QPalette::Button));
    setPalette(p);
}

CKennwerteListBox::CKennwerteListBox(QWidget *parent) : CGrayListBox(parent)
{
    // The delegate is parented to the list, so Qt deletes it together with the list.
    setItemDelegate(new Delegat(*this, ZeichneKennwert));
}

CSmilieListBox::CSmilieListBox(QWidget *parent) : CGrayListBox(parent)
{
    setItemDelegate(new Delegat(*this, ZeichneBewertung));
}

namespace {

// The width the columns take from the right edge plus the widest left text of the items.
QSize Mindestgroesse(const QListWidget &liste, int rechts, int linksFeld, char trenner)
{
    const double s = Massstab(liste.font());
    int links = 0;
    for (int i = 0; i < liste.count(); ++i) {
        const QString text = liste.item(i)->text();
        // For '|' the left text is field 0; otherwise it is field linksFeld of the '@' list after
        // the first ':'.
        const QString feld = trenner == '|'
                                 ? text.section('|', 0, 0)
                                 : text.section(':', 1).section('@', linksFeld, linksFeld);
        links = std::max(links, liste.fontMetrics().horizontalAdvance(feld));
    }
    // Leaves room for both frame sides and a vertical scroll bar, plus 4 pixels of slack.
    const int rand = 2 * liste.frameWidth() + liste.verticalScrollBar()->sizeHint().width();
    // The height is enough for four lines.
    return {int(rechts * s) + links + rand + 4, liste.fontMetrics().lineSpacing() * 4};
}

} // namespace

QSize CKennwerteListBox::minimumSizeHint() const
{
    return Mindestgroesse(*this, 150, 0, '|');
}

QSize CSmilieListBox::minimumSizeHint() const
{
    // 240 is the distance of the leftmost column, where the right-aligned field 0 measured here
    // ends.
    return Mindestgroesse(*this, 240, 0, '@');
}
