// The layout check itself: each kind of fault it looks for, shown on a
// window made for it, and a sound window that passes.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <ostream>
#include <string>
#include <vector>

#include "LayoutCheck.h"

namespace resources_test {
namespace {

// Builds small windows out of plain Win32 controls, runs layout_check::CheckWindow on them and
// compares the findings with what each case expects. The first suite places one or more controls
// by rectangle under a shared parent and font. The second makes one control whose text reaches it
// as a tree item, a chosen combo box string or a caption. In both, a case passes with no finding
// at all or with exactly one whose fault begins with the expected words, so a second, unplanned
// finding also fails it. A last test covers the list of permitted Chinese texts.
struct Control {
    const wchar_t* cls;
    DWORD style;
    const wchar_t* text;
    RECT place; // left, top, right, bottom in the parent's client area
};

// The cases fill this by position, so the order of the fields matters. The last two have defaults
// and may be left out, but a case that sets parentStyle must first write nullptr for face, as the
// clipping case does.
struct FaultCase {
    const char* name;
    std::vector<Control> controls;
    bool englishUi;
    const wchar_t* fault;          // the start of the one expected finding's fault, or nullptr for none
    const wchar_t* face = nullptr; // the controls' font, the message font when none
    DWORD parentStyle = 0;         // added to the parent's WS_POPUP
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << c.name;
}

// WS_VISIBLE is part of each style here, so a case that needs a hidden control masks it out again.
constexpr DWORD kStatic = WS_CHILD | WS_VISIBLE | SS_LEFT;
constexpr DWORD kPush = WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON;
constexpr DWORD kCheck = WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX;
constexpr DWORD kGroup = WS_CHILD | WS_VISIBLE | BS_GROUPBOX;

class LayoutCheck : public testing::TestWithParam<FaultCase> {
protected:
    // The parent has no border, so its client area is the full 300 by 200 pixels that the
    // rectangles are measured against. It is created without WS_VISIBLE: nothing appears on the
    // screen, and IsWindowVisible would be false for every child, so only a child's own style bit
    // tells a hidden control from a shown one.
    void SetUp() override
    {
        m_parent = ::CreateWindowExW(0, L"Static", L"", WS_POPUP | GetParam().parentStyle, 0, 0, 300, 200, nullptr,
                                     nullptr, nullptr, nullptr);
        NONCLIENTMETRICSW metrics{};
        // SystemParametersInfoW needs the size filled in before the call to know which form of the
        // structure it is given.
        metrics.cbSize = sizeof(metrics);
        ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
        // Only the face name is replaced; height, weight and the rest stay those of the message
        // font.
        if (GetParam().face)
            wcscpy_s(metrics.lfMessageFont.lfFaceName, GetParam().face);
        m_font = ::CreateFontIndirectW(&metrics.lfMessageFont);
    }
    // A control does not own the font it gets by WM_SETFONT. Destroying the parent takes its
    // children along, so no control still uses the font when it is deleted.
    void TearDown() override
    {
        ::DestroyWindow(m_parent);
        ::DeleteObject(m_font);
    }

    HWND m_parent = nullptr;
    HFONT m_font = nullptr;
};

TEST_P(LayoutCheck, FindsTheFault)
{
    // Ids follow the order of the controls in the case, starting at 100. That is why the overlap
    // cases expect "overlaps control 100": the first control is the one named.
    int id = 100;
    for (const Control& control : GetParam().controls) {
        // The rectangle holds edges while the call wants a size, so {58, 5, 110, 28} becomes a
        // control 52 wide and 23 high. For a child window the menu argument carries the control
        // id.
        HWND child = ::CreateWindowExW(0, control.cls, control.text, control.style, control.place.left,
                                       control.place.top, control.place.right - control.place.left,
                                       control.place.bottom - control.place.top, m_parent,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)), nullptr, nullptr);
        ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
    }
    layout_check::Options options;
    options.englishUi = GetParam().englishUi;
    const auto findings = layout_check::CheckWindow(m_parent, L"window", options);
    if (!GetParam().fault) {
        // Each unexpected finding is reported as its own failure, which tells more than a wrong
        // count would.
        for (const auto& finding : findings)
            ADD_FAILURE() << layout_check::Describe(finding);
        return;
    }
    // A fatal assertion, because the next line reads the first element.
    ASSERT_EQ(1u, findings.size());
    // Searching backwards from position 0 can match only at the very start, so the result is 0
    // when the fault begins with the expected text and npos otherwise.
    EXPECT_EQ(0u, findings[0].fault.rfind(GetParam().fault, 0)) << layout_check::Describe(findings[0]);
}

// Neighbouring cases mark the limits. Buttons that share 10 pixels (50 to 60) are a fault, while 2
// shared pixels (58 to 60) pass as touching borders. A button inside its group box is sound, but
// one from 80 to 140 crosses the group's edge at 100. The Chinese cases ask for SimSun, which has
// those characters, so that a missing glyph does not add a second finding.
INSTANTIATE_TEST_SUITE_P(
    Windows, LayoutCheck,
    testing::Values(
        FaultCase{"SoundWindow",
                  {{L"Button", kGroup, L"Output", {5, 5, 200, 100}},
                   {L"Static", kStatic, L"Rows:", {15, 25, 80, 40}},
                   {L"Button", kPush, L"Apply", {100, 25, 180, 48}},
                   {L"Button", kCheck, L"Enable", {15, 55, 120, 70}}},
                  true,
                  nullptr},
        FaultCase{"NarrowedStatic", {{L"Static", kStatic, L"Resolution:", {5, 5, 30, 25}}}, true, L"text wider"},
        FaultCase{"ShortStatic", {{L"Static", kStatic, L"Rows", {5, 5, 100, 9}}}, true, L"text taller"},
        FaultCase{"NarrowedButton", {{L"Button", kPush, L"application setting", {5, 5, 60, 28}}}, true,
                  L"text wider"},
        FaultCase{"CheckBoxWithoutRoomForItsGlyph", {{L"Button", kCheck, L"Enable", {5, 5, 45, 20}}}, true,
                  L"text wider"},
        FaultCase{"NarrowedGroupCaption", {{L"Button", kGroup, L"Output resolution", {5, 5, 60, 100}}}, true,
                  L"text wider"},
        FaultCase{"OverlappingButtons",
                  {{L"Button", kPush, L"A", {5, 5, 60, 28}}, {L"Button", kPush, L"B", {50, 5, 110, 28}}},
                  true,
                  L"overlaps control 100"},
        FaultCase{"BordersThatMeet",
                  {{L"Button", kPush, L"A", {5, 5, 60, 28}}, {L"Button", kPush, L"B", {58, 5, 110, 28}}},
                  true,
                  nullptr},
        FaultCase{"ControlAcrossAGroupEdge",
                  {{L"Button", kGroup, L"", {5, 5, 100, 100}}, {L"Button", kPush, L"B", {80, 20, 140, 43}}},
                  true,
                  L"overlaps control 100"},
        FaultCase{"HiddenControlsMayOverlap",
                  {{L"Button", kPush, L"A", {5, 5, 60, 28}},
                   {L"Button", kPush & ~WS_VISIBLE, L"B", {50, 5, 110, 28}}},
                  true,
                  nullptr},
        FaultCase{"GroupBoxInAWindowThatClipsItsChildren",
                  {{L"Button", kGroup, L"Output", {5, 5, 200, 100}}},
                  true,
                  L"group box in a window that clips its children",
                  nullptr,
                  WS_CLIPCHILDREN},
        FaultCase{"ControlOutsideItsParent", {{L"Button", kPush, L"A", {260, 5, 320, 28}}}, true,
                  L"outside its parent"},
        FaultCase{"ChineseInTheEnglishWindow", {{L"Static", kStatic, L"行数", {5, 5, 100, 25}}}, true,
                  L"Chinese text", L"SimSun"},
        FaultCase{"ChineseInTheChineseWindow", {{L"Static", kStatic, L"行数", {5, 5, 100, 25}}}, false, nullptr,
                  L"SimSun"},
        FaultCase{"CharacterWithoutAGlyph", {{L"Static", kStatic, L"Rows\x0D9A", {5, 5, 100, 25}}}, true,
                  L"font cannot draw U+0D9A"}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// Controls whose texts are items: the text as the control lays it out.
struct ItemCase {
    // Becomes the last part of the test's name, so it must be unique within the suite and hold
    // only letters, digits or underscores.
    const char* name;
    const wchar_t* cls;
    DWORD style;
    int width;
    const wchar_t* item;
    const wchar_t* fault; // the start of the one expected finding's fault, or nullptr for none
};

void PrintTo(const ItemCase& c, std::ostream* os)
{
    *os << c.name;
}

class LayoutCheckItems : public testing::TestWithParam<ItemCase> {};

TEST_P(LayoutCheckItems, FindsATextItsControlCuts)
{
    const ItemCase& c = GetParam();
    HWND parent = ::CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    // Only the width varies between cases. For a combo box the height of 150 includes the dropped
    // list, not just the closed box.
    HWND control = ::CreateWindowExW(0, c.cls, L"", c.style, 5, 5, c.width, 150, parent, nullptr, nullptr, nullptr);
    ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    // The class decides how the text gets in: a tree takes an inserted item, a combo box shows a
    // string only once it is selected, and other controls take it as window text.
    if (wcscmp(c.cls, WC_TREEVIEWW) == 0) {
        // The zeroed hParent makes this a root item.
        TVINSERTSTRUCTW insert{};
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT;
        insert.item.pszText = const_cast<wchar_t*>(c.item);
        TreeView_InsertItem(control, &insert);
    } else if (wcscmp(c.cls, WC_COMBOBOXW) == 0) {
        ::SendMessageW(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(c.item));
        ::SendMessageW(control, CB_SETCURSEL, 0, 0);
    } else {
        ::SetWindowTextW(control, c.item);
    }
    // The parent is destroyed straight after the check, before the early return or a fatal
    // assertion below can leave the function.
    const auto findings = layout_check::CheckWindow(parent, L"window", layout_check::Options{});
    ::DestroyWindow(parent);
    if (!c.fault) {
        for (const auto& finding : findings)
            ADD_FAILURE() << layout_check::Describe(finding);
        return;
    }
    ASSERT_EQ(1u, findings.size());
    EXPECT_EQ(0u, findings[0].fault.rfind(c.fault, 0)) << layout_check::Describe(findings[0]);
}

// Lines at the root indent even a top-level item, which leaves less of the width for its text.
constexpr DWORD kTree = WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASLINES | TVS_LINESATROOT;
constexpr DWORD kList = WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST;
// The program's colour list: a swatch, then the colour's name.
constexpr DWORD kSwatchList = kList | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
constexpr DWORD kOwnerDrawn = WS_CHILD | WS_VISIBLE | BS_OWNERDRAW;

// "Transparent" fits a plain list 120 wide but is cut in a swatch list of 150, so the check has to
// allow for the swatch beside the name. CBS_HASSTRINGS makes the owner-drawn list keep the string
// itself, so its text can be read back.
INSTANTIATE_TEST_SUITE_P(
    Items, LayoutCheckItems,
    testing::Values(ItemCase{"TreeItemCutByItsTree", WC_TREEVIEWW, kTree, 90, L"Output2(screen2)(screen2)",
                             L"tree item text wider"},
                    ItemCase{"TreeItemThatFits", WC_TREEVIEWW, kTree, 220, L"Output2(screen2)(screen2)", nullptr},
                    ItemCase{"ChosenTextCutByItsBox", WC_COMBOBOXW, kList, 50, L"Transparent",
                             L"combo box text wider"},
                    ItemCase{"ChosenTextThatFits", WC_COMBOBOXW, kList, 120, L"Transparent", nullptr},
                    ItemCase{"NameCutByItsSwatch", WC_COMBOBOXW, kSwatchList, 150, L"Transparent",
                             L"combo box text wider"},
                    ItemCase{"NameBesideItsSwatch", WC_COMBOBOXW, kSwatchList, 260, L"Transparent", nullptr},
                    ItemCase{"OwnerDrawnCaptionCut", L"Button", kOwnerDrawn, 25, L"Solidify", L"text wider"},
                    ItemCase{"OwnerDrawnCaptionThatFits", L"Button", kOwnerDrawn, 120, L"Solidify all", nullptr}),
    [](const testing::TestParamInfo<ItemCase>& info) { return std::string(info.param.name); });

TEST(LayoutCheckAllowList, AllowedChineseTextIsNoFinding)
{
    HWND parent = ::CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    ::CreateWindowExW(0, L"Button", L"高级>>", kPush, 5, 5, 80, 23, parent, nullptr, nullptr, nullptr);
    layout_check::Options options;
    // The entry equals the button's whole caption.
    options.allowedChinese = {L"高级>>"};
    // No finding of any kind may remain, so the caption must also fit its 80 by 23 button.
    EXPECT_TRUE(layout_check::CheckWindow(parent, L"window", options).empty());
    ::DestroyWindow(parent);
}

} // namespace
} // namespace resources_test
