/*
 * Builds Win32 menus from nested initializer lists, attaches them to a frame window and has a
 * command bars collection turn the frame's menu into a menu bar. AddMenuBar and Benchmark both go
 * through BuildMenu and then TakeFrameMenu, which reads the frame's m_hWnd, so the frame's window
 * has to exist by then. Benchmark makes a frame and a collection of its own, leaves the timing to
 * the caller's median function and takes both down again at the end.
 */
#include "demo_menu_bar.h"

#include <cstdio>

#include "framework/FrameWnd.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/MenuBar.h"
#include "toolkit/commandbars/PaintManager.h"

namespace {

// Items without a command of their own count up from here, across the popups of one BuildMenu
// call: in AddMenuBar, Select All gets 3500 and Tool Bars 3501.
constexpr UINT kFirstMenuCommand = 3500;

// An item with a command of its own (one a bar button runs too), or 0 for
// the menu's next one.
struct MenuItem {
    // Not explicit, so that a bare string in a popup's list converts to an item.
    MenuItem(const wchar_t* pszText, UINT nCommand = 0)
        : text(pszText)
        , command(nCommand)
    {
    }
    const wchar_t* text;
    UINT command;
};

struct PopupSpec {
    const wchar_t* caption;
    std::initializer_list<MenuItem> items;
};

// A menu of the popups; an item "" is a separator.
HMENU BuildMenu(std::initializer_list<PopupSpec> popups)
{
    HMENU hMenu = ::CreateMenu();
    UINT nCommand = kFirstMenuCommand;
    for (const PopupSpec& popup : popups) {
        HMENU hPopup = ::CreatePopupMenu();
        for (const MenuItem& item : popup.items) {
            // Only an item that falls back on nCommand advances it; separators and items with
            // their own command leave no gap in the numbers.
            if (*item.text)
                ::AppendMenuW(hPopup, MF_STRING, item.command ? item.command : nCommand++, item.text);
            else
                ::AppendMenuW(hPopup, MF_SEPARATOR, 0, nullptr);
        }
        ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hPopup), popup.caption);
    }
    return hMenu;
}

// The collection's menu bar over the frame's menu.
CKTKMenuBar* TakeFrameMenu(CFrameWnd* pFrame, CKTKCommandBarsCollection* pCommandBars, HMENU hMenu)
{
    ::SetMenu(pFrame->m_hWnd, hMenu);
    CKTKMenuBar* pMenuBar = pCommandBars->SetMenu(L"Menu Bar", 0);
    // Without a bar the frame's layout is left alone and null goes back to the caller, which
    // Benchmark tests before it measures.
    if (pMenuBar) {
        pMenuBar->LoadMenu(pMenuBar->GetFrameMenu(), TRUE);
        pMenuBar->RepositionBar();
        pFrame->RecalcLayout();
    }
    return pMenuBar;
}

} // namespace

void MenuBarDemo::AddMenuBar(CFrameWnd* pFrame, CKTKCommandBarsCollection* pCommandBars, UINT nFirstBarCommand)
{
    pCommandBars->GetCommandBarsOptions()->bShowKeyboardTips = TRUE;
    // The standard bar's commands: New, Open, Save, Cut, Copy, Paste.
    const UINT b = nFirstBarCommand;
    TakeFrameMenu(pFrame, pCommandBars,
                  BuildMenu({{L"&File", {{L"&New", b}, {L"&Open...", b + 1}, {L"&Save", b + 2}, L"", {L"E&xit", kExitCommand}}},
                             {L"&Edit", {{L"Cu&t", b + 3}, {L"&Copy", b + 4}, {L"&Paste", b + 5}, L"", L"Select &All"}},
                             {L"&View", {L"&Tool Bars", L"&Status Bar", L"&Full Screen"}},
                             {L"&Wall", {L"&Layout...", L"&Scenes...", L"&Routing..."}},
                             {L"&Help", {L"&Contents", L"", L"&About"}}}));
}

void MenuBarDemo::Benchmark(CKTKPaintManager* pLook, int nRuns, const Median& median)
{
    auto* pFrame = new CFrameWnd;
    if (!pFrame->Create(nullptr, L"Menu bar", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1200, 300))) {
        // This comes before the look gains a reference and before a collection exists, so the
        // frame object is all there is to undo.
        delete pFrame;
        return;
    }
    auto* pCommandBars = new CKTKCommandBarsCollection;
    // Adds a reference for the collection before handing the look over, so the caller's own one is
    // not given away.
    pLook->InternalAddRef();
    pCommandBars->SetPaintManager(pLook);
    pCommandBars->SetSite(pFrame);
    pCommandBars->CreateDockBars();
    CKTKMenuBar* pMenuBar = TakeFrameMenu(
        pFrame, pCommandBars,
        BuildMenu({{L"&File", {L"&New", L"&Open"}}, {L"&Edit", {L"Cu&t", L"&Copy"}}, {L"&View", {L"&Bars"}},
                   {L"&Insert", {L"&Window"}}, {L"F&ormat", {L"&Font"}}, {L"&Tools", {L"&Options"}},
                   {L"&Output", {L"&Blend"}}, {L"&Geometry", {L"&Warp"}}, {L"&Colour", {L"&Curves"}},
                   {L"&Scenes", {L"&Recall"}}, {L"&Window", {L"&Cascade"}}, {L"&Help", {L"&About"}}}));
    if (pMenuBar) {
        const int nControls = pMenuBar->GetControls()->GetCount();
        int nWidth = 1180;
        const double layout = median(nRuns, 1, [&] {
            // The width alternates, 1000 on the first run and 1180 on the second, so no run
            // repeats the width of the one before.
            nWidth = nWidth == 1180 ? 1000 : 1180;
            pMenuBar->CalcDockingLayout(nWidth, LM_HORZDOCK | LM_HORZ | LM_COMMIT);
        });
        const double paint = median(nRuns, 1, [&] {
            // Invalidate only marks the window; UpdateWindow then has it painted at once, inside
            // the timed run.
            pMenuBar->Invalidate(FALSE);
            pMenuBar->UpdateWindow();
        });
        CRect rc;
        pMenuBar->GetWindowRect(&rc);
        std::printf("menu bar of %d popups docked in a frame, median of %d runs: docking layout %.1f us,"
                    " WM_PAINT %.1f us (%d x %d)\n",
                    nControls, nRuns, layout, paint, rc.Width(), rc.Height());
    }
    // The window goes while the collection still exists, and the frame object goes last, after the
    // collection that was given a pointer to it as its site.
    pFrame->DestroyWindow();
    pCommandBars->InternalRelease();
    delete pFrame;
}
