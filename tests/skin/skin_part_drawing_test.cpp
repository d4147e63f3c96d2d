// Parts of skin classes drawn into off-screen canvases: state cells of
// vertical and horizontal strips, true-size parts, background types, part
// sizes and part text.

#include <gtest/gtest.h>

#include <windows.h>

#include <uxtheme.h>
#include <vssym32.h>

#include "canvas.h"
#include "skin_draw_support.h"
#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinManagerClass.h"
#include "toolkit/skin/SkinManagerSchema.h"

#include <algorithm>
#include <memory>

namespace {

// Cell colours of the NormalBlue images (resources/skin/draw_skin_images.py).
const COLORREF kButtonBorder[] = {RGB(0, 60, 116), RGB(250, 180, 60), RGB(0, 40, 90), RGB(200, 200, 190),
                                  RGB(60, 100, 200)};
// Indexed by the same cell number as the border colours, so an edge pixel and an inner pixel
// together tell which cell was taken.
const COLORREF kButtonFace[] = {RGB(236, 236, 230), RGB(245, 245, 240), RGB(220, 220, 212), RGB(245, 244, 234),
                                RGB(232, 238, 250)};
// Eight cells, as many as the glyph strip has, so one cell number checks the button and the glyph
// drawn over it.
const COLORREF kCloseButton[] = {RGB(225, 85, 50), RGB(240, 120, 80), RGB(190, 60, 30), RGB(200, 170, 160),
                                 RGB(215, 140, 120), RGB(230, 160, 140), RGB(180, 110, 90), RGB(210, 195, 190)};
const COLORREF kGlyph[] = {RGB(255, 255, 255), RGB(255, 255, 230), RGB(235, 235, 235), RGB(200, 200, 200),
                           RGB(245, 245, 250), RGB(250, 250, 225), RGB(225, 225, 230), RGB(190, 190, 195)};
const COLORREF kCheckBorder = RGB(28, 81, 128);
const COLORREF kCheckMark = RGB(33, 161, 33);
// The colour expected in canvas pixels that no part has touched. It differs from the cell colours
// above, so an unpainted pixel can't pass for a painted one.
constexpr COLORREF kBackground = RGB(1, 2, 3);

// The skin is loaded once for the suite and the tests only draw from it. Each draw gets a canvas
// of its own, so the tests don't depend on their order.
class SkinPartDrawingTest : public testing::Test {
protected:
    static void SetUpTestSuite() { skin_test::LoadNormalBlue(); }

    // Callers use the returned pointer at once, so the name must be one for which the manager has
    // a class.
    static CKTKSkinManagerClass* Class(LPCTSTR name) { return KTKGetSkinManager()->GetSkinClass(name); }
};

TEST_F(SkinPartDrawingTest, PushButtonDrawsTheRowsOfItsStateStretchedWithThreePixelMargins)
{
    // For the states 1 to 5 the cell is the state less one: PBS_PRESSED is 3 and takes cell 2,
    // PBS_DEFAULTED is 5 and takes cell 4.
    struct Case {
        int state;
        int cell;
    };
    // State 3 is rows 2 x 12 .. 3 x 12 of the vertical strip; 0 and a state
    // beyond the five cells take the first.
    const Case cases[] = {{PBS_PRESSED, 2}, {PBS_NORMAL, 0}, {PBS_DEFAULTED, 4}, {0, 0}, {6, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        Canvas canvas(40, 30);
        const CRect rc(0, 0, 40, 30);
        ASSERT_TRUE(Class(L"BUTTON")->DrawThemeBackground(&canvas.Dc(), BP_PUSHBUTTON, c.state, &rc));
        // The margins keep three pixels of border at each side of the 40 x 30 rectangle. Going
        // inwards, (2, 2) is the last border pixel and (3, 3) the first of the face; at the
        // opposite corner these are (37, 27) and (36, 26). A stretched border would move these
        // limits.
        EXPECT_EQ(canvas.At(0, 0), kButtonBorder[c.cell]);
        EXPECT_EQ(canvas.At(2, 2), kButtonBorder[c.cell]);
        EXPECT_EQ(canvas.At(37, 27), kButtonBorder[c.cell]);
        EXPECT_EQ(canvas.At(3, 3), kButtonFace[c.cell]);
        EXPECT_EQ(canvas.At(36, 26), kButtonFace[c.cell]);
    }
}

TEST_F(SkinPartDrawingTest, CloseButtonDrawsTheCellOfItsStateAndTheGlyphOverIt)
{
    struct Case {
        int state;
        int cell;
    };
    // CBS_HOT is 2 and takes cell 1, and 6 takes cell 5. State 9 is beyond the eight cells and
    // falls back to the first, as 0 does.
    for (const Case& c : {Case{CBS_HOT, 1}, Case{0, 0}, Case{6, 5}, Case{9, 0}}) {
        SCOPED_TRACE(c.state);
        Canvas canvas(26, 21);
        const CRect rc(0, 0, 26, 21);
        ASSERT_TRUE(Class(L"WINDOW")->DrawThemeBackground(&canvas.Dc(), WP_CLOSEBUTTON, c.state, &rc));
        // This pixel is outside the glyph, which covers columns 4 to 20 and rows 2 to 18, so only
        // the button can colour it. The glyph's place comes from centring: (26 - 17) / 2 gives 4
        // and (21 - 17) / 2 gives 2, rounded down.
        EXPECT_EQ(canvas.At(1, 1), kCloseButton[c.cell]);
        // The glyph's 17 x 17 cell sits at (4, 2); its cross passes (8, 8).
        EXPECT_EQ(canvas.At(12, 10), kGlyph[c.cell]);
        // Its transparent background shows the button.
        EXPECT_EQ(canvas.At(4, 2), kCloseButton[c.cell]);
    }
}

TEST_F(SkinPartDrawingTest, TrueSizeCheckBoxIsCentredOrShrunkToASmallerRectangle)
{
    // In the 30 x 20 rectangle the cell starts at (30 - 13) / 2 = 8 and (20 - 13) / 2 = 3, and so
    // ends before 21 and 16. The 10 x 8 rectangle is smaller in both directions and is filled
    // completely.
    struct Case {
        CRect rc;
        CRect expected;
    };
    // The 13 x 13 cell: centred in a larger rectangle, limited to a smaller
    // one (TrueSizeStretchMark).
    const Case cases[] = {{{0, 0, 30, 20}, {8, 3, 21, 16}}, {{0, 0, 10, 8}, {0, 0, 10, 8}}};
    for (const Case& c : cases) {
        Canvas canvas(30, 20);
        ASSERT_TRUE(Class(L"BUTTON")->DrawThemeBackground(&canvas.Dc(), BP_CHECKBOX, CBS_CHECKEDNORMAL, &c.rc));
        const CRect& e = c.expected;
        // The right and bottom of the expected rectangle are exclusive, so its last drawn pixel is
        // one less in each direction.
        EXPECT_EQ(canvas.At(e.left, e.top), kCheckBorder);
        EXPECT_EQ(canvas.At(e.right - 1, e.bottom - 1), kCheckBorder);
        EXPECT_EQ(canvas.At(e.CenterPoint().x, e.CenterPoint().y), kCheckMark);
        // Only the centred case has room around the box. With left at 0 the neighbouring pixel
        // would be column -1, outside the canvas.
        if (e.left > 0) {
            EXPECT_EQ(canvas.At(e.left - 1, e.top), kBackground);
            EXPECT_EQ(canvas.At(e.right, e.bottom), kBackground);
        }
    }
}

// Border and fill have the same colour in this skin, so the two pixels prove that both the edge
// and the inside are painted over the canvas background.
TEST_F(SkinPartDrawingTest, BorderFillDrawsBorderAndFill)
{
    Canvas canvas(10, 10);
    const CRect rc(0, 0, 10, 10);
    ASSERT_TRUE(Class(L"WINDOW")->DrawThemeBackground(&canvas.Dc(), WP_DIALOG, 0, &rc));
    EXPECT_EQ(canvas.At(0, 0), RGB(236, 233, 216));
    EXPECT_EQ(canvas.At(5, 5), RGB(236, 233, 216));
}

// A skin of its own: a part without background, a 10 x 20 cell strip for
// sizes, strips without a layout (cells side by side), and a text part with
// margins and a shadow.
const char kTestIni[] = "[Button.PushButton]\r\n"
                        "BgType = None\r\n"
                        "[Button.RadioButton]\r\n"
                        "ImageFile = Cells.png\r\n"
                        "ImageCount = 2\r\n"
                        "ImageLayout = Vertical\r\n"
                        "UniformSizing = True\r\n"
                        "[Button.CheckBox]\r\n"
                        "ImageFile = Cells.png\r\n"
                        "ImageCount = 2\r\n"
                        "ImageLayout = Vertical\r\n"
                        "SizingType = TrueSize\r\n"
                        "[Button.UserButton]\r\n"
                        "ImageFile = Cells.png\r\n"
                        "ImageCount = 2\r\n"
                        "ImageLayout = Vertical\r\n"
                        "[Scrollbar.ArrowBtn]\r\n"
                        "ImageFile = Across.png\r\n"
                        "ImageCount = 3\r\n"
                        "GlyphType = ImageGlyph\r\n"
                        "GlyphImageFile = AcrossGlyph.png\r\n"
                        "[Button.GroupBox]\r\n"
                        "TextColor = 0 0 255\r\n"
                        "CaptionMargins = 5, 7, 0, 0\r\n"
                        "TextShadowType = Single\r\n"
                        "TextShadowOffset = 2, 2\r\n"
                        "TextShadowColor = 255 0 0\r\n";

// The cells of Across.png from left to right, each 6 x 4 pixels; the glyph colours below belong to
// cells of 2 x 2.
const COLORREF kAcross[] = {RGB(100, 0, 0), RGB(0, 100, 0), RGB(0, 0, 100)};
const COLORREF kGlyphs[] = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200)};

// Works on a small skin built in memory from the ini text above and generated images, so the
// expected sizes and colours can be read off this code. The tests share that one skin and don't
// change it.
class SkinTestPartTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        skin_test::LoadNormalBlue();
        using skin_test::FlatCells;
        using skin_test::RgbPng;
        // The image names must match those in the ini text. The last argument of FlatCells is true
        // for the strip that the ini calls Vertical and false for the two strips without a layout.
        s_skin = new skin_test::TestSkin(
            kTestIni, {{"Cells.png", RgbPng(FlatCells(10, 20, {RGB(9, 9, 9), RGB(8, 8, 8)}, true))},
                       {"Across.png", RgbPng(FlatCells(6, 4, {kAcross[0], kAcross[1], kAcross[2]}, false))},
                       {"AcrossGlyph.png", RgbPng(FlatCells(2, 2, {kGlyphs[0], kGlyphs[1], kGlyphs[2]}, false))}});
    }
    static void TearDownTestSuite()
    {
        delete s_skin;
        s_skin = nullptr;
    }

    static CKTKSkinManagerClass* Button() { return s_skin->Class(L"BUTTON"); }

    // Static because the suite's set-up and tear-down are static and run outside the life of any
    // test object. It is valid only between those two calls.
    static skin_test::TestSkin* s_skin;
};

skin_test::TestSkin* SkinTestPartTest::s_skin = nullptr;

TEST_F(SkinTestPartTest, StripWithoutImageLayoutIsCutAcrossForBackgroundAndGlyph)
{
    struct Case {
        int state;
        int cell;
    };
    // State 0 and a state beyond the three cells take the first.
    for (const Case& c : {Case{2, 1}, Case{3, 2}, Case{0, 0}, Case{4, 0}}) {
        SCOPED_TRACE(c.state);
        Canvas canvas(6, 4);
        const CRect rc(0, 0, 6, 4);
        // The rectangle has the size of one cell, 6 x 4, so the background needs no scaling.
        ASSERT_TRUE(s_skin->Class(L"SCROLLBAR")->DrawThemeBackground(&canvas.Dc(), SBP_ARROWBTN, c.state, &rc));
        EXPECT_EQ(canvas.At(0, 0), kAcross[c.cell]);
        // The 2 x 2 glyph cell centred at (2, 1).
        EXPECT_EQ(canvas.At(2, 1), kGlyphs[c.cell]);
        // The glyph covers columns 2 and 3 and rows 1 and 2, so this is its last pixel, and the
        // next column must show the background cell again.
        EXPECT_EQ(canvas.At(3, 2), kGlyphs[c.cell]);
        EXPECT_EQ(canvas.At(4, 2), kAcross[c.cell]);
    }
}

TEST_F(SkinTestPartTest, BackgroundTypeNoneDrawsNothingAndSucceeds)
{
    Canvas canvas(10, 10);
    const CRect rc(0, 0, 10, 10);
    EXPECT_TRUE(Button()->DrawThemeBackground(&canvas.Dc(), BP_PUSHBUTTON, PBS_NORMAL, &rc));
    EXPECT_EQ(canvas.At(5, 5), kBackground);
    SIZE size = {};
    // A part without background has no size to report, so this call fails although drawing the
    // same part succeeds.
    EXPECT_FALSE(Button()->GetThemePartSize(BP_PUSHBUTTON, PBS_NORMAL, &rc, TS_DRAW, &size));
}

TEST_F(SkinTestPartTest, PartSizesFollowKindSizingTypeAndUniformSizing)
{
    struct Case {
        int part;
        int kind;
        const RECT* rc;
        SIZE expected;
    };
    // With uniform sizing the height of 20 is kept and the width follows the 10 x 20 cell: 20 * 10
    // / 20 = 10. The stretched part takes the full 40.
    const RECT wide = {0, 0, 40, 20};
    const Case cases[] = {
        {BP_RADIOBUTTON, TS_DRAW, &wide, {10, 20}}, // uniform: width from the cell's proportion
        {BP_USERBUTTON, TS_DRAW, &wide, {40, 20}}, // stretched: the rectangle
        {BP_USERBUTTON, TS_DRAW, nullptr, {0, 0}},
        {BP_CHECKBOX, TS_DRAW, &wide, {10, 20}}, // true size: the cell
        {BP_USERBUTTON, TS_TRUE, &wide, {10, 20}},
        {BP_USERBUTTON, TS_MIN, &wide, {-1, -1}}, // not written
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "part " << c.part << " kind " << c.kind);
        // Starts at a value that no size can have, so a call that succeeds without writing, as for
        // TS_MIN, can be told from one that writes {0, 0}, as for a null rectangle.
        SIZE size = {-1, -1};
        ASSERT_TRUE(Button()->GetThemePartSize(c.part, 1, c.rc, c.kind, &size));
        EXPECT_EQ(size.cx, c.expected.cx);
        EXPECT_EQ(size.cy, c.expected.cy);
    }
}

// The bounding box of the pixels of one colour.
CRect BoxOf(const Canvas& canvas, int width, int height, COLORREF color)
{
    // Starts inside out, so the first matching pixel sets all four sides. Without a match right
    // stays below left, which the caller tests. Right and bottom are the last matching pixels
    // themselves, not one past them as usual in a CRect.
    CRect box(width, height, -1, -1);
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            if (canvas.At(x, y) != color)
                continue;
            box.left = std::min<int>(box.left, x);
            box.top = std::min<int>(box.top, y);
            box.right = std::max<int>(box.right, x);
            box.bottom = std::max<int>(box.bottom, y);
        }
    }
    return box;
}

TEST_F(SkinTestPartTest, TextKeepsTheCaptionMarginsAndHasItsShadowBehind)
{
    // The limits are for pixel columns. A right margin of 7 ends the text before column 53, so its
    // last pixel is at most 52. The pairs 0 and 59 leave the side that isn't under test free.
    struct Case {
        DWORD align;
        int minLeft;
        int maxLeft;
        int minRight;
        int maxRight;
    };
    // 60 pixels wide: the text starts 5 from the left or ends 7 from the
    // right (a glyph's own side bearing may add a pixel or two).
    for (const Case& c : {Case{DT_LEFT, 5, 7, 0, 59}, Case{DT_RIGHT, 0, 59, 50, 52}}) {
        SCOPED_TRACE(c.align);
        Canvas canvas(60, 20, RGB(255, 255, 255));
        CFont font;
        // Without antialiasing the letters consist of pure text colour, which BoxOf needs as it
        // compares colours exactly.
        font.CreateFont(-12, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH, L"Tahoma");
        CFont* old = canvas.Dc().SelectObject(&font);
        const CRect rc(0, 0, 60, 20);
        EXPECT_TRUE(Button()->DrawThemeText(&canvas.Dc(), BP_GROUPBOX, GBS_NORMAL, L"HH",
                                            DT_SINGLELINE | DT_VCENTER | c.align, &rc));
        // The font must be out of the device context before it is destroyed at the end of this
        // pass, since GDI doesn't delete a selected font properly.
        canvas.Dc().SelectObject(old);
        const CRect text = BoxOf(canvas, 60, 20, RGB(0, 0, 255));
        const CRect shadow = BoxOf(canvas, 60, 20, RGB(255, 0, 0));
        // Stops here if no text pixel was found, as the edges compared below would mean nothing.
        ASSERT_GE(text.right, text.left);
        EXPECT_GE(text.left, c.minLeft);
        EXPECT_LE(text.left, c.maxLeft);
        EXPECT_GE(text.right, c.minRight);
        EXPECT_LE(text.right, c.maxRight);
        // The text lies over its shadow, so the edges are compared at the right and bottom, where
        // the shadow's offset of 2, 2 makes it stick out.
        EXPECT_EQ(shadow.right, text.right + 2);
        EXPECT_EQ(shadow.bottom, text.bottom + 2);
        // The text colour stays selected after the call.
        EXPECT_EQ(canvas.Dc().GetTextColor(), RGB(0, 0, 255));
    }
}

} // namespace
