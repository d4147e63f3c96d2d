#pragma once
// The demo's frame look: the command bars draw the frame of the demo's
// window (caption with its text, caption buttons, borders) in the colours
// of the demo's look.

#include <functional>

class CKTKPaintManager;
class CKTKCommandBarsCollection;

namespace DemoFrameLook {

// Gives the look the demo's frame look unless it has one, and lets the
// collection draw its site's frame.
void Enable(CKTKPaintManager* pLook, CKTKCommandBarsCollection* pCommandBars);

// Median time of one WM_NCPAINT of an 800 x 600 frame drawn this way;
// median(runs, per run, run) times a run.
using Median = std::function<double(int, int, const std::function<void()>&)>;
void Benchmark(CKTKPaintManager* pLook, int nRuns, const Median& median);

} // namespace DemoFrameLook
