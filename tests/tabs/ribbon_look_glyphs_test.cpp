// The ribbon look's small parts: check and radio boxes, the drop-down
// arrow, the two parts of a split menu item, the submenu glyph, a tool
// bar's expand button and the keyboard tips.

#include <gtest/gtest.h>

#include "canvas.h"
#include "resource_look_fixture.h"
#include "ribbon_look_fixture.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/KeyboardTip.h"

namespace ribbon_look_glyphs_test {

namespace {

// Draws the look's small parts onto off-screen canvases filled with kBack and reads pixels back.
// The test image set gives the state slices of a picture different colours, so one pixel tells
// which picture and which slice was taken, and a count of pixels that differ from kBack shows
// where nothing was drawn. A RibbonLook has to exist before any drawing, since it selects the
// image set and reads the metrics. Where a part has a measuring call, that call comes first and
// must leave the canvas untouched.
constexpr COLORREF kBack = RGB(1, 2, 3);
// Stands in a table's slice column where no slice of the picture may appear.
constexpr int kNone = -1;

// A control whose open state the test sets.
class OpenableControl : public CKTKControl {
public:
    explicit OpenableControl(KTKControlType type) { SetType(type); }
    // The look asks through this virtual getter, so a test can show a control as open without
    // opening a real popup.
    BOOL GetPopuped() const override { return m_bOpen; }
    BOOL m_bOpen = FALSE;
};

// The slices run in fours: 0 to 3 unchecked, 4 to 7 checked, 8 to 11 undecided, and within a four
// normal, hot, pressed, disabled. Disabled wins over hot and pressed, so the "disabled box" row,
// with both flags set, still expects 3. A disabled undecided box is 8 + 3 = 11.
TEST(RibbonLookGlyphs, CheckAndRadioBoxesTakeTheirSliceByState)
{
    RibbonLook look;
    const struct {
        const char* name;
        bool radio;
        BOOL selected;
        BOOL pressed;
        int checked;
        BOOL enabled;
        int slice;
    } cases[] = {
        {"box", false, FALSE, FALSE, 0, TRUE, 0},
        {"hot box", false, TRUE, FALSE, 0, TRUE, 1},
        {"pressed box", false, TRUE, TRUE, 0, TRUE, 2},
        {"disabled box", false, TRUE, TRUE, 0, FALSE, 3},
        {"checked box", false, FALSE, FALSE, 1, TRUE, 4},
        {"hot checked box", false, TRUE, FALSE, 1, TRUE, 5},
        {"undecided box", false, FALSE, FALSE, 2, TRUE, 8},
        {"disabled undecided box", false, FALSE, FALSE, 2, FALSE, 11},
        {"radio", true, FALSE, FALSE, 0, TRUE, 0},
        {"checked radio", true, FALSE, FALSE, 1, TRUE, 4},
        {"disabled checked radio", true, FALSE, FALSE, 1, FALSE, 7},
    };
    for (const auto& c : cases) {
        Canvas canvas(13, 13, kBack);
        const CRect rc(0, 0, 13, 13);
        // With the draw flag FALSE the call only measures: it returns 13 x 13 and may not touch a
        // pixel, which the count below checks before the real drawing.
        const CSize size =
            c.radio ? look->DrawRadioMarkGlyph(&canvas.Dc(), rc, FALSE, c.selected, c.pressed, c.checked, c.enabled)
                    : look->DrawCheckMarkGlyph(&canvas.Dc(), rc, FALSE, c.selected, c.pressed, c.checked, c.enabled);
        EXPECT_EQ(size, CSize(13, 13)) << c.name;
        EXPECT_EQ(CountOther(canvas, rc, kBack), 0) << c.name;
        if (c.radio)
            look->DrawRadioMarkGlyph(&canvas.Dc(), rc, TRUE, c.selected, c.pressed, c.checked, c.enabled);
        else
            look->DrawCheckMarkGlyph(&canvas.Dc(), rc, TRUE, c.selected, c.pressed, c.checked, c.enabled);
        // Green carries the slice and red and blue the picture. A disabled checked radio, slice 7,
        // gives 11 + 70 = 81, so RGB(122, 81, 62).
        EXPECT_EQ(canvas.At(6, 6), RGB(c.radio ? 122 : 121, 11 + 10 * c.slice, c.radio ? 62 : 61)) << c.name;
    }
}

// The arrow beside a drop-down or under a caption: the slice of its state
// at 5 x 4 pixels about the point; a vertical arrow is the base look's.
TEST(RibbonLookGlyphs, DropDownArrowTakesItsSliceByState)
{
    RibbonLook look;
    // The pointer picks the slice, not the open state: an open arrow without the pointer stays at
    // slice 0, and an open one under it takes slice 1 like a closed one. Disabled takes slice 3
    // even when hot.
    const struct {
        const char* name;
        BOOL selected;
        BOOL popuped;
        BOOL enabled;
        BOOL vertical;
        int slice;
    } cases[] = {
        {"normal", FALSE, FALSE, TRUE, FALSE, 0},
        {"hot", TRUE, FALSE, TRUE, FALSE, 1},
        {"hot and open", TRUE, TRUE, TRUE, FALSE, 1},
        {"open, the pointer gone", FALSE, TRUE, TRUE, FALSE, 0},
        {"disabled", FALSE, FALSE, FALSE, FALSE, 3},
        {"disabled, hot", TRUE, FALSE, FALSE, FALSE, 3},
        {"vertical", FALSE, FALSE, TRUE, TRUE, kNone},
    };
    for (const auto& c : cases) {
        Canvas canvas(20, 20, kBack);
        look->DrawExpandArrow(&canvas.Dc(), nullptr, 10, 10, c.selected, c.popuped, c.enabled, c.vertical);
        if (c.slice == kNone) {
            // The base look's arrow has no fixed colour to test here, so the check is that none of
            // the picture's four slice colours turns up anywhere.
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(CountColour(canvas, CRect(0, 0, 20, 20), RGB(191 + k, 51 + k, 21 + k)), 0) << c.name;
            continue;
        }
        const COLORREF clrSlice = RGB(191 + c.slice, 51 + c.slice, 21 + c.slice);
        EXPECT_EQ(canvas.At(10, 10), clrSlice) << c.name;
        EXPECT_EQ(canvas.At(12, 10), clrSlice) << c.name;
        EXPECT_EQ(canvas.At(8, 8), kBack) << c.name << ": key colour";
        // Equal counts mean that no changed pixel lies outside the arrow's box. Centred on (10,
        // 10), 5 x 4 pixels start at 10 - 2 = 8 both ways and end before (13, 12).
        EXPECT_EQ(CountOther(canvas, CRect(0, 0, 20, 20), kBack), CountOther(canvas, CRect(8, 8, 13, 12), kBack))
            << c.name;
    }
}

TEST(RibbonLookGlyphs, SplitMenuItemsDrawTheirCommandPartOnlyWhenTall)
{
    RibbonLook look;
    // The selection value tells the parts apart: 4 (command part) and 2 (keyboard) light the
    // command part with slice 2 and leave the drop-down at 1. Opening by keyboard swaps them to 1
    // and 2. At 33 pixels high, or when disabled, the command part gets no picture of its own,
    // while the drop-down part is still drawn.
    const struct {
        const char* name;
        int cy;
        int selected;
        BOOL enabled;
        BOOL open;
        int item;
        int dropDown;
    } cases[] = {
        {"tall", 40, 0, TRUE, FALSE, 0, 0},
        {"tall, command part hot", 40, 4, TRUE, FALSE, 2, 1},
        {"tall, keyboard", 40, 2, TRUE, FALSE, 2, 1},
        {"tall, keyboard, open", 40, 2, TRUE, TRUE, 1, 2},
        {"tall, hot", 40, 1, TRUE, FALSE, 1, 1},
        {"33 high", 33, 4, TRUE, FALSE, kNone, 1},
        {"tall, disabled", 40, 1, FALSE, FALSE, kNone, 0},
    };
    for (const auto& c : cases) {
        OpenableControl item(ktkControlSplitButtonPopup);
        item.SetRect(CRect(0, 0, 120, c.cy));
        item.SetSelected(c.selected);
        item.SetEnabled(c.enabled);
        item.m_bOpen = c.open;
        Canvas canvas(120, 40, kBack);
        look->DrawSplitButtonPopup(&canvas.Dc(), &item);
        // The drop-down part takes the right end of the item. At a width of 26 the split lies at
        // 94, and the samples are taken at x = 47 and x = 104, one in each part.
        const int xSplit = 120 - look->m_nSplitButtonPopupWidth;
        const COLORREF clrItem = c.item == kNone ? kBack : RGB(131, 71 + 10 * c.item, 21);
        EXPECT_EQ(canvas.At(xSplit / 2, c.cy / 2), clrItem) << c.name;
        EXPECT_EQ(canvas.At(xSplit + 10, c.cy / 2), RGB(132, 71 + 10 * c.dropDown, 22)) << c.name;
    }
}

TEST(RibbonLookGlyphs, SubmenuGlyphStands14PixelsFromTheRightEdge)
{
    // The glyph starts at 100 - 14 = 86 and is 6 wide, so it covers columns 86 to 91. Its 9 rows
    // in a height of 21 begin at (21 - 9) / 2 = 6, which is why the strips left, right and above
    // must stay empty.
    RibbonLook look;
    for (const BOOL bEnabled : {TRUE, FALSE}) {
        CKTKControl item;
        item.SetRect(CRect(0, 0, 100, 21));
        item.SetEnabled(bEnabled);
        Canvas canvas(100, 21, kBack);
        look->DrawControlPopupGlyph(&canvas.Dc(), &item);
        // 6 x 9 at its own size, vertically centred.
        EXPECT_EQ(canvas.At(88, 10), bEnabled ? RGB(133, 171, 23) : RGB(134, 172, 24)) << bEnabled;
        EXPECT_EQ(CountOther(canvas, CRect(0, 0, 86, 21), kBack), 0) << bEnabled;
        EXPECT_EQ(CountOther(canvas, CRect(92, 0, 100, 21), kBack), 0) << bEnabled;
        EXPECT_EQ(CountOther(canvas, CRect(86, 0, 92, 6), kBack), 0) << bEnabled;
    }
}

TEST(RibbonLookGlyphs, ExpandButtonTakesTheBarsLast12PixelsAndItsStateSlice)
{
    RibbonLook look;
    // A top bar gives up its right end, 100 - 12 = 88, while a left bar and a popup give up their
    // bottom, 30 - 12 = 18, and take a different picture. Slice 1 is hot and slice 2 open; open
    // wins over hot.
    const struct {
        const char* name;
        KTKBarPosition position;
        int selected;
        BOOL open;
        CRect rect;
        COLORREF expected;
    } cases[] = {
        {"top", ktkBarTop, 0, FALSE, CRect(88, 0, 100, 30), RGB(141, 91, 31)},
        {"top, hot", ktkBarTop, 1, FALSE, CRect(88, 0, 100, 30), RGB(141, 101, 31)},
        {"top, open", ktkBarTop, 1, TRUE, CRect(88, 0, 100, 30), RGB(141, 111, 31)},
        {"left", ktkBarLeft, 0, FALSE, CRect(0, 18, 100, 30), RGB(142, 91, 32)},
        {"popup", ktkBarPopup, 1, FALSE, CRect(0, 18, 100, 30), RGB(142, 101, 32)},
    };
    for (const auto& c : cases) {
        CKTKCommandBar bar;
        bar.SetPosition(c.position);
        OpenableControl button(ktkControlButton);
        button.SetSelected(c.selected);
        button.m_bOpen = c.open;
        Canvas canvas(100, 30, kBack);
        // The measuring call gets the bar's size packed as width and height. It reports no size of
        // its own but places the button's rectangle, which the drawing call below depends on, as
        // that one is passed 0 instead of a size.
        EXPECT_EQ(look->DrawSpecialControl(&canvas.Dc(), ktkSpecialToolBarExpand, &button, &bar, FALSE,
                                           MAKELONG(100, 30)),
                  CSize(0, 0))
            << c.name;
        EXPECT_EQ(button.GetRect(), c.rect) << c.name;
        EXPECT_EQ(CountOther(canvas, CRect(0, 0, 100, 30), kBack), 0) << c.name;
        look->DrawSpecialControl(&canvas.Dc(), ktkSpecialToolBarExpand, &button, &bar, TRUE, 0);
        // A corner of the button's picture, clear of the glyph.
        EXPECT_EQ(canvas.At(c.rect.left + 2, c.rect.top + 2), c.expected) << c.name;
        // Picture and glyph stay inside the button.
        EXPECT_EQ(CountOther(canvas, CRect(0, 0, 100, 30), kBack), CountOther(canvas, c.rect, kBack)) << c.name;
    }
}

TEST(RibbonLookGlyphs, KeyboardTipsFadeDownInTheSetsTooltipColours)
{
    RibbonLook look;
    constexpr COLORREF kBorder = RGB(1, 1, 160);
    for (const BOOL bEnabled : {TRUE, FALSE}) {
        CKTKCommandBarKeyboardTip tip(nullptr, nullptr, L"File", CPoint(0, 0), 0, bEnabled);
        tip.m_strTip = L"F";
        // The tip needs a real window of this size, because the look later sets a window region on
        // it.
        HiddenWindow window(tip, 30, 20);
        Canvas canvas(30, 20, kBack);
        look->DrawKeyboardTip(&canvas.Dc(), &tip, FALSE);
        // Without a frame picture: a one-pixel border in "TooltipBorder".
        for (CPoint pt : {CPoint(0, 0), CPoint(29, 0), CPoint(0, 19), CPoint(29, 19), CPoint(15, 0)})
            EXPECT_EQ(canvas.At(pt.x, pt.y), kBorder) << bEnabled << " " << pt.x << "," << pt.y;
        // Blue rises from row 1 to row 18, just inside the border, which shows that the background
        // is a gradient and not one flat colour.
        EXPECT_LT(GetBValue(canvas.At(2, 1)), GetBValue(canvas.At(2, 18))) << bEnabled;
        const COLORREF clrText = ::GetSysColor(bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
        EXPECT_GT(CountColour(canvas, CRect(1, 1, 29, 19), clrText), 0) << bEnabled;

        // Asked for its region, the tip loses its corner pixels and nothing
        // is drawn.
        Canvas untouched(30, 20, kBack);
        look->DrawKeyboardTip(&untouched.Dc(), &tip, TRUE);
        EXPECT_EQ(CountOther(untouched, CRect(0, 0, 30, 20), kBack), 0) << bEnabled;
        // GetWindowRgn copies into a region that must already exist, so an empty one is made
        // first.
        HRGN hRegion = ::CreateRectRgn(0, 0, 0, 0);
        ASSERT_NE(::GetWindowRgn(tip.GetSafeHwnd(), hRegion), ERROR);
        EXPECT_FALSE(::PtInRegion(hRegion, 0, 0)) << bEnabled;
        EXPECT_TRUE(::PtInRegion(hRegion, 1, 0)) << bEnabled;
        ::DeleteObject(hRegion);
    }
}

} // namespace

} // namespace ribbon_look_glyphs_test
