#pragma once
// The demo's keyboard shortcuts: the standard bar's commands on Ctrl keys,
// Print and Preview on chords (Ctrl+K, then P or V), shown in the bar's
// tool tips; and the time TranslateAccelerator takes over a large table.

#include <functional>

class CKTKCommandBarsCollection;

class DemoShortcuts {
public:
    // nFirstCommand: the standard bar's first button (New).
    static void Install(CKTKCommandBarsCollection* pCommandBars, unsigned nFirstCommand);

    // Median time per key of TranslateAccelerator over 500 entries: a key
    // no entry takes, and the last entry's key (its command sent to a
    // hidden site); median(runs, per run, run) times a run.
    using Median = std::function<double(int, int, const std::function<void()>&)>;
    static void Benchmark(int nRuns, const Median& median);
};
