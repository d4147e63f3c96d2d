// Tracking of a bar window: entering and leaving it, the popup of a
// control and its expand timer, the right-button release, help contexts
// and the modal loop of a tracked bar.

#include "bar_site_fixture.h"

#include "toolkit/commandbars/CommandBarMessages.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/KeyboardManager.h"
#include "toolkit/commandbars/MouseManager.h"

namespace {

// A control whose popup ends the bar's tracking while it opens, or opens;
// it takes the right-button releases that reach it.
class PopupControl : public CKTKControl {
public:
    // The bar calls this while it opens or closes the popup. With m_bEndTracking set, the bar's
    // OnTrackingLost runs inside that very call, so the bar's state has changed by the time the
    // call returns.
    BOOL OnSetPopup(BOOL bPopup) override
    {
        // Recorded before tracking can end, so an opening that is cut short still leaves its
        // entry.
        m_calls.push_back(bPopup);
        if (bPopup && m_bEndTracking)
            GetParent()->OnTrackingLost();
        // An opening answers TRUE even when tracking has just ended, so the bar cannot learn that
        // from the answer.
        return bPopup ? TRUE : FALSE;
    }
    BOOL OnRButtonUp(CPoint) override
    {
        m_nRightButtonUps++;
        return TRUE;
    }
    BOOL m_bEndTracking = FALSE;
    std::vector<BOOL> m_calls;
    int m_nRightButtonUps = 0;
};

class BarTrackingTest : public BarSiteTest {
protected:
    // The popup control is added after the two buttons, so the tests address it as index 2. The
    // fixture keeps a plain pointer to it only to set its flag and read its records.
    BarTrackingTest()
    {
        AddButton(CommandSite::kHandled, L"One");
        AddButton(CommandSite::kUnhandled, L"Two");
        popup = new PopupControl;
        bar.GetControls()->AddControl(popup);
        // The rectangle is set by hand and ends at x 135 and y 26, so the point (270, 28), used
        // below for a place off the controls, lies right of it and under it.
        popup->SetRect(CRect(94, 4, 135, 26));
    }
    // The mouse and keyboard managers are reached through global functions, so a bar still tracked
    // after a failed ASSERT would carry over into the next test.
    ~BarTrackingTest() override { bar.SetTrackingMode(FALSE); }

    PopupControl* popup;
};

TEST_F(BarTrackingTest, EnteringAndLeavingTrackingRegistersTheBar)
{
    const struct {
        KTKBarType barType;
        size_t nTrackingMessages;
    } cases[] = {{ktkBarTypeMenuBar, 1}, {ktkBarTypeNormal, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.barType);
        SiteTestBar tracked{c.barType, &commandBars};
        tracked.Create(nullptr, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 50, 100, 70), &site, 2);
        tracked.GetControls()->AddByType(ktkControlButton, 1)->SetRect(CRect(0, 0, 20, 20));
        CWnd next;
        next.Create(nullptr, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 80, 10, 90), &site, 3);
        // Creating the windows may already have sent something to the site; only what entering
        // tracking sends is to be counted.
        site.m_messages.clear();

        // The answer tells whether tracking was entered or left: TRUE here and for the leave
        // below, but FALSE for the step from mode 1 to mode 2, although that mode is stored.
        EXPECT_TRUE(tracked.SetTrackingMode(TRUE, TRUE, TRUE));
        EXPECT_EQ(site.Received(WM_KTK_TRACKINGMODE).size(), c.nTrackingMessages);
        EXPECT_TRUE(KTKGetMouseManager()->IsTrackedBar(&tracked));
        EXPECT_TRUE(KTKGetKeyboardManager()->IsKeyboardHooked());
        EXPECT_NE(KTKGetKeyboardManager()->GetKeyboardHook(), nullptr);
        // The first control is selected by keyboard.
        EXPECT_EQ(tracked.GetSelected(), 0);
        // This 2 is a state and not an index, since the bar has a single control, at index 0.
        EXPECT_EQ(tracked.GetKeyboardSelected(), 2);
        // Again only changes the mode.
        EXPECT_FALSE(tracked.SetTrackingMode(2));
        EXPECT_EQ(tracked.GetTrackingMode(), 2);

        // The bar needs the focus before it leaves tracking; otherwise the GetFocus check below
        // would not show that leaving handed it on.
        tracked.SetFocus();
        EXPECT_TRUE(tracked.SetTrackingMode(FALSE));
        EXPECT_FALSE(KTKGetMouseManager()->IsTracking());
        EXPECT_FALSE(KTKGetKeyboardManager()->IsKeyboardHooked());
        EXPECT_EQ(KTKGetKeyboardManager()->GetKeyboardHook(), nullptr);
        EXPECT_EQ(tracked.GetSelected(), -1);
        // The focus moves on to the next tab item.
        EXPECT_EQ(::GetFocus(), next.m_hWnd);
        // The second case creates both windows again with the same ids, and a leftover sibling
        // would stay in the site's tab order.
        next.DestroyWindow();
        tracked.DestroyWindow();
    }
}

TEST_F(BarTrackingTest, APopupThatEndsTrackingAtOnceLeavesNoSelection)
{
    // SetPopupedControl calls OnSetPopup, which ends tracking before the popup counts as open. The
    // bar has to notice this on return and give up index 2 instead of storing it.
    popup->m_bEndTracking = TRUE;
    EXPECT_FALSE(bar.SetPopupedControl(2));
    EXPECT_EQ(bar.GetSelected(), -1);
    EXPECT_EQ(bar.GetPopuped(), -1);
    EXPECT_EQ(bar.GetTrackingMode(), 0);
}

TEST_F(BarTrackingTest, OnlyShowFullAfterDelayStartsTheExpandTimer)
{
    for (BOOL bShowFull : {TRUE, FALSE}) {
        SCOPED_TRACE(bShowFull);
        commandBars.GetCommandBarsOptions()->bShowFullAfterDelay = bShowFull;
        ASSERT_TRUE(bar.SetPopupedControl(2));
        // Nothing called SetTrackingMode before: opening a popup puts the bar into mode 2 by
        // itself.
        EXPECT_EQ(bar.GetTrackingMode(), 2);
        EXPECT_EQ(bar.GetPopuped(), 2);
        // KillTimer succeeds only for a timer that exists, so its answer shows whether the timer
        // was started, and the timer is gone afterwards.
        EXPECT_EQ(bar.KillTimer(CKTKCommandBar::kExpandTimer), bShowFull);
        bar.SetTrackingMode(FALSE);
        // Leaving tracking closes the popup.
        EXPECT_EQ(bar.GetPopuped(), -1);
        EXPECT_EQ(popup->m_calls, (std::vector<BOOL>{TRUE, FALSE}));
        // Each pass compares against one opening and one closing, so the record has to start empty
        // again.
        popup->m_calls.clear();
    }
}

TEST_F(BarTrackingTest, TheHoverTimerHandsTheHoverToTheControl)
{
    ASSERT_TRUE(bar.SetPopupedControl(2));
    // The selection moves to control 0 while control 2 still has its popup open. The timer message
    // is then sent by hand, so the test need not wait for the hover time.
    bar.SetSelected(0, 0);
    // Over another control the open popup closes and the bar leaves
    // tracking.
    bar.SendMessage(WM_TIMER, CKTKCommandBar::kHoverTimer, 0);
    EXPECT_EQ(bar.GetPopuped(), -1);
    EXPECT_EQ(bar.GetTrackingMode(), 0);
}

TEST_F(BarTrackingTest, ARightButtonReleaseAnsweredBySiteDoesNothingMore)
{
    // Unanswered, the release goes on to the control under the pointer.
    const struct {
        LRESULT answer;
        int nControlReleases;
    } cases[] = {{1, 0}, {0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        site.m_messages.clear();
        popup->m_nRightButtonUps = 0;
        // The site is asked once in both cases. After the answer 1 the control counts no release,
        // after 0 it counts one.
        site.m_rightButtonUpAnswer = c.answer;
        bar.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(Inside(2).x, Inside(2).y));
        const auto seen = site.Received(WM_KTK_RBUTTONUPCONTROL);
        ASSERT_EQ(seen.size(), 1u);
        for (const auto& m : site.m_messages) {
            if (m.message == WM_KTK_RBUTTONUPCONTROL) {
                EXPECT_EQ(m.lParam, reinterpret_cast<LPARAM>(popup));
            }
        }
        EXPECT_EQ(popup->m_nRightButtonUps, c.nControlReleases);
    }
    // Off the controls nothing is sent.
    site.m_messages.clear();
    bar.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(270, 28));
    EXPECT_TRUE(site.Received(WM_KTK_RBUTTONUPCONTROL).empty());
}

TEST_F(BarTrackingTest, HelpHitTestsGiveTheControlsHelpContext)
{
    // Control 1 now answers with 77 in place of its command id. Control 0 has no help id set, so
    // its result is built on the kHandled it was added with.
    bar.GetControls()->GetAt(1)->SetHelpId(77);
    const struct {
        CPoint point;
        LRESULT result;
    } cases[] = {
        {Inside(0), CommandSite::kHandled + 0x10000},
        {Inside(1), 77 + 0x10000},
        {CPoint(270, 28), 1 + 0x50000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.point.x);
        EXPECT_EQ(bar.SendMessage(WM_HELPHITTEST, 0, MAKELPARAM(c.point.x, c.point.y)), c.result);
    }
}

// A timer set without a window gets its id from the system, and it arrives here as nIDEvent.
// Killing it first makes it fire only once.
void CALLBACK QuitTimerProc(HWND, UINT, UINT_PTR nIDEvent, DWORD)
{
    ::KillTimer(nullptr, nIDEvent);
    ::PostQuitMessage(9);
}

TEST_F(BarTrackingTest, TheTrackingLoopGivesAQuitBack)
{
    // The bar is tracked before the loop starts. The timer procedure runs when the loop dispatches
    // WM_TIMER, so the quit is posted from within the loop.
    bar.SetTrackingMode(TRUE, FALSE, FALSE);
    ::SetTimer(nullptr, 0, 20, QuitTimerProc);
    bar.PumpTrackingMessages();
    EXPECT_EQ(bar.GetTrackingMode(), 0);
    MSG msg;
    // The loop took the quit from the queue and has to post it again with its exit code, or an
    // outer message loop would never end. Removing it here keeps it from ending a later test's
    // loop.
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 9u);
}

// The click is posted and not sent, because a sent message would go straight to the window
// procedure and not be seen as a queued message by the loop.
void CALLBACK ClickTimerProc(HWND hWnd, UINT, UINT_PTR nIDEvent, DWORD)
{
    ::KillTimer(hWnd, nIDEvent);
    ::PostMessageW(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
}

TEST_F(BarTrackingTest, AClickOutsideEndsTheTrackingLoopAndStaysQueued)
{
    CWnd other;
    // The window covers 400 to 450 both ways, so the cursor set to (425, 425) stands in its
    // middle.
    other.CreateEx(0, nullptr, L"other", WS_POPUP | WS_VISIBLE, 400, 400, 50, 50, nullptr, nullptr);
    ::SetCursorPos(425, 425);
    bar.SetTrackingMode(TRUE, FALSE, FALSE);
    ::SetTimer(other.m_hWnd, 1, 20, ClickTimerProc);
    bar.PumpTrackingMessages();
    EXPECT_EQ(bar.GetTrackingMode(), 0);
    MSG msg;
    // The filter names the other window, so this finds the click only if the loop left it for the
    // window it was meant for.
    EXPECT_TRUE(::PeekMessageW(&msg, other.m_hWnd, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE));
    other.DestroyWindow();
}

} // namespace
