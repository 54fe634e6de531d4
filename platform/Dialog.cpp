#include "platform/Dialog.h"

#include "platform/OpeningField.h"

#include <QGuiApplication>
#include <QShowEvent>
#include <cstdio>

namespace pf {

namespace {

ModalDriver g_driver;

bool headless()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

} // namespace

ModalDriver setModalDriver(ModalDriver driver)
{
    ModalDriver previous = std::move(g_driver);
    g_driver = std::move(driver);
    return previous;
}

ModalDialog::ModalDialog(int templateId, std::string_view caption, QWidget *parent)
    : QDialog(parent), ControlHost(this, templateId)
{
    if (!caption.empty())
        setCaption(caption);
}

int ModalDialog::doModal()
{
    if (m_running)
        return IdCancel;
    m_running = true;
    m_ended = false;
    setResult(0);
    // A window opens as new: where the focus was left when it last ended does not count.
    if (QWidget *left = focusWidget())
        left->clearFocus();
    prepare();
    if (!m_ended) {
        // A copy, so that nested dialogs may use (or replace) the driver meanwhile.
        if (ModalDriver driver = g_driver) {
            driver(*this);
            if (!m_ended) {
                std::fprintf(stderr, "dialog %d left open by the modal driver: cancelled\n",
                             templateId());
                endDialog(IdCancel);
            }
        } else if (headless()) {
            // Nobody could ever answer a dialog on the offscreen platform.
            std::fprintf(stderr, "dialog %d opened without a modal driver: cancelled\n",
                         templateId());
            endDialog(IdCancel);
        } else {
            exec();
        }
    }
    m_running = false;
    return result();
}

void ModalDialog::endDialog(int result)
{
    done(result);
}

void ModalDialog::done(int result)
{
    m_ended = true;
    QDialog::done(result);
}

void ModalDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        selectOpeningField(this);
}

void ModalDialog::dispatch(int id, Notify code)
{
    if (code == Notify::Clicked && id == IdOk)
        okPressed();
    else if (code == Notify::Clicked && id == IdCancel)
        onCancel();
    else
        ControlHost::dispatch(id, code);
}

bool ModalDialog::takeEntries()
{
    leaveFocusedField(this);
    if (hasEnded())
        return false;
    if (const EntryFault fault = firstEntryFault()) {
        reportEntryFault(fault);
        return false;
    }
    return true;
}

void ModalDialog::okPressed()
{
    // Return reaches OK also while OK is disabled (a window opened for viewing, or one whose
    // entries are not acceptable yet): then nothing is taken, as a click could not either. The
    // field left first may itself disable OK.
    const auto okDisabled = [this] { return hasControl(IdOk) && !controlEnabled(IdOk); };
    if (okDisabled())
        return;
    if (takeEntries() && !okDisabled())
        onOk();
}

Dialog::Dialog(int templateId, std::string_view caption, QWidget *parent)
    : ModalDialog(templateId, caption, parent)
{
}

bool Dialog::onInit()
{
    exchange(false);
    return true;
}

void Dialog::onOk()
{
    if (exchange(true))
        endDialog(IdOk);
}

void Dialog::prepare()
{
    Quiet quiet(*this);
    orderTabs();
    translate();
    onInit();
    rememberEntries();
}

} // namespace pf
