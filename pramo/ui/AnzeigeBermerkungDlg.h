#pragma once

#include "platform/Dialog.h"

#include <string>

// The popup that shows a test's remark while the mouse rests on its marker in the test list.
// It never takes the focus from the list.
class CAnzeigeBermerkungDlg : public pf::Dialog
{
public:
    CAnzeigeBermerkungDlg();

    // Creates the hidden window.
    void Erzeuge();
    // Shows the popup when the text is not empty, hides it otherwise.
    void SetTexte(const std::string &titel, const std::string &text);
    // Moves it beside the screen point, size unchanged.
    void ZeigeAn(int x, int y);

    static constexpr int kVorlage = 102;
};
