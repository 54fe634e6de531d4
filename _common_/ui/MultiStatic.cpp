/*
 * Draws text with inline tags through a platform device context. Zerlege splits the text into
 * plain parts and tag names, and each caller reacts only to the tags it knows. ZeichneText draws
 * part after part at a running x, switching the font and the vertical offset by tag. For right
 * alignment, it first measures the whole width with GetTextBreite. sizeHint measures the text
 * without its tags in the widget's font and leaves room for both offsets.
 */
#include "MultiStatic.h"

#include "platform/PainterDc.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

namespace {

// Vertical offset in pixels for raised and lowered parts.
constexpr int kVersatz = 3;

// Calls teil(text) for every plain part and tag(name) for every tag, in order; a '<' without
// its '>' ends the text.
template <class Teil, class Tag> void Zerlege(std::string_view text, Teil teil, Tag tag)
{
    for (;;) {
        const auto auf = text.find('<');
        // Example: "a<h>2<n>" gives teil("a"), tag("h"), teil("2"), tag("n"). An unknown tag also
        // reaches tag, and the callers here ignore it.
        if (const std::string_view t = text.substr(0, auf); !t.empty())
            teil(t);
        if (auf == std::string_view::npos)
            return;
        const auto zu = text.find('>', auf);
        if (zu == std::string_view::npos)
            return;
        tag(text.substr(auf + 1, zu - auf - 1));
        text.remove_prefix(zu + 1);
    }
}

std::string OhneTags(std::string_view text)
{
    std::string ergebnis;
    Zerlege(
        text, [&](std::string_view t) { ergebnis += t; }, [](std::string_view) {});
    return ergebnis;
}

} // namespace

CMultiStatic::CMultiStatic(QWidget *parent, int ausrichtung)
    : QWidget(parent), m_nAusrichtung(ausrichtung)
{
}

void CMultiStatic::SetText(std::string_view text)
{
    m_strText = std::string(text);
    updateGeometry();
    update();
}

void CMultiStatic::ErzeugeSchriften()
{
    // The fonts are made on the first draw only, from the widget's font at that time.
    if (m_fontNormal)
        return;
    pf::Font normal;
    normal.face = font().family().toStdString();
    normal.height = -QFontInfo(font()).pixelSize();
    normal.weight = 400;
    pf::Font symbol = normal;
    symbol.face = "Symbol";
    m_fontNormal = normal;
    m_fontSymbol = symbol;
}

int CMultiStatic::GetTextBreite(pf::Dc &dc, std::string_view text, const pf::Font &normal,
                                const pf::Font &symbol)
{
    std::optional<pf::Font> vorher;
    const auto waehle = [&](const pf::Font &f) {
        const pf::Font alt = dc.setFont(f);
        // Only the font that was active before the first switch is kept, so the caller's font is
        // restored once, however many tags switch.
        if (!vorher)
            vorher = alt;
    };
    int breite = 0;
    Zerlege(
        text, [&](std::string_view t) { breite += dc.measureText(t).cx; },
        [&](std::string_view tag) {
            if (tag == "fn")
                waehle(normal);
            else if (tag == "fs")
                waehle(symbol);
        });
    if (vorher)
        dc.setFont(*vorher);
    return breite;
}

void CMultiStatic::ZeichneText(pf::Dc &dc, std::string_view text, const pf::Rect &r)
{
    ErzeugeSchriften();
    // The alignment and the font are restored at the end, so the caller's device context leaves as
    // it came.
    const pf::Alignment ausrichtung = dc.setAlignment({});
    const pf::Font schrift = dc.setFont(*m_fontNormal);
    int x = r.left;
    if (m_nAusrichtung == 2)
        x = r.right - GetTextBreite(dc, text, *m_fontNormal, *m_fontSymbol);
    int versatz = 0;
    Zerlege(
        text,
        [&](std::string_view t) {
            // A raised part, after <h>, is drawn at top + 2 - 3 = top - 1; a lowered part, after
            // <t>, is drawn at top + 5.
            dc.textAt({x, r.top + 2 - versatz}, t);
            x += dc.measureText(t).cx;
        },
        [&](std::string_view tag) {
            if (tag == "fn")
                dc.setFont(*m_fontNormal);
            else if (tag == "fs")
                dc.setFont(*m_fontSymbol);
            else if (tag == "h")
                versatz = kVersatz;
            else if (tag == "t")
                versatz = -kVersatz;
            else if (tag == "n")
                versatz = 0;
        });
    dc.setFont(schrift);
    dc.setAlignment(ausrichtung);
}

void CMultiStatic::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    pf::PainterDc dc(painter);
    const pf::Rect r{0, 0, width(), height()};
    const QColor flaeche = palette().color(QPalette::Button);
    // The fill is inset by one pixel on each side of the widget's rectangle.
    dc.fillRect({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1},
                pf::rgb(flaeche.red(), flaeche.green(), flaeche.blue()));
    dc.setBackground(pf::Background::Transparent);
    dc.setFontColor(pf::rgb(0, 0, 0));
    ZeichneText(dc, m_strText, r);
}

QSize CMultiStatic::sizeHint() const
{
    const QFontMetrics fm(font());
    // Example: a font 16 pixels high gives a height of 16 + 6 + 4 = 26; the width is the text's
    // advance plus 8.
    return {fm.horizontalAdvance(QString::fromStdString(OhneTags(m_strText))) + 8,
            fm.height() + 2 * kVersatz + 4};
}
