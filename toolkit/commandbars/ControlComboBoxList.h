#pragma once
// The drop-down of a combo box: a popup bar that answers a small item
// interface (find, select, read), so the combo box never needs to know what
// shows its items. CKTKControlComboBoxList shows them in a list-box window
// of its own, which it sizes, paints and feeds with the mouse and keys; the
// window lives as long as the list and is hidden between drop-downs.

#include <windows.h>

#include "toolkit/commandbars/PopupBar.h"

class CKTKControlComboBox;

class CKTKControlComboBoxPopupBar : public CKTKPopupBar {
    DECLARE_SERIAL(CKTKControlComboBoxPopupBar)

public:
    // Never blocked by a locked mouse manager, and the caret of the focus
    // window stays visible while the drop-down tracks.
    explicit CKTKControlComboBoxPopupBar(CKTKCommandBarsCollection* pCommandBars = nullptr);

    // Item operations; -1 (or nothing) without items.
    virtual int GetCurSel() const { return -1; }
    // The first item after nStart (wrapping) that begins with / equals the
    // text, without regard to case.
    virtual int FindString(int, LPCTSTR) const { return -1; }
    virtual int FindStringExact(int, LPCTSTR) const { return -1; }
    virtual int SetTopIndex(int) { return -1; }
    virtual void SetCurSel(int) {}
    virtual void GetText(int, CString&) const {}
    // A key of the focused combo box or of the open drop-down: 1 when the
    // list took it, 0 to let the combo box or the bar handle it.
    virtual int ProcessHookKeyDown(CKTKControlComboBox* pComboBox, UINT nChar, LPARAM lParam);

    // Escape belongs to a focused combo box, Tab to the bar; other keys go
    // to the items.
    int OnHookKeyDown(UINT nChar, LPARAM lParam) override;

    // The combo box that opened the drop-down, while it is open.
    CKTKControlComboBox* GetComboBox() const;
    // The combo box's look while it is open (a list made by the control
    // factory has no collection of its own), else the bar's.
    CKTKPaintManager* GetListPaintManager() const;

protected:
    // The bar's own handling of a key (the popup bar's navigation).
    int ProcessBarKey(UINT nChar, LPARAM lParam) { return CKTKPopupBar::OnHookKeyDown(nChar, lParam); }
    // The key moves in the items: paging keys of an editable combo box,
    // any key but the drop-down toggles of the others.
    static BOOL IsItemKey(CKTKControlComboBox* pComboBox, UINT nChar);
    // A moved selection becomes the combo box's, all of its edit text
    // selected.
    void OnItemKeyDone(CKTKControlComboBox* pComboBox, int nOldSel);
};

class CKTKControlComboBoxList : public CKTKControlComboBoxPopupBar {
    DECLARE_SERIAL(CKTKControlComboBoxList)

public:
    // Creates its list window at once.
    explicit CKTKControlComboBoxList(CKTKCommandBarsCollection* pCommandBars = nullptr);
    ~CKTKControlComboBoxList() override;

    int GetCurSel() const override;
    int FindString(int nStart, LPCTSTR lpszText) const override;
    int FindStringExact(int nStart, LPCTSTR lpszText) const override;
    int SetTopIndex(int nIndex) override;
    void SetCurSel(int nIndex) override;
    void GetText(int nIndex, CString& strText) const override;
    int ProcessHookKeyDown(CKTKControlComboBox* pComboBox, UINT nChar, LPARAM lParam) override;
    // Enter chooses the selected item.
    int OnHookKeyDown(UINT nChar, LPARAM lParam) override;

    // Appends an item with its data; its index, or -1 without a window.
    int AddString(LPCTSTR lpszText, DWORD_PTR dwData = 0);
    int GetCount() const;
    DWORD_PTR GetItemData(int nIndex) const;
    void ResetContent();

    // Item i shows the icon of command id ListIconId + i (-1: none).
    int GetListIconId() const { return m_nListIconId; }
    void SetListIconId(int nListIconId) { m_nListIconId = nListIconId; }

    // The list window: owner-drawn styles become a popup owned by the
    // site (created as its child so that measuring reaches a window),
    // others a plain popup.
    virtual BOOL CreateListBox();
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);

    BOOL CreateBarWindow() override { return CreateListBox(); }
    // Sized to the combo box: its DropDownItemCount items high (fewer
    // items, fewer rows; at least one), as wide as the bar's MRU width or
    // else the combo box.
    BOOL OpenPopup(CKTKControl* pControlPopup, BOOL bSelectFirst = FALSE) override;
    // Starting: the combo box selects the item matching its text and sends
    // CBN_DROPDOWN. Ending: CBN_CLOSEUP, the window hidden (not destroyed).
    BOOL SetTrackingMode(int nMode, BOOL bSelectFirst = TRUE, BOOL bKeyboard = FALSE) override;
    BOOL DestroyWindow() override;
    BOOL IsCustomizable() const override { return FALSE; }
    // The wheel scrolls the list.
    int OnHookMessage(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult) override;
    // The client area in COLOR_WINDOW, then the list box paints into it.
    void DrawCommandBar(CDC* pDC, CRect rcClipBox) override;
    // The popup bar's copy, the icon id and every item with its data.
    void Copy(CKTKCommandBar* pSource, BOOL bRecursive = FALSE) override;
    // The popup bar's values, the icon id and a section "Items" with the
    // count and each item's text and data.
    void DoPropExchange(CKTKPropExchange* pPX) override;

protected:
    afx_msg void OnPaint();
    afx_msg void OnNcPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    LRESULT SendList(UINT nMessage, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return m_hWnd ? ::SendMessageW(m_hWnd, nMessage, wParam, lParam) : LB_ERR;
    }

private:
    int m_nListIconId = -1;
    // Set while tracking ends: the window is hidden, not destroyed.
    BOOL m_bHideOnly = FALSE;
};
