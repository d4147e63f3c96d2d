/*
 * Shared base of the geometry views: it paints through a back buffer, converts between picture and
 * view coordinates, and frames a mouse press from start to finish. OnDraw and PaintNow both go
 * through ApplyPaintEffects, because painting also selects the warp channel. Coordinates pass from
 * picture pixels to the view through ToView and back through PictureAt. A press starts in
 * PressView and ends in FinishPress, reached by a button release or by losing the mouse capture.
 */
#include "geometrypages/GeometryView.h"

#include <algorithm>
#include <cmath>

#include "core/QUADRELLEApp.h"
#include "geometry/DoublePointArray.h"
#include "geometrypages/CorrectionRequest.h"

namespace {
constexpr COLORREF kLabelColour = RGB(200, 255, 0);
constexpr int kLabelHeight = 16;
constexpr POINT kLabelOrigin{10, 33};
constexpr COLORREF kReferenceGrid = RGB(0, 0, 200);
constexpr COLORREF kPlaneRows = RGB(255, 0, 0);
constexpr COLORREF kPlaneColumns = RGB(0, 255, 0);

void Segment(CDC& dc, CPoint from, CPoint to)
{
    dc.MoveTo(from);
    dc.LineTo(to);
}

// Draws the grid's segments, row segments with rowPen(j) and column segments
// with columnPen(i), each drawn again with borderRows or borderColumns on the
// grid's border.
template <typename At, typename RowPen, typename ColumnPen>
void DrawGridSegments(CDC& dc, CSize grid, At at, RowPen rowPen, ColumnPen columnPen, CPen& borderRows,
                      CPen& borderColumns)
{
    // This selection serves to fetch the DC's own pen for restoring later. It asks for rowPen(0)
    // even when the grid is empty, so a pen for row 0 must exist.
    CPen* previous = dc.SelectObject(rowPen(0));
    for (int i = 0; i < grid.cx; ++i)
        for (int j = 0; j < grid.cy; ++j) {
            if (i + 1 < grid.cx) {
                dc.SelectObject(rowPen(j));
                Segment(dc, at(i, j), at(i + 1, j));
                // The border pen goes over the segment just drawn, so on the outline it covers the
                // inner pen.
                if (j == 0 || j == grid.cy - 1) {
                    dc.SelectObject(&borderRows);
                    Segment(dc, at(i, j), at(i + 1, j));
                }
            }
            if (j + 1 < grid.cy) {
                dc.SelectObject(columnPen(i));
                Segment(dc, at(i, j), at(i, j + 1));
                if (i == 0 || i == grid.cx - 1) {
                    dc.SelectObject(&borderColumns);
                    Segment(dc, at(i, j), at(i, j + 1));
                }
            }
        }
    // The callers' pens are destroyed after this returns and must not stay selected.
    dc.SelectObject(previous);
}
} // namespace

IMPLEMENT_DYNAMIC(CGeometryView, CView)

BEGIN_MESSAGE_MAP(CGeometryView, CView)
    ON_WM_ERASEBKGND()
    ON_WM_SETCURSOR()
    ON_WM_CAPTURECHANGED()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CGeometryView::CGeometryView() = default;

void CGeometryView::OnDraw(CDC* pDC)
{
    ApplyPaintEffects();
    CRect client;
    GetClientRect(&client);
    // Another target (a memory DC, a printer) may want another format.
    BackBuffer fresh;
    // WindowFromDC gives null for a memory DC, which therefore draws through the temporary buffer
    // and leaves the kept one alone.
    BackBuffer& buffer = ::WindowFromDC(pDC->GetSafeHdc()) == GetSafeHwnd() ? m_backBuffer : fresh;
    CDC& memory = buffer.Begin(*pDC, client.Size());
    DrawPicture(memory, client);
    // Restoring before the copy undoes any clipping or mapping that DrawPicture set, which would
    // otherwise affect BitBlt.
    buffer.End();
    pDC->BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
}

// Painting has a side effect: the view's channel becomes the warp channel. A path that skips the
// drawing must still call this.
void CGeometryView::ApplyPaintEffects()
{
    CQUADRELLEApp& app = *GetQuadrelleApp();
    CorrectionLock lock(app);
    app.m_warpChannel = Channel();
}

// Draws at once instead of waiting for a paint message.
void CGeometryView::PaintNow()
{
    if (!GetSafeHwnd())
        return;
    if (!IsWindowVisible()) {
        // Drawing into a window that is not on screen would be thrown away.
        ApplyPaintEffects();
        // Leaves the picture to the paint message that comes once the window shows.
        Invalidate(FALSE);
        return;
    }
    CClientDC dc(this);
    OnDraw(&dc);
}

// View pixels per picture pixel: a view 640 wide over a picture 1920 wide gives 1/3. An empty
// picture gives 0, which a caller must check before dividing.
double CGeometryView::ScaleX() const
{
    const CSize picture = GetQuadrelleApp()->GetInputResolution();
    return picture.cx > 0 ? static_cast<double>(ViewSize().cx) / picture.cx : 0.0;
}

double CGeometryView::ScaleY() const
{
    const CSize picture = GetQuadrelleApp()->GetInputResolution();
    return picture.cy > 0 ? static_cast<double>(ViewSize().cy) / picture.cy : 0.0;
}

// Converting NaN or a value beyond the int range to int is undefined, so both are dealt with
// before the cast, which drops the fraction.
int CGeometryView::ViewCoordinate(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double limit = kViewCoordinateLimit;
    return static_cast<int>(std::clamp(value, -limit, limit));
}

CPoint CGeometryView::ToView(const DoublePoint& point) const
{
    return CPoint(ViewCoordinate(point.x * ScaleX()), ViewCoordinate(point.y * ScaleY()));
}

namespace {

// The right and bottom edges are outside, as in a CRect: a box from 10 to 20 takes 10 but not 20.
bool InBox(CPoint mouse, const CRect& box)
{
    return box.left <= mouse.x && mouse.x < box.right && box.top <= mouse.y && mouse.y < box.bottom;
}

} // namespace

bool CGeometryView::InPointBox(CPoint mouse, CPoint centre)
{
    return InBox(mouse, Square(centre, kHandleRadius));
}

// Accepts both the box around the point itself and the box shifted into the view, which differ
// near an edge. With centre x at 0 and radius r, the first spans -r to r and the second 0 to 2r.
bool CGeometryView::InHandleBox(CPoint mouse, CPoint centre, CSize view)
{
    return InPointBox(mouse, centre) || InBox(mouse, HandleBox(centre, view));
}

CRect CGeometryView::HandleBox(CPoint centre, CSize view)
{
    // Into [0, size) on each axis, where the view is large enough to hold it.
    const auto inside = [](int low, int size) {
        const int side = 2 * kHandleRadius;
        // When the view is smaller than the box, the upper bound would fall below 0, and
        // std::clamp needs its bounds in order.
        return size >= side ? std::clamp(low, 0, size - side) : low;
    };
    const int left = inside(centre.x - kHandleRadius, view.cx);
    const int top = inside(centre.y - kHandleRadius, view.cy);
    return CRect(left, top, left + 2 * kHandleRadius, top + 2 * kHandleRadius);
}

// The reverse of ToView, held within the picture. At scale 1/3 a mouse x of 700 means 2100, which
// becomes 1920 in a picture of that width.
DoublePoint CGeometryView::PictureAt(CPoint mouse) const
{
    const CSize picture = GetQuadrelleApp()->GetInputResolution();
    const double sx = ScaleX();
    const double sy = ScaleY();
    return DoublePoint(sx > 0 ? std::clamp(mouse.x / sx, 0.0, static_cast<double>(picture.cx)) : 0.0,
                       sy > 0 ? std::clamp(mouse.y / sy, 0.0, static_cast<double>(picture.cy)) : 0.0);
}

// An axis with step 0 keeps its value even outside the picture, so moving a point sideways does
// not also shift it vertically. From x = -5, a step of 0 leaves -5, while a step of 1 gives 0.
DoublePoint CGeometryView::MovedWithinPicture(const DoublePoint& position, double dx, double dy)
{
    const CSize picture = GetQuadrelleApp()->GetInputResolution();
    const auto moved = [](double value, double step, LONG size) {
        return step != 0 ? std::clamp(value + step, 0.0, static_cast<double>(std::max<LONG>(size, 0))) : value;
    };
    return DoublePoint(moved(position.x, dx, picture.cx), moved(position.y, dy, picture.cy));
}

CRect CGeometryView::Square(CPoint centre, int radius)
{
    return CRect(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius);
}

// Scales the step setting from output to view pixels: a step of 3 with a view 640 wide and an
// output 1920 wide gives 1.
double CGeometryView::ArrowStepX() const
{
    const CQUADRELLEApp& app = *GetQuadrelleApp();
    const int output = app.m_gridParams.outputWidth;
    return output > 0 ? app.m_editSettings.step * ViewSize().cx / output : 0.0;
}

double CGeometryView::ArrowStepY() const
{
    const CQUADRELLEApp& app = *GetQuadrelleApp();
    const int output = app.m_gridParams.outputHeight;
    return output > 0 ? app.m_editSettings.step * ViewSize().cy / output : 0.0;
}

void CGeometryView::DrawReferenceGrid(CDC& dc, CSize viewSize) const
{
    CQUADRELLEApp& app = *GetQuadrelleApp();
    const CSize picture = app.GetInputResolution();
    // Leaves before the divisions below, which need a picture of positive size.
    if (!app.m_pRegularGrid || picture.cx <= 0 || picture.cy <= 0)
        return;
    // Scales to the size passed in rather than through ScaleX and ScaleY, so the result follows
    // the caller's viewSize.
    const double sx = static_cast<double>(viewSize.cx) / picture.cx;
    const double sy = static_cast<double>(viewSize.cy) / picture.cy;
    auto at = [&](int i, int j) {
        const DoublePoint point = app.GridPointToPixel(i, j);
        return CPoint(ViewCoordinate(point.x * sx), ViewCoordinate(point.y * sy));
    };
    CPen dotted(PS_DOT, 1, kReferenceGrid);
    CPen solid(PS_SOLID, 1, kReferenceGrid);
    auto inner = [&dotted](int) { return &dotted; };
    DrawGridSegments(dc, app.GetGridSize(), at, inner, inner, solid, solid);
}

// The pen lists are indexed without a check: rowPens needs a pen for each of the grid.cy rows and
// columnPens one for each of the grid.cx columns. On the outline, red rows and green columns cover
// them.
void CGeometryView::DrawPlaneGrid(CDC& dc, const CDoublePointArray& plane, CSize grid,
                                  const std::vector<CPen*>& rowPens, const std::vector<CPen*>& columnPens) const
{
    CPen red(PS_SOLID, 1, kPlaneRows);
    CPen green(PS_SOLID, 1, kPlaneColumns);
    auto at = [&](int i, int j) { return ToView(plane.GetPoint(i, j)); };
    DrawGridSegments(
        dc, grid, at, [&rowPens](int j) { return rowPens[j]; }, [&columnPens](int i) { return columnPens[i]; },
        red, green);
}

void CGeometryView::DrawLabel(CDC& dc) const
{
    CFont font;
    font.CreateFont(kLabelHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Arial");
    CFont* previous = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kLabelColour);
    dc.TextOut(kLabelOrigin.x, kLabelOrigin.y, m_label);
    // Deselected before the local font is destroyed.
    dc.SelectObject(previous);
}

// Clears the remembered points, so RememberPointsAtPress has to come after this call for
// MovedSincePress to have something to compare.
void CGeometryView::PressView()
{
    m_pointsAtPress.Clear();
    m_drag.Press(*this);
    SetFocus();
}

void CGeometryView::RememberPointsAtPress(const CDoublePointArray* plane)
{
    m_pointsAtPress.Take(plane);
}

bool CGeometryView::MovedSincePress(const CDoublePointArray* plane) const
{
    return m_pointsAtPress.Differs(plane);
}

void CGeometryView::FinishPress(std::optional<CPoint> release)
{
    // EndPress runs while the remembered points still exist, so it can ask MovedSincePress;
    // clearing first would take that away.
    EndPress(release);
    m_pointsAtPress.Clear();
}

// Reporting the background as erased avoids flicker; OnDraw copies a picture over the whole client
// area anyway.
BOOL CGeometryView::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

BOOL CGeometryView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_hover) {
        ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
        return TRUE;
    }
    return CView::OnSetCursor(pWnd, nHitTest, message);
}

// Windows sends the second press of a quick pair as a double click, so it is passed on as an
// ordinary press and can start a drag too.
void CGeometryView::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    SendMessage(WM_LBUTTONDOWN, nFlags, MAKELPARAM(point.x, point.y));
}

void CGeometryView::OnLButtonUp(UINT nFlags, CPoint point)
{
    FinishPress(point);
    CView::OnLButtonUp(nFlags, point);
}

void CGeometryView::OnCaptureChanged(CWnd* pWnd)
{
    // The release's own capture change comes after it ended the drag.
    const bool cut = m_drag.IsDragging();
    // The drag state is read before this call and the drag ended before FinishPress, which gets no
    // release point because the capture was lost with the button not released here.
    m_drag.End();
    if (cut)
        FinishPress(std::nullopt);
    CView::OnCaptureChanged(pWnd);
}
