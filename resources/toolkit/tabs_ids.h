#pragma once
// Resource ids of the toolkit's tab strips and ribbon (tabs.rc): the
// tooltips of the navigate buttons, the ribbon's menu texts and images.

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
