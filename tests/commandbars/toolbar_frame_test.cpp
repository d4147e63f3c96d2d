// Tool bars in a frame: moving between the sides and floating, the
// collection's new floating bars, and the frame giving the room of a
// hidden docked bar back.

#include <gtest/gtest.h>

#include "frame_site_fixture.h"
#include "toolkit/commandbars/Controls.h"

namespace {

using ToolBarFrameTest = FrameSiteTest;

// One bar goes through all the places in turn, so each case starts where the one before left it.
// That is why the order matters: the refused popup position has to leave the bar at the bottom,
// where the previous case put it. While floating, the bar has no dock bar.
TEST_F(ToolBarFrameTest, MoveToPositionDocksToASideOrFloats)
{
    auto* pBar = new CKTKToolBar(m_pCommandBars);
    m_pCommandBars->AddCommandBar(pBar);
    pBar->GetControls()->AddByType(ktkControlButton, 601)->SetCaption(L"Go");
    struct Case {
        const char* name;
        int nPosition;
        BOOL bResult;
        KTKBarPosition expected;
    };
    const Case cases[] = {
        {"top", ktkBarTop, TRUE, ktkBarTop},
        {"right", ktkBarRight, TRUE, ktkBarRight},
        {"floating", ktkBarFloating, TRUE, ktkBarFloating},
        {"bottom", ktkBarBottom, TRUE, ktkBarBottom},
        {"popup is no place", ktkBarPopup, FALSE, ktkBarBottom},
        {"left", ktkBarLeft, TRUE, ktkBarLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pBar->MoveToPosition(static_cast<KTKBarPosition>(c.nPosition)), c.bResult);
        EXPECT_EQ(pBar->GetPosition(), c.expected);
        EXPECT_EQ(pBar->GetDockBar(), c.expected == ktkBarFloating ? nullptr : DockBarAt(c.expected));
    }
    // A bar that belongs to no collection has nowhere to dock, so the move is refused.
    CKTKToolBar loose;
    EXPECT_FALSE(loose.MoveToPosition(ktkBarTop));
}

// Hiding a torn-off bar takes it out of the collection, while an ordinary one stays and is only
// hidden.
TEST_F(ToolBarFrameTest, CollectionAddsFloatingBarsAndTornOffOnesGoWhenHidden)
{
    for (const BOOL bTearOff : {FALSE, TRUE}) {
        SCOPED_TRACE(bTearOff ? "torn off" : "kept");
        CKTKToolBar* pBar = m_pCommandBars->AddToolBar(L"Colours", 700, bTearOff);
        ASSERT_NE(pBar, nullptr);
        EXPECT_NE(m_pCommandBars->FindIndex(pBar), -1);
        EXPECT_EQ(pBar->GetTitle(), CString(L"Colours"));
        EXPECT_EQ(pBar->GetBarID(), 700u);
        EXPECT_EQ(pBar->GetPosition(), ktkBarFloating);
        EXPECT_TRUE(pBar->IsWindowVisible());
        EXPECT_EQ(pBar->GetStyle() & WS_POPUP, static_cast<DWORD>(WS_POPUP));
        pBar->SetVisible(FALSE);
        // The torn-off bar may no longer be used after hiding, so its pointer is only looked up,
        // not followed.
        EXPECT_EQ(m_pCommandBars->FindIndex(pBar) == -1, bTearOff);
        if (!bTearOff)
            m_pCommandBars->DeleteCommandBar(pBar);
    }
}

// Counts the placement changes its window goes through.
class PlacementCountingBar : public FixedBar {
public:
    using FixedBar::FixedBar;
    int m_nPlacements = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Windows sends this message before SetWindowPos changes a window's size, place or Z
        // order, so a count of zero shows that no such change was begun.
        if (message == WM_WINDOWPOSCHANGING)
            m_nPlacements++;
        return FixedBar::WindowProc(message, wParam, lParam);
    }
};

TEST_F(ToolBarFrameTest, FloatingAFloatingBarAgainLeavesItsWindowAlone)
{
    // Loading a stored layout floats bars that already float; taking the
    // window from its owner and back would cost it its place above the frame.
    auto* pBar = new PlacementCountingBar(m_pCommandBars, 'A', 80, 22);
    m_pCommandBars->AddCommandBar(pBar);
    m_pCommandBars->DockCommandBar(pBar, ktkBarTop);
    ASSERT_TRUE(m_pCommandBars->FloatCommandBar(pBar));
    // Leaving the dock bar must move the window. This also proves that the counter works, without
    // which the zero below would say nothing.
    EXPECT_GT(pBar->m_nPlacements, 0);
    pBar->m_nPlacements = 0;
    ASSERT_TRUE(m_pCommandBars->FloatCommandBar(pBar));
    EXPECT_EQ(pBar->m_nPlacements, 0);
    EXPECT_EQ(::GetWindow(pBar->m_hWnd, GW_OWNER), m_site.m_hWnd);
    EXPECT_EQ(pBar->GetStyle() & (WS_POPUP | WS_CHILD), static_cast<DWORD>(WS_POPUP));
    EXPECT_EQ(pBar->GetPosition(), ktkBarFloating);
}

// The dock bar takes its height from the visible bars in it, so it shrinks to 0 and later returns
// to exactly the first height.
TEST_F(ToolBarFrameTest, HidingADockedBarGivesItsRoomBack)
{
    auto* pBar = new CKTKToolBar(m_pCommandBars);
    m_pCommandBars->AddCommandBar(pBar);
    pBar->GetControls()->AddByType(ktkControlButton, 601)->SetCaption(L"Go");
    m_pCommandBars->DockCommandBar(pBar, ktkBarTop);
    // The first layout gives the dock bar its height, which is the measure for the rest of the
    // test.
    m_site.RecalcLayout();
    const int nHeight = InParent(DockBarAt(ktkBarTop)).Height();
    ASSERT_GT(nHeight, 0);
    pBar->SetVisible(FALSE);
    // Runs the layout at once, so the new height can be read on the next line.
    m_pCommandBars->RecalcFrameLayoutNow();
    EXPECT_EQ(InParent(DockBarAt(ktkBarTop)).Height(), 0);
    pBar->SetVisible(TRUE);
    m_pCommandBars->RecalcFrameLayoutNow();
    EXPECT_EQ(InParent(DockBarAt(ktkBarTop)).Height(), nHeight);
}

} // namespace
