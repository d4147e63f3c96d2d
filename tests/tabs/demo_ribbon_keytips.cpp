/*
 * Times the making of a ribbon's keyboard tips at two levels, first without showing them and then
 * with their windows shown. One frame and one ribbon serve every run, so the option, the controls,
 * the selected tab and the layout are all set before any clock starts. Each timed run hides its
 * tips again, which leaves the next run the same start.
 */
#include "demo_ribbon_keytips.h"

#include <windows.h>

#include <cstdio>

#include "demo_window.h"
#include "framework/ControlBarStyles.h"
#include "framework/WinApp.h"
#include "ribbon_frame.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/ribbon/RibbonControlTab.h"
#include "toolkit/ribbon/RibbonControls.h"
#include "toolkit/ribbon/RibbonTab.h"

namespace {

constexpr int kRuns = 31;
constexpr int kQuickAccessCommands = 9;
constexpr int kWidth = 1200;
constexpr DWORD kCommit = LM_HORZ | LM_HORZDOCK | LM_COMMIT;

} // namespace

int RunRibbonKeyTipsBenchmark()
{
    CWinApp app(L"Ribbon keyboard tips");
    RibbonFrame frame;
    if (!frame.CreateFrame())
        return 1;
    CKTKRibbonBar* pRibbon = frame.m_pRibbon;
    CKTKCommandBarsCollection* pCommandBars = frame.m_pCommandBars;
    pCommandBars->GetCommandBarsOptions()->bShowKeyboardTips = TRUE;
    AddTabs(pRibbon, 10, 5, 6);
    for (int i = 0; i < kQuickAccessCommands; ++i) {
        CKTKControlButton button;
        button.SetCaption(L"Command");
        button.SetID(500 + i);
        // The button is a local that ends with each pass, so it goes in through AddCopy. The IDs
        // run from 500 to 508.
        pRibbon->GetQuickAccessControls()->AddCopy(&button);
    }
    pRibbon->GetControlTab()->SetSelectedItem(pRibbon->GetTab(0));
    // Comes after the last tab and command are added, so that the committed layout covers them
    // all.
    pRibbon->CalcDockingLayout(kWidth, kCommit);

    std::printf("keyboard tips of a ribbon of 10 tabs x 5 groups x 6 buttons and %d quick-access commands,\n"
                "median of %d runs (ms)\n",
                kQuickAccessCommands, kRuns);
    std::printf("%-28s %6s %10s %12s\n", "tips", "count", "made", "made+shown");
    struct Level {
        const char* pszName;
        int nLevel;
    };
    const Level levels[] = {{"tabs and commands (Alt)", 1}, {"groups of the selected tab", 2}};
    for (const Level& level : levels) {
        INT_PTR nCount = 0;
        const double made = MedianMilliseconds(kRuns, [&](int) {
            pCommandBars->SetKeyboardTipsLevel(level.nLevel);
            pRibbon->CreateKeyboardTips();
            // Has to be read before the tips are hidden; the last run's count is the one printed.
            nCount = pCommandBars->GetKeyboardTips().GetSize();
            pCommandBars->HideKeyboardTips();
        });
        const double shown = MedianMilliseconds(kRuns, [&](int) {
            // Takes the level as an argument, so this run needs no SetKeyboardTipsLevel.
            pCommandBars->ShowKeyboardTips(pRibbon, level.nLevel);
            pCommandBars->HideKeyboardTips();
        });
        // INT_PTR is 64 bits wide in a 64-bit build while %d reads an int, hence the cast.
        std::printf("%-28s %6d %10.3f %12.3f\n", level.pszName, static_cast<int>(nCount), made, shown);
    }
    return 0;
}
