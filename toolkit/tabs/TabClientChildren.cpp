// The tabs follow the MDI children: one tab per child, its caption the
// child's title, its icon the child's small icon, its tip the title; each
// group selects its topmost child, and the active child's group is the
// active one. The MDI keys walk the children in the order of their tabs.

#include "toolkit/tabs/TabClientWnd.h"

#include <algorithm>
#include <vector>

#include "toolkit/foundation/WindowHelpers.h"
#include "toolkit/tabs/TabClientWorkspace.h"

namespace {

// A child held by the tab client fills its group's client rectangle, so
// it loses the caption and the sizing frame meanwhile.
constexpr LONG kFrameStyles = WS_CAPTION | WS_THICKFRAME;

BOOL IsMDIChild(HWND hWnd)
{
    return (::GetWindowLongW(hWnd, GWL_EXSTYLE) & WS_EX_MDICHILD) != 0;
}

HWND ItemWindow(const CKTKTabManagerItem* pItem)
{
    return reinterpret_cast<HWND>(pItem->GetData());
}

} // namespace

void CKTKTabClientWnd::AdoptChild(HWND hWnd)
{
    LONG lStyle = ::GetWindowLongW(hWnd, GWL_STYLE);
    if (lStyle & (WS_MAXIMIZE | WS_MINIMIZE)) {
        ::SendMessageW(m_hWnd, WM_MDIRESTORE, reinterpret_cast<WPARAM>(hWnd), 0);
        lStyle = ::GetWindowLongW(hWnd, GWL_STYLE);
    }
    m_mapChildStyles[hWnd] = lStyle & kFrameStyles;
    ::SetWindowLongW(hWnd, GWL_STYLE, lStyle & ~kFrameStyles);
    ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void CKTKTabClientWnd::ReleaseChild(HWND hWnd)
{
    auto it = m_mapChildStyles.find(hWnd);
    if (it == m_mapChildStyles.end())
        return;
    LONG lFrame = it->second;
    m_mapChildStyles.erase(it);
    if (!::IsWindow(hWnd))
        return;
    ::SetWindowLongW(hWnd, GWL_STYLE, ::GetWindowLongW(hWnd, GWL_STYLE) | lFrame);
    ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void CKTKTabClientWnd::UpdateContents()
{
    if (!m_hWnd || m_bMoveInProgress || m_bClickInProgress || IsGroupDragging())
        return;
    BOOL bWasLocked = m_bLockUpdate;
    m_bLockUpdate = TRUE;
    BOOL bChanged = FALSE;

    // Tabs of children that are gone.
    for (int i = GetWorkspaceCount() - 1; i >= 0; --i) {
        CWorkspace* pWorkspace = m_arrWorkspaces[i];
        for (int j = pWorkspace->GetItemCount() - 1; j >= 0; --j) {
            CKTKTabManagerItem* pItem = pWorkspace->GetItem(j);
            if (pItem == pWorkspace->GetNewDocumentItem())
                continue;
            HWND hWnd = ItemWindow(pItem);
            if (::IsWindow(hWnd) && ::GetParent(hWnd) == m_hWnd)
                continue;
            m_mapChildStyles.erase(hWnd);
            pWorkspace->DeleteItem(j);
            bChanged = TRUE;
        }
    }

    // Tabs for new children, in the active group; captions follow titles.
    if (GetWorkspaceCount() == 0) {
        AddWorkspace(0)->AddNewDocumentItem();
        bChanged = TRUE;
    }
    CWorkspace* pTarget = m_pActiveWorkspace ? m_pActiveWorkspace : m_arrWorkspaces[0];
    for (HWND hWnd = ::GetWindow(m_hWnd, GW_CHILD); hWnd; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
        if (!IsMDIChild(hWnd))
            continue;
        CKTKTabManagerItem* pItem = FindItem(hWnd);
        if (!pItem) {
            CKTKTabManagerItem* pNew = pTarget->GetNewDocumentItem();
            pItem = pTarget->InsertItem(pNew ? pNew->GetIndex() : -1);
            pItem->SetData(reinterpret_cast<DWORD_PTR>(hWnd));
            AdoptChild(hWnd);
            bChanged = TRUE;
        }
        CString strTitle;
        KTKGetWindowText(hWnd, strTitle);
        if (pItem->GetCaption() != strTitle) {
            pItem->SetCaption(strTitle);
            bChanged = TRUE;
        }
    }

    // Groups left empty go, unless one is all there is.
    for (int i = GetWorkspaceCount() - 1; i >= 0 && GetWorkspaceCount() > 1; --i) {
        CWorkspace* pWorkspace = m_arrWorkspaces[i];
        if (pWorkspace->GetItemCount() == (pWorkspace->GetNewDocumentItem() ? 1 : 0)) {
            RemoveWorkspace(i);
            bChanged = TRUE;
        }
    }

    for (int i = 0; i < GetWorkspaceCount(); ++i) {
        CWorkspace* pWorkspace = m_arrWorkspaces[i];
        CKTKTabManagerItem* pSelected = pWorkspace->GetSelectedItem();
        SelectTopmostChild(pWorkspace);
        bChanged |= pWorkspace->GetSelectedItem() != pSelected;
    }
    CWnd* pActive = MDIGetActive();
    CKTKTabManagerItem* pActiveItem = pActive ? FindItem(pActive->m_hWnd) : nullptr;
    CWorkspace* pActiveWorkspace = pActiveItem ? FindItemWorkspace(pActiveItem) : nullptr;
    if (pActiveWorkspace && pActiveWorkspace != m_pActiveWorkspace) {
        SetActiveWorkspace(pActiveWorkspace);
        bChanged = TRUE;
    }

    m_bLockUpdate = bWasLocked;
    if (bChanged || m_bLayoutPending)
        Reposition();
}

void CKTKTabClientWnd::SelectTopmostChild(CWorkspace* pWorkspace)
{
    for (HWND hWnd = ::GetWindow(m_hWnd, GW_CHILD); hWnd; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
        CKTKTabManagerItem* pItem = pWorkspace->FindItem(hWnd);
        if (pItem) {
            pWorkspace->SelectItem(pItem);
            return;
        }
    }
}

HWND CKTKTabClientWnd::FindNextChild(HWND hWnd, BOOL bForward) const
{
    // The order the tabs show in: group by group, left to right (top to
    // bottom when stacked), each group's tabs from its first.
    std::vector<HWND> order;
    for (int i = 0; i < GetWorkspaceCount(); ++i) {
        const CWorkspace* pWorkspace = m_arrWorkspaces[i];
        for (int j = 0; j < pWorkspace->GetItemCount(); ++j) {
            const CKTKTabManagerItem* pItem = pWorkspace->GetItem(j);
            if (pItem != pWorkspace->GetNewDocumentItem())
                order.push_back(ItemWindow(pItem));
        }
    }
    const auto itFrom = std::find(order.begin(), order.end(), hWnd);
    if (itFrom == order.end())
        return nullptr;
    const size_t nFrom = static_cast<size_t>(itFrom - order.begin());
    const size_t nCount = order.size();
    for (size_t nStep = 1; nStep < nCount; ++nStep) {
        const HWND hChild = order[(nFrom + (bForward ? nStep : nCount - nStep)) % nCount];
        if (::IsWindowVisible(hChild) && ::IsWindowEnabled(hChild))
            return hChild;
    }
    return hWnd;
}

COLORREF CKTKTabClientWnd::GetItemColor(const CKTKTabManagerItem*) const
{
    return static_cast<COLORREF>(-1);
}

HICON CKTKTabClientWnd::GetItemIcon(const CKTKTabManagerItem* pItem) const
{
    HWND hWnd = ItemWindow(pItem);
    if (!::IsWindow(hWnd))
        return nullptr;
    auto hIcon = reinterpret_cast<HICON>(::SendMessageW(hWnd, WM_GETICON, ICON_SMALL, 0));
    if (!hIcon)
        hIcon = reinterpret_cast<HICON>(::GetClassLongPtrW(hWnd, GCLP_HICONSM));
    if (!hIcon)
        hIcon = reinterpret_cast<HICON>(::GetClassLongPtrW(hWnd, GCLP_HICON));
    return hIcon;
}

CString CKTKTabClientWnd::GetItemTooltip(const CKTKTabManagerItem* pItem) const
{
    CString strTip;
    HWND hWnd = ItemWindow(pItem);
    if (::IsWindow(hWnd))
        KTKGetWindowText(hWnd, strTip);
    return strTip;
}
