/*
 * Finds controls below a window by id and class together, and recognises the correction window as
 * the common parent of an output tree and a feature tab strip.
 */
#include "ProgramWindows.h"

#include "OtherProcessWindows.h"

namespace program_test {

std::string Utf8(const std::wstring& text)
{
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(size > 0 ? size - 1 : 0, '\0');
    if (size > 1)
        ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), size, nullptr, nullptr);
    return out;
}

HWND ChildWithId(HWND parent, int id, const wchar_t* className)
{
    return FindDescendant(parent, [&](HWND window) {
        // The id alone would be ambiguous: 1669 is both the "About" button and the source tree.
        return ::GetDlgCtrlID(window) == id && ClassOf(window) == className;
    });
}

HWND CorrectionWindow(HWND main)
{
    HWND tree = FindDescendant(main, [](HWND w) {
        return ::GetDlgCtrlID(w) == kOutputTreeId && ClassOf(w) == L"SysTreeView32" &&
            ChildWithId(::GetParent(w), kFeatureTabId, L"SysTabControl32") != nullptr;
    });
    return tree ? ::GetParent(tree) : nullptr;
}

} // namespace program_test
