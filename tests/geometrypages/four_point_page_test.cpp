// The four-point page and its view on the virtual display: typed values,
// spins, Reset, keys, dragging, the point file and the label.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "AppHarness.h"
#include "CStringPrinter.h"
#include "LoopbackAddress.h"
#include "TempFolder.h"
#include "UiTestSupport.h"
#include "core/OutputManager.h"
#include "geometry/GridPointHighlight.h"
#include "geometrypages/CorrectionRequest.h"
#include "geometrypages/KD4PointDialog.h"
#include "geometrypages/KD4PointView.h"
#include "geometrypages/PointFile.h"
#include "resources/geometry_ids.h"
#include "simulator.h"

namespace {

const char* const kSimulatorAddress = QUADRELLE_TEST_ADDRESS(175);
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kViewWidth = 675;
constexpr int kViewHeight = 380;

class FourPointPage : public ::testing::Test, protected link_test::AppHarness {
protected:
    void SetUp() override
    {
        procsim::SimulatorOptions options;
        options.address = kSimulatorAddress;
        std::string error;
        ASSERT_TRUE(simulator_.Start(options, &error)) << error;
        OpenApp(link_test::ShortTcpTimings());
        ConnectAppTcp(kSimulatorAddress);
        OutputRecord record;
        record.id = 1;
        record.cursorSupport = 1;
        COutputManager::GetInstance()->ClearOutputs();
        COutputManager::GetInstance()->AddOutput(record);

        GridParams& params = app_->m_gridParams;
        params.inputWidth = params.outputWidth = kWidth;
        params.inputHeight = params.outputHeight = kHeight;
        params.fourPointViewWidth = kViewWidth;
        params.fourPointViewHeight = kViewHeight;
        __st_timing__& timing = app_->m_deviceState.outputChannels[0].outputTiming;
        timing.m_Hactive = kWidth;
        timing.m_Vactive = kHeight;
        timing.m_Hz = 60;
        app_->m_fourPointGrids[0] = new CDoublePointArray(17, 17);
        for (int i = 0; i < 17; ++i)
            for (int j = 0; j < 17; ++j)
                Plane().GetPoint(i, j) = app_->GridPointToPixel(i, j);

        host_ = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 700, nullptr, nullptr,
                                  ::GetModuleHandleW(nullptr), nullptr);
        ASSERT_TRUE(ui_test::ShowModeless(page_, IDD_4POINT, CWnd::FromHandle(host_)));
        page_.SetChannel(0);
        ui_test::PumpPending();
        app_->m_correctionRequest = kRequestIdle;
        simulator_.ClearRecord();
    }

    void TearDown() override
    {
        page_.DestroyWindow();
        ::DestroyWindow(host_);
        COutputManager::GetInstance()->ClearOutputs();
        CloseApp();
        simulator_.Stop();
    }

    CDoublePointArray& Plane(int channel = 0) { return *app_->m_fourPointGrids[channel]; }
    CKD4PointView& View() { return *page_.GetView(); }

    CString EditText(int id)
    {
        CString text;
        page_.GetDlgItem(id)->GetWindowText(text);
        return text;
    }

    void LeaveEdit(int id, const wchar_t* text)
    {
        CWnd* edit = page_.GetDlgItem(id);
        edit->SetWindowText(text);
        page_.SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), reinterpret_cast<LPARAM>(edit->GetSafeHwnd()));
    }

    void Spin(int id, int delta) { ui_test::SendSpinDelta(page_, id, delta); }

    // Mouse messages straight to the view, in its client coordinates.
    void Mouse(UINT message, CPoint point)
    {
        View().SendMessage(message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(point.x, point.y));
    }

    CPoint ViewPixel(double x, double y) const
    {
        return CPoint(static_cast<int>(x * kViewWidth / kWidth), static_cast<int>(y * kViewHeight / kHeight));
    }

    uint8_t Request() const { return app_->m_correctionRequest; }

    std::vector<std::string> AsciiFrames() const
    {
        std::vector<std::string> frames;
        for (const procsim::RecordedFrame& frame : simulator_.Frames())
            frames.push_back(frame.bytes);
        return frames;
    }

    procsim::Simulator simulator_;
    HWND host_ = nullptr;
    CKD4PointDialog page_;
    test_support::TempFolder folder_;
    // The folder holds the point files and is current, for the test's own
    // reads and writes.
    test_support::ProgramFolderScope programFolder_{folder_.Path()};
    test_support::CurrentFolderScope current_{folder_.Path()};
};

TEST_F(FourPointPage, TypedValueIsRoundedToOneDecimalAndRequestsARecompute)
{
    CWnd* edit = page_.GetDlgItem(IDC_4POINT_X0);
    edit->SendMessage(EM_SETSEL, 0, -1);
    ui_test::PostChars(edit->GetSafeHwnd(), L"12.345");
    ui_test::PumpPending();
    EXPECT_EQ(CString(L"12.345"), EditText(IDC_4POINT_X0));
    page_.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_4POINT_X0, EN_KILLFOCUS),
                      reinterpret_cast<LPARAM>(edit->GetSafeHwnd()));
    EXPECT_EQ(12.3, Plane().GetX(0, 0));
    EXPECT_EQ(CString(L"12.3"), EditText(IDC_4POINT_X0));
    EXPECT_EQ(kRequestRecompute, Request());
}

// Corners with more decimals than the edits show (after a drag) stay as they
// are when the focus leaves an edit (a click into the view takes it): only a
// text the operator changed is written.
TEST_F(FourPointPage, LeavingAnEditWritesOnlyWhatWasTypedThere)
{
    struct Case {
        const char* name;
        const wchar_t* text;
        double left;
        uint8_t request;
    };
    const Case cases[] = {{"left as shown", L"0.0", 0.0, kRequestIdle},
                          {"typed", L"50", 50.0, kRequestRecompute}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            CorrectionLock lock(*app_);
            Plane().GetPoint(16, 0) = DoublePoint{341.333, 0.0};
            page_.ShowCornerValues(true);
        }
        app_->m_correctionRequest = kRequestIdle;
        LeaveEdit(IDC_4POINT_X0, c.text);
        EXPECT_EQ(341.333, Plane().GetX(16, 0));
        EXPECT_EQ(c.left, Plane().GetX(0, 0));
        EXPECT_EQ(c.request, Request());
    }
}

TEST_F(FourPointPage, SpinsChangeTheEditByTheStepWithTheirAxisSign)
{
    struct Case {
        int spin;
        int edit;
        const wchar_t* after;
    };
    const Case cases[] = {{IDC_4POINT_SPIN_X0, IDC_4POINT_X0, L"100.5"}, {IDC_4POINT_SPIN_Y0, IDC_4POINT_Y0, L"99.5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spin);
        page_.GetDlgItem(c.edit)->SetWindowText(L"100.0");
        app_->m_correctionRequest = kRequestIdle;
        Spin(c.spin, -1);
        EXPECT_EQ(CString(c.after), EditText(c.edit));
        EXPECT_EQ(kRequestRecompute, Request());
    }
    EXPECT_EQ(100.5, Plane().GetX(0, 0));
    EXPECT_EQ(99.5, Plane().GetY(0, 0));
}

TEST_F(FourPointPage, SpinArrowsProposeTheirChangeAtAnyPosition)
{
    // The right arrow of a horizontal spin and the up arrow of a vertical
    // one propose -1, however often they were pressed before.
    struct Case {
        int spin;
        int edit;
        const wchar_t* after;
    };
    const Case cases[] = {{IDC_4POINT_SPIN_X0, IDC_4POINT_X0, L"101.0"}, {IDC_4POINT_SPIN_Y0, IDC_4POINT_Y0, L"99.0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spin);
        CWnd* spin = page_.GetDlgItem(c.spin);
        page_.GetDlgItem(c.edit)->SetWindowText(L"100.0");
        CRect client;
        spin->GetClientRect(&client);
        const bool horizontal = (spin->GetStyle() & UDS_HORZ) != 0;
        const POINT arrow = horizontal ? POINT{client.right - 2, client.Height() / 2} : POINT{client.Width() / 2, 2};
        for (int press = 0; press < 2; ++press) {
            ui_test::PostClick(spin->GetSafeHwnd(), arrow);
            ui_test::PumpPending();
        }
        EXPECT_EQ(CString(c.after), EditText(c.edit));
    }
}

// The corner handles show whole, inside the view, and are taken there: the
// picture's corner lies on the view's edge, where half a circle would be cut.
TEST_F(FourPointPage, CornerHandlesShowWholeAndAreTakenWhereTheyShow)
{
    View().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const ui_test::WindowImage image = ui_test::CaptureScreen(View().GetSafeHwnd());
    const int r = CGeometryView::kHandleRadius;
    EXPECT_EQ(RGB(0, 0, 255), image.At(r, r)) << "the top-left handle's middle";
    // Its far side takes the press too.
    Mouse(WM_LBUTTONDOWN, CPoint(2 * r - 2, 2 * r - 2));
    EXPECT_TRUE(View().IsDragging());
    Mouse(WM_LBUTTONUP, CPoint(2 * r - 2, 2 * r - 2));
}

TEST_F(FourPointPage, ResetRequestsAFullUploadAndShowsTheRegularCorners)
{
    LeaveEdit(IDC_4POINT_X0, L"50");
    page_.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_4POINT_RESET, BN_CLICKED),
                      reinterpret_cast<LPARAM>(page_.GetDlgItem(IDC_4POINT_RESET)->GetSafeHwnd()));
    EXPECT_EQ(kRequestFull, Request());
    const std::vector<std::pair<int, const wchar_t*>> shown = {
        {IDC_4POINT_X0, L"0.0"},    {IDC_4POINT_Y0, L"0.0"},    {IDC_4POINT_X1, L"1920.0"}, {IDC_4POINT_Y1, L"0.0"},
        {IDC_4POINT_X2, L"0.0"},    {IDC_4POINT_Y2, L"1080.0"}, {IDC_4POINT_X3, L"1920.0"}, {IDC_4POINT_Y3, L"1080.0"}};
    for (const auto& [id, text] : shown)
        EXPECT_EQ(CString(text), EditText(id)) << id;
}

TEST_F(FourPointPage, DraggingTheTopLeftCornerKeepsEdgesStraightAndRowsEven)
{
    Mouse(WM_LBUTTONDOWN, ViewPixel(0, 0));
    EXPECT_TRUE(View().IsDragging());
    Mouse(WM_MOUSEMOVE, CPoint(kViewWidth / 2, 0));
    Mouse(WM_LBUTTONUP, CPoint(kViewWidth / 2, 0));
    const double left = (kViewWidth / 2) * static_cast<double>(kWidth) / kViewWidth;
    EXPECT_DOUBLE_EQ(left, Plane().GetX(0, 0));
    for (int j = 0; j < 17; ++j) {
        const double rowLeft = Plane().GetX(0, j);
        const double spacing = (Plane().GetX(16, j) - rowLeft) / 16;
        for (int i = 0; i < 17; ++i)
            EXPECT_NEAR(rowLeft + i * spacing, Plane().GetX(i, j), 1e-9) << i << "," << j;
    }
    for (int i = 0; i < 17; ++i)
        EXPECT_NEAR(0.0, Plane().GetY(i, 0), 1e-9);
    EXPECT_EQ(kRequestRecompute, Request());

    // Past the left edge the corner stops at 0.
    Mouse(WM_LBUTTONDOWN, ViewPixel(left, 0));
    Mouse(WM_MOUSEMOVE, CPoint(-50, 10));
    EXPECT_EQ(0.0, Plane().GetX(0, 0));
    Mouse(WM_LBUTTONUP, CPoint(-50, 10));
}

TEST_F(FourPointPage, ReleaseWritesThePointFileColumnByColumn)
{
    // The bottom-right corner dragged to (1280, 540): the left and top
    // edges stay where they were.
    Mouse(WM_LBUTTONDOWN, ViewPixel(kWidth, kHeight));
    Mouse(WM_MOUSEMOVE, CPoint(450, 190));
    Mouse(WM_LBUTTONUP, CPoint(450, 190));
    EXPECT_EQ(kRequestRecompute, Request());
    std::ifstream file("0_4Point.txt", std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(file, line))
        lines.push_back(line);
    ASSERT_EQ(289u, lines.size());
    EXPECT_EQ("0,0\r", lines[0]);
    EXPECT_EQ("0,67.5\r", lines[1]);  // column 0, row 1
    EXPECT_EQ("120,0\r", lines[17]);  // column 1, row 0
    EXPECT_EQ("1280,540\r", lines[288]);
}

// A file that cannot be written keeps its earlier copy and is told once,
// not at every release.
TEST_F(FourPointPage, APointFileThatCannotBeWrittenKeepsItsEarlierCopyAndIsToldOnce)
{
    const std::filesystem::path file = PointFileName(0, kFourPointFileSuffix);
    std::ofstream(file, std::ios::binary) << "earlier";
    ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY);
    // The top-right corner dragged to the middle and back.
    const CPoint stops[] = {ViewPixel(kWidth, 0), ViewPixel(kWidth / 2, 0), ViewPixel(kWidth, 0)};
    for (int drag = 0; drag < 2; ++drag) {
        Mouse(WM_LBUTTONDOWN, stops[drag]);
        Mouse(WM_MOUSEMOVE, stops[drag + 1]);
        Mouse(WM_LBUTTONUP, stops[drag + 1]);
    }
    EXPECT_EQ(std::vector<CString>{L"The file " + CString(file.wstring().c_str()) +
                                   L" could not be written. Any earlier copy of it is kept as it was."},
              BoxTexts());
    std::ifstream earlier(file, std::ios::binary);
    EXPECT_EQ("earlier", std::string(std::istreambuf_iterator<char>(earlier), {}));
    EXPECT_FALSE(std::filesystem::exists(file.wstring() + L".tmp"));
    ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Lines of two fields are points in column order; other lines are skipped.
// A file with another number of points than the plane (cut short, or of a
// larger grid) changes nothing rather than part of the plane.
TEST_F(FourPointPage, LoadLastTakesAWholeFileAndRefusesAnother)
{
    // Point n at (n + 0.5, 2n), one for each of the 17 x 17 points.
    std::string whole;
    for (int n = 0; n < 17 * 17; ++n)
        whole += std::to_string(n) + ".5," + std::to_string(2 * n) + "\n";
    const std::string lastLine = "288.5,576\n";
    // Point 5, (0, 5), as another value.
    const auto withPoint5 = [&whole](const std::string& line) {
        std::string text = whole;
        return text.replace(text.find("5.5,10\n"), 7, line);
    };
    std::string larger = whole;
    for (int n = 17 * 17; n < 33 * 33; ++n)
        larger += "5,5\n";
    const struct {
        const char* name;
        std::string text;
        bool loaded;
    } cases[] = {
        {"whole", whole, true},
        {"whole with other lines", "x\n1,2,\n\n" + whole + "7\n", true},
        {"runs of commas", "0.5,,,0\n" + whole.substr(whole.find('\n') + 1), true},
        {"no line end after the last line", whole.substr(0, whole.size() - 1), true},
        {"one point short", whole.substr(0, whole.size() - lastLine.size()), false},
        {"one point too many", whole + "9,9\n", false},
        {"a larger grid's", larger, false},
        {"one point", "1,2\n", false},
        // No edit gives a position beyond 100000 either way.
        {"a point at the position limit", withPoint5("-100000,100000\n"), true},
        {"a point past the position limit", withPoint5("5.5,100000.5\n"), false},
        {"a point far past it", withPoint5("-1e300,10\n"), false},
        {"empty", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 17; ++i)
            for (int j = 0; j < 17; ++j)
                Plane().GetPoint(i, j) = app_->GridPointToPixel(i, j);
        std::ofstream(PointFileName(0, kFourPointFileSuffix), std::ios::binary) << c.text;
        EXPECT_EQ(c.loaded ? PointFileLoad::Loaded : PointFileLoad::Refused, page_.LoadLastPoints());
        if (c.loaded) {
            EXPECT_TRUE(PointsEqual(DoublePoint(0.5, 0), Plane().GetPoint(0, 0)));
            EXPECT_TRUE(PointsEqual(DoublePoint(1.5, 2), Plane().GetPoint(0, 1)));
            EXPECT_TRUE(PointsEqual(DoublePoint(17.5, 34), Plane().GetPoint(1, 0)));
            EXPECT_TRUE(PointsEqual(DoublePoint(288.5, 576), Plane().GetPoint(16, 16)));
            EXPECT_EQ(CString(L"0.5"), EditText(IDC_4POINT_X0));
        } else {
            EXPECT_TRUE(PointsEqual(app_->GridPointToPixel(0, 0), Plane().GetPoint(0, 0)));
            EXPECT_TRUE(PointsEqual(app_->GridPointToPixel(16, 16), Plane().GetPoint(16, 16)));
            EXPECT_EQ(CString(L"0.0"), EditText(IDC_4POINT_X0));
        }
        EXPECT_EQ(kRequestIdle, Request());
    }
}

TEST_F(FourPointPage, LabelNamesTheChannelsOutputResolution)
{
    EXPECT_EQ(CString(L"Current output resolution\xFF1A" L"1920x1080 @ 60Hz"), View().GetLabel());
    app_->m_deviceState.outputChannels[0].outputTiming.m_Hz = 0;
    page_.SetChannel(0);
    EXPECT_EQ(CString(L"No output resolution"), View().GetLabel());
}

// After a device read the first present output becomes current. Without
// one the channel stays, and its label and the selected and warp channels
// still follow what was read.
TEST_F(FourPointPage, LoadFirstChannelTakesTheFirstPresentOutputElseKeepsTheChannel)
{
    DeviceState& state = app_->m_deviceState;
    const struct {
        const char* name;
        int present;                 // -1: no output
        int channel;
        const wchar_t* label;
    } cases[] = {
        {"output 3", 2, 2, L"Current output resolution\xFF1A" L"1280x720 @ 50Hz"},
        {"no output", -1, 2, L"No output resolution"},
    };
    __st_timing__& timing = state.outputChannels[2].outputTiming;
    timing.m_Hactive = 1280;
    timing.m_Vactive = 720;
    timing.m_Hz = 50;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::fill(std::begin(state.outputPresent), std::end(state.outputPresent), 0);
        if (c.present >= 0)
            state.outputPresent[c.present] = 1;
        else
            timing = {};  // as the read of a processor without it leaves it
        app_->m_warpChannel = app_->m_currentChannel = 5;
        page_.LoadFirstChannel();
        EXPECT_EQ(c.channel, page_.GetChannel());
        EXPECT_EQ(c.channel, app_->m_warpChannel);
        EXPECT_EQ(c.channel, app_->m_currentChannel);
        EXPECT_EQ(CString(c.label), View().GetLabel());
    }
}

TEST_F(FourPointPage, ArrowKeysInAnEditMoveTheSelectedCornerByTheScaledStepWithinThePicture)
{
    Mouse(WM_LBUTTONDOWN, ViewPixel(kWidth, kHeight));
    Mouse(WM_LBUTTONUP, ViewPixel(kWidth, kHeight));
    const double dx = 0.5 * kViewWidth / kWidth; // 0.17578125
    const double dy = 0.5 * kViewHeight / kHeight;
    // A key that moves nothing, at the picture's edge, asks for no upload.
    struct Case {
        UINT key;
        double x;
        double y;
        uint8_t request;
    };
    const Case cases[] = {{VK_LEFT, kWidth - dx, kHeight, kRequestRecompute},
                          {VK_UP, kWidth - dx, kHeight - dy, kRequestRecompute},
                          {VK_RIGHT, kWidth, kHeight - dy, kRequestRecompute},
                          {VK_DOWN, kWidth, kHeight, kRequestRecompute},
                          {VK_DOWN, kWidth, kHeight, kRequestIdle},
                          {VK_RIGHT, kWidth, kHeight, kRequestIdle}};
    CWnd* edit = page_.GetDlgItem(IDC_4POINT_X0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        app_->m_correctionRequest = kRequestIdle;
        ui_test::PostKey(edit->GetSafeHwnd(), c.key);
        ui_test::PumpPending();
        EXPECT_DOUBLE_EQ(c.x, Plane().GetX(16, 16));
        EXPECT_DOUBLE_EQ(c.y, Plane().GetY(16, 16));
        EXPECT_EQ(c.request, Request());
    }
}

TEST_F(FourPointPage, AnArrowKeyMovesTheSelectedCornerFromWhereItIs)
{
    // Typed values and Reset move the corner without the remembered position.
    const double dx = 0.5 * kViewWidth / kWidth;
    struct Case {
        const char* name;
        std::function<void()> move;
        double x;
    };
    const Case cases[] = {
        {"typed", [this] { LeaveEdit(IDC_4POINT_X0, L"100"); }, 100 + dx},
        {"reset",
         [this] {
             page_.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_4POINT_RESET, BN_CLICKED),
                               reinterpret_cast<LPARAM>(page_.GetDlgItem(IDC_4POINT_RESET)->GetSafeHwnd()));
         },
         dx},
    };
    CWnd* edit = page_.GetDlgItem(IDC_4POINT_X1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.move();
        ui_test::PostKey(edit->GetSafeHwnd(), VK_RIGHT);
        ui_test::PumpPending();
        EXPECT_DOUBLE_EQ(c.x, Plane().GetX(0, 0));
        EXPECT_EQ(0.0, Plane().GetY(0, 0));
    }
}

// Without a connection an edit cannot reach the processor: each edit says
// so once, however many corners it moved; connected, edits say nothing.
TEST_F(FourPointPage, WithoutAConnectionEachEditSaysSoOnce)
{
    CWnd* edit = page_.GetDlgItem(IDC_4POINT_X1);
    ExpectEditsToSayOnceWithoutAConnection({
        {"typed", [this] { LeaveEdit(IDC_4POINT_X0, L"100"); }},
        {"spin", [this] { Spin(IDC_4POINT_SPIN_X0, 1); }},
        {"arrow key", [&] { ui_test::PostKey(edit->GetSafeHwnd(), VK_RIGHT); }},
        {"drag",
         [this] {
             // The corner the edits above moved to x = 99.5.
             Mouse(WM_LBUTTONDOWN, ViewPixel(100, 0));
             Mouse(WM_MOUSEMOVE, ViewPixel(140, 30));
             Mouse(WM_LBUTTONUP, ViewPixel(140, 30));
         }},
        {"reset",
         [this] {
             page_.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_4POINT_RESET, BN_CLICKED),
                               reinterpret_cast<LPARAM>(page_.GetDlgItem(IDC_4POINT_RESET)->GetSafeHwnd()));
         }},
    });
}

TEST_F(FourPointPage, NonFiniteTextIsRefusedAndTheCornerShownAgain)
{
    // Pasted, or a run of digits past the range of a double.
    const std::wstring digits(310, L'9');
    for (const wchar_t* text : {L"inf", L"nan", L"1e999", digits.c_str()}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(text).substr(0, 8)));
        LeaveEdit(IDC_4POINT_X1, text);
        EXPECT_EQ(kWidth, Plane().GetX(16, 0));
        EXPECT_EQ(CString(L"1920.0"), EditText(IDC_4POINT_X1));
        page_.GetDlgItem(IDC_4POINT_X1)->SetWindowText(text);
        Spin(IDC_4POINT_SPIN_X1, -1);
        EXPECT_EQ(kWidth, Plane().GetX(16, 0));
        EXPECT_EQ(CString(L"1920.0"), EditText(IDC_4POINT_X1));
        EXPECT_EQ(kRequestIdle, Request());
    }
    for (int i = 0; i < 17; ++i)
        for (int j = 0; j < 17; ++j)
            ASSERT_TRUE(std::isfinite(Plane().GetX(i, j)) && std::isfinite(Plane().GetY(i, j))) << i << "," << j;
}

TEST_F(FourPointPage, PaintingDrawsTheHandlesOverTheBackgroundAndServesItsChannel)
{
    app_->m_warpChannel = 5;
    CClientDC screen(&View());
    CDC memory;
    memory.CreateCompatibleDC(&screen);
    CRect client;
    View().GetClientRect(&client);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, client.Width(), client.Height());
    CBitmap* previous = memory.SelectObject(&bitmap);
    View().OnDraw(&memory);
    // The corner handles show whole, inside the view.
    const int r = CGeometryView::kHandleRadius;
    const COLORREF handle = memory.GetPixel(r, r);
    const COLORREF background = memory.GetPixel(2 * r + 2, 12);
    const COLORREF bottomRight = memory.GetPixel(ViewPixel(kWidth, kHeight).x - r, ViewPixel(kWidth, kHeight).y - r);
    memory.SelectObject(previous);
    EXPECT_EQ(RGB(0, 0, 255), handle);
    EXPECT_EQ(RGB(0, 0, 255), bottomRight);
    EXPECT_EQ(RGB(100, 100, 100), background);
    EXPECT_EQ(0, app_->m_warpChannel);
}

// The view keeps its bitmap from paint to paint; each paint on the window
// still shows what a new bitmap gives, at each size the view takes.
TEST_F(FourPointPage, EveryPaintOnTheWindowShowsThePictureOfANewBitmap)
{
    CRect frame;
    View().GetWindowRect(&frame);
    for (const CSize size : {frame.Size(), CSize(frame.Width() / 2, frame.Height() / 3), frame.Size()}) {
        SCOPED_TRACE(testing::Message() << size.cx << "x" << size.cy);
        View().SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        for (int paint = 0; paint < 2; ++paint)
            View().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        ui_test::WindowImage shown = ui_test::CaptureScreen(View().GetSafeHwnd());
        ASSERT_EQ(size.cx, shown.Width());
        ASSERT_EQ(size.cy, shown.Height());

        ui_test::WindowImage fresh =
            ui_test::CaptureDrawing(View().GetSafeHwnd(), [&](CDC& dc) { View().OnDraw(&dc); });

        const auto differs = std::mismatch(shown.Pixels().begin(), shown.Pixels().end(), fresh.Pixels().begin()).first;
        const long offset = static_cast<long>(differs - shown.Pixels().begin());
        EXPECT_EQ(shown.Pixels().end(), differs)
            << "first differing pixel (" << offset % size.cx << ", " << offset / size.cx << ")";
    }
}

// The arrow keys hold the axis they move to the picture; a corner typed
// outside the picture keeps its place on the other axis.
TEST_F(FourPointPage, AnArrowKeyLeavesATypedValueOutsideThePictureOnTheOtherAxis)
{
    const double dx = 0.5 * kViewWidth / kWidth;
    const double dy = 0.5 * kViewHeight / kHeight;
    struct Case {
        int edit;
        const wchar_t* typed;
        UINT key;
        DoublePoint corner;
    };
    const Case cases[] = {{IDC_4POINT_Y0, L"-50", VK_RIGHT, {dx, -50}},
                          {IDC_4POINT_Y0, L"1200", VK_LEFT, {0, 1200}},
                          {IDC_4POINT_X0, L"-40", VK_DOWN, {-40, dy}}};
    CWnd* edit = page_.GetDlgItem(IDC_4POINT_X1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.edit << " " << c.key);
        page_.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_4POINT_RESET, BN_CLICKED),
                          reinterpret_cast<LPARAM>(page_.GetDlgItem(IDC_4POINT_RESET)->GetSafeHwnd()));
        LeaveEdit(c.edit, c.typed);
        ui_test::PostKey(edit->GetSafeHwnd(), c.key);
        ui_test::PumpPending();
        EXPECT_DOUBLE_EQ(c.corner.x, Plane().GetX(0, 0));
        EXPECT_DOUBLE_EQ(c.corner.y, Plane().GetY(0, 0));
    }
}

// A typed position is held to 100000 pixels either way; and a fill from
// corners near the range of a double, which would overflow, leaves the plane
// as it was.
TEST_F(FourPointPage, HugeValuesNeverMakeThePlaneNonFinite)
{
    LeaveEdit(IDC_4POINT_X0, L"1e308");
    LeaveEdit(IDC_4POINT_X1, L"-1e308");
    EXPECT_EQ(100000.0, Plane().GetX(0, 0));
    EXPECT_EQ(-100000.0, Plane().GetX(16, 0));
    page_.GetDlgItem(IDC_4POINT_Y2)->SetWindowText(L"1e300");
    Spin(IDC_4POINT_SPIN_Y2, -1);
    EXPECT_EQ(99999.5, Plane().GetY(0, 16));

    {
        CorrectionLock lock(*app_);
        View().SetCornerX(0, 1e308);
        View().SetCornerX(1, -1e308);
        View().FillFromCorners();
    }
    EXPECT_EQ(1e308, Plane().GetX(0, 0));
    for (int i = 0; i < 17; ++i)
        for (int j = 0; j < 17; ++j)
            ASSERT_TRUE(std::isfinite(Plane().GetX(i, j)) && std::isfinite(Plane().GetY(i, j))) << i << "," << j;
}

// The view remembers where the selected corner was dragged to, one place for
// all channels. Whatever then moves the corner without the mouse leaves
// nothing at that place: no hand cursor, and a press there takes nothing.
TEST_F(FourPointPage, WhereACornerWasDraggedAnswersOnlyWhileItIsThere)
{
    app_->m_fourPointGrids[1] = new CDoublePointArray(17, 17);
    // The regular plane; a release writes the dragged one.
    const std::string regular = FormatPointFile(Plane());
    const struct {
        const char* name;
        std::function<void()> move;
    } cases[] = {
        {"typed", [this] { LeaveEdit(IDC_4POINT_Y0, L"800"); }},
        {"reset",
         [this] {
             page_.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_4POINT_RESET, BN_CLICKED),
                               reinterpret_cast<LPARAM>(page_.GetDlgItem(IDC_4POINT_RESET)->GetSafeHwnd()));
         }},
        {"loaded",
         [&] {
             std::ofstream(PointFileName(0, kFourPointFileSuffix), std::ios::binary) << regular;
             page_.LoadLastPoints();
         }},
        {"another channel", [this] { page_.SetChannel(1); }},
    };
    const CPoint dragged = ViewPixel(480, 270);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 17; ++i)
            for (int j = 0; j < 17; ++j)
                Plane().GetPoint(i, j) = app_->GridPointToPixel(i, j);
        page_.SetChannel(0);
        Mouse(WM_LBUTTONDOWN, ViewPixel(0, 0));
        Mouse(WM_MOUSEMOVE, dragged);
        Mouse(WM_LBUTTONUP, dragged);
        ASSERT_EQ(CPoint(0, 0), View().HitTestCorner(dragged));
        c.move();
        const DoublePoint corner = Plane(page_.GetChannel()).GetPoint(0, 0);
        Mouse(WM_MOUSEMOVE, dragged);
        EXPECT_FALSE(View().IsHovering());
        Mouse(WM_LBUTTONDOWN, dragged);
        EXPECT_FALSE(View().IsDragging());
        Mouse(WM_MOUSEMOVE, dragged + CPoint(20, 20));
        Mouse(WM_LBUTTONUP, dragged + CPoint(20, 20));
        EXPECT_TRUE(PointsEqual(corner, Plane(page_.GetChannel()).GetPoint(0, 0)));
    }
}

TEST_F(FourPointPage, HoveringAnotherCornerHighlightsItOnce)
{
    HighlightGridPoint(1, 99, 99);
    simulator_.ClearRecord();
    Mouse(WM_MOUSEMOVE, ViewPixel(kWidth, 0));
    Mouse(WM_MOUSEMOVE, ViewPixel(kWidth, 0));
    EXPECT_TRUE(View().IsHovering());
    EXPECT_EQ(std::vector<std::string>{"<1Y,MOVC,0,16>"}, AsciiFrames());
    // The selected corner sends nothing.
    simulator_.ClearRecord();
    Mouse(WM_MOUSEMOVE, CPoint(0, 0));
    EXPECT_TRUE(AsciiFrames().empty());
}

} // namespace
