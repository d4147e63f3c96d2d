#pragma once
// Small helpers shared by several subsystems.

#include <windows.h>

#include <string>

#include "framework/String.h"

// Fills SpliceModeResolutions with the resolutions each splice mode allows;
// calling it again leaves the same table.
void InitSpliceModeResolutions();

// Folder of the running program file in UTF-8, without a trailing separator.
std::string GetExeDirectory();

// EnumChildWindows callback: `rect` is a const RECT*. Gives the child the
// rectangle's size without moving, activating or reordering it.
BOOL CALLBACK ResizeChildToRect(HWND child, LPARAM rect);

// Converts with the system's ANSI code page; characters it lacks become its
// default character.
std::string WideToAnsi(const std::wstring& text);

// The largest integer not above x + 0.5 (2.5 gives 3, -2.5 gives -2).
int RoundToInt(double x);

// The first n from 1 for which no file or folder named `path` with n before
// its four-character extension exists ("%02d", plain from 100 on).
int MakeFreeNumberedFileName(CString path);

// folder + "\" + name, without doubling a backslash the folder ends with.
CString JoinPath(CString folder, CString name);
