// One ribbon group's layout: the reduction steps of each level and what
// they change, the columns and rows the controls end up in, centring, the
// collapsed group and the caption that is wider than the controls.
// Groups are 96 high with captions of 20, so a column holds three small
// buttons.

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <vector>

#include "ribbon_layout_fixture.h"
#include "toolkit/commandbars/CommandBarTypes.h"
#include "toolkit/commandbars/ControlEdit.h"
#include "toolkit/ribbon/RibbonGroup.h"
#include "toolkit/ribbon/RibbonGroupButtons.h"
#include "toolkit/ribbon/RibbonTypes.h"

namespace {

constexpr ControlSpec L{Kind::Large};
constexpr ControlSpec S{Kind::Small};
constexpr ControlSpec G{Kind::Gallery};
constexpr ControlSpec LMark{Kind::Large, TRUE};
constexpr int kGroupsHeight = 96;
constexpr int kCaption = TestRibbonPainter::kGroupCaptionHeight;

std::vector<int> AutoStyles(const CKTKRibbonGroup* pGroup)
{
    std::vector<int> styles;
    for (int i = 0; i < pGroup->GetCount(); ++i)
        styles.push_back(AutoStyle(pGroup, i));
    return styles;
}

using GroupLayoutTest = RibbonLayoutTest;

TEST_F(GroupLayoutTest, TheMeasuresTheLayoutReads)
{
    // The cases below assume these.
    EXPECT_EQ(pRibbon->GetGroupsHeight(), kGroupsHeight);
    EXPECT_EQ(pRibbon->GetButtonSize().cy, 22);
}

TEST_F(GroupLayoutTest, EachLevelMakesOneStep)
{
    struct Case {
        const char* name;
        std::initializer_list<ControlSpec> controls;
        int nLevel;
        BOOL bChanged;
        std::vector<int> styles;
        int nAllowReduce = 4;
    };
    const Case cases[] = {
        {"three large buttons become one column", {L, L, L}, 0, TRUE, {3, 3, 3}},
        {"two large buttons stay", {L, L}, 0, FALSE, {4, 4}},
        {"a run stops at a group mark", {L, L, LMark, L}, 0, FALSE, {4, 4, 4, 4}},
        {"the run's first item may start a group", {L, LMark, L, L}, 0, TRUE, {4, 3, 3, 3}},
        {"the last run goes first", {L, L, L, L}, 0, TRUE, {4, 3, 3, 3}},
        {"a gallery breaks a run", {L, G, L, L}, 0, FALSE, {4, 0, 4, 4}},
        {"no reduction allowed", {L, L, L}, 0, FALSE, {4, 4, 4}, 0},
        {"a mixed column with a large button", {S, L, S}, 1, TRUE, {3, 3, 3}},
        {"no large button, no mixed column", {S, S, S, S}, 1, FALSE, {3, 3, 3, 3}},
        {"mixed columns not allowed", {S, L, S}, 1, FALSE, {3, 4, 3}, 1},
        {"three small buttons keep their captions", {S, S, S}, 2, FALSE, {3, 3, 3}},
        {"a full column loses its captions", {S, S, S, S}, 2, TRUE, {2, 2, 2, 3}},
        {"the last gallery becomes a large button", {S, G, S, G}, 2, TRUE, {3, 0, 3, 4}},
        {"captions kept when not allowed", {S, S, S, S}, 2, FALSE, {3, 3, 3, 3}, 2},
        {"two controls collapse", {S, S}, 3, TRUE, {3, 3}},
        {"a single control never collapses", {S}, 3, FALSE, {3}},
        {"collapsing not allowed", {S, S}, 3, FALSE, {3, 3}, 3},
        {"no such level", {L, L, L}, 4, FALSE, {4, 4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKTKRibbonGroup* pGroup = AddGroup(L"G", c.controls);
        pGroup->SetAllowReduce(c.nAllowReduce);
        Measure(pGroup);
        EXPECT_EQ(pGroup->ReduceSize(c.nLevel, 10), c.bChanged);
        EXPECT_EQ(AutoStyles(pGroup), c.styles);
        EXPECT_EQ(pGroup->IsReduced(), c.nLevel == 3 && c.bChanged);
        Place(pGroup, pGroup->CalcSize(&dc));
        EXPECT_EQ(pGroup->GetLayoutInfo(), nullptr);
    }
}

TEST_F(GroupLayoutTest, LargeButtonsStackIntoOneColumn)
{
    CKTKRibbonGroup* pGroup = AddGroup(L"G", {L, L, L});
    const int nLarge = SizedButton::kLarge.cx;
    EXPECT_EQ(Measure(pGroup), 2 + 3 * nLarge + 2);
    ASSERT_TRUE(pGroup->ReduceSize(0, 50));
    const int nWidth = pGroup->CalcSize(&dc);
    EXPECT_EQ(nWidth, 2 + SizedButton::kSmallWidth + 2);
    Place(pGroup, nWidth);

    // Columns start 2 px into the content, which starts 2 px into the group.
    const int x = kOrigin.x + 4;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const int y = kOrigin.y + 2 + i * SizedButton::kSmallHeight;
        EXPECT_EQ(pGroup->GetAt(i)->GetRect(), CRect(x, y, x + SizedButton::kSmallWidth, y + 22));
        EXPECT_EQ(pGroup->GetAt(i)->GetRowRect(),
                  CRect(kOrigin.x, kOrigin.y, kOrigin.x + nWidth, kOrigin.y + kGroupsHeight - 7 - kCaption));
        EXPECT_EQ(pGroup->GetAt(i)->GetWrap(), i == 0);
    }
    EXPECT_EQ(pGroup->GetRect(),
              CRect(kOrigin.x, kOrigin.y, kOrigin.x + nWidth + 5, kOrigin.y + kGroupsHeight - 7));
}

TEST_F(GroupLayoutTest, AWiderCaptionOnlyShrinksAndNeverCollapses)
{
    const wchar_t* pszCaption = L"A caption much wider than its controls";
    struct Case {
        const char* name;
        ControlSpec control;
        int nExcess;
        BOOL bShrinks;
    };
    const Case cases[] = {
        {"shrinks by the excess", S, 10, TRUE},
        {"down to the controls", S, 1000, TRUE},
        {"controls of 16 or less keep it whole", {Kind::Small, FALSE, 0, 0, 12}, 10, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKTKRibbonGroup* pGroup = AddGroup(pszCaption, {c.control, c.control});
        const int nCaptionWidth = Measure(pGroup);
        const int nControls = pGroup->GetLayoutInfo()->nWidth;
        ASSERT_GT(nCaptionWidth, nControls + 10);
        for (int nLevel : {0, 1, 3})
            EXPECT_FALSE(pGroup->ReduceSize(nLevel, c.nExcess)) << nLevel;
        EXPECT_EQ(pGroup->ReduceSize(2, c.nExcess), c.bShrinks);
        const int nExpected = c.bShrinks ? std::max(nCaptionWidth - c.nExcess, nControls) : nCaptionWidth;
        EXPECT_EQ(pGroup->CalcSize(&dc), nExpected);
        EXPECT_FALSE(pGroup->IsReduced());
        Place(pGroup, nExpected);
    }
}

TEST_F(GroupLayoutTest, ACollapsedGroupIsItsPopupButton)
{
    CKTKRibbonGroup* pGroup = AddGroup(L"G", {S, S});
    pGroup->ShowOptionButton(TRUE);
    const int nPopup = pGroup->GetControlGroupPopup()->GetSize(&dc).cx;
    Measure(pGroup);
    ASSERT_TRUE(pGroup->ReduceSize(3, 10));
    const int nWidth = pGroup->CalcSize(&dc);
    EXPECT_EQ(nWidth, nPopup - 5);
    Place(pGroup, nWidth);

    EXPECT_EQ(pGroup->GetRect().Width(), nPopup);
    EXPECT_EQ(pGroup->GetControlGroupPopup()->GetRect(), pGroup->GetRect());
    EXPECT_TRUE(pGroup->GetControlGroupPopup()->IsVisible());
    EXPECT_FALSE(pGroup->GetControlGroupOption()->IsVisible());
    for (int i = 0; i < pGroup->GetCount(); ++i)
        EXPECT_EQ(pGroup->GetAt(i)->GetHideFlags(), static_cast<DWORD>(ktkRibbonHideNoRoom)) << i;

    // The next pass with room opens it again, and the ribbon updates the
    // controls' states.
    pRibbon->SetGroupReducedChanged(FALSE);
    Place(pGroup, Measure(pGroup));
    EXPECT_FALSE(pGroup->IsReduced());
    EXPECT_TRUE(pRibbon->IsGroupReducedChanged());
    EXPECT_FALSE(pGroup->GetControlGroupPopup()->IsVisible());
    EXPECT_TRUE(pGroup->GetControlGroupOption()->IsVisible());
    for (int i = 0; i < pGroup->GetCount(); ++i)
        EXPECT_TRUE(pGroup->GetAt(i)->IsVisible()) << i;
}

TEST_F(GroupLayoutTest, AnEmptyGroupKeepsItsPreviousReduction)
{
    CKTKRibbonGroup* pCollapsed = AddGroup(L"G", {S, S});
    CKTKRibbonGroup* pGrouped = AddGroup(L"H", {S, S});
    pGrouped->SetControlsGrouping(TRUE);
    Measure(pCollapsed);
    ASSERT_TRUE(pCollapsed->ReduceSize(3, 10));
    Place(pCollapsed, pCollapsed->CalcSize(&dc));
    Measure(pGrouped);
    ASSERT_TRUE(pGrouped->ReduceSize(1, 10));
    Place(pGrouped, pGrouped->CalcSize(&dc));

    for (CKTKRibbonGroup* pGroup : {pCollapsed, pGrouped})
        for (int i = 0; i < pGroup->GetCount(); ++i)
            pGroup->GetAt(i)->SetVisible(FALSE);
    Measure(pCollapsed);
    Measure(pGrouped);
    EXPECT_EQ(pCollapsed->GetLayoutInfo()->nCount, 0);
    EXPECT_TRUE(pCollapsed->IsReduced());
    EXPECT_EQ(pGrouped->GetGroupedRows(), 3);

    // With a control again both start afresh.
    for (CKTKRibbonGroup* pGroup : {pCollapsed, pGrouped}) {
        pGroup->EndLayout();
        pGroup->GetAt(0)->SetVisible(TRUE);
        Measure(pGroup);
        pGroup->EndLayout();
    }
    EXPECT_FALSE(pCollapsed->IsReduced());
    EXPECT_EQ(pGrouped->GetGroupedRows(), 2);
}

TEST_F(GroupLayoutTest, ControlsCentreUnderAWideCaption)
{
    const wchar_t* pszCaption = L"A caption much wider than its controls";
    for (BOOL bCentering : {FALSE, TRUE}) {
        SCOPED_TRACE(bCentering ? "centred" : "at the left");
        CKTKRibbonGroup* pGroup = AddGroup(pszCaption, {S});
        pGroup->SetControlsCentering(bCentering);
        const int nWidth = Measure(pGroup);
        const int nControls = pGroup->GetLayoutInfo()->nWidth;
        Place(pGroup, nWidth);
        const int nIndent = (bCentering ? (nWidth - nControls) / 2 + 2 : 2) + 2;
        EXPECT_EQ(pGroup->GetAt(0)->GetRect().left, kOrigin.x + nIndent);
    }
}

// The tops of a column's items, from the group's top.
std::vector<int> Tops(const CKTKRibbonGroup* pGroup)
{
    std::vector<int> tops;
    for (int i = 0; i < pGroup->GetCount(); ++i)
        tops.push_back(pGroup->GetAt(i)->GetRect().top - pGroup->GetRect().top);

    return tops;
}

TEST_F(GroupLayoutTest, ACentredColumnSharesItsFreeHeight)
{
    constexpr ControlSpec s16{Kind::Small, FALSE, 0, 16};
    struct Case {
        const char* name;
        int nGroupsHeight;
        std::initializer_list<ControlSpec> controls;
        BOOL bCentering;
        BOOL bGrouping;
        std::vector<int> tops;
    };
    // Three items in 66 px: 18 free, a gap of 4 doubling, the third 4 gaps
    // down. Two items: 34 free, gaps of 11. Four items in 90 px: 26 free,
    // five even gaps of 5.
    const Case cases[] = {
        {"not centred", 0, {s16, s16, s16}, FALSE, FALSE, {2, 18, 34}},
        {"three items", 0, {s16, s16, s16}, TRUE, FALSE, {2 + 4, 18 + 8, 34 + 16}},
        {"two items", 0, {s16, s16}, TRUE, FALSE, {2 + 11, 18 + 22}},
        {"four items stay inside", 120, {s16, s16, s16, s16}, TRUE, FALSE, {2 + 5, 18 + 10, 34 + 15, 50 + 20}},
        {"grouped rows are not centred", 0, {s16, s16, s16}, TRUE, TRUE, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pRibbon->SetGroupsHeight(c.nGroupsHeight);
        CKTKRibbonGroup* pGroup = AddGroup(L"G", c.controls);
        pGroup->SetControlsCentering(c.bCentering);
        pGroup->SetControlsGrouping(c.bGrouping);
        Place(pGroup, Measure(pGroup));
        if (!c.bGrouping) {
            EXPECT_EQ(Tops(pGroup), c.tops);
        }
        const CRect rcLast = pGroup->GetAt(pGroup->GetCount() - 1)->GetRect();
        EXPECT_LE(rcLast.bottom, pGroup->GetAt(0)->GetRowRect().bottom);
    }
}

TEST_F(GroupLayoutTest, GroupedControlsFormTwoRowsThenThree)
{
    // Three control groups of two buttons, 60 wide each.
    constexpr ControlSpec mark{Kind::Small, TRUE};
    CKTKRibbonGroup* pGroup = AddGroup(L"G", {S, S, mark, S, mark, S});
    pGroup->SetControlsGrouping(TRUE);
    const int nRow = 22;
    const int nFree = kGroupsHeight - 9 - kCaption;

    struct Case {
        const char* name;
        BOOL bReduce;
        std::vector<BOOL> wraps;
        int nWidth;
        std::vector<int> rowTops;
    };
    // Two rows: 23 px free, gaps 8 and 8 + 15 / 2. Three rows: 1 px free.
    const Case cases[] = {
        {"two rows split near the middle", FALSE, {TRUE, FALSE, TRUE, FALSE, FALSE, FALSE}, 2 + 4 * 60 + 3 + 2,
         {8, 8, nRow + 15, nRow + 15, nRow + 15, nRow + 15}},
        {"three rows after a reduction", TRUE, {TRUE, FALSE, TRUE, FALSE, TRUE, FALSE}, 2 + 2 * 60 + 2,
         {0, 0, nRow, nRow, 2 * nRow, 2 * nRow}},
    };
    ASSERT_EQ(nFree - 2 * nRow, 23);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int nWidth = Measure(pGroup);
        if (c.bReduce) {
            EXPECT_TRUE(pGroup->ReduceSize(1, 10));
            EXPECT_FALSE(pGroup->ReduceSize(1, 10));
            nWidth = pGroup->CalcSize(&dc);
        }
        EXPECT_EQ(nWidth, c.nWidth);
        Place(pGroup, nWidth);
        for (int i = 0; i < pGroup->GetCount(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(pGroup->GetAt(i)->GetWrap(), c.wraps[i]);
            EXPECT_EQ(pGroup->GetAt(i)->GetRect().top, kOrigin.y + 2 + c.rowTops[i]);
            // Grouped controls keep their own style.
            EXPECT_EQ(AutoStyle(pGroup, i), 0);
        }
    }
}

TEST_F(GroupLayoutTest, StackedEditsShareTheWidestLabel)
{
    CKTKRibbonGroup* pGroup = AddGroup(L"G", {});
    for (const wchar_t* pszLabel : {L"Ed", L"A much longer label"}) {
        CKTKControlEdit edit;
        edit.SetWidth(200);
        edit.SetCaption(pszLabel);
        pGroup->AddCopy(&edit);
    }
    auto* pShort = static_cast<CKTKControlEdit*>(pGroup->GetAt(0));
    auto* pLong = static_cast<CKTKControlEdit*>(pGroup->GetAt(1));

    // Each measures its own label first.
    pGroup->SetAlignLabels(FALSE);
    Place(pGroup, Measure(pGroup));
    ASSERT_EQ(pShort->GetRect().left, pLong->GetRect().left);
    ASSERT_EQ(pShort->GetRect().right, pLong->GetRect().right);
    ASSERT_LT(pShort->GetRect().top, pLong->GetRect().top);
    const int nLong = pLong->GetLabelWidth();
    EXPECT_LT(pShort->GetLabelWidth(), nLong);

    pGroup->SetAlignLabels(TRUE);
    Place(pGroup, Measure(pGroup));
    EXPECT_EQ(pShort->GetLabelWidth(), nLong);
    EXPECT_EQ(pLong->GetLabelWidth(), nLong);
}

} // namespace
