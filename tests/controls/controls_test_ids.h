#pragma once

// Test dialogs and control ids of controls_test.rc (dialogs 4300-4399).
#define IDD_CTL_SMALL 4301
#define IDD_CTL_BUTTONS 4302
#define IDD_CTL_TREE 4303

#define IDC_CTL_EDIT 1001
#define IDC_CTL_COLORS 1002
#define IDC_CTL_LINK 1003
#define IDC_CTL_SLIDER 1004
#define IDC_CTL_BUTTON 1010
#define IDC_CTL_DEFAULT_BUTTON 1011
#define IDC_CTL_CHECK_BUTTON 1012
#define IDC_CTL_TREE 1020

#define IDI_CTL_ICON 4310
#define IDI_CTL_MISSING 4311 // no icon has it
#define IDR_CTL_TOOLS 4320 // a toolbar and its bitmap
#define IDR_CTL_MISSING 4321 // neither exists
#define IDR_CTL_MENU 4330

#define ID_CTL_OPEN 40001
#define ID_CTL_SAVE 40002
#define ID_CTL_EXIT 40003
#define ID_CTL_FIND 40004
#define ID_CTL_HELP 40005
