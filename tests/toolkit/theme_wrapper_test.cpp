// The visual-style wrapper: fallbacks without the library or a function,
// exceptions turned into fallbacks, reloading after the module changed, the
// ready test and the composition wrapper.
#include <gtest/gtest.h>

#include <windows.h>
#include <uxtheme.h>

#include <functional>
#include <string>

#include "toolkit/foundation/DwmApiWrapper.h"
#include "toolkit/foundation/WinThemeWrapper.h"
#include "toolkit/foundation/WindowsVersion.h"

namespace {

using Table = CKTKWinThemeFunctionTable;

// The major version is in the high word and the minor in the low one, so 5.82 is 0x00050052 and
// compares as less than 6.0, 0x00060000.
constexpr DWORD kComCtl5 = MAKELONG(82, 5);
constexpr DWORD kComCtl6 = MAKELONG(0, 6);
constexpr wchar_t kTestModule[] = L"toolkit_test_module.dll";

// A wrapper call and the value it must give when no library function is there. LONG_PTR is wide
// enough for the HRESULT, BOOL and handle results, so one table can hold them together.
struct FallbackCase {
    const char* name;
    std::function<LONG_PTR(CKTKWinThemeWrapper&)> call;
    LONG_PTR fallback;
};

class ThemeWrapperWithoutLibrary : public testing::TestWithParam<FallbackCase> {};

TEST_P(ThemeWrapperWithoutLibrary, GivesTheFallback)
{
    // The table gets no module, so its calls find no function to pass on to. FALSE turns reloading
    // off; otherwise the wrapper could move the table to the real library.
    CKTKWinThemeWrapper wrapper(FALSE, new Table(nullptr, kComCtl6));
    EXPECT_EQ(GetParam().call(wrapper), GetParam().fallback);
}

// A global because the lambdas below capture nothing, and not const because some calls take a
// pointer to a writable rectangle.
RECT g_rect{0, 0, 10, 10};

INSTANTIATE_TEST_SUITE_P(ThemeWrapper, ThemeWrapperWithoutLibrary, testing::Values(
    FallbackCase{"DrawThemeBackground",
                 [](CKTKWinThemeWrapper& w) { return LONG_PTR(w.DrawThemeBackground(nullptr, 1, 1, &g_rect, nullptr)); },
                 E_FAIL},
    FallbackCase{"DrawThemeTextEx",
                 [](CKTKWinThemeWrapper& w) {
                     return LONG_PTR(w.DrawThemeTextEx(nullptr, 1, 1, L"x", 1, 0, &g_rect, nullptr));
                 },
                 E_FAIL},
    FallbackCase{"GetThemeColor",
                 [](CKTKWinThemeWrapper& w) {
                     COLORREF color = 0;
                     return LONG_PTR(w.GetThemeColor(0, 0, 3801, &color));
                 },
                 E_FAIL},
    FallbackCase{"GetThemeInt",
                 [](CKTKWinThemeWrapper& w) {
                     int value = 0;
                     return LONG_PTR(w.GetThemeInt(0, 0, 1, &value));
                 },
                 E_FAIL},
    FallbackCase{"GetThemeSysBool", [](CKTKWinThemeWrapper& w) { return LONG_PTR(w.GetThemeSysBool(1)); }, FALSE},
    FallbackCase{"BeginBufferedPaint",
                 [](CKTKWinThemeWrapper& w) {
                     HDC dc = nullptr;
                     return reinterpret_cast<LONG_PTR>(
                         w.BeginBufferedPaint(nullptr, &g_rect, BPBF_COMPATIBLEBITMAP, nullptr, &dc));
                 },
                 0},
    FallbackCase{"GetCurrentThemeName",
                 [](CKTKWinThemeWrapper& w) {
                     wchar_t file[260], color[260], size[260];
                     return LONG_PTR(w.GetCurrentThemeName(file, 260, color, 260, size, 260));
                 },
                 E_FAIL},
    FallbackCase{"IsThemeActive", [](CKTKWinThemeWrapper& w) { return LONG_PTR(w.IsThemeActive()); }, FALSE},
    FallbackCase{"IsAppThemed", [](CKTKWinThemeWrapper& w) { return LONG_PTR(w.IsAppThemed()); }, FALSE},
    FallbackCase{"IsThemeReady", [](CKTKWinThemeWrapper& w) { return LONG_PTR(w.IsThemeReady()); }, FALSE},
    FallbackCase{"OpenThemeData",
                 [](CKTKWinThemeWrapper& w) {
                     // The call's outcome is read from the wrapper, which keeps the handle as its
                     // own state.
                     w.OpenThemeData(nullptr, L"BUTTON");
                     return reinterpret_cast<LONG_PTR>(w.GetThemeHandle());
                 },
                 0}),
    [](const testing::TestParamInfo<FallbackCase>& info) { return std::string(info.param.name); });

// Stand-ins for library functions, filled into a table's slots.
BOOL WINAPI AlwaysTrue()
{
    return TRUE;
}
// Returns a handle that is not null but leads nowhere. It can only be compared and handed to the
// other fakes, never to the real library.
HTHEME WINAPI OpenFakeTheme(HWND, LPCWSTR)
{
    return reinterpret_cast<HTHEME>(static_cast<ULONG_PTR>(0x5150));
}
int g_closed = 0;
HRESULT WINAPI CloseFakeTheme(HTHEME)
{
    ++g_closed;
    return S_OK;
}
BOOL WINAPI ThrowingSysBool(HTHEME, int)
{
    throw std::runtime_error("failure inside the library");
}
// The colour reveals which handle the wrapper passed on: red for an open theme and blue for null.
HRESULT WINAPI RedThemeColor(HTHEME theme, int, int, int, COLORREF* color)
{
    *color = theme ? RGB(255, 0, 0) : RGB(0, 0, 255);
    return S_OK;
}

// The fake library answers TRUE throughout, so the changing result comes from the wrapper: it
// reports a themed application only while it holds an open handle.
TEST(ThemeWrapper, AppThemedOnlyWithOpenThemeData)
{
    Table* table = new Table(nullptr, kComCtl6);
    table->SetFunction(Table::fnIsAppThemed, reinterpret_cast<void*>(&AlwaysTrue));
    table->SetFunction(Table::fnOpenThemeData, reinterpret_cast<void*>(&OpenFakeTheme));
    table->SetFunction(Table::fnCloseThemeData, reinterpret_cast<void*>(&CloseFakeTheme));
    CKTKWinThemeWrapper wrapper(FALSE, table);
    EXPECT_FALSE(wrapper.IsAppThemed());
    wrapper.OpenThemeData(nullptr, L"TREEVIEW");
    EXPECT_TRUE(wrapper.IsAppThemed());
    wrapper.CloseThemeData();
    EXPECT_FALSE(wrapper.IsAppThemed());
}

// Follows one wrapper's handle: opening stores it, colour calls receive it, and opening another
// class closes the old one first.
TEST(ThemeWrapper, ThemeDataIsPassedAndClosed)
{
    g_closed = 0;
    {
        Table* table = new Table(nullptr, kComCtl6);
        table->SetFunction(Table::fnOpenThemeData, reinterpret_cast<void*>(&OpenFakeTheme));
        table->SetFunction(Table::fnCloseThemeData, reinterpret_cast<void*>(&CloseFakeTheme));
        table->SetFunction(Table::fnGetThemeColor, reinterpret_cast<void*>(&RedThemeColor));
        CKTKWinThemeWrapper wrapper(FALSE, table);
        wrapper.OpenThemeData(nullptr, L"TREEVIEW");
        COLORREF color = 0;
        EXPECT_EQ(wrapper.GetThemeColor(0, 0, 3801, &color), S_OK);
        // Red means that the stored handle reached the function, not null.
        EXPECT_EQ(color, RGB(255, 0, 0));
        wrapper.OpenThemeData(nullptr, L"BUTTON");
        EXPECT_EQ(g_closed, 1);
    }
    // The second close comes from the wrapper's destructor at the end of the inner scope.
    EXPECT_EQ(g_closed, 2);
}

// The exception is caught inside the wrapper, so the caller sees the same FALSE as with a function
// that is not there.
TEST(ThemeWrapper, ExceptionInTheLibraryGivesTheFallback)
{
    Table* table = new Table(nullptr, kComCtl6);
    table->SetFunction(Table::fnGetThemeSysBool, reinterpret_cast<void*>(&ThrowingSysBool));
    CKTKWinThemeWrapper wrapper(FALSE, table);
    EXPECT_FALSE(wrapper.GetThemeSysBool(1));
}

// One combination of theme state, module and common controls version, with the answer expected
// from IsThemeReady.
struct ReadyCase {
    const char* name;
    BOOL active;
    HMODULE module;
    DWORD comCtlVersion;
    BOOL ready;
};

class ThemeReady : public testing::TestWithParam<ReadyCase> {};

TEST_P(ThemeReady, NeedsAnActiveThemeAndNewCommonControlsOrTheSkin)
{
    Table* table = new Table(GetParam().module, GetParam().comCtlVersion);
    if (GetParam().active)
        table->SetFunction(Table::fnIsThemeActive, reinterpret_cast<void*>(&AlwaysTrue));
    CKTKWinThemeWrapper wrapper(FALSE, table);
    EXPECT_EQ(wrapper.IsThemeReady(), GetParam().ready);
}

// An active theme is needed in every case. Version 6 of the common controls is needed too, unless
// the table's module is the skin's, which makes version 5 enough.
INSTANTIATE_TEST_SUITE_P(ThemeWrapper, ThemeReady, testing::Values(
    ReadyCase{"ActiveWithCommonControls5", TRUE, nullptr, kComCtl5, FALSE},
    ReadyCase{"ActiveWithCommonControls6", TRUE, nullptr, kComCtl6, TRUE},
    ReadyCase{"ActiveUnderTheSkin", TRUE, KTK_SKIN_THEME_MODULE, kComCtl5, TRUE},
    ReadyCase{"InactiveWithCommonControls6", FALSE, nullptr, kComCtl6, FALSE}),
    [](const testing::TestParamInfo<ReadyCase>& info) { return std::string(info.param.name); });

// The buffers start empty, so a call that fails without writing gives an empty name. The result
// code is returned separately through the pointer.
std::wstring ThemeFileName(CKTKWinThemeWrapper& wrapper, HRESULT* result)
{
    wchar_t file[260] = L"", color[260] = L"", size[260] = L"";
    *result = wrapper.GetCurrentThemeName(file, 260, color, 260, size, 260);
    return file;
}

// Keeps the test library loaded for the length of a test. Wrappers are locals of the test body, so
// they are gone before TearDown releases the library.
class ThemeReload : public testing::Test {
protected:
    void SetUp() override
    {
        m_module = ::LoadLibraryW(kTestModule);
        ASSERT_NE(m_module, nullptr);
    }
    void TearDown() override { ::FreeLibrary(m_module); }

    HMODULE m_module = nullptr;
};

TEST_F(ThemeReload, WithoutReloadingTheFirstModuleStays)
{
    CKTKWinThemeWrapper wrapper(FALSE, new Table(m_module, kComCtl6));
    HRESULT result = E_FAIL;
    EXPECT_EQ(ThemeFileName(wrapper, &result), L"C:\\TestThemes\\TestModule.msstyles");
    EXPECT_EQ(result, S_OK);
    EXPECT_TRUE(wrapper.IsThemeActive());
    EXPECT_EQ(wrapper.GetFunctionTable()->GetModule(), m_module);
}

// The table starts on the test library, but with reloading on the call first moves it to the
// module loaded as UXTHEME.DLL. The test library's theme name must therefore not appear.
TEST_F(ThemeReload, ReloadingFollowsTheModuleLoadedUnderTheLibraryName)
{
    CKTKWinThemeWrapper wrapper(TRUE, new Table(m_module, kComCtl6));
    HRESULT result = E_FAIL;
    EXPECT_NE(ThemeFileName(wrapper, &result), L"C:\\TestThemes\\TestModule.msstyles");
    EXPECT_EQ(wrapper.GetFunctionTable()->GetModule(), ::GetModuleHandleA("UXTHEME.DLL"));
}

// Handles open in two wrappers over the shared table when it moves on to
// another module (as it does for the first wrapper to notice the skin come
// or go): each is closed by the module that opened it, and no call of the
// new module gets it.
int g_closedByOther = 0;
HRESULT WINAPI CloseOtherTheme(HTHEME)
{
    ++g_closedByOther;
    return S_OK;
}

// Both wrappers reload and share one table, so a change of module reaches each while it still
// holds a handle from the old one. The two close functions count separately to show which of them
// got the handle.
TEST_F(ThemeReload, EachHandleIsClosedByTheModuleThatOpenedIt)
{
    g_closed = 0;
    g_closedByOther = 0;
    CKTKWinThemeWrapper first(TRUE);
    CKTKWinThemeWrapper second(TRUE);
    Table* shared = first.GetFunctionTable();
    ASSERT_EQ(second.GetFunctionTable(), shared);
    shared->Reset(::GetModuleHandleA("UXTHEME.DLL"));
    // The fakes go in after the Reset, so they belong to the module set there. Both handles below
    // are opened, and must be closed, through them.
    shared->SetFunction(Table::fnOpenThemeData, reinterpret_cast<void*>(&OpenFakeTheme));
    shared->SetFunction(Table::fnCloseThemeData, reinterpret_cast<void*>(&CloseFakeTheme));
    first.OpenThemeData(nullptr, L"BUTTON");
    second.OpenThemeData(nullptr, L"BUTTON");
    ASSERT_NE(first.GetThemeHandle(), nullptr);
    ASSERT_NE(second.GetThemeHandle(), nullptr);

    shared->Reset(m_module);
    shared->SetFunction(Table::fnCloseThemeData, reinterpret_cast<void*>(&CloseOtherTheme));
    shared->SetFunction(Table::fnGetThemeColor, reinterpret_cast<void*>(&RedThemeColor));
    COLORREF color = 0;
    // The first call after the change: the wrapper gives up its old handle before asking the new
    // module. The function then gets null and answers blue, where red would mean that a foreign
    // handle was passed.
    EXPECT_EQ(second.GetThemeColor(0, 0, 3801, &color), S_OK);
    EXPECT_EQ(color, RGB(0, 0, 255));
    EXPECT_EQ(second.GetThemeHandle(), nullptr);
    // Only the second wrapper has made a call since the change, so only its handle is closed so
    // far, through the function that was current when it was opened.
    EXPECT_EQ(g_closed, 1);
    // The first wrapper still holds its old handle and closes it the same way, although the table
    // has moved on.
    first.CloseThemeData();
    EXPECT_EQ(g_closed, 2);
    EXPECT_EQ(g_closedByOther, 0);
    // The table is shared by the process and outlives this test. It must leave the test library,
    // which TearDown unloads, or later calls would jump into unloaded code.
    shared->Reset(::GetModuleHandleA("UXTHEME.DLL"));
}

// There is one shared table for reloading wrappers and another for the rest, so a change of module
// doesn't disturb a wrapper that is to stay on its first one.
TEST(ThemeWrapper, SharedTablesKnowTheCommonControlsVersion)
{
    CKTKWinThemeWrapper reloading(TRUE);
    CKTKWinThemeWrapper fixed(FALSE);
    EXPECT_NE(reloading.GetFunctionTable(), fixed.GetFunctionTable());
    EXPECT_EQ(CKTKWinThemeWrapper(TRUE).GetFunctionTable(), reloading.GetFunctionTable());
    EXPECT_EQ(fixed.GetFunctionTable()->GetComCtlVersion(), CKTKWindowsVersion::GetComCtlVersion());
}

// Asks the system library directly and expects the wrapper to give the same answer. A machine
// without the library skips the test.
TEST(DwmApiWrapper, AnswersAsTheLibrary)
{
    HMODULE dwmapi = ::LoadLibraryW(L"dwmapi.dll");
    if (!dwmapi)
        GTEST_SKIP() << "no dwmapi.dll";
    auto isEnabled = reinterpret_cast<HRESULT(WINAPI*)(BOOL*)>(
        reinterpret_cast<void*>(::GetProcAddress(dwmapi, "DwmIsCompositionEnabled")));
    ASSERT_NE(isEnabled, nullptr);
    BOOL enabled = FALSE;
    // A failed call counts as composition being off, so both an error and a FALSE expect FALSE
    // from the wrapper.
    BOOL expected = SUCCEEDED(isEnabled(&enabled)) && enabled;
    CKTKDwmApiWrapper dwm;
    EXPECT_EQ(dwm.IsCompositionEnabled(), expected);
    ::FreeLibrary(dwmapi);
}

} // namespace
