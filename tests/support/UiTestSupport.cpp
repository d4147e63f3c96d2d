/*
 * Drives windows through their message queue: input is posted, and the pump functions then handle
 * the queue until a condition holds or it falls quiet. PumpOne is the single step under both
 * pumps. RunModal blocks in DoModal, so its script and its time limit come in through two thread
 * timers, which find their dialog through t_script. Calls that only post return before the input
 * has been handled, so a pump has to follow them.
 */
#include "UiTestSupport.h"

#include <commctrl.h>

#include <atomic>
#include <memory>
#include <thread>

#include "framework/WinThread.h"

namespace ui_test {

namespace {

LPARAM KeyLParam(UINT virtualKey, bool up)
{
    const UINT scanCode = ::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
    // The low 16 bits hold the repeat count and bits 16 to 23 the scan code; a release also sets
    // bits 30 and 31. Scan code 0x1C gives 0x001C0001 for the press and 0xC01C0001 for the
    // release.
    LPARAM lParam = 1 | (static_cast<LPARAM>(scanCode & 0xFF) << 16);
    if (up)
        lParam |= (1u << 30) | (1u << 31);
    return lParam;
}

bool IsTimerMessage(UINT message)
{
    return message == WM_TIMER || message == WM_SYSTIMER;
}

// Handles one queued message the way the framework's loops do; false when
// the queue is empty. `message` receives the message handled.
bool PumpOne(UINT* message = nullptr)
{
    MSG msg;
    if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        return false;
    if (message)
        *message = msg.message;
    if (msg.message == WM_QUIT) {
        // Not ours to take: leave it for whatever loop is outside.
        ::PostQuitMessage(static_cast<int>(msg.wParam));
        return false;
    }
    if (!AfxPreTranslateMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return true;
}

// The script of the innermost RunModal of this thread.
struct ModalScript {
    CDialog* dialog;
    std::function<void(CDialog&)> whileOpen;
    UINT_PTR startTimer = 0;
    UINT_PTR watchdogTimer = 0;
};

// A timer callback gets no pointer of the caller's, so the running script is found here; per
// thread, since the timers belong to the thread that set them.
thread_local ModalScript* t_script = nullptr;

void CALLBACK OnStartTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    ModalScript* script = t_script;
    // During a nested RunModal the outer script's timer may tick here too. Its id does not match,
    // so it is left running and does its work once the outer script is current again.
    if (!script || id != script->startTimer)
        return;
    CDialog* dialog = script->dialog;
    // Not up yet: the timer stays alive and tries again at the next tick.
    if (!dialog->m_hWnd || !::IsWindowVisible(dialog->m_hWnd))
        return;
    ::KillTimer(nullptr, id);
    // Cleared before the script runs, so RunModal does not kill an id that is already gone.
    script->startTimer = 0;
    script->whileOpen(*dialog);
}

void CALLBACK OnWatchdogTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    ModalScript* script = t_script;
    if (!script || id != script->watchdogTimer)
        return;
    ::KillTimer(nullptr, id);
    script->watchdogTimer = 0;
    if (script->dialog->m_hWnd)
        script->dialog->EndDialog(kTimedOut);
}

} // namespace

bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs)
{
    const ULONGLONG deadline = ::GetTickCount64() + timeoutMs;
    for (;;) {
        if (condition())
            return true;
        if (::GetTickCount64() >= deadline)
            return condition();
        // Wakes at least every 10 ms, since the condition may change without a message, as when a
        // worker thread sets a flag.
        if (!PumpOne())
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

bool PumpWhileOnThread(const std::function<void()>& work, DWORD timeoutMs)
{
    std::atomic<bool> done = false;
    std::thread worker([&] {
        work();
        done = true;
    });
    const bool ended = PumpUntil([&] { return done.load(); }, timeoutMs);
    // Waits for the work to return even after the time ran out, and without pumping, because the
    // thread uses `work` and `done` by reference.
    worker.join();
    return ended;
}

void PumpPending(DWORD settleMs)
{
    ULONGLONG quietSince = ::GetTickCount64();
    for (;;) {
        UINT message = 0;
        if (PumpOne(&message)) {
            // Timers tick on by themselves (a mouse resting over a control
            // is tracked every few milliseconds): only other messages are
            // work still settling.
            if (!IsTimerMessage(message))
                quietSince = ::GetTickCount64();
            continue;
        }
        if (::GetTickCount64() - quietSince >= settleMs)
            return;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

void PostKeyDown(HWND target, UINT virtualKey)
{
    ::PostMessageW(target, WM_KEYDOWN, virtualKey, KeyLParam(virtualKey, false));
}

void PostKeyUp(HWND target, UINT virtualKey)
{
    ::PostMessageW(target, WM_KEYUP, virtualKey, KeyLParam(virtualKey, true));
}

void PostKey(HWND target, UINT virtualKey)
{
    PostKeyDown(target, virtualKey);
    PostKeyUp(target, virtualKey);
}

void PostChars(HWND target, const wchar_t* text)
{
    for (; *text; ++text)
        ::PostMessageW(target, WM_CHAR, *text, 1);
}

void PostClick(HWND target, POINT client)
{
    const LPARAM where = MAKELPARAM(client.x, client.y);
    ::PostMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, where);
    ::PostMessageW(target, WM_LBUTTONUP, 0, where);
}

bool RestPointerAt(HWND target, POINT client)
{
    POINT screen = client;
    ::ClientToScreen(target, &screen);
    ::SetCursorPos(screen.x, screen.y);
    const bool arrived = PumpUntil([&] {
        POINT now{};
        return ::GetCursorPos(&now) && now.x == screen.x && now.y == screen.y;
    });
    PumpPending(100);
    ::PostMessageW(target, WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
    return arrived;
}

int SendSpinDelta(CWnd& parent, int spinId, int delta, int position)
{
    // Sent rather than posted: the parent writes its answer into this local structure before
    // SendMessage returns.
    NMUPDOWN change{};
    change.hdr.hwndFrom = ::GetDlgItem(parent.GetSafeHwnd(), spinId);
    change.hdr.idFrom = static_cast<UINT_PTR>(spinId);
    change.hdr.code = UDN_DELTAPOS;
    change.iPos = position;
    change.iDelta = delta;
    parent.SendMessage(WM_NOTIFY, static_cast<WPARAM>(spinId), reinterpret_cast<LPARAM>(&change));
    return change.iDelta;
}

INT_PTR RunModal(CDialog& dlg, const std::function<void(CDialog&)>& whileOpen, DWORD timeoutMs)
{
    ModalScript script{&dlg, whileOpen};
    ModalScript* outer = t_script;
    t_script = &script;
    script.startTimer = ::SetTimer(nullptr, 0, 20, &OnStartTimer);
    script.watchdogTimer = ::SetTimer(nullptr, 0, timeoutMs, &OnWatchdogTimer);
    const INT_PTR result = dlg.DoModal();
    // Still set only when the dialog ended before the script could start.
    if (script.startTimer)
        ::KillTimer(nullptr, script.startTimer);
    if (script.watchdogTimer)
        ::KillTimer(nullptr, script.watchdogTimer);
    t_script = outer;
    return result;
}

bool ShowModeless(CDialog& dlg, UINT templateId, CWnd* parent)
{
    if (!dlg.Create(templateId, parent))
        return false;
    dlg.ShowWindow(SW_SHOWNOACTIVATE);
    dlg.UpdateWindow();
    PumpPending();
    return true;
}

// The lambda holds its own share of the list, so it needs nothing of the recorder itself.
// m_requests is declared before m_scope and is therefore ready when the lambda copies it.
MessageBoxRecorder::MessageBoxRecorder(int answer)
    : m_requests(std::make_shared<std::vector<MessageBoxRequest>>()),
      m_scope([requests = m_requests, answer](const MessageBoxRequest& request) {
          requests->push_back(request);
          return answer;
      })
{
}

} // namespace ui_test
