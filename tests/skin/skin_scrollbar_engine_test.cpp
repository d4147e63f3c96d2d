// The scroll-bar engine: layout and hit testing of edge cases, a framework
// window's own bar (also changed while hidden, then shown), and the tracking
// of a held mouse button on a scroll-bar control (arrow repeat, thumb drag
// snapping back, end messages), and the size grip of a resizable dialog.

#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "canvas.h"
#include "skin_hook_support.h"
#include "skin_window_test_ids.h"
#include "UiTestSupport.h"
#include "framework/Dialog.h"
#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinManagerClass.h"
#include "toolkit/skin/SkinManagerMetrics.h"
#include "toolkit/skin/SkinManagerSchema.h"
#include "toolkit/skin/SkinObjectScrollBar.h"

namespace {

using skin_test::HookedSkinTest;

class SkinScrollBarEngine : public HookedSkinTest {};

// The mask is left at zero. That is enough for CalcScrollBarInfo, which is given the record
// directly, but a caller must set SIF_ALL before passing it to SetScrollInfo, or no field is taken
// over.
SCROLLINFO Range(int nMin, int nMax, UINT nPage, int nPos)
{
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.nMin = nMin;
    si.nMax = nMax;
    si.nPage = nPage;
    si.nPos = nPos;
    return si;
}

// The engine runs without a window: a rectangle and a SCROLLINFO go into CalcScrollBarInfo, and
// the record it fills is then passed to the hit tests and the position look-up. One record is used
// again for each layout, so the later steps depend on the last call.
TEST_F(SkinScrollBarEngine, LayoutAndHitTestsOfEdgeCases)
{
    CKTKSkinObjectFrame engine;
    engine.m_pManager = manager;
    const int arrow = manager->GetMetrics()->m_cyVScroll;
    // The pixel positions below hold for 17-pixel arrows, so the test stops here if the metrics
    // say otherwise.
    ASSERT_EQ(arrow, 17);

    KTK_SKINSCROLLBAR_POSINFO info{};
    info.bVertical = TRUE;
    info.bVisible = TRUE;
    RECT bar = {0, 0, 17, 200};
    SCROLLINFO normal = Range(0, 100, 10, 0);
    engine.CalcScrollBarInfo(&bar, &info, &normal);
    EXPECT_EQ(info.pxUpArrow, 17);
    EXPECT_EQ(info.pxDownArrow, 183);
    EXPECT_EQ(info.pxThumb, 16); // 166 * 10 / 101, raised to at least 16
    EXPECT_EQ(info.pxThumbTop, 17);
    EXPECT_EQ(info.pxTrackRange, 183 - 17 - 16);
    // Each boundary is tested on both sides. Areas include their first pixel and exclude their
    // last: the first arrow covers 0 to 16, the thumb 17 to 32, the track after it 33 to 182 and
    // the second arrow 183 to 199, while 200 is off the bar.
    const struct {
        int y;
        int hit;
    } hits[] = {{0, 60}, {16, 60}, {17, 64}, {32, 64}, {33, 63}, {182, 63}, {183, 61}, {199, 61}, {200, 0}};
    for (const auto& h : hits)
        EXPECT_EQ(engine.HitTestScrollBar(&info, 8, h.y), h.hit) << h.y;
    EXPECT_EQ(engine.HitTestScrollBar(&info, 17, 50), 0);
    // A thumb position above the track is held at the lowest position, and one past its end, as
    // with 183 below, at the highest. That is 100 - 10 + 1 = 91, since the last page has to stay
    // filled.
    EXPECT_EQ(engine.PosFromThumb(&info, 0), 0);
    EXPECT_EQ(engine.PosFromThumb(&info, 17 + info.pxTrackRange / 2), 46); // 91 * 75 / 150, rounded
    EXPECT_EQ(engine.PosFromThumb(&info, 183), 91);

    // At the highest position the thumb ends exactly at the second arrow, covering 167 to 182. A
    // point at 100 now lies in the track before it.
    SCROLLINFO atEnd = Range(0, 100, 10, 91);
    engine.CalcScrollBarInfo(&bar, &info, &atEnd);
    EXPECT_EQ(info.pxThumbBottom, 183);
    EXPECT_EQ(engine.HitTestScrollBar(&info, 8, 100), 62);

    // A page as large as the range: the thumb sits one pixel before the track.
    SCROLLINFO full = Range(0, 9, 10, 0);
    engine.CalcScrollBarInfo(&bar, &info, &full);
    EXPECT_EQ(info.pxThumbTop, 16);

    // Shorter than two arrows: two half-length arrows and no track.
    RECT shortBar = {0, 0, 17, 20};
    engine.CalcScrollBarInfo(&shortBar, &info, &normal);
    // 20 / 2 = 10, so the second arrow starts where the first one ends and no pixel between them
    // is without an owner.
    EXPECT_EQ(info.pxUpArrow, 10);
    EXPECT_EQ(info.pxDownArrow, 10);
    EXPECT_EQ(info.pxTrackRange, 0);
    EXPECT_EQ(engine.HitTestScrollBar(&info, 8, 9), 60);
    EXPECT_EQ(engine.HitTestScrollBar(&info, 8, 10), 61);

    // The layout is still in the record, but a hidden bar must not answer to the mouse, even where
    // an arrow would be.
    info.bVisible = FALSE;
    EXPECT_EQ(engine.HitTestScrollBar(&info, 8, 5), 0);
}

TEST_F(SkinScrollBarEngine, AFrameworkWindowsOwnBarIsSkinned)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), L"", WS_OVERLAPPEDWINDOW | WS_VSCROLL, 50, 50, 300, 200,
                             nullptr, nullptr));
    // The object is already attached when CreateEx returns, and the window is not subclassed for
    // it.
    auto frame = dynamic_cast<CKTKSkinObjectFrame*>(ObjectOf(wnd.m_hWnd));
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->IsSubclassed());
    EXPECT_TRUE(frame->m_spi[SB_VERT].bVisible);
    EXPECT_FALSE(frame->m_spi[SB_HORZ].bVisible);

    CRect borders = frame->GetFrameBorders();
    CRect rcWindow;
    wnd.GetWindowRect(&rcWindow);
    CRect rcClient;
    wnd.GetClientRect(&rcClient);
    // The client area gives way to the skin's own borders plus one 17-pixel bar. Were the system's
    // sizes used, the bar and the client area would overlap or leave a gap.
    EXPECT_EQ(rcWindow.Width() - rcClient.Width(), borders.left + borders.right + 17);

    SCROLLINFO si = Range(0, 100, 10, 50);
    si.fMask = SIF_ALL;
    wnd.SetScrollInfo(SB_VERT, &si, TRUE);
    Canvas canvas(rcWindow.Width(), rcWindow.Height());
    // The window was not made visible, so its non-client area is printed into the canvas. The
    // record is read after this, once the bar has been laid out and drawn.
    wnd.SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(canvas.Handle()), PRF_NONCLIENT);
    const KTK_SKINSCROLLBAR_POSINFO& bar = frame->m_spi[SB_VERT];
    EXPECT_EQ(bar.rcBar.left, rcWindow.Width() - borders.right - 17);
    EXPECT_EQ(bar.nPos, 50);
    // The skin's bar where the system's would be: drawn as the schema draws
    // that record.
    Canvas expected(rcWindow.Width(), rcWindow.Height());
    // Drawing takes a pointer it may write through, so it gets a copy and the window's own record
    // stays as it was.
    KTK_SKINSCROLLBAR_POSINFO copy = bar;
    manager->GetSchema()->DrawScrollBar(&expected.Dc(), frame, &copy);
    // One sample each from the first arrow, the thumb and the second arrow, 8 pixels across the
    // bar.
    for (int y : {static_cast<int>(bar.rcBar.top) + 3, bar.pxThumbTop + 2, static_cast<int>(bar.rcBar.bottom) - 3})
        EXPECT_EQ(canvas.At(bar.rcBar.left + 8, y), expected.At(bar.rcBar.left + 8, y)) << y;
    // RGB(1, 2, 3) is the colour of a canvas pixel nobody has drawn on. Without this check two
    // blank canvases would pass as equal.
    EXPECT_NE(canvas.At(bar.rcBar.left + 8, bar.rcBar.top + 3), RGB(1, 2, 3));
    wnd.DestroyWindow();
}

// A hidden window need not keep its record current at once; it has to be right after the window is
// shown and its frame redrawn. Once visible, SetScrollInfo alone must update the record, which is
// why the second half has no redraw.
TEST_F(SkinScrollBarEngine, ABarChangedWhileItsWindowIsHiddenIsCurrentOnceShownAndFollowsAtOnceWhenVisible)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), L"", WS_OVERLAPPEDWINDOW | WS_VSCROLL, 50, 50, 300, 200,
                             nullptr, nullptr));
    auto frame = dynamic_cast<CKTKSkinObjectFrame*>(ObjectOf(wnd.m_hWnd));
    ASSERT_NE(frame, nullptr);
    SCROLLINFO si = Range(0, 100, 10, 30);
    si.fMask = SIF_ALL;
    wnd.SetScrollInfo(SB_VERT, &si, TRUE);
    wnd.ShowWindow(SW_SHOWNOACTIVATE);
    wnd.RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(frame->m_spi[SB_VERT].nPos, 30);

    si.nPos = 70;
    wnd.SetScrollInfo(SB_VERT, &si, TRUE);
    EXPECT_EQ(frame->m_spi[SB_VERT].nPos, 70);
    wnd.DestroyWindow();
}

// A parent that records the scroll messages of its control.
struct ScrollMessage {
    int code;
    int pos;
    DWORD tick;
};
// Global because the window procedure is a plain callback with no way to reach the test's objects.
std::vector<ScrollMessage> g_scrolls;

LRESULT CALLBACK ScrollParentProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_VSCROLL) {
        // The position travels in 16 bits and is widened as a signed value. The time is taken on
        // arrival, so a test can measure the gaps between messages.
        g_scrolls.push_back({LOWORD(wParam), static_cast<short>(HIWORD(wParam)), ::GetTickCount()});
        return 0;
    }
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

// Owns a visible popup parent and a vertical scroll bar in it, 17 by 200 pixels, with range 0 to
// 100, page 10 and position 30.
class ScrollBarControl {
public:
    ScrollBarControl()
    {
        // The class is registered again for each object. Registering a name that is already taken
        // fails, but the class from the first time remains and the window is created from it.
        WNDCLASSW wc = {};
        wc.lpfnWndProc = &ScrollParentProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"SkinTestScrollParent";
        ::RegisterClassW(&wc);
        parent = ::CreateWindowExW(WS_EX_TOOLWINDOW, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 100, 100, 100, 220,
                                   nullptr, nullptr, wc.hInstance, nullptr);
        control = ::CreateWindowExW(0, L"ScrollBar", L"", WS_CHILD | WS_VISIBLE | SBS_VERT, 10, 10, 17, 200, parent,
                                    nullptr, nullptr, nullptr);
        SCROLLINFO si = Range(0, 100, 10, 30);
        si.fMask = SIF_ALL;
        ::SetScrollInfo(control, SB_CTL, &si, TRUE);
        // Messages from creation and set-up are worked off first and then dropped from the record,
        // so a test sees just what its own input causes.
        ui_test::PumpPending();
        g_scrolls.clear();
    }
    // Destroying the parent destroys the scroll bar with it.
    ~ScrollBarControl() { ::DestroyWindow(parent); }
    // A copy would destroy the same parent twice.
    ScrollBarControl(const ScrollBarControl&) = delete;
    ScrollBarControl& operator=(const ScrollBarControl&) = delete;

    HWND parent = nullptr;
    HWND control = nullptr;
};

// Ends the held click from inside the tracking. A timer goes on firing until it is killed, so it
// is killed first to send a single release. The release goes to the window with the capture, and
// nothing is sent if there is none.
VOID CALLBACK ReleaseButton(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    HWND capture = ::GetCapture();
    if (capture)
        ::PostMessageW(capture, WM_LBUTTONUP, 0, MAKELPARAM(8, 195));
}

TEST_F(SkinScrollBarEngine, AHeldArrowScrollsAtOnceThenRepeatsByTimer)
{
    ScrollBarControl bar;
    auto object = dynamic_cast<CKTKSkinObjectScrollBar*>(ObjectOf(bar.control));
    ASSERT_NE(object, nullptr);
    POINT arrow = {8, 195};
    POINT screen = arrow;
    ::ClientToScreen(bar.control, &screen);
    ::SetCursorPos(screen.x, screen.y);
    // With a double-click time of 500 ms the first repeat is due after 400 ms and the release
    // comes after 400 + 150 = 550 ms, which leaves room for at least one repeat. The timer must be
    // set before the button message, since that call returns only when the tracking is over.
    const UINT repeatAfter = ::GetDoubleClickTime() * 4 / 5;
    ::SetTimer(nullptr, 0, repeatAfter + ::GetDoubleClickTime() / 10 * 3, &ReleaseButton);

    const DWORD start = ::GetTickCount();
    ::SendMessageW(bar.control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(arrow.x, arrow.y));
    ASSERT_GE(g_scrolls.size(), 3u);
    EXPECT_EQ(g_scrolls.front().code, SB_LINEDOWN);
    // The first step must not wait for the repeat delay.
    EXPECT_LT(g_scrolls.front().tick - start, repeatAfter / 2);
    EXPECT_EQ(g_scrolls[1].code, SB_LINEDOWN);
    // The 20 ms make up for the coarse steps of the tick count, which could make the gap look
    // shorter than it was.
    EXPECT_GE(g_scrolls[1].tick - start + 20, repeatAfter);
    EXPECT_EQ(g_scrolls.back().code, SB_ENDSCROLL);
    // No trace of the tracking may remain, or the next paint would show a hot arrow and the next
    // click would find a drag still going on.
    EXPECT_EQ(object->m_spiCtl.nHotPart, 0);
    EXPECT_EQ(object->m_pSBTrack, nullptr);
}

TEST_F(SkinScrollBarEngine, AThumbDraggedFarOffSnapsBackAndEndsWhereItWasLastSent)
{
    ScrollBarControl bar;
    auto object = dynamic_cast<CKTKSkinObjectScrollBar*>(ObjectOf(bar.control));
    ASSERT_NE(object, nullptr);
    ::InvalidateRect(bar.control, nullptr, FALSE);
    ::UpdateWindow(bar.control);
    // A reference to the live record, which the forced paint above has brought up to date, so the
    // thumb is looked up where it was really drawn.
    const KTK_SKINSCROLLBAR_POSINFO& info = object->m_spiCtl;
    const int thumb = (info.pxThumbTop + info.pxThumbBottom) / 2;
    ASSERT_EQ(object->HitTestScrollBar(&info, 8, thumb), 64);

    // The moves and the release are posted first and wait in the queue; the button message is then
    // sent, and its tracking takes them out in order. Marking the left button as down in the
    // thread's key state makes the button count as held during that time, though nobody presses
    // it.
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_LBUTTON] = 0x80;
    ::SetKeyboardState(keys);
    ::PostMessageW(bar.control, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(8, thumb + 40));
    ::PostMessageW(bar.control, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(8 + 17 * 9, thumb + 40));
    ::PostMessageW(bar.control, WM_LBUTTONUP, 0, MAKELPARAM(8 + 17 * 9, thumb + 40));
    ::SendMessageW(bar.control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, thumb));
    keys[VK_LBUTTON] = 0;
    ::SetKeyboardState(keys);

    // In order: the position at the press, the move of 40 pixels along the bar, the snap back when
    // the mouse is nine bar widths to the side, the final position, and the end. The final
    // position repeats the last one sent, 30, and not the one under the mouse.
    ASSERT_EQ(g_scrolls.size(), 5u);
    EXPECT_EQ(g_scrolls[0].code, SB_THUMBTRACK);
    EXPECT_EQ(g_scrolls[0].pos, 30);
    EXPECT_EQ(g_scrolls[1].code, SB_THUMBTRACK);
    EXPECT_GT(g_scrolls[1].pos, 30);
    EXPECT_EQ(g_scrolls[2].code, SB_THUMBTRACK);
    EXPECT_EQ(g_scrolls[2].pos, 30);
    EXPECT_EQ(g_scrolls[3].code, SB_THUMBPOSITION);
    EXPECT_EQ(g_scrolls[3].pos, 30);
    EXPECT_EQ(g_scrolls[4].code, SB_ENDSCROLL);
    EXPECT_NE(::GetCapture(), bar.control);
}

TEST_F(SkinScrollBarEngine, TheResizableDialogsSizeGripDrawsTheSkinGripper)
{
    CDialog dlg;
    ASSERT_TRUE(ui_test::ShowModeless(dlg, IDD_SKIN_TEST_RESIZABLE));
    HWND grip = ::GetDlgItem(dlg.m_hWnd, IDC_SKIN_TEST_GRIP);
    ASSERT_NE(dynamic_cast<CKTKSkinObjectScrollBar*>(ObjectOf(grip)), nullptr);
    CRect rc;
    ::GetClientRect(grip, &rc);
    Canvas printed(rc.Width(), rc.Height());
    ::SendMessageW(grip, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(printed.Handle()), PRF_CLIENT);

    // The expected picture is built by hand: the face colour, then part 10 of the scroll bar, the
    // size box, in state 1.
    Canvas expected(rc.Width(), rc.Height());
    expected.Dc().FillSolidRect(&rc, manager->GetSchema()->GetFaceColor());
    manager->GetSkinClass(L"SCROLLBAR")->DrawThemeBackground(&expected.Dc(), 10, 1, &rc);
    // Two counts over all pixels. The second proves that the gripper really shows on the face
    // colour; otherwise two plain areas would match and the test would say nothing.
    int differing = 0;
    int gripper = 0;
    for (int y = 0; y < rc.Height(); y++) {
        for (int x = 0; x < rc.Width(); x++) {
            differing += printed.At(x, y) != expected.At(x, y);
            gripper += expected.At(x, y) != manager->GetSchema()->GetFaceColor();
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(gripper, 0);
    dlg.DestroyWindow();
}

} // namespace
