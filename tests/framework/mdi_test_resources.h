#pragma once

// Resources of mdi_test.rc. Ids 4300-4349 are the MDI tests' own.
// The frame's own menu.
#define IDR_MDI_FRAME 4300
// A document kind with all seven texts and a menu.
#define IDR_MDI_DRAWING 4301
// A document kind with only its window title and name, and no menu.
#define IDR_MDI_NOTES 4302
#define IDM_MDI_NEW 4310
#define IDM_MDI_LINE 4311
