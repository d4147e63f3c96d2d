/*
 * Carries functions to one thread as window messages: PostToUiThread puts a function on the heap
 * and sends its pointer, and WorkWindowProc runs and frees it. BindUiThread has to come first. The
 * mutex guards the window handle, while the thread id is atomic so that IsUiThread can read it
 * without locking.
 */
#include "cef/UiThread.h"

#include <windows.h>

#include <atomic>
#include <memory>
#include <mutex>

#include "cef/CefBase.h"

namespace {
constexpr UINT kRunWork = WM_APP + 1;
HWND s_window = nullptr;
std::atomic<DWORD> s_threadId {0};

// Never destroyed, like the library's state: the last unbinding comes from
// the application object's destructor while the process exits.
std::mutex& UiMutex()
{
    static std::mutex& mutex = *new std::mutex;
    return mutex;
}

LRESULT CALLBACK WorkWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kRunWork) {
        std::unique_ptr<std::function<void()>> work(reinterpret_cast<std::function<void()>*>(lParam));
        (*work)();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
} // namespace

bool BindUiThread()
{
    std::lock_guard lock(UiMutex());
    // Binding again keeps the existing window and succeeds only on the thread that owns it.
    if (s_window)
        return s_threadId == GetCurrentThreadId();
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = WorkWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"CefUiThreadWork";
    // The result is not checked because the class stays registered after an unbind, and a later
    // bind can still create its window from it.
    RegisterClassW(&windowClass);
    s_window = CreateWindowExW(
        0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, windowClass.hInstance, nullptr);
    s_threadId = s_window ? GetCurrentThreadId() : 0;
    return s_window != nullptr;
}

void UnbindUiThread()
{
    std::lock_guard lock(UiMutex());
    if (!s_window)
        return;
    // Work still queued is dropped with the window; free it first.
    MSG message;
    while (PeekMessageW(&message, s_window, kRunWork, kRunWork, PM_REMOVE))
        delete reinterpret_cast<std::function<void()>*>(message.lParam);
    // Windows lets only the creating thread destroy a window or take its messages, so unbinding
    // belongs on the bound thread.
    DestroyWindow(s_window);
    s_window = nullptr;
    s_threadId = 0;
}

bool IsUiThread()
{
    return s_threadId != 0 && s_threadId == GetCurrentThreadId();
}

bool PostToUiThread(std::function<void()> work)
{
    // Held until the message is posted, so the window cannot be unbound between the check and the
    // post.
    std::lock_guard lock(UiMutex());
    if (!s_window)
        return false;
    auto* posted = new std::function<void()>(std::move(work));
    if (PostMessageW(s_window, kRunWork, 0, reinterpret_cast<LPARAM>(posted)))
        return true;
    // The message was not queued, so the function still belongs to this call.
    delete posted;
    return false;
}

bool CefCurrentlyOn(CefThreadId)
{
    return IsUiThread();
}

bool CefPostTask(CefThreadId, std::function<void()> work)
{
    return PostToUiThread(std::move(work));
}
