#pragma once
// The parts of a schema's frame drawing and window regions that callers
// and tests use on their own: border units, caption buttons, the plain
// frame of windows without a caption, the client edge, the caption icon
// and the cached frame geometry.

#include <windows.h>

#include "framework/Collections.h"
#include "framework/Gdi.h"
#include "framework/GeometryTypes.h"
#include "toolkit/skin/SkinManagerSchema.h"

class CKTKSkinManagerClass;
class IKTKSkinFrame;

using KTKFrameRegionCache = CArray<CKTKSkinManagerSchema::FRAMEREGION*, CKTKSkinManagerSchema::FRAMEREGION*>;

// Border units of a frame: 2 for a window edge (else 1 for a static edge),
// 1 for a border or dialog frame, the border multiplier for a thick frame
// (outer edges), and 2 for a client edge.
int KTKSkinGetWindowBorderCount(CKTKSkinManagerSchema* pSchema, DWORD dwStyle, DWORD dwExStyle, BOOL bOuterEdges,
                                BOOL bClientEdge);
// Lays out the frame's caption buttons from the right and draws them; the
// left edge of the last one, where the title ends.
int KTKSkinDrawCaptionButtons(CKTKSkinManagerSchema* pSchema, CDC* pDC, IKTKSkinFrame* pFrame);
// A caption button of the caption height, as wide as the close button's
// image cell in proportion.
CSize KTKSkinGetCaptionButtonSize(CKTKSkinManagerClass* pWindowClass, int nCaptionHeight);
// Edges, border and thick frame of a window without a caption.
void KTKSkinDrawClassicFrame(CKTKSkinManagerSchema* pSchema, CDC* pDC, CRect rc, IKTKSkinFrame* pFrame);
void KTKSkinDrawClientEdge(CKTKSkinManagerSchema* pSchema, CDC* pDC, CRect rc, IKTKSkinFrame* pFrame);
// The icon a caption shows, or null (a small icon needs the system menu and
// no tool window).
HICON KTKSkinGetWindowIcon(HWND hWnd, BOOL bSmall);

// The frame geometry for the frame's borders, from the cache or newly
// scanned. A record for a window narrower than the caption's sizing
// margins is not cached (bAutoDelete): the caller deletes it. Null when
// the caption image cannot be had.
CKTKSkinManagerSchema::FRAMEREGION* KTKSkinGetFrameRegion(CKTKSkinManagerSchema* pSchema, KTKFrameRegionCache& cache,
                                                          IKTKSkinFrame* pFrame, int cx);
// ORs the rectangle into the region (created empty first); an empty
// rectangle adds nothing.
void KTKAddRectToRegion(CRgn& rgn, const RECT& rc);
