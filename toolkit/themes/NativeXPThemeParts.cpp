// The visual-style look of the smaller parts: menu-bar highlights, dock
// bars, floating captions, the frame's window buttons, menu marks, combo
// and spin buttons. Each falls back to the classic drawing without the
// style's class.

#include "toolkit/themes/NativeXPTheme.h"

#include <vssym32.h>

#include <algorithm>

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/ControlEdit.h"
#include "toolkit/commandbars/DockBar.h"
#include "toolkit/foundation/DCScopes.h"

namespace {

// The command ids of the menu bar's restore and minimize buttons; any
// other id is the close button.
constexpr int kRestoreButtonId = 9152;
constexpr int kMinimizeButtonId = 9153;

} // namespace

// The bar pointer is tested before its type or position is read, so a control without a parent bar
// simply yields FALSE. A menu bar whose position is ktkBarPopup is excluded as well.
// DrawControlEntry uses this test to decide who draws the background, while IsFlatMenuBarHighlight
// narrows it to the highlighted states.
BOOL CKTKNativeXPTheme::IsFlatMenuBarPopup(CKTKControl* pControl)
{
    CKTKCommandBar* pBar = pControl->GetParent();
    return IsThemeActive() && m_bFlatMenus && pBar && pControl->GetType() == ktkControlPopup &&
           pBar->GetType() == ktkBarTypeMenuBar && pBar->GetPosition() != ktkBarPopup;
}

// Both the background in DrawControlEntry and the text in GetControlTextColor depend on this one
// test. Keep them on it, or highlight text could appear without the highlight behind it.
BOOL CKTKNativeXPTheme::IsFlatMenuBarHighlight(CKTKControl* pControl)
{
    return IsFlatMenuBarPopup(pControl) &&
           (pControl->GetSelected() || pControl->GetPopuped() || pControl->GetPressed());
}

// There are three outcomes: other controls get the classic entry, a highlighted flat popup gets a
// solid fill, and an idle flat popup gets nothing at all, which leaves the bar's own background
// showing.
void CKTKNativeXPTheme::DrawControlEntry(CDC* pDC, CKTKControl* pControl)
{
    if (!IsFlatMenuBarPopup(pControl))
        CKTKDefaultTheme::DrawControlEntry(pDC, pControl);
    else if (IsFlatMenuBarHighlight(pControl))
        pDC->FillSolidRect(pControl->GetRect(), GetColor(COLOR_HIGHLIGHT));
}

COLORREF CKTKNativeXPTheme::GetControlTextColor(CKTKControl* pControl)
{
    if (IsFlatMenuBarHighlight(pControl))
        return GetColor(COLOR_HIGHLIGHTTEXT);
    return CKTKDefaultTheme::GetControlTextColor(pControl);
}

// The fallback fills rcClip and not rcLayout, so a failed theme call still paints no more than the
// area the caller asked to show.
void CKTKNativeXPTheme::DrawRebarBackground(CDC* pDC, CRect rcLayout, CRect rcClip)
{
    if (FAILED(m_themeRebar->DrawThemeBackground(pDC->m_hDC, 0, 0, rcLayout, rcClip)))
        pDC->FillSolidRect(rcClip, GetColor(COLOR_BTNFACE));
}

void CKTKNativeXPTheme::FillDockBar(CDC* pDC, CKTKDockBar* pDockBar)
{
    CRect rc;
    pDockBar->GetClientRect(&rc);
    // Only a top dock bar takes the rebar background. Bars on the other sides, and every bar while
    // the style is inactive, get the plain button face.
    if (!IsThemeActive() || pDockBar->GetPosition() != ktkBarTop) {
        pDC->FillSolidRect(rc, GetColor(COLOR_BTNFACE));
        return;
    }
    // The background is laid out over the whole window but clipped to the client area, so the
    // pattern lines up with the window's edge. With a client area that starts 2 pixels inside the
    // window, rcWindow begins at (-2, -2) after the conversion.
    CRect rcWindow;
    pDockBar->GetWindowRect(&rcWindow);
    pDockBar->ScreenToClient(&rcWindow);
    DrawRebarBackground(pDC, rcWindow, rc);
}

// With bDraw FALSE this only measures. The returned height is nHeight, which is 3 less than the
// band painted below: a font 13 pixels high gives nHeight 15, a returned height of 15 and a
// painted caption of 18.
CSize CKTKNativeXPTheme::DrawFloatingCaption(CDC* pDC, CKTKCommandBar* pBar, BOOL bDraw)
{
    CRect rcClient;
    pBar->GetClientRect(&rcClient);
    // The font is set up before GetTextExtent, because the caption height follows from the height
    // of a space in it, with 15 as the minimum.
    CKTKFontDC font(pDC, &m_fontRegular);
    const int nHeight = std::max(15, static_cast<int>(pDC->GetTextExtent(CString(L" ")).cy));
    if (bDraw) {
        const CRect rcCaption(0, 0, rcClient.Width(), nHeight + 3);
        m_themeWindow->DrawThemeBackground(pDC->m_hDC, WP_SMALLCAPTION, 1, rcCaption, nullptr);
        const int nBkMode = pDC->SetBkMode(TRANSPARENT);
        const COLORREF clrOld = pDC->SetTextColor(m_clrFloatingCaptionText);
        // Room for the two square caption buttons at the right.
        CRect rcText(5, 3, rcClient.Width() - 2 * (nHeight + 3) + 3, nHeight + 3);
        pDC->DrawText(pBar->GetTitle(), rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        pDC->SetTextColor(clrOld);
        pDC->SetBkMode(nBkMode);
    }
    return CSize(rcClient.Width(), nHeight);
}

// The qualified call goes straight to CKTKPaintManager and skips the drawing CKTKDefaultTheme
// would add. It is taken just for the two floating caption buttons, and only when the tool-bar
// style can draw them. Everything else keeps the classic route.
CSize CKTKNativeXPTheme::DrawSpecialControl(CDC* pDC, KTKSpecialControl nKind, CKTKControl* pControl,
                                           CKTKCommandBar* pBar, BOOL bDraw, DWORD_PTR dwData)
{
    // The style's buttons bring their own face.
    if ((nKind == ktkSpecialFloatingHide || nKind == ktkSpecialFloatingCustomize) && IsThemeActive() &&
        m_themeToolBar->GetThemeHandle())
        return CKTKPaintManager::DrawSpecialControl(pDC, nKind, pControl, pBar, bDraw, dwData);
    return CKTKDefaultTheme::DrawSpecialControl(pDC, nKind, pControl, pBar, bDraw, dwData);
}

void CKTKNativeXPTheme::DrawControlMDIButton(CDC* pDC, CKTKControl* pControl)
{
    if (IsThemeActive() && m_themeWindow->GetThemeHandle()) {
        const int nId = pControl->GetID();
        const int nPart = nId == kRestoreButtonId    ? WP_MDIRESTOREBUTTON
                          : nId == kMinimizeButtonId ? WP_MDIMINBUTTON
                                                     : WP_MDICLOSEBUTTON;
        // The order decides which state wins: disabled (4) before pressed (3) before hot (2), and
        // 1 otherwise. A disabled button that is also selected therefore draws as disabled.
        const int nState = !pControl->GetEnabled() ? 4 : pControl->GetPressed() ? 3 : pControl->GetSelected() ? 2 : 1;
        // A failed theme call falls through to the classic button, so the button is still drawn
        // when the style has no such part.
        if (SUCCEEDED(m_themeWindow->DrawThemeBackground(pDC->m_hDC, nPart, nState, pControl->GetRect(), nullptr)))
            return;
    }
    CKTKDefaultTheme::DrawControlMDIButton(pDC, pControl);
}

// This asks for the menu style alone and not for IsThemeActive, which covers the rebar and
// tool-bar styles. The style picks its own colour for the mark, so clr matters only on the classic
// path. DrawCheckDot works the same way.
void CKTKNativeXPTheme::DrawCheckMark(CDC* pDC, CRect rc, BOOL bEnabled, COLORREF clr)
{
    if (HasMenuTheme() && SUCCEEDED(m_themeMenu->DrawThemeBackground(
                              pDC->m_hDC, MENU_POPUPCHECK, bEnabled ? MC_CHECKMARKNORMAL : MC_CHECKMARKDISABLED, rc,
                              nullptr)))
        return;
    CKTKDefaultTheme::DrawCheckMark(pDC, rc, bEnabled, clr);
}

void CKTKNativeXPTheme::DrawCheckDot(CDC* pDC, CRect rc, BOOL bEnabled, COLORREF clr)
{
    if (HasMenuTheme() &&
        SUCCEEDED(m_themeMenu->DrawThemeBackground(pDC->m_hDC, MENU_POPUPCHECK,
                                                   bEnabled ? MC_BULLETNORMAL : MC_BULLETDISABLED, rc, nullptr)))
        return;
    CKTKDefaultTheme::DrawCheckDot(pDC, rc, bEnabled, clr);
}

void CKTKNativeXPTheme::DrawControlEditFrame(CDC* pDC, CRect rc, BOOL bEnabled, BOOL bSelected)
{
    if (!IsThemeActive() || !m_themeComboBox->GetThemeHandle()) {
        CKTKDefaultTheme::DrawControlEditFrame(pDC, rc, bEnabled, bSelected);
        return;
    }
    COLORREF clrBorder = 0;
    // The border colour is borrowed from the drop-down button part so that the frame matches the
    // button beside it. If the style defines none, the system's shadow colour stands in. bSelected
    // has no effect on this path.
    if (FAILED(m_themeComboBox->GetThemeColor(CP_DROPDOWNBUTTON, bEnabled ? CBXS_NORMAL : CBXS_DISABLED,
                                              TMT_BORDERCOLOR, &clrBorder)))
        clrBorder = GetColor(COLOR_BTNSHADOW);
    pDC->Draw3dRect(rc, clrBorder, clrBorder);
}

void CKTKNativeXPTheme::DrawComboBoxButton(CDC* pDC, CRect rc, BOOL bEnabled, BOOL bSelected, BOOL bDropped)
{
    if (!IsThemeActive() || !m_themeComboBox->GetThemeHandle()) {
        CKTKDefaultTheme::DrawComboBoxButton(pDC, rc, bEnabled, bSelected, bDropped);
        return;
    }
    // The button reaches 2 pixels further left than rc and stays 1 pixel inside it on the other
    // sides, clear of the frame's border. An rc of (100, 0, 120, 20) gives (98, 1, 119, 19).
    const CRect rcButton(rc.left - 2, rc.top + 1, rc.right - 1, rc.bottom - 1);
    const int nState = !bEnabled ? CBXS_DISABLED : bDropped ? CBXS_PRESSED : bSelected ? CBXS_HOT : CBXS_NORMAL;
    m_themeComboBox->DrawThemeBackground(pDC->m_hDC, CP_DROPDOWNBUTTON, nState, rcButton, nullptr);
}

void CKTKNativeXPTheme::DrawEditSpinButtons(CDC* pDC, CKTKControlEdit* pEdit)
{
    if (!IsThemeActive() || !m_themeSpin->GetThemeHandle()) {
        CKTKDefaultTheme::DrawEditSpinButtons(pDC, pEdit);
        return;
    }
    const CRect rcSpin = pEdit->GetSpinButtonsRect();
    if (rcSpin.IsRectEmpty())
        return;
    // With an odd height the lower button gets the extra row: top 2 and height 17 give yMiddle 10,
    // so the upper half has 8 rows and the lower 9.
    const int yMiddle = rcSpin.top + rcSpin.Height() / 2;
    const BOOL bEnabled = pEdit->GetEnabled();
    // Selected and pressed hold part numbers here, not plain flags, which is how the two buttons
    // can show different states.
    const int nSelected = pEdit->GetSelected();
    const int nPressed = pEdit->GetPressed();
    // A part shows as pressed only while some part of the edit is selected. The up-button state
    // codes serve for the down button too, since both sets have the same values.
    const auto state = [&](int nPart) {
        if (!bEnabled)
            return UPS_DISABLED;
        if (nSelected && nPressed == nPart)
            return UPS_PRESSED;
        return nSelected == nPart ? UPS_HOT : UPS_NORMAL;
    };
    m_themeSpin->DrawThemeBackground(pDC->m_hDC, SPNP_UP, state(ktkEditPartSpinUp),
                                     CRect(rcSpin.left, rcSpin.top, rcSpin.right, yMiddle), nullptr);
    m_themeSpin->DrawThemeBackground(pDC->m_hDC, SPNP_DOWN, state(ktkEditPartSpinDown),
                                     CRect(rcSpin.left, yMiddle, rcSpin.right, rcSpin.bottom), nullptr);
}
