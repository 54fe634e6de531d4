/*
 * Checks how PropertySheet drives its PropertyPages: when each page is initialised and activated,
 * how data moves between fields and members, and how the modified flag relates to the Apply
 * button. Each sheet is run with doModal while a ModalDriverScope callback stands in for the user
 * and must end the run with a button. MassPage writes its callbacks into the shared g_log, and the
 * tests compare that log with the order they expect. Other tests cover a sheet that disables OK, a
 * translation hook applied to each page, pages deleted before or after their sheet, and a sheet
 * that picks its own start page.
 */
#include "platform/ControlsLayout.h"
#include "platform/DialogSheet.h"

#include <QTabWidget>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Entries have the form "<templateId> <event>". SheetTest::SetUp clears it so that each test
// compares only its own sequence.
std::vector<std::string> g_log;

// A page with one number field; an empty field refuses to be left, and typing marks the page.
class MassPage : public pf::PropertyPage
{
public:
    std::string m_mass;
    int m_applied = 0;

    MassPage(int templateId, std::string caption, std::string mass)
        : pf::PropertyPage(templateId, caption), m_mass(std::move(mass))
    {
        setLayout(pf::form({{addStatic(1000, "Masse [g]:"), addEdit(1001)}}));
    }

protected:
    bool onInit() override
    {
        // Logs label 1000 as onInit sees it; the translation test uses this to show that the hook
        // runs before onInit.
        g_log.push_back(std::to_string(templateId()) + " init '" + text(1000) + "'");
        return pf::PropertyPage::onInit();
    }
    bool onSetActive() override
    {
        g_log.push_back(std::to_string(templateId()) + " active");
        return pf::PropertyPage::onSetActive();
    }
    // With save false, m_mass is loaded into the field. With save true, an empty field returns
    // false, and the sheet then keeps the page active and refuses OK.
    bool exchange(bool save) override
    {
        if (!save) {
            setText(1001, m_mass);
            return true;
        }
        if (text(1001).empty())
            return false;
        m_mass = text(1001);
        return true;
    }
    void onCommand(int id, pf::Notify code) override
    {
        // Typing fires EditChanged, and the resulting modified flag is what enables the sheet's
        // Apply button.
        if (id == 1001 && code == pf::Notify::EditChanged)
            setModified(true);
    }
    bool onApply() override
    {
        ++m_applied;
        g_log.push_back(std::to_string(templateId()) + " apply");
        return true;
    }
    void onCancel() override { g_log.push_back(std::to_string(templateId()) + " cancel"); }
};

class SieveSheet : public pf::PropertySheet
{
public:
    // Only read in onInit, so it has to be set before doModal.
    bool m_editingAllowed = true;
    explicit SieveSheet(std::string caption = "Siebung") : pf::PropertySheet(caption) {}

protected:
    bool onInit() override
    {
        if (!m_editingAllowed)
            enableControl(pf::IdOk, false);
        return true;
    }
};

struct SheetTest : ::testing::Test
{
    void SetUp() override { g_log.clear(); }
};

TEST_F(SheetTest, ApplyFollowsTheModifiedFlagAndReachesInitialisedPagesOnly)
{
    MassPage dry(601, "Trocken", "1000"), wet(602, "Nass", "800"), third(603, "Dritte", "5");
    SieveSheet sheet;
    sheet.addPage(&dry);
    sheet.addPage(&wet);
    sheet.addPage(&third);
    pf::ModalDriverScope scope([&](pf::ModalDialog &window) {
        auto &s = window.as<SieveSheet>();
        EXPECT_EQ(s.activeIndex(), 0);
        EXPECT_FALSE(s.controlEnabled(pf::IdApply));
        // Apply starts disabled because no page is modified, and pressing a disabled button
        // returns false.
        EXPECT_FALSE(s.press(pf::IdApply));
        EXPECT_EQ(dry.text(1001), "1000");

        EXPECT_TRUE(dry.type(1001, "1005"));
        EXPECT_TRUE(dry.isModified());
        EXPECT_TRUE(s.controlEnabled(pf::IdApply));

        // Leaving dry saves it through exchange(true), which is why m_mass already reads "1005"
        // below. wet is initialised and loaded with "800" only now.
        EXPECT_TRUE(s.setActivePage(1));
        EXPECT_EQ(wet.text(1001), "800");
        // Apply keeps the sheet open and clears the modified flag. It reaches both initialised
        // pages, not only the modified dry page.
        EXPECT_TRUE(s.press(pf::IdApply));
        EXPECT_FALSE(s.hasEnded());
        EXPECT_FALSE(dry.isModified());
        EXPECT_FALSE(s.controlEnabled(pf::IdApply));
        EXPECT_EQ(dry.m_mass, "1005"); // read back when it was left

        wet.type(1001, "810");
        EXPECT_TRUE(s.press(pf::IdOk));
    });
    EXPECT_EQ(sheet.doModal(), pf::IdOk);
    EXPECT_EQ(wet.m_mass, "810");
    EXPECT_EQ(dry.m_applied, 2);
    EXPECT_EQ(wet.m_applied, 2);
    // third was never shown, so it is never initialised or applied. Apply and OK each reached dry
    // and wet, which gives 2 applies per page.
    EXPECT_EQ(third.m_applied, 0);
    EXPECT_FALSE(third.isInitialised());
    EXPECT_EQ(g_log, (std::vector<std::string>{"601 init 'Masse [g]:'", "601 active",
                                               "602 init 'Masse [g]:'", "602 active", "601 apply",
                                               "602 apply", "601 apply", "602 apply"}));
}

TEST_F(SheetTest, InvalidPageCannotBeLeftNorConfirmed)
{
    MassPage dry(601, "Trocken", "1000"), wet(602, "Nass", "800");
    SieveSheet sheet;
    sheet.addPage(&dry);
    sheet.addPage(&wet);
    pf::ModalDriverScope scope([&](pf::ModalDialog &window) {
        auto &s = window.as<SieveSheet>();
        dry.type(1001, "");
        // The empty field makes exchange(true) fail, so the switch is refused and wet stays
        // uninitialised.
        EXPECT_FALSE(s.setActivePage(1));
        EXPECT_EQ(s.activeIndex(), 0);
        EXPECT_FALSE(wet.isInitialised());
        // The user clicking the other tab is put back as well.
        s.tabs()->setCurrentIndex(1);
        EXPECT_EQ(s.tabs()->currentIndex(), 0);
        // Only requires that Apply does not end the sheet; whether it is refused outright is left
        // open.
        EXPECT_FALSE(s.press(pf::IdApply) && s.hasEnded());
        s.press(pf::IdOk);
        EXPECT_FALSE(s.hasEnded());
        s.press(pf::IdCancel);
    });
    EXPECT_EQ(sheet.doModal(), pf::IdCancel);
    // The refused save left m_mass at its loaded value, and Cancel reached onCancel last.
    EXPECT_EQ(dry.m_mass, "1000");
    EXPECT_EQ(dry.m_applied, 0);
    EXPECT_EQ(g_log.back(), "601 cancel");
}

TEST_F(SheetTest, StartPageAndReactivationReloadTheControls)
{
    MassPage dry(601, "Trocken", "1000"), wet(602, "Nass", "800");
    SieveSheet sheet;
    sheet.addPage(&dry);
    sheet.addPage(&wet);
    // Called before doModal, this only chooses the start page, so dry is not initialised on
    // opening.
    sheet.setActivePage(1);
    pf::ModalDriverScope scope([&](pf::ModalDialog &window) {
        auto &s = window.as<SieveSheet>();
        EXPECT_EQ(s.activeIndex(), 1);
        EXPECT_FALSE(dry.isInitialised());
        s.setActivePage(0);
        wet.m_mass = "750"; // changed behind the page's back
        // Coming back runs exchange(false) again, so the field shows the member's new value rather
        // than the old text.
        s.setActivePage(1);
        EXPECT_EQ(wet.text(1001), "750");
        s.press(pf::IdCancel);
    });
    sheet.doModal();
}

TEST_F(SheetTest, DisabledOkRefusesConfirmationButCancelWorks)
{
    MassPage dry(601, "Trocken", "1000");
    SieveSheet sheet;
    sheet.m_editingAllowed = false;
    sheet.addPage(&dry);
    pf::ModalDriverScope scope([](pf::ModalDialog &window) {
        EXPECT_FALSE(window.controlEnabled(pf::IdOk));
        EXPECT_FALSE(window.press(pf::IdOk));
        // Cancel still works and is what doModal returns.
        EXPECT_TRUE(window.press(pf::IdCancel));
    });
    EXPECT_EQ(sheet.doModal(), pf::IdCancel);
}

TEST_F(SheetTest, PagesAreTranslatedWhenTheyComeTheSheetIsNot)
{
    std::vector<int> seen;
    pf::TranslateHook previous = pf::setTranslateHook([&](pf::ControlHost &w) {
        seen.push_back(w.templateId());
        w.setCaption(w.caption() == "Trocken" ? "Dry" : "Wet");
        w.setText(1000, "Mass [g]:");
    });
    MassPage dry(601, "Trocken", "1000"), wet(602, "Nass", "800");
    SieveSheet sheet;
    sheet.addPage(&dry);
    sheet.addPage(&wet);
    pf::ModalDriverScope scope([&](pf::ModalDialog &window) {
        auto &s = window.as<SieveSheet>();
        // At opening only the first page has passed through the hook; the sheet itself does not go
        // through it.
        EXPECT_EQ(seen, std::vector<int>{601});
        s.setActivePage(1);
        EXPECT_EQ(s.tabs()->tabText(0).toStdString(), "Dry");
        EXPECT_EQ(s.tabs()->tabText(1).toStdString(), "Wet");
        s.press(pf::IdCancel);
    });
    sheet.doModal();
    // The previous hook is restored so later tests do not see this one.
    pf::setTranslateHook(std::move(previous));
    EXPECT_EQ(seen, (std::vector<int>{601, 602}));
    EXPECT_EQ(g_log.front(), "601 init 'Mass [g]:'");
}

TEST_F(SheetTest, PagesMayDieBeforeOrAfterTheSheet)
{
    // Pages declared before the sheet outlive it; one deleted early leaves its tab.
    MassPage before(601, "Vorher", "1");
    auto early = std::make_unique<MassPage>(602, "Früh", "2");
    {
        SieveSheet sheet;
        sheet.addPage(&before);
        sheet.addPage(early.get());
        auto after = std::make_unique<MassPage>(603, "Nachher", "3");
        sheet.addPage(after.get());
        // Deleting a page removes it and its tab from the sheet, leaving 2 pages.
        early.reset();
        EXPECT_EQ(sheet.pageCount(), 2);
        EXPECT_EQ(sheet.tabs()->count(), 2);
        pf::ModalDriverScope scope([](pf::ModalDialog &window) {
            auto &s = window.as<SieveSheet>();
            EXPECT_TRUE(s.setActivePage(1));
            EXPECT_EQ(s.activePage()->templateId(), 603);
            s.press(pf::IdOk);
        });
        EXPECT_EQ(sheet.doModal(), pf::IdOk);
        after.reset(); // a page going while the sheet still lives
        EXPECT_EQ(sheet.pageCount(), 1);
    }
    // Destroying the sheet detaches the pages that outlive it, after which setModified still works
    // on its own.
    EXPECT_EQ(before.sheet(), nullptr);
    before.setModified(true); // no sheet to tell any more
    EXPECT_TRUE(before.isModified());
}

} // namespace

namespace {

class SecondPageFirstSheet : public pf::PropertySheet
{
protected:
    // Returns the result of setActivePage, so the sheet opens on page 1 and page 0 is never
    // initialised.
    bool onInit() override { return setActivePage(1); }
};

TEST_F(SheetTest, SheetInitMayChooseThePage)
{
    MassPage dry(601, "Trocken", "1000"), wet(602, "Nass", "800");
    SecondPageFirstSheet sheet;
    sheet.addPage(&dry);
    sheet.addPage(&wet);
    pf::ModalDriverScope scope([](pf::ModalDialog &window) {
        auto &s = window.as<pf::PropertySheet>();
        EXPECT_EQ(s.activeIndex(), 1);
        s.press(pf::IdCancel);
    });
    sheet.doModal();
    EXPECT_FALSE(dry.isInitialised());
}

} // namespace
