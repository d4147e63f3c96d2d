// The visual-style look: without a style it draws as the classic look; with
// a style (function tables the test fills) the parts and states it asks
// for are spied.

#include <gtest/gtest.h>

#include <vssym32.h>

#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "canvas.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/themes/NativeXPTheme.h"

namespace {

using Table = CKTKWinThemeFunctionTable;

constexpr COLORREF kBack = RGB(1, 2, 3);

struct Style {
    bool themed = false;
    bool menuBorderSize = false;
    int appThemedCalls = 0;
    struct Call {
        std::wstring themeClass;
        int part;
        int state;
    };
    std::vector<Call> calls;
};
Style g_style;

// Theme handles are the class names' addresses.
const wchar_t* const kClasses[] = {L"REBAR", L"TOOLBAR", L"COMBOBOX", L"WINDOW", L"SPIN", L"MENU"};

BOOL WINAPI AppThemed()
{
    ++g_style.appThemedCalls;
    return g_style.themed;
}

HTHEME WINAPI Open(HWND, LPCWSTR classes)
{
    if (!g_style.themed)
        return nullptr;
    for (const wchar_t* name : kClasses)
        if (std::wcscmp(classes, name) == 0)
            return reinterpret_cast<HTHEME>(const_cast<wchar_t*>(name));
    return nullptr;
}

HRESULT WINAPI Close(HTHEME)
{
    return S_OK;
}

HRESULT WINAPI Int(HTHEME theme, int part, int, int prop, int* value)
{
    const auto* name = reinterpret_cast<const wchar_t*>(theme);
    if (g_style.menuBorderSize && std::wcscmp(name, L"MENU") == 0 && part == MENU_POPUPBACKGROUND &&
        prop == TMT_BORDERSIZE) {
        *value = 3;
        return S_OK;
    }
    return E_FAIL;
}

HRESULT WINAPI Color(HTHEME, int, int, int, COLORREF*)
{
    return E_FAIL;
}

BOOL WINAPI SysBool(HTHEME, int)
{
    return FALSE;
}

HRESULT WINAPI Background(HTHEME theme, HDC, int part, int state, const RECT*, const RECT*)
{
    g_style.calls.push_back({reinterpret_cast<const wchar_t*>(theme), part, state});
    return S_OK;
}

Table* MakeTable()
{
    auto* pTable = new Table(::GetModuleHandleA("UXTHEME.DLL"), 0x600);
    pTable->SetFunction(Table::fnIsAppThemed, reinterpret_cast<void*>(&AppThemed));
    pTable->SetFunction(Table::fnOpenThemeData, reinterpret_cast<void*>(&Open));
    pTable->SetFunction(Table::fnCloseThemeData, reinterpret_cast<void*>(&Close));
    pTable->SetFunction(Table::fnGetThemeInt, reinterpret_cast<void*>(&Int));
    pTable->SetFunction(Table::fnGetThemeColor, reinterpret_cast<void*>(&Color));
    pTable->SetFunction(Table::fnGetThemeSysBool, reinterpret_cast<void*>(&SysBool));
    pTable->SetFunction(Table::fnDrawThemeBackground, reinterpret_cast<void*>(&Background));
    return pTable;
}

KTKControlDrawState State(int selected, int pressed, BOOL enabled, int checked, int barType = ktkBarTypeNormal)
{
    KTKControlDrawState state;
    state.bSelected = selected;
    state.bPressed = pressed;
    state.bEnabled = enabled;
    state.bChecked = checked;
    state.barType = barType;
    state.barPosition = barType == ktkBarTypePopup ? ktkBarPopup : ktkBarTop;
    return state;
}

template <class Look>
void Paint(Look& look)
{
    look.RefreshMetrics();
    const int indexes[] = {COLOR_BTNFACE, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_HIGHLIGHT, COLOR_MENUHILIGHT};
    const COLORREF colors[] = {RGB(200, 201, 202), RGB(90, 91, 92), RGB(250, 251, 252), RGB(10, 36, 106),
                               RGB(50, 60, 70)};
    look.SetColors(5, indexes, colors);
}

bool SamePixels(const Canvas& a, const Canvas& b)
{
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.At(x, y) != b.At(x, y))
                return false;
    return true;
}

TEST(NativeLook, WithoutAStyleEverySlotDrawsTheClassicLook)
{
    g_style = Style();
    CKTKNativeXPTheme native(&MakeTable);
    CKTKDefaultTheme classic;
    Paint(native);
    Paint(classic);
    EXPECT_EQ(native.GetBaseTheme(), 3);
    EXPECT_FALSE(native.IsThemeActive());

    using Drawing = std::function<void(CKTKDefaultTheme&, CDC*)>;
    CKTKCommandBar toolBar;
    toolBar.SetClientSize(CSize(60, 24));
    CKTKCommandBar vertical;
    vertical.SetPosition(ktkBarLeft);
    vertical.SetClientSize(CSize(60, 24));
    CKTKPopupBar popup;
    popup.SetClientSize(CSize(60, 24));
    CKTKControl control;
    control.SetRect(CRect(20, 12, 50, 22));
    const std::vector<std::pair<const char*, Drawing>> drawings = {
        {"checked button", [](CKTKDefaultTheme& look, CDC* pDC) {
             look.DrawRectangle(pDC, CRect(2, 2, 20, 20), State(0, 0, TRUE, 1));
         }},
        {"hot button", [](CKTKDefaultTheme& look, CDC* pDC) {
             look.DrawRectangle(pDC, CRect(2, 2, 20, 20), State(1, 0, TRUE, 0));
         }},
        {"selected menu item", [](CKTKDefaultTheme& look, CDC* pDC) {
             look.DrawRectangle(pDC, CRect(2, 2, 40, 20), State(1, 0, TRUE, 0, ktkBarTypePopup));
         }},
        {"tool bar", [&](CKTKDefaultTheme& look, CDC* pDC) {
             look.FillCommandBarEntry(pDC, &toolBar);
             look.DrawCommandBarGripper(pDC, &toolBar, TRUE);
             look.DrawCommandBarSeparator(pDC, &toolBar, &control, TRUE);
         }},
        {"vertical bar", [&](CKTKDefaultTheme& look, CDC* pDC) {
             look.DrawCommandBarGripper(pDC, &vertical, TRUE);
             look.DrawCommandBarSeparator(pDC, &vertical, &control, TRUE);
         }},
        {"popup bar", [&](CKTKDefaultTheme& look, CDC* pDC) {
             look.FillCommandBarEntry(pDC, &popup);
             look.DrawCommandBarSeparator(pDC, &popup, &control, TRUE);
             look.FillPopupIconColumn(pDC, 0, 0, 10, 24, FALSE);
         }},
    };
    for (const auto& [name, draw] : drawings) {
        Canvas a(60, 24, kBack);
        Canvas b(60, 24, kBack);
        draw(native, &a.Dc());
        draw(classic, &b.Dc());
        EXPECT_TRUE(SamePixels(a, b)) << name;
    }
    EXPECT_EQ(native.GetRectangleTextColor(State(1, 1, TRUE, 0)), classic.GetRectangleTextColor(State(1, 1, TRUE, 0)));
    EXPECT_EQ(native.DrawCommandBarGripper(nullptr, &toolBar, FALSE), CSize(6, 0));
    EXPECT_TRUE(g_style.calls.empty());
}

TEST(NativeLook, TheLayoutMeasuresSeparatorsWithoutAControl)
{
    for (const bool themed : {false, true}) {
        g_style = Style();
        g_style.themed = themed;
        CKTKNativeXPTheme native(&MakeTable);
        CKTKDefaultTheme classic;
        Paint(native);
        Paint(classic);
        CKTKCommandBar toolBar;
        CKTKPopupBar popup;
        for (CKTKCommandBar* pBar : {&toolBar, static_cast<CKTKCommandBar*>(&popup)})
            EXPECT_EQ(native.DrawCommandBarSeparator(nullptr, pBar, nullptr, FALSE),
                      classic.DrawCommandBarSeparator(nullptr, pBar, nullptr, FALSE))
                << (themed ? "styled " : "unstyled ") << (pBar == &toolBar ? "tool bar" : "popup");
        EXPECT_TRUE(g_style.calls.empty());
    }
    g_style = Style();
}

TEST(NativeLook, TheStyleIsAskedForOnlyAtRefreshMetrics)
{
    g_style = Style();
    g_style.themed = true;
    CKTKNativeXPTheme look(&MakeTable);
    Paint(look);
    ASSERT_TRUE(look.IsThemeActive());
    const int nCalls = g_style.appThemedCalls;
    g_style.themed = false;
    Canvas canvas(20, 20, kBack);
    for (int i = 0; i < 3; ++i)
        look.DrawRectangle(&canvas.Dc(), CRect(2, 2, 18, 18), State(1, 0, TRUE, 0));
    EXPECT_TRUE(look.IsThemeActive());
    EXPECT_EQ(g_style.appThemedCalls, nCalls);
    look.RefreshMetrics();
    EXPECT_FALSE(look.IsThemeActive());
}

TEST(NativeLook, MenusKeepTheClassicLookWithoutPopupMenuParts)
{
    struct Case {
        bool menuBorderSize;
        bool menuStyled;
    };
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        g_style = Style();
        g_style.themed = true;
        g_style.menuBorderSize = c.menuBorderSize;
        CKTKNativeXPTheme look(&MakeTable);
        Paint(look);
        ASSERT_TRUE(look.IsThemeActive());
        EXPECT_EQ(look.HasMenuTheme() != FALSE, c.menuStyled);

        Canvas canvas(40, 20, kBack);
        look.DrawRectangle(&canvas.Dc(), CRect(2, 2, 38, 18), State(1, 0, TRUE, 0, ktkBarTypePopup));
        if (c.menuStyled) {
            ASSERT_EQ(g_style.calls.size(), 1u);
            EXPECT_EQ(g_style.calls[0].themeClass, L"MENU");
            EXPECT_EQ(g_style.calls[0].part, MENU_POPUPITEM);
            EXPECT_EQ(canvas.At(10, 10), kBack);
        } else {
            EXPECT_TRUE(g_style.calls.empty());
            EXPECT_EQ(canvas.At(2, 2), RGB(10, 36, 106));
            EXPECT_EQ(canvas.At(10, 10), RGB(50, 60, 70));
        }
        // Tool bars use the style either way.
        g_style.calls.clear();
        look.DrawRectangle(&canvas.Dc(), CRect(2, 2, 20, 18), State(1, 0, TRUE, 0));
        ASSERT_EQ(g_style.calls.size(), 1u);
        EXPECT_EQ(g_style.calls[0].themeClass, L"TOOLBAR");
        EXPECT_EQ(g_style.calls[0].part, TP_BUTTON);
    }
}

TEST(NativeLook, ToolBarButtonStates)
{
    g_style = Style();
    g_style.themed = true;
    CKTKNativeXPTheme look(&MakeTable);
    Paint(look);
    struct Case {
        const char* name;
        KTKControlDrawState state;
        int expected;
    };
    const Case cases[] = {
        {"plain", State(0, 0, TRUE, 0), TS_NORMAL},
        {"hot", State(1, 0, TRUE, 0), TS_HOT},
        {"hot and pressed", State(1, 1, TRUE, 0), TS_PRESSED},
        {"held down", State(0, 2, TRUE, 0), TS_PRESSED},
        {"checked", State(0, 0, TRUE, 1), TS_CHECKED},
        {"checked and hot", State(1, 0, TRUE, 1), TS_HOTCHECKED},
        {"indeterminate is drawn unchecked", State(0, 0, TRUE, 2), TS_NORMAL},
        {"indeterminate and hot", State(1, 0, TRUE, 2), TS_HOT},
        {"disabled", State(1, 0, FALSE, 0), TS_DISABLED},
        {"disabled and checked", State(0, 0, FALSE, 1), TS_PRESSED},
        {"disabled and indeterminate", State(0, 0, FALSE, 2), TS_PRESSED},
    };
    Canvas canvas(20, 20, kBack);
    for (const Case& c : cases) {
        g_style.calls.clear();
        look.DrawRectangle(&canvas.Dc(), CRect(0, 0, 20, 20), c.state);
        ASSERT_EQ(g_style.calls.size(), 1u) << c.name;
        EXPECT_EQ(g_style.calls[0].state, c.expected) << c.name;
    }
    g_style = Style();
}

} // namespace
