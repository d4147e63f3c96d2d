// Message-bar and status-bar parts every look inherits.

#include "toolkit/commandbars/PaintManager.h"

#include <vssym32.h>

#include "toolkit/commandbars/MessageBarWnd.h"
#include "toolkit/commandbars/StatusBar.h"
#include "toolkit/foundation/ImageManager.h"
#include "toolkit/foundation/ImageManagerIcon.h"
#include "toolkit/markup/MarkupFunctions.h"

namespace {

// The measuring pass of DrawStatusBarSwitchPane gives this width to every switch, and the drawing
// pass reads it back from the switch.
constexpr int kSwitchWidth = 18;
// Counted whenever a pane has an icon, even when no text follows: a 16-pixel icon alone makes a
// block of 18.
constexpr int kIconGap = 2;

} // namespace

// The face colour goes over the whole client area first. The bordered content box is painted on
// top, so the order of the two fills matters.
void CKTKPaintManager::FillMessageBar(CDC* pDC, CKTKMessageBarWnd* pBar)
{
    CRect rcClient;
    pBar->GetClientRect(&rcClient);
    pDC->FillSolidRect(rcClient, GetColor(COLOR_3DFACE));
    CRect rcContent = pBar->GetContentRect();
    FillRectAndBorder(pDC, rcContent, COLOR_3DSHADOW, COLOR_INFOBK);
}

// An idle button gets a plain bordered box, except the close button, which shows nothing but its
// cross until it is hot or pressed.
void CKTKPaintManager::DrawMessageBarButton(CDC* pDC, CKTKMessageBarButton* pButton)
{
    KTKControlDrawState state;
    state.bSelected = pButton->bHot;
    state.bPressed = pButton->bPressed;
    if (pButton->bPressed || pButton->bHot) {
        pDC->FillSolidRect(pButton->rcButton, GetColor(COLOR_3DFACE));
        DrawRectangle(pDC, pButton->rcButton, state);
    } else if (pButton->nId != SC_CLOSE) {
        FillRectAndBorder(pDC, pButton->rcButton, COLOR_3DSHADOW, COLOR_3DFACE);
    }
    if (pButton->nId != SC_CLOSE)
        return;
    // An X with the DC's current pen.
    const CPoint c = pButton->rcButton.CenterPoint();
    // Each diagonal is drawn twice, one pixel apart, to make it thicker. With the centre at (10,
    // 10) the first pair runs from (6, 7) to (13, 14) and from (7, 7) to (14, 14); the second pair
    // mirrors it from the bottom up.
    DrawLineSegment(pDC, c.x - 4, c.y - 3, c.x + 3, c.y + 4);
    DrawLineSegment(pDC, c.x - 3, c.y - 3, c.x + 4, c.y + 4);
    DrawLineSegment(pDC, c.x - 4, c.y + 3, c.x + 3, c.y - 4);
    DrawLineSegment(pDC, c.x - 3, c.y + 3, c.x + 4, c.y - 4);
}

void CKTKPaintManager::FillStatusBar(CDC* pDC, CKTKStatusBar* pBar)
{
    CRect rc;
    pBar->GetClientRect(&rc);
    // Without an open theme the bar falls back to a flat fill. DrawStatusBarPaneEntry makes the
    // same test, so bar and panes stay in one style.
    if (m_themeStatusBar->GetThemeHandle())
        m_themeStatusBar->DrawThemeBackground(pDC->m_hDC, 0, 0, rc, nullptr);
    else
        pDC->FillSolidRect(rc, GetColor(COLOR_3DFACE));
}

// With a theme the last pane takes the gripper part. Without one, a button pane gets no sunken
// frame here, because DrawStatusBarPaneBorder frames it according to its state.
void CKTKPaintManager::DrawStatusBarPaneEntry(CDC* pDC, CRect rc, CKTKStatusPane* pPane, BOOL bLastPane)
{
    if (m_themeStatusBar->GetThemeHandle())
        m_themeStatusBar->DrawThemeBackground(pDC->m_hDC, bLastPane ? SP_GRIPPERPANE : SP_PANE, 0, rc, nullptr);
    else if (!pPane->m_bButton)
        Draw3dRectIndexed(pDC, rc, COLOR_3DSHADOW, COLOR_3DHIGHLIGHT);
}

void CKTKPaintManager::DrawStatusBarPaneBorder(CDC* pDC, CRect rc, CKTKStatusPane* pPane)
{
    CKTKStatusBar* pBar = pPane->GetStatusBar();
    const BOOL bHot = pBar && pBar->GetHotPane() == pPane;
    // An idle button pane stays flat. A pane without a bar can't be hot, but it is still framed
    // when pressed or checked.
    if (!bHot && !pPane->m_bPressed && !pPane->m_bChecked)
        return;
    KTKControlDrawState state;
    state.bSelected = bHot;
    state.bPressed = pPane->m_bPressed;
    state.bEnabled = pPane->m_bEnabled;
    state.bChecked = pPane->m_bChecked;
    // DrawStatusBarPane puts the same value into the state it uses to choose the text colour; keep
    // the two equal so that frame and text match.
    state.barPosition = 1;
    DrawRectangle(pDC, rc, state);
}

// Works in two passes. A null DC measures: it stores the width in each switch and returns the
// total, 54 for three switches. A real DC draws with the stored widths, so measuring has to come
// first.
int CKTKPaintManager::DrawStatusBarSwitchPane(CDC* pDC, CRect rc, CKTKStatusSwitchPane* pPane)
{
    const int nCount = pPane->GetSwitchCount();
    if (!pDC) {
        for (int i = 0; i < nCount; ++i)
            pPane->GetSwitch(i).nWidth = kSwitchWidth;
        return kSwitchWidth * nCount;
    }
    CKTKStatusBar* pBar = pPane->GetStatusBar();
    CKTKImageManager* pImageManager = pBar ? pBar->GetImageManager() : KTKGetImageManager();
    int x = rc.left;
    for (int i = 0; i < nCount; ++i) {
        KTKStatusSwitch& item = pPane->GetSwitch(i);
        const CRect rcSwitch(x, rc.top, x + item.nWidth, rc.bottom);
        // Advanced before the icon is looked up, so a switch without an image still keeps its
        // frame and its place in the row.
        x += item.nWidth;
        // A disabled pane disables all its switches, whatever their own flags say.
        const BOOL bEnabled = item.bEnabled && pPane->m_bEnabled;
        KTKControlDrawState state;
        state.bSelected = item.bHot;
        state.bPressed = item.bPressed;
        state.bEnabled = bEnabled;
        state.bChecked = item.bChecked;
        DrawRectangle(pDC, rcSwitch, state);
        CKTKImageManagerIcon* pIcon = pImageManager ? pImageManager->GetImage(item.nId) : nullptr;
        if (!pIcon)
            continue;
        const CSize sz = pIcon->GetExtent();
        const CPoint pt(rcSwitch.left + (rcSwitch.Width() - sz.cx) / 2, rcSwitch.top + (rcSwitch.Height() - sz.cy) / 2);
        // Disabled wins over checked: a checked switch in a disabled pane shows the disabled
        // image.
        const int nState = !bEnabled ? ktkImageDisabled : item.bChecked ? ktkImageChecked : ktkImageNormal;
        pIcon->Draw(pDC, pt, pIcon->GetStateIcon(nState), sz);
    }
    return x - rc.left;
}

// Paints from back to front: background, button frame, icon, text. The rectangle is a copy, so it
// can be narrowed at each step without touching the caller's.
void CKTKPaintManager::DrawStatusBarPane(CDC* pDC, CRect rc, CKTKStatusPane* pPane)
{
    CKTKStatusBar* pBar = pPane->GetStatusBar();
    const BOOL bEnabled = pPane->m_bEnabled;
    // Governs the text alone; a disabled pane still shows its icon.
    const BOOL bDrawText = bEnabled || (pBar && pBar->GetDrawDisabledText());
    if (pPane->m_clrBackground != static_cast<COLORREF>(-1)) {
        CRect rcFill = rc;
        // A pane with borders keeps its outermost pixel unfilled, so the background doesn't paint
        // over the frame.
        if (!(pPane->m_nStyle & SBPS_NOBORDERS))
            rcFill.DeflateRect(1, 1);
        pDC->FillSolidRect(rcFill, pPane->m_clrBackground);
    }
    if (pPane->m_bButton)
        DrawStatusBarPaneBorder(pDC, rc, pPane);
    CFont* pOldFont = pPane->m_pFont ? pDC->SelectObject(pPane->m_pFont) : nullptr;
    // The margins come off after the background and button frame are done; those two cover the
    // full pane, and the margins hold back just icon and text.
    rc.left += pPane->m_rcMargins.left;
    rc.top += pPane->m_rcMargins.top;
    rc.right -= pPane->m_rcMargins.right;
    rc.bottom -= pPane->m_rcMargins.bottom;

    COLORREF clrText = m_clrText;
    const BOOL bHot = pBar && pBar->GetHotPane() == pPane;
    if (pPane->m_bButton && (bHot || pPane->m_bPressed)) {
        KTKControlDrawState state;
        state.bSelected = bHot;
        state.bPressed = pPane->m_bPressed;
        state.bEnabled = bEnabled;
        state.barPosition = 1;
        clrText = GetRectangleTextColor(state);
    }
    // The pane's own colours have the last word: an enabled pane with its own text colour keeps it
    // even while hot or pressed.
    if (!bEnabled)
        clrText = pPane->m_clrTextDisabled != static_cast<COLORREF>(-1) ? pPane->m_clrTextDisabled : m_clrDisabledText;
    else if (pPane->m_clrText != static_cast<COLORREF>(-1))
        clrText = pPane->m_clrText;

    CKTKImageManager* pImageManager = pBar ? pBar->GetImageManager() : KTKGetImageManager();
    CKTKImageManagerIcon* pIcon = pPane->m_nIconId && pImageManager ? pImageManager->GetImage(pPane->m_nIconId) : nullptr;
    const CSize szIcon = pIcon ? pIcon->GetExtent() : CSize(0, 0);
    CKTKMarkupUIElement* pMarkup = pPane->m_pMarkupElement;
    // Has to follow the font selection and the colour choice above, and precede the measuring
    // below, which depends on the font.
    if (pMarkup)
        KTKSetMarkupDefaultFont(KTKGetMarkupElementContext(pMarkup),
                                static_cast<HFONT>(::GetCurrentObject(pDC->m_hDC, OBJ_FONT)), clrText);
    int nTextWidth = 0;
    if (bDrawText)
        nTextWidth = pMarkup ? KTKMeasureMarkupElement(pMarkup, rc.Width(), rc.Height()).cx
                             : pDC->GetTextExtent(pPane->m_strText).cx;
    // Icon, gap and text are one block, aligned within the pane.
    const int nBlock = pIcon ? szIcon.cx + kIconGap + nTextWidth : nTextWidth;
    // In a pane 100 wide, a 16-pixel icon and 40 pixels of text make a block of 58; centred (1) it
    // moves right by 21, right-aligned (2) by 42. A block that doesn't fit stays at the left edge,
    // so its beginning remains visible.
    if (nBlock < rc.Width()) {
        if (pPane->m_nAlignment == 1)
            rc.left += (rc.Width() - nBlock) / 2;
        else if (pPane->m_nAlignment == 2)
            rc.left = rc.right - nBlock;
    }
    // An icon too large in either direction is left out whole, and the text then starts where the
    // icon would have been.
    if (pIcon && szIcon.cx <= rc.Width() && szIcon.cy <= rc.Height()) {
        const CPoint pt(rc.left, rc.top + (rc.Height() - szIcon.cy) / 2);
        pIcon->Draw(pDC, pt, bEnabled ? pIcon->GetNormalIcon() : pIcon->GetDisabledIcon(), szIcon);
        rc.left += szIcon.cx + kIconGap;
    }
    if (bDrawText && pMarkup) {
        // Measured again because the icon has taken part of the width, which can change the height
        // of the markup. A height of 14 in a pane of 20 gives a text box from 3 to 17.
        const CSize sz = KTKMeasureMarkupElement(pMarkup, rc.Width(), rc.Height());
        const CRect rcText(rc.left, rc.top + (rc.Height() - sz.cy) / 2, rc.right, rc.top + (rc.Height() + sz.cy) / 2);
        KTKRenderMarkupElement(pMarkup, pDC->m_hDC, rcText);
    } else if (bDrawText) {
        pDC->SetTextColor(clrText);
        pDC->SetBkMode(TRANSPARENT);
        pDC->DrawText(pPane->m_strText, rc, DT_NOPREFIX | DT_EXPANDTABS | DT_SINGLELINE | DT_VCENTER);
    }
    if (pOldFont)
        pDC->SelectObject(pOldFont);
}
