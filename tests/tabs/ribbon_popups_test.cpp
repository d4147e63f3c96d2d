// The ribbon's popups: a collapsed group's popup (its copy of the group
// and its height), where a minimized ribbon's tab popup goes, and the
// quick-access overflow popup's link to its ribbon.

#include <gtest/gtest.h>

#include <windows.h>

#include "ribbon_layout_fixture.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/ribbon/RibbonGroup.h"
#include "toolkit/ribbon/RibbonGroupButtons.h"
#include "toolkit/ribbon/RibbonGroups.h"
#include "toolkit/ribbon/RibbonPopupToolBars.h"
#include "toolkit/ribbon/RibbonTab.h"
#include "toolkit/ribbon/RibbonTypes.h"

namespace {

constexpr ControlSpec L{Kind::Large};
constexpr ControlSpec S{Kind::Small};

// Releases a popup when the test ends.
struct PopupRef {
    explicit PopupRef(CKTKPopupBar* p)
        : pBar(p)
    {
    }
    ~PopupRef() { pBar->InternalRelease(); }
    CKTKPopupBar* pBar;
};

class RibbonPopupsTest : public RibbonLayoutTest {
protected:
    // The width the group needs unreduced.
    int NaturalWidth(CKTKRibbonGroup* pGroup)
    {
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
        const int nWide = NaturalWidth(pGroup);
        // Collapsed on the ribbon: its controls hidden for lack of room.
        Measure(pGroup);
        pGroup->ReduceSize(3, 1000);
        Place(pGroup, pGroup->CalcSize(&dc));
        ASSERT_TRUE(pGroup->IsReduced());

        // Opened from its popup button, as a click does.
        CKTKRibbonGroupControlPopup* pButton = pGroup->GetControlGroupPopup();
        ASSERT_TRUE(pButton->OnSetPopup(TRUE));
        auto* pPopup = dynamic_cast<CKTKRibbonGroupPopupToolBar*>(pButton->GetCommandBar());
        ASSERT_NE(pPopup, nullptr);
        CKTKRibbonGroup* pShown = pPopup->GetShownGroup();
        ASSERT_NE(pShown, nullptr);
        EXPECT_EQ(pPopup->GetSourceGroup(), pGroup);
        EXPECT_EQ(pShown->GetParentBar(), pPopup);
        EXPECT_EQ(pShown->GetRibbonBar(), pRibbon);
        EXPECT_EQ(KTKGetRibbonBar(pPopup), pRibbon);
        ASSERT_EQ(pShown->GetCount(), pGroup->GetCount());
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
        EXPECT_EQ(rcWindow.Width(), rcBorders.left + rcBorders.right + nWide);
        EXPECT_EQ(rcBorders, CRect(2, 2, 3, TestRibbonPainter::kGroupCaptionHeight + 1));
        EXPECT_FALSE(pShown->IsReduced());
        for (int i = 0; i < pShown->GetCount(); ++i)
            EXPECT_TRUE(pShown->GetAt(i)->IsVisible()) << i;
        EXPECT_FALSE(pShown->GetControlGroupPopup()->IsVisible());
        EXPECT_TRUE(pPopup->GetFlags() & ktkBarFlagLargeButtons);
        EXPECT_EQ(pPopup->HitTestGroup(pShown->GetRect().CenterPoint()), pShown);
        EXPECT_EQ(pPopup->HitTestGroup(CPoint(-5, -5)), nullptr);
        pButton->OnSetPopup(FALSE);

        pTab->GetGroups()->RemoveAll();
    }
}

TEST_F(RibbonPopupsTest, GroupPopupLeavesTheSourceGroupAsItWasWhenReleased)
{
    CKTKRibbonGroup* pGroup = AddGroup(L"G", {L, S});
    const int nRibbonControls = pRibbon->GetControls()->GetCount();
    auto* pPopup = new CKTKRibbonGroupPopupToolBar(pGroup);
    EXPECT_EQ(pRibbon->GetControls()->GetCount(), nRibbonControls);
    pPopup->InternalRelease();
    EXPECT_EQ(pRibbon->GetControls()->GetCount(), nRibbonControls);
    EXPECT_EQ(pGroup->GetCount(), 2);
    EXPECT_EQ(pGroup->GetAt(0)->GetParent(), pRibbon);
}

TEST_F(RibbonPopupsTest, GroupPopupButtonOpensANewCopyEachTime)
{
    CKTKRibbonGroup* pGroup = AddGroup(L"G", {L, S});
    CKTKRibbonGroupControlPopup* pButton = pGroup->GetControlGroupPopup();
    pButton->OnSetPopup(TRUE);
    auto* pFirst = dynamic_cast<CKTKRibbonGroupPopupToolBar*>(pButton->GetCommandBar());
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->GetSourceGroup(), pGroup);
    EXPECT_FALSE(pFirst->IsCustomizable());
    EXPECT_TRUE(pFirst->GetTrackingMode());
    pButton->OnSetPopup(FALSE);
    EXPECT_FALSE(pFirst->GetTrackingMode());
    pButton->OnSetPopup(TRUE);
    EXPECT_TRUE(pButton->GetCommandBar()->GetTrackingMode());
    pButton->OnSetPopup(FALSE);
}

TEST(RibbonTabPopupPlace, StaysInTheWorkAreaAndOpensAboveWithoutRoomBelow)
{
    const CRect rcWork(0, 0, 1000, 700);
    // The tab row of the ribbon, on the screen.
    const int nHeight = 100;
    struct Case {
        const char* name;
        CRect rcRibbon;
        CRect rcExclude;
        CRect rcExpected;
    };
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
    EXPECT_EQ(KTKGetRibbonBar(pPopup), pRibbon);
    EXPECT_EQ(pPopup->GetCommandBars(), pRibbon->GetCommandBars());
    EXPECT_EQ(pPopup->GetBorders(), CRect(3, 3, 3, 3));
    EXPECT_EQ(pPopup->GetIconSize(), pRibbon->GetIconSize());
}

} // namespace
