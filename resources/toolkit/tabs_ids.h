#pragma once
// Resource ids of the toolkit's tab strips (tabs.rc): the tooltips of the
// navigate buttons.

#define IDS_KTK_TAB_SCROLL_LEFT 9800
#define IDS_KTK_TAB_SCROLL_RIGHT 9801
#define IDS_KTK_TAB_CLOSE 9802
#define IDS_KTK_TAB_SCROLL_UP 9803 // the left arrow on a vertical strip
#define IDS_KTK_TAB_SCROLL_DOWN 9804 // the right arrow on a vertical strip
