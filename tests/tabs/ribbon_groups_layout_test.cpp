// The groups of one tab laid out in a row: what an exact fit, spare width
// and too little width do, where invisible groups leave gaps, in which
// order groups collapse, and when the row scrolls.

#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "ribbon_layout_fixture.h"
#include "toolkit/commandbars/ControlGallery.h"
#include "toolkit/ribbon/RibbonGroup.h"
#include "toolkit/ribbon/RibbonGroupButtons.h"
#include "toolkit/ribbon/RibbonGroups.h"
#include "toolkit/ribbon/RibbonTab.h"
#include "toolkit/ribbon/RibbonTypes.h"

namespace ribbon_groups_layout_test {

namespace {

constexpr ControlSpec L{Kind::Large};
constexpr ControlSpec S{Kind::Small};
constexpr ControlSpec G{Kind::Gallery};
// The row counts 7 px between two groups: the spacing of 2 and the 5 a
// group's rectangle adds to its width.
constexpr int kGap = 7;

class GroupsLayoutTest : public RibbonLayoutTest {
protected:
    // Lays the tab's groups out in a row of the given width after the
    // margins.
    void Layout(int nAvailable)
    {
        pTab->GetGroups()->CalcLayout(&dc, nAvailable + kMargins.left + kMargins.right, 0, &kMargins);
    }

    // The width a group needs unreduced.
    int NaturalWidth(CKTKRibbonGroup* pGroup)
    {
        const int nWidth = Measure(pGroup);
        pGroup->EndLayout();
        return nWidth;
    }

    BOOL IsScrollButtonShown(BOOL bLeft) const
    {
        return (pRibbon->GetScrollButton(bLeft)->GetHideFlags() & ktkRibbonHideScroll) == 0;
    }

    static inline const CRect kMargins{4, 30, 6, 0};
};

TEST_F(GroupsLayoutTest, TheRowFitsItsWidth)
{
    CKTKRibbonGroup* pLarge = AddGroup(L"A", {L, L, L});
    CKTKRibbonGroup* pGallery = AddGroup(L"B", {S, S, G});
    auto* pControl = static_cast<CKTKControlGallery*>(pGallery->GetAt(2));
    AddGalleryItems(pControl, 10, 30);
    const int nLarge = NaturalWidth(pLarge);
    const int nGallery = NaturalWidth(pGallery);
    const int nGalleryControl = pControl->GetSize(&dc).cx;
    const int nSum = nLarge + kGap + nGallery;

    struct Case {
        const char* name;
        int nAvailable;
        int nLargeStyle;
        // The gallery grows by whole items.
        int nGalleryGrowth;
    };
    const Case cases[] = {
        {"an exact fit changes nothing", nSum, ktkButtonIconAndCaptionBelow, 0},
        {"one pixel short: a column", nSum - 1, ktkButtonIconAndCaption, 0},
        {"less than an item spare", nSum + 29, ktkButtonIconAndCaptionBelow, 0},
        {"spare width to the gallery", nSum + 75, ktkButtonIconAndCaptionBelow, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layout(c.nAvailable);
        EXPECT_EQ(AutoStyle(pLarge, 0), c.nLargeStyle);
        EXPECT_EQ(pControl->GetRect().Width(), nGalleryControl + c.nGalleryGrowth);
        EXPECT_EQ(pLarge->GetRect().left, kMargins.left);
        EXPECT_EQ(pGallery->GetRect().left, pLarge->GetRect().right + 2);
        EXPECT_EQ(pLarge->GetRect().top, kMargins.top);
    }
}

TEST_F(GroupsLayoutTest, SpareWidthGoesToTheRightmostGroupsLastGallery)
{
    CKTKRibbonGroup* pLeft = AddGroup(L"A", {G});
    CKTKRibbonGroup* pRight = AddGroup(L"B", {G, G, S});
    std::vector<CKTKControlGallery*> galleries;
    for (CKTKControl* pControl : {pLeft->GetAt(0), pRight->GetAt(0), pRight->GetAt(1)}) {
        galleries.push_back(static_cast<CKTKControlGallery*>(pControl));
        AddGalleryItems(galleries.back(), 20, 10);
    }
    std::vector<int> widths;
    for (CKTKControlGallery* pGallery : galleries)
        widths.push_back(pGallery->GetSize(&dc).cx);
    const int nSum = NaturalWidth(pLeft) + kGap + NaturalWidth(pRight);

    Layout(nSum + 45);
    EXPECT_EQ(galleries[0]->GetRect().Width(), widths[0]);
    EXPECT_EQ(galleries[1]->GetRect().Width(), widths[1]);
    EXPECT_EQ(galleries[2]->GetRect().Width(), widths[2] + 40);

    // Full galleries take nothing more.
    Layout(nSum + 1000);
    EXPECT_EQ(galleries[2]->GetRect().Width(), 20 * 10);
    EXPECT_EQ(galleries[1]->GetRect().Width(), widths[1]);
}

TEST_F(GroupsLayoutTest, InvisibleGroupsTakeNoRoomButTheGap)
{
    CKTKRibbonGroup* pFirst = AddGroup(L"A", {L, L, L});
    CKTKRibbonGroup* pHidden = AddGroup(L"B", {L, L, L});
    CKTKRibbonGroup* pLast = AddGroup(L"C", {L, L, L});
    pHidden->SetVisible(FALSE);
    const int nWidth = NaturalWidth(pFirst);

    Layout(1000);
    EXPECT_EQ(pLast->GetRect().left, pFirst->GetRect().left + nWidth + kGap);
    EXPECT_EQ(pHidden->GetRect(), CRect());

    // A visible group followed only by invisible ones still counts its gap.
    pLast->SetVisible(FALSE);
    struct Case {
        const char* name;
        int nAvailable;
        int nStyle;
    };
    const Case cases[] = {
        {"room for the gap", nWidth + kGap, ktkButtonIconAndCaptionBelow},
        {"one pixel less", nWidth + kGap - 1, ktkButtonIconAndCaption},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layout(c.nAvailable);
        EXPECT_EQ(AutoStyle(pFirst, 2), c.nStyle);
        EXPECT_EQ(AutoStyle(pHidden, 2), ktkButtonAutomatic);
    }
}

TEST_F(GroupsLayoutTest, EveryGroupReducesALevelBeforeAnyCollapses)
{
    CKTKRibbonGroup* pLarge = AddGroup(L"A", {L, L, L});
    CKTKRibbonGroup* pMiddle = AddGroup(L"B", {S, S});
    CKTKRibbonGroup* pRight = AddGroup(L"C", {S, S});
    const int nSmall = NaturalWidth(pMiddle);
    const int nCollapsed = pRight->GetControlGroupPopup()->GetSize(&dc).cx - 5;
    const int nColumn = 2 + SizedButton::kSmallWidth + 2;

    struct Case {
        const char* name;
        int nAvailable;
        int nLargeStyle;
        std::vector<BOOL> reduced;
    };
    const Case cases[] = {
        {"large buttons first", nColumn + 2 * (kGap + nSmall), ktkButtonIconAndCaption, {FALSE, FALSE, FALSE}},
        {"then the rightmost collapses", nColumn + 2 * kGap + nSmall + nCollapsed, ktkButtonIconAndCaption,
         {FALSE, FALSE, TRUE}},
        {"then the next", nColumn + 2 * kGap + 2 * nCollapsed, ktkButtonIconAndCaption, {FALSE, TRUE, TRUE}},
        {"the column last", nCollapsed + 2 * kGap + 2 * nCollapsed, ktkButtonIconAndCaption, {TRUE, TRUE, TRUE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layout(c.nAvailable);
        EXPECT_EQ(AutoStyle(pLarge, 0), c.nLargeStyle);
        EXPECT_EQ((std::vector<BOOL>{pLarge->IsReduced(), pMiddle->IsReduced(), pRight->IsReduced()}), c.reduced);
        EXPECT_FALSE(IsScrollButtonShown(FALSE));
    }
}

TEST_F(GroupsLayoutTest, ARowTooWideWhenCollapsedScrolls)
{
    constexpr int nGroups = 5;
    std::vector<CKTKRibbonGroup*> groups;
    for (int i = 0; i < nGroups; ++i)
        groups.push_back(AddGroup(L"G", {S, S}));
    const int nCollapsed = groups[0]->GetControlGroupPopup()->GetSize(&dc).cx - 5;
    const int nTotal = nGroups * (nCollapsed + kGap) - kGap;
    constexpr int nAvailable = 100;
    ASSERT_GT(nTotal, nAvailable);

    struct Case {
        const char* name;
        int nScrollPos;
        int nOffset;
        BOOL bLeft;
        BOOL bRight;
    };
    const Case cases[] = {
        {"at the start", 0, 0, FALSE, TRUE},
        {"in the middle", 50, 50, TRUE, TRUE},
        {"past the end", 10000, nTotal - nAvailable, TRUE, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pRibbon->SetGroupsScrollPos(c.nScrollPos);
        Layout(nAvailable);
        EXPECT_EQ(pTab->GetGroups()->GetScrollOffset(), c.nOffset);
        EXPECT_EQ(IsScrollButtonShown(TRUE), c.bLeft);
        EXPECT_EQ(IsScrollButtonShown(FALSE), c.bRight);
        // A shown button covers 12 pixels at its end of the group row.
        const CRect rcRow = pRibbon->GetGroupsRect();
        if (c.bLeft) {
            EXPECT_EQ(pRibbon->GetScrollButton(TRUE)->GetRect(),
                      CRect(rcRow.left - 1, rcRow.top, rcRow.left + 12, rcRow.bottom));
        }
        if (c.bRight) {
            EXPECT_EQ(pRibbon->GetScrollButton(FALSE)->GetRect(),
                      CRect(rcRow.right - 12, rcRow.top, rcRow.right + 1, rcRow.bottom));
        }
        EXPECT_EQ(groups[0]->GetRect().left, kMargins.left - c.nOffset);
        for (CKTKRibbonGroup* pGroup : groups)
            EXPECT_TRUE(pGroup->IsReduced());
    }

    // A row that fits again scrolls back, and a tab without groups needs
    // no scroll buttons.
    Layout(nTotal);
    EXPECT_EQ(pTab->GetGroups()->GetScrollOffset(), 0);
    EXPECT_FALSE(IsScrollButtonShown(TRUE));
    EXPECT_FALSE(IsScrollButtonShown(FALSE));
    Layout(nAvailable);
    pTab = pRibbon->AddTab(L"Empty", 2);
    Layout(nAvailable);
    EXPECT_FALSE(IsScrollButtonShown(TRUE));
    EXPECT_FALSE(IsScrollButtonShown(FALSE));
}

TEST_F(GroupsLayoutTest, TheRibbonShrinksGroupByGroupAsItsFrameNarrows)
{
    // Four groups of 64 px need 277 px with their gaps; the row has the
    // client width less 12.
    std::vector<CKTKRibbonGroup*> groups;
    for (int i = 0; i < 4; ++i)
        groups.push_back(AddGroup(L"G", {S, S}));
    struct Case {
        int nWidth;
        size_t nCollapsed;
    };
    const Case cases[] = {{600, 0}, {289, 0}, {280, 1}, {260, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nWidth);
        CRect rcWindow(0, 0, c.nWidth, 400);
        ::AdjustWindowRectEx(&rcWindow, WS_OVERLAPPEDWINDOW, FALSE, 0);
        frame.SetWindowPos(nullptr, 0, 0, rcWindow.Width(), rcWindow.Height(), SWP_NOMOVE | SWP_NOZORDER);
        // The rightmost groups collapse first.
        for (size_t i = 0; i < groups.size(); ++i)
            EXPECT_EQ(groups[i]->IsReduced(), i + c.nCollapsed >= groups.size()) << i;
        EXPECT_LE(groups.back()->GetRect().right, c.nWidth);
    }
}

} // namespace

} // namespace ribbon_groups_layout_test
