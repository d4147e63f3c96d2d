#pragma once
// The benchmark of saving and loading the bar state of a frame with 20
// tool bars of 50 buttons each in an INI profile.

#include "demo_combo.h"

class CKTKPaintManager;

// Prints the median times of SaveBarState and LoadBarState and the size of
// the saved controls; median(runs, per run, run) times a run.
void BenchmarkBarState(CKTKPaintManager* pLook, int nRuns, const DemoMedian& median);
