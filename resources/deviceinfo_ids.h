#pragma once
// Resource ids of the device information dialog and the running state page.

#ifndef IDC_STATIC
#define IDC_STATIC -1
#endif

#define IDD_DEVICE_INFO 582

#define IDC_DEVICE_INFO_DIAGRAM 1363
#define IDC_RUNNING_STATE_READ 1649
#define IDC_RUNNING_STATE_TEXT 1650
#define IDC_DEVICE_INFO_TAB 1787
