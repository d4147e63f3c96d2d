// Colour mixing and the contrast corrections of the colour manager. Colours
// are compared in a weighted space where green counts twice as much as red
// and blue little, close to how bright each channel looks.
#include "toolkit/foundation/ColorManager.h"

#include <algorithm>
#include <cmath>

namespace {

// Each weight is the channel's range below divided by 255, for example 390 / 255 for green; the
// kBack factors are the inverses. Change the three groups together.
constexpr double kWeightRed = 0.7647058823529411;
constexpr double kWeightGreen = 1.5294117647058822;
constexpr double kWeightBlue = 0.2549019607843137;
constexpr double kRangeRed = 195;
constexpr double kRangeGreen = 390;
constexpr double kRangeBlue = 65;
constexpr double kBackRed = 1.3076923076923077;
constexpr double kBackGreen = 0.6538461538461539;
constexpr double kBackBlue = 3.923076923076923;
// Just above the lightness of white (about 440.85).
constexpr double kTopLightness = 442;

// A colour as a point in the weighted space, with black at the origin and white at (195, 390, 65).
struct Weighted {
    double x, y, z;

    Weighted operator-(const Weighted& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Weighted operator+(const Weighted& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Weighted operator*(double f) const { return {x * f, y * f, z * f}; }
    double Dot(const Weighted& o) const { return x * o.x + y * o.y + z * o.z; }
    // The point mirrored through the middle of the space (white <-> black).
    Weighted Inverted() const { return {kRangeRed - x, kRangeGreen - y, kRangeBlue - z}; }
};

Weighted ToWeighted(COLORREF clr)
{
    return {GetRValue(clr) * kWeightRed, GetGValue(clr) * kWeightGreen, GetBValue(clr) * kWeightBlue};
}

int BackToChannel(double coordinate, double range, double factor)
{
    // Points moved along a line can leave the colour cube, so the coordinate is clamped before it
    // is scaled and rounded to the nearest channel value.
    coordinate = std::clamp(coordinate, 0.0, range);
    return std::clamp(static_cast<int>(coordinate * factor + 0.5), 0, 255);
}

COLORREF FromWeighted(const Weighted& w)
{
    return RGB(BackToChannel(w.x, kRangeRed, kBackRed), BackToChannel(w.y, kRangeGreen, kBackGreen),
               BackToChannel(w.z, kRangeBlue, kBackBlue));
}

float SquaredDistance(COLORREF clrA, COLORREF clrB)
{
    Weighted d = ToWeighted(clrA) - ToWeighted(clrB);
    return static_cast<float>(d.Dot(d));
}

// Distance from black, truncated: 0 for black, 440 for white.
int Lightness(COLORREF clr)
{
    return static_cast<int>(std::sqrt(SquaredDistance(clr, RGB(0, 0, 0))));
}

int Channel(COLORREF clr, int nChannel)
{
    return (clr >> (8 * nChannel)) & 0xFF;
}

} // namespace

COLORREF CKTKColorManager::MixColorsWeighted(COLORREF clrA, COLORREF clrB, int nWeight)
{
    // The weight itself picks the scale: 93 means 93 percent, but 145 means 14.5 percent. Half the
    // divisor is added to round, so weight 30 of 0 against 255 gives (17850 + 50) / 100 = 179.
    const int nDivisor = nWeight < 100 ? 100 : 1000;
    COLORREF clrResult = 0;
    for (int nChannel = 0; nChannel < 3; ++nChannel) {
        int nValue = (nWeight * Channel(clrA, nChannel) + (nDivisor - nWeight) * Channel(clrB, nChannel)
                      + nDivisor / 2)
            / nDivisor;
        clrResult |= static_cast<COLORREF>(nValue & 0xFF) << (8 * nChannel);
    }
    return clrResult;
}

double CKTKColorManager::ColorDistance(COLORREF clrA, COLORREF clrB)
{
    return std::sqrt(SquaredDistance(clrA, clrB));
}

float CKTKColorManager::ScaleDistance(int nLightness, int nDist)
{
    // Factor 2 for black, falling evenly to 1 at lightness 220 and staying there; a distance of 50
    // becomes 75 at lightness 110.
    return (2.0f - static_cast<float>(std::min(nLightness, 220)) / 220.0f) * static_cast<float>(nDist);
}

BOOL CKTKColorManager::IsColorDistanceAbove(COLORREF clrA, COLORREF clrB, BOOL bScaleByLightness, float fDist)
{
    if (bScaleByLightness)
        fDist = ScaleDistance(Lightness(clrA), static_cast<int>(fDist));
    // Comparing squares saves the square root.
    return SquaredDistance(clrA, clrB) > fDist * fDist;
}

// Pulls clrB along the straight line towards clrA until the scaled distance r is left between
// them. With t = 100 and r = 35, u is 0.65, so the result lies 35 from clrA. The colours must
// differ, since t is a divisor; callers check first that they are farther apart than the limit.
COLORREF CKTKColorManager::LimitColorDistance(COLORREF clrA, COLORREF clrB, float fDist)
{
    const double t = ColorDistance(clrA, clrB);
    const double r = ScaleDistance(Lightness(clrA), static_cast<int>(fDist));
    const double u = (t - r) / t;
    const Weighted a = ToWeighted(clrA);
    const Weighted b = ToWeighted(clrB);
    return FromWeighted(b + (a - b) * u);
}

// Moves clrB along the line through black, or through white, to a point at the scaled distance
// from clrA. White against white with 50: the line from black has length 440.85, s becomes 390.85,
// and the result is RGB(226, 226, 226).
COLORREF CKTKColorManager::EnsureColorDistance(COLORREF clrA, COLORREF clrB, float fDist)
{
    const int nLightA = Lightness(clrA);
    const double r = ScaleDistance(nLightA, static_cast<int>(fDist));
    const double la = std::sqrt(SquaredDistance(clrA, RGB(0, 0, 0)));
    const double lb = std::sqrt(SquaredDistance(clrB, RGB(0, 0, 0)));
    // Go lighter when clrB is the lighter colour and there is room above clrA, or when clrB is not
    // lighter but clrA is too close to black to leave room below it.
    const bool bTowardsWhite = (lb > la && la <= kTopLightness - r) || (lb <= la && la <= r);

    Weighted a = ToWeighted(clrA);
    Weighted b = ToWeighted(clrB);
    // Mirroring makes white the origin, so one calculation serves both directions; the result is
    // mirrored back at the end.
    if (bTowardsWhite) {
        a = a.Inverted();
        b = b.Inverted();
    }
    // The lower bound keeps the divisions defined when clrB sits on the origin.
    const double n = std::max(0.001, std::sqrt(b.Dot(b)));
    // The part of a along b gives the foot of the perpendicular; q2 is the squared distance from a
    // to the line.
    const double p = a.Dot(b) / (n * n);
    const Weighted offLine = a - b * p;
    const double q2 = offLine.Dot(offLine);
    // A point of the line at distance r from a; the nearest point when the
    // line passes farther away than that.
    const double s = a.Dot(b) / n - std::sqrt(std::max(0.0, r * r - q2));
    Weighted result = b * (s / n);
    if (bTowardsWhite)
        result = result.Inverted();
    return FromWeighted(result);
}
