// The command bars' demo: a frame with tool bars docked in rows on its
// edges and floating, a dialog bar hosting a form and a floating one with a
// notes box; its pane shows a menu bar, a tool bar, a popup bar and a
// vertical bar with every kind of control the paint manager base draws,
// its bar parts and glyphs, in look 0, or with --look N in the look of
// theme id N, a live bar window that hot-tracks and fades, drop-down
// menus with a cascade and a context menu on right clicks and on
// Shift+F10, and windowless scroll bars and zoom sliders. The frame's bars
// keep their layout across runs, in an INI file beside the program. A
// second, MDI frame lists its windows and the recent files in its menus.
// With --benchmark it prints the median times of measuring and drawing 200
// mixed controls, of RefreshMetrics, of drawing a 30-control tool bar and a
// 20-item popup bar with their backgrounds, of laying out and painting a
// 200-button bar, of tracking a popup up to its first painted frame, of
// laying out, repainting and dragging over a frame with 48 docked bars, of
// typing into an auto-completing combo box of 2,000 items and opening its
// drop-down, of translating a key over 500 accelerators, and of saving and
// loading the bar state of 20 bars of 50 buttons. With --looks FOLDER it
// draws the same reference frame in every look id into FOLDER/look-N.png.
// --help prints the options; an unknown option, or a look that is no
// number, is refused with them.

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "demo_bar_parts.h"
#include "demo_bar_state.h"
#include "demo_bars.h"
#include "demo_combo.h"
#include "demo_frame.h"
#include "demo_frame_look.h"
#include "demo_gallery.h"
#include "demo_lists.h"
#include "demo_menu_bar.h"
#include "demo_live_bar.h"
#include "demo_live_windows.h"
#include "demo_look_gallery.h"
#include "demo_popups.h"
#include "demo_scroll.h"
#include "demo_shortcuts.h"
#include "framework/ModuleState.h"
#include "framework/WinApp.h"
#include "test_look.h"
#include "tests/support/DemoOptions.h"
#include "toolkit/commandbars/CommandBarTypes.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/themes/ThemeFactory.h"

namespace {

// The bars' layout is kept under this name across runs.
constexpr wchar_t kLayoutProfile[] = L"CommandBarsDemo";

CKTKPaintManager* g_pLook = nullptr;
// The live windows (bar, popups, scroll bars) stand this far below the
// painted bars, whose height follows the look; they start at kLiveTop and
// move when the painted bars end elsewhere.
constexpr int kLiveGap = 8;
// The bar parts' top, below the painted tool bar, and their least gap.
constexpr int kPartsTop = 110;
constexpr int kPartsGap = 10;
constexpr int kLiveTop = 318;
constexpr UINT kPlaceLiveWindows = WM_APP + 1;
int g_nLiveTop = kLiveTop;
DemoBars* g_pBars = nullptr;
BarPartsDemo* g_pBarParts = nullptr;
PopupDemo* g_pPopups = nullptr;

void PaintGlyphs(CDC& dc, int y)
{
    for (int checked = 0; checked <= 2; ++checked) {
        const int x = 200 + checked * 20;
        g_pLook->DrawCheckMarkGlyph(&dc, CRect(x, y, x + 13, y + 13), TRUE, FALSE, FALSE, checked, TRUE);
        g_pLook->DrawRadioMarkGlyph(&dc, CRect(x, y + 20, x + 13, y + 33), TRUE, FALSE, FALSE, checked, TRUE);
    }
    g_pLook->DrawCheckMark(&dc, CRect(270, y, 290, y + 20), TRUE, COLOR_BTNTEXT);
    g_pLook->DrawCheckDot(&dc, CRect(300, y, 320, y + 20), TRUE, COLOR_BTNTEXT);
    g_pLook->DrawDropDownGlyph(&dc, CRect(330, y, 341, y + 20), COLOR_BTNTEXT);
    g_pLook->DrawDropDownGlyph(&dc, CRect(350, y, 370, y + 20), COLOR_BTNTEXT);
    g_pLook->FillSmoothCircle(&dc, CRect(380, y, 400, y + 20), COLOR_3DSHADOW, COLOR_HIGHLIGHT);
    // Button states: plain, hot, pressed, checked, checked and hot, disabled
    // and checked; then the same on a popup bar.
    struct StateSample {
        BOOL bSelected;
        BOOL bPressed;
        BOOL bEnabled;
        BOOL bChecked;
    };
    const StateSample samples[] = {{0, 0, 1, 0}, {1, 0, 1, 0}, {1, 1, 1, 0}, {0, 0, 1, 1}, {1, 0, 1, 1}, {0, 0, 0, 1}};
    for (int barType : {ktkBarTypeNormal, ktkBarTypePopup}) {
        for (int i = 0; i < static_cast<int>(std::size(samples)); ++i) {
            KTKControlDrawState state;
            state.bSelected = samples[i].bSelected;
            state.bPressed = samples[i].bPressed;
            state.bEnabled = samples[i].bEnabled;
            state.bChecked = samples[i].bChecked;
            state.barType = barType;
            state.barPosition = barType == ktkBarTypePopup ? ktkBarPopup : ktkBarTop;
            const int x = 410 + i * 24 + (barType == ktkBarTypePopup ? 150 : 0);
            dc.FillSolidRect(CRect(x - 2, y - 2, x + 24, y + 24), g_pLook->GetColor(COLOR_BTNFACE));
            g_pLook->DrawRectangle(&dc, CRect(x, y, x + 22, y + 22), state);
        }
    }
}

void Paint(HWND hWnd)
{
    PAINTSTRUCT ps;
    HDC hDC = ::BeginPaint(hWnd, &ps);
    CDC dc;
    dc.Attach(hDC);
    CRect rcClient;
    ::GetClientRect(hWnd, &rcClient);
    dc.FillSolidRect(rcClient, g_pLook->GetColor(COLOR_APPWORKSPACE));
    g_pBars->Layout(&dc);
    g_pBars->Draw(&dc);
    // The bar parts stand at the pane's right end, but never over the
    // painted bars beside them: a small pane cuts them off instead.
    const int xParts = std::max<int>(rcClient.right - BarPartsDemo::GetExtent().cx - kPartsGap,
                                     g_pBars->GetRightBelow(kPartsTop) + kPartsGap);
    g_pBarParts->Paint(&dc, g_pLook, CPoint(xParts, kPartsTop));
    // The glyph row stands below the live windows once they stand below
    // the painted bars; moving them repaints the pane.
    const int nLiveTop = g_pBars->GetBounds().bottom + kLiveGap;
    if (nLiveTop != g_nLiveTop)
        ::PostMessageW(hWnd, kPlaceLiveWindows, static_cast<WPARAM>(nLiveTop), 0);
    else
        PaintGlyphs(dc, std::max<int>(rcClient.bottom - 45, GetLiveBottom(hWnd) + kLiveGap));
    dc.Detach();
    ::EndPaint(hWnd, &ps);
}

void PlaceLiveWindows(HWND hPane, int nTop)
{
    const int dy = nTop - g_nLiveTop;
    g_nLiveTop = nTop;
    MoveLiveWindows(hPane, dy);
}

LRESULT CALLBACK DemoWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case kPlaceLiveWindows:
        PlaceLiveWindows(hWnd, static_cast<int>(wParam));
        return 0;
    case WM_PAINT:
        Paint(hWnd);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        // A click in the pane puts the keyboard there, as in a view.
        ::SetFocus(hWnd);
        return 0;
    case WM_CONTEXTMENU: {
        POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        // Asked from the keyboard (Shift+F10), the menu opens at the pane's
        // corner.
        if (pt.x == -1 && pt.y == -1) {
            pt = POINT{0, 0};
            ::ClientToScreen(hWnd, &pt);
        }
        if (g_pPopups)
            g_pPopups->ShowContextMenu(pt);
        return 0;
    }
    case WM_DESTROY:
        ::PostQuitMessage(0);
        return 0;
    default:
        return ::DefWindowProcW(hWnd, nMsg, wParam, lParam);
    }
}

// Median of the runs, each timed as a whole and divided by nPerRun.
double MedianMicroseconds(int nRuns, int nPerRun, const std::function<void()>& run)
{
    std::vector<double> times;
    for (int i = 0; i < nRuns; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() /
                        nPerRun);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

int Benchmark()
{
    constexpr int kControls = 200;
    constexpr int kRuns = 31;
    g_pBars->FillMixed(kControls);
    const std::vector<CKTKControl*> controls = g_pBars->AllControls();

    // A 32-bit memory DC.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 400;
    info.bmiHeader.biHeight = -100;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
    CDC dc;
    dc.Attach(::CreateCompatibleDC(nullptr));
    HGDIOBJ hOld = ::SelectObject(dc.m_hDC, hBitmap);

    const double measure = MedianMicroseconds(kRuns, static_cast<int>(controls.size()), [&] {
        for (CKTKControl* pControl : controls)
            pControl->SetRect(CRect(CPoint(0, 0), pControl->GetSize(&dc)));
    });
    const double draw = MedianMicroseconds(kRuns, static_cast<int>(controls.size()), [&] {
        for (CKTKControl* pControl : controls)
            pControl->Draw(&dc);
    });
    const double refresh = MedianMicroseconds(kRuns, 1, [] { g_pLook->RefreshMetrics(); });
    std::printf("%zu mixed controls, median of %d runs per control: measuring %.1f us, drawing %.1f us\n",
                controls.size(), kRuns, measure, draw);
    std::printf("RefreshMetrics: median %.1f us over %d runs\n", refresh, kRuns);
    LiveBarDemo::Benchmark(g_pLook, kControls, kRuns, MedianMicroseconds);
    PopupDemo::Benchmark(g_pLook, kRuns);
    DemoFrame::Benchmark(g_pLook, kRuns, MedianMicroseconds);
    DemoFrameLook::Benchmark(g_pLook, kRuns, MedianMicroseconds);
    MenuBarDemo::Benchmark(g_pLook, kRuns, MedianMicroseconds);
    BenchmarkComboBox(g_pLook, 5, MedianMicroseconds);
    BenchmarkGallery(g_pLook, kRuns, MedianMicroseconds);
    DemoShortcuts::Benchmark(kRuns, MedianMicroseconds);
    BenchmarkBarState(g_pLook, 11, MedianMicroseconds);

    // Whole bars as a window paints them: the background, then every control.
    g_pBars->FillBenchmarkBars(&dc);
    for (CKTKCommandBar* pBar : {g_pBars->GetToolBar(), g_pBars->GetPopupBar()}) {
        CKTKControls* pControls = pBar->GetControls();
        const double bar = MedianMicroseconds(kRuns, 1, [&] {
            g_pLook->FillCommandBarEntry(&dc, pBar);
            for (int i = 0; i < pControls->GetCount(); ++i)
                pControls->GetAt(i)->Draw(&dc);
        });
        std::printf("%s of %d controls, background and controls: median %.1f us over %d runs\n",
                    pBar->GetType() == ktkBarTypePopup ? "popup bar" : "tool bar", pControls->GetCount(), bar,
                    kRuns);
    }

    ::SelectObject(dc.m_hDC, hOld);
    dc.DeleteDC();
    ::DeleteObject(hBitmap);
    return 0;
}

// The demo's own profile is an INI file beside the program, so the layout it
// keeps touches no other program's settings.
void KeepProfileBesideProgram(CWinApp& app)
{
    std::wstring strPath = AfxGetModuleFilePath();
    const size_t nDot = strPath.rfind(L'.');
    if (nDot != std::wstring::npos && strPath.find_first_of(L"\\/", nDot) == std::wstring::npos)
        strPath.resize(nDot);
    strPath += L".ini";
    std::free(const_cast<LPTSTR>(app.m_pszProfileName));
    app.m_pszProfileName = _wcsdup(strPath.c_str());
}

void PrintUsage(FILE* pOut)
{
    std::fprintf(pOut, "usage: commandbars_demo [--look N] [--benchmark] [--looks FOLDER] [--help]\n"
                    "  --look N        draws in the look of theme id N: 0 default, 1 Office, 2 Office 2003,\n"
                    "                  3 native XP, 4 Whidbey, 5 resource, 6 ribbon (the default look\n"
                    "                  without the ribbon), 7 Visual Studio 2008, 8 Visual Studio 6,\n"
                    "                  9 Visual Studio 2010. Without it the demo shows look 0, and the\n"
                    "                  benchmark measures the test look: what the paint manager base\n"
                    "                  draws, in plain colours, with no gripper on docked bars.\n"
                    "  --benchmark     prints the median times of the demo's measurements and ends\n"
                    "  --looks FOLDER  draws one reference frame in every look into FOLDER/look-N.png\n"
                    "  --help          prints this text\n");
}

// An option the demo does not know, or whose value it cannot read: the
// usage, and no window.
int RefuseOption(const char* pszOption, const char* pszValue = nullptr)
{
    std::fprintf(stderr, "commandbars_demo: unknown option %s%s%s\n", pszOption, pszValue ? " " : "",
                 pszValue ? pszValue : "");
    PrintUsage(stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            PrintUsage(stdout);
            return 0;
        }
    }
    bool bBenchmark = false;
    g_pLook = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--looks") == 0 && i + 1 < argc) {
            const std::string strFolder = argv[i + 1];
            return WriteLookGallery(std::wstring(strFolder.begin(), strFolder.end()).c_str());
        }
        if (std::strcmp(argv[i], "--benchmark") == 0) {
            bBenchmark = true;
        } else if (std::strcmp(argv[i], "--look") == 0 && i + 1 < argc && !g_pLook) {
            // A theme id of the looks the usage lists.
            int nLook = 0;
            if (!ReadDecimalInt(argv[i + 1], nLook) || nLook > kLastDemoLook)
                return RefuseOption(argv[i], argv[i + 1]);
            g_pLook = KTKCreateTheme(nLook);
            ++i;
        } else {
            return RefuseOption(argv[i]);
        }
    }
    if (!g_pLook)
        g_pLook = bBenchmark ? static_cast<CKTKPaintManager*>(new TestLook) : KTKCreateTheme(0);
    g_pLook->RefreshMetrics();
    auto pBars = std::make_unique<DemoBars>(g_pLook);
    g_pBars = pBars.get();
    int nResult = 0;
    if (bBenchmark) {
        nResult = Benchmark();
    } else {
        CWinApp app(L"Command Bars Demo");
        KeepProfileBesideProgram(app);
        WNDCLASSW wc{};
        // The pane lays its drawing out from its size: repainted whole on resize.
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = DemoWndProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = L"QuadrelleCommandBarsDemo";
        ::RegisterClassW(&wc);
        BarPartsDemo barParts;
        g_pBarParts = &barParts;
        // The lists window comes first so that the main frame starts active:
        // its floating bars show only while it is.
        ListsDemo lists;
        lists.Create(g_pLook, POINT{420, 180});
        DemoFrame frame;
        const HWND hWnd = frame.Create(g_pLook, wc.lpszClassName, kLayoutProfile) ? frame.GetPane() : nullptr;
        LiveBarDemo liveBar;
        PopupDemo popups;
        ScrollDemo scrollBars;
        if (hWnd) {
            liveBar.Create(hWnd, POINT{10, kLiveTop}, g_pLook);
            popups.Create(hWnd, POINT{300, kLiveTop}, g_pLook);
            scrollBars.Create(hWnd, POINT{10, kLiveTop + 42}, g_pLook);
            g_pPopups = &popups;
        }
        // The idle pass runs once the queue runs dry after a message, not
        // again for the sent messages that wake the wait.
        MSG msg;
        bool bIdle = true;
        while (hWnd) {
            if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
                if (bIdle)
                    frame.OnIdle();
                bIdle = false;
                ::WaitMessage();
                continue;
            }
            if (::GetMessageW(&msg, nullptr, 0, 0) <= 0)
                break;
            bIdle = true;
            if (lists.PreTranslateMessage(&msg) || frame.PreTranslateMessage(&msg))
                continue;
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    g_pPopups = nullptr;
    pBars.reset();
    g_pLook->InternalRelease();
    return nResult;
}
