/*
 * Converts blend parameters between the device record and wire units, steps band widths, and reads
 * blend curves from an output board. The get and store functions pick their fields through one
 * table of member pointers, so both touch the same arrays for a given set and side. The curve read
 * builds its address word for each chunk and gathers the replies into one array.
 */
#include "blend/BlendBand.h"

#include <algorithm>
#include <cstring>

#include "core/DeviceState.h"
#include "core/QUADRELLEApp.h"
#include "device/ResultWords.h"

namespace {

constexpr unsigned char kBlendCurveReadCode = 0x38;

// Each set's three per-side arrays in the record, in gain, gamma, P order.
struct SetArrays {
    double (ChannelState::*gain)[4];
    double (ChannelState::*gamma)[4];
    double (ChannelState::*p)[4];
};

// Indexed by the set number, so the rows must stay in the order 0, 1. The dark-field set (2) has
// no row and must be handled before the lookup.
constexpr SetArrays kSetArrays[] = {
    {&ChannelState::bandParamA, &ChannelState::bandParamB, &ChannelState::bandParamC},
    {&ChannelState::bandParamD, &ChannelState::bandParamE, &ChannelState::bandParamF},
};

bool IsSide(int side) { return side >= 0 && side < kBlendSideCount; }

} // namespace

// The cast drops the fraction: a gain of 0.5 is 32767.5 and goes out as 32767.
int BlendGainToWire(double gain) { return static_cast<int>(gain * 65535.0); }

// A value of 2.2 gives 9011.06 and goes out as 9011.
int BlendShapeToWire(double shapeValue) { return static_cast<int>(shapeValue * 65535.0 / 16.0); }

int StepBandWidth(int width, int delta)
{
    width -= 2 * delta;
    width = std::clamp(width, 0, kSpinBandWidthLimit);
    // From 3, a delta of 1 gives 1, then 0, then 2; from 2 the same delta gives 0, which is even
    // and stays.
    if (width % 2 != 0) {
        width -= 1;
        if (width == 0)
            width = 2;
    }
    return width;
}

BlendParams GetBlendParams(const ChannelState& state, int set, int side)
{
    if (!IsSide(side))
        return {};
    if (set == kBlendDarkField)
        return {state.blendLevelParams[side], 0.0, 0.0};
    if (set != kBlendNonPureWhite && set != kBlendPureWhite)
        return {};
    const SetArrays& arrays = kSetArrays[set];
    return {(state.*arrays.gain)[side], (state.*arrays.gamma)[side], (state.*arrays.p)[side]};
}

// An unknown side or set leaves the record unchanged.
void StoreBlendParams(ChannelState& state, int set, int side, const BlendParams& params)
{
    if (!IsSide(side))
        return;
    if (set == kBlendDarkField) {
        state.blendLevelParams[side] = params.gain;
        return;
    }
    if (set != kBlendNonPureWhite && set != kBlendPureWhite)
        return;
    const SetArrays& arrays = kSetArrays[set];
    (state.*arrays.gain)[side] = params.gain;
    (state.*arrays.gamma)[side] = params.gamma;
    (state.*arrays.p)[side] = params.p;
}

uint32_t BlendCurveAddress(int side, int set, int start)
{
    // Side 2, set 1, start 512 gives 0x02000102.
    return (static_cast<uint32_t>(set & 0xFF) << 8) | static_cast<uint32_t>(side & 0xFF) |
           (static_cast<uint32_t>(start & 0xFFFF) << 16);
}

bool ReadBlendCurve(int board, int side, int set, int width, BlendCurve& curve)
{
    curve.fill(0);
    if (width < kBlendCurveMinWidth || width > kBlendCurveMaxWidth)
        return false;
    unsigned char buffer[kBlendCurveChunk * 2];
    for (int start = 0; start < width;) {
        // A width of 700 takes two frames: 512 values from 0, then 188 from 512.
        const int count = std::min(width - start, kBlendCurveChunk);
        std::memset(buffer, 0, sizeof buffer);
        const uint16_t bytes = static_cast<uint16_t>(count * 2);
        // The request body is the byte count, low byte first. The reply comes back in the same
        // buffer, so after an empty reply this count would pass for the first curve value if it
        // were not cleared below.
        buffer[0] = static_cast<unsigned char>(bytes & 0xFF);
        buffer[1] = static_cast<unsigned char>(bytes >> 8);
        const int result = GetQuadrelleApp()->SendBinaryCommand(
            kBlendCurveReadCode, BlendCurveAddress(side, set, start), buffer, 2, board, sizeof buffer);
        if (result & CMD_ERROR)
            return false;
        // A short reply leaves the values it did not carry at 0.
        if (result < bytes)
            std::memset(buffer + result, 0, bytes - result);
        for (int k = 0; k < count; ++k)
            curve[start + k] = buffer[2 * k] | (buffer[2 * k + 1] << 8);
        start += count;
    }
    return true;
}
