// The ribbon's popups: a collapsed group's popup (its copy of the group
// and its height), where a minimized ribbon's tab popup goes, and the
// quick-access overflow popup's link to its ribbon.

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "ribbon_layout_fixture.h"
#include "tool_rect_at.h"
#include "toolkit/commandbars/CommandBarAnimation.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/HeldReference.h"
#include "toolkit/commandbars/KeyboardTip.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/foundation/MonitorHelper.h"
#include "toolkit/foundation/ToolTipContext.h"
#include "toolkit/foundation/ToolTipHelpers.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/ribbon/RibbonControlTab.h"
#include "toolkit/ribbon/RibbonPaintManager.h"
#include "toolkit/ribbon/RibbonGroup.h"
#include "toolkit/ribbon/RibbonGroupButtons.h"
#include "toolkit/ribbon/RibbonGroups.h"
#include "toolkit/ribbon/RibbonPopupToolBars.h"
#include "toolkit/ribbon/RibbonTab.h"
#include "toolkit/ribbon/RibbonTypes.h"
#include "UiTestSupport.h"

// A button that records the bar it ran from by a keyboard tip.
class TipSpyButton : public SizedButton {
    // The runtime class lets a copy be made as the same type without naming it, so the spy that
    // lands in a popup still records.
    DECLARE_DYNCREATE(TipSpyButton)

public:
    // The base version is not called: the tip does nothing except note the bar that holds this
    // instance, which tells a popup's copy from the control it was copied from.
    void ExecuteKeyboardTip() override { s_runFrom.push_back(GetParent()); }

    // Shared by all instances, because the control that runs is a copy the test has no pointer to.
    // It outlives a single test, so a fixture that reads it clears it first.
    static inline std::vector<CKTKCommandBar*> s_runFrom;
};

IMPLEMENT_DYNCREATE(TipSpyButton, SizedButton)

namespace {

constexpr ControlSpec L{Kind::Large};
constexpr ControlSpec S{Kind::Small};

// Releases a popup when the test ends.
struct PopupRef {
    // Takes over the reference that came with new and adds none of its own, so the popup must not
    // be released elsewhere as well.
    explicit PopupRef(CKTKPopupBar* p)
        : pBar(p)
    {
    }
    ~PopupRef() { pBar->InternalRelease(); }
    CKTKPopupBar* pBar;
};

// Base of the popup tests. It adds the unreduced width to the ribbon fixture, as the yardstick for
// a popup that shows its group wide.
class RibbonPopupsTest : public RibbonLayoutTest {
protected:
    // The width the group needs unreduced.
    int NaturalWidth(CKTKRibbonGroup* pGroup)
    {
        // Only the width is wanted here, so the layout that measuring began is ended without
        // reducing or placing the group.
        const int nWidth = Measure(pGroup);
        pGroup->EndLayout();
        return nWidth;
    }
};

TEST_F(RibbonPopupsTest, GroupPopupShowsTheCollapsedGroupWideAndSevenLowerThanTheRow)
{
    struct Case {
        const char* name;
        std::initializer_list<ControlSpec> controls;
    };
    const Case cases[] = {
        {"two small buttons", {S, S}},
        {"three large buttons", {L, L, L}},
        {"mixed", {L, S, S, S}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKTKRibbonGroup* pGroup = AddGroup(L"G", c.controls);
        // Taken before the group collapses; afterwards the group on the ribbon no longer has the
        // width that the popup is compared with.
        const int nWide = NaturalWidth(pGroup);
        // Collapsed on the ribbon: its controls hidden for lack of room.
        Measure(pGroup);
        pGroup->ReduceSize(3, 1000);
        // CalcSize is asked after the reduction, so the group is placed at its collapsed width.
        Place(pGroup, pGroup->CalcSize(&dc));
        ASSERT_TRUE(pGroup->IsReduced());

        // Opened from its popup button, as a click does.
        CKTKRibbonGroupControlPopup* pButton = pGroup->GetControlGroupPopup();
        ASSERT_TRUE(pButton->OnSetPopup(TRUE));
        // The bar is read only after OnSetPopup, since opening is what makes the popup. The cast
        // also proves its type.
        auto* pPopup = dynamic_cast<CKTKRibbonGroupPopupToolBar*>(pButton->GetCommandBar());
        ASSERT_NE(pPopup, nullptr);
        CKTKRibbonGroup* pShown = pPopup->GetShownGroup();
        ASSERT_NE(pShown, nullptr);
        // The source group stays on the ribbon while the shown group is a copy owned by the popup.
        // The copy must still lead back to the ribbon, although its parent bar is the popup.
        EXPECT_EQ(pPopup->GetSourceGroup(), pGroup);
        EXPECT_EQ(pShown->GetParentBar(), pPopup);
        EXPECT_EQ(pShown->GetRibbonBar(), pRibbon);
        EXPECT_EQ(KTKGetRibbonBar(pPopup), pRibbon);
        ASSERT_EQ(pShown->GetCount(), pGroup->GetCount());
        // Copies keep the order and the IDs of their sources; only the parent differs.
        for (int i = 0; i < pShown->GetCount(); ++i) {
            EXPECT_EQ(pShown->GetAt(i)->GetID(), pGroup->GetAt(i)->GetID());
            EXPECT_EQ(pShown->GetAt(i)->GetParent(), pPopup);
        }
        // The copies, the option and the popup button, nothing else.
        EXPECT_EQ(pPopup->GetControls()->GetCount(), pGroup->GetCount() + 2);

        CRect rcWindow;
        pPopup->GetWindowRect(&rcWindow);
        const CRect rcBorders = pPopup->GetBorders();
        EXPECT_EQ(rcWindow.Height(), pRibbon->GetGroupsHeight() - 7);
        // The borders lie outside the group: with 2 on the left and 3 on the right the window is 5
        // px wider than the unreduced group.
        EXPECT_EQ(rcWindow.Width(), rcBorders.left + rcBorders.right + nWide);
        // The bottom border has room for the group's caption, one pixel more than the painter's
        // caption height.
        EXPECT_EQ(rcBorders, CRect(2, 2, 3, TestRibbonPainter::kGroupCaptionHeight + 1));
        // The source is still collapsed at this point, so the copy must not take over its reduced
        // state or its hidden controls.
        EXPECT_FALSE(pShown->IsReduced());
        for (int i = 0; i < pShown->GetCount(); ++i)
            EXPECT_TRUE(pShown->GetAt(i)->IsVisible()) << i;
        // The copy has a popup button of its own, which has to stay hidden while the group is
        // shown wide.
        EXPECT_FALSE(pShown->GetControlGroupPopup()->IsVisible());
        EXPECT_TRUE(pPopup->GetFlags() & ktkBarFlagLargeButtons);
        EXPECT_EQ(pPopup->HitTestGroup(pShown->GetRect().CenterPoint()), pShown);
        EXPECT_EQ(pPopup->HitTestGroup(CPoint(-5, -5)), nullptr);
        // Closed before the groups are removed, because the popup refers to the group that goes
        // with them.
        pButton->OnSetPopup(FALSE);

        // Empties the tab so that the next case measures a group that stands alone. pGroup and
        // pButton are not to be used past this line.
        pTab->GetGroups()->RemoveAll();
    }
}

// The group popup has no scroll buttons: asking it to show them or to
// scroll a control into view does nothing.
TEST_F(RibbonPopupsTest, GroupPopupIgnoresTheScrollButtonsItHasNot)
{
    CKTKRibbonGroup* pGroup = AddGroup(L"G", {L, S});
    Place(pGroup, NaturalWidth(pGroup));
    // Made directly and never opened; the calls below have to be harmless on a popup in that state
    // too.
    PopupRef popup(new CKTKRibbonGroupPopupToolBar(pGroup));
    auto* pPopup = static_cast<CKTKRibbonGroupPopupToolBar*>(popup.pBar);
    CKTKRibbonScrollableBar* pScrollable = pPopup;
    // Counted first, so that a scroll button created by one of the four calls would show up as an
    // extra control.
    const int nControls = pPopup->GetControls()->GetCount();
    for (BOOL bLeft : {TRUE, FALSE})
        for (BOOL bShow : {TRUE, FALSE})
            pScrollable->ShowScrollButton(bLeft, bShow);
    // The rectangle lies wholly left of the row, from -50 to -10, so a bar that could scroll would
    // have a reason to move.
    pScrollable->EnsureVisible(pTab->GetGroups(), CRect(-50, 0, -10, 20));
    EXPECT_EQ(pScrollable->GetGroupsScrollPos(), 0);
    EXPECT_EQ(pPopup->GetControls()->GetCount(), nControls);
}

// Arrows inside both popups move by where controls lie, as on the ribbon:
// right goes to the control beside, not to the next one in the list.
TEST_F(RibbonPopupsTest, ArrowsInsideThePopupsMoveByPosition)
{
    // Two columns of three small buttons.
    CKTKRibbonGroup* pGroup = AddGroup(L"G", {S, S, S, S, S, S});
    // nFrom and nTo are positions within the group. The popup's own list holds other controls too,
    // so they are turned into its indexes with GetIndex.
    struct Move {
        const char* name;
        int nFrom;
        int nCode;
        int nTo;
    };
    // The columns hold controls 0, 1, 2 and 3, 4, 5. Right from 0 must therefore reach 3, where a
    // step through the list would reach 1; up from 4 reaches 3.
    const Move moves[] = {
        {"right to the column beside", 0, 9, 3},
        {"left back", 3, 8, 0},
        {"down the column", 0, 3, 1},
        {"up the column", 4, 2, 3},
    };
    // Shared by both popups. A failed ASSERT leaves only this lambda, so the caller still goes on
    // to close its popup.
    auto check = [&](CKTKPopupBar* pPopup, CKTKRibbonGroup* pShown) {
        ASSERT_NE(pShown, nullptr);
        ASSERT_EQ(pShown->GetCount(), 6);
        // Checks the layout the table counts on: control 3 starts no further left than where
        // control 0 ends, so the two are in different columns.
        ASSERT_LT(pShown->GetAt(0)->GetRect().right, pShown->GetAt(3)->GetRect().left + 1);
        for (const Move& m : moves) {
            SCOPED_TRACE(m.name);
            // Each move sets its own starting point, so one wrong move does not upset those after
            // it.
            pPopup->SetSelected(pShown->GetAt(m.nFrom)->GetIndex(), 2);
            pPopup->ProcessNavigationKey(m.nCode);
            EXPECT_EQ(pPopup->GetSelected(), pShown->GetAt(m.nTo)->GetIndex());
        }
    };
    {
        SCOPED_TRACE("group popup");
        Measure(pGroup);
        pGroup->ReduceSize(3, 1000);
        Place(pGroup, pGroup->CalcSize(&dc));
        ASSERT_TRUE(pGroup->IsReduced());
        CKTKRibbonGroupControlPopup* pButton = pGroup->GetControlGroupPopup();
        ASSERT_TRUE(pButton->OnSetPopup(TRUE));
        auto* pPopup = dynamic_cast<CKTKRibbonGroupPopupToolBar*>(pButton->GetCommandBar());
        ASSERT_NE(pPopup, nullptr);
        check(pPopup, pPopup->GetShownGroup());
        pButton->OnSetPopup(FALSE);
    }
    {
        SCOPED_TRACE("tab popup");
        // The block above left the group collapsed, and the tab popup is to show all six buttons.
        pGroup->SetReduced(FALSE);
        pRibbon->SetRibbonMinimized(TRUE);
        PopupRef popup(new CKTKRibbonTabPopupToolBar(pTab));
        auto* pPopup = static_cast<CKTKRibbonTabPopupToolBar*>(popup.pBar);
        pPopup->OpenPopup(pRibbon->GetControlTab());
        check(pPopup, pPopup->GetShownTab()->GetGroups()->GetAt(0));
        // Tracking ends while the popup is still held; PopupRef lets go of it only at the closing
        // brace, after the ribbon is restored.
        pPopup->SetTrackingMode(FALSE);
        pRibbon->SetRibbonMinimized(FALSE);
    }
}

TEST_F(RibbonPopupsTest, GroupPopupLeavesTheSourceGroupAsItWasWhenReleased)
{
    CKTKRibbonGroup* pGroup = AddGroup(L"G", {L, S});
    const int nRibbonControls = pRibbon->GetControls()->GetCount();
    // Held by a plain pointer because the release is the step under test and must come before the
    // last checks.
    auto* pPopup = new CKTKRibbonGroupPopupToolBar(pGroup);
    // The copies must go to the popup's control list alone; the ribbon's count may change neither
    // on making the popup nor on releasing it.
    EXPECT_EQ(pRibbon->GetControls()->GetCount(), nRibbonControls);
    pPopup->InternalRelease();
    EXPECT_EQ(pRibbon->GetControls()->GetCount(), nRibbonControls);
    EXPECT_EQ(pGroup->GetCount(), 2);
    EXPECT_EQ(pGroup->GetAt(0)->GetParent(), pRibbon);
}

// Each opening makes a new popup; the one before goes with the opening
// after it, and the last one with the group.
TEST_F(RibbonPopupsTest, GroupPopupButtonOpensANewCopyEachTime)
{
    CKTKRibbonGroup* pGroup = AddGroup(L"G", {L, S});
    CKTKRibbonGroupControlPopup* pButton = pGroup->GetControlGroupPopup();
    // Each entry adds a reference, so a popup can still be looked at after the button drops it.
    // IsLast then tells whether this entry is the only holder left.
    std::vector<std::unique_ptr<CKTKHeldReference>> opened;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        pButton->OnSetPopup(TRUE);
        auto* pPopup = dynamic_cast<CKTKRibbonGroupPopupToolBar*>(pButton->GetCommandBar());
        ASSERT_NE(pPopup, nullptr);
        // Checked after the new opening: no earlier popup in the first pass, one in the second and
        // two in the third.
        for (const auto& pEarlier : opened)
            EXPECT_TRUE(pEarlier->IsLast()) << "a popup opened before is still held";
        EXPECT_EQ(pPopup->GetSourceGroup(), pGroup);
        EXPECT_FALSE(pPopup->IsCustomizable());
        EXPECT_TRUE(pPopup->GetTrackingMode());
        opened.push_back(std::make_unique<CKTKHeldReference>(pPopup));
        // Closing ends the tracking but does not release the popup; the button keeps it until the
        // next opening.
        pButton->OnSetPopup(FALSE);
        EXPECT_FALSE(pPopup->GetTrackingMode());
        EXPECT_FALSE(opened.back()->IsLast()) << "the button let its popup go";
    }
    // Deleting the tab takes the group and its button along, so pGroup and pButton are dead from
    // here. The popup itself lives on through the entry in opened.
    pRibbon->GetControlTab()->DeleteItem(pTab->GetIndex());
    EXPECT_TRUE(opened.back()->IsLast()) << "the last popup outlived its group";
}

// Shows a collapsed group's button in a colour of its own while it is open
// (the test set has no picture of its states).
class OpenGroupButtonPainter : public TestRibbonPainter {
public:
    CSize DrawGroupPopupButton(CDC* pDC, CKTKControl* pButton, BOOL bDraw) override
    {
        const CSize sz = TestRibbonPainter::DrawGroupPopupButton(pDC, pButton, bDraw);
        // Filled after the base has drawn, so the colour covers the whole button. A call that only
        // measures paints nothing and returns the base's size.
        if (bDraw && pButton->GetPopuped())
            pDC->FillSolidRect(pButton->GetRect(), RGB(200, 30, 30));
        return sz;
    }
};

// A collapsed group's button and the tab strip of a minimized ribbon fade
// into their new state when their popup opens and when it closes.
TEST_F(RibbonPopupsTest, PopupButtonsFadeIntoTheirNewState)
{
    auto* pPainter = new OpenGroupButtonPainter;
    pRibbon->SetRibbonPaintManager(pPainter);
    // Gives up the creator's reference, which leaves the painter to the ribbon.
    pPainter->InternalRelease();
    CKTKRibbonGroup* pGroup = AddGroup(L"G", {L, S});
    struct Case {
        const char* name;
        BOOL bMinimized;
        CKTKControlPopup* pButton;
    };
    const Case cases[] = {
        {"a collapsed group's button", FALSE, pGroup->GetControlGroupPopup()},
        {"the tab strip", TRUE, pRibbon->GetControlTab()},
    };
    CKTKCommandBarAnimation* pAnimation = pRibbon->GetAnimation();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pRibbon->SetRibbonMinimized(c.bMinimized);
        frame.m_pCommandBars->RecalcFrameLayout();
        // Collapsed anew in each case, because the frame was laid out again just before.
        Measure(pGroup);
        pGroup->ReduceSize(3, 1000);
        Place(pGroup, pGroup->CalcSize(&dc));
        ASSERT_TRUE(c.pButton->IsVisible());
        for (BOOL bOpen : {TRUE, FALSE}) {
            // Starts each step from a settled picture: running fades are stopped and the current
            // state is painted at once, so that the one animation counted below comes from
            // OnSetPopup.
            pAnimation->StopAnimations();
            pRibbon->Redraw();
            pRibbon->UpdateWindow();
            ASSERT_EQ(pAnimation->GetAnimationCount(), 0);
            EXPECT_TRUE(c.pButton->OnSetPopup(bOpen)) << bOpen;
            EXPECT_EQ(pAnimation->GetAnimationCount(), 1) << bOpen;
        }
    }
    pAnimation->StopAnimations();
    pRibbon->SetRibbonMinimized(FALSE);
}

// Works on plain rectangles without the ribbon fixture, so the result does not depend on the
// monitor of the machine.
TEST(RibbonTabPopupPlace, StaysInTheWorkAreaAndOpensAboveWithoutRoomBelow)
{
    const CRect rcWork(0, 0, 1000, 700);
    // The tab row of the ribbon, on the screen.
    const int nHeight = 100;
    // rcRibbon gives the popup its left and right edges; rcExclude is the tab row it must not
    // cover, and gives the top or the bottom.
    struct Case {
        const char* name;
        CRect rcRibbon;
        CRect rcExclude;
        CRect rcExpected;
    };
    // A right edge of 1100 is cut to 1000 - 4 = 996, but one of exactly 1000 stays. On the left,
    // -50 becomes 0 and the right edge stays at 550. Below, 600 + 100 = 700 just fits; 601 + 100 =
    // 701 does not, so the popup ends at the row's top, 577, and starts at 477.
    const Case cases[] = {
        {"under the tab row, the ribbon's width", {100, 50, 700, 200}, {100, 80, 700, 104}, {100, 104, 700, 204}},
        {"ending at the work area's edge", {400, 50, 1000, 200}, {400, 80, 1000, 104}, {400, 104, 1000, 204}},
        {"past the right edge: 4 px left free", {500, 50, 1100, 200}, {500, 80, 1100, 104}, {500, 104, 996, 204}},
        {"left of the work area", {-50, 50, 550, 200}, {-50, 80, 550, 104}, {0, 104, 550, 204}},
        {"exactly room below", {100, 500, 700, 650}, {100, 576, 700, 600}, {100, 600, 700, 700}},
        {"no room below: above the tab row", {100, 500, 700, 650}, {100, 577, 700, 601}, {100, 477, 700, 577}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KTKPlaceTabPopup(c.rcRibbon, rcWork, c.rcExclude, nHeight), c.rcExpected);
    }
}

TEST_F(RibbonPopupsTest, MorePopupTakesItsRibbonAndThreePixelBorders)
{
    auto* pPopup = new CKTKRibbonBarMorePopupToolBar(pRibbon);
    PopupRef ref(pPopup);
    // The popup is never opened here: the link, the borders and the icon size have to be right
    // from construction on.
    EXPECT_EQ(KTKGetRibbonBar(pPopup), pRibbon);
    EXPECT_EQ(pPopup->GetCommandBars(), pRibbon->GetCommandBars());
    EXPECT_EQ(pPopup->GetBorders(), CRect(3, 3, 3, 3));
    EXPECT_EQ(pPopup->GetIconSize(), pRibbon->GetIconSize());
}

// The popups take the ribbon's sizes as they are now, and a large button
// in a group's popup shows the large icon as on the ribbon.
TEST_F(RibbonPopupsTest, PopupsFollowTheRibbonsSizes)
{
    CKTKRibbonGroup* pGroup = AddGroup(L"G", {L, S});
    Place(pGroup, NaturalWidth(pGroup));
    // All three are made before the sizes change. A popup that had merely copied the sizes when it
    // was made would fail the second case.
    PopupRef more(new CKTKRibbonBarMorePopupToolBar(pRibbon));
    PopupRef group(new CKTKRibbonGroupPopupToolBar(pGroup));
    PopupRef tab(new CKTKRibbonTabPopupToolBar(pTab));
    struct Case {
        const char* name;
        CSize szIcons;
        CSize szButtons;
    };
    const Case cases[] = {{"as made", CSize(0, 0), CSize(0, 0)}, {"changed", CSize(24, 24), CSize(30, 30)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pRibbon->SetIconSize(c.szIcons);
        pRibbon->SetButtonSize(c.szButtons);
        // Compared with what the ribbon reports rather than with the numbers set, so the case that
        // passes zeros holds as well.
        for (CKTKPopupBar* pPopup : {more.pBar, group.pBar, tab.pBar}) {
            EXPECT_EQ(pPopup->GetIconSize(), pRibbon->GetIconSize());
            EXPECT_EQ(pPopup->GetButtonSize(), pRibbon->GetButtonSize());
        }
    }
    pRibbon->SetIconSize(CSize(0, 0));
    pRibbon->SetButtonSize(CSize(0, 0));

    // A large button in the group's popup.
    CKTKControl* pLarge = static_cast<CKTKRibbonGroupPopupToolBar*>(group.pBar)->GetShownGroup()->GetAt(0);
    pLarge->SetStyle(ktkButtonIconAndCaptionBelow);
    EXPECT_EQ(group.pBar->GetPaintManager()->GetControlIconSize(pLarge), pRibbon->GetLargeIconSize(TRUE));
    // Keeps the check above meaningful: were both sizes equal, a popup that used the small icon
    // would pass too.
    EXPECT_GT(pRibbon->GetLargeIconSize(TRUE).cx, pRibbon->GetIconSize().cx);
}

// A tab popup that records each scroll step: when it came and where the
// row stood after it; it can end the held button's loop by itself.
class SpyTabPopup : public CKTKRibbonTabPopupToolBar {
public:
    using CKTKRibbonTabPopupToolBar::CKTKRibbonTabPopupToolBar;

    struct Step {
        ULONGLONG nTick;
        int nOffset;
    };

    // The base scrolls first, so the recorded offset is the one after the step. The quit is posted
    // once, at exactly the given count; the button-up is posted at its count and at each step
    // beyond it.
    void OnGroupsScroll(BOOL bScrollLeft) override
    {
        CKTKRibbonTabPopupToolBar::OnGroupsScroll(bScrollLeft);
        m_steps.push_back({::GetTickCount64(), GetShownTab()->GetGroups()->GetScrollOffset()});
        if (static_cast<int>(m_steps.size()) == m_nQuitAfter)
            ::PostQuitMessage(7);
        if (static_cast<int>(m_steps.size()) >= m_nReleaseAfter)
            ::PostMessageW(m_hWnd, WM_LBUTTONUP, 0, 0);
    }

    std::vector<Step> m_steps;
    // Lets a held button end after 12 steps even if a test sets no count of its own.
    int m_nReleaseAfter = 12;
    // No count of steps equals -1, so no quit is posted unless a test asks for one.
    int m_nQuitAfter = -1;
};

// A minimized ribbon whose one tab holds more groups than the popup's
// width shows.
class TabPopupTest : public RibbonPopupsTest {
protected:
    void SetUp() override
    {
        RibbonPopupsTest::SetUp();
        // The groups are added while the ribbon is still full size; it is minimized only once the
        // tab is complete.
        for (int i = 0; i < kGroups; ++i)
            AddGroup(L"G", {L});
        pRibbon->SetRibbonMinimized(TRUE);
    }

    void TearDown() override
    {
        BYTE keys[256];
        ::GetKeyboardState(keys);
        // Undoes HoldLeftButton. The key state belongs to the thread, not to the fixture, and
        // would otherwise carry over into the next test.
        keys[VK_LBUTTON] = 0;
        ::SetKeyboardState(keys);
        // Stays null in a test that lets the strip make its own popup; that one is not ours to
        // release.
        if (m_pPopup) {
            m_pPopup->SetTrackingMode(FALSE);
            m_pPopup->InternalRelease();
        }
    }

    SpyTabPopup* Open()
    {
        // The reference from new is kept for TearDown. Call Open once per test, as a second call
        // would overwrite the pointer.
        m_pPopup = new SpyTabPopup(pTab);
        m_pPopup->OpenPopup(pRibbon->GetControlTab());
        return m_pPopup;
    }

    static void HoldLeftButton()
    {
        BYTE keys[256];
        ::GetKeyboardState(keys);
        // The high bit marks a key as down. This changes only the state the thread sees, so no
        // real mouse input is needed.
        keys[VK_LBUTTON] = 0x80;
        ::SetKeyboardState(keys);
    }

    static constexpr int kGroups = 20;
    SpyTabPopup* m_pPopup = nullptr;
};

TEST_F(TabPopupTest, OpensUnderTheTabRowAsWideAsTheRibbon)
{
    SpyTabPopup* pPopup = Open();
    ASSERT_TRUE(pPopup->GetSafeHwnd());
    CRect rcPopup;
    pPopup->GetWindowRect(&rcPopup);
    CRect rcRibbon;
    pRibbon->GetWindowRect(&rcRibbon);
    CRect rcStrip = pRibbon->GetControlTab()->GetRect();
    // The strip's rectangle is in the ribbon's client coordinates, while the popup's window
    // rectangle is in screen coordinates.
    pRibbon->ClientToScreen(&rcStrip);
    EXPECT_EQ(rcPopup.left, rcRibbon.left);
    EXPECT_EQ(rcPopup.right, rcRibbon.right);
    // Under the exclude rectangle the strip gave it.
    EXPECT_EQ(rcPopup.top, pPopup->GetExcludeRect().bottom);
    EXPECT_NEAR(rcPopup.top, rcStrip.bottom, 1);
    EXPECT_EQ(rcPopup.Height(), pRibbon->GetGroupsHeight());
    EXPECT_EQ(pPopup->GetGroupsRect(), CRect(0, 0, rcRibbon.Width(), pRibbon->GetGroupsHeight()));
    EXPECT_EQ(KTKGetRibbonBar(pPopup), pRibbon);
    // Too many groups: the row scrolls to the right only.
    EXPECT_FALSE(pPopup->GetScrollButton(TRUE)->IsVisible());
    EXPECT_TRUE(pPopup->GetScrollButton(FALSE)->IsVisible());
}

TEST_F(TabPopupTest, OpensAboveTheTabRowNearTheBottomOfTheWorkArea)
{
    CRect rcFrame;
    frame.GetWindowRect(&rcFrame);
    const CRect rcWork = KTKGetMonitorHelper()->GetWorkArea(&rcFrame);
    // Puts the frame's top 120 px above the end of the work area, which leaves too little room
    // under the tab row. This has to happen before Open, since the place is chosen on opening.
    frame.SetWindowPos(nullptr, rcFrame.left, rcWork.bottom - 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SpyTabPopup* pPopup = Open();
    ASSERT_TRUE(pPopup->GetSafeHwnd());
    CRect rcPopup;
    pPopup->GetWindowRect(&rcPopup);
    // The mirror image of opening below: here the popup's bottom edge meets the top of the exclude
    // rectangle.
    EXPECT_EQ(rcPopup.bottom, pPopup->GetExcludeRect().top);
    EXPECT_EQ(rcPopup.Height(), pRibbon->GetGroupsHeight());
    EXPECT_LE(rcPopup.bottom, rcWork.bottom);
}

TEST_F(TabPopupTest, TheStripOpensItWhileTheRibbonIsMinimized)
{
    CKTKRibbonControlTab* pStrip = pRibbon->GetControlTab();
    pStrip->ShowGroupsPopup(FALSE);
    // The strip makes a plain tab popup, not the spy, so the test reaches it through the strip's
    // command bar.
    auto* pPopup = dynamic_cast<CKTKRibbonTabPopupToolBar*>(pStrip->GetCommandBar());
    ASSERT_NE(pPopup, nullptr);
    EXPECT_TRUE(pPopup->GetTrackingMode());
    EXPECT_EQ(pPopup->GetShownTab()->GetGroups()->GetCount(), kGroups);
    EXPECT_FALSE(pPopup->IsCustomizable());
    pRibbon->GetCommandBars()->ClosePopups();
    EXPECT_FALSE(pPopup->GetTrackingMode());
}

TEST_F(TabPopupTest, AHeldScrollButtonStepsAfterFourFifthsThenEveryTenthOfTheDoubleClickTime)
{
    // SetDoubleClickTime changes the setting for the whole session, so the old value is read first
    // and written back on the last line.
    const UINT nOldDoubleClick = ::GetDoubleClickTime();
    constexpr UINT kDoubleClick = 300;
    ::SetDoubleClickTime(kDoubleClick);
    SpyTabPopup* pPopup = Open();
    HoldLeftButton();

    // Right: four steps of 40 px, then the button comes up.
    pPopup->m_nReleaseAfter = 4;
    // OnClick runs the scroll loop itself and returns when the loop is over, so all steps are
    // recorded by the next line.
    pPopup->GetScrollButton(FALSE)->OnClick();
    ASSERT_EQ(pPopup->m_steps.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(pPopup->m_steps[i].nOffset, 40 * static_cast<int>(i + 1)) << i;
    const ULONGLONG nFirst = pPopup->m_steps[1].nTick - pPopup->m_steps[0].nTick;
    // Four fifths of 300 ms is 240 ms; 20 ms are allowed for the coarse tick count, which makes
    // the lower limit 220 ms. The upper limit is loose, 600 ms, for a busy machine.
    EXPECT_GE(nFirst, kDoubleClick * 4 / 5 - 20);
    EXPECT_LT(nFirst, kDoubleClick * 2);
    // A tenth is 30 ms, but up to 150 ms is accepted. That is still below the 220 ms asked of the
    // first wait, so the change of pace is proved.
    for (size_t i = 2; i < 4; ++i)
        EXPECT_LT(pPopup->m_steps[i].nTick - pPopup->m_steps[i - 1].nTick, kDoubleClick / 2) << i;
    // However the loop ends, it must leave neither a pressed button nor a mouse capture behind.
    EXPECT_FALSE(pPopup->GetScrollButton(FALSE)->GetPressed());
    EXPECT_NE(::GetCapture(), pPopup->GetSafeHwnd());
    EXPECT_TRUE(pPopup->GetScrollButton(TRUE)->IsVisible());

    // Left: the row runs back to 0, where the button hides and the loop
    // ends by itself.
    pPopup->m_steps.clear();
    // Four steps to the right left the row at 160, so the first step back records 120.
    pPopup->GetScrollButton(TRUE)->OnClick();
    std::vector<int> offsets;
    for (const auto& step : pPopup->m_steps)
        offsets.push_back(step.nOffset);
    EXPECT_EQ(offsets, (std::vector<int>{120, 80, 40, 0}));
    EXPECT_FALSE(pPopup->GetScrollButton(TRUE)->IsVisible());
    ::SetDoubleClickTime(nOldDoubleClick);
}

TEST_F(TabPopupTest, AQuitInsideTheScrollLoopEndsItAndIsPostedAgain)
{
    SpyTabPopup* pPopup = Open();
    HoldLeftButton();
    // The button-up would come only after 12 steps, so stopping at 2 shows that the quit ended the
    // loop.
    pPopup->m_nQuitAfter = 2;
    pPopup->GetScrollButton(FALSE)->OnClick();
    EXPECT_EQ(pPopup->m_steps.size(), 2u);
    MSG msg;
    // The scroll loop took the first quit off the queue, so one found here was posted again, with
    // its exit code 7 kept. Removing it also keeps it from ending a later message loop.
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_NE(::GetCapture(), pPopup->GetSafeHwnd());
}

TEST_F(TabPopupTest, WithoutTheLeftButtonDownAClickDoesNotScroll)
{
    SpyTabPopup* pPopup = Open();
    // HoldLeftButton is left out on purpose: the loop looks at the button before its first step,
    // so not even one step is made.
    pPopup->GetScrollButton(FALSE)->OnClick();
    EXPECT_TRUE(pPopup->m_steps.empty());
}

TEST_F(TabPopupTest, EnsureVisibleScrollsAControlOutFromUnderTheScrollButtons)
{
    SpyTabPopup* pPopup = Open();
    CKTKRibbonGroups* pGroups = pPopup->GetShownTab()->GetGroups();
    CKTKRibbonGroup* pLast = pGroups->GetAt(kGroups - 1);
    // The last group may be collapsed in the popup. Its control is then hidden and has no useful
    // place, so its popup button stands in.
    CKTKControl* pControl = pLast->GetAt(0)->IsVisible() ? pLast->GetAt(0) : pLast->GetControlGroupPopup();
    const int nRight = pPopup->GetGroupsRect().right;
    // Worked out before the scroll, which moves the control. The 12 px keep it clear of the scroll
    // button: a right edge at 1000 in a row that ends at 600 needs 1000 - 600 + 12 = 412.
    const int nExpected = pControl->GetRect().right - nRight + 12;
    pPopup->EnsureVisible(pControl);
    EXPECT_EQ(pPopup->GetGroupsScrollPos(), nExpected);

    CKTKControl* pFirst = pGroups->GetAt(0)->GetAt(0);
    pPopup->EnsureVisible(pFirst);
    // The first control brings the row all the way back to 0, not to an offset short of it, and
    // the popup and its groups must agree on that.
    EXPECT_EQ(pPopup->GetGroupsScrollPos(), 0);
    EXPECT_EQ(pGroups->GetScrollOffset(), 0);
}

// With tips of title and description a group control's tool names the
// popup's groups rectangle as its area; its tip stays at the control.
TEST_F(TabPopupTest, GroupControlToolsReferToTheGroupsRectangle)
{
    SpyTabPopup* pPopup = Open();
    CKTKControl* pControl = pPopup->GetShownTab()->GetGroups()->GetAt(0)->GetAt(0);
    ASSERT_TRUE(pControl->IsVisible());
    // Both texts are set, so the loop below changes one thing only: whether the context shows
    // title and description.
    pControl->SetTooltip(L"Tip");
    pControl->SetDescription(L"What it does");
    CKTKCommandBarsOptions* pOptions = frame.m_pCommandBars->GetCommandBarsOptions();
    const BOOL bPopupTips = pOptions->bShowPopupBarToolTips;
    pOptions->bShowPopupBarToolTips = TRUE;
    CKTKToolTipContext* pContext = frame.m_pCommandBars->GetToolTipContext();
    for (BOOL bTitles : {TRUE, FALSE}) {
        SCOPED_TRACE(bTitles);
        pContext->ShowTitleAndDescription(bTitles);
        const ToolRects rects = ToolRectsAt(pPopup, pControl->GetRect().CenterPoint(), KTK_TOOLINFO_EX_SIZE);
        EXPECT_EQ(rects.rcTool, pControl->GetRect());
        // Without titles the tool names no reference area and the rectangle stays empty; the
        // tool's own rectangle is the control's in both cases.
        EXPECT_EQ(rects.rcReference, bTitles ? pPopup->GetGroupsRect() : CRect());
    }
    pContext->ShowTitleAndDescription(FALSE);
    pOptions->bShowPopupBarToolTips = bPopupTips;
}

// A minimized ribbon whose groups hold a gallery and a spy button each:
// too wide for the popup, so some of them collapse there.
class TabPopupTipTest : public RibbonPopupsTest {
protected:
    void SetUp() override
    {
        RibbonPopupsTest::SetUp();
        for (int i = 0; i < 8; ++i) {
            CKTKRibbonGroup* pGroup = AddGroup(L"G", {{Kind::Gallery}});
            TipSpyButton spy;
            // IDs 900 to 907, one for each group, so that a copy in a popup can be matched with
            // its source.
            spy.SetID(900 + i);
            // The group keeps a copy, so the local spy may go at the end of each pass.
            pGroup->AddCopy(&spy);
        }
        pRibbon->SetRibbonMinimized(TRUE);
        TipSpyButton::s_runFrom.clear();
        m_pPopup = new CKTKRibbonTabPopupToolBar(pTab);
        m_pPopup->OpenPopup(pRibbon->GetControlTab());
    }

    void TearDown() override
    {
        // Closes group popups that a tip opened as well as the tab popup, before the fixture's own
        // reference goes.
        pRibbon->GetCommandBars()->ClosePopups();
        m_pPopup->InternalRelease();
    }

    // The first group of the popup collapsed (or not).
    CKTKRibbonGroup* FindGroup(BOOL bReduced) const
    {
        // Searches the copies shown in the popup, not the groups of pTab, because it is the
        // popup's width that decides which of them collapse.
        CKTKRibbonGroups* pGroups = m_pPopup->GetShownTab()->GetGroups();
        for (int i = 0; i < pGroups->GetCount(); ++i)
            if (pGroups->GetAt(i)->IsReduced() == bReduced)
                return pGroups->GetAt(i);
        // The callers assert that a group was found, as the outcome depends on how many fit.
        return nullptr;
    }

    void RunTip(CKTKControl* pControl, BOOL bVisible)
    {
        CKTKCommandBarKeyboardTip tip(pRibbon->GetCommandBars(), pControl, L"", CPoint(0, 0), 0, TRUE);
        // FALSE stands for a tip whose control is hidden inside a collapsed group, TRUE for one
        // whose control can be seen.
        tip.m_bVisible = bVisible;
        m_pPopup->OnKeyboardTip(&tip);
    }

    CKTKRibbonTabPopupToolBar* m_pPopup = nullptr;
};

TEST_F(TabPopupTipTest, ATipInsideACollapsedGroupOpensItsPopupAndRunsTheControlThere)
{
    CKTKRibbonGroup* pCollapsed = FindGroup(TRUE);
    ASSERT_NE(pCollapsed, nullptr);
    // The gallery is control 0 and the spy control 1.
    CKTKControl* pControl = pCollapsed->GetAt(1);
    // Compared for equality, so lack of room is the one reason the control is hidden.
    ASSERT_EQ(pControl->GetHideFlags(), static_cast<DWORD>(ktkRibbonHideNoRoom));
    RunTip(pControl, FALSE);

    auto* pGroupPopup = dynamic_cast<CKTKRibbonGroupPopupToolBar*>(pCollapsed->GetControlGroupPopup()->GetCommandBar());
    ASSERT_NE(pGroupPopup, nullptr);
    EXPECT_TRUE(pGroupPopup->GetTrackingMode());
    ASSERT_EQ(TipSpyButton::s_runFrom.size(), 1u);
    // The copy in the newly opened popup must run, not the hidden control the tip was made for.
    EXPECT_EQ(TipSpyButton::s_runFrom[0], pGroupPopup);
    EXPECT_EQ(pGroupPopup->GetShownGroup()->GetAt(1)->GetID(), pControl->GetID());
}

TEST_F(TabPopupTipTest, ATipOfAShownControlRunsItInPlace)
{
    CKTKRibbonGroup* pShown = FindGroup(FALSE);
    ASSERT_NE(pShown, nullptr);
    RunTip(pShown->GetAt(1), TRUE);
    ASSERT_EQ(TipSpyButton::s_runFrom.size(), 1u);
    EXPECT_EQ(TipSpyButton::s_runFrom[0], m_pPopup);
    // -1 means that no control of the tab popup has its popup open, so nothing was opened on the
    // way.
    EXPECT_EQ(m_pPopup->GetPopuped(), -1);
}

TEST_F(TabPopupTipTest, GroupsAreHighlightedOnlyWhileNoControlPopupIsOpen)
{
    ::SetForegroundWindow(frame.GetSafeHwnd());
    CKTKRibbonGroup* pShown = FindGroup(FALSE);
    CKTKRibbonGroup* pCollapsed = FindGroup(TRUE);
    ASSERT_TRUE(pShown && pCollapsed);
    const CPoint ptShown = pShown->GetRect().CenterPoint();
    // SendMessage returns after the popup has handled the move, so the highlight can be read at
    // once. The point is in the popup's client coordinates.
    auto moveTo = [&](CPoint pt) { m_pPopup->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y)); };
    CKTKRibbonPaintManager* pLook = pRibbon->GetRibbonPaintManager();

    struct Case {
        const char* name;
        BOOL bControlPopupOpen;
        BOOL bHotTracking;
        BOOL bHighlighted;
    };
    const Case cases[] = {
        {"nothing open", FALSE, TRUE, TRUE},
        {"a collapsed group's popup open", TRUE, TRUE, FALSE},
        {"the look does not hot-track groups", FALSE, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pLook->m_bHotTrackingGroups = c.bHotTracking;
        // Only marks the collapsed group's button as the one with an open popup; no second window
        // appears that could take the mouse.
        if (c.bControlPopupOpen)
            m_pPopup->SetPopupedControl(pCollapsed->GetControlGroupPopup()->GetIndex());
        moveTo(ptShown);
        EXPECT_EQ(m_pPopup->GetHighlightedGroup(), c.bHighlighted ? pShown : nullptr);
        EXPECT_EQ(pShown->IsHighlighted(), c.bHighlighted);
        // Leaving must clear the highlight in each case, and it gives the next case a clean start.
        m_pPopup->SendMessage(WM_MOUSELEAVE);
        EXPECT_EQ(m_pPopup->GetHighlightedGroup(), nullptr);
        // Both settings go back before the next case, since m_pPopup and the look are shared by
        // all three.
        m_pPopup->SetPopupedControl(-1);
        pLook->m_bHotTrackingGroups = TRUE;
    }
}

} // namespace
