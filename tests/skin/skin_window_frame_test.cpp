// The skinned frame on real windows: client area, printed frame pixels,
// hit testing, caption-button tracking, button sets, region and control
// colours, and a shown dialog on the screen.

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <vector>

#include "canvas.h"
#include "skin_hook_support.h"
#include "skin_window_test_ids.h"
#include "UiTestSupport.h"
#include "framework/Dialog.h"
#include "toolkit/skin/SkinApiHook.h"
#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinManagerMetrics.h"
#include "toolkit/skin/SkinManagerSchema.h"
#include "toolkit/skin/SkinObjectFrame.h"

namespace skin_window_frame_test {

namespace {

using skin_test::HookedSkinTest;
using skin_test::PlainWindow;

// Cell colours of the NormalBlue frame images: active, inactive.
const COLORREF kCaption[] = {RGB(0, 84, 227), RGB(122, 150, 223)};
const COLORREF kFrameLeft[] = {RGB(0, 70, 240), RGB(110, 140, 220)};
const COLORREF kFrameRight[] = {RGB(0, 60, 230), RGB(100, 130, 210)};
const COLORREF kFrameBottom[] = {RGB(0, 50, 220), RGB(90, 120, 200)};

// A shown window that records the system commands it gets instead of
// carrying them out.
std::vector<WPARAM> g_sysCommands;

// A message posted while a caption button is held notes the frame's hot
// and pressed buttons at that moment.
constexpr UINT kProbeButtons = WM_APP + 1;
// A copy of the frame's state taken inside the window procedure, since the test itself is stuck in
// the press at that time. The button pointers are kept to be compared and are not followed,
// because a style change may have replaced the buttons by then.
struct HeldButtons {
    const void* hot;
    const void* pressed;
    bool captured;
};
// While this is null a probe message falls through to the default procedure. The tests set it
// before they post a probe and clear it before they destroy the window, so it does not outlive the
// frame.
CKTKSkinObjectFrame* g_probedFrame = nullptr;
std::vector<HeldButtons> g_heldButtons;
// Posted with a window style and a client point: the window takes the
// style (its frame is painted after), then is probed and released there.
constexpr UINT kChangeStyle = WM_APP + 2;
// Posted with a window in wParam, which takes the capture.
constexpr UINT kTakeCapture = WM_APP + 3;

// Stands in for a program's window procedure during a held press. Its private messages are posted
// before the press starts and are then handled by the loop that the press runs, which lets a test
// act and look in the middle of it.
LRESULT CALLBACK RecordingProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SYSCOMMAND) {
        // Returning without the default handling keeps SC_CLOSE from destroying the window and
        // SC_KEYMENU from starting a menu loop.
        g_sysCommands.push_back(wParam);
        return 0;
    }
    if (message == kProbeButtons && g_probedFrame) {
        // The capture is noted along with the buttons because it tells whether the press is still
        // going on.
        g_heldButtons.push_back(
            {g_probedFrame->m_pHotButton, g_probedFrame->m_pPressedButton, ::GetCapture() == hWnd});
        return 0;
    }
    // The style is set at once, while the probe and the release are posted and so come in that
    // order on a later turn of the message loop. If the press has ended by then, they stay in the
    // queue until the test pumps it.
    if (message == kChangeStyle) {
        ::SetWindowLongPtrW(hWnd, GWL_STYLE, static_cast<LONG_PTR>(wParam));
        ::PostMessageW(hWnd, kProbeButtons, 0, 0);
        ::PostMessageW(hWnd, WM_LBUTTONUP, 0, lParam);
        return 0;
    }
    // Taking the capture makes the system tell the window that held it, and that is what has to
    // end the press.
    if (message == kTakeCapture) {
        ::SetCapture(reinterpret_cast<HWND>(wParam));
        return 0;
    }
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

// Later calls try to register the class again; that fails harmlessly, as the first registration
// still serves, so the result is not looked at. The window starts hidden unless the style asks
// otherwise.
HWND CreateRecordingWindow(DWORD style, DWORD exStyle)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &RecordingProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"SkinTestRecordingWindow";
    ::RegisterClassW(&wc);
    return ::CreateWindowExW(exStyle, wc.lpszClassName, L"", style, 60, 60, 300, 200, nullptr, nullptr, wc.hInstance,
                             nullptr);
}

// Two threads of their own, each with a window shown without activation
// (activation would paint frames across threads at moments of its own):
// one, asked from another thread for the message given, lets the other
// draw its frame meanwhile and notes whether that drawing could finish.
constexpr DWORD kOtherDrawingMs = 2000;

// Carries the hand-over between three threads: both windows report ready, the asked thread sets
// drawNow, the drawer paints and sets drawn. The events are manual-reset, so one that is set
// before anyone waits for it is not lost. The destructor closes them, so both threads must have
// ended before it runs.
struct AskedWhileDrawing {
    UINT message = 0;
    HWND asked = nullptr;
    HANDLE created = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE drawerReady = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE drawNow = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE drawn = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // Tells apart a question that never came from one during which the other thread could not
    // draw; drewMeanwhile is false in both cases.
    bool waited = false;
    bool drewMeanwhile = false;

    ~AskedWhileDrawing()
    {
        for (HANDLE event : {created, drawerReady, drawNow, drawn})
            ::CloseHandle(event);
    }
};

// The window procedure and both threads reach the shared state through this pointer. It is set
// before the threads start and cleared once they have been waited for.
AskedWhileDrawing* g_asked = nullptr;

LRESULT CALLBACK AskedWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // InSendMessage is true for a message sent by another thread, which leaves out the questions
    // this thread asks its own window. With waited, just the first such question is held up.
    if (g_asked && message == g_asked->message && ::InSendMessage() && !g_asked->waited) {
        g_asked->waited = true;
        ::SetEvent(g_asked->drawNow);
        // This thread blocks without handling messages, so the drawer has to finish by itself. If
        // the asking thread held the drawing lock, the drawer would be stuck and the wait would
        // run out after 2000 ms. The result is then false and the question is answered after all,
        // so the test fails instead of hanging.
        g_asked->drewMeanwhile = ::WaitForSingleObject(g_asked->drawn, kOtherDrawingMs) == WAIT_OBJECT_0;
    }
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

// Runs the asked window. It is shown and painted before created is set, so its first painting is
// over when the test begins. The window is also destroyed here, because a window can be destroyed
// by its own thread alone.
DWORD WINAPI AskedWindowThread(LPVOID)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &AskedWindowProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"SkinTestAskedWindow";
    ::RegisterClassW(&wc);
    g_asked->asked = ::CreateWindowExW(0, wc.lpszClassName, L"Asked", WS_OVERLAPPEDWINDOW, 700, 100, 300, 200, nullptr,
                                       nullptr, wc.hInstance, nullptr);
    ::ShowWindow(g_asked->asked, SW_SHOWNOACTIVATE);
    ::UpdateWindow(g_asked->asked);
    ::SetEvent(g_asked->created);
    MSG msg;
    // Comparing with 0 ends the loop on WM_QUIT, which the test posts to this thread, and also on
    // the error result of -1.
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0)
        ::DispatchMessageW(&msg);
    ::DestroyWindow(g_asked->asked);
    return 0;
}

// Everything but the one redraw is done before drawerReady is set, so the time between drawNow and
// drawn is the frame drawing itself. RDW_UPDATENOW makes RedrawWindow paint before it returns;
// without it, drawn could be set with nothing drawn yet.
DWORD WINAPI DrawingThread(LPVOID)
{
    PlainWindow window(WS_OVERLAPPEDWINDOW, 0, 200, 150);
    ::ShowWindow(window.hwnd(), SW_SHOWNOACTIVATE);
    ::UpdateWindow(window.hwnd());
    ::SetEvent(g_asked->drawerReady);
    ::WaitForSingleObject(g_asked->drawNow, INFINITE);
    ::RedrawWindow(window.hwnd(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    ::SetEvent(g_asked->drawn);
    return 0;
}

// A window on a thread of its own that answers no message until released;
// it notes whether it had been released before the question returned.
constexpr DWORD kSilentMs = 5000;

// Shared by the test and the silent thread. hwnd is written before created is set and read after
// that event was waited for. The thread must have ended before this object goes, as it uses both
// events and the flag.
struct SilentWindow {
    HWND hwnd = nullptr;
    HANDLE created = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // Atomic because the test reads it while the thread may be writing it.
    std::atomic<bool> answering{false};

    ~SilentWindow()
    {
        for (HANDLE event : {created, release})
            ::CloseHandle(event);
    }
};

// The wait for release has a limit, so a question that does wait for this thread still gets its
// answer after 5000 ms. The test then sees answering set and fails, where an endless wait would
// hang it.
DWORD WINAPI SilentWindowThread(LPVOID pParam)
{
    auto* silent = static_cast<SilentWindow*>(pParam);
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &::DefWindowProcW;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"SkinTestSilentWindow";
    ::RegisterClassW(&wc);
    silent->hwnd = ::CreateWindowExW(0, wc.lpszClassName, L"Silent", WS_OVERLAPPEDWINDOW, 700, 100, 300, 200,
                                     nullptr, nullptr, wc.hInstance, nullptr);
    ::SetEvent(silent->created);
    ::WaitForSingleObject(silent->release, kSilentMs);
    // Set before the first message is taken, so no answer can leave this thread while the flag is
    // still false.
    silent->answering = true;
    MSG msg;
    // PeekMessage also delivers messages sent from other threads, so a question still pending is
    // answered here before the window goes.
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageW(&msg);
    ::DestroyWindow(silent->hwnd);
    return 0;
}

class SkinWindowFrame : public HookedSkinTest {
protected:
    // Null for a window without a frame object, including one whose skin object is of another
    // kind.
    CKTKSkinObjectFrame* FrameOf(HWND hWnd) { return dynamic_cast<CKTKSkinObjectFrame*>(ObjectOf(hWnd)); }
};

TEST_F(SkinWindowFrame, ClientAreaAndPrintedFrameFollowTheSkin)
{
    // Without a system menu and a title, the middle of the caption is plain background, and the
    // samples below cannot hit a button or a letter.
    PlainWindow window(WS_OVERLAPPEDWINDOW & ~WS_SYSMENU, 0, 300, 200, L"");
    CKTKSkinObjectFrame* frame = FrameOf(window.hwnd());
    ASSERT_NE(frame, nullptr);
    // The schema works out the borders from the styles alone. The real window must then agree with
    // them in its client origin and its client size.
    CRect borders;
    manager->GetSchema()->CalcFrameBorders(&borders, WS_OVERLAPPEDWINDOW & ~WS_SYSMENU, WS_EX_WINDOWEDGE);

    CRect rcWindow;
    ::GetWindowRect(window.hwnd(), &rcWindow);
    // The client origin in screen coordinates, less the window's corner, gives the left and top
    // borders as the window really has them.
    CPoint origin(0, 0);
    ::ClientToScreen(window.hwnd(), &origin);
    EXPECT_EQ(origin.x - rcWindow.left, borders.left);
    EXPECT_EQ(origin.y - rcWindow.top, borders.top);
    CRect rcClient;
    ::GetClientRect(window.hwnd(), &rcClient);
    EXPECT_EQ(rcWindow.Width() - rcClient.Width(), borders.left + borders.right);
    EXPECT_EQ(rcWindow.Height() - rcClient.Height(), borders.top + borders.bottom);
    EXPECT_TRUE(frame->HasRegion());

    const int w = rcWindow.Width();
    const int h = rcWindow.Height();
    // The cell is the index into the colour arrays: 0 for active, 1 for inactive. The state is set
    // by message, so the window need not really be activated.
    for (int cell : {0, 1}) {
        SCOPED_TRACE(cell);
        if (cell == 1)
            ::SendMessageW(window.hwnd(), WM_NCACTIVATE, FALSE, 0);
        else
            ::SendMessageW(window.hwnd(), WM_NCACTIVATE, TRUE, 0);
        // The canvas has the window's full size because non-client printing counts from the
        // window's corner, not from the client area's.
        Canvas canvas(w, h);
        ::SendMessageW(window.hwnd(), WM_PRINT, reinterpret_cast<WPARAM>(canvas.Handle()), PRF_NONCLIENT);
        // The samples keep a pixel away from the outer edge: with w = 300 the right border is read
        // at 298. The caption is read near its top and near its bottom, so a background that fills
        // only part of it is noticed.
        EXPECT_EQ(canvas.At(w / 2, 1), kCaption[cell]);
        EXPECT_EQ(canvas.At(w / 2, borders.top - 2), kCaption[cell]);
        EXPECT_EQ(canvas.At(1, h / 2), kFrameLeft[cell]);
        EXPECT_EQ(canvas.At(w - 2, h / 2), kFrameRight[cell]);
        EXPECT_EQ(canvas.At(w / 2, h - 2), kFrameBottom[cell]);
        // Only the non-client part was asked for, so the centre of the client area must show none
        // of the frame's colours.
        EXPECT_EQ(canvas.At(w / 2, h / 2), RGB(1, 2, 3));
    }
}

// Any process may send WM_PRINT without a DC; a frame with scroll bars to
// draw leaves it alone and still prints into a real DC afterwards.
TEST_F(SkinWindowFrame, APrintRequestWithoutADCIsIgnored)
{
    PlainWindow window(WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL, 0, 300, 200, L"");
    ASSERT_NE(FrameOf(window.hwnd()), nullptr);
    // Each bar gets a range from 0 to 100 and is then shown, so that the frame really has scroll
    // bars to draw in the requests below.
    for (int bar : {SB_HORZ, SB_VERT}) {
        ::SetScrollRange(window.hwnd(), bar, 0, 100, FALSE);
        ::ShowScrollBar(window.hwnd(), bar, TRUE);
    }
    // A wParam of 0 is the missing DC. The three flag sets cover the frame alone, the frame with
    // the client area, and the client area alone, as each may take another way through the drawing
    // code.
    for (LPARAM flags : {LPARAM(PRF_NONCLIENT), LPARAM(PRF_NONCLIENT | PRF_CLIENT), LPARAM(PRF_CLIENT)}) {
        SCOPED_TRACE(flags);
        EXPECT_EQ(::SendMessageW(window.hwnd(), WM_PRINT, 0, flags), 0);
        EXPECT_TRUE(::IsWindow(window.hwnd()));
    }
    CRect rcWindow;
    ::GetWindowRect(window.hwnd(), &rcWindow);
    ::SendMessageW(window.hwnd(), WM_NCACTIVATE, TRUE, 0);
    // The caption pixel shows that the requests without a DC left the frame able to draw.
    Canvas canvas(rcWindow.Width(), rcWindow.Height());
    ::SendMessageW(window.hwnd(), WM_PRINT, reinterpret_cast<WPARAM>(canvas.Handle()), PRF_NONCLIENT);
    EXPECT_EQ(canvas.At(rcWindow.Width() / 2, 1), kCaption[0]);
}

TEST_F(SkinWindowFrame, HitTestsFindTheSkinButtonsNotTheSystemOnes)
{
    PlainWindow window(WS_OVERLAPPEDWINDOW, 0, 300, 200, L"");
    CKTKSkinObjectFrame* frame = FrameOf(window.hwnd());
    ASSERT_NE(frame, nullptr);
    ::SendMessageW(window.hwnd(), WM_NCPAINT, 1, 0);
    // The frame is painted before its buttons are read. The count covers close, maximize and
    // minimize, with close at index 0.
    ASSERT_EQ(frame->GetCaptionButtonCount(), 3);
    CRect rcWindow;
    ::GetWindowRect(window.hwnd(), &rcWindow);
    CRect rcClose = frame->GetCaptionButton(0)->m_rcButton;
    // Button rectangles are relative to the window while hit testing takes screen points, so the
    // window's corner has to be added.
    CPoint closeCentre = rcClose.CenterPoint() + rcWindow.TopLeft();
    EXPECT_EQ(::SendMessageW(window.hwnd(), WM_NCHITTEST, 0, MAKELPARAM(closeCentre.x, closeCentre.y)), HTCLOSE);

    // Where the system would put its own close button, outside the skin's.
    auto systemDefWindowProc = KTKSkinFunctionCast<WNDPROC>(
        KTKSkinSystemGetProcAddress(::GetModuleHandleA("USER32.DLL"), "DefWindowProcW"));
    // A negative x means that nothing has been found, and both loops stop as soon as it changes.
    // The search covers the top 30 rows and the 59 columns at the right edge, for a 300-pixel
    // window columns 299 down to 241.
    CPoint systemClose(-1, -1);
    for (int y = 0; y < 30 && systemClose.x < 0; y++) {
        for (int x = rcWindow.Width() - 1; x > rcWindow.Width() - 60 && systemClose.x < 0; x--) {
            CPoint p(x, y);
            BOOL inSkinButton = FALSE;
            for (int i = 0; i < frame->GetCaptionButtonCount(); i++)
                inSkinButton |= frame->GetCaptionButton(i)->m_rcButton.PtInRect(p);
            // The point is moved to screen coordinates only after the button check, which needs it
            // relative to the window.
            p += rcWindow.TopLeft();
            if (!inSkinButton && systemDefWindowProc(window.hwnd(), WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)) == HTCLOSE)
                systemClose = p;
        }
    }
    // If the skin's buttons covered the system's close button completely, there would be no point
    // to test, so the test must not go on.
    ASSERT_GE(systemClose.x, 0);
    // The system's own answer here is HTCLOSE. Passing it on would let a click on bare caption
    // close the window.
    EXPECT_EQ(::SendMessageW(window.hwnd(), WM_NCHITTEST, 0, MAKELPARAM(systemClose.x, systemClose.y)), HTCAPTION);
}

TEST_F(SkinWindowFrame, AHeldCaptionButtonStaysHotOffItAndSendsItsCommandOnlyWhenReleasedOverIt)
{
    HWND hWnd = CreateRecordingWindow(WS_OVERLAPPEDWINDOW, 0);
    ASSERT_NE(hWnd, nullptr);
    ::ShowWindow(hWnd, SW_SHOWNOACTIVATE);
    ui_test::PumpPending();
    CKTKSkinObjectFrame* frame = FrameOf(hWnd);
    ASSERT_NE(frame, nullptr);
    ::SendMessageW(hWnd, WM_NCPAINT, 1, 0);
    CRect rcWindow;
    ::GetWindowRect(hWnd, &rcWindow);
    CPoint onClose = frame->GetCaptionButton(0)->m_rcButton.CenterPoint() + rcWindow.TopLeft();
    // A point at the left of the caption, well away from the buttons at the right.
    CPoint offClose(rcWindow.left + 40, rcWindow.top + 10);
    // The messages of a held press carry client coordinates, whereas the press itself takes screen
    // ones. The caption lies above the client area, so y is negative here: -15 is packed as 0xFFF1
    // and has to be read back as a signed value. The point is passed by value, so the caller's
    // screen point stays as it is.
    auto clientParam = [hWnd](CPoint screen) {
        ::ScreenToClient(hWnd, &screen);
        return MAKELPARAM(screen.x, screen.y);
    };

    // The address can be compared through both passes, as no style change rebuilds the buttons in
    // this test.
    const void* close = frame->GetCaptionButton(0);
    g_probedFrame = frame;
    for (bool backOn : {false, true}) {
        SCOPED_TRACE(backOn);
        g_sysCommands.clear();
        g_heldButtons.clear();
        // Makes the close button hot first, as a real mouse would. The moves, probes and release
        // are posted before the press is sent, because that call runs its own message loop and
        // does not return until the release has been taken.
        ASSERT_TRUE(frame->HandleNcMouseMove(onClose));
        ::PostMessageW(hWnd, WM_MOUSEMOVE, 0, clientParam(offClose));
        ::PostMessageW(hWnd, kProbeButtons, 0, 0);
        if (backOn) {
            ::PostMessageW(hWnd, WM_MOUSEMOVE, 0, clientParam(onClose));
            ::PostMessageW(hWnd, kProbeButtons, 0, 0);
        }
        ::PostMessageW(hWnd, WM_LBUTTONUP, 0, clientParam(backOn ? onClose : offClose));
        ::SendMessageW(hWnd, WM_NCLBUTTONDOWN, HTCLOSE, MAKELPARAM(onClose.x, onClose.y));
        // Held off the button it stays hot with nothing pressed; back on
        // it it is pressed again.
        ASSERT_EQ(g_heldButtons.size(), backOn ? 2u : 1u);
        EXPECT_EQ(g_heldButtons[0].hot, close);
        EXPECT_EQ(g_heldButtons[0].pressed, nullptr);
        if (backOn) {
            EXPECT_EQ(g_heldButtons[1].hot, close);
            EXPECT_EQ(g_heldButtons[1].pressed, close);
            ASSERT_EQ(g_sysCommands.size(), 1u);
            EXPECT_EQ(g_sysCommands[0], static_cast<WPARAM>(SC_CLOSE));
        } else {
            EXPECT_TRUE(g_sysCommands.empty());
        }
        // However the press ended, it must leave no capture and no button marked, or the next
        // mouse move would start from a stale state.
        EXPECT_NE(::GetCapture(), hWnd);
        EXPECT_EQ(frame->m_pHotButton, nullptr);
        EXPECT_EQ(frame->m_pPressedButton, nullptr);
    }
    g_probedFrame = nullptr;
    ::DestroyWindow(hWnd);
}

// Another window taking the capture ends the press without a command and
// keeps the capture.
TEST_F(SkinWindowFrame, AWindowTakingTheCaptureFromAHeldCaptionButtonKeepsIt)
{
    HWND hWnd = CreateRecordingWindow(WS_OVERLAPPEDWINDOW, 0);
    ASSERT_NE(hWnd, nullptr);
    // The taker belongs to the same thread, so it can be given the capture directly from the
    // recording window's procedure.
    PlainWindow taker(WS_POPUP, 0, 20, 20);
    ::ShowWindow(hWnd, SW_SHOWNOACTIVATE);
    ui_test::PumpPending();
    CKTKSkinObjectFrame* frame = FrameOf(hWnd);
    ASSERT_NE(frame, nullptr);
    ::SendMessageW(hWnd, WM_NCPAINT, 1, 0);
    CRect rcWindow;
    ::GetWindowRect(hWnd, &rcWindow);
    CPoint onClose = frame->GetCaptionButton(0)->m_rcButton.CenterPoint() + rcWindow.TopLeft();

    g_sysCommands.clear();
    // No release is posted this time. The press can end through the loss of the capture alone, and
    // the sent message below returns just when it does.
    ASSERT_TRUE(frame->HandleNcMouseMove(onClose));
    ::PostMessageW(hWnd, kTakeCapture, reinterpret_cast<WPARAM>(taker.hwnd()), 0);
    ::SendMessageW(hWnd, WM_NCLBUTTONDOWN, HTCLOSE, MAKELPARAM(onClose.x, onClose.y));
    // The frame must not release the capture on its way out, since by then it belongs to the other
    // window.
    EXPECT_EQ(::GetCapture(), taker.hwnd());
    EXPECT_TRUE(g_sysCommands.empty());
    EXPECT_EQ(frame->m_pHotButton, nullptr);
    EXPECT_EQ(frame->m_pPressedButton, nullptr);
    ::ReleaseCapture();
    ::DestroyWindow(hWnd);
}

// A style change while the close button is held builds the buttons anew:
// the press goes on with the new close button, or ends when there is none.
TEST_F(SkinWindowFrame, AStyleChangeWhileACaptionButtonIsHeldFindsItAgainOrEndsThePress)
{
    // bKeepsClose says whether the new style still has a close button. Without WS_MAXIMIZEBOX it
    // has one, without WS_SYSMENU it has none.
    const struct {
        const char* name;
        DWORD style;
        bool bKeepsClose;
    } cases[] = {
        {"maximize box taken away", WS_OVERLAPPEDWINDOW & ~WS_MAXIMIZEBOX, true},
        {"system menu taken away", WS_OVERLAPPEDWINDOW & ~WS_SYSMENU, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HWND hWnd = CreateRecordingWindow(WS_OVERLAPPEDWINDOW, 0);
        ASSERT_NE(hWnd, nullptr);
        ::ShowWindow(hWnd, SW_SHOWNOACTIVATE);
        ui_test::PumpPending();
        CKTKSkinObjectFrame* frame = FrameOf(hWnd);
        ASSERT_NE(frame, nullptr);
        ::SendMessageW(hWnd, WM_NCPAINT, 1, 0);
        CRect rcWindow;
        ::GetWindowRect(hWnd, &rcWindow);
        CPoint onClose = frame->GetCaptionButton(0)->m_rcButton.CenterPoint() + rcWindow.TopLeft();
        // The style message hands its lParam on to the release, which takes client coordinates, so
        // the point is converted here.
        CPoint onCloseClient = onClose;
        ::ScreenToClient(hWnd, &onCloseClient);

        g_probedFrame = frame;
        g_sysCommands.clear();
        g_heldButtons.clear();
        // The posted style change is handled inside the loop of the press, so the buttons are
        // rebuilt while one of them is held.
        ASSERT_TRUE(frame->HandleNcMouseMove(onClose));
        ::PostMessageW(hWnd, kChangeStyle, c.style, MAKELPARAM(onCloseClient.x, onCloseClient.y));
        ::SendMessageW(hWnd, WM_NCLBUTTONDOWN, HTCLOSE, MAKELPARAM(onClose.x, onClose.y));
        // When the press ends early, the probe and the release are still in the queue. Pumping
        // them here gives one probe in both cases.
        ui_test::PumpPending();

        ASSERT_EQ(g_heldButtons.size(), 1u);
        EXPECT_EQ(g_heldButtons[0].captured, c.bKeepsClose);
        if (c.bKeepsClose) {
            // The count is checked first, because index 0 is read next.
            ASSERT_GT(frame->GetCaptionButtonCount(), 0);
            // The button is looked up again after the change. The address from before may belong
            // to a button that no longer exists.
            const void* newClose = frame->GetCaptionButton(0);
            EXPECT_EQ(g_heldButtons[0].hot, newClose);
            EXPECT_EQ(g_heldButtons[0].pressed, newClose);
            ASSERT_EQ(g_sysCommands.size(), 1u);
            EXPECT_EQ(g_sysCommands[0], static_cast<WPARAM>(SC_CLOSE));
        } else {
            EXPECT_TRUE(g_sysCommands.empty());
        }
        EXPECT_NE(::GetCapture(), hWnd);
        EXPECT_EQ(frame->m_pHotButton, nullptr);
        EXPECT_EQ(frame->m_pPressedButton, nullptr);
        // Cleared before the window goes, so that no late probe can reach a frame that went with
        // it.
        g_probedFrame = nullptr;
        ::DestroyWindow(hWnd);
    }
}

TEST_F(SkinWindowFrame, ButtonSetsFollowTheWindowState)
{
    // What a caption button is expected to hold: the command it sends, the hit code it answers
    // with and the skin part it is drawn from.
    struct Button {
        UINT command;
        int hitCode;
        int part;
    };
    // The lists start with the close button, as the frame's array does. Restore takes the place of
    // the button it replaces: it has HTMAXBUTTON in a maximized window and HTMINBUTTON in a
    // minimized one, with part 21 in both. A tool window has a close button alone, with a part of
    // its own.
    const struct {
        DWORD style;
        DWORD exStyle;
        std::vector<Button> buttons;
    } cases[] = {
        {WS_OVERLAPPEDWINDOW, 0, {{SC_CLOSE, HTCLOSE, 18}, {SC_MAXIMIZE, HTMAXBUTTON, 17},
                                  {SC_MINIMIZE, HTMINBUTTON, 15}}},
        {WS_OVERLAPPEDWINDOW, WS_EX_TOOLWINDOW, {{SC_CLOSE, HTCLOSE, 19}}},
        {WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_CONTEXTHELP,
         {{SC_CLOSE, HTCLOSE, 18}, {SC_CONTEXTHELP, HTHELP, 23}}},
        // The system keeps the minimised bit once set: that case comes last.
        {WS_OVERLAPPEDWINDOW | WS_MAXIMIZE, 0, {{SC_CLOSE, HTCLOSE, 18}, {SC_RESTORE, HTMAXBUTTON, 21},
                                                {SC_MINIMIZE, HTMINBUTTON, 15}}},
        {WS_OVERLAPPEDWINDOW | WS_MINIMIZE, 0, {{SC_CLOSE, HTCLOSE, 18}, {SC_MAXIMIZE, HTMAXBUTTON, 17},
                                                {SC_RESTORE, HTMINBUTTON, 21}}},
    };
    PlainWindow window(WS_OVERLAPPEDWINDOW, 0, 300, 200, L"");
    CKTKSkinObjectFrame* frame = FrameOf(window.hwnd());
    ASSERT_NE(frame, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.style << " " << c.exStyle);
        ::SetWindowLongPtrW(window.hwnd(), GWL_EXSTYLE, c.exStyle);
        ::SetWindowLongPtrW(window.hwnd(), GWL_STYLE, c.style);
        // The state bits are written straight into the styles, so the window is not really
        // maximized or minimized. The explicit call makes sure that the array matches the current
        // bits before it is read.
        frame->UpdateButtons();
        // The sizes must agree before the loop, which uses the expected list's index on the
        // frame's array.
        ASSERT_EQ(frame->m_arrButtons.GetSize(), static_cast<INT_PTR>(c.buttons.size()));
        for (size_t i = 0; i < c.buttons.size(); i++) {
            EXPECT_EQ(frame->m_arrButtons[i]->m_nCommand, c.buttons[i].command) << i;
            EXPECT_EQ(frame->m_arrButtons[i]->m_nHitCode, c.buttons[i].hitCode) << i;
            EXPECT_EQ(frame->m_arrButtons[i]->m_nPart, c.buttons[i].part) << i;
        }
    }
}

TEST_F(SkinWindowFrame, TheRegionIsKeptForTheSameSizeAndRemadeForANewOne)
{
    PlainWindow window(WS_OVERLAPPEDWINDOW, 0, 300, 200, L"");
    ASSERT_TRUE(FrameOf(window.hwnd())->HasRegion());
    // A 5 by 5 region put in place of the frame's own serves as a marker: as long as it is found,
    // the frame has not made a new one. The system owns a region once it is set, so the test does
    // not delete it.
    CRect rcWindow;
    ::GetWindowRect(window.hwnd(), &rcWindow);
    ::SetWindowRgn(window.hwnd(), ::CreateRectRgn(0, 0, 5, 5), FALSE);
    // The first call sets the size the window already has, which must not lead to a new region.
    const UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
    ::SetWindowPos(window.hwnd(), nullptr, 0, 0, rcWindow.Width(), rcWindow.Height(), flags);
    CRect box;
    // GetWindowRgn copies into a region that must already exist. This one stays the test's own and
    // is deleted at the end.
    HRGN rgn = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(window.hwnd(), rgn), ERROR);
    ::GetRgnBox(rgn, &box);
    EXPECT_EQ(box, CRect(0, 0, 5, 5));

    ::SetWindowPos(window.hwnd(), nullptr, 0, 0, rcWindow.Width() + 20, rcWindow.Height(), flags);
    // The width has grown by 20, so the marker no longer fits and must have been replaced.
    ASSERT_NE(::GetWindowRgn(window.hwnd(), rgn), ERROR);
    ::GetRgnBox(rgn, &box);
    // The new region has to span the whole new width; one kept from before would cut off the added
    // 20 pixels.
    EXPECT_EQ(box.Width(), rcWindow.Width() + 20);
    ::DeleteObject(rgn);
}

// The bits that shape the frame count in either style: a tool-window
// caption or a mirrored layout needs the region made anew, at once.
TEST_F(SkinWindowFrame, AStyleChangeOfAFrameShapeBitRemakesTheRegion)
{
    // remade is the expected outcome of flipping the bit. Accepting files does not change the
    // shape of the frame, so it must leave the region alone.
    const struct {
        const char* name;
        int index;
        LONG_PTR bit;
        bool remade;
    } cases[] = {
        {"thick frame", GWL_STYLE, WS_THICKFRAME, true},
        {"tool window", GWL_EXSTYLE, WS_EX_TOOLWINDOW, true},
        {"right-to-left layout", GWL_EXSTYLE, WS_EX_LAYOUTRTL, true},
        {"accepting files", GWL_EXSTYLE, WS_EX_ACCEPTFILES, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case, so that a bit flipped earlier cannot affect the next one.
        PlainWindow window(WS_OVERLAPPEDWINDOW, 0, 300, 200, L"");
        ASSERT_TRUE(FrameOf(window.hwnd())->HasRegion());
        CRect rcWindow;
        ::GetWindowRect(window.hwnd(), &rcWindow);
        ::SetWindowRgn(window.hwnd(), ::CreateRectRgn(0, 0, 5, 5), FALSE);
        ::SetWindowLongPtrW(window.hwnd(), c.index, ::GetWindowLongPtrW(window.hwnd(), c.index) ^ c.bit);
        // The region is read straight after the style change, with no move or resize between, so
        // the change itself must have remade it.
        CRect box;
        HRGN rgn = ::CreateRectRgn(0, 0, 0, 0);
        ASSERT_NE(::GetWindowRgn(window.hwnd(), rgn), ERROR);
        ::GetRgnBox(rgn, &box);
        ::DeleteObject(rgn);
        // A remade region covers the window from its corner to its full size; otherwise the 5 by 5
        // marker is still in place.
        EXPECT_EQ(box, c.remade ? CRect(0, 0, rcWindow.Width(), rcWindow.Height()) : CRect(0, 0, 5, 5));
    }
}

// Drawing another thread's frame asks that thread for the icon and the
// caption text. That thread may be drawing a frame itself meanwhile, so
// neither question is asked under the lock frame drawing takes: the two
// threads would wait for each other.
TEST_F(SkinWindowFrame, DrawingAnotherThreadsFrameAsksForIconAndTextOutsideTheFrameLock)
{
    // The icon and the text are asked for separately, so each gets its own run with new threads
    // and new events.
    for (UINT message : {WM_GETICON, WM_GETTEXT}) {
        SCOPED_TRACE(message);
        AskedWhileDrawing asked;
        asked.message = message;
        // Must come before the threads are created, as both read it as soon as they run.
        g_asked = &asked;
        // The thread's id is kept because WM_QUIT is posted to the thread and not to a window.
        DWORD askedId = 0;
        HANDLE askedThread = ::CreateThread(nullptr, 0, &AskedWindowThread, nullptr, 0, &askedId);
        HANDLE drawingThread = ::CreateThread(nullptr, 0, &DrawingThread, nullptr, 0, nullptr);
        // Both windows must be up before anything is drawn. Otherwise the painting of their first
        // showing could be taken for the drawing under test.
        ASSERT_EQ(::WaitForSingleObject(asked.created, 5000), WAIT_OBJECT_0);
        ASSERT_EQ(::WaitForSingleObject(asked.drawerReady, 5000), WAIT_OBJECT_0);
        // The call below comes from the test's thread, so drawing this window's frame has to ask
        // the thread that owns it, and the asked procedure sees a message sent from outside.
        ASSERT_NE(FrameOf(asked.asked), nullptr);

        ::DrawMenuBar(asked.asked);
        // Shows that the question really came; without it the next check would say nothing about
        // the lock.
        EXPECT_TRUE(asked.waited);
        EXPECT_TRUE(asked.drewMeanwhile);

        ::SetEvent(asked.drawNow);
        ::PostThreadMessageW(askedId, WM_QUIT, 0, 0);
        // The lines above set drawNow once more, which frees the drawer if no question ever came,
        // and end the asked thread's message loop. Both threads have to finish before the shared
        // state and its events go out of scope.
        for (HANDLE thread : {askedThread, drawingThread}) {
            EXPECT_EQ(::WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
            ::CloseHandle(thread);
        }
        g_asked = nullptr;
    }
}

// A frame drawn from another thread does not wait for a window whose
// thread does not answer: the caption shows the default icon.
TEST_F(SkinWindowFrame, AnotherThreadsSilentWindowIsNotWaitedForItsIcon)
{
    SilentWindow silent;
    HANDLE thread = ::CreateThread(nullptr, 0, &SilentWindowThread, &silent, 0, nullptr);
    // hwnd is filled in by the other thread and may be read only after this wait.
    ASSERT_EQ(::WaitForSingleObject(silent.created, 5000), WAIT_OBJECT_0);
    ASSERT_NE(silent.hwnd, nullptr);

    // The window's thread is blocked at this point, so an icon can come back in time only if the
    // question gives up on it and falls back to the default.
    EXPECT_EQ(CKTKSkinManagerSchema::GetWindowIcon(silent.hwnd, TRUE), ::LoadIcon(nullptr, IDI_WINLOGO));
    // Read right after the call: if the flag is set, the call lasted until the thread began to
    // take messages.
    EXPECT_FALSE(silent.answering) << "the question waited for the window's thread";

    ::SetEvent(silent.release);
    // The limit is longer than the thread's own wait of 5000 ms, so the thread has time to end
    // even if it was not released early.
    EXPECT_EQ(::WaitForSingleObject(thread, kSilentMs + 5000), WAIT_OBJECT_0);
    ::CloseHandle(thread);
}

TEST_F(SkinWindowFrame, ADialogShowsTheSkinCaptionAndGivesStaticsTheFaceBrush)
{
    CDialog dlg;
    ASSERT_TRUE(ui_test::ShowModeless(dlg, IDD_SKIN_TEST_DIALOG));
    CKTKSkinObjectFrame* frame = FrameOf(dlg.m_hWnd);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetDialogKind(), KTK_SKIN_FRAME_DIALOG);

    HWND hStatic = ::GetDlgItem(dlg.m_hWnd, IDC_SKIN_TEST_STATIC);
    // The message takes the control's DC in wParam and its window in lParam, as the system would
    // send it to the dialog.
    HDC hdc = ::GetDC(hStatic);
    LRESULT brush = dlg.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hdc),
                                    reinterpret_cast<LPARAM>(hStatic));
    ::ReleaseDC(hStatic, hdc);
    // The handles themselves are compared: the dialog hands out the brush kept by the metrics and
    // not a copy, so the test must not delete it.
    EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), manager->GetMetrics()->m_brushDialog);

    // The caption as the window shows it, active or not: read from the
    // window itself, which another test program's window on the shared
    // display may cover.
    ::RedrawWindow(dlg.m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    ui_test::PumpPending();
    CRect rcWindow;
    ::GetWindowRect(dlg.m_hWnd, &rcWindow);
    // A window DC starts at the window's corner, so the caption is read at half the window's
    // width, two rows down, without the window's place on the screen.
    HDC window = ::GetWindowDC(dlg.m_hWnd);
    COLORREF caption = ::GetPixel(window, rcWindow.Width() / 2, 2);
    ::ReleaseDC(dlg.m_hWnd, window);
    // Whether the dialog is active depends on the other windows on the display, so either caption
    // colour will do.
    EXPECT_TRUE(caption == kCaption[0] || caption == kCaption[1]) << std::hex << caption;
    dlg.DestroyWindow();
}

TEST_F(SkinWindowFrame, AltPressedAloneOverAWindowWithAMenuSendsOneKeyMenu)
{
    HWND hWnd = CreateRecordingWindow(WS_OVERLAPPEDWINDOW, 0);
    ASSERT_NE(hWnd, nullptr);
    // Once set, the menu belongs to the window and is destroyed with it.
    HMENU menu = ::CreateMenu();
    ::AppendMenuW(menu, MF_STRING, 100, L"&File");
    ::SetMenu(hWnd, menu);
    g_sysCommands.clear();
    // The scan code goes into bits 16 to 23 of lParam. The press adds a repeat count of 1 and the
    // Alt bit, 0x20000001. The release also sets the previous-state and transition bits, which
    // gives 0xE0000001.
    const LPARAM altScan = static_cast<LPARAM>(::MapVirtualKeyW(VK_MENU, MAPVK_VK_TO_VSC)) << 16;
    ::SendMessageW(hWnd, WM_SYSKEYDOWN, VK_MENU, altScan | 0x20000001);
    // The press alone must send nothing, because Alt may still turn into a key combination. The
    // command comes with the release.
    EXPECT_TRUE(g_sysCommands.empty());
    ::SendMessageW(hWnd, WM_SYSKEYUP, VK_MENU, altScan | 0xE0000001);
    // Exactly one command: if the skin and the default handling both answered the release, there
    // would be two.
    ASSERT_EQ(g_sysCommands.size(), 1u);
    EXPECT_EQ(g_sysCommands[0], static_cast<WPARAM>(SC_KEYMENU));
    ::DestroyWindow(hWnd);
}

TEST_F(SkinWindowFrame, TheSmallestTrackingSizeLeavesRoomForTheCaptionButtonsAndBorders)
{
    PlainWindow window(WS_OVERLAPPEDWINDOW, 0, 300, 200, L"");
    CKTKSkinObjectFrame* frame = FrameOf(window.hwnd());
    ASSERT_NE(frame, nullptr);
    ::SendMessageW(window.hwnd(), WM_NCPAINT, 1, 0);
    // Zeroed first, so the sizes checked below can come only from the window's answer.
    MINMAXINFO info = {};
    ::SendMessageW(window.hwnd(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    const CRect borders = frame->GetFrameBorders();
    // A lower bound, not the exact size. With a top border of 30, an edge of 2 and a button size
    // of 22 it would be 90 + 4 + 22 = 116 pixels.
    EXPECT_GE(info.ptMinTrackSize.x,
              borders.top * 3 + 2 * ::GetSystemMetrics(SM_CXEDGE) + ::GetSystemMetrics(SM_CYSIZE));
    // At this height the client area may shrink to nothing, but the caption and the bottom border
    // still fit.
    EXPECT_GE(info.ptMinTrackSize.y, borders.top + borders.bottom);
}

} // namespace

} // namespace skin_window_frame_test
