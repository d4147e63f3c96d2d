#pragma once
// Wrappers of the smaller common controls: tab, slider (trackbar), spin
// button (up-down), progress bar, IP address and tool tip.

#include <windows.h>
#include <commctrl.h>

#include "framework/Wnd.h"

class CTabCtrl : public CWnd {
    DECLARE_DYNAMIC(CTabCtrl)

public:
    // The new tab's index, or -1.
    LONG InsertItem(int nItem, TCITEM* pTabCtrlItem);
    LONG InsertItem(int nItem, LPCTSTR lpszItem);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    // Fills the fields pTabCtrlItem->mask asks for.
    BOOL GetItem(int nItem, TCITEM* pTabCtrlItem) const;
    BOOL GetItemRect(int nItem, LPRECT lpRect) const;
    int GetCurSel() const;
    // The previously selected tab, or -1. Sends no notification.
    int SetCurSel(int nItem);
    int GetCurFocus() const;
    // Fixed-width tabs (TCS_FIXEDWIDTH); returns the previous size.
    CSize SetItemSize(CSize size);
};

class CSliderCtrl : public CWnd {
    DECLARE_DYNAMIC(CSliderCtrl)

public:
    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE);
    void SetRangeMin(int nMin, BOOL bRedraw = FALSE);
    void SetRangeMax(int nMax, BOOL bRedraw = FALSE);
    int GetRangeMin() const;
    int GetRangeMax() const;
    int GetPos() const;
    void SetPos(int nPos);
    void SetTicFreq(int nFreq);
    BOOL SetTic(int nTic);
    // Returns the previous page size.
    int SetPageSize(int nSize);
    // bLocation: left or top of the slider (else right or bottom); returns
    // the previous buddy there.
    CWnd* SetBuddy(CWnd* pWndBuddy, BOOL bLocation = TRUE);
};

class CSpinButtonCtrl : public CWnd {
    DECLARE_DYNAMIC(CSpinButtonCtrl)

public:
    // 16-bit range and position, as the control's original messages carry.
    void SetRange(short nLower, short nUpper);
    void SetRange32(int nLower, int nUpper);
    // Both return the position (the previous one for SetPos) in 16 bits.
    int SetPos(int nPos);
    int GetPos() const;
    // Returns the previous buddy window.
    CWnd* SetBuddy(CWnd* pWndBuddy);
    BOOL SetAccel(int nAccel, UDACCEL* pAccel);
};

class CProgressCtrl : public CWnd {
    DECLARE_DYNAMIC(CProgressCtrl)

public:
    void SetRange(short nLower, short nUpper);
    // Each returns the previous position (SetStep: the previous step).
    int SetPos(int nPos);
    int GetPos() const;
    int SetStep(int nStep);
    int StepIt();
};

// Bound to dialog controls for their messages; no members of its own.
class CIPAddressCtrl : public CWnd {
    DECLARE_DYNAMIC(CIPAddressCtrl)
};

class CToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolTipCtrl)

public:
    // A tool-tip popup owned by pParentWnd.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);

    // A tool for a window: with nIDTool 0 the window itself (its parent gets
    // the notifications), else the area lpRectTool of pWnd under that id.
    // LPSTR_TEXTCALLBACK asks for the text with TTN_NEEDTEXT.
    BOOL AddTool(CWnd* pWnd, LPCTSTR lpszText = LPSTR_TEXTCALLBACK, LPCRECT lpRectTool = nullptr,
                 UINT_PTR nIDTool = 0);
    void Activate(BOOL bActivate);
    // Hands a mouse message of a tool's window to the tool tip.
    void RelayEvent(LPMSG lpMsg);
    // The initial delay (TTDT_AUTOMATIC: the others follow from it), or one
    // of TTDT_AUTOPOP, TTDT_INITIAL, TTDT_RESHOW.
    void SetDelayTime(UINT nDelay);
    void SetDelayTime(DWORD dwDuration, int iTime);
    // Returns the previous width (-1: none).
    int SetMaxTipWidth(int iWidth);
    void SetTipTextColor(COLORREF clr);
    void SetTipBkColor(COLORREF clr);
};
