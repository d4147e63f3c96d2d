/*
 * Builds INPUT records for the pointer and the keys and hands them to the system with SendInput.
 * Each gesture is one list in the order a hand would make it, passed in a single call so that no
 * other input falls between its steps. Nothing here waits, so an effect shows only once the
 * receiving thread has handled its messages.
 */
#include "RealInput.h"

#include <vector>

namespace real_input {

namespace {

void Send(std::vector<INPUT> inputs)
{
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// The pointer moved to `screen` when `flags` holds MOUSEEVENTF_MOVE.
INPUT Mouse(DWORD flags, POINT screen = {})
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    if (flags & MOUSEEVENTF_MOVE) {
        input.mi.dwFlags |= MOUSEEVENTF_ABSOLUTE;
        // Absolute positions run from 0 to 65535 across the primary screen, whatever its size.
        // With a width of 1920, x = 1919 gives 65535 and x = 960 gives 960 * 65535 / 1919 = 32784.
        input.mi.dx = screen.x * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1);
        input.mi.dy = screen.y * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1);
    }
    return input;
}

INPUT Key(WORD key, bool up)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

GUITHREADINFO ThreadInfoOf(HWND window)
{
    GUITHREADINFO info{};
    // GetGUIThreadInfo fails unless the size is set; the zeroed structure then yields null
    // handles.
    info.cbSize = sizeof info;
    ::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info);
    return info;
}

} // namespace

void MoveTo(POINT screen)
{
    Send({Mouse(MOUSEEVENTF_MOVE, screen)});
}

void ClickAt(POINT screen)
{
    Send({Mouse(MOUSEEVENTF_MOVE, screen), Mouse(MOUSEEVENTF_LEFTDOWN), Mouse(MOUSEEVENTF_LEFTUP)});
}

void DoubleClickAt(POINT screen)
{
    Send({Mouse(MOUSEEVENTF_MOVE, screen), Mouse(MOUSEEVENTF_LEFTDOWN), Mouse(MOUSEEVENTF_LEFTUP),
          Mouse(MOUSEEVENTF_LEFTDOWN), Mouse(MOUSEEVENTF_LEFTUP)});
}

void RightClickAt(POINT screen)
{
    Send({Mouse(MOUSEEVENTF_MOVE, screen), Mouse(MOUSEEVENTF_RIGHTDOWN), Mouse(MOUSEEVENTF_RIGHTUP)});
}

void PressAndSlideOff(POINT press, POINT release)
{
    Send({Mouse(MOUSEEVENTF_MOVE, press), Mouse(MOUSEEVENTF_LEFTDOWN), Mouse(MOUSEEVENTF_MOVE, release),
          Mouse(MOUSEEVENTF_LEFTUP)});
}

void PressLeftAt(POINT screen)
{
    Send({Mouse(MOUSEEVENTF_MOVE, screen), Mouse(MOUSEEVENTF_LEFTDOWN)});
}

void ReleaseLeft()
{
    Send({Mouse(MOUSEEVENTF_LEFTUP)});
}

void PressKey(WORD key)
{
    Send({Key(key, false), Key(key, true)});
}

void PressKeyWith(WORD modifier, WORD key)
{
    // Let go in the reverse order, so the modifier is down for both events of the key.
    Send({Key(modifier, false), Key(key, false), Key(key, true), Key(modifier, true)});
}

void PressKeyWith(WORD modifier, WORD secondModifier, WORD key)
{
    Send({Key(modifier, false), Key(secondModifier, false), Key(key, false), Key(key, true),
          Key(secondModifier, true), Key(modifier, true)});
}

POINT OnScreen(HWND window, POINT client)
{
    ::ClientToScreen(window, &client);
    return client;
}

POINT CentreOf(HWND window)
{
    RECT rect{};
    ::GetWindowRect(window, &rect);
    // Edges from 100 to 300 give 200.
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

HWND FocusOfThreadOf(HWND window)
{
    return ThreadInfoOf(window).hwndFocus;
}

HWND ActiveOfThreadOf(HWND window)
{
    return ThreadInfoOf(window).hwndActive;
}

} // namespace real_input
