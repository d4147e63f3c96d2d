/*
 * Shows the density plane and turns mouse drags and arrow-key steps into changes of it. A move
 * first puts the wanted position into m_remembered, StoreSelectedPoint copies it to the handle
 * that m_selected names, and Refresh then re-spaces the other lines around that handle and
 * repaints. A press picks the handle, mouse moves repeat store and refresh, and EndPress asks for
 * the upload and saves the points if the drag changed any. Plane() stands in front of all this:
 * without a usable plane it gives null and the plane edits do nothing.
 */
#include "geometrypages/KDDensityPointView.h"

#include <optional>
#include <string>
#include <vector>

#include "core/QUADRELLEApp.h"
#include "geometry/DensitySpacing.h"
#include "geometry/GridPointHighlight.h"
#include "geometry/PlaneSnapshot.h"
#include "geometrypages/CorrectionRequest.h"
#include "geometrypages/KDDensityDialog.h"
#include "geometrypages/PointFile.h"
#include "resources/geometry_ids.h"

namespace {

constexpr COLORREF kKeyRows = RGB(255, 0, 0);
constexpr COLORREF kKeyColumns = RGB(0, 200, 0);
constexpr COLORREF kCentreHandle = RGB(255, 255, 0);
constexpr COLORREF kRowHandle = RGB(255, 0, 0);
constexpr COLORREF kColumnHandle = RGB(0, 255, 0);
constexpr int kKeyLineWidth = 2;
constexpr int kHandleCircleRadius = 8;
constexpr int kDensityMarkerRadius = 5;

} // namespace

IMPLEMENT_DYNCREATE(CKDDensityPointView, CGeometryView)

BEGIN_MESSAGE_MAP(CKDDensityPointView, CGeometryView)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CKDDensityPointView::CKDDensityPointView()
{
    m_label.LoadString(IDS_OUTPUT_RESOLUTION_UNKNOWN);
    m_hover = true;
}

CKDDensityDialog* CKDDensityPointView::Page() const
{
    return dynamic_cast<CKDDensityDialog*>(GetParent());
}

// Without a page, or with a channel outside the table, this answers 0, so the result lies within 0
// to kChannelTableSize - 1.
int CKDDensityPointView::Channel() const
{
    const CKDDensityDialog* page = Page();
    const int channel = page ? page->GetChannel() : 0;
    return channel >= 0 && channel < kChannelTableSize ? channel : 0;
}

// The plane may be larger than the grid; a smaller one is refused, since the loops here run over
// the grid size and would read past it. The size test also keeps out grids without key lines, so a
// caller needs only the test for null.
CDoublePointArray* CKDDensityPointView::Plane() const
{
    CQUADRELLEApp& app = *GetQuadrelleApp();
    CDoublePointArray* plane = app.GridPlane(app.m_densityGrids, Channel());
    const CSize grid = app.GetGridSize();
    return plane && plane->xDim >= grid.cx && plane->yDim >= grid.cy && IsDensityGridSize(grid.cx, grid.cy)
               ? plane
               : nullptr;
}

CSize CKDDensityPointView::ViewSize() const
{
    const GridParams& params = GetQuadrelleApp()->m_gridParams;
    return CSize(params.densityViewWidth, params.densityViewHeight);
}

// m_remembered is left as it was. Set it as well before the next StoreSelectedPoint, or the new
// handle jumps to the old handle's position.
void CKDDensityPointView::SetSelectedPoint(int column, int row)
{
    m_selected = GridIndex{column, row};
}

void CKDDensityPointView::Refresh()
{
    // OnMouseMove and OnLButtonDown call this with the lock held, so the same thread takes it
    // twice here.
    CorrectionLock lock(*GetQuadrelleApp());
    if (CKDDensityDialog* page = Page())
        page->ShowKeyLineValues(true);
    RespaceFromSelected();
    PaintNow();
}

void CKDDensityPointView::RespaceFromSelected()
{
    if (CDoublePointArray* plane = Plane()) {
        const CSize grid = GetQuadrelleApp()->GetGridSize();
        RespaceAroundHandle(*plane, grid.cx, grid.cy, m_selected.column, m_selected.row);
    }
}

void CKDDensityPointView::RebuildFromKeyLines()
{
    CDoublePointArray* plane = Plane();
    if (!plane)
        return;
    const CSize grid = GetQuadrelleApp()->GetGridSize();
    RebuildDensityFromKeyLines(*plane, grid.cx, grid.cy);
    // The selection goes to a point that is a handle at this grid size: on a 17 x 17 grid, key
    // column 4 is grid column 4 * (17 / 4) = 16 on the middle row 8.
    m_selected = DensityColumnHandle(kDensityKeyLineCount - 1, grid.cx, grid.cy);
}

void CKDDensityPointView::StoreSelectedPoint()
{
    CDoublePointArray* plane = Plane();
    const CSize grid = GetQuadrelleApp()->GetGridSize();
    // The handle test also covers a selection that does not suit the grid size: the initial (8, 8)
    // is the centre of a 17 x 17 grid but a corner of a 9 x 9 one, where nothing is stored.
    if (!plane || !IsDensityHandle(m_selected.column, m_selected.row, grid.cx, grid.cy))
        return;
    DoublePoint& point = plane->GetPoint(m_selected.column, m_selected.row);
    if (!PointsEqual(point, m_remembered))
        point = m_remembered;
}

bool CKDDensityPointView::MoveSelectedBy(double dx, double dy)
{
    const PlaneSnapshot before(Plane());
    // The selection changes without a position (at the start, after the
    // rebuild from the key lines) and a loaded file moves the handle
    // without one: a key starts from where the handle is.
    const CSize grid = GetQuadrelleApp()->GetGridSize();
    if (const CDoublePointArray* plane = Plane();
        plane && IsDensityHandle(m_selected.column, m_selected.row, grid.cx, grid.cy))
        m_remembered = plane->GetPoint(m_selected.column, m_selected.row);
    m_remembered = MovedWithinPicture(m_remembered, dx, dy);
    StoreSelectedPoint();
    Refresh();
    // Compared after Refresh, so points that only the re-spacing moved count as a change too.
    return before.Differs(Plane());
}

bool CKDDensityPointView::MoveSelectedLeft()
{
    return MoveSelectedBy(-ArrowStepX(), 0);
}

bool CKDDensityPointView::MoveSelectedRight()
{
    return MoveSelectedBy(ArrowStepX(), 0);
}

bool CKDDensityPointView::MoveSelectedUp()
{
    return MoveSelectedBy(0, -ArrowStepY());
}

bool CKDDensityPointView::MoveSelectedDown()
{
    return MoveSelectedBy(0, ArrowStepY());
}

// Scans column by column and takes the first match, so where two handles' boxes overlap the lower
// column wins. HighlightGridPoint takes a channel counted from 1 and the row before the column,
// the reverse of the (column, row) returned here. Call this without lock A, because the highlight
// may stop to ask the operator.
CPoint CKDDensityPointView::HitTestHandle(CPoint point)
{
    CDoublePointArray* plane = Plane();
    if (!plane)
        return CPoint(-1, -1);
    const CSize grid = GetQuadrelleApp()->GetGridSize();
    for (int i = 0; i < grid.cx; ++i)
        for (int j = 0; j < grid.cy; ++j)
            if (IsDensityHandle(i, j, grid.cx, grid.cy) && InPointBox(point, ToView(plane->GetPoint(i, j)))) {
                HighlightGridPoint(Channel() + 1, j, i);
                return CPoint(i, j);
            }
    return CPoint(-1, -1);
}

void CKDDensityPointView::DrawPlane(CDC& dc, const CDoublePointArray& plane) const
{
    const CSize grid = GetQuadrelleApp()->GetGridSize();
    // A quarter of the grid is the step between key lines: 17 columns give 4, so columns 0, 4, 8,
    // 12 and 16 get the key pen. The loops below need a step of at least 1 to end.
    const int kc = grid.cx / 4;
    const int kr = grid.cy / 4;
    CPen white(PS_SOLID, 1, kPlaneGridColour);
    CPen keyRow(PS_SOLID, kKeyLineWidth, kKeyRows);
    CPen keyColumn(PS_SOLID, kKeyLineWidth, kKeyColumns);
    std::vector<CPen*> rowPens(grid.cy, &white);
    std::vector<CPen*> columnPens(grid.cx, &white);
    for (int j = 0; j < grid.cy; j += kr)
        rowPens[j] = &keyRow;
    for (int i = 0; i < grid.cx; i += kc)
        columnPens[i] = &keyColumn;
    DrawPlaneGrid(dc, plane, grid, rowPens, columnPens);

    CBrush centre(kCentreHandle);
    CBrush rowHandle(kRowHandle);
    CBrush columnHandle(kColumnHandle);
    CBrush* previous = dc.SelectObject(&centre);
    for (int i = 0; i < grid.cx; ++i)
        for (int j = 0; j < grid.cy; ++j) {
            if (!IsDensityHandle(i, j, grid.cx, grid.cy))
                continue;
            const bool onMiddleColumn = i == grid.cx / 2;
            const bool onMiddleRow = j == grid.cy / 2;
            dc.SelectObject(onMiddleColumn && onMiddleRow ? &centre : onMiddleColumn ? &rowHandle : &columnHandle);
            dc.Ellipse(Square(ToView(plane.GetPoint(i, j)), kHandleCircleRadius));
        }
    CBrush marker(kSelectedMarkerColour);
    dc.SelectObject(&marker);
    if (IsDensityHandle(m_selected.column, m_selected.row, grid.cx, grid.cy))
        dc.Ellipse(Square(ToView(plane.GetPoint(m_selected.column, m_selected.row)), kDensityMarkerRadius));
    // The brushes above are destroyed on return, and GDI does not delete a brush that is still
    // selected into a device context.
    dc.SelectObject(previous);
}

void CKDDensityPointView::ApplyPaintEffects()
{
    if (CKDDensityDialog* page = Page())
        page->ShowKeyLineValues(true);
    CGeometryView::ApplyPaintEffects();
}

void CKDDensityPointView::DrawPicture(CDC& dc, const CRect& client)
{
    dc.FillSolidRect(&client, kViewBackground);
    CQUADRELLEApp& app = *GetQuadrelleApp();
    // The same regular grid as on the curved-surface page: both frames have one size.
    DrawReferenceGrid(dc, CSize(app.m_gridParams.curveViewWidth, app.m_gridParams.curveViewHeight));
    {
        CorrectionLock lock(app);
        if (const CDoublePointArray* plane = Plane())
            DrawPlane(dc, *plane);
    }
    DrawLabel(dc);
}

void CKDDensityPointView::OnLButtonDown(UINT nFlags, CPoint point)
{
    PressView();
    {
        CorrectionLock lock(*GetQuadrelleApp());
        RememberPointsAtPress(Plane());
    }
    const CPoint hit = HitTestHandle(point);
    {
        CorrectionLock lock(*GetQuadrelleApp());
        if (hit.x >= 0) {
            m_drag.Start();
            SetSelectedPoint(hit.x, hit.y);
            // A key line's drag changes only one coordinate of m_remembered; the other must
            // already be the handle's own, or the first mouse move would shift the handle off its
            // place.
            if (CDoublePointArray* plane = Plane())
                m_remembered = plane->GetPoint(hit.x, hit.y);
            Refresh();
        }
    }
    CGeometryView::OnLButtonDown(nFlags, point);
}

void CKDDensityPointView::OnMouseMove(UINT nFlags, CPoint point)
{
    m_hover = HitTestHandle(point).x >= 0;
    if (m_drag.IsDragging()) {
        CorrectionLock lock(*GetQuadrelleApp());
        const CSize grid = GetQuadrelleApp()->GetGridSize();
        const DoublePoint mouse = PictureAt(point);
        // A key column's handle follows the mouse sideways only, a key row's up and down only.
        if (m_selected.row == grid.cy / 2)
            m_remembered.x = mouse.x;
        if (m_selected.column == grid.cx / 2)
            m_remembered.y = mouse.y;
        StoreSelectedPoint();
        Refresh();
    }
    CGeometryView::OnMouseMove(nFlags, point);
}

void CKDDensityPointView::EndPress(std::optional<CPoint> release)
{
    CQUADRELLEApp& app = *GetQuadrelleApp();
    std::optional<std::string> points;
    {
        CorrectionLock lock(app);
        // The file keeps the plane as the release finds it, before the
        // re-spacing; a click that moved nothing leaves the file and the
        // processor alone.
        if (CDoublePointArray* plane = Plane(); plane && MovedSincePress(plane))
            points = FormatPointFile(*plane);
    }
    // Ended before anything that can open a message box: its message loop still delivers mouse
    // moves, and OnMouseMove would go on dragging.
    m_drag.End();
    if (release) {
        ::ReleaseCapture();
        // Outside lock A: a failed highlight asks whether to reconnect, and
        // the warp-generation thread must not wait on it.
        HitTestHandle(*release);
    }
    if (points) {
        CorrectionLock lock(app);
        // Refresh fills the edits before it re-spaces, so this earlier pass lets them show the
        // final positions. The upload is asked for last, once the plane is complete.
        RespaceFromSelected();
        Refresh();
        RequestEditUpload(app);
    }
    // Outside the lock and the drag: a failure is told in a message box.
    if (points)
        WritePointFile(PointFileName(Channel(), kDensityPointFileSuffix), *points);
}
