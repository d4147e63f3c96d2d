// The ribbon's height and where its rows go: the height by options, the
// widths and site heights that hide it, the quick-access bar on the tab row,
// commands that do not fit, and a ribbon hidden by a narrow frame coming
// back when the frame widens.

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <vector>

#include "framework/ControlBarStyles.h"
#include "ribbon_frame.h"
#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/ribbon/RibbonControlTab.h"
#include "toolkit/ribbon/RibbonControls.h"
#include "toolkit/ribbon/RibbonTab.h"
#include "toolkit/ribbon/RibbonTypes.h"

namespace ribbon_bar_layout_test {

namespace {

constexpr DWORD kMeasure = LM_HORZ | LM_HORZDOCK;
constexpr DWORD kCommit = LM_HORZ | LM_HORZDOCK | LM_COMMIT;
// The test painter's rows: three 22-pixel controls, a 20-pixel caption and
// 10 more; the quick-access row is a 22-pixel button + 4.
constexpr int kGroupsHeight = 3 * 22 + TestRibbonPainter::kGroupCaptionHeight + 10;
constexpr int kQuickAccessHeight = 22 + 4;

class RibbonBarLayoutTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frame.CreateFrame());
        pRibbon = frame.m_pRibbon;
        AddTabs(pRibbon, 2, 2, 2);
        pRibbon->GetControlTab()->SetSelectedItem(pRibbon->GetTab(0));
        ASSERT_NE(pRibbon->GetSelectedTab(), nullptr);
    }

    CKTKControl* AddQuickAccess(const wchar_t* pszCaption, int nId)
    {
        CKTKControlButton button;
        button.SetCaption(pszCaption);
        button.SetID(nId);
        return pRibbon->GetQuickAccessControls()->AddCopy(&button);
    }
    // A free control at the left end of the tab row.
    CKTKControl* AddTabRowButton(const wchar_t* pszCaption)
    {
        auto* pButton = new CKTKControlButton;
        pButton->SetCaption(pszCaption);
        return pRibbon->GetControls()->AddControl(pButton);
    }
    // Resizes the frame's window.
    void SizeFrame(int cx, int cy)
    {
        frame.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    static BOOL IsNoRoom(const CKTKControl* pControl)
    {
        return (pControl->GetHideFlags() & ktkRibbonHideNoRoom) != 0;
    }

    RibbonFrame frame;
    CKTKRibbonBar* pRibbon = nullptr;
};

TEST_F(RibbonBarLayoutTest, HeightFollowsTheRowsShown)
{
    const int nCaption = pRibbon->GetRibbonPaintManager()->GetCaptionHeight();
    const int nTabs = TestRibbonPainter::kTabsHeight;
    // The quick-access bar in the caption raises the caption to its height.
    const int nCaptionWithBar = std::max(nCaption, kQuickAccessHeight);
    struct Case {
        const char* name;
        BOOL bBelow;
        BOOL bQuickAccess;
        BOOL bMinimized;
        BOOL bCaption;
        int nHeight;
    };
    const Case cases[] = {
        {"all rows", FALSE, TRUE, FALSE, TRUE, nCaptionWithBar + kGroupsHeight + nTabs},
        {"quick access below", TRUE, TRUE, FALSE, TRUE, nCaption + kGroupsHeight + nTabs + kQuickAccessHeight + 1},
        {"hidden, below", TRUE, FALSE, FALSE, TRUE, nCaption + kGroupsHeight + nTabs + kQuickAccessHeight + 1},
        {"hidden, above", FALSE, FALSE, FALSE, TRUE, nCaption + kGroupsHeight + nTabs},
        {"minimized", FALSE, TRUE, TRUE, TRUE, nCaptionWithBar + nTabs + 2},
        {"minimized, below", TRUE, TRUE, TRUE, TRUE, nCaption + nTabs + kQuickAccessHeight + 1},
        {"no caption", FALSE, TRUE, FALSE, FALSE, kGroupsHeight + nTabs},
    };
    for (const Case& c : cases) {
        pRibbon->ShowQuickAccessBelowRibbon(c.bBelow);
        pRibbon->ShowQuickAccess(c.bQuickAccess);
        pRibbon->SetRibbonMinimized(c.bMinimized);
        pRibbon->ShowCaption(c.bCaption);
        EXPECT_EQ(pRibbon->CalcDockingLayout(600, kMeasure), CSize(600, c.nHeight)) << c.name;
        EXPECT_EQ(pRibbon->GetQuickAccessHeight(), kQuickAccessHeight) << c.name;
    }
}

TEST_F(RibbonBarLayoutTest, TooSmallASiteHidesTheRibbon)
{
    struct Case {
        const char* name;
        int nWidth;
        int nSiteHeight;
        int nMinHeight;
        BOOL bVisible;
    };
    const Case cases[] = {
        {"one short of the width", 249, 500, -1, FALSE},
        {"the minimum width", 250, 500, -1, TRUE},
        {"a low site", 600, 249, -1, FALSE},
        {"a site of the minimum height", 600, 250, -1, TRUE},
        {"a low site, a lower minimum", 600, 240, 200, TRUE},
    };
    for (const Case& c : cases) {
        SizeFrame(700, c.nSiteHeight);
        pRibbon->SetMinimumVisibleSize(CKTKRibbonBar::kDefaultMinimumWidth, c.nMinHeight);
        const CSize sz = pRibbon->CalcDockingLayout(c.nWidth, kCommit);
        EXPECT_EQ(pRibbon->IsRibbonVisible(), c.bVisible) << c.name;
        EXPECT_EQ(sz.cx, c.nWidth) << c.name;
        EXPECT_EQ(sz.cy > 0, c.bVisible != FALSE) << c.name;
        EXPECT_EQ(pRibbon->IsCaptionAreaVisible(), c.bVisible) << c.name;
    }
}

// The frame lays its bars out: a ribbon hidden by a narrow frame still takes
// part and shows again once the frame is wide enough.
TEST_F(RibbonBarLayoutTest, NarrowFrameHidesTheRibbonUntilItWidens)
{
    auto sizeClient = [&](int cx) {
        CRect rc(0, 0, cx, 400);
        ::AdjustWindowRectEx(&rc, WS_OVERLAPPEDWINDOW, FALSE, 0);
        SizeFrame(rc.Width(), rc.Height());
        frame.RecalcLayout();
        CRect rcRibbon;
        pRibbon->GetWindowRect(&rcRibbon);
        return rcRibbon.Height();
    };
    EXPECT_GT(sizeClient(600), 0);
    EXPECT_EQ(sizeClient(249), 0);
    EXPECT_FALSE(pRibbon->IsRibbonVisible());
    EXPECT_GT(sizeClient(250), 0);
    EXPECT_TRUE(pRibbon->IsRibbonVisible());
}

// Without a caption row the quick-access bar sits on the tab row after
// the left controls, and the tab strip starts after it.
TEST_F(RibbonBarLayoutTest, QuickAccessOnTheTabRowWithoutCaption)
{
    CKTKControl* pLeft = AddTabRowButton(L"Left");
    CKTKControl* pSave = AddQuickAccess(L"Save", 1);
    pRibbon->ShowCaption(FALSE);
    pRibbon->CalcDockingLayout(600, kCommit);

    const CRect rcTabRow = pRibbon->GetTabControlRect();
    EXPECT_EQ(rcTabRow.top, 0);
    EXPECT_EQ(pLeft->GetRect().left, 2);
    EXPECT_EQ(pSave->GetRect().left, pLeft->GetRect().right + 5);
    const CRect rcQuickAccess = pRibbon->GetQuickAccessRect();
    EXPECT_EQ(rcQuickAccess.left, pSave->GetRect().left);
    EXPECT_EQ(rcQuickAccess.top, rcTabRow.top);
    EXPECT_EQ(pSave->GetRowRect().top, rcQuickAccess.top);
    EXPECT_EQ(pSave->GetRowRect().bottom, rcQuickAccess.bottom);
    // The customise button follows the commands; the strip follows it.
    CKTKControl* pCustomize = pRibbon->GetControlQuickAccess();
    EXPECT_EQ(pCustomize->GetRect().left, pSave->GetRect().right);
    EXPECT_EQ(rcTabRow.left, pCustomize->GetRect().right);
    EXPECT_EQ(rcQuickAccess.right, rcTabRow.left);
    EXPECT_EQ(rcTabRow.right, 600);
    EXPECT_TRUE(pRibbon->GetCaptionRect().IsRectEmpty());
    EXPECT_EQ(pRibbon->GetGroupsRect().top, TestRibbonPainter::kTabsHeight);
}

// Commands that pass the right limit hide, and the customise button with
// them; the more button stands where the first hidden command began.
TEST_F(RibbonBarLayoutTest, CommandsThatDoNotFitHideBehindTheMoreButton)
{
    std::vector<CKTKControl*> commands;
    for (int i = 0; i < 20; ++i)
        commands.push_back(AddQuickAccess(L"Command", 100 + i));
    pRibbon->ShowQuickAccessBelowRibbon(TRUE);
    CKTKControl* pCustomize = pRibbon->GetControlQuickAccess();
    CKTKControl* pMore = pRibbon->GetControlQuickAccessMore();

    pRibbon->CalcDockingLayout(2000, kCommit);
    for (CKTKControl* pCommand : commands)
        EXPECT_TRUE(pCommand->IsVisible());
    EXPECT_TRUE(pCustomize->IsVisible());
    EXPECT_FALSE(pMore->IsVisible());

    const int nWidth = 400;
    pRibbon->CalcDockingLayout(nWidth, kCommit);
    const auto firstHidden = std::find_if(commands.begin(), commands.end(), IsNoRoom);
    ASSERT_NE(firstHidden, commands.begin());
    ASSERT_NE(firstHidden, commands.end());
    const CKTKControl* pLastShown = *(firstHidden - 1);
    EXPECT_LE(pLastShown->GetRect().right, nWidth - 15);
    for (auto it = firstHidden; it != commands.end(); ++it)
        EXPECT_TRUE(IsNoRoom(*it));
    EXPECT_TRUE(IsNoRoom(pCustomize));
    ASSERT_TRUE(pMore->IsVisible());
    EXPECT_EQ(pMore->GetRect().left, pLastShown->GetRect().right);

    // Room again: everything shows, the more button hides.
    pRibbon->CalcDockingLayout(2000, kCommit);
    EXPECT_TRUE(commands.back()->IsVisible());
    EXPECT_TRUE(pCustomize->IsVisible());
    EXPECT_FALSE(pMore->IsVisible());
}

// The system button by its style and the rows shown: a tab-like button on
// the tab row, a circular one reaching over caption and tabs, or centred
// in the one row there is; with neither row it hides.
TEST_F(RibbonBarLayoutTest, SystemButtonPlaces)
{
    auto* pButton = new CKTKControlPopup;
    pButton->SetCaption(L"File");
    pRibbon->SetSystemButton(pButton);
    CClientDC dc(pRibbon);
    const CSize sz = pButton->GetSize(&dc);
    const int nTabs = TestRibbonPainter::kTabsHeight;
    // Tabs and quick-access heights less the circle's overlap.
    const int nCircle = nTabs + kQuickAccessHeight - 3;
    struct Case {
        const char* name;
        KTKButtonStyle style;
        BOOL bCaption;
        BOOL bTabs;
        // Expected rectangle, relative to the caption (or tab row) top.
        CRect rc;
        BOOL bHidden;
    };
    const Case cases[] = {
        {"circle over caption and tabs", ktkButtonAutomatic, TRUE, TRUE, CRect(0, -1, nCircle, nCircle - 2), FALSE},
        {"circle on the tab row", ktkButtonAutomatic, FALSE, TRUE,
         CRect(0, (nTabs - sz.cy) / 2, sz.cx, (nTabs - sz.cy) / 2 + sz.cy), FALSE},
        {"tab-like on the tab row", ktkButtonCaption, TRUE, TRUE, CRect(0, 0, sz.cx, nTabs), FALSE},
        {"no rows", ktkButtonAutomatic, FALSE, FALSE, CRect(), TRUE},
    };
    for (const Case& c : cases) {
        pButton->SetStyle(c.style);
        pRibbon->ShowCaption(c.bCaption);
        pRibbon->SetTabsVisible(c.bTabs);
        pRibbon->CalcDockingLayout(600, kCommit);
        EXPECT_EQ(IsNoRoom(pButton), c.bHidden) << c.name;
        EXPECT_TRUE(pButton->GetWrap()) << c.name;
        if (c.bHidden)
            continue;
        CRect rc = pButton->GetRect();
        // Tab-row places count from the tab row's top.
        if (c.style != ktkButtonAutomatic || !c.bCaption)
            rc.OffsetRect(0, -pRibbon->GetTabControlRect().top);
        EXPECT_EQ(rc, c.rc) << c.name;
    }
    // With the quick-access bar in the caption, the tab strip starts 3
    // after a tab-like button.
    pButton->SetStyle(ktkButtonCaption);
    pRibbon->ShowCaption(TRUE);
    pRibbon->SetTabsVisible(TRUE);
    pRibbon->CalcDockingLayout(600, kCommit);
    EXPECT_EQ(pRibbon->GetTabControlRect().left, pButton->GetRect().right + 3);
}

} // namespace

} // namespace ribbon_bar_layout_test
