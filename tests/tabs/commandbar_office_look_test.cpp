// The flat look: control states and text colours as decision tables, bar
// backgrounds, grippers and the tear-off strip, drawn into 32-bit memory
// DCs with a colour of its own for every colour index.

#include <gtest/gtest.h>

#include <algorithm>

#include "canvas.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/ControlComboBox.h"
#include "toolkit/commandbars/ControlEdit.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/foundation/AlphaBitmaps.h"
#include "toolkit/foundation/ImageManager.h"
#include "toolkit/themes/DefaultTheme.h"
#include "toolkit/themes/OfficeTheme.h"
#include "look_colors_by_index.h"

namespace commandbar_office_look_test {

namespace {

// Tests in this group draw a control or bar part through the look into a small canvas prefilled
// with kBack, then compare single pixels with the colour of an expected index. PaintByIndex runs
// first, so a pixel names the index the look chose, and a pixel still equal to kBack shows that
// nothing was drawn there. Most tests walk a table of cases, where a row holds the input state,
// the expected colours or counts and often a name that ends up in the failure message. The
// fixture's look is shared by the rows of one test, while canvases, bars and controls are built
// anew for a row.
constexpr COLORREF kBack = RGB(1, 2, 3);

using look_colors_by_index::IndexColor;
using look_colors_by_index::PaintByIndex;

class OfficeLookTest : public testing::Test {
protected:
    // Googletest builds a new fixture object for each test, so a setting changed on the look in
    // one test, such as m_bFlatToolBar, does not reach the next. Within a test the change does
    // persist from row to row.
    OfficeLookTest() { PaintByIndex(look); }

    CKTKOfficeTheme look;
};

// The arguments follow the order selected, pressed, enabled, checked, popup open, position.
// Selected, pressed and checked are numbers and not flags: the tables tell 1 from 2 in all three,
// so a value must not be reduced to true or false.
KTKControlDrawState State(int selected, int pressed, BOOL enabled, int checked, BOOL popuped, int position)
{
    KTKControlDrawState state;
    state.bSelected = selected;
    state.bPressed = pressed;
    state.bEnabled = enabled;
    state.bChecked = checked;
    state.bPopuped = popuped;
    state.barPosition = position;
    // The bar type is derived from the position, so a row with ktkBarPopup is a menu in both
    // respects. A test that wants the two to disagree has to overwrite barType afterwards, as the
    // end of TextColourByState does.
    state.barType = position == ktkBarPopup ? ktkBarTypePopup : ktkBarTypeNormal;
    return state;
}

// A rectangle of 10 by 10 pixels sits in a canvas of 14 by 14, which leaves a margin of background
// around it to catch drawing outside the rectangle.
TEST_F(OfficeLookTest, ButtonBorderAndFillByState)
{
    struct Case {
        const char* name;
        KTKControlDrawState state;
        // An index of -1 means that this part is not drawn. With no border the corner pixels are
        // expected to show the fill, and with neither they stay kBack.
        int border;
        int fill;
    };
    // The rows fix which state wins. An open popup beats checked, hot and pressed. Pressed 2 alone
    // gives 50 and 33, the colours of hot and pressed together, whereas pressed 1 alone looks
    // merely hot with 32 and 31. Indeterminate and checked differ just in the resting fill, 51
    // against 36. On a disabled control a selection of 1 is ignored, but 2 or 3, the keyboard
    // values, still gets a border and a fill.
    const Case cases[] = {
        {"popup open", State(1, 1, TRUE, 1, TRUE, ktkBarTop), 43, 30},
        {"indeterminate, hot", State(1, 0, TRUE, 2, FALSE, ktkBarTop), 50, 33},
        {"indeterminate", State(0, 0, TRUE, 2, FALSE, ktkBarTop), 37, 51},
        {"checked, hot", State(1, 0, TRUE, 1, FALSE, ktkBarTop), 50, 33},
        {"checked", State(0, 0, TRUE, 1, FALSE, ktkBarTop), 37, 36},
        {"checked and pressed", State(0, 1, TRUE, 1, FALSE, ktkBarTop), 32, 31},
        {"held down", State(0, 2, TRUE, 0, FALSE, ktkBarTop), 50, 33},
        {"hot and pressed", State(1, 1, TRUE, 0, FALSE, ktkBarTop), 50, 33},
        {"hot", State(1, 0, TRUE, 0, FALSE, ktkBarTop), 32, 31},
        {"pressed", State(0, 1, TRUE, 0, FALSE, ktkBarTop), 32, 31},
        {"plain", State(0, 0, TRUE, 0, FALSE, ktkBarTop), -1, -1},
        {"disabled, keyboard, in a menu", State(2, 0, FALSE, 1, FALSE, ktkBarPopup), 32, 41},
        {"disabled, keyboard, checked", State(3, 0, FALSE, 1, FALSE, ktkBarTop), 32, 33},
        {"disabled, keyboard", State(2, 0, FALSE, 0, FALSE, ktkBarTop), 32, 31},
        {"disabled, checked, in a menu", State(0, 0, FALSE, 1, FALSE, ktkBarPopup), 58, -1},
        {"disabled, checked, on a tool bar", State(1, 0, FALSE, 1, FALSE, ktkBarTop), 58, 36},
        {"disabled", State(1, 1, FALSE, 0, FALSE, ktkBarTop), -1, -1},
    };
    for (const Case& c : cases) {
        Canvas canvas(14, 14, kBack);
        look.DrawRectangle(&canvas.Dc(), CRect(2, 2, 12, 12), c.state);
        EXPECT_EQ(canvas.At(2, 2), c.border == -1 ? (c.fill == -1 ? kBack : IndexColor(c.fill)) : IndexColor(c.border))
            << c.name;
        // Right and bottom of a CRect are exclusive, so a rectangle ending at 12 has its last
        // pixel at 11. Reading both corners shows that the border reaches the far sides too.
        EXPECT_EQ(canvas.At(11, 11), c.border == -1 ? (c.fill == -1 ? kBack : IndexColor(c.fill)) : IndexColor(c.border))
            << c.name;
        EXPECT_EQ(canvas.At(6, 6), c.fill == -1 ? kBack : IndexColor(c.fill)) << c.name;
        EXPECT_EQ(canvas.At(1, 1), kBack) << c.name;
    }
}

TEST_F(OfficeLookTest, TextColourByState)
{
    struct Case {
        const char* name;
        KTKControlDrawState state;
        int index;
    };
    // Menu rows are decided by enabled and then selected; checked makes no difference there, as
    // index 44 for a checked item shows. On a bar, disabled comes before an open popup, and an
    // open popup falls back to the plain colour 46 although the control is also hot, pressed and
    // checked. Hot combined with pressed or checked gives 47, while one of the three alone gives
    // 45.
    const Case cases[] = {
        {"menu item disabled", State(1, 0, FALSE, 0, FALSE, ktkBarPopup), 35},
        {"menu item selected", State(1, 0, TRUE, 1, FALSE, ktkBarPopup), 45},
        {"menu item", State(0, 0, TRUE, 1, FALSE, ktkBarPopup), 44},
        {"disabled", State(1, 1, FALSE, 1, TRUE, ktkBarTop), 60},
        {"popup open", State(1, 1, TRUE, 1, TRUE, ktkBarTop), 46},
        {"checked", State(0, 0, TRUE, 1, FALSE, ktkBarTop), 45},
        {"held down", State(0, 2, TRUE, 0, FALSE, ktkBarTop), 47},
        {"hot and pressed", State(1, 1, TRUE, 0, FALSE, ktkBarTop), 47},
        {"hot and checked", State(1, 0, TRUE, 1, FALSE, ktkBarTop), 47},
        {"hot", State(1, 0, TRUE, 0, FALSE, ktkBarTop), 45},
        {"pressed", State(0, 1, TRUE, 0, FALSE, ktkBarTop), 45},
        {"plain", State(0, 0, TRUE, 0, FALSE, ktkBarTop), 46},
    };
    for (const Case& c : cases)
        EXPECT_EQ(look.GetRectangleTextColor(c.state), IndexColor(c.index)) << c.name;
    // A tool-bar button drawn as a menu row.
    KTKControlDrawState row = State(0, 0, TRUE, 0, FALSE, ktkBarPopup);
    // The position stays ktkBarPopup and just the type goes back to normal. Index 44, the colour
    // of a menu item, is still expected, so the position by itself is enough to select the menu
    // colours.
    row.barType = ktkBarTypeNormal;
    EXPECT_EQ(look.GetRectangleTextColor(row), IndexColor(44));
}

// The returned size is the room the gripper takes: a width of 6 on top and bottom bars, a height
// of 8 on a left bar, and nothing for ktkBarNone. It stays the same when the bar is too small for
// a dash.
TEST_F(OfficeLookTest, GripperDashesNeedRoomButTheSpaceIsAlwaysReserved)
{
    struct Case {
        KTKBarPosition position;
        CSize client;
        CSize reserved;
        int dashes;
    };
    // The rows fit dashes at 5, 7, 9 and so on while the position is below the bar's extent less
    // 5. An extent of 24 gives 5 to 17, seven dashes; 11 and 12 give the one at 5; 10 gives none
    // because 5 is not below 5.
    const Case cases[] = {
        {ktkBarTop, CSize(60, 24), CSize(6, 0), 7},  // y = 5, 7, ... 17
        {ktkBarTop, CSize(60, 10), CSize(6, 0), 0},
        {ktkBarTop, CSize(60, 11), CSize(6, 0), 1},
        {ktkBarBottom, CSize(60, 12), CSize(6, 0), 1},
        {ktkBarLeft, CSize(24, 60), CSize(0, 8), 7},
        {ktkBarNone, CSize(60, 24), CSize(0, 0), 0},
    };
    for (const Case& c : cases) {
        CKTKCommandBar bar;
        bar.SetPosition(c.position);
        bar.SetClientSize(c.client);
        Canvas canvas(c.client.cx, c.client.cy, kBack);
        EXPECT_EQ(look.DrawCommandBarGripper(&canvas.Dc(), &bar, TRUE), c.reserved) << c.client.cy;
        int dashes = 0;
        // On a left bar the dashes follow one another along x, so the scan runs along row 4;
        // elsewhere it runs down column 4.
        const bool vertical = c.position == ktkBarLeft;
        // The scan covers the whole extent, so a dash too near an edge would be counted as well.
        // Dashes are one pixel thick and two apart, hence one matching pixel stands for one dash,
        // and the comparison adds 0 or 1.
        for (int i = 0; i < (vertical ? c.client.cx : c.client.cy); ++i)
            dashes += (vertical ? canvas.At(i, 4) : canvas.At(4, i)) == IndexColor(38);
        EXPECT_EQ(dashes, c.dashes) << c.position << " " << c.client.cy;
    }
}

TEST_F(OfficeLookTest, TearOffGripShrinksOnNarrowStrips)
{
    struct Case {
        int width;
        int halfLength;
    };
    // The strip is the rectangle moved one pixel in, less one on each side.
    const Case cases[] = {{100, 16}, {54, 16}, {52, 15}, {40, 9}};
    for (const Case& c : cases) {
        // Four extra columns on the right leave background beyond the strip, so a grip drawn too
        // far right is still found by the scan.
        Canvas canvas(c.width + 4, 12, kBack);
        EXPECT_EQ(look.DrawTearOffGripper(&canvas.Dc(), CRect(0, 0, c.width, 9), FALSE, TRUE), CSize(0, 9));
        int first = -1;
        int last = -1;
        for (int x = 0; x < c.width + 4; ++x)
            if (canvas.At(x, 3) == IndexColor(38)) {
                // The last match keeps being overwritten and the first is stored once, with -1
                // meaning not found yet. After the loop the two hold the ends of the grip on row
                // 3.
                last = x;
                if (first < 0)
                    first = x;
            }
        // The strip starts at x = 1 and is as wide as the rectangle, so its centre is (1 + 1 +
        // width) / 2. For a width of 100 that is 51, and the grip runs from 35 to 66. The right
        // end is exclusive, which is why the check on it subtracts one more.
        const int centre = (2 + c.width) / 2;
        EXPECT_EQ(first, centre - c.halfLength) << c.width;
        EXPECT_EQ(last, centre + c.halfLength - 1) << c.width;
        EXPECT_EQ(canvas.At(1, 4), IndexColor(41)) << c.width;
    }
}

TEST_F(OfficeLookTest, ResizeGripRowEndsEightRightOfTheCentreAndTheCornerGripFillsTheCorner)
{
    // Each dot: a 2-by-2 square of 38 over one of 5 a pixel lower right.
    const CRect rc(0, 0, 60, 11);
    Canvas row(60, 11, kBack);
    // The returned 38 is the x of the last dot: the centre of a rectangle 60 wide is 30, plus 8.
    // The corner form drawn with 3 returns 0 instead.
    EXPECT_EQ(look.DrawResizeGripper(&row.Dc(), rc, 2), 38);
    // Five dots stand 4 apart, at 22, 26, 30, 34 and 38. The two squares of a dot overlap, so the
    // test reads the pixel that belongs to the upper one alone, (x, 3), and the one that belongs
    // to the lower one alone, (x + 2, 5).
    for (int x = 22; x <= 38; x += 4) {
        EXPECT_EQ(row.At(x, 3), IndexColor(38)) << x;
        EXPECT_EQ(row.At(x + 2, 5), IndexColor(COLOR_WINDOW)) << x;
    }
    // The next dot to the right would start at 42, so finding the fill colour there proves that
    // the row ends at 38.
    EXPECT_EQ(row.At(42, 3), IndexColor(30));
    EXPECT_EQ(row.At(20, 3), IndexColor(30));

    Canvas corner(60, 11, kBack);
    EXPECT_EQ(look.DrawResizeGripper(&corner.Dc(), rc, 3), 0);
    // The corner grip has three dots in a triangle, two on the lower row and one above the
    // right-hand one. The pixel at (48, 7), where a third dot of the lower row would start, must
    // show the fill.
    for (const CPoint pt : {CPoint(56, 7), CPoint(52, 7), CPoint(56, 3)}) {
        EXPECT_EQ(corner.At(pt.x, pt.y), IndexColor(38)) << pt.x << "," << pt.y;
        EXPECT_EQ(corner.At(pt.x + 2, pt.y + 2), IndexColor(COLOR_WINDOW)) << pt.x << "," << pt.y;
    }
    EXPECT_EQ(corner.At(48, 7), IndexColor(30));

    // The classic look draws the same dots without the fill.
    CKTKDefaultTheme classic;
    Canvas plain(60, 11, kBack);
    // This look has not been through PaintByIndex, so its dot colours are not compared; the
    // returned position and the untouched background are.
    EXPECT_EQ(classic.DrawResizeGripper(&plain.Dc(), rc, 2), 38);
    EXPECT_EQ(plain.At(42, 3), kBack);
}

TEST_F(OfficeLookTest, BarBackgrounds)
{
    struct Case {
        KTKBarPosition position;
        BOOL flat;
        COLORREF corner;
        COLORREF inside;
    };
    // Corner is the pixel at (0, 0) and inside the one at (20, 10). A menu and a floating bar have
    // a border colour at the corner, whereas a docked bar keeps the face colour there around its
    // fill of 30. With the flat tool bar option both pixels are the face colour.
    const Case cases[] = {
        {ktkBarTop, FALSE, IndexColor(COLOR_BTNFACE), IndexColor(30)},
        {ktkBarTop, TRUE, IndexColor(COLOR_BTNFACE), IndexColor(COLOR_BTNFACE)},
        {ktkBarPopup, FALSE, IndexColor(43), IndexColor(41)},
        {ktkBarFloating, FALSE, IndexColor(61), IndexColor(30)},
    };
    for (const Case& c : cases) {
        CKTKCommandBar bar;
        bar.SetPosition(c.position);
        bar.SetClientSize(CSize(40, 20));
        // Set for every row, since the look outlives the loop body and would otherwise carry the
        // flat setting into the rows that follow.
        look.m_bFlatToolBar = c.flat;
        Canvas canvas(40, 20, kBack);
        look.FillCommandBarEntry(&canvas.Dc(), &bar);
        EXPECT_EQ(canvas.At(0, 0), c.corner) << c.position;
        EXPECT_EQ(canvas.At(20, 10), c.inside) << c.position;
    }
}

TEST_F(OfficeLookTest, ComboBoxFrameAndButtonByStateAndBar)
{
    struct Case {
        const char* name;
        KTKBarType barType;
        int selected;
        BOOL enabled;
        COLORREF frame;
        COLORREF button; // inside the drop-down button; an idle one is only framed
    };
    const Case cases[] = {
        {"hot on a bar", ktkBarTypeNormal, 1, TRUE, IndexColor(32), IndexColor(31)},
        {"idle on a bar", ktkBarTypeNormal, 0, TRUE, kBack, kBack},
        {"idle in a menu", ktkBarTypePopup, 0, TRUE, IndexColor(53), IndexColor(53)},
        {"disabled", ktkBarTypeNormal, 0, FALSE, IndexColor(40), IndexColor(COLOR_BTNFACE)},
        {"disabled, keyboard", ktkBarTypeNormal, 2, FALSE, IndexColor(32), IndexColor(COLOR_BTNFACE)},
    };
    for (const Case& c : cases) {
        CKTKCommandBar bar(c.barType);
        CKTKControlComboBox combo;
        combo.SetParent(&bar);
        combo.SetWidth(120);
        Canvas canvas(140, 30, kBack);
        combo.GetSize(&canvas.Dc());
        combo.SetRect(CRect(0, 4, 120, 26));
        combo.SetSelected(c.selected);
        combo.SetEnabled(c.enabled);
        look.DrawControlComboBox(&canvas.Dc(), &combo, TRUE);
        // The frame starts right after the label. On a disabled combo box it is looked for one
        // pixel further in, also when the keyboard selection colours it 32.
        const int nBox = combo.GetLabelWidth() + (c.enabled ? 0 : 1);
        EXPECT_EQ(canvas.At(nBox, 15), c.frame) << c.name;
        const int xButton = 120 - combo.GetThumbWidth();
        EXPECT_EQ(canvas.At(xButton + 3, 7), c.button) << c.name;
        // The glyph in the middle of the button.
        int nGlyph = 0;
        // Disabled is tested first, so the row that is disabled and selected by the keyboard
        // expects glyph colour 40 and not 45.
        const COLORREF clrGlyph = IndexColor(!c.enabled ? 40 : c.selected ? 45 : 46);
        for (int y = 6; y < 24; ++y)
            for (int x = xButton; x < 120; ++x)
                nGlyph += canvas.At(x, y) == clrGlyph;
        EXPECT_GT(nGlyph, 0) << c.name;
    }
}

TEST_F(OfficeLookTest, EditSpinButtonsByState)
{
    struct Case {
        const char* name;
        int selected;
        int pressed;
        COLORREF upper;
        COLORREF lower;
    };
    // The pressed value names the part held down, and that half alone turns from 31 to 33 while
    // the other keeps the hot fill.
    const Case cases[] = {
        {"idle, only framed", 0, 0, kBack, kBack},
        {"hot", 1, 0, IndexColor(31), IndexColor(31)},
        {"up held", 1, ktkEditPartSpinUp, IndexColor(33), IndexColor(31)},
        {"down held", 1, ktkEditPartSpinDown, IndexColor(31), IndexColor(33)},
    };
    for (const Case& c : cases) {
        CKTKCommandBar bar;
        CKTKControlEdit edit;
        edit.SetParent(&bar);
        edit.ShowSpinButtons(TRUE);
        edit.SetRect(CRect(0, 0, 100, 22));
        edit.SetSelected(c.selected);
        edit.SetPressed(c.pressed);
        Canvas canvas(100, 22, kBack);
        look.DrawControlEdit(&canvas.Dc(), &edit, TRUE);
        const CRect rcSpin = edit.GetSpinButtonsRect();
        EXPECT_EQ(canvas.At(rcSpin.left + 2, rcSpin.top + 2), c.upper) << c.name;
        EXPECT_EQ(canvas.At(rcSpin.left + 2, rcSpin.bottom - 2), c.lower) << c.name;
        if (c.selected) {
            EXPECT_EQ(canvas.At(rcSpin.left, rcSpin.top + 3), IndexColor(32)) << c.name;
        }
        // An arrow in each half.
        const int cx = rcSpin.CenterPoint().x;
        int nUp = 0;
        int nDown = 0;
        for (int y = rcSpin.top; y < rcSpin.bottom; ++y)
            (y < rcSpin.CenterPoint().y ? nUp : nDown) += canvas.At(cx, y) == IndexColor(COLOR_BTNTEXT);
        EXPECT_GT(nUp, 0) << c.name;
        EXPECT_GT(nDown, 0) << c.name;
    }
}

TEST_F(OfficeLookTest, EditBuddyButtonByState)
{
    constexpr UINT kBuddy = 701;
    auto* pImages = new CKTKImageManager;
    void* pBits = nullptr;
    HBITMAP hBitmap = KTKCreateDIBSection32(nullptr, 16, 16, &pBits);
    // A pixel of a 32-bit DIB read as a DWORD is alpha, red, green, blue from the top byte down,
    // while a COLORREF has red in the lowest byte. So 0xFFC81E28 is opaque and appears as
    // RGB(0xC8, 0x1E, 0x28), the colour counted below.
    std::fill_n(static_cast<DWORD*>(pBits), 16 * 16, 0xFFC81E28);
    CKTKImageManagerIconImage image;
    image.SetBitmap(hBitmap);
    pImages->SetIcon(image, kBuddy);
    CKTKCommandBar bar;
    bar.SetImageManager(pImages);
    struct Case {
        const char* name;
        BOOL enabled;
        int selected;
        int pressed;
        int border; // -1: not looked at
        bool icon;
    };
    // Selected and pressed hold part ids here. Hovering over the spin part must leave the buddy's
    // icon visible just as in the idle row, and a disabled control must not show the icon in its
    // own colour.
    const Case cases[] = {
        {"idle", TRUE, 0, 0, -1, true},
        {"hot", TRUE, ktkEditPartBuddy, 0, 32, true},
        {"held", TRUE, ktkEditPartBuddy, ktkEditPartBuddy, 50, true},
        {"hot spin, not the buddy", TRUE, ktkEditPartSpinUp, 0, -1, true},
        {"disabled", FALSE, 0, 0, -1, false},
    };
    for (const Case& c : cases) {
        CKTKControlEdit edit;
        edit.SetParent(&bar);
        edit.SetBuddyButtonId(kBuddy);
        edit.SetRect(CRect(0, 0, 120, 24));
        edit.SetEnabled(c.enabled);
        edit.SetSelected(c.selected);
        edit.SetPressed(c.pressed);
        Canvas canvas(120, 24, kBack);
        look.DrawControlEdit(&canvas.Dc(), &edit, TRUE);
        const CRect rcBuddy = edit.GetBuddyButtonRect();
        // An empty rectangle would make the pixel count 0 and let the disabled row pass without
        // looking at anything, so the test stops here in that case.
        ASSERT_FALSE(rcBuddy.IsRectEmpty()) << c.name;
        if (c.border >= 0) {
            EXPECT_EQ(canvas.At(rcBuddy.left, rcBuddy.top), IndexColor(c.border)) << c.name;
        }
        int nIcon = 0;
        for (int y = rcBuddy.top; y < rcBuddy.bottom; ++y)
            for (int x = rcBuddy.left; x < rcBuddy.right; ++x)
                nIcon += canvas.At(x, y) == RGB(0xC8, 0x1E, 0x28);
        // A full icon has 16 * 16 = 256 pixels. The limit of 100 leaves room for some being
        // covered or clipped, yet is far above a few stray matches.
        EXPECT_EQ(nIcon > 100, c.icon) << c.name << " " << nIcon;
    }
}

TEST_F(OfficeLookTest, ListEntriesOfCombosAndEditsShowTheirBox)
{
    for (BOOL bSelected : {FALSE, TRUE}) {
        for (KTKControlType type : {ktkControlComboBox, ktkControlEdit}) {
            CKTKCommandBar bar;
            CKTKControl* pControl = bar.GetControls()->AddByType(type, 0);
            pControl->SetCaption(L"Wall");
            Canvas canvas(200, 24, kBack);
            look.DrawListBoxControl(&canvas.Dc(), pControl, CRect(0, 0, 200, 24), bSelected, TRUE, nullptr);
            // The box runs to the right edge, framed and white inside.
            EXPECT_EQ(canvas.At(197, 2), IndexColor(bSelected ? 32 : COLOR_BTNFACE)) << type << bSelected;
            // The inside stays the window colour for a selected entry as well; selection changes
            // the frame and the glyph.
            EXPECT_EQ(canvas.At(150, 12), IndexColor(COLOR_WINDOW)) << type << bSelected;
            // Only a combo box has the drop-down glyph at the end.
            int nGlyph = 0;
            // The scan touches the frame in column 197, which does no harm because its colour is
            // 32 or the face colour and the glyph is looked for in 45 or 46. For an edit the count
            // has to be exactly 0.
            for (int x = 176; x < 198; ++x)
                for (int y = 3; y < 21; ++y)
                    nGlyph += canvas.At(x, y) == IndexColor(bSelected ? 45 : 46);
            EXPECT_EQ(nGlyph > 0, type == ktkControlComboBox) << type << bSelected;
            bar.GetControls()->RemoveAll();
        }
    }
}

TEST_F(OfficeLookTest, ExcludeRectByBarAndControl)
{
    struct Case {
        const char* name;
        KTKBarType barType;
        KTKBarPosition position;
        DWORD dwFlags;
        KTKControlType type;
        BOOL bVertical;
        CRect expected;
    };
    const CRect rc(10, 10, 30, 30);
    // In a menu the rectangle grows by one pixel left and right. On a bar it shrinks by one at top
    // and bottom, or at left and right when vertical, and a combo box leaves it alone. Large
    // buttons at the popup position on a bar of normal type are handled like a horizontal bar even
    // though bVertical is set.
    const Case cases[] = {
        {"in a menu", ktkBarTypePopup, ktkBarPopup, 0, ktkControlButton, FALSE, CRect(9, 10, 31, 30)},
        {"combo box", ktkBarTypeNormal, ktkBarTop, 0, ktkControlComboBox, FALSE, rc},
        {"below", ktkBarTypeNormal, ktkBarTop, 0, ktkControlButton, FALSE, CRect(10, 11, 30, 29)},
        {"beside", ktkBarTypeNormal, ktkBarLeft, 0, ktkControlButton, TRUE, CRect(11, 10, 29, 30)},
        {"large buttons popped up", ktkBarTypeNormal, ktkBarPopup, ktkBarFlagLargeButtons, ktkControlButton, TRUE,
         CRect(10, 11, 30, 29)},
    };
    for (const Case& c : cases) {
        CKTKCommandBar bar(c.barType);
        bar.SetPosition(c.position);
        bar.SetFlags(c.dwFlags);
        CKTKControl* pControl = bar.GetControls()->AddByType(c.type, 0);
        // AdjustExcludeRect changes the rectangle it is given, so each row works on a copy.
        CRect rcExclude = rc;
        look.AdjustExcludeRect(rcExclude, pControl, c.bVertical);
        EXPECT_EQ(rcExclude, c.expected) << c.name;
        bar.GetControls()->RemoveAll();
    }
}

TEST_F(OfficeLookTest, CheckMarkGoesToTheCheckColumnWhenTheMenuKeepsOne)
{
    for (BOOL bCheckColumn : {FALSE, TRUE}) {
        CKTKPopupBar popup;
        popup.SetDoubleGripper(bCheckColumn);
        CKTKControl* pItem = popup.GetControls()->AddByType(ktkControlButton, 0);
        pItem->SetCaption(L"Ruler");
        pItem->SetChecked(1);
        pItem->SetRect(CRect(0, 0, 160, 24));
        Canvas canvas(160, 24, kBack);
        look.DrawControlInPopup(&canvas.Dc(), pItem, TRUE);
        // The mark is black on the light check fill of colour 36.
        const int cxBox = std::max(20, look.m_nTextHeight + 4);
        // Two boxes side by side are searched, starting at half the text padding. With the padding
        // of 8 and a text height up to 16 they cover x = 4 to 23 and 24 to 43. The mark has to be
        // in the first box with either setting, and the second has to stay free of it.
        const int xFirst = look.m_nPopupBarTextPadding / 2;
        int nFirst = 0;
        int nSecond = 0;
        for (int y = 0; y < 24; ++y) {
            for (int x = xFirst; x < xFirst + 2 * cxBox; ++x) {
                const COLORREF clr = canvas.At(x, y);
                // The background RGB(1, 2, 3) is itself dark enough to pass for the mark and must
                // be excluded by name.
                if (clr != kBack && GetRValue(clr) < 8 && GetGValue(clr) < 8)
                    (x < xFirst + cxBox ? nFirst : nSecond)++;
            }
        }
        EXPECT_GT(nFirst, 0) << bCheckColumn;
        EXPECT_EQ(nSecond, 0) << bCheckColumn;
        popup.GetControls()->RemoveAll();
    }
}

// This test does without the fixture because it checks the values a newly constructed look has.
// The padding of 8 matters elsewhere: half of it places the check mark in a menu.
TEST(OfficeLookSettings, FlatMenuBarsAndIconOptions)
{
    CKTKOfficeTheme look;
    EXPECT_EQ(look.GetBaseTheme(), 1);
    EXPECT_TRUE(look.m_bFlatMenuBar);
    EXPECT_EQ(look.m_nPopupBarTextPadding, 8);
    EXPECT_FALSE(look.m_bEmbossedDisabledText);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(look.GetIconOptions()[i]) << i;
}

} // namespace

} // namespace commandbar_office_look_test
