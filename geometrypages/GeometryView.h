#pragma once
// What the geometry views share: the scale from picture pixels to view
// pixels, handle boxes around grid points, painting through one off-screen
// bitmap (the background is never erased on its own, so dragging does not
// flicker), the label at the top left, the hand cursor over a handle, and
// the drag that ends with its button.

#include <optional>
#include <vector>

#include "controls/MouseDrag.h"
#include "framework/Gdi.h"
#include "framework/String.h"
#include "framework/View.h"
#include "geometry/DoublePoint.h"
#include "geometry/PlaneSnapshot.h"
#include "geometrypages/BackBuffer.h"

class CDoublePointArray;

class CGeometryView : public CView {
    DECLARE_DYNAMIC(CGeometryView)

public:
    // Half the side of the square around a point that a mouse press hits.
    static constexpr int kHandleRadius = 10;
    // GDI keeps drawing coordinates within 27 bits; a point held to half of
    // that still draws its lines toward the edge it lies beyond.
    static constexpr int kViewCoordinateLimit = 1 << 26;
    // The views' background, the plane's grid lines and the marker of the
    // remembered or selected point.
    static constexpr COLORREF kViewBackground = RGB(100, 100, 100);
    static constexpr COLORREF kPlaneGridColour = RGB(255, 255, 255);
    static constexpr COLORREF kSelectedMarkerColour = RGB(0, 0, 255);

    void SetLabel(const CString& label) { m_label = label; }
    const CString& GetLabel() const { return m_label; }
    bool IsHovering() const { return m_hover; }
    bool IsDragging() const { return m_drag.IsDragging(); }

    // A picture coordinate already scaled to the view, as a view pixel:
    // truncated toward 0 and held to kViewCoordinateLimit either way, 0 for
    // a value that is not a number. Planes may hold any finite number (a
    // hand-edited file, a fill from far-off corners); the conversion of one
    // beyond the range of int would be undefined.
    static int ViewCoordinate(double value);

    // Paints the whole picture into a bitmap of the client size, then copies it to `target`.
    void OnDraw(CDC* pDC) override;

protected:
    CGeometryView();

    // The picture on the off-screen bitmap, whose size is the client size.
    // It covers the whole bitmap, which holds the last picture drawn.
    virtual void DrawPicture(CDC& dc, const CRect& client) = 0;
    // The view size that the page's frame gives for this view.
    virtual CSize ViewSize() const = 0;
    // The channel whose plane the view shows.
    virtual int Channel() const = 0;
    // What a paint does besides drawing: the view's channel becomes the one
    // whose warp table is kept up to date.
    virtual void ApplyPaintEffects();

    // Paints at once while the view is on screen. Off screen the picture waits
    // for the paint that showing the view brings; what else a paint does
    // happens at once.
    void PaintNow();

    // View pixels per picture pixel in x and y (0 while the picture has no size).
    double ScaleX() const;
    double ScaleY() const;
    CPoint ToView(const DoublePoint& point) const;
    // The handle box of a point: the square of kHandleRadius around it, moved
    // inside a view of `view` pixels where it would stick out, so that a
    // handle on the picture's edge or corner shows whole.
    static CRect HandleBox(CPoint centre, CSize view);
    // Whether the mouse is in the square of kHandleRadius around a point:
    // the hit box of a handle drawn centred on its point.
    static bool InPointBox(CPoint mouse, CPoint centre);
    // Whether the mouse is on a handle drawn in its HandleBox: in the square
    // around the point or where the handle shows.
    static bool InHandleBox(CPoint mouse, CPoint centre, CSize view);
    // The square of `radius` around `centre`, as the circles of handles and markers take it.
    static CRect Square(CPoint centre, int radius);
    // The picture position under a mouse point, limited to the picture.
    DoublePoint PictureAt(CPoint mouse) const;
    // `position` moved by (dx, dy) picture pixels; an axis that moves is
    // limited to the picture, the other keeps its value (a typed value may
    // lie outside the picture).
    static DoublePoint MovedWithinPicture(const DoublePoint& position, double dx, double dy);
    // The arrow keys' step in picture pixels: the editing step scaled by view
    // size over output size (0 while the output has no size).
    double ArrowStepX() const;
    double ArrowStepY() const;
    // The regular grid of the geometry grid size, scaled by `viewSize` over the
    // picture size: dotted inner and solid border segments.
    void DrawReferenceGrid(CDC& dc, CSize viewSize) const;
    // The segments between neighbouring points of the plane: those along row j
    // with rowPens[j], those along column i with columnPens[i], each drawn again
    // in red on the first and last row and in green on the first and last column.
    void DrawPlaneGrid(CDC& dc, const CDoublePointArray& plane, CSize grid, const std::vector<CPen*>& rowPens,
                       const std::vector<CPen*>& columnPens) const;
    // The label in its font and colour at its place.
    void DrawLabel(CDC& dc) const;

    // At a button press, before anything else: presses the drag, then the
    // view takes the focus, so that the arrow keys its page passes on reach
    // the page wherever the focus was. The edit that loses the focus applies
    // its typed value, and a box that asks about it keeps the drag from
    // starting.
    void PressView();
    // The plane's points as the press finds them, once the focus has moved.
    void RememberPointsAtPress(const CDoublePointArray* plane);
    // Whether the release finds the plane other than the press found it:
    // only a release after a real move writes the files and uploads. False
    // for a release whose press the view did not see.
    bool MovedSincePress(const CDoublePointArray* plane) const;
    // The end of a press: at its release, where the button went up, or,
    // without `release`, when a drag loses the capture with the button
    // still held (Alt+Tab, a box that asks). Either way a drag that moved
    // the plane is written and uploaded as at a release, so the plane, the
    // processor and the files agree; without a release no highlight is sent
    // and no capture released.
    virtual void EndPress(std::optional<CPoint> release) = 0;
    // Ends the press as EndPress does, then forgets the points it found: a
    // later release whose press the view did not see (the button let go
    // over the view after the capture went) writes and uploads nothing.
    void FinishPress(std::optional<CPoint> release);

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    // Every release ends the press: EndPress does what the view makes of it.
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    // The second press of a quick double click is a press like the first,
    // for the views that give a double click no meaning of its own.
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);

    CString m_label;
    bool m_hover = false;
    // Pressed at every button press; started when the press hits a handle.
    CMouseDrag m_drag;
    PlaneSnapshot m_pointsAtPress;

    DECLARE_MESSAGE_MAP()

private:
    // The bitmap of the paints on the view's own window.
    BackBuffer m_backBuffer;
};
