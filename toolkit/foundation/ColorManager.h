#pragma once
// CKTKColorManager: the toolkit's table of 63 interface colours (the system
// colours at 0 to 29, 33 colours derived from them with contrast
// corrections at 30 to 62), ten two-colour gradients that follow the
// visual style, and the visual style it detected. Wherever a colour is
// expected, callers pass a table index or a literal COLORREF (or -1), and
// GetColor sorts them out.

#include <windows.h>

#include "framework/CmdTarget.h"
#include "toolkit/foundation/PaintManagerColor.h"

enum KTKSystemTheme {
    ktkSystemThemeNone = 0, // classic look, low-colour display or an unknown style
    ktkSystemThemeBlue = 1,
    ktkSystemThemeOlive = 2,
    ktkSystemThemeSilver = 3,
    ktkSystemThemeRoyale = 4,
    ktkSystemThemeAero = 5,
};

// What a refresh reads from the system.
struct CKTKSystemColorState {
    // GetSysColor of 1 to 29 (entry 0 is not used).
    COLORREF clrSystem[30]{};
    BOOL bLowColor = FALSE;
    KTKSystemTheme nTheme = ktkSystemThemeNone;
    // The tree view's themed border colour, when the application is themed.
    BOOL bTreeBorderColor = FALSE;
    COLORREF clrTreeBorder = 0;

    static CKTKSystemColorState Read();
};

class CKTKColorManager : public CCmdTarget {
public:
    static constexpr int kColorCount = 63;
    static constexpr int kGradientCount = 10;

    // Refreshes from the system, then sets gradients 7 to 9.
    CKTKColorManager();
    ~CKTKColorManager() override;

    // The table entry for 0 to 62; any other value is returned unchanged.
    COLORREF GetColor(int nIndex) const;

    // Recomputes the detected style, the table and gradients 0 to 6.
    void RefreshColors();
    // The same from a given system state.
    void RefreshColors(const CKTKSystemColorState& state);

    KTKSystemTheme GetCurrentSystemTheme() const { return m_nSystemTheme; }
    KTKSystemTheme GetDetectedSystemTheme() const { return m_nSystemTheme; }
    BOOL IsLunaColorsDisabled() const { return m_bDisableLunaColors; }

    // 8 bits per pixel or fewer; a null DC asks the screen (FALSE when its
    // DC cannot be had).
    static BOOL IsLowColorDisplay(HDC hDC = nullptr);

    // Per channel (w * a + (d - w) * b + d / 2) / d with d = 100 for a
    // weight below 100 (percent of a) and d = 1000 otherwise (tenths of a
    // percent).
    static COLORREF MixColorsWeighted(COLORREF clrA, COLORREF clrB, int nWeight);
    // TRUE when a and b lie farther apart than fDist in the weighted colour
    // space; bScaleByLightness widens the limit for dark reference colours.
    static BOOL IsColorDistanceAbove(COLORREF clrA, COLORREF clrB, BOOL bScaleByLightness, float fDist);

    // The visual style the system uses now.
    static KTKSystemTheme DetectSystemTheme();
    // The style a style file and colour scheme name stand for.
    static KTKSystemTheme ThemeFromNames(LPCWSTR pszThemeFile, LPCWSTR pszColorName);

    // Read directly by the paint managers of the other toolkit layers.
    CKTKPaintManagerColorGradient m_grcGradients[kGradientCount];

private:
    static double ColorDistance(COLORREF clrA, COLORREF clrB);
    static float ScaleDistance(int nLightness, int nDist);
    static COLORREF LimitColorDistance(COLORREF clrA, COLORREF clrB, float fDist);
    static COLORREF EnsureColorDistance(COLORREF clrA, COLORREF clrB, float fDist);

    void RefreshSysColors(const CKTKSystemColorState& state);
    void RefreshDerivedDefaults();
    void RefreshDerivedColors(BOOL bHighContrast);
    void RefreshGradientColors(BOOL bLowColor);

    void SetColor(int nIndex, COLORREF clr) { m_arrColor[nIndex] = clr; }

    BOOL m_bDisableLunaColors = FALSE;
    COLORREF m_arrColor[kColorCount]{};
    KTKSystemTheme m_nSystemTheme = ktkSystemThemeNone;
};

// The process-wide colour manager.
CKTKColorManager* KTKGetColorManager();
// Refreshes the process-wide colour manager from the system.
void KTKRefreshColors();
