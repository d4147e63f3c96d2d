#pragma once
// Scope objects that select a font, pen or brush into a device context and
// put the previous one back when they end.

#include <windows.h>

#include "framework/Gdi.h"

class CKTKFontDC {
public:
    // A null DC makes every operation do nothing.
    explicit CKTKFontDC(CDC* pDC, CFont* pFont = nullptr);
    virtual ~CKTKFontDC();

    CKTKFontDC(const CKTKFontDC&) = delete;
    CKTKFontDC& operator=(const CKTKFontDC&) = delete;

    // Selects the font through the DC's own font selection; the font to
    // restore is the one selected before the first call.
    void SetFont(CFont* pFont);
    void RestoreFont();

private:
    CDC* m_pDC;
    HFONT m_hOldFont = nullptr;
};

class CKTKPenDC {
public:
    // A solid pen one pixel wide in the colour.
    CKTKPenDC(HDC hDC, COLORREF crColor);
    // The caller's pen (a null pen changes nothing).
    CKTKPenDC(CDC* pDC, CPen* pPen);
    virtual ~CKTKPenDC();

    CKTKPenDC(const CKTKPenDC&) = delete;
    CKTKPenDC& operator=(const CKTKPenDC&) = delete;

    // Replaces the pen with a new one-pixel solid pen of the colour.
    void SetColor(COLORREF crColor);

private:
    HDC m_hDC;
    CPen m_pen;
    HGDIOBJ m_hOldPen = nullptr;
};

class CKTKBrushDC {
public:
    // A solid brush of the colour.
    CKTKBrushDC(HDC hDC, COLORREF crColor);
    virtual ~CKTKBrushDC();

    CKTKBrushDC(const CKTKBrushDC&) = delete;
    CKTKBrushDC& operator=(const CKTKBrushDC&) = delete;

private:
    HDC m_hDC;
    CBrush m_brush;
    HGDIOBJ m_hOldBrush = nullptr;
};
