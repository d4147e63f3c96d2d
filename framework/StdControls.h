#pragma once
// Wrappers of the standard controls: static, button, edit, combo box, list
// box and scroll bar. They send the control's own messages; owner-drawn
// buttons and combo boxes get their drawing requests reflected from the
// parent (DrawItem, MeasureItem).

#include <windows.h>

#include "framework/Wnd.h"

class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)

public:
    // The previous bitmap (SS_BITMAP statics).
    HBITMAP SetBitmap(HBITMAP hBitmap);
};

class CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)

public:
    // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE.
    int GetCheck() const;
    void SetCheck(int nCheck);
    // The type and alignment bits of the style (BS_*, low byte).
    UINT GetButtonStyle() const;
    void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE);

    // Paints an owner-drawn (BS_OWNERDRAW) button; the base paints nothing.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)

public:
    // Start in the low word, end in the high word.
    DWORD GetSel() const;
    void GetSel(int& nStartChar, int& nEndChar) const;
    void SetSel(DWORD dwSelection, BOOL bNoScroll = FALSE);
    // nStartChar -1 removes the selection; nEndChar -1 runs to the end.
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);
    void LimitText(int nChars = 0);
};

class CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)

public:
    // The new item's index (its sorted place with CBS_SORT), CB_ERR or
    // CB_ERRSPACE.
    int AddString(LPCTSTR lpszString);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    // -1 clears the selection; CB_ERR for an index out of range.
    int SetCurSel(int nSelect);
    int SetItemData(int nIndex, DWORD_PTR dwItemData);
    DWORD_PTR GetItemData(int nIndex) const;
    int GetLBTextLen(int nIndex) const;
    int GetLBText(int nIndex, LPTSTR lpszText) const;
    // Empty for an index out of range.
    void GetLBText(int nIndex, CString& rString) const;
    // The searches start after nStartAfter (-1: from the top), wrap around
    // and ignore case: FindString and SelectString match a prefix,
    // FindStringExact the whole text. SelectString selects what it found.
    int FindString(int nStartAfter, LPCTSTR lpszString) const;
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const;
    int SelectString(int nStartAfter, LPCTSTR lpszString);

    // Owner-drawn combo boxes (CBS_OWNERDRAWFIXED/VARIABLE): paint and
    // measure an item; the base does nothing.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class CListBox : public CWnd {
    DECLARE_DYNAMIC(CListBox)

public:
    int AddString(LPCTSTR lpszItem);
    int GetCurSel() const;
    int SetCurSel(int nSelect);
    int GetText(int nIndex, LPTSTR lpszBuffer) const;
    // Empty for an index out of range.
    void GetText(int nIndex, CString& rString) const;
    // The item nearest the client point; bOutside is TRUE when the point
    // is not on that item.
    UINT ItemFromPoint(CPoint pt, BOOL& bOutside) const;
};

class CScrollBar : public CWnd {
    DECLARE_DYNAMIC(CScrollBar)

public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
};
