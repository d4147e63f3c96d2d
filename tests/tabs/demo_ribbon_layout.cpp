#include "demo_ribbon_layout.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <vector>

#include "demo_window.h"
#include "framework/ControlBarStyles.h"
#include "framework/WinApp.h"
#include "ribbon_frame.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/foundation/ResourceImages.h"
#include "toolkit/ribbon/RibbonControlTab.h"
#include "toolkit/ribbon/RibbonSystemTheme.h"
#include "toolkit/ribbon/RibbonTab.h"
#include "toolkit/themes/ThemeFactory.h"

namespace {

constexpr int kRuns = 31;
constexpr int kWidths[] = {1200, 800, 400, 250};
// The looks behind the ribbon's two looks: the ribbon look draws it from
// the image set, any other look in system colours.
struct Look {
    const char* pszName;
    int nTheme;
};
constexpr Look kLooks[] = {{"image set", 6}, {"system", 2}};
constexpr DWORD kCommit = LM_HORZ | LM_HORZDOCK | LM_COMMIT;

// A 32-bit memory DC as large as the widest ribbon.
class MemoryDC {
public:
    MemoryDC(int cx, int cy)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = cx;
        info.bmiHeader.biHeight = cy;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* pBits = nullptr;
        m_hBitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
        m_dc.Attach(::CreateCompatibleDC(nullptr));
        m_hOld = ::SelectObject(m_dc, m_hBitmap);
    }
    ~MemoryDC()
    {
        ::SelectObject(m_dc, m_hOld);
        m_dc.DeleteDC();
        ::DeleteObject(m_hBitmap);
    }
    CDC* Get() { return &m_dc; }

private:
    CDC m_dc;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOld;
};

} // namespace

int RunRibbonLayoutBenchmark()
{
    CWinApp app(L"Ribbon layout");
    KTKGetResourceImages()->SetHandle(::GetModuleHandleW(nullptr), nullptr);
    RibbonFrame frame;
    if (!frame.CreateFrame())
        return 1;
    CKTKRibbonBar* pRibbon = frame.m_pRibbon;
    // The look's own ribbon painter, not the tests' fixed one.
    pRibbon->SetRibbonPaintManager(nullptr);
    AddTabs(pRibbon, 10, 5, 6);
    pRibbon->GetControlTab()->SetSelectedItem(pRibbon->GetTab(0));
    MemoryDC dc(kWidths[0], 400);

    std::printf("ribbon of 10 tabs x 5 groups x 6 buttons, median of %d runs (ms)\n", kRuns);
    std::printf("%-10s %6s %10s %10s %14s %12s\n", "look", "width", "layout", "paint", "paint / image", "first paint");
    // The first look's paint at each width, which the others are set against.
    double firstPaint[std::size(kWidths)] = {};
    for (const Look& look : kLooks) {
        frame.m_pCommandBars->SetPaintManager(KTKCreateTheme(look.nTheme));
        for (size_t i = 0; i < std::size(kWidths); ++i) {
            const int nWidth = kWidths[i];
            int nHeight = 0;
            const double layout =
                MedianMilliseconds(kRuns, [&](int) { nHeight = pRibbon->CalcDockingLayout(nWidth, kCommit).cy; });
            // The ribbon's window as wide as the layout: its background is
            // filled across its client area only.
            pRibbon->SetWindowPos(nullptr, 0, 0, nWidth, nHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            const double paint =
                MedianMilliseconds(kRuns, [&](int) {
                    pRibbon->DrawCommandBar(dc.Get(), CRect(0, 0, nWidth, nHeight));
                    ::GdiFlush();
                });
            // The system look's first paint at a size, before it has kept
            // any drawing (as while a window is being sized).
            auto* pSystemLook = dynamic_cast<CKTKRibbonSystemTheme*>(pRibbon->GetRibbonPaintManager());
            const double cold =
                MedianMilliseconds(kRuns, [&](int) {
                    if (pSystemLook)
                        pSystemLook->GetMarkupCache().Clear();
                    pRibbon->DrawCommandBar(dc.Get(), CRect(0, 0, nWidth, nHeight));
                    ::GdiFlush();
                });
            if (&look == &kLooks[0])
                firstPaint[i] = paint;
            std::printf("%-10s %6d %10.3f %10.3f %14.2f %12.3f\n", look.pszName, nWidth, layout, paint,
                        firstPaint[i] > 0 ? paint / firstPaint[i] : 0.0, cold);
        }
    }
    return 0;
}
