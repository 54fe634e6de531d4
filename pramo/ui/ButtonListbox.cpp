/*
 * A button column: each item is a "key|name" string that is drawn as a raised button and can be
 * clicked. ErzeugeListen builds two lists from the key tables below, with translated names, and
 * FuelleListe copies one of them into m_aItems, chosen by the catalog mode, and resizes the widget
 * to fit. For each key, the status text from SetzeStatus and the planned set from SetGeplant
 * decide the glyph and the text colour in ZeichneSchaltflaeche. A click counts only when the press
 * and the release hit the same item, and only a click runs m_onKlick; the keys just move the
 * current item.
 */
#include "ButtonListbox.h"

#include "DruckText.h"
#include "LangFile.h"
#include "MaterialDef.h"
#include "StringTool.h"
#include "platform/PainterDc.h"

#include <QFontInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cstdlib>

namespace {

// The dark edge runs along the bottom and right of each item and the light edge along the top and
// left, so the item looks raised.
constexpr pf::Color kKanteDunkel = pf::rgb(31, 31, 31);
constexpr pf::Color kKanteHell = pf::rgb(239, 239, 239);

pf::Color AusPalette(const QColor &c)
{
    return pf::rgb(c.red(), c.green(), c.blue());
}

// Keys of the normal list, whose shown names come from GetPruefartName.
const char *const kNormal[] = {"VA_GRUND",   "VA_SIEBL",  "VA_KORNF", "VA_PLATT",   "VA_ORGAN",
                               "VA_BRUCH",   "VA_PETRO",  "VA_RCZUS", "VA_WASSERG", "VA_SANDEQ",
                               "VA_FLIESSK", "VA_ALKALI", "VA_ROHDI", "VA_WBS",     "VA_100MM"};

struct CGleisschotterItem
{
    const char *key;
    int id;
    const char *name;
};

// Each railway-ballast key comes with its language-file id and the fallback text that Uebersetzt
// uses.
const CGleisschotterItem kGleisschotter[] = {
    {"VA_GRUND", 5001, "Grunddaten"},
    {"VA_SIEBL", 5002, "Sieblinie"},
    {"VA_GS_KORNFORM", 5003, "Kornform"},
    {"VA_GS_PLATTIGKEIT", 5004, "Plattigkeit"},
    {"VA_GS_WASSER", 5015, "Wasseraufnahme"},
    {"VA_GS_KRISTALL", 5016, "Kristallisation"},
    {"VA_GS_LAENGER100", 5014, "Länge > 100 mm"},
    {"VA_GS_REINHEIT", 5017, "Reinheit"},
    {"VA_GS_UMWELT", 5018, "Umweltverträglichkeit"},
};

} // namespace

CButtonListbox::CButtonListbox(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Both lists are built here, but m_aItems stays empty until Init or FuelleListe runs.
    ErzeugeListen();
}

void CButtonListbox::ErzeugeListen()
{
    m_listeNormal.clear();
    for (const char *key : kNormal)
        m_listeNormal.push_back(std::string(key) + "|" + GetPruefartName(key));
    m_listeGleisschotter.clear();
    for (const CGleisschotterItem &e : kGleisschotter)
        m_listeGleisschotter.push_back(std::string(e.key) + "|" + Uebersetzt(e.id, e.name));
}

void CButtonListbox::Init()
{
    // This always refills the list, even when it already shows the normal list, whereas
    // SetKatalogModus would skip that case.
    m_bKatalog = false;
    FuelleListe();
}

void CButtonListbox::FuelleListe()
{
    m_aItems = m_bKatalog ? m_listeGleisschotter : m_listeNormal;
    // The current and hover indexes point into the old list, so both are reset.
    m_nAktuell = -1;
    m_nHover = -1;
    // Height is count times 28 plus 2; for example, the 15 normal items give 422 pixels.
    resize(width(), GetAnzahl() * kItemHoehe + 2);
    update();
}

void CButtonListbox::SetKatalogModus(bool katalog)
{
    // When the mode does not change, the current item is kept and no refill happens.
    if (katalog == m_bKatalog)
        return;
    m_bKatalog = katalog;
    FuelleListe();
}

void CButtonListbox::SetAlt(bool alt)
{
    if (alt == m_bAlt)
        return;
    m_bAlt = alt;
    update();
}

void CButtonListbox::SetGeplant(const std::string &key, bool geplant)
{
    // This does not repaint; the change shows at the next paint.
    if (geplant)
        m_mapGeplant.insert(key);
    else
        m_mapGeplant.erase(key);
}

bool CButtonListbox::IstGeplant(int i) const
{
    return m_mapGeplant.contains(GetSchluessel(i));
}

std::string CButtonListbox::GetSchluessel(int i) const
{
    // An index out of range gives an empty key, which no status entry or planned key is expected
    // to match.
    if (i < 0 || i >= GetAnzahl())
        return {};
    return CStringTool(m_aItems[static_cast<std::size_t>(i)]).GetField('|', 0);
}

std::string CButtonListbox::GetName(int i) const
{
    if (i < 0 || i >= GetAnzahl())
        return {};
    return CStringTool(m_aItems[static_cast<std::size_t>(i)]).GetField('|', 1);
}

void CButtonListbox::LoescheStatus()
{
    m_mapStatus.clear();
}

void CButtonListbox::SetzeStatus(const std::string &eintrag)
{
    const CStringTool text(eintrag);
    // For example "VA_SIEBL:1" stores status "1" under the key "VA_SIEBL"; a later entry for the
    // same key replaces it.
    m_mapStatus[text.GetField(':', 0)] = text.GetField(':', 1);
}

pf::Rect CButtonListbox::GetItemRect(int i) const
{
    // Item i covers y from 28·i to 28·(i+1); the bottom edge is the next item's top.
    return {0, i * kItemHoehe, width(), (i + 1) * kItemHoehe};
}

int CButtonListbox::ItemAnPunkt(const QPoint &punkt) const
{
    if (punkt.x() < 0 || punkt.x() >= width() || punkt.y() < 0)
        return -1;
    // For example, y 60 gives item 2; points below the last item or outside the width give -1.
    const int i = punkt.y() / kItemHoehe;
    return i < GetAnzahl() ? i : -1;
}

void CButtonListbox::Klick(int i)
{
    if (i < 0 || i >= GetAnzahl())
        return;
    m_nAktuell = i;
    update();
    // The callback runs even when the clicked item was already the current one.
    if (m_onKlick)
        m_onKlick(i);
}

pf::Color CButtonListbox::FarbeFlaeche() const
{
    return AusPalette(palette().color(QPalette::Active, QPalette::Button));
}

pf::Color CButtonListbox::FarbeGrauText() const
{
    return AusPalette(palette().color(QPalette::Disabled, QPalette::WindowText));
}

pf::Color CButtonListbox::FarbeText() const
{
    return AusPalette(palette().color(QPalette::Active, QPalette::WindowText));
}

void CButtonListbox::DrawItem(pf::Dc &dc, int i, const pf::Rect &r) const
{
    const std::string key = GetSchluessel(i);
    const auto status = m_mapStatus.find(key);
    // An item with no status entry is drawn with "-1".
    ZeichneSchaltflaeche(dc, r, GetName(i), status == m_mapStatus.end() ? "-1" : status->second,
                         i == m_nHover, IstGeplant(i));
}

void CButtonListbox::ZeichneSchaltflaeche(pf::Dc &dc, const pf::Rect &r, const std::string &name,
                                          const std::string &status, bool hover, bool geplant) const
{
    const int gespeichert = dc.save();
    dc.setBackground(pf::Background::Transparent);
    pf::Color flaeche = FarbeFlaeche();
    pf::Color text = FarbeText();
    // An unplanned item has grey text and no hover highlight unless the alt mode is on.
    if (!geplant && !m_bAlt) {
        text = FarbeGrauText();
    } else if (hover) {
        flaeche = pf::rgb(255, 255, 255);
        text = pf::rgb(0, 0, 255);
    }

    dc.fillRect(r, flaeche);
    dc.fillRect({r.left, r.bottom - 1, r.right, r.bottom}, kKanteDunkel);
    dc.fillRect({r.right - 1, r.top, r.right, r.bottom}, kKanteDunkel);
    dc.fillRect({r.left, r.top, r.right, r.top + 1}, kKanteHell);
    dc.fillRect({r.left, r.top, r.left + 1, r.bottom}, kKanteHell);

    if (geplant) {
        // atoi reads text that is not a number as 0; status 0 gets a black frame, and the glyph is
        // drawn 1 pixel inside it.
        const int wert = std::atoi(status.c_str());
        // The glyph box is 12 pixels wide and starts 4 pixels from the left edge.
        pf::Rect g{r.left + 4, r.top + 3, r.left + 16, r.bottom - 4};
        if (wert == 0) {
            dc.fillRect(g, pf::rgb(0, 0, 0));
            g = {g.left + 1, g.top + 1, g.right - 1, g.bottom - 1};
        }
        ZeichneStatusSymbol(dc, g, wert);
    }

    const QFont f = font();
    dc.setFont(pf::Font{QFontInfo(f).family().toStdString(), -QFontInfo(f).pixelSize(), f.weight(),
                        f.italic()});
    dc.setFontColor(text);
    dc.setBackgroundColor(flaeche);
    // The name starts 18 pixels in, to the right of the glyph, and is cut with an ellipsis when it
    // is too long.
    pf::Rect t{r.left + 18, r.top, r.right, r.bottom};
    dc.textInRect(name, t, pf::TextOneLine | pf::TextMiddle | pf::TextEllipsis);
    dc.restore(gespeichert);
}

void CButtonListbox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    pf::PainterDc dc(painter);
    // WA_OpaquePaintEvent stops Qt from clearing the widget, so the whole area is filled here,
    // including the space below the last item.
    dc.fillRect({0, 0, width(), height()}, FarbeFlaeche());
    for (int i = 0; i < GetAnzahl(); ++i)
        DrawItem(dc, i, GetItemRect(i));
    if (hasFocus() && m_nAktuell >= 0) {
        // The current item, as a list box marks it for the keyboard.
        const pf::Rect r = GetItemRect(m_nAktuell);
        dc.setPen(pf::Pen{pf::PenStyle::Dot, 0,
                          AusPalette(palette().color(QPalette::Active, QPalette::Highlight))});
        dc.setBrush(pf::Brush::null());
        dc.rectangle({r.left + 2, r.top + 2, r.right - 3, r.bottom - 3});
    }
}

void CButtonListbox::mouseMoveEvent(QMouseEvent *ereignis)
{
    const int i = ItemAnPunkt(ereignis->position().toPoint());
    // Repaints only when the hovered item changes, not on every mouse move.
    if (i != m_nHover) {
        m_nHover = i;
        update();
    }
    QWidget::mouseMoveEvent(ereignis);
}

void CButtonListbox::mousePressEvent(QMouseEvent *ereignis)
{
    if (ereignis->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(ereignis);
        return;
    }
    // Alt-click turns the alt mode on; nothing in this class turns it off again.
    if (ereignis->modifiers() & Qt::AltModifier)
        SetAlt(true);
    setFocus();
    // The press only marks the item as current; the click itself waits for the release.
    m_nGedrueckt = ItemAnPunkt(ereignis->position().toPoint());
    if (m_nGedrueckt >= 0) {
        m_nAktuell = m_nGedrueckt;
        update();
    }
}

void CButtonListbox::mouseReleaseEvent(QMouseEvent *ereignis)
{
    if (ereignis->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(ereignis);
        return;
    }
    // The dialog opens once the mouse is free again, as after a button click.
    const int i = m_nGedrueckt;
    m_nGedrueckt = -1;
    // Releasing over another item or outside the items cancels the click.
    if (i >= 0 && i == ItemAnPunkt(ereignis->position().toPoint()))
        Klick(i);
}

void CButtonListbox::keyPressEvent(QKeyEvent *ereignis)
{
    // With no current item, both Up and Down select item 0; neither key runs the click callback.
    int i = m_nAktuell;
    switch (ereignis->key()) {
    case Qt::Key_Up:
        i = std::max(0, i - 1);
        break;
    case Qt::Key_Down:
        i = std::min(GetAnzahl() - 1, i + 1);
        break;
    case Qt::Key_Home:
        i = 0;
        break;
    case Qt::Key_End:
        i = GetAnzahl() - 1;
        break;
    default:
        QWidget::keyPressEvent(ereignis);
        return;
    }
    m_nAktuell = i;
    update();
}
