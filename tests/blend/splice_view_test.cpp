// The splice view: canvas and cells, band lines under the pointer, the
// mapping a dropped port makes, the labels, and the view on the virtual
// display telling its host the selected band.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <vector>

#include "AppHarness.h"
#include "CStringPrinter.h"
#include "UiTestSupport.h"
#include "blend/DemoSpliceView.h"
#include "core/QUADRELLEApp.h"
#include "core/ScreenOutputMap.h"
#include "framework/TreeCtrl.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

const SpliceWall kThreeColumns{1, 3, 1920, 1080, {}};
const SpliceWall kTwoByThree{2, 3, 1920, 1080, {}};

TEST(SpliceLayout, CanvasKeepsTheWallsAspectCentred)
{
    const CRect canvas = FitCanvas(CRect(0, 0, 450, 450), kThreeColumns);
    EXPECT_EQ(450, canvas.Width());
    EXPECT_EQ(84, canvas.Height());
    EXPECT_EQ(0, canvas.left);
    EXPECT_EQ(225 - 42, canvas.top);

    // A tall wall fills the height instead.
    const CRect tall = FitCanvas(CRect(0, 0, 450, 450), SpliceWall{3, 1, 1080, 1920, {}});
    EXPECT_EQ(450, tall.Height());
    EXPECT_EQ(84, tall.Width());
    EXPECT_EQ(183, tall.left);

    // A wide wall in a wider view fills the height: filling the width would
    // cut its top and bottom rows (and their labels) off.
    const CRect cut = FitCanvas(CRect(0, 0, 600, 318), SpliceWall{2, 2, 1920, 1080, {}});
    EXPECT_EQ(CRect(18, 0, 583, 318), cut);
}

TEST(SpliceLayout, LinesUnderThePointer)
{
    const CRect canvas = FitCanvas(CRect(0, 0, 576, 216), kTwoByThree);
    ASSERT_EQ(CRect(0, 0, 576, 216), canvas);
    // Drawn row band 576 x 128 / 5760 = 12, column band hit width 216 x 256 / 2160 = 25.
    struct Case {
        CPoint point;
        SpliceLine line;
        int bandIndex;
    };
    const Case cases[] = {
        {{50, 108}, {0, 1}, 0},  {{50, 114}, {0, 1}, 0}, {{50, 115}, {}, -1},
        {{192, 50}, {1, 1}, 1},  {{204, 50}, {1, 1}, 1}, {{205, 50}, {}, -1},
        {{384, 50}, {1, 2}, 2},  {{192, 108}, {1, 1}, 1}, // a crossing marks the vertical line
    };
    for (const Case& c : cases) {
        const SpliceLine line = HitLine(c.point, canvas, kTwoByThree);
        EXPECT_EQ(c.line, line) << c.point.x << "," << c.point.y;
        EXPECT_EQ(c.bandIndex, BandIndexOfLine(line, kTwoByThree.rows));
    }
}

TEST(SpliceLayout, LinesAreAsWideAsThePagesBands)
{
    // Between the rows no zone, between the first two columns 512 pixels;
    // the last zone has no width from the page and keeps the default.
    SpliceWall wall = kTwoByThree;
    wall.bands = {0, 512};
    const CRect canvas(0, 0, 576, 216);
    const struct {
        SpliceLine line;
        int drawn;
        int hit;
    } widths[] = {
        {{0, 1}, kSpliceMinDrawnBand, kSpliceMinHitBand}, // an empty zone stays a visible line
        {{1, 1}, 51, 51},                                 // 576 x 512 / 5760, 216 x 512 / 2160
        {{1, 2}, 25, 25},
    };
    for (const auto& w : widths) {
        EXPECT_EQ(w.drawn, DrawnBandWidth(canvas, wall, w.line)) << w.line.direction << "," << w.line.index;
        EXPECT_EQ(w.hit, HitBandWidth(canvas, wall, w.line)) << w.line.direction << "," << w.line.index;
    }
    EXPECT_EQ((SpliceLine{0, 1}), HitLine({50, 112}, canvas, wall));
    EXPECT_EQ(SpliceLine{}, HitLine({50, 113}, canvas, wall));
    EXPECT_EQ((SpliceLine{1, 1}), HitLine({217, 50}, canvas, wall));
    EXPECT_EQ(SpliceLine{}, HitLine({218, 50}, canvas, wall));
}

TEST(SpliceLayout, SharedEdgeBelongsToTheFirstCell)
{
    const std::vector<CRect> cells = SplitCells(CRect(0, 0, 576, 216), kTwoByThree);
    ASSERT_EQ(6u, cells.size());
    EXPECT_EQ(CRect(192, 0, 384, 108), cells[1]);
    EXPECT_EQ(0, CellAt({192, 50}, cells));
    EXPECT_EQ(1, CellAt({193, 50}, cells));
    EXPECT_EQ(1, CellAt({200, 108}, cells));
    EXPECT_EQ(4, CellAt({200, 109}, cells));
    EXPECT_EQ(-1, CellAt({600, 50}, cells));
}

TEST(SpliceLayout, DroppedPortSitsInOnePlace)
{
    std::vector<int32_t> table{3, 0, 5};
    CScreenOutputMap map;
    map.AddOutputToScreen(1, 4);

    EXPECT_FALSE(DropPortOnCell(3, 0, table, map)); // its own cell
    EXPECT_THAT(table, ElementsAre(3, 0, 5));

    EXPECT_TRUE(DropPortOnCell(3, 1, table, map)); // a free cell takes it as first output
    EXPECT_THAT(table, ElementsAre(0, 3, 5));

    EXPECT_TRUE(DropPortOnCell(4, 2, table, map)); // joins the list of a taken cell
    EXPECT_THAT(map.GetOutputs(1), IsEmpty());
    EXPECT_THAT(map.GetOutputs(3), ElementsAre(4));
    EXPECT_FALSE(DropPortOnCell(4, 2, table, map)); // already listed there

    EXPECT_TRUE(DropPortOnCell(3, 2, table, map));
    EXPECT_THAT(table, ElementsAre(0, 0, 5));
    EXPECT_THAT(map.GetOutputs(3), ElementsAre(4, 3));
}

class SpliceView : public ::testing::Test, protected link_test::AppHarness, protected ISpliceViewHost {
protected:
    void SetUp() override
    {
        OpenApp(link_test::ShortTcpTimings());
        GetScreenOutputMap()->Clear();
        host_ = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 700, 500, nullptr, nullptr,
                                  ::GetModuleHandleW(nullptr), nullptr);
        parent_.Attach(host_);
        view_ = static_cast<CDemoSpliceView*>(RUNTIME_CLASS(CDemoSpliceView)->CreateObject());
        ASSERT_TRUE(view_->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 576, 216), &parent_, 1585));
        view_->SetHost(this);
        view_->ScreenWidth(1920, true);
        view_->ScreenHeight(1080, true);
        tree_.Create(WC_TREEVIEWW, L"", WS_CHILD | WS_VISIBLE, CRect(600, 0, 690, 200), &parent_, 1669);
        ui_test::PumpPending();
    }

    void TearDown() override
    {
        view_->DestroyWindow();
        tree_.DestroyWindow();
        parent_.Detach();
        ::DestroyWindow(host_);
        GetScreenOutputMap()->Clear();
        CloseApp();
    }

    void TakeBandWidthBeingTyped() override { shown_.push_back(kTaken); }
    void ShowBandWidth(int bandIndex) override { shown_.push_back(bandIndex); }
    CTreeCtrl* GetOutputTree() override { return &tree_; }

    void Mouse(UINT message, CPoint point)
    {
        view_->SendMessage(message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(point.x, point.y));
    }

    // A drop at a point of the view, given in the tree's coordinates.
    void DropAt(CPoint viewPoint)
    {
        POINT point = viewPoint;
        ::MapWindowPoints(view_->GetSafeHwnd(), tree_.GetSafeHwnd(), &point, 1);
        view_->OnDrop(point.x, point.y, nullptr);
    }

    HWND host_ = nullptr;
    CWnd parent_;
    CDemoSpliceView* view_ = nullptr;
    CTreeCtrl tree_;
    // What the host was told, in order: band indices shown, kTaken for a
    // width taken from the field.
    static constexpr int kTaken = -100;
    std::vector<int> shown_;
};

TEST_F(SpliceView, ClicksSelectBandsAndTellTheHost)
{
    Mouse(WM_MOUSEMOVE, {192, 108});
    EXPECT_EQ((SpliceLine{1, 1}), view_->HoveredLine());
    Mouse(WM_LBUTTONDOWN, {50, 108});
    Mouse(WM_LBUTTONDOWN, {50, 50}); // no line: the selection stays
    // A width still typed for the zone shown so far is taken before the
    // field shows the picked one.
    EXPECT_THAT(shown_, ElementsAre(kTaken, 0, kTaken, 0));
    EXPECT_EQ(0, view_->GetSelectedBandIndex());
    view_->ClearBandMarks();
    EXPECT_EQ(-1, view_->GetSelectedBandIndex());

    // One screen: no lines, clicks select nothing and the host hears nothing.
    view_->Rows(1, true);
    view_->Columns(1, true);
    view_->SelectFirstBand();
    Mouse(WM_LBUTTONDOWN, {288, 108});
    EXPECT_EQ(-1, view_->GetSelectedBandIndex());
    EXPECT_EQ(4u, shown_.size());
}

// The view never erases its background: a wall that loses its cells or its
// screen size paints the background over the layout drawn before.
TEST_F(SpliceView, AWallWithoutCellsOrSizeClearsTheView)
{
    using Setter = int (CDemoSpliceView::*)(int, bool);
    const struct {
        const char* name;
        Setter set;
        int value; // of the full wall
    } cases[] = {
        {"no rows", &CDemoSpliceView::Rows, 2},
        {"no columns", &CDemoSpliceView::Columns, 3},
        {"no screen width", &CDemoSpliceView::ScreenWidth, 1920},
        {"no screen height", &CDemoSpliceView::ScreenHeight, 1080},
    };
    const COLORREF canvas = RGB(190, 231, 233);
    const COLORREF background = RGB(255, 255, 255);
    CRect client;
    view_->GetClientRect(&client);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view_->Invalidate(FALSE);
        EXPECT_GT(ui_test::CaptureScreen(view_->GetSafeHwnd()).ShareOf(canvas, client), 0.25);
        (view_->*c.set)(0, true);
        view_->Invalidate(FALSE);
        EXPECT_EQ(1.0, ui_test::CaptureScreen(view_->GetSafeHwnd()).ShareOf(background, client));
        (view_->*c.set)(c.value, true);
    }
}

TEST_F(SpliceView, DropsMapTheSelectedTreePort)
{
    int32_t* table = app_->m_deviceState.cellOutputs[0];
    const HTREEITEM item = tree_.InsertItem(L"Output 2");
    tree_.SetItemData(item, 2);
    DropAt({100, 50}); // nothing selected in the tree
    EXPECT_EQ(0, table[0]);

    tree_.SelectItem(item);
    DropAt({192, 50}); // the shared edge: the left cell
    EXPECT_EQ(2, table[0]);
    EXPECT_TRUE(view_->IsModified());
    view_->SetModified(false);
    DropAt({100, 50});
    EXPECT_FALSE(view_->IsModified());
    DropAt({300, 150});
    EXPECT_EQ(0, table[0]);
    EXPECT_EQ(2, table[4]);

    EXPECT_EQ(CString(L"screen1\nno outout"), view_->CellLabel(0));
    EXPECT_EQ(CString(L"screen5\nOutput2"), view_->CellLabel(4));
    GetScreenOutputMap()->AddOutputToScreen(5, 7);
    EXPECT_EQ(CString(L"screen5\nOutput2,7"), view_->CellLabel(4));
    GetScreenOutputMap()->AddOutputToScreen(5, 2);
    EXPECT_EQ(CString(L"screen5\nOutput2,7"), view_->CellLabel(4)) << "the first output is named once";
    GetScreenOutputMap()->AddOutputToScreen(1, 6);
    EXPECT_EQ(CString(L"screen1\nOutput6"), view_->CellLabel(0));
    table[4] = 0;
}

} // namespace
