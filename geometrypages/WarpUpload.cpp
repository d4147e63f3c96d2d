/*
 * Serves one correction request at a time: it copies the grid data under the correction lock, then
 * talks to the output board with the lock free. TakeChanges fills a Pass and refreshes the
 * uploader's own plane copies; Upload then checks the resolutions, sends the coefficient record
 * for a geometry pass, encodes the table into m_table and sends it in blocks through m_frame. The
 * m_sent copies are both the encoder's input and the reference for spotting changes, and
 * m_copiesTaken tells whether the last geometry upload of them completed.
 */
#include "geometrypages/WarpUpload.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "core/OutputManager.h"
#include "core/QUADRELLEApp.h"
#include "device/CommandHandleToUI.h"
#include "device/ResultWords.h"
#include "framework/MessageBox.h"
#include "geometry/CoefficientRecord.h"
#include "geometry/FixedPoint.h"
#include "geometry/WarpTableEncoders.h"
#include "geometrypages/CorrectionRequest.h"
#include "geometrypages/WarpGeneration.h"

namespace {

constexpr unsigned char kCoefficientFrame = 0x73;
constexpr unsigned char kTableBoundsFrame = 0x83;
constexpr unsigned char kTableBlockFrame = 0x90;
constexpr unsigned kTableStartAddress = 1;
constexpr unsigned kTableEndAddress = 0;
constexpr unsigned kMultiPointTableBit = 0x800000;
constexpr std::size_t kFrameBufferBytes = 2100;
constexpr std::size_t kTableBlockBytes = 2048;
constexpr unsigned short kTableBoundsBytes = 6;
constexpr uint8_t kGeometryKind = 0;
constexpr uint8_t kMultiPointKind = 1;
constexpr int kCoutMismatch = 4;
constexpr int kMismatchStartAnswerBytes = 4;
constexpr uint8_t kStartRefusedByte = 0xFF;
constexpr UINT kStringResolutionMismatch = 190;
constexpr UINT kStringWarpTableRefused = 18202;
constexpr int kFullTableSupport = 1;

WarpParamPair ToWarpPair(const boost::optional<ParamPair>& pair)
{
    return pair ? WarpParamPair{pair->first, pair->second} : kDefaultWarpParamPair;
}

bool CoversGrid(const CDoublePointArray* plane, int columns, int rows)
{
    // A plane larger than the grid passes; the comparison then reads only its first columns x rows
    // points.
    return plane && plane->xDim >= columns && plane->yDim >= rows;
}

} // namespace

CWarpUploader::CWarpUploader(CQUADRELLEApp& app)
    : m_app(app)
    , m_table(kWarpTableBufferBytes)
    , m_frame(kFrameBufferBytes)
{
    CorrectionLock lock(m_app);
    // A negative count becomes 0 here, since the cast below would turn it into a huge size.
    m_rows = std::max(m_app.m_gridParams.rows, 0);
    m_columns = std::max(m_app.m_gridParams.columns, 0);
    const std::size_t points = static_cast<std::size_t>(m_rows) * static_cast<std::size_t>(m_columns);
    m_sentFourPoint.assign(points, DoublePoint{});
    m_sentCurve.assign(points, DoublePoint{});
    m_sentDensity.assign(points, DoublePoint{});
}

void CWarpUploader::ServeRequest(uint8_t request, uint8_t option)
{
    Pass pass;
    if (!TakeChanges(request, option, pass))
        return;
    const bool completed = Upload(pass);
    // The copies are the geometry table's: a multi-point table leaves them
    // as they were, unless it failed and left the processor's table unknown.
    if (!completed || !pass.multiPoint)
        m_copiesTaken = completed;
}

bool CWarpUploader::TakeChanges(uint8_t request, uint8_t option, Pass& pass)
{
    CorrectionLock lock(m_app);
    // The flag is used up under the lock. Clearing m_copiesTaken makes the next geometry
    // comparison report a change, even if multi-point passes come in between.
    if (m_app.m_forgetSentWarpPlanes) {
        m_app.m_forgetSentWarpPlanes = false;
        m_copiesTaken = false;
    }
    pass.params = m_app.m_gridParams;
    bool upload = false;
    // A full request takes over the current channel and uploads whether or not a point moved; any
    // other request on a geometry pass uploads only after a change.
    if (request == kRequestFull) {
        m_servedChannel = m_app.m_warpChannel;
        upload = true;
    } else if (m_servedChannel != m_app.m_warpChannel) {
        // The next pass serves the request for the new channel.
        m_servedChannel = m_app.m_warpChannel;
        // Returns with m_correctionRequest still set, so the thread's next round brings it back
        // with the channels now equal.
        return false;
    }
    pass.channel = m_servedChannel;
    pass.option = option;
    // Mode 1 selects the geometry planes; every other value takes the multi-point path.
    pass.multiPoint = m_app.m_correctionMode != 1;
    bool planesPresent = false;
    // A channel out of range leaves planesPresent false: the request is still cleared below, but
    // nothing is sent.
    if (pass.channel >= 0 && pass.channel < kChannelTableSize) {
        const __st_timing__& timing = m_app.m_deviceState.outputChannels[pass.channel].outputTiming;
        pass.width = timing.m_Hactive;
        pass.height = timing.m_Vactive;
        pass.refresh = timing.m_Hz;
        if (pass.multiPoint) {
            planesPresent = CopyMultiPointPlane(pass.channel);
        } else {
            bool changed = false;
            planesPresent = CompareGeometryPlanes(pass.params, pass.channel, changed);
            upload = upload || changed;
        }
    }
    // Cleared in the same lock hold that copied the planes, so a request raised under the lock
    // afterwards stays set for the next pass.
    m_app.m_correctionRequest = kRequestIdle;
    return planesPresent && (upload || pass.multiPoint);
}

bool CWarpUploader::CompareGeometryPlanes(const GridParams& params, int channel, bool& changed)
{
    const int rows = params.rows;
    const int columns = params.columns;
    const CDoublePointArray* fourPoint = m_app.GridPlane(m_app.m_fourPointGrids, channel);
    const CDoublePointArray* curve = m_app.GridPlane(m_app.m_curveGrids, channel);
    const CDoublePointArray* density = m_app.GridPlane(m_app.m_densityGrids, channel);
    if (rows <= 0 || columns <= 0 || !CoversGrid(fourPoint, columns, rows) || !CoversGrid(curve, columns, rows) ||
        !CoversGrid(density, columns, rows))
        return false;
    // After an upload that did not complete, the table goes out again even if no point has moved
    // since.
    changed = !m_copiesTaken;
    // Copies of other dimensions than the grid's are re-made, and the
    // table they describe is sent again.
    if (rows != m_rows || columns != m_columns) {
        changed = true;
        const std::size_t points = static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns);
        m_sentFourPoint.assign(points, DoublePoint{});
        m_sentCurve.assign(points, DoublePoint{});
        m_sentDensity.assign(points, DoublePoint{});
        m_rows = rows;
        m_columns = columns;
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // The copies are row by row, while GetPoint takes the column first: with 5 columns,
            // row 2 and column 3 give index 13.
            const std::size_t sent = static_cast<std::size_t>(r) * columns + c;
            for (auto [plane, copy] : {std::pair{fourPoint, &m_sentFourPoint}, std::pair{curve, &m_sentCurve},
                                       std::pair{density, &m_sentDensity}}) {
                const DoublePoint& point = plane->GetPoint(c, r);
                // No early exit on the first difference: the encoder reads the copies, so each
                // point has to be brought up to date.
                if (!PointsEqual(point, (*copy)[sent]))
                    changed = true;
                (*copy)[sent] = point;
            }
        }
    }
    return true;
}

bool CWarpUploader::CopyMultiPointPlane(int channel)
{
    const CDoublePointArray* plane = m_app.GridPlane(m_app.m_multiPointGrids, channel);
    if (!plane)
        return false;
    // The first pass allocates the copy and later ones refill it. Encoding reads this copy, so the
    // application's plane may change once the lock is free.
    if (m_multiPoint)
        plane->CopyTo(m_multiPoint.get());
    else
        m_multiPoint = plane->CloneTo66x66();
    return true;
}

bool CWarpUploader::Upload(const Pass& pass)
{
    const int board = pass.channel + 1;
    const ResolutionCheck check = CheckResolutions(board, pass.width, pass.height, pass.refresh);
    if (check == ResolutionCheck::Differ) {
        ReportMismatch(true);
        return false;
    }
    // A failed check does not hold the table back, but the upload does not
    // count as complete.
    bool completed = check == ResolutionCheck::Agree;
    if (!pass.multiPoint) {
        uint8_t record[kCoefficientRecordBytes] = {};
        // A zero from BuildCoefficientRecord skips the frame without counting against the pass. A
        // frame that fails does count, yet the table is still tried.
        if (BuildCoefficientRecord(pass.params, m_sentFourPoint, m_sentCurve, m_sentDensity, record) != 0 &&
            IsCommandFailure(m_app.SendBinaryCommand(kCoefficientFrame, 0, record, kCoefficientRecordBytes, board)))
            completed = false;
        int support = 0;
        {
            CorrectionLock lock(m_app);
            support = COutputManager::GetInstance()->GetWarpTableSupport(board);
        }
        // Without full table support the coefficient record is the whole geometry upload.
        // Multi-point passes do not make this test.
        if (support != kFullTableSupport)
            return completed;
    }
    int parameter = 0;
    const std::size_t length = EncodeTable(pass, board, parameter);
    // An encoder that refuses the table (too large for the buffer, or a
    // grid it cannot use) leaves the processor's table as it is.
    if (length == 0) {
        ReportRefusal();
        return false;
    }
    // SendTable stands first so that the table goes out even when completed is already false; the
    // pass counts as complete only if both hold.
    return SendTable(board, pass.multiPoint, pass.width, pass.height, parameter, length) && completed;
}

CWarpUploader::ResolutionCheck CWarpUploader::CheckResolutions(int board, int width, int height, int refresh)
{
    int values[8] = {width, height, refresh};
    const int result = m_app.SendDeviceCommand("COUT", values, 3, board, 0, 0);
    if (IsCommandFailure(result))
        return ResolutionCheck::Failed;
    // The array carries the request out and the answer back, so values[0] is trusted only with a
    // result of at least 1; otherwise it may still hold the width that was sent.
    return result >= 1 && values[0] == kCoutMismatch ? ResolutionCheck::Differ : ResolutionCheck::Agree;
}

std::size_t CWarpUploader::EncodeTable(const Pass& pass, int board, int& parameter)
{
    using CWarpTable = CCommandHandleToUI::CWarpTable;
    WarpParamPair pointPair;
    {
        // The lock covers only the lookups; the encoding below works on the uploader's own copies
        // without it.
        CorrectionLock lock(m_app);
        CWarpTable& warpTable = CWarpTable::GetInstance();
        pointPair = ToWarpPair(CWarpTable::FindParams(board, warpTable.GetPointParamMap()));
        parameter = pass.multiPoint ? COutputManager::GetInstance()->GetWarpPrecision(board)
                                    : ToWarpPair(CWarpTable::FindParams(board, warpTable.GetTableParamMap())).second;
    }
    if (!pass.multiPoint)
        return EncodeGeometryWarpTable(parameter, m_table, pass.params, m_sentFourPoint, m_sentCurve, m_sentDensity,
                                       pointPair);
    // m_multiPoint is set by now, because TakeChanges lets a multi-point pass through only after
    // CopyMultiPointPlane succeeded.
    const std::span<const DoublePoint> plane(m_multiPoint->Points(), m_multiPoint->PointCount());
    return EncodeMultiPointWarpTable(parameter, m_table, pass.params, plane, pass.option, pointPair);
}

bool CWarpUploader::SendTable(int board, bool multiPoint, int width, int height, int parameter, std::size_t length)
{
    std::fill(m_frame.begin(), m_frame.end(), uint8_t{0});
    // The six payload bytes are width, height, parameter and kind, with the low byte first: a
    // width of 1920 (0x0780) is stored as 80 07.
    PutLE16(m_frame, 0, static_cast<uint16_t>(width));
    PutLE16(m_frame, 2, static_cast<uint16_t>(height));
    m_frame[4] = static_cast<uint8_t>(parameter);
    m_frame[5] = multiPoint ? kMultiPointKind : kGeometryKind;
    uint8_t bounds[kTableBoundsBytes];
    // Saved because m_frame is reused for the answers and the table blocks, and the end frame
    // needs these bytes again.
    std::memcpy(bounds, m_frame.data(), kTableBoundsBytes);

    const unsigned startAddress = kTableStartAddress | (multiPoint ? kMultiPointTableBit : 0);
    const int start = m_app.SendBinaryCommand(kTableBoundsFrame, startAddress, m_frame.data(), kTableBoundsBytes,
                                              board, m_frame.size());
    // A one-byte answer of 0xFF is a refusal and a four-byte answer a mismatch; both return before
    // any block or end frame is sent.
    if (IsCommandFailure(start) || (start == 1 && m_frame[0] == kStartRefusedByte))
        return false;
    if (start == kMismatchStartAnswerBytes) {
        ReportMismatch(false);
        return false;
    }
    bool blocksTaken = true;
    // The offset is also the block's address: a length of 5000 gives blocks of 2048, 2048 and 904
    // bytes at 0, 2048 and 4096.
    for (std::size_t offset = 0; offset < length; offset += kTableBlockBytes) {
        const std::size_t count = std::min(kTableBlockBytes, length - offset);
        std::memcpy(m_frame.data(), m_table.data() + offset, count);
        const int result = m_app.SendBinaryCommand(kTableBlockFrame, static_cast<unsigned>(offset), m_frame.data(),
                                                   static_cast<unsigned short>(count), board, m_frame.size());
        if (IsCommandFailure(result)) {
            blocksTaken = false;
            break;
        }
    }
    // The end frame repeats the start frame's payload.
    std::memcpy(m_frame.data(), bounds, kTableBoundsBytes);
    // Sent after a failed block too, so a start that was accepted is followed by an end frame; the
    // result is still false then.
    const int end = m_app.SendBinaryCommand(kTableBoundsFrame, kTableEndAddress, m_frame.data(), kTableBoundsBytes,
                                            board, m_frame.size());
    return blocksTaken && !IsCommandFailure(end);
}

void CWarpUploader::ReportRefusal()
{
    CString text;
    text.LoadString(kStringWarpTableRefused);
    // Waiting for the operator keeps one refusal from stacking boxes while
    // further requests arrive.
    m_app.m_deviceLink.m_uiThread.Send(
        [&text] { AfxShowMessageBox(nullptr, text, AfxGetAppName(), MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL); });
}

void CWarpUploader::ReportMismatch(bool wait)
{
    CString text;
    text.LoadString(kStringResolutionMismatch);
    // The box belongs to the user-interface thread; this thread waits for it.
    m_app.m_deviceLink.m_uiThread.Send(
        [&text] { AfxShowMessageBox(nullptr, text, AfxGetAppName(), MB_OK | MB_SYSTEMMODAL); });
    const HWND window = theCorrectionDlg.load();
    if (!window)
        return;
    // The wait flag affects only this message: true blocks until the window has handled it, false
    // queues it and goes on. The box above is waited for in both cases.
    if (wait)
        ::SendMessageW(window, WM_WARP_RESOLUTION_MISMATCH, 0, 0);
    else
        ::PostMessageW(window, WM_WARP_RESOLUTION_MISMATCH, 0, 0);
}
