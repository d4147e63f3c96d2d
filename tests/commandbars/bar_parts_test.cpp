// Bar parts every look inherits, drawn into 32-bit memory DCs: special
// buttons, MDI buttons, the floating caption and keyboard tips.

#include <gtest/gtest.h>

#include "bar_parts_fixture.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/KeyboardTip.h"

namespace {

// One bar without a collection and one control on it, which the tests hand to the look together.
// The control is declared last and so destroyed first, and its parent pointer does not outlive the
// bar.
class BarPartsTest : public BarPartsFixture {
protected:
    CKTKCommandBar bar{ktkBarTypeNormal};
    CKTKControl control;

    BarPartsTest() { control.SetParent(&bar); }
};

// The button keeps 2 pixels from the end and the sides. For a 100 x 26 top bar it runs from 87 to
// 98 across and from 2 to 24 down. A floating bar counts as horizontal, a popup as vertical.
TEST_F(BarPartsTest, ToolBarExpandButtonSitsAtTheEndOfTheBar)
{
    struct Case {
        KTKBarPosition position;
        CSize barSize;
        CRect expected;
    } cases[] = {
        // 11 x (cy - 4) at the right end of a horizontal bar.
        {ktkBarTop, {100, 26}, {87, 2, 98, 24}},
        {ktkBarFloating, {60, 30}, {47, 2, 58, 28}},
        // (cx - 4) x 11 at the bottom of a vertical one.
        {ktkBarLeft, {26, 100}, {2, 87, 24, 98}},
        {ktkBarRight, {30, 60}, {2, 47, 28, 58}},
        {ktkBarPopup, {40, 80}, {2, 67, 38, 78}},
    };
    for (const Case& c : cases) {
        bar.SetPosition(c.position);
        // Smaller than the bars in the table, as this call only places the button and the checks
        // read no pixels.
        Canvas canvas(10, 10, kBack);
        // With FALSE for drawing, the last argument is the bar's size, width in the low word and
        // height in the high one. The place is written to the control's rectangle, and the
        // returned size stays empty.
        EXPECT_EQ(look.DrawSpecialControl(&canvas.Dc(), ktkSpecialToolBarExpand, &control, &bar, FALSE,
                                          MAKELONG(c.barSize.cx, c.barSize.cy)),
                  CSize(0, 0));
        EXPECT_EQ(control.GetRect(), c.expected) << c.position;
    }
}

// When drawing, the last argument says instead whether controls are hidden. The arrow is there
// either way, the chevron only if some are.
TEST_F(BarPartsTest, ToolBarExpandButtonGlyphs)
{
    const CRect rc(10, 10, 21, 32);
    struct Case {
        KTKBarPosition position;
        BOOL bHidden;
        CPoint arrow;
        CPoint chevron;
    } cases[] = {
        // A down triangle near the bottom; the chevron at the top left.
        {ktkBarTop, FALSE, {15, 26}, {12, 14}},
        {ktkBarTop, TRUE, {15, 26}, {12, 14}},
        // A left triangle at the top; the chevron at the right.
        {ktkBarLeft, FALSE, {15, 15}, {13, 12}},
        {ktkBarLeft, TRUE, {15, 15}, {13, 12}},
    };
    for (const Case& c : cases) {
        bar.SetPosition(c.position);
        control.SetRect(rc);
        Canvas canvas(40, 40, kBack);
        look.DrawSpecialControl(&canvas.Dc(), ktkSpecialToolBarExpand, &control, &bar, TRUE, c.bHidden);
        EXPECT_EQ(canvas.At(c.arrow.x, c.arrow.y), TestLook::kRectangleText) << c.position;
        // The same pixel is looked at in both cases, so it must keep the background colour when
        // nothing is hidden.
        EXPECT_EQ(canvas.At(c.chevron.x, c.chevron.y), c.bHidden ? TestLook::kRectangleText : kBack) << c.position;
        EXPECT_EQ(CountOutside(canvas, rc, kBack), 0) << c.position;
    }
}

// The height of 12 is returned both when measuring and when drawing. The width is 0, so it is not
// this call that settles how wide the button is.
TEST_F(BarPartsTest, PopupExpandButtonIs12PixelsHighWithABlackChevron)
{
    bar.SetPosition(ktkBarPopup);
    control.SetRect(CRect(0, 0, 40, 12));
    Canvas canvas(40, 12, kBack);
    EXPECT_EQ(look.DrawSpecialControl(&canvas.Dc(), ktkSpecialPopupExpand, &control, &bar, FALSE, 0), CSize(0, 12));
    // Checked between the two calls: measuring must leave the canvas untouched.
    EXPECT_EQ(canvas.At(18, 2), kBack);
    EXPECT_EQ(look.DrawSpecialControl(&canvas.Dc(), ktkSpecialPopupExpand, &control, &bar, TRUE, 0), CSize(0, 12));
    // Two V shapes, one below the other, centred on x = 20 in the 40 wide button. The first three
    // points are the arms and the tip of the upper one, the last two an arm and the tip of the
    // lower one, 5 pixels further down.
    for (CPoint pt : {CPoint(18, 2), CPoint(20, 4), CPoint(22, 2), CPoint(18, 7), CPoint(20, 9)})
        EXPECT_EQ(canvas.At(pt.x, pt.y), RGB(0, 0, 0)) << pt.x << "," << pt.y;
}

// The glyph takes the caption text colour while the button is idle and the look's normal text
// colour once it is selected. The other colour must be missing altogether, so a glyph drawn in
// both would fail.
TEST_F(BarPartsTest, FloatingBarButtonsUseTheCaptionTextUnlessActive)
{
    look.m_clrFloatingCaptionText.SetCustomValue(kCaptionText);
    struct Case {
        KTKSpecialControl kind;
        int nSelected;
        COLORREF expected;
        COLORREF absent;
    } cases[] = {
        {ktkSpecialFloatingCustomize, 0, kCaptionText, TestLook::kRectangleText},
        {ktkSpecialFloatingCustomize, 1, TestLook::kRectangleText, kCaptionText},
        {ktkSpecialFloatingHide, 0, kCaptionText, TestLook::kRectangleText},
        {ktkSpecialFloatingHide, 1, TestLook::kRectangleText, kCaptionText},
    };
    bar.SetPosition(ktkBarFloating);
    for (const Case& c : cases) {
        // The state is fixed on construction by writing the member directly, so no bar is told of
        // a selection.
        SelectedControl selected(c.nSelected);
        selected.SetParent(&bar);
        selected.SetRect(CRect(4, 4, 20, 20));
        Canvas canvas(24, 24, kBack);
        EXPECT_EQ(look.DrawSpecialControl(&canvas.Dc(), c.kind, &selected, &bar, TRUE, 0), CSize(0, 0));
        EXPECT_GT(Count(canvas, c.expected), 0) << c.kind << " " << c.nSelected;
        EXPECT_EQ(Count(canvas, c.absent), 0) << c.kind << " " << c.nSelected;
        // For the customize glyph one inner pixel is checked too; for the hide glyph the colour
        // counts have to do.
        if (c.kind == ktkSpecialFloatingCustomize) {
            EXPECT_EQ(canvas.At(12, 11), c.expected);
        }
    }
}

// The parameter is the text to draw: an empty one leaves no text pixels at all, and the letter
// must stay within the control's rectangle.
TEST_F(BarPartsTest, MdiButtonDrawsItsParameterInTheControlTextColour)
{
    for (const wchar_t* parameter : {L"", L"r"}) {
        control.SetParameter(parameter);
        control.SetRect(CRect(2, 2, 20, 18));
        Canvas canvas(24, 20, kBack);
        look.DrawControlMDIButton(&canvas.Dc(), &control);
        EXPECT_EQ(Count(canvas, TestLook::kRectangleText) > 0, *parameter != 0) << parameter;
        EXPECT_EQ(CountOutside(canvas, control.GetRect(), kBack), 0);
    }
}

TEST_F(BarPartsTest, OnlyAFloatingBarHasACaption)
{
    look.m_clrFloatingCaption.SetCustomValue(kCaption);
    look.m_clrFloatingCaptionText.SetCustomValue(kCaptionText);
    // Twenty wide letters overrun the room left for the title, so the limit on the right is really
    // put to the test.
    bar.SetTitle(L"WWWWWWWWWWWWWWWWWWWW");
    bar.SetClientSize(CSize(150, 60));
    Canvas docked(150, 60, kBack);
    // The bar has not been made floating yet, so there is no caption to measure and all 9000
    // pixels keep their colour.
    EXPECT_EQ(look.DrawCommandBarGripper(&docked.Dc(), &bar, TRUE), CSize(0, 0));
    EXPECT_EQ(Count(docked, kBack), 150 * 60);

    bar.SetPosition(ktkBarFloating);
    Canvas measured(150, 60, kBack);
    const CSize size = look.DrawCommandBarGripper(&measured.Dc(), &bar, FALSE);
    // The client width of 150 less a 3 pixel border on both sides.
    EXPECT_EQ(size.cx, 144);
    EXPECT_GE(size.cy, 15);
    EXPECT_EQ(Count(measured, kBack), 150 * 60);

    Canvas canvas(150, 60, kBack);
    // Drawing must report the same size as measuring did, as a caller may reserve the space from
    // the first call and paint with the second.
    EXPECT_EQ(look.DrawCommandBarGripper(&canvas.Dc(), &bar, TRUE), size);
    const CRect rcCaption(3, 3, 147, 3 + size.cy);
    EXPECT_EQ(canvas.At(3, 3), kCaption);
    // The last pixel inside the caption: right and bottom are exclusive, so 147 and 3 + cy already
    // lie outside.
    EXPECT_EQ(canvas.At(146, 2 + size.cy), kCaption);
    EXPECT_EQ(CountOutside(canvas, rcCaption, kBack), 0);
    // The title leaves room for two square buttons at the right (its ink
    // may be smoothed into the caption colour).
    int nTextRight = 0;
    // Any pixel in the caption that is not its fill counts as title, smoothed edges included. The
    // result is one past the rightmost of them.
    for (int y = rcCaption.top; y < rcCaption.bottom; ++y)
        for (int x = rcCaption.left; x < rcCaption.right; ++x)
            if (canvas.At(x, y) != kCaption)
                nTextRight = std::max(nTextRight, x + 1);
    // Shows that a title was drawn at all; otherwise the limit below would hold for an empty
    // caption.
    EXPECT_GT(nTextRight, 5);
    // With a caption 15 high, for example, the title has to end by 147 - 30 = 117.
    EXPECT_LE(nTextRight, rcCaption.right - 2 * size.cy);
}

// The text follows the enabled state. The region call draws nothing, so its case expects the
// untouched background.
TEST_F(BarPartsTest, KeyboardTipFillFrameAndText)
{
    const int indexes[] = {COLOR_INFOBK, COLOR_INFOTEXT, COLOR_GRAYTEXT};
    const COLORREF colors[] = {kInfoBack, kInfoText, kGrayText};
    look.SetColors(3, indexes, colors);
    struct Case {
        BOOL bEnabled;
        BOOL bRegion;
        COLORREF text;
    } cases[] = {{TRUE, FALSE, kInfoText}, {FALSE, FALSE, kGrayText}, {TRUE, TRUE, kBack}};
    for (const Case& c : cases) {
        CKTKCommandBarKeyboardTip tip(nullptr, nullptr, L"File", CPoint(0, 0), 0, c.bEnabled);
        // Replaces the longer text given to the constructor with a single letter, which leaves
        // room in the 30 x 20 window.
        tip.m_strTip = L"F";
        // Gives the tip a client rectangle of 30 x 20, the size of the canvas. Declared after the
        // tip, it destroys the window while the tip still exists.
        WindowFor window(tip, 30, 20);
        Canvas canvas(30, 20, kBack);
        look.DrawKeyboardTip(&canvas.Dc(), &tip, c.bRegion);
        if (c.bRegion) {
            EXPECT_EQ(Count(canvas, kBack), 30 * 20);
            continue;
        }
        // The frame is compared with the system's own colour, not with one of those given to the
        // look above.
        const COLORREF frame = ::GetSysColor(COLOR_BTNSHADOW);
        for (CPoint pt : {CPoint(0, 0), CPoint(29, 0), CPoint(0, 19), CPoint(29, 19), CPoint(15, 0)})
            EXPECT_EQ(canvas.At(pt.x, pt.y), frame) << pt.x << "," << pt.y;
        // The first pixel inside the frame already has the fill, so the frame is one pixel thick.
        EXPECT_EQ(canvas.At(1, 1), kInfoBack);
        EXPECT_GT(Count(canvas, c.text), 0) << c.bEnabled;
    }
}

} // namespace
