#pragma once
// CKDCurvePointView: the picture of the curved-surface page. It draws the
// current channel's curve plane over the regular grid, lets the operator
// drag the nine key points and move the selected one with the arrow keys,
// and bends the key row and key column through the selected key point
// (every other point follows from the key lines).
//
// The page's channel is the view's channel. Writers of the plane other than
// the mouse handlers and the moves (the setters and the bend) are called
// with lock A held; Refresh takes it itself.

#include "core/DeviceState.h"
#include "geometry/DoublePoint.h"
#include "geometrypages/GeometryView.h"

class CDoublePointArray;
class CKDCurveDialog;

class CKDCurvePointView : public CGeometryView {
    DECLARE_DYNCREATE(CKDCurvePointView)

public:
    CKDCurvePointView();

    // x of key point k, and with the output's symmetry flag also x of the
    // key point mirrored across the middle row.
    void SetKeyPointX(int k, double x);
    // y of key point k, and with the symmetry flag also y of the key point
    // mirrored across the middle column; k becomes the selected key point.
    void SetKeyPointY(int k, double y);
    // k becomes the selected key point and its position the remembered one.
    void SelectKeyPoint(int k);
    // The selection of the channel: key point k at `position`.
    void SetSelection(int k, const DoublePoint& position);

    // The bend through the selected key point, then the picture at once.
    void Refresh();
    // The bend through the selected key point, every point then held to
    // kTypedPositionLimit.
    void BendGrid();
    void FillBetweenKeyLines();
    // The bend through every key point in turn; key point 8 stays selected.
    void Auto_Adjust_Grid_All();

    // The arrow-key moves (they take lock A); each tells whether the plane
    // changed (a step of 0 without an output size, or no plane, moves nothing).
    bool MoveSelectedLeft();
    bool MoveSelectedRight();
    bool MoveSelectedUp();
    bool MoveSelectedDown();
    // The key point at the client point (the lowest number wins), highlighted
    // on the output, or -1.
    int HitTestKeyPoint(CPoint point);

    int GetSelectedKeyPoint() const;
    DoublePoint GetRememberedPosition() const;

protected:
    void DrawPicture(CDC& dc, const CRect& client) override;
    CSize ViewSize() const override;
    void EndPress(std::optional<CPoint> release) override;

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    CKDCurveDialog* Page() const;
    int Channel() const override;
    CDoublePointArray* Plane() const;
    bool IsSymmetricOutput() const;
    DoublePoint KeyPointPosition(const CDoublePointArray& plane, int k) const;
    // Moves the selected key point from where it is by (dx, dy) picture
    // pixels; the result is the remembered position. Whether the plane changed.
    bool MoveSelectedBy(double dx, double dy);
    void ShowValuesOnPage();

    DoublePoint m_remembered[kChannelTableSize];
    int m_selected[kChannelTableSize];
};
