#pragma once
// Resources of the command bars' test program.

// An "&Edit" menu with "Cu&t" and "&Copy".
#define IDM_TEST_EDIT 4100
#define ID_TEST_CUT 4101
#define ID_TEST_COPY 4102

// A tool bar of 8 x 16 buttons (ids, a separator) drawn from the header's
// icon strip, and one whose bitmap is missing.
#define IDR_TEST_TOOLBAR 4110
#define ID_TEST_FIRST 4111
#define ID_TEST_SECOND 4112
#define ID_TEST_THIRD 4113
#define IDR_TEST_TOOLBAR_NO_BITMAP 4120

// The edit commands of an edit control's context menu (their prompts).
#define ID_TEST_EDIT_COPY 0xE122
#define ID_TEST_EDIT_CUT 0xE123
#define ID_TEST_EDIT_PASTE 0xE125
