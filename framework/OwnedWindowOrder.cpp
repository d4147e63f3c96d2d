// Owned windows kept above their owner.
#include <algorithm>
#include <utility>
#include <vector>

#include "framework/WndInternal.h"

namespace afx_wnd_detail {

namespace {

// Wine, drawing windows that no window manager handles, lets a click that
// activates an owner raise it above its owned windows: its X window goes on
// top, and the stacking of the windows is read back from the display a
// moment later, without any message. The owner's activation therefore also
// starts a few later checks.
constexpr UINT_PTR kCheckTimer = 0x4F57;
constexpr UINT kCheckIntervalMs = 50;
constexpr int kChecksAfterActivation = 20;

// The windows of this thread whose checks are still to come.
thread_local std::vector<std::pair<HWND, int>> t_checksLeft;

bool IsTopLevel(HWND window)
{
    return !(::GetWindowLongW(window, GWL_STYLE) & WS_CHILD);
}

// The visible top-level windows of the owner's thread, the topmost first.
std::vector<HWND> ThreadWindowsInOrder(HWND owner)
{
    std::vector<HWND> windows;
    ::EnumThreadWindows(
        ::GetWindowThreadProcessId(owner, nullptr),
        [](HWND window, LPARAM list) {
            if (::IsWindowVisible(window))
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

void CALLBACK CheckLater(HWND owner, UINT, UINT_PTR, DWORD)
{
    KeepOwnedWindowsAbove(owner);
    auto entry = std::find_if(t_checksLeft.begin(), t_checksLeft.end(),
                              [owner](const auto& checks) { return checks.first == owner; });
    if (entry == t_checksLeft.end() || --entry->second <= 0 || !::IsWindow(owner)) {
        ::KillTimer(owner, kCheckTimer);
        if (entry != t_checksLeft.end())
            t_checksLeft.erase(entry);
    }
}

} // namespace

void KeepOwnedWindowsAbove(HWND owner)
{
    if (!::IsWindowVisible(owner) || ::IsIconic(owner))
        return;
    const std::vector<HWND> windows = ThreadWindowsInOrder(owner);
    const auto at = std::find(windows.begin(), windows.end(), owner);
    if (at == windows.end())
        return;
    // Each goes right above the owner, the topmost first, so that they keep
    // their order among themselves.
    for (auto below = std::next(at); below != windows.end(); ++below) {
        if (::GetWindow(*below, GW_OWNER) != owner)
            continue;
        HWND above = ::GetWindow(owner, GW_HWNDPREV);
        if (!above || (::GetWindowLongW(above, GWL_EXSTYLE) & WS_EX_TOPMOST))
            above = HWND_TOP;
        ::SetWindowPos(*below, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void FollowOwnerStacking(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const bool activated = message == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE;
    const bool restacked =
        message == WM_WINDOWPOSCHANGED && !(reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_NOZORDER);
    if ((!activated && !restacked) || !::IsWindow(window) || !IsTopLevel(window))
        return;
    KeepOwnedWindowsAbove(window);
    if (!activated)
        return;
    auto entry = std::find_if(t_checksLeft.begin(), t_checksLeft.end(),
                              [window](const auto& checks) { return checks.first == window; });
    if (entry == t_checksLeft.end())
        t_checksLeft.emplace_back(window, kChecksAfterActivation);
    else
        entry->second = kChecksAfterActivation;
    ::SetTimer(window, kCheckTimer, kCheckIntervalMs, &CheckLater);
}

} // namespace afx_wnd_detail
