#pragma once

#include <QPointer>
#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

// Keeps the controls of a dialog without a layout anchored to its edges as it is resized, and
// remembers the window's place in the profile section "WinPos" under a placement name. A dialog
// laid out by a Qt layout follows its size by itself; it only gets its place kept.
class JAutoResize
{
public:
    // Anchor flags of an item.
    enum { NachRechts = 1, NachUnten = 2, Breiter = 4, Hoeher = 8 };

    struct ResizeItem
    {
        int nFlags = 0;
        QPointer<QWidget> pWnd;
        int nId = 0;
        int left = 0, top = 0, right = 0, bottom = 0;
    };

    // From the dialog's initialisation: records the anchored controls once, then restores the
    // stored place. Mode 0 for dialogs whose buttons sit at the bottom right, 1 for buttons at
    // the right edge.
    void Init(QWidget *dialog, std::string_view name, int modus);
    // From the dialog's resize handler, with the new client size.
    void OnSize(QWidget *dialog, int cx, int cy);
    // When the dialog ends.
    void SpeicherePosition(QWidget *dialog);
    // A place stored at another screen width, or smaller than 200 pixels, is ignored.
    void LadePosition(QWidget *dialog);

    const std::vector<ResizeItem> &GetItems() const { return m_aItems; }

private:
    std::vector<ResizeItem> m_aItems;
    int m_nBreite = 0;
    int m_nHoehe = 0;
    std::string m_strName;
};

// Width of the primary screen in pixels; 0 without one.
int GetBildschirmBreite();
