// Opening and closing the backstage view, its layout and its pages.

#include "toolkit/ribbon/RibbonBackstageView.h"

#include <algorithm>

#include "framework/ControlBarStyles.h"
#include "framework/PropertyPage.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/KeyboardManager.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/foundation/DpiHelper.h"
#include "toolkit/foundation/FontHelpers.h"
#include "toolkit/ribbon/RibbonBar.h"
#include "toolkit/ribbon/RibbonGroupButtons.h"

namespace {

// Menu column and row sizes at 96 DPI, and the room around captions.
constexpr int kMinMenuWidth = 132;
// Only the two text heights scale with the display; the extras, insets and gaps stay in pixels. At
// 96 DPI a command row is 16 + 10 = 26 high and a page row 30 + 7 = 37.
constexpr int kCommandTextHeight = 16;
constexpr int kCommandRowExtra = 10;
constexpr int kPageTextHeight = 30;
constexpr int kPageRowExtra = 7;
constexpr int kCaptionRoom = 33;
constexpr int kFirstRowTop = 7;
constexpr int kCommandInset = 6;
constexpr int kCommandGap = 2;
constexpr int kPageGap = 1;
// The page leaves the view's top border line free.
constexpr int kPageTop = 2;

// The class test needs the page's own C++ object: a bare dialog handle yields a temporary CWnd,
// which is no property page and gets no page notifications.
CPropertyPage* AsPropertyPage(CWnd* pWnd)
{
    if (!pWnd || !pWnd->IsKindOf(RUNTIME_CLASS(CPropertyPage)))
        return nullptr;
    return static_cast<CPropertyPage*>(pWnd);
}

} // namespace

CKTKRibbonBackstageView::CKTKRibbonBackstageView(CKTKCommandBarsCollection* pCommandBars)
    : CKTKCommandBar(ktkBarTypeNormal, pCommandBars)
{
    MakeFonts();
}

CKTKRibbonBackstageView::~CKTKRibbonBackstageView()
{
    // The window has to go while the object is still of this class; in the base destructor its
    // OnDestroy would no longer be reached, and the hooks and hidden windows would stay as they
    // are.
    if (m_hWnd)
        DestroyWindow();
}

CKTKCommandBar* CKTKRibbonBackstageView::Clone(BOOL bRecursive)
{
    auto* pClone = new CKTKRibbonBackstageView(m_pCommandBars);
    pClone->Copy(this, bRecursive);
    return pClone;
}

void CKTKRibbonBackstageView::MakeFonts()
{
    LOGFONT lf{};
    KTKGetIconTitleLogFont(&lf);
    lf.lfQuality = CLEARTYPE_QUALITY;
    m_fontCommand.CreateFontIndirect(&lf);

    HDC hScreen = ::GetDC(nullptr);
    const int nLogPixelsY = ::GetDeviceCaps(hScreen, LOGPIXELSY);
    ::ReleaseDC(nullptr, hScreen);
    // The page font is one point larger than the command font. A height of -12 at 96 DPI is 9
    // points; 10 points give 13.3, rounded to a height of -13.
    const int nPoints = ::MulDiv(-lf.lfHeight, 72, nLogPixelsY);
    lf.lfHeight = -::MulDiv(nPoints + 1, nLogPixelsY, 72);
    m_fontPage.CreateFontIndirect(&lf);
}

BOOL CKTKRibbonBackstageView::IsCommand(const CKTKControl* pControl)
{
    return pControl && pControl->IsKindOf(RUNTIME_CLASS(CKTKRibbonBackstageCommand));
}

CKTKRibbonBar* CKTKRibbonBackstageView::GetRibbonBar() const
{
    return m_pCommandBars ? KTKGetRibbonBar(m_pCommandBars->GetMenuBar()) : nullptr;
}

BOOL CKTKRibbonBackstageView::Popup(CKTKControl* pSystemButton)
{
    CKTKRibbonBar* pRibbon = KTKGetRibbonBar(pSystemButton ? pSystemButton->GetParent() : nullptr);
    // These tests come before any state changes, so a refused call leaves open popups and the view
    // as they were.
    if (!pRibbon || pRibbon->GetSystemButton() != pSystemButton || !m_pCommandBars)
        return FALSE;
    m_pSystemButton = pSystemButton;
    m_pCommandBars->ClosePopups();
    // The mode is already on while the window is being created and the entries are updated,
    // although the change has not been announced yet.
    m_nTrackingMode = TRUE;
    m_pHotControl = nullptr;
    m_pFocusedControl = nullptr;
    CWnd* pOwner = GetOwnerSite();
    const BOOL bAnnounced = pOwner && pOwner->GetSafeHwnd();
    if (bAnnounced)
        pOwner->SendMessage(WM_KTK_POPUPOPENED, 0, reinterpret_cast<LPARAM>(this));
    if (!CreateAndShow()) {
        // A failed creation leaves no window, so only the mode, the button and the owner's count
        // have to be put back.
        m_nTrackingMode = FALSE;
        m_pSystemButton = nullptr;
        // The owner counts open popups: the one announced is gone.
        if (bAnnounced && pOwner->GetSafeHwnd())
            pOwner->SendMessage(WM_KTK_POPUPCLOSED, 0, reinterpret_cast<LPARAM>(this));
        return FALSE;
    }
    OnIdleUpdateCmdUI(TRUE, 0);
    // Switched off for a moment, since SetTrackingMode returns at once when the mode is unchanged
    // and would neither refresh the ribbon nor tell the command bars.
    m_nTrackingMode = FALSE;
    SetTrackingMode(TRUE, TRUE, FALSE);
    return TRUE;
}

BOOL CKTKRibbonBackstageView::CreateAndShow()
{
    CWnd* pSite = m_pCommandBars->GetSite();
    if (!pSite || !pSite->GetSafeHwnd())
        return FALSE;
    LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
    // Created hidden and without a size; RecalcLayout below places it and shows it.
    if (!CreateEx(0, lpszClass, L"", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), pSite, 0))
        return FALSE;
    // Kept as a handle because HideSiteWindows walks its children and OnDestroy needs the same
    // window to remove the hook.
    m_hwndHookedSite = pSite->GetSafeHwnd();
    KTKGetHookManager()->AddHook(m_hwndHookedSite, &m_siteHook);
    // Keys pressed while the focus is elsewhere (a page, the site) reach
    // the same rules.
    m_pCommandBars->GetKeyboardManager()->HookKeyboard(&m_siteHook);
    RecalcLayout();
    HideSiteWindows();
    SetFocus();
    // The first default entry gets the focus, and if it is an enabled page entry its page opens
    // with the view.
    for (int i = 0; i < m_pControls->GetCount(); ++i) {
        CKTKControl* pControl = m_pControls->GetAt(i);
        if (pControl->IsItemDefault()) {
            SetFocusedControl(pControl);
            break;
        }
    }
    return TRUE;
}

void CKTKRibbonBackstageView::HideSiteWindows()
{
    m_arrHiddenWindows.RemoveAll();
    for (HWND hChild = ::GetWindow(m_hwndHookedSite, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        // Windows that are already hidden are passed over, or closing the view would show them.
        // Disabled windows and the top dock bar stay visible.
        if (hChild == m_hWnd || !::IsWindowVisible(hChild) || !::IsWindowEnabled(hChild) ||
            ::GetDlgCtrlID(hChild) == AFX_IDW_DOCKBAR_TOP)
            continue;
        m_arrHiddenWindows.Add(hChild);
    }
    // Hiding waits until the list is complete, so nothing it sets off can disturb the walk through
    // the siblings.
    for (INT_PTR i = 0; i < m_arrHiddenWindows.GetSize(); ++i)
        ::ShowWindow(m_arrHiddenWindows[i], SW_HIDE);
}

void CKTKRibbonBackstageView::ShowHiddenWindows()
{
    for (INT_PTR i = 0; i < m_arrHiddenWindows.GetSize(); ++i)
        ::ShowWindow(m_arrHiddenWindows[i], SW_SHOWNOACTIVATE);
    // Emptying the list makes a second call do nothing.
    m_arrHiddenWindows.RemoveAll();
}

BOOL CKTKRibbonBackstageView::SetTrackingMode(int nMode, BOOL, BOOL)
{
    if (nMode == m_nTrackingMode)
        return FALSE;
    // Set before the refresh, so that ribbon controls asking for their enabled state meet the new
    // mode.
    m_nTrackingMode = nMode;
    RefreshRibbonEnabledStates();
    // Without a window the mode has still changed, but there is nothing to close or announce, and
    // the result is FALSE.
    if (!m_hWnd)
        return FALSE;
    if (!nMode) {
        // Fetched before the window goes; the message follows the destruction, when the hidden
        // windows are back and the hooks removed.
        CWnd* pOwner = GetOwnerSite();
        DestroyWindow();
        if (pOwner && pOwner->GetSafeHwnd())
            pOwner->SendMessage(WM_KTK_POPUPCLOSED, 0, reinterpret_cast<LPARAM>(this));
    }
    if (m_pCommandBars)
        m_pCommandBars->OnTrackingModeChanged(this, nMode);
    return TRUE;
}

void CKTKRibbonBackstageView::RefreshRibbonEnabledStates()
{
    CKTKRibbonBar* pRibbon = GetRibbonBar();
    if (!pRibbon)
        return;
    CKTKControls* pControls = pRibbon->GetControls();
    for (int i = 0; i < pControls->GetCount(); ++i)
        pControls->GetAt(i)->OnEnabledChanged();
}

void CKTKRibbonBackstageView::OnDestroy()
{
    // Runs for a normal close and also when the window is destroyed by another route, for instance
    // together with the site. With the mode at zero, a later Close stops at its first test.
    m_nTrackingMode = 0;
    if (m_hwndHookedSite) {
        KTKGetHookManager()->RemoveHook(m_hwndHookedSite, &m_siteHook);
        m_hwndHookedSite = nullptr;
    }
    ShowHiddenWindows();
    // WM_DESTROY reaches the view before its children, so the page window still exists here and
    // can move back to the site. Left inside the view it would be destroyed too, and the entry
    // could not show it again.
    SetActiveTab(nullptr);
    if (CKTKControl* pSystemButton = m_pSystemButton) {
        // Cleared before the calls below, so anything they set off finds no button and this block
        // runs once for each opening.
        m_pSystemButton = nullptr;
        pSystemButton->OnSetPopup(FALSE);
        // Destroyed while open by another route than closing: the ribbon
        // has not heard that its controls are back.
        RefreshRibbonEnabledStates();
        if (CKTKCommandBar* pBar = pSystemButton->GetParent())
            pBar->Redraw();
        if (m_pCommandBars)
            m_pCommandBars->RecalcFrameLayout();
    }
    if (m_pCommandBars)
        m_pCommandBars->GetKeyboardManager()->UnhookKeyboard(&m_siteHook);
    m_pHotControl = nullptr;
    m_pFocusedControl = nullptr;
    CKTKCommandBar::OnDestroy();
}

CWnd* CKTKRibbonBackstageView::GetPageWindow() const
{
    if (!m_pActiveTab || !m_pActiveTab->IsKindOf(RUNTIME_CLASS(CKTKRibbonBackstageTab)))
        return nullptr;
    HWND hwndPage = static_cast<CKTKRibbonBackstageTab*>(m_pActiveTab)->GetPage();
    // A page window destroyed elsewhere counts as no page. The returned object may be a temporary
    // one, so it is for immediate use and not for keeping.
    return hwndPage && ::IsWindow(hwndPage) ? CWnd::FromHandle(hwndPage) : nullptr;
}

CKTKControl* CKTKRibbonBackstageView::HitTestEnabled(CPoint point) const
{
    CKTKControl* pControl = HitTest(point);
    return pControl && pControl->GetEnabled() ? pControl : nullptr;
}

int CKTKRibbonBackstageView::IndexOf(CKTKControl* pControl) const
{
    if (!pControl)
        return -1;
    for (int i = 0; i < m_pControls->GetCount(); ++i)
        if (m_pControls->GetAt(i) == pControl)
            return i;
    return -1;
}

void CKTKRibbonBackstageView::SetFocusedControl(CKTKControl* pControl)
{
    if (pControl == m_pFocusedControl)
        return;
    m_pFocusedControl = pControl;
    // A command or a disabled page entry can take the focus mark, but the page shown before stays.
    if (pControl && !IsCommand(pControl) && pControl->GetEnabled())
        SetActiveTab(pControl);
    if (m_hWnd)
        Invalidate(FALSE);
}

void CKTKRibbonBackstageView::SetActiveTab(CKTKControl* pControl)
{
    // GetPageWindow goes by m_pActiveTab, so the old page has to be read before the new entry is
    // stored.
    CWnd* pOld = GetPageWindow();
    m_pActiveTab = pControl;
    CWnd* pNew = GetPageWindow();
    if (pNew && m_hWnd) {
        // A dialog made as a popup must become a child before it gets its new parent.
        // WS_EX_CONTROLPARENT lets Tab navigation go into the page's own controls.
        pNew->ModifyStyle(WS_POPUP, WS_CHILD);
        pNew->ModifyStyleEx(0, WS_EX_CONTROLPARENT);
        pNew->SetParent(this);
    }
    if (pOld) {
        if (CPropertyPage* pPage = AsPropertyPage(pOld))
            pPage->OnKillActive();
        // When old and new page are the same window it hears OnKillActive and then OnSetActive,
        // but is neither hidden nor moved.
        if (pOld != pNew) {
            pOld->ShowWindow(SW_HIDE);
            // The site takes the hidden page back, so the page outlives the view's window.
            if (CWnd* pSite = m_pCommandBars ? m_pCommandBars->GetSite() : nullptr)
                pOld->SetParent(pSite);
        }
    }
    if (m_pActiveTab)
        m_pActiveTab->NotifySite(KTK_BACKSTAGE_PAGE_ACTIVATED);
    if (CPropertyPage* pPage = AsPropertyPage(pNew))
        pPage->OnSetActive();
    // The new page becomes visible only here, through the layout's SWP_SHOWWINDOW.
    RecalcLayout();
}

void CKTKRibbonBackstageView::ExecuteCommand(CKTKControl* pControl)
{
    // Closing first means the command runs with the site's windows shown again. OnDestroy clears
    // the focused entry, which is why the entry is passed in and not read from the member
    // afterwards.
    Close();
    pControl->OnExecute();
}

void CKTKRibbonBackstageView::RecalcLayout()
{
    // SetActiveTab and the site hook may call this while there is no window.
    if (!m_hWnd || !m_pCommandBars || !m_pCommandBars->GetSite())
        return;
    int nTop = 0;
    CKTKRibbonBar* pRibbon = GetRibbonBar();
    // A ribbon that is not displayed leaves nTop at 0, and the view covers the whole client area.
    if (pRibbon && pRibbon->IsDisplayed())
        nTop = pRibbon->GetTabsHeight() + pRibbon->GetCaptionHeight() + pRibbon->GetDwmBorderHeight() + 1;
    CRect rcSite;
    m_pCommandBars->GetSite()->GetClientRect(&rcSite);
    SetWindowPos(&CWnd::wndTop, 0, nTop, rcSite.Width(), std::max(0, rcSite.Height() - nTop), SWP_SHOWWINDOW);

    CKTKDpiHelper* pDpi = KTKGetDpiHelper();
    // Starts from the minimum each time, so the column can also become narrower when captions or
    // visible entries change.
    m_nMenuWidth = pDpi->ScaleX(kMinMenuWidth);
    const int nCommandHeight = pDpi->ScaleY(kCommandTextHeight) + kCommandRowExtra;
    const int nPageHeight = pDpi->ScaleY(kPageTextHeight) + kPageRowExtra;
    {
        CClientDC dc(this);
        for (int i = 0; i < m_pControls->GetCount(); ++i) {
            CKTKControl* pControl = m_pControls->GetAt(i);
            if (!pControl->IsVisible())
                continue;
            CFont* pOldFont = dc.SelectObject(IsCommand(pControl) ? &m_fontCommand : &m_fontPage);
            const CString strCaption = pControl->GetCaption();
            // At 96 DPI a caption 100 pixels wide needs 133, just over the minimum of 132; with an
            // icon it needs 133 + 16 + 7 = 156. The widest visible entry decides.
            int nWidth = static_cast<int>(dc.GetTextExtent(strCaption).cx) + kCaptionRoom;
            if (pControl->GetImage(kEntryIconWidth))
                nWidth += kEntryIconWidth + kEntryIconGap;
            m_nMenuWidth = std::max(m_nMenuWidth, nWidth);
            dc.SelectObject(pOldFont);
        }
    }
    // At 96 DPI a first command takes 7 to 33; a page entry after it starts at 35, ends at 72, and
    // the next row starts at 73. Invisible entries take no room and keep their old rectangle.
    int y = kFirstRowTop;
    for (int i = 0; i < m_pControls->GetCount(); ++i) {
        CKTKControl* pControl = m_pControls->GetAt(i);
        if (!pControl->IsVisible())
            continue;
        if (IsCommand(pControl)) {
            pControl->SetRect(CRect(kCommandInset, y, m_nMenuWidth - kCommandInset, y + nCommandHeight));
            y += nCommandHeight + kCommandGap;
        } else {
            pControl->SetRect(CRect(0, y, m_nMenuWidth, y + nPageHeight));
            y += nPageHeight + kPageGap;
        }
    }

    if (CWnd* pPage = GetPageWindow()) {
        CRect rcClient;
        GetClientRect(&rcClient);
        // The cast holds because GetPageWindow returns a window only when the active entry is a
        // page entry.
        const auto* pTab = static_cast<CKTKRibbonBackstageTab*>(m_pActiveTab);
        // In a client area 800 wide with a menu of 132, a page with no minimum gets 668. A minimum
        // of 700 gives 832 - 132 = 700, and the last 32 pixels are cut off at the view's edge.
        const int nWidth = std::max(rcClient.Width(), m_nMenuWidth + pTab->GetMinPageWidth()) - m_nMenuWidth;
        const int nHeight = std::max(rcClient.Height(), pTab->GetMinPageHeight() + kPageTop) - kPageTop;
        pPage->SetWindowPos(nullptr, m_nMenuWidth, kPageTop, nWidth, nHeight,
                            SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER);
    }
    Invalidate(FALSE);
}
