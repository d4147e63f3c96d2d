/*
 * Builds and tears down the ribbon's fixed controls, works out the heights of its caption, tab and
 * group rows, and decides which controls are shown or enabled. The tab strip holds the tabs and
 * the selection, while the controls of all groups sit in one list and are told apart by a hide
 * bit. A change of tab or minimized state therefore has to reach UpdateGroupControlsVisibility
 * before the bar is laid out again. The height methods build on one another and on the paint
 * manager, whose choice falls through three levels. Notices to the site are sent synchronously, so
 * its handlers run in the middle of these methods.
 */
#include "toolkit/ribbon/RibbonBar.h"

#include <algorithm>

#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsFrameHook.h"
#include "toolkit/ribbon/RibbonBackstageView.h"
#include "toolkit/ribbon/RibbonBarControls.h"
#include "toolkit/ribbon/RibbonControlTab.h"
#include "toolkit/ribbon/RibbonControls.h"
#include "toolkit/ribbon/RibbonGroup.h"
#include "toolkit/ribbon/RibbonGroupButtons.h"
#include "toolkit/ribbon/RibbonGroups.h"
#include "toolkit/ribbon/RibbonPaintManager.h"
#include "toolkit/ribbon/RibbonTab.h"
#include "toolkit/ribbon/RibbonTabContextHeaders.h"
#include "toolkit/ribbon/RibbonTypes.h"

namespace {

// The bar's Flags word: no document-menu switching, and the menu bar's
// 0x40 bit.
constexpr DWORD kRibbonBarFlags = 0x440;
// A hidden tab row still takes this much height.
constexpr int kHiddenTabsHeight = 2;
// What a group row adds to its controls and caption.
constexpr int kGroupsExtraHeight = 10;
// The group area is this many controls high.
constexpr int kGroupRows = 3;
// The bar asks its site to build it again.
constexpr UINT WM_KTK_RIBBONRESET = 10340;


} // namespace

CKTKRibbonBar::CKTKRibbonBar(CKTKCommandBarsCollection* pCommandBars)
    : CKTKMenuBar(pCommandBars)
    , m_pQuickAccessControls(new CKTKRibbonQuickAccessControls(this))
{
    auto* pControls = new CKTKRibbonControls;
    SetControls(pControls);
    // Gives up the constructor's own reference; the bar goes on using the list through
    // m_pControls.
    pControls->InternalRelease();

    // Needs the control list in place, and comes before the other additions so that the two scroll
    // buttons take the first positions.
    InitScrollableBar(this);

    m_pControlQuickAccess = new CKTKRibbonBarControlQuickAccessPopup;
    m_pControlQuickAccess->SetID(ktkIdRibbonQuickAccessCustomize);
    m_pControls->AddControl(m_pControlQuickAccess);
    m_pControlQuickAccessMore = new CControlQuickAccessMorePopup;
    m_pControlQuickAccessMore->SetID(ktkIdRibbonQuickAccessMore);
    // Shown by the layout only when quick-access commands do not fit.
    KTKSetRibbonHideFlag(m_pControlQuickAccessMore, ktkRibbonHideGeneric, TRUE);
    m_pControls->AddControl(m_pControlQuickAccessMore);
    m_pControlTab = new CKTKRibbonControlTab;
    m_pControlTab->SetID(ktkIdRibbonTabControl);
    m_pControls->AddControl(m_pControlTab);

    m_dwFlags = kRibbonBarFlags;
    m_dwStyle = 0;
    m_bCustomizable = FALSE;
    // Every group's first control starts a row: a drop searches within
    // the row under the point, not from the last row start.
    SetMultiColumn(TRUE);
    m_pContextHeaders = new CKTKRibbonTabContextHeaders;
    SetAnimationType(1);
    EnableAnimation(TRUE);
}

CKTKRibbonBar::~CKTKRibbonBar()
{
    // The strip is itself one of the bar's controls, so its tabs are deleted here, before the base
    // destructor runs. After DestroyBar both lists are emptied a second time.
    m_pControlTab->DeleteAllItems();
    m_pQuickAccessControls->RemoveAll();
    m_pQuickAccessControls->InternalRelease();
    delete m_pContextHeaders;
    if (m_pRibbonPaintManager)
        m_pRibbonPaintManager->InternalRelease();
}

// The ribbon's own manager wins, then the one belonging to the bar's general paint manager, then
// the shared default. No reference is added for the caller.
CKTKRibbonPaintManager* CKTKRibbonBar::GetRibbonPaintManager() const
{
    if (m_pRibbonPaintManager)
        return m_pRibbonPaintManager;
    CKTKPaintManager* pPaintManager = GetPaintManager();
    CKTKRibbonPaintManager* pLookPainter = pPaintManager ? pPaintManager->GetRibbonPaintManager() : nullptr;
    return pLookPainter ? pLookPainter : KTKGetDefaultRibbonPaintManager();
}

void CKTKRibbonBar::SetRibbonPaintManager(CKTKRibbonPaintManager* pPaintManager)
{
    // The new reference is taken before the old one is dropped, so setting the current manager
    // again cannot destroy it in between.
    if (pPaintManager)
        pPaintManager->InternalAddRef();
    if (m_pRibbonPaintManager)
        m_pRibbonPaintManager->InternalRelease();
    m_pRibbonPaintManager = pPaintManager;
}

CKTKTabPaintManager* CKTKRibbonBar::GetTabPaintManager() const
{
    return GetRibbonPaintManager()->GetTabPaintManager();
}

CKTKCommandBarsFrameHook* CKTKRibbonBar::GetFrameHook() const
{
    return m_pCommandBars ? m_pCommandBars->GetFrameHook() : nullptr;
}

BOOL CKTKRibbonBar::IsDwmEnabled() const
{
    CKTKCommandBarsFrameHook* pFrameHook = GetFrameHook();
    return pFrameHook && pFrameHook->IsDwmEnabled();
}

int CKTKRibbonBar::GetDwmBorderHeight() const
{
    // IsDwmEnabled is true only with a frame hook, so the hook needs no second null test.
    return IsDwmEnabled() ? GetFrameHook()->GetFrameBorder() : 0;
}

BOOL CKTKRibbonBar::IsCaptionAreaVisible() const
{
    return m_bRibbonBarVisible && IsCaptionVisible();
}

int CKTKRibbonBar::GetCaptionHeight() const
{
    if (!IsCaptionVisible())
        return 0;
    const int nCaption = GetRibbonPaintManager()->GetCaptionHeight();
    if (!m_bShowQuickAccess || m_bShowQuickAccessBelow)
        return nCaption;
    // The tab row less 2 also sets a lower bound. With a paint manager caption of 24, a
    // quick-access height of 28 and tabs of 25, the result is max(24, max(28, 23)) = 28.
    return std::max(nCaption, std::max(m_nQuickAccessHeight, GetTabsHeight() - 2));
}

int CKTKRibbonBar::GetTabsHeight() const
{
    return m_bTabsVisible ? GetRibbonPaintManager()->GetTabsHeight() : kHiddenTabsHeight;
}

int CKTKRibbonBar::GetVisibleGroupsHeight() const
{
    return IsGroupsVisible() ? GetGroupsHeight() : 0;
}

int CKTKRibbonBar::GetGroupsClientHeight() const
{
    return m_nGroupsClientHeight > 0 ? m_nGroupsClientHeight
                                     : kGroupRows * GetRibbonPaintManager()->GetControlHeight();
}

int CKTKRibbonBar::GetGroupsHeight() const
{
    if (m_nGroupsHeight > 0)
        return m_nGroupsHeight;
    // With a control height of 22 and a group caption of 17, this gives 3 * 22 + 17 + 10 = 93. A
    // client height set by the caller replaces only the 66; a set groups height bypasses the whole
    // sum.
    return GetGroupsClientHeight() + GetRibbonPaintManager()->GetGroupCaptionHeight() + kGroupsExtraHeight;
}

BOOL CKTKRibbonBar::IsGroupsVisible() const
{
    return m_bGroupsVisible && GetSelectedTab() && !m_bMinimized;
}

void CKTKRibbonBar::SetVisible(BOOL bVisible)
{
    const BOOL bWasVisible = IsBarVisible();
    CKTKMenuBar::SetVisible(bVisible);
    CKTKCommandBarsFrameHook* pFrameHook = GetFrameHook();
    // Compares the state actually reached, not the argument, so the frame is laid out again only
    // on a real change.
    if (pFrameHook && bWasVisible != IsBarVisible())
        pFrameHook->RecalcFrameLayout();
}

void CKTKRibbonBar::SetRibbonMinimized(BOOL bMinimized)
{
    if (m_bMinimized == bMinimized)
        return;
    // Set before any notice goes out: a nested call with the same value returns at once, and the
    // visibility update below reads the new state.
    m_bMinimized = bMinimized;
    // The site hears of the tab and of each popup that closes (the menu that
    // chose this among them), and may delete the ribbon meanwhile.
    const std::shared_ptr<const bool> pAlive = m_lifeFlag.Watch();
    if (!bMinimized && !m_pControlTab->GetSelectedItem()) {
        // A restored ribbon needs a selected tab to show groups; the search starts before index 0
        // and runs upward.
        m_pControlTab->SetSelectedItem(m_pControlTab->FindNextItem(-1, +1));
        if (!*pAlive)
            return;
    }
    UpdateGroupControlsVisibility(GetSelectedTab());
    RepositionBar();
    if (m_pCommandBars)
        m_pCommandBars->ClosePopups();
    if (!*pAlive)
        return;
    // Nothing may touch a member after this call, since the site can delete the ribbon while
    // handling it.
    if (CWnd* pSite = GetSite(); pSite && pSite->GetSafeHwnd())
        pSite->SendMessage(kMinimizedChangedMessage, reinterpret_cast<WPARAM>(this), 0);
}

BOOL CKTKRibbonBar::OnTabChanging(CKTKRibbonTab* pTab)
{
    return m_pControlTab->NotifySiteWithData(TCN_SELCHANGING, pTab) != 0;
}

void CKTKRibbonBar::OnTabChanged(CKTKRibbonTab* pTab)
{
    m_pControlTab->NotifySiteWithData(TCN_SELCHANGE, pTab);
}

void CKTKRibbonBar::UnlockLayout()
{
    EndDelayRedraw();
    // Locks nest: with two held, the first unlock leaves the count at 1 and skips this redraw, and
    // the second reaches 0 and draws once if a redraw is pending.
    if (m_nDelayRedraw == 0 && (m_dwLayoutFlags & ktkBarRedrawPending))
        Redraw();
}

int CKTKRibbonBar::GetTabCount() const
{
    return m_pControlTab->GetItemCount();
}

CKTKRibbonTab* CKTKRibbonBar::GetTab(int nIndex) const
{
    return m_pControlTab->GetTab(nIndex);
}

CKTKRibbonTab* CKTKRibbonBar::GetSelectedTab() const
{
    // The strip is null until the constructor has created it, and calls before that get no tab.
    return m_pControlTab ? static_cast<CKTKRibbonTab*>(m_pControlTab->GetSelectedItem()) : nullptr;
}

CKTKRibbonTab* CKTKRibbonBar::InsertTab(int nIndex, const CString& strCaption, int nId)
{
    auto* pTab = new CKTKRibbonTab;
    pTab->SetCaption(strCaption);
    pTab->SetID(nId);
    // Caption, id and owners are set before insertion, so the strip receives a complete tab.
    pTab->SetOwners(this, this);
    m_pControlTab->InsertItem(nIndex, pTab);
    return pTab;
}

CKTKRibbonGroup* CKTKRibbonBar::FindGroup(int nId) const
{
    // Tabs are searched in index order, so a duplicate id on a later tab is not reached.
    for (int i = 0; i < GetTabCount(); ++i)
        if (CKTKRibbonGroup* pGroup = GetTab(i)->FindGroup(nId))
            return pGroup;
    return nullptr;
}

void CKTKRibbonBar::UpdateGroupControlsVisibility(CKTKRibbonTab* pTab)
{
    m_nGroupsScrollPos = 0;
    for (int i = m_pControls->GetCount() - 1; i >= 0; --i) {
        CKTKControl* pControl = m_pControls->GetAt(i);
        CKTKRibbonGroup* pGroup = pControl->GetRibbonGroup();
        // Controls outside any group always count as shown here. Only the group bit is changed, so
        // a control hidden for another reason stays hidden. The caller must lay out the bar
        // afterwards.
        const BOOL bShown = !pGroup || (pGroup->GetRibbonTab() == pTab && !m_bMinimized && pGroup->GetVisible());
        KTKSetRibbonHideFlag(pControl, ktkRibbonHideGroup, !bShown);
    }
}

void CKTKRibbonBar::SetSystemButton(CKTKControl* pButton)
{
    if (m_pControlSystemButton)
        m_pControls->Remove(m_pControlSystemButton);
    if (!pButton)
        return;
    pButton->SetTemporary(TRUE);
    // Index 0 moves every other control up by one, so positions noted before this call no longer
    // hold.
    m_pControls->InsertControl(pButton, 0);
    m_pControlSystemButton = pButton;
}

BOOL CKTKRibbonBar::IsQuickAccessControl(const CKTKControl* pControl) const
{
    if (!pControl)
        return FALSE;
    if (pControl == m_pControlQuickAccess || pControl == m_pControlQuickAccessMore)
        return TRUE;
    // A control belonging to a group is ruled out before the search through the quick-access
    // commands.
    if (pControl->GetRibbonGroup())
        return FALSE;
    return m_pQuickAccessControls->IndexOf(pControl) != -1;
}

BOOL CKTKRibbonBar::IsBackstageViewVisible() const
{
    if (!m_pControlSystemButton || !m_pControlSystemButton->GetPopuped())
        return FALSE;
    // The cast also yields null when the button has no command bar, which the next line turns into
    // FALSE.
    const auto* pView = dynamic_cast<CKTKRibbonBackstageView*>(m_pControlSystemButton->GetCommandBar());
    return pView && pView->GetTrackingMode();
}

// Returns -1 to leave the control's own state alone and 0 to disable it. The quick-access buttons
// and group popups are tested first, so the manual-update flag cannot exempt them.
int CKTKRibbonBar::GetControlEnabledOverride(CKTKControl* pControl) const
{
    if (!IsBackstageViewVisible())
        return -1;
    if (pControl == m_pControlQuickAccess || pControl == m_pControlQuickAccessMore ||
        dynamic_cast<CKTKRibbonGroupControlPopup*>(pControl))
        return 0;
    if (pControl == m_pControlSystemButton || dynamic_cast<CKTKRibbonBarControlCaptionButton*>(pControl) ||
        (pControl->GetFlags() & ktkFlagManualUpdate))
        return -1;
    return 0;
}

void CKTKRibbonBar::ResetBar(BOOL)
{
    // Sent rather than posted, so the site has finished its work before the command states and
    // layout below are brought up to date. The prompt argument is ignored.
    if (CWnd* pSite = GetSite(); pSite && pSite->GetSafeHwnd())
        pSite->SendMessage(WM_KTK_RIBBONRESET, 0, reinterpret_cast<LPARAM>(this));
    SyncActiveMdiChild();
    UpdateControlsCmdUI();
    RepositionBar();
}

void CKTKRibbonBar::RefreshSysButtons()
{
    CKTKMenuBar::RefreshSysButtons();
    CWnd* pSite = GetSite();
    if (!GetFrameHook() || !pSite || !pSite->GetSafeHwnd())
        return;
    CString strTitle;
    pSite->GetWindowText(strTitle);
    // The last title is kept for comparison, so repeated refreshes with an unchanged title cause
    // no redraw.
    if (strTitle != m_strCaptionText) {
        m_strCaptionText = strTitle;
        DelayRedraw();
    }
}

void CKTKRibbonBar::DestroyBar()
{
    if (m_pCommandBars)
        m_pCommandBars->EnableFrameTheme(FALSE);
    // The ribbon empties its own lists while the tab strip still exists; the base teardown comes
    // last.
    m_pQuickAccessControls->RemoveAll();
    m_pControlTab->DeleteAllItems();
    CKTKMenuBar::DestroyBar();
}
