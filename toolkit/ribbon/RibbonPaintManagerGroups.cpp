// The image-based drawing of groups: the group row, group frames and
// captions, reduced groups' buttons, option buttons, the popup of a
// reduced group, grouped buttons and the group row's scroll buttons.

#include <algorithm>

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/foundation/DCScopes.h"
#include "toolkit/foundation/ImageManagerIcon.h"
#include "toolkit/foundation/Mnemonics.h"
#include "toolkit/ribbon/RibbonGroup.h"
#include "toolkit/ribbon/RibbonPaintImages.h"
#include "toolkit/ribbon/RibbonPaintManager.h"
#include "toolkit/ribbon/RibbonTab.h"

using namespace ktk_ribbon_paint;

namespace {

// 0 stands for no group, no tab and a tab without a context alike, so callers can pick the
// ordinary images on a single test.
int ContextColorOf(CKTKRibbonGroup* pGroup)
{
    CKTKRibbonTab* pTab = pGroup ? pGroup->GetRibbonTab() : nullptr;
    return pTab ? pTab->GetContextColor() : 0;
}

// Popped up 2, selected 1, else 0.
int PopupState(CKTKControl* pControl)
{
    return pControl->GetPopuped() ? 2 : pControl->GetSelected() ? 1 : 0;
}

BOOL IsComposited(CKTKControl* pControl)
{
    return KTKIsCompositedRect(pControl->GetParent(), pControl->GetRect());
}

} // namespace

void CKTKRibbonPaintManager::FillGroups(CDC* pDC, CKTKRibbonTab* pTab, CRect rc)
{
    // A context tab never falls back to the ordinary row picture: when its own is missing, nothing
    // is drawn here.
    if (pTab && pTab->GetContextColor() != 0) {
        CKTKResourceImage* pImage = ContextImage(L"CONTEXTTAB%sCLIENT", pTab->GetContextColor());
        // A picture of four columns or fewer cannot give up eight on each side, so its side
        // margins shrink to one; the top and bottom margins stay at eight.
        if (pImage)
            DrawSlice(pDC, pImage, rc, 0, 1, pImage->GetWidth() > 4 ? Margins(8) : CRect(1, 8, 1, 8));
        return;
    }
    DrawSlice(pDC, Image(L"RIBBONGROUPS"), rc, 0, 1, Margins(8));
}

void CKTKRibbonPaintManager::DrawGroup(CDC* pDC, CKTKRibbonGroup* pGroup)
{
    if (pGroup->IsReduced())
        return;
    const CRect rc = pGroup->GetRect();
    // The frame is split at the caption strip: a group from 0 to 90 with a caption height of 17
    // has its client part down to 73 and its caption from 73 to 90.
    const CRect rcClient(rc.left, rc.top, rc.right, rc.bottom - m_nGroupCaptionHeight);
    const CRect rcCaption(rc.left, rc.bottom - m_nGroupCaptionHeight, rc.right, rc.bottom);
    const int nState = pGroup->IsHighlighted() ? 1 : 0;

    CKTKResourceImage* pWhole = nullptr;
    const int nColor = ContextColorOf(pGroup);
    if (nColor != 0)
        pWhole = ContextImage(L"CONTEXTTAB%sGROUPCLIENT", nColor);
    // A context colour may bring one picture for frame and caption together. Otherwise the two
    // parts are drawn separately, and without a caption picture the client picture is stretched
    // over the whole group.
    if (pWhole) {
        DrawSlice(pDC, pWhole, rc, nState, 2, Margins(5));
    } else {
        CKTKResourceImage* pClient = Image(nColor != 0 ? L"CONTEXTTABGROUPCLIENT" : L"RIBBONGROUPCLIENT");
        CKTKResourceImage* pCaption = Image(nColor != 0 ? L"CONTEXTTABGROUPCAPTION" : L"RIBBONGROUPCAPTION");
        DrawSlice(pDC, pClient, pCaption ? rcClient : rc, nState, 2, Margins(5));
        DrawSlice(pDC, pCaption, rcCaption, nState, 2, Margins(5));
    }
    // The separator straddles the right edge: for a right edge of 100 it covers columns 99 to 101,
    // one inside the group and two beyond it.
    if (CKTKResourceImage* pSeparator = Image(L"RIBBONGROUPSEPARATOR"))
        pSeparator->DrawImage(pDC, CRect(rc.right - 1, rc.top + 2, rc.right + 2, rc.bottom - 5), pSeparator->GetSource());

    DrawGroupCaption(pDC, pGroup, rcCaption);
}

void CKTKRibbonPaintManager::DrawGroupCaption(CDC* pDC, CKTKRibbonGroup* pGroup, CRect rcCaption)
{
    CString strCaption = pGroup->GetCaption();
    KTKStripAmpersands(strCaption);
    if (strCaption.IsEmpty())
        return;
    rcCaption.OffsetRect(0, -1);
    // The option button sits at the right end of the strip, so the text gives up the strip's
    // height plus one, 18 pixels for a height of 17. The centring then uses the narrower space.
    if (pGroup->IsShowOptionButton())
        rcCaption.right -= m_nGroupCaptionHeight + 1;
    rcCaption.DeflateRect(2, 2);
    CKTKFontDC font(pDC, GetGroupCaptionFont());
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(m_clrGroupCaptionText);
    pDC->DrawText(strCaption, rcCaption, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
}

// A button without a group is the one on the quick-access bar: the owner look draws or measures
// its content. With a group, the background comes first and DrawGroupPopupButtonContent supplies
// content and size.
CSize CKTKRibbonPaintManager::DrawGroupPopupButton(CDC* pDC, CKTKControl* pButton, BOOL bDraw)
{
    CKTKRibbonGroup* pGroup = pButton->GetRibbonGroup();
    const int nState = PopupState(pButton);
    if (!pGroup) {
        if (bDraw)
            DrawSlice(pDC, Image(L"RIBBONGROUPQUICKACCESS"), pButton->GetRect(), nState, 3, Margins(2), TRUE,
                      IsComposited(pButton));
        return m_pOwner ? m_pOwner->DrawControlInToolBar(pDC, pButton, bDraw) : CSize(0, 0);
    }
    if (bDraw) {
        const int nColor = ContextColorOf(pGroup);
        DrawSlice(pDC, nColor != 0 ? ContextImage(L"CONTEXTTAB%sGROUPBUTTON", nColor) : Image(L"RIBBONGROUPBUTTON"),
                  pButton->GetRect(), nState, 3, Margins(5));
    }
    return DrawGroupPopupButtonContent(pDC, pButton, bDraw, TRUE);
}

CSize CKTKRibbonPaintManager::DrawGroupPopupButtonContent(CDC* pDC, CKTKControl* pButton, BOOL bDraw,
                                                          BOOL bIconBackground)
{
    const int nHeight = 3 * GetControlHeight();
    if (!m_pOwner)
        return CSize(42, nHeight);
    // The minimum width follows the owner's text height only once that exceeds 22: a height of 13
    // gives 23 and so 42, a height of 30 gives 57.
    const int nWidth = std::max(42, 2 * m_pOwner->m_nTextHeight - 3);
    CKTKFontDC font(pDC, m_pOwner->GetControlFont(pButton));
    // The font is selected before both branches because the measuring needs it as much as the
    // drawing. A caption 60 wide asks for 65, the extra five being its side room.
    if (!bDraw) {
        const CSize szCaption = m_pOwner->DrawCaptionTwoLines(pDC, pButton, CRect(0, 0, 0, 0), FALSE, FALSE, TRUE);
        return CSize(std::max(static_cast<int>(szCaption.cx) + 5, nWidth), nHeight);
    }
    const CRect rc = pButton->GetRect();
    if (CKTKImageManagerIcon* pIcon = pButton->GetImage(32)) {
        const CSize szIcon = pIcon->GetExtent();
        int nIconTop = rc.top + 4;
        // A narrow icon starts five pixels lower than a large one, with or without the picture
        // behind it, which starts two pixels below the button's top. Changing one offset alone
        // would push the icon off that picture.
        if (szIcon.cx < 20) {
            if (bIconBackground) {
                if (CKTKResourceImage* pBack = Image(L"RIBBONGROUPBUTTONICON")) {
                    const CRect rcSrc = pBack->GetSource();
                    const CPoint pt((rc.left + rc.right - rcSrc.Width()) / 2, rc.top + 2);
                    pBack->DrawImage(pDC, CRect(pt, rcSrc.Size()), rcSrc, CRect(0, 0, 0, 0), kKeyColor);
                }
            }
            nIconTop = rc.top + 9;
        }
        m_pOwner->DrawImage(pDC, CPoint((rc.left + rc.right - szIcon.cx) / 2, nIconTop), szIcon, pIcon,
                            pButton->GetSelected(), pButton->GetPressed(), pButton->GetEnabled(), FALSE,
                            pButton->GetPopuped(), TRUE);
    }
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(m_pOwner->GetControlTextColor(pButton));
    // The text is placed from the bottom up, clear of the strip where an unreduced group has its
    // caption. With a bottom of 90, a caption height of 17 and a text height of 30, it spans rows
    // 41 to 71.
    const int nBottom = rc.bottom - m_nGroupCaptionHeight - 2;
    const CRect rcText(rc.left, nBottom - m_pOwner->GetTextBelowIconHeight(), rc.right, nBottom);
    m_pOwner->DrawCaptionTwoLines(pDC, pButton, rcText, TRUE, FALSE, TRUE);
    // The caption is not measured while drawing, so this is the minimum width; the width to lay
    // out by comes from a call without bDraw.
    return CSize(nWidth, nHeight);
}

CSize CKTKRibbonPaintManager::DrawGroupOptionButton(CDC* pDC, CKTKControl* pButton, BOOL bDraw)
{
    if (bDraw) {
        const int nState = pButton->GetPressed() ? 2 : pButton->GetSelected() ? 1 : 0;
        DrawSlice(pDC, Image(L"RIBBONOPTIONBUTTON"), pButton->GetRect(), nState, 4, CRect(3, 2, 2, 2), TRUE);
    }
    return CSize(15, 14);
}

void CKTKRibbonPaintManager::FillGroupPopupToolBar(CDC* pDC, CKTKRibbonGroup* pGroup, CWnd* pWnd)
{
    pDC->SetBkMode(TRANSPARENT);
    CRect rc;
    pWnd->GetClientRect(&rc);
    FillIfColor(pDC, rc, m_clrRibbonFace);

    const int nColor = ContextColorOf(pGroup);
    CKTKResourceImage* pImage = nColor != 0 ? ContextImage(L"CONTEXTTAB%sGROUPPOPUPBACKGROUND", nColor)
                                            : Image(L"RIBBONGROUPPOPUPBACKGROUND");
    // Without a popup picture the one of the group row serves instead. The rectangle grows by
    // three on each side, so the picture's outer edge falls outside the window and is clipped.
    if (!pImage) {
        pImage = nColor != 0 ? ContextImage(L"CONTEXTTAB%sCLIENT", nColor) : Image(L"RIBBONGROUPS");
        rc.InflateRect(3, 3);
    }
    if (pImage)
        DrawSlice(pDC, pImage, rc, 0, 1, pImage->GetWidth() > 7 ? Margins(8) : CRect(2, 8, 2, 8));
}

// A wrapping control starts a new row, so it opens a run just as one that begins a group does.
BOOL CKTKRibbonPaintManager::IsFirstInGroupRun(CKTKControl* pButton)
{
    return pButton->GetBeginGroup() || pButton->GetWrap();
}

BOOL CKTKRibbonPaintManager::IsLastInGroupRun(CKTKControl* pButton)
{
    CKTKControls* pControls = pButton->GetControls();
    if (!pControls)
        return TRUE;
    // Hidden controls are skipped and the first visible one after the button decides: a button
    // followed by a hidden control and then one that begins a group is the last of its run. With
    // no visible one left it is the last too.
    for (int i = pButton->GetIndex() + 1; i < pControls->GetCount(); ++i) {
        CKTKControl* pNext = pControls->GetAt(i);
        if (pNext->IsVisible())
            return pNext->GetBeginGroup() || pNext->GetWrap();
    }
    return TRUE;
}

BOOL CKTKRibbonPaintManager::DrawGroupedToolbarButton(CDC* pDC, CKTKControl* pButton)
{
    CKTKRibbonGroup* pGroup = pButton->GetRibbonGroup();
    // Returning FALSE leaves the background to the caller, so nothing may be drawn before any of
    // these exits, the one for a missing picture below included.
    if (!pGroup || !pGroup->IsControlsGrouping() || pButton->GetType() == ktkControlSplitButtonPopup)
        return FALSE;
    const BOOL bFirst = IsFirstInGroupRun(pButton);
    const BOOL bLast = IsLastInGroupRun(pButton);
    CKTKResourceImage* pImage = Image(bFirst && bLast ? L"TOOLBARBUTTONSSPECIALSINGLE"
                                      : bFirst        ? L"TOOLBARBUTTONSSPECIALLEFT"
                                      : bLast         ? L"TOOLBARBUTTONSSPECIALRIGHT"
                                                      : L"TOOLBARBUTTONSSPECIALCENTER");
    if (!pImage)
        return FALSE;

    const int nSelected = pButton->GetSelected();
    const int nPressed = pButton->GetPressed();
    int nState = 0;
    // Disabled is tested first, then popped up. A checked button takes 3, or 4 when selected, but
    // only while not pressed; pressed, it follows the unchecked rule. There, selected and pressed
    // together give 2, either alone gives 1, and a pressed value of 2 or 3 gives 2 by itself.
    if (!pButton->GetEnabled())
        nState = nSelected == 2 || nSelected == 3 ? 1 : 0;
    else if (pButton->GetPopuped())
        nState = 3;
    else if (!pButton->GetChecked() || nPressed)
        nState = nPressed == 2 || nPressed == 3 ? 2 : nSelected ? (nPressed ? 2 : 1) : (nPressed ? 1 : 0);
    else
        nState = nSelected ? 4 : 3;
    DrawSlice(pDC, pImage, pButton->GetRect(), nState, 5, Margins(2), TRUE);
    return TRUE;
}

void CKTKRibbonPaintManager::DrawGroupsScrollButton(CDC* pDC, CKTKControl* pButton, BOOL bLeft)
{
    CKTKResourceImage* pImage = Image(bLeft ? L"RIBBONGROUPSSCROLLLEFT" : L"RIBBONGROUPSSCROLLRIGHT");
    if (!pImage)
        return;
    pImage->SetMirrorImage(TRUE);
    const int nState = pButton->GetPressed() ? 2 : pButton->GetSelected() ? 1 : 0;
    const CRect rc = pButton->GetRect();
    // The background is stretched over the button first, then the arrow picture is centred on it
    // with the same state, so the two must keep the same order of slices.
    DrawSlice(pDC, pImage, rc, nState, 3, CRect(4, 6, 3, 6), TRUE);
    DrawSliceCentred(pDC, Image(bLeft ? L"RIBBONGROUPSSCROLLLEFTGLYPH" : L"RIBBONGROUPSSCROLLRIGHTGLYPH"), rc, nState,
                     3, TRUE);
}
