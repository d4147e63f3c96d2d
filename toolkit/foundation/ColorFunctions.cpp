/*
 * Mixes and darkens colours channel by channel and converts between RGB and packed HLS. Both
 * conversions work on an inner scale of about 0 to 255 and rescale to the packed ranges with
 * integer division, so a round trip is not exact: pure red packs to hue 0, saturation 239,
 * lightness 120 and comes back as RGB(253, 0, 0).
 */
#include "toolkit/foundation/ColorFunctions.h"

#include <algorithm>

namespace {

int MixChannel(int a, int b, double fFactor)
{
    return std::min(static_cast<int>(b * (1 - fFactor) + a * fFactor), 255);
}

// One channel of the HLS conversion, h on the 0 to 255 hue scale.
int HueToChannel(int m1, int m2, int h)
{
    // The callers shift the hue by a third of a turn (85) either way, so one correction brings it
    // back into range.
    if (h < 0)
        h += 255;
    if (h > 255)
        h -= 255;
    // m1 and m2 are the lowest and highest channel level times 255. The channel rises over the
    // first sixth of the circle, stays at m2 up to the half, falls until two thirds and rests at
    // m1.
    const int k = (m2 - m1) / 255;
    if (6 * h < 255)
        return (m1 + 6 * h * k) / 255;
    if (2 * h < 255)
        return m2 / 255;
    if (3 * h < 510)
        return (m1 + 6 * (170 - h) * k) / 255;
    return m1 / 255;
}

} // namespace

COLORREF KTKMixColors(COLORREF clrA, COLORREF clrB, double fFactor)
{
    return RGB(MixChannel(GetRValue(clrA), GetRValue(clrB), fFactor),
               MixChannel(GetGValue(clrA), GetGValue(clrB), fFactor),
               MixChannel(GetBValue(clrA), GetBValue(clrB), fFactor));
}

COLORREF KTKDarkenColor(int nAlpha, COLORREF clr)
{
    // MulDiv rounds to the nearest value: channel 100 with alpha 1 stays 100. Alpha 0 keeps the
    // colour and 255 gives black.
    return RGB(::MulDiv(GetRValue(clr), 255 - nAlpha, 255), ::MulDiv(GetGValue(clr), 255 - nAlpha, 255),
               ::MulDiv(GetBValue(clr), 255 - nAlpha, 255));
}

DWORD KTKColorRGBToHLS(COLORREF clr)
{
    const int r = GetRValue(clr);
    const int g = GetGValue(clr);
    const int b = GetBValue(clr);
    const int nMax = std::max({r, g, b});
    const int nMin = std::min({r, g, b});
    const int nSum = nMax + nMin;
    const int nLight = (nSum + 1) / 2;

    // Greys have no hue; they keep these values and pack as hue 239, saturation 0.
    int nHue = 255;
    int nSaturation = 0;
    if (nMax != nMin) {
        const int nDelta = nMax - nMin;
        nSaturation = nLight < 127 ? ((nDelta + 1) * 256) / nSum : (nDelta * 256) / (512 - nSum);
        // Each sixth of the circle spans 256 steps, counted from red, green (512) or blue (1024).
        // Pure green gives 512 / 6 = 85, packed as 79.
        if (r == nMax)
            nHue = ((g - b) * 256) / nDelta;
        else if (g == nMax)
            nHue = ((b - r) * 256) / nDelta + 512;
        else
            nHue = ((r - g) * 256) / nDelta + 1024;
        nHue /= 6;
        // Reds that lean towards blue come out negative and wrap to the upper end.
        if (nHue < 0)
            nHue += 256;
    }
    const int h = std::min(nHue * 239 / 255, 239);
    const int s = std::min(nSaturation * 240 / 255, 240);
    const int l = std::min(nLight * 240 / 255, 240);
    return static_cast<DWORD>(h | (s << 8) | (l << 16));
}

COLORREF KTKColorHLSToRGB(DWORD dwHLS)
{
    const int h = static_cast<int>(dwHLS & 0xFF) * 255 / 239;
    const int s = static_cast<int>((dwHLS >> 8) & 0xFF) * 255 / 240;
    const int l = static_cast<int>((dwHLS >> 16) & 0xFF) * 255 / 240;
    // Without saturation the hue has no effect, so the lightness becomes all three channels.
    if (s == 0)
        return RGB(l, l, l);
    const int m2 = l <= 127 ? l * (s + 255) : (l + s - l * s / 255) * 255;
    const int m1 = 2 * l * 255 - m2;
    return RGB(std::min(HueToChannel(m1, m2, h + 85), 255), std::min(HueToChannel(m1, m2, h), 255),
               std::min(HueToChannel(m1, m2, h - 85), 255));
}
