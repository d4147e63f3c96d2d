#pragma once
// CDialogWndPro: the window properties dialog (template 367). The caller
// gives the window's name, position and size as texts, runs the dialog and,
// after OK ("apply"), reads the position and size back as typed.

#include "framework/CommonCtrls.h"
#include "framework/Dialog.h"
#include "framework/String.h"

class CDialogWndPro : public CDialogEx {
public:
    explicit CDialogWndPro(CWnd* pParent = nullptr);

    void SetValues(const CString& name, const CString& x, const CString& y, const CString& width,
                   const CString& height);
    // X, Y, width and height as typed.
    void GetValues(CString& x, CString& y, CString& width, CString& height) const;

    // The five texts into edits 1289 to 1293, nothing else.
    void SetFieldTexts(CString name, CString x, CString y, CString width, CString height);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Enter applies as the button does.
    void OnOK() override;
    afx_msg void OnApply();

    DECLARE_MESSAGE_MAP()

private:
    CString m_name;
    CString m_x;
    CString m_y;
    CString m_width;
    CString m_height;
    CSpinButtonCtrl m_spinX;
    CSpinButtonCtrl m_spinY;
    CSpinButtonCtrl m_spinWidth;
    CSpinButtonCtrl m_spinHeight;
};
