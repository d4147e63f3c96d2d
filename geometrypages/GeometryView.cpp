#include "geometrypages/GeometryView.h"

#include "core/QUADRELLEApp.h"

namespace {
constexpr COLORREF kLabelColour = RGB(200, 255, 0);
constexpr int kLabelHeight = 16;
constexpr POINT kLabelOrigin{10, 33};
} // namespace

IMPLEMENT_DYNAMIC(CGeometryView, CView)

BEGIN_MESSAGE_MAP(CGeometryView, CView)
    ON_WM_ERASEBKGND()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CGeometryView::CGeometryView() = default;

void CGeometryView::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    CDC memory;
    memory.CreateCompatibleDC(pDC);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(pDC, client.Width(), client.Height());
    CBitmap* previous = memory.SelectObject(&bitmap);
    DrawPicture(memory, client);
    pDC->BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    memory.SelectObject(previous);
}

void CGeometryView::PaintNow()
{
    if (!GetSafeHwnd())
        return;
    CClientDC dc(this);
    OnDraw(&dc);
}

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

CPoint CGeometryView::ToView(const DoublePoint& point) const
{
    return CPoint(static_cast<int>(point.x * ScaleX()), static_cast<int>(point.y * ScaleY()));
}

bool CGeometryView::InHandleBox(CPoint mouse, CPoint centre)
{
    return centre.x - kHandleRadius <= mouse.x && mouse.x < centre.x + kHandleRadius &&
           centre.y - kHandleRadius <= mouse.y && mouse.y < centre.y + kHandleRadius;
}

CRect CGeometryView::HandleBox(CPoint centre)
{
    return CRect(centre.x - kHandleRadius, centre.y - kHandleRadius, centre.x + kHandleRadius,
                 centre.y + kHandleRadius);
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
    dc.SelectObject(previous);
}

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
