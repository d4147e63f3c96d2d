#pragma once
// The program's own windows as an operator finds them: the main window by its
// title, its tab strips, the correction window and its output tree.

#include <windows.h>

#include <string>

namespace program_test {

constexpr int kMainTabId = 1787;
constexpr int kFeatureTabId = 1044;
constexpr int kOutputTreeId = 1777;
constexpr int kConnectButtonId = 1232;
// The launcher strips' "About" and "refresh" buttons.
constexpr int kAboutButtonId = 1669;
constexpr int kRefreshButtonId = 1668;
// The correction window's clock table button.
constexpr int kClockButtonId = 1668;

inline const wchar_t* const kMainTitle = L"Projection Fusion Control Software";
inline const wchar_t* const kAdministratorQuestion = L"does not have administrator privileges";

std::string Utf8(const std::wstring& text);

// The first window below `parent` of id `id` and class `className`.
HWND ChildWithId(HWND parent, int id, const wchar_t* className);
// The correction window below the main window (its output tree beside its
// feature tabs); null when there is none.
HWND CorrectionWindow(HWND main);

} // namespace program_test
