#pragma once
// The blend-band model every blending page shares: the sides of an output's
// picture, the parameter sets of the ramp, the blending modes, the wire
// scaling of the ramp parameters, the width rule of the spin controls and
// the blend-curve read (binary frame 0x38).

#include <array>
#include <cstdint>

struct ChannelState;

// Order of every four-value band command and array.
enum BlendSide { kBlendLeft = 0, kBlendTop = 1, kBlendRight = 2, kBlendBottom = 3, kBlendSideCount = 4 };

enum BlendParamSet { kBlendNonPureWhite = 0, kBlendPureWhite = 1, kBlendDarkField = 2 };

enum BlendingMode { kBlendingBand = 0, kBlendingBlock = 1 };

// Largest width a spin step gives and largest typed width.
constexpr int kSpinBandWidthLimit = 512;
constexpr int kTypedBandWidthLimit = 3840;

// Entries of a blend curve and the most values one 0x38 frame carries.
constexpr int kBlendCurveLength = 1024;
constexpr int kBlendCurveChunk = 512;
// Band widths whose curve can be read.
constexpr int kBlendCurveMinWidth = 5;
constexpr int kBlendCurveMaxWidth = 1024;

// Wire values: gain x 65535, P and gamma x 65535 / 16, truncated.
int BlendGainToWire(double gain);
int BlendShapeToWire(double shapeValue);

// Width after a spin notification with `delta` (a step of 2 pixels against
// the delta): clamped to 0..512; an odd width drops to the even one below,
// and a width that this makes 0 becomes 2.
int StepBandWidth(int width, int delta);

// The page-side view of one channel's blend fields in the device-state
// record (gain, gamma and P per parameter set, the dark-field gain).
struct BlendParams {
    double gain = 0.0;
    double gamma = 0.0;
    double p = 0.0;
};
// Set 2 holds only the gain: gamma and P come back 0.
BlendParams GetBlendParams(const ChannelState& state, int set, int side);
// Set 2 stores only the gain.
void StoreBlendParams(ChannelState& state, int set, int side, const BlendParams& params);

using BlendCurve = std::array<int32_t, kBlendCurveLength>;

// The parameter word of a 0x38 request.
uint32_t BlendCurveAddress(int side, int set, int start);

// Reads the first `width` values of a side's curve from output board `board`
// in chunks of at most 512 values; entries past the width stay 0. False on
// the first failed exchange. The width must lie in 5..1024.
bool ReadBlendCurve(int board, int side, int set, int width, BlendCurve& curve);
