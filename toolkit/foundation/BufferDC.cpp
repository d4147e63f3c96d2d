/*
 * Paints off screen: the constructors create a memory DC and select a bitmap into it, callers draw
 * through the object, and the destructors of the two buffer classes copy the area to the
 * destination DC. The destination must therefore stay valid until the buffer object ends.
 * CKTKCompatibleDC copies nothing and never deletes the caller's bitmap.
 */
#include "toolkit/foundation/BufferDC.h"

#include <algorithm>

CKTKBufferDC::CKTKBufferDC(CPaintDC& paintDC)
    : m_hDestDC(paintDC.GetSafeHdc())
    , m_rect(paintDC.m_ps.rcPaint)
{
    if (!Attach(::CreateCompatibleDC(m_hDestDC)))
        return;
    CreateBuffer(std::max<int>(m_rect.right, 1), std::max<int>(m_rect.bottom, 1));
    CRgn clip;
    clip.CreateRectRgnIndirect(&m_rect);
    // GDI selects a copy of the region, so the local one can be deleted straight away.
    SelectClipRgn(&clip);
    clip.DeleteObject();
}

CKTKBufferDC::CKTKBufferDC(HDC hDestDC, const CRect& rcPaint)
    : m_hDestDC(hDestDC)
    , m_rect(rcPaint)
{
    if (Attach(::CreateCompatibleDC(m_hDestDC)))
        CreateBuffer(m_rect.right, m_rect.bottom);
}

void CKTKBufferDC::CreateBuffer(int nWidth, int nHeight)
{
    m_bitmap.Attach(::CreateCompatibleBitmap(m_hDestDC, nWidth, nHeight));
    m_hOldBitmap = ::SelectObject(m_hDC, m_bitmap.GetSafeHandle());
}

CKTKBufferDC::~CKTKBufferDC()
{
    // The order matters: copy while the buffer bitmap is selected, put the old bitmap back, then
    // delete, because GDI does not delete a bitmap that is selected into a DC.
    if (m_hDC) {
        if (m_hDestDC) {
            ::BitBlt(m_hDestDC, m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), m_hDC, m_rect.left,
                     m_rect.top, SRCCOPY);
        }
        ::SelectObject(m_hDC, m_hOldBitmap);
    }
    m_bitmap.DeleteObject();
    DeleteDC();
}

CKTKBufferDCEx::CKTKBufferDCEx(HDC hDestDC, CRect rcPaint)
    : m_hDestDC(hDestDC)
    , m_rect(rcPaint)
{
    if (!Attach(::CreateCompatibleDC(m_hDestDC)))
        return;
    // An area from (100, 50) to (300, 150) needs a bitmap of only 200 x 100; the shifted origin
    // puts a point drawn at (100, 50) on pixel (0, 0).
    m_hBitmap = ::CreateCompatibleBitmap(m_hDestDC, m_rect.Width(), m_rect.Height());
    m_hOldBitmap = ::SelectObject(m_hDC, m_hBitmap);
    ::SetViewportOrgEx(m_hDC, -m_rect.left, -m_rect.top, nullptr);
}

CKTKBufferDCEx::~CKTKBufferDCEx()
{
    if (m_hDC) {
        ::SetViewportOrgEx(m_hDC, 0, 0, nullptr);
        ::BitBlt(m_hDestDC, m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), m_hDC, 0, 0, SRCCOPY);
        ::SelectObject(m_hDC, m_hOldBitmap);
    }
    if (m_hBitmap)
        ::DeleteObject(m_hBitmap);
    DeleteDC();
}

CKTKCompatibleDC::CKTKCompatibleDC(CDC* pDC, HBITMAP hBitmap)
{
    if (Attach(::CreateCompatibleDC(pDC ? pDC->GetSafeHdc() : nullptr)))
        m_hOldObject = ::SelectObject(m_hDC, hBitmap);
}

CKTKCompatibleDC::CKTKCompatibleDC(CDC* pDC, CBitmap* pBitmap)
    : CKTKCompatibleDC(pDC, pBitmap ? static_cast<HBITMAP>(pBitmap->GetSafeHandle()) : nullptr)
{
}

CKTKCompatibleDC::~CKTKCompatibleDC()
{
    if (m_hDC && m_hOldObject)
        ::SelectObject(m_hDC, m_hOldObject);
    DeleteDC();
}
