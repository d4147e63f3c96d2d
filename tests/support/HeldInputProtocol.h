#pragma once
// What a walk test and the hold hook it hooks into another process's window
// thread agree on (HeldInput.h says why the thread holds still): the message
// that asks the thread to hold, and the two events of the hold, named after
// the held process: set by the thread once it holds, and by the test once
// its input is in.

#include <windows.h>

#include <string>

namespace held_input {

// Sent without waiting to a window of the hooked thread.
inline UINT HoldMessage()
{
    static const UINT message = ::RegisterWindowMessageW(L"Quadrelle input hold");
    return message;
}

inline const char* const kHoldHookName = "InputHoldHook";

// A thread whose test has gone takes messages again after this.
constexpr DWORD kHoldMs = 60000;

inline std::wstring HeldEventName(DWORD processId)
{
    return L"QuadrelleInputHeld." + std::to_wstring(processId);
}

inline std::wstring GoOnEventName(DWORD processId)
{
    return L"QuadrelleInputGoOn." + std::to_wstring(processId);
}

} // namespace held_input
