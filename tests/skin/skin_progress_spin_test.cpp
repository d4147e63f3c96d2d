// The progress-bar and up-down skin objects on real controls: the fill and
// its chunks (solid when the skin's sizes cancel), the marquee's pace, the
// arrows' halves and states, and the control's own behaviour under the
// pointer.

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cstring>

#include "TempFolder.h"
#include "UiTestSupport.h"
#include "canvas.h"
#include "skin_hook_support.h"
#include "toolkit/skin/SkinObjectProgress.h"
#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinManagerResourceFile.h"
#include "toolkit/skin/SkinObjectSpin.h"

namespace {

using skin_test::HookedSkinTest;
using skin_test::PlainWindow;

// NormalBlue's progress bar: border, empty bar and chunk.
const COLORREF kBarBorder = RGB(104, 104, 104);
const COLORREF kBarEmpty = RGB(255, 255, 255);
const COLORREF kChunk = RGB(47, 211, 52);
// NormalBlue's up-down faces (normal, hot, pressed, disabled).
const COLORREF kUpFace[] = {RGB(205, 220, 250), RGB(225, 235, 255), RGB(170, 190, 235), RGB(238, 240, 244)};
// Each direction's colours sit one below the previous direction's in every channel (up 205, down
// 204, left 203, right 202), so one sampled pixel tells both which arrow was painted and in which
// state.
const COLORREF kDownFace[] = {RGB(204, 219, 249), RGB(224, 234, 254), RGB(169, 189, 234), RGB(237, 239, 243)};
const COLORREF kLeftFace[] = {RGB(203, 218, 248), RGB(223, 233, 253), RGB(168, 188, 233), RGB(236, 238, 242)};
const COLORREF kRightFace[] = {RGB(202, 217, 247), RGB(222, 232, 252), RGB(167, 187, 232), RGB(235, 237, 241)};
// Indexes the four face arrays above, so its order must stay the order of their entries.
enum { kNormal, kHot, kPressed, kDisabled };

// The rectangle is in the parent's client coordinates and is turned into the position and size the
// call wants. Tests that create a control per table row destroy it themselves; the others leave it
// to go with the parent.
HWND CreateChild(HWND hWndParent, LPCWSTR lpszClass, DWORD style, DWORD exStyle, const RECT& rc)
{
    return ::CreateWindowExW(exStyle, lpszClass, L"", WS_CHILD | WS_VISIBLE | style, rc.left, rc.top,
                             rc.right - rc.left, rc.bottom - rc.top, hWndParent, nullptr, ::GetModuleHandleW(nullptr),
                             nullptr);
}

// Paints into the canvas on request, so the pixels don't depend on the window being visible or on
// a WM_PAINT having run.
void PrintClient(HWND hWnd, Canvas& canvas)
{
    ::SendMessageW(hWnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Handle()), PRF_CLIENT);
}

// Packs client coordinates as mouse messages carry them. Negative values survive as signed 16-bit
// halves, which is how the tests put the pointer outside a control.
LPARAM At(int x, int y)
{
    return MAKELPARAM(x, y);
}

class SkinProgressSpin : public HookedSkinTest {
protected:
    void SetUp() override
    {
        HookedSkinTest::SetUp();
        ::InitCommonControls();
    }

    // Gives null both when the window has no skin object and when its object is of another type,
    // so one null check in a test covers both.
    template <class T>
    T* Of(HWND hWnd)
    {
        return dynamic_cast<T*>(ObjectOf(hWnd));
    }

    // Built with the fixture, so the parent window exists before SetUp runs. It must be large
    // enough to hold the child rectangles used below.
    PlainWindow parent_{WS_OVERLAPPEDWINDOW, 0, 300, 200};
};

TEST_F(SkinProgressSpin, AProgressBarLosesItsStaticEdgeAndFillsChunksUpToItsPosition)
{
    // A 100-pixel fill area inside the one-pixel border: half of it is 50
    // pixels, seven chunks of 6 with gaps of 2, the last one 49..54.
    const struct {
        const char* name;
        DWORD style;
        int low, high, pos;
        // Both points are canvas pixels. A negative chunk point means that no chunk is expected
        // anywhere, as for the range 5 to 5, where even the first fill pixel must stay empty. In
        // the vertical case the first chunk covers rows 95 to 100, so row 94 is already the gap.
        POINT chunk;
        POINT empty;
    } cases[] = {
        {"first chunk", 0, 0, 100, 50, {1, 10}, {7, 10}},
        {"last chunk at half", 0, 0, 100, 50, {54, 10}, {55, 10}},
        {"empty range", 0, 5, 5, 5, {-1, -1}, {1, 10}},
        {"vertical from the bottom", PBS_VERTICAL, 0, 100, 50, {10, 100}, {10, 94}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool vertical = c.style & PBS_VERTICAL;
        // 102 pixels along the bar less a border pixel at each end leaves the 100-pixel fill area,
        // so a position in percent is also a length in pixels.
        const CRect rc = vertical ? CRect(10, 10, 30, 112) : CRect(10, 10, 112, 30);
        HWND bar = CreateChild(parent_.hwnd(), PROGRESS_CLASSW, c.style, WS_EX_STATICEDGE, rc);
        ASSERT_NE(Of<CKTKSkinObjectProgress>(bar), nullptr);
        // The edge is non-client area. If it stayed, the client would be smaller than the canvas
        // and the pixel positions below would no longer fit.
        EXPECT_FALSE(::GetWindowLongPtrW(bar, GWL_EXSTYLE) & WS_EX_STATICEDGE);
        ::SendMessageW(bar, PBM_SETRANGE32, c.low, c.high);
        ::SendMessageW(bar, PBM_SETPOS, c.pos, 0);
        Canvas canvas(rc.Width(), rc.Height());
        PrintClient(bar, canvas);
        EXPECT_EQ(canvas.At(0, 0), kBarBorder);
        if (c.chunk.x >= 0) {
            EXPECT_EQ(canvas.At(c.chunk.x, c.chunk.y), kChunk);
        }
        EXPECT_EQ(canvas.At(c.empty.x, c.empty.y), kBarEmpty);
        ::DestroyWindow(bar);
    }
}

// A skin whose chunk and space sizes add up to nothing or less: its bars
// fill solid up to their position.
TEST_F(SkinProgressSpin, ChunksAndSpacesThatCancelFillSolid)
{
    // The sums of chunk and space are 0, -2 and -1. Stepping from chunk to chunk by such a sum
    // would stand still or run backwards, so these sizes need the solid fill instead.
    const struct {
        const char* name;
        int chunk;
        int space;
    } cases[] = {
        {"they cancel", 4, -4},
        {"the space outweighs the chunk", 3, -5},
        {"no chunk, a space of one back", 0, -1},
    };
    // A 100-pixel fill area inside the one-pixel border, filled to 50.
    const CRect rc(10, 10, 112, 30);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::TempFolder folder;
        char ini[512];
        std::snprintf(ini, sizeof(ini),
                      "[Progress]\r\nProgressChunkSize = %d\r\nProgressSpaceSize = %d\r\n"
                      "[Progress.Bar]\r\nBgType = BorderFill\r\nBorderColor = 104 104 104\r\n"
                      "FillColor = 255 255 255\r\nSizingMargins = 1, 1, 1, 1\r\n"
                      "[Progress.Chunk]\r\nBgType = BorderFill\r\nBorderSize = 0\r\nFillColor = 47 211 52\r\n",
                      c.chunk, c.space);
        // Binary mode keeps the CR LF pairs as written; text mode would add a second CR to each.
        FILE* file = _wfopen(folder.Path() + L"\\Progress.ini", L"wb");
        ASSERT_NE(file, nullptr);
        fwrite(ini, 1, strlen(ini), file);
        // The text must be on disk before LoadSkin opens the file by its path.
        fclose(file);
        // While the reader has a module set, it looks for the INI among that module's resources
        // and ignores the path. Clearing the handle makes it read the folder.
        manager->GetResourceFile()->SetModuleHandle(nullptr);
        ASSERT_TRUE(manager->LoadSkin(folder.Path(), L"Progress.ini"));

        HWND bar = CreateChild(parent_.hwnd(), PROGRESS_CLASSW, 0, 0, rc);
        ASSERT_NE(Of<CKTKSkinObjectProgress>(bar), nullptr);
        ::SendMessageW(bar, PBM_SETRANGE32, 0, 100);
        ::SendMessageW(bar, PBM_SETPOS, 50, 0);
        Canvas canvas(rc.Width(), rc.Height());
        PrintClient(bar, canvas);
        // Checks every pixel from 1 to 50, since a gap anywhere would mean the bar was still drawn
        // in chunks. Position 50 of 100 fills 50 pixels from x = 1, so 51 is the first empty one.
        for (int x = 1; x <= 50; ++x)
            EXPECT_EQ(canvas.At(x, 10), kChunk) << x;
        EXPECT_EQ(canvas.At(51, 10), kBarEmpty);
        ::DestroyWindow(bar);
    }
}

TEST_F(SkinProgressSpin, AMarqueeOfFiftyMillisecondsMovesTwoStepsATickAndSlowerOnesOne)
{
    // A step is a chunk of 6 and a gap of 2.
    const struct {
        // 50 and 51 lie on the two sides of the limit: up to 50 one tick moves 2 * 8 = 16 pixels,
        // above it 8.
        int period;
        int offset;
    } cases[] = {{50, 16}, {51, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.period);
        // A new bar for each period, so that the offset starts from zero and shows a single tick.
        HWND bar = CreateChild(parent_.hwnd(), PROGRESS_CLASSW, PBS_MARQUEE, 0, CRect(10, 10, 112, 30));
        auto* object = Of<CKTKSkinObjectProgress>(bar);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(::SendMessageW(bar, PBM_SETMARQUEE, TRUE, c.period), 1);
        EXPECT_EQ(object->m_nMarqueePeriod, c.period);
        ::SendMessageW(bar, WM_TIMER, KTK_SKIN_TIMER_MARQUEE, 0);
        // The tick was sent by hand and no messages are pumped here, so exactly one has been
        // handled, whatever the real timer does.
        EXPECT_EQ(object->m_nMarqueeOffset, c.offset);
        // A zero period stops the animation.
        ::SendMessageW(bar, PBM_SETMARQUEE, TRUE, 0);
        EXPECT_EQ(object->m_nMarqueePeriod, 0);
        // KillTimer fails when there is no such timer, so a false result shows that the zero
        // period had already removed it.
        EXPECT_FALSE(::KillTimer(bar, KTK_SKIN_TIMER_MARQUEE));
        ::DestroyWindow(bar);
    }
}

TEST_F(SkinProgressSpin, UpDownHalvesBelongToTheirArrows)
{
    HWND vertical = CreateChild(parent_.hwnd(), UPDOWN_CLASSW, 0, 0, CRect(10, 10, 26, 50));
    HWND horizontal = CreateChild(parent_.hwnd(), UPDOWN_CLASSW, UDS_HORZ, 0, CRect(40, 10, 80, 26));
    auto* v = Of<CKTKSkinObjectSpin>(vertical);
    auto* h = Of<CKTKSkinObjectSpin>(horizontal);
    ASSERT_NE(v, nullptr);
    ASSERT_NE(h, nullptr);
    // The control is 40 pixels high. Row 5 is in the upper half and row 30 in the lower, while the
    // middle row 20 belongs to neither arrow and row 45 is outside the window.
    EXPECT_EQ(v->HitTest(5, 5), CKTKSkinObjectSpin::ktkSpinUp);
    EXPECT_EQ(v->HitTest(5, 30), CKTKSkinObjectSpin::ktkSpinDown);
    EXPECT_EQ(v->HitTest(5, 20), CKTKSkinObjectSpin::ktkSpinNone);
    EXPECT_EQ(v->HitTest(5, 45), CKTKSkinObjectSpin::ktkSpinNone);
    // Lying down, the order turns round: the left half is the down arrow and the right half the up
    // arrow. The middle column 20 again belongs to neither.
    EXPECT_EQ(h->HitTest(5, 5), CKTKSkinObjectSpin::ktkSpinDown);
    EXPECT_EQ(h->HitTest(30, 5), CKTKSkinObjectSpin::ktkSpinUp);
    EXPECT_EQ(h->HitTest(20, 5), CKTKSkinObjectSpin::ktkSpinNone);

    // Horizontal: decrement on the left, increment on the right.
    ::SendMessageW(horizontal, UDM_SETRANGE32, 0, 10);
    // The range was set to 0 to 10 because an up-down with an empty range is drawn disabled, which
    // would hide the normal faces looked for here.
    Canvas canvas(40, 16);
    PrintClient(horizontal, canvas);
    EXPECT_EQ(canvas.At(3, 3), kLeftFace[kNormal]);
    EXPECT_EQ(canvas.At(23, 3), kRightFace[kNormal]);
}

TEST_F(SkinProgressSpin, APressedArrowLeftForTheOtherShowsHotAndTheOtherNormal)
{
    HWND spin = CreateChild(parent_.hwnd(), UPDOWN_CLASSW, 0, 0, CRect(10, 10, 26, 50));
    ASSERT_NE(Of<CKTKSkinObjectSpin>(spin), nullptr);
    ::SendMessageW(spin, UDM_SETRANGE32, 0, 100);
    // The rows are one continuous gesture, not separate cases: a single press comes before the
    // loop and each move starts from the state the last one left. Their order matters.
    const struct {
        const char* name;
        LPARAM move;
        COLORREF up;
        COLORREF down;
    } steps[] = {
        {"pressed under the mouse", At(5, 5), kUpFace[kPressed], kDownFace[kNormal]},
        {"mouse over the other arrow", At(5, 30), kUpFace[kHot], kDownFace[kNormal]},
        {"mouse outside", At(-5, -5), kUpFace[kHot], kDownFace[kNormal]},
    };
    ::SendMessageW(spin, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
    // The moves keep MK_LBUTTON set, so the button counts as held throughout. The down arrow must
    // never light up, even with the pointer on it, because the press belongs to the up arrow.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        ::SendMessageW(spin, WM_MOUSEMOVE, MK_LBUTTON, step.move);
        Canvas canvas(16, 40);
        PrintClient(spin, canvas);
        EXPECT_EQ(canvas.At(3, 3), step.up);
        EXPECT_EQ(canvas.At(3, 23), step.down);
    }
    ::SendMessageW(spin, WM_LBUTTONUP, 0, At(-5, -5));
    // Once the button is released outside the control, the up arrow must lose the hot look it kept
    // during the hold.
    Canvas canvas(16, 40);
    PrintClient(spin, canvas);
    EXPECT_EQ(canvas.At(3, 3), kUpFace[kNormal]);
}

TEST_F(SkinProgressSpin, AnUpDownWithAnEmptyRangeIsDrawnDisabled)
{
    HWND spin = CreateChild(parent_.hwnd(), UPDOWN_CLASSW, 0, 0, CRect(10, 10, 26, 50));
    ASSERT_NE(Of<CKTKSkinObjectSpin>(spin), nullptr);
    ::SendMessageW(spin, UDM_SETRANGE32, 7, 7);
    // The window itself is still enabled, so the disabled faces can come only from the range 7 to
    // 7.
    ASSERT_TRUE(::IsWindowEnabled(spin));
    Canvas canvas(16, 40);
    PrintClient(spin, canvas);
    EXPECT_EQ(canvas.At(3, 3), kUpFace[kDisabled]);
    EXPECT_EQ(canvas.At(3, 23), kDownFace[kDisabled]);
}

// A held arrow repeats while the pointer stays on it and stops once the
// pointer has left: the control still sees the moves.
TEST_F(SkinProgressSpin, AHeldArrowStopsRepeatingWhenThePointerLeavesIt)
{
    HWND spin = CreateChild(parent_.hwnd(), UPDOWN_CLASSW, 0, 0, CRect(10, 10, 26, 50));
    ASSERT_NE(Of<CKTKSkinObjectSpin>(spin), nullptr);
    ::SendMessageW(spin, UDM_SETRANGE32, 0, 1000);
    ::SendMessageW(spin, UDM_SETPOS32, 0, 0);
    ::SendMessageW(spin, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
    ::SendMessageW(spin, WM_MOUSEMOVE, MK_LBUTTON, At(5, 5));
    const auto position = [&] { return static_cast<int>(::SendMessageW(spin, UDM_GETPOS32, 0, 0)); };
    // The press alone accounts for one step, so a position above 1 proves that the arrow repeated.
    // Three seconds is only the upper limit of the wait.
    EXPECT_TRUE(ui_test::PumpUntil([&] { return position() > 1; }, 3000));
    ::SendMessageW(spin, WM_MOUSEMOVE, MK_LBUTTON, At(-20, -20));
    // Lets messages already under way finish before the position is taken as the mark. The longer
    // wait after it gives a repeat that is still running time to move the position and fail the
    // test.
    ui_test::PumpPending(150);
    const int left = position();
    ui_test::PumpPending(600);
    EXPECT_EQ(position(), left);
    ::SendMessageW(spin, WM_LBUTTONUP, 0, At(-20, -20));
}

} // namespace
