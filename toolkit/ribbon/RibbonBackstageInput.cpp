// The backstage view's mouse and keys, its dialog-style key filter for the
// pages, and its watch on the site window.

#include "toolkit/ribbon/RibbonBackstageView.h"

#include "framework/FrameWnd.h"
#include "toolkit/commandbars/Controls.h"

BEGIN_MESSAGE_MAP(CKTKRibbonBackstageView, CKTKCommandBar)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// The hook manager's answer: run the site's own procedure, ask no one else.
constexpr int kHookDefault = 2;

// The style bit has other meanings in other window classes, so the class name has to match too. A
// name longer than the buffer is cut to 15 characters and still cannot equal "Edit".
BOOL IsMultiLineEdit(HWND hWnd)
{
    wchar_t szClass[16];
    return (::GetWindowLongW(hWnd, GWL_STYLE) & ES_MULTILINE) && ::GetClassNameW(hWnd, szClass, 16) &&
           ::lstrcmpiW(szClass, L"Edit") == 0;
}

} // namespace

int CKTKRibbonBackstageView::CSiteHook::OnHookMessage(HWND, UINT nMessage, WPARAM& wParam, LPARAM&, LRESULT& lResult)
{
    switch (nMessage) {
    case WM_CLOSE:
        m_pView->Close();
        return 0;
    case WM_ACTIVATEAPP:
        if (m_pView->m_hWnd)
            m_pView->SetFocus();
        return 0;
    case WM_WINDOWPOSCHANGED:
        m_pView->RecalcLayout();
        return 0;
    case WM_KEYDOWN:
        // Escape closes the view only while the site is enabled; a modal dialog disables its
        // owner, and the key is then left to the site's own procedure.
        if (wParam == VK_ESCAPE && m_pView->m_hwndHookedSite && ::IsWindowEnabled(m_pView->m_hwndHookedSite)) {
            m_pView->Close();
            lResult = 0;
            return 1;
        }
        return kHookDefault;
    case WM_KEYUP:
    case WM_MOUSEWHEEL:
        return kHookDefault;
    default:
        return 0;
    }
}

void CKTKRibbonBackstageView::OnMouseMove(UINT, CPoint point)
{
    Default();
    CKTKControl* pHot = HitTestEnabled(point);
    if (pHot == m_pHotControl)
        return;
    m_pHotControl = pHot;
    if (pHot) {
        // A leave request is used up once WM_MOUSELEAVE arrives, so it is made again whenever
        // another entry becomes hot.
        TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
        ::TrackMouseEvent(&tme);
    }
    Invalidate(FALSE);
}

void CKTKRibbonBackstageView::OnMouseLeave()
{
    Default();
    if (m_pHotControl) {
        m_pHotControl = nullptr;
        Invalidate(FALSE);
    }
}

void CKTKRibbonBackstageView::OnLButtonDown(UINT, CPoint point)
{
    Default();
    SetFocus();
    // A press on an enabled page entry shows its page at once, while a press on a command only
    // marks it. A press beside the entries or on a disabled one clears the mark.
    SetFocusedControl(HitTestEnabled(point));
}

void CKTKRibbonBackstageView::OnLButtonUp(UINT, CPoint point)
{
    Default();
    CKTKControl* pControl = HitTestEnabled(point);
    // The press made its entry the focused one, so a command runs only when the button is released
    // over that same entry; dragging off it first cancels.
    if (pControl && IsCommand(pControl) && pControl == m_pFocusedControl)
        ExecuteCommand(pControl);
}

void CKTKRibbonBackstageView::OnKeyDown(UINT nChar, UINT, UINT)
{
    Default();
    switch (nChar) {
    case VK_TAB:
        if (CWnd* pPage = GetPageWindow()) {
            pPage->SetFocus();
            // With no starting control this finds the page's first tab stop. TRUE in WM_NEXTDLGCTL
            // says that the first parameter is a window handle, and the dialog then moves its
            // default button along with the focus.
            if (HWND hFirst = ::GetNextDlgTabItem(pPage->m_hWnd, nullptr, FALSE))
                pPage->SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(hFirst), TRUE);
        }
        break;
    case VK_RETURN:
    case VK_SPACE:
        if (m_pFocusedControl && IsCommand(m_pFocusedControl) && m_pFocusedControl->GetEnabled())
            ExecuteCommand(m_pFocusedControl);
        break;
    case VK_ESCAPE:
        Close();
        break;
    case VK_UP:
    case VK_DOWN: {
        if (m_pControls->GetCount() == 0)
            break;
        int nIndex = IndexOf(m_pFocusedControl);
        // Without a focused entry the arrows start from the page being shown. Arriving at an
        // enabled page entry shows its page as well, because SetFocusedControl activates it.
        if (nIndex == -1)
            nIndex = IndexOf(m_pActiveTab);
        const int nNext = m_pControls->GetNext(nIndex, nChar == VK_DOWN ? 1 : -1);
        if (nNext != -1)
            SetFocusedControl(m_pControls->GetAt(nNext));
        break;
    }
    default:
        break;
    }
}

UINT CKTKRibbonBackstageView::OnGetDlgCode()
{
    // Dialog key handling would otherwise take Tab, the arrows, Return and Escape before OnKeyDown
    // could see them.
    return DLGC_WANTALLKEYS;
}

BOOL CKTKRibbonBackstageView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Dialog key handling turns Escape into this command, and PreTranslateMessage sends it as
    // well.
    if (LOWORD(wParam) == IDCANCEL) {
        Close();
        return TRUE;
    }
    return CKTKCommandBar::OnCommand(wParam, lParam);
}

BOOL CKTKRibbonBackstageView::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    CWnd* pTopFrame = GetTopLevelParent();
    // In the frame's help mode the keys are not treated as dialog input.
    if (pTopFrame && pTopFrame->IsKindOf(RUNTIME_CLASS(CFrameWnd)) && static_cast<CFrameWnd*>(pTopFrame)->m_bHelpMode)
        return FALSE;
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_CANCEL) &&
        IsMultiLineEdit(pMsg->hwnd)) {
        HWND hCancel = ::GetDlgItem(m_hWnd, IDCANCEL);
        // A view without an IDCANCEL child counts as cancellable; only a disabled one lets the
        // message go on to the dialog handling below.
        if (!hCancel || ::IsWindowEnabled(hCancel)) {
            SendMessage(WM_COMMAND, IDCANCEL, 0);
            return TRUE;
        }
    }
    return PreTranslateInput(pMsg);
}
