#pragma once
// CKTKControlEditCtrl: the edit window of a CKTKControlEdit. It reports
// focus, typing and destruction to its control, runs the control on Enter,
// shows the edit context menu on a right click and hands mouse moves to the
// bar, whose hot tracking goes on over the window.

#include "toolkit/commandbars/CommandBarEditCtrl.h"

class CKTKControlEdit;

class CKTKControlEditCtrl : public CKTKCommandBarEditCtrl {
    DECLARE_DYNAMIC(CKTKControlEditCtrl)

public:
    explicit CKTKControlEditCtrl(CKTKControlEdit* pControl = nullptr)
        : m_pControl(pControl)
    {
    }

    CKTKControlEdit* GetControl() const { return m_pControl; }
    void SetControl(CKTKControlEdit* pControl) { m_pControl = pControl; }
    // The control's character format with the library's structure size,
    // and its back colour.
    void UpdateCharFormat();

protected:
    // The bar's tips see every message first.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnEditChange();
    afx_msg void OnDestroy();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    CKTKControlEdit* m_pControl;
};
