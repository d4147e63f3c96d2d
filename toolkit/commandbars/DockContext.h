#pragma once
// CKTKDockContext: the drag and resize state of one tool bar: where it
// docks again and where it floats again, and the modal mouse loops that
// move it between the dock bars and floating, or resize it by a border.
// The preferred side, dock rectangle and floating point outlive drags;
// they are what the saved bar state keeps.

#include <windows.h>

#include "framework/GeometryTypes.h"

class CKTKToolBar;

class CKTKDockContext {
public:
    explicit CKTKDockContext(CKTKToolBar* pBar);
    virtual ~CKTKDockContext();

    // Drags the bar from a screen point until the button is released.
    virtual void BeginMove(CPoint point);
    // Resizes the bar by a border hit code (HTLEFT to HTBOTTOMRIGHT) from
    // a screen point until the button is released.
    virtual void BeginStretch(int nHitTest, CPoint point);
    // Docked bars float (with the "DblClickFloat" option), floating bars
    // dock where they were last.
    virtual void SwitchDockState();
    // The mouse loop of a drag or resize: ends on release, Escape, a lost
    // capture or WM_QUIT (which stays queued).
    virtual void RunDragLoop();

    CKTKToolBar* GetBar() const { return m_pBar; }
    // 0 to 3: the side the bar was last laid out on.
    int GetPreferredSide() const { return m_nPreferredSide; }
    void SetPreferredSide(int nSide) { m_nPreferredSide = nSide; }
    // Dock-bar client coordinates; its left (top) is the place in the row.
    CRect GetPreferredDockRect() const { return m_rcPreferredDock; }
    void SetPreferredDockRect(const CRect& rc) { m_rcPreferredDock = rc; }
    // Screen coordinates of the floating window's top-left.
    CPoint GetPreferredFloatPoint() const { return m_ptPreferredFloat; }
    void SetPreferredFloatPoint(CPoint point) { m_ptPreferredFloat = point; }

    // Shifts the rectangle by the least amount that puts the point inside.
    static void PullRectToPoint(CRect& rc, CPoint point);
    // Keeps at least 10 pixels of the rectangle on each side of the work
    // area of the monitor under the cursor.
    static void KeepInWorkArea(CRect& rc);

protected:
    // One step of a drag: docks where a dock bar allows it, else floats.
    void MoveTo(CPoint point);
    // One step of resizing a floating tool bar: its layout decides.
    void StretchFloating(CPoint point);
    // One step of resizing a free-size bar: it takes the rectangle.
    void StretchFree(CPoint point);

    CKTKToolBar* m_pBar;
    // 1 moving; HTLEFT to HTBOTTOMRIGHT resizing by that border.
    int m_nMode = 0;
    CPoint m_ptLast{0, 0};
    int m_nPreferredSide = 0;
    CRect m_rcPreferredDock{0, 0, 0, 0};
    CPoint m_ptPreferredFloat{100, 100};
    // Screen rectangles during a drag.
    CRect m_rcDock{0, 0, 0, 0};
    CRect m_rcFloat{0, 0, 0, 0};
};
