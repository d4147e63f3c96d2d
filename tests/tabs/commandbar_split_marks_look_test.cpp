// Split buttons, check and radio marks, menu separators and icons by state
// in the flat and the classic looks, drawn into 32-bit memory DCs and read
// back pixel by pixel.

#include <gtest/gtest.h>

#include <vector>

#include "canvas.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/foundation/ImageManager.h"
#include "toolkit/foundation/ImageManagerIcon.h"
#include "toolkit/themes/DefaultTheme.h"
#include "toolkit/themes/OfficeTheme.h"
#include "look_colors_by_index.h"
#include "state_controls.h"

// Named, not anonymous: the sources of this program compile in batches.
namespace split_marks_look {

// The tests put a control into a chosen state, let a look draw one piece of it into a canvas
// prefilled with kBack, and read back pixels picked so that they tell border, fill and glyph
// apart. For the flat look PaintByIndex makes a pixel reveal its colour index; for the classic
// look PaintClassic sets five known colours, and ReadEdge turns two corner pixels into raised,
// sunken or no edge. Split buttons take their state from a ButtonState through Apply, which both
// looks' tests share. Check marks and radio marks get their state as plain arguments instead.
constexpr COLORREF kBack = RGB(1, 2, 3);

using look_colors_by_index::IndexColor;
using look_colors_by_index::PaintByIndex;


using state_controls::SplitButton;

// The tables fill this by position, so the order of the members matters: {1, 1, TRUE, 0, FALSE} is
// hot and pressed, {0, 2, TRUE, 0, FALSE} is held down without being hot.
struct ButtonState {
    int selected;
    int pressed;
    BOOL enabled;
    int checked;
    BOOL open;
};

void Apply(SplitButton& button, const ButtonState& s)
{
    button.SetSelected(s.selected);
    button.SetPressed(s.pressed);
    button.SetEnabled(s.enabled);
    button.SetChecked(s.checked);
    // The test control lets the open state be set directly, so no real popup has to be shown to
    // draw an open button.
    button.m_bOpen = s.open;
}

// The rectangle's border and fill, or the background where nothing is drawn.
struct Box {
    COLORREF border;
    COLORREF fill;
};

Box Read(const Canvas& canvas, const CRect& rc)
{
    // The border is read halfway down the left edge and the fill two pixels in and three down. For
    // the arrow part at x = 28 these are (28, 11) and (30, 3), well above the arrow glyph around
    // (33, 11), which would otherwise be mistaken for the fill.
    return {canvas.At(rc.left, rc.top + rc.Height() / 2), canvas.At(rc.left + 2, rc.top + 3)};
}

constexpr Box kNothing{kBack, kBack};

Box Indexed(int border, int fill)
{
    return {IndexColor(border), IndexColor(fill)};
}

TEST(OfficeSplitButton, MainAndArrowPartsByState)
{
    CKTKOfficeTheme look;
    PaintByIndex(look);
    CKTKCommandBar bar;
    bar.SetPosition(ktkBarTop);
    // The arrow part is the rightmost 11 + 1 pixels.
    const CRect rc(0, 0, 40, 22);
    // The two parts meet without a gap: 40 - 12 = 28 is the exclusive right end of the main part
    // and the first column of the arrow part.
    const CRect rcMain(0, 0, 28, 22);
    const CRect rcArrow(28, 0, 40, 22);
    struct Case {
        const char* name;
        ButtonState state;
        Box main;
        Box arrow;
        int arrowGlyph;
    };
    // Pressing, holding down and checking change the main part alone. The arrow part has a box
    // just in the rows that are hot and enabled, and keeps the hot colours 32 and 31 while the
    // main part is pressed. A disabled button shows no boxes even when hot, but its arrow is still
    // drawn, in 60.
    const Case cases[] = {
        {"plain", {0, 0, TRUE, 0, FALSE}, kNothing, kNothing, 46},
        {"hot", {1, 0, TRUE, 0, FALSE}, Indexed(32, 31), Indexed(32, 31), 45},
        {"hot and pressed", {1, 1, TRUE, 0, FALSE}, Indexed(50, 33), Indexed(32, 31), 45},
        {"held down", {0, 2, TRUE, 0, FALSE}, Indexed(50, 33), kNothing, 46},
        {"checked", {0, 0, TRUE, 1, FALSE}, Indexed(37, 36), kNothing, 46},
        {"disabled and hot", {1, 0, FALSE, 0, FALSE}, kNothing, kNothing, 60},
    };
    for (const Case& c : cases) {
        SplitButton button;
        button.SetParent(&bar);
        Apply(button, c.state);
        Canvas canvas(40, 22, kBack);
        look.DrawSplitButtonFrame(&canvas.Dc(), &button, rc);
        const Box main = Read(canvas, rcMain);
        EXPECT_EQ(main.border, c.main.border) << c.name;
        EXPECT_EQ(main.fill, c.main.fill) << c.name;
        const Box arrow = Read(canvas, rcArrow);
        EXPECT_EQ(arrow.border, c.arrow.border) << c.name;
        EXPECT_EQ(arrow.fill, c.arrow.fill) << c.name;
        // The drop-down arrow centred 7 pixels from the right edge.
        EXPECT_EQ(canvas.At(33, 11), IndexColor(c.arrowGlyph)) << c.name;
    }

    // An open popup: the whole button is one open frame.
    SplitButton open;
    open.SetParent(&bar);
    Apply(open, {1, 0, TRUE, 0, TRUE});
    Canvas canvas(40, 22, kBack);
    look.DrawSplitButtonFrame(&canvas.Dc(), &open, rc);
    EXPECT_EQ(canvas.At(0, 11), IndexColor(43));
    EXPECT_EQ(canvas.At(39, 11), IndexColor(43));
    // Column 28 is where the arrow part's border would stand. The open fill of 30 there shows that
    // no line divides the two parts, and the glyph returns to the plain 46 although the button is
    // hot.
    EXPECT_EQ(canvas.At(28, 3), IndexColor(30));
    EXPECT_EQ(canvas.At(33, 11), IndexColor(46));
}

TEST(OfficeSplitButton, CaptionBelowSplitsOffTheTextBand)
{
    CKTKOfficeTheme look;
    PaintByIndex(look);
    // The height of the band is asked from the look and not written as a number, so the probes
    // below are placed relative to it.
    const int band = look.GetTextBelowIconHeight();
    // The last part of the test reads the fill at x = band - 2. A band of 3 puts that at 1, just
    // inside the frame; with 2 or less it would land on the border or outside the canvas.
    ASSERT_GT(band, 2);
    const CRect rc(0, 0, 40, 60);
    const int seam = rc.bottom - band;
    struct Case {
        const char* name;
        ButtonState state;
        // Border at the left edge in the icon part, fill in the icon part,
        // fill in the text band, and the pixel on the seam.
        COLORREF border;
        COLORREF iconFill;
        COLORREF bandFill;
        COLORREF seamLine;
    };
    // Pressed with the mouse, the button shows 33 in the icon part and keeps 31 in the band; held
    // down, it shows 33 in both. The line between the parts stays 32 in either case and vanishes
    // when the button is open.
    const Case cases[] = {
        {"hot", {1, 0, TRUE, 0, FALSE}, IndexColor(32), IndexColor(31), IndexColor(31), IndexColor(32)},
        {"hot and pressed: only the icon part pressed", {1, 1, TRUE, 0, FALSE}, IndexColor(50), IndexColor(33),
         IndexColor(31), IndexColor(32)},
        {"held down", {0, 2, TRUE, 0, FALSE}, IndexColor(50), IndexColor(33), IndexColor(33), IndexColor(32)},
        {"open: one frame, no seam", {1, 0, TRUE, 0, TRUE}, IndexColor(43), IndexColor(30), IndexColor(30),
         IndexColor(30)},
        {"plain", {0, 0, TRUE, 0, FALSE}, kBack, kBack, kBack, kBack},
    };
    for (const Case& c : cases) {
        CKTKCommandBar bar;
        bar.SetPosition(ktkBarTop);
        SplitButton button;
        button.SetParent(&bar);
        button.SetStyle(ktkButtonIconAndCaptionBelow);
        Apply(button, c.state);
        Canvas canvas(40, 60, kBack);
        look.DrawSplitButtonFrame(&canvas.Dc(), &button, rc);
        EXPECT_EQ(canvas.At(0, 10), c.border) << c.name;
        EXPECT_EQ(canvas.At(10, 10), c.iconFill) << c.name;
        EXPECT_EQ(canvas.At(10, rc.bottom - 3), c.bandFill) << c.name;
        EXPECT_EQ(canvas.At(10, seam), c.seamLine) << c.name;
    }

    // Text running downwards puts the band at the left edge.
    CKTKCommandBar left;
    left.SetPosition(ktkBarLeft);
    SplitButton button;
    button.SetParent(&left);
    button.SetStyle(ktkButtonIconAndCaptionBelow);
    Apply(button, {1, 0, TRUE, 0, FALSE});
    Canvas canvas(60, 40, kBack);
    look.DrawSplitButtonFrame(&canvas.Dc(), &button, CRect(0, 0, 60, 40));
    // The band covers x = 0 to band - 1 here, so the dividing line is the first column after it.
    // Reading the hot fill two pixels to either side shows that the line is thin and that both
    // parts are filled.
    EXPECT_EQ(canvas.At(band, 20), IndexColor(32));
    EXPECT_EQ(canvas.At(band - 2, 20), IndexColor(31));
    EXPECT_EQ(canvas.At(band + 2, 20), IndexColor(31));
}

TEST(OfficeMarks, CheckBoxFrameFillAndMarkByState)
{
    CKTKOfficeTheme look;
    PaintByIndex(look);
    struct Case {
        const char* name;
        BOOL selected;
        BOOL pressed;
        int checked;
        BOOL enabled;
        COLORREF border;
        COLORREF fill;
        COLORREF mark;
    };
    // Hot or pressed alone gives fill 31, and both together give 33. The mark is read for the
    // unchecked row too, where the expected colour is that of the fill because there is no mark. A
    // disabled box is not filled, so the background shows through.
    const Case cases[] = {
        {"plain", FALSE, FALSE, 1, TRUE, IndexColor(52), IndexColor(COLOR_WINDOW), IndexColor(COLOR_BTNTEXT)},
        {"hot", TRUE, FALSE, 1, TRUE, IndexColor(32), IndexColor(31), IndexColor(COLOR_BTNTEXT)},
        {"pressed", FALSE, TRUE, 1, TRUE, IndexColor(32), IndexColor(31), IndexColor(COLOR_BTNTEXT)},
        {"hot and pressed", TRUE, TRUE, 1, TRUE, IndexColor(32), IndexColor(33), IndexColor(COLOR_BTNTEXT)},
        {"indeterminate", FALSE, FALSE, 2, TRUE, IndexColor(52), IndexColor(COLOR_WINDOW), IndexColor(35)},
        {"disabled: frame only", FALSE, FALSE, 1, FALSE, IndexColor(35), kBack, IndexColor(35)},
        {"unchecked", FALSE, FALSE, 0, TRUE, IndexColor(52), IndexColor(COLOR_WINDOW), IndexColor(COLOR_WINDOW)},
    };
    // With drawing switched off the call just measures, and no DC is needed. The size is 13 by 13
    // although the rectangle is 20 by 20.
    EXPECT_EQ(look.DrawCheckMarkGlyph(nullptr, CRect(0, 0, 20, 20), FALSE, FALSE, FALSE, 1, TRUE), CSize(13, 13));
    for (const Case& c : cases) {
        Canvas canvas(16, 16, kBack);
        // Starting at (1, 1) the box covers x = 1 to 13, so its right border is at 13 and column
        // 14 must be untouched.
        EXPECT_EQ(look.DrawCheckMarkGlyph(&canvas.Dc(), CRect(1, 1, 21, 21), TRUE, c.selected, c.pressed, c.checked,
                                          c.enabled),
                  CSize(13, 13))
            << c.name;
        // A 13-by-13 box from the rectangle's top left.
        EXPECT_EQ(canvas.At(1, 7), c.border) << c.name;
        EXPECT_EQ(canvas.At(13, 7), c.border) << c.name;
        EXPECT_EQ(canvas.At(14, 7), kBack) << c.name;
        EXPECT_EQ(canvas.At(2, 2), c.fill) << c.name;
        // The mark's three strokes: down to (cx - 1, m) and up to the right,
        // with cx = 7 and m = 8, 9, 10.
        for (const CPoint pt : {CPoint(6, 8), CPoint(6, 10), CPoint(9, 6)})
            EXPECT_EQ(canvas.At(pt.x, pt.y), c.mark) << c.name << " " << pt.x << "," << pt.y;
    }
}

TEST(OfficeMarks, RadioCircleAndDotByState)
{
    CKTKOfficeTheme look;
    PaintByIndex(look);
    struct Case {
        const char* name;
        BOOL selected;
        BOOL pressed;
        int checked;
        BOOL enabled;
        COLORREF fill;
        COLORREF dot;
    };
    // Unlike the check box, a disabled radio mark is filled, with 51. Indeterminate and disabled
    // share the dot colour 35 and differ in the fill.
    const Case cases[] = {
        {"plain", FALSE, FALSE, 1, TRUE, IndexColor(COLOR_WINDOW), IndexColor(COLOR_BTNTEXT)},
        {"hot", TRUE, FALSE, 1, TRUE, IndexColor(31), IndexColor(COLOR_BTNTEXT)},
        {"hot and pressed", TRUE, TRUE, 1, TRUE, IndexColor(33), IndexColor(COLOR_BTNTEXT)},
        {"indeterminate", FALSE, FALSE, 2, TRUE, IndexColor(COLOR_WINDOW), IndexColor(35)},
        {"disabled", FALSE, FALSE, 1, FALSE, IndexColor(51), IndexColor(35)},
        {"unchecked", FALSE, FALSE, 0, TRUE, IndexColor(COLOR_WINDOW), IndexColor(COLOR_WINDOW)},
    };
    for (const Case& c : cases) {
        Canvas canvas(16, 16, kBack);
        EXPECT_EQ(look.DrawRadioMarkGlyph(&canvas.Dc(), CRect(0, 0, 20, 20), TRUE, c.selected, c.pressed,
                                          c.checked, c.enabled),
                  CSize(13, 13))
            << c.name;
        // These two points lie 3 pixels from the centre (6, 6). The dot reaches 2 pixels out, from
        // 4 to 8, so they show the fill inside the circle and not the dot.
        EXPECT_EQ(canvas.At(6, 3), c.fill) << c.name;
        EXPECT_EQ(canvas.At(3, 6), c.fill) << c.name;
        // The 5-by-5 dot centred at (6, 6).
        EXPECT_EQ(canvas.At(6, 6), c.dot) << c.name;
        // The corner of the 13-by-13 square lies outside the circle and keeps the background,
        // which a square mark would not leave.
        EXPECT_EQ(canvas.At(0, 0), kBack) << c.name;
        EXPECT_EQ(canvas.At(13, 6), kBack) << c.name;
    }
}

TEST(OfficeSeparators, MenuLineStartsPastTheIconColumnAndColumnBreaksAreVertical)
{
    CKTKOfficeTheme look;
    PaintByIndex(look);
    CKTKPopupBar popup;
    popup.SetClientSize(CSize(120, 80));
    CKTKControl item;
    item.SetRect(CRect(3, 30, 100, 50));
    // Without drawing, the call answers the space a separator takes, 3 by 3; the drawing call
    // further down returns an empty size.
    EXPECT_EQ(look.DrawCommandBarSeparator(nullptr, &popup, &item, FALSE), CSize(3, 3));

    // Icon column plus the flat look's text gap of 8.
    const int x0 = look.GetPopupIconColumnWidth(&popup) + 8 + 3 - 1;
    Canvas line(120, 80, kBack);
    EXPECT_EQ(look.DrawCommandBarSeparator(&line.Dc(), &popup, &item, TRUE), CSize(0, 0));
    // The item starts at y = 30, so the separator's three rows are 27 to 29 and the line is the
    // middle one, 28. It ends at x = 100, the item's right edge, with that column included.
    EXPECT_EQ(line.At(x0, 28), IndexColor(39));
    EXPECT_EQ(line.At(x0 - 1, 28), kBack);
    EXPECT_EQ(line.At(100, 28), IndexColor(39));
    EXPECT_EQ(line.At(101, 28), kBack);
    EXPECT_EQ(line.At(50, 27), kBack);
    EXPECT_EQ(line.At(50, 29), kBack);

    // A control starting a new column: a line left of it over its column.
    CKTKControl column;
    column.SetRect(CRect(60, 3, 110, 20));
    // The row rectangle is taller than the control's own, 3 to 70 against 3 to 20. The line has to
    // follow the row rectangle, which is why it is expected as far down as y = 70.
    column.SetRowRect(CRect(60, 3, 110, 70));
    column.SetWrap(TRUE);
    Canvas broken(120, 80, kBack);
    look.DrawCommandBarSeparator(&broken.Dc(), &popup, &column, TRUE);
    // The line stands two pixels left of the control, at 60 - 2 = 58, one pixel wide, and begins
    // one pixel above the column's top at 3.
    EXPECT_EQ(broken.At(58, 2), IndexColor(39));
    EXPECT_EQ(broken.At(58, 70), IndexColor(39));
    EXPECT_EQ(broken.At(58, 1), kBack);
    EXPECT_EQ(broken.At(58, 71), kBack);
    EXPECT_EQ(broken.At(57, 30), kBack);
    EXPECT_EQ(broken.At(59, 30), kBack);
}

// The five colours differ from one another and from kBack, so a pixel can be traced to one source.
constexpr COLORREF kFace = RGB(200, 201, 202);
constexpr COLORREF kShadow = RGB(90, 91, 92);
constexpr COLORREF kLight = RGB(250, 251, 252);
constexpr COLORREF kButtonText = RGB(3, 4, 5);
constexpr COLORREF kGray = RGB(128, 129, 130);

void PaintClassic(CKTKDefaultTheme& look)
{
    look.RefreshMetrics();
    // The two arrays run in parallel, the first index taking the first colour and so on. An entry
    // added to one needs its partner in the other, and the count passed to SetColors must follow.
    const int indexes[] = {COLOR_BTNFACE, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNTEXT, COLOR_GRAYTEXT};
    const COLORREF colors[] = {kFace, kShadow, kLight, kButtonText, kGray};
    look.SetColors(5, indexes, colors);
}

enum class Edge { None, Raised, Sunken };

// The edge drawn around a rectangle, read at its top-left and bottom-right.
Edge ReadEdge(const Canvas& canvas, const CRect& rc)
{
    const COLORREF topLeft = canvas.At(rc.left, rc.top);
    const COLORREF bottomRight = canvas.At(rc.right - 1, rc.bottom - 1);
    // A raised edge is light at the top left and in shadow at the bottom right; a sunken one is
    // the reverse.
    if (topLeft == kLight && bottomRight == kShadow)
        return Edge::Raised;
    if (topLeft == kShadow && bottomRight == kLight)
        return Edge::Sunken;
    // Whatever is neither raised nor sunken has to be plain background at both corners. A
    // half-drawn edge or another colour therefore fails the test here, even in a row that expects
    // Edge::None.
    EXPECT_EQ(topLeft, kBack);
    EXPECT_EQ(bottomRight, kBack);
    return Edge::None;
}

TEST(ClassicSplitButton, RestAndArrowPartsByState)
{
    CKTKDefaultTheme look;
    PaintClassic(look);
    CKTKCommandBar bar;
    bar.SetPosition(ktkBarTop);
    const CRect rc(0, 0, 40, 22);
    // The arrow part is the rightmost 12 pixels.
    const CRect rcRest(0, 0, 28, 22);
    const CRect rcArrow(28, 0, 40, 22);
    struct Case {
        const char* name;
        ButtonState state;
        Edge rest;
        Edge arrow;
    };
    // An open button has its arrow part sunken and the rest raised, whether hot or not. Pressing a
    // hot button does the opposite. Held down and checked both sink the rest and leave the arrow
    // part without an edge.
    const Case cases[] = {
        {"plain", {0, 0, TRUE, 0, FALSE}, Edge::None, Edge::None},
        {"hot", {1, 0, TRUE, 0, FALSE}, Edge::Raised, Edge::Raised},
        {"hot and pressed", {1, 1, TRUE, 0, FALSE}, Edge::Sunken, Edge::Raised},
        {"held down", {0, 2, TRUE, 0, FALSE}, Edge::Sunken, Edge::None},
        {"open", {0, 0, TRUE, 0, TRUE}, Edge::Raised, Edge::Sunken},
        {"hot and open", {1, 0, TRUE, 0, TRUE}, Edge::Raised, Edge::Sunken},
        {"checked", {0, 0, TRUE, 1, FALSE}, Edge::Sunken, Edge::None},
        {"disabled and hot", {1, 0, FALSE, 0, FALSE}, Edge::None, Edge::None},
    };
    for (const Case& c : cases) {
        SplitButton button;
        button.SetParent(&bar);
        Apply(button, c.state);
        Canvas canvas(40, 22, kBack);
        look.DrawSplitButtonFrame(&canvas.Dc(), &button, rc);
        EXPECT_EQ(ReadEdge(canvas, rcRest), c.rest) << c.name;
        EXPECT_EQ(ReadEdge(canvas, rcArrow), c.arrow) << c.name;
        // The drop-down arrow 7 pixels from the right edge.
        EXPECT_EQ(canvas.At(33, 11), c.state.enabled ? kButtonText : kGray) << c.name;
    }
}

TEST(ClassicSplitButton, CaptionBelowPutsTheArrowPartInTheTextBand)
{
    CKTKDefaultTheme look;
    PaintClassic(look);
    const int band = look.GetTextBelowIconHeight();
    struct Case {
        const char* name;
        KTKBarPosition position;
        CRect rc;
        CRect rest;
        CRect arrow;
    };
    const Case cases[] = {
        {"horizontal text: at the bottom", ktkBarTop, CRect(0, 0, 40, 60), CRect(0, 0, 40, 60 - band),
         CRect(0, 60 - band, 40, 60)},
        {"vertical text: at the left", ktkBarLeft, CRect(0, 0, 60, 40), CRect(band, 0, 60, 40),
         CRect(0, 0, band, 40)},
    };
    for (const Case& c : cases) {
        CKTKCommandBar bar;
        bar.SetPosition(c.position);
        SplitButton button;
        button.SetParent(&bar);
        button.SetStyle(ktkButtonIconAndCaptionBelow);
        // Hot and pressed is chosen because it gives the two parts opposite edges, so parts that
        // changed places would be noticed.
        Apply(button, {1, 1, TRUE, 0, FALSE});
        Canvas canvas(c.rc.Width(), c.rc.Height(), kBack);
        look.DrawSplitButtonFrame(&canvas.Dc(), &button, c.rc);
        EXPECT_EQ(ReadEdge(canvas, c.rest), Edge::Sunken) << c.name;
        EXPECT_EQ(ReadEdge(canvas, c.arrow), Edge::Raised) << c.name;
    }
}

// An icon whose left half is opaque black and whose right half is clear.
class HalfIcon {
public:
    HalfIcon()
    {
        // A row of 16 one-bit pixels takes 2 bytes, so a mask is 32 bytes. Where both masks are 0
        // the pixel becomes black; where the AND mask is 1 and the XOR mask 0 the screen is left
        // as it was.
        std::vector<BYTE> andMask(16 * 2, 0);
        std::vector<BYTE> xorMask(16 * 2, 0);
        // The second byte of a row holds pixels 8 to 15, and setting it makes the right half
        // clear.
        for (int row = 0; row < 16; ++row)
            andMask[row * 2 + 1] = 0xFF;
        CKTKImageManagerIconImage image;
        image.SetIcon(::CreateIcon(nullptr, 16, 16, 1, 1, andMask.data(), xorMask.data()));
        m_images.SetIcon(image, 1);
        // The lookup uses the id the image was stored under. The test checks the result for null
        // before it draws with it.
        m_pIcon = m_images.GetImage(1, 16);
    }
    CKTKImageManagerIcon* Get() const { return m_pIcon; }

private:
    CKTKImageManager m_images;
    CKTKImageManagerIcon* m_pIcon = nullptr;
};

TEST(ClassicIcons, DisabledIconsAreEmbossedAndPressedOnesMoveDownRight)
{
    CKTKDefaultTheme look;
    PaintClassic(look);
    HalfIcon icon;
    ASSERT_NE(icon.Get(), nullptr);
    // The embossing below is drawn from the icon's masks, so the test insists on an icon without
    // an alpha channel.
    ASSERT_FALSE(icon.Get()->IsAlpha());
    const CPoint pt(2, 2);
    const CSize sz(16, 16);

    // Disabled: the silhouette in the highlight colour one pixel down and
    // right, then in the shadow colour at the point.
    Canvas disabled(24, 24, kBack);
    look.DrawImage(&disabled.Dc(), pt, sz, icon.Get(), FALSE, FALSE, FALSE, FALSE, FALSE, TRUE);
    // The opaque half covers x = 2 to 9 and y = 2 to 17 at the point itself, and 3 to 10 by 3 to
    // 18 for the shifted copy. Both corners of the first are in shadow, so it lies on top. Column
    // 10 and row 18 belong to the light copy alone, and columns 1 and 11 stay background.
    EXPECT_EQ(disabled.At(2, 2), kShadow);
    EXPECT_EQ(disabled.At(9, 17), kShadow);
    EXPECT_EQ(disabled.At(10, 10), kLight);
    EXPECT_EQ(disabled.At(5, 18), kLight);
    EXPECT_EQ(disabled.At(11, 10), kBack);
    EXPECT_EQ(disabled.At(1, 10), kBack);

    struct Case {
        const char* name;
        BOOL selected;
        int pressed;
        bool offset;
    };
    // A pressed value of 1 moves the icon only while the control is also hot; 2 moves it
    // regardless.
    const Case cases[] = {
        {"plain", FALSE, 0, false},
        {"hot", TRUE, 0, false},
        {"hot and pressed", TRUE, 1, true},
        {"held down", FALSE, 2, true},
        {"pressed by the mouse, not hot", FALSE, 1, false},
    };
    for (const Case& c : cases) {
        Canvas canvas(24, 24, kBack);
        look.DrawImage(&canvas.Dc(), pt, sz, icon.Get(), c.selected, c.pressed, TRUE, FALSE, FALSE, TRUE);
        // The black half is 8 columns wide, so it runs from left to left + 7, with background
        // directly on either side.
        const int left = c.offset ? 3 : 2;
        EXPECT_EQ(canvas.At(left, 10), RGB(0, 0, 0)) << c.name;
        EXPECT_EQ(canvas.At(left - 1, 10), kBack) << c.name;
        EXPECT_EQ(canvas.At(left + 7, 10), RGB(0, 0, 0)) << c.name;
        EXPECT_EQ(canvas.At(left + 8, 10), kBack) << c.name;
        // This checks the vertical shift. An icon in place covers rows 2 to 17 and leaves 18 free;
        // a shifted one covers 3 to 18 and leaves 2 free.
        EXPECT_EQ(canvas.At(5, c.offset ? 2 : 18), kBack) << c.name;
    }
}

} // namespace split_marks_look
