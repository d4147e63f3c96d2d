#pragma once

// Resources of toolkit_test.rc.
#define IDS_TK_FIRST 4800 // entry 0 of string block 301
#define IDS_TK_EMPTY 4805 // not in the table: an empty entry of block 301
#define IDS_TK_LAST 4815 // entry 15 of block 301
#define IDS_TK_MISSING 4900 // no block holds it

// Block 303 is written by hand: entry 0 "Hi", entry 1 announces 50 units
// but the block ends after 2.
#define IDS_TK_SHORT_BLOCK_FIRST 4832
#define IDS_TK_SHORT_BLOCK_OVERRUN 4833
#define IDS_TK_SHORT_BLOCK_BEYOND 4847

#define IDR_TK_HTML 4850
#define IDR_TK_HTML_EMPTY 4851
#define IDR_TK_MENU 4860
#define ID_TK_OPEN 4861
#define ID_TK_CLOSE 4862
#define IDI_TK_ICON 4870

#define IDD_TK_PLAIN 4880
#define IDD_TK_RESIZE 4881
#define IDD_TK_FIXED 4882
#define IDC_TK_STATIC 1001
#define IDC_TK_GROUP 1002
#define IDC_TK_EDIT 1003
