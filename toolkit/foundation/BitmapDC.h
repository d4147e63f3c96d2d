#pragma once
// A memory DC compatible with the screen into which bitmaps are selected
// while they are used; it remembers the bitmap it replaced first and puts
// it back when asked and when it ends.

#include <windows.h>

#include "framework/Gdi.h"

class CKTKSelectedBitmapDC : public CDC {
public:
    CKTKSelectedBitmapDC();
    ~CKTKSelectedBitmapDC() override;

    CKTKSelectedBitmapDC(const CKTKSelectedBitmapDC&) = delete;
    CKTKSelectedBitmapDC& operator=(const CKTKSelectedBitmapDC&) = delete;

    void Select(HBITMAP hBitmap);
    // The DC's own bitmap goes back in.
    void Deselect();

private:
    HGDIOBJ m_hOriginal = nullptr;
};

// Selects a bitmap into a CKTKSelectedBitmapDC for a scope.
class CKTKSelectedBitmapScope {
public:
    CKTKSelectedBitmapScope(CKTKSelectedBitmapDC& dc, HBITMAP hBitmap)
        : m_dc(dc)
    {
        m_dc.Select(hBitmap);
    }
    ~CKTKSelectedBitmapScope() { m_dc.Deselect(); }

    CKTKSelectedBitmapScope(const CKTKSelectedBitmapScope&) = delete;
    CKTKSelectedBitmapScope& operator=(const CKTKSelectedBitmapScope&) = delete;

private:
    CKTKSelectedBitmapDC& m_dc;
};
