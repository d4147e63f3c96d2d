// The image-based drawing of the ribbon's background and of the caption
// row a ribbon draws for its frame: borders, quick-access area, icon,
// context headers and title; and where the bar's layout placed them.

#include <algorithm>

#include "toolkit/commandbars/CommandBarsFrameHook.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/FramePaintManager.h"
#include "toolkit/commandbars/FrameWindowHelpers.h"
#include "toolkit/foundation/DCScopes.h"
#include "toolkit/ribbon/RibbonBar.h"
#include "toolkit/ribbon/RibbonControlTab.h"
#include "toolkit/ribbon/RibbonControls.h"
#include "toolkit/ribbon/RibbonPaintImages.h"
#include "toolkit/ribbon/RibbonPaintManager.h"
#include "toolkit/ribbon/RibbonTabContextHeaders.h"

using namespace ktk_ribbon_paint;

BOOL CKTKRibbonPaintManager::HasQuickAccessArea(CKTKRibbonBar* pRibbonBar)
{
    if (pRibbonBar->IsQuickAccessBelowRibbon() || !pRibbonBar->IsQuickAccessVisible())
        return FALSE;
    CKTKRibbonQuickAccessControls* pControls = pRibbonBar->GetQuickAccessControls();
    // Hidden controls do not count: a quick-access bar whose controls are all hidden is treated as
    // empty and gets no area behind it.
    for (int i = 0; pControls && i < pControls->GetCount(); ++i) {
        if (pControls->GetAt(i)->IsVisible())
            return TRUE;
    }
    return FALSE;
}

// A null bar or one of another class gives FALSE through the cast. Any overlap is enough. With a
// caption from 0 to 30 and tabs 23 high, a rectangle from 35 to 50 counts only with a flat frame,
// where the tested area reaches down to 53.
BOOL KTKIsCompositedRect(CWnd* pBar, const CRect& rc)
{
    auto* pRibbonBar = dynamic_cast<CKTKRibbonBar*>(pBar);
    if (!pRibbonBar || !pRibbonBar->IsDwmEnabled())
        return FALSE;
    CRect rcCaption = pRibbonBar->GetCaptionRect();
    if (pRibbonBar->GetRibbonPaintManager()->IsFlatFrame())
        rcCaption.bottom += pRibbonBar->GetTabsHeight();
    CRect rcMeet;
    return rcMeet.IntersectRect(rcCaption, rc);
}

void CKTKRibbonPaintManager::FillRibbonBar(CDC* pDC, CKTKRibbonBar* pRibbonBar)
{
    CRect rc;
    pRibbonBar->GetClientRect(&rc);
    if (pRibbonBar->IsFrameThemeEnabled())
        rc.top += m_nCaptionHeight;
    // Without a tab control the tab row becomes an empty rectangle at rc.top, so the first fill
    // below has no height and the second covers the whole remaining bar.
    CRect rcTabs = pRibbonBar->GetControlTab() ? pRibbonBar->GetControlTab()->GetRect() : CRect(0, rc.top, 0, rc.top);
    FillIfColor(pDC, CRect(rc.left, rcTabs.top, rc.right, rcTabs.bottom), m_clrRibbonFace);
    FillIfColor(pDC, CRect(rc.left, rcTabs.bottom, rc.right, rc.bottom), m_clrRibbonFace);

    if (m_bFlatFrame) {
        CRect rcClient;
        pRibbonBar->GetClientRect(&rcClient);
        const CRect rcBand(rcClient.left, rcTabs.top, rcClient.right, rcTabs.bottom);
        if (pRibbonBar->IsDwmEnabled()) {
            // Colour 0 also writes zero alpha, which lets the glass show through; the ribbon face
            // filled above would otherwise stay opaque there.
            pDC->FillSolidRect(rcBand, 0);
            if (CKTKResourceImage* pImage = Image(L"RIBBONTABBACKGROUNDDWM")) {
                CRect rcSrc = pImage->GetSource();
                // The tab row takes the bottom rows of the picture, and DrawRibbonFrameCaption the
                // rows above them, so that the two join without a seam. A picture 60 high with
                // tabs 23 high gives rows 37 to 60 here. One lower than the tab row is used whole,
                // aligned to the row's bottom.
                const int h = std::min(rcTabs.Height(), rcSrc.Height());
                rcSrc.top = rcSrc.bottom - h;
                pImage->DrawImage(pDC, CRect(rcClient.left, rcTabs.bottom - h, rcClient.right, rcTabs.bottom), rcSrc,
                                  CRect(10, 0, 10, 0));
            }
        } else if (CKTKCommandBarsFrameHook* pFrameHook = pRibbonBar->GetFrameHook()) {
            if (!pFrameHook->IsActive())
                FillIfColor(pDC, rcBand, m_clrRibbonInactiveFace);
        }
    }
    if (pRibbonBar->IsQuickAccessBelowRibbon())
        DrawSlice(pDC, Image(L"RIBBONQUICKACCESSFRAME"), pRibbonBar->GetQuickAccessRect(), 0, 1, Margins(3));
    // With the groups hidden, the last two rows close the bar: for a bottom of 60, row 58 takes
    // the shadow and row 59 the highlight. A quick-access bar below the ribbon occupies that end
    // instead, so no edge is drawn then.
    if (!pRibbonBar->IsGroupsVisible() && !pRibbonBar->IsQuickAccessBelowRibbon()) {
        FillIfColor(pDC, CRect(rc.left, rc.bottom - 2, rc.right, rc.bottom - 1), m_clrMinimizedFrameEdgeShadow);
        FillIfColor(pDC, CRect(rc.left, rc.bottom - 1, rc.right, rc.bottom), m_clrMinimizedFrameEdgeHighlight);
    }
}

void CKTKRibbonPaintManager::DrawQuickAccessArea(CDC* pDC, CRect rc, BOOL bComposited)
{
    CKTKResourceImage* pImage = Image(bComposited ? L"RIBBONQUICKACCESSAREADWM" : L"RIBBONQUICKACCESSAREA");
    if (!pImage)
        return;
    pImage->SetMirrorImage(TRUE);
    DrawSlice(pDC, pImage, rc, 0, 1, CRect(16, 3, 16, 3));
}

// The layers go from back to front: caption background, quick-access area, then the small icon and
// separator, context headers, and the title last. The background is filled over the whole caption,
// so it must stay first.
void CKTKRibbonPaintManager::DrawRibbonFrameCaption(CDC* pDC, CKTKRibbonBar* pRibbonBar, BOOL bActive)
{
    const CRect rcCaption = pRibbonBar->GetCaptionRect();
    CKTKCommandBarsFrameHook* pFrameHook = pRibbonBar->GetFrameHook();
    if (pRibbonBar->IsDwmEnabled()) {
        pDC->FillSolidRect(rcCaption, 0);
        CKTKResourceImage* pImage = m_bFlatFrame ? Image(L"RIBBONTABBACKGROUNDDWM") : nullptr;
        if (pImage) {
            const int nTabs = pRibbonBar->GetTabsHeight();
            CRect rcSrc = pImage->GetSource();
            // These are the rows FillRibbonBar leaves over. The maximum keeps the source empty
            // instead of inverted when the picture is lower than the tab row. The result ends at
            // the tabs' top: 37 rows above a top of 30 start at -7.
            rcSrc.bottom = std::max(rcSrc.top, rcSrc.bottom - nTabs);
            const int nTabsTop = pRibbonBar->GetControlTab() ? pRibbonBar->GetControlTab()->GetRect().top : rcCaption.bottom;
            CRect rcClient;
            pRibbonBar->GetClientRect(&rcClient);
            pImage->DrawImage(pDC, CRect(rcClient.left, nTabsTop - rcSrc.Height(), rcClient.right, nTabsTop), rcSrc,
                              CRect(10, 0, 10, 0));
        }
    } else {
        CKTKResourceImage* pLeft = Image(L"FRAMETOPLEFT");
        CKTKResourceImage* pRight = Image(L"FRAMETOPRIGHT");
        CKTKResourceImage* pCenter = Image(L"FRAMETOPCENTER");
        // The left picture decides for all three: without it the caption background is not drawn.
        // A missing right picture only lets the centre run to the right edge.
        if (pLeft) {
            const int nState = bActive ? 0 : 1;
            const CRect rcMargins(0, 5, 0, 3);
            const int nLeft = rcCaption.left + pLeft->GetWidth();
            const int nRight = rcCaption.right - (pRight ? pRight->GetWidth() : 0);
            DrawSlice(pDC, pLeft, CRect(rcCaption.left, rcCaption.top, nLeft, rcCaption.bottom), nState, 2, rcMargins,
                      TRUE);
            DrawSlice(pDC, pRight, CRect(nRight, rcCaption.top, rcCaption.right, rcCaption.bottom), nState, 2,
                      rcMargins);
            DrawSlice(pDC, pCenter, CRect(nLeft, rcCaption.top, nRight, rcCaption.bottom), nState, 2, rcMargins);
        }
    }

    CKTKControl* pSystemButton = pRibbonBar->GetSystemButton();
    const BOOL bRoundButton = pSystemButton && pSystemButton->GetStyle() == ktkButtonAutomatic;
    if (HasQuickAccessArea(pRibbonBar) && bRoundButton) {
        const CRect rcQuickAccess = pRibbonBar->GetQuickAccessRect();
        // The area begins 15 pixels left of the controls and two rows lower: for left 50, top 4
        // and height 22 it starts at 35 and spans rows 6 to 28. It is drawn only beside a round
        // button, whose side it extends towards.
        DrawQuickAccessArea(pDC,
                            CRect(rcQuickAccess.left - 15, rcQuickAccess.top + 2, rcQuickAccess.right,
                                  rcQuickAccess.top + pRibbonBar->GetQuickAccessHeight() + 2),
                            KTKIsCompositedRect(pRibbonBar, rcQuickAccess));
    }
    if (!bRoundButton && pFrameHook) {
        const CSize szIcon(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON));
        const int x = rcCaption.left + pFrameHook->GetFrameBorder() + 1;
        // The icon is centred from the client top to the caption's bottom, then moved by half the
        // glass border less one: with a bottom of 30, an icon of 16 and a border of 8, y is 7 + 4
        // - 1 = 10.
        const int y = (rcCaption.bottom - szIcon.cy) / 2 + pRibbonBar->GetDwmBorderHeight() / 2 - 1;
        if (HICON hIcon = KTKGetFrameSmallIcon(pFrameHook->GetSafeHwnd()))
            DrawFrameIcon(pDC, pRibbonBar, CRect(CPoint(x, y), szIcon), hIcon);
        if (pRibbonBar->IsQuickAccessVisible()) {
            if (CKTKResourceImage* pSeparator = Image(L"SYSTEMICONSEPARATOR")) {
                const CRect rcSrc = pSeparator->GetSource();
                const CPoint pt(x + szIcon.cx + 6, y + (szIcon.cy - rcSrc.Height()) / 2);
                pSeparator->DrawImage(pDC, CRect(pt, rcSrc.Size()), rcSrc);
            }
        }
    }
    CKTKRibbonTabContextHeaders* pHeaders = pRibbonBar->GetContextHeaders();
    if (pHeaders && pHeaders->GetCount() > 0)
        DrawContextHeaders(pDC, pRibbonBar, pHeaders);
    DrawCaptionTitle(pDC, pRibbonBar, bActive);
}

// The title needs both a site window and the owner's frame paint manager; without either nothing
// is drawn. The caption font has to be selected before the text is measured, or the centring would
// use the width of another font.
void CKTKRibbonPaintManager::DrawCaptionTitle(CDC* pDC, CKTKRibbonBar* pRibbonBar, BOOL bActive)
{
    CKTKCommandBarsFrameHook* pFrameHook = pRibbonBar->GetFrameHook();
    CKTKFramePaintManager* pFramePaintManager = m_pOwner ? m_pOwner->GetFramePaintManager() : nullptr;
    CWnd* pSite = pRibbonBar->GetSite();
    if (!pSite || !pFramePaintManager)
        return;
    CString strTitle;
    pSite->GetWindowText(strTitle);
    CRect rcTitle = pRibbonBar->GetCaptionTextRect();
    CKTKFontDC font(pDC, pFramePaintManager->GetCaptionFont());
    const int nWidth = pDC->GetTextExtent(strTitle).cx;
    // Only a title that fits is centred: 100 pixels in a space of 300 move the left edge by 100. A
    // longer one keeps the full rectangle and starts at its left.
    if (nWidth < rcTitle.Width())
        rcTitle.left += (rcTitle.Width() - nWidth) / 2;
    // A maximized window extends past the screen edge by its border, so the title moves down by
    // half of it to look centred in the part that shows.
    if (pSite->IsZoomed() && pFrameHook)
        rcTitle.OffsetRect(0, pFrameHook->GetFrameBorder() / 2);
    pDC->SetBkMode(TRANSPARENT);
    if (pRibbonBar->IsDwmEnabled())
        DrawDwmCaptionText(pDC, rcTitle, strTitle, pSite, bActive);
    else
        pFramePaintManager->DrawCaptionText(pDC, rcTitle, pSite->GetSafeHwnd(), bActive);
}

// The frame keeps its own caption here, so this row gets no icon and no title, and slice 0 serves
// for active and inactive frames alike. The quick-access area starts at row 0 and is drawn as not
// on glass.
void CKTKRibbonPaintManager::DrawRibbonFrameCaptionBar(CDC* pDC, CKTKRibbonBar* pRibbonBar)
{
    CRect rcCaption = pRibbonBar->GetCaptionRect();
    rcCaption.top -= 1;
    DrawSlice(pDC, Image(L"FRAMETOPCENTER"), rcCaption, 0, 2, CRect(0, 5, 0, 3));
    CKTKControl* pSystemButton = pRibbonBar->GetSystemButton();
    if (HasQuickAccessArea(pRibbonBar) && pSystemButton && pSystemButton->GetStyle() == ktkButtonAutomatic) {
        const CRect rcQuickAccess = pRibbonBar->GetQuickAccessRect();
        DrawQuickAccessArea(pDC,
                            CRect(rcQuickAccess.left - 15, 0, rcQuickAccess.right, pRibbonBar->GetQuickAccessHeight()),
                            FALSE);
    }
    CKTKRibbonTabContextHeaders* pHeaders = pRibbonBar->GetContextHeaders();
    if (pHeaders && pHeaders->GetCount() > 0)
        DrawContextHeaders(pDC, pRibbonBar, pHeaders);
}

void CKTKRibbonPaintManager::DrawRibbonFrameEdges(CDC* pDC, CKTKRibbonBar* pRibbonBar)
{
    CKTKCommandBarsFrameHook* pFrameHook = pRibbonBar->GetFrameHook();
    if (!pRibbonBar->IsCaptionVisible() || !m_bFlatFrame || !pFrameHook)
        return;
    CKTKFramePaintManager* pFramePaintManager = pFrameHook->GetFramePaintManager();
    if (!pFramePaintManager)
        return;
    CRect rcFrame;
    ::GetWindowRect(pFrameHook->GetSafeHwnd(), &rcFrame);
    CRect rcBar;
    pRibbonBar->GetWindowRect(&rcBar);
    // The positions are relative to the frame window's top left corner, not to the ribbon's client
    // area, so the device context must have its origin there.
    const int nTop = rcBar.top - rcFrame.top;
    const int b = pFrameHook->GetFrameBorder();
    const COLORREF clr = pFrameHook->IsActive() ? pFramePaintManager->m_clrFrameBorderActive[2]
                                                : pFramePaintManager->m_clrFrameBorderInactive[2];
    // Each line is one pixel wide, on the innermost column of the frame's border: with a border of
    // 8 and a frame 800 wide these are columns 7 and 792. They run along the ribbon's height less
    // its last row.
    FillIfColor(pDC, CRect(b - 1, nTop, b, nTop + rcBar.Height() - 1), clr);
    FillIfColor(pDC, CRect(rcFrame.Width() - b, nTop, rcFrame.Width() - b + 1, nTop + rcBar.Height() - 1), clr);
}
