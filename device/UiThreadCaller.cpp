/*
 * Brings work to the creating thread by two routes that meet in WindowProc. Post and Send pass a
 * function pointer in a kRunWork message, while PostAfterHandlers keeps work in m_afterHandlers
 * and lets a timer look for entries whose operation has ended. Work run by either route gets its
 * own CHandlerInvocation, which is what CurrentOperation then reports. The list has no lock
 * because it is touched only on the creating thread.
 */
#include "device/UiThreadCaller.h"

#include <memory>
#include <utility>
#include <vector>

#include "framework/Wnd.h"

namespace {

constexpr wchar_t kWindowClass[] = L"QuadrelleUiThreadCaller";
// wParam 1: the work is the caller's and is not deleted (sent), 0: posted.
constexpr UINT kRunWork = WM_APP + 1;
// While work waits for its operation to end, this timer looks again.
constexpr UINT_PTR kAfterHandlersTimer = 1;
// Also the usual delay: deferred work starts up to about this long after its operation ends,
// provided messages are being pumped.
constexpr UINT kAfterHandlersPollMs = 50;

} // namespace

CUiThreadCaller::CUiThreadCaller()
    : m_threadId(::GetCurrentThreadId())
{
    // The static initializer registers the class once per process, and later objects reuse it. If
    // registration fails, m_window stays null.
    static const ATOM windowClass = [] {
        WNDCLASSEXW description{};
        description.cbSize = sizeof(description);
        description.lpfnWndProc = &CUiThreadCaller::WindowProc;
        description.hInstance = ::GetModuleHandleW(nullptr);
        description.lpszClassName = kWindowClass;
        // Room for one pointer, the object's address, which WindowProc reads back at offset 0 to
        // reach the timer's list.
        description.cbWndExtra = sizeof(LONG_PTR);
        return ::RegisterClassExW(&description);
    }();
    if (windowClass)
        m_window = ::CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                     ::GetModuleHandleW(nullptr), nullptr);
    if (m_window)
        ::SetWindowLongPtrW(m_window, 0, reinterpret_cast<LONG_PTR>(this));
}

CUiThreadCaller::~CUiThreadCaller()
{
    // Windows lets only the thread that created a window destroy it.
    if (m_window && IsUiThread())
        ::DestroyWindow(m_window);
}

void CUiThreadCaller::Post(std::function<void()> work)
{
    if (!m_window || IsUiThread()) {
        work();
        return;
    }
    // The message owns the function only once PostMessageW has succeeded. Until release() the
    // unique_ptr still deletes it.
    auto queued = std::make_unique<std::function<void()>>(std::move(work));
    if (::PostMessageW(m_window, kRunWork, 0, reinterpret_cast<LPARAM>(queued.get())))
        queued.release();
}

// The caller's function can travel by address, with no copy, because SendMessageW returns only
// after WindowProc has run it.
void CUiThreadCaller::Send(const std::function<void()>& work)
{
    if (!m_window || IsUiThread()) {
        work();
        return;
    }
    ::SendMessageW(m_window, kRunWork, 1, reinterpret_cast<LPARAM>(&work));
}

unsigned long long CUiThreadCaller::CurrentOperation() const
{
    return IsUiThread() ? AfxCurrentHandlerInvocation() : 0;
}

bool CUiThreadCaller::IsOperationRunning(unsigned long long operation) const
{
    return IsUiThread() && AfxIsHandlerInvocationRunning(operation);
}

void CUiThreadCaller::PostAfterHandlers(std::function<void()> work)
{
    if (!IsUiThread()) {
        // When the message is handled, the current operation is the one WindowProc opened for it,
        // so the work waits for that one to end.
        Post([this, work = std::move(work)]() mutable { PostAfterHandlers(std::move(work)); });
        return;
    }
    if (!m_window) {
        work();
        return;
    }
    // Queued even when nothing runs now: work that asks for more work (a
    // reconnection that fails again) must not nest.
    m_afterHandlers.push_back({CurrentOperation(), std::move(work)});
    ::SetTimer(m_window, kAfterHandlersTimer, kAfterHandlersPollMs, nullptr);
}

void CUiThreadCaller::RunAfterHandlers()
{
    // Work may queue more work, which waits for the next turn.
    std::vector<AfterOperation> ready;
    // Ready entries leave the list before any of them runs, so work that calls PostAfterHandlers
    // does not change the vector being walked.
    std::erase_if(m_afterHandlers, [&](AfterOperation& waiting) {
        if (IsOperationRunning(waiting.operation))
            return false;
        ready.push_back(std::move(waiting));
        return true;
    });
    // This must come before the work runs: work that queues more sets the timer again, and a later
    // KillTimer would strand it.
    if (m_afterHandlers.empty())
        ::KillTimer(m_window, kAfterHandlersTimer);
    for (const AfterOperation& entry : ready) {
        // One operation per entry, so that work queued by an entry waits for that entry alone.
        CHandlerInvocation operation;
        entry.work();
    }
}

LRESULT CALLBACK CUiThreadCaller::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER && wParam == kAfterHandlersTimer) {
        if (auto* caller = reinterpret_cast<CUiThreadCaller*>(::GetWindowLongPtrW(window, 0)))
            caller->RunAfterHandlers();
        return 0;
    }
    if (message != kRunWork)
        return ::DefWindowProcW(window, message, wParam, lParam);
    // Another thread's work is no part of the handler that happens to pump.
    CHandlerInvocation operation;
    auto* work = reinterpret_cast<const std::function<void()>*>(lParam);
    if (wParam)
        (*work)();
    else
        std::unique_ptr<const std::function<void()>>(work)->operator()();
    return 0;
}
