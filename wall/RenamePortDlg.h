#pragma once
// The two port renaming dialogs (template 217, also for inputs). The caller
// sets the current name, runs the dialog and after OK takes the new name as
// typed; the dialogs check nothing.

#include "framework/Dialog.h"
#include "framework/String.h"

class CRenameInputDlg : public CDialog {
public:
    explicit CRenameInputDlg(CWnd* pParent = nullptr);

    CString m_currentName;
    // Empty unless the dialog ended with OK.
    CString m_newName;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};

class CRenameOutputDlg : public CDialog {
public:
    explicit CRenameOutputDlg(CWnd* pParent = nullptr);

    CString m_currentName;
    // Empty unless the dialog ended with OK.
    CString m_newName;
    // The port whose name is edited, for the caller; the dialog does not read it.
    int m_portId = 1;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};
