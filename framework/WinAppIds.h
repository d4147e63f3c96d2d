#pragma once
// Resource ids the application object reads; plain macros so that resource
// scripts can include this file.

// The application's name when its constructor got none.
#define AFX_IDS_APP_TITLE 0xE000

// The Help command (F1 in a dialog, the Help button): routed to the
// application, which opens its help file.
#define ID_HELP 0xE146
