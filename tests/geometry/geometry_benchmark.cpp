// Times the warp-table encoders: one line per case with the time on one
// thread, on every hardware thread, the memory-bound floor (writing the same
// number of samples without computing them) and the one-thread ratio to it.
// Then times one upload by the warp-generation thread to the simulator over
// loopback TCP, beside its floor: as many round trips of a minimal binary
// exchange on the same link as the upload has blocks. Last, one step of a
// drag on the multi-point page (the move, its spread, the repaint and the
// automatic file), beside the automatic file's write alone.
// Run by hand on a display: scripts/wine-run build/tests/geometry/geometry_benchmark.exe

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <windows.h>

#include "core/OutputManager.h"
#include "core/QUADRELLEApp.h"
#include "framework/ModuleState.h"
#include "geometry/RegularGrid.h"
#include "geometry/TriangleWarp.h"
#include "geometry/Parallel.h"
#include "geometry/VectorExtensions.h"
#include "geometry/WarpTableEncoders.h"
#include "geometrypages/CorrectionRequest.h"
#include "geometrypages/KDComplexCurveDialog.h"
#include "geometrypages/KDComplexCurveView.h"
#include "geometrypages/WarpGeneration.h"
#include "resources/geometry_ids.h"
#include "simulator.h"

namespace {

using Clock = std::chrono::steady_clock;

// Best time in milliseconds over repeated runs (at least 3, about 0.3 s).
double BestMilliseconds(const std::function<void()>& run)
{
    // Larger than any real timing, so the first run replaces it.
    double best = 1e300;
    const auto start = Clock::now();
    // The first three runs happen whatever their length; later ones start only while less than 300
    // ms has passed and fewer than 200 runs are done. A body of 1 ms therefore stops after about
    // 200 ms, and one of 2 s after about 6 s.
    for (int i = 0; i < 3 || (Clock::now() - start < std::chrono::milliseconds(300) && i < 200); ++i) {
        const auto before = Clock::now();
        run();
        best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - before).count());
    }
    return best;
}

// Points go in row by row, so column i of row j is at index j * columns + i; the callers that pick
// out corners or the middle point rely on this order.
std::vector<DoublePoint> Plane(int columns, int rows, int width, int height)
{
    std::vector<DoublePoint> plane;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i)
            plane.push_back(RegularGridPosition(i, j, columns, rows, width, height));
    return plane;
}

// A plausible correction: keystone corners, a bent curve plane, respaced density.
struct GeometryPlanes {
    std::vector<DoublePoint> fourPoint, curve, density;
};

// Builds three planes of side x side points, each bent in its own way. The corner changes touch
// only the two top corners, indices 0 and side - 1, and leave the bottom ones regular.
GeometryPlanes Distorted(int side, int width, int height)
{
    GeometryPlanes planes{Plane(side, side, width, height), Plane(side, side, width, height),
                          Plane(side, side, width, height)};
    planes.fourPoint[0] = DoublePoint(0.03 * width, 0.02 * height);
    planes.fourPoint[side - 1] = DoublePoint(0.98 * width, 0.0);
    // The shift is a half sine across the width that fades to nothing at the bottom row. For a
    // height of 1080 the middle of the top row moves down by 0.04 * 1080 = 43.2 pixels, while the
    // left column does not move.
    for (DoublePoint& p : planes.curve) {
        const double u = p.x / width, v = p.y / height;
        p.y += 0.04 * height * std::sin(3.14159 * u) * (1.0 - v);
    }
    // The added term is zero at u = 0 and u = 1, so the left and right edges stay in place. It is
    // largest in the middle: at a width of 1920, the point at 960 moves right by 0.0125 * 1920 =
    // 24 pixels.
    for (DoublePoint& p : planes.density) {
        const double u = p.x / width;
        p.x = width * (u + 0.05 * u * (1.0 - u));
    }
    return planes;
}

// Both shifts grow from the left column, which stays regular. The top right corner drops by 0.03 *
// height, 64.8 pixels for 2160, and the bottom row moves only sideways. Some points on the right
// land beyond the width.
std::vector<DoublePoint> DistortedMultiPoint(int side, int width, int height)
{
    std::vector<DoublePoint> plane = Plane(side, side, width, height);
    for (DoublePoint& p : plane) {
        // Both fractions are taken before p is overwritten, so the two shifts depend on the
        // regular position alone.
        const double u = p.x / width, v = p.y / height;
        p = DoublePoint(p.x + 0.02 * width * std::sin(6.0 * v) * u, p.y + 0.03 * height * u * u * (1.0 - v));
    }
    return plane;
}

// Writes the same samples as a table, with nothing computed.
void WriteFloor(std::vector<uint8_t>& table, SampleGrid grid)
{
    const std::span<uint8_t> out(table);
    std::size_t sample = 0;
    for (int64_t k = 0; k < grid.rows; ++k)
        for (int64_t l = 0; l < grid.columns; ++l, ++sample) {
            // A sample is four bytes, the x word at offset 0 and the y word at offset 2, so the
            // table must hold at least 4 * columns * rows bytes. A grid of 1921 x 1081 samples
            // needs 8,306,404.
            PutLE16(out, sample * 4, static_cast<uint16_t>(l));
            PutLE16(out, sample * 4 + 2, static_cast<uint16_t>(k));
        }
}

// The encoder and the floor write into the same table, so both timings touch the same memory. The
// callable must return the number of bytes it wrote, which is printed with the timings.
void Report(const std::string& name, SampleGrid grid, const std::function<std::size_t()>& encode,
            std::vector<uint8_t>& table)
{
    // The standard allows hardware_concurrency to return 0 when the count is unknown; one worker
    // is used then.
    const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
    std::size_t bytes = 0;
    SetGeometryWorkerCount(1);
    const double single = BestMilliseconds([&] { bytes = encode(); });
    // This count stays set after the function returns, so the later upload and drag measurements
    // run with every hardware thread.
    SetGeometryWorkerCount(hardware);
    const double many = BestMilliseconds([&] { encode(); });
    // The floor loop runs on the calling thread alone whatever the worker count, which is why it
    // is set against the one-thread time in the ratio.
    const double floor = BestMilliseconds([&] { WriteFloor(table, grid); });
    std::printf("%-34s %5lldx%-5lld %9zu bytes  1 thread %9.2f ms  %u threads %8.2f ms  floor %7.3f ms  ratio %7.1f\n",
                name.c_str(), static_cast<long long>(grid.columns), static_cast<long long>(grid.rows), bytes, single,
                hardware, many, floor, single / floor);
    // Each finished line appears at once even when output is piped, as the next case can take
    // seconds.
    std::fflush(stdout);
}

// The app is given the same address again as a wide string below; the two must be changed
// together.
constexpr char kUploadAddress[] = "127.0.9.77";
constexpr int kUploadSide = 65;
constexpr int kUploadWidth = 1920;
constexpr int kUploadHeight = 1080;
// One sample every two pixels gives 961 x 541 samples for 1920 x 1080, which at four bytes each is
// 2,079,604 bytes of sample data.
constexpr int kUploadPrecision = 2;
// An odd count leaves one true middle element: index 301 / 2 = 150 has 150 times on either side.
constexpr int kFloorExchanges = 301;

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// Median time of a one-byte binary frame and its acknowledgement.
double MedianRoundTripMilliseconds(CQUADRELLEApp& app)
{
    std::vector<double> times;
    for (int i = 0; i < kFloorExchanges; ++i) {
        unsigned char byte = 0;
        const auto before = Clock::now();
        app.SendBinaryCommand(0x90, 0, &byte, 1, 1);
        times.push_back(Milliseconds(Clock::now() - before));
    }
    // Only the middle element has to be in its sorted place, so a full sort is not needed. The
    // median keeps a few slow exchanges from raising the floor.
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

// A multi-point table of 1920 x 1080 at precision 2 through the
// warp-generation thread, from the request to the simulator's receipt of
// the end frame.
void ReportUpload()
{
    // Declared before the app, so on an early return the app is destroyed first and the simulator
    // after it.
    procsim::Simulator simulator;
    procsim::SimulatorOptions options;
    options.address = kUploadAddress;
    options.profile.FindOutput(1)->answers["COUT"] = procsim::Ints({0});
    std::string error;
    // A failed start or connection prints its reason and skips this measurement only; main goes on
    // to the drag.
    if (!simulator.Start(options, &error)) {
        std::printf("upload: the simulator did not start: %s\n", error.c_str());
        return;
    }
    auto app = std::make_unique<CQUADRELLEApp>();
    app->m_ethernetPort.m_host = L"127.0.9.77";
    if (app->m_ethernetPort.ConnectTcp() != 1) {
        std::printf("upload: no connection to the simulator\n");
        return;
    }
    app->m_connectKind = kConnectEthernet;
    app->m_deviceState.deviceId = 0x84000101u;
    // The timing and the grid parameters below carry the same 1920 x 1080 size, so the device
    // state and the plane describe one picture.
    __st_timing__& timing = app->m_deviceState.outputChannels[0].outputTiming;
    timing.m_Hactive = kUploadWidth;
    timing.m_Vactive = kUploadHeight;
    timing.m_Hz = 60;
    GridParams& params = app->m_gridParams;
    params.multiPointColumns = params.multiPointRows = kUploadSide;
    params.inputWidth = params.outputWidth = kUploadWidth;
    params.inputHeight = params.outputHeight = kUploadHeight;
    const std::vector<DoublePoint> plane = DistortedMultiPoint(kUploadSide, kUploadWidth, kUploadHeight);
    // Channel index 0 goes with output id 1 in this setup. The array has the same 65 x 65 shape as
    // the plane, so the row-by-row copy fills it exactly.
    app->m_multiPointGrids[0] = new CDoublePointArray(kUploadSide, kUploadSide);
    std::copy(plane.begin(), plane.end(), app->m_multiPointGrids[0]->Points());
    app->m_correctionMode = 0;
    OutputRecord record;
    record.id = 1;
    record.warpPrecision = kUploadPrecision;
    COutputManager::GetInstance()->AddOutput(record);

    std::vector<uint8_t> table(kWarpTableBufferBytes, 0);
    // One encode is timed here with the same inputs as the upload. It yields the byte count from
    // which the expected frames are worked out, and a time to subtract from the whole upload.
    const auto encodeStart = Clock::now();
    const std::size_t bytes =
        EncodeMultiPointWarpTable(kUploadPrecision, table, params, plane, 0, kDefaultWarpParamPair);
    const double encode = Milliseconds(Clock::now() - encodeStart);
    // Rounds up to whole blocks of 2048 bytes, so a partly filled last block counts: 2048 bytes
    // make one block and 2049 make two.
    const std::size_t blocks = (bytes + 2047) / 2048;

    // Measured before the warp-generation thread starts, so that no upload shares the link with
    // the small exchanges.
    const double roundTrip = MedianRoundTripMilliseconds(*app);
    app->m_pCorrectionThread = AfxBeginThread(WarpGenerationThreadProc, nullptr);
    // Drops the frames recorded during the round trips; otherwise they would count towards the
    // wait below and end it too early.
    simulator.ClearRecord();
    const auto start = Clock::now();
    RaiseCorrectionRequest(*app, kRequestRecompute);
    // "COUT", the start frame, the blocks and the end frame.
    const bool done = simulator.WaitForFrames(blocks + 3, std::chrono::seconds(60));
    const double upload = Milliseconds(Clock::now() - start);
    // Assumes one round trip per block: 1000 blocks at 0.05 ms give a floor of 50 ms.
    const double floor = roundTrip * static_cast<double>(blocks);
    std::printf("upload multi-point exact %dx%d e=%d  %zu bytes  %zu blocks  %s %9.2f ms  encode %8.2f ms  "
                "without encode %9.2f ms  floor %8.2f ms (median round trip %.4f ms)  ratio %.2f\n",
                kUploadWidth, kUploadHeight, kUploadPrecision, bytes, blocks,
                done ? "request to end frame" : "TIMED OUT",
                upload, encode, upload - encode, floor, roundTrip, upload / floor);
    std::fflush(stdout);
    // The app goes while the simulator is still running, so it does not outlive the other end of
    // its connection.
    app.reset();
    simulator.Stop();
}

constexpr int kDragSide = 65;
constexpr int kDragWidth = 3840;
constexpr int kDragHeight = 2160;
// The view is a quarter of the output in each direction, so one view pixel of mouse travel stands
// for four output pixels.
constexpr int kDragViewWidth = 960;
constexpr int kDragViewHeight = 540;

// A drag of one point of a 65 x 65 plane on the multi-point page in
// single-point mode, back and forth by one view pixel: the best time of one
// mouse move, and of the automatic file's write that ends it.
void ReportMultiPointDragStep()
{
    wchar_t temporary[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temporary);
    // Points the program folder at the temporary one for the length of the drag and keeps the old
    // value to put back at the end.
    const std::wstring previousFolder = AfxSetProgramFilesFolder(temporary);
    auto app = std::make_unique<CQUADRELLEApp>();
    GridParams& params = app->m_gridParams;
    params.multiPointColumns = params.multiPointRows = kDragSide;
    params.inputWidth = params.outputWidth = kDragWidth;
    params.inputHeight = params.outputHeight = kDragHeight;
    params.multiPointViewWidth = kDragViewWidth;
    params.multiPointViewHeight = kDragViewHeight;
    const std::vector<DoublePoint> plane = Plane(kDragSide, kDragSide, kDragWidth, kDragHeight);
    app->m_multiPointGrids[0] = new CDoublePointArray(kDragSide, kDragSide);
    std::copy(plane.begin(), plane.end(), app->m_multiPointGrids[0]->Points());

    // The host has to be visible, since Windows sends no paint messages to the children of a
    // hidden window and the repaint would drop out of the timing.
    HWND host = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 1400, 800, nullptr, nullptr,
                                  ::GetModuleHandleW(nullptr), nullptr);
    {
        // The page lives in its own block so that it is destroyed before its host window and the
        // app.
        CKDComplexCurveDialog page;
        if (!page.Create(IDD_COMPLEX_CURVE, CWnd::FromHandle(host))) {
            std::printf("multi-point drag: the page did not open\n");
            return;
        }
        page.ShowWindow(SW_SHOWNOACTIVATE);
        page.SetChannel(0);
        // Sends the command a click on the button would produce. SendMessage returns only once it
        // has been handled, so the mode is set before the drag starts.
        page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MP_MODE_SINGLE, BN_CLICKED),
                         reinterpret_cast<LPARAM>(page.GetDlgItem(IDC_MP_MODE_SINGLE)->GetSafeHwnd()));
        CKDComplexCurveView& view = *page.GetView();
        view.MoveWindow(0, 0, kDragViewWidth, kDragViewHeight);
        // Index 32 * 65 + 32 = 2112 is the centre point, at (1920, 1080) in the output and so at
        // (480, 270) in the view, where the button goes down.
        const DoublePoint middle = plane[static_cast<std::size_t>(kDragSide / 2) * kDragSide + kDragSide / 2];
        const int x = static_cast<int>(middle.x * kDragViewWidth / kDragWidth);
        const int y = static_cast<int>(middle.y * kDragViewHeight / kDragHeight);
        view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        int side = 1;
        const double step = BestMilliseconds([&] {
            // Flipping the side gives each run a new position, 479 then 481 and so on, so no move
            // repeats the one before it.
            side = -side;
            view.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + side, y));
        });
        // Timed while the button is still down, on the plane the last move left.
        const double file = BestMilliseconds([&] { page.AutoSaveGrid(); });
        view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        std::printf("multi-point drag step %dx%d %dx%d  %8.3f ms  of which the automatic file %8.3f ms\n", kDragSide,
                    kDragSide, kDragWidth, kDragHeight, step, file);
        std::fflush(stdout);
        ::DeleteFileW(CKDComplexCurveDialog::AutoGridFilePath(0));
        page.DestroyWindow();
    }
    ::DestroyWindow(host);
    // The app is destroyed before the program folder is put back.
    app.reset();
    AfxSetProgramFilesFolder(previousFolder);
}

} // namespace

int main()
{
    std::printf("AVX %s\n", GeometryUsesAvx() ? "used" : "not available");
    // One buffer serves all the encoder cases; each run overwrites the last, as only the timings
    // matter.
    std::vector<uint8_t> table(kWarpTableBufferBytes, 0);
    const WarpParamPair pair = kDefaultWarpParamPair;

    struct Size {
        int width, height;
    };
    for (int side : {17, 65}) {
        for (Size size : {Size{1920, 1080}, Size{3840, 2160}}) {
            GridParams params;
            params.rows = params.columns = side;
            params.inputWidth = params.outputWidth = size.width;
            params.inputHeight = params.outputHeight = size.height;
            const GeometryPlanes planes = Distorted(side, size.width, size.height);
            const std::string name = "geometry " + std::to_string(side) + "x" + std::to_string(side) + " " +
                                     std::to_string(size.width) + "x" + std::to_string(size.height) + " e=16";
            // The callable captures by reference, which is sound because Report finishes all its
            // runs before returning.
            Report(
                name, SampleGridFor(size.width, size.height, 16),
                [&] {
                    return EncodeGeometryWarpTable(16, table, params, planes.fourPoint, planes.curve, planes.density,
                                                   pair);
                },
                table);
        }
    }

    GridParams params;
    params.multiPointColumns = params.multiPointRows = 65;
    params.inputWidth = params.outputWidth = 3840;
    params.inputHeight = params.outputHeight = 2160;
    const std::vector<DoublePoint> multiPoint = DistortedMultiPoint(65, 3840, 2160);
    // Option 0 is the exact encoder and 1 the smooth one. The precisions run from 1921 x 1081
    // samples at 2 down to 241 x 136 at 16, which shows how the cost grows with the sample count.
    for (int option : {0, 1}) {
        for (int precision : {2, 4, 16}) {
            const std::string name = std::string(option ? "multi-point smooth" : "multi-point exact") +
                                     " 3840x2160 e=" + std::to_string(precision);
            Report(
                name, SampleGridFor(3840, 2160, precision),
                [&] { return EncodeMultiPointWarpTable(precision, table, params, multiPoint, option, pair); }, table);
        }
    }
    ReportUpload();
    ReportMultiPointDragStep();
    return 0;
}
