#pragma once

// Dialog templates and control ids of window_test.rc. Dialog ids 4100-4199
// are the window tests' own.
#define IDD_WT_MODAL 4101
#define IDD_WT_OUTER 4102
#define IDD_WT_PAGE 4103
#define IDD_WT_FIELDS 4104
#define IDD_WT_CONTROLS 4105
#define IDD_WT_LANGUAGE 4106
#define IDD_WT_MISSING 4199 // no template has it

// A command prompt with its tip after the newline.
#define IDS_WT_PROMPT 4150

#define IDC_WT_CHOICE 1001
#define IDC_WT_TAB 1010
#define IDC_WT_OUTER_EDIT 1011
#define IDC_WT_PAGE_EDIT 1020
#define IDC_WT_PAGE_EDIT2 1021
#define IDC_WT_FIELD1 1031
#define IDC_WT_FIELD2 1032
#define IDC_WT_FIELD3 1033
#define IDC_WT_COMBO 1034
#define IDC_WT_RADIO1 1035
#define IDC_WT_RADIO2 1036
#define IDC_WT_RADIO3 1037
#define IDC_WT_CHECK 1038
#define IDC_WT_SLIDER 1039
#define IDC_WT_LIST 1040
#define IDC_WT_BUTTON 1041
#define IDC_WT_STATIC 1042
#define IDC_WT_LISTVIEW 1043
#define IDC_WT_OWNERDRAW 1044
#define IDC_WT_LANGUAGE_TEXT 1051
