/*
 * Answers questions about installed fonts and system font metrics by asking GDI and
 * SystemParametersInfo on each call; nothing is cached.
 */
#include "toolkit/foundation/FontHelpers.h"

#include <cstddef>
#include <cstring>

#include "toolkit/foundation/ResourceManager.h"
#include "toolkit/foundation/WindowsVersion.h"

namespace {

int CALLBACK StopAtFace(const LOGFONT* pLogFont, const TEXTMETRIC*, DWORD, LPARAM lParam)
{
    // Returning 0 ends the enumeration, and EnumFontFamiliesEx returns the callback's last value,
    // so a result of 0 means the face was found.
    return ::lstrcmpiW(pLogFont->lfFaceName, reinterpret_cast<LPCTSTR>(lParam)) == 0 ? 0 : 1;
}

} // namespace

BOOL KTKFontExists(LPCTSTR lpszFaceName)
{
    HDC hScreen = ::GetDC(nullptr);
    LOGFONT logFont{};
    logFont.lfCharSet = DEFAULT_CHARSET;
    const int nResult =
        ::EnumFontFamiliesEx(hScreen, &logFont, StopAtFace, reinterpret_cast<LPARAM>(lpszFaceName), 0);
    ::ReleaseDC(nullptr, hScreen);
    return nResult == 0;
}

BOOL KTKGetIconTitleLogFont(LOGFONT* pLogFont)
{
    ::SystemParametersInfo(SPI_GETICONTITLELOGFONT, sizeof(LOGFONT), pLogFont, 0);
    pLogFont->lfCharSet = KTKGetResourceManager()->GetFontCharset();
    return TRUE;
}

BOOL KTKFillNonClientMetrics(NONCLIENTMETRICS* pMetrics)
{
    // The size stops before iPaddedBorderWidth, and cbSize announces that shorter form. The field
    // itself is neither cleared nor filled, so callers must not read it.
    constexpr UINT kSize = offsetof(NONCLIENTMETRICS, iPaddedBorderWidth);
    std::memset(pMetrics, 0, kSize);
    pMetrics->cbSize = kSize;
    return ::SystemParametersInfo(SPI_GETNONCLIENTMETRICS, kSize, pMetrics, 0);
}

CString KTKGetDefaultFontFaceName(BOOL bPreferTahoma)
{
    LOGFONT logFont{};
    ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof(logFont), &logFont);
    // Character sets above SYMBOL_CHARSET (2), such as Shift-JIS (128), keep the system's face,
    // since Arial may lack their glyphs; ANSI (0) goes on to the choice below.
    const BOOL bUseSystemFace = logFont.lfCharSet > SYMBOL_CHARSET && KTKGetWindowsVersion()->IsWin2KOrGreater()
        && ::lstrcmpiW(logFont.lfFaceName, L"MS Shell Dlg") != 0;

    if (bUseSystemFace || !KTKFontExists(L"Arial"))
        return logFont.lfFaceName;
    if (bPreferTahoma && KTKFontExists(L"Tahoma"))
        return L"Tahoma";
    return L"Arial";
}
