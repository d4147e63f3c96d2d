// The window side of a bar: painting through its animation object,
// redraws, the hot-tracked selection and the status text of the selected
// control.

#include "toolkit/commandbars/CommandBar.h"

#include <algorithm>

#include "framework/WndMessageMap.h"
#include "toolkit/commandbars/CommandBarAnimation.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/PaintManager.h"

BEGIN_MESSAGE_MAP(CKTKCommandBar, CWnd)
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, &CKTKCommandBar::OnPrintClient)
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

void CKTKCommandBar::GetClientRect(LPRECT lpRect) const
{
    if (m_hWnd)
        CWnd::GetClientRect(lpRect);
    else
        ::SetRect(lpRect, 0, 0, m_szClient.cx, m_szClient.cy);
}

CRect CKTKCommandBar::GetBorders()
{
    CKTKPaintManager* pPaintManager = GetPaintManager();
    return pPaintManager ? pPaintManager->GetCommandBarBorders(this) : CRect(0, 0, 0, 0);
}

void CKTKCommandBar::FillCommandBarEntry(CDC* pDC)
{
    if (CKTKPaintManager* pPaintManager = GetPaintManager())
        pPaintManager->FillCommandBarEntry(pDC, this);
}

void CKTKCommandBar::DrawCommandBar(CDC* pDC, CRect rcClipBox)
{
    CKTKPaintManager* pPaintManager = GetPaintManager();
    if (!pPaintManager)
        return;
    FillCommandBarEntry(pDC);
    if (m_barPosition == ktkBarFloating)
        pPaintManager->DrawCommandBarGripper(pDC, this, TRUE);

    CFont* pOldFont = pDC->SelectObject(pPaintManager->GetCommandBarFont(this));
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    BOOL bFirst = TRUE;
    for (int i = 0; i < m_pControls->GetCount(); i++) {
        CKTKControl* pControl = m_pControls->GetAt(i);
        if (!pControl->IsVisible())
            continue;
        if (pControl->GetBeginGroup() && !bFirst)
            pPaintManager->DrawCommandBarSeparator(pDC, this, pControl, TRUE);
        bFirst = FALSE;
        CRect rcCommon;
        const CRect rcControl = pControl->GetRect();
        if (rcCommon.IntersectRect(&rcClipBox, &rcControl))
            pControl->Draw(pDC);
    }
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldFont);
}

void CKTKCommandBar::Redraw(LPCRECT lpRect, BOOL bAnimate)
{
    if (m_nDelayRedraw > 0) {
        m_dwLayoutFlags |= ktkBarRedrawPending;
        return;
    }
    if (!lpRect)
        m_dwLayoutFlags &= ~static_cast<DWORD>(ktkBarRedrawPending);
    if (m_hWnd && IsBarVisible())
        m_pAnimation->RedrawRect(lpRect, bAnimate);
}

CKTKControl* CKTKCommandBar::HitTest(CPoint point) const
{
    for (int i = 0; i < m_pControls->GetCount(); i++) {
        CKTKControl* pControl = m_pControls->GetAt(i);
        if (pControl->IsVisible() && pControl->GetRect().PtInRect(point))
            return pControl;
    }
    return nullptr;
}

BOOL CKTKCommandBar::SetSelected(int nIndex, int nMode)
{
    if (nIndex == m_nSelected)
        return FALSE;
    m_nKeyboardSelected = nMode;
    if (!m_hWnd)
        return FALSE;

    if (CKTKControl* pOld = m_pControls->GetAt(m_nSelected)) {
        pOld->SetSelected(0);
        const CRect rcOld = pOld->GetRect();
        Redraw(&rcOld, TRUE);
    }
    m_nSelected = nIndex;
    CKTKControl* pControl = m_pControls->GetAt(nIndex);
    if (!pControl) {
        m_nSelected = -1;
        KillTimer(kHoverTimer);
        OnControlSelected(FALSE, nullptr);
        return TRUE;
    }
    pControl->SetSelected(nMode == 0 ? 1 : std::max(nMode, 2));
    const CRect rc = pControl->GetRect();
    Redraw(&rc, TRUE);
    OnControlSelected(TRUE, pControl);
    if (nMode == 0 && m_bHoverOpensPopup)
        SetTimer(kHoverTimer, kHoverDelay);
    return TRUE;
}

void CKTKCommandBar::OnControlSelected(BOOL bSelected, CKTKControl* pControl)
{
    CWnd* pSite = GetOwnerSite();
    if (pSite && pSite->GetSafeHwnd())
        pSite->SendMessage(WM_KTK_CONTROLSELECTED, reinterpret_cast<WPARAM>(bSelected ? pControl : nullptr), 0);
    const int nIndex = bSelected && pControl ? pControl->GetIndex() : -1;
    if (nIndex == m_nStatusTextControl)
        return;
    m_nStatusTextControl = nIndex;
    SetStatusText(bSelected && pControl ? pControl->GetDescription() : CString());
}

void CKTKCommandBar::SetStatusText(const CString& strText)
{
    CWnd* pSite = GetOwnerSite();
    if (!pSite || !pSite->GetSafeHwnd())
        return;
    if (m_pCommandBars && !m_pCommandBars->GetCommandBarsOptions()->bShowControlDescriptions)
        return;
    if (strText.IsEmpty())
        pSite->SendMessage(WM_POPMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
    else
        pSite->SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(strText)));
}

void CKTKCommandBar::OnPaint()
{
    CPaintDC dc(this);
    m_pAnimation->OnPaint(&dc, dc.m_ps.rcPaint);
}

LRESULT CKTKCommandBar::OnPrintClient(WPARAM wParam, LPARAM)
{
    CRect rc;
    GetClientRect(&rc);
    DrawCommandBar(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), rc);
    return TRUE;
}

BOOL CKTKCommandBar::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CKTKCommandBar::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == CKTKCommandBarAnimation::kTimerId)
        m_pAnimation->OnAnimationTimer();
    else if (nIDEvent == kHoverTimer)
        KillTimer(kHoverTimer);
    else
        CWnd::OnTimer(nIDEvent);
}

void CKTKCommandBar::OnMouseMove(UINT nFlags, CPoint point)
{
    CKTKControl* pControl = HitTest(point);
    if (pControl) {
        TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, m_hWnd, 0};
        ::TrackMouseEvent(&tme);
        SetSelected(pControl->GetIndex(), 0);
    } else {
        SetSelected(-1, 0);
    }
    CWnd::OnMouseMove(nFlags, point);
}

void CKTKCommandBar::OnMouseLeave()
{
    if (m_nKeyboardSelected == 0)
        SetSelected(-1, 0);
    CWnd::OnMouseLeave();
}

void CKTKCommandBar::OnDestroy()
{
    m_pAnimation->OnDestroy();
    CWnd::OnDestroy();
}
