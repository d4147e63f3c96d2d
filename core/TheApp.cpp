// The program's one application object. Compiled into the program only:
// test programs construct application objects of their own.

#include "browser/BrowserApp.h"
#include "connection/ProgramSkin.h"
#include "connection/T610MainDlg.h"
#include "core/QUADRELLEApp.h"

CQUADRELLEApp theApp;

namespace {
const bool s_mainWindowInstalled = (SetMainWindowRunner(&RunOuterMainWindow), true);
const bool s_browserAppInstalled = (SetBrowserAppFactory(&CreateBrowserApp), true);
const bool s_skinInstalled = (SetSkinLoader(&LoadProgramSkin), true);
}
