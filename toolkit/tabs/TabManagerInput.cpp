// The strip's mouse, keyboard and tooltip entry points.

#include "toolkit/foundation/ToolTipHelpers.h"
#include "toolkit/foundation/WindowHelpers.h"
#include "toolkit/tabs/TabManager.h"
#include "toolkit/tabs/TabPaintManager.h"
#include "toolkit/tabs/TabPaintManagerAppearanceSet.h"

namespace {

// One request brings at most one WM_MOUSELEAVE, so it is made again each time the highlight lands
// on another item or navigate button.
void TrackMouseLeave(HWND hWnd)
{
    TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, hWnd, 0};
    ::TrackMouseEvent(&tme);
}

} // namespace

// Navigate buttons are tried before items, so one lying over a tab takes the press. TRUE means the
// press was used up here; FALSE means it hit nothing, was refused, or met only an item while
// bButtonsOnly was set.
BOOL CKTKTabManager::PerformClick(HWND hWnd, CPoint pt, BOOL bButtonsOnly)
{
    if (CKTKTabManagerNavigateButton* pButton = HitTestNavigateButton(pt, FALSE)) {
        pButton->PerformClick(hWnd, pt);
        return TRUE;
    }
    if (bButtonsOnly)
        return FALSE;
    CKTKTabManagerItem* pItem = HitTest(pt);
    if (!pItem)
        return FALSE;
    // The program's answer may run anything, even delete the strip or take
    // the item out: a strip gone has had its click, an item gone has none.
    const std::shared_ptr<const bool> pAlive = m_lifeFlag.Watch();
    // The extra reference keeps pItem valid for the Contains test even when the callback removes
    // the item from the strip.
    pItem->InternalAddRef();
    const BOOL bAllowed = OnBeforeItemClick(pItem);
    // The life flag is tested first because Contains is a call on this strip, which may be gone by
    // then.
    const BOOL bHeld = *pAlive && Contains(pItem);
    pItem->InternalRelease();
    if (!*pAlive)
        return TRUE;
    if (!bAllowed || !bHeld)
        return FALSE;
    // The click comes at a different moment in each case: TrackClick clicks after the drag loop
    // ends, m_bSelectOnButtonDown clicks at once, and TrackPress clicks only when the button comes
    // up over the same item.
    if (IsReorderAllowed())
        TrackClick(hWnd, pt, pItem);
    else if (GetPaintManager()->m_bSelectOnButtonDown)
        OnItemClick(pItem);
    else
        TrackPress(hWnd, pt, pItem);
    return TRUE;
}

// The old and the new item are both redrawn, since each changes its look; a null pItem only clears
// the highlight.
void CKTKTabManager::SetHighlightedItem(CKTKTabManagerItem* pItem)
{
    CKTKTabPaintManagerAppearanceSet* pAppearanceSet = GetPaintManager()->GetAppearanceSet();
    if (m_pHighlighted) {
        CRect rc = pAppearanceSet->GetButtonDrawRect(m_pHighlighted);
        RedrawControl(rc, TRUE);
    }
    m_pHighlighted = pItem;
    if (m_pHighlighted) {
        CRect rc = pAppearanceSet->GetButtonDrawRect(m_pHighlighted);
        RedrawControl(rc, FALSE);
    }
}

void CKTKTabManager::SetHighlightedNavigateButton(CKTKTabManagerNavigateButton* pButton, HWND hWnd)
{
    if (m_pHighlightedNavigateButton) {
        CRect rc = m_pHighlightedNavigateButton->GetRect();
        RedrawControl(rc, TRUE);
    }
    m_pHighlightedNavigateButton = pButton;
    if (m_pHighlightedNavigateButton) {
        CRect rc = m_pHighlightedNavigateButton->GetRect();
        RedrawControl(rc, FALSE);
        TrackMouseLeave(hWnd);
    }
}

void CKTKTabManager::OnMouseMove(HWND hWnd, CPoint pt)
{
    // While the window's top parent is inactive or the mouse is locked no tab may look hot, so the
    // current one is redrawn plain and nothing new is hit-tested.
    if (!KTKIsTopParentActive(hWnd) || IsMouseLocked()) {
        if (m_pHighlighted) {
            CRect rc = GetPaintManager()->GetAppearanceSet()->GetButtonDrawRect(m_pHighlighted);
            RedrawControl(rc, TRUE);
            m_pHighlighted = nullptr;
        }
        return;
    }
    if (GetPaintManager()->m_bHotTracking) {
        CKTKTabManagerItem* pItem = HitTest(pt);
        if (pItem != m_pHighlighted) {
            SetHighlightedItem(pItem);
            if (pItem)
                TrackMouseLeave(hWnd);
        }
    }
    CKTKTabManagerNavigateButton* pButton = HitTestNavigateButton(pt, FALSE);
    if (pButton != m_pHighlightedNavigateButton)
        SetHighlightedNavigateButton(pButton, hWnd);
}

// TRUE means the key belongs to the strip, even when the selection cannot move: VK_LEFT on the
// first tab is consumed without effect. An empty strip and other keys return FALSE.
BOOL CKTKTabManager::PerformKeyDown(HWND hWnd, UINT nChar)
{
    int nCount = GetItemCount();
    if (nCount == 0)
        return FALSE;
    // In a mirrored window the next tab lies to the left, so the two keys trade places and the
    // switch below can think in index order.
    if (hWnd && (::GetWindowLong(hWnd, GWL_EXSTYLE) & WS_EX_LAYOUTRTL)) {
        if (nChar == VK_LEFT)
            nChar = VK_RIGHT;
        else if (nChar == VK_RIGHT)
            nChar = VK_LEFT;
    }
    BOOL bHorizontal = IsHorizontal();
    int nSelected = GetCurSel();
    BOOL bActs = FALSE;
    int nStart = nSelected;
    int nStep = 1;
    switch (nChar) {
    case VK_HOME:
        bActs = TRUE;
        // The start lies just outside the items, -1 here and nCount for VK_END, so that the end
        // item itself can be found.
        nStart = -1;
        break;
    case VK_END:
        bActs = TRUE;
        nStart = nCount;
        nStep = -1;
        break;
    case VK_LEFT:
    case VK_UP:
        // The comparison picks the key that fits the strip's direction: VK_LEFT gives 1 == 1 on a
        // horizontal strip and 0 == 1 on a vertical one, VK_UP the reverse. IsHorizontal must
        // therefore return exactly 0 or 1.
        bActs = bHorizontal == (nChar == VK_LEFT) && nSelected > 0;
        nStep = -1;
        break;
    case VK_RIGHT:
    case VK_DOWN:
        bActs = bHorizontal == (nChar == VK_RIGHT) && nSelected < nCount - 1;
        break;
    default:
        return FALSE;
    }
    if (bActs)
        PerformSelectItem(FindNextItem(nStart, nStep));
    return TRUE;
}

// Returns the number of the tool under the point, or -1 for no tip. pTI may be null when only the
// number is wanted. A navigate button without a tip ends the search, so the tab beneath it does
// not answer instead.
INT_PTR CKTKTabManager::PerformToolHitTest(HWND hWnd, CPoint point, TOOLINFO* pTI) const
{
    if (IsMouseLocked())
        return -1;
    int nButton = -1;
    if (CKTKTabManagerNavigateButton* pButton = HitTestNavigateButton(point, FALSE, &nButton)) {
        CString strTip = pButton->GetTooltip();
        if (strTip.IsEmpty())
            return -1;
        if (pTI)
            KTKFillToolInfo(pTI, hWnd, pButton->GetRect(), nButton, strTip);
        return nButton;
    }
    CKTKTabManagerItem* pItem = HitTest(point);
    if (!pItem)
        return -1;
    TabToolTipMode nMode = GetPaintManager()->m_nToolTipMode;
    if (nMode == ktkTabToolTipNever)
        return -1;
    // A tab 80 long whose content asked for 120 gets a tip; at 120 or more it gets none.
    if (nMode == ktkTabToolTipShrinkedOnly && pItem->GetButtonLength() >= pItem->GetContentLength())
        return -1;
    CString strTip = GetItemTooltip(pItem);
    if (strTip.IsEmpty())
        return -1;
    if (pTI) {
        CString strCaption = GetItemCaption(pItem);
        KTKFillToolInfoEx(pTI, hWnd, pItem->GetRect(), pItem->GetIndex(), strTip, strCaption, strTip, nullptr);
    }
    return pItem->GetIndex();
}
