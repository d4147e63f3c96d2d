/*
 * Stores and returns runs of 16-bit curve values on an output board. Both commands split the
 * address the same way, low half for the curve and high half for the first index, check the range
 * before they touch the curve, and answer with the request's own code and address.
 */
#include "blend_curve_commands.h"

namespace procsim {

namespace {

std::vector<std::uint16_t>& CurveOf(OutputBoard& board, std::uint32_t address)
{
    std::vector<std::uint16_t>& curve = board.blendCurves[static_cast<std::uint16_t>(address & 0xFFFF)];
    // Makes every index below kBlendCurveLength valid whatever the curve held before; the loops of
    // both commands rely on it.
    curve.resize(kBlendCurveLength, 0);
    return curve;
}

std::size_t FirstIndex(std::uint32_t address) { return address >> 16; }

unsigned Byte(const std::string& bytes, std::size_t i) { return static_cast<unsigned char>(bytes[i]); }

} // namespace

BinaryFrame WriteBlendCurve(OutputBoard& board, const BinaryFrame& request)
{
    const std::size_t first = FirstIndex(request.address);
    const std::size_t count = request.payload.size() / 2;
    // first is compared before the subtraction, which would wrap if first were larger. Address
    // 0x03FE0102 starts at 1022, so at most two values fit.
    if (request.payload.size() % 2 != 0 || first > kBlendCurveLength || count > kBlendCurveLength - first)
        return StatusFrame(request.code, request.address, kStatusRefused);
    std::vector<std::uint16_t>& curve = CurveOf(board, request.address);
    for (std::size_t k = 0; k < count; ++k)
        curve[first + k] =
            static_cast<std::uint16_t>(Byte(request.payload, 2 * k) | Byte(request.payload, 2 * k + 1) << 8);
    return DataFrame(request.code, request.address, std::string(1, static_cast<char>(kAcknowledge)));
}

BinaryFrame ReadBlendCurve(OutputBoard& board, const BinaryFrame& request)
{
    if (request.payload.size() < 2)
        return StatusFrame(request.code, request.address, kStatusRefused);
    // Bytes 0x00 0x04 ask for 1024 bytes, hence 512 values. An odd number rounds down, so 1 gives
    // no value and is refused.
    const std::size_t count = (Byte(request.payload, 0) | Byte(request.payload, 1) << 8) / 2;
    const std::size_t first = FirstIndex(request.address);
    if (count == 0 || count > kMaxBlendCurveRead || first > kBlendCurveLength || count > kBlendCurveLength - first)
        return StatusFrame(request.code, request.address, kStatusRefused);
    const std::vector<std::uint16_t>& curve = CurveOf(board, request.address);
    std::string data;
    for (std::size_t k = 0; k < count; ++k) {
        data.push_back(static_cast<char>(curve[first + k] & 0xFF));
        data.push_back(static_cast<char>(curve[first + k] >> 8));
    }
    return DataFrame(request.code, request.address, std::move(data));
}

} // namespace procsim
