// The program's one application object. Compiled into the program only:
// test programs construct application objects of their own.

#include "core/QUADRELLEApp.h"

CQUADRELLEApp theApp;
