// Scroll viewers and their bars: which bars show, the scroll steps, and the
// bar's own tracking loop with posted mouse input.

#include "markup_test_support.h"

#include "toolkit/markup/MarkupDrawingContext.h"
#include "toolkit/markup/MarkupScrollBar.h"
#include "toolkit/markup/MarkupValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace {

using markup_test::Build;
using markup_test::BuildResult;
using markup_test::CTestHostWindow;

// A viewer as the root, laid out into width by height.
struct Viewer {
    // A failed build leaves no root; the layout is then skipped so that the test's own assertion
    // can report the error instead of a null pointer being followed.
    Viewer(const std::string& text, int nWidth = 100, int nHeight = 100) : built(Build(text))
    {
        if (built.root)
            Layout(nWidth, nHeight);
    }
    // Measures first and then arranges at 0,0. Tests call it again after scrolling, because the
    // new offset is brought into range and applied to the content by the next layout.
    void Layout(int nWidth, int nHeight)
    {
        CKTKMarkupDrawingContext dc(markup_test::GetContext());
        built.root->Measure(&dc, nWidth, nHeight);
        built.root->Arrange({0, 0, nWidth, nHeight});
    }
    // An unchecked cast, valid as long as the markup's outermost element is a scroll viewer. The
    // returned pointer is borrowed from the build result.
    CKTKMarkupScrollViewer* Get() const { return static_cast<CKTKMarkupScrollViewer*>(built.root.Get()); }
    BuildResult built;
};

// A border with a fixed width and height makes the size of the scrolled content exact, without
// depending on fonts or images.
std::string Content(const char* lpszViewerAttributes, int nWidth, int nHeight)
{
    return std::string("<ScrollViewer ") + lpszViewerAttributes + "><Border Width='" + std::to_string(nWidth) +
           "' Height='" + std::to_string(nHeight) + "'/></ScrollViewer>";
}

TEST(MarkupScrollViewer, TheVisibilitiesDecideWhichBarsShow)
{
    // Without attributes the vertical bar shows even for content that fits, and the horizontal one
    // does not show even at 500. Under Auto the comparison is strict: 110 in 100 shows a bar, 100
    // in 100 does not, and across 101 is already enough. Disabled hides the bar at any size.
    const struct {
        const char* lpszAttributes;
        int nContentWidth;
        int nContentHeight;
        bool bVertical;
        bool bHorizontal;
    } cases[] = {
        {"", 50, 50, true, false},
        {"", 500, 500, true, false},
        {"VerticalScrollBarVisibility='Auto'", 50, 110, true, false},
        {"VerticalScrollBarVisibility='Auto'", 50, 100, false, false},
        {"VerticalScrollBarVisibility='Disabled'", 50, 500, false, false},
        {"HorizontalScrollBarVisibility='Visible'", 50, 50, true, true},
        {"HorizontalScrollBarVisibility='Auto' VerticalScrollBarVisibility='Disabled'", 101, 50, false, true},
        {"HorizontalScrollBarVisibility='Auto' VerticalScrollBarVisibility='Disabled'", 100, 50, false, false},
    };
    for (const auto& c : cases) {
        Viewer viewer(Content(c.lpszAttributes, c.nContentWidth, c.nContentHeight));
        ASSERT_TRUE(viewer.built.root) << viewer.built.error.c_str();
        CKTKMarkupScrollViewer* pViewer = viewer.Get();
        const std::string name = std::string(c.lpszAttributes) + " " + std::to_string(c.nContentHeight);
        EXPECT_EQ(c.bVertical, pViewer->GetVerticalScrollBar() != nullptr) << name;
        EXPECT_EQ(c.bHorizontal, pViewer->GetHorizontalScrollBar() != nullptr) << name;
        // The gripper fills the corner where two bars meet, so it exists when both of them do.
        EXPECT_EQ(c.bVertical && c.bHorizontal, pViewer->GetGripper() != nullptr) << name;
        // The content counts as one child, and each bar and the gripper add one: 2 with a single
        // bar, 4 with both.
        EXPECT_EQ(1 + int(c.bVertical) + int(c.bHorizontal) + int(c.bVertical && c.bHorizontal),
                  pViewer->GetVisualChildrenCount())
            << name;
    }
}

// Content that may scroll is offered no end of height, whether or not a bar
// shows in the end; a stretched rectangle then asks for none.
TEST(MarkupScrollViewer, ContentThatMayScrollIsOfferedTheWholeHeight)
{
    const struct {
        const char* lpszVisibility;
        int nHeight;
    } cases[] = {
        {"Auto", 0},
        {"Visible", 0},
        {"Disabled", 200},
    };
    for (const auto& c : cases) {
        Viewer viewer(std::string("<ScrollViewer VerticalScrollBarVisibility='") + c.lpszVisibility +
                          "' VerticalAlignment='Top'><Rectangle Fill='Red' Stretch='Fill'/></ScrollViewer>",
                      100, 200);
        ASSERT_TRUE(viewer.built.root) << viewer.built.error.c_str();
        // The viewer passes its content's height on. When scrolling is disabled the 200 pixels
        // reach the rectangle, which stretches to fill them; otherwise it has no limit to fill and
        // asks for 0.
        EXPECT_EQ(c.nHeight, viewer.Get()->GetDesiredSize().cy) << c.lpszVisibility;
    }
}

TEST(MarkupScrollViewer, TheBarsTakeTheirPlacesAndTheContentItsOffset)
{
    Viewer viewer(Content("HorizontalScrollBarVisibility='Visible'", 300, 400), 120, 100);
    ASSERT_TRUE(viewer.built.root);
    CKTKMarkupScrollViewer* pViewer = viewer.Get();
    // Bar sizes are asked of the system, so the expectations hold for other display settings too.
    const int cx = ::GetSystemMetrics(SM_CXVSCROLL);
    const int cy = ::GetSystemMetrics(SM_CYHSCROLL);
    const RECT rcVertical = pViewer->GetVerticalScrollBar()->GetFinalRect();
    const RECT rcHorizontal = pViewer->GetHorizontalScrollBar()->GetFinalRect();
    const RECT rcGripper = pViewer->GetGripper()->GetFinalRect();
    // Each bar stops where the other begins, and the gripper takes the corner. With bars 17 thick
    // the vertical one is 103,0 to 120,83, the horizontal one 0,83 to 103,100, and the corner runs
    // from 103,83 to 120,100.
    const RECT rcVerticalWanted{120 - cx, 0, 120, 100 - cy};
    const RECT rcHorizontalWanted{0, 100 - cy, 120 - cx, 100};
    const RECT rcGripperWanted{120 - cx, 100 - cy, 120, 100};
    EXPECT_TRUE(::EqualRect(&rcVerticalWanted, &rcVertical));
    EXPECT_TRUE(::EqualRect(&rcHorizontalWanted, &rcHorizontal));
    EXPECT_TRUE(::EqualRect(&rcGripperWanted, &rcGripper));
    EXPECT_EQ(120 - cx, pViewer->GetGripper()->GetVisualOffset().x);
    EXPECT_EQ(100 - cy, pViewer->GetGripper()->GetVisualOffset().y);
    const SCROLLINFO& info = pViewer->GetVerticalScrollBar()->GetScrollInfo();
    // The range starts at 0 and its maximum is inclusive, so content 400 high ends at 399. The
    // page is the height left above the horizontal bar.
    EXPECT_EQ(399, info.nMax);
    EXPECT_EQ(UINT(100 - cy), info.nPage);

    pViewer->Scroll(TRUE, SB_LINEDOWN, 0);
    pViewer->Scroll(FALSE, SB_BOTTOM, 0);
    // Both scroll requests are seen through one layout, after which the offsets and the content's
    // place are read.
    viewer.Layout(120, 100);
    auto* pContent = static_cast<CKTKMarkupUIElement*>(pViewer->GetVisualChild(0));
    EXPECT_EQ(16, pViewer->GetVerticalOffset());
    // The largest offset is the content's width less the visible width: with a bar of 17 that is
    // 300 - 103 = 197. The content itself moves the opposite way, hence the negative offsets
    // below.
    EXPECT_EQ(300 - (120 - cx), pViewer->GetHorizontalOffset());
    EXPECT_EQ(-16, pContent->GetVisualOffset().y);
    EXPECT_EQ(-(300 - (120 - cx)), pContent->GetVisualOffset().x);
}

TEST(MarkupScrollViewer, ScrollStepsStayInTheRange)
{
    // Content 300 high in a viewport of 100: maximum 299, page 100.
    const struct {
        int nCommand;
        // Read by the two thumb commands; the other commands work out their target from the
        // current offset.
        int nPosition;
        // The offset after each repeat of the command, so the length of the list also sets how
        // often it is sent.
        std::vector<int> offsets;
    } cases[] = {
        {SB_PAGEDOWN, 0, {100, 200, 200}},
        {SB_LINEDOWN, 0, {16, 32, 48}},
        {SB_BOTTOM, 0, {200, 200}},
        {SB_THUMBTRACK, 150, {150, 150}},
        {SB_THUMBPOSITION, 500, {200}},
        {SB_ENDSCROLL, 0, {0}},
    };
    for (const auto& c : cases) {
        Viewer viewer(Content("", 50, 300));
        ASSERT_TRUE(viewer.built.root);
        std::vector<int> offsets;
        for (size_t i = 0; i < c.offsets.size(); ++i) {
            viewer.Get()->Scroll(TRUE, c.nCommand, c.nPosition);
            // Laying out between two steps gives the next one a current offset to start from.
            viewer.Layout(100, 100);
            offsets.push_back(viewer.Get()->GetVerticalOffset());
        }
        EXPECT_EQ(c.offsets, offsets) << c.nCommand;
    }
    Viewer viewer(Content("", 50, 300));
    viewer.Get()->Scroll(TRUE, SB_BOTTOM, 0);
    viewer.Layout(100, 100);
    // From the bottom at 200 a line up gives 184 and a page up 84. Another page would reach -16
    // and is held at 0, and a line up at the top stays there.
    const struct {
        int nCommand;
        int nOffset;
    } upward[] = {{SB_LINEUP, 184}, {SB_PAGEUP, 84}, {SB_PAGEUP, 0}, {SB_LINEUP, 0}};
    for (const auto& step : upward) {
        viewer.Get()->Scroll(TRUE, step.nCommand, 0);
        viewer.Layout(100, 100);
        EXPECT_EQ(step.nOffset, viewer.Get()->GetVerticalOffset()) << step.nCommand;
    }
}

TEST(MarkupScrollViewer, TheWheelMovesThreeLines)
{
    Viewer viewer(Content("VerticalScrollBarVisibility='Auto'", 50, 110));
    ASSERT_TRUE(viewer.built.root);
    ASSERT_NE(nullptr, viewer.Get()->GetVerticalScrollBar());
    viewer.Get()->Scroll(TRUE, SB_LINEDOWN, 0);
    viewer.Layout(100, 100);
    // The content is 110 high in 100, so the 16 pixels of a line are cut to 10.
    EXPECT_EQ(10, viewer.Get()->GetVerticalOffset()) << "a line step, limited to the 10 pixels more";

    Viewer tall(Content("", 50, 1000));
    CTestHostWindow host(markup_test::GetContext());
    // The viewer becomes the window's root, so the wheel messages take the same way as real input.
    // The window gives the root up again at the end, while both still exist.
    host.SetRoot(tall.built.root.Get());
    host.MoveTo(20, 20);
    // One notch is a delta of 120 and moves three lines of 16, that is 48 pixels; a negative delta
    // scrolls down. The 240 stands for two notches, 96 pixels up from 48, and is held at 0.
    const struct {
        short nDelta;
        int nOffset;
    } notches[] = {{-120, 48}, {-120, 96}, {120, 48}, {240, 0}, {120, 0}};
    for (const auto& notch : notches) {
        // The delta travels in the upper 16 bits of the message parameter, which keeps its sign.
        EXPECT_TRUE(host.Post(WM_MOUSEWHEEL, MAKEWPARAM(0, notch.nDelta), MAKELPARAM(20, 20)));
        tall.Layout(100, 100);
        EXPECT_EQ(notch.nOffset, tall.Get()->GetVerticalOffset()) << notch.nDelta;
    }
    host.SetRoot(nullptr);
}

// Content as tall as an int holds, its viewer scrolled to the bottom: a
// step down, a wheel notch or a taller viewport keeps the offset at the
// last page instead of wrapping past the end of the range.
TEST(MarkupScrollViewer, OffsetsAtTheEndOfTheIntRangeStayAtTheLastPage)
{
    // With this height the last offset in a viewport of 10 is 2147483636, and adding one line of
    // 16 to it would already exceed an int.
    constexpr int kContent = INT_MAX - 1;
    const struct {
        const char* name;
        // What happens between two layouts. The last case does nothing here and leaves the change
        // to its new height.
        std::function<void(CKTKMarkupScrollViewer*, CTestHostWindow&)> step;
        int nHeightAfter;
        int nOffset;
    } cases[] = {
        {"a line down", [](CKTKMarkupScrollViewer* pViewer, CTestHostWindow&) { pViewer->Scroll(TRUE, SB_LINEDOWN, 0); },
         10, kContent - 10},
        {"a wheel notch down",
         [](CKTKMarkupScrollViewer*, CTestHostWindow& host) {
             host.MoveTo(20, 5);
             host.Post(WM_MOUSEWHEEL, MAKEWPARAM(0, -120), MAKELPARAM(20, 5));
         },
         10, kContent - 10},
        {"a taller viewport", [](CKTKMarkupScrollViewer*, CTestHostWindow&) {}, 100, kContent - 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Viewer viewer("<ScrollViewer><Border/></ScrollViewer>", 100, 10);
        ASSERT_TRUE(viewer.built.root);
        auto* pContent = static_cast<CKTKMarkupUIElement*>(viewer.Get()->GetVisualChild(0));
        pContent->SetValue(CKTKMarkupFrameworkElement::m_pHeightProperty, new CKTKMarkupInt(kContent));
        // Repeated after the height is set: the bar must know the new range before a jump to the
        // bottom can reach its end.
        viewer.Layout(100, 10);
        viewer.Get()->Scroll(TRUE, SB_BOTTOM, 0);
        viewer.Layout(100, 10);
        // An assertion, because each step below proves something only if it starts from the very
        // last page.
        ASSERT_EQ(kContent - 10, viewer.Get()->GetVerticalOffset());
        CTestHostWindow host(markup_test::GetContext());
        host.SetRoot(viewer.built.root.Get());
        c.step(viewer.Get(), host);
        // With 10 pixels the offset may not change. With 100 the last page starts 90 pixels
        // earlier, so the old offset has to be pulled back.
        viewer.Layout(100, c.nHeightAfter);
        EXPECT_EQ(c.nOffset, viewer.Get()->GetVerticalOffset());
        host.SetRoot(nullptr);
    }
}

TEST(MarkupScrollBar, LayoutAndHitTest)
{
    // A bar 100 long with page 100 of 300: arrows of the system size, a
    // thumb of a third of the track.
    Viewer viewer(Content("", 50, 300));
    ASSERT_TRUE(viewer.built.root);
    CKTKMarkupScrollBar* pBar = viewer.Get()->GetVerticalScrollBar();
    // Two arrows may not take more than the bar's 100 pixels, so each is limited to half of it.
    const int a = std::min(50, ::GetSystemMetrics(SM_CYVSCROLL));
    // With arrows of 17 the track is 66 long, and 100 of 300 lines make a thumb of 22. The lower
    // limit is the larger of half an arrow and 16 pixels, so a long document still leaves a thumb
    // to grab.
    const int nThumb = std::max(::MulDiv(100 - 2 * a, 100, 300), std::max(::GetSystemMetrics(SM_CYVSCROLL) / 2, 16));
    const SCROLLBAR_POSINFO& spi = pBar->GetLayout();
    EXPECT_EQ(a, spi.pxUpArrow);
    EXPECT_EQ(100 - a, spi.pxDownArrow);
    EXPECT_EQ(nThumb, spi.cpxThumb);
    EXPECT_EQ(a, spi.pxThumbTop);
    // The distance the thumb can travel: track less thumb, 66 - 22 = 44 with arrows of 17.
    EXPECT_EQ(100 - 2 * a - nThumb, spi.cpx);
    EXPECT_TRUE(pBar->IsScrollable());
    const int x = ::GetSystemMetrics(SM_CXVSCROLL) / 2;
    // With arrows of 17 and a thumb of 22, the rows 0 to 16 are the up arrow (60), 17 to 38 the
    // thumb (64), 39 to 82 the track below it (63) and 83 to 99 the down arrow (61). Row 100 lies
    // outside and gives 0. The rows on each side of a border are tested, as a part ends one pixel
    // before the next begins.
    const struct {
        int y;
        int nPart;
    } hits[] = {{0, 60}, {a - 1, 60}, {a, 64}, {a + nThumb - 1, 64}, {a + nThumb, 63}, {100 - a, 61}, {99, 61},
                {100, 0}};
    for (const auto& hit : hits)
        EXPECT_EQ(hit.nPart, pBar->HitTest({x, hit.y})) << hit.y;

    viewer.Get()->Scroll(TRUE, SB_BOTTOM, 0);
    viewer.Layout(100, 100);
    EXPECT_EQ(100 - a - nThumb, pBar->GetLayout().pxThumbTop);
    // The thumb has left the top, so the row under the up arrow now belongs to the track above the
    // thumb, which has its own number.
    EXPECT_EQ(62, pBar->HitTest({x, a}));

    // Content exactly as high as the viewport still gets a bar by default, but its parts do not
    // react: even the arrow's first row is reported as a miss.
    Viewer fits(Content("", 50, 100));
    EXPECT_FALSE(fits.Get()->GetVerticalScrollBar()->IsScrollable());
    EXPECT_EQ(0, fits.Get()->GetVerticalScrollBar()->HitTest({x, 0})) << "nothing to scroll";
}

// Ranges between the ends of the int range: the thumb stands on the track
// where the position lies in the range, and a thumb pixel gives the
// position back.
TEST(MarkupScrollBar, ARangeWiderThanAnIntKeepsTheThumbOnTheTrack)
{
    const struct {
        const char* name;
        int nMin;
        int nMax;
        int nPage;
        int nPos;
        double dAlong; // of the track, where the thumb starts
    } cases[] = {
        {"-2e9..2e9 in the middle", -2000000000, 2000000000, 0, 0, 0.5},
        {"the whole range at its top", INT_MIN, INT_MAX, 0, INT_MIN, 0.0},
        {"the whole range at its bottom", INT_MIN, INT_MAX, 0, INT_MAX, 1.0},
        {"a page of a billion, a third down", -2000000000, 2000000000, 1000000000, -1000000000, 1.0 / 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CKTKMarkupPtr<CKTKMarkupScrollBar> bar(new CKTKMarkupScrollBar);
        // The bar is used without a viewer here, so its range is set directly; these ranges could
        // not come from content measured from 0.
        bar->SetScrollInfo({sizeof(SCROLLINFO), SIF_ALL, c.nMin, c.nMax, UINT(c.nPage), c.nPos, 0});
        bar->Arrange({0, 0, 17, 200});
        // Taken after Arrange, which gives the bar the length the layout is computed from.
        const SCROLLBAR_POSINFO& spi = bar->GetLayout();
        EXPECT_TRUE(bar->IsScrollable());
        EXPECT_GT(spi.cpx, 0);
        // One pixel of tolerance allows for rounding the position to a whole pixel.
        EXPECT_NEAR(spi.pxMin + c.dAlong * spi.cpx, spi.pxThumbTop, 1.0);
        EXPECT_EQ(CKTKMarkupScrollBar::partThumb, bar->HitTest({8, (spi.pxThumbTop + spi.pxThumbBottom) / 2}));

        // With a page the last reachable position is the maximum less the page plus one:
        // 2000000000 - 1000000000 + 1 = 1000000001. The leading 0LL makes the sum 64 bits wide,
        // and the span to the minimum computed from it below is then too wide for an int without
        // overflowing.
        const long long nLast = c.nPage ? 0LL + c.nMax - c.nPage + 1 : c.nMax;
        EXPECT_EQ(c.nMin, KTKScrollPosFromThumb(spi, spi.pxMin));
        EXPECT_EQ(nLast, KTKScrollPosFromThumb(spi, spi.pxMin + spi.cpx));
        // Half the travel is taken in whole pixels, and the expectation uses the same halved
        // number. The tolerance is the number of positions one pixel stands for, since a thumb
        // cannot point more finely than that.
        const double dMiddle = KTKScrollPosFromThumb(spi, spi.pxMin + spi.cpx / 2);
        EXPECT_NEAR(c.nMin + (nLast - c.nMin) * double(spi.cpx / 2) / spi.cpx, dMiddle, (nLast - c.nMin) / spi.cpx);
    }
}

// A page past the range would give a thumb longer than the track, past an
// int for a huge page: the thumb fills the track instead.
TEST(MarkupScrollBar, APageFarPastTheRangeFillsTheTrack)
{
    // A track of 166 pixels times 30000000 over a range of one is 4980000000, more than an int
    // holds, so the thumb's length has to be limited before it is narrowed.
    const struct {
        const char* name;
        int nMin;
        int nMax;
        int nPage;
        int nPos;
    } cases[] = {
        {"a page of 30 million over one", 0, 0, 30000000, 0},
        {"the largest page over two", 5, 6, INT_MAX, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CKTKMarkupPtr<CKTKMarkupScrollBar> bar(new CKTKMarkupScrollBar);
        bar->SetScrollInfo({sizeof(SCROLLINFO), SIF_ALL, c.nMin, c.nMax, UINT(c.nPage), c.nPos, 0});
        bar->Arrange({0, 0, 17, 200});
        const SCROLLBAR_POSINFO& spi = bar->GetLayout();
        // The thumb reaches from arrow to arrow and has no way to travel. A bar without travel
        // must also say that it cannot scroll.
        EXPECT_EQ(spi.pxDownArrow - spi.pxUpArrow, spi.cpxThumb);
        EXPECT_EQ(0, spi.cpx);
        EXPECT_EQ(spi.pxUpArrow, spi.pxThumbTop);
        EXPECT_EQ(spi.pxDownArrow, spi.pxThumbBottom);
        EXPECT_FALSE(bar->IsScrollable());
    }
}

// The left button held down for GetKeyState while the posted input runs.
class CLeftButtonHeld {
public:
    // Posted mouse messages do not change the thread's key state, so code that asks GetKeyState
    // would take the button as released. The old state is kept for the destructor, and a second
    // copy is changed and set.
    CLeftButtonHeld()
    {
        ::GetKeyboardState(m_keys);
        BYTE keys[256];
        ::GetKeyboardState(keys);
        // The high bit of an entry means that the key is down.
        keys[VK_LBUTTON] = 0x80;
        ::SetKeyboardState(keys);
    }
    // Puts all 256 entries back, also when a test leaves its block early.
    ~CLeftButtonHeld() { ::SetKeyboardState(m_keys); }

private:
    BYTE m_keys[256];
};

struct DragCase {
    const char* lpszName;
    // Places in the window's coordinates, visited in order; the button is released at the last
    // one.
    std::vector<POINT> moves;
    int nOffset;
};

TEST(MarkupScrollBar, AThumbDraggedOutOfTheDragAreaSnapsBack)
{
    // Content 300 high in 100: the thumb travels cpx pixels for 200 lines.
    const int x = 100 - ::GetSystemMetrics(SM_CXVSCROLL) / 2;
    const int a = ::GetSystemMetrics(SM_CYVSCROLL);
    const int nThumb = std::max(::MulDiv(100 - 2 * a, 100, 300), std::max(a / 2, 16));
    const int cpx = 100 - 2 * a - nThumb;
    // Five pixels into the thumb, which starts right below the arrow at offset 0 and is at least
    // 16 long. The distance to the thumb's edge is kept while dragging.
    const int y = a + 5;
    // With arrows of 17 the travel is 44 pixels, so 20 pixels down give 200 * 20 / 44, rounded to
    // 91. Moving 60 pixels exceeds the travel and ends at 200. In the two cases that leave the
    // area far to the side or far below, the offset falls back to 0, where the drag began,
    // although the move before had already scrolled.
    const DragCase cases[] = {
        {"dragged down", {{x, y + 20}}, ::MulDiv(200, 20, cpx)},
        {"dragged down, then far to the side", {{x, y + 20}, {x - 500, y + 20}}, 0},
        {"dragged down, then far below", {{x, y + 20}, {x, y + 400}}, 0},
        {"dragged to the end", {{x, y + 60}}, 200},
    };
    for (const auto& c : cases) {
        Viewer viewer(Content("", 50, 300));
        ASSERT_TRUE(viewer.built.root);
        CTestHostWindow host(markup_test::GetContext());
        host.SetRoot(viewer.built.root.Get());
        host.MoveTo(x, y);
        {
            CLeftButtonHeld held;
            ::PostMessageW(host.GetHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
            // All the moves and the release are queued before the button press is handled. The
            // bar's tracking loop takes over the message queue during the press, so nothing could
            // be posted from here while it runs.
            for (const POINT& pt : c.moves)
                ::PostMessageW(host.GetHwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
            const POINT ptLast = c.moves.back();
            ::PostMessageW(host.GetHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(ptLast.x, ptLast.y));
            // The message does nothing by itself; sending it through the host gets the queued
            // input handled while the button still counts as held.
            host.Post(WM_NULL, 0, 0);
        }
        // Every way out of the drag has to give the mouse back, or later input would go on to the
        // bar.
        EXPECT_EQ(nullptr, markup_test::GetContext()->GetCapturedElement()) << c.lpszName;
        EXPECT_EQ(c.nOffset, viewer.Get()->GetVerticalOffset()) << c.lpszName;
        host.SetRoot(nullptr);
    }
}

struct Sample {
    DWORD dwTime;
    int nOffset;
};

// Timer procedures receive no pointer of the caller's, so what they work on is passed through
// these variables. The test sets them before it starts the timers.
std::vector<Sample>* g_pSamples = nullptr;
Viewer* g_pSampledViewer = nullptr;
HWND g_hWndHost = nullptr;
POINT g_ptRelease{};

// Lays the viewer out again, as its host would on the redraw message, and
// notes each new offset.
void CALLBACK SampleOffset(HWND, UINT, UINT_PTR, DWORD)
{
    g_pSampledViewer->Layout(100, 100);
    const int nOffset = g_pSampledViewer->Get()->GetVerticalOffset();
    // The timer fires far more often than the bar scrolls, so an unchanged offset is skipped and
    // each sample marks the moment of one step.
    if (g_pSamples->empty() || g_pSamples->back().nOffset != nOffset)
        g_pSamples->push_back({::GetTickCount(), nOffset});
}

// A Windows timer repeats until it is stopped, so it is ended first and a single release is
// posted. Its number comes from the call, as a timer without a window gets one from the system.
void CALLBACK ReleaseButton(HWND, UINT, UINT_PTR idEvent, DWORD)
{
    ::KillTimer(nullptr, idEvent);
    ::PostMessageW(g_hWndHost, WM_LBUTTONUP, 0, MAKELPARAM(g_ptRelease.x, g_ptRelease.y));
}

// A fixed second in place of the user's setting makes the delays known: 800 milliseconds before
// the first repeat and 100 between the later ones.
UINT InjectedDoubleClickTime()
{
    return 1000;
}

TEST(MarkupScrollBar, HoldingAnArrowRepeatsAfterFourFifthsThenEveryTenth)
{
    // Content this tall leaves room for many more steps of 16 than the hold can produce, so the
    // bottom never cuts one short.
    Viewer viewer(Content("", 50, 5000));
    ASSERT_TRUE(viewer.built.root);
    CTestHostWindow host(markup_test::GetContext());
    host.SetRoot(viewer.built.root.Get());
    const POINT ptArrow{100 - ::GetSystemMetrics(SM_CXVSCROLL) / 2, 100 - 3};
    // The real cursor is moved over the arrow as well, in screen coordinates, so that its place
    // agrees with the posted messages while the button is held.
    POINT ptScreen = ptArrow;
    ::ClientToScreen(host.GetHwnd(), &ptScreen);
    ::SetCursorPos(ptScreen.x, ptScreen.y);
    host.MoveTo(ptArrow.x, ptArrow.y);

    // Kept so that the function can be put back for the tests that follow.
    UINT (*pfnOld)() = CKTKMarkupScrollBar::m_pfnGetDoubleClickTime;
    CKTKMarkupScrollBar::m_pfnGetDoubleClickTime = &InjectedDoubleClickTime;
    std::vector<Sample> samples;
    g_pSamples = &samples;
    g_pSampledViewer = &viewer;
    g_hWndHost = host.GetHwnd();
    g_ptRelease = ptArrow;
    const DWORD dwStart = ::GetTickCount();
    // Both timers are served by the tracking loop while it holds the thread. Sampling every 10
    // milliseconds is fine enough for steps 100 apart; the release follows after 1250.
    const UINT_PTR nSampler = ::SetTimer(nullptr, 0, 10, &SampleOffset);
    ::SetTimer(nullptr, 0, 1250, &ReleaseButton);
    // The tracking runs inside this call and ends with the button release posted by the second
    // timer.
    host.Post(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptArrow.x, ptArrow.y));
    ::KillTimer(nullptr, nSampler);
    // Restored before the first assertion below, because a failing assertion leaves the test at
    // once.
    CKTKMarkupScrollBar::m_pfnGetDoubleClickTime = pfnOld;

    // Three samples are the press, the first repeat and at least one later repeat, so both delays
    // can be measured.
    ASSERT_GE(samples.size(), 3u);
    EXPECT_EQ(16, samples[0].nOffset) << "one step at once";
    EXPECT_LT(samples[0].dwTime - dwStart, 300u);
    EXPECT_EQ(32, samples[1].nOffset);
    // The limits lie below the nominal 800 and 100 milliseconds because timers and the tick count
    // are coarse.
    EXPECT_GE(samples[1].dwTime - dwStart, 750u) << "the first repeat waits four fifths";
    for (size_t i = 2; i < samples.size(); ++i) {
        EXPECT_EQ(16 * int(i + 1), samples[i].nOffset);
        EXPECT_GE(samples[i].dwTime - samples[i - 1].dwTime, 60u) << "then every tenth";
    }
    // Steps at 0, 800, 900, 1000, 1100 and 1200 milliseconds make six before the release at 1250;
    // the limit leaves two for imprecise timing.
    EXPECT_LE(samples.size(), 8u);
    EXPECT_EQ(nullptr, markup_test::GetContext()->GetCapturedElement());
    host.SetRoot(nullptr);
}

TEST(MarkupScrollBar, AQuitEndsTheLoopAndStaysQueued)
{
    Viewer viewer(Content("", 50, 300));
    ASSERT_TRUE(viewer.built.root);
    CTestHostWindow host(markup_test::GetContext());
    host.SetRoot(viewer.built.root.Get());
    // Two pixels from the top lies within the up arrow, so the press enters the holding loop
    // although the offset is already 0.
    const POINT ptArrow{100 - ::GetSystemMetrics(SM_CXVSCROLL) / 2, 2};
    host.MoveTo(ptArrow.x, ptArrow.y);
    ::PostQuitMessage(7);
    // The quit is pending before the press is handled, so the tracking loop meets it in place of a
    // button release and has to end without one.
    host.Post(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptArrow.x, ptArrow.y));
    MSG msg;
    // The loop that consumed the quit must post it again, or the application's own message loop
    // would never see it. Removing it here keeps it from ending the message loops of later tests.
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    // The exit code has to survive being posted a second time.
    EXPECT_EQ(7u, msg.wParam);
    EXPECT_EQ(nullptr, markup_test::GetContext()->GetCapturedElement()) << "the mouse is not left held";
    host.SetRoot(nullptr);
}

} // namespace
