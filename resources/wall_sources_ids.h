#pragma once
// Resource ids of the wall layout page's signal-source tree menus
// (wall_sources.rc) and of its output commands.

// Menus
#define IDR_WALL_SOURCE_MENU 221
#define IDR_WALL_SOURCE_MODE_MENU 233

// Source tree menu
#define ID_SOURCE_RENAME 32913
#define ID_SOURCE_EDID_UPDATE 32914
#define ID_SOURCE_SET_RESOLUTION 32915
#define ID_SOURCE_REFRESH 32923
// Force mode popup and video properties
#define ID_SOURCE_MODE_DVI 32917
#define ID_SOURCE_MODE_HDMI 32918
#define ID_SOURCE_MODE_VGA 32919
#define ID_SOURCE_MODE_YPBPR 32920
#define ID_SOURCE_MODE_CVBS 32921
#define ID_SOURCE_VIDEO_PROPERTIES 32928
// The resolution dialog on the output ports (no menu item)
#define ID_OUTPUT_RESOLUTION 32911

// Strings
#define IDS_SWITCH_INPUT_PORT 159
#define IDS_EDID_OPEN_FAILED 407
#define IDS_EDID_LENGTH_ABNORMAL 408
#define IDS_PORT_SWITCH_FAILED 410
#define IDS_PORT_SWITCH_DONE 411
#define IDS_NO_SIGNAL 18920
