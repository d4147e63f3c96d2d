#pragma once
// Windows of another process, read and driven from outside as an operator's
// tools would: texts, the items of tab and tree controls (whose messages
// take pointers, so their buffers live in the other process), clicks.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace program_test {

std::wstring ClassOf(HWND window);
// The window's text as the window keeps it.
std::wstring TextOf(HWND window);
// A button or tab text without its mnemonic marks.
std::wstring WithoutMnemonic(std::wstring text);

// Every window below `parent`, depth first.
std::vector<HWND> Descendants(HWND parent);
HWND FindDescendant(HWND parent, const std::function<bool(HWND)>& match);

// The texts of a tab control's tabs, in order.
std::vector<std::wstring> TabTexts(HANDLE process, HWND tab);
// A tree control's items depth first; each level below the roots is
// indented by two blanks.
std::vector<std::wstring> TreeTexts(HANDLE process, HWND tree);
// A left click on tab `index`; false when its rectangle cannot be read.
bool ClickTab(HANDLE process, HWND tab, int index);
// Clicks a button (BM_CLICK) as a person would; false when it does not answer.
bool ClickButton(HWND button);

// The message box's text and its button of id `id` (IDOK, IDYES, IDNO...).
bool IsMessageBox(HWND window);
std::wstring MessageBoxText(HWND box);
HWND MessageBoxButton(HWND box, int id);

} // namespace program_test
