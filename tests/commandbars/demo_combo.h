#pragma once
// The demo's combo box: an editable combo of output names that completes
// what is typed and shows a grey hint while empty; and its benchmark.

#include <functional>

class CKTKCommandBar;
class CKTKPaintManager;

void AddDemoComboBox(CKTKCommandBar* pBar);

// Median times of typing 50 characters into an auto-completing combo box
// of 2,000 items (per key) and of opening its drop-down; median(runs, per
// run, run) times a run.
using DemoMedian = std::function<double(int, int, const std::function<void()>&)>;
void BenchmarkComboBox(CKTKPaintManager* pLook, int nRuns, const DemoMedian& median);
