#pragma once

// Control and template ids shared by the resource script and the tests.
#define IDD_PLATFORM_PROBE 101
#define IDC_PROBE_EDIT 1001
#define IDC_PROBE_CHECK 1002
