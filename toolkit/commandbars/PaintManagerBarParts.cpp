// Bar parts every look inherits: control backgrounds, the caption of a
// floating bar, the special buttons of tool bars, popup and floating bars,
// MDI buttons, keyboard tips and the dock bars' fill.

#include "toolkit/commandbars/PaintManager.h"

#include <algorithm>

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/DockBar.h"
#include "toolkit/commandbars/KeyboardTip.h"

namespace {

// Marlett at 8 points, scaled so its glyphs keep their 96-DPI pixel size.
void CreateGlyphFont(CDC* pDC, CFont& font)
{
    // CreatePointFont turns tenths of a point into pixels by the device's DPI, so the size is
    // divided by the same ratio first. At 144 DPI, 80 becomes MulDiv(80, 96, 144) = 53, and 5.3
    // points there are about 11 pixels, as 8 points are at 96 DPI. A device reporting no DPI is
    // taken as 96.
    const int nDpi = pDC->GetDeviceCaps(LOGPIXELSX);
    font.CreatePointFont(::MulDiv(80, 96, nDpi > 0 ? nDpi : 96), L"Marlett", pDC);
}

// Two-pixel polylines of three points each, with a one-pixel pen.
void DrawPolylines(CDC* pDC, const POINT (*pLines)[3], int nCount, COLORREF clr)
{
    // GDI leaves out the last point of a polyline, so each third point lies one step beyond the
    // last pixel wanted. The points (2,4), (4,6), (1,9) colour two pixels on either side of the
    // tip, which keeps the chevron even.
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, clr);
    CPen* pOld = pDC->SelectObject(&pen);
    for (int i = 0; i < nCount; ++i)
        pDC->Polyline(pLines[i], 3);
    // The pen must leave the DC before its destructor runs, because GDI does not delete an object
    // that is still selected.
    pDC->SelectObject(pOld);
}

} // namespace

// Gives the ribbon the first chance to paint a control that belongs to a ribbon group. FALSE means
// nothing took the control over, and the caller has to draw its own background.
BOOL CKTKPaintManager::DrawRibbonGroupedEntry(CDC* pDC, CKTKControl* pControl)
{
    if (!pControl->GetRibbonGroup())
        return FALSE;
    CKTKRibbonPaintManager* pRibbonPaintManager = GetRibbonPaintManager();
    // The hook is reached only with a ribbon paint manager at hand; without one the && ends in
    // FALSE and the ordinary drawing follows.
    return pRibbonPaintManager &&
           KTKGetRibbonPaintManagerHooks()->pfnDrawGroupedToolbarButton(pRibbonPaintManager, pDC, pControl);
}

// Paints only the background and border. The control's state is copied into a plain struct and
// handed to DrawRectangle, so callers add text and glyphs afterwards, on top of it.
void CKTKPaintManager::DrawControlEntry(CDC* pDC, CKTKControl* pControl)
{
    if (DrawRibbonGroupedEntry(pDC, pControl))
        return;
    CKTKCommandBar* pBar = pControl->GetParent();
    KTKControlDrawState state;
    state.bSelected = pControl->GetSelected();
    state.bPressed = pControl->GetPressed();
    state.bEnabled = pControl->GetEnabled();
    state.bChecked = pControl->GetChecked();
    state.bPopuped = pControl->GetPopuped();
    // A control without a bar is painted as if it sat on a normal bar docked at the top.
    state.barType = pBar ? pBar->GetType() : ktkBarTypeNormal;
    state.barPosition = pBar ? pBar->GetPosition() : ktkBarTop;
    DrawRectangle(pDC, pControl->GetRect(), state);
}

// Measures and draws with the same caption rectangle, so the size returned is the size painted.
// Bars that are not floating have no caption and take no room here.
CSize CKTKPaintManager::DrawCommandBarGripper(CDC* pDC, CKTKCommandBar* pBar, BOOL bDraw)
{
    if (pBar->GetPosition() != ktkBarFloating)
        return CSize(0, 0);
    CRect rcClient;
    pBar->GetClientRect(&rcClient);
    // The caption font is selected for measuring too, since the height of a space in it sets the
    // caption's height.
    CFont* pOldFont = pDC->SelectObject(&m_fontSmCaption.GetFont());
    // At least 15 pixels high. With a client width of 200 and a text height of 13 the caption is
    // (3, 3, 197, 18), the result 194 x 15, and the title's rectangle ends at 197 - 30 = 167.
    const int nHeight = std::max(15, static_cast<int>(pDC->GetTextExtent(CString(L" ")).cy));
    const CRect rcCaption(3, 3, rcClient.right - 3, 3 + nHeight);
    if (bDraw) {
        pDC->SetBkMode(TRANSPARENT);
        pDC->FillSolidRect(rcCaption, m_clrFloatingCaption);
        pDC->SetTextColor(m_clrFloatingCaptionText);
        // Room for two square caption buttons at the right.
        CRect rcText(5, 3, rcCaption.right - 2 * rcCaption.Height(), rcCaption.bottom);
        pDC->DrawText(pBar->GetTitle(), rcText, DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
    }
    pDC->SelectObject(pOldFont);
    return rcCaption.Size();
}

// Handles the buttons a bar adds for itself. What the call does without bDraw differs by kind: the
// tool bar's expand button is placed, the popup's reports its height, and the two caption buttons
// do nothing.
CSize CKTKPaintManager::DrawSpecialControl(CDC* pDC, KTKSpecialControl nKind, CKTKControl* pControl,
                                           CKTKCommandBar* pBar, BOOL bDraw, DWORD_PTR dwData)
{
    switch (nKind) {
    case ktkSpecialToolBarExpand: {
        // Here dwData packs the bar's width in the low word and its height in the high word; when
        // drawing, the same argument is just a flag for the chevrons. The button becomes an
        // 11-pixel strip at the bar's far end: for 200 x 26 on a horizontal bar it is (187, 2,
        // 198, 24).
        if (!bDraw) {
            const int cx = LOWORD(dwData);
            const int cy = HIWORD(dwData);
            const KTKBarPosition position = pBar->GetPosition();
            if (position == ktkBarLeft || position == ktkBarRight || position == ktkBarPopup)
                pControl->SetRect(CRect(2, cy - 13, cx - 2, cy - 2));
            else
                pControl->SetRect(CRect(cx - 13, 2, cx - 2, cy - 2));
            return CSize(0, 0);
        }
        DrawControlEntry(pDC, pControl);
        const COLORREF clr = GetControlTextColor(pControl);
        const CRect rc = pControl->GetRect();
        const int l = rc.left;
        const int t = rc.top;
        const int r = rc.right;
        // Horizontal bars get a triangle pointing down near the bottom edge; the other branch
        // serves upright and popup bars, whose button lies flat and has its triangle at the left.
        if (!pBar->IsVerticalPosition() && pBar->GetPosition() != ktkBarPopup) {
            const int xc = rc.CenterPoint().x;
            FillTriangle(pDC, CPoint(xc - 2, rc.bottom - 7), CPoint(xc + 2, rc.bottom - 7), CPoint(xc, rc.bottom - 5),
                         clr);
            if (dwData) {
                // Two chevrons pointing right, each made of two lines one pixel apart to look
                // thicker.
                const POINT chevron[4][3] = {{{l + 2, t + 4}, {l + 4, t + 6}, {l + 1, t + 9}},
                                             {{l + 3, t + 4}, {l + 5, t + 6}, {l + 2, t + 9}},
                                             {{l + 6, t + 4}, {l + 8, t + 6}, {l + 5, t + 9}},
                                             {{l + 7, t + 4}, {l + 9, t + 6}, {l + 6, t + 9}}};
                DrawPolylines(pDC, chevron, 4, clr);
            }
        } else {
            FillTriangle(pDC, CPoint(l + 6, t + 3), CPoint(l + 6, t + 7), CPoint(l + 4, t + 5), clr);
            if (dwData) {
                // The same pair turned to point down, measured from the right edge so that it
                // stays clear of the triangle at the left.
                const POINT chevron[4][3] = {{{r - 8, t + 2}, {r - 6, t + 4}, {r - 3, t + 1}},
                                             {{r - 8, t + 3}, {r - 6, t + 5}, {r - 3, t + 2}},
                                             {{r - 8, t + 6}, {r - 6, t + 8}, {r - 3, t + 5}},
                                             {{r - 8, t + 7}, {r - 6, t + 9}, {r - 3, t + 6}}};
                DrawPolylines(pDC, chevron, 4, clr);
            }
        }
        return CSize(0, 0);
    }
    case ktkSpecialPopupExpand: {
        if (bDraw) {
            DrawControlEntry(pDC, pControl);
            const CRect rc = pControl->GetRect();
            const int xc = rc.CenterPoint().x;
            const int t = rc.top;
            const POINT chevron[4][3] = {{{xc - 2, t + 2}, {xc, t + 4}, {xc + 3, t + 1}},
                                         {{xc - 2, t + 3}, {xc, t + 5}, {xc + 3, t + 2}},
                                         {{xc - 2, t + 6}, {xc, t + 8}, {xc + 3, t + 5}},
                                         {{xc - 2, t + 7}, {xc, t + 9}, {xc + 3, t + 6}}};
            // These chevrons are always black, whatever the control's state.
            DrawPolylines(pDC, chevron, 4, RGB(0, 0, 0));
        }
        // The 12 pixels of height are reported whether or not anything is drawn, so measuring and
        // drawing agree.
        return CSize(0, 12);
    }
    case ktkSpecialFloatingHide: {
        if (!bDraw)
            return CSize(0, 0);
        CFont font;
        CreateGlyphFont(pDC, font);
        CFont* pOldFont = pDC->SelectObject(&font);
        DrawControlEntry(pDC, pControl);
        // While pressed or selected the button has its own background behind the glyph and needs
        // the control's text colour. At rest it stands on the caption and takes the caption's.
        const BOOL bActive = pControl->GetPressed() || pControl->GetSelected();
        pDC->SetTextColor(bActive ? GetControlTextColor(pControl) : static_cast<COLORREF>(m_clrFloatingCaptionText));
        pDC->SetBkMode(TRANSPARENT);
        CRect rc = pControl->GetRect();
        // In Marlett the letter r is the closing cross.
        pDC->DrawText(CString(L"r"), rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        // Put back before the local font goes out of scope, as a selected font would not be
        // deleted.
        pDC->SelectObject(pOldFont);
        return CSize(0, 0);
    }
    case ktkSpecialFloatingCustomize: {
        if (!bDraw)
            return CSize(0, 0);
        DrawControlEntry(pDC, pControl);
        // This button opens a popup, so being popped up counts as active here where the hide
        // button looks at being pressed.
        const BOOL bActive = pControl->GetSelected() || pControl->GetPopuped();
        const COLORREF clr =
            bActive ? GetControlTextColor(pControl) : static_cast<COLORREF>(m_clrFloatingCaptionText);
        const CPoint pt = pControl->GetRect().CenterPoint();
        // Around a centre of (20, 10) the triangle has the corners (17, 8), (23, 8) and (20, 11),
        // pointing down.
        FillTriangle(pDC, CPoint(pt.x - 3, pt.y - 2), CPoint(pt.x + 3, pt.y - 2), CPoint(pt.x, pt.y + 1), clr);
        return CSize(0, 0);
    }
    }
    return CSize(0, 0);
}

// The control's parameter is drawn as text in the glyph font, so it has to hold the Marlett
// character for the button, not a readable word.
void CKTKPaintManager::DrawControlMDIButton(CDC* pDC, CKTKControl* pControl)
{
    CFont font;
    CreateGlyphFont(pDC, font);
    CFont* pOldFont = pDC->SelectObject(&font);
    DrawControlEntry(pDC, pControl);
    pDC->SetTextColor(GetControlTextColor(pControl));
    pDC->SetBkMode(TRANSPARENT);
    CRect rc = pControl->GetRect();
    pDC->DrawText(pControl->GetParameter(), rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pDC->SelectObject(pOldFont);
}

void CKTKPaintManager::DrawKeyboardTip(CDC* pDC, CKTKCommandBarKeyboardTip* pTip, BOOL bSetRegion)
{
    // A look may give the window a region instead.
    if (bSetRegion)
        return;
    CFont* pOldFont = pDC->SelectObject(&m_fontStatus.GetFont());
    CRect rc;
    pTip->GetClientRect(&rc);
    pDC->FillSolidRect(rc, GetColor(COLOR_INFOBK));
    CBrush brush;
    // The border brush asks Windows for its colour directly, while the fill and the text go
    // through GetColor and follow the manager's own colours. FrameRect draws inside the rectangle,
    // hence after the fill.
    brush.CreateSolidBrush(::GetSysColor(COLOR_BTNSHADOW));
    pDC->FrameRect(rc, &brush);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(GetColor(pTip->m_bEnabled ? COLOR_INFOTEXT : COLOR_GRAYTEXT));
    pDC->DrawText(pTip->m_strTip, rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pDC->SelectObject(pOldFont);
}

void CKTKPaintManager::FillDockBar(CDC* pDC, CKTKDockBar* pDockBar)
{
    CRect rc;
    pDockBar->GetClientRect(&rc);
    pDC->FillSolidRect(rc, GetColor(COLOR_3DFACE));
}
