// The popup of a collapsed group: a copy of the group laid out as on a
// wide ribbon, drawn over the look's group-popup background.

#include "framework/WndMessageMap.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/KeyboardTip.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/ribbon/RibbonBar.h"
#include "toolkit/ribbon/RibbonGroup.h"
#include "toolkit/ribbon/RibbonGroupButtons.h"
#include "toolkit/ribbon/RibbonGroups.h"
#include "toolkit/ribbon/RibbonPaintManager.h"
#include "toolkit/ribbon/RibbonPopupToolBars.h"
#include "toolkit/ribbon/RibbonTab.h"
#include "toolkit/ribbon/RibbonTypes.h"

namespace {

// The popup is this much lower than the ribbon's group row.
constexpr int kGroupPopupHeightCut = 7;

} // namespace

BEGIN_MESSAGE_MAP(CKTKRibbonGroupPopupToolBar, CKTKPopupToolBar)
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

CKTKRibbonGroupPopupToolBar::CKTKRibbonGroupPopupToolBar(CKTKRibbonGroup* pGroup)
{
    // A popup made without a group keeps its pointers null, and the overrides below then fall back
    // to the base class or do nothing.
    if (!pGroup)
        return;
    m_pParent = this;
    // The group must already belong to a ribbon bar, as the rest of the constructor uses the bar
    // without a test.
    m_pRibbonBar = pGroup->GetRibbonBar();
    m_pSourceGroup = pGroup;
    m_pSourceTab = pGroup->GetRibbonTab();
    // This reference is given back in the destructor. It keeps the tab alive for as long as the
    // copy, which is given the source's groups as its owner just below.
    if (m_pSourceTab)
        m_pSourceTab->InternalAddRef();
    m_pCommandBars = m_pRibbonBar->GetCommandBars();
    // A group of a class that cannot be made leaves the popup empty.
    m_pShownGroup = static_cast<CKTKRibbonGroup*>(pGroup->GetRuntimeClass()->CreateObject());
    if (m_pShownGroup) {
        m_pShownGroup->SetOwners(pGroup->GetGroups(), m_pRibbonBar, this);
        m_pShownGroup->OnAdded();
        m_pShownGroup->Copy(pGroup);
        // The copy is never collapsed: its popup button opens nothing, and
        // holds nothing of the source, whose own button holds this popup.
        m_pShownGroup->GetControlGroupPopup()->SetShownGroup(nullptr);
    }

    const int nCaptionHeight = m_pRibbonBar->GetRibbonPaintManager()->GetGroupCaptionHeight();
    // The bottom border leaves room for the group caption plus one pixel: a caption height of 17
    // gives 18. The left and right borders are added to the group's width in CalcDynamicLayout.
    SetBorders(CRect(2, 2, 3, nCaptionHeight + 1));
    SetHoverOpensPopup(FALSE);
    SetFlags(ktkBarFlagLargeButtons);
    EnableAnimation(m_pRibbonBar->IsAnimationEnabled());
}

// The copy goes before the tab, since it refers to groups that belong to that tab. Both may be
// null, for an empty popup or a source group without a tab.
CKTKRibbonGroupPopupToolBar::~CKTKRibbonGroupPopupToolBar()
{
    if (m_pShownGroup) {
        m_pShownGroup->OnRemoved();
        m_pShownGroup->InternalRelease();
    }
    if (m_pSourceTab)
        m_pSourceTab->InternalRelease();
}

BOOL CKTKRibbonGroupPopupToolBar::SetTrackingMode(int nMode, BOOL bSelectFirst, BOOL bKeyboard)
{
    // Any change of tracking, on or off, starts without a highlighted group; the next mouse move
    // may set it again.
    HighlightGroup(nullptr);
    return CKTKPopupToolBar::SetTrackingMode(nMode, bSelectFirst, bKeyboard);
}

CSize CKTKRibbonGroupPopupToolBar::GetIconSize() const
{
    return m_pRibbonBar ? m_pRibbonBar->GetIconSize() : CKTKPopupToolBar::GetIconSize();
}

CSize CKTKRibbonGroupPopupToolBar::GetButtonSize() const
{
    return m_pRibbonBar ? m_pRibbonBar->GetButtonSize() : CKTKPopupToolBar::GetButtonSize();
}

BOOL CKTKRibbonGroupPopupToolBar::IsKeyboardCuesVisible() const
{
    return m_pRibbonBar ? m_pRibbonBar->IsKeyboardCuesVisible() : CKTKPopupToolBar::IsKeyboardCuesVisible();
}

void CKTKRibbonGroupPopupToolBar::DrawCommandBar(CDC* pDC, CRect rcClipBox)
{
    if (!m_pShownGroup) {
        CKTKPopupToolBar::DrawCommandBar(pDC, rcClipBox);
        return;
    }
    // The background must be filled before the group is drawn over it. The old font is selected
    // back afterwards, so the caller's device context keeps its own.
    m_pRibbonBar->GetRibbonPaintManager()->FillGroupPopupToolBar(pDC, m_pShownGroup, this);
    CFont* pOldFont = pDC->SelectObject(GetPaintManager()->GetCommandBarFont(this));
    m_pShownGroup->Draw(pDC, rcClipBox);
    pDC->SelectObject(pOldFont);
}

// Measures the shown copy, arranges its controls at that width and sizes the window to fit. The
// requested length and mode count only for an empty popup, which the base class lays out.
CSize CKTKRibbonGroupPopupToolBar::CalcDynamicLayout(int nLength, DWORD dwMode)
{
    if (!m_pShownGroup)
        return CKTKPopupToolBar::CalcDynamicLayout(nLength, dwMode);
    m_bInLayout = TRUE;
    UpdateShortcutTexts();
    // Layout can be asked for before the window exists; a null window gives the screen's device
    // context, which is enough for measuring text.
    CClientDC dc(m_hWnd ? this : nullptr);
    CFont* pOldFont = dc.SelectObject(GetPaintManager()->GetCommandBarFont(this));
    m_pShownGroup->BeginLayout(&dc);
    // The width found here is used twice, for arranging the controls and for the popup's size, so
    // both steps have to stay between BeginLayout and EndLayout or after them with the same value.
    const int nWidth = m_pShownGroup->CalcSize(&dc);
    m_pShownGroup->ArrangeControls(nWidth, CRect(0, 0, 0, 0));
    m_pShownGroup->EndLayout();
    dc.SelectObject(pOldFont);

    const CRect rcBorders = GetBorders();
    // With a group 120 wide and side borders of 2 and 3 the popup is 125 wide. The height ignores
    // the content: a groups height of 94 gives 87.
    const CSize sz(rcBorders.left + rcBorders.right + nWidth,
                   m_pRibbonBar->GetGroupsHeight() - kGroupPopupHeightCut);
    SetClientSize(sz);
    m_bInLayout = FALSE;
    return sz;
}

void CKTKRibbonGroupPopupToolBar::ProcessNavigationKey(int nCode)
{
    // Every code but 4 hides the keyboard tips before the key is handled.
    if (nCode != 4)
        HideKeyboardTips();
    // Arrows move by where controls lie, as on the ribbon.
    if (!ProcessSpatialNavigation(nCode))
        CKTKPopupToolBar::ProcessNavigationKey(nCode);
}

void CKTKRibbonGroupPopupToolBar::CreateKeyboardTips()
{
    if (!m_pShownGroup)
        return;
    // The tips of the whole tab, so that letters match the ribbon's; only
    // the shown copy's are visible.
    if (!m_pSourceTab) {
        CreateGroupKeyboardTips(m_pShownGroup, TRUE);
        return;
    }
    CKTKRibbonGroups* pGroups = m_pSourceTab->GetGroups();
    for (int i = 0; i < pGroups->GetCount(); ++i) {
        CKTKRibbonGroup* pGroup = pGroups->GetAt(i);
        // The copy stands in for its source at the same place in the order, and its tips show only
        // if the source group is visible. The other groups take part with hidden tips.
        if (pGroup == m_pSourceGroup)
            CreateGroupKeyboardTips(m_pShownGroup, pGroup->IsVisible());
        else
            CreateGroupKeyboardTips(pGroup, FALSE);
    }
}

void CKTKRibbonGroupPopupToolBar::OnKeyboardTip(CKTKCommandBarKeyboardTip* pTip)
{
    // A tip whose target is not a control is ignored.
    if (auto* pControl = dynamic_cast<CKTKControl*>(pTip->m_pTarget))
        RunControlKeyboardTip(pTip, pControl, TRUE);
}

void CKTKRibbonGroupPopupToolBar::BeepUnmatchedKey() const
{
    if (m_pRibbonBar)
        m_pRibbonBar->BeepUnmatchedKey();
    else
        CKTKPopupToolBar::BeepUnmatchedKey();
}

CRect CKTKRibbonGroupPopupToolBar::GetGroupsRect() const
{
    CRect rc;
    GetClientRect(&rc);
    return rc;
}

CKTKRibbonGroup* CKTKRibbonGroupPopupToolBar::HitTestGroup(CPoint point) const
{
    return m_pShownGroup && m_pShownGroup->GetRect().PtInRect(point) ? m_pShownGroup : nullptr;
}

void CKTKRibbonGroupPopupToolBar::OnMouseMove(UINT nFlags, CPoint point)
{
    // The mouse position is not tested against the group: the popup has only one, so a move
    // anywhere in it highlights that group when highlighting is allowed, and clears it otherwise.
    CKTKRibbonGroup* pGroup = KTKCanHighlightPopupGroup(this, m_pRibbonBar) ? m_pShownGroup : nullptr;
    KTKTrackPopupGroupHighlight(this, this, pGroup);
    CKTKPopupToolBar::OnMouseMove(nFlags, point);
}

void CKTKRibbonGroupPopupToolBar::OnMouseLeave()
{
    HighlightGroup(nullptr);
    CKTKPopupToolBar::OnMouseLeave();
}
