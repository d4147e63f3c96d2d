// The density page and its view on the virtual display: the key-line edits,
// dragging the handles, typed values, spins, the rebuild, other grid sizes,
// the point file and the label.
#include "GeometryPageTest.h"

#include <functional>
#include <string>

#include "CStringPrinter.h"
#include "LoopbackAddress.h"
#include "geometry/GridIndex.h"
#include "geometry/GridPointHighlight.h"
#include "geometrypages/KDDensityDialog.h"
#include "geometrypages/KDDensityPointView.h"
#include "resources/geometry_ids.h"

namespace {

using namespace geometry_page_test;

// Entry k of this table and of the row table is key line k. Key lines sit at the quarters of the
// grid, so on 17 points they are indices 0, 4, 8, 12 and 16, and on 33 points 0, 8, 16, 24 and 32.
constexpr int kColumnEdits[] = {IDC_DENSITY_COLUMN0, IDC_DENSITY_COLUMN1, IDC_DENSITY_COLUMN2, IDC_DENSITY_COLUMN3,
                                IDC_DENSITY_COLUMN4};
constexpr int kRowEdits[] = {IDC_DENSITY_ROW0, IDC_DENSITY_ROW1, IDC_DENSITY_ROW2, IDC_DENSITY_ROW3,
                             IDC_DENSITY_ROW4};

// Runs the density page on the grids held in m_densityGrids. Tests change a plane through the
// page, by edits, spins, drags or keys, and then read back the plane, the pending correction
// request and the edit texts. Drag and Mouse take picture pixels, while HitTestHandle takes view
// pixels, at half that scale here.
class DensityPage : public GeometryPageTest<CKDDensityDialog, &CQUADRELLEApp::m_densityGrids> {
protected:
    DensityPage()
        : GeometryPageTest(QUADRELLE_TEST_ADDRESS(111), IDD_DENSITY)
    {
    }

    CKDDensityPointView& View() { return *page_.GetView(); }

    // x of every point of the column, when they are all one value.
    void ExpectColumnAt(int column, double x)
    {
        // The loop bound comes from the plane, so the check also covers grids other than 17 x 17.
        // Comparing each point catches a change that reaches the handle but not the rest of its
        // line.
        for (int j = 0; j < Plane().yDim; ++j)
            EXPECT_DOUBLE_EQ(x, Plane().GetX(column, j)) << column << "," << j;
    }

    void ExpectRowAt(int row, double y)
    {
        for (int i = 0; i < Plane().xDim; ++i)
            EXPECT_DOUBLE_EQ(y, Plane().GetY(i, row)) << i << "," << row;
    }
};

TEST_F(DensityPage, EditsShowTheKeyLines)
{
    // The quarters of the 1920 x 1080 picture: 1920 / 4 = 480 and 1080 / 4 = 270, shown with one
    // decimal.
    const wchar_t* columns[] = {L"0.0", L"480.0", L"960.0", L"1440.0", L"1920.0"};
    const wchar_t* rows[] = {L"0.0", L"270.0", L"540.0", L"810.0", L"1080.0"};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(CString(columns[k]), EditText(kColumnEdits[k]));
        EXPECT_EQ(CString(rows[k]), EditText(kRowEdits[k]));
    }
    // The page starts with the centre handle selected: column 8, row 8 of the 17 x 17 grid.
    EXPECT_EQ(CPoint(8, 8), View().GetSelectedPoint());
}

TEST_F(DensityPage, DraggingAKeyColumnRespacesItsNeighboursOnly)
{
    // The press lands on handle (4, 8), which is key column 1 on the middle row. It follows the
    // mouse in x alone, so the 260 pixels of vertical movement must leave the rows as they were.
    Drag(480, 540, 600, 800);
    // Columns between two key lines are evenly spaced: 600 / 4 = 150 up to the dragged line, then
    // (960 - 600) / 4 = 90 up to the middle one. Column 9 at 1080 shows that the old spacing of
    // 120 still holds beyond it.
    const double columns[] = {0, 150, 300, 450, 600, 690, 780, 870, 960, 1080};
    for (int i = 0; i < 10; ++i)
        ExpectColumnAt(i, columns[i]);
    // 67.5 is 1080 / 16, the regular row spacing.
    for (int j = 0; j < 17; ++j)
        ExpectRowAt(j, j * 67.5);
    EXPECT_EQ(kRequestRecompute, Request());
    EXPECT_EQ(CString(L"600.0"), EditText(IDC_DENSITY_COLUMN1));
}

TEST_F(DensityPage, DraggingTheTopKeyRowRespacesTheRowsBelowIt)
{
    // Handle (8, 0) moves its row in y alone. The rows down to key row 1 share what is left, (270
    // - 100) / 4 = 42.5 each, and the middle column stays at 960 although the mouse moved 240 to
    // the right.
    Drag(960, 0, 1200, 100);
    const double rows[] = {100, 142.5, 185, 227.5, 270};
    for (int j = 0; j < 5; ++j)
        ExpectRowAt(j, rows[j]);
    ExpectColumnAt(8, 960);
}

TEST_F(DensityPage, DraggingTheCentreMovesBothMiddleLines)
{
    // Handle (8, 8) lies on both the middle column and the middle row, so it is free in both axes
    // and takes a line along in each.
    Drag(960, 540, 1000, 600);
    ExpectColumnAt(8, 1000);
    ExpectRowAt(8, 600);
}

TEST_F(DensityPage, WithoutAConnectionEachEditSaysSoOnce)
{
    // The edits share one plane. The first two move key column 1, which leaves the centre handle
    // at (960, 540), where the drag expects to take it.
    ExpectEditsToSayOnceWithoutAConnection({{"typed", [this] { LeaveEdit(IDC_DENSITY_COLUMN1, L"500"); }},
                                            {"spin", [this] { Spin(IDC_DENSITY_SPIN_COLUMN1, -1); }},
                                            {"drag", [this] { Drag(960, 540, 1000, 600); }},
                                            {"reset", [this] { Click(IDC_DENSITY_RESET); }}});
}

TEST_F(DensityPage, TypedValueMovesTheKeyColumnOnEveryRow)
{
    // Typing does the same re-spacing as a drag: column 2 is half of 500, and column 6 is halfway
    // from 500 to 960, which is 730. It also selects the handle of the typed line, (4, 8).
    LeaveEdit(IDC_DENSITY_COLUMN1, L"500");
    ExpectColumnAt(4, 500);
    ExpectColumnAt(2, 250);
    ExpectColumnAt(6, 730);
    ExpectRowAt(4, 270);
    EXPECT_EQ(CPoint(4, 8), View().GetSelectedPoint());
    EXPECT_EQ(kRequestRecompute, Request());

    // Nothing differs: no request.
    app_->m_correctionRequest = kRequestIdle;
    // The text equals what the edit already shows for key row 2, so leaving the edit is no change.
    LeaveEdit(IDC_DENSITY_ROW2, L"540.0");
    EXPECT_EQ(kRequestIdle, Request());
}

// Key lines with more decimals than the edits show (after a drag) stay as
// they are when the focus leaves an edit: only a text the operator changed
// is applied, and the edits then show it.
TEST_F(DensityPage, LeavingAnEditAppliesOnlyWhatWasTypedThere)
{
    {
        CorrectionLock lock(*app_);
        // 480.26 is shown as 480.3. If leaving an edit wrote back all the shown texts, the column
        // would move by 0.04.
        for (int j = 0; j < 17; ++j)
            Plane().SetX(4, j, 480.26);
        page_.ShowKeyLineValues(true);
    }
    LeaveEdit(IDC_DENSITY_ROW1, L"300");
    ExpectRowAt(4, 300);
    EXPECT_EQ(480.26, Plane().GetX(4, 8));
    EXPECT_EQ(CString(L"300.0"), EditText(IDC_DENSITY_ROW1));
    EXPECT_EQ(kRequestRecompute, Request());

    app_->m_correctionRequest = kRequestIdle;
    // The typed text matches the rounded one on show, so it counts as unchanged and the plane
    // keeps 480.26.
    LeaveEdit(IDC_DENSITY_COLUMN1, L"480.3");
    EXPECT_EQ(480.26, Plane().GetX(4, 8));
    EXPECT_EQ(kRequestIdle, Request());
}

TEST_F(DensityPage, SpinsMoveTheirKeyLineByTheStep)
{
    struct Case {
        int spin;
        bool column;
        double value;
        CPoint selected;
    };
    // The same delta of -1 gives opposite signs by axis: a column goes up by the step of 0.5 (480
    // to 480.5) and a row goes down by it (270 to 269.5).
    const Case cases[] = {{IDC_DENSITY_SPIN_COLUMN1, true, 480.5, CPoint(4, 8)},
                          {IDC_DENSITY_SPIN_ROW1, false, 269.5, CPoint(8, 4)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spin);
        // Cleared for each case, or the request left by the first spin would satisfy the check of
        // the second.
        app_->m_correctionRequest = kRequestIdle;
        Spin(c.spin, -1);
        if (c.column)
            ExpectColumnAt(4, c.value);
        else
            ExpectRowAt(4, c.value);
        EXPECT_EQ(c.selected, View().GetSelectedPoint());
        EXPECT_EQ(kRequestRecompute, Request());
    }
}

TEST_F(DensityPage, RebuildStraightensEveryLineAndSelectsTheRightEndOfTheMiddleRow)
{
    app_->m_deviceState.outputPresent[0] = 1;
    // The first two changes sit on handles: (4, 8) gives key column 1 its x, and (8, 12) gives key
    // row 3 its y. Point (3, 3) lies on no key line, so its -7 has to be overwritten by the
    // re-spacing.
    Plane().SetX(4, 8, 600);
    Plane().SetY(8, 12, 900);
    Plane().SetX(3, 3, -7);
    page_.RebuildAllChannels();
    // Each line is compared with its own first point, which proves it straight wherever it is. The
    // two checks after the loops fix the positions: column 2 is half of 600, and row 14 is halfway
    // from 900 to 1080.
    for (int i = 0; i < 17; ++i)
        ExpectColumnAt(i, Plane().GetX(i, 0));
    for (int j = 0; j < 17; ++j)
        ExpectRowAt(j, Plane().GetY(0, j));
    ExpectColumnAt(2, 300);
    ExpectRowAt(14, 990);
    EXPECT_EQ(CPoint(16, 8), View().GetSelectedPoint());
    EXPECT_EQ(0, page_.GetChannel());
}

TEST_F(DensityPage, KeyLinesFollowALargerGrid)
{
    // With 33 points a quarter is 8 indices, so key column 1 is column 8 and the middle row is row
    // 16. Column 4 is now halfway to the key line, at 250.
    MakeRegularPlane(0, 33, 33);
    page_.ShowKeyLineValues(true);
    LeaveEdit(IDC_DENSITY_COLUMN1, L"500");
    ExpectColumnAt(8, 500);
    ExpectColumnAt(4, 250);
    EXPECT_EQ(CPoint(8, 16), View().GetSelectedPoint());
}

TEST_F(DensityPage, AGridWithoutKeyLinesIsLeftAlone)
{
    // 18 points make 17 intervals, which do not divide by four, so no set of indices can serve as
    // the five key lines.
    MakeRegularPlane(0, 18, 18);
    page_.SetChannel(0);
    // Emptied first, so that a text written by ShowKeyLineValues would be seen.
    for (int id : kColumnEdits)
        page_.GetDlgItem(id)->SetWindowText(L"");
    page_.ShowKeyLineValues(true);
    EXPECT_EQ(CString(L""), EditText(IDC_DENSITY_COLUMN0));
    LeaveEdit(IDC_DENSITY_COLUMN1, L"500");
    Spin(IDC_DENSITY_SPIN_ROW4, -1);
    Drag(960, 540, 1000, 600);
    page_.OnLoadLast();
    {
        // The view is called directly here, without the page's handlers around it, so the test
        // takes the correction lock itself.
        CorrectionLock lock(*app_);
        View().RebuildFromKeyLines();
        View().MoveSelectedLeft();
    }
    for (int i = 0; i < 18; ++i)
        for (int j = 0; j < 18; ++j)
            EXPECT_TRUE(PointsEqual(app_->GridPointToPixel(i, j), Plane().GetPoint(i, j))) << i << "," << j;
    // The drag above ended in a release, which normally writes the point file. Without key lines
    // none may appear.
    EXPECT_TRUE(FileLines("0_Density.txt").empty());
}

TEST_F(DensityPage, ReleaseWritesThePointFileAndLoadLastReadsItBack)
{
    // The bottom of the middle column dragged up by 10.
    Drag(960, 1080, 960, 1070);
    const std::vector<std::string> lines = FileLines("0_Density.txt");
    ASSERT_EQ(289u, lines.size());
    EXPECT_EQ("0,67.5\r", lines[1]);
    EXPECT_EQ("120,0\r", lines[17]);
    EXPECT_EQ("960,1070\r", lines[8 * 17 + 16]);

    {
        std::ofstream file("0_Density.txt");
        // A run of commas counts as one separator, so the first line is the point (1, 2). The
        // second line is not a point and is skipped, which makes "3.5,4" point (0, 1).
        file << "1,,2\n" << "1,2,\n" << "3.5,4\n";
        // The rest of the plane as written, so that the file covers it whole.
        for (std::size_t n = 2; n < lines.size(); ++n)
            file << lines[n].substr(0, lines[n].find('\r')) << "\n";
    }
    app_->m_correctionRequest = kRequestIdle;
    page_.OnLoadLast();
    EXPECT_TRUE(PointsEqual(DoublePoint(1, 2), Plane().GetPoint(0, 0)));
    EXPECT_TRUE(PointsEqual(DoublePoint(3.5, 4), Plane().GetPoint(0, 1)));
    // Row 2 of column 0 is still 2 * 67.5 = 135, so the skipped line did not shift the points
    // after it.
    EXPECT_EQ(135.0, Plane().GetY(0, 2));
    EXPECT_EQ(kRequestIdle, Request());
}

// A handle answers in the square of 10 pixels around it, where its circle
// is drawn, also on the edge of the picture; a handle moved into the picture
// beside an edge one is taken on its own circle.
TEST_F(DensityPage, AHandleIsTakenOnlyAroundItsCircle)
{
    struct Case {
        const char* name;
        CPoint at;
        CPoint handle;
    };
    // Points are in view pixels and handles are (column, row), with (-1, -1) for no handle. The
    // pairs at the left and top edges probe just inside and just outside a box.
    const Case cases[] = {
        {"on the left end of the middle row", {5, 270}, {0, 8}},
        {"inside the picture past its box", {15, 262}, {-1, -1}},
        {"below the top of the middle column past its box", {480, 12}, {-1, -1}},
        {"on the top of the middle column", {480, 5}, {8, 0}},
        {"above the bottom of the middle column past its box", {480, kViewHeight - 12}, {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.handle, View().HitTestHandle(c.at));
    }
    Plane().GetPoint(4, 8) = DoublePoint(30, 540); // key column 1, at view (15, 270)
    EXPECT_EQ(CPoint(4, 8), View().HitTestHandle(CPoint(15, 270)));
}

// The arrow keys hold the axis they move to the picture; a key line typed
// outside the picture keeps its place on the other axis.
TEST_F(DensityPage, AnArrowKeyLeavesATypedValueOutsideThePictureOnTheOtherAxis)
{
    LeaveEdit(IDC_DENSITY_ROW0, L"-30");
    ASSERT_EQ(CPoint(8, 0), View().GetSelectedPoint());
    // Sent to the edit, not the view: the page passes arrow keys on to the selected handle even
    // while an edit has the focus.
    ui_test::PostKey(page_.GetDlgItem(IDC_DENSITY_ROW0)->GetSafeHwnd(), VK_LEFT);
    ui_test::PumpPending();
    // One key press moves 0.5 scaled by view width over picture width. At half scale that is 0.25,
    // so x becomes 959.75.
    EXPECT_DOUBLE_EQ(960 - 0.5 * kViewWidth / kWidth, Plane().GetX(8, 0));
    ExpectRowAt(0, -30);
}

// A typed position is held to 100000 pixels either way, so that what the
// re-spacing computes from it stays finite.
TEST_F(DensityPage, HugeTypedValuesAreHeldToTheLimit)
{
    LeaveEdit(IDC_DENSITY_COLUMN1, L"1e300");
    ExpectColumnAt(4, 100000);
    LeaveEdit(IDC_DENSITY_ROW3, L"-1e308");
    ExpectRowAt(12, -100000);
    // A spin starts from the text in the edit, not from the plane, so the limit has to hold on
    // this path as well.
    page_.GetDlgItem(IDC_DENSITY_COLUMN3)->SetWindowText(L"1e300");
    Spin(IDC_DENSITY_SPIN_COLUMN3, -1);
    ExpectColumnAt(12, 100000);
}

TEST_F(DensityPage, LabelShowsARefreshRateOfZero)
{
    SetTiming(0, kWidth, kHeight, 0);
    page_.SetChannel(0);
    // The literal is split after \xFF1A because a hex escape takes all the hex digits that follow,
    // and would swallow the 1920.
    EXPECT_EQ(CString(L"Current output resolution\xFF1A" L"1920x1080 @ 0Hz"), View().GetLabel());
}

TEST_F(DensityPage, ArrowKeysMoveTheSelectedHandleInBothAxes)
{
    // A press and release without a move selects handle (4, 8) and leaves it in place. The request
    // is then cleared so that the later check sees the key alone.
    Mouse(WM_LBUTTONDOWN, 480, 540);
    Mouse(WM_LBUTTONUP, 480, 540);
    app_->m_correctionRequest = kRequestIdle;
    ui_test::PostKey(page_.GetDlgItem(IDC_DENSITY_ROW0)->GetSafeHwnd(), VK_UP);
    ui_test::PumpPending();
    ExpectRowAt(8, 540 - 0.5 * kViewHeight / kHeight);
    EXPECT_EQ(kRequestRecompute, Request());
}

// An arrow key that moves nothing asks for no upload: the handle pinned at
// the picture's edge, or no output size to scale the step by.
TEST_F(DensityPage, AnArrowKeyThatMovesNothingAsksForNoUpload)
{
    struct Case {
        const char* name;
        GridIndex handle;
        int outputSize;
        UINT key;
        uint8_t request;
    };
    // At an edge the step is cut back to where the handle already is, for example x = 0 with the
    // left key, so the plane stays the same. The last case shows that a real move does ask for an
    // upload.
    const Case cases[] = {
        {"pinned at the left edge", {0, 8}, kWidth, VK_LEFT, kRequestIdle},
        {"pinned at the bottom edge", {8, 16}, kWidth, VK_DOWN, kRequestIdle},
        {"no output size", {8, 8}, 0, VK_RIGHT, kRequestIdle},
        {"moved", {8, 8}, kWidth, VK_RIGHT, kRequestRecompute},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh plane and a cleared request keep one case from carrying over into the next.
        MakeRegularPlane(0, 17, 17);
        app_->m_gridParams.outputWidth = app_->m_gridParams.outputHeight = c.outputSize;
        View().SetSelectedPoint(c.handle.column, c.handle.row);
        app_->m_correctionRequest = kRequestIdle;
        ui_test::PostKey(page_.GetDlgItem(IDC_DENSITY_ROW0)->GetSafeHwnd(), c.key);
        ui_test::PumpPending();
        EXPECT_EQ(c.request, Request());
    }
}

TEST_F(DensityPage, AnArrowKeyMovesTheSelectedHandleFromWhereItIs)
{
    // Neither the page's start (the centre) nor the rebuild after connecting
    // (the right end of the middle row) gives the selected handle a position.
    const double dx = 0.5 * kViewWidth / kWidth;
    struct Case {
        const char* name;
        std::function<void()> select;
        GridIndex handle;
    };
    const Case cases[] = {
        {"start", [] {}, {8, 8}},
        {"rebuild",
         [this] {
             CorrectionLock lock(*app_);
             View().RebuildFromKeyLines();
         },
         {16, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeRegularPlane(0, 17, 17);
        // Read before the selection step. Rebuilding a regular plane gives the same positions, so
        // the one key press must account for the whole difference.
        const DoublePoint before = Plane().GetPoint(c.handle.column, c.handle.row);
        c.select();
        ui_test::PostKey(page_.GetDlgItem(IDC_DENSITY_ROW0)->GetSafeHwnd(), VK_LEFT);
        ui_test::PumpPending();
        EXPECT_TRUE(PointsEqual(DoublePoint(before.x - dx, before.y), Plane().GetPoint(c.handle.column, c.handle.row)));
        ExpectRowAt(8, kHeight / 2);
    }
}

TEST_F(DensityPage, NonFiniteTextIsRefusedAndTheKeyLineShownAgain)
{
    // 310 nines are plain digits but exceed the largest double, about 1.8e308, so they must be
    // refused just like "inf".
    const std::wstring digits(310, L'9');
    for (const wchar_t* text : {L"inf", L"nan", L"1e999", digits.c_str()}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(text).substr(0, 8)));
        LeaveEdit(IDC_DENSITY_COLUMN1, text);
        ExpectColumnAt(4, 480);
        EXPECT_EQ(CString(L"480.0"), EditText(IDC_DENSITY_COLUMN1));
        // The spin reads the edit's text as its starting value, so the same text is tried again on
        // that path.
        page_.GetDlgItem(IDC_DENSITY_COLUMN1)->SetWindowText(text);
        Spin(IDC_DENSITY_SPIN_COLUMN1, -1);
        ExpectColumnAt(4, 480);
        EXPECT_EQ(CString(L"480.0"), EditText(IDC_DENSITY_COLUMN1));
        EXPECT_EQ(kRequestIdle, Request());
    }
}

TEST_F(DensityPage, HoveringAHandleHighlightsIt)
{
    // Highlighting another point first makes handle (4, 8) a new target, and clearing the record
    // drops the frame that this sent.
    HighlightGridPoint(1, 99, 99);
    simulator_.ClearRecord();
    Mouse(WM_MOUSEMOVE, 480, 540);
    Mouse(WM_MOUSEMOVE, 480, 540);
    EXPECT_TRUE(View().IsHovering());
    // Two moves over one handle give a single frame. The frame names the row before the column, so
    // handle (4, 8) appears as 8,4.
    EXPECT_EQ(std::vector<std::string>{"<1Y,MOVC,8,4>"}, AsciiFrames());
    Mouse(WM_MOUSEMOVE, 300, 300);
    EXPECT_FALSE(View().IsHovering());
}

TEST_F(DensityPage, AViewOffScreenFollowsItsChannelAtOnce)
{
    ::ShowWindow(host_, SW_HIDE);
    // A hidden window gets no paint message, so Refresh itself has to bring the warp channel back
    // to the page's channel. Starting from 5 makes that change visible.
    app_->m_warpChannel = 5;
    View().Refresh();
    EXPECT_EQ(0, app_->m_warpChannel);
}

} // namespace
