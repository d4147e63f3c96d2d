/*
 * Finds an image by a context colour's name and draws one slice of an image, stretched over a
 * rectangle or at its natural size in the middle. Both drawing functions do nothing for a null
 * image, so a lookup's result can be passed straight on.
 */
#include "toolkit/ribbon/RibbonPaintImages.h"

#include "toolkit/ribbon/RibbonPaintManager.h"

namespace ktk_ribbon_paint {

CKTKResourceImage* ContextImage(LPCWSTR lpszPattern, int nColor)
{
    CString strName;
    strName.Format(lpszPattern, static_cast<LPCWSTR>(KTKGetContextColorName(nColor)));
    return Image(strName);
}

void DrawSlice(CDC* pDC, CKTKResourceImage* pImage, const CRect& rc, int nState, int nCount, const CRect& rcMargins,
               BOOL bKeyed, BOOL bComposited)
{
    if (!pImage)
        return;
    const CRect rcSrc = pImage->GetSource(nState, nCount);
    if (bKeyed)
        pImage->DrawImage(pDC, rc, rcSrc, rcMargins, kKeyColor, bComposited ? kAlphaFlag : 0);
    else
        pImage->DrawImage(pDC, rc, rcSrc, rcMargins);
}

void DrawSliceCentred(CDC* pDC, CKTKResourceImage* pImage, const CRect& rc, int nState, int nCount, BOOL bKeyed)
{
    if (!pImage)
        return;
    const CRect rcSrc = pImage->GetSource(nState, nCount);
    // A 16-pixel slice between 10 and 41 starts at (10 + 41 - 16) / 2 = 17; one larger than rc
    // overhangs it.
    const CPoint pt((rc.left + rc.right - rcSrc.Width()) / 2, (rc.top + rc.bottom - rcSrc.Height()) / 2);
    const CRect rcDest(pt, rcSrc.Size());
    if (bKeyed)
        pImage->DrawImage(pDC, rcDest, rcSrc, CRect(0, 0, 0, 0), kKeyColor);
    else
        pImage->DrawImage(pDC, rcDest, rcSrc);
}

} // namespace ktk_ribbon_paint
