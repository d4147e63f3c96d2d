#pragma once
// Colour arithmetic of the drawing helpers. Packed HLS values hold the hue
// (0 to 239) in byte 0, the saturation (0 to 240) in byte 1 and the
// lightness (0 to 240) in byte 2.

#include <windows.h>

// Per channel a * f + b * (1 - f), truncated and capped at 255.
COLORREF KTKMixColors(COLORREF clrA, COLORREF clrB, double fFactor);
// Per channel channel * (255 - alpha) / 255.
COLORREF KTKDarkenColor(int nAlpha, COLORREF clr);
DWORD KTKColorRGBToHLS(COLORREF clr);
COLORREF KTKColorHLSToRGB(DWORD dwHLS);
