// The English controls that name one act name it with one word, and say
// what they do: the correction window's curing buttons as the output strip
// names them, the warp table manager's store choice, the blend band page's
// way to the curve editor.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "framework/ModuleState.h"
#include "resources/blend_ids.h"
#include "resources/geometry_ids.h"
#include "resources/mainwin_ids.h"

namespace control_wording_test {
namespace {

constexpr LANGID kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
constexpr LANGID kChinese = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED);

INT_PTR CALLBACK QuietDialog(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG;
}

// The text control `control` of template `dialog` in `language` is created with.
std::wstring TemplateText(UINT dialog, int control, LANGID language)
{
    const HMODULE module = ::GetModuleHandleW(nullptr);
    HRSRC found = AfxFindResourceInLanguage(module, MAKEINTRESOURCEW(dialog), RT_DIALOG, language);
    auto* dialogTemplate = static_cast<LPCDLGTEMPLATEW>(::LockResource(::LoadResource(module, found)));
    HWND host = ::CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 2400, 1600, nullptr, nullptr, nullptr, nullptr);
    HWND window = ::CreateDialogIndirectParamW(module, dialogTemplate, host, QuietDialog, 0);
    wchar_t text[256] = {};
    ::GetDlgItemTextW(window, control, text, 256);
    ::DestroyWindow(window);
    ::DestroyWindow(host);
    return text;
}

struct WordingCase {
    const char* name;
    UINT dialog;
    int control;
    const wchar_t* text;
    LANGID language = kEnglish;
};

class ControlWording : public testing::TestWithParam<WordingCase> {};

TEST_P(ControlWording, NamesTheAct)
{
    EXPECT_EQ(GetParam().text, TemplateText(GetParam().dialog, GetParam().control, GetParam().language));
}

INSTANTIATE_TEST_SUITE_P(
    English, ControlWording,
    testing::Values(
        // The output strip's "Solidify current output" and "Solidify all outputs".
        WordingCase{"CureTheCurrentOutput", IDD_QUADRELLE_DIALOG, IDC_CURE_CURRENT, L"Solidify output"},
        WordingCase{"CureAllOutputs", IDD_QUADRELLE_DIALOG, IDC_CURE_ALL, L"Solidify all"},
        WordingCase{"StoreInATable", IDD_WARP_TABLE_MANAGER, IDC_WARP_STORE, L"Store in"},
        WordingCase{"OpenTheCurveEditor", IDD_BLEND, IDC_BLEND_ADVANCED, L"Advanced>>"},
        // The Chinese program keeps its own name for the curve editor button.
        WordingCase{"OpenTheCurveEditorInChinese", IDD_BLEND, IDC_BLEND_ADVANCED, L"高级>>", kChinese}),
    [](const testing::TestParamInfo<WordingCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace control_wording_test
