#pragma once
// Helpers of the frame-region cache: which part of a frame a scan is for,
// and adding rectangles to a region.

#include <windows.h>

#include "framework/Gdi.h"

// The frame part a pixel scan reads: caption and bottom frame by rows,
// left and right frame by columns.
enum KTKFrameRegionKind {
    ktkFrameRegionCaption,
    ktkFrameRegionBottom,
    ktkFrameRegionLeft,
    ktkFrameRegionRight,
};

// ORs the rectangle into the region (created empty first); an empty
// rectangle adds nothing.
void KTKAddRectToRegion(CRgn& rgn, const RECT& rc);
