#pragma once
// CTestImageDlg: the "Image test" dialog (template 272). Each button fills
// the wall's background or its windows with the picker's colour, or restores
// or cancels that test colour, and reports the processor's answer.

#include "framework/ColorButton.h"
#include "framework/Dialog.h"

class CTestImageDlg : public CDialogEx {
    DECLARE_DYNAMIC(CTestImageDlg)

public:
    explicit CTestImageDlg(CWnd* pParent = nullptr);
    ~CTestImageDlg() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnSetBackgroundColor();
    afx_msg void OnSetWindowColor();
    afx_msg void OnRestoreBackgroundColor();
    afx_msg void OnRestoreWindowColor();
    afx_msg void OnCancelBackgroundColor();
    afx_msg void OnCancelWindowColor();

    DECLARE_MESSAGE_MAP()

private:
    // "<code,mode,r,g,b>" with the picker's colour; "set success!" only
    // for an acknowledgement.
    void SendColorCommand(const char* code, int mode);

    CMFCColorButton m_colorPicker;
};
