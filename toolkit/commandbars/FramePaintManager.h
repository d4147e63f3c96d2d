#pragma once
// CKTKFramePaintManager: the look of a frame the command bars draw for their
// site (the frame hook asks it for the window region, the caption height and
// the drawing of the whole non-client area). The looks that draw frames
// derive from it; the paint manager owns the one its look makes.

#include <windows.h>

#include "framework/CmdTarget.h"

class CDC;
class CKTKCommandBarsFrameHook;
class CKTKPaintManager;

class CKTKFramePaintManager : public CCmdTarget {
public:
    explicit CKTKFramePaintManager(CKTKPaintManager* pPaintManager)
        : m_pPaintManager(pPaintManager)
    {
    }

    // Caption height and flags from the system and the look.
    virtual void RefreshMetrics() = 0;
    // The window region of a frame of that size, or null for none.
    virtual HRGN GetFrameRegion(CKTKCommandBarsFrameHook* pFrameHook, int cx, int cy) = 0;
    // The whole non-client area: caption, caption buttons and borders, in
    // window coordinates.
    virtual void DrawFrame(CDC* pDC, CKTKCommandBarsFrameHook* pFrameHook) = 0;

    int GetFrameCaptionHeight() const { return m_nFrameCaptionHeight; }
    CKTKPaintManager* GetPaintManager() const { return m_pPaintManager; }

    // The status bar is drawn into the bottom border of the frame.
    BOOL m_bFrameStatusBar = FALSE;
    // The ribbon's tab row lies on the glass of a composited frame.
    BOOL m_bRibbonBarOnGlass = FALSE;

protected:
    CKTKPaintManager* m_pPaintManager;
    int m_nFrameCaptionHeight = 0;
};
