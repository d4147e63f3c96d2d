// The program's entry. Nothing in the framework refers to it, so a program
// with its own main (a test program) does not link it; the program itself
// links with -municode -mwindows -Wl,-u,wWinMain, because the C runtime's
// reference to wWinMain comes after the framework library on the link line.

#include "framework/WinApp.h"

extern "C" int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previousInstance, LPWSTR commandLine, int showCommand)
{
    return AfxWinMain(instance, previousInstance, commandLine, showCommand);
}
