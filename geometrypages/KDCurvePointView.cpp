/*
 * Lets the operator bend the current channel's curve plane in the picture. A drag or an arrow move
 * writes a new position into the selected key point, copies one coordinate to its mirror partner
 * on a symmetric output, shows the values on the page and then bends the grid through that key
 * point. Selection and remembered position are kept per channel, while the points themselves live
 * only in the application's plane. A mouse press records the plane, and the release compares
 * against that record to decide on the point file and the upload; an arrow move just returns
 * whether the plane changed.
 */
#include "geometrypages/KDCurvePointView.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/OutputChannelReader.h"
#include "core/QUADRELLEApp.h"
#include "geometry/CurveBend.h"
#include "geometry/GridPointHighlight.h"
#include "geometry/Interpolation.h"
#include "geometry/PlaneSnapshot.h"
#include "geometrypages/CorrectionRequest.h"
#include "geometrypages/KDCurveDialog.h"
#include "geometrypages/PageValues.h"
#include "geometrypages/PointFile.h"
#include "resources/geometry_ids.h"

namespace {

constexpr COLORREF kKeyPoint = RGB(0, 255, 0);
constexpr int kKeyPointRadius = 8;
constexpr int kCurveMarkerRadius = 6;
constexpr int kInitialKeyPoint = 3;
// The bend fits a quadratic through the three key points of a line.
constexpr int kBendInterpolationKind = 3;

// The partner across the middle row (same column), or -1.
int MirrorAcrossMiddleRow(int k)
{
    // Key points count row by row, three to a row, so 1 pairs with 7. Points 3 to 5 lie on the
    // middle row itself and have no partner.
    if (k >= 0 && k < 3)
        return k + 6;
    if (k >= 6 && k < 9)
        return k - 6;
    return -1;
}

// The partner across the middle column (same row), or -1.
int MirrorAcrossMiddleColumn(int k)
{
    if (k < 0 || k >= kCurveKeyPointCount)
        return -1;
    // The remainder is the column: 3 pairs with 5 and 8 with 6, while 1, 4 and 7 lie on the middle
    // column. The range check has to come first, since 9 would otherwise give 11.
    if (k % 3 == 0)
        return k + 2;
    if (k % 3 == 2)
        return k - 2;
    return -1;
}

} // namespace

IMPLEMENT_DYNCREATE(CKDCurvePointView, CGeometryView)

BEGIN_MESSAGE_MAP(CKDCurvePointView, CGeometryView)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_KEYUP()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CKDCurvePointView::CKDCurvePointView()
{
    // Only the selection is set here, to the left end of the middle row. Remembered positions come
    // later, from SetSelection, a drag or a move.
    std::fill(std::begin(m_selected), std::end(m_selected), kInitialKeyPoint);
    m_label.LoadString(IDS_OUTPUT_RESOLUTION_UNKNOWN);
}

CKDCurveDialog* CKDCurvePointView::Page() const
{
    // Null too when the parent is a window of another class, so callers check the result.
    return dynamic_cast<CKDCurveDialog*>(GetParent());
}

int CKDCurvePointView::Channel() const
{
    // Falls back to 0 without a page or with a channel out of range, so the result can index
    // m_selected and m_remembered unchecked.
    const CKDCurveDialog* page = Page();
    const int channel = page ? page->GetChannel() : 0;
    return channel >= 0 && channel < kChannelTableSize ? channel : 0;
}

CDoublePointArray* CKDCurvePointView::Plane() const
{
    CQUADRELLEApp& app = *GetQuadrelleApp();
    // Looked up anew on each call, since the page's channel and the grid size can change between
    // calls. Null means nothing to edit: the setters and the bend return at once, and the picture
    // shows just background and label.
    CDoublePointArray* plane = app.GridPlane(app.m_curveGrids, Channel());
    const CSize grid = app.GetGridSize();
    // A plane that does not cover the grid is left alone.
    return plane && plane->xDim >= grid.cx && plane->yDim >= grid.cy && IsCurveGridSize(grid.cx, grid.cy) ? plane
                                                                                                          : nullptr;
}

CSize CKDCurvePointView::ViewSize() const
{
    const GridParams& params = GetQuadrelleApp()->m_gridParams;
    return CSize(params.curveViewWidth, params.curveViewHeight);
}

bool CKDCurvePointView::IsSymmetricOutput() const
{
    CQUADRELLEApp& app = *GetQuadrelleApp();
    // Output numbers start at 1 and channels at 0, so channel 0 asks for output 1. An index
    // outside the flag table, or a flag other than 1, counts as not symmetric.
    const int position = COutputChannelReader(app).GetOutputCardIndex(Channel() + 1);
    return position >= 0 && position < static_cast<int>(app.m_channelFlags.size()) &&
           app.m_channelFlags[position] == 1;
}

DoublePoint CKDCurvePointView::KeyPointPosition(const CDoublePointArray& plane, int k) const
{
    // Checks nothing itself: k must be 0 to 8 and the plane must have passed the size test in
    // Plane().
    const CSize grid = GetQuadrelleApp()->GetGridSize();
    const GridIndex key = CurveKeyPoint(k, grid.cx, grid.cy);
    return plane.GetPoint(key.column, key.row);
}

int CKDCurvePointView::GetSelectedKeyPoint() const
{
    return m_selected[Channel()];
}

DoublePoint CKDCurvePointView::GetRememberedPosition() const
{
    return m_remembered[Channel()];
}

void CKDCurvePointView::SetKeyPointX(int k, double x)
{
    CDoublePointArray* plane = Plane();
    if (!plane || k < 0 || k >= kCurveKeyPointCount)
        return;
    const CSize grid = GetQuadrelleApp()->GetGridSize();
    const GridIndex key = CurveKeyPoint(k, grid.cx, grid.cy);
    plane->SetX(key.column, key.row, x);
    // Partners across the middle row share a column, so they share x: key point 0 set to x = 20
    // puts key point 6 at x = 20 as well, and both keep their own y.
    const int partner = MirrorAcrossMiddleRow(k);
    if (partner >= 0 && IsSymmetricOutput()) {
        const GridIndex mirrored = CurveKeyPoint(partner, grid.cx, grid.cy);
        plane->SetX(mirrored.column, mirrored.row, x);
    }
}

void CKDCurvePointView::SetKeyPointY(int k, double y)
{
    CDoublePointArray* plane = Plane();
    if (!plane || k < 0 || k >= kCurveKeyPointCount)
        return;
    const CSize grid = GetQuadrelleApp()->GetGridSize();
    const GridIndex key = CurveKeyPoint(k, grid.cx, grid.cy);
    plane->SetY(key.column, key.row, y);
    const int partner = MirrorAcrossMiddleColumn(k);
    if (partner >= 0 && IsSymmetricOutput()) {
        const GridIndex mirrored = CurveKeyPoint(partner, grid.cx, grid.cy);
        plane->SetY(mirrored.column, mirrored.row, y);
    }
    // SetKeyPointX leaves the selection alone. After an x-only edit of another key point, select
    // it before bending, or the bend goes through the old one.
    m_selected[Channel()] = k;
}

void CKDCurvePointView::SelectKeyPoint(int k)
{
    CDoublePointArray* plane = Plane();
    if (!plane || k < 0 || k >= kCurveKeyPointCount)
        return;
    // Takes the position from the plane, so the marker lands on the key point itself and not where
    // the mouse was pressed.
    SetSelection(k, KeyPointPosition(*plane, k));
}

void CKDCurvePointView::SetSelection(int k, const DoublePoint& position)
{
    m_selected[Channel()] = k;
    m_remembered[Channel()] = position;
}

void CKDCurvePointView::BendGrid()
{
    CDoublePointArray* plane = Plane();
    if (!plane)
        return;
    CQUADRELLEApp& app = *GetQuadrelleApp();
    // The kind is stored in the shared edit settings, so it stays there after the bend for other
    // readers of those settings.
    app.m_editSettings.interpolationKind = kBendInterpolationKind;
    const InterpolationKernel kernel = FindInterpolationKernel(app.m_editSettings.interpolationKind);
    const CSize grid = app.GetGridSize();
    BendThroughKeyPoint(*plane, grid.cx, grid.cy, m_selected[Channel()], kernel);
    // The curve through key points held to the typed limit can pass beyond
    // it (to 125000 through x = -100000, 100000, 100000 down a key column).
    // The plane is held as typed values are: the point file takes no more.
    for (int i = 0; i < plane->xDim; ++i)
        for (int j = 0; j < plane->yDim; ++j) {
            DoublePoint& point = plane->GetPoint(i, j);
            point = DoublePoint(HeldTypedPosition(point.x), HeldTypedPosition(point.y));
        }
}

void CKDCurvePointView::FillBetweenKeyLines()
{
    // The leading :: in the call picks the free function; without it the lookup would stop at this
    // method, which takes no arguments.
    if (CDoublePointArray* plane = Plane()) {
        const CSize grid = GetQuadrelleApp()->GetGridSize();
        ::FillBetweenKeyLines(*plane, grid.cx, grid.cy);
    }
}

void CKDCurvePointView::Auto_Adjust_Grid_All()
{
    if (!Plane())
        return;
    for (int k = 0; k < kCurveKeyPointCount; ++k) {
        // BendGrid reads its key point from the selection, so the loop has to move it. Each bend
        // starts from the plane the one before left, and the remembered position is not updated.
        m_selected[Channel()] = k;
        CString line;
        line.Format(L"Auto_Adjust_Grid_All\xFF1A%d\n", Channel());
        ::OutputDebugStringW(line);
        BendGrid();
    }
}

void CKDCurvePointView::Refresh()
{
    {
        // MoveSelectedBy and OnMouseMove call this with the lock already held, so the same thread
        // must be able to take it again.
        CorrectionLock lock(*GetQuadrelleApp());
        BendGrid();
    }
    PaintNow();
}

void CKDCurvePointView::ShowValuesOnPage()
{
    if (CKDCurveDialog* page = Page())
        page->ShowKeyPointValues(true);
}

bool CKDCurvePointView::MoveSelectedBy(double dx, double dy)
{
    CorrectionLock lock(*GetQuadrelleApp());
    // Taken before the first write, so the comparison at the end covers the key point, its mirror
    // partner and the bend together.
    const PlaneSnapshot before(Plane());
    const int k = m_selected[Channel()];
    DoublePoint& remembered = m_remembered[Channel()];
    // The selection changes without a position (at the start, after the
    // bend through every key point) and typed values and a loaded file move
    // the key point without one: a key starts from where the point is.
    if (const CDoublePointArray* plane = Plane())
        remembered = KeyPointPosition(*plane, k);
    remembered.x += dx;
    remembered.y += dy;
    // Each coordinate is written only when it moves. On a symmetric output even an unchanged y
    // would be copied onto the partner across the middle column, so a left or right move must not
    // set it.
    if (dx != 0)
        SetKeyPointX(k, remembered.x);
    if (dy != 0)
        SetKeyPointY(k, remembered.y);
    ShowValuesOnPage();
    Refresh();
    return before.Differs(Plane());
}

bool CKDCurvePointView::MoveSelectedLeft()
{
    return MoveSelectedBy(-ArrowStepX(), 0);
}

bool CKDCurvePointView::MoveSelectedRight()
{
    return MoveSelectedBy(ArrowStepX(), 0);
}

bool CKDCurvePointView::MoveSelectedUp()
{
    // Picture y grows downwards, so up is a negative step.
    return MoveSelectedBy(0, -ArrowStepY());
}

bool CKDCurvePointView::MoveSelectedDown()
{
    return MoveSelectedBy(0, ArrowStepY());
}

int CKDCurvePointView::HitTestKeyPoint(CPoint point)
{
    CDoublePointArray* plane = Plane();
    if (!plane)
        return -1;
    const CSize grid = GetQuadrelleApp()->GetGridSize();
    for (int k = 0; k < kCurveKeyPointCount; ++k)
        if (InPointBox(point, ToView(KeyPointPosition(*plane, k)))) {
            const GridIndex key = CurveKeyPoint(k, grid.cx, grid.cy);
            // The highlight is a side effect of every hit, so merely hovering over a key point
            // triggers it. The call takes the output number, counted from 1, and the row before
            // the column.
            HighlightGridPoint(Channel() + 1, key.row, key.column);
            return k;
        }
    return -1;
}

void CKDCurvePointView::DrawPicture(CDC& dc, const CRect& client)
{
    dc.FillSolidRect(&client, kViewBackground);
    CQUADRELLEApp& app = *GetQuadrelleApp();
    // Held for the whole drawing, so a writer that takes the lock cannot change the plane between
    // grid lines and key points.
    CorrectionLock lock(app);
    if (Plane())
        DrawReferenceGrid(dc, ViewSize());
    if (CDoublePointArray* plane = Plane()) {
        const CSize grid = app.GetGridSize();
        CPen white(PS_SOLID, 1, kPlaneGridColour);
        DrawPlaneGrid(dc, *plane, grid, std::vector<CPen*>(grid.cy, &white), std::vector<CPen*>(grid.cx, &white));
        CBrush keyPoint(kKeyPoint);
        CBrush* previous = dc.SelectObject(&keyPoint);
        for (int k = 0; k < kCurveKeyPointCount; ++k)
            dc.Ellipse(Square(ToView(KeyPointPosition(*plane, k)), kKeyPointRadius));
        CBrush marker(kSelectedMarkerColour);
        dc.SelectObject(&marker);
        // Drawn last and smaller than the key points, so a green rim stays visible around it. It
        // follows the remembered position, which during a drag is the mouse position.
        dc.Ellipse(Square(ToView(m_remembered[Channel()]), kCurveMarkerRadius));
        // The old brush goes back before the two local brushes are destroyed, as GDI cannot delete
        // a brush that is still selected.
        dc.SelectObject(previous);
    }
    DrawLabel(dc);
}

void CKDCurvePointView::OnLButtonDown(UINT nFlags, CPoint point)
{
    PressView();
    {
        CorrectionLock lock(*GetQuadrelleApp());
        // Recorded on every press, even one that hits no key point, because EndPress compares the
        // plane with this record.
        RememberPointsAtPress(Plane());
    }
    const int k = HitTestKeyPoint(point);
    if (k >= 0) {
        CorrectionLock lock(*GetQuadrelleApp());
        m_drag.Start();
        SelectKeyPoint(k);
    }
    CGeometryView::OnLButtonDown(nFlags, point);
}

void CKDCurvePointView::OnMouseMove(UINT nFlags, CPoint point)
{
    m_hover = HitTestKeyPoint(point) >= 0;
    if (m_drag.IsDragging()) {
        CorrectionLock lock(*GetQuadrelleApp());
        DoublePoint& remembered = m_remembered[Channel()];
        // The key point jumps to the mouse position, unlike an arrow move, which adds a step to
        // where the point is. With the symmetry flag, dragging key point 0 gives its x to 6 and
        // its y to 2.
        remembered = PictureAt(point);
        const int k = m_selected[Channel()];
        SetKeyPointX(k, remembered.x);
        SetKeyPointY(k, remembered.y);
        ShowValuesOnPage();
        Refresh();
    }
    CGeometryView::OnMouseMove(nFlags, point);
}

void CKDCurvePointView::EndPress(std::optional<CPoint> release)
{
    CQUADRELLEApp& app = *GetQuadrelleApp();
    // Doubles as the flag for a real move: the bend, the upload request and the file are all
    // skipped while it is empty.
    std::optional<std::string> points;
    {
        CorrectionLock lock(app);
        // The file keeps the plane as the release finds it, before the bend;
        // a click that moved nothing leaves the file and the processor alone.
        if (CDoublePointArray* plane = Plane(); plane && MovedSincePress(plane))
            points = FormatPointFile(*plane);
    }
    m_drag.End();
    if (release) {
        ::ReleaseCapture();
        HitTestKeyPoint(*release);
    }
    if (points) {
        CorrectionLock lock(app);
        BendGrid();
        ShowValuesOnPage();
        Refresh();
        // Asked for after the bend, so the request follows the finished plane, although the file
        // text was taken before it.
        RequestEditUpload(app);
    } else {
        // The press chose the key point without painting: a click that
        // moved nothing shows the marker on it now.
        PaintNow();
    }
    // Outside the lock and the drag: a failure is told in a message box.
    if (points)
        WritePointFile(PointFileName(Channel(), kCurvePointFileSuffix), *points);
}

void CKDCurvePointView::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Each arrow press moves the key point once, through the page.
    if (nChar == VK_LEFT || nChar == VK_RIGHT || nChar == VK_UP || nChar == VK_DOWN)
        return;
    CGeometryView::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CKDCurvePointView::OnDestroy()
{
    CGeometryView::OnDestroy();
    ::OutputDebugStringW(L"CKDCurvePointView::OnDestroy()");
}
