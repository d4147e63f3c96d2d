#pragma once
// Resource ids of the toolkit's tab strips and ribbon (tabs.rc): the
// tooltips of the navigate buttons, the ribbon's menus, menu texts and
// images.

#define IDS_KTK_TAB_SCROLL_LEFT 9800
#define IDS_KTK_TAB_SCROLL_RIGHT 9801
#define IDS_KTK_TAB_CLOSE 9802
#define IDS_KTK_TAB_SCROLL_UP 9803 // the left arrow on a vertical strip
#define IDS_KTK_TAB_SCROLL_DOWN 9804 // the right arrow on a vertical strip

// The ribbon's system menu: the pins of its pinable recent files (three
// 16 x 16 images: pinned, unpinned, spare).
#define IDB_KTK_RIBBON_PINS 9619
// The quick-access menu's customise item when the program customises on its
// own.
#define IDS_KTK_RIBBON_CUSTOMIZE 9161

// The ribbon's menus: the quick-access bar's drop-down and a control's
// context menu, with their items. 9613 marks where the offered commands
// go, 9614 becomes the drop-down's title; 9616 to 9618 become 9607, 9608
// and 9610 when the context menu is built.
#define IDR_KTK_RIBBON_QUICKACCESS_MENU 9601
#define IDR_KTK_RIBBON_CONTROL_MENU 9602
#define ID_KTK_RIBBON_QUICKACCESS_REMOVE 9605
#define ID_KTK_RIBBON_QUICKACCESS_ADD 9606
#define ID_KTK_RIBBON_QUICKACCESS_CUSTOMIZE 9607
#define ID_KTK_RIBBON_QUICKACCESS_BELOW 9608
#define ID_KTK_RIBBON_QUICKACCESS_ABOVE 9610
#define ID_KTK_RIBBON_MINIMIZE 9612
#define ID_KTK_RIBBON_QUICKACCESS_COMMANDS 9613
#define ID_KTK_RIBBON_QUICKACCESS_TITLE 9614
#define ID_KTK_RIBBON_MENU_CUSTOMIZE 9616
#define ID_KTK_RIBBON_MENU_BELOW 9617
#define ID_KTK_RIBBON_MENU_ABOVE 9618
