// The multi-point page and its view on the virtual display: modes and
// dragging, the undo history, density steps, import, .grid files and the
// grid in the output board's flash against the simulator.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <psapi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "AppHarness.h"
#include "CStringPrinter.h"
#include "LoopbackAddress.h"
#include "TempFolder.h"
#include "UiTestSupport.h"
#include "core/OutputManager.h"
#include "core/FileReplace.h"
#include "core/StaticTables.h"
#include "core/Utilities.h"
#include "device/ConnectionWindow.h"
#include "framework/CommonDialogSeam.h"
#include "geometrypages/CorrectionRequest.h"
#include "geometrypages/DeviceGridTransfer.h"
#include "geometrypages/KDComplexCurveDialog.h"
#include "geometrypages/KDComplexCurveView.h"
#include "geometrypages/MultiPointData.h"
#include "geometrypages/MultiPointPageHost.h"
#include "resources/geometry_ids.h"
#include "simulator.h"

namespace multi_point_page_test {

namespace {

// SetUp gives this one address to the simulator and to the program's TCP connection, and the
// lost-link test connects to it again. The two must stay the same, or the program finds nobody to
// talk to.
const char* const kSimulatorAddress = QUADRELLE_TEST_ADDRESS(176);
// One picture pixel is half a view pixel: point (i, j) of the regular
// 17 x 17 grid sits at view pixel (32 i, 24 j).
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
// The literal view points and expected pixels in the tests rest on this half scale: a release at
// view (500, 10) puts a corner at picture (1000, 20). Changing any of the four sizes alters At()
// and those numbers with it.
constexpr int kViewWidth = 512;
constexpr int kViewHeight = 384;

// Spaces the points evenly from (0, 0) to (kWidth, kHeight) inclusive, hence the division by one
// less than the count: 17 columns lie 64 pixels apart, 33 columns 32. Both counts must be at least
// 2. The caller owns the plane and gives up the pointer with release() when it puts it into one of
// the program's raw pointer tables.
std::unique_ptr<CDoublePointArray> Regular(int columns, int rows)
{
    auto plane = std::make_unique<CDoublePointArray>(columns, rows);
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j)
            plane->GetPoint(i, j) = DoublePoint{i * double(kWidth) / (columns - 1), j * double(kHeight) / (rows - 1)};
    return plane;
}

// The sizes are compared first because the loops run to the size of a and would index past the end
// of a smaller b.
bool SamePoints(const CDoublePointArray& a, const CDoublePointArray& b)
{
    if (a.xDim != b.xDim || a.yDim != b.yDim)
        return false;
    for (int i = 0; i < a.xDim; ++i)
        for (int j = 0; j < a.yDim; ++j)
            if (!PointsEqual(a.GetPoint(i, j), b.GetPoint(i, j)))
                return false;
    return true;
}

// Binary mode keeps each CR LF as the two bytes on disk. A file that cannot be opened comes back
// as an empty string, so a comparison with expected text fails instead of throwing.
std::string ReadBytes(const CString& path)
{
    std::ifstream file(static_cast<LPCWSTR>(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Replaces whatever the file held. The stream closes at the return, so the page can open the file
// at once.
void WriteBytes(const CString& path, const std::string& bytes)
{
    std::ofstream file(static_cast<LPCWSTR>(path), std::ios::binary);
    file << bytes;
}

// Low byte first: bytes 45 06 (hex) give 0x0645 = 1605. The casts matter because plain char may be
// signed, and a byte such as 0xC8 would otherwise fill the upper bits with ones. Nothing checks
// the length; the caller must know that byte at + 1 exists.
int Le16(const std::string& bytes, std::size_t at)
{
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

// A binary frame the processor received: inner code, address and payload.
struct Sent {
    // A received code is a byte, 0 to 255, so -1 cannot be mistaken for one.
    int code = -1;
    uint32_t address = 0;
    std::string payload;
};

// Gives each test a connected program, a page in a real window and regular planes on channels 0
// and 1. The helpers mostly use SendMessage or call the page directly, so a handler has finished
// when the helper returns and the test can look at the plane, the request, the boxes and the files
// straight away.
class MultiPointPage : public ::testing::Test, protected link_test::AppHarness {
protected:
    // The order counts: the simulator must listen before the program connects, and the sizes and
    // planes must be in place before the page opens and reads them.
    void SetUp() override
    {
        procsim::SimulatorOptions options;
        options.address = kSimulatorAddress;
        std::string error;
        // A fatal failure here makes googletest skip the test's body but still run TearDown, which
        // therefore has to cope with a page and host that were never created.
        ASSERT_TRUE(simulator_.Start(options, &error)) << error;
        OpenApp(link_test::ShortTcpTimings());
        ConnectAppTcp(kSimulatorAddress);

        // Input and output get the same size, so that no scaling between them enters the expected
        // coordinates.
        GridParams& params = app_->m_gridParams;
        params.inputWidth = params.outputWidth = kWidth;
        params.inputHeight = params.outputHeight = kHeight;
        params.multiPointViewWidth = kViewWidth;
        params.multiPointViewHeight = kViewHeight;
        // The output's timing differs from the 1024 x 768 of the grid on purpose of contrast: the
        // caption and ResetAllChannels go by the timing, the other tests by the grid's size.
        __st_timing__& timing = app_->m_deviceState.outputChannels[0].outputTiming;
        timing.m_Hactive = 1920;
        timing.m_Vactive = 1080;
        timing.m_Hz = 60;
        // The program's table holds raw pointers. Without release() the temporary unique_ptr would
        // delete the plane at the end of the statement and leave the table pointing at freed
        // memory.
        for (int channel : {0, 1})
            app_->m_multiPointGrids[channel] = Regular(17, 17).release();
        // The undo lists are global and outlive the fixture; snapshots left by one test would
        // upset the undo counts of the next.
        for (MultiPointUndoList& list : MultiPointUndoLists)
            list.RemoveAll();

        // A plain window stands in for the page's parent. The relayout test computes the place of
        // the view from this window's rectangle.
        host_ = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 700, nullptr, nullptr,
                                  ::GetModuleHandleW(nullptr), nullptr);
        ASSERT_TRUE(ui_test::ShowModeless(page_, IDD_COMPLEX_CURVE, CWnd::FromHandle(host_)));
        page_.SetChannel(0);
        // The view's own client size, so that view pixels are exact.
        View().MoveWindow(0, 0, kViewWidth, kViewHeight);
        ui_test::PumpPending();
        // Cleared last, after the pending messages have run, so that nothing the opening itself
        // asked for or sent is taken for the work of the test.
        app_->m_correctionRequest = kRequestIdle;
        simulator_.ClearRecord();
    }

    // Undoes SetUp from the inside out: the page goes before its host, because destroying a parent
    // window destroys its children too, and the program closes before the simulator it is
    // connected to stops.
    void TearDown() override
    {
        page_.DestroyWindow();
        ::DestroyWindow(host_);
        for (MultiPointUndoList& list : MultiPointUndoLists)
            list.RemoveAll();
        // A channel whose file was never written makes DeleteFileW fail, which is ignored. Files
        // of other channels are left to the tests that make them.
        for (int channel : {0, 1})
            ::DeleteFileW(CKDComplexCurveDialog::AutoGridFilePath(channel));
        // The output manager is a singleton, so an output added by one test would still be there
        // in the next.
        COutputManager::GetInstance()->ClearOutputs();
        CloseApp();
        simulator_.Stop();
    }

    // Looks the plane up anew at each call, because loading, resizing and reading from flash can
    // put another plane into the table. A reference kept across such a step may point at a deleted
    // plane.
    CDoublePointArray& Plane(int channel = 0) { return *app_->m_multiPointGrids[channel]; }
    CKDComplexCurveView& View() { return *page_.GetView(); }

    // Sends the page the notification a button gives its parent, without pressing the button
    // itself. A test that depends on a check mark must set it first, as the homogenization test
    // does.
    void Click(int id)
    {
        page_.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                          reinterpret_cast<LPARAM>(page_.GetDlgItem(id)->GetSafeHwnd()));
    }

    // Plays the end of typing: new text, then the notice that the edit lost the focus, which is
    // when the page takes the value. The real focus does not move, so a test about focus must set
    // it itself.
    void LeaveEdit(int id, const wchar_t* text)
    {
        CWnd* edit = page_.GetDlgItem(id);
        edit->SetWindowText(text);
        page_.SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), reinterpret_cast<LPARAM>(edit->GetSafeHwnd()));
    }

    // Only the press carries MK_LBUTTON; moves arrive without it, so a drag continues on the
    // strength of the view's own state. The coordinates travel as 16-bit halves: -40 goes out as
    // 0xFFD8 and is negative again only when read as signed.
    void Mouse(UINT message, CPoint point)
    {
        View().SendMessage(message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(point.x, point.y));
    }

    // View position of a point of the regular 17 x 17 grid: At(8, 8) is (256, 192), picture point
    // (512, 384). It knows nothing of the plane, so once a point has moved it still gives the old
    // place.
    static CPoint At(int column, int row) { return CPoint(32 * column, 24 * row); }

    // Selects without a click, and so without starting a drag. Both fields must be set together,
    // as the position belongs to the selected point. The coordinate edits are not updated; a test
    // that reads or leaves them calls View().Refresh() afterwards.
    void Select(int column, int row)
    {
        View().m_selected = GridIndex{column, row};
        View().m_position = Plane().GetPoint(column, row);
    }

    // A key press as the page's message loop hands it over, with a modifier held.
    void KeyWithModifier(UINT modifier, UINT key)
    {
        // WM_KEYDOWN names only the key pressed, not the modifiers held with it, so the modifier
        // has to be down in the system's keyboard state while the page handles the message.
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = static_cast<WORD>(modifier);
        // Another program of the same Wine server taking the focus resets the
        // key state from the X server's, so the modifier is pressed again
        // until the state shows it down.
        for (int attempt = 0; attempt < 50 && !(::GetAsyncKeyState(static_cast<int>(modifier)) & 0x8000); ++attempt) {
            ::SendInput(1, &input, sizeof input);
            // Sleeps only if the press has not registered yet. Fifty attempts of 10 ms bound the
            // wait to about half a second; after that the key is sent regardless and the test's
            // own checks tell the result.
            if (!(::GetAsyncKeyState(static_cast<int>(modifier)) & 0x8000))
                ::Sleep(10);
        }
        MSG message{};
        message.hwnd = page_.GetSafeHwnd();
        message.message = WM_KEYDOWN;
        message.wParam = key;
        page_.PreTranslateMessage(&message);
        // The modifier is released again, since the keyboard state is shared and a held key would
        // change what later key presses mean.
        input.ki.dwFlags = KEYEVENTF_KEYUP;
        ::SendInput(1, &input, sizeof input);
    }

    // Picks the binary frames out of the simulator's record in the order received. As read here,
    // the inner code is byte 11, the address bytes 12 to 15 with the low word first, the payload
    // length bytes 16 and 17, and the payload starts at byte 18. The demand for 20 bytes keeps
    // those reads inside the frame.
    std::vector<Sent> BinarySends() const
    {
        std::vector<Sent> sends;
        for (const procsim::RecordedFrame& frame : simulator_.Frames())
            if (frame.kind != procsim::FrameKind::Ascii && frame.bytes.size() >= 20) {
                Sent sent;
                sent.code = static_cast<unsigned char>(frame.bytes[11]);
                sent.address = static_cast<uint32_t>(Le16(frame.bytes, 12)) | Le16(frame.bytes, 14) << 16;
                // substr stops at the end of the frame, so a length larger than what arrived gives
                // a shorter payload, which a size check then shows.
                sent.payload = frame.bytes.substr(18, Le16(frame.bytes, 16));
                sends.push_back(sent);
            }
        return sends;
    }

    procsim::Simulator simulator_;
    HWND host_ = nullptr;
    CKDComplexCurveDialog page_;
    // Declared before the two scopes because they take its path, and so destroyed after them: the
    // folder is no longer the current one when it is removed, which Windows would refuse
    // otherwise.
    test_support::TempFolder folder_;
    // The folder holds the point files and is current, for the test's own
    // reads and writes.
    test_support::ProgramFolderScope programFolder_{folder_.Path()};
    test_support::CurrentFolderScope current_{folder_.Path()};
};

// --- modes and dragging ----------------------------------------------------------

TEST_F(MultiPointPage, KeystoneModePicksOnlyTheFourCorners)
{
    // No mode button is clicked, so this is the mode the page opens in. (8, 8) is a real grid
    // point but no corner, and neither hovering nor a press may pick it up.
    Mouse(WM_MOUSEMOVE, At(8, 8));
    EXPECT_FALSE(View().IsHovering());
    Mouse(WM_LBUTTONDOWN, At(8, 8));
    EXPECT_FALSE(View().IsDragging());
    Mouse(WM_LBUTTONUP, At(8, 8));
    Mouse(WM_MOUSEMOVE, At(16, 0));
    EXPECT_TRUE(View().IsHovering());
    // At(16, 0) is x 512, one past the view's last client pixel. The corner can still be reached
    // because the messages go straight to the window, without the system's own hit test.
    Mouse(WM_LBUTTONDOWN, At(16, 0));
    EXPECT_TRUE(View().IsDragging());
    Mouse(WM_MOUSEMOVE, CPoint(500, 10));
    Mouse(WM_LBUTTONUP, CPoint(500, 10));
    // The corner moved to (1000, 20); the top row follows it in a straight line.
    EXPECT_DOUBLE_EQ(1000, Plane().GetX(16, 0));
    // The middle of a straight row from (0, 0) to (1000, 20) is (500, 10).
    EXPECT_DOUBLE_EQ(500, Plane().GetX(8, 0));
    EXPECT_DOUBLE_EQ(10, Plane().GetY(8, 0));
}

TEST_F(MultiPointPage, APressWhoseFocusChangeRefusesTheTypedValueStartsNoDrag)
{
    Click(IDC_MP_MODE_MOVE_ROW);
    Select(8, 8);
    View().Refresh();
    // The press takes the focus from the edit, whose value is refused in a box.
    CWnd* edit = page_.GetDlgItem(IDC_MP_Y);
    // The edit must hold the real focus, or the press would take nothing away from it and no value
    // would be judged. The assertion below stops the test if the window could not get the focus.
    edit->SetFocus();
    ASSERT_EQ(edit->m_hWnd, ::GetFocus());
    edit->SetWindowText(L"300");
    Mouse(WM_LBUTTONDOWN, At(8, 8));
    EXPECT_EQ(std::vector<CString>{Text(IDS_POINT_OUT_OF_RANGE)}, BoxTexts());
    EXPECT_FALSE(View().IsDragging());
    // Ten view pixels would carry the row from 384 to 404. The move comes after the refused press,
    // so the row stays.
    Mouse(WM_MOUSEMOVE, At(8, 8) + CPoint(0, 10));
    EXPECT_EQ(384, Plane().GetY(8, 8));
}

TEST_F(MultiPointPage, MoveRowRefusesADragOntoTheNeighbourButAcceptsTypingIt)
{
    Click(IDC_MP_MODE_MOVE_ROW);
    Mouse(WM_LBUTTONDOWN, At(8, 8));
    ASSERT_TRUE(View().IsDragging());
    Mouse(WM_MOUSEMOVE, At(8, 7)); // y 336, the row above
    Mouse(WM_LBUTTONUP, At(8, 7));
    EXPECT_EQ(384, Plane().GetY(8, 8));
    // Rows 7 and 8 lie at 336 and 384. A drag must stop short of the neighbour, whereas a typed
    // value may equal it: 336 is taken without a box, but 300, beyond the neighbour, is refused
    // and leaves 336.
    LeaveEdit(IDC_MP_Y, L"336");
    EXPECT_EQ(336, Plane().GetY(8, 8));
    EXPECT_EQ(336, Plane().GetY(3, 8)); // the whole row moved
    EXPECT_TRUE(BoxTexts().empty());
    LeaveEdit(IDC_MP_Y, L"300");
    EXPECT_EQ(std::vector<CString>{Text(IDS_POINT_OUT_OF_RANGE)}, BoxTexts());
    EXPECT_EQ(336, Plane().GetY(8, 8));
}

TEST_F(MultiPointPage, ModesMoveOnlyAlongTheirAxis)
{
    struct Case {
        int radio;
        double x, y;
    };
    const Case cases[] = {{IDC_MP_MODE_IN_ROW, 532, 384},    {IDC_MP_MODE_MOVE_COLUMN, 532, 384},
                          {IDC_MP_MODE_IN_COLUMN, 512, 404}, {IDC_MP_MODE_MOVE_ROW, 512, 404},
                          {IDC_MP_MODE_SINGLE, 532, 404}};
    // Each drag goes 10 view pixels, 20 picture pixels, right and down from (512, 384). A free
    // axis therefore ends at 532 or 404, and a locked one keeps 512 or 384.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radio);
        // Without the reset the second case would start from the 532 the first one left.
        page_.ResetGrid();
        Select(8, 8);
        View().Refresh(); // the coordinate edits show the reset point
        Click(c.radio);
        Mouse(WM_LBUTTONDOWN, At(8, 8));
        Mouse(WM_MOUSEMOVE, At(8, 8) + CPoint(10, 10));
        Mouse(WM_LBUTTONUP, At(8, 8) + CPoint(10, 10));
        EXPECT_EQ(c.x, Plane().GetX(8, 8));
        EXPECT_EQ(c.y, Plane().GetY(8, 8));
    }
}

TEST_F(MultiPointPage, DragPastTheEdgeStopsAtThePicture)
{
    Click(IDC_MP_MODE_IN_ROW);
    Mouse(WM_LBUTTONDOWN, At(16, 8));
    // View x 900 is picture x 1800, held to the width 1024. Below, view y -40 is -80, held to 0.
    Mouse(WM_MOUSEMOVE, CPoint(900, 192));
    Mouse(WM_LBUTTONUP, CPoint(900, 192));
    EXPECT_EQ(kWidth, Plane().GetX(16, 8));
    Click(IDC_MP_MODE_IN_COLUMN);
    Mouse(WM_LBUTTONDOWN, At(8, 0));
    Mouse(WM_MOUSEMOVE, CPoint(256, -40));
    Mouse(WM_LBUTTONUP, CPoint(256, -40));
    EXPECT_EQ(0, Plane().GetY(8, 0));
}

// Both probes sit halfway between two handles, one view pixel from each, so distance cannot decide
// and the lower index must: (33, 0) lies between x 32 and 34, (32, 1) between y 0 and 2. The
// middle of a cell, (16, 12), reaches no handle and gives -1 for both indices.
TEST_F(MultiPointPage, CloseHandlesPickTheSmallerColumnThenTheSmallerRow)
{
    Plane().GetPoint(2, 0) = DoublePoint{68, 0}; // view (34, 0), beside (1, 0) at (32, 0)
    Plane().GetPoint(1, 1) = DoublePoint{64, 4}; // view (32, 2), below (1, 0)
    EXPECT_EQ((GridIndex{1, 0}), View().HitTestGridPoint(CPoint(33, 0)));
    EXPECT_EQ((GridIndex{1, 0}), View().HitTestGridPoint(CPoint(32, 1)));
    EXPECT_EQ((GridIndex{-1, -1}), View().HitTestGridPoint(CPoint(16, 12)));
}

TEST_F(MultiPointPage, ADragRecordsSavesAndRequests)
{
    Click(IDC_MP_MODE_SINGLE);
    Mouse(WM_LBUTTONDOWN, At(4, 4));
    Mouse(WM_MOUSEMOVE, At(4, 4) + CPoint(3, 2));
    Mouse(WM_LBUTTONUP, At(4, 4) + CPoint(3, 2));
    // The state before the drag and the state after it.
    EXPECT_EQ(2, page_.GetUndoCount(0));
    EXPECT_EQ(kRequestRecompute, app_->m_correctionRequest);
    // The expected bytes come from the writer itself, so this proves that the file holds the plane
    // as it is after the release. The format is checked on its own in the writer's test.
    EXPECT_EQ(FormatMultiPointFile(app_->m_gridParams, 0, Plane()),
              ReadBytes(CKDComplexCurveDialog::AutoGridFilePath(0)));
}

// Without a connection an edit cannot reach the processor: each edit says
// so once; connected, edits say nothing.
TEST_F(MultiPointPage, WithoutAConnectionEachEditSaysSoOnce)
{
    Click(IDC_MP_MODE_SINGLE);
    // The three edits enter the page by different ways: mouse messages to the view, a spin
    // notification and a button command. Each has to lead to the notice.
    ExpectEditsToSayOnceWithoutAConnection({
        {"drag",
         [this] {
             Mouse(WM_LBUTTONDOWN, At(4, 4));
             Mouse(WM_MOUSEMOVE, At(4, 4) + CPoint(3, 2));
             Mouse(WM_LBUTTONUP, At(4, 4) + CPoint(3, 2));
         }},
        {"spin", [this] { ui_test::SendSpinDelta(page_, IDC_MP_SPIN_X, -1); }},
        {"restart", [this] { Click(IDC_MP_RESTART); }},
    });
}


// Every segment drawn after those before it, as MoveTo and LineTo draw them
// one by one: where lines of two pens cross, the later one shows.
TEST_F(MultiPointPage, TheGridIsDrawnSegmentBySegmentInItsOrder)
{
    // These points provoke trouble on purpose: two are thrown across the picture so that lines of
    // different pens cross, one lies far outside any window, and two neighbours coincide, which
    // gives a segment of no length.
    Plane().GetPoint(3, 5) = DoublePoint{900, 700};
    Plane().GetPoint(16, 16) = DoublePoint{10, 20};
    Plane().GetPoint(0, 7) = DoublePoint{1e9, -1e9};
    Plane().GetPoint(8, 8) = Plane().GetPoint(9, 8);
    // The expected drawing below has no text, so the view must not draw its caption either.
    View().SetLabel(CString());
    struct Case {
        int radio;
        GridIndex selected;
    };
    const Case cases[] = {
        {IDC_MP_MODE_SINGLE, {-1, -1}}, {IDC_MP_MODE_IN_ROW, {-1, 5}}, {IDC_MP_MODE_IN_COLUMN, {3, -1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radio);
        Click(c.radio);
        // Set directly, since Select() would read the plane at index -1, and after the mode click,
        // so that the drawing uses the selection of this case. An index of -1 matches no line.
        View().m_selected = c.selected;
        ui_test::WindowImage drawn =
            ui_test::CaptureDrawing(View().GetSafeHwnd(), [&](CDC& dc) { View().OnDraw(&dc); });
        // The reference picture, drawn the plain way: for each point, column by column, first the
        // segment to the right and then the one below. That order decides which pen shows at a
        // crossing, so it must not be changed for convenience.
        ui_test::WindowImage expected = ui_test::CaptureDrawing(View().GetSafeHwnd(), [&](CDC& dc) {
            dc.FillSolidRect(CRect(0, 0, kViewWidth, kViewHeight), RGB(50, 30, 60));
            CPen selected(PS_SOLID, 1, RGB(0, 0, 255));
            CPen inner(PS_SOLID, 1, RGB(194, 200, 40));
            CPen edgeRow(PS_SOLID, 1, RGB(255, 0, 0));
            CPen edgeColumn(PS_SOLID, 1, RGB(0, 255, 0));
            // 0.5 is the view's size over the picture's, 512 / 1024 and 384 / 768. Rounding goes
            // through the view's own ViewCoordinate, so the comparison is about order and pens,
            // not about rounding.
            auto at = [&](int i, int j) {
                const DoublePoint point = Plane().GetPoint(i, j);
                return CPoint(CGeometryView::ViewCoordinate(point.x * 0.5),
                              CGeometryView::ViewCoordinate(point.y * 0.5));
            };
            CPen* previous = dc.SelectObject(&inner);
            for (int i = 0; i < 17; ++i)
                for (int j = 0; j < 17; ++j) {
                    // Column 16 has no neighbour to its right, and row 16, further down, none
                    // below.
                    if (i < 16) {
                        // The selected line takes precedence, then the edge. With row 5 selected,
                        // row 5 is blue, rows 0 and 16 are red and the others have the inner
                        // colour. Columns follow the same rule with green edges.
                        dc.SelectObject(j == c.selected.row ? &selected : j > 0 && j < 16 ? &inner : &edgeRow);
                        dc.MoveTo(at(i, j));
                        dc.LineTo(at(i + 1, j));
                    }
                    if (j < 16) {
                        dc.SelectObject(i == c.selected.column ? &selected : i > 0 && i < 16 ? &inner : &edgeColumn);
                        dc.MoveTo(at(i, j));
                        dc.LineTo(at(i, j + 1));
                    }
                }
            // A pen still selected into a device context cannot be deleted, so the former pen goes
            // back before the four pens go out of scope.
            dc.SelectObject(previous);
        });
        ASSERT_EQ(kViewWidth, drawn.Width());
        const std::vector<DWORD>& pixels = drawn.Pixels();
        const auto differs = std::mismatch(pixels.begin(), pixels.end(), expected.Pixels().begin()).first;
        // Turns the index of the first difference into a position for the message: offset 1030 in
        // rows of 512 pixels is column 6 of row 2. When nothing differs the iterator is the end
        // and the expectation holds.
        const long offset = static_cast<long>(differs - pixels.begin());
        EXPECT_EQ(pixels.end(), differs) << "first differing pixel (" << offset % kViewWidth << ", "
                                         << offset / kViewWidth << ")";
    }
}

TEST_F(MultiPointPage, AreaModeTakesItsCornersFromTwoDoubleClicks)
{
    Click(IDC_MP_MODE_AREA);
    Mouse(WM_LBUTTONDBLCLK, At(2, 2));
    Mouse(WM_LBUTTONUP, At(2, 2));
    EXPECT_EQ((GridIndex{2, 2}), View().GetAreaSelection(0).pending);
    Mouse(WM_LBUTTONDBLCLK, At(2, 5)); // same column: the selection starts again there
    Mouse(WM_LBUTTONUP, At(2, 5));
    EXPECT_EQ((GridIndex{2, 5}), View().GetAreaSelection(0).pending);
    Mouse(WM_LBUTTONDBLCLK, At(6, 1));
    Mouse(WM_LBUTTONUP, At(6, 1));
    EXPECT_EQ((GridIndex{-1, -1}), View().GetAreaSelection(0).pending);
    // The double-clicks were at (2, 5) and (6, 1), the bottom left and top right of the area. The
    // corners are sorted by column and row, so the order and the diagonal chosen do not matter.
    EXPECT_EQ((GridIndex{2, 1}), View().GetAreaCorners().topLeft);
    EXPECT_EQ((GridIndex{6, 5}), View().GetAreaCorners().bottomRight);
    // Dragging the bottom-right corner fills the area bilinearly.
    Mouse(WM_LBUTTONDOWN, At(6, 5));
    ASSERT_TRUE(View().IsDragging());
    Mouse(WM_MOUSEMOVE, At(6, 5) + CPoint(8, 0));
    Mouse(WM_LBUTTONUP, At(6, 5) + CPoint(8, 0));
    // Column 6 starts at 384, and 8 view pixels add 16.
    EXPECT_DOUBLE_EQ(400, Plane().GetX(6, 5));
    EXPECT_DOUBLE_EQ(264, Plane().GetX(4, 5)); // bottom edge from 128 to 400
    EXPECT_DOUBLE_EQ(256, Plane().GetX(4, 1)); // top edge untouched
}

// A double-click right after a drag (its first click is the drag's press and
// release) moves nothing: no second undo step, upload or automatic file.
TEST_F(MultiPointPage, ADoubleClickAfterADragRecordsNothingMore)
{
    Click(IDC_MP_MODE_AREA);
    // The point's place after the drag, so the double-click lands on the handle again and could
    // move it if it were taken for a drag.
    const CPoint to = At(16, 16) + CPoint(-8, 0);
    Mouse(WM_LBUTTONDOWN, At(16, 16));
    Mouse(WM_MOUSEMOVE, to);
    Mouse(WM_LBUTTONUP, to);
    ASSERT_EQ(2, page_.GetUndoCount(0));
    // Request and file are cleared between the two gestures so that any new one must come from the
    // double-click. Deleting the file also proves that the drag had written it.
    app_->m_correctionRequest = kRequestIdle;
    ASSERT_TRUE(::DeleteFileW(CKDComplexCurveDialog::AutoGridFilePath(0)));
    Mouse(WM_LBUTTONDBLCLK, to);
    Mouse(WM_LBUTTONUP, to);
    EXPECT_EQ(2, page_.GetUndoCount(0));
    EXPECT_EQ(kRequestIdle, app_->m_correctionRequest);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(CKDComplexCurveDialog::AutoGridFilePath(0)));
}

TEST_F(MultiPointPage, SpinsMoveTheSelectedPointByTheStep)
{
    Click(IDC_MP_MODE_SINGLE);
    Select(8, 8);
    struct Case {
        int spin;
        int delta;
        double x, y;
    };
    // The upper (or right) arrow proposes -1 and adds the step.
    const Case cases[] = {{IDC_MP_SPIN_X, -1, 512.5, 384}, {IDC_MP_SPIN_X, 1, 512, 384},
                          {IDC_MP_SPIN_Y, -1, 512, 384.5}, {IDC_MP_SPIN_Y, 1, 512, 384}};
    // The cases build on each other: each downward step takes back the half pixel of the upward
    // step before it, so the point is at (512, 384) again after every second case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spin);
        // Reset for each case, or the request of the first spin would satisfy the check for the
        // others.
        app_->m_correctionRequest = kRequestIdle;
        ui_test::SendSpinDelta(page_, c.spin, c.delta);
        EXPECT_EQ(c.x, Plane().GetX(8, 8));
        EXPECT_EQ(c.y, Plane().GetY(8, 8));
        EXPECT_EQ(kRequestRecompute, app_->m_correctionRequest);
    }
}

TEST_F(MultiPointPage, PrecisionHomogenizationAndCaptionFollowTheOutput)
{
    OutputRecord record;
    record.id = 1;
    COutputManager::GetInstance()->ClearOutputs();
    COutputManager::GetInstance()->AddOutput(record);
    // The output offers high and low precision and runs on low, so the box must list two entries
    // with the second, index 1, chosen.
    COutputManager::GetInstance()->SetPrecisionModes(1, {kWarpPrecisionHigh, kWarpPrecisionLow});
    COutputManager::GetInstance()->SetWarpPrecision(1, kWarpPrecisionLow, kWarpPrecisionLow);
    // Choosing the channel again makes the page read the outputs; the record was added after the
    // page had opened.
    page_.SetChannel(0);
    CWnd* box = page_.GetDlgItem(IDC_MP_PRECISION);
    ASSERT_TRUE(box->IsWindowVisible());
    ASSERT_EQ(2, box->SendMessage(CB_GETCOUNT));
    EXPECT_EQ(1, box->SendMessage(CB_GETCURSEL));
    wchar_t text[64] = {};
    box->SendMessage(CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_EQ(CString(L"High precision"), CString(text));
    box->SendMessage(CB_SETCURSEL, 0);
    // CB_SETCURSEL changes the choice without notifying the parent, so the notification a user's
    // choice would cause is sent by hand.
    page_.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MP_PRECISION, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(box->GetSafeHwnd()));
    EXPECT_EQ(kWarpPrecisionHigh, COutputManager::GetInstance()->GetWarpPrecision(1));
    // The literal is split after \xFF1A because a hexadecimal escape takes every hex digit that
    // follows and would swallow the digits of 1920.
    EXPECT_EQ(CString(L"Current output resolution\xFF1A" L"1920x1080 @ 60Hz"), View().GetLabel());

    // The check mark is set first because Click only notifies the page, which then reads the state
    // of the box.
    page_.CheckDlgButton(IDC_MP_HOMOGENIZATION, BST_CHECKED);
    Click(IDC_MP_HOMOGENIZATION);
    EXPECT_EQ(1, app_->m_requestOption);

    COutputManager::GetInstance()->ClearOutputs();
    // A height of zero stands for an output without a resolution, while the removed record must
    // hide the precision box and its group. Both show once the channel is chosen again.
    app_->m_deviceState.outputChannels[0].outputTiming.m_Vactive = 0;
    page_.SetChannel(0);
    EXPECT_FALSE(box->IsWindowVisible());
    EXPECT_FALSE(page_.GetDlgItem(IDC_MP_PRECISION_GROUP)->IsWindowVisible());
    EXPECT_EQ(CString(L"No output resolution"), View().GetLabel());
}

TEST_F(MultiPointPage, ResetAfterConnectingGivesEachChannelItsOwnResolution)
{
    // The working record holds channel 0's 1920 x 1080; channel 1 runs 1280 x 720.
    DeviceState& state = app_->m_deviceState;
    state.outputPresent[0] = state.outputPresent[1] = 1;
    state.outputChannels[1].outputTiming.m_Hactive = 1280;
    state.outputChannels[1].outputTiming.m_Vactive = 720;
    page_.ResetAllChannels();
    EXPECT_TRUE(Plane(0).GetPoint(16, 16).Equals(1920, 1080));
    EXPECT_TRUE(Plane(1).GetPoint(16, 16).Equals(1280, 720));
    // Point (8, 4) is half way across and a quarter down: 1280 / 2 and 720 / 4. Channel 0's size
    // would have given (960, 270).
    EXPECT_TRUE(Plane(1).GetPoint(8, 4).Equals(640, 180));
    state.outputPresent[0] = state.outputPresent[1] = 0;
}

TEST_F(MultiPointPage, WizardStepsOfferTheirPairOfModes)
{
    struct Case {
        int mode;
        UINT enabled;
    };
    const Case cases[] = {{kModeInRow, IDC_MP_MODE_IN_COLUMN}, {kModeMoveRow, IDC_MP_MODE_MOVE_COLUMN},
                          {kModeSinglePoint, IDC_MP_MODE_SINGLE_UNIFORM}, {kModeSinglePoint, IDC_MP_MODE_SINGLE}};
    // Each pass is one further step, so the cases must stay in this order. The mode is the step's
    // first choice and the enabled button is one of its pair. The fourth click finds no further
    // step and stays on the single point pair.
    for (const Case& c : cases) {
        Click(IDC_MP_NEXT_STEP);
        EXPECT_EQ(c.mode, page_.GetMode());
        EXPECT_TRUE(page_.GetDlgItem(c.enabled)->IsWindowEnabled());
        EXPECT_FALSE(page_.GetDlgItem(IDC_MP_MODE_KEYSTONE)->IsWindowEnabled());
    }
    // Spoils a point so that the restart can be seen to reset the grid as well as the mode: column
    // 3 belongs at 3 x 64 = 192.
    Plane().GetPoint(3, 3) = DoublePoint{1, 1};
    Click(IDC_MP_RETURN_TO_HEAD); // past the first step: the page restarts
    EXPECT_EQ(kModeKeystone, page_.GetMode());
    EXPECT_TRUE(page_.GetDlgItem(IDC_MP_MODE_KEYSTONE)->IsWindowEnabled());
    EXPECT_EQ(192, Plane().GetX(3, 3));
    EXPECT_EQ(kRequestFull, app_->m_correctionRequest);
}

// --- undo history --------------------------------------------------------------

TEST_F(MultiPointPage, ElevenEditsKeepTenSnapshotsAndNineUndoSteps)
{
    // The first edit records the state before it as well as after, so eleven edits make twelve
    // states, from 512 to 517.5 in halves. The history keeps the last ten, 513 to 517.5. Nine undo
    // steps reach the oldest of them, and a tenth changes nothing.
    Click(IDC_MP_MODE_SINGLE);
    Select(8, 8);
    for (int edit = 0; edit < 11; ++edit)
        page_.MovePointByKey(VK_RIGHT);
    EXPECT_EQ(517.5, Plane().GetX(8, 8));
    EXPECT_EQ(10, page_.GetUndoCount(0));
    for (int step = 0; step < 9; ++step)
        KeyWithModifier(VK_CONTROL, 'Z');
    EXPECT_EQ(513.0, Plane().GetX(8, 8)); // the state after the second edit
    page_.Undo();
    EXPECT_EQ(513.0, Plane().GetX(8, 8));
}

TEST_F(MultiPointPage, AMoveAfterAnUndoAddsNoSnapshotAndRedoStillWorks)
{
    Click(IDC_MP_MODE_SINGLE);
    Select(8, 8);
    for (int edit = 0; edit < 4; ++edit)
        page_.MovePointByKey(VK_RIGHT);
    const int count = page_.GetUndoCount(0);
    page_.Undo();
    page_.Undo();
    EXPECT_EQ(513.0, Plane().GetX(8, 8));
    // The states run 512, 512.5, 513, 513.5, 514 and two undo steps stand on 513. The move to
    // 512.5 changes the plane but not the history, so redo goes on to the state after 513, which
    // is 513.5.
    page_.MovePointByKey(VK_LEFT);
    EXPECT_EQ(512.5, Plane().GetX(8, 8));
    EXPECT_EQ(count, page_.GetUndoCount(0));
    KeyWithModifier(VK_CONTROL, 'Y');
    EXPECT_EQ(513.5, Plane().GetX(8, 8));
}

TEST_F(MultiPointPage, AnArrowKeyMovesTheSelectedPointFromWhereItIs)
{
    // Another channel and a loaded file change the plane under the selection.
    Click(IDC_MP_MODE_SINGLE);
    // The selection remembers the position (512, 384) from channel 0. A key that moved from this
    // remembered place instead of from the plane would put the point at 512.5 in both cases, not
    // at 530.5 and 500.5.
    Select(8, 8);
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"other channel",
         [this] {
             Plane(1).GetPoint(8, 8) = DoublePoint{530, 390};
             page_.SetChannel(1);
         }},
        {"loaded file",
         [this] {
             auto plane = Regular(17, 17);
             plane->GetPoint(8, 8) = DoublePoint{500, 380};
             // Written for channel 1 because the case before has made that the page's channel; the
             // cases must keep their order.
             WriteBytes(L"moved.grid", FormatMultiPointFile(app_->m_gridParams, 1, *plane));
             page_.LoadGridFile(L"moved.grid");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        const DoublePoint before = Plane(1).GetPoint(8, 8);
        page_.MovePointByKey(VK_RIGHT);
        EXPECT_TRUE(PointsEqual(DoublePoint(before.x + 0.5, before.y), Plane(1).GetPoint(8, 8)));
    }
}

TEST_F(MultiPointPage, ShiftArrowAfterAnUndoEmptiesTheHistory)
{
    Click(IDC_MP_MODE_SINGLE);
    Select(8, 8);
    page_.MovePointByKey(VK_RIGHT);
    page_.MovePointByKey(VK_RIGHT);
    page_.Undo();
    // The states are 512, 512.5 and 513, with the undo standing on 512.5. Moving the selection
    // while undone throws the history away, so the redo below has no 513 to go to.
    KeyWithModifier(VK_SHIFT, VK_RIGHT);
    EXPECT_EQ((GridIndex{9, 8}), View().m_selected);
    EXPECT_EQ(0, page_.GetUndoCount(0));
    page_.Redo();
    EXPECT_EQ(512.5, Plane().GetX(8, 8));
}

TEST_F(MultiPointPage, NoUndoRestoresASnapshotOfTheOldSize)
{
    Click(IDC_MP_MODE_SINGLE);
    Select(8, 8);
    page_.MovePointByKey(VK_RIGHT);
    page_.MovePointByKey(VK_RIGHT);
    // The recorded snapshots hold 17 rows and the plane now has 33. The history is emptied with
    // the change of size, so the undo below finds nothing and the doubled plane stays.
    ASSERT_TRUE(page_.DoubleRows());
    EXPECT_EQ(0, page_.GetUndoCount(0));
    const double before = Plane().GetY(3, 5);
    page_.Undo();
    EXPECT_EQ(before, Plane().GetY(3, 5));
}

// --- density --------------------------------------------------------------------

TEST_F(MultiPointPage, DensityStepsBetweenSeventeenAndSixtyFiveKeepTheSelectedLine)
{
    // A point off the regular grid shows whether the rows are carried over from the plane or laid
    // out afresh.
    Plane().GetPoint(3, 5) = DoublePoint{100, 250};
    Select(0, 5);
    ASSERT_TRUE(page_.DoubleRows());
    EXPECT_EQ(33, page_.GetRows());
    EXPECT_EQ(33, Plane().yDim);
    EXPECT_EQ(33, app_->m_gridParams.multiPointRows);
    // Doubling puts a new row between each two, so old row r becomes 2r: the selected row 5 turns
    // into 10, and further down the last row, 32, into 64.
    EXPECT_EQ(10, View().m_selected.row);
    EXPECT_EQ(250, Plane().GetY(3, 10));                    // old row 5
    EXPECT_EQ((250 + 288) * 0.5, Plane().GetY(3, 11));      // mean of old rows 5 and 6
    Select(0, 32);
    ASSERT_TRUE(page_.DoubleRows());
    EXPECT_EQ(65, page_.GetRows());
    EXPECT_EQ(64, View().m_selected.row);
    // 65 is the largest size: the step is refused and the plane keeps its rows. At the other end
    // 17 cannot be halved.
    EXPECT_FALSE(page_.DoubleRows());
    EXPECT_EQ(65, Plane().yDim);
    ASSERT_TRUE(page_.HalveRows());
    EXPECT_EQ(33, page_.GetRows());
    ASSERT_TRUE(page_.HalveRows());
    EXPECT_EQ(17, page_.GetRows());
    EXPECT_EQ(17, app_->m_gridParams.multiPointRows);
    EXPECT_FALSE(page_.HalveRows());
    // Row 5 became row 10 of 33 and row 20 of 65. Halving keeps the even rows, so the point comes
    // back exactly, without any averaging.
    EXPECT_EQ(250, Plane().GetY(3, 5));
    EXPECT_EQ(CString(L"17"), [&] {
        CString text;
        page_.GetDlgItem(IDC_MP_ROWS)->GetWindowText(text);
        return text;
    }());
}

// --- import ----------------------------------------------------------------------

TEST_F(MultiPointPage, ImportGivesTheGeometryCorrectionOnTheMultiPointGrid)
{
    // SetUp fills only the multi-point planes, and the import combines these three, so they must
    // exist first. The curve plane is left regular and adds no bend.
    app_->m_fourPointGrids[0] = Regular(17, 17).release();
    app_->m_curveGrids[0] = Regular(17, 17).release();
    app_->m_densityGrids[0] = Regular(17, 17).release();
    app_->m_fourPointGrids[0]->GetPoint(0, 0) = DoublePoint{100, 50};
    // With one corner at (100, 50), the centre is the mean of the four corners: x (100 + 1024 + 0
    // + 1024) / 4 = 537 and y (50 + 0 + 768 + 768) / 4 = 396.5.
    page_.ImportGeometry();
    ASSERT_EQ(17, Plane().xDim);
    // The density points carried through the bilinear map of the four corners.
    EXPECT_NEAR(537, Plane().GetX(8, 8), 1e-6);
    EXPECT_NEAR(396.5, Plane().GetY(8, 8), 1e-6);
    EXPECT_NEAR(100, Plane().GetX(0, 0), 1e-6);
    EXPECT_NEAR(kWidth, Plane().GetX(16, 16), 1e-6);
}

TEST_F(MultiPointPage, AnImportOfTheSameSizeCanBeUndone)
{
    app_->m_fourPointGrids[0] = Regular(17, 17).release();
    app_->m_curveGrids[0] = Regular(17, 17).release();
    app_->m_densityGrids[0] = Regular(17, 17).release();
    app_->m_fourPointGrids[0]->GetPoint(0, 0) = DoublePoint{100, 50};
    Click(IDC_MP_MODE_SINGLE);
    Select(8, 8);
    page_.MovePointByKey(VK_RIGHT);
    page_.MovePointByKey(VK_RIGHT);
    // The import adds no snapshot of its own. The history still holds 512, 512.5 and 513 for this
    // point and stands on 513, so one undo gives 512.5 and the redo after it 513.
    page_.ImportGeometry();
    ASSERT_NEAR(100, Plane().GetX(0, 0), 1e-6);
    page_.Undo();
    EXPECT_EQ(512.5, Plane().GetX(8, 8));
    EXPECT_EQ(0, Plane().GetX(0, 0));
    // Redo brings back the grid from before the import.
    page_.Redo();
    EXPECT_EQ(513, Plane().GetX(8, 8));
    EXPECT_EQ(0, Plane().GetX(0, 0));
}

// A geometry plane from a hand-edited file may hold points far outside the
// picture. An import whose result no board's flash can store (past 2^32
// pixels, or not a number at all) changes nothing, not even the grid size,
// and says so once; one within that bound is taken.
TEST_F(MultiPointPage, AnImportBeyondWhatTheFlashStoresChangesNothing)
{
    // The order must match that of the planes array in the loop, which is indexed with these
    // values.
    enum Source { FourPoint, Curve, Density };
    const struct {
        const char* name;
        Source plane;
        int column, row;
        DoublePoint point;
        bool taken;
    } cases[] = {
        {"density far right, within the bound", Density, 8, 8, {4e9, 384}, true},
        {"density past the bound", Density, 8, 8, {5e9, 384}, false},
        {"density far up", Density, 8, 8, {512, -1e300}, false},
        {"curve point far right", Curve, 8, 8, {1e300, 384}, false},
        {"four-point corner far right", FourPoint, 0, 0, {1e300, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDoublePointArray** planes[] = {app_->m_fourPointGrids, app_->m_curveGrids, app_->m_densityGrids};
        for (CDoublePointArray** table : planes) {
            // Each case starts with three regular planes, so the bad point of one case does not
            // reach the next. The table owns its planes, and deleting a null entry does nothing.
            delete table[0];
            table[0] = Regular(17, 17).release();
        }
        planes[c.plane][0]->GetPoint(c.column, c.row) = c.point;
        // The sources have 17 rows and the page's plane 33, so the row count alone tells an import
        // that was taken from one that was refused.
        page_.ReplacePlane(0, Regular(17, 33));
        Select(3, 5);
        boxes_.clear();

        page_.ImportGeometry();

        if (c.taken) {
            EXPECT_EQ(17, Plane().yDim);
            // The bound is 2^32 = 4294967296, so 4e9 passes and 5e9 does not. One pixel of
            // tolerance allows for the arithmetic at that size.
            EXPECT_NEAR(c.point.x, Plane().GetX(8, 8), 1);
            EXPECT_TRUE(BoxTexts().empty());
            continue;
        }
        EXPECT_EQ(std::vector<CString>{Text(IDS_POINT_OUT_OF_RANGE)}, BoxTexts());
        EXPECT_TRUE(SamePoints(*Regular(17, 33), Plane()));
        EXPECT_EQ(33, page_.GetRows());
        EXPECT_EQ(33, app_->m_gridParams.multiPointRows);
        EXPECT_EQ(3, View().m_selected.column);
        EXPECT_EQ(5, View().m_selected.row);
    }
}

// --- grid files -------------------------------------------------------------------

TEST_F(MultiPointPage, WriterProducesTheHeaderAndPaddedPointLines)
{
    ASSERT_TRUE(page_.SaveGridFile(L"saved.grid"));
    const std::string bytes = ReadBytes(L"saved.grid");
    const std::string header = "TZQ71X\r\n62665\r\n1024\r\n768\r\n1024\r\n768\r\n17\r\n17\r\n"
                               "----------MultiPoint----------\r\n----------Channel1----------\r\n";
    ASSERT_EQ(header, bytes.substr(0, header.size()));
    // A point line has 31 bytes: two fields of 14, a tab and CR LF, so 62 bytes are two lines. The
    // second point is (64, 0): the column runs fastest in the file.
    EXPECT_EQ("   0.000000000\t   0.000000000\r\n  64.000000000\t   0.000000000\r\n",
              bytes.substr(header.size(), 62));
    // Ten header lines and 17 x 17 = 289 point lines.
    EXPECT_EQ(299, std::count(bytes.begin(), bytes.end(), '\n'));
}

// The automatic file, written at every point moved, is written whole or not
// at all: one that cannot be written keeps what it held and is told once;
// "Save grid data" tells its own outcome.
TEST_F(MultiPointPage, AnAutomaticFileThatCannotBeWrittenKeepsItsContentsAndIsToldOnce)
{
    const CString path = CKDComplexCurveDialog::AutoGridFilePath(0);
    WriteBytes(path, "earlier");
    ::SetFileAttributesW(path, FILE_ATTRIBUTE_READONLY);
    Click(IDC_MP_MODE_SINGLE);
    Select(8, 8);
    // Two moves mean several attempts on a read-only file, yet only the first failure may open a
    // box.
    page_.MovePointByKey(VK_RIGHT);
    page_.MovePointByKey(VK_RIGHT);
    EXPECT_EQ("earlier", ReadBytes(path));
    EXPECT_EQ(std::vector<CString>{L"The file " + path +
                                   L" could not be written. Any earlier copy of it is kept as it was."},
              BoxTexts());
    boxes_.clear();
    // The function only reports failure by its result; the box belongs to the button's handler. A
    // box here would come on top of that one.
    EXPECT_FALSE(page_.SaveGridFile(path));
    EXPECT_TRUE(BoxTexts().empty());

    ::SetFileAttributesW(path, FILE_ATTRIBUTE_NORMAL);
    page_.AutoSaveGrid();
    EXPECT_EQ(FormatMultiPointFile(app_->m_gridParams, 0, Plane()), ReadBytes(path));
    EXPECT_TRUE(BoxTexts().empty());
}

// The automatic file is made under lock A and written after it: the
// warp-generation thread never waits on the disk, and a write that fails is
// told with the lock free. It is rewritten at every point moved, so it does
// not wait until the disk holds it; a saved file does.
TEST_F(MultiPointPage, TheAutomaticFileIsWrittenWithLockAFreeAndWithoutWaitingForTheDisk)
{
    const CString path = CKDComplexCurveDialog::AutoGridFilePath(0);
    // The attempt is made on a second thread because a critical section lets its owner enter
    // again: from the page's own thread it would succeed even with the lock held. The join makes
    // the result ready to read.
    const auto lockAIsFree = [this] {
        bool free = false;
        std::thread([&] {
            free = ::TryEnterCriticalSection(&app_->m_correctionLock.m_sect) != FALSE;
            if (free)
                ::LeaveCriticalSection(&app_->m_correctionLock.m_sect);
        }).join();
        return free;
    };
    // Each box's text, and whether lock A was free while it showed.
    std::vector<std::pair<CString, bool>> told;
    // Answers each message box in the place of the user, so the lock is tried at the very moment
    // the box would be showing.
    CMessageBoxResponderScope answer([&](const MessageBoxRequest& request) {
        told.emplace_back(request.text, lockAIsFree());
        return IDOK;
    });
    const CString notWritten = L"The file " + path + L" could not be written. Any earlier copy of it is kept as it was.";
    Click(IDC_MP_MODE_SINGLE);
    const struct {
        const char* name;
        std::function<void()> edit;
    } cases[] = {
        {"drag step",
         [this] {
             Mouse(WM_LBUTTONDOWN, At(4, 4));
             Mouse(WM_MOUSEMOVE, At(4, 4) + CPoint(3, 2));
         }},
        {"release", [this] { Mouse(WM_LBUTTONUP, At(4, 4) + CPoint(3, 2)); }},
        {"arrow key", [this] { page_.MovePointByKey(VK_RIGHT); }},
        {"typed", [this] { LeaveEdit(IDC_MP_X, L"270"); }},
        {"undo", [this] { page_.Undo(); }},
        {"restart", [this] { Click(IDC_MP_RESTART); }},
    };
    // The cases run in sequence and lean on each other: the release ends the drag that the first
    // case leaves open, and the undo needs the edits before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written once, so that the failure that follows is news.
        ::SetFileAttributesW(path, FILE_ATTRIBUTE_NORMAL);
        page_.AutoSaveGrid();
        ::SetFileAttributesW(path, FILE_ATTRIBUTE_READONLY);
        told.clear();
        c.edit();
        EXPECT_EQ((std::vector<std::pair<CString, bool>>{{notWritten, true}}), told);
    }
    ::SetFileAttributesW(path, FILE_ATTRIBUTE_NORMAL);

    // Chosen again because the last case restarted the page.
    Click(IDC_MP_MODE_SINGLE);
    DiskWaitCounter waits;
    Mouse(WM_LBUTTONDOWN, At(8, 8));
    Mouse(WM_MOUSEMOVE, At(8, 8) + CPoint(3, 2));
    Mouse(WM_LBUTTONUP, At(8, 8) + CPoint(3, 2));
    EXPECT_EQ(FormatMultiPointFile(app_->m_gridParams, 0, Plane()), ReadBytes(path));
    // A drag may not wait for the disk at all. The counter runs on from here, so the 1 after the
    // save is the wait of the save alone.
    EXPECT_EQ(0, waits.Count());
    ASSERT_TRUE(page_.SaveGridFile(L"saved.grid"));
    EXPECT_EQ(1, waits.Count());
}

// A typed coordinate is held to 100000 pixels either way, as on the other
// geometry pages; keystone mode does not check it against the neighbours.
TEST_F(MultiPointPage, AHugeTypedCoordinateIsHeldToTheLimit)
{
    LeaveEdit(IDC_MP_X, L"1e300");
    EXPECT_EQ(100000.0, Plane().GetX(0, 0));
    // In keystone mode the other points are worked out from the corners, so an unchecked 1e300 in
    // one corner could spread over the whole plane as infinities or NaN.
    for (int i = 0; i < 17; ++i)
        for (int j = 0; j < 17; ++j)
            ASSERT_TRUE(std::isfinite(Plane().GetX(i, j))) << i << "," << j;
}

// A point held beyond what may be typed (from a .grid file or the flash) is
// shown as it is; leaving its edit as shown moves nothing: no point, no
// upload, no automatic file.
TEST_F(MultiPointPage, AnEditLeftAsShownMovesNoPointBeyondTheTypedLimit)
{
    const struct {
        int edit;
        DoublePoint point;
    } cases[] = {{IDC_MP_X, {150000, 5}}, {IDC_MP_Y, {5, -250000.5}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        // Written straight into the plane, as a file or the flash would bring it, past the limit
        // that holds for typing.
        Plane().GetPoint(0, 0) = c.point;
        Select(0, 0);
        View().Refresh();
        CString shown;
        page_.GetDlgItemText(c.edit, shown);
        // The text is the page's own, so the test does not depend on how the edit formats a
        // number. Applying it must not pull 150000 back to 100000.
        LeaveEdit(c.edit, shown);
        EXPECT_TRUE(PointsEqual(c.point, Plane().GetPoint(0, 0)));
        EXPECT_EQ(kRequestIdle, app_->m_correctionRequest);
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(CKDComplexCurveDialog::AutoGridFilePath(0)));
    }
}

// A coordinate typed beyond the limit where the point already lies at it
// moves nothing, and the edit shows the point again.
TEST_F(MultiPointPage, ACoordinateTypedPastAPointAtTheLimitShowsThePointAgain)
{
    const struct {
        int edit;
        DoublePoint point;
        const wchar_t* typed;
    } cases[] = {{IDC_MP_X, {100000, 5}, L"150000"}, {IDC_MP_Y, {5, -100000}, L"-1e300"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        Plane().GetPoint(0, 0) = c.point;
        Select(0, 0);
        View().Refresh();
        app_->m_correctionRequest = kRequestIdle;
        CString shown;
        page_.GetDlgItemText(c.edit, shown);
        // 150000 is held to 100000, exactly where the point lies, so nothing moves. The edit must
        // still be rewritten, or it would go on showing a value the point does not have.
        LeaveEdit(c.edit, c.typed);
        CString after;
        page_.GetDlgItemText(c.edit, after);
        EXPECT_EQ(shown, after);
        EXPECT_TRUE(PointsEqual(c.point, Plane().GetPoint(0, 0)));
        EXPECT_EQ(kRequestIdle, app_->m_correctionRequest);
        EXPECT_TRUE(BoxTexts().empty());
    }
}

// The page keeps its files in the program's folder, which a test may move.
TEST_F(MultiPointPage, TheAutomaticFileIsKeptInTheProgramsFolder)
{
    EXPECT_EQ(JoinPath(folder_.Path(), L"0-Halvorn.grid"), CKDComplexCurveDialog::AutoGridFilePath(0));
}

// However many digits a coordinate has, its line holds them all and reads
// back.
TEST_F(MultiPointPage, TheWriterKeepsEveryDigitOfALongCoordinate)
{
    Plane().GetPoint(0, 0) = DoublePoint{-1.25e100, 3e200};
    const std::string text = FormatMultiPointFile(app_->m_gridParams, 0, Plane());
    const std::string line = SplitFileLines(text)[10];
    // The first strtod leaves end just behind the x value; the second starts there and skips the
    // tab as white space.
    char* end = nullptr;
    EXPECT_EQ(-1.25e100, std::strtod(line.c_str(), &end));
    EXPECT_EQ(3e200, std::strtod(end, nullptr));
}

// A board keeps the low 16 bits of the stored value; past 2^32 pixels some
// board's scale gives no 64-bit value to keep them of.
TEST_F(MultiPointPage, TheReaderTakesCoordinatesEveryBoardCanStore)
{
    // The bound itself, 2^32, is still taken with either sign, and one pixel more is refused. The
    // reader must also turn down an infinity, which parses as a number.
    const struct {
        const char* line;
        bool taken;
    } cases[] = {
        {"4294967296\t-4294967296", true},
        {"4294967297\t0", false},
        {"0\t-4294967297", false},
        {"1e300\t0", false},
        {"-inf\t0", false},
    };
    const std::vector<std::string> good = SplitFileLines(FormatMultiPointFile(app_->m_gridParams, 0, Plane()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> lines = good;
        lines[10] = c.line;
        // The header is parsed first, since its result is what the point reader continues to fill
        // in and where it leaves its status.
        MultiPointFileContents contents = ParseMultiPointHeader(lines);
        ParseMultiPointPoints(lines, contents);
        EXPECT_EQ(c.taken, contents.status == MultiPointFileContents::Status::Ok);
    }
}

// A snapshot of the history is kept once, in the history itself: editing a
// plane of every channel takes a snapshot's room per channel, not ten.
TEST_F(MultiPointPage, TheHistoryKeepsEachSnapshotOnce)
{
    // Channels 0 and 1 first, so that what the first edits bring in once is
    // not counted.
    constexpr int kChannels = 42;
    for (int channel = 2; channel < kChannels; ++channel)
        app_->m_multiPointGrids[channel] = Regular(17, 17).release();
    const auto residentBytes = [] {
        PROCESS_MEMORY_COUNTERS counters{};
        ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters);
        return static_cast<double>(counters.WorkingSetSize);
    };
    double before = 0;
    for (int channel = 0; channel < kChannels; ++channel) {
        // The measurement starts before channel 2, so the growth is that of 40 channels.
        if (channel == 2)
            before = residentBytes();
        page_.SetChannel(channel);
        page_.PushUndoSnapshot();
        ASSERT_EQ(1, page_.GetUndoCount(channel));
    }
    // The mean growth must stay below three snapshots for each channel. That leaves room for what
    // else the page allocates, yet a list of ten full records per channel would go far beyond it.
    EXPECT_LT((residentBytes() - before) / (kChannels - 2), 3.0 * sizeof(tagRecord));
}

TEST_F(MultiPointPage, AFileOfMoreColumnsDoublesThePageAndLoadsEveryPoint)
{
    // The y values slope by a quarter pixel per column, so a page that merely doubled its own
    // regular grid would not pass. Quarters survive nine decimals unchanged, which permits the
    // exact comparison below.
    auto wide = Regular(33, 17);
    for (int i = 0; i < 33; ++i)
        for (int j = 0; j < 17; ++j)
            wide->GetPoint(i, j).y += 0.25 * i;
    WriteBytes(L"wide.grid", FormatMultiPointFile(app_->m_gridParams, 0, *wide));
    page_.LoadGridFile(L"wide.grid");
    ASSERT_EQ(33, Plane().xDim);
    EXPECT_EQ(33, page_.GetColumns());
    // Counting the matches gives one failure with a number instead of up to 561 (33 x 17) separate
    // ones.
    int equal = 0;
    for (int i = 0; i < 33; ++i)
        for (int j = 0; j < 17; ++j)
            equal += Plane().GetX(i, j) == wide->GetX(i, j) && Plane().GetY(i, j) == wide->GetY(i, j);
    EXPECT_EQ(561, equal);
    EXPECT_EQ(Text(IDS_GRID_FILE_LOADED), BoxTexts().back());
    EXPECT_EQ(kRequestRecompute, app_->m_correctionRequest);
}

TEST_F(MultiPointPage, RefusedFilesLeaveThePageAsItWas)
{
    const std::string good = FormatMultiPointFile(app_->m_gridParams, 0, *Regular(17, 17));
    std::string badColumns = good;
    // The first "17" line is the column count, and the replacement covers its four bytes only, so
    // the rows stay at 17.
    badColumns.replace(badColumns.find("17\r\n17\r\n"), 4, "40\r\n");
    std::string spacedMagic = good;
    spacedMagic.insert(6, " ");
    // The last point line has 31 bytes. Cutting 32 takes it whole, together with the line feed
    // before it, which leaves 288 points.
    const std::string short1 = good.substr(0, good.size() - 32);
    std::string otherSize = good;
    otherSize.replace(otherSize.find("1024"), 4, "1025");
    std::string pastTheFlash = good;
    // Replaces the 14 characters of the first x and leaves the tab, so the line still has two
    // fields and only the size of the value is at fault.
    pastTheFlash.replace(pastTheFlash.find("   0.000000000\t"), 14, "1e300");
    struct Case {
        const char* name;
        std::string bytes;
        CString message;
    };
    const Case cases[] = {
        {"columns 40", badColumns,
         L"Mismatched grid lines!\nReading grid\xFF1A" L"40x17\xFF0C" L"Current grid\xFF1A" L"17x17"},
        {"magic with a space", spacedMagic, Text(IDS_GRID_FILE_WRONG_FORMAT)},
        {"one point short", short1, Text(IDS_GRID_FILE_POINT_FAILED)},
        {"a coordinate past the flash", pastTheFlash, Text(IDS_GRID_FILE_POINT_FAILED)},
        {"other input width", otherSize,
         L"Mismatched input and output resolution!\nReading input resolution\xFF1A" L"1025x768\xFF0C"
         L"Current input resolution\xFF1A" L"1024x768;\nReading output resolution\xFF1A" L"1024x768\xFF0C"
         L"Current output resolution\xFF1A" L"1024x768"},
    };
    // A marked point shows whether a refused file touched the plane, even in part: the good file
    // would put (320, 240) here.
    Plane().GetPoint(5, 5) = DoublePoint{1, 2};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes_.clear();
        WriteBytes(L"refused.grid", c.bytes);
        page_.LoadGridFile(L"refused.grid");
        EXPECT_EQ(std::vector<CString>{c.message}, BoxTexts());
        EXPECT_EQ(17, page_.GetColumns());
        EXPECT_EQ(17, Plane().xDim);
        EXPECT_EQ(1, Plane().GetX(5, 5));
        EXPECT_EQ(2, Plane().GetY(5, 5));
    }
    boxes_.clear();
    page_.LoadGridFile(L"missing.grid");
    EXPECT_EQ(std::vector<CString>{Text(IDS_GRID_FILE_OPEN_FAILED)}, BoxTexts());
}

// The save and load buttons through their file dialogs: saving tells what
// happened in the program's language; loading first shows the chosen path,
// then what happened.
TEST_F(MultiPointPage, SaveTellsItsOutcomeAndLoadShowsThePathThenItsOutcome)
{
    // Answers the file dialog as a user would who types this name and presses OK. The name is
    // relative, so both buttons work on the same file in the test's folder.
    CFileDialogResponderScope dialogs([](OPENFILENAMEW& ofn, BOOL) {
        wcscpy_s(ofn.lpstrFile, ofn.nMaxFile, L"dialog.grid");
        return TRUE;
    });
    Click(IDC_MP_SAVE_GRID);
    ASSERT_EQ(1u, boxes_.size());
    EXPECT_EQ(CString(L"The grid data was saved."), boxes_[0].text);
    EXPECT_EQ(CString(L"Save grid data"), boxes_[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), boxes_[0].type & MB_ICONMASK);

    boxes_.clear();
    Click(IDC_MP_LOAD_GRID);
    EXPECT_EQ((std::vector<CString>{L"dialog.grid", Text(IDS_GRID_FILE_LOADED)}), BoxTexts());
    ::DeleteFileW(L"dialog.grid");
}

// The save dialog opens in the current folder, however long its path (up to
// the longest the system keeps as current).
TEST_F(MultiPointPage, TheSaveDialogOpensInTheCurrentFolderAtAnyLength)
{
    test_support::TempFolder folder;
    // Folder, backslash and the run of f make 257 characters together, whatever the length of the
    // temporary folder's path.
    const CString longest = folder.Path() + L"\\" + CString(L'f', 257 - folder.Path().GetLength() - 1);
    ASSERT_TRUE(::CreateDirectoryW(longest, nullptr));
    for (const CString& current : {folder.Path(), longest}) {
        // Lives for one pass only, so the long folder is no longer current when the temporary
        // folder around it is removed.
        test_support::CurrentFolderScope scope(current);
        // Asked with no buffer, the call returns the size it needs, including the closing null,
        // hence the one added to the length.
        ASSERT_EQ(static_cast<DWORD>(current.GetLength() + 1), ::GetCurrentDirectoryW(0, nullptr));
        boxes_.clear();
        CString initial;
        CFileDialogResponderScope dialogs([&](OPENFILENAMEW& ofn, BOOL) {
            initial = ofn.lpstrInitialDir;
            // FALSE is a cancelled dialog: nothing is saved, and the page must not say anything
            // about it.
            return FALSE;
        });
        Click(IDC_MP_SAVE_GRID);
        EXPECT_EQ(current, initial);
        EXPECT_TRUE(BoxTexts().empty());
    }
}

// A file whose read fails part way (a network folder gone) cannot be opened:
// it is not taken for a file that ends there.
TEST_F(MultiPointPage, AFileWhoseReadFailsIsNotOpened)
{
    const std::string good = FormatMultiPointFile(app_->m_gridParams, 0, *Regular(17, 17));
    const std::string head = good.substr(0, good.size() / 2);
    const wchar_t* const pipeName = L"\\\\.\\pipe\\quadrelle-multi-point-read-test";
    // The writer sends half the file, waits until it is read, then goes away.
    const HANDLE pipe =
        ::CreateNamedPipeW(pipeName, PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 65536, 65536, 0, nullptr);
    ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
    // Connecting waits until the page opens the pipe, and flushing until it has read the half
    // file. The disconnection then makes the next read fail with an error, where closing the
    // writer's handle would look more like an ordinary end.
    std::thread writer([&] {
        ::ConnectNamedPipe(pipe, nullptr);
        DWORD written = 0;
        ::WriteFile(pipe, head.data(), static_cast<DWORD>(head.size()), &written, nullptr);
        ::FlushFileBuffers(pipe);
        ::DisconnectNamedPipe(pipe);
    });
    Plane().GetPoint(5, 5) = DoublePoint{1, 2};
    page_.LoadGridFile(pipeName);
    // Should the page never have opened the pipe, the writer still waits.
    const HANDLE late = ::CreateFileW(pipeName, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    // When the page has opened the pipe as expected, this open normally fails and there is nothing
    // to close. Otherwise it is what releases the writer, so the join below cannot hang.
    if (late != INVALID_HANDLE_VALUE)
        ::CloseHandle(late);
    writer.join();
    ::CloseHandle(pipe);
    EXPECT_EQ(std::vector<CString>{Text(IDS_GRID_FILE_OPEN_FAILED)}, BoxTexts());
    EXPECT_EQ(1, Plane().GetX(5, 5));
}

TEST_F(MultiPointPage, ALoadedFileIsRewrittenInTheWritersForm)
{
    std::ostringstream text;
    // Written as by hand: bare line feeds, a space between the coordinates and a dash for each of
    // the two title lines. The reader must accept it all.
    text << "TZQ71X\n62665\n1024\n768\n1024\n768\n17\n17\n-\n-\n";
    for (int j = 0; j < 17; ++j)
        for (int i = 0; i < 17; ++i)
            text << 64 * i << " " << 48 * j + 1 << "\n";
    WriteBytes(L"edited.grid", text.str());
    page_.LoadGridFile(L"edited.grid");
    EXPECT_EQ(49, Plane().GetY(3, 1));
    // After the load the file on disk must have the writer's bytes, no longer those written above.
    EXPECT_EQ(FormatMultiPointFile(app_->m_gridParams, 0, Plane()), ReadBytes(L"edited.grid"));
}

TEST(MultiPointFileNames, ChannelsAboveTheThresholdAreAloneBoards)
{
    // Up to 320 the name carries the channel's own number. Channel 321 is past the threshold and
    // gets another name with a number counted afresh, here 2.
    EXPECT_EQ(CString(L"0-Halvorn.grid"), CKDComplexCurveDialog::MakeGridFileName(0));
    EXPECT_EQ(CString(L"320-Halvorn.grid"), CKDComplexCurveDialog::MakeGridFileName(320));
    const CString aloneName(L"\x72EC\x7ACB\x901A\x9053" L"2-TZQ71X_MultiGrid.grid");
    EXPECT_EQ(aloneName, CKDComplexCurveDialog::MakeGridFileName(321));
    const CString stamped = CKDComplexCurveDialog::MakeStampedGridFileName(3);
    EXPECT_EQ(CString(L"3-Halvorn"), stamped.Left(9));
    // The stamp changes with the clock, so only the start and the length are checked. The digits
    // of this sample stand for any stamp of 14.
    EXPECT_EQ(static_cast<int>(wcslen(L"3-Halvorn20261212120000.grid")), stamped.GetLength());
    wchar_t program[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, program, MAX_PATH);
    CString folder(program);
    // Keeps the trailing backslash. Outside the fixture no scope has moved the program's folder,
    // so it is the folder of the running executable.
    folder = folder.Left(folder.ReverseFind(L'\\') + 1);
    EXPECT_EQ(folder + aloneName, CKDComplexCurveDialog::AutoGridFilePath(321));
}

TEST_F(MultiPointPage, TheAutomaticFileOfAnAloneBoardHasItsWideName)
{
    app_->m_multiPointGrids[321] = Regular(17, 17).release();
    const CString path = CKDComplexCurveDialog::AutoGridFilePath(321);
    ASSERT_TRUE(CMultiPointData().Write(321, path));
    EXPECT_EQ(FormatMultiPointFile(app_->m_gridParams, 321, Plane(321)), ReadBytes(path));
    // Removed here, because TearDown only deletes the files of channels 0 and 1.
    EXPECT_TRUE(::DeleteFileW(path));
}

// --- the grid in flash --------------------------------------------------------------

TEST_F(MultiPointPage, WritingSendsTheHeaderAndBlocksOfTheGridSize)
{
    struct Case {
        int size;
        std::vector<std::pair<uint32_t, std::size_t>> blocks;
    };
    const Case cases[] = {
        {17, {{0, 1156}}},
        {33, {{0, 2048}, {2048, 2048}, {4096, 260}}},
        {65, {{0, 2048}, {2048, 2048}, {4096, 2048}, {6144, 2048}, {8192, 2048}, {10240, 2048}, {12288, 2048},
              {14336, 2048}, {16384, 516}}},
    };
    // A point takes 4 bytes and a block holds at most 2048. So 17 x 17 points are 1156 bytes in
    // one block, 33 x 33 are 4356 = 2 x 2048 + 260, and 65 x 65 are 16900 = 8 x 2048 + 516.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        page_.ReplacePlane(0, Regular(c.size, c.size));
        simulator_.ClearRecord();
        ASSERT_EQ(1, page_.WriteGridToDevice(0));
        const std::vector<Sent> sends = BinarySends();
        // One header frame goes before the blocks. Its address is 1 for channel 0, while the
        // address of a block is its byte offset in the grid.
        ASSERT_EQ(c.blocks.size() + 1, sends.size());
        EXPECT_EQ(0xC8, sends[0].code);
        EXPECT_EQ(1u, sends[0].address);
        ASSERT_EQ(48u, sends[0].payload.size());
        EXPECT_EQ("TZQ71X", sends[0].payload.substr(0, 6));
        EXPECT_EQ(62665, Le16(sends[0].payload, 6));
        EXPECT_EQ(1024, Le16(sends[0].payload, 16));
        EXPECT_EQ(768, Le16(sends[0].payload, 22));
        EXPECT_EQ(c.size, static_cast<unsigned char>(sends[0].payload[32]));
        EXPECT_EQ(c.size, static_cast<unsigned char>(sends[0].payload[33]));
        for (std::size_t b = 0; b < c.blocks.size(); ++b) {
            EXPECT_EQ(0xD8, sends[b + 1].code);
            EXPECT_EQ(c.blocks[b].first, sends[b + 1].address);
            EXPECT_EQ(c.blocks[b].second, sends[b + 1].payload.size());
        }
    }
}

TEST_F(MultiPointPage, PointsTravelInSixteenthsOfAPixel)
{
    // 100.3 x 16 = 1604.8, which is stored as 1605. Reading back gives 1605 / 16 = 100.3125, so a
    // value that is no multiple of a sixteenth does not return unchanged.
    Plane().GetPoint(0, 0) = DoublePoint{100.3, 0};
    ASSERT_EQ(1, page_.WriteGridToDevice(0));
    const std::vector<Sent> sends = BinarySends();
    ASSERT_EQ(2u, sends.size());
    EXPECT_EQ(1605, Le16(sends[1].payload, 0));
    EXPECT_EQ(0, Le16(sends[1].payload, 2));
    // Four bytes for each point, x before y, with the column running fastest: point (16, 0) starts
    // at byte 64.
    EXPECT_EQ(1024 * 16, Le16(sends[1].payload, 4 * 16)); // (16, 0)
    ASSERT_EQ(1, page_.ReadGridFromDevice(0));
    EXPECT_EQ(100.3125, Plane().GetX(0, 0));
    EXPECT_EQ(0, Plane().GetY(0, 0));
}

TEST_F(MultiPointPage, ReadingRoundTripsEveryPointAndFollowsTheSize)
{
    page_.ReplacePlane(1, Regular(33, 33));
    // The steps are whole sixteenths (31.0625 = 497 / 16, and 0.125 = 2 / 16), so the values must
    // come back exactly.
    for (int i = 0; i < 33; ++i)
        for (int j = 0; j < 33; ++j)
            Plane(1).GetPoint(i, j) = DoublePoint{i * 31.0625, j * 23.5 + 0.125};
    ASSERT_EQ(1, page_.WriteGridToDevice(1));
    // The plane is made small again, so the 33 columns and rows can only come from the header in
    // flash.
    page_.ReplacePlane(1, Regular(17, 17));
    ASSERT_EQ(1, page_.ReadGridFromDevice(1));
    ASSERT_EQ(33, Plane(1).xDim);
    ASSERT_EQ(33, Plane(1).yDim);
    EXPECT_EQ(32 * 31.0625, Plane(1).GetX(32, 32));
    EXPECT_EQ(32 * 23.5 + 0.125, Plane(1).GetY(32, 32));
    EXPECT_EQ(15 * 31.0625, Plane(1).GetX(15, 20));
    // Not the page's channel: the page and the record keep channel 0's size.
    EXPECT_EQ(17, page_.GetColumns());
    EXPECT_EQ(17, app_->m_gridParams.multiPointColumns);
}

TEST_F(MultiPointPage, ReadingOverUdpRoundTripsFullBlocks)
{
    // The TCP connection is closed and the kind of port set before it opens again as UDP.
    app_->m_ethernetPort.Close();
    app_->m_ethernetPort.m_useUdp = 1;
    ASSERT_EQ(1, app_->m_ethernetPort.OpenUdp());
    page_.ReplacePlane(0, Regular(33, 33));
    Plane().GetPoint(20, 20) = DoublePoint{3.5, 7.25};
    ASSERT_EQ(1, page_.WriteGridToDevice(0));
    // Wipes the marked point, so the values checked below must come from the processor and not
    // from the plane that was written.
    page_.ResetGrid();
    ASSERT_EQ(1, page_.ReadGridFromDevice(0));
    EXPECT_EQ(3.5, Plane().GetX(20, 20));
    EXPECT_EQ(7.25, Plane().GetY(20, 20));
    EXPECT_EQ(1024, Plane().GetX(32, 0));
    EXPECT_EQ(33, page_.GetRows());
}

TEST_F(MultiPointPage, AHeaderColumnCountOutsideTheSizesReadsAsSeventeen)
{
    page_.ReplacePlane(0, Regular(33, 17));
    ASSERT_EQ(1, page_.WriteGridToDevice(0));
    // Byte 32 of the header is the column count, and 20 is none of 17, 33 and 65. Channel 0's grid
    // is kept under output 1 of the simulator.
    simulator_.EditProfile([](procsim::DeviceProfile& profile) { profile.FindOutput(1)->flashHeader[32] = 20; });
    ASSERT_EQ(1, page_.ReadGridFromDevice(0));
    EXPECT_EQ(17, Plane().xDim);
    EXPECT_EQ(17, Plane().yDim);
    EXPECT_EQ(17, page_.GetColumns());
}

TEST_F(MultiPointPage, AFailedReadLeavesEveryPlaneAsItWas)
{
    // A valid grid lies in flash first, so the reads fail for the reasons arranged and not because
    // there is nothing to read. The points marked next are not in that grid and would be lost by a
    // read that got through.
    ASSERT_EQ(1, page_.WriteGridToDevice(0));
    Plane(0).GetPoint(4, 4) = DoublePoint{11, 12};
    Plane(1).GetPoint(4, 4) = DoublePoint{13, 14};
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"wrong magic",
         [&] { simulator_.EditProfile([](procsim::DeviceProfile& p) { p.FindOutput(1)->flashHeader[0] = 'X'; }); }},
        {"other resolution", [&] { app_->m_gridParams.inputWidth = 1920; }},
        {"refused read", [&] { simulator_.ArmFault(*procsim::ParseFault("refuse@0xE8")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        const CDoublePointArray* before = app_->m_multiPointGrids[0];
        EXPECT_EQ(0, page_.ReadGridFromDevice(0));
        // The pointer itself must be the same: a failed read may not even swap in an equal plane.
        EXPECT_EQ(before, app_->m_multiPointGrids[0]);
        EXPECT_EQ(11, Plane(0).GetX(4, 4));
        EXPECT_EQ(13, Plane(1).GetX(4, 4));
        EXPECT_EQ(14, Plane(1).GetY(4, 4));
    }
}

// --- layout and the host's progress -------------------------------------------------

TEST_F(MultiPointPage, RelayoutFillsTheHostBesideTheRightHandControls)
{
    // Window rectangles come in screen coordinates. They are turned into the page's own so that
    // they can be compared with the layout's arithmetic, and the host's rectangle below is treated
    // alike.
    auto rectOf = [&](int id) {
        CRect rect;
        page_.GetDlgItem(id)->GetWindowRect(&rect);
        page_.ScreenToClient(&rect);
        return rect;
    };
    CRect host;
    ::GetWindowRect(host_, &host);
    page_.ScreenToClient(&host);
    // The places are taken before the relayout, since the expected ones are worked out from them.
    const CRect frame = rectOf(IDC_COMPLEX_CURVE_VIEW);
    const CRect group = rectOf(IDC_MP_COORDINATES_GROUP);
    const CRect modes = rectOf(IDC_MP_MODE_GROUP);
    const CRect undo = rectOf(IDC_MP_UNDO);
    const CRect precision = rectOf(IDC_MP_PRECISION);

    page_.SendMessage(CKDComplexCurveDialog::kRelayoutMessage, 0, 0);
    // The top left corner stays. The right edge leaves room for the controls' group and 25 pixels,
    // the bottom edge 10 pixels above the host's.
    const CRect placed(frame.left, frame.top, host.right - group.Width() - 25, host.bottom - 10);
    EXPECT_EQ(placed, rectOf(IDC_COMPLEX_CURVE_VIEW));
    CRect view;
    View().GetWindowRect(&view);
    page_.ScreenToClient(&view);
    EXPECT_EQ(placed, view);
    // The recorded size must follow the window, because it is what picture points are scaled by
    // when they are drawn or picked.
    EXPECT_EQ(placed.Width(), app_->m_gridParams.multiPointViewWidth);
    EXPECT_EQ(placed.Height(), app_->m_gridParams.multiPointViewHeight);
    const int shift = placed.right - frame.right;
    // With no shift the comparisons below would hold even if no control had moved.
    EXPECT_GT(shift, 0);
    const auto shifted = [shift](CRect rect) {
        rect.OffsetRect(shift, 0);
        return rect;
    };
    // The whole column beside the view follows it.
    EXPECT_EQ(shifted(group), rectOf(IDC_MP_COORDINATES_GROUP));
    EXPECT_EQ(shifted(modes), rectOf(IDC_MP_MODE_GROUP));
    EXPECT_EQ(shifted(undo), rectOf(IDC_MP_UNDO));
    EXPECT_EQ(shifted(precision), rectOf(IDC_MP_PRECISION));
}

// Records the host calls with the status text shown at each progress step.
class RecordingHost : public IMultiPointPageHost {
public:
    void ShowStatusText(const CString& text) override
    {
        calls.push_back("show");
        status = text;
        shown = true;
    }
    void HideStatusText() override
    {
        calls.push_back("hide");
        shown = false;
    }
    void BeginProgress() override { calls.push_back("begin"); }
    void StepProgress() override
    {
        calls.push_back("step");
        // A step taken while no text is shown records an empty string, so a status shown too late
        // or hidden too early appears in the comparison.
        statusAtSteps.push_back(shown ? status : CString());
    }
    void EndProgress() override { calls.push_back("end"); }

    std::vector<std::string> calls;
    std::vector<CString> statusAtSteps;
    CString status;
    bool shown = false;
};

TEST_F(MultiPointPage, LongOperationsShowTheirStatusAndProgressOnTheHost)
{
    const CString density = L"Converting the multi-point correction data, please wait...";
    const CString import = L"Converting the geometry correction data...";
    app_->m_fourPointGrids[0] = Regular(17, 17).release();
    app_->m_curveGrids[0] = Regular(17, 17).release();
    app_->m_densityGrids[0] = Regular(17, 17).release();
    struct Case {
        const char* name;
        int button;
        std::vector<std::string> calls;
        std::vector<CString> statusAtSteps;
    };
    // The order matters: the first halving brings the rows back from 33 to 17, so the next one is
    // refused, and a refused step may not touch the host at all.
    const Case cases[] = {
        {"rows x 2", IDC_MP_ROWS_DOUBLE, {"show", "begin", "step", "hide", "end"}, {density}},
        {"columns x 2", IDC_MP_COLUMNS_DOUBLE, {"show", "begin", "step", "hide", "end"}, {density}},
        {"rows / 2", IDC_MP_ROWS_HALVE, {"show", "begin", "step", "hide", "end"}, {density}},
        {"rows / 2 at 17", IDC_MP_ROWS_HALVE, {}, {}},
        {"import", IDC_MP_IMPORT, {"show", "begin", "step", "step", "step", "hide", "end"}, {import, import, import}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingHost host;
        // The page is given the new recorder before the click, because the one of the previous
        // pass no longer exists.
        page_.SetHost(&host);
        Click(c.button);
        EXPECT_EQ(c.calls, host.calls);
        EXPECT_EQ(c.statusAtSteps, host.statusAtSteps);
        EXPECT_FALSE(host.shown);
    }
    // The last recorder ended with its pass of the loop, so the page must forget it before
    // anything else reports progress.
    page_.SetHost(nullptr);
}

// A flash transfer's progress ends whatever the processor answered.
TEST_F(MultiPointPage, FlashButtonsEndTheirProgressOnSuccessAndRefusal)
{
    struct Case {
        const char* name;
        int button;
        const char* fault;
        UINT box;
    };
    // The plain write comes first and leaves a grid in flash for the plain read. The refused write
    // between them is turned down at the header.
    const Case cases[] = {
        {"write", IDC_MP_SAVE_DEVICE, nullptr, IDS_SAVE_COMPLETED},
        {"refused write", IDC_MP_SAVE_DEVICE, "refuse@0xC8", IDS_SAVE_FAILED},
        {"read", IDC_MP_READ_DEVICE, nullptr, IDS_GRID_READ_COMPLETED},
        {"refused read", IDC_MP_READ_DEVICE, "refuse@0xE8", IDS_GRID_READ_FAILED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fault)
            simulator_.ArmFault(*procsim::ParseFault(c.fault));
        boxes_.clear();
        RecordingHost host;
        page_.SetHost(&host);
        Click(c.button);
        EXPECT_EQ((std::vector<std::string>{"begin", "hide", "end"}), host.calls);
        ASSERT_EQ(1u, BoxTexts().size());
        if (c.box) {
            EXPECT_EQ(CString(MAKEINTRESOURCE(c.box)), BoxTexts()[0]);
        }
    }
    page_.SetHost(nullptr);
}

// Offers the connection dialog again as the correction window does, and
// counts the offers.
class CountingConnectionWindow : public CWnd, public IConnectionWindow {
public:
    explicit CountingConnectionWindow(CQUADRELLEApp& app)
        : m_app(app)
    {
    }
    // Leaves the program as a lost link does, with the port closed and no kind of connection, so
    // each pass of the test has to connect again.
    void Disconnect() override
    {
        m_app.m_ethernetPort.Close();
        m_app.m_connectKind = kConnectNone;
    }
    // Only counts. A real dialog would wait for a user who is not there.
    void ShowConnectionDialog() override { ++dialogs; }
    int dialogs = 0;

private:
    CQUADRELLEApp& m_app;
};

// A flash transfer that loses the link is told by the connection dialog
// alone: no failure box follows it, and the progress still ends.
TEST_F(MultiPointPage, FlashButtonsThatLoseTheLinkShowNoBoxAfterTheConnectionDialog)
{
    struct Case {
        const char* name;
        int button;
        const char* fault;
    };
    const Case cases[] = {
        {"write", IDC_MP_SAVE_DEVICE, "close@0xC8"},
        {"read", IDC_MP_READ_DEVICE, "close@0xE8"},
    };
    CountingConnectionWindow window(*app_);
    app_->m_pMainWnd = &window;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fault of the previous pass closed the link, so each case needs a new one.
        ConnectAppTcp(kSimulatorAddress);
        simulator_.ArmFault(*procsim::ParseFault(c.fault));
        window.dialogs = 0;
        boxes_.clear();
        RecordingHost host;
        page_.SetHost(&host);
        Click(c.button);
        // Lets posted messages run before the counts are read, so that a dialog or box that comes
        // late is counted as well.
        ui_test::PumpPending();
        EXPECT_EQ(1, window.dialogs);
        EXPECT_EQ(std::vector<CString>{}, BoxTexts());
        EXPECT_EQ((std::vector<std::string>{"begin", "hide", "end"}), host.calls);
    }
    page_.SetHost(nullptr);
    // The window is a local variable; the program must not keep its address when the test returns
    // and TearDown closes the program.
    app_->m_pMainWnd = nullptr;
}

// Without a connection the flash buttons ask for one, in the program's
// language, under the caption of the act that failed.
TEST_F(MultiPointPage, FlashButtonsWithoutAConnectionAskForOne)
{
    struct Case {
        const char* name;
        int button;
        UINT text;
        UINT caption;
    };
    const Case cases[] = {
        {"write", IDC_MP_SAVE_DEVICE, IDS_CONNECT_DEVICE_FIRST, IDS_SAVE_FAILED},
        {"read", IDC_MP_READ_DEVICE, IDS_GRID_CONNECT_FIRST, IDS_GRID_READ_FAILED},
    };
    // Only the kind of connection is cleared and the port is left alone, so the buttons have to go
    // by the kind.
    app_->m_connectKind = kConnectNone;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes_.clear();
        Click(c.button);
        ASSERT_EQ(1u, boxes_.size());
        EXPECT_EQ(Text(c.text), boxes_[0].text);
        EXPECT_EQ(Text(c.caption), boxes_[0].caption);
    }
}

TEST_F(MultiPointPage, ResidentMemoryAfterStartAndConnectStaysSmall)
{
    PROCESS_MEMORY_COUNTERS counters{};
    ASSERT_TRUE(::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters));
    // The figure is that of the whole process, including whatever earlier tests in the same run
    // have left behind. The limit is 200 MiB.
    EXPECT_LT(counters.WorkingSetSize, 200u * 1024 * 1024);
}

} // namespace

} // namespace multi_point_page_test
