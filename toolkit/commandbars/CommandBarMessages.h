#pragma once
// Messages that bars and controls send to their site, with their records.

#include <windows.h>

#include "framework/String.h"
#include "toolkit/commandbars/CommandBarTypes.h"

class CKTKCommandBar;
class CKTKControl;

// Before a control is made from a menu item or a tool-bar button id:
// wParam 0, lParam a KTK_CREATECONTROL. A non-zero answer takes over the
// record's id, type, caption and style, and a control placed in it.
constexpr UINT WM_KTK_BEFORECREATECONTROL = 10334;
// After: the same record, now holding the control.
constexpr UINT WM_KTK_AFTERCREATECONTROL = 10335;
// A popup bar for a menu item or an expand button: wParam 0, lParam a
// KTK_CREATEBAR. A non-zero answer with a popup bar in the record is taken.
constexpr UINT WM_KTK_CREATECOMMANDBAR = 10337;

struct KTK_CREATECONTROL {
    int nID = 0;
    // Out: a control the site made itself.
    CKTKControl* pControl = nullptr;
    // From a tool bar's button ids rather than a menu.
    BOOL bToolBar = FALSE;
    // Position in the menu or the id array.
    int nIndex = 0;
    HMENU hMenu = nullptr;
    CKTKCommandBar* pCommandBar = nullptr;
    CString strCaption;
    KTKControlType controlType = ktkControlButton;
    KTKButtonStyle buttonStyle = ktkButtonAutomatic;
};

struct KTK_CREATEBAR {
    // Out: the bar the site made (it gives the sender its reference).
    CKTKCommandBar* pCommandBar = nullptr;
    BOOL bTearOffBar = FALSE;
    BOOL bPopup = TRUE;
    LPCTSTR lpszCaption = nullptr;
    int nID = 0;
    CKTKControl* pControl = nullptr;
    INT_PTR nReserved = 0;
};

// A key reached a tracking bar: wParam a KTK_TRACKINGKEY the site may
// change, lParam the bar.
constexpr UINT WM_KTK_TRACKINGKEY = 10330;

struct KTK_TRACKINGKEY {
    UINT nChar;
    LPARAM lParam;
};

// The control selected for customizing changed: wParam 0, lParam 0 (to the
// customization window, else the site).
constexpr UINT WM_KTK_CUSTOMIZESELECTED = 10327;

// A menu bar enters tracking: wParam the bar, lParam 0.
constexpr UINT WM_KTK_TRACKINGMODE = 10328;
// The right button came up over a control: wParam a POINT* (client
// coordinates of the bar), lParam the control. 1 means handled.
constexpr UINT WM_KTK_RBUTTONUPCONTROL = 10329;
// A control's notification: wParam its id, lParam an NMKTKCONTROL. A
// non-zero answer takes it.
constexpr UINT WM_KTK_CONTROLNOTIFY = 10338;
// The notification code of a control being executed.
constexpr UINT ktkControlNotifyExecute = 100;

struct NMKTKCONTROL {
    NMHDR hdr;
    CKTKControl* pControl;
};

// A selector's highlighted block changed.
constexpr UINT ktkControlNotifySelectorChanged = 0x1006;
