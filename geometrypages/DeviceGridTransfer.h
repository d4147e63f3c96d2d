#pragma once
// The multi-point grid in an output board's flash: a 48-byte header (magic,
// version, resolutions, grid size) and the points as unsigned 16-bit x and
// y in 1/s pixel, row by row, sent and read in blocks of 2048 bytes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "geometry/DeviceGridCoordinate.h"
#include "geometry/DoublePointArray.h"
#include "geometry/GridParams.h"

class CQUADRELLEApp;

constexpr std::size_t kDeviceGridHeaderBytes = 48;
constexpr std::size_t kDeviceGridBlockBytes = 2048;
constexpr unsigned char kFrameWriteGridHeader = 0xC8;
constexpr unsigned char kFrameWriteGridPoints = 0xD8;
constexpr unsigned char kFrameReadGrid = 0xE8;
constexpr unsigned int kGridHeaderWriteAddress = 1;
constexpr unsigned int kGridHeaderReadAddress = 0xF000;

using DeviceGridHeaderBytes = std::array<uint8_t, kDeviceGridHeaderBytes>;

struct DeviceGridHeader {
    int inputWidth = 0;
    int inputHeight = 0;
    int outputWidth = 0;
    int outputHeight = 0;
    int columns = 0;
    int rows = 0;
};

DeviceGridHeaderBytes EncodeDeviceGridHeader(const DeviceGridHeader& header);
// False for a wrong magic or version; a count other than 17, 33 or 65 reads as 17.
bool DecodeDeviceGridHeader(const uint8_t* bytes, DeviceGridHeader& header);

// Pixels per stored unit for the board: second / first of its point pair.
int DeviceGridScale(int board);

// Sends the header and the plane's points to the board; false at the first
// frame that fails.
bool SendGridToDevice(CQUADRELLEApp& app, int board, const GridParams& params, const CDoublePointArray& plane);
// Reads the board's grid; null when the header cannot be read, does not
// belong to these resolutions, or any block fails.
std::unique_ptr<CDoublePointArray> ReceiveGridFromDevice(CQUADRELLEApp& app, int board, const GridParams& params);
