// Dragging and resizing tool bars: the dock bar a point docks into, the
// drag loop between dock bars and floating (driven by posted and sent
// input), the floating bar held on the work area, resizing by a border and
// the double click that toggles docked and floating.
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "frame_site_fixture.h"
#include "RealInput.h"
#include "UiTestSupport.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/DialogBar.h"

namespace {

// Mouse moves for a drag loop, posted to a window at the screen origin so
// that their client points are screen points; the loop reads them in
// order. While the script lives, a timer ends a loop (or a menu loop) that
// would not end by itself.
class DragScript {
public:
    DragScript()
    {
        m_screen.CreateEx(0, AfxGetDefaultWndClass(), nullptr, WS_POPUP, 0, 0, 1, 1, nullptr, nullptr);
        m_nTimer = ::SetTimer(nullptr, 0, 5000, [](HWND, UINT, UINT_PTR, DWORD) {
            ::EndMenu();
            ::ReleaseCapture();
        });
    }
    ~DragScript() { ::KillTimer(nullptr, m_nTimer); }

    DragScript& MoveTo(int x, int y)
    {
        m_screen.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
        return *this;
    }
    DragScript& Key(UINT nKey)
    {
        m_screen.PostMessage(WM_KEYDOWN, nKey, 1);
        return *this;
    }
    DragScript& Release()
    {
        m_screen.PostMessage(WM_LBUTTONUP, 0, 0);
        return *this;
    }

private:
    CWnd m_screen;
    UINT_PTR m_nTimer;
};

using DockContextTest = FrameSiteTest;

CRect ScreenRect(const CWnd* pWnd)
{
    CRect rc;
    pWnd->GetWindowRect(&rc);
    return rc;
}

TEST_F(DockContextTest, APointDocksIntoADockBarWithin20Pixels)
{
    AddBar('A', 100, 20);
    AddBar('L', 100, 20, ktkBarLeft);
    m_site.RecalcLayout();
    // The top dock bar covers (100, 100)-(500, 120), the left one
    // (100, 120)-(120, 400) on the screen.
    CKTKDockBar* pTop = DockBarAt(ktkBarTop);
    CKTKDockBar* pLeft = DockBarAt(ktkBarLeft);
    ASSERT_EQ(ScreenRect(pTop), CRect(100, 100, 500, 120));
    struct Case {
        CPoint pt;
        CKTKDockBar* pPreferred;
        CKTKDockBar* pExpected;
    } const cases[] = {
        {CPoint(300, 81), nullptr, pTop},   // 19 above
        {CPoint(300, 79), nullptr, nullptr}, // 21 above
        {CPoint(519, 110), nullptr, pTop},
        {CPoint(300, 250), nullptr, nullptr},
        {CPoint(135, 250), nullptr, pLeft},
        {CPoint(110, 125), nullptr, pTop}, // both: index order
        {CPoint(110, 125), pLeft, pLeft},  // both: the preferred one
        {CPoint(300, 110), pLeft, pTop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pt.x << "," << c.pt.y);
        EXPECT_EQ(m_pCommandBars->CanDock(c.pt, c.pPreferred), c.pExpected);
    }

    // A side that allows only the other orientation takes nothing: this
    // one lies along the top but docks only left or right.
    CKTKDockBar sideways(m_pCommandBars);
    ASSERT_TRUE(sideways.CreateDockBar(&m_site, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT | CBRS_BORDER_BOTTOM, 0xE900));
    ASSERT_EQ(sideways.GetPosition(), ktkBarTop);
    sideways.MoveWindow(0, 100, 400, 20);
    EXPECT_EQ(m_pCommandBars->CanDock(ScreenRect(&sideways).CenterPoint(), &sideways), nullptr);
    sideways.DestroyWindow();
}

TEST_F(DockContextTest, DraggingOffTheDockBarFloatsAndOverAnotherDocks)
{
    FixedBar* pA = AddBar('A', 100, 20);
    FixedBar* pB = AddBar('B', 100, 20);
    m_site.RecalcLayout();
    CKTKDockContext* pContext = pA->GetDockContext();
    const CRect rcPreferred = pContext->GetPreferredDockRect();

    // Grabbed at (110, 105) and dropped at (300, 260): the bar floats at
    // its docked size, under the same grab point.
    DragScript toFloat;
    toFloat.MoveTo(200, 180).MoveTo(300, 260).Release();
    pContext->BeginMove(CPoint(110, 105));
    EXPECT_TRUE(pA->IsFloating());
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(ScreenRect(pA), CRect(290, 255, 390, 275));
    EXPECT_EQ(Rows(DockBarAt(ktkBarTop)), "B|");
    EXPECT_EQ(ScreenRect(pB).top, 100);
    // Where it docks again stays as it was; where it floats is kept.
    EXPECT_EQ(pContext->GetPreferredSide(), ktkBarTop);
    EXPECT_EQ(pContext->GetPreferredDockRect(), rcPreferred);
    EXPECT_EQ(pContext->GetPreferredFloatPoint(), CPoint(290, 255));
    EXPECT_TRUE(m_pCommandBars->GetCommandBarsOptions()->bDirty);

    // Over the left dock bar it docks there at once.
    DragScript toLeft;
    toLeft.MoveTo(200, 200).MoveTo(105, 200).Release();
    pContext->BeginMove(CPoint(300, 260));
    EXPECT_EQ(pA->GetPosition(), ktkBarLeft);
    EXPECT_EQ(Rows(DockBarAt(ktkBarLeft)), "A|");
    EXPECT_EQ(ScreenRect(DockBarAt(ktkBarLeft)).Width(), 20);
    EXPECT_EQ(pContext->GetPreferredSide(), ktkBarLeft);
}

TEST_F(DockContextTest, AForbiddenSideFloatsTheBarOrLeavesIt)
{
    struct Case {
        DWORD dwFlags;
        KTKBarPosition position;
    } const cases[] = {
        {ktkBarFlagAlignTop | ktkBarFlagFloating, ktkBarFloating},
        {ktkBarFlagAlignTop, ktkBarTop},
        {ktkBarFlagAlignTop | ktkBarFlagAlignLeft, ktkBarLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dwFlags);
        FixedBar* pA = AddBar('A', 100, 20);
        m_site.RecalcLayout();
        pA->SetFlags(c.dwFlags, ~c.dwFlags);
        DragScript script;
        script.MoveTo(105, 300).Release();
        pA->GetDockContext()->BeginMove(CPoint(110, 105));
        EXPECT_EQ(pA->GetPosition(), c.position);
        m_pCommandBars->DeleteCommandBar(pA);
    }
}

TEST_F(DockContextTest, EscapeAndQuitEndTheDragWhereTheLastMoveLeftIt)
{
    FixedBar* pA = AddBar('A', 100, 20);
    m_site.RecalcLayout();
    DragScript script;
    script.MoveTo(300, 260).Key('X').Key(VK_ESCAPE).MoveTo(350, 300);
    pA->GetDockContext()->BeginMove(CPoint(110, 105));
    EXPECT_EQ(ScreenRect(pA).TopLeft(), CPoint(290, 255));
    EXPECT_EQ(::GetCapture(), nullptr);
    // What came after Escape is still queued; the key before it is gone.
    MSG msg;
    EXPECT_FALSE(::PeekMessageW(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
    EXPECT_TRUE(::PeekMessageW(&msg, nullptr, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE));

    script.MoveTo(320, 280);
    ::PostQuitMessage(7);
    pA->GetDockContext()->BeginMove(CPoint(300, 260));
    EXPECT_EQ(ScreenRect(pA).TopLeft(), CPoint(310, 275));
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(DockContextTest, AFloatingBarKeeps10PixelsOnTheWorkArea)
{
    RECT rcOldWork;
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcOldWork, 0));
    RECT rcWork = {50, 40, 700, 500};
    ASSERT_TRUE(::SystemParametersInfoW(SPI_SETWORKAREA, 0, &rcWork, 0));
    struct Case {
        CPoint pt;
        CPoint ptTopLeft;
    } const cases[] = {
        {CPoint(900, 300), CPoint(690, 295)},
        {CPoint(300, 650), CPoint(290, 490)},
        {CPoint(-60, 300), CPoint(-40, 295)},
        {CPoint(300, 5), CPoint(290, 30)},
    };
    FixedBar* pA = AddBar('A', 100, 20);
    m_site.RecalcLayout();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pt.x << "," << c.pt.y);
        const CPoint ptFrom = ScreenRect(pA).TopLeft() + CSize(10, 5);
        // Back to the middle first, away from every dock bar.
        DragScript script;
        script.MoveTo(300, 250).MoveTo(c.pt.x, c.pt.y).Release();
        ::SetCursorPos(c.pt.x, c.pt.y);
        pA->GetDockContext()->BeginMove(ptFrom);
        ASSERT_TRUE(pA->IsFloating());
        EXPECT_EQ(ScreenRect(pA).TopLeft(), c.ptTopLeft);
    }
    ::SystemParametersInfoW(SPI_SETWORKAREA, 0, &rcOldWork, 0);
}

TEST_F(DockContextTest, ADoubleClickTogglesDockedAndFloatingWithTheOption)
{
    AddBar('A', 100, 20);
    FixedBar* pB = AddBar('B', 100, 20);
    m_site.RecalcLayout();
    CKTKDockContext* pContext = pB->GetDockContext();
    pContext->SetPreferredFloatPoint(CPoint(250, 260));

    pContext->SwitchDockState();
    EXPECT_EQ(pB->GetPosition(), ktkBarTop);

    m_pCommandBars->GetCommandBarsOptions()->bDblClickFloat = TRUE;
    pContext->SwitchDockState();
    EXPECT_TRUE(pB->IsFloating());
    EXPECT_EQ(ScreenRect(pB), CRect(250, 260, 350, 280));
    EXPECT_EQ(Rows(DockBarAt(ktkBarTop)), "A|");

    // Back to its side at its preferred place (docked by side, the start of
    // the dock bar: a first row); with no positive floating point it then
    // floats where it was docked.
    pContext->SwitchDockState();
    EXPECT_EQ(pB->GetPosition(), ktkBarTop);
    EXPECT_EQ(Rows(DockBarAt(ktkBarTop)), "B|A|");
    EXPECT_EQ(ScreenRect(pB), CRect(100, 100, 200, 120));
    pContext->SetPreferredFloatPoint(CPoint(0, 0));
    pContext->SwitchDockState();
    EXPECT_TRUE(pB->IsFloating());
    EXPECT_EQ(ScreenRect(pB).TopLeft(), CPoint(100, 100));
}

TEST_F(DockContextTest, AFloatingBarIsResizedByItsBorders)
{
    // From a 100 x 20 floating bar at (300, 250); the bar takes any width
    // from 60 and any height from 20.
    struct Case {
        int nHitTest;
        CSize offset;
        CRect rcResult;
    } const cases[] = {
        {HTRIGHT, CSize(40, 7), CRect(300, 250, 440, 270)},
        {HTLEFT, CSize(-30, 0), CRect(270, 250, 400, 270)},
        {HTLEFT, CSize(80, 0), CRect(340, 250, 400, 270)},
        {HTBOTTOM, CSize(0, 15), CRect(300, 250, 400, 285)},
        {HTTOP, CSize(0, -10), CRect(300, 240, 400, 270)},
    };
    FixedBar* pA = AddBar('A', 100, 20, ktkBarTop, 60);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nHitTest);
        m_pCommandBars->FloatCommandBar(pA);
        pA->SetWindowPos(nullptr, 300, 250, 100, 20, SWP_NOZORDER | SWP_NOACTIVATE);
        const CPoint ptFrom(350, 260);
        DragScript script;
        script.MoveTo(ptFrom.x + c.offset.cx / 2, ptFrom.y + c.offset.cy / 2)
            .MoveTo(ptFrom.x + c.offset.cx, ptFrom.y + c.offset.cy)
            .Release();
        pA->GetDockContext()->BeginStretch(c.nHitTest, ptFrom);
        EXPECT_EQ(ScreenRect(pA), c.rcResult);
        EXPECT_EQ(pA->GetMRUWidth(), c.rcResult.Width());
        EXPECT_EQ(pA->GetDockContext()->GetPreferredFloatPoint(), c.rcResult.TopLeft());
    }
}

TEST_F(DockContextTest, ARealMouseDragFloatsTheBar)
{
    FixedBar* pA = AddBar('A', 100, 20);
    m_site.RecalcLayout();
    ::SetCursorPos(110, 105);
    std::vector<INPUT> inputs;
    for (CPoint pt : {CPoint(200, 200), CPoint(320, 280)}) {
        INPUT input{};
        input.type = INPUT_MOUSE;
        input.mi.dx = pt.x * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1);
        input.mi.dy = pt.y * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1);
        input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        inputs.push_back(input);
    }
    INPUT up{};
    up.type = INPUT_MOUSE;
    up.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    inputs.push_back(up);
    DragScript guard;
    ASSERT_EQ(::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)), inputs.size());
    pA->GetDockContext()->BeginMove(CPoint(110, 105));
    EXPECT_TRUE(pA->IsFloating());
    // Absolute input coordinates may round by a pixel.
    EXPECT_NEAR(ScreenRect(pA).left, 310, 1);
    EXPECT_NEAR(ScreenRect(pA).top, 275, 1);
}

// Alt tapped while the real mouse drags a bar leaves the drag going: the
// window menu does not take the mouse, and the bar goes where the button
// comes up.
TEST_F(DockContextTest, AnAltTapDuringARealDragKeepsTheDrag)
{
    FixedBar* pA = AddBar('A', 100, 20);
    m_site.RecalcLayout();
    ::SetForegroundWindow(m_site.m_hWnd);
    m_site.SetFocus();
    ui_test::PumpPending(0);
    DragScript guard;
    real_input::PressLeftAt(POINT{110, 105});
    real_input::MoveTo(POINT{200, 200});
    real_input::PressKey(VK_MENU);
    real_input::MoveTo(POINT{320, 280});
    real_input::ReleaseLeft();
    ui_test::PumpPending(200);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_TRUE(pA->IsFloating());
    // Absolute input coordinates may round by a pixel.
    EXPECT_NEAR(ScreenRect(pA).left, 310, 1);
    EXPECT_NEAR(ScreenRect(pA).top, 275, 1);
}

TEST_F(DockContextTest, AFreeSizeBarTakesTheRectangleDraggedDownToItsMinimum)
{
    auto* pBar = new CKTKDialogBar(m_pCommandBars);
    m_pCommandBars->AddCommandBar(pBar);
    ASSERT_TRUE(m_pCommandBars->FloatCommandBar(pBar));
    pBar->MoveWindow(300, 150, 120, 100);
    struct Case {
        int nHitTest;
        CSize offset;
        CRect rcResult;
    } const cases[] = {
        {HTBOTTOMRIGHT, CSize(30, 20), CRect(300, 150, 450, 270)},
        {HTTOPLEFT, CSize(-20, -10), CRect(280, 140, 450, 270)},
        {HTRIGHT, CSize(-150, 40), CRect(280, 140, 450, 270)}, // below 50 wide: refused
        {HTTOP, CSize(25, 30), CRect(280, 170, 450, 270)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nHitTest);
        CRect rc;
        pBar->GetWindowRect(&rc);
        const CPoint ptFrom = rc.CenterPoint();
        DragScript script;
        script.MoveTo(ptFrom.x + c.offset.cx, ptFrom.y + c.offset.cy).Release();
        pBar->GetDockContext()->BeginStretch(c.nHitTest, ptFrom);
        EXPECT_EQ(ScreenRect(pBar), c.rcResult);
    }
}

TEST_F(DockContextTest, AFreeSizeBarsBorderMeetsThePointerAgainAfterARefusedSize)
{
    auto* pBar = new CKTKDialogBar(m_pCommandBars);
    m_pCommandBars->AddCommandBar(pBar);
    ASSERT_TRUE(m_pCommandBars->FloatCommandBar(pBar));
    // From 120 x 100 the pointer first goes where the bar would be narrower
    // than 50, then back past where it started.
    struct Case {
        const char* name;
        int nHitTest;
        CSize refused;
        CSize taken;
        CRect rcResult;
    } const cases[] = {
        {"right border", HTRIGHT, CSize(-100, 0), CSize(10, 0), CRect(300, 150, 430, 250)},
        {"top left corner", HTTOPLEFT, CSize(90, 0), CSize(-10, -10), CRect(290, 140, 420, 250)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pBar->MoveWindow(300, 150, 120, 100);
        const CPoint ptFrom = ScreenRect(pBar).CenterPoint();
        DragScript script;
        script.MoveTo(ptFrom.x + c.refused.cx, ptFrom.y + c.refused.cy)
            .MoveTo(ptFrom.x + c.taken.cx, ptFrom.y + c.taken.cy)
            .Release();
        pBar->GetDockContext()->BeginStretch(c.nHitTest, ptFrom);
        EXPECT_EQ(ScreenRect(pBar), c.rcResult);
    }
}

// Activates the window and waits until the activation holds: on a loaded
// display a late activation event can move it away again.
bool ActivateAndSettle(HWND hWnd)
{
    return ui_test::PumpUntil([hWnd] {
        if (::GetActiveWindow() != hWnd)
            ::SetActiveWindow(hWnd);
        ui_test::PumpPending();
        return ::GetActiveWindow() == hWnd;
    });
}

TEST_F(DockContextTest, AFloatingBarHidesAndShowsWithItsFramesActivation)
{
    // Another top-level window of the program takes the activation.
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, AfxGetDefaultWndClass(), L"Other", WS_POPUP | WS_VISIBLE, 600, 100, 80, 80,
                               nullptr, nullptr));
    FixedBar* pA = AddBar('A', 100, 20);
    m_pCommandBars->FloatCommandBar(pA);
    pA->MoveWindow(300, 250, 100, 20);
    // A floating pane with an edit, which takes the activation from the
    // frame when the edit takes the focus.
    auto* pPane = new CKTKDialogBar(m_pCommandBars);
    m_pCommandBars->AddCommandBar(pPane);
    ASSERT_TRUE(m_pCommandBars->FloatCommandBar(pPane));
    pPane->MoveWindow(300, 300, 120, 80);
    const HWND hEdit = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 0, 0, 60, 20, pPane->m_hWnd, nullptr,
                                         nullptr, nullptr);
    pPane->SetChildWindow(hEdit);
    for (bool bInPane : {false, true}) {
        for (BOOL bSync : {TRUE, FALSE}) {
            SCOPED_TRACE(testing::Message() << (bInPane ? "the focus in the pane's edit" : "the focus in the frame")
                                            << (bSync ? ", synchronised" : ", not synchronised"));
            m_pCommandBars->GetCommandBarsOptions()->bSyncFloatingBars = bSync;
            ASSERT_TRUE(ActivateAndSettle(m_site.m_hWnd));
            if (bInPane) {
                ::SetFocus(hEdit);
                ui_test::PumpPending();
                ASSERT_EQ(::GetActiveWindow(), pPane->m_hWnd);
            }
            EXPECT_TRUE(pA->IsWindowVisible());
            EXPECT_TRUE(pPane->IsWindowVisible());
            EXPECT_EQ(m_site.m_nCaptionState, TRUE);

            ASSERT_TRUE(ActivateAndSettle(other.m_hWnd));
            EXPECT_EQ(pA->IsWindowVisible() != FALSE, !bSync);
            EXPECT_EQ(pPane->IsWindowVisible() != FALSE, !bSync);
            EXPECT_EQ(m_site.m_nCaptionState, FALSE);

            ASSERT_TRUE(ActivateAndSettle(m_site.m_hWnd));
            EXPECT_TRUE(pA->IsWindowVisible());
            EXPECT_TRUE(pPane->IsWindowVisible());
            EXPECT_EQ(m_site.m_nCaptionState, TRUE);
        }
    }
    other.DestroyWindow();
}

} // namespace
