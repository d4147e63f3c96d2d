// A tab held down in a group: reordered within its strip while the pointer
// stays over the strip, dragged to a drop place in or beside a group once
// it leaves it. The drop place is shown as a halftone frame drawn on the
// locked screen.

#include "toolkit/tabs/TabClientWorkspace.h"

#include "toolkit/tabs/TabPaintManager.h"
#include "toolkit/tabs/TabTrackingLoop.h"

namespace {

// A point less than this far above a group's bottom (or left of its right)
// edge drops the tab into a new group there.
constexpr int kSplitZone = 30;
// Windows whose painting never validates them must not hold the drag up.
constexpr int kMaxPaintPasses = 100;

} // namespace

int CKTKTabClientWnd::CWorkspace::GetChildItemCount() const
{
    return GetItemCount() - (m_pNewDocumentItem ? 1 : 0);
}

void CKTKTabClientWnd::CWorkspace::SwapUnder(CKTKTabManagerItem* pItem,
                                             const CArray<CRect, const CRect&>& arrStartRects, CPoint pt)
{
    int nIndex = pItem->GetIndex();
    for (int i = 0; i < static_cast<int>(arrStartRects.GetSize()) && i < GetItemCount(); ++i) {
        if (i == nIndex || m_arrItems[i] == m_pNewDocumentItem || !arrStartRects[i].PtInRect(pt))
            continue;
        m_arrItems[nIndex] = m_arrItems[i];
        m_arrItems[i] = pItem;
        OnItemsChanged();
        return;
    }
}

void CKTKTabClientWnd::CWorkspace::TrackClick(HWND hWnd, CPoint pt, CKTKTabManagerItem* pItem)
{
    CKTKTabClientWnd* pOwner = m_pTabClientWnd;
    if (!pOwner) {
        CKTKTabManager::TrackClick(hWnd, pt, pItem);
        return;
    }
    if (pItem == m_pNewDocumentItem) {
        pOwner->SetActiveWorkspace(this);
        m_pHighlighted = nullptr;
        OnItemClick(pItem);
        return;
    }
    if (pOwner->GetWorkspaceCount() == 1 && GetChildItemCount() == 1) {
        OnItemClick(pItem);
        return;
    }

    m_pSelected = pItem;
    BOOL bWasLocked = pOwner->m_bLockUpdate;
    pOwner->m_bLockUpdate = TRUE;
    pOwner->SetActiveWorkspace(this);
    pOwner->m_bLockUpdate = bWasLocked;
    if (GetPaintManager()->m_bHotTracking)
        m_pHighlighted = pItem;

    // What the loop dispatches may delete the item, or the group with the
    // tab client: the item stays alive here, and a group that went is
    // touched no more. A group hosted elsewhere outlives its tab client
    // (or is let go by it): it stays, but the tab client is touched no more.
    const std::shared_ptr<const bool> pAlive = m_lifeFlag.Watch();
    const auto isHeld = [&] { return *pAlive && m_pTabClientWnd == pOwner; };
    const std::shared_ptr<const bool> pOwnerAlive = pOwner->WatchLife();
    pItem->InternalAddRef();
    BOOL bGroupDrag = FALSE;
    BOOL bReleased = FALSE;
    // Ends the click of a group no longer held: a tab client that stays
    // gets the screen back from the drag.
    const auto letGo = [&] {
        if (bGroupDrag && *pOwnerAlive) {
            pOwner->EndGroupDrag();
            ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        }
        pItem->InternalRelease();
    };
    {
        CKTKTabTrackingLoop loop(hWnd, pt);
        Reposition();
        CArray<CRect, const CRect&> arrRects;
        for (int i = 0; i < GetItemCount(); ++i)
            arrRects.Add(m_arrItems[i]->GetRect());
        bReleased = loop.TrackMoves(isHeld, [&](CPoint ptMove) {
            CRect rcHeader = GetHeaderRect();
            if (rcHeader.IsRectEmpty() || rcHeader.PtInRect(ptMove)) {
                if (bGroupDrag) {
                    pOwner->EndGroupDrag();
                    bGroupDrag = FALSE;
                    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
                }
                if (Contains(pItem))
                    SwapUnder(pItem, arrRects, ptMove);
            } else if (pOwner->IsGroupingEnabled()) {
                if (!bGroupDrag) {
                    // The windows it lets paint may close the tab client.
                    pOwner->BeginGroupDrag();
                    bGroupDrag = TRUE;
                    if (!isHeld())
                        return;
                }
                pOwner->UpdateDropTarget(ptMove, pItem);
            }
        });
        pt = loop.GetPoint();
    }
    if (!isHeld()) {
        letGo();
        return;
    }

    CKTKTabManager::OnMouseMove(hWnd, pt);
    if (Contains(pItem))
        OnItemClick(pItem);
    // Activating the tab's child runs the program's code, which may close
    // the frame and the tab client with it: there is nothing to drop into.
    if (!isHeld()) {
        letGo();
        return;
    }
    if (bGroupDrag) {
        int nMode = pOwner->GetDropMode();
        CWorkspace* pTarget = pOwner->GetDropTarget();
        pOwner->EndGroupDrag();
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        if (bReleased && nMode == dropPopup)
            pOwner->ShowWorkspaceActionsPopup(pt);
        else if (bReleased && nMode >= dropIntoGroup)
            pOwner->MoveItemToWorkspace(pItem, pTarget, nMode);
    }
    if (CKTKTabManager* pManager = pItem->GetTabManager(); pManager && pManager->Contains(pItem))
        pManager->EnsureVisible(pItem);
    pItem->InternalRelease();
}

void CKTKTabClientWnd::BeginGroupDrag()
{
    if (IsGroupDragging())
        return;
    // Windows paint now: the locked screen takes no painting. What a paint
    // runs may close the frame, and this tab client with it.
    const std::shared_ptr<const bool> pAlive = WatchLife();
    MSG msg;
    for (int i = 0; i < kMaxPaintPasses && ::PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE); ++i) {
        ::DispatchMessageW(&msg);
        if (!*pAlive)
            return;
    }

    m_rcLastDragRect.SetRectEmpty();
    m_szLastDragRect = CSize(0, 0);
    m_rcDrop.SetRectEmpty();
    m_pDropTarget = nullptr;
    m_nDropMode = dropNone;

    HWND hDesktop = ::GetDesktopWindow();
    m_bDesktopLocked = ::LockWindowUpdate(hDesktop);
    DWORD dwFlags = DCX_WINDOW | DCX_CACHE | (m_bDesktopLocked ? DCX_LOCKWINDOWUPDATE : 0);
    HDC hDC = ::GetDCEx(hDesktop, nullptr, dwFlags);
    if (!hDC) {
        // No frame can be drawn: the drop still works, the screen is not
        // held locked for it.
        if (m_bDesktopLocked)
            ::LockWindowUpdate(nullptr);
        m_bDesktopLocked = FALSE;
        return;
    }
    m_pDesktopDC = new CDC;
    m_pDesktopDC->Attach(hDC);
}

void CKTKTabClientWnd::EndGroupDrag()
{
    if (!IsGroupDragging())
        return;
    DrawGroupDragRect(TRUE);
    if (m_bDesktopLocked)
        ::LockWindowUpdate(nullptr);
    m_bDesktopLocked = FALSE;
    ::ReleaseDC(::GetDesktopWindow(), m_pDesktopDC->Detach());
    delete m_pDesktopDC;
    m_pDesktopDC = nullptr;
}

void CKTKTabClientWnd::UpdateDropTarget(CPoint pt, CKTKTabManagerItem* pItem)
{
    m_pDropTarget = nullptr;
    m_nDropMode = dropNone;
    CRect rcDrop;

    CRect rcClient;
    GetClientRect(&rcClient);
    if (!rcClient.PtInRect(pt)) {
        ::SetCursor(m_hCursorNoDrop);
    } else {
        m_nDropMode = dropPopup;
        ::SetCursor(m_hCursorDrag);
        CWorkspace* pOwn = FindItemWorkspace(pItem);
        BOOL bSingle = GetWorkspaceCount() == 1;
        for (int i = 0; i < GetWorkspaceCount(); ++i) {
            CWorkspace* pWorkspace = m_arrWorkspaces[i];
            CRect rc = pWorkspace->GetControlRect();
            BOOL bCanTake = pWorkspace != pOwn || (pOwn && pOwn->GetChildItemCount() > 1);
            int nAboveBottom = rc.bottom - pt.y;
            int nLeftOfRight = rc.right - pt.x;
            if (pWorkspace->GetHeaderRect().PtInRect(pt)) {
                m_nDropMode = dropIntoGroup;
                rcDrop = pWorkspace->GetClientRect();
            } else if (bCanTake && (m_bHorizontalGroup || bSingle) && nAboveBottom > 0 && nAboveBottom < kSplitZone) {
                m_nDropMode = dropNewGroupBelow;
                rcDrop = rc;
                rcDrop.top = (rc.top + rc.bottom) / 2;
            } else if (bCanTake && (!m_bHorizontalGroup || bSingle) && nLeftOfRight > 0 &&
                       nLeftOfRight < kSplitZone) {
                m_nDropMode = dropNewGroupRight;
                rcDrop = rc;
                rcDrop.left = (rc.left + rc.right) / 2;
            } else {
                continue;
            }
            m_pDropTarget = pWorkspace;
            break;
        }
    }
    if (rcDrop != m_rcDrop) {
        m_rcDrop = rcDrop;
        DrawGroupDragRect(FALSE);
    }
}

void CKTKTabClientWnd::DrawGroupDragRect(BOOL bErase)
{
    if (!m_pDesktopDC)
        return;
    CRect rc = m_rcDrop;
    ClientToScreen(&rc);
    CSize size = bErase ? CSize(0, 0) : CSize(::GetSystemMetrics(SM_CXFRAME), ::GetSystemMetrics(SM_CYFRAME));
    CBrush* pBrush = CDC::GetHalftoneBrush();
    m_pDesktopDC->DrawDragRect(rc, size, m_rcLastDragRect, m_szLastDragRect, pBrush, pBrush);
    m_rcLastDragRect = rc;
    m_szLastDragRect = size;
}
