// Keyboard tips over the groups of a tab: each control's tip is placed by
// where the control lies in its group (caption strip, large button,
// gallery, or one of three rows of small controls).

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/KeyboardTip.h"
#include "toolkit/ribbon/RibbonGroup.h"
#include "toolkit/ribbon/RibbonGroupButtons.h"
#include "toolkit/ribbon/RibbonGroups.h"
#include "toolkit/ribbon/RibbonPopupToolBars.h"
#include "toolkit/ribbon/RibbonScrollableBar.h"
#include "toolkit/ribbon/RibbonTab.h"
#include "toolkit/ribbon/RibbonTypes.h"

namespace {

// Controls that keyboard navigation and tips skip.
constexpr DWORD kFlagNoKeyboard = 0x2;
// The tip of a group's popup button when it has none of its own.
const wchar_t kPopupButtonTip[] = L"Z";
// Tips in the caption strip sit this far above the group row's bottom.
constexpr int kCaptionTipRise = 6;
// Tips of the rows stay this far inside the controls' part of the group.
constexpr int kRowTipInset = 2;
// Tips of small controls start this far right of the control's left.
constexpr int kSmallTipIndent = 11;
// Check boxes and radio buttons have their tip over the box.
constexpr int kCheckTipIndent = 6;

struct TipPlace {
    CPoint pt;
    DWORD dwAlign;
};

// Small controls fill three rows: the tip goes to the top, middle or
// bottom row of the controls' part (top..c) by the control's centre.
int RowTipY(int nCentre, int nTop, int c)
{
    const int nThird = (c - nTop) / 3;
    if (nCentre < nTop + nThird)
        return nTop + kRowTipInset;
    if (nCentre > nTop + 2 * (c - nTop) / 3)
        return c - kRowTipInset;
    return (c + nTop) / 2 - 1;
}

TipPlace PlaceControlTip(const CKTKControl* pControl, const CRect& rcGroup, int c, const CRect& rcRow)
{
    const CRect rc = pControl->GetRect();
    const CRect rcCaption(rcGroup.left, c, rcGroup.right, rcGroup.bottom);
    const KTKControlType type = pControl->GetType();
    CRect rcMeet;
    TipPlace place;
    if (rcMeet.IntersectRect(rc, rcCaption))
        place = {CPoint(rc.CenterPoint().x, rcRow.bottom - kCaptionTipRise), ktkTipAlignCenterHorz};
    else if (pControl->GetStyle() == ktkButtonIconAndCaptionBelow && (c - rcGroup.top) / 2 < rc.Height())
        place = {CPoint(rc.CenterPoint().x, c - kRowTipInset), ktkTipAlignCenterHorz | ktkTipAlignCenterVert};
    else if (type == ktkControlGallery)
        place = {CPoint(rc.right, c - kRowTipInset), ktkTipAlignCenterHorz | ktkTipAlignCenterVert};
    else
        place = {CPoint(rc.left + kSmallTipIndent, RowTipY(rc.CenterPoint().y, rcGroup.top, c)),
                 ktkTipAlignCenterVert};

    if (type == ktkControlCheckBox || type == ktkControlRadioButton) {
        place.pt.x = rc.left + kCheckTipIndent;
    } else if ((type == ktkControlComboBox || type == ktkControlEdit) &&
               pControl->GetStyle() == ktkButtonAutomatic) {
        place.pt.x = rc.CenterPoint().x;
        place.dwAlign |= ktkTipAlignCenterHorz;
    }
    return place;
}

// The tip of a control hidden only because its group is collapsed: it runs
// from the group's popup. The popup button of a group that is not
// collapsed carries the same hide flag, but it stands for nothing then.
BOOL IsCollapsedControlTip(const CKTKCommandBarKeyboardTip* pTip, const CKTKControl* pControl)
{
    const CKTKRibbonGroup* pGroup = pControl->GetRibbonGroup();
    return !pTip->m_bVisible && pControl->GetHideFlags() == ktkRibbonHideNoRoom && pGroup && pGroup->IsReduced() &&
           pGroup->GetControlGroupPopup();
}

} // namespace

void CKTKRibbonScrollableBar::CreateGroupsKeyboardTips(CKTKRibbonTab* pTab)
{
    if (!pTab)
        return;
    CKTKRibbonGroups* pGroups = pTab->GetGroups();
    for (int i = 0; i < pGroups->GetCount(); ++i)
        CreateGroupKeyboardTips(pGroups->GetAt(i), pGroups->GetAt(i)->IsVisible());
}

void CKTKRibbonScrollableBar::CreateGroupKeyboardTips(CKTKRibbonGroup* pGroup, BOOL bVisible)
{
    for (int i = 0; i < pGroup->GetCount(); ++i)
        CreateControlKeyboardTip(pGroup->GetAt(i), CString(), bVisible);
    CKTKControl* pOption = pGroup->GetControlGroupOption();
    if (pOption && !(pOption->GetHideFlags() & ktkRibbonHideGeneric))
        CreateControlKeyboardTip(pOption, CString(), bVisible);
    CreateControlKeyboardTip(pGroup->GetControlGroupPopup(), kPopupButtonTip, bVisible);
}

void CKTKRibbonScrollableBar::CreateControlKeyboardTip(CKTKControl* pControl, const CString& strDefault,
                                                       BOOL bGroupVisible)
{
    CKTKCommandBarsCollection* pCommandBars = m_pParent ? m_pParent->GetCommandBars() : nullptr;
    if (!pControl || !pCommandBars || (pControl->GetFlags() & kFlagNoKeyboard) || !pControl->GetRibbonGroup())
        return;
    const CString strCaption = pControl->GetCaption();
    const CString strTip = pControl->GetKeyboardTip();
    if (strCaption.IsEmpty() && strTip.IsEmpty())
        return;

    CKTKRibbonGroup* pGroup = pControl->GetRibbonGroup();
    const CRect rcGroup = pGroup->GetRect();
    const CRect rcRow = GetGroupsRect();
    const int c = rcGroup.bottom - pGroup->GetCaptionHeight() + 2;
    const TipPlace place = PlaceControlTip(pControl, rcGroup, c, rcRow);

    auto* pKeyboardTip = new CKTKCommandBarKeyboardTip(pCommandBars, pControl, strCaption, place.pt, place.dwAlign,
                                                       pControl->GetEnabled());
    pKeyboardTip->m_strTip = strTip;
    pKeyboardTip->m_strPreset = strDefault;
    CRect rcInRow;
    rcInRow.IntersectRect(pControl->GetRect(), rcRow);
    pKeyboardTip->m_bVisible = bGroupVisible && rcInRow == pControl->GetRect() && pControl->IsVisible();
    pCommandBars->GetKeyboardTips().Add(pKeyboardTip);
}

BOOL CKTKRibbonScrollableBar::OpenCollapsedControlTip(CKTKCommandBarKeyboardTip* pTip, CKTKControl* pControl,
                                                      CKTKRibbonGroupPopupToolBar*& pPopup, CKTKControl*& pShown)
{
    pPopup = nullptr;
    pShown = nullptr;
    if (!IsCollapsedControlTip(pTip, pControl))
        return FALSE;
    CKTKRibbonGroup* pGroup = pControl->GetRibbonGroup();
    CKTKRibbonGroupControlPopup* pPopupButton = pGroup->GetControlGroupPopup();
    // The button sits on the ribbon or the tab popup, also when the tip was
    // typed in another group's popup.
    if (CKTKCommandBar* pButtonBar = pPopupButton->GetParent())
        pButtonBar->EnsureVisible(pPopupButton);
    pPopupButton->ExecuteKeyboardTip();
    pPopup = dynamic_cast<CKTKRibbonGroupPopupToolBar*>(pPopupButton->GetCommandBar());
    if (pPopup && pPopup->GetTrackingMode() && pPopup->GetShownGroup())
        pShown = pPopup->GetShownGroup()->GetAt(pGroup->IndexOf(pControl));
    return TRUE;
}

void CKTKRibbonScrollableBar::RunControlKeyboardTip(CKTKCommandBarKeyboardTip* pTip, CKTKControl* pControl,
                                                    BOOL bShowPopupTips)
{
    // Read first: opening the group's popup may close the popup this bar is.
    CKTKCommandBarsCollection* pCommandBars = m_pParent ? m_pParent->GetCommandBars() : nullptr;
    CKTKRibbonGroupPopupToolBar* pPopup = nullptr;
    CKTKControl* pShown = nullptr;
    if (OpenCollapsedControlTip(pTip, pControl, pPopup, pShown)) {
        if (pShown) {
            if (bShowPopupTips && pCommandBars)
                pCommandBars->ShowKeyboardTips(pPopup, 1);
            pShown->ExecuteKeyboardTip();
        }
        return;
    }
    if (pControl->IsVisible())
        pControl->ExecuteKeyboardTip();
}

BOOL CKTKRibbonScrollableBar::CanRunControlKeyboardTip(const CKTKCommandBarKeyboardTip* pTip) const
{
    const auto* pControl = dynamic_cast<const CKTKControl*>(pTip->m_pTarget);
    return !pControl || pControl->IsVisible() || IsCollapsedControlTip(pTip, pControl);
}
