/*
 * Reuses a memory DC between paints, bracketing each drawing with a saved and a restored state.
 */
#include "geometrypages/BackBuffer.h"

CDC& BackBuffer::Begin(CDC& target, CSize size)
{
    if (!m_dc.GetSafeHdc() || size != m_size) {
        // A bitmap still selected into a DC cannot be deleted.
        m_dc.DeleteDC();
        m_bitmap.DeleteObject();
        m_dc.CreateCompatibleDC(&target);
        m_bitmap.CreateCompatibleBitmap(&target, size.cx, size.cy);
        m_dc.SelectObject(&m_bitmap);
        m_size = size;
    }
    m_saved = m_dc.SaveDC();
    return m_dc;
}

void BackBuffer::End()
{
    m_dc.RestoreDC(m_saved);
}
