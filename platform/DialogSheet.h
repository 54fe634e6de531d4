#pragma once

#include "platform/Dialog.h"

#include <QPointer>
#include <string>
#include <string_view>
#include <vector>

class QTabWidget;

namespace pf {

class PropertySheet;

// Id of a property sheet's Apply button.
inline constexpr int IdApply = 0x3021;

// One tab of a property sheet, with its own template id and controls. A page is initialised
// (translation hook, then onInit()) when it is first activated; pages never activated keep
// their members as they were and take no part in Apply.
class PropertyPage : public QWidget, public ControlHost
{
public:
    explicit PropertyPage(int templateId, std::string_view caption = {}, QWidget *parent = nullptr);
    ~PropertyPage() override;

    PropertySheet *sheet() const { return m_sheet; }
    // A changed page enables the sheet's Apply button until the next Apply.
    void setModified(bool changed = true);
    bool isModified() const { return m_modified; }
    bool isInitialised() const { return m_initialised; }

    std::string caption() const override { return m_caption; }
    void setCaption(std::string_view text) override;

protected:
    // Base: fills the controls through exchange(false).
    virtual bool onInit();
    // Base: fills the controls again on every activation after the first. False refuses it.
    virtual bool onSetActive();
    // Base: reads the controls back; false keeps the page in front.
    virtual bool onKillActive();
    // Runs on Apply and OK for every initialised page. Base: onOk(), true.
    virtual bool onApply();
    virtual void onOk() {}
    virtual void onCancel() {}

private:
    friend class PropertySheet;
    void initialise();

    QPointer<PropertySheet> m_sheet;
    std::string m_caption;
    bool m_initialised = false;
    bool m_firstActive = true;
    bool m_modified = false;
};

// Pages on tabs with OK (1), Cancel (2) and Apply (IdApply). OK and Apply read the active
// page back, then apply every initialised page; Apply stays enabled only while a page is
// modified. The sheet itself is not translated; its pages are.
class PropertySheet : public ModalDialog
{
public:
    explicit PropertySheet(std::string_view caption = {}, QWidget *parent = nullptr);
    ~PropertySheet() override;

    // The caller keeps ownership of the page; a page may die before or after the sheet.
    void addPage(PropertyPage *page);
    int pageCount() const;
    PropertyPage *page(int index) const;
    int pageIndex(const PropertyPage *page) const;
    int activeIndex() const;
    PropertyPage *activePage() const { return page(activeIndex()); }
    // Before doModal() this chooses the first page shown. While running it switches pages:
    // false when the active page refuses to be left or the new one refuses to come.
    bool setActivePage(int index);
    QTabWidget *tabs() const { return m_tabs; }

protected:
    void prepare() override;
    void onOk() override;
    void onCancel() override;
    virtual void onApply();
    void dispatch(int id, Notify code) override;
    bool takeEntries() override;
    // Reads the active page back and applies every initialised page; false keeps it open.
    bool applyPages();

private:
    friend class PropertyPage;
    void pageModified();
    void pageCaptionChanged(PropertyPage *page);
    void forget(PropertyPage *page);
    bool activate(int index);
    void showTab(int index);

    QTabWidget *m_tabs;
    std::vector<QPointer<PropertyPage>> m_pages;
    int m_active = -1;
    int m_startPage = 0;
    bool m_switching = false;
};

} // namespace pf
