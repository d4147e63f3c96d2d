#pragma once
// The drop-down of a combo box whose choices are tiles: its first control
// is a gallery, which finds, selects, scrolls to and reads the items for
// the combo box.

#include "toolkit/commandbars/ControlComboBoxList.h"

class CKTKControlGallery;

class CKTKControlComboBoxGalleryPopupBar : public CKTKControlComboBoxPopupBar {
    DECLARE_SERIAL(CKTKControlComboBoxGalleryPopupBar)

public:
    explicit CKTKControlComboBoxGalleryPopupBar(CKTKCommandBarsCollection* pCommandBars = nullptr);

    // Control 0 when it is a gallery.
    CKTKControlGallery* GetGalleryItem() const;

    int GetCurSel() const override;
    int FindString(int nStart, LPCTSTR lpszText) const override;
    int FindStringExact(int nStart, LPCTSTR lpszText) const override;
    int SetTopIndex(int nIndex) override;
    void SetCurSel(int nIndex) override;
    void GetText(int nIndex, CString& strText) const override;
    // Enter chooses the highlighted item while the gallery is the bar's
    // selected control.
    int OnHookKeyDown(UINT nChar, LPARAM lParam) override;
    // Opening selects the gallery (as by keyboard), highlights the item of
    // the combo's text and sends CBN_DROPDOWN; closing sends CBN_CLOSEUP.
    BOOL SetTrackingMode(int nMode, BOOL bSelectFirst = TRUE, BOOL bKeyboard = FALSE) override;

protected:
    // A release over the gallery chooses its highlighted item.
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
