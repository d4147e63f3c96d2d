#pragma once
// What the program test and the layout probe it loads into the program agree
// on: the message that asks for a check and the file the findings go to.

#include <windows.h>

#include <string>

namespace program_test {

// Posted to the window to check; wParam is the request's number.
inline UINT LayoutProbeMessage()
{
    static const UINT message = ::RegisterWindowMessageW(L"Quadrelle layout probe");
    return message;
}

inline const char* const kLayoutProbeHookName = "LayoutProbeHook";

// The findings of request `number` of process `processId`, in `folder`:
// one finding a line, its fields window, control id, text and fault
// separated by tabs, UTF-8. The file appears whole.
inline std::wstring LayoutProbeFile(const std::wstring& folder, DWORD processId, WPARAM number)
{
    return folder + L"\\layout-probe-" + std::to_wstring(processId) + L"-" + std::to_wstring(number) + L".txt";
}

} // namespace program_test
