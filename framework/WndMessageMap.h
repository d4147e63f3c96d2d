#pragma once
// Message-map entries for windows: the handler signatures of window
// messages (values above the command signatures of CmdTarget.h) and the
// ON_WM_*, ON_MESSAGE, notification and reflection macros. Handlers are the
// CWnd members of the same name (framework/Wnd.h) or their overrides.

#include <windows.h>
#include <commctrl.h>

#include "framework/CmdTarget.h"

#define afx_msg

// The old single control-colour message; the WM_CTLCOLOR* family is
// dispatched to its entries.
#ifndef WM_CTLCOLOR
#define WM_CTLCOLOR 0x0019
#endif

// Notifications a parent reflects back to the control that sent them arrive
// at the control as WM_REFLECT_BASE + the original message.
#define WM_REFLECT_BASE 0xBC00

// Handler signatures (AFX_MSGMAP_ENTRY::nSig) of window messages.
constexpr UINT_PTR AfxSig_vv = 101; // void ()
constexpr UINT_PTR AfxSig_is = 102; // int (LPCREATESTRUCT)
constexpr UINT_PTR AfxSig_bD = 103; // BOOL (CDC*)
constexpr UINT_PTR AfxSig_vwii = 104; // void (UINT, int, int)
constexpr UINT_PTR AfxSig_vTimer = 105; // void (UINT_PTR)
constexpr UINT_PTR AfxSig_vbw = 106; // void (BOOL, UINT)
constexpr UINT_PTR AfxSig_hDWw = 107; // HBRUSH (CDC*, CWnd*, UINT), from AFX_CTLCOLOR
constexpr UINT_PTR AfxSig_hDw = 108; // HBRUSH (CDC*, UINT), reflected control colour
constexpr UINT_PTR AfxSig_bWww = 109; // BOOL (CWnd*, UINT, UINT)
constexpr UINT_PTR AfxSig_vwl = 110; // void (UINT, LPARAM)
constexpr UINT_PTR AfxSig_hv = 111; // HCURSOR ()
constexpr UINT_PTR AfxSig_vwp = 112; // void (UINT, CPoint)
constexpr UINT_PTR AfxSig_bwsp = 113; // BOOL (UINT, short, CPoint)
constexpr UINT_PTR AfxSig_vW = 114; // void (CWnd*)
constexpr UINT_PTR AfxSig_vwWb = 115; // void (UINT, CWnd*, BOOL)
constexpr UINT_PTR AfxSig_vb = 116; // void (BOOL)
constexpr UINT_PTR AfxSig_wv = 117; // UINT ()
constexpr UINT_PTR AfxSig_vwww = 118; // void (UINT, UINT, UINT)
constexpr UINT_PTR AfxSig_lp = 119; // LRESULT (CPoint)
constexpr UINT_PTR AfxSig_vOWNER = 120; // void (int, struct*): draw, measure, delete item
constexpr UINT_PTR AfxSig_iis = 121; // int (int, LPCOMPAREITEMSTRUCT)
constexpr UINT_PTR AfxSig_lwwM = 122; // LRESULT (UINT, UINT, CMenu*)
constexpr UINT_PTR AfxSig_vwwX = 123; // void (UINT, UINT, CScrollBar*)
constexpr UINT_PTR AfxSig_vs = 124; // void (struct*) from lParam
constexpr UINT_PTR AfxSig_vWp = 125; // void (CWnd*, CPoint)
constexpr UINT_PTR AfxSig_vws = 126; // void (UINT, LPCTSTR)
constexpr UINT_PTR AfxSig_iWww = 127; // int (CWnd*, UINT, UINT)
constexpr UINT_PTR AfxSig_lwl = 128; // LRESULT (WPARAM, LPARAM)
constexpr UINT_PTR AfxSig_bb = 129; // BOOL (BOOL)
constexpr UINT_PTR AfxSig_vbs = 130; // void (BOOL, NCCALCSIZE_PARAMS*)
constexpr UINT_PTR AfxSig_vwpNc = 131; // void (UINT hit-test, CPoint) non-client mouse

// The control-colour request as the WM_CTLCOLOR entries receive it.
struct AFX_CTLCOLOR {
    HWND hWnd;
    HDC hDC;
    UINT nCtlType; // CTLCOLOR_*
};

#define AFX_WND_ENTRY(msg, sig, type, fn) \
    {msg, 0, 0, 0, sig, reinterpret_cast<AFX_PMSG>(static_cast<type>(fn))},

// Window messages (handlers: the CWnd members named in each entry).
#define ON_WM_CREATE() AFX_WND_ENTRY(WM_CREATE, AfxSig_is, int (CWnd::*)(LPCREATESTRUCT), &ThisClass::OnCreate)
#define ON_WM_DESTROY() AFX_WND_ENTRY(WM_DESTROY, AfxSig_vv, void (CWnd::*)(), &ThisClass::OnDestroy)
#define ON_WM_NCDESTROY() AFX_WND_ENTRY(WM_NCDESTROY, AfxSig_vv, void (CWnd::*)(), &ThisClass::OnNcDestroy)
#define ON_WM_CLOSE() AFX_WND_ENTRY(WM_CLOSE, AfxSig_vv, void (CWnd::*)(), &ThisClass::OnClose)
#define ON_WM_PAINT() AFX_WND_ENTRY(WM_PAINT, AfxSig_vv, void (CWnd::*)(), &ThisClass::OnPaint)
#define ON_WM_ERASEBKGND() AFX_WND_ENTRY(WM_ERASEBKGND, AfxSig_bD, BOOL (CWnd::*)(CDC*), &ThisClass::OnEraseBkgnd)
#define ON_WM_SIZE() AFX_WND_ENTRY(WM_SIZE, AfxSig_vwii, void (CWnd::*)(UINT, int, int), &ThisClass::OnSize)
#define ON_WM_TIMER() AFX_WND_ENTRY(WM_TIMER, AfxSig_vTimer, void (CWnd::*)(UINT_PTR), &ThisClass::OnTimer)
#define ON_WM_SHOWWINDOW() AFX_WND_ENTRY(WM_SHOWWINDOW, AfxSig_vbw, void (CWnd::*)(BOOL, UINT), &ThisClass::OnShowWindow)
#define ON_WM_CTLCOLOR() \
    AFX_WND_ENTRY(WM_CTLCOLOR, AfxSig_hDWw, HBRUSH (CWnd::*)(CDC*, CWnd*, UINT), &ThisClass::OnCtlColor)
#define ON_WM_SETCURSOR() \
    AFX_WND_ENTRY(WM_SETCURSOR, AfxSig_bWww, BOOL (CWnd::*)(CWnd*, UINT, UINT), &ThisClass::OnSetCursor)
#define ON_WM_SYSCOMMAND() AFX_WND_ENTRY(WM_SYSCOMMAND, AfxSig_vwl, void (CWnd::*)(UINT, LPARAM), &ThisClass::OnSysCommand)
#define ON_WM_QUERYDRAGICON() AFX_WND_ENTRY(WM_QUERYDRAGICON, AfxSig_hv, HCURSOR (CWnd::*)(), &ThisClass::OnQueryDragIcon)
#define ON_WM_LBUTTONDOWN() AFX_WND_ENTRY(WM_LBUTTONDOWN, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), &ThisClass::OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_WND_ENTRY(WM_LBUTTONUP, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), &ThisClass::OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() \
    AFX_WND_ENTRY(WM_LBUTTONDBLCLK, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), &ThisClass::OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_WND_ENTRY(WM_RBUTTONDOWN, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), &ThisClass::OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_WND_ENTRY(WM_RBUTTONUP, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), &ThisClass::OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() \
    AFX_WND_ENTRY(WM_RBUTTONDBLCLK, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), &ThisClass::OnRButtonDblClk)
#define ON_WM_MOUSEMOVE() AFX_WND_ENTRY(WM_MOUSEMOVE, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), &ThisClass::OnMouseMove)
#define ON_WM_MOUSEWHEEL() \
    AFX_WND_ENTRY(WM_MOUSEWHEEL, AfxSig_bwsp, BOOL (CWnd::*)(UINT, short, CPoint), &ThisClass::OnMouseWheel)
#define ON_WM_MOUSELEAVE() AFX_WND_ENTRY(WM_MOUSELEAVE, AfxSig_vv, void (CWnd::*)(), &ThisClass::OnMouseLeave)
#define ON_WM_MOUSEACTIVATE() \
    AFX_WND_ENTRY(WM_MOUSEACTIVATE, AfxSig_iWww, int (CWnd::*)(CWnd*, UINT, UINT), &ThisClass::OnMouseActivate)
#define ON_WM_CAPTURECHANGED() \
    AFX_WND_ENTRY(WM_CAPTURECHANGED, AfxSig_vW, void (CWnd::*)(CWnd*), &ThisClass::OnCaptureChanged)
#define ON_WM_SETFOCUS() AFX_WND_ENTRY(WM_SETFOCUS, AfxSig_vW, void (CWnd::*)(CWnd*), &ThisClass::OnSetFocus)
#define ON_WM_KILLFOCUS() AFX_WND_ENTRY(WM_KILLFOCUS, AfxSig_vW, void (CWnd::*)(CWnd*), &ThisClass::OnKillFocus)
#define ON_WM_CANCELMODE() AFX_WND_ENTRY(WM_CANCELMODE, AfxSig_vv, void (CWnd::*)(), &ThisClass::OnCancelMode)
#define ON_WM_ACTIVATE() \
    AFX_WND_ENTRY(WM_ACTIVATE, AfxSig_vwWb, void (CWnd::*)(UINT, CWnd*, BOOL), &ThisClass::OnActivate)
#define ON_WM_ENABLE() AFX_WND_ENTRY(WM_ENABLE, AfxSig_vb, void (CWnd::*)(BOOL), &ThisClass::OnEnable)
#define ON_WM_GETDLGCODE() AFX_WND_ENTRY(WM_GETDLGCODE, AfxSig_wv, UINT (CWnd::*)(), &ThisClass::OnGetDlgCode)
#define ON_WM_SYSCOLORCHANGE() \
    AFX_WND_ENTRY(WM_SYSCOLORCHANGE, AfxSig_vv, void (CWnd::*)(), &ThisClass::OnSysColorChange)
#define ON_WM_SETTINGCHANGE() \
    AFX_WND_ENTRY(WM_SETTINGCHANGE, AfxSig_vws, void (CWnd::*)(UINT, LPCTSTR), &ThisClass::OnSettingChange)
#define ON_WM_CHAR() AFX_WND_ENTRY(WM_CHAR, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), &ThisClass::OnChar)
#define ON_WM_KEYDOWN() AFX_WND_ENTRY(WM_KEYDOWN, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), &ThisClass::OnKeyDown)
#define ON_WM_KEYUP() AFX_WND_ENTRY(WM_KEYUP, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), &ThisClass::OnKeyUp)
#define ON_WM_SYSKEYDOWN() \
    AFX_WND_ENTRY(WM_SYSKEYDOWN, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), &ThisClass::OnSysKeyDown)
#define ON_WM_NCHITTEST() AFX_WND_ENTRY(WM_NCHITTEST, AfxSig_lp, LRESULT (CWnd::*)(CPoint), &ThisClass::OnNcHitTest)
#define ON_WM_NCPAINT() AFX_WND_ENTRY(WM_NCPAINT, AfxSig_vv, void (CWnd::*)(), &ThisClass::OnNcPaint)
#define ON_WM_NCCALCSIZE() \
    AFX_WND_ENTRY(WM_NCCALCSIZE, AfxSig_vbs, void (CWnd::*)(BOOL, NCCALCSIZE_PARAMS*), &ThisClass::OnNcCalcSize)
#define ON_WM_NCACTIVATE() AFX_WND_ENTRY(WM_NCACTIVATE, AfxSig_bb, BOOL (CWnd::*)(BOOL), &ThisClass::OnNcActivate)
#define ON_WM_NCLBUTTONDOWN() \
    AFX_WND_ENTRY(WM_NCLBUTTONDOWN, AfxSig_vwpNc, void (CWnd::*)(UINT, CPoint), &ThisClass::OnNcLButtonDown)
#define ON_WM_NCMOUSEMOVE() \
    AFX_WND_ENTRY(WM_NCMOUSEMOVE, AfxSig_vwpNc, void (CWnd::*)(UINT, CPoint), &ThisClass::OnNcMouseMove)
#define ON_WM_DRAWITEM() \
    AFX_WND_ENTRY(WM_DRAWITEM, AfxSig_vOWNER, void (CWnd::*)(int, LPDRAWITEMSTRUCT), &ThisClass::OnDrawItem)
#define ON_WM_MEASUREITEM() \
    AFX_WND_ENTRY(WM_MEASUREITEM, AfxSig_vOWNER, void (CWnd::*)(int, LPMEASUREITEMSTRUCT), &ThisClass::OnMeasureItem)
#define ON_WM_COMPAREITEM() \
    AFX_WND_ENTRY(WM_COMPAREITEM, AfxSig_iis, int (CWnd::*)(int, LPCOMPAREITEMSTRUCT), &ThisClass::OnCompareItem)
#define ON_WM_DELETEITEM() \
    AFX_WND_ENTRY(WM_DELETEITEM, AfxSig_vOWNER, void (CWnd::*)(int, LPDELETEITEMSTRUCT), &ThisClass::OnDeleteItem)
#define ON_WM_MENUCHAR() \
    AFX_WND_ENTRY(WM_MENUCHAR, AfxSig_lwwM, LRESULT (CWnd::*)(UINT, UINT, CMenu*), &ThisClass::OnMenuChar)
#define ON_WM_HSCROLL() \
    AFX_WND_ENTRY(WM_HSCROLL, AfxSig_vwwX, void (CWnd::*)(UINT, UINT, CScrollBar*), &ThisClass::OnHScroll)
#define ON_WM_VSCROLL() \
    AFX_WND_ENTRY(WM_VSCROLL, AfxSig_vwwX, void (CWnd::*)(UINT, UINT, CScrollBar*), &ThisClass::OnVScroll)
#define ON_WM_GETMINMAXINFO() \
    AFX_WND_ENTRY(WM_GETMINMAXINFO, AfxSig_vs, void (CWnd::*)(MINMAXINFO*), &ThisClass::OnGetMinMaxInfo)
#define ON_WM_WINDOWPOSCHANGING() \
    AFX_WND_ENTRY(WM_WINDOWPOSCHANGING, AfxSig_vs, void (CWnd::*)(WINDOWPOS*), &ThisClass::OnWindowPosChanging)
#define ON_WM_WINDOWPOSCHANGED() \
    AFX_WND_ENTRY(WM_WINDOWPOSCHANGED, AfxSig_vs, void (CWnd::*)(WINDOWPOS*), &ThisClass::OnWindowPosChanged)
#define ON_WM_CONTEXTMENU() \
    AFX_WND_ENTRY(WM_CONTEXTMENU, AfxSig_vWp, void (CWnd::*)(CWnd*, CPoint), &ThisClass::OnContextMenu)

// Messages reflected to the control that caused them.
#define ON_WM_CTLCOLOR_REFLECT() \
    AFX_WND_ENTRY(WM_REFLECT_BASE + WM_CTLCOLOR, AfxSig_hDw, HBRUSH (CWnd::*)(CDC*, UINT), &ThisClass::CtlColor)
#define ON_WM_DRAWITEM_REFLECT() \
    AFX_WND_ENTRY(WM_REFLECT_BASE + WM_DRAWITEM, AfxSig_vs, void (CWnd::*)(LPDRAWITEMSTRUCT), &ThisClass::DrawItem)
#define ON_WM_MEASUREITEM_REFLECT() \
    AFX_WND_ENTRY(WM_REFLECT_BASE + WM_MEASUREITEM, AfxSig_vs, void (CWnd::*)(LPMEASUREITEMSTRUCT), &ThisClass::MeasureItem)

// Any message, handler LRESULT (WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn) \
    AFX_WND_ENTRY(message, AfxSig_lwl, LRESULT (CWnd::*)(WPARAM, LPARAM), memberFxn)

// A message number from RegisterWindowMessage, held in a UINT variable
// (the entry keeps the variable's address where the signature would be).
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                                  \
    {0xC000, 0, 0, 0, reinterpret_cast<UINT_PTR>(static_cast<const UINT*>(&nMessageVariable)), \
        reinterpret_cast<AFX_PMSG>(static_cast<LRESULT (CWnd::*)(WPARAM, LPARAM)>(memberFxn))},

// WM_NOTIFY from child `id` with notification code `wNotifyCode`.
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                   \
    {WM_NOTIFY, (WORD)(int)(wNotifyCode), (WORD)(id), (WORD)(id), AfxSigNotify_v, \
        reinterpret_cast<AFX_PMSG>(static_cast<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(memberFxn))},
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn)                             \
    {WM_NOTIFY, (WORD)(int)(wNotifyCode), (WORD)(id), (WORD)(idLast), AfxSigNotify_RANGE, \
        reinterpret_cast<AFX_PMSG>(static_cast<void (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(memberFxn))},
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn)                                 \
    {WM_NOTIFY, (WORD)(int)(wNotifyCode), (WORD)(id), (WORD)(id), AfxSigNotify_EX, \
        reinterpret_cast<AFX_PMSG>(static_cast<BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(memberFxn))},
#define ON_NOTIFY_EX_RANGE(wNotifyCode, id, idLast, memberFxn)                       \
    {WM_NOTIFY, (WORD)(int)(wNotifyCode), (WORD)(id), (WORD)(idLast), AfxSigNotify_EX, \
        reinterpret_cast<AFX_PMSG>(static_cast<BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(memberFxn))},

// Notifications the control handles itself. The _EX forms return FALSE to
// let the parent handle the notification as well.
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                                    \
    {WM_REFLECT_BASE + WM_NOTIFY, (WORD)(int)(wNotifyCode), 0, 0, AfxSigNotify_v, \
        reinterpret_cast<AFX_PMSG>(static_cast<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(memberFxn))},
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn)                                 \
    {WM_REFLECT_BASE + WM_NOTIFY, (WORD)(int)(wNotifyCode), 0, 0, AfxSigNotify_b, \
        reinterpret_cast<AFX_PMSG>(static_cast<BOOL (CCmdTarget::*)(NMHDR*, LRESULT*)>(memberFxn))},
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn)                       \
    {WM_REFLECT_BASE + WM_COMMAND, (WORD)(wNotifyCode), 0, 0, AfxSigCmd_v, \
        static_cast<AFX_PMSG>(memberFxn)},
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn)                    \
    {WM_REFLECT_BASE + WM_COMMAND, (WORD)(wNotifyCode), 0, 0, AfxSigCmd_b, \
        reinterpret_cast<AFX_PMSG>(static_cast<BOOL (CCmdTarget::*)()>(memberFxn))},

// Control notifications (WM_COMMAND from child `id`).
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_REQUESTRESIZE(id, memberFxn) ON_NOTIFY(EN_REQUESTRESIZE, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
