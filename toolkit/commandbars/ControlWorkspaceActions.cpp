// The workspace commands of a menu, made afresh at every layout of its
// popup from what the frame's tab client allows.

#include "toolkit/commandbars/ControlWorkspaceActions.h"

#include "framework/Archive.h"
#include "framework/MDIFrameWnd.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/ListControlItems.h"
#include "toolkit/commandbars/MDITabClient.h"

IMPLEMENT_SERIAL(CKTKControlWorkspaceActions, CKTKControlButton, VERSIONABLE_SCHEMA | 38)

namespace {

// The order of the commands in the menu.
constexpr int kCommands[] = {CKTKControlWorkspaceActions::kNewHorizontalGroup,
                             CKTKControlWorkspaceActions::kNewVerticalGroup,
                             CKTKControlWorkspaceActions::kPreviousGroup, CKTKControlWorkspaceActions::kNextGroup};

} // namespace

void CKTKControlWorkspaceActions::OnCalcDynamicSize(DWORD)
{
    if (!m_pParent || !m_pControls)
        return;
    // The range test needs the enum to run without gaps from kPreviousGroup (9155) to
    // kNewVerticalGroup (9158); a new command outside it would pile up at each layout.
    const auto isItem = [](CKTKControl* pItem) {
        return pItem->GetID() >= kPreviousGroup && pItem->GetID() <= kNewVerticalGroup;
    };
    if (!KTKRemoveListItems(this, isItem))
        return;
    CKTKCommandBarsCollection* pCommandBars = GetCollection();
    auto* pFrame = pCommandBars ? dynamic_cast<CMDIFrameWnd*>(pCommandBars->GetSite()) : nullptr;
    CKTKMDITabClient* pTabClient = pFrame ? CKTKMDITabClient::FromMDIClient(pFrame->m_hWndMDIClient) : nullptr;
    // The old items are gone by now, but the hide flags stay as they were.
    if (!pTabClient)
        return;
    SetHideFlags(m_dwHideFlags | ktkHideApplication);
    int nIndex = m_nIndex;
    CKTKControl* pFirst = nullptr;
    for (int nID : kCommands) {
        // nIndex moves on only when a command is added, so GetAt(nIndex) is the button just made.
        // With the list at 5 and the horizontal group refused, the vertical group lands at 6 and
        // becomes pFirst.
        if (AddCommand(pTabClient, nID, nIndex) && !pFirst)
            pFirst = m_pControls->GetAt(nIndex);
    }
    if (pFirst)
        pFirst->SetBeginGroup(m_bBeginGroup);
}

BOOL CKTKControlWorkspaceActions::AddCommand(CKTKMDITabClient* pTabClient, int nID, int& nIndex)
{
    if (!pTabClient->IsWorkspaceCommandEnabled(static_cast<UINT>(nID)))
        return FALSE;
    // Made as temporary, the button stays out of copies and comparisons of the list. Its id lies
    // in the range SetupControl reserves, so no new action is created for it.
    m_pControls->AddByType(ktkControlButton, nID, CString(), ++nIndex, TRUE);
    return TRUE;
}
