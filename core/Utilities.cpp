/*
 * Resizes child windows, converts wide text to the ANSI code page and rounds numbers, without
 * shared state.
 */
#include "core/Utilities.h"

#include <cmath>

BOOL CALLBACK ResizeChildToRect(HWND child, LPARAM rect)
{
    const RECT* r = reinterpret_cast<const RECT*>(rect);
    ::SetWindowPos(child, nullptr, 0, 0, r->right - r->left, r->bottom - r->top,
                   SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    // TRUE lets a window enumeration go on to the next child.
    return TRUE;
}

std::string WideToAnsi(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    // This call only measures; the explicit length leaves out the terminator.
    const int bytes = ::WideCharToMultiByte(CP_ACP, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<size_t>(bytes), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, text.data(), size, result.data(), bytes, nullptr, nullptr);
    return result;
}

int RoundToInt(double x)
{
    // Halves go up: 2.5 gives 3, -2.5 gives -2.
    return static_cast<int>(std::floor(x + 0.5));
}
