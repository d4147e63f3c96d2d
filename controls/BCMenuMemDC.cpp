/*
 * Ties the buffer to the object's lifetime: construction selects a bitmap of the rectangle's size,
 * and destruction copies it out before the old bitmap is selected back.
 */
#include "controls/BCMenuMemDC.h"

BCMenuMemDC::BCMenuMemDC(CDC* pTarget, const CRect& rect)
    : m_pTarget(pTarget), m_rect(rect), m_bMemory(!pTarget->IsPrinting())
{
    if (m_bMemory) {
        CreateCompatibleDC(pTarget);
        m_bitmap.CreateCompatibleBitmap(pTarget, rect.Width(), rect.Height());
        m_pOldBitmap = SelectObject(&m_bitmap);
        // With the rectangle at (40, 60), logical point (40, 60) falls on bitmap pixel (0, 0).
        SetWindowOrg(rect.left, rect.top);
    } else {
        m_bPrinting = pTarget->IsPrinting();
        m_hDC = pTarget->m_hDC;
    }
}

BCMenuMemDC::~BCMenuMemDC()
{
    if (m_bMemory) {
        m_pTarget->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, m_rect.left, m_rect.top,
                          SRCCOPY);
        SelectObject(m_pOldBitmap);
    } else {
        // The handle is the target's.
        m_hDC = nullptr;
    }
}
