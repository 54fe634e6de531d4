/*
 * Info dialog whose version and contact texts are filled when it initialises.
 */
#pragma once

#include "platform/Dialog.h"

class CAboutDlg : public pf::Dialog
{
public:
    explicit CAboutDlg(QWidget *parent = nullptr);

protected:
    bool onInit() override;
};
