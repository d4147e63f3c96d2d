#pragma once
// Resources of the command bars' test program.

// An "&Edit" menu with "Cu&t" and "&Copy".
#define IDM_TEST_EDIT 4100
#define ID_TEST_CUT 4101
#define ID_TEST_COPY 4102
