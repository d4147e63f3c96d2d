#pragma once
// How the ribbon paint managers reach the process-wide image set: images
// by name or by context colour, the "Ribbon" INI values, and the keyed
// drawing (magenta transparent, alpha-blended on glass).

#include <windows.h>

#include "framework/Gdi.h"
#include "framework/String.h"
#include "toolkit/foundation/ResourceImages.h"

class CKTKRibbonPaintManager;

namespace ktk_ribbon_paint {

constexpr COLORREF kKeyColor = RGB(255, 0, 255);
// The flag that blends the keyed image for glass.
constexpr DWORD kAlphaFlag = 1;

inline CKTKResourceImage* Image(LPCWSTR lpszName)
{
    return KTKGetResourceImages()->GetImage(lpszName);
}

// The pattern ("CONTEXTTAB%s…") filled with the colour's name.
CKTKResourceImage* ContextImage(LPCWSTR lpszPattern, int nColor);

inline COLORREF Color(LPCWSTR lpszKey, COLORREF clrDefault = static_cast<COLORREF>(-1))
{
    return KTKGetResourceImages()->GetImageColor(L"Ribbon", lpszKey, clrDefault);
}

// A fill in a colour of the set; no colour (−1) fills nothing.
inline void FillIfColor(CDC* pDC, const CRect& rc, COLORREF clr)
{
    if (clr != static_cast<COLORREF>(-1))
        pDC->FillSolidRect(rc, clr);
}

inline CRect Margins(int n)
{
    return CRect(n, n, n, n);
}

// Slice nState of nCount over rc with the margins; keyed when asked, and
// blended when also composited.
void DrawSlice(CDC* pDC, CKTKResourceImage* pImage, const CRect& rc, int nState, int nCount, const CRect& rcMargins,
               BOOL bKeyed = FALSE, BOOL bComposited = FALSE);

// The slice at its natural size centred in rc.
void DrawSliceCentred(CDC* pDC, CKTKResourceImage* pImage, const CRect& rc, int nState, int nCount, BOOL bKeyed);

} // namespace ktk_ribbon_paint
