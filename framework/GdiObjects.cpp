// CGdiObject and its pens, brushes, fonts, bitmaps and regions.
#include "framework/Gdi.h"

#include "framework/HandleMap.h"
#include "framework/ModuleState.h"

#include <cstdlib>

namespace {

struct GdiObjectMapTraits {
    using Object = CGdiObject;
    using Handle = HGDIOBJ;

    // The wrapper has the class of the object, so that the typed FromHandle
    // functions hand out what they claim.
    static CGdiObject* NewTemp(HGDIOBJ hObject)
    {
        CGdiObject* wrapper = nullptr;
        switch (::GetObjectType(hObject)) {
        case OBJ_PEN:
        case OBJ_EXTPEN:
            wrapper = new CPen;
            break;
        case OBJ_BRUSH:
            wrapper = new CBrush;
            break;
        case OBJ_FONT:
            wrapper = new CFont;
            break;
        case OBJ_BITMAP:
            wrapper = new CBitmap;
            break;
        case OBJ_REGION:
            wrapper = new CRgn;
            break;
        default:
            wrapper = new CGdiObject;
            break;
        }
        // Set directly rather than through Attach, which would enter the wrapper in the permanent
        // map as the handle's owner.
        wrapper->m_hObject = hObject;
        return wrapper;
    }

    static HGDIOBJ GetHandle(CGdiObject* pObject) { return pObject->m_hObject; }

    static void DeleteTemp(CGdiObject* pObject)
    {
        pObject->m_hObject = nullptr; // the wrapper does not own the handle
        delete pObject;
    }
};

using GdiObjectMap = CHandleMap<GdiObjectMapTraits>;

} // namespace

CGdiObject::~CGdiObject()
{
    DeleteObject();
}

// The compiler may assume that this is not null and drop the test; the attribute makes it keep the
// test. CreatePatternBrush and CombineRgn call this on pointers that may be null. It has to stay
// non-virtual, because a virtual call would read the object first.
__attribute__((optimize("no-delete-null-pointer-checks"))) HGDIOBJ CGdiObject::GetSafeHandle() const
{
    return this ? m_hObject : nullptr;
}

// An attached object comes back with the class it was attached as, and the typed versions below
// cast the result without a check, so the handle has to be of the kind they name.
CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject)
{
    return GdiObjectMap::Current().FromHandle(hObject);
}

void CGdiObject::DeleteTempMap()
{
    GdiObjectMap::Current().DeleteTemp();
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    // The null test is what turns a failed GDI call into FALSE for the Create methods, which pass
    // their result straight in.
    if (m_hObject || !hObject)
        return FALSE;
    m_hObject = hObject;
    // A temporary wrapper made earlier for this handle stays in its own map, but FromHandle looks
    // here first and now returns this object.
    GdiObjectMap::Current().SetPermanent(hObject, this);
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ hObject = m_hObject;
    if (hObject) {
        GdiObjectMap& map = GdiObjectMap::Current();
        // Removes only an entry that is this object's. Two brushes from CreateSysColorBrush with
        // the same index can hold one handle, and the entry then belongs to the one attached last.
        if (map.LookupPermanent(hObject) == this)
            map.RemoveHandle(hObject);
    }
    m_hObject = nullptr;
    return hObject;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    // Detach comes first, so the map entry is gone before Windows can reuse the handle value. The
    // object ends up empty even when the GDI call fails.
    return ::DeleteObject(Detach());
}

// --- CPen --------------------------------------------------------------------

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor)
{
    CreatePen(nPenStyle, nWidth, crColor);
}

CPen* CPen::FromHandle(HPEN hPen)
{
    return static_cast<CPen*>(CGdiObject::FromHandle(hPen));
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
{
    return Attach(::CreatePen(nPenStyle, nWidth, crColor));
}

// --- CBrush ------------------------------------------------------------------

CBrush::CBrush(COLORREF crColor)
{
    CreateSolidBrush(crColor);
}

CBrush* CBrush::FromHandle(HBRUSH hBrush)
{
    return static_cast<CBrush*>(CGdiObject::FromHandle(hBrush));
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor)
{
    return Attach(::CreateSolidBrush(crColor));
}

BOOL CBrush::CreateSysColorBrush(int nIndex)
{
    return Attach(::GetSysColorBrush(nIndex));
}

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap)
{
    return Attach(::CreatePatternBrush(static_cast<HBITMAP>(pBitmap->GetSafeHandle())));
}

// --- CFont -------------------------------------------------------------------

CFont* CFont::FromHandle(HFONT hFont)
{
    return static_cast<CFont*>(CGdiObject::FromHandle(hFont));
}

BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont)
{
    return Attach(::CreateFontIndirectW(lpLogFont));
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename)
{
    return Attach(::CreateFontW(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline,
                                cStrikeOut, nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily,
                                lpszFacename));
}

BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC)
{
    LOGFONT logFont{};
    logFont.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(logFont.lfFaceName, lpszFaceName, LF_FACESIZE);

    // Tenths of a point to logical units: through device pixels so that a
    // DC with a mapping mode gets the same physical size.
    HDC hDC = pDC ? pDC->m_hDC : ::GetDC(nullptr);
    // 720 is 72 points to the inch times ten. At 96 pixels per inch, a size of 90 (9 points) gives
    // 96 * 90 / 720 = 12 pixels.
    POINT size{0, ::MulDiv(::GetDeviceCaps(hDC, LOGPIXELSY), nPointSize, 720)};
    // The origin is converted too, so that subtracting it removes any shift of the DC's window or
    // viewport origin and leaves a pure length.
    POINT origin{0, 0};
    ::DPtoLP(hDC, &size, 1);
    ::DPtoLP(hDC, &origin, 1);
    if (!pDC)
        ::ReleaseDC(nullptr, hDC);
    // A negative lfHeight asks for the character height without internal leading. The absolute
    // value comes first because the difference is negative in mapping modes where y grows upward.
    logFont.lfHeight = -std::abs(size.y - origin.y);
    return CreateFontIndirect(&logFont);
}

int CFont::GetLogFont(LOGFONT* pLogFont) const
{
    return ::GetObjectW(m_hObject, sizeof(LOGFONT), pLogFont);
}

// --- CBitmap -----------------------------------------------------------------

CBitmap* CBitmap::FromHandle(HBITMAP hBitmap)
{
    return static_cast<CBitmap*>(CGdiObject::FromHandle(hBitmap));
}

BOOL CBitmap::LoadBitmap(LPCTSTR lpszResourceName)
{
    HINSTANCE module = AfxFindResourceHandle(lpszResourceName, RT_BITMAP);
    // LoadBitmapW takes a null module to mean the system's predefined bitmaps, so that call is not
    // made.
    if (!module)
        return FALSE;
    return Attach(::LoadBitmapW(module, lpszResourceName));
}

BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    return LoadBitmap(MAKEINTRESOURCEW(nIDResource));
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits)
{
    return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    // A new memory DC holds a monochrome bitmap, so passing one gives a monochrome result; pass
    // the DC of a window or the screen for colour.
    return Attach(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight));
}

int CBitmap::GetBitmap(BITMAP* pBitMap) const
{
    return ::GetObjectW(m_hObject, sizeof(BITMAP), pBitMap);
}

// --- CRgn --------------------------------------------------------------------

CRgn* CRgn::FromHandle(HRGN hRgn)
{
    return static_cast<CRgn*>(CGdiObject::FromHandle(hRgn));
}

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2)
{
    return Attach(::CreateRectRgn(x1, y1, x2, y2));
}

BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect)
{
    return Attach(::CreateRectRgnIndirect(lpRect));
}

BOOL CRgn::CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode)
{
    return Attach(::CreatePolygonRgn(lpPoints, nCount, nMode));
}

BOOL CRgn::CreateFromData(const XFORM* lpXForm, int nCount, const RGNDATA* pRgnData)
{
    return Attach(::ExtCreateRegion(lpXForm, static_cast<DWORD>(nCount), pRgnData));
}

int CRgn::CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode)
{
    // This object needs a region before the call, since GDI overwrites an existing one and creates
    // none; it may also be one of the operands. With RGN_COPY the second operand is unused and
    // pRgn2 may be null.
    return ::CombineRgn(static_cast<HRGN>(m_hObject), static_cast<HRGN>(pRgn1->GetSafeHandle()),
                        static_cast<HRGN>(pRgn2->GetSafeHandle()), nCombineMode);
}

int CRgn::OffsetRgn(int x, int y)
{
    return ::OffsetRgn(static_cast<HRGN>(m_hObject), x, y);
}

int CRgn::OffsetRgn(POINT point)
{
    return OffsetRgn(point.x, point.y);
}

BOOL CRgn::PtInRegion(int x, int y) const
{
    return ::PtInRegion(static_cast<HRGN>(m_hObject), x, y);
}

BOOL CRgn::PtInRegion(POINT point) const
{
    return PtInRegion(point.x, point.y);
}
