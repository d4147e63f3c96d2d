#pragma once
// Resource ids of the outer main window, the correction window, the version
// box and the pages and strips they create (mainwin.rc).

#define IDR_MAINFRAME 128 // the application icon

#define IDD_ABOUTBOX 100
#define IDD_QUADRELLE_DIALOG 102
#define IDD_CONNECT_CONFIG 161
#define IDD_T610_MAIN 247
#define IDD_MAIN_FUNC_MENU 249
#define IDD_OUTPUT_SET_MENU 1771
#define IDD_OTHER_MENU 1772
// The fusion tab has no buttons: an empty strip covers the tab row's body.
#define IDD_FUSION_MENU 1773

// Pages
#define IDD_4POINT 133
#define IDD_CURVE 134
#define IDD_DENSITY 135
#define IDD_COMPLEX_CURVE 136
#define IDD_BLEND 137
#define IDD_BLACK_LEVEL 138
#define IDD_COLOR_CORRECT 139
#define IDD_TIMING_SET 141
#define IDD_RESET_DEVICE 162
#define IDD_PASSIVATION 163
#define IDD_SPLIT_WINDOW 179
#define IDD_RUNNING_STATE 195
#define IDD_IMAGE_ROTATION 225
#define IDD_SCREEN_TIMING_SET 227
#define IDD_IMAGE_TEST 228
#define IDD_BLEND_SET 252

// Outer main window
#define IDC_MAIN_TAB 1787
#define IDC_PAGE_FRAME 1788

// Correction window
#define IDC_FEATURE_TAB 1044
#define IDC_CURE_ALL 1233
#define IDC_LOAD_CHANNEL_FILES 1234
#define IDC_CURE_CURRENT 1235
#define IDC_PROGRESS 1326
#define IDC_PROGRESS_TEXT 1331
#define IDC_CORRECTION_THREAD 1470
#define IDC_GEOMETRY_MODE 1472
#define IDC_MULTI_POINT_MODE 1473
#define IDC_SEPARATOR_LEFT 1474
#define IDC_SEPARATOR_TOP 1483
#define IDC_COMPUTE_CLOCK 1668
#define IDC_SCENE_SETTING 1671
#define IDC_SCENE_POLLING 1672
#define IDC_SCREEN1 1698
#define IDC_SCREEN2 1699
#define IDC_CHANNEL_RADIO_FIRST 1750
#define IDC_CHANNEL_RADIO_LAST 1769
#define IDC_OUTPUT_TREE 1777
#define IDC_DOWNLOAD_WARP 1785
#define IDC_DOWNLOAD_RGB 1786

// Version box
#define IDC_ABOUT_PRODUCT 1773
#define IDC_ABOUT_MAKER 1774
#define IDC_ABOUT_EDIT 1534
#define IDC_ABOUT_HIDDEN 1535
#define IDC_ABOUT_UPDATE_LOG 1668
#define IDC_ABOUT_DEVICE_INFO 1671

// Controls of other pages that this window reads
#define IDC_4POINT_VIEW 1048
#define IDC_CURVE_VIEW 1054
#define IDC_DENSITY_VIEW 1056
#define IDC_COMPLEX_CURVE_VIEW 1070
#define IDC_MULTI_POINT_RADIO 1750
#define IDC_GEOMETRIC_RADIO 1751

// Connection dialog: the connect/disconnect button
#define IDC_CONNECT_BUTTON 1232
