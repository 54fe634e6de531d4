#pragma once

#include "platform/Dialog.h"

// "Moment bitte!" while a long operation runs; modeless, shown and hidden by the application.
class CMomentBitteDlg : public pf::Dialog
{
public:
    explicit CMomentBitteDlg(QWidget *parent = nullptr);
    void Erzeuge();
};
