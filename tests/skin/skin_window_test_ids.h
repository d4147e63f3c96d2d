#pragma once
// Dialogs of the skinned-window tests.

#define IDD_SKIN_TEST_DIALOG 9401
#define IDD_SKIN_TEST_RESIZABLE 9402
#define IDD_SKIN_TEST_LARGE 9403
#define IDC_SKIN_TEST_STATIC 9410
#define IDC_SKIN_TEST_GRIP 9411
#define IDD_SKIN_TEST_PAGE 9404
