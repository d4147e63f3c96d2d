#pragma once
// CCmdUI: the state of one user-interface item (a child window here) that a
// command-UI handler may enable, check or relabel while the application is
// idle; ON_UPDATE_COMMAND_UI entries receive it.

#include <windows.h>

#include "framework/CmdTarget.h"

class CMenu;
class CWnd;

// Sent while the thread is idle to the main window and its descendants:
// wParam TRUE to disable items whose command has no handler.
#define WM_IDLEUPDATECMDUI 0x0363
// Asks the help context of a point (lParam the client point): answers
// the help id + 0x10000 (commands) or + 0x50000 (windows), 0 for none.
#define WM_HELPHITTEST 0x0366
// Help for the command help id in lParam.
#define WM_COMMANDHELP 0x0365

// The application's help command.
#define ID_HELP 0xE146

class CCmdUI {
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    // The item's command id and its index among its siblings.
    UINT m_nID = 0;
    UINT m_nIndex = 0;
    UINT m_nIndexMax = 0;
    CMenu* m_pMenu = nullptr;
    CMenu* m_pSubMenu = nullptr;
    CMenu* m_pParentMenu = nullptr;
    // The window the item is, when it is one.
    CWnd* m_pOther = nullptr;

    // Disabling a window that has the focus first moves the focus on.
    virtual void Enable(BOOL bOn = TRUE);
    // 0 clear, 1 checked, 2 indeterminate; only buttons show it.
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCTSTR lpszText);
    // A handler that calls it lets the routing go on past its target.
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Asks the target's command routing for an update handler; without one
    // and with bDisableIfNoHndler, enables the item exactly when the target
    // handles the command itself. TRUE when a handler ran.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;
};

// The handler signature of update entries: void OnUpdate(CCmdUI*).
constexpr UINT_PTR AfxSigCmdUI = 144;
// void OnUpdate(CCmdUI*) over a range of ids.
constexpr UINT_PTR AfxSigCmdUI_RANGE = 145;

#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                                 \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, (WORD)(id), (WORD)(id), AfxSigCmdUI,            \
        reinterpret_cast<AFX_PMSG>(static_cast<void (CCmdTarget::*)(CCmdUI*)>(memberFxn))},

#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                                   \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, (WORD)(id), (WORD)(idLast), AfxSigCmdUI_RANGE,  \
        reinterpret_cast<AFX_PMSG>(static_cast<void (CCmdTarget::*)(CCmdUI*)>(memberFxn))},
