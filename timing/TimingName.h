#pragma once
// Reading a built-in timing name: the whole picture, its tiling and one
// screen's mode.

#include <optional>

#include "timing/SingleScreenTimings.h"

struct TimingNameParts {
    int width = 0; // the whole picture
    int height = 0;
    int hz = 0;
    int rows = 1; // of screens
    int columns = 1;
    ScreenMode screen;

    friend bool operator==(const TimingNameParts&, const TimingNameParts&) = default;
};

// "6740x 768 @  60Hz(1x7 Mode 水平)(单屏1024x768  @ 60Hz) ": blanks anywhere
// are ignored; without the single-screen part ("800x600 @ 60Hz(1x1 Mode)") the
// screen is the whole picture. "RDC" or "REDUCED" anywhere marks reduced
// blanking; other markers ("-dp", "DBIN") do not change the timing. Nothing
// for an empty or unreadable name.
std::optional<TimingNameParts> ReadTimingName(const wchar_t* name);
