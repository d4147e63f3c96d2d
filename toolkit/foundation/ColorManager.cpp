/*
 * Fills the colour table in layers: a snapshot of the system state is read, its system colours go
 * to the low entries, the derived entries start as copies of them, and mixing and contrast
 * corrections then refine those. The later steps read entries written by earlier ones, so the
 * order within a refresh matters. Low-colour displays stop after the copies and the gradients. One
 * shared instance, created on first use, serves the process, and a refresh updates it in place.
 */
#include "toolkit/foundation/ColorManager.h"

#include <algorithm>
#include <cwctype>
#include <string>

#include "toolkit/foundation/WinThemeWrapper.h"

namespace {

// Windows' COLOR_* numbers of the system colours the derived ones come from.
constexpr int kWindow = COLOR_WINDOW;
constexpr int kMenuText = COLOR_MENUTEXT;
constexpr int kWindowText = COLOR_WINDOWTEXT;
constexpr int kHighlight = COLOR_HIGHLIGHT;
constexpr int kHighlightText = COLOR_HIGHLIGHTTEXT;
constexpr int kButtonFace = COLOR_BTNFACE;
constexpr int kButtonShadow = COLOR_BTNSHADOW;
constexpr int kGrayText = COLOR_GRAYTEXT;
constexpr int kButtonText = COLOR_BTNTEXT;
constexpr int k3DLight = COLOR_3DLIGHT;

// Property number handed to GetThemeColor for the tree view's border.
constexpr int kTmtBorderColor = 3801;

// Both numbers index the colour table. The sources are all system entries, so the order of the
// rows does not matter.
struct DefaultEntry {
    int nEntry;
    int nSource;
};

// The derived colours before mixing: each a copy of a system colour.
constexpr DefaultEntry kDerivedDefaults[] = {
    {30, kButtonFace}, {31, kWindow}, {32, kHighlight}, {33, kHighlight}, {34, kButtonShadow},
    {35, kGrayText}, {36, kWindow}, {37, kHighlight}, {38, kButtonShadow}, {39, kButtonShadow},
    {40, kButtonShadow}, {41, kWindow}, {42, kButtonShadow}, {43, kButtonShadow}, {44, kWindowText},
    {45, kMenuText}, {46, kButtonText}, {47, kHighlightText}, {48, kButtonShadow}, {49, kHighlightText},
    {50, kHighlight}, {51, kButtonFace}, {52, kButtonShadow}, {53, kButtonFace}, {54, kButtonShadow},
    {55, kButtonFace}, {56, kButtonFace}, {57, kButtonShadow}, {58, kGrayText}, {60, kButtonShadow},
    {61, kButtonShadow},
};

// High contrast: the entries that take a system colour as they stand.
constexpr DefaultEntry kHighContrastEntries[] = {
    {31, kHighlight}, {36, kHighlight}, {45, kHighlightText}, {32, kButtonText},
    {37, kButtonText}, {50, kHighlight}, {43, kButtonText}, {38, kButtonText},
};

struct MixEntry {
    int nEntry;
    int nA;
    int nB;
    int nWeight;
};

constexpr MixEntry kMixes[] = {
    {30, kWindow, kButtonFace, 165}, {31, kHighlight, kWindow, 30}, {33, kHighlight, kWindow, 50},
    {41, kButtonFace, kWindow, 143}, {35, kGrayText, kWindow, 70}, {38, kButtonShadow, kWindow, 75},
    {39, kButtonShadow, kWindow, 70}, {43, 46, kButtonShadow, 20}, {61, 46, kButtonShadow, 15},
    {40, kButtonShadow, kWindow, 90}, {42, kButtonFace, kButtonShadow, 90},
};

// nA is the fixed reference and nB the colour that is moved; the result goes to nEntry. The
// minimum is scaled up when nA is dark. Row order counts: 31 is settled before 45 is measured
// against it, and 33 before 37 and 47.
struct ContrastEntry {
    int nEntry;
    int nA;
    int nB;
    int nMinimum;
};

// Each entry is moved away from its reference colour until they differ by
// at least the minimum.
constexpr ContrastEntry kMinimumContrasts[] = {
    {31, 30, 31, 50}, {32, 30, kHighlight, 100}, {33, 30, 33, 30}, {35, 41, 35, 80},
    {37, 33, 37, 100}, {38, 30, 38, 85}, {39, 30, 39, 50}, {43, 41, 43, 100},
    {61, 30, 61, 100}, {40, 30, 40, 80}, {44, 41, 44, 180}, {45, 31, 45, 180},
    {46, 30, 46, 180}, {47, 33, 47, 180},
};

int Channel(COLORREF clr, int nChannel)
{
    return (clr >> (8 * nChannel)) & 0xFF;
}

int MaxChannel(COLORREF clr)
{
    return std::max({GetRValue(clr), GetGValue(clr), GetBValue(clr)});
}

// Every channel multiplied by k / m (truncating).
COLORREF ScaleChannels(COLORREF clr, int k, int m)
{
    return RGB(GetRValue(clr) * k / m, GetGValue(clr) * k / m, GetBValue(clr) * k / m);
}

// Null gives an empty string, so a missing name simply matches no style.
std::wstring Lower(LPCWSTR psz)
{
    std::wstring text = psz ? psz : L"";
    for (wchar_t& ch : text)
        ch = static_cast<wchar_t>(std::towlower(ch));
    return text;
}

bool Contains(const std::wstring& text, const wchar_t* part)
{
    return text.find(part) != std::wstring::npos;
}

} // namespace

CKTKSystemColorState CKTKSystemColorState::Read()
{
    CKTKSystemColorState state;
    // Starts at 1 because the table keeps entry 0 at black instead of the system's colour.
    for (int i = 1; i < 30; ++i)
        state.clrSystem[i] = ::GetSysColor(i);
    state.bLowColor = CKTKColorManager::IsLowColorDisplay(nullptr);
    state.nTheme = CKTKColorManager::DetectSystemTheme();

    CKTKWinThemeWrapper wrapper;
    wrapper.OpenThemeData(nullptr, L"TREEVIEW");
    COLORREF clrBorder = 0;
    // If a check fails, the flag stays FALSE and entry 57 keeps the button shadow colour.
    if (wrapper.GetThemeHandle() && wrapper.IsAppThemed()
        && SUCCEEDED(wrapper.GetThemeColor(0, 0, kTmtBorderColor, &clrBorder))) {
        state.bTreeBorderColor = TRUE;
        state.clrTreeBorder = clrBorder;
    }
    return state;
}

CKTKColorManager::CKTKColorManager()
{
    RefreshColors();
    // Gradients 7 to 9 are fixed and set only here; a refresh rewrites just 0 to 6.
    m_grcGradients[7].SetDefaultColors(RGB(255, 213, 140), RGB(255, 173, 85), 0.5f);
    m_grcGradients[8].SetDefaultColors(RGB(254, 142, 75), RGB(255, 207, 139), 0.5f);
    m_grcGradients[9].SetDefaultColors(RGB(255, 242, 200), RGB(255, 212, 151), 0.5f);
}

CKTKColorManager::~CKTKColorManager() = default;

COLORREF CKTKColorManager::GetColor(int nIndex) const
{
    // The unsigned comparison also sends negative values such as -1 to the literal path. Values
    // from 0 to 62 are always taken as indexes, so a literal black reads entry 0.
    if (static_cast<unsigned>(nIndex) < static_cast<unsigned>(kColorCount))
        return m_arrColor[nIndex];
    return static_cast<COLORREF>(nIndex);
}

BOOL CKTKColorManager::IsLowColorDisplay(HDC hDC)
{
    if (hDC) {
        int nBits = ::GetDeviceCaps(hDC, BITSPIXEL);
        // The lower bound keeps a reported depth of 0 from counting as low colour.
        return nBits >= 1 && nBits <= 8;
    }
    HWND hDesktop = ::GetDesktopWindow();
    HDC hScreen = ::GetDC(hDesktop);
    if (!hScreen)
        return FALSE;
    // Calls itself once with the screen's DC and keeps the answer, so that the DC can be released
    // before returning.
    BOOL bLow = IsLowColorDisplay(hScreen);
    ::ReleaseDC(hDesktop, hScreen);
    return bLow;
}

// Looks for the style's file name anywhere in the path, ignoring case. Only Luna needs the colour
// scheme: Luna.msstyles with HomeStead is olive, and with an unknown scheme it is no style at all.
// Royale and Aero ignore the scheme.
KTKSystemTheme CKTKColorManager::ThemeFromNames(LPCWSTR pszThemeFile, LPCWSTR pszColorName)
{
    const std::wstring file = Lower(pszThemeFile);
    const std::wstring color = Lower(pszColorName);
    if (Contains(file, L"luna.msstyles") || Contains(file, L"winxp.luna.kstyles")) {
        if (color == L"normalcolor")
            return ktkSystemThemeBlue;
        if (color == L"homestead")
            return ktkSystemThemeOlive;
        if (color == L"metallic")
            return ktkSystemThemeSilver;
        return ktkSystemThemeNone;
    }
    if (Contains(file, L"royale.msstyles") || Contains(file, L"winxp.royale.kstyles"))
        return ktkSystemThemeRoyale;
    if (Contains(file, L"aero.msstyles"))
        return ktkSystemThemeAero;
    return ktkSystemThemeNone;
}

KTKSystemTheme CKTKColorManager::DetectSystemTheme()
{
    CKTKWinThemeWrapper wrapper;
    // A low-colour display counts as unstyled even when a theme is active, so the fixed gradient
    // sets are not chosen there.
    if (!wrapper.IsThemeActive() || IsLowColorDisplay(nullptr))
        return ktkSystemThemeNone;
    wchar_t szFile[MAX_PATH] = L"";
    wchar_t szColor[MAX_PATH] = L"";
    wchar_t szSize[MAX_PATH] = L"";
    if (wrapper.GetCurrentThemeName(szFile, MAX_PATH, szColor, MAX_PATH, szSize, MAX_PATH) != S_OK)
        return ktkSystemThemeNone;
    return ThemeFromNames(szFile, szColor);
}

void CKTKColorManager::RefreshColors()
{
    RefreshColors(CKTKSystemColorState::Read());
}

// The style and the system colours come first because all later steps read them. Taking the state
// as a parameter lets the whole calculation run without asking the system.
void CKTKColorManager::RefreshColors(const CKTKSystemColorState& state)
{
    m_nSystemTheme = state.nTheme;
    RefreshSysColors(state);
    RefreshDerivedDefaults();
    // Low colour keeps the derived entries as plain system colours, without mixes, and also skips
    // the themed tree border.
    if (state.bLowColor) {
        RefreshGradientColors(TRUE);
        return;
    }

    const COLORREF clrFace = GetColor(kButtonFace);
    const COLORREF clrText = GetColor(kButtonText);
    // High contrast is recognised only by a pure black and white pair of button face and button
    // text, either way round.
    const BOOL bHighContrast = (clrFace == RGB(0, 0, 0) && clrText == RGB(255, 255, 255))
        || (clrFace == RGB(255, 255, 255) && clrText == RGB(0, 0, 0));
    RefreshDerivedColors(bHighContrast);
    RefreshGradientColors(FALSE);

    // Written last, over the default for entry 57.
    if (state.bTreeBorderColor)
        SetColor(57, state.clrTreeBorder);
}

void CKTKColorManager::RefreshSysColors(const CKTKSystemColorState& state)
{
    // Entry 0 stays black so that GetColor returns black for a literal RGB(0, 0, 0).
    SetColor(0, 0);
    for (int i = 1; i < 30; ++i)
        SetColor(i, state.clrSystem[i]);
}

void CKTKColorManager::RefreshDerivedDefaults()
{
    for (const DefaultEntry& entry : kDerivedDefaults)
        SetColor(entry.nEntry, GetColor(entry.nSource));
    // Entries 59 and 62 have no source colour and are simply black.
    SetColor(59, 0);
    SetColor(62, 0);
}

// Expects fresh system colours and derived defaults, because it changes entries in place. Entry 30
// is settled first since most contrast rows measure against it, and the entries built from
// corrected colours follow at the end.
void CKTKColorManager::RefreshDerivedColors(BOOL bHighContrast)
{
    if (bHighContrast) {
        for (const DefaultEntry& entry : kHighContrastEntries)
            SetColor(entry.nEntry, GetColor(entry.nSource));
    } else {
        for (const MixEntry& mix : kMixes)
            SetColor(mix.nEntry, MixColorsWeighted(GetColor(mix.nA), GetColor(mix.nB), mix.nWeight));
    }

    // Keeps entry 30 close to the button face: a mix that strays beyond the scaled limit of 35 is
    // pulled back to it.
    if (IsColorDistanceAbove(GetColor(kButtonFace), GetColor(30), TRUE, 35))
        SetColor(30, LimitColorDistance(GetColor(kButtonFace), GetColor(30), 35));

    for (const ContrastEntry& contrast : kMinimumContrasts) {
        const COLORREF clrA = GetColor(contrast.nA);
        const COLORREF clrB = GetColor(contrast.nB);
        const float fMinimum = static_cast<float>(contrast.nMinimum);
        // A colour that already differs enough is left exactly as it was.
        if (!IsColorDistanceAbove(clrA, clrB, TRUE, fMinimum))
            SetColor(contrast.nEntry, EnsureColorDistance(clrA, clrB, fMinimum));
    }

    // The rows above gave entry 35 a minimum distance from 41; this adds the upper limit, so that
    // it does not stand out too strongly.
    if (IsColorDistanceAbove(GetColor(41), GetColor(35), TRUE, 145))
        SetColor(35, LimitColorDistance(GetColor(41), GetColor(35), 145));

    // Half entry 30, 40 percent window and 10 percent highlight. Each term is truncated, so three
    // white sources give 127 + 102 + 25 = 254 and no channel can spill into the next. In high
    // contrast entry 36 keeps the highlight colour.
    if (!bHighContrast) {
        COLORREF clrBlend = 0;
        for (int nChannel = 0; nChannel < 3; ++nChannel) {
            int nValue = Channel(GetColor(30), nChannel) * 50 / 100 + Channel(GetColor(kWindow), nChannel) * 40 / 100
                + Channel(GetColor(kHighlight), nChannel) * 10 / 100;
            clrBlend |= static_cast<COLORREF>(nValue) << (8 * nChannel);
        }
        SetColor(36, clrBlend);
    }

    // Button face made brighter, button shadow made darker.
    const COLORREF clrFace = GetColor(kButtonFace);
    const int nFaceMax = MaxChannel(clrFace);
    // All channels grow by the same ratio, which keeps the tint while the strongest gains at most
    // 35: RGB(212, 208, 200) becomes RGB(247, 242, 233). Black has no ratio to scale by and gets a
    // fixed grey.
    SetColor(48, nFaceMax == 0 ? RGB(35, 35, 35)
                               : ScaleChannels(clrFace, nFaceMax + std::min(255 - nFaceMax, 35), nFaceMax));
    const COLORREF clrShadow = GetColor(kButtonShadow);
    const int nShadowMax = MaxChannel(clrShadow);
    // The same scaling downwards: the strongest channel loses 43, so a shadow of 128 becomes 85. A
    // black face needs a grey that shows against it, and a black shadow is caught before it would
    // be a divisor.
    if (clrFace == RGB(0, 0, 0))
        SetColor(49, RGB(127, 127, 127));
    else if (nShadowMax == 0)
        SetColor(49, 0);
    else
        SetColor(49, ScaleChannels(clrShadow, std::max(nShadowMax - 43, 0), nShadowMax));

    // Read here, after the contrast rows, so that entry 34 is three quarters of the corrected
    // entry 31.
    const COLORREF clr31 = GetColor(31);
    SetColor(34, RGB(static_cast<int>(GetRValue(clr31) * 0.75), static_cast<int>(GetGValue(clr31) * 0.75),
                     static_cast<int>(GetBValue(clr31) * 0.75)));
    // This replaces a system entry with the face colour plus 15 per channel, capped at 255;
    // RefreshSysColors restores the system's value at the next refresh.
    SetColor(k3DLight, RGB(std::min(GetRValue(clrFace) + 15, 255), std::min(GetGValue(clrFace) + 15, 255),
                           std::min(GetBValue(clrFace) + 15, 255)));
    // Entries 30 and 40 are final by now, so these copies match them.
    SetColor(53, GetColor(30));
    SetColor(58, GetColor(40));
    SetColor(60, GetColor(40));
}

CKTKColorManager* KTKGetColorManager()
{
    // Built on the first call, and the constructor does a full refresh, so callers never see an
    // empty table.
    static CKTKColorManager instance;
    return &instance;
}

void KTKRefreshColors()
{
    // The instance stays the same, so pointers already handed out see the new colours.
    KTKGetColorManager()->RefreshColors();
}
