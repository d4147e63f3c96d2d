// The visual-style look of the command bars; the classic look wherever the
// style is not in use.

#include "toolkit/themes/NativeXPTheme.h"

#include <vssym32.h>

#include <algorithm>

#include "framework/WinThread.h"
#include "framework/Wnd.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/Control.h"

IMPLEMENT_DYNAMIC(CKTKNativeXPTheme, CKTKDefaultTheme)

namespace {

// With a factory, each call makes a new function table for its wrapper; without one, the wrapper
// is built from its flag alone. The caller owns the result.
CKTKWinThemeWrapper* MakeWrapper(CKTKWinThemeFunctionTable* (*pfnMakeTable)())
{
    return pfnMakeTable ? new CKTKWinThemeWrapper(TRUE, pfnMakeTable()) : new CKTKWinThemeWrapper(TRUE);
}

// The tool-bar button state of a control state.
int ToolBarButtonState(const KTKControlDrawState& state)
{
    // For an enabled control a bChecked of 2 counts as unchecked here. A disabled control keeps
    // the value, so it is drawn as TS_PRESSED just like a fully checked one.
    const int nChecked = state.bEnabled && state.bChecked == 2 ? 0 : state.bChecked;
    if (!state.bEnabled)
        return nChecked ? TS_PRESSED : TS_DISABLED;
    if (state.bPopuped)
        return TS_PRESSED;
    // Being pressed outranks being checked, so a checked button under the mouse takes this branch
    // too. A bPressed of 2 or 3 shows as pressed by itself, while 1 also needs bSelected; a
    // checked button with bPressed 1 and no selection therefore draws as TS_NORMAL.
    if (!nChecked || state.bPressed) {
        if ((state.bSelected && state.bPressed) || state.bPressed == 2 || state.bPressed == 3)
            return TS_PRESSED;
        return state.bSelected ? TS_HOT : TS_NORMAL;
    }
    return state.bSelected ? TS_HOTCHECKED : TS_CHECKED;
}

} // namespace

// Only creates the wrappers. No theme class is opened until RefreshMetrics runs, so that call has
// to come before any themed drawing.
CKTKNativeXPTheme::CKTKNativeXPTheme(CKTKWinThemeFunctionTable* (*pfnMakeTable)())
    : m_themeRebar(MakeWrapper(pfnMakeTable))
    , m_themeToolBar(MakeWrapper(pfnMakeTable))
    , m_themeComboBox(MakeWrapper(pfnMakeTable))
    , m_themeWindow(MakeWrapper(pfnMakeTable))
    , m_themeSpin(MakeWrapper(pfnMakeTable))
    , m_themeMenu(MakeWrapper(pfnMakeTable))
{
    GetIconOptions()[kUseFadedIcons] = TRUE;
    GetIconOptions()[kIconsWithShadow] = FALSE;
    // This is a colour index, resolved through GetColor at each use, not a colour value.
    m_nMenuTextColor = COLOR_MENUTEXT;
    m_bThemedStatusBar = TRUE;
    m_bThemedCheckBox = TRUE;
    m_bThickCheckMark = TRUE;
    // Menus highlight the whole item, check box included.
    m_bThemeFlagA = TRUE;
}

// The theme owns its wrappers. The list must match the constructor's: a wrapper added there leaks
// unless it is added here.
CKTKNativeXPTheme::~CKTKNativeXPTheme()
{
    for (CKTKWinThemeWrapper* pTheme :
         {m_themeRebar, m_themeToolBar, m_themeComboBox, m_themeWindow, m_themeSpin, m_themeMenu})
        delete pTheme;
}

// Answers from the flag stored by RefreshMetrics, so a change of visual style is not seen until
// the metrics are refreshed again.
BOOL CKTKNativeXPTheme::IsThemeActive()
{
    return m_bThemeActive;
}

// Loads the base metrics first, since the themed colours fall back on them, then opens the theme
// classes and derives the flags and colours from them. The steps depend on one another: the flags
// need the open classes, and the later colours read entries set earlier.
void CKTKNativeXPTheme::RefreshMetrics()
{
    CKTKDefaultTheme::RefreshMetrics();
    CWnd* pMainWnd = AfxGetMainWnd();
    // The theme can be refreshed before there is a main window; the classes are then opened with a
    // null window handle.
    HWND hWnd = pMainWnd ? pMainWnd->GetSafeHwnd() : nullptr;
    m_themeRebar->OpenThemeData(hWnd, L"REBAR");
    m_themeToolBar->OpenThemeData(hWnd, L"TOOLBAR");
    m_themeComboBox->OpenThemeData(hWnd, L"COMBOBOX");
    m_themeWindow->OpenThemeData(hWnd, L"WINDOW");
    m_themeSpin->OpenThemeData(hWnd, L"SPIN");
    m_themeMenu->OpenThemeData(hWnd, L"MENU");
    // Every slot asks; asking the wrappers each time costs more than the
    // drawing itself.
    m_bThemeActive = m_themeRebar->IsAppThemed() && m_themeToolBar->IsAppThemed();
    // Menus use the style only where it has popup-menu parts.
    int nBorder = 0;
    // A probe: the border size itself is not used. If the style cannot supply it, the class is
    // closed, so that later tests of the handle find no menu theme.
    if (m_themeMenu->GetThemeHandle() &&
        FAILED(m_themeMenu->GetThemeInt(MENU_POPUPBACKGROUND, 0, TMT_BORDERSIZE, &nBorder)))
        m_themeMenu->CloseThemeData();

    BOOL bFlat = FALSE;
    if (!::SystemParametersInfoW(SPI_GETFLATMENU, 0, &bFlat, 0))
        bFlat = FALSE;
    // The style's own flat-menu setting is asked only when the system setting is off or could not
    // be read.
    if (!bFlat)
        bFlat = m_themeRebar->GetThemeSysBool(TMT_FLATMENUS);
    m_bFlatMenus = bFlat;

    // Returns clrElse when the class is not open or the style does not define the colour.
    const auto themeColor = [](CKTKWinThemeWrapper* pTheme, int nPart, int nState, int nProp, COLORREF clrElse) {
        COLORREF clr = 0;
        return pTheme->GetThemeHandle() && SUCCEEDED(pTheme->GetThemeColor(nPart, nState, nProp, &clr)) ? clr
                                                                                                           : clrElse;
    };
    m_clrEdgeShadow = themeColor(m_themeRebar, RP_BAND, 0, TMT_EDGESHADOWCOLOR, GetColor(COLOR_BTNSHADOW));
    m_clrEdgeHighlight = themeColor(m_themeRebar, RP_BAND, 0, TMT_EDGEHIGHLIGHTCOLOR, GetColor(COLOR_BTNHIGHLIGHT));
    COLORREF clrText = 0;
    // This must come before the hot and pressed colours below, which use COLOR_BTNTEXT as their
    // fallback.
    if (m_themeToolBar->GetThemeHandle() && SUCCEEDED(m_themeToolBar->GetThemeColor(0, 0, TMT_TEXTCOLOR, &clrText)))
        GetColorEntry(COLOR_BTNTEXT).SetStandardValue(clrText);
    m_clrHotText = themeColor(m_themeToolBar, TP_BUTTON, TS_HOT, TMT_TEXTCOLOR, GetColor(COLOR_BTNTEXT));
    m_clrPressedText = themeColor(m_themeToolBar, TP_BUTTON, TS_PRESSED, TMT_TEXTCOLOR, GetColor(COLOR_BTNTEXT));
    // DrawRectangle paints an unthemed menu highlight with COLOR_HIGHLIGHT and COLOR_MENUHILIGHT.
    // Making them equal for menus that are not flat gives a highlight of one colour.
    if (!m_bFlatMenus)
        GetColorEntry(COLOR_MENUHILIGHT).SetStandardValue(GetColor(COLOR_HIGHLIGHT));
}

// Picks one of three looks. An unchecked item on a popup bar gets a highlight, or nothing while it
// is neither selected nor pressed; a checked one gets the menu's check background where that is
// available; everything else is drawn as a tool-bar button.
void CKTKNativeXPTheme::DrawRectangle(CDC* pDC, CRect rc, const KTKControlDrawState& state)
{
    if (!IsThemeActive()) {
        CKTKDefaultTheme::DrawRectangle(pDC, rc, state);
        return;
    }
    if (state.barType == ktkBarTypePopup && !state.bChecked) {
        if (!state.bSelected && !state.bPressed)
            return;
        if (HasMenuTheme())
            m_themeMenu->DrawThemeBackground(pDC->m_hDC, MENU_POPUPITEM, MPI_HOT, rc, nullptr);
        else
            FillRectAndBorder(pDC, rc, COLOR_HIGHLIGHT, COLOR_MENUHILIGHT);
        return;
    }
    // Unchecked popup items have already returned, so this branch sees only checked ones. Without
    // menu parts they go on to the tool-bar look below.
    if (state.barType == ktkBarTypePopup && state.barPosition == ktkBarPopup && m_bThemeFlagA && HasMenuTheme()) {
        m_themeMenu->DrawThemeBackground(pDC->m_hDC, MENU_POPUPCHECKBACKGROUND,
                                         state.bEnabled ? MCB_NORMAL : MCB_DISABLED, rc, nullptr);
        return;
    }
    m_themeToolBar->DrawThemeBackground(pDC->m_hDC, TP_BUTTON, ToolBarButtonState(state), rc, nullptr);
}

// The menu colours apply only where both type and position say popup and the menu theme is
// present. Other popups, by type or by position, take the base colours, as does everything when
// the style is inactive.
COLORREF CKTKNativeXPTheme::GetRectangleTextColor(const KTKControlDrawState& state)
{
    if (state.barType == ktkBarTypePopup && state.barPosition == ktkBarPopup && HasMenuTheme())
        return GetColor(state.bEnabled ? m_nMenuTextColor : COLOR_GRAYTEXT);
    if (!IsThemeActive() || state.barType == ktkBarTypePopup || state.barPosition == ktkBarPopup)
        return CKTKDefaultTheme::GetRectangleTextColor(state);
    // The special colours need bSelected; a control that is pressed but not selected keeps the
    // normal text colour.
    if (state.bEnabled && state.bSelected)
        return state.bPressed ? m_clrPressedText : m_clrHotText;
    return GetColor(state.bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
}

void CKTKNativeXPTheme::DrawSplitButtonFrame(CDC* pDC, CKTKControl* pControl, CRect rc)
{
    if (!IsThemeActive()) {
        CKTKDefaultTheme::DrawSplitButtonFrame(pDC, pControl, rc);
        return;
    }
    const BOOL bSelected = pControl->GetSelected();
    const BOOL bPopuped = pControl->GetPopuped();
    int nState = TS_NORMAL;
    // The tests run in order of precedence: disabled, pressed, checked, then hot. A checked button
    // under the mouse therefore stays TS_CHECKED.
    if (!IsControlDrawnEnabled(pControl))
        nState = TS_DISABLED;
    else if (pControl->GetPressed() && bSelected)
        nState = TS_PRESSED;
    else if (pControl->GetChecked())
        nState = TS_CHECKED;
    else if (bSelected || bPopuped)
        nState = TS_HOT;
    // The arrow takes the last 12 pixels: a frame from 0 to 40 splits at 28.
    const CRect rcButton(rc.left, rc.top, rc.right - 12, rc.bottom);
    const CRect rcArrow(rc.right - 12, rc.top, rc.right, rc.bottom);
    m_themeToolBar->DrawThemeBackground(pDC->m_hDC, TP_SPLITBUTTON, nState, rcButton, nullptr);
    // The arrow can differ from the button. A GetEnabled value of 4 greys the arrow alone, and an
    // open popup presses the arrow while an otherwise idle button part shows only TS_HOT.
    const int nArrowState = pControl->GetEnabled() == 4 ? TS_DISABLED : bPopuped ? TS_PRESSED : nState;
    m_themeToolBar->DrawThemeBackground(pDC->m_hDC, TP_SPLITBUTTONDROPDOWN, nArrowState, rcArrow, nullptr);
}

// Returns the room the gripper takes from the bar, and paints only if bDraw is set. The returned
// sizes must not depend on bDraw, or the layout and the painting would disagree. Dialog bars go
// first because their own method makes the active test.
CSize CKTKNativeXPTheme::DrawCommandBarGripper(CDC* pDC, CKTKCommandBar* pBar, BOOL bDraw)
{
    if (pBar->IsDialogBar())
        return DrawDialogBarGripper(pDC, pBar, bDraw);
    if (!IsThemeActive())
        return CKTKDefaultTheme::DrawCommandBarGripper(pDC, pBar, bDraw);
    CRect rc;
    pBar->GetClientRect(rc);
    if (pBar->GetType() == ktkBarTypePopup && pBar->GetPosition() == ktkBarPopup && HasMenuTheme()) {
        if (bDraw) {
            // The gutter lies inside the three-pixel popup border that FillCommandBarEntry leaves,
            // and takes no room from the layout.
            CRect rcGutter = rc;
            rcGutter.DeflateRect(3, 3);
            rcGutter.right = rcGutter.left + GetPopupIconColumnWidth(pBar);
            m_themeMenu->DrawThemeBackground(pDC->m_hDC, MENU_POPUPGUTTER, 0, rcGutter, nullptr);
        }
        return CSize(0, 0);
    }
    // A docked gripper is 6 pixels thick, starts 2 pixels in and reserves 8 in all, along x for
    // horizontal bars and along y for vertical ones.
    switch (pBar->GetPosition()) {
    case ktkBarTop:
    case ktkBarBottom:
        if (bDraw)
            m_themeRebar->DrawThemeBackground(pDC->m_hDC, RP_GRIPPER, 1,
                                              CRect(rc.left + 2, rc.top, rc.left + 8, rc.bottom), nullptr);
        return CSize(8, 0);
    case ktkBarLeft:
    case ktkBarRight:
        if (bDraw)
            m_themeRebar->DrawThemeBackground(pDC->m_hDC, RP_GRIPPERVERT, 1,
                                              CRect(rc.left, rc.top + 2, rc.right, rc.top + 8), nullptr);
        return CSize(0, 8);
    case ktkBarFloating:
        return DrawFloatingCaption(pDC, pBar, bDraw);
    default:
        return CSize(0, 0);
    }
}

CSize CKTKNativeXPTheme::DrawDialogBarGripper(CDC* pDC, CKTKCommandBar* pBar, BOOL bDraw)
{
    if (!IsThemeActive())
        return CKTKDefaultTheme::DrawDialogBarGripper(pDC, pBar, bDraw);
    CRect rc;
    pBar->GetClientRect(rc);
    if (bDraw)
        m_themeRebar->DrawThemeBackground(pDC->m_hDC, RP_GRIPPER, 1, CRect(2, 3, 8, rc.bottom), nullptr);
    // The height follows the text but never falls below 22: a text height of 16 gives 22, and 20
    // gives 24.
    return CSize(8, std::max(22, m_nTextHeight + 4));
}

CSize CKTKNativeXPTheme::DrawCommandBarSeparator(CDC* pDC, CKTKCommandBar* pBar, CKTKControl* pControl, BOOL bDraw)
{
    const BOOL bPopup = pBar->GetType() == ktkBarTypePopup;
    // The layout measures a separator without a control.
    const BOOL bWrap = pControl && IsRowStart(pControl);
    // Measuring is left to the base class, so themed and classic separators take the same room.
    // Popups also go there when they are not in popup position, when the control starts a row or
    // when there are no menu parts. Past this line pControl is not null.
    if (!IsThemeActive() || !bDraw || !pControl || (bPopup && (pBar->GetPosition() != ktkBarPopup || bWrap || !HasMenuTheme())))
        return CKTKDefaultTheme::DrawCommandBarSeparator(pDC, pBar, pControl, bDraw);
    const CRect rcRow = GetControlRow(pBar, pControl);
    const CRect rc = pControl->GetRect();
    if (bPopup) {
        // The line starts to the right of the icon column and sits in the gap above the control:
        // for a top of 50 it covers 42 to 48.
        const CRect rcLine(rc.left + GetPopupIconColumnWidth(pBar), rc.top - 8, rc.right, rc.top - 2);
        m_themeMenu->DrawThemeBackground(pDC->m_hDC, MENU_POPUPSEPARATOR, 0, rcLine, nullptr);
    } else if (pBar->IsVerticalPosition()) {
        // A separator at a row start divides whole rows, so it runs along the row, in the 5 pixels
        // beyond its right side. Otherwise it lies in the 6 pixels above the control, across the
        // row. That is why the two parts swap roles compared with a horizontal bar.
        if (bWrap)
            m_themeToolBar->DrawThemeBackground(pDC->m_hDC, TP_SEPARATOR, 0,
                                                CRect(rcRow.right, rcRow.top + 4, rcRow.right + 5, rcRow.bottom),
                                                nullptr);
        else
            m_themeToolBar->DrawThemeBackground(pDC->m_hDC, TP_SEPARATORVERT, 0,
                                                CRect(rcRow.left, rc.top - 6, rcRow.right, rc.top), nullptr);
    } else {
        // The same choice with the axes exchanged: a flat line above the new row, or an upright
        // one in the 6 pixels before the control.
        if (bWrap)
            m_themeToolBar->DrawThemeBackground(pDC->m_hDC, TP_SEPARATORVERT, 0,
                                                CRect(rcRow.left + 4, rcRow.top - 5, rcRow.right, rcRow.top),
                                                nullptr);
        else
            m_themeToolBar->DrawThemeBackground(pDC->m_hDC, TP_SEPARATOR, 0,
                                                CRect(rc.left - 6, rcRow.top, rc.left, rcRow.bottom), nullptr);
    }
    return CSize(0, 0);
}

// Changes rc in place. Combo boxes and controls without a parent bar keep it as it is, and a null
// control is allowed. On a popup bar it becomes 3 pixels narrower at each side and 3 taller at
// each end: 10 to 110 by 20 to 40 turns into 13 to 107 by 17 to 43.
void CKTKNativeXPTheme::AdjustExcludeRect(CRect& rc, CKTKControl* pControl, BOOL bVertical)
{
    if (!IsThemeActive()) {
        CKTKDefaultTheme::AdjustExcludeRect(rc, pControl, bVertical);
        return;
    }
    CKTKCommandBar* pBar = pControl ? pControl->GetParent() : nullptr;
    if (!pBar || pControl->GetType() == ktkControlComboBox)
        return;
    if (pBar->GetType() == ktkBarTypePopup) {
        rc.DeflateRect(3, 0);
        rc.InflateRect(0, 3);
    }
}

// Paints the background by the bar's position. Each case fills first and adds borders afterwards,
// since the fills cover the whole client area.
void CKTKNativeXPTheme::FillCommandBarEntry(CDC* pDC, CKTKCommandBar* pBar)
{
    if (!IsThemeActive() || (pBar->IsDialogBar() && pBar->GetPosition() == ktkBarFloating)) {
        CKTKDefaultTheme::FillCommandBarEntry(pDC, pBar);
        return;
    }
    CRect rc;
    pBar->GetClientRect(rc);
    switch (pBar->GetPosition()) {
    case ktkBarPopup:
        // The result of drawing the border decides the branch: if the style fails to draw it, the
        // popup falls back to a plain fill with flat or raised edges. The themed background starts
        // 3 pixels in, so it does not cover the border.
        if (HasMenuTheme() &&
            SUCCEEDED(m_themeMenu->DrawThemeBackground(pDC->m_hDC, MENU_POPUPBORDERS, 0, rc, nullptr))) {
            CRect rcInside = rc;
            rcInside.DeflateRect(3, 3);
            m_themeMenu->DrawThemeBackground(pDC->m_hDC, MENU_POPUPBACKGROUND, 0, rcInside, nullptr);
        } else if (m_bFlatMenus) {
            FillRectAndBorder(pDC, rc, COLOR_BTNSHADOW, COLOR_MENU);
        } else {
            pDC->FillSolidRect(rc, GetColor(COLOR_MENU));
            Draw3dRectIndexed(pDC, rc, COLOR_BTNFACE, COLOR_3DDKSHADOW);
            rc.DeflateRect(1, 1);
            DrawRaisedEdge(pDC, rc);
        }
        return;
    case ktkBarFloating:
        if (pBar->GetType() == ktkBarTypePopup) {
            pDC->FillSolidRect(rc, GetColor(COLOR_MENU));
        } else {
            pDC->FillSolidRect(rc, GetColor(COLOR_BTNFACE));
            m_themeToolBar->DrawThemeBackground(pDC->m_hDC, 0, 0, rc, nullptr);
        }
        // The left, right and bottom sides are each 3 pixels thick. The top has none here; the
        // floating caption is drawn from DrawCommandBarGripper.
        m_themeWindow->DrawThemeBackground(pDC->m_hDC, WP_SMALLFRAMELEFT, 1,
                                           CRect(rc.left, rc.top, rc.left + 3, rc.bottom), nullptr);
        m_themeWindow->DrawThemeBackground(pDC->m_hDC, WP_SMALLFRAMERIGHT, 1,
                                           CRect(rc.right - 3, rc.top, rc.right, rc.bottom), nullptr);
        m_themeWindow->DrawThemeBackground(pDC->m_hDC, WP_SMALLFRAMEBOTTOM, 1,
                                           CRect(rc.left, rc.bottom - 3, rc.right, rc.bottom), nullptr);
        return;
    default:
        if (pBar->GetPosition() == ktkBarTop) {
            // The background runs on across the frame's bars: it is laid
            // out over the parent window; a bar without one lays it over
            // itself.
            CRect rcLayout = rc;
            CWnd* pParent = pBar->GetSafeHwnd() ? pBar->GetParent() : nullptr;
            if (pParent && pParent->GetSafeHwnd()) {
                // The window rectangle is in screen coordinates and has to be moved into the bar's
                // own. With the parent at x 100 and the bar's client area at 140, the layout
                // starts at -40, so the bar shows its own part of the shared background.
                pParent->GetWindowRect(rcLayout);
                pBar->ScreenToClient(rcLayout);
            }
            DrawRebarBackground(pDC, rcLayout, rc);
        } else
            pDC->FillSolidRect(rc, GetColor(COLOR_BTNFACE));
        // The band goes over either background, and the edge lines come last so that it cannot
        // cover them.
        m_themeRebar->DrawThemeBackground(pDC->m_hDC, RP_BAND, 0, rc, nullptr);
        if (!IsFlatBar(pBar))
            pDC->Draw3dRect(rc, m_clrEdgeHighlight, m_clrEdgeShadow);
        return;
    }
}

// Without a menu theme nothing is drawn, and the popup's own background stays visible in the
// column.
void CKTKNativeXPTheme::FillPopupIconColumn(CDC* pDC, int x, int y, int cx, int cy, BOOL)
{
    if (HasMenuTheme())
        m_themeMenu->DrawThemeBackground(pDC->m_hDC, MENU_POPUPGUTTER, 0, CRect(x, y, x + cx, y + cy), nullptr);
}

// The themed column is 3 pixels wider: a base width of 23 becomes 26. The gutter and the start of
// the popup separators both use this method, which keeps them aligned.
int CKTKNativeXPTheme::GetPopupIconColumnWidth(CKTKCommandBar* pBar)
{
    return CKTKDefaultTheme::GetPopupIconColumnWidth(pBar) + (HasMenuTheme() ? 3 : 0);
}
