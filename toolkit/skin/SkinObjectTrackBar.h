#pragma once
// CKTKSkinObjectTrackBar: paints track bars from the skin's TRACKBAR class:
// tick marks, selection marks, the channel and the thumb, keeping the
// parent's custom-draw protocol. The control keeps its behaviour; the
// object only follows what the control does not report: whether the mouse
// is over the thumb and the tick frequency.

#include "toolkit/skin/SkinObjectFrame.h"

// The thumb length and half-width of a track bar style: the length at
// least two edges, the half-width odd; a selection range widens them.
void KTKSkinTicSize(DWORD dwStyle, int* pnLength, int* pnHalfWidth);

class CKTKSkinObjectTrackBar : public CKTKSkinObjectFrame {
    DECLARE_DYNCREATE(CKTKSkinObjectTrackBar)

public:
    CKTKSkinObjectTrackBar();

    void OnDraw(CDC* pDC);
    void CalcLayout();
    void DrawTics(CDC* pDC);
    // One row of ticks below (nDir +1) or above (nDir -1) the line y.
    void DrawTicRow(CDC* pDC, int nDir, int y);
    void DrawChannel(CDC* pDC);
    void DrawThumb(CDC* pDC);
    // The pixel of a value along the thumb track.
    int TicToPixel(int nValue);

    int m_nTicFreq = 1;
    // Thumb centres along the bar and the band the thumb covers across it,
    // in horizontal coordinates (x and y exchanged for vertical bars).
    CRect m_rcThumbTrack;
    int m_nThumbHalfWidth = 0;
    int m_nThumbLength = 0;
    int m_nTrackLength = 0;
    DWORD m_dwLayoutStyle = 0;
    BOOL m_bHot = FALSE; // the mouse is over the thumb

protected:
    BOOL IsVertical() const;
    BOOL IsFocusShown() const;
    // Fills a rectangle given in horizontal coordinates.
    void FillTic(CDC* pDC, int x, int y, int cx, int cy, COLORREF clr) const;
    LRESULT SendCustomDraw(DWORD dwDrawStage, HDC hDC, DWORD_PTR dwItemSpec);
    void TrackHot(CPoint point);

    afx_msg LRESULT OnEraseBkgndMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPaintMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetTicFreqMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMouseMoveMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMouseLeaveMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPrintClientMessage(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
