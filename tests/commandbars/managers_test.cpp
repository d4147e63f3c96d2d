// The thread's keyboard and mouse managers: receivers of hooked keys, Alt
// and deactivation closing the tracked bars, clicks outside them, repeated
// moves, nested locks and the mouse-leave watch.

#include "bar_site_fixture.h"

#include <functional>

#include "toolkit/commandbars/KeyboardManager.h"
#include "toolkit/commandbars/MouseManager.h"

namespace {

// A receiver answering with a fixed value, or running an action first.
class Receiver : public CKTKHookManagerHookAble {
public:
    // pAsked may be null; the receiver then answers without being recorded. Otherwise the test's
    // list has to outlive every call this receiver can still get.
    explicit Receiver(int nAnswer, std::vector<Receiver*>* pAsked = nullptr)
        : m_nAnswer(nAnswer)
        , m_pAsked(pAsked)
    {
    }
    int OnHookMessage(HWND, UINT, WPARAM&, LPARAM&, LRESULT&) override
    {
        // Recording comes before the action, so the list keeps the order of asking even when the
        // action unhooks this receiver or others.
        if (m_pAsked)
            m_pAsked->push_back(this);
        if (m_action)
            m_action();
        return m_nAnswer;
    }
    int m_nAnswer;
    std::vector<Receiver*>* m_pAsked;
    std::function<void()> m_action;
};

TEST(KeyboardManagerTest, ReceiversAnswerFromTheNewestOn)
{
    // The walk starts at the newest receiver, the last in each list. Answer 0 hands the key on to
    // the next older one, 1 ends the walk and swallows the key, 2 ends it and lets the key
    // through. So {1, 0} asks the newest (0), then the oldest (1): two asked, swallowed. {1, 2}
    // stops at the newest and passes. When nobody decides, as with {0} or no receivers, the key is
    // swallowed.
    const struct {
        std::vector<int> answers; // oldest first
        BOOL bSwallowed;
        size_t nAsked;
    } cases[] = {
        {{0}, TRUE, 1},
        {{2}, FALSE, 1},
        {{1, 0}, TRUE, 2},
        {{2, 1}, TRUE, 1},
        {{1, 2}, FALSE, 1},
        {{}, TRUE, 0},
    };
    CKTKKeyboardManager* pManager = KTKGetKeyboardManager();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.answers.size() << " receivers");
        std::vector<Receiver*> asked;
        std::vector<std::unique_ptr<Receiver>> receivers;
        for (int nAnswer : c.answers) {
            receivers.push_back(std::make_unique<Receiver>(nAnswer, &asked));
            pManager->HookKeyboard(receivers.back().get());
        }
        EXPECT_EQ(pManager->ProcessKeyboardHooks(WM_KEYDOWN, 'A', 0), c.bSwallowed);
        EXPECT_EQ(asked.size(), c.nAsked);
        if (!asked.empty()) {
            EXPECT_EQ(asked[0], receivers.back().get());
        }
        // The manager was given plain pointers, and the receivers die with this pass of the loop.
        // Unhooking them also lets the next case start with an empty manager, which the check for
        // a null hook confirms.
        for (auto& pReceiver : receivers)
            pManager->UnhookKeyboard(pReceiver.get());
        EXPECT_EQ(pManager->GetKeyboardHook(), nullptr);
    }
}

TEST(KeyboardManagerTest, AReceiverMayUnhookItselfOrOthersWhileAnswering)
{
    CKTKKeyboardManager* pManager = KTKGetKeyboardManager();
    std::vector<Receiver*> asked;
    Receiver oldest(0, &asked);
    Receiver middle(0, &asked);
    Receiver newest(0, &asked);
    pManager->HookKeyboard(&oldest);
    pManager->HookKeyboard(&middle);
    pManager->HookKeyboard(&newest);
    // Closing bars: the newest leaves and takes the middle one with it.
    newest.m_action = [&] {
        pManager->UnhookKeyboard(&newest);
        pManager->UnhookKeyboard(&middle);
    };
    // All three receivers answer 0, so the walk would reach each of them. The middle one is
    // unhooked while the newest is answering and must be skipped, yet the oldest is still asked,
    // and the key ends up swallowed.
    EXPECT_TRUE(pManager->ProcessKeyboardHooks(WM_KEYDOWN, VK_ESCAPE, 0));
    EXPECT_EQ(asked, (std::vector<Receiver*>{&newest, &oldest}));

    // The last one leaving during the walk removes the hooks.
    asked.clear();
    oldest.m_action = [&] { pManager->UnhookKeyboard(&oldest); };
    EXPECT_TRUE(pManager->ProcessKeyboardHooks(WM_KEYDOWN, VK_ESCAPE, 0));
    EXPECT_EQ(asked, std::vector<Receiver*>{&oldest});
    EXPECT_FALSE(pManager->IsKeyboardHooked());
    EXPECT_EQ(pManager->GetKeyboardHook(), nullptr);
}

class ManagersTest : public BarSiteTest {
protected:
    ManagersTest()
    {
        AddButton(CommandSite::kHandled, L"One");
        inner.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(10, 50, 110, 80), &site, 2);
        other.CreateEx(0, nullptr, L"other", WS_POPUP | WS_VISIBLE, 400, 300, 100, 100, nullptr, nullptr);
    }
    ~ManagersTest() override
    {
        // Tracking ends before the windows go, so the shared manager is not left with bars whose
        // windows are destroyed. This body runs before the members and the base fixture are torn
        // down, so the bars still exist here.
        pMouse->SendTrackLost();
        inner.DestroyWindow();
        other.DestroyWindow();
    }
    // The manager takes screen coordinates, while the tests pick points relative to a window's
    // client area.
    CPoint OnScreen(CWnd& wnd, CPoint point)
    {
        wnd.ClientToScreen(&point);
        return point;
    }

    CKTKMouseManager* pMouse = KTKGetMouseManager();
    CKTKKeyboardManager* pKeyboard = KTKGetKeyboardManager();
    SiteTestBar inner{ktkBarTypePopup, &commandBars};
    CWnd other;
};

TEST_F(ManagersTest, AFirstAltClosesTheBarsAndIsSwallowedItsRepeatsPass)
{
    Receiver receiver(2);
    pKeyboard->HookKeyboard(&receiver);
    bar.SetTrackingMode(TRUE, FALSE, FALSE);
    // Bit 29 of a key message's lParam says that Alt is held, and bit 30 that the key was already
    // down, which marks a repeat. The repeat is sent first, while the bar is still tracked, to
    // show that it closes nothing. The receiver answers 2, so FALSE means the key got past the
    // manager's own Alt handling.
    const LPARAM lAlt = 0x20000000;
    EXPECT_FALSE(pKeyboard->OnKeyboardHook(VK_MENU, lAlt | 0x40000000));
    EXPECT_TRUE(pMouse->IsTracking());
    EXPECT_TRUE(pKeyboard->OnKeyboardHook(VK_MENU, lAlt));
    EXPECT_FALSE(pMouse->IsTracking());
    // Other keys go to the receivers (this one lets them through).
    EXPECT_FALSE(pKeyboard->OnKeyboardHook('F', lAlt));
    // While a modal operation locks the mouse, Alt is a key like others.
    pMouse->LockMouseMove();
    EXPECT_FALSE(pKeyboard->OnKeyboardHook(VK_MENU, lAlt));
    pMouse->UnlockMouseMove();
    pKeyboard->UnhookKeyboard(&receiver);
}

TEST_F(ManagersTest, DeactivatingTheApplicationClosesEveryTrackedBar)
{
    bar.SetTrackingMode(TRUE, FALSE, FALSE);
    inner.SetTrackingMode(TRUE, FALSE, FALSE);
    // Both bars must be tracked here, or the checks below could pass with one bar that had never
    // been open.
    ASSERT_EQ(pMouse->GetTrackArray().GetSize(), 2);
    // The call-window-procedure hook sees the message on its way.
    site.SendMessage(WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_FALSE(pMouse->IsTracking());
    EXPECT_EQ(bar.GetTrackingMode(), 0);
    EXPECT_EQ(inner.GetTrackingMode(), 0);
}

TEST_F(ManagersTest, ARepeatedMoveIsSwallowedOnlyWhileTracking)
{
    const CPoint point = OnScreen(other, CPoint(5, 5));
    EXPECT_FALSE(pMouse->ProcessMouseMessage(WM_MOUSEMOVE, point));
    EXPECT_FALSE(pMouse->ProcessMouseMessage(WM_MOUSEMOVE, point));
    bar.SetTrackingMode(TRUE, FALSE, FALSE);
    // The first tracked move goes to a new point, so it passes whatever the untracked moves left
    // behind. The same point is then swallowed, also as a non-client move: the position counts,
    // not the message. One pixel further on, a move passes again.
    EXPECT_FALSE(pMouse->ProcessMouseMessage(WM_MOUSEMOVE, point + CPoint(1, 0)));
    EXPECT_TRUE(pMouse->ProcessMouseMessage(WM_MOUSEMOVE, point + CPoint(1, 0)));
    EXPECT_TRUE(pMouse->ProcessMouseMessage(WM_NCMOUSEMOVE, point + CPoint(1, 0)));
    EXPECT_FALSE(pMouse->ProcessMouseMessage(WM_MOUSEMOVE, point + CPoint(2, 0)));
    // The moves outside drop the bar's hot control.
    EXPECT_TRUE(bar.GetTrackingMode());
}

TEST_F(ManagersTest, ClicksOutsideCloseTheBarsUnlessTrustedOrLocked)
{
    const CPoint outside = OnScreen(other, CPoint(50, 50));
    // A left button going up outside closes the bars too, unless the mouse is locked; the right
    // and middle ones going up do not. A trusted window can be clicked without closing anything.
    const struct {
        UINT message;
        BOOL bTrusted;
        BOOL bLocked;
        BOOL bCloses;
    } cases[] = {
        {WM_LBUTTONDOWN, FALSE, FALSE, TRUE},
        {WM_RBUTTONDOWN, FALSE, FALSE, TRUE},
        {WM_NCLBUTTONDOWN, FALSE, FALSE, TRUE},
        {WM_LBUTTONUP, FALSE, FALSE, TRUE},
        {WM_LBUTTONUP, FALSE, TRUE, FALSE},
        {WM_RBUTTONUP, FALSE, FALSE, FALSE},
        {WM_MBUTTONUP, FALSE, FALSE, FALSE},
        {WM_LBUTTONDOWN, TRUE, FALSE, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.message << " trusted " << c.bTrusted << " locked "
                                        << c.bLocked);
        bar.SetTrackingMode(TRUE, FALSE, FALSE);
        if (c.bTrusted)
            pMouse->AddTrustedWindow(other.m_hWnd);
        if (c.bLocked)
            pMouse->LockMouseMove();
        // FALSE in every case: the click that closes the bars still goes on to the window under
        // it.
        EXPECT_FALSE(pMouse->ProcessMouseMessage(c.message, outside));
        EXPECT_EQ(!pMouse->IsTracking(), c.bCloses);
        if (c.bTrusted)
            pMouse->RemoveTrustedWindow(other.m_hWnd);
        if (c.bLocked)
            pMouse->UnlockMouseMove();
        // Some cases leave the bar tracked; each one has to start from a freshly tracked bar.
        pMouse->SendTrackLost();
    }
    // A click on the bar itself keeps it open.
    bar.SetTrackingMode(TRUE, FALSE, FALSE);
    pMouse->ProcessMouseMessage(WM_LBUTTONDOWN, OnScreen(bar, Inside(0)));
    EXPECT_TRUE(pMouse->IsTracking());
}

TEST_F(ManagersTest, ANestedLockClosesOnlyTheInnerBars)
{
    bar.SetTrackingMode(TRUE, FALSE, FALSE);
    // The lock has to fall between the two calls: a bar tracked before it counts as outer and is
    // blocked, one tracked after it is nested and stays usable.
    pMouse->LockTrackRecurse(TRUE);
    inner.SetTrackingMode(TRUE, FALSE, FALSE);
    EXPECT_TRUE(pMouse->IsBlockedByTracking(&bar));
    EXPECT_FALSE(pMouse->IsBlockedByTracking(&inner));

    // A click into the locked outer bar closes the nested one only.
    pMouse->ProcessMouseMessage(WM_LBUTTONDOWN, OnScreen(bar, Inside(0)));
    EXPECT_EQ(inner.GetTrackingMode(), 0);
    EXPECT_NE(bar.GetTrackingMode(), 0);
    pMouse->LockTrackRecurse(FALSE);
    EXPECT_FALSE(pMouse->IsBlockedByTracking(&bar));
}

TEST_F(ManagersTest, TheButtonUpAfterExpandingIsEatenOnce)
{
    bar.SetTrackingMode(TRUE, FALSE, FALSE);
    pMouse->SetForceExpanded(TRUE);
    const CPoint point = OnScreen(bar, Inside(0));
    EXPECT_TRUE(pMouse->ProcessMouseMessage(WM_LBUTTONUP, point));
    EXPECT_FALSE(pMouse->ProcessMouseMessage(WM_LBUTTONUP, point));
    // A button going down first forgets it.
    pMouse->SetForceExpanded(TRUE);
    pMouse->ProcessMouseMessage(WM_LBUTTONDOWN, point);
    EXPECT_FALSE(pMouse->ProcessMouseMessage(WM_LBUTTONUP, point));
    // The last bar leaving tracking clears the expanded state.
    bar.SetTrackingMode(FALSE);
    EXPECT_FALSE(pMouse->IsForceExpanded());
}

TEST_F(ManagersTest, TheMouseLeavesAChildOfAnInactiveTopWindowAtTheNextTick)
{
    // The other window is active: the site's child counts as left even
    // with the pointer over it.
    ::SetForegroundWindow(other.m_hWnd);
    ASSERT_EQ(::GetForegroundWindow(), other.m_hWnd);
    const CPoint center = OnScreen(bar, Inside(0));
    ::SetCursorPos(center.x, center.y);
    site.m_messages.clear();
    const DWORD dwStart = ::GetTickCount();
    pMouse->TrackMouseLeave(bar.m_hWnd);
    MSG msg;
    BOOL bLeft = FALSE;
    // Dispatching the thread's messages is what lets the timer behind the watch run. The limit of
    // 1000 ms ends the loop if the message does not come; the unsigned difference stays right when
    // the tick count wraps.
    while (!bLeft && ::GetTickCount() - dwStart < 1000) {
        if (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            bLeft = msg.message == WM_MOUSELEAVE && msg.hwnd == bar.m_hWnd;
            ::DispatchMessageW(&msg);
        } else {
            ::Sleep(5);
        }
    }
    EXPECT_TRUE(bLeft);
    EXPECT_LT(::GetTickCount() - dwStart, 200u);
    // KillTimer fails when there is no such timer, so FALSE shows that the watch has already
    // removed its own.
    EXPECT_FALSE(::KillTimer(bar.m_hWnd, CKTKMouseManager::kMouseLeaveTimer));
}

} // namespace
