// The ribbon look's status bar (a light and a dark part, separators, the
// switches and the gripper) and its keyboard tips.

#include "toolkit/ribbon/RibbonTheme.h"

#include "toolkit/commandbars/KeyboardTip.h"
#include "toolkit/commandbars/StatusBar.h"
#include "toolkit/foundation/DCScopes.h"
#include "toolkit/foundation/DrawHelpers.h"
#include "toolkit/foundation/ImageManager.h"
#include "toolkit/foundation/ImageManagerIcon.h"
#include "toolkit/foundation/ResourceImages.h"

namespace {

const CRect kNoStatusMargins(0, 0, 0, 0);
const CRect kSeparatorMargins(0, 2, 0, 2);
const CRect kSwitchMargins(2, 2, 2, 2);
const CRect kTipFrameMargins(3, 3, 3, 3);

// The light part ends this far before the first pane of the dark part.
constexpr int kDividerGap = 6;
constexpr int kSeparatorWidth = 2;
// Switches at either end are a pixel wider for their rounded edge.
constexpr int kSwitchWidth = 18;
constexpr int kEndSwitchWidth = 19;
constexpr int kSwitchSlices = 6;
// Each switch slice holds four looks side by side: first, middle, last,
// and a switch standing alone.
enum SwitchQuarter { kFirstQuarter = 0, kMiddleQuarter = 1, kLastQuarter = 2, kSingleQuarter = 3 };
constexpr int kGripperLift = 4;

// The tests run in order of weight: disabled hides every other state, and pressed hides both hot
// and checked. Only a hot or a resting switch shows whether it is checked, as 4 against 3 and 1
// against 0.
int GetSwitchSlice(const KTKStatusSwitch& item, BOOL bEnabled)
{
    if (!bEnabled)
        return 5;
    if (item.bPressed)
        return 2;
    if (item.bHot)
        return item.bChecked ? 4 : 3;
    return item.bChecked ? 1 : 0;
}

// A right-to-left bar shows its first switch at the right end: first and
// last trade their looks.
int GetSwitchQuarter(int nIndex, int nCount, BOOL bRightToLeft)
{
    if (nCount == 1)
        return kSingleQuarter;
    const BOOL bFirst = nIndex == 0;
    const BOOL bLast = nIndex == nCount - 1;
    if (!bFirst && !bLast)
        return kMiddleQuarter;
    // Only an end switch gets here. The cast turns any nonzero BOOL into true so that it compares
    // with bFirst: on a right-to-left bar index 0 gives true != true, so it takes the last look,
    // and the last index takes the first look.
    return bFirst != static_cast<bool>(bRightToLeft) ? kFirstQuarter : kLastQuarter;
}

} // namespace

void CKTKRibbonTheme::FillStatusBar(CDC* pDC, CKTKStatusBar* pBar)
{
    CRect rc;
    pBar->GetClientRect(&rc);
    // Where the light part ends if no pane after the divider is visible. With a client width of
    // 400, a border of 1 and a scroll bar of 17 this is 400 - 2 - 17 - 3 = 378.
    int x = rc.left + (rc.Width() - 2 * ::GetSystemMetrics(SM_CXBORDER) - ::GetSystemMetrics(SM_CXVSCROLL)) - 3;
    // The first visible pane after the divider index decides; hidden or null ones are passed over.
    // A pane starting at 300 puts the end of the light part at 294.
    for (int i = pBar->GetDividerIndex() + 1; i < pBar->GetPaneCount(); ++i) {
        CKTKStatusPane* pPane = pBar->GetPaneAt(i);
        if (pPane && pPane->IsVisible()) {
            x = pPane->GetRect().left - kDividerGap;
            break;
        }
    }
    DrawSlice(pDC, L"STATUSBARLIGHT", CRect(rc.left, rc.top, x, rc.bottom), 0, 1, kNoStatusMargins);
    // The divider picture's own width sets where the dark part begins, so the three parts join
    // without a gap or an overlap.
    const int cxDivider = GetSliceSize(L"STATUSBARDEVIDER", 1).cx;
    DrawSlice(pDC, L"STATUSBARDEVIDER", CRect(x, rc.top, x + cxDivider, rc.bottom), 0, 1, kNoStatusMargins);
    DrawSlice(pDC, L"STATUSBARDARK", CRect(x + cxDivider, rc.top, rc.right, rc.bottom), 0, 1, kNoStatusMargins);
}

void CKTKRibbonTheme::DrawStatusBarPaneEntry(CDC* pDC, CRect rc, CKTKStatusPane* pPane, BOOL)
{
    DrawStatusBarPaneSeparator(pDC, rc, pPane);
}

void CKTKRibbonTheme::DrawStatusBarPaneSeparator(CDC* pDC, CRect rc, CKTKStatusPane* pPane)
{
    CKTKStatusBar* pBar = pPane ? pPane->GetStatusBar() : nullptr;
    // Panes before the divider carry their separator inside their right edge, the others just
    // outside their left edge. A pane from 100 to 200 gets it at 198 to 200 or at 98 to 100. A
    // pane without a bar is treated as one after the divider.
    const BOOL bBeforeDivider = pBar && pBar->IndexOfPane(pPane) < pBar->GetDividerIndex();
    const int xEnd = bBeforeDivider ? rc.right : rc.left;
    DrawSlice(pDC, L"STATUSBARSEPARATOR", CRect(xEnd - kSeparatorWidth, rc.top, xEnd, rc.bottom), 0, 1,
              kSeparatorMargins);
}

int CKTKRibbonTheme::DrawStatusBarSwitchPane(CDC* pDC, CRect rc, CKTKStatusSwitchPane* pPane)
{
    const int nCount = pPane->GetSwitchCount();
    // Without a device context this is the measuring pass. It stores each switch's width, which
    // the drawing pass reads back, so it has to run before the first drawing. Three switches give
    // 19 + 18 + 19 = 56; a lone one gives 19.
    if (!pDC) {
        int cx = 0;
        for (int i = 0; i < nCount; ++i) {
            KTKStatusSwitch& item = pPane->GetSwitch(i);
            item.nWidth = i == 0 || i == nCount - 1 ? kEndSwitchWidth : kSwitchWidth;
            cx += item.nWidth;
        }
        return cx;
    }
    CKTKStatusBar* pBar = pPane->GetStatusBar();
    // The extended style can be read only from an existing window, so a bar without one counts as
    // left to right.
    const BOOL bRightToLeft = pBar && pBar->GetSafeHwnd() && (pBar->GetExStyle() & WS_EX_LAYOUTRTL);
    CKTKImageManager* pImageManager = pBar ? pBar->GetImageManager() : KTKGetImageManager();
    CKTKResourceImage* pSwitches = GetImage(L"STATUSBARSWITCHES");
    int x = rc.left;
    for (int i = 0; i < nCount; ++i) {
        const KTKStatusSwitch& item = pPane->GetSwitch(i);
        const CRect rcSwitch(x, rc.top, x + item.nWidth, rc.bottom);
        x += item.nWidth;
        // A disabled pane disables all its switches, whatever their own flags say.
        const BOOL bEnabled = item.bEnabled && pPane->m_bEnabled;
        if (pSwitches) {
            CRect rcSrc = pSwitches->GetSource(GetSwitchSlice(item, bEnabled), kSwitchSlices);
            // Cuts the chosen slice down to one of its four looks. If a slice is 76 wide, each
            // look is 19 wide and the last one starts 57 pixels in.
            const int cxQuarter = rcSrc.Width() / 4;
            rcSrc.left += GetSwitchQuarter(i, nCount, bRightToLeft) * cxQuarter;
            rcSrc.right = rcSrc.left + cxQuarter;
            pSwitches->DrawImage(pDC, rcSwitch, rcSrc, kSwitchMargins, kImageKeyColor);
        } else if (bEnabled && (item.bChecked || item.bHot || item.bPressed)) {
            // Without the picture, only an enabled switch that is checked, hot or pressed gets a
            // background; the others show just their icon.
            KTKControlDrawState state;
            state.bSelected = item.bHot;
            state.bPressed = item.bPressed;
            state.bChecked = item.bChecked;
            DrawRectangle(pDC, rcSwitch, state);
        }
        CKTKImageManagerIcon* pIcon = pImageManager ? pImageManager->GetImage(item.nId) : nullptr;
        // x has already moved past this switch, so skipping the icon does not shift the ones that
        // follow.
        if (!pIcon)
            continue;
        const CSize sz = pIcon->GetExtent();
        const CPoint pt(rcSwitch.left + (rcSwitch.Width() - sz.cx) / 2, rcSwitch.top + (rcSwitch.Height() - sz.cy) / 2);
        const int nState = !bEnabled ? ktkImageDisabled : item.bHot ? ktkImageHot : ktkImageNormal;
        pIcon->Draw(pDC, pt, pIcon->GetStateIcon(nState), sz);
    }
    // The sum of the stored widths, the same figure the measuring pass returned.
    return x - rc.left;
}

void CKTKRibbonTheme::DrawStatusBarGripper(CDC* pDC, CRect rc)
{
    const CSize sz = GetSliceSize(L"STATUSBARGRIPPER", 1);
    const CRect rcGripper(rc.right - sz.cx, rc.bottom - sz.cy - kGripperLift, rc.right, rc.bottom - kGripperLift);
    DrawSlice(pDC, L"STATUSBARGRIPPER", rcGripper, 0, 1, kNoStatusMargins);
}

void CKTKRibbonTheme::DrawKeyboardTip(CDC* pDC, CKTKCommandBarKeyboardTip* pTip, BOOL bSetRegion)
{
    // The call has two separate uses: with bSetRegion it only shapes the tip's window and paints
    // nothing.
    if (bSetRegion) {
        SetRoundedRegion(pTip);
        return;
    }
    CRect rc;
    pTip->GetClientRect(&rc);
    CKTKResourceImages* pImages = GetImages();
    const COLORREF clrLight = pImages->GetImageColor(L"Window", L"TooltipLight", kNoColor);
    const COLORREF clrDark = pImages->GetImageColor(L"Window", L"TooltipDark", kNoColor);
    if (clrLight != kNoColor && clrDark != kNoColor)
        KTKGetDrawHelpers()->GradientFill(pDC, rc, clrLight, clrDark, FALSE);
    // The frame picture goes over the gradient; if it cannot be drawn, a plain border line takes
    // its place.
    if (!DrawSlice(pDC, L"TOOLTIPFRAME", rc, 0, 1, kTipFrameMargins))
        FrameRect(pDC, rc, pImages->GetImageColor(L"Window", L"TooltipBorder", kNoColor));
    CKTKFontDC font(pDC, &m_fontStatus.GetFont());
    // Transparent mode keeps the text from painting a solid box over the gradient; the old mode is
    // put back after the text.
    const int nBkMode = pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(GetColor(pTip->m_bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    pDC->DrawText(pTip->m_strTip, rc, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    pDC->SetBkMode(nBkMode);
}
