#pragma once

#include <QLabel>
#include <cstdint>

// A label with a background colour of its own; colours are 0x00BBGGRR.
class CLabel : public QLabel
{
public:
    explicit CLabel(QWidget *parent = nullptr);

    CLabel &SetBkColor(std::uint32_t farbe);
    std::uint32_t GetBkColor() const { return m_nFarbe; }
    // Status 1 light green, 7 dark green, 2 red, anything else the colour of a button.
    void SetStatusFarbe(int status);

    int m_nStatus = 0;

private:
    std::uint32_t m_nFarbe = 0;
};

// The system's colour of button faces, 0x00BBGGRR.
std::uint32_t GetButtonFarbe();
