#pragma once
// CKTKHeaderCtrl: the column header of a report-view list, drawn by a
// replaceable theme into an off-screen buffer. It shows the sorted column
// and its direction, tracks the pressed and (with visual styles) the hot
// item, offers a right-click menu to sort or align the clicked column and
// can spread the columns over a width.

#include <windows.h>
#include <commctrl.h>

#include "framework/ListCtrl.h"

class CKTKHeaderCtrlTheme;

// Message that sets the header's theme (wParam: the theme number).
constexpr UINT WM_KTK_SETCONTROLTHEME = 10059;

// The built-in context menu (a resource of the application) and its
// commands.
constexpr UINT KTK_IDR_HEADER_MENU = 9317;
constexpr int KTK_HEADER_MENU_POSITION = 2;
constexpr UINT KTK_IDR_HEADER_MENU_ICONS = 9307;
constexpr UINT KTK_ID_HEADER_SORT_ASCENDING = 9325;
constexpr UINT KTK_ID_HEADER_SORT_DESCENDING = 9326;
constexpr UINT KTK_ID_HEADER_ALIGN_LEFT = 9327;
constexpr UINT KTK_ID_HEADER_ALIGN_CENTER = 9328;
constexpr UINT KTK_ID_HEADER_ALIGN_RIGHT = 9329;

class CKTKHeaderCtrl : public CHeaderCtrl {
    DECLARE_DYNAMIC(CKTKHeaderCtrl)

public:
    // With the classic theme; no window until a list subclasses one.
    CKTKHeaderCtrl();
    ~CKTKHeaderCtrl() override;

    // The left button is down over that item.
    virtual BOOL IsItemPressed(int iItem);
    // Lays the header out again and lets its parent do the same.
    virtual BOOL RecalcLayout();
    virtual void SetFontBold(BOOL bBold = TRUE);
    // A menu of the application (its sub-menu at nPosition) shown on
    // right-click instead of the built-in one.
    virtual void SetPopupMenu(UINT nMenuID, int nPosition = 0);
    virtual void SetFontBoldNoRedraw(BOOL bBold);
    virtual void ShowSortArrow(BOOL bShow);
    // The alignment (LVCFMT_LEFT, _RIGHT, _CENTER) of the column under the
    // last right-button point.
    virtual int SetColumnAlignment(int nFormat);
    virtual BOOL DetectRTLReading();
    // Every column gets the total divided by the column count.
    virtual void SetColumnsWidth(int nTotalWidth);
    // Below 1: the header's width; a vertical scroll bar's width is left
    // out.
    virtual void FitToWidth(int nWidth = 0);
    virtual int GetFixedColumnsWidth();
    virtual void RefreshMetrics();

    // 1 to 4 OfficeXP, 5 Office2003, 6 and 8 to 10 Explorer, 7 Resource,
    // anything else the classic theme. TRUE when a theme exists.
    BOOL SetTheme(int nTheme);
    CKTKHeaderCtrlTheme* GetTheme() const { return m_pTheme; }

    // Redraws at once; returns the previous sort column.
    int SetSortColumn(int iSortColumn, BOOL bAscending);
    int GetSortColumn(BOOL* pbAscending = nullptr) const;
    BOOL HasSortArrow() const;

    // The item at the client point (-1 for none) and the hit flags.
    int HitTest(int x, int y, UINT* pFlags = nullptr) const;
    // Tells the parent list (and its descendants) that the item was
    // clicked by the header's own sort command (button 1).
    void SendColumnClick(int iItem);

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg LRESULT OnLayout(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetTheme(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSortAscending();
    afx_msg void OnSortDescending();
    afx_msg void OnAlignLeft();
    afx_msg void OnAlignCenter();
    afx_msg void OnAlignRight();
    DECLARE_MESSAGE_MAP()

private:
    // The parent is a list control (else null).
    CWnd* GetParentList() const;
    void SortByMenu(BOOL bAscending);
    void ShowBuiltInMenu(int iItem, CPoint ptScreen);

    int m_nPopupPosition = 0;
    int m_iHotItem = -1;
    int m_iSortColumn = -1;
    BOOL m_bAscending = TRUE;
    BOOL m_bLButtonDown = FALSE;
    BOOL m_bHotRedrawn = FALSE;
    UINT m_nPopupMenuID = 0;
    CPoint m_ptRButton;
    CKTKHeaderCtrlTheme* m_pTheme = nullptr;
};
