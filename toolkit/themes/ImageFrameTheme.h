#pragma once
// CKTKImageFrameTheme: the frame drawn from the resource image set: caption
// pictures for the active and the inactive frame, picture caption buttons,
// border colours from the set's "Window" section, status-bar edges and
// round bottom corners.

#include "toolkit/commandbars/FramePaintManager.h"

class CKTKImageFrameTheme : public CKTKFramePaintManager {
public:
    using CKTKFramePaintManager::CKTKFramePaintManager;

    void RefreshMetrics() override;
    void DrawFrame(CDC* pDC, CKTKCommandBarsFrameHook* pFrameHook) override;
    void DrawCaptionButton(CDC* pDC, CRect rc, int nId, BOOL bSelected, BOOL bPressed, BOOL bEnabled) override;

private:
    void DrawStandardCaption(CDC* pDC, CKTKCommandBarsFrameHook* pFrameHook, const CFrameLayout& layout);
    // Only the parts of the caption pictures that lie on the border: a
    // ribbon draws the rest of the caption.
    void DrawCaptionEdges(CDC* pDC, CKTKCommandBarsFrameHook* pFrameHook, const CFrameLayout& layout);
    void DrawStatusBarEdges(CDC* pDC, const CFrameLayout& layout);
    void DrawBottomCorners(CDC* pDC, const CFrameLayout& layout);
};
