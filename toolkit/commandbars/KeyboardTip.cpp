/*
 * Builds the popup for one keyboard tip and paints it through the paint manager of its bar.
 * CreateTipWindow measures the tip text, moves the point by the alignment flags, creates the
 * window and draws it once; OnPaint repeats the drawing later. The tip text must be set before the
 * window is created, since it fixes the size.
 */
#include "toolkit/commandbars/KeyboardTip.h"

#include <algorithm>

#include "framework/Gdi.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/foundation/WindowHelpers.h"

namespace {
constexpr LPCTSTR kKeyboardTipClass = L"KTKKeyboardTip";
}

BEGIN_MESSAGE_MAP(CKTKCommandBarKeyboardTip, CWnd)
ON_WM_PAINT()
ON_WM_NCHITTEST()
END_MESSAGE_MAP()

CKTKCommandBarKeyboardTip::CKTKCommandBarKeyboardTip(CKTKCommandBarsCollection* pCommandBars, CCmdTarget* pTarget,
                                                     const CString& strCaption, CPoint pt, DWORD dwAlign,
                                                     BOOL bEnabled)
    : m_pCommandBars(pCommandBars)
    , m_pTarget(pTarget)
    , m_strCaption(strCaption)
    , m_pt(pt)
    , m_dwAlign(dwAlign)
    , m_bEnabled(bEnabled)
{
}

BOOL CKTKCommandBarKeyboardTip::CreateTipWindow(CKTKCommandBar* pBar, CDC* pDC, BOOL bRTL)
{
    const CSize szText = pDC->GetTextExtent(m_strTip);
    // A text of 20 by 13 gives a window of 26 by 15; a single narrow letter still gets 16 by 15.
    const CSize sz(std::max(16, static_cast<int>(szText.cx) + 6), std::max(15, static_cast<int>(szText.cy) + 2));
    CPoint pt = m_pt;
    // Bars stand at screen points already.
    if (!dynamic_cast<CWnd*>(m_pTarget))
        pBar->ClientToScreen(&pt);
    if (m_dwAlign & ktkTipAlignCenterHorz)
        pt.x -= sz.cx / 2;
    // At x = 100 a tip 26 wide starts at 74, so it ends at its point.
    if ((m_dwAlign & ktkTipAlignRight) || bRTL)
        pt.x -= sz.cx;
    if (m_dwAlign & ktkTipAlignCenterVert)
        pt.y -= sz.cy / 2;
    if (m_dwAlign & ktkTipAlignBottom)
        pt.y -= sz.cy;

    // Set before the window exists, because OnPaint draws nothing without it.
    m_pBar = pBar;
    CKTKPaintManager* pPaintManager = pBar->GetPaintManager();
    const BOOL bLayered = !m_bEnabled && pPaintManager->m_pfnSetLayeredWindowAttributes;
    KTKRegisterWindowClass(nullptr, kKeyboardTipClass, CS_SAVEBITS);
    const DWORD dwExStyle = WS_EX_TOOLWINDOW | (bLayered ? WS_EX_LAYERED : 0);
    if (!CreateEx(dwExStyle, kKeyboardTipClass, m_strTip, WS_POPUP, pt.x, pt.y, sz.cx, sz.cy, pBar->GetSafeHwnd(),
                  nullptr))
        return FALSE;
    SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    CClientDC dc(this);
    pPaintManager->DrawKeyboardTip(&dc, this, TRUE);
    // A layered window stays invisible until its attributes are set; this call makes it appear, at
    // 150 of 255 opacity.
    if (bLayered)
        pPaintManager->m_pfnSetLayeredWindowAttributes(m_hWnd, 0, kDisabledAlpha, LWA_ALPHA);
    return TRUE;
}

void CKTKCommandBarKeyboardTip::OnPaint()
{
    CPaintDC dc(this);
    if (m_pBar)
        m_pBar->GetPaintManager()->DrawKeyboardTip(&dc, this, FALSE);
}

LRESULT CKTKCommandBarKeyboardTip::OnNcHitTest(CPoint)
{
    return HTTRANSPARENT;
}
