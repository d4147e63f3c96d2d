// The grid selector: its size, the block highlighted by the pointer, the
// grid growing while the button is held past an edge, and running it.

#include <gtest/gtest.h>

#include <vector>

#include "archive_exchange.h"
#include "bar_site_fixture.h"
#include "canvas.h"
#include "toolkit/commandbars/CommandBarMessages.h"
#include "toolkit/commandbars/ControlSelector.h"
#include "toolkit/foundation/ColorManager.h"

namespace control_selector_test {

namespace {

constexpr UINT kCommand = 320;

// A bar whose relayout runs the controls' layout hook as a popup's does,
// with the control placed at its new size.
class RelayoutBar : public SiteTestBar {
public:
    using SiteTestBar::SiteTestBar;
    void RepositionBar() override
    {
        SiteTestBar::RepositionBar();
        for (int i = 0; i < GetControls()->GetCount(); i++) {
            CKTKControl* pControl = GetControls()->GetAt(i);
            pControl->OnCalcDynamicSize(0);
            const CRect rc = pControl->GetRect();
            pControl->SetRect(CRect(rc.TopLeft(), pControl->GetSize(nullptr)));
        }
    }
};

// The left button held (as the thread's key state) for its lifetime.
class HeldLeftButton {
public:
    HeldLeftButton()
    {
        ::GetKeyboardState(m_saved);
        BYTE keys[256];
        ::GetKeyboardState(keys);
        keys[VK_LBUTTON] = 0x80;
        ::SetKeyboardState(keys);
    }
    ~HeldLeftButton() { ::SetKeyboardState(m_saved); }

private:
    BYTE m_saved[256];
};

class ControlSelectorTest : public testing::Test {
protected:
    ControlSelectorTest()
    {
        look.RefreshMetrics();
        look.InternalAddRef();
        commandBars.SetPaintManager(&look);
        site.CreateEx(0, nullptr, L"site", WS_POPUP | WS_VISIBLE, 0, 0, 600, 500, nullptr, nullptr);
        commandBars.SetSite(&site);
        bar.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 500), &site, 1);
        pSelector = new CKTKControlSelector;
        pSelector->SetID(kCommand);
        bar.GetControls()->AddControl(pSelector);
        bar.RepositionBar();
        pSelector->SetRect(CRect(CPoint(10, 10), pSelector->GetSize(nullptr)));
        site.m_messages.clear();
    }
    ~ControlSelectorTest() override
    {
        bar.DestroyWindow();
        site.DestroyWindow();
    }

    // Leaves the control with the pointer at a point of the bar.
    void LeaveAt(CPoint point)
    {
        bar.ClientToScreen(&point);
        ::SetCursorPos(point.x, point.y);
        pSelector->OnSetSelected(1);
        pSelector->OnSetSelected(0);
    }
    // A point inside cell (c, r) of the grid.
    CPoint Cell(int c, int r) const
    {
        return pSelector->GetRect().TopLeft() + CPoint(c * 28 + 14, r * 28 + 14);
    }
    TestLook look;
    CKTKCommandBarsCollection commandBars;
    CommandSite site;
    RelayoutBar bar{ktkBarTypeNormal, &commandBars};
    CKTKControlSelector* pSelector = nullptr;
};

TEST_F(ControlSelectorTest, EachLayoutStartsFromItsCountWithNothingHighlighted)
{
    EXPECT_EQ(pSelector->GetGrid(), CSize(5, 4));
    EXPECT_EQ(pSelector->GetSize(nullptr), CSize(140, 112));
    pSelector->OnMouseMove(Cell(2, 1));
    pSelector->SetItemsCount(CSize(3, 2));
    site.m_messages.clear();
    pSelector->OnCalcDynamicSize(0);
    EXPECT_EQ(pSelector->GetGrid(), CSize(3, 2));
    EXPECT_EQ(pSelector->GetSelection(), CSize(0, 0));
    // Forced: the site hears of it even though nothing was highlighted.
    EXPECT_EQ(site.m_nNotifyCode, ktkControlNotifySelectorChanged);
    EXPECT_EQ(site.Received(WM_KTK_CONTROLNOTIFY), std::vector<UINT>{kCommand});
}

TEST_F(ControlSelectorTest, ThePointerHighlightsTheCellsUpToIt)
{
    const CPoint corner = pSelector->GetRect().TopLeft();
    struct Case {
        CPoint point;
        CSize expected;
    } cases[] = {
        {Cell(0, 0), {1, 1}},
        {Cell(2, 1), {3, 2}},
        {Cell(4, 3), {5, 4}},
        {corner, {0, 0}},
        {corner + CPoint(1, 1), {1, 1}},
        {corner + CPoint(28, 29), {1, 2}},
        {corner + CPoint(500, 500), {5, 4}},
    };
    for (const Case& c : cases) {
        pSelector->OnMouseMove(c.point);
        EXPECT_EQ(pSelector->GetSelection(), c.expected) << c.point.x << "," << c.point.y;
    }
    // Only changes reach the site.
    site.m_messages.clear();
    pSelector->OnMouseMove(corner + CPoint(500, 500));
    EXPECT_TRUE(site.Received(WM_KTK_CONTROLNOTIFY).empty());
}

TEST_F(ControlSelectorTest, HeldButtonPastAnEdgeGrowsTheGridUpToItsMaximumAndNeverShrinksIt)
{
    HeldLeftButton held;
    // Past the right edge, in the seventh column.
    LeaveAt(Cell(6, 1));
    EXPECT_EQ(pSelector->GetGrid(), CSize(7, 4));
    EXPECT_EQ(pSelector->GetSelection(), CSize(7, 2));
    EXPECT_EQ(bar.m_nRepositions, 2);
    // The layout during growth kept the grid.
    EXPECT_EQ(pSelector->GetSize(nullptr), CSize(7 * 28, 4 * 28));
    // Below and right at once.
    LeaveAt(Cell(8, 5));
    EXPECT_EQ(pSelector->GetGrid(), CSize(9, 6));
    // Far away: 12 x 12 at most.
    LeaveAt(Cell(30, 30));
    EXPECT_EQ(pSelector->GetGrid(), CSize(12, 12));
    // Back inside: the grid stays, the highlight goes.
    LeaveAt(Cell(1, 1));
    EXPECT_EQ(pSelector->GetGrid(), CSize(12, 12));
    EXPECT_EQ(pSelector->GetSelection(), CSize(0, 0));
}

TEST_F(ControlSelectorTest, WithoutTheButtonLeavingOnlyClearsTheHighlight)
{
    pSelector->OnMouseMove(Cell(2, 2));
    LeaveAt(Cell(8, 8));
    EXPECT_EQ(pSelector->GetGrid(), CSize(5, 4));
    EXPECT_EQ(pSelector->GetSelection(), CSize(0, 0));
    EXPECT_EQ(bar.m_nRepositions, 1);
}

TEST_F(ControlSelectorTest, ReleasingRunsOnlyWithAHighlightedBlock)
{
    pSelector->OnLButtonUp(Cell(0, 0));
    EXPECT_TRUE(site.m_commands.empty());
    EXPECT_EQ(pSelector->GetResult(), CSize(0, 0));
    pSelector->OnMouseMove(Cell(3, 1));
    pSelector->OnLButtonUp(Cell(3, 1));
    EXPECT_EQ(site.m_commands, std::vector<UINT>{kCommand});
    EXPECT_EQ(pSelector->GetResult(), CSize(4, 2));
}

TEST_F(ControlSelectorTest, DrawsHighlightedAndPlainCellsWithFrames)
{
    constexpr COLORREF kFrame = RGB(70, 80, 90);
    const int indexes[] = {43};
    const COLORREF colors[] = {kFrame};
    look.SetColors(1, indexes, colors);
    pSelector->SetRect(CRect(0, 0, 140, 112));
    pSelector->OnMouseMove(Cell(1, 0));
    Canvas canvas(140, 112);
    pSelector->Draw(&canvas.Dc());
    CKTKColorManager* pColors = KTKGetColorManager();
    // Cell (0, 0) spans 1..26: its frame, then its inside.
    EXPECT_EQ(canvas.At(1, 1), kFrame);
    EXPECT_EQ(canvas.At(26, 14), kFrame);
    EXPECT_EQ(canvas.At(14, 14), pColors->GetColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(canvas.At(28 + 14, 14), pColors->GetColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(canvas.At(2 * 28 + 14, 14), pColors->GetColor(COLOR_WINDOW));
    EXPECT_EQ(canvas.At(14, 28 + 14), pColors->GetColor(COLOR_WINDOW));
    // Between cells the background stays.
    EXPECT_EQ(canvas.At(27, 14), RGB(1, 2, 3));
    EXPECT_EQ(canvas.At(28, 14), RGB(1, 2, 3));
}

TEST_F(ControlSelectorTest, CopiesAndSavedLayoutsKeepTheSizes)
{
    pSelector->SetItemsCount(CSize(2, 3));
    pSelector->SetItemsMax(CSize(6, 7));
    pSelector->SetItemSize(CSize(10, 11));
    const std::vector<BYTE> data = StoreThroughArchive([&](CKTKPropExchange* pPX) { pSelector->DoPropExchange(pPX); });
    auto* pLoaded = new CKTKControlSelector;
    LoadThroughArchive(data, [&](CKTKPropExchange* pPX) { pLoaded->DoPropExchange(pPX); });
    for (CKTKControlSelector* pCopy : {static_cast<CKTKControlSelector*>(pSelector->Clone()), pLoaded}) {
        EXPECT_EQ(pCopy->GetID(), static_cast<int>(kCommand));
        EXPECT_EQ(pCopy->GetItemsCount(), CSize(2, 3));
        EXPECT_EQ(pCopy->GetItemsMax(), CSize(6, 7));
        EXPECT_EQ(pCopy->GetItemSize(), CSize(10, 11));
        pCopy->InternalRelease();
    }
}

} // namespace

} // namespace control_selector_test
