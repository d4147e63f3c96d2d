// The command bars' demo: the glyphs and bar parts of the paint manager base
// in the test look. With --benchmark it prints the median time of RefreshMetrics.

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "demo_bar_parts.h"
#include "test_look.h"

namespace {

TestLook* g_pLook = nullptr;
BarPartsDemo* g_pBarParts = nullptr;

void Paint(HWND hWnd)
{
    PAINTSTRUCT ps;
    HDC hDC = ::BeginPaint(hWnd, &ps);
    CDC dc;
    dc.Attach(hDC);
    CRect rcClient;
    ::GetClientRect(hWnd, &rcClient);
    dc.FillSolidRect(rcClient, g_pLook->GetColor(COLOR_3DFACE));
    for (int checked = 0; checked <= 2; ++checked) {
        const int x = 10 + checked * 20;
        g_pLook->DrawCheckMarkGlyph(&dc, CRect(x, 10, x + 13, 23), TRUE, FALSE, FALSE, checked, TRUE);
        g_pLook->DrawRadioMarkGlyph(&dc, CRect(x, 30, x + 13, 43), TRUE, FALSE, FALSE, checked, TRUE);
    }
    g_pLook->DrawCheckMark(&dc, CRect(80, 10, 100, 30), TRUE, COLOR_BTNTEXT);
    g_pLook->DrawCheckDot(&dc, CRect(110, 10, 130, 30), TRUE, COLOR_BTNTEXT);
    g_pLook->DrawDropDownGlyph(&dc, CRect(140, 10, 151, 30), COLOR_BTNTEXT);
    g_pLook->DrawDropDownGlyph(&dc, CRect(160, 10, 180, 30), COLOR_BTNTEXT);
    g_pLook->FillSmoothCircle(&dc, CRect(190, 10, 210, 30), COLOR_3DSHADOW, TestLook::kRectangle);
    g_pLook->DrawStatusBarGripper(&dc, CRect(rcClient.right - 30, rcClient.bottom - 20, rcClient.right,
                                             rcClient.bottom));
    dc.SetBkMode(TRANSPARENT);
    g_pLook->DrawTextWithState(&dc, L"Enabled text", CRect(10, 60, 200, 80), DT_LEFT, TRUE, FALSE, TRUE);
    g_pLook->DrawTextWithState(&dc, L"Disabled text", CRect(10, 85, 200, 105), DT_LEFT, TRUE, FALSE, FALSE);
    g_pBarParts->Paint(&dc, g_pLook, CPoint(10, 120));
    dc.Detach();
    ::EndPaint(hWnd, &ps);
}

LRESULT CALLBACK DemoWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case WM_PAINT:
        Paint(hWnd);
        return 0;
    case WM_DESTROY:
        ::PostQuitMessage(0);
        return 0;
    default:
        return ::DefWindowProcW(hWnd, nMsg, wParam, lParam);
    }
}

int Benchmark()
{
    std::vector<double> times;
    for (int i = 0; i < 51; ++i) {
        const auto start = std::chrono::steady_clock::now();
        g_pLook->RefreshMetrics();
        times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    std::printf("RefreshMetrics: median %.1f us over %zu runs\n", times[times.size() / 2], times.size());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    g_pLook = new TestLook;
    g_pLook->RefreshMetrics();
    if (argc > 1 && std::strcmp(argv[1], "--benchmark") == 0) {
        const int nResult = Benchmark();
        g_pLook->InternalRelease();
        return nResult;
    }
    WNDCLASSW wc{};
    wc.lpfnWndProc = DemoWndProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = L"QuadrelleCommandBarsDemo";
    ::RegisterClassW(&wc);
    BarPartsDemo barParts;
    g_pBarParts = &barParts;
    HWND hWnd = ::CreateWindowW(wc.lpszClassName, L"Command bars", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 320,
                                180 + BarPartsDemo::GetExtent().cy, nullptr, nullptr, wc.hInstance, nullptr);
    MSG msg;
    while (hWnd && ::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    g_pLook->InternalRelease();
    return 0;
}
