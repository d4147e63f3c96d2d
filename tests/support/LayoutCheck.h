#pragma once
// The layout check an operator's eye does: texts that do not fit their
// control (labels, buttons, owner-drawn buttons, tab items, tree items, the
// chosen text of a combo box and the items of its list), controls that
// overlap or leave their parent, group boxes whose inside nobody paints,
// characters the control's font cannot draw, and Chinese texts in the
// English windows.

#include <windows.h>

#include <set>
#include <string>
#include <vector>

namespace layout_check {

struct Finding {
    std::wstring window; // which window, as the caller named it
    int controlId;
    std::wstring text;
    std::wstring fault;
};

// One line: window, control id, fault and text.
std::string Describe(const Finding& finding);

struct Options {
    // Chinese texts are a finding unless the window is Chinese or the text is
    // one of the allowed ones.
    bool englishUi = true;
    std::set<std::wstring> allowedChinese;
};

// Checks the window and, below it, every visible child dialog.
std::vector<Finding> CheckWindow(HWND window, const std::wstring& name, const Options& options);

bool HasChinese(const std::wstring& text);

} // namespace layout_check
