// The frame window: bars take their strips through WM_SIZEPARENT and the
// pane gets the rest, now or at the next idle pass; prompts reach the
// status bar; floating windows hear of the frame's activation, enabling
// and showing, and keep its caption active while they are.
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "UiTestSupport.h"
#include "framework/FrameWnd.h"
#include "tests/framework/window_test_resources.h"

namespace {

// A bar that takes a fixed strip off one side of the layout.
class StripBar : public CWnd {
public:
    StripBar(UINT nSide, int nThickness) : m_nSide(nSide), m_nThickness(nThickness) {}

    int m_nAsked = 0;

protected:
    afx_msg LRESULT OnSizeParent(WPARAM, LPARAM lParam)
    {
        ++m_nAsked;
        auto* pLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
        CRect rect = pLayout->rect;
        if (m_nSide == CBRS_ALIGN_TOP) {
            rect.bottom = rect.top + m_nThickness;
            pLayout->rect.top += m_nThickness;
        } else {
            rect.right = rect.left + m_nThickness;
            pLayout->rect.left += m_nThickness;
        }
        AfxRepositionWindow(pLayout, m_hWnd, &rect);
        return 0;
    }

    DECLARE_MESSAGE_MAP()

private:
    UINT m_nSide;
    int m_nThickness;
};

BEGIN_MESSAGE_MAP(StripBar, CWnd)
    ON_MESSAGE(WM_SIZEPARENT, &StripBar::OnSizeParent)
END_MESSAGE_MAP()

// Records the caption state the frame hands to the system.
class RecordingFrame : public CFrameWnd {
public:
    int m_nCaptionState = -1;

protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NCACTIVATE)
            m_nCaptionState = static_cast<int>(wParam);
        return CFrameWnd::DefWindowProc(message, wParam, lParam);
    }
};

// A frame 400 x 300 (client) with a top bar of 30, a left bar of 40 and a
// pane.
class FrameLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        CRect rect(0, 0, 400, 300);
        ::AdjustWindowRectEx(&rect, WS_OVERLAPPEDWINDOW, FALSE, 0);
        rect.OffsetRect(100 - rect.left, 100 - rect.top);
        ASSERT_TRUE(m_frame.Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect));
        ASSERT_TRUE(m_top.Create(nullptr, nullptr, WS_VISIBLE, CRect(), &m_frame, AFX_IDW_TOOLBAR));
        ASSERT_TRUE(m_left.Create(nullptr, nullptr, WS_VISIBLE, CRect(), &m_frame, AFX_IDW_TOOLBAR + 0x10));
        ASSERT_TRUE(m_pane.Create(nullptr, nullptr, WS_VISIBLE, CRect(), &m_frame, AFX_IDW_PANE_FIRST));
    }

    CRect ChildRect(const CWnd& wnd) const
    {
        CRect rect;
        wnd.GetWindowRect(&rect);
        m_frame.ScreenToClient(&rect);
        return rect;
    }

    RecordingFrame m_frame;
    StripBar m_top{CBRS_ALIGN_TOP, 30};
    StripBar m_left{CBRS_ALIGN_LEFT, 40};
    CWnd m_pane;
};

TEST_F(FrameLayout, BarsTakeTheirStripsInCreationOrderAndThePaneTheRest)
{
    m_frame.RecalcLayout();
    EXPECT_EQ(ChildRect(m_top), CRect(0, 0, 400, 30));
    EXPECT_EQ(ChildRect(m_left), CRect(0, 30, 40, 300));
    EXPECT_EQ(ChildRect(m_pane), CRect(40, 30, 400, 300));

    // A resize lays out again.
    CRect window;
    m_frame.GetWindowRect(&window);
    m_frame.SetWindowPos(nullptr, 0, 0, window.Width() - 100, window.Height() - 50,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(ChildRect(m_pane), CRect(40, 30, 300, 250));

    // Measuring moves nothing and tells what is left.
    CRect rest;
    m_frame.RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, &rest, CRect(0, 0, 100, 100));
    EXPECT_EQ(rest, CRect(40, 30, 100, 100));
    EXPECT_EQ(ChildRect(m_pane), CRect(40, 30, 300, 250));
}

TEST_F(FrameLayout, ADelayedLayoutWaitsForTheIdlePass)
{
    m_frame.RecalcLayout();
    const int nAsked = m_top.m_nAsked;
    m_top.m_nAsked = 0;
    m_frame.DelayRecalcLayout(FALSE);
    EXPECT_EQ(m_frame.m_nIdleFlags & CFrameWnd::idleLayout, static_cast<UINT>(CFrameWnd::idleLayout));
    EXPECT_EQ(m_top.m_nAsked, 0);

    m_frame.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_EQ(m_top.m_nAsked, nAsked);
    EXPECT_EQ(m_frame.m_nIdleFlags & CFrameWnd::idleLayout, 0u);
    // Nothing pending: the idle pass leaves the bars alone.
    m_frame.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_EQ(m_top.m_nAsked, nAsked);
}

TEST_F(FrameLayout, PromptsGoToTheStatusBar)
{
    CWnd status;
    ASSERT_TRUE(status.CreateEx(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &m_frame,
                                AFX_IDW_STATUS_BAR));
    EXPECT_EQ(m_frame.GetMessageBar(), &status);
    auto shown = [&status] {
        CString text;
        status.GetWindowText(text);
        return text;
    };

    // By id, up to the newline; the answer is the id shown before.
    EXPECT_EQ(m_frame.SendMessage(WM_SETMESSAGESTRING, IDS_WT_PROMPT), 0);
    EXPECT_EQ(shown(), CString(L"Opens a file"));
    EXPECT_EQ(m_frame.SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(L"Busy")),
              static_cast<LRESULT>(IDS_WT_PROMPT));
    EXPECT_EQ(shown(), CString(L"Busy"));
    m_frame.SendMessage(WM_POPMESSAGESTRING, IDS_WT_PROMPT);
    EXPECT_EQ(shown(), CString(L"Opens a file"));
    EXPECT_EQ(m_frame.m_nIDLastMessage, static_cast<UINT>(IDS_WT_PROMPT));
}

TEST_F(FrameLayout, ChildrenFindTheirFrame)
{
    CWnd inner;
    ASSERT_TRUE(inner.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 10, 10), &m_pane, 1));
    EXPECT_EQ(inner.GetParentFrame(), &m_frame);
    EXPECT_EQ(m_pane.GetParentFrame(), &m_frame);
    EXPECT_EQ(m_frame.GetParentFrame(), nullptr);

    CMiniFrameWnd mini;
    ASSERT_TRUE(mini.Create(nullptr, L"Mini", WS_POPUP | WS_CAPTION, CRect(0, 0, 50, 50), &m_frame));
    EXPECT_TRUE(mini.IsKindOf(RUNTIME_CLASS(CFrameWnd)));
    EXPECT_EQ(mini.GetParentFrame(), &m_frame);
}

// A window the frame owns, recording WM_FLOATSTATUS; it shares the
// frame's activation when asked.
class FloatingWnd : public CWnd {
public:
    std::vector<WPARAM> m_received;
    BOOL m_bSyncActive = TRUE;

protected:
    afx_msg LRESULT OnFloatStatus(WPARAM wParam, LPARAM)
    {
        if (wParam == FS_SYNCACTIVE)
            return m_bSyncActive;
        m_received.push_back(wParam);
        return 0;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FloatingWnd, CWnd)
    ON_MESSAGE(WM_FLOATSTATUS, &FloatingWnd::OnFloatStatus)
END_MESSAGE_MAP()

TEST_F(FrameLayout, OwnedWindowsHearOfEnablingShowingAndActivation)
{
    FloatingWnd floating;
    ASSERT_TRUE(floating.CreateEx(0, AfxGetDefaultWndClass(), nullptr, WS_POPUP | WS_VISIBLE, 600, 100, 60, 40,
                                  m_frame.m_hWnd, nullptr));
    FloatingWnd stranger;
    ASSERT_TRUE(stranger.CreateEx(0, AfxGetDefaultWndClass(), nullptr, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    floating.m_received.clear();

    m_frame.EnableWindow(FALSE);
    m_frame.EnableWindow(TRUE);
    m_frame.ShowWindow(SW_HIDE);
    m_frame.ShowWindow(SW_SHOWNA);
    EXPECT_EQ(floating.m_received, (std::vector<WPARAM>{FS_DISABLE, FS_ENABLE, FS_HIDE, FS_SHOW}));
    EXPECT_TRUE(stranger.m_received.empty());

    // Activation: the frame becomes active, then one of its own floating
    // windows that shares the activation, which hands it on to a stranger;
    // the frame again, then a stranger, then a floating window that does
    // not share it. As the system does, the frame's caption message comes
    // first, while the flag of the last activation holds; a window that
    // loses the activation is told alone.
    struct Step {
        CWnd* pTold;
        UINT nState;
        CWnd* pOther;
        BOOL bSyncActive;
        WPARAM nFloatStatus;
        bool bStayActive;
    } const steps[] = {
        {&m_frame, WA_ACTIVE, nullptr, TRUE, FS_ACTIVATE, true},
        {&m_frame, WA_INACTIVE, &floating, TRUE, FS_ACTIVATE, true},
        {&floating, WA_INACTIVE, &stranger, TRUE, FS_DEACTIVATE, false},
        {&m_frame, WA_ACTIVE, nullptr, TRUE, FS_ACTIVATE, true},
        {&m_frame, WA_INACTIVE, &stranger, TRUE, FS_DEACTIVATE, false},
        {&m_frame, WA_INACTIVE, &floating, FALSE, FS_DEACTIVATE, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << (step.pTold == &floating ? "floating " : "frame ") << step.nState << " "
                                        << step.bSyncActive);
        floating.m_bSyncActive = step.bSyncActive;
        floating.m_received.clear();
        if (step.pTold == &m_frame)
            m_frame.SendMessage(WM_NCACTIVATE, step.nState != WA_INACTIVE);
        step.pTold->SendMessage(WM_ACTIVATE, step.nState, reinterpret_cast<LPARAM>(step.pOther->GetSafeHwnd()));
        ui_test::PumpPending();
        ASSERT_FALSE(floating.m_received.empty());
        EXPECT_EQ(floating.m_received.back(), step.nFloatStatus);
        EXPECT_EQ((m_frame.m_nFlags & WF_STAYACTIVE) != 0, step.bStayActive);
        EXPECT_EQ(m_frame.m_nCaptionState, step.bStayActive ? TRUE : FALSE);
    }
    stranger.DestroyWindow();
    floating.DestroyWindow();
}

TEST_F(FrameLayout, TheCaptionStaysActiveWhileAskedUnlessDisabled)
{
    struct Case {
        bool bStayActive;
        bool bEnabled;
        BOOL bAsked;
        bool bActiveCaption;
    } const cases[] = {
        {false, true, FALSE, false},
        {true, true, FALSE, true},
        {true, false, TRUE, false},
        {false, true, TRUE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bStayActive << c.bEnabled << c.bAsked);
        m_frame.m_nFlags = c.bStayActive ? (m_frame.m_nFlags | WF_STAYACTIVE) : (m_frame.m_nFlags & ~WF_STAYACTIVE);
        ::EnableWindow(m_frame.m_hWnd, c.bEnabled);
        m_frame.SendMessage(WM_NCACTIVATE, c.bAsked);
        EXPECT_EQ(m_frame.m_nCaptionState, c.bActiveCaption ? TRUE : FALSE);
    }
    ::EnableWindow(m_frame.m_hWnd, TRUE);
}

} // namespace
