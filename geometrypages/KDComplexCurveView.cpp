/*
 * Paints the multi-point grid and turns presses, drags and double-clicks on it into point moves. A
 * press remembers the plane and picks a point; each accepted mouse move stores that point, and
 * Refresh then spreads the delta as the page's mode says. The release compares the plane with the
 * remembered one, and a change leads to an undo snapshot, an upload request and the automatic
 * file. Channel, mode and directions are asked from the parent page at each use, so nothing here
 * has to follow a change of them. CorrectionLock is taken again by methods whose callers already
 * hold it, so it has to stay re-entrant.
 */
#include "geometrypages/KDComplexCurveView.h"

#include <algorithm>

#include "core/QUADRELLEApp.h"
#include "framework/MessageBox.h"
#include "geometry/GridPointHighlight.h"
#include "geometrypages/CorrectionRequest.h"
#include "geometrypages/KDComplexCurveDialog.h"
#include "resources/geometry_ids.h"

namespace {

constexpr COLORREF kComplexCurveBackground = RGB(50, 30, 60);
constexpr COLORREF kSelectedLine = RGB(0, 0, 255);
constexpr COLORREF kInnerLine = RGB(194, 200, 40);
constexpr COLORREF kEdgeRow = RGB(255, 0, 0);
constexpr COLORREF kEdgeColumn = RGB(0, 255, 0);
constexpr COLORREF kAreaOutline = RGB(255, 0, 255);
constexpr COLORREF kPendingCross = RGB(138, 43, 226);
constexpr COLORREF kAreaCorner = RGB(255, 255, 0);
constexpr COLORREF kSelectedPoint = RGB(255, 0, 0);
constexpr int kMarkerRadius = 5;

void Segment(CDC& dc, CPoint from, CPoint to)
{
    dc.MoveTo(from);
    dc.LineTo(to);
}

// ToView with the scale taken once for a whole grid: the same pixels.
CPoint ScaledToView(const DoublePoint& point, double sx, double sy)
{
    return CPoint(CGeometryView::ViewCoordinate(point.x * sx), CGeometryView::ViewCoordinate(point.y * sy));
}

// GDI leaves out the right and bottom edge of an ellipse's box. A centre at (100, 40) gives the
// box (95, 35) to (105, 45).
CRect MarkerBox(CPoint centre)
{
    return CRect(centre.x - kMarkerRadius, centre.y - kMarkerRadius, centre.x + kMarkerRadius,
                 centre.y + kMarkerRadius);
}

} // namespace

IMPLEMENT_DYNCREATE(CKDComplexCurveView, CGeometryView)

BEGIN_MESSAGE_MAP(CKDComplexCurveView, CGeometryView)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CKDComplexCurveView::CKDComplexCurveView()
{
    m_label.LoadString(IDS_OUTPUT_RESOLUTION_UNKNOWN);
    const GridParams& params = GetQuadrelleApp()->m_gridParams;
    // The second corner of each channel's selection starts at the last grid point, for example
    // (16, 16) for 17 columns and 17 rows.
    for (AreaSelection& selection : m_areaSelections)
        selection.second = GridIndex{params.columns - 1, params.rows - 1};
    m_area = AreaFromOppositeCorners(m_areaSelections[0].first, m_areaSelections[0].second);
}

CKDComplexCurveDialog* CKDComplexCurveView::Page() const
{
    // Null when the parent is another kind of window or there is none, which is why callers test
    // the result before use.
    return dynamic_cast<CKDComplexCurveDialog*>(GetParent());
}

int CKDComplexCurveView::Channel() const
{
    const CKDComplexCurveDialog* page = Page();
    return page ? page->GetChannel() : 0;
}

int CKDComplexCurveView::Mode() const
{
    const CKDComplexCurveDialog* page = Page();
    return page ? page->GetMode() : kModeKeystone;
}

// A plane with fewer than two columns or rows counts as missing, so callers can rely on at least
// one cell. The pointer is fetched anew on each call and should not be kept, because the page can
// replace a channel's plane.
CDoublePointArray* CKDComplexCurveView::Plane() const
{
    CQUADRELLEApp& app = *GetQuadrelleApp();
    CDoublePointArray* plane = app.GridPlane(app.m_multiPointGrids, Channel());
    return plane && plane->xDim >= 2 && plane->yDim >= 2 ? plane : nullptr;
}

CSize CKDComplexCurveView::ViewSize() const
{
    const GridParams& params = GetQuadrelleApp()->m_gridParams;
    return CSize(params.multiPointViewWidth, params.multiPointViewHeight);
}

// Both indexes must lie on an end: in a 17 x 17 grid (0, 16) is a corner and (0, 8) is not.
bool CKDComplexCurveView::IsGridCorner(GridIndex index) const
{
    const CDoublePointArray* plane = Plane();
    return plane && (index.column == 0 || index.column == plane->xDim - 1) &&
           (index.row == 0 || index.row == plane->yDim - 1);
}

// The spread comes before the paint, so the picture shows the neighbours already moved. Outside a
// drag or a waiting arrow-key move the plane is left as it is, so a plain repaint never applies
// the last delta again.
void CKDComplexCurveView::Refresh()
{
    if (CKDComplexCurveDialog* page = Page())
        page->ShowPointCoordinates(true, CPoint(m_selected.column, m_selected.row), m_position.x, m_position.y);
    if (IsDragging() || (Page() && Page()->m_keyMove == 1))
        ApplyModeMove();
    PaintNow();
}

// The member hides the free function of the same name, so the call needs its leading colons;
// without them it would not reach the spread.
void CKDComplexCurveView::ApplyModeMove()
{
    CKDComplexCurveDialog* page = Page();
    if (!page)
        return;
    if (CDoublePointArray* plane = Plane()) {
        CorrectionLock lock(*GetQuadrelleApp());
        ::ApplyModeMove(*plane, page->GetMode(), PointMove{m_selected, m_position, m_dx, m_dy}, page->Directions(),
                        m_area);
    }
    // Cleared even when there was no plane. A flag left at 1 would make the next Refresh spread
    // the same delta a second time.
    if (page->m_keyMove == 1)
        page->m_keyMove = 0;
}

bool CKDComplexCurveView::IsPointInRange(double x, double y) const
{
    const CDoublePointArray* plane = Plane();
    return plane && IsBetweenNeighbours(*plane, Mode(), m_selected, x, y, m_area, true);
}

// Tests the target of a move before it is made: m_dx and m_dy must be set and m_position must
// still be the old place.
bool CKDComplexCurveView::CanMoveSelected() const
{
    const CDoublePointArray* plane = Plane();
    return plane && IsBetweenNeighbours(*plane, Mode(), m_selected, m_position.x + m_dx, m_position.y + m_dy, m_area,
                                        false);
}

// Writes the one selected point; its neighbours follow in ApplyModeMove. The bounds test matters
// because the selection can outlive a change to a smaller grid.
void CKDComplexCurveView::StoreSelectedPoint()
{
    CDoublePointArray* plane = Plane();
    if (!plane || m_selected.column < 0 || m_selected.column >= plane->xDim || m_selected.row < 0 ||
        m_selected.row >= plane->yDim)
        return;
    CorrectionLock lock(*GetQuadrelleApp());
    plane->GetPoint(m_selected.column, m_selected.row) = m_position;
}

void CKDComplexCurveView::TakeSelectedPosition()
{
    const CDoublePointArray* plane = Plane();
    if (!plane)
        return;
    // Checked before the plane is read: a selection of (20, 3) on a 17 x 17 grid becomes (0, 0).
    if (m_selected.column < 0 || m_selected.row < 0 || m_selected.column >= plane->xDim ||
        m_selected.row >= plane->yDim)
        m_selected = GridIndex{0, 0};
    m_position = plane->GetPoint(m_selected.column, m_selected.row);
}

GridIndex CKDComplexCurveView::HitTestGridPoint(CPoint point) const
{
    const CDoublePointArray* plane = Plane();
    if (!plane)
        return GridIndex{-1, -1};
    const double sx = ScaleX();
    const double sy = ScaleY();
    // Columns are the outer loop, so where boxes overlap the point with the lower column wins,
    // then the one with the lower row. The box is half open: a point drawn at x = 100 is hit from
    // 96 to 103.
    for (int i = 0; i < plane->xDim; ++i)
        for (int j = 0; j < plane->yDim; ++j) {
            const CPoint centre = ScaledToView(plane->GetPoint(i, j), sx, sy);
            if (centre.x - kPointRadius <= point.x && point.x < centre.x + kPointRadius &&
                centre.y - kPointRadius <= point.y && point.y < centre.y + kPointRadius)
                return GridIndex{i, j};
        }
    return GridIndex{-1, -1};
}

GridIndex CKDComplexCurveView::HitTestAndHighlight(CPoint point)
{
    const GridIndex hit = HitTestGridPoint(point);
    if (hit.column < 0)
        return hit;
    // A click never waits behind another exchange, such as a warp-table upload.
    CQUADRELLEApp& app = *GetQuadrelleApp();
    if (app.TryLockDevice()) {
        app.UnlockDevice();
        // The channel is counted from one here, and the row goes before the column, the reverse of
        // GridIndex.
        HighlightGridPoint(Channel() + 1, hit.row, hit.column);
    }
    return hit;
}

// The hover mark follows the keystone rule of a press: in that mode only the four grid corners
// count.
void CKDComplexCurveView::UpdateHover(CPoint point)
{
    const GridIndex hit = HitTestGridPoint(point);
    m_hover = hit.column >= 0 && (Mode() != kModeKeystone || IsGridCorner(hit));
}

void CKDComplexCurveView::OnLButtonDown(UINT nFlags, CPoint point)
{
    CKDComplexCurveDialog* page = Page();
    if (page)
        page->ClearUndoHistory();
    PressView();
    {
        CorrectionLock lock(*GetQuadrelleApp());
        // Remembered before the hit test, so that a press which misses or is refused also gives
        // EndPress a plane to compare with.
        RememberPointsAtPress(Plane());
    }
    const GridIndex hit = HitTestAndHighlight(point);
    CDoublePointArray* plane = Plane();
    if (hit.column < 0 || !plane)
        return;
    CQUADRELLEApp& app = *GetQuadrelleApp();
    {
        CorrectionLock lock(app);
        app.m_warpChannel = Channel();
    }
    const int mode = Mode();
    if (mode == kModeKeystone && !IsGridCorner(hit))
        return;
    if (mode == kModeArea) {
        const bool isAreaCorner = hit == m_area.topLeft || hit == m_area.topRight || hit == m_area.bottomLeft ||
                                  hit == m_area.bottomRight;
        // In area mode only the corners of the finished area can be dragged, and none while a
        // first corner waits for its opposite.
        if (m_areaSelections[Channel()].pending.column != -1 || !isAreaCorner)
            return;
    }
    m_drag.Start();
    m_selected = hit;
    // Taken from the plane, so that the first delta of the drag starts at the point's real place
    // and not at that of the last selection.
    m_position = plane->GetPoint(hit.column, hit.row);
    CGeometryView::OnLButtonDown(nFlags, point);
}

// Windows sends this message in place of the second button-down, so the work of a press is
// repeated here. Outside area mode the double-click selects nothing.
void CKDComplexCurveView::OnLButtonDblClk(UINT, CPoint point)
{
    m_drag.Press(*this);
    // It stands for the second press: its release compares with the plane
    // as it is now, not as the first click's press found it.
    {
        CorrectionLock lock(*GetQuadrelleApp());
        RememberPointsAtPress(Plane());
    }
    const GridIndex hit = HitTestGridPoint(point);
    CDoublePointArray* plane = Plane();
    if (hit.column < 0 || !plane || Mode() != kModeArea)
        return;
    m_drag.Start();
    m_selected = hit;
    m_position = plane->GetPoint(hit.column, hit.row);
    AreaSelection& selection = m_areaSelections[Channel()];
    // Example: a double-click on (2, 3) sets the pending corner. One on (2, 9) shares its column
    // and only replaces it, as an area needs two different columns and rows. From (2, 3), one on
    // (8, 9) completes the area of columns 2 to 8 and rows 3 to 9.
    if (selection.pending.column == -1 && selection.pending.row == -1) {
        selection.pending = hit;
    } else if (selection.pending.column == hit.column || selection.pending.row == hit.row) {
        selection.pending = hit;
    } else {
        selection.first = selection.pending;
        selection.second = hit;
        selection.pending = GridIndex{-1, -1};
        m_area = AreaFromOppositeCorners(selection.first, selection.second);
    }
    PaintNow();
}

void CKDComplexCurveView::OnMouseMove(UINT nFlags, CPoint point)
{
    UpdateHover(point);
    CKDComplexCurveDialog* page = Page();
    if (!IsDragging() || !page) {
        CGeometryView::OnMouseMove(nFlags, point);
        return;
    }
    // Written once lock A is free: the warp-generation thread never waits
    // on the disk, and a failure's box opens with nothing held.
    if (DragTo(*page, point))
        page->AutoSaveGrid();
}

// The lock is held from the test to the spread, so no other holder sees the selected point moved
// and its neighbours not yet.
bool CKDComplexCurveView::DragTo(CKDComplexCurveDialog& page, CPoint point)
{
    CQUADRELLEApp& app = *GetQuadrelleApp();
    CorrectionLock lock(app);
    if (page.GetUndoCount(Channel()) == 0)
        page.PushUndoSnapshot();
    const CSize picture = app.GetInputResolution();
    const double sx = ScaleX();
    const double sy = ScaleY();
    // Client pixels become picture coordinates, held inside the picture. With a scale of 0.5 and a
    // width of 1920, x = 1000 gives 2000 and is cut to 1920. A zero scale gives 0 instead of a
    // division by zero, and the max keeps the upper bound of clamp from falling below the lower
    // one.
    const double x = sx > 0 ? std::clamp(point.x / sx, 0.0, static_cast<double>(std::max<LONG>(picture.cx, 0))) : 0.0;
    const double y = sy > 0 ? std::clamp(point.y / sy, 0.0, static_cast<double>(std::max<LONG>(picture.cy, 0))) : 0.0;
    const int mode = Mode();
    // The delta counts from the last accepted position, not from the press, so each step spreads
    // only its own part of the drag.
    m_dx = x - m_position.x;
    m_dy = y - m_position.y;
    // These two modes move sideways only and the next two up and down only. The unused part must
    // be zero before CanMoveSelected reads it.
    if (mode == kModeInRow || mode == kModeMoveColumn)
        m_dy = 0;
    if (mode == kModeInColumn || mode == kModeMoveRow)
        m_dx = 0;
    // A refused step changes neither m_position nor the plane, so the point catches up once the
    // pointer is back in range.
    if (!CanMoveSelected())
        return false;
    m_position.x += m_dx;
    m_position.y += m_dy;
    // The point is in the plane before Refresh spreads and paints it.
    StoreSelectedPoint();
    ::OutputDebugStringW(L"Update1111111111111111111111111111111\n");
    Refresh();
    ::OutputDebugStringW(L"Update2222222222222222222222222222222\n");
    page.ClearUndoHistory();
    return true;
}

void CKDComplexCurveView::EndPress(std::optional<CPoint> release)
{
    // Ended first, because Refresh below tests IsDragging before it spreads a move.
    m_drag.End();
    if (release)
        ::ReleaseCapture();
    CQUADRELLEApp& app = *GetQuadrelleApp();
    CKDComplexCurveDialog* page = Page();
    bool moved = false;
    {
        CorrectionLock lock(app);
        Refresh();
        // A click that moved nothing leaves the file, the history and the
        // processor alone.
        moved = MovedSincePress(Plane());
        if (moved) {
            if (page)
                page->PushUndoSnapshot();
            // Snapshot and request are made under the same lock as the comparison, so all three
            // concern the same points.
            RequestEditUpload(app);
        }
    }
    // Written after the lock is released, as AutoSaveGrid requires.
    if (moved && page)
        page->AutoSaveGrid();
}

void CKDComplexCurveView::OnClose()
{
    ::OutputDebugStringW(L" CKD4PointView::OnClose()11111");
    CGeometryView::OnClose();
    ::OutputDebugStringW(L" CKD4PointView::OnClose()22222");
}

// Each point draws only the lines to its right and lower neighbours, so no edge is drawn twice: a
// 17 x 17 grid gives 2 x 16 x 17 = 544 segments.
void CKDComplexCurveView::DrawGrid(CDC& dc, CDoublePointArray& plane) const
{
    const int cols = plane.xDim;
    const int rows = plane.yDim;
    const int mode = Mode();
    CPen selected(PS_SOLID, 1, kSelectedLine);
    CPen inner(PS_SOLID, 1, kInnerLine);
    CPen edgeRow(PS_SOLID, 1, kEdgeRow);
    CPen edgeColumn(PS_SOLID, 1, kEdgeColumn);
    // The selected line's colour goes before the edge colour, so a selected outer row is still
    // recognised.
    auto rowPen = [&](int r) -> CPen* {
        if (r == m_selected.row && (mode == kModeInRow || mode == kModeMoveRow))
            return &selected;
        return r > 0 && r < rows - 1 ? &inner : &edgeRow;
    };
    auto columnPen = [&](int c) -> CPen* {
        if (c == m_selected.column && (mode == kModeInColumn || mode == kModeMoveColumn))
            return &selected;
        return c > 0 && c < cols - 1 ? &inner : &edgeColumn;
    };
    const double sx = ScaleX();
    const double sy = ScaleY();
    auto at = [&](int c, int r) { return ScaledToView(plane.GetPoint(c, r), sx, sy); };
    CPen* previous = dc.SelectObject(&inner);
    m_segments.Begin(dc);
    for (int c = 0; c < cols; ++c)
        for (int r = 0; r < rows; ++r) {
            if (c + 1 < cols)
                m_segments.Add(rowPen(r), at(c, r), at(c + 1, r));
            if (r + 1 < rows)
                m_segments.Add(columnPen(c), at(c, r), at(c, r + 1));
        }
    // The batch ends while the local pens still exist. The old pen is then put back, since GDI
    // cannot delete a pen that is selected.
    m_segments.End();
    dc.SelectObject(previous);
}

// Draws one of two pictures: the outline of the finished area, or a cross through the pending
// corner.
void CKDComplexCurveView::DrawAreaOverlay(CDC& dc, CDoublePointArray& plane) const
{
    const int cols = plane.xDim;
    const int rows = plane.yDim;
    const AreaSelection& selection = m_areaSelections[Channel()];
    auto at = [&](int i, int j) { return ToView(plane.GetPoint(i, j)); };
    if (selection.pending.column == -1 && selection.pending.row == -1) {
        const int l = m_area.Left();
        const int rt = m_area.Right();
        const int t = m_area.Top();
        const int b = m_area.Bottom();
        // An area chosen on a larger grid may reach past this one. The loops below read points up
        // to the right and bottom lines, so all bounds are tested first.
        if (t >= rows || b >= rows || l >= cols || rt >= cols || l < 0 || t < 0)
            return;
        CPen pen(PS_SOLID, 1, kAreaOutline);
        CPen* previous = dc.SelectObject(&pen);
        // The outline goes from grid point to grid point, so it bends with the grid.
        for (int row : {t, b})
            for (int i = l; i < rt; ++i)
                Segment(dc, at(i, row), at(i + 1, row));
        for (int column : {l, rt})
            for (int j = t; j < b; ++j)
                Segment(dc, at(column, j), at(column, j + 1));
        dc.SelectObject(previous);
        return;
    }
    // A pending corner left outside a smaller grid draws nothing.
    if (selection.pending.column >= cols || selection.pending.row >= rows)
        return;
    CPen pen(PS_SOLID, 1, kPendingCross);
    CPen* previous = dc.SelectObject(&pen);
    for (int i = 0; i + 1 < cols; ++i)
        Segment(dc, at(i, selection.pending.row), at(i + 1, selection.pending.row));
    for (int j = 0; j + 1 < rows; ++j)
        Segment(dc, at(selection.pending.column, j), at(selection.pending.column, j + 1));
    dc.SelectObject(previous);
}

void CKDComplexCurveView::DrawAreaCorners(CDC& dc, CDoublePointArray& plane) const
{
    CBrush brush(kAreaCorner);
    CBrush* previous = dc.SelectObject(&brush);
    // Each corner is tested by itself, so those still inside a smaller grid are marked even when
    // the outline is not drawn.
    for (const GridIndex& corner : {m_area.topLeft, m_area.topRight, m_area.bottomLeft, m_area.bottomRight})
        if (corner.column >= 0 && corner.column < plane.xDim && corner.row >= 0 && corner.row < plane.yDim)
            dc.Ellipse(MarkerBox(ToView(plane.GetPoint(corner.column, corner.row))));
    dc.SelectObject(previous);
}

void CKDComplexCurveView::DrawSelectedPoint(CDC& dc, CDoublePointArray& plane) const
{
    if (m_selected.column < 0 || m_selected.column >= plane.xDim || m_selected.row < 0 || m_selected.row >= plane.yDim)
        return;
    CBrush brush;
    if (!brush.CreateSolidBrush(kSelectedPoint)) {
        CString text;
        text.LoadString(IDS_DRAW_POINT_FAILED);
        AfxMessageBox(text);
        return;
    }
    CBrush* previous = dc.SelectObject(&brush);
    dc.Ellipse(MarkerBox(ToView(plane.GetPoint(m_selected.column, m_selected.row))));
    dc.SelectObject(previous);
}

// Later steps paint over earlier ones: the background must come first, and the grid lines end up
// on top of the markers and the label.
void CKDComplexCurveView::DrawPicture(CDC& dc, const CRect& client)
{
    dc.FillSolidRect(&client, kComplexCurveBackground);
    CDoublePointArray* plane = Plane();
    if (plane && Mode() == kModeArea) {
        DrawAreaOverlay(dc, *plane);
        DrawAreaCorners(dc, *plane);
    }
    if (plane)
        DrawSelectedPoint(dc, *plane);
    DrawLabel(dc);
    if (plane)
        DrawGrid(dc, *plane);
}
