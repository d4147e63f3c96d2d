/*
 * Draws the curve with its handles and turns mouse and key input into changes of it. The view
 * holds the working curve, the handles and the selected part. A value change, whether from a drag,
 * an arrow key or the dialog, first copies the curve and then goes through SendValueChange, which
 * uploads the result or returns to what was accepted; a position change uploads nothing. The
 * dialog's edits are refreshed afterwards. SetCurveSource has to come before any drawing or input,
 * which rely on its band width and on the plot rectangle from OnSize.
 */
#include "blend/AdvancedBlendParamView.h"

#include <algorithm>
#include <iterator>

#include "blend/AdvancedBlendParamSetDlg.h"
#include "blend/ChartDrawing.h"
#include "blend/CurveEditorTexts.h"
#include "controls/BCMenuMemDC.h"
#include "controls/MsgTipDlg.h"
#include "core/QUADRELLEApp.h"
#include "resources/controls_ids.h"

namespace {

// Leaves room around the plot for the axis numbers, the labels below it, the mode text above it
// and handles that stand on its edge.
constexpr int kPlotMargin = 50;
constexpr int kTextPoints = 8;

constexpr COLORREF kBorder = RGB(64, 0, 0);
constexpr COLORREF kFrame = RGB(232, 224, 176);
constexpr COLORREF kBackground = RGB(238, 238, 227);
constexpr COLORREF kAxes = RGB(40, 30, 20);
constexpr COLORREF kDots = RGB(117, 117, 128);
constexpr COLORREF kText = RGB(10, 10, 10);
constexpr COLORREF kCurve = RGB(150, 180, 90);
constexpr COLORREF kLowerHandle = RGB(19, 80, 180);
constexpr COLORREF kUpperHandle = RGB(180, 80, 19);
constexpr COLORREF kIndependentPen = RGB(150, 240, 150);
constexpr COLORREF kIndependentBox = RGB(18, 180, 20);
constexpr COLORREF kIndependentDiamond = RGB(80, 180, 19);
constexpr COLORREF kSelectedFill = RGB(1, 1, 1);
constexpr COLORREF kTipLabel = RGB(40, 30, 30);
constexpr COLORREF kTipLast = RGB(80, 80, 250);

// The area repainted during a drag: the plot with room for the handles.
CRect DragArea(const CRect& plot)
{
    // A position pentagon reaches 25 pixels above its point and 4 to each side, and the
    // independent box 4 below the axis. The rectangle must cover all of these, or a moved handle
    // would leave traces behind.
    return CRect(plot.left - 10, plot.top - 30, plot.right + 10, plot.bottom + 10);
}

} // namespace

// The dialog makes the view through RUNTIME_CLASS and CreateObject, which need this macro and the
// default constructor.
IMPLEMENT_DYNCREATE(CAdvancedBlendParamView, CView)

BEGIN_MESSAGE_MAP(CAdvancedBlendParamView, CView)
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

CAdvancedBlendParamView::CAdvancedBlendParamView() = default;

CAdvancedBlendParamView::~CAdvancedBlendParamView()
{
    // The tip is made with new on first use and belongs to the view, so its window and its object
    // both end here.
    if (m_tip) {
        m_tip->DestroyWindow();
        delete m_tip;
    }
}

void CAdvancedBlendParamView::SetCurveSource(int channel, int bandWidth, int paramSet, double gain, double p,
                                             double gamma, int side, const BlendCurve& curve)
{
    m_channel = channel;
    m_bandWidth = bandWidth;
    m_paramSet = paramSet;
    m_gain = gain;
    m_p = p;
    m_gamma = gamma;
    m_side = side;
    m_curve = curve;
    m_handles = StartCurveHandles(bandWidth);
}

CAdvancedBlendParamSetDlg* CAdvancedBlendParamView::Dialog() const
{
    // The cast relies on the view being created as a direct child of the dialog, as OnInitDialog
    // does.
    return static_cast<CAdvancedBlendParamSetDlg*>(GetParent());
}

CurvePlot CAdvancedBlendParamView::Plot() const
{
    return {m_plot, m_bandWidth};
}

void CAdvancedBlendParamView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    // A client area of 400 by 300 gives a plot from (50, 50) to (350, 250).
    m_plot = CRect(kPlotMargin, kPlotMargin, cx - kPlotMargin, cy - kPlotMargin);
}

BOOL CAdvancedBlendParamView::OnEraseBkgnd(CDC*)
{
    // OnDraw paints the whole client area, so erasing it first would only cause flicker.
    return TRUE;
}

bool CAdvancedBlendParamView::SendValueChange(int valueCode, const BlendCurve& held)
{
    // Equal ends make the upload a single entry, which suits the independent value because it
    // changes no ramp.
    int first = m_handles.independent;
    int last = m_handles.independent;
    if (valueCode != kCurveIndependentValue) {
        first = m_handles.lower;
        last = m_handles.upper;
        // This changes entries all along the ramp, not just the handle's own, so held must be a
        // copy from before the edit for a failed upload to be undone.
        FillCurveRamp(m_curve, first, last);
    }
    const CurveUpload upload = UploadBlendCurve(Board(), m_side, m_paramSet, m_curve, first, last);
    if (upload.complete)
        return true;
    // The editor keeps what the processor holds: the entries it took before
    // a frame failed, and the earlier values of the rest. A drag making the
    // change goes no further.
    BlendCurve kept = held;
    // If one frame of 256 is taken and the next fails, the first 256 entries of the range keep
    // their new values and the rest return to held.
    std::copy_n(m_curve.begin() + first, upload.taken, kept.begin() + first);
    m_curve = kept;
    m_drag.End();
    GetQuadrelleApp()->ShowCommandError(L"ErrorMsg");
    return false;
}

void CAdvancedBlendParamView::SetHandle(int code, int value)
{
    // The value is stored without a range check, so callers must have checked it, as the dialog
    // does with Accepts.
    if (code >= kCurveLowerPosition && code <= kCurveIndependentPosition) {
        m_handles.IndexOf(code) = value;
    } else if (code >= kCurveLowerValue && code <= kCurveIndependentValue) {
        const BlendCurve held = m_curve;
        m_curve[m_handles.IndexOf(code)] = value;
        SendValueChange(code, held);
    } else {
        return;
    }
    ShowHandles();
}

void CAdvancedBlendParamView::OnArrowKey(UINT key)
{
    // Copied before the step, because StepCurveHandle changes m_curve in place.
    const BlendCurve held = m_curve;
    const std::optional<int> changed = StepCurveHandle(m_selected, key, m_handles, m_curve, m_bandWidth);
    if (!changed)
        return;
    // Value codes start at 4, so a moved position skips the upload and is only shown.
    if (*changed >= kCurveLowerValue)
        SendValueChange(*changed, held);
    ShowHandles();
}

void CAdvancedBlendParamView::ShowHandles()
{
    if (CAdvancedBlendParamSetDlg* dialog = Dialog())
        dialog->ShowHandles(m_handles, m_curve);
    Invalidate();
}

void CAdvancedBlendParamView::OnLButtonDown(UINT nFlags, CPoint point)
{
    CView::OnLButtonDown(nFlags, point);
    const int code = HitTestCurveHandles(Plot(), m_handles, m_curve, point);
    // A click beside the handles keeps the earlier selection, so the arrow keys go on working on
    // it.
    if (code == kCurveNoHandle)
        return;
    m_drag.Press(*this);
    m_drag.Start();
    m_dragCode = code;
    m_selected = code;
    Invalidate();
}

void CAdvancedBlendParamView::DragHandle(CPoint point)
{
    const CurvePlot plot = Plot();
    const int index = plot.IndexAt(point.x);
    const int value = plot.ValueAt(point.y);
    // A value part follows only the height of the cursor and a position part only its x. A move
    // outside the limits is ignored, which leaves the handle at its last accepted place.
    if (m_dragCode >= kCurveLowerValue) {
        if (value < 0 || value > kCurveMaxValue)
            return;
        const BlendCurve held = m_curve;
        m_curve[m_handles.IndexOf(m_dragCode)] = value;
        // SendValueChange has already ended the drag by now, so the tip is hidden here and not
        // left to EndDrag, which hides it only while dragging.
        if (!SendValueChange(m_dragCode, held)) {
            HideTip();
            ShowHandles();
            return;
        }
    } else {
        if (!CanMoveCurveHandle(m_dragCode, index, m_handles, m_bandWidth))
            return;
        m_handles.IndexOf(m_dragCode) = index;
    }
    if (CAdvancedBlendParamSetDlg* dialog = Dialog())
        dialog->ShowHandles(m_handles, m_curve);
    ShowTip(point, index, m_curve[m_handles.IndexOf(m_dragCode)]);
    InvalidateRect(DragArea(m_plot));
}

void CAdvancedBlendParamView::OnMouseMove(UINT nFlags, CPoint point)
{
    CView::OnMouseMove(nFlags, point);
    if (m_drag.IsDragging()) {
        DragHandle(point);
        return;
    }
    const int code = HitTestCurveHandles(Plot(), m_handles, m_curve, point);
    if (code == kCurveNoHandle) {
        HideTip();
        return;
    }
    const int index = m_handles.IndexOf(code);
    ShowTip(point, index, m_curve[index]);
}

void CAdvancedBlendParamView::OnLButtonUp(UINT nFlags, CPoint point)
{
    CView::OnLButtonUp(nFlags, point);
    EndDrag();
    // Releasing the capture makes Windows send WM_CAPTURECHANGED, which runs EndDrag a second
    // time; that is harmless, as the drag is already over. The test leaves a capture held by
    // another window alone.
    if (GetCapture() == this)
        ReleaseCapture();
}

void CAdvancedBlendParamView::OnCaptureChanged(CWnd* pWnd)
{
    // Covers a capture lost without a button release, which would otherwise leave the drag
    // running.
    EndDrag();
    CView::OnCaptureChanged(pWnd);
}

void CAdvancedBlendParamView::EndDrag()
{
    // Has to be asked before End, which clears the drag; a tip from mere hovering stays.
    if (m_drag.IsDragging())
        HideTip();
    m_drag.End();
}

void CAdvancedBlendParamView::ShowTip(CPoint cursor, int index, int value)
{
    if (!m_tip) {
        m_tip = new CMsgTipDlg(this);
        m_tip->Create(IDD_MSG_TIP, this);
    }
    CArray<_MSG_TIP, _MSG_TIP&> lines;
    // Each line is a copy because Add takes a non-const reference.
    for (_MSG_TIP line : CurveTipLines({m_paramSet, m_gain, m_p, m_gamma, index, value}, kTipLabel, kTipLast))
        lines.Add(line);
    const CSize size = m_tip->SetTips(lines);

    CPoint place = cursor;
    ClientToScreen(&place);
    place.Offset(15, 20);
    CRect window;
    GetWindowRect(&window);
    // Too low, the tip is pushed up to end 5 pixels above the view's bottom. Too far right, it
    // flips to the other side of the cursor: at x 500 with width 100, 515 becomes 385, so it ends
    // at 485.
    if (place.y + size.cy > window.bottom)
        place.y = window.bottom - size.cy - 5;
    if (place.x + size.cx > window.right)
        place.x -= size.cx + 30;
    m_tip->SetWindowPos(nullptr, place.x, place.y, size.cx, size.cy,
                        SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    m_tip->Redraw();
}

void CAdvancedBlendParamView::HideTip()
{
    if (m_tip && m_tip->GetSafeHwnd())
        m_tip->ShowWindow(SW_HIDE);
}

void CAdvancedBlendParamView::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    // The picture is composed in memory, so a repaint during a drag does not show its separate
    // steps.
    BCMenuMemDC memory(pDC, client);
    DrawPicture(memory, client);
}

void CAdvancedBlendParamView::DrawPicture(CDC& dc, const CRect& client)
{
    dc.FillSolidRect(&client, kBorder);
    CRect frame = client;
    frame.DeflateRect(1, 1);
    CBrush frameBrush(kFrame);
    dc.FrameRect(&frame, &frameBrush);
    CRect inside = client;
    inside.DeflateRect(2, 2);
    dc.FillSolidRect(&inside, kBackground);

    const CRect& plot = m_plot;
    CPen axes(PS_SOLID, 1, kAxes);
    // The pens below are locals, so the earlier one is kept and selected again before they are
    // destroyed.
    CPen* previousPen = dc.SelectObject(&axes);
    DrawLine(dc, plot.left, plot.top - 10, plot.left, plot.bottom + 5);
    DrawLine(dc, plot.left - 5, plot.top, plot.left, plot.top);
    DrawLine(dc, plot.left - 5, plot.bottom, plot.right + 10, plot.bottom);
    DrawLine(dc, plot.right, plot.bottom, plot.right, plot.bottom + 5);
    CPen dots(PS_DOT, 1, kDots);
    dc.SelectObject(&dots);
    DrawLine(dc, plot.left, plot.top, plot.right, plot.top);
    DrawLine(dc, plot.right, plot.top, plot.right, plot.bottom);

    DrawTexts(dc);

    // Without entries there is no line and no handle to place. The band width must stay within the
    // curve's length, since the loop reads one entry per index.
    if (m_bandWidth > 0) {
        const CurvePlot curvePlot = Plot();
        std::vector<POINT> points;
        for (int i = 0; i < m_bandWidth; ++i)
            points.push_back(curvePlot.PointOf(i, m_curve[i]));
        CPen curve(PS_SOLID, 1, kCurve);
        dc.SelectObject(&curve);
        dc.Polyline(points.data(), static_cast<int>(points.size()));
        DrawHandles(dc);
    }
    dc.SelectObject(previousPen);
}

void CAdvancedBlendParamView::DrawTexts(CDC& dc) const
{
    LOGFONT face{};
    // A negative height asks for the size of the characters without the line's extra spacing: 8
    // points at 96 dpi give -11.
    face.lfHeight = -::MulDiv(kTextPoints, dc.GetDeviceCaps(LOGPIXELSY), 72);
    wcscpy_s(face.lfFaceName, L"Arial");
    CFont numbers;
    numbers.CreateFontIndirect(&face);
    // Arial has no Chinese glyphs: the labels ask for the Chinese character
    // set as well, so the system picks a face of Arial's kind that has them.
    face.lfCharSet = GB2312_CHARSET;
    CFont labels;
    labels.CreateFontIndirect(&face);

    CFont* previous = dc.SelectObject(&numbers);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kText);
    const CRect& plot = m_plot;
    const auto right = [&](int x, int y, const CString& text) {
        const CSize extent = dc.GetTextExtent(text);
        dc.TextOut(x - extent.cx, y - extent.cy / 2, text);
    };
    const auto centred = [&](int x, int y, const CString& text) {
        dc.TextOut(x - dc.GetTextExtent(text).cx / 2, y, text);
    };
    // This text has to agree with kCurveMaxValue, which PointOf uses to scale the height.
    right(plot.left - 8, plot.top, L"1024");
    right(plot.left - 8, plot.bottom, L"0");
    centred(plot.left, plot.bottom + 8, L"1");
    CString last;
    last.Format(L"%d", m_bandWidth);
    centred(plot.right, plot.bottom + 8, last);

    dc.SelectObject(&labels);
    const CurveSideTexts texts = CurveSideTextsOf(m_side);
    centred(plot.CenterPoint().x, plot.bottom + 26, texts.band);
    centred(plot.left, plot.bottom + 26, texts.outerEdge);
    centred(plot.right, plot.bottom + 26, texts.innerSide);
    // The mode text ends 30 pixels above the plot, clear of a pentagon that rises 25 above a point
    // at the top value.
    const int lineHeight = dc.GetTextExtent(L"0").cy;
    centred(plot.CenterPoint().x, plot.top - 30 - lineHeight, CurveModeText(m_selected));
    dc.SelectObject(previous);
}

void CAdvancedBlendParamView::DrawHandles(CDC& dc) const
{
    // Uses the same shape functions as HitTestCurveHandles, so what is drawn is also what can be
    // clicked; a change to a shape affects both.
    const CurvePlot plot = Plot();
    CBrush selectedFill(kSelectedFill);
    for (int code : {kCurveLowerPosition, kCurveUpperPosition}) {
        const int index = m_handles.IndexOf(code);
        const CPoint at = plot.PointOf(index, m_curve[index]);
        const COLORREF colour = code == kCurveLowerPosition ? kLowerHandle : kUpperHandle;
        CPen pen(PS_SOLID, 1, colour);
        CBrush fill(kBackground);
        dc.SelectObject(&pen);
        POINT pentagon[5];
        CurvePositionShape(at, pentagon);
        dc.SelectObject(m_selected == code ? &selectedFill : &fill);
        dc.Polygon(pentagon, static_cast<int>(std::size(pentagon)));
        POINT diamond[4];
        CurveValueShape(at, diamond);
        const int valueCode = code + (kCurveLowerValue - kCurveLowerPosition);
        dc.SelectObject(m_selected == valueCode ? &selectedFill : &fill);
        dc.Polygon(diamond, static_cast<int>(std::size(diamond)));
        // Joins the pentagon's tip to the top of the diamond across the 6 pixels between them.
        DrawLine(dc, at.x, at.y - 10, at.x, at.y - 4);
        // Stock objects replace the local pen and brush before these go out of scope, because GDI
        // does not delete an object properly while it is still selected.
        dc.SelectStockObject(BLACK_PEN);
        dc.SelectStockObject(WHITE_BRUSH);
    }

    const CPoint at = plot.PointOf(m_handles.independent, m_curve[m_handles.independent]);
    CPen pen(PS_SOLID, 1, kIndependentPen);
    dc.SelectObject(&pen);
    const CRect box = CurveIndependentBox(plot, at.x);
    dc.FillSolidRect(&box, m_selected == kCurveIndependentPosition ? kSelectedFill : kIndependentBox);
    // Starts just above the box and is drawn before the diamond, which therefore covers the line
    // where they meet.
    DrawLine(dc, at.x, m_plot.bottom - 5, at.x, m_plot.top);
    CBrush diamondFill(m_selected == kCurveIndependentValue ? kSelectedFill : kIndependentDiamond);
    dc.SelectObject(&diamondFill);
    POINT diamond[4];
    CurveValueShape(at, diamond);
    dc.Polygon(diamond, static_cast<int>(std::size(diamond)));
    dc.SelectStockObject(BLACK_PEN);
    dc.SelectStockObject(WHITE_BRUSH);
}
