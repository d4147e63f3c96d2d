/*
 * Runs a paint callback in a window and times repeated work. RunPaintedWindow hands the window
 * procedure its size and callback through the window's user data, then pumps messages until the
 * window is destroyed. MedianMilliseconds is independent of the window and keeps one sample per
 * run.
 */
#include "demo_window.h"

#include <algorithm>
#include <vector>

#include "framework/Gdi.h"

namespace {

constexpr wchar_t kClassName[] = L"QuadrelleTabDemoWindow";

// Borrows the callback, so both it and this struct must outlive the message loop.
struct PaintedWindow {
    int nWidth;
    int nHeight;
    const std::function<void(CDC*)>* pPaint;
};

LRESULT CALLBACK PaintedWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* pWindow = reinterpret_cast<PaintedWindow*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hDC = ::BeginPaint(hWnd, &ps);
        // Null until RunPaintedWindow stores the pointer, after creation has already sent
        // messages.
        if (pWindow) {
            CDC back;
            back.Attach(::CreateCompatibleDC(hDC));
            // Made from the window's DC, since a new memory DC holds a monochrome bitmap and would
            // give no colour.
            HBITMAP hBitmap = ::CreateCompatibleBitmap(hDC, pWindow->nWidth, pWindow->nHeight);
            HGDIOBJ hOld = ::SelectObject(back.m_hDC, hBitmap);
            (*pWindow->pPaint)(&back);
            ::BitBlt(hDC, 0, 0, pWindow->nWidth, pWindow->nHeight, back.m_hDC, 0, 0, SRCCOPY);
            ::SelectObject(back.m_hDC, hOld);
            ::DeleteObject(hBitmap);
            back.DeleteDC();
        }
        ::EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_DESTROY:
        ::PostQuitMessage(0);
        return 0;
    default:
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    }
}

} // namespace

int RunPaintedWindow(LPCWSTR lpszTitle, int nWidth, int nHeight, const std::function<void(CDC*)>& paint)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = PaintedWindowProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    ::RegisterClassW(&wc);
    // The adjusted left and top go negative, so the outer size is taken as differences.
    RECT frame{0, 0, nWidth, nHeight};
    ::AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    HWND hWnd = ::CreateWindowW(kClassName, lpszTitle, WS_OVERLAPPEDWINDOW, 20, 20, frame.right - frame.left,
                                frame.bottom - frame.top, nullptr, nullptr, wc.hInstance, nullptr);
    PaintedWindow window{nWidth, nHeight, &paint};
    ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&window));
    ::ShowWindow(hWnd, SW_SHOW);
    MSG msg{};
    // Zero is WM_QUIT and -1 an error; both end the loop.
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}

double MedianMilliseconds(int nRuns, const std::function<void(int)>& work)
{
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    std::vector<double> times;
    for (int i = 0; i < nRuns; ++i) {
        LARGE_INTEGER from;
        LARGE_INTEGER to;
        ::QueryPerformanceCounter(&from);
        work(i);
        ::QueryPerformanceCounter(&to);
        // At 10,000,000 ticks a second, 25,000 ticks give 2.5 ms.
        times.push_back(1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) /
                        static_cast<double>(frequency.QuadPart));
    }
    std::sort(times.begin(), times.end());
    // Needs at least one run; 100 runs give index 50, the upper middle value.
    return times[times.size() / 2];
}
