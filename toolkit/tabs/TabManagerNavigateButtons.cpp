// The strip's arrows and close buttons: where they go, what they draw and
// what they do.

#include "resources/toolkit/tabs_ids.h"
#include "toolkit/tabs/TabManager.h"
#include "toolkit/tabs/TabPaintManager.h"
#include "toolkit/tabs/TabPaintManagerAppearanceSet.h"

namespace {

// Room the arrows keep free beside the items before the right arrow goes
// out of use: two navigate buttons.
constexpr int kArrowsLength = 28;

// Polygon outlines with the pen and fills with the brush already selected, so the caller must set
// the colours in the DC.
void DrawTriangle(CDC* pDC, POINT a, POINT b, POINT c)
{
    POINT pts[3] = {a, b, c};
    pDC->Polygon(pts, 3);
}

void DrawLine(CDC* pDC, int x0, int y0, int x1, int y1)
{
    pDC->MoveTo(x0, y0);
    pDC->LineTo(x1, y1);
}

} // namespace

void CKTKTabManager::CNavigateButtonArrow::AdjustLength(int& nLength)
{
    // Only an arrow that always shows takes its space in advance; the others take it in
    // RepositionArrow, if they turn out to be needed.
    if (m_nDisplay == ktkTabNavigateButtonAlways)
        CKTKTabManagerNavigateButton::AdjustLength(nLength);
}

// Sets the tip and the enabled state before deciding on the place, so both are up to date even
// when the arrow ends up hidden.
void CKTKTabManager::CNavigateButtonArrow::RepositionArrow(CRect& rcHeader, BOOL bLeft)
{
    BOOL bHorizontal = m_pManager->IsHorizontal();
    if (bLeft)
        LoadTooltip(bHorizontal ? IDS_KTK_TAB_SCROLL_LEFT : IDS_KTK_TAB_SCROLL_UP);
    else
        LoadTooltip(bHorizontal ? IDS_KTK_TAB_SCROLL_RIGHT : IDS_KTK_TAB_SCROLL_DOWN);

    CKTKTabPaintManager* pPaintManager = m_pManager->GetPaintManager();
    CRect rcMargin = pPaintManager->GetAppearanceSet()->GetHeaderMargin();
    int nExtent = bHorizontal ? rcHeader.Width() : rcHeader.Height();
    int nLength = m_pManager->GetItemsLength();
    int nOffset = m_pManager->GetScrollOffset();
    // The scroll offset is zero or negative, so the left arrow works once something has been
    // scrolled away. The right one works while the items end beyond the free room: with an extent
    // of 300 and margins of 2 the room is 268, so items 400 long enable it at offset -100 (300)
    // but not at -140 (260).
    m_bEnabled = bLeft ? nOffset < 0 : nExtent - rcMargin.left - rcMargin.right - kArrowsLength < nLength + nOffset;

    TabLayoutMode layout = pPaintManager->GetLayout();
    // Several rows leave nothing to scroll to, so this mode hides even an arrow set to show
    // always.
    if (layout == ktkTabLayoutMultiRow) {
        m_rcButton.SetRectEmpty();
        return;
    }
    if (m_nDisplay != ktkTabNavigateButtonAuto) {
        CKTKTabManagerNavigateButton::Reposition(rcHeader);
        return;
    }
    // With an extent of 300 and margins of 2, items 299 long give 296 > 296 and fit, while 300
    // gives 297 and overflows.
    BOOL bOverflow = nLength + nOffset - rcMargin.left - 1 > nExtent - rcMargin.right - rcMargin.left;
    // A negative offset keeps the arrows even when the remaining items fit, so that the user can
    // scroll back.
    if (layout != ktkTabLayoutSizeToFit && (bOverflow || nOffset < 0))
        CKTKTabManagerNavigateButton::Reposition(rcHeader);
    else
        m_rcButton.SetRectEmpty();
}

CKTKTabManager::CNavigateButtonArrowLeft::CNavigateButtonArrowLeft(CKTKTabManager* pManager)
    : CNavigateButtonArrow(pManager, ktkTabNavigateButtonLeft, ktkTabNavigateButtonAuto)
{
}

void CKTKTabManager::CNavigateButtonArrowLeft::Reposition(CRect& rcHeader)
{
    RepositionArrow(rcHeader, TRUE);
}

void CKTKTabManager::CNavigateButtonArrowLeft::DrawEntry(CDC* pDC, CRect rc)
{
    CPoint c = rc.CenterPoint();
    // The point of the triangle is at c.x - 2, or at c.y - 2 on a vertical strip, where the same
    // button scrolls up.
    if (m_pManager->IsHorizontal())
        DrawTriangle(pDC, {c.x + 2, c.y - 5}, {c.x - 2, c.y - 1}, {c.x + 2, c.y + 3});
    else
        DrawTriangle(pDC, {c.x - 5, c.y + 2}, {c.x - 1, c.y - 2}, {c.x + 3, c.y + 2});
}

void CKTKTabManager::CNavigateButtonArrowLeft::OnExecute(BOOL bTick)
{
    // Arrows act on ticks only. PerformClick sends the first tick at once, so a short click still
    // scrolls, and the release adds no further step.
    if (bTick)
        m_pManager->Scroll(FALSE);
}

CKTKTabManager::CNavigateButtonArrowRight::CNavigateButtonArrowRight(CKTKTabManager* pManager)
    : CNavigateButtonArrow(pManager, ktkTabNavigateButtonRight, ktkTabNavigateButtonAuto)
{
}

void CKTKTabManager::CNavigateButtonArrowRight::Reposition(CRect& rcHeader)
{
    RepositionArrow(rcHeader, FALSE);
}

void CKTKTabManager::CNavigateButtonArrowRight::DrawEntry(CDC* pDC, CRect rc)
{
    CPoint c = rc.CenterPoint();
    // The left arrow's shape mirrored, with the point at c.x + 2, or at c.y + 2 on a vertical
    // strip.
    if (m_pManager->IsHorizontal())
        DrawTriangle(pDC, {c.x - 2, c.y - 5}, {c.x + 2, c.y - 1}, {c.x - 2, c.y + 3});
    else
        DrawTriangle(pDC, {c.x - 5, c.y - 2}, {c.x - 1, c.y + 2}, {c.x + 3, c.y - 2});
}

void CKTKTabManager::CNavigateButtonArrowRight::OnExecute(BOOL bTick)
{
    if (bTick)
        m_pManager->Scroll(TRUE);
}

CKTKTabManager::CNavigateButtonClose::CNavigateButtonClose(CKTKTabManager* pManager, NavigateButtonDisplay nDisplay,
                                                           CKTKTabManagerItem* pItem)
    : CKTKTabManagerNavigateButton(pManager, ktkTabNavigateButtonClose, nDisplay, pItem)
{
    LoadTooltip(IDS_KTK_TAB_CLOSE);
}

void CKTKTabManager::CNavigateButtonClose::DrawEntry(CDC* pDC, CRect rc)
{
    CPoint c = rc.CenterPoint();
    // LineTo leaves out its end pixel, so this stroke runs from (-4, -3) to (2, 3) around the
    // centre. The next line repeats it one pixel to the right to thicken it, and the last two draw
    // the other diagonal over the same rows, -3 to 3.
    DrawLine(pDC, c.x - 4, c.y - 3, c.x + 3, c.y + 4);
    DrawLine(pDC, c.x - 3, c.y - 3, c.x + 4, c.y + 4);
    DrawLine(pDC, c.x - 4, c.y + 3, c.x + 3, c.y - 4);
    DrawLine(pDC, c.x - 3, c.y + 3, c.x + 4, c.y - 4);
}

void CKTKTabManager::CNavigateButtonClose::OnExecute(BOOL bTick)
{
    // Closing waits for a release over the button, so holding it does not repeat the action and
    // sliding off cancels it. PerformClick touches nothing of the button after this call, so the
    // handler may delete it.
    if (!bTick)
        m_pManager->OnNavigateButtonClick(this);
}

// The item goes down to the base button, where GetItem returns it, so a click handler can tell
// which tab the button belongs to.
CKTKTabManager::CNavigateButtonTabClose::CNavigateButtonTabClose(CKTKTabManager* pManager, CKTKTabManagerItem* pItem,
                                                                 NavigateButtonDisplay nDisplay)
    : CNavigateButtonClose(pManager, nDisplay, pItem)
{
}
