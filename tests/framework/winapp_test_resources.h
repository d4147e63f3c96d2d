#pragma once

// Resource ids shared by winapp_test.rc and the application and message-box
// tests. The strings sit in the block of the application title (0xE000-0xE00F)
// so that they share no string block with other test scripts.
#define IDS_TEST_PROMPT 0xE00F
#define IDI_TEST_ICON 0xE0F0
