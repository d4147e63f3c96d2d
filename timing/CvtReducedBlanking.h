#pragma once
// Video timings of one screen as the timing standards publish them, and the
// VESA CVT reduced-blanking formula for sizes and rates no table lists.

// One screen's line and frame layout. Polarity 1 is positive, 0 negative.
struct ScreenTiming {
    int hTotal = 0;
    int vTotal = 0;
    int hFrontPorch = 0;
    int hSync = 0;
    int vFrontPorch = 0;
    int vSync = 0;
    int hPolarity = 0;
    int vPolarity = 0;
    int pixelClockKHz = 0; // as published; the records recompute theirs from the totals

    friend bool operator==(const ScreenTiming&, const ScreenTiming&) = default;
};

// CVT 1.1 with reduced blanking (the first version: 160-pixel horizontal
// blanking, at least 460 us of vertical blanking, clock in 0.25 MHz steps) for
// a progressive picture without margins. The width is taken in whole 8-pixel
// cells, as the formula does.
ScreenTiming CvtReducedBlanking(int width, int height, int hz);
