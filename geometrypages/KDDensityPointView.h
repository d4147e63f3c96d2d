#pragma once
// CKDDensityPointView: the picture of the density page. It draws the current
// channel's density plane over the regular grid, lets the operator drag the
// handles of the key lines (a key column's handle moves only sideways, a key
// row's only up and down, the centre both ways), moves the selected handle
// with the arrow keys, and re-spaces the lines around the selected handle.
//
// Writers of the plane other than the mouse handlers (StoreSelectedPoint,
// the moves, the re-spacing and therefore Refresh) are called with lock A
// held.

#include "geometry/CurveBend.h"
#include "geometry/DoublePoint.h"
#include "geometrypages/GeometryView.h"

class CDoublePointArray;
class CKDDensityDialog;

class CKDDensityPointView : public CGeometryView {
    DECLARE_DYNCREATE(CKDDensityPointView)

public:
    CKDDensityPointView();

    // The key lines on the page, the re-spacing around the selected handle,
    // and the picture at once.
    void Refresh();
    void RespaceFromSelected();
    // Spreads the key-line positions of the middle row and the middle column
    // over the whole plane; the right end of the middle row stays selected.
    void RebuildFromKeyLines();
    // Copies the remembered position into the selected point when they differ.
    void StoreSelectedPoint();
    // The arrow-key moves; each tells whether the plane changed (a handle
    // at the picture's edge, or a step of 0 without an output size, stays).
    bool MoveSelectedLeft();
    bool MoveSelectedRight();
    bool MoveSelectedUp();
    bool MoveSelectedDown();
    // (column, row) of the handle at the client point, highlighted on the
    // output, or (-1, -1).
    CPoint HitTestHandle(CPoint point);

    void SetSelectedPoint(int column, int row);
    void SetRememberedPosition(const DoublePoint& position) { m_remembered = position; }
    CPoint GetSelectedPoint() const { return CPoint(m_selected.column, m_selected.row); }
    DoublePoint GetRememberedPosition() const { return m_remembered; }

protected:
    void DrawPicture(CDC& dc, const CRect& client) override;
    // A paint also shows the key lines' values on the page.
    void ApplyPaintEffects() override;
    CSize ViewSize() const override;
    void EndPress(std::optional<CPoint> release) override;

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    CKDDensityDialog* Page() const;
    int Channel() const override;
    // The channel's plane when it covers a grid with key lines.
    CDoublePointArray* Plane() const;
    void DrawPlane(CDC& dc, const CDoublePointArray& plane) const;
    // Moves the selected handle from where it is by (dx, dy) picture
    // pixels, clamped to the picture; the result is the remembered position.
    // Whether the plane changed.
    bool MoveSelectedBy(double dx, double dy);

    GridIndex m_selected{8, 8};
    DoublePoint m_remembered{};
};
