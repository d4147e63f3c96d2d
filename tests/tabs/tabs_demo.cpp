// The tab strips as they stand: one strip for every look, with scroll
// arrows and close buttons, in one window (the image-based looks draw the
// demo's own image set). Click, drag, scroll and close tabs; the arrow keys
// move the selection of the strip last clicked, F2 takes every strip to
// the next colours (a look that cannot show them keeps its own), F3 turns
// every strip to the next position.
//
//   tabs_demo.exe               the window
//   tabs_demo.exe --workspace   an MDI frame whose children are tabs in
//                               groups (drag tabs between and beside groups)
//   tabs_demo.exe --benchmark   layout of a 50-tab strip in every layout
//                               mode and drawing it into a memory DC,
//                               drawing it in every look, and the turned
//                               drawing of an image tab alone, relayout of
//                               a workspace of 50 children: median times
//   tabs_demo.exe --resource-look   the command bars' image-set look
//   tabs_demo.exe --ribbon [--ribbon-look=system|image] [--ribbon-width=N]
//                 [--ribbon-actions=off]
//                               a frame with a ribbon (N pixels wide, its
//                               commands without actions), kept in
//                               tabs_demo_ribbon.ini beside the demo from
//                               one run to the next
//   tabs_demo.exe --ribbon-store-benchmark   a ribbon stored and loaded
//                               through each property exchange: median times
//   tabs_demo.exe --ribbon-look   the command bars' ribbon look
//   tabs_demo.exe --ribbon-layout-benchmark   a 10-tab ribbon laid out and
//                               painted at four widths in both looks
//                               (again, at new widths as while sized, and
//                               with no drawing kept): median times
//   tabs_demo.exe --ribbon-keytips-benchmark   the keyboard tips of a
//                               10-tab ribbon made, and made and shown:
//                               median times
//   tabs_demo.exe --backstage-benchmark   the ribbon's five-page backstage
//                               view opened and painted: median time
//   tabs_demo.exe --frames      two frames drawn by the command bars, in
//                               system colours and from the image set
//   tabs_demo.exe --frames-benchmark   drawing an 800 x 600 frame in both
//                               looks, first and repeated: median times
//   tabs_demo.exe --help        prints the options; an unknown option is
//                               refused with them

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "demo_backstage_benchmark.h"
#include "demo_frame_looks.h"
#include "demo_resource_look.h"
#include "demo_ribbon_look.h"
#include "demo_ribbon.h"
#include "demo_ribbon_keytips.h"
#include "demo_ribbon_layout.h"
#include "demo_ribbon_store.h"
#include "demo_workspace.h"
#include "demo_window.h"
#include "tests/support/DemoOptions.h"
#include "toolkit/markup/MarkupFunctions.h"
#include "toolkit/tabs/TabManager.h"
#include "toolkit/tabs/TabPaintManager.h"
#include "toolkit/tabs/TabPaintManagerAppearanceSet.h"

namespace {

// A strip in part of a window (or of a memory DC for the benchmark).
class DemoStrip : public CKTKTabManager {
public:
    DemoStrip(TabPosition position, CRect area)
        : m_area(area)
    {
        m_paintManager.SetPosition(position);
        m_paintManager.AddAtom(this);
        m_dc.Attach(::CreateCompatibleDC(nullptr));
    }
    ~DemoStrip() override
    {
        m_paintManager.RemoveAtom(this);
        m_dc.DeleteDC();
    }

    void Reposition() override
    {
        m_paintManager.RepositionTabControl(this, &m_dc, m_area);
        RedrawControl(nullptr, FALSE);
    }
    CKTKTabPaintManager* GetPaintManager() const override { return const_cast<CKTKTabPaintManager*>(&m_paintManager); }
    void RedrawControl(LPCRECT lpRect, BOOL) override
    {
        if (m_hWnd)
            ::InvalidateRect(m_hWnd, lpRect ? lpRect : &m_area, FALSE);
    }
    BOOL DrawIcon(CDC*, CPoint, CKTKTabManagerItem*, BOOL, CSize&) const override { return FALSE; }
    void OnNavigateButtonClick(CKTKTabManagerNavigateButton* pButton) override
    {
        if (pButton->GetID() != ktkTabNavigateButtonClose)
            return;
        CKTKTabManagerItem* pItem = pButton->GetItem() ? pButton->GetItem() : GetSelectedItem();
        if (pItem)
            DeleteItem(pItem->GetIndex());
    }

    void Fill(int nCount)
    {
        for (int i = 0; i < nCount; ++i) {
            CString caption;
            caption.Format(L"Tab %d", i + 1);
            CKTKTabManagerItem* pItem = InsertItem(-1);
            pItem->SetCaption(caption);
            pItem->SetTooltip(caption);
        }
        SetCurSel(0);
    }
    void Draw(CDC* pDC) { m_paintManager.DrawTabControl(this, pDC, m_area); }
    void SetWindow(HWND hWnd) { m_hWnd = hWnd; }
    const CRect& Area() const { return m_area; }
    CKTKTabPaintManager& Paint() { return m_paintManager; }

private:
    CKTKTabPaintManager m_paintManager;
    CRect m_area;
    CDC m_dc;
    HWND m_hWnd = nullptr;
};

// The looks by id, and the colour ids F2 steps through.
const wchar_t* const kLooks[] = {
    L"Property page",  L"Selected page", L"Flat page",    L"Office 2003",   L"State buttons",
    L"Visual Studio",  L"Flat",          L"Excel",        L"Visio",         L"Visual Studio 2005",
    L"Office 2007",    L"Access 2007",   L"Visual Studio 2010",
};
constexpr int kLookCount = 13;
// 0: each look's own.
const struct {
    int nColor;
    const wchar_t* pszName;
} kColors[] = {
    {0, L"each look's own"},
    {CKTKTabPaintManager::kColorDefault, L"Default"},
    {CKTKTabPaintManager::kColorVisualStudio2003, L"Visual Studio 2003"},
    {CKTKTabPaintManager::kColorOffice2003, L"Office 2003"},
    {CKTKTabPaintManager::kColorWinNative, L"Windows"},
    {CKTKTabPaintManager::kColorVisualStudio2005, L"Visual Studio 2005"},
    {CKTKTabPaintManager::kColorOffice2007, L"Office 2007"},
    {CKTKTabPaintManager::kColorVisualStudio2008, L"Visual Studio 2008"},
    {CKTKTabPaintManager::kColorOffice2007Access, L"Access 2007"},
    {CKTKTabPaintManager::kColorVisualStudio2010, L"Visual Studio 2010"},
};
constexpr int kColumns = 4;
constexpr int kCellWidth = 240;
constexpr int kCellHeight = 130;
constexpr int kLabel = 16;
constexpr int kWidth = kColumns * kCellWidth;
constexpr int kHeight = ((kLookCount + kColumns - 1) / kColumns) * kCellHeight;

struct DemoWindow {
    std::vector<std::unique_ptr<DemoStrip>> strips;
    DemoStrip* focused = nullptr;
    int color = 0;
    int position = ktkTabPositionTop;
    CDC back;
    HBITMAP backBitmap = nullptr;
    HGDIOBJ oldBitmap = nullptr;

    DemoStrip* At(CPoint pt)
    {
        for (auto& strip : strips) {
            if (strip->Area().PtInRect(pt))
                return strip.get();
        }
        return nullptr;
    }
};

LRESULT CALLBACK DemoProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* demo = reinterpret_cast<DemoWindow*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hDC = ::BeginPaint(hWnd, &ps);
        demo->back.FillSolidRect(0, 0, kWidth, kHeight, ::GetSysColor(COLOR_APPWORKSPACE));
        for (size_t i = 0; i < demo->strips.size(); ++i) {
            CRect area = demo->strips[i]->Area();
            demo->back.SetBkMode(TRANSPARENT);
            demo->back.SetTextColor(RGB(255, 255, 255));
            CString label = kLooks[i];
            demo->back.TextOut(area.left, area.top - kLabel, label);
            demo->strips[i]->Draw(&demo->back);
        }
        ::BitBlt(hDC, 0, 0, kWidth, kHeight, demo->back, 0, 0, SRCCOPY);
        ::EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_LBUTTONDOWN:
        if (DemoStrip* strip = demo->At(pt)) {
            demo->focused = strip;
            strip->PerformClick(hWnd, pt);
        }
        return 0;
    case WM_MOUSEMOVE:
        for (auto& strip : demo->strips)
            strip->OnMouseMove(hWnd, pt);
        return 0;
    case WM_MOUSELEAVE:
        for (auto& strip : demo->strips)
            strip->OnMouseMove(hWnd, CPoint(-1, -1));
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_F2 || wParam == VK_F3) {
            if (wParam == VK_F2)
                demo->color = (demo->color + 1) % static_cast<int>(std::size(kColors));
            else
                demo->position = (demo->position + 1) % 4;
            for (auto& strip : demo->strips) {
                CKTKTabPaintManager& paint = strip->Paint();
                paint.SetPosition(static_cast<TabPosition>(demo->position));
                int color = kColors[demo->color].nColor;
                CKTKTabPaintManagerAppearanceSet* pLook = paint.GetAppearanceSet();
                paint.SetColor((color & pLook->GetSupportedColors()) ? color : pLook->GetDefaultColor());
            }
            CString title;
            title.Format(L"Tab strips - colours: %s", kColors[demo->color].pszName);
            ::SetWindowTextW(hWnd, title);
            ::InvalidateRect(hWnd, nullptr, FALSE);
        } else if (demo->focused) {
            demo->focused->PerformKeyDown(hWnd, static_cast<UINT>(wParam));
        }
        return 0;
    case WM_DESTROY:
        ::PostQuitMessage(0);
        return 0;
    default:
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    }
}

int RunWindow()
{
    DemoWindow demo;
    for (int i = 0; i < kLookCount; ++i) {
        int x = (i % kColumns) * kCellWidth;
        int y = (i / kColumns) * kCellHeight;
        CRect area(x + 6, y + kLabel + 4, x + kCellWidth - 6, y + kCellHeight - 6);
        auto strip = std::make_unique<DemoStrip>(ktkTabPositionTop, area);
        strip->Paint().SetAppearance(i);
        strip->Paint().m_bHotTracking = TRUE;
        strip->GetNavigateButton(ktkTabNavigateButtonClose)->SetDisplay(ktkTabNavigateButtonAuto);
        strip->Fill(5);
        if (i == 0) {
            // The first strip shows a markup caption.
            strip->SetMarkupContext(KTKCreateMarkupContext(nullptr));
            strip->GetItem(1)->SetCaption(L"<TextBlock><Bold>Markup</Bold> <Italic>tab</Italic></TextBlock>");
        }
        demo.strips.push_back(std::move(strip));
    }

    WNDCLASSW wc{};
    wc.lpfnWndProc = DemoProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = L"QuadrelleTabsDemo";
    ::RegisterClassW(&wc);
    RECT frame{0, 0, kWidth, kHeight};
    ::AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    HWND hWnd = ::CreateWindowW(wc.lpszClassName, L"Tab strips", WS_OVERLAPPEDWINDOW, 20, 20,
                                frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, wc.hInstance,
                                nullptr);
    ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&demo));

    // The back buffer is made once: the window keeps its size.
    HDC hScreen = ::GetDC(hWnd);
    demo.back.Attach(::CreateCompatibleDC(hScreen));
    demo.backBitmap = ::CreateCompatibleBitmap(hScreen, kWidth, kHeight);
    ::ReleaseDC(hWnd, hScreen);
    demo.oldBitmap = ::SelectObject(demo.back, demo.backBitmap);
    for (auto& strip : demo.strips) {
        strip->SetWindow(hWnd);
        strip->Reposition();
    }

    ::ShowWindow(hWnd, SW_SHOW);
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    ::SelectObject(demo.back, demo.oldBitmap);
    ::DeleteObject(demo.backBitmap);
    demo.back.DeleteDC();
    return 0;
}

int RunBenchmark()
{
    constexpr int kTabs = 50;
    constexpr int kRuns = 200;
    const CRect area(0, 0, 800, 200);
    const struct {
        TabLayoutMode layout;
        const char* name;
    } modes[] = {
        {ktkTabLayoutAutoSize, "auto size"},     {ktkTabLayoutSizeToFit, "size to fit"},
        {ktkTabLayoutFixedWidth, "fixed width"}, {ktkTabLayoutCompressed, "compressed"},
        {ktkTabLayoutMultiRow, "multi-row"},     {ktkTabLayoutRotated, "rotated"},
    };

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = area.Width();
    info.bmiHeader.biHeight = area.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    CDC dc;
    dc.Attach(::CreateCompatibleDC(nullptr));
    HGDIOBJ hOld = ::SelectObject(dc, hBitmap);

    std::printf("%d tabs in %d x %d, median of %d runs\n", kTabs, area.Width(), area.Height(), kRuns);
    std::printf("%-12s %10s %10s\n", "layout", "layout ms", "paint ms");
    for (const auto& mode : modes) {
        DemoStrip strip(ktkTabPositionTop, area);
        strip.Paint().SetLayout(mode.layout);
        strip.Fill(kTabs);
        strip.SetCurSel(kTabs / 2);
        double layout = MedianMilliseconds(kRuns, [&](int) { strip.Reposition(); });
        double paint = MedianMilliseconds(kRuns, [&](int) {
            strip.Draw(&dc);
            ::GdiFlush();
        });
        std::printf("%-12s %10.3f %10.3f\n", mode.name, layout, paint);
    }

    std::printf("\n%-20s %10s\n", "look", "paint ms");
    for (int i = 0; i < kLookCount; ++i) {
        DemoStrip strip(ktkTabPositionTop, area);
        strip.Paint().SetAppearance(i);
        strip.Fill(kTabs);
        strip.SetCurSel(kTabs / 2);
        double paint = MedianMilliseconds(kRuns, [&](int) {
            strip.Draw(&dc);
            ::GdiFlush();
        });
        std::printf("%-20ls %10.3f\n", kLooks[i], paint);
    }

    // One selected image tab, drawn straight at the top and turned on the
    // other sides.
    std::printf("\n%-20s %10s %10s %10s %10s\n", "image tab", "top", "bottom", "left", "right");
    for (int look : {10, 11}) {
        std::printf("%-20ls", kLooks[look]);
        for (TabPosition position :
             {ktkTabPositionTop, ktkTabPositionBottom, ktkTabPositionLeft, ktkTabPositionRight}) {
            DemoStrip strip(position, area);
            strip.Paint().SetAppearance(look);
            strip.Fill(3);
            strip.SetCurSel(1);
            CKTKTabManagerItem* pItem = strip.GetItem(1);
            CKTKTabPaintManagerAppearanceSet* pLook = strip.Paint().GetAppearanceSet();
            double draw = MedianMilliseconds(kRuns, [&](int) {
                pLook->DrawSingleButton(&dc, pItem);
                ::GdiFlush();
            });
            std::printf(" %10.3f", draw);
        }
        std::printf("\n");
    }
    ::SelectObject(dc, hOld);
    dc.DeleteDC();
    ::DeleteObject(hBitmap);
    RunWorkspaceBenchmark();
    return 0;
}

void PrintUsage(FILE* pOut)
{
    std::fprintf(pOut,
                 "usage: tabs_demo [MODE] [--help]\n"
                 "  (no mode)                    one tab strip in every look: click, drag, scroll and\n"
                 "                               close tabs; arrow keys move the selection, F2 steps\n"
                 "                               the colours, F3 the position\n"
                 "  --workspace                  an MDI frame whose children are tabs in groups\n"
                 "  --resource-look              the command bars' image-set look\n"
                 "  --ribbon [--ribbon-look=system|image] [--ribbon-width=N] [--ribbon-actions=off]\n"
                 "                               a frame with a ribbon (N pixels wide, its commands\n"
                 "                               without actions), kept in tabs_demo_ribbon.ini\n"
                 "                               beside the demo\n"
                 "  --ribbon-look                the command bars' ribbon look\n"
                 "  --frames                     two frames drawn by the command bars\n"
                 "  --benchmark                  tab strip layout and drawing, workspace relayout\n"
                 "  --ribbon-store-benchmark     a ribbon stored and loaded through each exchange\n"
                 "  --ribbon-layout-benchmark    a 10-tab ribbon laid out and painted\n"
                 "  --ribbon-keytips-benchmark   the keyboard tips of a 10-tab ribbon\n"
                 "  --backstage-benchmark        the ribbon's backstage view opened and painted\n"
                 "  --frames-benchmark           an 800 x 600 frame drawn in both looks\n"
                 "  --help                       prints this text\n"
                 "Benchmarks print median times and end.\n");
}

// An option the demo does not know: the usage, and no window.
int RefuseOption(const char* pszOption)
{
    std::fprintf(stderr, "tabs_demo: unknown option %s\n", pszOption);
    PrintUsage(stderr);
    return 2;
}

int RunRibbonOptions(int argc, char** argv)
{
    constexpr char kLookOption[] = "--ribbon-look=";
    constexpr char kWidthOption[] = "--ribbon-width=";
    constexpr char kNoActionsOption[] = "--ribbon-actions=off";
    const char* pszLook = "system";
    int nWidth = 0;
    BOOL bActions = TRUE;
    for (int i = 2; i < argc; ++i) {
        if (std::strncmp(argv[i], kLookOption, sizeof(kLookOption) - 1) == 0) {
            pszLook = argv[i] + sizeof(kLookOption) - 1;
            if (std::strcmp(pszLook, "system") != 0 && std::strcmp(pszLook, "image") != 0)
                return RefuseOption(argv[i]);
        } else if (std::strncmp(argv[i], kWidthOption, sizeof(kWidthOption) - 1) == 0) {
            // A width in pixels; 0 keeps the frame's own width.
            if (!ReadDecimalInt(argv[i] + sizeof(kWidthOption) - 1, nWidth))
                return RefuseOption(argv[i]);
        } else if (std::strcmp(argv[i], kNoActionsOption) == 0) {
            bActions = FALSE;
        } else {
            return RefuseOption(argv[i]);
        }
    }
    return RunRibbonDemo(pszLook, nWidth, bActions);
}

} // namespace

int main(int argc, char** argv)
{
    const struct {
        const char* pszOption;
        int (*pfnRun)();
    } modes[] = {
        {"--benchmark", RunBenchmark},
        {"--workspace", RunWorkspaceWindow},
        {"--resource-look", RunResourceLookDemo},
        {"--ribbon-store-benchmark", RunRibbonStoreBenchmark},
        {"--ribbon-layout-benchmark", RunRibbonLayoutBenchmark},
        {"--ribbon-keytips-benchmark", RunRibbonKeyTipsBenchmark},
        {"--ribbon-look", RunRibbonLookDemo},
        {"--backstage-benchmark", RunBackstageBenchmark},
        {"--frames", RunFrameLookDemo},
        {"--frames-benchmark", RunFrameLookBenchmark},
    };
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            PrintUsage(stdout);
            return 0;
        }
    }
    if (argc < 2)
        return RunWindow();
    if (std::strcmp(argv[1], "--ribbon") == 0)
        return RunRibbonOptions(argc, argv);
    for (const auto& mode : modes) {
        if (std::strcmp(argv[1], mode.pszOption) != 0)
            continue;
        if (argc > 2)
            return RefuseOption(argv[2]);
        return mode.pfnRun();
    }
    return RefuseOption(argv[1]);
}
