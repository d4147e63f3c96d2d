// Skinned frames of test windows drawn into memory DCs: border thickness,
// caption buttons, icon and title, and window regions cut from the
// transparent pixels of the frame images.

#include <gtest/gtest.h>

#include <windows.h>

#include <uxtheme.h>
#include <vssym32.h>

#include "canvas.h"
#include "skin_draw_support.h"
#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinManagerClass.h"
#include "toolkit/skin/SkinManagerMetrics.h"
#include "toolkit/skin/SkinManagerSchema.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>
#include <vector>

namespace skin_frame_test {

namespace {

using skin_test::TestFrame;

// Cell colours of the NormalBlue frame images.
const COLORREF kCaption[] = {RGB(0, 84, 227), RGB(122, 150, 223)};
// In each of these pairs index 0 is the active cell and index 1 the inactive one; the tests index
// them with the cell number and compare colours exactly.
const COLORREF kSmallCaption[] = {RGB(40, 110, 235), RGB(140, 165, 225)};
const COLORREF kFrameLeft[] = {RGB(0, 70, 240), RGB(110, 140, 220)};
const COLORREF kFrameRight[] = {RGB(0, 60, 230), RGB(100, 130, 210)};
const COLORREF kFrameBottom[] = {RGB(0, 50, 220), RGB(90, 120, 200)};

// Includes WS_SYSMENU, which brings the icon; tests that need a bare caption mask that bit out.
constexpr DWORD kOverlapped = WS_OVERLAPPEDWINDOW;
constexpr DWORD kEdge = WS_EX_WINDOWEDGE;

// Gives each test its own skin, and stops at once if the display's metrics are not those the
// expected numbers were worked out for, rather than failing later in many confusing places.
class SkinFrameTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The metrics follow the manager's apply options.
        skin_test::LoadNormalBlue();
        m_skin = std::make_unique<skin_test::TestSkin>();
        m_schema = m_skin->Schema();
        ASSERT_NE(m_schema, nullptr);
        CKTKSkinManagerMetrics* metrics = m_schema->GetMetrics();
        // The expected thicknesses below are for one-pixel borders and a
        // border multiplier of 1, as the test display has them.
        ASSERT_EQ(metrics->m_cxBorder, 1);
        ASSERT_EQ(metrics->m_cyBorder, 1);
        ASSERT_EQ(metrics->m_nBorderSize, 1);
        ASSERT_EQ(metrics->m_cyCaption, 26);
        ASSERT_EQ(metrics->m_cySmallCaption, 18);
    }

    std::unique_ptr<skin_test::TestSkin> m_skin;
    // Obtained from m_skin and not deleted here; usable only while m_skin lives.
    skin_test::TestSchema* m_schema = nullptr;
};

TEST_F(SkinFrameTest, BordersFollowStylesCaptionsAndEdges)
{
    struct Case {
        const char* name;
        DWORD style;
        DWORD exStyle;
        CRect expected;
    };
    // Each expected value lists the left, top, right and bottom thickness. Overlapped is 2 + 1 + 1
    // = 4, with the caption of 26 giving a top of 30. The tool window has no thick frame, so 2 + 1
    // = 3, and its small caption of 18 gives 21. A client edge adds 2 to every side: 6 and 32.
    const Case cases[] = {
        // Window edge 2, border 1, thick frame 1.
        {"overlapped", kOverlapped, kEdge, {4, 30, 4, 4}},
        {"tool", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW | kEdge, {3, 21, 3, 3}},
        {"client edge", kOverlapped, kEdge | WS_EX_CLIENTEDGE, {6, 32, 6, 6}},
        {"bordered popup", WS_POPUP | WS_BORDER, 0, {1, 1, 1, 1}},
        {"static edge child", WS_CHILD, WS_EX_STATICEDGE, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRect borders;
        m_schema->CalcFrameBorders(&borders, c.style, c.exStyle);
        EXPECT_EQ(borders, c.expected);
    }

    // A maximised captioned window takes the system's frame thickness.
    CRect system(0, 0, 100, 100);
    ::AdjustWindowRectEx(&system, kOverlapped | WS_MAXIMIZE, FALSE, kEdge);
    // The rectangle started at 0, so the system moved its left edge to minus the frame thickness.
    const int c = -system.left;
    CRect borders;
    m_schema->CalcFrameBorders(&borders, kOverlapped | WS_MAXIMIZE, kEdge);
    // Only the thickness comes from the system; the caption height is still the skin's 26.
    EXPECT_EQ(borders, CRect(c, 26 + c, c, c));
}

TEST_F(SkinFrameTest, CaptionButtonsTakeTheCloseButtonProportionsAndLineUpFromTheRight)
{
    CKTKSkinManagerClass* window = m_skin->Class(L"WINDOW");
    // A 25 x 21 cell at height 21: MulDiv(4, 4, 21) + 25.
    EXPECT_EQ(m_schema->GetCaptionButtonSize(window, 21), CSize(26, 21));
    // The extra pixel is 16 / 21 rounded to 1 and does not grow with the height: 51 is 2 x 25 + 1,
    // not 2 x 26.
    EXPECT_EQ(m_schema->GetCaptionButtonSize(window, 42), CSize(51, 42));

    TestFrame frame(m_schema, kOverlapped, kEdge, 300, 200);
    frame.AddButton();
    frame.AddButton();
    Canvas canvas(300, 200);
    // Caption 30 - 4 (borders) - 5 = 21 high, two pixels below the centre
    // (window edge and thick frame), 4 + 2 from the right, 2 apart.
    const int textEnd = m_schema->DrawCaptionButtons(&canvas.Dc(), &frame);
    // Traced from the right: 300 - 6 = 294 is the right edge of the first button and 294 - 26 =
    // 268 its left. A gap of 2 puts the next one at 240 to 266. Vertically (30 - 21) / 2 rounds
    // down to 4, and 2 more gives 6. The returned text end is the left edge of the last button
    // placed.
    EXPECT_EQ(CRect(frame.Button(0).m_rcButton), CRect(268, 6, 294, 27));
    EXPECT_EQ(CRect(frame.Button(1).m_rcButton), CRect(240, 6, 266, 27));
    EXPECT_EQ(textEnd, 240);
    EXPECT_EQ(frame.Button(1).drawCount, 1);
    // The point (250, 10) lies inside the second button, so this shows it was drawn at the
    // rectangle it was given.
    EXPECT_EQ(canvas.At(250, 10), skin_test::TestCaptionButton::kColor);

    // Tool windows have square buttons; without buttons the title ends at
    // the right edge less the border count.
    TestFrame tool(m_schema, WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW | kEdge, 200, 100);
    tool.AddButton();
    m_schema->DrawCaptionButtons(&canvas.Dc(), &tool);
    // The same height rule with the tool window's numbers: 21 - 3 - 5 = 13.
    EXPECT_EQ(CRect(tool.Button(0).m_rcButton).Size(), CSize(13, 13));
    TestFrame bare(m_schema, kOverlapped, kEdge, 300, 200);
    // 300 less the border of 4.
    EXPECT_EQ(m_schema->DrawCaptionButtons(&canvas.Dc(), &bare), 296);
}

TEST_F(SkinFrameTest, CaptionAndEdgesShowTheActiveOrInactiveCells)
{
    for (int cell : {0, 1}) {
        SCOPED_TRACE(cell);
        // Without the system menu no icon is drawn, so the caption samples meet nothing but the
        // caption image.
        TestFrame frame(m_schema, kOverlapped & ~WS_SYSMENU, kEdge, 200, 120);
        frame.active = cell == 0;
        Canvas canvas(200, 120);
        ASSERT_TRUE(m_schema->DrawWindowFrame(&canvas.Dc(), &frame));
        for (int y : {1, 15, 29})
            EXPECT_EQ(canvas.At(100, y), kCaption[cell]) << y;
        EXPECT_EQ(canvas.At(6, 3), kCaption[cell]);
        // The samples sit inside the 4-pixel borders and below the 30-pixel caption: columns 0 to
        // 3 on the left, 196 to 199 on the right and rows 116 to 119 at the bottom.
        EXPECT_EQ(canvas.At(1, 60), kFrameLeft[cell]);
        EXPECT_EQ(canvas.At(198, 60), kFrameRight[cell]);
        EXPECT_EQ(canvas.At(100, 118), kFrameBottom[cell]);
        // The client area is left alone.
        EXPECT_EQ(canvas.At(100, 60), RGB(1, 2, 3));
    }

    TestFrame tool(m_schema, WS_POPUP | WS_CAPTION, WS_EX_TOOLWINDOW | kEdge, 200, 100);
    Canvas canvas(200, 100);
    ASSERT_TRUE(m_schema->DrawWindowFrame(&canvas.Dc(), &tool));
    EXPECT_EQ(canvas.At(100, 10), kSmallCaption[0]);
}

TEST_F(SkinFrameTest, WindowWithoutCaptionGetsAPlainFrameInSkinColours)
{
    CKTKSkinManagerMetrics* metrics = m_schema->GetMetrics();
    struct Case {
        const char* name;
        DWORD style;
        DWORD exStyle;
        std::vector<std::pair<int, COLORREF>> diagonal; // colour at (i, i)
    };
    const COLORREF background = RGB(1, 2, 3);
    // The last entry of each list is the first pixel inside the frame, so its index is also the
    // total thickness: 1 for the border, 2 + 1 + 1 = 4 for the thick frame, and 3 for both the
    // client edge and the dialog frame.
    const Case cases[] = {
        {"border", WS_POPUP | WS_BORDER, 0, {{0, metrics->GetColor(COLOR_WINDOWFRAME)}, {1, background}}},
        // The system gives a thick frame the window edge.
        {"thick frame",
         WS_POPUP | WS_BORDER | WS_THICKFRAME,
         WS_EX_WINDOWEDGE,
         {{0, metrics->GetColor(COLOR_3DLIGHT)},
          {1, metrics->GetColor(COLOR_BTNHIGHLIGHT)},
          {2, metrics->GetColor(COLOR_BTNFACE)},
          {3, metrics->GetColor(COLOR_BTNFACE)},
          {4, background}}},
        {"client edge",
         WS_POPUP | WS_BORDER,
         WS_EX_CLIENTEDGE,
         {{0, metrics->GetColor(COLOR_BTNFACE)},
          {1, metrics->m_clrEdgeShadow},
          {2, metrics->m_clrEdgeDkShadow},
          {3, background}}},
        {"dialog frame",
         WS_POPUP | WS_DLGFRAME,
         WS_EX_WINDOWEDGE,
         {{0, metrics->GetColor(COLOR_3DLIGHT)},
          {1, metrics->GetColor(COLOR_BTNHIGHLIGHT)},
          {2, metrics->GetColor(COLOR_BTNFACE)},
          {3, background}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestFrame frame(m_schema, c.style, c.exStyle, 40, 30);
        Canvas canvas(40, 30);
        ASSERT_TRUE(m_schema->DrawWindowFrame(&canvas.Dc(), &frame));
        // Walking the diagonal from the upper left corner crosses each ring of the frame once; the
        // other corners are not sampled.
        for (const auto& [i, color] : c.diagonal)
            EXPECT_EQ(canvas.At(i, i), color) << i;
    }
}

// The first column of the caption's title band that is not the caption
// colour.
int FirstMarkedColumn(const Canvas& canvas, int width, int top, int bottom)
{
    // Scans whole columns from left to right, so the result is the leftmost mark at any height in
    // the band. It compares with the active caption colour only, so an inactive frame would be
    // reported as marked from the start. A band of pure caption colour gives -1.
    for (int x = 0; x < width; x++) {
        for (int y = top; y < bottom; y++) {
            if (canvas.At(x, y) != kCaption[0])
                return x;
        }
    }
    return -1;
}

TEST_F(SkinFrameTest, IconOnlyWithSystemMenuAndTitleStartsBesideIt)
{
    struct Case {
        DWORD style;
        LPCTSTR text;
        int firstMarked;
        int lastFirstMarked;
    };
    // The border of 4 plus a gap of 2. With a small icon 16 pixels wide, the title may then start
    // at 6 + 16 + 4 = 26.
    const int iconLeft = 4 + 2;
    const int afterIcon = iconLeft + ::GetSystemMetrics(SM_CXSMICON) + 4;
    // The first mark is given as a range, because a glyph or an icon may have empty columns at its
    // left. Where both limits are -1 the caption must be entirely unmarked.
    const Case cases[] = {
        {WS_CAPTION | WS_THICKFRAME, L"", -1, -1}, // no icon, no title
        {WS_CAPTION | WS_THICKFRAME, L"HH", 4 + 4, 4 + 4 + 2}, // title at the border plus its margin
        {WS_CAPTION | WS_THICKFRAME | WS_SYSMENU, L"", iconLeft, iconLeft + 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        TestFrame frame(m_schema, c.style, kEdge, 200, 100, c.text);
        Canvas canvas(200, 100);
        ASSERT_TRUE(m_schema->DrawWindowFrame(&canvas.Dc(), &frame));
        // Rows 8 to 26 lie below the transparent corner stairs and above the caption's last rows,
        // and stopping at column 150 keeps the right end of the caption out of the scan.
        const int first = FirstMarkedColumn(canvas, 150, 8, 27);
        EXPECT_GE(first, c.firstMarked);
        EXPECT_LE(first, c.lastFirstMarked);
    }
    // With the icon, the title starts after it.
    TestFrame frame(m_schema, WS_CAPTION | WS_THICKFRAME | WS_SYSMENU, kEdge, 200, 100, L"HH");
    Canvas canvas(200, 100);
    m_schema->DrawWindowFrame(&canvas.Dc(), &frame);
    // The same frame without a title, icon included. Whatever differs between the two canvases
    // must be the text, which the icon would otherwise hide from a search by colour.
    Canvas bare(200, 100);
    TestFrame noText(m_schema, WS_CAPTION | WS_THICKFRAME | WS_SYSMENU, kEdge, 200, 100);
    m_schema->DrawWindowFrame(&bare.Dc(), &noText);
    int firstText = -1;
    // The inner break leaves only the row loop; the condition on firstText ends the outer one. If
    // the canvases do not differ, firstText stays -1 and the lower limit below fails.
    for (int x = 0; x < 150 && firstText < 0; x++) {
        for (int y = 8; y < 27; y++) {
            if (canvas.At(x, y) != bare.At(x, y)) {
                firstText = x;
                break;
            }
        }
    }
    EXPECT_GE(firstText, afterIcon);
    EXPECT_LE(firstText, afterIcon + 2);
}

TEST_F(SkinFrameTest, TitleIsDrawnInTheCaptionTextColour)
{
    struct Case {
        const char* name;
        DWORD style;
        DWORD exStyle;
        BOOL active;
        COLORREF text;
    };
    const COLORREF white = RGB(255, 255, 255);
    const Case cases[] = {
        // Without the system menu: no icon beside the title.
        {"active", kOverlapped & ~WS_SYSMENU, kEdge, TRUE, white},
        {"inactive", kOverlapped & ~WS_SYSMENU, kEdge, FALSE, RGB(216, 228, 248)},
        {"tool window", WS_POPUP | WS_CAPTION, WS_EX_TOOLWINDOW | kEdge, TRUE, white},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestFrame frame(m_schema, c.style, c.exStyle, 200, 100, L"HHHH");
        frame.active = c.active;
        Canvas canvas(200, 100);
        ASSERT_TRUE(m_schema->DrawWindowFrame(&canvas.Dc(), &frame));
        int textPixels = 0;
        int blackPixels = 0;
        // Right of the caption's transparent corner.
        for (int y = 0; y < frame.GetFrameBorders().top; y++) {
            for (int x = 4; x < 150; x++) {
                // Only exact matches count, so smoothed glyph edges are passed over; that is why
                // some matching pixels are asked for and not a fixed number.
                textPixels += canvas.At(x, y) == c.text;
                // Black is the default text colour of a device context, so a title drawn without
                // its colour being set would show up here.
                blackPixels += canvas.At(x, y) == RGB(0, 0, 0);
            }
        }
        EXPECT_GT(textPixels, 0);
        EXPECT_EQ(blackPixels, 0);
    }
}

bool Inside(HRGN region, int x, int y)
{
    return ::PtInRegion(region, x, y) != FALSE;
}

TEST_F(SkinFrameTest, TransparentCaptionCornersAreOutsideTheRegion)
{
    TestFrame frame(m_schema, kOverlapped, kEdge, 200, 100);
    // The cache is measured before and after, so the test checks growth and does not assume that
    // it starts empty.
    const INT_PTR cached = m_schema->FrameRegions().GetSize();
    // The returned region belongs to the caller, who deletes it; the record it was built from
    // stays in the schema's cache.
    HRGN region = m_schema->CalcWindowRegion(&frame, 200, 100);
    struct Point {
        int x;
        int y;
        bool inside;
    };
    // The corner stairs are 3, 2 and 1 pixels wide.
    const Point points[] = {{0, 0, false}, {2, 0, false}, {3, 0, true}, {1, 1, false}, {2, 1, true},
                            {0, 2, false}, {0, 3, true},  {199, 0, false}, {197, 0, false}, {196, 0, true},
                            {198, 1, false}, {199, 2, false}, {199, 3, true}, {100, 50, true}, {0, 99, true},
                            {199, 99, true}};
    // The stairs take columns 0 to 2 of row 0, 0 and 1 of row 1 and 0 of row 2, mirrored on the
    // right from column 199 inwards. The bottom corners are square, so (0, 99) and (199, 99) are
    // inside.
    for (const Point& p : points)
        EXPECT_EQ(Inside(region, p.x, p.y), p.inside) << p.x << "," << p.y;
    ::DeleteObject(region);
    EXPECT_EQ(m_schema->FrameRegions().GetSize(), cached + 1);

    // The same geometry again is read from the cache.
    region = m_schema->CalcWindowRegion(&frame, 300, 150);
    // The window is now larger, yet the cut corner has moved to column 299: the cached record
    // serves other window sizes and is fitted to each one.
    EXPECT_FALSE(Inside(region, 299, 0));
    EXPECT_TRUE(Inside(region, 150, 75));
    ::DeleteObject(region);
    EXPECT_EQ(m_schema->FrameRegions().GetSize(), cached + 1);
}

TEST_F(SkinFrameTest, NarrowWindowUsesReducedMarginsOnceWithoutCaching)
{
    TestFrame frame(m_schema, kOverlapped, kEdge, 10, 60);
    const INT_PTR cached = m_schema->FrameRegions().GetSize();
    CKTKSkinManagerSchema::FRAMEREGION* record = m_schema->GetFrameRegion(&frame, 10);
    ASSERT_NE(record, nullptr);
    // This flag marks a record made for one use, which the caller has to delete. A record kept in
    // the cache must not be deleted that way.
    EXPECT_TRUE(record->bAutoDelete);
    // 10 pixels for caption margins of 6 and 6.
    EXPECT_EQ(record->partCaption.rcSizingMargins.left, 5);
    EXPECT_EQ(record->partCaption.rcSizingMargins.right, 5);
    delete record;

    // Takes the same narrow case through the full calculation: the corner is still cut, and the
    // count below shows that nothing was added to the cache.
    HRGN region = m_schema->CalcWindowRegion(&frame, 10, 60);
    EXPECT_FALSE(Inside(region, 0, 0));
    EXPECT_TRUE(Inside(region, 5, 30));
    ::DeleteObject(region);
    EXPECT_EQ(m_schema->FrameRegions().GetSize(), cached);
}

TEST_F(SkinFrameTest, OpaqueFrameGivesARectangleAndMaximisedAnInsetOne)
{
    TestFrame tool(m_schema, WS_POPUP | WS_CAPTION, WS_EX_TOOLWINDOW | kEdge, 150, 80);
    HRGN region = m_schema->CalcWindowRegion(&tool, 150, 80);
    HRGN rect = ::CreateRectRgn(0, 0, 150, 80);
    // EqualRgn compares the exact areas, so a single missing corner pixel would fail this.
    EXPECT_TRUE(::EqualRgn(region, rect));
    ::DeleteObject(region);
    ::DeleteObject(rect);

    TestFrame maximised(m_schema, kOverlapped | WS_MAXIMIZE, kEdge, 400, 300);
    // A maximised window extends past the screen edges by its frame thickness, and the inset
    // region cuts that part off. With a thickness of 8 it would run from (8, 8) to (392, 292).
    const int o = maximised.GetFrameBorders().left;
    region = m_schema->CalcWindowRegion(&maximised, 400, 300);
    rect = ::CreateRectRgn(o, o, 400 - o, 300 - o);
    EXPECT_TRUE(::EqualRgn(region, rect));
    ::DeleteObject(region);
    ::DeleteObject(rect);
}

TEST_F(SkinFrameTest, FrameOfACaptionedWindowIsDrawnQuickly)
{
    TestFrame frame(m_schema, kOverlapped, kEdge, 800, 600, L"Quadrelle");
    // An application window has its icon.
    ::SendMessageW(frame.GetFrameHwnd(), WM_SETICON, ICON_SMALL,
                   reinterpret_cast<LPARAM>(::LoadIconW(nullptr, IDI_APPLICATION)));
    frame.AddButton();
    frame.AddButton();
    frame.AddButton();
    Canvas canvas(800, 600);
    using Clock = std::chrono::steady_clock;
    // The first draw is timed apart from the others because it may also have to prepare what later
    // draws reuse. It is reported but has no limit.
    const auto first = Clock::now();
    ASSERT_TRUE(m_schema->DrawWindowFrame(&canvas.Dc(), &frame));
    const double firstMs = std::chrono::duration<double, std::milli>(Clock::now() - first).count();
    std::vector<double> times;
    // An odd number of runs leaves a true middle value after sorting, index 10 of 21, so a few
    // runs slowed by other work on the machine do not decide the result.
    for (int i = 0; i < 21; i++) {
        const auto start = Clock::now();
        m_schema->DrawWindowFrame(&canvas.Dc(), &frame);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    RecordProperty("first_ms", std::to_string(firstMs));
    RecordProperty("cached_median_ms", std::to_string(times[times.size() / 2]));
    std::printf("DrawWindowFrame 800 x 600: first %.3f ms, cached median %.3f ms\n", firstMs, times[times.size() / 2]);
    // The limit applies to the median of the repeated draws only.
    EXPECT_LT(times[times.size() / 2], 50.0);
}

} // namespace

} // namespace skin_frame_test
