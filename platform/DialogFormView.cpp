#include "platform/DialogFormView.h"

namespace pf {

FormView::FormView(int templateId, QWidget *parent) : QWidget(parent), ControlHost(this, templateId)
{
}

void FormView::initialUpdate()
{
    Quiet quiet(*this);
    orderTabs();
    translate();
    onInitialUpdate();
}

void FormView::onInitialUpdate()
{
    exchange(false);
    onUpdate();
}

} // namespace pf
