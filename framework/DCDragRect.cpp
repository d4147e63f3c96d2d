// The inverted drag frame and the halftone brush it is drawn with.

#include "framework/Gdi.h"

namespace {

// The frame of the rectangle: the rectangle less its inside deflated by the
// border widths (empty for empty borders).
void MakeFrameRegion(CRgn& rgn, const CRect& rc, SIZE size)
{
    rgn.CreateRectRgnIndirect(&rc);
    CRect rcInside = rc;
    rcInside.DeflateRect(size.cx, size.cy);
    rcInside.IntersectRect(rcInside, rc);
    CRgn rgnInside;
    rgnInside.CreateRectRgnIndirect(&rcInside);
    rgn.CombineRgn(&rgn, &rgnInside, RGN_DIFF);
}

void InvertRegion(CDC* pDC, CRgn& rgn, CBrush* pBrush)
{
    int nSaved = pDC->SaveDC();
    pDC->SelectClipRgn(&rgn);
    CRect rcBox;
    pDC->GetClipBox(&rcBox);
    pDC->SelectObject(pBrush);
    pDC->PatBlt(rcBox.left, rcBox.top, rcBox.Width(), rcBox.Height(), PATINVERT);
    pDC->RestoreDC(nSaved);
}

} // namespace

void CDC::DrawDragRect(LPCRECT lpRect, SIZE size, LPCRECT lpRectLast, SIZE sizeLast, CBrush* pBrush,
                       CBrush* pBrushLast)
{
    if (!pBrush)
        pBrush = GetHalftoneBrush();
    if (!pBrushLast)
        pBrushLast = pBrush;

    CRgn rgnNew;
    MakeFrameRegion(rgnNew, CRect(lpRect), size);
    CRgn rgnLast;
    if (lpRectLast)
        MakeFrameRegion(rgnLast, CRect(lpRectLast), sizeLast);
    else
        rgnLast.CreateRectRgn(0, 0, 0, 0);

    if (pBrush == pBrushLast) {
        // Pixels in both frames stay as they are: no flicker while moving.
        CRgn rgnChanged;
        rgnChanged.CreateRectRgn(0, 0, 0, 0);
        rgnChanged.CombineRgn(&rgnNew, &rgnLast, RGN_XOR);
        InvertRegion(this, rgnChanged, pBrush);
        return;
    }
    InvertRegion(this, rgnLast, pBrushLast);
    InvertRegion(this, rgnNew, pBrush);
}

CBrush* CDC::GetHalftoneBrush()
{
    static CBrush brush;
    if (!brush.GetSafeHandle()) {
        static const WORD kRows[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
        CBitmap bitmap;
        if (bitmap.CreateBitmap(8, 8, 1, 1, kRows))
            brush.CreatePatternBrush(&bitmap);
    }
    return &brush;
}
