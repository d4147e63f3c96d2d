/*
 * Writes a multi-point grid to an output board and reads it back, as a header followed by blocks
 * of fixed-point positions. Sending encodes the header, then packs points into one reused block
 * that is flushed when full and once more for the rest. Receiving accepts the header first, since
 * its counts decide how many bytes to fetch, and builds the plane after the last block has
 * arrived. Both directions take their factor from DeviceGridScale and stop at the first failed
 * frame.
 */
#include "geometrypages/DeviceGridTransfer.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/QUADRELLEApp.h"
#include "device/CommandHandleToUI.h"
#include "geometry/FixedPoint.h"
#include "geometry/WarpTableFormat.h"
#include "geometrypages/MultiPointSpread.h"

namespace {

// The terminating null stays out of the header: six bytes are copied and compared.
constexpr char kMagic[] = "TZQ71X";
constexpr uint16_t kVersion = 62665;

// Stores the low 16 bits, low byte first: 1920 (0x0780) becomes 80 07.
void PutU16(uint8_t* at, int value)
{
    at[0] = static_cast<uint8_t>(value & 0xFF);
    at[1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

int GetU16(const uint8_t* at)
{
    return at[0] | at[1] << 8;
}

// Bit 16 marks failure, so a byte count of up to 65535 in the same result cannot be taken for one.
bool Failed(int result)
{
    return (result & 0x10000) != 0;
}

// Keeps an unusable count from a board out of the buffer and plane sizes.
int CountOrDefault(int count)
{
    return IsMultiPointSize(count) ? count : kMultiPointSmallest;
}

} // namespace

DeviceGridHeaderBytes EncodeDeviceGridHeader(const DeviceGridHeader& header)
{
    // Zero-initialised, so the bytes between and after the fields go out as 0.
    DeviceGridHeaderBytes bytes{};
    std::memcpy(bytes.data(), kMagic, 6);
    PutU16(&bytes[6], kVersion);
    PutU16(&bytes[16], header.inputWidth);
    PutU16(&bytes[18], header.inputHeight);
    PutU16(&bytes[20], header.outputWidth);
    PutU16(&bytes[22], header.outputHeight);
    bytes[32] = static_cast<uint8_t>(header.columns);
    bytes[33] = static_cast<uint8_t>(header.rows);
    return bytes;
}

bool DecodeDeviceGridHeader(const uint8_t* bytes, DeviceGridHeader& header)
{
    // On a mismatch the caller's header stays as it was.
    if (std::memcmp(bytes, kMagic, 6) != 0 || GetU16(bytes + 6) != kVersion)
        return false;
    header.inputWidth = GetU16(bytes + 16);
    header.inputHeight = GetU16(bytes + 18);
    header.outputWidth = GetU16(bytes + 20);
    header.outputHeight = GetU16(bytes + 22);
    header.columns = CountOrDefault(bytes[32]);
    header.rows = CountOrDefault(bytes[33]);
    return true;
}

int DeviceGridScale(int board)
{
    using CWarpTable = CCommandHandleToUI::CWarpTable;
    const auto pair = CWarpTable::FindParams(board, CWarpTable::GetInstance().GetPointParamMap());
    return FixedPointFactor(pair ? WarpParamPair{pair->first, pair->second} : kDefaultWarpParamPair);
}

bool SendGridToDevice(CQUADRELLEApp& app, int board, const GridParams& params, const CDoublePointArray& plane)
{
    DeviceGridHeaderBytes header = EncodeDeviceGridHeader(DeviceGridHeader{
        params.inputWidth, params.inputHeight, params.outputWidth, params.outputHeight, plane.xDim, plane.yDim});
    if (Failed(app.SendBinaryCommand(kFrameWriteGridHeader, kGridHeaderWriteAddress, header.data(),
                                     static_cast<unsigned short>(header.size()), board)))
        return false;
    const double scale = DeviceGridScale(board);
    // Rounds to the nearest unit: at scale 16, 100.3 gives 1604.8 + 0.5, stored as 1605 and read
    // back as 100.3125. The low 16 bits are kept.
    auto stored = [scale](double coordinate) {
        return static_cast<int>(LowBits16(TruncateToInt64(scale * coordinate + 0.5)));
    };
    // A block holds 512 points of 4 bytes, so a point never straddles two blocks. A 33 x 33 grid
    // is 4356 bytes: two full blocks and one of 260.
    std::vector<uint8_t> block(kDeviceGridBlockBytes);
    size_t filled = 0;
    unsigned int address = 0;
    auto flush = [&]() {
        const int result = app.SendBinaryCommand(kFrameWriteGridPoints, address, block.data(),
                                                 static_cast<unsigned short>(filled), board);
        address += kDeviceGridBlockBytes;
        filled = 0;
        return !Failed(result);
    };
    for (int j = 0; j < plane.yDim; ++j)
        for (int i = 0; i < plane.xDim; ++i) {
            const DoublePoint& point = plane.GetPoint(i, j);
            PutU16(&block[filled], stored(point.x));
            PutU16(&block[filled + 2], stored(point.y));
            filled += 4;
            if (filled == kDeviceGridBlockBytes && !flush())
                return false;
        }
    return filled == 0 || flush();
}

std::unique_ptr<CDoublePointArray> ReceiveGridFromDevice(CQUADRELLEApp& app, int board, const GridParams& params)
{
    uint8_t headerBytes[kDeviceGridHeaderBytes] = {};
    // The request's first two bytes carry the wanted length, and the reply is then read from the
    // same buffer.
    PutU16(headerBytes, static_cast<int>(kDeviceGridHeaderBytes));
    const int headerResult = app.SendBinaryCommand(kFrameReadGrid, kGridHeaderReadAddress, headerBytes, 2, board,
                                                   sizeof headerBytes);
    DeviceGridHeader header;
    if (Failed(headerResult) || headerResult < static_cast<int>(kDeviceGridHeaderBytes) ||
        !DecodeDeviceGridHeader(headerBytes, header))
        return nullptr;
    // The header holds 16 bits of each resolution, so the record's values are cut to 16 bits
    // before comparing.
    if (header.inputWidth != (params.inputWidth & 0xFFFF) || header.inputHeight != (params.inputHeight & 0xFFFF) ||
        header.outputWidth != (params.outputWidth & 0xFFFF) || header.outputHeight != (params.outputHeight & 0xFFFF))
        return nullptr;
    const size_t bytes = static_cast<size_t>(header.columns) * header.rows * 4;
    std::vector<uint8_t> points(bytes);
    for (size_t offset = 0; offset < bytes; offset += kDeviceGridBlockBytes) {
        std::vector<uint8_t> block(kDeviceGridBlockBytes);
        PutU16(block.data(), static_cast<int>(kDeviceGridBlockBytes));
        const int result = app.SendBinaryCommand(kFrameReadGrid, static_cast<unsigned int>(offset), block.data(),
                                                 static_cast<unsigned short>(block.size()), board);
        // The request asks for a full block even at the end; the last reply need only cover what
        // remains, such as 260 bytes at offset 4096 of a 33 x 33 grid.
        const size_t wanted = std::min(kDeviceGridBlockBytes, bytes - offset);
        if (Failed(result) || static_cast<size_t>(result) < wanted)
            return nullptr;
        std::copy_n(block.begin(), wanted, points.begin() + static_cast<std::ptrdiff_t>(offset));
    }
    // The header carries no factor, so positions come back right only when the board's factor
    // equals the one used for writing.
    const double scale = DeviceGridScale(board);
    auto plane = std::make_unique<CDoublePointArray>(header.columns, header.rows);
    for (int j = 0; j < header.rows; ++j)
        for (int i = 0; i < header.columns; ++i) {
            const uint8_t* at = &points[(static_cast<size_t>(j) * header.columns + i) * 4];
            plane->GetPoint(i, j) = DoublePoint{GetU16(at) / scale, GetU16(at + 2) / scale};
        }
    return plane;
}
