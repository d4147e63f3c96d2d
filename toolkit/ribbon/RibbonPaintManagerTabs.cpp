// The image-based drawing of the ribbon's tabs, the context
// backgrounds behind them and the context headers (in the context's colour
// where the set has no picture).

#include "toolkit/commandbars/CommandBarsFrameHook.h"
#include "toolkit/foundation/ColorManager.h"
#include "toolkit/foundation/DCScopes.h"
#include "toolkit/ribbon/RibbonBar.h"
#include "toolkit/ribbon/RibbonControlTab.h"
#include "toolkit/ribbon/RibbonPaintImages.h"
#include "toolkit/ribbon/RibbonPaintManager.h"
#include "toolkit/ribbon/RibbonTab.h"
#include "toolkit/ribbon/RibbonTabContextHeaders.h"
#include "toolkit/tabs/TabPaintManager.h"
#include "toolkit/tabs/TabPaintManagerColorSet.h"

using namespace ktk_ribbon_paint;

namespace {

// Without the set's pictures a context shows its colour: percent of it in
// the pale band behind its tabs and in its header, and the header's strip
// of the full colour in pixels.
constexpr int kContextTint = 20;
constexpr int kContextHeaderTint = 45;
constexpr int kContextStrip = 4;

} // namespace

// Reads selection, highlight and focus from the tab manager, then corrects them for a minimized
// ribbon and a visible backstage. A tab without a manager gets the default state. bFocused is
// worked out before the corrections and they leave it alone, so it can still be set after
// bSelected was cleared; test it together with bSelected.
CKTKRibbonPaintManager::CTabState CKTKRibbonPaintManager::GetTabState(CKTKRibbonTab* pTab, BOOL bBackstage)
{
    CTabState state;
    CKTKTabManager* pManager = pTab->GetTabManager();
    if (!pManager)
        return state;
    state.bSelected = pManager->GetSelectedItem() == pTab;
    state.bHot = pManager->GetHighlightedItem() == pTab;
    state.bFocused = state.bSelected && pManager->HasFocus();

    CKTKRibbonBar* pRibbonBar = pTab->GetRibbonBar();
    const BOOL bBackstageVisible = bBackstage && pRibbonBar && pRibbonBar->IsBackstageViewVisible();
    CKTKRibbonControlTab* pControlTab = pRibbonBar ? pRibbonBar->GetControlTab() : nullptr;
    if (state.bSelected && pRibbonBar && pRibbonBar->IsRibbonMinimized()) {
        // While the popup of a minimized ribbon is open, its selected tab is drawn as selected and
        // not as hot, unless the backstage is visible, which takes the selected look away too.
        if (pControlTab && pControlTab->GetPopuped()) {
            state.bHot = FALSE;
            state.bSelected = !bBackstageVisible;
        } else {
            // With no popup open, a minimized ribbon shows no tab as selected. If the control tab
            // is selected and has the focus, the tab is shown hot instead, so the keyboard
            // position stays visible.
            state.bSelected = FALSE;
            if (pControlTab && pControlTab->GetSelected() && state.bFocused)
                state.bHot = TRUE;
        }
    } else if (state.bSelected && bBackstageVisible) {
        state.bSelected = FALSE;
    }
    return state;
}

// The rectangle keeps its height but moves up by one pixel and loses its last column: (10, 5, 60,
// 25) becomes (10, 4, 59, 24). The column given up at the right, here 59, is where DrawRibbonTab
// puts its separators.
CRect CKTKRibbonPaintManager::GetTabDrawRect(CKTKRibbonTab* pTab)
{
    // The ribbon's strip lies at the top: the tab reaches one pixel higher.
    CRect rc = pTab->GetRect();
    rc.top -= 1;
    rc.right -= 1;
    rc.bottom -= 1;
    return rc;
}

void CKTKRibbonPaintManager::DrawRibbonTab(CDC* pDC, CKTKRibbonTab* pTab)
{
    const CRect rc = GetTabDrawRect(pTab);
    const CTabState state = GetTabState(pTab, TRUE);
    CKTKTabManager* pManager = pTab->GetTabManager();
    const BOOL bPressed = pManager && pManager->GetPressedItem() == pTab;
    const int nColor = pTab->GetContextColor();

    // A context whose picture the set lacks has tabs as any other.
    CKTKResourceImage* pContextImage = nColor != 0 ? ContextImage(L"CONTEXTTAB%s", nColor) : nullptr;
    if (state.bSelected || state.bHot) {
        if (!pContextImage) {
            // The first match wins, so a tab that is selected, focused and hot takes slice 5, not
            // 4. The pressed slice is reached only by a hot tab that is not selected, as this
            // block is entered only for selected or hot tabs.
            const int nState = state.bSelected && state.bFocused ? 5
                               : state.bSelected && state.bHot   ? 4
                               : state.bSelected                 ? 3
                               : bPressed                        ? 2
                               : state.bHot                      ? 1
                                                                 : 0;
            DrawSlice(pDC, Image(L"RIBBONTAB"), rc, nState, 6, Margins(5), TRUE);
        } else if (pContextImage->GetExtent().cy < kContextTabFiveSlices) {
            // A context picture lower than kContextTabFiveSlices holds three slices: 0 for hot, 1
            // for selected, 2 for selected with focus.
            DrawSlice(pDC, pContextImage, rc, state.bSelected ? 1 + (state.bFocused ? 1 : 0) : 0, 3, Margins(5));
        } else if (state.bSelected && (state.bFocused || state.bHot)) {
            // For a selected tab with focus or under the mouse, a context with the five-slice
            // picture borrows the last slice of the ordinary tab picture. Its own picture serves
            // the remaining cases below: slice 3 for selected, slice 1 for hot.
            DrawSlice(pDC, Image(L"RIBBONTAB"), rc, 5, 6, Margins(5), TRUE);
        } else {
            DrawSlice(pDC, pContextImage, rc, state.bSelected ? 3 : 1, 5, Margins(5));
        }
    }
    // A tab squeezed below the length of its content gets a separator at its right edge. The width
    // compared is the one already cut by a pixel in GetTabDrawRect.
    if (rc.Width() < pTab->GetContentLength()) {
        if (CKTKResourceImage* pSeparator = Image(L"RIBBONTABSEPARATOR"))
            pSeparator->DrawImage(pDC, CRect(rc.right, rc.top, rc.right + pSeparator->GetWidth(), rc.bottom - 1),
                                  pSeparator->GetSource());
    }
    CKTKRibbonTabContextHeader* pHeader = nColor != 0 ? pTab->GetContextHeader() : nullptr;
    CKTKResourceImage* pContextSeparator = pHeader ? Image(L"CONTEXTTABSEPARATOR") : nullptr;
    if (pContextSeparator) {
        // The separators mark the outer edges of the whole context, so inner tabs draw none, and a
        // context of a single tab draws both.
        if (pHeader->m_pFirstTab == pTab)
            pContextSeparator->DrawImage(pDC, CRect(rc.left, rc.top, rc.left + 1, rc.bottom - 1),
                                         pContextSeparator->GetSource());
        if (pHeader->m_pLastTab == pTab)
            pContextSeparator->DrawImage(pDC, CRect(rc.right, rc.top, rc.right + 1, rc.bottom - 1),
                                         pContextSeparator->GetSource());
    }
}

void CKTKRibbonPaintManager::DrawContextTabBackgrounds(CDC* pDC, CKTKRibbonBar* pRibbonBar, CRect rc)
{
    CKTKRibbonTabContextHeaders* pHeaders = pRibbonBar->GetContextHeaders();
    // The ribbon may have no context headers at all; the null test in the loop condition covers
    // that.
    for (int i = 0; pHeaders && i < pHeaders->GetCount(); ++i) {
        CKTKRibbonTabContextHeader* pHeader = pHeaders->GetAt(i);
        if (!pHeader->m_pFirstTab || !pHeader->m_pLastTab || pHeader->m_nColor == 0)
            continue;
        const CRect rcLast = pHeader->m_pLastTab->GetRect();
        // One rectangle covers the whole context: from the left of its first tab to the right of
        // its last, and from the top of the strip down to the bottom of the last tab.
        const CRect rcBackground(pHeader->m_pFirstTab->GetRect().left, rc.top, rcLast.right, rcLast.bottom);
        // The picture comes first, then the pale colour; a context colour of -1 means there is
        // none, and nothing is painted.
        if (CKTKResourceImage* pImage = ContextImage(L"CONTEXTTAB%sBACKGROUND", pHeader->m_nColor))
            DrawSlice(pDC, pImage, rcBackground, 0, 1, Margins(2));
        else if (const COLORREF clr = KTKGetContextColor(pHeader->m_nColor); clr != static_cast<COLORREF>(-1))
            pDC->FillSolidRect(rcBackground, CKTKColorManager::MixColorsWeighted(clr, RGB(255, 255, 255), kContextTint));
    }
}

void CKTKRibbonPaintManager::DrawContextHeaders(CDC* pDC, CKTKRibbonBar* pRibbonBar,
                                                CKTKRibbonTabContextHeaders* pHeaders)
{
    CKTKCommandBarsFrameHook* pFrameHook = pRibbonBar->GetFrameHook();
    // Font, background mode and text colour are set once here and serve the captions drawn with
    // plain DrawText in the loop.
    CKTKFontDC font(pDC, m_pTabPaintManager->GetFont(FALSE, FALSE));
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(m_pTabPaintManager->GetColorSet()->m_clrNormalText);
    for (int i = 0; i < pHeaders->GetCount(); ++i) {
        CKTKRibbonTabContextHeader* pHeader = pHeaders->GetAt(i);
        // Without the set's picture, the context's colour: a pale band
        // under a strip of the full colour.
        if (CKTKResourceImage* pImage = ContextImage(L"CONTEXTTAB%sHEADER", pHeader->m_nColor)) {
            DrawSlice(pDC, pImage, pHeader->m_rcHeader, 0, 1, CRect(2, 4, 2, 2));
        } else {
            const COLORREF clr = KTKGetContextColor(pHeader->m_nColor);
            // With neither picture nor colour the header is skipped whole, its caption included.
            if (clr == static_cast<COLORREF>(-1))
                continue;
            const CRect& rc = pHeader->m_rcHeader;
            pDC->FillSolidRect(rc, CKTKColorManager::MixColorsWeighted(clr, RGB(255, 255, 255), kContextHeaderTint));
            // The strip lies inside the pale band, so it must be filled after it or the band would
            // cover it.
            pDC->FillSolidRect(rc.left, rc.top, rc.Width(), kContextStrip, clr);
        }
        CRect rcText = pHeader->m_rcHeader;
        rcText.left += 6;
        // The caption starts below the frame border less two pixels: a border of 8 moves its top
        // down by 6. Without a frame hook it moves up by 2.
        rcText.top += (pFrameHook ? pFrameHook->GetFrameBorder() : 0) - 2;
        if (pRibbonBar->IsDwmEnabled())
            DrawDwmCaptionText(pDC, rcText, pHeader->m_strCaption, pRibbonBar->GetSite(), pFrameHook->IsActive());
        else
            pDC->DrawText(pHeader->m_strCaption, rcText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
}
