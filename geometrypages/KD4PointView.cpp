/*
 * Turns mouse presses and arrow steps into corner positions, then has the rest of the plane
 * recomputed and painted through Refresh. A press notes the plane's points and picks a corner,
 * mouse moves write the pointer's picture position into that corner, and EndPress compares the
 * plane with the noted points to decide on the file and the upload. m_remembered carries the
 * position between these steps and can lag behind the plane, so it is re-read or compared before
 * use. The handlers touch the plane under the correction lock, but run hit tests and the file
 * write outside it.
 */
#include "geometrypages/KD4PointView.h"

#include <optional>
#include <string>
#include <vector>

#include "core/QUADRELLEApp.h"
#include "geometry/FinitePlaneScope.h"
#include "geometry/GridPointHighlight.h"
#include "geometry/PlaneSnapshot.h"
#include "geometrypages/CorrectionRequest.h"
#include "geometrypages/KD4PointDialog.h"
#include "geometrypages/PointFile.h"
#include "resources/geometry_ids.h"

namespace {

constexpr COLORREF kHandle = RGB(0, 0, 255);

} // namespace

IMPLEMENT_DYNCREATE(CKD4PointView, CGeometryView)

BEGIN_MESSAGE_MAP(CKD4PointView, CGeometryView)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CKD4PointView::CKD4PointView()
{
    m_label.LoadString(IDS_OUTPUT_RESOLUTION_UNKNOWN);
}

// Null when the parent is not the four-point page, so callers test the result; Channel then falls
// back to 0.
CKD4PointDialog* CKD4PointView::Page() const
{
    return dynamic_cast<CKD4PointDialog*>(GetParent());
}

int CKD4PointView::Channel() const
{
    const CKD4PointDialog* page = Page();
    return page ? page->GetChannel() : 0;
}

// Hands out the plane only if it has at least the grid's columns and rows and the grid is 2 by 2
// or larger. This is what lets the fill divide by count - 1 and lets callers index the corners
// without checks of their own.
CDoublePointArray* CKD4PointView::Plane() const
{
    CQUADRELLEApp& app = *GetQuadrelleApp();
    CDoublePointArray* plane = app.GridPlane(app.m_fourPointGrids, Channel());
    const CSize grid = app.GetGridSize();
    // A plane that does not cover the grid is left alone.
    return plane && plane->xDim >= grid.cx && plane->yDim >= grid.cy && grid.cx >= 2 && grid.cy >= 2 ? plane
                                                                                                       : nullptr;
}

CSize CKD4PointView::ViewSize() const
{
    const GridParams& params = GetQuadrelleApp()->m_gridParams;
    return CSize(params.fourPointViewWidth, params.fourPointViewHeight);
}

bool CKD4PointView::IsCorner(int column, int row) const
{
    const CSize grid = GetQuadrelleApp()->GetGridSize();
    return (column == 0 || column == grid.cx - 1) && (row == 0 || row == grid.cy - 1);
}

// Leaves m_remembered as it was, so code that goes on to move the corner has to take its position
// from the plane first, as OnLButtonDown does.
void CKD4PointView::SetSelectedPoint(int column, int row)
{
    m_selectedColumn = column;
    m_selectedRow = row;
}

// The corner number is split in two: the remainder by 2 picks the right column, the half picks the
// bottom row. Corner 2 gives column 0 and row cy - 1. The other points stay put until the next
// fill.
void CKD4PointView::SetCornerX(int corner, double x)
{
    CDoublePointArray* plane = Plane();
    if (!plane || corner < 0 || corner > 3)
        return;
    const CSize grid = GetQuadrelleApp()->GetGridSize();
    plane->SetX(corner % 2 ? grid.cx - 1 : 0, corner / 2 ? grid.cy - 1 : 0, x);
}

void CKD4PointView::SetCornerY(int corner, double y)
{
    CDoublePointArray* plane = Plane();
    if (!plane || corner < 0 || corner > 3)
        return;
    const CSize grid = GetQuadrelleApp()->GetGridSize();
    plane->SetY(corner % 2 ? grid.cx - 1 : 0, corner / 2 ? grid.cy - 1 : 0, y);
}

// Takes the lock although the mouse handlers already hold it, so the lock must nest within one
// thread. The fill has to precede the paint, or the picture would show the moved corner with the
// old inner points.
void CKD4PointView::Refresh()
{
    CorrectionLock lock(*GetQuadrelleApp());
    if (CKD4PointDialog* page = Page())
        page->ShowCornerValues(true);
    FillFromCorners();
    PaintNow();
}

void CKD4PointView::FillFromCorners()
{
    CDoublePointArray* plane = Plane();
    if (!plane)
        return;
    CDoublePointArray& p = *plane;
    const FinitePlaneScope finite(p);
    const CSize grid = GetQuadrelleApp()->GetGridSize();
    const int c = grid.cx;
    const int r = grid.cy;
    auto line = [&p](int fromI, int fromJ, int toI, int toJ, int count, bool alongRow) {
        const double dx = (p.GetX(toI, toJ) - p.GetX(fromI, fromJ)) / (count - 1);
        const double dy = (p.GetY(toI, toJ) - p.GetY(fromI, fromJ)) / (count - 1);
        // A copy, not a reference: the loop writes the line's own first point, and the later
        // points are still measured from the start.
        const DoublePoint start = p.GetPoint(fromI, fromJ);
        for (int k = 0; k < count; ++k) {
            DoublePoint& point = alongRow ? p.GetPoint(k, fromJ) : p.GetPoint(fromI, k);
            point = DoublePoint{start.x + k * dx, start.y + k * dy};
        }
    };
    // The edges come first because the two passes below read them: the row pass takes x from the
    // left and right columns, the column pass takes y from the top and bottom rows.
    line(0, 0, c - 1, 0, c, true);
    line(0, r - 1, c - 1, r - 1, c, true);
    line(0, 0, 0, r - 1, r, false);
    line(c - 1, 0, c - 1, r - 1, r, false);
    // With 17 columns and edge points at x 0 and 1600, dx is 100 and column 3 lands at 300. Column
    // 0 gets its own value back, so it can be read again inside the loop.
    for (int j = 0; j < r; ++j) {
        const double dx = (p.GetX(c - 1, j) - p.GetX(0, j)) / (c - 1);
        for (int i = 0; i < c; ++i)
            p.SetX(i, j, p.GetX(0, j) + i * dx);
    }
    for (int i = 0; i < c; ++i) {
        const double dy = (p.GetY(i, r - 1) - p.GetY(i, 0)) / (r - 1);
        for (int j = 0; j < r; ++j)
            p.SetY(i, j, p.GetY(i, 0) + j * dy);
    }
}

void CKD4PointView::StoreSelectedPoint()
{
    CDoublePointArray* plane = Plane();
    if (!plane)
        return;
    DoublePoint& point = plane->GetPoint(m_selectedColumn, m_selectedRow);
    if (point.x != m_remembered.x || point.y != m_remembered.y)
        point = m_remembered;
}

bool CKD4PointView::MoveSelectedBy(double dx, double dy)
{
    // Taken before the step and compared after the fill, so a step that clamping cancels is
    // reported as no change.
    const PlaneSnapshot before(Plane());
    // Typed values, Reset and a loaded file move the corner without the
    // remembered position: a key starts from where the corner is.
    if (CDoublePointArray* plane = Plane())
        m_remembered = plane->GetPoint(m_selectedColumn, m_selectedRow);
    m_remembered = MovedWithinPicture(m_remembered, dx, dy);
    StoreSelectedPoint();
    Refresh();
    return before.Differs(Plane());
}

bool CKD4PointView::MoveSelectedLeft()
{
    return MoveSelectedBy(-ArrowStepX(), 0);
}

bool CKD4PointView::MoveSelectedRight()
{
    return MoveSelectedBy(ArrowStepX(), 0);
}

bool CKD4PointView::MoveSelectedUp()
{
    return MoveSelectedBy(0, -ArrowStepY());
}

bool CKD4PointView::MoveSelectedDown()
{
    return MoveSelectedBy(0, ArrowStepY());
}

CPoint CKD4PointView::HitTestCorner(CPoint point)
{
    CDoublePointArray* plane = Plane();
    if (!plane)
        return CPoint(-1, -1);
    // The remembered position answers only while the selected corner is
    // there: typed values, spins, Reset, a load or another channel move the
    // corner without it, and nothing is drawn where it was.
    if (m_selectedColumn >= 0 && m_selectedColumn < plane->xDim && m_selectedRow >= 0 &&
        m_selectedRow < plane->yDim && PointsEqual(plane->GetPoint(m_selectedColumn, m_selectedRow), m_remembered) &&
        InHandleBox(point, ToView(m_remembered), ViewSize()))
        return CPoint(m_selectedColumn, m_selectedRow);
    const CSize grid = GetQuadrelleApp()->GetGridSize();
    for (int i : {0, static_cast<int>(grid.cx) - 1})
        for (int j : {0, static_cast<int>(grid.cy) - 1})
            if (InHandleBox(point, ToView(plane->GetPoint(i, j)), ViewSize())) {
                // Outputs are counted from 1 here, and the row goes before the column, the reverse
                // of the CPoint returned below.
                HighlightGridPoint(Channel() + 1, j, i);
                return CPoint(i, j);
            }
    return CPoint(-1, -1);
}

void CKD4PointView::DrawPlane(CDC& dc, CDoublePointArray& plane) const
{
    const CSize grid = GetQuadrelleApp()->GetGridSize();
    CPen white(PS_SOLID, 1, kPlaneGridColour);
    // Each row and column of the grid takes its own pen pointer; here they all point to the one
    // white pen, which must live until the call returns.
    DrawPlaneGrid(dc, plane, grid, std::vector<CPen*>(grid.cy, &white), std::vector<CPen*>(grid.cx, &white));
    CBrush handle(kHandle);
    CBrush* previous = dc.SelectObject(&handle);
    for (int i : {0, static_cast<int>(grid.cx) - 1})
        for (int j : {0, static_cast<int>(grid.cy) - 1})
            dc.Ellipse(HandleBox(ToView(plane.GetPoint(i, j)), ViewSize()));
    // The old brush goes back before the handle brush is destroyed, since a GDI object must not be
    // deleted while selected into a device context.
    dc.SelectObject(previous);
}

void CKD4PointView::DrawPicture(CDC& dc, const CRect& client)
{
    dc.FillSolidRect(&client, kViewBackground);
    DrawReferenceGrid(dc, ViewSize());
    CQUADRELLEApp& app = *GetQuadrelleApp();
    {
        CorrectionLock lock(app);
        if (CDoublePointArray* plane = Plane())
            DrawPlane(dc, *plane);
    }
    DrawLabel(dc);
}

void CKD4PointView::OnLButtonDown(UINT nFlags, CPoint point)
{
    PressView();
    {
        // Noted before anything can move, because EndPress compares the plane with these points to
        // tell a drag from a plain click.
        CorrectionLock lock(*GetQuadrelleApp());
        RememberPointsAtPress(Plane());
    }
    const CPoint hit = HitTestCorner(point);
    {
        CorrectionLock lock(*GetQuadrelleApp());
        if (hit.x >= 0) {
            m_drag.Start();
            SetSelectedPoint(hit.x, hit.y);
            // The hit may be a different corner from the one m_remembered belonged to, so its
            // position is read from the plane before the drag goes on from it.
            if (CDoublePointArray* plane = Plane())
                m_remembered = plane->GetPoint(hit.x, hit.y);
            Refresh();
        }
    }
    CGeometryView::OnLButtonDown(nFlags, point);
}

void CKD4PointView::OnMouseMove(UINT nFlags, CPoint point)
{
    m_hover = HitTestCorner(point).x >= 0;
    if (m_drag.IsDragging()) {
        {
            CorrectionLock lock(*GetQuadrelleApp());
            m_remembered = PictureAt(point);
            if (CDoublePointArray* plane = Plane())
                plane->GetPoint(m_selectedColumn, m_selectedRow) = m_remembered;
            Refresh();
        }
        // Outside lock A, as every highlight: a failed exchange asks whether
        // to reconnect, and the warp-generation thread must not wait on it.
        HitTestCorner(point);
    }
    CGeometryView::OnMouseMove(nFlags, point);
}

void CKD4PointView::EndPress(std::optional<CPoint> release)
{
    CQUADRELLEApp& app = *GetQuadrelleApp();
    std::optional<std::string> points;
    {
        CorrectionLock lock(app);
        // The file keeps the plane as the release finds it, before the fill.
        if (CDoublePointArray* plane = Plane())
            points = FormatPointFile(*plane);
    }
    m_drag.End();
    // A cut drag leaves its corner under the mouse, as a release there would.
    bool onCorner = true;
    // Without a release point the drag was cut short: no hit test is made and onCorner keeps its
    // true, so the fill below still runs.
    if (release) {
        ::ReleaseCapture();
        onCorner = HitTestCorner(*release).x >= 0;
    }
    {
        CorrectionLock lock(app);
        if (onCorner) {
            FillFromCorners();
            Refresh();
        }
        // A click that moved nothing leaves the file and the processor alone.
        if (!MovedSincePress(Plane()))
            points.reset();
        else
            RequestEditUpload(app);
    }
    // Outside the lock and the drag: a failure is told in a message box.
    if (points)
        WritePointFile(PointFileName(Channel(), kFourPointFileSuffix), *points);
}

void CKD4PointView::OnClose()
{
    ::OutputDebugStringW(L" CKD4PointView::OnClose()11111");
    CGeometryView::OnClose();
    ::OutputDebugStringW(L" CKD4PointView::OnClose()22222");
}
