// Drawing a whole strip: frame, background, client frame and header band,
// the rows of items with the selected item last, and the navigate buttons.

#include "toolkit/tabs/TabManager.h"
#include "toolkit/tabs/TabOrientedRect.h"
#include "toolkit/tabs/TabPaintManager.h"
#include "toolkit/tabs/TabPaintManagerAppearanceSet.h"
#include "toolkit/tabs/TabPaintManagerColorSet.h"

namespace {

// Keeps the DC's state (clip region, selected objects, colours) for the
// scope.
class CSavedDC {
public:
    // m_hDC must stay declared before m_nSaved, because members are initialised in declaration
    // order and SaveDC needs the handle.
    explicit CSavedDC(CDC* pDC)
        : m_hDC(pDC->GetSafeHdc())
        , m_nSaved(::SaveDC(m_hDC))
    {
    }
    // Restoring to the saved number also drops any states saved later within the scope.
    ~CSavedDC() { ::RestoreDC(m_hDC, m_nSaved); }

    // A copy would restore the same state a second time.
    CSavedDC(const CSavedDC&) = delete;
    CSavedDC& operator=(const CSavedDC&) = delete;

private:
    HDC m_hDC;
    int m_nSaved;
};

} // namespace

// Paints from back to front, shrinking rcControl step by step: the frame, the background, the
// client and header, the rows, then the navigate buttons.
void CKTKTabPaintManager::DrawTabControlEx(CKTKTabManager* pManager, CDC* pDC, CRect rcControl)
{
    // The static frame is two nested one-pixel rectangles, the inner one in the face colour. The
    // second deflation passes 0 for one side, so what follows overlaps the inner rectangle there.
    if (pManager->IsDrawStaticFrame()) {
        pDC->Draw3dRect(rcControl, m_pColorSet->m_clrFrameBorder, m_pColorSet->m_clrFrameBorder);
        KTKDeflateRectOriented(rcControl, 1, 1, 1, 1, m_tabPosition);
        pDC->Draw3dRect(rcControl, m_pColorSet->m_clrControlFace, m_pColorSet->m_clrControlFace);
        KTKDeflateRectOriented(rcControl, 1, 0, 1, 1, m_tabPosition);
    }
    if (m_bFillBackground)
        pDC->FillSolidRect(rcControl, m_pColorSet->m_clrControlFace);
    KTKDeflateRectOriented(rcControl, m_rcControlMargin, m_tabPosition);
    // Keeps captions from painting a background box over the item faces.
    pDC->SetBkMode(TRANSPARENT);
    if (m_bFillBackground)
        m_pAppearanceSet->FillClient(pManager, pDC, rcControl);

    CRect rcClip;
    pDC->GetClipBox(rcClip);
    // rcClip limits the work to what needs painting. If it is empty no row is drawn, but the
    // navigate buttons still are.
    if (m_bClipToHeader)
        rcClip = m_pAppearanceSet->GetHeaderClipRect(pDC, pManager);
    if (!rcClip.IsRectEmpty()) {
        // The header clip lasts only for this block, so the navigate buttons below are not cut off
        // by it.
        CSavedDC saved(pDC);
        if (m_bClipToHeader) {
            ::IntersectClipRect(pDC->GetSafeHdc(), rcClip.left, rcClip.top, rcClip.right, rcClip.bottom);
            m_pColorSet->FillHeaderExtra(pDC, rcClip, pManager);
        }
        // The last row is painted first, so where rows overlap, as with a negative row spacing,
        // those with a lower index end up on top.
        for (int nRow = pManager->GetRows().GetCount() - 1; nRow >= 0; --nRow)
            DrawRowItems(pManager, pDC, rcClip, nRow);
    }

    CKTKTabManagerNavigateButtons& buttons = pManager->GetNavigateButtons();
    for (int i = buttons.GetSize() - 1; i >= 0; --i)
        buttons[i]->Draw(pDC);
}

// Draws one row with the selected item last, so that its outline covers its neighbours' edges.
void CKTKTabPaintManager::DrawRowItems(CKTKTabManager* pManager, CDC* pDC, const CRect& rcClipBox, int nRow)
{
    const CKTKTabManagerRows& rows = pManager->GetRows();
    if (nRow >= rows.GetCount())
        return;
    const CKTKTabManagerRows::ROW& row = rows.GetAt(nRow);
    CKTKTabManagerItem* pSelected = pManager->GetSelectedItem();
    CKTKTabManagerItem* pKeptBack = nullptr;

    // FALSE where the walk leaves the row.
    auto drawItem = [&](int nIndex) {
        CKTKTabManagerItem* pItem = pManager->GetItem(nIndex);
        if (!pItem || pItem->GetItemRow() != nRow)
            return FALSE;
        // Returning TRUE keeps the walk going past the selected item, which is drawn after the
        // loops.
        if (pItem == pSelected) {
            pKeptBack = pItem;
            return TRUE;
        }
        CRect rcDraw = m_pAppearanceSet->GetButtonDrawRect(pItem);
        if (pItem->IsVisible() && CRect().IntersectRect(rcDraw, rcClipBox))
            m_pAppearanceSet->DrawSingleButton(pDC, pItem);
        return TRUE;
    };

    // Left to right, the items before the selected one are drawn forwards and the rest backwards,
    // so overlaps lean towards the selection. With items 0 to 4 and 2 selected the order is 0, 1,
    // 4, 3, 2; otherwise it is 4, 3, 1, 0, 2. If the selection is in another row, the forward walk
    // draws the whole row and leaves nothing for the second loop.
    int nFirst = row.nFirstItem;
    if (m_pAppearanceSet->IsDrawLeftToRight()) {
        for (; nFirst <= row.nLastItem; ++nFirst) {
            if (pManager->GetItem(nFirst) == pSelected || !drawItem(nFirst))
                break;
        }
    }
    for (int i = row.nLastItem; i >= nFirst; --i) {
        if (!drawItem(i))
            break;
    }

    if (pKeptBack && pKeptBack->IsVisible()) {
        CRect rcDraw = m_pAppearanceSet->GetButtonDrawRect(pKeptBack);
        if (CRect().IntersectRect(rcDraw, rcClipBox))
            m_pAppearanceSet->DrawSingleButton(pDC, pKeptBack);
    }
}

void CKTKTabPaintManager::DrawNavigateButton(CDC* pDC, CKTKTabManagerNavigateButton* pButton, CRect& rc)
{
    // Sets the text colour that is read below as the glyph colour, so it must come first. It takes
    // rc by reference, and the glyph is drawn in the rectangle it leaves.
    m_pColorSet->FillNavigateButton(pDC, pButton, rc);
    // The DC's own pen and brush take the text colour without a new object.
    HDC hDC = pDC->GetSafeHdc();
    COLORREF clrGlyph = pDC->GetTextColor();
    HGDIOBJ hOldPen = ::SelectObject(hDC, ::GetStockObject(DC_PEN));
    // A disabled button's glyph is only outlined, as the null brush fills nothing.
    HGDIOBJ hOldBrush = ::SelectObject(hDC, ::GetStockObject(pButton->IsEnabled() ? DC_BRUSH : NULL_BRUSH));
    COLORREF clrOldPen = ::SetDCPenColor(hDC, clrGlyph);
    COLORREF clrOldBrush = ::SetDCBrushColor(hDC, clrGlyph);
    pButton->DrawEntry(pDC, rc);
    ::SetDCBrushColor(hDC, clrOldBrush);
    ::SetDCPenColor(hDC, clrOldPen);
    ::SelectObject(hDC, hOldBrush);
    ::SelectObject(hDC, hOldPen);
}
