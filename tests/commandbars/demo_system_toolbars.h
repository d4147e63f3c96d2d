#pragma once
// The peer of the frame benchmark: the same frame with the system's own
// tool bars (the common controls' tool bar class), laid in rows along the
// four edges by the frame in one deferred window-position batch, so that
// the command bars' figures can be set beside the system's.

#include <windows.h>

#include <functional>

namespace SystemToolBarsDemo {

struct Figures {
    double resize = 0;  // a resize with its layout
    double layout = 0;  // a layout at an unchanged size
    double repaint = 0; // a full repaint
    double drag = 0;    // one step moving a bar between two rows
};

using Median = std::function<double(int, int, const std::function<void()>&)>;

// Creates the frame (nWidth x nHeight, nBarsPerSide bars of the captions
// per side, a caption of "" beginning a group), measures it the way the
// command bars' frame is measured and destroys it again.
Figures Benchmark(HFONT hFont, int nWidth, int nHeight, int nBarsPerSide, const wchar_t* const* captions,
                  int nCaptions, int nRuns, int nDragSteps, const Median& median);

} // namespace SystemToolBarsDemo
