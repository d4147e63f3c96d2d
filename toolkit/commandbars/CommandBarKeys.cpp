// Keys of a tracking bar: the site's look at the key, focused controls,
// arrow navigation between and into controls, and mnemonic letters.

#include "toolkit/commandbars/CommandBar.h"

#include <cstdlib>

#include "framework/FrameWnd.h"
#include "toolkit/commandbars/CommandBarMessages.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/commandbars/ControlCustom.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/HeldReference.h"
#include "toolkit/commandbars/KeyCharacters.h"

namespace {

BOOL IsKeyDown(int nKey)
{
    return ::GetKeyState(nKey) < 0;
}

BOOL IsEnabledPopup(const CKTKControl* pControl)
{
    return pControl && pControl->IsKindOf(RUNTIME_CLASS(CKTKControlPopup)) && pControl->GetEnabled();
}

// Tells the control it is selected from the keyboard. FALSE when the site,
// told, took it off its bar (or deleted the bar with it).
BOOL TellKeyboardSelection(CKTKControl* pControl)
{
    CKTKCommandBar* pBar = pControl->GetParent();
    const CKTKHeldReference holdControl(pControl);
    pControl->OnSetSelected(2);
    return !holdControl.IsLast() && pControl->GetParent() == pBar;
}

} // namespace

BOOL CKTKCommandBar::IsLayoutRTL() const
{
    return m_hWnd && (GetExStyle() & (WS_EX_LAYOUTRTL | WS_EX_RTLREADING)) != 0;
}

BOOL CKTKCommandBar::IsSiteInHelpMode() const
{
    const auto* pFrame = dynamic_cast<const CFrameWnd*>(GetSite());
    return pFrame && pFrame->m_bHelpMode;
}

int CKTKCommandBar::OnHookKeyDown(UINT nChar, LPARAM lParam)
{
    if (IsCustomizeMode() || IsSiteInHelpMode())
        return 2;
    if (m_nKeyLock > 0)
        return 1;

    CWnd* pSite = GetSite();
    if (pSite && pSite->GetSafeHwnd()) {
        KTK_TRACKINGKEY key{nChar, lParam};
        InternalAddRef();
        pSite->SendMessage(WM_KTK_TRACKINGKEY, reinterpret_cast<WPARAM>(&key), reinterpret_cast<LPARAM>(this));
        // The site may have destroyed the bar; then the key is spent.
        if (InternalRelease() == 0)
            return 1;
        nChar = key.nChar;
    }

    CKTKControl* pSelected = m_pControls->GetAt(m_nSelected);
    if (pSelected && pSelected->IsFocused()) {
        // The focused control may tell the site, which may delete the bar:
        // then the key is spent.
        const CKTKHeldReference holdBar(this);
        const int nResult = pSelected->OnHookKeyDown(nChar, lParam);
        if (nResult == 1 || nResult == 2)
            return nResult;
        if (holdBar.IsLast())
            return 1;
    }
    if (!m_hWnd)
        return 1;

    const HWND hWndFocus = ::GetFocus();
    const BOOL bFocusInChild = hWndFocus && hWndFocus != m_hWnd && ::IsChild(m_hWnd, hWndFocus);
    const BOOL bHorizontal = m_barPosition == ktkBarTop || m_barPosition == ktkBarBottom ||
                             m_barPosition == ktkBarFloating || IsPopupToolBar();
    const BOOL bRTL = IsLayoutRTL();

    switch (nChar) {
    case VK_TAB: {
        // A hosted window that holds the focus moves it itself.
        if (auto* pCustom = dynamic_cast<CKTKControlCustom*>(m_pControls->GetAt(m_nSelected))) {
            const HWND hWndControl = pCustom->GetControl();
            if (hWndControl && hWndFocus && (hWndFocus == hWndControl || ::IsChild(hWndControl, hWndFocus)))
                return 2;
        }
        // Moving on closes popups and takes the focus from a control, which
        // tells the site; it may delete the bar: then the key is spent.
        const CKTKHeldReference holdBar(this);
        CKTKCommandBar* pRoot = GetRootParent();
        if (IsKeyDown(VK_CONTROL) && pRoot->IsToolBarKind() && pRoot->GetCommandBars()) {
            const BOOL bTracking = m_nTrackingMode != 0;
            if (pRoot->GetCommandBars()->SelectBar(pRoot, IsKeyDown(VK_SHIFT) ? -1 : 1))
                return 1;
            // A move to a bar that went or refused has closed the popups,
            // and this bar's tracking with them: the key is spent there.
            if (bTracking && !holdBar.IsLast() && !m_nTrackingMode)
                return 1;
        }
        if (holdBar.IsLast())
            return 1;
        ProcessNavigationKey(IsKeyDown(VK_SHIFT) ? 1 : 0);
        if (holdBar.IsLast())
            return 1;
        // The control the selection moved to takes the focus when it can.
        if (CKTKControl* pControl = m_pControls->GetAt(m_nSelected))
            if (pControl->IsFocusable())
                pControl->SetFocused(TRUE);
        return 1;
    }
    case VK_RETURN:
        ProcessNavigationKey(5);
        return 1;
    case VK_ESCAPE:
        ProcessNavigationKey(4);
        return 1;
    default:
        break;
    }
    if (nChar == VK_SPACE && m_barType == ktkBarTypeMenuBar) {
        ProcessNavigationKey(10);
        return 1;
    }
    if (bFocusInChild)
        return 2;

    switch (nChar) {
    case VK_HOME:
        ProcessNavigationKey(6);
        return 1;
    case VK_END:
        ProcessNavigationKey(7);
        return 1;
    case VK_LEFT:
        ProcessNavigationKey(bHorizontal ? (bRTL ? 9 : 8) : (bRTL ? 3 : 2));
        return 1;
    case VK_RIGHT:
        ProcessNavigationKey(bHorizontal ? (bRTL ? 8 : 9) : (bRTL ? 2 : 3));
        return 1;
    case VK_UP:
        ProcessNavigationKey(bHorizontal ? 2 : 1);
        return 1;
    case VK_DOWN:
        ProcessNavigationKey(bHorizontal ? 3 : 0);
        return 1;
    default:
        break;
    }

    // Keys typing no character (Shift and Ctrl among them) end here.
    if ((::MapVirtualKeyW(nChar, MAPVK_VK_TO_CHAR) & 0xFFFF) == 0)
        return 1;
    if (GetKeyboardTipLevel() && !IsKeyDown(VK_CONTROL)) {
        TypeKeyboardTipChar(nChar);
        return 1;
    }
    if (IsToolBarKind() && m_pCommandBars && m_pCommandBars->TranslateMnemonic(nChar))
        return 1;
    if (!IsKeyDown(VK_CONTROL)) {
        BOOL bAmbiguous = FALSE;
        const int nIndex = FindMnemonicControl(nChar, bAmbiguous);
        if (CKTKControl* pControl = m_pControls->GetAt(nIndex)) {
            // The site told of the selection may take the control off the
            // bar or delete the bar: the key is spent then.
            const CKTKHeldReference holdBar(this);
            const CKTKHeldReference holdControl(pControl);
            SetSelected(nIndex, 2);
            if (holdBar.IsLast() || holdControl.IsLast() || pControl->GetParent() != this)
                return 1;
            if (!bAmbiguous)
                pControl->ExecuteKeyboardTip();
            return 1;
        }
    }
    BeepUnmatchedKey();
    return 1;
}

int CKTKCommandBar::FindMnemonicControl(UINT nKey, BOOL& bAmbiguous) const
{
    bAmbiguous = FALSE;
    const int nStart = m_pControls->GetNext(m_nSelected, 1, TRUE, FALSE, TRUE);
    if (nStart == -1)
        return -1;
    int nExplicit = -1;
    int nFirstLetter = -1;
    BOOL bFirstLetterAmbiguous = FALSE;
    int nIndex = nStart;
    do {
        const CKTKControl* pControl = m_pControls->GetAt(nIndex);
        const CString strCaption = pControl->GetCaption();
        if (pControl->GetEnabled() && !strCaption.IsEmpty() && !pControl->IsMnemonicExcluded()) {
            BOOL bExplicit = FALSE;
            const WCHAR ch = KTKGetMnemonicChar(strCaption, bExplicit);
            if (ch && KTKIsKeyForCharacter(ch, nKey)) {
                if (bExplicit) {
                    if (nExplicit != -1) {
                        bAmbiguous = TRUE;
                        return nExplicit;
                    }
                    nExplicit = nIndex;
                } else if (nFirstLetter == -1) {
                    nFirstLetter = nIndex;
                } else {
                    bFirstLetterAmbiguous = TRUE;
                }
            }
        }
        nIndex = m_pControls->GetNext(nIndex, 1, TRUE, FALSE, TRUE);
    } while (nIndex != -1 && nIndex != nStart);
    if (nExplicit != -1)
        return nExplicit;
    bAmbiguous = bFirstLetterAmbiguous;
    return nFirstLetter;
}

void CKTKCommandBar::ProcessNavigationKey(int nCode)
{
    // Closing popups and selecting, opening and running controls tell the
    // site, which may delete this bar or take the control off it: nothing
    // of either is used once it went.
    const CKTKHeldReference holdBar(this);
    if (nCode == 10) {
        // Space on a menu bar: the window menu of the site.
        if (m_barType != ktkBarTypeMenuBar)
            return;
        if (m_pCommandBars)
            m_pCommandBars->ClosePopups();
        else
            OnTrackingLost();
        if (holdBar.IsLast())
            return;
        if (CWnd* pSite = GetSite(); pSite && pSite->GetSafeHwnd())
            pSite->PostMessage(WM_SYSCOMMAND, SC_KEYMENU, L' ');
        return;
    }
    if (nCode == 8)
        nCode = 1;
    else if (nCode == 9)
        nCode = 0;
    if (nCode == 0 || nCode == 1)
        HideKeyboardTips();

    CKTKControl* pSelected = m_pControls->GetAt(m_nSelected);
    const BOOL bPopupToolBar = IsPopupToolBar();
    if (bPopupToolBar && pSelected && m_nPopuped == m_nSelected) {
        if (nCode == 0)
            return;
        if (nCode == 1)
            nCode = 2;
    }
    if (nCode == 2 && m_nPopuped == -1 && IsEnabledPopup(pSelected) && (bPopupToolBar || !GetParentBar()))
        nCode = 3;
    if ((nCode == 2 || nCode == 3) && m_nPopuped == -1 && (bPopupToolBar || m_barPosition == ktkBarFloating) &&
        !IsEnabledPopup(pSelected)) {
        SelectInNextRow(nCode == 3 ? 1 : -1);
        return;
    }

    switch (nCode) {
    case 0:
    case 1: {
        // With a popup open, the neighbouring control of a horizontal bar
        // opens its popup in turn, as menus do.
        const BOOL bPopupOpen = m_nPopuped != -1 && IsToolBarKind() && !IsVerticalPosition();
        SetSelected(m_pControls->GetNext(m_nSelected, nCode == 0 ? 1 : -1, TRUE, FALSE, TRUE), 2);
        if (holdBar.IsLast())
            return;
        if (bPopupOpen && m_nPopuped != m_nSelected && IsEnabledPopup(m_pControls->GetAt(m_nSelected)))
            SetPopupedControl(m_nSelected, TRUE);
        break;
    }
    case 2:
        if (m_nPopuped != -1) {
            SetPopupedControl(-1);
            if (!holdBar.IsLast())
                SetTrackingMode(1, FALSE, FALSE);
        }
        break;
    case 3:
        if (pSelected && m_nPopuped != m_nSelected && TellKeyboardSelection(pSelected) && !holdBar.IsLast())
            SetPopupedControl(m_nSelected, FALSE);
        break;
    case 4:
        if (const int nLevel = GetKeyboardTipLevel(); nLevel >= 2) {
            m_pCommandBars->ShowKeyboardTips(this, nLevel - 1);
            break;
        }
        if (CKTKCommandBar* pParent = GetParentBar())
            pParent->SetTrackingMode(1, FALSE, FALSE);
        SetTrackingMode(FALSE);
        break;
    case 5:
        if (pSelected && TellKeyboardSelection(pSelected) && !holdBar.IsLast())
            pSelected->OnClick(TRUE, CPoint(0, 0));
        break;
    case 6:
        SetSelected(m_pControls->GetNext(-1, 1, TRUE, FALSE, TRUE), 2);
        break;
    case 7:
        SetSelected(m_pControls->GetNext(-1, -1, TRUE, FALSE, TRUE), 2);
        break;
    default:
        break;
    }
}

void CKTKCommandBar::SelectInNextRow(int nDirection)
{
    CKTKControl* pSelected = m_pControls->GetAt(m_nSelected);
    const int nMode = nDirection > 0 ? 2 : 3;
    if (!pSelected) {
        SetSelected(m_pControls->GetNext(-1, nDirection, TRUE, FALSE, TRUE), 2);
        return;
    }
    const CRect rcSelected = pSelected->GetRect();
    // Walk to the first control of another row, one lap at most: a
    // selected control the walk skips (one the mouse selected) never comes
    // round again.
    int nIndex = m_nSelected;
    int nStepsLeft = m_pControls->GetCount();
    do {
        nIndex = m_pControls->GetNext(nIndex, nDirection, TRUE, FALSE, TRUE);
        if (nIndex == -1 || nIndex == m_nSelected || nStepsLeft-- == 0)
            return;
    } while (m_pControls->GetAt(nIndex)->GetRect().top == rcSelected.top);
    // In that row, the control whose left edge is nearest.
    const int nRowTop = m_pControls->GetAt(nIndex)->GetRect().top;
    int nBest = nIndex;
    int nBestDistance = std::abs(m_pControls->GetAt(nIndex)->GetRect().left - rcSelected.left);
    for (int nNext = m_pControls->GetNext(nIndex, nDirection, TRUE, FALSE, TRUE);
         nNext != -1 && nNext != m_nSelected && nNext != nIndex;
         nNext = m_pControls->GetNext(nNext, nDirection, TRUE, FALSE, TRUE)) {
        const CRect rc = m_pControls->GetAt(nNext)->GetRect();
        if (rc.top != nRowTop)
            break;
        const int nDistance = std::abs(rc.left - rcSelected.left);
        if (nDistance < nBestDistance) {
            nBest = nNext;
            nBestDistance = nDistance;
        }
    }
    SetSelected(nBest, nMode);
}
