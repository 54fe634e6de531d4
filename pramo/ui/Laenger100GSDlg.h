#pragma once

#include "Laenger100Dlg.h"

// The same for railway ballast ("VA_GS_LAENGER100").
class CLaenger100GSDlg : public CLaenger100Dlg
{
public:
    static constexpr int IDD = 535;

    explicit CLaenger100GSDlg(QWidget *pParent = nullptr)
        : CLaenger100Dlg(IDD, "VA_GS_LAENGER100", pParent)
    {
    }
};
