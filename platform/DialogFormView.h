#pragma once

#include "platform/Controls.h"

#include <QWidget>

namespace pf {

// A window with controls by id like a dialog that lives inside a main window. The main window
// calls initialUpdate() once, after the view's controls exist.
class FormView : public QWidget, public ControlHost
{
public:
    explicit FormView(int templateId, QWidget *parent = nullptr);

    // Translation hook, then onInitialUpdate().
    void initialUpdate();

protected:
    // Base: fills the controls through exchange(false), then onUpdate().
    virtual void onInitialUpdate();
    virtual void onUpdate() {}
    // A window that opens with the focus in one of the view's fields selects its text.
    void showEvent(QShowEvent *event) override;
};

} // namespace pf
