/*
 * Selects a font, pen or brush for the lifetime of a scope object, which remembers what it
 * displaced and selects that back in its destructor. Pens and brushes created here are deselected
 * before they are deleted, because GDI does not delete one that is still selected into a DC.
 */
#include "toolkit/foundation/DCScopes.h"

CKTKFontDC::CKTKFontDC(CDC* pDC, CFont* pFont)
    : m_pDC(pDC)
{
    if (pFont)
        SetFont(pFont);
}

CKTKFontDC::~CKTKFontDC()
{
    RestoreFont();
}

void CKTKFontDC::SetFont(CFont* pFont)
{
    if (!m_pDC || !pFont)
        return;
    CFont* pOldFont = m_pDC->SelectObject(pFont);
    // After SetFont(A) and SetFont(B) this still holds the font from before A.
    if (!m_hOldFont && pOldFont)
        m_hOldFont = static_cast<HFONT>(pOldFont->GetSafeHandle());
}

void CKTKFontDC::RestoreFont()
{
    if (!m_hOldFont)
        return;
    m_pDC->SelectObject(CFont::FromHandle(m_hOldFont));
    m_hOldFont = nullptr;
}

CKTKPenDC::CKTKPenDC(HDC hDC, COLORREF crColor)
    : m_hDC(hDC)
{
    if (m_hDC && m_pen.CreatePen(PS_SOLID, 1, crColor))
        m_hOldPen = ::SelectObject(m_hDC, m_pen.GetSafeHandle());
}

CKTKPenDC::CKTKPenDC(CDC* pDC, CPen* pPen)
    : m_hDC(pDC ? pDC->GetSafeHdc() : nullptr)
{
    if (m_hDC)
        m_hOldPen = ::SelectObject(m_hDC, pPen ? pPen->GetSafeHandle() : nullptr);
}

CKTKPenDC::~CKTKPenDC()
{
    if (m_hDC && m_hOldPen)
        ::SelectObject(m_hDC, m_hOldPen);
    // Empty when the caller supplied the pen, so that pen is left alone.
    m_pen.DeleteObject();
}

void CKTKPenDC::SetColor(COLORREF crColor)
{
    if (!m_hDC)
        return;
    // With the old pen back in the DC, the next SelectObject returns that same pen and m_hOldPen
    // stays right.
    if (m_hOldPen)
        ::SelectObject(m_hDC, m_hOldPen);
    m_pen.DeleteObject();
    if (m_pen.CreatePen(PS_SOLID, 1, crColor))
        m_hOldPen = ::SelectObject(m_hDC, m_pen.GetSafeHandle());
}

CKTKBrushDC::CKTKBrushDC(HDC hDC, COLORREF crColor)
    : m_hDC(hDC)
{
    if (m_hDC && m_brush.CreateSolidBrush(crColor))
        m_hOldBrush = ::SelectObject(m_hDC, m_brush.GetSafeHandle());
}

CKTKBrushDC::~CKTKBrushDC()
{
    if (m_hDC && m_hOldBrush)
        ::SelectObject(m_hDC, m_hOldBrush);
    m_brush.DeleteObject();
}
