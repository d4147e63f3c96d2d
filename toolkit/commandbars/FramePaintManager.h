#pragma once
// CKTKFramePaintManager: the look of a frame the command bars draw for their
// site (the frame hook asks it for the window region, the caption height and
// the drawing of the whole non-client area). The looks that draw frames
// derive from it; the paint manager owns the one its look makes. What the
// looks share lives here: the region, the border colours and how borders,
// icon, caption buttons and title are laid out on the caption.

#include <windows.h>

#include "framework/CmdTarget.h"
#include "framework/GeometryTypes.h"
#include "toolkit/commandbars/PaintManager.h"

class CDC;
class CKTKCommandBarsFrameHook;

class CKTKFramePaintManager : public CCmdTarget {
public:
    explicit CKTKFramePaintManager(CKTKPaintManager* pPaintManager)
        : m_pPaintManager(pPaintManager)
    {
    }

    // Caption height and flags from the system and the look.
    virtual void RefreshMetrics() = 0;
    // The window region of a frame of that size, or null for none: the
    // top corners cut round, the bottom ones too when they are drawn round
    // (a status bar in the frame or the round-corners switch, and a border
    // wider than 3 pixels). None for a maximised frame.
    virtual HRGN GetFrameRegion(CKTKCommandBarsFrameHook* pFrameHook, int cx, int cy);
    // The whole non-client area: caption, caption buttons and borders, in
    // window coordinates.
    virtual void DrawFrame(CDC* pDC, CKTKCommandBarsFrameHook* pFrameHook) = 0;
    // One caption button (nId a system command); bEnabled holds only while
    // the frame is active. A look without button pictures draws none.
    virtual void DrawCaptionButton(CDC* pDC, CRect rc, int nId, BOOL bSelected, BOOL bPressed, BOOL bEnabled);
    // The window text; the application's title at its end gets a colour of
    // its own on an active frame.
    virtual void DrawCaptionText(CDC* pDC, CRect rc, HWND hWndFrame, BOOL bActive);

    // The rectangles of the region GetFrameRegion makes (cx by cy): four
    // rows cutting the top corners and a body, then one block or three
    // rows cutting the bottom corners. Returns their count.
    static constexpr int kMaxFrameRegionRects = 8;
    static int CalcFrameRegionRects(int cx, int cy, BOOL bRoundBottom, RECT* pRects);

    int GetFrameCaptionHeight() const { return m_nFrameCaptionHeight; }
    CKTKPaintManager* GetPaintManager() const { return m_pPaintManager; }
    CFont* GetCaptionFont() { return &m_fontFrameCaption.GetFont(); }

    // The status bar is drawn into the bottom border of the frame.
    BOOL m_bFrameStatusBar = FALSE;
    // The bottom corners are round even without a status bar in the frame.
    BOOL m_bRoundedCornersAlways = FALSE;
    // The ribbon's tab row lies on the glass of a composited frame: set by
    // the looks whose frame is flat, whose tab row carries no border of its
    // own.
    BOOL m_bRibbonBarOnGlass = FALSE;

    // Outermost first.
    COLORREF m_clrFrameBorderActive[4] = {};
    COLORREF m_clrFrameBorderInactive[4] = {};
    COLORREF m_clrFrameCaptionTextActive = 0;
    COLORREF m_clrFrameCaptionTextInActive = 0;
    // The application's part of an active title.
    COLORREF m_clrFrameCaptionTextActiveTitle = 0;
    // One flat band inside the outer two columns instead of graded ones.
    BOOL m_bFlatFrame = FALSE;

protected:
    // Where a frame's parts go, in window coordinates.
    struct CFrameLayout {
        CRect rcWindow;
        int nBorder = 0;       // left border width
        int nBottomBorder = 0; // bottom border height
        int nCaptionBottom = 0;
        int nStatusBar = 0; // height of the status bar in the frame, else 0
        // Side columns other than the outermost run from the caption
        // bottom down to here.
        int nInnerBottom = 0;
        BOOL bActive = TRUE;
        BOOL bMaximized = FALSE;
    };

    // Caption height and caption font (the part every look shares).
    void RefreshFrameMetrics();
    CFrameLayout CalcFrameLayout(CKTKCommandBarsFrameHook* pFrameHook) const;
    COLORREF GetBorderColor(const CFrameLayout& layout, int nIndex) const;
    // Side columns and bands, bottom row and bottom border.
    void DrawFrameBorders(CDC* pDC, const CFrameLayout& layout) const;
    // Icon, caption buttons and title on a caption already filled.
    void DrawCaptionContents(CDC* pDC, CKTKCommandBarsFrameHook* pFrameHook, const CFrameLayout& layout);

    CKTKPaintManager* m_pPaintManager;
    int m_nFrameCaptionHeight = 0;
    CKTKPaintManagerFont m_fontFrameCaption;
};
