#pragma once
// CKTKControlComboBoxEditCtrl: the edit window of an editable combo box, a
// child of the combo's bar. It reports focus, typing and right clicks to
// its combo box, keeps the combo's text when it goes, and closes the
// drop-down when the shell's suggestions appear.

#include "toolkit/commandbars/CommandBarEditCtrl.h"

class CKTKControlComboBox;

// Posted to the edit window when the shell's suggestion window is shown.
constexpr UINT WM_KTK_AUTOCOMPLETESHOWN = 10354;

class CKTKControlComboBoxEditCtrl : public CKTKCommandBarEditCtrl {
    DECLARE_DYNAMIC(CKTKControlComboBoxEditCtrl)

public:
    CKTKControlComboBox* GetComboBox() const { return m_pComboBox; }
    void SetComboBox(CKTKControlComboBox* pComboBox) { m_pComboBox = pComboBox; }
    // The combo box's character format with the library's structure size,
    // and its back colour.
    void UpdateCharFormat();

protected:
    // The bar's tips see every message first.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnEditChange();
    afx_msg void OnDestroy();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnContextMenu(CWnd*, CPoint) {}
    afx_msg LRESULT OnAutoCompleteShown(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnQueryHosted(WPARAM, LPARAM) { return 1; }
    DECLARE_MESSAGE_MAP()

    CKTKControlComboBox* m_pComboBox = nullptr;
};
