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

// Lays the ribbon out nWidth wide and sizes its window to the layout (its
// background is filled across its client area only); the height.
int LayOut(CKTKRibbonBar* pRibbon, int nWidth)
{
    const int nHeight = pRibbon->CalcDockingLayout(nWidth, kCommit).cy;
    pRibbon->SetWindowPos(nullptr, 0, 0, nWidth, nHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return nHeight;
}

// A 32-bit memory DC the ribbon's size, as its window paints into (what a
// drawing reaches past the ribbon lies outside, as there).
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
        // Its pages touched before any clock starts.
        ::PatBlt(m_dc, 0, 0, cx, cy, BLACKNESS);
        ::GdiFlush();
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

    std::printf("ribbon of 10 tabs x 5 groups x 6 buttons, median of %d runs (ms); paint: again at the same "
                "width; new width: first paint 1-%d px wider, drawings of the widths before kept (as while a "
                "window is sized); nothing kept: first paint with every kept drawing forgotten\n",
                kRuns, kRuns);
    std::printf("%-10s %6s %8s %8s %7s %10s %7s %13s %7s\n", "look", "width", "layout", "paint", "/ image",
                "new width", "/ image", "nothing kept", "/ image");
    // The first look's times at each width, which the others are set against.
    double imagePaint[std::size(kWidths)] = {};
    double imageNewWidth[std::size(kWidths)] = {};
    double imageNothingKept[std::size(kWidths)] = {};
    const auto ratio = [](double value, double image) { return image > 0 ? value / image : 0.0; };
    for (const Look& look : kLooks) {
        frame.m_pCommandBars->SetPaintManager(KTKCreateTheme(look.nTheme));
        auto* pSystemLook = dynamic_cast<CKTKRibbonSystemTheme*>(pRibbon->GetRibbonPaintManager());
        for (size_t i = 0; i < std::size(kWidths); ++i) {
            const int nWidth = kWidths[i];
            int nHeight = 0;
            const double layout =
                MedianMilliseconds(kRuns, [&](int) { nHeight = pRibbon->CalcDockingLayout(nWidth, kCommit).cy; });
            nHeight = LayOut(pRibbon, nWidth);
            const auto paint = [&](MemoryDC& dc, int cx, int cy) {
                pRibbon->DrawCommandBar(dc.Get(), CRect(0, 0, cx, cy));
                ::GdiFlush();
            };
            MemoryDC dc(nWidth, nHeight);
            const double again = MedianMilliseconds(kRuns, [&](int) { paint(dc, nWidth, nHeight); });
            const double nothingKept = MedianMilliseconds(kRuns, [&](int) {
                if (pSystemLook)
                    pSystemLook->GetMarkupCache().Clear();
                paint(dc, nWidth, nHeight);
            });
            // One pixel wider each run, laid out before the clock starts.
            std::vector<double> times;
            for (int nRun = 1; nRun <= kRuns; ++nRun) {
                const int nNewHeight = LayOut(pRibbon, nWidth + nRun);
                MemoryDC dcNew(nWidth + nRun, nNewHeight);
                times.push_back(MedianMilliseconds(1, [&](int) { paint(dcNew, nWidth + nRun, nNewHeight); }));
            }
            std::sort(times.begin(), times.end());
            const double newWidth = times[times.size() / 2];
            if (&look == &kLooks[0]) {
                imagePaint[i] = again;
                imageNewWidth[i] = newWidth;
                imageNothingKept[i] = nothingKept;
            }
            std::printf("%-10s %6d %8.3f %8.3f %7.2f %10.3f %7.2f %13.3f %7.2f\n", look.pszName, nWidth, layout,
                        again, ratio(again, imagePaint[i]), newWidth, ratio(newWidth, imageNewWidth[i]),
                        nothingKept, ratio(nothingKept, imageNothingKept[i]));
        }
    }
    return 0;
}
