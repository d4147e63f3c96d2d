// Popup and button controls: split buttons by keyboard and mouse, menu
// items that run on release and tool-bar buttons that run by the press
// loop, submenus opened by hovering, copies of a popup and its bar, and
// the double click on a drop-down.

#include "bar_site_fixture.h"

#include <cstring>
#include <vector>

#include "toolkit/commandbars/CommandBarMessages.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/commandbars/MouseManager.h"
#include "toolkit/commandbars/PopupBar.h"

namespace {

class PopupControlTest : public BarSiteTest {
protected:
    PopupControlTest() { commandBars.GetCommandBarsOptions()->bDisableCommandIfNoHandler = FALSE; }
    ~PopupControlTest() override { KTKGetMouseManager()->SendTrackLost(); }

    // A popup control of the kind on the bar, its popup holding buttons
    // 301 and 302.
    CKTKControlPopup* AddPopup(CKTKCommandBar* pBar, KTKControlType controlType, UINT nID, CRect rc)
    {
        auto* pControl = static_cast<CKTKControlPopup*>(pBar->GetControls()->AddByType(controlType, nID));
        pControl->SetCaption(L"&Popup");
        pControl->SetRect(rc);
        CKTKControls* pItems = pControl->GetCommandBar()->GetControls();
        pItems->AddByType(ktkControlButton, 301)->SetCaption(L"&First");
        pItems->AddByType(ktkControlButton, 302)->SetCaption(L"&Second");
        return pControl;
    }
    // Runs a mouse click on the control at the client point; a release
    // waits in the queue for a press loop.
    void Click(CKTKControl* pControl, CPoint point)
    {
        pControl->GetParent()->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
        pControl->OnClick(FALSE, point);
        PumpSiteMessages();
    }
};

TEST_F(PopupControlTest, SplitButtonPartsFollowTheirEnabledState)
{
    const struct {
        int nEnabled;
        BOOL bKeyboard;
        BOOL bButtonPart;
        BOOL bOpens;
        size_t nCommands;
    } cases[] = {
        {5, TRUE, FALSE, TRUE, 0},  // the keyboard opens the popup
        {5, FALSE, TRUE, FALSE, 0}, // a click on the button part does nothing
        {4, TRUE, FALSE, FALSE, 1}, // the keyboard runs the command
        {4, FALSE, FALSE, FALSE, 0}, // the arrow never opens the popup
        {4, FALSE, TRUE, FALSE, 1}, // the button part presses and runs
        {TRUE, FALSE, FALSE, TRUE, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "enabled " << c.nEnabled << " keyboard " << c.bKeyboard << " button "
                                        << c.bButtonPart);
        bar.GetControls()->RemoveAll();
        site.m_commands.clear();
        CKTKControlPopup* pSplit =
            AddPopup(&bar, ktkControlSplitButtonPopup, CommandSite::kHandled, CRect(4, 4, 64, 26));
        pSplit->SetEnabled(c.nEnabled);
        const CPoint point = c.bButtonPart ? CPoint(10, 10) : CPoint(60, 10);
        if (c.bKeyboard)
            pSplit->OnClick(TRUE, CPoint(0, 0));
        else
            Click(pSplit, point);
        EXPECT_EQ(bar.GetPopuped() == 0, c.bOpens);
        EXPECT_EQ(pSplit->GetPopuped(), c.bOpens);
        EXPECT_EQ(pSplit->GetCommandBar()->GetTrackingMode() != 0, c.bOpens);
        // Opened as a click opens it, by the keyboard too: no item chosen yet.
        if (c.bOpens) {
            EXPECT_EQ(pSplit->GetCommandBar()->GetSelected(), -1);
        }
        EXPECT_EQ(site.m_commands.size(), c.nCommands);
        bar.SetTrackingMode(FALSE);
    }
    // Asked directly, a popup whose arrow is disabled stays closed.
    CKTKControl* pSplit = bar.GetControls()->GetAt(0);
    pSplit->SetEnabled(4);
    EXPECT_FALSE(bar.SetPopupedControl(0));

    // Hot-tracked, the selection tells the button part (4) from the arrow (5).
    pSplit->SetEnabled(TRUE);
    bar.SetSelected(0, 0);
    pSplit->OnMouseMove(CPoint(10, 10));
    EXPECT_EQ(pSplit->GetSelected(), 4);
    pSplit->OnMouseMove(CPoint(60, 10));
    EXPECT_EQ(pSplit->GetSelected(), 5);
}

TEST_F(PopupControlTest, MenuItemsRunOnReleaseToolBarButtonsByThePressLoop)
{
    SiteTestBar menu{ktkBarTypePopup, &commandBars};
    menu.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(10, 50, 110, 90), &site, 2);
    CKTKControl* pItem = menu.GetControls()->AddByType(ktkControlButton, CommandSite::kHandled);
    pItem->SetRect(CRect(0, 0, 100, 20));
    pItem->OnClick(FALSE, CPoint(5, 5));
    PumpSiteMessages();
    EXPECT_TRUE(site.m_commands.empty());
    pItem->OnLButtonUp(CPoint(5, 5));
    EXPECT_EQ(site.m_commands, std::vector<UINT>({CommandSite::kHandled}));

    site.m_commands.clear();
    CKTKControl* pButton = AddButton(CommandSite::kHandled, L"Run");
    pButton->OnLButtonUp(Inside(0));
    EXPECT_TRUE(site.m_commands.empty());
    Click(pButton, Inside(0));
    EXPECT_EQ(site.m_commands, std::vector<UINT>({CommandSite::kHandled}));
}


TEST_F(PopupControlTest, HoveringASubmenuItemOpensItAnotherItemClosesIt)
{
    CKTKPopupBar* pMenu = CKTKPopupBar::CreatePopupBar(&commandBars);
    CKTKControlPopup* pSub = AddPopup(pMenu, ktkControlPopup, 401, CRect());
    pMenu->GetControls()->AddByType(ktkControlButton, 402)->SetCaption(L"&Plain");
    ASSERT_TRUE(pMenu->OpenPopupAt(100, 100));
    CKTKCommandBar* pSubBar = pSub->GetCommandBar();

    // The hover timer of the selected item.
    pMenu->SetSelected(0, 0);
    pMenu->SendMessage(WM_TIMER, CKTKCommandBar::kHoverTimer);
    EXPECT_EQ(pMenu->GetPopuped(), 0);
    EXPECT_NE(pSubBar->GetTrackingMode(), 0);
    EXPECT_TRUE(pSubBar->GetSafeHwnd() && pSubBar->IsWindowVisible());

    pMenu->SetSelected(1, 0);
    pMenu->SendMessage(WM_TIMER, CKTKCommandBar::kHoverTimer);
    EXPECT_EQ(pMenu->GetPopuped(), -1);
    EXPECT_EQ(pSubBar->GetTrackingMode(), 0);
    EXPECT_NE(pMenu->GetTrackingMode(), 0);
    pMenu->SetTrackingMode(FALSE);
    pMenu->InternalRelease();
}

TEST_F(PopupControlTest, ARecursiveCopyDuplicatesThePopupBarAPlainOneSharesIt)
{
    CKTKControlPopup* pSource = AddPopup(&bar, ktkControlPopup, 1, CRect(4, 4, 64, 26));
    CKTKControl* pShared = bar.GetControls()->AddCopy(pSource, -1, FALSE);
    CKTKControl* pDuplicate = bar.GetControls()->AddCopy(pSource, -1, TRUE);
    EXPECT_EQ(pShared->GetCommandBar(), pSource->GetCommandBar());
    ASSERT_NE(pDuplicate->GetCommandBar(), nullptr);
    EXPECT_NE(pDuplicate->GetCommandBar(), pSource->GetCommandBar());
    EXPECT_TRUE(pSource->Compare(pDuplicate));

    // The shared bar outlives the plain copy; the duplicate's items are its
    // own.
    bar.GetControls()->Remove(pShared);
    EXPECT_EQ(pSource->GetCommandBar()->GetControls()->GetCount(), 2);
    pDuplicate->GetCommandBar()->GetControls()->AddByType(ktkControlButton, 303);
    EXPECT_EQ(pSource->GetCommandBar()->GetControls()->GetCount(), 2);
    EXPECT_FALSE(pSource->Compare(pDuplicate));
}

TEST_F(PopupControlTest, TheKeyboardOpensWithTheFirstItemSelectedAClickWithout)
{
    CKTKControlPopup* pDrop = AddPopup(&bar, ktkControlPopup, 1, CRect(4, 4, 64, 26));
    pDrop->ExecuteKeyboardTip();
    EXPECT_EQ(bar.GetPopuped(), 0);
    EXPECT_EQ(pDrop->GetCommandBar()->GetSelected(), 0);
    bar.SetTrackingMode(FALSE);
    Click(pDrop, CPoint(10, 10));
    EXPECT_EQ(bar.GetPopuped(), 0);
    EXPECT_EQ(pDrop->GetCommandBar()->GetSelected(), -1);
    // Clicked again, the open drop-down closes and the bar stops tracking.
    Click(pDrop, CPoint(10, 10));
    EXPECT_FALSE(pDrop->GetPopuped());
    EXPECT_EQ(pDrop->GetCommandBar()->GetTrackingMode(), 0);
    EXPECT_EQ(bar.GetTrackingMode(), 0);
    // Clicked from outside the bar's keys (the accessible default action),
    // it opens as a click does.
    pDrop->OnClick(TRUE, CPoint(0, 0));
    EXPECT_EQ(bar.GetPopuped(), 0);
    EXPECT_EQ(pDrop->GetCommandBar()->GetSelected(), -1);
    bar.SetTrackingMode(FALSE);
}

TEST_F(PopupControlTest, ADoubleClickRunsTheDefaultItemOrShowsHiddenOnes)
{
    CKTKControlPopup* pDrop = AddPopup(&bar, ktkControlPopup, 1, CRect(4, 4, 64, 26));
    CKTKControls* pItems = pDrop->GetCommandBar()->GetControls();
    auto* pPopupBar = static_cast<CKTKPopupBar*>(pDrop->GetCommandBar());

    pItems->GetAt(1)->SetItemDefault(TRUE);
    EXPECT_TRUE(pDrop->OnLButtonDblClk(CPoint(10, 10)));
    EXPECT_EQ(site.m_commands, std::vector<UINT>({302}));
    EXPECT_EQ(bar.GetPopuped(), -1);

    // Without a default item nor hidden commands the popup only opens.
    pItems->GetAt(1)->SetItemDefault(FALSE);
    EXPECT_FALSE(pDrop->OnLButtonDblClk(CPoint(10, 10)));
    EXPECT_EQ(bar.GetPopuped(), 0);
    bar.SetTrackingMode(FALSE);

    commandBars.GetCommandBarsOptions()->bAlwaysShowFullMenus = FALSE;
    commandBars.GetCommandBarsOptions()->mapHiddenCommands[302] = TRUE;
    EXPECT_TRUE(pDrop->OnLButtonDblClk(CPoint(10, 10)));
    EXPECT_TRUE(pPopupBar->IsExpanded());
    EXPECT_EQ(site.m_commands.size(), 1u);
}

TEST_F(PopupControlTest, OnlyAnOpenPopupExpandsToItsHiddenCommands)
{
    CKTKControlPopup* pDrop = AddPopup(&bar, ktkControlPopup, 1, CRect(4, 4, 64, 26));
    auto* pPopupBar = static_cast<CKTKPopupBar*>(pDrop->GetCommandBar());
    commandBars.GetCommandBarsOptions()->bAlwaysShowFullMenus = FALSE;
    commandBars.GetCommandBarsOptions()->mapHiddenCommands[302] = TRUE;

    ASSERT_TRUE(bar.SetPopupedControl(0, FALSE));
    ASSERT_TRUE(pPopupBar->HasHiddenControls());
    bar.SetTrackingMode(FALSE);
    ASSERT_FALSE(pDrop->GetPopuped());
    pDrop->ExpandPopupBar();
    EXPECT_FALSE(pPopupBar->IsExpanded());

    ASSERT_TRUE(bar.SetPopupedControl(0, FALSE));
    pDrop->ExpandPopupBar();
    EXPECT_TRUE(pPopupBar->IsExpanded());
    bar.SetTrackingMode(FALSE);
}

TEST_F(PopupControlTest, LeftAndRightInAnOpenPopupMoveToTheNeighbouringPopup)
{
    bar.SetPosition(ktkBarTop);
    CKTKControlPopup* pFirst = AddPopup(&bar, ktkControlPopup, 1, CRect(4, 4, 50, 26));
    CKTKControlPopup* pSecond = AddPopup(&bar, ktkControlPopup, 2, CRect(54, 4, 100, 26));
    CKTKCommandBar* pFirstMenu = pFirst->GetCommandBar();
    CKTKCommandBar* pSecondMenu = pSecond->GetCommandBar();
    CKTKControls* pSecondItems = pSecondMenu->GetControls();
    AddPopup(pSecondMenu, ktkControlPopup, 303, CRect());

    ASSERT_TRUE(bar.SetPopupedControl(0, TRUE));
    // A plain item hands Right on to the bar, which opens the next popup.
    EXPECT_EQ(pFirstMenu->OnHookKeyDown(VK_RIGHT, 0), 0);
    EXPECT_EQ(bar.OnHookKeyDown(VK_RIGHT, 0), 1);
    EXPECT_EQ(bar.GetPopuped(), 1);
    EXPECT_EQ(bar.GetSelected(), 1);
    // Left goes back from anywhere in a first-level popup.
    EXPECT_EQ(pSecondMenu->OnHookKeyDown(VK_LEFT, 0), 0);
    EXPECT_EQ(bar.OnHookKeyDown(VK_LEFT, 0), 1);
    EXPECT_EQ(bar.GetPopuped(), 0);
    // Right on an item with a popup of its own opens that one.
    EXPECT_EQ(bar.OnHookKeyDown(VK_RIGHT, 0), 1);
    ASSERT_EQ(bar.GetPopuped(), 1);
    const int nSub = pSecondItems->GetCount() - 1;
    pSecondMenu->SetSelected(nSub, 2);
    EXPECT_EQ(pSecondMenu->OnHookKeyDown(VK_RIGHT, 0), 1);
    EXPECT_EQ(pSecondMenu->GetPopuped(), nSub);
    bar.SetTrackingMode(FALSE);
}

TEST_F(PopupControlTest, RightOpensASubmenuAndEscapeReturnsToItsMenu)
{
    CKTKPopupBar* pMenu = CKTKPopupBar::CreatePopupBar(&commandBars);
    CKTKControlPopup* pSub = AddPopup(pMenu, ktkControlPopup, 401, CRect());
    ASSERT_TRUE(pMenu->OpenPopupAt(100, 100));
    pMenu->SetSelected(0, 2);
    CKTKCommandBar* pSubBar = pSub->GetCommandBar();

    EXPECT_EQ(pMenu->OnHookKeyDown(VK_RIGHT, 0), 1);
    ASSERT_NE(pSubBar->GetTrackingMode(), 0);
    EXPECT_EQ(pSubBar->GetSelected(), 0);
    EXPECT_EQ(pSubBar->OnHookKeyDown(VK_ESCAPE, 0), 1);
    EXPECT_EQ(pSubBar->GetTrackingMode(), 0);
    EXPECT_EQ(pMenu->GetTrackingMode(), 1);
    EXPECT_EQ(pMenu->GetPopuped(), -1);
    EXPECT_EQ(pMenu->GetSelected(), 0);
    pMenu->SetTrackingMode(FALSE);
    pMenu->InternalRelease();
}

} // namespace

namespace popup_teardown_test {

namespace {

// A site that deletes a bar when it hears the message it is told; the bar
// says when it went.
bool g_bInDeletingHandler = false;
bool g_bBarGone = false;
bool g_bBarGoneInHandler = false;

// What a bar leaves when deleted is spoilt and kept off the heap until the
// case ends, so code still reading it meets garbage, not a lucky copy.
std::vector<void*> g_spoiltBars;

class DoomedBar : public SiteTestBar {
public:
    using SiteTestBar::SiteTestBar;
    ~DoomedBar() override
    {
        g_bBarGone = true;
        g_bBarGoneInHandler = g_bInDeletingHandler;
    }
    static void operator delete(void* p, std::size_t nSize)
    {
        std::memset(p, 0xDD, nSize);
        g_spoiltBars.push_back(p);
    }
};

void FreeSpoiltBars()
{
    for (void* p : g_spoiltBars)
        ::operator delete(p);
    g_spoiltBars.clear();
}

// Deletes the bar, or only lets it go (its last reference, its window
// left for the bar to destroy).
class BarDeletingSite : public CommandSite {
public:
    CKTKCommandBar* m_pDoomed = nullptr;
    UINT m_nMessage = 0;
    bool m_bOnlyLetGo = false;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == m_nMessage && m_pDoomed) {
            CKTKCommandBar* pBar = m_pDoomed;
            m_pDoomed = nullptr;
            g_bInDeletingHandler = true;
            if (!m_bOnlyLetGo)
                pBar->DestroyBar();
            pBar->InternalRelease();
            g_bInDeletingHandler = false;
        }
        return CommandSite::WindowProc(message, wParam, lParam);
    }
};

TEST(PopupTeardownTest, ASiteDeletingTheBarItIsToldAboutLeavesTheBarForLast)
{
    const struct {
        const char* name;
        KTKBarType barType;
        UINT nMessage;
        BOOL (*act)(CKTKCommandBar*);
        BOOL bResult;
        bool bNothingTracked;
        bool bOnlyLetGo = false;
    } cases[] = {
        {"its popup opening", ktkBarTypeNormal, WM_KTK_POPUPOPENED,
         [](CKTKCommandBar* pBar) { return pBar->SetPopupedControl(0); }, FALSE, false},
        {"a menu bar's tracking starting", ktkBarTypeMenuBar, WM_KTK_TRACKINGMODE,
         [](CKTKCommandBar* pBar) { return pBar->SetTrackingMode(1); }, FALSE, true},
        {"a menu bar's tracking starting, the site letting it go", ktkBarTypeMenuBar, WM_KTK_TRACKINGMODE,
         [](CKTKCommandBar* pBar) { return pBar->SetTrackingMode(1); }, FALSE, true, true},
        {"a menu bar's popup opening, the site letting it go", ktkBarTypeMenuBar, WM_KTK_TRACKINGMODE,
         [](CKTKCommandBar* pBar) { return pBar->SetPopupedControl(0); }, FALSE, true, true},
        {"a menu bar's control selected from outside, the site letting it go", ktkBarTypeMenuBar,
         WM_KTK_TRACKINGMODE,
         [](CKTKCommandBar* pBar) {
             VARIANT self{};
             self.vt = VT_I4;
             return static_cast<BOOL>(pBar->GetControls()->GetAt(1)->accSelect(SELFLAG_TAKEFOCUS, self) == S_FALSE);
         },
         TRUE, true, true},
        // The popup closes in each of these, and the site deletes the bar
        // when told.
        {"the tracking ending", ktkBarTypeNormal, WM_KTK_POPUPCLOSED,
         [](CKTKCommandBar* pBar) {
             pBar->SetPopupedControl(0);
             return pBar->SetTrackingMode(FALSE);
         },
         TRUE, true},
        {"a key going back to the bar", ktkBarTypeNormal, WM_KTK_POPUPCLOSED,
         [](CKTKCommandBar* pBar) {
             pBar->SetPopupedControl(0, TRUE);
             pBar->ProcessNavigationKey(2);
             return TRUE;
         },
         TRUE, true},
        {"the pointer resting on a button", ktkBarTypeNormal, WM_KTK_POPUPCLOSED,
         [](CKTKCommandBar* pBar) {
             pBar->SetPopupedControl(0);
             pBar->GetControls()->GetAt(1)->OnMouseHover();
             return TRUE;
         },
         TRUE, true},
        {"the pointer resting on a disabled popup", ktkBarTypeNormal, WM_KTK_POPUPCLOSED,
         [](CKTKCommandBar* pBar) {
             pBar->SetPopupedControl(0);
             pBar->GetControls()->GetAt(2)->OnMouseHover();
             return TRUE;
         },
         TRUE, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestLook look;
        SiteTestCollection commandBars;
        BarDeletingSite site;
        OpenSite(look, commandBars, site);
        g_bBarGone = false;
        g_bBarGoneInHandler = false;
        auto* pBar = new DoomedBar(c.barType, &commandBars);
        ASSERT_TRUE(pBar->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 290, 40), &site, 1));
        auto* pDrop = static_cast<CKTKControlPopup*>(pBar->GetControls()->AddByType(ktkControlPopup, 1));
        pDrop->SetRect(CRect(4, 4, 64, 26));
        pDrop->GetCommandBar()->GetControls()->AddByType(ktkControlButton, 301);
        pBar->GetControls()->AddByType(ktkControlButton, 2)->SetRect(CRect(64, 4, 90, 26));
        CKTKControl* pDisabled = pBar->GetControls()->AddByType(ktkControlPopup, 3);
        pDisabled->SetRect(CRect(90, 4, 120, 26));
        pDisabled->SetEnabled(FALSE);
        site.m_pDoomed = pBar;
        site.m_nMessage = c.nMessage;
        site.m_bOnlyLetGo = c.bOnlyLetGo;

        // Nothing is left open or tracked for a bar that is gone.
        {
            const AccessFaultWatch faults;
            EXPECT_EQ(c.act(pBar), c.bResult);
            EXPECT_EQ(faults.GetCount(), 0);
        }
        EXPECT_TRUE(g_bBarGone);
        EXPECT_FALSE(g_bBarGoneInHandler);
        if (c.bNothingTracked) {
            EXPECT_FALSE(commandBars.GetMouseManager()->IsTracking());
        }
        KTKGetMouseManager()->SendTrackLost();
        site.DestroyWindow();
        FreeSpoiltBars();
    }
}

// A popup bar whose storage is spoilt when deleted.
class DoomedPopup : public CKTKPopupBar {
public:
    using CKTKPopupBar::CKTKPopupBar;
    static void operator delete(void* p, std::size_t nSize)
    {
        std::memset(p, 0xDD, nSize);
        g_spoiltBars.push_back(p);
    }
};

// The site lets a popup go when told it closed (or deletes it): the popup
// is deleted once its closing is done, not read after.
TEST(PopupTeardownTest, APopupTheSiteLetsGoAsItClosesIsNotUsedAfter)
{
    for (const bool bOnlyLetGo : {true, false}) {
        SCOPED_TRACE(bOnlyLetGo ? "let go" : "deleted");
        TestLook look;
        SiteTestCollection commandBars;
        BarDeletingSite site;
        OpenSite(look, commandBars, site);
        auto* pPopup = new DoomedPopup(&commandBars);
        pPopup->GetControls()->AddByType(ktkControlButton, 1);
        ASSERT_TRUE(pPopup->OpenPopupAt(100, 100));
        site.m_pDoomed = pPopup;
        site.m_nMessage = WM_KTK_POPUPCLOSED;
        site.m_bOnlyLetGo = bOnlyLetGo;

        {
            const AccessFaultWatch faults;
            EXPECT_TRUE(pPopup->SetTrackingMode(FALSE));
            EXPECT_EQ(faults.GetCount(), 0);
        }
        EXPECT_EQ(g_spoiltBars.size(), 1u);
        EXPECT_FALSE(commandBars.GetMouseManager()->IsTracking());
        site.DestroyWindow();
        FreeSpoiltBars();
    }
}

} // namespace

} // namespace popup_teardown_test
