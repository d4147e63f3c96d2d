// The ribbon's paint order: background, caption row, group row, tab strip,
// groups, the free controls, then the customization marks (the selected
// control, tab or group framed, the drop marker). Every part is
// tested against the clip rectangle first.

#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsFrameHook.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/foundation/DCScopes.h"
#include "toolkit/ribbon/RibbonBar.h"
#include "toolkit/ribbon/RibbonControlTab.h"
#include "toolkit/ribbon/RibbonGroup.h"
#include "toolkit/ribbon/RibbonGroups.h"
#include "toolkit/ribbon/RibbonPaintManager.h"
#include "toolkit/ribbon/RibbonTab.h"
#include "toolkit/tabs/TabPaintManager.h"

namespace {

// Rectangles must share some area: an empty one never meets the clip, nor does one that only
// touches its edge, such as 0 to 10 against 10 to 20.
BOOL Meets(const CRect& rc, const CRect& rcClip)
{
    CRect rcCommon;
    return rcCommon.IntersectRect(rc, rcClip);
}

// The customization selection's two-pixel black frame.
void FrameSelection(CDC* pDC, CRect rc)
{
    CBrush brush(RGB(0, 0, 0));
    // FrameRect draws a border one unit wide, so the second pass runs one unit further in: 0, 0,
    // 50, 20 is followed by 1, 1, 49, 19. The rectangle is a copy, and the caller's stays as it
    // was.
    for (int i = 0; i < 2; i++) {
        pDC->FrameRect(&rc, &brush);
        rc.DeflateRect(1, 1);
    }
}

} // namespace

// The collection's selected object may belong to another bar, so ownership is checked as well as
// visibility. No selection, a hidden one or an object of another kind gives the empty rectangle,
// which DrawCommandBar takes as nothing to frame.
CRect CKTKRibbonBar::GetCustomizeSelectionRect() const
{
    CCmdTarget* pSelected = m_pCommandBars ? m_pCommandBars->GetCustomizeSelectedObject() : nullptr;
    if (auto* pTab = dynamic_cast<CKTKRibbonTab*>(pSelected)) {
        if (pTab->GetRibbonBar() == this && pTab->IsVisible() && m_bTabsVisible)
            return pTab->GetRect();
    } else if (auto* pGroup = dynamic_cast<CKTKRibbonGroup*>(pSelected)) {
        if (pGroup->GetParentBar() == this && pGroup->IsVisible() && IsGroupsVisible())
            return pGroup->GetRect();
    }
    return CRect(0, 0, 0, 0);
}

void CKTKRibbonBar::DrawCommandBar(CDC* pDC, CRect rcClipBox)
{
    CKTKRibbonPaintManager* pRibbonPaintManager = GetRibbonPaintManager();
    CKTKPaintManager* pPaintManager = GetPaintManager();
    // Transparent text keeps captions from wiping out the fills beneath them; the old mode is put
    // back before the customization marks.
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CKTKFontDC font(pDC, pPaintManager->GetCommandBarFont(this));

    // Both this fill and FillGroups below run without a clip test of their own.
    pRibbonPaintManager->FillRibbonBar(pDC, this);
    // With a frame hook the caption follows the frame's active state, whatever m_bShowCaption
    // says; without one that flag decides.
    CKTKCommandBarsFrameHook* pFrameHook = GetFrameHook();
    if (pFrameHook && Meets(m_rcCaption, rcClipBox))
        pRibbonPaintManager->DrawRibbonFrameCaption(pDC, this, pFrameHook->IsActive());
    else if (!pFrameHook && m_bShowCaption && Meets(m_rcCaption, rcClipBox))
        pRibbonPaintManager->DrawRibbonFrameCaptionBar(pDC, this);

    // May be null. The group code below uses it untested and relies on IsGroupsVisible() being
    // false when no tab is selected.
    CKTKRibbonTab* pSelected = GetSelectedTab();
    const BOOL bGroups = IsGroupsVisible();
    if (bGroups)
        pRibbonPaintManager->FillGroups(pDC, pSelected, m_rcGroups);
    // The flag lives on the painter and has the opposite sense, so it is set before the strip is
    // drawn.
    GetTabPaintManager()->m_bHideKeyboardCues = !IsKeyboardCuesVisible();
    if (m_pControlTab && m_bTabsVisible && Meets(m_rcTabControl, rcClipBox))
        GetTabPaintManager()->DrawTabControl(m_pControlTab, pDC, m_rcTabControl);
    if (bGroups) {
        CKTKRibbonGroups* pGroups = pSelected->GetGroups();
        for (int i = 0; i < pGroups->GetCount(); ++i) {
            CKTKRibbonGroup* pGroup = pGroups->GetAt(i);
            if (pGroup->IsVisible() && Meets(pGroup->GetRect(), rcClipBox))
                pGroup->Draw(pDC, rcClipBox);
        }
    }

    BOOL bFirst = TRUE;
    for (int i = 0; i < m_pControls->GetCount(); ++i) {
        CKTKControl* pControl = m_pControls->GetAt(i);
        // Controls of a group are left to the group's own drawing; skipped controls do not count
        // as the first one.
        if (pControl->GetRibbonGroup() || !pControl->IsVisible())
            continue;
        // Drawn before the control's clip test, as the separator may need painting when its
        // control does not. With a hidden control followed by two visible ones that both begin a
        // group, only the last gets a separator.
        if (pControl->GetBeginGroup() && !bFirst)
            pPaintManager->DrawCommandBarSeparator(pDC, this, pControl, TRUE);
        bFirst = FALSE;
        if (Meets(pControl->GetRect(), rcClipBox))
            pControl->Draw(pDC);
    }

    pDC->SetBkMode(nOldMode);
    // The selected control, tab or group gets its frame; then the drop
    // marker.
    if (IsCustomizeMode()) {
        const CRect rcSelection = GetCustomizeSelectionRect();
        if (!rcSelection.IsRectEmpty())
            FrameSelection(pDC, rcSelection);
        // Comes last so that the drop marker lies over the controls and the selection frame.
        DrawCustomizeFeedback(pDC);
    }
}
