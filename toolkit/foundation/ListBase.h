#pragma once
// CKTKListBase: the behaviour of the toolkit's report-view list, kept beside
// the list window and reaching it through a pointer: per-row text and
// background colours, a tinted sort column, flicker-free painting, column
// helpers and column widths kept in the registry profile.

#include <windows.h>
#include <commctrl.h>

#include "framework/CollectionsList.h"
#include "framework/ListCtrl.h"
#include "framework/String.h"
#include "toolkit/foundation/HeaderCtrl.h"

class CKTKListBase {
public:
    // One row's colours, kept by row index: inserting, deleting or moving
    // rows leaves them with the index.
    struct ROWCOLOR {
        int iRow;
        COLORREF crBack;
        COLORREF crText;
    };

    CKTKListBase();
    virtual ~CKTKListBase();

    CKTKListBase(const CKTKListBase&) = delete;
    CKTKListBase& operator=(const CKTKListBase&) = delete;

    // Ascending only for the value 1. Returns the previous sort column (the
    // header's when it is attached).
    virtual int SetSortColumn(int iColumn, int nAscending);
    // The stored width of the column (its field, by column index, of the
    // profile string), else its current width.
    virtual int GetProfileColumnWidth(int iColumn) const;
    virtual void ApplyProfileColumnWidth(int iColumn);
    // Returns the column count (0 without list or header window).
    virtual int ApplyProfileColumnWidths();
    // One "%d," item per column, in column order.
    virtual void SaveProfileColumnWidths();
    // A display position, or -1 for all: each column as wide as its content
    // and at least its heading.
    virtual void FitColumnWidths(int iPosition = -1);
    // Null keeps a name as it is; widths are applied now and saved when the
    // list window is destroyed.
    virtual void UseProfileColumnWidths(LPCTSTR lpszSection = nullptr, LPCTSTR lpszEntry = nullptr,
                                        LPCTSTR lpszDefault = nullptr);
    // Takes over the list's header window with the toolkit header.
    virtual BOOL AttachHeaderCtrl(BOOL bBoldFont = FALSE);
    // Sorting is left to derived lists.
    virtual BOOL SortRows(int iColumn, BOOL bAscending);
    virtual void AddExtendedStyle(DWORD dwExStyle);
    virtual DWORD GetExtendedStyle() const;
    // The user can no longer drag or double-click column dividers.
    virtual void LockColumnWidths(BOOL bLock);
    // The row at the client point and, in report view, the display position
    // of the column there; -1 when none.
    virtual int HitTestCell(CPoint point, int* piPosition) const;
    // Width -1 takes the last column's width (0 for the first column).
    // Returns the new index, -1 outside report view.
    virtual int AppendColumn(LPCTSTR lpszHeading, int nWidth = -1, int nFormat = 0);
    virtual BOOL InsertColumns(int nCount, const int* pWidths, const LPCTSTR* pHeadings);
    // Headings from the string table (missing ones empty).
    virtual BOOL InsertColumns(int nCount, const int* pWidths, const UINT* pHeadingIds);
    // -1 outside report view.
    virtual int GetColumnCount() const;
    // A copy of the row (text, image, data, sub-item texts) inserted at
    // iTo; returns the source row's index afterwards, -1 when refused.
    virtual int CopyRow(int iFrom, int iTo);
    virtual BOOL MoveRow(int iFrom, int iTo);
    virtual ROWCOLOR* FindRowColor(int iRow);
    // FALSE, sending nothing, when the style would not change.
    virtual BOOL ModifyExtendedStyle(DWORD dwRemove, DWORD dwAdd);
    // TRUE when the list is a window.
    virtual BOOL InitControl();
    // Header notifications: locked dividers, and clicks that sort.
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);

    void EnableUserRowColor(BOOL bEnable) { m_bRowColors = bEnable ? 1 : 0; }
    void EnableUserSortColor(BOOL bEnable) { m_bSortColor = bEnable ? 1 : 0; }
    // The row's entry is updated or added; a visible row is redrawn at once.
    void SetRowColors(int iRow, COLORREF crText, COLORREF crBack, BOOL bRedraw = TRUE);
    INT_PTR GetRowColorCount() const { return m_listRowColors.GetCount(); }

    int GetSortColumn() const { return m_nSortColumn; }
    COLORREF GetSortBackColor() const { return m_crSortBack; }
    CKTKHeaderCtrl* GetHeaderObject() { return &m_wndHeader; }

protected:
    // The list window's message work, called by the list control.
    void OnListCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    void OnListPaint();
    LRESULT OnListPrintClient(WPARAM wParam, LPARAM lParam);
    void OnListSettingChange();
    void OnListDestroy();

    CListCtrl* m_pListCtrl = nullptr;

private:
    void RefreshMetrics();
    BOOL IsReportView() const;
    CHeaderCtrl* GetListHeader() const;
    BOOL IsHeaderAttached() const;

    int m_nMaxColumnWidth = 0;
    int m_nSortColumn = -1;
    BYTE m_bSaveWidthsAtDestroy = 0;
    BYTE m_bRowColors = 0;
    BYTE m_bSortColor = 0;
    BYTE m_bAscending = 1;
    BYTE m_bColumnsLocked = 0;
    CString m_strSection = L"Settings";
    CString m_strEntry = L"Column Info";
    CString m_strDefault;
    COLORREF m_crSortText = 0;
    COLORREF m_crSortBack = 0;
    CList<ROWCOLOR, const ROWCOLOR&> m_listRowColors;
    CKTKHeaderCtrl m_wndHeader;
};
