/*
 * Gives elements one drawing interface and passes the work to a GDI or GDI+ back end chosen at
 * construction. It adds two pieces of state, the clip box in current logical coordinates and a
 * counted reference to the selected font. Clip and origin changes must go through this class,
 * because each one refreshes the clip box afterwards. The destructor needs the back end and the DC
 * still alive to put the original font back.
 */
#include "toolkit/markup/MarkupDrawingContext.h"

#include "framework/Exceptions.h"

#include "toolkit/markup/MarkupBrush.h"
#include "toolkit/markup/MarkupContext.h"
#include "toolkit/markup/MarkupFont.h"
#include "toolkit/markup/MarkupGdiPlusDeviceContext.h"
#include "toolkit/markup/MarkupThickness.h"

// Makes a memory DC that serves for both output and measuring and is deleted by the destructor.
// When creation fails the exception leaves before a back end exists.
CKTKMarkupDrawingContext::CKTKMarkupDrawingContext(CKTKMarkupContext* pContext)
    : m_hDC(::CreateCompatibleDC(nullptr)), m_bOwnsDC(TRUE)
{
    // Without a DC every text would measure as nothing.
    if (!m_hDC)
        AfxThrowResourceException();
    m_hAttribDC = m_hDC;
    Init(pContext);
}

// The DC stays the caller's and must outlive this object, whose destructor still selects a font
// into it.
CKTKMarkupDrawingContext::CKTKMarkupDrawingContext(CKTKMarkupContext* pContext, HDC hDC, HDC hAttribDC)
    : m_hDC(hDC), m_hAttribDC(hAttribDC ? hAttribDC : hDC)
{
    Init(pContext);
}

void CKTKMarkupDrawingContext::Init(CKTKMarkupContext* pContext)
{
    // Without a context the GDI+ back end is used.
    if (!pContext || pContext->IsGdiPlusPreferred())
        m_pDeviceContext = new CKTKMarkupGdiPlusDeviceContext(m_hDC, m_hAttribDC);
    else
        m_pDeviceContext = new CKTKMarkupDeviceContext(m_hDC, m_hAttribDC);
    // Reads the box through the back end, so it has to follow its creation.
    UpdateClipBox();
    ::SetBkMode(m_hDC, TRANSPARENT);
}

CKTKMarkupDrawingContext::~CKTKMarkupDrawingContext()
{
    // The order matters: this call deselects the font through the back end and drops the
    // reference, then the back end goes, and the DC last.
    SetFont(nullptr);
    delete m_pDeviceContext;
    if (m_bOwnsDC)
        ::DeleteDC(m_hDC);
}

void CKTKMarkupDrawingContext::UpdateClipBox()
{
    m_pDeviceContext->GetClipBox(&m_rcClipBox);
}

void CKTKMarkupDrawingContext::DrawTextLine(LPCWSTR lpszText, int nLength, const RECT* pRect)
{
    m_pDeviceContext->DrawTextLine(lpszText, nLength, pRect);
}

void CKTKMarkupDrawingContext::SetFont(CKTKMarkupFont* pFont)
{
    if (pFont == m_pFont)
        return;
    // The new font is selected before the old one is released, so the old one is out of the DC
    // even if that was its last reference.
    m_pDeviceContext->SetFont(pFont);
    if (m_pFont)
        m_pFont->Release();
    m_pFont = pFont;
    if (m_pFont)
        m_pFont->AddRef();
}

void CKTKMarkupDrawingContext::SetTextColor(CKTKMarkupBrush* pBrush)
{
    m_pDeviceContext->SetTextColor(pBrush);
}

SIZE CKTKMarkupDrawingContext::GetTextExtent(LPCWSTR lpszText, int nLength)
{
    return m_pDeviceContext->GetTextExtent(lpszText, nLength);
}

// Pair each call with ReleaseDC, which goes to the same back end.
HDC CKTKMarkupDrawingContext::GetDC()
{
    return m_pDeviceContext->GetDC();
}

void CKTKMarkupDrawingContext::ReleaseDC(HDC hDC)
{
    m_pDeviceContext->ReleaseDC(hDC);
}

HRGN CKTKMarkupDrawingContext::SaveClip()
{
    return m_pDeviceContext->SaveClip();
}

void CKTKMarkupDrawingContext::RestoreClip(HRGN hSaved)
{
    if (!hSaved)
        return;
    m_pDeviceContext->RestoreClip(hSaved);
    // The restored region may be larger than the current one, so the box is read again rather than
    // narrowed.
    UpdateClipBox();
}

void CKTKMarkupDrawingContext::IntersectClip(const RECT& rc)
{
    m_pDeviceContext->IntersectClip(rc);
    UpdateClipBox();
}

// The clip stays where it is on the device while the coordinates move under it. At a scale of 1,
// an offset of 10 turns a box from 0 to 100 into one from -10 to 90.
void CKTKMarkupDrawingContext::OffsetOrigin(const POINT& ptOffset)
{
    m_pDeviceContext->OffsetViewport(ptOffset);
    UpdateClipBox();
}

void CKTKMarkupDrawingContext::DrawLine(int x1, int y1, int x2, int y2, const CKTKMarkupStrokeStyle* pStroke)
{
    // Only null and thickness are tested here; a stroke without a brush is passed on, and in the
    // GDI back end selects the null pen.
    if (pStroke && pStroke->nStrokeThickness > 0)
        m_pDeviceContext->DrawLine(x1, y1, x2, y2, pStroke);
}

void CKTKMarkupDrawingContext::DrawPolyline(const POINT* pPoints, int nCount, const CKTKMarkupStrokeStyle* pStroke)
{
    m_pDeviceContext->DrawPolyline(pPoints, nCount, pStroke);
}

void CKTKMarkupDrawingContext::DrawPolygon(const POINT* pPoints, int nCount, const CKTKMarkupStrokeStyle* pStroke,
                                           CKTKMarkupBrush* pFill)
{
    m_pDeviceContext->DrawPolygon(pPoints, nCount, pStroke, pFill);
}

void CKTKMarkupDrawingContext::DrawPath(const CKTKMarkupPathData* pData, const CKTKMarkupStrokeStyle* pStroke,
                                        CKTKMarkupBrush* pFill)
{
    m_pDeviceContext->DrawPath(pData, pStroke, pFill);
}

void CKTKMarkupDrawingContext::DrawEllipse(const RECT& rc, const CKTKMarkupStrokeStyle* pStroke,
                                           CKTKMarkupBrush* pFill)
{
    m_pDeviceContext->DrawEllipse(rc, pStroke, pFill);
}

// The presence of radii alone picks the rounded form, so eight zeros still take the path route.
void CKTKMarkupDrawingContext::FillRectangle(const RECT& rc, CKTKMarkupBrush* pBrush, const double* pCornerRadius)
{
    if (pCornerRadius)
        m_pDeviceContext->FillRoundedRectangle(rc, pBrush, pCornerRadius);
    else
        m_pDeviceContext->FillRectangle(rc, pBrush);
}

void CKTKMarkupDrawingContext::DrawFrame(const RECT& rc, CKTKMarkupBrush* pBrush,
                                         const CKTKMarkupThickness* pThickness, const double* pCornerRadius)
{
    // Both are needed: the thickness gives the width of the frame and the brush its colour.
    if (!pThickness || !pBrush)
        return;
    if (pCornerRadius)
        m_pDeviceContext->DrawRoundedFrame(rc, pBrush, pThickness, pCornerRadius);
    else
        m_pDeviceContext->DrawFrame(rc, pBrush, pThickness);
}

void CKTKMarkupDrawingContext::DrawThinFrame(const RECT& rc, CKTKMarkupBrush* pBrush)
{
    // The temporary thickness is held until DrawFrame returns.
    CKTKMarkupPtr<CKTKMarkupThickness> thickness(new CKTKMarkupThickness(1));
    DrawFrame(rc, pBrush, thickness.Get());
}

void CKTKMarkupDrawingContext::FillSolidRect(const RECT& rc, COLORREF clr)
{
    // Wraps the colour in a temporary brush, so a plain colour takes the same route through the
    // back end as an element's own brush.
    CKTKMarkupPtr<CKTKMarkupSolidColorBrush> brush(new CKTKMarkupSolidColorBrush(clr));
    FillRectangle(rc, brush.Get());
}
