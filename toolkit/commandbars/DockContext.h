#pragma once
// CKTKDockContext: the drag and resize state of one tool bar: where it
// would dock or float again, and the modal mouse loops that move it
// between the dock bars and floating, or resize it by a border.

#include <windows.h>

#include "framework/GeometryTypes.h"

class CKTKToolBar;

class CKTKDockContext {
public:
    explicit CKTKDockContext(CKTKToolBar* pBar);
    virtual ~CKTKDockContext();

    // Starts dragging the bar from a screen point.
    virtual void BeginMove(CPoint point);
    // Starts resizing the bar by a border hit code (HTLEFT to
    // HTBOTTOMRIGHT) from a screen point.
    virtual void BeginStretch(int nHitTest, CPoint point);
    // Docked bars float, floating bars dock where they were last.
    virtual void SwitchDockState();
    virtual void RunDragLoop();

    CKTKToolBar* GetBar() const { return m_pBar; }
    int GetPreferredSide() const { return m_nPreferredSide; }
    void SetPreferredSide(int nSide) { m_nPreferredSide = nSide; }
    CRect GetPreferredDockRect() const { return m_rcPreferredDock; }
    void SetPreferredDockRect(const CRect& rc) { m_rcPreferredDock = rc; }
    CPoint GetPreferredFloatPoint() const { return m_ptPreferredFloat; }
    void SetPreferredFloatPoint(CPoint point) { m_ptPreferredFloat = point; }

protected:
    CKTKToolBar* m_pBar;
    // 1 moving; HTLEFT to HTBOTTOMRIGHT resizing by that border.
    int m_nMode = 0;
    CPoint m_ptLast{0, 0};
    int m_nPreferredSide = 0;
    // Dock-bar client coordinates; its left (top) is the place in the row.
    CRect m_rcPreferredDock{0, 0, 0, 0};
    CPoint m_ptPreferredFloat{100, 100};
    CRect m_rcDock{0, 0, 0, 0};
    CRect m_rcFloat{0, 0, 0, 0};
};
