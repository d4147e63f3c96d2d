// Alt on the ribbon: Alt alone enters the ribbon with its keyboard tips,
// Alt with a digit runs a quick-access command, Alt with a tab's mnemonic
// opens that tab from the keyboard.

#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/HeldReference.h"
#include "toolkit/commandbars/KeyCharacters.h"
#include "toolkit/ribbon/RibbonBar.h"
#include "toolkit/ribbon/RibbonControlTab.h"
#include "toolkit/ribbon/RibbonTab.h"

namespace {

// The tab whose caption's mnemonic the key types, else -1.
int FindMnemonicTab(const CKTKRibbonBar* pRibbonBar, UINT nKey)
{
    for (int i = 0; i < pRibbonBar->GetTabCount(); ++i) {
        CKTKRibbonTab* pTab = pRibbonBar->GetTab(i);
        if (!pTab->IsVisible() || !pTab->IsEnabled())
            continue;
        const CString strCaption = pTab->GetCaption();
        const int nPos = KTKFindMnemonicPos(strCaption);
        if (nPos >= 0 && nPos + 1 < strCaption.GetLength() && KTKIsKeyForCharacter(strCaption[nPos + 1], nKey))
            return i;
    }
    return -1;
}

} // namespace

BOOL CKTKRibbonBar::TranslateAltKey(UINT nKey)
{
    // Ctrl+Alt types characters (AltGr); it never enters the ribbon.
    if (::GetKeyState(VK_CONTROL) < 0 || !m_pCommandBars)
        return FALSE;
    // Closing popups and entering the ribbon run site code, which may
    // delete the ribbon: the key is taken, and the ribbon touched no more.
    const std::shared_ptr<const bool> pAlive = m_lifeFlag.Watch();
    CKTKCommandBarsCollection* pCommandBars = m_pCommandBars;
    // The site refused the entry, or let the ribbon go as it heard of it:
    // the tip level the key set goes with the entry.
    auto isRefused = [&] {
        if (*pAlive && m_nTrackingMode)
            return false;
        pCommandBars->HideKeyboardTips();
        return true;
    };

    if (nKey == VK_MENU && GetTabCount() > 0) {
        pCommandBars->ClosePopups();
        if (!*pAlive)
            return TRUE;
        pCommandBars->ShowKeyboardCues(TRUE);
        // The level holds also when the option shows no tips.
        pCommandBars->SetKeyboardTipsLevel(1);
        if (m_bMinimized) {
            SetTrackingMode(TRUE, TRUE, TRUE);
            if (isRefused())
                return TRUE;
        } else {
            SetTrackingMode(TRUE, FALSE, TRUE);
            if (isRefused())
                return TRUE;
            // With the tab row hidden the strip cannot take the selection:
            // the first control does.
            SetSelected(m_bTabsVisible ? m_pControlTab->GetIndex() : 0, TRUE);
            if (!*pAlive)
                return TRUE;
            m_pControlTab->SetFocused(TRUE);
        }
        if (*pAlive && m_nTrackingMode)
            pCommandBars->ShowKeyboardTips(this, 1);
        return TRUE;
    }

    if (nKey >= '1' && nKey <= '9') {
        CKTKControl* pControl = GetVisibleQuickAccessAt(static_cast<int>(nKey - '1'));
        if (pControl && pControl->GetEnabled()) {
            // The site may also take the control off the bar meanwhile: its
            // index then points at another control, or at none.
            const CKTKHeldReference holdControl(pControl);
            auto isGone = [&] { return !*pAlive || pControl->GetParent() != this; };
            pCommandBars->ClosePopups();
            if (isGone())
                return TRUE;
            pCommandBars->ShowKeyboardCues(TRUE);
            pCommandBars->SetKeyboardTipsLevel(2);
            SetTrackingMode(TRUE, FALSE, TRUE);
            if (isRefused() || isGone())
                return TRUE;
            SetSelected(pControl->GetIndex(), TRUE);
            if (isGone())
                return TRUE;
            pControl->ExecuteKeyboardTip();
            return TRUE;
        }
    }

    const int nTab = FindMnemonicTab(this, nKey);
    if (nTab == -1)
        return FALSE;
    if (!m_nTrackingMode) {
        pCommandBars->ClosePopups();
        if (!*pAlive)
            return TRUE;
    }
    pCommandBars->ShowKeyboardCues(TRUE);
    pCommandBars->SetKeyboardTipsLevel(1);
    EnterTabByKeyboard(nTab);
    isRefused();
    return TRUE;
}
