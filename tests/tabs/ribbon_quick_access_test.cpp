// The ribbon's quick-access customisation: the items a control's context
// menu and the quick-access drop-down offer, what they run, the more
// popup, and where a customization drop lands. Menus that track run
// inside their own loop; a timer inspects and closes them, so no test can
// hang on one.

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "TempFolder.h"
#include "UiTestSupport.h"
#include "access_fault_count.h"
#include "framework/ToolBar.h"
#include "kept_when_gone.h"
#include "ribbon_frame.h"
#include "toolkit/commandbars/CommandBarList.h"
#include "toolkit/commandbars/CommandBarMessages.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/commandbars/ControlGallery.h"
#include "toolkit/commandbars/ControlToolbars.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/MouseManager.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/foundation/ImageManager.h"
#include "toolkit/foundation/ImageManagerIcon.h"
#include "toolkit/foundation/PropExchangeIniFile.h"
#include "toolkit/foundation/ResourceManager.h"
#include "toolkit/ribbon/RibbonBarControls.h"
#include "toolkit/ribbon/RibbonControlTab.h"
#include "toolkit/ribbon/RibbonControls.h"
#include "toolkit/ribbon/RibbonGroup.h"
#include "toolkit/ribbon/RibbonGroupButtons.h"
#include "toolkit/ribbon/RibbonGroups.h"
#include "toolkit/ribbon/RibbonPopupToolBars.h"
#include "toolkit/ribbon/RibbonTab.h"
#include "toolkit/ribbon/RibbonTypes.h"

namespace ribbon_quick_access_test {

namespace {

// The frame claims this command id for itself only while bHandlesCustomize is set; otherwise the
// base class decides.
constexpr UINT kSiteCustomize = 35001;

// The frame as a spy: the ribbon's messages it hears, and whether it
// handles the customise command.
class SpyFrame : public RibbonFrame {
public:
    // The parameters are kept raw. The tests compare lParam with a menu's address but don't follow
    // it, so an entry may outlast the menu it came from.
    struct Heard {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    // Entries stay in order of arrival until a test clears the list. Tests that compare whole
    // command sequences clear it first; tests interested in the latest menu read back().
    std::vector<Heard> heard;
    BOOL bHandlesCustomize = FALSE;
    // The answer to a control's notification (10338).
    LRESULT nNotifyAnswer = 0;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        // TRUE is returned for whatever code arrives, and pHandlerInfo isn't filled in. That is
        // enough to tell the caller that a handler exists, and nothing is run.
        if (nID == kSiteCustomize && bHandlesCustomize)
            return TRUE;
        return RibbonFrame::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

    // The commands heard: 10338 notifications and WM_COMMANDs, in order.
    std::vector<std::pair<UINT, UINT>> Commands() const
    {
        // Each pair is the message and the command id. LOWORD drops the notification code that
        // WM_COMMAND carries in its high word. The context-menu messages in the list are skipped,
        // so the result can be empty although a menu was announced.
        std::vector<std::pair<UINT, UINT>> commands;
        for (const Heard& h : heard)
            if (h.message == WM_KTK_CONTROLNOTIFY || h.message == WM_COMMAND)
                commands.emplace_back(h.message, static_cast<UINT>(LOWORD(h.wParam)));
        return commands;
    }

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        // Notifications of the tab control are excepted and go on to the base class, so its
        // messages neither enter the list nor receive nNotifyAnswer.
        const bool bNotify =
            message == WM_KTK_CONTROLNOTIFY && wParam != static_cast<WPARAM>(ktkIdRibbonTabControl);
        // Of the WM_COMMANDs only ids from 9000 up are recorded: 9607 is, 700 is not. Context-menu
        // messages and commands are only noted here and still reach the base class below.
        if (message == WM_KTK_RIBBONCONTEXTMENU || (message == WM_COMMAND && LOWORD(wParam) >= 9000) || bNotify)
            heard.push_back({message, wParam, lParam});
        // A notification ends here with the answer the test chose. An answer of 1 stops the ribbon
        // from following up with a WM_COMMAND, and 0 lets it follow; CustomizeAndPositionItemsRun
        // relies on both.
        if (bNotify) {
            *pResult = nNotifyAnswer;
            return TRUE;
        }
        return RibbonFrame::OnWndMsg(message, wParam, lParam, pResult);
    }
};

// Releases a popup bar at the end of a scope.
struct PopupRef {
    // Takes over the reference the caller holds and adds none, so hand it only a pointer that came
    // with a reference of its own, as the Create functions of the ribbon give.
    explicit PopupRef(CKTKPopupBar* p)
        : pBar(p)
    {
    }
    ~PopupRef()
    {
        // Null is allowed: CreateContextMenu gives none when the quick-access bar shows and no
        // control is named.
        if (pBar)
            pBar->InternalRelease();
    }
    CKTKPopupBar* pBar;
};

// A null popup and a missing id both give null. A test that expects an item to be absent should
// therefore check first that there is a menu at all. Hidden items are found too.
CKTKControl* FindItem(CKTKPopupBar* pPopup, int nId)
{
    return pPopup ? pPopup->GetControls()->FindControl(nId) : nullptr;
}

// Whether the menu shows an item of the id.
bool Shows(CKTKPopupBar* pPopup, int nId)
{
    // An absent item and a hidden one both count as not shown. Use FindItem where the difference
    // matters.
    CKTKControl* pItem = FindItem(pPopup, nId);
    return pItem && pItem->IsVisible();
}

// Runs onShown once a menu tracks over the popups already open, from
// inside its loop, and closes every popup afterwards; after five seconds
// the popups close anyway.
std::function<void(CKTKPopupBar*)> g_onShown;
// The tick count at the call of WhenMenuShows, from which the five seconds run.
DWORD g_dwWaitStart = 0;
// The bars are compared by address only and not followed, so one that closes in the meantime may
// stay in the list.
std::vector<CKTKCommandBar*> g_openBefore;

// The newest popup tracked that was not open before, else null.
CKTKPopupBar* NewMenu(CKTKMouseManager* pMouseManager)
{
    auto& tracked = pMouseManager->GetTrackArray();
    // The search runs from the back, where the latest popup stands. With a tab's popup P open
    // before, the array [P, M] gives M, while [P] alone gives null, so P is not mistaken for the
    // awaited menu.
    for (INT_PTR i = tracked.GetSize() - 1; i >= 0; --i)
        if (std::find(g_openBefore.begin(), g_openBefore.end(), tracked[i]) == g_openBefore.end())
            return static_cast<CKTKPopupBar*>(tracked[i]);
    return nullptr;
}

// A thread timer without a window: its messages are dispatched by whatever loop is running, so
// this is called from inside the menu's own loop while the call that opened the menu has not yet
// returned.
void CALLBACK WatchTracking(HWND, UINT, UINT_PTR nIDEvent, DWORD)
{
    CKTKMouseManager* pMouseManager = KTKGetMouseManager();
    CKTKPopupBar* pMenu = NewMenu(pMouseManager);
    // Without a menu the timer just ticks again until the limit. The unsigned subtraction stays
    // right when the tick count wraps. After five seconds control falls through with a null pMenu:
    // the callback doesn't run, the test's bShown stays false, and the test fails instead of
    // hanging.
    if (!pMenu && ::GetTickCount() - g_dwWaitStart < 5000)
        return;
    ::KillTimer(nullptr, nIDEvent);
    // The timer is already stopped, so a loop run by the callback can't enter here again. The
    // callback is moved to a local and the global emptied before it runs, so that no references to
    // a finished test's locals stay behind.
    auto onShown = std::move(g_onShown);
    g_onShown = nullptr;
    if (pMenu && onShown)
        onShown(pMenu);
    // Losing the track ends the menu's loop and lets the opening call return. Tracking is asked
    // for first because the callback may have run an item, which can close the menu by itself.
    if (pMouseManager->IsTracking())
        pMouseManager->SendTrackLost();
}

// Call this before whatever opens the menu; it returns at once. One callback is held at a time, so
// a second call before the first has fired replaces it. What the callback captures by reference
// has to live until the timer has fired or given up.
void WhenMenuShows(std::function<void(CKTKPopupBar*)> onShown)
{
    g_onShown = std::move(onShown);
    g_dwWaitStart = ::GetTickCount();
    auto& tracked = KTKGetMouseManager()->GetTrackArray();
    // A snapshot of the popups open at this moment. Anything tracked later counts as the menu, so
    // popups that belong to the setting of a test must be open before this call.
    g_openBefore.assign(tracked.GetData(), tracked.GetData() + tracked.GetSize());
    ::SetTimer(nullptr, 0, 30, WatchTracking);
}

// Each test gets a fresh frame whose ribbon has two tabs of two groups with two controls each, the
// first tab selected and laid out. The three pointers are borrowed from that ribbon and are not
// released here.
class RibbonQuickAccessTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests may use the
        // pointers below without checking them.
        ASSERT_TRUE(frame.CreateFrame());
        pRibbon = frame.m_pRibbon;
        AddTabs(pRibbon, 2, 2, 2);
        pRibbon->GetControlTab()->SetSelectedItem(pRibbon->GetTab(0));
        // The layout comes after the selection, so that the controls of the first tab have their
        // rectangles. The tests take their click and drop points from these.
        frame.RecalcLayout();
        pGroup = pRibbon->GetTab(0)->GetGroups()->GetAt(0);
        pButton = pGroup->GetAt(0);
    }

    // The site's answer to 35001 is read when it becomes the site.
    void SiteHandlesCustomize(BOOL bHandles)
    {
        // The flag has to be set before SetSite: changed afterwards, it would have no effect on
        // the menus until the site is set once more.
        frame.bHandlesCustomize = bHandles;
        frame.m_pCommandBars->SetSite(&frame);
    }

    // Runs an item of a menu as a click would.
    static void Run(CKTKPopupBar* pPopup, int nId)
    {
        // The assertion leaves only this helper. The test goes on after a missing item, with the
        // failure recorded. Hidden items run as well, since FindItem doesn't ask for visibility.
        CKTKControl* pItem = FindItem(pPopup, nId);
        ASSERT_NE(pItem, nullptr) << nId;
        pItem->OnExecute();
    }

    SpyFrame frame;
    CKTKRibbonBar* pRibbon = nullptr;
    CKTKRibbonGroup* pGroup = nullptr;
    CKTKControl* pButton = nullptr;
};

TEST_F(RibbonQuickAccessTest, AddAndRemoveItemsFollowTheTarget)
{
    auto* pGroupPopupNoId = pGroup->GetControlGroupPopup();
    // Id 0 stands for a group popup the host gave no id. Its add item is expected to show, but
    // disabled.
    pGroupPopupNoId->SetID(0);
    CKTKControl* pFixed = pGroup->GetAt(1);
    pFixed->SetFlags(pFixed->GetFlags() | ktkFlagNoMovable);
    // AddCopy returns the new control on the bar, not its source. The two are separate cases
    // below: the copy offers removal, while the source offers an add that is disabled, because its
    // command is on the bar already.
    CKTKControl* pOnBar = pRibbon->GetQuickAccessControls()->AddCopy(pGroup->GetAt(0));

    // bAddEnabled is read only where bAdd is true; in the other rows its value has no effect.
    struct Case {
        const char* name;
        CKTKControl* pTarget;
        bool bRemove;
        bool bAdd;
        BOOL bAddEnabled;
    } cases[] = {
        {"group button", pRibbon->GetTab(0)->GetGroups()->GetAt(1)->GetAt(0), false, true, TRUE},
        {"flag 0x10", pFixed, false, false, FALSE},
        {"group popup without id", pGroupPopupNoId, false, true, FALSE},
        {"command on the bar", pOnBar, true, false, FALSE},
        {"its source, no duplicates", pButton, false, true, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PopupRef menu(pRibbon->CreateContextMenu(c.pTarget));
        ASSERT_NE(menu.pBar, nullptr);
        EXPECT_EQ(Shows(menu.pBar, ktkIdRibbonQuickAccessRemove), c.bRemove);
        EXPECT_EQ(Shows(menu.pBar, ktkIdRibbonQuickAccessAdd), c.bAdd);
        if (c.bAdd) {
            EXPECT_EQ(FindItem(menu.pBar, ktkIdRibbonQuickAccessAdd)->GetEnabled(), c.bAddEnabled);
        }
        for (int nId : {ktkIdRibbonQuickAccessRemove, ktkIdRibbonQuickAccessAdd}) {
            CKTKControl* pItem = FindItem(menu.pBar, nId);
            // Both items carry the target in their tag, even the one that is hidden. The tag is
            // how the command learns which control to add or remove when it runs.
            EXPECT_EQ(reinterpret_cast<CKTKControl*>(pItem->GetTag()), c.pTarget) << nId;
            EXPECT_TRUE(pItem->GetFlags() & ktkFlagManualUpdate) << nId;
        }
    }
}

// A duplicate of either ribbon list is a list of the same class; the
// quick-access duplicate stands alone and mirrors nothing into the bar.
TEST_F(RibbonQuickAccessTest, DuplicatesOfTheRibbonListsKeepTheirClass)
{
    CKTKRibbonQuickAccessControls* pQuickAccess = pRibbon->GetQuickAccessControls();
    pQuickAccess->AddCopy(pButton);
    CKTKControls* pBarControls = pRibbon->GetControls();
    // Counted after AddCopy, so whatever the copy itself brings into the bar's list is already
    // included, and a change below can only come from the duplicate.
    const int nBarCount = pBarControls->GetCount();
    for (CKTKControls* pList : {static_cast<CKTKControls*>(pQuickAccess), pBarControls}) {
        SCOPED_TRACE(pList->GetRuntimeClass()->m_lpszClassName);
        CKTKControls* pDuplicate = pList->Duplicate();
        EXPECT_EQ(pDuplicate->GetRuntimeClass(), pList->GetRuntimeClass());
        EXPECT_EQ(pBarControls->GetCount(), nBarCount);
        // Duplicate hands over a reference, which is given back here. The counts are compared once
        // more afterwards, because a duplicate that took controls with it as it went would show
        // only now.
        pDuplicate->InternalRelease();
        EXPECT_EQ(pBarControls->GetCount(), nBarCount);
        EXPECT_EQ(pQuickAccess->GetCount(), 1);
    }
}

TEST_F(RibbonQuickAccessTest, ControlMenuItemsByOptionAndState)
{
    CString strSiteText;
    // The result is kept because the resource may lack this text; the menu is then expected to
    // keep its ordinary caption.
    const BOOL bSiteText = KTKGetResourceManager()->LoadString(&strSiteText, ktkIdsRibbonCustomizeSite);
    // The caption the menu gives before any option changes. Every row but the last expects it
    // again.
    const CString strLoaded = [&] {
        PopupRef menu(pRibbon->CreateContextMenu(pButton));
        return FindItem(menu.pBar, ktkIdRibbonQuickAccessCustomizeCommand)->GetCaption();
    }();

    // Four settings, then the four items expected to show. The position items exclude each other:
    // with the bar below the ribbon only the way back above is offered. They stay even where
    // customization is off, as the third row shows.
    struct Case {
        const char* name;
        BOOL bCustomize;
        BOOL bSiteCustomize;
        BOOL bBelow;
        BOOL bMinimized;
        bool bAdd;
        bool bCustomizeItem;
        bool bBelowItem;
        bool bAboveItem;
    } cases[] = {
        {"customizable, above", TRUE, FALSE, FALSE, FALSE, true, true, true, false},
        {"customizable, below, minimized", TRUE, FALSE, TRUE, TRUE, true, true, false, true},
        {"fixed, the site does not customize", FALSE, FALSE, FALSE, FALSE, false, false, true, false},
        {"fixed, the site customizes", FALSE, TRUE, FALSE, FALSE, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All settings are made anew in each row, since the ribbon keeps those of the row before:
        // the third row has to undo the second's position below and its minimized state.
        pRibbon->AllowQuickAccessCustomization(c.bCustomize);
        SiteHandlesCustomize(c.bSiteCustomize);
        pRibbon->ShowQuickAccessBelowRibbon(c.bBelow);
        pRibbon->SetRibbonMinimized(c.bMinimized);
        PopupRef menu(pRibbon->CreateContextMenu(pButton));
        ASSERT_NE(menu.pBar, nullptr);

        // The resource's own ids never show: they run as the ribbon's.
        for (int nId : {ktkIdRibbonMenuCustomize, ktkIdRibbonMenuBelow, ktkIdRibbonMenuAbove})
            EXPECT_EQ(FindItem(menu.pBar, nId), nullptr) << nId;
        EXPECT_EQ(Shows(menu.pBar, ktkIdRibbonQuickAccessAdd), c.bAdd);
        EXPECT_FALSE(Shows(menu.pBar, ktkIdRibbonQuickAccessRemove));
        EXPECT_EQ(Shows(menu.pBar, ktkIdRibbonQuickAccessCustomizeCommand), c.bCustomizeItem);
        EXPECT_EQ(Shows(menu.pBar, ktkIdRibbonQuickAccessBelow), c.bBelowItem);
        EXPECT_EQ(Shows(menu.pBar, ktkIdRibbonQuickAccessAbove), c.bAboveItem);
        CKTKControl* pMinimize = FindItem(menu.pBar, ktkIdRibbonMinimize);
        ASSERT_NE(pMinimize, nullptr);
        EXPECT_EQ(pMinimize->GetChecked(), c.bMinimized);
        EXPECT_TRUE(pMinimize->GetEnabled());

        // The item is looked up without regard to visibility: in the third row it is hidden, and
        // its caption is still checked.
        const CString strCustomize = FindItem(menu.pBar, ktkIdRibbonQuickAccessCustomizeCommand)->GetCaption();
        // The site's text is expected only when the ribbon is fixed, the site customizes and the
        // resource has the text, so in the last row alone.
        EXPECT_EQ(strCustomize, !c.bCustomize && c.bSiteCustomize && bSiteText ? strSiteText : strLoaded);

        // The bars list follows the add and remove items, beginning a group.
        CKTKControl* pBarsList = menu.pBar->GetControls()->GetAt(2);
        EXPECT_TRUE(pBarsList->IsKindOf(RUNTIME_CLASS(CKTKControlToolbars)));
        EXPECT_TRUE(pBarsList->GetBeginGroup());

        // The site saw the menu before it showed.
        ASSERT_FALSE(frame.heard.empty());
        // The context-menu message has to be the last one heard, with the ribbon in wParam and
        // this row's menu in lParam, so the site can still change the menu it is about to see.
        EXPECT_EQ(frame.heard.back().message, WM_KTK_RIBBONCONTEXTMENU);
        EXPECT_EQ(frame.heard.back().wParam, reinterpret_cast<WPARAM>(pRibbon));
        EXPECT_EQ(frame.heard.back().lParam, reinterpret_cast<LPARAM>(menu.pBar));
    }
}

TEST_F(RibbonQuickAccessTest, MinimizeItemHidesOrDisables)
{
    // Two different outcomes: a ribbon that may not minimize hides the item, while the loose
    // ribbon below shows it disabled.
    pRibbon->AllowMinimize(FALSE);
    {
        PopupRef menu(pRibbon->CreateContextMenu(pButton));
        EXPECT_FALSE(Shows(menu.pBar, ktkIdRibbonMinimize));
    }
    pRibbon->AllowMinimize(TRUE);
    auto* pLoose = NewLooseRibbon(frame);
    {
        PopupRef menu(pLoose->CreateContextMenu(pButton));
        ASSERT_TRUE(Shows(menu.pBar, ktkIdRibbonMinimize));
        EXPECT_FALSE(FindItem(menu.pBar, ktkIdRibbonMinimize)->GetEnabled());
    }
    // The menu made by the loose ribbon has gone with its block above, before the ribbon itself is
    // released.
    pLoose->InternalRelease();
}

TEST_F(RibbonQuickAccessTest, HiddenQuickAccessBarGivesTheBarsMenu)
{
    // With the bar hidden there is nothing to add to, so the menu shrinks to the list of bars,
    // whether or not a control was hit.
    pRibbon->ShowQuickAccess(FALSE);
    struct Case {
        const char* name;
        CKTKControl* pTarget;
    } cases[] = {{"a group button", pButton}, {"no control", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PopupRef menu(pRibbon->CreateContextMenu(c.pTarget));
        ASSERT_NE(menu.pBar, nullptr);
        ASSERT_EQ(menu.pBar->GetControls()->GetCount(), 1);
        EXPECT_TRUE(menu.pBar->GetControls()->GetAt(0)->IsKindOf(RUNTIME_CLASS(CKTKControlToolbars)));
        EXPECT_EQ(FindItem(menu.pBar, ktkIdRibbonQuickAccessAdd), nullptr);
        EXPECT_EQ(frame.heard.back().message, WM_KTK_RIBBONCONTEXTMENU);
        EXPECT_EQ(frame.heard.back().lParam, reinterpret_cast<LPARAM>(menu.pBar));
    }
    pRibbon->ShowQuickAccess(TRUE);
    // Once the bar shows again, a click on no control gives no menu at all. The temporary PopupRef
    // accepts the null.
    EXPECT_EQ(PopupRef(pRibbon->CreateContextMenu(nullptr)).pBar, nullptr);
}

TEST_F(RibbonQuickAccessTest, ARightClickAddsThenASecondOffersRemoval)
{
    const CPoint point = pButton->GetRect().CenterPoint();
    bool bShown = false;
    WhenMenuShows([&](CKTKPopupBar* pMenu) {
        bShown = true;
        EXPECT_FALSE(Shows(pMenu, ktkIdRibbonQuickAccessRemove));
        ASSERT_TRUE(Shows(pMenu, ktkIdRibbonQuickAccessAdd));
        Run(pMenu, ktkIdRibbonQuickAccessAdd);
    });
    // The call stays in the menu's loop until the watcher closes the menu. By the time it returns,
    // the item has run, and its effect on the bar can be checked directly.
    pRibbon->ShowContextMenu(point.x, point.y, pButton);
    ASSERT_TRUE(bShown);
    CKTKRibbonQuickAccessControls* pQuickAccess = pRibbon->GetQuickAccessControls();
    ASSERT_EQ(pQuickAccess->GetCount(), 1);
    CKTKControl* pCopy = pQuickAccess->GetAt(0);
    EXPECT_EQ(pCopy->GetID(), pButton->GetID());
    EXPECT_TRUE(pRibbon->IsQuickAccessControl(pCopy));

    // The copy's own menu offers to take it off again.
    bShown = false;
    WhenMenuShows([&](CKTKPopupBar* pMenu) {
        bShown = true;
        EXPECT_FALSE(Shows(pMenu, ktkIdRibbonQuickAccessAdd));
        ASSERT_TRUE(Shows(pMenu, ktkIdRibbonQuickAccessRemove));
        Run(pMenu, ktkIdRibbonQuickAccessRemove);
    });
    const CPoint ptCopy = pCopy->GetRect().CenterPoint();
    // The remove item run inside this call takes pCopy off the bar, so pCopy must not be used
    // after it.
    pRibbon->ShowContextMenu(ptCopy.x, ptCopy.y, pCopy);
    ASSERT_TRUE(bShown);
    EXPECT_EQ(pQuickAccess->GetCount(), 0);
}

TEST_F(RibbonQuickAccessTest, PostedRightClicksShowTheMenus)
{
    const CRect rcCaption = pGroup->GetCaptionRect();
    // The first two rows expect the clicked control in the add item's tag. A caption stands for
    // its group's popup control, so a click there offers the whole group.
    struct Case {
        const char* name;
        BOOL bQuickAccess;
        CPoint point;
        CKTKControl* pTarget; // null: the bars menu
    } cases[] = {
        {"on a group button", TRUE, pButton->GetRect().CenterPoint(), pButton},
        {"on a group's caption", TRUE, rcCaption.CenterPoint(), pGroup->GetControlGroupPopup()},
        {"quick-access bar hidden", FALSE, pButton->GetRect().CenterPoint(), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pRibbon->ShowQuickAccess(c.bQuickAccess);
        bool bShown = false;
        WhenMenuShows([&](CKTKPopupBar* pMenu) {
            bShown = true;
            CKTKControl* pAdd = FindItem(pMenu, ktkIdRibbonQuickAccessAdd);
            if (c.pTarget) {
                // An assertion inside the callback leaves only the callback; the watcher then
                // still closes the menu.
                ASSERT_NE(pAdd, nullptr);
                EXPECT_EQ(reinterpret_cast<CKTKControl*>(pAdd->GetTag()), c.pTarget);
            } else {
                EXPECT_EQ(pAdd, nullptr);
                EXPECT_TRUE(pMenu->GetControls()->GetAt(0)->IsKindOf(RUNTIME_CLASS(CKTKControlToolbars)));
            }
        });
        const LPARAM lPoint = MAKELPARAM(c.point.x, c.point.y);
        // The clicks are posted, not sent, so that they arrive through the message loop like real
        // input, in client coordinates. The menu's loop then runs inside PumpUntil.
        pRibbon->PostMessage(WM_RBUTTONDOWN, MK_RBUTTON, lPoint);
        pRibbon->PostMessage(WM_RBUTTONUP, 0, lPoint);
        // The wait is longer than the watcher's five seconds. If no menu comes, the watcher has
        // given up and dropped its callback before this returns, and with it the references to
        // this row's locals.
        EXPECT_TRUE(ui_test::PumpUntil([&] { return bShown; }, 6000));
        // Empties the queue, so that leftovers of one menu don't reach the next row.
        ui_test::PumpPending();
    }
}

TEST_F(RibbonQuickAccessTest, RightClicksInsideAMinimizedTabsPopupShowTheMenus)
{
    pRibbon->SetRibbonMinimized(TRUE);
    // The test holds the reference that comes with new and gives it back at the end, after the
    // popups are closed.
    auto* pPopup = new CKTKRibbonTabPopupToolBar(pRibbon->GetTab(0));
    ASSERT_TRUE(pPopup->OpenPopup(pRibbon->GetControlTab()));
    // Taken from the tab the popup shows and not from the ribbon's own, since the menu is expected
    // to name the control that was clicked in the popup.
    CKTKRibbonGroup* pShown = pPopup->GetShownTab()->GetGroups()->GetAt(0);
    struct Case {
        const char* name;
        // In the popup's client coordinates, because the message is posted to the popup and not to
        // the ribbon.
        CPoint point;
        CKTKControl* pTarget;
    } cases[] = {
        {"on a control", pShown->GetAt(0)->GetRect().CenterPoint(), pShown->GetAt(0)},
        {"on a group's caption", pShown->GetCaptionRect().CenterPoint(), pShown->GetControlGroupPopup()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Closing the menu closes every popup: the tab's opens again.
        if (!pPopup->GetTrackingMode()) {
            ASSERT_TRUE(pPopup->OpenPopup(pRibbon->GetControlTab()));
        }
        bool bShown = false;
        WhenMenuShows([&](CKTKPopupBar* pMenu) {
            bShown = true;
            CKTKControl* pAdd = FindItem(pMenu, ktkIdRibbonQuickAccessAdd);
            ASSERT_NE(pAdd, nullptr);
            EXPECT_EQ(reinterpret_cast<CKTKControl*>(pAdd->GetTag()), c.pTarget);
            // The tab's popup stays open under the menu.
            EXPECT_TRUE(pPopup->GetTrackingMode());
        });
        // Only the release of the button is posted: that alone brings up the menu here.
        pPopup->PostMessage(WM_RBUTTONUP, 0, MAKELPARAM(c.point.x, c.point.y));
        EXPECT_TRUE(ui_test::PumpUntil([&] { return bShown; }, 6000));
        ui_test::PumpPending();
    }
    frame.m_pCommandBars->ClosePopups();
    pPopup->InternalRelease();
}

TEST_F(RibbonQuickAccessTest, AddedCopyTakesItsStyleAndTheDefaultIcon)
{
    pRibbon->SetQuickAccessDefaultIcon(77);
    // These controls are on no bar and in no group. The menu is created for them directly, which
    // shows that the copy depends on the control alone and not on its place.
    CKTKControlGallery gallery;
    gallery.SetID(501);
    CKTKControlPopup popup;
    popup.SetID(502);
    popup.SetType(ktkControlPopup);
    CKTKControlButton hidden;
    hidden.SetID(504);
    // The hide flags, the group start and the no-move flag are all set on the source so that the
    // checks below can show that the copy takes none of them over.
    hidden.SetHideFlags(ktkRibbonHideNoRoom | ktkRibbonHideGroup);
    hidden.SetBeginGroup(TRUE);
    hidden.SetFlags(ktkFlagNoMovable);
    // Galleries and popups are reduced to their icon on the bar, while buttons keep the automatic
    // style. The default icon 77 goes to all four.
    struct Case {
        const char* name;
        CKTKControl* pTarget;
        KTKButtonStyle style;
        int nIconId;
    } cases[] = {
        {"gallery", &gallery, ktkButtonIcon, 77},
        {"popup", &popup, ktkButtonIcon, 77},
        {"button", pButton, ktkButtonAutomatic, 77},
        {"hidden button, flag 0x10", &hidden, ktkButtonAutomatic, 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PopupRef menu(pRibbon->CreateContextMenu(c.pTarget));
        // For the control with the no-move flag the add item is hidden, as the first test shows.
        // Run executes it all the same, so the copy's flags can be checked for it too.
        Run(menu.pBar, ktkIdRibbonQuickAccessAdd);
        CKTKRibbonQuickAccessControls* pQuickAccess = pRibbon->GetQuickAccessControls();
        // New copies go to the end of the bar, so the last control is the one just added.
        CKTKControl* pCopy = pQuickAccess->GetAt(pQuickAccess->GetCount() - 1);
        EXPECT_EQ(pCopy->GetID(), c.pTarget->GetID());
        EXPECT_EQ(pCopy->GetRuntimeClass(), c.pTarget->GetRuntimeClass());
        EXPECT_EQ(pCopy->GetStyle(), c.style);
        EXPECT_EQ(pCopy->GetIconId(), c.nIconId);
        // The user's command is stored with the bar.
        EXPECT_FALSE(pCopy->IsTemporary());
        EXPECT_FALSE(pCopy->GetBeginGroup());
        EXPECT_EQ(pCopy->GetFlags() & ktkFlagNoMovable, 0u);
        EXPECT_TRUE(pCopy->IsVisible(ktkRibbonHideNoRoom));
    }
}

TEST_F(RibbonQuickAccessTest, CustomizeAndPositionItemsRun)
{
    // The notification comes first in either case. An answer of 1 ends it there; with 0 a
    // WM_COMMAND of the same id follows.
    struct Case {
        const char* name;
        LRESULT nNotifyAnswer;
        std::vector<std::pair<UINT, UINT>> expected;
    } cases[] = {
        {"the site takes the notification", 1, {{WM_KTK_CONTROLNOTIFY, 9607}}},
        {"the site leaves it", 0, {{WM_KTK_CONTROLNOTIFY, 9607}, {WM_COMMAND, 9607}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list still holds the messages of the row before, and Commands would return them too.
        frame.heard.clear();
        frame.nNotifyAnswer = c.nNotifyAnswer;
        PopupRef menu(pRibbon->CreateContextMenu(pButton));
        // The resource's 9616 is the customise command.
        Run(menu.pBar, ktkIdRibbonQuickAccessCustomizeCommand);
        EXPECT_EQ(frame.Commands(), c.expected);
    }
    frame.nNotifyAnswer = 0;

    // The position items move the bar and leave the site alone.
    for (int nId : {ktkIdRibbonQuickAccessBelow, ktkIdRibbonQuickAccessAbove}) {
        frame.heard.clear();
        PopupRef menu(pRibbon->CreateContextMenu(pButton));
        Run(menu.pBar, nId);
        EXPECT_EQ(pRibbon->IsQuickAccessBelowRibbon(), nId == ktkIdRibbonQuickAccessBelow) << nId;
        // Creating the menu has put a context-menu message into the list, but Commands leaves that
        // kind out, so empty means that neither a notification nor a command reached the site.
        EXPECT_TRUE(frame.Commands().empty()) << nId;
    }

    // The minimize item toggles.
    for (BOOL bMinimized : {TRUE, FALSE}) {
        // Each pass takes a new menu. The ribbon starts out full, so the first run minimizes it
        // and the second brings it back.
        PopupRef menu(pRibbon->CreateContextMenu(pButton));
        Run(menu.pBar, ktkIdRibbonMinimize);
        EXPECT_EQ(pRibbon->IsRibbonMinimized(), bMinimized);
    }
}

TEST_F(RibbonQuickAccessTest, DropDownListsTheOfferedCommands)
{
    // The host offers two commands; the first is already on the bar.
    auto* pDefaults = new CKTKOriginalControls;
    for (int i = 0; i < 2; ++i) {
        CKTKControl* pOffered = pDefaults->AddCopy(pGroup->GetAt(i));
        // The captions differ from those of the group's buttons, so the check below proves that
        // the menu takes its texts from the offered list and not from the controls on the ribbon.
        pOffered->SetCaption(i == 0 ? L"Offered one" : L"Offered two");
    }
    // The test keeps no reference to the list after handing it over and doesn't release it.
    pRibbon->GetQuickAccessControls()->SetOriginalControls(pDefaults);
    pRibbon->GetQuickAccessControls()->AddCopy(pGroup->GetAt(0));

    // Naming the bar's own customize button as the target gives the drop-down's menu instead of a
    // control's.
    PopupRef menu(pRibbon->CreateContextMenu(pRibbon->GetControlQuickAccess()));
    ASSERT_NE(menu.pBar, nullptr);
    CKTKControls* pItems = menu.pBar->GetControls();
    EXPECT_TRUE(pItems->GetAt(0)->IsKindOf(RUNTIME_CLASS(CKTKControlToolbars)));
    CKTKControl* pTitle = FindItem(menu.pBar, ktkIdRibbonQuickAccessTitle);
    ASSERT_NE(pTitle, nullptr);
    EXPECT_EQ(pTitle->GetType(), ktkControlLabel);
    EXPECT_TRUE(pTitle->IsItemDefault());
    EXPECT_TRUE(pTitle->IsVisible());
    // The placeholder remains in the menu as a hidden item; it marks where the commands are
    // inserted.
    EXPECT_FALSE(Shows(menu.pBar, ktkIdRibbonQuickAccessCommands));
    EXPECT_FALSE(Shows(menu.pBar, ktkIdRibbonQuickAccessAdd));

    std::vector<CKTKRibbonBar::CControlQuickAccessCommand*> commands;
    // The commands are picked by class, because their number and place depend on the list the host
    // offers.
    for (int i = 0; i < pItems->GetCount(); ++i)
        if (auto* pCommand = dynamic_cast<CKTKRibbonBar::CControlQuickAccessCommand*>(pItems->GetAt(i)))
            commands.push_back(pCommand);
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0]->GetCaption(), CString(L"Offered one"));
    // The check mark means that the command is on the bar: the first was added above, the second
    // was not.
    EXPECT_EQ(commands[0]->GetChecked(), TRUE);
    EXPECT_EQ(commands[1]->GetCaption(), CString(L"Offered two"));
    EXPECT_EQ(commands[1]->GetChecked(), FALSE);
    // Just in front of the placeholder.
    EXPECT_EQ(pItems->GetAt(commands[1]->GetIndex() + 1)->GetID(), ktkIdRibbonQuickAccessCommands);

    // Choosing them toggles their place on the bar.
    commands[1]->OnExecute();
    // The bar goes from one command to two and back to one. The second command was added before
    // the first was removed, so the count alone would prove nothing; the id checked below tells
    // which one stayed.
    commands[0]->OnExecute();
    CKTKRibbonQuickAccessControls* pQuickAccess = pRibbon->GetQuickAccessControls();
    ASSERT_EQ(pQuickAccess->GetCount(), 1);
    EXPECT_EQ(pQuickAccess->GetAt(0)->GetID(), pGroup->GetAt(1)->GetID());

    // Without customization neither title nor commands.
    pRibbon->AllowQuickAccessCustomization(FALSE);
    // A new menu is needed, since the one above was built while customization was still allowed.
    PopupRef fixed(pRibbon->CreateContextMenu(pRibbon->GetControlQuickAccess()));
    EXPECT_FALSE(Shows(fixed.pBar, ktkIdRibbonQuickAccessTitle));
    for (int i = 0; i < fixed.pBar->GetControls()->GetCount(); ++i)
        EXPECT_EQ(dynamic_cast<CKTKRibbonBar::CControlQuickAccessCommand*>(fixed.pBar->GetControls()->GetAt(i)),
                  nullptr);
}

// A command added from the drop-down is the user's, as one added from a
// context menu: stored with the bar and removable from its own menu.
TEST_F(RibbonQuickAccessTest, ACommandAddedFromTheDropDownIsStoredAndRemovable)
{
    auto* pDefaults = new CKTKOriginalControls;
    // The offered command keeps the id of the group's second button and changes only its caption.
    // It is the id that is looked for after loading.
    pDefaults->AddCopy(pGroup->GetAt(1))->SetCaption(L"Print");
    CKTKRibbonQuickAccessControls* pQuickAccess = pRibbon->GetQuickAccessControls();
    pQuickAccess->SetOriginalControls(pDefaults);
    {
        PopupRef menu(pRibbon->CreateContextMenu(pRibbon->GetControlQuickAccess()));
        ASSERT_NE(menu.pBar, nullptr);
        CKTKControls* pItems = menu.pBar->GetControls();
        for (int i = 0; i < pItems->GetCount(); ++i)
            if (auto* pCommand = dynamic_cast<CKTKRibbonBar::CControlQuickAccessCommand*>(pItems->GetAt(i)))
                pCommand->OnExecute();
    }
    ASSERT_EQ(pQuickAccess->GetCount(), 1);
    CKTKControl* pCopy = pQuickAccess->GetAt(0);
    // A temporary control would be left out when the bar is stored, and the round trip below would
    // find nothing.
    EXPECT_FALSE(pCopy->IsTemporary());

    test_support::TempFolder folder;
    const CString strPath = folder.Path() + L"\\ribbon.ini";
    KTK_BARSTATE_EXCHANGE_PARAM param;
    param.pCommandBars = frame.m_pCommandBars;
    {
        // FALSE stores and TRUE loads. Each exchange has a block of its own, so the storing one is
        // finished before the file is opened again for loading.
        CKTKPropExchangeIniFile px(FALSE, nullptr, L"Ribbon");
        px.SetFileName(strPath);
        px.m_pContext = &param;
        pRibbon->DoPropExchange(&px);
    }
    // Loading goes into a second ribbon whose quick-access bar was not touched, so the one command
    // found there can only have come from the file.
    CKTKRibbonBar* pLoaded = NewLooseRibbon(frame);
    {
        CKTKPropExchangeIniFile px(TRUE, nullptr, L"Ribbon");
        px.SetFileName(strPath);
        px.m_pContext = &param;
        pLoaded->DoPropExchange(&px);
    }
    ASSERT_EQ(pLoaded->GetQuickAccessControls()->GetCount(), 1);
    EXPECT_EQ(pLoaded->GetQuickAccessControls()->GetAt(0)->GetID(), pGroup->GetAt(1)->GetID());
    pLoaded->InternalRelease();

    PopupRef own(pRibbon->CreateContextMenu(pCopy));
    ASSERT_TRUE(Shows(own.pBar, ktkIdRibbonQuickAccessRemove));
    EXPECT_TRUE(FindItem(own.pBar, ktkIdRibbonQuickAccessRemove)->GetEnabled());
}

TEST_F(RibbonQuickAccessTest, MorePopupHoldsWhatDidNotFitAndTheCustomizeButton)
{
    CKTKRibbonQuickAccessControls* pQuickAccess = pRibbon->GetQuickAccessControls();
    for (int i = 0; i < 4; ++i) {
        // The group has just two controls, so they are copied in turn. Ids 700 to 703 then tell
        // the four copies apart.
        CKTKControl* pCommand = pQuickAccess->AddCopy(pGroup->GetAt(i % 2));
        pCommand->SetID(700 + i);
        // The flag is set by hand on 702 and 703, where a layout would set it for lack of room, so
        // the test doesn't depend on the width of the window or the font.
        KTKSetRibbonHideFlag(pCommand, ktkRibbonHideNoRoom, i >= 2);
    }
    PopupRef more(pRibbon->CreateMoreQuickAccessPopup());
    ASSERT_TRUE(more.pBar->IsKindOf(RUNTIME_CLASS(CKTKRibbonBarMorePopupToolBar)));
    CKTKControls* pItems = more.pBar->GetControls();
    ASSERT_EQ(pItems->GetCount(), 3);
    // Just the two commands without room, in the order of the bar, followed by the customize
    // button. 700 and 701 fit and must not appear a second time.
    const int expected[] = {702, 703, ktkIdRibbonQuickAccessCustomize};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pItems->GetAt(i)->GetID(), expected[i]) << i;
        // The controls in the popup must have lost the flag, or they would be hidden here as well.
        EXPECT_EQ(pItems->GetAt(i)->GetHideFlags() & ktkRibbonHideNoRoom, 0u) << i;
    }
    EXPECT_TRUE(pItems->GetAt(2)->IsKindOf(RUNTIME_CLASS(CKTKRibbonBarControlQuickAccessPopup)));
    EXPECT_EQ(more.pBar->GetMRUWidth(), 300);
}

TEST_F(RibbonQuickAccessTest, CustomizeButtonOpensTheDropDown)
{
    auto* pCustomize = static_cast<CKTKControlPopup*>(pRibbon->GetControlQuickAccess());
    // The second pass shows that the button can be opened again after it was closed, and that the
    // new drop-down is filled like the first.
    for (int nPass = 0; nPass < 2; ++nPass) {
        ASSERT_TRUE(pCustomize->OnSetPopup(TRUE)) << nPass;
        auto* pDropDown = static_cast<CKTKPopupBar*>(pCustomize->GetCommandBar());
        ASSERT_NE(pDropDown, nullptr);
        EXPECT_NE(FindItem(pDropDown, ktkIdRibbonQuickAccessTitle), nullptr);
        EXPECT_EQ(pDropDown->GetOwnerSite(), pRibbon);
        pCustomize->OnSetPopup(FALSE);
    }
}

TEST_F(RibbonQuickAccessTest, DropsLandInGroupsOrAtTheTabRowEnd)
{
    pRibbon->SetCustomizable(TRUE);
    frame.m_pCommandBars->SetCustomizeMode(TRUE);
    CKTKControlButton dragged;
    dragged.SetID(900);
    dragged.SetCaption(L"Dragged");

    // In front of a group's first control: the copy joins the group there
    // and takes over its begin-group.
    CKTKRibbonGroup* pTarget = pRibbon->GetTab(0)->GetGroups()->GetAt(1);
    CKTKControl* pFirst = pTarget->GetAt(0);
    pFirst->SetBeginGroup(TRUE);
    // Copied before the drop, because the control moves when another takes its place.
    const CRect rcFirst = pFirst->GetRect();
    int nEffect = -1;
    // Two pixels from the left edge lies in the front part of the control, so the drop goes before
    // it and not after.
    pRibbon->OnCustomizeDrop(&dragged, nEffect, CPoint(rcFirst.left + 2, rcFirst.CenterPoint().y), CPoint());
    ASSERT_EQ(pTarget->GetCount(), 3);
    EXPECT_EQ(pTarget->GetAt(0)->GetID(), 900);
    EXPECT_TRUE(pTarget->GetAt(0)->GetBeginGroup());
    EXPECT_FALSE(pFirst->GetBeginGroup());
    // The copy, and not the control that was dragged, becomes the selected one.
    EXPECT_EQ(frame.m_pCommandBars->GetCustomizeSelected(), pTarget->GetAt(0));

    // Right after the tab strip (movable while the bars are designed): a
    // free control at the tab row's right end.
    frame.m_pCommandBars->SetDesignMode(TRUE);
    const CRect rcTabs = static_cast<CKTKControl*>(pRibbon->GetControlTab())->GetRect();
    // Two pixels inside the right edge of the tabs lies in their rear part, so the drop goes after
    // them.
    pRibbon->OnCustomizeDrop(&dragged, nEffect, CPoint(rcTabs.right - 2, rcTabs.CenterPoint().y), CPoint());
    // The index is read after the drop, since the insertion may have moved the tab control within
    // the list.
    const int nTabsIndex = static_cast<CKTKControl*>(pRibbon->GetControlTab())->GetIndex();
    CKTKControl* pAfterTabs = pRibbon->GetControls()->GetAt(nTabsIndex + 1);
    ASSERT_NE(pAfterTabs, nullptr);
    EXPECT_EQ(pAfterTabs->GetID(), 900);
    EXPECT_EQ(pAfterTabs->GetRibbonGroup(), nullptr);
    EXPECT_TRUE(pAfterTabs->GetFlags() & ktkFlagRightAlign);
    frame.m_pCommandBars->SetDesignMode(FALSE);
    frame.m_pCommandBars->SetCustomizeMode(FALSE);
}

// A drop on a group's second control lands there, whichever group of the
// row it is.
TEST_F(RibbonQuickAccessTest, ADropOnAStackedControlLandsInItsOwnGroup)
{
    // A frame of its own in place of the fixture's, as the test needs three groups side by side in
    // one tab, so that there is a first, a middle and a last one.
    RibbonFrame wide;
    ASSERT_TRUE(wide.CreateFrame());
    CKTKRibbonBar* pWide = wide.m_pRibbon;
    AddTabs(pWide, 1, 3, 2);
    pWide->GetControlTab()->SetSelectedItem(pWide->GetTab(0));
    wide.RecalcLayout();
    pWide->SetCustomizable(TRUE);
    wide.m_pCommandBars->SetCustomizeMode(TRUE);
    CKTKControlButton dragged;
    dragged.SetID(900);
    dragged.SetCaption(L"Dragged");

    struct Case {
        const char* name;
        int nGroup;
    };
    const Case cases[] = {{"first group", 0}, {"middle group", 1}, {"last group", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKTKRibbonGroups* pGroups = pWide->GetTab(0)->GetGroups();
        CKTKRibbonGroup* pTarget = pGroups->GetAt(c.nGroup);
        ASSERT_EQ(pTarget->GetCount(), 2);
        // Read anew in every row, because dropping and removing lays the groups out again.
        const CRect rcSecond = pTarget->GetAt(1)->GetRect();
        int nEffect = -1;
        pWide->OnCustomizeDrop(&dragged, nEffect, CPoint(rcSecond.left + 2, rcSecond.top + 2), CPoint());
        // With the middle group as the target the counts must be 2, 3, 2. A drop that strayed into
        // a neighbour would show in both numbers.
        for (int g = 0; g < pGroups->GetCount(); ++g)
            EXPECT_EQ(pGroups->GetAt(g)->GetCount(), g == c.nGroup ? 3 : 2) << g;
        ASSERT_EQ(pTarget->GetCount(), 3);
        EXPECT_EQ(pTarget->GetAt(1)->GetID(), 900);
        // Takes the copy out again, so that the next row also starts with two controls in each
        // group and up-to-date rectangles.
        pTarget->Remove(pTarget->GetAt(1));
        wide.RecalcLayout();
    }
    wide.m_pCommandBars->SetCustomizeMode(FALSE);
}

// A frame whose host takes the ribbon's second tab away on a command, and
// that hands Alt and 1 to its bars on another, as its message filter does.
class TabRemovingFrame : public RibbonFrame {
public:
    // The tests send these ids with SendMessage, so the tab is gone, or the popup open, by the
    // time the call returns.
    static constexpr UINT kRemoveTab = 40001;
    static constexpr UINT kAltAndOne = 40002;

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (message == WM_COMMAND && (LOWORD(wParam) == kRemoveTab || LOWORD(wParam) == kAltAndOne)) {
            // The index is fixed, so a test has to put the tab that is to go in second place. The
            // selected tab is the first and stays.
            if (LOWORD(wParam) == kRemoveTab)
                m_pRibbon->GetControlTab()->DeleteItem(1);
            else
                m_pCommandBars->TranslateMnemonic('1');
            *pResult = 0;
            return TRUE;
        }
        return RibbonFrame::OnWndMsg(message, wParam, lParam, pResult);
    }
};

// A group's popup button put on the quick-access bar opens that group;
// once the host takes the group's tab away, the layout that follows and
// opening the button read nothing of the group, and the button opens a
// plain popup.
TEST(RibbonQuickAccess, AGroupButtonOnTheBarOutlivesItsGroup)
{
    using GuardedGroup = GuardedWhenGone<CKTKRibbonGroup>;
    {
        // The frame lives in an inner block, so that everything holding on to the group is gone
        // before GiveBack runs after it.
        TabRemovingFrame frame;
        ASSERT_TRUE(frame.CreateFrame());
        CKTKRibbonBar* pRibbon = frame.m_pRibbon;
        AddTabs(pRibbon, 2, 1, 2);
        auto* pGroup = new GuardedGroup;
        pGroup->SetCaption(L"Kept");
        pGroup->SetID(300);
        pRibbon->GetTab(1)->GetGroups()->InsertAt(-1, pGroup);
        pRibbon->GetControlTab()->SetSelectedItem(pRibbon->GetTab(0));
        // Added as the context menu's item does it.
        CKTKControlButton item;
        item.SetTag(reinterpret_cast<ULONG_PTR>(pGroup->GetControlGroupPopup()));
        // What the menu's add item would send. SendMessage returns only after the ribbon has
        // handled it, so the item and the structure may live on the stack.
        NMKTKCONTROL notify{{pRibbon->GetSafeHwnd(), ktkIdRibbonQuickAccessAdd, ktkControlNotifyExecute}, &item};
        pRibbon->SendMessage(WM_KTK_CONTROLNOTIFY, ktkIdRibbonQuickAccessAdd, reinterpret_cast<LPARAM>(&notify));
        CKTKRibbonQuickAccessControls* pQuickAccess = pRibbon->GetQuickAccessControls();
        ASSERT_EQ(pQuickAccess->GetCount(), 1);
        auto* pCopy = dynamic_cast<CKTKRibbonGroupControlPopup*>(pQuickAccess->GetAt(0));
        ASSERT_NE(pCopy, nullptr);
        ASSERT_EQ(pCopy->GetShownGroup(), pGroup);
        frame.RecalcLayout();
        // The popup counts only if the ribbon has this very button open; null means that nothing
        // opened, or something else did.
        auto openCopy = [&] {
            frame.SendMessage(WM_COMMAND, TabRemovingFrame::kAltAndOne, 0);
            return pRibbon->GetPopuped() == pCopy->GetIndex() ? pCopy->GetCommandBar() : nullptr;
        };
        auto closeCopy = [&] {
            pRibbon->SetTrackingMode(FALSE);
            frame.m_pCommandBars->HideKeyboardTips();
        };
        // Opening once while the group still exists shows that the way through Alt and 1 works, so
        // a different result later is due to the missing group.
        auto* pGroupPopup = dynamic_cast<CKTKRibbonGroupPopupToolBar*>(openCopy());
        ASSERT_NE(pGroupPopup, nullptr) << "Alt and 1 opened no group popup";
        EXPECT_EQ(pGroupPopup->GetSourceGroup(), pGroup);
        closeCopy();

        // Counting starts before the tab goes, so reads made by the layout during the removal are
        // included.
        const AccessFaultCount faults;
        frame.SendMessage(WM_COMMAND, TabRemovingFrame::kRemoveTab, 0);
        // If something still held the group, the checks that follow would prove nothing about a
        // group that is gone.
        ASSERT_EQ(GuardedGroup::GoneCount(), 1u);
        EXPECT_EQ(pCopy->GetShownGroup(), nullptr);
        CKTKCommandBar* pOpened = openCopy();
        // Checked before the result of the opening, so that a stray read is reported even when no
        // popup opened.
        EXPECT_EQ(faults.Get(), 0) << "the gone group was read";
        ASSERT_NE(pOpened, nullptr) << "Alt and 1 opened nothing";
        EXPECT_EQ(dynamic_cast<CKTKRibbonGroupPopupToolBar*>(pOpened), nullptr);
        EXPECT_TRUE(pOpened->IsKindOf(RUNTIME_CLASS(CKTKPopupToolBar)));
        closeCopy();
        ui_test::PumpPending(0);
    }
    GuardedGroup::GiveBack();
}

// A tab of its own whose group of id 300, both unreadable once gone, the
// frame's host removes on its command; its popup button on the quick-access
// bar, last after enough commands that it goes to the more popup.
struct GuardedTabAndGroup {
    using GuardedTab = GuardedWhenGone<CKTKRibbonTab>;
    using GuardedGroup = GuardedWhenGone<CKTKRibbonGroup>;

    explicit GuardedTabAndGroup(CKTKRibbonBar* pRibbon, int nCommandsBefore)
    {
        // With a single tab made here, the guarded one goes in at index 1, the place
        // TabRemovingFrame deletes.
        AddTabs(pRibbon, 1, 1, 2);
        pTab = new GuardedTab;
        pTab->SetCaption(L"Kept");
        pTab->SetOwners(pRibbon, pRibbon);
        pRibbon->GetControlTab()->InsertItem(1, pTab);
        pGroup = new GuardedGroup;
        pGroup->SetCaption(L"Kept");
        pGroup->SetID(300);
        pTab->GetGroups()->InsertAt(-1, pGroup);
        pRibbon->GetControlTab()->SetSelectedItem(pRibbon->GetTab(0));
        CKTKRibbonQuickAccessControls* pQuickAccess = pRibbon->GetQuickAccessControls();
        CKTKControl* pCommand = pRibbon->GetTab(0)->GetGroups()->GetAt(0)->GetAt(0);
        // All copies come from one control, and each gets an id of its own: with 40 commands the
        // ids run from 700 to 739.
        for (int i = 0; i < nCommandsBefore; ++i)
            pQuickAccess->AddCopy(pCommand)->SetID(700 + i);
        // Added as the context menu's item does it.
        CKTKControlButton item;
        item.SetTag(reinterpret_cast<ULONG_PTR>(pGroup->GetControlGroupPopup()));
        NMKTKCONTROL notify{{pRibbon->GetSafeHwnd(), ktkIdRibbonQuickAccessAdd, ktkControlNotifyExecute}, &item};
        pRibbon->SendMessage(WM_KTK_CONTROLNOTIFY, ktkIdRibbonQuickAccessAdd, reinterpret_cast<LPARAM>(&notify));
        // Null when the last control is not a group's popup button, so the tests check pCopy
        // before they use it.
        pCopy = dynamic_cast<CKTKRibbonGroupControlPopup*>(pQuickAccess->GetAt(pQuickAccess->GetCount() - 1));
    }
    // Call this once the frame is gone. Until then the memory has to stay unreadable, so that a
    // late read is still noticed.
    static void GiveBack()
    {
        GuardedTab::GiveBack();
        GuardedGroup::GiveBack();
    }

    // The ribbon's tab control holds the tab, and the tab holds the group. After the host's
    // command neither pointer may be followed.
    GuardedTab* pTab = nullptr;
    GuardedGroup* pGroup = nullptr;
    CKTKRibbonGroupControlPopup* pCopy = nullptr;
};

// The pointer moves onto the point and presses there.
void Press(CWnd* pWnd, CPoint point)
{
    // The move comes first, so that the control under the pointer is known when the button goes
    // down. Both messages are sent, so their effect is complete on return.
    pWnd->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
    pWnd->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
}

// The more popup, which the more button keeps until it opens again, shows
// a copy of a group's popup button that did not fit on the bar. The host
// takes the group's tab away while it shows: painting the popup, pointing
// at the copy and opening the more popup again read nothing gone, and the
// group goes with the popup kept.
TEST(RibbonQuickAccess, AGroupButtonInTheMorePopupOutlivesItsGroup)
{
    {
        TabRemovingFrame frame;
        ASSERT_TRUE(frame.CreateFrame());
        CKTKRibbonBar* pRibbon = frame.m_pRibbon;
        const GuardedTabAndGroup kept(pRibbon, 40);
        ASSERT_NE(kept.pCopy, nullptr);
        frame.RecalcLayout();
        // The test depends on this: if all 41 controls fitted, the copy would not be in the more
        // popup, and the later steps would check nothing.
        ASSERT_TRUE(kept.pCopy->GetHideFlags() & ktkRibbonHideNoRoom) << "the button fits on the bar";
        CKTKControl* pMore = pRibbon->GetControlQuickAccessMore();
        Press(pRibbon, pMore->GetRect().CenterPoint());
        ASSERT_EQ(pRibbon->GetPopuped(), pMore->GetIndex()) << "the press opened no more popup";
        auto* pMorePopup = static_cast<CKTKControlPopup*>(pMore)->GetCommandBar();
        ASSERT_NE(pMorePopup, nullptr);
        // The popup holds a copy of its own, different from kept.pCopy on the bar, so it is looked
        // up by the group it shows.
        CKTKRibbonGroupControlPopup* pShown = nullptr;
        for (int i = 0; i < pMorePopup->GetControls()->GetCount() && !pShown; ++i) {
            auto* pControl = dynamic_cast<CKTKRibbonGroupControlPopup*>(pMorePopup->GetControls()->GetAt(i));
            if (pControl && pControl->GetShownGroup() == kept.pGroup)
                pShown = pControl;
        }
        ASSERT_NE(pShown, nullptr) << "the more popup shows no copy of the button";

        {
            const AccessFaultCount faults;
            frame.SendMessage(WM_COMMAND, TabRemovingFrame::kRemoveTab, 0);
            // RDW_UPDATENOW paints before the call returns, so reads made while painting fall
            // within the scope of the fault count.
            pMorePopup->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
            pMorePopup->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pShown->GetRect().left, pShown->GetRect().top));
            // Opening it again lets the popup kept from the last opening go.
            Press(pRibbon, pMore->GetRect().CenterPoint());
            EXPECT_EQ(faults.Get(), 0) << "the gone group was read";
        }
        // Counted only after the second opening: the popup from the first one, with its copies, is
        // kept until then and could still hold the group.
        EXPECT_EQ(GuardedTabAndGroup::GuardedTab::GoneCount(), 1u);
        EXPECT_EQ(GuardedTabAndGroup::GuardedGroup::GoneCount(), 1u) << "the group outlived its copies";
        frame.m_pCommandBars->ClosePopups();
        ui_test::PumpPending(0);
    }
    GuardedTabAndGroup::GiveBack();
}

// A group's popup open from its copy on the quick-access bar shows a copy
// of the group, which takes the look of its tab through the group's tab.
// The host takes the tab away while the popup is open: painting it and
// its keyboard tips read nothing gone.
TEST(RibbonQuickAccess, AGroupPopupOpenAsItsTabGoesReadsNothingGone)
{
    {
        TabRemovingFrame frame;
        ASSERT_TRUE(frame.CreateFrame());
        CKTKRibbonBar* pRibbon = frame.m_pRibbon;
        // With no commands in front, the group's button is the first on the bar, which is the one
        // Alt and 1 open.
        const GuardedTabAndGroup kept(pRibbon, 0);
        ASSERT_NE(kept.pCopy, nullptr);
        // A context colour gives the tab a look of its own, so painting the popup has something to
        // ask the tab for.
        kept.pTab->SetContextColor(ktkRibbonTabContextColorOrange);
        frame.RecalcLayout();
        frame.SendMessage(WM_COMMAND, TabRemovingFrame::kAltAndOne, 0);
        ASSERT_EQ(pRibbon->GetPopuped(), kept.pCopy->GetIndex()) << "Alt and 1 opened nothing";
        auto* pPopup = dynamic_cast<CKTKRibbonGroupPopupToolBar*>(kept.pCopy->GetCommandBar());
        ASSERT_NE(pPopup, nullptr);

        {
            const AccessFaultCount faults;
            frame.SendMessage(WM_COMMAND, TabRemovingFrame::kRemoveTab, 0);
            pPopup->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
            pPopup->CreateKeyboardTips();
            EXPECT_EQ(faults.Get(), 0) << "the gone tab or group was read";
        }
        // The two differ on purpose: the group goes at once, while the tab is held by the open
        // popup, whose copy of the group still takes its look from it.
        EXPECT_EQ(GuardedTabAndGroup::GuardedGroup::GoneCount(), 1u);
        EXPECT_EQ(GuardedTabAndGroup::GuardedTab::GoneCount(), 0u) << "the open popup let the tab go";
        frame.m_pCommandBars->HideKeyboardTips();
        frame.m_pCommandBars->ClosePopups();
        ui_test::PumpPending(0);
    }
    // Checked outside the block, when frame and popup are gone: the tab must have been let go by
    // then, and just once.
    EXPECT_EQ(GuardedTabAndGroup::GuardedTab::GoneCount(), 1u) << "the tab outlived the popup";
    GuardedTabAndGroup::GiveBack();
}

} // namespace

} // namespace ribbon_quick_access_test
