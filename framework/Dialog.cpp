#include "framework/Dialog.h"

#include "framework/Exceptions.h"
#include "framework/ModuleState.h"
#include "framework/WinThread.h"
#include "framework/WndInternal.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)
IMPLEMENT_DYNAMIC(CDialogEx, CDialog)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
    ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
END_MESSAGE_MAP()

namespace {

// The template in the selected UI language, and the module holding it.
bool LoadDialogTemplate(LPCTSTR name, LPCDLGTEMPLATE& dialogTemplate, HINSTANCE& module)
{
    module = AfxFindResourceHandle(name, RT_DIALOG);
    if (!module)
        return false;
    HRSRC resource = AfxFindUIResource(module, name, RT_DIALOG);
    HGLOBAL loaded = resource ? ::LoadResource(module, resource) : nullptr;
    dialogTemplate = loaded ? static_cast<LPCDLGTEMPLATE>(::LockResource(loaded)) : nullptr;
    return dialogTemplate != nullptr;
}

// The owner of a modal dialog: the given parent, else the main window
// (its last active popup), never a child window. The owner's top-level
// window, when it is another enabled window, is disabled too and returned
// in *phWndTop.
HWND SafeOwner(HWND hParent, HWND* phWndTop)
{
    HWND hWnd = hParent ? hParent : AfxGetMainWnd()->GetSafeHwnd();
    while (hWnd && (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD))
        hWnd = ::GetParent(hWnd);
    HWND hWndTop = hWnd;
    for (HWND hWndUp = hWnd; hWndUp; hWndUp = ::GetParent(hWndUp))
        hWndTop = hWndUp;
    if (!hParent && hWnd)
        hWnd = ::GetLastActivePopup(hWnd);
    *phWndTop = nullptr;
    if (hWndTop && hWndTop != hWnd && ::IsWindowEnabled(hWndTop)) {
        *phWndTop = hWndTop;
        ::EnableWindow(hWndTop, FALSE);
    }
    return hWnd;
}

bool IsDialogWindow(HWND hWnd)
{
    return afx_wnd_detail::HasClassName(hWnd, L"#32770");
}

// The outermost dialog `hDlg` sits in, when a window that is no dialog (a tab
// control holding pages, say) lies between them; null otherwise. The dialog
// manager climbs only through dialogs, so it would keep Tab inside `hDlg`.
HWND OuterDialogBeyondContainer(HWND hDlg)
{
    HWND outer = nullptr;
    bool container = false;
    for (HWND hWnd = hDlg; (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) && (hWnd = ::GetParent(hWnd));) {
        if (!IsDialogWindow(hWnd))
            container = true;
        else if (container)
            outer = hWnd;
    }
    return outer;
}

// Tab (Shift+Tab backwards) on a page placed in such a container walks the
// outermost dialog's controls: through the page and on out of it, as it
// came in. A control that takes Tab itself keeps it.
bool MoveTabThroughOuterDialog(HWND hDlg, const MSG& msg)
{
    if (msg.message != WM_KEYDOWN || msg.wParam != VK_TAB || (msg.hwnd != hDlg && !::IsChild(hDlg, msg.hwnd)))
        return false;
    HWND outer = OuterDialogBeyondContainer(hDlg);
    if (!outer)
        return false;
    const LRESULT wanted = ::SendMessageW(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
    if (wanted & (DLGC_WANTTAB | DLGC_WANTMESSAGE))
        return false;
    ::SendMessageW(outer, WM_NEXTDLGCTL, ::GetKeyState(VK_SHIFT) < 0, FALSE);
    return true;
}

} // namespace

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (!pWnd || !pWnd->IsKindOf(RUNTIME_CLASS(CDialog)))
            return TRUE;
        // Called by the system's dialog manager: nothing may unwind through it.
        try {
            return static_cast<CDialog*>(pWnd)->OnInitDialog();
        } catch (...) {
            return afx_wnd_detail::ProcessCurrentException(MSG{hWnd, message, wParam, lParam, 0, {}});
        }
    }
    return FALSE;
}

BOOL CWnd::CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hInst)
{
    if (!hInst)
        hInst = AfxGetResourceHandle();
    m_nModalResult = -1;
    m_nFlags |= WF_CONTINUEMODAL;
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateDialogIndirectParamW(hInst, lpDialogTemplate, pParentWnd->GetSafeHwnd(), &AfxDlgProc, 0);
    if (!AfxUnhookWindowCreate())
        PostNcDestroy();
    // EndDialog during OnInitDialog.
    if (hWnd && !(m_nFlags & WF_CONTINUEMODAL)) {
        ::DestroyWindow(hWnd);
        hWnd = nullptr;
    }
    return hWnd != nullptr;
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCEW(nIDTemplate)), m_pParentWnd(pParentWnd)
{
}

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd)
{
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    return Create(MAKEINTRESOURCEW(nIDTemplate), pParentWnd);
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    m_lpszTemplateName = lpszTemplateName;
    LPCDLGTEMPLATE dialogTemplate = nullptr;
    HINSTANCE module = nullptr;
    if (!LoadDialogTemplate(lpszTemplateName, dialogTemplate, module)) {
        PostNcDestroy();
        return FALSE;
    }
    return CreateIndirect(dialogTemplate, pParentWnd, module);
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hInst)
{
    if (!pParentWnd)
        pParentWnd = AfxGetMainWnd();
    return CreateDlgIndirect(lpDialogTemplate, pParentWnd, hInst);
}

INT_PTR CDialog::DoModal()
{
    LPCDLGTEMPLATE dialogTemplate = nullptr;
    HINSTANCE module = nullptr;
    if (!m_lpszTemplateName || !LoadDialogTemplate(m_lpszTemplateName, dialogTemplate, module))
        return -1;

    HWND hWndParent = PreModal();
    bool enableParent = false;
    if (hWndParent && hWndParent != ::GetDesktopWindow() && ::IsWindowEnabled(hWndParent)) {
        ::EnableWindow(hWndParent, FALSE);
        enableParent = true;
    }
    try {
        if (CreateDlgIndirect(dialogTemplate, CWnd::FromHandle(hWndParent), module)) {
            if (m_nFlags & WF_CONTINUEMODAL) {
                DWORD flags = MLF_SHOWONIDLE;
                if (GetStyle() & DS_NOIDLEMSG)
                    flags |= MLF_NOIDLEMSG;
                RunModalLoop(flags);
            }
            // Hidden before the owner comes back, so that the owner, not
            // some other window, gets activated.
            if (m_hWnd)
                SetWindowPos(nullptr, 0, 0, 0, 0,
                             SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
        }
    } catch (...) {
        AfxTranslateCurrentException()->Delete();
        m_nModalResult = -1;
    }
    if (enableParent)
        ::EnableWindow(hWndParent, TRUE);
    if (hWndParent && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(hWndParent);
    DestroyWindow();
    PostModal();
    return m_nModalResult;
}

HWND CDialog::PreModal()
{
    return SafeOwner(m_pParentWnd->GetSafeHwnd(), &m_hWndTop);
}

void CDialog::PostModal()
{
    Detach();
    if (m_hWndTop && ::IsWindow(m_hWndTop))
        ::EnableWindow(m_hWndTop, TRUE);
    m_hWndTop = nullptr;
}

void CDialog::EndDialog(int nResult)
{
    if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL))
        EndModalLoop(nResult);
    ::EndDialog(m_hWnd, nResult);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    // The dialog manager calls the dialog procedure, which calls OnInitDialog.
    return Default();
}

BOOL CDialog::OnInitDialog()
{
    if (!UpdateData(FALSE)) {
        EndDialog(-1);
        return FALSE;
    }
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // Only commands (not notifications or system commands) of a dialog that
    // is not a child page.
    if (nCode != CN_COMMAND || nID >= 0xF000 || (GetStyle() & WS_CHILD))
        return FALSE;
    CWinThread* thread = AfxGetThread();
    return thread && thread->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // Escape in a multi-line edit would otherwise be swallowed by the edit.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_CANCEL) &&
        (::GetWindowLongW(pMsg->hwnd, GWL_STYLE) & ES_MULTILINE) &&
        afx_wnd_detail::HasClassName(pMsg->hwnd, L"Edit")) {
        HWND hItem = ::GetDlgItem(m_hWnd, IDCANCEL);
        if (!hItem || ::IsWindowEnabled(hItem)) {
            SendMessage(WM_COMMAND, IDCANCEL, 0);
            return TRUE;
        }
    }
    if (MoveTabThroughOuterDialog(m_hWnd, *pMsg))
        return TRUE;
    return PreTranslateInput(pMsg);
}

BOOL CDialog::CheckAutoCenter()
{
    return !(GetStyle() & (DS_CENTER | DS_CENTERMOUSE | DS_ABSALIGN));
}

void CDialog::NextDlgCtrl() const
{
    ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 0, 0);
}

void CDialog::PrevDlgCtrl() const
{
    ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 1, 0);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->GetSafeHwnd()), 1);
}
