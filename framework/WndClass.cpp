// Window classes of framework windows. Classes are registered with
// DefWindowProc; the creation hook puts AfxWndProc in front of it.
#include "framework/Wnd.h"

#include <mutex>
#include <set>
#include <string>

#include "framework/ModuleState.h"

namespace {

// Registers window classes on demand and returns their names for use when creating windows. The
// public functions build or choose a name, and RegisterNamedClass looks it up in a shared set
// under this lock, registering with Windows only on first use. Each returned pointer refers to the
// string stored in that set.
std::mutex g_classLock;

std::set<std::wstring>& ClassNames()
{
    // Set nodes do not move when others are inserted, so c_str() pointers handed out earlier stay
    // valid.
    static std::set<std::wstring> names;
    return names;
}

LPCTSTR RegisterNamedClass(const std::wstring& name, UINT style, HCURSOR cursor, HBRUSH background, HICON icon)
{
    std::lock_guard<std::mutex> lock(g_classLock);
    auto [position, inserted] = ClassNames().insert(name);
    if (inserted) {
        WNDCLASSW wndClass{};
        wndClass.style = style;
        wndClass.lpfnWndProc = ::DefWindowProcW;
        wndClass.hInstance = AfxGetInstanceHandle();
        wndClass.hCursor = cursor;
        wndClass.hbrBackground = background;
        wndClass.hIcon = icon;
        wndClass.lpszClassName = position->c_str();
        if (!AfxRegisterClass(&wndClass)) {
            // Forgetting the name lets a later call try to register again instead of returning an
            // unregistered class.
            ClassNames().erase(position);
            return nullptr;
        }
    }
    return position->c_str();
}

} // namespace

BOOL AfxRegisterClass(WNDCLASS* lpWndClass)
{
    // A class that already exists counts as success; its attributes are not compared.
    WNDCLASSW existing{};
    if (::GetClassInfoW(lpWndClass->hInstance, lpWndClass->lpszClassName, &existing))
        return TRUE;
    return ::RegisterClassW(lpWndClass) != 0;
}

LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    // The name encodes the arguments, so equal requests share one class and different ones cannot
    // collide.
    wchar_t name[96];
    if (!hCursor && !hbrBackground && !hIcon)
        swprintf(name, 96, L"Afx:%p:%x", static_cast<void*>(AfxGetInstanceHandle()), nClassStyle);
    else
        swprintf(name, 96, L"Afx:%p:%x:%p:%p:%p", static_cast<void*>(AfxGetInstanceHandle()), nClassStyle,
                 static_cast<void*>(hCursor), static_cast<void*>(hbrBackground), static_cast<void*>(hIcon));
    return RegisterNamedClass(name, nClassStyle, hCursor, hbrBackground, hIcon);
}

LPCTSTR AfxGetDefaultWndClass()
{
    return RegisterNamedClass(L"AfxWnd", CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursorW(nullptr, IDC_ARROW),
                              nullptr, nullptr);
}

LPCTSTR AfxGetViewWndClass()
{
    return RegisterNamedClass(L"AfxFrameOrView", CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                              ::LoadCursorW(nullptr, IDC_ARROW),
                              reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)), nullptr);
}
