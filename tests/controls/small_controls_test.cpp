// The filtered edit, the colour combo box, the link button and the slider on
// a dialog of the virtual display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "controls/ColorComboBox.h"
#include "controls/LinkButton.h"
#include "controls/MyEdit.h"
#include "controls/MySliderCtrl.h"
#include "controls_test_ids.h"
#include "controls_test_support.h"
#include "framework/DataExchange.h"
#include "framework/Gdi.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Binds the four controls to the wrapper classes under test and records what the slider sends to
// its parent.
class SmallControlsPage : public controls_test::QuietPage {
public:
    SmallControlsPage() : QuietPage(IDD_CTL_SMALL) {}

    // DDX_Control attaches the wrappers to the windows made from the dialog template, so the
    // controls' own handling works only after this has run.
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_CTL_EDIT, m_edit);
        DDX_Control(pDX, IDC_CTL_COLORS, m_colors);
        DDX_Control(pDX, IDC_CTL_LINK, m_link);
        DDX_Control(pDX, IDC_CTL_SLIDER, m_slider);
    }

    // What reached the dialog from the slider, in order, and whether the
    // slider still held the mouse when its release message came.
    struct Event {
        UINT message;
        WPARAM wParam;
        bool sliderHadCapture;
    };
    std::vector<Event> m_events;

    CMyEdit m_edit;
    CColorComboBox m_colors;
    CLinkButton m_link;
    CMySliderCtrl m_slider;

protected:
    // The event is recorded before the base class handles it, so the capture state is the one at
    // the message's arrival.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const HWND slider = m_slider.m_hWnd;
        // The sender sits in a different place for each message: WM_HSCROLL carries the window in
        // lParam, WM_NOTIFY in the header lParam points to. WM_SLIDER_BUTTON_UP is taken from any
        // sender, and its wParam is kept for the test to compare.
        const bool fromSlider = message == WM_SLIDER_BUTTON_UP ||
                                (message == WM_HSCROLL && reinterpret_cast<HWND>(lParam) == slider) ||
                                (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->hwndFrom == slider);
        if (fromSlider)
            m_events.push_back({message, wParam, ::GetCapture() == m_slider.m_hWnd});
        return CDialog::WindowProc(message, wParam, lParam);
    }
};

class SmallControlsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(ui_test::ShowModeless(m_page, IDD_CTL_SMALL)); }
    void TearDown() override
    {
        // GoogleTest runs TearDown even after a failed ASSERT in SetUp, when there may be no
        // window to destroy.
        if (m_page.m_hWnd)
            m_page.DestroyWindow();
    }

    SmallControlsPage m_page;
};

CString TextOf(const CWnd& wnd)
{
    CString text;
    wnd.GetWindowText(text);
    return text;
}

// --- Filtered edit -------------------------------------------------------------

struct TypingCase {
    const wchar_t* name;
    const wchar_t* initial;
    // True types over the whole text, false types at its end.
    bool selectAll;
    std::wstring typed;
    const wchar_t* expected;
};

class FilteredEditTest : public SmallControlsTest, public ::testing::WithParamInterface<TypingCase> {};

// Posts the characters through the message queue to the real edit control, so the filter sees them
// as WM_CHAR in the order typed.
TEST_P(FilteredEditTest, KeepsOnlyNumberCharacters)
{
    const TypingCase& c = GetParam();
    m_page.m_edit.SetWindowText(c.initial);
    const int length = m_page.m_edit.GetWindowTextLength();
    // For "12.5" this selects 0 to 4, or puts the caret at 4 with nothing selected.
    m_page.m_edit.SetSel(c.selectAll ? 0 : length, length);

    ui_test::PostChars(m_page.m_edit.m_hWnd, c.typed.c_str());
    ui_test::PumpPending();

    EXPECT_EQ(std::wstring(c.expected), std::wstring(TextOf(m_page.m_edit)));
}

// The same character may be refused or taken depending on the selection: "-" after "12.5" is
// dropped, but over the selected text it replaces everything and so stands first. "a b,2" after
// "1" loses four characters and leaves "12". Two backspaces take "12.5" to "12." and then "12".
// The last case sends the character codes of Ctrl+C, Ctrl+X and Ctrl+V with all text selected, so
// a cut or a paste that got through would change the text.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilteredEditTest,
    ::testing::Values(TypingCase{L"SecondPointIgnored", L"12.5", false, L".", L"12.5"},
                      TypingCase{L"MinusAfterDigitsIgnored", L"12.5", false, L"-", L"12.5"},
                      TypingCase{L"MinusReplacesSelectedText", L"12.5", true, L"-", L"-"},
                      TypingCase{L"DigitReplacesSelectedText", L"12.5", true, L"7", L"7"},
                      TypingCase{L"MinusIntoEmpty", L"", false, L"-3.25", L"-3.25"},
                      TypingCase{L"LettersAndSpacesDropped", L"1", false, L"a b,2", L"12"},
                      TypingCase{L"BackspacePassed", L"12.5", false, L"\b\b", L"12"},
                      TypingCase{L"CopyCutPasteCodesDropped", L"12.5", true, L"\x03\x18\x16", L"12.5"}),
    [](const ::testing::TestParamInfo<TypingCase>& info) {
        // GoogleTest takes narrow names made of letters, digits and underscores. The case names
        // are plain ASCII, so casting character by character loses nothing.
        std::string name;
        for (const wchar_t* p = info.param.name; *p; ++p)
            name += static_cast<char>(*p);
        return name;
    });

TEST_F(SmallControlsTest, CtrlVDoesNotPasteTheClipboard)
{
    // The clipboard must be opened and then emptied before data can be set; emptying it makes this
    // window the owner.
    ASSERT_TRUE(::OpenClipboard(m_page.m_hWnd));
    ::EmptyClipboard();
    const wchar_t clip[] = L"99";
    // SetClipboardData needs a movable block. Once it succeeds the block belongs to the system, so
    // it is not freed here. The size of the array includes the terminating null that
    // CF_UNICODETEXT requires.
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, sizeof(clip));
    memcpy(::GlobalLock(block), clip, sizeof(clip));
    ::GlobalUnlock(block);
    ::SetClipboardData(CF_UNICODETEXT, block);
    ::CloseClipboard();

    m_page.m_edit.SetWindowText(L"12.5");
    // The caret stands at the end, so a paste would show as "12.599". The character posted next,
    // 0x16, is what Ctrl+V produces.
    m_page.m_edit.SetSel(4, 4);
    ::PostMessageW(m_page.m_edit.m_hWnd, WM_CHAR, 0x16, 1);
    ui_test::PumpPending();
    EXPECT_EQ(std::wstring(L"12.5"), std::wstring(TextOf(m_page.m_edit)));

    // The edit's own paste (as from its context menu) is not filtered.
    m_page.m_edit.SendMessage(WM_PASTE);
    EXPECT_EQ(std::wstring(L"12.599"), std::wstring(TextOf(m_page.m_edit)));
}

// A refused character must not delete the selection first, as an edit control does when it accepts
// one.
TEST_F(SmallControlsTest, LetterOverSelectedTextKeepsTextAndSelection)
{
    m_page.m_edit.SetWindowText(L"12.5");
    m_page.m_edit.SetSel(0, -1);
    ui_test::PostChars(m_page.m_edit.m_hWnd, L"x");
    ui_test::PumpPending();

    // Both start at a value that no expectation uses, so a GetSel that wrote nothing would fail
    // the test.
    int start = -1;
    int end = -1;
    m_page.m_edit.GetSel(start, end);
    EXPECT_EQ(std::wstring(L"12.5"), std::wstring(TextOf(m_page.m_edit)));
    EXPECT_EQ(0, start);
    EXPECT_EQ(4, end);
}

// --- Colour combo box -------------------------------------------------------------

// Paints one item of the combo box into a white memory bitmap.
ui_test::WindowImage PaintColorItem(CColorComboBox& combo, int index, int width, int height, UINT state)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height makes the bitmap top-down, so the rows in memory run in the same order as
    // the image's and can be copied straight through.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC memory = ::CreateCompatibleDC(nullptr);
    // Kept to be selected back before the clean-up, because a bitmap still selected into a device
    // context cannot be deleted.
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::SelectObject(memory, combo.GetFont()->m_hObject);
    RECT all{0, 0, width, height};
    ::FillRect(memory, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));

    // Fills in by hand what Windows would send with WM_DRAWITEM and calls DrawItem directly, so
    // that size and state can be chosen freely. An index of -1 becomes the largest UINT, with 0 as
    // data, because there is no item to ask for it.
    DRAWITEMSTRUCT request{};
    request.CtlType = ODT_COMBOBOX;
    request.itemID = static_cast<UINT>(index);
    request.itemState = state;
    request.hwndItem = combo.m_hWnd;
    request.hDC = memory;
    request.rcItem = all;
    request.itemData = index >= 0 ? combo.GetItemData(index) : 0;
    combo.DrawItem(&request);
    ::GdiFlush();

    ui_test::WindowImage image(width, height);
    const auto* source = static_cast<const DWORD*>(bits);
    // GDI may batch its drawing, so the flush above has to come before the bits are read. The mask
    // drops the unused fourth byte of each 32-bit pixel, which would otherwise disturb the colour
    // comparisons.
    for (size_t i = 0; i < image.Pixels().size(); ++i)
        image.Pixels()[i] = source[i] & 0x00FFFFFF;
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    ::DeleteObject(bitmap);
    return image;
}

// The leftmost column at or after `from` whose pixels in the row band are not
// all of the given colour.
int FirstColumnNotAll(const ui_test::WindowImage& image, int from, COLORREF color)
{
    for (int x = from; x < image.Width(); ++x)
        if (image.ShareOf(color, RECT{x, 0, x + 1, image.Height()}) < 1.0)
            return x;
    // The image width means that no such column exists; the caller's upper bound then fails, so a
    // missing text is noticed.
    return image.Width();
}

// The sum of the channel differences of two colours.
int ColorDistance(COLORREF a, COLORREF b)
{
    // The channel values are promoted to int before the subtraction, so a negative difference does
    // not wrap. Red against black gives 255.
    return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
           std::abs(GetBValue(a) - GetBValue(b));
}

struct ColumnCase {
    int width;
    int swatchRight; // the first column right of the swatch
    int textLeft;
};

class ColorColumnsTest : public SmallControlsTest, public ::testing::WithParamInterface<ColumnCase> {};

// Paints one unselected item and checks the columns from left to right: margin, frame, swatch, gap
// and text.
TEST_P(ColorColumnsTest, SwatchAndTextColumnsFollowTheWidth)
{
    const ColumnCase& c = GetParam();
    const int index = m_page.m_colors.AddColor(L"Red", kRed);
    // The colour itself is the item data, and the painting helper passes it on to DrawItem.
    ASSERT_EQ(static_cast<DWORD_PTR>(kRed), m_page.m_colors.GetItemData(index));
    constexpr int kHeight = 20;

    const ui_test::WindowImage image = PaintColorItem(m_page.m_colors, index, c.width, kHeight, 0);
    const COLORREF window = ::GetSysColor(COLOR_WINDOW);

    // A black frame two pixels in, red inside it.
    EXPECT_EQ(kBlack, image.At(2, 2));
    EXPECT_EQ(kBlack, image.At(c.swatchRight - 1, kHeight / 2));
    EXPECT_EQ(kBlack, image.At(c.swatchRight / 2, kHeight - 3));
    EXPECT_EQ(window, image.At(1, kHeight / 2));
    EXPECT_EQ(window, image.At(c.swatchRight, kHeight / 2));
    // The area inside the frame. For a width of 200 the frame runs from column 2 to 99 and from
    // row 2 to 17, which leaves columns 3 to 98 and rows 3 to 16 for the red.
    EXPECT_DOUBLE_EQ(1.0, image.ShareOf(kRed, RECT{3, 3, c.swatchRight - 1, kHeight - 3}));

    // Nothing between the swatch and the text, the name from the text column on.
    EXPECT_DOUBLE_EQ(1.0, image.ShareOf(window, RECT{c.swatchRight, 0, c.textLeft, kHeight}));
    const int firstInk = FirstColumnNotAll(image, c.swatchRight, window);
    // A glyph may start a little to the right of its drawing position, so the first ink may fall
    // on any of six columns, 105 to 110 for a width of 200.
    EXPECT_GE(firstInk, c.textLeft);
    EXPECT_LT(firstInk, c.textLeft + 6);
}

// The swatch does not simply take half of the width: 200 gives 100, but 120 gives 80 instead of
// 60, and 300 gives 125 instead of 150. The text starts 5 pixels to the right of the swatch in all
// three.
INSTANTIATE_TEST_SUITE_P(Widths, ColorColumnsTest,
                         ::testing::Values(ColumnCase{200, 100, 105}, ColumnCase{120, 80, 85},
                                           ColumnCase{300, 125, 130}));

TEST_F(SmallControlsTest, SelectedColorItemHasInvertedTextOnHighlight)
{
    const int index = m_page.m_colors.AddColor(L"WWWW", kBlue);
    const ui_test::WindowImage image = PaintColorItem(m_page.m_colors, index, 200, 20, ODS_SELECTED);
    const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    // The complement also sets the top byte, which is no colour, so it is masked off. Black text,
    // 0x000000, becomes white, 0xFFFFFF.
    const COLORREF text = ~::GetSysColor(COLOR_WINDOWTEXT) & 0x00FFFFFF;

    EXPECT_EQ(highlight, image.At(1, 1));
    // The last pixel of the item, so the highlight has to fill it up to both far edges.
    EXPECT_EQ(highlight, image.At(199, 19));
    const RECT textArea{105, 0, 200, 20};
    // Smoothed glyphs may have no pixel of exactly the text colour: ink is
    // any pixel nearer to it than to the highlight.
    int ink = 0;
    for (int y = textArea.top; y < textArea.bottom; ++y)
        for (int x = textArea.left; x < textArea.right; ++x)
            ink += ColorDistance(image.At(x, y), text) < ColorDistance(image.At(x, y), highlight);
    EXPECT_GT(ink, 0);
    EXPECT_GT(image.ShareOf(highlight, textArea), 0.5);
}

TEST_F(SmallControlsTest, ComboShowsTheSelectedColorsSwatch)
{
    m_page.m_colors.AddColor(L"Green", RGB(0, 160, 0));
    m_page.m_colors.AddColor(L"Red", kRed);
    // Index 1 is Red whether the list keeps the order of adding or sorts by name.
    m_page.m_colors.SetCurSel(1);
    ui_test::PumpPending();

    EXPECT_GT(controls_test::ShareOf(m_page.m_colors, kRed), 0.05);
    // Green must be wholly absent: the closed box shows the selected item and nothing of the
    // others.
    EXPECT_EQ(0.0, controls_test::ShareOf(m_page.m_colors, RGB(0, 160, 0)));
}

// --- Link button ----------------------------------------------------------------

TEST_F(SmallControlsTest, LinkTurnsRedOnHoverAndBlueAfterLeaving)
{
    CLinkButton& link = m_page.m_link;
    CRect window;
    link.GetWindowRect(&window);
    EXPECT_GT(controls_test::ShareOf(link, kBlue), 0.0);
    EXPECT_EQ(0.0, controls_test::ShareOf(link, kRed));

    ::SetCursorPos(window.CenterPoint().x, window.CenterPoint().y);
    // The real cursor is moved as well as the message posted, because Windows tracks leaving by
    // the pointer's true position and not by a message's coordinates.
    link.PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(window.Width() / 2, window.Height() / 2));
    EXPECT_TRUE(ui_test::PumpUntil([&] { return controls_test::ShareOf(link, kRed) > 0.0; }, 2000));
    EXPECT_EQ(0.0, controls_test::ShareOf(link, kBlue));

    // The link cursor while over it.
    link.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(link.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    HCURSOR expected = ::LoadCursorW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(178));
    // Without this check a cursor resource that failed to load would compare equal to having no
    // cursor set.
    ASSERT_NE(nullptr, expected);
    EXPECT_EQ(expected, ::GetCursor());

    // The test sends no leave message itself; the link has to notice that the pointer is gone.
    controls_test::ParkCursor();
    EXPECT_TRUE(ui_test::PumpUntil([&] { return controls_test::ShareOf(link, kBlue) > 0.0; }, 2000));
    EXPECT_EQ(0.0, controls_test::ShareOf(link, kRed));
}

struct BackgroundCase {
    COLORREF face;
    COLORREF expected;
};

// Red and green go down by 2 where they can, as 240 to 238. At (1, 1, 1) they cannot, and blue
// rises to 3 instead. At (4, 4, 4) both happen, giving (2, 2, 6), while (0, 0, 253) stays as it
// is.
TEST(LinkButtonBackground, DarkensTheFaceOrTurnsNearBlackBluer)
{
    const BackgroundCase cases[] = {
        {RGB(240, 240, 240), RGB(238, 238, 240)}, {RGB(1, 1, 1), RGB(1, 1, 3)},
        {RGB(4, 4, 4), RGB(2, 2, 6)},             {RGB(0, 0, 253), RGB(0, 0, 253)},
        {RGB(5, 4, 100), RGB(3, 2, 100)},
    };
    for (const BackgroundCase& c : cases)
        EXPECT_EQ(c.expected, CLinkButton::BackgroundFor(c.face)) << std::hex << c.face;
}

// --- Slider -------------------------------------------------------------------------

TEST_F(SmallControlsTest, SliderTellsTheParentBeforeItsOwnButtonUp)
{
    CMySliderCtrl& slider = m_page.m_slider;
    slider.SetRange(0, 100);
    CRect client;
    slider.GetClientRect(&client);
    const LPARAM where = MAKELPARAM(client.Width() / 3, client.Height() / 2);

    slider.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, where);
    ASSERT_EQ(slider.m_hWnd, ::GetCapture());
    // The press may have sent notifications of its own; they are dropped so that the front of the
    // list is the first message caused by the release.
    m_page.m_events.clear();
    slider.SendMessage(WM_LBUTTONUP, 0, where);

    ASSERT_FALSE(m_page.m_events.empty());
    const auto& first = m_page.m_events.front();
    EXPECT_EQ(static_cast<UINT>(WM_SLIDER_BUTTON_UP), first.message);
    // Pins the number itself, so a changed definition of the message fails here even though the
    // line above would still pass.
    EXPECT_EQ(1224u, first.message);
    // The parent receives the address of the control object, not its window handle.
    EXPECT_EQ(reinterpret_cast<WPARAM>(&slider), first.wParam);
    // The capture was still held when the parent was told, which shows that the slider's own
    // button-up handling had not run yet.
    EXPECT_TRUE(first.sliderHadCapture);
    // The slider's own handling followed: it let the mouse go.
    EXPECT_NE(slider.m_hWnd, ::GetCapture());
}

} // namespace
