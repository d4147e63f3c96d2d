#pragma once
// CKDComplexCurveView: the picture of the multi-point page. It draws the
// current channel's multi-point plane, lets the operator pick and drag a
// point (never past the neighbours its mode tests), spreads every accepted
// move over the grid as the page's mode says and, in area mode, takes the
// area from double-clicks on two opposite corners.

#include "core/DeviceState.h"
#include "geometry/DoublePoint.h"
#include "geometrypages/GeometryView.h"
#include "geometrypages/MultiPointSpread.h"
#include "geometrypages/SegmentBatch.h"

class CDoublePointArray;
class CKDComplexCurveDialog;

class CKDComplexCurveView : public CGeometryView {
    DECLARE_DYNCREATE(CKDComplexCurveView)

public:
    // Half the side of the square around a point that a press hits.
    static constexpr int kPointRadius = 4;

    // An area selection of one channel: two opposite corners, and the corner
    // of a selection under way ((-1, -1) when none).
    struct AreaSelection {
        GridIndex first;
        GridIndex second;
        GridIndex pending{-1, -1};
    };

    CKDComplexCurveView();

    // Coordinates on the page, the spread of a pending move, the picture at once.
    void Refresh();
    // The selected point may take (x, y) typed on the page.
    bool IsPointInRange(double x, double y) const;
    // The selected position plus the delta passes the mode's move check.
    bool CanMoveSelected() const;
    // The selected position into the plane.
    void StoreSelectedPoint();
    // The selected position from the plane, which another channel, a file
    // or the device may have changed under it: moves made on the page start
    // from where the point is. A selection outside the plane goes to (0, 0).
    void TakeSelectedPosition();
    // (column, row) of the point under the client point, or (-1, -1).
    GridIndex HitTestGridPoint(CPoint point) const;

    // Read and written directly by the page.
    GridIndex m_selected;
    DoublePoint m_position{};
    double m_dx = 0;
    double m_dy = 0;

    const AreaCorners& GetAreaCorners() const { return m_area; }
    const AreaSelection& GetAreaSelection(int channel) const { return m_areaSelections[channel]; }

protected:
    void DrawPicture(CDC& dc, const CRect& client) override;
    CSize ViewSize() const override;
    void EndPress(std::optional<CPoint> release) override;

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnClose();

    DECLARE_MESSAGE_MAP()

private:
    CKDComplexCurveDialog* Page() const;
    int Channel() const override;
    int Mode() const;
    CDoublePointArray* Plane() const;
    bool IsGridCorner(GridIndex index) const;
    // The hit, highlighted on the output when no other exchange holds lock B.
    GridIndex HitTestAndHighlight(CPoint point);
    void UpdateHover(CPoint point);
    void ApplyModeMove();
    // One step of a drag to the client point under lock A; true when the
    // selected point moved.
    bool DragTo(CKDComplexCurveDialog& page, CPoint point);

    void DrawGrid(CDC& dc, CDoublePointArray& plane) const;
    void DrawAreaOverlay(CDC& dc, CDoublePointArray& plane) const;
    void DrawAreaCorners(CDC& dc, CDoublePointArray& plane) const;
    void DrawSelectedPoint(CDC& dc, CDoublePointArray& plane) const;

    AreaSelection m_areaSelections[kChannelTableSize];
    AreaCorners m_area;
    // Kept from paint to paint, so that painting allocates nothing.
    mutable SegmentBatch m_segments;
};
