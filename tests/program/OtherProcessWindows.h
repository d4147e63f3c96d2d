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
// The text the window answers with: an edit's text, which it keeps apart.
std::wstring AnsweredText(HWND window);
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
// The rectangle of tab `index`, in the tab control's client coordinates;
// false when it cannot be read.
bool TabItemRect(HANDLE process, HWND tab, int index, RECT* rect);
// The rectangle of the text of the tree's root item `index`, in the tree's
// client coordinates; false when there is no such item.
bool TreeRootItemRect(HANDLE process, HWND tree, int index, RECT* rect);
// A left click on tab `index`; false when its rectangle cannot be read.
bool ClickTab(HANDLE process, HWND tab, int index);
// Clicks a button (BM_CLICK) as a person would; false when it does not answer.
bool ClickButton(HWND button);

// The message box's text and its button of id `id` (IDOK, IDYES, IDNO...).
bool IsMessageBox(HWND window);
std::wstring MessageBoxText(HWND box);
HWND MessageBoxButton(HWND box, int id);

} // namespace program_test
