/*
 * Runs a nested message loop for as long as one window holds the mouse capture, with a callback
 * deciding whether each message is dispatched or ends the loop. Run may take WM_QUIT off the
 * queue, so RepostQuit must follow it for the outer loop to see the quit.
 */
#include "toolkit/commandbars/CaptureMessagePump.h"

namespace {

BOOL IsSystemKeyMessage(UINT nMessage)
{
    return nMessage == WM_SYSKEYDOWN || nMessage == WM_SYSKEYUP || nMessage == WM_SYSCHAR ||
           nMessage == WM_SYSDEADCHAR;
}

} // namespace

void CKTKCaptureMessagePump::Run(const std::function<KTKCaptureStep(const MSG&)>& fnHandle)
{
    // Tested again after each message, since handling one may release the capture.
    while (::GetCapture() == m_hWndCapture) {
        MSG msg;
        const BOOL bGot = ::GetMessageW(&msg, nullptr, 0, 0);
        if (bGot == 0) {
            m_bQuit = TRUE;
            m_nQuitCode = msg.wParam;
            return;
        }
        // A failing queue read leaves no message to hand on.
        if (bGot < 0)
            return;
        if (m_nSystemKeys == ktkCaptureSwallowSystemKeys && IsSystemKeyMessage(msg.message))
            continue;
        const KTKCaptureStep nStep = fnHandle(msg);
        if (nStep == ktkCaptureEnd)
            return;
        if (nStep == ktkCaptureDispatch) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
}

void CKTKCaptureMessagePump::RepostQuit() const
{
    if (m_bQuit)
        ::PostQuitMessage(static_cast<int>(m_nQuitCode));
}
