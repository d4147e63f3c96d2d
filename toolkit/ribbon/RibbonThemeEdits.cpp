// The ribbon look's edit and combo-box boxes, spin and drop-down buttons,
// and the text colours of controls on a ribbon.

#include "toolkit/ribbon/RibbonTheme.h"

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarTypes.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/ControlComboBox.h"
#include "toolkit/commandbars/ControlEdit.h"
#include "toolkit/foundation/ImageManager.h"
#include "toolkit/foundation/ImageManagerIcon.h"
#include "toolkit/foundation/WindowsVersion.h"
#include "toolkit/ribbon/RibbonBar.h"
#include "toolkit/ribbon/RibbonGroupButtons.h"

namespace {

// Draws edit and combo boxes in the ribbon look and chooses text colours for controls on a ribbon.
// Both boxes follow one order: label, area filled and framed by FillEditArea, then text and
// buttons on top. FillEditArea takes its colour from GetControlEditBackColor, and the buttons are
// slices picked from the selected and pressed values. When bDraw is false, the base look does the
// measuring.
const CRect kButtonPartMargins(2, 2, 2, 2);
constexpr int kDropDownSlices = 5;
// Five states for the up half, followed by the same five for the down half.
constexpr int kSpinSlices = 10;
// Four states for each half; GetSpinGlyph uses the first eight slices.
constexpr int kSpinGlyphSlices = 16;
// The spin buttons' column at the box's right end.
constexpr int kSpinWidth = 18;
// Halves smaller than this take the small arrow glyphs.
constexpr int kLargeGlyphHalf = 13;
constexpr int kBuddyIcon = 16;
// The edit's spin parts in its selected and pressed states.
constexpr int kSpinUp = 4;
constexpr int kSpinDown = 5;

// A control without a parent bar counts as outside a popup.
BOOL IsInPopup(CKTKControl* pControl)
{
    CKTKCommandBar* pBar = pControl->GetParent();
    return pBar && pBar->GetType() == ktkBarTypePopup;
}

// Slice of a spin half: bBase is 0 for the up half, 5 for the down one.
int GetSpinSlice(int nBase, int nPart, BOOL bEnabled, int s, int p)
{
    if (!bEnabled)
        return nBase + 4;
    // The press counts while the edit is selected, and is tested before the selection so that a
    // pressed half does not look merely selected.
    if (s && p == nPart)
        return nBase + 3;
    if (s == nPart)
        return nBase + 2;
    // Slice 1 is for the half that is not the selected one: with s at 4 and no press, the up half
    // takes 2 and the down half 5 + 1 = 6.
    return nBase + (s ? 1 : 0);
}

// Like GetSpinSlice, but pressed and selected share one glyph, so the disabled one is at 3 and the
// down half starts at 4.
int GetSpinGlyph(int nBase, int nPart, BOOL bEnabled, int s, int p)
{
    if (!bEnabled)
        return nBase + 3;
    if ((s && p == nPart) || s == nPart)
        return nBase + 2;
    return nBase + (s ? 1 : 0);
}

} // namespace

// The order matters: disabled beats selected, and selected beats the popup's own face colour.
COLORREF CKTKRibbonTheme::GetControlEditBackColor(CKTKControl* pControl)
{
    if (!pControl->GetEnabled())
        return GetColor(COLOR_3DFACE);
    if (pControl->GetSelected())
        return m_clrEditSelected;
    if (IsInPopup(pControl))
        return GetColor(41);
    // The edit window needs a real colour even when the set gives none.
    return m_clrEditNormal != kNoColor ? m_clrEditNormal : CKTKResourceTheme::GetControlEditBackColor(pControl);
}

// rc is the box without its label. The frame is drawn after the fill, which covers the frame's
// pixels when the box is enabled.
void CKTKRibbonTheme::FillEditArea(CDC* pDC, CKTKControl* pControl, CRect rc)
{
    const int nSelected = pControl->GetSelected();
    if (!pControl->GetEnabled()) {
        FillSolid(pDC, CRect(rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1), GetColor(COLOR_3DFACE));
        // A disabled box has its own border colour unless its selection is 2 or 3, which brings
        // back the normal frame.
        FrameRect(pDC, rc, IsHeldState(nSelected) ? GetColor(53) : m_clrEditDisabledBorder);
        return;
    }
    // An idle box in a menu shows the menu through it.
    if (nSelected || pControl->GetPopuped() || !IsInPopup(pControl))
        FillSolid(pDC, rc, GetControlEditBackColor(pControl));
    FrameRect(pDC, rc, GetColor(53));
}

CSize CKTKRibbonTheme::DrawControlComboBox(CDC* pDC, CKTKControlComboBox* pComboBox, BOOL bDraw)
{
    if (!bDraw)
        return CKTKResourceTheme::DrawControlComboBox(pDC, pComboBox, FALSE);
    // The label only: the text goes into this look's own edit area below.
    DrawEditLabel(pDC, pComboBox);
    const CRect rcControl = pComboBox->GetRect();
    // The label's width is cut off at the left; the box takes the rest of the control.
    const CRect rc(rcControl.left + pComboBox->GetLabelWidth(), rcControl.top, rcControl.right, rcControl.bottom);
    FillEditArea(pDC, pComboBox, rc);

    const BOOL bEnabled = pComboBox->GetEnabled();
    const int nSelected = pComboBox->GetSelected();
    const BOOL bPopuped = pComboBox->GetPopuped();
    // Disabled beats open, and open beats selected. A selected box takes slice 2 when it has the
    // focus or its selection is not 1, otherwise slice 1.
    int nSlice = 0;
    if (!bEnabled)
        nSlice = 4;
    else if (bPopuped)
        nSlice = 3;
    else if (nSelected)
        nSlice = pComboBox->IsFocused() || nSelected != 1 ? 2 : 1;
    // One pixel is left free at the top, right and bottom so that the frame stays visible around
    // the button.
    const CRect rcButton(rc.right - pComboBox->GetThumbWidth(), rc.top + 1, rc.right - 1, rc.bottom - 1);
    DrawSlice(pDC, L"TOOLBARBUTTONSCOMBODROPDOWN", rcButton, nSlice, kDropDownSlices, kButtonPartMargins);

    pComboBox->DrawEditText(pDC, CRect(rc.left + 3, rc.top + 1, rcButton.left, rc.bottom - 1));
    const CPoint ptArrow = rcButton.CenterPoint();
    DrawExpandArrow(pDC, pComboBox, ptArrow.x, ptArrow.y, nSelected, bPopuped, bEnabled, FALSE);
    // Comes last and covers the label too: GDI drawing does not maintain the alpha channel, so
    // anything painted after this would not be made opaque.
    if (pComboBox->NeedsCompositedDrawing())
        MakeRectOpaque(pDC, rcControl.left, rcControl.top, rcControl.right, rcControl.bottom);
    return CSize(0, 0);
}

CSize CKTKRibbonTheme::DrawControlEdit(CDC* pDC, CKTKControlEdit* pEdit, BOOL bDraw)
{
    if (!bDraw)
        return CKTKResourceTheme::DrawControlEdit(pDC, pEdit, FALSE);
    const BOOL bEnabled = pEdit->GetEnabled();
    const int s = pEdit->GetSelected();
    const int p = pEdit->GetPressed();
    // In a popup the menu's text colours win, even over a selection; elsewhere a selected edit
    // uses the highlight colour.
    int nText = bEnabled ? 46 : 60;
    if (IsInPopup(pEdit))
        nText = bEnabled ? 44 : 35;
    else if (s)
        nText = 45;
    // Has to be set before the label is drawn by the next call.
    pDC->SetTextColor(GetColor(nText));
    // The label only: the box is this look's own.
    const CSize sz = CKTKPaintManager::DrawControlEdit(pDC, pEdit, TRUE);

    const CRect rcControl = pEdit->GetRect();
    const CRect rc(rcControl.left + pEdit->GetLabelWidth(), rcControl.top, rcControl.right, rcControl.bottom);
    FillEditArea(pDC, pEdit, rc);
    // The text's rectangle reaches under the spin column, so the buttons are drawn after it.
    DrawEditBoxText(pDC, pEdit, CRect(rc.left + 3, rc.top + 1, rc.right - 3, rc.bottom - 1));

    if (pEdit->IsSpinButtonsVisible()) {
        // The halves meet here without a gap. A box 22 high starting at 0 has its middle at 11,
        // which gives rows 1 to 10 and 11 to 20.
        const int yMiddle = rc.CenterPoint().y;
        const CRect rcUp(rc.right - kSpinWidth, rc.top + 1, rc.right - 1, yMiddle);
        const CRect rcDown(rc.right - kSpinWidth, yMiddle, rc.right - 1, rc.bottom - 1);
        DrawSlice(pDC, L"TOOLBARBUTTONSPINARROWSVERTICAL", rcUp, GetSpinSlice(0, kSpinUp, bEnabled, s, p),
                  kSpinSlices, kButtonPartMargins);
        DrawSlice(pDC, L"TOOLBARBUTTONSPINARROWSVERTICAL", rcDown, GetSpinSlice(5, kSpinDown, bEnabled, s, p),
                  kSpinSlices, kButtonPartMargins);
        // The width is fixed at 17, so the height decides: a box starting at 0 must be 28 high for
        // its up half to reach 13 and take the large glyphs.
        const BOOL bSmall = rcUp.Width() < kLargeGlyphHalf || rcUp.Height() < kLargeGlyphHalf;
        LPCTSTR lpszGlyphs = bSmall ? L"TOOLBARBUTTONSPINARROWGLYPHS" : L"CONTROLGALLERYSCROLLARROWGLYPHS";
        DrawSliceCentred(pDC, lpszGlyphs, rcUp, GetSpinGlyph(0, kSpinUp, bEnabled, s, p), kSpinGlyphSlices);
        DrawSliceCentred(pDC, lpszGlyphs, rcDown, GetSpinGlyph(4, kSpinDown, bEnabled, s, p), kSpinGlyphSlices);
    }

    const CRect rcBuddy = pEdit->GetBuddyButtonRect();
    CKTKCommandBar* pBar = pEdit->GetParent();
    // An edit without a parent bar looks for its icon in the global image manager.
    CKTKImageManager* pImages = pBar ? pBar->GetImageManager() : KTKGetImageManager();
    CKTKImageManagerIcon* pIcon =
        !rcBuddy.IsRectEmpty() && pImages ? pImages->GetImage(pEdit->GetBuddyButtonId(), kBuddyIcon) : nullptr;
    // No icon is looked up for an empty rectangle or without an image manager; without an icon the
    // button's background is left out too.
    if (pIcon) {
        KTKControlDrawState state;
        state.bSelected = s == ktkEditPartBuddy;
        state.bPressed = p == ktkEditPartBuddy;
        state.bEnabled = bEnabled;
        DrawRectangle(pDC, rcBuddy, state);
        const CSize szIcon(kBuddyIcon, kBuddyIcon);
        const CPoint pt(rcBuddy.CenterPoint().x - kBuddyIcon / 2, rcBuddy.CenterPoint().y - kBuddyIcon / 2);
        // Selection alone does not change the icon; it shows in the background drawn by
        // DrawRectangle.
        const int nState = !bEnabled ? ktkImageDisabled : state.bPressed ? ktkImagePressed : ktkImageNormal;
        pIcon->Draw(pDC, pt, pIcon->GetStateIcon(nState), szIcon);
    }
    return sz;
}

// Works by exclusion: early returns hand controls to the base look or give the disabled colour,
// then quick-access controls on glass get black or white, and what is left takes the ribbon's text
// colour.
COLORREF CKTKRibbonTheme::GetControlTextColor(CKTKControl* pControl)
{
    // Controls of a group, a collapsed group's own button too, take the
    // base colours; those standing outside the groups the ribbon's.
    CKTKCommandBar* pBar = pControl->GetParent();
    // Without a ribbon text colour in the set, the base look decides for disabled controls as
    // well.
    if (!pBar || !pBar->IsRibbonType() || pControl->GetRibbonGroup() || m_clrRibbonText == kNoColor)
        return CKTKResourceTheme::GetControlTextColor(pControl);
    const BOOL bGroupPopup = dynamic_cast<CKTKRibbonGroupControlPopup*>(pControl) != nullptr;
    const BOOL bEnabled = pControl->GetEnabled();
    if (!bEnabled)
        return m_clrRibbonGrayText;
    const KTKControlType type = pControl->GetType();
    const BOOL bIdle = !pControl->GetSelected() && !pControl->GetPressed() && !pControl->GetChecked() &&
                       !pControl->GetPopuped();
    // Check boxes, radio buttons and group popups that get this far keep the ribbon's colour when
    // selected, pressed, checked or open; other controls then use the base look's.
    if (!bGroupPopup && type != ktkControlCheckBox && type != ktkControlRadioButton && !bIdle)
        return CKTKResourceTheme::GetControlTextColor(pControl);
    CKTKRibbonBar* pRibbon = KTKGetRibbonBar(pBar);
    // Both conditions are needed: a quick-access control that is not on glass takes the normal
    // ribbon text.
    if (pRibbon && pRibbon->IsQuickAccessControl(pControl) && IsDrawnOnGlass(pBar, pControl->GetRect())) {
        // Older systems write white on the dark glass of a maximized frame.
        if (KTKGetWindowsVersion()->IsWin7OrGreater())
            return RGB(0, 0, 0);
        CWnd* pSite = pBar->GetSite();
        // Without a site window the frame counts as not maximized, which gives black text.
        const BOOL bMaximized = pSite && pSite->GetSafeHwnd() && pSite->IsZoomed();
        return bMaximized ? RGB(255, 255, 255) : RGB(0, 0, 0);
    }
    return m_clrRibbonText;
}
