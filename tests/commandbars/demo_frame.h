#pragma once
// The demo as an application window: a frame whose tool bars dock in rows
// along its edges, float, wrap or hide what does not fit, and move between
// bars with Alt+drag; a dialog bar docked at the right hosts a small form,
// another floats with a notes box. The pane shows the demo's drawing.

#include <windows.h>

#include <functional>

class CKTKPaintManager;

class DemoFrame {
public:
    DemoFrame();
    ~DemoFrame();
    DemoFrame(const DemoFrame&) = delete;
    DemoFrame& operator=(const DemoFrame&) = delete;

    // The frame, its bars, and a window of the pane class filling the rest.
    // The bars then take the layout stored under the profile name in the
    // application's profile, and store theirs there when the frame closes.
    BOOL Create(CKTKPaintManager* pLook, LPCWSTR lpszPaneClass, LPCWSTR lpszProfileName);
    HWND GetPane() const { return m_hWndPane; }
    // The site's share of each message: the collection first.
    BOOL PreTranslateMessage(MSG* pMsg);
    // The idle pass: command states, pending layouts, active dialog bars.
    void OnIdle();

    // Median times, for a frame with 48 docked tool bars, of laying it out
    // after a resize and at its size, of repainting it whole, and of one
    // step of a drag loop over a dock bar, each beside the same figure of
    // the same frame with the system's tool bars; median(runs, per run, run)
    // times a run.
    using Median = std::function<double(int, int, const std::function<void()>&)>;
    static void Benchmark(CKTKPaintManager* pLook, int nRuns, const Median& median);

private:
    class Frame;
    Frame* m_pFrame;
    HWND m_hWndPane = nullptr;
};
