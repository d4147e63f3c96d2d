#pragma once

#include <cstdint>

#include "framework/String.h"

// Editing settings held once by the application. Only the step and the
// interpolation kind are read; the other fields are kept as the record has
// them.
struct GeometryEditSettings {
    int32_t reservedA[4] = {0, 0, 0, 1};
    int32_t reservedB[2] = {6, 20};
    int32_t reservedC = 0;
    // Distance in output pixels by which the arrow keys and the spin
    // buttons move a point on the 4-point, curved-surface and density pages.
    double step = 0.5;
    int32_t reservedD = 0;
    // Kernel that fills a grid line between key points (FindInterpolationKernel); 0 none.
    int32_t interpolationKind = 0;
    int32_t densitySpacingKinds[4] = {0, 0, 0, 0};
    int32_t flags[2] = {0, 0};
    int32_t reservedE[3] = {1, 1, 1};
    int32_t reservedF = 0;
    CString text;
};
