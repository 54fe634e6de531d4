#pragma once

#include "platform/Dialog.h"

// The window that shows while the store loads. It hides at the first tick of its timer after
// the test list allowed it, or at a click.
class CSplash : public pf::Dialog
{
public:
    explicit CSplash(QWidget *parent = nullptr);

    // Shows it without waiting.
    void Erzeuge();

    bool m_bDarfSchliessen = false;

    static constexpr int kTimer = 69;

protected:
    bool onInit() override;
    void onTimer(int id) override;
    void mousePressEvent(QMouseEvent *event) override;
};
