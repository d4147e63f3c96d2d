// The system-colour drawing of the caption row, the system button, the
// quick-access and scroll buttons, the more popup, the system menu and
// grouped buttons.

#include "toolkit/commandbars/CommandBarsFrameHook.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/FrameWindowHelpers.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/foundation/ColorManager.h"
#include "toolkit/foundation/DrawHelpers.h"
#include "toolkit/foundation/ImageManagerIcon.h"
#include "toolkit/ribbon/RibbonBar.h"
#include "toolkit/ribbon/RibbonGroup.h"
#include "toolkit/ribbon/RibbonSystemTheme.h"
#include "toolkit/ribbon/RibbonTabContextHeaders.h"

namespace {

// LineTo excludes the end point, so a line from x - 2 to x + 3 covers five pixels, x - 2 to x + 2.
// Callers pass an end one past the last pixel.
void Line(CDC* pDC, int x0, int y0, int x1, int y1, COLORREF clr)
{
    CPen pen(PS_SOLID, 1, clr);
    CPen* pOld = pDC->SelectObject(&pen);
    pDC->MoveTo(x0, y0);
    pDC->LineTo(x1, y1);
    pDC->SelectObject(pOld);
}

} // namespace

CString CKTKRibbonSystemTheme::FormatQuickAccessPath(const CRect& rcQuickAccess, int nHeight) const
{
    // The width and height must equal those of the box that both callers render into. For a height
    // of 26 and an area from 50 to 150, d = 22, h = 11 and w = 147 - 36 = 111.
    const int d = nHeight - 4;
    const int h = d / 2;
    const int w = (rcQuickAccess.right - 3) - (rcQuickAccess.left - 14);
    CString strPath;
    // The arguments are seven x, y pairs, and their order and number must match the placeholders
    // in the markup text. With the numbers above they are (11, 0), (11, 22), (100, 22), (111, 22),
    // (111, 11), (111, 0) and (100, 0).
    strPath.Format(KTKGetRibbonSystemMarkup(ktkRibbonMarkupQuickAccessPath), h, 0, h, d, w - h, d, w, d, w, h, w, 0,
                   w - h, 0);
    return strPath;
}

void CKTKRibbonSystemTheme::DrawRibbonFrameCaption(CDC* pDC, CKTKRibbonBar* pRibbonBar, BOOL bActive)
{
    // With DWM on, the base class draws the whole caption and nothing below applies.
    if (pRibbonBar->IsDwmEnabled()) {
        CKTKRibbonPaintManager::DrawRibbonFrameCaption(pDC, pRibbonBar, bActive);
        return;
    }
    const CRect rcCaption = pRibbonBar->GetCaptionRect();
    RenderMarkup(pDC, rcCaption, bActive ? ktkRibbonMarkupCaptionActive : ktkRibbonMarkupCaptionInactive);
    if (HasQuickAccessArea(pRibbonBar)) {
        const CRect rcQuickAccess = pRibbonBar->GetQuickAccessRect();
        const int nHeight = pRibbonBar->GetQuickAccessHeight();
        // The box is nHeight - 4 high, the same as d in FormatQuickAccessPath. The text is parsed
        // for each drawing because it depends on the bar's measurements.
        RenderMarkup(pDC,
                     CRect(rcQuickAccess.left - 14, rcQuickAccess.top + 4, rcQuickAccess.right - 3,
                           rcQuickAccess.top + nHeight),
                     FormatQuickAccessPath(rcQuickAccess, nHeight));
    }
    // Without a system button the frame's small icon takes its place, ten pixels from the
    // caption's left edge. For a caption 30 high and an icon of 16 the top offset is 7. If the
    // frame has no icon, the place stays empty.
    if (!pRibbonBar->GetSystemButton()) {
        CWnd* pSite = pRibbonBar->GetSite();
        const int cx = ::GetSystemMetrics(SM_CXSMICON);
        const int cy = ::GetSystemMetrics(SM_CYSMICON);
        if (HICON hIcon = KTKGetFrameSmallIcon(pSite ? pSite->GetSafeHwnd() : nullptr))
            ::DrawIconEx(pDC->GetSafeHdc(), rcCaption.left + 10, (rcCaption.Height() - cy) / 2, hIcon, cx, cy, 0,
                         nullptr, DI_NORMAL);
    }
    CKTKRibbonTabContextHeaders* pHeaders = pRibbonBar->GetContextHeaders();
    if (pHeaders && pHeaders->GetCount() > 0)
        DrawContextHeaders(pDC, pRibbonBar, pHeaders);
    // The title comes last, over the background and the context headers.
    DrawCaptionTitle(pDC, pRibbonBar, bActive);
}

void CKTKRibbonSystemTheme::DrawRibbonFrameCaptionBar(CDC* pDC, CKTKRibbonBar* pRibbonBar)
{
    CRect rcCaption = pRibbonBar->GetCaptionRect();
    // The background starts one pixel above the caption rectangle. No active flag is passed in, so
    // the active look is used whatever the window's state.
    rcCaption.top -= 1;
    RenderMarkup(pDC, rcCaption, ktkRibbonMarkupCaptionActive);
    if (HasQuickAccessArea(pRibbonBar)) {
        const CRect rcQuickAccess = pRibbonBar->GetQuickAccessRect();
        const int nHeight = pRibbonBar->GetQuickAccessHeight();
        // The top is fixed at 2 rather than taken from the quick-access area, but the height is
        // again nHeight - 4, so the same path fits.
        RenderMarkup(pDC, CRect(rcQuickAccess.left - 14, 2, rcQuickAccess.right - 3, nHeight - 2),
                     FormatQuickAccessPath(rcQuickAccess, nHeight));
    }
    CKTKRibbonTabContextHeaders* pHeaders = pRibbonBar->GetContextHeaders();
    if (pHeaders && pHeaders->GetCount() > 0)
        DrawContextHeaders(pDC, pRibbonBar, pHeaders);
}

void CKTKRibbonSystemTheme::DrawSystemButton(CDC* pDC, CKTKControl* pButton, CRect rc)
{
    auto* pRibbonBar = dynamic_cast<CKTKRibbonBar*>(pButton->GetParent());
    // The round button needs both the caption and the tab row to lie across. If either is hidden,
    // or the parent isn't a ribbon bar, the owner draws an ordinary toolbar button.
    if (!pRibbonBar || !pRibbonBar->IsCaptionVisible() || !pRibbonBar->IsTabsVisible()) {
        if (m_pOwner)
            m_pOwner->DrawControlInToolBar(pDC, pButton, TRUE);
        return;
    }
    const int nState = pButton->GetPopuped() ? 4 : pButton->GetSelected() ? 2 : 0;
    // A large icon, when one is drawn, replaces both the round box and the icon on it.
    if (DrawLargeSystemButtonIcon(pDC, pButton, rc))
        return;
    // A rectangle that starts above the bar pushes the box down by the part cut off. For left 0,
    // top -4, right 50, bottom 49, nShift is 4 and the box lands at (2, 4). The icon gets the same
    // shift to stay on the box.
    const int nShift = rc.top < 0 ? -rc.top : 0;
    const CPoint ptBox((rc.left + rc.right - kSystemButtonWidth) / 2,
                       (rc.top + rc.bottom - kSystemButtonHeight) / 2 + nShift);
    RenderMarkup(pDC, CRect(ptBox, CSize(kSystemButtonWidth, kSystemButtonHeight)),
                 nState == 4   ? ktkRibbonMarkupSystemButtonPopuped
                 : nState == 2 ? ktkRibbonMarkupSystemButtonSelected
                               : ktkRibbonMarkupSystemButtonNormal);
    DrawRoundSystemButtonIcon(pDC, pButton, rc, nShift, nState, TRUE);
}

void CKTKRibbonSystemTheme::DrawQuickAccessCustomizeButton(CDC* pDC, CKTKControl* pButton)
{
    DrawButtonRectangle(pDC, pButton, pButton->GetEnabled());
    const CPoint c = pButton->GetRect().CenterPoint();
    const COLORREF clrLight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF clrText = ::GetSysColor(COLOR_BTNTEXT);
    // The light copy is drawn first and one pixel lower, so the dark glyph that follows leaves a
    // light edge beneath it.
    Line(pDC, c.x - 2, c.y - 2, c.x + 3, c.y - 2, clrLight);
    KTKDrawTriangle(pDC, CPoint(c.x - 2, c.y + 1), CPoint(c.x + 2, c.y + 1), CPoint(c.x, c.y + 3), clrLight);
    Line(pDC, c.x - 2, c.y - 3, c.x + 3, c.y - 3, clrText);
    KTKDrawTriangle(pDC, CPoint(c.x - 2, c.y), CPoint(c.x + 2, c.y), CPoint(c.x, c.y + 2), clrText);
}

void CKTKRibbonSystemTheme::DrawQuickAccessMoreButton(CDC* pDC, CKTKControl* pButton)
{
    DrawButtonRectangle(pDC, pButton, pButton->GetEnabled());
    const CPoint c = pButton->GetRect().CenterPoint();
    const COLORREF clrLight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF clrText = ::GetSysColor(COLOR_BTNTEXT);
    // The two light triangles are a pixel larger than the dark ones drawn over them, which leaves
    // a light rim around each.
    KTKDrawTriangle(pDC, CPoint(c.x - 3, c.y - 2), CPoint(c.x - 1, c.y), CPoint(c.x - 3, c.y + 2), clrLight);
    KTKDrawTriangle(pDC, CPoint(c.x + 1, c.y - 2), CPoint(c.x + 3, c.y), CPoint(c.x + 1, c.y + 2), clrLight);
    KTKDrawTriangle(pDC, CPoint(c.x - 3, c.y - 1), CPoint(c.x - 2, c.y), CPoint(c.x - 3, c.y + 1), clrText);
    KTKDrawTriangle(pDC, CPoint(c.x + 1, c.y - 1), CPoint(c.x + 2, c.y), CPoint(c.x + 1, c.y + 1), clrText);
}

void CKTKRibbonSystemTheme::DrawGroupsScrollButton(CDC* pDC, CKTKControl* pButton, BOOL bLeft)
{
    const CRect rc = pButton->GetRect();
    RenderMarkup(pDC, rc, bLeft ? ktkRibbonMarkupScrollButtonLeft : ktkRibbonMarkupScrollButtonRight);
    const CPoint c = rc.CenterPoint();
    const COLORREF clr = ::GetSysColor(COLOR_BTNTEXT);
    // The tip of the triangle points the way the groups scroll.
    if (bLeft)
        KTKDrawTriangle(pDC, CPoint(c.x - 1, c.y), CPoint(c.x + 1, c.y - 2), CPoint(c.x + 1, c.y + 2), clr);
    else
        KTKDrawTriangle(pDC, CPoint(c.x - 1, c.y - 2), CPoint(c.x + 1, c.y), CPoint(c.x - 1, c.y + 2), clr);
}

void CKTKRibbonSystemTheme::FillMorePopupToolBar(CDC* pDC, CKTKCommandBar* pBar)
{
    CRect rc;
    pBar->GetClientRect(&rc);
    pDC->FillSolidRect(rc, m_clrRibbonFace);
    CBrush brush(::GetSysColor(COLOR_BTNSHADOW));
    // The frame goes on after the fill, which would otherwise cover it.
    pDC->FrameRect(rc, &brush);
}

void CKTKRibbonSystemTheme::FillSystemPopupBar(CDC* pDC, CKTKPopupBar* pBar)
{
    CRect rc;
    pBar->GetClientRect(&rc);
    RenderMarkup(pDC, rc, ktkRibbonMarkupMenuBackground);
    // The system button is drawn after the menu background, which fills the whole client area and
    // would hide it. The first column is filled last, if the popup has one.
    DrawSystemButtonOverMenu(pDC, pBar);
    if (CKTKControl* pColumn = GetFirstColumnControl(pBar))
        pDC->FillSolidRect(pColumn->GetRect(), KTKGetColorManager()->GetColor(COLOR_MENUBAR));
}

CSize CKTKRibbonSystemTheme::DrawSystemPopupBarButton(CDC* pDC, CKTKControl* pButton)
{
    // An unselected button shares the look of a lone button in a group. The owner then draws the
    // content over it and supplies the size.
    RenderMarkup(pDC, pButton->GetRect(),
                 pButton->GetSelected() ? ktkRibbonMarkupSystemMenuButtonSelected : ktkRibbonMarkupButtonSingle);
    return m_pOwner ? m_pOwner->DrawControlInToolBar(pDC, pButton, TRUE) : CSize(0, 0);
}

BOOL CKTKRibbonSystemTheme::DrawGroupedToolbarButton(CDC* pDC, CKTKControl* pButton)
{
    CKTKRibbonGroup* pGroup = pButton->GetRibbonGroup();
    // A selected button gets no row background here.
    if (!pGroup || !pGroup->IsControlsGrouping() || pButton->GetSelected())
        return FALSE;
    // In a run of three the buttons take the first, middle and last shapes, and a run of one takes
    // the single shape, closed at both ends.
    const BOOL bFirst = IsFirstInGroupRun(pButton);
    const BOOL bLast = IsLastInGroupRun(pButton);
    RenderMarkup(pDC, pButton->GetRect(),
                 bFirst && bLast ? ktkRibbonMarkupButtonSingle
                 : bFirst        ? ktkRibbonMarkupButtonFirst
                 : bLast         ? ktkRibbonMarkupButtonLast
                                 : ktkRibbonMarkupButtonMiddle);
    return FALSE;
}
