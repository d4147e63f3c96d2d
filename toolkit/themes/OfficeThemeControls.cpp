// The flat look: icons by state, menu items, split buttons, list entries and
// the check and radio marks.

#include "toolkit/themes/OfficeTheme.h"

#include <algorithm>

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/foundation/ColorManager.h"
#include "toolkit/foundation/ImageManagerIcon.h"

namespace {

// Paints the flat look's icons, menu rows, split buttons, list rows and check or radio marks. A
// menu row is built in layers by DrawControlInPopup: background, check boxes, icon, mark and
// arrow, with the base painter called last. DrawListBoxControl stacks a list row in a similar
// order but calls DrawImage directly. State travels in a KTKControlDrawState handed to
// DrawRectangle, so the flags have to be set before that call. Where a method takes bDraw, FALSE
// asks for the size alone. Small numbers given as colours, such as 32 or 40, are indices into the
// colour table.
BOOL IsPopupKind(KTKControlType type)
{
    return type == ktkControlPopup || type == ktkControlButtonPopup || type == ktkControlSplitButtonPopup;
}

} // namespace

// Picks one icon variant by testing the states in order of priority: disabled, half checked, open
// popup, checked, selected, then pressed without selection. The order decides the result when
// several flags are set, so a disabled checked icon looks disabled and a checked selected one
// looks checked. bChecked and bPressed are compared with 1, 2 and 3, so callers must pass the
// original value rather than a plain TRUE.
void CKTKOfficeTheme::DrawImage(CDC* pDC, CPoint pt, CSize sz, CKTKImageManagerIcon* pImage, BOOL bSelected,
                                BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped, BOOL)
{
    if (!pImage)
        return;
    const BOOL* pOptions = GetIconOptions();
    // Builds the disabled variant on first use and only if the option asks for it; later draws
    // find it on the icon and reuse it.
    const auto disabledImage = [&]() -> CKTKImageManagerIconImage& {
        if (pOptions[kBuildDisabledIcon] && !pImage->HasDisabledIcon())
            pImage->CreateDisabledIcon(m_clrBackground.clrLight, m_clrBackground.clrDark);
        return pImage->GetDisabledIcon();
    };
    const auto drawHot = [&]() {
        // The shadow goes down first, one pixel right and below, and the hot icon one pixel left
        // and above covers it, so the icon seems lifted by two pixels. Shadow icons with alpha
        // skip this and the hot icon stays at pt.
        if (pOptions[kIconsWithShadow] && !pImage->GetShadowIcon().IsAlpha()) {
            pImage->Draw(pDC, CPoint(pt.x + 1, pt.y + 1), pImage->GetShadowIcon(), sz);
            pImage->Draw(pDC, CPoint(pt.x - 1, pt.y - 1), pImage->GetHotIcon(), sz);
        } else {
            pImage->Draw(pDC, pt, pImage->GetHotIcon(), sz);
        }
    };
    if (!bEnabled) {
        // Icons with alpha use the disabled image even when the option is off; the others become a
        // silhouette in colour 40.
        if (pOptions[kUseDisabledIcons] || pImage->IsAlpha())
            pImage->Draw(pDC, pt, disabledImage(), sz);
        else
            pImage->DrawMono(pDC, pt, pImage->GetNormalIcon(), sz, GetColor(40));
    } else if (bChecked == 2 && !bPressed) {
        // A check value of 2 is greyed like a disabled icon, but only while not pressed. When
        // pressed it falls through to the branches below and shows the checked icon.
        if (pImage->IsAlpha())
            pImage->Draw(pDC, pt, disabledImage(), sz);
        else
            pImage->DrawMono(pDC, pt, pImage->GetNormalIcon(), sz, GetColor(40));
    } else if (bPopuped) {
        pImage->Draw(pDC, pt, bChecked ? pImage->GetCheckedIcon() : pImage->GetNormalIcon(), sz);
    } else if (bChecked) {
        pImage->Draw(pDC, pt, pImage->GetCheckedIcon(), sz);
    } else if (bSelected) {
        if (bPressed)
            pImage->Draw(pDC, pt, pImage->GetPressedIcon(), sz);
        else
            drawHot();
    } else if (!bPressed) {
        // Idle icon: fading applies only here, so an icon regains its full colours as soon as any
        // state is set.
        pImage->Draw(pDC, pt, pOptions[kUseFadedIcons] ? pImage->GetFadedIcon() : pImage->GetNormalIcon(), sz);
    } else if (bPressed == 1) {
        // Pressed but no longer selected: value 1 keeps the hot look, while 2 and 3 keep the
        // pressed icon.
        drawHot();
    } else if (bPressed == 2 || bPressed == 3) {
        pImage->Draw(pDC, pt, pImage->GetPressedIcon(), sz);
    }
}

// Paints everything of a menu row that lies beneath the base painter's work, then returns the
// base's size. The measuring pass goes straight to the base, so the geometry below must fit inside
// the size computed there.
CSize CKTKOfficeTheme::DrawControlInPopup(CDC* pDC, CKTKControl* pControl, BOOL bDraw)
{
    if (!bDraw)
        return CKTKPaintManager::DrawControlInPopup(pDC, pControl, bDraw);
    CKTKCommandBar* pBar = pControl->GetParent();
    const CRect rc = pControl->GetRect();
    const BOOL bSelected = pControl->GetSelected();
    const BOOL bEnabled = IsControlDrawnEnabled(pControl);
    const int nChecked = pControl->GetChecked();
    const KTKControlType type = pControl->GetType();

    // The open-popup flag is not copied into the state, so a row whose submenu is open is drawn by
    // its selection alone.
    KTKControlDrawState state;
    state.bSelected = bSelected;
    state.bEnabled = bEnabled;
    state.barType = ktkBarTypePopup;
    state.barPosition = ktkBarPopup;
    const BOOL bGripperStyle = pBar && pBar->HasGripper();
    // Shown only because the menu was expanded: the column says so.
    if (pControl->IsRarelyUsed() && pBar)
        FillPopupIconColumn(pDC, rc.left - 1, rc.top, GetPopupIconColumnWidth(pBar), rc.Height(), TRUE);
    // Labels get their own background instead of a state rectangle, so selection never shows on
    // them. With the icon column option on, the fill starts where the column ends and leaves the
    // column visible.
    if (type == ktkControlLabel) {
        CRect rcLabel = rc;
        if (m_bPopupLabelIconColumn && bGripperStyle)
            rcLabel.left = rc.left - 1 + GetPopupIconColumnWidth(pBar);
        FillControlLabel(pDC, rcLabel);
    } else {
        DrawRectangle(pDC, rc, state);
    }
    if (type == ktkControlSplitButtonPopup)
        DrawSplitButtonPopup(pDC, pControl);

    const CSize szIcon = GetControlIconSize(pControl);
    // The box is at least as wide as a line of text is high, so rows without large icons still
    // line up. With a 16 pixel icon and a text height of 13 it is max(20, 17) = 20 wide and 20
    // high.
    const int cxBox = std::max<int>(szIcon.cx + 4, m_nTextHeight + 4);
    const int cyBox = szIcon.cy + 4;
    int xBox = rc.left + (bGripperStyle ? 0 : m_nPopupBarTextPadding / 2);
    auto* pPopupBar = dynamic_cast<CKTKPopupBar*>(pBar);
    const BOOL bCheckColumn = pPopupBar && pPopupBar->GetDoubleGripper();
    // A double gripper means two columns, and the icon box moves right by one box width. With
    // rc.left 2, a gripper and a 20 pixel box, the mark gets 2 to 22 and the icon 22 to 42.
    if (bCheckColumn)
        xBox += cxBox;
    const CRect rcBox(xBox, rc.CenterPoint().y - cyBox / 2, xBox + cxBox, rc.CenterPoint().y - cyBox / 2 + cyBox);
    // With a check column the mark has a box of its own left of the icon.
    const CRect rcCheck = bCheckColumn ? rcBox - CPoint(cxBox, 0) : rcBox;
    CKTKImageManagerIcon* pImage = pControl->GetStyle() != ktkButtonCaption ? pControl->GetImage(szIcon.cx) : nullptr;
    // Painted before the icon, since this rectangle would otherwise cover it.
    if (nChecked && type != ktkControlLabel) {
        KTKControlDrawState checked = state;
        checked.bChecked = nChecked;
        DrawRectangle(pDC, rcBox, checked);
        if (bCheckColumn)
            DrawRectangle(pDC, rcCheck, checked);
    }
    if (pImage) {
        const CPoint pt(rcBox.CenterPoint().x - szIcon.cx / 2, rcBox.CenterPoint().y - szIcon.cy / 2);
        DrawControlImage(pDC, pControl, pt, szIcon, pImage, bEnabled, FALSE);
    }
    // With a single column and an icon, the checked rectangle behind the icon is the only sign of
    // the check; a mark would be drawn over the picture.
    if (nChecked && (!pImage || bCheckColumn)) {
        // Black on a light check fill, else white.
        COLORREF clrMark = CKTKColorManager::IsColorDistanceAbove(GetColor(36), RGB(0, 0, 0), FALSE, 50.0f)
                               ? RGB(0, 0, 0)
                               : RGB(255, 255, 255);
        if (!bEnabled)
            clrMark = GetColor(40);
        if (type == ktkControlRadioButton)
            DrawCheckDot(pDC, rcCheck, bEnabled, clrMark);
        else
            DrawCheckMark(pDC, rcCheck, bEnabled, clrMark);
    }
    if (IsPopupKind(type))
        DrawControlPopupGlyph(pDC, pControl);
    // Called last so that what the base paints lands on top of the fills above.
    return CKTKPaintManager::DrawControlInPopup(pDC, pControl, bDraw);
}

// Draws a right-pointing triangle 3 pixels deep near the right edge. For rc.right 200 and a middle
// of 11, its corners are (189, 8), (192, 11) and (189, 14).
void CKTKOfficeTheme::DrawControlPopupGlyph(CDC* pDC, CKTKControl* pControl)
{
    const CRect rc = pControl->GetRect();
    const int cy = rc.CenterPoint().y;
    CKTKCommandBar* pBar = pControl->GetParent();
    // These are the conditions under which DrawSplitButtonPopup fills the arrow part with colour
    // 33, plus the bar being a popup. Change both together, or the triangle's colour no longer
    // suits its background.
    const BOOL bOpenSplit = pControl->GetType() == ktkControlSplitButtonPopup && pBar &&
                            pBar->GetType() == ktkBarTypePopup && pControl->GetSelected() &&
                            IsControlDrawnEnabled(pControl) && pControl->GetPopuped();
    const COLORREF clr = bOpenSplit ? GetColor(47) : GetControlTextColor(pControl);
    FillTriangle(pDC, CPoint(rc.right - 11, cy - 3), CPoint(rc.right - 8, cy), CPoint(rc.right - 11, cy + 3), clr);
}

// Marks off the arrow part at the right of a menu row. It is a box of its own only while its
// submenu is open and the row is selected; otherwise a single line, kept one pixel short at top
// and bottom, divides it from the caption. DrawControlInPopup calls it after the row's background,
// which would erase it.
void CKTKOfficeTheme::DrawSplitButtonPopup(CDC* pDC, CKTKControl* pControl)
{
    const CRect rc = pControl->GetRect();
    const CRect rcArrow(rc.right - m_nSplitButtonPopupWidth, rc.top, rc.right, rc.bottom);
    const BOOL bSelected = pControl->GetSelected();
    if (IsControlDrawnEnabled(pControl)) {
        if (bSelected && pControl->GetPopuped())
            FillRectAndBorder(pDC, rcArrow, 32, 33);
        else
            VerticalLine(pDC, rcArrow.left, rc.top + 1, rc.bottom - 1, bSelected ? 32 : COLOR_BTNSHADOW);
    } else {
        VerticalLine(pDC, rcArrow.left, rc.top + 1, rc.bottom - 1, GetControlTextColor(pControl));
    }
}

// Draws a split button on a bar in two parts that can differ in state: the main part shows the
// press, the arrow part shows only that it can be opened. An open popup joins them into one shape.
void CKTKOfficeTheme::DrawSplitButtonFrame(CDC* pDC, CKTKControl* pControl, CRect rc)
{
    CKTKCommandBar* pBar = pControl->GetParent();
    const BOOL bEnabled = IsControlDrawnEnabled(pControl);
    const BOOL bHot = pControl->GetSelected();
    const BOOL bPressed = pControl->GetPressed();
    const BOOL bPopuped = pControl->GetPopuped();
    KTKControlDrawState state;
    state.bSelected = bHot;
    state.bPressed = bPressed;
    state.bEnabled = bEnabled;
    state.bChecked = pControl->GetChecked();
    state.bPopuped = bPopuped;
    state.barType = ktkBarTypeNormal;
    state.barPosition = pBar ? pBar->GetPosition() : ktkBarTop;
    // True while the two parts are to be told apart: hot or pressed, enabled, and not yet open.
    const BOOL bOpenable = (bHot || bPressed) && bEnabled && !bPopuped;

    // Here the arrow shares the caption's strip, below the icon or, with vertical text, at the
    // left. The whole button is drawn first and the pressed main part over it, so during a press
    // the strip keeps the hot look.
    if (pControl->GetStyle() == ktkButtonIconAndCaptionBelow) {
        const BOOL bVertical = GetControlTextOrientation(pControl) == ktkBarTextVertical;
        const int nArrow = GetTextBelowIconHeight();
        CRect rcMain = rc;
        if (bVertical)
            rcMain.left += nArrow;
        else
            rcMain.bottom -= nArrow;
        KTKControlDrawState whole = state;
        // Keeps the pressed value itself: a held button (2 or 3) reads
        // differently from a mouse press.
        whole.bPressed = bHot && bPressed && bEnabled && !bPopuped ? FALSE : bPressed;
        DrawRectangle(pDC, rc, whole);
        if (bOpenable) {
            if (bVertical)
                VerticalLine(pDC, rcMain.left, rc.top, rc.bottom, 32);
            else
                HorizontalLine(pDC, rc.left, rcMain.bottom, rc.right, 32);
            if (bHot && bPressed)
                DrawRectangle(pDC, rcMain, state);
        }
        // No expand arrow is drawn in this layout; only the side-by-side layout below reaches
        // DrawExpandArrow.
        return;
    }
    // The extra pixel is part of the arrow's rectangle. With a drop-down width of 12 and rc.right
    // 60, the main part ends at 47 and the arrow takes 47 to 60.
    const int nArrow = m_nSplitButtonDropDownWidth + 1;
    CRect rcMain = rc;
    // An open button keeps its full width, so that no dividing border runs through it.
    if (!bPopuped)
        rcMain.right -= nArrow;
    DrawRectangle(pDC, rcMain, state);
    if (bOpenable) {
        KTKControlDrawState arrow = state;
        // Clearing these leaves the arrow with at most the hot look, even when the main part is
        // pressed or checked.
        arrow.bPressed = FALSE;
        arrow.bChecked = FALSE;
        arrow.bPopuped = FALSE;
        DrawRectangle(pDC, CRect(rc.right - nArrow, rc.top, rc.right, rc.bottom), arrow);
    }
    DrawExpandArrow(pDC, pControl, rc.right - 7, rc.CenterPoint().y, bHot, bPopuped, bEnabled, FALSE);
}

// Paints one row of a command list, or an empty row with its icon column when pControl is null.
// Measuring touches neither the DC nor the control. For a text height of 13 the icon column is
// max(17, 20) = 20 wide and the row max(13, 22) = 22 high.
CSize CKTKOfficeTheme::DrawListBoxControl(CDC* pDC, CKTKControl* pControl, CRect rc, BOOL bSelected, BOOL bDraw,
                                          CKTKCommandBarsCollection*)
{
    const CSize szIcon(16, 16);
    const int nColumn = std::max<int>(m_nTextHeight + 4, szIcon.cx + 4);
    const CSize size(rc.Width(), std::max<int>(m_nTextHeight, szIcon.cy + 6));
    if (!bDraw)
        return size;
    pDC->FillSolidRect(rc, GetColor(41));
    FillPopupIconColumn(pDC, rc.left, rc.top, nColumn + 1, rc.Height(), FALSE);
    if (!pControl)
        return size;
    KTKControlDrawState state;
    state.bSelected = bSelected;
    state.bEnabled = pControl->GetEnabled();
    state.barType = ktkBarTypePopup;
    state.barPosition = ktkBarPopup;
    if (bSelected)
        DrawRectangle(pDC, rc, state);
    const KTKButtonStyle style = pControl->GetStyle();
    const KTKControlType type = pControl->GetType();
    // Popups with automatic style show no icon, while other kinds with that style do.
    if (style == ktkButtonIcon || style == ktkButtonIconAndCaption ||
        (style == ktkButtonAutomatic && type != ktkControlPopup)) {
        if (CKTKImageManagerIcon* pImage = pControl->GetImage(szIcon.cx)) {
            const CPoint pt(rc.left + (nColumn - szIcon.cx) / 2, rc.CenterPoint().y - szIcon.cy / 2);
            DrawImage(pDC, pt, szIcon, pImage, bSelected, FALSE, state.bEnabled, FALSE, FALSE, FALSE);
        }
    }
    // One index serves both the arrow and the caption, so they change colour together on
    // selection.
    const int nText = GetRectangleTextColorIndex(state);
    CRect rcText(rc.left + nColumn + 8, rc.top, rc.right, rc.bottom);
    if (IsPopupKind(type)) {
        const int cy = rc.CenterPoint().y;
        FillTriangle(pDC, CPoint(rc.right - 12, cy - 5), CPoint(rc.right - 7, cy), CPoint(rc.right - 12, cy + 5),
                     nText);
        rcText.right -= 7;
        if (type == ktkControlSplitButtonPopup) {
            VerticalLine(pDC, rc.right - 20, rc.top, rc.bottom, bSelected ? 32 : COLOR_BTNSHADOW);
            rcText.right = rc.right - 20;
        }
    }
    const int nBkMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(GetColor(nText));
    // The font must be selected before the caption is measured below, or the box would be placed
    // by another font's width.
    CFont* pOldFont = pDC->SelectObject(&m_fontRegular);
    if (type == ktkControlComboBox || type == ktkControlEdit) {
        // The box takes what the caption leaves, at least a button's width.
        const int nCaption = pDC->GetTextExtent(pControl->GetCaption()).cx;
        // In a row from 0 to 200 and 22 high with text at 28, a 60 pixel caption puts the box at
        // 28 + 60 + 8 = 96. A 180 pixel caption would give 216, so the limit 200 - 2 - 22 = 176
        // applies and the caption is cut with an ellipsis at 172.
        const int nLeft = std::min<int>(rcText.left + nCaption + 8, rc.right - 2 - rc.Height());
        DrawListEntryBox(pDC, pControl, CRect(nLeft, rc.top + 2, rc.right - 2, rc.bottom - 2), bSelected);
        rcText.right = nLeft - 4;
    }
    pDC->DrawText(pControl->GetCaption(), rcText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    pDC->SelectObject(pOldFont);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nBkMode);
    return size;
}

void CKTKOfficeTheme::DrawListEntryBox(CDC* pDC, CKTKControl* pControl, CRect rcBox, BOOL bSelected)
{
    FillRectAndBorder(pDC, rcBox, bSelected ? 32 : COLOR_3DFACE, COLOR_WINDOW);
    if (pControl->GetType() != ktkControlComboBox)
        return;
    // The button is a square as high as the box. It fits because the caller leaves the box at
    // least a full row height wide, which is 4 pixels more than the box is high.
    CRect rcButton(rcBox.right - rcBox.Height(), rcBox.top, rcBox.right, rcBox.bottom);
    if (bSelected) {
        KTKControlDrawState state;
        state.bSelected = TRUE;
        state.barType = ktkBarTypePopup;
        state.barPosition = ktkBarPopup;
        DrawRectangle(pDC, rcButton, state);
    } else {
        rcButton.DeflateRect(2, 2);
        pDC->FillSolidRect(rcButton, GetColor(COLOR_3DFACE));
    }
    DrawDropDownGlyph(pDC, rcButton, bSelected ? 45 : 46);
}

// Uses the system's themed box when that is switched on and a theme handle exists, else draws a
// fixed 13 by 13 box at the top left of rc, whatever the size of rc.
CSize CKTKOfficeTheme::DrawCheckMarkGlyph(CDC* pDC, CRect rc, BOOL bDraw, BOOL bSelected, BOOL bPressed,
                                          int nChecked, BOOL bEnabled)
{
    if (m_bThemedCheckBox && m_themeButton->GetThemeHandle())
        return CKTKPaintManager::DrawCheckMarkGlyph(pDC, rc, bDraw, bSelected, bPressed, nChecked, bEnabled);
    if (!bDraw)
        return CSize(13, 13);
    const CRect rcBox(rc.left, rc.top, rc.left + 13, rc.top + 13);
    if (!bEnabled)
        Draw3dRectIndexed(pDC, rcBox, 35, 35);
    else if (bSelected && bPressed)
        FillRectAndBorder(pDC, rcBox, 32, 33);
    else if (bSelected || bPressed)
        FillRectAndBorder(pDC, rcBox, 32, 31);
    else
        FillRectAndBorder(pDC, rcBox, 52, COLOR_WINDOW);
    if (nChecked) {
        CPen pen;
        // A check value of 2 gets the same grey as a disabled mark.
        pen.CreatePen(PS_SOLID, 1, GetColor(!bEnabled || nChecked == 2 ? 35 : COLOR_BTNTEXT));
        CPen* pOld = pDC->SelectObject(&pen);
        const int cx = rcBox.CenterPoint().x;
        const int cy = rcBox.CenterPoint().y;
        // Mirrored about the centre on a right-to-left DC.
        const int nDir = pDC->GetLayout() & LAYOUT_RTL ? -1 : 1;
        // Three copies of the same line, each a pixel lower, make a stroke 3 pixels high. With the
        // box at 0, 0 the centre is (6, 6) and the first copy runs (3, 5), (5, 7), (10, 2).
        for (int m = cy + 1; m <= cy + 3; ++m) {
            const POINT line[3] = {{cx - 3 * nDir, m - 2}, {cx - 1 * nDir, m}, {cx + 4 * nDir, m - 5}};
            pDC->Polyline(line, 3);
        }
        // The pen has to leave the DC before its destructor runs, because GDI does not delete a
        // selected object.
        pDC->SelectObject(pOld);
    }
    return CSize(13, 13);
}

// Follows DrawCheckMarkGlyph in size, theme fallback and choice of colours, so both kinds line up;
// only the disabled circle also gets a fill, colour 51.
CSize CKTKOfficeTheme::DrawRadioMarkGlyph(CDC* pDC, CRect rc, BOOL bDraw, BOOL bSelected, BOOL bPressed,
                                          int nChecked, BOOL bEnabled)
{
    if (m_bThemedCheckBox && m_themeButton->GetThemeHandle())
        return CKTKPaintManager::DrawRadioMarkGlyph(pDC, rc, bDraw, bSelected, bPressed, nChecked, bEnabled);
    if (!bDraw)
        return CSize(13, 13);
    const CRect rcBox(rc.left, rc.top, rc.left + 13, rc.top + 13);
    if (!bEnabled)
        FillSmoothCircle(pDC, rcBox, 35, 51);
    else if (bSelected && bPressed)
        FillSmoothCircle(pDC, rcBox, 32, 33);
    else if (bSelected || bPressed)
        FillSmoothCircle(pDC, rcBox, 32, 31);
    else
        FillSmoothCircle(pDC, rcBox, 52, COLOR_WINDOW);
    if (nChecked) {
        const int nDot = !bEnabled || nChecked == 2 ? 35 : COLOR_BTNTEXT;
        // From 4 to 9 is 5 pixels, leaving 4 on each side of the 13 pixel circle.
        FillSmoothCircle(pDC, CRect(rcBox.left + 4, rcBox.top + 4, rcBox.left + 9, rcBox.top + 9), nDot, nDot);
    }
    return CSize(13, 13);
}
