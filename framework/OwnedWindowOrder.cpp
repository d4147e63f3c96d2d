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
// after the focus has moved or a window was activated (a hook of each thread
// that makes framework windows sees it), each owned window of the focus's or
// the activated top-level window is made the topmost one in turn, from the
// lowest up.
constexpr UINT_PTR kRaiseTimer = 0x4F57;
// Late enough that the display's answer to the focus change has been taken:
// Wine handles what the display sent before it gives out a timer.
constexpr UINT kRaiseDelayMs = 10;
constexpr UINT kKeep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;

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

// The windows of this thread that `owner` owns, the topmost first.
std::vector<HWND> OwnedWindows(HWND owner, bool visibleOnly)
{
    struct Search {
        HWND owner;
        bool visibleOnly;
        std::vector<HWND> owned;
    } search{owner, visibleOnly, {}};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM found) {
            auto* s = reinterpret_cast<Search*>(found);
            if ((!s->visibleOnly || ::IsWindowVisible(window)) && ::GetWindow(window, GW_OWNER) == s->owner)
                s->owned.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.owned;
}

// The visible windows that stay above all others (an open menu, a dropped
// list, a tip), the lowest first, when they are all this thread's; none
// when another thread's window is among them, whose place this thread
// leaves alone.
std::vector<HWND> ThreadsTopmostWindows()
{
    std::vector<HWND> topmost;
    for (HWND window = ::GetTopWindow(nullptr); window && IsTopmost(window);
         window = ::GetWindow(window, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(window))
            continue;
        if (::GetWindowThreadProcessId(window, nullptr) != ::GetCurrentThreadId())
            return {};
        topmost.insert(topmost.begin(), window);
    }
    return topmost;
}

void SetOwner(HWND window, HWND owner)
{
    ::SetWindowLongPtrW(window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
}

// Moves `window` in the stacking order with `move` while its owned windows,
// which the system would move along above it, are let go.
template <typename Move>
void MoveAlone(HWND window, Move move)
{
    const std::vector<HWND> owned = OwnedWindows(window, false);
    for (HWND each : owned)
        SetOwner(each, nullptr);
    move();
    for (HWND each : owned)
        SetOwner(each, window);
}

void RaiseOwnedWindows(HWND owner, const std::vector<HWND>& owned, bool aboveTopmost);

// Makes `window` the topmost of the owner's windows, so that the display
// raises it too, and then its own owned windows above it. It must become the
// topmost from below: it is let go of its owner and put at the bottom first.
// While windows that stay above all others are shown, it becomes the topmost
// of all for a moment instead: the display raises it there and keeps it
// there as it goes back below them. It is let go of its owner for that too:
// Wine keeps the topmost mark of a window whose owner lies right below it.
void RaiseWithOwnedWindows(HWND window, HWND owner, bool aboveTopmost)
{
    if (!IsTopmost(window)) {
        MoveAlone(window, [&] {
            SetOwner(window, nullptr);
            if (aboveTopmost) {
                ::SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, kKeep);
                ::SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, kKeep);
                SetOwner(window, owner);
            } else {
                ::SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, kKeep);
                SetOwner(window, owner);
                ::SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, kKeep);
            }
        });
    }
    RaiseOwnedWindows(window, OwnedWindows(window, true), aboveTopmost);
}

// `owned`: the visible windows `owner` owns, the topmost first.
void RaiseOwnedWindows(HWND owner, const std::vector<HWND>& owned, bool aboveTopmost)
{
    // The lowest first, so that they keep their order among themselves.
    for (auto each = owned.rbegin(); each != owned.rend(); ++each)
        RaiseWithOwnedWindows(*each, owner, aboveTopmost);
}

void CALLBACK RaiseLater(HWND owner, UINT, UINT_PTR, DWORD)
{
    ::KillTimer(owner, kRaiseTimer);
    KeepOwnedWindowsAbove(owner);
}

// Every window that takes the focus counts, framework window or not, and
// every window activated: a dialog that keeps the focus itself takes none
// when it is activated again, and the display raises it all the same.
LRESULT CALLBACK RaiseAfterFocus(int code, WPARAM wParam, LPARAM lParam)
{
    if ((code == HCBT_SETFOCUS || code == HCBT_ACTIVATE) && wParam && !t_raising) {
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
    const std::vector<HWND> owned = OwnedWindows(owner, true);
    if (owned.empty())
        return;
    t_raising = true;
    const std::vector<HWND> topmost = ThreadsTopmostWindows();
    RaiseOwnedWindows(owner, owned, !topmost.empty());
    // The windows raised above all for a moment went back below those that
    // stay above all, but lie above them on the display: each of these
    // becomes the topmost of all in turn, from the lowest up, going below
    // them first so that the one on top moves too.
    for (HWND each : topmost) {
        MoveAlone(each, [each] {
            ::SetWindowPos(each, HWND_NOTOPMOST, 0, 0, 0, 0, kKeep);
            ::SetWindowPos(each, HWND_TOPMOST, 0, 0, 0, 0, kKeep);
        });
    }
    t_raising = false;
}

void WatchFocusForOwnedWindows()
{
    thread_local FocusHook hook;
    if (!hook.handle && DisplayRaisesFocusedWindows())
        hook.handle = ::SetWindowsHookExW(WH_CBT, &RaiseAfterFocus, nullptr, ::GetCurrentThreadId());
}

} // namespace afx_wnd_detail
