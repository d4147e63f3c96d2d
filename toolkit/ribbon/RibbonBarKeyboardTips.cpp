// The ribbon's keyboard tips: digits over the quick-access commands,
// letters over the tabs and the system button (level 1), the groups of the
// selected tab (level 2), and what a completed tip does.

#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/KeyboardTip.h"
#include "toolkit/ribbon/RibbonBar.h"
#include "toolkit/ribbon/RibbonControlTab.h"
#include "toolkit/ribbon/RibbonControls.h"
#include "toolkit/ribbon/RibbonGroup.h"
#include "toolkit/ribbon/RibbonGroupButtons.h"
#include "toolkit/ribbon/RibbonTab.h"
#include "toolkit/ribbon/RibbonTypes.h"

namespace {

// Controls that keyboard navigation and tips skip.
constexpr DWORD kFlagNoKeyboard = 0x2;
// "1".."9", then "01".."09": later quick-access commands get no digits.
constexpr int kSingleDigitTips = 9;
constexpr int kDigitTips = 18;
// Tips hang this far above the bottom of quick-access commands and
// tab-row controls, and of tabs.
constexpr int kControlTipRise = 11;
constexpr int kTabTipRise = 9;
// Tab-row controls of a ribbon without tabs have their tip this far in.
constexpr int kTabRowTipIndent = 12;

// n counts from 1: 9 gives "9", 10 gives "01" and 18 gives "09". No tip is a lone "0", so no digit
// tip is the beginning of another and typed digits stay unambiguous.
CString DigitTipText(int n)
{
    CString strText;
    if (n <= kSingleDigitTips)
        strText.Format(L"%i", n);
    else
        strText.Format(L"0%i", n - kSingleDigitTips);
    return strText;
}

} // namespace

// A ribbon without a command bars collection shows its cues. With the keyboard tips option on, the
// cues are reported hidden; otherwise the collection decides.
BOOL CKTKRibbonBar::IsKeyboardCuesVisible() const
{
    if (!m_pCommandBars)
        return TRUE;
    if (m_pCommandBars->GetCommandBarsOptions()->bShowKeyboardTips)
        return FALSE;
    return m_pCommandBars->IsKeyboardCuesVisible();
}

// nPosition is zero-based and counts visible commands only: the && lowers it for a visible command
// and leaves it alone for a hidden one. With the second of three commands hidden, position 1 is
// the third. Past the last visible command the result is null.
CKTKControl* CKTKRibbonBar::GetVisibleQuickAccessAt(int nPosition) const
{
    for (int i = 0; i < m_pQuickAccessControls->GetCount(); ++i) {
        CKTKControl* pControl = m_pQuickAccessControls->GetAt(i);
        if (pControl->IsVisible() && nPosition-- == 0)
            return pControl;
    }
    return nullptr;
}

// Appends to the tip array of the command bars collection. Level 1 covers the bar itself; any
// other level goes to the groups of the selected tab. While the backstage view is visible no tips
// are made.
void CKTKRibbonBar::CreateKeyboardTips()
{
    if (!m_pCommandBars || IsBackstageViewVisible())
        return;
    if (m_pCommandBars->GetKeyboardTipsLevel() != 1) {
        CreateGroupsKeyboardTips(GetSelectedTab());
        return;
    }
    CKTKCommandBarsCollection::CKeyboardTipArray& tips = m_pCommandBars->GetKeyboardTips();

    // Each round searches the list again from its start, so the digits follow the visible order
    // without gaps. The first missing position ends the loop; disabled commands keep their digit
    // and pass their state on to the tip.
    for (int n = 1; n <= kDigitTips; ++n) {
        CKTKControl* pControl = GetVisibleQuickAccessAt(n - 1);
        if (!pControl)
            break;
        const CRect rc = pControl->GetRect();
        auto* pTip = new CKTKCommandBarKeyboardTip(m_pCommandBars, pControl, pControl->GetCaption(),
                                                   CPoint(rc.CenterPoint().x, rc.bottom - kControlTipRise),
                                                   ktkTipAlignCenterHorz, pControl->GetEnabled());
        pTip->m_strTip = DigitTipText(n);
        tips.Add(pTip);
    }

    if (m_bTabsVisible) {
        for (int i = 0; i < GetTabCount(); ++i) {
            CKTKRibbonTab* pTab = GetTab(i);
            // Disabled tabs are dropped here, which is why the tip below can be created with a
            // fixed TRUE for its enabled state.
            if (pTab->GetCaption().IsEmpty() || !pTab->IsVisible() || !pTab->IsEnabled())
                continue;
            const CRect rc = pTab->GetRect();
            auto* pTip = new CKTKCommandBarKeyboardTip(m_pCommandBars, pTab, pTab->GetCaption(),
                                                       CPoint(rc.CenterPoint().x, rc.bottom - kTabTipRise),
                                                       ktkTipAlignCenterHorz, TRUE);
            pTip->m_strTip = pTab->GetKeyboardTip();
            tips.Add(pTip);
        }
    }

    if (m_pControlSystemButton && m_pControlSystemButton->IsVisible()) {
        auto* pTip = new CKTKCommandBarKeyboardTip(m_pCommandBars, m_pControlSystemButton,
                                                   m_pControlSystemButton->GetCaption(),
                                                   m_pControlSystemButton->GetRect().CenterPoint(),
                                                   ktkTipAlignCenterHorz | ktkTipAlignCenterVert,
                                                   m_pControlSystemButton->GetEnabled());
        pTip->m_strTip = m_pControlSystemButton->GetKeyboardTip();
        tips.Add(pTip);
    }

    // Controls on the tab row get tips only in a ribbon that has no tabs at all. The count takes
    // in hidden tabs too, so hiding the tab row does not lead past this point.
    if (GetTabCount() > 0)
        return;
    for (int i = 0; i < m_pControls->GetCount(); ++i) {
        CKTKControl* pControl = m_pControls->GetAt(i);
        // Quick-access commands and the system button were dealt with above and would get a second
        // tip here. Controls inside a group belong to level 2.
        if (IsQuickAccessControl(pControl) || pControl == m_pControlSystemButton || pControl->GetRibbonGroup() ||
            !pControl->IsVisible() || pControl->GetCaption().IsEmpty() || (pControl->GetFlags() & kFlagNoKeyboard) ||
            pControl->GetType() == ktkControlGallery)
            continue;
        const CRect rc = pControl->GetRect();
        auto* pTip = new CKTKCommandBarKeyboardTip(m_pCommandBars, pControl, pControl->GetCaption(),
                                                   CPoint(rc.left + kTabRowTipIndent, rc.bottom - kControlTipRise),
                                                   0, pControl->GetEnabled());
        pTip->m_strTip = pControl->GetKeyboardTip();
        tips.Add(pTip);
    }
}

// nIndex is the index of the tab within the tab strip. The order matters: the tab is focused
// first, tracking has to be running before the tab control is selected, and the level 2 tips and
// the popup come last because they depend on the tab chosen here.
void CKTKRibbonBar::EnterTabByKeyboard(int nIndex)
{
    // The site hears of the new tab and of the tracking, and may delete the
    // ribbon meanwhile: it is touched no more then.
    const std::shared_ptr<const bool> pAlive = m_lifeFlag.Watch();
    SetFocusedTab(nIndex);
    if (!*pAlive)
        return;
    SetTrackingMode(TRUE, FALSE, TRUE);
    // Tracking may not have started, or may have ended again inside the call; without it there is
    // nothing to select or focus.
    if (!*pAlive || !m_nTrackingMode)
        return;
    // This index is the place of the whole tab control among the bar's controls, not the nIndex of
    // the tab.
    SetSelected(m_pControlTab->GetIndex(), TRUE);
    if (!*pAlive)
        return;
    m_pControlTab->SetFocused(TRUE);
    if (!*pAlive)
        return;
    // A minimized ribbon has no group row on the bar to put tips over, so level 2 is asked for
    // only when the groups are not minimized.
    if (!m_bMinimized && m_pCommandBars)
        m_pCommandBars->ShowKeyboardTips(this, 2);
    m_pControlTab->ShowGroupsPopup(TRUE);
}

// The target's runtime type decides: a tab is entered, a control is run, and a target that is
// neither is ignored.
void CKTKRibbonBar::OnKeyboardTip(CKTKCommandBarKeyboardTip* pTip)
{
    if (auto* pTab = dynamic_cast<CKTKRibbonTab*>(pTip->m_pTarget)) {
        EnterTabByKeyboard(pTab->GetIndex());
        return;
    }
    if (auto* pControl = dynamic_cast<CKTKControl*>(pTip->m_pTarget))
        RunControlKeyboardTip(pTip, pControl, TRUE);
}
