#pragma once
// What the geometry pages show and read in their edits and labels.

#include "framework/String.h"

// Leading spaces skipped, up to the first character that cannot continue a
// number, 0 without one.
double TextToDouble(const CString& text);

// The sign an up-down arrow's step takes for x (0) and for y (1).
constexpr int kSpinAxisSign[2] = {-1, 1};

// "%.1f", as the edits show a coordinate.
CString OneDecimal(double value);

// The text over a view: "<Current output resolution>：WxH @ RHz" with the
// channel's output timing, or "No output resolution" when the width or the
// height is 0, or also the refresh rate when `refreshRequired`.
CString OutputResolutionLabel(int channel, bool refreshRequired);
