#pragma once
// The records of one skin-drawn scroll bar: its layout (filled by the
// scroll-bar engine of the skin objects) and the tracking of a mouse button
// held on it. The schema's scroll-bar drawing reads both.

#include <windows.h>

// Parts of a bar, as hit codes and as the bar's hot part (0: none).
enum KTKSkinScrollBarHit {
    ktkScrollHitNone = 0,
    ktkScrollHitFirstArrow = 60,
    ktkScrollHitSecondArrow = 61,
    ktkScrollHitPageBefore = 62,
    ktkScrollHitPageAfter = 63,
    ktkScrollHitThumb = 64,
};

// Along: the bar's long axis (y of a vertical bar); across: the other one.
// Pixel values are in the coordinates of the DC the bar is drawn in.
struct KTK_SKINSCROLLBAR_POSINFO {
    int nMin;
    int nMax;
    int nPage;
    int nPos;
    int pxTop; // along-extent of the whole bar
    int pxBottom;
    int pxLeft; // across-extent of the whole bar
    int pxRight;
    int pxThumb; // thumb length
    int pxUpArrow; // end of the first arrow
    int pxDownArrow; // start of the second arrow
    int pxThumbStart; // thumb position when a drag began
    int pxThumbBottom;
    int pxThumbTop;
    int pxTrackRange;
    int pxTrackStart;
    RECT rcBar;
    int nHotPart; // KTKSkinScrollBarHit
    BOOL bVertical;
    int nBar; // SB_HORZ, SB_VERT or SB_CTL
    BOOL bVisible;
};

struct KTK_SKINSCROLLBAR_TRACKINFO {
    BOOL bInside; // the mouse is inside the pressed part
    BOOL bVertical;
    RECT rcPart;
    int nCode; // SB_LINEUP .. SB_PAGEDOWN, 4 thumb drag, -1 before the first hit
    UINT_PTR nTimerId;
    int nThumbOffset;
    int pxThumbPos;
    int nPos;
    int nTrackPos;
    BOOL bDragging;
    HWND hWndCtl;
    HWND hWndNotify;
    int nBar;
    BOOL bWindowCoords;
    KTK_SKINSCROLLBAR_POSINFO* pPosInfo;
};
