/*
 * Hooks a library into one thread of another process and creates the two named events that both
 * sides share. Send then asks the thread to hold, waits for its signal, runs the callback and lets
 * the thread go on.
 */
#include "HeldInput.h"

#include "HeldInputProtocol.h"

namespace held_input {

InputHold::InputHold(DWORD processId, DWORD threadId)
    : m_held(::CreateEventW(nullptr, FALSE, FALSE, HeldEventName(processId).c_str()))
    , m_goOn(::CreateEventW(nullptr, FALSE, FALSE, GoOnEventName(processId).c_str()))
{
    // SetWindowsHookExW needs the module that holds the procedure, so the library is loaded here
    // too and stays loaded until the destructor has removed the hook.
    m_library = ::LoadLibraryW(INPUT_HOLD_HOOK_LIBRARY);
    // Through the generic function pointer type: the hook's own type differs from FARPROC.
    const auto procedure =
        m_library ? reinterpret_cast<void (*)()>(::GetProcAddress(m_library, kHoldHookName)) : nullptr;
    if (procedure && m_held && m_goOn)
        m_hook = ::SetWindowsHookExW(WH_CALLWNDPROC, reinterpret_cast<HOOKPROC>(procedure), m_library, threadId);
    if (!m_hook)
        m_problem = "the input hold is not hooked in, error " + std::to_string(::GetLastError());
}

InputHold::~InputHold()
{
    if (m_hook)
        ::UnhookWindowsHookEx(m_hook);
    if (m_library)
        ::FreeLibrary(m_library);
    if (m_goOn)
        ::CloseHandle(m_goOn);
    if (m_held)
        ::CloseHandle(m_held);
}

bool InputHold::Send(HWND window, const std::function<void()>& send, DWORD timeoutMs, std::string* problem) const
{
    if (!m_hook) {
        *problem = m_problem;
        return false;
    }
    // A WH_CALLWNDPROC hook sees sent messages, not posted ones. SendMessageW would wait for the
    // held thread to answer; this call returns at once, so the wait below can begin.
    if (!::SendNotifyMessageW(window, HoldMessage(), 0, 0)) {
        *problem = "the window to hold is gone";
        return false;
    }
    const bool held = ::WaitForSingleObject(m_held, timeoutMs) == WAIT_OBJECT_0;
    if (held)
        send();
    else
        *problem = "the program does not hold still within " + std::to_string(timeoutMs) + " ms";
    // A thread that holds after all goes on at once.
    ::SetEvent(m_goOn);
    return held;
}

} // namespace held_input
