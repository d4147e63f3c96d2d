// Owned windows kept above their owner.
#include <vector>

#include "framework/WndInternal.h"

namespace afx_wnd_detail {

namespace {

// Wine, drawing windows that no window manager handles, raises a window's X
// window to the top of the display whenever the keyboard focus goes into it,
// above its owned windows, and leaves the system's order of the windows as
// it was or makes it follow the display a moment later. Its display follows
// the system's order only where a window becomes the topmost one there. So
// after the focus has moved (a hook of each thread that makes framework
// windows sees it), each owned window of the focus's top-level window is
// made the topmost one in turn, from the lowest up.
constexpr UINT_PTR kRaiseTimer = 0x4F57;
// Late enough that the display's answer to the focus change has been taken:
// Wine handles what the display sent before it gives out a timer.
constexpr UINT kRaiseDelayMs = 10;

thread_local bool t_raising = false;

// Windows keeps owned windows above their owner itself.
bool DisplayRaisesFocusedWindows()
{
    static const bool wine = ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    return wine;
}

bool IsTopmost(HWND window)
{
    return (::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

// The visible windows of this thread that `owner` owns, the topmost first.
std::vector<HWND> VisibleOwnedWindows(HWND owner)
{
    struct Search {
        HWND owner;
        std::vector<HWND> owned;
    } search{owner, {}};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM found) {
            auto* s = reinterpret_cast<Search*>(found);
            if (::IsWindowVisible(window) && ::GetWindow(window, GW_OWNER) == s->owner)
                s->owned.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.owned;
}

void RaiseOwnedWindows(HWND owner);

void SetOwner(HWND window, HWND owner)
{
    ::SetWindowLongPtrW(window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
}

// Makes `window` the topmost of the owner's windows, so that the display
// raises it too, and then its own owned windows above it. It must become the
// topmost from below: it is let go of its owner and put at the bottom first,
// and its owned windows, which would otherwise go above it, are let go
// meanwhile.
void RaiseWithOwnedWindows(HWND window, HWND owner)
{
    if (!IsTopmost(window)) {
        constexpr UINT kKeep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
        const std::vector<HWND> owned = VisibleOwnedWindows(window);
        for (HWND each : owned)
            SetOwner(each, nullptr);
        SetOwner(window, nullptr);
        ::SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, kKeep);
        SetOwner(window, owner);
        ::SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, kKeep);
        for (HWND each : owned)
            SetOwner(each, window);
    }
    RaiseOwnedWindows(window);
}

void RaiseOwnedWindows(HWND owner)
{
    const std::vector<HWND> owned = VisibleOwnedWindows(owner);
    // The lowest first, so that they keep their order among themselves.
    for (auto each = owned.rbegin(); each != owned.rend(); ++each)
        RaiseWithOwnedWindows(*each, owner);
}

void CALLBACK RaiseLater(HWND owner, UINT, UINT_PTR, DWORD)
{
    ::KillTimer(owner, kRaiseTimer);
    KeepOwnedWindowsAbove(owner);
}

// Every window that takes the focus counts, framework window or not.
LRESULT CALLBACK RaiseAfterFocus(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_SETFOCUS && wParam && !t_raising) {
        const HWND root = ::GetAncestor(reinterpret_cast<HWND>(wParam), GA_ROOT);
        if (root && ::GetWindowThreadProcessId(root, nullptr) == ::GetCurrentThreadId())
            ::SetTimer(root, kRaiseTimer, kRaiseDelayMs, &RaiseLater);
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// The thread's focus hook, taken off as the thread ends.
struct FocusHook {
    HHOOK handle = nullptr;
    ~FocusHook()
    {
        if (handle)
            ::UnhookWindowsHookEx(handle);
    }
};

} // namespace

void KeepOwnedWindowsAbove(HWND owner)
{
    if (t_raising || !::IsWindowVisible(owner) || ::IsIconic(owner))
        return;
    t_raising = true;
    RaiseOwnedWindows(owner);
    t_raising = false;
}

void WatchFocusForOwnedWindows()
{
    thread_local FocusHook hook;
    if (!hook.handle && DisplayRaisesFocusedWindows())
        hook.handle = ::SetWindowsHookExW(WH_CBT, &RaiseAfterFocus, nullptr, ::GetCurrentThreadId());
}

} // namespace afx_wnd_detail
