#include "device/UiThreadCaller.h"

#include <memory>

namespace {

constexpr wchar_t kWindowClass[] = L"QuadrelleUiThreadCaller";
// wParam 1: the work is the caller's and is not deleted (sent), 0: posted.
constexpr UINT kRunWork = WM_APP + 1;

} // namespace

CUiThreadCaller::CUiThreadCaller()
    : m_threadId(::GetCurrentThreadId())
{
    static const ATOM windowClass = [] {
        WNDCLASSEXW description{};
        description.cbSize = sizeof(description);
        description.lpfnWndProc = &CUiThreadCaller::WindowProc;
        description.hInstance = ::GetModuleHandleW(nullptr);
        description.lpszClassName = kWindowClass;
        return ::RegisterClassExW(&description);
    }();
    if (windowClass)
        m_window = ::CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                     ::GetModuleHandleW(nullptr), nullptr);
}

CUiThreadCaller::~CUiThreadCaller()
{
    if (m_window && IsUiThread())
        ::DestroyWindow(m_window);
}

void CUiThreadCaller::Post(std::function<void()> work)
{
    if (!m_window || IsUiThread()) {
        work();
        return;
    }
    auto queued = std::make_unique<std::function<void()>>(std::move(work));
    if (::PostMessageW(m_window, kRunWork, 0, reinterpret_cast<LPARAM>(queued.get())))
        queued.release();
}

void CUiThreadCaller::Send(const std::function<void()>& work)
{
    if (!m_window || IsUiThread()) {
        work();
        return;
    }
    ::SendMessageW(m_window, kRunWork, 1, reinterpret_cast<LPARAM>(&work));
}

LRESULT CALLBACK CUiThreadCaller::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != kRunWork)
        return ::DefWindowProcW(window, message, wParam, lParam);
    auto* work = reinterpret_cast<const std::function<void()>*>(lParam);
    if (wParam)
        (*work)();
    else
        std::unique_ptr<const std::function<void()>>(work)->operator()();
    return 0;
}
