#pragma once
// CDialog: a window made from a dialog template of the program's resources
// (in the application's UI language), run modally (DoModal, with the
// framework's own loop) or modelessly (Create, also as a child page inside
// another window). CDialogEx is the same class under its newer name.

#include <windows.h>

#include "framework/Wnd.h"

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)

public:
    CDialog() = default;
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);

    // Modeless: creates the dialog (a null parent is the main window). The
    // template's style decides whether it is a popup or a child page.
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    virtual BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    virtual BOOL CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr,
                                HINSTANCE hInst = nullptr);

    // Runs the dialog until EndDialog; its owner (and that owner's
    // top-level window) is disabled meanwhile. Returns EndDialog's value, or
    // -1 when the template is missing or the dialog could not be created.
    virtual INT_PTR DoModal();
    // Ends a modal dialog with nResult (a modeless one is hidden).
    void EndDialog(int nResult);

    // Called with the controls created: exchanges data into them
    // (UpdateData(FALSE)); TRUE lets the dialog manager set the focus.
    virtual BOOL OnInitDialog();
    // OK validates (UpdateData(TRUE)) and ends with IDOK; Cancel ends with
    // IDCANCEL.
    virtual void OnOK();
    virtual void OnCancel();

    // Commands the dialog does not handle go on to the thread's object (the
    // application) when the dialog is not a child page.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Tool tips, the Escape key of a multi-line edit, Tab on a page placed
    // in a window that is no dialog (it walks the outermost dialog's
    // controls), then the dialog manager's keyboard handling.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Templates that centre or place themselves are left alone.
    BOOL CheckAutoCenter() override;

    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* pWndCtrl);

    LPCTSTR m_lpszTemplateName = nullptr;
    CWnd* m_pParentWnd = nullptr;

protected:
    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    HWND PreModal();
    void PostModal();

    HWND m_hWndTop = nullptr; // top-level window disabled for DoModal
};

class CDialogEx : public CDialog {
    DECLARE_DYNAMIC(CDialogEx)

public:
    CDialogEx() = default;
    explicit CDialogEx(UINT nIDTemplate, CWnd* pParentWnd = nullptr) : CDialog(nIDTemplate, pParentWnd) {}
    explicit CDialogEx(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr) : CDialog(lpszTemplateName, pParentWnd)
    {
    }
};

// The dialog procedure of framework dialogs: WM_INITDIALOG becomes
// OnInitDialog; everything else is left to the window procedure.
INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
