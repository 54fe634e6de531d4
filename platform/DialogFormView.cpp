/*
 * Gives a form view a dialog's opening steps without a modal run: tabs, translation and
 * onInitialUpdate() under Quiet, then opening-field selection once shown.
 */
#include "platform/DialogFormView.h"

#include "platform/OpeningField.h"

#include <QShowEvent>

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

void FormView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The field is looked for in the whole top-level window, of which the view is only part.
    if (!event->spontaneous())
        selectOpeningField(window());
}

void FormView::onInitialUpdate()
{
    exchange(false);
    onUpdate();
}

} // namespace pf
