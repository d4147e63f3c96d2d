// The curved-surface page and its view on the virtual display: typed values,
// spins, symmetry, Reset, the bend after a drag, keys, the point file, the
// label and the rebuild after connecting.
#include "GeometryPageTest.h"

#include <cmath>
#include <functional>
#include <string>

#include "CStringPrinter.h"
#include "LoopbackAddress.h"
#include "geometry/GridIndex.h"
#include "geometry/GridPointHighlight.h"
#include "geometrypages/KDCurveDialog.h"
#include "geometrypages/KDCurvePointView.h"
#include "resources/geometry_ids.h"

namespace {

using namespace geometry_page_test;

// The fixture's plane has 17 x 17 points over 1920 x 1080, so columns are 120 apart and rows 67.5.
// The nine key points stand on columns and rows 0, 8 and 16, numbered row by row: key point k is
// at column 8 * (k % 3) and row 8 * (k / 3), and its edits carry the same number.
class CurvePage : public GeometryPageTest<CKDCurveDialog, &CQUADRELLEApp::m_curveGrids> {
protected:
    CurvePage()
        : GeometryPageTest(QUADRELLE_TEST_ADDRESS(110), IDD_CURVE)
    {
    }

    CKDCurvePointView& View() { return *page_.GetView(); }
};

TEST_F(CurvePage, TypedValueIsAppliedRoundedToOneDecimal)
{
    CWnd* edit = page_.GetDlgItem(IDC_CURVE_Y0);
    // Everything is selected first so that the typed characters replace the old text. They are
    // posted, so the queue has to be pumped before the focus message, or the page would still read
    // the old value.
    edit->SendMessage(EM_SETSEL, 0, -1);
    ui_test::PostChars(edit->GetSafeHwnd(), L"12.345");
    ui_test::PumpPending();
    page_.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CURVE_Y0, EN_KILLFOCUS),
                      reinterpret_cast<LPARAM>(edit->GetSafeHwnd()));
    EXPECT_EQ(12.3, Plane().GetY(0, 0));
    EXPECT_EQ(CString(L"12.345"), EditText(IDC_CURVE_Y0));
    EXPECT_EQ(kRequestRecompute, Request());
    EXPECT_EQ(0, View().GetSelectedKeyPoint());
}

// Key points with more decimals than the edits show (after a drag) stay as
// they are when the focus leaves an edit: only a text the operator changed
// is applied, the first one found.
TEST_F(CurvePage, LeavingAnEditAppliesOnlyWhatWasTypedThere)
{
    struct Case {
        const char* name;
        int edit;
        const wchar_t* text;
        double centreY;
        uint8_t request;
    };
    const Case cases[] = {
        {"typed", IDC_CURVE_Y4, L"600", 600.0, kRequestRecompute},
        {"left as shown", IDC_CURVE_Y4, L"540.3", 540.26, kRequestIdle},
        {"left as shown, written otherwise", IDC_CURVE_X2, L"341.30", 540.26, kRequestIdle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeRegularPlane(0, 17, 17);
        {
            // Sets values the edits can only show rounded, 341.3 and 540.3. Applying those texts
            // again would move the points, which the second and third cases rule out. The lock
            // ends with this block, before the focus message is sent.
            CorrectionLock lock(*app_);
            Plane().SetX(16, 0, 341.333);
            Plane().SetY(8, 8, 540.26);
            page_.ShowKeyPointValues(true);
        }
        app_->m_correctionRequest = kRequestIdle;
        LeaveEdit(c.edit, c.text);
        EXPECT_DOUBLE_EQ(341.333, Plane().GetX(16, 0));
        EXPECT_DOUBLE_EQ(c.centreY, Plane().GetY(8, 8));
        EXPECT_EQ(c.request, Request());
    }
    // Still the centre from the first case: leaving X2 unchanged in the last case did not select
    // key point 2.
    EXPECT_EQ(4, View().GetSelectedKeyPoint());
}

TEST_F(CurvePage, SpinsChangeTheEditByTheStepWithTheirAxisSign)
{
    struct Case {
        int spin;
        int edit;
        const wchar_t* after;
        int column;
        int row;
        bool x;
        double value;
    };
    const Case cases[] = {{IDC_CURVE_SPIN_X0, IDC_CURVE_X0, L"100.5", 0, 0, true, 100.5},
                          {IDC_CURVE_SPIN_Y0, IDC_CURVE_Y0, L"99.5", 0, 0, false, 99.5},
                          {IDC_CURVE_SPIN_X4, IDC_CURVE_X4, L"100.5", 8, 8, true, 100.5},
                          {IDC_CURVE_SPIN_Y8, IDC_CURVE_Y8, L"99.5", 16, 16, false, 99.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spin);
        // Only the text changes here, not the plane. The result of 100.5 for a point that stood at
        // 0 shows that a spin starts from the edit's number.
        page_.GetDlgItem(c.edit)->SetWindowText(L"100.0");
        app_->m_correctionRequest = kRequestIdle;
        // A delta of -1 raises x by 0.5 and lowers y by 0.5.
        Spin(c.spin, -1);
        EXPECT_EQ(CString(c.after), EditText(c.edit));
        EXPECT_DOUBLE_EQ(c.value, c.x ? Plane().GetX(c.column, c.row) : Plane().GetY(c.column, c.row));
        EXPECT_EQ(kRequestRecompute, Request());
    }
}

TEST_F(CurvePage, SymmetricOutputsMirrorTheKeyPoint)
{
    struct Case {
        int flag;
        int edit;
        const wchar_t* value;
        int partnerColumn;
        int partnerRow;
        bool x;
        double partner;
    };
    // With the flag set, x goes to the key point across the horizontal middle, from (0, 0) to (0,
    // 16), and y to the one across the vertical middle, from (0, 8) to (16, 8). With the flag at 0
    // the partner keeps its regular 0 or 540.
    const Case cases[] = {{1, IDC_CURVE_X0, L"10", 0, 16, true, 10.0},
                          {1, IDC_CURVE_Y3, L"400", 16, 8, false, 400.0},
                          {0, IDC_CURVE_X0, L"10", 0, 16, true, 0.0},
                          {0, IDC_CURVE_Y3, L"400", 16, 8, false, 540.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.flag << " " << c.edit);
        MakeRegularPlane(0, 17, 17);
        // Brings the edits in line with the new plane; texts left from the case before would
        // otherwise count as typed changes.
        page_.ShowKeyPointValues(true);
        app_->m_channelFlags.assign(1, c.flag);
        LeaveEdit(c.edit, c.value);
        const DoublePoint& partner = Plane().GetPoint(c.partnerColumn, c.partnerRow);
        EXPECT_DOUBLE_EQ(c.partner, c.x ? partner.x : partner.y);
    }
}

TEST_F(CurvePage, ResetRequestsAFullUploadAndSelectsTheTopLeft)
{
    // Moves the centre first, so that the reset has something to undo.
    LeaveEdit(IDC_CURVE_X4, L"700");
    Click(IDC_CURVE_RESET);
    EXPECT_EQ(kRequestFull, Request());
    EXPECT_EQ(0, View().GetSelectedKeyPoint());
    const std::vector<std::pair<int, const wchar_t*>> shown = {
        {IDC_CURVE_X0, L"0.0"},   {IDC_CURVE_X1, L"960.0"},  {IDC_CURVE_X2, L"1920.0"},
        {IDC_CURVE_Y0, L"0.0"},   {IDC_CURVE_Y3, L"540.0"},  {IDC_CURVE_Y6, L"1080.0"},
        {IDC_CURVE_X4, L"960.0"}, {IDC_CURVE_Y4, L"540.0"},  {IDC_CURVE_Y8, L"1080.0"}};
    for (const auto& [id, text] : shown)
        EXPECT_EQ(CString(text), EditText(id)) << id;
}

TEST_F(CurvePage, WithoutAConnectionEachEditSaysSoOnce)
{
    ExpectEditsToSayOnceWithoutAConnection({{"typed", [this] { LeaveEdit(IDC_CURVE_X4, L"700"); }},
                                            {"spin", [this] { Spin(IDC_CURVE_SPIN_X4, -1); }},
                                            {"drag", [this] { Drag(700, 540, 1000, 560); }},
                                            {"reset", [this] { Click(IDC_CURVE_RESET); }}});
}

TEST_F(CurvePage, DraggingTheCentreBendsTheMiddleLinesAndStopsAtTheEdge)
{
    // Picture (960, 540) is view (480, 270), and the end at view 640 maps back to exactly 1280.
    // The points between key points are spread evenly, so column 4 lands halfway between 0 and
    // 1280, at 640, while the key points at the ends of the middle lines stay.
    Drag(960, 540, 1280, 540);
    EXPECT_EQ(1280.0, Plane().GetX(8, 8));
    EXPECT_DOUBLE_EQ(640.0, Plane().GetX(4, 8));
    EXPECT_DOUBLE_EQ(540.0, Plane().GetY(4, 8));
    EXPECT_DOUBLE_EQ(1920.0, Plane().GetX(16, 8));
    EXPECT_DOUBLE_EQ(960.0, Plane().GetX(8, 0));
    EXPECT_EQ(CString(L"1280.0"), EditText(IDC_CURVE_X4));
    EXPECT_EQ(kRequestRecompute, Request());
    EXPECT_FALSE(View().IsDragging());

    // Starts where the first drag left the centre. The target lies outside the picture, so x is
    // held at 1920.
    Drag(1280, 540, 2500, 540);
    EXPECT_EQ(1920.0, Plane().GetX(8, 8));
}

// A click that moves nothing still shows the clicked key point chosen: the
// marker moves to it on the screen.
TEST_F(CurvePage, AClickOnAKeyPointShowsItsMarkerAtOnce)
{
    Click(IDC_CURVE_RESET);
    ASSERT_EQ(0, View().GetSelectedKeyPoint());
    // Paints what the reset left pending. Without this, that repaint could show the new marker and
    // hide a click that asks for none.
    View().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Mouse(WM_LBUTTONDOWN, 960, 540);
    Mouse(WM_LBUTTONUP, 960, 540);
    ASSERT_EQ(4, View().GetSelectedKeyPoint()) << "the centre";

    const ui_test::WindowImage image = ui_test::CaptureScreen(View().GetSafeHwnd());
    EXPECT_EQ(CGeometryView::kSelectedMarkerColour, image.At(kViewWidth / 2, kViewHeight / 2))
        << "no marker on the centre";
    EXPECT_NE(CGeometryView::kSelectedMarkerColour, image.At(1, 1)) << "the marker stays on the top left";
}

TEST_F(CurvePage, AutoAdjustLeavesTheLastKeyPointSelected)
{
    CorrectionLock lock(*app_);
    View().Auto_Adjust_Grid_All();
    EXPECT_EQ(8, View().GetSelectedKeyPoint());
}

TEST_F(CurvePage, ArrowKeysInAnEditMoveTheSelectedKeyPoint)
{
    // The reset selects key point 0 at (0, 0). A step is half a unit scaled by view over picture
    // size, 0.5 * 960 / 1920 = 0.25. The four keys walk a square, each from where the last one
    // ended, and finish at the origin.
    Click(IDC_CURVE_RESET);
    const double dx = 0.5 * kViewWidth / kWidth;
    const double dy = 0.5 * kViewHeight / kHeight;
    struct Case {
        UINT key;
        double x;
        double y;
    };
    const Case cases[] = {{VK_RIGHT, dx, 0}, {VK_DOWN, dx, dy}, {VK_LEFT, 0, dy}, {VK_UP, 0, 0}};
    // This edit belongs to key point 2, yet the arrows must move the selected key point 0.
    CWnd* edit = page_.GetDlgItem(IDC_CURVE_X2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        app_->m_correctionRequest = kRequestIdle;
        ui_test::PostKey(edit->GetSafeHwnd(), c.key);
        ui_test::PumpPending();
        EXPECT_DOUBLE_EQ(c.x, Plane().GetX(0, 0));
        EXPECT_DOUBLE_EQ(c.y, Plane().GetY(0, 0));
        EXPECT_EQ(kRequestRecompute, Request());
    }
}

// An arrow key that moves nothing asks for no upload: no output size to
// scale the step by, or no plane.
TEST_F(CurvePage, AnArrowKeyThatMovesNothingAsksForNoUpload)
{
    struct Case {
        const char* name;
        int outputSize;
        bool plane;
        uint8_t request;
    };
    const Case cases[] = {
        {"no output size", 0, true, kRequestIdle},
        {"no plane", kWidth, false, kRequestIdle},
        {"moved", kWidth, true, kRequestRecompute},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeRegularPlane(0, 17, 17);
        // The pointer is cleared after the delete because MakeRegularPlane deletes the old plane
        // again, and so does nothing for null. Plane() must not be used until then.
        if (!c.plane) {
            delete app_->m_curveGrids[0];
            app_->m_curveGrids[0] = nullptr;
        }
        app_->m_gridParams.outputWidth = app_->m_gridParams.outputHeight = c.outputSize;
        app_->m_correctionRequest = kRequestIdle;
        ui_test::PostKey(page_.GetDlgItem(IDC_CURVE_X2)->GetSafeHwnd(), VK_RIGHT);
        ui_test::PumpPending();
        EXPECT_EQ(c.request, Request());
    }
}

TEST_F(CurvePage, AnArrowKeyMovesTheSelectedKeyPointFromWhereItIs)
{
    // Neither the page's start (key point 3) nor the rebuild after connecting
    // (key point 8) gives the selected key point a position.
    const double dx = 0.5 * kViewWidth / kWidth;
    const double dy = 0.5 * kViewHeight / kHeight;
    struct Case {
        const char* name;
        std::function<void()> select;
        UINT key;
        GridIndex point;
        DoublePoint moved;
    };
    // Up from key point 3 gives y = 540 - 0.25. Right from key point 8 gives x = 1920 + 0.25, so
    // an arrow may take a point past the edge where a drag stops.
    const Case cases[] = {
        {"start", [] {}, VK_UP, {0, 8}, {0, kHeight / 2 - dy}},
        {"rebuild",
         [this] {
             app_->m_deviceState.outputPresent[0] = 1;
             page_.RebuildAllChannels();
         },
         VK_RIGHT, {16, 16}, {kWidth + dx, kHeight}},
    };
    CWnd* edit = page_.GetDlgItem(IDC_CURVE_X2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeRegularPlane(0, 17, 17);
        c.select();
        ui_test::PostKey(edit->GetSafeHwnd(), c.key);
        ui_test::PumpPending();
        EXPECT_TRUE(PointsEqual(c.moved, Plane().GetPoint(c.point.column, c.point.row)));
    }
}

TEST_F(CurvePage, NonFiniteTextIsRefusedAndTheKeyPointShownAgain)
{
    // 310 nines are more than a double can hold, so this text overflows without a letter or an
    // exponent in it.
    const std::wstring digits(310, L'9');
    for (const wchar_t* text : {L"inf", L"nan", L"1e999", digits.c_str()}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(text).substr(0, 8)));
        LeaveEdit(IDC_CURVE_X4, text);
        EXPECT_EQ(960.0, Plane().GetX(8, 8));
        EXPECT_EQ(CString(L"960.0"), EditText(IDC_CURVE_X4));
        // Written again because the refusal has just put 960.0 back. The spin must refuse the text
        // too, and not step on from it.
        page_.GetDlgItem(IDC_CURVE_X4)->SetWindowText(text);
        Spin(IDC_CURVE_SPIN_X4, -1);
        EXPECT_EQ(960.0, Plane().GetX(8, 8));
        EXPECT_EQ(CString(L"960.0"), EditText(IDC_CURVE_X4));
        EXPECT_EQ(kRequestIdle, Request());
    }
}

TEST_F(CurvePage, ReleaseWritesThePointFileAndLoadLastReadsItBack)
{
    // The bottom-right key point dragged left by 20: the file holds the
    // plane as the release finds it.
    Drag(1920, 1080, 1900, 1080);
    EXPECT_EQ(kRequestRecompute, Request());
    const std::vector<std::string> lines = FileLines("0_CurvePoint.txt");
    ASSERT_EQ(289u, lines.size());
    EXPECT_EQ("0,67.5\r", lines[1]);  // column 0, row 1
    EXPECT_EQ("120,0\r", lines[17]); // column 1, row 0
    EXPECT_EQ("1900,1080\r", lines[288]);

    {
        // Three lines replace the first two points. Row 2 still reads 135 below, so one of the two
        // lines with an extra comma must add no point. The stream closes with this block, before
        // the load reads the file.
        std::ofstream file("0_CurvePoint.txt");
        file << "1,,2\n" << "1,2,\n" << "3.5,4\n";
        // The rest of the plane as written, so that the file covers it whole.
        for (std::size_t n = 2; n < lines.size(); ++n)
            file << lines[n].substr(0, lines[n].find('\r')) << "\n";
    }
    app_->m_correctionRequest = kRequestIdle;
    page_.OnLoadLast();
    EXPECT_EQ(1.0, Plane().GetX(0, 0));
    EXPECT_EQ(2.0, Plane().GetY(0, 0));
    // Row 1 lies between key points, so these values show that loaded points are kept and not bent
    // anew.
    EXPECT_EQ(3.5, Plane().GetX(0, 1));
    EXPECT_EQ(4.0, Plane().GetY(0, 1));
    EXPECT_EQ(135.0, Plane().GetY(0, 2));
    EXPECT_EQ(kRequestIdle, Request());
    EXPECT_EQ(CString(L"1.0"), EditText(IDC_CURVE_X0));
    EXPECT_EQ(CString(L"2.0"), EditText(IDC_CURVE_Y0));
}

// A key point answers in the square of 10 pixels around it, where its
// circle is drawn, also on the edge of the picture; a key point moved into
// the picture beside an edge one is taken on its own circle.
TEST_F(CurvePage, AKeyPointIsTakenOnlyAroundItsCircle)
{
    CorrectionLock lock(*app_);
    Plane().GetPoint(8, 8) = DoublePoint(30, 540); // key point 4, at view (15, 270)
    struct Case {
        const char* name;
        CPoint at;
        int k;
    };
    // At (9, 275) two boxes overlap: the point is 9 and 5 away from key point 3 but 6 and 5 from
    // the moved centre. The lower number wins, not the nearer one. At (15, 270) key point 3 is 15
    // away, so only the centre is left.
    const Case cases[] = {
        {"top-left corner", {5, 5}, 0},
        {"inside the picture past the corner's box", {12, 12}, -1},
        {"beside the middle of the left edge", {9, 275}, 3},
        {"the centre moved beside the left edge", {15, 270}, 4},
        {"past the bottom-right corner's box", {kViewWidth - 12, kViewHeight - 12}, -1},
        {"on the bottom-right corner", {kViewWidth - 5, kViewHeight - 5}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.k, View().HitTestKeyPoint(c.at));
    }
}

// A typed position is held to 100000 pixels either way, so that what the bend
// computes from it stays finite: two huge values of one key row would overflow.
TEST_F(CurvePage, HugeTypedValuesAreHeldAndThePlaneStaysFinite)
{
    // 9e307 is still finite, so the refusal of non-finite text does not stop it. The difference of
    // the two values, 1.8e308, would be more than a double can hold.
    LeaveEdit(IDC_CURVE_X0, L"9e307");
    LeaveEdit(IDC_CURVE_X1, L"-9e307");
    EXPECT_EQ(100000.0, Plane().GetX(0, 0));
    EXPECT_DOUBLE_EQ(-100000.0, Plane().GetX(8, 0));
    LeaveEdit(IDC_CURVE_Y4, L"1e300");
    EXPECT_DOUBLE_EQ(100000.0, Plane().GetY(8, 8));
    for (int i = 0; i < 17; ++i)
        for (int j = 0; j < 17; ++j)
            ASSERT_TRUE(std::isfinite(Plane().GetX(i, j)) && std::isfinite(Plane().GetY(i, j))) << i << "," << j;
}

// Key points typed at the limit down the left key column bend it past the
// limit (to 125000 at row 12); the plane is held there, so that the point
// file written at the next release loads again.
TEST_F(CurvePage, ABendPastTheLimitIsHeldAndItsPointFileLoadsAgain)
{
    // A parabola through these three values at rows 0, 8 and 16 has the weights -0.125, 0.75 and
    // 0.375 at row 12, which gives 12500 + 75000 + 37500 = 125000.
    LeaveEdit(IDC_CURVE_X0, L"-100000");
    LeaveEdit(IDC_CURVE_X3, L"100000");
    LeaveEdit(IDC_CURVE_X6, L"100000");
    EXPECT_EQ(100000.0, Plane().GetX(0, 12));
    for (int i = 0; i < 17; ++i)
        for (int j = 0; j < 17; ++j)
            ASSERT_LE(std::abs(Plane().GetX(i, j)), 100000.0) << i << "," << j;
    Drag(1920, 1080, 1900, 1080);
    const std::vector<std::string> lines = FileLines("0_CurvePoint.txt");
    ASSERT_EQ(289u, lines.size());
    EXPECT_EQ("100000,810\r", lines[12]);
    // Drops earlier messages, so that only those of the load are checked. The fresh plane has x =
    // 0 at row 12, so the 100000 below can only come from the file.
    boxes_.clear();
    MakeRegularPlane(0, 17, 17);
    page_.OnLoadLast();
    EXPECT_EQ(std::vector<CString>{}, BoxTexts());
    EXPECT_EQ(100000.0, Plane().GetX(0, 12));
}

TEST_F(CurvePage, LabelNamesTheOutputResolution)
{
    struct Case {
        int width;
        int refresh;
        const wchar_t* label;
    };
    // The literal is split after \xFF1A because a hex escape takes in every hex digit that
    // follows, here the digits of 1920. A refresh of 0 is still shown, while a width of 0 counts
    // as no resolution.
    const Case cases[] = {{kWidth, 60, L"Current output resolution\xFF1A" L"1920x1080 @ 60Hz"},
                          {kWidth, 0, L"Current output resolution\xFF1A" L"1920x1080 @ 0Hz"},
                          {0, 60, L"No output resolution"}};
    for (const Case& c : cases) {
        SetTiming(0, c.width, kHeight, c.refresh);
        page_.SetChannel(0);
        EXPECT_EQ(CString(c.label), View().GetLabel());
    }
}

TEST_F(CurvePage, HoveringAKeyPointHighlightsItOnce)
{
    // Highlights a point outside the 17 x 17 grid, so that the hover below is a change. The record
    // is cleared afterwards to keep this call out of the comparison.
    HighlightGridPoint(1, 99, 99);
    simulator_.ClearRecord();
    Mouse(WM_MOUSEMOVE, 1920, 540);
    Mouse(WM_MOUSEMOVE, 1920, 540);
    EXPECT_TRUE(View().IsHovering());
    // The point at (1920, 540) is column 16, row 8, and the frame carries the row first. The
    // second move to the same place adds no frame.
    EXPECT_EQ(std::vector<std::string>{"<1Y,MOVC,8,16>"}, AsciiFrames());
}

TEST_F(CurvePage, RebuildBendsEveryPresentChannelAndSelectsTheFirst)
{
    MakeRegularPlane(9, 17, 17);
    MakeRegularPlane(0, 17, 17);
    app_->m_deviceState.outputPresent[9] = 1;
    // Moves the centre alone and leaves column 4 at 480, so the 640 below comes from the rebuild.
    // Channel 9 is the only one marked present and has no timing set, hence the label without a
    // resolution.
    Plane(9).SetX(8, 8, 1280.0);
    page_.RebuildAllChannels();
    EXPECT_EQ(9, page_.GetChannel());
    EXPECT_DOUBLE_EQ(640.0, Plane(9).GetX(4, 8));
    EXPECT_EQ(8, View().GetSelectedKeyPoint());
    EXPECT_EQ(CString(L"No output resolution"), View().GetLabel());
}

TEST_F(CurvePage, AViewOffScreenFollowsItsChannelAtOnceAndShowsItsPlaneWhenShown)
{
    ::ShowWindow(host_, SW_HIDE);
    // A wrong channel set while the host is hidden: Refresh has to correct it at once, without
    // waiting for a paint.
    app_->m_warpChannel = 5;
    Plane().SetX(8, 8, 1280.0);
    View().Refresh();
    EXPECT_EQ(0, app_->m_warpChannel);

    ::ShowWindow(host_, SW_SHOWNA);
    const ui_test::WindowImage image = ui_test::CaptureScreen(View().GetSafeHwnd());
    const DoublePoint centre = Plane().GetPoint(8, 8);
    // The view is half the picture size, so the centre moved to x = 1280 shows at view x 640, and
    // its old place at 480 must not have the colour.
    EXPECT_EQ(RGB(0, 255, 0), image.At(static_cast<int>(centre.x / 2), static_cast<int>(centre.y / 2)));
    EXPECT_NE(RGB(0, 255, 0), image.At(kViewWidth / 2, kViewHeight / 2));
}

} // namespace
