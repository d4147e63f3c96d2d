#pragma once
// Draws the black-level chart of one zone into the frame's off-screen
// bitmap: axes with the segment points and output levels, the nine
// segments with their levels and offsets, the identity as reference and
// the zone's title.

#include "blend/BlackLevelCurve.h"
#include "framework/Gdi.h"

struct BlackLevelChartContent {
    BlackLevelPoints points;
    ZoneOffsets offsets;
    int selectedSegment;
    int selectedPoint; // -1 for none
    const wchar_t* title;
};

void PaintBlackLevelChart(CDC& dc, const BlackLevelChartLayout& layout, const BlackLevelChartContent& content,
                          CFont& labelFont, CFont& titleFont);
