/*
 * Fills a collection's shortcut table and measures how long looking up a key in a large one takes.
 * Install sets ten shortcuts, two of them chords, and turns on their display in tool tips.
 * Benchmark works on a site window and a collection of its own, replaces the thread's keyboard
 * state for the measurement and times one key without an entry and one that matches the last
 * entry.
 */
#include "demo_shortcuts.h"

#include <cstdio>
#include <iterator>
#include <vector>

#include "framework/Wnd.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/ShortcutManager.h"

namespace {

// Builds one table entry. The second key stays zero for a single-key shortcut; a chord such as
// Ctrl+K, then P, fills both.
KTK_SHORTCUTMANAGER_ACCEL Accel(DWORD cmd, BYTE fVirt, WORD key, BYTE fVirt2 = 0, WORD key2 = 0)
{
    KTK_SHORTCUTMANAGER_ACCEL accel = {};
    accel.cmd = cmd;
    accel.key[0] = {fVirt, 0, key};
    accel.key[1] = {fVirt2, 0, key2};
    return accel;
}

// A site that takes commands and does nothing with them.
class QuietSite : public CWnd {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Answered without going to the base class, so that handling the command adds little to
        // the time measured for the last entry.
        if (message == WM_COMMAND)
            return 0;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

} // namespace

void DemoShortcuts::Install(CKTKCommandBarsCollection* pCommandBars, unsigned nFirstCommand)
{
    constexpr BYTE kCtrl = FVIRTKEY | FCONTROL;
    // New, Open, Save, Cut, Copy, Paste, Undo, Redo, Print, Preview.
    const KTK_SHORTCUTMANAGER_ACCEL accels[] = {
        Accel(nFirstCommand + 0, kCtrl, 'N'),
        Accel(nFirstCommand + 1, kCtrl, 'O'),
        Accel(nFirstCommand + 2, kCtrl, 'S'),
        Accel(nFirstCommand + 3, kCtrl, 'X'),
        Accel(nFirstCommand + 4, kCtrl, 'C'),
        Accel(nFirstCommand + 5, kCtrl, 'V'),
        Accel(nFirstCommand + 6, kCtrl, 'Z'),
        Accel(nFirstCommand + 7, kCtrl, 'Y'),
        Accel(nFirstCommand + 8, kCtrl, 'K', FVIRTKEY, 'P'),
        Accel(nFirstCommand + 9, kCtrl, 'K', FVIRTKEY, 'V'),
    };
    pCommandBars->GetShortcutManager()->SetAccelerators(accels, static_cast<int>(std::size(accels)));
    pCommandBars->GetCommandBarsOptions()->bToolBarAccelTips = TRUE;
}

void DemoShortcuts::Benchmark(int nRuns, const Median& median)
{
    constexpr int kEntries = 500;
    constexpr int kKeys = 1000;
    QuietSite site;
    site.CreateEx(0, nullptr, L"site", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
    auto* pCommandBars = new CKTKCommandBarsCollection;
    pCommandBars->SetSite(&site);
    CKTKShortcutManager* pManager = pCommandBars->GetShortcutManager();
    // Ctrl, Shift and Alt forms of function and letter keys; the last one
    // is Ctrl+Shift+Alt+F24.
    std::vector<KTK_SHORTCUTMANAGER_ACCEL> accels;
    for (int i = 0; i < kEntries; i++) {
        // FSHIFT, FCONTROL and FALT are the adjacent bits 4, 8 and 16, so FSHIFT times 0 to 7
        // gives every combination of them: i = 3 gives 12, which is Shift and Ctrl.
        const BYTE fVirt = static_cast<BYTE>(FVIRTKEY | (FSHIFT * (i % 8)));
        // The letter changes every eight entries, once all combinations are used up, and starts
        // again at A after 26 * 8 = 208 entries.
        accels.push_back(Accel(1000 + i, fVirt, static_cast<WORD>(i == kEntries - 1 ? VK_F24 : 'A' + (i / 8) % 26)));
    }
    // The loop gave entry 499 only Ctrl and Shift, since 499 % 8 is 3. Alt is added so that it
    // matches the three keys held below.
    accels.back().key[0].fVirt = FVIRTKEY | FCONTROL | FSHIFT | FALT;
    pManager->SetAccelerators(accels.data(), kEntries);

    // The state is put back after both measurements, so the simulated keys do not stay down for
    // the rest of the thread.
    BYTE saved[256];
    ::GetKeyboardState(saved);
    BYTE held[256] = {};
    // The high bit of a key's byte marks it as held down.
    held[VK_CONTROL] = held[VK_SHIFT] = held[VK_MENU] = 0x80;
    ::SetKeyboardState(held);
    MSG msg = {};
    msg.hwnd = site.m_hWnd;
    msg.message = WM_SYSKEYDOWN;
    // The table holds only letters and F24, so F23 cannot match an entry.
    msg.wParam = VK_F23;
    const double miss = median(nRuns, kKeys, [&] {
        for (int i = 0; i < kKeys; i++)
            pManager->TranslateAccelerator(&msg);
    });
    msg.wParam = VK_F24;
    const double last = median(nRuns, kKeys, [&] {
        for (int i = 0; i < kKeys; i++)
            pManager->TranslateAccelerator(&msg);
    });
    ::SetKeyboardState(saved);
    std::printf("TranslateAccelerator over %d entries, median of %d runs per key: no match %.2f us, last entry"
                " (command sent) %.2f us\n",
                kEntries, nRuns, miss, last);
    // The collection is released while its site still has a window.
    pCommandBars->InternalRelease();
    site.DestroyWindow();
}
