// The frame's hit codes of the ribbon's caption row (and of a flat frame's
// empty tab row), the caption buttons the desktop draws on glass, and the
// glass the ribbon's caption row lies on.

#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsFrameHook.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/foundation/DwmApiWrapper.h"
#include "toolkit/ribbon/RibbonBar.h"
#include "toolkit/ribbon/RibbonControlTab.h"
#include "toolkit/ribbon/RibbonPaintManager.h"
#include "toolkit/ribbon/RibbonTabContextHeaders.h"

namespace {

// The sizing border along the top of the caption.
constexpr int kTopSizingBorder = 5;
// Right of the small icon the caption no longer opens the system menu.
constexpr int kSystemMenuIconRoom = 7;

BOOL IsSizingHitCode(LRESULT nHit)
{
    return nHit >= HTLEFT && nHit <= HTBOTTOMRIGHT;
}

} // namespace

int CKTKRibbonBar::HitTestCaption(CPoint point) const
{
    CWnd* pSite = GetSite();
    if (IsCustomizeMode() || !GetFrameHook() || !pSite)
        return 0;
    if (!m_rcCaption.PtInRect(point) || HitTest(point)) {
        const BOOL bFlatTabRow = m_bTabsVisible && m_pControlTab && GetRibbonPaintManager()->IsFlatFrame() &&
                                 m_rcTabControl.PtInRect(point);
        if (bFlatTabRow && !m_pControlTab->HitTest(point) && !m_pControlTab->HitTestNavigateButton(point, FALSE))
            return HTCAPTION;
        return 0;
    }
    if (m_pContextHeaders->HitTest(point))
        return 0;
    const DWORD dwStyle = pSite->GetStyle();
    if (point.y < m_rcCaption.top + kTopSizingBorder && (dwStyle & WS_THICKFRAME) && !(dwStyle & WS_MAXIMIZE))
        return HTTOP;
    const BOOL bCircularButton = m_pControlSystemButton && m_pControlSystemButton->GetStyle() == ktkButtonAutomatic;
    if (bCircularButton || point.x >= ::GetSystemMetrics(SM_CXSMICON) + kSystemMenuIconRoom ||
        !(dwStyle & WS_SYSMENU))
        return HTCAPTION;
    return HTSYSMENU;
}

BOOL CKTKRibbonBar::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_NCHITTEST && IsDwmEnabled()) {
        LRESULT nHit = 0;
        if (CKTKDwmApiWrapper().DwmDefWindowProc(GetSite()->GetSafeHwnd(), message, wParam, lParam, &nHit) == TRUE &&
            (nHit == HTMINBUTTON || nHit == HTMAXBUTTON || nHit == HTCLOSE || nHit == HTHELP)) {
            *pResult = HTTRANSPARENT;
            return TRUE;
        }
    }
    if (message == WM_SETCURSOR) {
        CPoint point;
        ::GetCursorPos(&point);
        ScreenToClient(&point);
        const int nHit = HitTestCaption(point);
        if (IsSizingHitCode(nHit)) {
            CWnd* pSite = GetSite();
            pSite->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(pSite->GetSafeHwnd()),
                               MAKELPARAM(nHit, HIWORD(lParam)));
            *pResult = TRUE;
            return TRUE;
        }
    }
    return CKTKMenuBar::OnWndMsg(message, wParam, lParam, pResult);
}

BOOL CKTKRibbonBar::IsCompositedRect(const CRect& rc) const
{
    return KTKIsCompositedRect(const_cast<CKTKRibbonBar*>(this), rc);
}
