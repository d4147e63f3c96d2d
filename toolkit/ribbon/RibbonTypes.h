#pragma once
// What the ribbon's hide bits on a control (its HideFlags) mean. Any bit
// hides the control; each part of the ribbon sets and clears its own.

#include <windows.h>

#include "toolkit/commandbars/Control.h"

enum KTKRibbonHideFlags : DWORD {
    // Hidden for good: the host's, or an option button that is not wanted.
    ktkRibbonHideGeneric = 0x1,
    // No room: a collapsed group's controls and option button, the popup
    // button of a group that is not collapsed.
    ktkRibbonHideNoRoom = 0x2,
    // The tab row is hidden, or a layout left the control out.
    ktkRibbonHideLayout = 0x4,
    // A group scroll button that is not needed.
    ktkRibbonHideScroll = 0x8,
    // Taken off the quick-access bar by the user.
    ktkRibbonHideQuickAccess = 0x10,
    // The control's group is not on the shown tab.
    ktkRibbonHideGroup = 0x80,
};

// Command ids of the ribbon's own controls.
enum KTKRibbonControlIds {
    ktkIdRibbonQuickAccessCustomize = 9603,
    ktkIdRibbonTabControl = 9604,
    ktkIdRibbonQuickAccessMore = 9611,
};

// The quick-access and context menus: their resources, items and commands.
enum KTKRibbonMenuIds {
    ktkIdRibbonQuickAccessMenu = 9601,
    ktkIdRibbonControlMenu = 9602,
    ktkIdRibbonQuickAccessRemove = 9605,
    ktkIdRibbonQuickAccessAdd = 9606,
    ktkIdRibbonQuickAccessCustomizeCommand = 9607,
    ktkIdRibbonQuickAccessBelow = 9608,
    ktkIdRibbonQuickAccessPosition = 9609,
    ktkIdRibbonQuickAccessAbove = 9610,
    ktkIdRibbonMinimize = 9612,
    ktkIdRibbonQuickAccessCommands = 9613,
    ktkIdRibbonQuickAccessTitle = 9614,
    // In the control menu's resource; they become 9607, 9608 and 9610.
    ktkIdRibbonMenuCustomize = 9616,
    ktkIdRibbonMenuBelow = 9617,
    ktkIdRibbonMenuAbove = 9618,
    // The text of 9607 when only the site customizes.
    ktkIdsRibbonCustomizeSite = 9161,
};

// To the site before a context menu of the ribbon shows: wParam the
// ribbon, lParam the popup bar, which the site may change.
constexpr UINT WM_KTK_RIBBONCONTEXTMENU = 10332;

// Sets or clears hide bits of a control, leaving the others.
inline void KTKSetRibbonHideFlag(CKTKControl* pControl, DWORD dwBits, BOOL bSet)
{
    const DWORD dwFlags = pControl->GetHideFlags();
    pControl->SetHideFlags(bSet ? dwFlags | dwBits : dwFlags & ~dwBits);
}
