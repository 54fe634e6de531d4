/*
 * Draws the test list. The delegate hands each cell to ZeichneZelle with the record of its row,
 * which fills the row colour, writes the cell text and, in the status column, the method bars and
 * markers; DrawItem draws a whole row the same way onto any Dc. SetSchriftProzent sets the font
 * and the measured row height that the delegate's size hint reports through GetZeilenHoehe.
 * PassendeBreite and BreitesteZelle measure column widths, and mouse moves over the remark marker
 * fill and show the remark popup, noting its row in g_nBemerkungZeile.
 */
#include "ExListCtrl.h"

#include "AnzeigeBermerkungDlg.h"
#include "LangFile.h"
#include "Versuch.h"
#include "VersuchListModel.h"
#include "VersuchListe.h"
#include "Zahlen.h"
#include "platform/PainterDc.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

// OnMouseMove sets this row, so that staying on the same row does not fill the popup again.
int g_nBemerkungZeile = -1;

namespace {

constexpr pf::Color kWeiss = pf::rgb(255, 255, 255);
constexpr pf::Color kSchwarz = pf::rgb(0, 0, 0);
constexpr pf::Color kGrau = pf::rgb(191, 191, 191);
// A cell's text starts this far right of its left edge.
constexpr int kEinzug = 3;
// Room a default width leaves right of a cell's text.
constexpr int kRand = 10;
// Where the status column draws its remark marker.
constexpr int kBemerkungX = 150;

// Cells go through the list's drawing routines; the row height is the list's own.
class CExListDelegate : public QStyledItemDelegate
{
public:
    // The list is both the delegate's Qt parent and the list it draws for, so it outlives the
    // delegate.
    explicit CExListDelegate(CExListCtrl &liste) : QStyledItemDelegate(&liste), m_liste(liste) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const CVersuchListModel *modell = m_liste.Modell();
        // Rows without a record, and a list without a model, are left undrawn.
        const CVersuch *v = modell ? modell->GetVersuch(index.row()) : nullptr;
        if (!v)
            return;
        pf::PainterDc dc(*painter);
        m_liste.SelectSchrift(dc);
        dc.setBackground(pf::Background::Transparent);
        const QRect r = option.rect;
        // QRect's right and bottom are the last pixels inside, so one is added: a cell at x 0 of
        // width 100 has right() 99 and is passed with right 100.
        CExListCtrl::ZeichneZelle(dc, {r.left(), r.top(), r.right() + 1, r.bottom() + 1},
                                  index.column(), *v,
                                  option.state.testFlag(QStyle::State_Selected));
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Every row gets the list's own height; only the width comes from the style.
        return {QStyledItemDelegate::sizeHint(option, index).width(), m_liste.GetZeilenHoehe()};
    }

private:
    CExListCtrl &m_liste;
};

pf::Rect Innen(const pf::Rect &r)
{
    // Shrinks a rectangle by one pixel on every side: 0,0,10,20 becomes 1,1,9,19.
    return {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
}

} // namespace

CExListCtrl::CExListCtrl(QWidget *parent) : QTreeView(parent)
{
    setRootIsDecorated(false);
    setIndentation(0);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSortingEnabled(false);
    setMouseTracking(true);
    // The delegate draws every cell, and its size hint sets the row height.
    setItemDelegate(new CExListDelegate(*this));
    header()->setSectionsMovable(true);
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(false);
    header()->setMinimumSectionSize(0);
    header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Starts at the parent's font size and the row height that font needs.
    SetSchriftProzent(100, 100);
}

CExListCtrl::~CExListCtrl() = default;

void CExListCtrl::SetModell(CVersuchListModel *modell)
{
    m_pModell = modell;
    setModel(modell);
}

void CExListCtrl::SetSchriftProzent(int schriftProzent, int zeilenProzent)
{
    // The percentage applies to the parent's font, not the list's own, so repeated calls do not
    // compound. With a 16-pixel parent font, 130 gives lround(20.8) = 21 pixels.
    const QFont basis = parentWidget() ? parentWidget()->font() : font();
    const int hoehe = QFontInfo(basis).pixelSize();
    const int skaliert = static_cast<int>(std::lround(schriftProzent * hoehe / 100.0));
    QFont neu = font();
    neu.setPixelSize(std::max(1, skaliert));
    setFont(neu);
    // The same font as a pf::Font, which SelectSchrift puts into a Dc for drawing.
    m_schrift = pf::Font{QFontInfo(neu).family().toStdString(), -neu.pixelSize(), neu.weight(),
                         neu.italic()};
    m_nZeilenProzent = zeilenProzent;
    // The height a row of this font needs, as the list measures its items.
    m_nGemesseneHoehe = QFontMetrics(neu).height() + 4;
    // Lays the rows out again so that the delegate's new height takes effect.
    doItemsLayout();
}

void CExListCtrl::SelectSchrift(pf::Dc &dc) const
{
    dc.setFont(m_schrift);
}

int CExListCtrl::GetZeilenHoehe() const
{
    // An integer share of the measured height: at 130 %, a measured height of 25 gives 130 * 25 /
    // 100 = 32 pixels.
    return m_nZeilenProzent * m_nGemesseneHoehe / 100;
}

int CExListCtrl::PassendeBreite(int spalte, std::string_view text) const
{
    const QFontMetrics fm(font());
    const auto breite = [&fm](std::string_view t) {
        return fm.horizontalAdvance(QString::fromUtf8(t.data(), qsizetype(t.size())));
    };
    // The status column's content ends with the remark marker at x 150, so it needs that offset,
    // the marker text and the margin. Other columns need the indent, their text and the margin.
    // The heading's own size hint is the floor.
    const int inhalt = spalte == kSpalteStatus
                           ? kBemerkungX + breite(Uebersetzt(5100, "i.B.")) + kRand
                           : kEinzug + breite(text) + kRand;
    return std::max(inhalt, header()->sectionSizeHint(spalte));
}

int CExListCtrl::BreitesteZelle(int spalte) const
{
    // No model or no rows gives 0, which the max in StandardSpaltenbreite then ignores.
    if (!m_pModell || m_pModell->GetAnz() == 0)
        return 0;
    // Shaping tens of thousands of texts would hold up the start: the sum of the characters'
    // advances finds the widest; only that one, and texts beyond plain ASCII, are shaped whole.
    const QFontMetricsF fm(font());
    std::array<double, 128> vorschub;
    // Holds the advance of each ASCII byte, -1 until that byte is first measured.
    vorschub.fill(-1);
    const auto ganz = [&fm](std::string_view t) {
        return fm.horizontalAdvance(QString::fromUtf8(t.data(), qsizetype(t.size())));
    };
    double breiteste = 0;
    std::string text;
    std::string breitesterText;
    for (int z = 0; z < m_pModell->GetAnz(); ++z) {
        text = ZellenText(*m_pModell->GetVersuch(z), spalte);
        double breite = 0;
        for (const char c : text) {
            const auto b = static_cast<unsigned char>(c);
            // A byte of 128 or more belongs to a UTF-8 sequence, so that text is measured whole
            // and its loop ends.
            if (b >= vorschub.size()) {
                breite = ganz(text);
                break;
            }
            if (vorschub[b] < 0)
                vorschub[b] = fm.horizontalAdvance(QChar(b));
            // Summing single advances ignores kerning and shaping, so the sum only picks the
            // candidate.
            breite += vorschub[b];
        }
        if (breite > breiteste) {
            breiteste = breite;
            breitesterText = text;
        }
    }
    // The winner is also measured whole, and the larger of the two values is kept. Sums of 81.4
    // against a whole measure of 80.9 keep 81.4, giving 3 + ceil(81.4) + 10 = 95.
    breiteste = std::max(breiteste, ganz(breitesterText));
    return kEinzug + static_cast<int>(std::ceil(breiteste)) + kRand;
}

pf::Color CExListCtrl::ZeilenFarbe(const CVersuch &v, bool ausgewaehlt)
{
    if (!ausgewaehlt)
        return kWeiss;
    // When selected, the record selected alone (m_bEinzelAusgewaehlt) gets the darker tone and the
    // others a light yellow.
    return v.m_bEinzelAusgewaehlt ? pf::rgb(192, 192, 80) : pf::rgb(255, 255, 127);
}

void CExListCtrl::DrawItem(pf::Dc &dc, const pf::Rect &zeile, std::span<const pf::Rect> spalten,
                           const CVersuch &v, bool ausgewaehlt) const
{
    dc.setBackground(pf::Background::Transparent);
    SelectSchrift(dc);
    // The whole row is filled first; each cell then draws only its content over it.
    dc.fillRect(zeile, ZeilenFarbe(v, ausgewaehlt));
    for (std::size_t i = 0; i < spalten.size(); ++i)
        ZeichneZellenInhalt(dc, spalten[i], static_cast<int>(i), v);
}

void CExListCtrl::ZeichneZelle(pf::Dc &dc, const pf::Rect &zelle, int spalte, const CVersuch &v,
                               bool ausgewaehlt)
{
    dc.fillRect(zelle, ZeilenFarbe(v, ausgewaehlt));
    ZeichneZellenInhalt(dc, zelle, spalte, v);
}

void CExListCtrl::ZeichneZellenInhalt(pf::Dc &dc, const pf::Rect &zelle, int spalte,
                                      const CVersuch &v)
{
    // Column 0 gets a cyan inner box when part 18,3 is "1"; F12 in the main view toggles that
    // part.
    if (spalte == 0 && v.GetFeldTeil(18, 3) == "1")
        dc.fillRect(Innen(zelle), pf::rgb(0, 255, 255));
    // A grey line on its left edge separates each column from the one before it.
    if (spalte > 0) {
        dc.setPen(pf::Pen{pf::PenStyle::Solid, 1, kGrau});
        dc.moveTo({zelle.left, zelle.top});
        dc.lineTo({zelle.left, zelle.bottom});
    }
    pf::Rect text = zelle;
    text.left += kEinzug;
    const bool blau = spalte == kSpalteMaterial && v.IsKatalogMaterial();
    // Catalogue materials show in blue in the material column; all other text is black.
    dc.setFontColor(blau ? pf::rgb(0, 0, 255) : kSchwarz);
    // The text is indented by kEinzug, centred vertically, and cut with an ellipsis when it does
    // not fit.
    dc.textInRect(ZellenText(v, spalte), text, pf::TextOneLine | pf::TextMiddle | pf::TextEllipsis);
    if (spalte == kSpalteStatus)
        ZeichneStatusspalte(dc, zelle, v);
}

void CExListCtrl::ZeichneStatusspalte(pf::Dc &dc, const pf::Rect &r, const CVersuch &v)
{
    // Saving the state and clipping keep the symbols inside a narrow column; restore undoes both.
    const int ebene = dc.save();
    dc.setClip(r);
    const std::string tokens = v.GetFeldTeil(29, 0);
    int status = 0;
    int k = 0;
    for (std::string_view code : StatusCodes(v.IsKatalogMaterial())) {
        // Each code's status is worked out from the tokens of part 29,0 and the status of the code
        // before it, so the order of StatusCodes matters.
        status = MethodenStatus(tokens, code, status);
        // Bars start 3 pixels in and stand 7 pixels apart: the third bar (k = 2) runs from left +
        // 17 to left + 22.
        const int links = r.left + 3 + 7 * k;
        ZeichneMethodenbalken(dc, links, r.top, links + 5, r.bottom, status);
        ++k;
    }
    // The statistics sign shows when part 1,4 is "0"; Ctrl+S in the main view flips that part
    // between "0" and "1".
    if (v.GetFeldTeil(1, 4) == "0")
        ZeichneStatistikZeichen(dc, r.left + 110, r.top, r.bottom);
    // The mark's value is the leading number of part 18,7, which Ctrl+1, Ctrl+2 and Ctrl+3 in the
    // main view set to 1, 2 and 0.
    ZeichneMarke(dc, r.left + 135, r.top, r.bottom, ParseLeadingInt(v.GetFeldTeil(18, 7)));
    // Any text in part 1,21 draws the remark marker at kBemerkungX, where OnMouseMove looks for
    // it.
    if (!v.GetFeldTeil(1, 21).empty())
        ZeichneBemerkungZeichen(dc, r.left + kBemerkungX, r.top, r.bottom);
    dc.restore(ebene);
}

void CExListCtrl::ZeichneMethodenbalken(pf::Dc &dc, int links, int oben, int rechts, int unten,
                                        int status)
{
    (void)rechts; // a bar is five pixels wide, whatever the cell leaves
    // Three pixels stay free above and below the bar.
    const pf::Rect balken{links, oben + 3, links + 5, unten - 3};
    // -1 draws grey, 0 an empty box with a black border, 7 and 8 green, 9 red, and any other value
    // solid black.
    switch (status) {
    case -1:
        dc.fillRect(balken, kGrau);
        break;
    case 0:
        dc.fillRect(balken, kSchwarz);
        dc.fillRect(Innen(balken), kWeiss);
        break;
    case 7:
    case 8:
        dc.fillRect(balken, pf::rgb(0, 191, 0));
        break;
    case 9:
        dc.fillRect(balken, pf::rgb(255, 0, 0));
        break;
    default:
        dc.fillRect(balken, kSchwarz);
        break;
    }
}

void CExListCtrl::ZeichneStatistikZeichen(pf::Dc &dc, int x, int oben, int unten)
{
    pf::Rect text{x, oben, x + 40, unten};
    // Drawn in the current font colour, with a 22-pixel red line through its middle.
    dc.textInRect("Stat", text, pf::TextOneLine | pf::TextMiddle);
    const int mitte = (oben + unten) / 2;
    dc.setPen(pf::Pen{pf::PenStyle::Solid, 1, pf::rgb(255, 0, 0)});
    dc.moveTo({x, mitte});
    dc.lineTo({x + 22, mitte});
}

void CExListCtrl::ZeichneMarke(pf::Dc &dc, int x, int oben, int unten, int wert)
{
    // 0 draws nothing, 1 a green tick, and any other value a red stroke with a dot below it.
    if (wert == 0)
        return;
    const int m = (oben + unten) / 2;
    if (wert == 1) {
        const pf::Color gruen = pf::rgb(0, 127, 0);
        dc.setPen(pf::Pen{pf::PenStyle::Solid, 1, gruen});
        dc.setBrush(pf::Brush::solid(gruen));
        // The tick's outline is closed: it ends at the point where it starts.
        const pf::Point haken[] = {{x, m + 3},     {x, m},         {x + 3, m + 3}, {x + 9, m - 6},
                                   {x + 9, m - 3}, {x + 3, m + 6}, {x, m + 3}};
        dc.polygon(haken);
        return;
    }
    const pf::Color rot = pf::rgb(191, 0, 0);
    dc.setPen(pf::Pen{pf::PenStyle::Solid, 1, rot});
    dc.setBrush(pf::Brush::solid(rot));
    const pf::Point strich[] = {{x + 3, m - 6}, {x + 4, m + 1}, {x + 6, m + 1}, {x + 7, m - 6}};
    dc.polygon(strich);
    const pf::Point punkt[] = {{x + 4, m + 3}, {x + 4, m + 6}, {x + 6, m + 6}, {x + 6, m + 3}};
    dc.polygon(punkt);
}

void CExListCtrl::ZeichneBemerkungZeichen(pf::Dc &dc, int x, int oben, int unten)
{
    // The previous font colour is put back once the text is drawn.
    const pf::Color alt = dc.setFontColor(pf::rgb(63, 63, 255));
    pf::Rect text{x, oben, x + 40, unten};
    dc.textInRect(Uebersetzt(5100, "i.B."), text, pf::TextOneLine | pf::TextMiddle);
    dc.setFontColor(alt);
}

int CExListCtrl::ObersteZeile() const
{
    const QHeaderView *kopf = header();
    // Walks the sections in visual order and probes the first one with a width, since a zero-width
    // section yields no index at its position.
    for (int pos = 0; pos < kopf->count(); ++pos) {
        const int spalte = kopf->logicalIndex(pos);
        if (kopf->sectionSize(spalte) <= 0)
            continue;
        const QModelIndex i = indexAt(QPoint(kopf->sectionViewportPosition(spalte), 0));
        // Only that first visible section is probed; an empty view gives -1.
        return i.isValid() ? i.row() : -1;
    }
    return -1;
}

void CExListCtrl::OnMouseMove(const QPoint &punkt, const QPoint &bildschirm)
{
    if (!m_pModell)
        return;
    const int oben = ObersteZeile();
    if (oben < 0)
        return;
    // The status cell of the top row supplies the row height and the column's left edge. Rows are
    // uniform, so the row under the mouse follows by division.
    const QRect r = visualRect(m_pModell->index(oben, kSpalteStatus));
    const int h = r.height();
    if (h <= 0)
        return;
    // The top row may be partly scrolled off: with its rect starting at -5 and a height of 20, y =
    // 37 lies (37 + 5) / 20 = 2 rows below it.
    const int zeile = oben + (punkt.y() - r.top()) / h;
    // Below the last row, the row is cleared and the popup is left as it is.
    if (zeile >= m_pModell->GetAnz()) {
        g_nBemerkungZeile = -1;
        return;
    }
    // The hot zone is 12 pixels wide, starting at the marker at kBemerkungX; outside it the popup
    // hides.
    if (punkt.x() < r.left() + kBemerkungX || punkt.x() > r.left() + kBemerkungX + 12) {
        g_nBemerkungZeile = -1;
        if (m_pBemerkung)
            m_pBemerkung->hide();
        return;
    }
    // Still on the same row: the popup already shows it.
    if (zeile == g_nBemerkungZeile)
        return;
    const CVersuch *v = m_pModell->GetVersuch(zeile);
    if (v && m_pBemerkung) {
        // The popup takes the row record's title and text and appears at the mouse's screen
        // position.
        m_pBemerkung->SetTexte(BemerkungTitel(*v), BemerkungText(*v));
        m_pBemerkung->ZeigeAn(bildschirm.x(), bildschirm.y());
    }
    g_nBemerkungZeile = zeile;
}

void CExListCtrl::mouseMoveEvent(QMouseEvent *event)
{
    // The base class handles hover and drag selection first.
    QTreeView::mouseMoveEvent(event);
    const QPoint p = event->position().toPoint();
    OnMouseMove(p, viewport()->mapToGlobal(p));
}

void CExListCtrl::keyPressEvent(QKeyEvent *event)
{
    // The main view's callback sees each key first; keys it handles never reach the tree view.
    if (m_onTaste && m_onTaste(event->key(), event->modifiers())) {
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}
