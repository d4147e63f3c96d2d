// The image-set look's status bar, message bar and workspace.

#include "toolkit/themes/ResourceTheme.h"

#include <algorithm>

#include "toolkit/commandbars/MessageBarWnd.h"
#include "toolkit/commandbars/StatusBar.h"
#include "toolkit/foundation/DCScopes.h"
#include "toolkit/foundation/DrawHelpers.h"
#include "toolkit/foundation/ResourceImages.h"

namespace {

constexpr COLORREF kPlainWhite = RGB(255, 255, 255);

// The status bar's top gradient band below its shadow line.
constexpr int kStatusBarTopBand = 8;
// A pane divider stops this far above the pane's bottom.
constexpr int kDividerGap = 2;
// The close glyph: the first of its five state slices.
constexpr LPCTSTR kCloseGlyph = L"FRAMECAPTIONCLOSE17";
constexpr int kCloseGlyphSlices = 5;

BOOL HasBothColors(const CKTKPaintManagerColorGradient& grc)
{
    return static_cast<COLORREF>(grc.clrLight) != CKTKResourceTheme::kNoColor &&
           static_cast<COLORREF>(grc.clrDark) != CKTKResourceTheme::kNoColor;
}

} // namespace

void CKTKResourceTheme::FillStatusBar(CDC* pDC, CKTKStatusBar* pBar)
{
    CRect rc;
    pBar->GetClientRect(&rc);
    FillSolid(pDC, CRect(rc.left, rc.top, rc.right, std::min<int>(rc.top + 1, rc.bottom)), m_clrStatusBarShadow);
    const int yBottomBand = rc.top + 1 + kStatusBarTopBand;
    const CRect rcTop(rc.left, rc.top + 1, rc.right, std::min<int>(yBottomBand, rc.bottom));
    if (!rcTop.IsRectEmpty() && HasBothColors(m_grcStatusBarTop))
        FillGradient(pDC, rcTop, m_grcStatusBarTop, FALSE);
    const CRect rcBottom(rc.left, yBottomBand, rc.right, rc.bottom);
    if (!rcBottom.IsRectEmpty() && HasBothColors(m_grcStatusBarBottom))
        FillGradient(pDC, rcBottom, m_grcStatusBarBottom, FALSE);
}

void CKTKResourceTheme::DrawStatusBarPaneEntry(CDC* pDC, CRect rc, CKTKStatusPane*, BOOL bLastPane)
{
    if (bLastPane)
        return;
    const int cy = rc.Height() - kDividerGap;
    if (cy <= 0)
        return;
    FillSolid(pDC, CRect(rc.right - 1, rc.top, rc.right, rc.top + cy), GetColor(39));
    pDC->FillSolidRect(rc.right, rc.top, 1, cy, kPlainWhite);
}

void CKTKResourceTheme::DrawStatusBarGripper(CDC* pDC, CRect rc)
{
    // Rows from the bottom up hold 3, 2 and 1 dots, right-aligned; each dot
    // is a white square with a darker one over it, one pixel up-left.
    for (int nRow = 0; nRow < 3; ++nRow) {
        const int y = rc.bottom - 3 - 4 * nRow;
        for (int nDot = 0; nDot < 3 - nRow; ++nDot) {
            const int x = rc.right - 3 - 4 * nDot;
            pDC->FillSolidRect(x + 1, y + 1, 2, 2, kPlainWhite);
            FillSolid(pDC, CRect(x, y, x + 2, y + 2), GetColor(39));
        }
    }
}

void CKTKResourceTheme::FillMessageBar(CDC* pDC, CKTKMessageBarWnd* pBar)
{
    CRect rcClient;
    pBar->GetClientRect(&rcClient);
    FillSolid(pDC, rcClient, m_clrMessageBar);
    CRect rcContent = pBar->GetContentRect();
    FrameRect(pDC, rcContent, m_clrMessageBarFrame);
    rcContent.DeflateRect(1, 1);
    if (!rcContent.IsRectEmpty() && HasBothColors(m_grcMessageBar))
        FillGradient(pDC, rcContent, m_grcMessageBar, FALSE);
}

void CKTKResourceTheme::DrawMessageBarButton(CDC* pDC, CKTKMessageBarButton* pButton)
{
    const CRect& rc = pButton->rcButton;
    const BOOL bClose = pButton->nId == SC_CLOSE;
    if (pButton->bPressed && bClose) {
        FillSolid(pDC, rc, GetColor(33));
        FrameRect(pDC, rc, GetColor(50));
    } else if (pButton->bHot) {
        FillSolid(pDC, rc, GetColor(31));
        FrameRect(pDC, rc, GetColor(32));
    } else if (!bClose) {
        pDC->FillSolidRect(rc, kPlainWhite);
        FrameRect(pDC, rc, m_clrMessageBarFrame);
    }
    if (!bClose)
        return;
    CKTKResourceImage* pImage = GetImage(kCloseGlyph);
    if (!pImage) {
        // Without the set's picture the cross of the base look stands in,
        // in the bar's text colour, over the state drawn above.
        CKTKMessageBarButton glyph = *pButton;
        glyph.bPressed = FALSE;
        glyph.bHot = FALSE;
        CKTKPenDC pen(pDC->GetSafeHdc(), m_clrInfoText);
        CKTKPaintManager::DrawMessageBarButton(pDC, &glyph);
        return;
    }
    const CRect rcSrc = pImage->GetSource(0, kCloseGlyphSlices);
    const CPoint pt(rc.left + (rc.Width() - rcSrc.Width()) / 2, rc.top + (rc.Height() - rcSrc.Height()) / 2);
    pImage->DrawImage(pDC, CRect(pt, rcSrc.Size()), rcSrc, CRect(0, 0, 0, 0), kImageKeyColor);
}

void CKTKResourceTheme::FillWorkspace(CDC* pDC, CRect rc)
{
    const int nSaved = pDC->SaveDC();
    pDC->IntersectClipRect(rc);
    // Without the set's picture the colours fill from the top.
    int y = rc.top;
    if (CKTKResourceImage* pImage = GetImage(L"WORKSPACETOPLEFT")) {
        const CRect rcSrc = pImage->GetSource(0, 1);
        const int w = rcSrc.Width();
        const CRect rcBand(rc.left, rc.top, rc.left + std::max(w, rc.Width()), rc.top + rcSrc.Height());
        // The picture's left part keeps its size; its last column stretches.
        pImage->DrawImage(pDC, rcBand, rcSrc, CRect(w - 1, 0, 0, 0));
        y = rcBand.bottom;
    }
    const int yMiddle = y + (rc.bottom - y) * 2 / 3;
    const CRect rcUpper(rc.left, y, rc.right, yMiddle);
    const CRect rcLower(rc.left, yMiddle, rc.right, rc.bottom);
    const BOOL bColors = m_clrWorkspaceTop != kNoColor && m_clrWorkspaceMiddle != kNoColor && m_clrWorkspaceBottom != kNoColor;
    if (bColors && !rcUpper.IsRectEmpty())
        KTKGetDrawHelpers()->GradientFill(pDC, rcUpper, m_clrWorkspaceTop, m_clrWorkspaceMiddle, FALSE);
    if (bColors && !rcLower.IsRectEmpty())
        KTKGetDrawHelpers()->GradientFill(pDC, rcLower, m_clrWorkspaceMiddle, m_clrWorkspaceBottom, FALSE);
    pDC->RestoreDC(nSaved);
}
