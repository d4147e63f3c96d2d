// The resizable dialog on the virtual display: controls following their
// anchors without drift, accumulated anchors, the size grip, the tracking
// limits with the frame included, group boxes, and controls that are gone.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>

#include "UiTestSupport.h"
#include "tests/toolkit/toolkit_test_resources.h"
#include "toolkit/foundation/ResizeDialog.h"

namespace {

// The tests create a real dialog from a template, anchor its controls, change the window size and
// compare the control rectangles in client coordinates. An anchor is the fraction of the size
// change that an edge follows, so 0 stays put and 1 moves the full distance. Open has to come
// first, because it creates the window and puts the static control at a known place, from which
// the expected rectangles are worked out by hand. Grow then triggers the layout, and ControlRect
// reads the outcome. Limits and flags are checked through window styles and WM_GETMINMAXINFO.
class ResizeDialogTest : public testing::Test {
protected:
    void TearDown() override
    {
        if (m_dialog && m_dialog->m_hWnd)
            m_dialog->DestroyWindow();
    }

    // Creates the dialog, hidden unless asked: under Wine without a window
    // manager, hiding a window with a sizing border waits two seconds. The
    // static control is then moved to (10, 10) with a width of 100 and a
    // height of 20.
    void Open(UINT templateId, UINT flags = 0, bool show = false)
    {
        // Assigning here deletes an earlier dialog object, so a test that opens twice destroys the
        // first window beforehand.
        m_dialog = std::make_unique<CKTKResizeDialog>(templateId, nullptr, flags);
        if (show) {
            ASSERT_TRUE(ui_test::ShowModeless(*m_dialog, templateId));
        } else {
            // A failed ASSERT leaves Open but not the calling test, which would carry on with a
            // dialog that has no window.
            ASSERT_TRUE(m_dialog->Create(templateId));
        }
        ::MoveWindow(Control(IDC_TK_STATIC), 10, 10, 100, 20, FALSE);
    }

    // The handle is looked up on each call, so a control that was destroyed gives null and not a
    // stale handle.
    HWND Control(UINT id) const { return ::GetDlgItem(*m_dialog, static_cast<int>(id)); }

    CRect ControlRect(UINT id) const
    {
        CRect rect;
        ::GetWindowRect(Control(id), &rect);
        // GetWindowRect reports screen coordinates. Converting them makes the result independent
        // of where the dialog was placed.
        m_dialog->ScreenToClient(&rect);
        return rect;
    }

    CSize ClientSize() const
    {
        CRect rect;
        m_dialog->GetClientRect(&rect);
        return rect.Size();
    }

    // Changes the window size by (dx, dy).
    void Grow(int dx, int dy)
    {
        // The change is relative to the current window size, so successive calls add up.
        // SetWindowPos sends its size messages before it returns, so the controls can be checked
        // straight away. For a window with a sizing border the tracking limits apply here too, and
        // the actual change can be smaller than the one asked for.
        CRect rect;
        m_dialog->GetWindowRect(&rect);
        m_dialog->SetWindowPos(nullptr, 0, 0, rect.Width() + dx, rect.Height() + dy,
                               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    std::unique_ptr<CKTKResizeDialog> m_dialog;
};

TEST_F(ResizeDialogTest, FractionalAnchorDoesNotDrift)
{
    Open(IDD_TK_RESIZE);
    m_dialog->SetControlAnchors(IDC_TK_STATIC, CKTKResizeAnchor(0, 0), CKTKResizeAnchor(0.5f, 0));
    for (int step = 0; step < 3; ++step)
        Grow(1, 0);
    // Three steps of 1 at a fraction of 0.5 make 1.5, so the right edge goes from 110 to 111.
    // Dropping the half pixel at each step would leave it at 110, and rounding it up each time
    // would give 113. The position must therefore come from the total change.
    EXPECT_EQ(ControlRect(IDC_TK_STATIC), CRect(10, 10, 111, 30));
}

struct AnchorCase {
    const char* name;
    CKTKResizeAnchorRect anchors;
    CRect expected; // after growing by (40, 20)
};

class Anchors : public ResizeDialogTest, public testing::WithParamInterface<AnchorCase> {};

// With growth of (40, 20), the half-way case moves the edges by 20 across and 10 down, so (10, 10,
// 110, 30) becomes (30, 20, 130, 40). Equal fractions on opposite edges move the control, and
// different ones resize it.
TEST_P(Anchors, MoveTheEdgesByTheirShareOfTheChange)
{
    Open(IDD_TK_RESIZE);
    m_dialog->SetControlAnchors(IDC_TK_STATIC, GetParam().anchors);
    Grow(40, 20);
    EXPECT_EQ(ControlRect(IDC_TK_STATIC), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(ResizeDialog, Anchors, testing::Values(
    AnchorCase{"StayInPlace", CKTKResizeAnchorRect(0, 0, 0, 0), CRect(10, 10, 110, 30)},
    AnchorCase{"Stretch", CKTKResizeAnchorRect(0, 0, 1, 1), CRect(10, 10, 150, 50)},
    AnchorCase{"StretchWidthOnly", CKTKResizeAnchorRect(0, 0, 1, 0), CRect(10, 10, 150, 30)},
    AnchorCase{"FollowTheBottomRight", CKTKResizeAnchorRect(1, 1, 1, 1), CRect(50, 30, 150, 50)},
    AnchorCase{"HalfWay", CKTKResizeAnchorRect(0.5f, 0.5f, 0.5f, 0.5f), CRect(30, 20, 130, 40)}),
    [](const testing::TestParamInfo<AnchorCase>& info) { return std::string(info.param.name); });

TEST_F(ResizeDialogTest, AnchoringTwiceAddsTheFractions)
{
    Open(IDD_TK_RESIZE);
    m_dialog->SetControlAnchors(IDC_TK_STATIC, CKTKResizeAnchorRect(0, 0, 1, 0));
    // The second call adds to the first, giving (0, 0, 1, 1). Had it replaced the first, the right
    // edge would stay at 110 and not reach 150.
    m_dialog->SetControlAnchors(IDC_TK_STATIC, CKTKResizeAnchorRect(0, 0, 0, 1));
    Grow(40, 20);
    EXPECT_EQ(ControlRect(IDC_TK_STATIC), CRect(10, 10, 150, 50));
}

TEST_F(ResizeDialogTest, ShrinkingMovesBackAndGrowingAgainForward)
{
    Open(IDD_TK_RESIZE);
    m_dialog->SetControlAnchors(IDC_TK_STATIC, CKTKResizeAnchorRect(1, 0, 1, 0));
    Grow(30, 0);
    Grow(-20, 0);
    // The net change is 30 - 20 = 10, so the left edge is at 20. The next 10 bring the total to 20
    // and the edge to 30.
    EXPECT_EQ(ControlRect(IDC_TK_STATIC), CRect(20, 10, 120, 30));
    Grow(10, 0);
    EXPECT_EQ(ControlRect(IDC_TK_STATIC), CRect(30, 10, 130, 30));
}

TEST_F(ResizeDialogTest, CannotBeMadeSmallerThanAtInitialisation)
{
    Open(IDD_TK_RESIZE);
    m_dialog->SetControlAnchors(IDC_TK_STATIC, CKTKResizeAnchorRect(1, 1, 1, 1));
    const CSize initial = ClientSize();
    // The window refuses to shrink, so the control has no change to follow. Without the limit it
    // would end up at (-40, -30).
    Grow(-50, -40);
    EXPECT_EQ(ClientSize(), initial);
    EXPECT_EQ(ControlRect(IDC_TK_STATIC), CRect(10, 10, 110, 30));
}

TEST_F(ResizeDialogTest, SizeGripSitsInTheCornerAndFollowsIt)
{
    Open(IDD_TK_RESIZE);
    HWND grip = Control(KTK_IDC_SIZEICON);
    ASSERT_NE(grip, nullptr);
    wchar_t className[32] = L"";
    ::GetClassNameW(grip, className, 32);
    EXPECT_EQ(::lstrcmpiW(className, L"ScrollBar"), 0);
    EXPECT_TRUE(::GetWindowLongW(grip, GWL_STYLE) & SBS_SIZEGRIP);
    // GW_CHILD returns the child at the top of the Z order, so the grip has to lie above the other
    // controls.
    EXPECT_EQ(::GetWindow(*m_dialog, GW_CHILD), grip);

    const CSize client = ClientSize();
    // The grip has the size of a scroll bar's corner and stays one pixel clear of the right and
    // bottom client edges.
    const CRect expected(client.cx - 1 - ::GetSystemMetrics(SM_CXVSCROLL),
                         client.cy - 1 - ::GetSystemMetrics(SM_CYHSCROLL), client.cx - 1, client.cy - 1);
    EXPECT_EQ(ControlRect(KTK_IDC_SIZEICON), expected);
    Grow(25, 15);
    CRect moved(expected);
    moved.OffsetRect(25, 15);
    EXPECT_EQ(ControlRect(KTK_IDC_SIZEICON), moved);

    // TRUE means the grip handled the message itself; default handling could put another cursor in
    // place of the sizing one.
    EXPECT_EQ(::SendMessageW(grip, WM_SETCURSOR, reinterpret_cast<WPARAM>(grip), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              TRUE);
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_SIZENWSE));
}

struct GripCase {
    const char* name;
    UINT templateId;
    UINT flags;
    bool grip;
};

class SizeGrip : public ResizeDialogTest, public testing::WithParamInterface<GripCase> {};

TEST_P(SizeGrip, OnlyOnADialogThatCanBeResized)
{
    Open(GetParam().templateId, GetParam().flags);
    // The grip needs both a sizing border in the template and the absence of the switch-off flag.
    // Either condition alone removes it.
    EXPECT_EQ(Control(KTK_IDC_SIZEICON) != nullptr, GetParam().grip);
}

INSTANTIATE_TEST_SUITE_P(ResizeDialog, SizeGrip, testing::Values(
    GripCase{"SizingBorder", IDD_TK_RESIZE, 0, true},
    GripCase{"NoSizingBorder", IDD_TK_FIXED, 0, false},
    GripCase{"GripSwitchedOff", IDD_TK_RESIZE, ktkResizeNoSizeIcon, false}),
    [](const testing::TestParamInfo<GripCase>& info) { return std::string(info.param.name); });

struct LimitCase {
    const char* name;
    UINT flags;
    // Whether the initial window size is expected as the lower limit. When false, the minimum
    // passed in must come back unchanged.
    bool minimum;
    bool fixedWidth;
    bool fixedHeight;
};

class TrackingLimits : public ResizeDialogTest, public testing::WithParamInterface<LimitCase> {};

TEST_P(TrackingLimits, IncludeTheFrame)
{
    Open(IDD_TK_RESIZE, GetParam().flags);
    CRect initial;
    m_dialog->GetWindowRect(&initial);
    Grow(30, 20);
    CRect window;
    m_dialog->GetWindowRect(&window);
    // A fixed direction does not grow.
    EXPECT_EQ(window.Width(), initial.Width() + (GetParam().fixedWidth ? 0 : 30));
    EXPECT_EQ(window.Height(), initial.Height() + (GetParam().fixedHeight ? 0 : 20));
    MINMAXINFO info{};
    // The fields start with different values, so the checks below can tell a field that was left
    // alone from one that was filled in, and would notice mixed-up fields.
    info.ptMinTrackSize = POINT{1, 2};
    info.ptMaxTrackSize = POINT{3000, 4000};
    info.ptMaxSize = POINT{3001, 4001};
    m_dialog->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));

    EXPECT_EQ(info.ptMinTrackSize.x, GetParam().minimum ? initial.Width() : 1);
    EXPECT_EQ(info.ptMinTrackSize.y, GetParam().minimum ? initial.Height() : 2);
    // A fixed direction sets the upper limits, not the lower one. The fixed-height case also has
    // no minimum, so its maximum height is the window height while its minimum stays at (1, 2).
    EXPECT_EQ(info.ptMaxTrackSize.x, GetParam().fixedWidth ? window.Width() : 3000);
    EXPECT_EQ(info.ptMaxSize.x, GetParam().fixedWidth ? window.Width() : 3001);
    EXPECT_EQ(info.ptMaxTrackSize.y, GetParam().fixedHeight ? window.Height() : 4000);
}

INSTANTIATE_TEST_SUITE_P(ResizeDialog, TrackingLimits, testing::Values(
    LimitCase{"InitialSizeIsTheMinimum", 0, true, false, false},
    LimitCase{"NoMinimum", ktkResizeNoMinSize, false, false, false},
    LimitCase{"FixedWidth", ktkResizeNoHorizontal, true, true, false},
    LimitCase{"FixedHeight", ktkResizeNoVertical | ktkResizeNoMinSize, false, false, true}),
    [](const testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

TEST_F(ResizeDialogTest, MinimumSizeSetByTheDialog)
{
    Open(IDD_TK_RESIZE);
    // A zero leaves that direction's limit as it was, here 5. The 9 is a client height, so the
    // frame is added: with a frame 30 high the limit would be 39.
    m_dialog->SetMinSize(CSize(0, 9));
    CRect window;
    CRect client;
    m_dialog->GetWindowRect(&window);
    m_dialog->GetClientRect(&client);
    MINMAXINFO info{};
    info.ptMinTrackSize = POINT{5, 5};
    m_dialog->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 5);
    EXPECT_EQ(info.ptMinTrackSize.y, window.Height() - client.Height() + 9);
}

TEST_F(ResizeDialogTest, ClipChildrenUnlessFlagged)
{
    Open(IDD_TK_RESIZE);
    EXPECT_TRUE(m_dialog->GetStyle() & WS_CLIPCHILDREN);
    // The first window has to go before Open replaces the dialog object that owns it.
    m_dialog->DestroyWindow();
    Open(IDD_TK_RESIZE, ktkResizeNoClipChildren);
    EXPECT_FALSE(m_dialog->GetStyle() & WS_CLIPCHILDREN);
}

TEST_F(ResizeDialogTest, GroupBoxBecomesTransparentAndIsRepainted)
{
    // The dialog must be visible, because a hidden window collects no update region and the check
    // below would have nothing to find.
    Open(IDD_TK_RESIZE, 0, true);
    m_dialog->SetControlAnchors(IDC_TK_GROUP, CKTKResizeAnchorRect(0, 0, 1, 1));
    m_dialog->SetControlAnchors(IDC_TK_EDIT, CKTKResizeAnchorRect(0, 0, 1, 0));
    EXPECT_TRUE(::GetWindowLongW(Control(IDC_TK_GROUP), GWL_EXSTYLE) & WS_EX_TRANSPARENT);
    EXPECT_FALSE(::GetWindowLongW(Control(IDC_TK_EDIT), GWL_EXSTYLE) & WS_EX_TRANSPARENT);
    // Painting left over from showing the dialog is dealt with first, so the update region found
    // afterwards comes from the resize.
    ui_test::PumpPending();
    Grow(10, 10);
    CRect update;
    EXPECT_TRUE(::GetUpdateRect(Control(IDC_TK_GROUP), &update, FALSE));
    CRect client;
    ::GetClientRect(Control(IDC_TK_GROUP), &client);
    // The whole group box must be invalid, not just the strip uncovered by growing, since its
    // frame moves with its edges.
    EXPECT_EQ(update, client);
}

TEST_F(ResizeDialogTest, GroupBoxStaysOpaqueWhenFlagged)
{
    Open(IDD_TK_RESIZE, ktkResizeNoTransparentGroup);
    m_dialog->SetControlAnchors(IDC_TK_GROUP, CKTKResizeAnchorRect(0, 0, 1, 1));
    EXPECT_FALSE(::GetWindowLongW(Control(IDC_TK_GROUP), GWL_EXSTYLE) & WS_EX_TRANSPARENT);
}

TEST_F(ResizeDialogTest, MissingAndDestroyedControlsAreSkipped)
{
    Open(IDD_TK_RESIZE);
    m_dialog->SetControlAnchors(IDC_TK_EDIT, CKTKResizeAnchorRect(1, 1, 1, 1));
    // No control has this identifier. Neither it nor the destroyed edit control may stop the
    // static control from being laid out, which gains the full 20 in width.
    m_dialog->SetControlAnchors(4321, CKTKResizeAnchorRect(1, 1, 1, 1));
    m_dialog->SetControlAnchors(IDC_TK_STATIC, CKTKResizeAnchorRect(0, 0, 1, 0));
    ::DestroyWindow(Control(IDC_TK_EDIT));
    Grow(20, 0);
    EXPECT_EQ(ControlRect(IDC_TK_STATIC), CRect(10, 10, 130, 30));
}

TEST_F(ResizeDialogTest, AnchorsAddedLaterStartFromTheInitialSize)
{
    Open(IDD_TK_RESIZE);
    m_dialog->SetControlAnchors(IDC_TK_EDIT, CKTKResizeAnchorRect(0, 0, 1, 0));
    Grow(20, 0);
    // Anchored after a resize: its first move covers the whole change since
    // initialisation.
    m_dialog->SetControlAnchors(IDC_TK_STATIC, CKTKResizeAnchorRect(1, 0, 1, 0));
    Grow(5, 0);
    // The total change is 20 + 5 = 25, which puts the left edge at 35. Measuring from the moment
    // of anchoring would give 15.
    EXPECT_EQ(ControlRect(IDC_TK_STATIC), CRect(35, 10, 135, 30));
}

TEST(ResizeDialog, CreatedFromItsRunTimeClass)
{
    // CreateObject returns an object that the caller owns. It was made by the default constructor,
    // so the flags are expected to be 0.
    std::unique_ptr<CObject> object(RUNTIME_CLASS(CKTKResizeDialog)->CreateObject());
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CDialog)));
    EXPECT_EQ(static_cast<CKTKResizeDialog*>(object.get())->GetFlags(), 0u);
}

} // namespace
