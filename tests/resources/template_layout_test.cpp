// Every dialog template and menu of the program, in English and in Chinese,
// as the program shows them: the templates created under the program's skin
// and fonts, then looked over by the layout check.
#include <gtest/gtest.h>

#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

#include "LayoutCheck.h"
#include "connection/ProgramSkin.h"
#include "framework/ModuleState.h"

namespace resources_test {
namespace {

// Creates each dialog template with a numeric id, once per language, and reports every finding of
// the layout check as a test failure. The menus get a narrower look: their item texts are searched
// for Chinese, in the English resources only. Both tests take their ids from the running module,
// so a new numbered dialog or menu is covered without an edit here. A global environment loads the
// skin before the first test.
constexpr LANGID kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
constexpr LANGID kChinese = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED);

// The callback must be a plain function pointer, so the lambda captures nothing and reaches the
// vector through the LONG_PTR argument.
template <typename Id>
std::vector<Id> ResourceIds(LPCWSTR type)
{
    std::vector<Id> ids;
    ::EnumResourceNamesW(
        nullptr, type,
        [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found) -> BOOL {
            // Resources named by a string have no number and are passed over.
            if (IS_INTRESOURCE(name))
                reinterpret_cast<std::vector<Id>*>(found)->push_back(static_cast<Id>(LOWORD(name)));
            // Returning FALSE would end the enumeration early.
            return TRUE;
        },
        reinterpret_cast<LONG_PTR>(&ids));
    return ids;
}

// Sets no texts and moves no controls, so the dialog stays as its template describes it.
INT_PTR CALLBACK QuietDialog(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG;
}

// The program skins every window from its start on.
class ProgramSkin : public testing::Environment {
public:
    void SetUp() override { LoadProgramSkin(::GetModuleHandleW(nullptr)); }
};

// The initializer registers the environment before main runs. GoogleTest owns the object and
// deletes it, so nothing here may.
[[maybe_unused]] testing::Environment* const s_programSkin = testing::AddGlobalTestEnvironment(new ProgramSkin);

struct LanguageCase {
    const char* name;
    LANGID language;
};

void PrintTo(const LanguageCase& c, std::ostream* os)
{
    *os << c.name;
}

class ProgramInLanguage : public testing::TestWithParam<LanguageCase> {
protected:
    // Labels a finding, for example "dialog 102 (English)". Every language but kEnglish is
    // labelled Chinese, so a third language needs a change here.
    std::wstring Name(const wchar_t* kind, UINT id) const
    {
        return std::wstring(kind) + L" " + std::to_wstring(id) +
               (GetParam().language == kEnglish ? L" (English)" : L" (Chinese)");
    }
};

TEST_P(ProgramInLanguage, DialogTemplatesShowEveryTextWholeAndEveryControlInPlace)
{
    const HMODULE module = ::GetModuleHandleW(nullptr);
    // Pages are child windows: they go on a host larger than any window.
    HWND host = ::CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 2400, 1600, nullptr, nullptr, nullptr, nullptr);
    layout_check::Options options;
    options.englishUi = GetParam().language == kEnglish;
    const auto templates = ResourceIds<UINT>(RT_DIALOG);
    // Without this, an enumeration that found nothing would pass with no dialog checked.
    ASSERT_FALSE(templates.empty());
    for (UINT id : templates) {
        HRSRC found = AfxFindResourceInLanguage(module, MAKEINTRESOURCEW(id), RT_DIALOG, GetParam().language);
        auto* dialogTemplate = static_cast<LPCDLGTEMPLATEW>(::LockResource(::LoadResource(module, found)));
        // Creating from the loaded template keeps the language chosen above; creating by id would
        // leave that choice to the system.
        HWND dialog = ::CreateDialogIndirectParamW(module, dialogTemplate, host, QuietDialog, 0);
        EXPECT_NE(nullptr, dialog) << "dialog " << id << " is not created";
        // One dialog that cannot be created is recorded as a failure, and the rest are still
        // checked.
        if (!dialog)
            continue;
        for (const auto& finding : layout_check::CheckWindow(dialog, Name(L"dialog", id), options))
            ADD_FAILURE() << layout_check::Describe(finding);
        ::DestroyWindow(dialog);
    }
    ::DestroyWindow(host);
}

// The Chinese item texts of a menu and its sub-menus.
void ChineseItems(HMENU menu, std::vector<std::wstring>& found)
{
    // Items are read by position because an entry that opens a sub-menu has no command id to ask
    // for.
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        wchar_t text[256] = {};
        ::GetMenuStringW(menu, i, text, 256, MF_BYPOSITION);
        if (layout_check::HasChinese(text))
            found.push_back(text);
        // GetSubMenu gives null for an ordinary item, which ends the recursion.
        if (HMENU sub = ::GetSubMenu(menu, i))
            ChineseItems(sub, found);
    }
}

TEST(EnglishProgram, MenusAreEnglish)
{
    const HMODULE module = ::GetModuleHandleW(nullptr);
    for (UINT id : ResourceIds<UINT>(RT_MENU)) {
        HRSRC found = AfxFindResourceInLanguage(module, MAKEINTRESOURCEW(id), RT_MENU, kEnglish);
        HMENU menu = ::LoadMenuIndirectW(::LockResource(::LoadResource(module, found)));
        std::vector<std::wstring> chinese;
        ChineseItems(menu, chinese);
        // Describe takes a finding, so one is put together here with only its text filled in.
        for (const auto& text : chinese)
            ADD_FAILURE() << "menu " << id << " item is Chinese in the English program: "
                          << layout_check::Describe({L"", 0, text, L""});
        ::DestroyMenu(menu);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ProgramInLanguage,
                         testing::Values(LanguageCase{"English", kEnglish}, LanguageCase{"Chinese", kChinese}),
                         [](const testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace resources_test
