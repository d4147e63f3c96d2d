// Drawing an item's icon in the item's state, turned a quarter on vertical
// strips when the paint manager turns square images.

#include "toolkit/foundation/AlphaBitmaps.h"
#include "toolkit/foundation/ImageManagerIcon.h"
#include "toolkit/tabs/TabManager.h"
#include "toolkit/tabs/TabPaintManager.h"

namespace {

// Selects a bitmap into a memory DC for the scope.
class CSelectedBitmap {
public:
    // The previous object is kept because it must go back into the DC before the bitmap can be
    // deleted or selected elsewhere.
    CSelectedBitmap(CDC& dc, HBITMAP hBitmap)
        : m_dc(dc)
        , m_hOld(::SelectObject(dc, hBitmap))
    {
    }
    ~CSelectedBitmap() { ::SelectObject(m_dc, m_hOld); }

    CSelectedBitmap(const CSelectedBitmap&) = delete;
    CSelectedBitmap& operator=(const CSelectedBitmap&) = delete;

private:
    CDC& m_dc;
    HGDIOBJ m_hOld;
};

// Pixel (row r, column c) of the source goes to (c, n - 1 - r).
void TurnForward(const DWORD* pSrc, DWORD* pDest, int n)
{
    // With n = 3, source index 1 (row 0, column 1) lands at 1 * 3 + 2 = 5, which is row 1, column
    // 2.
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            pDest[c * n + (n - 1 - r)] = pSrc[r * n + c];
}

// The exact inverse of TurnForward: it reads from the place that one wrote to, so with n = 3 index
// 5 returns to index 1.
void TurnBack(const DWORD* pSrc, DWORD* pDest, int n)
{
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            pDest[r * n + c] = pSrc[c * n + (n - 1 - r)];
}

} // namespace

// The order of the tests is the priority: disabled beats hot, and hot beats selected, so the
// selected tab shows its hot icon under the mouse.
CKTKImageManagerIconImage& CKTKTabManagerItem::GetStateImage(CKTKImageManagerIcon* pImage) const
{
    if (!m_bEnabled)
        return pImage->GetDisabledIcon(TRUE);
    if (IsHighlighted())
        return pImage->GetHotIcon();
    if (IsSelected())
        return pImage->GetCheckedIcon();
    return pImage->GetNormalIcon();
}

void CKTKTabManagerItem::DrawImage(CDC* pDC, CPoint pt, CSize sz, CKTKImageManagerIcon* pImage)
{
    if (!pImage || !m_pManager)
        return;
    // Only square images are turned, since a quarter turn then keeps the size. If the turned
    // drawing fails, the icon is drawn upright instead.
    BOOL bTurn = sz.cx == sz.cy && m_pManager->GetPaintManager()->m_bRotateImages && !m_pManager->IsHorizontal();
    if (bTurn && DrawRotatedImage(pDC, pt, sz.cx, pImage))
        return;
    pImage->Draw(pDC, pt, GetStateImage(pImage), sz);
}

// Copies the background, turns it, draws the icon upright on the turned copy and turns the result
// back. The icon ends up rotated while the background returns to its own orientation, so soft
// edges blend with what was already there.
BOOL CKTKTabManagerItem::DrawRotatedImage(CDC* pDC, CPoint pt, int nSize, CKTKImageManagerIcon* pImage)
{
    void* pBits = nullptr;
    void* pTurnedBits = nullptr;
    CBitmap bmp;
    CBitmap bmpTurned;
    bmp.Attach(KTKCreateDIBSection32(pDC->GetSafeHdc(), nSize, nSize, &pBits));
    bmpTurned.Attach(KTKCreateDIBSection32(pDC->GetSafeHdc(), nSize, nSize, &pTurnedBits));
    if (!bmp.GetSafeHandle() || !bmpTurned.GetSafeHandle() || !pBits || !pTurnedBits)
        return FALSE;

    CDC dcMem;
    if (!dcMem.CreateCompatibleDC(pDC))
        return FALSE;
    {
        CSelectedBitmap selected(dcMem, bmp);
        dcMem.BitBlt(0, 0, nSize, nSize, pDC, pt.x, pt.y, SRCCOPY);
    }
    ::GdiFlush();
    // GDI may batch its drawing, so the flush has to come before the pixels are read through the
    // pointer.
    TurnForward(static_cast<DWORD*>(pBits), static_cast<DWORD*>(pTurnedBits), nSize);
    {
        CSelectedBitmap selected(dcMem, bmpTurned);
        pImage->Draw(&dcMem, CPoint(0, 0), GetStateImage(pImage), CSize(nSize, nSize));
    }
    ::GdiFlush();
    TurnBack(static_cast<DWORD*>(pTurnedBits), static_cast<DWORD*>(pBits), nSize);
    // bmp is out of dcMem by now, as it must be, because a bitmap can be selected into only one DC
    // at a time.
    return pDC->DrawState(pt, CSize(nSize, nSize), static_cast<HBITMAP>(bmp.GetSafeHandle()), DST_BITMAP);
}
