#pragma once
// CKD4PointView: the picture of the four-point page. It draws the current
// channel's 4-point plane over the regular grid, lets the operator drag the
// four corner handles and move the selected corner with the arrow keys, and
// derives every other point of the plane from the corners (the fill).
//
// Writers of the plane other than the mouse handlers (the corner setters,
// the moves, the fill and therefore Refresh) are called with lock A held.

#include "geometry/DoublePoint.h"
#include "geometrypages/GeometryView.h"

class CDoublePointArray;
class CKD4PointDialog;

class CKD4PointView : public CGeometryView {
    DECLARE_DYNCREATE(CKD4PointView)

public:
    CKD4PointView();

    // Corner 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right; any
    // other number does nothing.
    void SetCornerX(int corner, double x);
    void SetCornerY(int corner, double y);
    // Corner values on the page, the fill, and the picture at once.
    void Refresh();
    // Every point from the four corners: straight edges, then each row's x
    // and each column's y spread evenly (the bilinear interpolation). A fill
    // that would leave a point not finite leaves the plane as it was.
    void FillFromCorners();
    // Copies the remembered position into the selected point when they differ.
    void StoreSelectedPoint();
    // The arrow-key moves; each tells whether the plane changed (a corner
    // at the picture's edge, or a step of 0 without an output size, stays).
    bool MoveSelectedLeft();
    bool MoveSelectedRight();
    bool MoveSelectedUp();
    bool MoveSelectedDown();
    // (column, row) of the corner handle at the client point, or (-1, -1);
    // a corner other than the selected one is highlighted on the output.
    CPoint HitTestCorner(CPoint point);

    void SetSelectedPoint(int column, int row);
    CPoint GetSelectedPoint() const { return CPoint(m_selectedColumn, m_selectedRow); }
    DoublePoint GetRememberedPosition() const { return m_remembered; }

protected:
    void DrawPicture(CDC& dc, const CRect& client) override;
    CSize ViewSize() const override;
    void EndPress(std::optional<CPoint> release) override;

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnClose();

    DECLARE_MESSAGE_MAP()

private:
    CKD4PointDialog* Page() const;
    int Channel() const override;
    CDoublePointArray* Plane() const;
    bool IsCorner(int column, int row) const;
    void DrawPlane(CDC& dc, CDoublePointArray& plane) const;
    // Moves the selected point from where it is by (dx, dy) picture pixels,
    // clamped to the picture; the result is the remembered position. Whether
    // the plane changed.
    bool MoveSelectedBy(double dx, double dy);

    int m_selectedColumn = 0;
    int m_selectedRow = 0;
    DoublePoint m_remembered{};
};
