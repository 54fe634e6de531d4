#pragma once

#include "platform/Controls.h"

#include <QDialog>
#include <functional>
#include <string_view>

namespace pf {

class ModalDialog;

// Runs in place of the event loop when set: it gets each modal window after the window's
// initialisation, fills and reads its controls by id and ends it by pressing OK, Cancel or any
// button. A window the driver leaves open ends as cancelled. Returns the previous driver.
using ModalDriver = std::function<void(ModalDialog &window)>;
ModalDriver setModalDriver(ModalDriver driver);

// Sets a driver for the lifetime of the object and puts the previous one back.
class ModalDriverScope
{
public:
    explicit ModalDriverScope(ModalDriver driver) : m_previous(setModalDriver(std::move(driver))) {}
    ~ModalDriverScope() { setModalDriver(std::move(m_previous)); }
    ModalDriverScope(const ModalDriverScope &) = delete;
    ModalDriverScope &operator=(const ModalDriverScope &) = delete;

private:
    ModalDriver m_previous;
};

// What dialogs and property sheets share: modal run, end with a result, OK and Cancel.
class ModalDialog : public QDialog, public ControlHost
{
public:
    ModalDialog(int templateId, std::string_view caption, QWidget *parent);

    // Initialises the window, then hands it to the modal driver, or shows it and waits.
    // Returns the value the dialog ended with (IdOk, IdCancel or another).
    int doModal();
    void endDialog(int result);
    // True once the dialog ended (also while a driver still holds it).
    bool hasEnded() const { return m_ended; }
    bool isRunning() const { return m_running; }

    template <class T> T &as() { return dynamic_cast<T &>(*this); }

protected:
    // Initialisation before the window shows; false when it set the focus itself.
    virtual bool onInit() { return true; }
    virtual void onOk() { endDialog(IdOk); }
    virtual void onCancel() { endDialog(IdCancel); }
    // Everything that runs from doModal() up to the driver or the event loop.
    virtual void prepare() = 0;

    void dispatch(int id, Notify code) override;
    // What OK (the button or Return) does before onOk(): the field being typed in is left as a
    // click on OK leaves it, then the typed fields are checked. False keeps the window open.
    virtual bool takeEntries();
    // OK as the user gives it; onOk() runs only when the entries can be taken.
    void okPressed();

    // Enter, Escape and the close box arrive here.
    void accept() override { okPressed(); }
    void reject() override { onCancel(); }
    void done(int result) override;
    // The field that has the focus as the window opens is selected, so that typing replaces it.
    void showEvent(QShowEvent *event) override;

private:
    bool m_ended = false;
    bool m_running = false;
};

// A dialog with a template id, whose controls are created by the derived class. Its opening
// runs: translation hook, then onInit() (whose base fills the controls through exchange(false));
// OK runs onOk() (whose base reads them back through exchange(true) and stays open on false).
class Dialog : public ModalDialog
{
public:
    explicit Dialog(int templateId, std::string_view caption = {}, QWidget *parent = nullptr);

protected:
    bool onInit() override;
    void onOk() override;
    void prepare() override;
};

} // namespace pf
