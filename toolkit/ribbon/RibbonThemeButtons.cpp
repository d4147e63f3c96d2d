// The ribbon look's split buttons on bars and in menus, and its arrows.

#include "toolkit/ribbon/RibbonTheme.h"

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarTypes.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/ribbon/RibbonGroup.h"

namespace {

// Draws split buttons as two pictures, a command part and a drop-down part, together with the
// arrows of buttons and submenus. DrawSplitButtonFrame handles bars: it picks a picture pair by
// grouping and size, gets one slice for each part from GetSplitSlices, and finishes small buttons
// with DrawExpandArrow. DrawSplitButtonPopup does the same for menu items with simpler rules. The
// selected and pressed values tell which of the two parts is meant.
const CRect kSplitMargins(2, 2, 2, 2);
constexpr COLORREF kSplitText = RGB(21, 66, 139);
constexpr COLORREF kSplitDisabledText = RGB(141, 141, 141);
// Menu items higher than this draw their command part as a picture.
constexpr int kTallMenuItem = 33;
// The arrow glyph's picture: disabled, hot and normal slices.
constexpr int kArrowSlices = 4;
// The menu's submenu glyph stands this far left of the item's right edge.
constexpr int kPopupGlyphInset = 14;

// Split buttons report these selections for their two parts.
constexpr int kSelectedCommand = 4;
constexpr int kSelectedDropDown = 5;

// The slices of a split button's two parts by state; -1 is not drawn.
struct SplitSlices {
    // Valid indexes run from 0 to 5 for the command part and from 0 to 4 for the drop-down part,
    // before a grouped button's shift.
    int nCommand;
    int nDropDown;
};

// Earlier states win: disabled, open, checked, pressed, then selected. s is the selection and p
// the press; bFlat swaps some drop-down slices for flat groups.
SplitSlices GetSplitSlices(BOOL bEnabled, BOOL bPopuped, BOOL bChecked, int s, int p, BOOL bFlat)
{
    const auto IsHeld = &CKTKRibbonTheme::IsHeldState;
    if (!bEnabled)
        return IsHeld(s) ? SplitSlices{5, 4} : SplitSlices{-1, -1};
    if (bPopuped)
        return {bFlat ? 1 : 5, 2};
    if (bChecked) {
        if (IsHeld(p))
            return {1, 0};
        // Checked and not pressed: no selection gives 2 and 2. With the drop-down selected the
        // result is 3 and 0; with the command selected it is 3 and 4, or 3 and 2 in flat groups.
        if (p == 0)
            return s == 0 ? SplitSlices{2, 2} : SplitSlices{3, s == kSelectedDropDown ? 0 : bFlat ? 2 : 4};
        return s == 0 ? SplitSlices{2, bFlat ? 2 : 4} : SplitSlices{1, 0};
    }
    if (IsHeld(p) || (s != 0 && p != 0))
        return {1, bFlat ? 4 : 0};
    // The selected part takes slice 0 and the other its companion slice: selection 4 gives 0 and
    // 4, selection 5 gives 5 and 0, and a selection of the whole button gives 5 and 4.
    if (s != 0)
        return {s == kSelectedCommand ? 0 : 5, s == kSelectedDropDown ? 0 : 4};
    // Still pressed but no longer selected: both parts take their companion slices.
    if (p != 0)
        return {5, 4};
    return {-1, -1};
}

// The pictures of a split button: grouped buttons join their neighbours
// in a row and draw their idle look too, so their slices count one up.
struct SplitImages {
    LPCTSTR lpszCommand;
    int nCommandSlices;
    LPCTSTR lpszDropDown;
    int nDropDownSlices;
    // With a shift of 1 the idle value -1 becomes slice 0, and the highest values 5 and 4 become 6
    // and 5, the last of 7 and 6 slices.
    int nShift;
};

// The row ends with the group's own controls: the group's service buttons
// follow its last control in the bar's list.
SplitImages GetGroupedSplitImages(CKTKControl* pControl, CKTKRibbonGroup* pGroup)
{
    // A control that begins a group or wraps opens a row; by the same test on the next control,
    // this one closes its row.
    const BOOL bFirst = pControl->GetBeginGroup() || pControl->GetWrap();
    CKTKControl* pNext = pGroup->GetAt(pGroup->IndexOf(pControl) + 1);
    const BOOL bLast = !pNext || pNext->GetBeginGroup() || pNext->GetWrap();
    return {bFirst ? L"TOOLBARBUTTONSSPECIALSPLITLEFT" : L"TOOLBARBUTTONSSPECIALSPLITCENTER", 7,
            bLast ? L"TOOLBARBUTTONSSPECIALSPLITDROPDOWNRIGHT" : L"TOOLBARBUTTONSSPECIALSPLITDROPDOWNCENTER", 6, 1};
}

} // namespace

void CKTKRibbonTheme::DrawSplitButtonFrame(CDC* pDC, CKTKControl* pControl, CRect rc)
{
    CKTKRibbonGroup* pGroup = pControl->GetRibbonGroup();
    const BOOL bGrouped = pGroup && pGroup->IsControlsGrouping();
    // Grouping wins over the style, so a grouped button never takes the large pictures.
    const BOOL bLarge = !bGrouped && pControl->GetStyle() == ktkButtonIconAndCaptionBelow;
    SplitImages images = bGrouped ? GetGroupedSplitImages(pControl, pGroup)
                         : bLarge ? SplitImages{L"TOOLBARBUTTONSSPLIT50", 6, L"TOOLBARBUTTONSSPLITDROPDOWN50", 5, 0}
                                  : SplitImages{L"TOOLBARBUTTONSSPLIT22", 6, L"TOOLBARBUTTONSSPLITDROPDOWN22", 5, 0};

    const BOOL bEnabled = IsControlDrawnEnabled(pControl);
    const BOOL bPopuped = pControl->GetPopuped();
    // The colour stays selected in the device context after the method returns.
    pDC->SetTextColor(bEnabled ? kSplitText : kSplitDisabledText);

    const int nSplit = m_nSplitButtonDropDownWidth;
    CRect rcCommand = rc;
    CRect rcDropDown = rc;
    // A large button is cut across, with the caption's height as its drop-down part. Others are
    // cut at the right: 60 wide with a split of 12 gives 48 and 12.
    if (bLarge) {
        rcCommand.bottom -= GetTextBelowIconHeight();
        rcDropDown.top = rcCommand.bottom;
    } else {
        rcCommand.right -= nSplit;
        rcDropDown.left = rcCommand.right;
    }
    const BOOL bGlass = IsDrawnOnGlass(pControl->GetParent(), rc);
    const SplitSlices slices = GetSplitSlices(bEnabled, bPopuped, pControl->GetChecked(), pControl->GetSelected(),
                                              pControl->GetPressed(), m_bFlatGroups);
    // The shift must be added before the tests below, or grouped buttons would lose their idle
    // picture.
    const int nCommand = slices.nCommand + images.nShift;
    const int nDropDown = slices.nDropDown + images.nShift;
    if (nCommand >= 0)
        DrawSlice(pDC, images.lpszCommand, rcCommand, nCommand, images.nCommandSlices, kSplitMargins, bGlass);
    if (nDropDown >= 0)
        DrawSlice(pDC, images.lpszDropDown, rcDropDown, nDropDown, images.nDropDownSlices, kSplitMargins, bGlass);
    // Large buttons get no arrow here.
    if (!bLarge)
        DrawExpandArrow(pDC, pControl, rc.right - nSplit / 2 - 1, rc.CenterPoint().y, pControl->GetSelected(),
                        bPopuped, bEnabled, FALSE);
}

void CKTKRibbonTheme::DrawSplitButtonPopup(CDC* pDC, CKTKControl* pControl)
{
    const CRect rc = pControl->GetRect();
    const int nSplit = m_nSplitButtonPopupWidth;
    const BOOL bEnabled = IsControlDrawnEnabled(pControl);
    const int s = pControl->GetSelected();
    const BOOL bPopuped = pControl->GetPopuped();
    if (rc.Height() > kTallMenuItem && bEnabled) {
        // Slice 2 is for a selected command part, or a selection of 2 or 3 while the submenu is
        // closed; other selections take 1.
        const int nSlice = s == 0 ? 0 : (s == kSelectedCommand || (IsHeldState(s) && !bPopuped)) ? 2 : 1;
        DrawSlice(pDC, L"MENUSPLITITEM", CRect(rc.left, rc.top, rc.right - nSplit, rc.bottom), nSlice, 3,
                  kSplitMargins);
    }
    // The drop-down part is drawn for items of any height; a disabled one keeps the idle slice.
    const int nSlice = s != 0 && bEnabled ? (bPopuped ? 2 : 1) : 0;
    DrawSlice(pDC, L"MENUSPLITDROPDOWN", CRect(rc.right - nSplit, rc.top, rc.right, rc.bottom), nSlice, 3,
              kSplitMargins);
}

void CKTKRibbonTheme::DrawExpandArrow(CDC* pDC, CKTKControl* pControl, int x, int y, BOOL bSelected,
                                      BOOL bPopuped, BOOL bEnabled, BOOL bVertical)
{
    if (bVertical) {
        CKTKResourceTheme::DrawExpandArrow(pDC, pControl, x, y, bSelected, bPopuped, bEnabled, bVertical);
        return;
    }
    // The point is the glyph's middle: the rectangle is 5 wide and 4 high, reaching from x - 2 to
    // x + 2. An open popup does not change the horizontal picture.
    const CRect rc(x - 2, y - 2, x + 3, y + 2);
    const int nSlice = !bEnabled ? 3 : bSelected ? 1 : 0;
    const BOOL bGlass = IsDrawnOnGlass(pControl ? pControl->GetParent() : nullptr, rc);
    DrawSlice(pDC, L"TOOLBARBUTTONDROPDOWNGLYPH", rc, nSlice, kArrowSlices, CRect(0, 0, 0, 0), bGlass);
}

void CKTKRibbonTheme::DrawControlPopupGlyph(CDC* pDC, CKTKControl* pControl)
{
    const CRect rc = pControl->GetRect();
    const CSize sz = GetSliceSize(L"MENUPOPUPGLYPH", 2);
    // The inset places the glyph's left edge, not its middle; the height is centred at the
    // picture's own size.
    const CPoint pt(rc.right - kPopupGlyphInset, rc.top + (rc.Height() - sz.cy) / 2);
    DrawSlice(pDC, L"MENUPOPUPGLYPH", CRect(pt, sz), IsControlDrawnEnabled(pControl) ? 0 : 1, 2,
              CRect(0, 0, 0, 0));
}
