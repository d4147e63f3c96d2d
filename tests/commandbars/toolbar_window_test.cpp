// The tool bar's window messages: sizing borders of a floating bar, the
// drags its dock context starts, activation it shares with its frame,
// its strip in a frame's layout and its context menu.

#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "framework/FrameWnd.h"
#include "tool_bar_fixture.h"
#include "toolkit/commandbars/DockContext.h"
#include "toolkit/commandbars/PopupBar.h"

namespace {

// Records what the bar asks of its dock context instead of running loops.
class RecordingDockContext : public CKTKDockContext {
public:
    using CKTKDockContext::CKTKDockContext;
    // The modes cannot be confused in the list: 0 and 1 are used for switching and moving, while
    // the sizing border codes such as HTLEFT (10) or HTBOTTOMRIGHT (17) are larger.
    void BeginMove(CPoint point) override { m_calls.push_back({1, point}); }
    void BeginStretch(int nHitTest, CPoint point) override { m_calls.push_back({nHitTest, point}); }
    void SwitchDockState() override { m_calls.push_back({0, CPoint(0, 0)}); }
    struct Call {
        int nMode; // 0 switch, 1 move, else the border hit code
        CPoint point;
    };
    // Calls are kept in order of arrival and are not cleared between steps, so a test that goes on
    // after a check compares with the running total.
    std::vector<Call> m_calls;
};

// Replaces the dock context made by the base class with the recording one, so that mouse messages
// sent to the bar leave an entry instead of starting a drag.
class RecordingToolBar : public CKTKToolBar {
public:
    explicit RecordingToolBar(CKTKCommandBarsCollection* pCommandBars)
        : CKTKToolBar(pCommandBars)
    {
        // The old context is freed first because the pointer to it is about to be overwritten.
        // Afterwards m_pDockContext and m_pRecorder point to the same object, so it must not be
        // deleted through m_pRecorder as well.
        delete m_pDockContext;
        m_pDockContext = m_pRecorder = new RecordingDockContext(this);
    }
    RecordingDockContext* m_pRecorder;
};

// Puts a recording bar with a single captioned button into the fixture's collection, beside pBar.
// The window is not created here: each test chooses whether it floats or is docked.
class ToolBarWindowTest : public ToolBarTest {
protected:
    ToolBarWindowTest()
    {
        pRecording = new RecordingToolBar(&commandBars);
        pRecording->SetTitle(L"Tools");
        commandBars.AddCommandBar(pRecording);
        CKTKControl* pControl = pRecording->GetControls()->AddByType(ktkControlButton, 501);
        pControl->SetCaption(L"Run");
        pControl->SetStyle(ktkButtonCaption);
    }
    // Runs before the base fixture is torn down, so the bar's window is destroyed while the base's
    // members still exist. Tests that created no window skip this.
    ~ToolBarWindowTest() override
    {
        if (pRecording->GetSafeHwnd())
            pRecording->DestroyWindow();
    }
    // A floating bar at (100, 100) laid out at its size.
    void Float()
    {
        pRecording->SetPosition(ktkBarFloating);
        pRecording->CreateBarWindow(&site, TRUE);
        pRecording->RepositionBar();
    }
    // In screen coordinates, which is also what WM_NCHITTEST carries.
    CRect WindowRect() const
    {
        CRect rc;
        pRecording->GetWindowRect(&rc);
        return rc;
    }
    // A reference to the live list, so the size seen through it grows as further messages are
    // sent.
    const std::vector<RecordingDockContext::Call>& Calls() const { return pRecording->m_pRecorder->m_calls; }

    RecordingToolBar* pRecording = nullptr;
};

// Switching between docked and floating changes the style and the parent of one window instead of
// making another; the handle taken at the start must stay valid.
TEST_F(ToolBarWindowTest, TheWindowIsMadeOnceAndSwitchedBetweenChildAndFloating)
{
    ASSERT_TRUE(pRecording->CreateBarWindow(&site, FALSE));
    const HWND hWnd = pRecording->m_hWnd;
    EXPECT_EQ(pRecording->GetStyle() & (WS_CHILD | WS_POPUP), static_cast<DWORD>(WS_CHILD));
    EXPECT_EQ(::GetParent(hWnd), site.m_hWnd);
    EXPECT_EQ(pRecording->GetDlgCtrlID(), 0);
    EXPECT_TRUE(pRecording->IsWindowVisible());

    ASSERT_TRUE(pRecording->CreateBarWindow(&site, TRUE));
    EXPECT_EQ(pRecording->m_hWnd, hWnd);
    // WS_CHILD is in the mask too, so the check fails if WS_POPUP was added without the child
    // style being removed.
    EXPECT_EQ(pRecording->GetStyle() & (WS_CHILD | WS_POPUP | 0x100), static_cast<DWORD>(WS_POPUP | 0x100));
    // A popup window has an owner where a child has a parent, so the site is found through
    // GW_OWNER here and through GetParent above.
    EXPECT_EQ(::GetWindow(hWnd, GW_OWNER), site.m_hWnd);
    EXPECT_FALSE(::IsChild(site.m_hWnd, hWnd));

    ASSERT_TRUE(pRecording->CreateBarWindow(&site, FALSE));
    EXPECT_EQ(pRecording->GetStyle() & (WS_CHILD | WS_POPUP), static_cast<DWORD>(WS_CHILD));
}

TEST_F(ToolBarWindowTest, FloatingBarResizesByItsOuterPixels)
{
    Float();
    const CRect rc = WindowRect();
    // Makes sure that a point 10 pixels in from the left is clear of both side borders, so the
    // rows for the top and bottom edges test those edges alone.
    ASSERT_GT(rc.Width(), 20);
    struct Case {
        const char* name;
        CPoint point;
        LRESULT nHit;
    };
    // With the bar at (100, 100) the top edge row tests (110, 101). The right and bottom of a
    // window rectangle lie just outside it, hence the minus 1 and minus 2. The corner gives HTTOP
    // and not HTTOPLEFT, so the vertical edges win over the side ones.
    const Case cases[] = {
        {"top edge", CPoint(rc.left + 10, rc.top + 1), HTTOP},
        {"bottom edge", CPoint(rc.left + 10, rc.bottom - 2), HTBOTTOM},
        {"left edge", CPoint(rc.left, rc.top + 10), HTLEFT},
        {"right edge", CPoint(rc.right - 1, rc.top + 10), HTRIGHT},
        {"corner counts as vertical", CPoint(rc.left, rc.top), HTTOP},
        {"inside", CPoint(rc.left + 10, rc.top + 10), HTCLIENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pRecording->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(c.point.x, c.point.y)), c.nHit);
    }
    // Docked bars have no sizing border.
    pRecording->SetPosition(ktkBarTop);
    EXPECT_EQ(pRecording->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(rc.left + 10, rc.top + 1)), HTCLIENT);
}

TEST_F(ToolBarWindowTest, MouseStartsTheDockContextOutsideControlsOnly)
{
    Float();
    const CRect rcRun = pRecording->GetControls()->GetAt(0)->GetRect();
    CRect rcClient;
    pRecording->GetClientRect(&rcClient);
    // A spot near the bottom right of the client area; the assertion below confirms that the
    // button does not cover it.
    const CPoint ptEmpty(rcClient.right - 2, rcClient.bottom - 2);
    ASSERT_FALSE(rcRun.PtInRect(ptEmpty));

    pRecording->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptEmpty.x, ptEmpty.y));
    pRecording->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(ptEmpty.x, ptEmpty.y));
    pRecording->SendMessage(WM_NCLBUTTONDOWN, HTBOTTOMRIGHT, MAKELPARAM(300, 200));
    pRecording->SendMessage(WM_NCLBUTTONDOWN, HTNOWHERE, MAKELPARAM(300, 200));
    // Four messages but three calls: HTNOWHERE is no border, so it starts nothing.
    ASSERT_EQ(Calls().size(), 3u);
    // Client mouse messages carry client coordinates and the dock context gets screen ones, so the
    // expected point is converted. The non-client message already uses the screen, so (300, 200)
    // arrives unchanged.
    CPoint ptScreen = ptEmpty;
    pRecording->ClientToScreen(&ptScreen);
    EXPECT_EQ(Calls()[0].nMode, 1);
    EXPECT_EQ(Calls()[0].point, ptScreen);
    EXPECT_EQ(Calls()[1].nMode, 0);
    EXPECT_EQ(Calls()[2].nMode, HTBOTTOMRIGHT);
    EXPECT_EQ(Calls()[2].point, CPoint(300, 200));

    // A bar that may not be dragged stays put.
    pRecording->SetFlags(0, ktkBarFlagAlignAny);
    pRecording->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptEmpty.x, ptEmpty.y));
    EXPECT_EQ(Calls().size(), 3u);
}

TEST_F(ToolBarWindowTest, DockedBarShowsTheMoveCursorOverItsGripperStrip)
{
    pRecording->SetPosition(ktkBarTop);
    pRecording->CreateBarWindow(&site, FALSE);
    // The fixed size of 120 by 40 gives the points in the table a known place: x = 1 is within the
    // 2-pixel strip at the left and x = 20 is beyond it.
    pRecording->MoveWindow(0, 0, 120, 40);
    // System cursors are shared, so loading this one gives a handle that can be compared with the
    // current cursor.
    const HCURSOR hSizeAll = ::LoadCursor(nullptr, IDC_SIZEALL);
    CPoint ptSaved;
    ::GetCursorPos(&ptSaved);
    struct Case {
        const char* name;
        KTKBarPosition position;
        BOOL bGripper;
        CPoint point;
        BOOL bMoveCursor;
    };
    // The look's docked gripper is empty: the strip is the 2-pixel border.
    const Case cases[] = {
        {"left strip of a horizontal bar", ktkBarTop, TRUE, CPoint(1, 20), TRUE},
        {"beside the strip", ktkBarTop, TRUE, CPoint(20, 20), FALSE},
        {"top strip of a vertical bar", ktkBarLeft, TRUE, CPoint(20, 1), TRUE},
        {"left edge of a vertical bar", ktkBarLeft, TRUE, CPoint(1, 20), FALSE},
        {"no gripper", ktkBarTop, FALSE, CPoint(1, 20), FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pRecording->SetPosition(c.position);
        pRecording->ShowGripper(c.bGripper);
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        // The arrow has just been set, so a move cursor left by the row before cannot be taken for
        // this row's answer.
        CPoint pt = c.point;
        pRecording->ClientToScreen(&pt);
        ::SetCursorPos(pt.x, pt.y);
        // WM_SETCURSOR carries a hit code and a mouse message but no position, so the pointer
        // itself has to be over the tested point before this is sent.
        pRecording->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(pRecording->m_hWnd),
                                MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(::GetCursor() == hSizeAll, c.bMoveCursor);
    }
    // The moves are input: take them out of the queue with the pointer
    // back where it was, before later tests pump.
    ::SetCursorPos(ptSaved.x, ptSaved.y);
    PumpSiteMessages();
}

TEST_F(ToolBarWindowTest, TheFirstWindowToLoseTheFocusToTheBarGetsItBack)
{
    Float();
    CWnd first;
    CWnd second;
    ASSERT_TRUE(first.CreateEx(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    ASSERT_TRUE(second.CreateEx(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(pRecording->GetFocusReturnWnd(), nullptr);
    // The parameter of WM_SETFOCUS is the window losing the focus. The first one is remembered and
    // the second must not replace it, or the focus would go back to the wrong window.
    pRecording->SendMessage(WM_SETFOCUS, reinterpret_cast<WPARAM>(first.m_hWnd));
    EXPECT_EQ(pRecording->GetFocusReturnWnd(), first.m_hWnd);
    pRecording->SendMessage(WM_SETFOCUS, reinterpret_cast<WPARAM>(second.m_hWnd));
    EXPECT_EQ(pRecording->GetFocusReturnWnd(), first.m_hWnd);
    first.DestroyWindow();
    second.DestroyWindow();
}

TEST_F(ToolBarWindowTest, FloatingBarNeverTakesActivation)
{
    Float();
    // MA_NOACTIVATE refuses the activation but does not discard the click, so the bar can still
    // react to it while its frame stays active.
    EXPECT_EQ(pRecording->SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(site.m_hWnd),
                                      MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)),
              MA_NOACTIVATE);
    EXPECT_EQ(pRecording->SendMessage(WM_NCACTIVATE, TRUE, 0), FALSE);
}

// A docked bar in the active frame leaves the activation alone while the
// focus lies in a mini frame, or in one of its children.
TEST_F(ToolBarWindowTest, ADockedBarDoesNotActivateWhileAMiniFrameHasTheFocus)
{
    ASSERT_TRUE(pRecording->CreateBarWindow(&site, FALSE));
    // Made as a child of the site, so the site remains the active top-level window while the focus
    // is inside the mini frame.
    CMiniFrameWnd mini;
    ASSERT_TRUE(mini.CreateEx(0, nullptr, L"palette", WS_CHILD | WS_VISIBLE, 0, 100, 100, 60, site.m_hWnd, nullptr));
    CWnd inMini;
    ASSERT_TRUE(inMini.CreateEx(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, mini.m_hWnd, nullptr));
    CWnd inSite;
    ASSERT_TRUE(inSite.CreateEx(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 200, 100, 50, 20, site.m_hWnd, nullptr));
    // Windows may refuse or delay a change of the foreground window, so the request is repeated
    // and messages are pumped until the site really is active.
    ASSERT_TRUE(ui_test::PumpUntil([this] {
        if (::GetActiveWindow() != site.m_hWnd)
            ::SetForegroundWindow(site.m_hWnd);
        ui_test::PumpPending();
        return ::GetActiveWindow() == site.m_hWnd;
    }));
    struct Case {
        const char* name;
        HWND hFocus;
        bool bNoActivate;
    };
    for (const Case& c : {Case{"the mini frame", mini.m_hWnd, true}, Case{"its child", inMini.m_hWnd, true},
                          Case{"a child of the frame", inSite.m_hWnd, false}}) {
        SCOPED_TRACE(c.name);
        FocusAndSettle(c.hFocus);
        const LRESULT nAnswer = pRecording->SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(site.m_hWnd),
                                                        MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
        // Only the refusal is compared, so the third row accepts any other answer.
        EXPECT_EQ(nAnswer == MA_NOACTIVATE, c.bNoActivate);
    }
    inSite.DestroyWindow();
    inMini.DestroyWindow();
    mini.DestroyWindow();
}

TEST_F(ToolBarWindowTest, FloatStatusFollowsTheFrameWhenSynchronised)
{
    Float();
    ASSERT_TRUE(pRecording->IsWindowVisible());
    EXPECT_TRUE(pRecording->SendMessage(WM_FLOATSTATUS, FS_SYNCACTIVE));
    // The bar's frame (the site) is not the active window.
    CWnd other;
    // Takes the activation away from the site, which the synchronised rows need: there the bar
    // follows its frame.
    other.CreateEx(0, nullptr, L"other", WS_POPUP | WS_VISIBLE, 500, 0, 50, 50, nullptr, nullptr);
    ::SetActiveWindow(other.m_hWnd);
    struct Case {
        const char* name;
        BOOL bSync;
        WPARAM nStatus;
        BOOL bVisible;
        BOOL bEnabled;
    };
    // The rows share one bar, so their order matters. Deactivation hides it, and activation does
    // not bring it back while the frame is inactive; FS_SHOW does. The last row sends only
    // FS_ENABLE and expects a visible bar because the row before it showed one.
    const Case cases[] = {
        {"deactivated, not synchronised", FALSE, FS_DEACTIVATE, TRUE, TRUE},
        {"deactivated", TRUE, FS_DEACTIVATE, FALSE, TRUE},
        {"activated while the frame is not", TRUE, FS_ACTIVATE, FALSE, TRUE},
        {"shown always", FALSE, FS_SHOW, TRUE, TRUE},
        {"hidden always", FALSE, FS_HIDE, FALSE, TRUE},
        {"disabled", FALSE, FS_SHOW | FS_DISABLE, TRUE, FALSE},
        {"enabled", FALSE, FS_ENABLE, TRUE, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Options()->bSyncFloatingBars = c.bSync;
        pRecording->SendMessage(WM_FLOATSTATUS, c.nStatus);
        EXPECT_EQ(pRecording->IsWindowVisible(), c.bVisible);
        EXPECT_EQ(pRecording->IsWindowEnabled(), c.bEnabled);
    }
    other.DestroyWindow();
}

TEST_F(ToolBarWindowTest, FloatingBarsAndPopupsShareTheFrameActivation)
{
    Float();
    CKTKPopupBar* pPopup = CKTKPopupBar::CreatePopupBar(&commandBars);
    ASSERT_TRUE(pPopup->CreateBarWindow());
    for (CWnd* pWnd : {static_cast<CWnd*>(pRecording), static_cast<CWnd*>(pPopup)})
        EXPECT_TRUE(pWnd->SendMessage(WM_FLOATSTATUS, FS_SYNCACTIVE));
    // The window is destroyed first, and then the reference held on the popup is given up.
    pPopup->DestroyWindow();
    pPopup->InternalRelease();
}

TEST_F(ToolBarWindowTest, RightClickOutsideControlsOpensTheBarsMenu)
{
    Float();
    CRect rcClient;
    pRecording->GetClientRect(&rcClient);
    const CPoint ptEmpty(rcClient.right - 2, rcClient.bottom - 2);
    // Tracking is switched on beforehand so that the checks below prove the right click ended it
    // and cleared the selection.
    pRecording->SetTrackingMode(TRUE, TRUE, TRUE);
    pRecording->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(ptEmpty.x, ptEmpty.y));
    CPoint ptScreen = ptEmpty;
    pRecording->ClientToScreen(&ptScreen);
    ASSERT_EQ(commandBars.m_menus.size(), 1u);
    EXPECT_EQ(commandBars.m_menus[0].first, pRecording);
    EXPECT_EQ(commandBars.m_menus[0].second, ptScreen);
    EXPECT_EQ(pRecording->GetTrackingMode(), 0);
    EXPECT_EQ(pRecording->GetSelected(), -1);
    // In customization the bar's own handling runs instead.
    commandBars.SetCustomizeMode(TRUE);
    pRecording->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(ptEmpty.x, ptEmpty.y));
    commandBars.SetCustomizeMode(FALSE);
    EXPECT_EQ(commandBars.m_menus.size(), 1u);
}

TEST_F(ToolBarWindowTest, ABarInTheFrameLayoutTakesItsStripAtTheTop)
{
    pRecording->SetPosition(ktkBarTop);
    pRecording->CreateBarWindow(&site, FALSE);
    // Measured for the same 400 pixels of width that the layout rectangle offers, so it can serve
    // as the expected size in both passes.
    const CSize szBar = pRecording->CalcDockingLayout(400, LM_HORZ | LM_HORZDOCK);
    for (const BOOL bCommit : {FALSE, TRUE}) {
        SCOPED_TRACE(bCommit ? "committing" : "measuring");
        // Puts the window back to a known place before each pass. Measuring must leave it there,
        // while committing must move it to (0, 20) at the bar's size.
        pRecording->MoveWindow(0, 150, 10, 10);
        AFX_SIZEPARENTPARAMS layout{};
        layout.rect = CRect(0, 20, 400, 200);
        // A null handle asks for sizes alone. Both passes must take the strip off the rectangle
        // all the same: a bar 30 pixels high would move its top from 20 to 50.
        layout.hDWP = bCommit ? ::BeginDeferWindowPos(1) : nullptr;
        pRecording->SendMessage(WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
        if (bCommit)
            ::EndDeferWindowPos(layout.hDWP);
        // Checked after EndDeferWindowPos, since deferred moves take effect only there. The handle
        // passed to it is read back from the structure because deferring a move can return a
        // different one.
        EXPECT_EQ(layout.rect.top, 20 + szBar.cy);
        EXPECT_EQ(layout.sizeTotal.cy, szBar.cy);
        EXPECT_EQ(layout.sizeTotal.cx, szBar.cx);
        CRect rc;
        pRecording->GetWindowRect(&rc);
        // The window rectangle comes in screen coordinates, while the layout works in those of the
        // site.
        site.ScreenToClient(&rc);
        EXPECT_EQ(rc, bCommit ? CRect(CPoint(0, 20), szBar) : CRect(0, 150, 10, 160));
    }
    // A hidden bar takes nothing.
    pRecording->SetVisible(FALSE);
    AFX_SIZEPARENTPARAMS layout{};
    layout.rect = CRect(0, 20, 400, 200);
    pRecording->SendMessage(WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
    EXPECT_EQ(layout.rect.top, 20);
}

TEST_F(ToolBarWindowTest, ABarWithoutDockContextTracksWhenFocused)
{
    pBar->RemoveDockContext();
    pBar->CreateBarWindow(&site, FALSE);
    AddButtons(1);
    pBar->SetFocus();
    // Nothing here calls SetTrackingMode first: taking the focus is enough to start tracking.
    EXPECT_EQ(pBar->GetTrackingMode(), 1);
    // Ends the tracking that the focus started, so the bar is not left in that mode when the test
    // finishes.
    pBar->SetTrackingMode(FALSE);
}

} // namespace
