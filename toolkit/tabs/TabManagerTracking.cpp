// The strip's nested loops under mouse capture: an item held down, an item
// dragged to a new place, a navigate button held down.

#include "framework/Collections.h"
#include "toolkit/tabs/TabManager.h"
#include "toolkit/tabs/TabPaintManager.h"
#include "toolkit/tabs/TabTrackingLoop.h"

namespace {

// A held navigate button repeats its action this often.
constexpr DWORD kRepeatMs = 20;

} // namespace

void CKTKTabManager::TrackPress(HWND hWnd, CPoint pt, CKTKTabManagerItem* pItem)
{
    BOOL bHotTracking = GetPaintManager()->m_bHotTracking;
    if (bHotTracking)
        m_pHighlighted = pItem;
    m_pPressed = pItem;
    Reposition();

    // What the loop dispatches may remove the item or delete the strip: the
    // item stays alive here, and the press ends when either is gone.
    const std::shared_ptr<const bool> pAlive = m_lifeFlag.Watch();
    pItem->InternalAddRef();
    BOOL bReleased = FALSE;
    {
        CKTKTabTrackingLoop loop(hWnd, pt);
        for (;;) {
            CKTKTabTrackingLoop::Step step = loop.Next();
            if (!*pAlive || !Contains(pItem) || step == CKTKTabTrackingLoop::stepEnd)
                break;
            if (step == CKTKTabTrackingLoop::stepButtonUp) {
                bReleased = TRUE;
                break;
            }
            if (step == CKTKTabTrackingLoop::stepMouseMove && bHotTracking) {
                CKTKTabManagerItem* pHot = pItem->GetRect().PtInRect(loop.GetPoint()) ? pItem : nullptr;
                if (pHot != m_pHighlighted) {
                    m_pHighlighted = pHot;
                    CRect rc = pItem->GetRect();
                    RedrawControl(rc, TRUE);
                }
            }
        }
        pt = loop.GetPoint();
    }
    if (!*pAlive) {
        pItem->InternalRelease();
        return;
    }
    m_pPressed = nullptr;
    OnMouseMove(hWnd, pt);
    RedrawControl(nullptr, FALSE);
    if (bReleased && Contains(pItem) && pItem->GetRect().PtInRect(pt))
        OnItemClick(pItem);
    pItem->InternalRelease();
}

void CKTKTabManager::DragTo(CKTKTabManagerItem* pItem, const CArray<CRect, const CRect&>& arrStartRects, CPoint pt)
{
    int nTarget = -1;
    for (int i = 0; i < static_cast<int>(arrStartRects.GetSize()) && i < GetItemCount(); ++i) {
        if (i != pItem->GetIndex() && arrStartRects[i].PtInRect(pt)) {
            nTarget = i;
            break;
        }
    }
    // Each swap is told to the program, whose code may delete the strip or
    // take items out: the moves stop once the strip, the item or the
    // target place is gone.
    const std::shared_ptr<const bool> pAlive = m_lifeFlag.Watch();
    while (nTarget >= 0 && pItem->GetIndex() != nTarget) {
        int nIndex = pItem->GetIndex();
        int nNeighbour = nIndex < nTarget ? nIndex + 1 : nIndex - 1;
        CKTKTabManagerItem* pNeighbour = m_arrItems[nNeighbour];
        m_arrItems[nNeighbour] = pItem;
        m_arrItems[nIndex] = pNeighbour;
        OnItemsChanged();
        OnItemSwapped(pItem, pNeighbour);
        if (!*pAlive || !Contains(pItem) || nTarget >= GetItemCount())
            return;
    }
}

void CKTKTabManager::TrackClick(HWND hWnd, CPoint pt, CKTKTabManagerItem* pItem)
{
    CKTKTabManagerItem* pOldSelected = m_pSelected;
    m_pSelected = pItem;
    if (GetPaintManager()->m_bHotTracking)
        m_pHighlighted = pItem;
    Reposition();

    CArray<CRect, const CRect&> arrRects;
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); ++i)
        arrRects.Add(m_arrItems[i]->GetRect());
    int nStartIndex = pItem->GetIndex();

    // What the loop dispatches may remove the item or delete the strip: the
    // item stays alive here, and the drag ends when either is gone (a
    // removed item's index is stale).
    const std::shared_ptr<const bool> pAlive = m_lifeFlag.Watch();
    pItem->InternalAddRef();
    {
        CKTKTabTrackingLoop loop(hWnd, pt);
        for (;;) {
            CKTKTabTrackingLoop::Step step = loop.Next();
            if (!*pAlive || !Contains(pItem) || step == CKTKTabTrackingLoop::stepEnd ||
                step == CKTKTabTrackingLoop::stepButtonUp)
                break;
            if (step == CKTKTabTrackingLoop::stepMouseMove)
                DragTo(pItem, arrRects, loop.GetPoint());
        }
        pt = loop.GetPoint();
    }
    if (!*pAlive) {
        pItem->InternalRelease();
        return;
    }
    OnMouseMove(hWnd, pt);
    m_pSelected = Contains(pOldSelected) ? pOldSelected : nullptr;
    if (Contains(pItem)) {
        OnItemClick(pItem);
        // What the click runs may delete the strip or take the item out:
        // then there is no reorder to tell.
        if (*pAlive && Contains(pItem) && pItem->GetIndex() != nStartIndex)
            OnItemReordered(pItem, nStartIndex, pItem->GetIndex());
    }
    pItem->InternalRelease();
}

void CKTKTabManagerNavigateButton::PerformClick(HWND hWnd, CPoint pt)
{
    if (::GetCapture() || !m_bEnabled || m_bInPressLoop)
        return;
    CKTKTabManager* pManager = m_pManager;
    BOOL bReleasedPressed = FALSE;
    // What the loop dispatches (or a repeat) may remove the button, its item
    // or the strip: the button then stays until the loop has ended.
    m_bInPressLoop = TRUE;
    {
        CKTKTabTrackingLoop loop(hWnd, pt);
        // The first repeat comes at once, so a short click acts too.
        DWORD dwLastTick = ::GetTickCount() - kRepeatMs - 1;
        for (;;) {
            DWORD dwWait = INFINITE;
            if (m_bEnabled) {
                DWORD dwElapsed = ::GetTickCount() - dwLastTick;
                if (dwElapsed > kRepeatMs) {
                    OnExecute(TRUE);
                    dwLastTick = ::GetTickCount();
                    dwElapsed = 0;
                }
                dwWait = kRepeatMs + 1 - dwElapsed;
            }
            if (m_bDeletePending)
                break;
            BOOL bInside = m_rcButton.PtInRect(loop.GetPoint());
            if (bInside != m_bPressed) {
                m_bPressed = bInside;
                CRect rc = m_rcButton;
                pManager->RedrawControl(rc, TRUE);
            }

            MSG msg;
            if (!::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
                ::MsgWaitForMultipleObjectsEx(0, nullptr, dwWait, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
                continue;
            }
            CKTKTabTrackingLoop::Step step = loop.Handle(msg);
            if (m_bDeletePending || step == CKTKTabTrackingLoop::stepEnd)
                break;
            if (step == CKTKTabTrackingLoop::stepButtonUp) {
                bReleasedPressed = m_bPressed;
                break;
            }
        }
        m_bPressed = FALSE;
        pt = loop.GetPoint();
    }
    m_bInPressLoop = FALSE;
    if (m_bDeletePending) {
        delete this;
        return;
    }
    pManager->OnMouseMove(hWnd, pt);
    pManager->RedrawControl(nullptr, FALSE);
    if (bReleasedPressed)
        OnExecute(FALSE);
}
