// Pressing a caption button, and the process-wide z-order event hook after
// which a drawn frame drops the caption state the system gave it.

#include "toolkit/commandbars/CaptureMessagePump.h"
#include "toolkit/commandbars/CommandBarsFrameHook.h"

namespace {

using PFNSETWINEVENTHOOK = HWINEVENTHOOK(WINAPI*)(DWORD, DWORD, HMODULE, WINEVENTPROC, DWORD, DWORD, DWORD);
using PFNUNHOOKWINEVENT = BOOL(WINAPI*)(HWINEVENTHOOK);

// One hook for every drawn frame of the process.
struct ReorderEventHook {
    HWINEVENTHOOK hHook = nullptr;
    // Counts the frames even if the hook could not be installed, so hHook may be null while this
    // is above zero.
    int nReferences = 0;
};

ReorderEventHook g_reorderHook;

// Looks the function up at run time and gives null if it is missing. The cast is unchecked: the
// type named by the caller must match the exported function.
template <class TFunction>
TFunction User32Function(const char* pszName)
{
    HMODULE hUser = ::GetModuleHandleW(L"USER32.DLL");
    return hUser ? reinterpret_cast<TFunction>(reinterpret_cast<void*>(::GetProcAddress(hUser, pszName))) : nullptr;
}

void AddReorderHookReference()
{
    // Only the step from 0 to 1 installs the hook.
    if (g_reorderHook.nReferences++ > 0)
        return;
    // The last argument, 0, asks for out-of-context delivery: events arrive through the message
    // loop of the installing thread. Thread id 0 covers all threads of the process.
    if (auto pfnSetWinEventHook = User32Function<PFNSETWINEVENTHOOK>("SetWinEventHook"))
        g_reorderHook.hHook = pfnSetWinEventHook(EVENT_OBJECT_REORDER, EVENT_OBJECT_REORDER, nullptr,
                                                 CKTKCommandBarsFrameHook::OnWinEvent, ::GetCurrentProcessId(), 0, 0);
}

void ReleaseReorderHookReference()
{
    if (--g_reorderHook.nReferences > 0 || !g_reorderHook.hHook)
        return;
    if (auto pfnUnhookWinEvent = User32Function<PFNUNHOOKWINEVENT>("UnhookWinEvent"))
        pfnUnhookWinEvent(g_reorderHook.hHook);
    g_reorderHook.hHook = nullptr;
}

} // namespace

// Brings the reference in line with m_hWndFrame, so it has to run after the handle is set or
// cleared. The flag makes repeated calls harmless: each hook holds at most one reference.
void CKTKCommandBarsFrameHook::UpdateWinEventHook()
{
    if (m_hWndFrame && !m_bWinEventReference) {
        m_bWinEventReference = TRUE;
        AddReorderHookReference();
    } else if (!m_hWndFrame && m_bWinEventReference) {
        m_bWinEventReference = FALSE;
        ReleaseReorderHookReference();
    }
}

BOOL CKTKCommandBarsFrameHook::IsWinEventHookInstalled()
{
    return g_reorderHook.hHook != nullptr;
}

void CALLBACK CKTKCommandBarsFrameHook::OnWinEvent(HWINEVENTHOOK, DWORD dwEvent, HWND hWnd, LONG idObject, LONG,
                                                   DWORD, DWORD)
{
    // Windows without a sink are dropped here, before a message is sent to them.
    if (dwEvent != EVENT_OBJECT_REORDER || idObject != OBJID_WINDOW || !hWnd || !KTKGetHookManager()->FindSink(hWnd))
        return;
    // OnHookMessage answers with its own address. A window whose frame hook is absent or disabled
    // gives no pointer.
    auto* pFrameHook =
        reinterpret_cast<CKTKCommandBarsFrameHook*>(::SendMessageW(hWnd, GetFrameHookMessage(), 0, 0));
    if (!pFrameHook || pFrameHook->m_bDwmEnabled)
        return;
    // Setting the same timer id again restarts it, so a burst of reorder events ends in a single
    // refresh, 100 ms after the last one.
    if (::GetWindowLongW(hWnd, GWL_STYLE) & (WS_CAPTION | WS_VSCROLL | WS_HSCROLL))
        ::SetTimer(hWnd, ktkFrameTimerRefreshStyle, 100, nullptr);
}

void CKTKCommandBarsFrameHook::TrackCaptionButton(CControlCaptionButton* pButton)
{
    // Handle and command are copied to locals because neither the hook nor the button is certain
    // to outlive the loop.
    const HWND hWnd = m_hWndFrame;
    const int nCommand = pButton->GetID();
    // A message dispatched meanwhile may delete the hook (the frame drawn no
    // more, the collection gone): the loop ends and nothing of it is touched.
    BOOL bDeleted = FALSE;
    // The flag of an outer tracking call is kept, to be restored or told of the deletion at the
    // end.
    BOOL* pbOuter = m_pbDeleted;
    m_pbDeleted = &bDeleted;
    ::SetCapture(hWnd);
    m_pHotButton = pButton;
    m_bButtonPressed = TRUE;
    RedrawFrame();

    // Mouse messages of the capture carry client points.
    auto isOverButton = [&](LPARAM lParam) {
        POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ::ClientToScreen(hWnd, &pt);
        return pButton->GetRect().PtInRect(ScreenToFrame(pt));
    };
    BOOL bReleasedOver = FALSE;
    CKTKCaptureMessagePump pump(hWnd);
    pump.Run([&](const MSG& msg) {
        if (msg.hwnd == hWnd && msg.message == WM_MOUSEMOVE) {
            const BOOL bOver = isOverButton(msg.lParam);
            // The frame is redrawn only when the cursor crosses the button's edge, not on each
            // move.
            if (bOver != m_bButtonPressed) {
                m_bButtonPressed = bOver;
                RedrawFrame();
            }
            return ktkCaptureHandled;
        }
        if (msg.hwnd == hWnd && msg.message == WM_LBUTTONUP) {
            // Where the button goes up counts, also without a move first.
            bReleasedOver = isOverButton(msg.lParam);
            return ktkCaptureEnd;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
        // The local flag is tested straight after the dispatch, before any member is read again.
        return bDeleted ? ktkCaptureEnd : ktkCaptureHandled;
    });

    if (bDeleted) {
        // An outer call on the same hook would otherwise go on using the deleted object.
        if (pbOuter)
            *pbOuter = TRUE;
        if (::GetCapture() == hWnd)
            ::ReleaseCapture();
        pump.RepostQuit();
        return;
    }
    m_pbDeleted = pbOuter;
    m_bButtonPressed = FALSE;
    m_pHotButton = nullptr;
    if (::GetCapture() == hWnd)
        ::ReleaseCapture();
    RedrawFrame();
    // Sent only after the pressed state and the capture are gone, because the command may close
    // the window and delete the hook. From here on only locals are used.
    if (bReleasedOver)
        ::SendMessageW(hWnd, WM_SYSCOMMAND, static_cast<WPARAM>(nCommand), 0);
    pump.RepostQuit();
}
