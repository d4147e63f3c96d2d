#pragma once
// The demo's gallery: colour swatches in groups on a floating bar; and its
// benchmark.

#include "demo_combo.h"

class CKTKCommandBar;
class CKTKCommandBarsCollection;
class CKTKPaintManager;

void AddDemoGallery(CKTKCommandBar* pBar);
// The swatch combo box's choice: the bar state keeps the layout, not what
// is chosen, so a combo box loaded from it starts without one.
void ChooseDemoSwatch(CKTKCommandBarsCollection* pCommandBars);

// Median times of laying out a gallery of 1,000 items and of one wheel
// step up to the repainted bar.
void BenchmarkGallery(CKTKPaintManager* pLook, int nRuns, const DemoMedian& median);
