#pragma once
// Resource ids of the wall layout page and its dialogs (wall.rc). The page's
// own template is IDD_SPLIT_WINDOW (mainwin_ids.h).

// Dialogs
#define IDD_RENAME_PORT 217
#define IDD_WINDOW_PROPERTIES 367

// Menus
#define IDR_WALL_SCENE_MENU 180
#define IDR_WALL_SUBSCREEN_MENU 189
#define IDR_WALL_WINDOW_MENU 232

// Title-bar buttons of a wall window
#define IDB_WALL_CLOSE 183
#define IDB_WALL_FULL 184
#define IDB_WALL_RESTORE 185
#define IDB_WALL_SNAP 186

// Tree icons
#define IDI_SOURCE_SIGNAL 211
#define IDI_SOURCE_NO_SIGNAL 212
#define IDI_OUTPUT_PORT 213

// Wall layout page (IDD_SPLIT_WINDOW)
#define IDC_WALL_GRID_ROWS 1070
#define IDC_WALL_Y 1478
#define IDC_WALL_W 1479
#define IDC_WALL_H 1480
#define IDC_WALL_X 1481
#define IDC_WALL_SOURCE_TREE 1669
#define IDC_WALL_OUTPUT_TREE 1670
#define IDC_WALL_GRID_COLUMNS_LABEL 1751
#define IDC_WALL_GRID_ROWS_LABEL 1752
#define IDC_WALL_REVISE 1753
#define IDC_WALL_GRID_COLUMNS 1754
#define IDC_WALL_CLEAR 1775

// Rename dialog
#define IDC_RENAME_NAME 1700

// Window properties dialog
#define IDC_WNDPRO_NAME 1289
#define IDC_WNDPRO_X 1290
#define IDC_WNDPRO_Y 1291
#define IDC_WNDPRO_W 1292
#define IDC_WNDPRO_H 1293
#define IDC_WNDPRO_NAME_LABEL 1295
#define IDC_WNDPRO_LOCATION_LABEL 1296
#define IDC_WNDPRO_SIZE_LABEL 1297
#define IDC_WNDPRO_X_SPIN 1298
#define IDC_WNDPRO_Y_SPIN 1299
#define IDC_WNDPRO_W_SPIN 1300
#define IDC_WNDPRO_H_SPIN 1301
#define IDC_WNDPRO_APPLY 1302

// Scene menu: load local scene 1..8, save local 1..8, load device scene
// 0..7, save device scene 0..7
#define ID_LOCAL_SCENE_LOAD_FIRST 32825
#define ID_LOCAL_SCENE_SAVE_FIRST 32833
#define ID_DEVICE_SCENE_LOAD_FIRST 32841
#define ID_DEVICE_SCENE_SAVE_FIRST 32849
// Sub-screen menu
#define ID_SUBSCREEN_A 32898
#define ID_SUBSCREEN_B 32899
// Window menu
#define ID_WINDOW_TOP 32924
#define ID_WINDOW_BOTTOM 32925
#define ID_WINDOW_UP 32926
#define ID_WINDOW_DOWN 32927
#define ID_WINDOW_PROPERTIES 32930
#define ID_WINDOW_LOCK 32931
