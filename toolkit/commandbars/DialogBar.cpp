// The dialog bar: its size from the client size of its state and the
// caption row, the child window placed inside the margins, stretching by
// the borders and the active state that follows the focus.

#include "toolkit/commandbars/DialogBar.h"

#include <algorithm>

#include "framework/Archive.h"
#include "framework/WndMessageMap.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/foundation/DCScopes.h"

IMPLEMENT_SERIAL(CKTKDialogBar, CKTKToolBar, VERSIONABLE_SCHEMA | 38)

BEGIN_MESSAGE_MAP(CKTKDialogBar, CKTKToolBar)
    ON_WM_NCHITTEST()
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

// Caption-row buttons are 16 x 16, centred in the row.
constexpr int kCaptionButtonSize = 16;
// Width of the resizing borders.
constexpr int kBorder = 3;

} // namespace

CKTKDialogBar::CKTKDialogBar(CKTKCommandBarsCollection* pCommandBars)
    : CKTKToolBar(pCommandBars)
    , m_pCaptionPopupBar(new CCaptionPopupBar(pCommandBars))
{
    m_bCustomizable = FALSE;
}

CKTKDialogBar::~CKTKDialogBar()
{
    m_pCaptionPopupBar->InternalRelease();
}

CKTKCommandBar* CKTKDialogBar::Clone(BOOL bRecursive)
{
    auto* pClone = new CKTKDialogBar(m_pCommandBars);
    pClone->Copy(this, bRecursive);
    return pClone;
}

void CKTKDialogBar::SetChildWindow(HWND hWndChild)
{
    m_hWndChild = hWndChild;
    // Before the bar has a window there is nothing to fit into; OnSize places the child once the
    // bar gets its size.
    if (m_hWnd) {
        CRect rc;
        CWnd::GetClientRect(&rc);
        PlaceChildWindow(rc.Width(), rc.Height());
    }
}

void CKTKDialogBar::SetCaption(const CString& strCaption)
{
    m_strCaption = strCaption;
    // The text reaches the caption control in PlaceCaptionControls, which runs as part of the
    // layout, so a new layout is asked for.
    DelayLayout();
}

int CKTKDialogBar::MeasureCaption()
{
    // A null window gives a DC for the whole screen, so the caption can be measured before the bar
    // is created.
    CClientDC dc(m_hWnd ? this : nullptr);
    CKTKPaintManager* pPaintManager = GetPaintManager();
    CKTKFontDC font(&dc, pPaintManager->GetCommandBarFont(this));
    return pPaintManager->DrawCommandBarGripper(&dc, this, FALSE).cy;
}

CRect CKTKDialogBar::GetClientMargins()
{
    CRect rcMargins = m_rcClientMargins;
    if (m_bCaptionShown)
        rcMargins.top += MeasureCaption();
    return rcMargins;
}

// Adds the margins and, when shown, the caption row to the client size. With margins of 3 and a
// caption 20 high, a 200 x 200 client gives 206 x 226 and a caption bottom of 23. PlaceChildWindow
// takes the same amounts off again, so the two must stay in step.
CSize CKTKDialogBar::CalcBarSize(int nLength, DWORD dwMode, int cx, int cy)
{
    const CRect& rcMargins = m_rcClientMargins;
    CSize sz(cx + rcMargins.left + rcMargins.right, cy + rcMargins.top + rcMargins.bottom);
    // Stretching can lengthen the bar along its row but not shorten it: cy for a vertical dock, cx
    // otherwise.
    auto stretch = [&] {
        if (!(dwMode & LM_STRETCH))
            return;
        if (dwMode & LM_VERTDOCK)
            sz.cy = std::max<LONG>(sz.cy, nLength);
        else
            sz.cx = std::max<LONG>(sz.cx, nLength);
    };
    if (!m_bCaptionShown) {
        m_nCaptionBottom = 0;
        stretch();
        return sz;
    }

    CClientDC dc(m_hWnd ? this : nullptr);
    CKTKPaintManager* pPaintManager = GetPaintManager();
    CKTKFontDC font(&dc, pPaintManager->GetCommandBarFont(this));
    const CSize szCaption = pPaintManager->DrawCommandBarGripper(&dc, this, FALSE);
    sz.cy += szCaption.cy;
    m_nCaptionBottom = rcMargins.top + szCaption.cy;
    stretch();
    // With a caption the bar is also cut to nLength. This comes before the controls are placed, so
    // that the right end they are given belongs to the final width.
    if (dwMode & LM_HORZ)
        sz.cx = std::min<LONG>(sz.cx, nLength);
    else
        sz.cy = std::min<LONG>(sz.cy, nLength);
    PlaceCaptionControls(szCaption.cx, szCaption.cy, sz.cx - rcMargins.right);
    return sz;
}

void CKTKDialogBar::PlaceCaptionControls(int nCaptionWidth, int nCaptionHeight, int nRight)
{
    // Centres the 16 pixel buttons on the row: margin 3 and height 20 give a top of 3 - 8 + 10 =
    // 5, and 5 + 8 is the row's middle at 13.
    const int nTop = m_rcClientMargins.top - kCaptionButtonSize / 2 + nCaptionHeight / 2;

    CKTKControl* pHide = m_pControls->FindControl(kHideButtonId);
    if (!pHide && m_bCloseable) {
        pHide = new CControlButtonHide;
        m_pControls->SetupControl(pHide, kHideButtonId, CString(), FALSE);
        m_pControls->AddControl(pHide);
    }
    // An existing button is hidden by flag, not removed, when the bar cannot be closed, so a later
    // layout can show it again. When shown it takes the last 16 pixels and nRight moves in, so the
    // caption stops where the button begins.
    if (pHide && !m_bCloseable) {
        pHide->SetHideFlags(pHide->GetHideFlags() | ktkHideApplication);
    } else if (pHide) {
        pHide->SetHideFlags(pHide->GetHideFlags() & ~static_cast<DWORD>(ktkHideApplication));
        pHide->SetRect(CRect(nRight - kCaptionButtonSize, nTop, nRight, nTop + kCaptionButtonSize));
        nRight -= kCaptionButtonSize;
    }

    CKTKControl* pFound = m_pControls->FindControl(kCaptionPopupId);
    auto* pCaption = pFound && pFound->IsKindOf(RUNTIME_CLASS(CControlCaptionPopup))
                         ? static_cast<CControlCaptionPopup*>(pFound)
                         : nullptr;
    if (!pCaption) {
        pCaption = new CControlCaptionPopup;
        m_pControls->SetupControl(pCaption, kCaptionPopupId, CString(), FALSE);
        m_pControls->AddControl(pCaption);
    }
    // A copied caption still points at the original's popup.
    if (pCaption->GetCommandBar() != m_pCaptionPopupBar) {
        m_pCaptionPopupBar->InternalAddRef();
        pCaption->SetCommandBar(m_pCaptionPopupBar);
    }
    pCaption->SetDropDown(m_bCaptionPopupEnabled && m_pCaptionPopupBar->GetControls()->GetCount() > 0);
    pCaption->SetRect(
        CRect(m_rcClientMargins.left + nCaptionWidth, nTop, nRight, nTop + kCaptionButtonSize));
    pCaption->SetCaption(m_strCaption.IsEmpty() ? m_strTitle : m_strCaption);
}

CSize CKTKDialogBar::CalcDynamicLayout(int, DWORD dwMode)
{
    // The length passed in is ignored while floating; 32000 keeps the cut in CalcBarSize from
    // shortening a bar of ordinary size.
    return CalcBarSize(32000, dwMode, m_szFloatingClient.cx, m_szFloatingClient.cy);
}

CSize CKTKDialogBar::CalcDockingLayout(int nLength, DWORD dwMode, int)
{
    return CalcBarSize(nLength, dwMode, m_szDockingClient.cx, m_szDockingClient.cy);
}

void CKTKDialogBar::PlaceChildWindow(int cx, int cy)
{
    if (!m_hWndChild)
        return;
    const CRect rcMargins = GetClientMargins();
    ::SetWindowPos(m_hWndChild, nullptr, rcMargins.left, rcMargins.top, cx - rcMargins.right - rcMargins.left,
                   cy - rcMargins.bottom - rcMargins.top, SWP_NOZORDER | SWP_NOACTIVATE);
    ::InvalidateRect(m_hWndChild, nullptr, FALSE);
}

void CKTKDialogBar::OnSize(UINT nType, int cx, int cy)
{
    CKTKToolBar::OnSize(nType, cx, cy);
    PlaceChildWindow(cx, cy);
}

void CKTKDialogBar::ResizeClientTo(int nLeft, int nTop, int nRight, int nBottom, int nHitCode)
{
    // The limit applies to the whole window, not the client: at 50 x 50 with margins of 3 and a
    // caption 20 high the child still has 44 x 24. A smaller rectangle changes nothing.
    if (nRight - nLeft < m_szMinWindow.cx || nBottom - nTop < m_szMinWindow.cy)
        return;
    const CRect rcMargins = GetClientMargins();
    const CSize szClient(nRight - nLeft - rcMargins.left - rcMargins.right,
                         nBottom - nTop - rcMargins.top - rcMargins.bottom);
    if (m_barPosition == ktkBarFloating) {
        m_szFloatingClient = szClient;
        // Run for its effect on the caption controls, which move to the new width; the returned
        // size is dropped since the window takes the given rectangle. The resize then reaches
        // OnSize, which fits the child.
        CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH | LM_COMMIT);
        if (m_hWnd)
            MoveWindow(nLeft, nTop, nRight - nLeft, nBottom - nTop);
        Redraw();
        return;
    }
    if (nHitCode == HTLEFT || nHitCode == HTRIGHT)
        m_szDockingClient.cx = szClient.cx;
    else
        m_szDockingClient.cy = szClient.cy;
    RepositionBar();
}

int CKTKDialogBar::HitTestBar(CPoint ptScreen) const
{
    if (!m_hWnd)
        return 0;
    CRect rc;
    GetWindowRect(&rc);
    // m_nCaptionBottom counts from the top of the bar and includes the top margin. Without a
    // caption it is 0, so the rectangle is empty and no point hits.
    rc.bottom = std::min<LONG>(rc.bottom, rc.top + m_nCaptionBottom);
    return rc.PtInRect(ptScreen) ? 1 : 0;
}

LRESULT CKTKDialogBar::OnNcHitTest(CPoint point)
{
    // In help mode the borders do not size the bar.
    if (IsSiteInHelpMode())
        return OnHelpModeNcHitTest(0, MAKELPARAM(point.x, point.y));
    if (!m_bResizable)
        return CKTKCommandBar::OnNcHitTest(point);
    CRect rcInner;
    GetWindowRect(&rcInner);
    rcInner.DeflateRect(kBorder, kBorder);

    // All four sides and corners size a floating bar. The top and bottom bands are tested first,
    // so a point in a corner gets the corner code before the plain left and right tests.
    if (m_barPosition == ktkBarFloating) {
        const auto byColumn = [&](LRESULT nLeft, LRESULT nMiddle, LRESULT nRight) {
            return point.x < rcInner.left ? nLeft : point.x >= rcInner.right ? nRight : nMiddle;
        };
        if (point.y < rcInner.top)
            return byColumn(HTTOPLEFT, HTTOP, HTTOPRIGHT);
        if (point.y >= rcInner.bottom)
            return byColumn(HTBOTTOMLEFT, HTBOTTOM, HTBOTTOMRIGHT);
        if (point.x < rcInner.left)
            return HTLEFT;
        if (point.x >= rcInner.right)
            return HTRIGHT;
        return CKTKCommandBar::OnNcHitTest(point);
    }

    // A stretched bar keeps the length of its row.
    const BOOL bStretched = (m_dwFlags & ktkBarFlagStretched) != 0;
    const BOOL bVertical = m_barPosition == ktkBarLeft || m_barPosition == ktkBarRight;
    // The edge against the dock side is not offered: a bottom bar sizes by its top instead of its
    // bottom, a right bar by its left instead of its right. A stretched top bar keeps its bottom
    // edge but loses the right one.
    if (m_barPosition == ktkBarBottom) {
        if (point.y <= rcInner.top)
            return HTTOP;
    } else if (point.y >= rcInner.bottom && !(bStretched && bVertical)) {
        return HTBOTTOM;
    }
    if (m_barPosition == ktkBarRight) {
        if (point.x <= rcInner.left)
            return HTLEFT;
    } else if (point.x >= rcInner.right && !(bStretched && !bVertical)) {
        return HTRIGHT;
    }
    return CKTKCommandBar::OnNcHitTest(point);
}

void CKTKDialogBar::UpdateActiveState()
{
    BOOL bActive = FALSE;
    if (HWND hFocus = ::GetFocus(); hFocus && m_hWnd) {
        HWND hOwner = ::GetWindow(hFocus, GW_OWNER);
        if (!hOwner)
            hOwner = ::GetParent(hFocus);
        // The system makes a floating bar itself the owner of a popup made
        // for one of its children.
        const auto inside = [this](HWND hWnd) { return hWnd && (hWnd == m_hWnd || ::IsChild(m_hWnd, hWnd)); };
        bActive = inside(hFocus) || inside(hOwner);
    }
    // The idle update comes here again and again, so the bar is redrawn only on a change.
    if (bActive == m_bActive)
        return;
    m_bActive = bActive;
    Redraw();
}

LRESULT CKTKDialogBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)
{
    UpdateActiveState();
    return CKTKToolBar::OnIdleUpdateCmdUI(wParam, lParam);
}
