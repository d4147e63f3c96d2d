#pragma once
// What the geometry views share: the scale from picture pixels to view
// pixels, handle boxes around grid points, painting through one off-screen
// bitmap (the background is never erased on its own, so dragging does not
// flicker), the label at the top left and the hand cursor over a handle.

#include "framework/Gdi.h"
#include "framework/String.h"
#include "framework/View.h"
#include "geometry/DoublePoint.h"

class CGeometryView : public CView {
    DECLARE_DYNAMIC(CGeometryView)

public:
    // Half the side of the square around a point that a mouse press hits.
    static constexpr int kHandleRadius = 10;

    void SetLabel(const CString& label) { m_label = label; }
    const CString& GetLabel() const { return m_label; }
    bool IsHovering() const { return m_hover; }

    // Paints the whole picture into a bitmap of the client size, then copies it to `target`.
    void OnDraw(CDC* pDC) override;

protected:
    CGeometryView();

    // The picture on the off-screen bitmap, whose size is the client size.
    virtual void DrawPicture(CDC& dc, const CRect& client) = 0;
    // The view size that the page's frame gives for this view.
    virtual CSize ViewSize() const = 0;

    // Paints at once, without waiting for a paint message.
    void PaintNow();

    // View pixels per picture pixel in x and y (0 while the picture has no size).
    double ScaleX() const;
    double ScaleY() const;
    CPoint ToView(const DoublePoint& point) const;
    static bool InHandleBox(CPoint mouse, CPoint centre);
    static CRect HandleBox(CPoint centre);
    // The label in its font and colour at its place.
    void DrawLabel(CDC& dc) const;

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);

    CString m_label;
    bool m_hover = false;

    DECLARE_MESSAGE_MAP()
};
