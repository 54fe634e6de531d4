/*
 * Gives labels a background colour packed as 0x00BBGGRR, the way Rgb builds it. SetBkColor unpacks
 * the colour into the palette's window colour and turns on auto-fill so that it is painted.
 * SetStatusFarbe maps status codes to colours.
 */
#include "Label.h"

#include <QApplication>
#include <QPalette>

namespace {

constexpr std::uint32_t Rgb(int r, int g, int b)
{
    return std::uint32_t(r) | (std::uint32_t(g) << 8) | (std::uint32_t(b) << 16);
}

} // namespace

std::uint32_t GetButtonFarbe()
{
    const QColor c = QApplication::palette().color(QPalette::Button);
    return Rgb(c.red(), c.green(), c.blue());
}

CLabel::CLabel(QWidget *parent) : QLabel(parent), m_nFarbe(GetButtonFarbe())
{
    setTextFormat(Qt::PlainText);
}

CLabel &CLabel::SetBkColor(std::uint32_t farbe)
{
    m_nFarbe = farbe;
    QPalette p = palette();
    p.setColor(QPalette::Window,
               QColor(int(farbe & 0xFF), int((farbe >> 8) & 0xFF), int((farbe >> 16) & 0xFF)));
    setPalette(p);
    setAutoFillBackground(true);
    update();
    return *this;
}

void CLabel::SetStatusFarbe(int status)
{
    switch (status) {
    case 1:
        SetBkColor(Rgb(0, 255, 0));
        break;
    case 7:
        SetBkColor(Rgb(0, 128, 0));
        break;
    case 2:
        SetBkColor(Rgb(255, 0, 0));
        break;
    default:
        SetBkColor(GetButtonFarbe());
        break;
    }
    // The code is stored whatever it is, also when it falls back to the button colour.
    m_nStatus = status;
}
