#pragma once

// Dialog templates, menus and control ids of controls_test.rc. Resource ids
// 4250-4299 and control ids 1200-1299 are the control tests' own.
#define IDD_CT_STANDARD 4251
#define IDD_CT_LISTS 4252
#define IDD_CT_COMMON 4253
#define IDR_CT_MENU 4260 // English and Chinese
// Toolbar: Open, separator, Save, Exit; its bitmap has a red, a green and a
// blue 16 x 15 image.
#define IDR_CT_TOOLBAR 4261
#define IDR_CT_MISSING 4299 // no resource has it

#define IDC_CT_SORTED_COMBO 1201
#define IDC_CT_PLAIN_COMBO 1202
#define IDC_CT_LISTBOX 1203
#define IDC_CT_EDIT 1204
#define IDC_CT_CHECK 1205
#define IDC_CT_OWNERDRAW_BUTTON 1207
#define IDC_CT_COLOR_BUTTON 1208
#define IDC_CT_BITMAP 1209
#define IDC_CT_OWNERDRAW_COMBO 1210

#define IDC_CT_LISTVIEW 1220
#define IDC_CT_TREE 1221

#define IDC_CT_TAB 1230
#define IDC_CT_SLIDER 1231
#define IDC_CT_SPIN 1232
#define IDC_CT_SPIN_BUDDY 1233
#define IDC_CT_PROGRESS 1234

#define ID_CT_OPEN 1250
#define ID_CT_SAVE 1251
#define ID_CT_EXIT 1252
