// The window list of a menu: one numbered item per visible MDI child of the
// site frame, made afresh at every layout of its popup.

#include "toolkit/commandbars/ControlWindowList.h"

#include "framework/Archive.h"
#include "framework/MDIFrameWnd.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/ListControlItems.h"
#include "toolkit/commandbars/NumberCaption.h"
#include "toolkit/foundation/ResourceManager.h"

IMPLEMENT_SERIAL(CKTKControlWindowList, CKTKControlButton, VERSIONABLE_SCHEMA | 38)

int CKTKControlWindowList::m_nFirstMDIChild = AFX_IDM_FIRST_MDICHILD;
BOOL CKTKControlWindowList::m_bShowRadioButtons = FALSE;

namespace {

// The help id and prompt of the window items.
constexpr int kMDIChildHelpId = 0xEF1F;
// A menu lists no more windows than one digit can number.
constexpr int kMaxWindows = 9;

// Children numbered by other frames: from 0x8000, or from 1.
struct ChildRange {
    int nFirst;
    int nLast;
} constexpr kChildRanges[] = {{0x8000, 0x802E}, {1, 0x2E}};

} // namespace

void CKTKControlWindowList::OnCalcDynamicSize(DWORD)
{
    // Only the temporary items it made: a permanent control after the list
    // may have an id in the children's range too.
    const auto isItem = [](CKTKControl* pItem) { return pItem->IsTemporary() && pItem->GetID() >= m_nFirstMDIChild; };
    if (!KTKRemoveListItems(this, isItem))
        return;
    CKTKControls* pControls = m_pControls;
    CKTKCommandBarsCollection* pCommandBars = GetCollection();
    if (!pControls || (pCommandBars && pCommandBars->IsCustomizeMode())) {
        SetHideFlags(0);
        return;
    }
    auto* pFrame = pCommandBars ? dynamic_cast<CMDIFrameWnd*>(pCommandBars->GetSite()) : nullptr;
    HWND hWndClient = pFrame ? pFrame->m_hWndMDIClient : nullptr;
    if (!hWndClient) {
        SetHideFlags(0);
        return;
    }
    SetHideFlags(m_dwHideFlags | ktkHideApplication);

    HWND hWndActive = reinterpret_cast<HWND>(::SendMessageW(hWndClient, WM_MDIGETACTIVE, 0, 0));
    const int nActiveId = hWndActive ? ::GetDlgCtrlID(hWndActive) : 0;
    for (const ChildRange& range : kChildRanges) {
        if (nActiveId >= range.nFirst && nActiveId <= range.nLast)
            m_nFirstMDIChild = range.nFirst;
    }

    CString strPrompt;
    const BOOL bPrompt = KTKGetResourceManager()->LoadString(&strPrompt, kMDIChildHelpId);
    const KTKControlType itemType = m_bShowRadioButtons ? ktkControlRadioButton : ktkControlButton;
    int nIndex = m_nIndex;
    int nNumber = 0;
    for (int nId = m_nFirstMDIChild; nNumber < kMaxWindows; nId++) {
        HWND hWndChild = ::GetDlgItem(hWndClient, nId);
        if (!hWndChild)
            break;
        if (!::IsWindowVisible(hWndChild))
            continue;
        CKTKControl* pItem = pControls->AddByType(itemType, nId, CString(), ++nIndex, TRUE);
        CString strTitle;
        CWnd::FromHandle(hWndChild)->GetWindowText(strTitle);
        pItem->SetCaption(KTKNumberCaption(strTitle, ++nNumber));
        pItem->SetFlags(ktkListItemFlags | (nNumber == 1 ? (m_dwFlags & ktkFlagWrapRow) : 0));
        pItem->SetBeginGroup(nNumber == 1);
        pItem->SetChecked(hWndChild == hWndActive);
        pItem->SetHelpId(kMDIChildHelpId);
        if (bPrompt)
            pItem->SetDescription(strPrompt);
    }
}

BOOL CKTKControlWindowList::IsCustomizeDragOverAvail(CKTKCommandBar* pBar, CPoint, int& nDropEffect)
{
    return KTKListDragOverAvail(pBar, nDropEffect);
}
