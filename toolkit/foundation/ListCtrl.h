#pragma once
// CKTKListCtrl: the toolkit's report-view list control with row colours
// (CListCtrl joined to CKTKListBase).

#include "framework/ListCtrl.h"
#include "toolkit/foundation/ListBase.h"

class CKTKListCtrl : public CListCtrl, public CKTKListBase {
    DECLARE_DYNAMIC(CKTKListCtrl)

public:
    CKTKListCtrl();
    ~CKTKListCtrl() override;

    using CKTKListBase::GetExtendedStyle;

    BOOL InitControl() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

protected:
    void PreSubclassWindow() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // A control from a dialog template is set up when it is subclassed; a
    // created one when it handles WM_CREATE.
    int m_bInitOnSubclass = 1;
};
