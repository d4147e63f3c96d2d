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
#include "toolkit/commandbars/ControlComboBox.h"
#include "toolkit/commandbars/ControlEdit.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/themes/NativeXPTheme.h"

namespace commandbar_native_look_test {

namespace {

using Table = CKTKWinThemeFunctionTable;

// Canvases start in this colour, which differs from the five colours set by Paint, so a pixel that
// still holds it was not drawn on.
constexpr COLORREF kBack = RGB(1, 2, 3);

struct Style {
    // Read by AppThemed and by Open, so one switch both turns the style off and makes opening a
    // class fail.
    bool themed = false;
    // Lets Int report a border size for the MENU popup background. The menu tests expect
    // HasMenuTheme to follow this answer.
    bool menuBorderSize = false;
    int appThemedCalls = 0;
    struct Call {
        std::wstring themeClass;
        int part;
        int state;
        CRect rect;
        // All zeros when the draw call passed no clip rectangle, so a missing clip and an empty
        // one at the origin look the same here.
        CRect clip;
    };
    // Kept in the order of drawing, which the tests rely on when they index it. It only grows, so
    // a test clears it before the drawing whose calls it wants to count.
    std::vector<Call> calls;
};
Style g_style;

// Theme handles are the class names' addresses.
const wchar_t* const kClasses[] = {L"REBAR", L"TOOLBAR", L"COMBOBOX", L"WINDOW", L"SPIN", L"MENU"};

// Counts the question as well as answering it, so a test can tell whether the look asked again
// after its last refresh.
BOOL WINAPI AppThemed()
{
    ++g_style.appThemedCalls;
    return g_style.themed;
}

// The returned handle is the address of the matching entry in kClasses, which lets Int and
// Background turn a handle back into its class name with a cast. The whole string must match: a
// list of classes separated by semicolons gives null.
HTHEME WINAPI Open(HWND, LPCWSTR classes)
{
    if (!g_style.themed)
        return nullptr;
    for (const wchar_t* name : kClasses)
        if (std::wcscmp(classes, name) == 0)
            return reinterpret_cast<HTHEME>(const_cast<wchar_t*>(name));
    return nullptr;
}

// Nothing is released, because a handle only points at a string literal.
HRESULT WINAPI Close(HTHEME)
{
    return S_OK;
}

// Answers a single question: with menuBorderSize set, the MENU popup background has a border size
// of 3. Otherwise it returns E_FAIL and leaves value unwritten, so the caller has to check the
// result before reading it.
HRESULT WINAPI Int(HTHEME theme, int part, int, int prop, int* value)
{
    // The cast holds only for handles made by Open. With menuBorderSize set the name is read at
    // once, so theme must not be null then.
    const auto* name = reinterpret_cast<const wchar_t*>(theme);
    if (g_style.menuBorderSize && std::wcscmp(name, L"MENU") == 0 && part == MENU_POPUPBACKGROUND &&
        prop == TMT_BORDERSIZE) {
        *value = 3;
        return S_OK;
    }
    return E_FAIL;
}

// Fails for every colour without writing to the output, so no colour reaches the look through this
// entry.
HRESULT WINAPI Color(HTHEME, int, int, int, COLORREF*)
{
    return E_FAIL;
}

// Answers FALSE whatever the property. A test that needs flat menus therefore sets m_bFlatMenus on
// the look itself.
BOOL WINAPI SysBool(HTHEME, int)
{
    return FALSE;
}

// Records the request and draws nothing, yet reports success. A styled part therefore leaves the
// canvas as it was, and a changed pixel shows that some other drawing code ran.
HRESULT WINAPI Background(HTHEME theme, HDC, int part, int state, const RECT* pRect, const RECT* pClip)
{
    // The rectangles are copied, since the pointers belong to the caller and need not outlive the
    // call. The values follow the field order of Call.
    g_style.calls.push_back({reinterpret_cast<const wchar_t*>(theme), part, state, CRect(*pRect),
                             pClip ? CRect(*pClip) : CRect(0, 0, 0, 0)});
    return S_OK;
}

// Factory handed by address to the look's constructor. It returns a table made with new and keeps
// no pointer to it, so ownership passes to the caller.
Table* MakeTable()
{
    // GetModuleHandleA neither loads the library nor adds a reference to it, and gives null if the
    // process has not loaded it.
    auto* pTable = new Table(::GetModuleHandleA("UXTHEME.DLL"), 0x600);
    // The slots take void pointers, so the compiler cannot check a function against its slot.
    // Parameters, return type and the WINAPI calling convention must be kept in step with the real
    // function by hand.
    pTable->SetFunction(Table::fnIsAppThemed, reinterpret_cast<void*>(&AppThemed));
    pTable->SetFunction(Table::fnOpenThemeData, reinterpret_cast<void*>(&Open));
    pTable->SetFunction(Table::fnCloseThemeData, reinterpret_cast<void*>(&Close));
    pTable->SetFunction(Table::fnGetThemeInt, reinterpret_cast<void*>(&Int));
    pTable->SetFunction(Table::fnGetThemeColor, reinterpret_cast<void*>(&Color));
    pTable->SetFunction(Table::fnGetThemeSysBool, reinterpret_cast<void*>(&SysBool));
    pTable->SetFunction(Table::fnDrawThemeBackground, reinterpret_cast<void*>(&Background));
    return pTable;
}

// Builds the state of one button or menu item. The selected, pressed and checked values are ints
// because the value 2 is used as a state of its own, such as held down or indeterminate.
KTKControlDrawState State(int selected, int pressed, BOOL enabled, int checked, int barType = ktkBarTypeNormal)
{
    KTKControlDrawState state;
    state.bSelected = selected;
    state.bPressed = pressed;
    state.bEnabled = enabled;
    state.bChecked = checked;
    state.barType = barType;
    // The position follows from the type: ktkBarTypePopup gives ktkBarPopup, and any other type, a
    // menu bar included, gives ktkBarTop.
    state.barPosition = barType == ktkBarTypePopup ? ktkBarPopup : ktkBarTop;
    return state;
}

// Draws nothing itself; it readies a look for drawing. The refresh comes first so that the five
// fixed colours are set last and the pixel checks do not depend on the system colours of the test
// machine.
template <class Look>
void Paint(Look& look)
{
    look.RefreshMetrics();
    const int indexes[] = {COLOR_BTNFACE, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_HIGHLIGHT, COLOR_MENUHILIGHT};
    const COLORREF colors[] = {RGB(200, 201, 202), RGB(90, 91, 92), RGB(250, 251, 252), RGB(10, 36, 106),
                               RGB(50, 60, 70)};
    // The 5 is the length of both arrays, which are matched by position: COLOR_BTNFACE becomes
    // RGB(200, 201, 202), COLOR_HIGHLIGHT becomes RGB(10, 36, 106) and COLOR_MENUHILIGHT becomes
    // RGB(50, 60, 70). Later tests compare pixels with these values.
    look.SetColors(5, indexes, colors);
}

// Walks the size of a only, so b must be at least as large. Stops at the first pixel that differs.
bool SamePixels(const Canvas& a, const Canvas& b)
{
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.At(x, y) != b.At(x, y))
                return false;
    return true;
}

// Runs each drawing once with the native look and once with the classic one on equal canvases and
// compares them pixel by pixel. At the end the empty call list shows that no part was requested
// from the table.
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
    toolBar.SetPosition(ktkBarTop);
    toolBar.SetClientSize(CSize(60, 24));
    CKTKCommandBar vertical;
    vertical.SetPosition(ktkBarLeft);
    vertical.SetClientSize(CSize(60, 24));
    CKTKPopupBar popup;
    popup.SetClientSize(CSize(60, 24));
    CKTKControl control;
    // The rectangle starts away from the left and top edges, which leaves room on the 60 by 24
    // canvas for a line drawn a few pixels before the control.
    control.SetRect(CRect(20, 12, 50, 22));
    CKTKControlComboBox combo;
    combo.SetRect(CRect(0, 0, 60, 22));
    combo.SetThumbWidth(16);
    combo.SetSelected(1);
    CKTKControlEdit edit;
    edit.SetRect(CRect(0, 0, 60, 22));
    edit.ShowSpinButtons(TRUE);
    // The up button is selected and pressed while the down button stays idle, so one drawing
    // compares both kinds of spin button.
    edit.SetSelected(ktkEditPartSpinUp);
    edit.SetPressed(ktkEditPartSpinUp);
    // The drawings take the look as a CKTKDefaultTheme reference, so the same lambda serves both
    // looks and calls the methods through the base class.
    const std::vector<std::pair<const char*, Drawing>> drawings = {
        {"combo box", [&](CKTKDefaultTheme& look, CDC* pDC) { look.DrawControlComboBox(pDC, &combo, TRUE); }},
        {"edit with spin buttons", [&](CKTKDefaultTheme& look, CDC* pDC) { look.DrawControlEdit(pDC, &edit, TRUE); }},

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
    // Both canvases are new for each drawing, so a difference is reported under the name of the
    // drawing that made it and does not carry over.
    for (const auto& [name, draw] : drawings) {
        Canvas a(60, 24, kBack);
        Canvas b(60, 24, kBack);
        draw(native, &a.Dc());
        draw(classic, &b.Dc());
        EXPECT_TRUE(SamePixels(a, b)) << name;
    }
    EXPECT_EQ(native.GetRectangleTextColor(State(1, 1, TRUE, 0)), classic.GetRectangleTextColor(State(1, 1, TRUE, 0)));
    // With FALSE as the last argument the gripper is only measured, which is why a null DC is
    // allowed here.
    EXPECT_EQ(native.DrawCommandBarGripper(nullptr, &toolBar, FALSE), CSize(6, 0));
    EXPECT_TRUE(g_style.calls.empty());
}

// Measuring passes a null DC and a null control, so the separator code must reach its size without
// using either. The size has to equal the classic one with and without a style.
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
        // The cast gives both list elements the same pointer type, which the deduction of the
        // loop's list needs.
        for (CKTKCommandBar* pBar : {&toolBar, static_cast<CKTKCommandBar*>(&popup)})
            EXPECT_EQ(native.DrawCommandBarSeparator(nullptr, pBar, nullptr, FALSE),
                      classic.DrawCommandBarSeparator(nullptr, pBar, nullptr, FALSE))
                << (themed ? "styled " : "unstyled ") << (pBar == &toolBar ? "tool bar" : "popup");
        EXPECT_TRUE(g_style.calls.empty());
    }
    // The last pass left themed set to true, so the global state is put back for the tests that
    // follow.
    g_style = Style();
}

// Turns the style off behind the look's back. The look has to keep its earlier answer while
// drawing and notice the change only when RefreshMetrics runs again.
TEST(NativeLook, TheStyleIsAskedForOnlyAtRefreshMetrics)
{
    g_style = Style();
    g_style.themed = true;
    CKTKNativeXPTheme look(&MakeTable);
    Paint(look);
    ASSERT_TRUE(look.IsThemeActive());
    // Only the growth of this counter matters. How often Paint makes the look ask is left open.
    const int nCalls = g_style.appThemedCalls;
    g_style.themed = false;
    Canvas canvas(20, 20, kBack);
    // Drawn several times so that a query made on each drawing would show up in the counter.
    for (int i = 0; i < 3; ++i)
        look.DrawRectangle(&canvas.Dc(), CRect(2, 2, 18, 18), State(1, 0, TRUE, 0));
    EXPECT_TRUE(look.IsThemeActive());
    EXPECT_EQ(g_style.appThemedCalls, nCalls);
    look.RefreshMetrics();
    EXPECT_FALSE(look.IsThemeActive());
}

// A style can be active and still lack popup menu parts. Menus then have to fall back to the
// classic drawing while tool bars go on using the style, and the border size reported by Int
// decides which case applies.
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
            // Background leaves pixels alone, so an untouched pixel shows that the classic item
            // was not drawn as well.
            EXPECT_EQ(canvas.At(10, 10), kBack);
        } else {
            EXPECT_TRUE(g_style.calls.empty());
            // The classic item has its border in COLOR_HIGHLIGHT, seen at the corner (2, 2), and
            // its inside in COLOR_MENUHILIGHT, both as set by Paint.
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

// Checks how selected, pressed, enabled and checked combine into one button state. Each case must
// give exactly one draw call, whose state is compared.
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
    // Pressed 1 is tested together with selected, while pressed 2 shows the pressed state without
    // it. Checked 2 counts as unchecked on an enabled button, but on a disabled button both 1 and
    // 2 give TS_PRESSED. Disabled also overrides hot, as the TS_DISABLED case has selected set to
    // 1.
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
    // One canvas can serve all cases because the recorded calls are compared and not the pixels.
    Canvas canvas(20, 20, kBack);
    for (const Case& c : cases) {
        g_style.calls.clear();
        look.DrawRectangle(&canvas.Dc(), CRect(0, 0, 20, 20), c.state);
        ASSERT_EQ(g_style.calls.size(), 1u) << c.name;
        EXPECT_EQ(g_style.calls[0].state, c.expected) << c.name;
    }
    g_style = Style();
}

// A split button whose popup is open at will.
class NativeSplitButton : public CKTKControl {
public:
    NativeSplitButton() { SetType(ktkControlSplitButtonPopup); }
    BOOL GetPopuped() const override { return m_bOpen; }
    BOOL m_bOpen = FALSE;
};

// A split button is drawn as two parts, the button first and the arrow second, each with its own
// state. Unlike a plain button it stays TS_CHECKED when checked and hot, and while its popup is
// open the button is hot and the arrow pressed.
TEST(NativeLook, SplitButtonPartsByState)
{
    g_style = Style();
    g_style.themed = true;
    CKTKNativeXPTheme look(&MakeTable);
    Paint(look);
    struct Case {
        const char* name;
        int selected;
        int pressed;
        // Holds more than TRUE and FALSE: with the value 4 the button part still reacts to the
        // pointer and only the arrow part is disabled.
        BOOL enabled;
        int checked;
        BOOL open;
        int button;
        int arrow;
    };
    const Case cases[] = {
        {"plain", 0, 0, TRUE, 0, FALSE, TS_NORMAL, TS_NORMAL},
        {"hot", 1, 0, TRUE, 0, FALSE, TS_HOT, TS_HOT},
        {"hot and pressed", 1, 1, TRUE, 0, FALSE, TS_PRESSED, TS_PRESSED},
        {"pressed, pointer away", 0, 1, TRUE, 0, FALSE, TS_NORMAL, TS_NORMAL},
        {"checked", 0, 0, TRUE, 1, FALSE, TS_CHECKED, TS_CHECKED},
        {"checked and hot", 1, 0, TRUE, 1, FALSE, TS_CHECKED, TS_CHECKED},
        {"open", 0, 0, TRUE, 0, TRUE, TS_HOT, TS_PRESSED},
        {"disabled", 1, 0, FALSE, 0, FALSE, TS_DISABLED, TS_DISABLED},
        {"drop-down part disabled", 1, 0, 4, 0, FALSE, TS_HOT, TS_DISABLED},
    };
    // Declared outside the loop so that it outlives the buttons that are given it as their parent.
    CKTKCommandBar bar;
    bar.SetPosition(ktkBarTop);
    for (const Case& c : cases) {
        NativeSplitButton button;
        button.SetParent(&bar);
        button.SetSelected(c.selected);
        button.SetPressed(c.pressed);
        button.SetEnabled(c.enabled);
        button.SetChecked(c.checked);
        button.m_bOpen = c.open;
        g_style.calls.clear();
        Canvas canvas(40, 22, kBack);
        look.DrawSplitButtonFrame(&canvas.Dc(), &button, CRect(0, 0, 40, 22));
        ASSERT_EQ(g_style.calls.size(), 2u) << c.name;
        EXPECT_EQ(g_style.calls[0].themeClass, L"TOOLBAR") << c.name;
        EXPECT_EQ(g_style.calls[0].part, TP_SPLITBUTTON) << c.name;
        EXPECT_EQ(g_style.calls[0].state, c.button) << c.name;
        // The arrow takes the last 12 pixels of the 40: the button runs from 0 to 28 and the arrow
        // from 28 to 40, with no gap or overlap.
        EXPECT_EQ(g_style.calls[0].rect, CRect(0, 0, 28, 22)) << c.name;
        EXPECT_EQ(g_style.calls[1].part, TP_SPLITBUTTONDROPDOWN) << c.name;
        EXPECT_EQ(g_style.calls[1].state, c.arrow) << c.name;
        EXPECT_EQ(g_style.calls[1].rect, CRect(28, 0, 40, 22)) << c.name;
    }
    g_style = Style();
}

// A bar that answers as a dialog bar.
class DialogBar : public CKTKCommandBar {
public:
    BOOL IsDialogBar() const override { return TRUE; }
};

// A bar of the menu-bar type.
class MenuBar : public CKTKCommandBar {
public:
    MenuBar() { m_barType = ktkBarTypeMenuBar; }
};

// A control whose popup is open at will.
class OpenableCombo : public CKTKControlComboBox {
public:
    BOOL GetPopuped() const override { return m_bOpen; }
    BOOL m_bOpen = FALSE;
};

// Each case sets up a control, draws it and lists the parts and states expected in drawing order.
// The combo, edit and button are shared by the cases, so each drawing sets the values it depends
// on anew.
TEST(NativeLook, ComboSpinWindowAndMenuPartsByState)
{
    g_style = Style();
    g_style.themed = true;
    // Without this the look has no menu parts, and the check mark, dot and checked item cases
    // would record no MENU call.
    g_style.menuBorderSize = true;
    CKTKNativeXPTheme look(&MakeTable);
    Paint(look);
    ASSERT_TRUE(look.IsThemeActive());
    using Drawing = std::function<void(CDC*)>;
    struct Case {
        const char* name;
        Drawing draw;
        const wchar_t* themeClass;
        // One pair for each expected call, in order. The spin cases have two, with the up button
        // before the down button.
        std::vector<std::pair<int, int>> partsAndStates;
    };
    OpenableCombo combo;
    combo.SetRect(CRect(0, 0, 60, 22));
    combo.SetThumbWidth(16);
    CKTKControlEdit edit;
    edit.SetRect(CRect(0, 0, 60, 22));
    edit.ShowSpinButtons(TRUE);
    CKTKControl button;
    button.SetRect(CRect(0, 0, 16, 16));
    // The inner lambda copies the three arguments because they are gone once the outer one
    // returns. The combo and the look are held by reference and outlive the cases.
    const auto comboState = [&](BOOL enabled, int selected, BOOL open) {
        return [&, enabled, selected, open](CDC* pDC) {
            combo.SetEnabled(enabled);
            combo.SetSelected(selected);
            combo.m_bOpen = open;
            // DrawComboBoxButton is not given the combo, so the state has to be passed as
            // arguments too.
            look.DrawComboBoxButton(pDC, CRect(44, 0, 60, 22), enabled, selected, open);
        };
    };
    // For the edit, selected and pressed name a part rather than a yes or no. With
    // ktkEditPartSpinDown in both, the down button is pressed and the up button stays normal; 0
    // means neither.
    const auto spinState = [&](BOOL enabled, int selected, int pressed) {
        return [&, enabled, selected, pressed](CDC* pDC) {
            edit.SetEnabled(enabled);
            edit.SetSelected(selected);
            edit.SetPressed(pressed);
            look.DrawEditSpinButtons(pDC, &edit);
        };
    };
    // The command ID picks the part: 9152 is restore, 9153 minimize and 9154 close. The states run
    // 1 normal, 2 hot, 3 pressed, 4 disabled.
    const auto mdiButton = [&](int id, BOOL enabled, int selected, int pressed) {
        return [&, id, enabled, selected, pressed](CDC* pDC) {
            button.SetID(id);
            button.SetEnabled(enabled);
            button.SetSelected(selected);
            button.SetPressed(pressed);
            look.DrawControlMDIButton(pDC, &button);
        };
    };
    // Disabled wins over the rest: the disabled combo is also selected and open, and the disabled
    // close button is also selected and pressed.
    const Case cases[] = {
        {"combo idle", comboState(TRUE, 0, FALSE), L"COMBOBOX", {{CP_DROPDOWNBUTTON, CBXS_NORMAL}}},
        {"combo hot", comboState(TRUE, 1, FALSE), L"COMBOBOX", {{CP_DROPDOWNBUTTON, CBXS_HOT}}},
        {"combo open", comboState(TRUE, 1, TRUE), L"COMBOBOX", {{CP_DROPDOWNBUTTON, CBXS_PRESSED}}},
        {"combo disabled", comboState(FALSE, 1, TRUE), L"COMBOBOX", {{CP_DROPDOWNBUTTON, CBXS_DISABLED}}},
        {"spin idle", spinState(TRUE, 0, 0), L"SPIN", {{SPNP_UP, UPS_NORMAL}, {SPNP_DOWN, DNS_NORMAL}}},
        {"spin up hot", spinState(TRUE, ktkEditPartSpinUp, 0), L"SPIN", {{SPNP_UP, UPS_HOT}, {SPNP_DOWN, DNS_NORMAL}}},
        {"spin down held", spinState(TRUE, ktkEditPartSpinDown, ktkEditPartSpinDown), L"SPIN",
         {{SPNP_UP, UPS_NORMAL}, {SPNP_DOWN, DNS_PRESSED}}},
        {"spin disabled", spinState(FALSE, 0, 0), L"SPIN", {{SPNP_UP, UPS_DISABLED}, {SPNP_DOWN, DNS_DISABLED}}},
        {"restore button", mdiButton(9152, TRUE, 0, 0), L"WINDOW", {{WP_MDIRESTOREBUTTON, 1}}},
        {"minimize button hot", mdiButton(9153, TRUE, 1, 0), L"WINDOW", {{WP_MDIMINBUTTON, 2}}},
        {"close button pressed", mdiButton(9154, TRUE, 1, 1), L"WINDOW", {{WP_MDICLOSEBUTTON, 3}}},
        {"close button disabled", mdiButton(9154, FALSE, 1, 1), L"WINDOW", {{WP_MDICLOSEBUTTON, 4}}},
        {"check mark", [&](CDC* pDC) { look.DrawCheckMark(pDC, CRect(0, 0, 20, 20), TRUE, 0); }, L"MENU",
         {{MENU_POPUPCHECK, MC_CHECKMARKNORMAL}}},
        {"disabled dot", [&](CDC* pDC) { look.DrawCheckDot(pDC, CRect(0, 0, 20, 20), FALSE, 0); }, L"MENU",
         {{MENU_POPUPCHECK, MC_BULLETDISABLED}}},
        {"checked menu item box", [&](CDC* pDC) {
             look.DrawRectangle(pDC, CRect(0, 0, 20, 20), State(1, 0, TRUE, 1, ktkBarTypePopup));
         }, L"MENU", {{MENU_POPUPCHECKBACKGROUND, MCB_NORMAL}}},
    };
    for (const Case& c : cases) {
        g_style.calls.clear();
        Canvas canvas(60, 22, kBack);
        c.draw(&canvas.Dc());
        // Has to be an ASSERT, since the loop below indexes calls by the expected count and would
        // read past the end of a shorter list.
        ASSERT_EQ(g_style.calls.size(), c.partsAndStates.size()) << c.name;
        for (size_t i = 0; i < c.partsAndStates.size(); ++i) {
            EXPECT_EQ(g_style.calls[i].themeClass, c.themeClass) << c.name;
            EXPECT_EQ(g_style.calls[i].part, c.partsAndStates[i].first) << c.name;
            EXPECT_EQ(g_style.calls[i].state, c.partsAndStates[i].second) << c.name;
        }
    }
    // The drop-down button reaches two pixels left of its part.
    g_style.calls.clear();
    Canvas canvas(60, 22, kBack);
    look.DrawComboBoxButton(&canvas.Dc(), CRect(44, 0, 60, 22), TRUE, FALSE, FALSE);
    ASSERT_EQ(g_style.calls.size(), 1u);
    // From the part (44, 0, 60, 22) the left edge moves out by 2 to 42, while the top, right and
    // bottom edges move in by 1, to 1, 59 and 21.
    EXPECT_EQ(g_style.calls[0].rect, CRect(42, 1, 59, 21));
    g_style = Style();
}

// Covers four bars in turn with one look: a floating bar's caption, a floating dialog bar, a
// docked bar and a menu bar. The call list is cleared before the second and third drawings so that
// they are judged on their own.
TEST(NativeLook, FloatingCaptionFlatMenuBarAndFloatingDialogBar)
{
    g_style = Style();
    g_style.themed = true;
    CKTKNativeXPTheme look(&MakeTable);
    Paint(look);
    // Set after Paint, so that the refresh inside Paint cannot replace it.
    look.m_bFlatMenus = TRUE;

    CKTKCommandBar floating;
    floating.SetPosition(ktkBarFloating);
    floating.SetClientSize(CSize(120, 60));
    Canvas canvas(120, 60, kBack);
    const CSize caption = look.DrawCommandBarGripper(&canvas.Dc(), &floating, TRUE);
    EXPECT_EQ(caption.cx, 120);
    EXPECT_GE(caption.cy, 15);
    ASSERT_EQ(g_style.calls.size(), 1u);
    EXPECT_EQ(g_style.calls[0].themeClass, L"WINDOW");
    EXPECT_EQ(g_style.calls[0].part, WP_SMALLCAPTION);
    // The styled part reaches 3 pixels below the height the gripper reports. A caption height of
    // 15 would give the rectangle (0, 0, 120, 18).
    EXPECT_EQ(g_style.calls[0].rect, CRect(0, 0, 120, caption.cy + 3));

    // A floating dialog bar keeps the classic background.
    g_style.calls.clear();
    DialogBar dialog;
    dialog.SetPosition(ktkBarFloating);
    dialog.SetClientSize(CSize(120, 60));
    look.FillCommandBarEntry(&canvas.Dc(), &dialog);
    EXPECT_TRUE(g_style.calls.empty());
    EXPECT_EQ(canvas.At(60, 30), RGB(200, 201, 202));

    // A windowless docked bar lays the rebar background over itself.
    g_style.calls.clear();
    CKTKCommandBar docked;
    docked.SetPosition(ktkBarTop);
    docked.SetClientSize(CSize(120, 24));
    look.FillCommandBarEntry(&canvas.Dc(), &docked);
    ASSERT_GE(g_style.calls.size(), 2u);
    EXPECT_EQ(g_style.calls[0].themeClass, L"REBAR");
    EXPECT_EQ(g_style.calls[0].part, 0);
    // The rebar background may be laid out larger than the bar, so the clip is what is checked: it
    // keeps the drawing to the 120 by 24 client area.
    EXPECT_EQ(g_style.calls[0].clip, CRect(0, 0, 120, 24));
    EXPECT_EQ(g_style.calls[1].part, RP_BAND);

    // A menu-bar popup is drawn in the selection colours while hot.
    MenuBar menuBar;
    CKTKControl menu;
    menu.SetType(ktkControlPopup);
    menu.SetParent(&menuBar);
    menu.SetRect(CRect(10, 2, 50, 20));
    // Paint does not fix this colour, so it is read from the look instead of being written as a
    // number.
    const COLORREF clrHighlightText = look.GetColor(COLOR_HIGHLIGHTTEXT);
    EXPECT_NE(look.GetControlTextColor(&menu), clrHighlightText);
    menu.SetSelected(1);
    Canvas bar(120, 24, kBack);
    look.DrawControlEntry(&bar.Dc(), &menu);
    // The point (30, 10) lies inside the control's rectangle (10, 2, 50, 20), and the fill is the
    // COLOR_HIGHLIGHT value set by Paint.
    EXPECT_EQ(bar.At(30, 10), RGB(10, 36, 106));
    EXPECT_EQ(look.GetControlTextColor(&menu), clrHighlightText);
    g_style = Style();
}

// The flag is read straight after construction, with no refresh by the test, so its value has to
// come from the constructors.
TEST(NativeLook, MenusHighlightTheWholeItem)
{
    CKTKNativeXPTheme look(&MakeTable);
    EXPECT_TRUE(look.m_bThemeFlagA);
    CKTKDefaultTheme classic;
    EXPECT_FALSE(classic.m_bThemeFlagA);
}

} // namespace

} // namespace commandbar_native_look_test
