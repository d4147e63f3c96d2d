/*
 * Measures how long a backstage view takes to open from the ribbon's system button. The frame,
 * tabs, button and view are built once, and their queued messages are handled before timing
 * starts. Each run then opens and paints the view, notes the time and closes it again; the sorted
 * times give the median and the best.
 */
#include "demo_backstage_benchmark.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "demo_ribbon_backstage.h"
#include "framework/WinApp.h"
#include "ribbon_frame.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/ribbon/RibbonBackstageView.h"
#include "toolkit/ribbon/RibbonSystemButton.h"

namespace {

// An odd count, so the sorted times have a true middle: index 15 of 31.
constexpr int kRuns = 31;

// Lets the frame settle after a change: paints, hides and shows.
void PumpQueued()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

} // namespace

int RunBackstageBenchmark()
{
    CWinApp app(L"Backstage benchmark");
    RibbonFrame frame;
    if (!frame.CreateFrame())
        return 1;
    AddTabs(frame.m_pRibbon, 3, 3, 4);
    auto* pButton = new CKTKRibbonControlSystemButton;
    pButton->SetCaption(L"File");
    frame.m_pRibbon->SetSystemButton(pButton);
    DemoBackstage backstage = MakeDemoBackstage(frame.m_pCommandBars, &frame);
    pButton->SetBackstageView(backstage.pView);
    frame.m_pCommandBars->RecalcFrameLayout();
    PumpQueued();

    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = std::chrono::steady_clock::now();
        if (!pButton->OnSetPopup(TRUE))
            return 1;
        // Paints at once instead of waiting for a paint message, so the drawing counts towards the
        // measured time.
        backstage.pView->UpdateWindow();
        if (CWnd* pPage = backstage.pView->GetPageWindow())
            pPage->UpdateWindow();
        ::GdiFlush();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        // The time is already stored, so closing the view and settling the frame are not measured.
        pButton->OnSetPopup(FALSE);
        PumpQueued();
    }
    std::sort(times.begin(), times.end());
    std::printf("opening a backstage view of %d pages over a 600 x 400 frame, %d runs (ms)\n",
                static_cast<int>(backstage.pages.size()), kRuns);
    std::printf("median %.3f  best %.3f\n", times[times.size() / 2], times.front());
    backstage.pView->InternalRelease();
    return 0;
}
