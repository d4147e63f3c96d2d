#pragma once
// The records of a windowless scroll bar (geometry and one tracking loop),
// shared by the markup scroll bar and the command bars' scroll base, and
// the thumb-drag area: a thumb drag stays active while the pointer is
// within it, as with the system scroll bar.

#include <windows.h>

struct SCROLLBAR_POSINFO {
    int posMin;
    int posMax;
    int page;
    int pos;
    int pxTop;
    int pxBottom;
    int pxLeft;
    int pxRight;
    int cpxThumb;
    int pxUpArrow;
    int pxDownArrow;
    int pxStart;
    int pxThumbBottom;
    int pxThumbTop;
    // The start of a third button after the second arrow; 0 without one.
    int pxPopup;
    int cpx;
    int pxMin;
    RECT rc;
    int ht;
    BOOL fVert;
};

struct SCROLLBAR_TRACKINFO {
    BOOL fHitOld;
    RECT rcTrack;
    int cmdSB;
    UINT_PTR hTimerSB;
    int dpxThumb;
    int pxOld;
    int posOld;
    int posNew;
    HWND hWndTrack;
    BOOL bTrackThumb;
    SCROLLBAR_POSINFO* pSBInfo;
};

class CKTKMarkupScrollBar {
public:
    // Sets the record's rectangle to the thumb-drag area of its bar: eight
    // thicknesses to either side, two system thumb lengths past each end.
    static void CalcTrackDragRect(SCROLLBAR_TRACKINFO* pSBTrack);
};
