// The hold hooked into another process's window thread by HeldInput: asked
// by the hold message, the thread takes no message until the test's input
// is in. Self-contained, as that process loads it.

#include <windows.h>

#include "HeldInputProtocol.h"

namespace {

// An event of the hold, closed with its owner.
class Event {
public:
    Event(DWORD access, const std::wstring& name)
        : m_event(::OpenEventW(access, FALSE, name.c_str()))
    {
    }
    ~Event()
    {
        if (m_event)
            ::CloseHandle(m_event);
    }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    HANDLE Get() const { return m_event; }

private:
    HANDLE m_event;
};

void HoldStill()
{
    const DWORD process = ::GetCurrentProcessId();
    const Event held(EVENT_MODIFY_STATE, held_input::HeldEventName(process));
    const Event goOn(SYNCHRONIZE, held_input::GoOnEventName(process));
    if (held.Get() && goOn.Get() && ::SetEvent(held.Get()))
        ::WaitForSingleObject(goOn.Get(), held_input::kHoldMs);
}

} // namespace

// A hook of the messages sent to the thread's windows: the hold message is
// seen in whatever message loop the thread runs, filtered or not.
extern "C" __declspec(dllexport) LRESULT CALLBACK InputHoldHook(int code, WPARAM sentByThisThread, LPARAM data)
{
    if (code == HC_ACTION && reinterpret_cast<const CWPSTRUCT*>(data)->message == held_input::HoldMessage())
        HoldStill();
    return ::CallNextHookEx(nullptr, code, sentByThisThread, data);
}
