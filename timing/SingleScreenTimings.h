#pragma once
// The timing of one screen for every screen mode that the built-in timing
// names use, each row naming the standard it comes from.

#include <span>
#include <string_view>

#include "timing/CvtReducedBlanking.h"

// A name marks a reduced-blanking mode with "RDC" or "REDUCED".
enum class Blanking { Standard, Reduced };

struct ScreenMode {
    int width = 0;
    int height = 0;
    int hz = 0;
    Blanking blanking = Blanking::Standard;

    friend bool operator==(const ScreenMode&, const ScreenMode&) = default;
};

// Rows with this source carry no figures: the formula gives them.
inline constexpr std::string_view kCvtRbComputed = "CVT-RB computed";

struct SingleScreenTimingRow {
    ScreenMode mode;
    std::string_view source;
    ScreenTiming timing;
};

std::span<const SingleScreenTimingRow> SingleScreenTimingRows();

// The row's timing of the mode; the CVT reduced-blanking one for a computed
// row and for a mode that no row lists.
ScreenTiming SingleScreenTiming(const ScreenMode& mode);
