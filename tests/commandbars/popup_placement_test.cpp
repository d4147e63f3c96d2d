// Where popups open: the direction from the opening control and its bar,
// the rectangle against the exclude rectangle in a work area the tests
// set, and the scrolling of a popup that stays too tall.

#include <gtest/gtest.h>

#include "bar_site_fixture.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/KeyboardManager.h"
#include "toolkit/commandbars/PopupBar.h"

namespace {

// A button of a fixed size, whatever the look measures.
class FixedControl : public CKTKControlButton {
public:
    explicit FixedControl(CSize sz)
        : m_sz(sz)
    {
    }
    // The size ignores the DC and the look, so tests can work out by arithmetic how many items
    // fit.
    CSize GetSize(CDC*) override { return m_sz; }
    void Draw(CDC*) override {}

private:
    CSize m_sz;
};

// Sets the work area for one test and gives the old one back.
class WorkArea {
public:
    // The work area is a setting of the whole desktop, so the old one is saved before the new one
    // is set. The last argument is 0, so the change is neither written to the user profile nor
    // broadcast.
    explicit WorkArea(CRect rc)
    {
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &m_rcOld, 0);
        ::SystemParametersInfoW(SPI_SETWORKAREA, 0, &rc, 0);
    }
    // Running in the destructor, this also restores the work area when a failed ASSERT leaves the
    // test early.
    ~WorkArea() { ::SystemParametersInfoW(SPI_SETWORKAREA, 0, &m_rcOld, 0); }

private:
    CRect m_rcOld;
};

class PopupPlacementTest : public testing::Test {
protected:
    PopupPlacementTest()
    {
        look.RefreshMetrics();
        // The look is a member and not a heap object. This reference is held and never given back
        // here, so a release by the collection is not the last one.
        look.InternalAddRef();
        commandBars.SetPaintManager(&look);
    }

    // Expected rectangles are written in terms of the screen's size, so the cases do not depend on
    // one resolution.
    const int W = ::GetSystemMetrics(SM_CXSCREEN);
    const int H = ::GetSystemMetrics(SM_CYSCREEN);
    // The look is declared before the collection and therefore outlives it.
    TestLook look;
    CKTKCommandBarsCollection commandBars;
};

TEST_F(PopupPlacementTest, PopupsAvoidTheirExcludeRectangleInsideTheWorkArea)
{
    // Popups end here at the latest when they are pushed up from the bottom. On a screen 900 high,
    // a popup 675 high asked for at y 300 would end at 975, so it is moved to 220 to 895.
    const int B = H - 5;
    struct Case {
        const char* name;
        CRect rcWork;
        CRect rcExclude;
        // Flags going in: 0 asks for a popup at the side, 2 for a drop-down. A result of 1 means
        // the popup went left instead.
        int nFlags;
        BOOL bMultiColumn;
        int nMaxHeight;
        // The y is compared with half the work area's height without subtracting its top. With H =
        // 1080 and a work area from 400, half is 340, so y 450 counts as the lower half: the popup
        // of 630 opens upward, reaches -180, and is moved down to 400 to 1030.
        CPoint pt;
        CSize sz;
        // At the right edge, a popup 200 wide starting at W - 10 would end at W + 190. It is put
        // left of the exclude rectangle, whose left edge is W - 50, and so starts at W - 250.
        CRect rcExpected;
        int nFlagsAfter;
        // Scrolling is expected where the popup gets less height than it asked for: a maximum of
        // 200 cuts a popup of 300 at y 100 to 100 to 300.
        BOOL bScrolling;
    } cases[] = {
        {"a point in the upper half goes to the bottom", {0, 0, W, H}, {}, 0, FALSE, 0,
         {100, H / 3}, {80, H * 3 / 4}, {100, B - H * 3 / 4, 180, B}, 0, FALSE},
        {"a point in the lower half opens upward", {0, 0, W, H}, {}, 0, FALSE, 0,
         {100, H * 2 / 3}, {80, H / 2}, {100, H * 2 / 3 - H / 2, 180, H * 2 / 3}, 0, FALSE},
        {"the half-height test takes the absolute y", {0, 400, W, H}, {}, 0, FALSE, 0,
         {100, 450}, {80, H - 450}, {100, 400, 180, H - 50}, 0, FALSE},
        {"a point on a task bar uses the screen", {0, 0, W, H - 40}, {}, 0, FALSE, 0,
         {100, H - 20}, {80, 10}, {100, H - 20, 180, H - 10}, 0, FALSE},
        {"the lowest 5 px stay free", {0, 0, W, H}, {}, 0, FALSE, 0,
         {100, H - 100}, {80, 97}, {100, H - 197, 180, H - 100}, 0, FALSE},
        {"just above them it fits", {0, 0, W, H}, {}, 0, FALSE, 0,
         {100, H - 100}, {80, 95}, {100, H - 100, 180, H - 5}, 0, FALSE},
        {"a drop-down flips above its button", {0, 0, W, H}, {100, H - 60, 150, H - 40}, 2, FALSE, 0,
         {100, H - 40}, {80, 100}, {100, H - 160, 180, H - 60}, 2, FALSE},
        {"fitting neither way it is cut and scrolls", {0, 0, W, H}, {100, H / 2 - 10, 150, H / 2 + 10}, 2, FALSE, 0,
         {100, H / 2 + 10}, {80, H}, {100, 0, 180, H / 2 - 10}, 2, TRUE},
        {"with columns it becomes a side popup", {0, 0, W, H}, {100, H / 2 - 10, 150, H / 2 + 10}, 2, TRUE, 0,
         {100, H / 2 + 10}, {80, H}, {150, 0, 230, H}, 0, FALSE},
        {"at the right edge it opens left", {0, 0, W, H}, {W - 50, 100, W - 10, 120}, 0, FALSE, 0,
         {W - 10, 100}, {200, 50}, {W - 250, 100, W - 50, 150}, 1, FALSE},
        {"a maximum height cuts and scrolls", {0, 0, W, H}, {}, 0, FALSE, 200,
         {100, 100}, {80, 300}, {100, 100, 180, 300}, 0, TRUE},
    };
    for (const Case& c : cases) {
        // The guard lives for one iteration, so the old work area is back before the next case
        // sets its own.
        WorkArea workArea(c.rcWork);
        // A new popup is needed for each case because ComputePopupRect changes the popup's flags
        // and scrolling state as well as returning the rectangle.
        CKTKPopupBar popup{&commandBars};
        popup.SetExcludeRect(c.rcExclude);
        popup.SetPopupFlags(c.nFlags);
        popup.SetMultiColumn(c.bMultiColumn);
        popup.SetMaxHeight(c.nMaxHeight);
        const CRect rc = popup.ComputePopupRect(c.pt.x, c.pt.y, c.sz.cx, c.sz.cy);
        EXPECT_EQ(rc, c.rcExpected) << c.name << ": (" << rc.left << ", " << rc.top << ", " << rc.right << ", "
                                    << rc.bottom << ") on a screen of " << W << " x " << H;
        EXPECT_EQ(popup.GetPopupFlags(), c.nFlagsAfter) << c.name;
        EXPECT_EQ(popup.IsScrolling(), c.bScrolling) << c.name;
    }
}

TEST_F(PopupPlacementTest, TheCollectionsColumnOptionLetsATallDropDownTurnIntoColumns)
{
    WorkArea workArea({0, 0, W, H});
    for (const BOOL bColumns : {FALSE, TRUE}) {
        SCOPED_TRACE(bColumns ? "columns" : "no columns");
        // The option is set before the popup is constructed, and SetMultiColumn is not called, so
        // the columns can come only from the collection.
        commandBars.GetCommandBarsOptions()->bPopupColumns = bColumns;
        CKTKPopupBar popup{&commandBars};
        popup.SetExcludeRect({100, H / 2 - 10, 150, H / 2 + 10});
        popup.SetPopupFlags(2);
        const CRect rc = popup.ComputePopupRect(100, H / 2 + 10, 80, H);
        if (bColumns) {
            // A side popup from the work area's top, laid out again for
            // its height (an empty popup is far shorter).
            EXPECT_EQ(rc.TopLeft(), CPoint(150, 0));
            EXPECT_LT(rc.Height(), H / 2);
            EXPECT_EQ(popup.GetPopupFlags(), 0);
            EXPECT_FALSE(popup.IsScrolling());
        } else {
            // Neither side has room for the height H. Above the exclude rectangle there are H / 2
            // - 10 pixels, below it only H / 2 - 15 because of the 5 kept free, so the popup goes
            // above and is cut to that height.
            EXPECT_EQ(rc, CRect(100, 0, 180, H / 2 - 10));
            EXPECT_EQ(popup.GetPopupFlags(), 2);
            EXPECT_TRUE(popup.IsScrolling());
        }
    }
}

TEST_F(PopupPlacementTest, TheOpeningControlAndItsBarGiveTheDirection)
{
    struct Case {
        const char* name;
        BOOL bPopupParent;
        KTKBarPosition position;
        // This is set on the parent popup in every case but matters only where that popup is the
        // parent. The values are bits: 1 for left, 2 for down, and 3 for a drop-down aligned to
        // the right.
        int nParentFlags;
        KTKControlType controlType;
        int nExpected;
        DWORD dwParentBarFlags;
    } cases[] = {
        {"a tool bar at the top drops down", FALSE, ktkBarTop, 0, ktkControlPopup, 2, 0},
        {"a bar at the right opens left", FALSE, ktkBarRight, 0, ktkControlPopup, 1, 0},
        {"a bar at the left opens at the side", FALSE, ktkBarLeft, 0, ktkControlPopup, 0, 0},
        {"a combo box on a side tool bar drops down", FALSE, ktkBarLeft, 0, ktkControlComboBox, 2, 0},
        {"a combo box on a popup opens at the side", TRUE, ktkBarPopup, 0, ktkControlComboBox, 0, 0},
        {"a cascade opens at the side", TRUE, ktkBarPopup, 0, ktkControlPopup, 0, 0},
        {"a cascade that went left keeps going left", TRUE, ktkBarPopup, 1, ktkControlPopup, 1, 0},
        {"a right-aligned drop-down's popups open at the side", TRUE, ktkBarPopup, 3, ktkControlPopup, 0, 0},
        {"a popup of large buttons drops its popups down", TRUE, ktkBarPopup, 0, ktkControlPopup, 2,
         ktkBarFlagLargeButtons},
        {"large buttons on a left bar still open at the side", FALSE, ktkBarLeft, 0, ktkControlPopup, 0,
         ktkBarFlagLargeButtons},
    };
    for (const Case& c : cases) {
        CKTKPopupBar parentPopup{&commandBars};
        SiteTestBar parentBar{ktkBarTypeNormal, &commandBars};
        // Both parents exist in each case and one is picked. The cast gives the two arms a common
        // type, so the reference binds to the chosen object itself and not to a copy.
        CKTKCommandBar& parent = c.bPopupParent ? static_cast<CKTKCommandBar&>(parentPopup) : parentBar;
        parent.SetPosition(c.position);
        parent.SetFlags(c.dwParentBarFlags, 0);
        parentPopup.SetPopupFlags(c.nParentFlags);
        CKTKControl* pControl = parent.GetControls()->AddByType(c.controlType, 10);
        // No layout runs here, so the control gets its rectangle by hand. The checks below expect
        // exactly these numbers.
        pControl->SetRect(CRect(10, 20, 110, 40));

        CKTKPopupBar popup{&commandBars};
        popup.SetControlPopup(pControl);
        popup.ComputePopupDirection();
        EXPECT_EQ(popup.GetPopupFlags(), c.nExpected) << c.name;
        EXPECT_EQ(popup.GetExcludeRect(), CRect(10, 20, 110, 40)) << c.name;
        // A drop-down is anchored at the control's lower left corner, (10, 40). The others use the
        // upper right corner, (110, 20), even when they open to the left.
        EXPECT_EQ(popup.GetAnchorPoint(), c.nExpected & 2 ? CPoint(10, 40) : CPoint(110, 20)) << c.name;
        // The link to the control is cut while both still exist, before the popup and the parent
        // bars are destroyed at the end of the iteration.
        popup.SetControlPopup(nullptr);
    }
}

// The tests drive a popup with a real window through timer messages and selection, then read back
// the range of items shown, the two strips and each item's visibility.
class PopupScrollingTest : public BarSiteTest {
protected:
    ~PopupScrollingTest() override
    {
        popup.SetTrackingMode(FALSE);
        popup.DestroyWindow();
    }
    // Items of 20 px; a maximum height that shows five of them below the
    // top border with the scroll-down strip under them.
    void OpenScrolling(int nCount, int nItemHeight = 20)
    {
        for (int i = 0; i < nCount; i++)
            popup.GetControls()->AddControl(new FixedControl(CSize(80, nItemHeight)));
        const CRect rcBorders = popup.GetBorders();
        popup.SetMaxHeight(rcBorders.top + 5 * 20 + CKTKPopupBar::kScrollAreaHeight + rcBorders.bottom);
        // The height limit has to be in place before this call. The helper returns nothing because
        // the ASSERT macros can only be used in functions returning void.
        ASSERT_TRUE(popup.OpenPopupAt(100, 100));
        ASSERT_TRUE(popup.IsScrolling());
    }
    // The timer messages are sent directly, so each step has finished when SendMessage returns and
    // the tests wait for no real timer.
    void Tick(UINT_PTR nTimer, int nTimes)
    {
        for (int i = 0; i < nTimes; i++)
            popup.SendMessage(WM_TIMER, nTimer, 0);
    }
    int CountShown() const
    {
        int nShown = 0;
        for (int i = 0; i < popup.GetControls()->GetCount(); i++)
            nShown += popup.GetControls()->GetAt(i)->IsVisible() ? 1 : 0;
        return nShown;
    }

    CKTKPopupBar popup{&commandBars};
};

TEST_F(PopupScrollingTest, ScrollingStopsAtBothEnds)
{
    OpenScrolling(12);
    EXPECT_EQ(popup.GetFirstVisible(), 0);
    // The end is one past the last item shown: items 0 to 4 are visible, so it is 5.
    EXPECT_EQ(popup.GetLastVisibleEnd(), 5);
    EXPECT_TRUE(popup.GetScrollUp().rc.IsRectEmpty());
    EXPECT_FALSE(popup.GetScrollDown().rc.IsRectEmpty());
    EXPECT_EQ(CountShown(), 5);

    // Twenty ticks are more than twelve items need. The surplus ones must change nothing once the
    // end is reached, where the lower strip disappears.
    Tick(CKTKPopupBar::kScrollDownTimer, 20);
    EXPECT_EQ(popup.GetLastVisibleEnd(), 12);
    EXPECT_TRUE(popup.GetScrollDown().rc.IsRectEmpty());
    EXPECT_FALSE(popup.GetScrollUp().rc.IsRectEmpty());
    EXPECT_TRUE(popup.GetControls()->GetAt(11)->IsVisible());
    EXPECT_FALSE(popup.GetControls()->GetAt(0)->IsVisible());

    Tick(CKTKPopupBar::kScrollUpTimer, 20);
    EXPECT_EQ(popup.GetFirstVisible(), 0);
    EXPECT_TRUE(popup.GetScrollUp().rc.IsRectEmpty());
    EXPECT_TRUE(popup.GetControls()->GetAt(0)->IsVisible());
}

TEST_F(PopupScrollingTest, AStripNeverStandsForASingleItem)
{
    OpenScrolling(12);
    Tick(CKTKPopupBar::kScrollDownTimer, 20);
    // Up from the end until the second item is the first one shown: one
    // more step shows the first item without a strip.
    while (popup.GetFirstVisible() > 2)
        Tick(CKTKPopupBar::kScrollUpTimer, 1);
    // From 2, an ordinary step would give 1, and the upper strip would then hide item 0 alone. The
    // step goes on to 0 instead, where no strip is needed.
    Tick(CKTKPopupBar::kScrollUpTimer, 1);
    EXPECT_EQ(popup.GetFirstVisible(), 0);
    EXPECT_TRUE(popup.GetScrollUp().rc.IsRectEmpty());
}

TEST_F(PopupScrollingTest, OneTallItemFillsThePopup)
{
    // The item is 500 high, far above the limit set for five items of 20, yet there is no other
    // item to scroll to.
    OpenScrolling(1, 500);
    const CRect rcBorders = popup.GetBorders();
    CRect rcClient;
    popup.GetClientRect(&rcClient);
    EXPECT_EQ(popup.GetControls()->GetAt(0)->GetRect().top, rcBorders.top);
    // The item is cut to the space between the borders, so no room is lost to a strip.
    EXPECT_EQ(popup.GetControls()->GetAt(0)->GetRect().bottom, rcClient.bottom - rcBorders.bottom);
    EXPECT_TRUE(popup.GetControls()->GetAt(0)->IsVisible());
}

// A popup shorter than its borders and a strip leaves the item it shows no
// room: the item is as high as nothing, never less, also while the keys
// scroll and select with animation on.
TEST_F(PopupScrollingTest, AnItemWithoutRoomIsNoLowerThanNothing)
{
    popup.EnableAnimation(TRUE);
    for (int i = 0; i < 5; i++)
        popup.GetControls()->AddControl(new FixedControl(CSize(80, 20)));
    const CRect rcBorders = popup.GetBorders();
    // Ten pixels remain between the borders, half of what one item of 20 needs.
    popup.SetMaxHeight(rcBorders.top + 10 + rcBorders.bottom);
    ASSERT_TRUE(popup.OpenPopupAt(100, 100));
    ASSERT_TRUE(popup.IsScrolling());
    popup.UpdateWindow();
    // A height below zero means that an item's bottom lies above its top. The step's name goes
    // into the message because the same check runs after each action.
    auto expectNoneInverted = [&](const char* step) {
        for (int i = 0; i < popup.GetControls()->GetCount(); i++)
            EXPECT_GE(popup.GetControls()->GetAt(i)->GetRect().Height(), 0) << step << ", item " << i;
    };
    const AccessFaultWatch faults;
    Tick(CKTKPopupBar::kScrollDownTimer, 1);
    expectNoneInverted("scrolled down");
    for (const UINT nKey : {VK_DOWN, VK_DOWN, VK_UP, VK_END, VK_HOME}) {
        // The key goes straight to the keyboard handler, not through the message queue.
        // UpdateWindow then paints any pending area at once, so each intermediate state is also
        // drawn.
        KTKGetKeyboardManager()->OnKeyboardHook(nKey, 0);
        popup.UpdateWindow();
        expectNoneInverted("a key");
    }
    EXPECT_EQ(faults.GetCount(), 0);
}

TEST_F(PopupScrollingTest, SelectingAHiddenItemScrollsToIt)
{
    OpenScrolling(12);
    popup.SetSelected(9, 2);
    EXPECT_TRUE(popup.GetControls()->GetAt(9)->IsVisible());
    // Item 9 starts out hidden below the first five. The popup scrolls just far enough to make it
    // the last item shown, so the end is 10 and not 12.
    EXPECT_EQ(popup.GetLastVisibleEnd(), 10);
    // Item 1 now lies above the items shown, so this selection has to scroll the other way.
    popup.SetSelected(1, 2);
    EXPECT_TRUE(popup.GetControls()->GetAt(1)->IsVisible());
}

} // namespace
