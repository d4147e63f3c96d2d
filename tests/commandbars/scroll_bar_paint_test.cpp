// The painters of windowless scroll bars: the Marlett arrow glyph, pressed
// page areas inverted in the flat and classic looks, the visual style's
// parts and states, and the slider's tick marks, buttons and thumb.

#include <gtest/gtest.h>

#include <vssym32.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "canvas.h"
#include "scroll_host_fixture.h"
#include "test_look.h"
#include "toolkit/foundation/ColorManager.h"
#include "toolkit/foundation/WinThemeWrapper.h"

namespace scroll_bar_paint_test {

namespace {

// Pixels that keep this colour count as untouched: the ink count of the glyph test and the check
// of the vertical slider both rest on that.
constexpr COLORREF kBackground = RGB(1, 2, 3);

// Draws one Marlett character as the painter should have.
void DrawReferenceGlyph(Canvas& canvas, const wchar_t* pszGlyph, int nHeight, POINT pt, COLORREF clr)
{
    // Zeroing leaves the width and the remaining fields at their defaults, so only height, weight,
    // character set and face choose the font. The symbol character set is needed for Marlett,
    // whose digits are arrow shapes.
    LOGFONT lf{};
    lf.lfHeight = nHeight;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = SYMBOL_CHARSET;
    ::lstrcpynW(lf.lfFaceName, L"MARLETT", LF_FACESIZE);
    const HFONT hFont = ::CreateFontIndirectW(&lf);
    // The old font is kept because a font must be selected out of the device context before it can
    // be deleted.
    const HGDIOBJ hOld = ::SelectObject(canvas.Handle(), hFont);
    ::SetTextColor(canvas.Handle(), clr);
    ::SetBkMode(canvas.Handle(), TRANSPARENT);
    ::TextOutW(canvas.Handle(), pt.x, pt.y, pszGlyph, 1);
    ::SelectObject(canvas.Handle(), hOld);
    ::DeleteObject(hFont);
}

TEST(ScrollBarPaintTest, ArrowGlyphsAreMarlettFourPixelsSmallerThanTheirSquare)
{
    // The square's side is the shorter side of the rectangle, and the glyph is centred with halves
    // rounded down. For 30 x 17 the height is 17 - 4 = 13 and the left edge (30 - 13) / 2 = 8; for
    // 20 x 24 the height is 16 and the glyph starts at 2, 4.
    const struct {
        const char* name;
        CRect rc;
        BOOL bHorizontal;
        BOOL bFirst;
        BOOL bEnabled;
        const wchar_t* pszGlyph; // null: nothing drawn
        int nHeight;
        POINT pt;
    } cases[] = {
        {"5 x 5 is too small", CRect(0, 0, 5, 5), FALSE, TRUE, TRUE, nullptr, 0, {}},
        {"17 x 17 down", CRect(0, 0, 17, 17), FALSE, FALSE, TRUE, L"6", 13, {2, 2}},
        {"17 x 17 up, disabled", CRect(0, 0, 17, 17), FALSE, TRUE, FALSE, L"5", 13, {2, 2}},
        {"30 x 17 left, centred across", CRect(0, 0, 30, 17), TRUE, TRUE, TRUE, L"3", 13, {8, 2}},
        {"20 x 24 right", CRect(0, 0, 20, 24), TRUE, FALSE, TRUE, L"4", 16, {2, 4}},
    };
    TestLook look;
    CKTKScrollBarPaintManager painter(&look);
    for (const auto& c : cases) {
        Canvas drawn(40, 40, kBackground);
        painter.DrawArrowGlyph(&drawn.Dc(), c.rc, c.bHorizontal, c.bFirst, c.bEnabled);
        // The reference goes onto a second canvas of the same size and background, so that the two
        // can be compared pixel by pixel, including whatever lies outside the rectangle.
        Canvas wanted(40, 40, kBackground);
        if (c.pszGlyph)
            DrawReferenceGlyph(wanted, c.pszGlyph, c.nHeight, c.pt,
                               c.bEnabled ? RGB(0, 0, 0) : ::GetSysColor(COLOR_BTNSHADOW));
        // Counts what the reference itself drew. Without it, two blank canvases would match and a
        // glyph that never appeared would pass.
        int nInk = 0;
        int nDifferent = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                nInk += wanted.At(x, y) != kBackground;
                nDifferent += drawn.At(x, y) != wanted.At(x, y);
            }
        }
        EXPECT_EQ(0, nDifferent) << c.name;
        EXPECT_EQ(c.pszGlyph != nullptr, nInk > 0) << c.name;
    }
}

// The bar is drawn once at rest and once from inside the scroll callback, where the press is under
// way; the two pictures may differ only in the pressed page area, and there by exact inversion.
TEST_F(ScrollTrackingTest, APressedPageAreaIsInvertedOverTheScrollBarBrush)
{
    const struct {
        const char* name;
        int nStyle;
        POINT ptPress;
        CRect rcInverted;
    } cases[] = {
        {"flat, page after", CKTKScrollBase::styleFlat, {8, 70}, CRect(0, 54, 16, 84)},
        {"flat, page before", CKTKScrollBase::styleFlat, {8, 30}, CRect(0, 16, 16, 46)},
        {"classic, page after", 1, {8, 70}, CRect(0, 54, 16, 84)},
    };
    // A reference filled with the brush the window procedure gives for scroll bars. Comparing by
    // position, rather than with one colour, also works when that brush is a pattern.
    Canvas brushed(16, 100, kBackground);
    const HBRUSH hBrush = reinterpret_cast<HBRUSH>(
        ::DefWindowProcW(m_window.m_hWnd, WM_CTLCOLORSCROLLBAR, reinterpret_cast<WPARAM>(brushed.Handle()),
                         reinterpret_cast<LPARAM>(m_window.m_hWnd)));
    const RECT rcAll{0, 0, 16, 100};
    ::FillRect(brushed.Handle(), &rcAll, hBrush);

    TestLook look;
    for (const auto& c : cases) {
        CKTKScrollBarPaintManager painter(&look);
        // Fixes the arrows at 16 pixels, which leaves a track of 16..84. Page 10 of 100 at 45 puts
        // the thumb at 46..54, so the page areas are 16..46 and 54..84.
        painter.m_cyVScroll = 16;
        TestScrollHost host(&painter, CRect(0, 0, 16, 100), 0, 99, 10, 45);
        host.m_pWnd = &m_window;
        host.m_bFrozen = true;
        host.SetScrollBarStyle(c.nStyle);
        Canvas idle(16, 100, kBackground);
        painter.DrawScrollBar(&idle.Dc(), &host);

        Canvas pressed(16, 100, kBackground);
        // The end of the scroll is left out so that a drawing made then cannot cover the picture
        // of the pressed state. The callback must be set before Track, which runs the whole press.
        host.m_fnOnScroll = [&](int nCode) {
            if (nCode != SB_ENDSCROLL)
                painter.DrawScrollBar(&pressed.Dc(), &host);
        };
        Track(host, c.ptPress, {{WM_LBUTTONUP, c.ptPress}});

        int nWrong = 0;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 16; ++x) {
                const BOOL bInverted = c.rcInverted.PtInRect(CPoint(x, y));
                const COLORREF clrIdle = idle.At(x, y);
                // The mask keeps the unused top byte of the COLORREF zero after the complement:
                // 0x030201 becomes 0xFCFDFE, not 0xFFFCFDFE.
                nWrong += pressed.At(x, y) != (bInverted ? (~clrIdle & 0xFFFFFF) : clrIdle);
                // Idle, the page areas show the window's scroll-bar brush.
                if (bInverted)
                    nWrong += clrIdle != brushed.At(x, y);
            }
        }
        EXPECT_EQ(0, nWrong) << c.name;
    }
}

// The visual style's calls as the painter makes them.
struct ThemePart {
    int nPart;
    int nState;
    CRect rc;
    bool operator==(const ThemePart& other) const
    {
        return nPart == other.nPart && nState == other.nState && rc == other.rc;
    }
};
// A global, because the theme functions are plain callbacks with no argument through which a test
// could pass its own list.
std::vector<ThemePart> g_themeParts;

HTHEME WINAPI OpenScrollBar(HWND, LPCWSTR)
{
    // A theme handle has to be non-null to count as opened. The value is never looked into, as the
    // other replacement functions ignore their handle.
    return reinterpret_cast<HTHEME>(static_cast<ULONG_PTR>(9));
}

HRESULT WINAPI CloseScrollBar(HTHEME)
{
    return S_OK;
}

BOOL WINAPI Themed()
{
    return TRUE;
}

// Notes the part, the state and the rectangle and draws nothing. The clip rectangle is not
// recorded, so the test says nothing about it.
HRESULT WINAPI RecordPart(HTHEME, HDC, int nPart, int nState, const RECT* pRect, const RECT*)
{
    g_themeParts.push_back({nPart, nState, CRect(*pRect)});
    return S_OK;
}

// Builds a function table whose entries lead to the functions above, so the expected parts do not
// depend on the theme of the machine. The test hands the table to the painter and does not delete
// it itself.
CKTKWinThemeFunctionTable* MakeScrollBarTheme()
{
    auto* pTable = new CKTKWinThemeFunctionTable(nullptr, 0x60000);
    pTable->SetFunction(CKTKWinThemeFunctionTable::fnOpenThemeData, reinterpret_cast<void*>(&OpenScrollBar));
    pTable->SetFunction(CKTKWinThemeFunctionTable::fnCloseThemeData, reinterpret_cast<void*>(&CloseScrollBar));
    pTable->SetFunction(CKTKWinThemeFunctionTable::fnIsAppThemed, reinterpret_cast<void*>(&Themed));
    pTable->SetFunction(CKTKWinThemeFunctionTable::fnDrawThemeBackground, reinterpret_cast<void*>(&RecordPart));
    return pTable;
}

TEST(ScrollBarPaintTest, TheVisualStyleGetsEachPartWithItsState)
{
    // The parts are listed in drawing order, since the vectors are compared element by element.
    // With page 50 of 100 the thumb takes 34 of the 68 track pixels, 16..50, and gets a gripper;
    // with page 10 it takes 8 and gets none. In the bar of 20 pixels each arrow takes 10 and
    // nothing is left between them.
    const struct {
        const char* name;
        CRect rc;
        int nPage;
        int nPos;
        BOOL bEnabled;
        int nHot;
        std::vector<ThemePart> parts;
    } cases[] = {
        {"a long thumb gets a gripper; the hot arrow",
         CRect(0, 0, 16, 100),
         50,
         0,
         TRUE,
         CKTKScrollBase::htSecondArrow,
         {{SBP_ARROWBTN, ABS_UPNORMAL, CRect(0, 0, 16, 16)},
          {SBP_ARROWBTN, ABS_DOWNHOT, CRect(0, 84, 16, 100)},
          {SBP_THUMBBTNVERT, SCRBS_NORMAL, CRect(0, 16, 16, 50)},
          {SBP_GRIPPERVERT, SCRBS_NORMAL, CRect(0, 16, 16, 50)},
          {SBP_UPPERTRACKVERT, SCRBS_NORMAL, CRect(0, 50, 16, 84)}}},
        {"disabled: no thumb, the track one part",
         CRect(0, 0, 16, 100),
         10,
         45,
         FALSE,
         0,
         {{SBP_ARROWBTN, ABS_UPDISABLED, CRect(0, 0, 16, 16)},
          {SBP_ARROWBTN, ABS_DOWNDISABLED, CRect(0, 84, 16, 100)},
          {SBP_UPPERTRACKVERT, SCRBS_DISABLED, CRect(0, 16, 16, 84)}}},
        {"horizontal with a short thumb and the hot page before",
         CRect(0, 0, 100, 16),
         10,
         45,
         TRUE,
         CKTKScrollBase::htPageBefore,
         {{SBP_ARROWBTN, ABS_LEFTNORMAL, CRect(0, 0, 16, 16)},
          {SBP_ARROWBTN, ABS_RIGHTNORMAL, CRect(84, 0, 100, 16)},
          {SBP_LOWERTRACKHORZ, SCRBS_HOT, CRect(16, 0, 46, 16)},
          {SBP_THUMBBTNHORZ, SCRBS_NORMAL, CRect(46, 0, 54, 16)},
          {SBP_UPPERTRACKHORZ, SCRBS_NORMAL, CRect(54, 0, 84, 16)}}},
        {"a bar of two arrows has no track", CRect(0, 0, 16, 20), 10, 0, TRUE, 0,
         {{SBP_ARROWBTN, ABS_UPNORMAL, CRect(0, 0, 16, 10)}, {SBP_ARROWBTN, ABS_DOWNNORMAL, CRect(0, 10, 16, 20)}}},
    };
    TestLook look;
    CKTKScrollBarPaintManager painter(&look, MakeScrollBarTheme());
    painter.RefreshMetrics();
    // Set after RefreshMetrics, so that 16 stands whatever the refresh put there.
    painter.m_cyVScroll = 16;
    painter.m_cxHScroll = 16;
    for (const auto& c : cases) {
        TestScrollHost host(&painter, c.rc, 0, 99, c.nPage, c.nPos);
        host.SetScrollBarStyle(CKTKScrollBase::styleSystemTheme);
        host.m_bEnabled = c.bEnabled;
        // The hot part is written straight into the position info, which spares the test any mouse
        // movement.
        host.GetScrollBarPosInfo()->ht = c.nHot;
        // The list outlives a case, so it is emptied just before the drawing that is to be
        // compared.
        g_themeParts.clear();
        Canvas canvas(100, 100);
        painter.DrawScrollBar(&canvas.Dc(), &host);
        EXPECT_EQ(c.parts, g_themeParts) << c.name;
    }
}

// The columns of one row of the channel's span that have the colour.
std::vector<int> ColumnsOf(const Canvas& canvas, int y, int xFrom, int xTo, COLORREF clr)
{
    std::vector<int> columns;
    for (int x = xFrom; x < xTo; ++x)
        if (canvas.At(x, y) == clr)
            columns.push_back(x);
    return columns;
}

TEST(SliderPaintTest, TicksWithinTheRangeAreDrawnAndTheButtonsCarryTheirSigns)
{
    TestLook look;
    look.RefreshMetrics();
    CKTKSliderPaintManager* pSlider = look.GetSliderPaintManager();
    ASSERT_NE(nullptr, pSlider) << "the paint manager makes its slider painter";
    EXPECT_EQ(&look, pSlider->GetPaintManager());
    EXPECT_EQ(16, pSlider->m_cxHScroll);
    EXPECT_EQ(16, pSlider->m_cyHScroll);
    EXPECT_EQ(11, pSlider->m_cThumb);
    EXPECT_EQ(::GetSystemMetrics(SM_CYVSCROLL), pSlider->m_cyVScroll);

    // 200 x 16: buttons 0..16 and 184..200; ticks over 22..178 (156
    // pixels), their shadow tops on row 4 and light bottoms on row 11. An
    // enabled slider's thumb is 9 wide, its top edge in shadow on row 1.
    const std::vector<double> none;
    // A tick's shadow column lies one to the left of its place: value 50 of 100 falls on 22 + 78 =
    // 100 and gives 99, the ends 22 and 178 give 21 and 177. When ticks are set but all lie
    // outside the range, the middle mark is not drawn either.
    const struct {
        const char* name;
        int nMax;
        std::vector<double> ticks;
        bool bTickSet;
        std::vector<int> shadowColumns;
        int nMin = 0;
        int nThumbLeft = -1; // -1: disabled, no thumb
    } cases[] = {
        {"no ticks: one mark in the middle", 100, none, false, {99}},
        {"ticks at both ends and the middle", 100, {0, 50, 100}, true, {21, 99, 177}},
        {"ticks out of the range are not drawn", 100, {-10, 100.5, 150}, true, {}},
        {"an empty range: the middle mark", 0, {0}, true, {99}},
        // Position 0 is the middle of the range: the thumb covers the
        // middle tick.
        {"a range wider than an int", 2000000000, {-2000000000, 0, 2000000000}, true, {21, 99, 177}, -2000000000,
         96},
    };
    const COLORREF clrShadow = KTKGetColorManager()->GetColor(COLOR_BTNSHADOW);
    const COLORREF clrLight = KTKGetColorManager()->GetColor(COLOR_BTNHIGHLIGHT);
    for (const auto& c : cases) {
        TestScrollHost host(pSlider, CRect(0, 0, 200, 16), c.nMin, c.nMax, 0, 0);
        // The thumb column doubles as the switch: -1 disables the host, and a disabled slider has
        // no thumb that could hide a tick.
        host.m_bEnabled = c.nThumbLeft >= 0;
        if (c.bTickSet)
            host.SetTickMarks(c.ticks.data(), static_cast<int>(c.ticks.size()));
        Canvas canvas(200, 16, kBackground);
        pSlider->DrawScrollBar(&canvas.Dc(), &host);
        // Nine columns for an enabled slider, 96..104 in the last case; the list stays empty for a
        // disabled one, which then must show no shadow on row 1.
        std::vector<int> thumbColumns;
        for (int x = c.nThumbLeft; c.nThumbLeft >= 0 && x <= c.nThumbLeft + 8; ++x)
            thumbColumns.push_back(x);
        EXPECT_EQ(thumbColumns, ColumnsOf(canvas, 1, 16, 184, clrShadow)) << c.name << ": the thumb's top edge";
        // The ticks beside the thumb.
        const auto onThumb = [&c](int x) { return c.nThumbLeft >= 0 && x >= c.nThumbLeft && x <= c.nThumbLeft + 8; };
        // Drops the columns the thumb covers from both the expected and the found list. In the
        // last case 99 goes from the expected ticks, leaving 21 and 177.
        const auto besideThumb = [&onThumb](std::vector<int> columns) {
            std::erase_if(columns, onThumb);
            return columns;
        };
        EXPECT_EQ(besideThumb(c.shadowColumns), besideThumb(ColumnsOf(canvas, 4, 16, 184, clrShadow))) << c.name;
        // The light edge runs one pixel right of the shadow, so 21 in the shadow list becomes 22
        // here.
        std::vector<int> lightColumns = c.shadowColumns;
        for (int& x : lightColumns)
            x++;
        EXPECT_EQ(besideThumb(lightColumns), besideThumb(ColumnsOf(canvas, 11, 16, 184, clrLight))) << c.name;
        // Column 60 lies well away from the ticks and the thumb of every case, so rows 7 and 8
        // show the bare channel there.
        EXPECT_EQ(clrShadow, canvas.At(60, 7)) << c.name << ": the channel";
        EXPECT_EQ(clrLight, canvas.At(60, 8)) << c.name;

        // Minus and plus signs centred in the buttons (centre 8, 8 and 192, 8).
        EXPECT_EQ(RGB(0, 0, 0), canvas.At(4, 7)) << c.name;
        // With the pixel before it, this probes opposite corners of a bar covering columns 4..11
        // and rows 7..8, centred on 8, 8.
        EXPECT_EQ(RGB(0, 0, 0), canvas.At(11, 8)) << c.name;
        // Row 4 is where an upright would begin, as the plus sign shows at the same height in the
        // other button.
        EXPECT_NE(RGB(0, 0, 0), canvas.At(8, 4)) << c.name << ": minus has no upright";
        EXPECT_EQ(RGB(0, 0, 0), canvas.At(192, 4)) << c.name;
        EXPECT_EQ(RGB(0, 0, 0), canvas.At(191, 11)) << c.name;
    }

    TestScrollHost vertical(pSlider, CRect(0, 0, 16, 200), 0, 100, 0, 0);
    Canvas canvas(16, 200, kBackground);
    pSlider->DrawScrollBar(&canvas.Dc(), &vertical);
    // Row 100 is the middle of the slider; all 16 of its pixels must still have the background
    // colour.
    EXPECT_EQ(16u, ColumnsOf(canvas, 100, 0, 16, kBackground).size()) << "a vertical slider draws nothing";
}

// A slider whose thumb edges the test puts anywhere on the int range.
class ThumbAnywhere : public TestScrollHost {
public:
    using TestScrollHost::TestScrollHost;
    // The thumb between the two edges; the track reaches past its end.
    void SetThumbEdges(int nTop, int nBottom)
    {
        // Overwrites what the host worked out from its range, so an extreme thumb needs no extreme
        // scroll values.
        m_spi.pxThumbTop = nTop;
        m_spi.pxThumbBottom = nBottom;
        // Keeps the end of the track from lying before the end of the thumb. For the high case it
        // rises from 184 to INT_MAX; for the low case it stays at 184.
        m_spi.pxDownArrow = std::max(m_spi.pxDownArrow, nBottom);
    }
};

// The drawing of a slider 200 wide seen from 40 pixels left of it to its
// right end.
std::vector<COLORREF> DrawnFromLeftOfIt(CKTKSliderPaintManager* pSlider, ThumbAnywhere& host)
{
    constexpr int kLeftOfIt = 40;
    // The extra 40 pixels on the left would show a thumb that a wrapped or clamped coordinate had
    // brought back near the slider's start.
    Canvas canvas(kLeftOfIt + 200, 16, kBackground);
    ::SetViewportOrgEx(canvas.Handle(), kLeftOfIt, 0, nullptr);
    pSlider->DrawScrollBar(&canvas.Dc(), &host);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            pixels.push_back(canvas.At(x, y));
    return pixels;
}

// A thumb at an end of the int range lies there, out of sight: the slider
// looks as it does without a thumb.
TEST(SliderPaintTest, AThumbAtAnEndOfTheIntRangeIsDrawnThere)
{
    TestLook look;
    look.RefreshMetrics();
    CKTKSliderPaintManager* pSlider = look.GetSliderPaintManager();
    const struct {
        const char* name;
        int nTop;
        int nBottom;
    } cases[] = {
        {"at the low end", INT_MIN, INT_MIN + 11},
        {"at the high end", INT_MAX - 11, INT_MAX},
    };
    for (const auto& c : cases) {
        // Built anew for each case, since SetThumbEdges may have moved the end of the track and
        // never moves it back.
        ThumbAnywhere host(pSlider, CRect(0, 0, 200, 16), 0, 100, 0, 50);
        host.SetThumbEdges(c.nTop, c.nBottom);
        const std::vector<COLORREF> drawn = DrawnFromLeftOfIt(pSlider, host);
        // Only the enabled flag changes between the two drawings. The thumb edges and the track
        // end stay as they were, so a difference can come only from what the enabled slider adds.
        host.m_bEnabled = FALSE;
        const std::vector<COLORREF> withoutThumb = DrawnFromLeftOfIt(pSlider, host);
        // Stops the test before the loop below indexes both vectors with one counter.
        ASSERT_EQ(drawn.size(), withoutThumb.size());
        int nDiffer = 0;
        for (size_t i = 0; i < drawn.size(); ++i)
            nDiffer += drawn[i] != withoutThumb[i];
        EXPECT_EQ(nDiffer, 0) << c.name << ": pixels that differ from the slider without its thumb";
    }
}

} // namespace

} // namespace scroll_bar_paint_test
