// The track-bar skin object on real controls: its layout, tick rows,
// thumb parts and states, and the program's slider under the skin.

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <vector>

#include "canvas.h"
#include "controls/MySliderCtrl.h"
#include "skin_hook_support.h"
#include "toolkit/skin/SkinObjectTrackBar.h"

namespace {

using skin_test::HookedSkinTest;
using skin_test::PlainWindow;

// The tests match this colour exactly and count its pixels, so a tick drawn with blending or a
// shade off would count as no tick.
const COLORREF kTic = RGB(161, 161, 146);
// NormalBlue's thumb faces in the normal state, by part; the focused state
// of the bottom thumb.
const COLORREF kThumbFace = RGB(240, 244, 250);
// Each face below is one step darker in every channel than the one before, too little to see but
// enough for an exact pixel comparison to tell which thumb part was drawn.
const COLORREF kThumbBottomFace = RGB(239, 243, 249);
const COLORREF kThumbTopFace = RGB(238, 242, 248);
const COLORREF kThumbVertFace = RGB(237, 241, 247);
const COLORREF kThumbLeftFace = RGB(236, 240, 246);
const COLORREF kThumbRightFace = RGB(235, 239, 245);
const COLORREF kThumbBottomFocused = RGB(199, 243, 209);
const COLORREF kChannelBorder = RGB(157, 156, 153);

// The control is made directly as a visible child, so it already has its final size when the tests
// read its layout or print it. No range is set here; a test that depends on one sets it
// afterwards.
HWND CreateTrackBar(HWND hWndParent, DWORD style, const RECT& rc)
{
    return ::CreateWindowExW(0, TRACKBAR_CLASSW, L"", WS_CHILD | WS_VISIBLE | style, rc.left, rc.top,
                             rc.right - rc.left, rc.bottom - rc.top, hWndParent, nullptr, ::GetModuleHandleW(nullptr),
                             nullptr);
}

void PrintClient(HWND hWnd, Canvas& canvas)
{
    ::SendMessageW(hWnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Handle()), PRF_CLIENT);
}

// How many pixels of a column of a canvas of the given height, from y on,
// have the tick colour.
int TicLength(const Canvas& canvas, int height, int x, int y, int dir)
{
    // The run ends at the first pixel of another colour, so a wrong start row gives 0 and not the
    // length of a tick further on. dir is 1 to walk down and -1 to walk up; the row check stops
    // either walk at the canvas edge.
    int length = 0;
    for (int row = y; row >= 0 && row < height && canvas.At(x, row) == kTic; row += dir)
        length++;
    return length;
}

// Fixture for tests that create a track bar under parent_, set it up by messages, print it into a
// Canvas and compare pixels with the layout held by its skin object. The base set-up runs first,
// then the common controls are initialised, since the track-bar class must be registered before
// CreateTrackBar can succeed.
class SkinTrackBar : public HookedSkinTest {
protected:
    void SetUp() override
    {
        HookedSkinTest::SetUp();
        ::InitCommonControls();
    }

    // The cast gives null for a skin object of another kind as well, so the tests' null checks
    // also prove that the control got a track-bar object.
    CKTKSkinObjectTrackBar* Of(HWND hWnd) { return dynamic_cast<CKTKSkinObjectTrackBar*>(ObjectOf(hWnd)); }

    // Made together with the fixture object, so it is there before SetUp runs.
    PlainWindow parent_{WS_OVERLAPPEDWINDOW, 0, 320, 240};
};

TEST_F(SkinTrackBar, EndTicksAreFourPixelsInnerOnesThreeAndTheFrequencyPicksEveryThird)
{
    HWND bar = CreateTrackBar(parent_.hwnd(), 0, CRect(0, 0, 200, 40));
    CKTKSkinObjectTrackBar* object = Of(bar);
    ASSERT_NE(object, nullptr);
    ::SendMessageW(bar, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10));
    ::SendMessageW(bar, TBM_SETPOS, TRUE, 5);
    // Without TBS_AUTOTICKS the control makes no inner ticks itself, so every value from 1 to 9
    // gets one by hand. The range comes before this, because a tick must lie within it. The
    // frequency of 3 then decides which of the nine are drawn.
    for (int value = 1; value <= 9; value++)
        ::SendMessageW(bar, TBM_SETTIC, 0, value);
    ::SendMessageW(bar, TBM_SETTICFREQ, 3, 0);
    EXPECT_EQ(object->m_nTicFreq, 3);

    Canvas canvas(200, 40);
    PrintClient(bar, canvas);
    // A thumb of 22 (4/3 of the skin's 17-pixel scroll bar) with a
    // half-width of 11; ticks below it.
    EXPECT_EQ(object->m_rcThumbTrack, CRect(13, 2, 187, 24));
    // The rectangle's bottom is exclusive: with the track ending at 24, row 24 is an empty gap and
    // the ticks start at row 25.
    const int y = object->m_rcThumbTrack.bottom + 1;
    EXPECT_EQ(TicLength(canvas, 40, object->m_rcThumbTrack.left, y, 1), 4);
    // The right side is exclusive too, so the last tick stands at column 186, not 187.
    EXPECT_EQ(TicLength(canvas, 40, object->m_rcThumbTrack.right - 1, y, 1), 4);
    // 3 and 9 are multiples of the frequency and keep their ticks.
    for (int value : {3, 9})
        EXPECT_EQ(TicLength(canvas, 40, object->TicToPixel(value), y, 1), 3) << value;
    // These values were given ticks above as well, but none is a multiple of 3, so nothing may be
    // drawn at them.
    for (int value : {1, 2, 4, 8})
        EXPECT_EQ(TicLength(canvas, 40, object->TicToPixel(value), y, 1), 0) << value;

    ::SendMessageW(bar, TBM_SETTICFREQ, 0, 0);
    // A frequency of 0 takes away the inner ticks, here the one at 3 that was drawn before, and
    // leaves the end ticks at four pixels. A second canvas is used so that pixels of the first
    // print cannot count.
    Canvas none(200, 40);
    PrintClient(bar, none);
    EXPECT_EQ(TicLength(none, 40, object->TicToPixel(3), y, 1), 0);
    EXPECT_EQ(TicLength(none, 40, object->m_rcThumbTrack.left, y, 1), 4);
}

// The control makes the ticks itself: one at every multiple of the
// frequency, each drawn.
TEST_F(SkinTrackBar, AutomaticTicksShowEveryStepOfTheFrequency)
{
    HWND bar = CreateTrackBar(parent_.hwnd(), TBS_AUTOTICKS, CRect(0, 0, 200, 40));
    CKTKSkinObjectTrackBar* object = Of(bar);
    ASSERT_NE(object, nullptr);
    ::SendMessageW(bar, TBM_SETRANGE, TRUE, MAKELPARAM(0, 160));
    ::SendMessageW(bar, TBM_SETTICFREQ, 10, 0);
    Canvas canvas(200, 40);
    PrintClient(bar, canvas);
    const int y = object->m_rcThumbTrack.bottom + 1;
    // Checks the 15 inner ticks from 10 to 150. The ends, 0 and 160, are left out because end
    // ticks are a pixel longer.
    for (int value = 10; value < 160; value += 10)
        EXPECT_EQ(TicLength(canvas, 40, object->TicToPixel(value), y, 1), 3) << value;
    ::DestroyWindow(bar);
}

TEST_F(SkinTrackBar, TicksAboveAndNoneWithNoTicks)
{
    // below and above are the expected lengths of the left end tick on either side of the track.
    // The last case also allows a selection range, so the selection set in the loop must leave no
    // mark in the tick colour when ticks are off.
    const struct {
        DWORD style;
        int below;
        int above;
    } cases[] = {
        {TBS_TOP, 0, 4},
        {TBS_BOTH, 4, 4},
        {TBS_NOTICKS, 0, 0},
        {TBS_NOTICKS | TBS_BOTH | TBS_ENABLESELRANGE, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        HWND bar = CreateTrackBar(parent_.hwnd(), c.style, CRect(0, 0, 200, 50));
        CKTKSkinObjectTrackBar* object = Of(bar);
        ASSERT_NE(object, nullptr);
        ::SendMessageW(bar, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10));
        ::SendMessageW(bar, TBM_SETSEL, TRUE, MAKELPARAM(2, 8));
        Canvas canvas(200, 50);
        PrintClient(bar, canvas);
        const CRect& track = object->m_rcThumbTrack;
        EXPECT_EQ(TicLength(canvas, 50, track.left, track.bottom + 1, 1), c.below);
        // This mirrors the check below the track: row top - 1 is the gap and the tick runs upwards
        // from top - 2.
        EXPECT_EQ(TicLength(canvas, 50, track.left, track.top - 2, -1), c.above);
        // Counting over the whole canvas also catches ticks drawn somewhere the two length checks
        // do not look.
        int tics = 0;
        for (int y = 0; y < 50; y++)
            for (int x = 0; x < 200; x++)
                tics += canvas.At(x, y) == kTic;
        EXPECT_EQ(tics > 0, c.below + c.above > 0);
        ::DestroyWindow(bar);
    }
}

TEST_F(SkinTrackBar, TheThumbPartFollowsTheStyle)
{
    // TBS_LEFT has the same value as TBS_TOP, and plain TBS_VERT means ticks on the right, so the
    // same bit picks a different thumb part depending on the direction.
    const struct {
        DWORD style;
        COLORREF face;
    } cases[] = {
        {0, kThumbBottomFace},
        {TBS_TOP, kThumbTopFace},
        {TBS_BOTH, kThumbFace},
        {TBS_VERT, kThumbRightFace},
        {TBS_VERT | TBS_LEFT, kThumbLeftFace},
        {TBS_VERT | TBS_BOTH, kThumbVertFace},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        const bool vertical = c.style & TBS_VERT;
        const CRect rc = vertical ? CRect(0, 0, 50, 200) : CRect(0, 0, 200, 50);
        HWND bar = CreateTrackBar(parent_.hwnd(), c.style, rc);
        ASSERT_NE(Of(bar), nullptr);
        // The thumb's place comes from the control and not from the skin object, so a thumb drawn
        // elsewhere fails the pixel check too.
        CRect thumb;
        ::SendMessageW(bar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
        Canvas canvas(rc.Width(), rc.Height());
        PrintClient(bar, canvas);
        EXPECT_EQ(canvas.At(thumb.CenterPoint().x, thumb.CenterPoint().y), c.face);
        ::DestroyWindow(bar);
    }
}

TEST_F(SkinTrackBar, TheChannelRunsAlongTheControl)
{
    for (const DWORD style : {DWORD{0}, DWORD{TBS_VERT}}) {
        SCOPED_TRACE(style);
        const bool vertical = style & TBS_VERT;
        const CRect rc = vertical ? CRect(0, 0, 40, 200) : CRect(0, 0, 200, 40);
        HWND bar = CreateTrackBar(parent_.hwnd(), style, rc);
        ASSERT_NE(Of(bar), nullptr);
        ::SendMessageW(bar, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10));
        ::SendMessageW(bar, TBM_SETPOS, TRUE, 0);
        CRect channel;
        ::SendMessageW(bar, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
        // A vertical track bar can report its channel as if it lay horizontally. A rectangle wider
        // than high is therefore turned by swapping its x and y values before it is used to find
        // pixels.
        if (vertical && channel.Width() > channel.Height())
            channel = CRect(channel.top, channel.left, channel.bottom, channel.right);
        Canvas canvas(rc.Width(), rc.Height());
        PrintClient(bar, canvas);
        // Far from the thumb at the low end, along the channel's long edge.
        int border = 0;
        // Position 0 puts the thumb at the left or top, so the samples are taken at the other end:
        // 20 neighbouring pixels, from 3 to 22 before the channel's end. All must have the border
        // colour, so a gap fails.
        for (int i = 0; i < 20; i++) {
            const CPoint at = vertical ? CPoint(channel.left, channel.bottom - 3 - i)
                                       : CPoint(channel.right - 3 - i, channel.top);
            border += canvas.At(at.x, at.y) == kChannelBorder;
        }
        EXPECT_EQ(border, 20);
        ::DestroyWindow(bar);
    }
}

TEST_F(SkinTrackBar, AFocusedThumbIsDrawnFocusedEvenUnderTheMouse)
{
    ::ShowWindow(parent_.hwnd(), SW_SHOW);
    ::SetForegroundWindow(parent_.hwnd());
    HWND bar = CreateTrackBar(parent_.hwnd(), 0, CRect(0, 0, 200, 50));
    CKTKSkinObjectTrackBar* object = Of(bar);
    ASSERT_NE(object, nullptr);
    CRect thumb;
    ::SendMessageW(bar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    ::SendMessageW(bar, WM_MOUSEMOVE, 0, MAKELPARAM(thumb.CenterPoint().x, thumb.CenterPoint().y));
    // The bar is made hot before it gets the focus, so both states hold when it is printed and the
    // pixel shows which one wins.
    EXPECT_TRUE(object->m_bHot);
    ::SetFocus(bar);
    // Without the focus the pixel below would prove nothing, so the test stops here. The state
    // message that follows clears the hidden-focus flag, which could otherwise keep the focused
    // look away.
    ASSERT_EQ(::GetFocus(), bar);
    ::SendMessageW(bar, WM_UPDATEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    Canvas canvas(200, 50);
    PrintClient(bar, canvas);
    EXPECT_EQ(canvas.At(thumb.CenterPoint().x, thumb.CenterPoint().y), kThumbBottomFocused);
    ::SendMessageW(bar, WM_MOUSELEAVE, 0, 0);
    // Leaving ends the hot state even though the bar still has the focus.
    EXPECT_FALSE(object->m_bHot);
}

// The slider's parent is told of the released button under the skin too.
std::vector<UINT> g_parentMessages;

// Notes the slider's message alone and passes everything on, so the recorded list shows how often
// the parent was told.
LRESULT CALLBACK RecordingParentProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SLIDER_BUTTON_UP)
        g_parentMessages.push_back(message);
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

TEST_F(SkinTrackBar, TheProgramsSliderStillTellsItsParentOfTheReleasedButton)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &RecordingParentProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"SkinTestSliderParent";
    ::RegisterClassW(&wc);
    // The slider needs a parent of the recording class, because parent_ has no way to note what it
    // is sent.
    HWND parent = ::CreateWindowExW(0, wc.lpszClassName, L"", WS_OVERLAPPEDWINDOW, 40, 40, 300, 100, nullptr,
                                    nullptr, wc.hInstance, nullptr);
    // As the program's pages attach it to their template's control.
    HWND bar = CreateTrackBar(parent, 0, CRect(10, 10, 210, 40));
    EXPECT_NE(Of(bar), nullptr);
    CMySliderCtrl slider;
    // The skin object is already attached at this point, so the slider's own handling is put on
    // top of it and both take part in the click.
    ASSERT_TRUE(slider.SubclassWindow(bar));
    g_parentMessages.clear();
    slider.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 15));
    slider.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(100, 15));
    // The literal pins the number of WM_SLIDER_BUTTON_UP, the one message the parent records, and
    // the one-element list requires that it arrive exactly once.
    EXPECT_EQ(g_parentMessages, std::vector<UINT>{1224});
    // The control goes before its parent, while the slider object attached to it still exists.
    slider.DestroyWindow();
    ::DestroyWindow(parent);
}

} // namespace
