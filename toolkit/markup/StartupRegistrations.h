#pragma once
// What the toolkit registers before the program's entry point runs: the
// notification-sink message, the toolkit's clipboard formats and the
// markup types. Registrations that belong to other modules (the skin's and
// the hook manager's messages, the skin manager's and the resource
// manager's process-wide objects) run in those modules.

#include <windows.h>

// "KTKNotificationSinkMTOnEvent": three toolkit modules each keep their own
// copy; the same name gives the same identifier.
extern const UINT WM_KTKNOTIFICATIONSINKMT_ONEVENT[3];
// "Alpha Bitmap Image" and "Vantic ToolBar Image".
extern const UINT CF_KTKALPHABITMAPIMAGE;
extern const UINT CF_KTKTOOLBARIMAGE;

// Referring to this keeps the unit, and so its registrations, in a program:
// a unit of a static library that nothing refers to is left out.
extern const int KTKStartupRegistrations;
