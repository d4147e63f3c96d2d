#pragma once
// The module's instance and resource handles, and the UI language the
// application selected. Strings and dialog templates are looked up in that
// language explicitly, never through the machine's locale.

#include <windows.h>

#include <string>

struct AFX_MODULE_STATE {
    HINSTANCE m_hCurrentInstanceHandle;
    HINSTANCE m_hCurrentResourceHandle;
};

// The process's single module state. Both handles start as the handle of the
// program file; the program entry and AfxSetResourceHandle may change them.
AFX_MODULE_STATE* AfxGetModuleState();

HINSTANCE AfxGetInstanceHandle();
// The full path of a module's file (the program file for null), however long.
std::wstring AfxGetModuleFilePath(HMODULE module = nullptr);
// The folder of the files the program keeps beside itself (settings,
// database, scenes, point files), with its trailing separator: the program
// file's folder, whatever the current directory (a file dialog moves that).
std::wstring AfxGetProgramFilesFolder();
// Keeps those files in `folder` instead (empty: the program file's folder
// again) and returns the folder it replaces; a test gives a program's files
// a folder of its own.
std::wstring AfxSetProgramFilesFolder(std::wstring folder);
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE resources);

// Until the application selects one (or after it selects 0), the user's
// default UI language is used.
void AfxSetUILanguage(LANGID language);
LANGID AfxGetUILanguage();

// Finds a resource in `language`; when it does not exist in that language,
// one in the same primary language, then a neutral one, then the first
// language the module has. Null when the module lacks the resource.
HRSRC AfxFindResourceInLanguage(HINSTANCE module, LPCWSTR name, LPCWSTR type, LANGID language);
// The same in the selected UI language.
HRSRC AfxFindUIResource(HINSTANCE module, LPCWSTR name, LPCWSTR type);

// The module holding a resource (or a non-empty string id): the resource
// handle first, then the instance handle. Null when neither holds it.
HINSTANCE AfxFindResourceHandle(LPCWSTR name, LPCWSTR type);
HINSTANCE AfxFindStringResourceHandle(UINT id);
