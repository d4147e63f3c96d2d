// A bar's keyboard tips: the tips of its controls and of the other bars,
// typing their letters and running a completed tip.

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/KeyCharacters.h"
#include "toolkit/commandbars/KeyboardTip.h"

namespace {
// Controls skipped by keyboard navigation and keyboard tips.
constexpr DWORD kFlagNoKeyboard = 0x2;
} // namespace

// Adds tips to the collection's shared array: one for each control of this bar that qualifies and,
// for a bar without a parent, one for each other displayed bar. Nothing is cleared first.
void CKTKCommandBar::CreateKeyboardTips()
{
    if (!m_pCommandBars)
        return;
    CKTKCommandBarsCollection::CKeyboardTipArray& tips = m_pCommandBars->GetKeyboardTips();
    for (int i = 0; i < m_pControls->GetCount(); i++) {
        CKTKControl* pControl = m_pControls->GetAt(i);
        const CString strCaption = pControl->GetCaption();
        if (!pControl->IsVisible() || strCaption.IsEmpty() || (pControl->GetFlags() & kFlagNoKeyboard) ||
            pControl->GetType() == ktkControlGallery)
            continue;
        const CRect rc = pControl->GetRect();
        // The tip sits 12 right of the control's left edge and 11 above its bottom: a control from
        // (100, 10) to (140, 40) gives (112, 29). A disabled control gets a tip too, and typing it
        // only beeps.
        auto* pTip = new CKTKCommandBarKeyboardTip(m_pCommandBars, pControl, strCaption,
                                                   CPoint(rc.left + 12, rc.bottom - 11), 0, pControl->GetEnabled());
        pTip->m_strTip = pControl->GetKeyboardTip();
        tips.Add(pTip);
    }
    // A popup opened from another bar shows just the tips of its own controls.
    if (GetParentBar())
        return;
    for (int i = 0; i < m_pCommandBars->GetCount(); i++) {
        CKTKCommandBar* pBar = m_pCommandBars->GetAt(i);
        if (pBar == this || !pBar->IsDisplayed())
            continue;
        CRect rc;
        pBar->GetWindowRect(&rc);
        tips.Add(new CKTKCommandBarKeyboardTip(m_pCommandBars, pBar, pBar->GetTitle(), rc.TopLeft(), 0, TRUE));
    }
}

int CKTKCommandBar::GetKeyboardTipLevel() const
{
    // A level of 0 also means that another bar owns the tips. A level above 0 proves that the
    // collection exists, which TypeKeyboardTipChar relies on.
    return m_pCommandBars && m_pCommandBars->GetKeyboardTipsBar() == this ? m_pCommandBars->GetKeyboardTipsLevel() : 0;
}

void CKTKCommandBar::HideKeyboardTips()
{
    if (m_pCommandBars && m_pCommandBars->GetKeyboardTipsBar() == this)
        m_pCommandBars->HideKeyboardTips();
}

void CKTKCommandBar::HideKeyboardTipsForBar()
{
    if (!m_pCommandBars || !m_pCommandBars->GetKeyboardTipsBar())
        return;
    // This reaches further than HideKeyboardTips: the tips also go when another bar shows them and
    // one of them targets this bar.
    BOOL bTarget = m_pCommandBars->GetKeyboardTipsBar() == this;
    CKTKCommandBarsCollection::CKeyboardTipArray& tips = m_pCommandBars->GetKeyboardTips();
    for (INT_PTR i = 0; i < tips.GetSize() && !bTarget; i++)
        bTarget = tips[i]->m_pTarget == this;
    if (bTarget)
        m_pCommandBars->HideKeyboardTips();
}

void CKTKCommandBar::TypeKeyboardTipChar(UINT nKey)
{
    CKTKCommandBarsCollection::CKeyboardTipArray& tips = m_pCommandBars->GetKeyboardTips();
    const int nTyped = m_pCommandBars->GetKeyboardTipsTyped();
    CKTKCommandBarKeyboardTip* pMatch = nullptr;
    // Only the next letter is compared: with one letter typed, that is m_strTip[1]. The length
    // test comes first so that a shorter or empty tip is never indexed past its end. The first
    // match wins.
    for (INT_PTR i = 0; i < tips.GetSize() && !pMatch; i++)
        if (tips[i]->m_strTip.GetLength() > nTyped && KTKIsKeyForCharacter(tips[i]->m_strTip[nTyped], nKey) &&
            CanRunKeyboardTip(tips[i]))
            pMatch = tips[i];
    if (!pMatch) {
        // Shift and Ctrl alone are no wrong letter, so they stay silent.
        if (nKey != VK_SHIFT && nKey != VK_CONTROL)
            BeepUnmatchedKey();
        return;
    }
    // The key completes the tip when it is its last letter. For a tip of two letters, nTyped 0
    // goes on to narrowing and nTyped 1 runs it.
    if (nTyped >= pMatch->m_strTip.GetLength() - 1) {
        if (pMatch->m_bEnabled)
            OnKeyboardTip(pMatch);
        else
            BeepUnmatchedKey();
        return;
    }
    // Only the tips starting with the letters typed so far stay.
    m_pCommandBars->NarrowKeyboardTips(pMatch->m_strTip.Left(nTyped + 1));
}

void CKTKCommandBar::OnKeyboardTip(CKTKCommandBarKeyboardTip* pTip)
{
    // The target is either a control or a bar, and the cast tells which. Nothing of the tip or
    // this bar is used after the control has run.
    if (auto* pControl = dynamic_cast<CKTKControl*>(pTip->m_pTarget)) {
        pControl->ExecuteKeyboardTip();
        return;
    }
    auto* pBar = dynamic_cast<CKTKCommandBar*>(pTip->m_pTarget);
    // Other kinds of bar are ignored. The step of 0 names the bar itself, where Ctrl+Tab passes 1
    // or -1 to move on from it.
    if (pBar && pBar->IsToolBarKind() && m_pCommandBars)
        m_pCommandBars->SelectBar(pBar, 0);
}
