#pragma once

// Resources of toolkit2_test.rc.
#define IDR_TK2_PNG_STATES 5101 // 4 x 6 RGBA: rows 0-2 red, rows 3-5 green, pixel (0, 0) half transparent
#define IDR_TK2_PNG_SHORT 5102 // nine bytes: the signature and one more
#define IDB_TK2_ALPHA 5110 // 32-bit 2 x 1
#define IDB_TK2_TOOLBAR 5111 // 24-bit 48 x 16: three cells on magenta, a red, green, blue square in each
#define ID_TK2_CMD_RED 5121
#define ID_TK2_CMD_GREEN 5122
#define ID_TK2_CMD_BLUE 5123

// The header control's built-in menu and its commands.
#define IDR_TK2_HEADER_MENU 9317
#define ID_TK2_SORT_ASCENDING 9325
#define ID_TK2_SORT_DESCENDING 9326
#define ID_TK2_ALIGN_LEFT 9327
#define ID_TK2_ALIGN_CENTER 9328
#define ID_TK2_ALIGN_RIGHT 9329
