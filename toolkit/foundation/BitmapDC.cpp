/*
 * Tracks which bitmap a memory DC held at first, across repeated Select calls, until Deselect
 * restores it.
 */
#include "toolkit/foundation/BitmapDC.h"

CKTKSelectedBitmapDC::CKTKSelectedBitmapDC()
{
    Attach(::CreateCompatibleDC(nullptr));
}

CKTKSelectedBitmapDC::~CKTKSelectedBitmapDC()
{
    Deselect();
}

void CKTKSelectedBitmapDC::Select(HBITMAP hBitmap)
{
    if (!m_hDC)
        return;
    HGDIOBJ hPrevious = ::SelectObject(m_hDC, hBitmap);
    if (!m_hOriginal)
        m_hOriginal = hPrevious;
}

void CKTKSelectedBitmapDC::Deselect()
{
    if (m_hDC && m_hOriginal) {
        ::SelectObject(m_hDC, m_hOriginal);
        // Cleared so that the next Select records the original afresh.
        m_hOriginal = nullptr;
    }
}
