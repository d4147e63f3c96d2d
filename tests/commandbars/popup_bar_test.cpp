// Popup bars on a real site: opening from a control and at a point, the
// messages of opening and closing, collapsing rarely used
// commands and expanding them by key, hover and timer, and which popups
// animate.

#include <gtest/gtest.h>

#include <vector>

#include "bar_site_fixture.h"
#include "framework/FrameWnd.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/commandbars/MouseManager.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/foundation/ImageManager.h"
#include "toolkit/foundation/ToolTipContext.h"

namespace {

// A look that counts the show animations it is asked for.
class AnimationLook : public TestLook {
public:
    // Both overrides draw nothing and only note their argument, so a test can compare the calls
    // and their order with an expected list.
    void AnimatePopupBar(CDC*, CDC*, CRect, int nKind) override { m_kinds.push_back(nKind); }
    void AnimateExpanding(CKTKCommandBar*, CDC*, CDC*, BOOL bDownward) override { m_expanding.push_back(bDownward); }
    std::vector<int> m_kinds;
    std::vector<BOOL> m_expanding;
};

// Timers and posted messages arrive only while messages are pumped, so waiting must not be one
// long sleep. The unsigned difference of tick counts stays right even when the counter wraps
// around.
void PumpFor(DWORD dwMilliseconds)
{
    const DWORD dwStart = ::GetTickCount();
    while (::GetTickCount() - dwStart < dwMilliseconds) {
        PumpSiteMessages();
        ::Sleep(10);
    }
}

class PopupBarTest : public BarSiteTest {
protected:
    // Starts from collapsing menus with no delay and no animation, so each test switches on just
    // the behaviour it is about.
    PopupBarTest()
    {
        options()->bAlwaysShowFullMenus = FALSE;
        options()->bShowFullAfterDelay = FALSE;
        options()->nAnimationType = ktkAnimationNone;
    }
    // Runs while the popup member and the site of the base fixture still exist, both of which the
    // closing needs.
    ~PopupBarTest() override { Reset(); }

    // Closed, empty, nothing hidden: the next case starts afresh.
    void Reset()
    {
        // Tracking ends and the window goes before the controls are removed, so no open popup is
        // left showing controls that are gone. The hidden commands and the forced expansion belong
        // to shared objects and would otherwise carry over into the next case.
        popup.SetTrackingMode(FALSE);
        popup.DestroyWindow();
        popup.GetControls()->RemoveAll();
        options()->mapHiddenCommands.RemoveAll();
        popup.GetMouseManager()->SetForceExpanded(FALSE);
    }

    CKTKCommandBarsOptions* options() { return commandBars.GetCommandBarsOptions(); }
    // Items 1..n; ids listed in hidden are rarely used.
    void Fill(int nCount, std::vector<UINT> hidden = {})
    {
        // Ids start at 1 and list positions at 0, so item 2 is found at index 1.
        for (int i = 1; i <= nCount; i++)
            popup.GetControls()->AddByType(ktkControlButton, i)->SetCaption(L"Item");
        // Rare use is recorded by command id in the collection's options, not on the control, so
        // it applies to every popup of this collection.
        for (UINT nId : hidden)
            options()->mapHiddenCommands.SetAt(nId, TRUE);
    }
    BOOL OpenAtPoint() { return popup.OpenPopupAt(100, 100); }
    // Gives null while the popup has no expand button, so callers either check for it or open a
    // collapsed popup first.
    CKTKControl* Expand() { return popup.GetControls()->FindControl(CKTKPopupBar::kExpandButtonId); }
    BOOL ExpandVisible()
    {
        CKTKControl* pExpand = Expand();
        return pExpand && pExpand->IsVisible();
    }

    CKTKPopupBar popup{&commandBars};
};

// A popup collapses only if some commands are hidden and some remain: with all four hidden it
// shows them all, as a menu with nothing but the expand button would be useless.
TEST_F(PopupBarTest, RarelyUsedCommandsCollapseBehindTheExpandButton)
{
    struct Case {
        const char* name;
        BOOL bAlwaysFull;
        std::vector<UINT> hidden;
        BOOL bCollapsed;
    } cases[] = {
        {"two of four hidden", FALSE, {2, 3}, TRUE},
        {"full menus always", TRUE, {2, 3}, FALSE},
        {"every command hidden", FALSE, {1, 2, 3, 4}, FALSE},
        {"nothing hidden", FALSE, {}, FALSE},
    };
    for (const Case& c : cases) {
        Reset();
        options()->bAlwaysShowFullMenus = c.bAlwaysFull;
        Fill(4, c.hidden);
        ASSERT_TRUE(OpenAtPoint()) << c.name;
        EXPECT_EQ(popup.HasHiddenControls(), c.bCollapsed) << c.name;
        EXPECT_EQ(ExpandVisible(), c.bCollapsed) << c.name;
        // Index 1 is item 2, which is hidden in the first two cases; index 0 is item 1, which
        // shows in all four, even where it is listed as rarely used.
        EXPECT_EQ(popup.GetControls()->GetAt(1)->IsVisible(), !c.bCollapsed) << c.name;
        EXPECT_TRUE(popup.GetControls()->GetAt(0)->IsVisible()) << c.name;
    }
}

// The expansion is noted at the mouse manager and not just in the popup, which is how further
// popups of the same tracking learn to open in full. It lasts until the last popup closes.
TEST_F(PopupBarTest, ExpandingShowsTheHiddenCommandsAndCarriesOverToTheNextPopups)
{
    Fill(4, {2, 3});
    ASSERT_TRUE(OpenAtPoint());
    CRect rcBefore;
    popup.GetWindowRect(&rcBefore);
    popup.ExpandHiddenControls();
    CRect rcAfter;
    popup.GetWindowRect(&rcAfter);
    EXPECT_TRUE(popup.IsExpanded());
    EXPECT_FALSE(ExpandVisible());
    EXPECT_TRUE(popup.GetControls()->GetAt(1)->IsVisible());
    // The window itself has to grow, as two more items and no expand button need more room than
    // before.
    EXPECT_GT(rcAfter.Height(), rcBefore.Height());
    EXPECT_TRUE(popup.GetMouseManager()->IsForceExpanded());

    popup.SetTrackingMode(FALSE);
    // The tracking ended with the last popup: the next menu collapses again.
    EXPECT_FALSE(popup.GetMouseManager()->IsForceExpanded());
}

TEST_F(PopupBarTest, DownOnTheLastItemOrCtrlDownExpands)
{
    // Items 2 and 3 are collapsed, so item 4 at index 3 is the last one before the expand button.
    // Down from there expands, Down from index 0 just moves on, and Ctrl makes Down expand from
    // anywhere.
    struct Case {
        const char* name;
        int nSelected;
        BOOL bCtrl;
        BOOL bExpands;
    } cases[] = {
        {"Down on the last item", 3, FALSE, TRUE},
        {"Down on the first item", 0, FALSE, FALSE},
        {"Ctrl+Down on the first item", 0, TRUE, TRUE},
    };
    for (const Case& c : cases) {
        Reset();
        Fill(4, {2, 3});
        ASSERT_TRUE(OpenAtPoint()) << c.name;
        // Item 4 is the last one shown; index 3 of the list.
        popup.SetSelected(c.nSelected, 2);
        // Only the Ctrl entry of the thread's key table is changed, where the high bit 0x80 means
        // pressed; the other keys keep their state.
        BYTE keys[256];
        ::GetKeyboardState(keys);
        keys[VK_CONTROL] = c.bCtrl ? 0x80 : 0;
        ::SetKeyboardState(keys);
        // The key handler is called directly, so no real key press or keyboard hook is involved.
        popup.OnHookKeyDown(VK_DOWN, 0);
        // Ctrl is let go before the check, so the next case does not start with it held.
        keys[VK_CONTROL] = 0;
        ::SetKeyboardState(keys);
        EXPECT_EQ(popup.IsExpanded(), c.bExpands) << c.name;
    }
}

// The delay needs both the option and a selection made by the mouse, mode 0. A selection in mode
// 2, by keyboard, does not start it.
TEST_F(PopupBarTest, HoveringTheExpandButtonExpandsAfterTheDelayOnlyWhenAllowed)
{
    struct Case {
        const char* name;
        BOOL bShowFullAfterDelay;
        int nMode;
        BOOL bExpands;
    } cases[] = {
        {"mouse with the option", TRUE, 0, TRUE},
        {"mouse without the option", FALSE, 0, FALSE},
        {"keyboard with the option", TRUE, 2, FALSE},
    };
    for (const Case& c : cases) {
        Reset();
        options()->bShowFullAfterDelay = c.bShowFullAfterDelay;
        Fill(4, {2, 3});
        ASSERT_TRUE(OpenAtPoint()) << c.name;
        popup.SetSelected(Expand()->GetIndex(), c.nMode);
        // The waits lie on both sides of the 900 ms delay: nothing may have happened after 500 ms,
        // and after 1200 ms in all the expansion is due.
        PumpFor(500);
        EXPECT_FALSE(popup.IsExpanded()) << c.name << ": not before 900 ms";
        PumpFor(700);
        EXPECT_EQ(popup.IsExpanded(), c.bExpands) << c.name;
    }
}

TEST_F(PopupBarTest, OpeningAndClosingTellTheSite)
{
    Fill(2);
    ASSERT_TRUE(OpenAtPoint());
    EXPECT_TRUE(popup.IsWindowVisible());
    EXPECT_EQ(popup.GetTrackingMode(), 1);
    // The handle is kept because the popup no longer has it once its window is destroyed.
    HWND hWnd = popup.m_hWnd;
    wchar_t szClass[32] = {};
    ::GetClassNameW(hWnd, szClass, 32);
    EXPECT_STREQ(szClass, L"KTKPopupBar");
    // Mask and expected value are the same, so all of these bits have to be set, while other style
    // bits are left open.
    EXPECT_EQ(::GetWindowLongW(hWnd, GWL_STYLE) & 0x86000100, 0x86000100);
    EXPECT_TRUE(::GetWindowLongW(hWnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);

    popup.SetTrackingMode(FALSE);
    // Messages are pumped before the counts, so that posted ones have arrived. Each of the two
    // notices has to come exactly once.
    PumpFor(100);
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(site.Received(WM_KTK_POPUPOPENED).size(), 1u);
    EXPECT_EQ(site.Received(WM_KTK_POPUPCLOSED).size(), 1u);
}

// A popup that notes the floating states its window is told.
class FloatStatusNotingPopup : public CKTKPopupBar {
public:
    using CKTKPopupBar::CKTKPopupBar;
    std::vector<WPARAM> m_statuses;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The state is noted before the base class handles it, and the message is passed on
        // unchanged, so the popup behaves as usual.
        if (message == WM_FLOATSTATUS)
            m_statuses.push_back(wParam);
        return CKTKPopupBar::WindowProc(message, wParam, lParam);
    }
};

// Saved bits are a style of the window class and not of a single window, which is why the option
// chooses between two class names.
TEST_F(PopupBarTest, TheWindowFollowsTheSavedBitsOptionTheSitesLayoutAndItsFramesActivation)
{
    const struct {
        const char* name;
        BOOL bSaveBits;
        BOOL bSiteRTL;
        const wchar_t* className;
    } cases[] = {
        {"saved bits", TRUE, FALSE, L"KTKPopupBar"},
        {"no saved bits", FALSE, FALSE, L"KTKPopupBarNoSaveBits"},
        {"a site turned right-to-left", TRUE, TRUE, L"KTKPopupBar"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        options()->bPopupSaveBits = c.bSaveBits;
        // The first argument removes styles and the second adds them, so each case sets the site's
        // direction whatever the previous one left.
        site.ModifyStyleEx(c.bSiteRTL ? 0 : WS_EX_LAYOUTRTL, c.bSiteRTL ? WS_EX_LAYOUTRTL : 0);
        // A new popup for each case, so that its window is created under the case's options and
        // its list of states starts empty.
        FloatStatusNotingPopup noting{&commandBars};
        noting.GetControls()->AddByType(ktkControlButton, 1)->SetCaption(L"Item");
        ASSERT_TRUE(noting.OpenPopupAt(100, 100));
        wchar_t szClass[32] = {};
        ::GetClassNameW(noting.m_hWnd, szClass, 32);
        EXPECT_STREQ(szClass, c.className);
        EXPECT_EQ((::GetClassLongW(noting.m_hWnd, GCL_STYLE) & CS_SAVEBITS) != 0, c.bSaveBits != FALSE);
        EXPECT_EQ((noting.GetExStyle() & WS_EX_LAYOUTRTL) != 0, c.bSiteRTL != FALSE);
        // Made while its frame is active, it starts active, and it answers
        // the question of synchronised activation.
        ASSERT_FALSE(noting.m_statuses.empty());
        // The first state noted is the one that counts here, since later messages may add more.
        EXPECT_EQ(noting.m_statuses[0], static_cast<WPARAM>(FS_ACTIVATE));
        EXPECT_TRUE(noting.SendMessage(WM_FLOATSTATUS, FS_SYNCACTIVE));
        noting.SetTrackingMode(FALSE);
    }
    site.ModifyStyleEx(WS_EX_LAYOUTRTL, 0);
}

TEST_F(PopupBarTest, APopupWithoutACollectionIsRightToLeftWhenItsImagesAlwaysMirror)
{
    // Mode 0 never mirrors, 1 always, 2 on mirrored surfaces only.
    const struct {
        int nDrawReverse;
        bool bRTL;
    } cases[] = {{0, false}, {1, true}, {2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nDrawReverse);
        // The popup has no collection to supply its owner, look and images, so each is handed in.
        // The new image manager is given away with its only reference, while the fixture's look
        // gets an extra one.
        auto* pImageManager = new CKTKImageManager;
        pImageManager->m_nDrawReverse = c.nDrawReverse;
        CKTKPopupBar free{nullptr};
        free.SetOwner(&site, nullptr);
        look.InternalAddRef();
        free.SetPaintManager(&look);
        free.SetImageManager(pImageManager);
        free.GetControls()->AddByType(ktkControlButton, 1)->SetCaption(L"Item");
        ASSERT_TRUE(free.OpenPopupAt(100, 100));
        // Only mode 1 turns the popup around; mode 2 needs a surface that is already mirrored, and
        // this site is not.
        EXPECT_EQ((free.GetExStyle() & WS_EX_LAYOUTRTL) != 0, c.bRTL);
        free.SetTrackingMode(FALSE);
    }
}

// The opening has to be refused before anything is created: no window and no tracking may remain
// from the failed attempt.
TEST_F(PopupBarTest, APopupOfAControlWhoseBarHasNoWindowFailsWithoutAWindow)
{
    Fill(2);
    SiteTestBar windowless{ktkBarTypeNormal, &commandBars};
    CKTKControl* pControl = windowless.GetControls()->AddByType(ktkControlButton, 7);
    EXPECT_FALSE(popup.OpenPopup(pControl, FALSE));
    EXPECT_EQ(popup.m_hWnd, nullptr);
    EXPECT_EQ(popup.GetTrackingMode(), 0);
}

// A popup that closes itself again at one step of its opening.
class SelfClosingPopup : public CKTKPopupBar {
public:
    // The two steps differ in how far the opening has come: tracking has just started, or the
    // window exists and its commands are being updated.
    enum CloseAt { kNever, kTracking, kCommandState };
    using CKTKPopupBar::CKTKPopupBar;
    CloseAt m_closeAt = kNever;

    BOOL SetTrackingMode(int nMode, BOOL bSelectFirst = TRUE, BOOL bKeyboard = FALSE) override
    {
        // The start is carried out in full and then undone. The result still reports the start's
        // success, so the opening code has to find out by itself that tracking has ended.
        const BOOL bDone = CKTKPopupBar::SetTrackingMode(nMode, bSelectFirst, bKeyboard);
        // Only a start is undone; the closing call names the base class and so does not come back
        // here.
        if (nMode && m_closeAt == kTracking)
            CKTKPopupBar::SetTrackingMode(FALSE, FALSE, FALSE);
        return bDone;
    }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        // The window check lets updates from before the window exists pass through, and also those
        // after the closing, so the popup closes once.
        if (nCode == static_cast<int>(CN_UPDATE_COMMAND_UI) && m_closeAt == kCommandState && m_hWnd) {
            SetTrackingMode(FALSE, FALSE, FALSE);
            return TRUE;
        }
        return CKTKPopupBar::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
};

TEST_F(PopupBarTest, APopupClosedWhileItOpensReportsFailure)
{
    const struct {
        const char* name;
        SelfClosingPopup::CloseAt closeAt;
    } cases[] = {
        {"closed as tracking starts", SelfClosingPopup::kTracking},
        {"closed by a command-state handler", SelfClosingPopup::kCommandState},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SelfClosingPopup closing{&commandBars};
        closing.GetControls()->AddByType(ktkControlButton, 1)->SetCaption(L"Item");
        closing.m_closeAt = c.closeAt;
        // Besides reporting failure, the popup must be left without a window and without a pending
        // layout that would later run on a closed popup.
        EXPECT_FALSE(closing.OpenPopupAt(100, 100));
        EXPECT_EQ(closing.m_hWnd, nullptr);
        EXPECT_EQ(closing.GetLayoutFlags() & ktkBarLayoutPending, 0u) << "no relayout for a closed popup";
        // Left alone, it opens normally.
        closing.m_closeAt = SelfClosingPopup::kNever;
        EXPECT_TRUE(closing.OpenPopupAt(100, 100));
        EXPECT_TRUE(closing.IsWindowVisible());
        closing.SetTrackingMode(FALSE);
    }
}

// A tip window that counts being switched off.
class NotingTip : public CWnd {
public:
    // Keeps a reference to the test's counter, which therefore has to outlive the tip window.
    explicit NotingTip(int& nOffs)
        : m_nOffs(nOffs)
    {
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // A tooltip is switched off by this message with a zero wParam; switching it on is not
        // counted.
        if (message == TTM_ACTIVATE && !wParam)
            m_nOffs++;
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    int& m_nOffs;
};

// Tips shown through the noting window.
class NotingTipContext : public CKTKToolTipContext {
public:
    explicit NotingTipContext(int& nOffs)
    {
        auto* pTip = new NotingTip(nOffs);
        // An ordinary window of MFC's default class is enough, as only its messages matter. It is
        // one pixel in size and not visible, so nothing appears on the screen.
        pTip->CreateEx(0, nullptr, L"tip", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr);
        m_pToolTip = pTip;
    }
};

// A popup showing its tips through a context the test gives it.
class TipContextPopup : public CKTKPopupBar {
public:
    using CKTKPopupBar::CKTKPopupBar;
    void UseToolTipContext(CKTKToolTipContext* pContext)
    {
        // The new reference is added before the old one is released, so giving the same context
        // twice cannot destroy it in between. The caller keeps its own reference.
        pContext->InternalAddRef();
        if (m_pToolTipContext)
            m_pToolTipContext->InternalRelease();
        m_pToolTipContext = pContext;
    }
};

TEST_F(PopupBarTest, OpeningAndExpandingSwitchTheToolTipOff)
{
    const struct {
        const char* name;
        BOOL bExpand;
    } cases[] = {
        {"opening", FALSE},
        {"expanding", TRUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int nOffs = 0;
        // Made outside the inner block and released after it, so the tip and its counter stay
        // valid until the popup is gone.
        auto* pContext = new NotingTipContext(nOffs);
        {
            TipContextPopup tipped{&commandBars};
            for (UINT nId = 1; nId <= 3; nId++)
                tipped.GetControls()->AddByType(ktkControlButton, nId)->SetCaption(L"Item");
            // Hides the middle one of three items, so the popup has something to expand in the
            // second case.
            options()->mapHiddenCommands.SetAt(2, TRUE);
            tipped.UseToolTipContext(pContext);
            if (c.bExpand) {
                ASSERT_TRUE(tipped.OpenPopupAt(100, 100));
                ASSERT_TRUE(tipped.HasHiddenControls());
                // Opening switches the tip off too, so the count starts again to measure the
                // expansion alone.
                nOffs = 0;
                tipped.ExpandHiddenControls();
                EXPECT_TRUE(tipped.IsExpanded());
            } else {
                EXPECT_TRUE(tipped.OpenPopupAt(100, 100));
            }
            // At least one call: how often the tip is switched off on the way is not laid down.
            EXPECT_GE(nOffs, 1);
            tipped.SetTrackingMode(FALSE);
        }
        pContext->InternalRelease();
        // The popup of the inner block shares these with the fixture, and a forced expansion left
        // over would keep the next case from collapsing.
        options()->mapHiddenCommands.RemoveAll();
        popup.GetMouseManager()->SetForceExpanded(FALSE);
    }
}

// Each case opens the popup twice with the session marked just once. The expected single slide
// therefore means that the first opening animated and the second did not; a keyboard session
// animates neither.
TEST_F(PopupBarTest, OnlyTheFirstPopupOfAMouseStartedSessionAnimates)
{
    auto* pLook = new AnimationLook;
    pLook->RefreshMetrics();
    // The collection takes over the new look's reference, so the test does not release it and may
    // use the pointer as long as the collection keeps it.
    commandBars.SetPaintManager(pLook);
    options()->nAnimationType = ktkAnimationSlide;
    Fill(2);
    CKTKControl* pOpener = AddButton(50, L"Menu");

    struct Case {
        const char* name;
        BOOL bMouseStarted;
        std::vector<int> kinds;
    } cases[] = {
        {"opened by a click", TRUE, {ktkAnimationSlide}},
        {"opened by the keyboard", FALSE, {}},
    };
    for (const Case& c : cases) {
        // The look serves both cases, so the kinds noted in the previous one have to go first.
        pLook->m_kinds.clear();
        bar.SetMouseStarted(c.bMouseStarted);
        ASSERT_TRUE(popup.OpenPopup(pOpener, FALSE)) << c.name;
        popup.SetTrackingMode(FALSE);
        // Sliding on to the next menu of the same session.
        ASSERT_TRUE(popup.OpenPopup(pOpener, FALSE)) << c.name;
        popup.SetTrackingMode(FALSE);
        EXPECT_EQ(pLook->m_kinds, c.kinds) << c.name;
    }
}

// The expansion asks the look just once, and with TRUE for downward, as the popup grows towards
// the bottom. Without an animation kind it still expands but never asks the look.
TEST_F(PopupBarTest, ExpandingAnimatesWithAnAnimationKind)
{
    auto* pLook = new AnimationLook;
    pLook->RefreshMetrics();
    commandBars.SetPaintManager(pLook);
    struct Case {
        const char* name;
        DWORD nAnimation;
        std::vector<BOOL> expanding;
    } cases[] = {
        {"fade", ktkAnimationFade, {TRUE}},
        {"none", ktkAnimationNone, {}},
    };
    for (const Case& c : cases) {
        Reset();
        pLook->m_expanding.clear();
        options()->nAnimationType = c.nAnimation;
        Fill(4, {2, 3});
        ASSERT_TRUE(OpenAtPoint()) << c.name;
        popup.ExpandHiddenControls();
        EXPECT_TRUE(popup.IsExpanded()) << c.name;
        EXPECT_EQ(pLook->m_expanding, c.expanding) << c.name;
    }
}

TEST_F(PopupBarTest, APopupToolBarLaysItsButtonsOutInARow)
{
    // The test holds the reference of the created bar and gives it back at the end, after tracking
    // has stopped.
    CKTKPopupToolBar* pToolBar = CKTKPopupToolBar::CreatePopupToolBar(&commandBars);
    for (int i = 1; i <= 3; i++)
        pToolBar->GetControls()->AddByType(ktkControlButton, i)->SetCaption(L"B");
    ASSERT_TRUE(pToolBar->OpenPopupAt(100, 100));
    // The bar keeps the type of a normal toolbar and is a popup only by its position, which is
    // what gives it a row instead of a menu's column.
    EXPECT_EQ(pToolBar->GetType(), ktkBarTypeNormal);
    EXPECT_EQ(pToolBar->GetPosition(), ktkBarPopup);
    EXPECT_EQ(pToolBar->GetBorders(), CRect(2, 4, 2, 4));
    const CRect rc0 = pToolBar->GetControls()->GetAt(0)->GetRect();
    const CRect rc2 = pToolBar->GetControls()->GetAt(2)->GetRect();
    // Equal tops mean one row, and the third button has to begin to the right of where the first
    // one ends.
    EXPECT_EQ(rc0.top, rc2.top);
    EXPECT_GT(rc2.left, rc0.right);
    pToolBar->SetTrackingMode(FALSE);
    pToolBar->InternalRelease();
}

TEST_F(PopupBarTest, AClonedPopupKeepsItsItemsAndSettingsButNoExpandButton)
{
    Fill(4, {2, 3});
    popup.SetTitle(L"Menu");
    popup.SetShowShadow(FALSE);
    popup.SetContextMenu(TRUE);
    // Opened before it is cloned, because the expand button only joins the list once a collapsed
    // popup has been opened.
    ASSERT_TRUE(OpenAtPoint());
    ASSERT_NE(Expand(), nullptr);
    CKTKPopupBar* pClone = popup.Clone();
    EXPECT_EQ(pClone->GetRuntimeClass(), RUNTIME_CLASS(CKTKPopupBar));
    EXPECT_EQ(pClone->GetTitle(), CString(L"Menu"));
    EXPECT_FALSE(pClone->GetShowShadow());
    EXPECT_TRUE(pClone->IsContextMenu());
    // Four items, so the two that are collapsed at this moment are copied as well, while the
    // expand button is left out.
    EXPECT_EQ(pClone->GetControls()->GetCount(), 4);
    EXPECT_EQ(pClone->GetControls()->FindControl(CKTKPopupBar::kExpandButtonId), nullptr);
    pClone->InternalRelease();
}

TEST_F(PopupBarTest, ACopyKeepsTheBarsValuesDownToItsSubPopups)
{
    CKTKPopupBar* pSub = CKTKPopupBar::CreatePopupBar(&commandBars);
    pSub->SetBarID(0x1000002);
    pSub->SetFlags(ktkBarFlagLargeButtons);
    pSub->ShowGripper(FALSE);
    pSub->SetCustomizable(FALSE);
    pSub->SetDefaultButtonStyle(ktkButtonCaption);
    pSub->SetShowShadow(FALSE);
    pSub->GetControls()->AddByType(ktkControlButton, 501);
    auto* pPopup = static_cast<CKTKControlPopup*>(popup.GetControls()->AddByType(ktkControlPopup, 500));
    // The opener takes over the sub-popup's reference, so the test never releases it; it stays
    // valid below for as long as the fixture's popup holds this control.
    pPopup->SetCommandBar(pSub);

    CKTKPopupBar* pClone = popup.Clone(TRUE);
    auto* pClonedPopup = static_cast<CKTKControlPopup*>(pClone->GetControls()->GetAt(0));
    auto* pClonedSub = static_cast<CKTKPopupBar*>(pClonedPopup->GetCommandBar());
    ASSERT_NE(pClonedSub, nullptr);
    // The clone has to own a sub-popup of its own, or a change to one menu would show in the
    // other.
    EXPECT_NE(pClonedSub, pSub);
    EXPECT_EQ(pClonedSub->GetBarID(), 0x1000002u);
    EXPECT_EQ(pClonedSub->GetFlags(), static_cast<DWORD>(ktkBarFlagLargeButtons));
    EXPECT_FALSE(pClonedSub->HasGripper());
    EXPECT_FALSE(pClonedSub->IsCustomizable());
    EXPECT_EQ(pClonedSub->GetDefaultButtonStyle(), ktkButtonCaption);
    EXPECT_FALSE(pClonedSub->GetShowShadow());
    EXPECT_EQ(pClonedSub->GetControls()->GetCount(), 1);
    pClone->InternalRelease();

    // Through the bars' common copy the popup's own values come along.
    CKTKPopupBar target{&commandBars};
    // Called through the base type, so the shadow setting, which belongs to popups, arrives only
    // if the copying reaches the popup's own part.
    static_cast<CKTKCommandBar&>(target).Copy(pSub, FALSE);
    EXPECT_FALSE(target.GetShowShadow());
    EXPECT_EQ(target.GetBarID(), 0x1000002u);
}

TEST_F(PopupBarTest, TheExpandTimerOfTheBarExpandsThePopupUnderThePointer)
{
    struct Case {
        const char* name;
        BOOL bPointerInside;
        BOOL bExpands;
    } cases[] = {
        {"pointer on the opener", TRUE, TRUE},
        {"pointer elsewhere", FALSE, FALSE},
    };
    auto* pOpener = static_cast<CKTKControlPopup*>(bar.GetControls()->AddByType(ktkControlPopup, 60));
    // The rectangle is set by hand, so the test knows where the opener lies: (10, 10) is inside it
    // and (200, 60) is outside.
    pOpener->SetRect(CRect(4, 4, 60, 26));
    pOpener->SetCommandBar(&popup);
    // The opener takes over one reference, but the popup is a member of the fixture and must not
    // be deleted through it.
    popup.InternalAddRef();
    for (const Case& c : cases) {
        Reset();
        Fill(4, {2, 3});
        ASSERT_TRUE(bar.SetPopupedControl(pOpener->GetIndex(), TRUE)) << c.name;
        ASSERT_EQ(popup.GetTrackingMode(), 1) << c.name;
        CPoint pt = c.bPointerInside ? CPoint(10, 10) : CPoint(200, 60);
        // The cursor is placed in screen coordinates, while the points are relative to the bar's
        // client area.
        bar.ClientToScreen(&pt);
        ::SetCursorPos(pt.x, pt.y);
        // The timer message is sent directly, so the decision is tested without waiting for the
        // delay.
        bar.SendMessage(WM_TIMER, CKTKCommandBar::kExpandTimer, 0);
        EXPECT_EQ(popup.IsExpanded(), c.bExpands) << c.name;
        // An index of -1 means no popped-up control, which closes the popup before the next case
        // fills it again.
        bar.SetPopupedControl(-1);
    }
    // The popup is the fixture's: the opener lets it go first.
    pOpener->SetCommandBar(nullptr);
}

} // namespace
