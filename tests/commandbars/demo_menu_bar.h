#pragma once
// The demo's menu bar: the frame's menu of five popups becomes a menu bar
// at the top; Alt shows its keyboard tips. The benchmark lays out and
// paints a menu bar of twelve popups docked in a frame.

#include <windows.h>

#include <functional>

class CFrameWnd;
class CKTKCommandBarsCollection;
class CKTKPaintManager;

class MenuBarDemo {
public:
    // The File menu's Exit: the standard exit command, which the frame
    // answers by closing.
    static constexpr UINT kExitCommand = 0xE141;

    // Gives the frame its menu and lets the collection's menu bar take it;
    // its File and Edit items run the standard bar's commands (the first,
    // New, is nFirstBarCommand), so they show the same shortcuts.
    static void AddMenuBar(CFrameWnd* pFrame, CKTKCommandBarsCollection* pCommandBars, UINT nFirstBarCommand);

    // Median times of laying out the docked menu bar (its docking layout
    // across the frame) and of painting its window; median(runs, per run,
    // run) times a run.
    using Median = std::function<double(int, int, const std::function<void()>&)>;
    static void Benchmark(CKTKPaintManager* pLook, int nRuns, const Median& median);
};
