// CDC: a device context and the drawing members of the framework.
#include "framework/Gdi.h"

#include "framework/HandleMap.h"

namespace {

// Tells the handle map how to make, read and discard the temporary wrappers of DCs that have no
// CDC of their own.
struct DCMapTraits {
    using Object = CDC;
    using Handle = HDC;

    // Sets m_hDC directly instead of calling Attach, which would enter the wrapper in the map as a
    // permanent one.
    static CDC* NewTemp(HDC hDC)
    {
        CDC* wrapper = new CDC;
        wrapper->m_hDC = hDC;
        return wrapper;
    }

    static HDC GetHandle(CDC* pDC) { return pDC->m_hDC; }

    static void DeleteTemp(CDC* pDC)
    {
        // Without this the destructor would call DeleteDC on a handle that is still in use
        // elsewhere.
        pDC->m_hDC = nullptr; // the wrapper does not own the DC
        delete pDC;
    }
};

using DCMap = CHandleMap<DCMapTraits>;

// Selecting a null handle would fail anyway; skip the call and report null.
HGDIOBJ SelectGdiObject(HDC hDC, HGDIOBJ hObject)
{
    return hObject ? ::SelectObject(hDC, hObject) : nullptr;
}

// Lets a null source through as a null handle, which CreateCompatibleDC takes to mean the screen
// and which raster operations without a source accept.
HDC SourceDC(CDC* pSrcDC)
{
    return pSrcDC ? pSrcDC->m_hDC : nullptr;
}

// Selects a wrapped object and answers the wrapper of the one it replaced.
template <typename Object>
Object* SelectTyped(HDC hDC, Object* pObject)
{
    // The cast is unchecked. It relies on GDI replacing an object with one of the same kind, a pen
    // for a pen or a font for a font. Regions cannot come this way, as their result is not a
    // handle.
    return static_cast<Object*>(CGdiObject::FromHandle(SelectGdiObject(hDC, pObject->GetSafeHandle())));
}

// Runs one of the calls that move a point (MoveToEx, Set...OrgEx) and
// answers the point it replaced.
template <typename MovePoint>
CPoint PreviousPoint(MovePoint movePoint, HDC hDC, int x, int y)
{
    // The functions passed in share one signature, whose last argument receives the old point.
    CPoint previous;
    movePoint(hDC, x, y, &previous);
    return previous;
}

} // namespace

// Whatever DC is still attached is deleted with the object. One that has to go back through
// ReleaseDC or EndPaint must be detached first. Detach also takes the object out of the map, so no
// entry points to it afterwards.
CDC::~CDC()
{
    if (m_hDC)
        ::DeleteDC(Detach());
}

// May be called through a null pointer. The attribute stops GCC from assuming that this is never
// null and removing the test.
__attribute__((optimize("no-delete-null-pointer-checks"))) HDC CDC::GetSafeHdc() const
{
    return this ? m_hDC : nullptr;
}

// The result may be a temporary wrapper, which DeleteTempMap discards, so callers should not store
// it.
CDC* CDC::FromHandle(HDC hDC)
{
    return DCMap::Current().FromHandle(hDC);
}

void CDC::DeleteTempMap()
{
    DCMap::Current().DeleteTemp();
}

// Refuses a null handle, and a second DC while one is held, leaving the object unchanged. On
// success the object owns the DC and is its permanent wrapper in the map.
BOOL CDC::Attach(HDC hDC)
{
    if (m_hDC || !hDC)
        return FALSE;
    m_hDC = hDC;
    DCMap::Current().SetPermanent(hDC, this);
    return TRUE;
}

// Hands ownership to the caller, or returns null if nothing was attached.
HDC CDC::Detach()
{
    HDC hDC = m_hDC;
    if (hDC) {
        DCMap& map = DCMap::Current();
        // Only this object's own entry is removed. A temporary wrapper, or a second object holding
        // the same handle, leaves the permanent entry of another alone.
        if (map.LookupPermanent(hDC) == this)
            map.RemoveHandle(hDC);
    }
    m_hDC = nullptr;
    return hDC;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    // A null handle from a failed creation makes Attach return FALSE, so it needs no test here.
    // The object must hold no DC beforehand.
    return Attach(::CreateCompatibleDC(SourceDC(pDC)));
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    // Detach runs first, so the map entry is gone before the handle dies, and the destructor later
    // finds nothing to delete.
    return ::DeleteDC(Detach());
}

// The number returned identifies the saved state for RestoreDC; 0 means failure.
int CDC::SaveDC()
{
    return ::SaveDC(m_hDC);
}

// A positive number names a state returned by SaveDC, a negative one counts back, -1 being the
// latest. States saved after the restored one are dropped.
BOOL CDC::RestoreDC(int nSavedDC)
{
    return ::RestoreDC(m_hDC, nSavedDC);
}

int CDC::GetDeviceCaps(int nIndex) const
{
    return ::GetDeviceCaps(m_hDC, nIndex);
}

DWORD CDC::GetLayout() const
{
    return ::GetLayout(m_hDC);
}

// Returns the previous layout flags, or GDI_ERROR on failure.
DWORD CDC::SetLayout(DWORD dwLayout)
{
    return ::SetLayout(m_hDC, dwLayout);
}

// --- Selection -----------------------------------------------------------------

CPen* CDC::SelectObject(CPen* pPen)
{
    // The caller keeps the returned pen and selects it back before deleting the new one, since an
    // object must not be deleted while selected into a DC. The same holds for brushes, fonts and
    // bitmaps.
    return SelectTyped(m_hDC, pPen);
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    return SelectTyped(m_hDC, pBrush);
}

CFont* CDC::SelectObject(CFont* pFont)
{
    return SelectTyped(m_hDC, pFont);
}

// A bitmap can be selected only into a memory DC, and into one DC at a time.
CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    return SelectTyped(m_hDC, pBitmap);
}

int CDC::SelectObject(CRgn* pRgn)
{
    // For a region SelectObject answers the region type, not a handle.
    HGDIOBJ result = SelectGdiObject(m_hDC, pRgn->GetSafeHandle());
    // A null region and a GDI failure both come out as ERROR, which is 0. Success gives
    // NULLREGION, SIMPLEREGION or COMPLEXREGION. GDI works on a copy, so the region may be deleted
    // afterwards.
    return result == HGDI_ERROR ? ERROR : static_cast<int>(reinterpret_cast<INT_PTR>(result));
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    return CGdiObject::FromHandle(SelectGdiObject(m_hDC, pObject->GetSafeHandle()));
}

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject)
{
    return SelectGdiObject(m_hDC, hObject);
}

// Stock objects belong to the system, so the caller has nothing to delete.
CGdiObject* CDC::SelectStockObject(int nIndex)
{
    return CGdiObject::FromHandle(SelectGdiObject(m_hDC, ::GetStockObject(nIndex)));
}

// --- Clipping ------------------------------------------------------------------

int CDC::SelectClipRgn(CRgn* pRgn)
{
    // The region is in device units and is copied. A null region handle removes the clipping.
    return ::SelectClipRgn(m_hDC, static_cast<HRGN>(pRgn->GetSafeHandle()));
}

// nMode combines the region with the current clipping, RGN_AND or RGN_DIFF for example. Only
// RGN_COPY accepts a null region handle.
int CDC::SelectClipRgn(CRgn* pRgn, int nMode)
{
    return ::ExtSelectClipRgn(m_hDC, static_cast<HRGN>(pRgn->GetSafeHandle()), nMode);
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2)
{
    return ::ExcludeClipRect(m_hDC, x1, y1, x2, y2);
}

int CDC::ExcludeClipRect(LPCRECT lpRect)
{
    return ExcludeClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

// Can only narrow the current clipping. To widen it again, restore a saved DC or select another
// region.
int CDC::IntersectClipRect(int x1, int y1, int x2, int y2)
{
    return ::IntersectClipRect(m_hDC, x1, y1, x2, y2);
}

int CDC::IntersectClipRect(LPCRECT lpRect)
{
    return IntersectClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

// The box is in logical units, unlike the regions given to SelectClipRgn. The return value is the
// region type.
int CDC::GetClipBox(LPRECT lpRect) const
{
    return ::GetClipBox(m_hDC, lpRect);
}

// --- Coordinates ---------------------------------------------------------------

CPoint CDC::SetViewportOrg(int x, int y)
{
    // The viewport origin is in device units and the window origin in logical ones, and they shift
    // drawing in opposite directions. In MM_TEXT, with window origin 10 and viewport origin 5,
    // logical x 30 lands on device x 30 - 10 + 5 = 25.
    return PreviousPoint(::SetViewportOrgEx, m_hDC, x, y);
}

CPoint CDC::SetViewportOrg(POINT point)
{
    return SetViewportOrg(point.x, point.y);
}

CPoint CDC::GetViewportOrg() const
{
    CPoint origin;
    ::GetViewportOrgEx(m_hDC, &origin);
    return origin;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    return PreviousPoint(::SetWindowOrgEx, m_hDC, x, y);
}

CPoint CDC::SetWindowOrg(POINT point)
{
    return SetWindowOrg(point.x, point.y);
}

CPoint CDC::GetWindowOrg() const
{
    CPoint origin;
    ::GetWindowOrgEx(m_hDC, &origin);
    return origin;
}

// The new origin applies to the next brush selected into the DC, so this must be called before
// selecting it.
CPoint CDC::SetBrushOrg(int x, int y)
{
    return PreviousPoint(::SetBrushOrgEx, m_hDC, x, y);
}

CPoint CDC::SetBrushOrg(POINT point)
{
    return SetBrushOrg(point.x, point.y);
}

// --- Attributes ----------------------------------------------------------------

int CDC::SetBkMode(int nBkMode)
{
    // Like the other setters of this group, it returns the previous value, which the caller can
    // use to put the DC back.
    return ::SetBkMode(m_hDC, nBkMode);
}

COLORREF CDC::SetBkColor(COLORREF crColor)
{
    return ::SetBkColor(m_hDC, crColor);
}

COLORREF CDC::GetBkColor() const
{
    return ::GetBkColor(m_hDC);
}

COLORREF CDC::SetTextColor(COLORREF crColor)
{
    return ::SetTextColor(m_hDC, crColor);
}

COLORREF CDC::GetTextColor() const
{
    return ::GetTextColor(m_hDC);
}

UINT CDC::GetTextAlign() const
{
    return ::GetTextAlign(m_hDC);
}

int CDC::SetPolyFillMode(int nPolyFillMode)
{
    // The mode, ALTERNATE or WINDING, decides which parts of a self-crossing Polygon are filled.
    return ::SetPolyFillMode(m_hDC, nPolyFillMode);
}

int CDC::SetStretchBltMode(int nStretchMode)
{
    // After choosing HALFTONE, call SetBrushOrg, or the brush pattern may be misaligned.
    return ::SetStretchBltMode(m_hDC, nStretchMode);
}

// --- Rectangles ----------------------------------------------------------------

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF crColor)
{
    ::SetBkColor(m_hDC, crColor);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF crColor)
{
    CRect rect(x, y, x + cx, y + cy);
    // Allows negative extents: x 10 with cx -4 gives edges 10 and 6, swapped here to 6 and 10.
    rect.NormalizeRect();
    // This overload leaves crColor behind as the DC's background colour, so opaque text drawn
    // later needs its own SetBkColor.
    FillSolidRect(&rect, crColor);
}

// The right and bottom edges are not filled, so adjacent rectangles do not overlap.
void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush)
{
    ::FillRect(m_hDC, lpRect, static_cast<HBRUSH>(pBrush->GetSafeHandle()));
}

// The border is one logical unit wide and is painted with the brush, not the selected pen.
void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush)
{
    ::FrameRect(m_hDC, lpRect, static_cast<HBRUSH>(pBrush->GetSafeHandle()));
}

void CDC::InvertRect(LPCRECT lpRect)
{
    ::InvertRect(m_hDC, lpRect);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clrTopLeft,
               clrBottomRight);
}

// For a 10 by 6 rectangle at 0,0 the first colour covers x 0..8 of the top row and y 0..4 of the
// left column. The second covers all of column 9 and all of row 5.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    // The top-left colour stops one pixel short of the far corners, which
    // belong to the bottom-right colour.
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, clrBottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, clrBottomRight);
}

// lpRect is writable because BF_ADJUST shrinks it to the area inside the edge.
BOOL CDC::DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags)
{
    return ::DrawEdge(m_hDC, lpRect, nEdge, nFlags);
}

// Drawn by XOR, so a second call with the same rectangle erases it.
void CDC::DrawFocusRect(LPCRECT lpRect)
{
    ::DrawFocusRect(m_hDC, lpRect);
}

BOOL CDC::DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState)
{
    return ::DrawFrameControl(m_hDC, lpRect, nType, nState);
}

// --- Lines and shapes ----------------------------------------------------------

CPoint CDC::MoveTo(int x, int y)
{
    return PreviousPoint(::MoveToEx, m_hDC, x, y);
}

CPoint CDC::MoveTo(POINT point)
{
    return MoveTo(point.x, point.y);
}

// The end point itself is not drawn, but it becomes the current position, so connected lines do
// not paint a joint twice.
BOOL CDC::LineTo(int x, int y)
{
    return ::LineTo(m_hDC, x, y);
}

BOOL CDC::LineTo(POINT point)
{
    return LineTo(point.x, point.y);
}

// Outlined with the selected pen and filled with the selected brush; select a stock null pen or
// brush to leave one out.
BOOL CDC::Rectangle(int x1, int y1, int x2, int y2)
{
    return ::Rectangle(m_hDC, x1, y1, x2, y2);
}

BOOL CDC::Rectangle(LPCRECT lpRect)
{
    return Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

// x3 and y3 are the full width and height of the corner ellipse, not its radii.
BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3)
{
    return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3);
}

BOOL CDC::RoundRect(LPCRECT lpRect, POINT point)
{
    return RoundRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, point.x, point.y);
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2)
{
    return ::Ellipse(m_hDC, x1, y1, x2, y2);
}

BOOL CDC::Ellipse(LPCRECT lpRect)
{
    return Ellipse(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

// The figure is closed from the last point to the first without repeating it.
BOOL CDC::Polygon(const POINT* lpPoints, int nCount)
{
    return ::Polygon(m_hDC, lpPoints, nCount);
}

// Unlike Polygon it neither closes nor fills the figure, and it leaves the current position alone.
BOOL CDC::Polyline(const POINT* lpPoints, int nCount)
{
    return ::Polyline(m_hDC, lpPoints, nCount);
}

// Returns CLR_INVALID for a point outside the clipping region.
COLORREF CDC::GetPixel(int x, int y) const
{
    return ::GetPixel(m_hDC, x, y);
}

COLORREF CDC::GetPixel(POINT point) const
{
    return GetPixel(point.x, point.y);
}

// Returns the colour actually painted, which can differ from crColor when the device has no exact
// match.
COLORREF CDC::SetPixel(int x, int y, COLORREF crColor)
{
    return ::SetPixel(m_hDC, x, y, crColor);
}

COLORREF CDC::SetPixel(POINT point, COLORREF crColor)
{
    return SetPixel(point.x, point.y, crColor);
}

// --- Text ----------------------------------------------------------------------

BOOL CDC::TextOut(int x, int y, LPCTSTR lpszString, int nCount)
{
    return ::TextOutW(m_hDC, x, y, lpszString, nCount);
}

BOOL CDC::TextOut(int x, int y, const CString& str)
{
    return TextOut(x, y, str, str.GetLength());
}

// lpDxWidths gives the distance between neighbouring character cells, one entry per character;
// null uses the font's own spacing.
BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount, LPINT lpDxWidths)
{
    return ::ExtTextOutW(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, LPINT lpDxWidths)
{
    return ExtTextOut(x, y, nOptions, lpRect, str, static_cast<UINT>(str.GetLength()), lpDxWidths);
}

// An nCount of -1 means null-terminated text. With DT_CALCRECT nothing is drawn and lpRect is
// resized to fit. DT_MODIFYSTRING must stay out of nFormat, as it lets the call write into text
// that is const here.
int CDC::DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat)
{
    return ::DrawTextW(m_hDC, lpszString, nCount, lpRect, nFormat);
}

int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat)
{
    return DrawText(str, str.GetLength(), lpRect, nFormat);
}

// Measures with the font now selected, so select the drawing font first. The text counts as one
// line, line breaks included.
CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const
{
    CSize size;
    ::GetTextExtentPoint32W(m_hDC, lpszString, nCount, &size);
    return size;
}

CSize CDC::GetTextExtent(const CString& str) const
{
    return GetTextExtent(str, str.GetLength());
}

BOOL CDC::GetTextMetrics(LPTEXTMETRIC lpMetrics) const
{
    return ::GetTextMetricsW(m_hDC, lpMetrics);
}

// --- Block transfers -----------------------------------------------------------

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    // pSrcDC may be null for operations that read no source, such as BLACKNESS or PATCOPY.
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, SourceDC(pSrcDC), xSrc, ySrc, dwRop);
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                     int nSrcHeight, DWORD dwRop)
{
    // Source and destination sizes of opposite sign mirror the image. SetStretchBltMode governs
    // how pixels are merged when it shrinks.
    return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, SourceDC(pSrcDC), xSrc, ySrc, nSrcWidth, nSrcHeight, dwRop);
}

BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop)
{
    // Only raster operations without a source work here, such as PATCOPY, PATINVERT and DSTINVERT.
    return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
}

// gdi32's own entry points, which msimg32's AlphaBlend and TransparentBlt
// forward to.
BOOL CDC::AlphaBlend(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                     int nSrcWidth, int nSrcHeight, BLENDFUNCTION blend)
{
    // The source rectangle must lie wholly within the source bitmap or the call fails. With
    // AC_SRC_ALPHA the colour channels must already be multiplied by alpha.
    return ::GdiAlphaBlend(m_hDC, xDest, yDest, nDestWidth, nDestHeight, SourceDC(pSrcDC), xSrc, ySrc, nSrcWidth,
                           nSrcHeight, blend);
}

BOOL CDC::TransparentBlt(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                         int nSrcWidth, int nSrcHeight, UINT clrTransparent)
{
    // Source pixels of the colour clrTransparent are skipped, leaving the destination visible
    // there.
    return ::GdiTransparentBlt(m_hDC, xDest, yDest, nDestWidth, nDestHeight, SourceDC(pSrcDC), xSrc, ySrc,
                               nSrcWidth, nSrcHeight, clrTransparent);
}

// --- Icons and bitmaps ---------------------------------------------------------

BOOL CDC::DrawIcon(int x, int y, HICON hIcon)
{
    // Draws at the system's standard icon size, whatever the size of hIcon.
    return ::DrawIcon(m_hDC, x, y, hIcon);
}

BOOL CDC::DrawIcon(POINT point, HICON hIcon)
{
    return DrawIcon(point.x, point.y, hIcon);
}

BOOL CDC::DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, HBRUSH hBrush)
{
    // DST_ICON is added here, so nFlags should hold only DSS_* state bits; another image type
    // would mix with it. The system draws icons itself, hence the null callback. hBrush matters
    // only with DSS_MONO.
    return ::DrawStateW(m_hDC, hBrush, nullptr, reinterpret_cast<LPARAM>(hIcon), 0, pt.x, pt.y, size.cx, size.cy,
                        nFlags | DST_ICON);
}

BOOL CDC::DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, CBrush* pBrush)
{
    return DrawState(pt, size, hIcon, nFlags, static_cast<HBRUSH>(pBrush->GetSafeHandle()));
}

BOOL CDC::DrawState(CPoint pt, CSize size, HBITMAP hBitmap, UINT nFlags, HBRUSH hBrush)
{
    // The same call with the bitmap handle as data and DST_BITMAP as the type.
    return ::DrawStateW(m_hDC, hBrush, nullptr, reinterpret_cast<LPARAM>(hBitmap), 0, pt.x, pt.y, size.cx, size.cy,
                        nFlags | DST_BITMAP);
}

BOOL CDC::DrawState(CPoint pt, CSize size, CBitmap* pBitmap, UINT nFlags, CBrush* pBrush)
{
    return DrawState(pt, size, static_cast<HBITMAP>(pBitmap->GetSafeHandle()), nFlags,
                     static_cast<HBRUSH>(pBrush->GetSafeHandle()));
}
