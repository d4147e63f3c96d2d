// The workspace commands: moving the active child's tab to the previous or
// next group or into a new group below or right of its own, and the menu of
// those commands shown at a drop outside every group.

#include "toolkit/tabs/TabClientWnd.h"

#include "framework/CmdUI.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/tabs/TabClientWorkspace.h"

namespace {

// The button that stands for the enabled workspace commands in a menu.
constexpr int kWorkspaceActionsId = 35002;

} // namespace

BOOL CKTKTabClientWnd::IsWorkspaceCommandEnabled(UINT nID)
{
    return IsWorkspaceCommandEnabled(nID, nullptr);
}

BOOL CKTKTabClientWnd::IsWorkspaceCommandEnabled(UINT nID, CKTKTabManagerItem** ppItem)
{
    if (!m_bEnableGroups)
        return FALSE;
    CWnd* pActive = MDIGetActive();
    CKTKTabManagerItem* pItem = pActive ? FindItem(pActive->m_hWnd) : nullptr;
    CWorkspace* pWorkspace = pItem ? FindItemWorkspace(pItem) : nullptr;
    if (!pWorkspace)
        return FALSE;
    if (ppItem)
        *ppItem = pItem;
    int nIndex = FindWorkspaceIndex(pWorkspace);
    int nCount = GetWorkspaceCount();
    BOOL bMoreThanOne = pWorkspace->GetChildItemCount() > 1;
    switch (nID) {
    case ktkIdWorkspacePrevGroup:
        return nIndex > 0;
    case ktkIdWorkspaceNextGroup:
        return nIndex < nCount - 1;
    case ktkIdWorkspaceNewHorizontal:
        return (nCount == 1 || m_bHorizontalGroup) && bMoreThanOne;
    case ktkIdWorkspaceNewVertical:
        return !(nCount > 1 && m_bHorizontalGroup) && bMoreThanOne;
    default:
        return TRUE;
    }
}

void CKTKTabClientWnd::OnWorkspaceCommand(UINT nID)
{
    CKTKTabManagerItem* pItem = nullptr;
    if (!IsWorkspaceCommandEnabled(nID, &pItem))
        return;
    CWorkspace* pWorkspace = FindItemWorkspace(pItem);
    int nIndex = FindWorkspaceIndex(pWorkspace);
    switch (nID) {
    case ktkIdWorkspacePrevGroup:
        MoveItemToWorkspace(pItem, m_arrWorkspaces[nIndex - 1], dropIntoGroup);
        break;
    case ktkIdWorkspaceNextGroup:
        MoveItemToWorkspace(pItem, m_arrWorkspaces[nIndex + 1], dropIntoGroup);
        break;
    case ktkIdWorkspaceNewHorizontal:
        MoveItemToWorkspace(pItem, pWorkspace, dropNewGroupBelow);
        break;
    case ktkIdWorkspaceNewVertical:
        MoveItemToWorkspace(pItem, pWorkspace, dropNewGroupRight);
        break;
    default:
        break;
    }
}

void CKTKTabClientWnd::OnUpdateWorkspaceCommand(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsWorkspaceCommandEnabled(pCmdUI->m_nID));
}

void CKTKTabClientWnd::MoveItemToWorkspace(CKTKTabManagerItem* pItem, CWorkspace* pTarget, int nMode)
{
    // Everything is checked before the lock is taken: a move that cannot
    // happen must leave the workspace drawing and laying out.
    CWorkspace* pSource = pItem ? FindItemWorkspace(pItem) : nullptr;
    if (!pSource || !pTarget || FindWorkspaceIndex(pTarget) < 0 || nMode < dropIntoGroup || nMode > dropNewGroupRight)
        return;
    if (nMode == dropIntoGroup && pTarget == pSource)
        return;
    if (nMode != dropIntoGroup && pTarget == pSource && pSource->GetChildItemCount() < 2)
        return;

    m_bLockUpdate = TRUE;
    m_bMoveInProgress = TRUE;
    if (nMode != dropIntoGroup)
        SaveWorkspaceSizes();

    // The reference added here is the one the new group holds.
    pItem->InternalAddRef();
    COLORREF clrItem = pItem->GetStoredColor();
    pSource->DeleteItem(pItem->GetIndex());

    CWorkspace* pDest = pTarget;
    if (nMode != dropIntoGroup) {
        pDest = AddWorkspace(FindWorkspaceIndex(pTarget) + 1);
        pDest->AddNewDocumentItem();
    }
    CKTKTabManagerItem* pNewDocument = pDest->GetNewDocumentItem();
    pDest->InsertItem(pNewDocument ? pNewDocument->GetIndex() : -1, pItem);
    pItem->SetColor(clrItem);
    pDest->SetSelectedItem(pItem);
    if (nMode != dropIntoGroup) {
        double dNew = (pTarget->GetSize() - m_nSplitterSize) * 0.5;
        pTarget->SetSize(pTarget->GetSize() - dNew - m_nSplitterSize);
        pDest->SetSize(dNew);
        m_bHorizontalGroup = nMode == dropNewGroupBelow;
    }

    // The group left behind shows its topmost child, or goes when empty.
    if (pSource->GetChildItemCount() > 0)
        SelectTopmostChild(pSource);
    else if (GetWorkspaceCount() > 1)
        RemoveWorkspace(FindWorkspaceIndex(pSource));
    SetActiveWorkspace(pDest);

    m_bLockUpdate = FALSE;
    m_bMoveInProgress = FALSE;
    m_bLayoutPending = TRUE;
    Reposition();
}

void CKTKTabClientWnd::ShowWorkspaceActionsPopup(CPoint pt)
{
    CKTKCommandBarsCollection* pCommandBars = GetCommandBars();
    if (!pCommandBars || !m_pParentFrame)
        return;
    CKTKPopupBar* pPopup = CKTKPopupBar::CreatePopupBar(pCommandBars);
    CKTKControls* pControls = pPopup->GetControls();
    pControls->AddByType(ktkControlButton, kWorkspaceActionsId);
    CKTKControl* pCancel = pControls->AddByType(ktkControlButton, ktkIdWorkspaceCancel);
    pCancel->SetBeginGroup(TRUE);
    pCancel->SetFlags(ktkFlagManualUpdate);
    ClientToScreen(&pt);
    CKTKCommandBarsCollection::TrackPopupBar(pPopup, 0, pt.x, pt.y, m_pParentFrame);
    pPopup->InternalRelease();
}
