#pragma once
// CKTKDrawHelpers: the process-wide drawing helper. It binds msimg32's
// blending and gradient entries once and draws linear gradients, falling
// back to a line-by-line fill where msimg32 cannot be used.

#include <windows.h>

#include "framework/Gdi.h"

class CKTKPaintManagerColorGradient;

class CKTKDrawHelpers {
public:
    using PFNALPHABLEND = BOOL(WINAPI*)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);
    using PFNTRANSPARENTBLT = BOOL(WINAPI*)(HDC, int, int, int, int, HDC, int, int, int, int, UINT);
    using PFNGRADIENTFILL = BOOL(WINAPI*)(HDC, PTRIVERTEX, ULONG, PVOID, ULONG, ULONG);

    // Loads msimg32.dll (never freed) and looks the entries up; each stays
    // null when missing.
    CKTKDrawHelpers();
    virtual ~CKTKDrawHelpers() = default;

    CKTKDrawHelpers(const CKTKDrawHelpers&) = delete;
    CKTKDrawHelpers& operator=(const CKTKDrawHelpers&) = delete;

    // From the start colour at the left (bHorz) or top edge to the end
    // colour at the opposite edge. One colour on low-colour DCs or when
    // both are equal.
    void GradientFill(CDC* pDC, LPCRECT lpRect, COLORREF crFrom, COLORREF crTo, BOOL bHorz);
    // The part of that gradient inside the clip rectangle, coloured as the
    // whole gradient would be there.
    void GradientFill(CDC* pDC, LPCRECT lpRect, COLORREF crFrom, COLORREF crTo, BOOL bHorz, LPCRECT lpRectClip);
    // Light to dark; a factor other than 0.5 draws two halves that meet at
    // light * factor + dark * (1 - factor).
    void GradientFill(CDC* pDC, LPCRECT lpRect, const CKTKPaintManagerColorGradient& grc, BOOL bHorz,
                      LPCRECT lpRectClip = nullptr);

    // Takes the four corner pixels of the rectangle out of the clip region.
    void ExcludeCorners(CDC* pDC, CRect rc);

    // Read directly by the image drawing code, which falls back by itself
    // when they are null.
    PFNALPHABLEND m_pfnAlphaBlend = nullptr;
    PFNTRANSPARENTBLT m_pfnTransparentBlt = nullptr;
    PFNGRADIENTFILL m_pfnGradientFill = nullptr;

private:
    void LineByLineFill(CDC* pDC, LPCRECT lpRect, COLORREF crFrom, COLORREF crTo, BOOL bHorz);

    HMODULE m_hMsImg32 = nullptr;
};

// The process-wide drawing helper.
CKTKDrawHelpers* KTKGetDrawHelpers();

// A filled triangle with a one-pixel outline, both in the colour.
void KTKDrawTriangle(CDC* pDC, CPoint pt0, CPoint pt1, CPoint pt2, COLORREF clr);
