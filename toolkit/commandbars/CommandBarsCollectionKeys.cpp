// Keyboard access through the collection: Alt and its underlines, mnemonic
// letters of the tracking bar or the menu bar, and moving between bars.

#include "toolkit/commandbars/CommandBarsCollection.h"

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/HeldReference.h"
#include "toolkit/commandbars/KeyCharacters.h"
#include "toolkit/commandbars/MouseManager.h"

namespace {

// "KeyboardCuesUse" bits.
constexpr DWORD kCuesAnyVisibleBar = 1;
constexpr DWORD kCuesMnemonicsOff = 2;
constexpr DWORD kCuesNoFirstLetter = 4;

} // namespace

void CKTKCommandBarsCollection::ShowKeyboardCues(BOOL bShow)
{
    if (m_bCustomizeMode)
        bShow = TRUE;
    if (!m_bKeyboardCuesFollowSystem || m_bKeyboardCuesVisible == bShow)
        return;
    m_bKeyboardCuesVisible = bShow;
    RedrawTrackingBars();
}

void CKTKCommandBarsCollection::RedrawTrackingBars()
{
    for (int i = 0; i < GetCount(); i++)
        if (m_arrBars[i]->IsDisplayed())
            m_arrBars[i]->Redraw();
    // Popups belong to no list of the collection: the tracked ones.
    CKTKMouseManager::CTrackArray& tracked = GetMouseManager()->GetTrackArray();
    for (INT_PTR i = 0; i < tracked.GetSize(); i++)
        if (FindIndex(tracked[i]) == -1 && tracked[i]->GetSafeHwnd())
            tracked[i]->Redraw();
}

CKTKControl* CKTKCommandBarsCollection::GetNextMnemonicControl(CKTKControls*& pControls, int nIndex) const
{
    const int nNext = pControls->GetNext(nIndex, 1, TRUE, FALSE, TRUE);
    if (!(m_pOptions->nKeyboardCuesUse & kCuesAnyVisibleBar) || (nNext != -1 && nNext > nIndex))
        return pControls->GetAt(nNext);
    // Wrapped: on through the next visible bars.
    int nBar = FindIndex(pControls->GetParent());
    for (int nVisited = 0; nVisited < GetCount(); nVisited++) {
        nBar = GetNextVisibleBar(nBar, 1);
        if (nBar == -1)
            return nullptr;
        CKTKControls* pNextControls = m_arrBars[nBar]->GetControls();
        if (CKTKControl* pControl = pNextControls->GetAt(pNextControls->GetNext(-1, 1, TRUE, FALSE, TRUE))) {
            pControls = pNextControls;
            return pControl;
        }
    }
    return nullptr;
}

CKTKControl* CKTKCommandBarsCollection::FindMnemonicControl(CKTKCommandBar* pBar, UINT nKey, BOOL& bAmbiguous)
{
    bAmbiguous = FALSE;
    CKTKControls* pControls = pBar->GetControls();
    CKTKControl* pFirst = GetNextMnemonicControl(pControls, pBar->GetSelected());
    CKTKControl* pExplicit = nullptr;
    CKTKControl* pFirstLetter = nullptr;
    BOOL bFirstLetterAmbiguous = FALSE;
    const BOOL bFirstLetters = !(m_pOptions->nKeyboardCuesUse & kCuesNoFirstLetter);
    // Every control once at most, even when the walk through the visible
    // bars never comes back to a hidden starting bar.
    int nLeft = pBar->GetControls()->GetCount();
    for (int i = 0; i < GetCount(); i++)
        nLeft += m_arrBars[i]->GetControls()->GetCount();
    for (CKTKControl* pControl = pFirst; pControl && nLeft-- > 0;) {
        const CString strCaption = pControl->GetCaption();
        if (pControl->IsCaptionVisible() && !strCaption.IsEmpty() && pControl->GetEnabled() &&
            !(pControl->GetFlags() & ktkFlagSkipFocus) && !pControl->IsMnemonicExcluded()) {
            BOOL bExplicit = FALSE;
            const WCHAR ch = KTKGetMnemonicChar(strCaption, bExplicit);
            CKTKCommandBar* pParent = pControl->GetParent() ? pControl->GetParent() : pBar;
            if (bExplicit && KTKIsKeyForCharacter(ch, nKey)) {
                if (pExplicit) {
                    bAmbiguous = TRUE;
                    return pExplicit;
                }
                pExplicit = pControl;
            } else if (!bExplicit && bFirstLetters &&
                       (pParent->GetType() == ktkBarTypeMenuBar || pParent->GetTrackingMode()) &&
                       KTKIsKeyForCharacter(ch, nKey)) {
                if (pFirstLetter)
                    bFirstLetterAmbiguous = TRUE;
                else
                    pFirstLetter = pControl;
            }
        }
        pControl = GetNextMnemonicControl(pControls, pControl->GetIndex());
        if (pControl == pFirst)
            break;
    }
    if (pExplicit)
        return pExplicit;
    bAmbiguous = bFirstLetterAmbiguous;
    return pFirstLetter;
}

BOOL CKTKCommandBarsCollection::TranslateMnemonic(UINT nKey)
{
    if (m_pOptions->nKeyboardCuesUse == kCuesMnemonicsOff)
        return FALSE;
    const BOOL bKeypad = nKey >= VK_NUMPAD0 && nKey <= VK_NUMPAD9;
    if (bKeypad && !m_pOptions->bUseNumpadMnemonics)
        return FALSE;
    if (!bKeypad && (::MapVirtualKeyW(nKey, MAPVK_VK_TO_CHAR) & 0xFFFF) == 0)
        return FALSE;

    CKTKCommandBar* pBar = nullptr;
    for (int i = 0; i < GetCount() && !pBar; i++)
        if (m_arrBars[i]->GetTrackingMode())
            pBar = m_arrBars[i];
    if (!pBar) {
        CKTKCommandBar* pMenuBar = GetMenuBar();
        if (pMenuBar && pMenuBar->IsDisplayed())
            pBar = pMenuBar;
    }
    if (!pBar && (m_pOptions->nKeyboardCuesUse & kCuesAnyVisibleBar))
        pBar = GetAt(GetNextVisibleBar(-1, 1));
    if (!pBar)
        return FALSE;
    if (pBar->ProcessMnemonic(nKey))
        return TRUE;

    BOOL bAmbiguous = FALSE;
    CKTKControl* pControl = FindMnemonicControl(pBar, nKey, bAmbiguous);
    if (!pControl || !pControl->GetParent())
        return FALSE;
    CKTKCommandBar* pTarget = pControl->GetParent();
    {
        // Closing popups and starting the tracking run site code, which may
        // delete the bar or take the control off it: the key is spent then.
        const CKTKHeldReference holdControl(pControl);
        auto isGone = [&] { return holdControl.IsLast() || pControl->GetParent() != pTarget; };
        const BOOL bTracking = pTarget->GetTrackingMode();
        if (!bTracking)
            ClosePopups();
        if (isGone())
            return TRUE;
        ShowKeyboardCues(TRUE);
        m_nKeyboardTipsLevel = 1;
        // A refused entry is no keyboard entry: its tip level goes.
        if (!pTarget->SetTrackingMode(TRUE, FALSE, TRUE) && !bTracking) {
            HideKeyboardTips();
            return TRUE;
        }
        if (isGone())
            return TRUE;
        pTarget->SetSelected(pControl->GetIndex(), TRUE);
        if (isGone())
            return TRUE;
    }
    if (!bAmbiguous)
        pControl->ExecuteKeyboardTip();
    return TRUE;
}

BOOL CKTKCommandBarsCollection::SelectBar(CKTKCommandBar* pBar, int nDirection)
{
    if (nDirection) {
        if (GetCount() < 2)
            return FALSE;
        CKTKCommandBar* pNext = GetAt(GetNextVisibleBar(FindIndex(pBar), nDirection));
        if (!pNext || pNext == pBar)
            return FALSE;
        pBar = pNext;
    }
    if (!pBar)
        return FALSE;
    {
        // Closing popups runs site code, which may delete the bar: none is
        // selected then.
        const CKTKHeldReference holdBar(pBar);
        ClosePopups();
        if (holdBar.IsLast())
            return FALSE;
    }
    ShowKeyboardCues(TRUE);
    m_nKeyboardTipsLevel = 1;
    // The site told may refuse the tracking, or let the bar go: a refused
    // entry is no keyboard entry, and its tip level goes.
    const BOOL bTracking = pBar->GetTrackingMode();
    if (!pBar->SetTrackingMode(TRUE, FALSE, TRUE) && !bTracking) {
        HideKeyboardTips();
        return FALSE;
    }
    const BOOL bSkipTemporary = pBar->GetType() == ktkBarTypeMenuBar;
    pBar->SetSelected(pBar->GetControls()->GetNext(-1, 1, TRUE, bSkipTemporary, TRUE), TRUE);
    return TRUE;
}
