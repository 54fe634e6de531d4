#pragma once

#include "platform/DialogFormView.h"

// Base of every form view: translated through the language file by its template id before
// OnInitialUpdate fills its controls.
class CpmFormView : public pf::FormView
{
public:
    explicit CpmFormView(int nIDTemplate, QWidget *pParent = nullptr);

    int m_nDialogID;

protected:
    // Base: the members into the controls, then the view's update. Derived views call it.
    virtual void OnInitialUpdate();
    void onInitialUpdate() final { OnInitialUpdate(); }
};
