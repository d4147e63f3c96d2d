/*
 * Builds the text an edit would hold after a keystroke and tests its number against a range,
 * without changing the edit.
 */
#include "blend/TypedValueFilter.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

constexpr int kMaxTextLength = 99;

} // namespace

bool IsTypedValueInRange(HWND edit, int minimum, int maximum, wchar_t character)
{
    wchar_t buffer[kMaxTextLength + 1] = {};
    ::GetWindowTextW(edit, buffer, kMaxTextLength + 1);
    std::wstring text = buffer;
    DWORD start = 0, end = 0;
    ::SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // Text beyond 99 characters is cut off, so the selection is limited to what was read; replace
    // throws on a start past the end.
    start = std::min<DWORD>(start, static_cast<DWORD>(text.size()));
    end = std::min<DWORD>(std::max(start, end), static_cast<DWORD>(text.size()));
    text.replace(start, end - start, 1, character);
    const int value = static_cast<int>(std::wcstol(text.c_str(), nullptr, 10));
    return value >= minimum && value <= maximum;
}
