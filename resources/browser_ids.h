#pragma once
// Dialogs whose page is an HTML document in the embedded browser.

#define IDD_OUTPUT_REMAP 231       // the routing page (Chinese only)
#define IDD_BLACK_LEVEL_ADV_SET 1770 // the multi-point black level page (Chinese only)
