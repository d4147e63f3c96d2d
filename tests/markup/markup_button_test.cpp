// Buttons: press tracking with the mouse captured, toggling, radio groups,
// sizes, and the classic and themed looks.

#include "markup_test_support.h"
#include "markup_test_types.h"

#include "toolkit/foundation/WinThemeWrapper.h"
#include "toolkit/markup/MarkupButtons.h"
#include "toolkit/markup/MarkupDependencyProperty.h"
#include "toolkit/markup/MarkupDrawingContext.h"
#include "toolkit/markup/MarkupInline.h"
#include "toolkit/markup/MarkupValues.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <vector>

namespace {

using markup_test::Build;
using markup_test::BuildResult;
using markup_test::CTestBitmap;
using markup_test::CTestDelegate;
using markup_test::CTestHostWindow;
using Table = CKTKWinThemeFunctionTable;

// A made-up handle that the fakes below take but do not look at. It has to be non-null so that a
// successful open differs from the nullptr that OpenButton and OpenNothing return for no theme.
HTHEME const kButtonTheme = reinterpret_cast<HTHEME>(static_cast<ULONG_PTR>(0xB7));

struct ThemeCall {
    int nPart;
    int nState;
};

// Shared by the tests in this file: DrawBackground appends to it, the CButtonTheme constructor
// empties it, and a test that counts calls empties it again just before rendering.
std::vector<ThemeCall> g_themeCalls;

HTHEME WINAPI OpenButton(HWND, LPCWSTR lpszClasses)
{
    // Compares the whole string with case, so a class list with further names in it, or "Button",
    // opens no theme.
    return std::wcscmp(lpszClasses, L"BUTTON") == 0 ? kButtonTheme : nullptr;
}

HRESULT WINAPI CloseTheme(HTHEME)
{
    return S_OK;
}

BOOL WINAPI Themed()
{
    return TRUE;
}

HRESULT WINAPI DrawBackground(HTHEME, HDC hDC, int nPart, int nState, const RECT* pRect, const RECT*)
{
    // Records the call for the tests to inspect, then paints a flat blue. The blue shares no value
    // with the pure red that ContentCorner searches for, so a themed face cannot be taken for
    // content.
    g_themeCalls.push_back({nPart, nState});
    HBRUSH hBrush = ::CreateSolidBrush(RGB(0, 0, 200));
    ::FillRect(hDC, pRect, hBrush);
    ::DeleteObject(hBrush);
    return S_OK;
}

HTHEME WINAPI OpenNothing(HWND, LPCWSTR)
{
    return nullptr;
}

// Fills the shared visual-style table so that "BUTTON" opens and draws,
// or, for the classic look, so that no theme opens.
class CButtonTheme {
public:
    // With bThemed false the other three fakes are installed as well, so the application still
    // reports itself as themed. The classic look then comes about because opening the theme fails,
    // not because themes are switched off.
    explicit CButtonTheme(bool bThemed = true)
    {
        g_themeCalls.clear();
        // The wrapper is a temporary that ends with this statement while the pointer is used
        // afterwards. This relies on the table outliving the wrapper; the destructor reaches it
        // the same way.
        Table* pTable = CKTKWinThemeWrapper(TRUE).GetFunctionTable();
        pTable->SetFunction(Table::fnOpenThemeData,
                            bThemed ? reinterpret_cast<void*>(&OpenButton) : reinterpret_cast<void*>(&OpenNothing));
        pTable->SetFunction(Table::fnCloseThemeData, reinterpret_cast<void*>(&CloseTheme));
        pTable->SetFunction(Table::fnIsAppThemed, reinterpret_cast<void*>(&Themed));
        pTable->SetFunction(Table::fnDrawThemeBackground, reinterpret_cast<void*>(&DrawBackground));
    }
    // Sets the four entries to null instead of putting back what was there before. Two objects of
    // this class must therefore not overlap: the first to be destroyed would take the fakes away
    // from the other.
    ~CButtonTheme()
    {
        Table* pTable = CKTKWinThemeWrapper(TRUE).GetFunctionTable();
        for (Table::Function fn :
             {Table::fnOpenThemeData, Table::fnCloseThemeData, Table::fnIsAppThemed, Table::fnDrawThemeBackground})
            pTable->SetFunction(fn, nullptr);
    }
};

// Runs the two layout passes in the order they depend on each other, measuring first and then
// arranging at the origin with the same size. The drawing context gets no device context, as
// nothing is painted here.
void Layout(CKTKMarkupUIElement* pRoot, int nWidth, int nHeight)
{
    CKTKMarkupDrawingContext dc(markup_test::GetContext());
    pRoot->Measure(&dc, nWidth, nHeight);
    pRoot->Arrange({0, 0, nWidth, nHeight});
}

// Drives a press through real window messages. The button covers x from 0 to 60 inside a panel 200
// wide, so x = 10 is over it and x = 150 is beside it but still inside the panel.
TEST(MarkupButton, PressOutInReleaseClicksOnceAndReleasingOutsideNot)
{
    const struct {
        const char* lpszName;
        int nReleaseX;
        // One entry per step: down, moved out, moved back, then (only when releasing outside)
        // moved out again, and last the release. That makes four entries for the first case and
        // five for the second.
        std::vector<BOOL> pressed;
        size_t nClicks;
    } cases[] = {
        {"released over the button", 10, {TRUE, FALSE, TRUE, FALSE}, 1},
        {"released outside", 150, {TRUE, FALSE, TRUE, FALSE, FALSE}, 0},
    };
    for (const auto& c : cases) {
        BuildResult built = Build("<StackPanel><Button Width='60' Height='30' HorizontalAlignment='Left'>OK</Button>"
                                  "</StackPanel>");
        ASSERT_TRUE(built.root) << built.error.c_str();
        Layout(built.root.Get(), 200, 100);
        auto* pButton = static_cast<CKTKMarkupButton*>(built.root->GetLogicalChild(0));
        std::vector<CTestDelegate::Call> clicks;
        pButton->AddHandler(CKTKMarkupButtonBase::m_pClickEvent, new CTestDelegate(&clicks));
        CTestHostWindow host(markup_test::GetContext());
        host.SetRoot(built.root.Get());

        std::vector<BOOL> pressed;
        host.MoveTo(10, 10);
        host.Post(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
        pressed.push_back(pButton->IsPressed());
        host.MoveTo(150, 10);
        pressed.push_back(pButton->IsPressed());
        host.MoveTo(10, 10);
        pressed.push_back(pButton->IsPressed());
        // A release outside needs the pointer to have left first. The extra move turns the pressed
        // state off, so the button is already unpressed when the mouse button comes up and no
        // click follows.
        if (c.nReleaseX != 10) {
            host.MoveTo(c.nReleaseX, 10);
            pressed.push_back(pButton->IsPressed());
        }
        host.Post(WM_LBUTTONUP, 0, MAKELPARAM(c.nReleaseX, 10));
        pressed.push_back(pButton->IsPressed());

        EXPECT_EQ(c.pressed, pressed) << c.lpszName;
        EXPECT_EQ(c.nClicks, clicks.size()) << c.lpszName;
        // The capture has to end with the release whether or not a click came of it; otherwise
        // later mouse input would still go to this button.
        EXPECT_EQ(nullptr, markup_test::GetContext()->GetCapturedElement()) << c.lpszName;
        // The click count doubles as a flag for where the release took place: one click means the
        // pointer is still over the button, so hover must have survived the end of the capture.
        EXPECT_EQ(c.nClicks == 1, bool(pButton->IsMouseOver())) << c.lpszName << ": hover after the release";
        host.SetRoot(nullptr);
    }
}

TEST(MarkupButton, ADisabledButtonIgnoresThePress)
{
    BuildResult built = Build("<Button Width='60' Height='30' IsEnabled='False'>OK</Button>");
    ASSERT_TRUE(built.root) << built.error.c_str();
    Layout(built.root.Get(), 60, 30);
    CTestHostWindow host(markup_test::GetContext());
    host.SetRoot(built.root.Get());
    host.MoveTo(10, 10);
    // A disabled button swallows the press without acting on it: the message counts as handled,
    // yet the button is neither pressed nor holding the capture.
    EXPECT_TRUE(host.Post(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10))) << "handled all the same";
    EXPECT_FALSE(static_cast<CKTKMarkupButton*>(built.root.Get())->IsPressed());
    EXPECT_EQ(nullptr, markup_test::GetContext()->GetCapturedElement());
    host.SetRoot(nullptr);
}

// Calls OnClick directly, so no window, layout or mouse is involved. The states are 0 for
// unchecked, 1 for checked and 2 for indeterminate.
TEST(MarkupButton, ToggleButtonsCycleTheirStatesAndRaiseTheirEvents)
{
    const struct {
        const char* lpszText;
        // The state after each click, not the starting one. With three states the cycle from 0 is
        // 1, 2, 0, 1. The third check box starts at 2 without being three-state, so its first
        // click leads to 0 and from there it alternates between 1 and 0. A radio button stays at 1
        // however often it is clicked.
        std::vector<int> states;
    } cases[] = {
        {"<CheckBox IsThreeState='True'/>", {1, 2, 0, 1}},
        {"<CheckBox/>", {1, 0, 1}},
        {"<CheckBox IsChecked=''/>", {0, 1, 0}},
        {"<RadioButton/>", {1, 1, 1}},
    };
    for (const auto& c : cases) {
        BuildResult built = Build(c.lpszText);
        ASSERT_TRUE(built.root) << c.lpszText << ": " << built.error.c_str();
        auto* pToggle = static_cast<CKTKMarkupToggleButton*>(built.root.Get());
        std::vector<CTestDelegate::Call> calls;
        for (CKTKMarkupRoutedEvent* pEvent :
             {CKTKMarkupToggleButton::m_pCheckedEvent, CKTKMarkupToggleButton::m_pUncheckedEvent,
              CKTKMarkupToggleButton::m_pIndeterminateEvent, CKTKMarkupButtonBase::m_pClickEvent})
            pToggle->AddHandler(pEvent, new CTestDelegate(&calls));
        std::vector<int> states;
        for (size_t i = 0; i < c.states.size(); ++i) {
            // Emptied for each click, so the positions checked below belong to that click alone:
            // the state event at index 0 and the click event after it.
            calls.clear();
            const int nBefore = pToggle->GetChecked();
            pToggle->OnClick();
            states.push_back(pToggle->GetChecked());
            ASSERT_FALSE(calls.empty());
            EXPECT_EQ(CKTKMarkupButtonBase::m_pClickEvent, calls.back().pEvent) << "the click comes last";
            // A changed state must come with exactly two events. If the state stayed the same, as
            // on the second click of a radio button (1 to 1), a lone click event is accepted; if a
            // second event was raised even so, it still has to match the current state.
            if (states.back() != nBefore || calls.size() == 2) {
                CKTKMarkupRoutedEvent* pExpected = states.back() == 1   ? CKTKMarkupToggleButton::m_pCheckedEvent
                                                   : states.back() == 2 ? CKTKMarkupToggleButton::m_pIndeterminateEvent
                                                                        : CKTKMarkupToggleButton::m_pUncheckedEvent;
                ASSERT_EQ(2u, calls.size()) << c.lpszText;
                EXPECT_EQ(pExpected, calls[0].pEvent) << c.lpszText << " click " << i;
            }
        }
        EXPECT_EQ(c.states, states) << c.lpszText;
    }
}

TEST(MarkupButton, IsCheckedAcceptsOnlyItsThreeTexts)
{
    const struct {
        const char* lpszValue;
        // -1 is no state but marks a text that must make the whole build fail. The other rows show
        // that case does not matter ("false", "TRUE") and that the empty text means indeterminate,
        // 2.
        int nState;
    } cases[] = {{"True", 1}, {"false", 0}, {"", 2}, {"TRUE", 1}, {"Yes", -1}, {"1", -1}};
    for (const auto& c : cases) {
        BuildResult built = Build(std::string("<CheckBox IsChecked='") + c.lpszValue + "'/>");
        if (c.nState < 0) {
            EXPECT_FALSE(built.root) << c.lpszValue;
            continue;
        }
        ASSERT_TRUE(built.root) << c.lpszValue << ": " << built.error.c_str();
        EXPECT_EQ(c.nState, static_cast<CKTKMarkupCheckBox*>(built.root.Get())->GetChecked()) << c.lpszValue;
    }
}

// Two inner panels share one outer panel, so the test tells grouping by direct parent from
// grouping across the tree. The check box in the first panel shows that siblings of another kind
// keep their state.
TEST(MarkupButton, ARadioButtonUnchecksTheRadioButtonsOfItsPanelOnly)
{
    BuildResult built = Build("<StackPanel><StackPanel><RadioButton/><RadioButton IsChecked=''/>"
                              "<RadioButton IsChecked='True'/><CheckBox IsChecked='True'/></StackPanel>"
                              "<StackPanel><RadioButton IsChecked='True'/></StackPanel></StackPanel>");
    ASSERT_TRUE(built.root) << built.error.c_str();
    CKTKMarkupObject* pFirst = built.root->GetLogicalChild(0);
    CKTKMarkupObject* pSecond = built.root->GetLogicalChild(1);
    auto toggle = [](CKTKMarkupObject* pPanel, int nIndex) {
        return static_cast<CKTKMarkupToggleButton*>(pPanel->GetLogicalChild(nIndex));
    };
    // Before this click the first panel holds 0, 2, 1 and a checked check box. Afterwards it must
    // hold 1, 0, 0 and the check box unchanged at 1.
    toggle(pFirst, 0)->OnClick();
    EXPECT_EQ(1, toggle(pFirst, 0)->GetChecked());
    EXPECT_EQ(0, toggle(pFirst, 1)->GetChecked()) << "indeterminate cleared";
    EXPECT_EQ(0, toggle(pFirst, 2)->GetChecked());
    EXPECT_EQ(1, toggle(pFirst, 3)->GetChecked()) << "a check box is no radio button";
    EXPECT_EQ(1, toggle(pSecond, 0)->GetChecked()) << "another panel";
}

TEST(MarkupButton, Sizes)
{
    const struct {
        const char* lpszText;
        // The glyph column takes 16 pixels of width: 16 + 1 + 3 = 20 for the padded check box, and
        // 16 + 30 + 2 + 2 = 50 for the one with content. Height is the larger of 13 and content
        // plus padding, so content 5 high gives 13 and content 20 high with padding 2 gives 24. A
        // check box without content skips that minimum and gets 0, or 6 from its padding. A button
        // adds 8 each way: 30 + 4 + 8 = 42 and 20 + 6 + 8 = 34.
        SIZE size;
    } cases[] = {
        {"<CheckBox/>", {16, 0}},
        {"<RadioButton/>", {16, 13}},
        {"<CheckBox Padding='1,2,3,4'/>", {20, 6}},
        {"<RadioButton Padding='1,20,3,4'/>", {20, 24}},
        {"<CheckBox><Border Width='30' Height='5'/></CheckBox>", {46, 13}},
        {"<CheckBox Padding='2'><Border Width='30' Height='20'/></CheckBox>", {50, 24}},
        {"<Button/>", {8, 8}},
        {"<Button Padding='1,2,3,4'><Border Width='30' Height='20'/></Button>", {42, 34}},
    };
    for (const auto& c : cases) {
        BuildResult built = Build(c.lpszText);
        ASSERT_TRUE(built.root) << c.lpszText << ": " << built.error.c_str();
        CKTKMarkupDrawingContext dc(markup_test::GetContext());
        // The 200 by 200 on offer exceeds every expected size in the table, so the results reflect
        // what the elements ask for and not a limit.
        built.root->Measure(&dc, 200, 200);
        EXPECT_EQ(c.size.cx, built.root->GetDesiredSize().cx) << c.lpszText;
        EXPECT_EQ(c.size.cy, built.root->GetDesiredSize().cy) << c.lpszText;
    }
}

// The top-left pixel of the red content of a 30 by 30 button, pressed or
// not, drawn classic or themed.
POINT ContentCorner(const char* lpszText, BOOL bPressed)
{
    // A failed build yields (-1, -1), the same as finding no red pixel. No expected corner has
    // that value, so either failure shows up in the comparison of the caller.
    BuildResult built = Build(lpszText);
    if (!built.root)
        return {-1, -1};
    auto* pButton = static_cast<CKTKMarkupButton*>(built.root.Get());
    Layout(pButton, 30, 30);
    if (bPressed) {
        // Sets the property directly, which gives the pressed look without a host window or mouse
        // capture.
        pButton->SetValue(CKTKMarkupButtonBase::m_pIsPressedProperty, CKTKMarkupBool::CreateTrueValue());
        // The first layout ran before the press. Arranging again lets the content be placed with
        // the pressed state in force; without it the offset could not show.
        pButton->Arrange({0, 0, 30, 30});
    }
    CTestBitmap bitmap(30, 30);
    CKTKMarkupDrawingContext dc(markup_test::GetContext(), bitmap.GetDC());
    pButton->Render(&dc);
    // Scans row by row from the top and left to right within a row, so for a solid rectangle the
    // first hit is its top-left pixel.
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            if (bitmap.GetPixel(x, y) == RGB(255, 0, 0))
                return {x, y};
        }
    }
    return {-1, -1};
}

TEST(MarkupButton, APressedButtonMovesItsContentUnlessThemedWithoutBackground)
{
    const char kPlain[] = "<Button><Border Width='10' Height='10' Background='Red'/></Button>";
    const char kColoured[] = "<Button Background='Yellow'><Border Width='10' Height='10' Background='Red'/></Button>";
    const struct {
        const char* lpszName;
        const char* lpszText;
        bool bThemed;
        // The 10 by 10 content is centred in the 30 by 30 button, which puts its corner at (30 -
        // 10) / 2 = 10 on both axes. Pressing shifts it by one pixel right and down, except when
        // the button is themed and has no background of its own.
        POINT ptReleased;
        POINT ptPressed;
    } cases[] = {
        {"classic", kPlain, false, {10, 10}, {11, 11}},
        {"classic with background", kColoured, false, {10, 10}, {11, 11}},
        {"themed", kPlain, true, {10, 10}, {10, 10}},
        {"themed with background", kColoured, true, {10, 10}, {11, 11}},
    };
    for (const auto& c : cases) {
        CButtonTheme theme(c.bThemed);
        // Each call builds a fresh button, so the pressed state of one measurement cannot carry
        // over into the other.
        const POINT ptReleased = ContentCorner(c.lpszText, FALSE);
        const POINT ptPressed = ContentCorner(c.lpszText, TRUE);
        EXPECT_EQ(c.ptReleased.x, ptReleased.x) << c.lpszName;
        EXPECT_EQ(c.ptReleased.y, ptReleased.y) << c.lpszName;
        EXPECT_EQ(c.ptPressed.x, ptPressed.x) << c.lpszName;
        EXPECT_EQ(c.ptPressed.y, ptPressed.y) << c.lpszName;
    }
}

// The expected colours are read from the system at run time, so the test holds under whatever
// colour scheme the machine uses.
TEST(MarkupButton, ClassicEdgesFollowTheBackgroundOrTheSystemColours)
{
    const struct {
        const char* lpszText;
        BOOL bPressed;
        COLORREF clrCorner;
        COLORREF clrInside;
    } cases[] = {
        {"<Button/>", FALSE, ::GetSysColor(COLOR_WINDOW), ::GetSysColor(COLOR_BTNFACE)},
        {"<Button/>", TRUE, ::GetSysColor(COLOR_WINDOWFRAME), ::GetSysColor(COLOR_BTNFACE)},
    };
    CButtonTheme classic(false);
    for (const auto& c : cases) {
        BuildResult built = Build(c.lpszText);
        ASSERT_TRUE(built.root) << c.lpszText;
        auto* pButton = static_cast<CKTKMarkupButton*>(built.root.Get());
        // One layout is enough here, unlike in ContentCorner: the button has no content to move,
        // and just the corner and the face are sampled.
        Layout(pButton, 20, 20);
        if (c.bPressed)
            pButton->SetValue(CKTKMarkupButtonBase::m_pIsPressedProperty, CKTKMarkupBool::CreateTrueValue());
        CTestBitmap bitmap(20, 20);
        CKTKMarkupDrawingContext dc(markup_test::GetContext(), bitmap.GetDC());
        pButton->Render(&dc);
        EXPECT_EQ(c.clrCorner, bitmap.GetPixel(0, 0)) << c.lpszText << " pressed " << c.bPressed;
        EXPECT_EQ(c.clrInside, bitmap.GetPixel(10, 10)) << c.lpszText << " pressed " << c.bPressed;
    }
}

// With a grey background of 128 the edges are derived from that colour: lighter at the top and
// left, darker towards the bottom and right, darkest in the outer corner.
TEST(MarkupButton, ABackgroundGivesLighterAndDarkerEdges)
{
    CButtonTheme classic(false);
    BuildResult built = Build("<Button Background='#808080'/>");
    ASSERT_TRUE(built.root);
    Layout(built.root.Get(), 20, 20);
    CTestBitmap bitmap(20, 20);
    CKTKMarkupDrawingContext dc(markup_test::GetContext(), bitmap.GetDC());
    built.root->Render(&dc);
    EXPECT_EQ(RGB(128, 128, 128), bitmap.GetPixel(10, 10));
    const struct {
        int x;
        int y;
        int nLow;
        // Ranges leave room for rounding in the colour calculation. In a 20 pixel button index 19
        // is the outermost row or column and 18 the one inside it, so (10, 18) and (18, 10) sample
        // the inner dark line and (19, 19) the outer one.
        int nHigh;
    } edges[] = {{0, 0, 185, 196}, {0, 10, 185, 196}, {10, 18, 80, 90}, {18, 10, 80, 90}, {19, 19, 38, 46}};
    for (const auto& edge : edges) {
        // Red alone is compared because the background is a pure grey, whose three channels are
        // equal.
        const int nRed = GetRValue(bitmap.GetPixel(edge.x, edge.y));
        EXPECT_TRUE(nRed >= edge.nLow && nRed <= edge.nHigh) << edge.x << ", " << edge.y << ": " << nRed;
    }
}

// Counts the pixels of the text colour and of the grey text colour in a
// button with large bold text, with and without a theme.
TEST(MarkupButton, ADisabledButtonDrawsItsTextGreyed)
{
    const COLORREF clrGrey = ::GetSysColor(COLOR_GRAYTEXT);
    const COLORREF clrText = markup_test::GetContext()->GetDefaultTextColor();
    // If the system used one colour for both, the counts below could not tell enabled text from
    // disabled text, so the test stops here.
    ASSERT_NE(clrGrey, clrText);
    for (const bool bThemed : {false, true}) {
        CButtonTheme theme(bThemed);
        for (const bool bEnabled : {true, false}) {
            BuildResult built = Build(std::string("<Button IsEnabled='") + (bEnabled ? "True" : "False") +
                                      "'><TextBlock FontSize='24' FontWeight='Bold'>WWW</TextBlock></Button>");
            ASSERT_TRUE(built.root) << built.error;
            Layout(built.root.Get(), 100, 40);
            CTestBitmap bitmap(100, 40);
            CKTKMarkupDrawingContext dc(markup_test::GetContext(), bitmap.GetDC());
            built.root->Render(&dc);
            int nText = 0;
            int nGrey = 0;
            // Inside the edges, where only the text is drawn over the face.
            for (int y = 4; y < 36; ++y) {
                for (int x = 4; x < 96; ++x) {
                    // Each comparison adds 0 or 1. Only exact matches count; blended pixels at the
                    // rims of the glyphs add to neither sum, which is why the text is large and
                    // bold enough to have solid strokes.
                    nText += bitmap.GetPixel(x, y) == clrText;
                    nGrey += bitmap.GetPixel(x, y) == clrGrey;
                }
            }
            EXPECT_GT(bEnabled ? nText : nGrey, 20) << "enabled " << bEnabled << ", themed " << bThemed;
            // The colour that does not belong must be missing altogether, so greyed text may not
            // be drawn on top of normal text or the other way round.
            EXPECT_EQ(0, bEnabled ? nGrey : nText) << "enabled " << bEnabled << ", themed " << bThemed;
        }
    }
}

// The part follows the kind of element: 1 for a button, 2 for a radio button, 3 for a check box.
// In these rows the state is 1 for normal, 3 for pressed and 4 for disabled, plus 4 when checked
// or 8 when indeterminate. A pressed, checked check box gives 4 + 3 = 7, an indeterminate one at
// rest 8 + 1 = 9.
TEST(MarkupButton, ThemedGlyphsTakeTheirStates)
{
    const struct {
        const char* lpszText;
        BOOL bPressed;
        ThemeCall call;
    } cases[] = {
        {"<Button/>", FALSE, {1, 1}},
        {"<Button/>", TRUE, {1, 3}},
        {"<Button IsEnabled='False'/>", FALSE, {1, 4}},
        {"<CheckBox/>", FALSE, {3, 1}},
        {"<CheckBox IsChecked='True'/>", TRUE, {3, 7}},
        {"<CheckBox IsChecked=''/>", FALSE, {3, 9}},
        {"<RadioButton IsChecked='True'/>", FALSE, {2, 5}},
        {"<RadioButton IsEnabled='False'/>", FALSE, {2, 4}},
    };
    CButtonTheme theme;
    for (const auto& c : cases) {
        BuildResult built = Build(c.lpszText);
        ASSERT_TRUE(built.root) << c.lpszText;
        Layout(built.root.Get(), 20, 20);
        if (c.bPressed)
            built.root->SetValue(CKTKMarkupButtonBase::m_pIsPressedProperty, CKTKMarkupBool::CreateTrueValue());
        CTestBitmap bitmap(20, 20);
        CKTKMarkupDrawingContext dc(markup_test::GetContext(), bitmap.GetDC());
        // Emptied right before rendering, so the count covers this one Render and not earlier rows
        // of the table.
        g_themeCalls.clear();
        built.root->Render(&dc);
        // Exactly one background call is expected per element; stopping here on a mismatch also
        // keeps the index below in range.
        ASSERT_EQ(1u, g_themeCalls.size()) << c.lpszText;
        EXPECT_EQ(c.call.nPart, g_themeCalls[0].nPart) << c.lpszText;
        EXPECT_EQ(c.call.nState, g_themeCalls[0].nState) << c.lpszText;
    }
}

TEST(MarkupButton, TheHyperlinkSharesTheButtonsClick)
{
    CKTKMarkupDependencyProperty* pButtonClick = CKTKMarkupDependencyProperty::FindProperty(CKTKMarkupButton::type,
                                                                                          L"Click");
    ASSERT_NE(nullptr, pButtonClick);
    // Compares pointers, not names: the lookup through the hyperlink type must find the very same
    // event object, so one handler registration key serves both classes.
    EXPECT_EQ(pButtonClick, CKTKMarkupDependencyProperty::FindProperty(CKTKMarkupHyperlink::type, L"Click"));
    EXPECT_EQ(pButtonClick, static_cast<CKTKMarkupDependencyProperty*>(CKTKMarkupHyperlink::m_pClickEvent));
}

} // namespace
