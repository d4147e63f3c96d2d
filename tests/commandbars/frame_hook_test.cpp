// The site's frame drawn by the command bars: caption buttons per style,
// hit-testing, the client area, pressing and right-clicking the caption,
// the skipped paint after a resize, the minimum tracking size, the answers
// to the skin and to "WM_GETFRAMEHOOK", and the glass frame on a composited
// desktop (through the desktop seam).

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bar_site_fixture.h"
#include "frame_site_fixture.h"
#include "test_look.h"
#include "toolkit/commandbars/CommandBarsFrameHook.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/FramePaintManager.h"
#include "toolkit/foundation/DwmApiWrapper.h"
#include "toolkit/foundation/HookManager.h"

namespace {

// The painter reports this height and the tests compute their expected rectangles from it, so the
// caption's share of the layout does not vary with the system's metrics.
constexpr int kCaption = 20;
// Two flat colours far apart, so that reading a single pixel tells the caption from a button.
constexpr COLORREF kCaptionColor = RGB(30, 60, 200);
constexpr COLORREF kButtonColor = RGB(220, 40, 40);

// Flat caption of 20 pixels and its visible buttons; counts its drawings.
class TestFramePainter : public CKTKFramePaintManager {
public:
    using CKTKFramePaintManager::CKTKFramePaintManager;

    void RefreshMetrics() override { m_nFrameCaptionHeight = kCaption; }
    HRGN GetFrameRegion(CKTKCommandBarsFrameHook*, int, int) override { return nullptr; }
    void DrawFrame(CDC* pDC, CKTKCommandBarsFrameHook* pFrameHook) override
    {
        // Tests compare this count before and after a message to learn whether a paint got as far
        // as the painter.
        m_nDrawn++;
        CRect rc;
        ::GetWindowRect(pFrameHook->GetSafeHwnd(), &rc);
        // Drawing is relative to the window's top left corner, so the screen rectangle serves only
        // for its width.
        pDC->FillSolidRect(CRect(0, 0, rc.Width(), pFrameHook->GetCaptionHeight()), kCaptionColor);
        CKTKControls* pButtons = pFrameHook->GetCaptionButtons();
        // Hidden buttons stay in the collection, so each one's visibility is checked before its
        // rectangle is filled.
        for (int i = 0; i < pButtons->GetCount(); i++)
            if (pButtons->GetAt(i)->IsVisible())
                pDC->FillSolidRect(pButtons->GetAt(i)->GetRect(), kButtonColor);
    }

    int m_nDrawn = 0;
};

class FrameLook : public TestLook {
public:
    FrameLook()
    {
        // The metrics are refreshed at once, so the caption height is already 20 when a frame hook
        // first asks for it.
        m_pFramePaintManager = new TestFramePainter(this);
        m_pFramePaintManager->RefreshMetrics();
    }
    // The cast holds only while the manager is the one made in the constructor. Code that replaces
    // the manager has to change this too.
    TestFramePainter* Painter() const { return static_cast<TestFramePainter*>(m_pFramePaintManager); }
};

// Sees the frame's messages before the frame hook. Keeps the system menu
// and the system commands from running (they would track or close).
class MessageSpy : public CKTKHookManagerHookAble {
public:
    // TRUE ends the handling of a message here, and FALSE lets it travel on to the frame hook and
    // the window.
    int OnHookMessage(HWND, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT&) override
    {
        if (nMessage == 0x313) {
            // Keeps the lParam, which the right-click test compares with the screen point it sent.
            m_popups.push_back(lParam);
            return TRUE;
        }
        if (nMessage == WM_SYSCOMMAND) {
            m_commands.push_back(wParam);
            return TRUE;
        }
        // Counted but not swallowed, so the frame hook still gets its own timer.
        if (nMessage == WM_TIMER && wParam == ktkFrameTimerRefreshStyle)
            m_nStyleTimers++;
        return FALSE;
    }

    std::vector<LPARAM> m_popups;
    std::vector<WPARAM> m_commands;
    int m_nStyleTimers = 0;
};

class FrameHookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_look.RefreshMetrics();
        ASSERT_TRUE(m_site.CreateSite(CRect(100, 100, 500, 400), &m_look));
        m_pCommandBars = m_site.m_pCommandBars;
        m_pCommandBars->EnableFrameTheme();
        ASSERT_TRUE(m_pCommandBars->IsFrameThemeActive());
        m_pHook = m_pCommandBars->GetFrameHook();
        // The spy has to get messages ahead of the frame hook, or it could not hold back the menu
        // and the system commands.
        KTKGetHookManager()->AddHook(m_site.m_hWnd, &m_spy);
    }
    // The spy is declared after the site and so destroyed before it; it must be unhooked here,
    // while both still exist.
    void TearDown() override { KTKGetHookManager()->RemoveHook(m_site.m_hWnd, &m_spy); }

    void SetStyles(DWORD dwAdd, DWORD dwRemove, DWORD dwExAdd = 0)
    {
        // Bits are added first and removed second, so one given in both ends up cleared. Extended
        // bits can only be added, which leaves it to the caller to reset them.
        const DWORD dwStyle = ::GetWindowLongW(m_site.m_hWnd, GWL_STYLE);
        ::SetWindowLongW(m_site.m_hWnd, GWL_STYLE, static_cast<LONG>((dwStyle | dwAdd) & ~dwRemove));
        const DWORD dwExStyle = ::GetWindowLongW(m_site.m_hWnd, GWL_EXSTYLE);
        ::SetWindowLongW(m_site.m_hWnd, GWL_EXSTYLE, static_cast<LONG>(dwExStyle | dwExAdd));
        // Changing the style bits directly does not rearrange the drawn buttons, so the hook is
        // told to.
        m_pHook->UpdateFrameCaptionButtons();
    }

    // The visible buttons, right to left: C close, X maximise, R restore,
    // N minimise.
    std::string VisibleButtons() const
    {
        // The letters come out in the collection's order, which starts at the right edge. A normal
        // window gives "CXN", with the hidden restore button left out.
        std::string names;
        CKTKControls* pButtons = m_pHook->GetCaptionButtons();
        for (int i = 0; i < pButtons->GetCount(); i++) {
            CKTKControl* pButton = pButtons->GetAt(i);
            if (!pButton->IsVisible())
                continue;
            switch (pButton->GetID()) {
            case SC_CLOSE: names += 'C'; break;
            case SC_MAXIMIZE: names += 'X'; break;
            case SC_RESTORE: names += 'R'; break;
            default: names += 'N'; break;
            }
        }
        return names;
    }

    CKTKControl* Button(int nCommand) const { return m_pHook->GetCaptionButtons()->FindControl(nCommand); }

    // A window point in screen coordinates, as mouse messages carry it.
    LPARAM ScreenPoint(CPoint ptWindow) const
    {
        // A window at (92, 69) turns the point (50, 10) into (142, 79). MAKELPARAM keeps the low
        // 16 bits of each sum, so a negative coordinate on a left-hand monitor stays right only
        // for a reader that extends the sign.
        CRect rc;
        m_site.GetWindowRect(&rc);
        return MAKELPARAM(rc.left + ptWindow.x, rc.top + ptWindow.y);
    }

    // Declared before the site, so that it is destroyed after the window that was created with it.
    FrameLook m_look;
    FrameSite m_site;
    CKTKCommandBarsCollection* m_pCommandBars = nullptr;
    CKTKCommandBarsFrameHook* m_pHook = nullptr;
    MessageSpy m_spy;
};

TEST_F(FrameHookTest, CaptionButtonsFollowTheStyle)
{
    struct Case {
        const char* name;
        DWORD dwAdd;
        DWORD dwRemove;
        DWORD dwExAdd;
        const char* buttons;
        // Zero where the restore button is hidden. Otherwise it is the hit code of the button that
        // restore stands in for: maximise on a maximised window, minimise on a minimised one.
        LRESULT restoreHit;
    };
    const Case cases[] = {
        {"normal", 0, 0, 0, "CXN", 0},
        {"maximised", WS_MAXIMIZE, 0, 0, "CRN", HTMAXBUTTON},
        {"minimised", WS_MINIMIZE, 0, 0, "CXR", HTMINBUTTON},
        {"tool window", 0, 0, WS_EX_TOOLWINDOW, "C", 0},
        {"no system menu", 0, WS_SYSMENU, 0, "", 0},
        {"no minimise or maximise box", 0, WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0, "C", 0},
    };
    // Style changes outlast a case, so each turn puts this value back and clears the extended
    // style. Without that "tool window" would still hide two buttons in the cases after it.
    const DWORD dwStyle = ::GetWindowLongW(m_site.m_hWnd, GWL_STYLE);
    for (const Case& c : cases) {
        SetStyles(c.dwAdd, c.dwRemove, c.dwExAdd);
        EXPECT_EQ(VisibleButtons(), c.buttons) << c.name;
        if (c.restoreHit) {
            const CPoint ptRestore = Button(SC_RESTORE)->GetRect().CenterPoint();
            EXPECT_EQ(::SendMessageW(m_site.m_hWnd, WM_NCHITTEST, 0, ScreenPoint(ptRestore)), c.restoreHit)
                << c.name;
        }
        ::SetWindowLongW(m_site.m_hWnd, GWL_STYLE, static_cast<LONG>(dwStyle));
        ::SetWindowLongW(m_site.m_hWnd, GWL_EXSTYLE, 0);
    }
}

TEST_F(FrameHookTest, ButtonsTouchAlongTheCaptionFromTheRightEdge)
{
    m_pHook->UpdateFrameCaptionButtons();
    CRect rcWindow;
    m_site.GetWindowRect(&rcWindow);
    const int nBorder = m_pHook->GetFrameBorder();
    // The border cancels out, so a button's side is 17 whatever the border: with a border of 8, 20
    // + 8 - 3 - 8.
    const int nSide = kCaption + nBorder - 3 - nBorder;
    // The close button ends 4 pixels short of the window's right edge. In a window 416 wide it
    // spans 395 to 412.
    EXPECT_EQ(Button(SC_CLOSE)->GetRect(),
              CRect(rcWindow.Width() - 4 - nSide, nBorder, rcWindow.Width() - 4, nBorder + nSide));
    EXPECT_EQ(Button(SC_MAXIMIZE)->GetRect().right, Button(SC_CLOSE)->GetRect().left);
    EXPECT_EQ(Button(SC_MINIMIZE)->GetRect().right, Button(SC_MAXIMIZE)->GetRect().left);
}

TEST_F(FrameHookTest, ClientAreaLiesBelowTheDrawnCaption)
{
    CRect rcWindow;
    m_site.GetWindowRect(&rcWindow);
    CPoint ptClient(0, 0);
    m_site.ClientToScreen(&ptClient);
    const int nBorder = m_pHook->GetFrameBorder();
    // With a border of 8 the client area starts at (8, 28): one border across, and one border plus
    // the caption down.
    EXPECT_EQ(ptClient - rcWindow.TopLeft(), CSize(nBorder, kCaption + nBorder));
    CRect rcClient;
    m_site.GetClientRect(&rcClient);
    // The border is taken from both sides but the caption only once, so with a border of 8 a
    // window of 416 by 339 keeps a client area of 400 by 303.
    EXPECT_EQ(rcClient.Width(), rcWindow.Width() - 2 * nBorder);
    EXPECT_EQ(rcClient.Height(), rcWindow.Height() - kCaption - 2 * nBorder);
}

TEST_F(FrameHookTest, HitTestsNameTheDrawnButtonsAndTheCaption)
{
    m_pHook->UpdateFrameCaptionButtons();
    CRect rcWindow;
    m_site.GetWindowRect(&rcWindow);
    const int nBorder = m_pHook->GetFrameBorder();
    struct Case {
        const char* name;
        CPoint pt;
        LRESULT expected;
    };
    // The three buttons and their margin take the last 55 pixels of the caption, 3 * 17 + 4, so
    // its middle is clear of them.
    const Case cases[] = {
        {"close", Button(SC_CLOSE)->GetRect().CenterPoint(), HTCLOSE},
        {"maximise", Button(SC_MAXIMIZE)->GetRect().CenterPoint(), HTMAXBUTTON},
        {"minimise", Button(SC_MINIMIZE)->GetRect().CenterPoint(), HTMINBUTTON},
        {"caption", CPoint(rcWindow.Width() / 2, nBorder + kCaption / 2), HTCAPTION},
        {"client", CPoint(rcWindow.Width() / 2, rcWindow.Height() / 2), HTCLIENT},
    };
    for (const Case& c : cases)
        EXPECT_EQ(::SendMessageW(m_site.m_hWnd, WM_NCHITTEST, 0, ScreenPoint(c.pt)), c.expected) << c.name;
}

TEST_F(FrameHookTest, CaptionRightClickOpensTheSystemMenuAtThePoint)
{
    // The same point is sent with both hit codes, which shows that the handler goes by wParam and
    // not by where the point lies.
    const LPARAM lPoint = ScreenPoint(CPoint(50, 10));
    ::SendMessageW(m_site.m_hWnd, WM_NCRBUTTONUP, HTCAPTION, lPoint);
    ASSERT_EQ(m_spy.m_popups.size(), 1u);
    EXPECT_EQ(m_spy.m_popups[0], lPoint);
    // Elsewhere it is the system's.
    ::SendMessageW(m_site.m_hWnd, WM_NCRBUTTONUP, HTBORDER, lPoint);
    EXPECT_EQ(m_spy.m_popups.size(), 1u);
}

TEST_F(FrameHookTest, APressedButtonRunsItsCommandOnlyWhenReleasedOverIt)
{
    m_pHook->UpdateFrameCaptionButtons();
    const CRect rcButton = Button(SC_MINIMIZE)->GetRect();
    CRect rcWindow;
    m_site.GetWindowRect(&rcWindow);
    // Client coordinates of a window point, as the captured mouse gives them.
    auto clientPoint = [&](CPoint ptWindow) {
        // The window rectangle is read once for both cases. It stays true because the spy swallows
        // the minimise command, so the window never leaves its place.
        CPoint pt = ptWindow + rcWindow.TopLeft();
        m_site.ScreenToClient(&pt);
        return MAKELPARAM(pt.x, pt.y);
    };
    struct Case {
        const char* name;
        CPoint ptRelease;
        size_t nCommands;
    };
    const Case cases[] = {
        {"released outside", CPoint(rcButton.left - 30, rcButton.bottom + 40), 0},
        {"released over it", rcButton.CenterPoint(), 1},
    };
    for (const Case& c : cases) {
        m_spy.m_commands.clear();
        // The move and the release are queued before the press. WM_NCLBUTTONDOWN returns only when
        // the press is over, and its own loop takes these two messages from the queue.
        m_site.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, clientPoint(c.ptRelease));
        m_site.PostMessage(WM_LBUTTONUP, 0, clientPoint(c.ptRelease));
        ::SendMessageW(m_site.m_hWnd, WM_NCLBUTTONDOWN, HTMINBUTTON, ScreenPoint(rcButton.CenterPoint()));
        // Stops the test on a wrong count, so the element read below is known to exist.
        ASSERT_EQ(m_spy.m_commands.size(), c.nCommands) << c.name;
        if (c.nCommands) {
            EXPECT_EQ(m_spy.m_commands[0], static_cast<WPARAM>(SC_MINIMIZE));
        }
        // Either way of releasing has to leave the mouse free and no button highlighted.
        EXPECT_EQ(::GetCapture(), nullptr) << c.name;
        EXPECT_EQ(m_pHook->GetHotButton(), nullptr) << c.name;
    }
}

TEST_F(FrameHookTest, QuitDuringAPressEndsItAndIsPostedAgain)
{
    m_pHook->UpdateFrameCaptionButtons();
    // A quit is delivered only once the queue holds no posted messages, so the press loop handles
    // one ordinary message before it meets the quit.
    m_site.PostMessage(WM_NULL);
    ::PostQuitMessage(7);
    ::SendMessageW(m_site.m_hWnd, WM_NCLBUTTONDOWN, HTCLOSE,
                   ScreenPoint(Button(SC_CLOSE)->GetRect().CenterPoint()));
    EXPECT_TRUE(m_spy.m_commands.empty());
    MSG msg;
    // The press loop takes the quit out of the queue and must post it again with the same code, 7,
    // for the outer loop to end. Removing it here protects the tests that follow.
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
}

// The frame drawn no more (its hook deleted) while a caption button is
// held: the press ends at once and runs nothing.
TEST_F(FrameHookTest, AHookDeletedWhileAButtonIsHeldEndsThePress)
{
    m_pHook->UpdateFrameCaptionButtons();
    // Worked out before the press, from window to screen to client coordinates, because the button
    // can no longer be asked once the hook is gone.
    CPoint ptRelease = Button(SC_MINIMIZE)->GetRect().CenterPoint();
    CRect rcWindow;
    m_site.GetWindowRect(&rcWindow);
    ptRelease += rcWindow.TopLeft();
    m_site.ScreenToClient(&ptRelease);
    // Runs inside the press's own loop. The theme goes off first, which deletes the hook in the
    // middle of its handler, and only then is the release posted.
    InNextMessageLoop([this, ptRelease] {
        m_pCommandBars->EnableFrameTheme(FALSE);
        // The pointer would dangle from here on. Its null value also tells the check after the
        // press that this code ran before the press ended.
        m_pHook = nullptr;
        m_site.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptRelease.x, ptRelease.y));
    });
    {
        // Watches just the send, since the handler has to return through a hook object that was
        // deleted beneath it.
        const AccessFaultWatch faults;
        ::SendMessageW(m_site.m_hWnd, WM_NCLBUTTONDOWN, HTMINBUTTON, ScreenPoint(Button(SC_MINIMIZE)->GetRect().CenterPoint()));
        EXPECT_EQ(faults.GetCount(), 0);
    }
    EXPECT_EQ(m_pHook, nullptr) << "the press lasted until the frame went";
    EXPECT_TRUE(m_spy.m_commands.empty());
    EXPECT_EQ(::GetCapture(), nullptr);
    // The press ended with the frame: the release is left to the window.
    MSG msg;
    EXPECT_TRUE(::PeekMessageW(&msg, m_site.m_hWnd, WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE));
}

TEST_F(FrameHookTest, MaximisedOverAnAutoHidingTaskBarLeavesAOnePixelGap)
{
    struct Case {
        const char* name;
        DWORD dwStyle;
        UINT_PTR nTaskBarState;
        int nGap;
    };
    // Static, because a lambda that converts to a plain function pointer can capture nothing and
    // so could not read a local variable.
    static UINT_PTR s_nTaskBarState = 0;
    const PFNKTKTASKBARSTATE pfnPrevious = KTKSetTaskBarStateQuery([] { return s_nTaskBarState; });
    const Case cases[] = {
        {"maximised, auto-hiding", WS_MAXIMIZE, ABS_AUTOHIDE, 1},
        {"maximised, task bar always shown", WS_MAXIMIZE, ABS_ALWAYSONTOP, 0},
        {"restored, auto-hiding", 0, ABS_AUTOHIDE, 0},
    };
    const DWORD dwStyle = ::GetWindowLongW(m_site.m_hWnd, GWL_STYLE);
    for (const Case& c : cases) {
        s_nTaskBarState = c.nTaskBarState;
        ::SetWindowLongW(m_site.m_hWnd, GWL_STYLE, static_cast<LONG>(dwStyle | c.dwStyle));
        // Read after the style is set, so the expected value uses the border of the state being
        // tested.
        const int nBorder = m_pHook->GetFrameBorder();
        // With FALSE in wParam, lParam is a plain RECT: the window's proposed rectangle goes in
        // and the client area comes out. With a border of 8, the auto-hiding case turns the bottom
        // from 600 into 591, one pixel for the task bar's edge.
        RECT rc{0, 0, 800, 600};
        ::SendMessageW(m_site.m_hWnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&rc));
        EXPECT_EQ(rc.bottom, 600 - nBorder - c.nGap) << c.name;
        ::SetWindowLongW(m_site.m_hWnd, GWL_STYLE, static_cast<LONG>(dwStyle));
    }
    // The query is shared by the whole process, so later tests get the earlier one back.
    KTKSetTaskBarStateQuery(pfnPrevious);
}

// Hands each non-client paint to the frame hook itself and records whether
// it drew.
class PaintRecorder : public CKTKHookManagerHookAble {
public:
    PaintRecorder(CKTKCommandBarsFrameHook* pHook, TestFramePainter* pPainter)
        : m_pHook(pHook)
        , m_pPainter(pPainter)
    {
    }
    int OnHookMessage(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult) override
    {
        if (nMessage != WM_NCPAINT)
            return FALSE;
        // The hook is called directly so that the two readings of the counter enclose exactly one
        // paint. Returning TRUE afterwards keeps the same message from reaching the hook a second
        // time.
        const int nBefore = m_pPainter->m_nDrawn;
        m_pHook->OnHookMessage(hWnd, nMessage, wParam, lParam, lResult);
        m_drawn.push_back(m_pPainter->m_nDrawn > nBefore);
        return TRUE;
    }

    std::vector<bool> m_drawn;

private:
    CKTKCommandBarsFrameHook* m_pHook;
    TestFramePainter* m_pPainter;
};

TEST_F(FrameHookTest, TheFirstFramePaintAfterAResizeIsSkipped)
{
    PaintRecorder recorder(m_pHook, m_look.Painter());
    KTKGetHookManager()->AddHook(m_site.m_hWnd, &recorder);
    m_site.SetWindowPos(nullptr, 0, 0, 520, 380, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::SendMessageW(m_site.m_hWnd, WM_NCPAINT, 1, 0);
    ::SendMessageW(m_site.m_hWnd, WM_NCPAINT, 1, 0);
    // Unhooked before the checks, because the recorder is a local and a failed ASSERT would leave
    // the function with it still registered.
    KTKGetHookManager()->RemoveHook(m_site.m_hWnd, &recorder);
    // Resizing may itself bring a paint, so there can be more than the two sent here. Whichever
    // came first is the skipped one, and the rest must draw.
    ASSERT_GE(recorder.m_drawn.size(), 2u);
    EXPECT_FALSE(recorder.m_drawn[0]);
    EXPECT_TRUE(std::all_of(recorder.m_drawn.begin() + 1, recorder.m_drawn.end(), [](bool b) { return b; }));
}

TEST_F(FrameHookTest, MinimumTrackingSizeHoldsThreeButtons)
{
    MINMAXINFO info{};
    ::SendMessageW(m_site.m_hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    // The caption plus the border is taken as the width of one button: 20 and 8 give 28, so three
    // need 84 before the edges and the system's button size are added.
    const int nCaption = m_pHook->GetCaptionHeight() + m_pHook->GetFrameBorder();
    EXPECT_GE(info.ptMinTrackSize.x,
              3 * nCaption + 2 * ::GetSystemMetrics(SM_CXEDGE) + ::GetSystemMetrics(SM_CYSIZE));
    EXPECT_GE(info.ptMinTrackSize.y, nCaption);
}

TEST_F(FrameHookTest, TheFrameAnswersItsHookAndTheSkinsQuery)
{
    // Registering the same string gives the same number everywhere in the session, so the test and
    // the hook agree without sharing a constant.
    static const UINT nGetFrameHook = ::RegisterWindowMessageW(L"WM_GETFRAMEHOOK");
    static const UINT nQueryState = ::RegisterWindowMessageW(L"WM_SKINFRAMEWORK_QUERYSTATE");
    // The answer carries the hook's address, so the result type must be as wide as a pointer.
    static_assert(sizeof(LRESULT) == sizeof(void*));
    EXPECT_EQ(::SendMessageW(m_site.m_hWnd, nGetFrameHook, 0, 0), reinterpret_cast<LRESULT>(m_pHook));
    EXPECT_EQ(::SendMessageW(m_site.m_hWnd, nQueryState, 0, 0), 1);
    EXPECT_TRUE(CKTKCommandBarsFrameHook::IsWinEventHookInstalled());

    // Switching the theme off has to undo all of it: both queries fall back to 0 and the event
    // hook goes. The hook object is deleted, so m_pHook must not be used after this line.
    m_pCommandBars->EnableFrameTheme(FALSE);
    EXPECT_FALSE(m_pCommandBars->IsFrameThemeActive());
    EXPECT_EQ(::SendMessageW(m_site.m_hWnd, nGetFrameHook, 0, 0), 0);
    EXPECT_EQ(::SendMessageW(m_site.m_hWnd, nQueryState, 0, 0), 0);
    EXPECT_FALSE(CKTKCommandBarsFrameHook::IsWinEventHookInstalled());
}

TEST_F(FrameHookTest, AReorderEventRefreshesTheFrameStyleShortlyAfter)
{
    // The handler is called directly with a made-up event, so the test need not wait for the
    // system to raise one. The refresh comes later through a timer, which is why messages are
    // pumped below.
    CKTKCommandBarsFrameHook::OnWinEvent(nullptr, EVENT_OBJECT_REORDER, m_site.m_hWnd, OBJID_WINDOW, 0, 0, 0);
    const DWORD dwStart = ::GetTickCount();
    // The unsigned subtraction keeps the time limit right when the tick count wraps: from
    // 0xFFFFFF00 to 0x100 it gives 512 milliseconds.
    while (!m_spy.m_nStyleTimers && ::GetTickCount() - dwStart < 2000) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&msg);
        ::Sleep(10);
    }
    EXPECT_EQ(m_spy.m_nStyleTimers, 1);
    // WS_CAPTION is made of two bits, so the masked value is compared with both; a test for
    // non-zero would accept a window with just a border.
    EXPECT_EQ(::GetWindowLongW(m_site.m_hWnd, GWL_STYLE) & WS_CAPTION, static_cast<LONG>(WS_CAPTION));
}

TEST_F(FrameHookTest, PrintingTheFrameDrawsTheCaption)
{
    CRect rcWindow;
    m_site.GetWindowRect(&rcWindow);
    HDC hScreen = ::GetDC(nullptr);
    HDC hDC = ::CreateCompatibleDC(hScreen);
    // Made to match the screen, because a new memory DC holds a monochrome bitmap and one matched
    // to that would lose the colours.
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, rcWindow.Width(), rcWindow.Height());
    ::ReleaseDC(nullptr, hScreen);
    // The old bitmap is kept to be selected back, as a bitmap cannot be deleted while a DC holds
    // it.
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    ::SendMessageW(m_site.m_hWnd, WM_PRINT, reinterpret_cast<WPARAM>(hDC), PRF_NONCLIENT);
    m_pHook->UpdateFrameCaptionButtons();
    const CPoint ptButton = Button(SC_CLOSE)->GetRect().CenterPoint();
    // A third of the way across lies in the caption well to the left of the buttons.
    EXPECT_EQ(::GetPixel(hDC, rcWindow.Width() / 3, 2), kCaptionColor);
    EXPECT_EQ(::GetPixel(hDC, ptButton.x, ptButton.y), kButtonColor);
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hDC);
}

// Any process may send WM_PRINT without a DC: the frame draws nothing for it.
TEST_F(FrameHookTest, APrintRequestWithoutADCIsIgnored)
{
    // Asked both with and without the client area, since a missing DC must stop the frame's
    // drawing under either set of flags.
    for (LPARAM flags : {LPARAM(PRF_NONCLIENT), LPARAM(PRF_NONCLIENT | PRF_CLIENT)}) {
        SCOPED_TRACE(flags);
        const int nDrawn = m_look.Painter()->m_nDrawn;
        EXPECT_EQ(::SendMessageW(m_site.m_hWnd, WM_PRINT, 0, flags), 0);
        EXPECT_TRUE(::IsWindow(m_site.m_hWnd));
        EXPECT_EQ(m_look.Painter()->m_nDrawn, nDrawn);
    }
}

// A composited desktop: the glass frame is the system's.
class FakeDesktop : public CKTKDwmApiSeam {
public:
    BOOL IsCompositionEnabled() override { return m_bComposition; }
    // Claims each message as handled and answers a hit on the close button, whatever it is asked.
    BOOL DwmDefWindowProc(HWND, UINT, WPARAM, LPARAM, LRESULT* plResult) override
    {
        *plResult = HTCLOSE;
        return TRUE;
    }
    HRESULT DwmExtendFrameIntoClientArea(HWND, int, int, int cyTop, int) override
    {
        // Only the top margin is kept, since that is the one the tests compare.
        m_margins.push_back(cyTop);
        return S_OK;
    }

    BOOL m_bComposition = TRUE;
    std::vector<int> m_margins;
};

TEST(FrameHookCompositionTest, OnGlassTheSystemDrawsUntilCompositionEnds)
{
    FakeDesktop desktop;
    // Installed before the site exists, so the frame hook meets the composited desktop from the
    // start.
    CKTKDwmApiSeam* pPrevious = KTKSetDwmApiSeam(&desktop);
    FrameLook look;
    look.RefreshMetrics();
    {
        // The inner block destroys the site while the fake desktop is still installed and the look
        // is still alive.
        FrameSite site;
        ASSERT_TRUE(site.CreateSite(CRect(100, 100, 500, 400), &look));
        site.m_pCommandBars->EnableFrameTheme();
        CKTKCommandBarsFrameHook* pHook = site.m_pCommandBars->GetFrameHook();
        EXPECT_TRUE(pHook->IsDwmEnabled());
        ASSERT_FALSE(desktop.m_margins.empty());
        // Unless it is told to cover the top dock bar, the hook extends the glass by 0 pixels at
        // the top.
        EXPECT_EQ(desktop.m_margins.back(), 0);

        const int nDrawn = look.Painter()->m_nDrawn;
        ::SendMessageW(site.m_hWnd, WM_NCPAINT, 1, 0);
        EXPECT_EQ(look.Painter()->m_nDrawn, nDrawn);

        // The fake tells nobody of the change, so the message the system would broadcast is sent
        // by hand.
        desktop.m_bComposition = FALSE;
        ::SendMessageW(site.m_hWnd, WM_DWMCOMPOSITIONCHANGED, 0, 0);
        EXPECT_FALSE(pHook->IsDwmEnabled());
        ::SendMessageW(site.m_hWnd, WM_NCPAINT, 1, 0);
        ::SendMessageW(site.m_hWnd, WM_NCPAINT, 1, 0);
        // Two paints are sent, so that one skipped paint, as happens after a resize, does not fail
        // the test.
        EXPECT_GT(look.Painter()->m_nDrawn, nDrawn);
    }
    KTKSetDwmApiSeam(pPrevious);
}

TEST(FrameHookCompositionTest, TheGlassOverTheTopDockBarFollowsItsHeight)
{
    FakeDesktop desktop;
    CKTKDwmApiSeam* pPrevious = KTKSetDwmApiSeam(&desktop);
    FrameLook look;
    look.RefreshMetrics();
    {
        FrameSite site;
        ASSERT_TRUE(site.CreateSite(CRect(100, 100, 500, 400), &look));
        CKTKCommandBarsCollection* pCommandBars = site.m_pCommandBars;
        pCommandBars->EnableFrameTheme();
        // Set only now because the flag lives on the hook, which enabling the theme creates.
        pCommandBars->GetFrameHook()->m_bGlassOverTopDockBar = TRUE;
        CKTKDockBar* pTop = pCommandBars->GetDockBar(ktkBarTop);
        struct Case {
            const char* name;
            int nThickness;
        };
        // The bars pile up: the second case docks its bar beside the first one's, so the dock
        // bar's height has to change and the margin left from the first case would no longer
        // match.
        const Case cases[] = {{"one row", 26}, {"a second row", 30}};
        for (const Case& c : cases) {
            auto* pBar = new FixedBar(pCommandBars, 'A', 120, c.nThickness);
            pCommandBars->AddCommandBar(pBar);
            pCommandBars->DockCommandBar(pBar, ktkBarTop);
            // The layout gives the dock bar its height, and the new top margin has to reach the
            // desktop by the time this returns.
            site.RecalcLayout();
            CRect rcTop;
            pTop->GetWindowRect(&rcTop);
            // The margin is also 0 when no glass covers the bar, so an empty dock bar would let
            // the next check pass without proving anything.
            ASSERT_GT(rcTop.Height(), 0) << c.name;
            EXPECT_EQ(desktop.m_margins.back(), rcTop.Height()) << c.name;
        }
        pCommandBars->EnableFrameTheme(FALSE);
    }
    KTKSetDwmApiSeam(pPrevious);
}

// The top dock bar lies on glass only while the desktop composes the frame
// and the hook extends it over that bar.
TEST(FrameHookCompositionTest, TheTopDockBarIsOnGlassOnlyWhereTheGlassReaches)
{
    FakeDesktop desktop;
    CKTKDwmApiSeam* pPrevious = KTKSetDwmApiSeam(&desktop);
    FrameLook look;
    look.RefreshMetrics();
    const struct {
        const char* name;
        BOOL bComposition;
        BOOL bGlassOverTop;
        BOOL bOnGlass;
    } cases[] = {
        {"composed, glass over the top", TRUE, TRUE, TRUE},
        {"composed, glass in the frame only", TRUE, FALSE, FALSE},
        {"drawn by the bars", FALSE, TRUE, FALSE},
    };
    for (const auto& c : cases) {
        // Chosen before the site and its hook are made, so each case starts in its desktop state
        // and does not switch to it.
        desktop.m_bComposition = c.bComposition;
        FrameSite site;
        ASSERT_TRUE(site.CreateSite(CRect(100, 100, 500, 400), &look));
        CKTKCommandBarsCollection* pCommandBars = site.m_pCommandBars;
        // Composition alone is not enough: with the frame theme still off the answer is FALSE,
        // even in the composed cases.
        EXPECT_FALSE(pCommandBars->IsTopDockBarOnGlass()) << c.name;
        pCommandBars->EnableFrameTheme();
        // In the last case the flag is TRUE but nothing composes the frame, so the bar still does
        // not count as lying on glass.
        pCommandBars->GetFrameHook()->m_bGlassOverTopDockBar = c.bGlassOverTop;
        EXPECT_EQ(pCommandBars->IsTopDockBarOnGlass(), c.bOnGlass) << c.name;
        pCommandBars->EnableFrameTheme(FALSE);
    }
    KTKSetDwmApiSeam(pPrevious);
}

TEST(FrameHookLookTest, ALookWithoutAFrameLookLeavesTheFrameToTheSystem)
{
    TestLook look;
    look.RefreshMetrics();
    FrameSite site;
    ASSERT_TRUE(site.CreateSite(CRect(100, 100, 500, 400), &look));
    // This look lacks the frame painter that FrameLook installs in its constructor, so the request
    // to theme the frame has no effect.
    site.m_pCommandBars->EnableFrameTheme();
    EXPECT_FALSE(site.m_pCommandBars->IsFrameThemeActive());
    CRect rcWindow;
    site.GetWindowRect(&rcWindow);
    // Treats the rectangle given to CreateSite as the client area and grows it by the system's own
    // frame, without a menu. The window matches it only if its size was left to the system.
    CRect rcExpected(100, 100, 500, 400);
    ::AdjustWindowRectEx(&rcExpected, WS_OVERLAPPEDWINDOW, FALSE, 0);
    EXPECT_EQ(rcWindow, rcExpected);
}

} // namespace
