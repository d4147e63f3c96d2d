// The windowless scroll bar: its geometry and hit codes, the style it takes
// from the look, and its tracking loop driven by posted mouse input, with
// the double-click time and the pointer through the bar's seams.

#include <gtest/gtest.h>

#include <climits>
#include <new>
#include <string>
#include <vector>

#include "RealInput.h"
#include "UiTestSupport.h"
#include "scroll_host_fixture.h"
#include "test_look.h"

namespace {

// A look answering the theme id it is given.
class IdLook : public TestLook {
public:
    explicit IdLook(int nTheme)
        : m_nTheme(nTheme)
    {
    }
    // The host under test is given no style of its own in most cases, and then this answer decides
    // which style it reports.
    int GetBaseTheme() override { return m_nTheme; }
    int m_nTheme;
};

// A painter with 16-pixel arrows whatever the system's metrics.
struct Painter {
    // The look is declared before the painter, which keeps its address: it is built first and
    // destroyed last. A fixed thumb of 0 leaves the length to follow the page.
    explicit Painter(int nFixedThumb = 0)
        : painter(&look)
    {
        painter.m_cyVScroll = 16;
        painter.m_cxHScroll = 16;
        painter.m_cThumb = nFixedThumb;
    }
    TestLook look;
    CKTKScrollBarPaintManager painter;
};

// Each host is checked right after construction, so the geometry has to be ready without any
// painting or further call.
TEST(ScrollBaseTest, GeometryFollowsTheRangeAndTheBarLength)
{
    // The travel cpx is the track less the thumb, and the position moves the thumb over it in
    // proportion to the range less the page. Position 500 is cut to 99, and 60 * 99 / 90 = 66 puts
    // the thumb at 16 + 66 = 82. A bar of 20 has no track, so the least thumb of 8 leaves a travel
    // of -8.
    const struct {
        const char* name;
        CRect rc;
        int nMin, nMax, nPage, nPos;
        int nFixedThumb;
        int pxUpArrow, pxDownArrow, cpxThumb, cpx, pxThumbTop;
    } cases[] = {
        // Thumb max(MulDiv(68, 10, 100), 16 / 2); 45 of 90 over 60 pixels.
        {"100 pixels, page 10 of 100", CRect(0, 0, 16, 100), 0, 99, 10, 45, 0, 16, 84, 8, 60, 46},
        {"half a page", CRect(0, 0, 16, 100), 0, 99, 50, 0, 0, 16, 84, 34, 34, 16},
        {"no page keeps the arrow length", CRect(0, 0, 16, 100), 0, 99, 0, 99, 0, 16, 84, 16, 52, 68},
        // The position is clamped to the maximum, not to the last page.
        {"a position past the end is clamped", CRect(0, 0, 16, 100), 0, 99, 10, 500, 0, 16, 84, 8, 60, 82},
        {"a bar shorter than two arrows shares them", CRect(0, 0, 16, 20), 0, 99, 10, 0, 0, 10, 10, 8, -8, 10},
        {"an odd length leaves the middle pixel", CRect(0, 0, 16, 25), 0, 99, 10, 0, 0, 12, 13, 8, -7, 12},
        {"everything fits: the thumb sits before the track", CRect(0, 0, 16, 100), 0, 9, 10, 0, 0, 16, 84, 68, 0,
         15},
        {"horizontal", CRect(10, 0, 110, 16), 0, 99, 10, 45, 0, 26, 94, 8, 60, 56},
        {"a fixed thumb length", CRect(0, 0, 200, 16), 0, 100, 0, 50, 11, 16, 184, 11, 157, 95},
        // Ranges wider than an int: the middle of -2e9..2e9 is the middle
        // of the track, as 50 of 100 is.
        {"a range wider than an int", CRect(0, 0, 200, 16), -2000000000, 2000000000, 0, 0, 11, 16, 184, 11, 157, 95},
        {"the whole int range", CRect(0, 0, 16, 100), INT_MIN, INT_MAX, 0, 0, 0, 16, 84, 16, 52, 42},
        // Thumb MulDiv(68, 1e9, 4e9 + 1) = 17; 2e9 of 3e9 + 1 over 51 pixels.
        {"a page of a billion", CRect(0, 0, 16, 100), -2000000000, 2000000000, 1000000000, 0, 0, 16, 84, 17, 51, 50},
        // A page past the range would give a thumb longer than the track,
        // past an int for a huge page: the thumb fills the track.
        {"a page of 30 million over one", CRect(0, 0, 16, 100), 0, 0, 30000000, 0, 0, 16, 84, 68, 0, 16},
        {"the largest page over two", CRect(10, 0, 110, 16), 5, 6, INT_MAX, 6, 0, 26, 94, 68, 0, 26},
        // The last position of a huge range in a bar with no track: the
        // thumb starts at the near end of the int range.
        {"no track, a huge range at its end", CRect(0, 0, 16, 20), 0, 1999999999, 1999999999, 1999999999, 0, 10, 10,
         8, -8, INT_MIN},
    };
    for (const auto& c : cases) {
        Painter painter(c.nFixedThumb);
        TestScrollHost host(&painter.painter, c.rc, c.nMin, c.nMax, c.nPage, c.nPos);
        const SCROLLBAR_POSINFO& spi = *host.GetScrollBarPosInfo();
        EXPECT_EQ(c.pxUpArrow, spi.pxUpArrow) << c.name;
        EXPECT_EQ(c.pxDownArrow, spi.pxDownArrow) << c.name;
        EXPECT_EQ(c.cpxThumb, spi.cpxThumb) << c.name;
        EXPECT_EQ(c.cpx, spi.cpx) << c.name;
        EXPECT_EQ(c.pxThumbTop, spi.pxThumbTop) << c.name;
        // Holds at the low end of the int range too: INT_MIN + 8 is still an int.
        EXPECT_EQ(c.pxThumbTop + c.cpxThumb, spi.pxThumbBottom) << c.name;
        // The track begins where the first arrow ends, also for a bar that does not start at 0: 10
        // + 16 = 26.
        EXPECT_EQ(c.pxUpArrow, spi.pxMin) << c.name;
        EXPECT_EQ(0, spi.pxPopup) << c.name;
    }
}

TEST(ScrollBaseTest, HitCodesNameTheParts)
{
    Painter painter;
    TestScrollHost host(&painter.painter, CRect(0, 0, 16, 100), 0, 99, 10, 45);
    // The pairs sit on both sides of each boundary. Every part owns its first pixel but not the
    // one after its last: the thumb at 46..54 answers 64 for 46 and 53, and 54 already belongs to
    // the page after it.
    const struct {
        int y;
        int nHit;
    } hits[] = {{0, 60}, {15, 60}, {16, 62}, {45, 62}, {46, 64}, {53, 64}, {54, 63},
                {83, 63}, {84, 61}, {99, 61}, {100, 0}, {-1, 0}};
    for (const auto& hit : hits)
        EXPECT_EQ(hit.nHit, host.HitTestScrollBar({8, hit.y})) << hit.y;
    EXPECT_EQ(0, host.HitTestScrollBar({16, 50})) << "right of the bar";

    // A gallery's third button after the second arrow.
    host.GetScrollBarPosInfo()->pxPopup = 90;
    EXPECT_EQ(61, host.HitTestScrollBar({8, 90}));
    EXPECT_EQ(65, host.HitTestScrollBar({8, 91}));
}

TEST(ScrollBaseTest, StyleFollowsTheLookUnlessSet)
{
    // A set style of 0 means that the look decides. Themes 5 and 6 then give style 5, theme 0
    // gives 2, and the others listed give 3; any other set value wins over the theme, as 3 does
    // over theme 5.
    const struct {
        int nTheme;
        int nSet;
        int nStyle;
    } cases[] = {{0, 0, 2}, {1, 0, 3}, {3, 0, 3}, {5, 0, 5}, {6, 0, 5}, {9, 0, 3}, {0, 1, 1}, {5, 3, 3}};
    for (const auto& c : cases) {
        IdLook look(c.nTheme);
        CKTKScrollBarPaintManager painter(&look);
        TestScrollHost host(&painter, CRect(0, 0, 16, 100), 0, 99, 10, 0);
        host.SetScrollBarStyle(c.nSet);
        EXPECT_EQ(c.nStyle, host.GetScrollBarStyle()) << c.nTheme << " set " << c.nSet;
    }
}

TEST_F(ScrollTrackingTest, ArrowsAndPagesRepeatWhileThePointerStaysOnThem)
{
    // 100 pixels, page 10 of 100 at 45: thumb 46..54.
    const POINT ptArrow{8, 90};
    // This point is on the thumb at its starting place, so it is inside the bar but off both the
    // arrow and the page area.
    const POINT ptOff{8, 50};
    const POINT ptPage{8, 70};
    // The final positions follow from the calls: three lines down take 45 to 48. In the page case
    // 45 goes to 55, 65 and 75, where the thumb covers 66..74 and so the pressed point 70; the
    // last two ticks therefore scroll nothing.
    const struct {
        const char* name;
        POINT ptPress;
        std::vector<Step> steps;
        std::vector<ScrollCall> calls;
        std::vector<UINT> periods;
        int nPos;
    } cases[] = {
        {"held on an arrow: at once, after four fifths, then every tenth",
         ptArrow,
         {{kTick, {}}, {kTick, {}}, {WM_LBUTTONUP, ptArrow}},
         {{SB_LINEDOWN, 0}, {SB_LINEDOWN, 0}, {SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}},
         {kFirstRepeat, kNextRepeat, kNextRepeat, kNextRepeat},
         48},
        {"the pointer off the arrow holds the repeat until it comes back",
         ptArrow,
         {{WM_APP, ptOff}, {kTick, {}}, {kTick, {}}, {WM_APP, ptArrow}, {kTick, {}}, {WM_LBUTTONUP, ptArrow}},
         {{SB_LINEDOWN, 0}, {SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}},
         {kFirstRepeat, kNextRepeat, kNextRepeat},
         47},
        {"moving back onto the arrow scrolls and repeats every tenth",
         ptArrow,
         {{WM_MOUSEMOVE, ptOff}, {WM_MOUSEMOVE, ptArrow}, {WM_LBUTTONUP, ptArrow}},
         {{SB_LINEDOWN, 0}, {SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}},
         {kFirstRepeat, kNextRepeat, kNextRepeat},
         47},
        {"a page area ends where the thumb has come to",
         ptPage,
         {{kTick, {}}, {kTick, {}}, {kTick, {}}, {kTick, {}}, {WM_LBUTTONUP, ptPage}},
         {{SB_PAGEDOWN, 0}, {SB_PAGEDOWN, 0}, {SB_PAGEDOWN, 0}, {SB_ENDSCROLL, 0}},
         {kFirstRepeat, kNextRepeat, kNextRepeat, kNextRepeat},
         75},
        {"a release off the arrow ends the tracking",
         {8, 5},
         {{WM_LBUTTONUP, ptOff}},
         {{SB_LINEUP, 0}, {SB_ENDSCROLL, 0}},
         {kFirstRepeat, kFirstRepeat},
         44},
    };
    for (const auto& c : cases) {
        Painter painter;
        TestScrollHost host(&painter.painter, CRect(0, 0, 16, 100), 0, 99, 10, 45);
        Track(host, c.ptPress, c.steps);
        EXPECT_EQ(c.calls, host.m_calls) << c.name;
        EXPECT_EQ(c.periods, host.m_periods) << c.name;
        EXPECT_EQ(c.nPos, host.m_si.nPos) << c.name;
        EXPECT_TRUE(host.m_locked.back()) << c.name << ": the mouse manager is locked while the loop runs";
        // After the loop the lock, the capture and the track info must all be gone, or the next
        // press would start from a stale state.
        EXPECT_FALSE(KTKGetMouseManager()->IsMouseLocked()) << c.name;
        EXPECT_EQ(nullptr, ::GetCapture()) << c.name;
        EXPECT_EQ(nullptr, host.GetScrollBarTrackInfo()) << c.name;
    }
}

TEST_F(ScrollTrackingTest, TheThumbFollowsWithinTheDragAreaAndSnapsBackOutsideIt)
{
    // In scope for all the drags of this test; the arrow and page presses of the test before do
    // without it.
    LeftButtonHeld held;
    const POINT ptThumb{8, 50};
    // Positions come from the thumb's top over 60 pixels of travel: at 52 it is (52 - 16) * 90 /
    // 60 = 54. Pulled to 120 the top stops at 76, which gives 90, the last full page. With Shift
    // at 70 the top goes to 70 - 4 = 66, hence 75; at 20 it goes to 16, hence 0.
    const struct {
        const char* name;
        POINT ptPress;
        BOOL bShift;
        std::vector<Step> steps;
        std::vector<ScrollCall> calls;
    } cases[] = {
        // Pressed 4 below the thumb's top: at 56 the thumb is at 52.
        {"dragged",
         ptThumb,
         FALSE,
         {{WM_MOUSEMOVE, {8, 56}}, {WM_LBUTTONUP, {8, 56}}},
         {{SB_THUMBTRACK, 45}, {SB_THUMBTRACK, 54}, {SB_THUMBPOSITION, 54}, {SB_ENDSCROLL, 0}}},
        {"far to the side it snaps back and is released there",
         ptThumb,
         FALSE,
         {{WM_MOUSEMOVE, {8, 56}}, {WM_MOUSEMOVE, {400, 56}}, {WM_LBUTTONUP, {400, 56}}},
         {{SB_THUMBTRACK, 45}, {SB_THUMBTRACK, 54}, {SB_THUMBTRACK, 45}, {SB_THUMBPOSITION, 45}, {SB_ENDSCROLL, 0}}},
        {"far below it snaps back",
         ptThumb,
         FALSE,
         {{WM_MOUSEMOVE, {8, 56}}, {WM_MOUSEMOVE, {8, 400}}, {WM_LBUTTONUP, {8, 400}}},
         {{SB_THUMBTRACK, 45}, {SB_THUMBTRACK, 54}, {SB_THUMBTRACK, 45}, {SB_THUMBPOSITION, 45}, {SB_ENDSCROLL, 0}}},
        {"past the end of the track, within the drag area, it stops at the last page",
         ptThumb,
         FALSE,
         {{WM_MOUSEMOVE, {8, 120}}, {WM_LBUTTONUP, {8, 120}}},
         {{SB_THUMBTRACK, 45}, {SB_THUMBTRACK, 90}, {SB_THUMBPOSITION, 90}, {SB_ENDSCROLL, 0}}},
        {"Shift on the page after drags the thumb centred under the pointer",
         {8, 70},
         TRUE,
         {{WM_LBUTTONUP, {8, 70}}},
         {{SB_THUMBTRACK, 45}, {SB_THUMBTRACK, 75}, {SB_THUMBPOSITION, 75}, {SB_ENDSCROLL, 0}}},
        {"Shift on the page before",
         {8, 20},
         TRUE,
         {{WM_LBUTTONUP, {8, 20}}},
         {{SB_THUMBTRACK, 45}, {SB_THUMBTRACK, 0}, {SB_THUMBPOSITION, 0}, {SB_ENDSCROLL, 0}}},
        {"Shift on an arrow scrolls a line", {8, 5}, TRUE, {{WM_LBUTTONUP, {8, 5}}}, {{SB_LINEUP, 0}, {SB_ENDSCROLL, 0}}},
    };
    for (const auto& c : cases) {
        Painter painter;
        TestScrollHost host(&painter.painter, CRect(0, 0, 16, 100), 0, 99, 10, 45);
        Track(host, c.ptPress, c.steps, c.bShift);
        EXPECT_EQ(c.calls, host.m_calls) << c.name;
        EXPECT_EQ(nullptr, ::GetCapture()) << c.name;
    }

    Painter painter;
    TestScrollHost centred(&painter.painter, CRect(0, 0, 16, 100), 0, 99, 10, 45);
    int nThumbCentre = 0;
    // Overwritten by every scroll call but the last, so the value left is that of the final thumb
    // position: (66 + 74) / 2 = 70. The closing call is left out.
    centred.m_fnOnScroll = [&](int nCode) {
        if (nCode == SB_ENDSCROLL)
            return;
        const SCROLLBAR_POSINFO& spi = *centred.GetScrollBarPosInfo();
        nThumbCentre = (spi.pxThumbTop + spi.pxThumbBottom) / 2;
    };
    Track(centred, {8, 70}, {{WM_LBUTTONUP, {8, 70}}}, TRUE);
    EXPECT_EQ(70, nThumbCentre);

    // Range 0..9 with page 10 gives a thumb of 68 pixels in a track of 68. No steps are passed, so
    // the press has to return without waiting for a release.
    TestScrollHost full(&painter.painter, CRect(0, 0, 16, 100), 0, 9, 10, 0);
    Track(full, ptThumb, {});
    EXPECT_TRUE(full.m_calls.empty()) << "a thumb filling its track does not move";
    EXPECT_EQ(nullptr, ::GetCapture());
}

// Three ways out of the normal course, each with a host of its own: a quit in the queue, a window
// destroyed by the scroll callback, and a release that arrives while the host is still animating.
TEST_F(ScrollTrackingTest, TheLoopEndsOnAQuitOrALostWindowAndWaitsForTheHostsAnimation)
{
    Painter painter;
    {
        TestScrollHost host(&painter.painter, CRect(0, 0, 16, 100), 0, 99, 10, 45);
        ::PostQuitMessage(7);
        Track(host, {8, 5}, {});
        MSG msg;
        // Looking for the quit also removes it. Left in the queue, it would end the loops of the
        // blocks below.
        ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the quit is posted again";
        EXPECT_EQ(7u, msg.wParam);
        // The scroll made at the press stands alone: a loop ended by a quit sends no SB_ENDSCROLL.
        EXPECT_EQ((std::vector<ScrollCall>{{SB_LINEUP, 0}}), host.m_calls);
        EXPECT_EQ(nullptr, ::GetCapture()) << "the mouse is not left held";
        EXPECT_EQ(nullptr, host.GetScrollBarTrackInfo());
    }
    {
        TestScrollHost host(&painter.painter, CRect(0, 0, 16, 100), 0, 99, 10, 45);
        // The window goes away during the first scroll, while the tracking code is still on the
        // stack. The tick in the queue must then cause no second scroll and no closing call.
        host.m_fnOnScroll = [this](int) { m_window.DestroyWindow(); };
        Track(host, {8, 90}, {{kTick, {}}});
        EXPECT_EQ((std::vector<ScrollCall>{{SB_LINEDOWN, 0}}), host.m_calls);
        EXPECT_EQ(nullptr, host.GetScrollBarTrackInfo());
    }
    // The fixture's window was destroyed in the block above, so the animation needs another one.
    TrackWindow window;
    {
        TestScrollHost host(&painter.painter, CRect(0, 0, 16, 100), 0, 99, 10, 45);
        host.m_nAnimationLength = 2;
        g_ptCursor = {8, 90};
        ::PostMessageW(window.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(8, 90));
        // The ticks are queued behind the release, and all of it before PerformTrackInit, which
        // does not return until its loop ends. A loop that stopped at the release would leave both
        // ticks uncounted.
        for (int i = 0; i < 2; ++i)
            ::PostMessageW(window.m_hWnd, WM_TIMER, CKTKScrollBase::kAnimationTimerId, 0);
        host.m_fnOnScroll = [&host](int nCode) {
            if (nCode == SB_LINEDOWN)
                host.m_bAnimation = TRUE;
        };
        host.PerformTrackInit(window.m_hWnd, {8, 90}, host.GetScrollBarPosInfo(), FALSE);
        // Two ticks are counted only if the loop went on after the release until the animation was
        // over.
        EXPECT_EQ(2, host.m_nAnimationTicks) << "the smooth scroll ran to its end";
        EXPECT_FALSE(host.m_bAnimation);
    }
}

// Nothing could hold the capture, so no release would end the press.
TEST_F(ScrollTrackingTest, APressWithoutAWindowIsNotTracked)
{
    Painter painter;
    TestScrollHost host(&painter.painter, CRect(0, 0, 16, 100), 0, 99, 10, 45);
    // Ends a loop that ran anyway.
    ::PostQuitMessage(7);
    host.PerformTrackInit(nullptr, {8, 90}, host.GetScrollBarPosInfo(), FALSE);
    EXPECT_TRUE(host.m_calls.empty());
    EXPECT_EQ(nullptr, host.GetScrollBarTrackInfo());
    MSG msg;
    // The quit has to be still there, and taking it out keeps it away from the next test's loop.
    EXPECT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(ScrollTrackingTest, AHostDestroyedByADispatchedMessageIsNotTouchedAgain)
{
    // Statics, because a timer callback is a plain function and a local class cannot use the
    // automatic variables of the function around it.
    static Painter* s_pPainter = nullptr;
    static TestScrollHost* s_pHost = nullptr;
    static HWND s_hWnd = nullptr;
    struct DestroyHost {
        // Destroys the host in the middle of the loop and puts a fresh one
        // in its place, which notes any later use of the old one.
        static void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD)
        {
            ::KillTimer(nullptr, id);
            s_pHost->~TestScrollHost();
            // Built at the same address, so a loop that still uses its old pointer reaches a live
            // object, and any scroll, redraw or track info it leaves there is seen by the checks
            // below.
            s_pHost = new (s_pHost) TestScrollHost(&s_pPainter->painter, CRect(0, 0, 16, 100), 0, 99, 10, 45);
            // Ends a loop that did not notice.
            ::PostMessageW(s_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(8, 90));
        }
    };
    Painter painter;
    // Raw storage rather than a plain local: the host is destroyed and rebuilt by hand, and no
    // automatic destructor may run on top of that.
    alignas(TestScrollHost) unsigned char storage[sizeof(TestScrollHost)];
    s_pPainter = &painter;
    s_pHost = new (storage) TestScrollHost(&painter.painter, CRect(0, 0, 16, 100), 0, 99, 10, 45);
    s_hWnd = m_window.m_hWnd;
    ::SetTimer(nullptr, 0, 1, &DestroyHost::OnTimer);

    Track(*s_pHost, {8, 90}, {});

    // These look at the replacement. The scroll made at the press was noted by the old host and
    // went with it, so a clean list means that nothing came afterwards.
    EXPECT_TRUE(s_pHost->m_calls.empty());
    EXPECT_EQ(0, s_pHost->m_nRedraws);
    EXPECT_EQ(nullptr, s_pHost->GetScrollBarTrackInfo());
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_FALSE(KTKGetMouseManager()->IsMouseLocked());
    // Placement new has no matching delete, so the replacement is destroyed by hand while its
    // storage and painter still exist.
    s_pHost->~TestScrollHost();
}

// Alt tapped while the real mouse drags the thumb leaves the drag going:
// the window menu of the frame it sits in does not take the mouse, and the
// thumb ends where the button comes up.
TEST_F(ScrollTrackingTest, AnAltTapDuringARealThumbDragKeepsTheDrag)
{
    // Real input moves the real pointer, so the seam is pointed at the system's own function
    // instead of a position chosen by the test.
    CKTKScrollBase::m_pfnGetCursorPos = &::GetCursorPos;
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxGetDefaultWndClass(), L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 250, 150, 300,
                               300, nullptr, nullptr));
    ::SetForegroundWindow(frame.m_hWnd);
    frame.SetFocus();
    // Deals with the messages from creating and focusing the frame before any input is injected.
    ui_test::PumpPending(0);
    Painter painter;
    TestScrollHost host(&painter.painter, CRect(0, 0, 16, 100), 0, 99, 10, 45);
    // Pressed 4 below the thumb's top: at 70 the thumb is at 66.
    real_input::MoveTo(real_input::OnScreen(frame.m_hWnd, POINT{8, 56}));
    // Sent between the two moves, so the drag is already under way when the key arrives and has to
    // survive it to reach 70.
    real_input::PressKey(VK_MENU);
    real_input::MoveTo(real_input::OnScreen(frame.m_hWnd, POINT{8, 70}));
    real_input::ReleaseLeft();
    {
        LeftButtonHeld held;
        // The input was injected beforehand because this call keeps control until the drag ends;
        // nothing after it could release the button.
        host.PerformTrackInit(frame.m_hWnd, POINT{8, 50}, host.GetScrollBarPosInfo(), FALSE);
    }
    // The top at 66 gives (66 - 16) * 90 / 60 = 75. A drag cut short at the first move would have
    // left 54, from a top at 52.
    EXPECT_EQ(host.m_si.nPos, 75);
    EXPECT_EQ(::GetCapture(), nullptr);
    frame.DestroyWindow();
}

} // namespace
