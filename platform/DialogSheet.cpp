/*
 * Runs tabbed property pages inside one modal sheet that holds them by QPointer. Each page is
 * initialised on its first activation, and a tab switch happens only when the leaving page reads
 * back and the coming page accepts. Pages report changes and caption edits through their m_sheet
 * pointer, which keeps Apply enabled while any page is modified. OK and Apply check entries on
 * every initialised page, then read the active page back and apply the initialised pages in order.
 * m_switching marks tab changes the code makes itself, so that the currentChanged handler ignores
 * them.
 */
#include "platform/DialogSheet.h"

#include "platform/ControlsLayout.h"
#include "platform/OpeningField.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>

namespace pf {

PropertyPage::PropertyPage(int templateId, std::string_view caption, QWidget *parent)
    : QWidget(parent), ControlHost(this, templateId), m_caption(caption)
{
}

PropertyPage::~PropertyPage()
{
    // A page destroyed first takes itself out of the sheet, so that the page list and the active
    // index stay in step.
    if (m_sheet)
        m_sheet->forget(this);
}

void PropertyPage::setModified(bool changed)
{
    m_modified = changed;
    if (m_sheet)
        m_sheet->pageModified();
}

void PropertyPage::setCaption(std::string_view text)
{
    m_caption = std::string(text);
    if (m_sheet)
        m_sheet->pageCaptionChanged(this);
}

bool PropertyPage::onInit()
{
    exchange(false);
    return true;
}

bool PropertyPage::onSetActive()
{
    // The first activation follows initialise(), whose onInit() has just filled the controls, so
    // they are not filled twice.
    if (m_firstActive)
        m_firstActive = false;
    else
        exchange(false);
    return true;
}

bool PropertyPage::onKillActive()
{
    return exchange(true);
}

bool PropertyPage::onApply()
{
    onOk();
    return true;
}

void PropertyPage::initialise()
{
    m_initialised = true;
    m_firstActive = true;
    Quiet quiet(*this);
    orderTabs();
    translate();
    onInit();
    rememberEntries();
}

PropertySheet::PropertySheet(std::string_view caption, QWidget *parent)
    : ModalDialog(0, caption, parent), m_tabs(new QTabWidget(this))
{
    setTranslated(false);
    auto *buttons = addOkCancel();
    buttons->addWidget(addButton(IdApply, "&Übernehmen"));
    setLayout(vbox({m_tabs, buttons}));
    QObject::connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        // Changes made by addPage, showTab or forget, and any made before the sheet runs, are
        // ignored.
        if (m_switching || !isRunning())
            return;
        // Qt has already switched; a page that refuses to go is put back in front.
        if (!activate(index))
            showTab(m_active);
    });
}

PropertySheet::~PropertySheet()
{
    // Pages belong to the caller: take them out before the widget tree deletes its children.
    for (auto &page : m_pages)
        if (page) {
            // Clearing m_sheet keeps the page's destructor from calling forget() on a dead sheet;
            // unparenting keeps Qt from deleting it.
            page->m_sheet = nullptr;
            page->setParent(nullptr);
        }
}

void PropertySheet::addPage(PropertyPage *page)
{
    // A null page or one already added is ignored.
    if (!page || pageIndex(page) >= 0)
        return;
    page->m_sheet = this;
    m_pages.emplace_back(page);
    m_switching = true;
    m_tabs->addTab(page, QString::fromStdString(page->caption()));
    m_switching = false;
}

int PropertySheet::pageCount() const
{
    return int(m_pages.size());
}

PropertyPage *PropertySheet::page(int index) const
{
    return index >= 0 && index < pageCount() ? m_pages[size_t(index)].data() : nullptr;
}

int PropertySheet::pageIndex(const PropertyPage *page) const
{
    for (int i = 0; i < pageCount(); ++i)
        if (m_pages[size_t(i)] == page)
            return i;
    return -1;
}

int PropertySheet::activeIndex() const
{
    return isRunning() ? m_active : m_startPage;
}

bool PropertySheet::setActivePage(int index)
{
    if (index < 0 || index >= pageCount())
        return false;
    if (!isRunning()) {
        m_startPage = index;
        return true;
    }
    return activate(index);
}

void PropertySheet::showTab(int index)
{
    m_switching = true;
    m_tabs->setCurrentIndex(index);
    m_switching = false;
}

bool PropertySheet::activate(int index)
{
    PropertyPage *next = page(index);
    if (!next)
        return false;
    if (index == m_active)
        return true;
    // Example: going from page 0 to page 2 first asks page 0 to read its controls back; if it
    // refuses, page 2 is neither initialised nor activated.
    if (PropertyPage *current = page(m_active); current && !current->onKillActive())
        return false;
    if (!next->m_initialised)
        next->initialise();
    bool accepted;
    {
        Quiet quiet(*next); // reloading the controls is no change of the user's
        accepted = next->onSetActive();
    }
    if (!accepted)
        return false;
    m_active = index;
    showTab(index);
    return true;
}

void PropertySheet::prepare()
{
    orderTabs();
    for (auto &page : m_pages)
        if (page) {
            // Each run starts anew: pages are initialised again on their first activation and none
            // counts as modified.
            page->m_initialised = false;
            page->m_modified = false;
        }
    // With no page active, the first activate() asks no page to be left; Apply stays disabled
    // until a page calls setModified.
    m_active = -1;
    enableControl(IdApply, false);
    onInit();
    // Unless the sheet's own initialisation chose a page already.
    if (m_active < 0 && !activate(std::clamp(m_startPage, 0, std::max(0, pageCount() - 1))))
        activate(0);
    // The sheet opens in its page, not on the row of tabs, unless a page chose its own field.
    if (!focusWidget())
        if (QWidget *first = openingField(activePage()))
            first->setFocus(Qt::TabFocusReason);
}

bool PropertySheet::applyPages()
{
    // A refusal by the active page stops before any page applies.
    if (PropertyPage *current = activePage(); current && !current->onKillActive())
        return false;
    for (int i = 0; i < pageCount(); ++i) {
        PropertyPage *p = page(i);
        if (!p || !p->m_initialised)
            continue;
        // The first page whose onApply fails is brought to the front, and the pages after it are
        // not applied.
        if (!p->onApply()) {
            activate(i);
            return false;
        }
    }
    for (auto &p : m_pages)
        if (p)
            p->m_modified = false;
    // Recomputes Apply, which is now disabled since no page counts as modified.
    pageModified();
    return true;
}

void PropertySheet::onOk()
{
    if (applyPages())
        endDialog(IdOk);
}

void PropertySheet::onApply()
{
    applyPages();
}

void PropertySheet::onCancel()
{
    // Pages never activated get no onCancel().
    for (auto &p : m_pages)
        if (p && p->m_initialised)
            p->onCancel();
    endDialog(IdCancel);
}

void PropertySheet::dispatch(int id, Notify code)
{
    if (code == Notify::Clicked && id == IdApply) {
        // Apply checks entries as OK does, but keeps the sheet open.
        if (takeEntries())
            onApply();
    } else
        ModalDialog::dispatch(id, code);
}

bool PropertySheet::takeEntries()
{
    if (!ModalDialog::takeEntries())
        return false;
    for (int i = 0; i < pageCount(); ++i) {
        PropertyPage *p = page(i);
        if (!p || !p->m_initialised)
            continue;
        // A page in the back counts too: OK takes it over as well.
        if (const EntryFault fault = p->firstEntryFault()) {
            // A faulty page in the back is brought to the front to show its fault; if the active
            // page refuses to be left, nothing is reported.
            if (i != m_active && !activate(i))
                return false;
            p->reportEntryFault(fault);
            return false;
        }
    }
    return true;
}

void PropertySheet::pageModified()
{
    const bool any =
        std::any_of(m_pages.begin(), m_pages.end(),
                    [](const QPointer<PropertyPage> &p) { return p && p->m_modified; });
    enableControl(IdApply, any);
}

void PropertySheet::pageCaptionChanged(PropertyPage *page)
{
    const int tab = m_tabs->indexOf(page);
    if (tab >= 0)
        m_tabs->setTabText(tab, QString::fromStdString(page->caption()));
}

void PropertySheet::forget(PropertyPage *page)
{
    const int index = pageIndex(page);
    if (index < 0)
        return;
    m_switching = true;
    m_tabs->removeTab(m_tabs->indexOf(page));
    m_switching = false;
    m_pages.erase(m_pages.begin() + index);
    // Example: with page 2 active, forgetting page 0 moves the active index to 1; forgetting page
    // 2 itself leaves no page active.
    if (m_active == index)
        m_active = -1;
    else if (m_active > index)
        --m_active;
}

} // namespace pf
