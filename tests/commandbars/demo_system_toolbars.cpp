/*
 * Times resizing, layout, repainting and dragging in a frame window with common-controls tool bars
 * along its four sides. Benchmark creates the window and the bars and then stores a pointer to its
 * Frame in the window's user data, through which FrameProc reaches it on WM_SIZE and on drag
 * steps. Layout derives all positions from the rows kept for each side, so a drag step only edits
 * those rows and lays out again. The Frame is a local of Benchmark, which clears the pointer
 * before it destroys the window.
 */
#include "demo_system_toolbars.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

namespace SystemToolBarsDemo {
namespace {

constexpr wchar_t kFrameClass[] = L"QuadrelleSystemToolBarsFrame";
// Posted to the frame: one drag step, and the end of the drag.
constexpr UINT kDragStep = WM_APP + 1;
// Benchmark's own message loop looks for this one and stops there, so it is not dispatched to
// FrameProc.
constexpr UINT kDragEnd = WM_APP + 2;
// The order counts: IsVertical takes 2 and above as vertical, and Layout and LayoutSide use the
// same numbers.
constexpr int kSides = 4; // top, bottom, left, right

// Each side holds rows (columns on the left and right) of bars; a row too
// long for the side wraps on to further rows of the layout only.
struct Frame {
    HWND hWnd = nullptr;
    // Indexed by side, then row, then bar along the row; row 0 lies at the frame's edge and later
    // rows follow inward.
    std::vector<std::vector<HWND>> rows[kSides];

    static bool IsVertical(int nSide) { return nSide >= 2; }

    SIZE BarSize(HWND hBar) const
    {
        // Starts at zero, so a bar that does not answer counts as having no size.
        SIZE size{};
        ::SendMessageW(hBar, TB_GETMAXSIZE, 0, reinterpret_cast<LPARAM>(&size));
        return size;
    }

    // Lays out one side's rows from nStart inward within nLength; returns
    // the side's thickness.
    int LayoutSide(HDWP& hDWP, int nSide, const RECT& rcFree)
    {
        const bool bVertical = IsVertical(nSide);
        const int nLength = bVertical ? rcFree.bottom - rcFree.top : rcFree.right - rcFree.left;
        int nOffset = 0;
        for (const std::vector<HWND>& row : rows[nSide]) {
            int nAlong = 0;
            int nThickness = 0;
            for (HWND hBar : row) {
                const SIZE size = BarSize(hBar);
                const int nBarLength = bVertical ? size.cy : size.cx;
                const int nBarThickness = bVertical ? size.cx : size.cy;
                // A bar that would pass the end moves on to a new line, except the first of a
                // line, which is placed even when it is too long. With a length of 1000 and bars
                // of 400, the third would end at 1200 and wraps.
                if (nAlong > 0 && nAlong + nBarLength > nLength) {
                    nOffset += nThickness;
                    nAlong = 0;
                    nThickness = 0;
                }
                int x = 0;
                int y = 0;
                switch (nSide) {
                case 0:
                    x = rcFree.left + nAlong;
                    y = rcFree.top + nOffset;
                    break;
                case 1:
                    x = rcFree.left + nAlong;
                    // Bottom and right count inward from the far edge, so the bar's own thickness
                    // is subtracted too: a bottom of 600, an offset of 30 and a thickness of 25
                    // give y = 545.
                    y = rcFree.bottom - nOffset - nBarThickness;
                    break;
                case 2:
                    x = rcFree.left + nOffset;
                    y = rcFree.top + nAlong;
                    break;
                default:
                    x = rcFree.right - nOffset - nBarThickness;
                    y = rcFree.top + nAlong;
                    break;
                }
                // DeferWindowPos can return a different handle, or null when it fails, so the
                // result replaces hDWP. As a reference it carries over to the next side and to the
                // check at the end of Layout.
                hDWP = ::DeferWindowPos(hDWP, hBar, nullptr, x, y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
                nAlong += nBarLength;
                // The thickest bar sets the line's thickness, so the next line clears all of them.
                nThickness = std::max(nThickness, nBarThickness);
            }
            nOffset += nThickness;
        }
        return nOffset;
    }

    // Top and bottom take the whole width, left and right what is left.
    void Layout()
    {
        RECT rc;
        ::GetClientRect(hWnd, &rc);
        // Counts the bars of all sides, so that the one deferred batch has room for every move
        // from the start.
        int nBars = 0;
        for (const auto& side : rows)
            for (const auto& row : side)
                nBars += static_cast<int>(row.size());
        HDWP hDWP = ::BeginDeferWindowPos(nBars);
        // Each call gets what the earlier ones left of rc, so the order of these four lines
        // decides who gets the corners: here the top and bottom rows.
        rc.top += LayoutSide(hDWP, 0, rc);
        rc.bottom -= LayoutSide(hDWP, 1, rc);
        rc.left += LayoutSide(hDWP, 2, rc);
        rc.right -= LayoutSide(hDWP, 3, rc);
        // Null when a step of the batch failed; then there is nothing to carry out.
        if (hDWP)
            ::EndDeferWindowPos(hDWP);
    }

    // The first bar of the top side goes to the next row, or back to a
    // row of its own before it.
    void DragStep()
    {
        // Successive steps undo each other. From the rows A, B and C, the first step puts A in
        // front of B in one row, and the second gives A its own row again. With fewer than two
        // rows nothing moves.
        std::vector<std::vector<HWND>>& top = rows[0];
        if (top.size() < 2)
            return;
        if (top[0].size() == 1) {
            HWND hBar = top[0][0];
            // Once the emptied row is erased, top[0] is the row that was second, and the bar goes
            // to its front.
            top.erase(top.begin());
            top[0].insert(top[0].begin(), hBar);
        } else {
            HWND hBar = top[0][0];
            top[0].erase(top[0].begin());
            top.insert(top.begin(), std::vector<HWND>{hBar});
        }
        Layout();
    }
};

LRESULT CALLBACK FrameProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // Null until Benchmark has created the bars and stored the pointer, so the WM_SIZE messages
    // sent while the window is created do nothing.
    auto* pFrame = reinterpret_cast<Frame*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    switch (nMsg) {
    case WM_SIZE:
        if (pFrame)
            pFrame->Layout();
        return 0;
    case kDragStep:
        if (pFrame)
            pFrame->DragStep();
        return 0;
    default:
        return ::DefWindowProcW(hWnd, nMsg, wParam, lParam);
    }
}

HWND CreateBar(HWND hParent, HFONT hFont, bool bVertical, const wchar_t* const* captions, int nCaptions)
{
    // The frame places and sizes the bars; a vertical bar wraps after every
    // button.
    const DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | TBSTYLE_FLAT | TBSTYLE_LIST |
                          CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER;
    // The messages that follow depend on their order: the structure size and the bitmap size have
    // to be set before any buttons are added.
    HWND hBar = ::CreateWindowExW(0, TOOLBARCLASSNAMEW, L"Bar", dwStyle, 0, 0, 10, 10, hParent, nullptr,
                                  ::GetModuleHandleW(nullptr), nullptr);
    ::SendMessageW(hBar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    ::SendMessageW(hBar, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
    // Text buttons without images, as large as the command bars' buttons.
    ::SendMessageW(hBar, TB_SETBITMAPSIZE, 0, MAKELONG(0, 0));
    ::SendMessageW(hBar, TB_SETPADDING, 0, MAKELPARAM(8, 9));
    std::vector<TBBUTTON> buttons;
    int nCommand = 4000;
    for (int i = 0; i < nCaptions; i++) {
        TBBUTTON button{};
        if (!*captions[i]) {
            // For a separator this field is its width in pixels, not an image index.
            button.iBitmap = 6;
            button.fsState = bVertical ? TBSTATE_WRAP : 0;
            button.fsStyle = BTNS_SEP;
        } else {
            button.iBitmap = I_IMAGENONE;
            // Separators use up no command. The numbers start at 4000 again in each bar, so the
            // same button has the same command in all of them.
            button.idCommand = nCommand++;
            button.fsState = TBSTATE_ENABLED | (bVertical ? TBSTATE_WRAP : 0);
            button.fsStyle = BTNS_BUTTON | BTNS_AUTOSIZE | BTNS_SHOWTEXT;
            // The field carries a pointer to the caption here, not an index into the bar's string
            // list.
            button.iString = reinterpret_cast<INT_PTR>(captions[i]);
        }
        buttons.push_back(button);
    }
    ::SendMessageW(hBar, TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
    ::SendMessageW(hBar, TB_SETBUTTONSIZE, 0, MAKELONG(20, 22));
    ::SendMessageW(hBar, TB_AUTOSIZE, 0, 0);
    return hBar;
}

} // namespace

Figures Benchmark(HFONT hFont, int nWidth, int nHeight, int nBarsPerSide, const wchar_t* const* captions,
                  int nCaptions, int nRuns, int nDragSteps, const Median& median)
{
    // Registers the tool bar window class, which CreateBar needs.
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&icc);
    WNDCLASSW wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = FrameProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kFrameClass;
    ::RegisterClassW(&wc);

    Frame frame;
    frame.hWnd = ::CreateWindowExW(0, kFrameClass, L"System tool bars", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                   nWidth, nHeight, nullptr, nullptr, wc.hInstance, nullptr);
    Figures figures;
    if (!frame.hWnd)
        return figures;
    // Each bar starts in a row of its own, the arrangement from which DragStep begins.
    for (int nSide = 0; nSide < kSides; nSide++)
        for (int i = 0; i < nBarsPerSide; i++)
            frame.rows[nSide].push_back(
                {CreateBar(frame.hWnd, hFont, Frame::IsVertical(nSide), captions, nCaptions)});
    ::SetWindowLongPtrW(frame.hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&frame));
    // The window got its size before the pointer was stored, so the first layout has to be asked
    // for directly.
    frame.Layout();
    ::UpdateWindow(frame.hWnd);

    int nCurrentWidth = nWidth;
    figures.resize = median(nRuns, 1, [&] {
        // Switches between the full width and 100 pixels less, so each run really changes the size
        // and the WM_SIZE it causes brings a layout with it.
        nCurrentWidth = nCurrentWidth == nWidth ? nWidth - 100 : nWidth;
        ::SetWindowPos(frame.hWnd, nullptr, 0, 0, nCurrentWidth, nHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    });
    figures.layout = median(nRuns, 1, [&] { frame.Layout(); });
    // RDW_UPDATENOW has the frame and its child bars painted before the call returns, so the
    // painting falls within the run.
    figures.repaint = median(nRuns, 1, [&] {
        ::RedrawWindow(frame.hWnd, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    });
    // The drag steps come through the queue, as the mouse moves of a drag.
    figures.drag = median(nRuns, nDragSteps, [&] {
        // Posted messages keep their order, so kDragEnd comes out of the queue after all the
        // steps.
        for (int i = 0; i < nDragSteps; i++)
            ::PostMessageW(frame.hWnd, kDragStep, 0, 0);
        ::PostMessageW(frame.hWnd, kDragEnd, 0, 0);
        MSG msg;
        // The loop also ends on WM_QUIT, for which GetMessageW returns 0, and on an error, for
        // which it returns -1.
        while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
            if (msg.hwnd == frame.hWnd && msg.message == kDragEnd)
                break;
            ::DispatchMessageW(&msg);
        }
    });
    ::SetWindowLongPtrW(frame.hWnd, GWLP_USERDATA, 0);
    ::DestroyWindow(frame.hWnd);
    return figures;
}

} // namespace SystemToolBarsDemo
