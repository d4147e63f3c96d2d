// The caption row of a ribbon that draws its frame: the caption buttons
// from the right, then the title centred over the frame, or in the free
// caption area when it would run into the quick-access bar.

#include <algorithm>

#include "framework/Menu.h"
#include "toolkit/commandbars/CommandBarsFrameHook.h"
#include "toolkit/commandbars/ControlAction.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/FramePaintManager.h"
#include "toolkit/foundation/DCScopes.h"
#include "toolkit/foundation/Mnemonics.h"
#include "toolkit/ribbon/RibbonBar.h"
#include "toolkit/ribbon/RibbonBarControls.h"

namespace {

// The caption area starts this far right of a system button, or of the
// frame's edge without one.
constexpr int kSystemButtonRoom = 70;
constexpr int kNoSystemButtonRoom = 30;
// The caption buttons stop this far above the caption's bottom.
constexpr int kCaptionButtonsBottomGap = 3;
// On glass the system draws its own buttons in this much of the caption.
constexpr int kGlassButtonsWidth = 100;
// The title's room around its text.
constexpr int kTitlePadding = 20;

// The caption button of the system command, else null.
CKTKRibbonBarControlCaptionButton* FindCaptionButton(CKTKControls* pControls, int nId)
{
    for (int i = 0; i < pControls->GetCount(); ++i) {
        auto* pButton = dynamic_cast<CKTKRibbonBarControlCaptionButton*>(pControls->GetAt(i));
        if (pButton && pButton->GetID() == nId)
            return pButton;
    }
    return nullptr;
}

// The text of the system-menu item before its shortcut, as a tip shows it:
// without the mnemonic marker.
CString SystemMenuText(CWnd* pSite, int nId)
{
    CMenu* pMenu = pSite ? pSite->GetSystemMenu(FALSE) : nullptr;
    CString strText;
    if (pMenu)
        pMenu->GetMenuString(static_cast<UINT>(nId), strText, MF_BYCOMMAND);
    const int nTab = strText.Find(L'\t');
    if (nTab >= 0)
        strText = strText.Left(nTab);
    KTKStripAmpersands(strText);
    return strText;
}

// SC_CLOSE of the system menu is greyed or disabled.
BOOL IsCloseDisabled(CWnd* pSite)
{
    CMenu* pMenu = pSite->GetSystemMenu(FALSE);
    if (!pMenu)
        return FALSE;
    const UINT nState = pMenu->GetMenuState(SC_CLOSE, MF_BYCOMMAND);
    return nState != static_cast<UINT>(-1) && (nState & (MF_GRAYED | MF_DISABLED)) != 0;
}

} // namespace

void CKTKRibbonBar::AddCaptionButton(int nId, BOOL bVisible, BOOL bEnabled, CRect& rcArea)
{
    CKTKRibbonBarControlCaptionButton* pButton = FindCaptionButton(m_pControls, nId);
    if (!pButton && bVisible) {
        pButton = new CKTKRibbonBarControlCaptionButton(GetFrameHook());
        m_pControls->AddControl(pButton);
        pButton->SetID(nId);
        pButton->SetCaption(CString());
        if (CKTKControlAction* pAction = pButton->GetAction()) {
            pAction->SetCaption(CString());
            pAction->m_strDescriptionText.Empty();
        }
        pButton->SetTooltip(SystemMenuText(GetSite(), nId));
    }
    if (!pButton)
        return;
    if (!bVisible) {
        m_pControls->Remove(pButton);
        return;
    }
    const int nSize = rcArea.Height();
    pButton->SetRect(CRect(rcArea.right - nSize, rcArea.top, rcArea.right, rcArea.bottom));
    rcArea.right -= nSize;
    pButton->SetEnabled(bEnabled);
}

void CKTKRibbonBar::RepositionCaptionButtons()
{
    CKTKCommandBarsFrameHook* pFrameHook = GetFrameHook();
    CWnd* pSite = GetSite();
    if (!pFrameHook || !pSite || !pSite->GetSafeHwnd())
        return;

    CRect rcCollision = m_rcQuickAccess;
    if (m_bShowQuickAccess && !m_bShowQuickAccessBelow) {
        rcCollision.right = GetQuickAccessEnd();
        m_rcHeader.left = rcCollision.right;
    } else if (m_pControlSystemButton) {
        m_rcHeader.left += kSystemButtonRoom;
        rcCollision = m_pControlSystemButton->GetRect();
    } else {
        m_rcHeader.left += kNoSystemButtonRoom;
        rcCollision.SetRectEmpty();
    }

    const DWORD dwStyle = pSite->GetStyle();
    const BOOL bToolWindow = (pSite->GetExStyle() & WS_EX_TOOLWINDOW) != 0;
    const BOOL bMaximized = (dwStyle & WS_MAXIMIZE) != 0;
    const BOOL bHasMax = (dwStyle & WS_MAXIMIZEBOX) != 0;
    const BOOL bHasMin = (dwStyle & WS_MINIMIZEBOX) != 0;
    // A maximized MDI child leaves its buttons to the frame's menu.
    const BOOL bMaximizedChild = bMaximized && (dwStyle & WS_CHILD);
    const BOOL bSysMenu = (dwStyle & WS_SYSMENU) && !bMaximizedChild;
    m_rcHeader.top += GetDwmBorderHeight();
    m_rcHeader.bottom -= kCaptionButtonsBottomGap;
    const BOOL bComposited = pFrameHook->IsDwmEnabled();

    const BOOL bMinMax = !bToolWindow && bSysMenu && (bHasMax || bHasMin);
    const BOOL bCloseEnabled = !(bSysMenu && !bToolWindow && IsCloseDisabled(pSite));

    const int nRight = m_rcHeader.right;
    AddCaptionButton(SC_CLOSE, !bComposited && bSysMenu, bCloseEnabled, m_rcHeader);
    AddCaptionButton(SC_RESTORE, !bComposited && bMinMax && bMaximized, bHasMax, m_rcHeader);
    AddCaptionButton(SC_MAXIMIZE, !bComposited && bMinMax && !bMaximized, bHasMax, m_rcHeader);
    AddCaptionButton(SC_MINIMIZE, !bComposited && bMinMax, bHasMin, m_rcHeader);
    if (bComposited)
        m_rcHeader.right -= kGlassButtonsWidth;

    // Centred over the whole frame: as much room on the left as the
    // buttons took on the right.
    CRect rcTitle(nRight - m_rcHeader.right, m_rcHeader.top, m_rcHeader.right, m_rcHeader.bottom);
    pSite->GetWindowText(m_strCaptionText);
    CSize szText(0, 0);
    {
        CClientDC dc(this);
        CKTKFramePaintManager* pFramePaintManager = pFrameHook->GetFramePaintManager();
        CKTKFontDC font(&dc, pFramePaintManager ? pFramePaintManager->GetCaptionFont() : nullptr);
        szText = dc.GetTextExtent(m_strCaptionText);
    }
    int nTextWidth = std::min(static_cast<int>(szText.cx) + kTitlePadding, rcTitle.Width());
    int nLeft = rcTitle.left + (rcTitle.Width() - nTextWidth) / 2;
    // The collision is tested before the title is kept inside the caption
    // area: kept inside first, it could never meet the quick-access bar.
    CRect rcOverlap;
    if (rcOverlap.IntersectRect(CRect(nLeft, rcTitle.top, nLeft + nTextWidth, rcTitle.bottom), rcCollision)) {
        nTextWidth = std::min(nTextWidth, m_rcHeader.Width());
        nLeft = m_rcHeader.left + (m_rcHeader.Width() - nTextWidth) / 2;
    }
    nLeft = std::max<int>(nLeft, m_rcHeader.left);
    int nRightEdge = nLeft + nTextWidth;
    nRightEdge = std::min<int>(nRightEdge, m_rcHeader.right);
    m_rcCaptionText.SetRect(nLeft, rcTitle.top, nRightEdge, rcTitle.bottom);
}
