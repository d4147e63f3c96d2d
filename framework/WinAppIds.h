#pragma once
// Resource ids the application object reads; plain macros so that resource
// scripts can include this file.

// The application's name when its constructor got none.
#define AFX_IDS_APP_TITLE 0xE000
