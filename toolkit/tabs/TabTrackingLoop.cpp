#include "toolkit/tabs/TabTrackingLoop.h"

CKTKTabTrackingLoop::CKTKTabTrackingLoop(HWND hWnd, CPoint pt)
    : m_hWnd(hWnd)
    , m_pt(pt)
{
    ::SetCapture(m_hWnd);
}

CKTKTabTrackingLoop::~CKTKTabTrackingLoop()
{
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

BOOL CKTKTabTrackingLoop::TrackMoves(const std::function<BOOL()>& isHeld, const std::function<void(CPoint)>& onMove)
{
    for (;;) {
        const Step step = Next();
        if (!isHeld())
            return FALSE;
        switch (step) {
        case stepEnd:
            return FALSE;
        case stepButtonUp:
            return TRUE;
        case stepMouseMove:
            // What the move ran may have let it go: no message may come to
            // end the loop then.
            onMove(m_pt);
            if (!isHeld())
                return FALSE;
            break;
        case stepContinue:
            break;
        }
    }
}

CKTKTabTrackingLoop::Step CKTKTabTrackingLoop::Next()
{
    MSG msg;
    BOOL bResult = ::GetMessage(&msg, nullptr, 0, 0);
    if (bResult == -1)
        return stepEnd;
    return Handle(msg);
}

CKTKTabTrackingLoop::Step CKTKTabTrackingLoop::Handle(const MSG& msg)
{
    if (msg.message == WM_QUIT) {
        ::PostQuitMessage(static_cast<int>(msg.wParam));
        return stepEnd;
    }
    if (::GetCapture() != m_hWnd) {
        ::DispatchMessage(&msg);
        return stepEnd;
    }
    switch (msg.message) {
    case WM_CANCELMODE:
    case WM_RBUTTONDOWN:
        return stepEnd;
    case WM_KEYDOWN:
        return msg.wParam == VK_ESCAPE ? stepEnd : stepContinue;
    // The default window procedure would take Alt alone for the window
    // menu, whose own loop takes the capture and ends the drag.
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
    case WM_SYSDEADCHAR:
        return stepContinue;
    case WM_MOUSEMOVE:
        m_pt = CPoint(static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam)));
        return stepMouseMove;
    case WM_LBUTTONUP:
        return stepButtonUp;
    default:
        ::DispatchMessage(&msg);
        return stepContinue;
    }
}
